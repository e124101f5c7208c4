// The small files of the logical grids; the first byte chooses the reader,
// the rest is the file:
//   0  a logical grid's view file ("dgs", "ddg", "sgs", "sdg")
//   1  the status names grid's layout ("statname.prf")
// What was read is written again as the editor saves it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/model/logicaldb/NX_EditStatusNamesPreferences.h"
#include "editor/model/logicaldb/NX_GridViewFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  const std::uint8_t which = data[0];
  ++data;
  --size;
  switch (which % 2) {
    case 0: {
      const std::string path = fuzz::WriteScratch(data, size, ".dgs");
      CNX_GridViewFile view;
      view.ReadFile(path.c_str());
      // A view read whole writes the same number of lines again.
      const CString text = view.Format();
      CNX_GridViewFile again;
      if (view.IsComplete() && !again.Parse(text.GetString(), static_cast<std::size_t>(text.GetLength())))
        __builtin_trap();
      break;
    }
    case 1: {
      const std::string path = fuzz::WriteScratch(data, size, ".prf");
      CNX_EditStatusNamesPreferences prefs;
      prefs.ReadFile(path.c_str());
      if (prefs.GetColumnCount() > CNX_EditStatusNamesPreferences::kColumns) __builtin_trap();
      fuzz::LoadAndStore<CNX_EditStatusNamesPreferences>(data, size);
      break;
    }
  }
  return 0;
}
