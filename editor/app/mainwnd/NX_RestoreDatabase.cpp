#include "editor/app/mainwnd/NX_RestoreDatabase.h"

#include <cstdlib>
#include <filesystem>
#include <string>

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

IMPLEMENT_DYNAMIC(CNX_RestoreDatabase, CDialog)

namespace {

using R = CNX_RestoreDatabase;

// The PC's reference group and the router server's group share one place.
const DialogTemplate& RestoreTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      R::IDD, "Restore Tessaline Database", 262, 178, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          AUTORADIOBUTTON("PC", R::IDC_PC, 7, 7, 40, 10, WS_GROUP),
          AUTORADIOBUTTON("Router Server", R::IDC_ROUTER_SERVER, 55, 7, 70, 10),
          AUTOCHECKBOX("Specify IP Address for Restore", R::IDC_SPECIFY_ADDRESS, 7, 22, 150, 10),
          GROUPBOX("Reference Database", R::IDC_REFERENCE_GROUP, 7, 22, 248, 52),
          EDITTEXT(R::IDC_REFERENCE, 14, 34, 234, 12, ES_AUTOHSCROLL),
          PUSHBUTTON("Browse...", R::IDC_BROWSE, 14, 52, 60, 14),
          PUSHBUTTON("Current Database", R::IDC_ORIGINAL, 80, 52, 80, 14),
          GROUPBOX("Reference Database from Router Server", R::IDC_SERVER_GROUP, 7, 35, 248, 74),
          LTEXT("IP Address:", R::IDC_ADDRESS_LABEL, 14, 50, 50, 8),
          CONTROL("", R::IDC_ADDRESS, WC_IPADDRESS, WS_TABSTOP, 70, 48, 100, 12),
          LTEXT("Username:", R::IDC_USER_LABEL, 14, 69, 50, 8),
          EDITTEXT(R::IDC_USER, 70, 67, 100, 12, ES_AUTOHSCROLL),
          LTEXT("Password:", R::IDC_PASSWORD_LABEL, 14, 88, 50, 8),
          EDITTEXT(R::IDC_PASSWORD, 70, 86, 100, 12, ES_AUTOHSCROLL | ES_PASSWORD),
          LTEXT("Reference Database from Router Server:", R::IDC_SERVER_LABEL, 14, 48, 160, 8),
          COMBOBOX(R::IDC_SERVER_LIST, 14, 60, 234, 80),
          LTEXT("Target Database:", R::IDC_TARGET_LABEL, 7, 116, 90, 8),
          EDITTEXT(R::IDC_TARGET, 7, 126, 248, 12, ES_AUTOHSCROLL | ES_READONLY),
          DEFPUSHBUTTON("OK", R::IDC_OK, 86, 158, 50, 14),
          PUSHBUTTON("Cancel", IDCANCEL, 143, 158, 50, 14),
          PUSHBUTTON("Help", R::IDC_HELP_BUTTON, 200, 158, 50, 14),
          PUSHBUTTON("Advanced...", R::IDC_ADVANCED, 7, 158, 60, 14),
      }};
  return t;
}

}  // namespace

CNX_RestoreDatabase::CNX_RestoreDatabase(CWnd* pParent, CSadiraDoc* pDoc)
    : CNX_BackupRestoreDialog(RestoreTemplate(), pParent, kServerControls, kHelpTopic) {
  m_pDoc = pDoc;
  MapCommand(IDC_OK, &CNX_RestoreDatabase::OnOkButton);
  MapCommand(IDC_BROWSE, &CNX_RestoreDatabase::OnBrowse);
  MapCommand(IDC_ORIGINAL, std::function<void()>([this] {
               m_referencePath.SetPath(m_strReference);
               SetDlgItemText(IDC_REFERENCE, m_referencePath.GetFullPath());
             }));
}

CNX_RestoreDatabase::~CNX_RestoreDatabase() = default;

