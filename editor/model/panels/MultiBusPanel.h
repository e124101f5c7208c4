// CMultiBusPanel: the multi-bus soft panel of the control program (device type
// 0x1D, panel model 32). Its editor works on the document's panels and
// comes with the button panel editors.
//
// Device record: the soft panel's, then w16 1.
#pragma once

#include "editor/model/panels/SoftControlPanel.h"

class CMultiBusPanel : public CSoftControlPanel {
  DECLARE_SERIAL(CMultiBusPanel)
 public:
  CMultiBusPanel();
  CMultiBusPanel(const CMultiBusPanel& other);
  ~CMultiBusPanel() override;

  CMultiBusPanel& operator=(const CMultiBusPanel& other);
  using CSoftControlPanel::operator=;
  void SerializeDevice(CArchive& ar) override;
};
