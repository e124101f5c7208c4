// CEditMonitoringParametricSettingsDialog: the list of a parametric key's
// monitoring rules (the conditions it watches), edited with the monitoring
// rule editor.
#pragma once

#include "editor/ui/alarms/EditParametricSettingsDialog.h"

class CEditMonitoringParametricSettingsDialog : public CEditParametricSettingsDialog {
  DECLARE_DYNAMIC(CEditMonitoringParametricSettingsDialog)
 public:
  static constexpr UINT IDD = 381;

  explicit CEditMonitoringParametricSettingsDialog(CWnd* pParent = nullptr);
  ~CEditMonitoringParametricSettingsDialog() override;

 protected:
  std::unique_ptr<CEditParametricInformation> CreateRuleEditor() override;
};
