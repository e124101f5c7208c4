/*
 * Runs the small window that accompanies a poll. Senders' messages arrive in OnWndMsg, which hands
 * the progress range to OnProgress, and that rewrites the status line, the count line or both.
 * Abort raises the stopped flag first and then tells the poll, so later messages are answered but
 * change nothing. The open animation has a flag of its own, which lets Abort, Close and the
 * destructor follow one another in different orders. The poll is only borrowed: nothing here
 * deletes it.
 */
#include "editor/ui/devicecomm/NX_PollProgressWnd.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "editor/comm/poll/NX_DevicePoll.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_PollProgressWnd, CDialog)

namespace {

using W = CNX_PollProgressWnd;

const DialogTemplate& ProgressTemplate() {
  using namespace dlg;
  // Built once on first use and then shared, since both the constructor and Start hand it on by
  // reference.
  static const DialogTemplate t{
      W::IDD, "Searching for Downloadable Devices...", 176, 125, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_VISIBLE,
      {
          DEFPUSHBUTTON("Abort", W::IDC_ABORT, 63, 102, 50, 14),
          CTEXT("Found 0 Device", W::IDC_COUNT_LINE, 8, 80, 160, 12),
          CTEXT("Searching Device...", W::IDC_STATUS_LINE, 8, 64, 159, 12),
          CONTROL("", W::IDC_ANIMATION, ANIMATE_CLASS, ACS_CENTER | ACS_TRANSPARENT | ACS_AUTOPLAY, 18, 8, 140, 40),
      }};
  return t;
}

// "s" after a count's word for more than one.
const char* Plural(WPARAM nCount) { return nCount > 1 ? "s" : ""; }

// The text a sender passed with its length: at most the length, never past
// its end, at most kMaxMessageText characters.
std::string PassedText(WPARAM wLength, LPARAM lParam) {
  // Going through INT_PTR turns a wParam of -1 back into a negative number, which the test below
  // rejects. Taken as unsigned it would look like a huge length and be cut to 99 instead.
  const auto nLength = static_cast<long long>(static_cast<INT_PTR>(wLength));
  const char* pszText = reinterpret_cast<const char*>(lParam);
  if (nLength < 1 || pszText == nullptr) return std::string();
  // A passed length of 250 is cut to 99, and strnlen then stops at an earlier terminator: length
  // 40 with the text "ABC" gives 3 characters. The text therefore needs no terminator as long as
  // its length is right.
  const std::size_t nMax = static_cast<std::size_t>(std::min<long long>(nLength, W::kMaxMessageText));
  return std::string(pszText, strnlen(pszText, nMax));
}

}  // namespace

CNX_PollProgressWnd::CNX_PollProgressWnd(CWnd* pParent) : CDialog(ProgressTemplate(), pParent) {}

CNX_PollProgressWnd::CNX_PollProgressWnd(UINT nAnimation, BOOL bShowAbort, CWnd* pParent)
    : CNX_PollProgressWnd(pParent) {
  // These values overwrite the member defaults after the delegated constructor has run.
  // OnInitDialog reads them, so they have to be in place before Start creates the window.
  m_bDefaultAnimation = FALSE;
  m_nAnimation = nAnimation;
  m_bShowAbort = bShowAbort;
}

CNX_PollProgressWnd::~CNX_PollProgressWnd() {
  // Destroying the window here, while the object is still a CNX_PollProgressWnd, lets the messages
  // of its destruction still reach this class's overrides.
  if (GetSafeHwnd()) DestroyWindow();
}

void CNX_PollProgressWnd::RegisterResources() {
  AfxGetResourceTable().AddFile(CResourceTable::Kind::Other, IDR_SEARCH_ANIMATION, kAnimationFile);
}

