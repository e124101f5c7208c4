/*
 * Creates bitmaps from resources, picture files, raw bits or a device context, and copies their
 * pixels out and in. The class methods make a handle through the loaders or the global functions
 * at the end and attach it to the object, while the pixel and size methods look up the bitmap
 * behind that handle and work on its QImage. Monochrome bitmaps also live in a 32-bit image,
 * holding just black and white, and are packed to 1 bit per pixel only at the borders.
 */
#include "platform/ui/Bitmap.h"

#include <QImageReader>

#include <cstring>

#include "platform/ui/DC.h"
#include "platform/ui/Dib.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/qt/QtApp.h"
#include "platform/ui/qt/QtDC.h"
#include "platform/ui/qt/QtGdi.h"
#include "platform/ui/qt/QtUtil.h"

IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) { return static_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap)); }

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
  CString path = CResourceTable::Get().FindFile(CResourceTable::Kind::Bitmap, nIDResource);
  return path.IsEmpty() ? FALSE : LoadFromFile(path);
}

BOOL CBitmap::LoadBitmap(LPCSTR lpszResourceName) {
  CString path = CResourceTable::Get().FindFile(CResourceTable::Kind::Bitmap, lpszResourceName, true);
  return path.IsEmpty() ? FALSE : LoadFromFile(path);
}

// A name ending in .bmp, in any letter case, goes to CDib first; if that gives no bitmap, Qt's
// reader gets a try, as it does at once for other names.
BOOL CBitmap::LoadFromFile(LPCSTR lpszPath) {
  if (!lpszPath) return FALSE;
  CString lower(lpszPath);
  lower.MakeLower();
  HBITMAP h = nullptr;
  if (lower.Right(4) == ".bmp") {
    CDib dib;
    if (dib.Read(lpszPath)) h = dib.CreateBitmap();
  }
  if (!h) {
    uiqt::EnsureUiApplication();
    QImage img = QImageReader(uiqt::QPath(lpszPath)).read();
    if (!img.isNull()) h = uiqt::BitmapFromImage(img);
  }
  if (!h) return FALSE;
  // The old bitmap is given up only once the new handle exists, so a failed load leaves the object
  // as it was.
  DeleteObject();
  return Attach(h);
}

namespace {

// Rows of 1-bit pixels padded to 16 bits, top row first, into black and white.
QImage MonoFromBits(int w, int h, const BYTE* bits) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::black);
  if (!bits) return img;
  // Rows take whole 16-bit words: a width of 10 needs 2 bytes and a width of 17 needs 4. The
  // leftmost pixel is the highest bit, so pixel 10 is in byte 1, shifted down by 5.
  int stride = ((w + 15) / 16) * 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool on = (bits[y * stride + x / 8] >> (7 - (x % 8))) & 1;
      img.setPixel(x, y, on ? 0xFFFFFFFF : 0xFF000000);
    }
  return img;
}

}  // namespace

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT, UINT nBitcount, const void* lpBits) {
  // Unlike LoadFromFile, this drops the old bitmap before trying to make the new one, so the old
  // one is lost even when creation fails.
  DeleteObject();
  return Attach(::CreateBitmap(nWidth, nHeight, 1, nBitcount, lpBits));
}

BOOL CBitmap::CreateBitmapIndirect(const BITMAP* lpBitmap) {
  if (!lpBitmap) return FALSE;
  return CreateBitmap(lpBitmap->bmWidth, lpBitmap->bmHeight, lpBitmap->bmPlanes, lpBitmap->bmBitsPixel,
                      lpBitmap->bmBits);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
  DeleteObject();
  return Attach(::CreateCompatibleBitmap(pDC ? pDC->m_hDC : nullptr, nWidth, nHeight));
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }

CSize CBitmap::GetBitmapDimension() const {
  auto* b = uiqt::BitmapOf(m_hObject);
  return b ? b->dimension : CSize();
}

// Stores the pair beside the image without resizing it; GetSize still reports the real pixels.
// Returns the previous pair, or an empty size when there is no bitmap.
CSize CBitmap::SetBitmapDimension(int nWidth, int nHeight) {
  auto* b = uiqt::BitmapOf(m_hObject);
  if (!b) return CSize();
  CSize old = b->dimension;
  b->dimension = CSize(nWidth, nHeight);
  return old;
}

