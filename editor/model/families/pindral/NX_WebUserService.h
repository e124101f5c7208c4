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

#include <memory>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CNX_WebUserServer {
 public:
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

// Regenerates a device's web files under its key: the user file, then the
// panel scripts 2-10 and 1. The user file's path goes to strUserFile;
// returns its checksum.
int WriteWebUserFiles(CNX_WebUserServer& server, LPCTSTR lpszKey, CString& strUserFile);

// "%d.%d.%d.%d" of an IPv4 address, the most significant byte first.
CString FormatDottedAddress(DWORD dwAddress);

// CRC-16/ARC over every byte of the file; 0 when it cannot be read.
int ComputeWebUserChecksum(LPCTSTR lpszPath);
