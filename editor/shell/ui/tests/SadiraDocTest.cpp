// The editor's document against a real engine host: the start-up attach,
// New and Open with other programs attached, and the close check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "common/RouterImage.h"
#include "editor/shell/EditorUtilities.h"
#include "editor/shell/ui/SadiraDoc.h"
#include "engine/RouterEngine.h"
#include "engine/tests/EngineFixture.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

constexpr const char* k61207 =
    "There are applications running that are using the current database. You will have to close those "
    "applications before you can create a new database.\n\r\n\r          Do you want to close those applications "
    "now?";
constexpr const char* k61208 =
    "There are applications running that are using a database other than the one you just requested. You will "
    "have to close those applications to edit the requested database.\n\r\n\r          Do you want to close those "
    "applications now?";

class SadiraDocTest : public EngineTest {
 protected:
  void SetUp() override {
    uitest::InitUi();
    setenv("XDG_CONFIG_HOME", testenv::MakeTempDir("config").c_str(), 1);
    EngineTest::SetUp();
    m_frame = std::make_unique<CFrameWnd>();
    m_frame->m_bAutoDelete = FALSE;
    ASSERT_TRUE(m_frame->Create(nullptr, "Document host", WS_OVERLAPPEDWINDOW));
    m_doc = std::make_unique<CSadiraDoc>();
    m_doc->SetMainWindow(m_frame.get());
  }
  void TearDown() override {
    if (m_doc) m_doc->QueryCloseDatabase();
    m_doc.reset();
    if (m_frame) m_frame->DestroyWindow();
    m_frame.reset();
    EngineTest::TearDown();
  }
  // Joins the engine the fixture's window runs on studio.da4.
  void JoinStudio() {
    ASSERT_TRUE(Attach(DbPath("studio.da4").c_str()));
    uitest::ModalScript none;  // no question may be asked
    ASSERT_TRUE(m_doc->OnNewDocument());
    ASSERT_TRUE(m_doc->OnNewDocument());
    EXPECT_TRUE(none.Seen().empty());
  }
  std::unique_ptr<CFrameWnd> m_frame;
  std::unique_ptr<CSadiraDoc> m_doc;
};

TEST_F(SadiraDocTest, JoinedWithoutPathTakesTheEnginesDatabaseSilentlyAndCloseLetsGo) {
  JoinStudio();
  EXPECT_EQ(m_doc->GetLinkState(), 2);
  EXPECT_EQ(m_doc->GetPathName(), CString(DbPath("studio.da4").c_str()));
  EXPECT_TRUE(m_doc->IsSessionOpen());
  EXPECT_TRUE(m_doc->IsWriteTokenHeld());
  EXPECT_FALSE(m_doc->IsModified());
  EXPECT_TRUE(m_doc->AreLogicalCountsKnown());
  EXPECT_EQ(GetClientCount(m_window->GetSafeHwnd()), 2);
  EXPECT_EQ(QueryWriteToken(m_window->GetSafeHwnd()), -500);

  // Not modified: no question; the token and the session are given back.
  uitest::ModalScript none;
  EXPECT_TRUE(m_doc->QueryCloseDatabase());
  EXPECT_TRUE(none.Seen().empty());
  EXPECT_FALSE(m_doc->IsSessionOpen());
  EXPECT_NE(QueryWriteToken(m_window->GetSafeHwnd()), -500);
  EXPECT_EQ(GetClientCount(m_window->GetSafeHwnd()), 1);
  CString last;
  ReadLastDatabasePath(last);
  EXPECT_EQ(last, CString(DbPath("studio.da4").c_str()));
}

TEST_F(SadiraDocTest, NewAndOpenWithAnotherProgramAttachedChangeNothingOnNo) {
  JoinStudio();
  const int sources = m_doc->GetRouterImage()->GetSourceCount();
  {
    uitest::ModalScript script;
    script.MessageBox("", k61207, IDNO);
    EXPECT_FALSE(m_doc->OnNewDocument());
    EXPECT_EQ(script.Pending(), 0);
  }
  EXPECT_EQ(m_doc->GetRouterImage()->GetSourceCount(), sources);
  {
    uitest::ModalScript script;
    script.MessageBox("", k61208, IDNO);
    EXPECT_FALSE(m_doc->OnOpenDocument(DbPath("other.da4").c_str()));
    EXPECT_EQ(script.Pending(), 0);
  }
  char inUse[MAX_PATH * 2] = "";
  GetDatabasePath(inUse);
  EXPECT_EQ(CString(inUse), CString(DbPath("studio.da4").c_str()));
  EXPECT_EQ(m_doc->GetPathName(), CString(DbPath("studio.da4").c_str()));
}

TEST_F(SadiraDocTest, NewGivesTheDefaultDatabaseBesideTheMostRecentFile) {
  WriteProfileString("Recent File List", "File1", DbPath("earlier/site.da4").c_str());
  JoinStudio();
  // The other program leaves: New asks nothing.
  CloseEngineSession(m_window->GetSafeHwnd());
  m_attached.clear();
  uitest::ModalScript none;
  ASSERT_TRUE(m_doc->OnNewDocument());
  EXPECT_TRUE(none.Seen().empty());
  const CRouterImage& image = *m_doc->GetRouterImage();
  EXPECT_EQ(image.GetSourceCount(), 64);
  EXPECT_EQ(image.GetDestinationCount(), 64);
  EXPECT_EQ(image.GetLevelEnableMask().Value() & 0xFFFF, 0x7u);
  for (int level = 0; level < 16; ++level) {
    EXPECT_EQ(image.GetPhysicalSourceCount(level), 64) << level;
    EXPECT_EQ(image.GetPhysicalDestinationCount(level), 64) << level;
  }
  // The attach put studio.da4 at the head of the recent files.
  EXPECT_EQ(m_doc->GetPathName(), CString(DbPath("untitled.da4").c_str()));
  EXPECT_FALSE(m_doc->IsModified());
  EXPECT_EQ(GetLogicalSources(m_frame->GetSafeHwnd()), 64);
  // Saving is not here yet: it says so and writes nothing.
  uitest::ModalScript script;
  script.MessageBoxContaining("Saving is not available", IDOK);
  EXPECT_FALSE(m_doc->OnSaveDocument(m_doc->GetPathName()));
}

}  // namespace
