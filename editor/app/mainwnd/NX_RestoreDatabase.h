// CNX_RestoreDatabase: "Restore Tessaline Database": a backup written over
// the open database, from a file set or a zip archive on the PC, or from
// the archive "Backup.zip" fetched from a router server. The application
// opens the database again when GetResult is 1 and the target is its path.
#pragma once

#include "editor/app/mainwnd/NX_BackupRestoreDialog.h"

class CNX_RestoreDatabase : public CNX_BackupRestoreDialog {
  DECLARE_DYNAMIC(CNX_RestoreDatabase)

 public:
  static constexpr UINT IDD = 10248;
  static constexpr int IDC_SPECIFY_ADDRESS = 1009;
  static constexpr int IDC_REFERENCE_GROUP = 588;
  static constexpr int IDC_REFERENCE = 582;
  static constexpr int IDC_BROWSE = 581;
  static constexpr int IDC_ORIGINAL = 593;
  static constexpr int IDC_SERVER_GROUP = 592;
  static constexpr int IDC_ADDRESS_LABEL = 1330;
  static constexpr int IDC_ADDRESS = 1329;
  static constexpr int IDC_USER_LABEL = 1325;
  static constexpr int IDC_USER = 1326;
  static constexpr int IDC_PASSWORD_LABEL = 1327;
  static constexpr int IDC_PASSWORD = 1328;
  static constexpr int IDC_SERVER_LABEL = 834;
  static constexpr int IDC_SERVER_LIST = 1331;
  static constexpr int IDC_TARGET_LABEL = 1324;
  static constexpr int IDC_TARGET = 1323;
  static constexpr ServerControls kServerControls{IDC_SPECIFY_ADDRESS, IDC_SERVER_GROUP, IDC_SERVER_LABEL,
                                                  IDC_SERVER_LIST,     IDC_ADDRESS_LABEL, IDC_ADDRESS,
                                                  IDC_USER_LABEL,      IDC_USER,         IDC_PASSWORD_LABEL,
                                                  IDC_PASSWORD};
  static constexpr UINT kHelpTopic = 739;

  // Restores over the document (null: the application's open one).
  explicit CNX_RestoreDatabase(CWnd* pParent = nullptr, CSadiraDoc* pDoc = nullptr);
  ~CNX_RestoreDatabase() override;

  int GetResult() const { return m_nResult; }
  CString GetTargetPath() const { return m_targetPath.GetFullPath(); }

  BOOL OnInitDialog() override;
  void OnOkButton();

 private:
  void ApplyLayout() override;
  void OnBrowse();
  // TRUE means stop.
  BOOL ValidateSettings();
  void RestoreFromDatabaseFile();
  void RestoreFromArchive();
  void RestoreFromRouterServer();
  // Unpacks the archive for the target: beside it, or in workstation mode
  // into a private temporary folder whose set then replaces the working
  // database's files (the folder is removed). 0 on success; detail gets
  // the reason of a failure.
  int UnpackOntoTarget(const char* archive, CString& detail, const CNX_DatabaseFileSet::Progress& progress);

  BYTE m_bZipSource = 0;
  int m_nResult = 0;
};
