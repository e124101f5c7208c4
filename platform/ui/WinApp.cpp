/*
 * Runs the program: it sets up the QApplication, drives the program object through start, message
 * loop and exit, and lets other code reach that object through g_app. The CWinApp constructor sets
 * g_app, so the object must exist before AfxWinMain is called. AfxWinMain stores the arguments,
 * builds the QApplication, applies the classic look, then calls InitInstance and Run. Code that
 * needs the interface without AfxWinMain gets a QApplication on demand from EnsureUiApplication.
 * Idle work starts in Qt's event dispatcher and reaches OnIdle through IdleDriver.
 */
#include "platform/ui/WinApp.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <cstdio>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/CommandLine.h"
#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "platform/core/Profile.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/Icons.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/qt/QtApp.h"
#include "platform/ui/qt/QtGdi.h"
#include "platform/ui/qt/QtUtil.h"
#include "platform/ui/qt/QtWnd.h"
#include "platform/win/MessageLoop.h"

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {

CWinApp* g_app = nullptr;
// AfxWinMain's QApplication is up; the program ended through exit() while it was.
bool g_qtRunning = false;
bool g_endingInsideLoop = false;
// Fallback arguments for a QApplication made before Install has run. Qt keeps a reference to argc
// and the argv pointer, so they need static storage.
int g_argc = 1;
char g_arg0[] = "vantrel";
char* g_argv[] = {g_arg0, nullptr};

QPalette ClassicPalette() {
  QPalette p;
  auto set = [&](QPalette::ColorRole role, int sys) { p.setColor(role, uiqt::QC(GetSysColor(sys))); };
  set(QPalette::Window, COLOR_3DFACE);
  set(QPalette::WindowText, COLOR_WINDOWTEXT);
  set(QPalette::Base, COLOR_WINDOW);
  set(QPalette::AlternateBase, COLOR_3DFACE);
  set(QPalette::Text, COLOR_WINDOWTEXT);
  set(QPalette::Button, COLOR_3DFACE);
  set(QPalette::ButtonText, COLOR_BTNTEXT);
  set(QPalette::Light, COLOR_3DHILIGHT);
  set(QPalette::Midlight, COLOR_3DLIGHT);
  set(QPalette::Mid, COLOR_3DSHADOW);
  set(QPalette::Dark, COLOR_3DSHADOW);
  set(QPalette::Shadow, COLOR_3DDKSHADOW);
  set(QPalette::Highlight, COLOR_HIGHLIGHT);
  set(QPalette::HighlightedText, COLOR_HIGHLIGHTTEXT);
  set(QPalette::ToolTipBase, COLOR_INFOBK);
  set(QPalette::ToolTipText, COLOR_INFOTEXT);
  // setColor without a group writes all colour groups, so the Disabled overrides have to come
  // after the set calls.
  p.setColor(QPalette::Disabled, QPalette::Text, uiqt::QC(GetSysColor(COLOR_GRAYTEXT)));
  p.setColor(QPalette::Disabled, QPalette::WindowText, uiqt::QC(GetSysColor(COLOR_GRAYTEXT)));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, uiqt::QC(GetSysColor(COLOR_GRAYTEXT)));
  p.setColor(QPalette::Disabled, QPalette::Base, uiqt::QC(GetSysColor(COLOR_3DFACE)));
  return p;
}

// Idle processing: when the loop is about to wait, the program object's
// OnIdle runs until it asks for no more.
class IdleDriver : public QObject {
 public:
  void Attach() {
    auto* d = QAbstractEventDispatcher::instance();
    if (!d) return;
    connect(d, &QAbstractEventDispatcher::aboutToBlock, this, [this] { RunIdle(); });
    connect(d, &QAbstractEventDispatcher::awake, this, [this] { m_count = 0; });
  }
  // OnIdle runs at most four times per wait, so a program that keeps asking for more cannot stop
  // the loop from sleeping. The base OnIdle gets one call: count 0 returns FALSE and ends the
  // round. The awake signal starts the count at 0 again.
  void RunIdle() {
    // OnIdle may run a nested event loop, which raises aboutToBlock again; m_busy keeps idle work
    // from starting inside idle work.
    if (m_busy || !g_app) return;
    m_busy = true;
    for (int i = 0; i < 4 && m_more; ++i) {
      if (!g_app->OnIdle(m_count++)) {
        m_more = false;
        break;
      }
    }
    m_busy = false;
    m_more = true;
  }

 private:
  LONG m_count = 0;
  bool m_busy = false;
  bool m_more = true;
};

}  // namespace

