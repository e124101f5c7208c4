// CNX_DropListTypeBase: what the two drop-list cell types of the logical
// grids share: a button at the right of the cell (drawn only on the current
// cell when the cell's extension has the 512 bit), the list that the button,
// Enter or Ctrl+Down opens under the cell, and the cell whose list is open
// (-1 none, -2 closed without a choice). Both identify themselves as the
// kit's standard drop list.
//
// Opening a list asks the grid's cell-type notification with message 100
// and the item list (a CStringArray*, in the parameter) so that the data
// source may add items; a choice comes back as message 101 with the item's
// position (the list window sends it).
#pragma once

#include "platform/core/Collections.h"
#include "platform/ui/UGCellType.h"
#include "platform/ui/UiTypes.h"

class CFont;
class CNX_DropListBase;

class CNX_DropListTypeBase : public CUGCellType {
 public:
  // The extension bit: draw the button only on the current cell.
  static constexpr long kButtonOnCurrentOnly = 512;
  // The list window's identifier and the most items it shows at once.
  static constexpr UINT kListId = 123;
  static constexpr int kMaxVisibleItems = 16;

  CNX_DropListTypeBase();
  ~CNX_DropListTypeBase() override;

  LPCSTR GetName() override;
  LPCUGID GetUGID() override;
  int GetEditArea(RECT* rect) override;
  BOOL OnLClicked(int col, long row, int updn, RECT* rect, POINT* point) override;
  BOOL OnDClicked(int col, long row, RECT* rect, POINT* point) override;
  BOOL OnKeyDown(int col, long row, UINT* vcKey) override;
  BOOL OnCharDown(int col, long row, UINT* vcKey) override;
  BOOL OnMouseMove(int col, long row, POINT* point, UINT nFlags) override;
  void OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current) override;
  // The content's size and the button beside it (the current cell shows it).
  void GetBestSize(CDC* dc, CSize* size, CUGCell* cell) override;
  void OnKillFocus(int col, long row, CUGCell* cell) override;

  // Opens the list under the grid's current cell.
  virtual void StartDropList() = 0;

  int GetDroppedCol() const { return m_nDroppedCol; }
  long GetDroppedRow() const { return m_nDroppedRow; }
  BOOL IsButtonPressed() const { return m_bButtonPressed; }
  int GetButtonWidth() const { return m_nButtonWidth; }
  virtual CNX_DropListBase* GetListWindow() = 0;

 protected:
  // The cell without the button (its background, text or picture).
  virtual void DrawContent(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current);
  // Steps every list shares: the current cell becomes the dropped cell,
  // its label's lines become the items, the data source may add to them;
  // then the font, item height and rectangle (in the grid area) of the
  // list. FALSE when a list is open already or there is no cell.
  BOOL PrepareList(CStringArray& items, CFont*& font, int& itemHeight, CRect& rect);
  // Creates the list window over the rectangle with the style, ties it to
  // the grid and this type and gives it the font.
  BOOL CreateList(CNX_DropListBase& list, DWORD dwStyle, const CRect& rect, CFont* font);
  void CloseList();

  int m_nButtonWidth;
  BOOL m_bButtonPressed = FALSE;
  CRect m_btnRect;
  int m_nDroppedCol = -1;
  long m_nDroppedRow = -1;
};
