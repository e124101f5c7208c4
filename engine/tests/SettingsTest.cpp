// The shared-section calls without a host: the write token, the range and
// length checks of every setting, the IP table, the level data and the
// settings-change bracket.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "engine/SharedSection.h"
#include "platform/core/ProcessTable.h"
#include "platform/core/WinTypes.h"

using namespace engine;

namespace {

// Two different keys, neither of them 0, because AcquireWriteToken refuses 0. Most tests take the
// token with kHolder and use kOther as the window that must be turned away.
constexpr HWND kHolder = 0x00400011;
constexpr HWND kOther = 0x00800022;

// Works on the real shared section from within the test process, with no host running. The section
// outlives a single test, so SetUp puts it into a known state each time.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SharedSection* s = Section();
    ASSERT_NE(s, nullptr);
    SectionLock lock(s);
    ResetSectionSettings(*s);
    // These three decide how the calls answer: a token left held would refuse the setters, an open
    // change would let EndSettingsChange succeed, and a connected link would make
    // BeginSettingsChange answer kCommsOpen.
    s->tokenHeld = 0;
    s->settingsChangeActive = 0;
    s->linkConnected = 0;
  }
  // The result is ignored on purpose: a test that has already given the token back gets
  // kNoTokenHeld here, which does no harm.
  void TearDown() override { ReleaseWriteToken(kHolder); }
};

// The key is left as a parameter so that one row can be called with no token held, with the wrong
// key and with the right one.
struct Setter {
  const char* name;
  std::function<int(HWND)> call;  // with valid arguments
};

// One setter of every family that lives in the shared section.
const Setter kSectionSetters[] = {
    {"SetCommPort", [](HWND k) { return SetCommPort(2, k); }},
    {"SetBaudRateCode", [](HWND k) { return SetBaudRateCode(8, k); }},
    {"SetConnectionType", [](HWND k) { return SetConnectionType(kConnIp, k); }},
    {"SetDialMode", [](HWND k) { return SetDialMode("P", k); }},
    {"SetMaxRetries", [](HWND k) { return SetMaxRetries(5, k); }},
    {"SetWaitPeriod", [](HWND k) { return SetWaitPeriod(5, k); }},
    {"SetPausePeriod", [](HWND k) { return SetPausePeriod(5, k); }},
    {"SetWaitAfterConnect", [](HWND k) { return SetWaitAfterConnect(5, k); }},
    {"SetSystemName", [](HWND k) { return SetSystemName("Studio", k); }},
    {"SetPhoneNumber", [](HWND k) { return SetPhoneNumber("0123", k); }},
    {"SetModemInitString", [](HWND k) { return SetModemInitString("ATZ", k); }},
    {"AddIpAddress", [](HWND k) { return AddIpAddress("10.0.0.1", k); }},
    {"ClearIpAddresses", [](HWND k) { return ClearIpAddresses(k); }},
    {"SetIpFailover", [](HWND k) { return SetIpFailover(1, k); }},
    {"SetIpRetries", [](HWND k) { return SetIpRetries(4, k); }},
    {"SetDemoMode", [](HWND k) { return SetDemoMode(1, k); }},
    {"SetSoftPanelFont", [](HWND k) { LOGFONTA f{}; return SetSoftPanelFont(&f, k); }},
    {"SetHardPanelFont", [](HWND k) { LOGFONTA f{}; return SetHardPanelFont(&f, k); }},
    {"SetLevelName", [](HWND k) { return SetLevelName(3, "Video", k); }},
    {"SetLevelEnables", [](HWND k) { const int e[16] = {1, 1}; return SetLevelEnables(e, k); }},
    {"BeginSettingsChange", [](HWND k) { return BeginSettingsChange(k); }},
};

}  // namespace

// Each row goes through the three token states in turn. As the arguments are valid, the token
// alone decides the answer, and kNoTokenHeld is told apart from kTokenHeldByOther.
TEST_F(SettingsTest, EverySectionSetterChecksTheWriteToken) {
  for (const Setter& s : kSectionSetters) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(s.call(kHolder), kNoTokenHeld);
    ASSERT_EQ(AcquireWriteToken(kHolder), 1);
    EXPECT_EQ(s.call(kOther), kTokenHeldByOther);
    EXPECT_EQ(s.call(kHolder), kOk);
    // Closes the change that the BeginSettingsChange row opens. For the other rows no change is
    // open, so the answer is not checked.
    EndSettingsChange(kHolder);
    // The next row begins by expecting kNoTokenHeld, so the token must be free again at the end of
    // each round.
    ASSERT_EQ(ReleaseWriteToken(kHolder), kOk);
  }
}

