// Device-independent bitmaps: a reader of ".bmp" files that keeps the
// information header, colour table and pixel bits exactly as stored (1, 4,
// 8, 16, 24 and 32 bits per pixel, bottom-up or top-down, RLE-compressed 4
// and 8 bits), and the calls that turn such bits into device bitmaps or draw
// them.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/String.h"
#include "platform/ui/UiTypes.h"

// One bitmap file in memory.
class CDib {
 public:
  CDib() = default;

  // FALSE (and an empty object) for a missing file, a file without the "BM"
  // signature, a header shorter than 40 bytes, more than kMaxDibPixels, or
  // short data (uncompressed rows are checked against their full size).
  BOOL Read(LPCSTR lpszPath);
  BOOL ReadFromMemory(const void* data, size_t size);
  // Writes an uncompressed file of the same header, colours and bits.
  BOOL Write(LPCSTR lpszPath) const;
  void Clear();

  BOOL IsValid() const { return !m_info.empty(); }
  // Header followed by the colour table, as one BITMAPINFO.
  const BITMAPINFO* GetInfo() const;
  const BITMAPINFOHEADER* GetHeader() const;
  const RGBQUAD* GetColors() const;
  // Entries of the colour table: the header's count, or 2^bits for 1, 4
  // and 8 bits when the header says 0.
  int GetColorCount() const;
  const BYTE* GetBits() const { return m_bits.empty() ? nullptr : m_bits.data(); }
  DWORD GetBitsSize() const { return static_cast<DWORD>(m_bits.size()); }
  int GetWidth() const;
  // Always positive; IsTopDown tells the row order.
  int GetHeight() const;
  BOOL IsTopDown() const;
  int GetBitCount() const;

  // Colour of a pixel; row 0 is the top row whatever the stored order.
  // Compressed and bit-field pictures are decoded on the first call and
  // the result kept until the bits change.
  COLORREF GetPixel(int x, int y) const;
  // A device bitmap with the picture (caller deletes it).
  HBITMAP CreateBitmap() const;

 private:
  std::vector<BYTE> m_info;  // header (40 bytes or more) + colour table
  std::vector<BYTE> m_bits;
  // The whole picture as GetPixel and CreateBitmap decode it (empty when it
  // cannot be decoded), made on first use and dropped with the bits.
  struct Decoded;
  mutable std::shared_ptr<const Decoded> m_decoded;
  const Decoded& Decode() const;
};

// The most pixels a picture may claim (8192 x 4096). Every reader of bitmap
// files refuses a larger one before it allocates anything for it: a few
// bytes of run-length data can otherwise claim gigabytes of pixels.
constexpr long long kMaxDibPixels = 8192LL * 4096;
inline bool DibSizeAllowed(long long width, long long height) {
  return width > 0 && height > 0 && width * height <= kMaxDibPixels;
}

// Bytes of one stored row: pixels padded to 32 bits.
inline DWORD DibRowBytes(int width, int bitCount) {
  return static_cast<DWORD>(((static_cast<long long>(width) * bitCount + 31) / 32) * 4);
}

constexpr DWORD CBM_INIT = 0x04;

// A device bitmap from a header (and, with CBM_INIT, from bits and colours).
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* pbmih, DWORD flInit, const void* pjBits,
                       const BITMAPINFO* pbmi, UINT iUsage);
// Draws stored bits into a context, stretching from the source rectangle
// (in the bitmap's own bottom-up coordinates, as the system defines it).
int StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc,
                  int SrcWidth, int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi, UINT iUsage,
                  DWORD rop);
int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT StartScan,
                      UINT cLines, const void* lpvBits, const BITMAPINFO* lpbmi, UINT ColorUse);
// Reads a bitmap's pixels as 24- or 32-bit rows (the header says which).
int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, void* lpvBits, BITMAPINFO* lpbmi, UINT usage);
