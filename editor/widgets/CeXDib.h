// CCeXDib: a device-independent bitmap kept in memory with its palette,
// whose pixels and palette entries are written directly and which draws
// itself onto a device context.
#pragma once

#include <memory>

#include "platform/ui/UiTypes.h"

class CDC;
class CBitmap;

class CCeXDib {
 public:
  CCeXDib();
  virtual ~CCeXDib();
  CCeXDib(const CCeXDib&) = delete;
  CCeXDib& operator=(const CCeXDib&) = delete;

  // Frees what the object holds and makes a block for the size and depth;
  // the palette and the pixels are not initialised. The block, or null for
  // a size or depth that cannot be made.
  BYTE* Create(DWORD dwWidth, DWORD dwHeight, WORD wBitCount);
  // The same size and depth as the source and a copy of its whole block.
  void Clone(const CCeXDib* pSource);
  // Releases the drawing objects and the block and clears the header.
  void Free();

  // The pixel rows (bottom row first), null without a block.
  BYTE* GetBits() const;
  DWORD GetWidth() const { return static_cast<DWORD>(m_header.biWidth); }
  DWORD GetHeight() const { return static_cast<DWORD>(m_header.biHeight); }
  DWORD GetLineWidth() const { return m_dwLineWidth; }
  WORD GetBitCount() const { return m_header.biBitCount; }
  WORD GetNumColors() const { return m_wColors; }
  // Bytes of the palette (entries x 4).
  DWORD GetPaletteSize() const { return static_cast<DWORD>(m_wColors) * 4; }
  // Header, palette and pixels, in bytes.
  DWORD GetSize() const;
  const BITMAPINFOHEADER& GetHeader() const { return m_header; }
  // The palette entries (blue, green, red, 0), null without a block.
  RGBQUAD* GetPalette() const;

  // An index at or above the number of entries is ignored.
  void SetPaletteIndex(BYTE index, BYTE r, BYTE g, BYTE b);
  // Moves every entry toward the colour by the percentage (at most 100).
  void BlendPalette(COLORREF cr, long perc);
  // Every pixel byte takes the value.
  void Clear(BYTE value = 0);
  // Writes one byte for the pixel at (x, y), y counted from the top; one
  // byte per pixel, so meant for 8-bit bitmaps. Positions outside the
  // bitmap, or whose byte lies past the end of its row, are ignored.
  void SetPixelIndex(DWORD x, DWORD y, BYTE value);
  // Copies the picture to (x, y) of the context.
  void Draw(CDC* pDC, DWORD x, DWORD y);

 private:
  std::unique_ptr<BYTE[]> m_pBlock;
  BITMAPINFOHEADER m_header{};
  DWORD m_dwLineWidth = 0;
  WORD m_wColors = 0;
  // Made on the first draw and kept.
  std::unique_ptr<CBitmap> m_pSection;
  std::unique_ptr<CDC> m_pMemDC;
  CBitmap* m_pOldBitmap = nullptr;
};
