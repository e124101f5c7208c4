// CUGCellType: how the cells of one kind are drawn and how they react to
// the mouse and the keyboard. The grid kit asks the type of a cell (by the
// number its data source gives the cell) for every drawing and for the
// input that lands on the cell; a type that does not handle an input
// leaves it to the grid. This base class is the plain text cell; the kit
// registers it as type 0, and subclasses (drop lists, arrows) draw what is
// theirs and leave the rest of the cell to DrawText.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/UGDefs.h"
#include "platform/ui/UiTypes.h"

class CDC;
class CUGCell;
class CUGCtrl;

class CUGCellType {
 public:
  CUGCellType();
  virtual ~CUGCellType();
  CUGCellType(const CUGCellType&) = delete;
  CUGCellType& operator=(const CUGCellType&) = delete;

  virtual LPCSTR GetName();
  virtual LPCUGID GetUGID();
  // The part of a cell's rectangle an in-cell editor may cover (the type
  // narrows it to keep its own parts free).
  virtual int GetEditArea(RECT* rect);
  // Mouse and keys on a cell of the type; TRUE when the type handled them
  // (updn 1 press, 0 release; points in the grid area's coordinates).
  virtual BOOL OnLClicked(int col, long row, int updn, RECT* rect, POINT* point);
  virtual BOOL OnDClicked(int col, long row, RECT* rect, POINT* point);
  virtual BOOL OnKeyDown(int col, long row, UINT* vcKey);
  virtual BOOL OnCharDown(int col, long row, UINT* vcKey);
  virtual BOOL OnMouseMove(int col, long row, POINT* point, UINT nFlags);
  // Draws the cell into rect (for a joined block, the whole block; the
  // context clips to what is on screen). selected and current are non-zero
  // while the cell is the grid's current cell.
  virtual void OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current);
  // The grid area lost the focus while the cell was current.
  virtual void OnKillFocus(int col, long row, CUGCell* cell);

  // The width and height the cell needs to show its bitmap and text
  // whole, margins included (its font, else the grid's default font).
  virtual void GetBestSize(CDC* dc, CSize* size, CUGCell* cell);

  // The kit's drawing of a cell's background, bitmap and text.
  void DrawText(CDC* dc, RECT* rect, int offset, int col, long row, CUGCell* cell, int selected, int current);

  // Set by the grid when the type is registered.
  CUGCtrl* m_ctrl = nullptr;
  int m_ID = -1;
};
