// engine_testclient: a headless engine client that tests drive line by line.
// Each line on standard input is one command; each answer is one line on
// standard output. The program owns hidden recording windows, answers the
// engine's pings (unless told not to) and records every message it gets.
//
// Texts in commands use %XX escapes for blanks and other bytes; "-" stands
// for a null or empty text. Commands (w = window handle, k = write key):
//   window                      new recording window -> its handle
//   attach w path|-             OpenEngineSession -> 1/0
//   detach w                    CloseEngineSession -> 1
//   count | single | error      GetClientCount, IsSingleClient, GetEngineLastError
//   hostpid                     the engine host's pid from the shared section (0: none)
//   msgs w | clear w            recorded registered messages "name:w:l,..."
//   pings w on|off              answer "PingClientApp" or not
//   wait w name n ms            waits for n messages of the name -> 1/0
//   token query|acquire|release k   the write-token calls
//   holder                      GetWriteTokenHolder -> "rc name"
//   setname src|dst i text k    SetSourceName / SetDestinationName
//   getname src|dst i           -> "rc name"
//   setcount src|dst n k        SetLogicalSources / SetLogicalDestinations
//   getcount src|dst            GetLogicalSources / GetLogicalDestinations
//   setint Name value k         SetCommPort, SetBaudRateCode, SetConnectionType,
//                               SetMaxRetries, SetWaitPeriod, SetPausePeriod,
//                               SetWaitAfterConnect, SetIpFailover,
//                               SetIpRetries, SetDemoMode
//   settext Name text k         SetSystemName, SetPhoneNumber,
//                               SetModemInitString, SetDialMode, AddIpAddress
//   begin k | end k             BeginSettingsChange / EndSettingsChange
//   open path w | save w | saveas path w | lastsave | reset k | dbpath
//   push n seed k               pushes a generated database (n sources and
//                               n destinations) through the bulk calls
//   pulldigest w                pulls the database -> a digest of it
//   hang ms                     blocks without serving messages
//   quit                        detaches what it attached and ends
//
// Salvos, presets and GPI ("salvo <call> args", answers as the call):
//   salvo GetSalvoCount w flag | GetSalvoID w pos flag | GetSalvoName w id flag
//         SetSalvoName w id text flag | GetSalvoCrosspoint w id level dst flag
//         IsSalvoIDValid w flag id | NewSalvo w flag | DeleteSalvo w id flag
//         ClearSalvoCrossPoints w id flag | CopyRouterStateToSalvo w id flag
//         CopySalvo w from to flag | MergeSalvo w from to flag
//         IsSalvoModified w id flag | IsAnySalvoModified w flag
//         WriteSalvoFile | ReadSalvoFile | NotifySalvosChanged w flag
//         BeginSalvoEdit w id kind | EndSalvoEdit w id kind | IsSalvoBeingEdited w id kind
//         FireSalvo w id flag override          -> "rc counts0 counts1"
//         SelectPresetMode w salvo flag         -> "rc counts0 counts1"
//         ReleasePresetMode w | TakePreset w override (-> "rc c0 c1") | IsPresetActive slot
//         GetGpiState group index | SetGpiState group index state
//
// Live routing ("live <call> args", answers as the call; m = level mask in
// hex, bit n for level n):
//   live EnableStatusNotify w owner name | DisableStatusNotify w|0
//        LogicalTake w m dst src override | QueryDestination w level dst
//        PollRouter w | RepollRouter w | RequestAllRouterStatus w
//        DisconnectAllClients | LockDestination w m dst on all
//        ProtectDestination w m dst on all | IsLogDestLocked2 w dst
//        IsLogDestProtected2 w dst | GetLockProtOwner2 w dst
//        GetLockOwnerName id -> "rc name" | EnableTextForwarding w
//        DisableTextForwarding w | SendRouterCommand line reply flags
//        GetResponseTime | GetConnectionState | SetWatchdogEnabled flag
//   copydata w                  recorded copy-data records "kind:hex,..."

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/RouterImage.h"
#include "engine/RouterEngine.h"
#include "engine/SharedSection.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"
#include "tools/testclient/QuillonExchange.h"
#include "tools/testclient/RecordingWindow.h"
#include "tools/testclient/TestDatabase.h"

