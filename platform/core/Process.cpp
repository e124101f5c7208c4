/*
 * Starts child programs with posix_spawn and follows each by its process id, with a pidfd to sleep
 * on where the kernel gives one. Status questions go through Poll: the call that finds the child
 * ended reaps it and stores the result, and later calls answer from the stored fields. A child let
 * go of while still running goes onto a shared list under g_orphanLock, which ReapChildren works
 * through at every Start. A CProcess has no lock of its own, so threads sharing one must take
 * turns. The rest builds on this to open a text editor, or stands alone: host name and
 * process-wide signal set-up.
 */
#include "platform/core/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/Clock.h"
#include "platform/core/CommandLine.h"

extern char** environ;

namespace {

// Children let go of while still running, waiting to be reaped.
std::mutex g_orphanLock;
// Allocated and never freed, so that a CProcess destroyed during static teardown can still hand
// over its child.
std::vector<int>* g_orphans = new std::vector<int>;

void AddOrphan(int pid) {
  std::lock_guard<std::mutex> g(g_orphanLock);
  g_orphans->push_back(pid);
}

// Gives a descriptor that turns readable when the process ends, or -1 where the call is not to be
// had. That does not fail a start: WaitForExit then sleeps in short steps instead.
int PidfdOpen(int pid) {
#ifdef SYS_pidfd_open
  int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (fd >= 0) fcntl(fd, F_SETFD, FD_CLOEXEC);
  return fd;
#else
  (void)pid;
  return -1;
#endif
}

std::string NameOf(const CString& entry) {
  int eq = entry.Find('=');
  return eq < 0 ? entry.str() : entry.Left(eq).str();
}

// The caller's environment with the options' entries added or replaced.
std::vector<std::string> BuildEnvironment(const std::vector<CString>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    std::string entry = *e;
    std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const CString& x : extra) replaced = replaced || NameOf(x) == name;
    if (!replaced) env.push_back(std::move(entry));
  }
  for (const CString& x : extra) {
    // An entry without '=' is not added, yet the loop above has already dropped the inherited
    // variable of that name: "LANG=C" replaces LANG, while "LANG" alone removes it.
    if (x.Find('=') > 0) env.push_back(x.str());
  }
  return env;
}

}  // namespace

CProcess::~CProcess() { Detach(); }

CProcess::CProcess(CProcess&& other) noexcept { *this = std::move(other); }

CProcess& CProcess::operator=(CProcess&& other) noexcept {
  if (this != &other) {
    // The child held so far is let go of first; overwriting m_pid and m_pidfd would leave it
    // unreaped and its descriptor open.
    Detach();
    m_pid = other.m_pid;
    m_pidfd = other.m_pidfd;
    m_ended = other.m_ended;
    m_exitCode = other.m_exitCode;
    m_termSignal = other.m_termSignal;
    m_startError = other.m_startError;
    // The source must forget the child, or its destructor would queue the same pid and close the
    // descriptor now owned here.
    other.m_pid = -1;
    other.m_pidfd = -1;
    other.m_ended = false;
  }
  return *this;
}

BOOL CProcess::Start(const std::vector<CString>& args, const ProcessStartOptions& options) {
  ReapChildren();
  Detach();
  m_ended = false;
  m_exitCode = 0;
  m_termSignal = 0;
  m_startError = 0;
  if (args.empty() || args[0].IsEmpty()) {
    m_startError = EINVAL;
    return FALSE;
  }

  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const CString& a : args) argv.push_back(const_cast<char*>(a.GetString()));
  argv.push_back(nullptr);

  std::vector<std::string> envStrings;
  std::vector<char*> envp;
  char** envArg = environ;
  if (!options.environment.empty()) {
    envStrings = BuildEnvironment(options.environment);
    // These pointers lead into envStrings, which must not change or go away before the spawn.
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    envArg = envp.data();
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in the order added, so relative redirection paths below are resolved in the
  // new working folder.
  if (!options.workingDir.IsEmpty()) posix_spawn_file_actions_addchdir_np(&actions, options.workingDir);
  if (!options.stdinPath.IsEmpty())
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, options.stdinPath, O_RDONLY, 0);
  if (!options.stdoutPath.IsEmpty())
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.stdoutPath, O_WRONLY | O_CREAT | O_TRUNC,
                                     0666);
  if (!options.stderrPath.IsEmpty())
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, options.stderrPath, O_WRONLY | O_CREAT | O_TRUNC,
                                     0666);

  // The child starts with no blocked signals and default handlers, whatever
  // this program has set up for itself.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  // exec resets caught signals by itself but leaves ignored ones ignored; the list is for those.
  for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGCHLD, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM})
    sigaddset(&defaults, sig);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = -1;
  int rc = args[0].Find('/') >= 0 ? posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envArg)
                                  : posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), envArg);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // posix_spawn returns the error number rather than setting errno. m_pid is still -1 from Detach,
  // so the object counts as not started.
  if (rc != 0) {
    m_startError = rc;
    return FALSE;
  }
  m_pid = pid;
  m_pidfd = PidfdOpen(pid);
  return TRUE;
}

