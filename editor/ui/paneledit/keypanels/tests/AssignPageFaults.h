// A check the key-panel and XY sheet tests share: what of an assignment
// page lies outside it or is cut short.
#pragma once

#include <string>
#include <vector>

#include "editor/ui/paneledit/keypanels/KeyPanelPages.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/CustomListBox.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/testing/UiHarness.h"

// Every key of the page, its key frame, the list with both columns, the
// list's headings with their texts and "Delete" lie inside the page; the
// faults found, one line each.
inline std::vector<std::string> AssignPageFaults(CKeyPanelAssignPage& page) {
  std::vector<std::string> faults;
  CRect C;
  page.GetClientRect(&C);
  auto inside = [&](CWnd* pWnd, const std::string& what) {
    if (pWnd == nullptr || !pWnd->IsWindowVisible()) return;
    CRect rc;
    pWnd->GetWindowRect(&rc);
    page.ScreenToClient(&rc);
    CRect both;
    both.IntersectRect(&rc, &C);
    if (both != rc)
      faults.push_back(what + " at (" + std::to_string(rc.left) + "," + std::to_string(rc.top) + ")-(" +
                       std::to_string(rc.right) + "," + std::to_string(rc.bottom) + ") past the page's " +
                       std::to_string(C.Width()) + "x" + std::to_string(C.Height()));
  };
  for (int k = 0; k < page.GetValues().keyCount; ++k)
    inside(page.GetKeyButton(k), "key " + std::to_string(k + 1));
  inside(page.GetDlgItem(page.GetValues().frameId), "key frame");
  inside(page.GetDeleteButton(), "Delete");
  CCustomListBox* pList = page.GetList();
  if (pList == nullptr) return faults;
  inside(pList, "list");
  inside(page.GetDlgItem(keypage::IDC_LIST_FRAME), "list frame");
  CRect client;
  pList->GetClientRect(&client);
  pList->MapWindowPoints(&page, &client);
  if (pList->GetColumnEndX(1) > client.right)
    faults.push_back("the list's key column ends at " + std::to_string(pList->GetColumnEndX(1)) +
                     ", its client area at " + std::to_string(client.right));
  for (int nId : {keypage::IDC_LIST_TITLE_NAME, keypage::IDC_LIST_TITLE_KEY}) {
    CWnd* pTitle = page.GetDlgItem(nId);
    if (pTitle == nullptr) continue;
    CRect rc;
    pTitle->GetWindowRect(&rc);
    page.ScreenToClient(&rc);
    CClientDC dc(pTitle);
    CFont* pOld = dc.SelectObject(pTitle->GetFont());
    const CSize text = dc.GetTextExtent(uitest::Text(pTitle));
    dc.SelectObject(pOld);
    if (text.cx > rc.Width() || rc.right > client.right)
      faults.push_back(std::string("heading \"") + uitest::Text(pTitle).GetString() + "\" " +
                       std::to_string(rc.Width()) + " wide for its " + std::to_string(text.cx) + "-pixel text");
  }
  return faults;
}

