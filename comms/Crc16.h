// CCrc16: the table-driven 16-bit CRC accumulator of the suite. Polynomial
// type 1 (the only one in use) is CRC-16/ARC: reflected polynomial 0xA001,
// register starting at 0, no final inversion; the check value over
// "123456789" is 0xBB3D. The router link's line CRC (norvex::Crc16Arc) runs
// through the same table, and so do the editor's status and configuration
// CRCs, which feed 32-bit values high byte first:
//
//   CCrc16 crc;              // register 0
//   crc.UpdateDword(nFrameID);
//   crc.UpdateBuffer(text, len);
//   WORD w = static_cast<WORD>(crc.GetValue());
#pragma once

#include <cstddef>
#include <cstdint>

class CCrc16 {
 public:
  // nType 1 is CRC-16/ARC; other types are not in use and give the same.
  explicit CCrc16(int nType = 1);

  // Clears the register to 0.
  void Reset() { m_dwRegister = 0; }
  // Feeds the bytes in order; returns the register.
  std::uint32_t UpdateBuffer(const void* pData, std::size_t nLength);
  // Feeds the low 8 bits.
  std::uint32_t UpdateByte(std::uint32_t nValue);
  // Feeds the low 16 bits, high byte first.
  std::uint32_t UpdateShort(std::uint32_t nValue);
  // Feeds the 16-bit value zero-extended to 32 bits (UpdateDword).
  std::uint32_t UpdateWord(std::uint16_t wValue);
  // Feeds the four bytes, high byte first.
  std::uint32_t UpdateDword(std::uint32_t dwValue);
  std::uint32_t GetValue() const { return m_dwRegister; }

  // The 256-entry table of CRC-16/ARC.
  static const std::uint16_t* Table();
  // One byte through the table: (r >> 8) xor table[(r xor b) and 0xFF].
  static std::uint32_t Step(std::uint32_t dwRegister, std::uint8_t byValue) {
    return (dwRegister >> 8) ^ Table()[(dwRegister ^ byValue) & 0xFF];
  }

 private:
  std::uint32_t m_dwRegister = 0;
};
