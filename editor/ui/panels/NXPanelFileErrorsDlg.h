// CNXPanelFileErrorsDlg: what the errors dialogs of the hand-edited panel
// files share (the GPI file: CNX_GPIPanelErrors; the wild file:
// CNXWildPanelErrors). It lists the error lines of one panel's part of the
// file in tabbed columns, titled "Panel <ID> Errors!". "Re-Scan File" reads
// the file again: when it is clean the dialog says so and ends with OK,
// else it shows the new lines. "Edit File" (or a double click on a line)
// opens the file in the user's text editor. The window's close box ends
// the dialog with OK.
#pragma once

#include <vector>

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CControlPanel;
class CNX_CStringList;

class CNXPanelFileErrorsDlg : public CDialog {
  DECLARE_DYNAMIC(CNXPanelFileErrorsDlg)
 public:
  static constexpr int IDC_RESCAN = 2;
  static constexpr int IDC_HELP_BUTTON = 3;
  static constexpr int IDC_EDIT_FILE = 4;
  static constexpr int IDC_ERROR_LIST = 1001;
  static constexpr int IDC_PRINT = 232;

  ~CNXPanelFileErrorsDlg() override;

  void SetPanel(CControlPanel* pPanel) { m_pPanel = pPanel; }
  void SetErrorList(CNX_CStringList* pErrors) { m_pErrors = pErrors; }

  BOOL OnInitDialog() override;
  // "Re-Scan File" (the button has the Cancel ID).
  void OnCancel() override;

 protected:
  CNXPanelFileErrorsDlg(const DialogTemplate& tmpl, std::vector<int> tabStops, CWnd* pParent);
  // Reads the panel's part of the file again into the list; TRUE when clean.
  virtual BOOL Rescan(CNX_CStringList& errors) = 0;
  // The file the panel's part is in.
  virtual CString GetFilePath() const = 0;
  // The help topic; 0 for none.
  virtual DWORD GetHelpTopic() const { return 0; }

  CControlPanel* m_pPanel = nullptr;
  CNX_CStringList* m_pErrors = nullptr;

 private:
  void FillList();
  void OnEditFile();
  void OnHelpButton();
  LRESULT OnClose(WPARAM, LPARAM);

  std::vector<int> m_tabStops;
};
