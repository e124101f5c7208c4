// OrmistoDeviceListWrapper: moves the editor's device model to and from the
// router service the workstation software keeps its configurations in. The
// document makes one wrapper for one load or one save, calls LoadDevices or
// SaveDevices once and destroys it.
//
// Everything crosses as parallel columns (CServiceTable): the device rows
// (one per device), the property rows (one per named value: object kind,
// owner record ID, name, index, value kind, value text; sent in batches of
// at most 999 rows, read back one owner at a time through a 100-bucket
// index) and the record tables of the panels (key assignments, alarms and
// their entries, parametric sets and their rules, LCD legends, pages and
// their windows, the five SNMP tables, Pindral port options), of the
// matrices, cards and components.
//
// The save runs 58 steps in a fixed order and stops at the first that
// fails; nothing written before is taken back. The load empties the device
// list, reads the level table and the device rows, makes each device with
// the factory and loads it by its kind, then rebuilds the device tree and
// copies the web-panel files back. A service failure (CComError) is caught
// by the operation that made the call, which answers 0; the wrapper shows
// nothing, the document reports the failed transfer.
//
// Bad input from the service never reaches past a list: a row is as long
// as its shortest column, rows whose indexes lie outside their lists are
// skipped, a row of a type code without a class adds nothing, and a count
// that promises more rows than came back stops at the last one.
//
// Router frames write and load their property rows, their configured and
// detected matrices (a record each, with property rows of kind 14), the
// matrices' slot cards and card ports, components and port links, the I/O
// cards of Altrivon and Morvessa frames, the configured and detected
// modules of Stravel frames, their control cards, a Stravel frame's sync
// and crosspoint cards, and the tie lines.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "editor/comm/bridge/ServiceTable.h"
#include "platform/com/ComTypes.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CNXTag;
struct ButtonFunctionTriple;
class CNX_DeviceList;
class CNX_DownloadableDevice;
class CControlPanel;
class CHardControlPanel;
class CNX_ABAPanel;
class CNX_Alarm;
class CNX_Parametric;
class CNX_PageDefinition;
class CPindralConfig;
class CSNMPData;
class CCard;
class CNX_AltrivonMatrixCard;
class CNX_AltrivonMatrixCardManager;
class CStravelModuleHelper;
class CNX_ControlCard;
class CNX_ControlCardManager;
class CStravelSyncCard;
class CStravelSyncCardMng;
class CStravelXpointCard;
class CStravelXpointCardMng;
class CNX_Matrix;
class CNX_MatrixManager;
class CNX_RouterFrame;
class CNX_Component;
class CStravelRouter;
class CNX_TieLineCapableFrame;
class CNX_TieLineConnectionInfo;
class CNX_TieLineConnectionsManager;
struct CNX_SlotLayout;
struct IRoutingView;
struct IDevice;
struct IDefinedData;
struct IAlarm;

// The twelve values of one device row, in the order of the service's
// columns.
struct DeviceRow {
  int recordId = -1;
  int deviceId = 0;
  CString name;
  CString nameCopy;
  int kind = 0;
  int typeCode = 0;
  CString versionA;
  CString firmwareVersion;
  int address = 0;
  int combinerSystemId = -1;
  int rowFlag = 1;
  int typeCodeCopy = 0;
};

class OrmistoDeviceListWrapper : public CObject {
 public:
  // Property rows go in batches of at most this many.
  static constexpr int kBatchRows = 999;
  static constexpr int kBucketCount = 100;
  // The value the service keeps with every property row, and the third key
  // of a read.
  static constexpr int kPropertyConstant = 1;
  // Object kinds of property rows.
  enum ObjectKind { kDeviceObject = 5, kCardObject = 6, kMatrixObject = 14, kDeviceTreeObject = 17 };
  // Value kinds.
  enum ValueKind { kNumber = 0, kTypeCode = 1, kText = 2 };
  // Assignment strings travel in chunks of this many characters.
  static constexpr int kAssignmentChunk = 200;
  // The LCD pages a panel may come back with from the service.
  static constexpr int kMaxLcdPages = 256;
  // The tall card layout of Altrivon frames of this detected size code:
  // eight card positions of four daughter positions each.
  static constexpr int kTallFrameSize = 5;
  static constexpr int kTallPositions = 8;
  static constexpr int kDaughterPositions = 4;

