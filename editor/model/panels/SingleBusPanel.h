// CSingleBusPanel: the single-bus soft panel of the control program (device type
// 0x1C, panel model 31). Its editor works on the document's panels and
// comes with the button panel editors.
//
// Device record: the soft panel's, then w16 1.
#pragma once

#include "editor/model/panels/SoftControlPanel.h"

class CSingleBusPanel : public CSoftControlPanel {
  DECLARE_SERIAL(CSingleBusPanel)
 public:
  CSingleBusPanel();
  CSingleBusPanel(const CSingleBusPanel& other);
  ~CSingleBusPanel() override;

  CSingleBusPanel& operator=(const CSingleBusPanel& other);
  using CSoftControlPanel::operator=;
  void SerializeDevice(CArchive& ar) override;
};
