// Window messages within and across real processes. The test program is
// one process (its main thread the message thread); win_test_peer plays
// the others.
#include <gtest/gtest.h>

#include <array>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/IpcName.h"
#include "platform/core/KernelObjects.h"
#include "platform/core/LastError.h"
#include "platform/core/ProcessTable.h"
#include "platform/core/tests/PeerProcess.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"
#include "platform/win/WindowBase.h"
#include "platform/win/WireFrame.h"
#include "platform/win/tests/PeerProtocol.h"

using namespace peerproto;
using testpeer::PeerProcess;

namespace {

using Clock = std::chrono::steady_clock;

long long MsSince(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

// A window of the test process; `handler` decides the answers.
class TestWindow : public CWindowBase {
 public:
  std::function<LRESULT(UINT, WPARAM, LPARAM)> handler;
  std::vector<UINT> seen;

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    seen.push_back(msg);
    return handler ? handler(msg, wParam, lParam) : 0;
  }
};

// A running win_test_peer in "serve" mode and its three windows.
struct Peer {
  PeerProcess proc;
  HWND top = 0, second = 0, child = 0;
};

bool StartServe(Peer& p, const std::vector<std::string>& extra = {}, const std::vector<std::string>& env = {}) {
  std::vector<std::string> argv = {testpeer::HelperPath("win_test_peer"), "serve"};
  argv.insert(argv.end(), extra.begin(), extra.end());
  if (!p.proc.Start(argv, env)) return false;
  std::string rest;
  if (!p.proc.Expect("hwnd", &rest, 10000)) return false;
  std::istringstream in(rest);
  in >> p.top >> p.second >> p.child;
  return p.top && p.second && p.child;
}

std::string RunPeer(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
  PeerProcess p;
  std::vector<std::string> argv = {testpeer::HelperPath("win_test_peer")};
  argv.insert(argv.end(), args.begin(), args.end());
  if (!p.Start(argv, env)) return "<not started>";
  std::string out, line;
  while (p.ReadLine(&line, 10000)) out += line + "\n";
  p.WaitExit(5000);
  return out;
}

// Pumps everything until `done` or the time-out (real ms, scaled the same).
bool PumpUntil(const std::function<bool()>& done, DWORD ms = 10000) {
  return WaitServingMessages(done, ms, WAIT_PUMP_ALL) != FALSE;
}

}  // namespace

// ---------------------------------------------------------------------------

TEST(RegisteredMessages, OneNameHasOneNumberInThreeProcesses) {
  const UINT status = RegisterWindowMessage("RTTE_StatusChanged");
  const UINT debug = RegisterWindowMessage("WM_UserDebug");
  ASSERT_GE(status, 0xC000u);
  ASSERT_GE(debug, 0xC000u);
  ASSERT_NE(status, debug);
  const std::string expectedA = "number " + std::to_string(status) + "\nnumber " + std::to_string(debug) + "\n";
  const std::string expectedB = "number " + std::to_string(debug) + "\nnumber " + std::to_string(status) + "\n";
  EXPECT_EQ(RunPeer({"register", "RTTE_StatusChanged", "WM_UserDebug"}), expectedA);
  EXPECT_EQ(RunPeer({"register", "wm_userdebug", "RTTE_STATUSCHANGED"}), expectedB);
  EXPECT_EQ(RunPeer({"register", "rtte_statuschanged", "WM_USERDEBUG"}), expectedA);
}

