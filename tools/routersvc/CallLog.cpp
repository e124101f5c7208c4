/*
 * Turns call records into JSON lines and appends them to a file. Format builds a line from the
 * small Put functions, which all append to one string, and Write sends it out whole. Open must
 * come first, as Write does nothing without a file; it also finds the number from which the caller
 * goes on counting.
 */
#include "tools/routersvc/CallLog.h"

#include <cstdlib>

namespace routersvc {

using routerservice::WireValue;

namespace {

void PutText(std::string& out, const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
  for (unsigned char ch : text) {
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += static_cast<char>(ch);
    } else if (ch < 0x20 || ch >= 0x7F) {
      out += "\\u00";
      out += kHex[ch >> 4];
      out += kHex[ch & 15];
    } else {
      out += static_cast<char>(ch);
    }
  }
  out += '"';
}

void PutValue(std::string& out, const WireValue& v) {
  switch (v.type) {
    case WireValue::kEmpty: out += "null"; break;
    case WireValue::kInt: out += std::to_string(v.number); break;
    case WireValue::kText: PutText(out, v.text); break;
    case WireValue::kIntArray:
      out += '[';
      for (std::size_t i = 0; i < v.ints.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(v.ints[i]);
      }
      out += ']';
      break;
    case WireValue::kTextArray:
      out += '[';
      for (std::size_t i = 0; i < v.texts.size(); ++i) {
        if (i) out += ',';
        PutText(out, v.texts[i]);
      }
      out += ']';
      break;
  }
}

// A null pointer gives [], the same as a list without values.
void PutValues(std::string& out, const std::vector<WireValue>* values) {
  out += '[';
  if (values) {
    for (std::size_t i = 0; i < values->size(); ++i) {
      if (i) out += ',';
      PutValue(out, (*values)[i]);
    }
  }
  out += ']';
}

}  // namespace

CCallLog::~CCallLog() { Close(); }

bool CCallLog::Open(const std::string& path) {
  Close();
  m_lastSeq = 0;
  // The last line of a log that is there already gives the number the
  // calls go on from: a restarted service writes on, never from 1 again.
  if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
    std::fseek(in, 0, SEEK_END);
    const long size = std::ftell(in);
    // Only the last 64 KB are read, so opening a long log stays quick.
    const long from = size > 65536 ? size - 65536 : 0;
    std::fseek(in, from, SEEK_SET);
    std::string tail(static_cast<std::size_t>(size - from), '\0');
    tail.resize(std::fread(tail.data(), 1, tail.size(), in));
    std::fclose(in);
    const std::string key = "{\"seq\":";
    // The search cannot hit a logged text, because PutText puts a backslash before each quote.
    // From {"seq":7,"progId" the number read is 7, as strtoll stops at the comma.
    const std::size_t at = tail.rfind(key);
    if (at != std::string::npos) m_lastSeq = std::strtoll(tail.c_str() + at + key.size(), nullptr, 10);
  }
  m_file = std::fopen(path.c_str(), "a");
  return m_file != nullptr;
}

void CCallLog::Close() {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
}

std::string CCallLog::Format(const CallRecord& r) {
  std::string out = "{\"seq\":" + std::to_string(r.seq) + ",\"progId\":";
  PutText(out, r.progId);
  out += ",\"operation\":";
  PutText(out, r.operation);
  out += ",\"position\":" + (r.position >= 0 ? std::to_string(r.position) : std::string("null"));
  out += ",\"configuration\":" + std::to_string(r.configuration) + ",\"args\":";
  PutValues(out, r.args);
  out += ",\"out\":";
  PutValues(out, r.out);
  out += ",\"result\":" + std::to_string(r.result) + ",\"error\":";
  PutText(out, r.error);
  out += '}';
  return out;
}

void CCallLog::Write(const CallRecord& record) {
  if (!m_file) return;
  const std::string line = Format(record) + "\n";
  std::fwrite(line.data(), 1, line.size(), m_file);
  // Without the flush the line could stay in the stdio buffer, unseen by a reader.
  std::fflush(m_file);
}

}  // namespace routersvc
