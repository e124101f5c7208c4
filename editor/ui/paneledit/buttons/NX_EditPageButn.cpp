/*
 * Edits the page a key goes to together with the number of pages the panel has. The page goes
 * straight into the definition, while the count stays in a member that the owner sets and reads
 * back. Both values and the maximum must be set before ShowControls, which fills the list and the
 * spin control from them. A new count is accepted when its box loses the focus, and it rebuilds
 * the page list.
 */
#include "editor/ui/paneledit/buttons/NX_EditPageButn.h"

#include <cstdlib>

#include "editor/model/panels/NX_ButtonDefinition.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditPageButn, CNX_EditButtonFuncWnd)

CNX_EditPageButn::CNX_EditPageButn() {
  MapControl(CBN_SELCHANGE, IDC_PAGE, [this] { OnPageChanged(); });
  MapControl(EN_KILLFOCUS, IDC_PAGE_COUNT, [this] { OnCountKillFocus(); });
}

void CNX_EditPageButn::CreateControls() {
  m_pPages = AddCombo(IDC_PAGE, "PageSelection", 0, false);
  AddStatic("Select Page:", 205, "SelectPageText", false);
  m_pCount = AddEdit(IDC_PAGE_COUNT, "NumPagesEditBox", 3, 0, false);
  AddStatic("Number of Pages:", 205, "NumPagesText", false);
  m_pSpin = AddSpin(IDC_PAGE_SPIN, "NumPagesSpinCtrl", UDS_SETBUDDYINT | UDS_ALIGNRIGHT, false);
}

void CNX_EditPageButn::ShowControls() {
  // ShowControls may be called before CreateControls has made the list; then there is nothing to
  // fill.
  if (!m_pPages) return;
  FillPages();
  SelectEntry(*m_pPages, m_pDefinition->GetPage());
  m_pSpin->SetBuddy(m_pCount);
  // The range is set before the position, because the spin control holds a position within its
  // current range.
  m_pSpin->SetRange32(m_nMinPages, m_nMaxPages);
  m_pSpin->SetPos32(m_nPageCount);
  CString text;
  text.Format("%d", m_nPageCount);
  m_pCount->SetWindowText(text);
  ShowPlacedControls();
}

// Items run from "Page 1" while the definition counts from 0: "Page 3" is item 2 and is stored as
// 2.
void CNX_EditPageButn::FillPages() {
  m_pPages->ResetContent();
  for (int n = 1; n <= m_nPageCount; ++n) {
    CString text;
    text.Format("Page %d", n);
    m_pPages->AddString(text);
  }
}

void CNX_EditPageButn::OnPageChanged() {
  const int nSel = m_pPages->GetCurSel();
  if (nSel >= 0) m_pDefinition->SetPage(nSel);
}

void CNX_EditPageButn::OnCountKillFocus() {
  // The message box below takes the focus from the box too: one check at
  // a time.
  if (m_bChecking) return;
  // Set around the whole check, so a focus loss caused by the message box returns early instead of
  // opening a second box.
  m_bChecking = true;
  CheckCount();
  m_bChecking = false;
}

void CNX_EditPageButn::CheckCount() {
  CString text;
  m_pCount->GetWindowText(text);
  // An empty box reads as 0, which is below the minimum of 1, so it is refused like any other
  // value out of range.
  long nValue = std::strtol(text.Left(100), nullptr, 10);
  int nLower = 0, nUpper = 0;
  m_pSpin->GetRange32(nLower, nUpper);
  if (nValue > nUpper || nValue < nLower) {
    MessageBeep(0);
    CString message;
    message.Format("Please enter a value between %d and %d.", nLower, nUpper);
    ShowMessageBox(m_pDialog, message, nullptr, MB_OK);
    // The nearer bound replaces the value: with a range of 1 to 10, 12 becomes 10 and 0 becomes 1.
    // The spin position and the text are both set to it, and the text is selected for retyping.
    nValue = nValue > nUpper ? nUpper : nLower;
    m_pSpin->SetPos32(static_cast<int>(nValue));
    CString bound;
    bound.Format("%ld", nValue);
    m_pCount->SetWindowText(bound);
    m_pCount->SetFocus();
    m_pCount->SetSel(0, -1);
  }
  // Runs for a corrected value too. An unchanged count leaves the list and its selection alone; a
  // changed one leaves no page selected, and the definition's page stays as it was until the user
  // picks another.
  if (nValue != m_nPageCount) {
    m_nPageCount = static_cast<int>(nValue);
    FillPages();
    m_pPages->SetCurSel(-1);
  }
}