TEST(Delivery, SendPostAndHandlesWithinAndAcrossProcesses) {
  Peer peer;
  ASSERT_TRUE(StartServe(peer));
  EXPECT_EQ(SendMessage(peer.top, kEcho, 0, 41), 42);
  EXPECT_EQ(SendMessage(peer.child, kEcho, 0, -8), -7);

  TestWindow local;
  local.handler = [](UINT, WPARAM w, LPARAM) -> LRESULT { return static_cast<LRESULT>(w) * 3; };
  HWND h = local.CreateHandle(true);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(CWindowBase::FromHandle(h), &local);
  EXPECT_EQ(SendMessage(h, WM_USER, 5, 0), 15);  // a direct call

  // Handles: unique across processes, printable, and who owns them.
  EXPECT_NE(CProcessTable::MySlot() + 1, static_cast<int>(peer.top >> 22));
  EXPECT_TRUE(IsWindow(peer.top));
  EXPECT_TRUE(IsWindow(h));
  EXPECT_FALSE(IsWindow(peer.top ^ 0x155));  // a serial the peer never gave out
  EXPECT_FALSE(IsWindow(0));
  DWORD pid = 0;
  GetWindowThreadProcessId(peer.top, &pid);
  EXPECT_EQ(pid, static_cast<DWORD>(peer.proc.Pid()));
  GetWindowThreadProcessId(h, &pid);
  EXPECT_EQ(pid, static_cast<DWORD>(getpid()));

  // Unknown windows: 0 at once, and the error says why.
  EXPECT_EQ(SendMessage(peer.top ^ 0x155, kEcho, 0, 1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_FALSE(PostMessage(h ^ 0x155, WM_USER, 0, 0));

  // Posted messages wait for the loop, in order.
  std::vector<LPARAM> order;
  local.handler = [&](UINT m, WPARAM, LPARAM l) -> LRESULT {
    if (m == WM_USER + 1) order.push_back(l);
    return 0;
  };
  for (LPARAM i = 0; i < 5; ++i) EXPECT_TRUE(PostMessage(h, WM_USER + 1, 0, i));
  EXPECT_TRUE(order.empty());
  ASSERT_TRUE(PumpUntil([&] { return order.size() == 5; }));
  EXPECT_EQ(order, (std::vector<LPARAM>{0, 1, 2, 3, 4}));
  local.DestroyHandle();
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(SendMessage(h, WM_USER, 5, 0), 0);
}

TEST(Delivery, PostedMessagesFromAnExitingProcessArriveInOrder) {
  TestWindow w;
  std::vector<LPARAM> got;
  w.handler = [&](UINT m, WPARAM, LPARAM l) -> LRESULT {
    if (m == kCount) got.push_back(l);
    return 0;
  };
  HWND h = w.CreateHandle(true);
  // More than a socket holds: the tail leaves the peer at its exit.
  const int n = 20000;
  PeerProcess p;
  ASSERT_TRUE(p.Start({testpeer::HelperPath("win_test_peer"), "post-burst", std::to_string(h), std::to_string(n)}));
  ASSERT_TRUE(PumpUntil([&] { return static_cast<int>(got.size()) == n; }, 20000)) << got.size();
  bool inOrder = true;
  for (int i = 0; i < n; ++i) inOrder = inOrder && got[i] == i;
  EXPECT_TRUE(inOrder);
  EXPECT_TRUE(p.WaitExit(5000));
}

TEST(Delivery, TwoProcessesSendingToEachOtherBothComplete) {
  Peer peer;
  ASSERT_TRUE(StartServe(peer));
  TestWindow w;
  LRESULT fromPeer = 0;
  w.handler = [&](UINT m, WPARAM, LPARAM l) -> LRESULT {
    if (m == kFromPeer) {
      fromPeer = l;
      return l * 2;
    }
    return 0;
  };
  HWND h = w.CreateHandle(true);
  ASSERT_EQ(SendMessage(peer.top, kSetNext, h, 0), 1);
  // The peer starts its send to us while ours to it is on the way: each
  // serves the other's send inside its own wait.
  ASSERT_TRUE(SendNotifyMessage(peer.top, kGo, 100, 21));
  EXPECT_EQ(SendMessage(peer.top, kSleepReturn, 200, 77), 77);
  std::string rest;
  ASSERT_TRUE(peer.proc.Expect("go", &rest));
  EXPECT_EQ(rest, "42");
  EXPECT_EQ(fromPeer, 21);
}

TEST(Delivery, NestedSendsThreeDeepResolveToTheRightCallers) {
  Peer b, c;
  ASSERT_TRUE(StartServe(b));
  ASSERT_TRUE(StartServe(c));
  TestWindow a;
  LRESULT inner = 0;
  Clock::time_point start;
  a.handler = [&](UINT m, WPARAM, LPARAM l) -> LRESULT {
    if (m == kChain) return l * 1000;
    if (m == kFromPeer) {
      // Nested inside our send to b: b's reply arrives while we wait for c.
      inner = SendMessage(c.top, kSleepReturn, 600, 222);
      return inner + 1;
    }
    return 0;
  };
  HWND h = a.CreateHandle(true);

  // a -> b -> c -> a, each waiting for the next.
  ASSERT_EQ(SendMessage(b.top, kSetNext, c.top, 0), 1);
  ASSERT_EQ(SendMessage(c.top, kSetNext, h, 0), 1);
  EXPECT_EQ(SendMessage(b.top, kChain, 0, 1), 3002);

  // Replies out of order: the outer send's reply (after 300 ms) arrives
  // during the inner one (which ends after 650 ms).
  start = Clock::now();
  ASSERT_TRUE(PostMessage(c.top, kGo, 50, 5));
  EXPECT_EQ(SendMessage(b.top, kSleepReturn, 300, 111), 111);
  EXPECT_EQ(inner, 222);
  EXPECT_GE(MsSince(start), 600);
  std::string rest;
  ASSERT_TRUE(c.proc.Expect("go", &rest));
  EXPECT_EQ(rest, "223");
}

// One-way messages that a process sends to its caller while it answers the
// caller's send arrive all and in order: a few, more than a socket holds,
// and ahead of a send back to the caller from inside the answer.
TEST(Delivery, OneWayMessagesToTheCallerDuringAnAnswerArriveInOrder) {
  Peer peer;
  ASSERT_TRUE(StartServe(peer));
  TestWindow w;
  std::vector<LPARAM> got;
  std::size_t atChain = 0;
  w.handler = [&](UINT m, WPARAM, LPARAM l) -> LRESULT {
    if (m == kCount) got.push_back(l);
    if (m != kChain) return 0;
    atChain = got.size();
    return l * 10;
  };
  HWND h = w.CreateHandle(true);
  ASSERT_EQ(SendMessage(peer.top, kSetNext, h, 0), 1);
  struct Case {
    const char* what;
    int notifies;
    LPARAM chain;  // not 0: the answer sends kChain back to us first
    LRESULT answer;
  };
  const Case cases[] = {
      {"one, then the answer", 1, 0, 0},
      {"a few, then the answer", 5, 0, 0},
      {"more than a socket holds, then the answer", 20000, 0, 0},
      {"a few, then a send back to the caller, then the answer", 5, 7, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    got.clear();
    atChain = 0;
    EXPECT_EQ(SendMessage(peer.top, kNotifyThenReturn, static_cast<WPARAM>(c.notifies), c.chain), c.answer);
    ASSERT_TRUE(PumpUntil([&] { return got.size() >= static_cast<std::size_t>(c.notifies); }, 20000))
        << got.size();
    std::vector<LPARAM> expected;
    for (int i = 0; i < c.notifies; ++i) expected.push_back(i);
    EXPECT_EQ(got, expected);
    if (c.chain) {
      EXPECT_EQ(atChain, static_cast<std::size_t>(c.notifies));
    }
  }
}

// A batch from another process reaches its window record by record; a
// record whose handler destroys the window ends the batch there, while
// other windows coming and going change nothing.
TEST(Delivery, BatchStopsAtTheRecordThatDestroysItsWindow) {
  Peer peer;
  ASSERT_TRUE(StartServe(peer));
  struct Case {
    const char* what;
    int records;
    int destroyAt;  // -1: never
    bool otherWindows;
    int delivered;
  };
  const Case cases[] = {
      {"the whole batch", 300, -1, false, 300},
      {"another window made and destroyed on the way", 300, -1, true, 300},
      {"the window destroyed at the fourth record", 300, 3, false, 4},
      {"the window destroyed at the last record", 300, 299, false, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWindow w;
    std::vector<LPARAM> got;
    bool destroyed = false;
    w.handler = [&](UINT m, WPARAM, LPARAM l) -> LRESULT {
      if (m != kCount) return 0;
      got.push_back(l);
      if (c.otherWindows && l % 50 == 0) {
        TestWindow other;
        other.CreateHandle(true);
        other.DestroyHandle();
      }
      if (l == c.destroyAt) {
        w.DestroyHandle();
        destroyed = true;
      }
      return 0;
    };
    const HWND h = w.CreateHandle(true);
    ASSERT_EQ(SendMessage(peer.top, kSetNext, h, 0), 1);
    ASSERT_EQ(SendMessage(peer.top, kBatchToNext, static_cast<WPARAM>(c.records), 0), 1);
    ASSERT_TRUE(PumpUntil([&] { return destroyed || got.size() >= static_cast<std::size_t>(c.records); }));
    // Anything left of the batch would have come with it.
    PumpUntil([] { return false; }, 100);
    std::vector<LPARAM> expected;
    for (int i = 0; i < c.delivered; ++i) expected.push_back(i);
    EXPECT_EQ(got, expected);
    if (!destroyed) w.DestroyHandle();
  }
}

// A batch arrives with every message and value as it was sent, whether it
// travels compact (one message, values below 2^32) or not.
TEST(Delivery, BatchRecordsArriveAsTheyWereSent) {
  Peer peer;
  ASSERT_TRUE(StartServe(peer));
  TestWindow w;
  std::vector<std::array<long long, 3>> got;
  w.handler = [&](UINT m, WPARAM wp, LPARAM l) -> LRESULT {
    if (m == kCount || m == kEcho) got.push_back({static_cast<long long>(m), static_cast<long long>(wp), l});
    return 0;
  };
  const HWND h = w.CreateHandle(true);
  ASSERT_EQ(SendMessage(peer.top, kSetNext, h, 0), 1);
  for (WPARAM n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    got.clear();
    const std::vector<NOTIFYRECORD> sent = BatchCase(n);
    ASSERT_EQ(SendMessage(peer.top, kBatchCaseToNext, n, 0), 1);
    ASSERT_TRUE(PumpUntil([&] { return got.size() >= sent.size(); }));
    std::vector<std::array<long long, 3>> expected;
    for (const NOTIFYRECORD& r : sent)
      expected.push_back({static_cast<long long>(r.message), static_cast<long long>(r.wParam), r.lParam});
    EXPECT_EQ(got, expected);
  }
}

// The bounds below are far under the peer's sleep and far over what a
// loaded machine takes: they tell a send that ended with the peer from one
// that waited it out, and say nothing about speed.
TEST(Delivery, SendToAKilledProcessReturnsZeroWithoutWaitingOutItsReply) {
  enum How { kKilledBefore, kDiesInHandler, kKilledWhileStuck };
  for (How how : {kKilledBefore, kDiesInHandler, kKilledWhileStuck}) {
    SCOPED_TRACE(how);
    Peer peer;
    ASSERT_TRUE(StartServe(peer));
    ASSERT_EQ(SendMessage(peer.top, kEcho, 0, 1), 2);  // connected
    std::thread killer;
    if (how == kKilledBefore) peer.proc.KillNoReap();  // a zombie, not yet reaped
    if (how == kKilledWhileStuck) {
      pid_t pid = peer.proc.Pid();
      killer = std::thread([pid] {
        usleep(200000);
        kill(pid, SIGKILL);
      });
    }
    auto start = Clock::now();
    LRESULT r = how == kDiesInHandler ? SendMessage(peer.top, kDie, 0, 0)
                                      : SendMessage(peer.top, kSleepReturn, 20000, 5);
    long long took = MsSince(start);
    if (killer.joinable()) killer.join();
    EXPECT_EQ(r, 0);
    EXPECT_LT(took, 10000);
    start = Clock::now();
    EXPECT_EQ(SendMessage(peer.second, kEcho, 0, 1), 0);
    EXPECT_FALSE(PostMessage(peer.second, kEcho, 0, 1));
    EXPECT_FALSE(IsWindow(peer.top));
    EXPECT_LT(MsSince(start), 10000);
  }
}

TEST(Delivery, SendMessageTimeoutGivesUpAndTheLateReplyIsDropped) {
  Peer peer;
  ASSERT_TRUE(StartServe(peer));
  DWORD_PTR result = 99;
  auto start = Clock::now();
  EXPECT_EQ(SendMessageTimeout(peer.top, kSleepReturn, 4000, 5, SMTO_NORMAL, 100, &result), 0);
  EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
  EXPECT_LT(MsSince(start), 3000);  // gave up long before the reply
  // The next send gets its own answer, not the stale one.
  EXPECT_EQ(SendMessage(peer.top, kEcho, 0, 10), 11);
  EXPECT_EQ(SendMessageTimeout(peer.top, kEcho, 0, 20, SMTO_NORMAL, 5000, &result), 1);
  EXPECT_EQ(result, 21u);
}

// A waiting sender first reads its connection for a moment, then sleeps:
// either way the answer it returns is its own send's, whether it comes at
// once, after a send back to the caller, after the sender went to sleep,
// or never because the receiver died; the next send is not confused by it.
TEST(Delivery, EachSendGetsItsOwnAnswerWhetherItComesAtOnceOrLater) {
  Peer peer;
  ASSERT_TRUE(StartServe(peer));
  TestWindow w;
  w.handler = [](UINT m, WPARAM, LPARAM l) -> LRESULT { return m == kChain ? l * 10 : 0; };
  HWND h = w.CreateHandle(true);
  ASSERT_EQ(SendMessage(peer.top, kSetNext, h, 0), 1);
  struct Case {
    const char* what;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT answer;
  };
  const Case cases[] = {
      {"answered at once", kEcho, 0, 500, 501},
      {"a send back to the caller first", kChain, 0, 6, 71},
      {"answered a millisecond later", kSleepReturn, 1, 502, 502},
      {"answered after 30 ms", kSleepReturn, 30, 503, 503},
      {"answered at once again", kEcho, 0, 504, 505},
  };
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(SendMessage(peer.top, c.msg, c.wParam, c.lParam), c.answer);
      EXPECT_EQ(SendMessage(peer.second, kEcho, 0, round), round + 1);
    }
  }
  EXPECT_EQ(SendMessage(peer.top, kDie, 0, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_EQ(SendMessage(peer.second, kEcho, 0, 1), 0);
  w.DestroyHandle();
}

// While the message thread waits for a slow answer, a send from another
// process and one from another thread of ours are served inside the wait,
// long before the answer comes.
TEST(Delivery, SendsArrivingDuringAWaitAreServedInsideIt) {
  Peer slow, other;
  ASSERT_TRUE(StartServe(slow));
  ASSERT_TRUE(StartServe(other));
  const long mainTid = syscall(SYS_gettid);
  TestWindow w;
  std::vector<std::string> served;
  w.handler = [&](UINT m, WPARAM, LPARAM l) -> LRESULT {
    if (syscall(SYS_gettid) != mainTid) served.push_back("on the wrong thread");
    if (m == kFromPeer) served.push_back("other process " + std::to_string(l));
    if (m == WM_USER + 3) served.push_back("other thread " + std::to_string(l));
    return l + 100;
  };
  HWND h = w.CreateHandle(true);
  ASSERT_EQ(SendMessage(other.top, kSetNext, h, 0), 1);
  ASSERT_TRUE(PostMessage(other.top, kGo, 100, 5));
  std::atomic<LRESULT> fromThread{0};
  std::thread worker([&] {
    usleep(100000);
    fromThread = SendMessage(h, WM_USER + 3, 0, 7);
  });
  EXPECT_EQ(SendMessage(slow.top, kSleepReturn, 3000, 111), 111);
  const std::vector<std::string> duringTheWait = served;
  worker.join();
  std::sort(served.begin(), served.end());
  EXPECT_EQ(duringTheWait.size(), 2u);
  EXPECT_EQ(served, (std::vector<std::string>{"other process 5", "other thread 7"}));
  EXPECT_EQ(fromThread, 107);
  std::string rest;
  ASSERT_TRUE(other.proc.Expect("go", &rest));
  EXPECT_EQ(rest, "105");
  w.DestroyHandle();
}

TEST(Delivery, FloodToAProcessBlockedOnAMutexNeverBlocksTheSender) {
  const std::string mutexName = "VtTestFlood." + std::to_string(getpid());
  HANDLE mutex = CreateMutex(nullptr, TRUE, mutexName.c_str());
  ASSERT_NE(mutex, nullptr);
  Peer peer;
  ASSERT_TRUE(StartServe(peer, {"--mutex", mutexName}));
  TestWindow w;
  long doneCount = -1;
  LPARAM doneInOrder = 0;
  w.handler = [&](UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == kCountDone) {
      doneCount = static_cast<long>(wp);
      doneInOrder = lp;
    }
    return 0;
  };
  HWND h = w.CreateHandle(true);
  ASSERT_EQ(SendMessage(peer.top, kSetNext, h, 0), 1);
  const int n = 100000;  // ~5.6 MB of frames, far beyond the socket buffer
  ASSERT_TRUE(PostMessage(peer.top, kLockThenCount, n, 0));
  ASSERT_TRUE(peer.proc.Expect("blocking"));

  // The receiver reads nothing until the mutex is released below: a sender
  // that blocked on its full socket would never leave this loop. The bound
  // only stops a hang; it says nothing about speed.
  auto start = Clock::now();
  for (int i = 0; i < n; ++i) ASSERT_TRUE(SendNotifyMessage(peer.top, kCount, 0, i));
  EXPECT_LT(MsSince(start), 120000);

  ASSERT_TRUE(ReleaseMutex(mutex));
  ASSERT_TRUE(peer.proc.Expect("locked 0"));
  ASSERT_TRUE(PumpUntil([&] { return doneCount >= 0; }, 30000));
  EXPECT_EQ(doneCount, n);
  EXPECT_EQ(doneInOrder, 1);
  CloseHandle(mutex);
}

TEST(Delivery, CopyDataBytesAndKindArriveIntact) {
  Peer peer;
  ASSERT_TRUE(StartServe(peer));
  TestWindow w;
  std::vector<char> echoed;
  ULONG_PTR echoedKind = 0;
  int echoes = 0;
  w.handler = [&](UINT m, WPARAM from, LPARAM l) -> LRESULT {
    if (m != WM_COPYDATA) return 0;
    auto* cds = reinterpret_cast<COPYDATASTRUCT*>(l);
    EXPECT_EQ(from, peer.top);
    echoedKind = cds->dwData;
    echoed.assign(static_cast<char*>(cds->lpData), static_cast<char*>(cds->lpData) + cds->cbData);
    ++echoes;
    return 1;
  };
  HWND h = w.CreateHandle(true);
  struct Case {
    DWORD size;
    ULONG_PTR kind;
  } cases[] = {{0, 0}, {1, 1}, {65536, 2}, {65537, 0}, {3u << 20, 1}};
  for (const Case& c : cases) {
    for (int how = 0; how < 3; ++how) {  // send, notify, post
      SCOPED_TRACE(std::to_string(c.size) + " bytes, delivery " + std::to_string(how));
      std::vector<char> bytes(c.size);
      for (DWORD i = 0; i < c.size; ++i) bytes[i] = static_cast<char>((i * 131 + c.size) & 0xFF);
      COPYDATASTRUCT cds{c.kind, c.size, c.size ? bytes.data() : nullptr};
      echoed.assign(3, 'x');
      const int before = echoes;
      if (how == 0) {
        EXPECT_EQ(SendMessage(peer.top, WM_COPYDATA, h, reinterpret_cast<LPARAM>(&cds)),
                  static_cast<LRESULT>(c.size) + 7);
      } else if (how == 1) {
        EXPECT_TRUE(SendNotifyMessage(peer.top, WM_COPYDATA, h, reinterpret_cast<LPARAM>(&cds)));
      } else {
        EXPECT_TRUE(PostMessage(peer.top, WM_COPYDATA, h, reinterpret_cast<LPARAM>(&cds)));
      }
      // The bytes were copied at the call: changing them now changes nothing.
      if (c.size) bytes[0] ^= 0x55;
      ASSERT_TRUE(PumpUntil([&] { return echoes == before + 1; }));
      if (c.size) bytes[0] ^= 0x55;
      EXPECT_EQ(echoedKind, c.kind + 1);
      EXPECT_TRUE(echoed == bytes);
    }
  }
  // Records that cannot be right are refused before anything is sent.
  COPYDATASTRUCT bad{0, 10, nullptr};
  EXPECT_EQ(SendMessage(peer.top, WM_COPYDATA, h, reinterpret_cast<LPARAM>(&bad)), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(Delivery, BroadcastReachesTopLevelWindowsOfLiveProcessesOnly) {
  const UINT msg = RegisterWindowMessage(kBroadcastName);
  Peer live1, live2, dead, zombie;
  ASSERT_TRUE(StartServe(live1));
  ASSERT_TRUE(StartServe(live2, {"--qt"}));
  ASSERT_TRUE(StartServe(dead));
  ASSERT_TRUE(StartServe(zombie));
  const int deadSlot = static_cast<int>(dead.top >> 22) - 1;
  dead.proc.Kill();
  zombie.proc.KillNoReap();

  TestWindow top, child;
  int topSeen = 0, childSeen = 0;
  top.handler = [&](UINT m, WPARAM, LPARAM) -> LRESULT { return m == msg ? ++topSeen : 0; };
  child.handler = [&](UINT m, WPARAM, LPARAM) -> LRESULT { return m == msg ? ++childSeen : 0; };
  HWND ht = top.CreateHandle(true);
  child.CreateHandle(false, ht);

  auto start = Clock::now();
  EXPECT_TRUE(PostMessage(HWND_BROADCAST, msg, 1, 2));
  EXPECT_LT(MsSince(start), 5000);  // waits on neither the dead nor the zombie
  EXPECT_FALSE(CProcessTable::GetSlot(deadSlot, nullptr));  // reaped on the way

  for (Peer* p : {&live1, &live2}) {
    ASSERT_TRUE(PumpUntil([&] { return SendMessage(p->top, kQueryBroadcast, 0, 0) == 1; }, 5000));
    EXPECT_EQ(SendMessage(p->top, kQueryBroadcast, 1, 0), 1);
    EXPECT_EQ(SendMessage(p->top, kQueryBroadcast, 2, 0), 0);  // children get none
  }
  ASSERT_TRUE(PumpUntil([&] { return topSeen == 1; }, 5000));
  EXPECT_EQ(childSeen, 0);

  // The synchronous form has reached every window when it returns.
  EXPECT_EQ(SendMessage(HWND_BROADCAST, msg, 0, 0), 0);
  EXPECT_EQ(topSeen, 2);
  for (Peer* p : {&live1, &live2}) {
    EXPECT_EQ(SendMessage(p->top, kQueryBroadcast, 0, 0), 2);
    EXPECT_EQ(SendMessage(p->top, kQueryBroadcast, 1, 0), 2);
  }
}

TEST(Delivery, CallsFromOtherThreadsRunOnTheMessageThread) {
  Peer peer;
  ASSERT_TRUE(StartServe(peer));
  TestWindow w;
  const long mainTid = syscall(SYS_gettid);
  std::atomic<int> wrongThread{0};
  std::atomic<int> posted{0};
  w.handler = [&](UINT m, WPARAM, LPARAM l) -> LRESULT {
    if (syscall(SYS_gettid) != mainTid) ++wrongThread;
    if (m == WM_USER + 2) ++posted;
    return l + 100;
  };
  HWND h = w.CreateHandle(true);
  std::atomic<bool> finished{false};
  LRESULT localResult = 0, remoteResult = 0;
  BOOL postOk = FALSE;
  std::thread worker([&] {
    localResult = SendMessage(h, WM_USER, 0, 5);
    remoteResult = SendMessage(peer.top, kEcho, 0, 9);
    postOk = PostMessage(h, WM_USER + 2, 0, 0);
    finished = true;
  });
  EXPECT_TRUE(PumpUntil([&] { return finished && posted == 1; }));
  worker.join();
  EXPECT_EQ(localResult, 105);
  EXPECT_EQ(remoteResult, 10);
  EXPECT_TRUE(postOk);
  EXPECT_EQ(wrongThread, 0);
}

TEST(Delivery, MalformedFramesCloseOnlyTheirConnection) {
  Peer peer;
  ASSERT_TRUE(StartServe(peer));
  const int slot = static_cast<int>(peer.top >> 22) - 1;
  ProcessSlotInfo info;
  ASSERT_TRUE(CProcessTable::GetSlot(slot, &info));
  const std::string name = IpcObjectName(("p" + std::to_string(slot) + "." + std::to_string(info.generation)).c_str());

  auto connectRaw = [&] {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path + 1, name.data(), name.size());
    socklen_t len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), len), 0);
    return fd;
  };
  wire::FrameHeader good{};
  good.magic = wire::kMagic;
  good.type = wire::kHello;
  wire::FrameHeader badMagic = good;
  badMagic.magic = 0x1234;
  wire::FrameHeader huge = good;
  huge.payloadLen = 0xFFFFFFF0u;
  wire::FrameHeader noHello = good;
  noHello.type = wire::kSend;
  noHello.target = peer.top;
  noHello.msg = kDie;
  wire::FrameHeader badType = good;
  badType.type = 99;
  for (const wire::FrameHeader& h : {badMagic, huge, noHello, badType}) {
    int fd = connectRaw();
    ASSERT_EQ(write(fd, &h, sizeof h), static_cast<ssize_t>(sizeof h));
    // The peer hangs up on us...
    char byte;
    timeval tv{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    EXPECT_EQ(read(fd, &byte, 1), 0);
    close(fd);
    // ...and keeps serving everyone else.
    EXPECT_EQ(SendMessage(peer.top, kEcho, 0, 1), 2);
  }
  // A truncated frame from a caller that then dies.
  int fd = connectRaw();
  ASSERT_EQ(write(fd, &good, 10), 10);
  close(fd);
  EXPECT_EQ(SendMessage(peer.top, kEcho, 0, 3), 4);
}

// ---------------------------------------------------------------------------
// Loop, timers and waits, without and with Qt's loop.

class LoopTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      static int argc = 1;
      static char arg0[] = "platform_win_tests";
      static char* argv[] = {arg0, nullptr};
      m_app = std::make_unique<QCoreApplication>(argc, argv);
    }
  }
  void TearDown() override { m_app.reset(); }
  std::unique_ptr<QCoreApplication> m_app;
};

