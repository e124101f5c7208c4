// The calls that read and write the shared section directly: the write
// token, the connection settings, the level names, colours and enables, the
// panel fonts, the IP table and the engine switches. They work whether or
// not a host runs; setters check the caller's write token.

#include <cctype>
#include <cstddef>
#include <cstring>

#include "engine/EngineCodes.h"
#include "engine/EngineLog.h"
#include "engine/RouterEngine.h"
#include "engine/SharedSection.h"
#include "engine/WriteToken.h"
#include "platform/core/Process.h"
#include "platform/core/WinTypes.h"

namespace {

// Runs f on the locked section once the key's token is checked.
template <class F>
int WithToken(const char* call, HWND key, F f) {
  // Without a section there is no token to check, so this is answered before anything else.
  engine::SharedSection* s = engine::Section();
  if (!s) return engine::kNotConnected;
  // The lock spans both the check and f, so the token cannot change hands between them. The
  // section's mutex is not set up as recursive, so f must not call another function here that
  // takes the lock.
  engine::SectionLock lock(s);
  // The token is judged before f looks at its arguments: a caller without the token gets the
  // token's code even when its value is also out of range.
  const int rc = engine::CheckWriteToken(*s, key);
  if (rc != engine::kOk) {
    engine::EngineLog("engine: %s refused for key %u (%d)", call, key, rc);
    return rc;
  }
  return f(*s);
}

// Runs f on the locked section and returns its value, or fallback when
// there is no section.
template <class T, class F>
T Read(T fallback, F f) {
  // T comes from the type of fallback, and the result of f is converted to it. Callers that need
  // COLORREF or HWND name the type, because a plain 0 would make it int.
  engine::SharedSection* s = engine::Section();
  if (!s) return fallback;
  engine::SectionLock lock(s);
  return f(*s);
}

// Length of a caller's text, counting at most limit + 1 characters; -1 for
// null.
int TextLength(const char* text, int limit) {
  if (!text) return -1;
  // Stopping at limit + 1 keeps the scan short and still tells "too long" from "just fits": with
  // limit 5, a text of 5 gives 5 and a text of 8 gives 6.
  int n = 0;
  while (n <= limit && text[n]) ++n;
  return n;
}

// field is the full size of the source array with its terminator, and out must have room for that
// many bytes. At most field - 1 characters are copied, so a source without a terminator is cut and
// still ends in 0.
void CopyOut(char* out, const char* text, size_t field) {
  size_t n = strnlen(text, field - 1);
  std::memcpy(out, text, n);
  out[n] = 0;
}

// field must have room for limit + 1 bytes, because a text of exactly limit characters is accepted
// and a 0 follows it. An empty text is stored as such; null is out of range. A refused text leaves
// the old one in place.
int SetText(const char* call, char* field, int limit, const char* text, HWND key) {
  return WithToken(call, key, [&](engine::SharedSection&) {
    const int n = TextLength(text, limit);
    if (n < 0) return engine::kOutOfRange;
    if (n > limit) return engine::kTooLong;
    std::memcpy(field, text, static_cast<size_t>(n));
    field[n] = 0;
    return engine::kOk;
  });
}

// Both bounds are accepted values. The field is a reference into the section and is written only
// under the lock that WithToken takes.
int SetRange(const char* call, int32_t& field, int value, int lo, int hi, HWND key) {
  return WithToken(call, key, [&](engine::SharedSection&) {
    if (value < lo || value > hi) return engine::kOutOfRange;
    field = value;
    return engine::kOk;
  });
}

bool IsLevelIndex(int level) { return level >= 0 && level < engine::kLevels; }

// The byte layouts of LOGFONTA and the settings record's font agree.
static_assert(sizeof(LOGFONTA) == sizeof(CEngineFontRecord));
// SetFont and GetFont copy the whole structure as bytes, so a difference in size or in the place
// of the face name has to stop the build.
static_assert(offsetof(LOGFONTA, lfFaceName) == offsetof(CEngineFontRecord, faceName));

int SetFont(const char* call, const LOGFONTA* font, HWND key, bool soft) {
  return WithToken(call, key, [&](engine::SharedSection& s) {
    if (!font) return engine::kOutOfRange;
    CEngineFontRecord& f = soft ? s.settings.softPanelFont : s.settings.hardPanelFont;
    std::memcpy(&f, font, sizeof f);
    // The caller may have filled the face name to its last byte; ending it here lets readers treat
    // it as a string.
    f.faceName[sizeof f.faceName - 1] = 0;
    return engine::kOk;
  });
}

// The caller's structure is left untouched when there is no section.
int GetFont(LOGFONTA* font, bool soft) {
  if (!font) return engine::kOutOfRange;
  return Read(engine::kNotConnected, [&](engine::SharedSection& s) {
    std::memcpy(font, soft ? &s.settings.softPanelFont : &s.settings.hardPanelFont, sizeof *font);
    return engine::kOk;
  });
}

}  // namespace

