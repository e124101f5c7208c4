/*
 * Draws the card slots of a frame as columns of numbers, outputs, crosspoints and inputs on a
 * dialog page, and tracks which slots are selected or assigned to a matrix row. Build creates the
 * columns, fills node data for every slot from the frame's configured cards and calls Bind, which
 * brings the visible widgets in line with the data and the scroll position. Later changes go into
 * the node data first and reach the widgets through a refresh or redraw. Most methods do nothing
 * until m_bBuilt is set, and Destroy clears it, so Build comes first.
 */
#include "editor/ui/families/stravel/StravelSlotMap.h"

#include <algorithm>

#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelModule.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelSyncCardMng.h"
#include "editor/model/families/stravel/StravelXpointCardMng.h"
#include "editor/widgets/FramedButton.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/Wnd.h"

namespace {

using slotmap::kColumnWidth;
using slotmap::kNumberWidth;
using slotmap::kPairCovered;
using slotmap::kPairModule;
using slotmap::kRowHeight;
using slotmap::kScrollWidth;
using slotmap::kXpointWidth;
constexpr int kNoCard = CNX_AltrivonMatrixCard::kNoCard;

// The columns' Create calls get screen coordinates, while the layout is worked out in the page's
// client coordinates.
CPoint ToScreen(CWnd* pPage, int x, int y) {
  CPoint pt(x, y);
  pPage->ClientToScreen(&pt);
  return pt;
}

CRect ToClient(CWnd* pPage, CRect rc) {
  pPage->ScreenToClient(&rc);
  return rc;
}

}  // namespace

namespace slotmap {
CRect ClientRectOf(CWnd* pPage, int nId) {
  // A control the page does not have gives an empty rectangle at the origin.
  CRect rc(0, 0, 0, 0);
  if (CWnd* p = pPage->GetDlgItem(nId)) {
    p->GetWindowRect(&rc);
    pPage->ScreenToClient(&rc);
  }
  return rc;
}

void MoveItem(CWnd* pPage, int nId, int x, int y, int cx, int cy) {
  if (CWnd* p = pPage->GetDlgItem(nId)) p->MoveWindow(x, y, cx, cy, TRUE);
}

// The first number equals the index in this table. The entry with blank texts keeps the numbering
// unbroken.
const ControlPosition kControlPositions[12] = {
    {0, "SYNC", "SV-SYNC"},    {1, "SYNC", "SV-SYNC"},    {2, "SV-RES", "SV-RES"},     {3, "SV-RES", "SV-RES"},
    {4, " ", " "},             {5, "ZELM-XP", "ZELM-XP"}, {6, "ZELM-XP", "ZELM-XP"},   {7, "SV-HS-OM", "SV-HS-OM"},
    {8, "SV-HS-OM", "SV-HS-OM"}, {9, "SV-HS-OM", "SV-HS-OM"}, {10, "SV-HS-OM", "SV-HS-OM"}, {11, "SV-ALARM", "SV-ALARM"}};
// The first number is not the index here: entry 0 carries 2 and entry 4 carries 4. Look entries up
// by that number when relating them to the longer table.
const ControlPosition kCompactControlPositions[8] = {
    {2, "SV-RES", "SV-RES"}, {3, "SV-RES", "SV-RES"},     {5, "ZELM", "ZELM-XP"},     {6, "ZELM", "ZELM-XP"},
    {4, " ", " "},           {11, "QD-ALARM", "QD-ALARM"}, {7, "SV-HS-OM", "SV-HS-OM"}, {8, "SV-HS-OM", "SV-HS-OM"}};

void CreateControlColumn(CWnd* pPage, CRCtrlNodeListContainer& controls, bool bCompact, int nFirst) {
  controls.Reset();
  controls.SetListData(nullptr);
  // The page has both group boxes. The one in use is shown and serves as the anchor for the nodes,
  // the other is hidden.
  if (CWnd* p = pPage->GetDlgItem(kCompactGroupId)) p->ShowWindow(bCompact ? SW_SHOW : SW_HIDE);
  if (CWnd* p = pPage->GetDlgItem(kControlGroupId)) p->ShowWindow(bCompact ? SW_HIDE : SW_SHOW);
  const CRect box = ClientRectOf(pPage, bCompact ? kCompactGroupId : kControlGroupId);
  CPoint at(box.left + (bCompact ? 5 : 10), box.top + 25);
  pPage->ClientToScreen(&at);
  if (bCompact) controls.CreateLayoutB(at.x, at.y, pPage, nFirst, 8, 2, kNodePictureIds);
  else controls.CreateLayoutA(at.x, at.y, pPage, nFirst, 12, 2, kNodePictureIds);
}

}  // namespace slotmap

