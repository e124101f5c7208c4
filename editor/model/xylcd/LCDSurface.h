// CLCDSurface: a small drawing surface of an LCD legend. A grey surface
// holds 4 bits a pixel (entries of the 16-grey palette, 0 black, 15 white);
// a colour surface holds red, green and blue bytes a pixel (what 16 bits a
// pixel keeps of them is enough for the previews). Pixels outside the
// surface are neither drawn nor read.
#pragma once

#include <cstdint>
#include <vector>

class CLCDSurface {
 public:
  enum Format { kGrey4, kColour16 };
  static constexpr uint32_t kWhite = 0xFFFFFF;
  static constexpr uint32_t kBlack = 0;

  CLCDSurface(int nWidth, int nHeight, Format format);

  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  Format GetFormat() const { return m_format; }

  // The pixel as 0xRRGGBB (grey surfaces give their palette colour); white
  // outside.
  uint32_t GetPixel(int x, int y) const;
  // Sets a pixel from 0xRRGGBB (a grey surface keeps the nearest grey).
  void SetPixel(int x, int y, uint32_t rgb);
  // The palette entry 0-15 of a grey pixel; 15 outside.
  int GetGrey(int x, int y) const;
  void FillRect(int x, int y, int nWidth, int nHeight, uint32_t rgb);
  void Fill(uint32_t rgb) { FillRect(0, 0, m_nWidth, m_nHeight, rgb); }
  // Copies the whole of source scaled to nWidth by nHeight at (x, y).
  void StretchFrom(const CLCDSurface& source, int x, int y, int nWidth, int nHeight);
  // Palette colour of grey entry k: red = green = blue = 17 x k.
  static uint32_t GreyColour(int k) { return 0x010101u * static_cast<uint32_t>(17 * k); }

 private:
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight; }

  int m_nWidth;
  int m_nHeight;
  Format m_format;
  std::vector<uint32_t> m_pixels;
};
