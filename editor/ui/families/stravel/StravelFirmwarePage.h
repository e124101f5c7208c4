// CStravelFirmwarePage: "Firmware", the Stravel edit sheet's page (editing
// only, when "Stravel" "EnableFirmwareUpgrade" is set) that upgrades the
// modules the frame reported in its last hardware snapshot. Beside the
// list of firmware rows ("Slot", "Name", "Version", "New Version") stand
// the node columns of the detected frame: slot numbers, outputs,
// crosspoint slots, inputs, and the control modules in their group box.
//
// The user selects nodes, "Assign"s them (one row a node, the package the
// module definition holds), picks other packages with "Change Firmware..."
// and starts the upgrade of the selected rows or of all. The packages come
// from the "Firmware" folder in the user's data folder, scanned once at the
// first activation into the sheet's module definitions (the highest
// version a module wins); "Upgrade" (where the upgrade dialog unpacks) and
// "TEFirmware" (the multiviewer's inner packages) are there too. An upgrade
// checks the engine's other clients, the version rules and the packages,
// stores the control page and finds the frame's address before anything
// reaches the frame, then hands over to the upgrade warning and dialog.
// The page stores nothing into the frame.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Collections.h"
#include "platform/ui/PropertyPage.h"

class CMatrixDisplayInfo;
class CMatrixListCtrl;
class CNX_AltrivonMatrixCard;
class CRCtrlNodeListContainer;
class CRNodeContainer;
class CRNodeData;
class CRNodeListContainer;
class CRNodeListData;
class CRNodeNumberList;
class CRXpointNodeListContainer;
class CScrollBar;
class CStravelEditSheet;
class CStravelModuleHelper;
class CStravelRouter;

class CStravelFirmwarePage : public CPropertyPage {
  DECLARE_DYNAMIC(CStravelFirmwarePage)
 public:
  static constexpr UINT IDD = 479;
  static constexpr int IDC_LIST = 1001;
  static constexpr int IDC_UPGRADE = 1137;
  static constexpr int IDC_UPGRADE_ALL = 1136;
  static constexpr int IDC_DELETE = 1013;
  static constexpr int IDC_DELETE_ALL = 1040;
  static constexpr int IDC_SCROLL = 1011;
  static constexpr int IDC_TITLE = 1109;
  static constexpr int IDC_SLOT_LABEL = 1024;
  static constexpr int IDC_OUTPUT_LABEL = 1021;
  static constexpr int IDC_INPUT_LABEL = 1022;
  static constexpr int IDC_IO_LABEL = 1023;
  static constexpr int IDC_CONTROL_GROUP = 1163;
  static constexpr int IDC_CONTROL_GROUP_SMALL = 1164;
  enum : UINT { ID_ASSIGN = 32860, ID_UNSELECT_ALL = 32866, ID_UNSELECT = 32867, ID_CHANGE_FIRMWARE = 32914 };
  // Node command ids of the columns.
  static constexpr int kInputFirst = 9000;
  static constexpr int kOutputFirst = 9100;
  static constexpr int kXpointFirst = 9200;
  static constexpr int kControlFirst = 9300;
  static constexpr int kNumberFirst = 9350;
  // What the page posts itself for a node's click (the command id in
  // wParam): input, output, crosspoint, control.
  static constexpr UINT WM_INPUT_NODE = 3024;
  static constexpr UINT WM_OUTPUT_NODE = 3025;
  static constexpr UINT WM_XPOINT_NODE = 3026;
  static constexpr UINT WM_CONTROL_NODE = 3027;
  // Row kinds.
  enum RowKind {
    kOutputRow = 0,
    kInputRow = 1,
    kHsOmRow = 3,
    kResourceRow = 4,
    kControlRow = 5,
    kXpointRow = 6,
    kAlarmRow = 7,
  };
  static constexpr LPCTSTR kCaption = "Firmware";
  static constexpr LPCTSTR kInvalidData = "Detected Matrix Edit - Invalid Data";

  explicit CStravelFirmwarePage(CStravelEditSheet* pSheet);
  ~CStravelFirmwarePage() override;

  void SetFrame(CStravelRouter* pFrame) { m_pFrame = pFrame; }