namespace {

std::map<HWND, std::unique_ptr<CRecordingWindow>> g_windows;
std::vector<HWND> g_sessions;  // attached windows, detached again on quit

// A program that ends closes its sessions, as the real programs do.
void CloseAll() {
  for (HWND h : g_sessions) CloseEngineSession(h);
  g_sessions.clear();
  g_windows.clear();
}

std::string Decode(const std::string& s) {
  if (s == "-") return {};
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(std::strtol(s.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

HWND ToHwnd(const std::string& s) { return static_cast<HWND>(std::strtoul(s.c_str(), nullptr, 10)); }
int ToInt(const std::string& s) { return static_cast<int>(std::strtol(s.c_str(), nullptr, 10)); }

CRecordingWindow* Window(const std::string& s) {
  auto it = g_windows.find(ToHwnd(s));
  return it == g_windows.end() ? nullptr : it->second.get();
}

// ---- salvos, presets and GPI

std::string WithCounts(int rc, const int counts[2]) {
  return std::to_string(rc) + " " + std::to_string(counts[0]) + " " + std::to_string(counts[1]);
}

std::string RunSalvo(const std::vector<std::string>& a) {
  auto arg = [&](size_t i) { return i < a.size() ? a[i] : std::string(); };
  auto n = [&](size_t i) { return ToInt(arg(i)); };
  const std::string& c = arg(1);
  const HWND w = ToHwnd(arg(2));
  int counts[2] = {-99, -99};
  if (c == "GetSalvoCount") return std::to_string(GetSalvoCount(w, n(3)));
  if (c == "GetSalvoID") return std::to_string(GetSalvoID(w, n(3), n(4)));
  if (c == "GetSalvoName") {
    char name[64];
    const int rc = GetSalvoName(w, n(3), name, n(4));
    return std::to_string(rc) + " " + name;
  }
  if (c == "SetSalvoName") return std::to_string(SetSalvoName(w, n(3), Decode(arg(4)).c_str(), n(5)));
  if (c == "GetSalvoCrosspoint") return std::to_string(GetSalvoCrosspoint(w, n(3), n(4), n(5), n(6)));
  if (c == "IsSalvoIDValid") return std::to_string(IsSalvoIDValid(w, n(3), n(4)));
  if (c == "NewSalvo") return std::to_string(NewSalvo(w, n(3)));
  if (c == "DeleteSalvo") return std::to_string(DeleteSalvo(w, n(3), n(4)));
  if (c == "ClearSalvoCrossPoints") return std::to_string(ClearSalvoCrossPoints(w, n(3), n(4)));
  if (c == "CopyRouterStateToSalvo") return std::to_string(CopyRouterStateToSalvo(w, n(3), n(4)));
  if (c == "CopySalvo") return std::to_string(CopySalvo(w, n(3), n(4), n(5)));
  if (c == "MergeSalvo") return std::to_string(MergeSalvo(w, n(3), n(4), n(5)));
  if (c == "IsSalvoModified") return std::to_string(IsSalvoModified(w, n(3), n(4)));
  if (c == "IsAnySalvoModified") return std::to_string(IsAnySalvoModified(w, n(3)));
  if (c == "WriteSalvoFile") return std::to_string(WriteSalvoFile());
  if (c == "ReadSalvoFile") return std::to_string(ReadSalvoFile());
  if (c == "NotifySalvosChanged") return std::to_string(NotifySalvosChanged(w, n(3)));
  if (c == "BeginSalvoEdit") return std::to_string(BeginSalvoEdit(w, n(3), n(4)));
  if (c == "EndSalvoEdit") return std::to_string(EndSalvoEdit(w, n(3), n(4)));
  if (c == "IsSalvoBeingEdited") return std::to_string(IsSalvoBeingEdited(w, n(3), n(4)));
  if (c == "FireSalvo") {
    const int rc = FireSalvo(w, n(3), n(4), n(5), counts);
    return WithCounts(rc, counts);
  }
  if (c == "SelectPresetMode") {
    const int rc = SelectPresetMode(w, n(3), n(4), counts);
    return WithCounts(rc, counts);
  }
  if (c == "ReleasePresetMode") return std::to_string(ReleasePresetMode(w));
  if (c == "TakePreset") {
    const int rc = TakePreset(w, n(3), counts);
    return WithCounts(rc, counts);
  }
  if (c == "IsPresetActive") return std::to_string(IsPresetActive(n(2)));
  if (c == "GetGpiState") return std::to_string(GetGpiState(n(2), n(3)));
  if (c == "SetGpiState") return std::to_string(SetGpiState(n(2), n(3), n(4)));
  return "ERR unknown salvo call " + c;
}

// ---- live routing

// Level flags from a hex mask.
void MaskToLevels(const std::string& text, int levels[16]) {
  const unsigned long mask = std::strtoul(text.c_str(), nullptr, 16);
  for (int k = 0; k < 16; ++k) levels[k] = (mask >> k) & 1;
}

std::string RunLive(const std::vector<std::string>& a) {
  auto arg = [&](size_t i) { return i < a.size() ? a[i] : std::string(); };
  auto n = [&](size_t i) { return ToInt(arg(i)); };
  const std::string& c = arg(1);
  const HWND w = ToHwnd(arg(2));
  int levels[16];
  if (c == "EnableStatusNotify") return std::to_string(EnableStatusNotify(w, n(3), Decode(arg(4)).c_str()));
  if (c == "DisableStatusNotify") {
    DisableStatusNotify(w);
    return "ok";
  }
  if (c == "LogicalTake") {
    MaskToLevels(arg(3), levels);
    return std::to_string(LogicalTake(levels, n(4), n(5), w, n(6)));
  }
  if (c == "QueryDestination") return std::to_string(QueryDestination(w, n(3), n(4)));
  if (c == "PollRouter") return std::to_string(PollRouter(w));
  if (c == "RepollRouter") return std::to_string(RepollRouter(w));
  if (c == "RequestAllRouterStatus") return std::to_string(RequestAllRouterStatus(w));
  if (c == "DisconnectAllClients") {
    DisconnectAllClients();
    return "ok";
  }
  if (c == "LockDestination" || c == "ProtectDestination") {
    MaskToLevels(arg(3), levels);
    auto call = c == "LockDestination" ? &LockDestination : &ProtectDestination;
    return std::to_string(call(w, levels, n(4), n(5), n(6)));
  }
  if (c == "IsLogDestLocked2") return std::to_string(IsLogDestLocked2(w, n(3)));
  if (c == "IsLogDestProtected2") return std::to_string(IsLogDestProtected2(w, n(3)));
  if (c == "GetLockProtOwner2") return std::to_string(GetLockProtOwner2(w, n(3)));
  if (c == "GetLockOwnerName") {
    char name[16];
    const int rc = GetLockOwnerName(n(2), name);
    return std::to_string(rc) + " " + name;
  }
  if (c == "EnableTextForwarding") return std::to_string(EnableTextForwarding(w));
  if (c == "DisableTextForwarding") return std::to_string(DisableTextForwarding(w));
  if (c == "SendRouterCommand") {
    const std::string line = Decode(arg(2));
    const std::string reply = Decode(arg(3));
    return std::to_string(SendRouterCommand(line.c_str(), reply.c_str(), n(4)));
  }
  if (c == "GetResponseTime") return std::to_string(GetResponseTime());
  if (c == "GetConnectionState") return std::to_string(GetConnectionState());
  if (c == "SetWatchdogEnabled") return std::to_string(SetWatchdogEnabled(n(2)));
  return "ERR unknown live call " + c;
}

// "kind:hexbytes" of every copy-data record the window got.
std::string CopyDataSummary(const CRecordingWindow& w) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string s;
  for (const auto& m : w.Messages()) {
    if (m.message != WM_COPYDATA) continue;
    if (!s.empty()) s += ',';
    s += std::to_string(static_cast<unsigned long>(m.dataKind)) + ":";
    for (uint8_t b : m.data) {
      s += kHex[b >> 4];
      s += kHex[b & 15];
    }
  }
  return s;
}

std::string Run(const std::vector<std::string>& a) {
  const std::string& c = a[0];
  auto arg = [&](size_t i) { return i < a.size() ? a[i] : std::string(); };
  if (c == "window") {
    auto w = std::make_unique<CRecordingWindow>();
    const HWND h = w->GetSafeHwnd();
    g_windows[h] = std::move(w);
    return std::to_string(h);
  }
  if (c == "attach") {
    const std::string path = Decode(arg(2));
    const BOOL ok = OpenEngineSession(path.empty() ? nullptr : path.c_str(), ToHwnd(arg(1)));
    if (ok) g_sessions.push_back(ToHwnd(arg(1)));
    return std::to_string(ok);
  }
  if (c == "detach") {
    for (auto it = g_sessions.begin(); it != g_sessions.end(); ++it) {
      if (*it == ToHwnd(arg(1))) {
        g_sessions.erase(it);
        break;
      }
    }
    return std::to_string(CloseEngineSession(ToHwnd(arg(1))));
  }
  if (c == "count") return std::to_string(GetClientCount());
  if (c == "hostpid") {
    engine::SharedSection* s = engine::Section();
    if (!s) return "0";
    engine::SectionLock lock(s);
    return std::to_string(engine::EffectiveEngineState(*s) == engine::kEngineNone ? 0 : s->host.pid);
  }
  if (c == "single") return std::to_string(IsSingleClient());
  if (c == "error") return std::to_string(GetEngineLastError());
  if (c == "msgs" || c == "clear" || c == "pings" || c == "wait") {
    CRecordingWindow* w = Window(arg(1));
    if (!w) return "ERR no such window";
    if (c == "msgs") {
      PumpMessages();  // what was posted to the window arrives first
      return w->Summary();
    }
    if (c == "clear") {
      w->Clear();
      return "ok";
    }
    if (c == "pings") {
      w->SetAnswerPings(arg(2) == "on");
      return "ok";
    }
    return w->WaitForNamed(arg(2), static_cast<size_t>(ToInt(arg(3))), static_cast<DWORD>(ToInt(arg(4)))) ? "1"
                                                                                                        : "0";
  }
  if (c == "token") {
    const HWND k = ToHwnd(arg(2));
    if (arg(1) == "query") return std::to_string(QueryWriteToken(k));
    if (arg(1) == "acquire") return std::to_string(AcquireWriteToken(k));
    if (arg(1) == "release") return std::to_string(ReleaseWriteToken(k));
    return "ERR token";
  }
  if (c == "holder") {
    char name[128];
    const int rc = GetWriteTokenHolder(name);
    return std::to_string(rc) + " " + name;
  }
  if (c == "setname") {
    const std::string text = Decode(arg(3));
    const int i = ToInt(arg(2));
    const HWND k = ToHwnd(arg(4));
    return std::to_string(arg(1) == "src" ? SetSourceName(i, text.c_str(), k)
                                          : SetDestinationName(i, text.c_str(), k));
  }
  if (c == "getname") {
    char name[64];
    const int i = ToInt(arg(2));
    const int rc = arg(1) == "src" ? GetSourceName(i, name) : GetDestinationName(i, name);
    return std::to_string(rc) + " " + name;
  }
  if (c == "setcount") {
    const int n = ToInt(arg(2));
    const HWND k = ToHwnd(arg(3));
    return std::to_string(arg(1) == "src" ? SetLogicalSources(n, k) : SetLogicalDestinations(n, k));
  }
  if (c == "getcount") return std::to_string(arg(1) == "src" ? GetLogicalSources() : GetLogicalDestinations());
  if (c == "setint") {
    static const std::map<std::string, int (*)(int, HWND)> calls = {
        {"SetCommPort", &SetCommPort},           {"SetBaudRateCode", &SetBaudRateCode},
        {"SetConnectionType", &SetConnectionType}, {"SetMaxRetries", &SetMaxRetries},
        {"SetWaitPeriod", &SetWaitPeriod},       {"SetPausePeriod", &SetPausePeriod},
        {"SetWaitAfterConnect", &SetWaitAfterConnect}, {"SetIpFailover", &SetIpFailover},
        {"SetIpRetries", &SetIpRetries},         {"SetDemoMode", &SetDemoMode},
    };
    auto it = calls.find(arg(1));
    if (it == calls.end()) return "ERR no such setter";
    return std::to_string(it->second(ToInt(arg(2)), ToHwnd(arg(3))));
  }
  if (c == "settext") {
    static const std::map<std::string, int (*)(const char*, HWND)> calls = {
        {"SetSystemName", &SetSystemName}, {"SetPhoneNumber", &SetPhoneNumber},
        {"SetModemInitString", &SetModemInitString}, {"SetDialMode", &SetDialMode},
        {"AddIpAddress", &AddIpAddress},
    };
    auto it = calls.find(arg(1));
    if (it == calls.end()) return "ERR no such setter";
    const std::string text = Decode(arg(2));
    return std::to_string(it->second(text.c_str(), ToHwnd(arg(3))));
  }
  if (c == "begin") return std::to_string(BeginSettingsChange(ToHwnd(arg(1))));
  if (c == "end") return std::to_string(EndSettingsChange(ToHwnd(arg(1))));
  if (c == "open") return std::to_string(OpenDatabase(Decode(arg(1)).c_str(), ToHwnd(arg(2))));
  if (c == "save") return std::to_string(SaveRouterState(ToHwnd(arg(1))));
  if (c == "saveas") return std::to_string(SaveRouterStateAs(Decode(arg(1)).c_str(), ToHwnd(arg(2))));
  if (c == "lastsave") return std::to_string(GetLastSaveResult());
  if (c == "reset") return std::to_string(ResetSettings(ToHwnd(arg(1))));
  if (c == "dbpath") {
    char path[260];
    GetDatabasePath(path);
    return path;
  }
  if (c == "push") {
    CRouterImage image;
    testclient::FillTestDatabase(image, ToInt(arg(1)), static_cast<unsigned>(ToInt(arg(2))));
    return std::to_string(testclient::PushDatabase(image, ToHwnd(arg(3))));
  }
  if (c == "pulldigest") {
    CRouterImage image;
    if (!testclient::PullDatabase(image, ToHwnd(arg(1)))) return "ERR pull";
    return testclient::DigestDatabase(image);
  }
  if (c == "hang") {
    usleep(static_cast<useconds_t>(ToInt(arg(1))) * 1000u);
    return "ok";
  }
  if (c == "salvo") return RunSalvo(a);
  if (c == "live") return RunLive(a);
  if (c == "copydata") {
    CRecordingWindow* w = Window(arg(1));
    if (!w) return "ERR no such window";
    PumpMessages();
    return CopyDataSummary(*w);
  }
  return "ERR unknown command " + c;
}

}  // namespace

int main() {
  setvbuf(stdout, nullptr, _IOLBF, 0);
  std::printf("ready\n");
  std::string pending;
  for (;;) {
    PumpMessages();
    pollfd p{0, POLLIN, 0};
    if (poll(&p, 1, 2) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(0, buf, sizeof buf);
    if (n <= 0) break;  // the test went away
    pending.append(buf, static_cast<size_t>(n));
    size_t nl;
    while ((nl = pending.find('\n')) != std::string::npos) {
      std::string line = pending.substr(0, nl);
      pending.erase(0, nl + 1);
      std::istringstream in(line);
      std::vector<std::string> words;
      for (std::string w; in >> w;) words.push_back(w);
      if (words.empty()) continue;
      if (words[0] == "quit") {
        CloseAll();
        std::printf("ok\n");
        return 0;
      }
      std::printf("%s\n", Run(words).c_str());
    }
  }
  CloseAll();
  return 0;
}
