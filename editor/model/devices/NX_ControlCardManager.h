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

#include "common/RouterDatabaseObject.h"
#include "platform/core/Object.h"

class CArchive;
class CNX_ControlCard;
struct IDevice;

class CNX_ControlCardManager : public CObject, public RouterDatabaseObject<IDevice> {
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

  // ---- the router service: the cards are the child rows of kind 3 under
  // the frame's device row (nOwner), in the service's order.
  // Removes the listed rows beyond the card count, then saves the k-th
  // filled card under the k-th row; a card the service lists no row for is
  // not saved (the service makes the rows). False when a list could not be
  // read or made; a failing service call is thrown on (CComError).
  bool SaveToService(int nOwner, IDevice* pService) override;
  // Empties the manager, then makes one card per listed row in order (the
  // first two: slots 0 and 1), its position as its index, and reads it.
  // The firmware version keeps its default.
  bool ReadFromService(int nOwner, IDevice* pService, int nRowId) override;
  int AddToService(int, IDevice*) override { return 0; }
  bool UpdateInService(int, IDevice*, int) override { return false; }
  // Removes the row (nRowId) and what hangs off it.
  bool RemoveFromService(int nOwner, IDevice* pService, int nRowId) override;

 private:
  std::array<std::unique_ptr<CNX_ControlCard>, kSlots> m_cards;
  int m_nCount = 0;
};
