// CNX_MatrixPartitionContiguousGui: the contiguous partition editor: the
// matrix's components as blocks down its diagonal (sources across,
// destinations downwards), one hot spot per component. The selected block
// has eight grab handles; dragging one moves a border between neighbouring
// components by whole ports, written into the components at once. An
// analog stereo matrix is drawn as its left and right halves, and a release
// corrects components that would cross the border between them.
#pragma once

#include <memory>

#include "editor/ui/framepages/NX_MatrixPartitionGuiBase.h"

class CNX_Matrix;
class CToolTipCtrl;

class CNX_MatrixPartitionContiguousGui : public CNX_MatrixPartitionGuiBase {
 public:
  enum Handle { kBottom, kLeft, kRight, kTop, kBottomRight, kBottomLeft, kTopLeft, kTopRight, kNone };

  CNX_MatrixPartitionContiguousGui();
  ~CNX_MatrixPartitionContiguousGui() override;

  // The matrix is the page's; the hot spots are rebuilt and drawn at once.
  void SetMatrix(CNX_Matrix* pMatrix);
  void BuildHotSpots();
  void RenameSelected(LPCTSTR lpszName);
  // Resizing is allowed only for frames of the advanced control style.
  void SetAdvancedStyle(BOOL bAllowed) { m_bResizeAllowed = bAllowed; }
  BOOL IsResizeAllowed() const { return m_bResizeAllowed; }
  // A new drag tip, then the window shown or hidden.
  void ShowEditor(int nCmdShow);
  // No text switches the tip off; an active tip keeps its text.
  void ShowDragTip(LPCTSTR lpszText, int x, int y);
  BOOL IsDragTipActive() const { return m_bTipActive; }
  const CString& GetDragTipText() const { return m_strTip; }
  int GetDragHandle() const { return m_nHandle; }
  // The handle of the selected block under a client point (kNone).
  int HandleAt(CPoint point) const;
  // The grab handles are drawn in the selection colour.
  void SetSelectionColor(COLORREF color) {
    m_crHandles = color;
    CNX_HotSpotManager::SetSelectionColor(color);
  }
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void OnPaint() override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

 private:
  void DrawBlocks(CDC& dc);
  int Halves() const;
  int SelectedComponent() const;
  CRect BlockPixels(int nComponent) const;
  void SetHandleCursor(int nHandle) const;
  // One step of the drag rules; true when a count changed.
  bool ApplyDragRules(int k, CPoint point);
  bool ApplySideRule(int k, bool bInputs, bool bForward, int v, int& last, int step);
  void CorrectStereo();
  void AfterChange();

  int m_nHandle = kNone;
  int m_nLastX = 0;
  int m_nLastY = 0;
  std::unique_ptr<CToolTipCtrl> m_pDragTip;
  BOOL m_bTipActive = FALSE;
  CString m_strTip;
  int m_bStepTaken = 0;
  BOOL m_bResizeAllowed = TRUE;
  COLORREF m_crHandles = 0;
};
