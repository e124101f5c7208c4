/*
 * Keeps one 32-bit entry a pixel, row by row, whatever the format: a grey index or an RGB value.
 * Filling and scaling both go through SetPixel, which converts colours to the surface's format and
 * drops positions outside it, so surfaces of different formats can be mixed.
 */
#include "editor/model/xylcd/LCDSurface.h"

#include <algorithm>

CLCDSurface::CLCDSurface(int nWidth, int nHeight, Format format)
    : m_nWidth(std::max(nWidth, 0)),
      m_nHeight(std::max(nHeight, 0)),
      m_format(format),
      m_pixels(static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight), format == kGrey4 ? 0u : kBlack) {}

uint32_t CLCDSurface::GetPixel(int x, int y) const {
  if (!Inside(x, y)) return kWhite;
  const uint32_t v = m_pixels[static_cast<size_t>(y) * m_nWidth + x];
  return m_format == kGrey4 ? GreyColour(static_cast<int>(v)) : v;
}

int CLCDSurface::GetGrey(int x, int y) const {
  if (!Inside(x, y)) return 15;
  const uint32_t v = m_pixels[static_cast<size_t>(y) * m_nWidth + x];
  if (m_format == kGrey4) return static_cast<int>(v);
  const uint32_t sum = ((v >> 16) & 0xFF) + ((v >> 8) & 0xFF) + (v & 0xFF);
  return static_cast<int>((sum / 3 + 8) / 17);
}

void CLCDSurface::SetPixel(int x, int y, uint32_t rgb) {
  if (!Inside(x, y)) return;
  uint32_t& pixel = m_pixels[static_cast<size_t>(y) * m_nWidth + x];
  if (m_format == kColour16) {
    pixel = rgb & 0xFFFFFF;
    return;
  }
  // Averages the three channels and rounds to the nearest multiple of 17: 0x808080 gives (128 + 8)
  // / 17 = 8.
  const uint32_t sum = ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF);
  pixel = std::min<uint32_t>((sum / 3 + 8) / 17, 15);
}

void CLCDSurface::FillRect(int x, int y, int nWidth, int nHeight, uint32_t rgb) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + nWidth, m_nWidth), y1 = std::min(y + nHeight, m_nHeight);
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) SetPixel(px, py, rgb);
}

void CLCDSurface::StretchFrom(const CLCDSurface& source, int x, int y, int nWidth, int nHeight) {
  if (nWidth <= 0 || nHeight <= 0 || source.m_nWidth == 0 || source.m_nHeight == 0) return;
  for (int dy = 0; dy < nHeight; ++dy) {
    // Takes the source pixel at the rounded-down position, without blending: going from 32 rows to
    // 24, row 3 reads source row 4 and source row 3 is skipped.
    const int sy = dy * source.m_nHeight / nHeight;
    for (int dx = 0; dx < nWidth; ++dx) {
      const int sx = dx * source.m_nWidth / nWidth;
      SetPixel(x + dx, y + dy, source.GetPixel(sx, sy));
    }
  }
}
