// The logical database in a running engine: push and pull through the bulk
// mappings, the write token on every request setter, range checks, and the
// database files (save, save as, open, corrupt files, a host killed during
// or after a save).

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/EngineSettingsRecord.h"
#include "common/NX_DatabaseFile.h"
#include "common/NX_MemoryMappedFile.h"
#include "common/RouterImage.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "engine/SharedSection.h"
#include "engine/tests/EngineFixture.h"
#include "platform/core/KernelObjects.h"
#include "platform/core/ProcessTable.h"
#include "tools/testclient/QuillonExchange.h"
#include "tools/testclient/TestClientProcess.h"
#include "tools/testclient/TestDatabase.h"
#include "platform/testing/TestFiles.h"

using namespace engine;

namespace {

using testenv::ReadFile;
using testenv::WriteFile;

// Reduces the whole database as the engine holds it to one string, so that two states compare with
// a single equality check. A failed pull gives a text of its own, which then shows up in the
// failed comparison.
std::string PullDigest(HWND hwnd) {
  CRouterImage image;
  if (!testclient::PullDatabase(image, hwnd)) return "pull failed";
  return testclient::DigestDatabase(image);
}

// The settings as a comparable record.
CEngineSettingsRecord Settings() {
  // The record is copied into the return value before the lock's destructor runs, so the caller
  // gets a consistent snapshot and holds no lock while comparing it.
  SharedSection* s = Section();
  SectionLock lock(s);
  return s->settings;
}

// Starts each test attached to studio.da4 with the write token held. The fixture's window handle
// serves both as the session's window and as the key that the setters check, so a test that
// releases the token or restarts the host has to take it again before it next writes.
class DatabaseTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    m_db = DbPath("studio.da4");
    ASSERT_TRUE(Attach(m_db.c_str()));
    m_key = m_window->GetSafeHwnd();
    ASSERT_EQ(AcquireWriteToken(m_key), 1);
  }
  void TearDown() override {
    // The result is not checked, because some tests have already closed the session or ended the
    // host by this point.
    ReleaseWriteToken(m_key);
    EngineTest::TearDown();
  }

  // Pushes a generated database and some settings.
  std::string PushGenerated(int n, unsigned seed) {
    CRouterImage image;
    testclient::FillTestDatabase(image, n, seed);
    // EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
    // function that returns a string. The same count and seed are all that a test needs to name a
    // database.
    EXPECT_EQ(testclient::PushDatabase(image, m_key), 0);
    return testclient::DigestDatabase(image);
  }

  // Kept as a member because several tests attach to or reopen the same file after a restart.
  std::string m_db;
  HWND m_key = 0;
};

}  // namespace

// The second process attaches through a window of its own and computes the digest itself, so
// equality shows that it sees the pushed state and not a copy private to this process.
TEST_F(DatabaseTest, PushThenPullGivesTheSameDatabaseInEveryProcess) {
  const std::string pushed = PushGenerated(1000, 11);
  EXPECT_EQ(PullDigest(m_key), pushed);
  CTestClientProcess other;
  ASSERT_TRUE(other.Start());
  const std::string w = other.Call("window");
  ASSERT_EQ(other.CallInt("attach " + w + " -"), 1);
  EXPECT_EQ(other.Call("pulldigest " + w), pushed);
}

// Tries the push in both states that must refuse it: first with the token free, then with another
// key holding it. The digest after each attempt shows that no part of the push got through.
TEST_F(DatabaseTest, PushWithoutTheTokenChangesNothing) {
  const std::string before = PushGenerated(300, 1);
  CRouterImage other;
  // A different size and seed make the second database differ from the first, so an accepted push
  // would change the digest.
  testclient::FillTestDatabase(other, 200, 2);
  // Level colours are the one definition without a write key: keep them.
  for (int k = 0; k < 16; ++k) other.SetLevelColor(k, GetLevelColor(k));
  ASSERT_EQ(ReleaseWriteToken(m_key), kOk);
  EXPECT_EQ(testclient::PushDatabase(other, m_key), kNoTokenHeld);
  EXPECT_EQ(PullDigest(m_key), before);
  // Another key holds it.
  ASSERT_EQ(AcquireWriteToken(0x00C00099), 1);
  EXPECT_EQ(testclient::PushDatabase(other, m_key), kTokenHeldByOther);
  EXPECT_EQ(PullDigest(m_key), before);
  ReleaseWriteToken(0x00C00099);
}

