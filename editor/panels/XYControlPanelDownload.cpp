// CXYControlPanel: the key checks, and what a download of the panel needs.
#include "editor/panels/HardPanelButtonValidator.h"
#include "editor/panels/XYControlPanel.h"

BOOL CXYControlPanel::CheckConfiguration(CNX_ErrorList& errors) {
  CHardPanelButtonValidator validator;
  validator.SetErrorList(&errors);
  return validator.ValidateHardPanel(this);
}

BOOL CXYControlPanel::CheckAllPages(CNX_ErrorList& errors) {
  const int nPages = GetLCDPages().GetPageCount();
  if (nPages == 0) return CheckConfiguration(errors);
  BOOL bResult = TRUE;
  for (int p = 0; p < nPages && bResult; ++p) {
    SelectLCDPage(p);
    bResult = CheckConfiguration(errors);
  }
  SelectLCDPage(0);
  return bResult;
}
