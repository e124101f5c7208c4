/*
 * Gives the shared settings dialog its controlling template and titles, turns the logical operator
 * off, and supplies the control rule editor through CreateRuleEditor.
 */
#include "editor/ui/alarms/EditControllingParametricSettingsDialog.h"

#include "editor/ui/alarms/EditControllingParametricInformation.h"

IMPLEMENT_DYNAMIC(CEditControllingParametricSettingsDialog, CEditParametricSettingsDialog)

CEditControllingParametricSettingsDialog::CEditControllingParametricSettingsDialog(CWnd* pParent)
    : CEditParametricSettingsDialog(IDD, "Edit Controlling Parametric Settings Dialog",
                                    "Parametric Controlling Setup - %s", FALSE, pParent) {}

CEditControllingParametricSettingsDialog::~CEditControllingParametricSettingsDialog() = default;

std::unique_ptr<CEditParametricInformation> CEditControllingParametricSettingsDialog::CreateRuleEditor() {
  // The caller owns the new editor, which has this dialog as its parent window.
  return std::make_unique<CEditControllingParametricInformation>(this);
}
