// CNX_EditABALevels: the picture page of the ABA panel editors: a drawn
// picture of the panel with hot spots over its windows and keys. The user
// picks a window and a page on it, sets the window's type and properties
// in the window's own editor below the picture, turns keys into Page keys
// and edits any key's function (double-click or right-click). The derived
// page of each panel loads its hot-spot positions and picture through the
// three hooks; the single-unit page is CNX_Edit1RUABALevelsTab.
//
// Settings (the derived page's ini file, section "EditLevels"):
// "LastSelectedWindow", "LastSelectedPage", "EnableWindowTypeSelection",
// the "Edit Page" group box, the window type list and label and
// "EditWindowPropertiesRect" in dialog units.
#pragma once

#include <memory>

#include "common/NXTag.h"
#include "editor/ui/paneledit/base/NX_EditPropertyPage.h"

class ABAPictureBank;
class CComboBox;
class CControlPanel;
class CFont;
class CRectTracker;
class CNX_ABAHotSpotPositions;
class CNX_ABAPanel;
class CNX_ButtonDefinition;
class CNX_DIBitmap;
class CNX_HotSpotDescription;
class CNX_WindowDefinition;
class CToolTipCtrl;
struct ButtonFunctionTriple;

class CNX_EditABALevels : public CNX_EditPropertyPage {
  DECLARE_DYNAMIC(CNX_EditABALevels)
 public:
  static constexpr int IDC_EDIT_PAGE_GROUP = 100;
  static constexpr int IDC_WINDOW_TYPE = 570;
  static constexpr int IDC_WINDOW_TYPE_LABEL = 571;
  static constexpr UINT kDisabledKind = 0xFFFF;
  // The hot-spot calibration controls ("TestHotSpots" "EditHotSpotPositions"
  // of the settings file on).
  static constexpr int IDC_HS_TYPE = 520;
  static constexpr int IDC_HS_KEY = 530;
  static constexpr int IDC_HS_APPLY = 540;
  static constexpr int IDC_HS_WINDOW = 550;
  static constexpr int IDC_HS_SELECT = 560;

  CNX_EditABALevels(CNX_ABAPanel* pPanel, const DialogTemplate& tmpl, void* pCaller);
  // The picture page of another panel, which hands its keys and windows
  // over through a bank.
  CNX_EditABALevels(CControlPanel* pPanel, const DialogTemplate& tmpl, void* pCaller,
                    std::unique_ptr<ABAPictureBank> pBank);
  ~CNX_EditABALevels() override;

  void SetKeyFunctionSet(const CNXTag& set) { m_keySet = set; }
  void SetDisabledWindowKeyFunctionSet(const CNXTag& set) { m_disabledSet = set; }
  void SetSettingsPath(const CString& path) { m_strSettings = path; }

  BOOL OnSetActive() override;
  BOOL OnKillActive() override;

  int GetCurrentWindow() const { return m_nWindow; }
  int GetCurrentPage() const { return m_nPage; }
  int GetPageKeyCount() const { return m_nPageKeys; }
  // The "Edit Page" group box's caption.
  CString GetHeaderText() const;
  // The highlighted Page key (null when none is).
  const CNX_HotSpotDescription* GetHighlightedPageKey() const { return m_pHighlight.get(); }
  CNX_ABAHotSpotPositions* GetPositions() const { return m_pPositions.get(); }
  CWnd* GetWindowEditor() const { return m_pEditor.get(); }
  const CRect& GetPictureRect() const { return m_rcPicture; }
  // Hot-spot calibration: the mode, the tracker, and the two commands
  // ("Select" loads the chosen hot spot's rectangle into the tracker,
  // "Apply" stores the tracker's rectangle for it).
  bool IsHotSpotEditMode() const { return m_bEditHotSpots; }
  CRectTracker* GetTracker() const { return m_pTracker.get(); }
  void OnSelectHotSpot();
  void OnApplyHotSpot();
  // The height of the page numbers' font (0 until a Page key was drawn).
  int GetPageFontHeight() const { return m_nPageFontHeight; }
  static constexpr int kPageFontHeight = 15;
  static constexpr int kSmallestPageFontHeight = 2;
  // The definition behind a key hot spot.
  CNX_ButtonDefinition KeyDefinitionAt(const CNX_HotSpotDescription& hotSpot) const;
  void StoreKeyDefinitionAt(const CNX_HotSpotDescription& hotSpot, const CNX_ButtonDefinition& key);
  // The tool-tip text of a hot spot.
  CString GetHotSpotText(const CNX_HotSpotDescription& hotSpot) const;
  // Makes the window current / selects a Page key as a click on it does.
  void SelectWindow(int nWindow);
  void SelectKeyHotSpot(const CNX_HotSpotDescription& hotSpot);
  void SelectFirstPageKey();
  // The double-click and right-click of a hot spot, without the mouse.
  void DoubleClickHotSpot(const CNX_HotSpotDescription& hotSpot);
  void RightClickHotSpot(const CNX_HotSpotDescription& hotSpot);
  // The current page's current window (null when the page has none).
  CNX_WindowDefinition* GetCurrentWindowDefinition() const;
  void ChangeWindowType(int nKind);

