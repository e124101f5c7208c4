// CNX_MasterControlFrame: a master-control frame (0x33, kind 1) with its
// configuration (CCfgMasterControl) and the network table as it was last
// saved or loaded: entry 0's address is where the frame is reached, so an
// edited address takes effect only once the database is saved or reloaded.
// A frame created since the database was opened is unsaved until it is
// stored or loaded.
//
// Record (SerializeDevice), schema 2, reads 1-2:
//   w16 2 | master-control record (not in schema 1) | u32 reserved (written
//   0, ignored) | the configuration
// After a store or an accepted load the saved network table is the
// configuration's, the name becomes network entry 0's host name (a name
// longer than 15 characters keeps the old one) and the frame is no longer
// unsaved. Another schema word reads nothing more (an archive error in a
// database file).
#pragma once

#include <cstdint>

#include "editor/model/mastercontrol/CfgMasterControl.h"
#include "editor/model/mastercontrol/NX_MasterControl.h"

class CNX_DeviceSequence;
class CNX_MasterControlCfgDnldManager;
class CNX_MasterControlSocketDnldInterface;

class CNX_MasterControlFrame : public CNX_MasterControl {
  DECLARE_SERIAL(CNX_MasterControlFrame)
 public:
  static constexpr WORD kFrameSchema = 2;
  // Progress steps of a configuration download (one per transfer record
  // of the configuration image).
  static constexpr int kDownloadSteps = 1308;
  static constexpr std::size_t kConfigHeaderSize = sizeof(McNetworkTable);
  static constexpr std::size_t kConfigEntryTableSize = sizeof(McEffect) * CCfgMasterControl::kEffects;

  // Type 0x33, kind 1, the default configuration, unsaved.
  CNX_MasterControlFrame();
  ~CNX_MasterControlFrame() override;

  // From another frame: the device fields and master-control ID, the
  // configuration, the saved network table, the name and the unsaved flag;
  // from another device nothing.
  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override;
  CNX_MasterControlFrame& operator=(const CNX_MasterControlFrame& other);
  // Same class, device fields, master-control ID and configuration (the
  // saved network table and the unsaved flag are not compared).
  BOOL operator==(const CNX_DownloadableDevice& other) const override;
  BOOL operator!=(const CNX_DownloadableDevice& other) const override { return !operator==(other); }
  // The frame keeps no device-ID reference.
  void SerializeDeviceID(CArchive& ar) override;
  void SerializeDevice(CArchive& ar) override;
  BOOL IsDownloadable() const override { return TRUE; }
  int GetDownloadStepCount() const override { return kDownloadSteps; }
  // The name, "Vestra Frame", the master-control ID ("%3d"), kind 17.
  DeviceInfo& GetDeviceInfo(DeviceInfo& info) const override;

  CCfgMasterControl& GetConfiguration() { return m_configuration; }
  const CCfgMasterControl& GetConfiguration() const { return m_configuration; }

