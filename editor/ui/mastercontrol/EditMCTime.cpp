/*
 * Shows the frame's clock format, take time-outs and a packed 32-bit options word, and turns the
 * boxes back into those values. The constructor copies them from the frame, ShowSettings spreads
 * the copy over the controls once the dialog exists, and ReadControls rebuilds the copy in OnOK.
 * Nothing here writes to the frame; the result is handed out by the getters. Between show and read
 * the click handlers keep the boxes consistent, so that "Ignore Time Since Transition" and "No
 * Options" exclude the boxes they rule out.
 */
#include "editor/ui/mastercontrol/EditMCTime.h"

#include <cstdlib>

#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"

IMPLEMENT_DYNAMIC(CEditMCTime, CMcFramePage)

namespace {

using TimePage = CEditMCTime;

// The timer word's boxes from the highest bit down, and the setup word's.
const int kTimerBits[][2] = {{16, TimePage::IDC_FROM_END},
                             {8, TimePage::IDC_FROM_BEGINNING},
                             {4, TimePage::IDC_ACCOUNT},
                             {2, TimePage::IDC_COUNT_UP},
                             {1, TimePage::IDC_IGNORE}};
// Both bit tables must stay in descending order, because ShowSettings takes a word apart by
// subtracting the largest bit that still fits. ReadControls only adds the bits up and would work
// in any order.
const int kSetupBits[][2] = {{8, TimePage::IDC_STORE_LAST_TIME},
                             {4, TimePage::IDC_TIMER_START},
                             {2, TimePage::IDC_COUNT_DOWN},
                             {1, TimePage::IDC_NEXT_EVENT}};
// What "Ignore Time Since Transition" switches off.
const int kTimerControls[] = {TimePage::IDC_COUNT_UP, TimePage::IDC_ACCOUNT, TimePage::IDC_FROM_BEGINNING, TimePage::IDC_FROM_END,
                              TimePage::IDC_ACCOUNT_TEXT};

const DialogTemplate& TimeTemplate() {
  using namespace dlg;
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid for the page.
  static const DialogTemplate t{
      TimePage::IDD,
      "Time Display",
      300,
      214,
      WS_CHILD | WS_CAPTION,
      {
          GROUPBOX("Time Display Format", IDC_STATIC, 7, 4, 140, 40),
          AUTORADIOBUTTON("12 Hours", TimePage::IDC_12_HOURS, 16, 16, 100, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("24 Hours", TimePage::IDC_24_HOURS, 16, 29, 100, 10),
          GROUPBOX("Take Timeout (Seconds)", IDC_STATIC, 153, 4, 140, 40),
          LTEXT("Timeout After Take", IDC_STATIC, 160, 16, 80, 9),
          EDITTEXT(TimePage::IDC_TIMEOUT_AFTER, 244, 14, 40, 12, ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP),
          LTEXT("Timeout Before Take", IDC_STATIC, 160, 29, 80, 9),
          EDITTEXT(TimePage::IDC_TIMEOUT_BEFORE, 244, 27, 40, 12, ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP),
          GROUPBOX("Timer Configuration", IDC_STATIC, 7, 50, 286, 86),
          AUTOCHECKBOX("Ignore Time Since Transition", TimePage::IDC_IGNORE, 16, 62, 260, 10, WS_TABSTOP | WS_GROUP),
          AUTOCHECKBOX("Start Count-up Timer from Transition", TimePage::IDC_COUNT_UP, 16, 76, 260, 10, WS_TABSTOP),
          AUTOCHECKBOX("", TimePage::IDC_ACCOUNT, 16, 90, 12, 10, WS_TABSTOP),
          LTEXT("Allow Timer function to Account for Time since last Transition", TimePage::IDC_ACCOUNT_TEXT, 30, 91, 258, 9),
          AUTORADIOBUTTON("Start Timer from Beginning of Transition", TimePage::IDC_FROM_BEGINNING, 16, 106, 260, 10,
                          WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Start Timer from End of Transition", TimePage::IDC_FROM_END, 16, 120, 260, 10),
          GROUPBOX("Enter Setup", IDC_STATIC, 7, 142, 286, 66),
          AUTOCHECKBOX("No Options", TimePage::IDC_NO_OPTIONS, 16, 154, 120, 10, WS_TABSTOP | WS_GROUP),
          AUTOCHECKBOX("Next Event", TimePage::IDC_NEXT_EVENT, 16, 168, 120, 10, WS_TABSTOP),
          AUTOCHECKBOX("Count Down", TimePage::IDC_COUNT_DOWN, 16, 182, 120, 10, WS_TABSTOP),
          AUTOCHECKBOX("Timer Start", TimePage::IDC_TIMER_START, 150, 168, 120, 10, WS_TABSTOP),
          AUTOCHECKBOX("Store Last Time", TimePage::IDC_STORE_LAST_TIME, 150, 182, 120, 10, WS_TABSTOP),
      }};
  return t;
}

}  // namespace

CEditMCTime::CEditMCTime(CEditVestraMasterControl* pSheet) : CMcFramePage(TimeTemplate(), pSheet, kHelpTopic) {
  // Without a frame the members keep their zeros, which ShowSettings shows as no clock format,
  // time-outs of 0, no timer box and "No Options".
  if (CNX_MasterControlFrame* pFrame = GetFrame()) {
    pFrame->GetTimeDisplay(m_timeDisplay);
    m_dwTimerOptions = pFrame->GetTimerOptions();
  }
  MapControl(BN_CLICKED, IDC_IGNORE, &CEditMCTime::OnIgnore);
  // CheckDlgButton changes a box without raising BN_CLICKED, so these handlers do not set off
  // OnIgnore or OnNoOptions.
  MapControl(BN_CLICKED, IDC_COUNT_UP, [this] { CheckDlgButton(IDC_IGNORE, BST_UNCHECKED); });
  MapControl(BN_CLICKED, IDC_ACCOUNT, [this] { CheckDlgButton(IDC_IGNORE, BST_UNCHECKED); });
  MapControl(BN_CLICKED, IDC_NO_OPTIONS, &CEditMCTime::OnNoOptions);
  for (const auto& bit : kSetupBits)
    MapControl(BN_CLICKED, bit[1], [this] { CheckDlgButton(IDC_NO_OPTIONS, BST_UNCHECKED); });
  MapControl(EN_CHANGE, IDC_TIMEOUT_AFTER, [this] { OnTimeoutChange(IDC_TIMEOUT_AFTER); });
  MapControl(EN_CHANGE, IDC_TIMEOUT_BEFORE, [this] { OnTimeoutChange(IDC_TIMEOUT_BEFORE); });
}

BOOL CEditMCTime::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  ShowSettings();
  return TRUE;
}

// "Ignore Time Since Transition" is not in the list and so stays enabled; otherwise the user could
// not switch it off again.
void CEditMCTime::EnableTimerControls(BOOL bEnable) {
  for (int nId : kTimerControls)
    if (CWnd* pItem = GetDlgItem(nId)) pItem->EnableWindow(bEnable);
}

void CEditMCTime::EnableSetupControls(BOOL bEnable) {
  for (const auto& bit : kSetupBits)
    if (CWnd* pItem = GetDlgItem(bit[1])) pItem->EnableWindow(bEnable);
}

void CEditMCTime::ShowSettings() {
  CheckDlgButton(IDC_12_HOURS, m_timeDisplay.clockFormat == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_24_HOURS, m_timeDisplay.clockFormat == 2 ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemInt(IDC_TIMEOUT_AFTER, m_timeDisplay.timeoutAfterTake, FALSE);
  SetDlgItemInt(IDC_TIMEOUT_BEFORE, m_timeDisplay.timeoutBeforeTake, FALSE);
  int v = static_cast<int>(m_dwTimerOptions >> 16);
  // Exactly 1 means ignore alone. Any other value, 0 included, leaves the timer controls enabled
  // and is split into its bits.
  if (v == 1) {
    CheckDlgButton(IDC_IGNORE, BST_CHECKED);
    EnableTimerControls(FALSE);
  } else {
    CheckDlgButton(IDC_IGNORE, BST_UNCHECKED);
    EnableTimerControls(TRUE);
    // For example 10 skips 16, checks "Start Timer from Beginning of Transition" and leaves 2,
    // skips 4, then checks the count-up box and leaves 0.
    for (const auto& bit : kTimerBits)
      if (v >= bit[0]) {
        CheckDlgButton(bit[1], BST_CHECKED);
        v -= bit[0];
      }
  }
  // The low half is the setup word. Here 0 is the special value, whereas the timer word uses 1 for
  // its exclusive choice.
  int w = static_cast<int>(m_dwTimerOptions & 0xFFFF);
  if (w == 0) {
    CheckDlgButton(IDC_NO_OPTIONS, BST_CHECKED);
    EnableSetupControls(FALSE);
  } else {
    CheckDlgButton(IDC_NO_OPTIONS, BST_UNCHECKED);
    EnableSetupControls(TRUE);
    for (const auto& bit : kSetupBits)
      if (w >= bit[0]) {
        CheckDlgButton(bit[1], BST_CHECKED);
        w -= bit[0];
      }
  }
}

// Checking the box clears the four choices it rules out, so that ReadControls adds up to exactly
// 1. Unchecking it selects the start from the beginning, which gives 8; with nothing selected
// ReadControls would store 1 and the page would come back as ignored.
void CEditMCTime::OnIgnore() {
  if (IsDlgButtonChecked(IDC_IGNORE) == BST_CHECKED) {
    EnableTimerControls(FALSE);
    for (int nId : {IDC_ACCOUNT, IDC_COUNT_UP, IDC_FROM_BEGINNING, IDC_FROM_END}) CheckDlgButton(nId, BST_UNCHECKED);
  } else {
    EnableTimerControls(TRUE);
    CheckDlgButton(IDC_FROM_BEGINNING, BST_CHECKED);
  }
}

// Unlike OnIgnore, unchecking picks no default. If the user then checks none of the four boxes,
// the setup word stays 0 and is shown as "No Options" next time.
void CEditMCTime::OnNoOptions() {
  const bool bChecked = IsDlgButtonChecked(IDC_NO_OPTIONS) == BST_CHECKED;
  if (bChecked)
    for (const auto& bit : kSetupBits) CheckDlgButton(bit[1], BST_UNCHECKED);
  EnableSetupControls(bChecked ? FALSE : TRUE);
}

// Corrects while the user types: 1001 or more becomes 1000 at once, selected so that the next
// digit replaces it. An empty field counts as 0 and is left alone. Setting the text raises
// EN_CHANGE again, but that nested call reads 1000 and returns, so the limit written here must
// itself pass the test.
void CEditMCTime::OnTimeoutChange(int nId) {
  CString text;
  GetDlgItemText(nId, text);
  if (std::atol(text) <= kTimeoutLimit) return;
  SetDlgItemText(nId, "1000");
  if (auto* pEdit = static_cast<CEdit*>(GetDlgItem(nId))) pEdit->SetSel(0, -1);
}

void CEditMCTime::ReadControls() {
  // Any state other than "12 Hours" checked is stored as 2, so a loaded format that is neither 1
  // nor 2 becomes 24 hours.
  m_timeDisplay.clockFormat = IsDlgButtonChecked(IDC_12_HOURS) == BST_CHECKED ? 1 : 2;
  CString text;
  GetDlgItemText(IDC_TIMEOUT_AFTER, text);
  m_timeDisplay.timeoutAfterTake = static_cast<std::uint16_t>(std::atoi(text.Left(39)));
  GetDlgItemText(IDC_TIMEOUT_BEFORE, text);
  m_timeDisplay.timeoutBeforeTake = static_cast<std::uint16_t>(std::atoi(text.Left(39)));
  DWORD dwTimer = 0;
  for (const auto& bit : kTimerBits)
    if (IsDlgButtonChecked(bit[1]) == BST_CHECKED) dwTimer += static_cast<DWORD>(bit[0]);
  // A timer word of 0 is never stored; an empty selection becomes the ignore bit.
  if (dwTimer == 0) dwTimer = 1;
  DWORD dwSetup = 0;
  for (const auto& bit : kSetupBits)
    if (IsDlgButtonChecked(bit[1]) == BST_CHECKED) dwSetup += static_cast<DWORD>(bit[0]);
  // The sums reach at most 15 and 31, so the halves cannot overlap. Count-up from the beginning (2
  // + 8) with "Next Event" and "Timer Start" (1 + 4) gives 0x000A0005.
  m_dwTimerOptions = dwSetup | (dwTimer << 16);
}

void CEditMCTime::OnOK() {
  // A property page gets its window only when first shown. Without one there are no controls to
  // read, and the values loaded by the constructor stand.
  if (GetSafeHwnd()) ReadControls();
  CPropertyPage::OnOK();
}
