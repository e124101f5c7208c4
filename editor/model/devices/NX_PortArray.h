// CNX_PortArray: one per-port value of a component (port, board, side,
// signal type or tie-line state) for port indexes 0-8,199, held by use: the
// array keeps what was set and answers every other index with its fill
// value, and compares and copies as the full 8,200 entries would. Indexes
// outside 0-8,199 read the fill value and are never written.
#pragma once

#include <vector>

class CNX_PortArray {
 public:
  static constexpr int kPorts = 8200;

  explicit CNX_PortArray(int nFill) : m_nFill(nFill) {}

  int Get(int nIndex) const {
    if (nIndex < 0 || nIndex >= static_cast<int>(m_values.size())) return m_nFill;
    return m_values[static_cast<std::size_t>(nIndex)];
  }
  void Set(int nIndex, int nValue);
  // Every one of the 8,200 entries becomes the value.
  void SetAll(int nValue) {
    m_nFill = nValue;
    m_values.clear();
  }
  // Equal over all 8,200 entries.
  bool operator==(const CNX_PortArray& other) const;
  bool operator!=(const CNX_PortArray& other) const { return !(*this == other); }

 private:
  int m_nFill;
  std::vector<int> m_values;
};
