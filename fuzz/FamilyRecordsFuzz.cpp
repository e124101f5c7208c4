// Records of the Morvessa, Stravel and Pindral devices in the ".dev" file;
// the first byte chooses the reader, the rest is the archived record:
//   0  Stravel sync cards (CStravelSyncCardMng)
//   1  a Stravel user group (CNX_StravelUserGroup)
//   2  Stravel protocol ports (CPortMng)
//   3  Stravel crosspoint cards (CStravelXpointCardMng)
//   4  a device record: the next byte is the type code, one of the
//      families' (0x41, 0x48, 0x49, 0x4A, 0x4B)
// What was read is written again as the editor saves it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/stravel/NX_StravelUserGroup.h"
#include "editor/model/families/stravel/PortMng.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelSyncCardMng.h"
#include "editor/model/families/stravel/StravelXpointCardMng.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > (4u << 20)) return 0;
  const std::uint8_t which = data[0];
  ++data;
  --size;
  switch (which % 5) {
    case 0: fuzz::LoadAndStore<CStravelSyncCardMng>(data, size); break;
    case 1: fuzz::LoadAndStore<CNX_StravelUserGroup>(data, size); break;
    case 2: fuzz::LoadAndStore<CPortMng>(data, size); break;
    case 3: fuzz::LoadAndStore<CStravelXpointCardMng>(data, size); break;
    case 4: {
      if (size < 1) return 0;
      const int nCode = data[0];
      if (nCode != 0x41 && nCode != 0x48 && nCode != 0x49 && nCode != 0x4A && nCode != 0x4B) return 0;
      RegisterMorvessaDeviceClasses();
      RegisterStravelDeviceClasses();
      RegisterPindralDeviceClasses();
      std::unique_ptr<CNX_DownloadableDevice> device(CNX_DownloadableDevice::CreateDevice(nCode));
      if (!device) return 0;
      fuzz::LoadAndStore(data + 1, size - 1, *device,
                         [](CNX_DownloadableDevice& d, CArchive& ar) { d.SerializeDevice(ar); });
      break;
    }
  }
  return 0;
}
