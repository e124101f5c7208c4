// CPanelLCDColorPopup: the colour grid a CPanelLCDColorPicker drops down.
// Its table is one of three by popup type:
//   0: 256 colours, 16 columns x 16 rows: row g, column r is the LED
//      colour of green level g and red level r;
//   1: 16 rows of one column: row i is red = blue = (15 - i) x 15, green
//      255 (pale to full green, the auxiliary keys' brightness);
//   2: 16 rows of one column: row i is green 150 + 7 x i.
// An optional default button spans the window above the grid and a custom
// button below it. The mouse and the arrow keys move the hot cell; Enter,
// Space or a release inside accept, Escape or a release outside cancel.
// The popup reports to its picker (2025 hot colour, 2028 accepted with row
// x 100 + column, 2029 cancelled with the initial colour), then destroys
// and deletes itself.
#pragma once

#include <vector>

#include "platform/core/String.h"
#include "platform/ui/Wnd.h"

class CPanelLCDColorPicker;
class CDC;

// Messages of the popup to its picker and of the picker to its parent
// (colour in the first parameter).
constexpr UINT WM_LCD_COLOUR_SELCHANGE = 2025;
constexpr UINT WM_LCD_COLOUR_DROPDOWN = 2026;
constexpr UINT WM_LCD_COLOUR_CLOSEUP = 2027;
constexpr UINT WM_LCD_COLOUR_SELENDOK = 2028;
constexpr UINT WM_LCD_COLOUR_SELENDCANCEL = 2029;
// What the picker sends its parent for an accepted colour (the number of
// the double-click message).
constexpr UINT WM_LCD_COLOUR_CHOSEN = 0x203;
// The default colour: the swatch shows the button face.
constexpr COLORREF kLCDDefaultColour = 0xFF000000;

class CPanelLCDColorPopup : public CWnd {
  DECLARE_DYNAMIC(CPanelLCDColorPopup)
 public:
  static constexpr int kDefaultCell = -3;
  static constexpr int kCustomCell = -2;
  static constexpr int kNoCell = -1;

  CPanelLCDColorPopup();
  ~CPanelLCDColorPopup() override;

  // Opens at ptTopLeft (screen) with the picker's colour; the window is
  // kept on the screen and goes above the picker when it would reach below.
  BOOL Create(CPoint ptTopLeft, COLORREF crColour, CPanelLCDColorPicker* pParent, LPCSTR lpszDefaultText,
              LPCSTR lpszCustomText, int nPopupType);

  // The colours of a popup type (its row count x column count of them).
  static std::vector<COLORREF> ColourTable(int nPopupType, int& nColumns);
  // What a reader calls a cell of a popup type: the LED levels it stands
  // for ("red level 3, green level 5", "brightness 7", "green level 2").
  static CString CellName(int nPopupType, int nCell);
  // A colour as a reader hears it: the cell of the type's table that has
  // it, the default text for the default colour, else its parts.
  static CString DescribeColour(int nPopupType, COLORREF crColour, LPCSTR lpszDefaultText);

  int GetCellCount() const { return static_cast<int>(m_colours.size()); }
  int GetColumnCount() const { return m_nColumns; }
  int GetRowCount() const { return m_nRows; }
  COLORREF GetCellColour(int nCell) const;
  int GetHotCell() const { return m_nHot; }
  int GetChosenCell() const { return m_nChosen; }
  // A cell's (or button's) rectangle in client coordinates; empty when
  // there is none.
  CRect GetCellRect(int nCell) const;
  int HitTest(CPoint point) const;

  // Accepts the cell (the custom button asks the colour dialog first), or
  // cancels with kNoCell; reports and destroys the window.
  void EndSelection(int nCell);

  // Read as a list of its cells by name between the default and custom
  // buttons; the hot cell focused and selected, the chosen one checked.
  BOOL GetAccessibleItem(int child, ACCITEM* item) override;
  int GetAccessibleChildCount() override;
  // A reader's press accepts the cell.
  BOOL DoAccessibleDefaultAction(int child) override;

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) override;
  UINT OnGetDlgCode() override;
  void PostNcDestroy() override;

 private:
  void Layout(CPoint ptTopLeft);
  void SetHot(int nCell);
  // The colour that goes with a hot cell to the picker.
  COLORREF HotColour(int nCell) const;
  void Move(int nDelta, bool bVertical);
  void DrawCell(CDC& dc, int nCell);
  // The reader's item numbers of the cells, and back (kNoCell for none).
  int ChildOf(int nCell) const;
  int CellOf(int nChild) const;

  std::vector<COLORREF> m_colours;
  int m_nType = 0;
  int m_nColumns = 1;
  int m_nRows = 1;
  int m_nCell = 18;
  int m_nMargin = 2;
  int m_nHot = kNoCell;
  int m_nChosen = kNoCell;
  CString m_strDefault;
  CString m_strCustom;
  CRect m_rcWindow;
  CRect m_rcDefault;
  CRect m_rcCustom;
  int m_nGridTop = 0;
  COLORREF m_crInitial = 0;
  COLORREF m_crCurrent = 0;
  CPanelLCDColorPicker* m_pParent = nullptr;
  bool m_bEnded = false;
  bool m_bDeleting = false;
};
