// What the device communication tests read of the "devicecomm" trace
// channel: switched on while the object lives, every line kept.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Trace.h"

// Collects what the "devicecomm" trace channel says.
class TraceCapture {
 public:
  TraceCapture() {
    setenv("VT_TRACE", "devicecomm", 1);
    ReloadTraceSettings();
    Lines().clear();
    SetTraceSink([](const char* text) { Lines().push_back(text); });
  }
  ~TraceCapture() {
    SetTraceSink(nullptr);
    unsetenv("VT_TRACE");
    ReloadTraceSettings();
  }
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
  bool Said(const std::string& part) const {
    for (const std::string& l : Lines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};