  // nConfigurationId: the configuration the launch named (the command
  // line's "configID"), owner of the device tree rows and number of the
  // web-panel folder "Config%d"; strDatabaseFolder: the open database's path
  // without its extension (empty when none is open).
  OrmistoDeviceListWrapper(int nConfigurationId, const CString& strDatabaseFolder);
  ~OrmistoDeviceListWrapper() override;
  OrmistoDeviceListWrapper(const OrmistoDeviceListWrapper&) = delete;
  OrmistoDeviceListWrapper& operator=(const OrmistoDeviceListWrapper&) = delete;

  // ---- the two transfers (1 success, 0 failure)
  // Replaces the list's content with the service's devices, device tree and
  // web-panel files. 0 also when a device's property rows could not be
  // read (that device then holds its defaults).
  int LoadDevices(CNX_DeviceList& devices, IRoutingView* pView, IDevice* pDevice, IDefinedData* pDefinedData);
  // Writes the list to the service by RunSaveSteps.
  int SaveDevices(CNX_DeviceList& devices, IRoutingView* pView, IDevice* pDevice, IDefinedData* pDefinedData,
                  IAlarm* pAlarm);
  // The 58 save steps in order; 0 at the first that fails.
  int RunSaveSteps();
  // Called between the save's steps and between the devices of a load (never
  // inside a walk of the list): a transfer of a large system takes long,
  // and the caller keeps its windows answering (the engine host's pings
  // among them) through it.
  void SetPulse(std::function<void()> fnPulse) { m_pulse = std::move(fnPulse); }
  // What both transfers keep first: the list and the service's objects.
  void SetService(CNX_DeviceList* pDevices, IRoutingView* pView, IDevice* pDevice, IDefinedData* pDefinedData,
                  IAlarm* pAlarm);

  // ---- columns and property rows
  // Room for 1000 entries in every column.
  void ReserveColumns();
  // The routing view's levels: record IDs, names, three further columns,
  // level numbers.
  int ReadLevelTable();
  // The level record ID of a level number, and back; -1 when not found.
  int LevelRecordOf(int nLevel) const;
  int LevelNumberOf(int nRecordId) const;
  // Appends one row; sends the pending rows once 999 are pending (a failed
  // send keeps them for the next try).
  void AddPropertyRow(int nObjectKind, int nOwner, LPCTSTR lpszName, int nIndex, int nValueKind, LPCTSTR lpszValue);
  void AddPropertyRow(int nObjectKind, int nOwner, LPCTSTR lpszName, int nIndex, int nValueKind, int nValue);
  // Sends the pending rows (1 at once when none are).
  int FlushPropertyRows();
  int GetPendingPropertyRowCount() const;
  // Reads one owner's rows and indexes them. A failed read leaves no rows,
  // so that every lookup gives its default and never another owner's value.
  int ReadPropertyRows(int nObjectKind, int nOwner);
  // The value of the first row read with the name (same bytes) and index;
  // the default when there is none.
  CString GetPropertyValue(LPCTSTR lpszName, int nIndex, LPCTSTR lpszDefault) const;
  BOOL FindPropertyValue(LPCTSTR lpszName, int nIndex, CString& strValue) const;
  // The same as a number ("0" when absent), and the rows read.
  int GetPropertyInt(LPCTSTR lpszName, int nIndex = 0) const;
  int GetReadRowCount() const;
  CString GetReadValue(int nRow) const;
  // The bucket of a name and index: (length x (index + the sum of the
  // name's bytes as signed 8-bit values)) modulo 100, in 64 bits and never
  // negative.
  static int PropertyBucket(LPCTSTR lpszName, int nIndex);
  // Sets the record ID, device ID and versions of the current device row and
  // loads the device by its kind; 1 when its loader succeeded.
  int LoadDeviceProperties(CNX_DownloadableDevice* pDevice);
  const DeviceRow& GetCurrentDeviceRow() const { return m_current; }