// ---- write token

int QueryWriteToken(HWND key) {
  // Three answers come out of the token check: 1 when this key holds it, kTokenHeldByOther when
  // another does, and 0 for any other result.
  return Read(engine::kNotConnected, [&](engine::SharedSection& s) {
    const int rc = engine::CheckWriteToken(s, key);
    if (rc == engine::kTokenHeldByOther) return engine::kTokenHeldByOther;
    return rc == engine::kOk ? 1 : 0;
  });
}

int AcquireWriteToken(HWND key) {
  // Key 0 can never own the token; GetWriteTokenHolder uses it to ask whether anyone does.
  if (key == 0) return 0;
  return Read(0, [&](engine::SharedSection& s) {
    // Check and claim happen under one lock, so two callers cannot both find the token free.
    // Asking again with the key that holds it gives 1 and changes nothing.
    const int rc = engine::CheckWriteToken(s, key);
    if (rc == engine::kOk) return 1;
    if (rc == engine::kTokenHeldByOther) return 0;
    s.tokenHeld = 1;
    s.tokenKey = key;
    // The process is stored beside the key, so the holder is known by process as well as by
    // window.
    s.tokenHolder = engine::CurrentProcessId();
    CopyOut(s.tokenMachine, GetMachineName(), sizeof s.tokenMachine);
    return 1;
  });
}

int ReleaseWriteToken(HWND key) {
  return Read(engine::kNotConnected, [&](engine::SharedSection& s) {
    const int rc = engine::CheckWriteToken(s, key);
    // Only the holder gets past this; anyone else receives the check's own code and the token
    // stays where it is.
    if (rc != engine::kOk) return rc;
    engine::ReleaseTokenOfKey(s, key);
    return engine::kOk;
  });
}

int GetWriteTokenHolder(char* out) {
  if (!out) return engine::kOutOfRange;
  // Emptied first, so the caller has a valid empty string when there is no section or no holder.
  out[0] = 0;
  return Read(engine::kNotConnected, [&](engine::SharedSection& s) {
    // Any result other than kNoTokenHeld means that someone holds the token, and the machine name
    // stored by AcquireWriteToken is given.
    if (engine::CheckWriteToken(s, 0) == engine::kNoTokenHeld) return engine::kNoTokenHeld;
    CopyOut(out, s.tokenMachine, sizeof s.tokenMachine);
    return engine::kOk;
  });
}

// ---- database path and levels

int GetDatabasePath(char* out) {
  if (!out) return engine::kOutOfRange;
  // out needs room for the whole databasePath field; it reads as empty when there is no section.
  out[0] = 0;
  return Read(engine::kNotConnected, [&](engine::SharedSection& s) {
    CopyOut(out, s.databasePath, sizeof s.databasePath);
    return engine::kOk;
  });
}

int GetLevelName(int level, char* out, HWND) {
  // Checked before the lock, since level indexes the array below and out is written at once.
  if (!IsLevelIndex(level) || !out) return engine::kOutOfRange;
  out[0] = 0;
  return Read(engine::kNotConnected, [&](engine::SharedSection& s) {
    CopyOut(out, s.settings.levelNames[level], engine::kNameField);
    return engine::kOk;
  });
}

