// CNX_EditABAPanelAddrNameTab: "Name, ID, Style", tab 3 of the ABA panel
// editor: the key panels' name page (name, ID, style, versions) with the
// ABA style change, which keeps name and ID and has the sheet rebuild its
// title, tab captions and function sets, and the panel brand: "Tolvan"
// runs 16 levels with an ethernet port (its protocols under "Protocol..."),
// "Norvex" 8 levels without.
#pragma once

#include "editor/ui/paneledit/keypanels/KeyPanelPages.h"

class CNX_EditABAPanel;

class CNX_EditABAPanelAddrNameTab : public CKeyPanelNamePage {
  DECLARE_DYNAMIC(CNX_EditABAPanelAddrNameTab)
 public:
  static constexpr int IDC_STYLE_LIST = 528;
  explicit CNX_EditABAPanelAddrNameTab(CNX_EditABAPanel* pSheet);

  BOOL OnSetActive() override;
  void OnFirstBrand();
  void OnSecondBrand();
  void OnProtocol();

 protected:
  void OnStyleChange() override;

 private:
  void ShowBrand();

  CNX_EditABAPanel* m_pABASheet;
  bool m_bFirstActivation = true;
};
