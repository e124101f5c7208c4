// CControlPanel: the base of every control panel of a router database, the
// hardware panels (CHardControlPanel) and the soft panels of the control
// program (CSoftControlPanel). A panel is a device: it takes the device
// part of CNX_DownloadableDevice and adds its address on the control bus
// (panel ID 0-511), its model number (CPanelModelInfo), a name of at most
// 15 characters, the levels it may switch, three banks of 64 key triples,
// the alarm and parametric rule sets its keys refer to, the LCD legends,
// LCD pages and monitored connections, a network configuration, the
// transfer mode, the level count and the associated frame.
//
// Key banks: 0 the ancillary keys (0 and 1 are function keys A and B), 1
// the destination keys, 2 and 3 the source keys (one storage). Bank 4 is
// accepted by the range checks but holds nothing: reads give (0, 0, 0) and
// writes go nowhere.
//
// Panel block (Serialize, SerializePanel; no version word, 612 bytes):
//   16-byte name (zero-filled) | w16 valid levels | w16 source key count
//   | w16 destination key count | destination keys 0-31 and source keys
//   0-63 as w16 code, arg 1, arg 2 | w16 panel ID | ancillary keys 0-1.
// Words read back unsigned (-1 comes back as 65535); a stored name of 16
// characters without a terminator leaves the name as it was.
//
// Device record (SerializeDevice): the device part's record, then w16
// version 12 (reads 1-12): panel block (1) | alarms (2) | i32 associated
// frame (3) | parametric rule sets (4) | LCD legends (5) | LCD pages (6)
// | 4 x i32 read and dropped (7-9 only) | monitored connections (8) | the
// network configuration as a class-tagged object (9) | i32 transfer mode
// (11, else 0) | i32 level count (12, else 8). Another version reads
// nothing more (an archive error in a database file). The LCD pages and
// monitored connections read are added to those the panel holds.
//
// Device-ID record (SerializeDeviceID): w16 2 | panel block | the device
// part's ID record (version 1 has no ID record). Hard and soft panels store
// the panel block alone.
#pragma once

#include "common/NXBitFlag.h"
#include "editor/model/alarms/NX_AlarmsManager.h"
#include "editor/model/alarms/NX_ParametricManager.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/families/pindral/PindralConfig.h"
#include "editor/model/xylcd/LCDKeySource.h"
#include "editor/model/xylcd/PanelLCDDisplayContainer.h"
#include "editor/model/xylcd/PanelLCDPageContainer.h"
#include "editor/model/xylcd/PanelMonitoredConnectionsContainer.h"

class CDC;
class CNX_ButtonDefinition;
class CNX_ButtonInitializer;
class CNX_ErrorList;
class CNX_KeyCapJob;

class CControlPanel : public CNX_DownloadableDevice {
  DECLARE_SERIAL(CControlPanel)
 public:
  static constexpr WORD kDeviceVersion = 12;
  static constexpr WORD kIDVersion = 2;
  static constexpr int kKeyCount = 64;
  static constexpr int kNameSize = 16;
  static constexpr int kPanelBlockSize = 612;
  enum Bank { kAncillaryBank = 0, kDestinationBank = 1, kSourceBank = 2, kSourceBankAlias = 3, kSpareBank = 4 };

  CControlPanel();
  CControlPanel(const CControlPanel& other);
  ~CControlPanel() override;

  // The panel block.
  void Serialize(CArchive& ar) override;
  // CopyPanelData when the other device is a panel; otherwise the device part.
  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override;
  CControlPanel& operator=(const CControlPanel& other);
  // IsSamePanel when the other device is a panel.
  BOOL operator==(const CNX_DownloadableDevice& other) const override;
  void SerializeDeviceID(CArchive& ar) override;
  void SerializeDevice(CArchive& ar) override;
  // Panel name, model name, "%3d" of the panel ID, kind 23.
  DeviceInfo& GetDeviceInfo(DeviceInfo& info) const override;

