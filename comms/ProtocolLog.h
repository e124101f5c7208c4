// The protocol log: one line per command sent and line received, in a file
// named after the database with the extension ".log", beside it. The file is
// bounded: when it would pass its cap it becomes "<name>.log.1" (replacing the
// one before) and a new ".log" begins, so a talkative router cannot fill the
// disk.
#pragma once

#include <cstddef>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

namespace norvex {

// Appends time-stamped, two-letter-tagged lines to the database's ".log".
class CProtocolLog {
 public:
  // The default size of one file; the two files together stay under twice it.
  static constexpr std::size_t kDefaultCapBytes = 8u << 20;

  CProtocolLog() = default;
  ~CProtocolLog();
  CProtocolLog(const CProtocolLog&) = delete;
  CProtocolLog& operator=(const CProtocolLog&) = delete;

  // Opens (appending) the log of the database; an empty path closes it.
  bool Open(const std::string& databasePath);
  void Close();
  bool IsOpen() const { return m_file != nullptr; }
  const std::string& Path() const { return m_path; }
  // Moves the cap (tests use a small one); takes effect with the next line.
  void SetCapBytes(std::size_t cap) { m_capBytes = cap; }

  // Writes one line stamped with the local time now. Bytes that would break
  // the line (controls, non-ASCII) are written as \xNN.
  // Lines wait in a buffer until Flush (the engine's timer) or Close.
  void Write(const char* tag, std::string_view text);
  // Hands the buffered lines to the file.
  void Flush();

  // "<dir>/<name>.log" for "<dir>/<name>.<ext>" (or a name without extension).
  static std::string LogPathFor(const std::string& databasePath);
  // The previous file: "<dir>/<name>.log.1".
  static std::string RotatedPathFor(const std::string& logPath) { return logPath + ".1"; }
  // One log line: year/month/day hour:minute:second.millisecond, the tag in
  // brackets, the text, CR LF.
  static std::string FormatLine(int year, int month, int day, int hour, int minute, int second,
                                int millisecond, const char* tag, std::string_view text);
  // Printable form of wire bytes.
  static std::string Escape(std::string_view bytes);
  // Appends the line Write writes for a time given in seconds since the
  // epoch and a millisecond: FormatLine of that local time and of the
  // escaped text. The date and time of the last second asked for are kept,
  // so most lines skip the conversion.
  void AppendLine(std::string& out, std::time_t seconds, int millisecond, const char* tag, std::string_view text);

 private:
  static constexpr std::size_t kBufferBytes = 64 * 1024;

  // Makes room for a line of `bytes`: past the cap the file is rotated.
  void KeepUnderCap(std::size_t bytes);

  std::FILE* m_file = nullptr;
  std::string m_path;
  std::size_t m_size = 0;  // bytes in the current file
  std::size_t m_capBytes = kDefaultCapBytes;
  // "year/month/day hour:minute:second." of m_stampSecond.
  std::time_t m_stampSecond = -1;
  std::string m_stamp;
  std::string m_line;  // the line being written, kept for its capacity
};

}  // namespace norvex
