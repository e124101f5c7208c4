// The wizard's pages in order, their texts and buttons, the checks that
// hold Next back, and what Finish and Cancel leave behind.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/PropertySheet.h"
#include "platform/testing/ScopedRuntimeDir.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/UiHarness.h"
#include "wizard/PanelFile.h"
#include "wizard/tests/IniSnapshot.h"
#include "wizard/ui/AdvancedDlg.h"
#include "wizard/ui/LumbrixApp.h"
#include "wizard/ui/LumbrixSheet.h"
#include "wizard/ui/WizardResources.h"
#include "wizard/ui/tests/WizardFixture.h"
#include "platform/testing/TestFiles.h"

namespace {

using WizardFlowTest = WizardTest;

// One expected INI entry. Section and key point at string literals; value is a std::string because
// some expected values, such as the database folder, are only known once the fixture has made its
// paths.
struct Row {
  const char* section;
  const char* key;
  std::string value;
};

// Works byte by byte. The cast to unsigned char matters: std::tolower is undefined for negative
// values, which a plain char may hold for bytes above 127.
std::string LowerCase(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Turns rows into the form the snapshots are compared in: one map keyed "section/key" in lower
// case, so {"DatabasePath", "Path"} becomes "databasepath/path". Row order is lost, and of two
// rows with the same key the later one wins.
std::map<std::string, std::string> Flat(const std::vector<Row>& rows) {
  std::map<std::string, std::string> flat;
  for (const Row& r : rows) flat[LowerCase(std::string(r.section) + "/" + r.key)] = r.value;
  return flat;
}

using testenv::ReadFile;

// Cuts before the last slash: "/tmp/db/studio.da4" gives "/tmp/db". A path without a slash comes
// back whole, because find_last_of then returns npos and substr takes everything.
std::string Folder(const std::string& path) { return path.substr(0, path.find_last_of('/')); }

// Every key the wizard writes for its own defaults on the single-bus style
// with the least choices: the database, name "Studio", level 1, all six
// sources and all four destinations in database order; the salvo editor
// is the install's control program on the user's editor panel.
std::vector<Row> DefaultRows(const std::string& db, const std::string& program, const std::string& editorPanel) {
  // The finish test compares this list as a whole map, so a key the writer gains or loses fails it
  // just as a changed value does; such a change has to be made here too. Note the two ways of
  // counting: ActiveLevels starts at Level0, so level 1 is "Level0", while the source and
  // destination entries start at 1.
  return {
      {"DatabasePath", "Path", Folder(db)},
      {"DatabasePath", "FileName", "studio.da4"},
      {"Preferences", "PanelStyle", "SingleBusPanel"},
      {"MultiBusSizes", "DestControlOffsetX", "100"},
      {"MultiBusSizes", "DestControlWidth", "100"},
      {"SingleBusSizes", "DestinationWidth", "120"},
      {"SingleBusSizes", "LevelButtonHeight", "25"},
      {"SingleBusSizes", "LevelVerticalOffset", "25"},
      {"SingleBusSizes", "LevelButtonWidth", "75"},
      {"SingleBusSizes", "SourceButtonHeight", "62"},
      {"SingleBusSizes", "SourceButtonWidth", "62"},
      {"SingleBusSizes", "StatusBarHeight", "15"},
      {"Window", "Left", "0"},
      {"Window", "Top", "0"},
      {"Window", "Right", "640"},
      {"Window", "Bottom", "480"},
      {"Preferences", "ActiveSalvosGroupHeight", "120"},
      {"Preferences", "ActiveSalvosGroupWidth", "100"},
      {"Preferences", "ShowActiveSalvos", "1"},
      {"Preferences", "PanelAddress", "0"},
      {"Preferences", "PanelName", "Studio"},
      {"Preferences", "SalvoBackgroundR", "0"},
      {"Preferences", "SalvoBackgroundG", "0"},
      {"Preferences", "SalvoBackgroundB", "255"},
      {"Locks&Protects", "LockColor", "255,0,0"},
      {"Locks&Protects", "ProtectColor", "255,255,0"},
      {"LevelColors", "AFVRed", "255"},
      {"LevelColors", "AFVGreen", "255"},
      {"LevelColors", "AFVBlue", "255"},
      {"Preferences", "AllowEditingSalvos", "0"},
      {"Preferences", "AllowFiringSalvos", "0"},
      {"Preferences", "AllowLockOverRide", "0"},
      {"Preferences", "AllowResizing", "1"},
      {"Preferences", "TakeSelectsAFV", "1"},
      {"Preferences", "DemonstrationMode", "0"},
      {"Preferences", "RememberLastDest", "1"},
      {"Preferences", "SaveWindowOnExit", "1"},
      {"Preferences", "ShowAlarms", "1"},
      {"Preferences", "ShowStatus", "1"},
      {"Preferences", "UseTake", "1"},
      {"Preferences", "SalvOnLineModeHeight", "170"},
      {"Preferences", "SalvEditModeHeight", "250"},
      {"AdditionalMenuEntries", "EnableSpecialSwitchCommands", "0"},
      {"AdditionalMenuEntries", "EnableSourceDisconnect", "0"},
      {"SalvoMap", "ShowAllSalvos", "0"},
      {"Locks&Protects", "UseBitmap", "0"},
      {"SalvoMap", "LastSelectedSalvoID", "0"},
      {"SalvoMap", "SalvoEditorExe", program},
      {"SalvoMap", "SalvoEditorPanFile", editorPanel},
      {"SignalPresenceSettings", "EnableSourceSignalPresenceIndicators", "0"},
      {"SignalPresenceSettings", "UseDatabaseLevelColors", "1"},
      {"SignalPresenceSettings", "Sections", "0"},
      {"ActiveLevels", "Level0", "1"},
      {"ActiveLevels", "Level1", "0"},
      {"ActiveLevels", "Level2", "0"},
      {"ActiveLevels", "Level3", "0"},
      {"ActiveLevels", "Level4", "0"},
      {"ActiveLevels", "Level5", "0"},
      {"ActiveLevels", "Level6", "0"},
      {"ActiveLevels", "Level7", "0"},
      {"LogicalSources", "NumControls", "5"},
      {"SourceGroup1", "Source1", "1"},
      {"SourceGroup1", "Source2", "2"},
      {"SourceGroup1", "Source3", "3"},
      {"SourceGroup1", "Source4", "4"},
      {"SourceGroup1", "Source5", "5"},
      {"SourceGroup1", "Source6", "6"},
      {"LogicalDestinations", "NumDestControls", "1"},
      {"DestGroup1", "Destination1", "1"},
      {"DestGroup1", "Destination2", "2"},
      {"DestGroup1", "Destination3", "3"},
      {"DestGroup1", "Destination4", "4"},
  };
}


// Fills the whole wizard first, then walks back for titles and texts and forward again for the
// buttons. The forward walk needs no input because the pages keep what the first walk entered.
TEST_F(WizardFlowTest, PagesComeInOrderWithTheirCaptionsTextsAndButtons) {
  struct Step {
    const char* title;
    const char* intro;
    const char* buttons;
  };
  // Indexed by page, not by step number. Step 3a takes index 4, so from there on the index runs
  // one ahead: step 4 is page 5 and step 6 is page 7. Pages 8 and 9 are the options and finish
  // pages.
  const Step steps[] = {
      {"Lumbrix",
       "Welcome to Lumbrix\n\nThis wizard will help you create and/or edit a Vantrel software panel.\n\n"
       "Press Next to continue.",
       "N"},
      {"Lumbrix - Step 1 - Panel Location",
       "Step 1:\tSelect a filename for your panel.  This will be the full path\n\tto your panel.", "BN"},
      {"Lumbrix - Step 2 - Database Location",
       "Step 2:\tSpecify which router database you wish to control with\n\tthis panel.\n\t"
       "NOTE:  You must select an existing database!",
       "BN"},
      {"Lumbrix - Step 3 - Panel Style",
       "Step 3:\tSelect the panel style you want for this panel.\n\tSingle Bus Panel:  Controls 1 destination at "
       "a time.\n\tMulti-Bus Panel:  Controls several destinations at a time.\n\tMatrix Panel:  Control several "
       "destinations on a grid display.",
       "BN"},
      {"Lumbrix - Step 3a - Panel Address and Name",
       "Step 3a: Enter a unique ID number for this panel.  The ID must be an\n\tinteger between 0 and 127.", "BN"},
      {"Lumbrix - Step 4 - Active Levels",
       "Step 4:\tSelect the levels you want active in this panel.\n\tNOTE:  You must select at least 1 active level!",
       "BN"},
      {"Lumbrix - Step 5 - Sources",
       "Step 5:\tSelect the Sources you wish to control in this panel and the\n\tnumber of Sources visible on the "
       "panel.",
       "BN"},
      {"Lumbrix - Step 6 - Destinations",
       "Step 6:\tSelect the Destinations you wish to control in this panel and\n\tthe number of Destinations "
       "visible on the panel.",
       "BN"},
      {"Lumbrix - Options",
       "Here you may create shortcuts to your panel, run your panel, or edit some advanced options.\n"
       "NOTE:  Everything on this page is optional.",
       "BN"},
      {"Lumbrix",
       "Congratulations!  You have finished creating your panel.\nTo write the panel file, press the Finish Button.",
       "BF"},
  };
  WalkToFinish(Work("Order.pan"));
  // Back always works, and every page shows its own texts on the way.
  for (int i = 9; i >= 0; --i) {
    // The walk ended on page 9, so the loop starts there and names the page in every failure it
    // reports.
    SCOPED_TRACE(i);
    // An assertion that stops the test, since on a wrong page each later comparison would be made
    // against another page's row.
    ASSERT_EQ(ActiveIndex(), i);
    EXPECT_STREQ(Title(), steps[i].title);
    EXPECT_STREQ(uitest::Text(Page(), IDC_INTRO), steps[i].intro);
    // No Back on page 0, so the loop ends on the welcome page, where the forward walk begins.
    if (i > 0) Back();
  }
  // The welcome page's buttons are checked apart, as the loop below looks at a page only after a
  // Next and so starts with page 1.
  EXPECT_EQ(Buttons(), "N");
  for (int i = 1; i <= 9; ++i) {
    Next();
    SCOPED_TRACE(i);
    ASSERT_EQ(ActiveIndex(), i);
    EXPECT_EQ(Buttons(), steps[i].buttons);
  }
}

// One sheet goes through all the pages in turn; each block leaves it on the page the next block
// starts from, so the blocks cannot be reordered.
TEST_F(WizardFlowTest, NextIsRefusedUntilEachPageIsFilled) {
  OpenSheet();
  Next();
  {
    // Answers are queued before the press that needs them: a message box runs inside Next(), which
    // does not return until the box is answered.
    uitest::ModalScript script;
    ExpectBox(script, "ERROR", "You must give the panel a name!");
    Next();
    EXPECT_EQ(ActiveIndex(), 1);
    // The save dialog names a file that is no panel.
    script.FileDialog(Work("notes.txt").c_str());
    // "notes.txt" already has an extension, so it is refused at Next, unlike a name without one,
    // which gets ".pan" added.
    uitest::Click(Page(), IDC_BROWSE);
    ExpectBox(script, "ERROR", "You must give the panel a name!");
    Next();
    EXPECT_EQ(ActiveIndex(), 1);
    // The extension test ignores case.
    script.FileDialog(Work("UPPER.PAN").c_str());
    uitest::Click(Page(), IDC_BROWSE);
    Next();
    ASSERT_EQ(ActiveIndex(), 2);
    EXPECT_STREQ(m_sheet->m_strPanelPath, Work("UPPER.PAN").c_str());
    // Choosing a name in the save dialog creates nothing, and no UPPER.PAN was written before, so
    // the sheet must not take it for an existing panel.
    EXPECT_FALSE(m_sheet->m_bPanelFileExists);

    ExpectBox(script, "ERROR", "You must select a valid router database!");
    Next();
    EXPECT_EQ(ActiveIndex(), 2);
    script.FileDialog(m_db.c_str());
    uitest::Click(Page(), IDC_BROWSE);
    Next();
    ASSERT_EQ(ActiveIndex(), 3);
    // The style page is left untouched; the style it starts with is enough to go on.
    Next();
    ASSERT_EQ(ActiveIndex(), 4);
  }
  // One try at the address page. The caption decides which way the case goes: null means that Next
  // is accepted and text is not read, while an empty caption is still a box, as for "abc".
  struct AddressCase {
    const char* address;
    const char* name;
    const char* caption;  // null: Next goes on
    const char* text;
  };
  // The range is tested at both edges: -1 and 128 are refused, 0 and 127 accepted. The missing
  // name is paired with the valid address 0, so that only the name can be the cause. 127 has to
  // stay last, because the stored address is checked after the loop.
  const AddressCase cases[] = {
      {"abc", "Studio", "", "Please enter an integer."},
      {"-1", "Studio", "ERROR", "Please enter a number between 0 and 127."},
      {"128", "Studio", "ERROR", "Please enter a number between 0 and 127."},
      {"0", "", "ERROR", "Please enter a panel name."},
      {"0", "Studio", nullptr, nullptr},
      {"127", "Studio", nullptr, nullptr},
  };
  {
    // Another panel of the database already has address 42 (one of another
    // database may have it too): refused, and its file named.
    const std::string other = Folder(m_db) + "/Other.pan";
    // Same database folder and file name as the wizard's own choice, so address 42 counts as
    // taken.
    WriteTextFile(other, "[Preferences]\nPanelStyle=SingleBusPanel\nPanelAddress=42\n[DatabasePath]\nPath=" +
                             Folder(m_db) + "\nFileName=studio.da4\n");
    // Address 43 is in use as well, but by a panel of a different database, so the wizard must
    // accept it further down.
    WriteTextFile(Work("Elsewhere.pan"), "[Preferences]\nPanelAddress=43\n[DatabasePath]\nPath=" + Work("x") +
                                              "\nFileName=other.da4\n");
    uitest::Retype(Page(), IDC_NAME, "Studio");
    for (const char* taken : {"42"}) {
      uitest::Retype(Page(), IDC_ADDRESS, taken);
      uitest::ModalScript script;
      // Matched by its opening words, because the rest of the message holds a path that depends on
      // the test's folders. The file name is looked for separately in the recorded text.
      script.MessageBoxContaining("The panel address 42 is already used by the panel file\n", IDOK);
      Next();
      EXPECT_EQ(ActiveIndex(), 4);
      // With no box seen, the left side becomes npos and the check fails, instead of reading the
      // first element of an empty list.
      EXPECT_NE(script.Seen().empty() ? std::string::npos : std::string(script.Seen()[0]).find("Other.pan"),
                std::string::npos);
    }
    uitest::Retype(Page(), IDC_ADDRESS, "43");
    Next();
    EXPECT_EQ(ActiveIndex(), 5);
    // Returns to the address page, where every case of the table must start.
    Back();
  }
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.address);
    ASSERT_EQ(ActiveIndex(), 4);
    uitest::Retype(Page(), IDC_ADDRESS, c.address);
    uitest::Retype(Page(), IDC_NAME, c.name);
    // A fresh script for each case; the accepted ones queue no answer, since no box is due.
    uitest::ModalScript script;
    if (c.caption) {
      script.MessageBox(c.caption, c.text, IDOK);
      Next();
      EXPECT_EQ(ActiveIndex(), 4);
    } else {
      Next();
      EXPECT_EQ(ActiveIndex(), 5);
      // An accepted case has moved on to page 5, so it steps back to leave the sheet on page 4 for
      // the next one.
      Back();
    }
  }
  // The last case's address is still held after going back, which shows that Back does not discard
  // what Next stored.
  EXPECT_EQ(m_sheet->m_settings.panelAddress, 127);
  Next();
  ASSERT_EQ(ActiveIndex(), 5);
  {
    uitest::ModalScript script;
    ExpectBox(script, "ERROR", "You must select at least 1 active level!");
    Next();
    EXPECT_EQ(ActiveIndex(), 5);
    // The level check boxes have consecutive ids, so this is the third level. A single tick, on
    // whichever level, satisfies the page.
    uitest::Tick(Page(), IDC_LEVEL1 + 2, true);
    Next();
    ASSERT_EQ(ActiveIndex(), 6);
  }
  // What differs between the source and destination pages. Their list buttons and count box share
  // the same control ids, so one loop can drive both.
  struct ListCase {
    int page;
    const char* none;
    const char* noneVisible;
    const char* many;
  };
  // The captions on these two pages are "Error" and "Warning", not the "ERROR" of the earlier
  // pages, and the loop expects that spelling. The entries stand in page order because the first
  // pass ends on the page where the second begins.
  const ListCase lists[] = {
      {6, "You must select at least 1 source!", "Please select at least 1 visible source!",
       "Selecting more than 16 visible sources may cause unexpected results with smaller monitors!"},
      {7, "You must select at least 1 destination!", "Please select at least 1 visible destination!",
       "Selecting more than 16 visible destinations may cause unexpected results with smaller monitors!"},
  };
  for (const ListCase& c : lists) {
    SCOPED_TRACE(c.page);
    ASSERT_EQ(ActiveIndex(), c.page);
    uitest::ModalScript script;
    // With nothing chosen and the count untouched, the empty list is what gets reported.
    ExpectBox(script, "Error", c.none);
    Next();
    EXPECT_EQ(ActiveIndex(), c.page);
    // Fills the list, so that the count of 0 typed next is the one thing left to refuse.
    uitest::Click(Page(), IDC_MOVE_ALL);
    uitest::Retype(Page(), IDC_VISIBLE, "0");
    ExpectBox(script, "Error", c.noneVisible);
    Next();
    EXPECT_EQ(ActiveIndex(), c.page);
    // Seventeen asks first; Cancel stays.
    uitest::Retype(Page(), IDC_VISIBLE, "17");
    // The limit lies between 16 and 17. This box is a question and not a refusal: Cancel stays on
    // the page here, and OK goes on in the second try below.
    ExpectBox(script, "Warning", c.many, IDCANCEL, MB_OKCANCEL);
    Next();
    EXPECT_EQ(ActiveIndex(), c.page);
    // Sixteen goes on without a question.
    uitest::Retype(Page(), IDC_VISIBLE, "16");
    Next();
    EXPECT_EQ(ActiveIndex(), c.page + 1);
    // Back to the same page to try 17 again, this time answered with OK, which leaves 17 as the
    // stored count.
    Back();
    uitest::Retype(Page(), IDC_VISIBLE, "17");
    ExpectBox(script, "Warning", c.many, IDOK, MB_OKCANCEL);
    Next();
    EXPECT_EQ(ActiveIndex(), c.page + 1);
  }
  // Both counts stay 17 although the database has just six sources and four destinations: the
  // visible count is not cut down to the length of the list.
  EXPECT_EQ(m_sheet->m_settings.numControls, 17);
  EXPECT_EQ(m_sheet->m_settings.numDestControls, 17);
}

