// The live side's own records, without a host: the destination attributes
// and their take rules, the physical-to-logical map, the notification
// bursts, and the live requests fed to a server in this process.

#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <vector>

#include "common/RouterImage.h"
#include "engine/EngineCodes.h"
#include "engine/RequestCodes.h"
#include "engine/SharedSection.h"
#include "engine/server/EngineServer.h"
#include "engine/server/LiveRouter.h"
#include "engine/server/NXDestAttributes.h"
#include "engine/server/NotifyQueue.h"
#include "engine/server/PhysicalMap.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/WindowBase.h"

using namespace engine;

TEST(DestAttributesTest, LockAndProtectExcludeEachOtherAndStopTakesByTheirRules) {
  CNXDestAttributes a;
  EXPECT_EQ(a.GetLockProtOwner(5), CNXDestAttributes::kNoOwner);
  struct Step {
    const char* what;
    char kind;  // 'L' or 'P'
    int level, owner;
    bool on;
    bool changed, locked, isProtected;
    int owner5;  // GetLockProtOwner(5) afterwards
  };
  const Step steps[] = {
      {"lock on level 3", 'L', 3, 10, true, true, true, false, 10},
      {"the same lock again", 'L', 3, 10, true, false, true, false, 10},
      {"a protect replaces the lock", 'P', 3, 20, true, true, false, true, 20},
      {"a lock on level 1 comes first", 'L', 1, 30, true, true, true, true, 30},
      {"unlock level 1", 'L', 1, 30, false, true, false, true, 20},
      {"an unlock of a protected level keeps it", 'L', 3, 0xFFFF, false, false, false, true, 20},
      {"unprotect", 'P', 3, 0xFFFF, false, true, false, false, CNXDestAttributes::kNoOwner},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const bool changed =
        s.kind == 'L' ? a.SetLock(s.level, 5, s.owner, s.on) : a.SetProtect(s.level, 5, s.owner, s.on);
    EXPECT_EQ(changed, s.changed);
    EXPECT_EQ(a.IsLockedOnAnyLevel(5), s.locked);
    EXPECT_EQ(a.IsProtectedOnAnyLevel(5), s.isProtected);
    EXPECT_EQ(a.GetLockProtOwner(5), s.owner5);
  }
  EXPECT_FALSE(a.IsLockedOnAnyLevel(4));
  EXPECT_FALSE(a.IsLockedOnAnyLevel(6));

  // Who may take: a lock stops its owner too, a protect only the others,
  // the override passes both.
  a.SetLock(0, 7, 10, true);
  a.SetProtect(0, 8, 10, true);
  struct Take {
    int dst, requester;
    bool blocked;
  };
  for (const Take& t : {Take{7, 10, true}, Take{7, 11, true}, Take{7, 0xFFFF, false}, Take{8, 10, false},
                        Take{8, 11, true}, Take{8, 0xFFFF, false}, Take{9, 11, false}})
    EXPECT_EQ(a.BlocksTake(0, t.dst, t.requester), t.blocked) << t.dst << " by " << t.requester;

  // Out of range: nothing stored, nothing found.
  EXPECT_FALSE(a.SetLock(16, 1, 1, true));
  EXPECT_FALSE(a.SetLock(0, 16383, 1, true));
  EXPECT_FALSE(a.SetLock(-1, 1, 1, true));
  EXPECT_EQ(a.GetLockProtOwner(-1), CNXDestAttributes::kNoOwner);
  EXPECT_EQ(a.GetLockProtOwner(16383), CNXDestAttributes::kNoOwner);
  EXPECT_FALSE(a.BlocksTake(16, 7, 1));
  a.Clear();
  EXPECT_FALSE(a.IsLockedOnAnyLevel(7));
}

// The skip over destinations without a hold finds what a walk over every
// level of every destination finds, after holds come and go on any level.
TEST(DestAttributesTest, NextHeldDestinationAgreesWithAWalkAfterChanges) {
  CNXDestAttributes a;
  const auto walk = [&](int from, int to) {
    for (int d = std::max(from, 0); d < std::min(to, 16383); ++d)
      for (int k = 0; k < 16; ++k)
        if (a.IsLocked(k, d) || a.IsProtected(k, d)) return d;
    return to;
  };
  struct Step {
    char kind;  // 'L' lock, 'P' protect
    int level, destination;
    bool on;
  };
  const Step steps[] = {
      {'L', 0, 0, true},      {'P', 15, 7, true},   {'L', 8, 16382, true}, {'P', 7, 100, true},
      {'L', 0, 0, false},     {'P', 15, 7, false},  {'L', 15, 7, true},    {'P', 8, 16382, true},
      {'P', 7, 100, false},   {'L', 3, 4096, true}, {'L', 15, 7, false},   {'P', 8, 16382, false},
      {'L', 3, 4096, false},
  };
  const int ranges[][2] = {{0, 16383}, {0, 1}, {1, 8}, {7, 8}, {8, 16383}, {101, 16382},
                           {-5, 20000}, {16382, 16383}, {200, 100}};
  for (const Step& s : steps) {
    if (s.kind == 'L')
      a.SetLock(s.level, s.destination, 4, s.on);
    else
      a.SetProtect(s.level, s.destination, 4, s.on);
    for (const auto& r : ranges) {
      SCOPED_TRACE(testing::Message() << s.kind << " " << s.level << "/" << s.destination << (s.on ? " on" : " off")
                                      << ", from " << r[0] << " to " << r[1]);
      EXPECT_EQ(a.NextHeldDestination(r[0], r[1]), walk(r[0], r[1]));
    }
  }
  a.SetLock(2, 50, 1, true);
  a.Clear();
  EXPECT_EQ(a.NextHeldDestination(0, 16383), 16383);
}

