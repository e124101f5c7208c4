// The bulk exchange of logical definitions with a running engine host,
// checked against the test client's independent exchange.
#include <gtest/gtest.h>

#include "common/LogicalSource.h"
#include "common/NX_LogSourceStatusList.h"
#include "common/NX_LogicalStatusListManager.h"
#include "common/RouterImage.h"
#include "editor/base/utilities/LogicalDefinitions.h"
#include "engine/RouterEngine.h"
#include "engine/tests/EngineFixture.h"
#include "tools/testclient/QuillonExchange.h"
#include "tools/testclient/TestDatabase.h"

namespace {

// Runs the editor's push, pull and status-list calls against an engine with an attached database.
// In the first two tests the editor's code handles one direction and the test client the other, so
// a mistake made alike in both editor directions cannot cancel out. The fixture takes the write
// token under its window handle, passes that same handle to the exchanges, and gives the token
// back before the base teardown.
class LogicalDefinitionsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(Attach(DbPath("studio.da4").c_str()));
    m_key = m_window->GetSafeHwnd();
    ASSERT_EQ(AcquireWriteToken(m_key), 1);
  }
  void TearDown() override {
    ReleaseWriteToken(m_key);
    EngineTest::TearDown();
  }
  HWND m_key = 0;
};

TEST_F(LogicalDefinitionsTest, PullGivesWhatAnotherClientPushed) {
  CRouterImage pushed;
  testclient::FillTestDatabase(pushed, 300, 7);
  ASSERT_EQ(testclient::PushDatabase(pushed, m_key), 0);

  CRouterImage pulled;
  PullLogicalDatabaseFromEngine(m_key, pulled);
  EXPECT_EQ(testclient::DigestDatabase(pulled), testclient::DigestDatabase(pushed));
}

TEST_F(LogicalDefinitionsTest, PushStoresWhatAnotherClientPullsAndTellsEveryProgram) {
  CRouterImage pushed;
  testclient::FillTestDatabase(pushed, 120, 3);
  // Drops messages left from the set-up, so the notice awaited below belongs to this push.
  ClearMessages();
  PushLogicalDatabaseToEngine(m_key, pushed);

  CRouterImage pulled;
  ASSERT_TRUE(testclient::PullDatabase(pulled, m_key));
  EXPECT_EQ(testclient::DigestDatabase(pulled), testclient::DigestDatabase(pushed));
  ASSERT_TRUE(m_window->WaitForNamed("RTTE_DBChanged", 1, 3000));
  const auto changed = m_window->Named("RTTE_DBChanged");
  EXPECT_EQ(changed.back().wParam, 0u);
  EXPECT_EQ(changed.back().lParam, 0);
}

TEST_F(LogicalDefinitionsTest, EmptyNameListsAndSmallLevelsAfterAPull) {
  CRouterImage pushed;
  testclient::FillTestDatabase(pushed, 10, 5);
  pushed.GetCategoryNames().RemoveAll();
  pushed.GetIndexNames().RemoveAll();
  PushLogicalDatabaseToEngine(m_key, pushed);

  CRouterImage pulled;
  // A pull that only appended would leave this name behind and give a count of 1.
  pulled.GetCategoryNames().Add("stale");
  PullLogicalDatabaseFromEngine(m_key, pulled);
  EXPECT_EQ(pulled.GetCategoryNames().GetCount(), 0);
  EXPECT_EQ(pulled.GetIndexNames().GetCount(), 0);
  // The lower bounds hold on all 16 levels, even for a database this small.
  for (int l = 0; l < 16; ++l) {
    EXPECT_GE(pulled.GetPhysicalSourceCount(l), 2);
    EXPECT_GE(pulled.GetPhysicalDestinationCount(l), 1);
  }
}

TEST_F(LogicalDefinitionsTest, SourcesSharingAnInputLightUpTogether) {
  CRouterImage image;
  testclient::FillTestDatabase(image, 6, 1);
  // Only the first element is 1 and the rest are zero, so the sources are valid on level 0 alone.
  const int levels[16] = {1};
  for (int s = 0; s < 6; ++s) {
    image.GetLogicalSource(s)->SetValidLevels(levels);
    // Sources 0 to 5 get inputs 0, 1, 2, 3, 1, 5, so source 4 shares input 1 with source 1.
    image.GetLogicalSource(s)->SetPhysicalIndex(0, s == 4 ? 1 : s);
  }
  ExchangeSourceStatusList(m_key, image);
  const CNX_LogSourceStatusList* list = image.GetStatusListManager().FindList(0, 4);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 2);
  // The source asked for comes first, then the one sharing its input, not in ascending order.
  EXPECT_EQ(list->GetAt(0), 4);
  EXPECT_EQ(list->GetAt(1), 1);
  const CNX_LogSourceStatusList* alone = image.GetStatusListManager().FindList(0, 2);
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ(alone->GetCount(), 1);
  // A level on which the source is not valid has no list at all, rather than an empty one.
  EXPECT_EQ(image.GetStatusListManager().FindList(1, 2), nullptr);
}

}  // namespace
