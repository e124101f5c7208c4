// The panels' CRCs checked against a reference: the bytes a CRC is to take,
// written out by hand in a test, and CRC-16/ARC computed over them bit by
// bit, apart from the table the panels use. A wrong field order or a missing
// byte then gives another value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace crc_feed {

using Bytes = std::vector<std::uint8_t>;

// CRC-16/ARC: reflected polynomial 0xA001, initial value 0, no final XOR.
inline int Arc(const Bytes& bytes) {
  unsigned crc = 0;
  for (std::uint8_t b : bytes) {
    crc ^= b;
    for (int i = 0; i < 8; ++i) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  return static_cast<int>(crc & 0xFFFF);
}

// A byte: the low 8 bits.
inline void Byte(Bytes& out, int v) { out.push_back(static_cast<std::uint8_t>(v & 0xFF)); }
// A word: the low 16 bits, high byte first.
inline void Word(Bytes& out, int v) {
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
}
// A key: byte code, word argument 1, word argument 2.
inline void Key(Bytes& out, int code, int a1, int a2) {
  Byte(out, code);
  Word(out, a1);
  Word(out, a2);
}
// A text: its characters without the terminating zero.
inline void Text(Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

// A map of levels 0-7: the physical number on each level of the mask,
// 0xFFFE on the others.
inline void Map(Bytes& out, int nPhysical, unsigned levels) {
  for (int l = 0; l < 8; ++l) Word(out, (levels >> l) & 1 ? nPhysical : 0xFFFE);
}

}  // namespace crc_feed
