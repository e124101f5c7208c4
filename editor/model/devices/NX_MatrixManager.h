// CNX_MatrixManager: the matrices of a frame, of a Pindral gateway or of a
// frame's detected state: up to 140, owned, in order (each matrix's index is
// its position), with the matrix the frame pages show (selected index and
// the name last selected, "Matrix%d"), the Pindral mapping option, and the
// indexes of matrices removed while a frame is edited (working state).
//
// Stored record (schema 3, reads 1-3): w16 3 | w16 count | per matrix: w16
// type, then the kind's record | w16 selected index | w16 mapping option
// (s3; 0 below). Loaded matrices are appended; a schema-1 record places each
// at the next free slot. More than 140 matrices in all, or a type outside
// 0-11, refuse the record.
#pragma once

#include <memory>
#include <set>

#include "common/RouterDatabaseObject.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;
class CNX_Component;
class CNX_Matrix;
struct IDevice;

class CNX_MatrixManager : public CObject, public RouterDatabaseObject<IDevice> {
  DECLARE_SERIAL(CNX_MatrixManager)
 public:
  static constexpr WORD kSchema = 3;
  static constexpr int kMaxMatrices = 140;
  static constexpr int kMaxSelectedName = 31;

  CNX_MatrixManager();
  CNX_MatrixManager(const CNX_MatrixManager& other);
  ~CNX_MatrixManager() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_MatrixManager& operator=(const CNX_MatrixManager& other) { return Copy(other); }
  virtual BOOL operator==(const CNX_MatrixManager& other) const { return IsEqual(other); }
  virtual BOOL operator!=(const CNX_MatrixManager& other) const { return !IsEqual(other); }

  // The router service, called with the device ID as owner: remove sends the
  // device ID to the service's removal of rows (service kind 0) or of child
  // rows of the kind (any other service kind; the manager sets none); save
  // removes, then adds (which sends nothing and answers 0); update answers
  // true; read empties the manager and answers true (the bridge reads the
  // matrices itself). Failing calls of the service are thrown on.
  bool SaveToService(int nOwner, IDevice* pService) override;
  bool ReadFromService(int nOwner, IDevice* pService, int nRowId) override;
  int AddToService(int, IDevice*) override { return 0; }
  bool UpdateInService(int, IDevice*, int) override { return true; }
  bool RemoveFromService(int nOwner, IDevice* pService, int nRowId) override;

  CNX_MatrixManager& Copy(const CNX_MatrixManager& other);
  BOOL IsEqual(const CNX_MatrixManager& other) const;
  BOOL IsEqualIgnoringPortSettings(const CNX_MatrixManager& other) const;
  // Sets *pExact to 1 first; a tolerated tie-line state difference clears it.
  BOOL IsCompatible(const CNX_MatrixManager& other, int* pExact) const;

  int GetCount() const { return m_nCount; }
  CNX_Matrix* GetMatrix(int nIndex) const;
  CNX_Matrix* GetMatrixAt(int nIndex) const { return GetMatrix(nIndex); }
  // Takes the matrix over; returns its index. A full manager leaves
  // everything as it was, deletes the matrix and returns -1.
  int AddMatrix(CNX_Matrix* pMatrix);
  void RemoveMatrix(int nIndex);
  void RemoveAll();
  // Takes the matrix over in place of the one at the index (0..count-1);
  // outside that range the matrix is deleted and nothing changes.
  void SetMatrix(int nIndex, CNX_Matrix* pMatrix);
  int SetSelectedIndex(int nIndex) { return m_nSelectedIndex = nIndex; }
  int GetSelectedIndex() const { return m_nSelectedIndex; }
  // Names longer than 31 characters are cut.
  void SelectByName(LPCTSTR lpszName);
  const CString& GetSelectedName() const { return m_selectedName; }
  int GetTotalBoardCount() const;
  int GetNextFreeSlot() const;
  void SetMatrixIDs();
  CNX_Matrix* FindMatrixByID(int nID) const;
  // Level adjustment of the frame pages: every component of every matrix
  // on the level takes the first input and output (-1 leaves one alone).
  void SetFirstPortsOnLevel(int nLevel, int nFirstInput, int nFirstOutput);
  // The first input and output of the first component on the level other
  // than pExcept (matrices in order, components in order); FALSE when
  // there is none.
  BOOL FindFirstPortsOnLevel(int nLevel, const CNX_Component* pExcept, int& nFirstInput, int& nFirstOutput) const;
  void SetMappingOption(int n) { m_nMappingOption = n; }
  int GetMappingOption() const { return m_nMappingOption; }
  // Unpacks the board x 8 + port maps of older frame records and clears the
  // alarm types.
  void UnpackPortMaps();
  void SplitPortNumbers() { UnpackPortMaps(); }

  void AddRemovedMatrixIndex(int nIndex) { m_removed.insert(nIndex); }
  BOOL IsRemovedMatrixIndex(int nIndex) const { return m_removed.count(nIndex) != 0; }
  void GetRemovedMatrixIndexes(std::set<int>& indexes) const { indexes = m_removed; }
  void SetRemovedMatrixIndexes(const std::set<int>& indexes) { m_removed = indexes; }

 private:
  std::unique_ptr<CNX_Matrix> m_matrices[kMaxMatrices];
  int m_nCount = 0;
  int m_nSelectedIndex = 0;
  CString m_selectedName;
  int m_nMappingOption = 0;
  std::set<int> m_removed;
};