  // ---- the generic senders of record groups other steps fill
  int SendMatrixCardRows();
  int SendLinkRows();
  int SendCardRows();
  int SendComponentRows();

  // ---- device rows, categories and the device tree
  int AddDeviceRows();
  void AddDeviceRow(CNX_DownloadableDevice& device);
  int SaveDeviceRows();
  int AssignDeviceCategory(const CNX_DownloadableDevice& frame);
  int ReadDeviceRows();
  int SaveDeviceTree();
  int LoadDeviceTree();
  int GetDeviceRowCount() const { return m_deviceRows.GetRowCount(); }
  DeviceRow GetDeviceRow(int nRow) const;

  // ---- web-panel folders
  int SaveWebPanelFolders();
  int LoadWebPanelFolders();
  // Deletes the folder with everything in it, read-only files included;
  // nonzero when the folder itself was removed.
  static int DeleteFolderTree(const CString& strFolder);
  // "<common data folder>/Tolvan/QVS/Files/Panels/Vistrel", and its
  // "Config%d" folder of a configuration.
  static CString GetPanelsFolder();
  static CString GetConfigurationFolder(int nConfigurationId);

  // ---- panel tables: save steps 6 to 15 and their loaders
  int SavePindralPorts();
  int LoadPindralPorts(CPindralConfig& config, int nRecordId);
  int SaveKeyAssignments();
  int LoadKeyBanks(CControlPanel& panel, int nRecordId);
  int LoadABAMainKeys(CNX_ABAPanel& panel, int nRecordId);
  int LoadABAFixedKeys(CNX_ABAPanel& panel, int nRecordId);
  int LoadABAPairedKeys(CNX_ABAPanel& panel, int nRecordId);
  int Load16x1SBAKeys(CControlPanel& panel, int nRecordId);
  int Load12x2Keys(CControlPanel& panel, int nRecordId);
  int SaveAlarms();
  int SaveAlarmEntries();
  int SaveParametricSets();
  int SaveParametricRules();
  int LoadAlarms(CControlPanel& panel, int nRecordId);
  int LoadAlarmEntries(CNX_Alarm& alarm, int nAlarmRecordId);
  int LoadParametricSets(CControlPanel& panel, int nRecordId);
  int LoadParametricRules(CNX_Parametric& set, int nSetRecordId);
  int SaveLcdLegends();
  int SavePages();
  int SavePageWindows();
  int LoadPanelLcdLegends(CControlPanel& panel, int nRecordId);
  int LoadLcdPages(CControlPanel& panel, int nRecordId);
  int LoadPages(CNX_ABAPanel& panel, int nRecordId);
  int LoadPageWindows(CNX_PageDefinition& page, int nPageRecordId);
  int SaveSnmpAgents();
  void AddSnmpAgentRows(const CSNMPData& data, int nRecordId);
  int SendSnmpRows();
  int LoadSnmpData(CSNMPData& data, int nRecordId);

  // ---- property rows of panels and gateways
  // Save step 5: the property rows of every device of the device rows.
  int WriteDeviceProperties();
  // The panel's rows (model rows, display words, groups, LCD page sizes,
  // its Pindral configuration, brand, levels and flags), owner nRecordId.
  void WritePanelProperties(CHardControlPanel& panel, int nRecordId);
  int WritePindralConfigRows(const CPindralConfig& config, int nRecordId);
  int LoadControlPanel(CNX_DownloadableDevice* pDevice);
  // Soft panels and master-control devices, whose settings have no rows of
  // their own: the device's record as the device file holds it, in text
  // chunks of the device's property rows, and read back into the device.
  void WriteDeviceRecordRows(CNX_DownloadableDevice& device, int nRecordId);
  int LoadDeviceRecord(CNX_DownloadableDevice* pDevice);
  int ReadDeviceRecord(CNX_DownloadableDevice* pDevice);
  int LoadPindralGateway(CNX_DownloadableDevice* pDevice);

