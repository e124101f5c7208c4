#include "editor/widgets/IconFile.h"

#include <vector>

#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/DC.h"
#include "platform/ui/Dib.h"
#include "platform/ui/Icons.h"

// The standard 16-colour set that 4-bit device-independent bits use.
const COLORREF g_aIconFileColors[16] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

namespace {

constexpr DWORD kDirectorySize = 6;
constexpr DWORD kEntrySize = 16;
constexpr DWORD kImageOffset = kDirectorySize + kEntrySize;  // 22
constexpr int kPaletteSize = 16;

void AppendWord(std::vector<BYTE>& out, WORD v) {
  out.push_back(static_cast<BYTE>(v));
  out.push_back(static_cast<BYTE>(v >> 8));
}

void AppendDword(std::vector<BYTE>& out, DWORD v) {
  AppendWord(out, static_cast<WORD>(v));
  AppendWord(out, static_cast<WORD>(v >> 16));
}

// The palette entry nearest to a colour (exact for the 16 colours).
BYTE NearestIndex(BYTE r, BYTE g, BYTE b) {
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < kPaletteSize; ++i) {
    const COLORREF c = g_aIconFileColors[i];
    const long dr = r - GetRValue(c), dg = g - GetGValue(c), db = b - GetBValue(c);
    const long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return static_cast<BYTE>(best);
}

// A bitmap's pixels as bottom-up 32-bit rows, read through a memory
// context as device-independent bits.
bool ReadBits(HBITMAP hbm, int width, int height, std::vector<BYTE>& bits) {
  CDC screen;
  screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  CDC mem;
  if (!mem.CreateCompatibleDC(&screen)) return false;
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = width;
  bmi.bmiHeader.biHeight = height;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  bits.assign(static_cast<size_t>(DibRowBytes(width, 32)) * static_cast<size_t>(height), 0);
  return ::GetDIBits(mem.GetSafeHdc(), hbm, 0, static_cast<UINT>(height), bits.data(), &bmi, DIB_RGB_COLORS) ==
         height;
}

}  // namespace

int SaveIconFile(HICON hIcon, LPCSTR lpszPath) {
  if (!hIcon || !lpszPath) return 0;
  ICONINFO info{};
  if (!::GetIconInfo(hIcon, &info)) return 0;
  CBitmap color, mask;
  color.Attach(info.hbmColor);
  mask.Attach(info.hbmMask);
  BITMAP bm{};
  if (!info.hbmColor || !info.hbmMask || !color.GetBitmap(&bm)) return 0;
  const int width = bm.bmWidth, height = bm.bmHeight;
  // The directory holds width and height in one byte each (0 for 256).
  if (width <= 0 || height <= 0 || width > 256 || height > 256 || mask.GetSize() != CSize(width, height)) return 0;

  std::vector<BYTE> colorBits, maskBits;
  if (!ReadBits(info.hbmColor, width, height, colorBits) || !ReadBits(info.hbmMask, width, height, maskBits)) return 0;

  const DWORD colorStride = DibRowBytes(width, 4), maskStride = DibRowBytes(width, 1);
  const DWORD colorSize = colorStride * static_cast<DWORD>(height);
  const DWORD maskSize = maskStride * static_cast<DWORD>(height);
  const DWORD imageSize = sizeof(BITMAPINFOHEADER) + kPaletteSize * 4 + colorSize + maskSize;

  std::vector<BYTE> out;
  out.reserve(kImageOffset + imageSize);
  // Icon directory: reserved, type 1 (icon), one image.
  AppendWord(out, 0);
  AppendWord(out, 1);
  AppendWord(out, 1);
  // Its one entry.
  out.push_back(static_cast<BYTE>(width));
  out.push_back(static_cast<BYTE>(height));
  out.push_back(16);
  out.push_back(0);
  AppendWord(out, bm.bmPlanes);
  AppendWord(out, 0);
  AppendDword(out, imageSize);
  AppendDword(out, kImageOffset);
  // The image: information header with twice the height (colour bits over
  // the mask), the palette, the colour bits and the mask bits.
  AppendDword(out, sizeof(BITMAPINFOHEADER));
  AppendDword(out, static_cast<DWORD>(width));
  AppendDword(out, static_cast<DWORD>(height * 2));
  AppendWord(out, 1);
  AppendWord(out, 4);
  AppendDword(out, BI_RGB);
  AppendDword(out, colorSize + maskSize);
  for (int i = 0; i < 4; ++i) AppendDword(out, 0);
  for (COLORREF c : g_aIconFileColors) {
    out.push_back(GetBValue(c));
    out.push_back(GetGValue(c));
    out.push_back(GetRValue(c));
    out.push_back(0);
  }
  const DWORD srcStride = DibRowBytes(width, 32);
  for (int y = 0; y < height; ++y) {
    std::vector<BYTE> row(colorStride, 0);
    const BYTE* src = colorBits.data() + static_cast<size_t>(srcStride) * y;
    for (int x = 0; x < width; ++x) {
      const BYTE index = NearestIndex(src[4 * x + 2], src[4 * x + 1], src[4 * x]);
      row[x / 2] |= static_cast<BYTE>((x & 1) ? index : index << 4);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  for (int y = 0; y < height; ++y) {
    std::vector<BYTE> row(maskStride, 0);
    const BYTE* src = maskBits.data() + static_cast<size_t>(srcStride) * y;
    for (int x = 0; x < width; ++x)
      if (src[4 * x] | src[4 * x + 1] | src[4 * x + 2]) row[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }

  CFile file;
  if (!file.Open(lpszPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive)) return 0;
  try {
    file.Write(out.data(), static_cast<UINT>(out.size()));
    file.Close();
  } catch (CException&) {
    file.Abort();
    return 0;
  }
  return 1;
}
