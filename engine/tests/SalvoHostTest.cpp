// Salvos, presets and the remaining calls in a running engine, with the
// test process and other client processes as clients: the codes of every
// salvo call, salvo-edit and preset modes, the ".SLV" file at start, save
// and revert, reaping of dead editors and preset holders, "GPI_Changed",
// and the shared-section calls (fonts, auto-send, controlling window).
// No router is connected here (demo mode stands in where takes must
// succeed); SalvoRoutingTest drives the real simulator.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/RouterDbFileResult.h"
#include "engine/EngineCodes.h"
#include "engine/NX_GPI_Interface.h"
#include "engine/RouterEngine.h"
#include "engine/RouterService.h"
#include "engine/tests/EngineFixture.h"
#include "engine/tests/SalvoSupport.h"
#include "platform/core/Clock.h"
#include "platform/testing/TestFiles.h"
#include "platform/win/MessageLoop.h"

using namespace engine;
using namespace salvotest;
using testenv::ReadFile;
using testenv::WriteFile;

namespace {

bool FileExists(const std::string& path) { return std::ifstream(path).good(); }

// Each test begins with a running host attached to its own studio.da4 and with m_w, the fixture's
// window, as the calling client. The salvo helpers act through m_w, so they depend on its mode:
// after a BeginSalvoEdit or SelectPresetMode the takes from m_w go into that salvo or preset until
// the mode ends. Tests that need takes to reach the live image call EnterDemo first and also
// enable live status for the window that takes.
class SalvoHostTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    m_db = DbPath("studio.da4");
    // The 4 and the 2 are behind many numbers below: a full view of four destinations on two
    // levels is 4 x 2 = 8 status messages. Changing them here means changing those expectations
    // too.
    MakeRoutedDatabase(m_db, 4, 2);
    ASSERT_TRUE(Attach(m_db.c_str()));
    m_w = m_window->GetSafeHwnd();
  }
  void TearDown() override {
    // Runs after each test, including those that did not acquire the token, so the result is not
    // checked.
    ReleaseWriteToken(m_w);
    EngineTest::TearDown();
  }

  // Demo mode, so that live takes succeed without a router.
  void EnterDemo() {
    // The token has to be acquired before the mode is set for the same window. An ASSERT that
    // fails here leaves only this helper; the calling test goes on.
    ASSERT_EQ(AcquireWriteToken(m_w), 1);
    ASSERT_EQ(SetDemoMode(1, m_w), kOk);
  }

  // The status messages of one flag the window got so far (every flag: 0).
  std::vector<Status> Statuses(CRecordingWindow& w, int flags) {
    // Messages posted to the window lie in the thread's queue until they are pumped, so without
    // this the list would lack the latest ones.
    PumpMessages();
    std::vector<Status> out;
    for (const auto& m : w.Named(kMsgStatusChanged)) {
      const Status s = UnpackStatus(m.wParam, m.lParam);
      // Order of arrival is kept, and several tests compare the whole list against an ordered one.
      // As 0 stands for "no filter", statuses whose own flags are 0 cannot be picked out alone.
      if (flags == 0 || s.flags == flags) out.push_back(s);
    }
    return out;
  }
  // Waits until the window has got at least n of them.
  bool WaitStatuses(CRecordingWindow& w, int flags, size_t n) {
    // "At least n" means that more may have come. Callers that need an exact set compare the list
    // afterwards.
    return w.WaitFor([&] { return Statuses(w, flags).size() >= n; }, 5000);
  }

  // A salvo holding the crosspoints, made through a mode-2 edit.
  int MakeSalvo(const std::vector<Status>& crosspoints) {
    // The checks are EXPECTs because a gtest ASSERT returns without a value, which a function
    // returning int cannot do. A failed step therefore still runs on to the return.
    const int id = NewSalvo(m_w, 1);
    EXPECT_GE(id, 0);
    EXPECT_TRUE(BeginSalvoEdit(m_w, id, 1));
    for (const Status& x : crosspoints) {
      // A fresh zeroed array for each crosspoint keeps the take to one level. {1, 1, 0, 2} means
      // destination 1, level 1, source 2; the third field, flags, is ignored here, and a source of
      // -1 stores a disconnect.
      int levels[16] = {};
      levels[x.level] = 1;
      EXPECT_EQ(LogicalTake(levels, x.destination, x.source, m_w, 0), kOk);
    }
    // Without this the salvo would stay under edit and refuse to fire with -71, and later takes
    // from m_w would still land in it.
    EXPECT_EQ(EndSalvoEdit(m_w, id, 1), 1);
    return id;
  }

  std::string m_db;
  HWND m_w = 0;
};

}  // namespace

