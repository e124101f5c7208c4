// CNX_FramePageSheet: what the Altrivon and Morvessa frame pages ask of the
// sheet that hosts them. The frame edit sheet and the add-frame wizard both
// implement it; a page finds it by casting its parent sheet.
#pragma once

#include "platform/core/WinTypes.h"

class CNX_FramePageSheet {
 public:
  virtual ~CNX_FramePageSheet();

  // True for the add-frame wizard, false for the frame edit sheet: the pages
  // set wizard buttons and add or remove pages only in the wizard.
  virtual bool IsAddFrameWizard() const = 0;

  // Edit sheet: inserts the partitioning page after the matrix page, or
  // removes it. Wizard: adds it at the end, or removes it.
  virtual void ShowPartitioningPage(BOOL bShow) = 0;
  // Edit sheet only: the output monitoring page before the detected pages.
  virtual void ShowOutputMonitoringPage(BOOL bShow) = 0;
  // Wizard only: the firmware page at the end.
  virtual void ShowFirmwarePage(BOOL bShow) = 0;
  // Makes the partitioning page the active one (the wizard also sets its
  // buttons for the frame's control style).
  virtual void ActivatePartitioningPage() = 0;
  // Edit sheet only: enables or disables the sheet's OK button.
  virtual void EnableOK(BOOL bEnable) = 0;
};
