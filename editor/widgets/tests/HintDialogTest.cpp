/*
 * Runs CHintDialog as a real modal dialog and checks its buttons, texts, layout and help command.
 * DoModal blocks until the dialog closes, so a test hands Run an action that works on the open
 * window and must end by clicking a button. Checks on controls and rectangles therefore belong
 * inside the action, while the choice and the tick are read from the dialog object after Run
 * returns. Setters are called before Run, as they shape the window that is about to open.
 */
#include <gtest/gtest.h>

#include "editor/widgets/HintDialog.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "editor/widgets/tests/WidgetsTestUtil.h"
#include "platform/ui/Icons.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

class HintDialog : public ::testing::Test {
 protected:
  void SetUp() override { uitest::InitUi(); }

  // Runs the dialog; the action ends it.
  INT_PTR Run(CHintDialog& dlg, std::function<void(CDialog&)> action) {
    // The script must be set up before DoModal and stay alive while it runs; it picks out the
    // dialog by its template id.
    uitest::ModalScript script;
    script.Dialog(CHintDialog::IDD, std::move(action));
    return dlg.DoModal();
  }
};

TEST_F(HintDialog, OkModeShowsOnlyOk) {
  CHintDialog dlg;
  dlg.SetMessage("Drag a source onto a key to assign it.");
  EXPECT_EQ(Run(dlg,
                [](CDialog& d) {
                  CString title;
                  d.GetWindowText(title);
                  EXPECT_EQ(title, CString("Hint"));
                  EXPECT_TRUE(uitest::Visible(d, IDOK));
                  EXPECT_FALSE(uitest::Visible(d, CHintDialog::IDC_YES_BUTTON));
                  EXPECT_FALSE(uitest::Visible(d, CHintDialog::IDC_NO_BUTTON));
                  EXPECT_EQ(uitest::Text(d, CHintDialog::IDC_DONT_SHOW),
                            CString("Click here to disable this message, in the future."));
                  // The painted message reaches a reader with the window.
                  const uitest::AccessibleNode node = uitest::ReadAccessible(&d, 0);
                  // No title was set, so the default "Hint" is both the caption and the accessible
                  // name.
                  EXPECT_EQ(node.name, "Hint");
                  EXPECT_EQ(node.description, "Drag a source onto a key to assign it.");
                  uitest::Click(d, IDOK);
                }),
            IDOK);
  EXPECT_EQ(dlg.GetChoice(), CHintDialog::kChoiceOK);
  EXPECT_FALSE(dlg.IsDontShowAgain());
}

TEST_F(HintDialog, YesNoModeMovesTheButtonsIntoTheOkRow) {
  struct Case {
    int button;
    int choice;
    bool tick;
  };
  for (const Case& c : {Case{CHintDialog::IDC_YES_BUTTON, CHintDialog::kChoiceYes, false},
                        Case{CHintDialog::IDC_NO_BUTTON, CHintDialog::kChoiceNo, true}}) {
    // A new dialog for each case keeps the choice and the tick of one from leaking into the next.
    CHintDialog dlg;
    // The setter returns the previous setting: FALSE on the first call, TRUE on the second.
    EXPECT_FALSE(dlg.SetHideFirstButton(TRUE));
    EXPECT_TRUE(dlg.SetHideFirstButton(TRUE));
    dlg.SetTitle("Delete Key");
    dlg.SetMessage("Delete the key?");
    EXPECT_EQ(Run(dlg,
                  [&](CDialog& d) {
                    CString title;
                    d.GetWindowText(title);
                    EXPECT_EQ(title, CString("Delete Key"));
                    EXPECT_FALSE(uitest::Visible(d, IDOK));
                    EXPECT_TRUE(uitest::Visible(d, CHintDialog::IDC_YES_BUTTON));
                    EXPECT_TRUE(uitest::Visible(d, CHintDialog::IDC_NO_BUTTON));
                    CRect ok, yes, no;
                    // The hidden OK button still has a rectangle, and it serves as the reference
                    // for the row. All three are in screen coordinates, so they compare without
                    // conversion.
                    d.GetDlgItem(IDOK)->GetWindowRect(&ok);
                    d.GetDlgItem(CHintDialog::IDC_YES_BUTTON)->GetWindowRect(&yes);
                    d.GetDlgItem(CHintDialog::IDC_NO_BUTTON)->GetWindowRect(&no);
                    EXPECT_EQ(yes.top, ok.top);
                    EXPECT_EQ(no.bottom, ok.bottom);
                    EXPECT_LT(yes.right, no.left);
                    uitest::Tick(d, CHintDialog::IDC_DONT_SHOW, c.tick);
                    uitest::Click(d, c.button);
                  }),
              IDOK);
    // DoModal gives IDOK for Yes and No alike; only GetChoice tells them apart.
    EXPECT_EQ(dlg.GetChoice(), c.choice);
    EXPECT_EQ(dlg.IsDontShowAgain(), c.tick ? TRUE : FALSE);
  }
}