BOOL CNX_RestoreDatabase::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pApp = GetSadiraApp();
  if (!m_pDoc && m_pApp) m_pDoc = m_pApp->GetActiveDocument();
  auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SERVER_LIST));
  if (list) FillRouterServerList(*list);
  const CString database = m_pDoc ? m_pDoc->GetPathName() : CString();
  ReadLastBackupPath(m_strReference, database);
  m_referencePath.SetPath(m_strReference);
  m_strOfferedTarget = database;
  m_targetPath.SetPath(database);

  m_bWorkstation = IsWorkstationMode() ? 1 : 0;

  SetWindowText("Restore Tessaline Database");
  // The boxes hold paths (the workstation's target is its configuration's
  // name, in the router's code page).
  SetPathEntry(GetDlgItem(IDC_REFERENCE));
  if (!m_bWorkstation) SetPathEntry(GetDlgItem(IDC_TARGET));
  SetDlgItemText(IDC_REFERENCE, m_referencePath.GetFullPath());
  SetDlgItemText(IDC_TARGET, m_bWorkstation ? GetWorkstationConfigName() : CString(m_targetPath.GetFullPath()));
  for (int id : {IDC_REFERENCE, IDC_TARGET}) SendDlgItemMessage(id, EM_LIMITTEXT, 250, 0);
  SetDlgItemText(IDC_ORIGINAL, "Original Database");
  GetDlgItem(IDC_ADVANCED)->ShowWindow(SW_HIDE);

  StartInPCMode(list);
  return TRUE;
}

void CNX_RestoreDatabase::ApplyLayout() {
  ShowItems(this, {IDC_REFERENCE_GROUP, IDC_REFERENCE, IDC_BROWSE, IDC_ORIGINAL}, m_bPCMode != 0);
  ShowServerControls(this, kServerControls, m_bPCMode != 0);
  PlaceFooter(this, {IDC_REFERENCE_GROUP, IDC_SERVER_GROUP}, {IDC_TARGET_LABEL, IDC_TARGET}, {IDC_OK, IDCANCEL, IDC_HELP_BUTTON, IDC_ADVANCED});
}

