// CNX_EditRouterTake: the editor of Crosspoint keys (plain, joystick and
// status-only): destination, source and the variant boxes.
#pragma once

#include "editor/ui/paneledit/buttons/NX_EditRoutingButton.h"

class CIconCombo;

class CNX_EditRouterTake : public CNX_EditRoutingButton {
  DECLARE_DYNAMIC(CNX_EditRouterTake)
 public:
  CNX_EditRouterTake();

 protected:
  const char* GetSection() const override { return "EditCrosspointPositions"; }
  void CreateControls() override;
  void LoadValues() override;

 private:
  void OnListChanged();
  CIconCombo* m_pDestinations = nullptr;
  CIconCombo* m_pSources = nullptr;
  int m_nDestination = 0;
  int m_nSource = 0;
};