// Walks one token through its life: free, taken, taken again by the same key, refused to another
// key, released. Acquiring answers 1 or 0, while releasing answers with engine codes.
TEST_F(SettingsTest, TokenCallsAnswerByHolder) {
  EXPECT_EQ(QueryWriteToken(kHolder), 0);  // free
  EXPECT_EQ(AcquireWriteToken(0), 0);      // no key, no token
  ASSERT_EQ(AcquireWriteToken(kHolder), 1);
  EXPECT_EQ(AcquireWriteToken(kHolder), 1);  // again: still ours
  EXPECT_EQ(QueryWriteToken(kHolder), 1);
  EXPECT_EQ(QueryWriteToken(kOther), kTokenHeldByOther);
  EXPECT_EQ(AcquireWriteToken(kOther), 0);
  EXPECT_EQ(ReleaseWriteToken(kOther), kTokenHeldByOther);
  char holder[128] = "x";
  EXPECT_EQ(GetWriteTokenHolder(holder), kOk);
  char host[128] = {};
  // One byte less than the buffer is offered, so the zero from the initializer still ends the text
  // if the host name is cut.
  gethostname(host, sizeof host - 1);
  EXPECT_STREQ(holder, host);
  EXPECT_EQ(ReleaseWriteToken(kHolder), kOk);
  EXPECT_EQ(ReleaseWriteToken(kHolder), kNoTokenHeld);
  EXPECT_EQ(GetWriteTokenHolder(holder), kNoTokenHeld);
  // The buffer held the host name from the earlier call, so the empty text shows that a refused
  // call clears it.
  EXPECT_STREQ(holder, "");
}

TEST_F(SettingsTest, TokenOfADeadProcessIsFree) {
  const pid_t child = fork();
  if (child == 0) {
    // Keeps the child alive until the signal arrives; without it the first query could already
    // find the holder gone.
    pause();
    _exit(0);
  }
  ASSERT_GT(child, 0);
  {
    SharedSection* s = Section();
    SectionLock lock(s);
    // The token is written by hand so that it belongs to the child without the child making any
    // engine call. The braces end the lock before the queries that follow.
    s->tokenHeld = 1;
    s->tokenKey = kOther;
    // The start time goes with the process number because the system can give the same number to a
    // later process.
    s->tokenHolder = ProcessId{child, 0, CProcessTable::ProcessStartTime(child)};
  }
  EXPECT_EQ(QueryWriteToken(kHolder), kTokenHeldByOther);
  kill(child, SIGKILL);
  // A killed child keeps its process number until its parent has waited for it, so the wait makes
  // sure it is really gone before the next query.
  waitpid(child, nullptr, 0);
  // Nobody released the token; the holder's death alone makes it free, and the next line shows
  // that it can then be taken.
  EXPECT_EQ(QueryWriteToken(kHolder), 0);
  EXPECT_EQ(AcquireWriteToken(kHolder), 1);
}

