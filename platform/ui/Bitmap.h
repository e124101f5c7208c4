// CBitmap: a picture that can be selected into a memory device context,
// drawn with BitBlt and StretchBlt, or made into a pattern brush. Colour
// bitmaps hold 32-bit pixels; monochrome ones (1 bit per pixel) hold only
// black and white and follow the system's colour conversions when copied
// to and from colour surfaces.
#pragma once

#include "platform/ui/GdiObject.h"

class CDC;

class CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)
 public:
  CBitmap() = default;
  static CBitmap* FromHandle(HBITMAP hBitmap);
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }  // NOLINT(google-explicit-constructor)

  // A bitmap of the program's resource table (see ResourceTable.h).
  BOOL LoadBitmap(UINT nIDResource);
  BOOL LoadBitmap(LPCSTR lpszResourceName);
  // A picture file: ".bmp" (1, 4, 8, 24 and 32 bits) or any format Qt reads.
  BOOL LoadFromFile(LPCSTR lpszPath);

  // nBitcount 1 makes a monochrome bitmap; lpBits (optional) are rows of
  // nWidth pixels padded to 16 bits, top row first, as the system takes them.
  BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
  BOOL CreateBitmapIndirect(const BITMAP* lpBitmap);
  // Same colour depth as the context (monochrome for a fresh memory context).
  BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
  BOOL CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight) { return CreateCompatibleBitmap(pDC, nWidth, nHeight); }

  int GetBitmap(BITMAP* pBitMap) const;
  CSize GetBitmapDimension() const;
  CSize SetBitmapDimension(int nWidth, int nHeight);
  // Pixels as 32-bit BGRA rows (colour) or packed 1-bit rows padded to 16
  // bits (monochrome).
  DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const;
  DWORD SetBitmapBits(DWORD dwCount, const void* lpBits);

  // Width and height in pixels (0 x 0 when empty).
  CSize GetSize() const;
};

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy);
HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits);
