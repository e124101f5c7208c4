// What the picture tools share: boxes and labels drawn on a device context,
// and a picture drawn in memory and written as a 24-bit bottom-up ".bmp".
#pragma once

#include <functional>
#include <span>

#include "platform/ui/Geometry.h"

class CDC;

namespace drawn {

// A rectangle filled with one colour and outlined with another.
void Box(CDC& dc, int x1, int y1, int x2, int y2, COLORREF fill, COLORREF line);
// Bold Arial text of px pixels, centred on one line in the rectangle.
void Label(CDC& dc, int x1, int y1, int x2, int y2, const char* text, COLORREF colour, int px);
// Starts the offscreen ui, draws a width x height picture and writes it to
// path; false when it could not be written.
bool SavePicture(const char* path, int width, int height, const std::function<void(CDC&)>& draw);

// A hot spot of a layout: its name, its pixel rectangle in the picture and
// its tool tip.
struct Spot {
  const char* name;
  int x1, y1, x2, y2;
  const char* tip;
};
// Writes a dialog's default layout as the hot-spot window stores it: the
// picture's file name, the picture filling the window, the hot spots, edit
// mode off, paint notices on, the selection colour, pen width 4, margin 1.
bool SaveLayout(const char* path, const char* picture, int width, int height, std::span<const Spot> spots,
                COLORREF selection);

}  // namespace drawn
