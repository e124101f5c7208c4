// Named kernel objects across real processes: the test program is one
// process, kernel_test_peer plays the others.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/IpcName.h"
#include "platform/core/KernelObjects.h"
#include "platform/core/LastError.h"
#include "platform/core/ProcessTable.h"
#include "platform/core/tests/PeerProcess.h"

using testpeer::PeerProcess;

namespace {

// A name no other test of this program uses.
std::string Unique(const char* base) {
  // Shared by every call in the program, so two calls with the same base in one test still give
  // different names, such as "mtx.SomeTest.1" and "mtx.SomeTest.2". A test that needs a name twice
  // must keep the returned string. Call it only from inside a running test: gtest returns a null
  // test info elsewhere.
  static int serial = 0;
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  return std::string(base) + "." + info->name() + "." + std::to_string(++serial);
}

// Entries of env have the form "NAME=value". With none given, the peer sees the same object names
// as this program, which the tests outside FreshNamespaceTest depend on.
bool StartPeer(PeerProcess& p, const std::vector<std::string>& env = {}) {
  return p.Start({testpeer::HelperPath("kernel_test_peer")}, env);
}

// The steady clock is immune to changes of the system time. The cast drops fractions, so 199.9 ms
// reads as 199.
long long ElapsedMs(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count();
}

// Looks at the shared-memory folder directly instead of opening the object, because a handle taken
// for the check would itself count as a holder. The name from IpcShmName has to bring its own
// leading slash.
bool ShmExists(const std::string& object) {
  return access(("/dev/shm" + IpcShmName(object.c_str())).c_str(), F_OK) == 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Mutexes

TEST(NamedMutex, OnlyTheCreatorGetsInitialOwnership) {
  const std::string name = Unique("mtx");
  PeerProcess peer;
  ASSERT_TRUE(StartPeer(peer));
  // The trailing 1 asks for initial ownership. The number after "ok" is the peer's last error, so
  // 0 means that the peer created the object and did not just open it.
  EXPECT_EQ(peer.Ask("mutex " + name + " 1"), "ok 0");

  HANDLE h = CreateMutex(nullptr, TRUE, name.c_str());
  ASSERT_NE(h, nullptr);
  // Read straight after the create call: a successful open still returns a handle, so only the
  // last error tells "opened" from "created", and later calls may overwrite it.
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // Asked for ownership but opened an existing object: the peer still owns it.
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_TIMEOUT);
  EXPECT_FALSE(ReleaseMutex(h));
  EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
  CloseHandle(h);
}

TEST(NamedMutex, TimedWaitTimesOutThenSucceedsAfterRelease) {
  const std::string name = Unique("mtx");
  PeerProcess peer;
  ASSERT_TRUE(StartPeer(peer));
  ASSERT_EQ(peer.Ask("mutex " + name + " 1"), "ok 0");
  // OpenMutex does not create, so a non-null handle shows that the peer's object was found by
  // name. Opening gives no ownership.
  HANDLE h = OpenMutex(SYNCHRONIZE, FALSE, name.c_str());
  ASSERT_NE(h, nullptr);

  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(WaitForSingleObject(h, 200), WAIT_TIMEOUT);
  long long waited = ElapsedMs(start);
  // The lower bound follows ScaleTimeout and allows 5 ms of slack: if 200 scales to 200, a wait of
  // 195 passes and 194 fails. The upper bound is fixed, so a scale that stretches 200 ms to 3000
  // would fail here.
  EXPECT_GE(waited, static_cast<long long>(ScaleTimeout(200)) - 5);
  EXPECT_LT(waited, 3000);

  EXPECT_EQ(peer.Ask("release " + name), "release 1");
  EXPECT_EQ(WaitForSingleObject(h, 2000), WAIT_OBJECT_0);
  // Now the peer has to wait for us.
  EXPECT_EQ(peer.Ask("wait " + name + " 100"), "wait " + std::to_string(WAIT_TIMEOUT));
  // The peer's next wait can succeed only after this release. Its earlier attempt had to time out
  // because the successful wait above made this program the owner.
  EXPECT_TRUE(ReleaseMutex(h));
  EXPECT_EQ(peer.Ask("wait " + name + " 2000"), "wait 0");
  CloseHandle(h);
}

TEST(NamedMutex, OwnerKilledGivesAbandonedAndOwnership) {
  const std::string name = Unique("mtx");
  PeerProcess owner;
  ASSERT_TRUE(StartPeer(owner));
  ASSERT_EQ(owner.Ask("mutex " + name + " 1"), "ok 0");
  // This handle must be open before the owner is killed. It keeps the object alive past the
  // owner's death; with no other holder the name would start afresh and there would be nothing
  // abandoned to report.
  HANDLE h = CreateMutex(nullptr, FALSE, name.c_str());
  ASSERT_NE(h, nullptr);
  owner.Kill();

  EXPECT_EQ(WaitForSingleObject(h, 2000), WAIT_ABANDONED);
  // Abandoned means owned: a second process must wait for us.
  PeerProcess other;
  ASSERT_TRUE(StartPeer(other));
  EXPECT_EQ(other.Ask("mutex " + name + " 1"), "ok " + std::to_string(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(other.Ask("wait " + name + " 50"), "wait " + std::to_string(WAIT_TIMEOUT));
  EXPECT_TRUE(ReleaseMutex(h));
  EXPECT_EQ(other.Ask("wait " + name + " 2000"), "wait 0");
  // The peer has to give the mutex back here, or the last wait below would run into its timeout
  // instead of showing the state.
  EXPECT_EQ(other.Ask("release " + name), "release 1");
  // The state is consistent again: no second "abandoned".
  EXPECT_EQ(WaitForSingleObject(h, 2000), WAIT_OBJECT_0);
  EXPECT_TRUE(ReleaseMutex(h));
  CloseHandle(h);
}

TEST(NamedMutex, NameIsFreshAgainAfterEveryHolderCrashed) {
  const std::string name = Unique("mtx");
  {
    // One peer owns the mutex and the other merely has it open, so both kinds of holder must be
    // forgotten before the name counts as new.
    PeerProcess a, b;
    ASSERT_TRUE(StartPeer(a));
    ASSERT_TRUE(StartPeer(b));
    ASSERT_EQ(a.Ask("mutex " + name + " 1"), "ok 0");
    ASSERT_EQ(b.Ask("mutex " + name + " 0"), "ok " + std::to_string(ERROR_ALREADY_EXISTS));
    a.Kill();
    b.Kill();
  }
  // Like Windows: the object died with its last holder, so this is a new
  // one, owned at once and not abandoned.
  HANDLE h = CreateMutex(nullptr, TRUE, name.c_str());
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0);  // recursive
  // Ownership is counted: the create call gave one and the wait above a second. Two releases
  // therefore succeed and the third fails, because the count is already zero.
  EXPECT_TRUE(ReleaseMutex(h));
  EXPECT_TRUE(ReleaseMutex(h));
  EXPECT_FALSE(ReleaseMutex(h));
  CloseHandle(h);
}

TEST(NamedMutex, BadHandlesAndNamesAreRefused) {
  EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
  // A non-null address that no create call returned. Waiting on it and closing it must both fail
  // cleanly instead of treating the integer as a kernel object.
  int local = 0;
  EXPECT_EQ(WaitForSingleObject(&local, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(CloseHandle(&local));
  EXPECT_EQ(OpenMutex(SYNCHRONIZE, FALSE, Unique("absent").c_str()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // One character over the limit. The name must be refused with an error, not cut short, since two
  // long names could then end up as the same object.
  std::string longName(MAX_KERNEL_OBJECT_NAME + 1, 'x');
  EXPECT_EQ(CreateMutex(nullptr, FALSE, longName.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);
  // A "Global\" prefix names the same object.
  const std::string name = Unique("mtx");
  HANDLE a = CreateMutex(nullptr, FALSE, name.c_str());
  HANDLE b = CreateMutex(nullptr, FALSE, ("Global\\" + name).c_str());
  // This is the last error of the second create, so it shows that b opened the object held by a.
  // Each handle still needs its own close.
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  CloseHandle(a);
  CloseHandle(b);
}

// ---------------------------------------------------------------------------
// Events

TEST(NamedEvent, ManualResetReleasesEveryWaiterAndStaysSignalled) {
  const std::string name = Unique("evt");
  HANDLE h = CreateEvent(nullptr, TRUE, FALSE, name.c_str());
  ASSERT_NE(h, nullptr);
  PeerProcess a, b;
  ASSERT_TRUE(StartPeer(a));
  ASSERT_TRUE(StartPeer(b));
  // Waiting for both answers ensures that each peer has the event open before it is told to wait.
  // The fields after the name are manual reset and initial state.
  ASSERT_EQ(a.Ask("event " + name + " 1 0"), "ok " + std::to_string(ERROR_ALREADY_EXISTS));
  ASSERT_EQ(b.Ask("event " + name + " 1 0"), "ok " + std::to_string(ERROR_ALREADY_EXISTS));
  // WriteLine instead of Ask: Ask would block until the wait is answered, and the event is set
  // only further down, by this same thread.
  ASSERT_TRUE(a.WriteLine("wait " + name + " 5000"));
  ASSERT_TRUE(b.WriteLine("wait " + name + " 5000"));
  // Gives both peers time to enter their waits. A peer that is late still passes, because a
  // manual-reset event stays set until ResetEvent.
  usleep(50000);
  EXPECT_TRUE(SetEvent(h));
  std::string line;
  ASSERT_TRUE(a.ReadLine(&line));
  EXPECT_EQ(line, "wait 0");
  ASSERT_TRUE(b.ReadLine(&line));
  EXPECT_EQ(line, "wait 0");
  // Two waits in a row succeed because waiting does not use up a manual-reset signal.
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(ResetEvent(h));
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_TIMEOUT);
  CloseHandle(h);
}

TEST(NamedEvent, AutoResetReleasesExactlyOneWaiter) {
  const std::string name = Unique("evt");
  HANDLE h = CreateEvent(nullptr, FALSE, FALSE, name.c_str());
  ASSERT_NE(h, nullptr);
  PeerProcess a, b;
  ASSERT_TRUE(StartPeer(a));
  ASSERT_TRUE(StartPeer(b));
  ASSERT_EQ(a.Ask("event " + name + " 0 0"), "ok " + std::to_string(ERROR_ALREADY_EXISTS));
  ASSERT_EQ(b.Ask("event " + name + " 0 0"), "ok " + std::to_string(ERROR_ALREADY_EXISTS));
  // The peers wait 1500 ms and their answers are read with a limit of 5000, so the one that is not
  // woken can report its timeout before the read gives up.
  ASSERT_TRUE(a.WriteLine("wait " + name + " 1500"));
  ASSERT_TRUE(b.WriteLine("wait " + name + " 1500"));
  usleep(50000);
  EXPECT_TRUE(SetEvent(h));
  std::string la, lb;
  ASSERT_TRUE(a.ReadLine(&la, 5000));
  ASSERT_TRUE(b.ReadLine(&lb, 5000));
  const std::string woke = "wait 0", timedOut = "wait " + std::to_string(WAIT_TIMEOUT);
  // Which peer wakes is not fixed, so either is accepted, but two wakes or two timeouts fail.
  EXPECT_TRUE((la == woke && lb == timedOut) || (la == timedOut && lb == woke)) << la << " / " << lb;
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_TIMEOUT);  // taken by the one it woke
  CloseHandle(h);
}

TEST(NamedEvent, InitialStateAndPrivateEvents) {
  struct Case {
    BOOL manual;
    BOOL initial;
    // Results of two zero-length waits in a row. With manual FALSE and initial TRUE the first wait
    // takes the signal and the second times out; with both TRUE neither wait changes the state.
    DWORD first, second;
  } cases[] = {
      {TRUE, TRUE, WAIT_OBJECT_0, WAIT_OBJECT_0},
      {FALSE, TRUE, WAIT_OBJECT_0, WAIT_TIMEOUT},
      {TRUE, FALSE, WAIT_TIMEOUT, WAIT_TIMEOUT},
      {FALSE, FALSE, WAIT_TIMEOUT, WAIT_TIMEOUT},
  };
  for (const Case& c : cases) {
    for (bool named : {true, false}) {
      const std::string name = Unique("evt");
      // A null name makes a private event, which must behave exactly like the named one in all
      // four cases.
      HANDLE h = CreateEvent(nullptr, c.manual, c.initial, named ? name.c_str() : nullptr);
      ASSERT_NE(h, nullptr);
      EXPECT_EQ(WaitForSingleObject(h, 0), c.first) << c.manual << c.initial << named;
      EXPECT_EQ(WaitForSingleObject(h, 0), c.second) << c.manual << c.initial << named;
      CloseHandle(h);
    }
  }
}

// ---------------------------------------------------------------------------
// Atoms and registered message names

TEST(GlobalAtom, ReferenceCountedAndCaseInsensitive) {
  const std::string name = Unique("RTRV_Tessaline");
  ATOM a = GlobalAddAtom(name.c_str());
  ASSERT_GE(a, 0xC000);
  std::string upper = name;
  for (char& ch : upper) ch = static_cast<char>(toupper(ch));
  // Adding the upper-case spelling finds the same atom and raises its count to two, which is why
  // two deletes are needed below.
  EXPECT_EQ(GlobalAddAtom(upper.c_str()), a);
  EXPECT_EQ(GlobalFindAtom(upper.c_str()), a);
  char buf[300];
  EXPECT_EQ(GlobalGetAtomName(a, buf, sizeof buf), name.size());
  EXPECT_EQ(std::string(buf), name);  // the first spelling is kept
  // A successful delete returns 0. The count goes from two to one here and to zero at the next
  // delete; the third finds nothing and returns the atom itself, which signals failure.
  EXPECT_EQ(GlobalDeleteAtom(a), 0);
  EXPECT_EQ(GlobalFindAtom(name.c_str()), a);  // one reference left
  EXPECT_EQ(GlobalDeleteAtom(a), 0);
  EXPECT_EQ(GlobalFindAtom(name.c_str()), 0);
  EXPECT_EQ(GlobalDeleteAtom(a), a);  // no longer there
  // A name of the form "#number" is an integer atom: its value is the number itself, below the
  // 0xC000 where string atoms start. Its name reads back as the four characters "#123".
  EXPECT_EQ(GlobalAddAtom("#123"), 123);
  EXPECT_EQ(GlobalGetAtomName(123, buf, sizeof buf), 4u);
  EXPECT_STREQ(buf, "#123");
}

TEST(GlobalAtom, OutlivesTheProcessThatAddedIt) {
  const std::string name = Unique("RTRV_VT_SalvoSaved");
  // The table lives as long as some process of the suite does: this one.
  ASSERT_GE(CProcessTable::MySlot(), 0);
  PeerProcess peer;
  ASSERT_TRUE(StartPeer(peer));
  std::string answer = peer.Ask("atom-add " + name);
  // The peer must be completely gone before the lookup, otherwise the atom could be found just
  // because its creator is still running.
  ASSERT_TRUE(peer.WriteLine("exit"));
  ASSERT_TRUE(peer.WaitExit(5000));
  ATOM a = GlobalFindAtom(name.c_str());
  EXPECT_EQ(answer, "atom " + std::to_string(a));
  EXPECT_NE(a, 0);
  // The peer's reference outlived it, so this program has to drop it.
  GlobalDeleteAtom(a);
}

TEST(RegisteredMessage, SameNumberInEveryProcessWhateverTheCase) {
  const std::string name = Unique("RTTE_StatusChanged");
  std::string lower = name;
  for (char& ch : lower) ch = static_cast<char>(tolower(ch));
  PeerProcess a, b;
  ASSERT_TRUE(StartPeer(a));
  ASSERT_TRUE(StartPeer(b));
  // The mixed-case spelling is registered first, and that is the one expected back at the end,
  // although the second peer registers the name in lower case.
  std::string fromA = a.Ask("message " + name);
  std::string fromB = b.Ask("message " + lower);
  UINT mine = RegisterMessageName(name.c_str());
  EXPECT_GE(mine, 0xC000u);
  EXPECT_EQ(fromA, "message " + std::to_string(mine));
  EXPECT_EQ(fromB, fromA);
  EXPECT_NE(RegisterMessageName(Unique("Other").c_str()), mine);
  char buf[200];
  ASSERT_GT(GetRegisteredMessageName(mine, buf, sizeof buf), 0);
  EXPECT_EQ(std::string(buf), name);
  EXPECT_EQ(RegisterMessageName(""), 0u);
}

// ---------------------------------------------------------------------------
// Mappings

TEST(FileMapping, CreateOpenKeepsSizeAndSharesBytes) {
  const std::string name = Unique("REPMMF_Test");
  // The size is passed as two 32-bit halves, high then low: 0 and 10000. The mapping must report
  // exactly 10000, not a size rounded up to whole pages.
  HANDLE h = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 10000, name.c_str());
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(GetFileMappingSize(h), 10000u);
  // A length of 0 maps everything from the offset to the end, so index 9999 is the last valid
  // byte.
  auto* view = static_cast<char*>(MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view[9999], 0);
  std::strcpy(view, "hello");

  PeerProcess peer;
  ASSERT_TRUE(StartPeer(peer));
  // An existing mapping keeps its size whatever the opener asks for.
  EXPECT_EQ(peer.Ask("map " + name + " 50000"), "ok " + std::to_string(ERROR_ALREADY_EXISTS) + " 10000");
  EXPECT_EQ(peer.Ask("read " + name + " 0"), "read hello");
  EXPECT_EQ(peer.Ask("write " + name + " 100 world"), "written");
  EXPECT_STREQ(view + 100, "world");

  // A view at an offset, and views past the end refused.
  auto* tail = static_cast<char*>(MapViewOfFile(h, FILE_MAP_READ, 0, 100, 16));
  ASSERT_NE(tail, nullptr);
  EXPECT_STREQ(tail, "world");
  // 9000 + 2000 is 11000, past the end at 10000. The next call starts exactly at the end, where
  // "the rest of the mapping" is empty, and is refused as well.
  EXPECT_EQ(MapViewOfFile(h, FILE_MAP_READ, 0, 9000, 2000), nullptr);
  EXPECT_EQ(MapViewOfFile(h, FILE_MAP_READ, 0, 10000, 0), nullptr);
  EXPECT_TRUE(UnmapViewOfFile(tail));
  EXPECT_FALSE(UnmapViewOfFile(tail));

  // Gone when the last holder closes (here: the peer dies, then we close).
  EXPECT_TRUE(ShmExists(name));
  // Peer, view and handle are all let go before the object is expected to vanish; any one left
  // over could keep it in place.
  peer.Kill();
  EXPECT_TRUE(UnmapViewOfFile(view));
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_FALSE(ShmExists(name));
  EXPECT_EQ(OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  // A new one starts zero-filled.
  h = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 10000, name.c_str());
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  view = static_cast<char*>(MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view[0], 0);
  UnmapViewOfFile(view);
  CloseHandle(h);
}

TEST(FileMapping, LeftoverObjectOfACrashedRunIsReplaced) {
  const std::string name = Unique("REPMMF_Stale");
  // An object the table does not know, as a crashed run leaves it.
  std::ofstream("/dev/shm" + IpcShmName(name.c_str())) << "stale bytes";
  HANDLE h = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, name.c_str());
  ASSERT_NE(h, nullptr);
  // Success rather than "already exists": bytes left behind must not pass for a live mapping, or
  // the caller would skip setting up its contents.
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  auto* view = static_cast<char*>(MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  // Would read 's', the first letter of "stale bytes", if the old object had been reused.
  EXPECT_EQ(view[0], 0);
  UnmapViewOfFile(view);
  CloseHandle(h);
}

TEST(FileMapping, BadArgumentsAreRefused) {
  // With no file behind the mapping there is nothing to take a size from, so zero is refused. In
  // the next call the high half of 1 means 4 GiB, refused too.
  EXPECT_EQ(CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 0, Unique("m").c_str()), nullptr);
  EXPECT_EQ(CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 1, 0, Unique("m").c_str()), nullptr);
  // The shared table of names has a path that also ends in "names" (see NamesPath), so a mapping
  // may not take that name.
  EXPECT_EQ(CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, "names"), nullptr);
  // A valid handle of the wrong kind: mapping has to check the type of the object, not just that
  // the handle exists.
  HANDLE ev = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  EXPECT_EQ(MapViewOfFile(ev, FILE_MAP_READ, 0, 0, 0), nullptr);
  CloseHandle(ev);
  // An unnamed mapping is private but works.
  HANDLE h = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 100, nullptr);
  ASSERT_NE(h, nullptr);
  void* v = MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0);
  EXPECT_NE(v, nullptr);
  UnmapViewOfFile(v);
  CloseHandle(h);
}

