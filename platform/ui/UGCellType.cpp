/*
 * Draws and measures the plain text cell. OnDraw goes to DrawText, which paints the background and
 * the bitmap, turns the cell's alignment into DT_ flags and hands the remaining area to
 * DrawCellText. That function and GetBestSize both take their text layout from CachedText, so the
 * measured size and the drawn size agree for the same font. The input handlers decline what they
 * get, which leaves it to the grid.
 */
#include "platform/ui/UGCellType.h"

#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/ui/Bitmap.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UGCell.h"
#include "platform/ui/UGCtrl.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/qt/QtAccessible.h"
#include "platform/ui/qt/QtDC.h"
#include "platform/ui/qt/QtGdi.h"
#include "platform/ui/qt/QtUtil.h"

namespace {

// {A3A0F8E0-5B1C-4B7E-9D4F-2C1E8B5A7700}: the plain text cell of this kit.
constexpr UGID kNormalID = {0xA3A0F8E0, 0x5B1C, 0x4B7E, {0x9D, 0x4F, 0x2C, 0x1E, 0x8B, 0x5A, 0x77, 0x00}};

// Blank space between a cell's edge and its text.
constexpr int kTextMargin = 2;
// Texts laid out once and drawn many times (a grid shows the same numbers
// and names over and over); the cache starts afresh when it grows large.
constexpr size_t kMaxCachedTexts = 50000;

// The key is the bytes of the font handle followed by the text, so one text in two fonts gets two
// entries. The handle has a fixed length, so the two parts can't run together. Colour is not in
// the key because the pen is set at drawing time. Use the returned reference before the next call:
// a call that finds the cache full clears it.
QStaticText& CachedText(HFONT font, const QFont& qfont, const CString& text) {
  static std::unordered_map<std::string, QStaticText> cache;
  std::string key(reinterpret_cast<const char*>(&font), sizeof font);
  key.append(text.GetString(), static_cast<size_t>(text.GetLength()));
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  if (cache.size() >= kMaxCachedTexts) cache.clear();
  QStaticText laid(QString::fromLatin1(text.GetString(), text.GetLength()));
  laid.setTextFormat(Qt::PlainText);
  laid.setPerformanceHint(QStaticText::AggressiveCaching);
  // Lays the text out in this font now, so that size() is right before the first drawing.
  laid.prepare(QTransform(), qfont);
  return cache.emplace(std::move(key), std::move(laid)).first->second;
}

// One line of text in a cell's area, aligned as the format says and cut at
// the area's edges.
void DrawCellText(CDC* dc, const CRect& area, const CString& text, UINT format, CFont* font, COLORREF color) {
  DcState* st = dc->GetState();
  QPainter* p = st ? st->Painter() : nullptr;
  const HFONT hfont = font ? static_cast<HFONT>(font->m_hObject) : (st ? st->font : nullptr);
  // Without a painter or a font, or in a mapping mode other than MM_TEXT, the text goes through
  // the context's own DrawText. A null st also gives a null p, so st->mapMode is not reached then.
  // The caller's font is put back, but the text colour and background mode stay changed.
  if (!p || !hfont || st->mapMode != MM_TEXT) {
    CFont* old = font ? dc->SelectObject(font) : nullptr;
    dc->SetTextColor(color);
    dc->SetBkMode(TRANSPARENT);
    CRect r(area);
    dc->DrawText(text, &r, format);
    if (old) dc->SelectObject(old);
    return;
  }
  const QFont& qfont = uiqt::QFontOf(hfont);
  const QStaticText& laid = CachedText(hfont, qfont, text);
  // What a reader is told the cell shows.
  if (uiqt::CapturingDrawnText()) uiqt::NoteDrawnText(laid.text());
  const QSizeF size = laid.size();
  const CRect device = st->ToDevice(area);
  double x = device.left;
  // A text wider than the area starts left of it: width 40 and text 60 give left - 10, and the
  // clip below cuts both ends.
  if (format & DT_CENTER) x = device.left + (device.Width() - size.width()) / 2;
  else if (format & DT_RIGHT) x = device.right - size.width();
  double y = device.top;
  if (format & DT_VCENTER) y = device.top + (device.Height() - size.height()) / 2;
  else if (format & DT_BOTTOM) y = device.bottom - size.height();
  const bool overflow = size.width() > device.Width() || size.height() > device.Height();
  if (overflow) {
    p->save();
    // Narrows a clip already in force rather than replacing it, so the text can't spill outside
    // what the caller allowed. The save and restore keep this clip from reaching later drawing.
    p->setClipRect(uiqt::QR(device), p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  }
  p->setFont(qfont);
  p->setPen(uiqt::DeviceColor(*st, color));
  p->drawStaticText(QPointF(static_cast<int>(x), static_cast<int>(y)), laid);
  if (overflow) p->restore();
}

}  // namespace

CUGCellType::CUGCellType() = default;
CUGCellType::~CUGCellType() = default;

LPCSTR CUGCellType::GetName() { return "Normal"; }
LPCUGID CUGCellType::GetUGID() { return &kNormalID; }
// Leaves the rectangle as it came, so an editor may cover the whole cell.
int CUGCellType::GetEditArea(RECT*) { return UG_SUCCESS; }
BOOL CUGCellType::OnLClicked(int, long, int, RECT*, POINT*) { return FALSE; }
BOOL CUGCellType::OnDClicked(int, long, RECT*, POINT*) { return FALSE; }
BOOL CUGCellType::OnKeyDown(int, long, UINT*) { return FALSE; }
BOOL CUGCellType::OnCharDown(int, long, UINT*) { return FALSE; }
BOOL CUGCellType::OnMouseMove(int, long, POINT*, UINT) { return FALSE; }
void CUGCellType::OnKillFocus(int, long, CUGCell*) {}

void CUGCellType::OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current) {
  DrawText(dc, rect, 0, col, row, cell, selected, current);
}