// Offers the bulk setters mappings that are too small, or that carry an impossible count, and
// expects kOutOfRange from each. The names stored beforehand must still be there afterwards, so a
// refusal may not come after a partial write.
TEST_F(DatabaseTest, BulkPushesThatDoNotFitTheirMappingAreRefused) {
  ASSERT_EQ(AddCategoryName("Kept", m_key), 0);
  struct Case {
    const char* what;
    const char* call;
    size_t size;
    // Overwrites the first four bytes of the mapping, where the category call has its count. The
    // other cases simply get 0 there, since what is wrong with them is the size.
    int32_t countAt0;
    std::function<int()> push;
  };
  // The category mappings have 112 + 2 * 28 = 168 bytes, so a count of 1000 cannot fit, and -1
  // tests the lower end, which a check against an upper limit alone would let through.
  const std::vector<Case> cases = {
      {"category count far beyond the mapping", "SetQuillonCategoryDefinitions", 112 + 2 * 28, 1000,
       [&] { return SetQuillonCategoryDefinitions(m_key); }},
      {"negative category count", "SetQuillonCategoryDefinitions", 112 + 2 * 28, -1,
       [&] { return SetQuillonCategoryDefinitions(m_key); }},
      {"index mapping without its header", "SetQuillonIndexDefinitions", 60, 0,
       [&] { return SetQuillonIndexDefinitions(m_key); }},
      {"source mapping for half the count", "SetQuillonSourceDefinitions", 50 * 220, 0,
       [&] { return SetQuillonSourceDefinitions(m_key); }},
      {"status names for too few inputs", "SetQuillonStatusNames", 400, 0,
       [&] { return SetQuillonStatusNames(m_key); }},
  };
  // With 100 sources set, the 50 * 220 = 11000 bytes offered above cover only half of them.
  ASSERT_EQ(SetLogicalSources(100, m_key), kOk);
  for (int k = 0; k < 16; ++k) ASSERT_EQ(SetPhysicalSource(k, 0, -2, m_key), kOk);
  // A marker to look for at the end, like the category added at the start.
  ASSERT_EQ(SetSourceName(0, "Kept", m_key), kOk);
  {
    // Two inputs on level 0 make the status-name mapping need 800 bytes.
    CNX_MemoryMappedFile m("REPMMF_SetQuillonPhysicalSize", 128);
    auto* p = static_cast<int32_t*>(m.MapView());
    // With this count the 400 bytes of the status-name case are half of what is needed.
    p[0] = 2;
    ASSERT_EQ(SetQuillonPhysicalSize(m_key), kOk);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The setter finds its data by the mapping's name, "REPMMF_" plus the name of the call. The
    // object lives for one pass of the loop, so it is still there during the push and gone before
    // the next case makes its own.
    CNX_MemoryMappedFile m((std::string("REPMMF_") + c.call).c_str(), static_cast<DWORD>(c.size));
    auto* p = static_cast<uint8_t*>(m.MapView());
    ASSERT_NE(p, nullptr);
    std::memset(p, 'Z', c.size);  // names without terminators, ids garbage
    std::memcpy(p, &c.countAt0, 4);
    EXPECT_EQ(c.push(), kOutOfRange);
  }
  // A call whose mapping the caller never made.
  EXPECT_EQ(SetQuillonDestinationDefinitions(m_key), kOutOfRange);
  char name[32];
  // Still one category and the first source's name: none of the refused pushes replaced or cleared
  // anything.
  EXPECT_EQ(GetCategoryNameCount(), 1);
  EXPECT_EQ(GetCategoryName(0, name), kOk);
  EXPECT_STREQ(name, "Kept");
  EXPECT_EQ(GetSourceName(0, name), kOk);
  EXPECT_STREQ(name, "Kept");
}