// ---------------------------------------------------------------------------
// Process table and recovery

TEST(ProcessTable, DeadProcessIsReapedAndItsSlotReused) {
  PeerProcess peer;
  ASSERT_TRUE(StartPeer(peer));
  std::string answer = peer.Ask("slot x");
  int slot = -1;
  // The answer is "slot", the slot number and the count of processes in the table; only the slot
  // number is needed here.
  ASSERT_EQ(std::sscanf(answer.c_str(), "slot %d", &slot), 1) << answer;
  ProcessSlotInfo info;
  ASSERT_TRUE(CProcessTable::GetSlot(slot, &info));
  EXPECT_EQ(info.pid, peer.Pid());
  EXPECT_TRUE(CProcessTable::IsSlotAlive(slot));
  EXPECT_NE(slot, CProcessTable::MySlot());
  // Leaves the peer as a zombie, whose pid still exists in the system. A check that only asks
  // whether the pid exists would call it alive.
  peer.KillNoReap();
  // A zombie is dead too.
  auto start = std::chrono::steady_clock::now();
  while (CProcessTable::IsSlotAlive(slot) && ElapsedMs(start) < 2000) usleep(5000);
  EXPECT_FALSE(CProcessTable::IsSlotAlive(slot));
  EXPECT_FALSE(CProcessTable::GetSlot(slot, nullptr));
  peer.Kill();
  for (const ProcessSlotInfo& p : CProcessTable::LiveProcesses()) EXPECT_NE(p.pid, info.pid);
  // A process is identified by pid and start time together, since the system can hand a dead
  // process's pid to a new one.
  EXPECT_FALSE(CProcessTable::IsProcessAlive(info.pid, info.startTime));
  EXPECT_TRUE(CProcessTable::IsProcessAlive(getpid(), CProcessTable::ProcessStartTime(getpid())));
  EXPECT_FALSE(CProcessTable::IsProcessAlive(getpid(), 12345));  // a reused pid
}