TEST_F(SalvoHostTest, EverySalvoCallAnswersItsCodeForBadArguments) {
  ASSERT_EQ(NewSalvo(m_w, 1), 0);
  ASSERT_EQ(NewSalvo(m_w, 1), 1);
  char name[64];
  // The two names sit on either side of the limit: 21 characters are refused with -3, 20 are
  // stored.
  const std::string longName(21, 'x');
  const std::string fullName(20, 'y');
  int counts[2];
  auto fire = [&](int id, int flag) {
    // Filled with 7 so that the zeros checked below prove that FireSalvo wrote both counts even
    // when it refuses.
    counts[0] = counts[1] = 7;
    const int rc = FireSalvo(m_w, id, flag, 0, counts);
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[1], 0);
    return rc;
  };
  // The call is held as a function so that it runs in the loop below, in table order, and not
  // while the table is built. The lambdas refer to name, counts and fire by reference, so those
  // must outlive the table.
  struct Case {
    const char* what;
    std::function<int()> call;
    int expected;
  };
  // Salvos 0 and 1 exist; 9 stands for an unused id. Calls that return codes answer -1 for flag 0,
  // -2 for an unknown id and -3 for a bad value, while yes/no calls answer 0 for all refusals.
  // IsSalvoIDValid takes the flag before the id, unlike its neighbours. GetSalvoCrosspoint also
  // answers -1 for an empty place, as at level 15, destination 16382, the highest pair it accepts.
  const std::vector<Case> cases = {
      {"GetSalvoCount flag 0", [&] { return GetSalvoCount(m_w, 0); }, 0},
      {"GetSalvoCount", [&] { return GetSalvoCount(m_w, 1); }, 2},
      {"GetSalvoID flag 0", [&] { return GetSalvoID(m_w, 0, 0); }, -1},
      {"GetSalvoID negative", [&] { return GetSalvoID(m_w, -1, 1); }, -1},
      {"GetSalvoID beyond the list", [&] { return GetSalvoID(m_w, 2, 1); }, -1},
      {"GetSalvoID", [&] { return GetSalvoID(m_w, 1, 1); }, 1},
      {"GetSalvoName flag 0", [&] { return GetSalvoName(m_w, 0, name, 0); }, -1},
      {"GetSalvoName negative", [&] { return GetSalvoName(m_w, -1, name, 1); }, -2},
      {"GetSalvoName unknown", [&] { return GetSalvoName(m_w, 9, name, 1); }, -2},
      {"GetSalvoName above 254", [&] { return GetSalvoName(m_w, 255, name, 1); }, -2},
      {"SetSalvoName flag 0", [&] { return SetSalvoName(m_w, 0, "a", 0); }, -1},
      {"SetSalvoName long name", [&] { return SetSalvoName(m_w, 0, longName.c_str(), 1); }, -3},
      {"SetSalvoName negative", [&] { return SetSalvoName(m_w, -1, "a", 1); }, -2},
      {"SetSalvoName unknown", [&] { return SetSalvoName(m_w, 9, "a", 1); }, -2},
      {"SetSalvoName 20 characters", [&] { return SetSalvoName(m_w, 0, fullName.c_str(), 1); }, 0},
      {"GetSalvoCrosspoint flag 0", [&] { return GetSalvoCrosspoint(m_w, 0, 0, 0, 0); }, -1},
      {"GetSalvoCrosspoint negative", [&] { return GetSalvoCrosspoint(m_w, -1, 0, 0, 1); }, -2},
      {"GetSalvoCrosspoint unknown", [&] { return GetSalvoCrosspoint(m_w, 9, 0, 0, 1); }, -2},
      {"GetSalvoCrosspoint level 16", [&] { return GetSalvoCrosspoint(m_w, 0, 16, 0, 1); }, -3},
      {"GetSalvoCrosspoint level -1", [&] { return GetSalvoCrosspoint(m_w, 0, -1, 0, 1); }, -3},
      {"GetSalvoCrosspoint destination 16383", [&] { return GetSalvoCrosspoint(m_w, 0, 0, 16383, 1); }, -3},
      {"GetSalvoCrosspoint destination -1", [&] { return GetSalvoCrosspoint(m_w, 0, 0, -1, 1); }, -3},
      {"GetSalvoCrosspoint nothing stored", [&] { return GetSalvoCrosspoint(m_w, 0, 15, 16382, 1); }, -1},
      {"IsSalvoIDValid flag 0", [&] { return IsSalvoIDValid(m_w, 0, 0); }, 0},
      {"IsSalvoIDValid negative", [&] { return IsSalvoIDValid(m_w, 1, -1); }, 0},
      {"IsSalvoIDValid unknown", [&] { return IsSalvoIDValid(m_w, 1, 9); }, 0},
      {"IsSalvoIDValid", [&] { return IsSalvoIDValid(m_w, 1, 1); }, 1},
      {"NewSalvo flag 0", [&] { return NewSalvo(m_w, 0); }, -1},
      {"DeleteSalvo flag 0", [&] { return DeleteSalvo(m_w, 0, 0); }, -1},
      {"DeleteSalvo negative", [&] { return DeleteSalvo(m_w, -1, 1); }, -2},
      {"DeleteSalvo unknown", [&] { return DeleteSalvo(m_w, 9, 1); }, -2},
      {"ClearSalvoCrossPoints flag 0", [&] { return ClearSalvoCrossPoints(m_w, 0, 0); }, -1},
      {"ClearSalvoCrossPoints negative", [&] { return ClearSalvoCrossPoints(m_w, -1, 1); }, -2},
      {"ClearSalvoCrossPoints unknown", [&] { return ClearSalvoCrossPoints(m_w, 9, 1); }, -2},
      {"CopyRouterStateToSalvo flag 0", [&] { return CopyRouterStateToSalvo(m_w, 0, 0); }, -1},
      {"CopyRouterStateToSalvo negative", [&] { return CopyRouterStateToSalvo(m_w, -1, 1); }, -2},
      {"CopyRouterStateToSalvo unknown", [&] { return CopyRouterStateToSalvo(m_w, 9, 1); }, -2},
      {"CopySalvo flag 0", [&] { return CopySalvo(m_w, 0, 1, 0); }, 0},
      {"CopySalvo negative", [&] { return CopySalvo(m_w, -1, 1, 1); }, 0},
      {"CopySalvo unknown", [&] { return CopySalvo(m_w, 0, 9, 1); }, 0},
      {"CopySalvo", [&] { return CopySalvo(m_w, 0, 1, 1); }, 1},
      {"MergeSalvo flag 0", [&] { return MergeSalvo(m_w, 0, 1, 0); }, 0},
      {"MergeSalvo negative", [&] { return MergeSalvo(m_w, 0, -1, 1); }, 0},
      {"MergeSalvo unknown", [&] { return MergeSalvo(m_w, 9, 1, 1); }, 0},
      {"MergeSalvo", [&] { return MergeSalvo(m_w, 1, 0, 1); }, 1},
      {"IsSalvoModified flag 0", [&] { return IsSalvoModified(m_w, 0, 0); }, 0},
      {"IsSalvoModified negative", [&] { return IsSalvoModified(m_w, -1, 1); }, 0},
      {"IsSalvoModified unknown", [&] { return IsSalvoModified(m_w, 9, 1); }, 0},
      {"IsSalvoModified", [&] { return IsSalvoModified(m_w, 0, 1); }, 1},
      {"IsAnySalvoModified flag 0", [&] { return IsAnySalvoModified(m_w, 0); }, 0},
      {"NotifySalvosChanged flag 0", [&] { return NotifySalvosChanged(m_w, 0); }, -1},
      {"BeginSalvoEdit kind 0", [&] { return BeginSalvoEdit(m_w, 0, 0); }, 0},
      {"BeginSalvoEdit negative", [&] { return BeginSalvoEdit(m_w, -1, 1); }, 0},
      {"BeginSalvoEdit unknown", [&] { return BeginSalvoEdit(m_w, 9, 1); }, 0},
      {"EndSalvoEdit kind 0", [&] { return EndSalvoEdit(m_w, 0, 0); }, 0},
      {"EndSalvoEdit without an edit", [&] { return EndSalvoEdit(m_w, 0, 1); }, 0},
      {"IsSalvoBeingEdited kind 0", [&] { return IsSalvoBeingEdited(m_w, 0, 0); }, 0},
      {"FireSalvo flag 0", [&] { return fire(0, 0); }, -72},
      {"FireSalvo flag 2", [&] { return fire(0, 2); }, -72},
      {"FireSalvo negative", [&] { return fire(-1, 1); }, -72},
      {"FireSalvo unknown", [&] { return fire(9, 1); }, -72},
      {"FireSalvo from a window that is not attached", [&] { return FireSalvo(0x7654321, 0, 1, 0, counts); },
       kNotConnected},
      {"SelectPresetMode flag 0", [&] { return SelectPresetMode(m_w, -1, 0, counts); }, 0},
      {"SelectPresetMode unknown salvo", [&] { return SelectPresetMode(m_w, 9, 1, counts); }, 0},
      {"ReleasePresetMode without a preset", [&] { return ReleasePresetMode(m_w); }, 0},
      {"TakePreset without a preset", [&] { return TakePreset(m_w, 0, counts); }, -73},
      {"IsPresetActive -1", [&] { return IsPresetActive(-1); }, 0},
      {"IsPresetActive 5", [&] { return IsPresetActive(5); }, 0},
      {"IsPresetActive unused", [&] { return IsPresetActive(0); }, 0},
  };
  // The cases share one store and run in order: the rename, the copy and the merge succeed and
  // change it, so a new case that alters salvos can affect those after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.call(), c.expected);
  }
  // The refusals changed nothing.
  EXPECT_EQ(GetSalvoCount(m_w, 1), 2);
  ASSERT_EQ(GetSalvoName(m_w, 0, name, 1), 0);
  EXPECT_EQ(std::string(name), fullName);
  // Salvo 0 was copied onto salvo 1 after its rename, yet salvo 1 keeps its default name, id + 1:
  // a copy carries crosspoints and not the name.
  EXPECT_EQ(GetSalvoName(m_w, 1, name, 1), 0);
  EXPECT_STREQ(name, "Salvo 2");
  // Without a host every call answers as documented for that case.
  CloseEngineSession(m_w);
  m_attached.clear();
  // The host has to be gone before the next calls, or it could still answer them and the no-host
  // codes would not be tested.
  ASSERT_TRUE(WaitNoHost(10000));
  EXPECT_EQ(GetSalvoCount(m_w, 1), 0);
  EXPECT_EQ(NewSalvo(m_w, 1), kNotConnected);
  EXPECT_EQ(FireSalvo(m_w, 0, 1, 0, counts), kNotConnected);
  EXPECT_EQ(counts[0], 0);
  EXPECT_FALSE(IsPresetActive(0));
}

