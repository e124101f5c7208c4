// CNX_TieLineSysErrorMember: one member frame of a combiner system as a
// system poll found it: the system the frame names, the frame with its
// role and poll status, the issue code of what is wrong with it (2 none,
// 1 not found, 21 not a unique member, 22 no longer a member, 23 matrix not
// matched, 24 old firmware) and the layout of its first matrix and
// component. Nothing of it is stored.
#pragma once

#include "editor/widgets/ItemInfo.h"
#include "platform/core/String.h"

class CArchive;

class CNX_TieLineSysErrorMember : public CItemInfo {
  DECLARE_SERIAL(CNX_TieLineSysErrorMember)
 public:
  static constexpr int kMaxSystemName = 64;
  static constexpr int kMaxFrameName = 63;

  CNX_TieLineSysErrorMember();
  CNX_TieLineSysErrorMember(const CNX_TieLineSysErrorMember& other);
  ~CNX_TieLineSysErrorMember() override;

  void Serialize(CArchive& ar) override;
  using CItemInfo::operator=;
  using CItemInfo::operator==;
  using CItemInfo::operator!=;
  virtual CNX_TieLineSysErrorMember& operator=(const CNX_TieLineSysErrorMember& other) { return Copy(other); }
  virtual BOOL operator==(const CNX_TieLineSysErrorMember& other) const;
  virtual BOOL operator!=(const CNX_TieLineSysErrorMember& other) const { return !(*this == other); }
  CNX_TieLineSysErrorMember& Copy(const CNX_TieLineSysErrorMember& other);
  // Every field back to its value after construction.
  void Reset();

  int GetSystemID() const { return m_nSystemID; }
  void SetSystemID(int n) { m_nSystemID = n; }
  const CString& GetSystemName() const { return m_strSystemName; }
  // 0 for a null text; otherwise at most 64 characters are kept, 1.
  int SetSystemName(LPCTSTR lpszName);
  int GetFrameID() const { return m_nFrameID; }
  void SetFrameID(int n) { m_nFrameID = n; }
  const CString& GetFrameName() const { return m_strFrameName; }
  // A null text clears the name; at most 63 characters are kept.
  void SetFrameName(LPCTSTR lpszName);
  int GetRole() const { return m_nRole; }
  void SetRole(int n) { m_nRole = n; }
  int GetPollStatus() const { return m_nPollStatus; }
  void SetPollStatus(int n) { m_nPollStatus = n; }
  int GetIssueStatus() const { return m_nIssueStatus; }
  void SetIssueStatus(int n) { m_nIssueStatus = n; }
  int GetLevel() const { return m_nLevel; }
  void SetLevel(int n) { m_nLevel = n; }
  int GetMatrixSize() const { return m_nMatrixSize; }
  void SetMatrixSize(int n) { m_nMatrixSize = n; }
  int GetMatrixType() const { return m_nMatrixType; }
  void SetMatrixType(int n) { m_nMatrixType = n; }
  int GetSignalType() const { return m_nSignalType; }
  void SetSignalType(int n) { m_nSignalType = n; }
  int GetDestinationOffset() const { return m_nDestinationOffset; }
  void SetDestinationOffset(int n) { m_nDestinationOffset = n; }
  int GetSourceOffset() const { return m_nSourceOffset; }
  void SetSourceOffset(int n) { m_nSourceOffset = n; }
  int GetSeveralMatrices() const { return m_nSeveralMatrices; }
  void SetSeveralMatrices(int n) { m_nSeveralMatrices = n; }
  int GetPartitioned() const { return m_nPartitioned; }
  void SetPartitioned(int n) { m_nPartitioned = n; }

 private:
  int m_nSystemID = -1;
  CString m_strSystemName;
  int m_nFrameID = -1;
  CString m_strFrameName;
  int m_nRole = 0;
  int m_nPollStatus = 0;
  int m_nIssueStatus = 0;
  int m_nLevel = -1;
  int m_nMatrixSize = 435;
  int m_nMatrixType = 12;
  int m_nSignalType = 51;
  int m_nDestinationOffset = -1;
  int m_nSourceOffset = -1;
  int m_nSeveralMatrices = 0;
  int m_nPartitioned = 0;
};
