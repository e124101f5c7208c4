/*
 * Lets the user switch a module's alarms on and off and choose which catalogue type supplies their
 * names. OnInitDialog copies the matrix's alarm flags and type into m_alarms and m_nAlarmType, and
 * the buttons and the module box then work on those copies. The list control holds pointers into
 * m_alarms, so a change to an entry needs only a row update. Nothing reaches the matrix until OnOK
 * compares the copies with it and writes them back.
 */
#include "editor/ui/framepages/NX_EditRouterSignalTypeAlarm.h"

#include "editor/model/alarms/NX_AlarmDefinitionParser.h"
#include "editor/model/alarms/NX_AlarmDevice.h"
#include "editor/model/alarms/NX_AlarmDeviceManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListCtrl.h"

IMPLEMENT_DYNCREATE(CNX_EditRouterSignalTypeAlarm, CPropertyPage)

using AlarmPage = CNX_EditRouterSignalTypeAlarm;

namespace {

const DialogTemplate& AlarmTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      AlarmPage::IDD,
      "Alarm",
      300,
      250,
      WS_CHILD | WS_CAPTION,
      {
          LTEXT("I/O Module:", IDC_STATIC, 7, 9, 45, 9),
          COMBOBOX(AlarmPage::IDC_MODULE, 55, 7, 160, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          CONTROL("", AlarmPage::IDC_ALARMS, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 26,
                  286, 196),
          PUSHBUTTON("Enable", AlarmPage::IDC_ENABLE, 7, 228, 60, 14, WS_TABSTOP),
          PUSHBUTTON("Disable", AlarmPage::IDC_DISABLE, 73, 228, 60, 14, WS_TABSTOP),
      }};
  return t;
}

}  // namespace

CNX_EditRouterSignalTypeAlarm::CNX_EditRouterSignalTypeAlarm() : CNX_EditRouterSignalTypeAlarm(nullptr, FALSE, nullptr) {}

CNX_EditRouterSignalTypeAlarm::CNX_EditRouterSignalTypeAlarm(CNX_Matrix* pMatrix, BOOL bEditable, int* pChanged)
    : CNX_HardwareModulePage(AlarmTemplate(), pMatrix, bEditable, pChanged),
      m_pDefinitions(std::make_unique<CNX_AlarmDeviceManager>()) {
  // The catalogue is loaded here so that OnInitDialog can fill the module box from it.
  CNX_AlarmDefinitionParser::LoadProgramCatalogue(*m_pDefinitions);
  MapControl(CBN_SELCHANGE, IDC_MODULE, &AlarmPage::OnModuleChanged);
  MapControl(BN_CLICKED, IDC_ENABLE, std::function<void()>([this] { SetSelectedEnabled(1); }));
  MapControl(BN_CLICKED, IDC_DISABLE, std::function<void()>([this] { SetSelectedEnabled(0); }));
}

// Defined here because the unique_ptr member needs the complete CNX_AlarmDeviceManager to delete
// it.
CNX_EditRouterSignalTypeAlarm::~CNX_EditRouterSignalTypeAlarm() = default;

