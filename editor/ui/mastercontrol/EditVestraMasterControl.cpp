/*
 * Builds the property sheet for one master control frame and writes the edited settings back to
 * it. The constructor refreshes the frame's panel link, creates one page for each slot and adds it
 * as a tab; the typed getters let the pages reach each other and let StoreConfiguration collect
 * their data. StoreConfiguration hands each page's copy to the frame with the matching setters.
 * The panel link is the exception: parts of it come from two pages, so it is gathered in a local
 * copy and stored last. The sheet owns its pages and deletes them in its destructor.
 */
#include "editor/ui/mastercontrol/EditVestraMasterControl.h"

#include <cstring>

#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/ui/mastercontrol/EditMCAudioIO.h"
#include "editor/ui/mastercontrol/EditMCAudioOver.h"
#include "editor/ui/mastercontrol/EditMCEmbed.h"
#include "editor/ui/mastercontrol/EditMCGenlock.h"
#include "editor/ui/mastercontrol/EditMCGpo.h"
#include "editor/ui/mastercontrol/EditMCKeyer.h"
#include "editor/ui/mastercontrol/EditMcGpi.h"
#include "editor/ui/mastercontrol/EditMCMisc.h"
#include "editor/ui/mastercontrol/EditMCNetwork.h"
#include "editor/ui/mastercontrol/EditMCPreroll.h"
#include "editor/ui/mastercontrol/EditMCPrmryInput.h"
#include "editor/ui/mastercontrol/EditMCSqueeze.h"
#include "editor/ui/mastercontrol/EditMCTime.h"
#include "editor/ui/mastercontrol/EditMCTrans.h"
#include "editor/ui/mastercontrol/EditMcBreakaway.h"

IMPLEMENT_DYNAMIC(CEditVestraMasterControl, CPropertySheet)

namespace {

using FrameSheet = CEditVestraMasterControl;

// The page of a slot; slots whose pages this build lacks stay empty.
CPropertyPage* CreatePage(int nSlot, FrameSheet* pSheet) {
  // Each slot's class must match the type its getter casts to below, because those casts are not
  // checked at run time.
  switch (nSlot) {
    case FrameSheet::kPrimaryInputSlot:
      return new CEditMCPrmryInput(pSheet);
    case FrameSheet::kKeyerSlot:
      return new CEditMCKeyer(pSheet);
    case FrameSheet::kAudioOverSlot:
      return new CEditMCAudioOver(pSheet);
    case FrameSheet::kNetworkSlot:
      return new CEditMCNetwork(pSheet);
    case FrameSheet::kAudioIOSlot:
      return new CEditMCAudioIO(pSheet);
    case FrameSheet::kBreakawaySlot:
      return new CEditMcBreakaway(pSheet);
    case FrameSheet::kPrerollSlot:
      return new CEditMCPreroll(pSheet);
    case FrameSheet::kGpiSlot:
      return new CEditMcGpi(pSheet);
    case FrameSheet::kGpoSlot:
      return new CEditMCGpo(pSheet);
    case FrameSheet::kMiscSlot:
      return new CEditMCMisc(pSheet);
    case FrameSheet::kEmbeddedSlot:
      return new CEditMCEmbed(pSheet);
    case FrameSheet::kTimeSlot:
      return new CEditMCTime(pSheet);
    case FrameSheet::kTransitionSlot:
      return new CEditMCTrans(pSheet);
    case FrameSheet::kGenlockSlot:
      return new CEditMCGenlock(pSheet);
    case FrameSheet::kEffectsSlot:
      return new CEditMCSqueeze(pSheet);
    default:
      return nullptr;
  }
}

// A static cast with no type check, so the slot must hold a Page or be empty. An empty slot gives
// null.
template <class Page>
Page* PageIn(CPropertyPage* pPage) {
  return static_cast<Page*>(pPage);
}

}  // namespace

CEditVestraMasterControl::CEditVestraMasterControl(CNX_MasterControlFrame* pFrame, CWnd* pParent)
    : CPropertySheet("Master Control Frame", pParent, 0), m_pFrame(pFrame) {
  // The flag must be set before the sheet's window is created, since that is when the header is
  // read.
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  // The pages copy the refreshed panel link (buddy panel id, destinations).
  if (m_pFrame) m_pFrame->RefreshPanelLink();
  m_nPageCount = 15;
  // Pages are built in slot order while the sheet is still under construction. A page's
  // constructor can therefore find only pages of lower slots through the sheet; later ones are
  // still null.
  for (int nSlot = 0; nSlot < m_nPageCount; ++nSlot) {
    if (m_pages[nSlot]) continue;
    m_pages[nSlot] = CreatePage(nSlot, this);
    // An empty slot adds no tab, so a tab's index can be lower than its slot number.
    if (m_pages[nSlot]) AddPage(m_pages[nSlot]);
  }
}

