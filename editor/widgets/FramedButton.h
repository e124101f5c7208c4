// CFramedButton: an image button framed on chosen sides, open on the side
// where it joins its neighbour; the Stravel diagrams outline one node with
// it. It draws no 3-D border of its own.
#pragma once

#include "editor/widgets/ButtonST.h"

class CFramedButton : public CButtonST {
  DECLARE_DYNAMIC(CFramedButton)
 public:
  // Sides drawn: 1 and 6 open at the top, 2 and 3 open at the bottom, 4 and
  // 5 open at top and bottom; any other style is a closed one-pixel frame.
  CFramedButton() = default;

  void SetFrameStyle(int nStyle, BOOL bRepaint = TRUE);
  int GetFrameStyle() const { return m_nFrameStyle; }
  void SetFramePen(int nWidth, COLORREF crColor, BOOL bRepaint = TRUE);
  int GetFrameWidth() const { return m_nLineWidth; }
  COLORREF GetFrameColor() const { return m_crLine; }

  DWORD PaintBackground(CDC* pDC, CRect* pRect) override;
  DWORD PaintBorder(CDC* pDC, CRect* pRect) override;

 private:
  int m_nFrameStyle = 0;
  int m_nLineWidth = 1;
  COLORREF m_crLine = RGB(0, 0, 128);
};
