// CNX_AltrivonAllowedMatrixSize: one maximum size an Altrivon matrix type
// allows (a CNX_MatrixSize with both codes), the smaller sizes it may be
// stuffed as, whether dual outputs may be chosen with it, and the ID its
// size list gave it.
//
// Stored record (version 1 only): w16 1 | CNX_MatrixSize record | the
// stuffed-as list (size-list record) | w16 dual-output flag | w16 ID. Words
// read back unsigned. Inside a size list the stored ID is replaced by the
// one the list gives. Stuffed-as lists nest at most kMaxNesting deep; a
// deeper record is refused.
#pragma once

#include <memory>

#include "platform/core/Object.h"

class CArchive;
class CNX_MatrixSize;
class CNX_AltrivonAllowedMatrixSizeList;

class CNX_AltrivonAllowedMatrixSize : public CObject {
 public:
  static constexpr int kMaxNesting = 8;

  CNX_AltrivonAllowedMatrixSize();
  CNX_AltrivonAllowedMatrixSize(const CNX_AltrivonAllowedMatrixSize& other);
  ~CNX_AltrivonAllowedMatrixSize() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_AltrivonAllowedMatrixSize& operator=(const CNX_AltrivonAllowedMatrixSize& other);
  // Sizes, stuffed-as lists, dual-output flags and IDs.
  virtual BOOL operator==(const CNX_AltrivonAllowedMatrixSize& other) const;
  // Smaller logical inputs, or the same inputs and smaller logical outputs.
  virtual BOOL IsLessThan(const CNX_AltrivonAllowedMatrixSize& other) const;
  virtual BOOL operator!=(const CNX_AltrivonAllowedMatrixSize& other) const { return !(*this == other); }

  CNX_MatrixSize* GetMatrixSize() const { return m_pSize.get(); }
  CNX_AltrivonAllowedMatrixSizeList* GetStuffedSizes() const { return m_pStuffed.get(); }
  CNX_AltrivonAllowedMatrixSizeList* GetStuffedSizeList() const { return m_pStuffed.get(); }
  void SetDualOutputAllowed(int n) { m_nDualOutput = n; }
  int GetDualOutputAllowed() const { return m_nDualOutput; }
  BOOL IsDualAllowed() const { return m_nDualOutput != 0; }
  void SetID(int n) { m_nID = n; }
  int GetID() const { return m_nID; }

 private:
  std::unique_ptr<CNX_MatrixSize> m_pSize;
  std::unique_ptr<CNX_AltrivonAllowedMatrixSizeList> m_pStuffed;
  int m_nDualOutput = 0;
  int m_nID = 0;
};
