// Plays the other processes of the message-layer tests.
//   win_test_peer register <name>...       prints "number <n>" per name
//   win_test_peer call <hwnd> <value>      prints "result <SendMessage(kEcho)>"
//   win_test_peer post-burst <hwnd> <n>    posts kCount 0..n-1, then exits
//   win_test_peer serve [--qt] [--mutex <name>]
//       makes two top-level windows and a child, prints "hwnd <a> <b> <child>"
//       and runs the message loop (Qt's with --qt) until kQuit.
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/KernelObjects.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"
#include "platform/win/WindowBase.h"
#include "platform/win/tests/PeerProtocol.h"

using namespace peerproto;

namespace {

// Flushes after each line because stdout is fully buffered on a pipe: a reader waiting for a line
// would otherwise block, and kDie would lose the text.
void Say(const std::string& s) {
  std::printf("%s\n", s.c_str());
  std::fflush(stdout);
}

std::string g_mutexName;
// Shared by all the windows, so kSetNext sent to one redirects the others too.
HWND g_next = 0;
long g_expected = 0;
// Never reset, so the numbering kCount checks runs on for the life of the process.
long g_count = 0;
LPARAM g_laterValue = 0;
constexpr UINT_PTR kLaterTimer = 16;
bool g_inOrder = true;
int g_broadcastSeen[3] = {0, 0, 0};
UINT g_broadcastMsg = 0;

// One of the peer's windows; they all share the scripted behaviour.
class CPeerWindow : public CWindowBase {
 public:
  explicit CPeerWindow(int index) : m_index(index) {}

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // A registered message gets its number at run time, so it cannot be a case label below.
    if (msg == g_broadcastMsg) {
      ++g_broadcastSeen[m_index];
      return 0;
    }
    switch (msg) {
      case kEcho:
        return lParam + 1;
      case kSetNext:
        g_next = static_cast<HWND>(wParam);
        return 1;
      case kChain:
        // Each hop adds one on the way out and one on the way back: lParam 5 goes out as 6, and a
        // reply of 6 returns 7.
        return SendMessage(g_next, kChain, 0, lParam + 1) + 1;
      case kSleepReturn:
        usleep(static_cast<useconds_t>(wParam) * 1000);
        return lParam;
      case kGo: {
        usleep(static_cast<useconds_t>(wParam) * 1000);
        LRESULT r = SendMessage(g_next, kFromPeer, 0, lParam);
        Say("go " + std::to_string(r));
        return 0;
      }
      case kDie:
        raise(SIGKILL);
        return 0;
      case kLockThenCount: {
        // Set before blocking, so the records queued meanwhile are counted against the right
        // total.
        g_expected = static_cast<long>(wParam);
        HANDLE h = OpenMutex(SYNCHRONIZE, FALSE, g_mutexName.c_str());
        Say("blocking");
        // Blocked for real: no message is read meanwhile.
        DWORD r = WaitForSingleObject(h, 30000);
        Say("locked " + std::to_string(r));
        ReleaseMutex(h);
        CloseHandle(h);
        return 0;
      }
      case kCount:
        // Compared before the increment, so the first record must carry 0. After 0, a 2 meets a
        // count of 1 and clears the flag for good.
        if (lParam != g_count) g_inOrder = false;
        if (++g_count == g_expected) SendNotifyMessage(g_next, kCountDone, static_cast<WPARAM>(g_count), g_inOrder);
        return 0;
      case kQueryBroadcast:
        // -1 tells an index out of range from a window that saw no broadcast.
        return wParam < 3 ? g_broadcastSeen[wParam] : -1;
      case kQuit:
        PostQuitMessage(static_cast<int>(lParam));
        return 0;
      case kLater:
        g_laterValue = lParam;
        // There is one g_laterValue, so a second kLater before the timer fires replaces the value
        // of the first.
        return SetTimer(GetSafeHwnd(), kLaterTimer, static_cast<UINT>(wParam), nullptr) ? 1 : 0;
      case WM_TIMER:
        if (wParam == kLaterTimer) {
          // Timers repeat, so this one is stopped before the send, which may take long enough for
          // another tick.
          KillTimer(GetSafeHwnd(), kLaterTimer);
          Say("later " + std::to_string(SendMessage(g_next, kFromPeer, 0, g_laterValue)));
        }
        return 0;
      case kBurst: {
        WPARAM sent = 0;
        // The count includes the send that got 0: if the third of five does, it prints "burst 3".
        // A served kEcho returns at least 2 here, so 0 means no answer.
        while (sent < wParam)
          if (SendMessage(g_next, kEcho, 0, static_cast<LPARAM>(++sent)) == 0) break;
        Say("burst " + std::to_string(sent));
        return 0;
      }
      case kBatchToNext: {
        std::vector<NOTIFYRECORD> records;
        for (WPARAM i = 0; i < wParam; ++i) records.push_back(NOTIFYRECORD{kCount, 0, static_cast<LPARAM>(i)});
        return SendNotifyBatch(g_next, records.data(), static_cast<UINT>(records.size()));
      }
      case kBatchCaseToNext: {
        const std::vector<NOTIFYRECORD> records = BatchCase(wParam);
        return SendNotifyBatch(g_next, records.data(), static_cast<UINT>(records.size()));
      }
      case kNotifyThenReturn:
        for (WPARAM i = 0; i < wParam; ++i) SendNotifyMessage(g_next, kCount, 0, static_cast<LPARAM>(i));
        return lParam ? SendMessage(g_next, kChain, 0, lParam) : 0;
      case WM_COPYDATA: {
        // Echo the record back to its sender, one kind up, from inside the
        // call (the record is valid for exactly that long).
        auto* cds = reinterpret_cast<COPYDATASTRUCT*>(lParam);
        // Borrows the sender's buffer without copying, which holds because SendMessage returns
        // before this call does.
        COPYDATASTRUCT back{cds->dwData + 1, cds->cbData, cds->lpData};
        SendMessage(static_cast<HWND>(wParam), WM_COPYDATA, GetSafeHwnd(), reinterpret_cast<LPARAM>(&back));
        // The 7 keeps the reply to an empty record apart from 0; 10 bytes give 17.
        return static_cast<LRESULT>(cds->cbData) + 7;
      }
      default:
        return 0;
    }
  }

