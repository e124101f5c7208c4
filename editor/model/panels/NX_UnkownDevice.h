// CNX_UnkownDevice: stands in the database for a panel whose model the
// editor does not know (device type 0x1A, model 40, hardware code 24). It
// is never downloaded, stores exactly as an XY panel, and its Edit tells
// the user to get a newer editor.
#pragma once

#include "editor/model/panels/XYControlPanel.h"

class CNX_UnkownDevice : public CXYControlPanel {
  DECLARE_SERIAL(CNX_UnkownDevice)
 public:
  CNX_UnkownDevice();
  CNX_UnkownDevice(const CNX_UnkownDevice& other);
  ~CNX_UnkownDevice() override;

  CNX_UnkownDevice& operator=(const CNX_UnkownDevice& other);
  using CXYControlPanel::operator=;
  BOOL IsDownloadable() const override { return FALSE; }
  int Download(CNX_DownloadableDeviceInterface*) override { return 0; }
  int GetPanelTraitA() const override { return 0; }
  int GetPanelTraitB() const override { return 0; }
  // Nothing here can edit a model this editor does not know: Edit says so.
  void Edit(CWnd* pParent) override;
  BOOL HasEditor() const override { return TRUE; }
};
