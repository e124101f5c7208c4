// CNX_EditSourceButton: the editor of Source keys (plain, joystick and
// status-only): the logical source and the variant boxes.
#pragma once

#include "editor/ui/paneledit/buttons/NX_EditRoutingButton.h"

class CIconCombo;

class CNX_EditSourceButton : public CNX_EditRoutingButton {
  DECLARE_DYNAMIC(CNX_EditSourceButton)
 public:
  CNX_EditSourceButton();

 protected:
  const char* GetSection() const override { return "EditSourcePositions"; }
  void CreateControls() override;
  void LoadValues() override;

 private:
  void OnSourceChanged();
  CIconCombo* m_pSources = nullptr;
  int m_nSource = 0;
};