int SetLevelName(int level, const char* name, HWND key) {
  return WithToken("SetLevelName", key, [&](engine::SharedSection& s) {
    // Inside the lambda, so a missing token is reported ahead of a bad level.
    if (!IsLevelIndex(level)) return engine::kOutOfRange;
    // A null name counts as an empty one and clears the stored name, whereas SetText refuses null.
    const int n = TextLength(name ? name : "", engine::kNameChars);
    if (n > engine::kNameChars) return engine::kTooLong;
    std::memcpy(s.settings.levelNames[level], name ? name : "", static_cast<size_t>(n));
    s.settings.levelNames[level][n] = 0;
    return engine::kOk;
  });
}

int GetLevelEnables(int enables[16], HWND) {
  if (!enables) return engine::kOutOfRange;
  return Read(engine::kNotConnected, [&](engine::SharedSection& s) {
    // Any nonzero stored value is given as 1. The caller's array needs an entry for each of the
    // kLevels levels.
    for (int i = 0; i < engine::kLevels; ++i) enables[i] = s.settings.levelEnables[i] ? 1 : 0;
    return engine::kOk;
  });
}

int SetLevelEnables(const int enables[16], HWND key) {
  return WithToken("SetLevelEnables", key, [&](engine::SharedSection& s) {
    if (!enables) return engine::kOutOfRange;
    // Brought down to 0 or 1 on the way in, so an enable of 5 is stored as 1.
    for (int i = 0; i < engine::kLevels; ++i) s.settings.levelEnables[i] = enables[i] ? 1 : 0;
    return engine::kOk;
  });
}

COLORREF GetLevelColor(int level) {
  // 0 is also the colour black, so the result alone does not tell a bad level or a missing section
  // from a level that is black.
  if (!IsLevelIndex(level)) return 0;
  return Read<COLORREF>(0, [&](engine::SharedSection& s) { return s.settings.levelColors[level]; });
}

int SetLevelColor(int level, COLORREF color) {
  if (!IsLevelIndex(level)) return engine::kOutOfRange;
  return Read(engine::kNotConnected, [&](engine::SharedSection& s) {
    s.settings.levelColors[level] = color;
    return engine::kOk;
  });
}

// ---- connection settings

int SetCommPort(int port, HWND key) {
  // The section is needed here already, to name the field for SetRange. Section() gives the same
  // pointer on each call, and binding the reference reads nothing, so no lock is held yet. The
  // other setters built on SetRange and SetText begin the same way.
  engine::SharedSection* s = engine::Section();
  if (!s) return engine::kNotConnected;
  return SetRange("SetCommPort", s->settings.commPort, port, 1, 256, key);
}

int GetCommPort(HWND) {
  // With no section the answer is 1, the lowest port that SetCommPort accepts.
  return Read(1, [](engine::SharedSection& s) { return static_cast<int>(s.settings.commPort); });
}

int SetBaudRateCode(int code, HWND key) {
  engine::SharedSection* s = engine::Section();
  if (!s) return engine::kNotConnected;
  return SetRange("SetBaudRateCode", s->settings.baudCode, code, 0, 10, key);
}

int GetBaudRateCode(HWND) {
  // The fallback code 6 stands for 9600 in BaudCodeToRate.
  return Read(6, [](engine::SharedSection& s) { return static_cast<int>(s.settings.baudCode); });
}

int BaudCodeToRate(int code) {
  static const int kRates[] = {2400, 4800, 9600, 19200, 38400, 57600, 115200};
  // The table starts at code 4: code 6 takes entry 2, which is 9600, and code 10 takes entry 6,
  // which is 115200. SetBaudRateCode also accepts 0 to 3, and these give 9600 like any code
  // outside the table.
  if (code >= 4 && code <= 10) return kRates[code - 4];
  return 9600;
}

int SetConnectionType(int type, HWND key) {
  engine::SharedSection* s = engine::Section();
  if (!s) return engine::kNotConnected;
  return SetRange("SetConnectionType", s->settings.connectionType, type, engine::kConnSerial, engine::kConnIp, key);
}