  // ---- property rows of router frames and combiner systems
  // The frame branch of step 5 (a frame or combiner system, owner nRecord).
  void WriteFrameProperties(CNX_DownloadableDevice& device, int nRecord);
  // A Stravel frame's size codes go as the service's (6 -> 9, 7 -> 10,
  // 9 -> 17, any other -> 11) and come back (9 -> 6, 10 -> 7, 17 -> 9, any
  // other -> 8); other frames' codes travel unchanged.
  static int ToServiceFrameSize(int nTypeCode, int nCode);
  static int FromServiceFrameSize(int nTypeCode, int nCode);
  // The loader of a frame's type code; each stops at its first failing
  // sub-loader.
  int LoadRouterFrame(CNX_DownloadableDevice* pDevice);
  int LoadCombinerSystem(CNX_DownloadableDevice* pDevice);
  int LoadAltrivonFrame(CNX_DownloadableDevice* pDevice);
  int LoadMorvessaFrame(CNX_DownloadableDevice* pDevice);
  int LoadStravelFrame(CNX_DownloadableDevice* pDevice);
  int LoadUnknownRouterFrame(CNX_DownloadableDevice* pDevice);
  int LoadGenericFrame(CNX_DownloadableDevice* pDevice);

  // ---- matrices: save steps 16 to 19 and the loads
  int CollectMatrixKeys();
  int StoreConfiguredMatrices();
  int StoreDetectedMatrices();
  int WriteAllMatrixProperties();
  int WriteMatrixProperties(CNX_Matrix* pMatrix, int nRecordId, int nDeviceType);
  int LoadConfiguredMatrices(CNX_DownloadableDevice* pDevice, int nRecordId, int nDeviceType);
  int LoadDetectedMatrices(CNX_DownloadableDevice* pDevice, int nRecordId, int nDeviceType);
  int ReadMatrixProperties(CNX_Matrix* pMatrix, int nDeviceType);

  // ---- slot cards of frames other than Stravel frames: steps 26, 43, 44
  int CollectSlotCardRecords();
  int CollectSlotCardPortRows();
  int CollectDetectedSlotCardPortRows();

  // ---- components and their links: steps 45, 47 to 52, and the load
  int LoadMatrixComponents(CNX_Matrix* pMatrix, int nRecordId, int nDeviceType);
  int BuildComponentRows();
  int BuildDetectedComponentRows();
  int SaveComponentRows();
  int SaveDetectedComponentRows();
  int BuildGatewayPortRows();
  // true: the configured matrices (step 51); false: the detected (52).
  int BuildComponentLinkRows(bool bConfigured);

  // ---- I/O cards of Altrivon and Morvessa frames: steps 27, 29, 33 and
  // the load
  int AddFrameCardRecords();
  int SaveFrameCardRecords();
  int SaveFrameCardProperties();
  // Assigns the card record the alarm items of its matrix's alarm type
  // whose number n has bit n - 1 of the matrix's alarm-available set.
  int SaveCardAlarmModules(const CNX_Matrix& matrix, int nRecordId);
  int AddCardPropertyRows(const CNX_AltrivonMatrixCard& card, int nRecordId);
  // nTall: 1 for a frame of the tall card layout (eight positions of four
  // daughter cards, one record per present daughter card).
  int LoadFrameCards(CNX_AltrivonMatrixCardManager& cards, int nRecordId, int nTall);
  int LoadCardProperties(CNX_AltrivonMatrixCard& card);

