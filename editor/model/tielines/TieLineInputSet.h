// The ascending set of matrix input numbers that a remote-inputs entry holds
// (the frames' records and the connections file's model keep the same set):
// at most 512 numbers, ascending, no duplicates, in slots 0..count-1. Only
// the numbers held take memory: a large system holds tens of thousands of
// sets, most of them far from full.
#pragma once

#include <vector>

#include "platform/core/WinTypes.h"

class CArchive;

class CNX_TieLineInputSet {
 public:
  static constexpr int kMaxInputs = 512;


  int GetCount() const { return static_cast<int>(m_inputs.size()); }
  // -1 outside 0..count-1.
  int GetAt(int nIndex) const;
  // Replaces one number; 1, or 0 outside 0..count-1 (the order is the
  // caller's business).
  int SetAt(int nIndex, int nInput);
  // Ascending insertion: a held number gives its slot and changes nothing
  // (also when full); otherwise the new slot, or -1 when 512 are held.
  int Insert(int nInput);
  // Later numbers move down one slot; 1, or 0 outside 0..count-1.
  int RemoveAt(int nIndex);
  void RemoveAll();
  // Index of the number, -1 when absent.
  int Find(int nInput) const;
  // Appends without looking at the order (readers and component fills,
  // whose numbers already rise); FALSE when full.
  BOOL Append(int nInput);

  BOOL operator==(const CNX_TieLineInputSet& other) const;
  BOOL operator!=(const CNX_TieLineInputSet& other) const { return !(*this == other); }

 private:
  std::vector<int> m_inputs;
};
