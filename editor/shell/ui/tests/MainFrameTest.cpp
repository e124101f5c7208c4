// The editor's main frame without an engine: menus and their greyed
// commands, the minimum size, copy-data records, the zero-based switch,
// the start-up notifications and the start view.
#include <gtest/gtest.h>

#include <memory>

#include "editor/shell/ui/MainFrame.h"
#include "editor/shell/ui/SadiraApp.h"
#include "editor/shell/ui/SadiraDoc.h"
#include "editor/shell/ui/StartView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/testing/UiHarness.h"
#include "platform/win/Messages.h"

namespace {

class MainFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    RegisterSadiraResources();
    m_doc = std::make_unique<CSadiraDoc>();
  }
  void Make(UINT id, BOOL workstation = FALSE, BOOL hidden = FALSE) {
    m_frame = std::make_unique<CMainFrame>(m_doc.get(), workstation, hidden);
    ASSERT_TRUE(m_frame->CreateFrame(id));
  }
  void TearDown() override {
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    m_frame.reset();
    m_doc.reset();
  }
  std::unique_ptr<CSadiraDoc> m_doc;
  std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(MainFrameTest, CommandsOfMissingDialogsAndTheLogicalDatabaseAreGreyed) {
  Make(4);
  m_frame->ShowWindow(SW_SHOW);
  for (UINT id : {32769u, 32780u, 32795u, 32824u, 32823u, 57607u, 57606u, 32830u, 32882u, 32828u, 32832u, 57603u,
                  57604u, 169u, 139u, 170u, 32825u}) {
    const uitest::MenuItemState item = uitest::MenuItem(*m_frame, id);
    EXPECT_TRUE(item.found) << id;
    EXPECT_FALSE(item.enabled) << id;
  }
  // (New, Open and About belong to the application, which a test has not.)
  for (UINT id : {32779u, 32829u}) EXPECT_TRUE(uitest::MenuItem(*m_frame, id).enabled) << id;
  m_frame->UpdateControlBars();
  for (UINT id : {284u, 339u, 169u, 57603u}) EXPECT_FALSE(uitest::ToolButton(*m_frame, id).enabled) << id;
  EXPECT_EQ(uitest::MenuItem(*m_frame, 32824).text, CString("&Backup Database..."));
}

TEST_F(MainFrameTest, MenusOfThePersonalities) {
  struct Case {
    UINT id;
    bool hasNew, hasUpdatePanels, hasMeshline;
  } cases[] = {{2, true, false, false}, {3, true, false, false}, {4, true, true, true}, {402, false, false, true}};
  for (const Case& c : cases) {
    Make(c.id, c.id == 402);
    EXPECT_EQ(uitest::MenuItem(*m_frame, 57600).found, c.hasNew) << c.id;
    EXPECT_EQ(uitest::MenuItem(*m_frame, 32832).found, c.hasUpdatePanels) << c.id;
    EXPECT_EQ(uitest::MenuItem(*m_frame, 32825).found, c.hasMeshline) << c.id;
    m_frame->DestroyWindow();
  }
}

TEST_F(MainFrameTest, MinimumSizeCopyDataAndZeroBasedSwitch) {
  Make(4);
  MINMAXINFO mmi{};
  m_frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  EXPECT_EQ(mmi.ptMinTrackSize.x, 640);
  EXPECT_EQ(mmi.ptMinTrackSize.y, 480);

  char bytes[] = "DDI line";
  COPYDATASTRUCT cds{7, sizeof bytes, bytes};
  EXPECT_EQ(m_frame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), 0);

  EXPECT_EQ(CMainFrame::ToggledZeroBased(1), 0);
  EXPECT_EQ(CMainFrame::ToggledZeroBased(0), 1);
  EXPECT_EQ(CMainFrame::ToggledZeroBased(5), 1);
}

TEST_F(MainFrameTest, InitErrorSixAsksAndNeverReachesTheMessageWindow) {
  Make(4);
  const UINT initError = RegisterWindowMessage("RTTE_InitError");
  uitest::ModalScript script;
  script.MessageBoxContaining("using a database other than the one you just requested", IDNO);
  EXPECT_EQ(m_frame->SendMessage(initError, 6, 0), 1);
  EXPECT_EQ(script.Pending(), 0);
}

TEST_F(MainFrameTest, StartViewShowsTheSummaryAndTakesTheClosingMessage) {
  Make(2);
  auto* view = dynamic_cast<CStartView*>(m_frame->GetActiveView());
  ASSERT_NE(view, nullptr);
  EXPECT_NE(view->GetText().Find("Logical sources:"), -1);
  EXPECT_NE(view->GetText().Find("Errors:"), -1);
  EXPECT_EQ(view->SendMessage(CStartView::WM_FRAME_CLOSING, 0, 0), 1);
  EXPECT_TRUE(view->HasReleased());
}

}  // namespace
