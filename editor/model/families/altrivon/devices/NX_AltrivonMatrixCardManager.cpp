/*
 * Keeps the cards of a frame in a fixed array of owned pointers and works out their port
 * numbering. Two counters go with the array: the slot count says how far the positions in use
 * reach, and the card count says how many cards are held, since positions may be empty. Adding
 * appends at the slot count, removal by position leaves a gap, and removal by slot and type closes
 * it. Port numbers are running totals in position order, kept apart for inputs and outputs, so
 * they have to be assigned again after the cards change.
 */
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"

#include <algorithm>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Collections.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_AltrivonMatrixCardManager, CObject, 1)

namespace {
constexpr LPCTSTR kAltrivonMatrixCardManagerClass = "CNX_AltrivonMatrixCardManager";
// These are values of GetCardType. A card of another type, such as kNoCard, belongs to neither
// direction and is passed over in port numbering.
constexpr int kOutputCard = 0;
constexpr int kInputCard = 1;

// The port count a card that reports none stands for.
int DefaultPorts(BOOL bInput) {
  return GetEditorContext().GetPreferenceInt(bInput ? "PhysicalPerInputCard" : "PhysicalPerOutputCard", 8);
}

// Running totals of port counts wrap (a card may report any count) rather
// than overflow; the lists keep their low 16 bits.
unsigned PortsOf(int nReported, BOOL bInput) {
  // A count of 0 or below means that the card reports none, and the preference stands in for it.
  return static_cast<unsigned>(nReported > 0 ? nReported : DefaultPorts(bInput));
}
}  // namespace

CNX_AltrivonMatrixCardManager::CNX_AltrivonMatrixCardManager() = default;

CNX_AltrivonMatrixCardManager::CNX_AltrivonMatrixCardManager(const CNX_AltrivonMatrixCardManager& other)
    : CObject() {
  *this = other;
}

CNX_AltrivonMatrixCardManager::~CNX_AltrivonMatrixCardManager() = default;

// Clones every card, so the two managers own separate objects. The card's copy constructor does
// not take over the I/O start position or the mixed state; call AssignIOStartPositions on the copy
// before relying on its start positions.
CNX_AltrivonMatrixCardManager& CNX_AltrivonMatrixCardManager::operator=(const CNX_AltrivonMatrixCardManager& other) {
  if (this == &other) return *this;
  for (auto& p : m_cards) p.reset();
  m_nCardCount = other.m_nCardCount;
  m_nSlotCount = other.m_nSlotCount;
  for (std::size_t i = 0; i < m_cards.size(); ++i) {
    if (other.m_cards[i]) m_cards[i] = std::make_unique<CNX_AltrivonMatrixCard>(*other.m_cards[i]);
  }
  return *this;
}

// Cards are compared position by position, so the same cards in another order are unequal. I/O
// start positions and mixed states do not count, because the card's own comparison leaves them
// out.
BOOL CNX_AltrivonMatrixCardManager::operator==(const CNX_AltrivonMatrixCardManager& other) const {
  if (m_nSlotCount != other.m_nSlotCount || m_nCardCount != other.m_nCardCount) return FALSE;
  for (std::size_t i = 0; i < m_cards.size(); ++i) {
    const auto& a = m_cards[i];
    const auto& b = other.m_cards[i];
    if ((a == nullptr) != (b == nullptr)) return FALSE;
    if (a && *a != *b) return FALSE;
  }
  return TRUE;
}

BOOL CNX_AltrivonMatrixCardManager::CompareIgnoringParameters(const CNX_AltrivonMatrixCardManager& other,
                                                              int* pParamsEqual) const {
  int nAll = 1;
  // Set before the first return, so the caller gets a defined value even when the counters already
  // differ.
  if (pParamsEqual != nullptr) *pParamsEqual = 1;
  if (m_nSlotCount != other.m_nSlotCount || m_nCardCount != other.m_nCardCount) return FALSE;
  for (std::size_t i = 0; i < m_cards.size(); ++i) {
    const auto& a = m_cards[i];
    const auto& b = other.m_cards[i];
    if ((a == nullptr) != (b == nullptr)) return FALSE;
    if (!a) continue;
    int nEqual = 1;
    if (!a->CompareIgnoringParameters(*b, &nEqual)) return FALSE;
    // One card with different parameters turns the result to 0 for good. With three matching cards
    // of which the second has other parameters, nAll goes 1, 0, 0 and the method returns TRUE with
    // *pParamsEqual at 0.
    nAll &= nEqual;
    if (pParamsEqual != nullptr) *pParamsEqual = nAll;
  }
  return TRUE;
}

