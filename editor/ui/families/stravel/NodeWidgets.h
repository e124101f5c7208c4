// The node widgets of the Stravel pages: slots, ports and crosspoint
// positions drawn as rows, columns and grids of small owner-drawn buttons.
//
// CRNodeData is one node's record (caption, tool tip, picture flags, the
// states selectable / assigned / selected, value, pair keys, layout state,
// colour, owner, name, the name a reader hears); CRNodeListData owns the
// records of one map.
// CRNodeContainer is one button bound to a record (not owned); the column
// CRNodeListContainer, the control-card map CRCtrlNodeListContainer and the
// crosspoint map CRXpointNodeListContainer own their buttons and their
// list (a list handed over with SetListData belongs to the container from
// then on). CRNodeNumberList is a column of number labels.
//
// Positions are screen coordinates (the callers take them from a
// placeholder's window rectangle); a node's number is its button's control
// identifier. Colours: not selectable 0x808080 with white text, selected
// green 0x00FF00, assigned blue 0xFF0000 (RGB words, red in the low byte),
// otherwise the button face with grey text. Pictures by the flag bits:
// 0x04 or 0x08 the fifth bitmap, exactly 3 the first, 0x01 the second,
// 0x02 the third, else the fourth (the Stravel pages use 440, 441, 442,
// 500 and 499, registered by RegisterStravelNodePictures).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/ui/Geometry.h"

class CButtonST;
class CFramedButton;
class CRNodeListData;
class CResourceTable;
class CWnd;

// The node pictures of the Stravel pages, in the order the containers use
// them.
constexpr int kNodePictureIds[5] = {440, 441, 442, 500, 499};
// Registers the five node pictures (resources "bitmaps/node440.bmp" ...).
void RegisterStravelNodePictures(CResourceTable& table);

// What the node buttons of every container share.
namespace nodewidgets {
// A rectangle at a screen point in the parent's client coordinates.
CRect ClientRectAt(CWnd* pParent, int x, int y, int cx, int cy);
// Flat, no border, no focus frame, the alignment, no shift when pressed,
// the parent's font.
void StyleButton(CButtonST& button, CWnd* pParent, int nAlign);
// Mode 0 clears, 1 sets, 2 toggles the flag; the previous flag.
int ApplyMode(int& flag, int nMode);
// The list positions of the first and last selected records (-1 without).
void SelectedSpan(const CRNodeListData* pList, int& first, int& last);
// A Shift click: the records from the clicked position to the far end of
// the earlier selection become selected, unselectable ones included.
void SelectSpan(CRNodeListData& list, int clicked, int first, int last);
}  // namespace nodewidgets

class CRNodeData : public CObject {
 public:
  CRNodeData() = default;
  CRNodeData(const CRNodeData& other);
  ~CRNodeData() override;
  virtual CRNodeData& operator=(const CRNodeData& other);
  virtual BOOL operator==(const CRNodeData& other) const;
  virtual BOOL operator!=(const CRNodeData& other) const { return !operator==(other); }

  CString m_strCaption;
  CString m_strTip;
  BYTE m_byImageFlags = 0;
  int m_nSelectable = 0;
  int m_nAssigned = 0;
  int m_nSelected = 0;
  int m_nValue = -1;
  int m_nFirstKey = -1;
  int m_nSecondKey = -1;
  int m_nIndex = -1;
  int m_nLayoutState = 0;
  COLORREF m_crColour = 0xFF0000;
  int m_nOwner = -1;
  CString m_strName;
  // What a reader hears for the node (its slot and module), where the
  // caption alone says too little; empty reads the caption.
  CString m_strReaderName;
};

class CRNodeListData {
 public:
  CRNodeListData() = default;
  CRNodeListData(const CRNodeListData& other);
  virtual ~CRNodeListData();
  virtual CRNodeListData& operator=(const CRNodeListData& other);
  virtual BOOL operator==(const CRNodeListData& other) const;
  virtual BOOL operator!=(const CRNodeListData& other) const { return !operator==(other); }

  int GetCount() const { return static_cast<int>(m_records.size()); }
  CRNodeData* GetAt(int nPosition) const;
  // Takes the record over; sets its index; returns its position.
  int Add(CRNodeData* pRecord);
  void RemoveAll();
  CRNodeData* FindByValue(int nValue) const;
  CRNodeData* FindByPair(int nFirstKey, int nSecondKey) const;
  // 1 by value, 2 by caption without case, 3 by caption in natural order;
  // every index set to its new position afterwards.
  void Sort(int nKey);