TEST_F(HintDialog, LongTitlesAndMessagesAreIgnored) {
  CHintDialog dlg;
  // A title holds at most 49 characters. A longer one is dropped whole, not cut, so the default
  // stays.
  dlg.SetTitle(CString('t', 50));
  EXPECT_EQ(dlg.GetTitle(), CString("Hint"));
  dlg.SetTitle(CString('t', 49));
  EXPECT_EQ(dlg.GetTitle(), CString('t', 49));
  dlg.SetMessage(CString('m', 511));
  EXPECT_EQ(dlg.GetMessage().GetLength(), 511);
  // The different letter proves that the old message was kept: a cut copy of the new one would
  // also have 511 characters.
  dlg.SetMessage(CString('x', 512));
  EXPECT_EQ(dlg.GetMessage(), CString('m', 511));
}

TEST_F(HintDialog, TextStartsTenPixelsRightOfTheIcon) {
  HICON icon = wtest::MakeIcon(32, 32, RGB(255, 0, 0));
  for (HICON h : {static_cast<HICON>(nullptr), icon}) {
    CHintDialog dlg;
    dlg.SetMessage("Message");
    dlg.SetIcon(h);
    Run(dlg, [&](CDialog& d) {
      auto& hint = static_cast<CHintDialog&>(d);
      CRect client, ok;
      d.GetClientRect(&client);
      d.GetDlgItem(IDOK)->GetWindowRect(&ok);
      // GetTextRect answers in client coordinates, so the button's screen rectangle has to be
      // converted before the two are compared.
      d.ScreenToClient(&ok);
      const CRect text = hint.GetTextRect();
      // With an icon the text starts at 10 + 32 + 10 = 52, without one at the plain margin of 10.
      EXPECT_EQ(text.left, h ? 52 : 10);
      EXPECT_EQ(text.top, 10);
      EXPECT_EQ(text.right, client.Width() - 10);
      EXPECT_EQ(text.bottom, ok.top + 10);
      // Without an icon the rectangle is empty, yet the icon control itself still exists.
      EXPECT_EQ(hint.GetIconRect(), h ? CRect(10, 10, 42, 42) : CRect(0, 0, 0, 0));
      EXPECT_NE(d.GetDlgItem(CHintDialog::IDC_HINT_ICON), nullptr);
      uitest::Click(d, IDOK);
    });
  }
  DestroyIcon(icon);
}

TEST_F(HintDialog, HelpGoesToTheParentAsAPostedCommand) {
  CTestHost parent;
  ASSERT_TRUE(parent.Open(100, 100));
  CHintDialog dlg(&parent);
  Run(dlg, [](CDialog& d) {
    d.SendMessage(WM_COMMANDHELP);
    uitest::Click(d, IDOK);
  });
  // The help command is posted, not sent, so it reaches the parent only once the message queue has
  // been emptied.
  uitest::Drain();
  ASSERT_FALSE(parent.m_commands.empty());
  EXPECT_EQ(parent.m_commands.back().first, ID_HELP);
}

}  // namespace
