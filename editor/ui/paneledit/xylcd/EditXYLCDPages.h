// The pages of the IDE panel sheet (CEditXYLCDPanel), each the XY page
// with the LCD page additions:
// - CEditXYLCDPanelSources and CEditXYLCDPanelDestinations: the page
//   selector ("Selected Page", the page list and " of N") that stores the
//   current LCD page and loads another; the destination page hides it on
//   the panels whose destination keys are the same on every page;
// - CEditXYAncillaryKeysLCD and CEditXYLevelsLCD (its 8/16 choice follows
//   the "TEAllowsSixteenLevelPanel" preference alone);
// - CEditXYAddressAndNameLCD: the IDE styles of the panel's hardware,
//   the page count, the copies between pages, Smart Apply and
//   "Protocols...".
// OK on every page stores the current LCD page and returns to page 1.
#pragma once

#include <memory>
#include <vector>

#include "editor/ui/paneledit/xylcd/EditXYPages.h"

class CButton;
class CComboBox;
class CEditXYLCDPanel;
class CSpinButtonCtrl;
class CStatic;
class PanelLCDPageObject;

// The page selector of the key pages, created on the page at run time.
class LcdPageSelector {
 public:
  static constexpr int IDC_GROUP = 1145;
  static constexpr int IDC_PAGES = 437;
  static constexpr int IDC_OF = 1146;
  LcdPageSelector();
  ~LcdPageSelector();
  // Fills and places the selector (bShown false hides it); without pages
  // it is hidden and the sheet's current page becomes -1.
  void SetUp(CWnd& page, CEditXYLCDPanel& sheet, bool bShown);
  // The selection moved: stores the current page and loads the picked one;
  // false when nothing changed.
  bool OnPicked(CEditXYLCDPanel& sheet);

 private:
  std::unique_ptr<CButton> m_pGroup;
  std::unique_ptr<CComboBox> m_pPages;
  std::unique_ptr<CStatic> m_pOf;
};

class CEditXYAncillaryKeysLCD : public CEditXYAncillaryKeys {
 public:
  CEditXYAncillaryKeysLCD(CEditXYLCDPanel* pSheet, bool bSmall);
  BOOL OnApply() override;

 private:
  CEditXYLCDPanel* m_pLcdSheet;
};

class CEditXYLCDPanelDestinations : public CEditXYPanelDestinations {
 public:
  CEditXYLCDPanelDestinations(CEditXYLCDPanel* pSheet, bool bSmall);
  BOOL OnSetActive() override;
  BOOL OnApply() override;

 private:
  void OnSelectedPageChanged();
  CEditXYLCDPanel* m_pLcdSheet;
  LcdPageSelector m_selector;
};

class CEditXYLCDPanelSources : public CEditXYPanelSources {
 public:
  CEditXYLCDPanelSources(CEditXYLCDPanel* pSheet, bool bSmall, int nKind);
  BOOL OnSetActive() override;
  BOOL OnApply() override;

 private:
  void OnSelectedPageChanged();
  CEditXYLCDPanel* m_pLcdSheet;
  LcdPageSelector m_selector;
};

class CEditXYLevelsLCD : public CEditXYLevels {
 public:
  CEditXYLevelsLCD(CEditXYLCDPanel* pSheet, bool bSmall);
  BOOL OnApply() override;

 protected:
  bool OffersLevelChoice() const override;

 private:
  CEditXYLCDPanel* m_pLcdSheet;
};

class CEditXYAddressAndNameLCD : public CEditXYAddressAndName {
 public:
  static constexpr int IDC_PAGE_COUNT = 1141;
  static constexpr int IDC_PAGE_SPIN = 1138;
  static constexpr int IDC_AUX_UP_DOWN = 1140;
  static constexpr int IDC_APPLY_COUNT = 1143;
  static constexpr int IDC_FROM = 1002;
  static constexpr int IDC_TO = 1003;
  static constexpr int IDC_COPY_SOURCES = 1152;
  static constexpr int IDC_COPY_DESTINATIONS = 1153;
  static constexpr int IDC_COPY_FUNCTIONS = 1154;
  static constexpr int IDC_COPY_LCD = 1156;
  static constexpr int IDC_SMART_APPLY = 1216;
  static constexpr int IDC_INC_DESTS = 1217;
  static constexpr int IDC_INC_SOURCES = 1218;
  static constexpr int IDC_PROTOCOLS = 1235;
  static constexpr int IDC_MONITORED = 1234;
  CEditXYAddressAndNameLCD(CEditXYLCDPanel* pSheet, bool bSmall);
  ~CEditXYAddressAndNameLCD() override;

  BOOL OnSetActive() override;
  BOOL OnApply() override;

  void OnApplyPageCount();
  void OnCopySources();
  void OnCopyDestinations();
  void OnCopyFunctions();
  void OnCopyLcdSettings();
  void OnSmartApply();
  void OnProtocols();
  // "Clients Monitored": the panel's monitored connections in their
  // dialog; OK takes the dialog's result, Cancel leaves the panel's.
  void OnMonitoredConnections();
  // Lays out pages after nBase (the last old page) from page nBase.
  void FillNewPages(int nBase);

 private:
  enum class CopyWhat { Sources, Destinations, Functions };
  void SetUpPageTools(bool bFirst);
  void FillPageLists();
  void OnPageCountChanged();
  // The From page (-1 none) and the To pages; false (after saying so)
  // when one is missing.
  bool PickedPages(int& nFrom, std::vector<int>& to);
  void CopyKeys(CopyWhat what);
  // Page nPage of the list, or null.
  PanelLCDPageObject* Page(int nPage);
  // Page i := page nBase with sources (and destinations) counted up by
  // nSteps spans; keys with alarms or rule sets get their own.
  void LayOutFrom(int nBase, int nPage, bool bSources, bool bDestinations);

  CEditXYLCDPanel* m_pLcdSheet;
  bool m_bToolsReady = false;
  bool m_bSettingCount = false;
  int m_nLastCount = 1;
  std::unique_ptr<CSpinButtonCtrl> m_pSpin;
};
