/*
 * Edits a component's port signal types through a working copy, so the component stays untouched
 * until OK. SetTarget and SetEditable have to run before the dialog opens, because OnInitDialog
 * reads their values once to fill the controls. It copies the input types into m_types and gives
 * each row a pointer to its own element. The box and the list are kept in step by two handlers,
 * and OnOK takes its codes from m_types, not from the row texts.
 */
#include "editor/ui/frames/NX_EditRouterSignalTypesDialog.h"

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/ui/frames/FrameHelp.h"
#include "editor/ui/frames/SignalTypeRows.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WinApp.h"

using PortsDialog = CNX_EditRouterSignalTypesDialog;

namespace {

const DialogTemplate& PortsTemplate() {
  using namespace dlg;
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid for each later dialog.
  static const DialogTemplate t{
      PortsDialog::IDD,
      "Edit Port Signal Types",
      300,
      250,
      WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
      {
          LTEXT("Frame Name:", IDC_STATIC, 7, 8, 60, 9),
          LTEXT("", PortsDialog::IDC_FRAME_NAME, 80, 8, 130, 9),
          LTEXT("Level:", IDC_STATIC, 220, 8, 30, 9),
          LTEXT("", PortsDialog::IDC_LEVEL, 252, 8, 40, 9),
          LTEXT("Component Name:", PortsDialog::IDC_NAME_LABEL, 7, 22, 70, 9),
          LTEXT("", PortsDialog::IDC_NAME, 80, 22, 140, 9),
          LTEXT("Port", PortsDialog::IDC_PORT_TITLE, 7, 36, 40, 9, WS_DISABLED),
          LTEXT("Source", PortsDialog::IDC_SOURCE_TITLE, 47, 36, 50, 9, WS_DISABLED),
          LTEXT("Dest", PortsDialog::IDC_DEST_TITLE, 97, 36, 50, 9, WS_DISABLED),
          LTEXT("Signal Type", PortsDialog::IDC_TYPE_TITLE, 147, 36, 60, 9, WS_DISABLED),
          CONTROL("", PortsDialog::IDC_PORTS, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7,
                  36, 286, 160),
          LTEXT("Signal Type:", IDC_STATIC, 7, 204, 50, 9),
          COMBOBOX(PortsDialog::IDC_SIGNAL_TYPE, 60, 202, 140, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          DEFPUSHBUTTON("OK", IDOK, 131, 228, 50, 14, WS_TABSTOP),
          PUSHBUTTON("Cancel", IDCANCEL, 187, 228, 50, 14, WS_TABSTOP),
          PUSHBUTTON("Apply", PortsDialog::IDC_APPLY, 243, 228, 50, 14, WS_DISABLED),
      }};
  return t;
}

}  // namespace

CNX_EditRouterSignalTypesDialog::CNX_EditRouterSignalTypesDialog(CWnd* pParent) : CDialog(PortsTemplate(), pParent) {
  MapControl(CBN_SELCHANGE, IDC_SIGNAL_TYPE, &PortsDialog::OnTypeChanged);
  MapNotify(LVN_ITEMCHANGED, IDC_PORTS, &PortsDialog::OnRowChanged);
  MapMessage(WM_COMMANDHELP, [](WPARAM, LPARAM) { return ShowFrameHelp(kHelpTopic); });
}

CNX_EditRouterSignalTypesDialog::~CNX_EditRouterSignalTypesDialog() = default;

// Keeps the two pointers without owning them, so the matrix and component must outlive the dialog.
// With both null, the name and level are empty and the list later gets no rows.
void CNX_EditRouterSignalTypesDialog::SetTarget(LPCTSTR lpszFrameName, CNX_Matrix* pMatrix, CNX_Component* pComponent) {
  m_frameName = lpszFrameName;
  m_pMatrix = pMatrix;
  // Chosen before the fallback below fills in pComponent; afterwards a matrix target could no
  // longer be told from a component target.
  m_nameLabel = pComponent ? "Component Name:" : "Matrix Name:";
  if (!pComponent && pMatrix) pComponent = pMatrix->GetComponent(0);
  m_pComponent = pComponent;
  m_name = pComponent ? pComponent->GetName() : CString();
  m_level = pComponent ? signaltypes::RowNumber(pComponent->GetLevel()) : CString();
}

BOOL CNX_EditRouterSignalTypesDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  GetDlgItem(IDC_APPLY)->ShowWindow(SW_HIDE);
  for (int nId : {int(IDC_PORT_TITLE), int(IDC_SOURCE_TITLE), int(IDC_DEST_TITLE), int(IDC_TYPE_TITLE)})
    GetDlgItem(nId)->ShowWindow(SW_HIDE);
  SetDlgItemText(IDC_FRAME_NAME, m_frameName);
  SetDlgItemText(IDC_LEVEL, m_level);
  SetDlgItemText(IDC_NAME, m_name);
  SetDlgItemText(IDC_NAME_LABEL, m_nameLabel);
  auto* pBox = static_cast<CComboBox*>(GetDlgItem(IDC_SIGNAL_TYPE));
  // The filter accepts every code it is asked about. Without a matrix the box is left unfilled.
  if (m_pMatrix) signaltypes::FillBox(*pBox, *m_pMatrix, m_nEditable != 0, [](int) { return true; });
  pBox->EnableWindow(m_nEditable != 0);