namespace uiqt {

// done is set before the work starts, so a call that comes back here during the setup returns at
// once.
void SetupApplication(QApplication* app) {
  static bool done = false;
  if (done) return;
  done = true;
  // Qt takes the user's whole locale at start-up; numbers in files, dialogs
  // and the environment stay in the "C" form (the rest of the locale stays).
  std::setlocale(LC_NUMERIC, "C");
  app->setQuitOnLastWindowClosed(false);
  if (QStyle* s = QStyleFactory::create(QStringLiteral("Windows"))) app->setStyle(s);
  // The bundled faces, so that metrics are the same on every machine.
  for (const char* f : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansCondensed.ttf",
                        "DejaVuSansCondensed-Bold.ttf", "DejaVuSansMono.ttf", "DejaVuSerif.ttf"}) {
    std::string path = std::string("/usr/share/fonts/truetype/dejavu/") + f;
    if (QFontDatabase::families().contains(QStringLiteral("DejaVu Sans Condensed"))) break;
    if (std::filesystem::exists(path)) QFontDatabase::addApplicationFont(QString::fromStdString(path));
  }
  app->setPalette(ClassicPalette());
  app->setFont(QFontOf(DefaultGuiFont()));
  app->setDoubleClickInterval(500);
  EnsureBuiltinClasses();
  static IdleDriver* idle = new IdleDriver;
  idle->setParent(app);
  idle->Attach();
}

// Checks only that a variable is set, not that the display answers. It has to run before the
// QApplication is made, because Qt aborts the process when it finds no usable platform.
bool ChoosePlatform() {
  // The windows live off screen only when asked (QT_QPA_PLATFORM=offscreen):
  // a program without a display would otherwise hide every box it shows.
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
      !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    return true;
  std::fprintf(stderr, "no display: set DISPLAY, or QT_QPA_PLATFORM=offscreen for a headless run\n");
  return false;
}

QApplication* EnsureUiApplication() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    SetupApplication(app);
    return app;
  }
  // This function has no failure value to return, so the process ends; AfxWinMain returns 1 in the
  // same case.
  if (!ChoosePlatform()) std::exit(1);
  int& argc = g_app && g_app->m_argc ? g_app->m_argc : g_argc;
  char** argv = g_app && g_app->m_argv ? g_app->m_argv : g_argv;
  auto* app = new QApplication(argc, argv);
  SetupApplication(app);
  return app;
}

}  // namespace uiqt

void EnsureUiApp() { uiqt::EnsureUiApplication(); }

// ---------------------------------------------------------------------------
// CWinApp

CWinApp::CWinApp(LPCSTR lpszAppName) {
  g_app = this;
  if (lpszAppName) {
    m_strAppName = lpszAppName;
    m_pszAppName = m_strAppName;
  }
}

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

// Must run before the QApplication is made: Qt takes its own options out of argv and lowers
// m_argc, while m_strCmdLine keeps the arguments as given. For "/opt/bin/tool" the last slash is
// at 8, so the program name is "tool"; a missing argv[0] gives "program".
void CWinApp::Install(int argc, char** argv) {
  m_argc = argc;
  m_argv = argv;
  CString exe = argc > 0 && argv[0] ? argv[0] : "program";
  int slash = exe.ReverseFind('/');
  if (slash >= 0) exe = exe.Mid(slash + 1);
  m_strExeName = exe;
  m_pszExeName = m_strExeName;
  if (!m_pszAppName) {
    m_strAppName = exe;
    m_pszAppName = m_strAppName;
  }
  m_strCmdLine.Empty();
  for (int i = 1; i < argc; ++i) {
    if (i > 1) m_strCmdLine += ' ';
    m_strCmdLine += QuoteCommandLineArg(argv[i]);
  }
  // Taken after the loop, since appending can move the string's buffer.
  m_lpCmdLine = const_cast<LPSTR>(m_strCmdLine.GetString());
  SetProfileProgramName(m_pszExeName);
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() {
  // Without a main window there is nothing to run for.
  if (m_pMainWnd) m_nQuitCode = RunMessageLoop();
  return ExitInstance();
}

int CWinApp::ExitInstance() { return m_nQuitCode; }

// A count of 0 marks the first idle call of a round, so the message is not sent again on repeats.
// FALSE asks for no more calls.
BOOL CWinApp::OnIdle(LONG lCount) {
  if (lCount <= 0 && m_pMainWnd) m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG*) { return FALSE; }

int CWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT) {
  return ShowMessageBox(nullptr, lpszPrompt, m_pszAppName, nType);
}

// Command 1 becomes HH_HELP_CONTEXT; other values pass through unchanged.
void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd) { HtmlHelp(dwData, nCmd == 0x0001 ? HH_HELP_CONTEXT : nCmd); }

void CWinApp::HtmlHelp(DWORD_PTR dwData, UINT nCmd) {
  CString file = m_pszHelpFilePath ? CString(m_pszHelpFilePath) : CString(m_strExeName) + ".chm";
  ::HtmlHelp(m_pMainWnd ? m_pMainWnd->m_hWnd : 0, file, nCmd, dwData);
}

void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey) {
  m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : "";
  m_pszRegistryKey = m_strRegistryKey;
  // A profile name set earlier is kept; otherwise the application name is used, or the
  // executable's when there is none.
  if (!m_pszProfileName) {
    m_strProfileName = m_pszAppName ? m_pszAppName : m_pszExeName;
    m_pszProfileName = m_strProfileName;
  }
}

