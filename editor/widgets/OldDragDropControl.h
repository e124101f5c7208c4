// COldDragDropControl: a small owner-painted toggle button that is at the
// same time a drag source and a drop target of the window-to-window drop
// messages. A press checks it, tells the parent and starts a drag; the
// dragged object is two words that derived classes define. The control
// program's destination buttons are built on it.
#pragma once

#include "platform/ui/Wnd.h"

class CDC;

class COldDragDropControl : public CWnd {
  DECLARE_DYNAMIC(COldDragDropControl)
 public:
  // Bits of the state word.
  static constexpr int ODS_CHECKED_BIT = 0x1;
  static constexpr int ODS_PRESSED_BIT = 0x2;
  static constexpr int ODS_DRAGGING_BIT = 0x4;
  static constexpr int ODS_FOCUS_BIT = 0x8;

  COldDragDropControl();
  ~COldDragDropControl() override;

  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, void* pContext = nullptr) override;

  BOOL GetCheck() const { return (m_nState & ODS_CHECKED_BIT) ? TRUE : FALSE; }
  // Redraws only when the state changes.
  void SetCheck(BOOL bCheck);
  // Dragging is on for value 1 only; returns the new setting.
  int EnableDrag(int nValue);
  BOOL IsDragEnabled() const { return m_bDragEnabled; }
  int GetControlState() const { return m_nState; }
  // What the last drop question decided about this control.
  BOOL GetLastDropAnswer() const { return m_bLastDropAnswer; }
  COLORREF GetBackgroundColor() const { return m_crBackground; }
  void SetBackgroundColor(COLORREF cr) { m_crBackground = cr; }

  // The cursors of every control of the class.
  static void SetNormalCursor(HCURSOR hCursor);
  static void SetCanDropCursor(HCURSOR hCursor);
  static void SetNoDropCursor(HCURSOR hCursor);
  static HCURSOR GetNormalCursor();
  static HCURSOR GetCanDropCursor();
  static HCURSOR GetNoDropCursor();

  // The control whose object a drop carries, when the second word names a
  // live control of this class (as a destination button sends itself);
  // null otherwise, so a target never follows a stale or foreign pointer.
  static COldDragDropControl* FromDragObject(LPARAM lSecond);

  virtual void Draw(CDC* pDC, const CRect& rcClient);
  virtual void GetDragObject(WPARAM* pFirst, LPARAM* pSecond);
  virtual int OnDropObject(WPARAM wFirst, LPARAM lSecond);
  virtual int CanAcceptDrop(WPARAM wFirst, LPARAM lSecond);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnPaint() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  LRESULT OnSetCheckMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnIsDropRecipient(WPARAM wParam, LPARAM lParam);
  LRESULT OnDropObjectMessage(WPARAM wParam, LPARAM lParam);

  void NotifyParent();
  void RedrawNow();
  // The window under a client point, null when none or this control.
  CWnd* TargetAt(CPoint point) const;

  int m_nState = 0;
  COLORREF m_crBackground;
  BOOL m_bLastDropAnswer = FALSE;
  BOOL m_bDragEnabled = TRUE;
};
