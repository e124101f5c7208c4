// CStravelMonitorPage: "Monitoring Matrices", the Stravel edit sheet's page
// of the frame's monitor matrices (at most four): matrices whose inputs are
// the ports of physical input and output slots. The list shows "Card" (the
// monitor number plus one), "Name" (edited in place), " " ("*" when a port
// is also monitored by an earlier monitor matrix), "Inputs" and "Outputs";
// the slot map beside it marks the current monitor matrix's slots.
//
// Slots are assigned and removed by node clicks and the node menu, or from
// the quick list of the frame's matrices ("Entire Frame" first) in one of
// three add modes. A monitor matrix linked to a configured matrix can be
// deleted but not edited. OK writes the rows into the frame's matrix
// manager as monitor matrices (monitor signal, signal type 30 and monitor
// number on the input side, linked matrix, initial source).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Collections.h"
#include "platform/ui/PropertyPage.h"

class CListBox;
class CMatrixDisplayInfo;
class CMatrixListCtrl;
class CMenu;
class CNX_Matrix;
class CRNodeContainer;
class CStravelEditSheet;
class CStravelRouter;
class CStravelSlotMap;

class CStravelMonitorPage : public CPropertyPage {
  DECLARE_DYNAMIC(CStravelMonitorPage)
 public:
  static constexpr UINT IDD = 448;
  static constexpr int IDC_LIST = 1001;
  static constexpr int IDC_QUICK_LIST = 1002;
  static constexpr int IDC_ADD = 1012;
  static constexpr int IDC_DELETE = 1013;
  static constexpr int IDC_DELETE_ALL = 1040;
  static constexpr int IDC_ADVANCED = 1028;
  static constexpr int IDC_ASSIGN = 1108;
  static constexpr int IDC_CAPTION = 1109;
  static constexpr int IDC_ADD_BOTH = 1110;
  static constexpr int IDC_ADD_INPUTS = 1111;
  static constexpr int IDC_ADD_OUTPUTS = 1112;
  static constexpr int IDC_AUDIO_NOTE = 1364;
  static constexpr int IDC_SLOT_LABEL = 1024;
  static constexpr int IDC_OUTPUT_LABEL = 1021;
  static constexpr int IDC_INPUT_LABEL = 1022;
  static constexpr int IDC_INPUT_COUNT = 1025;
  static constexpr int IDC_OUTPUT_COUNT = 1026;
  static constexpr int IDC_ROW_NAME = 1027;
  enum : UINT { ID_ASSIGN = 32860, ID_UNASSIGN = 32861, ID_UNSELECT_ALL = 32866, ID_UNSELECT = 32867 };
  static constexpr int kMaxMonitors = 4;
  static constexpr int kSignalTypeNone = 30;
  static constexpr LPCTSTR kEditingCaption = "Monitor Matrix Editing";

  explicit CStravelMonitorPage(CStravelEditSheet* pSheet);
  ~CStravelMonitorPage() override;

  void SetFrame(CStravelRouter* pFrame) { m_pFrame = pFrame; }
  CMatrixListCtrl& GetList() { return *m_pList; }
  CListBox& GetQuickList() { return *m_pQuick; }
  CStravelSlotMap& GetSlotMap() { return *m_pMap; }
  CMatrixDisplayInfo* GetCurrentRow() const { return m_pCurrent; }
  std::vector<CMatrixDisplayInfo*> GetRows() const;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  BOOL OnWizardFinish() override;

  // ---- operations of the page and the sheet
  void ApplyToFrame();
  void ResetForFrameSize(bool bReset);
  // The new row, or null (the limit's message shown).
  CMatrixDisplayInfo* AddMonitorMatrix(LPCTSTR lpszName);
  void AssignInputs(const std::vector<WORD>& slots, bool bRemove);
  void AssignOutputs(const std::vector<WORD>& slots, bool bRemove);
  void DeleteRow(int nRow);
  void AssignInputsToRow(int nMatrixId, const std::vector<WORD>& slots, bool bRemove);
  void AssignOutputsToRow(int nMatrixId, const std::vector<WORD>& slots, bool bRemove);
  void RecomputeMonitorSignals();
  void UpdateCardCount(bool bInputs);
  void UpdateAddButton();
  void UpdateDeleteButtons();
  void GetMonitorMatrixNames(CStringArray& names) const;
  // Adds a monitor matrix for every row that has a monitor number and no
  // link (as copied from another list, the detected matrices).
  void ImportMonitorMatrices(const std::vector<const CMatrixDisplayInfo*>& rows);
  // Every row's input slots again with the port count their cards give now.
  void RefreshInputPortKinds();
  void OnSelectionChanged();
  void FillQuickList();
  // "Assign" of the quick list with the add mode (0 both, 1 inputs, 2
  // outputs) of the radio buttons.
  void OnQuickAssign();
  void OnDelete();
  void OnDeleteAll();
  void OnAdvanced();
  // Relays of the matrix page.
  int CreateLinkedMonitorMatrix(int nMatrixId, const CWordArray& inputs, const CWordArray& outputs);
  void RemoveLinkedMonitorMatrix(int nRowId);
  void SetDualOutputPair(int nFirst, int nSecond, bool bPair);
  void BuildNodeMenu(CMenu& menu, bool bOutput, bool bNodeSelected) const;
  void ScrollBy(UINT nCode, UINT nThumb);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;

 private:
  void LoadMonitorMatrices();
  void ApplyFrameSize();
  void CreateSlotMap();
  void OnNodeClicked(UINT nId, bool bOutput);
  void OnAssignSelected(bool bAssign);
  bool RefuseLinked();
  int InputPortCount(int nSlot) const;
  static void AssignSlotsToRow(CMatrixDisplayInfo& row, const std::vector<WORD>& slots, bool bOutputs, bool bRemove,
                               const std::vector<WORD>& counts, const std::vector<BYTE>& changed);
  void AddInputsTo(CMatrixDisplayInfo& row, const std::vector<WORD>& slots, bool bRemove) const;
  void AddOutputsTo(CMatrixDisplayInfo& row, const std::vector<WORD>& slots, bool bRemove) const;
  void RefreshRowCells(const CMatrixDisplayInfo* pRow);
  std::vector<WORD> TdmSlots(bool bOutputs) const;
  void ReleaseAndClear();
  LRESULT OnCellEdited(WPARAM wParam, LPARAM lParam);

  CStravelEditSheet* m_pSheet;
  std::unique_ptr<CListBox> m_pQuick;
  std::unique_ptr<CMatrixListCtrl> m_pList;
  CStravelRouter* m_pFrame = nullptr;
  int m_nFrameSize = -1;
  std::unique_ptr<CStravelSlotMap> m_pMap;
  CRNodeContainer* m_pContextNode = nullptr;
  int m_nContextColumn = 0;
  CMatrixDisplayInfo* m_pCurrent = nullptr;
  int m_nFirstActivation = 1;
  int m_nAddMode = 0;
};