TEST_F(WizardFlowTest, TheBrowseDialogsNameThePanelAndTheDatabase) {
  OpenSheet(1);
  uitest::ModalScript script;
  const std::string bare = Work("Bare");
  // The callback runs while the dialog is up, so it can check the kind and caption before it
  // answers. It must both give the name and end the dialog, or the click below would not return.
  script.Any([&](ModalInfo& info) {
    EXPECT_EQ(info.kind, ModalKind::FileDialog);
    EXPECT_STREQ(info.caption, "Save Panel As");
    info.answer(bare.c_str());
    info.end(IDOK);
  });
  uitest::Click(Page(), IDC_BROWSE);
  // A name without extension becomes a panel file.
  EXPECT_EQ(std::string(m_sheet->m_strPanelPath), bare + ".pan");
  // The string behind the path box holds the full path too; shortening happens when the box is
  // filled.
  EXPECT_EQ(std::string(m_sheet->m_strShownPanelPath), bare + ".pan");
  Next();
  script.FileDialog(m_db.c_str());
  uitest::Click(Page(), IDC_BROWSE);
  EXPECT_EQ(std::string(m_sheet->m_settings.databasePath), m_db);
  // The box shows a path shortened to 30, while the settings keep the full one that is later
  // written to the panel file.
  EXPECT_STREQ(uitest::Text(Page(), IDC_DATABASE_PATH), AbbreviatePath(m_db.c_str(), 30));
  // A cancelled dialog changes nothing.
  script.FileDialog(nullptr);
  uitest::Click(Page(), IDC_BROWSE);
  EXPECT_EQ(std::string(m_sheet->m_settings.databasePath), m_db);
}

