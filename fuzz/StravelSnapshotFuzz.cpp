// The device versions and parameter values of a Stravel hardware snapshot
// ("snapshot.xml" as the frame makes it): the input is the document; the
// frame and slots of every group are read from it and their values shown.
#include <cstddef>
#include <cstdint>

#include "editor/model/families/stravel/StravelXML.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  const std::string path = fuzz::WriteScratch(data, size, ".xml");
  CStravelXML xml;
  CString device, version;
  xml.ReadDeviceVersions(path.c_str(), 0, 0, device, version);
  for (int nGroup = 1; nGroup <= 4; ++nGroup) {
    for (int nSlot : {1, 2, 3, 64}) xml.ReadDeviceVersions(path.c_str(), nSlot, nGroup, device, version);
  }
  CStravelModuleHelper& helper = xml.GetModuleHelper();
  helper.ResolveParameterStatuses(1);
  helper.ResolveParameterStatuses(0);
  return 0;
}