  // ---- panel virtual operations
  virtual CControlPanel& CopySourceDefinitions(const CControlPanel& other);
  virtual CControlPanel& CopyDestinationDefinitions(const CControlPanel& other);
  virtual CControlPanel& CopyButtonDefinitions(const CControlPanel& other) { (void)other; return *this; }
  virtual void SerializePanel(CArchive& ar);
  // Nonzero allows key-cap printing.
  virtual int GetPanelTraitA() const { return 0; }
  virtual int GetPanelTraitB() const { return 0; }
  // The panel's configuration CRC (16-bit, or -2 when the panel's
  // configuration cannot be read); the classes that download compute it,
  // the others answer 0.
  virtual int ComputeConfigurationCRC() { return 0; }
  // The CRC a download of the panel checks with the panel at its end, in
  // the form the download sends the configuration: what a poll compares
  // the panel's answer with.
  virtual int ComputeDownloadedCRC() { return ComputeConfigurationCRC(); }
  // The panel's key check: every broken rule adds one record to the list;
  // TRUE when none did. CheckAllPages checks every LCD page of a panel that
  // has them. A panel class without rules passes.
  virtual BOOL CheckConfiguration(CNX_ErrorList& errors) {
    (void)errors;
    return TRUE;
  }
  virtual BOOL CheckAllPages(CNX_ErrorList& errors) {
    (void)errors;
    return TRUE;
  }
  virtual void TrimToDatabase() {}
  // Draws the panel's page of key caps for the print job (between its
  // StartPage and EndPage); a panel class without key caps draws nothing.
  virtual void PrintKeyCaps(CNX_KeyCapJob* pJob, CDC* pDC) {
    (void)pJob;
    (void)pDC;
  }
  // Copies another panel into this device and keeps this device's
  // identity (device ID, service row, panel ID, name, monitored connections
  // and network settings).
  virtual CControlPanel& CopyPanel(const CControlPanel& other);

  // One key cap in its cell (page units, top above bottom): the outline in
  // the key colour when the colours are printed, and the legend: the text
  // when given, else the key's caption (an alarm's or rule set's name for
  // those keys) with its first blank made a line break (not for Category
  // Index keys).
  void DrawKeyCap(const ButtonFunctionTriple& key, CNX_KeyCapJob* pJob, const CNX_ButtonInitializer& initializer,
                  CDC* pDC, const RECT& cell, LPCTSTR lpszText) const;
  // The text with its first blank made a line break (CR LF); a text of
  // more than 253 characters stays as it is.
  static CString SplitAtFirstBlank(const CString& text);

  // ---- copy and compare
  void CopyPanelData(const CControlPanel& other);
  BOOL IsSamePanel(const CControlPanel& other) const;
  // Whether both are of the same runtime class (compared by class name).
  BOOL IsSameClassAs(const CObject& other) const;

  // ---- identity
  int GetPanelId() const { return m_nPanelId; }
  // IDs of 512 and more are ignored; returns the previous ID.
  int SetPanelId(int nId);
  const char* GetPanelName() const { return m_szName; }
  // A text of more than 15 characters is ignored (its start returned);
  // otherwise the position after the text's terminator.
  const char* SetPanelName(const char* pszName);
  int GetPanelModel() const { return m_nPanelModel; }
  const char* GetPanelModelName() const { return GetPanelModelNameOf(m_nPanelModel); }
  static const char* GetPanelModelNameOf(int nModel);
  static const char* GetKeyFunctionName(int nCode);
  BOOL IsCQModel() const { return m_nPanelModel == 50 || m_nPanelModel == 51; }

  // ---- levels
  // Levels above 15 are ignored and return 0; returns the previous bit.
  int SetValidLevel(int nLevel, int bOn);
  BOOL IsValidLevel(int nLevel) const;
  CNXBitFlag* GetValidLevelFlags() { return &m_validLevels; }
  const CNXBitFlag* GetValidLevelFlags() const { return &m_validLevels; }
  int GetLevelCount() const { return m_nLevelCount; }
  // Setting 8 clears valid levels 8-15.
  void SetLevelCount(int nCount);

  // ---- keys
  int GetSourceKeyCount() const { return m_nSourceKeyCount; }
  int GetDestinationKeyCount() const { return m_nDestinationKeyCount; }
  ButtonFunctionTriple GetButtonFunction(int nBank, int nIndex) const;
  void SetButtonFunction(int nBank, int nIndex, const ButtonFunctionTriple& triple);
  int SetFunctionKeyA(int nCode);
  int SetFunctionKeyB(int nCode);
  int GetSourceKeyCode(int nKey) const;
  int SetSourceKeyCode(int nKey, int nCode);
  int GetDestinationKeyCode(int nKey) const;
  int SetDestinationKeyCode(int nKey, int nCode);
  int GetSourceKeyTarget(int nKey) const;
  int SetSourceKeyTarget(int nKey, int nValue);
  int GetDestinationKeyTarget(int nKey) const;
  int SetDestinationKeyTarget(int nKey, int nValue);