// Checks two files that one Finish produces: the panel itself and the salvo editor's panel that it
// refers to.
TEST_F(WizardFlowTest, FinishWritesThePanelFileOfTheDefaultChoices) {
  const std::string panel = Work("Studio.pan");
  WalkToFinish(panel);
  Finish();
  // Finish hides the window but the sheet object lives on, so its settings can be used again
  // further down.
  EXPECT_FALSE(m_sheet->IsWindowVisible());
  IniSnapshot snap = IniSnapshot::Load(panel);
  ASSERT_TRUE(snap.ok);
  // The editor's panel goes below the user's data folder, which the fixture points at a folder of
  // its own, and not beside the panel being written.
  const std::string editorPanel = m_dataHome + "/vantrel/panels/salvo.pan";
  EXPECT_EQ(snap.Flat(), Flat(DefaultRows(m_db, m_program, editorPanel)));

  // The salvo editor the panel names has a panel file to open: a single-bus
  // panel on the same database and lists that edits salvos and takes nothing.
  IniSnapshot editor = IniSnapshot::Load(editorPanel);
  ASSERT_TRUE(editor.ok);
  // The editor's panel differs from the default one in few keys, so the expected map starts as a
  // copy and those values are replaced. All six keys already exist in the copy, so none is added.
  // AllowFiringSalvos keeps its default "0" and is listed to state the rule.
  std::map<std::string, std::string> expected = Flat(DefaultRows(m_db, m_program, editorPanel));
  for (const auto& [key, value] : std::map<std::string, std::string>{{"preferences/panelname", "Salvo Editor"},
                                                                      {"preferences/alloweditingsalvos", "1"},
                                                                      {"preferences/allowfiringsalvos", "0"},
                                                                      {"preferences/usetake", "0"},
                                                                      {"preferences/showactivesalvos", "0"},
                                                                      {"salvomap/showallsalvos", "1"}})
    expected[key] = value;
  EXPECT_EQ(editor.Flat(), expected);

  // A second panel keeps the editor's file as the first left it.
  WriteTextFile(editorPanel, "[Preferences]\nPanelStyle=SingleBusPanel\nPanelName=Kept\n");
  // Written directly from the finished sheet's settings, which saves a second walk through the
  // pages. The editor's file now holds a marker name, and it must come out byte for byte the same.
  ASSERT_EQ(WritePanelFile(Work("Second.pan").c_str(), m_sheet->m_settings), PANELFILE_OK);
  EXPECT_EQ(ReadFile(editorPanel), "[Preferences]\nPanelStyle=SingleBusPanel\nPanelName=Kept\n");
}

