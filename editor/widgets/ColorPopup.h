// CColorPopup: the palette that drops below a CColorButton. It shows an
// "Automatic" entry, a grid of colour cells and a "More Colors . . ." entry;
// the choice (or the cancel) goes back to the owner as a posted message,
// so the owner may destroy the palette from its handler.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Wnd.h"

// Posted to the palette's owner: wParam the colour (CPN_SELENDOK), lParam
// the owner's control id.
constexpr UINT CPN_SELENDOK = WM_USER + 1004;
// The palette was closed without a choice.
constexpr UINT CPN_SELENDCANCEL = WM_USER + 1005;
// "More Colors . . ." was chosen: the owner opens the colour dialog.
constexpr UINT CPN_MORECOLORS = WM_USER + 1006;

class CColorPopup : public CWnd {
  DECLARE_DYNAMIC(CColorPopup)
 public:
  // Cell numbers beside the palette's colours.
  static constexpr int kAutomaticCell = -1;
  static constexpr int kCustomCell = -2;
  static constexpr int kNoCell = -3;

  CColorPopup();
  ~CColorPopup() override;

  // Opens the palette below rcOwner (screen coordinates) with the current
  // colour marked. crAutomatic is the colour "Automatic" stands for.
  BOOL Create(const RECT& rcOwner, COLORREF crCurrent, COLORREF crAutomatic, CWnd* pOwner,
              LPCSTR lpszAutomaticText, LPCSTR lpszCustomText);

  static int GetColorCount();
  static COLORREF GetColor(int nCell);
  // The name of a palette colour ("Dark Blue"); empty for no cell.
  static CString GetColorName(int nCell);
  // A colour as a reader hears it: its palette name, else its parts.
  static CString DescribeColor(COLORREF crColor);

  // The cell's rectangle in client coordinates (empty for a cell that does
  // not exist).
  CRect GetCellRect(int nCell) const;
  // The cell under a client point, kNoCell when none.
  int HitTest(CPoint point) const;
  // The marked cell (keyboard and mouse move it).
  int GetSelectedCell() const { return m_nSelected; }

  // Ends the palette with a cell's choice, or cancels it (kNoCell).
  void EndSelection(int nCell);

  // Read as a list: "Automatic", the colours by name, "More Colors . . .";
  // the marked cell focused and selected, the current colour checked.
  BOOL GetAccessibleItem(int child, ACCITEM* item) override;
  int GetAccessibleChildCount() override;
  // A reader's press chooses the cell.
  BOOL DoAccessibleDefaultAction(int child) override;

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) override;

 private:
  void Layout();
  void MoveSelection(int dx, int dy);
  void DrawCell(CDC& dc, int nCell);
  // Marks a cell and tells a reader.
  void Mark(int nCell);
  // The reader's item numbers of the cells, and back (kNoCell for none).
  int ChildOf(int nCell) const;
  int CellOf(int nChild) const;

  CWnd* m_pOwner = nullptr;
  COLORREF m_crCurrent = 0;
  COLORREF m_crAutomatic = 0;
  CString m_strAutomatic;
  CString m_strCustom;
  int m_nSelected = kNoCell;
  bool m_bEnded = false;
  bool m_bWasActive = false;
  CSize m_size;
};
