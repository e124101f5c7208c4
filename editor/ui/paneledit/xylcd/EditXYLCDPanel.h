// CEditXYLCDPanel: "Edit Panel", the sheet of an IDE panel with LCD keys
// (CXYControlPanel, models 53-57) on a working copy. It is the XY sheet
// with the LCD pages: the panel can hold a list of LCD pages, each with
// its own source and destination keys and legends, and the panel's key
// banks and legends always show one of them, the current LCD page (-1
// while the panel has no page list). Every page stores the current page
// and returns to page 1 before the sheet closes with OK. The button
// beside Download is "Update LCD Display", which sends the legends alone.
#pragma once

#include "editor/ui/paneledit/xylcd/EditXYPanel.h"

class CEditXYLCDPanel : public CEditXYPanel {
  DECLARE_DYNAMIC(CEditXYLCDPanel)
 public:
  static constexpr int IDC_UPDATE_LCD = IDC_PRINT_KEY_CAPS;
  // Page templates of the LCD pages, small and large.
  static constexpr UINT kLCDDestinationsSmall = 10243, kLCDDestinationsLarge = 10244;
  static constexpr UINT kLCDSourcesSmall = 10245, kLCDSourcesLarge = 10246;
  static constexpr UINT kLCDAddressSmall = 10242, kLCDAddressLarge = 10241;

  CEditXYLCDPanel(CXYControlPanel* pPanel, bool bSmall, CWnd* pParent = nullptr);
  ~CEditXYLCDPanel() override;

  BOOL OnInitDialog() override;
  UINT GetHelpTopic(int nPage) const override;
  CString GetTabTitle(int nPage) const override;
  // The "LCD Display" page: the last tab, after "Address, Style".
  int GetLcdDisplayPageIndex() const;
  void AfterStyleChange() override;

  int GetCurrentLcdPage() const { return m_nCurrentLcdPage; }
  void SetCurrentLcdPage(int nPage) { m_nCurrentLcdPage = nPage; }
  int GetLcdPageCount() const;
  // Writes the panel's keys and legends into the current page (nothing
  // when there is none); the one-destination and dual-bus panels then
  // carry its destination keys to every page.
  void StoreCurrentLcdPage();
  // Makes page nPage current and writes its keys and legends into the
  // panel; nothing for an index outside the page list.
  void LoadLcdPage(int nPage);
  // Stores the current page and returns to page 1.
  void CommitLcdPages();
  // After the number of pages changed: Page Up and Page Down are offered
  // only with pages; without, every key holding one becomes None.
  void UpdatePageFunctions();
  // Whether the model has the same destination keys on every page.
  bool SharesDestinationKeys() const;
  void OnUpdateLcdDisplay();

 protected:
  void AddModelPages() override;
  void SetupFunctionSets() override;
  void CommitActivePage() override;
  bool CheckBeforeDownload() override;

 private:
  int m_nCurrentLcdPage = -1;
};
