// CPindralGateway: a Pindral gateway of the router database (type 0x4A):
// its configuration (a CPindralConfig: ports with their protocols, system
// data with the frame ID and addresses, FTP user, SNMP agent, the two
// flags), the matrices mapped onto it (configured) and those read back
// from it (detected), and its binding to the outside web-user service.
// The model flag tells the two gateway models apart: 1 the first
// ("Pindral", ports 0-2), 0 the second ("Pindral II", ports 0-7).
//
// Device-list record: the whole gateway as a tagged object (class record
// "CPindralGateway", versionable schema 2, reads 1-2), whose own record is
//   device record | tagged CPindralConfig | (2) configured matrices,
//   detected matrices
// Loading reads the tagged gateway, assigns it to this one and deletes it;
// another schema reads the device record only (an archive error in a
// database file). Storing also regenerates the web files; with no web-user
// object that writes nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/families/pindral/PindralConfig.h"

class CNX_MatrixManager;
class CNX_WebUserServer;
class CStringArray;
class CWnd;

class CPindralGateway : public CNX_DownloadableDevice {
  DECLARE_SERIAL(CPindralGateway)
 public:
  static constexpr int kTypeCode = 0x4A;
  static constexpr UINT kSchema = 2;

  CPindralGateway();
  CPindralGateway(const CPindralGateway& other);
  ~CPindralGateway() override;

  void Serialize(CArchive& ar) override;
  // From another gateway the device fields, configuration, both matrix sets
  // and the web checksum (not the web-user binding); another device
  // changes nothing.
  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override;
  CPindralGateway& operator=(const CPindralGateway& other);
  // The same type, configuration, both matrix sets and device fields.
  BOOL operator==(const CNX_DownloadableDevice& other) const override;
  BOOL operator!=(const CNX_DownloadableDevice& other) const override { return !operator==(other); }
  BOOL IsEqual(const CPindralGateway& other) const;

  void SerializeDevice(CArchive& ar) override;
  BOOL IsDownloadable() const override { return TRUE; }
  // 9, one more with a matrix protocol, 12 more with a web-user object.
  int GetDownloadStepCount() const override;
  // "Pindral %d" and "%3d" with the frame ID, kind 29.
  DeviceInfo& GetDeviceInfo(DeviceInfo& info) const override;

  // ---- download and upload, done by the installed transfer operations
  // (the gateway's files are written by the family's documents, above this
  // library); without them both give -1 and send nothing.
  int Download(CNX_DownloadableDeviceInterface* pInterface) override;
  // Status: 2 read, 4 failed (with a message); compareOnly leaves the
  // configuration as it was.
  int Upload(CNX_DownloadableDeviceInterface* pInterface, int* pStatus, int nCompareOnly);
  struct TransferOperations {
    int (*download)(CPindralGateway& gateway, CNX_DownloadableDeviceInterface* pInterface);
    int (*upload)(CPindralGateway& gateway, CNX_DownloadableDeviceInterface* pInterface, int* pStatus,
                  int nCompareOnly);
  };
  // Installs them (nullptr: none); returns the ones before.
  static const TransferOperations* SetTransferOperations(const TransferOperations* pOperations);
  // The name mapping file goes with a download: firmware 785 or later,
  // automation off or no name server; an older gateway with automation on
  // and a name server takes its names from the servers.
  BOOL MustSendNamesFile(int nFirmwareVersion) const;

  CPindralConfig* GetConfig() { return &m_config; }
  const CPindralConfig* GetConfig() const { return &m_config; }
  CNX_MatrixManager* GetConfiguredMatrices() const { return m_pConfigured.get(); }
  CNX_MatrixManager* GetDetectedMatrices() const { return m_pDetected.get(); }
  // The frame ID of the configuration's system data.
  int GetFrameId() const;
  void SetFrameId(int nFrameId);
  int GetModelFlag() const { return m_config.GetModelFlag(); }
  CString GetFtpUserName() const { return m_config.GetFtpUserName(); }
  void SetFtpUserName(const char* lpsz) { m_config.SetFtpUserName(lpsz); }
  int GetNameServers(CStringArray& out) const { return m_config.GetNameServers(out); }
  // The active IP address, or the configured one when that is 0, dotted;
  // nothing when both are 0. Returns the count.
  int GetIpAddresses(CStringArray& out) const;
  CString GetActiveIpAddressText() const;
  // The ports of the model (1: ports 0-2; 0: ports 0-7) with their
  // default protocols; the model flag stored.
  void SetDefaultConfiguration(int nModel);

