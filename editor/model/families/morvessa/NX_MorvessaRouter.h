// CNX_MorvessaRouter: the router frame of the Morvessa family (type 0x41),
// a tie-line capable frame one or two rack units high holding at most two
// boards. Beyond a frame it keeps its cards (modules) in an Altrivon card
// manager, the first logical level, source and destination it serves, the
// hardware and network change marks, the FTP login of the frame and the
// configuration of its serial and Ethernet ports (a CPindralConfig), and it
// binds a web-user server object of the outside web-user service.
//
// Sizes: code 0 is one rack unit, any other code two; setting a size never
// removes matrices.
//
// Device-list record, schema 8 (reads 1-8):
//   w16 8 | frame record | (2) i32 FirstLevel, FirstSource, FirstDest,
//   IsHardwareMod, IsNetworkMod, the card manager | (3) counted string
//   FTPLogin | (4) w16 tie-line role, tie-line information, remote inputs,
//   ghost frames | (5) i32 start-up delay | (7) the port configuration as a
//   tagged object
// Schema 6 reads what schema 5 reads. Loading a schema-1 record without
// detected matrices gives the detected size the configured code; a card
// whose slot is -1 (65535) gets its position as slot, width 2 when the
// detected matrix of that position has more than 16 inputs or outputs,
// else 1; up to schema 5, outside the advanced control style, the detected
// matrices' module options follow from the cards; a schema-7 record ends
// with the default port configuration. Another schema word reads nothing
// more (an archive error in a database file). The FTP login is kept in
// the record as the frames need it.
//
// Storing also regenerates the web-user files; with no web-user object
// that writes nothing and leaves the checksum as it is.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "editor/model/families/pindral/NX_WebUserService.h"
#include "editor/model/families/pindral/PindralConfig.h"
#include "editor/model/tielines/NX_TieLineCapableFrame.h"

class CByteArray;
class CNX_AltrivonMatrixCardManager;
class CNX_DownloadableDeviceInterface;
class CNX_MorvessaInterface;
class CNX_OutOfRangeMatrix;
class CNX_WebUserServer;
class CStringArray;
class CWnd;

class CNX_MorvessaRouter : public CNX_TieLineCapableFrame {
  DECLARE_SERIAL(CNX_MorvessaRouter)
 public:
  static constexpr int kTypeCode = 0x41;
  static constexpr WORD kSchema = 8;
  // The control style that is downloaded and kept in step with the web
  // users.
  static constexpr int kAdvancedStyle = 2;
  // The size code of "no size".
  static constexpr int kNoSize = 435;

  CNX_MorvessaRouter();
  CNX_MorvessaRouter(const CNX_MorvessaRouter& other);
  ~CNX_MorvessaRouter() override;

  CNX_MorvessaRouter& operator=(const CNX_MorvessaRouter& other);
  // Copy from another Morvessa frame; any other device changes nothing.
  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override;
  BOOL operator==(const CNX_DownloadableDevice& other) const override;
  BOOL operator!=(const CNX_DownloadableDevice& other) const override { return !operator==(other); }

  // The tie-line frame part, the five integers, FTPLogin, the cards and
  // the port configuration; the web-user state is not copied.
  void Copy(const CNX_MorvessaRouter& other);
  BOOL IsEqual(const CNX_MorvessaRouter& other) const;

  void SerializeDevice(CArchive& ar) override;
  BOOL IsDownloadable() const override { return GetControlStyle() == kAdvancedStyle; }
  int GetDownloadStepCount() const override { return 12; }
  DeviceInfo& GetDeviceInfo(DeviceInfo& info) const override;
  WORD CalculateCRC() override { return 1; }
  // Code 0 one rack unit, any other two; no matrix is removed.
  void SetFrameSize(int nCode) override;
  void SetDetectedFrameSize(int nCode) override;
  BOOL HasCleanSwitchMatrix() const override;
  BOOL HasQuietSwitchMatrix() const override;
  BOOL HasCleanQuietSwitchMatrix() const override;
  int GetCombinerSystemID() const override { return -1; }

  // The display the family shares with the Morvessa Lite frames: the
  // frame's own filling, the name (when set) as type text, the frame ID
  // ("%3d") and kind 29.
  static DeviceInfo& FillDeviceInfo(const CNX_RouterFrame& frame, DeviceInfo& info);

  // ---- members
  int GetFirstLevel() const { return m_nFirstLevel; }
  void SetFirstLevel(int n) { m_nFirstLevel = n; }
  int GetFirstSource() const { return m_nFirstSource; }
  void SetFirstSource(int n) { m_nFirstSource = n; }
  int GetFirstDest() const { return m_nFirstDest; }
  void SetFirstDest(int n) { m_nFirstDest = n; }
  int GetHardwareModified() const { return m_nHardwareMod; }
  void SetHardwareModified(int n) { m_nHardwareMod = n; }
  int GetNetworkModified() const { return m_nNetworkMod; }
  void SetNetworkModified(int n) { m_nNetworkMod = n; }
  CString GetFtpLogin() const { return m_strFTPLogin; }
  void SetFtpLogin(LPCTSTR lpsz) { m_strFTPLogin = lpsz != nullptr ? lpsz : ""; }
  CNX_AltrivonMatrixCardManager* GetCardManager() const { return m_pCards.get(); }
  CPindralConfig* GetProtocolList() { return &m_portConfig; }
  const CPindralConfig* GetProtocolList() const { return &m_portConfig; }
  int GetTieLineFileRetrieved() const { return m_nTieLineFileRetrieved; }
  void SetTieLineFileRetrieved(int n) { m_nTieLineFileRetrieved = n; }