// Runs each setter through three token states: free, held by another key, and held by the caller.
// The same arguments are used each time, so only the token can account for the different results.
TEST_F(DatabaseTest, EveryRequestSetterChecksTheWriteToken) {
  // Four logical objects here and four physical ones below make index 1 and physical number 3
  // valid, so the last call of each round can succeed.
  ASSERT_EQ(SetLogicalSources(4, m_key), kOk);
  ASSERT_EQ(SetLogicalDestinations(4, m_key), kOk);
  {
    CNX_MemoryMappedFile m("REPMMF_SetQuillonPhysicalSize", 128);
    auto* p = static_cast<int32_t*>(m.MapView());
    // The 128 bytes are 32 counts of four bytes each.
    for (int i = 0; i < 32; ++i) p[i] = 4;
    ASSERT_EQ(SetQuillonPhysicalSize(m_key), kOk);
  }
  // Only level 0 is set; the remaining 15 elements are zero.
  const int levels[16] = {1};
  struct Setter {
    const char* name;
    std::function<int(HWND)> call;
  };
  // The two Add calls return the new id, which is folded to 0 here so that one expected value fits
  // the whole table. ResetSettings has to stay last: it empties the database, after which index 1
  // would no longer exist for the setters above it.
  const std::vector<Setter> setters = {
      {"SetSourceName", [](HWND k) { return SetSourceName(1, "Cam", k); }},
      {"SetDestinationName", [](HWND k) { return SetDestinationName(1, "Mon", k); }},
      {"SetLogicalSources", [](HWND k) { return SetLogicalSources(4, k); }},
      {"SetLogicalDestinations", [](HWND k) { return SetLogicalDestinations(4, k); }},
      {"SetSourceValidLevels", [&](HWND k) { return SetSourceValidLevels(1, levels, k); }},
      {"SetDestinationValidLevels", [&](HWND k) { return SetDestinationValidLevels(1, levels, k); }},
      {"SetPhysicalSource", [](HWND k) { return SetPhysicalSource(0, 1, 3, k); }},
      {"SetPhysicalDestination", [](HWND k) { return SetPhysicalDestination(0, 1, 3, k); }},
      {"SetSourceIcon", [](HWND k) { return SetSourceIcon(1, 5, k); }},
      {"SetDestinationIcon", [](HWND k) { return SetDestinationIcon(1, 5, k); }},
      {"SetPhysSourceName", [](HWND k) { return SetPhysSourceName(0, 2, "In 3", k); }},
      {"SetPhysStatusNameDirty", [](HWND k) { return SetPhysStatusNameDirty(0, 2, 1, k); }},
      {"AddCategoryName", [](HWND k) { const int id = AddCategoryName("Cameras", k); return id >= 0 ? 0 : id; }},
      {"AddIndexName", [](HWND k) { const int id = AddIndexName("News", k); return id >= 0 ? 0 : id; }},
      {"SetQuillonPhysicalSize",
       [](HWND k) {
         // Made anew for each call, because the mapping ends with this scope and the setter runs
         // three times.
         CNX_MemoryMappedFile m("REPMMF_SetQuillonPhysicalSize", 128);
         auto* p = static_cast<int32_t*>(m.MapView());
         for (int i = 0; i < 32; ++i) p[i] = 4;
         return SetQuillonPhysicalSize(k);
       }},
      {"ResetSettings", [](HWND k) { return ResetSettings(k); }},
  };
  const HWND other = 0x00C00077;
  // Each round begins and ends with the fixture's key holding the token. The release at the top of
  // the next round, and the one after the loop in TearDown, rely on that.
  for (const Setter& s : setters) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(ReleaseWriteToken(m_key), kOk);
    EXPECT_EQ(s.call(m_key), kNoTokenHeld);
    ASSERT_EQ(AcquireWriteToken(other), 1);
    EXPECT_EQ(s.call(m_key), kTokenHeldByOther);
    ASSERT_EQ(ReleaseWriteToken(other), kOk);
    ASSERT_EQ(AcquireWriteToken(m_key), 1);
    EXPECT_EQ(s.call(m_key), kOk);
  }
}