TEST_P(LoopTest, TimersFireWithTheirIdsUntilKilled) {
  TestWindow w;
  std::map<WPARAM, int> ticks;
  w.handler = [&](UINT m, WPARAM id, LPARAM) -> LRESULT {
    if (m == WM_TIMER) ++ticks[id];
    return 0;
  };
  HWND h = w.CreateHandle(true);
  static int procTicks = 0;
  procTicks = 0;
  EXPECT_EQ(SetTimer(h, 7, 20, nullptr), 7u);
  EXPECT_EQ(SetTimer(h, 9, 40, nullptr), 9u);
  UINT_PTR threadTimer = SetTimer(0, 0, 20, [](HWND, UINT m, UINT_PTR, DWORD) {
    if (m == WM_TIMER) ++procTicks;
  });
  EXPECT_NE(threadTimer, 0u);
  ASSERT_TRUE(PumpUntil([&] { return ticks[7] >= 4 && ticks[9] >= 2 && procTicks >= 3; }, 5000));
  EXPECT_EQ(ticks.size(), 2u);
  EXPECT_GE(ticks[7], ticks[9]);

  // Setting the same id again restarts it rather than adding a second one.
  EXPECT_EQ(SetTimer(h, 7, 20, nullptr), 7u);
  EXPECT_TRUE(KillTimer(h, 9));
  EXPECT_FALSE(KillTimer(h, 9));
  EXPECT_TRUE(KillTimer(0, threadTimer));
  const int nine = ticks[9], seven = ticks[7], procs = procTicks;
  PumpUntil([] { return false; }, 150);
  EXPECT_EQ(ticks[9], nine);
  EXPECT_EQ(procTicks, procs);
  EXPECT_GE(ticks[7], seven + 3);
  EXPECT_LE(ticks[7], seven + 9);  // no burst of missed ticks
  // Timers of a destroyed window die with it; unknown windows get none.
  w.DestroyHandle();
  EXPECT_FALSE(KillTimer(h, 7));
  EXPECT_EQ(SetTimer(h, 1, 10, nullptr), 0u);
}