int GetConnectionType(HWND, int) {
  return Read(0, [](engine::SharedSection& s) { return static_cast<int>(s.settings.connectionType); });
}

int SetDialMode(const char* mode, HWND key) {
  return WithToken("SetDialMode", key, [&](engine::SharedSection& s) {
    // The whole string must match, in upper case: "p" and "PT" are refused. Only the one letter is
    // stored.
    if (!mode || (std::strcmp(mode, "P") != 0 && std::strcmp(mode, "T") != 0)) return engine::kOutOfRange;
    s.settings.dialMode = mode[0];
    return engine::kOk;
  });
}

int GetDialMode(char* out, HWND) {
  if (!out) return engine::kOutOfRange;
  return Read(engine::kNotConnected, [&](engine::SharedSection& s) {
    // Whatever is stored other than 'P' reads as 'T', so the caller gets one of the two texts
    // SetDialMode takes. out needs two bytes.
    out[0] = s.settings.dialMode == 'P' ? 'P' : 'T';
    out[1] = 0;
    return engine::kOk;
  });
}

// Makes a setter and a getter for one settings field. The setter takes 1 to 999 and uses its own
// name in the log; the getter gives 0, which the setter refuses, when there is no section.
#define MODEM_VALUE(Name, field)                                                   \
  int Set##Name(int value, HWND key) {                                             \
    engine::SharedSection* s = engine::Section();                                                  \
    if (!s) return engine::kNotConnected;                                                  \
    return SetRange("Set" #Name, s->settings.field, value, 1, 999, key);           \
  }                                                                                \
  int Get##Name(HWND) {                                                            \
    return Read(0, [](engine::SharedSection& s) { return static_cast<int>(s.settings.field); }); \
  }

// This line gives SetMaxRetries and GetMaxRetries, both working on settings.maxRetries.
MODEM_VALUE(MaxRetries, maxRetries)
MODEM_VALUE(WaitPeriod, waitPeriod)
MODEM_VALUE(PausePeriod, pausePeriod)
MODEM_VALUE(WaitAfterConnect, waitAfterConnect)
#undef MODEM_VALUE

int SetSystemName(const char* name, HWND key) {
  engine::SharedSection* s = engine::Section();
  if (!s) return engine::kNotConnected;
  // Names longer than kSystemNameChars are refused with kTooLong, not cut.
  return SetText("SetSystemName", s->settings.systemName, engine::kSystemNameChars, name, key);
}

int GetSystemName(char* out, HWND) {
  if (!out) return engine::kOutOfRange;
  out[0] = 0;
  return Read(engine::kNotConnected, [&](engine::SharedSection& s) {
    CopyOut(out, s.settings.systemName, sizeof s.settings.systemName);
    return engine::kOk;
  });
}

int SetPhoneNumber(const char* number, HWND key) {
  engine::SharedSection* s = engine::Section();
  if (!s) return engine::kNotConnected;
  return SetText("SetPhoneNumber", s->settings.phone, engine::kPhoneChars, number, key);
}

int GetPhoneNumber(char* out, HWND) {
  if (!out) return engine::kOutOfRange;
  out[0] = 0;
  return Read(engine::kNotConnected, [&](engine::SharedSection& s) {
    CopyOut(out, s.settings.phone, sizeof s.settings.phone);
    return engine::kOk;
  });
}

int SetModemInitString(const char* text, HWND key) {
  engine::SharedSection* s = engine::Section();
  if (!s) return engine::kNotConnected;
  return SetText("SetModemInitString", s->settings.modemInit, engine::kModemInitChars, text, key);
}

int GetModemInitString(char* out, HWND) {
  if (!out) return engine::kOutOfRange;
  out[0] = 0;
  return Read(engine::kNotConnected, [&](engine::SharedSection& s) {
    CopyOut(out, s.settings.modemInit, sizeof s.settings.modemInit);
    return engine::kOk;
  });
}

// ---- IP table

