// CNX_TessalineMainWnd: the main window of the router personality (form
// 238). On the left, "Router Definition": the level list, the level,
// source, destination and tie-line fabric buttons and the router name; on
// the right, "Downloadable Devices": the device tree (a multi-column tree,
// control 800) with the Discovery, Poll, Download, Edit, Add and Delete
// buttons.
//
// The device tree shows the folder tree of the document's device list: the
// kind folders the rebuild makes, the user's folders and the links to
// devices in them (a device may be linked from several folders), each
// device with its matrices, components and members below it. A right click
// opens the context menu built for the selection; folders are added,
// renamed, copied, cut and pasted through it, and items are moved by
// dragging them. The link clipboard and the node the next rebuild selects
// hold node ids: a rebuild or an edit replaces the nodes.
//
// The first initial update lays the window out and fits the frame to it,
// the second runs the command line's actions (COMM, ACTION, CLOSE and the
// workstation launch).
//
// The device commands: Poll (the selected devices, the entire system or a
// folder's devices) and Discover, Download (chosen, or a folder's devices)
// behind its checks, Add, Edit, Copy, Delete and Remove From Folder. The
// dialogs of other subsystems that they run (the add flows, the copy-panels
// dialog, the combiner-system error report, window commands such as the
// level dialog) come through CNX_RouterWindowFlows; a device's own editor
// through the editor its family installs on the device model. A command
// whose flow nobody registered is greyed.
#pragma once

#include <memory>
#include <vector>

#include "common/NXTag.h"
#include "editor/app/mainwnd/NX_CommonMainWnd.h"
#include "editor/model/devices/DeviceTree.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/LayoutManager.h"

class CLevelListStatic;
class CNX_TieLineSysErrorManager;
class CMenu;
class CMultiColumnTreeCtrl;
class CNX_DownloadableDevice;
class CNX_MatrixManager;
class CNX_TreeItemDataList;
class CNX_DeviceList;
class CNX_Matrix;
class CRouterImage;
class CStravelRouter;

class CNX_TessalineMainWnd : public CNX_CommonMainWnd {
  DECLARE_DYNAMIC(CNX_TessalineMainWnd)
 public:
  static constexpr UINT IDD = 238;
  // Controls of the form.
  enum : int {
    IDC_ROUTER_DEFINITION = 200,
    IDC_LEVELS_GROUP = 199,
    IDC_ROUTER_NAME_GROUP = 672,
    IDC_DEVICES_GROUP = 671,
    IDC_TREE_PLACEHOLDER = 396,
    IDC_DEVICE_TREE = 800,
    IDC_LEVEL_LIST = 972,
    IDC_DISCOVERY = 6,
    IDC_POLL = 5,
    IDC_DOWNLOAD = 623,
    IDC_EDIT = 7,
    IDC_ADD = 8,
    IDC_DELETE = 9,
    IDC_DEFINE_LEVELS = 170,
    IDC_SOURCES = 169,
    IDC_DESTINATIONS = 139,
    IDC_MESHLINE = 32825,
    IDC_USER_ADMINISTRATION = 32826,
  };
  // Commands of the context menu.
  enum : UINT {
    ID_POLL = 580,
    ID_POLL_SELECTED = 590,
    ID_DISCOVER = 621,
    ID_ENABLE_AUTOMATION = 628,
    ID_DISABLE_AUTOMATION = 629,
    ID_DOWNLOAD = 550,
    ID_REMOVE_FROM_FOLDER = 612,
    ID_COPY_DEVICE_LINK = 613,
    ID_CUT_DEVICE_LINK = 614,
    ID_PASTE_LINK_BEFORE = 615,
    ID_PASTE_LINK_AFTER = 616,
    ID_ADD_FOLDER = 606,
    ID_PASTE_LINK = 610,
    ID_POLL_FOLDER = 620,
    ID_DOWNLOAD_FOLDER = 619,
    ID_RENAME_FOLDER = 604,
    ID_COPY_FOLDER_LINK = 596,
    ID_CUT_FOLDER_LINK = 597,
    ID_PASTE_LINK_INTO = 601,
    ID_ADD_MASTER_CONTROL = 520,
    ID_ADD_STRAVEL_FRAME = 595,
    ID_PASTE_FOLDER_BEFORE = 617,
    ID_PASTE_FOLDER_AFTER = 618,
    ID_ADD_SUB_FOLDER = 605,
    ID_DELETE_FOLDER = 598,
    ID_ADD_PINDRAL = 592,
    ID_ADD_PANEL = 500,
    ID_ADD_ROUTER_FRAME = 510,
    ID_DELETE_DEVICE = 530,
    ID_EDIT_DEVICE = 540,
    ID_VIEW_HARDWARE = 32884,
    ID_COPY_PANEL = 570,
    ID_PRINT_KEY_CAPS = 560,
    ID_PARAMETRIC = 591,
    ID_FIRMWARE_UPGRADE = 593,
    ID_TDM_AUDIO_MAPPING = 624,
    ID_NAME_SYNC_CONFIG = 625,
    ID_WRITE_NAMES_CONFIG = 626,
    ID_USER_ADMIN_MENU = 32882,
    ID_WINDOW_HELP = 3,
  };
  // The window's help topic.
  static constexpr UINT kHelpTopic = 729;
  // The poll status of a device that needs a download.
  static constexpr int kNeedsDownloadStatus = 4;
  // The tree posts this when a drag ends over it.
  static constexpr UINT WM_TREE_DROP = 1011;
  // The timer that fits the frame to the form once the frame is shown.
  static constexpr UINT_PTR kFitFrameTimer = 238;
  static constexpr UINT kFitFrameInterval = 50;
  static constexpr int kFitFrameTries = 200;
  // Whether the frame still waits to be fitted to the form.
  BOOL IsFrameFitPending() const { return m_bFitPending; }
  // The main frame sends this before it closes.
  static constexpr UINT WM_PREPARE_CLOSE = WM_USER + 0x165;
  // A folder's name holds at most this many characters.
  static constexpr int kFolderNameLength = 40;
  static constexpr COLORREF kFolderColor = RGB(30, 30, 130);
  static constexpr int kFolderFontHeight = 16;
  static constexpr int kFolderFontWeight = 800;
  // Device kind folders made by the rebuild.
  static LPCTSTR KindFolderName(int nKind);

