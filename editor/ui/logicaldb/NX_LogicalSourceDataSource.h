// CNX_LogicalSourceDataSource: the cells of the logical sources grid:
// sources, physical source counts, component inputs and the source marks
// of the error record; besides, the "X" of a source routed to nothing, the
// mark of a level that is not a status level of the source, and the status
// names shown in place of the physical indexes while the grid shows them.
#pragma once

#include <memory>

#include "editor/ui/logicaldb/NX_LogicalDatabaseDataSource.h"

class CNX_StatusNames;

class CNX_LogicalSourceDataSource : public CNX_LogicalDatabaseDataSource {
 public:
  CNX_LogicalSourceDataSource(ILogicalDatabaseSheet* pSheet, CRouterImage* pImage, CNX_LogicalDatabaseErrors* pErrors);
  ~CNX_LogicalSourceDataSource() override;

  // The two marks, then the check of the database.
  void SetupGrid(CUGCtrl* pGrid) override;
  // Takes the preference on reused physical sources into the error record
  // before the check.
  void RecheckErrors() override;
  // A component cell's input number (0-based) for the item's physical source.
  void SetComponentInput(int col, long row, int nItem, int nLevel, int nValue) {
    SetComponentPort(col, row, nItem, nLevel, nValue);
  }

 protected:
  BOOL IsSources() const override { return TRUE; }
  int ItemCount() const override;
  CLogicalRouterObject* Item(int nItem) const override;
  int PhysicalCount(int nLevel) const override;
  int ErrorMark(int nItem, int nLevel) const override;
  int WarningMark(int nItem, int nLevel) const override;
  void UpdateErrors(int nItem, const CLogicalRouterObject& previous) override;
  int MapPort(const CNX_Component& component, int nPhysical) const override;
  int LogicalPorts(const CNX_MatrixSize& size) const override;
  void StorePort(CNX_Component& component, int nPhysical, int nPort) override;
  int FirstUsed(int nLevel) const override;
  const char* HeadingText() const override;
  const char* EmptyNameText() const override;
  const char* DuplicateNameText() const override;
  void FillPhysicalCell(int nItem, int nLevel, CUGCell* cell) override;
  int ParsePhysical(const CString& text) const override;
  int ExpandedJoinColumns(int nLevel) const override;
  void NameStored() override;

 private:
  BOOL ShowsStatusNames() const;

  CNX_StatusNames* m_pStatusNames;
  std::unique_ptr<CBitmap> m_notStatusLevel;
  std::unique_ptr<CBitmap> m_statusNameChanged;
};