  // ---- Stravel modules: steps 20, 21, 25 (configured), the detected ones
  // inside steps 27, 29, 33, and the loads
  int AddConfiguredModuleRecords();
  int SaveConfiguredModuleRecords();
  int SaveConfiguredModuleProperties();
  // The 18 module rows; the class description extended by the submodules
  // of the module's options (until it holds "PALLASTO"), the class ID taken
  // from an option-card entry named like the extended text.
  int AddModulePropertyRows(const CNX_AltrivonMatrixCard& module, int nRecordId,
                            const CStravelModuleHelper& definitions);
  int LoadModuleProperties(CNX_AltrivonMatrixCard& card, const CStravelModuleHelper& definitions);
  int LoadConfiguredModules(CNX_AltrivonMatrixCardManager& cards, int nRecordId);
  int LoadDetectedModules(CNX_AltrivonMatrixCardManager& cards, int nRecordId);

  // ---- the card ports of Stravel matrices: steps 22 and 30, and the
  // port counts the detected matrices give their placeholder cards
  int CollectStravelConfiguredCardRows();
  int CollectStravelDetectedCardRows();
  int RebuildStravelDetectedCardCounts(CStravelRouter& frame);

  // ---- card rows: sync and crosspoint cards of Stravel frames (steps 34
  // to 39) and control cards of every frame (40 to 42), and their loads
  int BuildSyncCardRows();
  int SaveSyncCardRows();
  int WriteSyncCardProperties();
  int BuildCrosspointCardRows();
  int SaveCrosspointCardRows();
  int WriteCrosspointCardProperties();
  int BuildControlCardRows();
  int SaveControlCardRows();
  int WriteControlCardProperties();
  void WriteSyncCardPropertyRows(const CStravelSyncCard& card, int nRecord);
  void WriteCrosspointCardPropertyRows(const CStravelXpointCard& card, int nRecord);
  void WriteControlCardPropertyRows(const CNX_ControlCard& card, int nRecord);
  void ReadControlCardProperties(CNX_ControlCard& card) const;
  int LoadControlCards(CNX_ControlCardManager& cards, int nRecordId);
  int LoadSyncCards(CStravelSyncCardMng& cards, int nRecordId);
  // nFrameSize: the frame's programmed size code, which sets the cards.
  int LoadCrosspointCards(CStravelXpointCardMng& cards, int nRecordId, int nFrameSize);

  // ---- tie lines: step 57 and the load
  int SaveTieLineRows();
  int LoadTieLines();
  // Fills the frames' tie-line tables from loaded connections.
  int ApplyTieLines(CNX_TieLineConnectionsManager& connections);
  void ApplyTieLineInputs(const std::vector<CNX_TieLineConnectionInfo*>& selected, CNX_TieLineCapableFrame& frame);
  void ApplyTieLineOutputs(const std::vector<CNX_TieLineConnectionInfo*>& selected, CNX_TieLineCapableFrame& frame);

 private:
  using Step = int (OrmistoDeviceListWrapper::*)();

