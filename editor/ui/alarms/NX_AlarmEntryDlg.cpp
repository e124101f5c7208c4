#include "editor/ui/alarms/NX_AlarmEntryDlg.h"

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/alarms/NX_AlarmDevice.h"
#include "editor/model/alarms/NX_AlarmDeviceManager.h"
#include "editor/model/alarms/NX_AlarmInfo.h"
#include "editor/model/alarms/NX_AlarmInfoList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/widgets/SortHelper.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CNX_AlarmEntryDlg, CDialog)

namespace {

using EntryDlg = CNX_AlarmEntryDlg;

constexpr int kEntryFrameIds = 512;
constexpr int kEntryLevels = 16;
constexpr const char* kEntryIgnoreText = "[IGNORE]";

// The controls of templates 350 and 353.
DialogTemplate AlarmEntryTemplate(UINT nID, const char* lpszCaption, BOOL bMultipleAlarms) {
  using namespace dlg;
  const DWORD listStyle =
      LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | (bMultipleAlarms ? LBS_EXTENDEDSEL : 0);
  return DialogTemplate{
      nID, lpszCaption, 260, 212, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          GROUPBOX("Detection Style", IDC_STATIC, 7, 4, 246, 27),
          AUTORADIOBUTTON("General", EntryDlg::IDC_GENERAL, 16, 15, 60, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Extended", EntryDlg::IDC_EXTENDED, 90, 15, 60, 10),
          LTEXT("Frame ID:", IDC_STATIC, 7, 40, 40, 8),
          COMBOBOX(EntryDlg::IDC_FRAME_ID, 50, 38, 70, 150, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP),
          LTEXT("Level:", EntryDlg::IDC_LEVEL_LABEL, 133, 40, 30, 8),
          COMBOBOX(EntryDlg::IDC_LEVEL, 165, 38, 88, 150, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          GROUPBOX("Alarm:", EntryDlg::IDC_ALARM_GROUP, 7, 57, 246, 127),
          LISTBOX(EntryDlg::IDC_GENERAL_ALARMS, 15, 69, 230, 110, listStyle),
          LTEXT("Frame Type:", EntryDlg::IDC_FRAME_TYPE_LABEL, 15, 71, 45, 8),
          COMBOBOX(EntryDlg::IDC_FRAME_TYPE, 62, 69, 150, 150, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Module:", EntryDlg::IDC_MODULE_LABEL, 15, 89, 45, 8),
          COMBOBOX(EntryDlg::IDC_MODULE, 62, 87, 150, 150, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Alarm:", EntryDlg::IDC_ALARM_TYPE_LABEL, 15, 107, 45, 8),
          COMBOBOX(EntryDlg::IDC_ALARM_TYPE, 62, 105, 150, 150, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
          GROUPBOX("Alarm Description", EntryDlg::IDC_DESCRIPTION_GROUP, 15, 124, 230, 54),
          CTEXT("", EntryDlg::IDC_DESCRIPTION, 21, 139, 218, 32),
          DEFPUSHBUTTON("OK", IDOK, 147, 191, 50, 14, WS_GROUP),
          PUSHBUTTON("Cancel", IDCANCEL, 203, 191, 50, 14),
      }};
}

// Appends a text with its value; the item's index.
template <class List>
int AddEntryItem(List& list, LPCTSTR lpszText, int nValue) {
  const int nIndex = list.AddString(lpszText);
  if (nIndex >= 0) list.SetItemData(nIndex, static_cast<DWORD_PTR>(static_cast<unsigned>(nValue)));
  return nIndex;
}

template <class List>
int EntryItemValue(const List& list, int nIndex) {
  return static_cast<int>(static_cast<unsigned>(list.GetItemData(nIndex)));
}

// The display name of a device type code.
CString EntryDeviceTypeName(int nType) {
  const char* name = CNX_DownloadableDevice::GetDeviceTypeName(nType);
  if (name) return name;
  CString text;
  text.Format("Device Type 0x%02X", nType);
  return text;
}

}  // namespace

CNX_AlarmEntryDlg::CNX_AlarmEntryDlg(UINT nIDTemplate, const char* lpszCaption, BOOL bMultipleAlarms,
                                     UINT nHelpContext, CNX_AlarmInfoList* pList, CNX_AlarmDeviceManager* pCatalogue,
                                     CWnd* pParent)
    : CDialog(AlarmEntryTemplate(nIDTemplate, lpszCaption, bMultipleAlarms), pParent),
      m_pList(pList),
      m_pCatalogue(pCatalogue),
      m_nHelpContext(nHelpContext) {
  MapCommand(IDC_GENERAL, [this] { EnterMode(kGeneral); });
  MapCommand(IDC_EXTENDED, [this] { EnterMode(kExtended); });
  MapControl(CBN_SELCHANGE, IDC_FRAME_ID, [this] { OnFrameIdChanged(); });
  MapControl(CBN_SELCHANGE, IDC_LEVEL, [this] { OnLevelChanged(); });
  MapControl(CBN_SELCHANGE, IDC_FRAME_TYPE, [this] { OnFrameTypeChanged(); });
  MapControl(CBN_SELCHANGE, IDC_MODULE, [this] { OnModuleChanged(); });
  MapControl(CBN_SELCHANGE, IDC_ALARM_TYPE, [this] { OnAlarmTypeChanged(); });
  MapMessage(WM_COMMANDHELP, [this](WPARAM, LPARAM) -> LRESULT {
    OpenHelp();
    return TRUE;
  });
}

CNX_AlarmEntryDlg::~CNX_AlarmEntryDlg() = default;

CComboBox& CNX_AlarmEntryDlg::Combo(int nID) const { return *static_cast<CComboBox*>(GetDlgItem(nID)); }

CListBox& CNX_AlarmEntryDlg::GeneralAlarms() const {
  return *static_cast<CListBox*>(GetDlgItem(IDC_GENERAL_ALARMS));
}

int CNX_AlarmEntryDlg::FindValue(const CComboBox& combo, int nValue) {
  for (int i = 0; i < combo.GetCount(); ++i) {
    if (EntryItemValue(combo, i) == nValue) return i;
  }
  return -1;
}

int CNX_AlarmEntryDlg::FindValue(const CListBox& list, int nValue) {
  for (int i = 0; i < list.GetCount(); ++i) {
    if (EntryItemValue(list, i) == nValue) return i;
  }
  return -1;
}

void CNX_AlarmEntryDlg::ResetRecord() { m_record = AlarmEntryRecord{}; }

BOOL CNX_AlarmEntryDlg::OnHelpInfo(HELPINFO*) {
  OpenHelp();
  return TRUE;
}

void CNX_AlarmEntryDlg::OpenHelp() {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(m_nHelpContext, HH_HELP_CONTEXT);
}

BOOL CNX_AlarmEntryDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!HasEntries() || !m_pCatalogue) return TRUE;
  FillFrameLists();
  const Mode mode = GetStartMode();
  CheckRadioButton(IDC_GENERAL, IDC_EXTENDED, mode == kExtended ? IDC_EXTENDED : IDC_GENERAL);
  EnterMode(mode);
  return TRUE;
}

void CNX_AlarmEntryDlg::FillFrameLists() {
  CComboBox& frames = Combo(IDC_FRAME_ID);
  for (int nId = 0; nId < kEntryFrameIds; ++nId) {
    CString text;
    text.Format("%d", nId);
    AddEntryItem(frames, text, nId);
  }
  CComboBox& types = Combo(IDC_FRAME_TYPE);
  CWordArray codes;
  const int nTypes = m_pCatalogue->GetDeviceTypes(codes);
  for (int i = 0; i < nTypes; ++i) AddEntryItem(types, EntryDeviceTypeName(codes[i]), codes[i]);
}

void CNX_AlarmEntryDlg::EnterMode(Mode mode) {
  if (!HasEntries() || !m_pCatalogue) return;
  m_mode = mode;
  m_record.detectionStyle = mode == kExtended ? 1 : 0;
  SetupKeys();
  ShowModeControls(mode);
}

void CNX_AlarmEntryDlg::ShowModeControls(Mode mode) {
  const bool bExtended = mode == kExtended;
  for (int nID : {IDC_GENERAL_ALARMS, IDC_ALARM_GROUP}) GetDlgItem(nID)->ShowWindow(bExtended ? SW_HIDE : SW_SHOW);
  GetDlgItem(IDC_GENERAL_ALARMS)->EnableWindow(!bExtended);
  for (int nID : {IDC_FRAME_TYPE, IDC_MODULE, IDC_ALARM_TYPE}) {
    GetDlgItem(nID)->ShowWindow(bExtended ? SW_SHOW : SW_HIDE);
    GetDlgItem(nID)->EnableWindow(bExtended);
  }
  for (int nID : {IDC_FRAME_TYPE_LABEL, IDC_MODULE_LABEL, IDC_ALARM_TYPE_LABEL, IDC_DESCRIPTION_GROUP,
                  IDC_DESCRIPTION})
    GetDlgItem(nID)->ShowWindow(bExtended ? SW_SHOW : SW_HIDE);
  SetDlgItemText(IDC_LEVEL_LABEL, bExtended ? "Slot:" : "Level:");
}

void CNX_AlarmEntryDlg::SetupKeys() {
  if (m_mode == kExtended) SetupExtendedKeys();
  else SetupGeneralKeys();
}

void CNX_AlarmEntryDlg::SetupGeneralKeys() {
  CComboBox& frames = Combo(IDC_FRAME_ID);
  if (FindValue(frames, kIgnore) < 0) AddEntryItem(frames, kEntryIgnoreText, kIgnore);
  CString frameText;
  frameText.Format("%d", m_record.frameId);
  int nFrame = frames.FindStringExact(-1, frameText);
  if (nFrame < 0) {
    nFrame = FindValue(frames, kIgnore);
    m_record.frameId = -1;
  }
  frames.SetCurSel(nFrame);

  // The router's levels in natural order, then "[IGNORE]".
  CComboBox& levels = Combo(IDC_LEVEL);
  levels.ResetContent();
  CWordArray ids;
  CStringArray names;
  for (int nLevel = 0; nLevel < kEntryLevels; ++nLevel) {
    CString name;
    if (!GetEditorContext().GetLevelName(nLevel, name)) continue;
    ids.Add(static_cast<WORD>(nLevel));
    names.Add(name);
  }
  CSortHelper().Sort(ids, names, CSortHelper::kNatural);
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) AddEntryItem(levels, names[i], ids[i]);
  const int nIgnore = AddEntryItem(levels, kEntryIgnoreText, kIgnore);
  // Any level (-1) shows "[IGNORE]" rather than turning into level 0.
  int nLevel = m_record.levelOrSlot == -1 ? -1 : FindValue(levels, m_record.levelOrSlot);
  if (nLevel < 0) {
    nLevel = nIgnore;
    m_record.levelOrSlot = -1;
  }
  levels.SetCurSel(nLevel);

  Combo(IDC_FRAME_TYPE).SetCurSel(-1);
  Combo(IDC_MODULE).SetCurSel(-1);
  m_record.frameType = -1;
  m_record.module = 0;
  FillGeneralAlarms();
}

void CNX_AlarmEntryDlg::SetupExtendedKeys() {
  CComboBox& frames = Combo(IDC_FRAME_ID);
  const int nIgnore = FindValue(frames, kIgnore);
  if (nIgnore >= 0) frames.DeleteString(static_cast<UINT>(nIgnore));
  int nFrame = m_record.frameId == -1 ? -1 : FindValue(frames, m_record.frameId);
  if (nFrame < 0) nFrame = 0;
  frames.SetCurSel(nFrame);
  m_record.frameId = EntryItemValue(frames, nFrame);

  CComboBox& slots = Combo(IDC_LEVEL);
  slots.ResetContent();
  for (int nSlot = 0; nSlot < 2; ++nSlot) {
    CString text;
    text.Format("Slot %d", nSlot);
    AddEntryItem(slots, text, nSlot);
  }
  int nSlot = m_record.levelOrSlot == -1 ? 0 : FindValue(slots, m_record.levelOrSlot);
  if (nSlot < 0) nSlot = 0;
  slots.SetCurSel(nSlot);
  m_record.levelOrSlot = EntryItemValue(slots, nSlot);

  if (m_record.frameType == -1) {
    POSITION pos = m_pCatalogue->GetHeadPosition();
    if (const CNX_AlarmDevice* pFirst = m_pCatalogue->GetNextDevice(pos)) m_record.frameType = pFirst->GetDeviceType();
  }
  CComboBox& types = Combo(IDC_FRAME_TYPE);
  types.SetCurSel(types.FindStringExact(-1, EntryDeviceTypeName(m_record.frameType)));
  OnExtendedKeysChosen();
  FillModules();
  FillAlarmTypes();
}

void CNX_AlarmEntryDlg::FillGeneralAlarms() {
  CListBox& list = GeneralAlarms();
  list.ResetContent();
  const int nInUse = m_pList->GetGeneralAlarmsInUse(m_record.frameId, m_record.levelOrSlot);
  const int nSpare = m_pList->GetSpareGeneralAlarms();
  for (int n = 1; n <= CNX_AlarmInfo::kGeneralAlarmCount; ++n) {
    const int nBit = 1 << (n - 1);
    if ((nInUse & nBit) || (nSpare & nBit)) continue;
    AddEntryItem(list, CNX_AlarmInfo::GetGeneralAlarmName(n), nBit);
  }
  SelectGeneralAlarm();
}

void CNX_AlarmEntryDlg::FillModules() {
  CComboBox& modules = Combo(IDC_MODULE);
  modules.ResetContent();
  for (POSITION pos = m_pCatalogue->GetHeadPosition(); pos;) {
    const CNX_AlarmDevice* p = m_pCatalogue->GetNextDevice(pos);
    if (p->GetDeviceType() == m_record.frameType) AddEntryItem(modules, p->GetName(), p->GetSubType());
  }
  if (modules.GetCount() == 0) return;
  int nModule = FindValue(modules, m_record.module);
  if (nModule < 0) {
    nModule = 0;
    m_record.module = EntryItemValue(modules, 0);
  }
  modules.SetCurSel(nModule);
}

void CNX_AlarmEntryDlg::FillAlarmTypes() {
  CComboBox& types = Combo(IDC_ALARM_TYPE);
  types.ResetContent();
  const int nPrevious = m_record.alarmType;
  for (int n = 0; n < CNX_AlarmDevice::kAlarmTypeCount; ++n) {
    m_record.alarmType = n;
    if (m_pList->ContainsExtendedAlarm(m_record)) continue;
    AddEntryItem(types, m_pCatalogue->GetPortAlarmTypeName(m_record.frameType, m_record.module, n), n);
  }
  SelectAlarmType(nPrevious);
}

void CNX_AlarmEntryDlg::DescribeAlarmType() {
  SetDlgItemText(IDC_DESCRIPTION, m_pCatalogue->GetAlarmTypeName(m_record.frameType, m_record.module, m_record.alarmType));
}

void CNX_AlarmEntryDlg::OnFrameIdChanged() {
  CComboBox& frames = Combo(IDC_FRAME_ID);
  const int nSel = frames.GetCurSel();
  if (nSel < 0) return;
  int nFrame = EntryItemValue(frames, nSel);
  if (nFrame == kIgnore) nFrame = -1;
  if (nFrame == m_record.frameId) return;
  m_record.frameId = nFrame;
  if (m_mode == kExtended) FillAlarmTypes();
  else FillGeneralAlarms();
}

void CNX_AlarmEntryDlg::OnLevelChanged() {
  CComboBox& levels = Combo(IDC_LEVEL);
  const int nSel = levels.GetCurSel();
  if (nSel < 0) return;
  int nLevel = EntryItemValue(levels, nSel);
  if (nLevel == kIgnore) nLevel = -1;
  if (nLevel == m_record.levelOrSlot) return;
  m_record.levelOrSlot = nLevel;
  if (m_mode == kExtended) FillAlarmTypes();
  else FillGeneralAlarms();
}

void CNX_AlarmEntryDlg::OnFrameTypeChanged() {
  if (m_mode != kExtended) return;
  CComboBox& types = Combo(IDC_FRAME_TYPE);
  const int nSel = types.GetCurSel();
  if (nSel < 0 || EntryItemValue(types, nSel) == m_record.frameType) return;
  m_record.frameType = EntryItemValue(types, nSel);
  FillModules();
  FillAlarmTypes();
}

void CNX_AlarmEntryDlg::OnModuleChanged() {
  if (m_mode != kExtended) return;
  CComboBox& modules = Combo(IDC_MODULE);
  const int nSel = modules.GetCurSel();
  if (nSel < 0 || EntryItemValue(modules, nSel) == m_record.module) return;
  m_record.module = EntryItemValue(modules, nSel);
  FillAlarmTypes();
}

void CNX_AlarmEntryDlg::OnAlarmTypeChanged() {
  CComboBox& types = Combo(IDC_ALARM_TYPE);
  const int nSel = types.GetCurSel();
  if (nSel < 0) return;
  m_record.alarmType = EntryItemValue(types, nSel);
  DescribeAlarmType();
}
