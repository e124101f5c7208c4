// CNX_EditLogicalSources: the page "Logical Sources" (page 0 of the
// "Edit Logical Database" sheet): the source grid with its counters. Its
// template follows the display's size (169, 234 or 235).
#pragma once

#include "editor/ui/logicaldb/NX_EditLogicalItemsPage.h"

class CNX_EditLogicalSources : public CNX_EditLogicalItemsPage {
  DECLARE_DYNAMIC(CNX_EditLogicalSources)
 public:
  CNX_EditLogicalSources(CRouterImage* pImage, CNX_DeviceList* pDevices, CNX_LogicalDatabaseErrors* pErrors,
                         UINT nTemplate, CNX_EditLogicalDatabase* pSheet);
  ~CNX_EditLogicalSources() override;

  // The empty template of that id (169, 234 or 235; 235 for any other).
  static const DialogTemplate& Template(UINT nTemplate);

 protected:
  CNX_EditDatabasePreferences* MakePreferences() override;
  CNX_EditLogicalGrid* MakeGrid() override;
  CNX_LogicalDatabaseDataSource* MakeDataSource() override;
  int ItemCount() const override;
};
