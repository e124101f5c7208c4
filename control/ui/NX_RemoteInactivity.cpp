#include "control/ui/NX_RemoteInactivity.h"

#include "platform/core/Clock.h"
#include "platform/core/Profile.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"

IMPLEMENT_DYNAMIC(CNX_RemoteInactivity, CDialog)

namespace {

// The countdown looks at the clock this often (program milliseconds); the
// display changes once a second.
constexpr UINT kCountdownTimer = 1;
constexpr UINT kPollMs = 50;

const DialogTemplate& RemoteInactivityTemplate() {
  using namespace dlg;
  static const DialogTemplate t{CNX_RemoteInactivity::IDD,
                                "Remote Site Inactive...",
                                220,
                                86,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                {
                                    LTEXT("", CNX_RemoteInactivity::IDC_MESSAGE, 8, 8, 204, 32),
                                    CTEXT("10", CNX_RemoteInactivity::IDC_COUNTDOWN, 90, 44, 40, 12),
                                    DEFPUSHBUTTON("Hang Up", CNX_RemoteInactivity::IDC_HANG_UP, 44, 64, 60, 14),
                                    PUSHBUTTON("Cancel", CNX_RemoteInactivity::IDC_CANCEL_WAIT, 116, 64, 60, 14),
                                }};
  return t;
}

}  // namespace

CNX_RemoteInactivity::CNX_RemoteInactivity(CWnd* pParent) : CDialog(RemoteInactivityTemplate(), pParent) {
  MapMessage(kStartCountdown, &CNX_RemoteInactivity::OnStartCountdown);
  MapCommand(IDC_HANG_UP, &CNX_RemoteInactivity::OnHangUp);
  MapCommand(IDC_CANCEL_WAIT, &CNX_RemoteInactivity::OnCancelWait);
}

void CNX_RemoteInactivity::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_MESSAGE, m_message);
  DDX_Text(pDX, IDC_COUNTDOWN, m_countdownText);
}

BOOL CNX_RemoteInactivity::OnInitDialog() {
  // The engine's idle limit, so that the text names the same number of
  // minutes the engine waited.
  // A bare "sadira.ini" is the one in the Windows (configuration) folder,
  // whatever that folder's length.
  const int minutes =
      static_cast<int>(GetPrivateProfileInt("Preferences", "RemoteTimeOutInterval", 30, "sadira.ini"));
  m_message.Format(
      "There has been no activity with the remote system for %d minute(s). The system will be disconnected.",
      minutes);
  m_countdown = 10;
  m_countdownText = "10";
  CDialog::OnInitDialog();
  m_lastTick = GetTickCount();
  m_cancelled = 0;
  PostMessage(kStartCountdown);
  return TRUE;
}

// A timer in place of a busy loop: the same texts and results, and the
// dialog stays responsive without spinning.
LRESULT CNX_RemoteInactivity::OnStartCountdown(WPARAM, LPARAM) {
  if (m_cancelled) return 1;
  SetTimer(kCountdownTimer, kPollMs);
  m_timerOn = true;
  return 1;
}

void CNX_RemoteInactivity::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kCountdownTimer) {
    CDialog::OnTimer(nIDEvent);
    return;
  }
  if (m_cancelled) {
    Stop();
    return;
  }
  const DWORD now = GetTickCount();
  if (now - m_lastTick < 1000) return;
  m_lastTick = now;
  const int before = m_countdown;
  m_countdown = before - 1;
  if (before == 1) {
    Stop();
    CWnd* ok = GetDlgItem(IDC_HANG_UP);
    PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), static_cast<LPARAM>(ok ? ok->GetSafeHwnd() : 0));
    return;
  }
  m_countdownText.Format("%2d", m_countdown);
  SetDlgItemText(IDC_COUNTDOWN, m_countdownText);
}

void CNX_RemoteInactivity::Stop() {
  if (m_timerOn) KillTimer(kCountdownTimer);
  m_timerOn = false;
}

void CNX_RemoteInactivity::OnHangUp() {
  m_cancelled = 1;
  Stop();
  PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

void CNX_RemoteInactivity::OnCancelWait() { OnCancel(); }

void CNX_RemoteInactivity::OnCancel() {
  m_cancelled = 1;
  Stop();
  EndDialog(IDCANCEL);
}
