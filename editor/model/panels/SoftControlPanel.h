// CSoftControlPanel: the base of the control program's soft panels, which
// the editor keeps in the database beside the hardware panels so that their
// keys, names and levels are edited and stored with the rest. They are
// never downloaded.
//
// Device record: the control panel's, then w16 1; each concrete class adds
// its own w16 1. Reading takes each word and goes on. Device-ID record: the
// panel block alone.
#pragma once

#include "editor/model/panels/ControlPanel.h"

class CSoftControlPanel : public CControlPanel {
  DECLARE_SERIAL(CSoftControlPanel)
 public:
  static constexpr WORD kSoftVersion = 1;

  CSoftControlPanel();
  CSoftControlPanel(const CSoftControlPanel& other);
  ~CSoftControlPanel() override;

  // Copies only from a panel of the same runtime class; otherwise nothing.
  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override;
  CSoftControlPanel& operator=(const CSoftControlPanel& other);
  void SerializeDeviceID(CArchive& ar) override;
  void SerializeDevice(CArchive& ar) override;
  BOOL IsDownloadable() const override { return FALSE; }

 protected:
  // Writes or takes one w16 1 of a soft panel class.
  static void SerializeVersionWord(CArchive& ar);
};
