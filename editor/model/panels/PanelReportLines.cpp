/*
 * Builds a report line piece by piece at the end of the caller's string, so the calls must follow
 * the column order.
 */
#include "editor/model/panels/PanelReportLines.h"

#include "editor/model/panels/ControlPanel.h"

void AppendPanelNameAndId(const CControlPanel& panel, CString& line) {
  // This tab counts towards the 15 characters, leaving 14 for the name on an empty line; longer
  // names are not cut.
  line += "\t";
  line += panel.GetPanelName();
  while (line.GetLength() < 15) line += " ";
  CString id;
  id.Format("\t%3d\t", panel.GetPanelId());
  line += id;
}

void AppendModelName(BOOL bWithName, const CControlPanel& panel, CString& line) {
  if (bWithName) line += panel.GetPanelModelName();
  line += "\t\t";
}

void AppendReportedModel(const CControlPanel&, int nState, int nReportedModel, CString& line) {
  if (nState != 4) line += (nState == 2) ? "Multiple" : CControlPanel::GetPanelModelNameOf(nReportedModel);
  line += "\t";
}

void AppendNumber(int n, CString& line) {
  CString text;
  text.Format("%3d\t", n);
  line += text;
}