TEST_F(SalvoHostTest, NewSalvosAreAnnouncedAndTheStoreStopsAt255) {
  // A second window in the same process shows that an announcement reaches both the caller and a
  // window that did nothing.
  CRecordingWindow other;
  ASSERT_TRUE(OpenEngineSession(nullptr, other.GetSafeHwnd()));
  m_attached.push_back(other.GetSafeHwnd());
  ClearMessages();
  other.Clear();

  ASSERT_EQ(NewSalvo(m_w, 1), 0);
  for (CRecordingWindow* w : {m_window.get(), &other}) {
    ASSERT_TRUE(w->WaitForNamed(kMsgDBChanged, 1, 5000));
    // The summary reads name:wParam:lParam. Here 16 reports a change to the list of salvos, while
    // the rename below sends 15 with the salvo's id.
    EXPECT_EQ(w->Summary(), "RTTE_DBChanged:16:0");
  }
  ASSERT_EQ(SetSalvoName(m_w, 0, "Morning", 1), 0);
  ASSERT_TRUE(other.WaitForNamed(kMsgDBChanged, 2, 5000));
  EXPECT_EQ(other.Summary(), "RTTE_DBChanged:16:0,RTTE_DBChanged:15:0");
  ASSERT_EQ(NewSalvo(m_w, 1), 1);
  ASSERT_EQ(SetSalvoName(m_w, 1, "Evening", 1), 0);
  ASSERT_TRUE(other.WaitForNamed(kMsgDBChanged, 4, 5000));
  // Index 3 is the fourth message: 16 and 15 for salvo 0, then 16 and 15 for salvo 1, so lParam
  // holds id 1.
  EXPECT_EQ(other.Named(kMsgDBChanged)[3].lParam, 1);
  ASSERT_EQ(NotifySalvosChanged(m_w, 1), 0);
  ASSERT_TRUE(other.WaitForNamed(kMsgDBChanged, 5, 5000));
  EXPECT_EQ(other.Named(kMsgDBChanged)[4].wParam, 16u);

  while (GetSalvoCount(m_w, 1) < 255) ASSERT_GE(NewSalvo(m_w, 1), 0);
  // 255 salvos use the ids 0 to 254, so the next request finds no id left and gets -2.
  EXPECT_EQ(NewSalvo(m_w, 1), -2);
  EXPECT_EQ(GetSalvoID(m_w, 254, 1), 254);
  // A deleted id is the next one given.
  ASSERT_EQ(DeleteSalvo(m_w, 17, 1), 0);
  EXPECT_EQ(IsSalvoIDValid(m_w, 1, 17), 0);
  // With the store otherwise full, 17 is the only free id, so this does not show which one is
  // picked when several are free.
  EXPECT_EQ(NewSalvo(m_w, 1), 17);
}

TEST_F(SalvoHostTest, OnlyOneWindowOfAKindEditsASalvoAndAnEditedSalvoDoesNotFire) {
  for (int i = 0; i < 4; ++i) ASSERT_EQ(NewSalvo(m_w, 1), i);
  Client other;
  ASSERT_TRUE(other.Start());
  ASSERT_EQ(other.Attach("-"), 1);

  ASSERT_TRUE(BeginSalvoEdit(m_w, 3, 1));
  // The string holds the arguments after the window: salvo 3, kind 1. For FireSalvo the three are
  // id, flag and override, and the answer is the code followed by the two counts.
  EXPECT_EQ(other.SalvoInt("BeginSalvoEdit", "3 1"), 0);
  EXPECT_EQ(other.SalvoInt("IsSalvoBeingEdited", "3 1"), 1);
  EXPECT_FALSE(IsSalvoBeingEdited(m_w, 3, 1));  // the asking window does not count
  EXPECT_EQ(other.SalvoInt("IsSalvoBeingEdited", "3 2"), 0);
  EXPECT_EQ(other.Salvo("FireSalvo", "3 1 0"), "-71 0 0");
  EXPECT_EQ(other.Salvo("FireSalvo", "3 1 1"), "-71 0 0");  // override does not pass an edit
  // Another kind of editor is independent; the edit still blocks firing.
  EXPECT_EQ(other.SalvoInt("BeginSalvoEdit", "3 2"), 1);
  EXPECT_EQ(EndSalvoEdit(m_w, 3, 1), 1);
  // Ending the kind-1 edit is not enough: the kind-2 edit held by the other process still blocks
  // firing by itself.
  EXPECT_EQ(other.Salvo("FireSalvo", "3 1 0"), "-71 0 0");
  EXPECT_EQ(other.SalvoInt("EndSalvoEdit", "3 2"), 1);
  EXPECT_EQ(other.SalvoInt("BeginSalvoEdit", "3 1"), 1);
  // Moving the edit to another salvo frees the first.
  EXPECT_EQ(other.SalvoInt("BeginSalvoEdit", "2 1"), 1);
  // The question is asked from m_w because an editor's own edit would be answered with "no" and
  // hide a wrong result.
  EXPECT_FALSE(IsSalvoBeingEdited(m_w, 3, 1));
  EXPECT_TRUE(IsSalvoBeingEdited(m_w, 2, 1));
  // No router link: the salvo is free to fire, and the take fails.
  int counts[2];
  // There was no router link during the earlier attempts either, and they answered -71: the edit
  // is checked before the link.
  EXPECT_EQ(FireSalvo(m_w, 3, 1, 0, counts), kNotConnected);

  // A killed editor's edit goes with it.
  SetTimeScale(0.2);
  // A killed process sends neither EndSalvoEdit nor a detach, so the edit can go only when the
  // host itself notices the loss.
  other.proc.Kill();
  EXPECT_TRUE(Eventually([&] { return !IsSalvoBeingEdited(m_w, 2, 1); }, 5000));
  EXPECT_TRUE(BeginSalvoEdit(m_w, 2, 1));
  // The checks since the scale was lowered are EXPECTs, so a failed one still reaches this reset.
  SetTimeScale(1.0);
}

