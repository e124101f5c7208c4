// CCellBar: a strip of equal cells under a row of source buttons, one cell
// per visible button. A lit cell shows in the bar's colour that the source
// above it is routed, a cell whose source could be taken is drawn white;
// one cell can carry a mark.
#pragma once

#include "common/NXBitFlag.h"
#include "platform/ui/Wnd.h"

class CDC;

class CCellBar : public CWnd {
  DECLARE_DYNAMIC(CCellBar)

 public:
  // A bit set holds the cells, so a bar has at most 32.
  static constexpr int kMaxCells = 32;

  CCellBar();
  ~CCellBar() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  void SetColor(COLORREF color);
  COLORREF GetColor() const { return m_color; }
  // Cells beyond the new count lose their lit, usable and mark state.
  void SetCellCount(int count);
  int GetCellCount() const { return m_count; }
  // Lights exactly the cells of the set; an empty set clears the bar.
  void SetLitCells(const CNXBitFlag& cells);
  const CNXBitFlag& GetLitCells() const { return m_lit; }
  void SetCellUsable(int cell, BOOL usable);
  void SetUsableCells(const CNXBitFlag& cells);
  const CNXBitFlag& GetUsableCells() const { return m_usable; }
  // Marks one cell and clears every other mark; -1 or a cell outside the
  // bar marks none.
  void MarkCell(int cell);
  int GetMarkedCell() const { return m_marked; }
  void Repaint();

  // Where a cell is drawn (client coordinates): the width is shared out so
  // that the cells line up with buttons of the same total width.
  CRect GetCellRect(int cell) const;
  void Draw(CDC* pDC, const CRect& rcClient) const;
  // Read as a row of lamps, one a cell, lit as the cell is lit.
  BOOL GetAccessibleItem(int child, ACCITEM* item) override;
  int GetAccessibleChildCount() override { return m_count; }

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;

 private:
  DWORD CellMask() const;

  COLORREF m_color = 0;
  int m_count = 0;
  CNXBitFlag m_lit;
  CNXBitFlag m_usable;
  int m_marked = -1;
};
