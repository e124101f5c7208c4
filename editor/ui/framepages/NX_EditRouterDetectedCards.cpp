/*
 * Shows one detected card at a time beside a clickable picture, in one of three layouts: Morvessa,
 * tall and ordinary. The constructor picks the card manager, OnInitDialog creates the matching
 * picture and rearranges the controls once, and each activation rebuilds the hot spots and looks
 * for a card to start with. From then on hot spot messages drive the page: a name such as "Slot3"
 * is matched to a number, which leads to ShowCard or, on a tall frame, ShowDaughterPosition.
 * ShowCard and ShowDaughter work on m_pCard, so it must be set before they are called.
 */
#include "editor/ui/framepages/NX_EditRouterDetectedCards.h"

#include <cstdio>
#include <cstring>

#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/ui/framepages/FramePictures.h"
#include "editor/ui/framepages/HardwareModuleTables.h"
#include "editor/ui/frames/FrameHelp.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"

IMPLEMENT_DYNCREATE(CNX_EditRouterDetectedCards, CPropertyPage)

using CardsPage = CNX_EditRouterDetectedCards;

namespace {

constexpr int kCardsMorvessaType = 0x41;

const DialogTemplate& CardsTemplate() {
  using namespace dlg;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. It holds the full set of controls; ArrangeCardControls later hides and moves those that
  // a frame type does not use.
  static const DialogTemplate t{
      CardsPage::IDD,
      "Detected Cards",
      440,
      250,
      WS_CHILD | WS_CAPTION,
      {
          GROUPBOX("Card Properties", CardsPage::IDC_CARD_GROUP, 200, 7, 233, 212),
          LTEXT("Card Type:", CardsPage::IDC_CARD_TYPE_LABEL, 207, 22, 70, 9),
          LTEXT("", CardsPage::IDC_CARD_TYPE, 280, 22, 148, 9),
          LTEXT("Elevator Type:", CardsPage::IDC_ELEVATOR_LABEL, 207, 42, 70, 9),
          LTEXT("", CardsPage::IDC_ELEVATOR, 280, 42, 148, 9),
          LTEXT("Back Panel Type:", CardsPage::IDC_BACK_PANEL_LABEL, 207, 62, 70, 9),
          LTEXT("", CardsPage::IDC_BACK_PANEL, 280, 62, 148, 9),
          LTEXT("Version:", CardsPage::IDC_VERSION_LABEL, 207, 82, 70, 9),
          LTEXT("", CardsPage::IDC_VERSION, 280, 82, 148, 9),
          LTEXT("Output Monitoring:", CardsPage::IDC_OUTPUT_MON_LABEL, 207, 102, 70, 9),
          LTEXT("", CardsPage::IDC_OUTPUT_MON, 280, 102, 148, 9),
          GROUPBOX("Daughter Cards", CardsPage::IDC_DAUGHTER_GROUP, 206, 122, 221, 90),
          COMBOBOX(CardsPage::IDC_DAUGHTER_LIST, 213, 136, 50, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Present:", CardsPage::IDC_PRESENT_LABEL, 213, 160, 34, 9),
          LTEXT("", CardsPage::IDC_PRESENT, 300, 160, 120, 9),
          LTEXT("Options:", CardsPage::IDC_OPTIONS_LABEL, 213, 184, 34, 9),
          LTEXT("", CardsPage::IDC_OPTIONS, 300, 184, 120, 9),
          CTEXT("8RU Frame", CardsPage::IDC_FRAME_SIZE, 40, 230, 40, 18),
      }};
  return t;
}

// The minor number is not padded: 1 and 5 give "1.5", not "1.05".
CString Version(int nMajor, int nMinor) {
  CString text;
  text.Format("%d.%d", nMajor, nMinor);
  return text;
}

}  // namespace

// Run-time creation needs this default constructor. It leaves the frame and card manager null,
// which is why the handlers test them before use.
CNX_EditRouterDetectedCards::CNX_EditRouterDetectedCards() : CPropertyPage(CardsTemplate()) {
  MapControl(CBN_SELCHANGE, IDC_DAUGHTER_LIST, &CardsPage::OnDaughterCardSelected);
  MapMessage(CNX_HotSpotManager::WM_HOTSPOT_SELECTED, &CardsPage::OnCardHotSpotChosen);
  MapMessage(CNX_HotSpotManager::WM_HOTSPOT_TOOLTIP, &CardsPage::OnCardToolTipText);
  // These messages are answered with 0 and have no other effect on the page.
  for (UINT message : {1524u, 1525u, 1526u, 1527u, 1528u, 1531u})
    MapMessage(message, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT { return 0; }));
  MapMessage(WM_COMMANDHELP, [](WPARAM, LPARAM) { return ShowFrameHelp(kHelpTopic); });
}

