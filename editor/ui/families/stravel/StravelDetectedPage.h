// CStravelDetectedPage: "Detected Matrices", the Stravel edit sheet's page
// of what the frame reported in its last hardware snapshot (editing only).
//
// The list holds one row per detected matrix; beside it the slot map shows
// the detected output, crosspoint and input modules of the detected frame
// size (a placeholder card without a module is added to the detected cards
// for every empty I/O slot) and the control column the sheet's card table
// fills. Node clicks select (Shift a range, Ctrl toggles); a right click
// opens the node's menu: its module or the frame in the live parameter
// window, the snapshot file in the browser, Unselect, Unselect All.
// "View Detail..." and a double click show the selected matrix read-only
// (partitions, or monitor properties); "Copy To Configured Matrix" moves the
// detected matrices into the matrix and monitor pages. The page never talks
// to the frame; the live window never outlives it.
#pragma once

#include <memory>

#include "platform/core/String.h"
#include "platform/ui/PropertyPage.h"

class CMatrixDisplayInfo;
class CMatrixListCtrl;
class CMenu;
class CRCtrlNodeListContainer;
class CRNodeContainer;
class CRNodeListData;
class CStravelEditSheet;
class CStravelParameterDlg;
class CStravelRouter;
class CStravelSlotMap;

class CStravelDetectedPage : public CPropertyPage {
  DECLARE_DYNAMIC(CStravelDetectedPage)
 public:
  static constexpr UINT IDD = 438;
  static constexpr int IDC_LIST = 1001;
  static constexpr int IDC_VIEW_DETAIL = 1028;
  static constexpr int IDC_COPY = 1114;
  static constexpr int IDC_CAPTION = 1109;
  static constexpr int IDC_ROW_NAME = 1027;
  static constexpr int IDC_SLOT_LABEL = 1024;
  static constexpr int IDC_OUTPUT_LABEL = 1021;
  static constexpr int IDC_INPUT_LABEL = 1022;
  static constexpr int IDC_OUTPUT_COUNT = 1026;
  static constexpr int IDC_INPUT_COUNT = 1025;
  static constexpr int IDC_CONTROL_GROUP = 1163;
  static constexpr int IDC_COMPACT_GROUP = 1164;
  static constexpr int kControlFirst = 9300;
  // What a control node's click posts the page (its id in wParam).
  static constexpr UINT WM_CONTROL_NODE = 3027;
  enum : UINT {
    ID_VIEW_MODULE = 32893,
    ID_VIEW_FRAME = 32894,
    ID_VIEW_SNAPSHOT = 32884,
    ID_UNSELECT = 32867,
    ID_UNSELECT_ALL = 32866,
  };
  // Node menu columns.
  enum Column { kNoColumn = 0, kInputColumn = 1, kOutputColumn = 2, kXpointColumn = 3, kControlColumn = 5 };
  static constexpr LPCTSTR kCaption = "Detected Matrices";
  static constexpr LPCTSTR kSelectMatrix = "Please select a matrix.";
  static constexpr LPCTSTR kTooSmallForDetail = "Please specify the matrix size at least 8x8 or greater.";
  static constexpr LPCTSTR kNoSnapshot = "Cannot find hardware snapshot file.";
  static constexpr LPCTSTR kCopyQuestion =
      "Warning!  This will copy the detected matrices to\nthe configured matrices.  Do you want to continue?";
  static constexpr LPCTSTR kFrameTooSmall =
      "Unable to copy the matrices due to frame size is too small.\nPlease create a matrix that can fit to this new "
      "frame size.";
  static constexpr LPCTSTR kInvalidCaption = "Detected Matrix Edit - Invalid Data";

  explicit CStravelDetectedPage(CStravelEditSheet* pSheet);
  ~CStravelDetectedPage() override;

  void SetFrame(CStravelRouter* pFrame) { m_pFrame = pFrame; }
  // The live parameter window tells the page it has closed.
  void OnDetailDialogClosed() { m_pParameterDlg = nullptr; }

  // ---- what the tests read
  CMatrixListCtrl& GetList() { return *m_pList; }
  CStravelSlotMap& GetSlotMap() { return *m_pMap; }
  CRCtrlNodeListContainer& GetControlNodes() { return *m_pControls; }
  CStravelParameterDlg* GetParameterDlg() const { return m_pParameterDlg; }
  int GetSizeCode() const { return m_nSizeCode; }
  // The snapshot the frame reported (its own path, else "SV_Snapshot<id>.xml"
  // beside the database).
  CString GetSnapshotFilePath() const;

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // ---- the page's commands
  void OnMatrixSelectionChanged();
  void OnViewDetail();
  void OnCopyToConfigured();
  void OnViewModule();
  void OnViewFrameSettings();
  void OnViewSnapshotFile();
  void OnUnselect();
  void OnUnselectAll();
  // The menu of a node (null when it gets none), with the node selected
  // alone as a right click leaves it; the node is the menu's from then on.
  bool BuildNodeMenu(CMenu& menu, CRNodeContainer* pNode, int nColumn);
  void ScrollBy(UINT nCode, UINT nThumb);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  void OnDestroy() override;

 private:
  void FillMatrixList();
  void ApplyDetectedFrameSize();
  void CreateNodeColumns();
  CRNodeListData* BuildIONodes(bool bInputs);
  CRNodeListData* BuildXpointNodes() const;
  CRNodeListData* BuildControlNodes(bool bCompact) const;
  CString FormatCardToolTip(int nSlot, bool bInput) const;
  int HasMixedCardClasses(const CMatrixDisplayInfo& row) const;
  void ScrollToRowSlots(const CMatrixDisplayInfo& row);
  void OnNodeClicked(UINT nId, int nColumn);
  CRNodeContainer* FindNode(CWnd* pWnd, int& nColumn) const;
  CRNodeContainer* FindNodeAt(CPoint screen, int& nColumn) const;
  CStravelParameterDlg* EnsureDetailDialog();
  void CloseDetailDialog();
  void ShowIOModuleDetail(bool bInput, int nSlot, LPCTSTR lpszLabel);
  void ShowXpointDetail(int nSlot);
  void ShowControlDetail(const CRNodeContainer& node);
  bool CanCopyDetectedMatrices() const;

  CStravelEditSheet* m_pSheet;
  CStravelRouter* m_pFrame = nullptr;
  std::unique_ptr<CMatrixListCtrl> m_pList;
  std::unique_ptr<CStravelSlotMap> m_pMap;
  std::unique_ptr<CRCtrlNodeListContainer> m_pControls;
  int m_nSizeCode = 8;
  int m_nShownRowId = -1;
  bool m_bRowShown = false;
  CRNodeContainer* m_pMenuNode = nullptr;
  int m_nMenuColumn = kNoColumn;
  CStravelParameterDlg* m_pParameterDlg = nullptr;
};