TEST(ProcessTable, HolderKilledInsideTheTableLockDoesNotBlockOthers) {
  PeerProcess peer;
  ASSERT_TRUE(StartPeer(peer));
  // The peer answers while it still holds the lock, so the kill that follows is certain to hit it
  // inside.
  ASSERT_EQ(peer.Ask("lock-names x"), "locked");
  peer.Kill();
  auto start = std::chrono::steady_clock::now();
  HANDLE h = CreateMutex(nullptr, FALSE, Unique("after").c_str());
  EXPECT_NE(h, nullptr);
  EXPECT_LT(ElapsedMs(start), 1000);
  CloseHandle(h);
}

// Runs peers in a namespace of their own, so that "every process died" can
// be true there while this test program lives on.
class FreshNamespaceTest : public testing::Test {
 protected:
  // Gives each test its own namespace, ending in "_sub1", "_sub2" and so on, so objects left by
  // one test cannot be seen by the next.
  void SetUp() override { m_ns = IpcNamespace() + "_sub" + std::to_string(++s_serial); }
  void TearDown() override {
    // The dot at the end matters: without it the prefix for "_sub1" would also match the files of
    // "_sub10".
    const std::string prefix = "vt." + m_ns + ".";
    if (DIR* d = opendir("/dev/shm")) {
      while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n.compare(0, prefix.size(), prefix) == 0) unlink(("/dev/shm/" + n).c_str());
      }
      closedir(d);
    }
  }
  bool Start(PeerProcess& p) { return StartPeer(p, {"VT_IPC_NS=" + m_ns}); }
  // Spells out the path of the table of names by hand, so it must be kept in step with the name
  // the library gives that segment.
  std::string NamesPath() const {
    return "/dev/shm/vt." + m_ns + "." + std::to_string(getuid()) + ".names";
  }

  std::string m_ns;
  // Static because gtest builds a new fixture object for each test; a plain member would restart
  // and repeat the same namespace.
  static int s_serial;
};
int FreshNamespaceTest::s_serial = 0;

