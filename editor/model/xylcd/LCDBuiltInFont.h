// The LCD legends' built-in 5-pixel font: 8 bytes a character for the
// codes 0x20 to 0x7F, byte i pixel row i from the top, bit 0x80 the
// leftmost of the cell's 5 columns (then 0x40, 0x20, 0x10, 0x08).
#pragma once

#include "platform/core/WinTypes.h"

constexpr int kLCDFontFirst = 0x20;
constexpr int kLCDFontLast = 0x7F;

// The 8 bytes of a character; nullptr outside 0x20-0x7F.
const BYTE* GetLCDFontGlyph(int nCode);
