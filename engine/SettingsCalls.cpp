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

using namespace engine;

namespace {

// Runs f on the locked section once the key's token is checked.
template <class F>
int WithToken(const char* call, HWND key, F f) {
  SharedSection* s = Section();
  if (!s) return kNotConnected;
  SectionLock lock(s);
  const int rc = CheckWriteToken(*s, key);
  if (rc != kOk) {
    EngineLog("engine: %s refused for key %u (%d)", call, key, rc);
    return rc;
  }
  return f(*s);
}

// Runs f on the locked section and returns its value, or fallback when
// there is no section.
template <class T, class F>
T Read(T fallback, F f) {
  SharedSection* s = Section();
  if (!s) return fallback;
  SectionLock lock(s);
  return f(*s);
}

// Length of a caller's text, counting at most limit + 1 characters; -1 for
// null.
int TextLength(const char* text, int limit) {
  if (!text) return -1;
  int n = 0;
  while (n <= limit && text[n]) ++n;
  return n;
}

void CopyOut(char* out, const char* text, size_t field) {
  size_t n = strnlen(text, field - 1);
  std::memcpy(out, text, n);
  out[n] = 0;
}

int SetText(const char* call, char* field, int limit, const char* text, HWND key) {
  return WithToken(call, key, [&](SharedSection&) {
    const int n = TextLength(text, limit);
    if (n < 0) return kOutOfRange;
    if (n > limit) return kTooLong;
    std::memcpy(field, text, static_cast<size_t>(n));
    field[n] = 0;
    return kOk;
  });
}

int SetRange(const char* call, int32_t& field, int value, int lo, int hi, HWND key) {
  return WithToken(call, key, [&](SharedSection&) {
    if (value < lo || value > hi) return kOutOfRange;
    field = value;
    return kOk;
  });
}

bool IsLevelIndex(int level) { return level >= 0 && level < kLevels; }

// The byte layouts of LOGFONTA and the settings record's font agree.
static_assert(sizeof(LOGFONTA) == sizeof(CEngineFontRecord));
static_assert(offsetof(LOGFONTA, lfFaceName) == offsetof(CEngineFontRecord, faceName));

int SetFont(const char* call, const LOGFONTA* font, HWND key, bool soft) {
  return WithToken(call, key, [&](SharedSection& s) {
    if (!font) return kOutOfRange;
    CEngineFontRecord& f = soft ? s.settings.softPanelFont : s.settings.hardPanelFont;
    std::memcpy(&f, font, sizeof f);
    f.faceName[sizeof f.faceName - 1] = 0;
    return kOk;
  });
}

int GetFont(LOGFONTA* font, bool soft) {
  if (!font) return kOutOfRange;
  return Read(kNotConnected, [&](SharedSection& s) {
    std::memcpy(font, soft ? &s.settings.softPanelFont : &s.settings.hardPanelFont, sizeof *font);
    return kOk;
  });
}

}  // namespace

// ---- write token

int QueryWriteToken(HWND key) {
  return Read(kNotConnected, [&](SharedSection& s) {
    const int rc = CheckWriteToken(s, key);
    if (rc == kTokenHeldByOther) return kTokenHeldByOther;
    return rc == kOk ? 1 : 0;
  });
}

int AcquireWriteToken(HWND key) {
  if (key == 0) return 0;
  return Read(0, [&](SharedSection& s) {
    const int rc = CheckWriteToken(s, key);
    if (rc == kOk) return 1;
    if (rc == kTokenHeldByOther) return 0;
    s.tokenHeld = 1;
    s.tokenKey = key;
    s.tokenHolder = CurrentProcessId();
    CopyOut(s.tokenMachine, GetMachineName(), sizeof s.tokenMachine);
    return 1;
  });
}

int ReleaseWriteToken(HWND key) {
  return Read(kNotConnected, [&](SharedSection& s) {
    const int rc = CheckWriteToken(s, key);
    if (rc != kOk) return rc;
    ReleaseTokenOfKey(s, key);
    return kOk;
  });
}

