// The panel editors' files beside a database; the first byte chooses the
// reader, the rest is the file:
//   0  the download name list (".nms", CNX_DownloadNameManager)
//   1  the command strings (".CMN", CNX_CommandList)
//   2  the button colour table ("butncolr.dat", CNX_ButtonColor::LoadFile)
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/model/panels/NX_ButtonColor.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_DownloadNameManager.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > (4u << 20)) return 0;
  const std::uint8_t which = data[0];
  ++data;
  --size;
  switch (which % 3) {
    case 0:
      fuzz::LoadAndStore<CNX_DownloadNameManager>(data, size);
      break;
    case 1:
      fuzz::LoadAndStore<CNX_CommandList>(data, size);
      break;
    case 2: {
      const std::string path = fuzz::WriteScratch(data, size, ".dat");
      CNX_ButtonColor colors;
      CString error;
      colors.LoadFile(path.c_str(), &error);
      break;
    }
  }
  return 0;
}
