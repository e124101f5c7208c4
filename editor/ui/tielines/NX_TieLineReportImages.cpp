/*
 * Paints twenty small pictures into one block of pixels in memory and hands them to an image list.
 * DrawStrip starts from a strip filled with the transparent colour and lets the Draw functions
 * paint at a given index; they work through Picture, which turns a picture's own coordinates into
 * strip positions. Load then wraps the strip in a bitmap and adds it in one call, so a picture's
 * place in the strip is its image number. The report dialog uses these numbers as plain literals,
 * so a changed order has to be followed there.
 */
#include "editor/ui/tielines/NX_TieLineReportImages.h"

#include <cstdlib>

#include "platform/ui/Bitmap.h"
#include "platform/ui/ImageList.h"

namespace {

// Strip pixels are 0x00RRGGBB, while a COLORREF is 0x00BBGGRR. Magenta has equal red and blue, so
// this value and kTransparent match in both orders.
constexpr DWORD kMagenta = 0x00FF00FF;
constexpr DWORD kBlack = 0x00000000;
constexpr DWORD kWhite = 0x00FFFFFF;
constexpr DWORD kRed = 0x00E00000;
constexpr DWORD kHighlight = 0x00FFE000;

// One picture of the strip.
class Picture {
 public:
  Picture(std::vector<DWORD>& strip, int nIndex) : m_strip(strip), m_x0(nIndex * CNX_TieLineReportImages::kSize) {}

  void Set(int x, int y, DWORD c) {
    // Clipping keeps a shape that runs over its edge out of the neighbouring picture, which lies
    // right beside it in the same row.
    if (x < 0 || y < 0 || x >= CNX_TieLineReportImages::kSize || y >= CNX_TieLineReportImages::kSize) return;
    // A strip row is 16 * 20 = 320 pixels long: point (2, 1) of picture 3 is at 1 * 320 + 48 + 2 =
    // 370.
    m_strip[static_cast<size_t>(y) * CNX_TieLineReportImages::kSize * CNX_TieLineReportImages::kCount + m_x0 + x] = c;
  }
  void Fill(int x1, int y1, int x2, int y2, DWORD c) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) Set(x, y, c);
  }
  void Frame(int x1, int y1, int x2, int y2, DWORD c) {
    for (int x = x1; x <= x2; ++x) {
      Set(x, y1, c);
      Set(x, y2, c);
    }
    for (int y = y1; y <= y2; ++y) {
      Set(x1, y, c);
      Set(x2, y, c);
    }
  }
  // A rack frame: a body with two card slots and a lamp.
  void Rack(int x1, int y1, int x2, int y2, DWORD body, DWORD lamp) {
    Fill(x1, y1, x2, y2, body);
    Frame(x1, y1, x2, y2, kBlack);
    const int mid = (y1 + y2) / 2;
    for (int x = x1 + 2; x <= x2 - 4; ++x) {
      Set(x, mid - 1, Darker(body));
      Set(x, mid + 2, Darker(body));
    }
    Set(x2 - 2, y1 + 2, lamp);
  }
  void Cross(DWORD c) {
    for (int i = 0; i < 7; ++i) {
      Set(8 + i, 8 + i, c);
      Set(9 + i, 8 + i, c);
      Set(14 - i, 8 + i, c);
      Set(15 - i, 8 + i, c);
    }
  }
  // Halves the three channels at once; the mask drops the bit that a channel would shift into the
  // one below, as in 0x000100, which becomes 0 and not 0x000080.
  static DWORD Darker(DWORD c) { return (c >> 1) & 0x007F7F7F; }

 private:
  std::vector<DWORD>& m_strip;
  int m_x0;
};

void DrawFrame(std::vector<DWORD>& strip, int nIndex, DWORD body, bool bSelected, bool bError) {
  Picture p(strip, nIndex);
  if (bSelected) p.Frame(0, 1, 15, 14, kHighlight);
  p.Rack(1, 3, 14, 12, body, bError ? kRed : 0x0000C000);
  if (bError) p.Cross(kRed);
}

void DrawSystem(std::vector<DWORD>& strip, int nIndex, bool bSelected) {
  Picture p(strip, nIndex);
  if (bSelected) p.Frame(0, 0, 15, 15, kHighlight);
  const DWORD body = 0x003C64C8;
  p.Rack(1, 1, 10, 5, body, kWhite);
  p.Rack(3, 6, 12, 10, body, kWhite);
  p.Rack(5, 11, 14, 14, body, kWhite);
}

