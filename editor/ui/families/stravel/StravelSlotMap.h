// CStravelSlotMap: the slot map the Configured Matrices and Monitoring
// Matrices pages draw beside their lists: a column of slot numbers, the
// output slots, the crosspoint slots (two to a row) and the input slots of
// the frame, left to right, with a scroll bar on the 28RU frame.
//
// The map holds node data for every slot of the frame and node widgets
// only for the visible rows (32 I/O slots and 4 crosspoint slots on the
// 28RU frame); a scroll step moves 16 I/O slots and 2 crosspoint slots.
// Node data come from the frame's configured cards: caption the card class
// name (" " for an empty slot), tool tip the module with its options, sync
// and audio reference, flag 0x01 a usable detected card, 0x02 a configured
// card that differs from the detected one, and the layout states of
// dual-output pairs (1, 2) and multiviewer groups (3-6).
//
// Node control ids: inputs 9000 +, outputs 9100 +, crosspoints 9200 +,
// slot numbers 9350.
#pragma once

#include <memory>
#include <vector>

#include "editor/ui/families/stravel/NodeWidgets.h"
#include "platform/core/Collections.h"
#include "platform/core/String.h"

class CNX_AltrivonMatrixCard;
class CNX_AltrivonMatrixCardManager;
class CRCtrlNodeListContainer;
class CScrollBar;
class CStravelModuleHelper;
class CStravelRouter;
class CWnd;

// Placing the page controls around the map (client coordinates).
namespace slotmap {
CRect ClientRectOf(CWnd* pPage, int nId);
void MoveItem(CWnd* pPage, int nId, int x, int y, int cx, int cy);
// The control ids the pages of slots share: the list, the labels over the
// columns, the card counts below them and the control components' boxes.
constexpr int kListId = 1001;
constexpr int kSlotLabelId = 1024;
constexpr int kOutputLabelId = 1021;
constexpr int kInputLabelId = 1022;
constexpr int kInputCountId = 1025;
constexpr int kOutputCountId = 1026;
constexpr int kControlGroupId = 1163;
constexpr int kCompactGroupId = 1164;
// The map's geometry in dialog pixels, and the card classes of the two
// halves of a dual-output pair, as every page of slots draws them.
constexpr int kRowHeight = 14;
constexpr int kColumnWidth = 100;
constexpr int kNumberWidth = 30;
constexpr int kXpointWidth = 61;
constexpr int kScrollWidth = 16;
constexpr int kPairModule = 7;
constexpr int kPairCovered = 14;
// The positions of the control column in its order (value, module type,
// tool tip of an empty position); the 5RU frame has eight of them.
struct ControlPosition {
  int value;
  const char* type;
  const char* tip;
};
extern const ControlPosition kControlPositions[12];
extern const ControlPosition kCompactControlPositions[8];
constexpr int kSpacerPosition = 4;
// The control column in its group box (the compact one of the 5RU frame),
// the other box hidden; the page gives it its nodes.
void CreateControlColumn(CWnd* pPage, CRCtrlNodeListContainer& controls, bool bCompact, int nFirst);
}  // namespace slotmap

class CStravelSlotMap {
 public:
  static constexpr int kInputFirst = 9000;
  static constexpr int kOutputFirst = 9100;
  static constexpr int kXpointFirst = 9200;
  // What a page posts itself for a click on a node (the node's control ID
  // in wParam): input, output, crosspoint.
  static constexpr UINT WM_INPUT_NODE = 3024;
  static constexpr UINT WM_OUTPUT_NODE = 3025;
  static constexpr UINT WM_XPOINT_NODE = 3026;
  static constexpr int kNumberId = 9350;
  static constexpr int kScrollBarId = 1011;
  static constexpr int kSlotsPerStep = 16;
  static constexpr int kLastScrollPos = 2;

  // The counts of a frame size code (any unknown code is the 28RU frame).
  struct Layout {
    int nIOSlots;
    int nVisibleRows;
    int nXpointSlots;
    int nVisibleXpoints;
  };
  static Layout LayoutFor(int nSizeCode);
  // The new position of a scroll code (SB_LINEUP ... SB_ENDSCROLL) from the
  // current one, kept within 0 and nLimit.
  static int StepScrollPosition(int nCurrent, UINT nCode, UINT nThumb, int nLimit, int nPage);

  CStravelSlotMap();
  ~CStravelSlotMap();
  CStravelSlotMap(const CStravelSlotMap&) = delete;
  CStravelSlotMap& operator=(const CStravelSlotMap&) = delete;

  // Builds the map for the frame's size (or the size code given) with its
  // top left corner at (x, y) of the page's client area; with bAddMissing
  // an input or output slot without a configured card gets an empty card
  // (class 15). Any map built before is destroyed first.
  void Build(CWnd* pPage, CStravelRouter* pFrame, const CStravelModuleHelper* pHelper, int x, int y,
             bool bAddMissing, int nSizeCode = -1);
  // Builds the map right of the page's list and places the column labels
  // and card counts around it.
  void BuildBesideList(CWnd* pPage, CStravelRouter* pFrame, const CStravelModuleHelper* pHelper, bool bAddMissing,
                       int nSizeCode = -1);
  // Node data of the page's own making in place of the configured cards'
  // (each list passes to its column), shown from the current position.
  void ReplaceNodeData(CRNodeListData* pInputs, CRNodeListData* pOutputs, CRNodeListData* pXpoints);
  // What a reader hears for a node of a column (1 input, 2 output, 3
  // crosspoint, as FindNode tells them): the slot as a sighted user reads
  // it from the map, and the module the slot holds ("Output Slot 3,
  // SD-SDI", "Crosspoint Slot 2").
  static CString ReaderName(int nColumn, const CRNodeData& node);
  // Every record of a column's list named so (after its texts change).
  static void NameColumn(CRNodeListData* pList, int nColumn);
  // Whether a configured card agrees with the detected card of its slot
  // (no detected card, or an empty slot on either side, agrees).
  static bool MatchesDetected(const CNX_AltrivonMatrixCard& card, const CNX_AltrivonMatrixCardManager& detected,
                              int nCardType);
  void Destroy();
  bool IsBuilt() const { return m_bBuilt; }
  int GetSizeCode() const { return m_nSizeCode; }
  const Layout& GetLayout() const { return m_layout; }
  // The map's outer rectangle in the page's client area.
  CRect GetRect() const { return m_rect; }
  // Client rectangles of the output and input columns.
  CRect GetOutputRect() const;
  CRect GetInputRect() const;

