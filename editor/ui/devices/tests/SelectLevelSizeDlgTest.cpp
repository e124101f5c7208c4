// The level count dialog: 8 preselected, each radio sets its count, and the
// count stands however the dialog closes.
#include <gtest/gtest.h>

#include <functional>

#include "editor/ui/devices/SelectLevelSizeDlg.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using D = CSelectLevelSizeDlg;

TEST(SelectLevelSizeDlgTest, TheCheckedRadioGivesTheCount) {
  uitest::InitUi();
  // Each row's act must close the dialog itself. The last radio clicked decides, and Escape does
  // not take the choice back: 16 followed by Escape still gives 16.
  struct Row {
    const char* what;
    std::function<void(CDialog&)> act;
    int count;
  } rows[] = {
      {"OK untouched", [](CDialog& d) { uitest::Click(d, IDOK); }, 8},
      {"16 Levels",
       [](CDialog& d) {
         uitest::Click(d, D::IDC_16_LEVELS);
         uitest::Click(d, IDOK);
       },
       16},
      {"16 then 8",
       [](CDialog& d) {
         uitest::Click(d, D::IDC_16_LEVELS);
         uitest::Click(d, D::IDC_8_LEVELS);
         uitest::Click(d, IDOK);
       },
       8},
      {"16 and Escape",
       [](CDialog& d) {
         uitest::Click(d, D::IDC_16_LEVELS);
         uitest::Key(&d, VK_ESCAPE);
       },
       16},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // A new dialog for each row keeps a 16 chosen earlier from reaching the next one. The count is
    // already 8 before the window has been shown.
    D dlg;
    EXPECT_EQ(dlg.GetLevelCount(), 8);
    uitest::ModalScript script;
    script.Dialog(D::IDD, [&](CDialog& d) {
      CString title;
      d.GetWindowText(title);
      EXPECT_STREQ(title, "Levels");
      // The radios are checked before act runs, because act changes them and closes the window.
      EXPECT_TRUE(uitest::Checked(d, D::IDC_8_LEVELS));
      EXPECT_FALSE(uitest::Checked(d, D::IDC_16_LEVELS));
      r.act(d);
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.GetLevelCount(), r.count);
  }
}

}  // namespace