  // ---- the configuration's block accessors, for the edit pages: each one
  // copies the block out of or into the configuration, values unchecked.
  // The per-entry network accessors, the chunk starts and the derivations
  // are reached through GetConfiguration().
  void GetNetworkTable(McNetworkTable& out) const { m_configuration.GetNetworkTable(out); }
  void SetNetworkTable(const McNetworkTable& in) { m_configuration.SetNetworkTable(in); }
  void GetInputs(McInput (&out)[CCfgMasterControl::kInputs]) const { m_configuration.GetInputs(out); }
  void SetInputs(const McInput (&in)[CCfgMasterControl::kInputs]) { m_configuration.SetInputs(in); }
  void GetKeySources(McKeySource (&out)[CCfgMasterControl::kKeySources]) const { m_configuration.GetKeySources(out); }
  void SetKeySources(const McKeySource (&in)[CCfgMasterControl::kKeySources]) { m_configuration.SetKeySources(in); }
  DWORD GetKeyerModes() const { return m_configuration.GetKeyerModes(); }
  void SetKeyerModes(DWORD dw) { m_configuration.SetKeyerModes(dw); }
  void GetAudioOverSources(McAudioOverSource (&out)[CCfgMasterControl::kAudioOverSources]) const { m_configuration.GetAudioOverSources(out); }
  void SetAudioOverSources(const McAudioOverSource (&in)[CCfgMasterControl::kAudioOverSources]) { m_configuration.SetAudioOverSources(in); }
  void GetAudioIO(std::uint8_t (&out)[7]) const { m_configuration.GetAudioIO(out); }
  void SetAudioIO(const std::uint8_t (&in)[7]) { m_configuration.SetAudioIO(in); }
  WORD GetBreakaway() const { return m_configuration.GetBreakaway(); }
  void SetBreakaway(WORD w) { m_configuration.SetBreakaway(w); }
  void GetTransition(McTransition& out) const { m_configuration.GetTransition(out); }
  void SetTransition(const McTransition& in) { m_configuration.SetTransition(in); }
  void GetGenlock(McGenlock& out) const { m_configuration.GetGenlock(out); }
  void SetGenlock(const McGenlock& in) { m_configuration.SetGenlock(in); }
  int GetOperationStandard() const { return m_configuration.GetOperationStandard(); }
  void SetOperationStandard(int n) { m_configuration.SetOperationStandard(n); }
  void GetGpiTable(McGpioEntry (&out)[CCfgMasterControl::kGpioLines]) const { m_configuration.GetGpiTable(out); }
  void SetGpiTable(const McGpioEntry (&in)[CCfgMasterControl::kGpioLines]) { m_configuration.SetGpiTable(in); }
  void GetGpoTable(McGpioEntry (&out)[CCfgMasterControl::kGpioLines]) const { m_configuration.GetGpoTable(out); }
  void SetGpoTable(const McGpioEntry (&in)[CCfgMasterControl::kGpioLines]) { m_configuration.SetGpoTable(in); }
  void GetTimeDisplay(McTimeDisplay& out) const { m_configuration.GetTimeDisplay(out); }
  void SetTimeDisplay(const McTimeDisplay& in) { m_configuration.SetTimeDisplay(in); }
  void GetQuickSelects(std::uint8_t (&out)[CCfgMasterControl::kQuickSelects][6]) const { m_configuration.GetQuickSelects(out); }
  void SetQuickSelects(const std::uint8_t (&in)[CCfgMasterControl::kQuickSelects][6]) { m_configuration.SetQuickSelects(in); }
  void GetPanelLink(McPanelLink& out) const { m_configuration.GetPanelLink(out); }
  void SetPanelLink(const McPanelLink& in) { m_configuration.SetPanelLink(in); }
  // Source 0-7, command 0-6.
  McGpioRef GetKeySourceCommand(int nSource, int nCommand) const { return m_configuration.GetKeySourceCommand(nSource, nCommand); }
  void SetKeySourceCommand(int nSource, int nCommand, const McGpioRef& ref) { m_configuration.SetKeySourceCommand(nSource, nCommand, ref); }
  McGpioRef GetAudioOverCommand(int nSource, int nCommand) const { return m_configuration.GetAudioOverCommand(nSource, nCommand); }
  void SetAudioOverCommand(int nSource, int nCommand, const McGpioRef& ref) { m_configuration.SetAudioOverCommand(nSource, nCommand, ref); }
  void GetEmbedMode(std::uint8_t (&out)[3]) const { m_configuration.GetEmbedMode(out); }
  void SetEmbedMode(const std::uint8_t (&in)[3]) { m_configuration.SetEmbedMode(in); }
  void GetEmbedTable(McEmbedEntry (&out)[CCfgMasterControl::kInputs]) const { m_configuration.GetEmbedTable(out); }
  void SetEmbedTable(const McEmbedEntry (&in)[CCfgMasterControl::kInputs]) { m_configuration.SetEmbedTable(in); }
  DWORD GetTimerOptions() const { return m_configuration.GetTimerOptions(); }
  void SetTimerOptions(DWORD dw) { m_configuration.SetTimerOptions(dw); }
  int GetEmbedEnabled() const { return m_configuration.GetEmbedEnabled(); }
  void SetEmbedEnabled(int n) { m_configuration.SetEmbedEnabled(n); }
  void GetEffects(McEffect (&out)[CCfgMasterControl::kEffects]) const { m_configuration.GetEffects(out); }
  void SetEffects(const McEffect (&in)[CCfgMasterControl::kEffects]) { m_configuration.SetEffects(in); }
  int GetEffectsEnabled() const { return m_configuration.GetEffectsEnabled(); }
  void SetEffectsEnabled(int n) { m_configuration.SetEffectsEnabled(n); }
  void GetInputQuickSelects(std::uint16_t (&out)[CCfgMasterControl::kInputs]) const { m_configuration.GetInputQuickSelects(out); }
  void SetInputQuickSelects(const std::uint16_t (&in)[CCfgMasterControl::kInputs]) { m_configuration.SetInputQuickSelects(in); }
  void GetTransitionOptions(std::uint8_t (&out)[3]) const { m_configuration.GetTransitionOptions(out); }
  void SetTransitionOptions(const std::uint8_t (&in)[3]) { m_configuration.SetTransitionOptions(in); }
  int GetSqueezeOption() const { return m_configuration.GetSqueezeOption(); }
  void SetSqueezeOption(int n) { m_configuration.SetSqueezeOption(n); }
  void GetExternalKeys(char (&out)[2][9]) const { m_configuration.GetExternalKeys(out); }
  void SetExternalKeys(const char (&in)[2][9]) { m_configuration.SetExternalKeys(in); }
  WORD GetExternalKeyOptions() const { return m_configuration.GetExternalKeyOptions(); }
  void SetExternalKeyOptions(WORD w) { m_configuration.SetExternalKeyOptions(w); }
  // Item 0-3; the set is always 0.
  McGpioRef GetVirtualKeyerGpio(int nSet, int nItem) const { return m_configuration.GetVirtualKeyerGpio(nSet, nItem); }
  void SetVirtualKeyerGpio(int nSet, int nItem, const McGpioRef& ref) { m_configuration.SetVirtualKeyerGpio(nSet, nItem, ref); }
  void GetInputBackgroundFlags(std::uint8_t (&out)[CCfgMasterControl::kInputs][6]) const { m_configuration.GetInputBackgroundFlags(out); }
  void SetInputBackgroundFlags(const std::uint8_t (&in)[CCfgMasterControl::kInputs][6]) { m_configuration.SetInputBackgroundFlags(in); }
  int GetTransitionOption2() const { return m_configuration.GetTransitionOption2(); }
  void SetTransitionOption2(int n) { m_configuration.SetTransitionOption2(n); }
  int GetMiscValue() const { return m_configuration.GetMiscValue(); }
  void SetMiscValue(int n) { m_configuration.SetMiscValue(n); }
  int GetMiscOption() const { return m_configuration.GetMiscOption(); }
  void SetMiscOption(int n) { m_configuration.SetMiscOption(n); }
  void GetAudioOverPreview(McAudioOverSource& out) const { m_configuration.GetAudioOverPreview(out); }
  void SetAudioOverPreview(const McAudioOverSource& in) { m_configuration.SetAudioOverPreview(in); }
  McGpioRef GetAudioOverPreviewCommand(int nCommand) const { return m_configuration.GetAudioOverPreviewCommand(nCommand); }
  void SetAudioOverPreviewCommand(int nCommand, const McGpioRef& ref) { m_configuration.SetAudioOverPreviewCommand(nCommand, ref); }
  void GetMiscPair(DWORD& dwFirst, DWORD& dwSecond) const { m_configuration.GetMiscPair(dwFirst, dwSecond); }
  void SetMiscPair(DWORD dwFirst, DWORD dwSecond) { m_configuration.SetMiscPair(dwFirst, dwSecond); }

