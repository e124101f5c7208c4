/*
 * Holds an ordered list of sync cards that it owns, and copies, compares and streams that list as
 * one value. Copying and comparing work card by card at the same index, so the same cards in
 * another order are a different value. Callers only borrow the pointers they get from GetCard.
 * Such a pointer ends when the list is cleared, assigned to or read from an archive.
 */
#include "editor/model/families/stravel/StravelSyncCardMng.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

namespace {

constexpr LPCTSTR kStravelSyncCardMngClass = "CStravelSyncCardMng";
// The smallest card record: the CCard version-1 form (16 bytes), the sync
// version and the port count.
constexpr UINT kMinSyncCardBytes = 24;

}  // namespace

CStravelSyncCardMng::CStravelSyncCardMng() = default;

CStravelSyncCardMng::CStravelSyncCardMng(const CStravelSyncCardMng& other) : CObject() { *this = other; }

CStravelSyncCardMng::~CStravelSyncCardMng() = default;

CStravelSyncCardMng& CStravelSyncCardMng::operator=(const CStravelSyncCardMng& other) {
  // Without this test the clear below would destroy the cards that are about to be copied.
  if (this == &other) return *this;
  m_cards.clear();
  // Each card is cloned, so the two lists never share a card and either can be changed alone.
  for (const auto& c : other.m_cards) m_cards.push_back(std::make_unique<CStravelSyncCard>(*c));
  return *this;
}

BOOL CStravelSyncCardMng::operator==(const CStravelSyncCardMng& other) const {
  if (m_cards.size() != other.m_cards.size()) return FALSE;
  for (std::size_t i = 0; i < m_cards.size(); ++i) {
    if (!(*m_cards[i] == *other.m_cards[i])) return FALSE;
  }
  return TRUE;
}

BOOL CStravelSyncCardMng::SettingsEqual(const CStravelSyncCardMng& other) const {
  if (m_cards.size() != other.m_cards.size()) return FALSE;
  for (std::size_t i = 0; i < m_cards.size(); ++i) {
    if (!m_cards[i]->SettingsEqual(*other.m_cards[i])) return FALSE;
  }
  return TRUE;
}

CStravelSyncCard* CStravelSyncCardMng::GetCard(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return m_cards[static_cast<std::size_t>(nIndex)].get();
}

int CStravelSyncCardMng::AddCard(CStravelSyncCard* pCard) {
  // From here the list deletes the card, so it must come from new and belong to nobody else. It
  // must not be null, because copying, comparing and storing dereference every entry.
  m_cards.emplace_back(pCard);
  return GetCount() - 1;
}

int CStravelSyncCardMng::AddDefaultCard() {
  auto* pCard = new CStravelSyncCard;
  pCard->SetSlot(0);
  pCard->SetPosition(1);
  return AddCard(pCard);
}

void CStravelSyncCardMng::CopyDetectedSyncTypes(const CStravelSyncCardMng& other) {
  // Only indexes present in both lists are handled: with three cards here and two in other, cards
  // 0 and 1 are updated and card 2 keeps its types.
  for (int i = 0; i < other.GetCount() && i < GetCount(); ++i) {
    m_cards[static_cast<std::size_t>(i)]->CopyDetectedSyncTypes(*other.m_cards[static_cast<std::size_t>(i)]);
  }
}

CString CStravelSyncCardMng::GetSyncPortText(int nCard, int nPort) const {
  const CStravelSyncCard* pCard = GetCard(nCard);
  return pCard != nullptr ? pCard->GetSyncPortName(nPort) : CString();
}

void CStravelSyncCardMng::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kVersion << static_cast<LONG>(m_cards.size());
    for (const auto& c : m_cards) c->Serialize(ar);
    return;
  }
  LONG nVersion = 0;
  if (!ReadVersion32(ar, nVersion, kVersion, kVersion, kStravelSyncCardMngClass)) return;
  // The smallest card size lets the count be checked against the bytes left: a count of 3 needs at
  // least 72.
  const int n = ReadCount32(ar, 0x7FFFFFFF, kStravelSyncCardMngClass, "card count", kMinSyncCardBytes);
  m_cards.clear();
  for (int i = 0; i < n; ++i) {
    // The local owner frees a half-read card if its Serialize throws, and only a fully read card
    // joins the list.
    auto pCard = std::make_unique<CStravelSyncCard>();
    pCard->Serialize(ar);
    m_cards.push_back(std::move(pCard));
  }
}
