/*
 * Builds and runs a modal dialog whose check boxes and radio buttons edit a set of integer
 * preference values. CPreferences::Edit copies its members into the dialog, runs it, and on OK
 * copies them back and saves. Between those points the values take two routes: most check boxes go
 * through DoDataExchange, while the legacy choice, the download mode and name sync are set up in
 * OnInitDialog and tracked click by click by their command handlers. A new preference therefore
 * needs a control in the template, one of these two routes, and both copies in Edit.
 */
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

// Two columns of groups. Each column is as wide as its longest text needs
// at the dialog font, so that nothing is cut on a 1366 x 768 screen.
constexpr int kLeftGroupX = 7, kLeftGroupCx = 146, kLeftX = 14, kLeftCx = 136;
// The right group starts 5 units after the left one ends (7 + 146 = 153, then 158). The dialog
// ends 7 units past the right group, so its width is 158 + 160 + 7 = 325, and the button positions
// are counted back from that.
constexpr int kRightGroupX = 158, kRightGroupCx = 160, kRightX = 165, kRightCx = 150;
constexpr int kDialogCx = kRightGroupX + kRightGroupCx + 7;

// Describes the layout in code. The template is a function-local static, built on the first call
// and shared by later dialogs, so the reference handed to the CDialog constructor stays valid
// after the call returns.
const DialogTemplate& PreferencesTemplate() {
  using namespace dlg;
  // WS_GROUP marks where a keyboard group starts. The first radio button of each set carries it,
  // and so does the group box following the set, which keeps the arrow keys inside one set. Moving
  // or inserting controls between these markers changes which buttons belong together.
  static const DialogTemplate t{
      PrefsDlg::IDD, "Editor Preferences", kDialogCx, 234, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          GROUPBOX("Hints: Router Database Editing", IDC_STATIC, kLeftGroupX, 7, kLeftGroupCx, 28),
          AUTOCHECKBOX("Warn on Logical Re-Assignment", PrefsDlg::IDC_WARN_ON_DROP, kLeftX, 19, kLeftCx, 10,
                       WS_TABSTOP),
          GROUPBOX("Hints: Copy Panels", IDC_STATIC, kLeftGroupX, 38, kLeftGroupCx, 28),
          AUTOCHECKBOX("Describe Copying Panels", PrefsDlg::IDC_COPY_PANELS_HINT, kLeftX, 50, kLeftCx, 10, WS_TABSTOP),
          GROUPBOX("Hints: Override Configured Matrix", IDC_STATIC, kLeftGroupX, 69, kLeftGroupCx, 28),
          AUTOCHECKBOX("Warn on copy to configured matrix", PrefsDlg::IDC_WARN_MATRIX_COPY, kLeftX, 81, kLeftCx, 10,
                       WS_TABSTOP),
          GROUPBOX("Hints: Unknown Status Devices", IDC_STATIC, kLeftGroupX, 100, kLeftGroupCx, 28),
          AUTOCHECKBOX("Warn on download unknown status", PrefsDlg::IDC_WARN_UNKNOWN_STATUS, kLeftX, 112, kLeftCx, 10,
                       WS_TABSTOP),
          GROUPBOX("Hints: Panel Definition Editing", IDC_STATIC, kLeftGroupX, 131, kLeftGroupCx, 40),
          AUTOCHECKBOX("Warn: Delete Panel Assignment", PrefsDlg::IDC_WARN_DELETE_ASSIGNMENT, kLeftX, 143, kLeftCx, 10,
                       WS_TABSTOP),
          AUTOCHECKBOX("Warn: Panel Re-Assignment", PrefsDlg::IDC_WARN_REASSIGNMENT, kLeftX, 155, kLeftCx, 10,
                       WS_TABSTOP),
          GROUPBOX("Legacy Frame", PrefsDlg::IDC_LEGACY_GROUP, kRightGroupX, 7, kRightGroupCx, 52),
          RADIOBUTTON("Leave Legacy Frames On Upload", PrefsDlg::IDC_LEGACY_LEAVE, kRightX, 19, kRightCx, 10,
                      WS_GROUP | WS_TABSTOP),
          RADIOBUTTON("Delete Legacy Frames On Upload", PrefsDlg::IDC_LEGACY_DELETE, kRightX, 31, kRightCx, 10),
          RADIOBUTTON("Prompt User On Upload", PrefsDlg::IDC_LEGACY_PROMPT, kRightX, 43, kRightCx, 10),
          GROUPBOX("Hints: Morvessa && Pindral", IDC_STATIC, kRightGroupX, 62, kRightGroupCx, 52, WS_GROUP),
          AUTOCHECKBOX("Remove generated files after download", PrefsDlg::IDC_DELETE_AFTER_DOWNLOAD, kRightX, 74,
                       kRightCx, 10, WS_TABSTOP),
          AUTOCHECKBOX("Remove generated files after upload", PrefsDlg::IDC_DELETE_AFTER_UPLOAD, kRightX, 86, kRightCx,
                       10, WS_TABSTOP),
          AUTOCHECKBOX("Reboot device after download", PrefsDlg::IDC_REBOOT_AFTER_DOWNLOAD, kRightX, 98, kRightCx, 10,
                       WS_TABSTOP),
          GROUPBOX("Hints: User Download Options", IDC_STATIC, kRightGroupX, 117, kRightGroupCx, 28),
          RADIOBUTTON("Normal", PrefsDlg::IDC_DOWNLOAD_NORMAL, kRightX, 129, 55, 10, WS_GROUP | WS_TABSTOP),
          RADIOBUTTON("Advance", PrefsDlg::IDC_DOWNLOAD_ADVANCE, kRightX + 60, 129, 60, 10),
          GROUPBOX("Hints: Logical DB-Sync Options", IDC_STATIC, kRightGroupX, 148, kRightGroupCx, 28, WS_GROUP),
          AUTOCHECKBOX("Turn On Name Sync Automation", PrefsDlg::IDC_NAME_SYNC, kRightX, 160, kRightCx, 10, WS_TABSTOP),
          AUTOCHECKBOX("Describe Drag and Drop", PrefsDlg::IDC_DESCRIBE_DRAGNDROP, kLeftX, 180, 130, 10)
              .Hidden()
              .Disabled(),
          AUTOCHECKBOX("Warn On Insert And Delete", PrefsDlg::IDC_WARN_INSERT_DELETE, kLeftX, 192, 130, 10)
              .Hidden()
              .Disabled(),
          DEFPUSHBUTTON("OK", IDOK, kDialogCx - 113, 213, 50, 14, WS_GROUP),
          PUSHBUTTON("Cancel", IDCANCEL, kDialogCx - 57, 213, 50, 14),
      }};
  return t;
}

}  // namespace

