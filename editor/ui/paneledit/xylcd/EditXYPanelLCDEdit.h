// CEditXYPanelLCDEdit: "LCD Display", the last page of the IDE panel sheet
// (template 10238 for every screen size). It shows one button per LCD key
// of the panel, painted with the key's legend on its inactive LED colour,
// in rows of 16, and edits the legends of the selected keys in place: the
// two text lines with font, size, style and position ("Text"), the icon
// with its size and position ("Icon"), the active, inactive and alarm
// colours and the inverse image ("Color"). It also sets the brightness of
// the two auxiliary keys, the panel's LCD contrast, and switches LCD pages.
//
// Selection: a plain click makes a key current, selects it alone and
// loads its legend into the working legend (and the undo copy); Ctrl
// toggles a key, Shift selects the range from the anchor, both leaving the
// current key as it was. Commands follow one of two rules:
//   A (the style boxes, "Center Text", "Show Text", "Show Icon", "Use
//     Default Icon", "Inverse Image"): working and current legend, then
//     every selected legend while Ctrl or Shift made the selection;
//   B (the position arrows, "OB", the icon list, the colour pickers):
//     working legend, then the selected legends with a multi-selection,
//     else the current legend alone.
// Nothing reaches the page list until the sheet stores the current page.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "editor/model/xylcd/PanelLCDDisplayObject.h"
#include "platform/ui/PropertyPage.h"

class CCustomButton;
class CEditXYLCDPanel;
class CIconCombo;
class CLCDLegendButton;
class CNX_ButtonInitializer;
class CPanelLCDColorButton;
class CPanelLCDColorPicker;
class CPanelLCDFontComboBox;
class CStatic;
class CToolTipCtrl;
class CNXFontManager;
class CValidParametricInformation;
class CXYControlPanel;

namespace lcdedit {

constexpr UINT kTemplateId = 10238;
constexpr UINT kHelpTopic = 951;
// The pictures of the page: the selection marker and the button icons.
constexpr UINT kMarkerBitmap = 464;
constexpr UINT kBoldIcon = 466, kItalicIcon = 467, kUnderlineIcon = 468;
constexpr UINT kRightIcon = 453, kLeftIcon = 454, kUpIcon = 455, kDownIcon = 456;
// Registers the page's pictures with the program's resource table.
void RegisterResources();

}  // namespace lcdedit

