// CUGCell: what a data source tells the grid kit about one cell when it is
// drawn or edited: its text and label, alignment, colours, bitmap, font,
// read-only flag, cell type with its extension, and its place in a joined
// block. The kit keeps nothing per cell: a cell lives only as long as one
// question to the data source, and every property it is not told stays at
// the grid's default.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/UiTypes.h"

class CBitmap;
class CFont;

class CUGCell {
 public:
  // Which properties were set (the rest take the grid's defaults).
  enum : unsigned {
    kText = 0x001,
    kLabel = 0x002,
    kAlignment = 0x004,
    kTextColor = 0x008,
    kBackColor = 0x010,
    kBitmap = 0x020,
    kReadOnly = 0x040,
    kCellType = 0x080,
    kCellTypeEx = 0x100,
    kJoin = 0x200,
    kFont = 0x400,
  };

  CUGCell();

  // Back to no property set.
  void ClearAll();
  unsigned GetPropertyFlags() const { return m_flags; }
  bool IsSet(unsigned property) const { return (m_flags & property) != 0; }

  void SetText(LPCSTR lpszText);
  LPCSTR GetText() const { return m_text; }
  const CString& GetTextString() const { return m_text; }
  void SetLabelText(LPCSTR lpszText);
  LPCSTR GetLabelText() const { return m_label; }

  void SetAlignment(short nAlign);
  short GetAlignment() const { return m_align; }
  void SetTextColor(COLORREF color);
  COLORREF GetTextColor() const { return m_textColor; }
  void SetBackColor(COLORREF color);
  COLORREF GetBackColor() const { return m_backColor; }
  // The bitmap is not owned; it must outlive the drawing.
  void SetBitmap(CBitmap* pBitmap);
  CBitmap* GetBitmap() const { return m_pBitmap; }
  void SetReadOnly(BOOL bReadOnly);
  BOOL GetReadOnly() const { return m_bReadOnly; }
  void SetCellType(int nType);
  int GetCellType() const { return m_nCellType; }
  void SetCellTypeEx(long nExtension);
  long GetCellTypeEx() const { return m_nCellTypeEx; }
  // The font is not owned.
  void SetFont(CFont* pFont);
  CFont* GetFont() const { return m_pFont; }

  // A joined block: the cell at its first column and row is the origin and
  // carries the extents (columns and rows beyond it); every other cell of
  // the block carries the offsets back to the origin (negative or 0).
  void SetJoinInfo(BOOL bOrigin, int nCol, long nRow);
  // FALSE when the cell belongs to no block.
  BOOL GetJoinInfo(BOOL* pOrigin, int* pCol, long* pRow) const;

 private:
  unsigned m_flags = 0;
  CString m_text;
  CString m_label;
  short m_align = 0;
  COLORREF m_textColor = 0;
  COLORREF m_backColor = 0;
  CBitmap* m_pBitmap = nullptr;
  BOOL m_bReadOnly = FALSE;
  int m_nCellType = 0;
  long m_nCellTypeEx = 0;
  CFont* m_pFont = nullptr;
  BOOL m_bJoinOrigin = FALSE;
  int m_nJoinCol = 0;
  long m_nJoinRow = 0;
};