LPCTSTR CNX_PollProgressWnd::GetStepText(int nStep) {
  static constexpr LPCTSTR kSteps[] = {
      "Status: Searching for Devices...",
      "Status: Collecting Router Frame Details...",
      "Status: Uploading New Router Frame Details...",
      "Status: Collecting Router Panel Details...",
      "Status: Searching for Legacy Frames...",
      "Status: Collecting KMT Details...",
      "Status: Poll Operation Terminated.",
      "Status: Initializing Router Frame Level Poll...",
      "Status: Collecting Master Control Details...",
  };
  // Steps count from 1, so step 1 reads entry 0 and step 9 the last one. The position in the table
  // is the step number, so a new text belongs at the end, together with a higher limit here.
  if (nStep < 1 || nStep > 9) return nullptr;
  return kSteps[nStep - 1];
}

BOOL CNX_PollProgressWnd::Start(CWnd* pParent, CNX_DevicePoll* pPoll) {
  // All three are set before CreateIndirect because OnInitDialog runs during the creation and
  // centers the window over m_pParentWnd.
  m_pPoll = pPoll;
  m_bStopped = FALSE;
  m_pParentWnd = pParent;
  return CreateIndirect(ProgressTemplate(), pParent);
}

void CNX_PollProgressWnd::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Attaches m_animate to the control. The base OnInitDialog triggers this exchange, so the
  // control is ready when OnInitDialog opens the animation.
  DDX_Control(pDX, IDC_ANIMATION, m_animate);
}

BOOL CNX_PollProgressWnd::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow(m_pParentWnd);
  if (!m_bShowAbort) {
    if (CWnd* pAbort = GetDlgItem(IDC_ABORT)) pAbort->ShowWindow(SW_HIDE);
    SetDlgItemText(IDC_COUNT_LINE, " ");
    SetDlgItemText(IDC_STATUS_LINE, " ");
  }
  // The control plays by itself once open; a missing animation leaves the
  // window without one.
  if (m_animate.Open(m_bDefaultAnimation ? IDR_SEARCH_ANIMATION : m_nAnimation)) m_bAnimationOpen = TRUE;
  return TRUE;
}

void CNX_PollProgressWnd::SetStatusText(LPCTSTR lpszText) { SetDlgItemText(IDC_STATUS_LINE, lpszText); }

void CNX_PollProgressWnd::SetCountText(LPCTSTR lpszText) { SetDlgItemText(IDC_COUNT_LINE, lpszText); }

void CNX_PollProgressWnd::CloseAnimation() {
  // The flag makes a second call do nothing. It is cleared even when the control's window is
  // already gone, in which case there is nothing left to stop.
  if (!m_bAnimationOpen) return;
  if (m_animate.GetSafeHwnd()) {
    m_animate.Stop();
    m_animate.Close();
  }
  m_bAnimationOpen = FALSE;
}

void CNX_PollProgressWnd::Close() {
  CloseAnimation();
  if (GetSafeHwnd()) DestroyWindow();
}

void CNX_PollProgressWnd::OnAbort() {
  // The flag goes up before Abort is called, so a message that arrives while the poll is stopping
  // is already ignored. Without a poll the flag stays FALSE and the button only closes the window;
  // the object itself lives on for its owner.
  if (m_pPoll != nullptr) {
    m_bStopped = TRUE;
    m_pPoll->Abort();
  }
  CloseAnimation();
  DestroyWindow();
}

BOOL CNX_PollProgressWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_ABORT && HIWORD(wParam) == BN_CLICKED) {
    OnAbort();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CNX_PollProgressWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // 1340 lies inside the range but is not a progress message, so it goes on to CDialog. After
  // Abort the others are still swallowed with result 0.
  if (message >= WM_POLL_DEVICES_FOUND && message <= WM_POLL_STRAVEL_FRAME && message != 1340) {
    if (!m_bStopped) OnProgress(message, wParam, lParam);
    *pResult = 0;
    return TRUE;
  }
  return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}