// Code 8 takes the default, the one layout with more slots than visible places: 64 against 32 and
// 8 against 4. This fits the scroll bar, which is shown for code 8 alone.
CStravelSlotMap::Layout CStravelSlotMap::LayoutFor(int nSizeCode) {
  switch (nSizeCode) {
    case 6: return {16, 16, 2, 2};
    case 7: return {32, 32, 4, 4};
    case 9: return {9, 9, 2, 2};
    default: return {64, 32, 8, 4};
  }
}

// Works out the new position without touching a window. With limit 2 and page 2, a page down from
// 1 gives 3 and is clamped to 2. nLimit must not be negative, as std::clamp needs an ordered
// range.
int CStravelSlotMap::StepScrollPosition(int nCurrent, UINT nCode, UINT nThumb, int nLimit, int nPage) {
  int pos = nCurrent;
  switch (nCode) {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    case SB_PAGEUP: pos -= nPage; break;
    case SB_PAGEDOWN: pos += nPage; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = nLimit; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = static_cast<int>(nThumb); break;
    // Other codes, such as the end of a scroll, keep the current position.
    default: break;
  }
  return std::clamp(pos, 0, nLimit);
}

CStravelSlotMap::CStravelSlotMap()
    : m_pNumbers(std::make_unique<CRNodeNumberList>()),
      m_pOutputs(std::make_unique<CRNodeListContainer>()),
      m_pXpoints(std::make_unique<CRXpointNodeListContainer>()),
      m_pInputs(std::make_unique<CRNodeListContainer>()) {}

CStravelSlotMap::~CStravelSlotMap() { Destroy(); }

// Takes the windows and data down but keeps the column objects, so Build can run again on the same
// map. The scroll position returns to the top.
void CStravelSlotMap::Destroy() {
  m_pNumbers->Reset();
  m_pOutputs->Reset();
  m_pXpoints->Reset();
  m_pInputs->Reset();
  m_pOutputs->SetListData(nullptr);
  m_pXpoints->SetListData(nullptr);
  m_pInputs->SetListData(nullptr);
  if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) m_pScrollBar->DestroyWindow();
  m_pScrollBar.reset();
  m_bBuilt = false;
  m_nScrollPos = 0;
}