// Takes a file through the wizard and back: first the pages must show its values, then one source
// is removed, and at the end the written file is checked for values kept, values rewritten and
// entries gone.
TEST_F(WizardFlowTest, EditingAFileReadsItKeepsWhatTheWizardDoesNotWriteAndDropsTheStaleListTail) {
  const std::string panel = Work("North.pan");
  WriteTextFile(panel,
                "[Preferences]\nPanelStyle=MultiBusPanel\nPanelName=North\nPanelAddress=12\n"
                "RememberLastDestination=0\nInitialDestination=4\nShowIndices=1\n"
                "[Window]\nLeft=10\nTop=20\nRight=810\nBottom=620\n"
                "[SalvoMap]\nSalvo1=3\nSalvo2=5\n[EventList]\nTime1=100\nSalvo1=2\n"
                "[SourceGroup1]\nSource1=4\nSource2=1\nSource3=6\n"
                "[DestGroup1]\nDestination1=2\n"
                "[LogicalSources]\nNumControls=3\nSource3=6\n"
                "[ActiveLevels]\nLevel0=1\nLevel2=1\n"
                "[DatabasePath]\nPath=" + Folder(m_db) + "\nFileName=studio.da4\n");
  // The preparation runs before the window exists, so it can still choose the start page: a panel
  // file opens the wizard at page 1 despite the 0 passed here.
  OpenSheet(0, [&](CLumbrixSheet& s) { CLumbrixApp::PrepareSheet(s, panel.c_str()); });
  ASSERT_EQ(ActiveIndex(), 1);
  EXPECT_STREQ(Title(), "Lumbrix - Step 1 - Panel Location");
  EXPECT_STREQ(uitest::Text(Page(), IDC_PANEL_PATH), AbbreviatePath(panel.c_str(), 30));
  Next();
  // The file stores folder and file name under separate keys; the settings hold them joined again.
  EXPECT_STREQ(m_sheet->m_settings.databasePath, m_db.c_str());
  EXPECT_STREQ(uitest::Text(Page(), IDC_DATABASE_PATH), AbbreviatePath(m_db.c_str(), 30));
  Next();
  EXPECT_STREQ(uitest::Text(Page(), IDC_STYLE), "Multi-Bus Panel");
  Next();
  EXPECT_STREQ(uitest::Text(Page(), IDC_ADDRESS), "12");
  EXPECT_STREQ(uitest::Text(Page(), IDC_NAME), "North");
  Next();
  // Level0 and Level2 in the file are the first and third check boxes.
  const bool levels[8] = {true, false, true, false, false, false, false, false};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(uitest::Checked(Page(), IDC_LEVEL1 + i), levels[i]) << i;
  for (int i = 0; i < 3; ++i) EXPECT_STREQ(uitest::Text(Page(), IDC_LEVEL1 + i), kLevelNames[i]);
  Next();
  // Reads a list box of whichever page is active at the time of the call, so the same helper
  // serves the sources and the destinations. A control that is missing or is no list box gives an
  // empty result, which then fails the comparison.
  auto rows = [&](int id) {
    std::vector<std::string> texts;
    auto* list = dynamic_cast<CListBox*>(Page().GetDlgItem(id));
    for (int i = 0; list && i < list->GetCount(); ++i) {
      CString t;
      list->GetText(i, t);
      texts.emplace_back(t);
    }
    return texts;
  };
  // The desired list keeps the file's order and not the database's: entries 4, 1, 6 appear as "VTR
  // 2", "Cam 1", "Cam 10". What the file does not name stays in the available list.
  EXPECT_EQ(rows(IDC_DESIRED), (std::vector<std::string>{"VTR 2", "Cam 1", "Cam 10"}));
  EXPECT_EQ(rows(IDC_AVAILABLE), (std::vector<std::string>{"Cam 2", "VTR 10", "Graphics"}));
  EXPECT_STREQ(uitest::Text(Page(), IDC_VISIBLE), "3");
  // One source fewer: the file's third entry must go.
  uitest::PickList(Page(), IDC_DESIRED, 2);
  // Row 2, counted from 0, is "Cam 10", the file's Source3=6. Removing it shortens the list from
  // three entries to two.
  uitest::Click(Page(), IDC_REMOVE);
  Next();
  EXPECT_EQ(rows(IDC_DESIRED), (std::vector<std::string>{"Mon 2"}));
  Next();
  Next();
  Finish();
  IniSnapshot snap = IniSnapshot::Load(panel);
  ASSERT_TRUE(snap.ok);
  // Entries that must survive the rewrite. The window position is the telling one: a new panel
  // gets 0, 0, 640, 480, yet an existing file keeps its 10, 20, 810, 620.
  const std::map<std::string, std::string> kept = {
      {"window/left", "10"},           {"window/top", "20"},          {"window/right", "810"},
      {"window/bottom", "620"},        {"salvomap/salvo1", "3"},      {"salvomap/salvo2", "5"},
      {"eventlist/time1", "100"},      {"eventlist/salvo1", "2"},     {"preferences/initialdestination", "4"},
      {"preferences/showindices", "1"},
  };
  const std::map<std::string, std::string> flat = snap.Flat();
  for (const auto& [key, value] : kept) {
    // Uses find, so that a key absent from the file is reported by name and the missing entry is
    // not dereferenced.
    auto it = flat.find(key);
    ASSERT_NE(it, flat.end()) << key;
    EXPECT_EQ(it->second, value) << key;
  }
  // Entries the wizard writes itself. NumControls stays 3 with two sources left, because it is the
  // visible count. The file's RememberLastDestination=0 has to reach RememberLastDest as well; a
  // default panel would have "1" there.
  const std::map<std::string, std::string> written = {
      {"sourcegroup1/source1", "4"},         {"sourcegroup1/source2", "1"},
      {"destgroup1/destination1", "2"},      {"logicalsources/numcontrols", "3"},
      {"preferences/panelstyle", "MultiBusPanel"},
      {"preferences/paneladdress", "12"},    {"preferences/panelname", "North"},
      {"preferences/rememberlastdest", "0"}, {"preferences/rememberlastdestination", "0"},
      {"activelevels/level0", "1"},          {"activelevels/level2", "1"},
  };
  for (const auto& [key, value] : written) {
    auto it = flat.find(key);
    ASSERT_NE(it, flat.end()) << key;
    EXPECT_EQ(it->second, value) << key;
  }
  // Merging the new list over the old file would leave Source3=6 behind and bring the removed
  // source back. It has to go from both sections that held it.
  EXPECT_EQ(flat.count("sourcegroup1/source3"), 0u);
  EXPECT_EQ(flat.count("logicalsources/source3"), 0u);
}

