/*
 * Holds the one installed LCD download in a file-local pointer, null until a caller sets it.
 */
#include "editor/model/panels/PanelLCDDownload.h"

namespace {
CPanelLCDDownload* g_pDownload = nullptr;
}

CPanelLCDDownload* GetPanelLCDDownload() { return g_pDownload; }

CPanelLCDDownload* SetPanelLCDDownload(CPanelLCDDownload* pDownload) {
  CPanelLCDDownload* pPrevious = g_pDownload;
  g_pDownload = pDownload;
  return pPrevious;
}
