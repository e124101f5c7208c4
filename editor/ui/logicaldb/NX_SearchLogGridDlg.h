// CNX_SearchLogGridDlg: the modeless Find dialog of the logical source and
// destination grids and of the status names grid. It only collects the
// search options; the grid that opened it runs the search on Find Next.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class ILogGridSearch;

class CNX_SearchLogGridDlg : public CDialog {
  DECLARE_DYNAMIC(CNX_SearchLogGridDlg)

 public:
  static constexpr UINT IDD = 184;
  static constexpr int IDC_BY_NUMBER = 228;
  static constexpr int IDC_BY_NAME = 229;
  static constexpr int IDC_UP = 230;
  static constexpr int IDC_DOWN = 231;
  static constexpr int IDC_MATCH_CASE = 1015;
  static constexpr int IDC_MATCH_WHOLE_WORD = 1016;
  static constexpr int IDC_SEARCH_TYPE = 1017;
  static constexpr int IDC_DIRECTION = 1018;
  static constexpr int IDC_FIND_NEXT = 1019;
  static constexpr int IDC_FIND_WHAT = 1020;

  // Modes: which grid opened the dialog.
  static constexpr int kSourceGrid = 0;
  static constexpr int kDestinationGrid = 1;
  static constexpr int kStatusNamesGrid = 2;

  // The grid (not owned) runs the searches.
  CNX_SearchLogGridDlg(ILogGridSearch* pGrid, int nMode);
  ~CNX_SearchLogGridDlg() override;

  // Makes the modeless dialog over its parent window (hidden until shown).
  BOOL CreateModeless(CWnd* pParentWnd);
  // The title becomes "Searching the " + heading + " column".
  void SetColumnTitle(const char* lpszHeading);

  int GetMode() const { return m_nMode; }
  // What the grid reads on Find Next.
  CString GetFindWhat() const;
  BOOL IsSearchByName() const;
  BOOL IsSearchUp() const;
  BOOL IsSearchDown() const;
  BOOL GetMatchWholeWord() const;
  BOOL GetMatchCase() const;

  BOOL OnInitDialog() override;
  void OnCancel() override;

 protected:
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  // Number search: only digits, no direction or matching options.
  void ChooseNumberSearch();
  // Name search: any text, down, the matching options free.
  void ChooseNameSearch();
  void EnableItem(int nID, BOOL bEnable);

  ILogGridSearch* m_pGrid;
  int m_nMode;
};