TEST_F(WizardFlowTest, AWizardOpenedAtTheDatabaseStepAsksForThePanelBeforeItFinishes) {
  // The content is read before the wizard opens, to compare with at the end; the assertion keeps
  // two empty reads from passing as equal.
  const std::string database = ReadFile(m_db);
  ASSERT_FALSE(database.empty());
  // Given a database and not a panel, the sheet starts at page 2 with the database filled in. Page
  // 1 is skipped, so no panel path has been asked for when Finish is reached.
  OpenSheet(0, [&](CLumbrixSheet& s) { CLumbrixApp::PrepareSheet(s, m_db.c_str()); });
  ASSERT_EQ(ActiveIndex(), 2);
  Next();
  Next();
  uitest::Retype(Page(), IDC_NAME, "Studio");
  Next();
  uitest::Tick(Page(), IDC_LEVEL1, true);
  Next();
  uitest::Click(Page(), IDC_MOVE_ALL);
  Next();
  uitest::Click(Page(), IDC_MOVE_ALL);
  Next();
  Next();
  ASSERT_EQ(ActiveIndex(), 9);
  {
    uitest::ModalScript script;
    ExpectBox(script, "ERROR", "You must give the panel a name!");
    Finish();
  }
  // Finish goes back to the page where the name is missing instead of closing the window.
  EXPECT_EQ(ActiveIndex(), 1);
  EXPECT_TRUE(m_sheet->IsWindowVisible());
  // The database never becomes the panel file.
  EXPECT_TRUE(m_sheet->m_strPanelPath.IsEmpty());
  EXPECT_EQ(ReadFile(m_db), database);
}

