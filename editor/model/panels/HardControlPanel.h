// CHardControlPanel: the base of every hardware control panel (ABA, 16x1
// SBA, 12x2, Vestra ABA, XY, GPIO and the placeholder for panels of no
// known model). It adds the CRC of the names the panel was last given, the
// default port configuration of a panel on Ethernet, the panel's network
// and link addresses, and the checks a poll makes of a panel's reply
// (names file needed, transfer mode, level count). It is the key source the
// LCD legends are built and refreshed from.
//
// Device record: the control panel's, then w16 1 (read and ignored). The
// names CRC is not stored (it is refreshed after a database is loaded).
// Device-ID record: the panel block alone.
#pragma once

#include "editor/model/panels/ControlPanel.h"

class CStringArray;
class CNX_DownloadableDeviceInterface;

class CHardControlPanel : public CControlPanel, public CNX_LCDKeySource {
  DECLARE_SERIAL(CHardControlPanel)
 public:
  static constexpr WORD kHardVersion = 1;

  CHardControlPanel();
  CHardControlPanel(const CHardControlPanel& other);
  ~CHardControlPanel() override;

  // Copies only from a panel of the same runtime class; otherwise nothing.
  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override;
  CHardControlPanel& operator=(const CHardControlPanel& other);
  void SerializeDeviceID(CArchive& ar) override;
  void SerializeDevice(CArchive& ar) override;
  BOOL IsDownloadable() const override { return TRUE; }
  // The LCD legends of the panel's device type.
  void BuildLCDLegends() override;
  void SetDefaultPortConfiguration() override;

  // ---- hard panel virtual operations
  virtual int GetWildMapping() const { return 0; }
  virtual WORD ComputeNamesCRC() { return 0; }

  // ---- names CRC
  WORD GetNamesCRC() const { return m_wNamesCRC; }
  WORD SetNamesCRC(WORD wCRC);

  // ---- addresses
  // The name-server addresses of the configuration, without repeats.
  int GetNetworkAddresses(CStringArray& addresses) const;
  // The panel's own address ("%d.%d.%d.%d"): the active one, else the
  // configured one; none when both are 0.
  int GetPanelIpAddresses(CStringArray& addresses) const;
  // The address the router link reaches the panel at: the panel ID, plus
  // 128 for IDE panels below firmware 780.
  int GetLinkAddress() const;
  // The same for the firmware the panel itself reported: what a transfer
  // that has asked the panel uses, as the stored version may be unknown (0).
  int GetLinkAddress(int nFirmware) const;

  // ---- what a poll checks
  BOOL NeedsNamesFile(int nFirmware) const;
  BOOL IsTransferModeMismatch(int nVariant) const;
  BOOL SupportsSixteenLevels(int nFirmware, int nVariant) const;
  BOOL IsLevelCountUnsupported(int nFirmware, int nVariant) const;
  void AdjustLevelCount(int nFirmware, int nVariant);

  // ---- network transfers (HardControlPanelTransfers.cpp). The files go
  // by FTP or over the router link; every failure is told to the user
  // through the editor context and gives -1.
  // Sets the panel's IP address, gateway and mask over the router link and
  // reboots it (IDE panels, ABA panels in transfer mode 2; others: 0). 1
  // when the panel took them; each outcome is told.
  int UpdateEthernetInformation(void* pParent, DWORD dwAddress, DWORD dwGateway, DWORD dwMask);
  // The panel's protocol configuration by FTP: 0, or -1 after the message,
  // which names the file, the server and what it did (and so does the
  // channel's failed step, when a channel is given).
  int SendProtocolConfigByFtp(int nPanelId, LPCTSTR lpszHost, LPCTSTR lpszUser, LPCTSTR lpszPassword,
                              CNX_DownloadableDeviceInterface* pChannel = nullptr);
  int SendSystemConfigByTransfer(CNX_DownloadableDeviceInterface* pChannel, int nFirmware);
  int SendNamesFileByFtp(LPCTSTR lpszHost, LPCTSTR lpszUser, LPCTSTR lpszPassword);
  int SendNamesFileByTransfer(int nFirmware);
  int SendDBSyncConfigByFtp(LPCTSTR lpszHost, LPCTSTR lpszUser, LPCTSTR lpszPassword);
  int SendDBSyncConfigByTransfer(int nFirmware);
  // Reads the panel's configuration back during a poll: status 2 when it
  // was read, 4 when the panel differs from the database. -2 (no message)
  // when the panel does not answer, -1 on a failure, else 0.
  int ReadPanelConfiguration(CNX_DownloadableDeviceInterface* pChannel, int& nStatus, BOOL bExistingPanel);

  // ---- the panel's files in the database's folder
  // "<folder>/" of the open database ("" when none is open).
  static CString GetDatabaseFolder();
  // "<folder>/<database name>/": where the system configurations are kept.
  static CString GetStorageFolder();
  // "<storage folder>Panel_%04X_sysconfig.xml" of this panel's ID.
  CString GetSystemConfigPath() const;

  // ---- CNX_LCDKeySource
  int GetDeviceType() const override { return CNX_DownloadableDevice::GetDeviceType(); }
  ButtonFunctionTriple GetButtonFunction(int nBank, int nIndex) const override {
    return CControlPanel::GetButtonFunction(nBank, nIndex);
  }
  CString GetKeyDisplayText(const ButtonFunctionTriple& triple) const override;
  BOOL GetAlarmName(int nAlarmId, CString& name) const override;
  BOOL GetRuleSetName(int nRuleSetId, CString& name) const override;
  int GetSourceIconIndex(int nSource) const override;
  int GetDestinationIconIndex(int nDestination) const override;
  // The document's icons, through the editor context.
  int GetIconCount() const override;
  BOOL DrawIconAt(int nIndex, CLCDSurface& surface) const override;

 protected:
  // The hard panel's part of a device record, after the control panel's.
  void SerializeHardPart(CArchive& ar);

 private:
  // The transfers' shared steps.
  BOOL EnsureStorageFolder() const;
  BOOL UpdateStoredSystemConfig() const;
  BOOL WriteDBSyncFile(CString& strPath) const;
  int ReadConfiguration(CNX_DownloadableDeviceInterface& channel, int nAddress, int nFirmware, BOOL bByFtp,
                        const CString& strHost, const CString& strUser, const CString& strPassword, int& nStatus,
                        BOOL bExistingPanel);
  void Tell(LPCTSTR lpszFormat, int nKind) const;

  WORD m_wNamesCRC = 0;
};