// Tests values on and just past the limits: with 3 logical objects the last valid index is 2, and
// with 5 physical ones it is 4. Negative numbers are tried as well, since a check of the upper end
// alone would let them through.
TEST_F(DatabaseTest, RequestCallsCheckBothEndsOfEveryRange) {
  ASSERT_EQ(SetLogicalSources(3, m_key), kOk);
  ASSERT_EQ(SetLogicalDestinations(3, m_key), kOk);
  {
    CNX_MemoryMappedFile m("REPMMF_SetQuillonPhysicalSize", 128);
    auto* p = static_cast<int32_t*>(m.MapView());
    for (int i = 0; i < 32; ++i) p[i] = 5;
    ASSERT_EQ(SetQuillonPhysicalSize(m_key), kOk);
  }
  char name[64] = "x";
  int levels[16];
  // 20 characters is the longest name accepted, so the pair lies on either side of that limit.
  const std::string n21(21, 'n'), n20(20, 'n');
  struct Case {
    const char* what;
    std::function<int()> call;
    int expected;
  };
  // The order matters little, but the codes differ by cause. Category id 1000 is outside the
  // range, while 7 is a possible id that nobody has added, hence kNotFound. AddCategoryName
  // reports failures as negative numbers because its results from 0 up are ids. Physical number -1
  // is accepted for a source and refused for a destination.
  const std::vector<Case> cases = {
      {"name of source -1", [&] { return GetSourceName(-1, name); }, kOutOfRange},
      {"name of source 3 of 3", [&] { return GetSourceName(3, name); }, kOutOfRange},
      {"name of destination -1", [&] { return GetDestinationName(-1, name); }, kOutOfRange},
      {"name of 21 characters", [&] { return SetSourceName(0, n21.c_str(), m_key); }, kTooLong},
      {"name of 20 characters", [&] { return SetSourceName(0, n20.c_str(), m_key); }, kOk},
      {"null name", [&] { return SetDestinationName(0, nullptr, m_key); }, kOutOfRange},
      {"sources -1", [&] { return SetLogicalSources(-1, m_key); }, kOutOfRange},
      {"sources 16384", [&] { return SetLogicalSources(16384, m_key); }, kOutOfRange},
      {"physical on level 16", [&] { return SetPhysicalSource(16, 0, 1, m_key); }, kOutOfRange},
      {"physical on level -1", [&] { return SetPhysicalSource(-1, 0, 1, m_key); }, kOutOfRange},
      {"physical 5 of 5", [&] { return SetPhysicalSource(0, 0, 5, m_key); }, kOutOfRange},
      {"physical -3", [&] { return SetPhysicalSource(0, 0, -3, m_key); }, kOutOfRange},
      {"X on a source", [&] { return SetPhysicalSource(0, 0, -1, m_key); }, kOk},
      {"X on a destination", [&] { return SetPhysicalDestination(0, 0, -1, m_key); }, kOutOfRange},
      {"physical of destination 3", [&] { return SetPhysicalDestination(0, 3, 1, m_key); }, kOutOfRange},
      {"logical of physical -1", [&] { return GetLogicalSource(0, -1); }, kOutOfRange},
      {"logical on level 16", [&] { return GetLogicalDestination(16, 0); }, kOutOfRange},
      {"valid levels of source 3", [&] { return GetSourceValidLevels(3, levels); }, kOutOfRange},
      {"icon -2", [&] { return SetSourceIcon(0, -2, m_key); }, kOutOfRange},
      {"icon of source 9", [&] { return SetSourceIcon(9, 1, m_key); }, kOutOfRange},
      {"physical count of level 16", [&] { return GetPhysicalSources(16); }, kOutOfRange},
      {"status name of input 5 of 5", [&] { return GetPhysSourceName(0, 5, name); }, kOutOfRange},
      {"status name on level -1", [&] { return SetPhysSourceName(-1, 0, "A", m_key); }, kOutOfRange},
      {"status name of 21", [&] { return SetPhysSourceName(0, 0, n21.c_str(), m_key); }, kTooLong},
      {"category id 1000", [&] { return GetCategoryName(1000, name); }, kOutOfRange},
      {"category id -1", [&] { return GetIndexName(-1, name); }, kOutOfRange},
      {"unknown category id", [&] { return GetCategoryName(7, name); }, kNotFound},
      {"category name of 21", [&] { return AddCategoryName(n21.c_str(), m_key); }, -4},
      {"empty category name", [&] { return AddCategoryName("", m_key); }, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.call(), c.expected);
  }
  // A refused read also empties the caller's buffer, so no name from an earlier call is left in it
  // to be taken for the answer.
  EXPECT_EQ(GetSourceName(3, name), kOutOfRange);
  EXPECT_STREQ(name, "");
  // The largest count itself is still accepted, which sets the limit from the inside.
  EXPECT_EQ(SetLogicalSources(kMaxLogical, m_key), kOk);
  EXPECT_EQ(GetLogicalSources(), kMaxLogical);
}