 private:
  std::vector<CRNodeData*> m_records;
};

class CRNodeContainer : public CObject {
 public:
  static constexpr COLORREF kAssignedColour = 0xFF0000;
  static constexpr COLORREF kUnselectableColour = 0x808080;
  static constexpr COLORREF kSelectedColour = 0x00FF00;

  CRNodeContainer();
  ~CRNodeContainer() override;

  // 30 x 223 for type 1, 30 x 125 for type 4, 100 x 13 otherwise.
  static CSize GetDefaultSize(int nType);
  int Create(int x, int y, CWnd* pParent, int nNumber, int nType, int nAlign, CRNodeData* pData);
  int CreateSized(int x, int y, CWnd* pParent, int nNumber, int nType, int nAlign, int cx, int cy,
                  CRNodeData* pData);
  void SetBitmaps(const int ids[5]);
  void Move(int x, int y, CWnd* pParent);
  CRect GetWindowRect() const;
  void Show(int nCmdShow);
  int GetNumber() const;
  BOOL IsCreated() const { return m_bCreated; }
  CFramedButton* GetButton() const { return m_pButton.get(); }

  CRNodeData* GetNodeData() const { return m_pData; }
  void SetNodeData(CRNodeData* pData);
  int IsSelectable() const { return m_pData ? m_pData->m_nSelectable : 0; }
  int IsAssigned() const { return m_pData ? m_pData->m_nAssigned : 0; }
  int IsSelected() const { return m_pData ? m_pData->m_nSelected : 0; }
  void SetSelectable(int nFlag, BOOL bClearMarks);
  int SetAssigned(int nMode, BOOL bClearSelection);
  int SetSelected(int nMode);
  int GetLayoutState() const { return m_pData ? m_pData->m_nLayoutState : 0; }
  int SetLayoutState(int nState, BOOL bRedraw);
  void ApplyLayoutState();
  int ApplyFrame(int nState, BOOL bRedraw);
  void SetImageFlags(BYTE byFlags);
  void ChangeImageFlags(BYTE byBits, BOOL bClear, BOOL bRedraw);
  void UpdateColours(BOOL bRedraw);
  void UpdateImage();
  void RefreshText(BOOL bActivate);
  CString GetCaption() const;
  void SetText(const char* lpszText);
  void SetTipText(const char* lpszText);
  // The picture the record's flags pick (its bitmap id; -1 for none set).
  int GetImageId() const;

 private:
  void Paint(COLORREF crBack, COLORREF crText, BOOL bRedraw);

  int m_bitmaps[5] = {-1, -1, -1, -1, -1};
  COLORREF m_crNormal;
  BOOL m_bCreated = FALSE;
  std::unique_ptr<CFramedButton> m_pButton;
  CRect m_rect;
  int m_nNumber = -1;
  int m_nType = 0;
  int m_nAlign = 2;
  int m_cx = 100;
  int m_cy = 13;
  CRNodeData* m_pData = nullptr;
  CWnd* m_pParent = nullptr;
};

// A column of nodes (and the shared base of the control-card and
// crosspoint maps).
class CRNodeListContainer : public CObject {
 public:
  CRNodeListContainer();
  ~CRNodeListContainer() override;