  // ---- key references
  // Removes the alarm or rule set the key refers to from this panel.
  void ReleaseKeyReference(const ButtonFunctionTriple& triple);
  // Re-creates in this panel the alarm or rule set the key refers to in
  // the other panel and points the key at the copy.
  void CopyKeyReference(const CControlPanel& other, ButtonFunctionTriple& triple);
  // Clears (or turns into an Alarm key) a key naming a source at or above
  // nSources or a destination at or above nDestinations; TRUE when changed.
  static BOOL TrimKeyToDatabase(CNX_ButtonDefinition& key, int nSources, int nDestinations);

  // ---- LCD pages
  void LoadPageKeys(int nPage);
  void SelectLCDPage(int nPage);
  void StoreLCDPage(int nPage);

  // ---- owned parts
  CNX_AlarmsManager* GetAlarmsManager() { return &m_alarms; }
  const CNX_AlarmsManager* GetAlarmsManager() const { return &m_alarms; }
  CNX_ParametricManager* GetParametricManager() { return &m_parametrics; }
  const CNX_ParametricManager* GetParametricManager() const { return &m_parametrics; }
  CPindralConfig* GetNetworkConfig() { return &m_networkConfig; }
  const CPindralConfig* GetNetworkConfig() const { return &m_networkConfig; }
  PanelLCDDisplayContainer& GetLCDLegends() { return m_legends; }
  const PanelLCDDisplayContainer& GetLCDLegends() const { return m_legends; }
  PanelLCDPageContainer& GetLCDPages() { return m_pages; }
  const PanelLCDPageContainer& GetLCDPages() const { return m_pages; }
  PanelMonitoredConnectionsContainer& GetMonitoredConnections() { return m_monitored; }
  const PanelMonitoredConnectionsContainer& GetMonitoredConnections() const { return m_monitored; }

  int GetAssociatedFrame() const { return m_nAssociatedFrame; }
  void SetAssociatedFrame(int nDeviceId) { m_nAssociatedFrame = nDeviceId; }
  int GetTransferMode() const { return m_nTransferMode; }
  int SetTransferMode(int nMode) { return m_nTransferMode = nMode; }

 protected:
  // For the panel classes' constructors and model setters.
  void SetPanelModelNumber(int nModel) { m_nPanelModel = nModel; }
  void SetKeyCounts(int nSources, int nDestinations) {
    m_nSourceKeyCount = nSources;
    m_nDestinationKeyCount = nDestinations;
  }
  // Bank storage (nullptr for bank 4 and banks above).
  ButtonFunctionTriple* BankOf(int nBank);
  const ButtonFunctionTriple* BankOf(int nBank) const;
  // Copies one key of the other panel into this bank slot, its reference with it.
  void CopyKey(const CControlPanel& other, int nBank, int nIndex, int nOtherIndex);
  void StorePanelBlock(CArchive& ar) const;
  void LoadPanelBlock(CArchive& ar);

 private:
  void CopyLevelsAndKeys(const CControlPanel& other, BOOL bIdentity);
  void CopyCopiedKeysOfPages(const CControlPanel& other);
  void ClearDuplicates(const CControlPanel& other, int nBank, int nFrom, int nEnd, int nOtherKey, BOOL bSource);

  int m_nSourceKeyCount = 64;
  int m_nDestinationKeyCount = 64;
  int m_nPanelId = 0;
  int m_nPanelModel = 40;
  CNXBitFlag m_validLevels{0xFF};
  char m_szName[kNameSize] = {};
  ButtonFunctionTriple m_ancillary[kKeyCount];
  ButtonFunctionTriple m_destinations[kKeyCount];
  ButtonFunctionTriple m_sources[kKeyCount];
  CNX_AlarmsManager m_alarms;
  CNX_ParametricManager m_parametrics;
  CPindralConfig m_networkConfig;
  int m_nTransferMode = 0;
  int m_nLevelCount = 8;
  int m_nAssociatedFrame = -1;
  PanelLCDDisplayContainer m_legends;
  PanelLCDPageContainer m_pages;
  PanelMonitoredConnectionsContainer m_monitored;
};