// Checks the reverse lookup from a physical number to a logical source: which source answers when
// several share an input, and what an unused input or a level that is not valid gives.
TEST_F(DatabaseTest, LogicalObjectsFollowTheirPhysicalNumbers) {
  ASSERT_EQ(SetLogicalSources(3, m_key), kOk);
  {
    CNX_MemoryMappedFile m("REPMMF_SetQuillonPhysicalSize", 128);
    auto* p = static_cast<int32_t*>(m.MapView());
    // Eight on each level, so that inputs 4 to 6 used below are in range.
    for (int i = 0; i < 32; ++i) p[i] = 8;
    ASSERT_EQ(SetQuillonPhysicalSize(m_key), kOk);
  }
  int valid[16] = {};
  // All three sources are valid on level 2 and nowhere else.
  valid[2] = 1;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(SetSourceValidLevels(i, valid, m_key), kOk);
    // Source 0 gets input 6, sources 1 and 2 both get input 4, and input 5 stays unused for the
    // kNotFound check.
    ASSERT_EQ(SetPhysicalSource(2, i, i == 0 ? 6 : 4, m_key), kOk);
  }
  // Two sources share input 4: the lower number answers.
  EXPECT_EQ(GetLogicalSource(2, 4), 1);
  EXPECT_EQ(GetLogicalSource(2, 6), 0);
  EXPECT_EQ(GetLogicalSource(2, 5), kNotFound);
  EXPECT_EQ(GetLogicalSource(3, 4), kNotFound);  // not valid on level 3
  int back[16];
  ASSERT_EQ(GetSourceValidLevels(1, back), kOk);
  EXPECT_EQ(std::vector<int>(back, back + 16), std::vector<int>(valid, valid + 16));
  // Icon 0 is a real icon, unlike -1, so the first entry must come back with its name and not be
  // taken for no icon.
  ASSERT_EQ(SetSourceIcon(2, 0, m_key), kOk);
  EXPECT_STREQ(GetEngineIconName(GetSourceIcon(2)), "IDI_VTR");
  EXPECT_EQ(GetSourceIcon(1), nullptr);  // icon -1: none
}

// Steps two windows through the same list in turn. With one shared position each walk would miss
// the records that the other one took, and neither could collect "ABC".
TEST_F(DatabaseTest, CategoryWalksArePerWindow) {
  for (const char* n : {"A", "B", "C"}) ASSERT_GE(AddCategoryName(n, m_key), 0);
  CRecordingWindow second;
  ASSERT_TRUE(OpenEngineSession(nullptr, second.GetSafeHwnd()));
  const HWND first = m_key;
  // Both walks are put at the start first, so the result does not depend on where a window's
  // position was before.
  RewindCategoryNames(first);
  RewindCategoryNames(second.GetSafeHwnd());
  CNX_CategoryRecord rec;
  std::string a, b;
  // Interleaved walks each see the whole list.
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(GetNextCategoryName(&rec, first), 1);
    a += rec.name;
    ASSERT_EQ(GetNextCategoryName(&rec, second.GetSafeHwnd()), 1);
    b += rec.name;
  }
  // After the three records the walk reports 0, which is how a caller's loop learns that it is at
  // the end.
  EXPECT_EQ(GetNextCategoryName(&rec, first), 0);
  EXPECT_EQ(a, "ABC");
  EXPECT_EQ(b, "ABC");
  CloseEngineSession(second.GetSafeHwnd());
}

// Saves, kills the host with a signal it cannot catch, and attaches again. What comes back must
// equal what was there before, for the database and for the settings, so neither may depend on an
// orderly shutdown.
TEST_F(DatabaseTest, SavedStateSurvivesAKilledHost) {
  const std::string pushed = PushGenerated(2000, 5);
  // Gives several settings values of their own, so that a restart which merely restored defaults
  // would fail the comparison.
  ASSERT_EQ(SetSystemName("North Studio", m_key), kOk);
  ASSERT_EQ(SetConnectionType(kConnIp, m_key), kOk);
  ASSERT_EQ(AddIpAddress("10.1.2.3", m_key), kOk);
  ASSERT_EQ(SetLevelName(15, "Timecode", m_key), kOk);
  ASSERT_EQ(SetLevelColor(15, RGB(1, 2, 3)), kOk);
  ASSERT_EQ(SaveRouterState(m_key), 1);
  EXPECT_EQ(GetLastSaveResult(), 1);
  // Both snapshots are taken while the first host still runs, since they are the reference for the
  // state after the restart.
  const CEngineSettingsRecord saved = Settings();
  const std::string digest = PullDigest(m_key);
  EXPECT_NE(ReadFile(DbPath("studio.SLV")), "");  // the salvo file is always written

  const int host = HostPid();
  ASSERT_GT(host, 0);
  kill(host, SIGKILL);
  // The next Attach must start a new host, so the test waits until the old one is gone.
  ASSERT_TRUE(WaitNoHost(5000));
  EXPECT_EQ(GetClientCount(), 0);
  // Everything in the section that the dead host cannot vouch for is reset
  // by the next start; the files bring it back.
  ClearMessages();
  ASSERT_TRUE(Attach(m_db.c_str()));
  // Code 4 is what a start reports for a database it could not load; its absence shows that the
  // saved file was accepted.
  EXPECT_EQ(m_window->Summary().find("RTTE_InitError:4"), std::string::npos);
  EXPECT_EQ(PullDigest(m_key), digest);
  EXPECT_TRUE(Settings() == saved);
  char name[64];
  GetSystemName(name);
  EXPECT_STREQ(name, "North Studio");
  (void)pushed;
}