TEST_F(SalvoHostTest, TakesInSalvoEditGoIntoTheSalvoAndComeBackAsFlagTwo) {
  const int id = NewSalvo(m_w, 1);
  ASSERT_EQ(id, 0);
  // The index is the level and a non-zero entry selects it: this takes levels 0 and 1 and leaves
  // the other fourteen alone.
  int levels[16] = {1, 1};
  // Before the edit the window has no live status: its takes are refused.
  EXPECT_EQ(LogicalTake(levels, 2, 3, m_w, 0), kNotConnected);
  ClearMessages();
  ASSERT_TRUE(BeginSalvoEdit(m_w, id, 1));
  // The view: every destination of both enabled levels, nothing stored yet.
  ASSERT_TRUE(WaitStatuses(*m_window, kStatusSalvo, 8));
  // Flag 0 lists statuses of all kinds, so the loop also shows that no live status was mixed into
  // the view.
  for (const Status& s : Statuses(*m_window, 0)) {
    EXPECT_EQ(s.flags, kStatusSalvo);
    EXPECT_EQ(s.source, -1);
  }
  ClearMessages();
  // Writing the file clears the modified mark of the new salvo. Without it the check after the
  // takes could pass on the creation alone.
  ASSERT_EQ(WriteSalvoFile(), 0);
  EXPECT_FALSE(IsSalvoModified(m_w, id, 1));

  EXPECT_EQ(LogicalTake(levels, 2, 3, m_w, 0), kOk);
  // Source -1 is a disconnect, here for level 1 only.
  int disconnect[16] = {0, 1};
  EXPECT_EQ(LogicalTake(disconnect, 1, -1, m_w, 0), kOk);
  ASSERT_TRUE(WaitStatuses(*m_window, 0, 3));
  // One status for each level taken: two from the first take and one from the disconnect. The
  // fields are destination, level, flags, source. Comparing the unfiltered list also rules out a
  // live status.
  EXPECT_EQ(Statuses(*m_window, 0), (std::vector<Status>{{2, 0, kStatusSalvo, 3},
                                                         {2, 1, kStatusSalvo, 3},
                                                         {1, 1, kStatusSalvo, -1}}));
  EXPECT_EQ(GetSalvoCrosspoint(m_w, id, 0, 2, 1), 3);
  EXPECT_EQ(GetSalvoCrosspoint(m_w, id, 1, 2, 1), 3);
  // A stored disconnect reads as -1, the same answer as an empty place; only the status message
  // above showed that the take was accepted.
  EXPECT_EQ(GetSalvoCrosspoint(m_w, id, 1, 1, 1), -1);
  EXPECT_TRUE(IsSalvoModified(m_w, id, 1));
  // The editor sees the salvo; everyone else the live image.
  EXPECT_EQ(QueryDestination(m_w, 0, 2), 3);
  EXPECT_EQ(QueryDestination(0, 0, 2), -1);

  // A take into a salvo that is gone is refused.
  CRecordingWindow other;
  ASSERT_TRUE(OpenEngineSession(nullptr, other.GetSafeHwnd()));
  m_attached.push_back(other.GetSafeHwnd());
  ASSERT_TRUE(BeginSalvoEdit(other.GetSafeHwnd(), NewSalvo(m_w, 1), 1));
  // The read puts back what was last written, which holds salvo 0 alone. The other window's salvo
  // disappears under it while it is still in edit mode, so its take fails with another code than
  // that of a merely attached window.
  ASSERT_EQ(ReadSalvoFile(), 0);  // the new salvo was never written
  EXPECT_EQ(LogicalTake(levels, 2, 3, other.GetSafeHwnd(), 0), kNoRouterResponse);

  // Deleting a salvo ends its edit: the window is back in mode 0.
  ASSERT_TRUE(IsSalvoBeingEdited(other.GetSafeHwnd(), id, 1));
  // The assertion just above shows that m_w's edit survived the read, since salvo 0 is in the
  // file; the deletion is what ends it.
  ASSERT_EQ(DeleteSalvo(m_w, id, 1), 0);
  EXPECT_FALSE(IsSalvoBeingEdited(other.GetSafeHwnd(), id, 1));
  // The same code as before the edit began, which shows that the window's earlier mode is back.
  EXPECT_EQ(LogicalTake(levels, 2, 3, m_w, 0), kNotConnected);
  EXPECT_EQ(EndSalvoEdit(m_w, id, 1), 0);
}

