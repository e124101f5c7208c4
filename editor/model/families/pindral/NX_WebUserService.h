// CNX_WebUserService: the outside web-user server behind the web pages of
// Morvessa frames and Pindral gateways. For each device the service binds
// one server object (CNX_WebUserServer) that keeps the device's web users
// and generates its user file ("vistrel.bin"), security file and panel
// scripts into the device's folder.
//
// The program installs the service it has. Without one the null service
// answers: it is not available and binds no server object, so a device
// has no web-user object, generates no file, and its web-user checksum,
// user count and pending changes all read 0. That is not a failure: only
// a service that is available and still cannot bind an object is, and the
// device reports it through the editor context's message sink.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CNX_WebUserServer {
 public:
  // The levels a server is fed (the engine's level enables: 16 bits).
  static constexpr int kLevels = 16;

  virtual ~CNX_WebUserServer() = default;
  virtual void SetFrameKey(LPCTSTR lpszKey) = 0;
  virtual void SetDatabasePath(LPCTSTR lpszPath) = 0;
  virtual void SetDatabaseName(LPCTSTR lpszName) = 0;
  // The folder holding the generated files of the device.
  virtual CString GetVistrelFolder() = 0;
  virtual void WriteUserFile() = 0;
  // One of the ten panel scripts, 1-10.
  virtual void WritePanelFile(int nPanel) = 0;
  virtual void ApplyDatabase() = 0;
  virtual void InitialiseUsers() = 0;
  virtual int GetUserCount() = 0;
  // Positive when the device's web files differ from what it last received.
  virtual int CheckForChanges() = 0;

  // ---- the logical database a device's push hands over (texts of lines
  // separated by a single line feed, none after the last); a server that
  // renders no names ignores them
  virtual void SetDestinationNames(LPCTSTR) {}
  virtual void SetSourceNames(LPCTSTR) {}
  // Per enabled level its name, a line break and its number in decimal.
  virtual void SetLevels(LPCTSTR) {}
  virtual void SetIndexNames(LPCTSTR) {}
  virtual void SetCategoryNames(LPCTSTR) {}
  virtual void BeginStatusNames(int /*nLevel*/) {}
  // The next status name of the level (empty for "Unknown").
  virtual void AddStatusName(int /*nLevel*/, LPCTSTR) {}
  virtual void AddSource() {}
  // -2 for a source or destination not assigned on the level.
  virtual void SetSourcePhysical(int /*nSource*/, int /*nLevel*/, int /*nPhysical*/) {}
  virtual void AddDestination() {}
  virtual void SetDestinationPhysical(int /*nDestination*/, int /*nLevel*/, int /*nPhysical*/) {}
  // Called in this order before a device's web files are sent.
  virtual void DownloadStepA() {}
  virtual void DownloadStepB() {}
  // Merges the users of a security file fetched from the device.
  virtual void MergeUserFile(LPCTSTR /*lpszPath*/) {}

  // ---- the web users page. Lists are names separated by line feeds.
  virtual CString GetUserNames() { return CString(); }
  virtual CString GetOtherUserNames() { return CString(); }
  // FALSE when there is no such user.
  virtual BOOL GetUser(LPCTSTR /*lpszName*/, CString& /*password*/, int& /*nGroup*/, int& /*nTimeout*/,
                       int& /*nPanelId*/) {
    return FALSE;
  }
  virtual void AddUser(LPCTSTR /*lpszName*/, LPCTSTR /*lpszPassword*/, int /*nGroup*/, int /*nTimeout*/,
                       short /*nCreation*/, int /*nPanelId*/) {}
  virtual void UpdateUser(LPCTSTR /*lpszName*/, LPCTSTR /*lpszPassword*/, int /*nGroup*/, int /*nTimeout*/,
                          int /*nPanelId*/) {}
  virtual void DeleteUser(LPCTSTR /*lpszName*/) {}
  // 0 when the Admin group (1) has at most one user.
  virtual int HasSeveralAdministrators() { return 0; }
  // 1 when the user is in the Admin group.
  virtual int IsAdministrator(LPCTSTR /*lpszName*/) { return 0; }

  // ---- the web panel configurations of the ten styles (kinds 1-10)
  virtual CString GetDefaultPanelConfiguration(int /*nKind*/) { return CString(); }
  virtual CString GetPanelConfigurationNames(int /*nKind*/) { return CString(); }
  // A name beginning with "Panel Default" gives the user the style's default.
  virtual void AssignPanelConfiguration(int /*nKind*/, LPCTSTR /*lpszName*/, LPCTSTR /*lpszUser*/) {}
  virtual void RemoveUserFromAllPanelConfigurations(LPCTSTR /*lpszUser*/) {}
  virtual BOOL IsPanelConfigurationAssigned(int /*nKind*/, LPCTSTR /*lpszName*/, LPCTSTR /*lpszUser*/) {
    return FALSE;
  }
  // Asks the user for the new configuration; 1 when one was added.
  virtual int AddPanelConfiguration() { return 0; }
  virtual void DeletePanelConfiguration(int /*nKind*/, LPCTSTR /*lpszName*/) {}
  // An empty name: the style has no default.
  virtual void SetDefaultPanelConfiguration(int /*nKind*/, LPCTSTR /*lpszName*/) {}
  // Lets the user edit the configuration; returns when done.
  virtual void EditPanelConfiguration(int /*nKind*/, LPCTSTR /*lpszName*/) {}
};