  // The device of a device row (by its device ID); nullptr when none.
  CNX_DownloadableDevice* DeviceOfRow(int nRow) const;
  // Calls fn(row, device) for each device row of the kind whose device is
  // in the list, in row order.
  void ForEachRowDevice(int nKind, const std::function<void(int, CNX_DownloadableDevice&)>& fn) const;
  int StepReserveColumns();
  // Table P into the configuration (all but "IsPindralDevice"); that row's
  // number.
  int ReadPindralConfigRows(CPindralConfig& config) const;
  void WriteAssignmentChunks(int nOwner, LPCTSTR lpszCountName, LPCTSTR lpszChunkName, const CNXTag& set,
                             int nCount);
  // Marks (1) and clears (0) set members from the chunk rows; a character
  // other than '0' and '1' leaves its member alone.
  void ReadAssignmentChunks(LPCTSTR lpszCountName, LPCTSTR lpszChunkName, CNXTag& set) const;
  void LoadPanelModelRows(CHardControlPanel& panel, int nRecordId);
  // The display words, monitored groups and LCD pages; the page count.
  int LoadPanelDisplayRows(CHardControlPanel& panel);
  void CheckNewABAPanel(CHardControlPanel& panel);
  // Calls fn(device record ID, panel) for each control panel of the device
  // rows, in row order.
  void ForEachPanel(const std::function<void(int, CControlPanel&)>& fn) const;
  // The same for each page of each ABA panel, pages in list order.
  void ForEachABAPage(const std::function<void(int, CNX_PageDefinition&)>& fn) const;
  // Fills the table from one read: read(the table's columns to fill); 0
  // when the read failed (the table is then as it was).
  int ReadTable(CServiceTable& table, const std::function<void(VARIANT*)>& read);
  int ReadKeyBank(int nRecordId, int nBank, const std::function<void(int, int, const ButtonFunctionTriple&)>& apply);
  // Runs the service calls; 0 when one of them failed (CComError).
  static int Guard(const std::function<void()>& calls);
  // Removes the rows of the devices of the table's device column, then
  // writes the table; the write is skipped when the removal failed.
  int SendTable(const CServiceTable& table, int nDeviceColumn, HRESULT (IDevice::*pDelete)(const VARIANT&),
                const std::function<void()>& write);
  // A table of records of devices (record IDs, device record IDs, an ID, a
  // name): the removal of the devices' records, the write, and the record
  // IDs the write gave out in the table.
  using ParentWrite = HRESULT (IDevice::*)(VARIANT*, const VARIANT&, const VARIANT&, const VARIANT&);
  int SendParentRows(CServiceTable& table, HRESULT (IDevice::*pDelete)(const VARIANT&), ParentWrite pWrite);
  // A table of records below those (no removal: the parents' took them):
  // write(record IDs out, columns 1 on), then the record IDs in the table.
  int SendChildRows(CServiceTable& table, const std::function<void(VARIANT*, const VARIANT*)>& write);
  // Replaces the table's record-ID column (column 0) with a write's
  // answer; an answer of another length is a failure of the service.
  static void TakeRecordIds(CServiceTable& table, const VARIANT& ids);

  using MatrixVisitor = std::function<void(int, CNX_DownloadableDevice&, CNX_Matrix&)>;
  // The frames of the tie-line save by frame ID: their configured matrices.
  using TieLineFrameTable = std::map<int, const CNX_MatrixManager*>;
  // The ports of one card record of step 26.
  struct SlotCardPorts {
    std::vector<int> kinds;
    std::vector<int> numbers;
    std::vector<int> slots;
  };

