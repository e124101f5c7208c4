// CNX_GPIPanelErrors: the errors of a GPI panel's block of the GPI panel
// file ("GPI Panel Errors"), with the columns Entry and Description of
// Error; "Re-Scan File" reads the block again through the panel.
#pragma once

#include "editor/ui/panels/NXPanelFileErrorsDlg.h"

class CNX_GPIOPanel;

class CNX_GPIPanelErrors : public CNXPanelFileErrorsDlg {
  DECLARE_DYNAMIC(CNX_GPIPanelErrors)
 public:
  static constexpr UINT IDD = 158;
  static constexpr DWORD kHelpTopic = 750;

  explicit CNX_GPIPanelErrors(CWnd* pParent = nullptr);
  ~CNX_GPIPanelErrors() override;

  void SetPanel(CNX_GPIOPanel* pPanel);

 protected:
  BOOL Rescan(CNX_CStringList& errors) override;
  CString GetFilePath() const override;
  DWORD GetHelpTopic() const override { return kHelpTopic; }

 private:
  CNX_GPIOPanel* m_pGpioPanel = nullptr;
};

// Makes the GPI errors dialog the one GPIO panels show from Edit.
void InstallPanelFileErrorDialogs();
