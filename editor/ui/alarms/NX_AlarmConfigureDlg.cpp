#include "editor/ui/alarms/NX_AlarmConfigureDlg.h"

#include <vector>

#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"

IMPLEMENT_DYNAMIC(CNX_AlarmConfigureDlg, CNX_AlarmEntryDlg)

CNX_AlarmConfigureDlg::CNX_AlarmConfigureDlg(CNX_AlarmInfoList* pList, CNX_AlarmDeviceManager* pCatalogue,
                                             int nStartMode, CWnd* pParent)
    : CNX_AlarmEntryDlg(IDD, "Add Alarm Entry", TRUE, kHelpContext, pList, pCatalogue, pParent),
      m_nStartMode(nStartMode) {}

CNX_AlarmConfigureDlg::~CNX_AlarmConfigureDlg() = default;

void CNX_AlarmConfigureDlg::SelectGeneralAlarm() {
  CListBox& list = GeneralAlarms();
  if (list.GetCount() > 0) list.SetSel(0, TRUE);
}

// After a refill the type chosen before stays chosen while it is offered;
// otherwise the first offered type is.
void CNX_AlarmConfigureDlg::SelectAlarmType(int nPreviousType) {
  SetDlgItemText(IDC_DESCRIPTION, " ");
  CComboBox& types = Combo(IDC_ALARM_TYPE);
  if (types.GetCount() == 0) return;
  int nSel = FindValue(types, nPreviousType);
  if (nSel < 0) nSel = 0;
  types.SetCurSel(nSel);
  m_record.alarmType = static_cast<int>(types.GetItemData(nSel));
  DescribeAlarmType();
}

void CNX_AlarmConfigureDlg::OnOK() {
  if (m_mode == kGeneral) {
    CListBox& list = GeneralAlarms();
    std::vector<int> selected(static_cast<std::size_t>(list.GetCount()));
    const int nSelected = selected.empty() ? 0 : list.GetSelItems(static_cast<int>(selected.size()), selected.data());
    if (nSelected <= 0) {
      ResetRecord();
    } else {
      for (int i = 0; i < nSelected; ++i) m_record.generalAlarms |= static_cast<int>(list.GetItemData(selected[i]));
    }
  } else if (Combo(IDC_ALARM_TYPE).GetCurSel() < 0) {
    ResetRecord();
  }
  EndDialog(IDOK);
}
