// CNX_MasterControlPanel: a master-control panel (0x34, kind 2). The editor
// keeps its network identity and the master-control frames assigned to it;
// the panel takes no configuration download.
//
// Record (SerializeDevice): the master-control record, then
//   w16 1 | w16 assigned count | w16 table length (count x 40) + the
//   McAssignedFrame records | w16 48 + the 48-byte network entry
// A count above 16, a table length other than count x 40 or an entry length
// other than 48 refuses the record (an archive error in every mode). After
// a store or load the saved network entry is the stored one.
#pragma once

#include <array>

#include "editor/model/mastercontrol/McRecords.h"
#include "editor/model/mastercontrol/NX_MasterControl.h"

class CNX_MasterControlPanelDnldManager;
class CNX_MasterControlSocketDnldInterface;

class CNX_MasterControlPanel : public CNX_MasterControl {
  DECLARE_SERIAL(CNX_MasterControlPanel)
 public:
  static constexpr WORD kPanelSchema = 1;
  static constexpr int kMaxAssignedFrames = 16;

  // Type 0x34, kind 2, no assigned frames, network entry 172.16.10.211
  // "PANEL1" (the saved one equal to it).
  CNX_MasterControlPanel();
  // The whole record, the saved network entry included; the live exchange
  // stays with the panel that made it and a copy makes its own.
  CNX_MasterControlPanel(const CNX_MasterControlPanel& other);
  ~CNX_MasterControlPanel() override;

  // From another panel: the device fields, the network entry and the
  // assigned frames; the master-control ID, the name and the saved network
  // entry stay.
  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override;
  CNX_MasterControlPanel& operator=(const CNX_MasterControlPanel& other);
  // Same class, device fields, network entry, count and the used table.
  BOOL operator==(const CNX_DownloadableDevice& other) const override;
  void SerializeDeviceID(CArchive& ar) override;
  void SerializeDevice(CArchive& ar) override;
  BOOL IsDownloadable() const override { return FALSE; }
  int Download(CNX_DownloadableDeviceInterface* pInterface) override;
  int GetDownloadStepCount() const override { return 0; }
  DeviceInfo& GetDeviceInfo(DeviceInfo& info) const override;

  const McNetworkEntry* GetNetworkEntry() const { return &m_networkEntry; }
  void SetNetworkEntry(const McNetworkEntry& entry) { m_networkEntry = entry; }
  const std::uint32_t* GetSavedAddress() const { return &m_savedNetworkEntry.address; }
  // Copies count x 40 bytes out (room for 16) and returns the count.
  int GetAssignedFrames(McAssignedFrame* pOut) const;
  // At most 16 are taken.
  void SetAssignedFrames(const McAssignedFrame* pFrames, int nCount);
  void SetSavedNetworkEntry(const McNetworkEntry& entry) { m_savedNetworkEntry = entry; }
  const McNetworkEntry& GetSavedNetworkEntry() const { return m_savedNetworkEntry; }

  // The live exchange with the panel, made on first use: a socket channel
  // in asynchronous mode to the saved address on the master-control port.
  // It lives as long as the panel object.
  CNX_MasterControlPanelDnldManager* GetPanelManager();

  // Editing runs the editor the panel sheet's library installs (the
  // models know no windows); without one Edit does nothing.
  using Editor = void (*)(CNX_MasterControlPanel& panel, CWnd* pParent);
  static void SetEditor(Editor fnEdit);
  static Editor GetEditor();
  void Edit(CWnd* pParent) override;

 private:
  McNetworkEntry m_networkEntry{};
  McNetworkEntry m_savedNetworkEntry{};
  std::array<McAssignedFrame, kMaxAssignedFrames> m_assignedFrames{};
  int m_nAssignedFrameCount = 0;
  CNX_MasterControlSocketDnldInterface* m_pLiveInterface = nullptr;  // owned
  CNX_MasterControlPanelDnldManager* m_pLiveManager = nullptr;       // owned
};
