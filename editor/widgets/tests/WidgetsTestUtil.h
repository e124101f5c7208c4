// Small helpers of the widget tests: icons of known pixels, memory canvases
// and whole-file reads.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/DC.h"
#include "platform/ui/UiTypes.h"

namespace wtest {

// A w x h icon filled with one colour; pixels for which clear(x, y) holds
// are transparent. The caller destroys it.
HICON MakeIcon(int w, int h, COLORREF fill, bool (*clear)(int x, int y) = nullptr);
// A w x h icon whose pixel colours come from a function.
HICON MakeIcon(int w, int h, COLORREF (*color)(int x, int y), bool (*clear)(int x, int y));

// The colour of an icon's pixel, or CLR_INVALID where it is transparent.
COLORREF IconPixel(HICON hIcon, int x, int y);
// All of an icon's pixels the same way, row by row from the top.
std::vector<COLORREF> IconPixels(HICON hIcon);

// A colour memory context of w x h filled with one colour.
class Canvas {
 public:
  Canvas(int w, int h, COLORREF fill);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  CDC& dc() { return m_dc; }
  COLORREF At(int x, int y) const { return m_dc.GetPixel(x, y); }
  // True when every pixel still has the fill colour.
  bool Untouched() const;

 private:
  CDC m_dc;
  CBitmap m_bitmap;
  CBitmap* m_pOld = nullptr;
  int m_w, m_h;
  COLORREF m_fill;
};

std::vector<unsigned char> ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace wtest
