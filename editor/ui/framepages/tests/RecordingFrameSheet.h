// A sheet that hosts frame pages in tests: it implements the pages' sheet
// interface and records each call as a line ("ShowPartitioningPage 1", ...),
// so a test reads what a page asked of its sheet.
#pragma once

#include <string>
#include <vector>

#include "editor/ui/framepages/FramePageSheet.h"
#include "platform/ui/PropertySheet.h"

class CRecordingFrameSheet : public CPropertySheet, public CNX_FramePageSheet {
 public:
  explicit CRecordingFrameSheet(bool bWizard = false, LPCSTR pszCaption = "Frame Pages")
      : CPropertySheet(pszCaption), m_bWizard(bWizard) {
    if (bWizard) SetWizardMode();
  }

  bool IsAddFrameWizard() const override { return m_bWizard; }
  void ShowPartitioningPage(BOOL bShow) override { Record("ShowPartitioningPage", bShow); }
  void ShowOutputMonitoringPage(BOOL bShow) override { Record("ShowOutputMonitoringPage", bShow); }
  void ShowFirmwarePage(BOOL bShow) override { Record("ShowFirmwarePage", bShow); }
  void ActivatePartitioningPage() override { calls.push_back("ActivatePartitioningPage"); }
  void EnableOK(BOOL bEnable) override { Record("EnableOK", bEnable); }

  std::vector<std::string> calls;

 private:
  void Record(const char* name, BOOL value) {
    calls.push_back(std::string(name) + (value ? " 1" : " 0"));
  }
  bool m_bWizard;
};
