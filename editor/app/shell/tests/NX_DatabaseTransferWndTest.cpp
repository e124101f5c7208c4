// The database transfer window: its two lines set by a sent message with
// texts on the sender's stack, and its animation running while it lives.
#include <gtest/gtest.h>

#include <cstdio>

#include "editor/app/shell/NX_DatabaseTransferWnd.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using W = CNX_DatabaseTransferWnd;

class DatabaseTransferWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    CResourceTable::Get().SetFolder(SHELL_RESOURCES);
    W::RegisterResources();
  }
};

void SendTexts(CWnd& wnd, int n) {
  char first[64], second[64];  // the caller's stack, as the backup sends them
  snprintf(first, sizeof(first), "Adding file, Studio%d.da4 to :", n);
  snprintf(second, sizeof(second), "/backup/Backup%d.zip", n);
  EXPECT_EQ(wnd.SendMessage(W::kSetTexts, reinterpret_cast<WPARAM>(first), reinterpret_cast<LPARAM>(second)), 0);
}

TEST_F(DatabaseTransferWndTest, SentTextsSetBothLines) {
  W wnd;
  ASSERT_TRUE(wnd.Create(nullptr));
  EXPECT_TRUE(wnd.IsWindowVisible());
  EXPECT_STREQ(uitest::Text(wnd, W::IDC_FIRST_LINE), "Please wait...");
  EXPECT_STREQ(uitest::Text(wnd, W::IDC_SECOND_LINE), "");
  wnd.SetWindowText("Backup Studio Database");
  SendTexts(wnd, 1);
  EXPECT_STREQ(uitest::Text(wnd, W::IDC_FIRST_LINE), "Adding file, Studio1.da4 to :");
  EXPECT_STREQ(uitest::Text(wnd, W::IDC_SECOND_LINE), "/backup/Backup1.zip");
  SendTexts(wnd, 2);
  EXPECT_STREQ(uitest::Text(wnd, W::IDC_SECOND_LINE), "/backup/Backup2.zip");
  wnd.DestroyWindow();
  EXPECT_FALSE(wnd.GetSafeHwnd());
}

TEST_F(DatabaseTransferWndTest, TheAnimationAdvancesWhileTheWindowLives) {
  W wnd;
  ASSERT_TRUE(wnd.Create(nullptr));
  EXPECT_EQ(wnd.GetMode(), 0);
  CAnimateCtrl& anim = wnd.GetAnimation();
  EXPECT_EQ(anim.GetFrameCount(), 8);
  EXPECT_TRUE(anim.IsPlaying());
  // It goes round: past the last frame back to the first.
  bool sawLast = false;
  EXPECT_TRUE(uitest::WaitFor([&] {
    const int f = anim.GetCurrentFrame();
    if (f == 7) sawLast = true;
    return sawLast && f < 7;
  }, 10000));
  wnd.DestroyWindow();
  uitest::Drain(300);  // no frame timer outlives the window
}

TEST_F(DatabaseTransferWndTest, AnotherAnimationResourceForTheOtherModes) {
  CResourceTable::Get().AddFile(CResourceTable::Kind::Other, 777, W::kAnimationFile);
  W wnd(777, nullptr, 2);
  ASSERT_TRUE(wnd.Create(nullptr));
  EXPECT_EQ(wnd.GetMode(), 2);
  EXPECT_TRUE(wnd.GetAnimation().IsPlaying());
  wnd.DestroyWindow();
  W missing(778, nullptr);
  ASSERT_TRUE(missing.Create(nullptr));
  EXPECT_FALSE(missing.GetAnimation().IsPlaying()) << "an unknown resource plays nothing";
  missing.DestroyWindow();
}

}  // namespace
