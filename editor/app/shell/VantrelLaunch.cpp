/*
 * Runs an external editor behind a dialog that closes itself. SetSalvoEdit must prepare the
 * arguments before the dialog opens; OnInitDialog then posts the start message, OnStartProcess
 * launches the program, and two timers in turn watch for its end and close the dialog.
 */
#include "editor/app/shell/VantrelLaunch.h"

#include "editor/base/utilities/NXSalvoMap.h"
#include "platform/core/FilePath.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CVantrelLaunch, CDialog)

namespace {

using LaunchDlg = CVantrelLaunch;

const DialogTemplate& LaunchTemplate() {
  using namespace dlg;
  static const DialogTemplate t{LaunchDlg::IDD,
                                "",
                                160,
                                44,
                                DS_MODALFRAME | WS_POPUP | WS_BORDER,
                                {
                                    CTEXT("Running Salvo Editor application...", LaunchDlg::IDC_TEXT, 7, 10, 146, 10),
                                    PUSHBUTTON("Cancel", IDCANCEL, 55, 26, 50, 14, WS_DISABLED),
                                }};
  return t;
}

}  // namespace

CVantrelLaunch::CVantrelLaunch(CWnd* pParent) : CDialog(LaunchTemplate(), pParent) {
  MapMessage(WM_START_PROCESS, &CVantrelLaunch::OnStartProcess);
}

CVantrelLaunch::~CVantrelLaunch() {
  // The program runs on by itself if the dialog goes first.
  if (m_process.IsStarted()) m_process.Detach();
}

// Builds text only; the process is started from m_args, so the cut at kMaxCommandLine does not
// shorten what the program receives.
CString CVantrelLaunch::MakeCommandLine(const std::vector<CString>& args) {
  CString line;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) line += " ";
    // The part at index 1 is the switch and stays unquoted; the quotes keep paths with spaces in
    // one piece.
    if (i == 1)
      line += args[i];
    else
      line += "\"" + args[i] + "\"";
  }
  return line.GetLength() > kMaxCommandLine ? line.Left(kMaxCommandLine) : line;
}

void CVantrelLaunch::SetSalvoEdit(const CNXSalvoMap& map, HWND hwndCaller, int nSalvoID) {
  map.BuildEditorArguments(hwndCaller, nSalvoID, m_args);
  m_strProgram = NormalizeSeparators(map.GetEditorExe());
  // Keeps the file checked by IsExecutableFile and the one started the same, in normalized form.
  if (!m_args.empty()) m_args[0] = m_strProgram;
  m_strCommandLine = MakeCommandLine(m_args);
}

BOOL CVantrelLaunch::OnInitDialog() {
  CDialog::OnInitDialog();
  if (CWnd* cancel = GetDlgItem(IDCANCEL)) {
    cancel->ShowWindow(SW_HIDE);
    cancel->EnableWindow(FALSE);
  }
  CenterWindow();
  // Posted, not called, so the dialog finishes initializing before the program starts.
  PostMessage(WM_START_PROCESS);
  return TRUE;
}

LRESULT CVantrelLaunch::OnStartProcess(WPARAM, LPARAM) {
  // Only a real program file is started, by argument vector: the values
  // come from a panel file.
  if (!m_args.empty() && IsExecutableFile(m_strProgram)) m_bStarted = m_process.Start(m_args);
  // Set even when nothing was started: the first poll then finds no live process, and the dialog
  // closes after about 1000 + 100 ms.
  SetTimer(kPollTimer, kPollMs);
  return 0;
}

void CVantrelLaunch::OnTimer(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case kPollTimer:
      // Leaving the timer running repeats the check every second while the program lives.
      if (m_bStarted && m_process.IsAlive()) return;
      KillTimer(kPollTimer);
      SetTimer(kCloseTimer, kCloseMs);
      return;
    case kCloseTimer:
      // Stopped before EndDialog so that the close happens once.
      KillTimer(kCloseTimer);
      EndDialog(IDOK);
      return;
    default: CDialog::OnTimer(nIDEvent);
  }
}
