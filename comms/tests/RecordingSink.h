// An engine stand-in that writes down everything the link tells it, in
// order, as short texts ("X 1,5,3", "L 0,5,1,1", "F 0,5,1,1", "T <line>", "E 212,1"), so
// tests can compare whole sequences.
#pragma once

#include <fcntl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comms/EngineSink.h"

namespace norvex::test {

class CRecordingSink : public IEngineSink {
 public:
  void ReportCrosspoint(int level, int physDst, int physSrc) override {
    Add("X " + Join({level, physDst, physSrc}));
  }
  void ReportLock(int level, int dst, int owner, int on) override { Add("L " + Join({level, dst, owner, on})); }
  void ReportProtect(int level, int dst, int owner, int on) override {
    Add("P " + Join({level, dst, owner, on}));
  }
  void ReportSourceParam(int level, int src, int value) override { Add("S " + Join({level, src, value})); }
  void ForwardText(const char* line) override { Add(std::string("T ") + line); }
  void LinkEvent(int code, long lParam) override { Add("E " + Join({code, static_cast<int>(lParam)})); }
  void ReplySeen() override { ++replies; }
  void KeepAliveAnswered(int number) override { Add("K " + std::to_string(number)); }
  void ReportTakeRefused(int level, int dst, int reason, int holder) override {
    Add("F " + Join({level, dst, reason, holder}));
  }
  void WaitingForRouter() override { ++waits; }
  // The line's descriptor as announced: "open <fd>", and "closing <fd>" with
  // " (already closed)" when the descriptor was gone by then.
  void LineOpened(int fd) override { lines.push_back("open " + std::to_string(fd)); }
  void LineClosing(int fd) override {
    lines.push_back("closing " + std::to_string(fd) + (fcntl(fd, F_GETFD) == -1 ? " (already closed)" : ""));
  }

  // The records starting with `prefix` ("E ", "X "...), in order.
  std::vector<std::string> Only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& r : records)
      if (r.compare(0, prefix.size(), prefix) == 0) out.push_back(r);
    return out;
  }
  bool Has(const std::string& record) const {
    return std::find(records.begin(), records.end(), record) != records.end();
  }
  void Clear() {
    records.clear();
    replies = 0;
    waits = 0;
  }

  std::vector<std::string> records;
  int replies = 0;
  int waits = 0;  // slices a send spent waiting for the router
  std::vector<std::string> lines;  // descriptor announcements, kept apart

 private:
  void Add(std::string r) { records.push_back(std::move(r)); }
  static std::string Join(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
  }
};

}  // namespace norvex::test
