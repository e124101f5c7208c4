/*
 * Builds icons and bitmaps with known pixels and reads them back, so that drawing tests can
 * compare exact colours. The MakeIcon and IconPixels functions share one memory layout: four bytes
 * per pixel in blue, green, red order, plus a one-bit mask whose set bits mean transparent. Canvas
 * offers the same kind of check for code that draws into a device context, and the file functions
 * move whole files as raw bytes.
 */
#include "editor/widgets/tests/WidgetsTestUtil.h"

#include <fstream>
#include <iterator>

#include "platform/ui/Icons.h"

namespace wtest {

HICON MakeIcon(int w, int h, COLORREF (*color)(int x, int y), bool (*clear)(int x, int y)) {
  std::vector<BYTE> bgra(static_cast<size_t>(w) * h * 4);
  // Mask rows are padded to 16 bits: a width of 20 gives (35 / 16) * 2 = 4 bytes, and 16 gives 2.
  const int stride = ((w + 15) / 16) * 2;
  std::vector<BYTE> mask(static_cast<size_t>(stride) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const COLORREF c = color(x, y);
      BYTE* p = &bgra[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
      // The leftmost pixel is the highest bit: x = 10 sets 0x20 in the second byte of its row.
      if (clear && clear(x, y)) mask[static_cast<size_t>(y) * stride + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    }
  CBitmap colorBitmap, maskBitmap;
  colorBitmap.CreateBitmap(w, h, 1, 32, bgra.data());
  maskBitmap.CreateBitmap(w, h, 1, 1, mask.data());
  ICONINFO info{TRUE, 0, 0, static_cast<HBITMAP>(maskBitmap.GetSafeHandle()),
                static_cast<HBITMAP>(colorBitmap.GetSafeHandle())};
  // CreateIconIndirect copies both bitmaps, so the local ones may go when the function returns.
  return ::CreateIconIndirect(&info);
}

namespace {
// The colour callback is a plain function pointer and can't capture, so the fill colour reaches
// Fill through this variable. Overlapping calls would overwrite it.
COLORREF g_fill;
COLORREF Fill(int, int) { return g_fill; }
}  // namespace

HICON MakeIcon(int w, int h, COLORREF fill, bool (*clear)(int x, int y)) {
  g_fill = fill;
  return MakeIcon(w, h, &Fill, clear);
}

COLORREF IconPixel(HICON hIcon, int x, int y) {
  ICONINFO info{};
  if (!::GetIconInfo(hIcon, &info)) return CLR_INVALID;
  CBitmap color, mask;
  // GetIconInfo creates new bitmaps that the caller must delete, hence the owning CBitmap objects.
  color.Attach(info.hbmColor);
  mask.Attach(info.hbmMask);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&mask);
  // A set bit of the monochrome mask reads as white, which means transparent.
  const bool clear = dc.GetPixel(x, y) != RGB(0, 0, 0);
  dc.SelectObject(&color);
  const COLORREF c = dc.GetPixel(x, y);
  dc.SelectObject(old);
  return clear ? CLR_INVALID : c;
}

std::vector<COLORREF> IconPixels(HICON hIcon) {
  ICONINFO info{};
  if (!::GetIconInfo(hIcon, &info)) return {};
  CBitmap color, mask;
  color.Attach(info.hbmColor);
  mask.Attach(info.hbmMask);
  const CSize size = color.GetSize();
  std::vector<BYTE> bgra(static_cast<size_t>(size.cx) * size.cy * 4);
  const int stride = ((size.cx + 15) / 16) * 2;
  std::vector<BYTE> bits(static_cast<size_t>(stride) * size.cy);
  color.GetBitmapBits(static_cast<DWORD>(bgra.size()), bgra.data());
  mask.GetBitmapBits(static_cast<DWORD>(bits.size()), bits.data());
  std::vector<COLORREF> out;
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) {
      const BYTE* p = &bgra[(static_cast<size_t>(y) * size.cx + x) * 4];
      // Undoes the bit order of MakeIcon: for x = 10 the shift is 7 - 2 = 5, which picks out 0x20.
      const bool clear = (bits[static_cast<size_t>(y) * stride + x / 8] >> (7 - x % 8)) & 1;
      out.push_back(clear ? CLR_INVALID : RGB(p[2], p[1], p[0]));
    }
  return out;
}

Canvas::Canvas(int w, int h, COLORREF fill) : m_w(w), m_h(h), m_fill(fill) {
  m_dc.CreateCompatibleDC(nullptr);
  m_bitmap.CreateBitmap(w, h, 1, 32, nullptr);
  m_pOld = m_dc.SelectObject(&m_bitmap);
  m_dc.FillSolidRect(0, 0, w, h, fill);
}

// The bitmap member is destroyed before the context, so it must be deselected first.
Canvas::~Canvas() { m_dc.SelectObject(m_pOld); }

bool Canvas::Untouched() const {
  for (int y = 0; y < m_h; ++y)
    for (int x = 0; x < m_w; ++x)
      if (m_dc.GetPixel(x, y) != m_fill) return false;
  return true;
}

std::vector<unsigned char> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace wtest
