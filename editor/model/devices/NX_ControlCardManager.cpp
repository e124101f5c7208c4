#include "editor/model/devices/NX_ControlCardManager.h"

#include "editor/model/devices/NX_ControlCard.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_ControlCardManager, CObject, 1)

namespace {
constexpr LPCTSTR kControlCardManagerClass = "CNX_ControlCardManager";
}

CNX_ControlCardManager::CNX_ControlCardManager() {
  auto* pCard = new CNX_ControlCard;
  pCard->SetCardIndex(0);
  SetControlCard(0, pCard);
}

CNX_ControlCardManager::CNX_ControlCardManager(const CNX_ControlCardManager& other)
    : CObject(), RouterDatabaseObject<IDevice>() {
  *this = other;
}

CNX_ControlCardManager::~CNX_ControlCardManager() { RemoveAllCards(); }

CNX_ControlCardManager& CNX_ControlCardManager::operator=(const CNX_ControlCardManager& other) {
  if (this == &other) return *this;
  RemoveAllCards();
  for (std::size_t i = 0; i < m_cards.size(); ++i) {
    if (other.m_cards[i]) m_cards[i] = std::make_unique<CNX_ControlCard>(*other.m_cards[i]);
  }
  m_nCount = other.m_nCount;
  return *this;
}

BOOL CNX_ControlCardManager::operator==(const CNX_ControlCardManager& other) const {
  if (m_nCount != other.m_nCount) return FALSE;
  for (std::size_t i = 0; i < m_cards.size(); ++i) {
    const auto& a = m_cards[i];
    const auto& b = other.m_cards[i];
    if ((a == nullptr) != (b == nullptr)) return FALSE;
    if (a && *a != *b) return FALSE;
  }
  return TRUE;
}

BOOL CNX_ControlCardManager::SetControlCard(int nSlot, CNX_ControlCard* pCard) {
  if (nSlot < 0 || nSlot >= kSlots || pCard == nullptr) return FALSE;
  RemoveControlCard(nSlot);
  m_cards[static_cast<std::size_t>(nSlot)].reset(pCard);
  ++m_nCount;
  return TRUE;
}

int CNX_ControlCardManager::RemoveControlCard(int nSlot) {
  if (nSlot < 0 || nSlot >= kSlots || !m_cards[static_cast<std::size_t>(nSlot)]) return 0;
  m_cards[static_cast<std::size_t>(nSlot)].reset();
  if (m_nCount > 0) --m_nCount;
  return m_nCount;
}

void CNX_ControlCardManager::RemoveAllCards() {
  for (auto& card : m_cards) card.reset();
  m_nCount = 0;
}

CNX_ControlCard* CNX_ControlCardManager::GetControlCard(int nSlot) const {
  if (nSlot < 0 || nSlot >= kSlots) return nullptr;
  return m_cards[static_cast<std::size_t>(nSlot)].get();
}

BOOL CNX_ControlCardManager::IsCardPresent(int nSlot) const {
  const CNX_ControlCard* pCard = GetControlCard(nSlot);
  return pCard != nullptr && pCard->IsPresent();
}

CNX_ControlCard* CNX_ControlCardManager::GetActiveCard() const {
  for (const auto& card : m_cards) {
    if (card && card->IsPresent() && card->IsActive()) return card.get();
  }
  return nullptr;
}

BOOL CNX_ControlCardManager::IsInDipSwitchMode() const {
  const CNX_ControlCard* pCard = GetActiveCard();
  return pCard != nullptr && pCard->GetProgramMode() == 0;
}

void CNX_ControlCardManager::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kVersion << static_cast<WORD>(m_nCount);
    for (std::size_t i = 0; i < m_cards.size(); ++i) {
      if (!m_cards[i]) continue;
      ar << static_cast<WORD>(i);
      m_cards[i]->Serialize(ar);
    }
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, kVersion, kVersion, kControlCardManagerClass, "version")) return;
  RemoveAllCards();
  // Two slots; a card record is at least its version word and slot word.
  const int nCount = ReadCount16(ar, 0xFFFF, kControlCardManagerClass, "count", 4);
  for (int i = 0; i < nCount; ++i) {
    const LONGLONG nOffset = ar.GetOffset();
    WORD wSlot = 0;
    ar >> wSlot;
    CheckIndexBound(ar, wSlot, kSlots - 1, kControlCardManagerClass, "slot", nOffset);
    auto pCard = std::make_unique<CNX_ControlCard>();
    pCard->Serialize(ar);
    SetControlCard(wSlot, pCard.release());
  }
}
