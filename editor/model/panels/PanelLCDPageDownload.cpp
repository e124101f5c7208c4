/*
 * Chooses by the channel's batch mode between queued commands and direct sending, and returns the
 * pages' result unchanged.
 */
#include "editor/model/panels/PanelLCDPageDownload.h"

#include "editor/link/PanelInterface.h"

int CPanelLCDPageDownload::Send(PanelLCDPageContainer& pages, const CNX_LCDKeySource& keys,
                                const LCDPanelSettings& settings, CPanelInterface& channel) {
  if (channel.GetBatchMode()) return pages.BuildDownloadCommands(keys, channel, settings);
  return pages.DownloadToPanel(keys, channel, settings);
}

void InstallPanelLCDPageDownload() {
  // Static because the installed slot keeps only a pointer to it.
  static CPanelLCDPageDownload download;
  if (GetPanelLCDDownload() == nullptr) SetPanelLCDDownload(&download);
}
