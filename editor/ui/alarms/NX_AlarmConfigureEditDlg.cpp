#include "editor/ui/alarms/NX_AlarmConfigureEditDlg.h"

#include "editor/model/alarms/NX_AlarmInfo.h"
#include "editor/model/alarms/NX_AlarmInfoList.h"
#include "editor/model/alarms/NX_AlarmDeviceManager.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"

IMPLEMENT_DYNAMIC(CNX_AlarmConfigureEditDlg, CNX_AlarmEntryDlg)

CNX_AlarmConfigureEditDlg::CNX_AlarmConfigureEditDlg(CNX_AlarmInfoList* pList, CNX_AlarmInfo* pItem,
                                                     CNX_AlarmDeviceManager* pCatalogue, CWnd* pParent)
    : CNX_AlarmEntryDlg(IDD, "Edit Alarm Entry", FALSE, kHelpContext, pList, pCatalogue, pParent), m_pItem(pItem) {
  LoadRecord();
}

CNX_AlarmConfigureEditDlg::~CNX_AlarmConfigureEditDlg() = default;

// The item's fields; the style stays unset until a style is entered.
void CNX_AlarmConfigureEditDlg::LoadRecord() {
  if (m_pItem) m_record = *m_pItem->GetRecord();
  m_record.detectionStyle = -1;
}

CNX_AlarmEntryDlg::Mode CNX_AlarmConfigureEditDlg::GetStartMode() const {
  return m_pItem->GetDetectionStyle() != 0 ? kExtended : kGeneral;
}

BOOL CNX_AlarmConfigureEditDlg::IsOwnKeySelection(Mode mode) const {
  if (!m_pItem || !m_pList) return FALSE;
  const AlarmEntryRecord& r = *m_pItem->GetRecord();
  if (r.frameId != m_record.frameId && r.levelOrSlot != m_record.levelOrSlot) return FALSE;
  if (mode == kGeneral) return (m_pList->GetGeneralAlarmsInUse(r.frameId, r.levelOrSlot) & r.generalAlarms) != 0;
  return m_record.frameType == r.frameType && r.detectionStyle == 1 && m_pList->ContainsExtendedAlarm(r);
}

void CNX_AlarmConfigureEditDlg::SelectGeneralAlarm() {
  CListBox& list = GeneralAlarms();
  if (IsOwnKeySelection(kGeneral)) {
    const int nMask = m_pItem->GetGeneralAlarms();
    m_record.generalAlarms = nMask;
    const CString name = CNX_AlarmInfo::GetGeneralAlarmNameOfMask(nMask);
    int nIndex = list.FindStringExact(-1, name);
    if (nIndex < 0) {
      nIndex = list.AddString(name);
      list.SetItemData(nIndex, static_cast<DWORD_PTR>(static_cast<unsigned>(nMask)));
    }
    list.SetCurSel(nIndex);
  } else if (list.GetCount() > 0) {
    list.SetCurSel(0);
    m_record.generalAlarms = static_cast<int>(list.GetItemData(0));
  }
}

void CNX_AlarmConfigureEditDlg::SelectAlarmType(int) {
  CComboBox& types = Combo(IDC_ALARM_TYPE);
  if (IsOwnKeySelection(kExtended)) {
    m_record.alarmType = m_pItem->GetAlarmType();
    int nIndex = FindValue(types, m_record.alarmType);
    if (nIndex < 0) {
      nIndex = types.AddString(
          m_pCatalogue->GetPortAlarmTypeName(m_record.frameType, m_record.module, m_record.alarmType));
      types.SetItemData(nIndex, static_cast<DWORD_PTR>(static_cast<unsigned>(m_record.alarmType)));
    }
    types.SetCurSel(nIndex);
    DescribeAlarmType();
  } else if (types.GetCount() > 0) {
    types.SetCurSel(0);
    m_record.alarmType = static_cast<int>(types.GetItemData(0));
    DescribeAlarmType();
  }
}

void CNX_AlarmConfigureEditDlg::OnExtendedKeysChosen() { m_record.module = m_pItem->GetModule(); }

void CNX_AlarmConfigureEditDlg::OnOK() {
  if (m_mode == kGeneral) {
    CListBox& list = GeneralAlarms();
    const int nSel = list.GetCurSel();
    if (nSel >= 0) {
      m_record.generalAlarms = static_cast<int>(list.GetItemData(nSel));
      m_pItem->SetRecord(m_record);
    }
  } else if (Combo(IDC_ALARM_TYPE).GetCurSel() >= 0) {
    m_pItem->SetRecord(m_record);
  }
  EndDialog(IDOK);
}