  // What the window keeps for a tree item that shows a device or a part
  // of one (folders have none).
  struct ItemRecord {
    CNX_DownloadableDevice* pDevice = nullptr;
    int nMatrix = -1;
    int nComponent = -1;
    int nOutputMonitor = 0;
  };

  CNX_TessalineMainWnd();
  ~CNX_TessalineMainWnd() override;

  // Makes the window in the frame for the document and gives it its first
  // initial update.
  static std::unique_ptr<CNX_TessalineMainWnd> Create(CWnd* pFrame, CSadiraDoc* pDocument);

  void OnInitialUpdate() override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void RefreshDevices() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The router window's version: Stravel frames numbered as the whole
  // database is, the level list and the tree kept in step, and after a
  // changed image the offer to send the names to the devices that hold
  // them (with "DBSyncSupport" on) and their marking.
  void EditLogicalDatabase(UINT nID) override;
  // Every device that takes logical names and was not told of them now
  // needs a download (the ids told are left alone); panels whose names
  // changed too.
  void MarkDevicesForNames(const std::vector<int>& told);

  // ---- the window
  void RefreshLevelList();
  // Download, Edit, Delete and User Administration for the selection.
  void UpdateButtonStates();
  CMultiColumnTreeCtrl* GetDeviceTree() const { return m_pTree.get(); }
  CLevelListStatic* GetLevelList() const { return m_pLevelList.get(); }
  CLayoutManager& GetLayoutManager() { return m_layout; }
  // The baud-rate code of a command line's "baud" value.
  static int BaudRateCode(int nBaud);
  // The command line's actions (the second initial update runs them).
  void RunCommandLineActions();

  // ---- the device tree
  void RebuildDeviceTree();
  void ClearDeviceTree();
  // The item at or below the item that shows the row (a member, a matrix),
  // or the item itself when none does.
  HTREEITEM FindRowBelow(HTREEITEM hItem, const ItemRecord& row) const;
  // The record of a tree item; null for folders and unknown items.
  const ItemRecord* GetItemRecord(HTREEITEM hItem) const;
  // The node of a tree item (its data is the node id); null when gone.
  CDeviceTree::Node* NodeOfItem(HTREEITEM hItem) const;
  // The item showing a node (the first in tree order); null when none.
  HTREEITEM FindItemOfNode(int nNodeID) const;
  // The device the selected item belongs to; null for folders and none.
  CNX_DownloadableDevice* GetSelectedDevice() const;
  // The expansion key of an item: "%d-%s-%s-%s" of its data and the texts
  // of its columns 0, 1 and 2.
  CString ExpansionKey(HTREEITEM hItem) const;

