/*
 * Lets the user choose one destination for a key and writes the choice straight into the key's
 * definition. CreateControls must run before LoadValues, which fills the list and selects the
 * stored destination. The list's item index is itself the destination number, so no separate item
 * value is read.
 */
#include "editor/ui/paneledit/buttons/NX_EditDestinationButton.h"

#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/widgets/IconCombo.h"
#include "platform/ui/UiMessages.h"

IMPLEMENT_DYNAMIC(CNX_EditDestinationButton, CNX_EditButtonFuncWnd)

CNX_EditDestinationButton::CNX_EditDestinationButton() {
  MapControl(CBN_SELCHANGE, IDC_DESTINATION, [this] { OnDestinationChanged(); });
}

void CNX_EditDestinationButton::CreateControls() {
  m_pDestinations = AddIconCombo(IDC_DESTINATION, "DestinationSelect");
  AddStatic("Destination", 65535, "DestLegend");
}

void CNX_EditDestinationButton::LoadValues() {
  FillDestinations(*m_pDestinations);
  m_nDestination = m_pDefinition->GetDestination();
  SelectEntry(*m_pDestinations, m_nDestination);
}

void CNX_EditDestinationButton::OnDestinationChanged() {
  const int nSel = m_pDestinations->GetCurSel();
  // With no entry selected GetCurSel returns a negative value; returning here keeps that out of
  // the definition, which holds its former destination.
  if (nSel < 0) return;
  m_nDestination = nSel;
  m_pDefinition->SetDestination(nSel);
}
