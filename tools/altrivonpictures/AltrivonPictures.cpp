// altrivonpictures: draws the Altrivon pictures of the editor into a folder
// and writes the frame-size pictures' default hot-spot layouts:
//
//   altrivonpictures editor/ui/families/altrivon/add/resources
//
// "framesize.bmp" (640 x 300) shows the four Altrivon frame heights side by
// side, "FrameSizeMorvessa.bmp" (480 x 220) the two Morvessa heights; their
// layouts "choosesize.prf" and "ChooseSizeMorvessa.prf" hold one hot spot
// per height, named as the frame-size page names the sizes ("4RU", "6RU",
// "8RU", "Gold"; "1RU", "2RU"). "altrivon.bmp" is the dark frame front the
// combiner view stretches over each member frame (its label is white),
// "divider.bmp" the bracket beside each source-range label.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Process.h"
#include "platform/ui/DC.h"
#include "tools/mcpicture/DrawnPicture.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGreen = 65280;

struct Size {
  const char* name;
  int units;  // rack units drawn
  const char* caption;
};

// A frame front of the given rack units inside the spot, bottom-aligned.
void DrawFrameFront(CDC& dc, const drawn::Spot& s, int units, int maxUnits, bool gold) {
  const int height = (s.y2 - s.y1 - 40) * units / maxUnits;
  const int top = s.y2 - 30 - height;
  drawn::Box(dc, s.x1 + 8, top, s.x2 - 8, s.y2 - 30, gold ? RGB(212, 176, 64) : RGB(96, 104, 120), kBlack);
  const int cards = 6;
  const int pitch = (s.x2 - s.x1 - 24) / cards;
  for (int c = 0; c < cards; ++c) {
    const int x = s.x1 + 12 + c * pitch;
    drawn::Box(dc, x, top + 4, x + pitch - 3, s.y2 - 34, RGB(56, 60, 72), kBlack);
    dc.SetPixel(x + 3, top + 8, RGB(0, 220, 0));
  }
  drawn::Label(dc, s.x1, s.y2 - 26, s.x2, s.y2 - 4, s.tip, kBlack, 13);
}

std::vector<drawn::Spot> Spots(const std::vector<Size>& sizes, int width, int height) {
  std::vector<drawn::Spot> spots;
  const int cell = width / static_cast<int>(sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const int x = static_cast<int>(i) * cell;
    spots.push_back({sizes[i].name, x + 6, 6, x + cell - 6, height - 6, sizes[i].caption});
  }
  return spots;
}

bool WriteSizes(const std::string& folder, const char* picture, const char* layout, const std::vector<Size>& sizes,
                int width, int height) {
  const std::vector<drawn::Spot> spots = Spots(sizes, width, height);
  int maxUnits = 0;
  for (const Size& s : sizes) maxUnits = std::max(maxUnits, s.units);
  const bool drawn = drawn::SavePicture((folder + "/" + picture).c_str(), width, height, [&](CDC& dc) {
    CRect all(0, 0, width, height);
    dc.FillSolidRect(&all, RGB(255, 255, 255));
    for (std::size_t i = 0; i < spots.size(); ++i) {
      drawn::Box(dc, spots[i].x1, spots[i].y1, spots[i].x2, spots[i].y2, RGB(236, 236, 240), RGB(128, 128, 136));
      DrawFrameFront(dc, spots[i], sizes[i].units, maxUnits, std::string(sizes[i].name) == "Gold");
    }
  });
  return drawn && drawn::SaveLayout((folder + "/" + layout).c_str(), picture, width, height, spots, kGreen);
}

bool WriteFrame(const std::string& folder) {
  return drawn::SavePicture((folder + "/altrivon.bmp").c_str(), 64, 64, [](CDC& dc) {
    drawn::Box(dc, 0, 0, 64, 64, RGB(72, 80, 96), kBlack);
    for (int c = 0; c < 6; ++c) drawn::Box(dc, 5 + c * 9, 6, 12 + c * 9, 58, RGB(48, 52, 64), kBlack);
  });
}

bool WriteDivider(const std::string& folder) {
  return drawn::SavePicture((folder + "/divider.bmp").c_str(), 8, 32, [](CDC& dc) {
    CRect all(0, 0, 8, 32);
    dc.FillSolidRect(&all, RGB(255, 255, 255));
    drawn::Box(dc, 1, 0, 4, 32, RGB(32, 32, 32), RGB(32, 32, 32));
    drawn::Box(dc, 1, 0, 8, 3, RGB(32, 32, 32), RGB(32, 32, 32));
    drawn::Box(dc, 1, 29, 8, 32, RGB(32, 32, 32), RGB(32, 32, 32));
  });
}

}  // namespace

int main(int argc, char** argv) {
  IgnoreFileSizeSignal();
  if (argc != 2) {
    std::fprintf(stderr, "usage: altrivonpictures <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::vector<Size> altrivon = {{"4RU", 4, "4 RU"}, {"6RU", 6, "6 RU"}, {"8RU", 8, "8 RU"}, {"Gold", 8, "8 RU Gold"}};
  const std::vector<Size> morvessa = {{"1RU", 1, "1 RU"}, {"2RU", 2, "2 RU"}};
  if (!WriteSizes(folder, "framesize.bmp", "choosesize.prf", altrivon, 640, 300) ||
      !WriteSizes(folder, "FrameSizeMorvessa.bmp", "ChooseSizeMorvessa.prf", morvessa, 480, 220) ||
      !WriteFrame(folder) || !WriteDivider(folder)) {
    std::fprintf(stderr, "altrivonpictures: cannot write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
