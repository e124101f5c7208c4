// The alarm type catalogue's stored record, loaded and stored again; what
// was loaded is then copied, and the copy compared with it. The catalogue's
// text has a target of its own (devicealarm).
#include <cstddef>
#include <cstdint>

#include "editor/model/alarms/NX_AlarmDeviceManager.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  CNX_AlarmDeviceManager catalogue;
  if (!fuzz::LoadAndStore(data, size, catalogue, [](CNX_AlarmDeviceManager& r, CArchive& ar) { r.Serialize(ar); }))
    return 0;
  CNX_AlarmDeviceManager copy(catalogue);
  (void)(copy == catalogue);
  return 0;
}