  // Must come before the other m_list calls, which need the list's window attached.
  m_list.SubclassDlgItem(IDC_PORTS, this);
  m_list.SetOwnerDraw(m_nEditable != 0);
  // The hidden titles give the columns their texts and widths; the last
  // takes the rest of the list less a scroll bar.
  CRect client;
  m_list.GetClientRect(&client);
  int nUsed = 0;
  int nColumn = 0;
  for (int nId : {int(IDC_PORT_TITLE), int(IDC_SOURCE_TITLE), int(IDC_DEST_TITLE)}) {
    CRect rc;
    // Screen coordinates are enough here, since only the width is used.
    GetDlgItem(nId)->GetWindowRect(&rc);
    CString title;
    GetDlgItemText(nId, title);
    m_list.InsertColumn(nColumn++, title, LVCFMT_LEFT, rc.Width());
    nUsed += rc.Width();
  }
  CString typeTitle;
  GetDlgItemText(IDC_TYPE_TITLE, typeTitle);
  // With a client width of 400, 200 used by the first three columns and a 17 pixel scroll bar,
  // this column gets 183.
  m_list.InsertColumn(3, typeTitle, LVCFMT_LEFT, client.Width() - nUsed - GetSystemMetrics(SM_CXVSCROLL));

  const int nPorts = m_pComponent ? m_pComponent->GetInputCount() : 0;
  // Sized once, before the loop, because the rows hold addresses of these elements; growing or
  // reassigning the vector later would leave them dangling. A negative count gives an empty
  // vector.
  m_types.assign(static_cast<std::size_t>(nPorts > 0 ? nPorts : 0), 0);
  for (int i = 0; i < nPorts; ++i) {
    m_types[static_cast<std::size_t>(i)] = static_cast<unsigned>(m_pComponent->GetInputSignalType(i));
    const int nRow = m_list.InsertItem(i, signaltypes::RowNumber(i + 1));
    // Numbers are shown from 1 while indexes start at 0: with first input 32 and first output 64,
    // i = 3 shows port 4, source 36 and destination 68.
    m_list.SetItemText(nRow, 1, signaltypes::RowNumber(m_pComponent->GetFirstInput() + i + 1));
    m_list.SetItemText(nRow, 2, signaltypes::RowNumber(m_pComponent->GetFirstOutput() + i + 1));
    m_list.SetItemText(nRow, 3, CNX_AltrivonTables::SignalTypeName(static_cast<int>(m_types[static_cast<std::size_t>(i)])));
    m_list.SetItemData(nRow, reinterpret_cast<DWORD_PTR>(&m_types[static_cast<std::size_t>(i)]));
  }
  // Row order does not affect saving, since OnOK goes by index in m_types, which is the port
  // index.
  m_list.SortByColumn(0, TRUE);
  m_list.SetFocus();
  // FALSE tells the dialog manager that the focus has been set; TRUE would move it to the default
  // control.
  return FALSE;
}

void CNX_EditRouterSignalTypesDialog::OnTypeChanged() {
  // 3 is the column that holds the signal type text.
  signaltypes::ApplyToSelectedRows(*static_cast<CComboBox*>(GetDlgItem(IDC_SIGNAL_TYPE)), m_list, 3);
  UpdateData(TRUE);
}

void CNX_EditRouterSignalTypesDialog::OnRowChanged(NMHDR*, LRESULT*) {
  const int nCode = signaltypes::SelectedRowCode(m_list);
  // A negative code leaves the box's selection as it is.
  if (nCode >= 0) signaltypes::SelectCode(*static_cast<CComboBox*>(GetDlgItem(IDC_SIGNAL_TYPE)), nCode);
}

void CNX_EditRouterSignalTypesDialog::OnOK() {
  if (m_pComponent) {
    const int nPorts = static_cast<int>(m_types.size());
    // The second bound keeps the index within the component's current inputs, even if that count
    // is now below the one the rows were built from. With 16 inputs and 8 outputs, ports 0 to 7
    // write both sides and 8 to 15 write the input alone.
    for (int i = 0; i < nPorts && i < m_pComponent->GetInputCount(); ++i) {
      const int nCode = static_cast<int>(m_types[static_cast<std::size_t>(i)]);
      m_pComponent->SetInputSignalType(i, nCode);
      // A component with fewer outputs keeps the outputs it does not have.
      if (i < m_pComponent->GetOutputCount()) m_pComponent->SetOutputSignalType(i, nCode);
    }
  }
  CDialog::OnOK();
}
