#include "comms/ProtocolLog.h"

#include <sys/time.h>

#include <ctime>

#include "comms/Dialect.h"

namespace norvex {

CProtocolLog::~CProtocolLog() { Close(); }

std::string CProtocolLog::LogPathFor(const std::string& databasePath) {
  std::size_t slash = databasePath.find_last_of("/\\");
  std::size_t dot = databasePath.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1))
    return databasePath.substr(0, dot) + ".log";
  return databasePath + ".log";
}

bool CProtocolLog::Open(const std::string& databasePath) {
  Close();
  if (databasePath.empty()) return false;
  m_path = LogPathFor(databasePath);
  m_file = std::fopen(m_path.c_str(), "ab");
  if (!m_file)
    m_path.clear();
  else
    std::setvbuf(m_file, nullptr, _IOFBF, kBufferBytes);
  return m_file != nullptr;
}

void CProtocolLog::Close() {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
  m_path.clear();
}

std::string CProtocolLog::Escape(std::string_view bytes) { return EscapeBytes(bytes); }

std::string CProtocolLog::FormatLine(int year, int month, int day, int hour, int minute, int second,
                                     int millisecond, const char* tag, std::string_view text) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%2.2d/%2.2d/%2.2d %2.2d:%2.2d:%2.2d.%3.3d [%2.2s] ", year, month,
                day, hour, minute, second, millisecond, tag);
  std::string line = stamp;
  line.append(text);
  line += "\r\n";
  return line;
}

void CProtocolLog::Write(const char* tag, std::string_view text) {
  if (!m_file) return;
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm tmv{};
  time_t secs = tv.tv_sec;
  localtime_r(&secs, &tmv);
  std::string line = FormatLine(tmv.tm_year + 1900, tmv.tm_mon + 1, tmv.tm_mday, tmv.tm_hour, tmv.tm_min,
                                tmv.tm_sec, static_cast<int>(tv.tv_usec / 1000), tag, Escape(text));
  // Buffered: the engine's timer flushes (Flush), so a crash loses at most
  // the lines of one timer period, and a take costs no system call here.
  std::fwrite(line.data(), 1, line.size(), m_file);
}

void CProtocolLog::Flush() {
  if (m_file) std::fflush(m_file);
}

}  // namespace norvex