TEST_F(SalvoHostTest, EndSalvoEditReturnsTheWindowToTheModeItCameFrom) {
  EnterDemo();
  ASSERT_EQ(NewSalvo(m_w, 1), 0);
  int levels[16] = {1};
  // The mode itself cannot be read, so each case tells it from two effects: what a take answers
  // after the edit and whether the live view is sent again, 4 destinations x 2 levels = 8
  // messages.
  struct Case {
    const char* what;
    bool live;     // EnableStatusNotify first
    bool preset;   // then SelectPresetMode
    int takeAfter; // LogicalTake's answer after the edit
    int liveResent;  // flag-1 messages sent when the edit ends (at least)
  };
  const Case cases[] = {
      {"attached only", false, false, kNotConnected, 0},
      {"live status", true, false, kOk, 8},
      {"preset", true, true, kOk, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new window for each round, so that no mode carries over from the case before.
    CRecordingWindow w;
    const HWND h = w.GetSafeHwnd();
    ASSERT_TRUE(OpenEngineSession(nullptr, h));
    if (c.live) {
      ASSERT_EQ(EnableStatusNotify(h, 20, "Edit"), 1);
    }
    int counts[2];
    if (c.preset) {
      ASSERT_EQ(SelectPresetMode(h, -1, 1, counts), 1);
    }
    ASSERT_TRUE(BeginSalvoEdit(h, 0, 1));
    // The condition is never true, so this waits out the full time and collects what the start of
    // the edit sent. The clear then drops it, and the live statuses counted below come from the
    // end of the edit.
    w.WaitFor([] { return false; }, 100);
    w.Clear();
    ASSERT_EQ(EndSalvoEdit(h, 0, 1), 1);
    EXPECT_EQ(EndSalvoEdit(h, 0, 1), 0);
    if (c.liveResent) {
      EXPECT_TRUE(WaitStatuses(w, kStatusLive, static_cast<size_t>(c.liveResent)));
    } else {
      EXPECT_TRUE(Statuses(w, kStatusLive).empty());
    }
    w.Clear();
    // In the preset round the image still holds source 1 from the live round. The take of source 2
    // must leave that 1 in place; with equal sources a take that slipped through to the image
    // would go unseen.
    const int liveBefore = QueryDestination(0, 0, 3);
    const int source = c.preset ? 2 : 1;  // differs from what the live case left
    EXPECT_EQ(LogicalTake(levels, 3, source, h, 0), c.takeAfter);
    if (c.preset) {
      // The take went into the preset, not into the salvo or the router.
      ASSERT_TRUE(WaitStatuses(w, kStatusPreset, 1));
      EXPECT_EQ(Statuses(w, kStatusPreset)[0], (Status{3, 0, kStatusPreset, 2}));
      EXPECT_EQ(QueryDestination(0, 0, 3), liveBefore);
      EXPECT_EQ(ReleasePresetMode(h), 1);
    }
    // Holds in all three rounds: once the edit has ended, a take from that window no longer
    // reaches the salvo.
    EXPECT_EQ(GetSalvoCrosspoint(m_w, 0, 0, 3, 1), -1);
    CloseEngineSession(h);
  }
}

TEST_F(SalvoHostTest, CopyMergeCaptureAndClearChangeTheTargetAndShowIt) {
  EnterDemo();
  // The two salvos meet only at destination 2, level 0, where a holds source 2 and b holds 3; the
  // merge below is judged by that place.
  const int a = MakeSalvo({{1, 0, 0, 2}, {2, 0, 0, 2}});
  const int b = MakeSalvo({{2, 0, 0, 3}, {3, 1, 0, 1}});
  // Both salvos start unmodified from here, so the marks checked after the merge are due to the
  // merge.
  ASSERT_EQ(WriteSalvoFile(), 0);
  ClearMessages();

  // Merge: a's crosspoints added to b, a winning where both hold one.
  ASSERT_TRUE(MergeSalvo(m_w, a, b, 1));
  EXPECT_EQ(GetSalvoCrosspoint(m_w, b, 0, 1, 1), 2);
  EXPECT_EQ(GetSalvoCrosspoint(m_w, b, 0, 2, 1), 2);
  EXPECT_EQ(GetSalvoCrosspoint(m_w, b, 1, 3, 1), 1);
  EXPECT_TRUE(IsSalvoModified(m_w, b, 1));
  EXPECT_FALSE(IsSalvoModified(m_w, a, 1));
  // The caller was sent b as it now is.
  ASSERT_TRUE(WaitStatuses(*m_window, kStatusSalvo, 3));
  // Destinations 1 and 2 on level 0 and destination 3 on level 1. The exact count shows that empty
  // places are not sent.
  EXPECT_EQ(Statuses(*m_window, kStatusSalvo).size(), 3u);

  // Copy: b becomes a.
  ASSERT_TRUE(CopySalvo(m_w, a, b, 1));
  // The merge kept this place and the copy removes it: a copy replaces the target's crosspoints
  // instead of adding to them.
  EXPECT_EQ(GetSalvoCrosspoint(m_w, b, 1, 3, 1), -1);
  EXPECT_EQ(GetSalvoCrosspoint(m_w, b, 0, 1, 1), 2);

  // An editor of the salvo sees what a capture or a clear changed.
  ASSERT_EQ(EnableStatusNotify(m_w, 5, "Panel"), 1);
  // Gives the capture something to find: source 3 on destination 0 at levels 0 and 1 becomes the
  // whole content of the live image.
  int levels[16] = {1, 1};
  ASSERT_EQ(LogicalTake(levels, 0, 3, m_w, 0), kOk);  // live, demo: the image takes it
  ASSERT_EQ(QueryDestination(0, 1, 0), 3);
  CRecordingWindow editor;
  ASSERT_TRUE(OpenEngineSession(nullptr, editor.GetSafeHwnd()));
  m_attached.push_back(editor.GetSafeHwnd());
  ASSERT_TRUE(BeginSalvoEdit(editor.GetSafeHwnd(), b, 1));
  ASSERT_TRUE(WaitStatuses(editor, kStatusSalvo, 8));
  // The eight messages of the opening view have to be in before this, or late ones would mix with
  // those of the capture.
  editor.Clear();
  ASSERT_EQ(CopyRouterStateToSalvo(m_w, b, 1), 0);
  EXPECT_EQ(GetSalvoCrosspoint(m_w, b, 0, 0, 1), 3);
  EXPECT_EQ(GetSalvoCrosspoint(m_w, b, 1, 0, 1), 3);
  EXPECT_EQ(GetSalvoCrosspoint(m_w, b, 0, 1, 1), -1);  // capture replaces
  ASSERT_TRUE(WaitStatuses(editor, kStatusSalvo, 4));
  const std::vector<Status> captured = Statuses(editor, kStatusSalvo);
  // The places that b loses come first with source -1, then those it gains, so a client applying
  // the messages in order ends with the captured state.
  EXPECT_EQ(captured, (std::vector<Status>{{1, 0, kStatusSalvo, -1},
                                           {2, 0, kStatusSalvo, -1},
                                           {0, 0, kStatusSalvo, 3},
                                           {0, 1, kStatusSalvo, 3}}));
  editor.Clear();
  ASSERT_EQ(ClearSalvoCrossPoints(m_w, b, 1), 0);
  EXPECT_EQ(GetSalvoCrosspoint(m_w, b, 0, 0, 1), -1);
  ASSERT_TRUE(WaitStatuses(editor, kStatusSalvo, 2));
  // Two messages, one for each captured place. Places that were already empty are not repeated.
  for (const Status& s : Statuses(editor, kStatusSalvo)) EXPECT_EQ(s.source, -1);
}

TEST_F(SalvoHostTest, ReadSalvoFileDropsEditsMadeSinceTheWriteAndTellsEveryone) {
  EnterDemo();
  const int a = MakeSalvo({{1, 0, 0, 2}});
  ASSERT_EQ(SetSalvoName(m_w, a, "Kept", 1), 0);
  ASSERT_TRUE(IsAnySalvoModified(m_w, 1));
  ASSERT_EQ(WriteSalvoFile(), 0);
  EXPECT_FALSE(IsAnySalvoModified(m_w, 1));
  const std::string slv = DbPath("studio.SLV");
  // Kept to compare byte for byte after the edits below.
  const std::string written = ReadFile(slv);

  ASSERT_EQ(SetSalvoName(m_w, a, "Changed", 1), 0);
  ASSERT_TRUE(BeginSalvoEdit(m_w, a, 1));
  int levels[16] = {1};
  // Changes a stored crosspoint from source 2 to 3, and the next take adds one at destination 2.
  // The read has to undo both kinds of change.
  ASSERT_EQ(LogicalTake(levels, 1, 3, m_w, 0), kOk);
  ASSERT_EQ(LogicalTake(levels, 2, 0, m_w, 0), kOk);
  ASSERT_EQ(EndSalvoEdit(m_w, a, 1), 1);
  const int added = NewSalvo(m_w, 1);
  ASSERT_TRUE(IsSalvoModified(m_w, a, 1));
  EXPECT_EQ(ReadFile(slv), written);  // nothing is written behind the caller's back
  ClearMessages();

  ASSERT_EQ(ReadSalvoFile(), 0);
  ASSERT_TRUE(m_window->WaitForNamed(kMsgDBChanged, 1, 5000));
  // Position 0 means that the list change is the first message; others may follow, so the full
  // summary is not compared.
  EXPECT_EQ(m_window->Summary().find("RTTE_DBChanged:16:0"), 0u);
  EXPECT_FALSE(IsAnySalvoModified(m_w, 1));
  EXPECT_EQ(GetSalvoCount(m_w, 1), 1);
  // The salvo added after the write is not in the file, so its id becomes invalid again.
  EXPECT_FALSE(IsSalvoIDValid(m_w, 1, added));
  char name[32];
  ASSERT_EQ(GetSalvoName(m_w, a, name, 1), 0);
  EXPECT_STREQ(name, "Kept");
  EXPECT_EQ(GetSalvoCrosspoint(m_w, a, 0, 1, 1), 2);
  EXPECT_EQ(GetSalvoCrosspoint(m_w, a, 0, 2, 1), -1);

  // A deleted salvo counts as a change until the file is written.
  ASSERT_EQ(DeleteSalvo(m_w, a, 1), 0);
  // The store is empty now and has no salvo left to carry a mark, yet the deletion is still
  // reported.
  EXPECT_TRUE(IsAnySalvoModified(m_w, 1));
  ASSERT_EQ(WriteSalvoFile(), 0);
  EXPECT_FALSE(IsAnySalvoModified(m_w, 1));
}

TEST_F(SalvoHostTest, TheSalvoFileIsWrittenEvenForAnEmptyStore) {
  const std::string slv = DbPath("studio.SLV");
  ASSERT_FALSE(FileExists(slv));
  ASSERT_EQ(SaveRouterState(m_w), 1);
  ASSERT_TRUE(FileExists(slv));
  // The save has just made the file, so it is removed to show that WriteSalvoFile creates it
  // unaided.
  std::remove(slv.c_str());
  EXPECT_EQ(WriteSalvoFile(), 0);
  EXPECT_TRUE(FileExists(slv));
  ASSERT_EQ(ReadSalvoFile(), 0);
  EXPECT_EQ(GetSalvoCount(m_w, 1), 0);
  // What the save wrote comes back with the database.
  ASSERT_EQ(NewSalvo(m_w, 1), 0);
  ASSERT_EQ(SetSalvoName(m_w, 0, "Saved", 1), 0);
  ASSERT_EQ(SaveRouterState(m_w), 1);
  EXPECT_FALSE(IsAnySalvoModified(m_w, 1));
  CloseEngineSession(m_w);
  m_attached.clear();
  // Attaching while the old host still ran could join it and find the salvo in its memory, which
  // would prove nothing about the file.
  ASSERT_TRUE(WaitNoHost(10000));
  ASSERT_TRUE(Attach(m_db.c_str()));
  char name[32];
  ASSERT_EQ(GetSalvoName(m_w, 0, name, 1), 0);
  EXPECT_STREQ(name, "Saved");
}

TEST_F(SalvoHostTest, ACorruptSalvoFileIsRefusedAtStartLoggedAndToldToClients) {
  // The file is read when a host starts, so the fixture's own host must end before the first bad
  // file is put in place.
  CloseEngineSession(m_w);
  m_attached.clear();
  ASSERT_TRUE(WaitNoHost(10000));
  // Numbers are written low byte first: 300 is 0x012C and becomes the bytes 2C 01.
  auto u16 = [](int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; };
  auto u32 = [&](uint32_t v) { return u16(static_cast<int>(v & 0xFFFF)) + u16(static_cast<int>(v >> 16)); };
  // A salvo record is a two-byte id, 21 bytes of name and a four-byte crosspoint count, 27 bytes
  // in all. Each crosspoint after it takes five: one for the level and two each for destination
  // and source.
  auto salvo = [&](int id, uint32_t n) { return u16(id) + std::string(21, 'S') + u32(n); };
  auto xp = [&](int level, int dst, int src) { return std::string(1, static_cast<char>(level)) + u16(dst) + u16(src); };
  const std::string head1 = "VTSV" + u16(1);
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Each file starts well and breaks later. In the first, salvo 5 promises two crosspoints and one
  // follows; in the last, a good crosspoint stands ahead of level 17. A reader that kept what it
  // had read up to the error would show up in the salvo count below.
  const std::vector<Case> cases = {
      {"truncated", head1 + u16(2) + salvo(4, 1) + xp(1, 2, 3) + salvo(5, 2) + xp(1, 2, 3)},
      {"counts beyond the file", head1 + u16(1) + salvo(4, 40) + xp(1, 2, 3)},
      {"a salvo id above 254", head1 + u16(2) + salvo(4, 0) + salvo(300, 0)},
      {"a level above 15", head1 + u16(1) + salvo(4, 2) + xp(1, 2, 3) + xp(17, 2, 3)},
  };
  const std::string slv = DbPath("studio.SLV");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(slv, c.bytes);
    // The copy and the log of the round before are removed, so what is found below was made in
    // this round.
    std::remove((slv + ".bad").c_str());
    std::remove((m_programDir + "/engine.log").c_str());
    ASSERT_TRUE(Attach(m_db.c_str()));
    // None of the well-formed records ahead of the error are kept: a file is taken whole or not at
    // all.
    EXPECT_EQ(GetSalvoCount(m_w, 1), 0);
    EXPECT_EQ(GetLogicalSources(), 4);  // the database itself loaded
    const std::string log = ReadFile(m_programDir + "/engine.log");
    EXPECT_NE(log.find("studio.SLV\" is refused"), std::string::npos) << log;
    EXPECT_EQ(ReadFile(slv + ".bad"), c.bytes);
    // Every client can ask which file was refused, why, and where it is.
    char path[600], kept[600];
    EXPECT_EQ(GetSalvoFileFault(path, sizeof path, kept, sizeof kept), routerdb::kFileCorrupt);
    EXPECT_EQ(std::string(path), slv);
    EXPECT_EQ(std::string(kept), slv + ".bad");
    // A save afterwards does not lose what the refused file held, and the
    // written file is the database's salvo file again.
    ASSERT_EQ(SaveRouterState(m_w), 1);
    EXPECT_EQ(ReadFile(slv + ".bad"), c.bytes);
    // The successful save ends the reported state: the code is 0 and the path is empty, while the
    // kept copy stays on disk.
    EXPECT_EQ(GetSalvoFileFault(path, sizeof path, kept, sizeof kept), 0);
    EXPECT_STREQ(path, "");
    CloseEngineSession(m_w);
    m_attached.clear();
    ASSERT_TRUE(WaitNoHost(10000));
  }
}

