// CNX_EditABAPanelFunctionKeysTab: "Auxiliary Keys", tab 0 of the ABA
// panel editor: the panel's four fixed keys over a picture of its
// auxiliary key area ("func_sc.bmp" for models 42-44, "abafk.bmp" for the
// others); a click on a key opens the key-function dialog for it.
#pragma once

#include <memory>

#include "editor/ui/paneledit/base/NX_EditPropertyPage.h"

class CCustomButton;
class CNX_ButtonDefinition;
class CNX_DIBitmap;
class CNX_EditABAPanel;
class KeyButtonRow;
struct DialogTemplate;

class CNX_EditABAPanelFunctionKeysTab : public CNX_EditPropertyPage {
  DECLARE_DYNAMIC(CNX_EditABAPanelFunctionKeysTab)
 public:
  static constexpr int kKeys = 4;
  static constexpr int kFirstKeyId = 1000;

  explicit CNX_EditABAPanelFunctionKeysTab(CNX_EditABAPanel* pSheet);
  ~CNX_EditABAPanelFunctionKeysTab() override;

  BOOL OnSetActive() override;
  CCustomButton* GetKeyButton(int nKey) const;
  void EditKeyFunction(int nKey);
  void RefreshKey(int nKey, bool bRepaint);
  // The picture file the page shows (empty before the first activation).
  const CString& GetPictureFile() const { return m_strPicture; }
  bool HasPicture() const { return m_pPicture != nullptr; }

 protected:
  // The page of a larger ABA panel: its own template and key ids.
  CNX_EditABAPanelFunctionKeysTab(CNX_EditABAPanel* pSheet, const DialogTemplate& tmpl, int nFirstKeyId);
  // The picture of the model and where a picture of that size is drawn.
  virtual CString PictureOf(int nModel) const;
  virtual CRect PictureRect(const CSize& size) const;
  void OnPaint() override;
  bool ShowsDownloadSentence() const override { return true; }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 private:
  void FirstActivation();
  CNX_ButtonDefinition KeyAt(int nKey) const;

  CNX_EditABAPanel* m_pSheet;
  int m_nFirstKeyId;
  bool m_bFirst = true;
  CString m_strPicture;
  CRect m_rcPicture;
  std::unique_ptr<CNX_DIBitmap> m_pPicture;
  std::unique_ptr<KeyButtonRow> m_pKeys;
};
