// The frame pictures of the frame pages: made the same way on every page
// (a bordered child hot-spot window, tool tips on, editing off, a white
// selection frame 3 pixels wide 1 pixel inside the hot spot, paint
// notification on), and placed on the detected pages by the frame size.
#pragma once

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CNX_HotSpotManager;
class CWnd;

namespace framepictures {

// Makes the picture a child of the page with the id (placed later).
void CreatePicture(CNX_HotSpotManager& picture, CWnd& page, UINT nId, LPCTSTR lpszName);
// The detected pages' placement: half the picture's height is the client
// height over 16, 12, 8, 6 or 4 for codes 0 to 3 and any other, centred at
// three eighths of the height; one third of the width centred at a fifth
// of it (code 5: pixels 5 to 285). The label (60 by 35 pixels) is centred
// under it, 5 pixels down, with the frame size text.
void PlacePicture(CWnd& page, CWnd& picture, int nLabelId, int nSizeCode);
// "1RU Frame" ... "8RU Frame" for codes 0 to 4, "Altrivon Gold" for 5,
// "Unknown Frame" otherwise.
CString FrameSizeLabel(int nSizeCode);

}  // namespace framepictures
