// The I/O node grid of the Stravel partition dialogs and card pictures:
// the physical inputs or outputs of a matrix as circular buttons, one per
// port, with the card slot numbers as row labels at the left and a
// vertical scroll bar at the right when the ports do not all fit. Built on
// the records and lists of the node widgets (NodeWidgets.h) with the same
// states and click selection; an assigned node is filled with its record's
// own colour (the partition's), a selected one black with white text, an
// unselectable one 0x808080, the rest the button face. A node without a
// record shows the tool tip "Not use".
#pragma once

#include <memory>
#include <vector>

#include "editor/ui/families/stravel/NodeWidgets.h"

class CIOCardButton;
class CScrollBar;

class CRIONodeContainer : public CObject {
 public:
  static constexpr COLORREF kUnselectableColour = 0x808080;
  static constexpr COLORREF kSelectedColour = 0;
  static constexpr int kSize = 45;

  CRIONodeContainer();
  ~CRIONodeContainer() override;

  int Create(int x, int y, CWnd* pParent, int nNumber, int nType, int nAlign, CRNodeData* pData);
  void Move(int x, int y, CWnd* pParent);
  void Show(int nCmdShow);
  CRNodeData* GetNodeData() const { return m_pData; }
  void SetNodeData(CRNodeData* pData);
  void UpdateColours(BOOL bRedraw);
  void SetSelectable(int nFlag, BOOL bClearAssigned);
  int SetAssigned(int nMode, COLORREF crColour);
  int SetSelected(int nMode);
  int IsSelected() const { return m_pData ? m_pData->m_nSelected : 0; }
  int IsSelectable() const { return m_pData ? m_pData->m_nSelectable : 0; }
  void RefreshTip();
  int GetNumber() const;
  CIOCardButton* GetButton() const { return m_pButton.get(); }

 private:
  void Paint(COLORREF crFill, COLORREF crText, BOOL bRedraw);

  COLORREF m_crNormal;
  BOOL m_bCreated = FALSE;
  std::unique_ptr<CIOCardButton> m_pButton;
  int m_nNumber = -1;
  int m_nType = 0;
  int m_nAlign = 2;
  CRNodeData* m_pData = nullptr;
  CWnd* m_pParent = nullptr;
};

class CRIONodeListContainer : public CObject {
 public:
  // Every row label carries the static-text identifier: 9600 is the
  // partition dialog's slot-map picture, which a label must not shadow.
  static constexpr int kLabelId = -1;

  CRIONodeListContainer();
  ~CRIONodeListContainer() override;

  int Create(int x, int y, CWnd* pParent, int nFirst, int nScrollBarId, int nTotalRows, int nAlign, int nColumns,
             int nVisibleRows);
  void Reset();
  void ShowAll(int nCmdShow);
  int OwnsScrollBar(CWnd* pWnd) const;
  int GetButtonCount() const { return static_cast<int>(m_nodes.size()); }
  CRIONodeContainer* GetNode(int nIndex) const;
  CRIONodeContainer* GetNodeByControlId(int nNumber) const { return GetNode(nNumber - m_nFirst); }
  CRNodeListData* GetListData() const { return m_pList; }
  // Takes the list over (the previous one is deleted).
  void SetListData(CRNodeListData* pList, BOOL bShowScrollBar);
  void SetColumnLabels(const CWordArray& rows);
  void ScrollToRow(int nRow);
  int GetScrollRow() const { return m_nScrollRow; }
  void RefreshNodes(BOOL bRefreshTips);
  int ClickNode(int nNumber, int nKeyCode, int nMode);
  void ClearSelection();
  void DeselectAll();
  int HasSelection() const;
  int SetAssignedByNumber(int nNumber, int nMode, COLORREF crColour);
  void SetPartitionColor(int nOwner, COLORREF crColour);
  void ClearMarks(BOOL bResetNodes);
  CScrollBar* GetScrollBar() const { return m_pScrollBar.get(); }
  CButtonST* GetLabel(int nIndex) const;

 private:
  void ShowLabels();

  BOOL m_bCreated = FALSE;
  int m_nFirst = 0;
  int m_nScrollBarId = 0;
  int m_nTotalRows = 0;
  BYTE m_byAlign = 2;
  int m_nColumns = -1;
  int m_nVisibleRows = 0;
  std::unique_ptr<CScrollBar> m_pScrollBar;
  std::vector<std::unique_ptr<CRIONodeContainer>> m_nodes;
  CRNodeListData* m_pList = nullptr;
  std::vector<std::unique_ptr<CButtonST>> m_labels;
  CWordArray m_rows;
  int m_nScrollRow = 0;
};