void CNX_AltrivonMatrixCardManager::AddCard(CNX_AltrivonMatrixCard* pCard) {
  // The manager owns pCard only once it is stored. When the array is full the method returns
  // without taking it, and the caller still has to free it.
  if (pCard == nullptr || m_nSlotCount < 0 || m_nSlotCount >= kPositions) return;
  m_cards[static_cast<std::size_t>(m_nSlotCount)].reset(pCard);
  ++m_nSlotCount;
  ++m_nCardCount;
}

void CNX_AltrivonMatrixCardManager::SetCard(int nPosition, CNX_AltrivonMatrixCard* pCard) {
  if (!InRange(nPosition) || pCard == nullptr) return;
  // Frees the old card and takes it off the count, so replacing a card leaves m_nCardCount
  // unchanged. The slot count is not touched either way.
  RemoveCard(nPosition);
  m_cards[static_cast<std::size_t>(nPosition)].reset(pCard);
  ++m_nCardCount;
}

// Leaves the position empty without moving the cards behind it. The result is the number of cards
// left, so 0 comes back both when nothing was removed and when the last card was.
int CNX_AltrivonMatrixCardManager::RemoveCard(int nPosition) {
  if (!InRange(nPosition) || !m_cards[static_cast<std::size_t>(nPosition)]) return 0;
  m_cards[static_cast<std::size_t>(nPosition)].reset();
  if (m_nCardCount > 0) --m_nCardCount;
  return m_nCardCount;
}

// nSlot is the number the card itself carries, not its position in the array. Only the first card
// matching both slot and type goes. With four positions and a match at 1, the cards at 2 and 3
// move to 1 and 2 and the slot count drops to 3, so positions noted earlier no longer hold for the
// cards behind.
void CNX_AltrivonMatrixCardManager::RemoveCardBySlot(int nSlot, int nCardType) {
  const int nEnd = std::min(m_nSlotCount, kPositions);
  for (int i = 0; i < nEnd; ++i) {
    const auto& p = m_cards[static_cast<std::size_t>(i)];
    if (!p || p->GetSlot() != nSlot || p->GetCardType() != nCardType) continue;
    for (int j = i; j + 1 < nEnd; ++j) {
      m_cards[static_cast<std::size_t>(j)] = std::move(m_cards[static_cast<std::size_t>(j + 1)]);
    }
    // The moves have already emptied this position, except when the match is the last one: then
    // the loop does not run, and this line frees the card.
    m_cards[static_cast<std::size_t>(nEnd - 1)].reset();
    if (m_nCardCount > 0) --m_nCardCount;
    if (m_nSlotCount > 0) --m_nSlotCount;
    return;
  }
}

// Keeps the slot count, so the positions remain as empty ones and AddCard would append behind
// them. RemoveAllCards starts again from position 0.
void CNX_AltrivonMatrixCardManager::RemoveAll() {
  for (auto& p : m_cards) p.reset();
  m_nCardCount = 0;
}

void CNX_AltrivonMatrixCardManager::RemoveAllCards() {
  RemoveAll();
  m_nSlotCount = 0;
}

// The manager keeps ownership; the pointer is good only until that card is removed or replaced.
CNX_AltrivonMatrixCard* CNX_AltrivonMatrixCardManager::GetCard(int nPosition) const {
  if (!InRange(nPosition)) return nullptr;
  return m_cards[static_cast<std::size_t>(nPosition)].get();
}