 protected:
  // Creates the positions object and reads it with the highlighted Page key.
  virtual void LoadHotSpotPositions() {}
  virtual void SaveHotSpotPositions() {}
  // Loads the picture; sets the picture rectangle and the hot-spot area.
  virtual void LoadPanelPicture() {}

  // Reads the positions (made by the page) and the highlighted Page key
  // from the file; writes them back (nothing without a highlighted key).
  void ReadHotSpotFile(const CString& strPath);
  void WriteHotSpotFile(const CString& strPath);
  // Loads the picture at "BitMapLeft"/"BitMapTop", scaled by "BitMapScaleX"
  // and "BitMapScaleY" percent, and lays the hot spots over it; without the
  // file there is no picture (false).
  bool LoadPictureFile(const CString& strPath);

  void UpdateHeader();
  void CountPageKeys();
  void ResetToFirstWindow();
  const CString& GetSettingsPath() const { return m_strSettings; }
  int ReadSetting(const char* pszKey, int nDefault = 0) const;
  bool IsSmallScreen() const;
  // The picture area is filled with the button face before the picture is
  // drawn (a missing picture leaves it so).
  void FillPictureArea(bool bFill) { m_bFillPicture = bFill; }

  void OnPaint() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnRButtonUp(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Null on a page whose panel is not an ABA panel.
  CNX_ABAPanel* m_pABAPanel;
  std::unique_ptr<ABAPictureBank> m_pBank;
  std::unique_ptr<CNX_ABAHotSpotPositions> m_pPositions;
  std::unique_ptr<CNX_HotSpotDescription> m_pHighlight;
  std::unique_ptr<CNX_DIBitmap> m_pPicture;
  CRect m_rcPicture;
  bool m_bFirstActivation = true;

 private:
  void CreateControls();
  void LayoutControls();
  void PlaceFromSettings(const char* pszPos, const char* pszSize, CWnd* pControl, const char* pszSection = nullptr);
  void CreateHotSpotControls();
  // The hot spot the calibration lists name.
  std::unique_ptr<CNX_HotSpotDescription> ChosenHotSpot() const;
  void ShowWindowEditor();
  void EditKeyFunction(const CNX_HotSpotDescription& hotSpot, bool bPreselectPage);
  bool CanEditKey(const CNX_HotSpotDescription& hotSpot);
  int CurrentWindowKind() const;
  CRect HotSpotRect(const CNX_HotSpotDescription& hotSpot) const;
  void PaintKeys(CDC& dc);

  CString m_strSettings;
  CNXTag m_keySet;
  CNXTag m_disabledSet;
  int m_nWindow = 0;
  int m_nPage = 0;
  int m_nPageKeys = 0;
  bool m_bFillPicture = false;
  bool m_bOverHotSpot = false;
  bool m_bOverSelectable = false;
  std::unique_ptr<CWnd> m_pGroup;
  std::unique_ptr<CComboBox> m_pWindowType;
  std::unique_ptr<CWnd> m_pWindowTypeLabel;
  std::unique_ptr<CWnd> m_pEditor;
  std::unique_ptr<CToolTipCtrl> m_pToolTip;
  CString m_strTip;
  bool m_bEditHotSpots = false;
  std::unique_ptr<CComboBox> m_pHsType, m_pHsWindow, m_pHsKey;
  std::unique_ptr<CWnd> m_pHsSelect, m_pHsApply;
  std::unique_ptr<CRectTracker> m_pTracker;
  // The page numbers' font, made at the first Page key drawn.
  std::unique_ptr<CFont> m_pPageFont;
  int m_nPageFontHeight = 0;
};
