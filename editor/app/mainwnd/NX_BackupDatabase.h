// CNX_BackupDatabase: "Backup Tessaline Database": the open database's
// files copied under a new name or packed into a zip archive on the PC, or
// packed and sent by FTP to a router server.
#pragma once

#include "editor/app/mainwnd/NX_BackupRestoreDialog.h"

class CNX_BackupDatabase : public CNX_BackupRestoreDialog {
  DECLARE_DYNAMIC(CNX_BackupDatabase)

 public:
  static constexpr UINT IDD = 290;
  static constexpr int IDC_REFERENCE_LABEL = 1321;
  static constexpr int IDC_REFERENCE = 1322;
  static constexpr int IDC_TARGET_GROUP = 589;
  static constexpr int IDC_TARGET = 583;
  static constexpr int IDC_BROWSE = 584;
  static constexpr int IDC_ORIGINAL = 594;
  static constexpr int IDC_SPECIFY_ADDRESS = 1008;
  static constexpr int IDC_SERVER_GROUP = 591;
  static constexpr int IDC_SERVER_LABEL = 833;
  static constexpr int IDC_SERVER_LIST = 437;
  static constexpr int IDC_ADDRESS_LABEL = 1290;
  static constexpr int IDC_ADDRESS = 674;
  static constexpr int IDC_USER_LABEL = 1323;
  static constexpr int IDC_USER = 1324;
  static constexpr int IDC_PASSWORD_LABEL = 1325;
  static constexpr int IDC_PASSWORD = 1326;
  static constexpr ServerControls kServerControls{IDC_SPECIFY_ADDRESS, IDC_SERVER_GROUP, IDC_SERVER_LABEL,
                                                  IDC_SERVER_LIST,     IDC_ADDRESS_LABEL, IDC_ADDRESS,
                                                  IDC_USER_LABEL,      IDC_USER,         IDC_PASSWORD_LABEL,
                                                  IDC_PASSWORD};
  static constexpr UINT kHelpTopic = 738;
  // Workstation mode: the title of the copy the document is saved to first.
  static constexpr const char* kWorkingCopyTitle = "RTRV_DB";

  // Backs up the document (null: the application's open one).
  explicit CNX_BackupDatabase(CWnd* pParent = nullptr, CSadiraDoc* pDoc = nullptr);
  ~CNX_BackupDatabase() override;

  BOOL OnInitDialog() override;
  void OnOkButton();

 private:
  void ApplyLayout() override;
  void OnBrowse();
  void OnOriginal();
  // TRUE means stop.
  BOOL ValidateSettings();
  void BackupToPC();
  void CopyDatabaseFiles();
  int ZipDatabaseFiles();
  void BackupToRouterServer();
  // The set backed up: in workstation mode the working copy the document
  // was saved to, else the open database.
  const CNX_FilePath& Source() const { return m_bWorkstation ? m_workingCopy : m_referencePath; }

  BYTE m_bSavedOnEntry = 0;
  BYTE m_bZipTarget = 0;
  int m_bCloseOnFinish = 0;
  // Workstation mode: "RTRV_DB.da4" beside the open database.
  CNX_FilePath m_workingCopy;
};
