// CPreferences: the editor's user preferences (which hints and warnings the
// editors show, default function keys of panels, legacy frames on upload,
// the download options of the Morvessa and Pindral families, the folders of
// Stravel frames and a few switches). They are read from the editor's
// profile "sadira.ini" when the object is made and reach it again only
// through Save. The document owns one; the editors read and change the
// values through it.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/String.h"

class CWnd;

class CPreferences : public CObject {
  DECLARE_SERIAL(CPreferences)

 public:
  // The editor's profile, in the configuration folder.
  static constexpr const char* kProfileFile = "sadira.ini";
  // Function keys outside this range read as their defaults.
  static constexpr int kFirstFunctionKey = 7;
  static constexpr int kLastFunctionKey = 39;

  // Reads every value from the profile (defaults for missing keys).
  CPreferences();
  ~CPreferences() override;

  // Writes the user-editable values to the profile's "Preferences" section.
  // FALSE when the profile cannot be written.
  BOOL Save() const;
  // Runs the "Editor Preferences" dialog on these values; on OK takes the
  // dialog's values and saves them. Returns the dialog's result. (Built
  // with the dialog, in the shell's user-interface library.)
  int Edit(CWnd* pParent = nullptr);

  // ---- section "Preferences", saved
  int GetWarnOnDrop() const { return m_nWarnOnDrop; }
  void SetWarnOnDrop(int n) { m_nWarnOnDrop = n; }
  int GetDescribeDragnDrop() const { return m_nDescribeDragnDrop; }
  void SetDescribeDragnDrop(int n) { m_nDescribeDragnDrop = n; }
  int GetEnableAdvanced() const { return m_nEnableAdvanced; }
  void SetEnableAdvanced(int n) { m_nEnableAdvanced = n; }
  int GetWarnOnInsertAndDelete() const { return m_nWarnOnInsertAndDelete; }
  void SetWarnOnInsertAndDelete(int n) { m_nWarnOnInsertAndDelete = n; }
  int GetAllowCommands() const { return m_nAllowCommands; }
  void SetAllowCommands(int n) { m_nAllowCommands = n; }
  int GetAllowLocalSalvos() const { return m_nAllowLocalSalvos; }
  void SetAllowLocalSalvos(int n) { m_nAllowLocalSalvos = n; }
  int GetWarnOnDeletePanelAssignments() const { return m_nWarnOnDeletePanelAssignments; }
  void SetWarnOnDeletePanelAssignments(int n) { m_nWarnOnDeletePanelAssignments = n; }
  int GetWarnOnPanelReAssignment() const { return m_nWarnOnPanelReAssignment; }
  void SetWarnOnPanelReAssignment(int n) { m_nWarnOnPanelReAssignment = n; }
  int GetCopyPanelsHint() const { return m_nCopyPanelsHint; }
  void SetCopyPanelsHint(int n) { m_nCopyPanelsHint = n; }
  // 7 to 39; other values set the default (8 for key A, 9 for key B).
  int GetFunctionKeyADefault() const { return m_nFunctionKeyADefault; }
  void SetFunctionKeyADefault(int n);
  int GetFunctionKeyBDefault() const { return m_nFunctionKeyBDefault; }
  void SetFunctionKeyBDefault(int n);
  // 0 leave legacy frames on upload, 1 delete them, 2 ask.
  int GetDeleteLegacy() const { return m_nDeleteLegacy; }
  void SetDeleteLegacy(int n) { m_nDeleteLegacy = n; }
  int GetWarnOnMatrixCopy() const { return m_nWarnOnMatrixCopy; }
  void SetWarnOnMatrixCopy(int n) { m_nWarnOnMatrixCopy = n; }
  int GetWarnOnUnknownStatus() const { return m_nWarnOnUnknownStatus; }
  void SetWarnOnUnknownStatus(int n) { m_nWarnOnUnknownStatus = n; }
  int GetMorvessaRebootAfterDownload() const { return m_nMorvessaRebootAfterDownload; }
  void SetMorvessaRebootAfterDownload(int n) { m_nMorvessaRebootAfterDownload = n; }
  int GetMorvessaDeleteFilesAfterDownload() const { return m_nMorvessaDeleteFilesAfterDownload; }
  void SetMorvessaDeleteFilesAfterDownload(int n) { m_nMorvessaDeleteFilesAfterDownload = n; }
  int GetMorvessaDeleteFilesAfterUpload() const { return m_nMorvessaDeleteFilesAfterUpload; }
  void SetMorvessaDeleteFilesAfterUpload(int n) { m_nMorvessaDeleteFilesAfterUpload = n; }
  // 0 "Normal", 1 "Advance".
  int GetAdvanceDownloadOptions() const { return m_nAdvanceDownloadOptions; }
  void SetAdvanceDownloadOptions(int n) { m_nAdvanceDownloadOptions = n; }
  // Name sync automation.
  int GetDBSyncSupport() const { return m_nDBSyncSupport; }
  void SetDBSyncSupport(int n) { m_nDBSyncSupport = n; }

