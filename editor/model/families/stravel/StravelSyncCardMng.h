// CStravelSyncCardMng: the sync cards of one Stravel frame, in order, owned.
//
// Stored record: i32 version 1 | i32 card count | the cards' records.
// Another version word reads nothing more and keeps the list (an archive
// error in a database file); a card count that the bytes left cannot hold
// refuses the record before anything is allocated.
#pragma once

#include <memory>
#include <vector>

#include "editor/model/families/stravel/StravelSyncCard.h"

class CStravelSyncCardMng : public CObject {
 public:
  static constexpr LONG kVersion = 1;

  CStravelSyncCardMng();
  CStravelSyncCardMng(const CStravelSyncCardMng& other);
  ~CStravelSyncCardMng() override;

  void Serialize(CArchive& ar) override;
  CStravelSyncCardMng& operator=(const CStravelSyncCardMng& other);
  BOOL operator==(const CStravelSyncCardMng& other) const;
  BOOL operator!=(const CStravelSyncCardMng& other) const { return !operator==(other); }
  BOOL SettingsEqual(const CStravelSyncCardMng& other) const;

  int GetCount() const { return static_cast<int>(m_cards.size()); }
  CStravelSyncCard* GetCard(int nIndex) const;
  // Takes the card over; returns its index.
  int AddCard(CStravelSyncCard* pCard);
  // A sync card with slot 0 and position 1; returns its index.
  int AddDefaultCard();
  void RemoveAllCards() { m_cards.clear(); }
  void CopyDetectedSyncTypes(const CStravelSyncCardMng& other);
  // The name of that port of that card; empty when either is missing.
  CString GetSyncPortText(int nCard, int nPort) const;

 private:
  std::vector<std::unique_ptr<CStravelSyncCard>> m_cards;
};