  // ---- queries
  // The names-synchronisation servers of the port configuration.
  int GetNameSyncTargets(CStringArray& out) const;
  // Control card 0's actual IP address, or its programmed one when that is
  // 0, dotted; nothing when both are 0.
  int GetIPAddresses(CStringArray& out) const;
  // The switching module options (1, 4, 8, 10, 11, 13, 14) of the
  // configured matrices in order; 1 when there is one.
  int GetSwitchModuleOptions(CByteArray& out) const;
  BOOL HasActiveProgrammedCard() const;
  BOOL HasActiveCardWithThreadFirmware() const;
  // The module options offered for a new matrix of the type.
  static int GetModuleOptionChoices(int nMatrixType, std::vector<WORD>& out);
  // The sizes that still fit into the frame (configured or detected): 13
  // with two free boards, 7 with one, 0 with none.
  int GetAddableSizeCount(BOOL bConfigured) const;
  // The size code at an index of that list; 435 outside it.
  int GetAddableSizeCode(int nIndex, BOOL bConfigured) const;
  // The boards the configured (or detected) matrices take in order; the
  // two stereo-audio matrices of a pair on one first slot count once.
  int GetUsedBoards(BOOL bConfigured) const { return CountUsedBoards(bConfigured); }
  // Gives every configured matrix as first slot the boards of those
  // before it (both halves of a stereo pair the same), after a removal.
  void RenumberFirstSlots();
  // Input boards 1; output boards 1 for the 32-input sizes (22-25, 112,
  // 113), else 0.
  static void GetBoardCounts(int nSizeCode, int& nInputBoards, int& nOutputBoards);

  // ---- derivations
  // One configured matrix of at most 16x16 gives code 0; none or two and
  // more code 1; a single larger matrix leaves the code. The same for the
  // detected matrices.
  void UpdateFrameSizes();
  // Module options (and alarm types) of the matrices from the daughter
  // cards of the cards at the same positions.
  void DeriveModuleOptions(BOOL bConfigured);
  void DeriveModuleOptionsFromCards(CNX_MatrixManager& matrices) const;
  // Serial ports 0 and 1, the telnet, router-protocol and names servers on
  // Ethernet port 2; the connection counts from control card 0.
  void SetDefaultPortConfig();

  // ---- download (MorvessaDownload: the steps, titles and messages)
  // 0 every step succeeded; -2 a step failed or was cancelled (its message
  // shown); -6 the frame did not answer its version query.
  int Download(CNX_DownloadableDeviceInterface* pInterface) override;
  // The router-link sequence; 0 or -2.
  int DownloadOverRouterLink(CNX_DownloadableDeviceInterface* pInterface, int nLevelCount, int nFirmware);
  // The FTP sequence, the web users' files after it; 0 or -2.
  int DownloadByFtp(CNX_DownloadableDeviceInterface* pInterface, int nLevelCount, LPCTSTR lpszHost, LPCTSTR lpszUser,
                    LPCTSTR lpszPassword, int nFirmware);
  // Fetches "devfs:/sysconfig.xml" over the router link; 0 or -2.
  int RetrieveSystemConfigFile(int nDeviceAddress, LPCTSTR lpszLocalPath);
  // Firmware 785 on, automation off, or no name server.
  BOOL NeedsNameMappingFile(int nFirmware) const;
  // Firmware above 552 in the advanced style; firmware 0 asks the frame
  // (FALSE when that fails).
  BOOL SupportsTieLineFiles(CNX_DownloadableDeviceInterface* pInterface, int nFirmware);
  // The fetched system configuration's port sections and control card 0's
  // file names rewritten; TRUE when the definitions were read and the file
  // saved.
  BOOL UpdateSystemConfigPorts(LPCTSTR lpszPath) const;
  // "namescfg.xml": the automation flag, the name servers and their owners.
  BOOL WriteNamesConfigFile(LPCTSTR lpszPath) const;

  // ---- upload and poll (poll status codes: 1 not found, 2 OK, 3 new, 4
  // needs download, 9 hardware changed, 25 transfer error, 26 parse error)
  using PollResults = std::vector<std::unique_ptr<CNX_OutOfRangeMatrix>>;
  // Advanced style: the upload (the version query's failure gives -1);
  // otherwise the poll by queries. bCompare: a known frame, compared.
  int Poll(CNX_DownloadableDeviceInterface* pInterface, PollResults* pResults, int* pStatus, BOOL bCompare);
  int UploadByFtp(CNX_MorvessaInterface& channel, PollResults* pResults, int* pStatus, BOOL bCompare,
                  LPCTSTR lpszHost, LPCTSTR lpszUser, LPCTSTR lpszPassword, int nFirmware);
  int UploadOverRouterLink(CNX_MorvessaInterface& channel, PollResults* pResults, int* pStatus, BOOL bCompare,
                           int nFirmware);
  int PollByQueries(CNX_DownloadableDeviceInterface* pInterface, PollResults* pResults, int* pStatus);
  // "P%X_<name>" in the database folder, with the frame ID.
  CString GetUploadPath(LPCTSTR lpszName) const;

