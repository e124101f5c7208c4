// Expected archive bytes written out in a test, little-endian, in the forms
// the stored records use (GoogleTest-free; include from tests):
//
//   StoredBytes expected = stored_test::ByteBuilder().W16(3).I32(0).Text32("Main").Get();
#pragma once

#include <string>

#include "editor/base/support/StoredRecord.h"

namespace stored_test {

class ByteBuilder {
 public:
  ByteBuilder& U8(int v) {
    m_bytes.push_back(static_cast<BYTE>(v & 0xFF));
    return *this;
  }
  ByteBuilder& W16(int v) { return U8(v).U8(v >> 8); }
  ByteBuilder& I32(int v) {
    const auto u = static_cast<unsigned>(v);
    return U8(static_cast<int>(u)).U8(static_cast<int>(u >> 8)).U8(static_cast<int>(u >> 16)).U8(static_cast<int>(u >> 24));
  }
  // i32 length, then the bytes.
  ByteBuilder& Text32(const std::string& s) {
    I32(static_cast<int>(s.size()));
    m_bytes.insert(m_bytes.end(), s.begin(), s.end());
    return *this;
  }
  // w16 length, then one 16-bit unit per character (sign-extended).
  ByteBuilder& Wide(const std::string& s) {
    W16(static_cast<int>(s.size()));
    for (char c : s) W16(static_cast<signed char>(c));
    return *this;
  }
  // The class library's text form: a one-byte length (texts below 255
  // characters), then the characters.
  ByteBuilder& Str8(const std::string& s) {
    U8(static_cast<int>(s.size()));
    m_bytes.insert(m_bytes.end(), s.begin(), s.end());
    return *this;
  }
  // Each value as a 16-bit word.
  ByteBuilder& Words(std::initializer_list<int> words) {
    for (int w : words) W16(w);
    return *this;
  }
  ByteBuilder& Append(const StoredBytes& more) {
    m_bytes.insert(m_bytes.end(), more.begin(), more.end());
    return *this;
  }
  const StoredBytes& Get() const { return m_bytes; }

 private:
  StoredBytes m_bytes;
};

}  // namespace stored_test