// The two ranges rely on consecutive control IDs: 656 to 658 for the legacy choice and 659 to 660
// for the download mode. An ID inserted into or taken out of a range would send the wrong commands
// to these handlers and break the arithmetic in OnLegacy.
CEditorPreferences::CEditorPreferences(CWnd* pParent) : CDialog(PreferencesTemplate(), pParent) {
  MapCommandRange(IDC_LEGACY_LEAVE, IDC_LEGACY_PROMPT, &CEditorPreferences::OnLegacy);
  MapCommandRange(IDC_DOWNLOAD_NORMAL, IDC_DOWNLOAD_ADVANCE, &CEditorPreferences::OnDownloadOption);
  MapCommand(IDC_NAME_SYNC, &CEditorPreferences::OnNameSync);
  // WM_COMMANDHELP is the framework's help request; it ends in the same handler that OnHelpInfo
  // calls.
  MapMessage(WM_COMMANDHELP, &CEditorPreferences::OnCommandHelp);
}

CEditorPreferences::~CEditorPreferences() = default;

// Moves the eleven plain check boxes in both directions. Hidden and disabled boxes are exchanged
// too, which is how their values survive an OK unchanged. The radio buttons and the name sync box
// are absent here because their handlers write the members directly.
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

// The base call comes first because it performs the initial exchange that fills the check boxes;
// the steps after it work on existing controls. The profile lookup defaults to 0, so a missing
// entry greys the editing hints just as an explicit 0 does.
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
  // The value is used as an offset from the first radio ID, so it must be 0, 1 or 2. A stored 5
  // would give 656 + 5 = 661, which lies outside the group; it becomes 0 here, and an OK then
  // saves that 0.
  if (m_nDeleteLegacy != 1 && m_nDeleteLegacy != 2) m_nDeleteLegacy = 0;
  // Leave is 0, delete is 1 and prompt is 2: a value of 2 checks 656 + 2 = 658, the prompt button.
  CheckRadioButton(IDC_LEGACY_LEAVE, IDC_LEGACY_PROMPT, IDC_LEGACY_LEAVE + m_nDeleteLegacy);
  // Any non-zero value selects the second button. The member itself is left as it was until the
  // user clicks one of the two.
  CheckRadioButton(IDC_DOWNLOAD_NORMAL, IDC_DOWNLOAD_ADVANCE,
                   m_nAdvanceDownloadOptions == 0 ? IDC_DOWNLOAD_NORMAL : IDC_DOWNLOAD_ADVANCE);
  CheckDlgButton(IDC_NAME_SYNC, m_nDBSyncSupport ? BST_CHECKED : BST_UNCHECKED);
  // TRUE lets the dialog manager place the initial focus.
  return TRUE;
}

