// CNX_LocalWebUserServer: the editor's own web-user server, one per
// device, kept in memory and written into the device's work folder
// ("<base>/<device key>/", the base being the database path without its
// extension, or the temporary base folder when bound to
// "TEVistrelTempFiles"). CNX_LocalWebUserService makes them; sadira
// installs it at start-up.
//
// Files (text, lines ended by a line feed, fields by a tab; tabs and line
// breaks in names become blanks; nothing in them depends on the time, so
// the user file's checksum changes only when the data does):
//   "vistrel.bin"  what the device's web pages show, no secrets:
//     VISTREL 1
//     DEVICE <key>
//     LEVEL <number> <name>                      per enabled level
//     SOURCE <n> <name> <physical per level, comma-separated, -2 none>
//     DESTINATION <n> <name> <physicals>
//     CATEGORY <name> / INDEX <name>             in list order
//     STATUS <level> <name>                      per level, in source order
//     USER <name> <group> <timeout> <panel id>   sorted by name
//     PANEL <kind> <name> <1 default, else 0>    per kind, in creation order
//     ASSIGN <kind> <configuration> <user>
//     END
//   "affirm.sec"  the logins the device checks:
//     AFFIRM 1
//     USER <name> <group> <timeout> <panel id> <salt hex> <SHA-256 hex of salt and password>
//   the ten panel scripts ("indexconf.js" for kind 1, "16x1conf.js" ...
//   "32x32conf.js" for kinds 2-10): the style, its default, its
//   configurations and the users assigned to each, as JavaScript values.
// Passwords are kept only as salted hashes on disk; the clear text lives
// in memory for the session that typed it (GetUser gives an empty
// password for a user read back from the files).
//
// Load (ApplyDatabase) takes up the users and panel configurations of the
// work folder's files when they are there. NeedsDownload (CheckForChanges)
// compares the user file's checksum with the one recorded, beside the work
// folder in "<key>.sent", when the download last prepared the files.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/model/families/pindral/NX_WebUserService.h"

// How a new panel configuration and a new name are asked of the user; the
// program installs the prompts (tests answer them without a display).
class CNX_WebPanelPrompts {
 public:
  virtual ~CNX_WebPanelPrompts() = default;
  // Style kind (1-10) and name of a new configuration; FALSE: cancelled.
  virtual BOOL AskNewConfiguration(int& nKind, CString& name) = 0;
  // A new name for a configuration of the style; FALSE: cancelled.
  virtual BOOL AskConfigurationName(int nKind, CString& name) = 0;
};
// Installs the prompts (nullptr: none, adding and editing do nothing);
// returns the ones before. The installer keeps ownership.
CNX_WebPanelPrompts* SetWebPanelPrompts(CNX_WebPanelPrompts* pPrompts);

class CNX_LocalWebUserServer : public CNX_WebUserServer {
 public:
  CNX_LocalWebUserServer();
  ~CNX_LocalWebUserServer() override;

  // ---- where it lives
  void SetFrameKey(LPCTSTR lpszKey) override;
  void SetDatabasePath(LPCTSTR lpszPath) override;
  void SetDatabaseName(LPCTSTR lpszName) override;
  CString GetVistrelFolder() override;

  // ---- files
  void WriteUserFile() override;
  void WritePanelFile(int nPanel) override;
  void ApplyDatabase() override;
  void InitialiseUsers() override;
  int GetUserCount() override;
  int CheckForChanges() override;
  void DownloadStepA() override;
  void DownloadStepB() override;
  void MergeUserFile(LPCTSTR lpszPath) override;

  // ---- the logical database
  void SetDestinationNames(LPCTSTR lpsz) override;
  void SetSourceNames(LPCTSTR lpsz) override;
  void SetLevels(LPCTSTR lpsz) override;
  void SetIndexNames(LPCTSTR lpsz) override;
  void SetCategoryNames(LPCTSTR lpsz) override;
  void BeginStatusNames(int nLevel) override;
  void AddStatusName(int nLevel, LPCTSTR lpsz) override;
  void AddSource() override;
  void SetSourcePhysical(int nSource, int nLevel, int nPhysical) override;
  void AddDestination() override;
  void SetDestinationPhysical(int nDestination, int nLevel, int nPhysical) override;

  // ---- users
  CString GetUserNames() override;
  CString GetOtherUserNames() override;
  BOOL GetUser(LPCTSTR lpszName, CString& password, int& nGroup, int& nTimeout, int& nPanelId) override;
  void AddUser(LPCTSTR lpszName, LPCTSTR lpszPassword, int nGroup, int nTimeout, short nCreation,
               int nPanelId) override;
  void UpdateUser(LPCTSTR lpszName, LPCTSTR lpszPassword, int nGroup, int nTimeout, int nPanelId) override;
  void DeleteUser(LPCTSTR lpszName) override;
  int HasSeveralAdministrators() override;
  int IsAdministrator(LPCTSTR lpszName) override;

  // ---- panel configurations
  CString GetDefaultPanelConfiguration(int nKind) override;
  CString GetPanelConfigurationNames(int nKind) override;
  void AssignPanelConfiguration(int nKind, LPCTSTR lpszName, LPCTSTR lpszUser) override;
  void RemoveUserFromAllPanelConfigurations(LPCTSTR lpszUser) override;
  BOOL IsPanelConfigurationAssigned(int nKind, LPCTSTR lpszName, LPCTSTR lpszUser) override;
  int AddPanelConfiguration() override;
  void DeletePanelConfiguration(int nKind, LPCTSTR lpszName) override;
  void SetDefaultPanelConfiguration(int nKind, LPCTSTR lpszName) override;
  void EditPanelConfiguration(int nKind, LPCTSTR lpszName) override;

  // The bytes "vistrel.bin" gets from the data held now.
  std::string UserFileBytes() const;
  // The file name of a panel kind (1-10), empty for another.
  static const char* PanelFileName(int nKind);

 private:
  struct Data;
  std::unique_ptr<Data> m_p;
};

class CNX_LocalWebUserService : public CNX_WebUserService {
 public:
  BOOL IsAvailable() const override { return TRUE; }
  std::unique_ptr<CNX_WebUserServer> CreateServer() override;
};
