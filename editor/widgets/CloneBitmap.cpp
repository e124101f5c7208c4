/*
 * Holds a picture twice: as a pixel array that can be read and written, and as a GDI bitmap
 * rebuilt from that array. CloneFrom fills the array and builds the bitmap, and UpdateBitmap
 * repeats the second step after direct writes. MakeIcon reads the array alone, so pixel changes
 * reach an icon even before UpdateBitmap.
 */
#include "editor/widgets/CloneBitmap.h"

#include "editor/widgets/PictureScaler.h"
#include "platform/ui/DC.h"
#include "platform/ui/Dib.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"

IMPLEMENT_DYNAMIC(CCloneBitmap, CBitmap)

namespace {

// 32-bit rows (blue, green, red, unused), top row first, from bottom-up
// 0x00RRGGBB pixels.
std::vector<BYTE> TopDownRows(const std::vector<DWORD>& pixels, int w, int h) {
  std::vector<BYTE> rows(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The array runs bottom-up and CreateBitmap takes rows top first, so the row index is
      // mirrored: with h = 32, row 0 comes from array row 31.
      const DWORD v = pixels[static_cast<size_t>(h - 1 - y) * w + x];
      BYTE* q = &rows[(static_cast<size_t>(y) * w + x) * 4];
      q[0] = static_cast<BYTE>(v & 0xFF);
      q[1] = static_cast<BYTE>((v >> 8) & 0xFF);
      q[2] = static_cast<BYTE>((v >> 16) & 0xFF);
      q[3] = 0;
    }
  return rows;
}

}  // namespace

CCloneBitmap::CCloneBitmap() = default;

CCloneBitmap::~CCloneBitmap() = default;

int CCloneBitmap::CloneFrom(HBITMAP hSource) {
  BITMAP bm{};
  if (!hSource || !::GetObject(hSource, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return 0;
  std::vector<DWORD> pixels(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = bm.bmWidth;
  bmi.bmiHeader.biHeight = bm.bmHeight;  // bottom row first, as a DIB section keeps it
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  // The pixels go into a local array, so a failed read returns with the present copy untouched.
  if (GetDIBits(GetScreenDC(), hSource, 0, static_cast<UINT>(bm.bmHeight), pixels.data(), &bmi, DIB_RGB_COLORS) !=
      bm.bmHeight)
    return 0;
  // The unused top byte is cleared so that MakeIcon can compare whole values with its key.
  for (DWORD& v : pixels) v &= 0xFFFFFF;
  DeleteObject();
  m_pixels = std::move(pixels);
  m_nWidth = bm.bmWidth;
  m_nHeight = bm.bmHeight;
  UpdateBitmap();
  return 1;
}

void CCloneBitmap::UpdateBitmap() {
  if (m_pixels.empty()) return;
  std::vector<BYTE> rows = TopDownRows(m_pixels, m_nWidth, m_nHeight);
  DeleteObject();
  Attach(::CreateBitmap(m_nWidth, m_nHeight, 1, 32, rows.data()));
}

HICON CCloneBitmap::MakeIcon(DWORD dwTransparent) {
  if (m_pixels.empty() || m_nWidth != kIconSize || m_nHeight != kIconSize) return nullptr;
  constexpr int n = kIconSize;
  std::vector<DWORD> color(m_pixels);
  // Mask rows of 1-bit pixels padded to 16 bits, top row first: set
  // (white) where the icon is transparent.
  constexpr int maskStride = ((n + 15) / 16) * 2;
  std::vector<BYTE> mask(static_cast<size_t>(maskStride) * n, 0);
  const DWORD key = dwTransparent & 0xFFFFFF;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      DWORD& v = color[static_cast<size_t>(n - 1 - y) * n + x];
      if (v != key) continue;
      // Transparent pixels must be black as well as masked: the colour is combined with the screen
      // by XOR, and any other value would tint the background.
      v = 0;
      // The leftmost pixel is the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in the row's second
      // byte.
      mask[static_cast<size_t>(y) * maskStride + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    }
  std::vector<BYTE> rows = TopDownRows(color, n, n);
  HBITMAP hColor = ::CreateBitmap(n, n, 1, 32, rows.data());
  HBITMAP hMask = ::CreateBitmap(n, n, 1, 1, mask.data());
  HICON icon = nullptr;
  if (hColor && hMask) {
    ICONINFO info{TRUE, 0, 0, hMask, hColor};
    icon = CreateIconIndirect(&info);
  }
  // CreateIconIndirect copies both bitmaps, so they are deleted here whether or not the icon was
  // made.
  if (hColor) ::DeleteObject(hColor);
  if (hMask) ::DeleteObject(hMask);
  return icon;
}

HICON CCloneBitmap::IconFromPictureFile(const char* lpszPath) {
  HBITMAP picture = LoadPictureFile(lpszPath);
  if (!picture) return nullptr;
  HBITMAP scaled = ScaleBitmap(picture, kIconSize, kIconSize);
  ::DeleteObject(picture);
  if (!scaled) return nullptr;
  // This replaces the pixels and bitmap the object held before.
  HICON icon = CloneFrom(scaled) ? MakeIcon(kWhite) : nullptr;
  ::DeleteObject(scaled);
  return icon;
}
