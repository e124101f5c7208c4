// CIOCardButton: an image button drawn as a coloured disc with a black
// outline; the Stravel card diagrams show the state of an input or output
// with it. It draws no border.
#pragma once

#include "editor/widgets/ButtonST.h"

class CIOCardButton : public CButtonST {
  DECLARE_DYNAMIC(CIOCardButton)
 public:
  CIOCardButton();

  void SetFillColor(COLORREF crFill, BOOL bRepaint = TRUE);
  COLORREF GetFillColor() const { return m_crFill; }
  int GetOutlineWidth() const { return m_nOutlineWidth; }

  DWORD PaintBackground(CDC* pDC, CRect* pRect) override;
  DWORD PaintBorder(CDC* pDC, CRect* pRect) override;

 private:
  int m_nOutlineWidth = 2;
  COLORREF m_crFill;
};
