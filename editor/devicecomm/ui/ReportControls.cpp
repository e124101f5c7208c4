/*
 * Fills controls that reports share, taking tab stops from the profile and picking a caption to
 * suit a count.
 */
#include "editor/devicecomm/ui/ReportControls.h"

#include <cstdio>

#include "platform/core/Profile.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/Static.h"

void SetReportTabStops(CListBox& list) {
  static const int kDefaults[6] = {10, 30, 75, 100, 125, 150};
  int stops[6];
  for (int i = 0; i < 6; ++i) {
    char key[8];
    std::snprintf(key, sizeof key, "Tab%d", i + 1);
    stops[i] = static_cast<int>(GetProfileInt("PollReportTabs", key, kDefaults[i]));
  }
  list.SetTabStops(6, stops);
}

void SetCountAndCaption(int nCount, CStatic& countStatic, CStatic& captionStatic, UINT nBaseStringId) {
  CString text;
  text.Format("%d", nCount);
  countStatic.SetWindowText(text);
  countStatic.ShowWindow(nCount != 0 ? SW_SHOW : SW_HIDE);
  // With a base of 500, counts of 0, 1 and 7 load strings 500, 501 and 502, so the three IDs must
  // be consecutive.
  const UINT nId = nBaseStringId + (nCount == 0 ? 0 : (nCount == 1 ? 1 : 2));
  captionStatic.SetWindowText(AfxLoadString(nId));
}
