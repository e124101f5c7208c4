// The pages of the 12x2 and SBA panel editor sheets (CKeyPanelSheet), one
// class per design with the differences as values:
// - CKeyPanelKeyPage: two bank-0 keys over a picture of the panel (the
//   auxiliary and the breakaway keys); a click opens the key-function
//   dialog;
// - CKeyPanelAssignPage: a row of keys, a Delete button and, on the list
//   pages, the list of logical sources or destinations, assigned by drag
//   and drop (KeyAssignmentRules) and through the key-function dialog;
// - CKeyPanelLevelsPage: the valid levels among the levels 0-7 the
//   database enables;
// - CKeyPanelNamePage: name, panel ID, style and versions.
// Every page keeps the configuration-error warning of CNX_EditPropertyPage;
// the key pages add the download sentence.
#pragma once

#include <memory>
#include <vector>

#include "editor/ui/paneledit/base/NX_EditPropertyPage.h"
#include "editor/ui/paneledit/keypanels/KeyAssignmentRules.h"
#include "editor/ui/paneledit/keypanels/KeyPanelSheet.h"

class CColorStaticST;
class CComboBoxSuper;
class CCustomButton;
class CCustomListBox;
class CNX_ButtonInitializer;
class CNX_DIBitmap;
class CNXFontManager;
class CNXPanelStyleListBox;
class CFont;
class CToolTipCtrl;
class CEdit32Sizes;

// The controls of the key pages' templates.
namespace keypage {
constexpr int IDC_AUX_GROUP = 384;
constexpr int IDC_BRK_GROUP = 397;
constexpr int IDC_PLACE_ENABLE = 210;
constexpr int IDC_PLACE_LOCK = 211;
constexpr int IDC_PLACE_VIDEO = 398;
constexpr int IDC_PLACE_AUDIO = 399;
constexpr int IDC_LIST_FRAME = 202;
constexpr int IDC_LIST_TITLE_NAME = 205;
constexpr int IDC_LIST_TITLE_KEY = 206;
// Posted to itself on a key click (the key index in wParam).
constexpr UINT WM_EDIT_KEY = WM_USER + 50;
}  // namespace keypage

// The values of a key page.
struct KeyPageValues {
  const char* caption;
  UINT largeTemplate, smallTemplate;
  int firstKey;              // bank-0 key of the page's first key
  int keyIds[2];             // control IDs of the two keys
  int placeholders[2];       // their hidden placeholders
  const char* placeholderTexts[2];
  int groupId;
  const char* groupText;
  const char* picture;       // file of the programs' folder
  KeyKind kind;
  bool recomputesLevels;     // an accepted change recomputes the valid levels
  bool offersUsedDestinations;  // the dialog gets the used destinations
};

class CKeyPanelKeyPage : public CNX_EditPropertyPage {
  DECLARE_DYNAMIC(CKeyPanelKeyPage)
 public:
  CKeyPanelKeyPage(CKeyPanelSheet* pSheet, const KeyPageValues& values, bool bSmall);
  ~CKeyPanelKeyPage() override;

  BOOL OnSetActive() override;
  CCustomButton* GetKeyButton(int nKey) const;
  // The dialog on key nKey (0 or 1) of the page.
  void EditKeyFunction(int nKey);
  void RefreshKey(int nKey, bool bRepaint);
  void RefreshKeys();
  void CheckErrors() { RefreshConfigurationErrors(); }
  CString GetKeyDescription(int nKey) const;
  const CRect& GetPictureRect() const { return m_rcPicture; }
  bool HasPicture() const;

 protected:
  void OnPaint() override;
  bool ShowsDownloadSentence() const override { return true; }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 private:
  void FirstActivation();
  void UpdateKeyFonts();

  CKeyPanelSheet* m_pSheet;
  KeyPageValues m_values;
  bool m_bFirst = true;
  std::unique_ptr<CCustomButton> m_keys[2];
  std::unique_ptr<CNX_ButtonInitializer> m_pInitializer;
  std::unique_ptr<CToolTipCtrl> m_pToolTips;
  std::unique_ptr<CNX_DIBitmap> m_pPicture;
  std::unique_ptr<CNXFontManager> m_pFonts;
  CRect m_rcPicture;
};