BOOL CNX_EditRouterSignalTypeAlarm::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_list.SubclassDlgItem(IDC_ALARMS, this);
  const BOOL bReady = m_pMatrix != nullptr;
  GetDlgItem(IDC_ENABLE)->EnableWindow(bReady && m_bEditable);
  GetDlgItem(IDC_DISABLE)->EnableWindow(bReady && m_bEditable);
  // Without a matrix m_alarms stays empty, which OnOK also tests before it writes.
  if (!bReady) return TRUE;

  m_nAlarmType = m_pMatrix->GetAlarmType();
  auto* pBox = static_cast<CComboBox*>(GetDlgItem(IDC_MODULE));
  int nSelect = 0;
  for (POSITION pos = m_pDefinitions->GetHeadPosition(); pos != nullptr;) {
    const CNX_AlarmDevice* pDevice = m_pDefinitions->GetNextDevice(pos);
    // Only catalogue devices of this page's device type are offered.
    if (pDevice == nullptr || pDevice->GetDeviceType() != kMorvessaDeviceType) continue;
    const int nItem = pBox->AddString(pDevice->GetName());
    // The subtype travels as item data, so OnModuleChanged need not know the order of the items.
    pBox->SetItemData(nItem, static_cast<DWORD_PTR>(pDevice->GetSubType()));
    if (pDevice->GetSubType() == m_nAlarmType) nSelect = nItem;
  }
  pBox->SetCurSel(nSelect);

  m_list.SetAlarmDeviceManager(m_pDefinitions.get());
  m_list.SetOwnerDraw(m_bEditable);
  CRect client;
  m_list.GetClientRect(&client);
  const int s = GetSystemMetrics(SM_CXVSCROLL);
  // The widths add up to 8a, which leaves room for a vertical scroll bar. With a client width of
  // 577 and a bar of 17, a is 70 and the columns are 87, 70, 140 and 263, together 560.
  const int a = (client.Width() - s) / 8;
  m_list.InsertColumn(0, "Avaliability", LVCFMT_LEFT, s + a);
  m_list.InsertColumn(1, "Alarm", LVCFMT_LEFT, a);
  m_list.InsertColumn(2, "Name", LVCFMT_LEFT, 2 * a);
  m_list.InsertColumn(3, "Description", LVCFMT_LEFT, 4 * a - s);
  // The vector gets its full size before FillList hands out pointers to its elements; resizing it
  // later would leave the list with dangling pointers.
  m_alarms.assign(kAlarmCount, {});
  for (int i = 0; i < kAlarmCount; ++i) {
    m_alarms[static_cast<std::size_t>(i)].nAlarmNumber = i;
    m_alarms[static_cast<std::size_t>(i)].nEnabled = m_pMatrix->IsAlarmEnabled(i) ? 1 : 0;
  }
  m_list.SetDeviceAndModule(kMorvessaDeviceType, m_nAlarmType);
  FillList();
  m_list.SortByColumn(1, TRUE);
  return TRUE;
}

// Rebuilds the rows for the current alarm type. An alarm left out here stays in m_alarms with its
// flag, and OnOK still writes it. Type 0 shows all alarms.
void CNX_EditRouterSignalTypeAlarm::FillList() {
  m_list.DeleteAllItems();
  for (auto& alarm : m_alarms) {
    // A chosen module names only the alarms it has; the others keep the
    // catalogue's placeholder description.
    if (m_nAlarmType != 0 &&
        m_pDefinitions->GetAlarmTypeName(kMorvessaDeviceType, m_nAlarmType, alarm.nAlarmNumber).Find("Alarm Type") >= 0)
      continue;
    m_list.AddEntry(&alarm);
  }
  m_list.Resort();
}

void CNX_EditRouterSignalTypeAlarm::OnModuleChanged() {
  auto* pBox = static_cast<CComboBox*>(GetDlgItem(IDC_MODULE));
  const int nSel = pBox->GetCurSel();
  if (nSel < 0) return;
  const int nType = static_cast<int>(pBox->GetItemData(nSel));
  // Choosing the same type again keeps the rows and their selection.
  if (nType == m_nAlarmType) return;
  m_nAlarmType = nType;
  m_list.SetDeviceAndModule(kMorvessaDeviceType, m_nAlarmType);
  FillList();
}

// Sets the flag in the entries behind the selected rows; the matrix is untouched until OnOK.
void CNX_EditRouterSignalTypeAlarm::SetSelectedEnabled(int nEnabled) {
  for (int nRow = m_list.GetNextItem(-1, LVNI_SELECTED); nRow >= 0; nRow = m_list.GetNextItem(nRow, LVNI_SELECTED)) {
    if (auto* pEntry = m_list.GetEntry(nRow)) pEntry->nEnabled = nEnabled;
    m_list.UpdateRow(nRow);
  }
  // Sorting waits until the loop is done, because the loop steps by row number and a sort may move
  // rows.
  m_list.Resort();
}

void CNX_EditRouterSignalTypeAlarm::OnOK() {
  if (m_bEditable && m_pMatrix && !m_alarms.empty()) {
    // The comparison must come before the writes below, after which the matrix would match the
    // copies.
    for (const auto& alarm : m_alarms)
      if (alarm.nEnabled != (m_pMatrix->IsAlarmEnabled(alarm.nAlarmNumber) ? 1 : 0)) MarkChanged();
    for (const auto& alarm : m_alarms) m_pMatrix->SetAlarmEnabled(alarm.nAlarmNumber, alarm.nEnabled);
    m_pMatrix->SetAlarmType(m_nAlarmType);
  }
  CPropertyPage::OnOK();
}
