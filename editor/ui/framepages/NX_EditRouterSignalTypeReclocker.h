// CNX_EditRouterSignalTypeReclocker: the "Destinations" page of the I/O
// hardware module sheet: a slew rate (SD or HD) and a reclocker rate per
// output of the module. Clean-quiet modules reclock only their program
// outputs ("PGM 1" and "PGM 2", outputs 0 and 4) and slew only the
// auxiliary ones.
#pragma once

#include <vector>

#include "editor/ui/families/morvessa/NX_MorvessaSignalListCtrl.h"
#include "editor/ui/framepages/HardwareModulePage.h"

class CNX_EditRouterSignalTypeReclocker : public CNX_HardwareModulePage {
  DECLARE_DYNCREATE(CNX_EditRouterSignalTypeReclocker)
 public:
  enum {
    IDD = 361,
    IDC_SLEW_LIST = 775,
    IDC_RECLOCKER_LIST = 778,
    IDC_SLEW = 779,
    IDC_RECLOCKER = 780,
    IDC_SLEW_GROUP = 865,
    IDC_SLEW_LABEL = 866,
  };
  static constexpr const char* kAutoTimeMessage =
      "For the changes to the Reclocker settings to become effective, you must perform an auto-time after a "
      "download.";

  CNX_EditRouterSignalTypeReclocker();
  CNX_EditRouterSignalTypeReclocker(CNX_Matrix* pMatrix, BOOL bEditable, int* pChanged);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  int m_nOutputs = 0;
  std::vector<int> m_slew;
  std::vector<int> m_rates;
  CNX_MorvessaSignalListCtrl m_slewList;
  CNX_MorvessaSignalListCtrl m_rateList;
};