  // ---- folders and the link clipboard
  void OnAddFolder();
  void OnAddSubFolder();
  void OnRenameFolder();
  void OnCopyFolderLink() { CopyOrCut(CDeviceTreeItem::kFolder, FALSE); }
  void OnCutFolderLink() { CopyOrCut(CDeviceTreeItem::kFolder, TRUE); }
  void OnCopyDeviceLink() { CopyOrCut(CDeviceTreeItem::kDevice, FALSE); }
  void OnCutDeviceLink() { CopyOrCut(CDeviceTreeItem::kDevice, TRUE); }
  // Node id on the clipboard (-1: empty) and whether it was cut.
  int GetClipboardNode() const { return m_nClipboardNode; }
  BOOL IsClipboardCut() const { return m_bCut; }
  HTREEITEM GetCutItem() const { return m_hCutItem; }

  // ---- pasting and moving
  enum class PastePlace { kInto, kBefore, kAfter };
  // Pastes into, before or after the selected item's node when it has the
  // kind (a folder for kInto).
  void PasteAtSelection(int nKind, PastePlace place);
  // Pastes at the end of the top level.
  void OnPasteLink();
  // A drag ended over the tree: moves the dragged item's node.
  void OnTreeDrop();

  // ---- the context menu
  // The menu for the current selection (the caller destroys it).
  void BuildContextMenu(CMenu& menu);
  // "&Parametric Settings...": the live settings of the selected Morvessa
  // frame; a result other than -1 becomes its poll status.
  void OnParametricSettings();
  void OnPrintKeyCaps();

  // The combiner-system errors of the last system poll, shown by "System
  // &Report".
  CNX_TieLineSysErrorManager* GetSysErrorManager() const { return m_pSysErrors.get(); }

  // ---- poll and discovery
  // The device id sets hold this many ids.
  static constexpr int kDeviceIDs = 1000;
  template <class Fn>
  static void ForEachID(const CNXTag& ids, Fn fn) {
    for (int id = 0; id < kDeviceIDs; ++id)
      if (ids.TestBit(id)) fn(id);
  }
  static constexpr const char* kDemoText = "This operation is not supported in demo mode.";
  static constexpr const char* kDemoCaption = "Demo Mode";
  static constexpr const char* kLegacyQuestion = "Would you like to delete any Legacy Frames found from the poll.";
  void OnPoll();
  void OnPollSelected();
  void OnPollFolder();
  void OnDiscover();
  // The poll run the commands share: the master-control frames, then (when
  // the whole system is polled or bRouterLink asks) the router link.
  void PollDevices(CNXTag& ids, BOOL bRouterLink);
  void OfferLegacyFrameDelete();
  void CollectSelectedDevices(CNXTag& ids);
  BOOL CollectSelectedForPoll(CNXTag& ids, BOOL bExpandMembers);
  // Whether the device is polled over the router link (adds it, or its
  // members, unless it is polled by no one).
  BOOL AddForPoll(CNXTag& ids, CNX_DownloadableDevice* pDevice, BOOL bExpandMembers);
  // The device's id, and a combiner system's member frames.
  void AddDeviceToSelection(CNXTag& ids, const CNX_DownloadableDevice* pDevice);
  void SetControlsEnabled(BOOL bEnable);
  BOOL GetPollSelectedFlag() const { return m_bPollSelected; }
  int GetPolledMarker() const { return m_nPolled; }
  // How long the last poll run's device poll itself took, in seconds (the
  // benchmarks tell the window's own share of a poll by it).
  double GetLastDevicePollSeconds() const { return m_dLastDevicePollSeconds; }
  // The combiner-system error report of the last poll.
  CNX_TieLineSysErrorManager* GetSystemErrors() const { return m_pSysErrors.get(); }

  // ---- downloads
  void OnDownload();
  void OnDownloadFolder();
  void ChooseDownloadSet(CNXTag& ids);
  void CollectSelectedForDownload(CNXTag& ids);
  void DownloadDevices(CNXTag& ids);
  BOOL HasPollErrors(const CNXTag& ids);
  // TRUE when the device must be neither edited nor downloaded.
  BOOL CheckDeviceState(const CNX_DownloadableDevice& device, BOOL bShowMessage);
  // FALSE when a panel has configuration errors (the download ends).
  BOOL CheckPanelsBeforeDownload(const CNXTag& ids);
  BOOL CollectUnknownStatus(const CNXTag& ids);
  void DropUndownloadable(CNXTag& ids);
  const CNXTag& GetUnknownStatusSet() const { return m_unknownStatus; }

