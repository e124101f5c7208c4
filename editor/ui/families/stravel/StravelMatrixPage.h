// CStravelMatrixPage: "Configured Matrices", the Stravel edit sheet's page
// of the frame's configured matrices (both modes). The list holds one row
// per configured matrix (monitor matrices never become rows); beside it the
// slot map shows the frame's output, crosspoint and input slots with the
// selected row's slots marked, and the control components below the list.
//
// The user selects a row, clicks slot nodes (Shift a range, Ctrl toggles),
// opens the list and slot menus (built in code), edits a row's name and
// format in place and sets its on-download initial source. Leaving the
// page with no row, or a row with an empty component, shows the check's
// message and stays (wizard Back skips it once). OK writes the rows into
// the frame's matrix manager: removed matrices go, new ones are appended, a
// matrix whose format changed is replaced at the end, a changed size,
// slot list or port map is copied in, a changed partition or component list
// is taken over; monitor matrices stay as they are.
//
// Making and deleting matrices (with the rows' cards programmed and reset),
// slot assignment, card settings, Change Format and Dual Output are the
// page's commands (StravelMatrixCommands.cpp, StravelMatrixAssign.cpp);
// the partition button ("Advanced...") and the list's double click open the
// selected matrix's partition dialog.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Collections.h"
#include "platform/ui/PropertyPage.h"

class CMatrixDisplayInfo;
class CMatrixListCtrl;
class CMenu;
class CNX_Matrix;
class CRCtrlNodeListContainer;
class CRNodeContainer;
class CStravelEditSheet;
class CStravelRouter;
class CStravelSlotMap;
class CNX_AltrivonMatrixCard;
class CStravelModule;
struct StravelNewMatrix;

class CStravelMatrixPage : public CPropertyPage {
  DECLARE_DYNAMIC(CStravelMatrixPage)
 public:
  static constexpr UINT IDD = 437;
  static constexpr int IDC_LIST = 1001;
  static constexpr int IDC_ADD = 1012;
  static constexpr int IDC_DELETE = 1013;
  static constexpr int IDC_DELETE_ALL = 1040;
  static constexpr int IDC_ADVANCED = 1028;
  static constexpr int IDC_TEST = 986;
  static constexpr int IDC_CAPTION = 1109;
  static constexpr int IDC_SLOT_LABEL = 1024;
  static constexpr int IDC_OUTPUT_LABEL = 1021;
  static constexpr int IDC_INPUT_LABEL = 1022;
  static constexpr int IDC_INPUT_COUNT = 1025;
  static constexpr int IDC_OUTPUT_COUNT = 1026;
  static constexpr int IDC_ROW_NAME = 1027;
  static constexpr int IDC_CONTROL_GROUP = 1163;
  static constexpr int IDC_COMPACT_GROUP = 1164;
  static constexpr int kControlFirst = 9300;
  // Menu commands.
  enum : UINT {
    ID_DUAL_OUTPUT = 32855,
    ID_ASSIGN_PHYSICALS = 32856,
    ID_ASSIGN = 32860,
    ID_UNASSIGN = 32861,
    ID_SYNC_FIRST = 32862,
    ID_SYNC_LAST = 32865,
    ID_UNSELECT_ALL = 32866,
    ID_UNSELECT = 32867,
    ID_ADD_MATRIX = 32879,
    ID_ADD_MULTIPLE = 32880,
    ID_INIT_DISCONNECT = 32890,
    ID_INIT_FIRST_SOURCE = 32891,
    ID_INIT_BEST_GUESS = 32892,
    ID_SWITCH_NEXT = 32898,
    ID_SWITCH_ALL = 32899,
    ID_SWITCH_NONE = 32908,
    ID_DENSITY_NONE = 32923,
    ID_DENSITY_7_1 = 32924,
    ID_DENSITY_8_1 = 32925,
    ID_CHANGE_FORMAT = 32916,
    ID_PARAMETERS = 32917,
    ID_AUDIO_REF_FIRST = 32933,
    ID_AUDIO_REF_LAST = 32936,
    ID_ADD_PIPS = 32937,
  };
  static constexpr int kMaxRows = 136;
  static constexpr LPCTSTR kSelectFirst = "Please select or add a matrix before continuing.";
  static constexpr LPCTSTR kSelectCaption = "Matrix Editing";
  static constexpr LPCTSTR kInvalidCaption = "Matrix Edit - Invalid Data";
  static constexpr LPCTSTR kDeleteCaption = "Delete Matrix";
  static constexpr LPCTSTR kSelectMatrix = "Please select a matrix.";
  static constexpr LPCTSTR kDeleteQuestion = "You are about to delete a matrix.\nAre you sure you want to continue?";
  static constexpr LPCTSTR kDeleteAllQuestion =
      "You are about to delete all matrices.\nAre you sure you want to continue?";
  static constexpr LPCTSTR kNotEnoughIO = "There are not enough physical I/O to build more than one matrices.";
  static constexpr LPCTSTR kNoDualSupport = "The selected module format does not support dual output.";
  static constexpr LPCTSTR kSlotAboveUnavailable =
      "Unable to set dual output support for this slot due to the slot above is currently unavailable.";

