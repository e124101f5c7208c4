// corvane: the engine host. The first client of the engine starts it hidden
// with one mode word ("NotNetworkedCommand", "NetworkClient" or
// "NetworkServer"); it creates the engine window, hands it to the engine
// library and runs the message loop with the engine timer (500, every
// 50 ms) until the engine shuts down. The loop also wakes when the router's
// line has something to read (the engine watches it), so replies do not
// wait for the timer.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "enginehost/EngineHostWindow.h"
#include "platform/core/Process.h"
#include "platform/win/MessageLoop.h"

namespace {

bool KnownModeWord(const char* word) {
  return std::strcmp(word, "NotNetworkedCommand") == 0 || std::strcmp(word, "NetworkClient") == 0 ||
         std::strcmp(word, "NetworkServer") == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || !KnownModeWord(argv[1])) {
    std::fprintf(stderr,
                 "usage: corvane NotNetworkedCommand|NetworkClient|NetworkServer\n"
                 "The engine host is started by the engine library; it is not run by hand.\n");
    return 2;
  }
  // The host outlives the client that started it and must not take its
  // terminal's signals.
  setsid();
  IgnoreFileSizeSignal();
  // Nor keep the starter's pipes open: only standard error (the log) stays.
  const int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, 0);
    dup2(null, 1);
    if (null > 2) close(null);
  }
  signal(SIGPIPE, SIG_IGN);
  signal(SIGHUP, SIG_IGN);
  signal(SIGINT, SIG_IGN);

  CEngineHostWindow window;
  window.CreateHandle(false);
  if (!InitializeEngine(window.GetSafeHwnd())) return 1;
  SetTimer(window.GetSafeHwnd(), engine::kEngineTimerId, engine::kEngineTimerMs, nullptr);
  const int code = RunMessageLoop();
  ShutDownEngine();
  window.DestroyHandle();
  return code;
}
