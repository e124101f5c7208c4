// Starting and watching other programs. A program is always started with an
// argument vector, never through a shell, so no argument is ever
// re-interpreted. Waits take program time (Clock.h).
#pragma once

#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

// How a child is started; every field is optional.
struct ProcessStartOptions {
  CString workingDir;                // empty: the caller's
  std::vector<CString> environment;  // "NAME=value" entries added to (or
                                     // replacing in) the caller's environment
  CString stdinPath;                 // empty: inherited
  CString stdoutPath;                // empty: inherited; else created or truncated
  CString stderrPath;                // empty: inherited; else created or truncated
};

// One child process. Dropping the object neither kills nor waits for the
// child; a child still running then is reaped by ReapChildren (called by
// every Start) once it ends, so no zombie stays behind.
class CProcess {
 public:
  static constexpr DWORD STILL_ACTIVE = 259;

  CProcess() = default;
  ~CProcess();
  CProcess(const CProcess&) = delete;
  CProcess& operator=(const CProcess&) = delete;
  CProcess(CProcess&& other) noexcept;
  CProcess& operator=(CProcess&& other) noexcept;

  // Starts args[0] with the arguments args. A program name without '/' is
  // looked up in PATH. FALSE, with GetStartError set (an errno value), when
  // the program cannot be started.
  BOOL Start(const std::vector<CString>& args, const ProcessStartOptions& options = {});
  // The same from a Windows-style command-line string (see SplitCommandLine).
  BOOL StartCommandLine(const char* cmdLine, const ProcessStartOptions& options = {});

  int GetPid() const { return m_pid; }
  int GetStartError() const { return m_startError; }
  BOOL IsStarted() const { return m_pid > 0; }

  // TRUE while the child has not ended.
  BOOL IsAlive();
  // Waits up to the program-time interval (INFINITE allowed) for the child
  // to end; TRUE when it has ended (and is reaped).
  BOOL WaitForExit(DWORD programMs);
  // Sends a signal (SIGKILL by default). FALSE when the child has ended.
  BOOL Kill(int signal = 9);
  // Kills the child if it still runs and waits for it (the test clean-up).
  void KillAndWait();

  // The exit status; STILL_ACTIVE while running; 128 + signal number when a
  // signal ended it.
  DWORD GetExitCode();
  // The signal that ended the child, 0 if it exited by itself or runs.
  int GetTermSignal();

  // Lets go of the child: it runs on and is reaped by ReapChildren.
  void Detach();

 private:
  bool Poll(bool block);
  void Record(int status);

  int m_pid = -1;
  int m_pidfd = -1;
  bool m_ended = false;
  int m_exitCode = 0;
  int m_termSignal = 0;
  int m_startError = 0;
};

// Reaps every detached child that has ended.
void ReapChildren();

// Starts a program and forgets it (the child is reaped later).
BOOL StartDetachedProcess(const std::vector<CString>& args, const ProcessStartOptions& options = {});

DWORD GetCurrentProcessId();

// Opens a text file for the user to edit, where the Windows programs
// started Notepad. On a desktop ($DISPLAY or $WAYLAND_DISPLAY), which gives
// a started program no terminal: "xdg-open" when it is on $PATH, else the
// user's editor in "x-terminal-emulator -e". Elsewhere, and as the last
// resort: the program named by $VISUAL, else by $EDITOR (either may carry
// arguments of its own, split as a command line, never by a shell), else
// "xdg-open". The path goes as one argument of its own, whatever blanks or
// quotes it holds. FALSE when nothing could be started.
BOOL OpenInTextEditor(const char* path);

// TRUE for a regular file this user may execute.
BOOL IsExecutableFile(const char* path);

// The machine name (the host name). Copies it with a terminator; on return
// *size holds the length. FALSE when the buffer is too small (then *size is
// the size needed including the terminator).
BOOL GetComputerName(char* buffer, DWORD* size);
CString GetMachineName();

// Every program calls this first: a write past the file-size limit
// ("ulimit -f") then fails with an error that the writer reports and cleans
// up after, instead of the signal ending the program in the middle of a save.
void IgnoreFileSizeSignal();

// A program with a desktop entry calls this first, before any thread starts:
// SIGTERM (a logout, a kill) then ends it with 143 after what a normal exit
// runs to give back what it shares with the other programs (the names
// table, the engine section, its instance folders: each registers that with
// at_quick_exit too), not at once with its shared memory left behind.
void EndOnTerminationAsOnExit();
