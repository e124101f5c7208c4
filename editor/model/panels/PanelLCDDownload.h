// CPanelLCDDownload: how a panel's LCD legends reach an IDE panel: the LCD
// lines of every page, sent through the panel channel or, in its batch
// mode, queued for the "lcddata.txt" file, and the steps that takes. The
// LCD panel editing installs the download (SetPanelLCDDownload); until it
// does, a download that needs legends fails and says so on the trace
// channel "devicecomm".
#pragma once

#include "editor/model/xylcd/PanelLCDPageContainer.h"

class CNX_LCDKeySource;
class CPanelInterface;

class CPanelLCDDownload {
 public:
  virtual ~CPanelLCDDownload() = default;
  // Sends (or, in the channel's batch mode, queues) the LCD lines of all
  // pages, the legends refreshed from the panel's keys, then the panel's
  // settings; 0 on success.
  virtual int Send(PanelLCDPageContainer& pages, const CNX_LCDKeySource& keys, const LCDPanelSettings& settings,
                   CPanelInterface& channel) = 0;
  // The download steps the LCD lines of all pages take.
  virtual int GetStepCount(const PanelLCDPageContainer& pages) const = 0;
};

// The installed download (null: none); the installer keeps ownership.
CPanelLCDDownload* GetPanelLCDDownload();
// Installs a download (null: none); returns the one installed before.
CPanelLCDDownload* SetPanelLCDDownload(CPanelLCDDownload* pDownload);