void CStravelSlotMap::Build(CWnd* pPage, CStravelRouter* pFrame, const CStravelModuleHelper* pHelper, int x, int y,
                            bool bAddMissing, int nSizeCode) {
  // A second Build replaces the first. If the page or frame is null, the map stays empty and
  // m_bBuilt stays false.
  Destroy();
  m_pPage = pPage;
  m_pFrame = pFrame;
  m_pHelper = pHelper;
  if (!pPage || !pFrame) return;
  // A negative size code means the size of the frame itself. Any other value overrides it.
  m_nSizeCode = nSizeCode >= 0 ? nSizeCode : pFrame->GetFrameSize();
  m_layout = LayoutFor(m_nSizeCode);
  const bool small = m_nSizeCode == 9;
  const int rows = m_layout.nVisibleRows;

  int left = x;
  CPoint pt = ToScreen(pPage, left, y);
  m_pNumbers->Create(pt.x, pt.y, pPage, kNumberId, rows, 2);
  left += kNumberWidth + 2;

  pt = ToScreen(pPage, left, y);
  // Size 9 has one output row fewer than it has input rows.
  m_pOutputs->Create(pt.x, pt.y, pPage, kOutputFirst, small ? rows - 1 : rows, 2, kNodePictureIds);
  left += kColumnWidth + 1;

  pt = ToScreen(pPage, left, y);
  m_pXpoints->Create(pt.x, pt.y, pPage, kXpointFirst, m_layout.nVisibleXpoints, 2, kNodePictureIds, small ? 0 : 1);
  left += kXpointWidth + 1;

  pt = ToScreen(pPage, left, y);
  m_pInputs->Create(pt.x, pt.y, pPage, kInputFirst, rows, 2, kNodePictureIds);
  left += kColumnWidth + 1;

  // Node data for every slot; the widgets show the visible part.
  auto* pInputs = new CRNodeListData;
  // With bAddMissing this also changes the frame: each slot without a card gets an empty one in
  // the configured cards.
  FillInputData(*pInputs, bAddMissing);
  auto* pOutputs = new CRNodeListData;
  FillOutputData(*pOutputs, bAddMissing);
  auto* pXpoints = new CRNodeListData;
  CWordArray present;
  if (pFrame->GetXpointCardManager()) pFrame->GetXpointCardManager()->GetPresentFlags(present);
  for (int i = 0; i < m_layout.nXpointSlots; ++i) {
    auto* d = new CRNodeData;
    d->m_nValue = i;
    d->m_nSelectable = 1;
    d->m_strCaption.Format("X\nP\nT\n\n%d\n\n", i + 1);
    d->m_strTip.Format("Crosspoint Slot %d", i + 1);
    // Without a crosspoint card manager the array stays empty, and the size test then leaves each
    // slot unflagged.
    d->m_byImageFlags = i < present.GetSize() && present[i] != 0 ? 0x01 : 0;
    pXpoints->Add(d);
  }
  m_pInputs->SetListData(pInputs);
  m_pOutputs->SetListData(pOutputs);
  m_pXpoints->SetListData(pXpoints);

  const int height = kRowHeight * rows - 1;
  m_pScrollBar = std::make_unique<CScrollBar>();
  // The bar is a plain child window and takes client coordinates, so x and y go in without
  // ToScreen.
  m_pScrollBar->Create(WS_CHILD | SBS_VERT, CRect(left, y, left + kScrollWidth, y + height), pPage, kScrollBarId);
  // Range 0 to 3 with a page of 2. Windows lets the thumb reach maximum - page + 1, so the last
  // position is 3 - 2 + 1 = 2.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 3, 2, 0, 0};
  m_pScrollBar->SetScrollInfo(&info, TRUE);
  // The bar exists for each size and its width is counted in m_rect, even where it stays hidden.
  m_pScrollBar->ShowWindow(m_nSizeCode == 8 ? SW_SHOW : SW_HIDE);
  left += kScrollWidth;

  m_pNumbers->ShowAll(SW_SHOW);
  m_pOutputs->ShowAll(SW_SHOW);
  m_pXpoints->ShowAll(SW_SHOW);
  m_pInputs->ShowAll(SW_SHOW);
  m_rect = CRect(x, y, left, y + std::max(height, small ? 125 : height));
  // Must be set before Bind, which returns at once on a map that is not built.
  m_bBuilt = true;
  Bind();
}

void CStravelSlotMap::BuildBesideList(CWnd* pPage, CStravelRouter* pFrame, const CStravelModuleHelper* pHelper,
                                      bool bAddMissing, int nSizeCode) {
  using namespace slotmap;
  // Both rectangles are read before anything moves, so the label's old top and bottom still fix
  // the heights below.
  const CRect list = ClientRectOf(pPage, kListId);
  const CRect slot = ClientRectOf(pPage, kSlotLabelId);
  MoveItem(pPage, kSlotLabelId, list.right + 15, slot.top, slot.Width(), slot.Height());
  Build(pPage, pFrame, pHelper, list.right + 10, slot.bottom + 2, bAddMissing, nSizeCode);
  if (!m_bBuilt) return;
  // The labels follow the real column rectangles, which are empty until Build has succeeded.
  const CRect outputs = GetOutputRect();
  const CRect inputs = GetInputRect();
  MoveItem(pPage, kOutputLabelId, outputs.left, slot.top, 100, slot.Height());
  MoveItem(pPage, kInputLabelId, inputs.left, slot.top, 100, slot.Height());
  const CRect count = ClientRectOf(pPage, kOutputCountId);
  // The count goes under the column. Size 9, with its shorter output column, gets a gap of 15
  // instead of 2.
  MoveItem(pPage, kOutputCountId, outputs.left, outputs.bottom + (m_nSizeCode == 9 ? 15 : 2), 100, count.Height());
  MoveItem(pPage, kInputCountId, inputs.left, inputs.bottom + 2, 100, count.Height());
}

CRect CStravelSlotMap::GetOutputRect() const {
  return m_pPage && m_bBuilt ? ToClient(m_pPage, m_pOutputs->GetColumnRect()) : CRect(0, 0, 0, 0);
}

CRect CStravelSlotMap::GetInputRect() const {
  return m_pPage && m_bBuilt ? ToClient(m_pPage, m_pInputs->GetColumnRect()) : CRect(0, 0, 0, 0);
}