// Delegates first so that the message maps are in place. The frame and the manager are borrowed
// pointers that must outlive the page; for a frame of neither class m_pCards stays null and no
// card is shown.
CNX_EditRouterDetectedCards::CNX_EditRouterDetectedCards(CNX_RouterFrame* pFrame) : CNX_EditRouterDetectedCards() {
  m_pFrame = pFrame;
  if (auto* pRouter = dynamic_cast<CNX_MorvessaRouter*>(pFrame))
    m_pCards = pRouter->GetCardManager();
  else if (auto* pAltrivon = dynamic_cast<CNX_AltrivonFrame*>(pFrame))
    m_pCards = pAltrivon->GetCardManager();
}

// There is no case for class 10, so it gets the default text like any other number not listed.
const char* CNX_EditRouterDetectedCards::BoardName(int nCardClass) {
  switch (nCardClass) {
    case 1: return "Analog Video In/Out Board";
    case 2: return "SDI Video In/Out Board";
    case 3: return "Analog Audio In/Out Board";
    case 4: return "AES Audio In/Out Board";
    case 5: return "High Def In/Out Board";
    case 6: return "Master Ctrl Board";
    case 7: return "Data Router Board";
    case 8: return "Multi-Rate In/Out Board";
    case 9: return "Stereo Audio In/Out Board";
    case 11: return "High Def 3G In/Out Board";
    default: return "Unknown I/O Board Type";
  }
}

bool CNX_EditRouterDetectedCards::IsMorvessa() const { return m_pFrame && m_pFrame->GetDeviceType() == kCardsMorvessaType; }
// Goes by the detected size, not the configured one. A Morvessa frame is never tall, whatever size
// it reports, so the two special layouts exclude each other.
bool CNX_EditRouterDetectedCards::IsTall() const {
  return !IsMorvessa() && m_pFrame && m_pFrame->GetDetectedFrameSize() == 5;
}

CNX_HotSpotManager& CNX_EditRouterDetectedCards::GetPicture() {
  // Both pictures exist as members, but just the chosen one gets a window. The cast gives the two
  // branches a common type.
  return IsMorvessa() ? static_cast<CNX_HotSpotManager&>(m_morvessaPicture) : m_altrivonPicture;
}

BOOL CNX_EditRouterDetectedCards::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CNX_HotSpotManager& picture = GetPicture();
  framepictures::CreatePicture(picture, *this, IDC_PICTURE, "DetectedCards");
  // The picture was chosen by device type, while the frame is handed over by C++ class. The two
  // must agree, or the visible picture would be left without its frame.
  if (auto* pRouter = dynamic_cast<CNX_MorvessaRouter*>(m_pFrame))
    m_morvessaPicture.SetFrame(pRouter);
  else if (auto* pAltrivon = dynamic_cast<CNX_AltrivonFrame*>(m_pFrame))
    m_altrivonPicture.SetFrame(pAltrivon);
  picture.Invalidate();
  ArrangeCardControls();
  return TRUE;
}

// Moves and resizes a control relative to where it is now, so repeated calls add up. GetWindowRect
// answers in screen coordinates and MoveWindow expects those of the parent, hence the conversion.
void CNX_EditRouterDetectedCards::MoveControl(int nId, int dx, int dy, int dWidth, int dHeight) {
  CWnd* pWnd = GetDlgItem(nId);
  if (!pWnd) return;
  CRect rc;
  pWnd->GetWindowRect(&rc);
  ScreenToClient(&rc);
  pWnd->MoveWindow(rc.left + dx, rc.top + dy, rc.Width() + dWidth, rc.Height() + dHeight);
}

