// CStravelRouter: the router frame of the Stravel family (type 0x4B), a
// tie-line capable frame with its configured and detected I/O cards
// (modules), sync cards, crosspoint cards, protocol ports, FTP login,
// control-card network ports, name-synchronisation servers, user groups
// and a few frame options.
//
// Size codes of the family: 6 "128x128" (9RU, 16 input and 16 output card
// slots), 7 "256x256" (15RU, 32/32), 8 "512x512" (28RU, 64/64), 9 "64x64"
// (5RU, 9/8); any other code 64/64 and "Unknown". Both card managers always
// hold every slot position of their size: an input card (type 1) per input
// slot, then an output card (type 0) per output slot, class 15 when empty.
//
// Device-list record: the frame record FIRST, then w16 schema 18 (reads
// 1-18) and, each from the schema named:
//   configured cards, detected cards (1) | sync cards (2) | (3-14 only: the
//   old frame address, counted string) FTP user, FTP password (3) | i32
//   group count, the user groups (4) | snapshot path (5) | ports (6) |
//   crosspoint cards (7) | w16 tie-line role, tie-line information, remote
//   inputs, ghost frames (8) | i32 redundant switch-over (9) | i32
//   crosspoint redundancy (10) | i32 start-up delay (12) | network ports
//   (14) | i32 frame option, i32 redundant path (16) | name servers (17) |
//   i32 TDM starting slot (18)
// Old records are brought up to date: up to 10 the running port numbers
// of both matrix sets are split into slot n / 8 and port n mod 8 and the
// cards get their default port counts; up to 12 the card descriptions are
// derived again from the module definitions (CStravelCardDescriptionSource);
// up to 13 the old frame address becomes the current address of network
// port 0 (14 reads it and drops it). Another schema word reads nothing
// more (an archive error in a database file). A group count that the
// bytes left cannot hold refuses the record.
//
// The FTP user and password are kept in the record as the frames need
// them; a new frame's password is the "DefaultFramePassword" setting
// (empty unless configured).
#pragma once

#include <memory>
#include <vector>

#include "editor/model/devices/NX_PortCardOptions.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/PortMng.h"
#include "editor/model/families/stravel/StravelSyncCardMng.h"
#include "editor/model/families/stravel/StravelXpointCardMng.h"
#include "editor/model/tielines/NX_TieLineCapableFrame.h"
#include "platform/core/Collections.h"

class CDevicePortSettingsList;
class CNX_StravelUserGroup;
class CStravelCardDescriptionSource;
class CStravelModuleHelper;

class CStravelRouter : public CNX_TieLineCapableFrame, public CNX_PortCardOptions {
  DECLARE_SERIAL(CStravelRouter)
 public:
  static constexpr int kTypeCode = 0x4B;
  static constexpr WORD kSchema = 18;
  static constexpr int kNoCardClass = 15;
  static constexpr int kInputCard = 1;
  static constexpr int kOutputCard = 0;
  // The profile key of a new frame's FTP password.
  static constexpr LPCTSTR kDefaultPasswordKey = "DefaultFramePassword";
  // A new frame's FTP user name.
  static constexpr LPCTSTR kDefaultFtpUser = "norvex";

  CStravelRouter();
  CStravelRouter(const CStravelRouter& other);
  ~CStravelRouter() override;

  CStravelRouter& operator=(const CStravelRouter& other);
  // CopyFrom another Stravel frame; any other device changes nothing.
  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override;
  // The same type and IsSame(other, true).
  BOOL operator==(const CNX_DownloadableDevice& other) const override;
  BOOL operator!=(const CNX_DownloadableDevice& other) const override { return !operator==(other); }

  // Everything but the user groups, which the frame keeps; the network
  // ports only when the other frame has any.
  void CopyFrom(const CStravelRouter& other);
  // Without bFull the FTP user and password, the network-settings change
  // mark, the network ports and the user groups are not compared.
  BOOL IsSame(const CStravelRouter& other, bool bFull) const;