// The values of an assignment page.
struct AssignPageValues {
  const char* caption;
  UINT largeTemplate, smallTemplate;
  KeyKind kind;
  int keyCount;
  int firstKeyId;
  int frameId;
  const char* frameText;
  const char* frameTitle;   // the frame's new title (null: kept)
  int deleteId;
  bool deleteShown;
  int listId;               // 0: no list
  bool destinationList;     // the list holds destinations (else sources)
  int markerFunction;       // the key colour of the markers
  keyassign::RowRules rules;
  bool twoRows;             // keys in two rows of 12 (the Crosspoints page)
  bool destinationLayout;   // the HD Destinations page's two stacked keys
  bool refreshesSalvoKeys;  // Salvo keys are refreshed after the dialog
  // The page's keys are drawn flat, as the panel's destination keys are
  // (the HD Destinations page's keys always are).
  bool flatKeys = false;
  // The XY sheets' marker colour: read at set-up from the profile section
  // "Edit32XPanelDialog", keys markerProfile + "ColorR", "ColorG" and
  // "ColorB" with markerDefault, until the first activation puts the colour
  // table's in its place (null: the table's, else green).
  const char* markerProfile = nullptr;
  COLORREF markerDefault = RGB(0, 255, 0);
};

class CKeyPanelAssignPage : public CNX_EditPropertyPage {
  DECLARE_DYNAMIC(CKeyPanelAssignPage)
 public:
  static constexpr int IDC_DELETE_HD = 754;
  ~CKeyPanelAssignPage() override;

  BOOL OnSetActive() override;
  CCustomButton* GetKeyButton(int nKey) const;
  CCustomButton* GetDeleteButton() const { return m_pDelete.get(); }
  CCustomListBox* GetList() const { return m_pList.get(); }
  const AssignPageValues& GetValues() const { return m_values; }
  // The colour the list's key markers are drawn in.
  COLORREF GetMarkerColor() const { return m_markerColor; }
  keyassign::KeyRow& Row() const { return *m_pRow; }
  // The object a control ID with an item and a column is on this page.
  keyassign::DropObject ClassifyDropObject(int nControlId, int nItem, int nColumn) const;
  void EditKeyFunction(int nKey);
  void RefreshKey(int nKey, bool bRepaint);
  void RefreshKeys(bool bRepaint);
  void RefreshListItem(int nEntry, bool bRepaint);
  // Whether an entry's key column can be dragged (it is held).
  bool IsEntryHeld(int nEntry) const;
  // The definition a key shows.
  virtual CNX_ButtonDefinition DisplayedKey(int nKey) const;
  // The layout sizes' key rectangle, made smaller (keeping its shape) when
  // a row of nPerRow keys with their spacing would run past the page's
  // right margin; nReserve is the width kept free right of the row. (The
  // default 50-pixel keys make a row of 16 wider than a page.)
  CRect FitKeyRect(const CEdit32Sizes& sizes, int nPerRow, int nReserve = 0) const;

 protected:
  CKeyPanelAssignPage(CKeyPanelSheet* pSheet, const AssignPageValues& values, bool bSmall,
                      std::unique_ptr<keyassign::KeyRow> row);
  // Stores the key-function dialog's result for key nKey.
  virtual void StoreDialogResult(int nKey, const CNX_ButtonDefinition& result);
  // After every drop and dialog result (the HD Destinations page writes
  // the row destinations into the crosspoint keys).
  virtual void AfterChange() {}
  // Places the keys (and their frames) from the layout sizes; returns the
  // top of the list area. The default is one row (two rows of 12 for the
  // Crosspoints page) or the two stacked destination keys.
  virtual int PlaceKeys(const CEdit32Sizes& sizes, CRect& last);
  // The caption of key nKey ("1" for key 0).
  virtual CString KeyCaption(int nKey) const;
  // The key whose number (plus 1) an entry's marker shows.
  virtual int MarkerKey(int nKey) const { return nKey; }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  bool ShowsDownloadSentence() const override { return true; }

  CKeyPanelSheet* m_pSheet;

 private:
  void FirstActivation();
  void CreateControls();
  void LayOutControls();
  // Widens each list column that is narrower than its heading's text; the
  // key column moves with the name column.
  void WidenColumnsToHeadings();
  void UpdateKeyFonts();
  LRESULT OnCheckDropObject(WPARAM wParam, LPARAM lParam);
  LRESULT OnAcceptDropObject(WPARAM wParam, LPARAM lParam);
  LRESULT OnListText(WPARAM wParam, LPARAM lParam);
  LRESULT OnListDraw(WPARAM wParam, LPARAM lParam);
  bool Ask(keyassign::Question question);
  int EntryCount() const;

