// CNX_EditRouterSignalTypeByPass: the "Sources" page of the I/O hardware
// module sheet: the EQ by-pass per input and, on HD 3G modules, the cable
// EQ per input.
#pragma once

#include <vector>

#include "editor/ui/families/morvessa/NX_MorvessaSignalListCtrl.h"
#include "editor/ui/framepages/HardwareModulePage.h"

class CNX_EditRouterSignalTypeByPass : public CNX_HardwareModulePage {
  DECLARE_DYNCREATE(CNX_EditRouterSignalTypeByPass)
 public:
  enum {
    IDD = 367,
    IDC_BYPASS_LIST = 775,
    IDC_CABLE_LIST = 776,
    IDC_BYPASS = 779,
    IDC_CABLE = 780,
    IDC_CABLE_GROUP = 1377,
    IDC_CABLE_LABEL = 1378,
  };

  CNX_EditRouterSignalTypeByPass();
  CNX_EditRouterSignalTypeByPass(CNX_Matrix* pMatrix, BOOL bEditable, int* pChanged);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  int m_nInputs = 0;
  std::vector<int> m_bypass;
  std::vector<int> m_cable;
  CNX_MorvessaSignalListCtrl m_bypassList;
  CNX_MorvessaSignalListCtrl m_cableList;
};