int GetIpAddressCount(int* count, HWND) {
  if (!count) return engine::kOutOfRange;
  *count = 0;
  // The count was set to 0 above, so a caller that ignores the result loops over nothing.
  return Read(engine::kNotConnected, [&](engine::SharedSection& s) {
    *count = s.settings.ipCount;
    return engine::kOk;
  });
}

int GetIpAddress(char* out, int n, HWND) {
  if (!out) return engine::kOutOfRange;
  out[0] = 0;
  // A missing section gives the same kNotFound as an index past the end, so a caller stepping n up
  // from 0 stops in either case.
  return Read(engine::kNotFound, [&](engine::SharedSection& s) {
    if (n < 0 || n >= s.settings.ipCount) return engine::kNotFound;
    CopyOut(out, s.settings.ipAddresses[n], engine::kIpChars + 1);
    return engine::kOk;
  });
}

int AddIpAddress(const char* address, HWND key) {
  return WithToken("AddIpAddress", key, [&](engine::SharedSection& s) {
    const int n = TextLength(address, engine::kIpChars);
    // n is -1 for null and 0 for an empty text; both are refused here along with texts that are
    // too long.
    if (n <= 0 || n > engine::kIpChars) return engine::kOutOfRange;
    for (int i = 0; i < n; ++i) {
      // isgraph is defined only for unsigned char values and EOF, so a negative char has to be
      // converted first. It also rules out spaces and control characters.
      const unsigned char c = static_cast<unsigned char>(address[i]);
      if (!std::isgraph(c) || c == ',' || c == '\\') return engine::kOutOfRange;
    }
    // The count indexes the table below. A value outside 0 to kIpTableSize is replaced by an empty
    // table before it can lead past the array.
    if (s.settings.ipCount < 0 || s.settings.ipCount > engine::kIpTableSize) s.settings.ipCount = 0;
    for (int i = 0; i < s.settings.ipCount; ++i)
      if (std::strcmp(s.settings.ipAddresses[i], address) == 0) return engine::kNotFound;
    // A full table gives kNotFound, the same code as an address already listed. The comparison
    // above is exact, so two spellings that differ in case are two entries.
    if (s.settings.ipCount >= engine::kIpTableSize) return engine::kNotFound;
    // The old count is the free slot: with 2 addresses stored, the new one goes to index 2 and the
    // count becomes 3.
    char* slot = s.settings.ipAddresses[s.settings.ipCount++];
    std::memcpy(slot, address, static_cast<size_t>(n));
    slot[n] = 0;
    return engine::kOk;
  });
}

int ClearIpAddresses(HWND key) {
  return WithToken("ClearIpAddresses", key, [&](engine::SharedSection& s) {
    // The texts are wiped as well as the count, so no old address stays behind in the table.
    std::memset(s.settings.ipAddresses, 0, sizeof s.settings.ipAddresses);
    s.settings.ipCount = 0;
    return engine::kOk;
  });
}

int SetIpFailover(int flag, HWND key) {
  engine::SharedSection* s = engine::Section();
  if (!s) return engine::kNotConnected;
  // Only 0 and 1 are accepted; another nonzero value is refused, not turned into 1.
  return SetRange("SetIpFailover", s->settings.ipFailover, flag, 0, 1, key);
}

int GetIpFailover(int* flag, HWND) {
  if (!flag) return engine::kOutOfRange;
  *flag = 0;
  return Read(engine::kNotConnected, [&](engine::SharedSection& s) {
    *flag = s.settings.ipFailover;
    return engine::kOk;
  });
}

int SetIpRetries(int count, HWND key) {
  engine::SharedSection* s = engine::Section();
  if (!s) return engine::kNotConnected;
  // Unlike the modem values, 0 is allowed here.
  return SetRange("SetIpRetries", s->settings.ipRetries, count, 0, 999, key);
}

int GetIpRetries(int* count, HWND) {
  if (!count) return engine::kOutOfRange;
  *count = 0;
  return Read(engine::kNotConnected, [&](engine::SharedSection& s) {
    *count = s.settings.ipRetries;
    return engine::kOk;
  });
}