BOOL CProcess::StartCommandLine(const char* cmdLine, const ProcessStartOptions& options) {
  return Start(SplitCommandLine(cmdLine), options);
}

// Exit status 3 is stored as code 3 with signal 0; an end by SIGKILL (9) as code 137 with signal
// 9. The pidfd has no further use once the child is reaped.
void CProcess::Record(int status) {
  m_ended = true;
  if (WIFEXITED(status)) {
    m_exitCode = WEXITSTATUS(status);
    m_termSignal = 0;
  } else if (WIFSIGNALED(status)) {
    m_termSignal = WTERMSIG(status);
    m_exitCode = 128 + m_termSignal;
  }
  if (m_pidfd >= 0) {
    close(m_pidfd);
    m_pidfd = -1;
  }
}

// True means nothing is left to wait for, which includes an object that never started a child.
// Once m_ended is set, the pid may belong to another process, so it must not reach waitpid or kill
// again.
bool CProcess::Poll(bool block) {
  if (m_pid <= 0) return true;
  if (m_ended) return true;
  for (;;) {
    int status = 0;
    pid_t r = waitpid(m_pid, &status, block ? 0 : WNOHANG);
    if (r == m_pid) {
      Record(status);
      return true;
    }
    if (r == 0) return false;
    if (errno == EINTR) continue;
    // Someone else reaped it (ECHILD): it has ended, status unknown.
    m_ended = true;
    // An unknown status reads as exit code 0.
    m_exitCode = 0;
    if (m_pidfd >= 0) {
      close(m_pidfd);
      m_pidfd = -1;
    }
    return true;
  }
}

BOOL CProcess::IsAlive() { return m_pid > 0 && !Poll(false) ? TRUE : FALSE; }

BOOL CProcess::WaitForExit(DWORD programMs) {
  if (m_pid <= 0) return TRUE;
  if (Poll(false)) return TRUE;
  if (programMs == INFINITE) return Poll(true) ? TRUE : FALSE;
  const ULONGLONG realMs = ScaleTimeout(programMs);
  // Deadlines run on the real monotonic clock: the interval is already scaled.
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  auto elapsed = [&start] {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The nanosecond part may be negative and still adds up: from 1.9 s to 2.1 s gives 1000 - 800
    // = 200 ms.
    return static_cast<ULONGLONG>((now.tv_sec - start.tv_sec) * 1000LL + (now.tv_nsec - start.tv_nsec) / 1000000LL);
  };
  for (;;) {
    ULONGLONG spent = elapsed();
    if (spent >= realMs) return Poll(false) ? TRUE : FALSE;
    // Sleeps are cut to a second at most, which also keeps a long interval within int: 2500 ms
    // becomes 1000, 1000 and 500.
    int left = static_cast<int>(realMs - spent > 1000 ? 1000 : realMs - spent);
    if (m_pidfd >= 0) {
      pollfd pfd{m_pidfd, POLLIN, 0};
      int r = poll(&pfd, 1, left);
      if (r < 0 && errno != EINTR) {
        close(m_pidfd);  // fall back to polling
        m_pidfd = -1;
      }
    } else {
      timespec ts{0, (left < 5 ? left : 5) * 1000000L};
      nanosleep(&ts, nullptr);
    }
    if (Poll(false)) return TRUE;
  }
}

BOOL CProcess::Kill(int signal) {
  // Poll comes first because an unreaped child keeps its pid, so the signal cannot reach a
  // stranger. A child that ends between the two calls still gives TRUE.
  if (m_pid <= 0 || Poll(false)) return FALSE;
  return ::kill(m_pid, signal) == 0 ? TRUE : FALSE;
}

void CProcess::KillAndWait() {
  if (m_pid <= 0) return;
  if (!Poll(false)) {
    ::kill(m_pid, SIGKILL);
    Poll(true);
  }
}

DWORD CProcess::GetExitCode() {
  if (m_pid <= 0) return 0;
  // STILL_ACTIVE (259) cannot be mistaken for a result: exit statuses end at 255.
  if (!Poll(false)) return STILL_ACTIVE;
  return static_cast<DWORD>(m_exitCode);
}

int CProcess::GetTermSignal() {
  if (m_pid <= 0 || !Poll(false)) return 0;
  return m_termSignal;
}

void CProcess::Detach() {
  if (m_pid > 0 && !Poll(false)) AddOrphan(m_pid);
  if (m_pidfd >= 0) close(m_pidfd);
  m_pidfd = -1;
  m_pid = -1;
  m_ended = false;
}

