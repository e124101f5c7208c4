#include "editor/app/shell/EditorPreferences.h"

#include <memory>

#include "editor/base/utilities/Preferences.h"
#include "platform/core/Profile.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CEditorPreferences, CDialog)

namespace {

using PrefsDlg = CEditorPreferences;

const DialogTemplate& PreferencesTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      PrefsDlg::IDD, "Editor Preferences", 303, 234, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          GROUPBOX("Hints: Router Database Editing", IDC_STATIC, 7, 7, 143, 28),
          AUTOCHECKBOX("Warn on Logical Re-Assignment", PrefsDlg::IDC_WARN_ON_DROP, 14, 19, 130, 10, WS_TABSTOP),
          GROUPBOX("Hints: Copy Panels", IDC_STATIC, 7, 38, 143, 28),
          AUTOCHECKBOX("Describe Copying Panels", PrefsDlg::IDC_COPY_PANELS_HINT, 14, 50, 130, 10, WS_TABSTOP),
          GROUPBOX("Hints: Override Configured Matrix", IDC_STATIC, 7, 69, 143, 28),
          AUTOCHECKBOX("Warn on copy to configured matrix", PrefsDlg::IDC_WARN_MATRIX_COPY, 14, 81, 130, 10,
                       WS_TABSTOP),
          GROUPBOX("Hints: Unknown Status Devices", IDC_STATIC, 7, 100, 143, 28),
          AUTOCHECKBOX("Warn on download unknown status", PrefsDlg::IDC_WARN_UNKNOWN_STATUS, 14, 112, 130, 10,
                       WS_TABSTOP),
          GROUPBOX("Hints: Panel Definition Editing", IDC_STATIC, 7, 131, 143, 40),
          AUTOCHECKBOX("Warn: Delete Panel Assignment", PrefsDlg::IDC_WARN_DELETE_ASSIGNMENT, 14, 143, 130, 10,
                       WS_TABSTOP),
          AUTOCHECKBOX("Warn: Panel Re-Assignment", PrefsDlg::IDC_WARN_REASSIGNMENT, 14, 155, 130, 10, WS_TABSTOP),
          GROUPBOX("Legacy Frame", PrefsDlg::IDC_LEGACY_GROUP, 155, 7, 141, 52),
          RADIOBUTTON("Leave Legacy Frames On Upload", PrefsDlg::IDC_LEGACY_LEAVE, 162, 19, 128, 10,
                      WS_GROUP | WS_TABSTOP),
          RADIOBUTTON("Delete Legacy Frames On Upload", PrefsDlg::IDC_LEGACY_DELETE, 162, 31, 128, 10),
          RADIOBUTTON("Prompt User On Upload", PrefsDlg::IDC_LEGACY_PROMPT, 162, 43, 128, 10),
          GROUPBOX("Hints: Morvessa && Pindral", IDC_STATIC, 155, 62, 141, 52, WS_GROUP),
          AUTOCHECKBOX("Remove generated files after download", PrefsDlg::IDC_DELETE_AFTER_DOWNLOAD, 162, 74, 130, 10,
                       WS_TABSTOP),
          AUTOCHECKBOX("Remove generated files after upload", PrefsDlg::IDC_DELETE_AFTER_UPLOAD, 162, 86, 130, 10,
                       WS_TABSTOP),
          AUTOCHECKBOX("Reboot device after download", PrefsDlg::IDC_REBOOT_AFTER_DOWNLOAD, 162, 98, 130, 10,
                       WS_TABSTOP),
          GROUPBOX("Hints: User Download Options", IDC_STATIC, 155, 117, 141, 28),
          RADIOBUTTON("Normal", PrefsDlg::IDC_DOWNLOAD_NORMAL, 162, 129, 55, 10, WS_GROUP | WS_TABSTOP),
          RADIOBUTTON("Advance", PrefsDlg::IDC_DOWNLOAD_ADVANCE, 222, 129, 60, 10),
          GROUPBOX("Hints: Logical DB-Sync Options", IDC_STATIC, 155, 148, 141, 28, WS_GROUP),
          AUTOCHECKBOX("Turn On Name Sync Automation", PrefsDlg::IDC_NAME_SYNC, 162, 160, 130, 10, WS_TABSTOP),
          AUTOCHECKBOX("Describe Drag and Drop", PrefsDlg::IDC_DESCRIBE_DRAGNDROP, 14, 180, 130, 10)
              .Hidden()
              .Disabled(),
          AUTOCHECKBOX("Warn On Insert And Delete", PrefsDlg::IDC_WARN_INSERT_DELETE, 14, 192, 130, 10)
              .Hidden()
              .Disabled(),
          DEFPUSHBUTTON("OK", IDOK, 190, 213, 50, 14, WS_GROUP),
          PUSHBUTTON("Cancel", IDCANCEL, 246, 213, 50, 14),
      }};
  return t;
}

}  // namespace

