// CNX_EditLogicalDestinations: the page "Logical Destinations" (page 2 of
// the "Edit Logical Database" sheet): the destination grid with its
// counters. It takes its offset and its error counter's place from the
// sources' layout section, and checks the grid on every deactivation.
#pragma once

#include "editor/ui/logicaldb/NX_EditLogicalItemsPage.h"

class CNX_EditLogicalDestinations : public CNX_EditLogicalItemsPage {
  DECLARE_DYNAMIC(CNX_EditLogicalDestinations)
 public:
  static constexpr UINT IDD = 221;

  CNX_EditLogicalDestinations(CRouterImage* pImage, CNX_DeviceList* pDevices, CNX_LogicalDatabaseErrors* pErrors,
                              CNX_EditLogicalDatabase* pSheet);
  ~CNX_EditLogicalDestinations() override;

 protected:
  CNX_EditDatabasePreferences* MakePreferences() override;
  CNX_EditLogicalGrid* MakeGrid() override;
  CNX_LogicalDatabaseDataSource* MakeDataSource() override;
  int ItemCount() const override;
};
