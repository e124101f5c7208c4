// CCloneBitmap: a bitmap holding a 32-bit copy of another bitmap with direct
// access to its pixels, which it turns into icons; the icon page makes
// database icons from picture files with it.
#pragma once

#include <vector>

#include "platform/ui/Bitmap.h"

class CCloneBitmap : public CBitmap {
  DECLARE_DYNAMIC(CCloneBitmap)
 public:
  // Size of the icons it makes (the only size the icon collection uses).
  static constexpr int kIconSize = 32;
  static constexpr DWORD kWhite = 0xFFFFFF;

  CCloneBitmap();
  ~CCloneBitmap() override;

  // Copies the source (which stays the caller's) into a new 32-bit bitmap
  // of the same size; 0, with the current copy kept, when the source's
  // size cannot be read.
  int CloneFrom(HBITMAP hSource);
  // A 32 x 32 icon from the copy: pixels equal to the transparent value
  // (0x00RRGGBB) are transparent, every other pixel keeps its colour. Null
  // without pixels or for a copy of another size. The caller destroys it.
  HICON MakeIcon(DWORD dwTransparent);
  // Reads the picture file, scales it to 32 x 32 and makes an icon whose
  // pure white pixels are transparent; null when the file is not a
  // picture.
  HICON IconFromPictureFile(const char* lpszPath);
  // The same, under the name the icon page calls it by.
  HICON LoadIconFromImage(const char* lpszPath) { return IconFromPictureFile(lpszPath); }

  // The pixels: one 0x00RRGGBB value each, bottom row first; null without
  // a copy. After writing to them, UpdateBitmap puts them into the bitmap.
  DWORD* GetPixels() { return m_pixels.empty() ? nullptr : m_pixels.data(); }
  void UpdateBitmap();
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }

 private:
  std::vector<DWORD> m_pixels;
  int m_nWidth = 0;
  int m_nHeight = 0;
};
