/*
 * Extends the source window editor with a list of destinations and writes the chosen one straight
 * to the definition. This class and its base each keep their own typed pointer to the same
 * definition, so SetDefinition must reach both. It comes before ShowControls, which reads the
 * definition to select the current destination.
 */
#include "editor/ui/panels/NX_EditSingleBusWindowDefinition.h"

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/panels/NX_WindowDefinition.h"
#include "editor/widgets/IconCombo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditSingleBusWindowDefinition, CNX_EditSourceWindowDefinition)

CNX_EditSingleBusWindowDefinition::CNX_EditSingleBusWindowDefinition() = default;
CNX_EditSingleBusWindowDefinition::~CNX_EditSingleBusWindowDefinition() {
  m_pDestinations.reset();
  m_pDestinationGroup.reset();
}

// A definition of another kind leaves the pointer null; the box then gets no selection and
// OnCommand leaves its messages to the base.
void CNX_EditSingleBusWindowDefinition::SetDefinition(CNX_WindowDefinition* pDefinition) {
  m_pDefinition = dynamic_cast<CNX_SingleBusWindowDefinition*>(pDefinition);
  CNX_EditSourceWindowDefinition::SetDefinition(pDefinition);
}

void CNX_EditSingleBusWindowDefinition::ShowControls() {
  CNX_EditSourceWindowDefinition::ShowControls();
  // The controls are created on the first call only; later calls just place and refill them.
  if (!m_pDestinationGroup) {
    const CRect placeholder(0, 0, 10, 10);
    m_pDestinationGroup = std::make_unique<CButton>();
    m_pDestinationGroup->Create("Controlled Destination", WS_CHILD | BS_GROUPBOX, placeholder, this, IDC_STATUS_LEVEL);
    m_pDestinations = std::make_unique<CIconCombo>();
    m_pDestinations->Create(WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS, placeholder, this,
                            IDC_DESTINATION);
    TakeDialogFont(m_pDestinationGroup.get());
    TakeDialogFont(m_pDestinations.get());
    if (GetParentDialog()) m_pDestinations->SetTextFont(GetParentDialog()->GetFont());
  }
  Place(kSection, "ControlledDestinationGroupBox", m_pDestinationGroup.get(), TRUE);
  Place(kSection, "ControlledDestination", m_pDestinations.get(), TRUE);
  // Without the reset, each further ShowControls would add the names again.
  m_pDestinations->ResetIcons();
  const CNX_EditorContext& ctx = GetEditorContext();
  // No destination is skipped, so the position in the list is the destination number. The
  // selection below and OnCommand both rely on this.
  for (int d = 0; d < ctx.GetDestinationCount(); ++d) {
    CString name;
    ctx.GetDestinationName(d, name);
    m_pDestinations->AddIcon(nullptr, name);
  }
  if (m_pDefinition) m_pDestinations->SetCurSel(m_pDefinition->GetDestination());
}

BOOL CNX_EditSingleBusWindowDefinition::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (m_pDefinition && LOWORD(wParam) == IDC_DESTINATION && HIWORD(wParam) == CBN_SELCHANGE) {
    const int position = m_pDestinations->GetCurSel();
    // A position of -1 means no selection and is not stored.
    if (position >= 0) m_pDefinition->SetDestination(position);
    return TRUE;
  }
  return CNX_EditSourceWindowDefinition::OnCommand(wParam, lParam);
}