void CNX_RestoreDatabase::OnBrowse() {
  CNX_CustomFileDialog dlg(TRUE, "da4", m_referencePath.GetFullPath(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                           "Tessaline DB (*.da4,*.zip)|*.da4;*.zip||", this);
  dlg.SetTitle("Select Tessaline Database");
  if (dlg.DoModal() != IDOK) return;
  m_referencePath.SetPath(dlg.GetPathName());
  SetDlgItemText(IDC_REFERENCE, m_referencePath.GetFullPath());
}

BOOL CNX_RestoreDatabase::ValidateSettings() {
  m_bTypedAddress = 0;
  if (!m_bPCMode) return CheckRouterServer("Restore Failed.\n\nRouter Server Settings not defined correctly for this frame.");
  CString text;
  GetDlgItemText(IDC_REFERENCE, text);
  if (text.IsEmpty()) {
    MessageBox("Reference Database field empty.", nullptr, MB_ICONERROR);
    return TRUE;
  }
  const CString ext = CNX_FilePath(text).GetExtension();
  if (ext.CompareNoCase(".zip") == 0) {
    m_bZipSource = 1;
  } else if (ext.CompareNoCase(".da4") == 0) {
    m_bZipSource = 0;
  } else {
    MessageBox("Invalid reference database name.  Restore operation only valid with Tessaline \nDB files "
               "(\".da4\")and \".zip\".",
               nullptr, MB_ICONERROR);
    return TRUE;
  }
  m_referencePath.SetPath(text.Left(251));
  return FALSE;
}

void CNX_RestoreDatabase::OnOkButton() {
  GetDlgItem(IDC_OK)->EnableWindow(FALSE);
  GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
  m_nResult = 1;
  if (ValidateSettings()) {
    m_nResult = 0;
  } else {
    CString question;
    question.Format("Restore operation will replace the current %s.\n\rDo you wish to continue?",
                    m_bWorkstation ? "configuration" : "database");
    if (MessageBox(question, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) {
      m_nResult = 0;
    } else {
      if (!m_bPCMode) RestoreFromRouterServer();
      else if (m_bZipSource) RestoreFromArchive();
      else RestoreFromDatabaseFile();
      if (m_nResult == 1 && m_bWorkstation) {
        MessageBox("The database was successfully restored.", nullptr, MB_ICONINFORMATION);
        if (m_pDoc) m_pDoc->SetModifiedFlag(TRUE);
      }
    }
  }
  if (m_nResult == 1) {
    EndDialog(IDOK);
    return;
  }
  GetDlgItem(IDC_OK)->EnableWindow(TRUE);
  GetDlgItem(IDCANCEL)->EnableWindow(TRUE);
}

void CNX_RestoreDatabase::RestoreFromDatabaseFile() {
  // One file under two spellings: nothing to copy, and copying it over
  // itself would empty it.
  if (CNX_DatabaseFileSet::IsSameFile(m_referencePath.GetFullPath(), m_targetPath.GetFullPath())) return;
  CNX_DatabaseTransferWnd window;
  const auto progress = OpenTransferWindow(this, window, "Restore %s Database", m_referencePath.GetTitle());
  CString error;
  const BOOL ok = CNX_DatabaseFileSet::RestoreSet(m_referencePath, m_targetPath, progress, error);
  window.DestroyWindow();
  if (!ok && !error.IsEmpty()) MessageBox(error, nullptr, MB_ICONERROR);
  if (ok) {
    WriteLastBackupPath(m_referencePath.GetFullPath());
    return;
  }
  m_nResult = 0;
  CString text;
  text.Format("Unable to restore database, %s", m_referencePath.GetFullPath());
  MessageBox(text, nullptr, MB_ICONINFORMATION);
}

void CNX_RestoreDatabase::RestoreFromArchive() {
  // The archive is checked whole and unpacked only when nothing in it
  // could land elsewhere.
  CString detail;
  CNX_DatabaseTransferWnd window;
  CNX_DatabaseFileSet::Progress progress;
  if (m_bWorkstation) progress = OpenTransferWindow(this, window, "%s", "Unzipping Backup.zip");
  const int result = UnpackOntoTarget(m_referencePath.GetFullPath(), detail, progress);
  if (window.GetSafeHwnd()) window.DestroyWindow();
  if (result != 0) {
    m_nResult = 0;
    CString text;
    text.Format("Unable to uncompress, %s", m_referencePath.GetFullPath());
    MessageBox(text, nullptr, MB_ICONINFORMATION);
    return;
  }
  WriteLastBackupPath(m_referencePath.GetFullPath());
}

int CNX_RestoreDatabase::UnpackOntoTarget(const char* archive, CString& detail,
                                          const CNX_DatabaseFileSet::Progress& progress) {
  CString error;
  if (!m_bWorkstation)
    return CNX_DatabaseFileSet::ExtractSet(archive, m_targetPath.GetFolderPath(), m_targetPath.GetTitle(), error);
  // A private folder of the system's temporary folder, removed afterwards.
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "sadira-restore-XXXXXX").string();
  if (ec || !::mkdtemp(pattern.data())) return -1;
  const std::string folder = pattern;
  int result = CNX_DatabaseFileSet::ExtractSet(archive, folder.c_str(), m_targetPath.GetTitle(), error);
  if (result == 0) {
    const CNX_FilePath extracted((folder + "/" + m_targetPath.GetFileName()).c_str());
    if (progress) progress("Restoring files", m_targetPath.GetFullPath());
    if (!CNX_DatabaseFileSet::RestoreSet(extracted, m_targetPath, progress, error)) {
      if (!error.IsEmpty()) MessageBox(error, nullptr, MB_ICONERROR);
      detail = error;
      result = -1;
    }
  }
  std::filesystem::remove_all(folder, ec);
  return result;
}

void CNX_RestoreDatabase::RestoreFromRouterServer() {
  const CString archive = CNX_DatabaseFileSet::ArchivePathOf(m_targetPath);
  DeleteFileIfPresent(archive);
  CString detail;
  BOOL ok = TransferArchive(this, FALSE, archive);
  if (ok) {
    CNX_DatabaseTransferWnd window;
    const auto progress = OpenTransferWindow(this, window, "%s", "Unzipping Backup.zip");
    progress("Unzipping Backup.zip", m_targetPath.GetFullPath());
    CString unpacked;
    if (UnpackOntoTarget(archive, unpacked, progress) != 0) {
      detail = "  Unable to process file from the specified router.";
      ok = FALSE;
    } else {
      WriteLastBackupPath(m_referencePath.GetFullPath());
    }
    window.DestroyWindow();
  }
  if (!ok) {
    m_nResult = 0;
    MessageBox(CString("Restore from specified router failed.") + detail, nullptr, MB_ICONERROR);
  }
  DeleteFileIfPresent(archive);
}
