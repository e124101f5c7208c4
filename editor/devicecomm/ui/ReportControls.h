// The controls the panel poll report and the download failure report share:
// the tab stops of their report list and the count with its caption.
#pragma once

#include "platform/core/WinTypes.h"

class CListBox;
class CStatic;

// Six tab stops (dialog units) from "Tab1" to "Tab6" of the profile section
// "PollReportTabs", defaults 10, 30, 75, 100, 125 and 150.
void SetReportTabStops(CListBox& list);
// The count as "%d", shown unless it is 0; the caption is the string
// nBaseStringId for 0, nBaseStringId + 1 for 1 and nBaseStringId + 2 for more.
void SetCountAndCaption(int nCount, CStatic& countStatic, CStatic& captionStatic, UINT nBaseStringId);