void DrawRoot(std::vector<DWORD>& strip, int nIndex) {
  Picture p(strip, nIndex);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Doubled coordinates put the centre between pixels 7 and 8 and keep distances whole: 196 is
      // 14 squared, a radius of 7 pixels.
      const int dx = 2 * x - 15;
      const int dy = 2 * y - 15;
      const int d = dx * dx + dy * dy;
      // A globe: meridian, equator and a parallel ring, then its rim.
      const bool bLine = std::abs(dx) < 2 || std::abs(dy) < 2 || (d >= 100 && d <= 121);
      if (d <= 196) p.Set(x, y, bLine ? 0x00004080 : 0x0060A0E0);
      if (d > 196 && d <= 225) p.Set(x, y, kBlack);
    }
  }
}

void DrawWarning(std::vector<DWORD>& strip, int nIndex) {
  Picture p(strip, nIndex);
  for (int y = 1; y <= 14; ++y) {
    // Widens by a pixel on both sides every second row: row 1 covers x 7 to 8, row 14 covers 1 to
    // 14.
    const int half = (y - 1) / 2;
    p.Fill(7 - half, y, 8 + half, y, 0x00FFD000);
    p.Set(7 - half, y, kBlack);
    p.Set(8 + half, y, kBlack);
  }
  p.Fill(1, 14, 14, 14, kBlack);
  p.Fill(7, 5, 8, 10, kBlack);
  p.Fill(7, 12, 8, 12, kBlack);
}

void DrawInformation(std::vector<DWORD>& strip, int nIndex) {
  Picture p(strip, nIndex);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const int dx = 2 * x - 15;
      const int dy = 2 * y - 15;
      if (dx * dx + dy * dy <= 210) p.Set(x, y, 0x002060D0);
    }
  p.Fill(7, 3, 8, 4, kWhite);
  p.Fill(7, 6, 8, 12, kWhite);
}

}  // namespace

std::vector<DWORD> CNX_TieLineReportImages::DrawStrip() {
  std::vector<DWORD> strip(static_cast<size_t>(kSize) * kSize * kCount, kMagenta);
  const DWORD kRegular = 0x00B4B4B4;
  const DWORD kPrimary = 0x0040B040;
  const DWORD kCombiner = 0x00F09020;
  DrawSystem(strip, 0, false);
  DrawSystem(strip, 1, true);
  DrawFrame(strip, 2, kRegular, false, false);
  DrawFrame(strip, 3, kRegular, true, false);
  DrawFrame(strip, 4, kPrimary, false, false);
  DrawFrame(strip, 5, kPrimary, true, false);
  DrawRoot(strip, 6);
  DrawFrame(strip, 7, kCombiner, false, false);
  DrawFrame(strip, 8, kCombiner, true, false);
  DrawFrame(strip, 9, 0x0030A0A0, false, false);   // a thread frame
  DrawFrame(strip, 10, 0x0030A0A0, true, false);
  DrawFrame(strip, 11, 0x008050B0, false, false);  // a Morvessa frame
  DrawFrame(strip, 12, 0x008050B0, true, false);
  DrawFrame(strip, 13, 0x00A07040, false, false);  // a Stravel frame
  DrawFrame(strip, 14, 0x00A07040, true, false);
  DrawWarning(strip, 15);
  DrawInformation(strip, 16);
  DrawFrame(strip, 17, kRegular, false, true);
  DrawFrame(strip, 18, kPrimary, false, true);
  DrawFrame(strip, 19, kCombiner, false, true);
  return strip;
}

BOOL CNX_TieLineReportImages::Load(CImageList& images) {
  const std::vector<DWORD> strip = DrawStrip();
  CBitmap bitmap;
  if (!bitmap.CreateBitmap(kSize * kCount, kSize, 1, 32, strip.data())) return FALSE;
  if (!images.Create(kSize, kSize, ILC_COLOR32 | ILC_MASK, kCount, 0)) return FALSE;
  // Add gives the index of the first new picture, so 0 means that the image numbers match the
  // strip; a failure gives -1.
  return images.Add(&bitmap, kTransparent) == 0 ? TRUE : FALSE;
}