  // ---- device commands
  void OnAddDevice();
  void OnAddRouterFrame();
  void OnAddControlPanel();
  void OnAddPindral();
  void OnAddMasterControl();
  void OnAddStravelFrame();
  void OnEditDevice();
  void OnCopyDevice();
  void OnDelete();
  void OnRemoveFromFolder();
  // Links a new device into the selected item's folder (the item's parent
  // when it is no folder), as its last child; with bSelect the next rebuild
  // selects it. Nothing without a selection.
  void LinkNewDevice(const CNX_DownloadableDevice& device, BOOL bSelect = TRUE);
  // TRUE when the device must not be edited (with bShowMessage the type
  // messages show; the status messages show always).
  BOOL CheckDeviceEditable(const CNX_DownloadableDevice& device, BOOL bShowMessage);
  // Whether Edit can reach anything for the device (an editor, a refusal
  // message or the unknown-frame dialog).
  static BOOL CanEditDevice(const CNX_DownloadableDevice& device);
  // Deletes the devices with their master-control partners, work folders
  // and tie-line connections.
  void DeleteDevices(CNXTag& ids);
  void AddMasterControlPartners(CNXTag& ids);
  void RemoveFrameTieLines(const CNX_DownloadableDevice& device);
  // The same for several devices over one table of connections.
  void RemoveTieLinesOf(const std::vector<const CNX_DownloadableDevice*>& devices);
  // Erases every link of the devices from the device tree.
  void RemoveDeviceLinks(const CNXTag& ids);
  // Whether the command's flow is registered (else it is greyed).
  static BOOL IsCommandAvailable(UINT nID);

  // ---- name synchronisation and automation
  // Whether the device takes name-synchronisation automation.
  static BOOL TakesAutomation(const CNX_DownloadableDevice& device);
  // The devices of the selection, walked from the last selected item to
  // the first, each once: a link gives its device with the folder holding
  // it, a folder every device linked below it with the folder's own name.
  void CollectSelectedDeviceIds(std::vector<int>& ids, std::vector<CString>* pFolders);
  // Enable (1) or Disable (0) Automation for the selection.
  void SetAutomationOfSelection(int nOn);
  // The selected device's "namescfg.xml" in the database folder; TRUE when
  // written.
  BOOL OnWriteNamesConfig();

  // ---- frame-specific commands
  struct FirmwareFile {
    CString strPath;
    CString strType;
    int nMajor = 0;
    int nMinor = 0;
    CString strExtra;
  };
  // A firmware package's name: "<type>_<major>_<minor>[_<extra>].zip" of
  // the firmware type; FALSE for any other.
  static BOOL ParseFirmwareFileName(const CString& strPath, FirmwareFile& file);
  static CString FirmwareRefusalText(const CString& strPath);
  // The package for the device of the description; FALSE when cancelled
  // or refused (with its message).
  static BOOL ChooseFirmwareFile(CWnd* pParent, const CString& strDescription, FirmwareFile& file);
  void OnFirmwareUpgrade();
  // The frame's last hardware snapshot beside the database.
  static CString HardwareSnapshotPath(const CStravelRouter& frame, const CString& strDatabasePath);
  void OnViewHardwareSettings();
  enum { kTdmMapped = 0, kTdmOddComponents, kTdmSharedLevel, kTdmUnequalInputs };
  // Maps the TDM matrix's stereo pairs into the image; the image is changed
  // only with kTdmMapped.
  static int MapTdmAudio(const CNX_Matrix& matrix, CRouterImage& image);
  void OnTdmAudioMapping();
  void OnUserAdministration();

  // ---- frames from poll data and master-control indices
  void CreateFrameFromPollData(int nType, int nFrameID, int nLevel, int nInputs, int nOutputs, int nFirstInput,
                               int nFirstOutput, int nMatrixKind);
  void EnsureMasterControlIndices();

  int GetJustAddedFlag() const { return m_nJustAdded; }
  void SetJustAddedFlag(int n) { m_nJustAdded = n; }
  // The node the next rebuild selects (-1 none).
  void SetNodeToSelect(int nNodeID) { m_nSelectNode = nNodeID; }

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnTimer(UINT_PTR nIDEvent) override;