// The leading :: in these forwarders is needed: without it the name would find the member itself
// and recurse.
UINT CWinApp::GetProfileInt(LPCSTR s, LPCSTR e, int d) { return ::GetProfileInt(s, e, d); }
CString CWinApp::GetProfileString(LPCSTR s, LPCSTR e, LPCSTR d) { return ::GetProfileString(s, e, d); }
BOOL CWinApp::WriteProfileInt(LPCSTR s, LPCSTR e, int v) { return ::WriteProfileInt(s, e, v); }
BOOL CWinApp::WriteProfileString(LPCSTR s, LPCSTR e, LPCSTR v) { return ::WriteProfileString(s, e, v); }
BOOL CWinApp::GetProfileBinary(LPCSTR s, LPCSTR e, BYTE** pp, UINT* pn) { return ::GetProfileBinary(s, e, pp, pn); }
BOOL CWinApp::WriteProfileBinary(LPCSTR s, LPCSTR e, const BYTE* p, UINT n) {
  return ::WriteProfileBinary(s, e, p, n);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const { return ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource)); }
HICON CWinApp::LoadIcon(LPCSTR lpszResourceName) const { return ::LoadIcon(AfxGetResourceHandle(), lpszResourceName); }
HCURSOR CWinApp::LoadCursor(UINT nIDResource) const {
  return ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}
HCURSOR CWinApp::LoadCursor(LPCSTR lpszResourceName) const {
  return ::LoadCursor(AfxGetResourceHandle(), lpszResourceName);
}
HCURSOR CWinApp::LoadStandardCursor(LPCSTR lpszCursorName) const { return ::LoadCursor(nullptr, lpszCursorName); }
HICON CWinApp::LoadStandardIcon(LPCSTR lpszIconName) const { return ::LoadIcon(nullptr, lpszIconName); }

// Calls nest through m_nWait, and Qt's override cursors form a stack, so only the step from 0 to 1
// pushes one. With two nested waits the count goes 1, 2, 1, 0 and the override is pushed once and
// popped once.
void CWinApp::BeginWaitCursor() {
  if (m_nWait++ == 0) {
    uiqt::EnsureUiApplication();
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
}

void CWinApp::EndWaitCursor() {
  // An end without a begin is ignored, which keeps the count from going negative and so breaking
  // the next begin.
  if (m_nWait <= 0) return;
  if (--m_nWait == 0) {
    QApplication::restoreOverrideCursor();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  }
}

void CWinApp::RestoreWaitCursor() {
  if (m_nWait > 0) ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
  ::ParseCommandLine(m_argc, m_argv, rCmdInfo, {"pt", "p", "dde", "embedding", "automation", "nologo"});
}

CWaitCursor::CWaitCursor() {
  if (g_app) g_app->BeginWaitCursor();
}
CWaitCursor::~CWaitCursor() {
  if (g_app) g_app->EndWaitCursor();
}
void CWaitCursor::Restore() {
  if (g_app) g_app->RestoreWaitCursor();
}

CWinApp* AfxGetApp() { return g_app; }
CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }
LPCSTR AfxGetAppName() { return g_app && g_app->m_pszAppName ? g_app->m_pszAppName : ""; }
// The address of g_app serves as the handle: it is non-null and constant for the whole run, with
// or without a program object.
HINSTANCE AfxGetInstanceHandle() { return reinterpret_cast<HINSTANCE>(&g_app); }
HINSTANCE AfxGetResourceHandle() { return reinterpret_cast<HINSTANCE>(&g_app); }

int AfxWinMain(int argc, char** argv) {
  CWinApp* app = g_app;
  if (!app) return -1;
  IgnoreFileSizeSignal();
  app->Install(argc, argv);
  if (!uiqt::ChoosePlatform()) return 1;
  QApplication qapp(app->m_argc, app->m_argv);
  // An exit() while the QApplication is up comes from inside the program
  // (Qt calls it when the display connection is lost). The handler marks it:
  // it runs before the destructors of what was made earlier, the program
  // object among them, and after those of Qt's statics made later, which the
  // windows then must not rely on.
  g_qtRunning = true;
  static bool handlerSet = false;
  if (!handlerSet) handlerSet = std::atexit([] {
    if (g_qtRunning) g_endingInsideLoop = true;
  }) == 0;
  // Declared after qapp, so it is destroyed first and clears the flag before the QApplication is
  // torn down. exit() does not unwind this stack, so the flag is still set when the handler runs.
  struct Running {
    ~Running() { g_qtRunning = false; }
  } running;
  uiqt::SetupApplication(&qapp);
  uiqt::StartTestDriverFromEnvironment();
  // When InitInstance refuses, the loop is skipped but ExitInstance still gives the exit code.
  if (!app->InitInstance()) return app->ExitInstance();
  return app->Run();
}

namespace uiqt {
bool EndingInsideLoop() { return g_endingInsideLoop; }
}  // namespace uiqt