TEST_P(LoopTest, RunMessageLoopEndsWithTheQuitCode) {
  TestWindow w;
  int ticks = 0;
  std::vector<UINT> order;
  w.handler = [&](UINT m, WPARAM, LPARAM) -> LRESULT {
    order.push_back(m);
    if (m == WM_TIMER && ++ticks == 3) PostQuitMessage(17);
    return 0;
  };
  HWND h = w.CreateHandle(true);
  SetTimer(h, 1, 10, nullptr);
  PostMessage(h, WM_USER, 0, 0);
  EXPECT_EQ(RunMessageLoop(), 17);
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), WM_USER);
  EXPECT_FALSE(IsQuitPosted());
  KillTimer(h, 1);
  // A quit posted before the loop ends it at once.
  PostQuitMessage(3);
  EXPECT_EQ(RunMessageLoop(), 3);
}

TEST_P(LoopTest, ModalStyleWaitKeepsTimersAndSentMessagesFlowing) {
  Peer peer;
  ASSERT_TRUE(StartServe(peer));
  TestWindow w;
  int ticks = 0, fromPeer = 0;
  bool nestedDone = false;
  w.handler = [&](UINT m, WPARAM, LPARAM l) -> LRESULT {
    if (m == WM_TIMER) ++ticks;
    if (m == kFromPeer) {
      ++fromPeer;
      return l + 1;
    }
    if (m == WM_USER) {
      // A modal loop inside a message handler.
      nestedDone = PumpUntil([&] { return ticks >= 3 && fromPeer == 1; }, 5000);
      PostQuitMessage(0);
    }
    return 0;
  };
  HWND h = w.CreateHandle(true);
  ASSERT_EQ(SendMessage(peer.top, kSetNext, h, 0), 1);
  SetTimer(h, 4, 20, nullptr);
  PostMessage(h, WM_USER, 0, 0);
  PostMessage(peer.top, kGo, 30, 8);
  RunMessageLoop();
  EXPECT_TRUE(nestedDone);
  std::string rest;
  ASSERT_TRUE(peer.proc.Expect("go", &rest));
  EXPECT_EQ(rest, "9");
  KillTimer(h, 4);
}

