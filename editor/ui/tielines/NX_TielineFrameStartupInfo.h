// CNX_TielineFrameStartupInfo: one row of the "Frame Startup Delay" list:
// a frame of the connections manager's start-up list, its name and the
// delay in seconds being edited (-1 none).
#pragma once

#include "editor/widgets/ItemInfo.h"
#include "platform/core/String.h"

class CNX_TielineFrameStartupInfo : public CItemInfo {
  DECLARE_DYNAMIC(CNX_TielineFrameStartupInfo)
 public:
  CNX_TielineFrameStartupInfo() = default;
  CNX_TielineFrameStartupInfo(int nItemID, int nFrameID, LPCTSTR lpszName, int nDelay);
  ~CNX_TielineFrameStartupInfo() override;

  int GetFrameID() const { return m_nFrameID; }
  void SetFrameID(int n) { m_nFrameID = n; }
  const CString& GetFrameName() const { return m_strFrameName; }
  void SetFrameName(LPCTSTR lpszName) { m_strFrameName = lpszName ? lpszName : ""; }
  int GetDelay() const { return m_nDelay; }
  void SetDelay(int n) { m_nDelay = n; }

 private:
  int m_nFrameID = -1;
  CString m_strFrameName;
  int m_nDelay = -1;
};
