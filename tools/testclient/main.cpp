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
#include "platform/win/MessageLoop.h"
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
