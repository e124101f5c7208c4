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
  if (!m_file) {
    m_path.clear();
    return false;
  }
  std::setvbuf(m_file, nullptr, _IOFBF, kBufferBytes);
  std::fseek(m_file, 0, SEEK_END);
  long size = std::ftell(m_file);
  m_size = size > 0 ? static_cast<std::size_t>(size) : 0;
  return true;
}

void CProtocolLog::KeepUnderCap(std::size_t bytes) {
  if (m_size == 0 || m_size + bytes <= m_capBytes) return;
  std::fclose(m_file);
  // A failed rename leaves the old file to be started again from empty:
  // the cap holds either way.
  if (std::rename(m_path.c_str(), RotatedPathFor(m_path).c_str()) != 0) std::remove(m_path.c_str());
  m_file = std::fopen(m_path.c_str(), "ab");
  m_size = 0;
  if (!m_file) {
    m_path.clear();
    return;
  }
  std::setvbuf(m_file, nullptr, _IOFBF, kBufferBytes);
}

void CProtocolLog::Close() {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
  m_path.clear();
  m_size = 0;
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
  KeepUnderCap(line.size());
  if (!m_file) return;
  // Buffered: the engine's timer flushes (Flush), so a crash loses at most
  // the lines of one timer period, and a take costs no system call here.
  std::fwrite(line.data(), 1, line.size(), m_file);
  m_size += line.size();
}

void CProtocolLog::Flush() {
  if (m_file) std::fflush(m_file);
}

}  // namespace norvex
