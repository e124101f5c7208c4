// CNX_ControlCardManager: the two control-card slots of a router frame. A new
// manager holds card 0 ("Ctrl Card 0"); the count always equals the number
// of filled slots.
//
// Stored record, version 1 only:
//   w16 1 | w16 count | per card: w16 slot, the card's record
// A slot other than 0 or 1 refuses the record (an archive error in every
// mode): the card cannot be placed and the rest would be misread.
#pragma once

#include <array>
#include <memory>

#include "platform/core/Object.h"

class CArchive;
class CNX_ControlCard;

class CNX_ControlCardManager : public CObject {
  DECLARE_SERIAL(CNX_ControlCardManager)
 public:
  static constexpr WORD kVersion = 1;
  static constexpr int kSlots = 2;

  CNX_ControlCardManager();
  CNX_ControlCardManager(const CNX_ControlCardManager& other);
  ~CNX_ControlCardManager() override;

  void Serialize(CArchive& ar) override;
  CNX_ControlCardManager& operator=(const CNX_ControlCardManager& other);
  BOOL operator==(const CNX_ControlCardManager& other) const;
  BOOL operator!=(const CNX_ControlCardManager& other) const { return !(*this == other); }

  // Takes ownership of pCard for slot 0 or 1 (the card there is deleted);
  // for another slot or no card nothing happens (and pCard stays the
  // caller's).
  BOOL SetControlCard(int nSlot, CNX_ControlCard* pCard);
  // Returns the new count, 0 when nothing was removed.
  int RemoveControlCard(int nSlot);
  void RemoveAllCards();
  CNX_ControlCard* GetControlCard(int nSlot) const;
  CNX_ControlCard* GetCard(int nSlot) const { return GetControlCard(nSlot); }
  int GetCardCount() const { return m_nCount; }
  BOOL IsCardPresent(int nSlot) const;
  // The first present and active card in slot order, or nullptr.
  CNX_ControlCard* GetActiveCard() const;
  BOOL IsInDipSwitchMode() const;

 private:
  std::array<std::unique_ptr<CNX_ControlCard>, kSlots> m_cards;
  int m_nCount = 0;
};
