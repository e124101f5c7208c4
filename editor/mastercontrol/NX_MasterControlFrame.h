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

#include "editor/mastercontrol/CfgMasterControl.h"
#include "editor/mastercontrol/NX_MasterControl.h"

class CNX_DeviceSequence;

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
};