// Adds up the same margins and gaps that DrawText leaves. A 16 by 16 bitmap with text 30.2 wide
// and 13 high needs 4 + (16 + 2) + 31 = 53 across and 16 down. With a null size or cell nothing is
// written.
void CUGCellType::GetBestSize(CDC* dc, CSize* size, CUGCell* cell) {
  if (!size || !cell) return;
  int cx = 2 * kTextMargin;
  int cy = 0;
  if (CBitmap* bitmap = cell->IsSet(CUGCell::kBitmap) ? cell->GetBitmap() : nullptr) {
    const CSize picture = bitmap->GetSize();
    if (picture.cx > 0 && picture.cy > 0) {
      cx += picture.cx + kTextMargin;
      cy = picture.cy;
    }
  }
  const CString& text = cell->GetTextString();
  CFont* font = cell->IsSet(CUGCell::kFont) && cell->GetFont() ? cell->GetFont() : nullptr;
  if (!font && m_ctrl) font = m_ctrl->GetDefFont();
  const HFONT hfont = font ? static_cast<HFONT>(font->m_hObject) : nullptr;
  if (!text.IsEmpty() && hfont) {
    // Measured as the cell draws it, so that what fits is drawn whole.
    const QSizeF laid = CachedText(hfont, uiqt::QFontOf(hfont), text).size();
    // Rounded up, since a lost fraction would make DrawCellText see an overflow and clip the text.
    cx += static_cast<int>(std::ceil(laid.width()));
    cy = std::max(cy, static_cast<int>(std::ceil(laid.height())));
  } else if (!text.IsEmpty() && dc) {
    // With no font to look up, the text is measured in whatever font the context has selected.
    const CSize extent = dc->GetTextExtent(text);
    cx += extent.cx;
    cy = std::max(cy, static_cast<int>(extent.cy));
  }
  *size = CSize(cx, cy);
}

void CUGCellType::DrawText(CDC* dc, RECT* rect, int offset, int col, long row, CUGCell* cell, int, int) {
  if (!dc || !rect || !cell) return;
  // A negative column or row marks a heading cell, which changes the default background and
  // alignment.
  const bool heading = col < 0 || row < 0;
  CRect area(*rect);
  const COLORREF back =
      cell->IsSet(CUGCell::kBackColor) ? cell->GetBackColor() : GetSysColor(heading ? COLOR_BTNFACE : COLOR_WINDOW);
  // Fills the full rectangle before the offset is applied, so the strip that offset leaves free
  // gets the background too.
  dc->FillSolidRect(&area, back);
  area.left += offset + kTextMargin;
  area.right -= kTextMargin;

  if (CBitmap* bitmap = cell->IsSet(CUGCell::kBitmap) ? cell->GetBitmap() : nullptr) {
    const CSize size = bitmap->GetSize();
    if (size.cx > 0 && size.cy > 0) {
      // Centred vertically; a bitmap taller than the cell starts above its top edge.
      const CPoint at(area.left, area.top + (area.Height() - size.cy) / 2);
      dc->DrawState(at, size, bitmap, DST_BITMAP | DSS_NORMAL);
      area.left += size.cx + kTextMargin;
    }
  }

  const CString& text = cell->GetTextString();
  // The bitmap may have used up the width, and then there is no room for text.
  if (text.IsEmpty() || area.right <= area.left) return;
  CFont* font = cell->IsSet(CUGCell::kFont) && cell->GetFont() ? cell->GetFont() : nullptr;
  if (!font && m_ctrl) font = m_ctrl->GetDefFont();
  const COLORREF color = cell->IsSet(CUGCell::kTextColor) ? cell->GetTextColor() : GetSysColor(COLOR_WINDOWTEXT);
  const short align = cell->IsSet(CUGCell::kAlignment) ? cell->GetAlignment()
                                                        : static_cast<short>(heading ? UG_ALIGNCENTER | UG_ALIGNVCENTER
                                                                                     : UG_ALIGNLEFT | UG_ALIGNVCENTER);
  UINT format = DT_SINGLELINE | DT_NOPREFIX;
  // Centre wins if both horizontal bits are set, and left is the fallback when neither is.
  if (align & UG_ALIGNCENTER) format |= DT_CENTER;
  else if (align & UG_ALIGNRIGHT) format |= DT_RIGHT;
  else format |= DT_LEFT;
  // Bottom is tested before top, and an alignment with neither bit is centred vertically, so a
  // cell that sets just a horizontal alignment still sits mid-height.
  if (align & UG_ALIGNBOTTOM) format |= DT_BOTTOM;
  else if (align & UG_ALIGNTOP) format |= DT_TOP;
  else format |= DT_VCENTER;
  DrawCellText(dc, area, text, format, font, color);
}