// Returns the number of bytes written, which can be less than a full picture when dwCount is
// small.
DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const {
  auto* b = uiqt::BitmapOf(m_hObject);
  if (!b || !lpBits) return 0;
  const int w = b->image.width(), h = b->image.height();
  auto* out = static_cast<BYTE*>(lpBits);
  DWORD n = 0;
  if (b->mono) {
    int stride = ((w + 15) / 16) * 2;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < stride * 8 && n < dwCount; x += 8) {
        BYTE v = 0;
        for (int k = 0; k < 8; ++k)
          if (x + k < w && (b->image.pixel(x + k, y) & 0xFFFFFF)) v |= static_cast<BYTE>(0x80 >> k);
        out[n++] = v;
      }
    return n;
  }
  for (int y = 0; y < h; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(b->image.constScanLine(y));
    // Only whole pixels are written: a dwCount of 10 yields two pixels and returns 8.
    for (int x = 0; x < w && n + 4 <= dwCount; ++x) {
      out[n++] = static_cast<BYTE>(qBlue(line[x]));
      out[n++] = static_cast<BYTE>(qGreen(line[x]));
      out[n++] = static_cast<BYTE>(qRed(line[x]));
      out[n++] = 0;
    }
  }
  return n;
}

DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits) {
  auto* b = uiqt::BitmapOf(m_hObject);
  if (!b || !lpBits) return 0;
  const int w = b->image.width(), h = b->image.height();
  const auto* in = static_cast<const BYTE*>(lpBits);
  if (b->mono) {
    DWORD need = static_cast<DWORD>(((w + 15) / 16) * 2 * h);
    // Monochrome input is all or nothing: a 10 x 3 bitmap needs 6 bytes, and fewer change nothing
    // and return 0. The colour branch below instead overwrites as many whole pixels as the bytes
    // cover and keeps the rest.
    if (dwCount < need) return 0;
    b->image = MonoFromBits(w, h, in);
    return need;
  }
  DWORD n = 0;
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(b->image.scanLine(y));
    // Input bytes run blue, green, red, and the fourth is skipped.
    for (int x = 0; x < w && n + 4 <= dwCount; ++x, n += 4) line[x] = qRgb(in[n + 2], in[n + 1], in[n]);
  }
  return n;
}

CSize CBitmap::GetSize() const {
  auto* b = uiqt::BitmapOf(m_hObject);
  return b ? CSize(b->image.width(), b->image.height()) : CSize();
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
  // A null context gives a colour bitmap.
  bool mono = false;
  if (hdc) {
    DcState* st = uiqt::StateOf(CDC::FromHandle(hdc));
    mono = st && st->IsMono();
  }
  return uiqt::NewBitmap(cx, cy, mono);
}

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT, UINT nBitCount, const void* lpBits) {
  if (nWidth <= 0 || nHeight <= 0) return nullptr;
  if (nBitCount == 1) {
    auto* b = uiqt::NewBitmap(nWidth, nHeight, true);
    b->image = MonoFromBits(nWidth, nHeight, static_cast<const BYTE*>(lpBits));
    return b;
  }
  auto* b = uiqt::NewBitmap(nWidth, nHeight, false);
  if (lpBits && nBitCount == 32) {
    const auto* in = static_cast<const BYTE*>(lpBits);
    for (int y = 0; y < nHeight; ++y) {
      auto* line = reinterpret_cast<QRgb*>(b->image.scanLine(y));
      for (int x = 0; x < nWidth; ++x) {
        // Rows follow each other without padding. With a width of 5, pixel 3 of row 2 starts at
        // byte (2 * 5 + 3) * 4 = 52. The cast makes the offset size_t arithmetic, so large
        // pictures do not overflow int.
        const BYTE* p = in + (static_cast<size_t>(y) * nWidth + x) * 4;
        line[x] = qRgb(p[2], p[1], p[0]);
      }
    }
  }
  return b;
}
