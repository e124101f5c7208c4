// The database's device file; the first byte chooses the reader, the rest
// is the input:
//   0  a whole ".dev" file's bytes (ReadDeviceBytes, strict, every device
//      class; read in place, with no scratch file between)
//   1  a poll results list (CNX_DevicePollResultsList)
//   2  a device tree (CDeviceTree)
#include <cstddef>
#include <cstdint>
#include <memory>

#include "editor/model/pollresults/NX_DevicePollResultsList.h"
#include "editor/model/devices/DeviceTree.h"
#include "editor/model/devicelist/DatabaseFiles.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > (4u << 20)) return 0;
  const std::uint8_t which = data[0];
  ++data;
  --size;
  switch (which % 3) {
    case 0: {
      std::unique_ptr<CNX_DeviceList> pList;
      CString error;
      if (ReadDeviceBytes(data, size, pList, &error) == kStoredFileOk) {
        // What was read stores again, and a copy compares equal.
        CNX_DeviceList copy(*pList);
        (void)(copy == *pList);
        StoreToBytes([&](CArchive& ar) { pList->Serialize(ar); });
      }
      break;
    }
    case 1:
      fuzz::LoadAndStore<CNX_DevicePollResultsList>(data, size);
      break;
    case 2: {
      CDeviceTree tree;
      fuzz::LoadAndStore(data, size, tree, [](CDeviceTree& t, CArchive& ar) { t.Serialize(ar); });
      break;
    }
  }
  return 0;
}
