// The alarm type catalogue's text, "DeviceAlarm.ini", as the catalogue
// reads it, then the look-ups the alarm dialogs make of what it read, at the
// edges of the numbers. The catalogue's stored record has a target of its
// own (alarmcatalogue).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "editor/model/alarms/NX_AlarmDefinitionParser.h"
#include "editor/model/alarms/NX_AlarmDevice.h"
#include "editor/model/alarms/NX_AlarmDeviceManager.h"
#include "platform/core/Collections.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  CNX_AlarmDeviceManager catalogue;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  CNX_AlarmDefinitionParser().Read(in, &catalogue);
  CWordArray types;
  catalogue.GetDeviceTypes(types);
  for (POSITION pos = catalogue.GetHeadPosition(); pos;) {
    const CNX_AlarmDevice* p = catalogue.GetNextDevice(pos);
    (void)catalogue.GetModuleName(p->GetDeviceType(), p->GetSubType());
    // The edges of the numbers and a few inside: every number of every
    // device would be a quarter of a million look-ups for a full catalogue.
    for (int n : {-1, 0, 1, 2, CNX_AlarmDevice::kAlarmTypeCount - 1, CNX_AlarmDevice::kAlarmTypeCount}) {
      (void)catalogue.GetPortAlarmTypeName(p->GetDeviceType(), p->GetSubType(), n);
      (void)catalogue.GetAlarmTypeName(p->GetDeviceType(), p->GetSubType(), n);
    }
  }
  return 0;
}