TEST_F(SalvoHostTest, SixWindowsAskForPresetsAndTheSixthGetsNone) {
  EnterDemo();
  // Each client is a process of its own, so that one of them can be killed further down without
  // ending the test.
  std::vector<std::unique_ptr<Client>> clients;
  for (int i = 0; i < 6; ++i) {
    clients.push_back(std::make_unique<Client>());
    ASSERT_TRUE(clients.back()->Start());
    ASSERT_EQ(clients.back()->Attach("-"), 1);
  }
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // Salvo -1 asks for an empty preset. The answer is the result followed by the two counts, and
    // slots are handed out from 0 upwards in the order of asking.
    EXPECT_EQ(clients[i]->Salvo("SelectPresetMode", "-1 1"), "1 0 0");
    EXPECT_TRUE(IsPresetActive(i));
  }
  EXPECT_EQ(clients[5]->Salvo("SelectPresetMode", "-1 1"), "0 0 0");
  // A window that has a preset keeps its slot.
  EXPECT_EQ(clients[2]->Salvo("SelectPresetMode", "-1 1"), "1 0 0");
  EXPECT_EQ(clients[5]->SalvoInt("ReleasePresetMode"), 0);

  EXPECT_EQ(clients[1]->SalvoInt("ReleasePresetMode"), 1);
  EXPECT_FALSE(IsPresetActive(1));
  EXPECT_TRUE(IsPresetActive(0));
  // Slot 1 is the only free one and goes to the client refused before. Its former holder is then
  // the one left without.
  EXPECT_EQ(clients[5]->Salvo("SelectPresetMode", "-1 1"), "1 0 0");
  EXPECT_TRUE(IsPresetActive(1));
  EXPECT_EQ(clients[1]->Salvo("SelectPresetMode", "-1 1"), "0 0 0");

  // A killed holder's slot is freed when the host reaps its window.
  SetTimeScale(0.2);
  clients[3]->proc.Kill();
  EXPECT_TRUE(Eventually([] { return !IsPresetActive(3); }, 5000));
  // Client 1 was refused while all slots were taken, so this yes shows that the killed holder's
  // slot can really be used again.
  EXPECT_EQ(clients[1]->Salvo("SelectPresetMode", "-1 1"), "1 0 0");
  SetTimeScale(1.0);
}

