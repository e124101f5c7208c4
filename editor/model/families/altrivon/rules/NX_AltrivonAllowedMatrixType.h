// CNX_AltrivonAllowedMatrixType: one matrix type an Altrivon frame may
// carry under a rules database: the type code, its allowed maximum sizes,
// the option word (output monitoring allowed; the rules call the same word
// the "Dual Outputs" value) and the allowed signal types.
//
// Stored record (version 1 only): w16 1 | w16 type ID | size-list record |
// w16 option word (stored as read) | signal-list record.
//
// Equality compares type ID, sizes and signals, not the option word. A copy
// takes the option word too, so a copied rules database offers what its
// source offers.
#pragma once

#include <memory>

#include "platform/core/Object.h"

class CArchive;
class CNX_AltrivonAllowedMatrixSizeList;
class CNX_AltrivonAllowedMatrixSignalList;

class CNX_AltrivonAllowedMatrixType : public CObject {
 public:
  CNX_AltrivonAllowedMatrixType();
  CNX_AltrivonAllowedMatrixType(const CNX_AltrivonAllowedMatrixType& other);
  ~CNX_AltrivonAllowedMatrixType() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_AltrivonAllowedMatrixType& operator=(const CNX_AltrivonAllowedMatrixType& other);
  virtual BOOL operator==(const CNX_AltrivonAllowedMatrixType& other) const;
  virtual BOOL operator!=(const CNX_AltrivonAllowedMatrixType& other) const { return !(*this == other); }

  void SetTypeID(int n) { m_nTypeID = n; }
  int GetTypeID() const { return m_nTypeID; }
  void SetOutputMonitorAllowed(int n) { m_nValue = n; }
  int GetOutputMonitorAllowed() const { return m_nValue; }
  // The same word under the rules' name (0 forbids output monitoring).
  int GetValue() const { return m_nValue; }
  CNX_AltrivonAllowedMatrixSizeList* GetSizeList() const { return m_pSizes.get(); }
  CNX_AltrivonAllowedMatrixSignalList* GetSignalList() const { return m_pSignals.get(); }

 private:
  int m_nTypeID = -1;
  std::unique_ptr<CNX_AltrivonAllowedMatrixSizeList> m_pSizes;
  int m_nValue = 0;
  std::unique_ptr<CNX_AltrivonAllowedMatrixSignalList> m_pSignals;
};
