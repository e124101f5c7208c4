// CNX_Edit2RUABAPanelAddrNameTab: "Name, ID, Style", tab 3 of the two-unit
// ABA panel editor: the ABA name page offering the styles of models
// 37-39, whose style question speaks of five alphanumeric displays.
#pragma once

#include "editor/ui/paneledit/aba/NX_EditABAPanelAddrNameTab.h"

class CNX_Edit2RUABAPanel;

class CNX_Edit2RUABAPanelAddrNameTab : public CNX_EditABAPanelAddrNameTab {
  DECLARE_DYNAMIC(CNX_Edit2RUABAPanelAddrNameTab)
 public:
  explicit CNX_Edit2RUABAPanelAddrNameTab(CNX_Edit2RUABAPanel* pSheet);
};
