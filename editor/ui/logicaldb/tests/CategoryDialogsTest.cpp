/*
 * Runs two modal dialogs under scripts queued before DoModal and checks the texts they show, the
 * values they hand back and the help topic they ask for. Values go in through setters before the
 * dialog opens, the script's callback reads and edits the controls and presses a button, and the
 * getters are read once DoModal has returned. The message texts come from a static function, so
 * the test of the key counts needs no window. The help state outlives a dialog, so the tests that
 * open help close it at their end.
 */
#include <gtest/gtest.h>

#include "editor/ui/logicaldb/NX_AddNewCatIdx.h"
#include "editor/ui/logicaldb/NX_TooManyCategoriesWarning.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

TEST(AddNewCatIdx, ShowsTheModeAndReturnsTheTextsOnOk) {
  uitest::InitUi();
  struct Case {
    bool source;
    const char* label;
    const char* explanation;
  };
  const Case cases[] = {
      {true, "Source Name:",
       "   You can copy text from the Source Name edit box to the Add Category and Add Index edit boxes."},
      {false, "Destination Name:",
       "   You can copy text from the Destination Name edit box to the Add Category and Add Index edit boxes."},
  };
  for (const Case& c : cases) {
    CNX_AddNewCatIdx dlg;
    // Source mode is what a new dialog starts in, so only the destination case calls a setter.
    if (!c.source) dlg.SetDestinationMode();
    dlg.SetName("VTR 12");
    dlg.SetCategory("VTR ");
    uitest::ModalScript script;
    script.Dialog(CNX_AddNewCatIdx::IDD, [&](CDialog& d) {
      CString caption;
      d.GetWindowText(caption);
      EXPECT_STREQ(caption, "Add New Category\\Index");
      EXPECT_STREQ(uitest::Text(d, CNX_AddNewCatIdx::IDC_NAME_LABEL), c.label);
      EXPECT_STREQ(uitest::Text(d, CNX_AddNewCatIdx::IDC_EXPLANATION), c.explanation);
      EXPECT_STREQ(uitest::Text(d, CNX_AddNewCatIdx::IDC_NAME), "VTR 12");
      EXPECT_STREQ(uitest::Text(d, CNX_AddNewCatIdx::IDC_CATEGORY), "VTR ");
      // Exactly 20 characters, which must come back whole from GetCategory.
      d.SetDlgItemText(CNX_AddNewCatIdx::IDC_CATEGORY, "Twenty characters ok");
      d.SetDlgItemText(CNX_AddNewCatIdx::IDC_INDEX, "12");
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.GetCategory(), "Twenty characters ok");
    EXPECT_STREQ(dlg.GetIndex(), "12");
  }
}

TEST(AddNewCatIdx, CancelDiscardsAndHelpOpensTopic786) {
  uitest::InitUi();
  CWinApp app("Sadira");
  app.m_pszHelpFilePath = "Sadira.chm";
  CNX_AddNewCatIdx dlg;
  dlg.SetCategory("Cam ");
  uitest::ModalScript script;
  script.Dialog(CNX_AddNewCatIdx::IDD, [](CDialog& d) {
    uitest::Click(d, CNX_AddNewCatIdx::IDC_HELP_BUTTON);
    // The edit differs from the "Cam " set before, so the getter would show it if Cancel copied
    // the controls back.
    d.SetDlgItemText(CNX_AddNewCatIdx::IDC_CATEGORY, "Other");
    uitest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_STREQ(dlg.GetCategory(), "Cam ");
  EXPECT_EQ(GetHelpState().topic, 786u);
  HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
}

TEST(TooManyCategoriesWarning, TextsAtExactlyTheKeyCounts) {
  struct Case {
    BOOL categories;
    int count;
    bool shown;
  };
  // Both flags have a text at 48, but TRUE has its other one at 16 and FALSE at 17. The neighbours
  // 15, 17 and 49 give null, so the count is matched for equality and a larger count does not warn
  // again.
  const Case cases[] = {{TRUE, 15, false}, {TRUE, 16, true},  {TRUE, 17, false}, {TRUE, 48, true},
                        {FALSE, 16, false}, {FALSE, 17, true}, {FALSE, 48, true}, {FALSE, 49, false}};
  for (const Case& c : cases) {
    const char* text = CNX_TooManyCategoriesWarning::MessageForCount(c.categories, c.count);
    EXPECT_EQ(text != nullptr, c.shown) << c.categories << " " << c.count;
  }
  EXPECT_STREQ(CNX_TooManyCategoriesWarning::MessageForCount(FALSE, 17),
               "     You now have 17 Indexes and 1RU ABA panels only have 16 Index Keys. You will NOT be able to "
               "access some of your Sources or Destinations from these panels.\n\n\r     If you have 1RU ABA panels "
               "in your system, please click the Help button below for more information about how this software and "
               "the panels use Categories and Indexes to select the Sources and Destinations in your system.");
}

TEST(TooManyCategoriesWarning, TitleAndTextReplaceTheResourceOnesWhenSet) {
  uitest::InitUi();
  CWinApp app("Sadira");
  app.m_pszHelpFilePath = "Sadira.chm";
  // The first pass calls neither setter and so sees the texts of the dialog resource.
  for (bool set : {false, true}) {
    CNX_TooManyCategoriesWarning dlg;
    if (set) {
      dlg.SetTitle("Too Many Indexes");
      dlg.SetMessage("Seventeen");
    }
    uitest::ModalScript script;
    script.Dialog(CNX_TooManyCategoriesWarning::IDD, [&](CDialog& d) {
      CString caption;
      d.GetWindowText(caption);
      EXPECT_STREQ(caption, set ? "Too Many Indexes" : "Warning");
      EXPECT_STREQ(uitest::Text(d, CNX_TooManyCategoriesWarning::IDC_MESSAGE),
                   set ? "Seventeen" : "Too many Categories!");
      // WM_COMMANDHELP is what MFC sends for F1; sending it directly reaches the dialog's help
      // handler without a key press.
      d.SendMessage(WM_COMMANDHELP, 0, 0);
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(GetHelpState().topic, 227u);
  }
  HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
}

}  // namespace
