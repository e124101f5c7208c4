// ".bmp" pictures through both readers: the layer's CDib (read, every pixel
// asked for, turned into a device bitmap) and the editor's CNX_DIBitmap
// (loaded from a file and drawn).
#include <cstddef>
#include <cstdint>

#include "editor/widgets/NX_DIBitmap.h"
#include "fuzz/FuzzSupport.h"
#include "platform/ui/DC.h"
#include "platform/ui/Dib.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/qt/QtApp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (8u << 20)) return 0;
  static const bool ready = (EnsureUiApp(), true);
  (void)ready;
  CDib dib;
  if (dib.ReadFromMemory(data, size)) {
    const int w = dib.GetWidth(), h = dib.GetHeight();
    for (int y = 0; y < h && y < 64; ++y)
      for (int x = 0; x < w && x < 64; ++x) dib.GetPixel(x, y);
    if (HBITMAP b = dib.CreateBitmap()) {
      CBitmap bitmap;
      bitmap.Attach(b);
    }
  }
  const std::string path = fuzz::WriteScratch(data, size, ".bmp");
  CNX_DIBitmap picture(path.c_str());
  if (picture.Load()) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap target;
    target.CreateCompatibleBitmap(&dc, 16, 16);
    CBitmap* old = dc.SelectObject(&target);
    picture.Draw(&dc, CRect(0, 0, 16, 16));
    dc.SelectObject(old);
  }
  return 0;
}