CString CStravelSlotMap::ReaderName(int nColumn, const CRNodeData& node) {
  const char* slot = nColumn == 1 ? "Input Slot" : nColumn == 2 ? "Output Slot" : "Crosspoint Slot";
  // An I/O slot shows its module as its caption; a crosspoint slot's
  // caption only spells "XPT" and its number, its module is the record's
  // name.
  CString module = nColumn == 3 ? node.m_strName : node.m_strCaption;
  // An empty slot has a single blank as its caption. Trimming makes it empty, so node value 4
  // reads "Input Slot 5", while a caption "ABC" gives "Input Slot 5, ABC".
  module.Trim();
  CString name;
  if (module.IsEmpty()) name.Format("%s %d", slot, node.m_nValue + 1);
  else name.Format("%s %d, %s", slot, node.m_nValue + 1, module.GetString());
  return name;
}

void CStravelSlotMap::NameColumn(CRNodeListData* pList, int nColumn) {
  for (int i = 0; pList && i < pList->GetCount(); ++i) {
    CRNodeData* d = pList->GetAt(i);
    d->m_strReaderName = ReaderName(nColumn, *d);
  }
}

void CStravelSlotMap::NameNodes() {
  NameColumn(m_pInputs->GetListData(), 1);
  NameColumn(m_pOutputs->GetListData(), 2);
  NameColumn(m_pXpoints->GetListData(), 3);
}

bool CStravelSlotMap::MatchesDetected(const CNX_AltrivonMatrixCard& card, const CNX_AltrivonMatrixCardManager& detected,
                                      int nCardType) {
  const CNX_AltrivonMatrixCard* pFound = detected.FindCard(card.GetSlot(), nCardType);
  // Only two known cards can disagree. If nothing was detected in the slot, or either side has no
  // card, the slot counts as matching. Otherwise both class and class flags must be equal.
  return !pFound || pFound->GetCardClass() == kNoCard || card.GetCardClass() == kNoCard ||
         (pFound->GetCardClass() == card.GetCardClass() && pFound->GetCardClassFlags() == card.GetCardClassFlags());
}

BYTE CStravelSlotMap::CardFlags(const CNX_AltrivonMatrixCard* pCard, int nCardType) const {
  if (!pCard || !m_pFrame) return 0;
  const CNX_AltrivonMatrixCardManager* pDetected = m_pFrame->GetDetectedCards();
  // Bit 0x01 marks a slot whose detected card is usable, bit 0x02 a configured card that differs
  // from the detected one. Both can be set together.
  BYTE flags = pDetected->IsCardUsable(pCard->GetSlot(), nCardType) ? 0x01 : 0;
  if (!MatchesDetected(*pCard, *pDetected, nCardType)) flags |= 0x02;
  return flags;
}

CString CStravelSlotMap::CardToolTip(const CNX_AltrivonMatrixCard& card) const {
  CString text;
  const int type = card.GetCardType();
  if (type != CStravelRouter::kInputCard && type != CStravelRouter::kOutputCard) {
    text.Format("Slot %d", card.GetSlot() + 1);
    return text;
  }
  // The covered half of a pair has no tip of its own.
  if (type == CStravelRouter::kOutputCard && card.GetBackPanelFlags() == kPairCovered) return text;
  const CStravelModule* pModule =
      card.GetCardClass() != kNoCard && card.GetCardClassID() > 0 && m_pHelper ? m_pHelper->FindModule(card.GetCardClassID())
                                                                               : nullptr;
  // Without a card, a class ID above 0, a helper or a known module, the tip falls back to the slot
  // number.
  if (!pModule) {
    text.Format(type == CStravelRouter::kInputCard ? "Input Slot %d" : "Output Slot %d", card.GetSlot() + 1);
    return text;
  }
  CString name = pModule->GetName();
  if (pModule->GetSupportOptions() != 0) {
    CWordArray options;
    card.GetPluginOptions(options);
    for (INT_PTR i = 0; i < options.GetSize(); ++i) {
      CString description;
      // The helper cannot be null here, because pModule was found through it. Options without a
      // description add nothing to the name.
      if (m_pHelper->GetSubmoduleDescription(options[i], description)) name += description;
    }
  }
  const CStravelSyncCardMng* pSync = m_pFrame ? m_pFrame->GetSyncCardManager() : nullptr;
  const CString sync = pSync ? pSync->GetSyncPortText(0, card.GetCardOptionFlags()) : CString();
  const CString audio = pSync ? pSync->GetSyncPortText(0, card.GetAudioRef()) : CString();
  text.Format("%s\nSync: %s\nAudio Ref: %s", name.GetString(), sync.GetString(), audio.GetString());
  return text;
}

