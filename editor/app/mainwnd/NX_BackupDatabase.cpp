/*
 * Runs the backup dialog, from saving a modified document to reporting the result. OnInitDialog
 * settles the document and the paths; OK then validates the settings, prepares the files and goes
 * to the PC or the router server branch. Both branches read the database through Source(), so in
 * workstation mode the working copy must be saved before either starts. The steps share
 * m_bCloseOnFinish, which starts set and is cleared by a step that fails, and it decides whether
 * the dialog closes or stays open for another try.
 */
#include "editor/app/mainwnd/NX_BackupDatabase.h"

#include <filesystem>
#include <system_error>

#include "editor/app/shell/NX_DatabaseFileSet.h"
#include "editor/app/shell/NX_DatabaseTransferWnd.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/widgets/NX_CustomFileDialog.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CNX_BackupDatabase, CDialog)

namespace {

using B = CNX_BackupDatabase;

// The PC's target group and the router server's group share one place:
// one of them shows at a time.
const DialogTemplate& BackupTemplate() {
  using namespace dlg;
  // Built on first use and then shared by reference. In the server group the list and the address
  // fields overlap as well (labels at y 76 and 78), and ShowServerControls shows one set or the
  // other.
  static const DialogTemplate t{
      B::IDD, "Backup Tessaline Database", 262, 164, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          AUTORADIOBUTTON("PC", B::IDC_PC, 7, 7, 40, 10, WS_GROUP),
          AUTORADIOBUTTON("Router Server", B::IDC_ROUTER_SERVER, 55, 7, 70, 10),
          LTEXT("Reference Database:", B::IDC_REFERENCE_LABEL, 7, 22, 90, 8),
          EDITTEXT(B::IDC_REFERENCE, 7, 32, 248, 12, ES_AUTOHSCROLL | ES_READONLY),
          GROUPBOX("Target Database", B::IDC_TARGET_GROUP, 7, 50, 248, 52),
          EDITTEXT(B::IDC_TARGET, 14, 62, 234, 12, ES_AUTOHSCROLL),
          PUSHBUTTON("Browse...", B::IDC_BROWSE, 14, 80, 60, 14),
          PUSHBUTTON("Original Database", B::IDC_ORIGINAL, 80, 80, 80, 14),
          AUTOCHECKBOX("Specify IP Address for backup", B::IDC_SPECIFY_ADDRESS, 7, 50, 150, 10),
          GROUPBOX("Database to Target Server", B::IDC_SERVER_GROUP, 7, 63, 248, 74),
          LTEXT("Database to Target Server:", B::IDC_SERVER_LABEL, 14, 76, 110, 8),
          COMBOBOX(B::IDC_SERVER_LIST, 14, 88, 234, 80),
          LTEXT("IP Address:", B::IDC_ADDRESS_LABEL, 14, 78, 50, 8),
          CONTROL("", B::IDC_ADDRESS, WC_IPADDRESS, WS_TABSTOP, 70, 76, 100, 12),
          LTEXT("Username:", B::IDC_USER_LABEL, 14, 97, 50, 8),
          EDITTEXT(B::IDC_USER, 70, 95, 100, 12, ES_AUTOHSCROLL),
          LTEXT("Password:", B::IDC_PASSWORD_LABEL, 14, 116, 50, 8),
          EDITTEXT(B::IDC_PASSWORD, 70, 114, 100, 12, ES_AUTOHSCROLL | ES_PASSWORD),
          DEFPUSHBUTTON("OK", B::IDC_OK, 86, 144, 50, 14),
          PUSHBUTTON("Cancel", IDCANCEL, 143, 144, 50, 14),
          PUSHBUTTON("Help", B::IDC_HELP_BUTTON, 200, 144, 50, 14),
          PUSHBUTTON("Advanced...", B::IDC_ADVANCED, 7, 144, 60, 14),
      }};
  return t;
}

}  // namespace

// Only stores the document and binds the buttons. A null document is resolved in OnInitDialog,
// when the dialog is really opened.
CNX_BackupDatabase::CNX_BackupDatabase(CWnd* pParent, CSadiraDoc* pDoc)
    : CNX_BackupRestoreDialog(BackupTemplate(), pParent, kServerControls, kHelpTopic) {
  m_pDoc = pDoc;
  MapCommand(IDC_OK, &CNX_BackupDatabase::OnOkButton);
  MapCommand(IDC_BROWSE, &CNX_BackupDatabase::OnBrowse);
  MapCommand(IDC_ORIGINAL, &CNX_BackupDatabase::OnOriginal);
}

CNX_BackupDatabase::~CNX_BackupDatabase() = default;

