// HotSpotProp: "Hot Spot Properties", where a hot spot of a hot-spot
// picture window is made selectable, told of each mouse event, given a
// tool tip, a unique name and the cursor shown over it. The window fills
// it before the run and reads it back after OK.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class HotSpotProp : public CDialog {
  DECLARE_DYNAMIC(HotSpotProp)
 public:
  static constexpr UINT IDD = 411;
  static constexpr int IDC_SELECTABLE = 412;
  static constexpr int IDC_NOTIFY_EACH = 413;
  static constexpr int IDC_NAME = 414;
  static constexpr int IDC_CURSOR_ID = 415;
  static constexpr int IDC_TOOL_TIPS = 416;
  static constexpr int kMaxCursorID = 100000;
  static constexpr int kMaxName = 50;

  explicit HotSpotProp(CWnd* pParent = nullptr);

  void SetSelectable(int n) { m_nSelectable = n; }
  int GetSelectable() const { return m_nSelectable; }
  void SetNotifyEach(int n) { m_nNotifyEach = n; }
  int GetNotifyEach() const { return m_nNotifyEach; }
  void SetToolTips(int n) { m_nToolTips = n; }
  int GetToolTips() const { return m_nToolTips; }
  void SetCursorID(int n) { m_nCursorID = n; }
  int GetCursorID() const { return m_nCursorID; }
  // Null stores an empty name.
  void SetName(LPCTSTR lpszName) { m_strName = lpszName ? lpszName : ""; }
  CString GetName() const { return m_strName; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  int m_nSelectable = 0;
  int m_nNotifyEach = 0;
  int m_nToolTips = 0;
  int m_nCursorID = 0;
  CString m_strName;
};
