// The controls the panel poll report and the download failure report share:
// the tab stops of their report list and the count with its caption.
#pragma once

#include "platform/core/WinTypes.h"

class CDialog;
class CListBox;
class CStatic;

constexpr int kReportTabCount = 6;

// Six tab stops (dialog units) from "Tab1" to "Tab6" of the profile section
// "PollReportTabs", defaults 10, 30, 75, 100, 125 and 150.
void SetReportTabStops(CListBox& list);
// Moves the column headings of a report list (at most six; heading i over
// stop i) so that each starts where the list draws the text after its tab
// stop, since the stops come from the profile. Their heights stay.
void PlaceReportHeadings(CDialog& dlg, CListBox& list, const int* pHeadingIds, int nCount);
// The count as "%d", shown unless it is 0; the caption is the string
// nBaseStringId for 0, nBaseStringId + 1 for 1 and nBaseStringId + 2 for more.
void SetCountAndCaption(int nCount, CStatic& countStatic, CStatic& captionStatic, UINT nBaseStringId);
