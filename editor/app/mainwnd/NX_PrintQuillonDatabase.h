// CNX_PrintQuillonDatabase: "Print Database": prints the logical database
// of the open router database: a page of levels, then the logical sources,
// then the logical destinations, each in the order the user picks in the
// sort dialog, with every level's physical numbers and, for levels split
// over several matrix components, the components' ports under them.
//
// The dialog runs the whole job by itself: it asks for the order and for a
// printer (landscape), prints on the posted print message and closes. The
// last order is kept in the profile section "SortDatabaseTessaline". Pages
// are laid out in thousandths of an inch from the bottom left of the
// printable area.
#pragma once

#include <memory>

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CRouterImage;
class CNX_DeviceList;
class CNX_DeviceListMatrixPartitioningInfo;
struct CNX_SortedIndexLists;
class CDC;
class CFont;

class CNX_PrintQuillonDatabase : public CDialog {
  DECLARE_DYNAMIC(CNX_PrintQuillonDatabase)
 public:
  static constexpr UINT IDD = 201;
  static constexpr int IDC_ABORT = 370;
  static constexpr int IDC_PRINTING = 1000;
  // Posted to itself once a printer is chosen (the user message base + 148).
  static constexpr UINT WM_PRINT_DATABASE = WM_USER + 148;
  static constexpr DWORD kHelpTopic = 731;
  static constexpr const char* kSection = "SortDatabaseTessaline";
  static constexpr const char* kDocumentName = "Norvex Quillon Database";

  // Neither the image nor the device list is owned.
  CNX_PrintQuillonDatabase(CWnd* pParent, CRouterImage* pImage, const CNX_DeviceList* pDeviceList);
  ~CNX_PrintQuillonDatabase() override;

  BOOL OnInitDialog() override;
  void OnCancel() override;

  // The pages the last job printed.
  int GetPagesPrinted() const { return m_nPage - 1; }

 protected:
  // The three sections; the abort flag is looked at before each.
  virtual void PrintLevelsPage();
  virtual void PrintSourcesPages();
  virtual void PrintDestinationsPages();

 private:
  LRESULT OnPrintDatabase(WPARAM, LPARAM);
  void RunJob();
  void StartPageInInches();
  void PageHeader();
  void PageFooter();
  // Header, grid and column headings of a sources or destinations page for
  // the rows still to print.
  void ObjectsPageStart(int nRowsLeft, bool bSources);
  void PrintObjectsPages(bool bSources);
  void PrintObjectRow(int nIndex, bool bSources);
  void PrintComponentPorts(int nLevel, int nPhysical, bool bSources);
  // One cell at the current position; the position moves right by its width.
  void Cell(int nWidth, int nInset, int nHeight, const CString& text, UINT nFormat = 0);
  void Line(int x1, int y1, int x2, int y2);
  bool IsSplit(int nLevel) const;
  int LevelsInUse() const;

  CRouterImage* m_pImage;
  const CNX_DeviceList* m_pDeviceList;
  std::unique_ptr<CNX_DeviceListMatrixPartitioningInfo> m_pPartitioning;
  std::unique_ptr<CNX_SortedIndexLists> m_pOrder;
  CDC* m_pPrinterDC = nullptr;
  int m_nAbort = 0;
  int m_nSortChoice = 1;
  int m_nSortLevel = 0;
  DWORD m_levelsToPrint = 0;
  int m_nPage = 1;
  int m_nRowHeight = 300;
  // The width of a level's column on the sources and destinations pages.
  int m_nLevelColumn = 1100;
  CString m_sortLine;
  CString m_databaseLine;
  int m_x = 0;
  int m_y = 0;
  bool m_bPrinting = false;
  bool m_bCloseAfterJob = false;
};
