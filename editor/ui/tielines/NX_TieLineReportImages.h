// The pictures of the combiner-system error report's tree: twenty 16 x 16
// images drawn here on magenta, the transparent colour. 0 and 1 a combiner
// system (normal, selected), 2 and 3 a frame, 4 and 5 a Primary frame, 6
// the root, 7 and 8 a Combiner frame, 9 to 16 further frame kinds and
// marks, 17 to 19 a frame, a Primary frame and a Combiner frame in error.
#pragma once

#include <vector>

#include "platform/core/WinTypes.h"

class CImageList;

class CNX_TieLineReportImages {
 public:
  static constexpr int kSize = 16;
  static constexpr int kCount = 20;
  static constexpr COLORREF kTransparent = RGB(255, 0, 255);

  // The strip of all pictures, kCount * kSize wide, 0x00RRGGBB a pixel.
  static std::vector<DWORD> DrawStrip();
  // Fills an empty image list with the pictures; FALSE when it fails.
  static BOOL Load(CImageList& images);
};