TEST_P(LoopTest, WaitOnAKernelObjectServesSentMessages) {
  Peer peer;
  ASSERT_TRUE(StartServe(peer));
  HANDLE ev = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  TestWindow w;
  int ticks = 0;
  w.handler = [&](UINT m, WPARAM, LPARAM l) -> LRESULT {
    if (m == WM_TIMER) ++ticks;
    if (m == kFromPeer) SetEvent(ev);  // the peer's send is what ends our wait
    return l;
  };
  HWND h = w.CreateHandle(true);
  ASSERT_EQ(SendMessage(peer.top, kSetNext, h, 0), 1);
  SetTimer(h, 2, 10, nullptr);
  PostMessage(peer.top, kGo, 20, 6);
  auto start = Clock::now();
  EXPECT_EQ(MsgWaitForObject(ev, 20000), WAIT_OBJECT_0);
  EXPECT_LT(MsSince(start), 10000);
  EXPECT_EQ(ticks, 0);  // sent messages only, like a blocked SendMessage
  EXPECT_TRUE(ResetEvent(ev));
  EXPECT_EQ(MsgWaitForObject(ev, 100, WAIT_PUMP_ALL), WAIT_TIMEOUT);
  EXPECT_GT(ticks, 0);
  CloseHandle(ev);
  KillTimer(h, 2);
}

