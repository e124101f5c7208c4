#include <gtest/gtest.h>

#include <signal.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/Clock.h"
#include "platform/core/Process.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"

namespace {

using testenv::ReadFile;

// Kills a test's child whatever way the test ends.
struct KillOnExit {
  CProcess& process;
  ~KillOnExit() { process.KillAndWait(); }
};

long long MsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
}

TEST(ProcessTest, ExitCodesComeBack) {
  struct Case {
    std::vector<CString> args;
    DWORD code;
  } cases[] = {
      {{"/bin/true"}, 0},
      {{"/bin/false"}, 1},
      {{"false"}, 1},  // found on PATH
      {{"/bin/sh", "-c", "exit 7"}, 7},
      {{"/bin/sh", "-c", "kill -TERM $$"}, 128 + SIGTERM},
  };
  for (const Case& c : cases) {
    CProcess p;
    ASSERT_TRUE(p.Start(c.args)) << c.args[0].GetString();
    EXPECT_GT(p.GetPid(), 0);
    ASSERT_TRUE(p.WaitForExit(10000)) << c.args.back().GetString();
    EXPECT_FALSE(p.IsAlive());
    EXPECT_EQ(p.GetExitCode(), c.code) << c.args.back().GetString();
  }
}

TEST(ProcessTest, AWaitTimesOutAndAKilledChildIsReaped) {
  CProcess p;
  KillOnExit guard{p};
  ASSERT_TRUE(p.Start({"/bin/sleep", "30"}));
  EXPECT_TRUE(p.IsAlive());
  EXPECT_EQ(p.GetExitCode(), CProcess::STILL_ACTIVE);
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_FALSE(p.WaitForExit(300));
  long long waited = MsSince(t0);
  EXPECT_GE(waited, ScaleTimeout(300) - 5);
  EXPECT_LT(waited, ScaleTimeout(300) + 2000);
  EXPECT_TRUE(p.IsAlive());

  EXPECT_TRUE(p.Kill());
  ASSERT_TRUE(p.WaitForExit(10000));
  EXPECT_EQ(p.GetTermSignal(), SIGKILL);
  EXPECT_EQ(p.GetExitCode(), 128u + SIGKILL);
  EXPECT_FALSE(p.Kill());  // nothing left to signal
  int status;
  EXPECT_EQ(waitpid(p.GetPid(), &status, WNOHANG), -1);  // already reaped
  EXPECT_EQ(errno, ECHILD);
}

TEST(ProcessTest, WaitTimeOutsRunOnProgramTime) {
  double saved = GetTimeScale();
  SetTimeScale(0.1);
  CProcess p;
  KillOnExit guard{p};
  ASSERT_TRUE(p.Start({"/bin/sleep", "30"}));
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_FALSE(p.WaitForExit(2000));  // 200 ms real
  long long waited = MsSince(t0);
  SetTimeScale(saved);
  EXPECT_GE(waited, 195);
  EXPECT_LT(waited, 1500);
  p.KillAndWait();
  EXPECT_FALSE(p.IsAlive());
}

TEST(ProcessTest, ArgumentsReachTheChildUntouchedWithFolderAndEnvironment) {
  std::string dir = testenv::MakeTempDir("proc");
  ProcessStartOptions opt;
  opt.workingDir = dir.c_str();
  opt.environment = {"VT_PROC_TEST=hello world", "HOME=/nowhere"};
  opt.stdoutPath = (dir + "/out.txt").c_str();
  CProcess p;
  // No shell sees these arguments: globs, variables and quotes stay as typed.
  ASSERT_TRUE(p.Start({"/bin/sh", "-c", "pwd; echo \"$VT_PROC_TEST|$HOME\"; printf '%s|' \"$@\"", "sh", "a b", "*",
                       "$HOME", "\"q\"", ""},
                      opt));
  ASSERT_TRUE(p.WaitForExit(10000));
  EXPECT_EQ(p.GetExitCode(), 0u);
  char real[4096];
  ASSERT_NE(realpath(dir.c_str(), real), nullptr);
  EXPECT_EQ(ReadFile(dir + "/out.txt"), std::string(real) + "\nhello world|/nowhere\na b|*|$HOME|\"q\"||");
}

