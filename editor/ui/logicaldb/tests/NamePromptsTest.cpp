/*
 * Drives the name prompts, the double-click choice and the source warning as a user would, and
 * compares what each dialog reports once it has closed. Each test queues its clicks in a
 * uitest::ModalScript before DoModal, because DoModal does not return until those clicks close the
 * dialog. Texts and enabled states are checked inside the script, while the controls exist; the
 * getters are read after DoModal has returned. The table-driven tests build a new dialog for each
 * case, so no tick carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "editor/ui/logicaldb/NX_PromptForDifferentCase.h"
#include "editor/ui/logicaldb/NX_PromptOnDoubleClickStatusName.h"
#include "editor/ui/logicaldb/NX_PromptToAddSpace.h"
#include "editor/ui/logicaldb/NX_ResuedSourceWarning.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// One user step on a check box: tick it on or off.
struct Step {
  int id;
  bool on;
};

// Runs a prompt: the steps, then the closing button; checks the boxes'
// enabled states before closing.
void RunPrompt(CDialog& dlg, UINT idd, const std::vector<Step>& steps, int closeWith, int firstBox, int secondBox,
               bool firstEnabled, bool secondEnabled) {
  uitest::ModalScript script;
  script.Dialog(idd, [&](CDialog& d) {
    // A disabled box takes no click.
    for (const Step& s : steps) {
      // A disabled box gets a plain click instead of Tick. The enabled states below and the
      // getters read by the caller then show that the click changed nothing.
      if (uitest::Enabled(d, s.id))
        uitest::Tick(d, s.id, s.on);
      else
        uitest::Click(d.GetDlgItem(s.id));
    }
    EXPECT_EQ(uitest::Enabled(d, firstBox), firstEnabled);
    EXPECT_EQ(uitest::Enabled(d, secondBox), secondEnabled);
    uitest::Click(d, closeWith);
  });
  // The closing button's ID doubles as the expected result of DoModal.
  EXPECT_EQ(dlg.DoModal(), closeWith);
}

// The two boxes exclude each other: ticking one greys the other, and clearing it frees the other
// again. The getters count after IDCANCEL too: in the "then No" case addAutomatically is still 1,
// so answering No does not drop the ticked box.
TEST(PromptToAddSpace, ResultsFollowTheBoxes) {
  uitest::InitUi();
  using P = CNX_PromptToAddSpace;
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int close;
    int dontCheck, addAutomatically;
    bool dontCheckEnabled, addEnabled;
  };
  // In the last case the first step greys the "don't check" box and the second frees it, so the
  // third step can tick it. The result is 1 and 0, with the other box grey.
  const Case cases[] = {
      {"nothing", {}, IDOK, 0, 0, true, true},
      {"don't check", {{P::IDC_DONT_CHECK, true}}, IDOK, 1, 0, true, false},
      {"add automatically, then No", {{P::IDC_ADD_AUTOMATICALLY, true}}, IDCANCEL, 0, 1, false, true},
      {"don't check, cleared again", {{P::IDC_DONT_CHECK, true}, {P::IDC_DONT_CHECK, false}}, IDOK, 0, 0, true, true},
      {"add automatically, cleared again",
       {{P::IDC_ADD_AUTOMATICALLY, true}, {P::IDC_ADD_AUTOMATICALLY, false}, {P::IDC_DONT_CHECK, true}},
       IDCANCEL, 1, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    P dlg;
    RunPrompt(dlg, P::IDD, c.steps, c.close, P::IDC_DONT_CHECK, P::IDC_ADD_AUTOMATICALLY, c.dontCheckEnabled,
              c.addEnabled);
    EXPECT_EQ(dlg.GetDontCheck(), c.dontCheck);
    EXPECT_EQ(dlg.GetAddAutomatically(), c.addAutomatically);
  }
}

TEST(PromptToAddSpace, ShowsItsTextsAndTheQuestion) {
  uitest::InitUi();
  CNX_PromptToAddSpace dlg;
  dlg.SetQuestion("Would you like me to change the name from VTR12 to VTR 12?");
  uitest::ModalScript script;
  script.Dialog(CNX_PromptToAddSpace::IDD, [](CDialog& d) {
    CString caption;
    d.GetWindowText(caption);
    EXPECT_STREQ(caption, "Add a Space?");
    EXPECT_STREQ(uitest::Text(d, CNX_NamePrompt::IDC_UPPER_TEXT),
                 "   The name you have entered looks like a Category\\Index name, but it's missing a Space "
                 "character. This software uses the Space character to determine which part of your name is the "
                 "Category and which part is the Index.\n\n\tIf you're not familiar with the terms Category\\Index "
                 "and you have alpha-numeric panels in your system or plan to add them later, then please see the "
                 "manual or help file before continuing. ");
    EXPECT_STREQ(uitest::Text(d, CNX_NamePrompt::IDC_LOWER_TEXT),
                 "Would you like me to change the name from VTR12 to VTR 12?");
    EXPECT_FALSE(uitest::Checked(d, CNX_PromptToAddSpace::IDC_DONT_CHECK));
    EXPECT_FALSE(uitest::Checked(d, CNX_PromptToAddSpace::IDC_ADD_AUTOMATICALLY));
    // Yes and No are the captions of IDOK and IDCANCEL, so those are the codes a caller gets from
    // DoModal.
    EXPECT_STREQ(uitest::Text(d, IDOK), "Yes");
    EXPECT_STREQ(uitest::Text(d, IDCANCEL), "No");
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);

  // An overlong question is cut when it is set, before any dialog is shown: of 300 characters 203
  // are kept.
  CNX_PromptToAddSpace longer;
  longer.SetQuestion(CString('x', 300));
  EXPECT_EQ(longer.GetQuestion().GetLength(), 203);
}

// GetCheckCase is the inverse of its box: no tick gives 1, a tick on "don't check" gives 0.
// Checking off (0) with correction on (1) must not come out, and the greying of the other box is
// what prevents it.
TEST(PromptForDifferentCase, NeverReportsCheckCaseOffWithCorrectionOn) {
  uitest::InitUi();
  using P = CNX_PromptForDifferentCase;
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int checkCase, correct;
    bool dontCheckEnabled, correctEnabled;
  };
  const Case cases[] = {
      {"nothing", {}, 1, 0, true, true},
      {"don't check", {{P::IDC_DONT_CHECK_CASE, true}}, 0, 0, true, false},
      {"correct", {{P::IDC_CORRECT_AUTOMATICALLY, true}}, 1, 1, false, true},
      // The disabled box does not take the click.
      {"correct, then don't check", {{P::IDC_CORRECT_AUTOMATICALLY, true}, {P::IDC_DONT_CHECK_CASE, true}}, 1, 1,
       false, true},
      {"don't check, cleared", {{P::IDC_DONT_CHECK_CASE, true}, {P::IDC_DONT_CHECK_CASE, false}}, 1, 0, true, true},
      {"correct, cleared", {{P::IDC_CORRECT_AUTOMATICALLY, true}, {P::IDC_CORRECT_AUTOMATICALLY, false}}, 1, 0,
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    P dlg;
    RunPrompt(dlg, P::IDD, c.steps, IDOK, P::IDC_DONT_CHECK_CASE, P::IDC_CORRECT_AUTOMATICALLY, c.dontCheckEnabled,
              c.correctEnabled);
    EXPECT_EQ(dlg.GetCheckCase(), c.checkCase);
    EXPECT_EQ(dlg.GetCorrectAutomatically(), c.correct);
  }
}

TEST(NamePrompts, HelpOpensTopic175) {
  uitest::InitUi();
  CWinApp app("Sadira");
  app.m_pszHelpFilePath = "Sadira.chm";
  CNX_PromptToAddSpace space;
  CNX_PromptForDifferentCase capitalization;
  for (CDialog* dlg : {static_cast<CDialog*>(&space), static_cast<CDialog*>(&capitalization)}) {
    // Help is closed before each prompt, so the topic read afterwards cannot be left over from the
    // prompt before.
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    uitest::ModalScript script;
    // The ID 0 serves both prompts in this loop, so the caption has to tell which of them is open.
    script.Dialog(0, [](CDialog& d) {
      CString caption;
      d.GetWindowText(caption);
      if (caption == "Capitalization Error?") {
        EXPECT_STREQ(uitest::Text(d, CNX_NamePrompt::IDC_UPPER_TEXT),
                     "   The Category name you have entered is already in the database but, it's spelled with "
                     "different capitalization.\n\n\tIf you're not familiar with the terms Category\\Index and you "
                     "have alpha-numeric panels in your system or plan to add them later, then please see the manual "
                     "or help file before continuing. ");
      }
      uitest::Click(d, CNX_LogicalDbDialog::IDC_HELP_BUTTON);
      uitest::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg->DoModal(), IDCANCEL);
    EXPECT_EQ(GetHelpState().topic, 175u);
  }
  // Leaves no help open for the tests that follow.
  HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
}

TEST(PromptOnDoubleClickStatusName, ChoiceOfTheRadioButtons) {
  uitest::InitUi();
  using P = CNX_PromptOnDoubleClickStatusName;
  struct Case {
    int click;  // 0: none
    int close;
    int choice;
  };
  // The last case cancels after picking the physical index, and GetChoice still returns that pick.
  // A caller must therefore look at the result of DoModal before using the choice.
  const Case cases[] = {{0, IDOK, P::kEditStatusName},
                        {P::IDC_EDIT_PHYSICAL_INDEX, IDOK, P::kEditPhysicalIndex},
                        {P::IDC_EDIT_PHYSICAL_INDEX, IDCANCEL, P::kEditPhysicalIndex}};
  for (const Case& c : cases) {
    P dlg;
    uitest::ModalScript script;
    script.Dialog(P::IDD, [&](CDialog& d) {
      CString caption;
      d.GetWindowText(caption);
      EXPECT_STREQ(caption, "What do you want to do?");
      EXPECT_STREQ(uitest::Text(d, P::IDC_QUESTION),
                   "Do you want to edit the Status Name or change the Physical Index assigned to this Logical Source?");
      // The status name button starts checked, which is why the case without a click expects
      // kEditStatusName.
      EXPECT_TRUE(uitest::Checked(d, P::IDC_EDIT_STATUS_NAME));
      if (c.click) uitest::Click(d, c.click);
      uitest::Click(d, c.close);
    });
    EXPECT_EQ(dlg.DoModal(), c.close);
    EXPECT_EQ(dlg.GetChoice(), c.choice);
  }
}

TEST(ResuedSourceWarning, ShowsTheMessageAndReportsTheBox) {
  uitest::InitUi();
  using W = CNX_ResuedSourceWarning;
  struct Case {
    const char* message;  // null: none set
    bool tick;
    const char* shown;
    int disable;
  };
  // Without a call to SetMessage the dialog shows "Error Message". The box starts clear, and only
  // the second case ticks it, so only that one reports 1.
  const Case cases[] = {{nullptr, false, "Error Message", 0},
                        {"Unknown Error", true, "Unknown Error", 1},
                        {"Physical Source 6 on the Video Level", false, "Physical Source 6 on the Video Level", 0}};
  for (const Case& c : cases) {
    W dlg;
    if (c.message) dlg.SetMessage(c.message);
    uitest::ModalScript script;
    script.Dialog(W::IDD, [&](CDialog& d) {
      CString caption;
      d.GetWindowText(caption);
      EXPECT_STREQ(caption, "Resued Source Warning");
      EXPECT_STREQ(uitest::Text(d, W::IDC_MESSAGE), c.shown);
      EXPECT_FALSE(uitest::Checked(d, W::IDC_DISABLE));
      uitest::Tick(d, W::IDC_DISABLE, c.tick);
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetDisable(), c.disable);
  }
}

}  // namespace
