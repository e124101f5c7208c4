// The tab-separated lines of the panel poll report and of the download
// failure report: tab, panel name padded to 15 characters, tab, panel ID,
// tab, model name, two tabs, reported model, tab, number, tab, and the
// caller's description. Each function appends its part to the line.
#pragma once

#include "platform/core/String.h"

class CControlPanel;

// A tab and the panel name, blanks until the line is 15 characters long,
// a tab, the panel ID as "%3d" and a tab.
void AppendPanelNameAndId(const CControlPanel& panel, CString& line);
// The model name of the panel (when bWithName), then two tabs.
void AppendModelName(BOOL bWithName, const CControlPanel& panel, CString& line);
// Unless the state is 4 (OK): "Multiple" for state 2, else the name of the
// reported model; then a tab.
void AppendReportedModel(const CControlPanel& panel, int nState, int nReportedModel, CString& line);
// The number as "%3d" and a tab.
void AppendNumber(int n, CString& line);
