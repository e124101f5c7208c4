// What the tests of the communication dialogs check of every window they
// open: it fits a 1366 x 768 screen, no shown control reaches past the
// client area of the window that holds it (pages of a sheet included), and
// a picture of it lands in the test artifacts.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/TestEnv.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/testing/UiHarness.h"

namespace dialogfit {

inline void ExpectChildrenInside(CWnd& parent, const char* name) {
  CRect client;
  parent.GetClientRect(&client);
  parent.ClientToScreen(&client);
  for (CWnd* child = parent.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    if (!child->IsWindowVisible()) continue;
    CRect r;
    child->GetWindowRect(&r);
    EXPECT_TRUE(r.left >= client.left && r.top >= client.top && r.right <= client.right && r.bottom <= client.bottom)
        << name << ": control " << child->GetDlgCtrlID() << " reaches past its window";
    // The pages of a sheet hold controls of their own.
    if (dynamic_cast<CDialog*>(child) != nullptr) ExpectChildrenInside(*child, name);
  }
}

inline void ExpectFits(CWnd& wnd, const char* name) {
  CRect outer;
  wnd.GetWindowRect(&outer);
  EXPECT_LE(outer.Width(), 1366) << name;
  EXPECT_LE(outer.Height(), 768) << name;
  ExpectChildrenInside(wnd, name);
}

// Checks the window and leaves its picture as <name>.png.
inline void Picture(CWnd& wnd, const char* name) {
  ExpectFits(wnd, name);
  const std::string path = testenv::ArtifactPath(std::string(name) + ".png");
  EXPECT_TRUE(uitest::Screenshot(wnd, path.c_str())) << path;
}

}  // namespace dialogfit
