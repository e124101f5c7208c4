/*
 * Loads the wiring through PanelFile; each Read replaces all six numbers, so nothing of an earlier
 * panel file remains.
 */
#include "control/QuadMap.h"

#include "wizard/PanelConfig.h"
#include "wizard/PanelFile.h"

IMPLEMENT_DYNCREATE(CQuadMap, CObject)

CQuadMap::CQuadMap() = default;

CQuadMap::CQuadMap(const char* panelFilePath) { Read(panelFilePath); }

void CQuadMap::Read(const char* panelFilePath) {
  // Without a file the defaults of the panel file apply all the same.
  PanelQuadSplitterMap q;
  if (panelFilePath && *panelFilePath) q = PanelFile(panelFilePath).ReadQuadSplitterMap(PANEL_STYLE_QUAD_SPLITTER);
  // A file value of 3 is kept as 2, and a 0 would become -1, the same number GetInputDestination
  // returns for an invalid input.
  for (int i = 0; i < kInputs; ++i) m_inputDest[i] = q.quadDest[i] - 1;
  m_monitorDest = q.pictureMonitorDest - 1;
  m_outputSource = q.quadOutputSource - 1;
}

int CQuadMap::GetInputDestination(int input) const {
  return input >= 1 && input <= kInputs ? m_inputDest[input - 1] : -1;
}
