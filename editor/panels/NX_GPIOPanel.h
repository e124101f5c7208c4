// CNX_GPIOPanel: a GPI panel of the XY family (models 21-28): contacts
// instead of labelled keys, assigned in the GPI panel file beside the
// database. It has no members of its own and stores exactly as an XY panel.
#pragma once

#include "editor/panels/XYControlPanel.h"

class CNX_GPIOPanel : public CXYControlPanel {
  DECLARE_SERIAL(CNX_GPIOPanel)
 public:
  CNX_GPIOPanel();
  CNX_GPIOPanel(const CNX_GPIOPanel& other);
  ~CNX_GPIOPanel() override;

  CNX_GPIOPanel& operator=(const CNX_GPIOPanel& other);
  using CXYControlPanel::operator=;
  int GetPanelTraitA() const override { return 0; }
  int GetPanelTraitB() const override { return 0; }
  // For models 21-28: model, key counts, hardware code and device type;
  // other models change nothing. The keys are not trimmed.
  void SetPanelModel(int nModel) override;
  int ChangeGPIModel(int nModel);
};