TEST(ProcessTest, ACommandLineStringIsSplitLikeWindowsDoes) {
  std::string dir = testenv::MakeTempDir("proc");
  ProcessStartOptions opt;
  opt.stdoutPath = (dir + "/out.txt").c_str();
  CProcess p;
  ASSERT_TRUE(p.StartCommandLine("/bin/sh -c \"printf '%s|' \\\"$@\\\"\" sh \"two words\" ES N", opt));
  ASSERT_TRUE(p.WaitForExit(10000));
  EXPECT_EQ(ReadFile(dir + "/out.txt"), "two words|ES|N|");
}

TEST(ProcessTest, AProgramThatCannotStartIsReportedNotForked) {
  std::string dir = testenv::MakeTempDir("proc");
  struct Case {
    std::vector<CString> args;
    const char* workingDir;
    int error;
  } cases[] = {
      {{"/no/such/program"}, "", ENOENT},
      {{"no-such-program-on-the-path"}, "", ENOENT},
      {{dir.c_str()}, "", EACCES},  // a folder
      {{"/bin/true"}, "/no/such/folder", ENOENT},
      {{}, "", EINVAL},
  };
  for (Case& c : cases) {
    ProcessStartOptions opt;
    opt.workingDir = c.workingDir;
    CProcess p;
    EXPECT_FALSE(p.Start(c.args, opt));
    EXPECT_EQ(p.GetStartError(), c.error) << (c.args.empty() ? "(none)" : c.args[0].GetString());
    EXPECT_FALSE(p.IsStarted());
  }
}

TEST(ProcessTest, ChildrenLetGoOfAreReapedWithoutZombies) {
  int pid;
  {
    CProcess p;
    ASSERT_TRUE(p.Start({"/bin/sleep", "0.05"}));
    pid = p.GetPid();
  }  // dropped while running
  ASSERT_TRUE(StartDetachedProcess({"/bin/true"}));
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool gone = false;
  while (!gone && std::chrono::steady_clock::now() < until) {
    ReapChildren();
    gone = kill(pid, 0) != 0 && errno == ESRCH;  // a zombie would still answer
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(gone);
}

TEST(ProcessTest, MovingAProcessKeepsOneOwner) {
  CProcess a;
  KillOnExit guardA{a};
  ASSERT_TRUE(a.Start({"/bin/sleep", "30"}));
  int pid = a.GetPid();
  CProcess b(std::move(a));
  KillOnExit guardB{b};
  EXPECT_FALSE(a.IsStarted());
  EXPECT_EQ(b.GetPid(), pid);
  b.KillAndWait();
  EXPECT_EQ(b.GetTermSignal(), SIGKILL);
}

TEST(ProcessTest, MachineFacts) {
  EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
  struct Case {
    const char* path;
    BOOL executable;
  } cases[] = {{"/bin/sh", TRUE}, {"/etc/passwd", FALSE}, {"/tmp", FALSE}, {"/no/such", FALSE}, {"", FALSE}};
  for (const Case& c : cases) EXPECT_EQ(IsExecutableFile(c.path), c.executable) << c.path;

  char host[256];
  ASSERT_EQ(gethostname(host, sizeof host), 0);
  EXPECT_STREQ(GetMachineName(), host);
  char buf[256];
  DWORD size = sizeof buf;
  ASSERT_TRUE(GetComputerName(buf, &size));
  EXPECT_STREQ(buf, host);
  EXPECT_EQ(size, std::strlen(host));
  char tiny[1];
  size = sizeof tiny;
  EXPECT_FALSE(GetComputerName(tiny, &size));
  EXPECT_EQ(size, std::strlen(host) + 1);
}

}  // namespace

// Under a file-size limit a program that writes past it gets an error from
// the write, reports it and goes on; without IgnoreFileSizeSignal the signal
// would end it in the middle of the write.
TEST(ProcessTest, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheProgram) {
  const std::string path = testenv::MakeTempDir("fsize") + "/big.bin";
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    IgnoreFileSizeSignal();
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string block(8192, 'x');
    const ssize_t n = write(fd, block.data(), block.size());
    const ssize_t again = write(fd, block.data(), block.size());
    _exit(n == 4096 && again < 0 && errno == EFBIG ? 3 : 4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 3);
}