  explicit CStravelMatrixPage(CStravelEditSheet* pSheet);
  ~CStravelMatrixPage() override;

  void SetFrame(CStravelRouter* pFrame) { m_pFrame = pFrame; }
  CMatrixListCtrl& GetList() { return *m_pList; }
  CStravelSlotMap& GetSlotMap() { return *m_pMap; }
  CRCtrlNodeListContainer& GetControlNodes() { return *m_pControls; }
  CMatrixDisplayInfo* GetCurrentRow() const { return m_pCurrent; }

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  LRESULT OnWizardBack() override;
  LRESULT OnWizardNext() override;
  BOOL OnWizardFinish() override;

  // ---- what the sheet and the monitor page use
  void ResetRows(bool bRebuild);
  void ClearCurrentRowDisplay();
  void GetRowSlots(int nId, CWordArray& inputs, CWordArray& outputs) const;
  CString GetRowName(int nId) const;
  void UnlinkMonitorMatrix(int nId);
  void ClearMonitorLinks();
  void RefreshSlotToolTips();
  // 1 when the rows may be stored, else 0 with the message.
  int ValidateRows(CString& strMessage) const;
  // Crosspoint slots the rows use (one flag each) and whether a TDM row
  // exists.
  void ComputeCrosspointUsage(CWordArray& used, bool& bHasTdm) const;
  // The rows in list order.
  std::vector<CMatrixDisplayInfo*> GetRows() const;
  void ApplyRowsToFrame();
  // The detected matrices (monitor matrices left to the monitor page) as
  // configured rows, their slots' cards programmed from the detected ones
  // or from the module definitions where those do not fit; the configured
  // rows and cards have been emptied before.
  void CopyDetectedMatrices(const std::vector<const CMatrixDisplayInfo*>& rows);

  // ---- bookkeeping
  void GetFreeSlots(CWordArray& inputs, CWordArray& outputs, CStringArray& names) const;
  void ShowCurrentRow();
  void ShowCardCount(bool bInputs);
  void EnableAddButton();
  void EnableRowButtons();
  void UpdateCrosspointUsage();
  int CheckRowCardClasses(CMatrixDisplayInfo& row) const;
  void GetFreeSlotsForDialog(CWordArray& inputs, CWordArray& outputs, CStringArray& names) const;
  bool HasPallastoRow() const;
  // The last row of kind 4, 5 and 8 (null when none).
  void FindPallastoRows(CMatrixDisplayInfo*& pVideo, CMatrixDisplayInfo*& pAudio, CMatrixDisplayInfo*& pPips) const;
  CMatrixDisplayInfo* FindPallastoVideoRow(bool& bHasAudio, bool& bHasDensity) const;
  bool IsSlotUsedByOtherRow(int nRowId, int nSlot, bool bInput) const;
  void UpdatePallastoOutputOffsets();
  void SetOutputBackPanel(int nSlot, int nMode);

  // ---- making and deleting matrices
  void OnAddMatrix();
  void OnAddMultipleMatrices();
  void OnAddPallastoPips();
  void OnDeleteMatrix();
  void OnDeleteAllMatrices();
  // The row builders: the list index of the row added, or -1.
  int BuildMatrixRow(const StravelNewMatrix& m);
  int BuildAesRow(const StravelNewMatrix& m);
  int BuildPallastoVideoRow(const StravelNewMatrix& m, int& nInputCount);
  void BuildPallastoPipRow(const StravelNewMatrix* pMatrix, const CMatrixDisplayInfo& video);
  int BuildDoubleDensityRow(const StravelNewMatrix& m, int nFirstInput);
  int BuildPallastoAudioRow(const StravelNewMatrix& m);
  void ProgramCardsForNewMatrix(const StravelNewMatrix& m);
  int AddMatrixOfMultiple(LPCTSTR lpszName, int nLevel, const std::vector<WORD>& inputs,
                          const std::vector<WORD>& outputs);
  void UnprogramMatrixCards(const CMatrixDisplayInfo& row);

