// CNX_PortCardOptions: what the card-aware dealing of a matrix's ports asks
// of the frame that holds the cards: whether the configured card in a slot
// carries the plug-in option that gives each component one port of the
// card (DX on input cards, MX on output cards). The Stravel frame answers
// it from its configured cards; the component manager knows no frame.
#pragma once

#include "platform/core/WinTypes.h"

class CNX_PortCardOptions {
 public:
  virtual ~CNX_PortCardOptions() = default;
  // bInput: the input card of the slot and its DX option, else the output
  // card and its MX option. FALSE when the slot holds no such card.
  virtual BOOL HasSinglePortOption(int nSlot, BOOL bInput) const = 0;
};
