/*
 * Formats one time-stamped line per call and, under a single mutex, writes it to standard error
 * and appends it to the file chosen with SetEngineLogFile, if there is one.
 */
#include "engine/EngineLog.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

namespace engine {

namespace {

std::mutex g_mutex;
std::string g_file;

}  // namespace

void SetEngineLogFile(const char* path) {
  std::lock_guard<std::mutex> g(g_mutex);
  g_file = path ? path : "";
}

void EngineLog(const char* format, ...) {
  char text[1024];
  va_list ap;
  va_start(ap, format);
  // Text beyond 1023 characters is cut off.
  std::vsnprintf(text, sizeof text, format, ap);
  va_end(ap);

  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);

  std::lock_guard<std::mutex> g(g_mutex);
  std::fprintf(stderr, "%s [quandor %d] %s\n", stamp, static_cast<int>(getpid()), text);
  if (!g_file.empty()) {
    // Opened and closed for each line; if opening fails, only the file's copy is lost.
    if (FILE* f = std::fopen(g_file.c_str(), "a")) {
      std::fprintf(f, "%s [quandor %d] %s\n", stamp, static_cast<int>(getpid()), text);
      std::fclose(f);
    }
  }
}

}  // namespace engine
