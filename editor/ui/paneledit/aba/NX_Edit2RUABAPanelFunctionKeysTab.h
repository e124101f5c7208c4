// CNX_Edit2RUABAPanelFunctionKeysTab: "Auxiliary Keys", tab 0 of the
// two-unit ABA panel editor: the four auxiliary keys (ids 2000-2003) over
// "vpx_2ru.BMP", drawn at its own size at (30, 20). Only the large
// template has the "Warning" frame, so the red sentence (without the
// download warning) shows only above screen-size class 0.
#pragma once

#include "editor/ui/paneledit/aba/NX_EditABAPanelFunctionKeysTab.h"

class CNX_Edit2RUABAPanel;

class CNX_Edit2RUABAPanelFunctionKeysTab : public CNX_EditABAPanelFunctionKeysTab {
  DECLARE_DYNAMIC(CNX_Edit2RUABAPanelFunctionKeysTab)
 public:
  static constexpr int kFirstKeyId = 2000;
  static constexpr const char* kPicture = "vpx_2ru.BMP";
  explicit CNX_Edit2RUABAPanelFunctionKeysTab(CNX_Edit2RUABAPanel* pSheet);

 protected:
  CString PictureOf(int nModel) const override;
  CRect PictureRect(const CSize& size) const override;
  bool ShowsDownloadSentence() const override { return false; }
};
