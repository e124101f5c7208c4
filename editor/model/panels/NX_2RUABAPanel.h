// CNX_2RUABAPanel: the two-rack-unit ABA panels (models 37-39): 48 category
// keys and five windows. Its device record is the ABA panel's followed by
// one w16 (1, skipped on load).
#pragma once

#include "editor/model/panels/NX_ABAPanel.h"

class CNX_2RUABAPanel : public CNX_ABAPanel {
  DECLARE_SERIAL(CNX_2RUABAPanel)
 public:
  CNX_2RUABAPanel();
  CNX_2RUABAPanel(const CNX_2RUABAPanel& other);
  ~CNX_2RUABAPanel() override;

  CNX_2RUABAPanel& operator=(const CNX_2RUABAPanel& other);
  using CNX_ABAPanel::operator=;
  void SerializeDevice(CArchive& ar) override;
  // 48 category keys and five windows, then the ABA defaults.
  void SetDefaults() override;
  // The panel's page of key caps (KeyCapLayouts.cpp).
  void PrintKeyCaps(CNX_KeyCapJob* pJob, CDC* pDC) override;

  void MarkDestination(int nDestination, int bOn);
  void MarkSource(int nSource, int bOn);

 protected:
  BOOL AcceptsModel(int nModel) const override { return nModel >= 37 && nModel <= 39; }
};
