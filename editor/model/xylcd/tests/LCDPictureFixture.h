// A panel for the LCD picture and download tests: no keys of its own, and
// one document icon (index 0): a 32 by 32 black square.
#pragma once

#include "editor/model/xylcd/LCDKeySource.h"
#include "editor/model/xylcd/LCDSurface.h"
#include "editor/model/xylcd/PanelLCDDisplayObject.h"

namespace lcd_test {

class IconPanel : public CNX_LCDKeySource {
 public:
  int GetDeviceType() const override { return 0x4D; }
  ButtonFunctionTriple GetButtonFunction(int, int) const override { return {}; }
  CString GetKeyDisplayText(const ButtonFunctionTriple&) const override { return ""; }
  BOOL GetAlarmName(int, CString&) const override { return FALSE; }
  BOOL GetRuleSetName(int, CString&) const override { return FALSE; }
  int GetSourceIconIndex(int) const override { return -1; }
  int GetDestinationIconIndex(int) const override { return -1; }
  int GetIconCount() const override { return 1; }
  BOOL DrawIconAt(int nIndex, CLCDSurface& surface) const override {
    if (nIndex != 0) return FALSE;
    surface.FillRect(0, 0, 32, 32, CLCDSurface::kBlack);
    return TRUE;
  }
};

// A legend that draws nothing: no icon, no text.
inline PanelLCDDisplayObject BlankLegend() {
  PanelLCDDisplayObject legend;
  legend.showIcon = 0;
  legend.showText = 0;
  legend.useDefaultText = 0;
  legend.useDefaultIcon = 0;
  return legend;
}

}  // namespace lcd_test