CEditorPreferences::CEditorPreferences(CWnd* pParent) : CDialog(PreferencesTemplate(), pParent) {
  MapCommandRange(IDC_LEGACY_LEAVE, IDC_LEGACY_PROMPT, &CEditorPreferences::OnLegacy);
  MapCommandRange(IDC_DOWNLOAD_NORMAL, IDC_DOWNLOAD_ADVANCE, &CEditorPreferences::OnDownloadOption);
  MapCommand(IDC_NAME_SYNC, &CEditorPreferences::OnNameSync);
  MapMessage(WM_COMMANDHELP, &CEditorPreferences::OnCommandHelp);
}

CEditorPreferences::~CEditorPreferences() = default;

void CEditorPreferences::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_DESCRIBE_DRAGNDROP, m_nDescribeDragnDrop);
  DDX_Check(pDX, IDC_WARN_ON_DROP, m_nWarnOnDrop);
  DDX_Check(pDX, IDC_WARN_INSERT_DELETE, m_nWarnOnInsertAndDelete);
  DDX_Check(pDX, IDC_WARN_DELETE_ASSIGNMENT, m_nWarnOnDeletePanelAssignments);
  DDX_Check(pDX, IDC_WARN_REASSIGNMENT, m_nWarnOnPanelReAssignment);
  DDX_Check(pDX, IDC_COPY_PANELS_HINT, m_nCopyPanelsHint);
  DDX_Check(pDX, IDC_WARN_MATRIX_COPY, m_nWarnOnMatrixCopy);
  DDX_Check(pDX, IDC_WARN_UNKNOWN_STATUS, m_nWarnOnUnknownStatus);
  DDX_Check(pDX, IDC_REBOOT_AFTER_DOWNLOAD, m_nMorvessaRebootAfterDownload);
  DDX_Check(pDX, IDC_DELETE_AFTER_DOWNLOAD, m_nMorvessaDeleteFilesAfterDownload);
  DDX_Check(pDX, IDC_DELETE_AFTER_UPLOAD, m_nMorvessaDeleteFilesAfterUpload);
}

