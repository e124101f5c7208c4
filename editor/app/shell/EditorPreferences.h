// CEditorPreferences: the "Editor Preferences" dialog behind the main
// frame's "&Editor..." command. It edits the hint and warning flags, how
// legacy frames are treated on upload, the Morvessa and Pindral download
// options, the download mode and name sync automation; CPreferences::Edit
// fills it and takes the values back on OK.
#pragma once

#include "platform/ui/Dialog.h"

class CEditorPreferences : public CDialog {
  DECLARE_DYNAMIC(CEditorPreferences)

 public:
  static constexpr UINT IDD = 118;
  static constexpr int IDC_WARN_ON_DROP = 171;
  static constexpr int IDC_DESCRIBE_DRAGNDROP = 172;
  static constexpr int IDC_WARN_INSERT_DELETE = 173;
  static constexpr int IDC_WARN_DELETE_ASSIGNMENT = 174;
  static constexpr int IDC_WARN_REASSIGNMENT = 175;
  static constexpr int IDC_COPY_PANELS_HINT = 176;
  static constexpr int IDC_LEGACY_GROUP = 652;
  static constexpr int IDC_LEGACY_LEAVE = 656;
  static constexpr int IDC_LEGACY_DELETE = 657;
  static constexpr int IDC_LEGACY_PROMPT = 658;
  static constexpr int IDC_DOWNLOAD_NORMAL = 659;
  static constexpr int IDC_DOWNLOAD_ADVANCE = 660;
  static constexpr int IDC_WARN_MATRIX_COPY = 766;
  static constexpr int IDC_WARN_UNKNOWN_STATUS = 797;
  static constexpr int IDC_DELETE_AFTER_DOWNLOAD = 798;
  static constexpr int IDC_DELETE_AFTER_UPLOAD = 799;
  static constexpr int IDC_REBOOT_AFTER_DOWNLOAD = 800;
  static constexpr int IDC_NAME_SYNC = 801;
  // Help topic of the dialog.
  static constexpr UINT kHelpTopic = 813;

  explicit CEditorPreferences(CWnd* pParent = nullptr);
  ~CEditorPreferences() override;

  // The values, copied in before DoModal and read after OK.
  int m_nWarnOnDrop = 1;
  int m_nDescribeDragnDrop = 1;
  int m_nEnableAdvanced = 1;  // kept: no control
  int m_nWarnOnInsertAndDelete = 1;
  int m_nAllowCommands = 1;    // kept: no control
  int m_nAllowLocalSalvos = 1; // kept: no control
  int m_nWarnOnDeletePanelAssignments = 1;
  int m_nWarnOnPanelReAssignment = 1;
  int m_nCopyPanelsHint = 1;
  int m_nDeleteLegacy = 0;
  int m_nWarnOnMatrixCopy = 1;
  int m_nWarnOnUnknownStatus = 0;
  int m_nMorvessaRebootAfterDownload = 0;
  int m_nMorvessaDeleteFilesAfterDownload = 0;
  int m_nMorvessaDeleteFilesAfterUpload = 0;
  int m_nAdvanceDownloadOptions = 1;
  int m_nDBSyncSupport = 0;

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  void OnLegacy(UINT nID);
  void OnDownloadOption(UINT nID);
  void OnNameSync();
  LRESULT OnCommandHelp(WPARAM, LPARAM);
};
