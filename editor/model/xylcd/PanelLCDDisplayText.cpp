// A legend's lines in a named font: drawn by the platform's device context
// on a memory bitmap, without smoothing, and copied into the legend's
// surface pixel by pixel.
#include <algorithm>

#include "editor/model/xylcd/PanelLCDDisplayObject.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"

namespace {

// A colour no text or background of a legend takes: pixels left in it were
// not drawn.
constexpr COLORREF kUntouched = RGB(255, 0, 255);

COLORREF ToColorRef(uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

uint32_t FromColorRef(COLORREF c) {
  return static_cast<uint32_t>(GetRValue(c)) << 16 | static_cast<uint32_t>(GetGValue(c)) << 8 | GetBValue(c);
}

}  // namespace

void PanelLCDDisplayObject::DrawFontText(CLCDSurface& surface, uint32_t background) const {
  const int w = surface.GetWidth(), h = surface.GetHeight();
  CDC dc;
  if (!dc.CreateCompatibleDC(nullptr)) return;
  CBitmap bitmap;
  if (!bitmap.CreateBitmap(w, h, 1, 32, nullptr)) return;
  CBitmap* pOldBitmap = dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, w, h, kUntouched);

  CFont font;
  font.CreateFont(fontSize, 0, 0, 0, bold ? 700 : 400, static_cast<BYTE>(italic != 0),
                  static_cast<BYTE>(underline != 0), 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                  NONANTIALIASED_QUALITY, DEFAULT_PITCH, fontName);
  CFont* pOldFont = dc.SelectObject(&font);
  dc.SetBkMode(opaque ? OPAQUE : TRANSPARENT);
  dc.SetBkColor(ToColorRef(background));
  dc.SetTextColor(RGB(0, 0, 0));

  int x1 = line1X, y1 = line1Y, x2 = line2X, y2 = line2Y;
  if (centre) {
    const CSize s1 = dc.GetTextExtent(line1), s2 = dc.GetTextExtent(line2);
    const bool b1 = !line1.IsEmpty(), b2 = !line2.IsEmpty();
    if (b1 && b2) {
      x1 = 18 - s1.cx / 2, y1 = 14 - s1.cy;
      x2 = 18 - s2.cx / 2, y2 = 11;
    } else if (b1) {
      x1 = 18 - s1.cx / 2, y1 = 12 - s1.cy / 2;
    } else if (b2) {
      x2 = 18 - s2.cx / 2, y2 = 12 - s2.cy / 2;
    }
  }
  if (!line1.IsEmpty()) dc.TextOut(x1, y1, line1, line1.GetLength());
  if (!line2.IsEmpty()) dc.TextOut(x2, y2, line2, line2.GetLength());

  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const COLORREF c = dc.GetPixel(x, y);
      if (c == kUntouched || c == CLR_INVALID) continue;
      // No smoothing: a drawn pixel is text (black) or background.
      surface.SetPixel(x, y, c == ToColorRef(background) ? background : FromColorRef(c));
    }
  }
  dc.SelectObject(pOldFont);
  dc.SelectObject(pOldBitmap);
}
