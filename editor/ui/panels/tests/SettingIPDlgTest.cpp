// The "Setting IP" window: shown over its parent while a panel's Ethernet
// settings go, with its two lines, and gone when the transfers hide it.
#include <gtest/gtest.h>

#include "editor/ui/panels/PanelTransferDialogs.h"
#include "editor/ui/panels/SettingIPDlg.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

TEST(SettingIPDlgTest, ShowsItsTwoLinesUntilHidden) {
  uitest::InitUi();
  CPanelTransferDialogs transfers;
  transfers.ShowSettingIP(nullptr);
  CSettingIPDlg* pDlg = transfers.GetSettingIPWindow();
  ASSERT_NE(pDlg, nullptr);
  ASSERT_TRUE(pDlg->GetSafeHwnd());
  EXPECT_TRUE(pDlg->IsWindowVisible());
  CString text;
  pDlg->GetWindowText(text);
  EXPECT_STREQ(text, "Setting IP");
  pDlg->GetDlgItem(CSettingIPDlg::IDC_LINE1)->GetWindowText(text);
  EXPECT_STREQ(text, "Setting Device IP Information...");
  pDlg->GetDlgItem(CSettingIPDlg::IDC_LINE2)->GetWindowText(text);
  EXPECT_STREQ(text, "May take a few seconds.");
  transfers.HideSettingIP();
  EXPECT_EQ(transfers.GetSettingIPWindow(), nullptr);
}

}  // namespace
