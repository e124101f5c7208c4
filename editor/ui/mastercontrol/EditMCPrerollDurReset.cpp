/*
 * Edits a single number of seconds, m_nDuration, and guards its range twice: the edit's change
 * handler lowers a number that is too large while it is typed, and the data exchange checks the
 * limits again when the dialog's values are taken over.
 */
#include "editor/ui/mastercontrol/EditMCPrerollDurReset.h"

#include <cstdlib>

#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CEditMCPrerollDurReset, CDialog)

namespace {

using ResetDlg = CEditMCPrerollDurReset;

const DialogTemplate& ResetTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      ResetDlg::IDD,
      "Preroll Duration Reset",
      220,
      84,
      WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
      {
          LTEXT("Enter the preroll duration (in seconds) for all primary, keyer and audio over inputs ...", IDC_STATIC,
                10, 8, 200, 20),
          EDITTEXT(ResetDlg::IDC_DURATION, 10, 34, 50, 12, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
          DEFPUSHBUTTON("OK", IDOK, 50, 60, 50, 14),
          PUSHBUTTON("Cancel", IDCANCEL, 120, 60, 50, 14),
      }};
  return t;
}

}  // namespace

CEditMCPrerollDurReset::CEditMCPrerollDurReset(CWnd* pParent) : CDialog(ResetTemplate(), pParent) {
  // Returning TRUE marks the help request as handled, whether or not an application object was
  // there to open the topic.
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT {
               if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
               return TRUE;
             }));
  MapControl(EN_CHANGE, IDC_DURATION, &CEditMCPrerollDurReset::OnDurationChange);
}

void CEditMCPrerollDurReset::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_DURATION, m_nDuration);
  DDV_MinMaxInt(pDX, m_nDuration, 0, kMaxSeconds);
}

// SetDlgItemText raises EN_CHANGE once more; the nested call reads 100, passes the first test and
// returns, so the recursion ends there. Typing 250 leaves 100 in the edit, fully selected so that
// the next digit replaces it.
void CEditMCPrerollDurReset::OnDurationChange() {
  CString text;
  GetDlgItemText(IDC_DURATION, text);
  if (std::atoi(text) <= kMaxSeconds) return;
  CString clamped;
  clamped.Format("%i", kMaxSeconds);
  SetDlgItemText(IDC_DURATION, clamped);
  static_cast<CEdit*>(GetDlgItem(IDC_DURATION))->SetSel(0, -1);
}