int GetWriteTokenHolder(char* out) {
  if (!out) return kOutOfRange;
  out[0] = 0;
  return Read(kNotConnected, [&](SharedSection& s) {
    if (CheckWriteToken(s, 0) == kNoTokenHeld) return kNoTokenHeld;
    CopyOut(out, s.tokenMachine, sizeof s.tokenMachine);
    return kOk;
  });
}

// ---- database path and levels

int GetDatabasePath(char* out) {
  if (!out) return kOutOfRange;
  out[0] = 0;
  return Read(kNotConnected, [&](SharedSection& s) {
    CopyOut(out, s.databasePath, sizeof s.databasePath);
    return kOk;
  });
}

int GetLevelName(int level, char* out, HWND) {
  if (!IsLevelIndex(level) || !out) return kOutOfRange;
  out[0] = 0;
  return Read(kNotConnected, [&](SharedSection& s) {
    CopyOut(out, s.settings.levelNames[level], kNameField);
    return kOk;
  });
}

int SetLevelName(int level, const char* name, HWND key) {
  return WithToken("SetLevelName", key, [&](SharedSection& s) {
    if (!IsLevelIndex(level)) return kOutOfRange;
    const int n = TextLength(name ? name : "", kNameChars);
    if (n > kNameChars) return kTooLong;
    std::memcpy(s.settings.levelNames[level], name ? name : "", static_cast<size_t>(n));
    s.settings.levelNames[level][n] = 0;
    return kOk;
  });
}

int GetLevelEnables(int enables[16], HWND) {
  if (!enables) return kOutOfRange;
  return Read(kNotConnected, [&](SharedSection& s) {
    for (int i = 0; i < kLevels; ++i) enables[i] = s.settings.levelEnables[i] ? 1 : 0;
    return kOk;
  });
}

int SetLevelEnables(const int enables[16], HWND key) {
  return WithToken("SetLevelEnables", key, [&](SharedSection& s) {
    if (!enables) return kOutOfRange;
    for (int i = 0; i < kLevels; ++i) s.settings.levelEnables[i] = enables[i] ? 1 : 0;
    return kOk;
  });
}

COLORREF GetLevelColor(int level) {
  if (!IsLevelIndex(level)) return 0;
  return Read<COLORREF>(0, [&](SharedSection& s) { return s.settings.levelColors[level]; });
}

int SetLevelColor(int level, COLORREF color) {
  if (!IsLevelIndex(level)) return kOutOfRange;
  return Read(kNotConnected, [&](SharedSection& s) {
    s.settings.levelColors[level] = color;
    return kOk;
  });
}

// ---- connection settings

int SetCommPort(int port, HWND key) {
  SharedSection* s = Section();
  if (!s) return kNotConnected;
  return SetRange("SetCommPort", s->settings.commPort, port, 1, 256, key);
}

int GetCommPort(HWND) {
  return Read(1, [](SharedSection& s) { return static_cast<int>(s.settings.commPort); });
}

int SetBaudRateCode(int code, HWND key) {
  SharedSection* s = Section();
  if (!s) return kNotConnected;
  return SetRange("SetBaudRateCode", s->settings.baudCode, code, 0, 10, key);
}

int GetBaudRateCode(HWND) {
  return Read(6, [](SharedSection& s) { return static_cast<int>(s.settings.baudCode); });
}

int BaudCodeToRate(int code) {
  static const int kRates[] = {2400, 4800, 9600, 19200, 38400, 57600, 115200};
  if (code >= 4 && code <= 10) return kRates[code - 4];
  return 9600;
}

int SetConnectionType(int type, HWND key) {
  SharedSection* s = Section();
  if (!s) return kNotConnected;
  return SetRange("SetConnectionType", s->settings.connectionType, type, kConnSerial, kConnIp, key);
}

int GetConnectionType(HWND, int) {
  return Read(0, [](SharedSection& s) { return static_cast<int>(s.settings.connectionType); });
}

