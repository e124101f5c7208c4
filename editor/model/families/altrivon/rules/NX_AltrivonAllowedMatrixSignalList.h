// CNX_AltrivonAllowedMatrixSignalList: the signal-type codes a matrix (or an
// allowed matrix type of the rules) may carry: at most 20 codes in order,
// free places -1.
//
// Stored record (version 1 only): w16 1 | w16 n | n x w16 codes, read back
// unsigned. A list of more than 20 codes refuses the record; any other
// version word reads nothing more and leaves the list as it was.
#pragma once

#include "platform/core/Object.h"

class CArchive;

class CNX_AltrivonAllowedMatrixSignalList : public CObject {
 public:
  static constexpr int kMaxSignals = 20;

  CNX_AltrivonAllowedMatrixSignalList() { Clear(); }
  CNX_AltrivonAllowedMatrixSignalList(const CNX_AltrivonAllowedMatrixSignalList& other) : CObject() {
    Clear();
    *this = other;
  }
  ~CNX_AltrivonAllowedMatrixSignalList() override { Clear(); }

  void Serialize(CArchive& ar) override;
  virtual CNX_AltrivonAllowedMatrixSignalList& operator=(const CNX_AltrivonAllowedMatrixSignalList& other);
  virtual BOOL operator==(const CNX_AltrivonAllowedMatrixSignalList& other) const;
  virtual BOOL operator!=(const CNX_AltrivonAllowedMatrixSignalList& other) const { return !(*this == other); }

  void Clear();
  // Appends the code; a full list keeps its 20 codes.
  void AddSignal(int nCode);
  int GetCount() const { return m_nCount; }
  // The code at the index; -1 outside the 20 places.
  int GetAt(int nIndex) const { return nIndex >= 0 && nIndex < kMaxSignals ? m_codes[nIndex] : -1; }
  void RemoveSignal(int nCode);
  void RemoveSignalAt(int nIndex);

 private:
  int m_codes[kMaxSignals];
  int m_nCount = 0;
};