// Must run once per dialog window: its offsets assume the template's positions, and a second run
// would shift the controls again.
void CNX_EditRouterDetectedCards::ArrangeCardControls() {
  auto hide = [this](int nId) { GetDlgItem(nId)->ShowWindow(SW_HIDE); };
  // A tall frame shows daughter cards in the main fields, through ShowDaughterPosition, so the
  // separate daughter group goes and the card group is shortened from below.
  if (IsTall()) {
    for (int nId : {int(IDC_DAUGHTER_GROUP), int(IDC_DAUGHTER_LIST), int(IDC_PRESENT_LABEL), int(IDC_PRESENT),
                    int(IDC_OPTIONS_LABEL), int(IDC_OPTIONS)})
      hide(nId);
    MoveControl(IDC_CARD_GROUP, 0, 0, 0, -115);
  }
  if (!IsMorvessa()) return;
  for (int nId : {int(IDC_ELEVATOR_LABEL), int(IDC_ELEVATOR), int(IDC_OUTPUT_MON_LABEL), int(IDC_OUTPUT_MON),
                  int(IDC_PRESENT_LABEL), int(IDC_PRESENT)})
    hide(nId);
  // The back panel row takes the elevator row's place and the version row
  // the back panel row's.
  CRect elevator, backPanel;
  // The row step is measured because the pixel size of a template row depends on the dialog font.
  // Both tops are in screen coordinates, so their difference needs no conversion: tops of 300 and
  // 332 move the four controls up by 32.
  GetDlgItem(IDC_ELEVATOR_LABEL)->GetWindowRect(&elevator);
  GetDlgItem(IDC_BACK_PANEL_LABEL)->GetWindowRect(&backPanel);
  const int nStep = backPanel.top - elevator.top;
  for (int nId : {int(IDC_BACK_PANEL_LABEL), int(IDC_BACK_PANEL), int(IDC_VERSION_LABEL), int(IDC_VERSION)})
    MoveControl(nId, 0, -nStep, 0, 0);
  MoveControl(IDC_CARD_GROUP, 0, 0, 0, -77);
  MoveControl(IDC_DAUGHTER_GROUP, 0, -55, 0, -24);
  MoveControl(IDC_DAUGHTER_LIST, 0, -55, 0, 0);
  // Rises 25 pixels more than the list above it, which closes the gap left by the hidden "Present"
  // row.
  MoveControl(IDC_OPTIONS_LABEL, 0, -80, 0, 0);
  // Moving left by 70 and widening by 70 keeps the right edge in place and gives the description
  // more room.
  MoveControl(IDC_OPTIONS, -70, -80, 70, 0);
}

BOOL CNX_EditRouterDetectedCards::OnSetActive() {
  if (m_pFrame) {
    CNX_HotSpotManager& picture = GetPicture();
    framepictures::PlacePicture(*this, picture, IDC_FRAME_SIZE, m_pFrame->GetDetectedFrameSize());
    // The hot spots are rebuilt on each activation to follow the current detected data, and before
    // the selection below, which refers to them by name.
    if (IsMorvessa())
      m_morvessaPicture.BuildHotSpots();
    else
      m_altrivonPicture.BuildHotSpots();
    picture.Invalidate();
    if (m_pCards && IsTall()) {
      // With no card that carries daughter cards, nothing is selected and the fields are left as
      // they are.
      if (m_pCards->FindCardWithDaughterCards() >= 0) {
        picture.SelectHotSpotByName("Xpoint Card", TRUE, TRUE);
        ShowDaughterPosition(kCrossPoint);
      }
    } else if (m_pCards) {
      // Starts with the lowest occupied slot: if 0 and 1 are empty and 2 is filled, "Slot2" is
      // selected and the search ends.
      for (int nSlot = 0; nSlot < 12; ++nSlot) {
        if (!m_pCards->IsCardInstalled(nSlot)) continue;
        CString name;
        name.Format("Slot%d", nSlot);
        picture.SelectHotSpotByName(name, TRUE, TRUE);
        m_pCard = m_pCards->GetCard(nSlot);
        ShowCard();
        break;
      }
    }
  }
  return CPropertyPage::OnSetActive();
}

