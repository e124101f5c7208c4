#include "editor/model/devices/NX_PortArray.h"

#include <algorithm>

void CNX_PortArray::Set(int nIndex, int nValue) {
  if (nIndex < 0 || nIndex >= kPorts) return;
  const auto i = static_cast<std::size_t>(nIndex);
  if (i >= m_values.size()) {
    if (nValue == m_nFill) return;
    m_values.resize(i + 1, m_nFill);
  }
  m_values[i] = nValue;
}

bool CNX_PortArray::operator==(const CNX_PortArray& other) const {
  const std::size_t n = std::max(m_values.size(), other.m_values.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (Get(static_cast<int>(i)) != other.Get(static_cast<int>(i))) return false;
  }
  return n >= static_cast<std::size_t>(kPorts) || m_nFill == other.m_nFill;
}
