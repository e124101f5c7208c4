/*
 * Shows the error lines of one panel and lets the user edit the file and check it again in the
 * same dialog. The derived class supplies the rescan, the file path and the help topic. The error
 * list is the caller's: a rescan empties and refills it in place, so the caller finds the latest
 * lines there afterwards. Panel and list must be set before the dialog opens, because OnInitDialog
 * reads both.
 */
#include "editor/ui/panels/NXPanelFileErrorsDlg.h"

#include "editor/link/NX_CStringList.h"
#include "editor/model/panels/ControlPanel.h"
#include "platform/core/Process.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CNXPanelFileErrorsDlg, CDialog)

CNXPanelFileErrorsDlg::CNXPanelFileErrorsDlg(const DialogTemplate& tmpl, std::vector<int> tabStops, CWnd* pParent)
    : CDialog(tmpl, pParent), m_tabStops(std::move(tabStops)) {
  MapCommand(IDC_EDIT_FILE, &CNXPanelFileErrorsDlg::OnEditFile);
  MapCommand(IDC_HELP_BUTTON, &CNXPanelFileErrorsDlg::OnHelpButton);
  // Print is accepted and does nothing.
  MapCommand(IDC_PRINT, std::function<void()>([] {}));
  MapControl(LBN_DBLCLK, IDC_ERROR_LIST, &CNXPanelFileErrorsDlg::OnEditFile);
  // The close box needs its own handler: by default it would arrive as Cancel, and that ID belongs
  // to the rescan button.
  MapMessage(WM_CLOSE, &CNXPanelFileErrorsDlg::OnClose);
}

CNXPanelFileErrorsDlg::~CNXPanelFileErrorsDlg() = default;

BOOL CNXPanelFileErrorsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // F1 opens the page its Help button opens.
  CWnd::SetHelpTopic(static_cast<UINT>(GetHelpTopic()));
  CString title;
  title.Format("Panel %d Errors!", m_pPanel != nullptr ? m_pPanel->GetPanelId() : 0);
  SetWindowText(title);
  if (auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_ERROR_LIST)))
    pList->SetTabStops(static_cast<int>(m_tabStops.size()), m_tabStops.data());
  FillList();
  MessageBeep(MB_ICONINFORMATION);
  CenterWindow();
  return TRUE;
}

void CNXPanelFileErrorsDlg::FillList() {
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_ERROR_LIST));
  if (pList == nullptr) return;
  pList->ResetContent();
  for (int i = 0; m_pErrors != nullptr && i < m_pErrors->GetCount(); ++i) pList->AddString(*m_pErrors->GetAt(i));
}

// Escape lands here too, since it sends the same ID as the button. The base is not called, so the
// dialog stays open while errors remain. The list is emptied before the scan, or the old lines
// would stand beside the new ones.
void CNXPanelFileErrorsDlg::OnCancel() {
  if (m_pErrors == nullptr) return;
  m_pErrors->RemoveAll();
  if (Rescan(*m_pErrors)) {
    if (auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_ERROR_LIST))) pList->ResetContent();
    AfxMessageBox("All errors have been corrected!", MB_OK | MB_ICONINFORMATION);
    EndDialog(IDOK);
    return;
  }
  FillList();
}

void CNXPanelFileErrorsDlg::OnEditFile() { OpenInTextEditor(GetFilePath()); }

void CNXPanelFileErrorsDlg::OnHelpButton() {
  if (GetHelpTopic() == 0) return;
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(GetHelpTopic(), HH_HELP_CONTEXT);
}

LRESULT CNXPanelFileErrorsDlg::OnClose(WPARAM, LPARAM) {
  EndDialog(IDOK);
  return 0;
}