  void SerializeDevice(CArchive& ar) override;
  int GetDownloadStepCount() const override { return 1; }
  // The frame's configuration by FTP, with the file notifications (firmware
  // 2.0 on: the current form, one closing notification; before: the
  // classic form, one notification a file). 0; -1 no FTP login; -7 a
  // document not written or a transfer that failed (no later file is
  // sent); -8 without the module definitions (nothing is sent, which
  // would otherwise empty every slot of the frame); or the channel's code.
  int Download(CNX_DownloadableDeviceInterface* pInterface) override;
  int DownloadCurrent(CNX_DownloadableDeviceInterface* pInterface, int nMajor, int nMinor);
  int DownloadFiles(CNX_DownloadableDeviceInterface* pInterface);
  // The frame's files fetched by FTP and read back. *pStatus: 3 taken over,
  // 2 (keep) the frame matches, 4 (keep) something differs and the stored
  // configuration was put back, 1 (classic) or 25 (current) failed. -8 and
  // nothing taken over without the module definitions.
  int Upload(CNX_DownloadableDeviceInterface* pInterface, int* pStatus, bool bKeep);
  int UploadCurrent(CNX_DownloadableDeviceInterface* pInterface, int* pStatus, bool bKeep, int nMajor, int nMinor);
  int UploadFiles(CNX_DownloadableDeviceInterface* pInterface, int* pStatus, bool bKeep);
  // The tie-line file fetched to the local path: 0 or -7.
  int UploadTieLines(CNX_DownloadableDeviceInterface* pInterface, LPCTSTR lpszLocalPath);
  // "<database name>_snap_<frame ID>.xml" in the database folder.
  CString GetSnapshotFilePath() const;
  // The steps a download shows, by the firmware the frame reports over the
  // Stravel channel: 16 before 2.0, 10 from 2.0 on. Without that channel or
  // an answer, GetDownloadStepCount (the download then fails at its own
  // version query).
  int GetDownloadStepCountForFirmware(CNX_DownloadableDeviceInterface* pInterface);
  DeviceInfo& GetDeviceInfo(DeviceInfo& info) const override;
  // Stores "Stravel %d" with the frame ID first when the name is empty.
  int GetFrameName(CString& out) override;
  int GetCombinerSystemID() const override { return -1; }

  // ---- the family's sizes
  static int GetInputSlotCount(int nSizeCode);
  static int GetOutputSlotCount(int nSizeCode);
  // "128x128" ... for the frame page; "Unknown" for another code.
  static LPCTSTR GetSizeText(int nSizeCode);
  // "9RU" ...; "Unknown" for another code.
  static LPCTSTR GetHeightText(int nSizeCode);
  // The empty slot positions of the (configured or detected) size; a slot
  // that held a card keeps the card's first service ID.
  void ResetCardSlots(bool bConfigured);

  // ---- members
  CNX_AltrivonMatrixCardManager* GetConfiguredCards() { return &m_configuredCards; }
  const CNX_AltrivonMatrixCardManager* GetConfiguredCards() const { return &m_configuredCards; }
  // The configured input card of the slot has the DX option (the output
  // card: MX), so the card-aware dealing of a matrix's ports asks the frame.
  BOOL HasSinglePortOption(int nSlot, BOOL bInput) const override;
  CNX_AltrivonMatrixCardManager* GetDetectedCards() { return &m_detectedCards; }
  const CNX_AltrivonMatrixCardManager* GetDetectedCards() const { return &m_detectedCards; }
  CStravelSyncCardMng* GetSyncCardManager() { return &m_syncCards; }
  CPortMng* GetPortManager() { return &m_ports; }
  CStravelXpointCardMng* GetXpointCardManager() { return &m_xpointCards; }
  int GetXpointRendEnable() const { return m_nXpointRendEnable; }
  void SetXpointRendEnable(int n) { m_nXpointRendEnable = n; }
  int GetRedundantSwitchOver() const { return m_nRedundSwtchOver; }
  void SetRedundantSwitchOver(int n) { m_nRedundSwtchOver = n; }
  int GetRedundantPath() const { return m_nRedundantPath; }
  void SetRedundantPath(int n) { m_nRedundantPath = n; }
  int GetFrameOption() const { return m_nFrameOption; }
  void SetFrameOption(int n) { m_nFrameOption = n; }
  int GetTdmStartingSlot() const { return m_nTdmStartingSlot; }
  void SetTdmStartingSlot(int n) { m_nTdmStartingSlot = n; }
  CString GetFtpUserName() const { return m_strFTPUser; }
  void SetFtpUserName(LPCTSTR lpsz) { m_strFTPUser = lpsz != nullptr ? lpsz : ""; }
  CString GetFtpPassword() const { return m_strFTPPassword; }
  void SetFtpPassword(LPCTSTR lpsz) { m_strFTPPassword = lpsz != nullptr ? lpsz : ""; }
  // The path the last snapshot was fetched to, as the device file keeps it.
  CString GetSnapshotPath() const { return m_strSnapshotPath; }
  // The last snapshot as a file of the open database's folder: the stored
  // path's file name beside the database, whatever its case, so that a
  // database moved or copied to another folder (or from Windows) still finds
  // it; a snapshot kept in another folder that is still there is read from
  // there. Empty when no snapshot was fetched.
  CString GetSnapshotFileBesideDatabase() const;
  void SetSnapshotPath(LPCTSTR lpsz) { m_strSnapshotPath = lpsz != nullptr ? lpsz : ""; }
  CDevicePortSettingsList* GetNetworkPorts() const { return m_pNetworkPorts.get(); }
  int GetNetworkSettingsChanged() const { return m_nNetworkSettingsChanged; }
  void SetNetworkSettingsChanged(int n) { m_nNetworkSettingsChanged = n; }
  int GetNameServers(CStringArray& out) const;
  // The control-card ports' configured addresses that are set (neither
  // empty nor "0.0.0.0"); without one, their current addresses likewise.
  int GetIPAddresses(CStringArray& out) const;
  void SetNameServers(const CStringArray& servers);
  int AddNameServer(LPCTSTR lpszAddress);

