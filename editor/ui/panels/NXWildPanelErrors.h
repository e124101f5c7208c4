// CNXWildPanelErrors: the errors of an XY panel's sections of the wild
// panel file ("Panel Errors"), with the columns Section, Entry and
// Description of Error; "Re-Scan File" reads the sections again.
#pragma once

#include "editor/ui/panels/NXPanelFileErrorsDlg.h"

class CXYControlPanel;

class CNXWildPanelErrors : public CNXPanelFileErrorsDlg {
  DECLARE_DYNAMIC(CNXWildPanelErrors)
 public:
  static constexpr UINT IDD = 157;

  explicit CNXWildPanelErrors(CWnd* pParent = nullptr);
  ~CNXWildPanelErrors() override;

  void SetPanel(CXYControlPanel* pPanel);

 protected:
  BOOL Rescan(CNX_CStringList& errors) override;
  CString GetFilePath() const override;

 private:
  CXYControlPanel* m_pXYPanel = nullptr;
};
