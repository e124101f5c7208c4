// Where the detected pages put their frame picture and its size label: on
// the left of the page, sized by the frame size code.
#pragma once

#include "platform/core/String.h"

class CWnd;

namespace detectedpages {

// Half the picture's height is the client height over 16, 12, 8, 6 or 4
// for codes 0 to 3 and any other, centred at three eighths of the height;
// one third of the width centred at a fifth of it (code 5: pixels 5 to
// 285). The label (60 by 35 pixels) is centred under it, 5 pixels down.
void PlacePicture(CWnd& page, CWnd& picture, int nLabelId, int nSizeCode);
// "1RU Frame" ... "8RU Frame" for codes 0 to 4, "Altrivon Gold" for 5,
// "Unknown Frame" otherwise.
CString FrameSizeLabel(int nSizeCode);

}  // namespace detectedpages