// Writes all five fields together, so none keeps a value from the card shown before; callers pass
// "N/A" where a value does not apply.
void CNX_EditRouterDetectedCards::SetFields(const char* type, const char* elevator, const char* backPanel,
                                            const CString& version, const char* monitoring) {
  SetDlgItemText(IDC_CARD_TYPE, type);
  SetDlgItemText(IDC_ELEVATOR, elevator);
  SetDlgItemText(IDC_BACK_PANEL, backPanel);
  SetDlgItemText(IDC_VERSION, version);
  SetDlgItemText(IDC_OUTPUT_MON, monitoring);
}

void CNX_EditRouterDetectedCards::ShowCard() {
  if (!m_pCard) return;
  const CNX_AltrivonMatrixCard& card = *m_pCard;
  // The elevator and output monitoring fields are hidden on this layout, so they are not filled.
  if (IsMorvessa()) {
    SetDlgItemText(IDC_CARD_TYPE, BoardName(card.GetCardClass()));
    SetDlgItemText(IDC_BACK_PANEL, card.GetBackPanelDescr());
    SetDlgItemText(IDC_VERSION, Version(card.GetVersionMajor(), card.GetVersionMinor()));
  } else {
    CString type;
    type.Format("%s %s", card.GetCardClassDescr(), card.GetCardTypeDescr());
    SetFields(type, card.GetElevatorDescr(), card.GetBackPanelDescr(),
              Version(card.GetVersionMajor(), card.GetVersionMinor()), card.IsOutputMonCardPresent() ? "Yes" : "No");
  }
  auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_DAUGHTER_LIST));
  pList->ResetContent();
  const int nCount = card.GetDaughterCardCount();
  // Rows are numbered from 1 but added in daughter order, so the row's index is the daughter's
  // index: row "1" is daughter 0.
  for (int i = 0; i < nCount; ++i) pList->AddString(hwmodule::RowNumber(i + 1));
  pList->EnableWindow(nCount > 0);
  pList->SetCurSel(nCount > 0 ? 0 : -1);
  // The first daughter is shown explicitly because SetCurSel sends no CBN_SELCHANGE. Without
  // daughters, Morvessa just clears the options text, while the other layouts still go through
  // ShowDaughter so that "Present" is written too.
  if (nCount > 0)
    ShowDaughter(0);
  else if (IsMorvessa())
    SetDlgItemText(IDC_OPTIONS, "");
  else
    ShowDaughter(0);
}

void CNX_EditRouterDetectedCards::ShowDaughter(int nIndex) {
  if (!m_pCard) return;
  if (IsMorvessa()) {
    const char* descr = m_pCard->GetDaughterCardDescr(nIndex);
    SetDlgItemText(IDC_OPTIONS, descr ? descr : "");
    return;
  }
  const bool bPresent = m_pCard->IsDaughterCardPresent(nIndex) != 0;
  SetDlgItemText(IDC_PRESENT, bPresent ? "Yes" : "No");
  // Only the low eight flag bits are shown, so 0x81 reads "10000001"; an absent daughter gets an
  // empty text.
  SetDlgItemText(IDC_OPTIONS, bPresent ? hwmodule::BitsText(m_pCard->GetDaughterCardFlags(nIndex) & 0xFF) : CString());
}

void CNX_EditRouterDetectedCards::OnDaughterCardSelected() {
  const int nSel = static_cast<CComboBox*>(GetDlgItem(IDC_DAUGHTER_LIST))->GetCurSel();
  // GetCurSel gives -1 when no row is selected, and the fields then stay unchanged.
  if (nSel >= 0) ShowDaughter(nSel);
}

