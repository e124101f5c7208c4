// CUGArea: one of the four areas of a grid kit control (corner, top
// heading, side heading, grid area of the data cells). An area is a plain
// child window that hands its painting, mouse, keys and focus to the
// control, which knows what each area shows.
#pragma once

#include "platform/ui/UGCtrl.h"
#include "platform/ui/Wnd.h"

class CUGArea : public CWnd {
  DECLARE_DYNAMIC(CUGArea)
 public:
  CUGArea(CUGCtrl* pCtrl, CUGCtrl::Area area);
  ~CUGArea() override;

  BOOL CreateArea(CWnd* pParent, UINT nID);
  CUGCtrl::Area GetArea() const { return m_area; }

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnRButtonUp(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  UINT OnGetDlgCode() override;

 private:
  CUGCtrl* m_pCtrl;
  CUGCtrl::Area m_area;
};