void ReapChildren() {
  std::lock_guard<std::mutex> g(g_orphanLock);
  auto& list = *g_orphans;
  for (size_t i = 0; i < list.size();) {
    int status = 0;
    // Waits for each listed pid, not for any child, which would take the status away from a live
    // CProcess.
    pid_t r = waitpid(list[i], &status, WNOHANG);
    if (r == 0) {
      ++i;
      continue;
    }
    // The last entry fills the gap and i stays, so the moved one is checked next: with A ended, A
    // B C becomes C B. A failed waitpid drops the entry too.
    list[i] = list.back();
    list.pop_back();
  }
}

BOOL StartDetachedProcess(const std::vector<CString>& args, const ProcessStartOptions& options) {
  CProcess p;
  if (!p.Start(args, options)) return FALSE;
  p.Detach();
  return TRUE;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

namespace {

// The program of that name in a folder of $PATH, or empty.
CString FindOnPath(const char* name) {
  const char* path = std::getenv("PATH");
  const std::string folders = path ? path : "";
  // The <= lets a trailing ':' give one last empty folder, which means the current one: "/bin:"
  // searches "/bin", then ".". An unset PATH searches "." alone.
  for (size_t at = 0; at <= folders.size();) {
    size_t end = folders.find(':', at);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = folders.substr(at, end - at);
    const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
    if (IsExecutableFile(candidate.c_str())) return CString(candidate);
    at = end + 1;
  }
  return CString();
}

bool OnADesktop() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != 0) return true;
  }
  return false;
}

}  // namespace

BOOL OpenInTextEditor(const char* path) {
  if (path == nullptr || *path == 0) return FALSE;
  std::vector<CString> editor;
  for (const char* name : {"VISUAL", "EDITOR"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != 0) {
      editor = SplitCommandLine(value);
      // A value that splits into nothing lets the next variable have its turn.
      if (!editor.empty()) break;
    }
  }
  std::vector<CString> args;
  if (OnADesktop()) {
    // A program started from the desktop has no terminal: a terminal
    // editor ("vi") started as it is would show nothing. The desktop's own
    // choice comes first; else the user's editor runs in a terminal.
    if (const CString open = FindOnPath("xdg-open"); !open.IsEmpty()) {
      args = {open};
    } else if (const CString terminal = FindOnPath("x-terminal-emulator"); !terminal.IsEmpty() && !editor.empty()) {
      args = {terminal, "-e"};
      args.insert(args.end(), editor.begin(), editor.end());
    }
  }
  if (args.empty()) args = editor.empty() ? std::vector<CString>{"xdg-open"} : editor;
  // With EDITOR set to "vi -n" and the terminal chosen, the arguments are x-terminal-emulator, -e,
  // vi, -n and the path.
  args.emplace_back(path);
  return StartDetachedProcess(args);
}

BOOL IsExecutableFile(const char* path) {
  if (!path || !*path) return FALSE;
  struct stat st;
  // Folders commonly carry the execute bit as well, hence the test for a regular file.
  if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return FALSE;
  return access(path, X_OK) == 0 ? TRUE : FALSE;
}

CString GetMachineName() {
  // Zeroed and passed one byte short, so the name is terminated even if gethostname cuts it off.
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return CString("localhost");
  return CString(name);
}

BOOL GetComputerName(char* buffer, DWORD* size) {
  if (!size) return FALSE;
  CString name = GetMachineName();
  // For "box1" need is 5: a buffer of 4 gets FALSE and *size 5, a buffer of 5 gets the name and
  // *size 4.
  DWORD need = static_cast<DWORD>(name.GetLength()) + 1;
  if (!buffer || *size < need) {
    *size = need;
    return FALSE;
  }
  std::memcpy(buffer, name.GetString(), need);
  *size = need - 1;
  return TRUE;
}

void IgnoreFileSizeSignal() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // An ignored signal stays ignored across exec, and Start does not reset this one, so children
  // inherit the setting.
  sigaction(SIGXFSZ, &ignore, nullptr);
}

void EndOnTerminationAsOnExit() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Blocked here, the signal stays blocked in every thread started later
    // and waits for the watcher; the children this program starts get an
    // empty mask (CProcess::Start).
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    // If blocking fails, no watcher starts and SIGTERM keeps its former effect.
    if (pthread_sigmask(SIG_BLOCK, &term, nullptr) != 0) return;
    // The release of shared objects takes locks: it cannot run in a signal
    // handler, so a thread of its own waits for the signal. The program's
    // statics stay alone, as the other threads may still use them.
    std::thread([term] {
      int sig = 0;
      while (sigwait(&term, &sig) != 0) {
      }
      std::quick_exit(128 + sig);
    }).detach();
  });
}