  // ---- read once, never saved
  const CString& GetMorvessaFileSysPrefix() const { return m_strMorvessaFileSysPrefix; }
  void SetMorvessaFileSysPrefix(const char* s) { m_strMorvessaFileSysPrefix = s ? s : ""; }
  int GetLCDPanelDelay() const { return m_nLCDPanelDelay; }
  void SetLCDPanelDelay(int n) { m_nLCDPanelDelay = n; }
  int GetExportSalvos() const { return m_nExportSalvos; }
  void SetExportSalvos(int n) { m_nExportSalvos = n; }
  // Section "Stravel".
  int GetStravelReboot() const { return m_nStravelReboot; }
  void SetStravelReboot(int n) { m_nStravelReboot = n; }
  const CString& GetNonPersistentDir() const { return m_strNonPersistentDir; }
  void SetNonPersistentDir(const char* s) { m_strNonPersistentDir = s ? s : ""; }
  const CString& GetPersistentDir() const { return m_strPersistentDir; }
  void SetPersistentDir(const char* s) { m_strPersistentDir = s ? s : ""; }
  int GetEnableSNMP() const { return m_nEnableSNMP; }
  void SetEnableSNMP(int n) { m_nEnableSNMP = n; }
  int GetPhysicalPerInputCard() const { return m_nPhysicalPerInputCard; }
  void SetPhysicalPerInputCard(int n) { m_nPhysicalPerInputCard = n; }
  int GetPhysicalPerOutputCard() const { return m_nPhysicalPerOutputCard; }
  void SetPhysicalPerOutputCard(int n) { m_nPhysicalPerOutputCard = n; }

 private:
  int m_nWarnOnDrop = 1;
  int m_nDescribeDragnDrop = 1;
  int m_nEnableAdvanced = 1;
  int m_nWarnOnInsertAndDelete = 1;
  int m_nAllowCommands = 1;
  int m_nAllowLocalSalvos = 1;
  int m_nWarnOnDeletePanelAssignments = 1;
  int m_nWarnOnPanelReAssignment = 1;
  int m_nCopyPanelsHint = 1;
  int m_nFunctionKeyADefault = 8;
  int m_nFunctionKeyBDefault = 9;
  int m_nDeleteLegacy = 0;
  int m_nWarnOnMatrixCopy = 1;
  int m_nWarnOnUnknownStatus = 0;
  int m_nMorvessaRebootAfterDownload = 0;
  int m_nMorvessaDeleteFilesAfterDownload = 0;
  int m_nMorvessaDeleteFilesAfterUpload = 0;
  CString m_strMorvessaFileSysPrefix;
  int m_nAdvanceDownloadOptions = 1;
  int m_nStravelReboot = 0;
  CString m_strNonPersistentDir;
  CString m_strPersistentDir;
  int m_nEnableSNMP = 0;
  int m_nPhysicalPerInputCard = 8;
  int m_nPhysicalPerOutputCard = 8;
  int m_nLCDPanelDelay = 0;
  int m_nExportSalvos = 0;
  int m_nDBSyncSupport = 0;

  struct IntValue;
  static const IntValue kIntValues[];
};
