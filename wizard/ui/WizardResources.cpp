/*
 * Builds the wizard's dialogs and messages in code and registers them under their resource ids.
 * RegisterWizardResources fills the table that CResourceTable::Get returns with the strings, then
 * adds the wizard pages and the advanced pages; WizardString later fetches a text by id. Small
 * helpers put together the repeated pieces: a spin control, a labelled number row and the layout
 * shared by the two selection steps. Positions and sizes are in dialog units, and the order of
 * items matters where a spin has to follow its edit.
 */
#include "wizard/ui/WizardResources.h"

#include "platform/core/FilePath.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

namespace {

// WS_CAPTION gives each page a caption text, which CWizardPage::OnSetActive copies to the wizard's
// title and a tabbed sheet shows on the tab.
constexpr DWORD kPageStyle = WS_CHILD | WS_CAPTION;
// Full-width items run from 7 to 293 on this width, which leaves the same margin of 7 on both
// sides.
constexpr int kPageW = 300;
constexpr int kPageH = 170;
// Wide enough for the four tabs of the multi-bus and matrix styles.
constexpr int kAdvancedW = 310;
// Sets the limit for the number rows: the eleventh row of the common settings starts at 8 + 10 *
// 16 = 168 and ends at 180.
constexpr int kAdvancedH = 190;
// UDS_AUTOBUDDY ties the spin to the control created just before it, UDS_ALIGNRIGHT places it at
// that control's right edge, and UDS_SETBUDDYINT writes the position into it as a number.
constexpr DWORD kSpinStyle = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS;
// Typing is blocked, so the user changes the path only through Browse; a long text can still be
// scrolled sideways.
constexpr DWORD kReadOnlyPath = ES_AUTOHSCROLL | ES_READONLY;

// The position 0, 0 does not matter, because the spin moves itself to its buddy. It must come
// directly after the edit it belongs to.
DialogItem Spin(int id) { return dlg::CONTROL("", id, UPDOWN_CLASS, kSpinStyle, 0, 0, 10, 12); }

// A label, a number edit and its spin on one row of a settings page.
void NumberRow(std::vector<DialogItem>& items, const char* label, int editId, int y, int labelW = 140,
               DWORD editStyle = 0) {
  using namespace dlg;
  items.push_back(LTEXT(label, IDC_STATIC, 7, y + 2, labelW, 8));
  // With the default label width of 140 the edit starts at 7 + 140 + 4 = 151; callers pass a
  // smaller width to move it left.
  items.push_back(EDITTEXT(editId, 7 + labelW + 4, y, 45, 12, ES_AUTOHSCROLL | editStyle));
  // The spin's id is taken as the edit's id plus one, so the two ids have to be neighbours where
  // they are defined. Pushing it right after the edit lets the automatic buddy find the right
  // control.
  items.push_back(Spin(editId + 1));
}

// Steps 5 and 6 share one layout.
DialogTemplate SelectionTemplate(UINT id, const char* caption, const char* intro, const char* visible,
                                 const char* available, const char* desired) {
  using namespace dlg;
  // Both steps use the same control ids, which lets CSelectionPage work with either page. The spin
  // stands right after IDC_VISIBLE to become its buddy, and the lists take extended selection so
  // that several entries can be marked at once.
  return DialogTemplate(id, caption, kPageW, kPageH, kPageStyle, {
      LTEXT(intro, IDC_INTRO, 7, 4, 286, 20),
      LTEXT(visible, IDC_STATIC, 7, 32, 120, 8),
      EDITTEXT(IDC_VISIBLE, 130, 30, 40, 12, ES_AUTOHSCROLL),
      Spin(IDC_VISIBLE_SPIN),
      LTEXT(available, IDC_STATIC, 7, 50, 110, 8),
      LISTBOX(IDC_AVAILABLE, 7, 60, 110, 104, LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | WS_VSCROLL),
      PUSHBUTTON(">>", IDC_MOVE_ALL, 123, 72, 32, 14),
      PUSHBUTTON(">", IDC_MOVE, 123, 90, 32, 14),
      PUSHBUTTON("<", IDC_REMOVE, 123, 108, 32, 14),
      PUSHBUTTON("<<", IDC_REMOVE_ALL, 123, 126, 32, 14),
      LTEXT(desired, IDC_STATIC, 161, 50, 100, 8),
      LISTBOX(IDC_DESIRED, 161, 60, 96, 104, LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | WS_VSCROLL),
      PUSHBUTTON("Top", IDC_TOP, 262, 60, 32, 14),
      PUSHBUTTON("Up", IDC_UP, 262, 78, 32, 14),
      PUSHBUTTON("Down", IDC_DOWN, 262, 96, 32, 14),
      PUSHBUTTON("Bottom", IDC_BOTTOM, 262, 114, 32, 14),
      PUSHBUTTON("ID", IDC_SORT_ID, 262, 134, 32, 14),
      PUSHBUTTON("Name", IDC_SORT_NAME, 262, 150, 32, 14),
  });
}

void AddWizardPages(CResourceTable& table) {
  using namespace dlg;
  // SS_OWNERDRAW makes the picture control ask its parent to paint it, which leads to
  // CPage1::OnDrawItem. It fills the left 86 units over the full height, and the text starts clear
  // of it at 98.
  table.AddDialog(DialogTemplate(IDD_PAGE1, "Lumbrix", kPageW, kPageH, kPageStyle, {
      CONTROL("", IDC_PICTURE, WC_STATIC, SS_OWNERDRAW, 0, 0, 86, kPageH),
      LTEXT("Welcome to Lumbrix\n\nThis wizard will help you create and/or edit a Vantrel software panel.\n\n"
            "Press Next to continue.",
            IDC_INTRO, 98, 20, 190, 80),
  }));
  table.AddDialog(DialogTemplate(IDD_PAGE2, "Lumbrix - Step 1 - Panel Location", kPageW, kPageH, kPageStyle, {
      LTEXT("Step 1:\tSelect a filename for your panel.  This will be the full path\n\tto your panel.", IDC_INTRO,
            7, 4, 286, 20),
      GROUPBOX("Panel Location", IDC_STATIC, 7, 40, 286, 36),
      EDITTEXT(IDC_PANEL_PATH, 15, 55, 206, 12, kReadOnlyPath),
      PUSHBUTTON("Browse ...", IDC_BROWSE, 228, 54, 56, 14),
  }));
  // IDC_BROWSE is the same id as on the panel location page; each page maps it to its own
  // OnBrowse, so the two do not clash.
  table.AddDialog(DialogTemplate(IDD_PAGE3, "Lumbrix - Step 2 - Database Location", kPageW, kPageH, kPageStyle, {
      LTEXT("Step 2:\tSpecify which router database you wish to control with\n\tthis panel.\n\t"
            "NOTE:  You must select an existing database!",
            IDC_INTRO, 7, 4, 286, 28),
      GROUPBOX("Database Location", IDC_STATIC, 7, 40, 286, 36),
      EDITTEXT(IDC_DATABASE_PATH, 15, 55, 206, 12, kReadOnlyPath),
      PUSHBUTTON("Browse ...", IDC_BROWSE, 228, 54, 56, 14),
  }));
  // The list is left empty here and filled by CPage4::OnInitDialog, where the order of the entries
  // gives the style numbers.
  table.AddDialog(DialogTemplate(IDD_PAGE4, "Lumbrix - Step 3 - Panel Style", kPageW, kPageH, kPageStyle, {
      LTEXT("Step 3:\tSelect the panel style you want for this panel.\n\tSingle Bus Panel:  Controls 1 destination "
            "at a time.\n\tMulti-Bus Panel:  Controls several destinations at a time.\n\tMatrix Panel:  Control "
            "several destinations on a grid display.",
            IDC_INTRO, 7, 4, 286, 36),
      LTEXT("Panel Style", IDC_STATIC, 7, 54, 60, 8),
      COMBOBOX(IDC_STYLE, 70, 52, 120, 60),
  }));
  // The range in the intro is fixed text, while CPage4A checks against kMaxPanelAddress; a change
  // of that constant has to be made in this text too.
  table.AddDialog(DialogTemplate(IDD_PAGE4A, "Lumbrix - Step 3a - Panel Address and Name", kPageW, kPageH,
                                 kPageStyle, {
      LTEXT("Step 3a: Enter a unique ID number for this panel.  The ID must be an\n\tinteger between 0 and 127.",
            IDC_INTRO, 7, 4, 286, 20),
      LTEXT("Panel Address", IDC_STATIC, 7, 40, 60, 8),
      EDITTEXT(IDC_ADDRESS, 70, 38, 40, 12, ES_AUTOHSCROLL),
      Spin(IDC_ADDRESS_SPIN),
      LTEXT("Panel Name", IDC_STATIC, 7, 60, 60, 8),
      EDITTEXT(IDC_NAME, 70, 58, 150, 12, ES_AUTOHSCROLL),
  }));
  DialogTemplate levels(IDD_PAGE5, "Lumbrix - Step 4 - Active Levels", kPageW, kPageH, kPageStyle, {
      LTEXT("Step 4:\tSelect the levels you want active in this panel.\n\t"
            "NOTE:  You must select at least 1 active level!",
            IDC_INTRO, 7, 4, 286, 20),
      GROUPBOX("Active Levels", IDC_STATIC, 7, 34, 286, 76),
  });
  for (int i = 0; i < 8; ++i) {
    CString text;
    text.Format("Level %d", i + 1);
    // Two columns of four: for i = 5 the box is "Level 6" at x 157, y 48 + 14 = 62. The ids run on
    // from IDC_LEVEL1, and CPage5 counts on that when it finds a box by level.
    levels.items.push_back(
        AUTOCHECKBOX(text, IDC_LEVEL1 + i, i < 4 ? 17 : 157, 48 + 14 * (i % 4), 130, 10));
  }
  table.AddDialog(levels);
  table.AddDialog(SelectionTemplate(IDD_PAGE6, "Lumbrix - Step 5 - Sources",
                                    "Step 5:\tSelect the Sources you wish to control in this panel and the\n\t"
                                    "number of Sources visible on the panel.",
                                    "Number of Visible Sources", "Available Sources", "Desired Sources"));
  table.AddDialog(SelectionTemplate(IDD_PAGE7, "Lumbrix - Step 6 - Destinations",
                                    "Step 6:\tSelect the Destinations you wish to control in this panel and\n\t"
                                    "the number of Destinations visible on the panel.",
                                    "Number of Visible Destinations", "Available Destinations",
                                    "Desired Destinations"));
  table.AddDialog(DialogTemplate(IDD_PAGE8, "Lumbrix - Options", kPageW, kPageH, kPageStyle, {
      LTEXT("Here you may create shortcuts to your panel, run your panel, or edit some advanced options.\n"
            "NOTE:  Everything on this page is optional.",
            IDC_INTRO, 7, 4, 286, 30),
      AUTOCHECKBOX("Create a shortcut on the Desktop", IDC_DESKTOP, 17, 44, 200, 10),
      AUTOCHECKBOX("Create a shortcut on the Start Menu", IDC_START_MENU, 17, 60, 200, 10),
      AUTOCHECKBOX("Run this panel when complete", IDC_RUN, 17, 76, 200, 10),
      PUSHBUTTON("Advanced ...", IDC_ADVANCED, 17, 100, 60, 14),
  }));
  table.AddDialog(DialogTemplate(IDD_PAGE9, "Lumbrix", kPageW, kPageH, kPageStyle, {
      LTEXT("Congratulations!  You have finished creating your panel.\n"
            "To write the panel file, press the Finish Button.",
            IDC_INTRO, 7, 4, 286, 24),
  }));
}

void AddAdvancedPages(CResourceTable& table) {
  using namespace dlg;
  DialogTemplate common(IDD_ADVANCED1, "Common Settings", kAdvancedW, kAdvancedH, kPageStyle, {});
  // The order here is the order of the rows on the page. Each id is the edit's; NumberRow derives
  // the spin's from it.
  const std::pair<const char*, int> commonRows[] = {
      {"Level Button Height", IDC_LEVEL_BUTTON_HEIGHT},
      {"Level Button Vertical Offset", IDC_LEVEL_VERTICAL_OFFSET},
      {"Level Button Width", IDC_LEVEL_BUTTON_WIDTH},
      {"Source Button Height", IDC_SOURCE_BUTTON_HEIGHT},
      {"Source Button Width", IDC_SOURCE_BUTTON_WIDTH},
      {"Status Bar Height", IDC_STATUS_BAR_HEIGHT},
      {"Destination Control Horizontal Offset", IDC_DEST_CONTROL_OFFSET_X},
      {"Destination Control Width", IDC_DEST_CONTROL_WIDTH},
      {"Destination Width", IDC_DESTINATION_WIDTH},
      {"Active Salvo Control Height", IDC_ACTIVE_SALVOS_HEIGHT},
      {"Active Salvo Control Width", IDC_ACTIVE_SALVOS_WIDTH},
  };
  int y = 8;
  for (const auto& row : commonRows) {
    NumberRow(common.items, row.first, row.second, y);
    y += 16;
  }
  table.AddDialog(common);

  DialogTemplate options(IDD_ADVANCED2, "Options", kAdvancedW, kAdvancedH, kPageStyle, {});
  const std::pair<const char*, int> left[] = {
      {"Allow Editing Salvos", IDC_ALLOW_EDITING_SALVOS},  {"Allow Firing Salvos", IDC_ALLOW_FIRING_SALVOS},
      {"Allow Lock Override", IDC_ALLOW_LOCK_OVERRIDE},    {"Allow Resizing", IDC_ALLOW_RESIZING},
      {"Auto AFV", IDC_AUTO_AFV},                          {"Enable Extra Menu Items", IDC_EXTRA_MENU_ITEMS},
      {"Enable Source Disconnects", IDC_SOURCE_DISCONNECTS}, {"Remember Last Destination", IDC_REMEMBER_LAST_DEST},
  };
  const std::pair<const char*, int> right[] = {
      {"Save Window On Exit", IDC_SAVE_WINDOW_ON_EXIT}, {"Show Alarms", IDC_SHOW_ALARMS},
      {"Show All Salvos", IDC_SHOW_ALL_SALVOS},         {"Show EDH", IDC_SHOW_EDH},
      {"Show Status", IDC_SHOW_STATUS},                 {"Use Lock/Protect Bitmap", IDC_USE_BITMAP},
      {"Use Take", IDC_USE_TAKE},                       {"Show Active Salvos", IDC_SHOW_ACTIVE_SALVOS},
  };
  // Both arrays hold eight entries, and the loop relies on it: an option added to one column needs
  // a partner in the other or a change of this loop.
  for (int i = 0; i < 8; ++i) {
    // Adding left and right in turn makes the tab order go across each row. The last row starts at
    // 7 + 11 * 7 = 84 and ends at 94, just above the colour group at 96.
    options.items.push_back(AUTOCHECKBOX(left[i].first, left[i].second, 7, 7 + 11 * i, 110, 10));
    options.items.push_back(AUTOCHECKBOX(right[i].first, right[i].second, 127, 7 + 11 * i, 115, 10));
  }
  options.items.push_back(
      AUTOCHECKBOX("Demonstration Mode", IDC_DEMONSTRATION_MODE, 7, 95, 110, 10).Hidden().Disabled());
  options.items.push_back(GROUPBOX("Colors", IDC_STATIC, 7, 96, 236, 52));
  options.items.push_back(LTEXT("Follow Button", IDC_STATIC, 14, 112, 56, 8));
  // The colour buttons have no caption, so the label to the left is what names them.
  options.items.push_back(PUSHBUTTON("", IDC_FOLLOW_COLOR, 72, 109, 44, 14));
  options.items.push_back(LTEXT("Lock Button", IDC_STATIC, 128, 112, 60, 8));
  options.items.push_back(PUSHBUTTON("", IDC_LOCK_COLOR, 192, 109, 44, 14));
  options.items.push_back(LTEXT("Protect Button", IDC_STATIC, 14, 130, 56, 8));
  options.items.push_back(PUSHBUTTON("", IDC_PROTECT_COLOR, 72, 127, 44, 14));
  options.items.push_back(LTEXT("Salvo Background", IDC_STATIC, 128, 130, 62, 8));
  options.items.push_back(PUSHBUTTON("", IDC_SALVO_BACKGROUND, 192, 127, 44, 14));
  // Below the group, which ends at 96 + 52 = 148. ES_NUMBER lets only digits be typed, and the
  // label width of 80 puts the edit at 91 and keeps it clear of the hidden address row, which
  // starts at 150.
  NumberRow(options.items, "Salvo Control Height", IDC_SALVO_HEIGHT, 154, 80, ES_NUMBER);
  NumberRow(options.items, "Editor Control Height", IDC_EDITOR_HEIGHT, 170, 80, ES_NUMBER);
  // The address row of the layout stays hidden: it moves no value.
  options.items.push_back(LTEXT("Panel Address", IDC_OPTIONS_ADDRESS_LABEL, 150, 156, 50, 8).Hidden());
  options.items.push_back(EDITTEXT(IDC_OPTIONS_ADDRESS, 200, 154, 36, 12, ES_AUTOHSCROLL).Hidden());
  // Pairs with the hidden edit pushed just before it; another item between them would become the
  // buddy instead.
  options.items.push_back(CONTROL("", IDC_OPTIONS_ADDRESS_SPIN, UPDOWN_CLASS, kSpinStyle, 0, 0, 10, 12).Hidden());
  table.AddDialog(options);

  DialogTemplate matrix(IDD_ADVANCED3, "Matrix Settings", kAdvancedW, kAdvancedH, kPageStyle, {});
  const std::pair<const char*, int> matrixRows[] = {
      {"Circle Ratio", IDC_CIRCLE_RATIO},
      {"Control Button Height", IDC_CONTROL_BUTTON_HEIGHT},
      {"Control Button Width", IDC_CONTROL_BUTTON_WIDTH},
      {"Control Section Width", IDC_CONTROL_SECTION_WIDTH},
      {"Maximum Circle Size", IDC_MAX_CIRCLE_SIZE},
      {"Minimum Circle Size", IDC_MIN_CIRCLE_SIZE},
      {"Preset Group Height", IDC_PRESET_GROUP_HEIGHT},
      {"Zoom Group Height", IDC_ZOOM_GROUP_HEIGHT},
  };
  // y starts again from the top, since this is a new page. Its eight rows end at 8 + 7 * 16 + 12 =
  // 132.
  y = 8;
  for (const auto& row : matrixRows) {
    NumberRow(matrix.items, row.first, row.second, y, 100);
    y += 16;
  }
  table.AddDialog(matrix);

  DialogTemplate category(IDD_ADVANCED4, "Category/Index Settings", kAdvancedW, kAdvancedH, kPageStyle, {
      LTEXT("Destination List", IDC_STATIC, 7, 10, 60, 8),
      EDITTEXT(IDC_CAT_DESTINATIONS, 70, 8, 172, 12, ES_AUTOHSCROLL),
      LTEXT("Source List", IDC_STATIC, 7, 26, 60, 8),
      EDITTEXT(IDC_CAT_SOURCES, 70, 24, 172, 12, ES_AUTOHSCROLL),
      LTEXT("Level List", IDC_STATIC, 7, 42, 60, 8),
      EDITTEXT(IDC_CAT_LEVELS, 70, 40, 172, 12, ES_AUTOHSCROLL),
  });
  // A label width of 59 puts these edits at 7 + 59 + 4 = 70, in line with the three list edits
  // above.
  NumberRow(category.items, "Control Width", IDC_CAT_WINDOW_WIDTH, 60, 59, ES_NUMBER);
  NumberRow(category.items, "Preset Width", IDC_PRESET_WINDOW_WIDTH, 76, 59, ES_NUMBER);
  category.items.push_back(AUTOCHECKBOX("Align with Destination Control", IDC_ALIGN_WITH_DEST, 7, 96, 150, 10));
  table.AddDialog(category);

  // Only the source box is visible. The destination box at 21 and the level colour box at 24
  // overlap, so showing both would call for new positions.
  table.AddDialog(DialogTemplate(IDD_ADVANCED5, "Signal Presence Settings", kAdvancedW, kAdvancedH, kPageStyle, {
      AUTOCHECKBOX("Display Source Signal Presence Indicators", IDC_SOURCE_SIGNAL_PRESENCE, 7, 8, 200, 10),
      AUTOCHECKBOX("Display Destination Signal Presence Indicators", IDC_DEST_SIGNAL_PRESENCE, 7, 21, 200, 10)
          .Hidden(),
      // The level colours and the sections are in the layout but hidden:
      // they still move their values and answer their handlers.
      AUTOCHECKBOX("Use Database Level Colors", IDC_USE_LEVEL_COLORS, 7, 24, 200, 10).Hidden(),
      LTEXT("Signal Present Color", IDC_PRESENT_COLOR_LABEL, 7, 44, 96, 8).Hidden(),
      PUSHBUTTON("", IDC_PRESENT_COLOR, 104, 41, 44, 14).Hidden(),
      LTEXT("Signal Not Present Color", IDC_NOT_PRESENT_COLOR_LABEL, 7, 62, 96, 8).Hidden(),
      PUSHBUTTON("", IDC_NOT_PRESENT_COLOR, 104, 59, 44, 14).Hidden(),
      CONTROL("", IDC_SECTIONS, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP,
              7, 80, 236, 82)
          .Hidden(),
      PUSHBUTTON("Add", IDC_ADD_SECTION, 7, 168, 50, 14).Hidden(),
      PUSHBUTTON("Remove", IDC_REMOVE_SECTION, 62, 168, 50, 14).Hidden(),
  }));
}

}  // namespace

