// CPanelLCDPageDownload: the IDE panels' LCD download: the file form in
// the channel's batch mode, else the direct form with credit and closing
// sum. Sadira installs it where it registers its device classes.
#pragma once

#include "editor/model/panels/PanelLCDDownload.h"

class CPanelLCDPageDownload : public CPanelLCDDownload {
 public:
  int Send(PanelLCDPageContainer& pages, const CNX_LCDKeySource& keys, const LCDPanelSettings& settings,
           CPanelInterface& channel) override;
  int GetStepCount(const PanelLCDPageContainer& pages) const override { return pages.CountDownloadSteps(); }
};

// Installs the IDE panels' LCD download unless one is installed already.
void InstallPanelLCDPageDownload();