// ---- fonts and switches

int SetSoftPanelFont(const LOGFONTA* font, HWND key) {
  return SetFont("SetSoftPanelFont", font, key, true);
}
int GetSoftPanelFont(LOGFONTA* font, HWND) { return GetFont(font, true); }
int SetHardPanelFont(const LOGFONTA* font, HWND key) {
  return SetFont("SetHardPanelFont", font, key, false);
}
int GetHardPanelFont(LOGFONTA* font, HWND) { return GetFont(font, false); }

int SetAutoSendSettings(int flag) {
  return Read(0, [&](engine::SharedSection& s) {
    // Old value out and new value in under one lock, so a caller can put back exactly what it
    // replaced. No token is asked for, and the flag is stored as given.
    const int previous = s.autoSend;
    s.autoSend = flag;
    return previous;
  });
}

int IsDemoMode(HWND) {
  return Read(0, [](engine::SharedSection& s) { return s.settings.demoMode ? 1 : 0; });
}

int SetDemoMode(int flag, HWND key) {
  engine::SharedSection* s = engine::Section();
  if (!s) return engine::kNotConnected;
  return SetRange("SetDemoMode", s->settings.demoMode, flag, 0, 1, key);
}

int GetConnectionState() {
  return Read(engine::kNotConnected, [](engine::SharedSection& s) {
    // Asked first because it may change the section: when the host process is gone it sets the
    // state to none and clears the link flags. It needs the lock that Read holds. An engine still
    // starting counts as not connected.
    if (engine::EffectiveEngineState(s) != engine::kEngineRunning) return engine::kNotConnected;
    // Dialling is tested before connected, so it wins if both flags are set.
    if (s.linkDialling) return engine::kBusyDialling;
    if (s.linkConnected) return s.linkPolled ? engine::kBusyPolling : engine::kBusyInUse;
    return engine::kNotConnected;
  });
}

unsigned GetHoldReadsEnded() {
  // Written 0u so that Read works in unsigned, the type of the result.
  return Read(0u, [](engine::SharedSection& s) { return s.holdReadsEnded; });
}

int BeginSettingsChange(HWND key) {
  return WithToken("BeginSettingsChange", key, [&](engine::SharedSection& s) {
    // A change cannot begin while the link is up or being dialled. Beginning twice with the same
    // key succeeds and leaves the same state.
    if (s.linkConnected || s.linkDialling) return engine::kCommsOpen;
    s.settingsChangeActive = 1;
    s.settingsChangeKey = key;
    return engine::kOk;
  });
}

int EndSettingsChange(HWND key) {
  return WithToken("EndSettingsChange", key, [&](engine::SharedSection& s) {
    // Ending without a begin is reported, and so is ending twice, since the first end clears the
    // flag.
    if (!s.settingsChangeActive) return engine::kFlagNotSet;
    s.settingsChangeActive = 0;
    s.settingsChangeKey = 0;
    return engine::kOk;
  });
}

int SetWatchdogEnabled(int flag) {
  // Read needs a value from its function, so the lambda returns a 0 that nobody uses.
  Read(0, [&](engine::SharedSection& s) {
    s.watchdogEnabled = flag ? 1 : 0;
    return 0;
  });
  // The caller's own value comes back, section or not: a flag of 5 is stored as 1 and returned as
  // 5.
  return flag;
}

HWND SetControllingWindow(HWND hwnd) {
  Read(0, [&](engine::SharedSection& s) {
    s.controllingWindow = hwnd;
    return 0;
  });
  // This is the window just passed in, not the one it replaced, unlike SetAutoSendSettings, which
  // gives the previous value.
  return hwnd;
}

HWND GetControllingWindow() {
  return Read<HWND>(0, [](engine::SharedSection& s) { return s.controllingWindow; });
}

void EngineNoOp(int) {}

int GetLastSaveResult() {
  // A section that has just been reset holds 1 here; 0 is also the answer when there is no
  // section.
  return Read(0, [](engine::SharedSection& s) { return s.lastSaveResult; });
}