class CNX_WebUserService {
 public:
  virtual ~CNX_WebUserService() = default;
  virtual BOOL IsAvailable() const = 0;
  // A new server object owned by the caller; nullptr when none could be made.
  virtual std::unique_ptr<CNX_WebUserServer> CreateServer() = 0;
};

class CNX_NullWebUserService : public CNX_WebUserService {
 public:
  BOOL IsAvailable() const override { return FALSE; }
  std::unique_ptr<CNX_WebUserServer> CreateServer() override { return nullptr; }
};

// The installed service, else the null one.
CNX_WebUserService& GetWebUserService();
// Installs pService (nullptr: back to the null service); returns the one
// installed before. The installer keeps ownership.
CNX_WebUserService* SetWebUserService(CNX_WebUserService* pService);

// A device's binding: a server object from the installed service, or none.
// An available service that cannot make one reports lpszFailure through
// the editor context.
std::unique_ptr<CNX_WebUserServer> BindWebUserServer(LPCTSTR lpszFailure);


// "%d.%d.%d.%d" of an IPv4 address, the most significant byte first.
CString FormatDottedAddress(DWORD dwAddress);

// CRC-16/ARC over every byte of the file; 0 when it cannot be read.
int ComputeWebUserChecksum(LPCTSTR lpszPath);

// The folder the device folders of the web-user server lie in when the
// database is read-only or has no path: "TEVistrelTempFiles" in the folder
// private to this user and program instance (removed when the program
// ends); empty when that folder cannot be made.
CString GetWebUserTempFolder();

// The name of a device's folder from its key: "/", "\\" and ":" become
// "_", so that a device name never leads outside the base folder.
CString WebUserFolderName(LPCTSTR lpszKey);

// What a device tells its server about where it lives: the database name
// and path (or "TEVistrelTempFiles" and the temporary folder), and the
// path of its "vistrel.bin" ("<base>/<key>/vistrel.bin", the base being
// the database path without its extension, or the temporary folder).
struct WebUserBinding {
  CString databaseName;
  CString databasePath;
  CString userFile;
};
// From the engine's database path (never read-only), or from the open
// document's path (read-only or missing: the temporary folder).
WebUserBinding ResolveWebUserBinding(BOOL bFromEngine, LPCTSTR lpszKey);

// Runs one named call on a device's server; a device may guard it.
using WebUserInvoker = std::function<void(LPCTSTR lpszName, const std::function<void(CNX_WebUserServer&)>& call)>;
// Tells the server where it lives: database name, path, then the key.
void BindWebUserServerTo(const WebUserBinding& binding, LPCTSTR lpszKey, const WebUserInvoker& invoke);
// Hands the server the open document's logical database under the key
// (names, levels, categories, indexes, status names with "Unknown" sent
// empty, the physical numbers of every enabled level, -2 for none) and
// has it take up its data (ApplyDatabase).
void FeedWebUserServer(LPCTSTR lpszKey, const WebUserInvoker& invoke);

// Sends the web files of the folder by FTP, in this order: "affirm.sec"
// into "devfs:/sys/", the 16-wide panel scripts into
// "devfs:/apache/htdocs/16x16pan/", the 32-wide ones into ".../32x32pan/",
// "indexconf.js" into ".../indexpan/" and "vistrel.bin" into
// "devfs:/apache/htdocs/". bBinaryEnds sends the first and last file in
// binary mode. fnAfterEach (may be empty) runs after every transfer. The
// security file's outcome does not count; from the second file on a
// failure stops: -2. 0 when all went.
int SendWebUserFiles(LPCTSTR lpszFolder, LPCTSTR lpszHost, LPCTSTR lpszUser, LPCTSTR lpszPassword, BOOL bBinaryEnds,
                     const std::function<void()>& fnAfterEach);
