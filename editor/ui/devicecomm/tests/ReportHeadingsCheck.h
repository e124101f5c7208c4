// Where a report's column headings stand against the text of its list,
// measured in the pictures of the controls as drawn: each heading has to
// start where the list draws what follows the tab of the same rank.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/UiHarness.h"

namespace devicecomm_test {

// The x positions (dialog client coordinates) where runs of dark pixels
// start in the control's picture, inside the area (the control's client
// coordinates); dark columns closer than 5 pixels make one run.
inline std::vector<int> InkStarts(CDialog& dlg, CWnd& wnd, const CRect& area) {
  const QImage img = uitest::Grab(wnd);
  // The picture covers the whole control, frame included.
  CRect window;
  wnd.GetWindowRect(&window);
  CRect client = area;
  wnd.ClientToScreen(&client);
  const int dx = client.left - window.left;
  const int dy = client.top - window.top;
  dlg.ScreenToClient(&window);
  std::vector<int> starts;
  int nLastInk = -100;
  for (int x = area.left; x < area.right; ++x) {
    bool bInk = false;
    for (int y = area.top; y < area.bottom && !bInk; ++y) {
      const int px = x + dx, py = y + dy;
      if (px >= 0 && py >= 0 && px < img.width() && py < img.height()) bInk = qGray(img.pixel(px, py)) < 110;
    }
    if (!bInk) continue;
    if (x - nLastInk >= 5) starts.push_back(window.left + dx + x);
    nLastInk = x;
  }
  return starts;
}

// Fills the list with one line holding a letter after each tab, then
// expects heading i to start within two pixels of the letter after tab i.
// The dialog as it was is kept as a picture under the name first.
inline void ExpectHeadingsOverColumns(CDialog& dlg, int nListId, const int* pHeadingIds, int nCount,
                                      const std::string& picture) {
  auto* pList = static_cast<CListBox*>(dlg.GetDlgItem(nListId));
  ASSERT_NE(pList, nullptr);
  uitest::Drain();
  uitest::Screenshot(dlg, testenv::ArtifactPath(picture).c_str());
  pList->ResetContent();
  pList->AddString("\tX\tX\tX\tX\tX\tX");
  // No focus mark around the item: a button takes the focus.
  CWnd* pButton = dlg.GetDlgItem(IDCANCEL);
  if (pButton == nullptr) pButton = dlg.GetDlgItem(IDOK);
  if (pButton != nullptr) pButton->SetFocus();
  uitest::Drain();
  // The first line, inside the list's client area.
  CRect line;
  ASSERT_NE(pList->GetItemRect(0, &line), LB_ERR);
  line.DeflateRect(0, 1);
  const std::vector<int> columns = InkStarts(dlg, *pList, line);
  ASSERT_EQ(columns.size(), 6u);
  for (int i = 0; i < nCount; ++i) {
    SCOPED_TRACE(i);
    CWnd* pHeading = dlg.GetDlgItem(pHeadingIds[i]);
    ASSERT_NE(pHeading, nullptr);
    CRect rc;
    pHeading->GetClientRect(&rc);
    const std::vector<int> heading = InkStarts(dlg, *pHeading, rc);
    ASSERT_FALSE(heading.empty());
    EXPECT_LE(std::abs(heading.front() - columns[static_cast<size_t>(i)]), 2)
        << "heading at " << heading.front() << ", column at " << columns[static_cast<size_t>(i)];
  }
}

}  // namespace devicecomm_test
