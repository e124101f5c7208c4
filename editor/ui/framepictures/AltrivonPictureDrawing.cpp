/*
 * Shared GDI helpers that paint the chassis, cells and tags of the frame pictures. They draw with
 * the font the caller has selected, so a picture calls MakeFont and selects the result before
 * DrawCell or DrawTag. Pens are local to each helper and are deselected before they go out of
 * scope.
 */
#include "editor/ui/framepictures/AltrivonPictureDrawing.h"

#include "editor/model/panels/NX_RelativeRect.h"
#include "editor/ui/hotspots/NX_HotSpotManager.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"

namespace altrivonpicture {

// Escapement and orientation get the same angle, in tenths of a degree, so the letters turn
// together with their line: 900 makes text run upwards.
void MakeFont(CFont& font, int nHeight, int nWidth, int nEscapement) {
  font.CreateFont(nHeight, nWidth, nEscapement, nEscapement, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_ROMAN, nullptr);
}

void DrawChassis(CNX_HotSpotManager& wnd, CDC& dc, double right) {
  CRect body, full;
  // The fill and side lines stop at the given right edge, while the top and bottom lines span the
  // full picture, hence two rectangles.
  wnd.RelativeToClientRect(CNX_RelativeRect(0, 0, right, 1.0), body);
  wnd.RelativeToClientRect(CNX_RelativeRect(0, 0, 1.0, 1.0), full);
  dc.FillSolidRect(&body, kChassis);
  CPen thin(PS_SOLID, 1, RGB(0, 0, 0)), thick(PS_SOLID, 2, RGB(0, 0, 0));
  CPen* old = dc.SelectObject(&thin);
  dc.MoveTo(body.left, body.top);
  dc.LineTo(body.left, body.bottom);
  dc.MoveTo(body.right, body.top);
  dc.LineTo(body.right, body.bottom);
  dc.SelectObject(&thick);
  dc.MoveTo(full.left, full.top);
  dc.LineTo(full.right, full.top);
  dc.MoveTo(full.left, full.bottom);
  dc.LineTo(full.right, full.bottom);
  dc.SelectObject(old);
}

void DrawCell(CDC& dc, const CRect& cell, COLORREF colour, const CString& label, bool bRotated) {
  dc.FillSolidRect(&cell, colour);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  // The clip keeps a long label out of the neighbouring cells. Restoring the saved state lifts it
  // again; otherwise later cells would be clipped to this one.
  const int saved = dc.SaveDC();
  dc.IntersectClipRect(&cell);
  if (bRotated) {
    dc.TextOut(cell.left + 2, cell.bottom - 2, label);
  } else {
    CRect text(cell);
    dc.DrawText(label, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  dc.RestoreDC(saved);
  DrawEdges(dc, cell);
}

void DrawEdges(CDC& dc, const CRect& cell) {
  CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* old = dc.SelectObject(&pen);
  dc.MoveTo(cell.left, cell.bottom);
  dc.LineTo(cell.left, cell.top);
  dc.LineTo(cell.right, cell.top);
  dc.SelectObject(old);
}

void DrawTag(CDC& dc, const CRect& box, LPCTSTR tag, COLORREF colour, UINT nFormat) {
  dc.SetBkMode(OPAQUE);
  dc.SetBkColor(colour);
  CRect text(box);
  dc.DrawText(CString(tag), &text, nFormat | DT_SINGLELINE);
  // Leaves the mode transparent, so that labels drawn later do not paint over their cell's colour.
  dc.SetBkMode(TRANSPARENT);
}

}  // namespace altrivonpicture
