// CNX_DeviceList: every device of one router database. The list owns its
// devices (in insertion order) and hands out and guards the numbers that
// name them: device IDs, panel addresses, frame IDs (master-control devices
// and Pindral gateways take theirs from the frame IDs too) and combiner
// system IDs, each 0-999. It keeps one poll result per device ID, a state
// word per panel address 0-511 and the device tree the main window shows,
// answers the lookups, sets of IDs and level figures of the editors, the
// poll and the download, and stores all of this in the database's ".dev"
// file.
//
// Device kinds of the list (CNX_DownloadableDevice::IsOfKind): 0 router
// frames, 1 control panels, 2 the NSerial translator, 3 old devices,
// 4 unknown devices, 5 master-control frames, 6 Pindral gateways.
//
// Stored record, schema 3 (reads 1-3): w16 3 | w16 device count | per
// device: w16 type code, the device's record (SerializeDevice) | the poll
// results (schema 2 and 3) | the device tree (schema 3). Loading empties the
// list first, creates each device through the factory and reserves its
// numbers; the poll results come back reset to 0. Schema 1 builds fresh
// poll results, schemas 1 and 2 the default tree. A type code without a
// class refuses the record, naming the code. Another schema word reads
// nothing more and leaves the list as it was (an archive error in strict
// mode). The file readers (DeviceFiles.h) load into a new list and hand it
// over only when the whole file was read.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/model/pollresults/NX_DevicePollResultsList.h"
#include "editor/model/devices/DeviceTree.h"
#include "editor/model/devices/NX_DevicePollStatusLookup.h"
#include "editor/model/devices/NX_DeviceSequence.h"
#include "editor/model/families/altrivon/devices/NX_CombinerDeviceLookup.h"
#include "editor/model/logicaldb/LevelComponentSource.h"
#include "editor/model/logicaldb/NX_IDManager.h"
#include "platform/core/Collections.h"
#include "platform/core/Object.h"

class CArchive;
class CHardControlPanel;
class CNXTag;
class CNX_DownloadableDevice;
class CNX_AltrivonCombinerSystem;
class CNX_AltrivonManager;
class CNX_MatrixManager;
class CControlPanel;
class CStringArray;

