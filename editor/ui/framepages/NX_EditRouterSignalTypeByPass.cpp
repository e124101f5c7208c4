/*
 * Edits two values per input, the EQ by-pass and the cable EQ, each in a list with a combo box
 * below it. OnInitDialog copies the values from the matrix into m_bypass and m_cable and gives
 * each list row a pointer to its element. The constructor pairs each box with its list and a
 * function that turns a value into row text. OnOK compares the copies with the matrix, marks a
 * change if one differs, and writes them back.
 */
#include "editor/ui/framepages/NX_EditRouterSignalTypeByPass.h"

#include "editor/model/devices/NX_Matrix.h"
#include "editor/ui/framepages/HardwareModuleTables.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListCtrl.h"

IMPLEMENT_DYNCREATE(CNX_EditRouterSignalTypeByPass, CPropertyPage)

using ByPassPage = CNX_EditRouterSignalTypeByPass;

namespace {

// The matrix type for which the cable EQ controls are shown.
constexpr int kHd3G = 11;
// The box offers the values 0 to 127.
constexpr int kCableEqValues = 128;

const DialogTemplate& ByPassTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      ByPassPage::IDD,
      "Sources",
      300,
      250,
      WS_CHILD | WS_CAPTION,
      {
          LTEXT("", CNX_HardwareModulePage::IDC_FORMAT_TEXT, 7, 5, 140, 9),
          LTEXT("", CNX_HardwareModulePage::IDC_SIZE_TEXT, 155, 5, 140, 9),
          GROUPBOX("EQ By-Pass Settings", IDC_STATIC, 7, 18, 140, 225),
          CONTROL("", ByPassPage::IDC_BYPASS_LIST, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 13,
                  30, 128, 170),
          LTEXT("EQ By-Pass:", IDC_STATIC, 13, 206, 60, 9),
          COMBOBOX(ByPassPage::IDC_BYPASS, 13, 218, 128, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          GROUPBOX("Cable EQ Settings", ByPassPage::IDC_CABLE_GROUP, 153, 18, 140, 225),
          CONTROL("", ByPassPage::IDC_CABLE_LIST, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 159,
                  30, 128, 170),
          LTEXT("Cable EQ:", ByPassPage::IDC_CABLE_LABEL, 159, 206, 60, 9),
          COMBOBOX(ByPassPage::IDC_CABLE, 159, 218, 128, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
      }};
  return t;
}

// Any value other than 1 reads as OFF.
CString BypassText(int nValue) { return nValue == 1 ? "ON" : "OFF"; }
CString CableText(int nValue) {
  CString text;
  text.Format("%d", nValue);
  return text;
}

}  // namespace

CNX_EditRouterSignalTypeByPass::CNX_EditRouterSignalTypeByPass() : CNX_EditRouterSignalTypeByPass(nullptr, FALSE, nullptr) {}

CNX_EditRouterSignalTypeByPass::CNX_EditRouterSignalTypeByPass(CNX_Matrix* pMatrix, BOOL bEditable, int* pChanged)
    : CNX_HardwareModulePage(ByPassTemplate(), pMatrix, bEditable, pChanged) {
  // The pairing gets the same text functions that fill the rows in OnInitDialog, so a value reads
  // the same however its row came about.
  PairBoxWithList(IDC_BYPASS, m_bypassList, IDC_BYPASS_LIST, &BypassText);
  PairBoxWithList(IDC_CABLE, m_cableList, IDC_CABLE_LIST, &CableText);
}

BOOL CNX_EditRouterSignalTypeByPass::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_bypassList.SubclassDlgItem(IDC_BYPASS_LIST, this);
  m_cableList.SubclassDlgItem(IDC_CABLE_LIST, this);
  ShowMatrixTexts();
  m_nInputs = PortCount(true);
  // Both vectors get their final size before the loop takes addresses of their elements. Growing
  // them afterwards would invalidate the pointers held by the rows.
  m_bypass.assign(static_cast<std::size_t>(m_nInputs), 0);
  m_cable.assign(static_cast<std::size_t>(m_nInputs), 0);
  SetUpValueList(m_bypassList, "Source", "Input EQ By-pass");
  SetUpValueList(m_cableList, "Source", "Input Cable EQ");
  for (int i = 0; i < m_nInputs; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    m_bypass[k] = m_pMatrix->IsInputEQBypassed(i) ? 1 : 0;
    m_cable[k] = m_pMatrix->GetInputCableEQ(i);
    // Rows are numbered from 1 while the matrix counts inputs from 0, so input 0 appears as row
    // number 1.
    AddValueRow(m_bypassList, hwmodule::RowNumber(i + 1), &m_bypass[k], BypassText(m_bypass[k]));
    AddValueRow(m_cableList, hwmodule::RowNumber(i + 1), &m_cable[k], CableText(m_cable[k]));
  }
  auto* pBypass = static_cast<CComboBox*>(GetDlgItem(IDC_BYPASS));
  // The item data holds the value itself, 0 for OFF and 1 for ON, the same coding as in m_bypass.
  pBypass->SetItemData(pBypass->AddString("OFF"), 0);
  pBypass->SetItemData(pBypass->AddString("ON"), 1);
  pBypass->SetCurSel(0);
  pBypass->EnableWindow(m_bEditable);
  auto* pCable = static_cast<CComboBox*>(GetDlgItem(IDC_CABLE));
  for (int v = 0; v < kCableEqValues; ++v) pCable->SetItemData(pCable->AddString(CableText(v)), v);
  pCable->SetCurSel(0);
  pCable->EnableWindow(m_bEditable);
  // For other matrix types the cable controls are only hidden. Their list is still filled, and
  // OnOK still compares and writes m_cable.
  const bool bCable = m_pMatrix && m_pMatrix->GetMatrixType() == kHd3G;
  for (int nId : {int(IDC_CABLE), int(IDC_CABLE_LIST), int(IDC_CABLE_GROUP), int(IDC_CABLE_LABEL)})
    GetDlgItem(nId)->ShowWindow(bCable ? SW_SHOW : SW_HIDE);
  m_bypassList.SortByColumn(0, TRUE);
  m_cableList.SortByColumn(0, TRUE);
  m_bypassList.SetFocus();
  // FALSE tells the dialog that the focus was set here, so it does not move it to the first
  // control.
  return FALSE;
}

void CNX_EditRouterSignalTypeByPass::OnOK() {
  if (m_bEditable && m_pMatrix) {
    // All inputs are compared before any is written, since the comparison needs the old values in
    // the matrix. The by-pass state is reduced to 1 or 0 first, to match the coding in m_bypass.
    for (int i = 0; i < m_nInputs; ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      if (m_bypass[k] != (m_pMatrix->IsInputEQBypassed(i) ? 1 : 0) || m_cable[k] != m_pMatrix->GetInputCableEQ(i))
        MarkChanged();
    }
    for (int i = 0; i < m_nInputs; ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      m_pMatrix->SetInputEQBypass(i, m_bypass[k]);
      m_pMatrix->SetInputCableEQ(i, m_cable[k]);
    }
  }
  CPropertyPage::OnOK();
}