// A burst of sends reads their connection directly, out of the set the
// loop sleeps on; a message that comes on it once the loop sleeps (Qt's or
// ours), with nothing else to wake the loop, still wakes it.
TEST_P(LoopTest, TheConnectionOfABurstOfSendsWakesTheSleepingLoop) {
  Peer peer;
  ASSERT_TRUE(StartServe(peer));
  TestWindow w;
  int fromPeer = 0;
  w.handler = [&](UINT m, WPARAM id, LPARAM l) -> LRESULT {
    if (m == kFromPeer) {
      ++fromPeer;
      PostQuitMessage(0);
      return l + 1;
    }
    if (m == WM_TIMER && id == 5) PostQuitMessage(1);  // never woken
    return 0;
  };
  HWND h = w.CreateHandle(true);
  ASSERT_EQ(SendMessage(peer.top, kSetNext, h, 0), 1);
  SetTimer(h, 5, 20000, nullptr);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(SendMessage(peer.top, kEcho, 0, i), i + 1);
  ASSERT_EQ(SendMessage(peer.top, kLater, 50, 8), 1);
  EXPECT_EQ(RunMessageLoop(), 0);
  EXPECT_EQ(fromPeer, 1);
  std::string rest;
  ASSERT_TRUE(peer.proc.Expect("later", &rest));
  EXPECT_EQ(rest, "9");
  KillTimer(h, 5);
}