// Fills the main fields for one position of a tall frame. kCrossPoint is 33, outside the slot
// positions 0 to 31, so it cannot be mistaken for a slot.
void CNX_EditRouterDetectedCards::ShowDaughterPosition(int nPosition) {
  if (!m_pCards) return;
  if (nPosition == kCrossPoint) {
    const int nCard = m_pCards->FindCardWithDaughterCards();
    const CNX_AltrivonMatrixCard* pCard = nCard >= 0 ? m_pCards->GetCard(nCard) : nullptr;
    if (!pCard) {
      SetFields("N/A", "N/A", "N/A", "N/A", "N/A");
      return;
    }
    // The monitoring card's format code is first turned into an index and then into a name; the
    // two numberings must not be mixed.
    const char* monitoring =
        pCard->IsOutputMonCardPresent()
            ? CNX_AltrivonTables::SignalTypeName(
                  CNX_AltrivonTables::SignalTypeIndexFromCode(pCard->GetOutputMonCardPrimaryFormat()))
            : "N/A";
    SetFields("Multi-Rate Digital Xpoint Card", pCard->GetElevatorDescr(), "N/A",
              Version(pCard->GetVersionMajor(), pCard->GetVersionMinor()), monitoring);
    return;
  }
  int nCard = -1, nDaughter = -1;
  // Turns the frame-wide position into a card and a daughter on that card. Both start at -1, and
  // if either is still negative, or there is no such card, the former display stays.
  m_pCards->SplitDaughterIndex(nPosition, nCard, nDaughter);
  CNX_AltrivonMatrixCard* pCard = nCard >= 0 ? m_pCards->GetCard(nCard) : nullptr;
  if (!pCard || nDaughter < 0) return;
  m_pCard = pCard;
  CString name;
  // A negative result means no name was found, so the description is used instead, or "" if that
  // is null.
  if (pCard->GetDaughterCardName(nDaughter, name) < 0) {
    const char* descr = pCard->GetDaughterCardDescr(nDaughter);
    name = descr ? descr : "";
  }
  // The back panel comes from the carrying card, but the version is the daughter's own: major from
  // the high flags, minor from the middle ones.
  SetFields(name, "N/A", pCard->GetBackPanelDescr(),
            Version(pCard->GetDaughterCardFlagsHigh(nDaughter), pCard->GetDaughterCardFlagsMid(nDaughter)), "N/A");
}

LRESULT CNX_EditRouterDetectedCards::OnCardHotSpotChosen(WPARAM, LPARAM lParam) {
  const auto* pRecord = reinterpret_cast<const HotSpotSelectRecord*>(lParam);
  if (!pRecord || !m_pCards) return 0;
  if (IsTall()) {
    if (std::strcmp(pRecord->szName, "Xpoint Card") == 0) {
      ShowDaughterPosition(kCrossPoint);
    } else {
      for (int i = 0; i < 32; ++i) {
        CString name;
        name.Format("Slot%d", i);
        if (name == pRecord->szName) ShowDaughterPosition(i);
      }
    }
  } else {
    for (int i = 0; i < 12; ++i) {
      CString name;
      name.Format("Slot%d", i);
      if (name != pRecord->szName) continue;
      // An empty slot has no card to show, so a click on it leaves the previous card's details in
      // place.
      if (CNX_AltrivonMatrixCard* pCard = m_pCards->GetCard(i)) {
        m_pCard = pCard;
        ShowCard();
      }
    }
  }
  GetPicture().Invalidate();
  return 0;
}

LRESULT CNX_EditRouterDetectedCards::OnCardToolTipText(WPARAM, LPARAM lParam) {
  auto* pRecord = reinterpret_cast<HotSpotToolTipRecord*>(lParam);
  if (!pRecord) return 0;
  CString text;
  int nSlot = -1;
  char rest = 0;
  // The trailing %c detects extra characters: "Slot3" converts one item and gives "Slot 4", while
  // "Slot3x" converts two and is rejected. The range test also stops "Slot-1", which %d would
  // accept. Names that do not match are answered with an empty text.
  if (IsTall() && std::strcmp(pRecord->szName, "Xpoint Card") == 0)
    text = "Xpoint Card";
  else if (std::sscanf(pRecord->szName, "Slot%d%c", &nSlot, &rest) == 1 && nSlot >= 0 && nSlot < (IsTall() ? 32 : 12))
    text.Format("Slot %d", nSlot + 1);
  AnswerHotSpotToolTip(pRecord, text);
  return 0;
}
