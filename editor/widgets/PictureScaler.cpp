#include "editor/widgets/PictureScaler.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/ui/Bitmap.h"
#include "platform/ui/DC.h"
#include "platform/ui/Dib.h"
#include "platform/ui/GdiObject.h"

namespace {

// Picture files larger than this are not read (a bitmap of the largest
// size the scaler takes is far smaller).
constexpr long kMaxPictureFile = 64L * 1024 * 1024;
// The largest picture the scaler makes (the icons need 32 x 32).
constexpr long long kMaxScaledPixels = 16LL * 1024 * 1024;

// The part of [a0, a1) that lies in [b0, b1).
long long Overlap(long long a0, long long a1, long long b0, long long b1) {
  return std::max(0LL, std::min(a1, b1) - std::max(a0, b0));
}

bool ReadBitmapImage(HBITMAP h, NX_ScaleImage& img) {
  BITMAP bm{};
  if (!h || !GetObject(h, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0 || bm.bmWidth > 0xFFFF ||
      bm.bmHeight > 0xFFFF)
    return false;
  img.Allocate(static_cast<WORD>(bm.bmWidth), static_cast<WORD>(bm.bmHeight));
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = bm.bmWidth;
  bmi.bmiHeader.biHeight = -bm.bmHeight;  // top row first
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 24;
  bmi.bmiHeader.biCompression = BI_RGB;
  return GetDIBits(GetScreenDC(), h, 0, static_cast<UINT>(bm.bmHeight), img.bits.data(), &bmi, DIB_RGB_COLORS) ==
         bm.bmHeight;
}

}  // namespace

void NX_ScaleImage::Allocate(WORD w, WORD h) {
  width = w;
  height = h;
  stride = (3 * w + 3) & ~3;
  bits.assign(static_cast<size_t>(stride) * h, 0);
}

BOOL ResampleImage(const NX_ScaleImage& src, NX_ScaleImage& dst) {
  const long long sw = src.width, sh = src.height, dw = dst.width, dh = dst.height;
  if (sw == 0 || sh == 0 || dw == 0 || dh == 0) return FALSE;
  if (src.bits.size() < static_cast<size_t>(src.stride) * sh || dst.bits.size() < static_cast<size_t>(dst.stride) * dh)
    return FALSE;
  // Along x a source pixel is dw units long and a destination pixel sw
  // units, so both rows are sw * dw units; the same along y. Each source
  // pixel adds its value to the destination pixels it touches, weighted by
  // the share of the source pixel that falls into each.
  std::vector<double> sum(static_cast<size_t>(dw * dh) * 3, 0.0);
  for (long long sy = 0; sy < sh; ++sy) {
    const long long y0 = sy * dh, y1 = y0 + dh;
    for (long long sx = 0; sx < sw; ++sx) {
      const long long x0 = sx * dw, x1 = x0 + dw;
      const BYTE* p = src.Pixel(static_cast<int>(sx), static_cast<int>(sy));
      for (long long dy = y0 / sh; dy < dh && dy * sh < y1; ++dy) {
        const double fy = static_cast<double>(Overlap(y0, y1, dy * sh, dy * sh + sh)) / static_cast<double>(dh);
        if (fy <= 0) continue;
        for (long long dx = x0 / sw; dx < dw && dx * sw < x1; ++dx) {
          const double fx = static_cast<double>(Overlap(x0, x1, dx * sw, dx * sw + sw)) / static_cast<double>(dw);
          if (fx <= 0) continue;
          double* s = &sum[static_cast<size_t>(dy * dw + dx) * 3];
          for (int c = 0; c < 3; ++c) s[c] += p[c] * fx * fy;
        }
      }
    }
  }
  const double scale = static_cast<double>(dw * dh) / static_cast<double>(sw * sh);
  for (long long dy = 0; dy < dh; ++dy)
    for (long long dx = 0; dx < dw; ++dx) {
      const double* s = &sum[static_cast<size_t>(dy * dw + dx) * 3];
      BYTE* out = dst.Pixel(static_cast<int>(dx), static_cast<int>(dy));
      for (int c = 0; c < 3; ++c) out[c] = static_cast<BYTE>(std::min(255.0, s[c] * scale + 0.5));
    }
  return TRUE;
}

HBITMAP LoadPictureFile(const char* lpszPath) {
  if (!lpszPath || !*lpszPath) return nullptr;
  std::FILE* f = std::fopen(lpszPath, "rb");
  if (!f) return nullptr;
  BYTE head[4] = {};
  const size_t got = std::fread(head, 1, sizeof head, f);
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  std::fclose(f);
  if (got < sizeof head || size <= 0 || size > kMaxPictureFile) return nullptr;
  // Icon and cursor files hold pictures that are not bitmaps.
  if (head[0] == 0 && head[1] == 0 && (head[2] == 1 || head[2] == 2) && head[3] == 0) return nullptr;
  CBitmap picture;
  if (!picture.LoadFromFile(lpszPath)) return nullptr;
  return static_cast<HBITMAP>(picture.Detach());
}

HBITMAP ScaleBitmap(HBITMAP hSource, int nWidth, int nHeight) {
  if (nWidth <= 0 || nHeight <= 0 || nWidth > 0xFFFF || nHeight > 0xFFFF ||
      static_cast<long long>(nWidth) * nHeight > kMaxScaledPixels)
    return nullptr;
  NX_ScaleImage src, dst;
  if (!ReadBitmapImage(hSource, src)) return nullptr;
  dst.Allocate(static_cast<WORD>(nWidth), static_cast<WORD>(nHeight));
  if (!ResampleImage(src, dst)) return nullptr;
  // The bitmap calls take 32-bit pixels (blue, green, red, unused), top row first.
  std::vector<BYTE> rows(static_cast<size_t>(nWidth) * nHeight * 4);
  for (int y = 0; y < nHeight; ++y)
    for (int x = 0; x < nWidth; ++x) {
      const BYTE* p = dst.Pixel(x, y);
      BYTE* q = &rows[(static_cast<size_t>(y) * nWidth + x) * 4];
      q[0] = p[0];
      q[1] = p[1];
      q[2] = p[2];
      q[3] = 0;
    }
  return CreateBitmap(nWidth, nHeight, 1, 32, rows.data());
}
