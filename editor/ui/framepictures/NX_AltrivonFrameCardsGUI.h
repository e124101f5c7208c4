// CNX_AltrivonFrameCardsGUI: the picture of the cards an Altrivon frame
// reported, one cell per card position over the frame's detected height; a
// tall frame shows its cross-point card as a middle band between two rows
// of 16 daughter-card cells. Every card cell is a hot spot ("Slot%d",
// "Xpoint Card") of the hot-spot window; empty positions are grey and
// have none.
#pragma once

#include "editor/ui/hotspots/NX_HotSpotManager.h"
#include "platform/core/String.h"

class CNX_AltrivonFrame;
class CNX_AltrivonMatrixCard;
class CNX_AltrivonMatrixCardManager;

class CNX_AltrivonFrameCardsGUI : public CNX_HotSpotManager {
 public:
  // Label modes: a card position, a daughter-card cell, the cross-point band.
  enum { kCardMode = 0, kDaughterMode = 1, kCrossPointMode = 2 };

  CNX_AltrivonFrameCardsGUI();
  ~CNX_AltrivonFrameCardsGUI() override;

  // Shows the frame's cards and rebuilds the hot spots (the frame stays the
  // caller's and must outlive the picture).
  void SetFrame(CNX_AltrivonFrame* pFrame, void* pExtra = nullptr);
  CNX_AltrivonFrame* GetFrame() const { return m_pFrame; }
  void BuildHotSpots();
  // The text and colour of a cell; a null card is an empty one.
  static void GetCardLabel(int nIndex, int nMode, const CNX_AltrivonMatrixCard* pCard, CString& strText,
                           COLORREF& colour);

 protected:
  void OnPaint() override;

 private:
  bool IsTall() const;
  void DrawCard(CDC& dc, const CRect& cell, const CNX_AltrivonMatrixCard* pCard, int nIndex, int nMode);

  CNX_AltrivonFrame* m_pFrame = nullptr;
  CNX_AltrivonMatrixCardManager* m_pCards = nullptr;
  void* m_pExtra = nullptr;
};