TEST_F(FreshNamespaceTest, TablesStartAfreshAfterEveryProcessWasKilled) {
  {
    PeerProcess a, b, c;
    ASSERT_TRUE(Start(a));
    ASSERT_TRUE(Start(b));
    ASSERT_TRUE(Start(c));
    ASSERT_EQ(a.Ask("mutex Held 1"), "ok 0");
    ASSERT_EQ(a.Ask("atom-add RTRV_Tessaline").substr(0, 5), "atom ");
    // Message numbers are handed out in order across the whole namespace: the first name gets
    // 0xC000 in one peer, the second 0xC001 in another.
    ASSERT_EQ(a.Ask("message Early"), "message " + std::to_string(0xC000));
    ASSERT_EQ(b.Ask("message Later"), "message " + std::to_string(0xC001));
    ASSERT_EQ(b.Ask("map Shared 4096").substr(0, 3), "ok ");
    ASSERT_EQ(b.Ask("event Flag 1 1").substr(0, 3), "ok ");
    ASSERT_EQ(c.Ask("lock-names x"), "locked");  // dies holding the lock
    // All three are dead before any is reaped, so no survivor is left to tidy up the tables or
    // free the lock.
    a.KillNoReap();
    b.KillNoReap();
    c.KillNoReap();
    a.Kill();
    b.Kill();
    c.Kill();
  }
  PeerProcess next;
  ASSERT_TRUE(Start(next));
  EXPECT_EQ(next.Ask("slot x"), "slot 0 1");  // alone in the table
  EXPECT_EQ(next.Ask("atom-find RTRV_Tessaline"), "atom 0");
  EXPECT_EQ(next.Ask("mutex Held 1"), "ok 0");  // new, not "already exists"
  EXPECT_EQ(next.Ask("wait Held 0"), "wait 0");  // and not abandoned
  // Numbering starts again at 0xC000, which shows that "Early" and "Later" are forgotten.
  EXPECT_EQ(next.Ask("message Fresh"), "message " + std::to_string(0xC000));
  EXPECT_EQ(next.Ask("openmap Shared"), "fail " + std::to_string(ERROR_FILE_NOT_FOUND));
  // The old event was created signalled and this one is not, so the timeout below proves that no
  // old state came through.
  EXPECT_EQ(next.Ask("event Flag 1 0"), "ok 0");
  EXPECT_EQ(next.Ask("wait Flag 0"), "wait " + std::to_string(WAIT_TIMEOUT));
}

