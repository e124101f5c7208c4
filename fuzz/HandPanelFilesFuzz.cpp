// The hand-edited panel files beside a database; the first byte chooses the
// reader, the rest is the file, read for panel 5 with its error lines:
//   0  the GPI panel file (".gpi", CNX_GpiFileReader)
//   1  the wild panel file (".wld", CNX_WildPanelReader)
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/link/NX_CStringList.h"
#include "editor/model/panels/NXPhysicalPanel.h"
#include "editor/model/panels/NX_GpiFileReader.h"
#include "editor/model/panels/NX_WildPanelReader.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  const std::uint8_t which = data[0] % 2;
  const std::string path = fuzz::WriteScratch(data + 1, size - 1, which == 0 ? ".gpi" : ".wld");
  CNX_EditorContextFixture ctx;
  ctx.SetLogicalCounts(16, 16);
  ctx.AddLocalSalvo(3, "salvo", 2);
  // The database is the scratch file's name with another extension; no
  // template is found in this folder, so a missing file stays missing.
  ctx.SetDatabasePath(path.substr(0, path.size() - 4) + ".rdb");
  ctx.SetProgramFolder(fuzz::ScratchDir() + "/no-program");
  CNX_EditorContextScope scope(ctx);
  CNXPhysicalPanel physical(ctx);
  CNX_CStringList errors;
  if (which == 0) {
    CNX_GpiFileReader reader(physical, 5);
    reader.SetErrorList(&errors);
    reader.ReadPanel();
  } else {
    CNX_WildPanelReader reader(physical, 5);
    reader.SetErrorList(&errors);
    reader.ReadPanel();
  }
  physical.ComputeCrc();
  errors.RemoveAll();
  return 0;
}