  // ---- what tests and the sheet look at
  CMatrixListCtrl& GetList() { return *m_pList; }
  CRNodeListContainer& Inputs() { return *m_pInputs; }
  CRNodeListContainer& Outputs() { return *m_pOutputs; }
  CRXpointNodeListContainer& Xpoints() { return *m_pXpoints; }
  CRCtrlNodeListContainer& Controls() { return *m_pControls; }
  CRNodeNumberList& Numbers() { return *m_pNumbers; }
  CScrollBar* GetScrollBar() const { return m_pScrollBar.get(); }
  int GetScrollPos() const { return m_nScrollPos; }
  int GetHighestResourceVersion() const { return m_nHighestResource; }
  int GetResourceCount() const { return m_nResourceCount; }
  // The folders (set at the first activation).
  const CString& GetFirmwareFolder() const { return m_strFirmwareFolder; }
  const CString& GetUpgradeFolder() const { return m_strUpgradeFolder; }
  const CString& GetTempFolder() const { return m_strTempFolder; }
  // The working list of the last upgrade request that passed the version
  // and package checks ("NAME@slot"), and the module types it named.
  const std::vector<CString>& GetLastRun() const { return m_lastRun; }
  const std::vector<CString>& GetLastTypes() const { return m_lastTypes; }
  // Its two flags for the upgrade: the shell script before resource cards
  // on old firmware, and its long form for two resource cards.
  int GetLastScriptFlag() const { return m_nLastScript; }
  int GetLastRedundantFlag() const { return m_nLastRedundant; }

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override {}

  // ---- the page's operations
  void OnAssign();
  void OnChangeFirmware();
  void OnDelete();
  void OnDeleteAll();
  void OnUpgrade() { StartUpgrade(false); }
  void OnUpgradeAll() { StartUpgrade(true); }
  void OnUnselectAll();
  void ScrollBy(UINT nCode, UINT nThumb);
  // The label of an I/O slot's node.
  CString FormatSlotLabel(const CNX_AltrivonMatrixCard* pCard, const CString& strType, bool bOutput) const;
  // The combined multiviewer package unpacked: the inner packages of the
  // version, copied into the temporary folder (empty paths when missing).
  void ExtractPallastoPackages(LPCTSTR lpszPackage, int nVersion, CString& strSPath, CString& strMPath);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;

 private:
  struct Layout {
    int nIOSlots, nShown, nXpointSlots, nXpointShown;
  };
  void ApplyFrameSize();
  void BuildColumns();
  void BuildInputNodes(CRNodeListData& list);
  void BuildOutputNodes(CRNodeListData& list);
  void BuildXpointNodes(CRNodeListData& list);
  void BuildControlNodes(CRNodeListData& list);
  CNX_AltrivonMatrixCard* DetectedCard(int nSlot, int nType);
  CString ModuleTypeText(const CNX_AltrivonMatrixCard* pCard) const;
  CStravelModuleHelper* Helper() const;
  void BindColumns();
  void OnNodeClicked(int nColumn, UINT nId);
  CRNodeListContainer* Column(int nColumn) const;
  CRNodeContainer* FindNode(CWnd* pWnd, int* pColumn) const;
  void SelectWithPartners(int nColumn, CRNodeContainer* pNode, int nMode);
  void ClearColumns(int nExcept);
  void RedrawColumns();
  void UnselectSlotNodes(const CMatrixDisplayInfo& row);
  void OnListRowClicked();
  void UpdateButtons();
  int AddRow(LPCTSTR lpszName, int nKind, int nSlot, int nVersion, int nNewVersion, LPCTSTR lpszSuffix,
             const CStringArray& files);
  void AddRowFromModule(LPCTSTR lpszName, int nKind, int nSlot, int nVersion, const CString& strDefinition);
  void StartUpgrade(bool bAll);
  bool BuildWorkingList(const std::vector<CMatrixDisplayInfo*>& rows,
                        std::vector<std::unique_ptr<CMatrixDisplayInfo>>& working);
  std::vector<CMatrixDisplayInfo*> Rows(bool bSelectedOnly) const;

  CStravelEditSheet* m_pSheet;
  CStravelRouter* m_pFrame = nullptr;
  std::unique_ptr<CMatrixListCtrl> m_pList;
  std::unique_ptr<CRNodeNumberList> m_pNumbers;
  std::unique_ptr<CRNodeListContainer> m_pOutputs;
  std::unique_ptr<CRXpointNodeListContainer> m_pXpoints;
  std::unique_ptr<CRNodeListContainer> m_pInputs;
  std::unique_ptr<CRCtrlNodeListContainer> m_pControls;
  std::unique_ptr<CScrollBar> m_pScrollBar;
  int m_nRowCounter = 0;
  CMatrixDisplayInfo* m_pFocused = nullptr;
  int m_nMenuContext = 0;
  CRNodeContainer* m_pMenuNode = nullptr;
  CString m_strProgramFolder, m_strFirmwareFolder, m_strUpgradeFolder, m_strConfigPath, m_strTempFolder;
  Layout m_layout{64, 32, 8, 4};
  int m_nSizeCode = 8;
  int m_nScrollPos = 0;
  int m_nHighestResource = 0;
  int m_nResourceCount = 0;
  bool m_bFirstActivation = true;
  CString m_strMultiviewerS, m_strMultiviewerM;
  std::vector<CString> m_lastRun;
  std::vector<CString> m_lastTypes;
  int m_nLastScript = 0;
  int m_nLastRedundant = 0;
};