  // The kinds of card rows, each with its column set.
  enum CardKind { kControlCards, kSyncCards, kCrosspointCards, kCardKinds };
  // One card of a kind's walk: its frame's device row, the card, its card
  // number.
  struct CardRef {
    int nDeviceRow;
    CNX_ControlCard* pControl;
    CCard* pCard;
    int nNumber;
  };
  // The cards of a kind in the walk's order: frames of the device rows
  // (not combiner systems; Stravel frames for sync and crosspoint cards),
  // each frame's cards in list order (present control and crosspoint
  // cards only).
  void CollectCards(CardKind nKind, std::vector<CardRef>& cards) const;
  static int CardRecordOf(const CardRef& card);
  static void SetCardRecord(const CardRef& card, int nRecord);
  int BuildCardRows(CardKind nKind);
  int SaveCardRows(CardKind nKind);
  int WriteCardProperties(CardKind nKind);
  void WriteCommonCardRows(const CCard& card, int nRecord);
  void ReadCommonCardRows(CCard& card) const;
  // A frame's rows of the kind: record IDs, card numbers, slots, widths,
  // matrix types, constants, version texts.
  int ReadCardRows(int nOwner, CardKind nKind, CServiceTable& rows);
  // fn(device row, frame, card, position, daughter position or -1) for
  // every card of the Altrivon and Morvessa frames of the device rows, in
  // row and position order; on a tall-layout frame once per present
  // daughter card.
  using FrameCardVisitor = std::function<void(int, CNX_RouterFrame&, CNX_AltrivonMatrixCard&, int, int)>;
  void ForEachFrameCard(const FrameCardVisitor& fn) const;
  // The daughter position the walk gives a Stravel frame's detected module.
  static constexpr int kModuleEntry = -2;
  // fn(device row, module, position) for every real module (not an empty
  // slot, not a covered one) of the configured or detected list of every
  // Stravel frame of the device rows.
  using ModuleVisitor = std::function<void(int, CNX_AltrivonMatrixCard&, int)>;
  void ForEachStravelModule(bool bDetected, const ModuleVisitor& fn) const;
  // One module record of the module's values (as FillCardFromCard gives
  // them: version 0) into the table.
  void AddModuleRecord(CServiceTable& table, int nRow, const CNX_AltrivonMatrixCard& module, int nPosition,
                       int nDetected);
  int LoadModules(CNX_AltrivonMatrixCardManager& cards, int nRecordId, bool bDetected);
  void ForEachStravelFrame(const std::function<void(int, CStravelRouter&)>& fn) const;
  // The port rows of a card's port list read with nIns inputs and nOuts
  // outputs (-1: the card's own count; the counts are put back after), of
  // kind nKind (0: each entry's own).
  void AddCardPortRows(CNX_AltrivonMatrixCard& card, int nIns, int nOuts, int nKind, int nSlot, int nCard,
                       int nDevice, int nMatrix, int nType);
  // The two output-monitoring rows of a matrix that has output monitoring.
  void AddMonitoringRows(const CNX_Matrix& matrix, int nDevice);
  void WriteStravelProperties(CStravelRouter& frame, int nRecord);
  // The head of every frame loader (ID, name, size codes, control style,
  // the frame ID reserved); null when the device is no frame.
  CNX_RouterFrame* LoadFrameHead(CNX_DownloadableDevice* pDevice);
  // The sub-loaders every frame runs last, stopping at the first failure.
  int LoadFrameTail(CNX_RouterFrame& frame);
  // Whether a device row's device holds matrices (a frame other than a
  // combiner system, or a Pindral gateway), and its configured or detected
  // set (null when it has none).
  bool IsMatrixDevice(int nRow) const;
  static CNX_MatrixManager* MatricesOf(CNX_DownloadableDevice& device, bool bDetected);
  // Calls fn(row, device, matrix) for every matrix of the set of every
  // matrix-bearing device of the device rows, in row and manager order.
  void ForEachMatrix(bool bDetected, const MatrixVisitor& fn) const;
  int StoreMatrices(bool bDetected);
  int LoadMatrices(CNX_DownloadableDevice* pDevice, int nRecordId, int nDeviceType, bool bDetected);
  // Removes the first occurrence of each of remove from list.
  static void RemoveFirstOccurrences(std::vector<int>& list, const std::vector<int>& remove);
  void ForEachSlotCardFrame(const std::function<void(int, CNX_RouterFrame&)>& fn) const;
  // The port rows of one layout entry on one slot and card.
  void AddLayoutPortRows(const CNX_SlotLayout& layout, int nEntry, int nSlot, int nCard, int nDevice,
                         const CNX_Matrix& matrix);
  // The level record ID of a component's level (-1 outside 0-31 or when
  // the level table has none).
  int ComponentLevelRecord(int nLevel) const;
  int BuildComponentRowsOf(bool bDetected);
  int SaveComponentRowsOf(bool bDetected);
  int BuildConfiguredComponentLinkRows();
  int BuildDetectedComponentLinkRows();
  // The first component (index 0) of one of the frame's matrices whose
  // level is the level and that holds the port; null when none.
  static const CNX_Component* FindTieLineComponent(const TieLineFrameTable& frames, int nFrameID, int nLevel,
                                                   int nPort, bool bOutput);
  void ForEachTieLineFrame(const std::function<void(CNX_TieLineCapableFrame&)>& fn) const;
  // The component a tie line of that frame's level takes its signal type
  // from (the thread builder's: the level's first); null when none.
  const CNX_Component* LevelComponent(int nFrameID, int nLevel) const;

  void Pulse() const {
    if (m_pulse) m_pulse();
  }

  int m_nConfigurationId;
  CString m_strDatabaseFolder;
  std::function<void()> m_pulse;
  CNX_DeviceList* m_pDevices = nullptr;
  IRoutingView* m_pView = nullptr;
  IDevice* m_pDevice = nullptr;
  IDefinedData* m_pDefinedData = nullptr;
  IAlarm* m_pAlarm = nullptr;

