// A small program of the window layer whose program object owns its frame
// window and a child of it, as the editor's does (they go with the program
// object).
//   ui_exit_path_app exit     ends with exit(3) from inside the message loop,
//                             as Qt ends a program whose display went away
//   ui_exit_path_app close    closes the frame; the loop ends as usual
// It prints "ready" once the frame is up.
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/ui/FrameWnd.h"
#include "platform/ui/Static.h"
#include "platform/ui/WinApp.h"

namespace {

class CExitPathApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    m_frame = std::make_unique<CFrameWnd>();
    m_frame->m_bAutoDelete = FALSE;
    if (!m_frame->Create(nullptr, "Exit path")) return FALSE;
    if (!m_label.Create("Label", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), m_frame.get())) return FALSE;
    m_frame->ShowWindow(SW_SHOW);
    m_pMainWnd = m_frame.get();
    const bool viaExit = m_argc > 1 && std::strcmp(m_argv[1], "exit") == 0;
    std::printf("ready\n");
    std::fflush(stdout);
    QTimer::singleShot(0, [this, viaExit] {
      if (viaExit) std::exit(3);
      m_frame->SendMessage(WM_CLOSE);
    });
    return TRUE;
  }

 private:
  CStatic m_label;  // goes after the frame has destroyed its window
  std::unique_ptr<CFrameWnd> m_frame;
};

CExitPathApp theApp;

}  // namespace

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
