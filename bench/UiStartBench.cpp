// Start-up of a program with a user interface: the time from starting a
// process until its one dialog (a dozen controls from a template) has been
// made, filled and painted and the program has ended, measured over whole
// processes (the program is this file again, started with --dialog). Beside
// it, the in-process cost of opening and closing the same dialog once the
// program runs. The goal for the whole start is under 300 ms.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"
#include "platform/win/MessageLoop.h"

extern char** environ;

namespace {

using namespace dlg;

std::string g_self;

const DialogTemplate kDialog{
    100,
    "Router Port",
    220,
    150,
    DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    {
        LTEXT("&Name:", IDC_STATIC, 7, 9, 40, 8),
        EDITTEXT(1001, 50, 7, 100, 12, ES_AUTOHSCROLL),
        LTEXT("&Port:", IDC_STATIC, 7, 26, 40, 8),
        EDITTEXT(1002, 50, 24, 50, 12, ES_NUMBER),
        AUTOCHECKBOX("&Enabled", 1003, 120, 25, 60, 10),
        GROUPBOX("Link", IDC_STATIC, 7, 42, 100, 40),
        AUTORADIOBUTTON("&Serial", 1004, 14, 54, 60, 10).With(WS_GROUP | WS_TABSTOP),
        AUTORADIOBUTTON("&TCP/IP", 1005, 14, 67, 60, 10),
        LTEXT("&Baud:", IDC_STATIC, 115, 46, 30, 8),
        COMBOBOX(1006, 145, 44, 68, 60, CBS_DROPDOWNLIST | WS_VSCROLL).With(WS_GROUP),
        LISTBOX(1007, 7, 98, 100, 44, LBS_NOTIFY | WS_VSCROLL),
        DEFPUSHBUTTON("OK", IDOK, 163, 110, 50, 14),
        PUSHBUTTON("Cancel", IDCANCEL, 163, 128, 50, 14),
    }};

// The dialog of the measured program, with its data.
class CPortDialog : public CDialog {
 public:
  CPortDialog() : CDialog(kDialog) {}
  CString m_name = "Frame A";
  int m_port = 4000;
  int m_enabled = 1;
  int m_link = 1;

 protected:
  BOOL OnInitDialog() override {
    auto* baud = static_cast<CComboBox*>(GetDlgItem(1006));
    for (const char* b : {"9600", "19200", "38400"}) baud->AddString(b);
    auto* levels = static_cast<CListBox*>(GetDlgItem(1007));
    for (const char* n : {"Video", "Audio 1", "Audio 2", "Data"}) levels->AddString(n);
    baud->SetCurSel(2);
    return CDialog::OnInitDialog();
  }
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, 1001, m_name);
    DDX_Text(pDX, 1002, m_port);
    DDX_Check(pDX, 1003, m_enabled);
    DDX_Radio(pDX, 1004, m_link);
  }
  void PostNcDestroy() override { delete this; }
};

// The measured program: opens its dialog, paints it and ends.
class CStartApp : public CWinApp {
 public:
  CStartApp() : CWinApp("UiStart") {}
  BOOL InitInstance() override {
    auto* dlg = new CPortDialog;
    if (!dlg->CreateIndirect(kDialog)) return FALSE;
    m_pMainWnd = dlg;
    dlg->ShowWindow(SW_SHOW);
    dlg->UpdateWindow();
    PostQuitMessage(0);
    return TRUE;
  }
  int ExitInstance() override {
    if (m_pMainWnd) m_pMainWnd->DestroyWindow();
    return CWinApp::ExitInstance();
  }
};

int RunDialogProgram(int argc, char** argv) {
  CStartApp app;
  return AfxWinMain(argc, argv);
}

// Starts the program and waits for its end; false when it failed.
bool StartOnce() {
  char arg0[] = "bench_ui_start";
  char arg1[] = "--dialog";
  char* args[] = {arg0, arg1, nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, g_self.c_str(), nullptr, nullptr, args, environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_ProgramWithOneDialogStarts(benchmark::State& state) {
  StartOnce();  // warm the file cache
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    bool ok = StartOnce();
    auto t1 = std::chrono::steady_clock::now();
    if (!ok) {
      state.SkipWithError("the program failed");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
}
BENCHMARK(BM_ProgramWithOneDialogStarts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OpenAndCloseDialogInProcess(benchmark::State& state) {
  for (auto _ : state) {
    auto* dlg = new CPortDialog;
    if (!dlg->CreateIndirect(kDialog)) {
      state.SkipWithError("no dialog");
      delete dlg;
      break;
    }
    dlg->ShowWindow(SW_SHOW);
    dlg->UpdateWindow();
    dlg->DestroyWindow();  // deletes it
    PumpMessages();
  }
}
BENCHMARK(BM_OpenAndCloseDialogInProcess)->Unit(benchmark::kMillisecond);

// Shared objects of the private namespace this run used.
void RemoveNamespaceObjects(const std::string& ns) {
  const std::string prefix = "vt." + ns + ".";
  if (DIR* d = opendir("/dev/shm")) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n.compare(0, prefix.size(), prefix) == 0) unlink(("/dev/shm/" + n).c_str());
    }
    closedir(d);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--dialog") == 0) return RunDialogProgram(argc, argv);
  benchmark::Initialize(&argc, argv);
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  g_self = n > 0 ? std::string(self, static_cast<std::size_t>(n)) : argv[0];
  // A namespace of our own: a running suite is not disturbed.
  const std::string ns = "uibench" + std::to_string(getpid());
  setenv("VT_IPC_NS", ns.c_str(), 1);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  RemoveNamespaceObjects(ns);
  return 0;
}
