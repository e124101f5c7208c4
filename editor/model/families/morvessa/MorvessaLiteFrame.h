// CMorvessaLiteFrame: the small Morvessa Lite frames (types 0x48 "Morvessa
// Lite" and 0x49 "Morvessa Lite with LCP"): a plain router frame with the
// router frame's record that is neither downloaded nor edited. The factory
// keeps the type code in the frame.
#pragma once

#include "editor/model/frames/NX_RouterFrame.h"

class CMorvessaLiteFrame : public CNX_RouterFrame {
 public:
  static constexpr int kTypeCode = 0x48;
  static constexpr int kTypeCodeWithPanel = 0x49;

  CMorvessaLiteFrame();
  ~CMorvessaLiteFrame() override;

  BOOL IsDownloadable() const override { return FALSE; }
  // Sends nothing; 0.
  int Download(CNX_DownloadableDeviceInterface* pInterface) override;
  void Edit(CWnd* pParent) override;
  // As the Morvessa frame shows itself.
  DeviceInfo& GetDeviceInfo(DeviceInfo& info) const override;
};
