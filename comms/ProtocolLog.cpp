#include "comms/ProtocolLog.h"

#include <sys/time.h>

#include <ctime>

#include "comms/Dialect.h"
#include "platform/core/LocalPath.h"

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
  // A log copied over as "STUDIO.LOG" goes on under that name.
  m_path = MatchFileCase(LogPathFor(databasePath).c_str()).GetString();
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

void CProtocolLog::AppendLine(std::string& out, std::time_t seconds, int millisecond, const char* tag,
                              std::string_view text) {
  if (seconds != m_stampSecond || m_stamp.empty()) {
    std::tm tmv{};
    localtime_r(&seconds, &tmv);
    // FormatLine's own fields up to the milliseconds.
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%2.2d/%2.2d/%2.2d %2.2d:%2.2d:%2.2d.", tmv.tm_year + 1900, tmv.tm_mon + 1,
                  tmv.tm_mday, tmv.tm_hour, tmv.tm_min, tmv.tm_sec);
    m_stamp = stamp;
    m_stampSecond = seconds;
  }
  out += m_stamp;
  if (millisecond >= 0 && millisecond <= 999) {
    const char ms[3] = {static_cast<char>('0' + millisecond / 100), static_cast<char>('0' + millisecond / 10 % 10),
                        static_cast<char>('0' + millisecond % 10)};
    out.append(ms, 3);
  } else {
    char ms[16];
    std::snprintf(ms, sizeof ms, "%3.3d", millisecond);
    out += ms;
  }
  // "[%2.2s] ": at most two characters of the tag, right-aligned in two.
  const std::size_t tagChars = tag[0] == 0 ? 0 : tag[1] == 0 ? 1 : 2;
  out += " [";
  out.append(2 - tagChars, ' ');
  out.append(tag, tagChars);
  out += "] ";
  AppendEscapedBytes(out, text);
  out += "\r\n";
}

void CProtocolLog::Write(const char* tag, std::string_view text) {
  if (!m_file) return;
  timeval tv{};
  gettimeofday(&tv, nullptr);
  m_line.clear();
  AppendLine(m_line, tv.tv_sec, static_cast<int>(tv.tv_usec / 1000), tag, text);
  KeepUnderCap(m_line.size());
  if (!m_file) return;
  // Buffered: the engine's timer flushes (Flush), so a crash loses at most
  // the lines of one timer period, and a take costs no system call here.
  std::fwrite(m_line.data(), 1, m_line.size(), m_file);
  m_size += m_line.size();
}

void CProtocolLog::Flush() {
  if (m_file) std::fflush(m_file);
}

}  // namespace norvex
