// CNX_EditStatusNamesDlg: the page "Status Names" (page 1 of the "Edit
// Logical Database" sheet): the physical status names of every level in
// physical order, with a note above the grid that the user can hide. Each
// time the page is shown the names the user has not edited are filled from
// the logical source names first.
#pragma once

#include <memory>

#include "editor/ui/logicaldb/NX_LogicalDbPage.h"
#include "platform/ui/Geometry.h"

class CButton;
class CNX_EditStatusNamesGrid;
class CNX_EditStatusNamesPreferences;
class CNX_LogicalDatabaseErrors;
class CNX_StatusNamesDataSource;
class CRouterImage;
class CStatic;

class CNX_EditStatusNamesDlg : public CNX_LogicalDbPage {
  DECLARE_DYNAMIC(CNX_EditStatusNamesDlg)
 public:
  static constexpr UINT IDD = 224;
  static constexpr int IDC_NOTE = 205;
  static constexpr int IDC_HIDE_NOTE = 1000;

  CNX_EditStatusNamesDlg(CRouterImage* pImage, CNX_LogicalDatabaseErrors* pErrors, CNX_EditLogicalDatabase* pSheet);
  // Saves the grid's layout into "statname.prf".
  ~CNX_EditStatusNamesDlg() override;

  // The note and its check box come back (the grid's defaults were restored).
  void ShowNote();
  // Moves the grid's current cell to (level, physical input) and repaints.
  void GotoCell(int nCol, long nRow);

  CNX_EditStatusNamesGrid* GetGrid() const { return m_pGrid.get(); }
  CNX_EditStatusNamesPreferences* GetPreferences() const { return m_pPreferences.get(); }

  BOOL OnSetActive() override;
  BOOL OnKillActive() override;

 protected:
  // The grid still exists here: its layout goes into the file.
  void OnDestroy() override;

 private:
  void SavePreferences();
  void Build();
  void Layout();
  void OnHideNote();

  int m_bFirstActivation = 1;
  std::unique_ptr<CNX_EditStatusNamesGrid> m_pGrid;
  std::unique_ptr<CNX_StatusNamesDataSource> m_pSource;
  CRect m_pageRect;
  CRouterImage* m_pImage;
  std::unique_ptr<CNX_EditStatusNamesPreferences> m_pPreferences;
  std::unique_ptr<CStatic> m_pNote;
  std::unique_ptr<CButton> m_pHideNote;
  BOOL m_bSaved = FALSE;
};
