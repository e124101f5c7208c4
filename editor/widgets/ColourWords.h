// A colour as a reader says it: "red 255, green 0, blue 0" (its three
// parts from 0 to 255), for colour pickers whose colours have no name.
#pragma once

#include "platform/core/String.h"

CString ColourWords(COLORREF crColour);