  // ---- Ethernet settings (MorvessaEthernetUpdate)
  // Sends control card 0's programmed address, gateway and mask to the
  // frame and reboots it, the web server's configuration first when the
  // frame serves web users over an IP link; the "Setting IP" window shows
  // meanwhile and the outcome goes to the editor's messages. Always 0.
  int UpdateEthernetSettings(CWnd* pParent);
  // Fetches "httpd.conf" from the frame at the address, rewrites it for
  // the programmed address and sends it back; TRUE when it was sent.
  BOOL UpdateWebServerAddress(LPCTSTR lpszAddress, LPCTSTR lpszUser, LPCTSTR lpszPassword);
  // Writes "httpd.conf" beside the old file with its "Listen" and
  // "ServerName" lines on the new address; FALSE when a file cannot be
  // opened.
  static BOOL RewriteHttpdConf(LPCTSTR lpszAddress, LPCTSTR lpszOldPath);

  // ---- web users (MorvessaWebUsers)
  CNX_WebUserServer* GetWebUserServer() const { return m_pWebUsers.get(); }
  int GetWebUserChecksum() const { return m_nWebUserChecksum; }
  CString GetWebUserFilePath() const { return m_strWebUserFilePath; }
  // The frame key, "Morvessa_%d" with the frame ID.
  CString GetFrameKey() const;
  // The web-user file path and the server's name, path and key, from the
  // engine's database or the document's; a read-only or unsaved database
  // puts them under "TEVistrelTempFiles" of the temporary folder. 0.
  int SetVistrelPaths(BOOL bFromEngine);
  // Deletes the frame's web-user folder with everything in it.
  void DeleteVistrelWorkFolder();
  void DeleteWorkFiles() override { DeleteVistrelWorkFolder(); }
  // Hands the logical database to the server; the new checksum.
  int PushDatabaseToVistrel();
  // Regenerates the web files and returns the new checksum: 0 (and
  // checksum 0) outside the advanced style; 0 with the checksum left as
  // it was when there is no web-user object.
  int UpdateVistrelFiles(BOOL bPush);
  // The server's folder of the frame's files (empty without a server).
  BOOL GetVistrelFolder(CString& strFolder);
  // Positive when the frame's web files differ from what it last received;
  // 0 without a web-user object.
  int VistrelNeedsDownload();
  // Sends the web files by FTP: 0 all sent or nothing to send, -2 a
  // transfer failed, -1 no web-user object.
  int SendVistrelFiles(LPCTSTR lpszAddress, LPCTSTR lpszUser, LPCTSTR lpszPassword);
  // Before the web pages are edited: a server without users is given its
  // first ones.
  void InitialiseWebUsersWhenEmpty();
  // Merges the users of the fetched security file into the server's.
  void MergeFrameUsers(LPCTSTR lpszSecurityFile);
  // Shows a window while the merge runs (the program installs one; without
  // it the merge runs without a window).
  using MergeWindow = std::function<void(const std::function<void()>& merge)>;
  static void SetMergeWindow(MergeWindow window);

 private:
  // Runs one call on the web-user object; a call that fails is traced on
  // the "morvessa" channel and skipped. FALSE without an object or on a
  // failure.
  BOOL WebUserCall(LPCTSTR lpszName, const std::function<void(CNX_WebUserServer&)>& call);
  // WebUserCall as the shared binding and feed take it.
  WebUserInvoker Invoker();
  // The name mapping file (TRUE when written) and the tie-line file
  // (its path, empty when not written) of a download.
  BOOL PrepareDownload(int nFirmware, int nLevelCount, BOOL& bNames, CString& tieLinePath);

  void InitDefaults();
  void FixCardSlots();
  int CountUsedBoards(BOOL bConfigured) const;

  int m_nTieLineFileRetrieved = 0;
  std::unique_ptr<CNX_WebUserServer> m_pWebUsers;
  CString m_strWebUserFilePath;
  int m_nWebUserChecksum = 0;
  std::unique_ptr<CNX_AltrivonMatrixCardManager> m_pCards;
  int m_nFirstLevel = 0;
  int m_nFirstSource = 0;
  int m_nFirstDest = 0;
  int m_nHardwareMod = 0;
  int m_nNetworkMod = 0;
  CString m_strFTPLogin;
  CPindralConfig m_portConfig;
};

// Registers the Morvessa frame (0x41) and the Morvessa Lite frames (0x48,
// 0x49) with the device factory once, and the frame's command channel with
// the channel factory (RegisterMorvessaInterface) at every call.
void RegisterMorvessaDeviceClasses();