  // ---- the add flow
  // The add dialog of a new gateway (the family's windows install it): IDOK
  // when the gateway is to be added. Without one the add is cancelled.
  using AddDialog = int (*)(CPindralGateway& gateway, CWnd* pParent);
  static void SetAddDialog(AddDialog fnRun);
  int RunAddDialog(CWnd* pParent = nullptr);

  // ---- web users
  CNX_WebUserServer* GetWebUserServer() const { return m_pWebUsers.get(); }
  int GetWebChecksum() const { return m_nWebChecksum; }
  // The device key: "%s_%d" of the system data's name and the frame ID,
  // the name of the gateway's work folder.
  CString GetDeviceKey() const;
  // Tells the web-user object the database's name and path and the device
  // key (from the engine's database, or from the document's: read-only or
  // none binds to the temporary folder's "TEVistrelTempFiles"); sets the
  // web file path. Nothing without an object.
  void BindWebObject(int nFromEngine);
  // Deletes the gateway's work folder beside the document's database;
  // nothing without a path, or when the name holds "/", "\" or ":".
  void DeleteWorkFolder();
  void DeleteWorkFiles() override { DeleteWorkFolder(); }
  // Binds from the document and gives the object's work folder; TRUE.
  BOOL GetWebWorkFolder(CString& strFolder);
  // Hands the object the router database and has it take up its data;
  // returns the new web checksum (0 without an object).
  int FeedWebObject();
  // Rewrites "vistrel.bin" and the ten panel files and returns the new
  // checksum; 0 (checksum unchanged) without a web-user object.
  int RegenerateWebFiles(int nFromEngine);
  // Positive when the gateway's web data asks for a download; 0 without a
  // web-user object.
  int WebDataNeedsDownload();
  // Merges the users of a fetched "affirm.sec" into the web-user object
  // (or gives it its first users when it has none) inside the merge window
  // the program installs ("Vistrel User Synchronization").
  void MergeDeviceUsers(LPCTSTR lpszSecurityFile);
  using MergeWindow = std::function<void(const std::function<void()>& merge)>;
  static void SetMergeWindow(MergeWindow window);
  // CRC-16/ARC of a file's bytes; 0 when it cannot be read.
  static int ComputeFileCrc(const char* lpszPath);
  CString GetWebFilePath() const { return m_strWebFilePath; }

  // ---- the network address update
  // Sends the addresses (first octet in the most significant byte) over the
  // router link and makes the gateway reboot, through the runner the
  // family's windows install (it shows the "Setting IP" window and the
  // outcome); always 0. Without a runner nothing is sent.
  int ApplyNetworkSettings(CWnd* pPage, DWORD dwIpAddress, DWORD dwGateway, DWORD dwSubnetMask);
  using NetworkSettingsRunner = int (*)(CWnd* pPage, CPindralGateway& gateway, DWORD dwIpAddress, DWORD dwGateway,
                                        DWORD dwSubnetMask);
  static void SetNetworkSettingsRunner(NetworkSettingsRunner fnRun);
  // Fetches the gateway's "devfs:/apache/conf/httpd.conf" by FTP, points
  // its Listen and ServerName lines at the configured IP address and sends
  // it back; TRUE when the rewritten file was sent.
  BOOL UpdateWebServerConfig(LPCTSTR lpszHost, LPCTSTR lpszUser, LPCTSTR lpszPassword) const;
  // Writes "httpd.conf" beside the old file: every line that starts with
  // "S" or "L" and holds "Listen" or "ServerName" becomes its first word,
  // a blank, the address and the rest of the line from its first colon
  // (nothing when it has none); other lines are copied. TRUE when written.
  static BOOL RewriteWebServerConfig(const char* lpszIpText, const char* lpszOldFilePath);
  // One line of "httpd.conf" as that rewrite leaves it (the Morvessa
  // frames' web server takes the same rewrite).
  static std::string RewriteWebServerLine(const std::string& line, const std::string& address);

 private:
  void Assign(const CPindralGateway& other);
  // Makes the web-user object, binds it and gives it its first users.
  void CreateWebObject();

  CPindralConfig m_config;
  std::unique_ptr<CNX_MatrixManager> m_pConfigured;
  std::unique_ptr<CNX_MatrixManager> m_pDetected;
  std::unique_ptr<CNX_WebUserServer> m_pWebUsers;
  CString m_strWebFilePath;
  int m_nWebChecksum = 0;
};

// Registers the gateway (0x4A) with the device factory. Calling it again
// does nothing.
void RegisterPindralDeviceClasses();
