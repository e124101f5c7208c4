// The harness itself: modals nobody expected, modals other than the one
// expected, expected modals that never come and modals nobody ends all fail
// the test and never hang it; pictures are saved as PNG.
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using ::testing::HasSubstr;

// The failures a piece of test code reports, caught instead of failing
// this test.
template <class F>
std::vector<std::string> FailuresOf(F&& body) {
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter catcher(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    // Objects local to the body are destroyed before this call returns, so failures reported from
    // their destructors, such as that of a ModalScript, are caught too. Failures on another thread
    // are not.
    body();
  }
  std::vector<std::string> out;
  for (int i = 0; i < results.size(); ++i) out.push_back(results.GetTestPartResult(i).message());
  return out;
}

const DialogTemplate kSmall{0, "Small", 120, 50, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                            {dlg::DEFPUSHBUTTON("OK", IDOK, 35, 30, 50, 14)}};

class Harness : public ::testing::Test {
 protected:
  void SetUp() override { uitest::InitUi(); }
};

TEST_F(Harness, AnUnexpectedMessageBoxFailsAndIsClosed) {
  int answer = 0;
  // No script is alive here, so nothing but the harness can close the box. ShowMessageBox returns
  // because of that, with IDCANCEL as the answer.
  auto failures = FailuresOf([&] { answer = ShowMessageBox(nullptr, "Surprise", "Oops", MB_OKCANCEL); });
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_THAT(failures[0], HasSubstr("unexpected message box \"Oops\" \"Surprise\""));
  EXPECT_EQ(answer, IDCANCEL);
}

TEST_F(Harness, AModalOtherThanTheExpectedOneFails) {
  std::vector<std::string> failures;
  // The script is created inside the body so that its destructor also runs under the catcher. That
  // gives two failures in a fixed order: the box nobody expected, then the entry that was never
  // used.
  failures = FailuresOf([&] {
    uitest::ModalScript script;
    script.MessageBox("Expected", nullptr, IDOK);
    ShowMessageBox(nullptr, "Text", "Another", MB_OK);
    // A failure of this check would be caught as well and show up as a surplus entry in failures,
    // which the size check below then reports.
    EXPECT_EQ(script.Pending(), 1);
    // The entry is still waiting: the script's end reports it too.
  });
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_THAT(failures[0], HasSubstr("Another"));
  EXPECT_THAT(failures[1], HasSubstr("expected modal never came: message box \"Expected\""));
}

TEST_F(Harness, AModalTheScriptDoesNotEndFailsAfterTheTimeOut) {
  CDialog dlgObj(kSmall);
  INT_PTR result = 0;
  auto failures = FailuresOf([&] {
    // The script gets 200 as its time limit. DoModal returns only once that has run out, with
    // IDCANCEL as the result.
    uitest::ModalScript script(200);
    // The entry counts as used although its handler ends nothing, so the script's end adds no
    // second failure.
    script.Dialog(0, [](CDialog&) { /* forgets to end it */ });
    result = dlgObj.DoModal();
  });
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_THAT(failures[0], HasSubstr("modal not answered in time: dialog \"Small\""));
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(Harness, ScriptsRecordWhatTheySawInOrder) {
  uitest::ModalScript script;
  // Entries are used up in the order they are chained. A null caption matches whatever caption
  // comes, here "A", and "wo" is found inside "Two".
  script.MessageBox(nullptr, "One", IDOK).MessageBoxContaining("wo", IDNO).Dialog(0, [](CDialog& d) {
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(ShowMessageBox(nullptr, "One", "A", MB_OK), IDOK);
  EXPECT_EQ(ShowMessageBox(nullptr, "Two", "B", MB_YESNO), IDNO);
  CDialog d(kSmall);
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(script.Pending(), 0);
  // A record holds the kind, the caption and then the text; a dialog has an empty text.
  EXPECT_EQ(script.Seen(), (std::vector<CString>{"message box \"A\" \"One\"", "message box \"B\" \"Two\"",
                                                 "dialog \"Small\" \"\""}));
}

TEST_F(Harness, DrainDeliversPostedMessagesAndScreenshotsArePng) {
  CDialog d;
  ASSERT_TRUE(d.CreateIndirect(kSmall));
  d.ShowWindow(SW_SHOW);
  d.PostMessage(WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(d.IsWindowVisible()) << "not yet: the message waits in the queue";
  // PostMessage only queues the command, so the dialog handles it here. It is hidden but its
  // window still exists, which is why it can be shown again for the picture and needs
  // DestroyWindow at the end.
  uitest::Drain();
  EXPECT_FALSE(d.IsWindowVisible()) << "IDOK ended the modeless dialog (hidden)";
  d.ShowWindow(SW_SHOW);

  const std::string file = testenv::TempRoot() + "/ui-harness-small.png";
  const char* path = file.c_str();
  // A picture left by an earlier run must go first, or the checks below could pass on the old
  // file.
  std::remove(path);
  ASSERT_TRUE(uitest::Screenshot(d, path));
  QImage img(path);
  ASSERT_FALSE(img.isNull());
  CRect r;
  d.GetClientRect(&r);  // a dialog is all client area
  EXPECT_EQ(img.width(), r.Width());
  EXPECT_EQ(img.height(), r.Height());
  d.DestroyWindow();
}

}  // namespace
