// "System &Report" of the router window: the combiner-system errors of the
// last system poll, or the message that there were none.
#include <gtest/gtest.h>

#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/mainwnd/tests/RouterWindowFixture.h"
#include "editor/app/shell/MainFrame.h"
#include "editor/app/shell/SadiraApp.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/testing/UiHarness.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_TieLineSysErrorManager.h"
#include "editor/model/tielines/NX_TieLineSysErrorMember.h"
#include "editor/ui/tielines/NX_TieLineSysErrorReport.h"

namespace {

using SystemReportTest = router_window::RouterWindowTest;

// The command's status-bar text shows in the status bar while the user
// points at it in the View menu, and goes once the menu closes.
TEST_F(SystemReportTest, ShowsItsStatusBarTextWhileHighlighted) {
  Open();
  RegisterSadiraResources();
  auto* bar = dynamic_cast<CStatusBar*>(m_frame->GetMessageBar());
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(uitest::HighlightMenu(*m_frame, ID_SYSTEM_REPORT));
  EXPECT_EQ(bar->GetPaneText(0), CString("Show system error report from the last system poll (if any)"));
  uitest::CloseMenus();
  EXPECT_EQ(bar->GetPaneText(0), CString(""));
}

TEST_F(SystemReportTest, ShowsTheLastPollsErrorsOrSaysThereAreNone) {
  Open();
  EXPECT_TRUE(uitest::MenuItem(*m_frame, ID_SYSTEM_REPORT).enabled);
  {
    uitest::ModalScript script;
    script.MessageBox("System Issue Report", "The last router system poll detected no system error!", IDOK);
    EXPECT_TRUE(uitest::ChooseMenu(*m_frame, ID_SYSTEM_REPORT));
    uitest::Drain();
  }
  // A missing member of a system, as the poll records it.
  CNX_TieLineSysErrorManager* pErrors = m_view->GetSysErrorManager();
  ASSERT_NE(pErrors, nullptr);
  CNX_AltrivonCombinerSystem system;
  system.SetSystemID(512);
  system.SetSystemName("Grid");
  pErrors->AddSystem(&system);
  CNX_TieLineSysErrorMember member;
  member.SetSystemID(512);
  member.SetFrameID(12);
  member.SetFrameName("FRAME 12");
  member.SetRole(2);
  member.SetPollStatus(1);
  member.SetIssueStatus(1);
  pErrors->AddMember(512, member);
  pErrors->SetSystemStatus(512, 1);
  uitest::ModalScript script;
  script.Dialog(CNX_TieLineSysErrorReport::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
  EXPECT_TRUE(uitest::ChooseMenu(*m_frame, ID_SYSTEM_REPORT));
  uitest::Drain();
}

}  // namespace
