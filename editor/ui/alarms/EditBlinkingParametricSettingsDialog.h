// CEditBlinkingParametricSettingsDialog: the list of a parametric key's
// blink rules (the conditions under which the key blinks), edited with the
// blink rule editor.
#pragma once

#include "editor/ui/alarms/EditParametricSettingsDialog.h"

class CEditBlinkingParametricSettingsDialog : public CEditParametricSettingsDialog {
  DECLARE_DYNAMIC(CEditBlinkingParametricSettingsDialog)
 public:
  static constexpr UINT IDD = 385;

  explicit CEditBlinkingParametricSettingsDialog(CWnd* pParent = nullptr);
  ~CEditBlinkingParametricSettingsDialog() override;

 protected:
  std::unique_ptr<CEditParametricInformation> CreateRuleEditor() override;
};