// CPropertySheet does not delete pages passed to AddPage, so they are freed here. Page pointers
// taken from the getters are dead after this.
CEditVestraMasterControl::~CEditVestraMasterControl() {
  for (CPropertyPage*& pPage : m_pages) {
    delete pPage;
    pPage = nullptr;
  }
}

BOOL CEditVestraMasterControl::OnInitDialog() {
  const BOOL bResult = CPropertySheet::OnInitDialog();
  // The button is looked up after the base class has run, when the sheet's controls exist, and is
  // skipped if there is none.
  if (CWnd* pApply = GetDlgItem(ID_APPLY_NOW)) pApply->ShowWindow(SW_HIDE);
  return bResult;
}

// A slot number out of range gives null, the same as an empty slot, so callers need only one
// check.
CPropertyPage* CEditVestraMasterControl::GetSlot(int nSlot) const {
  return nSlot >= 0 && nSlot < kSlotCount ? m_pages[nSlot] : nullptr;
}
CEditMCPrmryInput* CEditVestraMasterControl::GetPrimaryInputPage() const {
  return PageIn<CEditMCPrmryInput>(m_pages[kPrimaryInputSlot]);
}
CEditMCKeyer* CEditVestraMasterControl::GetKeyerPage() const { return PageIn<CEditMCKeyer>(m_pages[kKeyerSlot]); }
CEditMCAudioOver* CEditVestraMasterControl::GetAudioOverPage() const {
  return PageIn<CEditMCAudioOver>(m_pages[kAudioOverSlot]);
}
CEditMCPreroll* CEditVestraMasterControl::GetPrerollPage() const {
  return PageIn<CEditMCPreroll>(m_pages[kPrerollSlot]);
}
CEditMcGpi* CEditVestraMasterControl::GetGpiPage() const { return PageIn<CEditMcGpi>(m_pages[kGpiSlot]); }
CEditMCGpo* CEditVestraMasterControl::GetGpoPage() const { return PageIn<CEditMCGpo>(m_pages[kGpoSlot]); }
CEditMCNetwork* CEditVestraMasterControl::GetNetworkPage() const { return PageIn<CEditMCNetwork>(m_pages[kNetworkSlot]); }
CEditMCAudioIO* CEditVestraMasterControl::GetAudioIOPage() const { return PageIn<CEditMCAudioIO>(m_pages[kAudioIOSlot]); }
CEditMcBreakaway* CEditVestraMasterControl::GetBreakawayPage() const {
  return PageIn<CEditMcBreakaway>(m_pages[kBreakawaySlot]);
}
CEditMCMisc* CEditVestraMasterControl::GetMiscPage() const { return PageIn<CEditMCMisc>(m_pages[kMiscSlot]); }
CEditMCEmbed* CEditVestraMasterControl::GetEmbeddedPage() const { return PageIn<CEditMCEmbed>(m_pages[kEmbeddedSlot]); }
CEditMCTime* CEditVestraMasterControl::GetTimePage() const { return PageIn<CEditMCTime>(m_pages[kTimeSlot]); }
CEditMCTrans* CEditVestraMasterControl::GetTransitionPage() const {
  return PageIn<CEditMCTrans>(m_pages[kTransitionSlot]);
}
CEditMCGenlock* CEditVestraMasterControl::GetGenlockPage() const {
  return PageIn<CEditMCGenlock>(m_pages[kGenlockSlot]);
}
CEditMCSqueeze* CEditVestraMasterControl::GetSqueezePage() const {
  return PageIn<CEditMCSqueeze>(m_pages[kEffectsSlot]);
}