// Nothing of a namespace stays in the shared-memory folder once its last
// process has ended: the table of names goes with the last one to leave;
// one whose last process was killed goes with the next one to leave.
TEST_F(FreshNamespaceTest, TheLastProcessToLeaveRemovesTheNamesSegment) {
  auto left = [this] {
    std::vector<std::string> names;
    const std::string prefix = "vt." + m_ns + ".";
    if (DIR* d = opendir("/dev/shm")) {
      while (dirent* e = readdir(d))
        if (std::string(e->d_name).compare(0, prefix.size(), prefix) == 0) names.push_back(e->d_name);
      closedir(d);
    }
    return names;
  };
  {
    PeerProcess a, b;
    ASSERT_TRUE(Start(a));
    ASSERT_TRUE(Start(b));
    ASSERT_EQ(a.Ask("mutex Held 1"), "ok 0");
    ASSERT_EQ(b.Ask("map Shared 4096").substr(0, 3), "ok ");
    ASSERT_TRUE(a.WriteLine("exit"));
    ASSERT_TRUE(a.WaitExit(5000));
    // The first peer left without releasing its mutex. The table must stay, since the second peer
    // still uses it.
    EXPECT_EQ(access(NamesPath().c_str(), F_OK), 0);  // b is still there
    ASSERT_TRUE(b.WriteLine("exit"));
    ASSERT_TRUE(b.WaitExit(5000));
    EXPECT_EQ(left(), std::vector<std::string>{});
  }
  {
    PeerProcess killed;
    ASSERT_TRUE(Start(killed));
    ASSERT_EQ(killed.Ask("map Kept 4096").substr(0, 3), "ok ");
    killed.Kill();
    // A killed process cannot clean up after itself, so the table is still on disk for the next
    // peer to find.
    EXPECT_EQ(access(NamesPath().c_str(), F_OK), 0);
  }
  PeerProcess next;
  ASSERT_TRUE(Start(next));
  EXPECT_EQ(next.Ask("slot x"), "slot 0 1");
  ASSERT_TRUE(next.WriteLine("exit"));
  ASSERT_TRUE(next.WaitExit(5000));
  // The list covers the whole namespace, so the mapping "Kept" of the killed peer must be gone
  // too, not just the table of names.
  EXPECT_EQ(left(), std::vector<std::string>{});
}

TEST_F(FreshNamespaceTest, SegmentOfAnotherLayoutIsRecreated) {
  {
    // The inner block closes the stream, so all 4096 filler bytes are in the file before the peer
    // starts and opens it.
    std::ofstream out(NamesPath(), std::ios::binary);
    std::string junk(4096, '\x5a');
    out << junk;
  }
  PeerProcess p;
  ASSERT_TRUE(Start(p));
  EXPECT_EQ(p.Ask("slot x", 10000), "slot 0 1");
  EXPECT_EQ(p.Ask("mutex M 1"), "ok 0");
  struct stat st {};
  ASSERT_EQ(stat(NamesPath().c_str(), &st), 0);
  // A file larger than the 4096 bytes written above shows that the segment was built anew and not
  // used at its old size.
  EXPECT_GT(st.st_size, 4096);
}
