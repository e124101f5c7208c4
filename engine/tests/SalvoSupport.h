// What the salvo and preset tests share: a database whose logical numbers
// are their own physical numbers, "RTTE_StatusChanged" unpacked, and a
// client program with one window driven by its salvo and live commands.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"
#include "tools/testclient/TestClientProcess.h"

namespace salvotest {

// n sources and n destinations, each on the physical number of its own
// index on the first `levels` levels, which alone are enabled. With an IP
// address the database connects to the router over TCP there.
void MakeRoutedDatabase(const std::string& path, int n, int levels, const char* ipAddress = nullptr);

// One "RTTE_StatusChanged".
struct Status {
  int destination = 0, level = 0, flags = 0, source = -1;
  bool operator==(const Status& o) const {
    return destination == o.destination && level == o.level && flags == o.flags && source == o.source;
  }
};
std::ostream& operator<<(std::ostream& os, const Status& s);
Status UnpackStatus(WPARAM wParam, LPARAM lParam);

// Polls cond every 10 ms (real time) until it holds.
bool Eventually(const std::function<bool()>& cond, int timeoutMs);

// A client program with one window.
struct Client {
  CTestClientProcess proc;
  std::string hwnd;

  bool Start();
  int Attach(const std::string& path) { return proc.CallInt("attach " + hwnd + " " + path); }
  // "salvo <call> <hwnd> args" / "live <call> <hwnd> args".
  std::string Salvo(const std::string& call, const std::string& args = "");
  int SalvoInt(const std::string& call, const std::string& args = "");
  std::string Live(const std::string& call, const std::string& args = "");
  int LiveInt(const std::string& call, const std::string& args = "");
  std::string Msgs() { return proc.Call("msgs " + hwnd); }
};

}  // namespace salvotest
