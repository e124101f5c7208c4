// stravelpictures: draws the pictures the Stravel pages ship with:
//
//   stravelpictures <resources folder>
//
// writes "StravelSizes.bmp" (660 x 360: the four frame sizes side by side,
// 5RU "64x64", 9RU "128x128", 15RU "256x256" and 28RU "512x512", each as a
// rack of its height), "StravelSizes.prf" (the page's default layout: one
// hot spot per size, named by the size, the picture filling the window)
// and the node pictures "bitmaps/node440.bmp" ... (21 x 8, magenta
// transparent): 440 a corner triangle at the left and a card symbol at the
// right, 441 the card alone, 442 the triangle alone at the right, 500
// nothing, 499 a red exclamation mark.
#include <cstdio>
#include <string>

#include "platform/core/Process.h"
#include "platform/ui/DC.h"
#include "tools/mcpicture/DrawnPicture.h"

namespace {

using drawn::Box;
using drawn::Label;

constexpr int kWidth = 660;
constexpr int kHeight = 360;
constexpr COLORREF kMagenta = RGB(255, 0, 255);

struct Size {
  const char* name;
  const char* height;
  int units;
};
constexpr Size kSizes[] = {{"64x64", "5RU", 5}, {"128x128", "9RU", 9}, {"256x256", "15RU", 15}, {"512x512", "28RU", 28}};

// The column of a size: x from 10 + 162 i, 150 wide.
int Left(int i) { return 10 + 162 * i; }

void DrawSizes(CDC& dc) {
  const COLORREF black = RGB(0, 0, 0);
  CRect all(0, 0, kWidth, kHeight);
  dc.FillSolidRect(&all, RGB(255, 255, 255));
  for (int i = 0; i < 4; ++i) {
    const int x = Left(i);
    const int h = kSizes[i].units * 10;
    const int bottom = 300;
    Box(dc, x + 20, bottom - h, x + 130, bottom, RGB(160, 160, 168), black);
    // The card slots of the frame.
    const int slots = 4 + 2 * i;
    for (int s = 0; s < slots; ++s) {
      const int sx = x + 24 + s * (102 / slots);
      Box(dc, sx, bottom - h + 4, sx + 102 / slots - 2, bottom - 6, RGB(96, 104, 120), black);
    }
    Label(dc, x, bottom + 6, x + 150, bottom + 24, kSizes[i].name, black, 14);
    Label(dc, x, bottom + 26, x + 150, bottom + 44, kSizes[i].height, RGB(64, 64, 72), 12);
  }
}

bool WriteLayout(const std::string& path) {
  drawn::Spot spots[4];
  for (int i = 0; i < 4; ++i) spots[i] = {kSizes[i].name, Left(i), 10, Left(i) + 150, 350, kSizes[i].name};
  return drawn::SaveLayout(path.c_str(), "StravelSizes.bmp", kWidth, kHeight, spots, RGB(0, 50, 255));
}

void Triangle(CDC& dc, int x0, bool left) {
  // An orange-and-black corner triangle, 6 pixels on its sides.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6 - y; ++x) dc.SetPixel(left ? x0 + x : x0 + 5 - x, 1 + y, (x + y) % 2 ? RGB(255, 128, 0) : RGB(0, 0, 0));
}

void Card(CDC& dc, int x0) {
  Box(dc, x0, 1, x0 + 7, 7, RGB(0, 176, 0), RGB(0, 96, 0));
  dc.SetPixel(x0 + 2, 3, RGB(255, 255, 0));
  dc.SetPixel(x0 + 4, 3, RGB(255, 255, 0));
}

bool WriteNode(const std::string& folder, int id, void (*draw)(CDC&)) {
  const std::string path = folder + "/bitmaps/node" + std::to_string(id) + ".bmp";
  return drawn::SavePicture(path.c_str(), 21, 8, [draw](CDC& dc) {
    CRect all(0, 0, 21, 8);
    dc.FillSolidRect(&all, kMagenta);
    draw(dc);
  });
}

}  // namespace

int main(int argc, char** argv) {
  IgnoreFileSizeSignal();
  if (argc != 2) {
    std::fprintf(stderr, "usage: stravelpictures <resources folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = drawn::SavePicture((folder + "/StravelSizes.bmp").c_str(), kWidth, kHeight, DrawSizes);
  ok = ok && WriteLayout(folder + "/StravelSizes.prf");
  ok = ok && WriteNode(folder, 440, [](CDC& dc) {
         Triangle(dc, 0, true);
         Card(dc, 13);
       });
  ok = ok && WriteNode(folder, 441, [](CDC& dc) { Card(dc, 13); });
  ok = ok && WriteNode(folder, 442, [](CDC& dc) { Triangle(dc, 14, false); });
  ok = ok && WriteNode(folder, 500, [](CDC&) {});
  ok = ok && WriteNode(folder, 499, [](CDC& dc) {
         for (int y = 0; y < 5; ++y) {
           dc.SetPixel(10, y, RGB(255, 0, 0));
           dc.SetPixel(11, y, RGB(255, 0, 0));
         }
         dc.SetPixel(10, 6, RGB(255, 0, 0));
         dc.SetPixel(11, 6, RGB(255, 0, 0));
       });
  if (!ok) {
    std::fprintf(stderr, "stravelpictures: cannot write the pictures into %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