// A peer sending back to back keeps the loop reading its connection; what
// another peer sends meanwhile is still served while the burst goes on.
TEST_P(LoopTest, ABurstOfSendsDoesNotKeepAnotherPeerWaiting) {
  constexpr WPARAM kMostSends = 300000;
  Peer burst, other;
  ASSERT_TRUE(StartServe(burst));
  ASSERT_TRUE(StartServe(other));
  TestWindow w;
  bool otherSeen = false;
  w.handler = [&](UINT m, WPARAM, LPARAM l) -> LRESULT {
    if (m == kFromPeer) {
      otherSeen = true;
      return l + 1;
    }
    if (m == kEcho) {
      if (l == static_cast<LPARAM>(kMostSends)) PostQuitMessage(2);  // the other waited it out
      if (!otherSeen) return l;
      PostQuitMessage(0);
      return 0;  // ends the burst
    }
    if (m == WM_TIMER) PostQuitMessage(1);
    return 0;
  };
  HWND h = w.CreateHandle(true);
  ASSERT_EQ(SendMessage(burst.top, kSetNext, h, 0), 1);
  ASSERT_EQ(SendMessage(other.top, kSetNext, h, 0), 1);
  ASSERT_TRUE(PostMessage(burst.top, kBurst, kMostSends, 0));
  ASSERT_TRUE(PostMessage(other.top, kGo, 20, 4));
  SetTimer(h, 6, 120000, nullptr);
  EXPECT_EQ(RunMessageLoop(), 0);
  KillTimer(h, 6);
  std::string rest;
  ASSERT_TRUE(other.proc.Expect("go", &rest));
  EXPECT_EQ(rest, "5");
  ASSERT_TRUE(burst.proc.Expect("burst", &rest));
  EXPECT_LT(std::stoul(rest), kMostSends);
}

TEST_P(LoopTest, PeekMessageSeesTheQueueInOrderWithFilters) {
  TestWindow a, b;
  HWND ha = a.CreateHandle(true), hb = b.CreateHandle(true);
  PostMessage(ha, WM_USER + 1, 1, 0);
  PostMessage(hb, WM_USER + 2, 2, 0);
  PostMessage(ha, WM_USER + 3, 3, 0);
  MSG msg{};
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1);
  ASSERT_TRUE(PeekMessage(&msg, hb, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 2u);
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_USER + 3, WM_USER + 3, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 1u);
  EXPECT_EQ(DispatchMessage(&msg), 0);
  ASSERT_FALSE(a.seen.empty());
  EXPECT_EQ(a.seen.back(), WM_USER + 1);
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  PostQuitMessage(4);
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 4u);
  EXPECT_FALSE(IsQuitPosted());
}