TEST_F(SalvoHostTest, APresetLoadsASalvoCollectsTakesAndIsTakenOrReleased) {
  EnterDemo();
  const int id = MakeSalvo({{1, 0, 0, 2}, {1, 1, 0, 2}, {3, 0, 0, 1}});
  ASSERT_EQ(EnableStatusNotify(m_w, 5, "Panel"), 1);
  ClearMessages();
  int counts[2] = {-1, -1};
  ASSERT_EQ(SelectPresetMode(m_w, id, 1, counts), 1);
  // Three crosspoints but a count of 2: destination 1 is stored on two levels and counts once,
  // destination 3 makes the second. After the take to destination 2 below, the count for
  // TakePreset is 3.
  EXPECT_EQ(counts[0], 2);
  EXPECT_EQ(counts[1], 0);
  EXPECT_TRUE(IsPresetActive(0));
  ASSERT_TRUE(WaitStatuses(*m_window, kStatusPreset, 3));
  EXPECT_EQ(Statuses(*m_window, kStatusPreset), (std::vector<Status>{{1, 0, kStatusPreset, 2},
                                                                     {1, 1, kStatusPreset, 2},
                                                                     {3, 0, kStatusPreset, 1}}));
  // Takes go into the preset; the live image does not move.
  int levels[16] = {1};
  ASSERT_EQ(LogicalTake(levels, 2, 3, m_w, 0), kOk);
  EXPECT_EQ(QueryDestination(0, 0, 2), -1);
  ASSERT_TRUE(WaitStatuses(*m_window, kStatusPreset, 4));
  ClearMessages();

  ASSERT_EQ(TakePreset(m_w, 0, counts), kOk);
  EXPECT_EQ(counts[0], 3);
  EXPECT_EQ(counts[1], 0);
  EXPECT_FALSE(IsPresetActive(0));
  EXPECT_EQ(QueryDestination(0, 0, 1), 2);
  EXPECT_EQ(QueryDestination(0, 1, 1), 2);
  EXPECT_EQ(QueryDestination(0, 0, 3), 1);
  EXPECT_EQ(QueryDestination(0, 0, 2), 3);
  // The preset view is emptied, and the window is live again.
  ASSERT_TRUE(WaitStatuses(*m_window, kStatusPreset, 4));
  // One message for each of the four crosspoints, the three loaded and the one taken, each now
  // with source -1.
  for (const Status& s : Statuses(*m_window, kStatusPreset)) EXPECT_EQ(s.source, -1);
  EXPECT_EQ(TakePreset(m_w, 0, counts), kNoRouterResponse);
  ASSERT_EQ(LogicalTake(levels, 2, 0, m_w, 0), kOk);
  EXPECT_EQ(QueryDestination(0, 0, 2), 0);

  // Released instead: nothing reaches the image.
  ASSERT_EQ(SelectPresetMode(m_w, -1, 1, counts), 1);
  EXPECT_EQ(counts[0], 0);
  ASSERT_EQ(LogicalTake(levels, 2, 1, m_w, 0), kOk);
  ASSERT_EQ(ReleasePresetMode(m_w), 1);
  EXPECT_EQ(ReleasePresetMode(m_w), 0);
  // Destination 2 still has the 0 of the live take; the 1 that went into the released preset is
  // gone.
  EXPECT_EQ(QueryDestination(0, 0, 2), 0);

  // A salvo fires the same way (demo: the image takes it).
  const int other = MakeSalvo({{0, 1, 0, 3}, {1, 0, 0, 3}});
  ASSERT_EQ(FireSalvo(m_w, other, 1, 0, counts), kOk);
  EXPECT_EQ(counts[0], 2);
  EXPECT_EQ(counts[1], 0);
  EXPECT_EQ(QueryDestination(0, 1, 0), 3);
  EXPECT_EQ(QueryDestination(0, 0, 1), 3);
}

