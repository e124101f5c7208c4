// CCallLog: the service's log of calls (routersvc --log FILE), one JSON
// object a line, written before the answer leaves, so that a test reads
// what was sent as soon as its call returned:
//
//   {"seq":7,"progId":"Ormisto.Device","operation":"WriteDevices",
//    "position":null,"configuration":3,"args":[[-1],[12],["Device 12"],...],
//    "out":[[41]],"result":0,"error":""}
//
// "args" holds the sent arguments in order (integers, texts, arrays in
// full; null for an empty column), "out" the answered ones, "position" the
// operation's place in the interface's function table (null when none is
// fixed), "result" 0 or the failure code. Texts are written byte for byte;
// a byte below 0x20 or from 0x7F up is written as \u00XX of its value, so a
// reader gets the same bytes back. A service started again on the same log
// numbers its calls on from the last one there.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/service/ServiceCodec.h"

namespace routersvc {

struct CallRecord {
  std::int64_t seq = 0;
  std::string progId;
  std::string operation;
  int position = -1;
  std::int64_t configuration = 0;
  const std::vector<routerservice::WireValue>* args = nullptr;
  const std::vector<routerservice::WireValue>* out = nullptr;
  HRESULT result = 0;
  std::string error;
};

class CCallLog {
 public:
  CCallLog() = default;
  ~CCallLog();
  CCallLog(const CCallLog&) = delete;
  CCallLog& operator=(const CCallLog&) = delete;

  // False when the file cannot be written.
  bool Open(const std::string& path);
  bool IsOpen() const { return m_file != nullptr; }
  // The number of the last call the file held when it was opened (0 for a
  // new log).
  std::int64_t LastSeq() const { return m_lastSeq; }
  void Write(const CallRecord& record);
  void Close();

  // The JSON line of a record (without the line end).
  static std::string Format(const CallRecord& record);

 private:
  std::FILE* m_file = nullptr;
  std::int64_t m_lastSeq = 0;
};

}  // namespace routersvc
