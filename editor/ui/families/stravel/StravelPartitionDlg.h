// CStravelPartitionDlg: "Matrix Partition" of one matrix row of a Stravel
// frame: the partition type and count and, per partition, its name,
// colour, level, offsets and the physical inputs and outputs it owns. The
// user deals the ports out by type, by the Make commands of the node
// grids' menus, by dragging block sides in the contiguous picture or in
// the physical map order dialog. OK checks the partitions and writes them
// into the row's components; the read-only form (for detected matrices)
// shows the same with one "OK" and changes nothing.
#pragma once

#include <memory>
#include <vector>

#include "editor/ui/families/stravel/StravelPartitionMapDlg.h"
#include "platform/ui/Dialog.h"

struct HotSpotMouseRecord;
class CMatrixDisplayInfo;
class CMatrixListCtrl;
class CNX_PluginOptionDescriptions;
class CRIONodeListContainer;
class CRNodeData;
class CStravelMatrixContiguousGUI;
class CStravelMatrixRGBShareInputGUI;
class CStravelMatrixShareInputGUI;
class CStravelRouter;

class CStravelPartitionDlg : public CDialog {
  DECLARE_DYNAMIC(CStravelPartitionDlg)
 public:
  static constexpr UINT IDD = 445;
  static constexpr int IDC_PARTITIONS = 1001;
  static constexpr int IDC_TYPE = 437;
  static constexpr int IDC_COUNT = 438;
  static constexpr int IDC_SIZE = 1030;
  static constexpr int IDC_SLOT = 1029;
  static constexpr int IDC_VIEW_GROUP = 1031;
  static constexpr int IDC_TABS = 1107;
  static constexpr int kFirstInputNode = 9405;
  static constexpr int kFirstOutputNode = 9500;
  static constexpr int kInputScrollBar = 9400;
  static constexpr int kOutputScrollBar = 9401;
  static constexpr int kPictureId = 9600;
  static constexpr int kSharedPictureId = 9601;
  static constexpr int kRgbSharedPictureId = 9602;
  static constexpr int kMaxPartitions = 16;
  static constexpr int kGridRows = 8;
  // The menu commands of the grids and the list.
  enum : UINT {
    ID_MAKE_RGB = 32900,
    ID_MAKE_RGB_ALL,
    ID_MAKE_CONTIGUOUS,
    ID_MAKE_CONTIGUOUS_ALL,
    ID_MAKE_STEREO,
    ID_MAKE_STEREO_ALL,
    ID_MAP_ORDER,
    ID_LIST_MAP_ORDER,
    ID_UNSELECT = 32867,
    ID_UNSELECT_ALL = 32866,
    ID_ASSIGN = 32860,
    ID_UNASSIGN = 32861,
  };
  enum Type { kNone = 0, kRgbStereo, kContiguous, kWild, kSharedInputs, kMonoBreakaway, kStereoBreakaway };

  // nMode 0 edits the row, 1 only shows it.
  CStravelPartitionDlg(int nMode, CMatrixDisplayInfo* pRow, CStravelRouter* pFrame, int nNodesPerColumn,
                       const CNX_PluginOptionDescriptions* pCatalogue, CWnd* pParent = nullptr);
  ~CStravelPartitionDlg() override;

  static CString TypeName(int nType);
  CMatrixListCtrl& GetPartitionList() { return *m_pList; }
  CRIONodeListContainer& GetInputGrid() { return *m_pInputs; }
  CRIONodeListContainer& GetOutputGrid() { return *m_pOutputs; }
  CStravelMatrixContiguousGUI& GetPicture() { return *m_pPicture; }
  // Kept hidden: the dialog shows only the contiguous picture.
  CStravelMatrixShareInputGUI& GetSharedPicture() { return *m_pShared; }
  CStravelMatrixRGBShareInputGUI& GetRgbSharedPicture() { return *m_pRgbShared; }
  int GetPartitionType() const { return m_nType; }
  int GetPartitionCount() const { return m_nCount; }
  CMatrixDisplayInfo* GetCurrentPartition() const { return m_pCurrent; }
  // The rows in list order.
  std::vector<CMatrixDisplayInfo*> Partitions() const;
  // A node's click as the grid reports it (control id), with the keys held.
  void OnNodeClicked(int nNodeId, bool bOutput);
  // Makes the selected list row current.
  void OnPartitionSelected();

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 protected:
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

 private:
  void BuildSlotTables();
  void BuildGrid(CRIONodeListContainer& grid, bool bOutput, int nFirst, int nScrollBar);
  void FillTypeCombo();
  void FillCountCombo();
  void ShowView();
  void MarkAll();
  void MarkSide(bool bOutput, const std::vector<CMatrixDisplayInfo*>& rows);
  void MarkPartition(bool bOutput, CMatrixDisplayInfo& partition);
  void RefreshGrid(bool bOutput);
  CRNodeData* FindNode(bool bOutput, int nSlot, int nPort) const;
  CMatrixDisplayInfo* PartitionById(int nId) const;
  void Rebuild(int nCount);
  void Distribute(bool bInputs, bool bOutputs, int nInputRule, int nOutputRule);
  void OnTypeChanged();
  void OnCountChanged();
  void OnTabChanged();
  void AssignSelected(bool bOutput, bool bAssign);
  void RunMapOrder(bool bAll);
  void RefreshCounts();
  LRESULT OnGetChoices(WPARAM wParam, LPARAM lParam);
  LRESULT OnCellEdited(WPARAM wParam, LPARAM lParam);
  LRESULT OnPictureNotify(WPARAM wParam, LPARAM lParam);
  void OnPictureDoubleClick(const HotSpotMouseRecord* pRecord);
  LRESULT OnNodeMessage(WPARAM wParam, LPARAM lParam);
  bool Editable() const { return !m_bReadOnly; }

  std::unique_ptr<CMatrixListCtrl> m_pList;
  BOOL m_bReadOnly;
  CStravelRouter* m_pFrame;
  const CNX_PluginOptionDescriptions* m_pCatalogue;
  CMatrixDisplayInfo* m_pRow;
  std::unique_ptr<CStravelMatrixContiguousGUI> m_pPicture;
  std::unique_ptr<CStravelMatrixShareInputGUI> m_pShared;
  std::unique_ptr<CStravelMatrixRGBShareInputGUI> m_pRgbShared;
  std::unique_ptr<CRIONodeListContainer> m_pInputs, m_pOutputs;
  int m_nNodesPerColumn;
  CRNodeData* m_pContextNode = nullptr;
  int m_nContextGrid = 0;
  CMatrixDisplayInfo* m_pCurrent = nullptr;
  int m_nType = 0;
  int m_nCount = 1;
  StravelSlotTable m_inTable, m_outTable;
};
