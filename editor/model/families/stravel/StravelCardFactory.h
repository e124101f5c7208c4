// CStravelCardFactory: makes the cards of a Stravel frame by kind: kind 1 a
// sync card (with its four ports), any other kind a plain card. The caller
// owns the card.
#pragma once

class CCard;

class CStravelCardFactory {
 public:
  virtual ~CStravelCardFactory() = default;
  // Slot 0 and position 0.
  static CCard* CreateCard(int nKind);
  static CCard* CreateCard(int nKind, int nSlot, int nPosition);
};