TEST_P(LoopTest, ReadNotifyWakesTheLoopOncePerTurnUntilTheDescriptorIsDrained) {
  int line[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, line), 0);
  const UINT kReadable = WM_USER + 40;
  TestWindow w;
  std::string got;
  int notes = 0;
  bool peerClosed = false;
  // Reads one byte per notification, so the rest waits for the next turn.
  w.handler = [&](UINT m, WPARAM fd, LPARAM) -> LRESULT {
    if (m == WM_TIMER) PostQuitMessage(1);  // the guard: nothing woke the loop
    if (m != kReadable) return 0;
    ++notes;
    char c;
    ssize_t n = read(static_cast<int>(fd), &c, 1);
    if (n == 1) got += c;
    if (n == 0) peerClosed = true;
    if (got == "x") PostQuitMessage(0);
    return 0;
  };
  HWND h = w.CreateHandle(true);
  ASSERT_TRUE(SetReadNotify(line[0], h, kReadable));

  // A loop with nothing else to do wakes for the byte, not for a timer.
  SetTimer(h, 1, 20000, nullptr);
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(write(line[1], "x", 1), 1);
  });
  EXPECT_EQ(RunMessageLoop(), 0);
  writer.join();
  KillTimer(h, 1);
  EXPECT_EQ(notes, 1);

  // Three bytes read one a turn: three notifications, then quiet.
  ASSERT_EQ(write(line[1], "abc", 3), 3);
  ASSERT_TRUE(PumpUntil([&] { return got == "xabc"; }, 5000));
  PumpUntil([] { return false; }, 60);
  EXPECT_EQ(notes, 4);

  // However often the queue is looked at, one notification waits at a time.
  ASSERT_EQ(write(line[1], "yz", 2), 2);
  MSG msg{};
  ASSERT_TRUE(WaitServingMessages([&] { return PeekMessage(&msg, h, kReadable, kReadable, PM_NOREMOVE) != 0; },
                                  5000));
  for (int i = 0; i < 3; ++i) PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE);
  ASSERT_TRUE(PeekMessage(&msg, h, kReadable, kReadable, PM_REMOVE));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>(line[0]));
  char two[2];
  ASSERT_EQ(read(line[0], two, 2), 2);
  EXPECT_FALSE(PeekMessage(&msg, h, kReadable, kReadable, PM_REMOVE));

  // The peer closing the line is news too.
  close(line[1]);
  ASSERT_TRUE(PumpUntil([&] { return peerClosed; }, 5000));

  // Killed: the queued notification goes with it and no more come.
  int second[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, second), 0);
  ASSERT_TRUE(SetReadNotify(second[0], h, kReadable));
  ASSERT_EQ(write(second[1], "k", 1), 1);
  ASSERT_TRUE(WaitServingMessages([&] { return PeekMessage(&msg, h, kReadable, kReadable, PM_NOREMOVE) != 0; },
                                  5000));
  EXPECT_TRUE(KillReadNotify(line[0]));
  EXPECT_TRUE(KillReadNotify(second[0]));
  EXPECT_FALSE(KillReadNotify(second[0]));
  EXPECT_FALSE(PeekMessage(&msg, h, kReadable, kReadable, PM_REMOVE));
  const int before = notes;
  PumpUntil([] { return false; }, 60);
  EXPECT_EQ(notes, before);

  // A watch outlives no window: its next notification finds nobody and
  // the descriptor is forgotten rather than waking the loop for ever.
  TestWindow gone;
  HWND hg = gone.CreateHandle(true);
  ASSERT_TRUE(SetReadNotify(second[0], hg, kReadable));
  gone.DestroyHandle();
  PumpUntil([] { return false; }, 60);
  EXPECT_FALSE(KillReadNotify(second[0]));
  EXPECT_FALSE(SetReadNotify(second[0], hg, kReadable));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));

  // What cannot be watched says so.
  EXPECT_FALSE(SetReadNotify(-1, h, kReadable));
  close(line[0]);
  close(second[0]);
  close(second[1]);
  FILE* plain = tmpfile();
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(SetReadNotify(fileno(plain), h, kReadable));
  fclose(plain);
}

INSTANTIATE_TEST_SUITE_P(OwnAndQtLoop, LoopTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Qt" : "Own"; });

// ---------------------------------------------------------------------------
// Recovery

TEST(Recovery, AfterSigkillOfEveryProcessTheNextOnesStartCleanly) {
  // A namespace of its own, so that "every process" excludes this one.
  const std::string ns = IpcNamespace() + "_killall";
  const std::vector<std::string> env = {"VT_IPC_NS=" + ns};
  std::string oldHandle;
  {
    Peer a, b;
    ASSERT_TRUE(StartServe(a, {}, env));
    ASSERT_TRUE(StartServe(b, {"--qt"}, env));
    oldHandle = std::to_string(a.top);
    EXPECT_EQ(RunPeer({"call", std::to_string(b.top), "1"}, env), "result 2\n");
    a.proc.KillNoReap();
    b.proc.KillNoReap();
  }
  EXPECT_EQ(RunPeer({"register", "VtTest.AfterCrash"}, env), "number " + std::to_string(0xC000) + "\n");
  Peer c;
  ASSERT_TRUE(StartServe(c, {}, env));
  EXPECT_EQ(c.top >> 22, 1u);  // slot 0 again: the table was started afresh
  EXPECT_EQ(RunPeer({"call", std::to_string(c.top), "41"}, env), "result 42\n");
  EXPECT_EQ(RunPeer({"call", oldHandle, "41"}, env), "result 0\n");
  c.proc.Kill();
  const std::string prefix = "vt." + ns + ".";
  if (DIR* d = opendir("/dev/shm")) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n.compare(0, prefix.size(), prefix) == 0) unlink(("/dev/shm/" + n).c_str());
    }
    closedir(d);
  }
}
