// What the contiguous and RGB partition editors draw alike: a component's
// block (its colour, a black frame, its position from 1 above and its name
// below), texts in the editors' roman font, and the frame of a picture.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/DC.h"

class CNX_Component;

namespace partitiondrawing {

constexpr COLORREF kLightGrey = RGB(200, 200, 200);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// Every component's hot spot shows the program's cursor 102.
constexpr int kCursorId = 102;

// Text in the rectangle, black on transparent, in a roman font of height
// 2w and width w (DrawText format flags).
void DrawLabel(CDC& dc, const CRect& rc, const CString& text, int w, UINT nFormat);
// The block of the component at position nPosition (from 0).
void DrawComponentBlock(CDC& dc, const CRect& rc, const CNX_Component& component, int nPosition);
// A filled rectangle framed in black.
void DrawFramedFill(CDC& dc, const CRect& rc, COLORREF colour);

}  // namespace partitiondrawing