  // ---- user groups
  CNX_StravelUserGroup* GetFirstUserGroup() const;
  // The group after pGroup; nullptr for the last, for nullptr and for a
  // group not in the list.
  CNX_StravelUserGroup* GetNextUserGroup(const CNX_StravelUserGroup* pGroup) const;
  int GetUserGroupCount() const { return static_cast<int>(m_userGroups.size()); }
  // Takes the group over; returns its index.
  int AddUserGroup(CNX_StravelUserGroup* pGroup);
  int AddUserGroupCopy(const CNX_StravelUserGroup& group);
  void RemoveAllUserGroups();

  // ---- FTP login and the frame's addresses (StravelRouterFtp.cpp)
  // Results of the FTP steps.
  static constexpr int kNoFtpLogin = -1;
  static constexpr int kFailedStep = -7;
  static constexpr int kNoDefinitions = -8;
  // An FTP login found for the frame: where, and as whom.
  struct FtpLogin {
    CString host, user, password;
  };
  // One file sent to (bSend) or fetched from a folder of the frame: 0 or -7
  // (pFailure, when given, learns what the server did).
  static int TransferFile(const FtpLogin& login, bool bSend, LPCTSTR lpszLocal, LPCTSTR lpszFolder,
                          LPCTSTR lpszName, CString* pFailure = nullptr);
  // An FTP login at the address (the profile's "DeviceNetwork" "FtpPort"):
  // 0, or -7 when it is refused or the server cannot be reached.
  // pFailure, when given, learns what the server did to a refused login.
  static int TestFtpLogin(LPCTSTR lpszAddress, LPCTSTR lpszUser, LPCTSTR lpszPassword, CString* pFailure = nullptr);
  // The first address of the frame (each port's current address, then each
  // configured one; empty and "0.0.0.0" skipped) that takes the frame's
  // login; FALSE (texts empty) without a login or such an address.
  // pFailure, when given, learns why none did: each address tried and what
  // its server did, or that the frame has no login or address.
  BOOL FindFtpLogin(CString& strHost, CString& strUser, CString& strPassword, CString* pFailure = nullptr) const;
  CString FindReachableAddress() const;
  // The ports' current addresses that are set, else their configured ones;
  // the count. Nothing is tried.
  int ListFrameAddresses(CStringArray& addresses) const;
  // The login (asked of the frame when the frame has none, and kept) and an
  // address that takes it: port 0's current one, else the first of the
  // frame's address list (kept as port 0's). 0, -7, or the channel's code.
  int GetLoginAndAddress(CNX_DownloadableDeviceInterface* pInterface, CString& strAddress, CString& strUser,
                         CString& strPassword);
  // The same login, then the ports' settings asked of the frame (ports
  // without a configured address take the current settings) and the first
  // current address that takes the login; else the address list.
  int RefreshLoginAndAddress(CNX_DownloadableDeviceInterface* pInterface, CString& strAddress, CString& strUser,
                             CString& strPassword);
  // A file of the frame's folder fetched (as text) to the local path: 0, or
  // -7 without a login or when the transfer fails.
  int FetchFileByFtp(LPCTSTR lpszLocalPath, LPCTSTR lpszRemoteFolder, LPCTSTR lpszRemoteName) const;
  // The channel addresses this frame: its frame ID, command flags 4.
  void PrepareChannel(CNX_DownloadableDeviceInterface* pInterface) const;