void CStravelSlotMap::FillInputData(CRNodeListData& list, bool bAddMissing) {
  CNX_AltrivonMatrixCardManager* pCards = m_pFrame->GetConfiguredCards();
  for (int slot = 0; slot < m_layout.nIOSlots; ++slot) {
    auto* d = new CRNodeData;
    d->m_nValue = slot;
    d->m_nSelectable = 1;
    d->m_strCaption = " ";
    CNX_AltrivonMatrixCard* pCard = pCards->FindCard(slot, CStravelRouter::kInputCard);
    // The empty card is put into the frame's configured cards and then looked up again, so the
    // code below uses the card the manager returns for the slot.
    if (!pCard && bAddMissing) {
      pCard = new CNX_AltrivonMatrixCard;
      pCard->SetSlot(slot);
      pCard->SetSlotWidth(1);
      pCard->SetCardType(CStravelRouter::kInputCard);
      pCard->SetCardClass(kNoCard);
      pCards->AddCard(pCard);
      pCard = pCards->FindCard(slot, CStravelRouter::kInputCard);
    }
    if (pCard) {
      d->m_byImageFlags = CardFlags(pCard, CStravelRouter::kInputCard);
      d->m_strTip = CardToolTip(*pCard);
      if (pCard->GetCardClass() != kNoCard) d->m_strCaption = pCard->GetCardClassName();
    }
    list.Add(d);
  }
}

// Sets the look of one output slot from its card. nRunning is carried from slot to slot, so
// callers must go through the slots in rising order and start it at 3.
void CStravelSlotMap::ApplyOutputCard(CRNodeData& d, const CNX_AltrivonMatrixCard* pCard, int& nRunning, int nMode1,
                                      int nMode0) {
  d.m_nLayoutState = 0;
  d.m_strCaption = " ";
  d.m_strTip.Empty();
  d.m_byImageFlags = 0;
  // An empty slot leaves nRunning alone, so a gap does not restart the numbering.
  if (!pCard) return;
  d.m_byImageFlags = CardFlags(pCard, CStravelRouter::kOutputCard);
  d.m_strTip = CardToolTip(*pCard);
  if (pCard->GetCardClass() != kNoCard) d.m_strCaption = pCard->GetCardClassName();
  const int module = pCard->GetCardClassID();
  // The pair flags are tested first and outrank the module IDs below. State 1 is the half that
  // shows the module, state 2 the covered half, which stays blank.
  if (pCard->GetBackPanelFlags() == kPairModule) {
    d.m_nLayoutState = 1;
  } else if (pCard->GetBackPanelFlags() == kPairCovered) {
    d.m_nLayoutState = 2;
    d.m_strCaption = " ";
    // A module of the nMode1 kind restarts the count for the nMode0 modules after it. One followed
    // by four of those gets the states 6, 3, 4, 5, 5, as the minimum holds the last ones at 5.
    d.m_byImageFlags = 0;
  } else if (nMode1 > 0 && module == nMode1) {
    d.m_nLayoutState = 6;
    nRunning = 3;
  } else if (nMode0 > 0 && module == nMode0) {
    d.m_nLayoutState = std::min(nRunning, 5);
    d.m_strCaption = " ";
    d.m_byImageFlags = 0;
    ++nRunning;
  }
}

void CStravelSlotMap::FillOutputData(CRNodeListData& list, bool bAddMissing) {
  CNX_AltrivonMatrixCardManager* pCards = m_pFrame->GetConfiguredCards();
  // If no helper sets them, -1 fails the tests for a positive ID in ApplyOutputCard, and no slot
  // gets the states 3 to 6.
  int mode1 = -1, mode0 = -1;
  if (m_pHelper) m_pHelper->FindMultiviewerModules(mode1, mode0);
  int running = 3;
  for (int slot = 0; slot < m_layout.nIOSlots; ++slot) {
    auto* d = new CRNodeData;
    d->m_nValue = slot;
    d->m_nSelectable = 1;
    CNX_AltrivonMatrixCard* pCard = pCards->FindCard(slot, CStravelRouter::kOutputCard);
    if (!pCard && bAddMissing) {
      pCard = new CNX_AltrivonMatrixCard;
      pCard->SetSlot(slot);
      pCard->SetSlotWidth(1);
      pCard->SetCardType(CStravelRouter::kOutputCard);
      pCard->SetCardClass(kNoCard);
      pCards->AddCard(pCard);
      pCard = pCards->FindCard(slot, CStravelRouter::kOutputCard);
    }
    ApplyOutputCard(*d, pCard, running, mode1, mode0);
    list.Add(d);
  }
}