TEST_F(WizardFlowTest, APanelFileThatCannotBeWrittenIsReportedAndTheWizardStaysOpen) {
  WriteTextFile(Work("plain"), "not a folder");
  // The parent of this path is an ordinary file, so creating the panel fails whatever rights the
  // test runs with, which a read-only folder would not ensure.
  const std::string panel = Work("plain/Studio.pan");
  WalkToFinish(panel);
  uitest::ModalScript script;
  ExpectBox(script, "ERROR", ("The panel file could not be written:\n" + panel).c_str());
  Finish();
  EXPECT_TRUE(m_sheet->IsWindowVisible());
  // No page can mend this failure, so the wizard stays on the finish page; a missing panel name
  // sends it back to page 1.
  EXPECT_EQ(ActiveIndex(), 9);
}

// A multi-bus panel whose destination controls make it wider than the
// screen would be refused by the control program ("The control panel will
// not fit on the screen..."): Finish says so, writes nothing and goes to
// the destinations' step; with the count it names the panel is written.
TEST_F(WizardFlowTest, FinishRefusesAPanelWiderThanTheScreenAndNamesTheCountThatFits) {
  // Fixes the screen size for this test's scope, since the message quotes it and the count that
  // fits follows from it.
  testenv::ScopedEnv screen("VT_SCREEN_SIZE", "1366x768");
  const std::string panel = Work("Wide.pan");
  // The style and the wide offset, 400 where a default panel has 100, are set before the window is
  // made; the walk then leaves both as they are.
  OpenSheet(0, [](CLumbrixSheet& s) {
    s.m_settings.panelStyle = WIZARD_STYLE_MULTI_BUS;
    s.m_settings.destControlOffsetX = 400;
  });
  WalkFromWelcome(panel);
  const int width = GetSystemMetrics(SM_CXFULLSCREEN);
  // Makes sure the fixed size has reached the metrics; otherwise the numbers in the expected
  // message would mean nothing.
  ASSERT_EQ(width, 1366);
  {
    uitest::ModalScript script;
    ExpectBox(script, "ERROR",
              "The panel will not fit on the screen: its window would be 1540 pixels wide, the screen is 1366.\n"
              "At most 2 visible destinations fit (Step 6).");
    Finish();
    // No answer may be left over, which proves that the box really appeared.
    EXPECT_EQ(script.Pending(), 0);
  }
  EXPECT_TRUE(m_sheet->IsWindowVisible());
  // Page 7 is Step 6, the page the message names and where the count can be lowered.
  EXPECT_EQ(ActiveIndex(), 7);
  EXPECT_FALSE(std::filesystem::exists(panel));

  // Types the very count the message offered, so the advice is tested and not just its wording.
  uitest::Retype(Page(), IDC_VISIBLE, "2");
  Next();
  Next();
  ASSERT_EQ(ActiveIndex(), 9);
  Finish();
  EXPECT_FALSE(m_sheet->IsWindowVisible());
  IniSnapshot snap = IniSnapshot::Load(panel);
  ASSERT_TRUE(snap.ok);
  // Indexing the map gives an empty string for a missing key, so an absent count fails here as
  // well.
  EXPECT_EQ(snap.Flat()["logicaldestinations/numdestcontrols"], "2");
}

