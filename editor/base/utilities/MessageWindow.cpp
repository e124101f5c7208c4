#include "editor/base/utilities/MessageWindow.h"

#include <algorithm>

#include "engine/RouterEngine.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CMessageWindow, CWnd)

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 100;
constexpr int kConnectionIp = 2;

// The engine's IP address at an index of its table; empty when it has none.
CString IpAddress(int index) {
  if (index < 0 || GetConnectionType() != kConnectionIp) return CString();
  char address[64] = {};
  if (GetIpAddress(address, index) != 0) return CString();
  address[16] = 0;
  return CString(address);
}

}  // namespace

CMessageWindow::CMessageWindow() = default;

CMessageWindow::~CMessageWindow() {
  if (m_waiting)
    if (CWinApp* app = AfxGetApp()) app->EndWaitCursor();
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CMessageWindow::CreatePopup(CWnd* pOwner) {
  LPCSTR cls = AfxRegisterWndClass(0);
  return CreateEx(0, cls, "Message Window", WS_POPUP | WS_CLIPCHILDREN | WS_DLGFRAME, CRect(350, 300, 350 + kWidth, 300 + kHeight),
                  pOwner, 0);
}

int CMessageWindow::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Centred on the screen. A display context here measures this window,
  // not the screen, so its device size would put the window at 0,0 (over
  // the keys in a panel's top left corner).
  CRect r;
  GetWindowRect(&r);
  const int x = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - r.Width()) / 2);
  const int y = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - r.Height()) / 2);
  MoveWindow(x, y, r.Width(), r.Height(), TRUE);
  return 0;
}

const char* CMessageWindow::ErrorText(int code) {
  switch (code) {
    case 2:
      return "Communications port is unavailable.\n\nPlease check your hardware configuration \nand communication settings.";
    case 3:
      return "Unable to open the corvane.exe application!";
    case 4:
      return "Unable to open the database file";
    case 5:
      return "Unable to install a timer. Try closing some other applications.";
    case 6:
      return "This control panel is based on a different database than one that is already open.";
    case 7:
      return "There is no response from the devices. \n\nPlease check your device settings and connections.";
    case 8:
      return "Can't connect the router, while the Editor is running!";
    default:
      return nullptr;
  }
}

CString CMessageWindow::StatusText(int code, int parameter) {
  CString text;
  switch (code) {
    case kInitialState:
      text = "Initializing Router DLL.";
      break;
    case 0:
      text = "\n\r    Loading Database.\n\rOne Moment, Please...";
      break;
    case 11:
      text = "\n\rHanging-up the Modem.\n\rOne Moment, Please...";
      break;
    case 200: {
      const CString ip = parameter >= 1 ? IpAddress(parameter - 1) : CString();
      if (ip.IsEmpty())
        text = "\nOpening communications port...";
      else
        text.Format("\nOpening communications port\n\rthru %s server...", static_cast<const char*>(ip));
      break;
    }
    case 210:
      text = "\nConnecting to devices...";
      break;
    case 212: {
      const CString ip = IpAddress(parameter);
      if (ip.IsEmpty())
        text = "\nCommunication to devices has failed.\n\rReconnecting to devices...";
      else
        text.Format("\nCommunication to devices has failed.\n\rReconnecting to devices thru %s server...",
                    static_cast<const char*>(ip));
      break;
    }
    default:
      break;  // the hiding codes, and codes this window does not know
  }
  return text;
}

int CMessageWindow::ShowStatus(int code, int parameter) {
  m_status = code;
  m_parameter = parameter;
  if (!GetSafeHwnd()) return 1;
  CClientDC dc(this);
  return DrawState(dc);
}

int CMessageWindow::DrawState(CDC& dc) {
  const int code = m_status;
  CWinApp* app = AfxGetApp();
  const bool hides = ErrorText(code) || code == 100 || code == 201 || code == 211;
  if (hides) {
    // The wait the text states began ends with them: an error box under an
    // hourglass looks as if the program were still working, and nothing
    // after a fatal code would ever take the hourglass down.
    if (app && m_waiting) app->EndWaitCursor();
    m_waiting = false;
    ShowWindow(SW_HIDE);
  }
  if (const char* error = ErrorText(code)) {
    AfxMessageBox(error, MB_OK | MB_ICONSTOP);
    return 1;
  }
  if (hides) return 1;
  const CString text = StatusText(code, m_parameter);
  // A code the window does not know draws nothing rather than a stale text.
  if (text.IsEmpty()) return 1;
  if (code != kInitialState && app && !m_waiting) {
    app->BeginWaitCursor();
    m_waiting = true;
  }

  ShowWindow(SW_SHOWNORMAL);
  CRect r;
  GetClientRect(&r);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  dc.FillSolidRect(&r, face);
  dc.SetBkColor(face);
  if (app)
    if (HICON icon = app->LoadIcon(2u)) dc.DrawIcon(10, 20, icon);
  r.left += 25;
  dc.DrawText(text, &r, DT_CENTER | DT_NOPREFIX);
  return 1;
}

void CMessageWindow::OnPaint() {
  CPaintDC dc(this);
  // A hidden window paints nothing: its codes hid it on purpose.
  if (!IsWindowVisible()) return;
  DrawState(dc);
}

void CMessageWindow::OnClose() {
  // The user cannot close it; the owner destroys it.
}
