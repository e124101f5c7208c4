/*
 * Runs a modal dialog with two lists, each paired with a combo box. OnInitDialog copies the
 * component's codes into two arrays and gives each list row a pointer to its array element.
 * Selecting a row moves the paired box to that row's code, and picking in the box writes the code
 * through the pointers of the selected rows. The component itself is written in OnOK, from the
 * arrays. The arrays must therefore be filled before the lists and keep their storage while rows
 * exist.
 */
#include "editor/ui/frames/NX_EditRouterSignalTypesDlg2.h"

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/ui/frames/FrameHelp.h"
#include "editor/ui/frames/SignalTypeRows.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WinApp.h"

using RatesDialog = CNX_EditRouterSignalTypesDlg2;

namespace {

// Splits the matrix's allowed types between the boxes: a code that passes goes to the EQ box, and
// one that fails goes to the reclocker box, so no code is offered in both.
bool IsEqSetting(int nCode) { return nCode == 46 || nCode == 47; }

const DialogTemplate& RatesTemplate() {
  using namespace dlg;
  // Built on the first call and reused by later dialogs; the constructor passes it to CDialog.
  static const DialogTemplate t{
      RatesDialog::IDD,
      "Edit Component Signal Types",
      330,
      250,
      WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
      {
          LTEXT("", RatesDialog::IDC_FRAME_HEADER, 7, 7, 150, 9),
          LTEXT("", RatesDialog::IDC_COMPONENT_HEADER, 7, 18, 150, 9),
          LTEXT("", RatesDialog::IDC_LEVEL_HEADER, 170, 7, 150, 9),
          GROUPBOX("Source Settings", IDC_STATIC, 7, 32, 155, 190),
          CONTROL("", RatesDialog::IDC_SOURCES, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                  13, 44, 143, 140),
          LTEXT("EQ Setting:", IDC_STATIC, 13, 192, 60, 9),
          COMBOBOX(RatesDialog::IDC_EQ, 13, 203, 143, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          GROUPBOX("Destination Settings", IDC_STATIC, 168, 32, 155, 190),
          CONTROL("", RatesDialog::IDC_DESTINATIONS, WC_LISTVIEW,
                  LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 174, 44, 143, 140),
          LTEXT("Reclocker Setting:", IDC_STATIC, 174, 192, 70, 9),
          COMBOBOX(RatesDialog::IDC_RECLOCKER, 174, 203, 143, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          DEFPUSHBUTTON("OK", IDOK, 217, 229, 50, 14, WS_TABSTOP),
          PUSHBUTTON("Cancel", IDCANCEL, 273, 229, 50, 14, WS_TABSTOP),
      }};
  return t;
}

}  // namespace

CNX_EditRouterSignalTypesDlg2::CNX_EditRouterSignalTypesDlg2(CNX_Component* pComponent, CNX_Matrix* pMatrix,
                                                             BOOL bEditable, CWnd* pParent)
    : CDialog(RatesTemplate(), pParent), m_pComponent(pComponent), m_pMatrix(pMatrix), m_bEditable(bEditable) {
  // Both list and box pairs get the same two handlers. The handlers run long after the constructor
  // returns, so list must refer to a member; the box is looked up by ID when a handler runs, as no
  // window exists yet here.
  const auto pairing = [this](UINT nBox, CNX_IOSignalTypesSortedList& list, UINT nList) {
    MapControl(CBN_SELCHANGE, nBox, std::function<void()>([this, nBox, &list] {
                 signaltypes::ApplyToSelectedRows(*static_cast<CComboBox*>(GetDlgItem(nBox)), list, 1);
                 UpdateData(TRUE);
               }));
    // With several rows selected the box shows the code of the first one. When nothing is selected
    // the code is -1 and the box keeps its entry.
    MapNotify(LVN_ITEMCHANGED, nList, std::function<void(NMHDR*, LRESULT*)>([this, nBox, &list](NMHDR*, LRESULT*) {
                const int nCode = signaltypes::SelectedRowCode(list);
                if (nCode >= 0) signaltypes::SelectCode(*static_cast<CComboBox*>(GetDlgItem(nBox)), nCode);
              }));
  };
  pairing(IDC_EQ, m_sources, IDC_SOURCES);
  pairing(IDC_RECLOCKER, m_destinations, IDC_DESTINATIONS);
  MapMessage(WM_COMMANDHELP, [](WPARAM, LPARAM) { return ShowFrameHelp(kHelpTopic); });
}

CNX_EditRouterSignalTypesDlg2::~CNX_EditRouterSignalTypesDlg2() = default;

// Takes types by non-const reference because each row stores the address of its element. Growing
// or reassigning the vector afterwards would leave the rows pointing at freed storage.
void CNX_EditRouterSignalTypesDlg2::FillList(CNX_IOSignalTypesSortedList& list, const char* title,
                                             const char* typeTitle, int nFirst, std::vector<unsigned>& types) {
  list.SetOwnerDraw(m_bEditable);
  CRect client;
  list.GetClientRect(&client);
  const int nWidth = client.Width();
  list.InsertColumn(0, title, LVCFMT_LEFT, 3 * nWidth / 8);
  // Leaves room for a vertical scroll bar: with a client width of 160 and a 17 pixel bar the
  // columns are 60 and 83 wide.
  list.InsertColumn(1, typeTitle, LVCFMT_LEFT, 5 * nWidth / 8 - GetSystemMetrics(SM_CXVSCROLL));
  for (std::size_t i = 0; i < types.size(); ++i) {
    // nFirst counts from zero and the shown number from one, so a first input of 32 gives rows
    // "33", "34" and so on.
    const int nRow = list.InsertItem(static_cast<int>(i), signaltypes::RowNumber(nFirst + static_cast<int>(i) + 1));
    list.SetItemText(nRow, 1, CNX_AltrivonTables::SignalTypeName(static_cast<int>(types[i])));
    list.SetItemData(nRow, reinterpret_cast<DWORD_PTR>(&types[i]));
  }
  list.SortByColumn(0, TRUE);
}

BOOL CNX_EditRouterSignalTypesDlg2::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_FRAME_HEADER, m_frameHeader);
  SetDlgItemText(IDC_COMPONENT_HEADER, m_componentHeader);
  SetDlgItemText(IDC_LEVEL_HEADER, m_levelHeader);
  // Without a component both counts are 0, so the lists stay empty and the loops that read the
  // component do not run.
  const int nInputs = m_pComponent ? m_pComponent->GetInputCount() : 0;
  const int nOutputs = m_pComponent ? m_pComponent->GetOutputCount() : 0;
  m_inputTypes.assign(static_cast<std::size_t>(nInputs > 0 ? nInputs : 0), 0);
  m_outputTypes.assign(static_cast<std::size_t>(nOutputs > 0 ? nOutputs : 0), 0);
  for (int i = 0; i < nInputs; ++i)
    m_inputTypes[static_cast<std::size_t>(i)] = static_cast<unsigned>(m_pComponent->GetInputSignalType(i));
  for (int i = 0; i < nOutputs; ++i)
    m_outputTypes[static_cast<std::size_t>(i)] = static_cast<unsigned>(m_pComponent->GetOutputSignalType(i));
  // The list controls need their windows before FillList can measure them and insert columns.
  m_sources.SubclassDlgItem(IDC_SOURCES, this);
  m_destinations.SubclassDlgItem(IDC_DESTINATIONS, this);
  FillList(m_sources, "Source", "Input EQ", m_pComponent ? m_pComponent->GetFirstInput() : 0, m_inputTypes);
  FillList(m_destinations, "Destination", "Output Reclocker", m_pComponent ? m_pComponent->GetFirstOutput() : 0,
           m_outputTypes);
  auto* pEq = static_cast<CComboBox*>(GetDlgItem(IDC_EQ));
  auto* pReclocker = static_cast<CComboBox*>(GetDlgItem(IDC_RECLOCKER));
  if (m_pMatrix) {
    // The two filters are exact opposites, so together the boxes offer the whole allowed list.
    signaltypes::FillBox(*pEq, *m_pMatrix, m_bEditable, &IsEqSetting);
    signaltypes::FillBox(*pReclocker, *m_pMatrix, m_bEditable, [](int nCode) { return !IsEqSetting(nCode); });
  }
  // FillBox has already set this state when there is a matrix; these calls also cover a dialog
  // without one, whose boxes stay empty.
  pEq->EnableWindow(m_bEditable);
  pReclocker->EnableWindow(m_bEditable);
  return TRUE;
}

void CNX_EditRouterSignalTypesDlg2::OnOK() {
  // Every port is written back, also those the user left alone, which get the code read in
  // OnInitDialog. Indexes count from the component's first port, not the frame's.
  if (m_pComponent) {
    for (std::size_t i = 0; i < m_inputTypes.size(); ++i)
      m_pComponent->SetInputSignalType(static_cast<int>(i), static_cast<int>(m_inputTypes[i]));
    for (std::size_t i = 0; i < m_outputTypes.size(); ++i)
      m_pComponent->SetOutputSignalType(static_cast<int>(i), static_cast<int>(m_outputTypes[i]));
  }
  CDialog::OnOK();
}
