// CNX_EditFunctionButton: the editor of the argument-less keys (Take,
// Shift, Clear All, the scroll and window keys, ...): one radio button a
// code, enabled when the panel allows it.
#pragma once

#include "editor/ui/paneledit/buttons/NX_EditButtonFuncWnd.h"

class CNX_EditFunctionButton : public CNX_EditButtonFuncWnd {
  DECLARE_DYNAMIC(CNX_EditFunctionButton)
 public:
  static constexpr UINT IDC_FIRST = 700;
  static constexpr int kChoices = 13;
  CNX_EditFunctionButton();

 protected:
  const char* GetSection() const override { return "EditFunctionButtonPositions"; }
  void CreateControls() override;
  void LoadValues() override;
};
