// The advanced options: their pages by style, the values they move into
// the wizard, the signal-presence sections and the colour buttons; and the
// panel file of a full set of choices made through every page.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "editor/widgets/ColorButton.h"
#include "editor/widgets/ColorPopup.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/DC.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/testing/UiHarness.h"
#include "wizard/tests/IniSnapshot.h"
#include "wizard/ui/AdvancedDlg.h"
#include "wizard/ui/LumbrixSheet.h"
#include "wizard/ui/WizardResources.h"
#include "wizard/ui/tests/WizardFixture.h"

namespace {

// Drives the advanced options sheet as a user would, with clicks, typed text and tab changes, and
// checks what arrives in the settings of the wizard sheet behind it. OpenAdvanced builds the sheet
// modeless over a wizard of a given style, so a test can look at the settings between steps. Typed
// values arrive when a page is left or OK is pressed, while edits to the signal-presence sections
// arrive at once. Two tests go through the wizard's own button instead; there the sheet is modal,
// and a ModalScript set up before the click does the work inside it. The advanced sheet refers to
// the wizard sheet, so it has to be destroyed first.
class AdvancedOptionsTest : public WizardTest {
 protected:
  // A modeless advanced sheet over a wizard of the style.
  CAdvancedDlg& OpenAdvanced(int style) {
    // A test may already have closed the window with OK or Cancel while the object lives on, so
    // the window is destroyed only if it still exists.
    if (m_advanced && m_advanced->GetWidget()) m_advanced->DestroyWindow();
    // The old object refers to the current wizard sheet, so it is released before OpenSheet sets
    // up the next one.
    m_advanced.reset();
    // The style goes into the settings before the advanced sheet is constructed, because it
    // decides which pages that sheet gets.
    OpenSheet(0, [&](CLumbrixSheet& s) { s.m_settings.panelStyle = style; });
    m_advanced = std::make_unique<CAdvancedDlg>(*m_sheet, m_sheet.get());
    EXPECT_TRUE(m_advanced->Create(m_sheet.get()));
    uitest::Drain();
    return *m_advanced;
  }
  // The advanced sheet goes before the base class teardown, since it still refers to the wizard
  // sheet inherited from there.
  void TearDown() override {
    if (m_advanced && m_advanced->GetWidget()) m_advanced->DestroyWindow();
    m_advanced.reset();
    WizardTest::TearDown();
  }

  // Picks a colour cell in the palette of a colour button.
  static void ChooseColor(CWnd& page, int buttonId, int cell) {
    // Null means either that the page has no control with this id or that the control there is not
    // a colour button.
    auto* button = dynamic_cast<CColorButton*>(page.GetDlgItem(buttonId));
    // A failed ASSERT here leaves only this helper; the calling test carries on with its next
    // line.
    ASSERT_NE(button, nullptr);
    uitest::Click(page, buttonId);
    // The popup exists only while the palette is open, so it is fetched after the click, and the
    // button is expected to have none once a cell is chosen.
    CColorPopup* popup = button->GetPopup();
    ASSERT_NE(popup, nullptr);
    // The cell is hit at its centre by position, so the palette's own hit testing is exercised
    // too. The custom cell takes the same path, but its colour dialog must be scripted before this
    // call.
    uitest::ClickAt(popup, popup->GetCellRect(cell).CenterPoint());
    uitest::Drain();
    EXPECT_EQ(button->GetPopup(), nullptr);
  }

