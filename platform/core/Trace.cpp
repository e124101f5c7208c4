/*
 * Gates debug text by channel and sends what passes to a sink or to stderr. The public trace
 * functions first ask IsTraceEnabled, which parses VT_TRACE on the first call, then build the
 * whole text in memory and hand it to Emit. The flags, the channel list and the sink share one
 * settings object guarded by one mutex. Formatting and output run outside that lock.
 */
#include "platform/core/Trace.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct TraceSettings {
  std::mutex lock;
  bool loaded = false;
  bool all = false;
  std::vector<std::string> channels;  // lower case
  TraceSink sink = nullptr;
};

TraceSettings& Settings() {
  // Allocated once and not deleted, so destructors that run at program exit can still trace.
  static auto* s = new TraceSettings;
  return *s;
}

std::string Lower(const char* s) {
  std::string out = s ? s : "";
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The caller must hold s.lock. Empty pieces between separators are skipped and "0" names no
// channel: "Engine, comms" gives "engine" and "comms", while "0" leaves everything off.
void LoadLocked(TraceSettings& s) {
  s.loaded = true;
  s.all = false;
  s.channels.clear();
  std::string spec = Lower(std::getenv("VT_TRACE"));
  size_t i = 0;
  while (i < spec.size()) {
    size_t j = spec.find_first_of(", \t;", i);
    if (j == std::string::npos) j = spec.size();
    std::string name = spec.substr(i, j - i);
    if (name == "1" || name == "all" || name == "*" || name == "yes" || name == "on")
      s.all = true;
    else if (!name.empty() && name != "0")
      s.channels.push_back(name);
    i = j + 1;
  }
}

void Emit(const std::string& text) {
  TraceSink sink;
  {
    TraceSettings& s = Settings();
    std::lock_guard<std::mutex> g(s.lock);
    // The sink is copied under the lock but called after its release; the mutex is not recursive,
    // so a sink that traces would otherwise deadlock.
    sink = s.sink;
  }
  if (sink) {
    sink(text.c_str());
    return;
  }
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    // write may take part of the text, so the loop goes on from where it stopped; an error other
    // than EINTR drops the rest.
    ssize_t n = write(STDERR_FILENO, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
}

std::string FormatV(const char* format, va_list args) {
  if (!format) return {};
  va_list copy;
  // vsnprintf uses up its va_list, so the measuring pass gets a copy and args stays fresh for
  // texts of 512 characters or more.
  va_copy(copy, args);
  char small[512];
  int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), format, args);
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string Prefix(const char* channel) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "[%s:%d %s] ", program_invocation_short_name, static_cast<int>(getpid()),
                channel && *channel ? channel : "trace");
  return buf;
}

}  // namespace

bool IsTraceEnabled(const char* channel) {
  TraceSettings& s = Settings();
  std::lock_guard<std::mutex> g(s.lock);
  if (!s.loaded) LoadLocked(s);
  if (s.all) return true;
  if (s.channels.empty()) return false;
  std::string name = Lower(channel && *channel ? channel : "trace");
  for (const std::string& c : s.channels) {
    if (c == name) return true;
  }
  return false;
}

void ReloadTraceSettings() {
  TraceSettings& s = Settings();
  std::lock_guard<std::mutex> g(s.lock);
  LoadLocked(s);
}

void SetTraceSink(TraceSink sink) {
  TraceSettings& s = Settings();
  std::lock_guard<std::mutex> g(s.lock);
  s.sink = sink;
}

void AfxTraceV(const char* format, va_list args) {
  if (!IsTraceEnabled(nullptr)) return;
  Emit(FormatV(format, args));
}

void AfxTrace(const char* format, ...) {
  if (!IsTraceEnabled(nullptr)) return;
  va_list args;
  va_start(args, format);
  std::string text = FormatV(format, args);
  va_end(args);
  Emit(text);
}

void TraceChannel(const char* channel, const char* format, ...) {
  if (!IsTraceEnabled(channel)) return;
  va_list args;
  va_start(args, format);
  std::string text = Prefix(channel) + FormatV(format, args);
  va_end(args);
  // Adds a line end unless the format brought its own, so a line is not ended twice.
  if (text.empty() || text.back() != '\n') text += '\n';
  Emit(text);
}

void LogLine(const char* channel, const char* text) {
  if (!IsTraceEnabled(channel)) return;
  std::string line = Prefix(channel) + (text ? text : "");
  line += '\n';
  Emit(line);
}
