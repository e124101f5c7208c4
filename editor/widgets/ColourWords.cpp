/*
 * Formats the three bytes in decimal: 0x00FF8000 gives "red 0, green 128, blue 255".
 */
#include "editor/widgets/ColourWords.h"

CString ColourWords(COLORREF crColour) {
  CString text;
  text.Format("red %d, green %d, blue %d", static_cast<int>(crColour & 0xFF), static_cast<int>((crColour >> 8) & 0xFF),
              static_cast<int>((crColour >> 16) & 0xFF));
  return text;
}