namespace {

// Sets an environment variable for the life of the object and puts the old
// value back.
class EnvValue {
 public:
  EnvValue(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old, m_had = true;
    if (value) setenv(name, value, 1); else unsetenv(name);
  }
  ~EnvValue() {
    if (m_had) setenv(m_name.c_str(), m_old.c_str(), 1); else unsetenv(m_name.c_str());
  }

 private:
  std::string m_name, m_old;
  bool m_had = false;
};

// Waits (up to thirty seconds) for a file a started program writes.
std::string WaitForFile(const std::string& path) {
  for (int i = 0; i < 3000; ++i) {
    const std::string text = ReadFile(path);
    if (!text.empty() && text.back() == '\n') return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return ReadFile(path);
}

TEST(ProcessTest, TheUsersEditorGetsThePathAsOneArgument) {
  const std::string dir = testenv::MakeTempDir("editor");
  const std::string path = dir + "/my \"panel\" file's $HOME.gpi";
  struct Case {
    const char* visual;  // null: not set
    std::string editor;
    const char* expected;  // what the recorder wrote, before the path
  };
  // A recorder of its arguments; the editor settings are split as command
  // lines, no shell reads them.
  {
    std::ofstream script(dir + "/record.sh");
    script << "printf '%s|' \"$@\" > '" << dir << "/args'; echo >> '" << dir << "/args'\n";
  }
  const std::string record = "/bin/sh \"" + dir + "/record.sh\"";
  const Case cases[] = {
      {record.c_str(), "/bin/false", ""},
      {"", record + " -x", "-x|"},
      {nullptr, record + " \"two words\"", "two words|"},
  };
  // Not on a desktop: the editor settings are the user's word.
  EnvValue display("DISPLAY", nullptr);
  EnvValue wayland("WAYLAND_DISPLAY", nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::remove((dir + "/args").c_str());
    EnvValue visual("VISUAL", c.visual);
    EnvValue editor("EDITOR", c.editor.c_str());
    ASSERT_TRUE(OpenInTextEditor(path.c_str()));
    EXPECT_EQ(WaitForFile(dir + "/args"), std::string(c.expected) + path + "|\n");
  }
  EXPECT_FALSE(OpenInTextEditor(""));
}

// On a desktop a program has no terminal: a terminal editor ("vi") would
// show no window, so the desktop's opener comes first, else the editor runs
// in a terminal.
TEST(ProcessTest, OnADesktopTheFileOpensWhereTheUserSeesIt) {
  const std::string dir = testenv::MakeTempDir("desktop");
  const std::string path = dir + "/studio panel.gpi";
  // Recorders standing for the desktop's programs, each alone in a folder
  // that is all of $PATH.
  const auto recorder = [&](const std::string& folder, const std::string& name) {
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string program = folder + "/" + name;
    std::ofstream(program) << "#!/bin/sh\nprintf '%s|' " << name << " \"$@\" > '" << dir << "/args'; echo >> '" << dir
                           << "/args'\n";
    ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
  };
  recorder(dir + "/opener", "xdg-open");
  recorder(dir + "/terminal", "x-terminal-emulator");
  struct Case {
    const char* path;
    const char* display;
    const char* wayland;
    std::string expected;
  } cases[] = {
      {"opener", ":99", nullptr, "xdg-open|" + path + "|\n"},
      {"opener", nullptr, "wayland-0", "xdg-open|" + path + "|\n"},
      {"terminal", ":99", nullptr, "x-terminal-emulator|-e|" + dir + "/terminal/x-terminal-emulator|" + path + "|\n"},
  };
  EnvValue visual("VISUAL", nullptr);
  // The editor is the terminal's recorder: what it gets shows it ran inside.
  EnvValue editor("EDITOR", (dir + "/terminal/x-terminal-emulator").c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::remove((dir + "/args").c_str());
    EnvValue searched("PATH", (dir + "/" + c.path).c_str());
    EnvValue display("DISPLAY", c.display);
    EnvValue wayland("WAYLAND_DISPLAY", c.wayland);
    ASSERT_TRUE(OpenInTextEditor(path.c_str()));
    EXPECT_EQ(WaitForFile(dir + "/args"), c.expected);
  }
}

}  // namespace
