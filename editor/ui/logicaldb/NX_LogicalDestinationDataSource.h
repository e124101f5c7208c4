// CNX_LogicalDestinationDataSource: the cells of the logical destinations
// grid: destinations, physical destination counts, component outputs and
// the destination marks of the error record.
#pragma once

#include "editor/ui/logicaldb/NX_LogicalDatabaseDataSource.h"

class CNX_LogicalDestinationDataSource : public CNX_LogicalDatabaseDataSource {
 public:
  CNX_LogicalDestinationDataSource(ILogicalDatabaseSheet* pSheet, CRouterImage* pImage,
                                   CNX_LogicalDatabaseErrors* pErrors);
  ~CNX_LogicalDestinationDataSource() override;

  // A component cell's output number (b 0-based) for the item's physical
  // destination.
  void SetComponentOutput(int col, long row, int nItem, int nLevel, int nValue) {
    SetComponentPort(col, row, nItem, nLevel, nValue);
  }

 protected:
  BOOL IsSources() const override { return FALSE; }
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
};
