/*
 * Runs the count dialog and the custom file dialog modally and checks what they show and what they
 * return. DoModal blocks, so a test first fills the dialog object and registers its steps with a
 * ModalScript; the steps run while DoModal is waiting, and the results are read from the object
 * afterwards. A step has to end the dialog with OK or Cancel, or DoModal would not return. The
 * title length test is the exception, since it opens no window.
 */
#include <gtest/gtest.h>

#include "editor/widgets/NX_CustomFileDialog.h"
#include "editor/widgets/NX_HowMany.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

class HowMany : public ::testing::Test {
 protected:
  void SetUp() override { uitest::InitUi(); }
};

TEST_F(HowMany, TemplateTextsShowUntilTheCallerSetsItsOwn) {
  CNX_HowMany dlg;
  uitest::ModalScript script;
  script.Dialog(CNX_HowMany::IDD, [](CDialog& d) {
    CString caption;
    d.GetWindowText(caption);
    EXPECT_EQ(caption, CString("How Many?"));
    EXPECT_EQ(uitest::Text(d, CNX_HowMany::IDC_PROMPT), CString("How many ????? do you want to add?"));
    EXPECT_EQ(uitest::Text(d, CNX_HowMany::IDC_INSERT_AFTER), CString("Insert After Current Row"));
    EXPECT_EQ(uitest::Text(d, CNX_HowMany::IDC_ADD_TO_END), CString("Add to the End"));
    // Defaults: 1 to 10, starting at 1, added at the end.
    EXPECT_EQ(uitest::Text(d, CNX_HowMany::IDC_COUNT), CString("1"));
    EXPECT_TRUE(uitest::Checked(d, CNX_HowMany::IDC_ADD_TO_END));
    EXPECT_FALSE(uitest::Checked(d, CNX_HowMany::IDC_INSERT_AFTER));
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetCount(), 1);
  EXPECT_EQ(dlg.GetPlacement(), CNX_HowMany::kAddToEnd);
}

TEST_F(HowMany, OkReturnsTheSpinCountAndTheCheckedPlacement) {
  CNX_HowMany dlg;
  dlg.SetCaption("Add Sources");
  dlg.SetPrompt("How many sources do you want to add?");
  dlg.SetMinimum(2);
  dlg.SetMaximum(50);
  dlg.SetInitialCount(4);
  // kAddToEnd is the default, so the other placement shows that the setter reaches both the button
  // and the result.
  dlg.SetPlacement(CNX_HowMany::kInsertAfterCurrent);
  uitest::ModalScript script;
  script.Dialog(CNX_HowMany::IDD, [](CDialog& d) {
    CString caption;
    d.GetWindowText(caption);
    EXPECT_EQ(caption, CString("Add Sources"));
    EXPECT_EQ(uitest::Text(d, CNX_HowMany::IDC_PROMPT), CString("How many sources do you want to add?"));
    EXPECT_EQ(uitest::Text(d, CNX_HowMany::IDC_COUNT), CString("4"));
    EXPECT_TRUE(uitest::Checked(d, CNX_HowMany::IDC_INSERT_AFTER));
    uitest::Retype(d, CNX_HowMany::IDC_COUNT, "12");
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetCount(), 12);
  EXPECT_EQ(dlg.GetPlacement(), CNX_HowMany::kInsertAfterCurrent);
}

// The maximum is left at its default of 10, so 25 is refused: a message names the range, the text
// becomes 10 and the focus goes back to the count box. OK then returns 10, the corrected value.
TEST_F(HowMany, CountAboveTheLimitIsRefusedWhenTheBoxLosesTheFocus) {
  CNX_HowMany dlg;
  uitest::ModalScript script;
  script.Dialog(CNX_HowMany::IDD, [](CDialog& d) {
    // Focus changes need the dialog to be the active window.
    d.SetForegroundWindow();
    uitest::Drain();
    uitest::Retype(d, CNX_HowMany::IDC_COUNT, "25");
    d.GetDlgItem(CNX_HowMany::IDC_INSERT_AFTER)->SetFocus();
    uitest::Drain();
    EXPECT_EQ(uitest::Text(d, CNX_HowMany::IDC_COUNT), CString("10"));
    // Draining again before looking at the focus leaves room for a return of the focus that is
    // posted rather than immediate.
    uitest::Drain();
    EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(CNX_HowMany::IDC_COUNT));
    uitest::Click(d, CNX_HowMany::IDC_INSERT_AFTER);
    uitest::Click(d, IDOK);
  });
  script.MessageBox("", "Please enter a value between 1 and 10.", IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetCount(), 10);
  EXPECT_EQ(dlg.GetPlacement(), CNX_HowMany::kInsertAfterCurrent);
}

TEST_F(HowMany, EditTakesAtMostThreeCharacters) {
  CNX_HowMany dlg;
  // With the default maximum of 10 the text 123 would be out of range, so the limit is raised to
  // test the cut to three characters alone.
  dlg.SetMaximum(999);
  uitest::ModalScript script;
  script.Dialog(CNX_HowMany::IDD, [](CDialog& d) {
    uitest::Retype(d, CNX_HowMany::IDC_COUNT, "12345");
    EXPECT_EQ(uitest::Text(d, CNX_HowMany::IDC_COUNT), CString("123"));
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetCount(), 123);
}

TEST_F(HowMany, CancelLeavesTheCountAtZero) {
  CNX_HowMany dlg;
  // A start value other than 0 shows that the 0 after Cancel isn't just the count the dialog was
  // given.
  dlg.SetInitialCount(3);
  uitest::ModalScript script;
  script.Dialog(CNX_HowMany::IDD, [](CDialog& d) { uitest::Click(d, IDCANCEL); });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.GetCount(), 0);
}

TEST_F(HowMany, LongTextsAreCut) {
  CNX_HowMany dlg;
  // The character-and-repeat constructor makes 60 letters, longer than both limits: 50 for the
  // caption and 52 for the prompt.
  const CString sixty('c', 60);
  dlg.SetCaption(sixty);
  dlg.SetPrompt(sixty);
  uitest::ModalScript script;
  script.Dialog(CNX_HowMany::IDD, [](CDialog& d) {
    CString caption;
    d.GetWindowText(caption);
    EXPECT_EQ(caption.GetLength(), 50);
    EXPECT_EQ(uitest::Text(d, CNX_HowMany::IDC_PROMPT).GetLength(), 52);
    uitest::Click(d, IDCANCEL);
  });
  dlg.DoModal();
}

TEST_F(HowMany, HelpOpensTheContextOfTheCaller) {
  CWinApp app("Sadira");
  app.m_pszHelpFilePath = "Sadira.chm";
  struct Case {
    UINT context;
    bool set;
  };
  // The first case doesn't call SetHelpContext, so 148 is the dialog's own default; the second
  // shows that 612 takes its place.
  for (const Case& c : {Case{148, false}, Case{612, true}}) {
    CNX_HowMany dlg;
    if (c.set) dlg.SetHelpContext(c.context);
    uitest::ModalScript script;
    script.Dialog(CNX_HowMany::IDD, [](CDialog& d) {
      d.SendMessage(WM_COMMANDHELP, 0, 0);
      uitest::Click(d, IDCANCEL);
    });
    dlg.DoModal();
    const HelpState help = GetHelpState();
    EXPECT_EQ(help.topic, c.context);
    EXPECT_EQ(help.file, CString("Sadira.chm"));
  }
  // Closes the help that the two cases opened, so later tests don't start with it open.
  HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
}

TEST(CustomFileDialog, TitleIsSelectUntilSet) {
  uitest::InitUi();
  struct Case {
    const char* title;
    const char* shown;
  };
  // A null title means SetTitle isn't called, which is how the default Select is reached.
  for (const Case& c : {Case{nullptr, "Select"}, Case{"Select Tessaline Database", "Select Tessaline Database"}}) {
    CNX_CustomFileDialog dlg(FALSE, "da4", "DBBackup.zip", OFN_HIDEREADONLY, "Tessaline DB (*.da4,*.zip)|*.da4;*.zip||");
    if (c.title) dlg.SetTitle(c.title);
    uitest::ModalScript script;
    script.Any([&](ModalInfo& info) {
      EXPECT_EQ(info.kind, ModalKind::FileDialog);
      EXPECT_EQ(info.caption, CString(c.shown));
      info.answer("/tmp/target.da4");
      info.end(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), CString("/tmp/target.da4"));
  }
}

TEST(CustomFileDialog, LongTitleIsCutTo259) {
  CNX_CustomFileDialog dlg(TRUE);
  dlg.SetTitle(CString('t', 300));
  EXPECT_EQ(dlg.GetTitle().GetLength(), 259);
}

}  // namespace
