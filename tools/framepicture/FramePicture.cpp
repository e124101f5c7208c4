// framepicture: draws the picture of the "Select Router Type" dialog, one
// labelled box for each frame model it offers, writes it as a 24-bit ".bmp"
// file, and writes the dialog's default hot-spot layout as the hot-spot
// window stores it, one hot spot over each box named as the dialog names
// the model:
//
//   framepicture editor/ui/devices/resources/frametype.bmp
//                editor/ui/devices/resources/choosetype.prf  (one line)
//
// The 600 x 360 picture holds three rows of five boxes; the picture fills
// the window and the selection is framed in green.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Process.h"
#include "platform/ui/DC.h"
#include "tools/mcpicture/DrawnPicture.h"

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 360;
constexpr int kColumns = 5;
constexpr int kCellWidth = kWidth / kColumns;
constexpr int kCellHeight = kHeight / 3;
constexpr COLORREF kGreen = 65280;

// The models in the dialog's order.
constexpr const char* kModels[] = {
    "Altrivon", "Marl16",  "Sundral", "Corda", "Tornel",        "Kelvasta",               "Omenral", "Combiner",
    "Vestra",   "Morvessa", "Generic", "Lumo",  "Morvessa Lite", "Morvessa Lite with LCP", "Stravel",
};

std::vector<drawn::Spot> Spots() {
  std::vector<drawn::Spot> spots;
  int i = 0;
  for (const char* name : kModels) {
    const int x = (i % kColumns) * kCellWidth;
    const int y = (i / kColumns) * kCellHeight;
    spots.push_back({name, x + 6, y + 6, x + kCellWidth - 6, y + kCellHeight - 6, name});
    ++i;
  }
  return spots;
}

std::size_t Distance(std::size_t a, std::size_t b) { return a > b ? a - b : b - a; }

// A frame as a rack unit: the case, a row of cards and the model's name below.
void Draw(CDC& dc) {
  const COLORREF black = RGB(0, 0, 0);
  CRect all(0, 0, kWidth, kHeight);
  dc.FillSolidRect(&all, RGB(255, 255, 255));
  int i = 0;
  for (const drawn::Spot& s : Spots()) {
    const COLORREF face = i % 2 ? RGB(176, 184, 196) : RGB(196, 190, 176);
    drawn::Box(dc, s.x1, s.y1, s.x2, s.y2, RGB(236, 236, 240), RGB(128, 128, 136));
    drawn::Box(dc, s.x1 + 10, s.y1 + 12, s.x2 - 10, s.y1 + 70, face, black);
    const int cards = 8;
    const int pitch = (s.x2 - s.x1 - 28) / cards;
    for (int c = 0; c < cards; ++c) {
      const int x = s.x1 + 14 + c * pitch;
      drawn::Box(dc, x, s.y1 + 16, x + pitch - 3, s.y1 + 60, RGB(72, 80, 96), black);
      dc.SetPixel(x + 3, s.y1 + 20, RGB(0, 220, 0));
      dc.SetPixel(x + 3, s.y1 + 21, RGB(0, 220, 0));
    }
    // A long name goes on two lines, broken at the space nearest its middle.
    const std::string name(s.name);
    std::size_t cut = std::string::npos;
    if (name.size() > 14)
      for (std::size_t at = name.find(' '); at != std::string::npos; at = name.find(' ', at + 1))
        if (cut == std::string::npos || Distance(at, name.size() / 2) < Distance(cut, name.size() / 2)) cut = at;
    if (cut == std::string::npos) {
      drawn::Label(dc, s.x1, s.y1 + 76, s.x2, s.y2 - 4, s.name, black, 11);
    } else {
      const int mid = (s.y1 + 76 + s.y2 - 4) / 2;
      drawn::Label(dc, s.x1, mid - 14, s.x2, mid, name.substr(0, cut).c_str(), black, 11);
      drawn::Label(dc, s.x1, mid, s.x2, mid + 14, name.substr(cut + 1).c_str(), black, 11);
    }
    ++i;
  }
}

}  // namespace

int main(int argc, char** argv) {
  IgnoreFileSizeSignal();
  if (argc != 3) {
    std::fprintf(stderr, "usage: framepicture <picture.bmp> <layout.prf>\n");
    return 2;
  }
  if (!drawn::SavePicture(argv[1], kWidth, kHeight, Draw)) {
    std::fprintf(stderr, "framepicture: cannot write %s\n", argv[1]);
    return 1;
  }
  const std::vector<drawn::Spot> spots = Spots();
  if (!drawn::SaveLayout(argv[2], "frametype.bmp", kWidth, kHeight, spots, kGreen)) {
    std::fprintf(stderr, "framepicture: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