  AssignPageValues m_values;
  std::unique_ptr<keyassign::KeyRow> m_pRow;
  bool m_bFirst = true;
  std::vector<std::unique_ptr<CCustomButton>> m_keys;
  std::unique_ptr<CCustomButton> m_pDelete;
  std::unique_ptr<CCustomListBox> m_pList;
  std::unique_ptr<CNX_ButtonInitializer> m_pInitializer;
  std::unique_ptr<CToolTipCtrl> m_pToolTips;
  std::unique_ptr<CNXFontManager> m_pFonts;
  std::unique_ptr<CFont> m_pTitleFont;
  COLORREF m_markerColor = 0;
  CString m_listText;
};

class CKeyPanelLevelsPage : public CNX_EditPropertyPage {
  DECLARE_DYNAMIC(CKeyPanelLevelsPage)
 public:
  static constexpr int IDC_LEVEL_LIST = 972;
  CKeyPanelLevelsPage(CKeyPanelSheet* pSheet, UINT nTemplate, bool bClearsDisabledLevels);

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void FillList();
  void StoreValidLevels();
  void DisableList();
  void EnableList();

 private:
  CKeyPanelSheet* m_pSheet;
  bool m_bClearsDisabledLevels;
};

class CKeyPanelNamePage : public CNX_EditPropertyPage {
  DECLARE_DYNAMIC(CKeyPanelNamePage)
 public:
  static constexpr int IDC_NAME = 1009;
  static constexpr int IDC_PANEL_ID = 1011;
  static constexpr int IDC_STYLE_PLACE = 1001;
  static constexpr int IDC_ID_WARNING = 1332;
  static constexpr int IDC_ID_HINT = 1333;
  static constexpr int IDC_HARDWARE = 272;
  static constexpr int IDC_SOFTWARE = 273;
  CKeyPanelNamePage(CKeyPanelSheet* pSheet, UINT nTemplate, int nStyleListId, std::vector<int> models,
                    bool bStyleChangeable);
  ~CKeyPanelNamePage() override;

  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  CNXPanelStyleListBox* GetStyleList() const { return m_pStyles.get(); }
  // The page's panel and the style it shows in the list again.
  void SelectStyle(int nModel);
  // "1.11" for 0x010B, "Unknown" for 0.
  static CString FormatVersion(int nWord, bool bUnknownForZero);
  // Whether a name holds a character the panel names refuse.
  static bool HasRefusedCharacter(const CString& name);

  // What the name and address pages of every hard panel sheet (this one
  // and the XY and IDE sheets' address page) do alike, on a page with the
  // IDs above.
  static constexpr int kNameLength = 15;
  static constexpr int kPanelAddresses = 512;
  // Whether a frame or combiner system of the document holds the ID.
  static bool IsUsedByAnotherDevice(int nId);
  // The free panel addresses from 0 (the next candidate stops at
  // nListEnd), IDs other devices hold in blue, then the panel's own ID,
  // which is selected; its warning shows.
  static void FillIds(CWnd& page, CComboBoxSuper& ids, int nOwnId, int nListEnd);
  // The warning when another device holds the ID, else the hint.
  static void ShowIdUse(CWnd& page, int nId);
  // The panel's software and hardware versions.
  static void ShowVersionsOf(CWnd& page, const CHardControlPanel& panel);
  // The name edit's change: the name (cut to kNameLength) becomes the
  // panel's and the sheet's title follows. A refused character is told and
  // the edit shows the panel's name again (bSettingName is set meanwhile).
  enum class NameEdit { kNoEdit, kRefused, kTaken };
  static NameEdit TakeNameEdit(CWnd& page, CKeyPanelSheet& sheet, bool& bSettingName, CString& name);

 protected:
  // A page of its own template (the sheets whose name page adds controls).
  CKeyPanelNamePage(CKeyPanelSheet* pSheet, const DialogTemplate& tmpl, int nStyleListId, std::vector<int> models,
                    bool bStyleChangeable);
  // A new style was picked in the list.
  virtual void OnStyleChange();
  // After the user picked another panel ID (the panel holds it).
  virtual void AfterIdChange(int /*nId*/) {}
  // The ID list stops once the next candidate reaches this.
  virtual int GetIdListEnd() const;

 private:
  void CreateStyleList();
  void FillIdList();
  void ShowVersions();
  void ShowIdWarning(int nId);
  void OnNameChange();
  void OnIdChange();
  bool ValidateName();

  CKeyPanelSheet* m_pSheet;
  int m_nStyleListId;
  std::vector<int> m_models;
  bool m_bStyleChangeable;
  bool m_bFirst = true;
  bool m_bSettingName = false;
  std::unique_ptr<CNXPanelStyleListBox> m_pStyles;
  std::unique_ptr<CComboBoxSuper> m_pIds;
  std::unique_ptr<CColorStaticST> m_pWarning;
};
