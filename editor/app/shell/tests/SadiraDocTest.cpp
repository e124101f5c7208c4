// The editor's document against a real engine host: the start-up attach,
// New and Open with other programs attached, and the close check.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "common/RouterImage.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/app/shell/tests/SadiraDocFixture.h"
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

using SadiraDocTest = SadiraDocFixture;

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
  // The other program leaves before New: New asks nothing.
  StartDefaultDatabase();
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
  // The engine still runs studio.da4: saving the new database under its
  // own name is a save under a new path, which offers the panel files.
  uitest::ModalScript script;
  script.MessageBoxContaining("update the necessary entries of Vantrel panel (.PAN) files", IDNO);
  EXPECT_TRUE(m_doc->OnSaveDocument(m_doc->GetPathName()));
  EXPECT_FALSE(m_doc->IsModified());
}

}  // namespace

namespace {

constexpr const char* kTokenHeldPrefix = "The database is being edited by another copy of Tessaline on the machine named ";

TEST_F(SadiraDocTest, AWriteTokenHeldElsewhereNamesItsHolderAndClosesTheFrame) {
  ASSERT_TRUE(Attach(DbPath("studio.da4").c_str()));
  ASSERT_EQ(AcquireWriteToken(m_window->GetSafeHwnd()), 1);
  char host[256] = "";
  gethostname(host, sizeof(host) - 1);
  uitest::ModalScript script;
  script.MessageBox("", (std::string(kTokenHeldPrefix) + host +
                         ". Only one copy of Tessaline can be running at a time. Click the OK button to terminate "
                         "this copy. ")
                            .c_str(),
                    IDOK);
  ASSERT_TRUE(m_doc->OnNewDocument());
  ASSERT_TRUE(m_doc->OnNewDocument());
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_FALSE(m_doc->IsWriteTokenHeld());
  ReleaseWriteToken(m_window->GetSafeHwnd());
}

TEST_F(SadiraDocTest, WithoutAnEngineTheLastDatabaseStartsTheHostAndIsRemembered) {
  // A database on disk, and no program running the engine.
  const std::string site = DbPath("site.da4");
  ASSERT_TRUE(Attach(site.c_str()));
  ASSERT_EQ(AcquireWriteToken(m_window->GetSafeHwnd()), 1);
  ASSERT_EQ(SaveRouterState(m_window->GetSafeHwnd()), 1);
  ReleaseWriteToken(m_window->GetSafeHwnd());
  CloseEngineSession(m_window->GetSafeHwnd());
  m_attached.clear();
  ASSERT_TRUE(WaitNoHost(10000));
  ASSERT_TRUE(WriteLastDatabasePath(site.c_str()));

  uitest::ModalScript none;
  ASSERT_TRUE(m_doc->OnNewDocument());
  ASSERT_TRUE(m_doc->OnNewDocument());
  EXPECT_TRUE(none.Seen().empty());
  EXPECT_TRUE(m_doc->IsSessionOpen());
  EXPECT_NE(HostPid(), 0);
  EXPECT_TRUE(m_doc->IsWriteTokenHeld());
  EXPECT_EQ(QueryWriteToken(m_window->GetSafeHwnd()), -500);
  EXPECT_EQ(m_doc->GetPathName(), CString(site.c_str()));
  EXPECT_EQ(GetProfileString("Recent File List", "File1", ""), CString(site.c_str()));
}

TEST_F(SadiraDocTest, WithoutAnEngineOrALastDatabaseNoEndsTheStartWithCode2) {
  uitest::ModalScript script;
  script.MessageBox("",
                    "Tessaline cannot determine which database was used the last time it was shut down.\n\nDo you "
                    "wish to select a database ?",
                    IDNO);
  ASSERT_TRUE(m_doc->OnNewDocument());
  ASSERT_TRUE(m_doc->OnNewDocument());
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_FALSE(m_doc->IsSessionOpen());
  EXPECT_EQ(HostPid(), 0);
}

}  // namespace