// A held card is not enough: one whose class or type is kNoCard only marks its position and counts
// as not installed.
BOOL CNX_AltrivonMatrixCardManager::IsCardInstalled(int nPosition) const {
  const CNX_AltrivonMatrixCard* p = GetCard(nPosition);
  return p != nullptr && p->GetCardClass() != CNX_AltrivonMatrixCard::kNoCard &&
         p->GetCardType() != CNX_AltrivonMatrixCard::kNoCard;
}

CNX_AltrivonMatrixCard* CNX_AltrivonMatrixCardManager::FindCard(int nSlot, int nCardType) const {
  for (int i = 0; i < m_nSlotCount && i < kPositions; ++i) {
    CNX_AltrivonMatrixCard* p = m_cards[static_cast<std::size_t>(i)].get();
    if (p != nullptr && p->GetSlot() == nSlot && p->GetCardType() == nCardType) return p;
  }
  return nullptr;
}

// Does not go through FindCard, which stops at the first match. Here a match with no class or an
// empty module is passed over, and a later card of the same slot and type can still answer TRUE.
BOOL CNX_AltrivonMatrixCardManager::IsCardUsable(int nSlot, int nCardType) const {
  for (int i = 0; i < m_nSlotCount && i < kPositions; ++i) {
    const CNX_AltrivonMatrixCard* p = m_cards[static_cast<std::size_t>(i)].get();
    if (p != nullptr && p->GetSlot() == nSlot && p->GetCardType() == nCardType &&
        p->GetCardClass() != CNX_AltrivonMatrixCard::kNoCard && !p->IsEmptyModule()) {
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CNX_AltrivonMatrixCardManager::HasVideoOutputCard(int nSlot) const {
  const CNX_AltrivonMatrixCard* p = FindCard(nSlot, kOutputCard);
  if (p == nullptr) return FALSE;
  const int nClass = p->GetCardClass();
  // In the names of GetCardClassName these are Analog Video, SD-SDI and HD-SDI.
  return nClass == 1 || nClass == 2 || nClass == 8;
}

// Cards of neither type are left out of both numbers, so the sum can be lower than the card count.
void CNX_AltrivonMatrixCardManager::CountInputOutputCards(int& nInputs, int& nOutputs) const {
  nInputs = 0;
  nOutputs = 0;
  for (const auto& p : m_cards) {
    if (!p) continue;
    if (p->GetCardType() == kInputCard) ++nInputs;
    if (p->GetCardType() == kOutputCard) ++nOutputs;
  }
}

void CNX_AltrivonMatrixCardManager::GetHighestSlots(int& nInputSlot, int& nOutputSlot) const {
  // Starting at 0 means that no card at all and a highest slot of 0 give the same answer.
  nInputSlot = 0;
  nOutputSlot = 0;
  for (const auto& p : m_cards) {
    if (!p) continue;
    if (p->GetCardType() == kInputCard) nInputSlot = std::max(nInputSlot, p->GetSlot());
    if (p->GetCardType() == kOutputCard) nOutputSlot = std::max(nOutputSlot, p->GetSlot());
  }
}

// Sets a fixed 8 ports in the card's own direction and none in the other, without asking the
// preference. Start positions are not updated here.
void CNX_AltrivonMatrixCardManager::SetDefaultPortCounts() {
  for (const auto& p : m_cards) {
    if (!p) continue;
    if (p->GetCardType() == kInputCard) {
      p->SetBackPanelType(0);
      p->SetNumPhysIns(8);
      p->SetNumPhysOuts(0);
    } else if (p->GetCardType() == kOutputCard) {
      p->SetBackPanelType(0);
      p->SetNumPhysIns(0);
      p->SetNumPhysOuts(8);
    }
  }
}

void CNX_AltrivonMatrixCardManager::SyncParameterManagers() {
  for (const auto& p : m_cards) {
    // Only the module type is set; unlike SetCardClassIDSyncParameters on the card, this does not
    // call RemoveAll on the parameters.
    if (p) p->GetParameterManager().SetModuleType(p->GetCardClassID());
  }
}

void CNX_AltrivonMatrixCardManager::ResetMixedStates() {
  for (const auto& p : m_cards) {
    if (p) p->ResetMixedState();
  }
}

void CNX_AltrivonMatrixCardManager::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The reader takes as many cards as the card count says, so that count must equal the number
    // of occupied positions below the slot count, which are the ones written.
    ar << kVersion << static_cast<WORD>(m_nSlotCount) << static_cast<WORD>(m_nCardCount);
    for (int i = 0; i < m_nSlotCount && i < kPositions; ++i) {
      if (!m_cards[static_cast<std::size_t>(i)]) continue;
      ar << static_cast<WORD>(i);
      m_cards[static_cast<std::size_t>(i)]->SerializeVersioned(ar);
    }
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, 1, kVersion, kAltrivonMatrixCardManagerClass, "version")) return;
  // Comes after the version check, so a record whose version is turned down leaves the present
  // cards in place.
  RemoveAll();
  LONGLONG nOffset = ar.GetOffset();
  WORD wSlots = 0;
  ar >> wSlots;
  // The bound is inclusive: a slot count may equal kPositions, while a position may reach only the
  // slot count less one.
  CheckIndexBound(ar, wSlots, kPositions, kAltrivonMatrixCardManagerClass, "slot count", nOffset);
  m_nSlotCount = wSlots;
  const int nCards = ReadCount16(ar, kPositions, kAltrivonMatrixCardManagerClass, "card count", 4);
  for (int i = 0; i < nCards; ++i) {
    nOffset = ar.GetOffset();
    WORD wPosition = 0;
    ar >> wPosition;
    // A card beyond the slot count could not be reached nor written back.
    CheckIndexBound(ar, wPosition, m_nSlotCount - 1, kAltrivonMatrixCardManagerClass, "position", nOffset);
    auto& slot = m_cards[wPosition];
    // Each card is read into a new object, so fields that an older record lacks hold their
    // defaults.
    slot = std::make_unique<CNX_AltrivonMatrixCard>();
    // Manager version 1 holds cards in the old 16-bit layout. In later versions each card carries
    // a version number of its own.
    if (wVersion == 1) {
      slot->Serialize(ar);
    } else {
      slot->SerializeVersioned(ar);
    }
  }
  // A position stored twice holds the later card: count what is held, so
  // that the record is written back as it reads.
  m_nCardCount = static_cast<int>(std::count_if(m_cards.begin(), m_cards.end(), [](const auto& p) { return p != nullptr; }));
}

