/*
 * Gives the shared settings dialog its blink template, titles and operator setting, and supplies
 * the matching rule editor through CreateRuleEditor.
 */
#include "editor/ui/alarms/EditBlinkingParametricSettingsDialog.h"

#include "editor/ui/alarms/EditBlinkingParametricInformation.h"

IMPLEMENT_DYNAMIC(CEditBlinkingParametricSettingsDialog, CEditParametricSettingsDialog)

CEditBlinkingParametricSettingsDialog::CEditBlinkingParametricSettingsDialog(CWnd* pParent)
    : CEditParametricSettingsDialog(IDD, "Edit Monitoring Parametric Settings (Blink) Dialog",
                                    "Parametric Monitoring (Blink) Setup - %s", TRUE, pParent) {}

CEditBlinkingParametricSettingsDialog::~CEditBlinkingParametricSettingsDialog() = default;

std::unique_ptr<CEditParametricInformation> CEditBlinkingParametricSettingsDialog::CreateRuleEditor() {
  // The caller owns the new editor, which has this dialog as its parent window.
  return std::make_unique<CEditBlinkingParametricInformation>(this);
}
