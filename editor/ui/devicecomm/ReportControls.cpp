#include "editor/ui/devicecomm/ReportControls.h"

#include <cstdio>

#include "platform/core/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/Static.h"

namespace {

// A list box draws an item's text this many pixels in from its left.
constexpr int kTextIndent = 2;

void ReadReportTabStops(int (&stops)[kReportTabCount]) {
  static const int kDefaults[kReportTabCount] = {10, 30, 75, 100, 125, 150};
  for (int i = 0; i < kReportTabCount; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "Tab%d", i + 1);
    stops[i] = static_cast<int>(GetProfileInt("PollReportTabs", key, kDefaults[i]));
  }
}

}  // namespace

void SetReportTabStops(CListBox& list) {
  int stops[kReportTabCount];
  ReadReportTabStops(stops);
  list.SetTabStops(kReportTabCount, stops);
}

void PlaceReportHeadings(CDialog& dlg, CListBox& list, const int* pHeadingIds, int nCount) {
  int stops[kReportTabCount];
  ReadReportTabStops(stops);
  CRect client;
  list.GetClientRect(&client);
  list.ClientToScreen(&client);
  dlg.ScreenToClient(&client);
  for (int i = 0; i < nCount && i < kReportTabCount; ++i) {
    CWnd* pHeading = dlg.GetDlgItem(pHeadingIds[i]);
    if (pHeading == nullptr) continue;
    CRect rc;
    pHeading->GetWindowRect(&rc);
    dlg.ScreenToClient(&rc);
    CRect stop(stops[i], 0, stops[i], 0);
    dlg.MapDialogRect(&stop);
    pHeading->MoveWindow(client.left + kTextIndent + stop.left, rc.top, rc.Width(), rc.Height());
  }
}

void SetCountAndCaption(int nCount, CStatic& countStatic, CStatic& captionStatic, UINT nBaseStringId) {
  CString text;
  text.Format("%d", nCount);
  countStatic.SetWindowText(text);
  countStatic.ShowWindow(nCount != 0 ? SW_SHOW : SW_HIDE);
  const UINT nId = nBaseStringId + (nCount == 0 ? 0 : (nCount == 1 ? 1 : 2));
  captionStatic.SetWindowText(AfxLoadString(nId));
}
