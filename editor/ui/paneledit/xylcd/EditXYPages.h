// The pages of the XY panel editor sheet (CEditXYPanel):
// - CEditXYAncillaryKeys: the two auxiliary keys where the panel has its
//   "Lock" and "Shift" keys; a click opens the key-function dialog;
// - CEditXYPanelDestinations and CEditXYPanelSources: the key assignment
//   design of the key panels with the XY key grids (keys per row by
//   model, the dual-bus Dest-A/Dest-B boxes, the source banks of the
//   64x1 and dual-bus panels);
// - CEditXYLevels: the valid levels among the panel's 8 or 16, and the
//   8/16 choice;
// - CEditXYAddressAndName: name, panel ID, style, brand, versions and
//   the frame the panel's alarms and rule sets refer to.
#pragma once

#include <memory>
#include <vector>

#include "editor/ui/paneledit/keypanels/KeyPanelPages.h"

class CComboBox;
class CEditXYPanel;
class CXYControlPanel;

// The keys of an XY panel's banks. Storing a key settles what it refers
// to: an alarm or rule set another key already refers to is copied under
// a new ID, and the one the key referred to before goes when no key
// refers to it any more.
class XYPanelKeys : public KeyPanelKeys {
 public:
  explicit XYPanelKeys(CXYControlPanel* pPanel) : m_pPanel(pPanel) {}
  CNX_ButtonDefinition GetKey(int nBank, int nKey) const override;
  void SetKey(int nBank, int nKey, const CNX_ButtonDefinition& key) override;
  bool HasBreakawayKey() const override { return false; }
  void UpdateValidLevels() override {}

 private:
  // Whether a key other than (nBank, nKey) refers to the reference of t.
  bool IsReferencedElsewhere(int nBank, int nKey, int nCode, int nId) const;
  CXYControlPanel* m_pPanel;
};

class CEditXYAncillaryKeys : public CKeyPanelKeyPage {
 public:
  CEditXYAncillaryKeys(CKeyPanelSheet* pSheet, bool bSmall);
};

class CEditXYPanelDestinations : public CKeyPanelAssignPage {
 public:
  // nLarge, nSmall: the page's own template ids (0: the XY page's).
  CEditXYPanelDestinations(CEditXYPanel* pSheet, bool bSmall, UINT nLarge = 0, UINT nSmall = 0);
  // Keys per row of the destination grid.
  static int GetKeysPerRow(int nModel);

 protected:
  int PlaceKeys(const CEdit32Sizes& sizes, CRect& last) override;
};

class CEditXYPanelSources : public CKeyPanelAssignPage {
 public:
  // nKind: 0 keys 1-32, 1 keys 33-64, 2 the Dest-A keys, 3 the Dest-B keys.
  CEditXYPanelSources(CEditXYPanel* pSheet, bool bSmall, int nKind, UINT nLarge = 0, UINT nSmall = 0);
  int GetSourceBankKind() const { return m_nKind; }
  int GetFirstKeyOffset() const { return m_nKind == 1 || m_nKind == 3 ? 32 : 0; }
  // Keys per row of the source grid.
  static int GetKeysPerRow(int nModel);

 protected:
  int PlaceKeys(const CEdit32Sizes& sizes, CRect& last) override;
  CString KeyCaption(int nKey) const override;
  int MarkerKey(int nKey) const override;

 private:
  int m_nKind;
};

class CEditXYLevels : public CNX_EditPropertyPage {
 public:
  static constexpr int IDC_LEVEL_LIST = 972;
  static constexpr int IDC_MAX_GROUP = 1299;
  static constexpr int IDC_EIGHT = 1300;
  static constexpr int IDC_SIXTEEN = 1301;
  CEditXYLevels(CEditXYPanel* pSheet, bool bSmall);

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL OnApply() override;
  void FillLevels();
  void StoreLevels();

 protected:
  // Whether the "Max Levels Allowed" choice shows.
  virtual bool OffersLevelChoice() const;

 private:
  void OnEightLevels();
  void OnSixteenLevels();
  void OnLevelChanged();

  CEditXYPanel* m_pSheet;
  bool m_bReady = false;
};

class CEditXYAddressAndName : public CNX_EditPropertyPage {
 public:
  static constexpr int IDC_STYLE = 1001;
  static constexpr int IDC_NAME = 1009;
  static constexpr int IDC_PANEL_ID = 1011;
  static constexpr int IDC_HARDWARE = 272;
  static constexpr int IDC_SOFTWARE = 273;
  static constexpr int IDC_FRAME = 437;
  static constexpr int IDC_FRAME_GROUP = 896;
  static constexpr int IDC_FRAME_HINT = 899;
  static constexpr int IDC_UPDATE = 915;
  static constexpr int IDC_BRAND_GROUP = 1269;
  static constexpr int IDC_BRAND_QUESTION = 1271;
  static constexpr int IDC_TOLVAN = 228;
  static constexpr int IDC_NORVEX = 229;
  static constexpr int IDC_ID_HINT = 1333;
  static constexpr int IDC_ID_WARNING = 1332;
  CEditXYAddressAndName(CEditXYPanel* pSheet, bool bSmall);
  ~CEditXYAddressAndName() override;

  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL OnApply() override;
  // The models offered for a panel of model nModel and hardware code nCode.
  static std::vector<int> StyleCandidates(int nModel, int nHardwareCode);
  // The page's template (small or large).
  static DialogTemplate MakeTemplate(bool bSmall);

 protected:
  CEditXYAddressAndName(CEditXYPanel* pSheet, const DialogTemplate& tmpl);

 private:
  void FillStyles();
  void InitControls();
  void SetUpFrameAssociation();
  void ShowIdWarning(int nId);
  void OnNameChanged();
  void OnIdChanged();
  void OnStyleChanged();
  void OnTolvanBrand();
  void OnNorvexBrand();
  void OnFrameChanged();
  void OnUpdateAssociation();
  void AssociateWithFrame(int nFrameId);
  void ClearAlarmAndParametricKeys();
  bool ValidateName();
  void StoreControls();
  void SelectStyle(int nModel);
  CComboBox* Combo(int nId) const;

  CEditXYPanel* m_pSheet;
  bool m_bFirst = true;
  bool m_bSettingName = false;
  std::unique_ptr<CComboBoxSuper> m_pIds;
  std::unique_ptr<CColorStaticST> m_pWarning;
};