// Rereads the configured cards into the existing nodes without rebuilding the windows. Unlike
// Build it adds no missing cards, and it leaves selection and assignment alone.
void CStravelSlotMap::RefreshFromCards() {
  if (!m_bBuilt) return;
  const CNX_AltrivonMatrixCardManager* pCards = m_pFrame->GetConfiguredCards();
  int mode1 = -1, mode0 = -1;
  if (m_pHelper) m_pHelper->FindMultiviewerModules(mode1, mode0);
  // Restarts at 3 as in FillOutputData, so a refresh gives the same states as a build.
  int running = 3;
  for (int slot = 0; slot < m_layout.nIOSlots; ++slot) {
    if (CRNodeData* d = m_pInputs->FindNodeByValue(slot)) {
      const CNX_AltrivonMatrixCard* pCard = pCards->FindCard(slot, CStravelRouter::kInputCard);
      d->m_strCaption = pCard && pCard->GetCardClass() != kNoCard ? pCard->GetCardClassName() : CString(" ");
      d->m_strTip = pCard ? CardToolTip(*pCard) : CString();
      d->m_byImageFlags = CardFlags(pCard, CStravelRouter::kInputCard);
    }
    if (CRNodeData* d = m_pOutputs->FindNodeByValue(slot))
      ApplyOutputCard(*d, pCards->FindCard(slot, CStravelRouter::kOutputCard), running, mode1, mode0);
  }
  // Follows the loop because the reader names are made from the new captions.
  NameNodes();
  for (CRNodeListContainer* p : {m_pInputs.get(), m_pOutputs.get()}) {
    p->RefreshAllTexts();
    p->UpdateAllImages();
    p->ApplyLayoutAll();
    p->RedrawAll();
  }
}

void CStravelSlotMap::ReplaceNodeData(CRNodeListData* pInputs, CRNodeListData* pOutputs, CRNodeListData* pXpoints) {
  m_pInputs->SetListData(pInputs);
  m_pOutputs->SetListData(pOutputs);
  m_pXpoints->SetListData(pXpoints);
  // The new lists know nothing of the scroll position, so Bind applies it to them again.
  Bind();
}

void CStravelSlotMap::ResetNodes() {
  if (!m_bBuilt) return;
  m_pInputs->ResetAll();
  m_pOutputs->ResetAll();
  m_pXpoints->UnassignAll();
  // The emptied slots no longer read their modules.
  NameNodes();
  m_pInputs->RefreshAllTexts();
  m_pOutputs->RefreshAllTexts();
}

// Brings the columns in line with the node data and m_nScrollPos. One scroll step moves the
// numbers, inputs and outputs by kSlotsPerStep slots but the crosspoints by one row.
void CStravelSlotMap::Bind() {
  if (!m_bBuilt) return;
  m_pNumbers->SetFirstNumber(m_nScrollPos * kSlotsPerStep + 1);
  m_pInputs->ScrollTo(m_nScrollPos * kSlotsPerStep);
  m_pOutputs->ScrollTo(m_nScrollPos * kSlotsPerStep);
  m_pXpoints->ScrollToRow(m_nScrollPos);
  NameNodes();
  for (CRNodeListContainer* p : {m_pInputs.get(), m_pOutputs.get(), static_cast<CRNodeListContainer*>(m_pXpoints.get())}) {
    p->RefreshAllTexts();
    p->UpdateAllImages();
    p->ApplyLayoutAll();
    p->RedrawAll();
  }
}

// Returns true if the view moved. Sizes other than 8 have the limit 0, so they stay at the top
// whatever is asked.
bool CStravelSlotMap::SetScrollPos(int nPos) {
  const int limit = m_nSizeCode == 8 ? kLastScrollPos : 0;
  nPos = std::clamp(nPos, 0, limit);
  if (!m_bBuilt || nPos == m_nScrollPos) return false;
  m_nScrollPos = nPos;
  if (m_pScrollBar) m_pScrollBar->SetScrollPos(nPos, TRUE);
  Bind();
  return true;
}

