// CNX_LogSourceStatusList: the logical sources that light up together for
// one crosspoint (the first is the one to label), walked with a cursor.
#pragma once

#include <vector>

class CNX_LogSourceStatusList {
 public:
  // What GetNext gives after the last value.
  static constexpr int kEndOfList = -20;

  int GetCount() const { return static_cast<int>(m_values.size()); }
  void Rewind() { m_cursor = 0; }
  // The next value, or -20 at the end.
  int GetNext();

  void Add(int value) { m_values.push_back(value); }
  // The value at a position, or -20 outside the list.
  int GetAt(int index) const;
  void RemoveAll();

  bool operator==(const CNX_LogSourceStatusList& other) const { return m_values == other.m_values; }
  bool operator!=(const CNX_LogSourceStatusList& other) const { return !(*this == other); }

 private:
  std::vector<int> m_values;
  int m_cursor = 0;
};
