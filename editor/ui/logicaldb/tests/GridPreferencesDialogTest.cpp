/*
 * Plays the user on the preferences dialogs of the source and destination grids, then checks the
 * boxes and the preferences object behind them. A dialog edits the object it is handed through
 * SetPreferences, so most tests go through a helper that passes a copy and assigns it back only
 * after OK and only when it differs. That comparison includes the changed flag, which several
 * expectations rely on. Scripts are registered before DoModal, since they run while it blocks.
 */
#include <gtest/gtest.h>

#include <functional>

#include "editor/model/logicaldb/NX_EditDestinationsPreferences.h"
#include "editor/model/logicaldb/NX_EditSourcesPreferences.h"
#include "editor/model/logicaldb/tests/LogicalDbTestSupport.h"
#include "editor/ui/logicaldb/NX_EditDestinationPreferences.h"
#include "editor/ui/logicaldb/NX_EditSourcePreferences.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using D = CNX_GridPreferencesDialog;

// What the grid does: it hands the dialog a copy and takes the copy over
// after OK only when it differs. Returns whether it took it over.
bool EditAsTheGridDoes(CNX_EditSourcesPreferences& prefs, const std::function<void(CDialog&)>& user,
                       int* result = nullptr) {
  // The dialog holds a pointer to this copy, so the copy is declared first and outlives it.
  CNX_EditSourcesPreferences copy(prefs);
  CNX_EditSourcePreferences dlg;
  dlg.SetPreferences(&copy);
  uitest::ModalScript script;
  script.Dialog(CNX_EditSourcePreferences::IDD, user);
  const int answer = static_cast<int>(dlg.DoModal());
  // Stored before the early return, so a caller can see IDCANCEL even though nothing was taken
  // over.
  if (result) *result = answer;
  if (answer != IDOK || copy == prefs) return false;
  prefs = copy;
  return true;
}

TEST(GridPreferencesDialog, BoxesStartFromThePreferences) {
  uitest::InitUi();
  ldbtest::FakeDeviceList list;
  CNX_EditSourcesPreferences prefs(&list);
  // Each of these five values is the opposite of the default that Reset All restores, so a box
  // that ignored the object would show up.
  prefs.SetCheckSpaces(FALSE);
  prefs.SetCorrectCapitalizationAutomatically(TRUE);
  prefs.SetLinkLevelInputs(FALSE);
  prefs.SetHidePhysical(TRUE);
  prefs.SetDuplicateLevelInputsAsWarnings(FALSE);
  EditAsTheGridDoes(prefs, [](CDialog& d) {
    CString caption;
    d.GetWindowText(caption);
    EXPECT_STREQ(caption, "Edit Logical Source Grid Preferences");
    EXPECT_TRUE(uitest::Checked(d, D::IDC_AUTO_GENERATE));
    // The "don't check" boxes show the inverse of their preference: GetCheckSpaces FALSE means a
    // ticked box.
    EXPECT_TRUE(uitest::Checked(d, D::IDC_DONT_CHECK_SPACES));
    EXPECT_FALSE(uitest::Checked(d, D::IDC_ADD_SPACES));
    EXPECT_FALSE(uitest::Enabled(d, D::IDC_ADD_SPACES));  // check spaces is off
    EXPECT_TRUE(uitest::Enabled(d, D::IDC_DONT_CHECK_SPACES));
    EXPECT_FALSE(uitest::Checked(d, D::IDC_DONT_CHECK_CASE));
    EXPECT_FALSE(uitest::Enabled(d, D::IDC_DONT_CHECK_CASE));  // correction is on
    EXPECT_TRUE(uitest::Checked(d, D::IDC_CORRECT_CASE));
    EXPECT_FALSE(uitest::Checked(d, D::IDC_LINK_LEVEL_INPUTS));
    EXPECT_FALSE(uitest::Checked(d, D::IDC_DUPLICATES_AS_WARNINGS));
    EXPECT_TRUE(uitest::Checked(d, D::IDC_HIDE_PHYSICAL));
    uitest::Click(d, IDCANCEL);
  });
}

