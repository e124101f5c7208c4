/*
 * Hands out the values by index or through one cursor, with kEndOfList for any position outside
 * the list.
 */
#include "common/NX_LogSourceStatusList.h"

int CNX_LogSourceStatusList::GetNext() {
  if (m_cursor < 0 || m_cursor >= GetCount()) return kEndOfList;
  return m_values[static_cast<std::size_t>(m_cursor++)];
}

int CNX_LogSourceStatusList::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return kEndOfList;
  return m_values[static_cast<std::size_t>(index)];
}

void CNX_LogSourceStatusList::RemoveAll() {
  m_values.clear();
  // A cursor left behind would skip the first values added afterwards.
  m_cursor = 0;
}
