/*
 * Edits a module's timing and its module option, and shows its slot and matrix IDs. OnInitDialog
 * reads the slot and timing records into members, and the control handlers change only those
 * members. ShowTimingMode decides which of the time reference and take delay controls is filled
 * and enabled. OnOK reads the records again, compares them with the members and writes them back,
 * carrying along the fields that the page does not edit. The module option is kept in the list's
 * selection until then.
 */
#include "editor/ui/framepages/NX_EditRouterSignalTypeGeneral.h"

#include <cstdlib>
#include <vector>

#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/framepages/HardwareModuleTables.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"

IMPLEMENT_DYNCREATE(CNX_EditRouterSignalTypeGeneral, CPropertyPage)

using GeneralPage = CNX_EditRouterSignalTypeGeneral;

namespace {

// Item data of the "-1" entry in the restore source box; OnRestoreSourceChanged turns it back into
// -1.
constexpr int kNoRestoreSource = 0xFFFF;

const DialogTemplate& GeneralTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      GeneralPage::IDD,
      "General",
      300,
      250,
      WS_CHILD | WS_CAPTION,
      {
          LTEXT("", GeneralPage::IDC_SLOT_ID, 7, 7, 100, 9),
          LTEXT("", GeneralPage::IDC_MATRIX_ID, 120, 7, 100, 9),
          GROUPBOX("Timing", IDC_STATIC, 7, 22, 286, 96),
          LTEXT("Take Mode:", IDC_STATIC, 14, 36, 60, 9),
          COMBOBOX(GeneralPage::IDC_TAKE_MODE, 90, 34, 110, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          AUTORADIOBUTTON("Auto", GeneralPage::IDC_AUTO, 14, 54, 50, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Standard", GeneralPage::IDC_STANDARD, 80, 54, 60, 10),
          AUTORADIOBUTTON("Advance", GeneralPage::IDC_ADVANCE, 156, 54, 60, 10),
          LTEXT("Timing References:", IDC_STATIC, 14, 76, 72, 9),
          COMBOBOX(GeneralPage::IDC_TIME_REFERENCE, 90, 74, 120, 140, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Take Delay (us):", IDC_STATIC, 14, 96, 72, 9),
          EDITTEXT(GeneralPage::IDC_TAKE_DELAY, 90, 94, 50, 12, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER),
          GROUPBOX("Module Options", IDC_STATIC, 7, 124, 140, 90),
          LISTBOX(GeneralPage::IDC_MODULE_OPTIONS, 14, 136, 126, 72, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
          GROUPBOX("Misc", GeneralPage::IDC_MISC_GROUP, 153, 124, 140, 90),
          LTEXT("Allow hardware interrupt:", GeneralPage::IDC_INTERRUPT_LABEL, 159, 138, 128, 9),
          COMBOBOX(GeneralPage::IDC_INTERRUPT, 159, 150, 80, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Restore source:", GeneralPage::IDC_RESTORE_LABEL, 159, 170, 128, 9),
          COMBOBOX(GeneralPage::IDC_RESTORE_SOURCE, 159, 182, 80, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
      }};
  return t;
}

// The Misc group never shows: its boxes are kept for the records they name.
constexpr int kMiscControls[] = {GeneralPage::IDC_MISC_GROUP, GeneralPage::IDC_INTERRUPT_LABEL, GeneralPage::IDC_INTERRUPT,
                                 GeneralPage::IDC_RESTORE_LABEL, GeneralPage::IDC_RESTORE_SOURCE};

}  // namespace

CNX_EditRouterSignalTypeGeneral::CNX_EditRouterSignalTypeGeneral() : CNX_EditRouterSignalTypeGeneral(nullptr, FALSE, nullptr) {}

CNX_EditRouterSignalTypeGeneral::CNX_EditRouterSignalTypeGeneral(CNX_Matrix* pMatrix, BOOL bEditable, int* pChanged)
    : CNX_HardwareModulePage(GeneralTemplate(), pMatrix, bEditable, pChanged) {
  // The radio buttons stand for the timing modes 0, 1 and 2 of the matrix's timing record.
  MapControl(BN_CLICKED, IDC_AUTO, std::function<void()>([this] { ShowTimingMode(0); }));
  MapControl(BN_CLICKED, IDC_STANDARD, std::function<void()>([this] { ShowTimingMode(1); }));
  MapControl(BN_CLICKED, IDC_ADVANCE, std::function<void()>([this] { ShowTimingMode(2); }));
  MapControl(CBN_SELCHANGE, IDC_TIME_REFERENCE, &GeneralPage::OnTimeReferenceChanged);
  MapControl(CBN_SELCHANGE, IDC_RESTORE_SOURCE, &GeneralPage::OnRestoreSourceChanged);
  // This handler also runs when the page itself sets the delay text, so OnTakeDelayChanged has to
  // cope with its own corrections.
  MapControl(EN_CHANGE, IDC_TAKE_DELAY, &GeneralPage::OnTakeDelayChanged);
}

void CNX_EditRouterSignalTypeGeneral::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_SLOT_ID, m_slotText);
  DDX_Text(pDX, IDC_MATRIX_ID, m_matrixText);
}

BOOL CNX_EditRouterSignalTypeGeneral::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  for (int nId : kMiscControls) {
    GetDlgItem(nId)->ShowWindow(SW_HIDE);
    // Disabling as well as hiding keeps the boxes out of reach of the keyboard.
    GetDlgItem(nId)->EnableWindow(FALSE);
  }
  // Five characters are enough for the largest delay, 44999.
  static_cast<CEdit*>(GetDlgItem(IDC_TAKE_DELAY))->LimitText(5);
  auto* pTakeMode = static_cast<CComboBox*>(GetDlgItem(IDC_TAKE_MODE));
  auto* pOptions = static_cast<CListBox*>(GetDlgItem(IDC_MODULE_OPTIONS));
  if (!m_pMatrix) {
    for (int nId : {int(IDC_TAKE_MODE), int(IDC_AUTO), int(IDC_STANDARD), int(IDC_ADVANCE), int(IDC_TIME_REFERENCE),
                    int(IDC_TAKE_DELAY), int(IDC_MODULE_OPTIONS)})
      GetDlgItem(nId)->EnableWindow(FALSE);
    // The ID texts are still empty here, so the page opens with blank labels and disabled
    // controls.
    UpdateData(FALSE);
    return TRUE;
  }
  m_nInputs = PortCount(true);
  int nChipID = 0, nChipLevel = 0, nIrq = 0, nRestore = 0;
  m_pMatrix->GetSlotRecord(nChipID, nChipLevel, nIrq, nRestore);
  m_nRestoreSource = nRestore;
  int nMode = 0, nReference = 0, nDelay = 0, nTakeMode = 0;
  m_pMatrix->GetTimingRecord(nMode, nReference, nDelay, nTakeMode);

  pTakeMode->AddString("FPGA Control");
  // There is one take mode to show, whatever the record holds. OnOK writes back the value read
  // from the matrix, not this selection.
  pTakeMode->SetCurSel(0);
  pTakeMode->EnableWindow(m_bEditable);
  for (int nId : {int(IDC_AUTO), int(IDC_STANDARD), int(IDC_ADVANCE)}) GetDlgItem(nId)->EnableWindow(m_bEditable);
  // A mode outside 0 to 2 checks no button, but ShowTimingMode still stores it, so OnOK keeps it.
  if (nMode >= 0 && nMode <= 2) CheckRadioButton(IDC_AUTO, IDC_ADVANCE, nMode == 0 ? IDC_AUTO : nMode == 1 ? IDC_STANDARD : IDC_ADVANCE);
  // Reference and delay must be set before ShowTimingMode, which puts them into the controls.
  m_nTimeReference = nReference;
  m_nTakeDelay = nDelay;
  ShowTimingMode(nMode);

  std::vector<WORD> choices;
  m_pMatrix->GetModuleOptionChoices(choices);
  const int nSize = m_pMatrix->GetSize()->GetSizeCode();
  for (WORD option : choices) {
    // Whether an option is offered depends on the matrix size as well as on the option.
    if (!hwmodule::IsOptionOffered(option, nSize)) continue;
    const int nItem = pOptions->AddString(hwmodule::ModuleOptionName(option));
    pOptions->SetItemData(nItem, option);
  }
  pOptions->EnableWindow(pOptions->GetCount() > 0);
  // Option 0 means that none is set, so the list then starts without a selection.
  for (int i = 0; i < pOptions->GetCount(); ++i)
    if (m_pMatrix->GetModuleOption() != 0 && static_cast<int>(pOptions->GetItemData(i)) == m_pMatrix->GetModuleOption())
      pOptions->SetCurSel(i);

  auto* pInterrupt = static_cast<CComboBox*>(GetDlgItem(IDC_INTERRUPT));
  pInterrupt->AddString("Disable");
  pInterrupt->AddString("Enable");
  auto* pRestore = static_cast<CComboBox*>(GetDlgItem(IDC_RESTORE_SOURCE));
  pRestore->SetItemData(pRestore->AddString("-1"), kNoRestoreSource);
  for (int i = 1; i <= m_nInputs; ++i) pRestore->SetItemData(pRestore->AddString(hwmodule::RowNumber(i)), i - 1);
  // The "-1" entry comes first, so source s sits at index s + 1. With 16 inputs, source 5 selects
  // index 6, a negative source selects index 0, and source 16 or above selects nothing.
  pRestore->SetCurSel(m_nRestoreSource < 0 ? 0 : (m_nRestoreSource < m_nInputs ? m_nRestoreSource + 1 : -1));

  m_slotText.Format("Slot ID:  %d", nChipID);
  m_matrixText.Format("Matrix ID:  %d", nChipLevel);
  // Moves the two texts formatted above into the labels, so it has to come after them.
  UpdateData(FALSE);
  return TRUE;
}

// Switches the timing controls to a mode: both are emptied and disabled first, then the one that
// belongs to the mode is filled. Mode 0 leaves both off. The chosen reference and delay survive in
// their members, so going from Advance to Standard and back shows the same delay again.
void CNX_EditRouterSignalTypeGeneral::ShowTimingMode(int nMode) {
  // A click on the button already chosen changes nothing. The initial -1 lets the first call
  // through for modes 0 to 2.
  if (nMode == m_nShownMode) return;
  m_nShownMode = nMode;
  m_nTimingMode = nMode;
  auto* pReference = static_cast<CComboBox*>(GetDlgItem(IDC_TIME_REFERENCE));
  pReference->ResetContent();
  pReference->EnableWindow(FALSE);
  // Clearing the delay text must not clear the delay it shows.
  const int nDelay = m_nTakeDelay;
  SetDlgItemText(IDC_TAKE_DELAY, "");
  m_nTakeDelay = nDelay;
  GetDlgItem(IDC_TAKE_DELAY)->EnableWindow(FALSE);
  if (nMode == 1) {
    for (int r = 0; r < hwmodule::kTimeReferenceCount; ++r)
      pReference->SetItemData(pReference->AddString(hwmodule::TimeReferenceName(r)), r);
    pReference->EnableWindow(m_bEditable);
    // The references are added in order from 0, so the reference number is also the item's index.
    pReference->SetCurSel(m_nTimeReference);
  } else if (nMode == 2) {
    CString text;
    text.Format("%d", m_nTakeDelay);
    SetDlgItemText(IDC_TAKE_DELAY, text);
    // On a frame that cannot be edited the delay is shown but stays disabled.
    GetDlgItem(IDC_TAKE_DELAY)->EnableWindow(m_bEditable);
  }
}

void CNX_EditRouterSignalTypeGeneral::OnTimeReferenceChanged() {
  auto* pReference = static_cast<CComboBox*>(GetDlgItem(IDC_TIME_REFERENCE));
  const int nSel = pReference->GetCurSel();
  if (nSel >= 0) m_nTimeReference = static_cast<int>(pReference->GetItemData(nSel));
}

void CNX_EditRouterSignalTypeGeneral::OnRestoreSourceChanged() {
  auto* pRestore = static_cast<CComboBox*>(GetDlgItem(IDC_RESTORE_SOURCE));
  const int nSel = pRestore->GetCurSel();
  if (nSel < 0) return;
  const int nValue = static_cast<int>(pRestore->GetItemData(nSel));
  m_nRestoreSource = nValue == kNoRestoreSource ? -1 : nValue;
}

// Keeps m_nTakeDelay within 0 to kMaxTakeDelay while the user types. Each correction sets the text
// and so triggers this handler again; the corrected value is in range and takes the last branch,
// which ends the cycle. For example, 45000 becomes 44999, and the second call stores 44999 without
// touching the text.
void CNX_EditRouterSignalTypeGeneral::OnTakeDelayChanged() {
  CString text;
  GetDlgItemText(IDC_TAKE_DELAY, text);
  // An empty field or a lone minus sign is an unfinished entry, so the last delay stands.
  if (text.IsEmpty() || text == "-") return;
  // Text that does not begin with a number gives 0.
  const long n = std::strtol(text.GetString(), nullptr, 10);
  if (n < 0) {
    m_nTakeDelay = 0;
    SetDlgItemText(IDC_TAKE_DELAY, "0");
  } else if (n > kMaxTakeDelay) {
    m_nTakeDelay = kMaxTakeDelay;
    SetDlgItemText(IDC_TAKE_DELAY, "44999");
  } else {
    m_nTakeDelay = static_cast<int>(n);
  }
}

void CNX_EditRouterSignalTypeGeneral::OnOK() {
  UpdateData(TRUE);
  if (m_pMatrix) {
    if (m_bEditable) {
      int nChipID = 0, nChipLevel = 0, nIrq = 0, nRestore = 0;
      // Read afresh to have the old values for the comparison and to pass the IDs, nIrq and
      // nTakeMode back unchanged.
      m_pMatrix->GetSlotRecord(nChipID, nChipLevel, nIrq, nRestore);
      int nMode = 0, nReference = 0, nDelay = 0, nTakeMode = 0;
      m_pMatrix->GetTimingRecord(nMode, nReference, nDelay, nTakeMode);
      // Only the value that belongs to the mode is stored; the other becomes 0. Standard with
      // reference 3 and a remembered delay of 200 is written as mode 1, reference 3, delay 0.
      const int nNewReference = m_nTimingMode == 1 ? m_nTimeReference : 0;
      const int nNewDelay = m_nTimingMode == 2 ? m_nTakeDelay : 0;
      if (nRestore != m_nRestoreSource || nMode != m_nTimingMode || nReference != nNewReference ||
          nDelay != nNewDelay)
        MarkChanged();
      m_pMatrix->SetSlotRecord(nChipID, nChipLevel, nIrq, m_nRestoreSource);
      m_pMatrix->SetTimingRecord(m_nTimingMode, nNewReference, nNewDelay, nTakeMode);
    }
    auto* pOptions = static_cast<CListBox*>(GetDlgItem(IDC_MODULE_OPTIONS));
    // An empty list leaves the matrix's option as it is. Otherwise the selected option is written,
    // or 0 when nothing is selected.
    if (pOptions->GetCount() > 0) {
      const int nSel = pOptions->GetCurSel();
      m_pMatrix->SetModuleOption(nSel < 0 ? 0 : static_cast<int>(pOptions->GetItemData(nSel)));
    }
  }
  CPropertyPage::OnOK();
}
