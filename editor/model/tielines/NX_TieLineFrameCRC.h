// CNX_TieLineFrameCRC: for one tie-line capable frame, its tie-line checksum
// when the connections manager built its table and again after the
// manager's last commit; the frames whose two values differ are the frames
// whose tie lines changed. The item ID is compared too.
#pragma once

#include "editor/widgets/ItemInfo.h"

class CNX_TieLineFrameCRC : public CItemInfo {
  DECLARE_SERIAL(CNX_TieLineFrameCRC)
 public:
  CNX_TieLineFrameCRC();
  CNX_TieLineFrameCRC(int nFrameID, WORD wBuildChecksum);
  CNX_TieLineFrameCRC(const CNX_TieLineFrameCRC& other);
  ~CNX_TieLineFrameCRC() override;

  using CItemInfo::operator=;
  using CItemInfo::operator==;
  using CItemInfo::operator!=;
  virtual CNX_TieLineFrameCRC& operator=(const CNX_TieLineFrameCRC& other);
  virtual BOOL operator==(const CNX_TieLineFrameCRC& other) const;
  virtual BOOL operator!=(const CNX_TieLineFrameCRC& other) const { return !(*this == other); }

  int GetFrameID() const { return m_nFrameID; }
  void SetFrameID(int nFrameID) { m_nFrameID = nFrameID; }
  WORD GetBuildChecksum() const { return m_wBuild; }
  void SetBuildChecksum(WORD w) { m_wBuild = w; }
  WORD GetCommitChecksum() const { return m_wCommit; }
  void SetCommitChecksum(WORD w) { m_wCommit = w; }
  BOOL HasChanged() const { return m_wBuild != m_wCommit; }

 private:
  int m_nFrameID = -1;
  WORD m_wBuild = 0;
  WORD m_wCommit = 0;
};