// With the destinations' group as wide as the sources' group the control
// program has no place for the active salvos ("Can't Fit"): Finish says so.
TEST_F(WizardFlowTest, FinishRefusesAMultiBusPanelWithNoRoomForItsActiveSalvos) {
  testenv::ScopedEnv screen("VT_SCREEN_SIZE", "1366x768");
  // Half the offset of the test above. Here the salvo control's space is what runs out, and the
  // expected message is about that and not about the screen.
  OpenSheet(0, [](CLumbrixSheet& s) {
    s.m_settings.panelStyle = WIZARD_STYLE_MULTI_BUS;
    s.m_settings.destControlOffsetX = 200;
  });
  WalkFromWelcome(Work("Salvos.pan"));
  uitest::ModalScript script;
  ExpectBox(script, "ERROR",
            "The panel leaves no room for its Active Salvos Control beside the destinations.\nShow at most 3 "
            "visible destinations (Step 6), or turn off \"Show Active Salvos\" (Advanced Options).");
  Finish();
  // The one box queued was used up: this refusal comes alone, without a second message about the
  // width.
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_EQ(ActiveIndex(), 7);
  // The refusal comes before anything is written, so no partly written panel is left behind.
  EXPECT_FALSE(std::filesystem::exists(Work("Salvos.pan")));
}

TEST_F(WizardFlowTest, LevelNamesComeFromTheEngineAndAFailedAttachIsReportedOnce) {
  // A level the file had on that the database lacks is dropped with it.
  OpenSheet(5, [&](CLumbrixSheet& s) {
    // The sheet opens straight at page 5, so the database that Step 2 would have supplied is set
    // beforehand. Index 4 is the fifth level, and this database has three.
    s.m_settings.databasePath = m_db.c_str();
    s.m_settings.activeLevels[4] = TRUE;
  });
  for (int i = 0; i < 3; ++i) EXPECT_STREQ(uitest::Text(Page(), IDC_LEVEL1 + i), kLevelNames[i]);
  // Only the database's three levels are offered.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(uitest::Visible(Page(), IDC_LEVEL1 + i), i < 3) << i;
  // Opening the page clears the flag. If it stayed set, a level the user can neither see nor
  // untick would be written to the panel.
  EXPECT_FALSE(m_sheet->m_settings.activeLevels[4]);
  // The level ticked is the level written: the third is "Level2" of the file.
  uitest::Tick(Page(), IDC_LEVEL1 + 2, true);
  // Copies the controls into the settings without leaving the page, so the tick can be checked at
  // once.
  Page().UpdateData(TRUE);
  EXPECT_TRUE(m_sheet->m_settings.activeLevels[2]);
  // A database the engine cannot open: the captions stay numbers, and the
  // box says why.
  const std::string other = DbPath("other.da4");
  uitest::ModalScript script;
  // Queued before the sheet is opened, because the failed attach is reported while the start page
  // comes up.
  ExpectBox(script, "Warning",
            ("The router database could not be opened:\n" + other +
             "\nNo such file or directory.\nIts level, source and destination names cannot be shown.")
                .c_str());
  OpenSheet(5, [&](CLumbrixSheet& s) { s.m_settings.databasePath = other.c_str(); });
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(std::string(uitest::Text(Page(), IDC_LEVEL1 + i)), "Level " + std::to_string(i + 1));
  // The sources page needs names from the same database, but no second answer is queued: the
  // failure was already reported and must not be raised again.
  m_sheet->SetActivePage(6);
  uitest::Drain();
  EXPECT_EQ(ActiveIndex(), 6);
}

TEST_F(WizardFlowTest, F1OnAPageOpensTheControlProgramsHelpAtThePageContext) {
  OpenSheet(1);
  EXPECT_EQ(m_sheet->GetExStyle(), WS_EX_TOOLWINDOW);
  // The key goes to the button and not to the page, as it would when a user presses F1 with the
  // focus on a control.
  uitest::Key(Page().GetDlgItem(IDC_BROWSE), VK_F1);
  uitest::Drain();
  const HelpState help = GetHelpState();
  EXPECT_TRUE(help.visible);
  EXPECT_EQ(help.topic, 128u);
  // Compares the last ten characters, the length of the file name, since the folder in front
  // depends on the installation.
  EXPECT_TRUE(help.file.Right(10) == "Pellum.chm") << help.file.GetString();
  // Closes the help window, so that its state does not carry over into later tests.
  HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
}

