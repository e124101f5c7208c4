/*
 * Shows and edits two values per matrix output, slew rate and reclocker rate, through a pair of
 * lists with a combo box under each. The constructor pairs each box with its list and text
 * function, and OnInitDialog copies the matrix's values into two vectors and gives each row the
 * address of its element. Edits stay in those vectors until OnOK compares them with the matrix,
 * reports a difference and writes them back. The vectors must therefore not be resized while the
 * lists hold rows.
 */
#include "editor/ui/framepages/NX_EditRouterSignalTypeReclocker.h"

#include "editor/model/devices/NX_Matrix.h"
#include "editor/ui/framepages/HardwareModuleTables.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"

IMPLEMENT_DYNCREATE(CNX_EditRouterSignalTypeReclocker, CPropertyPage)

using ReclockerPage = CNX_EditRouterSignalTypeReclocker;

namespace {

const DialogTemplate& ReclockerTemplate() {
  using namespace dlg;
  // Built on the first call and kept for the life of the program, so the reference given to the
  // base class does not dangle. The slew frame and label have ids of their own because
  // OnInitDialog looks them up to show or hide them.
  static const DialogTemplate t{
      ReclockerPage::IDD,
      "Destinations",
      300,
      250,
      WS_CHILD | WS_CAPTION,
      {
          LTEXT("", CNX_HardwareModulePage::IDC_FORMAT_TEXT, 7, 5, 140, 9),
          LTEXT("", CNX_HardwareModulePage::IDC_SIZE_TEXT, 155, 5, 140, 9),
          GROUPBOX("Reclocker Settings", IDC_STATIC, 7, 18, 140, 225),
          CONTROL("", ReclockerPage::IDC_RECLOCKER_LIST, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                  13, 30, 128, 170),
          LTEXT("Reclocker:", IDC_STATIC, 13, 206, 60, 9),
          COMBOBOX(ReclockerPage::IDC_RECLOCKER, 13, 218, 128, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          GROUPBOX("Slew Rate Settings", ReclockerPage::IDC_SLEW_GROUP, 153, 18, 140, 225),
          CONTROL("", ReclockerPage::IDC_SLEW_LIST, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                  159, 30, 128, 170),
          LTEXT("Slew Rate:", ReclockerPage::IDC_SLEW_LABEL, 159, 206, 60, 9),
          COMBOBOX(ReclockerPage::IDC_SLEW, 159, 218, 128, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
      }};
  return t;
}

// Only 1 reads as SD; every other value, not just 0, reads as HD.
CString SlewText(int nValue) { return nValue == 1 ? "SD" : "HD"; }
CString RateText(int nValue) { return hwmodule::RateName(nValue); }

}  // namespace

// IMPLEMENT_DYNCREATE needs a constructor without arguments; this one makes a read-only page
// without a matrix.
CNX_EditRouterSignalTypeReclocker::CNX_EditRouterSignalTypeReclocker() : CNX_EditRouterSignalTypeReclocker(nullptr, FALSE, nullptr) {}

CNX_EditRouterSignalTypeReclocker::CNX_EditRouterSignalTypeReclocker(CNX_Matrix* pMatrix, BOOL bEditable,
                                                                     int* pChanged)
    : CNX_HardwareModulePage(ReclockerTemplate(), pMatrix, bEditable, pChanged) {
  PairBoxWithList(IDC_SLEW, m_slewList, IDC_SLEW_LIST, &SlewText);
  PairBoxWithList(IDC_RECLOCKER, m_rateList, IDC_RECLOCKER_LIST, &RateText);
}

BOOL CNX_EditRouterSignalTypeReclocker::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_slewList.SubclassDlgItem(IDC_SLEW_LIST, this);
  m_rateList.SubclassDlgItem(IDC_RECLOCKER_LIST, this);
  ShowMatrixTexts();
  m_nOutputs = PortCount(false);
  // Sized before any row is added: the rows get pointers to these elements, and a later
  // reallocation would leave them dangling.
  m_slew.assign(static_cast<std::size_t>(m_nOutputs), 0);
  m_rates.assign(static_cast<std::size_t>(m_nOutputs), 0);
  const int nOption = m_pMatrix ? m_pMatrix->GetModuleOption() : 0;
  const bool bCleanQuiet = hwmodule::IsCleanQuiet(nOption);

  SetUpValueList(m_slewList, "Destination", "Slew Rate");
  SetUpValueList(m_rateList, "Destination", "Reclocker");
  for (int i = 0; i < m_nOutputs; ++i) {
    m_slew[static_cast<std::size_t>(i)] = m_pMatrix->IsOutputSlewSD(i) ? 1 : 0;
    m_rates[static_cast<std::size_t>(i)] = m_pMatrix->GetOutputReclockerRate(i);
  }
  for (int i = 0; i < m_nOutputs; ++i) {
    int* pSlew = &m_slew[static_cast<std::size_t>(i)];
    // A clean-quiet module leaves outputs 0 and 4 out of this list and numbers the rest without a
    // gap: outputs 1 to 3 become AUX 1 to 3, and output 5 becomes AUX 4 because i - 1 skips the
    // second program output.
    if (!bCleanQuiet)
      AddValueRow(m_slewList, hwmodule::RowNumber(i + 1), pSlew, SlewText(*pSlew));
    else if (i != 0 && i != 4)
      AddValueRow(m_slewList, "AUX " + hwmodule::RowNumber(i > 3 ? i - 1 : i), pSlew, SlewText(*pSlew));
  }
  for (int i = 0; i < m_nOutputs; ++i) {
    int* pRate = &m_rates[static_cast<std::size_t>(i)];
    if (!bCleanQuiet)
      AddValueRow(m_rateList, hwmodule::RowNumber(i + 1), pRate, RateText(*pRate));
    else if (i == 0 || i == 4)
      AddValueRow(m_rateList, i == 0 ? "PGM 1" : "PGM 2", pRate, RateText(*pRate));
  }
  m_rateList.SetRateNameSort(TRUE);
  m_rateList.SetValueNames(&hwmodule::RateName);

  auto* pRateBox = static_cast<CComboBox*>(GetDlgItem(IDC_RECLOCKER));
  // The rate travels as item data, so a box entry's value does not depend on its position or text.
  for (int r = 0; r < hwmodule::kRateCount; ++r) pRateBox->SetItemData(pRateBox->AddString(hwmodule::RateName(r)), r);
  pRateBox->SetCurSel(0);
  // With module option 0 the rates can be read but not changed, even on an editable page.
  pRateBox->EnableWindow(m_bEditable && nOption != 0);
  auto* pSlewBox = static_cast<CComboBox*>(GetDlgItem(IDC_SLEW));
  pSlewBox->SetItemData(pSlewBox->AddString("HD"), 0);
  pSlewBox->SetItemData(pSlewBox->AddString("SD"), 1);
  pSlewBox->SetCurSel(0);
  pSlewBox->EnableWindow(m_bEditable);

  const int nType = m_pMatrix ? m_pMatrix->GetMatrixType() : -1;
  // Slew controls appear only for these type and option pairs. Hidden rows still hold their
  // values, so OnOK writes them back unchanged.
  const bool bSlew = (nType == 3 || nType == 9) && (nOption == 0 || nOption == 11 || nOption == 14);
  for (int nId : {int(IDC_SLEW), int(IDC_SLEW_LIST), int(IDC_SLEW_GROUP), int(IDC_SLEW_LABEL)})
    GetDlgItem(nId)->ShowWindow(bSlew ? SW_SHOW : SW_HIDE);

  m_slewList.SortByColumn(0, TRUE);
  m_rateList.SortByColumn(0, TRUE);
  m_rateList.SetFocus();
  // FALSE tells the dialog manager to leave the focus on the list set above.
  return FALSE;
}

void CNX_EditRouterSignalTypeReclocker::OnOK() {
  if (m_bEditable && m_pMatrix) {
    // Both comparisons must come before the write loop, since afterwards the matrix and the
    // vectors would agree and no change would be seen.
    bool bRateChanged = false, bChanged = false;
    for (int i = 0; i < m_nOutputs; ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      if (m_rates[k] != m_pMatrix->GetOutputReclockerRate(i)) bRateChanged = true;
      if (m_slew[k] != (m_pMatrix->IsOutputSlewSD(i) ? 1 : 0)) bChanged = true;
    }
    if (bRateChanged || bChanged) MarkChanged();
    // Only a rate change on a clean-quiet module brings up the auto-time notice; a slew change
    // alone does not.
    if (bRateChanged && hwmodule::IsCleanQuiet(m_pMatrix->GetModuleOption()))
      MessageBox(kAutoTimeMessage, "Tessaline", MB_OK | MB_ICONWARNING);
    for (int i = 0; i < m_nOutputs; ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      m_pMatrix->SetOutputReclockerRate(i, m_rates[k]);
      m_pMatrix->SetOutputSlewSD(i, m_slew[k]);
    }
  }
  CPropertyPage::OnOK();
}