TEST_F(DatabaseTest, SaveKilledMidwayLeavesTheOldFileOrTheNewOne) {
  // A full-size database takes long enough to write that a kill half-way
  // through the measured save time lands inside the write.
  CRouterImage older, newer;
  // The two databases have the same size, so the time measured for saving the first is a fair
  // estimate for the second.
  testclient::FillTestDatabase(older, kMaxLogical, 9);
  testclient::FillTestDatabase(newer, kMaxLogical, 10);
  ASSERT_EQ(testclient::PushDatabase(older, m_key), 0);
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(SaveRouterState(m_key), 1);
  const auto saveUs =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
  // Kept to tell afterwards which of the two versions the kill left on disk.
  const std::string oldBytes = ReadFile(m_db);
  // Changes only the running state; the file still holds the older database until the next save.
  ASSERT_EQ(testclient::PushDatabase(newer, m_key), 0);

  // The save is asked for by a second process, which leaves this one free to time the kill.
  CTestClientProcess saver;
  ASSERT_TRUE(saver.Start());
  const std::string w = saver.Call("window");
  ASSERT_EQ(saver.CallInt("attach " + w + " -"), 1);
  // The process id is fetched before the save starts, so that the lookup does not eat into the
  // measured delay.
  const int host = HostPid();
  ASSERT_TRUE(saver.Send("save " + w));
  // If the first save took 40 ms, the kill comes after 20.
  usleep(static_cast<useconds_t>(saveUs / 2));
  kill(host, SIGKILL);
  ASSERT_TRUE(WaitNoHost(5000));

  CRouterImage image;
  CEngineSettingsRecord settings;
  // The file must load whatever the moment of the kill; a mixture of old and new bytes would fail
  // here or in the digest check below.
  ASSERT_EQ(CNX_DatabaseFile::Read(m_db.c_str(), image, settings), 0) << "the file on disk is damaged";
  const std::string onDisk = testclient::DigestDatabase(image);
  // The kill may land before or after the new file takes effect, so either outcome is accepted,
  // but the content must match one of the two databases completely.
  if (ReadFile(m_db) == oldBytes)
    EXPECT_EQ(onDisk, testclient::DigestDatabase(older));
  else
    EXPECT_EQ(onDisk, testclient::DigestDatabase(newer));
  // The next start loads it (a leftover temporary file is not in the way).
  ClearMessages();
  ASSERT_TRUE(Attach(m_db.c_str()));
  EXPECT_EQ(m_window->Summary().find("RTTE_InitError:4"), std::string::npos);
  EXPECT_EQ(PullDigest(m_key), onDisk);
}

// Tries the same call twice, with a second client attached and then without it. The refused
// attempt must leave no file, and the open database must keep its path; the accepted one moves the
// engine over to the copy.
TEST_F(DatabaseTest, SaveAsIsRefusedWhileAnotherClientIsAttached) {
  PushGenerated(50, 4);
  const std::string copy = DbPath("copy.da4");
  CTestClientProcess other;
  ASSERT_TRUE(other.Start());
  const std::string w = other.Call("window");
  ASSERT_EQ(other.CallInt("attach " + w + " -"), 1);
  EXPECT_EQ(SaveRouterStateAs(copy.c_str(), m_key), 0);
  EXPECT_EQ(GetLastSaveResult(), 0);
  // ReadFile gives an empty string for a file that is not there.
  EXPECT_EQ(ReadFile(copy), "");
  char path[260];
  GetDatabasePath(path);
  EXPECT_EQ(std::string(path), m_db);
  ASSERT_EQ(other.CallInt("detach " + w), 1);
  EXPECT_EQ(SaveRouterStateAs(copy.c_str(), m_key), 1);
  EXPECT_EQ(GetLastSaveResult(), 1);
  GetDatabasePath(path);
  // From here on the copy is the open database, so a later plain save would go to it.
  EXPECT_EQ(std::string(path), copy);
  EXPECT_NE(ReadFile(copy), "");
  // The salvo file follows the new name as well: copy.da4 gets copy.SLV.
  EXPECT_NE(ReadFile(DbPath("copy.SLV")), "");
}