 private:
  // ---- layout and start
  void CreateDeviceTree();
  void SetUpLayout();
  // The frame grows or shrinks to hold the form at its own size (within the
  // screen) and is centred.
  void EnableControl(int nID, BOOL bEnable);
  // ---- command line
  void RunWorkstationLaunch();
  void RunCommOptions();
  void RunActionOptions();
  // ---- tree
  CDeviceTree* Tree() const;
  CNX_DeviceList* Devices() const;
  BOOL StatusColumnShown() const;
  int ColumnCount() const { return StatusColumnShown() ? 4 : 3; }
  void LinkNewDevices(CDeviceTree& tree);
  HTREEITEM InsertDeviceItem(CNX_DownloadableDevice* pDevice, HTREEITEM hParent, DWORD_PTR nodeId);
  void AddDeviceSubItems(CNX_DownloadableDevice* pDevice, HTREEITEM hItem);
  void AddMatrixItems(CNX_DownloadableDevice* pDevice, const CNX_MatrixManager& matrices, HTREEITEM hItem,
                      char variant);
  HTREEITEM InsertFolderItem(const CString& label, HTREEITEM hParent, DWORD_PTR nodeId);
  ItemRecord* AddRecord(HTREEITEM hItem, CNX_DownloadableDevice* pDevice, int nMatrix, int nComponent, int nOM);
  // An item of the rebuilt tree with its expansion key. A row without
  // children shows no state: the tree is not asked to keep one for it, the
  // entry holds the state it takes.
  struct ExpansionEntry {
    HTREEITEM hItem = nullptr;
    CString key;
    bool leaf = false;
    bool expanded = false;
  };
  using ExpansionKeys = std::vector<ExpansionEntry>;
  // Every item from hFirst on, each before its children: the rebuild
  // restores and saves the states from one list.
  void CollectExpansionKeys(HTREEITEM hFirst, ExpansionKeys& keys) const;
  void ApplyRemembered(ExpansionEntry& entry);
  void RestoreExpansion(ExpansionKeys& keys);
  void SaveExpansion(const ExpansionKeys& keys);
  void SetItemColumnsColor(HTREEITEM hItem, COLORREF color);
  LRESULT OnTreeNotify(UINT nCode, NMHDR* pHdr);
  void OnEndLabelEdit(NMHDR* pHdr);
  void OnItemExpanded(NMHDR* pHdr);
  // ---- folders and clipboard
  void AddFolderUnder(CDeviceTree::Node* pParentNode, HTREEITEM hParentItem);
  void CopyOrCut(int nKind, BOOL bCut);
  void UngreyCutItem();
  // The clipboard's node, or null (the clipboard is emptied when its id
  // names no node).
  CDeviceTree::Node* ClipboardNode();
  void PasteAt(CDeviceTree::Node* pTarget, PastePlace place, bool bSkipSelfTest);
  void FinishTreeChange();
  // ---- menu facts
  static BOOL IsCombinerMember(const CNX_DownloadableDevice& device);
  // ---- device commands
  BOOL RefuseInDemoMode();
  void MapDeviceCommands();
  void RunWindowCommand(UINT nID);
  // The devices linked in the selected folder's subtree; FALSE when the
  // selection is no folder.
  BOOL CollectFolderDevices(CNXTag& ids, BOOL bForPoll, BOOL& bRouterLink);
  // The device a link node names; null when none.
  CNX_DownloadableDevice* DeviceOfLabel(const CString& label) const;
  void AfterFrameChange();
  // The selected items in tree order.
  std::vector<HTREEITEM> SelectedItems() const;

  CLayoutManager m_layout;
  CFont m_folderFont;
  std::unique_ptr<CMultiColumnTreeCtrl> m_pTree;
  std::unique_ptr<CLevelListStatic> m_pLevelList;
  std::unique_ptr<CNX_TreeItemDataList> m_pItemData;
  std::unique_ptr<CNX_TieLineSysErrorManager> m_pSysErrors;
  std::vector<std::unique_ptr<ItemRecord>> m_records;
  int m_nInitialUpdates = 0;
  int m_nFitTries = 0;
  BOOL m_bFitPending = FALSE;
  int m_nJustAdded = 0;
  int m_nClipboardNode = -1;
  BOOL m_bCut = FALSE;
  HTREEITEM m_hCutItem = nullptr;
  int m_nSelectNode = -1;
  BOOL m_bPollSelected = FALSE;
  int m_nPolled = 0;
  double m_dLastDevicePollSeconds = 0;
  CNXTag m_unknownStatus;
  BOOL m_bUnknownOtherThanMasterControl = FALSE;
  BOOL m_bPollUnknownNext = FALSE;
};
