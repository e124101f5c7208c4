// CNX_MorvessaFrameCardsGUI: the picture of a Morvessa frame's card slots,
// one strip per slot coloured by the card's class, with " OM " on cards
// that carry an output monitor card. Every installed card is a "Slot%d" hot
// spot; empty slots read "Empty Slot" and have none.
#pragma once

#include "editor/ui/hotspots/NX_HotSpotManager.h"
#include "platform/core/String.h"

class CNX_AltrivonMatrixCard;
class CNX_AltrivonMatrixCardManager;
class CNX_MorvessaRouter;

class CNX_MorvessaFrameCardsGUI : public CNX_HotSpotManager {
 public:
  CNX_MorvessaFrameCardsGUI();
  ~CNX_MorvessaFrameCardsGUI() override;

  // Shows the frame's cards and rebuilds the hot spots (the frame stays the
  // caller's and must outlive the picture).
  void SetFrame(CNX_MorvessaRouter* pFrame);
  CNX_MorvessaRouter* GetFrame() const { return m_pFrame; }
  void BuildHotSpots();
  // The strip's text and colour; a null card is an empty slot.
  static void GetCardText(const CNX_AltrivonMatrixCard* pCard, CString& strText, COLORREF& colour);
  // The slots drawn: the configured height with an active programmed
  // control card, else the detected one.
  int Height() const;

 protected:
  void OnPaint() override;

 private:
  CNX_MorvessaRouter* m_pFrame = nullptr;
  CNX_AltrivonMatrixCardManager* m_pCards = nullptr;
};