// Pictures of the welcome page, step 5 and the options page, kept with
// the test artefacts for a look.
TEST_F(WizardFlowTest, PagesDrawTheirPictureAndControls) {
  const std::string shot = testenv::ArtifactPath("wizard-welcome.png");
  // One artefact path supplies the folder in which all the pictures are stored side by side.
  const std::string folder = shot.substr(0, shot.rfind('/'));
  OpenSheet(0, [&](CLumbrixSheet& s) {
    s.m_settings.databasePath = m_db.c_str();
    s.m_settings.sources = {3, 0};
  });
  // The page paints the picture its owner-drawn static asks for: a deep
  // blue down the left edge.
  CWnd* picture = Page().GetDlgItem(IDC_PICTURE);
  ASSERT_NE(picture, nullptr);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
  CBitmap bitmap;
  // A new memory DC has just a one-pixel monochrome surface, so a colour bitmap must be selected
  // before there is anything to paint on and read back.
  ASSERT_TRUE(bitmap.CreateBitmap(60, 200, 1, 32, nullptr));
  CBitmap* old = mem.SelectObject(&bitmap);
  // The draw request is built by hand and sent to the page, which as the owner of the static
  // paints it. This tests the painting on a known surface, apart from the screen.
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_STATIC;
  dis.CtlID = IDC_PICTURE;
  dis.itemAction = ODA_DRAWENTIRE;
  dis.hwndItem = picture->m_hWnd;
  dis.hDC = mem.GetSafeHdc();
  dis.rcItem = CRect(0, 0, 60, 200);
  Page().SendMessage(WM_DRAWITEM, IDC_PICTURE, reinterpret_cast<LPARAM>(&dis));
  // SendMessage returns after the handler has run, so the pixel is already painted. It is taken
  // one pixel in from the corner and tested against loose limits, little red and clearly blue, so
  // that small changes of shade pass.
  const COLORREF edge = mem.GetPixel(1, 1);
  // Puts the former bitmap back before ours is destroyed, as GDI does not delete a bitmap that is
  // still selected into a DC.
  mem.SelectObject(old);
  EXPECT_LT(GetRValue(edge), 40);
  EXPECT_GT(GetBValue(edge), 60);
  EXPECT_TRUE(uitest::Screenshot(*m_sheet, (folder + "/wizard-welcome.png").c_str()));
  // Jumps to the page directly, so the checks behind Next do not apply and the pages between need
  // not be filled.
  m_sheet->SetActivePage(6);
  // Lets the pending messages run first; otherwise the picture could show the page before it is
  // laid out and painted.
  uitest::Drain();
  EXPECT_TRUE(uitest::Screenshot(*m_sheet, (folder + "/wizard-sources.png").c_str()));
  m_sheet->SetActivePage(8);
  uitest::Drain();
  EXPECT_TRUE(uitest::Screenshot(*m_sheet, (folder + "/wizard-options.png").c_str()));
  // Runs modeless, so that the test can turn its pages and take pictures while it is open. It
  // works on the sheet it is given and has to be gone before that sheet is; as a local it is.
  CAdvancedDlg advanced(*m_sheet, m_sheet.get());
  ASSERT_TRUE(advanced.Create(m_sheet.get()));
  uitest::Drain();
  EXPECT_TRUE(uitest::Screenshot(advanced, (folder + "/wizard-advanced-common.png").c_str()));
  advanced.SetActivePage(1);
  uitest::Drain();
  EXPECT_TRUE(uitest::Screenshot(advanced, (folder + "/wizard-advanced-options.png").c_str()));
  advanced.SetActivePage(2);
  uitest::Drain();
  EXPECT_TRUE(uitest::Screenshot(advanced, (folder + "/wizard-advanced-signal.png").c_str()));
}

// What a path box shows is what the user sees: a panel and a database in a
// folder such as "Studio Ü" show their own characters, not the bytes taken
// one by one.
TEST_F(WizardFlowTest, PathBoxesShowAFolderWithAnUmlautAsItIsSpelt) {
  // The two escaped bytes are one character in UTF-8, the Ü. Taken one by one they would show as
  // two characters.
  const std::string folder = Work("Studio \xc3\x9c");
  const std::string panel = folder + "/Regie \xc3\x9c.pan";
  const std::string database = folder + "/Studio \xc3\x9c.da4";
  // Reads the text from the Qt edit box itself, so it is what the user sees and not the string the
  // wizard holds. A control that is no line edit gives a marker text, which makes the failure
  // readable.
  auto shown = [&](int id) {
    auto* edit = qobject_cast<QLineEdit*>(Page().GetDlgItem(id)->GetWidget());
    return edit ? edit->text().toUtf8().toStdString() : std::string("<no edit box>");
  };
  OpenSheet(1);
  // Sets the members directly, without a dialog; neither folder nor file exists on disk.
  // UpdateData(FALSE) then carries them to the controls.
  m_sheet->m_strShownPanelPath = m_sheet->m_strPanelPath = panel.c_str();
  Page().UpdateData(FALSE);
  EXPECT_EQ(shown(IDC_PANEL_PATH), AbbreviatePath(panel.c_str(), kShownPathLimit).str());
  // Shortening must leave the file name whole: a cut through the middle of the two-byte character
  // would break it.
  EXPECT_NE(shown(IDC_PANEL_PATH).find("Regie \xc3\x9c.pan"), std::string::npos);
  Next();
  ASSERT_EQ(ActiveIndex(), 2);
  // Next reads the page back, where the box may hold a shortened path; the full path must come
  // through unchanged.
  EXPECT_EQ(std::string(m_sheet->m_strPanelPath), panel);
  m_sheet->m_strShownDatabasePath = m_sheet->m_settings.databasePath = database.c_str();
  Page().UpdateData(FALSE);
  EXPECT_NE(shown(IDC_DATABASE_PATH).find("Studio \xc3\x9c.da4"), std::string::npos) << shown(IDC_DATABASE_PATH);
}

}  // namespace
