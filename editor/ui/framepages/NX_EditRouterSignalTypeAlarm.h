// CNX_EditRouterSignalTypeAlarm: the "Alarm" page of the I/O hardware
// module sheet: which of the module's 256 alarms are enabled, and which
// I/O module (alarm type) names them. The names come from the alarm type
// catalogue ("DeviceAlarm.ini" beside the program); a module hides the
// alarms it does not define.
#pragma once

#include <memory>
#include <vector>

#include "editor/ui/families/morvessa/NX_MorvessaAlarmListCtrl.h"
#include "editor/ui/framepages/HardwareModulePage.h"

class CNX_AlarmDeviceManager;

class CNX_EditRouterSignalTypeAlarm : public CNX_HardwareModulePage {
  DECLARE_DYNCREATE(CNX_EditRouterSignalTypeAlarm)
 public:
  enum { IDD = 362, IDC_MODULE = 842, IDC_ALARMS = 843, IDC_ENABLE = 844, IDC_DISABLE = 1001 };
  static constexpr int kAlarmCount = 256;
  static constexpr int kMorvessaDeviceType = 0x41;

  CNX_EditRouterSignalTypeAlarm();
  CNX_EditRouterSignalTypeAlarm(CNX_Matrix* pMatrix, BOOL bEditable, int* pChanged);
  ~CNX_EditRouterSignalTypeAlarm() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void FillList();
  void OnModuleChanged();
  void SetSelectedEnabled(int nEnabled);

  std::unique_ptr<CNX_AlarmDeviceManager> m_pDefinitions;
  int m_nAlarmType = 0;
  std::vector<CNX_MorvessaAlarmListCtrl::Entry> m_alarms;
  CNX_MorvessaAlarmListCtrl m_list;
};