TEST(GridPreferencesDialog, BoxRulesWriteIntoTheObjectAtOnce) {
  uitest::InitUi();
  ldbtest::FakeDeviceList list;
  // One row of the table: steps acts as the user, boxes checks the open dialog before OK, and
  // prefs checks the object after the copy was taken over. boxes may be empty.
  struct Case {
    const char* name;
    std::function<void(CDialog&)> steps;
    std::function<void(CDialog&)> boxes;
    std::function<void(const CNX_EditSourcesPreferences&)> prefs;
  };
  const Case cases[] = {
      {"don't check spaces",
       [](CDialog& d) {
         // Add Spaces disables the "don't check spaces" box while it is ticked, so it has to be
         // cleared again before the other box can be used.
         uitest::Tick(d, D::IDC_ADD_SPACES, true);
         uitest::Tick(d, D::IDC_ADD_SPACES, false);
         uitest::Tick(d, D::IDC_DONT_CHECK_SPACES, true);
       },
       [](CDialog& d) {
         EXPECT_FALSE(uitest::Checked(d, D::IDC_ADD_SPACES));
         EXPECT_FALSE(uitest::Enabled(d, D::IDC_ADD_SPACES));
       },
       [](const CNX_EditSourcesPreferences& p) {
         EXPECT_FALSE(p.GetCheckSpaces());
         EXPECT_FALSE(p.GetAddSpacesAutomatically());
       }},
      {"don't check spaces, cleared again",
       [](CDialog& d) {
         // The setting ends where it began, yet the loop below still expects a takeover; it is the
         // changed flag that makes the copy differ.
         uitest::Tick(d, D::IDC_DONT_CHECK_SPACES, true);
         uitest::Tick(d, D::IDC_DONT_CHECK_SPACES, false);
       },
       [](CDialog& d) { EXPECT_TRUE(uitest::Enabled(d, D::IDC_ADD_SPACES)); },
       [](const CNX_EditSourcesPreferences& p) { EXPECT_TRUE(p.GetCheckSpaces()); }},
      {"add spaces",
       [](CDialog& d) { uitest::Tick(d, D::IDC_ADD_SPACES, true); },
       [](CDialog& d) { EXPECT_FALSE(uitest::Enabled(d, D::IDC_DONT_CHECK_SPACES)); },
       [](const CNX_EditSourcesPreferences& p) {
         EXPECT_TRUE(p.GetAddSpacesAutomatically());
         // Adding spaces implies checking them. The dialog keeps that pair consistent by locking
         // the "don't check" box.
         EXPECT_TRUE(p.GetCheckSpaces());
       }},
      {"don't check capitalization",
       [](CDialog& d) { uitest::Tick(d, D::IDC_DONT_CHECK_CASE, true); },
       [](CDialog& d) {
         // Capitalization follows the same rule as spaces: either box of the pair, once ticked,
         // locks the other.
         EXPECT_FALSE(uitest::Checked(d, D::IDC_CORRECT_CASE));
         EXPECT_FALSE(uitest::Enabled(d, D::IDC_CORRECT_CASE));
       },
       [](const CNX_EditSourcesPreferences& p) { EXPECT_FALSE(p.GetCheckCapitalization()); }},
      {"correct capitalization",
       [](CDialog& d) { uitest::Tick(d, D::IDC_CORRECT_CASE, true); },
       [](CDialog& d) { EXPECT_FALSE(uitest::Enabled(d, D::IDC_DONT_CHECK_CASE)); },
       [](const CNX_EditSourcesPreferences& p) {
         EXPECT_TRUE(p.GetCorrectCapitalizationAutomatically());
         EXPECT_TRUE(p.GetCheckCapitalization());
       }},
      {"auto generate off keeps the values",
       [](CDialog& d) {
         // This box is ticked first because switching auto generate off disables it.
         uitest::Tick(d, D::IDC_DONT_CHECK_SPACES, true);
         uitest::Tick(d, D::IDC_AUTO_GENERATE, false);
       },
       [](CDialog& d) {
         for (int id : {D::IDC_DONT_CHECK_SPACES, D::IDC_ADD_SPACES, D::IDC_DONT_CHECK_CASE, D::IDC_CORRECT_CASE})
           EXPECT_FALSE(uitest::Enabled(d, id)) << id;
         // The box is greyed but stays ticked, and the stored value stays FALSE, so the user's
         // choice is still there when auto generate comes back on.
         EXPECT_TRUE(uitest::Checked(d, D::IDC_DONT_CHECK_SPACES));
       },
       [](const CNX_EditSourcesPreferences& p) {
         EXPECT_FALSE(p.GetAutoGenerateCategories());
         EXPECT_FALSE(p.GetCheckSpaces());
       }},
      {"the other boxes",
       [](CDialog& d) {
         // The first two are on by default and the third is off, so all three steps are real
         // changes.
         uitest::Tick(d, D::IDC_LINK_LEVEL_INPUTS, false);
         uitest::Tick(d, D::IDC_DUPLICATES_AS_WARNINGS, false);
         uitest::Tick(d, D::IDC_HIDE_PHYSICAL, true);
       },
       nullptr,
       [](const CNX_EditSourcesPreferences& p) {
         EXPECT_FALSE(p.GetLinkLevelInputs());
         EXPECT_FALSE(p.GetDuplicateLevelInputsAsWarnings());
         EXPECT_TRUE(p.GetHidePhysical());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object per row starts from the defaults, so no row depends on the one before it.
    CNX_EditSourcesPreferences prefs(&list);
    // The helper must return true, so every row has to leave the copy different from prefs, if
    // only by the changed flag.
    EXPECT_TRUE(EditAsTheGridDoes(prefs, [&](CDialog& d) {
      c.steps(d);
      // The last row passes nullptr here, and calling an empty std::function would throw.
      if (c.boxes) c.boxes(d);
      uitest::Click(d, IDOK);
    }));
    c.prefs(prefs);
  }
}

TEST(GridPreferencesDialog, ResetAllCancelAndTheChangedFlag) {
  uitest::InitUi();
  ldbtest::FakeDeviceList list;
  CNX_EditSourcesPreferences prefs(&list);
  // All six settings are the opposite of what Reset All is expected to show below, so each one has
  // to move.
  prefs.SetAutoGenerateCategories(FALSE);
  prefs.SetAddSpacesAutomatically(TRUE);
  prefs.SetCheckCapitalization(FALSE);
  prefs.SetLinkLevelInputs(FALSE);
  prefs.SetDuplicateLevelInputsAsWarnings(FALSE);
  prefs.SetHidePhysical(TRUE);
  // Cleared after the setters and before the snapshot, so the comparison with before starts from a
  // clear flag.
  prefs.SetChanged(FALSE);
  const CNX_EditSourcesPreferences before(prefs);

  // Cancel after changes leaves the grid's preferences as they were.
  int result = 0;
  EXPECT_FALSE(EditAsTheGridDoes(
      prefs,
      [](CDialog& d) {
        uitest::Click(d, D::IDC_RESET_ALL);
        uitest::Click(d, IDCANCEL);
      },
      &result));
  // The script did press Reset All, so the copy was altered; only the IDCANCEL answer keeps it
  // from being assigned to prefs.
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(prefs == before);

  // Reset All puts every box back to the defaults.
  EXPECT_TRUE(EditAsTheGridDoes(prefs, [](CDialog& d) {
    uitest::Click(d, D::IDC_RESET_ALL);
    EXPECT_TRUE(uitest::Checked(d, D::IDC_AUTO_GENERATE));
    // With auto generate on and none of the four ticked, no box locks its partner, so all four
    // must be enabled.
    for (int id : {D::IDC_DONT_CHECK_SPACES, D::IDC_ADD_SPACES, D::IDC_DONT_CHECK_CASE, D::IDC_CORRECT_CASE}) {
      EXPECT_FALSE(uitest::Checked(d, id)) << id;
      EXPECT_TRUE(uitest::Enabled(d, id)) << id;
    }
    EXPECT_TRUE(uitest::Checked(d, D::IDC_LINK_LEVEL_INPUTS));
    EXPECT_TRUE(uitest::Checked(d, D::IDC_DUPLICATES_AS_WARNINGS));
    EXPECT_FALSE(uitest::Checked(d, D::IDC_HIDE_PHYSICAL));
    uitest::Click(d, IDOK);
  }));
  // It was FALSE before the edit, so TRUE here proves that the copy reached prefs and not only
  // that the boxes changed.
  EXPECT_TRUE(prefs.GetDuplicateLevelInputsAsWarnings());
  // Without this the flag would already be TRUE in both objects, and ticking a box on and off
  // would leave the copy equal to prefs, so the second edit below would not be taken over.
  prefs.SetChanged(FALSE);

  // OK without a change is not taken over; a space box ticked on and off
  // again is, as the changed flag differs.
  EXPECT_FALSE(EditAsTheGridDoes(prefs, [](CDialog& d) { uitest::Click(d, IDOK); }));
  EXPECT_TRUE(EditAsTheGridDoes(prefs, [](CDialog& d) {
    uitest::Tick(d, D::IDC_DONT_CHECK_SPACES, true);
    uitest::Tick(d, D::IDC_DONT_CHECK_SPACES, false);
    uitest::Click(d, IDOK);
  }));
  EXPECT_TRUE(prefs.GetChanged());
  // The value is unchanged; only the flag checked above tells this edit from none.
  EXPECT_TRUE(prefs.GetCheckSpaces());
}

TEST(GridPreferencesDialog, TheDestinationDialogAndBothHelpTopics) {
  uitest::InitUi();
  CWinApp app("Sadira");
  app.m_pszHelpFilePath = "Sadira.chm";
  ldbtest::FakeDeviceList list;
  CNX_EditDestinationsPreferences prefs(&list);
  CNX_EditDestinationPreferences dlg;
  // No copy this time: the dialog works directly on prefs, so a stray write would show in the
  // comparison with before.
  dlg.SetPreferences(&prefs);
  uitest::ModalScript script;
  script.Dialog(CNX_EditDestinationPreferences::IDD, [](CDialog& d) {
    CString caption;
    d.GetWindowText(caption);
    EXPECT_STREQ(caption, "Edit Logical Destination Grid Preferences");
    EXPECT_STREQ(uitest::Text(d, D::IDC_DUPLICATES_AS_WARNINGS), "Treat Duplicate Physical Sources As Warnings");
    EXPECT_STREQ(uitest::Text(d, D::IDC_HIDE_PHYSICAL), "Hide Physical Destinations");
    uitest::Tick(d, D::IDC_DUPLICATES_AS_WARNINGS, true);  // belongs to no option
    uitest::Click(d, CNX_LogicalDbDialog::IDC_HELP_BUTTON);
    uitest::Click(d, IDOK);
  });
  // Taken after the script is registered but before DoModal, which is when the script runs, so it
  // still holds the untouched state.
  const CNX_EditDestinationsPreferences before(prefs);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // Equality covers the changed flag too, so ticking the duplicates box in this dialog must not
  // even mark the preferences as changed.
  EXPECT_TRUE(prefs == before);
  EXPECT_EQ(GetHelpState().topic, 175u);

  CNX_EditSourcesPreferences sources(&list);
  CNX_EditSourcePreferences sourceDlg;
  sourceDlg.SetPreferences(&sources);
  uitest::ModalScript sourceScript;
  sourceScript.Dialog(CNX_EditSourcePreferences::IDD, [](CDialog& d) {
    // Windows sends WM_HELP when F1 is pressed, so this reaches help by the keyboard route, where
    // the destination dialog used its button.
    d.SendMessage(WM_HELP, 0, 0);
    uitest::Click(d, IDCANCEL);
  });
  sourceDlg.DoModal();
  // Differs from the 175 of the destination dialog, so each dialog must supply its own topic
  // although both share the box ids.
  EXPECT_EQ(GetHelpState().topic, 721u);
  // Closes the help windows, so that no help opened here is left for a later test.
  HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
}

}  // namespace