  // Node data again from the configured cards (texts, flags, layout).
  void RefreshFromCards();
  // Every I/O node reset (selectable, unselected, unassigned, layout 0,
  // caption " ", no tip) and the crosspoints unassigned.
  void ResetNodes();
  CString CardToolTip(const CNX_AltrivonMatrixCard& card) const;

  // ---- scrolling (28RU only; elsewhere the position stays 0)
  int GetScrollPos() const { return m_nScrollPos; }
  // True when the position changed.
  bool SetScrollPos(int nPos);
  // The position a scroll-bar code gives (SB_LINEUP ... SB_THUMBTRACK).
  void ScrollByCode(UINT nCode, UINT nThumb);
  // A page's vertical scroll message: true when it came from the map's bar
  // (and the map moved); the page handles any other itself.
  bool HandleScroll(CScrollBar* pScrollBar, UINT nCode, UINT nThumb);
  // The position that shows the lowest of the first input and first output
  // slot, when none of the slots is among the shown ones; true when moved.
  bool ScrollToShow(const std::vector<WORD>& inputs, const std::vector<WORD>& outputs);
  // The first slot shown.
  int GetFirstShownSlot() const { return m_nScrollPos * kSlotsPerStep; }

  // ---- marking a row's slots
  // Releases the assigned nodes (outputs also lose selectable with
  // bOutputsLock), then marks the row's slots assigned and selectable.
  void ShowRowSlots(const std::vector<WORD>& inputs, const std::vector<WORD>& outputs, bool bOutputsLock);
  void ReleaseRowSlots(bool bOutputsLock);
  // Selectable, assigned nodes that are not the covered slot of a pair.
  int CountCards(bool bInputs) const;
  static CString CardCountText(int nCount);
  // The count of one column in its box below the map on the page.
  void ShowCardCount(CWnd& page, bool bInputs) const;
  void DeselectAll();

  bool IsInputNode(UINT nId) const;
  bool IsOutputNode(UINT nId) const;
  bool IsXpointNode(UINT nId) const;
  // Posts the page the node message of a command from a node control;
  // false when the ID is no node's.
  bool PostNodeCommand(CWnd& page, UINT nId) const;
  // The node widget of a window (a node button or one of its children).
  CRNodeContainer* FindNode(CWnd* pWnd, int* pColumn) const;

  // ---- the pages' clicks on the map
  // A click on an input or output node: with Shift it joins the selection,
  // with Ctrl it toggles, else it is selected alone (the other column
  // unselected); the two halves of a dual-output pair go together.
  void ClickNode(UINT nId, bool bOutput);
  // The node of a context-menu click: the window's, else that of the
  // page's child under the screen point.
  CRNodeContainer* FindMenuNode(CWnd& page, CWnd* pWnd, CPoint screen, int* pColumn) const;
  // A node not yet selected becomes the only selected one (with its pair
  // on the output column) before its menu opens.
  void SelectForMenu(CRNodeContainer& node, int nColumn);

  CRNodeListContainer& Inputs() { return *m_pInputs; }
  CRNodeListContainer& Outputs() { return *m_pOutputs; }
  CRXpointNodeListContainer& Xpoints() { return *m_pXpoints; }
  CRNodeNumberList& Numbers() { return *m_pNumbers; }
  CScrollBar* GetScrollBar() const { return m_pScrollBar.get(); }

 private:
  void FillInputData(CRNodeListData& list, bool bAddMissing);
  void FillOutputData(CRNodeListData& list, bool bAddMissing);
  void ApplyOutputCard(CRNodeData& node, const CNX_AltrivonMatrixCard* pCard, int& nRunning, int nMode1, int nMode0);
  BYTE CardFlags(const CNX_AltrivonMatrixCard* pCard, int nCardType) const;
  void Bind();
  // Every record of the three columns gets its reader name.
  void NameNodes();

  CWnd* m_pPage = nullptr;
  CStravelRouter* m_pFrame = nullptr;
  const CStravelModuleHelper* m_pHelper = nullptr;
  bool m_bBuilt = false;
  int m_nSizeCode = -1;
  Layout m_layout{64, 32, 8, 4};
  int m_nScrollPos = 0;
  CRect m_rect;
  std::unique_ptr<CRNodeNumberList> m_pNumbers;
  std::unique_ptr<CRNodeListContainer> m_pOutputs;
  std::unique_ptr<CRXpointNodeListContainer> m_pXpoints;
  std::unique_ptr<CRNodeListContainer> m_pInputs;
  std::unique_ptr<CScrollBar> m_pScrollBar;
};
