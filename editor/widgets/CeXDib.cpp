/*
 * Keeps a bitmap as one block of header, palette and bottom-up rows, with a second copy of the
 * header in the object from which sizes and offsets are computed. Create must succeed before the
 * palette and pixel calls have an effect; without a block they do nothing. Draw copies the block
 * into a cached bitmap and from there to the target, and Free drops block and cache together.
 */
#include "editor/widgets/CeXDib.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/ui/Bitmap.h"
#include "platform/ui/DC.h"
#include "platform/ui/Dib.h"
#include "platform/ui/UiStyles.h"

namespace {

// Large enough for any picture the editor makes, small enough that a wrong
// size cannot take the memory of the machine.
constexpr unsigned long long kMaxImageBytes = 256ull * 1024 * 1024;

// Depths above 8 bits get no palette, so their rows start right after the header.
WORD PaletteEntries(WORD bits) {
  switch (bits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

}  // namespace

CCeXDib::CCeXDib() = default;

CCeXDib::~CCeXDib() { Free(); }

void CCeXDib::Free() {
  if (m_pMemDC) {
    // The cached bitmap has to leave the memory context first, since GDI does not delete a bitmap
    // that is still selected.
    if (m_pOldBitmap) m_pMemDC->SelectObject(m_pOldBitmap);
    m_pMemDC->DeleteDC();
  }
  m_pOldBitmap = nullptr;
  m_pMemDC.reset();
  m_pSection.reset();
  m_pBlock.reset();
  m_header = BITMAPINFOHEADER{};
  m_dwLineWidth = 0;
  m_wColors = 0;
}

BYTE* CCeXDib::Create(DWORD dwWidth, DWORD dwHeight, WORD wBitCount) {
  // Freed before the checks, so a refused size or depth leaves the object empty instead of holding
  // its former picture.
  Free();
  switch (wBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return nullptr;
  }
  // These bounds also keep line times height within 64 bits, even at 32 bits per pixel.
  if (dwWidth == 0 || dwHeight == 0 || dwWidth > 0x7FFFFFFF || dwHeight > 0x7FFFFFFF) return nullptr;
  // Rows are padded to whole 32-bit units: 10 pixels at 8 bits give (80 + 31) / 32 = 3 units, so
  // 12 bytes.
  const unsigned long long line = ((static_cast<unsigned long long>(dwWidth) * wBitCount + 31) / 32) * 4;
  const unsigned long long image = line * dwHeight;
  if (image > kMaxImageBytes) return nullptr;
  const WORD colors = PaletteEntries(wBitCount);
  const size_t total = sizeof(BITMAPINFOHEADER) + static_cast<size_t>(colors) * 4 + static_cast<size_t>(image);
  m_pBlock.reset(new (std::nothrow) BYTE[total]);
  if (!m_pBlock) return nullptr;

  m_header.biSize = sizeof(BITMAPINFOHEADER);
  m_header.biWidth = static_cast<LONG>(dwWidth);
  m_header.biHeight = static_cast<LONG>(dwHeight);
  m_header.biPlanes = 1;
  m_header.biBitCount = wBitCount;
  m_header.biCompression = BI_RGB;
  m_header.biSizeImage = static_cast<DWORD>(image);
  m_dwLineWidth = static_cast<DWORD>(line);
  m_wColors = colors;
  std::memcpy(m_pBlock.get(), &m_header, sizeof m_header);
  return m_pBlock.get();
}

void CCeXDib::Clone(const CCeXDib* pSource) {
  // Cloning the object onto itself would free the block before it could be copied.
  if (!pSource || pSource == this || !pSource->m_pBlock) return;
  if (Create(pSource->GetWidth(), pSource->GetHeight(), pSource->GetBitCount()))
    std::memcpy(m_pBlock.get(), pSource->m_pBlock.get(), pSource->GetSize());
}

BYTE* CCeXDib::GetBits() const {
  return m_pBlock ? m_pBlock.get() + m_header.biSize + GetPaletteSize() : nullptr;
}

RGBQUAD* CCeXDib::GetPalette() const {
  return m_pBlock && m_wColors ? reinterpret_cast<RGBQUAD*>(m_pBlock.get() + m_header.biSize) : nullptr;
}

DWORD CCeXDib::GetSize() const { return m_header.biSize + GetPaletteSize() + m_header.biSizeImage; }

void CCeXDib::SetPaletteIndex(BYTE index, BYTE r, BYTE g, BYTE b) {
  RGBQUAD* pal = GetPalette();
  if (!pal || index >= m_wColors) return;
  pal[index] = RGBQUAD{b, g, r, 0};
}

void CCeXDib::BlendPalette(COLORREF cr, long perc) {
  RGBQUAD* pal = GetPalette();
  if (!pal) return;
  const long p = std::min(perc, 100L);
  const long r = GetRValue(cr), g = GetGValue(cr), b = GetBValue(cr);
  for (WORD i = 0; i < m_wColors; ++i) {
    // At 30 percent, an entry of 100 moving toward 200 becomes (200 * 30 + 100 * 70) / 100 = 130.
    pal[i].rgbBlue = static_cast<BYTE>((b * p + pal[i].rgbBlue * (100 - p)) / 100);
    pal[i].rgbGreen = static_cast<BYTE>((g * p + pal[i].rgbGreen * (100 - p)) / 100);
    pal[i].rgbRed = static_cast<BYTE>((r * p + pal[i].rgbRed * (100 - p)) / 100);
  }
}

void CCeXDib::Clear(BYTE value) {
  if (BYTE* bits = GetBits()) std::memset(bits, value, m_header.biSizeImage);
}

void CCeXDib::SetPixelIndex(DWORD x, DWORD y, BYTE value) {
  BYTE* bits = GetBits();
  // The last test matters below 8 bits: 10 pixels at 1 bit have a 4-byte row, so x from 4 up is
  // dropped and cannot land in a neighbouring row.
  if (!bits || x >= GetWidth() || y >= GetHeight() || x >= m_dwLineWidth) return;
  bits[static_cast<size_t>(GetHeight() - 1 - y) * m_dwLineWidth + x] = value;
}

void CCeXDib::Draw(CDC* pDC, DWORD x, DWORD y) {
  if (!pDC || !m_pBlock) return;
  const int w = static_cast<int>(GetWidth()), h = static_cast<int>(GetHeight());
  if (!m_pSection) {
    auto section = std::make_unique<CBitmap>();
    if (!section->CreateCompatibleBitmap(pDC, w, h)) return;
    m_pSection = std::move(section);
  }
  if (!m_pMemDC) {
    auto mem = std::make_unique<CDC>();
    if (!mem->CreateCompatibleDC(pDC)) return;
    m_pOldBitmap = mem->SelectObject(m_pSection.get());
    m_pMemDC = std::move(mem);
  }
  // The block is header, palette and rows: exactly the layout the bits
  // calls take.
  const auto* info = reinterpret_cast<const BITMAPINFO*>(m_pBlock.get());
  // Repeated on each draw, so direct writes to the pixels or palette show up the next time.
  SetDIBitsToDevice(m_pMemDC->m_hDC, 0, 0, GetWidth(), GetHeight(), 0, 0, 0, GetHeight(), GetBits(), info,
                    DIB_RGB_COLORS);
  pDC->BitBlt(static_cast<int>(x), static_cast<int>(y), w, h, m_pMemDC.get(), 0, 0, SRCCOPY);
}
