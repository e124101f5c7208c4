/*
 * Lets the user pick the source of a key and set its status-only or joystick variant. The list
 * index is the source number and is written to the definition on each change. The variant boxes
 * and their codes are left to the base class, which keeps the source when it changes the code.
 */
#include "editor/ui/paneledit/buttons/NX_EditSourceButton.h"

#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/widgets/IconCombo.h"
#include "platform/ui/UiMessages.h"

IMPLEMENT_DYNAMIC(CNX_EditSourceButton, CNX_EditRoutingButton)

CNX_EditSourceButton::CNX_EditSourceButton() : CNX_EditRoutingButton(1, 19, 17) {
  MapControl(CBN_SELCHANGE, IDC_SOURCE, [this] { OnSourceChanged(); });
}

void CNX_EditSourceButton::CreateControls() {
  m_pSources = AddIconCombo(IDC_SOURCE, "SourceSelect");
  AddStatic("Source", 65535, "SourceLegend");
  AddVariantBoxes();
}

void CNX_EditSourceButton::LoadValues() {
  FillSources(*m_pSources);
  m_nSource = m_pDefinition->GetSource();
  SelectEntry(*m_pSources, m_nSource);
  // Loaded last, as it may disable boxes and write the function back to the definition.
  LoadVariant();
}

void CNX_EditSourceButton::OnSourceChanged() {
  const int nSel = m_pSources->GetCurSel();
  // No selection gives a negative index, which must not be stored as a source.
  if (nSel < 0) return;
  m_nSource = nSel;
  m_pDefinition->SetSource(nSel);
}
