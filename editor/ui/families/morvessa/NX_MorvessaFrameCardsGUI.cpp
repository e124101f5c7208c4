#include "editor/ui/families/morvessa/NX_MorvessaFrameCardsGUI.h"

#include <algorithm>
#include <cstdio>

#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/panels/NX_HotSpot.h"
#include "editor/model/panels/NX_RelativeRect.h"
#include "editor/ui/framepictures/AltrivonPictureDrawing.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"

namespace ap = altrivonpicture;

namespace {

constexpr double kStripRight = 0.85;

struct CardClass {
  LPCTSTR text;
  COLORREF colour;
};

// The card classes 0 to 11; class 10 has no name of its own.
constexpr CardClass kClasses[] = {
    {"Reserved", RGB(0, 128, 0)},       {"Analog Video", RGB(255, 0, 0)},
    {"SDI", RGB(255, 0, 255)},          {"Analog Mono Audio", RGB(0, 255, 0)},
    {"AES", RGB(0, 0, 255)},            {"High Definition", RGB(255, 255, 0)},
    {"Master Control", RGB(0, 128, 0)}, {"Data Router", RGB(0, 255, 255)},
    {"HD", RGB(225, 160, 0)},           {"Analog Stereo Audio", RGB(128, 0, 128)},
    {"Unknown", RGB(255, 255, 255)},    {"HD3G", RGB(195, 135, 195)},
};

LPCTSTR TypeText(int nType) {
  switch (nType) {
    case 0:
      return "Output";
    case 1:
      return "Input";
    case 2:
      return "In-Output";
    case 15:
      return "No Card";
    default:
      return "Unknown";
  }
}

}  // namespace

CNX_MorvessaFrameCardsGUI::CNX_MorvessaFrameCardsGUI() { SetPictureArea(CNX_RelativeRect(0.02, 0.02, 0.98, 0.98)); }

CNX_MorvessaFrameCardsGUI::~CNX_MorvessaFrameCardsGUI() = default;

void CNX_MorvessaFrameCardsGUI::SetFrame(CNX_MorvessaRouter* pFrame) {
  m_pFrame = pFrame;
  m_pCards = pFrame ? pFrame->GetCardManager() : nullptr;
  BuildHotSpots();
}

int CNX_MorvessaFrameCardsGUI::Height() const {
  if (!m_pFrame) return 1;
  return std::max(1, m_pFrame->HasActiveProgrammedCard() ? m_pFrame->GetFrameHeight()
                                                           : m_pFrame->GetDetectedFrameHeight());
}

void CNX_MorvessaFrameCardsGUI::GetCardText(const CNX_AltrivonMatrixCard* pCard, CString& strText,
                                            COLORREF& colour) {
  if (!pCard) {
    strText = "Empty Slot";
    colour = ap::kEmpty;
    return;
  }
  const int nClass = pCard->GetCardClass();
  const bool known = nClass >= 0 && nClass < static_cast<int>(sizeof kClasses / sizeof kClasses[0]);
  const CardClass& c = known ? kClasses[nClass] : kClasses[10];
  strText.Format("%s %s", c.text, TypeText(pCard->GetCardType()));
  colour = c.colour;
}

void CNX_MorvessaFrameCardsGUI::BuildHotSpots() {
  const CString selected = GetSelectedHotSpot() ? GetSelectedHotSpot()->GetName() : CString();
  RemoveAllHotSpots();
  if (m_pCards) {
    const int h = Height();
    for (int i = 0; i < h; ++i) {
      if (!m_pCards->IsCardInstalled(i)) continue;
      auto* spot = new CNX_HotSpot;
      char name[32];
      std::snprintf(name, sizeof name, "Slot%d", i);
      spot->SetName(name);
      spot->SetId(i);
      spot->SetRect(CNX_RelativeRect(0, static_cast<double>(i) / h, kStripRight, static_cast<double>(i + 1) / h));
      spot->SetCursorId(ap::kCursorId);
      GetHotSpotList().AddHotSpot(spot);
    }
  }
  if (!selected.IsEmpty()) SelectHotSpotByName(selected, TRUE, TRUE);
}

void CNX_MorvessaFrameCardsGUI::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
  DrawBackground(&dc);
  ap::DrawChassis(*this, dc, kStripRight);
  if (m_pCards) {
    CFont font;
    ap::MakeFont(font, 12, 4, 0);
    CFont* oldFont = dc.SelectObject(&font);
    const int h = Height();
    for (int i = 0; i < h; ++i) {
      const double top = static_cast<double>(i) / h;
      const CNX_AltrivonMatrixCard* card = m_pCards->IsCardInstalled(i) ? m_pCards->GetCard(i) : nullptr;
      CString text;
      COLORREF colour = 0;
      GetCardText(card, text, colour);
      CRect strip;
      RelativeToClientRect(CNX_RelativeRect(0, top, kStripRight, static_cast<double>(i + 1) / h), strip);
      ap::DrawCell(dc, strip, colour, text, false);
      if (card && card->IsOutputMonCardPresent()) {
        CRect box;
        RelativeToClientRect(CNX_RelativeRect(0.02, top, 0.12, top + 0.12), box);
        ap::DrawTag(dc, box, " OM ", colour, DT_LEFT | DT_TOP);
      }
    }
    dc.SelectObject(oldFont);
  }
  DrawSelection(&dc);
}
