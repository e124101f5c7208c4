// CStravelXpointCardMng: the crosspoint cards of one Stravel frame, in
// order, owned.
//
// Stored record: i32 version 1 | i32 card count | the cards' records (no
// class tag). Another version word reads nothing more and keeps the list
// (an archive error in a database file); a card count that the bytes left
// cannot hold refuses the record before anything is allocated.
#pragma once

#include <memory>
#include <vector>

#include "editor/model/families/stravel/StravelXpointCard.h"

class CWordArray;

class CStravelXpointCardMng : public CObject {
 public:
  static constexpr LONG kVersion = 1;

  CStravelXpointCardMng();
  CStravelXpointCardMng(const CStravelXpointCardMng& other);
  ~CStravelXpointCardMng() override;

  void Serialize(CArchive& ar) override;
  CStravelXpointCardMng& operator=(const CStravelXpointCardMng& other);
  BOOL operator==(const CStravelXpointCardMng& other) const;
  BOOL operator!=(const CStravelXpointCardMng& other) const { return !operator==(other); }

  int GetCount() const { return static_cast<int>(m_cards.size()); }
  CStravelXpointCard* GetCard(int nIndex) const;
  // Takes the card over; returns its index.
  int AddCard(CStravelXpointCard* pCard);
  // Stores the card at the index of its slot (the card there deleted) and
  // returns it; -1 (the caller keeps the card) for a slot outside the list.
  int ReplaceCardAtSlot(CStravelXpointCard* pCard);
  // Appends default cards with slots 0, 1, ...: 2 for the frame sizes 6
  // and 9, 4 for 7, 8 for 8 and any other code.
  void CreateCards(int nFrameSize);
  void RemoveAllCards() { m_cards.clear(); }
  void GetPresentFlags(CWordArray& flags) const;
  CStravelXpointCard* FindCardBySlot(int nSlot) const;

 private:
  std::vector<std::unique_ptr<CStravelXpointCard>> m_cards;
};
