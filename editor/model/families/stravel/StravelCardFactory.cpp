#include "editor/model/families/stravel/StravelCardFactory.h"

#include "editor/model/families/stravel/StravelSyncCard.h"

CCard* CStravelCardFactory::CreateCard(int nKind) {
  if (nKind != CStravelSyncCard::kKind) return new CCard;
  auto* pCard = new CStravelSyncCard;
  pCard->SetSlot(0);
  pCard->SetPosition(0);
  return pCard;
}

CCard* CStravelCardFactory::CreateCard(int nKind, int nSlot, int nPosition) {
  CCard* pCard = CreateCard(nKind);
  pCard->SetSlot(nSlot);
  pCard->SetPosition(nPosition);
  return pCard;
}
