// CNX_AltrivonMatrixCardManager: the matrix cards of one frame in a table
// of 256 slot positions (owned); positions below the slot count may be
// empty.
//
// Stored record, version 2 (reads 1-2): w16 version | w16 slot count |
// w16 card count | per card: w16 position, the card (the version-1 card
// form under manager version 1, the versioned form otherwise). Reading
// empties the table first; a slot count above 256 or a position outside
// 0..slot count-1 refuses the record.
#pragma once

#include <array>
#include <memory>

#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "platform/core/Object.h"

class CArchive;
class CWordArray;

class CNX_AltrivonMatrixCardManager : public CObject {
  DECLARE_SERIAL(CNX_AltrivonMatrixCardManager)
 public:
  static constexpr WORD kVersion = 2;
  static constexpr int kPositions = 256;

  CNX_AltrivonMatrixCardManager();
  CNX_AltrivonMatrixCardManager(const CNX_AltrivonMatrixCardManager& other);
  ~CNX_AltrivonMatrixCardManager() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_AltrivonMatrixCardManager& operator=(const CNX_AltrivonMatrixCardManager& other);
  virtual BOOL operator==(const CNX_AltrivonMatrixCardManager& other) const;
  virtual BOOL operator!=(const CNX_AltrivonMatrixCardManager& other) const { return !(*this == other); }
  BOOL CompareIgnoringParameters(const CNX_AltrivonMatrixCardManager& other, int* pParamsEqual) const;

  int GetSlotCount() const { return m_nSlotCount; }
  void SetSlotCount(int n) { m_nSlotCount = n; }
  int GetCardCount() const { return m_nCardCount; }
  // Puts the card at the position of the slot count; nothing (the caller
  // keeps the card) when 256 positions are in use or no card is given.
  void AddCard(CNX_AltrivonMatrixCard* pCard);
  void SetCard(int nPosition, CNX_AltrivonMatrixCard* pCard);
  // The new card count, 0 when nothing was removed.
  int RemoveCard(int nPosition);
  void RemoveCardBySlot(int nSlot, int nCardType);
  // Deletes every card; the slot count stays.
  void RemoveAll();
  // Deletes every card; both counts 0.
  void RemoveAllCards();
  CNX_AltrivonMatrixCard* GetCard(int nPosition) const;
  BOOL HasCard(int nPosition) const { return GetCard(nPosition) != nullptr; }
  BOOL IsCardInstalled(int nPosition) const;
  CNX_AltrivonMatrixCard* FindCard(int nSlot, int nCardType) const;
  BOOL IsCardUsable(int nSlot, int nCardType) const;
  BOOL HasVideoOutputCard(int nSlot) const;
  void CountInputOutputCards(int& nInputs, int& nOutputs) const;
  void GetHighestSlots(int& nInputSlot, int& nOutputSlot) const;
  // Input cards: back panel 0, 8 inputs, 0 outputs; output cards: back
  // panel 0, 0 inputs, 8 outputs; other cards untouched.
  void SetDefaultPortCounts();
  void SyncParameterManagers();
  void ResetMixedStates();

  // I/O start positions: running totals of the input cards' inputs and the
  // output cards' outputs in position order; a card reporting no ports
  // counts the "PhysicalPerInputCard" / "PhysicalPerOutputCard" preference
  // (8). Output cards of an empty module position (back panel flags 14) are
  // skipped by the assignment, counted by the lists.
  void AssignIOStartPositions();
  void GetIOStartPositions(CWordArray& inputStarts, CWordArray& outputStarts) const;
  // Per input (output) card in position order: slot, port count and start.
  void GetInputPortBlocks(CWordArray& slots, CWordArray& counts, CWordArray& starts, int nFlag) const;
  void GetOutputPortBlocks(CWordArray& slots, CWordArray& counts, CWordArray& starts, int nFlag) const;

  // Daughter cards by combined index (position x 4 + daughter 0..3).
  int GetDaughterCardPresent(int nCombined) const;
  void SplitDaughterIndex(int nCombined, int& nPosition, int& nDaughter) const;
  // The even position of a card with a present daughter card, preferring
  // one with an output monitor card; -1 when none.
  int FindCardWithDaughterCards() const;

 private:
  BOOL InRange(int nPosition) const { return nPosition >= 0 && nPosition < m_nSlotCount && nPosition < kPositions; }

  int m_nCardCount = 0;
  int m_nSlotCount = 0;
  std::array<std::unique_ptr<CNX_AltrivonMatrixCard>, kPositions> m_cards;
};
