/*
 * Owns a frame's crosspoint cards and copies, compares, looks up and stores them as one list. A
 * card can be reached by its index or by the slot it carries, and the two agree only while card i
 * has slot i. CreateCards sets up that match on an empty list, and ReplaceCardAtSlot relies on it.
 * Pointers handed out stay owned by the list and die when their card is replaced or the list is
 * cleared.
 */
#include "editor/model/families/stravel/StravelXpointCardMng.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"
#include "platform/core/Collections.h"

namespace {

constexpr LPCTSTR kStravelXpointCardMngClass = "CStravelXpointCardMng";
// The smallest card record: the CCard version-1 form (16 bytes), the
// crosspoint version and the present flag.
constexpr UINT kMinXpointCardBytes = 24;

}  // namespace

CStravelXpointCardMng::CStravelXpointCardMng() = default;

// Starts with an empty list and lets the assignment make the deep copy, so the two managers share
// no card.
CStravelXpointCardMng::CStravelXpointCardMng(const CStravelXpointCardMng& other) : CObject() { *this = other; }

CStravelXpointCardMng::~CStravelXpointCardMng() = default;

CStravelXpointCardMng& CStravelXpointCardMng::operator=(const CStravelXpointCardMng& other) {
  // Without this check, self-assignment would clear the very cards it is about to copy.
  if (this == &other) return *this;
  m_cards.clear();
  for (const auto& c : other.m_cards) m_cards.push_back(std::make_unique<CStravelXpointCard>(*c));
  return *this;
}

BOOL CStravelXpointCardMng::operator==(const CStravelXpointCardMng& other) const {
  if (m_cards.size() != other.m_cards.size()) return FALSE;
  for (std::size_t i = 0; i < m_cards.size(); ++i) {
    if (*m_cards[i] != *other.m_cards[i]) return FALSE;
  }
  return TRUE;
}

CStravelXpointCard* CStravelXpointCardMng::GetCard(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return m_cards[static_cast<std::size_t>(nIndex)].get();
}

int CStravelXpointCardMng::AddCard(CStravelXpointCard* pCard) {
  m_cards.emplace_back(pCard);
  return GetCount() - 1;
}

int CStravelXpointCardMng::ReplaceCardAtSlot(CStravelXpointCard* pCard) {
  if (pCard == nullptr) return -1;
  const int nSlot = pCard->GetSlot();
  if (nSlot < 0 || nSlot >= GetCount()) return -1;
  m_cards[static_cast<std::size_t>(nSlot)].reset(pCard);
  return nSlot;
}

// Slots count from 0 even if the list already holds cards, so call RemoveAllCards first where
// index and slot must match.
void CStravelXpointCardMng::CreateCards(int nFrameSize) {
  int n = 8;
  if (nFrameSize == 6 || nFrameSize == 9) n = 2;
  else if (nFrameSize == 7) n = 4;
  for (int i = 0; i < n; ++i) {
    auto* pCard = new CStravelXpointCard;
    pCard->SetSlot(i);
    AddCard(pCard);
  }
}

void CStravelXpointCardMng::GetPresentFlags(CWordArray& flags) const {
  flags.SetSize(GetCount());
  for (int i = 0; i < GetCount(); ++i) flags[i] = static_cast<WORD>(m_cards[static_cast<std::size_t>(i)]->IsPresent());
}

// Compares the slot stored in each card, not its index; the first match wins if two cards share a
// slot.
CStravelXpointCard* CStravelXpointCardMng::FindCardBySlot(int nSlot) const {
  for (const auto& c : m_cards) {
    if (c->GetSlot() == nSlot) return c.get();
  }
  return nullptr;
}

void CStravelXpointCardMng::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kVersion << static_cast<LONG>(m_cards.size());
    for (const auto& c : m_cards) c->Serialize(ar);
    return;
  }
  LONG nVersion = 0;
  if (!ReadVersion32(ar, nVersion, kVersion, kVersion, kStravelXpointCardMngClass)) return;
  // With at least 24 bytes a card (16 + 4 + 4), a count of 10 needs 240 bytes left in the archive.
  // The old cards are dropped only after the version check, which is why another version keeps
  // them.
  const int n = ReadCount32(ar, 0x7FFFFFFF, kStravelXpointCardMngClass, "card count", kMinXpointCardBytes);
  m_cards.clear();
  for (int i = 0; i < n; ++i) {
    auto pCard = std::make_unique<CStravelXpointCard>();
    pCard->Serialize(ar);
    m_cards.push_back(std::move(pCard));
  }
}
