// mcpicture: draws the picture of the add dialog of master-control devices,
// a master-control frame (left) and a master-control panel (right), writes
// it as a 24-bit bottom-up ".bmp" file, and writes the dialog's default
// hot-spot layout as the hot-spot window stores it:
//
//   mcpicture editor/ui/mastercontrol/resources/FramePanel.bmp
//             editor/ui/mastercontrol/resources/chooseVestra.prf  (one line)
//
// The frame takes the left part (x 10-170) and the panel the right part
// (x 190-350) of the 360 x 200 picture; the hot spots "VestraFrame" and
// "VestraPanel" cover them, and the picture fills the window.
#include <cstdio>

#include "platform/core/Process.h"
#include "platform/ui/DC.h"
#include "tools/mcpicture/DrawnPicture.h"

namespace {

using drawn::Box;
using drawn::Label;

constexpr int kWidth = 360;
constexpr int kHeight = 200;

void Draw(CDC& dc) {
  const COLORREF black = RGB(0, 0, 0);
  const COLORREF dark = RGB(64, 64, 72);
  const COLORREF grey = RGB(160, 160, 168);
  const COLORREF light = RGB(220, 220, 224);
  CRect all(0, 0, kWidth, kHeight);
  dc.FillSolidRect(&all, RGB(255, 255, 255));
  // The frame: a rack unit with ears, sixteen cards and two power supplies.
  Box(dc, 10, 40, 170, 150, grey, black);
  Box(dc, 14, 44, 166, 120, dark, black);
  for (int i = 0; i < 16; ++i) {
    const int x = 17 + i * 9;
    Box(dc, x, 47, x + 7, 117, i < 12 ? RGB(96, 104, 120) : RGB(120, 96, 96), black);
    dc.SetPixel(x + 3, 51, i % 3 == 0 ? RGB(255, 64, 0) : RGB(0, 220, 0));
    dc.SetPixel(x + 3, 52, i % 3 == 0 ? RGB(255, 64, 0) : RGB(0, 220, 0));
  }
  Box(dc, 14, 124, 88, 146, light, black);
  Box(dc, 92, 124, 166, 146, light, black);
  Label(dc, 10, 154, 170, 172, "Master Control Frame", black, 12);
  // The panel: a sloped desk panel with rows of keys, a bar and a display.
  Box(dc, 190, 40, 350, 150, light, black);
  Box(dc, 196, 46, 344, 62, RGB(16, 48, 24), black);
  Label(dc, 196, 46, 344, 62, "PGM  PST", RGB(120, 255, 140), 10);
  const COLORREF keys[3] = {RGB(255, 96, 64), RGB(96, 220, 96), RGB(255, 255, 255)};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 8; ++col) {
      const int x = 198 + col * 14;
      const int y = 70 + row * 16;
      Box(dc, x, y, x + 11, y + 12, keys[row], dark);
    }
  Box(dc, 316, 70, 340, 142, grey, black);
  Box(dc, 322, 96, 334, 108, dark, black);
  Label(dc, 190, 154, 350, 172, "Master Control Panel", black, 12);
}

// The dialog's default layout, stored by the hot-spot window itself: the
// picture's file name, the picture filling the window, the two hot spots,
// edit mode off, paint notices on, selection colour 0xFF3200, pen width 4,
// margin 1.
bool WriteLayout(const char* path) {
  const drawn::Spot spots[] = {{"VestraFrame", 10, 40, 170, 172, "Master Control Frame"},
                               {"VestraPanel", 190, 40, 350, 172, "Master Control Panel"}};
  return drawn::SaveLayout(path, "FramePanel.bmp", kWidth, kHeight, spots, 0xFF3200);
}

}  // namespace

int main(int argc, char** argv) {
  IgnoreFileSizeSignal();
  if (argc != 3) {
    std::fprintf(stderr, "usage: mcpicture <picture.bmp> <layout.prf>\n");
    return 2;
  }
  if (!drawn::SavePicture(argv[1], kWidth, kHeight, Draw)) {
    std::fprintf(stderr, "mcpicture: cannot write %s\n", argv[1]);
    return 1;
  }
  if (!WriteLayout(argv[2])) {
    std::fprintf(stderr, "mcpicture: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