void CNX_PollProgressWnd::OnProgress(UINT message, WPARAM wParam, LPARAM lParam) {
  CString text;
  const int nValue = static_cast<int>(wParam);
  switch (message) {
    case WM_POLL_DEVICES_FOUND:
      // The count only picks singular or plural and is not shown: 0 and 1 give "Found Device", 3
      // gives "Found Devices".
      text.Format("Found Device%s", Plural(wParam));
      SetCountText(text);
      break;
    case WM_POLL_STEP:
      // A step outside 1-9 leaves the status line as it was, but the count line is blanked either
      // way so that no count of the previous step remains.
      if (LPCTSTR pszStep = GetStepText(nValue)) SetStatusText(pszStep);
      SetCountText(" ");
      break;
    case WM_POLL_FRAMES_FOUND:
      text.Format("Router frame%s", wParam < 2 ? " updated" : "s updated");
      SetCountText(text);
      break;
    case WM_POLL_PANELS_FOUND:
      text.Format("control panel%s", wParam < 2 ? " updated" : "s updated");
      SetCountText(text);
      break;
    case WM_POLL_ALTRIVON_FRAME:
      text.Format("Getting altrivon ID %d%s", nValue,
                  lParam == 1 ? "'s detected database" : "'s programmed configuration");
      SetCountText(text);
      break;
    case WM_POLL_LEGACY_FOUND:
      text.Format("Found Legacy Frame%s", Plural(wParam));
      SetCountText(text);
      break;
    case WM_POLL_THREAD:
      // Both numbers must be set for the "of" text: 3 and 8 give "Optimizing thread 3 of 8...".
      if (wParam != 0 && lParam != 0)
        text.Format("Optimizing thread %d of %d...", nValue, static_cast<int>(lParam));
      else
        text = "Updating Meshline...";
      SetCountText(text);
      break;
    case WM_POLL_THREAD_STAGE:
      if (wParam == 0) {
        SetCountText("Saving Meshline Database...");
      } else if (wParam == 1) {
        SetStatusText("Status: Uploading Meshline Threads...");
        SetCountText("Please wait...");
      } else if (wParam == 2) {
        SetStatusText("Status: Parsing Meshline Threads...");
        SetCountText("Please wait...");
      } else {
        SetCountText("Please wait...");
      }
      break;
    case WM_POLL_DEVICE_NAME:
      // The temporary string lives until the end of the whole statement, so its c_str() stays
      // valid while Format reads it.
      text.Format("Status: Polling %s", PassedText(wParam, lParam).c_str());
      SetStatusText(text);
      SetCountText("Searching...");
      break;
    case WM_POLL_CONFIGURATION:
      text.Format("Getting %s's configuration...", PassedText(wParam, lParam).c_str());
      SetCountText(text);
      break;
    case WM_POLL_TARGET_ADDRESS: {
      const auto dwAddress = static_cast<DWORD>(lParam);
      // The lowest byte is printed first: 0x04030201 comes out as 1, 2, 3 and 4 between the dots.
      text.Format("Accessing target frame @ %d.%d.%d.%d", static_cast<int>(dwAddress & 0xFF),
                  static_cast<int>((dwAddress >> 8) & 0xFF), static_cast<int>((dwAddress >> 16) & 0xFF),
                  static_cast<int>((dwAddress >> 24) & 0xFF));
      SetCountText(text);
      break;
    }
    case WM_POLL_MORVESSA_FRAME:
      text.Format("Getting Morvessa ID %d's matrix information", nValue);
      SetCountText(text);
      break;
    case WM_POLL_PINDRAL_GATEWAY:
      text.Format("Getting Information for Pindral ID %d", nValue);
      SetCountText(text);
      break;
    case WM_POLL_STRAVEL_FRAME:
      SetStatusText("Status: Uploading Router Frame Details...");
      text.Format("Getting Stravel ID %d's matrix information", nValue);
      SetCountText(text);
      break;
    default:
      break;
  }
}