  // The network table as last saved or loaded (the frame's current name and
  // address).
  void GetSavedNetworkTable(McNetworkTable& out) const { out = m_savedNetworkTable; }
  int IsUnsaved() const { return m_nUnsaved; }

  // For the frame list text: the configuration's network table with its
  // flag (484 bytes; entry 0's host name at byte 13), its table of sixteen
  // effects (3072 bytes) and the flag byte after them (effects on).
  void CopyConfigHeader(void* pOut) const;
  void CopyConfigEntryTable(void* pOut) const;
  int GetConfigFlagByte() const { return m_configuration.GetEffectsEnabled(); }

  // ---- the buddy panel: the device after this frame in the device list
  // (a Vestra system is added as frame system, frame, Vestra ABA panel).
  // Not stored, copied or compared.
  // Walks the list to the first master-control frame equal to this one and
  // takes the device after it; none when the frame is last or not found.
  void ResolveLinkedDevices(const CNX_DeviceSequence* pDevices);
  CNX_DownloadableDevice* GetBuddyPanel() const { return m_pBuddyPanel; }
  // The edit sheet gives its working frame the edited frame's buddy panel.
  void SetBuddyPanel(CNX_DownloadableDevice* pPanel) { m_pBuddyPanel = pPanel; }
  // The destination of the buddy panel's window (0-15); 0 without a buddy
  // Vestra ABA panel.
  int GetBuddyWindowDestination(int nWindow) const;
  // With a buddy panel: the panel link takes its panel ID, and every linked
  // window (not 0xFFFF) the destination of the panel's window of that index.
  void RefreshPanelLink();
  // ResolveLinkedDevices, then with a buddy panel only the panel ID.
  void UpdatePanelId(const CNX_DeviceSequence* pDevices);