// Must run while the sheet still exists, since the data comes from its pages. It reads the pages'
// working copies, not their controls, so edits still in the controls have to be saved by the pages
// first. Without a frame nothing happens, and a missing page leaves its settings in the frame as
// they are.
void CEditVestraMasterControl::StoreConfiguration() {
  if (!m_pFrame) return;
  CNX_MasterControlFrame& frame = *m_pFrame;
  // The panel link as the frame holds it: a missing primary input page
  // keeps its window destinations, a missing misc page its panel id.
  McPanelLink link{};
  // Must come before the page blocks, which overwrite only some fields of the link; the rest goes
  // back as it was read.
  frame.GetPanelLink(link);
  if (CEditMCNetwork* pPage = GetNetworkPage()) frame.SetNetworkTable(pPage->GetNetworkTable());
  if (CEditMCPrmryInput* pPage = GetPrimaryInputPage()) {
    frame.SetInputs(pPage->GetInputs());
    frame.SetInputQuickSelects(pPage->GetInputOptions());
    frame.SetInputBackgroundFlags(pPage->GetInputOptions2());
    // A followed input's window is linked (the frame puts the buddy
    // panel's destination in at its next refresh); the others are not.
    const auto& follow = pPage->GetFollowFlags();
    // With only input 3 followed, windowDestinations[3] becomes 3 and the other fifteen become
    // 0xFFFF, the mark for "not linked".
    for (int i = 0; i < 16; ++i)
      link.windowDestinations[i] = follow[i].flag != 0 ? static_cast<std::uint16_t>(i) : std::uint16_t{0xFFFF};
  }
  if (CEditMCKeyer* pPage = GetKeyerPage()) {
    frame.SetKeySources(pPage->GetKeySources());
    frame.SetKeyerModes(pPage->GetKeyerModes());
    // Commands are stored one by one, for each pair of key source and command slot.
    for (int s = 0; s < CEditMCKeyer::kSources; ++s)
      for (int c = 0; c < kMcCommandCount; ++c) frame.SetKeySourceCommand(s, c, pPage->GetCommand(s, c));
    frame.SetExternalKeys(pPage->GetExternalKeys());
    for (int k = 0; k < 4; ++k) frame.SetVirtualKeyerGpio(0, k, pPage->GetSpecialGpio(k));
  }
  if (CEditMCAudioOver* pPage = GetAudioOverPage()) {
    frame.SetAudioOverSources(pPage->GetSources());
    for (int r = 0; r < CEditMCAudioOver::kSources; ++r)
      for (int c = 0; c < kMcCommandCount; ++c) frame.SetAudioOverCommand(r, c, pPage->GetCommand(r, c));
    WORD wOptions = 0;
    // The frame takes the options as one WORD, so the first two bytes are copied over unchanged.
    // On little-endian Windows the first byte ends up in the low half.
    std::memcpy(&wOptions, pPage->GetExternalKeyOptions(), sizeof(wOptions));
    frame.SetExternalKeyOptions(wOptions);
    frame.SetAudioOverPreview(pPage->GetPreview());
    for (int c = 0; c < kMcCommandCount; ++c) frame.SetAudioOverPreviewCommand(c, pPage->GetPreviewCommand(c));
  }
  if (CEditMCAudioIO* pPage = GetAudioIOPage()) {
    frame.SetAudioIO(pPage->GetAudioIO());
    frame.SetEmbedMode(pPage->GetEmbedMode());
    frame.SetEmbedEnabled(pPage->GetEmbedEnabled());
  }
  if (CEditMcBreakaway* pPage = GetBreakawayPage()) frame.SetBreakaway(pPage->GetBreakaway());
  if (CEditMcGpi* pPage = GetGpiPage()) frame.SetGpiTable(pPage->GetGpiTable());
  if (CEditMCGpo* pPage = GetGpoPage()) frame.SetGpoTable(pPage->GetGpoTable());
  if (CEditMCMisc* pPage = GetMiscPage()) {
    frame.SetQuickSelects(pPage->GetQuickSelects());
    // Only the local link changes here; the frame receives the panel id with SetPanelLink at the
    // end. The cast keeps the low eight bits.
    link.panelId = static_cast<std::uint8_t>(pPage->GetBuddyPanelId());
    frame.SetMiscValue(pPage->GetMiscValue());
    frame.SetMiscOption(pPage->GetMiscOption());
    DWORD dwFirst = 0;
    DWORD dwSecond = 0;
    // The page fills both values through references, so they are fetched together before the
    // single call that stores them.
    pPage->GetMiscPair(dwFirst, dwSecond);
    frame.SetMiscPair(dwFirst, dwSecond);
  }
  if (CEditMCEmbed* pPage = GetEmbeddedPage()) frame.SetEmbedTable(pPage->GetEmbedTable());
  if (CEditMCTime* pPage = GetTimePage()) {
    frame.SetTimeDisplay(pPage->GetTimeDisplay());
    frame.SetTimerOptions(pPage->GetTimerOptions());
  }
  // GetTransition and GetTransitionOptions return references into the page, so the page has to
  // outlive these calls.
  if (CEditMCTrans* pPage = GetTransitionPage()) {
    frame.SetTransition(pPage->GetTransition());
    frame.SetEffectsEnabled(pPage->GetEffectsEnabled());
    frame.SetTransitionOptions(pPage->GetTransitionOptions());
    frame.SetTransitionOption2(pPage->GetVbiOption());
  }
  if (CEditMCGenlock* pPage = GetGenlockPage()) frame.SetGenlock(pPage->GetGenlock());
  if (CEditMCSqueeze* pPage = GetSqueezePage()) {
    frame.SetEffects(pPage->GetEffects());
    frame.SetSqueezeOption(pPage->GetSqueezeOption());
  }
  link.reserved = 0;
  // Stored once, after the primary input page and the misc page have both had their say; an
  // earlier call would miss the panel id.
  frame.SetPanelLink(link);
}