BOOL CEditorPreferences::OnInitDialog() {
  CDialog::OnInitDialog();
  // Two old hints stay in the template, hidden and disabled.
  for (int id : {IDC_DESCRIBE_DRAGNDROP, IDC_WARN_INSERT_DELETE})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  // The editing hints belong to the panel personality; elsewhere they are
  // shown greyed, their values kept.
  if (GetPrivateProfileInt("Preferences", "Quillon", 0, CPreferences::kProfileFile) == 0)
    for (int id : {IDC_WARN_ON_DROP, IDC_DESCRIBE_DRAGNDROP, IDC_WARN_INSERT_DELETE, IDC_COPY_PANELS_HINT,
                   IDC_WARN_DELETE_ASSIGNMENT, IDC_WARN_REASSIGNMENT})
      if (CWnd* w = GetDlgItem(id)) w->EnableWindow(FALSE);
  if (m_nDeleteLegacy != 1 && m_nDeleteLegacy != 2) m_nDeleteLegacy = 0;
  CheckRadioButton(IDC_LEGACY_LEAVE, IDC_LEGACY_PROMPT, IDC_LEGACY_LEAVE + m_nDeleteLegacy);
  CheckRadioButton(IDC_DOWNLOAD_NORMAL, IDC_DOWNLOAD_ADVANCE,
                   m_nAdvanceDownloadOptions == 0 ? IDC_DOWNLOAD_NORMAL : IDC_DOWNLOAD_ADVANCE);
  CheckDlgButton(IDC_NAME_SYNC, m_nDBSyncSupport ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CEditorPreferences::OnLegacy(UINT nID) {
  CheckRadioButton(IDC_LEGACY_LEAVE, IDC_LEGACY_PROMPT, static_cast<int>(nID));
  m_nDeleteLegacy = static_cast<int>(nID) - IDC_LEGACY_LEAVE;
}

void CEditorPreferences::OnDownloadOption(UINT nID) {
  CheckRadioButton(IDC_DOWNLOAD_NORMAL, IDC_DOWNLOAD_ADVANCE, static_cast<int>(nID));
  m_nAdvanceDownloadOptions = nID == IDC_DOWNLOAD_NORMAL ? 0 : 1;
}

void CEditorPreferences::OnNameSync() { m_nDBSyncSupport = IsDlgButtonChecked(IDC_NAME_SYNC) ? 1 : 0; }

BOOL CEditorPreferences::OnHelpInfo(HELPINFO*) {
  OnCommandHelp(0, 0);
  return TRUE;
}

LRESULT CEditorPreferences::OnCommandHelp(WPARAM, LPARAM) {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
  return TRUE;
}

// CPreferences::Edit lives with its dialog so that the model library needs
// no windows.
int CPreferences::Edit(CWnd* pParent) {
  auto dlg = std::make_unique<CEditorPreferences>(pParent);
  dlg->m_nWarnOnDrop = m_nWarnOnDrop;
  dlg->m_nDescribeDragnDrop = m_nDescribeDragnDrop;
  dlg->m_nEnableAdvanced = m_nEnableAdvanced;
  dlg->m_nWarnOnInsertAndDelete = m_nWarnOnInsertAndDelete;
  dlg->m_nAllowCommands = m_nAllowCommands;
  dlg->m_nAllowLocalSalvos = m_nAllowLocalSalvos;
  dlg->m_nWarnOnDeletePanelAssignments = m_nWarnOnDeletePanelAssignments;
  dlg->m_nWarnOnPanelReAssignment = m_nWarnOnPanelReAssignment;
  dlg->m_nCopyPanelsHint = m_nCopyPanelsHint;
  dlg->m_nDeleteLegacy = m_nDeleteLegacy;
  dlg->m_nWarnOnMatrixCopy = m_nWarnOnMatrixCopy;
  dlg->m_nWarnOnUnknownStatus = m_nWarnOnUnknownStatus;
  dlg->m_nMorvessaRebootAfterDownload = m_nMorvessaRebootAfterDownload;
  dlg->m_nMorvessaDeleteFilesAfterDownload = m_nMorvessaDeleteFilesAfterDownload;
  dlg->m_nMorvessaDeleteFilesAfterUpload = m_nMorvessaDeleteFilesAfterUpload;
  dlg->m_nAdvanceDownloadOptions = m_nAdvanceDownloadOptions;
  dlg->m_nDBSyncSupport = m_nDBSyncSupport;
  const int result = static_cast<int>(dlg->DoModal());
  if (result == IDOK) {
    m_nWarnOnDrop = dlg->m_nWarnOnDrop;
    m_nDescribeDragnDrop = dlg->m_nDescribeDragnDrop;
    m_nEnableAdvanced = dlg->m_nEnableAdvanced;
    m_nWarnOnInsertAndDelete = dlg->m_nWarnOnInsertAndDelete;
    m_nAllowCommands = dlg->m_nAllowCommands;
    m_nAllowLocalSalvos = dlg->m_nAllowLocalSalvos;
    m_nWarnOnDeletePanelAssignments = dlg->m_nWarnOnDeletePanelAssignments;
    m_nWarnOnPanelReAssignment = dlg->m_nWarnOnPanelReAssignment;
    m_nCopyPanelsHint = dlg->m_nCopyPanelsHint;
    m_nDeleteLegacy = dlg->m_nDeleteLegacy;
    m_nWarnOnMatrixCopy = dlg->m_nWarnOnMatrixCopy;
    m_nWarnOnUnknownStatus = dlg->m_nWarnOnUnknownStatus;
    m_nMorvessaRebootAfterDownload = dlg->m_nMorvessaRebootAfterDownload;
    m_nMorvessaDeleteFilesAfterDownload = dlg->m_nMorvessaDeleteFilesAfterDownload;
    m_nMorvessaDeleteFilesAfterUpload = dlg->m_nMorvessaDeleteFilesAfterUpload;
    m_nAdvanceDownloadOptions = dlg->m_nAdvanceDownloadOptions;
    m_nDBSyncSupport = dlg->m_nDBSyncSupport;
    Save();
  }
  return result;
}
