// The bytes of one engine request and of its answer: the arguments as a
// sequence of 32-bit values, counted texts and fixed records, and the out
// arguments the same way. The reader checks every length against the bytes
// it was given, so a short or forged payload makes the request fail
// instead of reading past it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace engine {

// Appends values to a byte buffer.
class PayloadWriter {
 public:
  PayloadWriter() = default;
  explicit PayloadWriter(std::vector<uint8_t>* out) : m_out(out) {}

  void Reset(std::vector<uint8_t>* out) { m_out = out; }
  PayloadWriter& Int(int32_t v) { return Raw(&v, sizeof v); }
  PayloadWriter& UInt(uint32_t v) { return Raw(&v, sizeof v); }
  // A text, cut at its terminator; null writes an empty text.
  PayloadWriter& Text(const char* s) {
    uint32_t n = s ? static_cast<uint32_t>(std::strlen(s)) : 0;
    UInt(n);
    return Raw(s, n);
  }
  PayloadWriter& Bytes(const void* p, uint32_t n) {
    UInt(n);
    return Raw(p, n);
  }
  PayloadWriter& Ints(const int* v, int count) {
    for (int i = 0; i < count; ++i) Int(v[i]);
    return *this;
  }
  PayloadWriter& Raw(const void* p, size_t n) {
    if (n) {
      const size_t old = m_out->size();
      m_out->resize(old + n);
      std::memcpy(m_out->data() + old, p, n);
    }
    return *this;
  }

 private:
  std::vector<uint8_t>* m_out = nullptr;
};

// Reads values back; once a read fails every later read fails too and
// Ok() turns false, so a handler checks once at the end.
class PayloadReader {
 public:
  PayloadReader(const void* data, size_t size)
      : m_p(static_cast<const uint8_t*>(data)), m_size(data ? size : 0) {}

  bool Ok() const { return m_ok; }
  bool AtEnd() const { return m_pos == m_size; }
  size_t Remaining() const { return m_size - m_pos; }

  int32_t Int() {
    int32_t v = 0;
    Raw(&v, sizeof v);
    return v;
  }
  uint32_t UInt() {
    uint32_t v = 0;
    Raw(&v, sizeof v);
    return v;
  }
  void Ints(int* v, int count) {
    for (int i = 0; i < count; ++i) v[i] = Int();
  }
  // A text of at most maxLen bytes; a longer one fails the reader.
  std::string Text(size_t maxLen = 4096) {
    uint32_t n = UInt();
    if (!m_ok || n > maxLen || n > Remaining()) {
      m_ok = false;
      return {};
    }
    std::string s(reinterpret_cast<const char*>(m_p + m_pos), n);
    m_pos += n;
    // A text never holds a terminator inside; cut there.
    size_t z = s.find('\0');
    if (z != std::string::npos) s.resize(z);
    return s;
  }
  // The same into a caller's field of `field` bytes (at most field - 1 of
  // text, then a terminator); on failure the field holds an empty text.
  bool Text(char* out, size_t field) {
    uint32_t n = UInt();
    if (!m_ok || field == 0 || n > field - 1 || n > Remaining()) {
      m_ok = false;
      if (field) out[0] = 0;
      return false;
    }
    const char* s = reinterpret_cast<const char*>(m_p + m_pos);
    m_pos += n;
    const void* z = std::memchr(s, 0, n);
    const size_t len = z ? static_cast<size_t>(static_cast<const char*>(z) - s) : n;
    std::memcpy(out, s, len);
    out[len] = 0;
    return true;
  }
  // A counted byte block of exactly n bytes.
  bool Bytes(void* out, uint32_t n) {
    uint32_t have = UInt();
    if (!m_ok || have != n) {
      m_ok = false;
      return false;
    }
    return Raw(out, n);
  }
  bool Raw(void* out, size_t n) {
    if (!m_ok || n > Remaining()) {
      m_ok = false;
      if (out && n) std::memset(out, 0, n);
      return false;
    }
    if (n) std::memcpy(out, m_p + m_pos, n);
    m_pos += n;
    return true;
  }

 private:
  const uint8_t* m_p;
  size_t m_size;
  size_t m_pos = 0;
  bool m_ok = true;
};

}  // namespace engine
