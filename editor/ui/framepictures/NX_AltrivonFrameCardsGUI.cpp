/*
 * Paints the cards detected in an Altrivon frame and lays a hot spot over each one present.
 * SetFrame stores the frame and its card manager and builds the hot spots; OnPaint later reads the
 * same pointers and draws every position, the empty ones included. A tall frame shows a
 * cross-point band between two rows of sixteen daughter cards, any other frame one horizontal
 * strip per slot. Painting and hot spots compute their rectangles separately, so a change of
 * layout has to be made in both.
 */
#include "editor/ui/framepictures/NX_AltrivonFrameCardsGUI.h"

#include <cstdio>

#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/panels/NX_HotSpot.h"
#include "editor/model/panels/NX_RelativeRect.h"
#include "editor/ui/framepictures/AltrivonPictureDrawing.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"

namespace ap = altrivonpicture;

namespace {

// Cells and chassis end at 85 percent of the picture's width.
constexpr double kCellRight = 0.85;
// The band is one eighth of the height, centred, which leaves equal rows of 0.4375 above and below
// it.
constexpr double kBandTop = 0.4375, kBandBottom = 0.5625;

COLORREF ClassColour(const CNX_AltrivonMatrixCard& card) {
  switch (card.GetCardClass()) {
    case 0:
    case 6: return RGB(0, 128, 0);
    case 1: return RGB(255, 0, 0);
    case 2: return RGB(255, 0, 255);
    // Only back panel 3 has a shade of its own. SignalWord also tells panel 2 apart, so cards of
    // the same green can carry different words.
    case 3: return card.GetBackPanelType() == 3 ? RGB(0, 255, 128) : RGB(0, 255, 0);
    case 4: return RGB(0, 0, 255);
    case 5: return RGB(255, 255, 0);
    case 7: return RGB(0, 255, 255);
    case 8: return RGB(225, 160, 0);
    default: return RGB(255, 255, 255);
  }
}

const char* TypeWord(const CNX_AltrivonMatrixCard& card) {
  switch (card.GetCardType()) {
    case 0: return "Output";
    case 1: return "Input";
    case 2: return "In-Output";
    case 3: return "No Card";
    default: return "Unknown";
  }
}

const char* SignalWord(const CNX_AltrivonMatrixCard& card) {
  switch (card.GetCardClass()) {
    case 0: return "Reserved";
    case 1: return "Analog Video";
    case 2: return "SDI";
    case 3:
      return card.GetBackPanelType() == 2   ? "Analog Mono Audio"
             : card.GetBackPanelType() == 3 ? "Analog Stereo Audio"
                                            : "Analog Audio";
    case 4: return "AES";
    case 5: return "High Definition";
    case 6: return "Master Control";
    case 7: return "Data Router";
    case 8: return "HD";
    default: return "Unknown";
  }
}

// The daughter cell of a combined index: upper row 15..0 from the left,
// lower row 31..16.
CNX_RelativeRect DaughterCell(int nCombined) {
  // Numbers run from right to left in both rows: index 0 and index 16 are in column 15, at the
  // right, while 15 and 31 are in column 0. Index 20 gives column 31 - 20 = 11 of the lower row.
  const double w = kCellRight / 16;
  const bool upper = nCombined < 16;
  const int column = upper ? 15 - nCombined : 31 - nCombined;
  return upper ? CNX_RelativeRect(column * w, 0, (column + 1) * w, kBandTop)
               : CNX_RelativeRect(column * w, kBandBottom, (column + 1) * w, 1.0);
}

}  // namespace

CNX_AltrivonFrameCardsGUI::CNX_AltrivonFrameCardsGUI() { SetPictureArea(CNX_RelativeRect(0.02, 0.02, 0.98, 0.98)); }

CNX_AltrivonFrameCardsGUI::~CNX_AltrivonFrameCardsGUI() = default;

// The card manager belongs to the frame, so the frame must outlive its use here. Null is allowed:
// it clears both pointers and leaves the picture without hot spots. The hot spots come last
// because they are built from these members.
void CNX_AltrivonFrameCardsGUI::SetFrame(CNX_AltrivonFrame* pFrame, void* pExtra) {
  m_pFrame = pFrame;
  m_pCards = pFrame ? pFrame->GetCardManager() : nullptr;
  m_pExtra = pExtra;
  BuildHotSpots();
}

// Goes by the detected size, not the configured one; without a frame the answer is false.
bool CNX_AltrivonFrameCardsGUI::IsTall() const { return m_pFrame && m_pFrame->GetDetectedFrameSize() == 5; }