 private:
  // Indexes g_broadcastSeen, so it must stay within 0 to 2.
  int m_index;
};

int Serve(int argc, char** argv) {
  bool qt = false;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--qt") == 0) qt = true;
    // Steps over the name so that it is not read as an option; a trailing --mutex without one is
    // ignored.
    if (std::strcmp(argv[i], "--mutex") == 0 && i + 1 < argc) g_mutexName = argv[++i];
  }
  // Declared before the windows, so it is destroyed after them.
  std::unique_ptr<QCoreApplication> app;
  if (qt) app = std::make_unique<QCoreApplication>(argc, argv);
  g_broadcastMsg = RegisterWindowMessage(kBroadcastName);
  CPeerWindow a(0), b(1), child(2);
  a.CreateHandle(true);
  b.CreateHandle(true);
  child.CreateHandle(false, a);
  // Printed once all three handles exist, since the reader may start sending as soon as it sees
  // the line.
  Say("hwnd " + std::to_string(a.GetSafeHwnd()) + " " + std::to_string(b.GetSafeHwnd()) + " " +
      std::to_string(child.GetSafeHwnd()));
  return RunMessageLoop();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string mode = argv[1];
  if (mode == "register") {
    for (int i = 2; i < argc; ++i) Say("number " + std::to_string(RegisterWindowMessage(argv[i])));
    return 0;
  }
  if (mode == "call" && argc == 4) {
    // The handle is read as decimal, the form in which serve prints it.
    LRESULT r = SendMessage(static_cast<HWND>(std::strtoul(argv[2], nullptr, 10)), kEcho, 0, std::atol(argv[3]));
    Say("result " + std::to_string(r));
    return 0;
  }
  if (mode == "post-burst" && argc == 4) {
    const HWND target = static_cast<HWND>(std::strtoul(argv[2], nullptr, 10));
    const long n = std::atol(argv[3]);
    // Stops at the first refused post with exit code 3, without printing "sent".
    for (long i = 0; i < n; ++i)
      if (!PostMessage(target, kCount, 0, i)) return 3;
    Say("sent");
    return 0;  // what is still queued goes out at exit
  }
  if (mode == "serve") return Serve(argc, argv);
  return 2;
}