class CEditXYPanelLCDEdit : public CPropertyPage {
  DECLARE_DYNAMIC(CEditXYPanelLCDEdit)
 public:
  // The key buttons and the page's own message for their clicks.
  static constexpr int IDC_FIRST_KEY = 600;
  static constexpr UINT WM_KEY_CLICKED = WM_USER + 50;
  // Text tab.
  static constexpr int IDC_LINE1 = 1049, IDC_LINE2 = 1050, IDC_LINE1_LABEL = 1154, IDC_LINE2_LABEL = 1155;
  static constexpr int IDC_FONT = 437, IDC_FONT_SIZE = 611;
  static constexpr int IDC_BOLD = 1046, IDC_ITALIC = 1044, IDC_UNDERLINE = 1045, IDC_OPAQUE = 1095;
  static constexpr int IDC_CENTRE = 1094, IDC_SHOW_TEXT = 1090, IDC_DEFAULT_TEXT = 1088, IDC_TEXT_TO_ALL = 1105;
  static constexpr int IDC_LINE1_UP = 1052, IDC_LINE1_LEFT = 1054, IDC_LINE1_RIGHT = 1055, IDC_LINE1_DOWN = 1056;
  static constexpr int IDC_LINE2_UP = 1060, IDC_LINE2_LEFT = 1063, IDC_LINE2_RIGHT = 1062, IDC_LINE2_DOWN = 1061;
  static constexpr int IDC_GROUP_ALL = 1157, IDC_TEXT_GROUP = 1158;
  // Icon tab.
  static constexpr int IDC_SHOW_ICON = 1091, IDC_DEFAULT_ICON = 1092, IDC_ICON_SIZE = 1072;
  static constexpr int IDC_ICON_SIZE_LABEL = 1156, IDC_ICON_SIZE_VALUE = 1132, IDC_DEFAULT_SIZE = 1135;
  static constexpr int IDC_ICON_TO_ALL = 1106, IDC_ICON_UP = 1053, IDC_ICON_LEFT = 1057, IDC_ICON_RIGHT = 1058;
  static constexpr int IDC_ICON_DOWN = 1059, IDC_ICON_PLACE = 1080, IDC_ICON_GROUP = 1159, IDC_ICONS = 510;
  // Colour tab.
  static constexpr int IDC_PREVIEW_GROUP = 1189, IDC_ACTIVE = 1190, IDC_INACTIVE = 1191, IDC_ALARM = 1194;
  static constexpr int IDC_ACTIVE_LABEL = 1182, IDC_INACTIVE_LABEL = 1181, IDC_ALARM_LABEL = 1183;
  static constexpr int IDC_INVERSE = 1230, IDC_COLOUR_TO_ALL = 1128;
  static constexpr int IDC_INACTIVE_PLACE = 1081, IDC_ACTIVE_PLACE = 1188;
  static constexpr int IDC_INACTIVE_PREVIEW = 512, IDC_ACTIVE_PREVIEW = 514;
  // Always hidden.
  static constexpr int IDC_COLOUR_LIST = 612, IDC_INACTIVE_LEVEL = 613, IDC_ACTIVE_LEVEL = 614, IDC_COLOUR_LABEL = 1229;
  // The rest.
  static constexpr int IDC_TABS = 1153, IDC_DEFINITION_GROUP = 1211, IDC_KEY_PLACE = 1086, IDC_FUNCTION = 1087;
  static constexpr int IDC_KEY_PREVIEW = 513, IDC_UNDO = 1078, IDC_PICTURE = 1085;
  static constexpr int IDC_AUX_GROUP = 1228, IDC_AUX1 = 1198, IDC_AUX2 = 1195, IDC_AUX1_IMAGE = 1196;
  static constexpr int IDC_AUX2_IMAGE = 1197;
  static constexpr int IDC_AUX1_GROUP = 1200, IDC_AUX1_ACTIVE = 1192, IDC_AUX1_INACTIVE = 1193;
  static constexpr int IDC_AUX1_ACTIVE_LABEL = 1202, IDC_AUX1_INACTIVE_LABEL = 1205;
  static constexpr int IDC_AUX2_GROUP = 1201, IDC_AUX2_ACTIVE = 1001, IDC_AUX2_INACTIVE = 1002;
  static constexpr int IDC_AUX2_ACTIVE_LABEL = 1203, IDC_AUX2_INACTIVE_LABEL = 1204;
  static constexpr int IDC_PANEL = 1199, IDC_PANEL_NOTE = 1206, IDC_CONTRAST_GROUP = 1212, IDC_CONTRAST = 741;
  static constexpr int IDC_CONTRAST_MIN = 1213, IDC_CONTRAST_MAX = 1214, IDC_CONTRAST_VALUE = 1131;
  static constexpr int IDC_RESTORE_CONTRAST = 1129;
  static constexpr int IDC_PAGE_GROUP = 1145, IDC_PAGES = 438, IDC_PAGE_OF = 1146;

  explicit CEditXYPanelLCDEdit(CEditXYLCDPanel* pSheet);
  ~CEditXYPanelLCDEdit() override;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL OnApply() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // ---- what the page shows (tests and the sheet read these)
  int GetCurrentLegend() const { return m_nCurrent; }
  int GetAnchor() const { return m_nAnchor; }
  bool IsSelected(int nLegend) const;
  const PanelLCDDisplayObject& GetWorkingLegend() const { return m_working; }
  int GetKeyCount() const;
  CLCDLegendButton* GetKeyButton(int nLegend) const;
  // The page's tool tips (the style boxes' and the key preview's).
  CToolTipCtrl* GetToolTips() const { return m_pToolTips.get(); }
  CStatic* GetMarker(int nLegend) const;
  CIconCombo* GetIconList() const { return m_pIcons.get(); }
  CLCDLegendButton* GetPreview(bool bActive) const;
  // The page's picture of the panel's keys: group 1085 with the keys in
  // rows of 16.
  void LayOutKeyPicture();
  // Shows the controls of tab 0 "Text", 1 "Icon" or 2 "Color".
  void ShowTab(int nTab);