  int Create(int x, int y, CWnd* pParent, int nFirst, int nCount, int nAlign, const int bitmaps[5]);
  void Reset();
  void ShowAll(int nCmdShow);
  int GetCount() const { return static_cast<int>(m_nodes.size()); }
  BOOL IsCreated() const { return m_bCreated; }
  CRNodeContainer* GetNode(int nIndex) const;
  CRNodeContainer* GetNodeByNumber(int nNumber) const;
  CRNodeContainer* GetPreviousNode(int nNumber) const { return GetNodeByNumber(nNumber - 1); }
  CRNodeContainer* GetNextNode(int nNumber) const { return GetNodeByNumber(nNumber + 1); }
  CRNodeListData* GetListData() const { return m_pList; }
  // Takes the list over (the previous one is deleted); null only unbinds.
  void SetListData(CRNodeListData* pList);
  void ScrollTo(int nPosition);
  CRect GetColumnRect() const;
  CRNodeContainer* FindWidgetByValue(int nValue) const;
  CRNodeData* FindNodeByValue(int nValue) const;
  CRNodeData* GetPreviousNodeData(int nNumber) const;
  CRNodeData* GetNextNodeData(int nNumber) const;
  void RedrawAll();
  void RefreshAllTexts();
  void UpdateAllImages();
  void ApplyLayoutAll();
  void ResetAll();
  int ClickNode(int nNumber, int nKeyCode, int nMode);
  int SetSelectedPair(int nNumber, int nMode);
  void ClearSelection();
  void DeselectAll(BOOL bRedraw);
  int HasSelection() const;
  void GetSelectedValues(CWordArray& values) const;
  void AssignSelection(int nMode, CWordArray& values, BOOL bClearSelection);
  void GetValuesByAssigned(CWordArray& values, int nState) const;
  void SelectIndexes(const CWordArray& positions, BOOL bRedraw, BOOL bSelect);
  void AssignPositions(const CWordArray& positions, BOOL bRedraw, BOOL bClear);
  void AssignIndexes(const CWordArray& positions, BOOL bRedraw);
  void ClearAssignments(BOOL bKeepSelectable, BOOL bRedraw);
  int CountAssigned(BOOL bCountSecondOfPair) const;
  void SetSelectableByValues(int nFlag, const CWordArray& values, BOOL bRedraw);
  void SetNodeFlags(int nValue, BYTE byBits, BOOL bClear);
  void SetNodeFlagsByValue(int nValue, BYTE byFlags);
  int SetNodeLayoutState(int nValue, int nState);
  void SetNodeTexts(int nValue, const char* lpszCaption, const char* lpszTip);
  CRNodeData* SetNodeFirstText(int nValue, const char* lpszCaption);
  void SetNodeSecondText(int nValue, const char* lpszTip);
  // Control and crosspoint maps: values (control) or positions
  // (crosspoint, column) get assigned 0 (bClear) or 1.
  virtual void SelectValues(const CWordArray& values, BOOL bRedraw, BOOL bClear);

 protected:
  // The list entry widget i shows from a scroll position.
  virtual int EntryForWidget(int nWidget, int nPosition) const { return nPosition + nWidget; }
  void Bind(int nPosition);
  CRNodeContainer* AddNode();
  // Resets and keeps the numbers of a container about to be created;
  // false (nothing to create) for a count of 0 or less.
  bool BeginCreate(int nFirst, int nCount, int nAlign, const int bitmaps[5]);

  BOOL m_bCreated = FALSE;
  int m_nFirst = 0;
  int m_nCount = 0;
  BYTE m_byAlign = 2;
  int m_bitmaps[5] = {-1, -1, -1, -1, -1};
  std::vector<std::unique_ptr<CRNodeContainer>> m_nodes;
  CRNodeListData* m_pList = nullptr;
};

class CRCtrlNodeListContainer : public CRNodeListContainer {
 public:
  // Twelve nodes (layout A) or eight (layout B) in fixed places.
  int CreateLayoutA(int x, int y, CWnd* pParent, int nFirst, int nCount, int nAlign, const int bitmaps[5]);
  int CreateLayoutB(int x, int y, CWnd* pParent, int nFirst, int nCount, int nAlign, const int bitmaps[5]);
  void SelectValues(const CWordArray& values, BOOL bRedraw, BOOL bClear) override;

 private:
  int CreateLayout(int x, int y, CWnd* pParent, int nFirst, int nCount, int nAlign, const int bitmaps[5],
                   const int (*layout)[4], int nNodes);
};

class CRXpointNodeListContainer : public CRNodeListContainer {
 public:
  // Pairs of nodes, two to a row; tall (1) 30 x 223, else 30 x 125.
  int Create(int x, int y, CWnd* pParent, int nFirst, int nCount, int nAlign, const int bitmaps[5], int nTall);
  void ScrollToRow(int nRow) { Bind(2 * nRow); }
  CRect GetFirstNodeRect() const;
  void SetAssignedStates(const CWordArray& states, BOOL bRedraw);
  void UnassignAll();

 protected:
  int EntryForWidget(int nWidget, int nPosition) const override {
    return nPosition + (nWidget % 2 == 0 ? nWidget + 1 : nWidget - 1);
  }
};

class CRNodeNumberList {
 public:
  CRNodeNumberList();
  virtual ~CRNodeNumberList();
  int Create(int x, int y, CWnd* pParent, int nId, int nCount, int nAlign);
  void Reset();
  void ShowAll(int nCmdShow);
  CRect GetBoundingRect() const;
  void SetFirstNumber(int nFirst);
  int GetCount() const { return m_nCount; }
  CButtonST* GetLabel(int nIndex) const;

 private:
  BOOL m_bCreated = FALSE;
  int m_nId = 0;
  int m_nCount = 0;
  BYTE m_byAlign = 2;
  std::vector<std::unique_ptr<CButtonST>> m_labels;
};
