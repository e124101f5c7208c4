// A small program of the window layer that tells what its windows measure
// before and after the window manager framed them, for a test that runs it
// on a real X server with a window manager:
//   frame-before L T R B      the frame CalcWindowRect gives a made window
//                             before its first show (left, top, right, bottom)
//   frame-after L T R B       the same once the window is framed
//   client-shown W H          its own area once framed (made at 500 x 300)
//   client-again W H          after the window is given 500 x 300 again
//   client-laid-out W H       a window sized from CalcWindowRect before its
//                             first show for a 400 x 200 area, once framed
//   dialog-before W H         a dialog's own area before its first show
//   dialog-shown W H          the same once framed
// It prints "timeout" where a window was never framed, then "done".
#include <QCoreApplication>
#include <QEventLoop>
#include <cstdio>

#include "platform/core/Clock.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/NonClientArea.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowFrame.h"

namespace {

void Say(const char* what, int a, int b) {
  std::printf("%s %d %d\n", what, a, b);
  std::fflush(stdout);
}

void SayFrame(const char* what, CWnd& w) {
  CRect r(0, 0, 0, 0);
  ::CalcWindowRect(w.GetSafeHwnd(), &r);
  std::printf("%s %d %d %d %d\n", what, static_cast<int>(-r.left), static_cast<int>(-r.top),
              static_cast<int>(r.right), static_cast<int>(r.bottom));
  std::fflush(stdout);
}

void SayClient(const char* what, CWnd& w) {
  CRect r;
  w.GetClientRect(&r);
  Say(what, r.Width(), r.Height());
}

// Runs the loop until the window is framed, then what the framing posted.
bool WaitFramed(CWnd& w) {
  const long long deadline = RealNowNs() + static_cast<long long>(ScaleTimeout(30000)) * 1000000;
  while (uiqt::FrameGiven(w.GetWidget()).isNull()) {
    if (RealNowNs() > deadline) {
      std::printf("timeout\n");
      std::fflush(stdout);
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  QCoreApplication::processEvents();
  return true;
}

class CFrameProbeApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    Probe();
    std::printf("done\n");
    std::fflush(stdout);
    return FALSE;
  }

 private:
  void Probe() {
    CFrameWnd frame;
    frame.m_bAutoDelete = FALSE;
    if (!frame.Create(nullptr, "Frame probe", WS_OVERLAPPEDWINDOW, CRect(100, 100, 600, 400))) return;
    SayFrame("frame-before", frame);
    frame.ShowWindow(SW_SHOW);
    if (WaitFramed(frame)) {
      SayFrame("frame-after", frame);
      SayClient("client-shown", frame);
      // A layout that gives the window the size it already asked for.
      CRect window;
      frame.GetWindowRect(&window);
      frame.MoveWindow(window.left, window.top, 500, 300);
      QCoreApplication::processEvents();
      SayClient("client-again", frame);
    }
    frame.DestroyWindow();

    CFrameWnd laidOut;
    laidOut.m_bAutoDelete = FALSE;
    if (!laidOut.Create(nullptr, "Laid out", WS_OVERLAPPEDWINDOW, CRect(150, 150, 250, 250))) return;
    CRect want(0, 0, 400, 200);
    ::CalcWindowRect(laidOut.GetSafeHwnd(), &want);
    laidOut.MoveWindow(150, 150, want.Width(), want.Height());
    laidOut.ShowWindow(SW_SHOW);
    if (WaitFramed(laidOut)) SayClient("client-laid-out", laidOut);
    laidOut.DestroyWindow();

    const DialogTemplate tmpl(100, "Probe dialog", 200, 100, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, {});
    CDialog dialog;
    if (!dialog.CreateIndirect(tmpl)) return;
    SayClient("dialog-before", dialog);
    dialog.ShowWindow(SW_SHOW);
    if (WaitFramed(dialog)) SayClient("dialog-shown", dialog);
    dialog.DestroyWindow();
  }
};

CFrameProbeApp theApp;

}  // namespace

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