BOOL CNX_BackupDatabase::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pApp = GetSadiraApp();
  if (!m_pDoc && m_pApp) m_pDoc = m_pApp->GetActiveDocument();
  // The backup works from the files on disk, so unsaved changes would be missing from it.
  // Declining the save closes the dialog before any control is filled; IDOK here means closed, not
  // backed up.
  if (m_pDoc && m_pDoc->IsModified()) {
    if (MessageBox("The database was modified since the last save.  The database must be saved\nprior to "
                   "performing a backup.  Do you wish to save and continue with the\ndatabase backup?",
                   nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) {
      EndDialog(IDOK);
      return TRUE;
    }
    // A save that failed has told why: the files on disk are not what the
    // user sees, so nothing is backed up.
    if (!m_pDoc->OnSaveDocument(m_pDoc->GetPathName())) {
      EndDialog(IDOK);
      return TRUE;
    }
    m_bSavedOnEntry = 1;
  }
  auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SERVER_LIST));
  // FillRouterServerList walks the devices of m_pDoc, so the document has to be settled before
  // this call. Without a document the list stays empty.
  if (list) FillRouterServerList(*list);

  const CString database = m_pDoc ? m_pDoc->GetPathName() : CString();
  m_strReference = database;
  m_referencePath.SetPath(database);
  CString last;
  ReadLastBackupPath(last, database);
  m_targetPath.SetPath(last);
  m_targetPath.SetNameFrom("DBBackup.zip");
  // Kept apart from m_targetPath, which Browse and the OK check overwrite, so that OnOriginal can
  // bring the first offer back.
  m_strOfferedTarget = m_targetPath.GetFullPath();

  // IsWorkstationMode reads m_pApp and answers FALSE while it is null, so this must follow the
  // assignment at the top.
  m_bWorkstation = IsWorkstationMode() ? 1 : 0;
  if (m_bWorkstation) {
    // The working copy takes the database's path and changes just the title, which puts it in the
    // same folder under its own name.
    m_workingCopy.SetPath(database);
    m_workingCopy.SetTitle(kWorkingCopyTitle);
  }

  SetWindowText("Backup Tessaline Database");
  // The boxes hold paths (the workstation's reference is its configuration's
  // name, in the router's code page).
  SetPathEntry(GetDlgItem(IDC_TARGET));
  if (!m_bWorkstation) SetPathEntry(GetDlgItem(IDC_REFERENCE));
  SetDlgItemText(IDC_REFERENCE, m_bWorkstation ? GetWorkstationConfigName() : CString(m_referencePath.GetFullPath()));
  SetDlgItemText(IDC_TARGET, m_targetPath.GetFullPath());
  // The limit of 250 applies to what the user types or pastes. It does not cut the text set just
  // above, even if a path is longer.
  for (int id : {IDC_REFERENCE, IDC_TARGET}) SendDlgItemMessage(id, EM_LIMITTEXT, 250, 0);
  SetDlgItemText(IDC_ORIGINAL, "Original Database");
  GetDlgItem(IDC_ADVANCED)->ShowWindow(SW_HIDE);

  StartInPCMode(list);
  return TRUE;
}

// The order matters: PlaceFooter looks at which group is visible, so the groups are switched
// first. In the template the target group ends at 50 + 52 = 102 units and the server group at 63 +
// 74 = 137, so with the footer's gap of 10 the buttons start at 112 for the PC and 147 for a
// router server.
void CNX_BackupDatabase::ApplyLayout() {
  ShowItems(this, {IDC_TARGET_GROUP, IDC_TARGET, IDC_BROWSE, IDC_ORIGINAL}, m_bPCMode != 0);
  ShowServerControls(this, kServerControls, m_bPCMode != 0);
  PlaceFooter(this, {IDC_TARGET_GROUP, IDC_SERVER_GROUP}, {}, {IDC_OK, IDCANCEL, IDC_HELP_BUTTON, IDC_ADVANCED});
}