// Brings a row's slots into view if none of them is there yet, and returns whether it scrolled.
bool CStravelSlotMap::ScrollToShow(const std::vector<WORD>& inputs, const std::vector<WORD>& outputs) {
  if (!m_bBuilt || m_nSizeCode != 8) return false;
  const int first = GetFirstShownSlot();
  auto shown = [&](const std::vector<WORD>& slots) {
    return std::any_of(slots.begin(), slots.end(), [&](WORD s) { return s >= first && s <= first + 32; });
  };
  if (shown(inputs) || shown(outputs)) return false;
  // With no slots at all there is nothing to scroll to, and lowest would keep its start value.
  if (inputs.empty() && outputs.empty()) return false;
  int lowest = 0xFFFF;
  // Takes the first entry as the lowest, so both lists must be in rising order. Inputs from 20 and
  // outputs from 5 give 5.
  if (!inputs.empty()) lowest = std::min<int>(lowest, inputs.front());
  if (!outputs.empty()) lowest = std::min<int>(lowest, outputs.front());
  return SetScrollPos(lowest < 48 ? lowest / kSlotsPerStep : kLastScrollPos);
}

void CStravelSlotMap::ScrollByCode(UINT nCode, UINT nThumb) {
  if (!m_bBuilt) return;
  const int limit = m_nSizeCode == 8 ? kLastScrollPos : 0;
  SetScrollPos(StepScrollPosition(m_nScrollPos, nCode, nThumb, limit, 2));
}

void CStravelSlotMap::ReleaseRowSlots(bool bOutputsLock) {
  if (!m_bBuilt) return;
  auto release = [](CRNodeListContainer& column, bool lock) {
    CRNodeListData* list = column.GetListData();
    for (int i = 0; list && i < list->GetCount(); ++i) {
      CRNodeData* d = list->GetAt(i);
      // A node that is assigned but not selectable is passed over, so it keeps its mark.
      if (!d->m_nSelectable || !d->m_nAssigned) continue;
      d->m_nAssigned = 0;
      d->m_nSelected = 0;
      // With the lock, a released output can no longer be picked until ShowRowSlots marks it for a
      // row again.
      if (lock) d->m_nSelectable = 0;
    }
    column.RedrawAll();
  };
  release(*m_pOutputs, bOutputsLock);
  release(*m_pInputs, false);
}

void CStravelSlotMap::ShowRowSlots(const std::vector<WORD>& inputs, const std::vector<WORD>& outputs,
                                   bool bOutputsLock) {
  // Must come before the marking, or the new row's slots would be released again at once.
  ReleaseRowSlots(bOutputsLock);
  if (!m_bBuilt) return;
  auto mark = [](CRNodeListContainer& column, const std::vector<WORD>& slots) {
    for (WORD s : slots)
      if (CRNodeData* d = column.FindNodeByValue(s)) {
        d->m_nAssigned = 1;
        // Marking also unlocks the node, so the row's own slots can be picked even if they were
        // locked before. A slot without a node is skipped.
        d->m_nSelectable = 1;
      }
    column.RedrawAll();
  };
  mark(*m_pOutputs, outputs);
  mark(*m_pInputs, inputs);
}

int CStravelSlotMap::CountCards(bool bInputs) const {
  const CRNodeListData* list = (bInputs ? m_pInputs : m_pOutputs)->GetListData();
  int count = 0;
  for (int i = 0; list && i < list->GetCount(); ++i) {
    const CRNodeData* d = list->GetAt(i);
    // State 2 is the covered half of a pair, so a module across two slots counts as one card.
    if (d->m_nSelectable && d->m_nAssigned && d->m_nLayoutState != 2) ++count;
  }
  return count;
}

CString CStravelSlotMap::CardCountText(int nCount) {
  CString text;
  // Gives "0 card", "1 card" and "2 cards".
  text.Format(nCount < 2 ? "%d card" : "%d cards", nCount);
  return text;
}

void CStravelSlotMap::DeselectAll() {
  if (!m_bBuilt) return;
  m_pInputs->DeselectAll(TRUE);
  m_pOutputs->DeselectAll(TRUE);
}

bool CStravelSlotMap::IsInputNode(UINT nId) const {
  // The IDs run on from the first one, one for each node the column reports. IsOutputNode and
  // IsXpointNode use the same rule for their columns.
  return m_bBuilt && nId >= static_cast<UINT>(kInputFirst) && nId < static_cast<UINT>(kInputFirst + m_pInputs->GetCount());
}

bool CStravelSlotMap::IsOutputNode(UINT nId) const {
  return m_bBuilt && nId >= static_cast<UINT>(kOutputFirst) &&
         nId < static_cast<UINT>(kOutputFirst + m_pOutputs->GetCount());
}

bool CStravelSlotMap::IsXpointNode(UINT nId) const {
  return m_bBuilt && nId >= static_cast<UINT>(kXpointFirst) &&
         nId < static_cast<UINT>(kXpointFirst + m_pXpoints->GetCount());
}

