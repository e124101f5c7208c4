/*
 * Asks whether a download goes to the selected, the changed or all devices, and leaves the answer
 * in m_nChoice. The counts m_nSelected and m_nChanged must be set before the dialog opens, because
 * OnInitDialog derives the captions, the enabled buttons and the first choice from them. After
 * that OnCommand updates the choice with each radio button command. A preference decides whether
 * "All Devices" is offered.
 */
#include "editor/ui/devicecomm/AboutToDownload.h"

#include "editor/base/support/NX_EditorContext.h"
#include "platform/core/String.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/UiStyles.h"
#include "platform/win/Messages.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CAboutToDownload, CDialog)

namespace {

// Built on first use and shared by later dialogs. WS_GROUP on the first radio button and on OK
// bounds the three buttons as one group.
const DialogTemplate& DownloadTemplate() {
  using namespace dlg;
  using D = CAboutToDownload;
  static const DialogTemplate t{
      D::IDD, "About to Download", 250, 120, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          GROUPBOX("Download To", -1, 7, 7, 90, 62),
          AUTORADIOBUTTON("Selected Device", D::IDC_SELECTED, 14, 20, 80, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Changed Device", D::IDC_CHANGED, 14, 34, 80, 10),
          AUTORADIOBUTTON("All Devices", D::IDC_ALL, 14, 48, 80, 10),
          LTEXT("", D::IDC_WARNING, 105, 7, 138, 84, SS_NOPREFIX),
          DEFPUSHBUTTON("OK", IDOK, 70, 99, 50, 14, WS_GROUP),
          PUSHBUTTON("Cancel", IDCANCEL, 130, 99, 50, 14),
      }};
  return t;
}

void OpenDownloadHelp(UINT nTopic) {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(nTopic, HH_HELP_CONTEXT);
}

// Moves a control down by some pixels.
void MoveDown(CWnd& dlg, int nId, int nPixels) {
  CWnd* pItem = dlg.GetDlgItem(nId);
  if (pItem == nullptr) return;
  CRect rc;
  pItem->GetWindowRect(&rc);
  dlg.ScreenToClient(&rc);
  pItem->MoveWindow(rc.left, rc.top + nPixels, rc.Width(), rc.Height());
}

}  // namespace

CAboutToDownload::CAboutToDownload(CWnd* pParent) : CDialog(DownloadTemplate(), pParent) {
  // The text must be in the table before OnInitDialog loads it by its ID.
  CResourceTable::Get().AddString(
      IDS_RESET_WARNING,
      "WARNING:\n\nDownloading to Altrivon/Morvessa frames requires a RESET operation which will switch the affected "
      "frames' destinations to Logical Source 1 (standard frames) or Disconnect (Combiner systems)");
  MapMessage(WM_COMMANDHELP, &CAboutToDownload::OnCommandHelp);
}

BOOL CAboutToDownload::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_WARNING, AfxLoadString(IDS_RESET_WARNING));
  CString text;
  // Counts of 0 and 1 keep the singular; 2 and above add the "s".
  text.Format("Selected Device%s", m_nSelected >= 2 ? "s" : "");
  SetDlgItemText(IDC_SELECTED, text);
  text.Format("Changed Device%s", m_nChanged >= 2 ? "s" : "");
  SetDlgItemText(IDC_CHANGED, text);

  const bool bAdvanced = GetEditorContext().GetPreferenceInt("AdvanceDownloadOptions", 1) != 0;
  if (bAdvanced) {
    GetDlgItem(IDC_ALL)->ShowWindow(SW_HIDE);
    MoveDown(*this, IDC_SELECTED, 5);
    MoveDown(*this, IDC_CHANGED, 15);
  } else {
    GetDlgItem(IDC_ALL)->ShowWindow(SW_SHOW);
  }
  // Checking a button from code sends no click, so m_nChoice is set by hand beside each
  // CheckRadioButton call.
  if (m_nSelected == 0) {
    GetDlgItem(IDC_SELECTED)->EnableWindow(FALSE);
    if (bAdvanced) {
      CheckRadioButton(IDC_SELECTED, IDC_ALL, IDC_CHANGED);
      m_nChoice = kChangedDevices;
    } else {
      GetDlgItem(IDC_CHANGED)->EnableWindow(FALSE);
      CheckRadioButton(IDC_SELECTED, IDC_ALL, IDC_ALL);
      m_nChoice = kAllDevices;
    }
  }
  if (!bAdvanced && m_nChanged == 0) GetDlgItem(IDC_CHANGED)->EnableWindow(FALSE);
  // Comes after the fallbacks so that an existing selection wins the first choice.
  if (m_nSelected > 0) {
    CheckRadioButton(IDC_SELECTED, IDC_ALL, IDC_SELECTED);
    m_nChoice = kSelectedDevices;
  }
  CenterWindow(GetParent());
  return TRUE;
}

BOOL CAboutToDownload::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDC_SELECTED:
      m_nChoice = kSelectedDevices;
      break;
    case IDC_CHANGED:
      m_nChoice = kChangedDevices;
      break;
    case IDC_ALL:
      m_nChoice = kAllDevices;
      break;
    default:
      break;
  }
  // Passed on in each case, so that the base class still sees OK and Cancel.
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CAboutToDownload::OnHelpInfo(HELPINFO*) {
  OpenDownloadHelp(kHelpTopic);
  return TRUE;
}

LRESULT CAboutToDownload::OnCommandHelp(WPARAM, LPARAM) {
  OpenDownloadHelp(kHelpTopic);
  return TRUE;
}