TEST_F(SalvoHostTest, GpiChangesReachEveryWindowOnce) {
  Client other;
  ASSERT_TRUE(other.Start());
  ASSERT_EQ(other.Attach("-"), 1);
  ClearMessages();
  EXPECT_EQ(other.proc.CallInt("salvo SetGpiState 7 39 513"), 0);
  // 513 is 0x0201, with both bytes in use, so a state cut to one byte anywhere on its way would
  // not read back as 513.
  EXPECT_EQ(GetGpiState(7, 39), 513);
  ASSERT_TRUE(m_window->WaitForNamed(kMsgGpiChanged, 1, 5000));
  const RecordedMessage m = m_window->Named(kMsgGpiChanged)[0];
  EXPECT_EQ(m.wParam, 7u);
  EXPECT_EQ(CNX_GPI_Interface::ChangeIndex(m.lParam), 39);
  EXPECT_EQ(CNX_GPI_Interface::ChangeState(m.lParam), 513);
  // The client that made the change is told as well, like the other windows.
  EXPECT_NE(other.Msgs().find("GPI_Changed:7:"), std::string::npos);
  // The same state again changes nothing and tells no one.
  EXPECT_EQ(SetGpiState(7, 39, 513), 0);
  // The limits are 0 to 15 for the first argument, 0 to 39 for the second and 0 to 65535 for the
  // state. Each call is one past its limit.
  EXPECT_EQ(SetGpiState(16, 0, 1), kOutOfRange);
  EXPECT_EQ(SetGpiState(0, 40, 1), kOutOfRange);
  EXPECT_EQ(SetGpiState(0, 0, 65536), kOutOfRange);
  ASSERT_EQ(SetGpiState(0, 0, 1), 0);
  ASSERT_TRUE(m_window->WaitForNamed(kMsgGpiChanged, 2, 5000));
  // The second message belongs to the change at 0, so neither the repeated state nor the three
  // refused calls sent one in between.
  EXPECT_EQ(m_window->Named(kMsgGpiChanged)[1].wParam, 0u);
  SetGpiState(7, 39, 0);
  SetGpiState(0, 0, 0);
}

TEST_F(SalvoHostTest, SharedSectionCallsKeepFontsSwitchesAndTheControllingWindow) {
  // Acquired for the window that is then passed to both font setters; TearDown gives it back.
  ASSERT_EQ(AcquireWriteToken(m_w), 1);
  LOGFONTA soft{};
  soft.lfHeight = -13;
  soft.lfWeight = 700;
  std::strcpy(soft.lfFaceName, "Soft Face");
  LOGFONTA hard{};
  hard.lfHeight = 40;
  std::strcpy(hard.lfFaceName, "Hard Face");
  ASSERT_EQ(SetSoftPanelFont(&soft, m_w), kOk);
  ASSERT_EQ(SetHardPanelFont(&hard, m_w), kOk);
  LOGFONTA got{};
  ASSERT_EQ(GetSoftPanelFont(&got), kOk);
  EXPECT_EQ(got.lfHeight, -13);
  EXPECT_EQ(got.lfWeight, 700);
  EXPECT_STREQ(got.lfFaceName, "Soft Face");
  // Read into the same structure as the soft font, so the new height and face name show that the
  // two fonts are stored apart.
  ASSERT_EQ(GetHardPanelFont(&got), kOk);
  EXPECT_EQ(got.lfHeight, 40);
  EXPECT_STREQ(got.lfFaceName, "Hard Face");
  EXPECT_EQ(GetSoftPanelFont(nullptr), kOutOfRange);

  // The call returns the setting it replaces, which lets the three lines check each other: 1 is
  // set, replaced by 0, and the first value is put back last.
  const int before = SetAutoSendSettings(1);
  EXPECT_EQ(SetAutoSendSettings(0), 1);
  EXPECT_EQ(SetAutoSendSettings(before), 0);

  EngineNoOp();
  EngineNoOp(42);

  // The controlling window is forgotten when it detaches.
  CRecordingWindow panel;
  ASSERT_TRUE(OpenEngineSession(nullptr, panel.GetSafeHwnd()));
  EXPECT_EQ(SetControllingWindow(panel.GetSafeHwnd()), panel.GetSafeHwnd());
  EXPECT_EQ(GetControllingWindow(), panel.GetSafeHwnd());
  CloseEngineSession(panel.GetSafeHwnd());
  EXPECT_EQ(GetControllingWindow(), 0u);

  // The router-service transfers are not available here.
  EXPECT_FALSE(LoadSalvos(nullptr, nullptr));
  EXPECT_FALSE(SaveSalvos(nullptr, nullptr, 4));
}

namespace {

TEST_F(SalvoHostTest, OneRequestGivesEveryStoredCrosspointAsThePlaceByPlaceCallDoes) {
  EnterDemo();
  // Destination 3 of a four-by-four, two-level database: a stored disconnect
  // (-1) reads like a place that stores nothing.
  const int id = MakeSalvo({{1, 0, 0, 2}, {1, 1, 0, 3}, {0, 1, 0, 0}, {3, 0, 0, -1}, {2, 1, 0, 1}});
  SalvoPoint points[16] = {};
  const int n = GetSalvoCrosspoints(m_w, id, points, 16, 1);
  // The list may hold the disconnect as an entry with source -1 or leave it out, so both 4 and 5
  // are accepted. The upper bound also keeps the loops below inside the array.
  ASSERT_GE(n, 4);
  ASSERT_LE(n, 16);
  int listed = 0;
  for (int level = 0; level < 2; ++level) {
    for (int destination = 0; destination < 4; ++destination) {
      SCOPED_TRACE(testing::Message() << "level " << level << " destination " << destination);
      // Starts at -1, so a place missing from the list compares equal to the -1 that the single
      // call gives for it.
      int fromList = -1;
      for (int i = 0; i < n; ++i)
        if (points[i].level == level && points[i].destination == destination) fromList = points[i].source;
      EXPECT_EQ(fromList, GetSalvoCrosspoint(m_w, id, level, destination, 1));
      if (fromList >= 0) ++listed;
    }
  }
  EXPECT_EQ(listed, 4);
  // By destination, then level.
  for (int i = 1; i < n; ++i) {
    // Strictly increasing, so a place listed twice fails too.
    const bool ordered = points[i - 1].destination < points[i].destination ||
                         (points[i - 1].destination == points[i].destination && points[i - 1].level < points[i].level);
    EXPECT_TRUE(ordered) << i;
  }
  // A short buffer gets the first ones and the whole count.
  SalvoPoint two[2] = {};
  // The return value is how many are stored, not how many were copied, so a caller can tell that
  // its buffer was too short.
  EXPECT_EQ(GetSalvoCrosspoints(m_w, id, two, 2, 1), n);
  EXPECT_EQ(two[1].destination, points[1].destination);
  EXPECT_EQ(two[1].source, points[1].source);
  // A null buffer of length 0 only asks for the count. Null with a length of 4 is refused with -2
  // below.
  EXPECT_EQ(GetSalvoCrosspoints(m_w, id, nullptr, 0, 1), n);

  // The codes of the place-by-place call.
  EXPECT_EQ(GetSalvoCrosspoints(m_w, id, points, 16, 0), -1);
  EXPECT_EQ(GetSalvoCrosspoints(m_w, 200, points, 16, 1), -2);
  EXPECT_EQ(GetSalvoCrosspoints(m_w, -1, points, 16, 1), -2);
  EXPECT_EQ(GetSalvoCrosspoints(m_w, id, nullptr, 4, 1), -2);
  const int empty = NewSalvo(m_w, 1);
  // A salvo with nothing stored answers 0 and not -1, which here means only that the flag was 0.
  EXPECT_EQ(GetSalvoCrosspoints(m_w, empty, points, 16, 1), 0);
}

}  // namespace
