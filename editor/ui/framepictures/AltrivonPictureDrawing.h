// What the Altrivon frame and card pictures draw alike: the grey chassis,
// filled cells with a label and their edges, and the " OM " tag.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/DC.h"

class CNX_HotSpotManager;
class CNX_RelativeRect;

namespace altrivonpicture {

constexpr COLORREF kChassis = RGB(128, 128, 128);
constexpr COLORREF kEmpty = RGB(200, 200, 200);
// Every hot spot of the pictures shows this cursor.
constexpr int kCursorId = 102;

// The chassis over 0..right by 0..1 of the picture: grey, lines at its
// sides, 2-pixel lines along the top and bottom across the full width.
void DrawChassis(CNX_HotSpotManager& wnd, CDC& dc, double right);
// Fills the cell, writes the label (centred in one line unless bRotated:
// then turned 90 degrees from its bottom left, clipped to the cell) and
// draws the cell's left and top edges.
void DrawCell(CDC& dc, const CRect& cell, COLORREF colour, const CString& label, bool bRotated);
// A black line along the cell's left side and along its top.
void DrawEdges(CDC& dc, const CRect& cell);
// The tag in the box, with an opaque background of the colour.
void DrawTag(CDC& dc, const CRect& box, LPCTSTR tag, COLORREF colour, UINT nFormat);
// A font of the pictures (normal weight, roman family).
void MakeFont(CFont& font, int nHeight, int nWidth, int nEscapement);

}  // namespace altrivonpicture