  // Level table: record IDs, names, colours, physical sources, physical
  // destinations, level numbers.
  CServiceTable m_levels{"itiiii"};
  // Device rows, the columns of DeviceRow.
  CServiceTable m_deviceRows{"iittiittiiii"};
  DeviceRow m_current;
  // Property rows: object kinds, owners, names, indexes, value kinds, values.
  CServiceTable m_properties{"iitiit"};
  // The rows of the last ReadPropertyRows: names, value kinds, indexes,
  // values; the index holds their row numbers.
  CServiceTable m_readRows{"tiit"};
  std::vector<int> m_buckets[kBucketCount];
  // Set when a device's property rows could not be read during the load.
  bool m_bPropertyReadFailed = false;

  // Record groups of the generic senders. Matrix port rows: port kinds,
  // port numbers, slots, card record IDs, matrix record IDs, device record
  // IDs, matrix types.
  CServiceTable m_matrixPorts{"iiiiiii"};
  // Link pairs: card record IDs, matrix record IDs.
  CServiceTable m_links{"ii"};
  // Matrix card rows: device record IDs, card numbers, slots, widths,
  // matrix types, 1, card types, version texts, 1, matrix record IDs, card
  // record IDs (the service's answer); and the matrices whose cards go.
  CServiceTable m_matrixCards{"iiiiiiitiii"};
  std::vector<int> m_cardMatrixIds;
  // The ports of each card record step 26 made, in card order.
  std::vector<SlotCardPorts> m_slotCardPorts;
  // Matrix keys, configured and detected: device record IDs, matrix record
  // IDs (the service's answer after steps 17 and 18), indexes, types,
  // partition types, set.
  CServiceTable m_matrixKeys[2] = {CServiceTable("iiiiii"), CServiceTable("iiiiii")};
  // Component rows, configured and detected: record IDs, matrix record IDs,
  // level record IDs, signal types, names, colours, indexes, first inputs,
  // input counts, first outputs, output counts.
  CServiceTable m_components[2] = {CServiceTable("iiiitiiiiii"), CServiceTable("iiiitiiiiii")};
  // Frame card records (code 1), the same columns, and the configured
  // Stravel modules' (steps 20 and 21).
  CServiceTable m_frameCards{"iiiiiiitiii"};
  CServiceTable m_configuredModules{"iiiiiiitiii"};
  // Card rows of each kind: record IDs, card numbers, slots, widths, matrix
  // types, constants, card types, version texts, card codes, owners,
  // detected flags.
  CServiceTable m_cardRows[kCardKinds] = {CServiceTable("iiiiiiitiii"), CServiceTable("iiiiiiitiii"),
                                          CServiceTable("iiiiiiitiii")};
  // Component link rows: component record IDs, port indexes, port record
  // IDs, level entry IDs, signal types, port states.
  CServiceTable m_componentInputs{"iiiiii"};
  CServiceTable m_componentOutputs{"iiiiii"};

  // Panel tables.
  CServiceTable m_keyRows{"iiiiiii"};
  CServiceTable m_alarmRows{"iiit"};
  CServiceTable m_alarmEntryRows{"iiiiiiiiiii"};
  CServiceTable m_setRows{"iiit"};
  CServiceTable m_ruleRows{"iiitiiiiiiiiiiii"};
  CServiceTable m_legendRows{"iiiiiiiitiiiiiiiiiittiiiiiiiiiiiiiii"};
  CServiceTable m_pageRows{"iiii"};
  CServiceTable m_windowRows{"iiiiiiii"};
  CServiceTable m_agentRows{"iiiitttttiiitii"};
  CServiceTable m_trapRows{"iitiiiiii"};
  CServiceTable m_managerRows{"iit"};
  CServiceTable m_notifyRows{"iiti"};
  CServiceTable m_communityRows{"iiti"};
  CServiceTable m_portOptionRows{"iiiit"};
};