  // ---- slots, cards and formats
  void OnAssign();
  void OnUnassign();
  void AssignSlots();
  void UnassignSlots();
  void AssignGroupSlots();
  void UnassignGroupSlots();
  void ChangeRowFormat(CMatrixDisplayInfo& row);
  void ChangeGroupFormat(CMatrixDisplayInfo& row);
  void OnSync(int nIndex, bool bAudioRef);
  void OnRedundancy(UINT nId);
  void OnDoubleDensity(int nMode);
  void ApplyDoubleDensityToInputs();
  void RefreshCrosspointNodes();
  void OnChangeFormat();
  void OnEditParameters();
  void OnDualOutput();
  void OnAssignPhysicals();
  // "Advanced..." and a double click on a row: the partition dialog.
  void OnPartitionMatrix();
  // The node the last slot menu was opened on and the panel (1 inputs, 2
  // outputs, 3 crosspoints, 4 the list); the tests set them as a menu does.
  void SetMenuNode(CRNodeContainer* pNode, int nOrigin) {
    m_pClickedNode = pNode;
    m_nMenuOrigin = nOrigin;
  }

  // ---- menus (built in code; the tests read them)
  void BuildListMenu(CMenu& menu) const;
  void BuildSlotMenu(CMenu& menu, bool bOutput, int nClickedLayout, bool bClickedSelected) const;
  void BuildCrosspointMenu(CMenu& menu) const;
  // Scrolls as the scroll bar's code asks.
  void ScrollBy(UINT nCode, UINT nThumb);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;

 private:
  void LoadMatrixRows();
  void ShowFrameLayout();
  void BuildSlotPanels();
  void MarkMatrixSlots(bool bFrameMatrices);
  void OnNodeClicked(UINT nId, bool bOutput);
  void OnUnselect();
  void OnUnselectAll();
  void SetInitialSource(int nMode);
  void AppendRedundantMenu(CMenu& menu) const;
  void AppendSyncMenus(CMenu& menu, bool bGrey, int nSync, int nAudio) const;
  void SelectRow(int nRow);
  void SelectOnlyRow(int nRow);
  CMatrixDisplayInfo* NewRow(LPCTSTR lpszName);
  int AddRow(CMatrixDisplayInfo* pRow);
  void LinkMonitor(CMatrixDisplayInfo& row, int nLink);
  int SmallFrame() const { return m_nFrameSize == 6 || m_nFrameSize == 9 ? 1 : 0; }
  int IOSlotCount() const;
  const CStravelModule* FindModule(int nId) const;
  CNX_AltrivonMatrixCard* Card(int nSlot, bool bInput) const;
  void RefreshRowCells(CMatrixDisplayInfo& row);
  void CopyDetectedInputCards(const CMatrixDisplayInfo& row);
  void CopyDetectedOutputCards(const CMatrixDisplayInfo& row);
  void AddAudioRowSlots(CMatrixDisplayInfo& row, const StravelNewMatrix& m);
  void OnAssignCommand(bool bAssign);
  void AfterRowsChanged(int nSelect);
  void DeleteRowsWhere(const std::function<bool(const CMatrixDisplayInfo&)>& pred);
  // True when a dual-output pair was split, which changes the output cards' count.
  bool ReprogramSelectedCards(int nFormat, int nInModule, int nOutModule, const std::vector<WORD>& ins,
                              const std::vector<WORD>& outs, const std::vector<WORD>& inPlugins,
                              const std::vector<WORD>& outPlugins);
  void UpdateRowPortCounts(int nFormat, int nInModule, int nOutModule, const std::vector<WORD>& ins,
                           const std::vector<WORD>& outs, const std::vector<WORD>& inPlugins,
                           const std::vector<WORD>& outPlugins);
  void AddPallastoRowsForFormat(int nInModule, const std::vector<WORD>& ins, const std::vector<WORD>& inPlugins);
  void UpdatePallastoRowPortCounts(int nInModule, const std::vector<WORD>& ins, const std::vector<WORD>& inPlugins);
  void AddDualOutput(int nSlot, int nAbove);
  void RemoveDualOutput(int nClicked, int nPartner);
  LRESULT OnFormatChoices(WPARAM wParam, LPARAM lParam);
  LRESULT OnCellEdited(WPARAM wParam, LPARAM lParam);

  CStravelEditSheet* m_pSheet;
  std::unique_ptr<CMatrixListCtrl> m_pList;
  CStravelRouter* m_pFrame = nullptr;
  int m_nFrameSize = -1;
  std::unique_ptr<CStravelSlotMap> m_pMap;
  std::unique_ptr<CRCtrlNodeListContainer> m_pControls;
  CRNodeContainer* m_pClickedNode = nullptr;
  int m_nMenuOrigin = 0;
  CMatrixDisplayInfo* m_pCurrent = nullptr;
  int m_nBackPressed = 0;
  int m_nFirstActivation = 1;
  int m_nDualAddWarnOff = 0;
  int m_nDualRemoveWarnOff = 0;
};
