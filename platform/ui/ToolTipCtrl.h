// Tool tips: texts shown when the mouse rests on a tool (a window or a
// rectangle of one). Kept per tool; shown through Qt's tool tips while
// the control is active.
#pragma once

#include "platform/ui/Wnd.h"

constexpr DWORD TTDT_AUTOMATIC = 0;
constexpr DWORD TTDT_RESHOW = 1;
constexpr DWORD TTDT_AUTOPOP = 2;
constexpr DWORD TTDT_INITIAL = 3;

class CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)
 public:
  CToolTipCtrl();
  ~CToolTipCtrl() override;
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);

  BOOL AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
  BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
  void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
  void UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
  void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool = 0);
  void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
  int GetToolCount() const;
  void Activate(BOOL bActivate);
  BOOL IsActive() const;
  int SetMaxTipWidth(int iWidth);
  void SetDelayTime(DWORD dwDuration, int iTime);
  void SetDelayTime(UINT nDelay);
  // Input messages were relayed on the system; here the tools see them
  // themselves.
  void RelayEvent(MSG*) {}
  void Pop() {}

 private:
  struct Impl;
  Impl* m_impl;
};
