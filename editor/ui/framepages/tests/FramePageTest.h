// The fixture the frame page tests share: the user interface on a
// 1366 x 768 screen with a help file, the check that every window was
// closed, a page hosted in the recording sheet under a modal script, and
// pictures in the artifacts.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "editor/ui/framepages/tests/RecordingFrameSheet.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

class FramePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every page and sheet must fit the smallest screen the editor supports.
    setenv("VT_SCREEN_SIZE", "1366x768", 1);
    uitest::InitUi();
    m_app.m_pszHelpFilePath = "Sadira.chm";
  }
  void TearDown() override {
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    EXPECT_TRUE(uitest::VisibleWindows().empty());
    unsetenv("VT_SCREEN_SIZE");
  }
  // The page in the recording sheet (a wizard when asked); the action
  // drives it and ends the sheet, the extra entries answer the modals it
  // brings up. What the page asked of the sheet is left in m_calls.
  void RunPage(CPropertyPage& page, bool bWizard, const std::function<void(CRecordingFrameSheet&)>& action,
               const std::function<void(uitest::ModalScript&)>& more = nullptr) {
    CRecordingFrameSheet sheet(bWizard);
    sheet.AddPage(&page);
    uitest::ModalScript script;
    script.Sheet("Frame Pages", [&](CWnd& wnd) {
      EXPECT_TRUE(uitest::LayoutFaults(wnd).empty());
      action(sheet);
    });
    if (more) more(script);
    sheet.DoModal();
    EXPECT_EQ(script.Pending(), 0);
    m_calls = sheet.calls;
  }
  static void Picture(CWnd& wnd, const char* name) {
    uitest::Drain();
    EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath(name).c_str()));
  }

  CWinApp m_app{"Sadira"};
  std::vector<std::string> m_calls;
};