class CNX_DeviceList : public CObject,
                       public CNX_DevicePollStatusLookup,
                       public CNX_CombinerDeviceLookup,
                       public ILevelComponentSource,
                       public CNX_DeviceSequence {
  DECLARE_SERIAL(CNX_DeviceList)
 public:
  static constexpr WORD kSchema = 3;
  static constexpr int kIDCount = 1000;
  // Panel addresses with a state word, and the numbers the free-number
  // searches give out, lie below this.
  static constexpr int kAddressLimit = 512;
  static constexpr int kLevelCount = 16;
  enum ListKind {
    kFrames = 0,
    kPanels = 1,
    kTranslators = 2,
    kOldDevices = 3,
    kUnknownDevices = 4,
    kMasterControlFrames = 5,
    kPindralGateways = 6,
  };
  // The panel state words (GetPanelStateName gives their names).
  enum PanelState {
    kPanelUnknown = 0,
    kPanelStyleMismatch = 1,
    kPanelMultipleStyles = 2,
    kPanelDidNotRespond = 3,
    kPanelOK = 4,
    kPanelNew = 5,
    kPanelNeedsDownload = 6,
    kPanelTypeMismatch = 7,
    kPanelHasErrors = 8,
    kPanelBrandMismatch = 9,
    kPanelNo16Levels = 10,
  };

  CNX_DeviceList();
  CNX_DeviceList(const CNX_DeviceList& other);
  ~CNX_DeviceList() override;

  // A copy of every device (made by the factory, in order, keeping their
  // numbers), the poll results and the tree.
  CNX_DeviceList& operator=(const CNX_DeviceList& other);
  // The device-ID, panel-address and frame-ID managers, the devices pairwise
  // (same type, equal) and the poll results; not the tree, not the combiner
  // system IDs.
  BOOL operator==(const CNX_DeviceList& other) const;
  BOOL operator!=(const CNX_DeviceList& other) const { return !operator==(other); }
  // The same comparison without the poll results.
  BOOL HasChangedFrom(const CNX_DeviceList& other) const;
  // Deletes every device and poll result, frees every number, zeroes the
  // panel states and puts the default root back into the tree.
  void RemoveAll();

  void Serialize(CArchive& ar) override;

  // ---- adding and removing
  // Takes the device over and numbers it: its own ID when bKeepID, else the
  // first free ID from 0 (stored in the device). Reserves its panel
  // address, frame ID, master-control ID, gateway frame ID or combiner
  // system ID and gives it a new poll result. -1 when every ID is used (the
  // device is then not taken).
  int AddDevice(CNX_DownloadableDevice* pDevice, BOOL bKeepID = FALSE);
  // A device made anew into the document (the Add command, Discovery, a
  // poll's new device, a paste): AddDevice, then the work files an earlier
  // device of its number left are deleted (DeleteWorkFiles). The new ID or -1.
  int AddNewDevice(CNX_DownloadableDevice* pDevice);
  // The poll's: a new ID, the system ID reserved, status 3 ("New").
  int AddCombinerSystem(CNX_AltrivonCombinerSystem* pSystem);
  // The same, then a copy of every frame of both managers with a new ID
  // and status 3; the managers are left empty.
  int AddCombinerSystemWithFrames(CNX_AltrivonCombinerSystem* pSystem, CNX_AltrivonManager* pPrimary,
                                  CNX_AltrivonManager* pCombiner);
  // Takes the device over keeping every number it carries (of the
  // master-control kinds only the frame's, 0x33, is reserved; copies and
  // loads add this way); the list position.
  POSITION AddDeviceKeepingIDs(CNX_DownloadableDevice* pDevice);
  // Deletes the device with the ID (and a combiner system's member frames),
  // freeing its numbers, tree item and poll result. No device: nothing.
  void RemoveDevice(int nDeviceID);
  // The same releases (but of the master-control kinds only the frame's
  // ID), and the device is handed to the caller; nullptr when no device
  // has the ID.
  CNX_DownloadableDevice* DetachDevice(int nDeviceID);
  // Deletes the first control panel with the address (its poll result
  // stays).
  void RemovePanelByAddress(int nAddress);

  // ---- lookups and iteration
  int GetCount() const { return static_cast<int>(m_devices.GetCount()); }
  POSITION GetHeadPosition() const { return m_devices.GetHeadPosition(); }
  // The device at the position, moving it on; nullptr for a null position.
  CNX_DownloadableDevice* GetNextDevice(POSITION& pos) const;
  CNX_DownloadableDevice* FindDeviceByID(int nDeviceID) const;
  int GetPanelCount() const;
  POSITION GetFirstPanelPosition() const { return GetHeadPosition(); }
  // The next panel at or after the position (the position moves past it);
  // nullptr at the end.
  CControlPanel* GetNextPanel(POSITION& pos) const;
  CControlPanel* FindPanelByAddress(int nAddress) const;
  int GetCountOfKind(int nKind) const;
  POSITION GetFirstPositionOfKind(int nKind) const;
  // The next device of the kind at or after the position.
  CNX_DownloadableDevice* GetNextDeviceOfKind(int nKind, POSITION& pos) const;
  // CNX_DeviceSequence: the devices in list order until fn says stop.
  void WalkDevices(const std::function<bool(CNX_DownloadableDevice*)>& fn) const override;
  // The number of a device within a kind (frame ID, combiner system ID,
  // panel address, translator or old-device number, gateway frame ID); -1
  // for master-control frames and other kinds.
  static int GetKindNumber(const CNX_DownloadableDevice* pDevice, int nKind);
  CNX_DownloadableDevice* FindDeviceByNumber(int nKind, int nNumber) const;
  CNX_DownloadableDevice* FindDeviceByTypeAndNumber(int nTypeCode, int nNumber) const;
  // For each address text the number of the first other device that uses
  // it (-1 none); the number of texts in use.
  int FindDevicesUsingAddresses(const std::vector<CString>& addresses, std::vector<int>& owners,
                                int nExcludedDeviceID) const;
  // The same lookup by the name the panel transfers know it by.
  int FindDevicesOwningNames(const std::vector<CString>& names, std::vector<int>& owners,
                             int nExcludedDeviceID) const {
    return FindDevicesUsingAddresses(names, owners, nExcludedDeviceID);
  }
  int FindDevicesOwningNames(const CStringArray& names, std::vector<int>& owners, int nExcludedDeviceID) const;
  int GetDeviceNamesAndNumbers(std::vector<int>& numbers, std::vector<CString>& names) const;
  BOOL HasCombinerSystem(int nSystemID) const;
  BOOL HasNoMatrices() const;

  // ---- numbers
  // The first free number at or above the preferred one (-1 counts as 0)
  // and below 512; -1 when the preferred one is 512 or more or none is free.
  int GetFreePanelAddress(int nPreferred) const;
  int GetFreeFrameID(int nPreferred) const;
  int GetFreeGatewayFrameID(int nPreferred) const;
  // The first free combiner system ID at or above 512.
  int GetFreeCombinerSystemID() const;
  void ReserveFrameID(int nID) { m_frameIDs.ReserveID(nID); }
  void ReleaseFrameID(int nID) { m_frameIDs.ReleaseID(nID); }
  void ReserveGatewayFrameID(int nID) { m_frameIDs.ReserveID(nID); }
  void ReleaseGatewayFrameID(int nID) { m_frameIDs.ReleaseID(nID); }
  void ReserveCombinerSystemID(int nID) { m_combinerIDs.ReserveID(nID); }
  void MovePanelAddress(int nNewAddress, int nOldAddress);
  BOOL IsFrameIDUsed(int nID) const { return m_frameIDs.IsUsed(nID); }
  BOOL IsPanelAddressUsed(int nAddress) const { return m_panelAddresses.IsUsed(nAddress); }
  BOOL IsCombinerSystemIDUsed(int nID) const { return m_combinerIDs.IsUsed(nID); }
  BOOL IsDeviceIDUsed(int nID) const { return m_deviceIDs.IsUsed(nID); }
  // 0 above 511; setting above 511 is ignored.
  int GetPanelState(int nAddress) const;
  void SetPanelState(int nAddress, int nState);
  static LPCTSTR GetPanelStateName(int nState);

  // ---- poll status
  CNX_DevicePollResultsList* GetPollResults() const { return m_pPollResults; }
  // The device's poll status; 1 ("Not Found") when it has no result.
  int GetDeviceStatus(int nDeviceID) const override;
  // Sets the status (bFlag: a frame result's thread status back to 0) and
  // passes it on to the master-control devices that follow this one.
  void SetDeviceStatus(int nDeviceID, int nStatus, int nFlag) override;
  // Every Vestra frame system takes its status from its frame and its
  // panel. A poll sets its devices' statuses one by one (the panel's in a
  // later step than the frame's), so it ends with this.
  void UpdateFrameSystemStatuses();
  // Stores each downloadable panel's new names CRC where it changed and
  // marks the panel "Needs Download": its poll status (the router window's
  // tree), or with bPanelState its download state (the panel list); TRUE
  // when any was marked.
  BOOL MarkPanelsWithChangedNames(BOOL bPanelState = FALSE);
  // The same for the panels the filter takes (the others keep their CRC).
  BOOL MarkPanelsWithChangedNames(const std::function<bool(const CHardControlPanel&)>& takes);
  // Stravel frames, and gateways and Morvessa frames whose web users have
  // pending changes, become "Needs Download"; TRUE when any was marked.
  BOOL MarkDevicesNeedingDownload();
  void RefreshPanelNamesCRC();

  // ---- sets of IDs (each clears the set first)
  void GetDownloadablePanelAddresses(CNXTag& set) const;
  void GetDownloadablePanelIDs(CNXTag& set) const;
  void GetDownloadableDeviceIDs(CNXTag& set, BOOL bIncludeMembers) const;
  void GetDevicesToDownload(CNXTag& set) const;
  // The downloadable devices; Altrivon and Morvessa frames only in tie-line
  // mode 0 or 1 unless bAllRoles.
  void CollectDownloadable(CNXTag& set, BOOL bAllRoles) const { GetDownloadableDeviceIDs(set, bAllRoles); }
  // The downloadable devices whose poll status is not 2 (OK); Altrivon and
  // Morvessa frames only in tie-line mode 0 or 1.
  void CollectNeedingDownload(CNXTag& set) const { GetDevicesToDownload(set); }

  // ---- per-level figures (levels 0-15)
  int CountComponentsOnLevel(int nLevel) const;
  int CountOutputMonitoringMatricesOnLevel(int nLevel) const;
  int GetLevelSourceCount(int nLevel) const override;
  int GetLevelDestinationCount(int nLevel) const override;
  int GetLevelFirstSource(int nLevel) const override;
  int GetLevelFirstDestination(int nLevel) const override;
  int GetLevelInputTotal(int nLevel) const;
  int GetLevelOutputTotal(int nLevel) const;
  BOOL IsLevelOffset(int nLevel) const;
  BOOL LevelUsesWildPortMaps(int nLevel) const;

  // ---- other
  void ForEachStravelRouter(int nValue);
  void ResetNewABAPanels();
  // Every ABA panel whose defaults flag (the new-device flag) is set goes
  // back to its defaults, keeping its panel address.
  void ResetDefaultABAPanels() { ResetNewABAPanels(); }
  // An Altrivon frame (of the set, when one is given) whose active control
  // card is not in program mode.
  BOOL HasAltrivonFrameInDipSwitchMode(const CNXTag* pSet) const;
  // The ".ofx" frame list of the master-control frames, lines ending in a
  // line feed: "Version=1", then per frame "[Frame]", its name, its address
  // and, when its effects are on, the names of its sixteen effects (an
  // empty line for an unused one).
  std::string BuildFrameListText() const;
  // Writes it; 0 in every case (a file that cannot be written stays as it
  // was; WriteFrameListFile reports the failure).
  int WriteFrameListText(LPCTSTR lpszPath) const;

  // ---- the device tree
  CDeviceTree& GetDeviceTree() { return m_tree; }
  const CDeviceTree& GetDeviceTree() const { return m_tree; }
  void ResetDeviceTree() { m_tree.Reset(); }
  // The root, one folder per device category present and one link per
  // device (combiner members and the Vestra system's two devices left out).
  void BuildDefaultTree();
  static LPCTSTR GetCategoryFolderName(int nCategory);

  // ---- what other parts of the editor ask through their interfaces
  int GetDevicePollStatus(int nDeviceID) const override;
  std::vector<int> GetSystemMemberDevices(int nSystemID) const override;
  int GetSecondStatusWord(int nDeviceID) const override;
  void GetFrameComponents(std::vector<FrameComponent>& out) const override;
  int CountLevelComponents(int nLevel) const override { return CountComponentsOnLevel(nLevel); }
  int CountFramesAndGateways() const override;
  BOOL LevelHasAssignedComponent(int nLevel) const override { return IsLevelOffset(nLevel); }
  BOOL LevelHasFlaggedMatrix(int nLevel) const override { return LevelUsesWildPortMaps(nLevel); }
  CNX_Matrix* FindMatrix(int nDeviceId, int nMatrixIndex) const override;
  CNX_Component* FindComponent(int nDeviceId, int nMatrixIndex, int nComponentIndex) const override;

 private:
  BOOL MarkChangedNames(BOOL bPanelState, const std::function<bool(const CHardControlPanel&)>& takes);
  // The frame systems whose frame or panel is nMemberID (-1: every one)
  // recompute their status.
  void UpdateFrameSystems(int nMemberID);
  // Reserves (releases) the numbers a device carries besides its ID; the
  // master-control IDs of the panel and the Vestra frame system only with
  // bEveryMasterControlKind (adding and removing), the frame's always.
  void ReserveNumbers(const CNX_DownloadableDevice& device, BOOL bEveryMasterControlKind);
  void ReleaseNumbers(const CNX_DownloadableDevice& device, BOOL bEveryMasterControlKind);
  void AddPollResult(const CNX_DownloadableDevice& device);
  CNX_DownloadableDevice* Unlink(int nDeviceID, BOOL bEveryMasterControlKind);
  void AddMemberFrames(CNX_AltrivonManager* pManager);
  // The configured matrices of a frame or gateway; nullptr for others.
  static CNX_MatrixManager* ConfiguredMatrices(const CNX_DownloadableDevice* pDevice);
  // Calls fn(device, matrices) for every frame, then every gateway.
  template <class Fn>
  void ForFramesAndGateways(Fn fn) const;
  BOOL IsEqualTo(const CNX_DeviceList& other, BOOL bComparePollResults) const;

  CList<CNX_DownloadableDevice*, CNX_DownloadableDevice*> m_devices;
  CNX_IDManager m_deviceIDs;
  CNX_IDManager m_panelAddresses;
  CNX_IDManager m_frameIDs;
  CNX_IDManager m_combinerIDs;
  int m_panelStates[kAddressLimit] = {};
  CNX_DevicePollResultsList* m_pPollResults;
  CDeviceTree m_tree;
};