  // ---- derived data
  // True below firmware 3.4 or without automation; otherwise only when the
  // frame has no name servers.
  BOOL NeedsNamesFile(int nMajor, int nMinor) const;
  // With 1 the configured matrices and their components number their
  // ports by the configured cards (the start of the port's card plus the
  // port); with 0 that numbering is off. The numbering is working state:
  // the stored records keep the ports as they are.
  void SetMatrixPortMapping(int nOn);
  void ApplyPhysicalNumbering(int nOn) { SetMatrixPortMapping(nOn); }
  // The descriptions, module numbers, groups and port counts of the cards
  // from the module definitions; FALSE (nothing changed) when no source is
  // installed or its definitions cannot be read.
  BOOL RefreshCardDescriptions();

  // ---- cards and modules of the matrices (StravelRouterCards.cpp)
  // The MX-card flag of a size code: 1 for the small frames (6 and 9).
  static int GetMxFlag(int nSizeCode) { return nSizeCode == 6 || nSizeCode == 9 ? 1 : 0; }
  // Gives the empty card positions of every configured matrix the matrix's
  // module: the plain module of its class, or the module that takes
  // options (audio port counts, the "DX" or "MX" option) in a slot that a
  // matrix of a kind it cannot share with also uses. A class without
  // modules takes the class-8 ones; without those the card is left as it
  // was (a line on the "stravel" trace channel). Output slots of covered
  // cards lose their ports in the matrix, which divides the rest among its
  // components again.
  void AssignModulesToCards(const CStravelModuleHelper& helper);
  // Every component port's signal type from the class of the card in its
  // slot (configured or detected); ports of empty slots keep theirs.
  void UpdateComponentSignalTypes(bool bConfigured);
  // Empty detected cards in the slots of detected matrices get the
  // preferences' port counts ("PhysicalPerInputCard", "PhysicalPerOutputCard").
  void FillEmptyDetectedSlotCounts(const CStravelModuleHelper& helper);
  // The slot below each dual-output card (back-panel flags 7) joins its
  // matrix's output board slots.
  void AddDoubleWidthOutputSlots(bool bConfigured);
  // The first configured matrix other than nSkipIndex whose input (output)
  // board slots hold the slot: its position and Stravel matrix kind.
  bool FindMatrixUsingSlot(int nSkipIndex, bool bInput, int nSlot, int* pMatrixIndex, int* pMatrixKind) const;
  // Video kinds (1, 4) and TDM audio kinds (2, 5) never share a slot.
  static bool CanShareSlot(int nKind, int nOtherKind);
  // Partner links of configured matrices: a matrix without the
  // output-monitoring flag names its flagged partner in its linked matrix
  // ID, by list position (CrossLinkMatrixPartners, which makes both name
  // each other by matrix ID) or by matrix ID (...ByIndex, which makes both
  // name each other by position).
  void CrossLinkMatrixPartners();
  void CrossLinkMatrixPartnersByIndex();

 private:
  void InitDefaults();
  // What an upload read compared with what the frame held (keep), or taken
  // over; the upload's status.
  struct UploadCopy;
  int FinishUpload(const UploadCopy& saved, bool bKeep, int nNamesAutomation, bool bCompareAutomation,
                   const CStravelModuleHelper& helper);
  // Step 1 of the login searches: the frame's login, or the frame's answer.
  int EnsureFtpLogin(CNX_DownloadableDeviceInterface* pInterface, CString& strUser, CString& strPassword);
  // The first address of the frame's address list that takes the login.
  int FindListedAddress(CNX_DownloadableDeviceInterface* pInterface, const CString& strUser,
                        const CString& strPassword, CString& strAddress);
  void RefreshCards(CNX_AltrivonMatrixCardManager& cards, int nMxFlag, const CStravelCardDescriptionSource& source);

  CNX_AltrivonMatrixCardManager m_configuredCards;
  CNX_AltrivonMatrixCardManager m_detectedCards;
  CStravelSyncCardMng m_syncCards;
  CPortMng m_ports;
  CStravelXpointCardMng m_xpointCards;
  int m_nXpointRendEnable = 0;
  int m_nRedundSwtchOver = 0;
  int m_nRedundantPath = 0;
  int m_nFrameOption = 1;
  CString m_strFTPUser;
  CString m_strFTPPassword;
  CString m_strSnapshotPath;
  std::vector<std::unique_ptr<CNX_StravelUserGroup>> m_userGroups;
  std::unique_ptr<CDevicePortSettingsList> m_pNetworkPorts;
  int m_nNetworkSettingsChanged = 0;
  CStringArray m_nameServers;
  int m_nTdmStartingSlot = 0;
};

// Registers the Stravel frame (0x4B) with the device factory (once) and
// its channel with the channel factory (at every call).
void RegisterStravelDeviceClasses();