int SetDialMode(const char* mode, HWND key) {
  return WithToken("SetDialMode", key, [&](SharedSection& s) {
    if (!mode || (std::strcmp(mode, "P") != 0 && std::strcmp(mode, "T") != 0)) return kOutOfRange;
    s.settings.dialMode = mode[0];
    return kOk;
  });
}

int GetDialMode(char* out, HWND) {
  if (!out) return kOutOfRange;
  return Read(kNotConnected, [&](SharedSection& s) {
    out[0] = s.settings.dialMode == 'P' ? 'P' : 'T';
    out[1] = 0;
    return kOk;
  });
}

#define MODEM_VALUE(Name, field)                                                   \
  int Set##Name(int value, HWND key) {                                             \
    SharedSection* s = Section();                                                  \
    if (!s) return kNotConnected;                                                  \
    return SetRange("Set" #Name, s->settings.field, value, 1, 999, key);           \
  }                                                                                \
  int Get##Name(HWND) {                                                            \
    return Read(0, [](SharedSection& s) { return static_cast<int>(s.settings.field); }); \
  }

MODEM_VALUE(MaxRetries, maxRetries)
MODEM_VALUE(WaitPeriod, waitPeriod)
MODEM_VALUE(PausePeriod, pausePeriod)
MODEM_VALUE(WaitAfterConnect, waitAfterConnect)
#undef MODEM_VALUE

int SetSystemName(const char* name, HWND key) {
  SharedSection* s = Section();
  if (!s) return kNotConnected;
  return SetText("SetSystemName", s->settings.systemName, kSystemNameChars, name, key);
}

int GetSystemName(char* out, HWND) {
  if (!out) return kOutOfRange;
  out[0] = 0;
  return Read(kNotConnected, [&](SharedSection& s) {
    CopyOut(out, s.settings.systemName, sizeof s.settings.systemName);
    return kOk;
  });
}

int SetPhoneNumber(const char* number, HWND key) {
  SharedSection* s = Section();
  if (!s) return kNotConnected;
  return SetText("SetPhoneNumber", s->settings.phone, kPhoneChars, number, key);
}

int GetPhoneNumber(char* out, HWND) {
  if (!out) return kOutOfRange;
  out[0] = 0;
  return Read(kNotConnected, [&](SharedSection& s) {
    CopyOut(out, s.settings.phone, sizeof s.settings.phone);
    return kOk;
  });
}

int SetModemInitString(const char* text, HWND key) {
  SharedSection* s = Section();
  if (!s) return kNotConnected;
  return SetText("SetModemInitString", s->settings.modemInit, kModemInitChars, text, key);
}

int GetModemInitString(char* out, HWND) {
  if (!out) return kOutOfRange;
  out[0] = 0;
  return Read(kNotConnected, [&](SharedSection& s) {
    CopyOut(out, s.settings.modemInit, sizeof s.settings.modemInit);
    return kOk;
  });
}

// ---- IP table

int GetIpAddressCount(int* count, HWND) {
  if (!count) return kOutOfRange;
  *count = 0;
  return Read(kNotConnected, [&](SharedSection& s) {
    *count = s.settings.ipCount;
    return kOk;
  });
}

int GetIpAddress(char* out, int n, HWND) {
  if (!out) return kOutOfRange;
  out[0] = 0;
  return Read(kNotFound, [&](SharedSection& s) {
    if (n < 0 || n >= s.settings.ipCount) return kNotFound;
    CopyOut(out, s.settings.ipAddresses[n], kIpChars + 1);
    return kOk;
  });
}

