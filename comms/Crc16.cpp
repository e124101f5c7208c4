/*
 * Folds bytes, or integers cut into bytes with the high byte first, into one running register
 * through a lookup table built at compile time and shared by all instances. Each update continues
 * from the register the previous call left, so one CRC can span several calls until Reset.
 */
#include "comms/Crc16.h"

#include <array>

namespace {

constexpr std::array<std::uint16_t, 256> MakeArcTable() {
  std::array<std::uint16_t, 256> table{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned r = i;
    for (int bit = 0; bit < 8; ++bit) r = (r & 1) ? ((r >> 1) ^ 0xA001) : (r >> 1);
    table[i] = static_cast<std::uint16_t>(r);
  }
  return table;
}

constexpr std::array<std::uint16_t, 256> kArcTable = MakeArcTable();

}  // namespace

CCrc16::CCrc16(int /*nType*/) {}

const std::uint16_t* CCrc16::Table() { return kArcTable.data(); }

std::uint32_t CCrc16::UpdateBuffer(const void* pData, std::size_t nLength) {
  const auto* p = static_cast<const std::uint8_t*>(pData);
  // A null buffer leaves the register unchanged, whatever the length.
  if (p) {
    for (std::size_t i = 0; i < nLength; ++i) m_dwRegister = Step(m_dwRegister, p[i]);
  }
  return m_dwRegister;
}

std::uint32_t CCrc16::UpdateByte(std::uint32_t nValue) {
  m_dwRegister = Step(m_dwRegister, static_cast<std::uint8_t>(nValue));
  return m_dwRegister;
}

std::uint32_t CCrc16::UpdateShort(std::uint32_t nValue) {
  UpdateByte(nValue >> 8);
  return UpdateByte(nValue);
}

// The two leading zero bytes leave a register of 0 alone but generally change any other, so this
// is not interchangeable with UpdateShort.
std::uint32_t CCrc16::UpdateWord(std::uint16_t wValue) { return UpdateDword(wValue); }

std::uint32_t CCrc16::UpdateDword(std::uint32_t dwValue) {
  UpdateByte(dwValue >> 24);
  UpdateByte(dwValue >> 16);
  UpdateByte(dwValue >> 8);
  return UpdateByte(dwValue);
}
