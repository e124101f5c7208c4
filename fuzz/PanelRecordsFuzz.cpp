// Records a control panel, a gateway or any device keeps in the ".dev" file;
// the first byte chooses the reader, the rest is the archived record:
//   0  pages of an ABA-style panel (CNX_PageManager)
//   1  LCD legends (PanelLCDDisplayContainer)
//   2  LCD pages (PanelLCDPageContainer)
//   3  monitored connections (PanelMonitoredConnectionsContainer)
//   4  alarms (CNX_AlarmsManager)
//   5  parametric rules (CNX_ParametricManager)
//   6  a Pindral configuration (CPindralConfig)
//   7  a device record: the next byte is the type code (CreateDevice, SerializeDevice),
//      control panels of every class among them
//   8  an old panel database (CControlPanelList; it is only read)
//   9  the single-unit ABA editor's hot-spot file (positions, kind, highlighted key)
// What was read is written again as the editor saves it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "editor/model/alarms/NX_AlarmsManager.h"
#include "editor/model/panels/ABAHotSpotFile.h"
#include "editor/model/panels/NX_1RU_ABAHotSpotPositions.h"
#include "editor/model/panels/NX_HotSpotDescription.h"
#include "editor/model/alarms/NX_ParametricManager.h"
#include "editor/model/pollresults/NX_OldDevice.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/pindral/PindralConfig.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/mastercontrol/NX_MasterControl.h"
#include "editor/model/xylcd/PanelLCDDisplayContainer.h"
#include "editor/model/xylcd/PanelLCDPageContainer.h"
#include "editor/model/xylcd/PanelMonitoredConnectionsContainer.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/ControlPanelList.h"
#include "editor/model/panels/NX_PageManager.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > (4u << 20)) return 0;
  const std::uint8_t which = data[0];
  ++data;
  --size;
  switch (which % 10) {
    case 0: fuzz::LoadAndStore<CNX_PageManager>(data, size); break;
    case 1: fuzz::LoadAndStore<PanelLCDDisplayContainer>(data, size); break;
    case 2: fuzz::LoadAndStore<PanelLCDPageContainer>(data, size); break;
    case 3: fuzz::LoadAndStore<PanelMonitoredConnectionsContainer>(data, size); break;
    case 4: fuzz::LoadAndStore<CNX_AlarmsManager>(data, size); break;
    case 5: fuzz::LoadAndStore<CNX_ParametricManager>(data, size); break;
    case 6: fuzz::LoadAndStore<CPindralConfig>(data, size); break;
    case 7: {
      if (size < 1) return 0;
      RegisterDeviceCommClasses();
      RegisterMasterControlClasses();
      RegisterRouterFrameClasses();
      RegisterControlPanelClasses();
      RegisterAltrivonDeviceClasses();
      std::unique_ptr<CNX_DownloadableDevice> device(CNX_DownloadableDevice::CreateDevice(data[0]));
      if (!device) return 0;
      fuzz::LoadAndStore(data + 1, size - 1, *device,
                   [](CNX_DownloadableDevice& d, CArchive& ar) { d.SerializeDevice(ar); });
      break;
    }
    case 8: {
      std::vector<BYTE> bytes(data, data + size);
      try {
        CMemFile mem(bytes.data(), static_cast<UINT>(bytes.size()), 0);
        CArchive ar(&mem, CArchive::load);
        CControlPanelList list;
        list.Serialize(ar);
        for (const auto& device : list.CreateDevices()) {
          CMemFile out;
          CArchive store(&out, CArchive::store);
          device->SerializeDevice(store);
          store.Close();
        }
      } catch (CException&) {
      }
      break;
    }
    case 9: {
      CNX_1RU_ABAHotSpotPositions positions;
      std::unique_ptr<CNX_HotSpotDescription> highlighted;
      if (abahotspots::ReadBytes(data, size, positions, highlighted) == abahotspots::ReadResult::WithHighlight) {
        CRect rc;
        positions.GetHotSpotRect(*highlighted, rc);
      }
      break;
    }
  }
  return 0;
}
