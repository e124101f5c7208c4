// CNX_StatusNamesDataSource: the status names grid's cells, read from and
// written to the router image's status-name table: one column per level,
// one row per physical source, the level names in the heading and the row
// numbers at the side. A name the user typed becomes unlinked (it no longer
// follows its logical source) and shows the broken-link mark.
#pragma once

#include <memory>

#include "platform/ui/UGDataSource.h"

class CBitmap;
class CNX_EditStatusNamesPreferences;
class CNX_StatusNames;
class CRouterImage;
class CUGCtrl;

class CNX_StatusNamesDataSource : public CUGDataSource {
 public:
  static constexpr int kColumns = 16;

  // The grid shown and the working image (neither owned).
  CNX_StatusNamesDataSource(CUGCtrl* pGrid, CRouterImage* pImage);
  ~CNX_StatusNamesDataSource() override;

  void SetPreferences(CNX_EditStatusNamesPreferences* pPreferences) { m_pPreferences = pPreferences; }
  // Uniform rows, the layout of the preferences, cell overlap, the mark.
  void SetupGrid(CUGCtrl* pGrid);
  // Top heading height, side-heading column width, side heading width,
  // default row height and the 16 column widths.
  void ApplyPreferences();
  // 1 when the level is enabled and the physical source has a status name.
  int IsEditable(int nLevel, long nPhysical) const;
  CRouterImage* GetRouterImage() const { return m_pImage; }

  long GetNumRows() override;
  int GetNumCols() override;
  int GetCell(int col, long row, CUGCell* cell) override;
  int SetCell(int col, long row, CUGCell* cell) override;

 private:
  CRouterImage* m_pImage;
  CUGCtrl* m_pGrid;
  CNX_StatusNames* m_pNames;
  CNX_EditStatusNamesPreferences* m_pPreferences = nullptr;
  std::unique_ptr<CBitmap> m_unlinked;
};