void CNX_AltrivonFrameCardsGUI::BuildHotSpots() {
  // The name is copied before the list is emptied, because the selected spot is one of those
  // removed. It serves to select the same place again after the rebuild.
  const CString selected = GetSelectedHotSpot() ? GetSelectedHotSpot()->GetName() : CString();
  RemoveAllHotSpots();
  if (!m_pFrame || !m_pCards) return;
  auto add = [this](const char* name, const CNX_RelativeRect& rect) {
    auto* spot = new CNX_HotSpot;
    spot->SetName(name);
    spot->SetRect(rect);
    spot->SetCursorId(ap::kCursorId);
    GetHotSpotList().AddHotSpot(spot);
  };
  char name[32];
  if (IsTall()) {
    // A negative result means that no card carries daughter cards; the band then gets no hot spot,
    // though it is still painted.
    if (m_pCards->FindCardWithDaughterCards() >= 0) add("Xpoint Card", CNX_RelativeRect(0, kBandTop, kCellRight, kBandBottom));
    for (int n = 0; n < 32; ++n) {
      if (!m_pCards->GetDaughterCardPresent(n)) continue;
      // In a tall frame the number is the combined daughter index, 0 to 31; in the other branch it
      // is the card's slot. Code that reads these names has to know which layout is shown.
      std::snprintf(name, sizeof name, "Slot%d", n);
      add(name, DaughterCell(n));
    }
  } else {
    const int h = m_pFrame->GetDetectedFrameHeight();
    for (int i = 0; i < h; ++i) {
      if (!m_pCards->IsCardInstalled(i)) continue;
      std::snprintf(name, sizeof name, "Slot%d", i);
      // The cast avoids integer division, which would give 0 for every top edge. With a height of
      // 4, slot 1 spans 0.25 to 0.5.
      add(name, CNX_RelativeRect(0, static_cast<double>(i) / h, kCellRight, static_cast<double>(i + 1) / h));
    }
  }
  if (!selected.IsEmpty()) SelectHotSpotByName(selected, TRUE, TRUE);
}

void CNX_AltrivonFrameCardsGUI::GetCardLabel(int nIndex, int nMode, const CNX_AltrivonMatrixCard* pCard,
                                             CString& strText, COLORREF& colour) {
  // A null card stands for an empty position, and the mode picks its wording. Callers pass null
  // when nothing is installed.
  if (!pCard) {
    colour = ap::kEmpty;
    strText = nMode == kCardMode ? "Empty Slot" : nMode == kDaughterMode ? "Empty" : "Cross-point Card";
    return;
  }
  colour = ClassColour(*pCard);
  char text[64];
  if (nMode == kCardMode) {
    std::snprintf(text, sizeof text, "%s %s", SignalWord(*pCard), TypeWord(*pCard));
  } else if (nMode == kDaughterMode) {
    // Each daughter card covers eight numbers, and the count restarts in the lower row: index 2
    // and index 18 both give n = 16 and so "17-24".
    const int n = 8 * (nIndex >= 16 ? nIndex - 16 : nIndex);
    std::snprintf(text, sizeof text, "%s %d-%d", TypeWord(*pCard), n + 1, n + 8);
  } else {
    std::snprintf(text, sizeof text, "Cross-point Card");
  }
  strText = text;
}

void CNX_AltrivonFrameCardsGUI::DrawCard(CDC& dc, const CRect& cell, const CNX_AltrivonMatrixCard* pCard, int nIndex,
                                         int nMode) {
  CString text;
  COLORREF colour = ap::kEmpty;
  GetCardLabel(nIndex, nMode, pCard, text, colour);
  // Both fonts outlive their selection.
  CFont font, tagFont;
  // Daughter cells are tall and narrow, so their text is smaller and turned by 90 degrees;
  // DrawCell gets the same condition to place it.
  ap::MakeFont(font, nMode == kDaughterMode ? 10 : 12, 4, nMode == kDaughterMode ? 900 : 0);
  CFont* old = dc.SelectObject(&font);
  ap::DrawCell(dc, cell, colour, text, nMode == kDaughterMode);
  if (nMode != kDaughterMode && pCard && pCard->IsOutputMonCardPresent()) {
    ap::MakeFont(tagFont, 10, 4, 0);
    dc.SelectObject(&tagFont);
    CRect box;
    RelativeToClientRect(CNX_RelativeRect(0.02, 0, 0.12, 0.12), box);
    box.top = cell.top;
    box.bottom = cell.top + box.Height();
    ap::DrawTag(dc, box, " OM ", colour, DT_CENTER | DT_VCENTER);
  }
  dc.SelectObject(old);
}

void CNX_AltrivonFrameCardsGUI::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
  // Painted from back to front: background, chassis, cells and finally the selection, which would
  // otherwise be covered by the cells.
  DrawBackground(&dc);
  ap::DrawChassis(*this, dc, kCellRight);
  if (m_pFrame && m_pCards) {
    CRect cell;
    if (IsTall()) {
      const int found = m_pCards->FindCardWithDaughterCards();
      RelativeToClientRect(CNX_RelativeRect(0, kBandTop, kCellRight, kBandBottom), cell);
      // Without a carrier card the band is drawn in the empty colour but keeps its label, as
      // GetCardLabel words that mode alike in both cases.
      DrawCard(dc, cell, found >= 0 ? m_pCards->GetCard(found) : nullptr, 0, kCrossPointMode);
      for (int n = 0; n < 32; ++n) {
        int position = 0, daughter = 0;
        // Only the position is used: a daughter cell takes its colour and type word from the card
        // that carries it, so all daughters of one card look alike.
        m_pCards->SplitDaughterIndex(n, position, daughter);
        RelativeToClientRect(DaughterCell(n), cell);
        DrawCard(dc, cell, m_pCards->GetDaughterCardPresent(n) ? m_pCards->GetCard(position) : nullptr, n,
                 kDaughterMode);
      }
    } else {
      const int h = m_pFrame->GetDetectedFrameHeight();
      for (int i = 0; i < h; ++i) {
        RelativeToClientRect(
            CNX_RelativeRect(0, static_cast<double>(i) / h, kCellRight, static_cast<double>(i + 1) / h), cell);
        // Empty slots are drawn too, as "Empty Slot", although BuildHotSpots gives them nothing to
        // click.
        DrawCard(dc, cell, m_pCards->IsCardInstalled(i) ? m_pCards->GetCard(i) : nullptr, i, kCardMode);
      }
    }
  }
  DrawSelection(&dc);
}