bool CStravelSlotMap::PostNodeCommand(CWnd& page, UINT nId) const {
  const UINT message = IsInputNode(nId)    ? WM_INPUT_NODE
                       : IsOutputNode(nId) ? WM_OUTPUT_NODE
                       : IsXpointNode(nId) ? WM_XPOINT_NODE
                                           : 0;
  if (message == 0) return false;
  // Posted, not sent, so the page handles the click after the present message is done. A false
  // return tells the caller that the ID belongs to no node.
  page.PostMessage(message, nId, 0);
  return true;
}

// The column comes back as 1 for inputs, 2 for outputs and 3 for crosspoints, as in ReaderName. If
// nothing is found, *pColumn is not touched.
CRNodeContainer* CStravelSlotMap::FindNode(CWnd* pWnd, int* pColumn) const {
  if (!m_bBuilt || !pWnd) return nullptr;
  const struct {
    CRNodeListContainer* column;
    int kind;
  } columns[] = {{m_pOutputs.get(), 2}, {m_pInputs.get(), 1}, {m_pXpoints.get(), 3}};
  for (const auto& c : columns) {
    for (int i = 0; i < c.column->GetCount(); ++i) {
      CRNodeContainer* node = c.column->GetNode(i);
      CWnd* button = node ? node->GetButton() : nullptr;
      if (!button) continue;
      // The window may be the node's button itself or a direct child of it.
      if (button == pWnd || (button->GetSafeHwnd() && pWnd->GetParent() == button)) {
        if (pColumn) *pColumn = c.kind;
        return node;
      }
    }
  }
  return nullptr;
}

void CStravelSlotMap::ClickNode(UINT nId, bool bOutput) {
  CRNodeListContainer& column = bOutput ? *m_pOutputs : *m_pInputs;
  CRNodeListContainer& other = bOutput ? *m_pInputs : *m_pOutputs;
  // A negative key state means the key is down. Shift is tested first, so Shift with Ctrl acts as
  // Shift. With either key the other column keeps its selection, while a plain click clears it.
  if (GetKeyState(VK_SHIFT) < 0) {
    column.ClickNode(static_cast<int>(nId), 16, 1);
  } else if (GetKeyState(VK_CONTROL) < 0) {
    column.ClickNode(static_cast<int>(nId), 17, 2);
  } else {
    column.ClickNode(static_cast<int>(nId), 0, 1);
    other.DeselectAll(TRUE);
  }
  if (bOutput) {
    CRNodeContainer* node = column.GetNodeByNumber(static_cast<int>(nId));
    // A slot with a layout state belongs to a group. This runs after the click, so the partner
    // takes over the state the click has just produced.
    if (node && node->GetLayoutState() > 0) column.SetSelectedPair(static_cast<int>(nId), node->IsSelected());
  }
  column.RedrawAll();
}

CRNodeContainer* CStravelSlotMap::FindMenuNode(CWnd& page, CWnd* pWnd, CPoint screen, int* pColumn) const {
  if (CRNodeContainer* node = FindNode(pWnd, pColumn)) return node;
  CPoint client = screen;
  page.ScreenToClient(&client);
  // Second try by position, for a click that reached the page and not the button.
  // ChildWindowFromPoint also finds disabled children.
  return FindNode(page.ChildWindowFromPoint(client), pColumn);
}

void CStravelSlotMap::SelectForMenu(CRNodeContainer& node, int nColumn) {
  // A click on a selected node keeps the selection, so a menu command can act on several nodes. A
  // click on another node makes it the sole selection.
  if (node.IsSelected()) return;
  DeselectAll();
  node.SetSelected(1);
  if (nColumn == 2 && node.GetLayoutState() > 0) m_pOutputs->SetSelectedPair(node.GetNumber(), 1);
  m_pInputs->RedrawAll();
  m_pOutputs->RedrawAll();
}

bool CStravelSlotMap::HandleScroll(CScrollBar* pScrollBar, UINT nCode, UINT nThumb) {
  // False for another scroll bar, or for none, lets the page handle the message itself.
  if (!pScrollBar || pScrollBar != m_pScrollBar.get()) return false;
  ScrollByCode(nCode, nThumb);
  return true;
}

void CStravelSlotMap::ShowCardCount(CWnd& page, bool bInputs) const {
  page.SetDlgItemText(bInputs ? slotmap::kInputCountId : slotmap::kOutputCountId, CardCountText(CountCards(bInputs)));
}