// The template uses RADIOBUTTON, not an automatic style, so a click does not move the mark by
// itself; CheckRadioButton does that. The ID is then turned back into the stored value, for
// example 657 - 656 = 1 for delete.
void CEditorPreferences::OnLegacy(UINT nID) {
  CheckRadioButton(IDC_LEGACY_LEAVE, IDC_LEGACY_PROMPT, static_cast<int>(nID));
  m_nDeleteLegacy = static_cast<int>(nID) - IDC_LEGACY_LEAVE;
}

// As in OnLegacy, the mark is moved by hand. The member becomes exactly 0 or 1.
void CEditorPreferences::OnDownloadOption(UINT nID) {
  CheckRadioButton(IDC_DOWNLOAD_NORMAL, IDC_DOWNLOAD_ADVANCE, static_cast<int>(nID));
  m_nAdvanceDownloadOptions = nID == IDC_DOWNLOAD_NORMAL ? 0 : 1;
}

// The box is an automatic one and has already toggled when this command arrives, so its current
// state is the new value.
void CEditorPreferences::OnNameSync() { m_nDBSyncSupport = IsDlgButtonChecked(IDC_NAME_SYNC) ? 1 : 0; }

// Forwards to OnCommandHelp with dummy arguments, which that handler ignores. TRUE reports the
// request as handled.
BOOL CEditorPreferences::OnHelpInfo(HELPINFO*) {
  OnCommandHelp(0, 0);
  return TRUE;
}

// Opens the topic by its numeric context ID. Without an application object nothing opens, yet the
// message still counts as handled.
LRESULT CEditorPreferences::OnCommandHelp(WPARAM, LPARAM) {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
  return TRUE;
}

// CPreferences::Edit lives with its dialog so that the model library needs
// no windows.
int CPreferences::Edit(CWnd* pParent) {
  // The members must be filled before DoModal, since OnInitDialog reads them to set the controls.
  // The unique_ptr frees the dialog on return, after the values were read back.
  auto dlg = std::make_unique<CEditorPreferences>(pParent);
  dlg->m_nWarnOnDrop = m_nWarnOnDrop;
  dlg->m_nDescribeDragnDrop = m_nDescribeDragnDrop;
  // This value and the two m_nAllow ones have no control but still have to be copied in. Otherwise
  // the copy back on OK would replace a stored 0 with the dialog's default of 1.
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
  // Blocks until the dialog closes. The handlers change the dialog's own members meanwhile, so a
  // cancel leaves this object untouched.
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
    // Saving comes after the last copy so that the stored set is complete; any result other than
    // IDOK saves nothing.
    Save();
  }
  // The raw dialog result lets the caller tell an accepted edit from a cancelled one.
  return result;
}
