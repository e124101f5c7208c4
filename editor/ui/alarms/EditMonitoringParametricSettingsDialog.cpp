/*
 * Gives the shared settings dialog its monitoring template and titles, with the logical operator
 * on, and supplies the monitoring rule editor through CreateRuleEditor.
 */
#include "editor/ui/alarms/EditMonitoringParametricSettingsDialog.h"

#include "editor/ui/alarms/EditMonitoringParametricInformation.h"

IMPLEMENT_DYNAMIC(CEditMonitoringParametricSettingsDialog, CEditParametricSettingsDialog)

CEditMonitoringParametricSettingsDialog::CEditMonitoringParametricSettingsDialog(CWnd* pParent)
    : CEditParametricSettingsDialog(IDD, "Edit Monitoring Parametric Settings Dialog", "Parametric Monitoring Setup - %s",
                                    TRUE, pParent) {}

CEditMonitoringParametricSettingsDialog::~CEditMonitoringParametricSettingsDialog() = default;

std::unique_ptr<CEditParametricInformation> CEditMonitoringParametricSettingsDialog::CreateRuleEditor() {
  // The caller owns the new editor, which has this dialog as its parent window.
  return std::make_unique<CEditMonitoringParametricInformation>(this);
}