 protected:
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

 private:
  CXYControlPanel& Panel() const;
  // A control of the page by id: the template's from a table.
  CWnd* Item(int nId) const;
  void SetItemText(int nId, LPCSTR lpszText);
  void Check(int nId, bool bChecked);
  bool IsChecked(int nId) const;
  PanelLCDDisplayObject* Legend(int i) const;
  PanelLCDDisplayObject* Current() const { return Legend(m_nCurrent); }
  bool IsMulti() const { return m_bCtrl || m_bShift; }
  void MakeRuntimeControls();
  void FillLists();
  void FillIcons();
  void FillPageSelector();
  void RenderKey(int i);
  void RenderAllKeys();
  void UpdatePreview();
  void ShowWorkingLegend();
  void ShowAlarmPicker();
  bool KeyShowsAlarmColour() const;
  void EnableTextControls();
  void EnableIconControls();
  void ShowControls(std::initializer_list<int> ids, bool bShow);
  void ShowEditing(bool bShow);
  void ShowAuxiliaryControls(int nMode);
  void ClearSelection();
  void SelectOnly(int i);
  void MakeCurrent(int i);
  void SetMarker(int i, bool bShown);
  void ColourAuxiliaryKeys();

  // ---- rules
  void RuleA(const std::function<void(PanelLCDDisplayObject&)>& set);
  void RuleB(const std::function<void(PanelLCDDisplayObject&)>& set, bool bPreview = true);
  void ForSelected(const std::function<void(PanelLCDDisplayObject&)>& set);

  // ---- handlers
  LRESULT OnKeyClicked(WPARAM wParam, LPARAM lParam);
  LRESULT OnColourChosen(WPARAM wParam, LPARAM lParam);
  void OnStyleBox(int nId);
  void OnArrow(int nId);
  void OnCentreText();
  void OnShowText();
  void OnShowIcon();
  void OnUseDefaultIcon();
  void OnInverseImage();
  void OnIconSelected();
  void OnTabChanged();
  void OnLineChanged(int nLine);
  void OnUseDefaultText();
  void OnFontSelected();
  void OnFontSizeSelected();
  void OnUndo();
  void OnRestoreDefaultContrast();
  void OnDefaultIconSize();
  void OnApplyTextToAll();
  void OnApplyIconToAll();
  void OnApplyColourToAll();
  void OnPageSelected();
  void OnAuxiliaryMode(int nMode);

  CEditXYLCDPanel* m_pSheet;
  PanelLCDDisplayObject m_working;
  PanelLCDDisplayObject m_undo;
  int m_nCurrent = -1;
  int m_nAnchor = -1;
  bool m_selected[64] = {};
  bool m_bCtrl = false;
  bool m_bShift = false;
  // The modifier keys held when the last key button was clicked.
  bool m_bClickCtrl = false;
  bool m_bClickShift = false;
  bool m_bShowing = false;
  bool m_bInitialised = false;
  int m_nTab = 0;
  std::vector<std::unique_ptr<CLCDLegendButton>> m_keys;
  std::vector<std::unique_ptr<CStatic>> m_markers;
  std::unique_ptr<CCustomButton> m_pKeyPreview;
  // The key preview's hard-panel font.
  std::unique_ptr<CNXFontManager> m_pKeyPreviewFonts;
  std::unique_ptr<CIconCombo> m_pIcons;
  std::unique_ptr<CLCDLegendButton> m_pInactivePreview;
  std::unique_ptr<CLCDLegendButton> m_pActivePreview;
  std::unique_ptr<CNX_ButtonInitializer> m_pInitializer;
  std::unique_ptr<CValidParametricInformation> m_pParametricInfo;
  std::unique_ptr<CToolTipCtrl> m_pToolTips;
  std::unique_ptr<CPanelLCDFontComboBox> m_pFonts;
  std::unique_ptr<CPanelLCDColorButton> m_pAux1;
  std::unique_ptr<CPanelLCDColorButton> m_pAux2;
  std::vector<std::unique_ptr<CPanelLCDColorPicker>> m_pickers;
  HBITMAP m_hMarker = nullptr;
  std::map<int, CWnd*> m_items;
};