// Gives each card the number of its first port. With a default of 8, input cards reporting 16, 0
// and 8 ports start at 0, 16 and 24, because the second one counts as 8. An output card that is an
// empty module takes no numbers and keeps its earlier start position.
void CNX_AltrivonMatrixCardManager::AssignIOStartPositions() {
  unsigned nInputs = 0;
  unsigned nOutputs = 0;
  for (int i = 0; i < m_nSlotCount && i < kPositions; ++i) {
    CNX_AltrivonMatrixCard* p = m_cards[static_cast<std::size_t>(i)].get();
    if (p == nullptr) continue;
    if (p->GetCardType() == kInputCard) {
      p->SetIOStartPos(static_cast<int>(nInputs));
      nInputs += PortsOf(p->GetNumPhysIns(), TRUE);
    } else if (p->GetCardType() == kOutputCard && !p->IsEmptyModule()) {
      p->SetIOStartPos(static_cast<int>(nOutputs));
      nOutputs += PortsOf(p->GetNumPhysOuts(), FALSE);
    }
  }
}

// Works the starts out afresh and changes no card. Entries come in position order, one for each
// card of the direction, without saying which card they belong to. Empty output modules are
// counted in here, unlike in AssignIOStartPositions.
void CNX_AltrivonMatrixCardManager::GetIOStartPositions(CWordArray& inputStarts, CWordArray& outputStarts) const {
  inputStarts.RemoveAll();
  outputStarts.RemoveAll();
  unsigned nInputs = 0;
  unsigned nOutputs = 0;
  for (int i = 0; i < m_nSlotCount && i < kPositions; ++i) {
    const CNX_AltrivonMatrixCard* p = m_cards[static_cast<std::size_t>(i)].get();
    if (p == nullptr) continue;
    if (p->GetCardType() == kInputCard) {
      inputStarts.Add(static_cast<WORD>(nInputs));
      nInputs += PortsOf(p->GetNumPhysIns(), TRUE);
    } else if (p->GetCardType() == kOutputCard) {
      outputStarts.Add(static_cast<WORD>(nOutputs));
      nOutputs += PortsOf(p->GetNumPhysOuts(), FALSE);
    }
  }
}