  // ---- transfers (the frame is reached at the saved network table's entry
  // 0, on the master-control port, in request-and-reply mode)
  // Sends the configuration over the channel (a socket channel, else 0 is
  // returned and nothing sent): 0 done, -2 failed, aborted or the operation
  // standard could not be read.
  int Download(CNX_DownloadableDeviceInterface* pInterface) override;
  // Reads the configuration back; the progress window (may be 0) is told
  // the address (0x541) and the host name (0x540). 0 done (the
  // configuration replaced only when it differs), -4 the frame does not
  // answer, -2 the transfer failed ("Failed to upload the target frame @
  // %s"). Without a socket channel 0 and nothing happens.
  int Upload(CNX_DownloadableDeviceInterface* pInterface, HWND hProgress);
  // One live item over the frame's own connection (opened on first use and
  // kept): items 1, 2, 100-105, 200-206, 300, 301, 304 go out; others
  // fail without traffic. A refusal shows "Failed to access the target
  // frame @ %s". True on success.
  BOOL SendLiveCommand(int nItem, BYTE* pBuffer, int nSize);
  BOOL OpenLiveConnection();
  void CloseLiveConnection();
  // The typed live items (values little-endian in the buffer).
  BOOL SendItem100();
  BOOL QueryItem101(int& nValue);
  BOOL QueryItem102(int nGroup, int nIndex, int& nValue);
  BOOL QueryItem103(int nGroup, int nIndex, int& nValue);
  BOOL QueryItem104(int nGroup, int nIndex, int& nValue);
  BOOL SendItem200(int nIndex, int nValue);
  BOOL SendItem201(int nIndex, int nValue);
  BOOL SendItem204(int nValue);
  BOOL SendItem205(int nValue);
  BOOL SendItem206();
  BOOL QueryItem300(int nIndex, int& nValue);
  BOOL QueryItem301(int nIndex, int& nValue);
  BOOL QueryOperationStandard(int& nValue);
  // The frame's live connection (none before the first live item).
  CNX_MasterControlSocketDnldInterface* GetLiveInterface() const { return m_pLiveInterface; }

  // Where download and upload find the document's device list for the
  // buddy panel's ID (the application installs it; none: the panel link
  // is left as it is).
  using DeviceSequenceProvider = const CNX_DeviceSequence* (*)();
  static void SetDeviceSequenceProvider(DeviceSequenceProvider fnProvider);
  // The parent window of the live connection (the application installs
  // the active document's first view; none: a window of its own).
  using ParentWindowProvider = CWnd* (*)();
  static void SetParentWindowProvider(ParentWindowProvider fnProvider);
  static CWnd* GetTransportParent();
  // The document's device list from the installed provider (none without).
  static const CNX_DeviceSequence* GetDeviceSequence();

  // Values the edit pages hand on to each other (not stored, not copied).
  int GetAudioIOHint() const { return m_byAudioIOHint; }
  void SetAudioIOHint(int n) { m_byAudioIOHint = static_cast<std::uint8_t>(n); }
  int GetTransitionHint() const { return m_byTransitionHint; }
  void SetTransitionHint(int n) { m_byTransitionHint = static_cast<std::uint8_t>(n); }

 private:
  void TakeSavedState();

  CCfgMasterControl m_configuration;
  McNetworkTable m_savedNetworkTable{};
  int m_nUnsaved = 1;
  std::uint8_t m_byAudioIOHint = 0;
  std::uint8_t m_byTransitionHint = 0;
  CNX_DownloadableDevice* m_pBuddyPanel = nullptr;
  CNX_MasterControlSocketDnldInterface* m_pLiveInterface = nullptr;  // owned
  CNX_MasterControlCfgDnldManager* m_pLiveManager = nullptr;         // owned
};
