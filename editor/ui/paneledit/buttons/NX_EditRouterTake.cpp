/*
 * Edits a destination and source pair along with the key's status-only and joystick variants. The
 * list index is the number itself in both lists, and both numbers are kept as members because the
 * definition takes them as a pair. The base class handles the variant boxes, which change the
 * function code and keep the arguments.
 */
#include "editor/ui/paneledit/buttons/NX_EditRouterTake.h"

#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/widgets/IconCombo.h"
#include "platform/ui/UiMessages.h"

IMPLEMENT_DYNAMIC(CNX_EditRouterTake, CNX_EditRoutingButton)

CNX_EditRouterTake::CNX_EditRouterTake() : CNX_EditRoutingButton(3, 20, 18) {
  // Both lists share a handler that reads the two selections afresh, so it need not know which one
  // changed.
  MapControl(CBN_SELCHANGE, IDC_DESTINATION, [this] { OnListChanged(); });
  MapControl(CBN_SELCHANGE, IDC_SOURCE, [this] { OnListChanged(); });
}

void CNX_EditRouterTake::CreateControls() {
  m_pDestinations = AddIconCombo(IDC_DESTINATION, "DestinationSelect");
  m_pSources = AddIconCombo(IDC_SOURCE, "SourceSelect");
  AddStatic("Destination", 65535, "DestLegend");
  AddStatic("Source", 65535, "SourceLegend");
  AddVariantBoxes();
}

void CNX_EditRouterTake::LoadValues() {
  FillDestinations(*m_pDestinations);
  FillSources(*m_pSources);
  m_pDefinition->GetCrosspoint(m_nDestination, m_nSource);
  SelectEntry(*m_pDestinations, m_nDestination);
  SelectEntry(*m_pSources, m_nSource);
  // Comes after the crosspoint is read; for a status-only or joystick key it writes the function
  // back with the arguments the definition holds.
  LoadVariant();
}

// Either list changes its own number; the other keeps its number.
void CNX_EditRouterTake::OnListChanged() {
  // A list without a selection gives a negative index, which must not replace the number read
  // earlier. With source 7 stored but not listed, picking destination 4 writes the pair 4 and 7.
  if (m_pDestinations->GetCurSel() >= 0) m_nDestination = m_pDestinations->GetCurSel();
  if (m_pSources->GetCurSel() >= 0) m_nSource = m_pSources->GetCurSel();
  m_pDefinition->SetCrosspoint(m_nDestination, m_nSource);
}