// Has to run before a wizard page is created or a message is fetched, because both look their ids
// up in what is added here.
void RegisterWizardResources() {
  CResourceTable& table = CResourceTable::Get();
  // Texts with %d or %s are format strings, and their placeholders have to match the arguments of
  // the calling code in number, type and order. IDS_ADDRESS_IN_USE, for example, takes the address
  // and then the file, and IDS_PANEL_TOO_WIDE takes two widths and a hint. The file filters are
  // pairs of description and pattern separated by "|" and closed by "||".
  table.AddStrings({
      {IDS_NEED_PANEL_NAME, "You must give the panel a name!"},
      {IDS_NEED_DATABASE, "You must select a valid router database!"},
      {IDS_ADDRESS_RANGE, "Please enter a number between 0 and %d."},
      {IDS_NEED_NAME, "Please enter a panel name."},
      {IDS_ADDRESS_IN_USE,
       "The panel address %d is already used by the panel file\n%s\nof this database. Please enter a unique ID number."},
      {IDS_NEED_LEVEL, "You must select at least 1 active level!"},
      {IDS_NEED_SOURCE, "You must select at least 1 source!"},
      {IDS_NEED_VISIBLE_SOURCE, "Please select at least 1 visible source!"},
      {IDS_MANY_SOURCES, "Selecting more than %d visible sources may cause unexpected results with smaller monitors!"},
      {IDS_NEED_DESTINATION, "You must select at least 1 destination!"},
      {IDS_NEED_VISIBLE_DESTINATION, "Please select at least 1 visible destination!"},
      {IDS_MANY_DESTINATIONS,
       "Selecting more than %d visible destinations may cause unexpected results with smaller monitors!"},
      {IDS_CAPTION_ERROR_UPPER, "ERROR"},
      {IDS_CAPTION_ERROR, "Error"},
      {IDS_CAPTION_WARNING, "Warning"},
      {IDS_PANEL_FILTER, "Panel Files (*.pan)|*.pan||"},
      {IDS_PANEL_DEFAULT_NAME, "MyPanel"},
      {IDS_PANEL_SAVE_TITLE, "Save Panel As"},
      {IDS_DATABASE_FILTER, "Tessaline database (*.da4)|*.da4||"},
      {IDS_WIZARD_CAPTION, "Lumbrix"},
      {IDS_ADVANCED_CAPTION, "Advanced Options"},
      {IDS_PANEL_NOT_WRITTEN, "The panel file could not be written:\n%s"},
      {IDS_SHORTCUT_NOT_MADE, "The shortcut could not be created:\n%s"},
      {IDS_SHORTCUT_USER_ONLY,
       "The Start Menu shortcut is for all users, but you may not write their applications folder %s.\n"
       "It was made for you alone:\n%s"},
      {IDS_PROGRAM_NOT_STARTED, "The control program could not be started:\n%s"},
      {IDS_ENGINE_NOT_OPENED,
       "The router database could not be opened:\n%s\n%s\nIts level, source and destination names cannot be shown."},
      {IDS_SOURCE_FALLBACK, "Source %d"},
      {IDS_DESTINATION_FALLBACK, "Destination %d"},
      {IDS_STYLE_SINGLE_BUS, "Single Bus Panel"},
      {IDS_STYLE_MULTI_BUS, "Multi-Bus Panel"},
      {IDS_STYLE_MATRIX, "Matrix Panel"},
      {IDS_DATABASE_PATH_REFUSED, "The panel file %s names a router database that cannot be used here:\n%s"},
      {IDS_ARGUMENT_REFUSED, "The file named on the command line cannot be opened:\n%s"},
      {IDS_PANEL_TOO_WIDE,
       "The panel will not fit on the screen: its window would be %d pixels wide, the screen is %d.\n%s"},
      {IDS_FIT_DESTINATIONS, "At most %d visible destinations fit (Step 6)."},
      {IDS_FIT_SOURCES, "At most %d visible sources fit (Step 5)."},
      {IDS_FIT_SMALLER_BUTTONS, "Give the buttons smaller sizes (Advanced Options)."},
      {IDS_NO_SALVO_ROOM,
       "The panel leaves no room for its Active Salvos Control beside the destinations.\nShow at most %d "
       "visible destinations (Step 6), or turn off \"Show Active Salvos\" (Advanced Options)."},
      {IDS_NO_SALVO_ROOM_AT_ALL,
       "The panel leaves no room for its Active Salvos Control beside the destinations.\nShow more visible "
       "sources (Step 5), or turn off \"Show Active Salvos\" (Advanced Options)."},
  });
  AddWizardPages(table);
  AddAdvancedPages(table);
}

CString WizardString(UINT nID) { return AfxLoadString(nID); }

CString WizardHelpFile() {
  // The control program's help file, in the folder the program's own help
  // path names.
  CWinApp* app = AfxGetApp();
  // The path is used only if there is an application object and its path is neither null nor
  // empty; it is then returned unchanged.
  if (app && app->m_pszHelpFilePath && *app->m_pszHelpFilePath) return app->m_pszHelpFilePath;
  // The fallback has no folder, so where it is looked for depends on the code that opens it.
  return "Pellum.chm";
}
