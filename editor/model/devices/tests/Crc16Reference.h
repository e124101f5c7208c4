// CRC-16/ARC worked out bit by bit, to check the model's checksums against
// values fed as the model feeds them: 32-bit integers high byte first, and
// texts byte by byte.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace crc_reference {

class Feed {
 public:
  Feed& Values(const std::vector<int>& values) {
    for (int v : values) {
      const auto u = static_cast<std::uint32_t>(v);
      for (int shift = 24; shift >= 0; shift -= 8) m_bytes.push_back(static_cast<std::uint8_t>(u >> shift));
    }
    return *this;
  }
  Feed& Text(const std::string& text) {
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    return *this;
  }
  unsigned Arc() const {
    unsigned crc = 0;
    for (std::uint8_t b : m_bytes) {
      crc ^= b;
      for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
  }

 private:
  std::vector<std::uint8_t> m_bytes;
};

}  // namespace crc_reference