TEST(PhysicalMapTest, SharedNumbersMapToEveryDestinationAndTheLowestSource) {
  CRouterImage image;
  image.SetPhysicalSourceCount(0, 10);
  image.SetPhysicalDestinationCount(0, 10);
  image.SetLevelEnableMask(CNXBitFlag(0x1));
  image.SetLogicalSourceCount(6);
  image.SetLogicalDestinationCount(6);
  // Sources 4 and 2 share input 7, source 5 is "X"; destinations 1, 3 and
  // 5 share output 8, destination 0 is invalid on the level.
  image.GetLogicalSource(4)->SetPhysicalIndex(0, 7);
  image.GetLogicalSource(2)->SetPhysicalIndex(0, 7);
  image.GetLogicalSource(5)->SetPhysicalIndex(0, -1);
  for (int d : {1, 3, 5}) image.GetLogicalDestination(d)->SetPhysicalIndex(0, 8);
  const int none[16] = {};
  image.GetLogicalDestination(0)->SetValidLevels(none);

  CPhysicalMap map;
  map.Build(image);
  auto dests = [&](int level, int p) {
    auto s = map.Destinations(level, p);
    return std::vector<int>(s.begin(), s.end());
  };
  EXPECT_EQ(dests(0, 8), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(dests(0, 0), std::vector<int>{});  // destination 0 is not valid there
  EXPECT_EQ(dests(0, 2), (std::vector<int>{2}));
  EXPECT_EQ(map.LowestSource(0, 7), 2);
  EXPECT_EQ(map.LowestSource(0, 3), 3);
  EXPECT_EQ(map.LowestSource(0, 5), -1);  // source 5 has no input
  EXPECT_EQ(map.LowestSource(0, 9), -1);
  EXPECT_EQ(dests(1, 2), std::vector<int>{});  // nothing on level 1
  for (int bad : {-1, 16383, 1 << 20}) {
    EXPECT_TRUE(map.Destinations(0, bad).empty());
    EXPECT_EQ(map.LowestSource(0, bad), -1);
  }
  EXPECT_TRUE(map.Destinations(16, 1).empty());
  EXPECT_TRUE(map.Sources(-1, 1).empty());
}

namespace {

// Records what reaches it, in order, as short texts.
class CListWindow : public CWindowBase {
 public:
  CListWindow() { CreateHandle(true); }
  ~CListWindow() override { DestroyHandle(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COPYDATA) {
      const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      got.push_back("copy " + std::to_string(cds->dwData) + " " +
                    std::string(static_cast<const char*>(cds->lpData), cds->cbData - 1));
    } else if (message >= WM_USER) {
      got.push_back(std::to_string(message - WM_USER) + ":" + std::to_string(wParam) + ":" +
                    std::to_string(lParam));
    }
    return 1;
  }
  std::vector<std::string> got;
};

}  // namespace

TEST(NotifyQueueTest, BurstsKeepOrderWithCopyDataAndGoOutOnFlush) {
  CListWindow a, b;
  CNotifyQueue q;
  q.Add(a.GetSafeHwnd(), WM_USER + 1, 1, 10);
  q.Add(b.GetSafeHwnd(), WM_USER + 1, 2, 20);
  q.Add(a.GetSafeHwnd(), WM_USER + 2, 3, 30);
  EXPECT_EQ(q.Pending(), 3u);
  EXPECT_TRUE(a.got.empty()) << "nothing goes out before the flush";
  q.CopyData(a.GetSafeHwnd(), 0, 1, "text", 5);
  q.Add(a.GetSafeHwnd(), WM_USER + 3, 4, 40);
  q.Add(0, WM_USER + 3, 4, 40);  // no window: ignored
  q.Flush();
  PumpMessages();
  EXPECT_EQ(a.got, (std::vector<std::string>{"1:1:10", "2:3:30", "copy 1 text", "3:4:40"}));
  EXPECT_EQ(b.got, (std::vector<std::string>{"1:2:20"}));
  EXPECT_EQ(q.Pending(), 0u);

  q.Add(b.GetSafeHwnd(), WM_USER + 5, 5, 50);
  q.Drop(b.GetSafeHwnd());
  q.Flush();
  PumpMessages();
  EXPECT_EQ(b.got.size(), 1u);
}

TEST(LiveRequestTest, LiveRequestsOfUnknownWindowsAndClosedLinksAnswerTheirCodes) {
  {
    SharedSection* s = Section();
    SectionLock lock(s);
    s->settings.demoMode = 0;
    for (int k = 0; k < kLevels; ++k) s->settings.levelEnables[k] = 1;
  }
  CEngineServer server;
  server.Image().SetPhysicalSourceCount(0, 4);
  server.Image().SetPhysicalDestinationCount(0, 4);
  server.Image().SetLevelEnableMask(CNXBitFlag(0x1));
  server.Image().SetLogicalSourceCount(4);
  server.Image().SetLogicalDestinationCount(4);
  const HWND attached = 0x00400010;
  server.Windows().Attach(attached, CurrentProcessId(), 0);

  auto call = [&](int code, HWND window, std::vector<int> ints) {
    std::vector<uint8_t> bytes;
    PayloadWriter(&bytes).Ints(ints.data(), static_cast<int>(ints.size()));
    RequestContext ctx;
    ctx.code = code;
    ctx.window = window;
    ctx.in = PayloadReader(bytes.data(), bytes.size());
    return server.Dispatch(ctx);
  };
  std::vector<int> take(16, 1);
  take.insert(take.end(), {1, 2, 0});
  struct Case {
    const char* what;
    int code;
    HWND window;
    std::vector<int> args;
    int rc;
  };
  const Case cases[] = {
      {"take of an unknown window", kReqLogicalTake, 0x00400099, take, kNotConnected},
      {"take of a window without status", kReqLogicalTake, attached, take, kNotConnected},
      {"short take payload", kReqLogicalTake, attached, {1, 2}, kNotConnected},
      {"poll of a window without status", kReqPollRouter, attached, {}, 0},
      {"poll of the null window without a link", kReqPollRouter, 0, {}, 0},
      {"resend to a window without status", kReqRequestAllRouterStatus, attached, {}, 0},
      {"query of the null window", kReqQueryDestination, 0, {0, 1}, -1},
      {"query of a window without a view", kReqQueryDestination, attached, {0, 1}, kNotFound},
      {"query out of range", kReqQueryDestination, 0, {0, 4}, kOutOfRange},
      {"query of level 16", kReqQueryDestination, 0, {16, 1}, kOutOfRange},
      {"lock of a window without status", kReqLockDestination, attached, take, kOk},
      {"locked, destination out of range", kReqIsLogDestLocked2, 0, {-5}, 0},
      {"owner, destination out of range", kReqGetLockProtOwner2, 0, {20000}, -2},
      {"owner name of 512", kReqGetLockOwnerName, 0, {512}, 0},
      {"text forwarding of an unknown window", kReqEnableTextForwarding, 0x00400099, {}, kNotFound},
      {"text forwarding of an attached window", kReqEnableTextForwarding, attached, {}, kOk},
      {"command without a link", kReqSendRouterCommand, 0, {}, 0},
      {"status of an unknown window", kReqEnableStatusNotify, 0x00400099, {1}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(call(c.code, c.window, c.args), c.rc) << c.what;
  EXPECT_TRUE(server.Windows().Find(attached)->textForwarding);

  // The link's reports as the host would get them: physical 2 is logical 2.
  EXPECT_EQ(server.Live().ReportPhysicalCrosspoint(0, 2, 3), kOk);
  EXPECT_EQ(server.Image().GetCrosspoint(0, 2), 3);
  EXPECT_EQ(server.Live().ReportPhysicalCrosspoint(0, 2, 4), 4) << "input 4 is beyond the level's 4";
  EXPECT_EQ(server.Live().ReportPhysicalCrosspoint(0, 4, 1), 4);
  EXPECT_EQ(server.Live().ReportPhysicalCrosspoint(16, 1, 1), kOutOfRange);
  EXPECT_EQ(server.Live().ReportPhysicalCrosspoint(0, 2, -1), kOk);
  EXPECT_EQ(server.Image().GetCrosspoint(0, 2), -1);
  // A changed mapping shows the known physical status anew.
  EXPECT_EQ(server.Live().ReportPhysicalCrosspoint(0, 1, 0), kOk);
  server.Image().GetLogicalDestination(3)->SetPhysicalIndex(0, 1);
  server.Live().AfterRequest(kReqSetPhysicalDestination);
  EXPECT_EQ(call(kReqQueryDestination, 0, {0, 3}), 0);
}