// Holds the write-state mutex to make a save fail on its time limit, then releases it and saves
// again. The short limit comes from the ini file, so the host has to be restarted before it
// applies.
TEST_F(DatabaseTest, SaveWaitsForTheWriteStateMutexAndGivesUp) {
  WriteIni("[Engine]\nSaveLockTimeOut=1\n");  // read by the next host
  CloseEngineSession(m_key);
  // The session was closed directly, so the fixture's list is emptied by hand to match.
  m_attached.clear();
  ASSERT_TRUE(WaitNoHost(5000));
  ASSERT_TRUE(Attach(m_db.c_str()));
  // The token is taken again for the new host, so that the saves below are not refused for want of
  // it.
  ASSERT_EQ(AcquireWriteToken(m_key), 1);
  // TRUE makes this thread the owner at once, so the save finds the mutex taken.
  HANDLE mutex = CreateMutex(nullptr, TRUE, kWriteStateMutex);
  ASSERT_NE(mutex, nullptr);
  EXPECT_EQ(SaveRouterState(m_key), 0);
  EXPECT_EQ(GetLastSaveResult(), 0);
  // The editor's order: release, let the engine save, wait for the mutex.
  ReleaseMutex(mutex);
  EXPECT_EQ(SaveRouterState(m_key), 1);
  // Getting the mutex back shows that the engine released it after its save.
  EXPECT_EQ(WaitForSingleObject(mutex, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(GetLastSaveResult(), 1);
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}

// Gives a new host one damaged file after another. Each start must report code 4, write a log
// line, go on with an empty database and leave the file untouched.
TEST_F(DatabaseTest, BadDatabaseFilesAreRefusedWithCodeFourAndALogLine) {
  PushGenerated(20, 2);
  ASSERT_EQ(SaveRouterState(m_key), 1);
  // The damaged variants are cut from a file that the engine itself has just saved, so each has
  // one known defect.
  const std::string good = ReadFile(m_db);
  struct Case {
    const char* what;
    std::string bytes;
    const char* logText;
  };
  const std::vector<Case> cases = {
      {"garbage", std::string(4096, '\x5A'), "cannot load the database"},
      {"truncated", good.substr(0, good.size() / 2), "cannot load the database"},
      {"one byte changed", [&] {
         std::string b = good;
         // Flips a single bit a third of the way in. The length and all other bytes stay right, so
         // only a check of the content can notice it.
         b[b.size() / 3] ^= 0x40;
         return b;
       }(), "cannot load the database"},
      {"older format", std::string("\x05V2.00") + std::string(200, '\0'), "cannot load the database"},
      {"empty", std::string(), "cannot load the database"},
  };
  CloseEngineSession(m_key);
  m_attached.clear();
  ASSERT_TRUE(WaitNoHost(5000));
  const std::string logPath = m_programDir + "/engine.log";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The position in the vector numbers the files, bad-0.da4 to bad-4.da4, so that no case meets
    // the file of another.
    const std::string path = DbPath(std::string("bad-") + std::to_string(&c - cases.data()) + ".da4");
    WriteFile(path, c.bytes);
    // The log is emptied for each case, so the line found below was written by this start and not
    // by an earlier one.
    WriteFile(logPath, "");
    ClearMessages();
    ASSERT_TRUE(Attach(path.c_str()));
    ASSERT_TRUE(m_window->WaitForNamed(kMsgDBChanged, 1, 5000));
    // Code 4 does not end the start: code 100 and the change message still follow it, in this
    // order.
    EXPECT_EQ(m_window->Summary(),
              "RTTE_InitError:0:0,RTTE_InitError:4:0,RTTE_InitError:100:0,RTTE_DBChanged:0:0");
    EXPECT_EQ(GetLogicalSources(), 0);
    EXPECT_NE(ReadFile(logPath).find(c.logText), std::string::npos);
    EXPECT_EQ(ReadFile(path), c.bytes);  // the refused file is left alone
    // The host has to end here too, since the next case needs a fresh start to load its own file.
    CloseEngineSession(m_key);
    m_attached.clear();
    ASSERT_TRUE(WaitNoHost(5000));
  }
}

// Leaves two different databases in two files, then opens the first again. The path and content
// must both switch, and a later open that fails must change neither.
TEST_F(DatabaseTest, OpenDatabaseReplacesTheStateAndTellsEveryWindow) {
  const std::string first = PushGenerated(30, 1);
  ASSERT_EQ(SaveRouterState(m_key), 1);
  const std::string second = PushGenerated(40, 2);
  // Save as makes second.da4 the open database, so the open below really has to change files.
  ASSERT_EQ(SaveRouterStateAs(DbPath("second.da4").c_str(), m_key), 1);
  ClearMessages();
  ASSERT_EQ(OpenDatabase(m_db.c_str(), m_key), 1);
  ASSERT_TRUE(m_window->WaitForNamed(kMsgDBChanged, 1, 5000));
  // The digest was taken before the second push, so a match means that the state came from the
  // file.
  EXPECT_EQ(PullDigest(m_key), first);
  char path[260];
  GetDatabasePath(path);
  EXPECT_EQ(std::string(path), m_db);
  // A file that cannot be loaded leaves the open database as it was.
  EXPECT_EQ(OpenDatabase(DbPath("nothing.da4").c_str(), m_key), 0);
  EXPECT_EQ(PullDigest(m_key), first);
  GetDatabasePath(path);
  EXPECT_EQ(std::string(path), m_db);
  (void)second;
}

// A database file that is a link ("current.da4" -> "v3.da4") is the set of
// "current" in the link's folder: the salvo file is "current.SLV", and a
// save writes the database through the link, which stays a link.
TEST_F(DatabaseTest, ADatabaseFileThatIsALinkKeepsItsSetBesideTheLink) {
  const std::string pushed = PushGenerated(30, 3);
  ASSERT_EQ(SaveRouterStateAs(DbPath("v3.da4").c_str(), m_key), 1);
  // The target is a relative name, which resolves in the folder of the link itself.
  ASSERT_EQ(::symlink("v3.da4", DbPath("current.da4").c_str()), 0);
  ::unlink(DbPath("v3.SLV").c_str());
  // Opening works although v3.SLV was removed just before, and the path reported is that of the
  // link, not of its target.
  ASSERT_EQ(OpenDatabase(DbPath("current.da4").c_str(), m_key), 1);
  char path[260];
  GetDatabasePath(path);
  EXPECT_EQ(std::string(path), DbPath("current.da4"));
  EXPECT_EQ(PullDigest(m_key), pushed);

  // New content is needed here, so that the final read of v3.da4 can tell this save from the first
  // one.
  const std::string changed = PushGenerated(40, 4);
  ASSERT_EQ(SaveRouterState(m_key), 1);
  char target[260] = "";
  // readlink writes no terminator. Leaving out the last byte of the zeroed buffer keeps the text
  // terminated for the comparison.
  ASSERT_GT(::readlink(DbPath("current.da4").c_str(), target, sizeof target - 1), 0);
  EXPECT_STREQ(target, "v3.da4");
  EXPECT_NE(ReadFile(DbPath("current.SLV")), "");
  // The file was deleted above, so an empty result shows that the save did not write a salvo file
  // beside the target.
  EXPECT_EQ(ReadFile(DbPath("v3.SLV")), "");
  CRouterImage image;
  CEngineSettingsRecord settings;
  // Reads the target by its own name, which proves that the save went through the link to it.
  ASSERT_EQ(CNX_DatabaseFile::Read(DbPath("v3.da4").c_str(), image, settings), 0);
  EXPECT_EQ(testclient::DigestDatabase(image), changed);
}

// Changes a name and a port away from their defaults and fills the database, so that the reset has
// something to undo in each.
TEST_F(DatabaseTest, ResetSettingsEmptiesTheDatabaseAndRestoresDefaults) {
  PushGenerated(30, 1);
  ASSERT_EQ(SetSystemName("Changed", m_key), kOk);
  ASSERT_EQ(SetCommPort(7, m_key), kOk);
  ASSERT_EQ(ResetSettings(m_key), kOk);
  EXPECT_EQ(GetLogicalSources(), 0);
  EXPECT_EQ(GetCategoryNameCount(), 0);
  // The port was set to 7 above, so 1 can only come from the reset.
  EXPECT_EQ(GetCommPort(), 1);
  // This value was not changed by the test; it must simply stand at its default after the reset.
  EXPECT_EQ(GetBaudRateCode(), 6);
  char name[64];
  GetSystemName(name);
  EXPECT_STREQ(name, "");
}