  // Null until the first OpenAdvanced. After OK or Cancel the object stays, possibly without a
  // window, which is why GetWidget is asked before destroying it.
  std::unique_ptr<CAdvancedDlg> m_advanced;
};

TEST_F(AdvancedOptionsTest, TheStyleDecidesTheFourthPage) {
  struct Case {
    int style;
    std::vector<std::string> pages;
  };
  const Case cases[] = {
      {WIZARD_STYLE_SINGLE_BUS, {"Common Settings", "Options", "Signal Presence Settings"}},
      {WIZARD_STYLE_MULTI_BUS, {"Common Settings", "Options", "Signal Presence Settings", "Category/Index Settings"}},
      {WIZARD_STYLE_MATRIX, {"Common Settings", "Options", "Signal Presence Settings", "Matrix Settings"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    CAdvancedDlg& dlg = OpenAdvanced(c.style);
    std::vector<std::string> pages;
    // The captions are collected in page order and compared as one list, so a missing, extra or
    // misplaced page fails alike. Single bus expects three pages and so has no fourth one.
    for (int i = 0; i < dlg.GetPageCount(); ++i) pages.emplace_back(dlg.GetPage(i)->GetCaption());
    EXPECT_EQ(pages, c.pages);
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_STREQ(caption, "Advanced Options");
    // A null item means the sheet has no such button: neither Apply nor Help is expected on it.
    EXPECT_EQ(dlg.GetDlgItem(ID_APPLY_NOW), nullptr);
    EXPECT_EQ(dlg.GetDlgItem(IDHELP), nullptr);
  }
}

// Every tab shows its whole caption inside the sheet, with four pages too
// (the multi-bus and matrix styles).
TEST_F(AdvancedOptionsTest, EveryTabShowsItsWholeCaption) {
  for (int style : {WIZARD_STYLE_SINGLE_BUS, WIZARD_STYLE_MULTI_BUS, WIZARD_STYLE_MATRIX}) {
    SCOPED_TRACE(style);
    CAdvancedDlg& dlg = OpenAdvanced(style);
    CTabCtrl* tabs = dlg.GetTabControl();
    ASSERT_NE(tabs, nullptr);
    CRect client;
    tabs->GetClientRect(&client);
    CClientDC dc(tabs);
    // The text is measured in the font the tabs use, as another font would give widths that say
    // nothing about them. The previous font is kept so that it can be put back before the device
    // context goes.
    CFont* old = dc.SelectObject(tabs->GetFont());
    for (int i = 0; i < dlg.GetPageCount(); ++i) {
      const CString caption = dlg.GetPage(i)->GetCaption();
      CRect tab;
      ASSERT_TRUE(tabs->GetItemRect(i, &tab));
      // The two checks belong together: the right edge catches a tab that runs out of the control,
      // and the width catches one that fits only because its caption is cut short.
      EXPECT_LE(tab.right, client.right) << caption;
      EXPECT_GE(tab.Width(), dc.GetTextExtent(caption).cx) << caption;
    }
    dc.SelectObject(old);
    // One picture is enough here, taken from one of the two styles with four pages.
    if (style == WIZARD_STYLE_MULTI_BUS) {
      EXPECT_TRUE(uitest::Screenshot(dlg, testenv::ArtifactPath("wizard-advanced-multibus.png").c_str()));
    }
  }
}

// Goes through three sheets in turn: one left by Cancel after a page change, one left by OK, and
// one whose bad number keeps its page from being left.
TEST_F(AdvancedOptionsTest, PagesMoveTheirValuesWhenLeftAndOnOkButNotOnCancel) {
  CAdvancedDlg& dlg = OpenAdvanced(WIZARD_STYLE_SINGLE_BUS);
  PanelSettings& s = m_sheet->m_settings;
  CWnd& common = *dlg.GetActivePage();
  EXPECT_STREQ(uitest::Text(common, IDC_LEVEL_BUTTON_HEIGHT), "25");
  EXPECT_STREQ(uitest::Text(common, IDC_DESTINATION_WIDTH), "120");
  // A typed number is taken as typed, beyond the spin's range too.
  uitest::Retype(common, IDC_LEVEL_BUTTON_HEIGHT, "1234");
  // Changing the tab is what moves the typed 1234 into the settings; until then it exists only in
  // the edit.
  dlg.SetActivePage(1);
  uitest::Drain();
  EXPECT_EQ(s.levelButtonHeight, 1234);
  CWnd& options = *dlg.GetActivePage();
  EXPECT_TRUE(uitest::Checked(options, IDC_REMEMBER_LAST_DEST));
  EXPECT_FALSE(uitest::Visible(options, IDC_DEMONSTRATION_MODE));
  EXPECT_FALSE(uitest::Enabled(options, IDC_DEMONSTRATION_MODE));
  EXPECT_FALSE(uitest::Visible(options, IDC_OPTIONS_ADDRESS));
  uitest::Tick(options, IDC_REMEMBER_LAST_DEST, false);
  uitest::Retype(options, IDC_SALVO_HEIGHT, "321");
  // Cancel: what this page shows is not moved.
  uitest::Click(dlg, IDCANCEL);
  uitest::Drain();
  // This value moved when the first page was left, and Cancel does not take it back. The two
  // values after it were changed on the page still showing, so they keep their defaults, ticked
  // and 170.
  EXPECT_EQ(s.levelButtonHeight, 1234);
  EXPECT_TRUE(s.rememberLastDestination);
  EXPECT_EQ(s.salvOnLineModeHeight, 170);

  // The reference s was bound to the settings of the first wizard sheet, so from here on they are
  // read through m_sheet again.
  CAdvancedDlg& again = OpenAdvanced(WIZARD_STYLE_SINGLE_BUS);
  again.SetActivePage(1);
  uitest::Drain();
  CWnd& page = *again.GetActivePage();
  uitest::Tick(page, IDC_REMEMBER_LAST_DEST, false);
  uitest::Retype(page, IDC_SALVO_HEIGHT, "321");
  uitest::Click(again, IDOK);
  uitest::Drain();
  EXPECT_FALSE(m_sheet->m_settings.rememberLastDestination);
  EXPECT_EQ(m_sheet->m_settings.salvOnLineModeHeight, 321);
  // The answer must be scripted before the page change, because the message box is modal and would
  // otherwise have nobody to close it.
  uitest::ModalScript script;
  script.MessageBox("", "Please enter an integer.", IDOK);
  CAdvancedDlg& third = OpenAdvanced(WIZARD_STYLE_SINGLE_BUS);
  // "tall" cannot be read as an integer, so the move into the settings fails, the message appears
  // and the sheet stays on page 0 instead of going to page 1.
  uitest::Retype(*third.GetActivePage(), IDC_STATUS_BAR_HEIGHT, "tall");
  third.SetActivePage(1);
  uitest::Drain();
  EXPECT_EQ(third.GetActiveIndex(), 0);
}

TEST_F(AdvancedOptionsTest, SectionsAreAddedNumberedFromZeroAndRemoved) {
  CAdvancedDlg& dlg = OpenAdvanced(WIZARD_STYLE_SINGLE_BUS);
  PanelSettings& s = m_sheet->m_settings;
  // Page 2 is "Signal Presence Settings", which has this index in each of the styles.
  dlg.SetActivePage(2);
  uitest::Drain();
  CWnd& page = *dlg.GetActivePage();
  const int sectionControls[] = {IDC_SECTIONS, IDC_ADD_SECTION, IDC_REMOVE_SECTION, IDC_PRESENT_COLOR,
                                 IDC_NOT_PRESENT_COLOR};
  // The database's level colours are on by default: no sections to edit.
  EXPECT_TRUE(uitest::Checked(page, IDC_USE_LEVEL_COLORS));
  for (int id : sectionControls) EXPECT_FALSE(uitest::Enabled(page, id)) << id;
  // Only the source indicators' check box shows; the rest of the page is
  // hidden but works.
  EXPECT_TRUE(uitest::Visible(page, IDC_SOURCE_SIGNAL_PRESENCE));
  for (int id : {IDC_DEST_SIGNAL_PRESENCE, IDC_USE_LEVEL_COLORS, IDC_SECTIONS, IDC_ADD_SECTION, IDC_REMOVE_SECTION,
                 IDC_PRESENT_COLOR, IDC_NOT_PRESENT_COLOR, IDC_PRESENT_COLOR_LABEL, IDC_NOT_PRESENT_COLOR_LABEL})
    EXPECT_FALSE(uitest::Visible(page, id)) << id;
  uitest::Tick(page, IDC_USE_LEVEL_COLORS, false);
  // Clearing the check box enables the section controls and reaches the settings straight away,
  // without the page being left.
  for (int id : sectionControls) EXPECT_TRUE(uitest::Enabled(page, id)) << id;
  EXPECT_FALSE(s.useDatabaseLevelColors);

  auto* list = dynamic_cast<CListCtrl*>(page.GetDlgItem(IDC_SECTIONS));
  ASSERT_NE(list, nullptr);
  // Reads the list afresh on each call and joins a row's three columns, number, present colour and
  // not-present colour, with spaces.
  auto rows = [&] {
    std::vector<std::string> r;
    for (int i = 0; i < list->GetItemCount(); ++i)
      r.push_back(std::string(list->GetItemText(i, 0)) + " " + std::string(list->GetItemText(i, 1)) + " " +
                  std::string(list->GetItemText(i, 2)));
    return r;
  };
  EXPECT_EQ(list->GetColumnWidth(0), 60);
  // Add makes a section from the colours the two buttons show at that moment. The first takes
  // 0x005C5C5C twice; picking green afterwards changes the button but not that row, so only the
  // second section gets 0x0000FF00.
  uitest::Click(page, IDC_ADD_SECTION);
  ChooseColor(page, IDC_PRESENT_COLOR, 27);  // bright green
  uitest::Click(page, IDC_ADD_SECTION);
  EXPECT_EQ(rows(), (std::vector<std::string>{"0 0x005C5C5C 0x005C5C5C", "1 0x0000FF00 0x005C5C5C"}));
  // The two vectors run in parallel: entry n of each belongs to section n, so they must keep the
  // same length.
  EXPECT_EQ(s.presentColors, (std::vector<COLORREF>{0x005C5C5C, 0x0000FF00}));
  EXPECT_EQ(s.notPresentColors, (std::vector<COLORREF>{0x005C5C5C, 0x005C5C5C}));

  // Selecting a row puts its colours on the buttons.
  list->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  uitest::Drain();
  EXPECT_EQ(dynamic_cast<CColorButton*>(page.GetDlgItem(IDC_PRESENT_COLOR))->GetColor(), 0x005C5C5Cu);
  uitest::Click(page, IDC_REMOVE_SECTION);
  // With row 0 gone, the green section moves up and is renumbered from 1 to 0. No row is selected
  // afterwards, which the second Remove depends on.
  EXPECT_EQ(rows(), (std::vector<std::string>{"0 0x0000FF00 0x005C5C5C"}));
  EXPECT_EQ(s.presentColors, (std::vector<COLORREF>{0x0000FF00}));
  // Without a selection Remove does nothing.
  uitest::Click(page, IDC_REMOVE_SECTION);
  EXPECT_EQ(rows().size(), 1u);
}

TEST_F(AdvancedOptionsTest, TheOptionsButtonOpensTheSheetAndF1OpensItsHelp) {
  // Index 8 is the wizard page that holds the "Advanced ..." button.
  OpenSheet(8);
  uitest::ModalScript script;
  // The callback runs while the later click on the button is still in progress, as that click
  // returns only when the modal sheet closes.
  script.Sheet("Advanced Options", [&](CWnd& s) {
    auto& dlg = dynamic_cast<CAdvancedDlg&>(s);
    EXPECT_EQ(dlg.GetWizardSheet(), m_sheet.get());
    // The key goes to an edit inside the page and not to the sheet, so the request has to find its
    // way up to the sheet's help topic.
    uitest::Key(dlg.GetActivePage()->GetDlgItem(IDC_LEVEL_BUTTON_WIDTH), VK_F1);
    uitest::Drain();
    const HelpState help = GetHelpState();
    EXPECT_TRUE(help.visible);
    EXPECT_EQ(help.topic, 130u);
    // Closes the help window again, so that it does not stay open behind the rest of the test.
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    uitest::Click(s, IDOK);
  });
  uitest::Click(Page(), IDC_ADVANCED);
  uitest::Drain();
  // Closing the advanced sheet must leave the wizard on the page it was opened from.
  EXPECT_EQ(ActiveIndex(), 8);
}

// Every page changed from its default, the advanced ones through the
// "Advanced ..." button, and the file compared key by key.
TEST_F(AdvancedOptionsTest, FinishWritesThePanelFileOfAFullSetOfChoices) {
  const std::string panel = Work("Gallery.pan");
  OpenSheet();
  Next();
  // The page shows one path and keeps another, since a long path is abbreviated for display, so
  // both are set. UpdateData(FALSE) then copies the members to the controls, so that a later read
  // of the page does not bring the old text back.
  m_sheet->m_strShownPanelPath = m_sheet->m_strPanelPath = panel.c_str();
  Page().UpdateData(FALSE);
  Next();
  m_sheet->m_strShownDatabasePath = m_sheet->m_settings.databasePath = m_db.c_str();
  Page().UpdateData(FALSE);
  Next();
  // Entry 2 is the matrix style, which the file records as "MatrixPanel" and which gives the
  // advanced sheet its fourth page.
  uitest::PickCombo(Page(), IDC_STYLE, 2);
  Next();
  uitest::Retype(Page(), IDC_ADDRESS, "99");
  uitest::Retype(Page(), IDC_NAME, "Gallery");
  Next();
  for (int level : {0, 2}) uitest::Tick(Page(), IDC_LEVEL1 + level, true);
  Next();
  ASSERT_EQ(ActiveIndex(), 6);
  // A moved row leaves the list and those below it close up, so the second 3 is not the first one
  // again: with rows 3 and 0 gone, row 3 is the one that began as row 5. The file then holds
  // sources 4, 1 and 6, in the order they were moved.
  for (int row : {3, 0, 3}) {  // VTR 2, Cam 1, then Cam 10 as the rows close up
    uitest::PickList(Page(), IDC_AVAILABLE, row);
    uitest::Click(Page(), IDC_MOVE);
  }
  // The visible count is independent of the number chosen: four source buttons are asked for with
  // three sources picked, and the file has numcontrols 4 but only three source entries.
  uitest::Retype(Page(), IDC_VISIBLE, "4");
  Next();
  // Row 1 lies above the removed row 2 and so keeps its number; the file gets destinations 3 and
  // 2.
  for (int row : {2, 1}) {  // Tx, then Mon 2
    uitest::PickList(Page(), IDC_AVAILABLE, row);
    uitest::Click(Page(), IDC_MOVE);
  }
  uitest::Retype(Page(), IDC_VISIBLE, "2");
  Next();
  ASSERT_EQ(ActiveIndex(), 8);
  uitest::Tick(Page(), IDC_RUN, false);

  uitest::ModalScript script;
  script.Sheet("Advanced Options", [&](CWnd& s) {
    auto& dlg = dynamic_cast<CAdvancedDlg&>(s);
    // A failure here leaves only the callback, not the test. Four pages are needed because the
    // matrix page is addressed by index 3 below.
    ASSERT_EQ(dlg.GetPageCount(), 4);
    // Each edit gets a number of its own, 31 to 41, so two values swapped on their way to the file
    // would show up.
    const std::pair<int, const char*> common[] = {
        {IDC_LEVEL_BUTTON_HEIGHT, "31"},  {IDC_LEVEL_VERTICAL_OFFSET, "32"}, {IDC_LEVEL_BUTTON_WIDTH, "33"},
        {IDC_SOURCE_BUTTON_HEIGHT, "34"}, {IDC_SOURCE_BUTTON_WIDTH, "35"},   {IDC_STATUS_BAR_HEIGHT, "36"},
        {IDC_DEST_CONTROL_OFFSET_X, "37"}, {IDC_DEST_CONTROL_WIDTH, "38"},   {IDC_DESTINATION_WIDTH, "39"},
        {IDC_ACTIVE_SALVOS_HEIGHT, "40"}, {IDC_ACTIVE_SALVOS_WIDTH, "41"},
    };
    for (const auto& [id, text] : common) uitest::Retype(*dlg.GetActivePage(), id, text);

    dlg.SetActivePage(1);
    uitest::Drain();
    CWnd& options = *dlg.GetActivePage();
    // Each box is flipped from whatever it shows, so the file must differ from the defaults: the
    // box for the last destination starts ticked and ends as 0. Demonstration mode is left out
    // because its box is disabled, and it stays 0.
    for (int id = IDC_ALLOW_EDITING_SALVOS; id <= IDC_SHOW_ACTIVE_SALVOS; ++id)
      if (id != IDC_DEMONSTRATION_MODE) uitest::Tick(options, id, !uitest::Checked(options, id));
    uitest::Retype(options, IDC_SALVO_HEIGHT, "300");
    uitest::Retype(options, IDC_EDITOR_HEIGHT, "400");
    // The picks can be followed into the file: blue becomes afvred 0, afvgreen 0 and afvblue 255,
    // green becomes the lock colour 0,128,0, and yellow the salvo background 255, 255, 0.
    ChooseColor(options, IDC_FOLLOW_COLOR, 13);      // blue
    ChooseColor(options, IDC_LOCK_COLOR, 11);        // green
    ChooseColor(options, IDC_SALVO_BACKGROUND, 26);  // yellow
    // "More Colors . . ." for the protect colour.
    uitest::ModalScript colors;
    // The dialog's answer is in place before the custom cell opens it. The digits are hexadecimal
    // red, green and blue, so 102030 reaches the file as 16,32,48.
    colors.ColorDialog("102030");
    ChooseColor(options, IDC_PROTECT_COLOR, CColorPopup::kCustomCell);
    uitest::Drain();

    dlg.SetActivePage(2);
    uitest::Drain();
    CWnd& signal = *dlg.GetActivePage();
    uitest::Tick(signal, IDC_SOURCE_SIGNAL_PRESENCE, true);
    // The colour buttons and Add are disabled while the database's level colours are in use, so
    // this box is cleared first.
    uitest::Tick(signal, IDC_USE_LEVEL_COLORS, false);
    ChooseColor(signal, IDC_PRESENT_COLOR, 27);      // green
    ChooseColor(signal, IDC_NOT_PRESENT_COLOR, 16);  // red
    // Add comes after both picks because it copies the buttons' colours. A COLORREF keeps red in
    // its lowest byte, so green is written as 0x0000FF00 and red as 0x000000FF.
    uitest::Click(signal, IDC_ADD_SECTION);

    dlg.SetActivePage(3);
    uitest::Drain();
    const std::pair<int, const char*> matrix[] = {
        {IDC_CIRCLE_RATIO, "60"},         {IDC_CONTROL_BUTTON_HEIGHT, "61"}, {IDC_CONTROL_BUTTON_WIDTH, "62"},
        {IDC_CONTROL_SECTION_WIDTH, "63"}, {IDC_MAX_CIRCLE_SIZE, "64"},      {IDC_MIN_CIRCLE_SIZE, "65"},
        {IDC_PRESET_GROUP_HEIGHT, "66"},  {IDC_ZOOM_GROUP_HEIGHT, "67"},
    };
    for (const auto& [id, text] : matrix) uitest::Retype(*dlg.GetActivePage(), id, text);
    // OK moves the values of the matrix page, which has not been left yet, and ends the modal
    // sheet so that the click on the wizard's button can return.
    uitest::Click(s, IDOK);
  });
  uitest::Click(Page(), IDC_ADVANCED);
  uitest::Drain();
  Next();
  Finish();

  // The panel file stores the database's folder and file name under separate keys, so the folder
  // is cut off at the last slash.
  const std::string folder = m_db.substr(0, m_db.find_last_of('/'));
  // Keys are written as section/key in lower case. The whole map is compared, so a key the file
  // has in excess fails the test just as a missing or different one does.
  const std::map<std::string, std::string> expected = {
      {"databasepath/path", folder},
      {"databasepath/filename", "studio.da4"},
      {"preferences/panelstyle", "MatrixPanel"},
      {"matrixsizes/destcontroloffsetx", "37"},
      {"matrixsizes/destcontrolwidth", "38"},
      {"matrixsizes/destinationwidth", "39"},
      {"matrixsizes/levelbuttonheight", "31"},
      {"matrixsizes/levelverticaloffset", "32"},
      {"matrixsizes/levelbuttonwidth", "33"},
      {"matrixsizes/sourcebuttonheight", "34"},
      {"matrixsizes/sourcebuttonwidth", "35"},
      {"matrixsizes/statusbarheight", "36"},
      {"matrixsizes/circleratio", "60"},
      {"matrixsizes/controlbuttonheight", "61"},
      {"matrixsizes/controlbuttonwidth", "62"},
      {"matrixsizes/controlsectionwidth", "63"},
      {"matrixsizes/maxcirclesize", "64"},
      {"matrixsizes/mincirclesize", "65"},
      {"matrixsizes/presetgroupheight", "66"},
      {"matrixsizes/zoomgroupheight", "67"},
      {"matrixsizes/showedh", "1"},
      {"window/left", "0"},
      {"window/top", "0"},
      {"window/right", "640"},
      {"window/bottom", "480"},
      {"preferences/activesalvosgroupheight", "40"},
      {"preferences/activesalvosgroupwidth", "41"},
      {"preferences/showactivesalvos", "0"},
      {"preferences/paneladdress", "99"},
      {"preferences/panelname", "Gallery"},
      {"preferences/salvobackgroundr", "255"},
      {"preferences/salvobackgroundg", "255"},
      {"preferences/salvobackgroundb", "0"},
      {"locks&protects/lockcolor", "0,128,0"},
      {"locks&protects/protectcolor", "16,32,48"},
      {"locks&protects/usebitmap", "1"},
      {"levelcolors/afvred", "0"},
      {"levelcolors/afvgreen", "0"},
      {"levelcolors/afvblue", "255"},
      {"preferences/alloweditingsalvos", "1"},
      {"preferences/allowfiringsalvos", "1"},
      {"preferences/allowlockoverride", "1"},
      {"preferences/allowresizing", "0"},
      {"preferences/takeselectsafv", "0"},
      {"preferences/demonstrationmode", "0"},
      {"preferences/rememberlastdest", "0"},
      {"preferences/savewindowonexit", "0"},
      {"preferences/showalarms", "0"},
      {"preferences/showstatus", "0"},
      {"preferences/usetake", "0"},
      {"preferences/salvonlinemodeheight", "300"},
      {"preferences/salveditmodeheight", "400"},
      {"additionalmenuentries/enablespecialswitchcommands", "1"},
      {"additionalmenuentries/enablesourcedisconnect", "1"},
      {"salvomap/showallsalvos", "1"},
      {"salvomap/lastselectedsalvoid", "0"},
      {"salvomap/salvoeditorexe", m_program},
      {"salvomap/salvoeditorpanfile", m_dataHome + "/vantrel/panels/salvo.pan"},
      {"signalpresencesettings/enablesourcesignalpresenceindicators", "1"},
      {"signalpresencesettings/usedatabaselevelcolors", "0"},
      {"signalpresencesettings/sections", "1"},
      {"signalpresencesettings/section0presentcolor", "0x0000FF00"},
      {"signalpresencesettings/section0notpresentcolor", "0x000000FF"},
      {"activelevels/level0", "1"},
      {"activelevels/level1", "0"},
      {"activelevels/level2", "1"},
      {"activelevels/level3", "0"},
      {"activelevels/level4", "0"},
      {"activelevels/level5", "0"},
      {"activelevels/level6", "0"},
      {"activelevels/level7", "0"},
      {"logicalsources/numcontrols", "4"},
      {"sourcegroup1/source1", "4"},
      {"sourcegroup1/source2", "1"},
      {"sourcegroup1/source3", "6"},
      {"logicaldestinations/numdestcontrols", "2"},
      {"destgroup1/destination1", "3"},
      {"destgroup1/destination2", "2"},
  };
  IniSnapshot snap = IniSnapshot::Load(panel);
  // Stops here if the file could not be loaded, instead of reporting the entire map as different.
  ASSERT_TRUE(snap.ok);
  EXPECT_EQ(snap.Flat(), expected);
}

}  // namespace