namespace {

void PortBlocks(const CNX_AltrivonMatrixCardManager& manager, int nType, CWordArray& slots, CWordArray& counts,
                CWordArray& starts, int nFlag) {
  slots.RemoveAll();
  counts.RemoveAll();
  starts.RemoveAll();
  const BOOL bInput = nType == kInputCard;
  unsigned nStart = 0;
  for (int i = 0; i < manager.GetSlotCount(); ++i) {
    const CNX_AltrivonMatrixCard* p = manager.GetCard(i);
    if (p == nullptr || p->GetCardType() != nType) continue;
    int nCount = bInput ? p->GetNumPhysIns() : p->GetNumPhysOuts();
    // With nFlag 0, a card that has plug-in options counts with the default, whatever it reports.
    // With a default of 8, two cards reporting 16 (with options) and 8 get starts 0 and 8; any
    // other nFlag gives 0 and 16.
    if ((nFlag == 0 && p->HasPluginOptions()) || nCount <= 0) nCount = DefaultPorts(bInput);
    slots.Add(static_cast<WORD>(p->GetSlot()));
    counts.Add(static_cast<WORD>(nCount));
    starts.Add(static_cast<WORD>(nStart));
    nStart += static_cast<unsigned>(nCount);
  }
}

}  // namespace

void CNX_AltrivonMatrixCardManager::GetInputPortBlocks(CWordArray& slots, CWordArray& counts, CWordArray& starts,
                                                       int nFlag) const {
  PortBlocks(*this, kInputCard, slots, counts, starts, nFlag);
}

void CNX_AltrivonMatrixCardManager::GetOutputPortBlocks(CWordArray& slots, CWordArray& counts, CWordArray& starts,
                                                        int nFlag) const {
  PortBlocks(*this, kOutputCard, slots, counts, starts, nFlag);
}

int CNX_AltrivonMatrixCardManager::GetDaughterCardPresent(int nCombined) const {
  // nCombined is position times 4 plus daughter card, so 14 means position 3, daughter card 2.
  // Only the first four daughter positions of a card can be named this way. -1 divides to position
  // 0 with remainder -1, which the card answers with 0.
  const CNX_AltrivonMatrixCard* p = GetCard(nCombined / 4);
  return p != nullptr ? p->IsDaughterCardPresent(nCombined % 4) : 0;
}

void CNX_AltrivonMatrixCardManager::SplitDaughterIndex(int nCombined, int& nPosition, int& nDaughter) const {
  // Both results stay at -1 unless the daughter card is there and has a nonzero present word, so
  // testing either one is enough.
  nPosition = -1;
  nDaughter = -1;
  const CNX_AltrivonMatrixCard* p = GetCard(nCombined / 4);
  if (p == nullptr || p->IsDaughterCardPresent(nCombined % 4) == 0) return;
  nPosition = nCombined / 4;
  nDaughter = nCombined % 4;
}

// Looks at even positions only. A card with a present daughter card and an output monitor card
// wins at once; otherwise the first with a present daughter card is returned, or -1 if there is
// none. If positions 0 and 4 both qualify but only 4 has the monitor card, the answer is 4.
int CNX_AltrivonMatrixCardManager::FindCardWithDaughterCards() const {
  int nFound = -1;
  for (int i = 0; i < m_nSlotCount && i < kPositions; i += 2) {
    const CNX_AltrivonMatrixCard* p = m_cards[static_cast<std::size_t>(i)].get();
    if (p == nullptr || p->GetDaughterCardCount() == 0) continue;
    BOOL bPresent = FALSE;
    for (int d = 0; d < p->GetDaughterCardCount() && !bPresent; ++d) bPresent = p->IsDaughterCardPresent(d) != 0;
    if (!bPresent) continue;
    if (p->IsOutputMonCardPresent()) return i;
    if (nFound < 0) nFound = i;
  }
  return nFound;
}
