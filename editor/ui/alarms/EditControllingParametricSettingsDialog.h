// CEditControllingParametricSettingsDialog: the list of a parametric key's
// control rules (the settings sent when the key is pressed), edited with
// the control rule editor. Control rules carry no logical operator.
#pragma once

#include "editor/ui/alarms/EditParametricSettingsDialog.h"

class CEditControllingParametricSettingsDialog : public CEditParametricSettingsDialog {
  DECLARE_DYNAMIC(CEditControllingParametricSettingsDialog)
 public:
  static constexpr UINT IDD = 382;

  explicit CEditControllingParametricSettingsDialog(CWnd* pParent = nullptr);
  ~CEditControllingParametricSettingsDialog() override;

 protected:
  std::unique_ptr<CEditParametricInformation> CreateRuleEditor() override;
};