TEST_F(SettingsTest, RangesAndLengthsAreChecked) {
  ASSERT_EQ(AcquireWriteToken(kHolder), 1);
  // Each pair is the longest text that is accepted and one character more: 50 and 51 for the
  // system name, 20 and 21 for the phone number, 35 and 36 for the modem string. The 21 characters
  // also serve as a level name that is too long.
  const std::string s50(50, 'n'), s51(51, 'n'), s20(20, 'p'), s21(21, 'p'), s35(35, 'i'), s36(36, 'i');
  struct Case {
    const char* what;
    std::function<int()> call;
    int expected;
  };
  // The rows run in order on the same section, so an accepted value stays for the rows after it.
  // Lambdas with [&] refer to the strings above, which must live until the loop is done.
  // SetLevelColor takes no key, so its rows test the level alone.
  const Case cases[] = {
      {"port 0", [] { return SetCommPort(0, kHolder); }, kOutOfRange},
      {"port 1", [] { return SetCommPort(1, kHolder); }, kOk},
      {"port 257", [] { return SetCommPort(257, kHolder); }, kOutOfRange},
      {"baud -1", [] { return SetBaudRateCode(-1, kHolder); }, kOutOfRange},
      {"baud 11", [] { return SetBaudRateCode(11, kHolder); }, kOutOfRange},
      {"type 3", [] { return SetConnectionType(3, kHolder); }, kOutOfRange},
      {"type -1", [] { return SetConnectionType(-1, kHolder); }, kOutOfRange},
      {"dial X", [] { return SetDialMode("X", kHolder); }, kOutOfRange},
      {"dial PT", [] { return SetDialMode("PT", kHolder); }, kOutOfRange},
      {"dial null", [] { return SetDialMode(nullptr, kHolder); }, kOutOfRange},
      {"retries 0", [] { return SetMaxRetries(0, kHolder); }, kOutOfRange},
      {"retries 999", [] { return SetMaxRetries(999, kHolder); }, kOk},
      {"wait 1000", [] { return SetWaitPeriod(1000, kHolder); }, kOutOfRange},
      {"pause 0", [] { return SetPausePeriod(0, kHolder); }, kOutOfRange},
      {"after 1000", [] { return SetWaitAfterConnect(1000, kHolder); }, kOutOfRange},
      {"system 50", [&] { return SetSystemName(s50.c_str(), kHolder); }, kOk},
      {"system 51", [&] { return SetSystemName(s51.c_str(), kHolder); }, kTooLong},
      {"phone 20", [&] { return SetPhoneNumber(s20.c_str(), kHolder); }, kOk},
      {"phone 21", [&] { return SetPhoneNumber(s21.c_str(), kHolder); }, kTooLong},
      {"init 35", [&] { return SetModemInitString(s35.c_str(), kHolder); }, kOk},
      {"init 36", [&] { return SetModemInitString(s36.c_str(), kHolder); }, kTooLong},
      {"ip retries 0", [] { return SetIpRetries(0, kHolder); }, kOk},
      {"ip retries 1000", [] { return SetIpRetries(1000, kHolder); }, kOutOfRange},
      {"failover 2", [] { return SetIpFailover(2, kHolder); }, kOutOfRange},
      {"demo 2", [] { return SetDemoMode(2, kHolder); }, kOutOfRange},
      {"level name level 16", [] { return SetLevelName(16, "A", kHolder); }, kOutOfRange},
      {"level name level -1", [] { return SetLevelName(-1, "A", kHolder); }, kOutOfRange},
      {"level name 21", [&] { return SetLevelName(0, s21.c_str(), kHolder); }, kTooLong},
      {"level colour 16", [] { return SetLevelColor(16, 5); }, kOutOfRange},
      {"level colour -1", [] { return SetLevelColor(-1, 5); }, kOutOfRange},
      {"null font", [] { return SetSoftPanelFont(nullptr, kHolder); }, kOutOfRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.call(), c.expected);
  }
  char sys[64];
  GetSystemName(sys);
  EXPECT_EQ(std::string(sys), s50);  // the refused 51 left the 50 in place
  // Filled beforehand to show that a read refused for its level number writes nothing into the
  // caller's buffer.
  char buf[32] = "untouched";
  EXPECT_EQ(GetLevelName(16, buf), kOutOfRange);
  EXPECT_EQ(GetLevelName(-1, buf), kOutOfRange);
  EXPECT_STREQ(buf, "untouched");
  // This getter returns the colour itself and has no room for an error code, so a level outside 0
  // to 15 reads as 0, just like a stored colour of 0.
  EXPECT_EQ(GetLevelColor(-1), 0u);
  EXPECT_EQ(GetLevelColor(16), 0u);
}

TEST_F(SettingsTest, IpTableRefusesLongDuplicateAndOverflowingEntries) {
  ASSERT_EQ(AcquireWriteToken(kHolder), 1);
  EXPECT_EQ(AddIpAddress("", kHolder), kOutOfRange);
  EXPECT_EQ(AddIpAddress(nullptr, kHolder), kOutOfRange);
  EXPECT_EQ(AddIpAddress("192.168.100.1000", kHolder), kOk);   // 16 characters
  // An address that is too long gets kOutOfRange, not the kTooLong that the text settings answer.
  EXPECT_EQ(AddIpAddress("192.168.100.10000", kHolder), kOutOfRange);  // 17
  EXPECT_EQ(AddIpAddress("192.168.100.1000", kHolder), kNotFound);     // duplicate
  for (int i = 1; i < kIpTableSize; ++i)
    ASSERT_EQ(AddIpAddress(("10.0.0." + std::to_string(i)).c_str(), kHolder), kOk) << i;
  // The address is a new one, so the refusal comes from the full table. A duplicate gets the same
  // code, and the two can't be told apart by the answer.
  EXPECT_EQ(AddIpAddress("10.0.1.1", kHolder), kNotFound);  // the 101st
  int count = 0;
  EXPECT_EQ(GetIpAddressCount(&count), kOk);
  EXPECT_EQ(count, kIpTableSize);
  char ip[32];
  EXPECT_EQ(GetIpAddress(ip, 0), kOk);
  // The first address added is at index 0, and refused entries took no place; valid indexes end at
  // kIpTableSize - 1.
  EXPECT_STREQ(ip, "192.168.100.1000");
  EXPECT_EQ(GetIpAddress(ip, kIpTableSize), kNotFound);
  EXPECT_EQ(GetIpAddress(ip, -1), kNotFound);
  EXPECT_EQ(ClearIpAddresses(kHolder), kOk);
  EXPECT_EQ(GetIpAddressCount(&count), kOk);
  EXPECT_EQ(count, 0);
}