int AddIpAddress(const char* address, HWND key) {
  return WithToken("AddIpAddress", key, [&](SharedSection& s) {
    const int n = TextLength(address, kIpChars);
    if (n <= 0 || n > kIpChars) return kOutOfRange;
    for (int i = 0; i < n; ++i) {
      const unsigned char c = static_cast<unsigned char>(address[i]);
      if (!std::isgraph(c) || c == ',' || c == '\\') return kOutOfRange;
    }
    if (s.settings.ipCount < 0 || s.settings.ipCount > kIpTableSize) s.settings.ipCount = 0;
    for (int i = 0; i < s.settings.ipCount; ++i)
      if (std::strcmp(s.settings.ipAddresses[i], address) == 0) return kNotFound;
    if (s.settings.ipCount >= kIpTableSize) return kNotFound;
    char* slot = s.settings.ipAddresses[s.settings.ipCount++];
    std::memcpy(slot, address, static_cast<size_t>(n));
    slot[n] = 0;
    return kOk;
  });
}

int ClearIpAddresses(HWND key) {
  return WithToken("ClearIpAddresses", key, [&](SharedSection& s) {
    std::memset(s.settings.ipAddresses, 0, sizeof s.settings.ipAddresses);
    s.settings.ipCount = 0;
    return kOk;
  });
}

int SetIpFailover(int flag, HWND key) {
  SharedSection* s = Section();
  if (!s) return kNotConnected;
  return SetRange("SetIpFailover", s->settings.ipFailover, flag, 0, 1, key);
}

int GetIpFailover(int* flag, HWND) {
  if (!flag) return kOutOfRange;
  *flag = 0;
  return Read(kNotConnected, [&](SharedSection& s) {
    *flag = s.settings.ipFailover;
    return kOk;
  });
}

int SetIpRetries(int count, HWND key) {
  SharedSection* s = Section();
  if (!s) return kNotConnected;
  return SetRange("SetIpRetries", s->settings.ipRetries, count, 0, 999, key);
}

int GetIpRetries(int* count, HWND) {
  if (!count) return kOutOfRange;
  *count = 0;
  return Read(kNotConnected, [&](SharedSection& s) {
    *count = s.settings.ipRetries;
    return kOk;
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
  return Read(0, [&](SharedSection& s) {
    const int previous = s.autoSend;
    s.autoSend = flag;
    return previous;
  });
}

int IsDemoMode(HWND) {
  return Read(0, [](SharedSection& s) { return s.settings.demoMode ? 1 : 0; });
}

int SetDemoMode(int flag, HWND key) {
  SharedSection* s = Section();
  if (!s) return kNotConnected;
  return SetRange("SetDemoMode", s->settings.demoMode, flag, 0, 1, key);
}

int GetConnectionState() {
  return Read(kNotConnected, [](SharedSection& s) {
    if (EffectiveEngineState(s) != kEngineRunning) return kNotConnected;
    if (s.linkDialling) return kBusyDialling;
    if (s.linkConnected) return s.linkPolled ? kBusyPolling : kBusyInUse;
    return kNotConnected;
  });
}

int BeginSettingsChange(HWND key) {
  return WithToken("BeginSettingsChange", key, [&](SharedSection& s) {
    if (s.linkConnected || s.linkDialling) return kCommsOpen;
    s.settingsChangeActive = 1;
    s.settingsChangeKey = key;
    return kOk;
  });
}

int EndSettingsChange(HWND key) {
  return WithToken("EndSettingsChange", key, [&](SharedSection& s) {
    if (!s.settingsChangeActive) return kFlagNotSet;
    s.settingsChangeActive = 0;
    s.settingsChangeKey = 0;
    return kOk;
  });
}

int SetWatchdogEnabled(int flag) {
  Read(0, [&](SharedSection& s) {
    s.watchdogEnabled = flag ? 1 : 0;
    return 0;
  });
  return flag;
}

HWND SetControllingWindow(HWND hwnd) {
  Read(0, [&](SharedSection& s) {
    s.controllingWindow = hwnd;
    return 0;
  });
  return hwnd;
}

HWND GetControllingWindow() {
  return Read<HWND>(0, [](SharedSection& s) { return s.controllingWindow; });
}

void EngineNoOp(int) {}

int GetLastSaveResult() {
  return Read(0, [](SharedSection& s) { return s.lastSaveResult; });
}