void CNX_BackupDatabase::OnBrowse() {
  // FALSE asks for the save form of the dialog, and OFN_OVERWRITEPROMPT has it confirm an existing
  // file. A path typed straight into the box gets no such question.
  CNX_CustomFileDialog dlg(FALSE, "da4", m_targetPath.GetFullPath(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           "Tessaline DB (*.da4,*.zip)|*.da4;*.zip||", this);
  dlg.SetTitle("Select Tessaline Database");
  if (dlg.DoModal() != IDOK) return;
  m_targetPath.SetPath(dlg.GetPathName());
  SetDlgItemText(IDC_TARGET, m_targetPath.GetFullPath());
}

void CNX_BackupDatabase::OnOriginal() {
  m_targetPath.SetPath(m_strOfferedTarget);
  SetDlgItemText(IDC_TARGET, m_targetPath.GetFullPath());
}

// Checks the settings for the chosen mode and shows the message itself when something is wrong, so
// the caller just stops on TRUE. For the PC it also sets m_bZipTarget, which picks archive or
// plain copy later.
BOOL CNX_BackupDatabase::ValidateSettings() {
  // Cleared at each attempt, because ReadTypedServerLogin sets it and an earlier try must not
  // leave it set.
  m_bTypedAddress = 0;
  if (!m_bPCMode) return CheckRouterServer("Backup Failed.  Router Server Settings not defined correctly for this frame.");
  CString text;
  GetDlgItemText(IDC_TARGET, text);
  if (text.IsEmpty()) {
    MessageBox("Target Database field empty.", nullptr, MB_ICONERROR);
    return TRUE;
  }
  const CNX_FilePath split(text);
  const CString ext = split.GetExtension();
  // Case is ignored, so DB.ZIP counts as an archive. A name that is just "zip" with no extension
  // is taken as one too, although "backup" without an extension is refused below.
  if (ext.CompareNoCase(".zip") == 0 || (ext.IsEmpty() && CString(split.GetTitle()) == "zip")) {
    m_bZipTarget = 1;
  } else if (ext.CompareNoCase(".da4") == 0) {
    m_bZipTarget = 0;
  } else {
    MessageBox("Invalid target database name.  Backup operation only valid with Tessaline \nDB files "
               "(\".da4\") and \".zip\".",
               nullptr, MB_ICONERROR);
    return TRUE;
  }
  // Stored only once the name is accepted; after a refusal m_targetPath keeps its earlier value.
  m_targetPath.SetPath(text);
  return FALSE;
}

// Drives one backup attempt from check to clean-up. The buttons are disabled first because message
// boxes and progress windows let input through, and a second click could start another backup
// inside this one.
void CNX_BackupDatabase::OnOkButton() {
  GetDlgItem(IDC_OK)->EnableWindow(FALSE);
  GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
  m_bCloseOnFinish = 1;
  if (ValidateSettings()) {
    m_bCloseOnFinish = 0;
  } else {
    // Preparation depends on the mode. An archive on the PC first has any old file of that name
    // removed, and a nonzero result from that counts as failure. In workstation mode the document
    // is saved to the working copy, which Source() then names; a missing document also fails here.
    // If the first half fails, the copy is not attempted.
    if ((m_bPCMode && m_bZipTarget && DeleteFileIfPresent(m_targetPath.GetFullPath()) != 0) ||
        (m_bWorkstation && !(m_pDoc && m_pDoc->SaveBackupCopy(m_workingCopy.GetFullPath())))) {
      MessageBox("The Backup has failed.", nullptr, MB_ICONERROR);
      m_bCloseOnFinish = 0;
    } else if (m_bPCMode) {
      BackupToPC();
    } else {
      BackupToRouterServer();
    }
    // The working copy was only the set to back up.
    if (m_bWorkstation) CNX_DatabaseFileSet::DeleteSet(m_workingCopy);
  }
  // Still set when no step has failed. Otherwise the dialog stays and the buttons come back, so
  // the user can change a setting and press OK again.
  if (m_bCloseOnFinish) {
    EndDialog(IDOK);
    return;
  }
  GetDlgItem(IDC_OK)->EnableWindow(TRUE);
  GetDlgItem(IDCANCEL)->EnableWindow(TRUE);
}

// The plain copy reports its own result, while the archive branch reports here, because
// ZipDatabaseFiles only returns a code and is shared with the router server backup.
void CNX_BackupDatabase::BackupToPC() {
  if (!m_bZipTarget) {
    CopyDatabaseFiles();
    return;
  }
  if (ZipDatabaseFiles() != 0) {
    MessageBox("The Backup has failed.", nullptr, MB_ICONERROR);
    m_bCloseOnFinish = 0;
    return;
  }
  // Remembered after success only, so a failed target is not offered the next time.
  WriteLastBackupPath(m_targetPath.GetFullPath());
  MessageBox("The backup completed successfully.", nullptr, MB_ICONINFORMATION);
}

// Copies the set file by file under the target name. When source and target are the same file, it
// says so and leaves m_bCloseOnFinish set, so the dialog closes without a copy.
void CNX_BackupDatabase::CopyDatabaseFiles() {
  // One file under two spellings is the same database: copying it over
  // itself would empty it.
  if (CNX_DatabaseFileSet::IsSameFile(Source().GetFullPath(), m_targetPath.GetFullPath())) {
    MessageBox("The reference and target database names are the same.  No backup performed.", nullptr,
               MB_ICONINFORMATION);
    return;
  }
  CNX_DatabaseTransferWnd window;
  // The callback holds a plain pointer to the window, so the window is declared first and must
  // stay alive until CopySet returns.
  const auto progress = OpenTransferWindow(this, window, "Backup %s Database", m_referencePath.GetTitle());
  BOOL ok = TRUE;
  // A yes just lets CopySet go ahead; no folder is created here. A no skips the copy and ends in
  // the failure message with the dialog still open.
  if (!CNX_DatabaseFileSet::FolderExists(m_targetPath.GetFolderPath())) {
    CString question;
    question.Format("Directory %s does not exist. Would you like to create it?", m_targetPath.GetFolderPath());
    ok = MessageBox(question, "Backup Databse", MB_YESNO | MB_ICONQUESTION) == IDYES;
  }
  if (ok)
    ok = CNX_DatabaseFileSet::CopySet(Source(), m_targetPath, "Transfer %s file to:", progress);
  window.DestroyWindow();
  if (ok) {
    WriteLastBackupPath(m_targetPath.GetFullPath());
    MessageBox("The backup completed successfully.", nullptr, MB_ICONINFORMATION);
  } else {
    m_bCloseOnFinish = 0;
    MessageBox("Backup to specified directory failed.", nullptr, MB_ICONERROR);
  }
}

// Packs Source() into the archive at ArchivePathOf(Source()) and, for a PC backup, moves it to the
// target. Returns 0 on success and nonzero otherwise; apart from the folder question, messages are
// left to the callers.
int CNX_BackupDatabase::ZipDatabaseFiles() {
  CNX_DatabaseTransferWnd window;
  int result = CNX_DatabaseFileSet::ZipSet(
      Source(), OpenTransferWindow(this, window, "Backup %s Database", m_referencePath.GetTitle()),
      m_targetPath.GetFullPath());
  window.DestroyWindow();
  // A router server backup stops here: BackupToRouterServer needs the archive where it was made,
  // to send it and then delete it.
  if (result != 0 || !m_bPCMode) return result;
  if (!CNX_DatabaseFileSet::FolderExists(m_targetPath.GetFolderPath())) {
    CString question;
    question.Format("Directory %s does not exist. Would you like to create it?", m_targetPath.GetFolderPath());
    if (MessageBox(question, "Backup Databse", MB_YESNO | MB_ICONQUESTION) != IDYES) return -1;
  }
  const CString archive = CNX_DatabaseFileSet::ArchivePathOf(Source());
  // When the user chose the very path the archive was made at, it is already in place and there is
  // nothing to move.
  if (CNX_DatabaseFileSet::IsSameFile(archive, m_targetPath.GetFullPath())) return 0;
  std::error_code ec;
  // An existing folder is not an error for this call. Its error code is not examined, since the
  // rename below overwrites it and fails by itself if the folder is missing.
  std::filesystem::create_directories(m_targetPath.GetFolderPath(), ec);
  std::filesystem::rename(archive.GetString(), m_targetPath.GetFullPath(), ec);
  if (ec) {
    // Another file system: copy, then remove.
    ec.clear();
    std::filesystem::copy_file(archive.GetString(), m_targetPath.GetFullPath(),
                               std::filesystem::copy_options::overwrite_existing, ec);
    DeleteFileIfPresent(archive);
  }
  // Holds the outcome of the last move step: the rename if that worked, else the copy.
  return ec ? -1 : 0;
}

// Packs, sends and cleans up. The server, login and folder must already be in the members that
// TransferArchive reads, which is why the settings are checked before this runs.
void CNX_BackupDatabase::BackupToRouterServer() {
  const int zipped = ZipDatabaseFiles();
  const CString archive = CNX_DatabaseFileSet::ArchivePathOf(Source());
  // The short circuit keeps a transfer from starting when packing failed.
  const BOOL sent = zipped == 0 && TransferArchive(this, TRUE, archive);
  if (sent) {
    MessageBox("The backup completed successfully.", nullptr, MB_ICONINFORMATION);
  } else {
    CString text = "The backup failed.";
    if (zipped != 0) text += "  Unable to create .zip file.";
    MessageBox(text, nullptr, MB_ICONERROR);
    m_bCloseOnFinish = 0;
  }
  // Here the archive was just the parcel for the transfer, so it goes whether or not the server
  // took it.
  DeleteFileIfPresent(archive);
}