TEST_F(SettingsTest, SettingsChangeBracket) {
  ASSERT_EQ(AcquireWriteToken(kHolder), 1);
  EXPECT_EQ(EndSettingsChange(kHolder), kFlagNotSet);
  EXPECT_EQ(BeginSettingsChange(kHolder), kOk);
  // A wrong key is refused without closing the change, as the holder's own call on the next line
  // still finds it open.
  EXPECT_EQ(EndSettingsChange(kOther), kTokenHeldByOther);
  EXPECT_EQ(EndSettingsChange(kHolder), kOk);
  EXPECT_EQ(EndSettingsChange(kHolder), kFlagNotSet);
  {
    SharedSection* s = Section();
    SectionLock lock(s);
    // Pretends that the link is up, as no host is there to connect it; a change can't begin while
    // it is.
    s->linkConnected = 1;
  }
  EXPECT_EQ(BeginSettingsChange(kHolder), kCommsOpen);
  // Releasing the token ends a change its key began.
  {
    SharedSection* s = Section();
    SectionLock lock(s);
    s->linkConnected = 0;
  }
  EXPECT_EQ(BeginSettingsChange(kHolder), kOk);
  EXPECT_EQ(ReleaseWriteToken(kHolder), kOk);
  // The token is taken again so that the answer below tells about the change and not about a
  // missing token.
  ASSERT_EQ(AcquireWriteToken(kHolder), 1);
  EXPECT_EQ(EndSettingsChange(kHolder), kFlagNotSet);
}

TEST_F(SettingsTest, ValuesReadBackAndBaudCodesMapToRates) {
  ASSERT_EQ(AcquireWriteToken(kHolder), 1);
  ASSERT_EQ(SetDialMode("P", kHolder), kOk);
  char dial[4];
  EXPECT_EQ(GetDialMode(dial), kOk);
  EXPECT_STREQ(dial, "P");
  LOGFONTA f{};
  f.lfHeight = -13;
  f.lfWeight = 700;
  // Fills all 32 bytes of the face name. Read back, it is 31 characters long, so the last byte has
  // been given up for the terminator.
  std::memset(f.lfFaceName, 'F', sizeof f.lfFaceName);  // no terminator
  ASSERT_EQ(SetHardPanelFont(&f, kHolder), kOk);
  LOGFONTA back{};
  EXPECT_EQ(GetHardPanelFont(&back), kOk);
  EXPECT_EQ(back.lfHeight, -13);
  EXPECT_EQ(back.lfWeight, 700);
  EXPECT_EQ(std::strlen(back.lfFaceName), 31u);
  // Answers with the value that was in force before the call: 0 after the reset, then the 1 just
  // set. It needs no key.
  EXPECT_EQ(SetAutoSendSettings(1), 0);
  EXPECT_EQ(SetAutoSendSettings(0), 1);
  // Codes 4 to 10 have rates of their own; 3, 11 and -1 fall back to 9600. As code 6 also means
  // 9600, that rate doesn't prove that a code was known.
  const int rates[][2] = {{4, 2400},  {5, 4800},  {6, 9600},  {7, 19200}, {8, 38400},
                          {9, 57600}, {10, 115200}, {3, 9600}, {11, 9600}, {-1, 9600}};
  for (const auto& r : rates) EXPECT_EQ(BaudCodeToRate(r[0]), r[1]) << r[0];
  EXPECT_EQ(GetConnectionState(), kNotConnected);  // no host
}
