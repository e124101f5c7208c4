// CNX_EditLogicalDatabase: the modal sheet "Edit Logical Database" in which
// the user edits the logical database: logical sources, status names,
// logical destinations, categories, indexes, the Meshline threads and the
// icon list. It works on the opener's working copies of the router image,
// the device list and the error record (the opener commits them after OK);
// only the icon list is the document's own, edited in place.
//
// The sheet makes the seven pages, opens on the page the command asked
// for, carries what several pages share (the auto-generate switch, the
// master-control flag, the counters) and turns OK, Cancel and the close box
// into its result. The logical grids reach it through ILogicalDatabaseSheet.
#pragma once

#include <functional>
#include <memory>

#include "editor/ui/logicaldb/LogicalDatabaseSheet.h"
#include "platform/core/String.h"
#include "platform/ui/PropertySheet.h"

class CNX_DeviceList;
class CNX_EditCategories;
class CNX_EditIcons;
class CNX_EditIndexes;
class CNX_EditLogicalDestinations;
class CNX_EditLogicalSources;
class CNX_EditStatusNamesDlg;
class CNX_EditTieLines;
class CNX_IconsManager;
class CNX_LogicalDatabaseErrors;
class CRouterImage;

class CNX_EditLogicalDatabase : public CPropertySheet, public ILogicalDatabaseSheet {
  DECLARE_DYNAMIC(CNX_EditLogicalDatabase)
 public:
  // Page indexes, in tab order.
  enum Page { kSources = 0, kStatusNames, kDestinations, kCategories, kIndexes, kTieLines, kIcons, kPageCount };
  // The start page of an opener that has no preference.
  static constexpr int kNoStartPage = 7;
  // The sources page's templates by screen size.
  static constexpr UINT kSmallSourcesTemplate = 169;
  static constexpr UINT kMediumSourcesTemplate = 234;
  static constexpr UINT kLargeSourcesTemplate = 235;
  // The help topic when no page is active.
  static constexpr UINT kSheetHelpTopic = 722;

  // The document's icon list, which the icons page edits in place.
  struct IconHost {
    CNX_IconsManager* pIcons = nullptr;
    // The list changed: the document is marked modified.
    std::function<void()> changed;
    // The document rebuilds its list from the built-in set; the new list.
    std::function<CNX_IconsManager*()> reset;
  };

  CNX_EditLogicalDatabase(CRouterImage* pImage, CNX_DeviceList* pDevices, CNX_LogicalDatabaseErrors* pErrors,
                          CWnd* pParent, const char* lpszPreferencesPath, int nStartPage, int nScreenSizeClass,
                          const IconHost& icons);
  // Writes the auto-generate switch; the pages save their preferences.
  ~CNX_EditLogicalDatabase() override;

  // The page a command of the main windows opens on: 169 sources, 139
  // destinations, 284 categories, 339 indexes, 32825 Meshline; 7 otherwise.
  static int StartPageForCommand(UINT nID);
  // The sources page's template for a screen-size class.
  static UINT SourcesTemplateFor(int nScreenSizeClass);
  // The help topic of a page index (722 for any other).
  static UINT HelpTopicFor(int nPage);
  // "editlog.ini" in the user's data folder (the shipped one copied first).
  static CString GetLayoutFilePath();
  // The switch as "editlog.ini" holds it (1 when missing).
  static int ReadAutoGenerateSwitch();

  BOOL OnInitDialog() override;

  int IsInitialized() const { return m_bInitialized; }
  void SetActivePageIndex(int nPage) { m_nActivePage = nPage; }
  int GetActivePageIndex() const { return m_nActivePage; }
  int GetStartPage() const { return m_nStartPage; }
  // The tab control's rectangle in the sheet's client coordinates.
  void GetPageRect(CRect& rect) const;
  const CString& GetPreferencesPath() const { return m_strPreferencesPath; }
  int GetAutoGenerateCategories() const { return m_bAutoGenerateCategories; }
  int HasMasterControl() const { return m_bMasterControl; }
  int GetScreenSizeClass() const { return m_nScreenSizeClass; }
  const IconHost& GetIconHost() const { return m_icons; }
  // The document's icon list was replaced (Reset): the grids draw the new one.
  void SetIconList(CNX_IconsManager* pIcons);
  // Opens the help topic of the active page.
  void OpenHelp();

  CNX_EditLogicalSources& GetSourcesPage() { return *m_pSources; }
  CNX_EditStatusNamesDlg& GetStatusNamesPage() { return *m_pStatusNames; }
  CNX_EditLogicalDestinations& GetDestinationsPage() { return *m_pDestinations; }
  CNX_EditCategories& GetCategoriesPage() { return *m_pCategories; }
  CNX_EditIndexes& GetIndexesPage() { return *m_pIndexes; }
  CNX_EditTieLines& GetTieLinesPage() { return *m_pTieLines; }
  CNX_EditIcons& GetIconsPage() { return *m_pIcons; }

  // ---- ILogicalDatabaseSheet
  void SetCategoryCount(int nCount) override;
  void SetIndexCount(int nCount) override;
  void SetWarningCount(int nCount) override;
  void SetErrorCount(int nCount) override;
  void SetAutoGenerateCategories(int bOn) override;
  void ShowStatusNameCell(int nCol, long nRow) override;
  void ShowStatusNamesNote() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  // The buttons along the bottom and the tab control above them.
  void ArrangeControls();
  // OK: the status names and the threads first, then the active page's
  // consent.
  void OnOK();
  // Cancel and the close box: the question first.
  void OnCancel();
  // The too-many warning of a count (categories or indexes), when due.
  void WarnCount(BOOL bCategories, int nCount);

  std::unique_ptr<CNX_EditLogicalSources> m_pSources;
  std::unique_ptr<CNX_EditStatusNamesDlg> m_pStatusNames;
  std::unique_ptr<CNX_EditLogicalDestinations> m_pDestinations;
  std::unique_ptr<CNX_EditCategories> m_pCategories;
  std::unique_ptr<CNX_EditIndexes> m_pIndexes;
  std::unique_ptr<CNX_EditTieLines> m_pTieLines;
  std::unique_ptr<CNX_EditIcons> m_pIcons;
  int m_bInitialized = 0;
  int m_nActivePage = 0;
  int m_nStartPage;
  CRouterImage* m_pImage;
  CString m_strPreferencesPath;
  CNX_LogicalDatabaseErrors* m_pErrors;
  int m_bAutoGenerateCategories = 1;
  CNX_DeviceList* m_pDevices;
  int m_bMasterControl = 0;
  int m_nScreenSizeClass;
  IconHost m_icons;
};
