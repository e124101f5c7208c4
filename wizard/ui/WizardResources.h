// The wizard's resources: the ids of its pages, controls and strings, and
// the one call that puts its dialog templates and string table into the
// program's resource table.
#pragma once

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

// ---- dialog templates
constexpr UINT IDD_PAGE1 = 101;
// Each page of the wizard has its own template id. Ids up to this block's IDD_PAGE4 are 100 plus
// the page number, so page 2 is 102.
constexpr UINT IDD_PAGE2 = 102;
constexpr UINT IDD_PAGE3 = 103;
constexpr UINT IDD_PAGE4 = 104;
constexpr UINT IDD_PAGE4A = 105;
// The 4A page takes a number of its own, so from here on the id is 101 plus the page number: page
// 5 is 106 and page 9 is 110.
constexpr UINT IDD_PAGE5 = 106;
constexpr UINT IDD_PAGE6 = 107;
constexpr UINT IDD_PAGE7 = 108;
constexpr UINT IDD_PAGE8 = 109;
constexpr UINT IDD_PAGE9 = 110;
constexpr UINT IDD_ADVANCED1 = 121;
constexpr UINT IDD_ADVANCED2 = 122;
constexpr UINT IDD_ADVANCED3 = 123;
constexpr UINT IDD_ADVANCED4 = 124;
constexpr UINT IDD_ADVANCED5 = 125;

// ---- wizard page controls
constexpr int IDC_PICTURE = 1000;
constexpr int IDC_INTRO = 1001;
constexpr int IDC_PANEL_PATH = 1002;
constexpr int IDC_BROWSE = 1003;
constexpr int IDC_DATABASE_PATH = 1004;
constexpr int IDC_STYLE = 1005;
constexpr int IDC_ADDRESS = 1006;
constexpr int IDC_ADDRESS_SPIN = 1007;
constexpr int IDC_NAME = 1008;
// The level check boxes are reached by arithmetic rather than by name: level n is IDC_LEVEL1 + n,
// so level 2 is 1012. Ids 1010 to 1017 must stay in one run with no other control among them.
constexpr int IDC_LEVEL1 = 1010;  // to IDC_LEVEL1 + 7
// The ids from here to the list buttons serve both the source page and the destination page, so a
// control has to be looked up through the page that is showing; the id alone does not tell which
// of the two is meant.
constexpr int IDC_VISIBLE = 1020;
constexpr int IDC_VISIBLE_SPIN = 1021;
constexpr int IDC_AVAILABLE = 1022;
constexpr int IDC_DESIRED = 1023;
constexpr int IDC_MOVE = 1024;
constexpr int IDC_MOVE_ALL = 1025;
constexpr int IDC_REMOVE = 1026;
constexpr int IDC_REMOVE_ALL = 1027;
constexpr int IDC_TOP = 1028;
constexpr int IDC_UP = 1029;
constexpr int IDC_DOWN = 1030;
constexpr int IDC_BOTTOM = 1031;
constexpr int IDC_SORT_ID = 1032;
constexpr int IDC_SORT_NAME = 1033;
constexpr int IDC_DESKTOP = 1040;
constexpr int IDC_START_MENU = 1041;
constexpr int IDC_RUN = 1042;
constexpr int IDC_ADVANCED = 1043;

// ---- "Common Settings"
constexpr int IDC_LEVEL_BUTTON_HEIGHT = 1100;  // each edit's spin is id + 1
// The ids go up by two because the odd number after each edit belongs to its spin: this edit is
// 1102 and its spin 1103. A new control numbered 1103 would clash with that spin although no
// constant shows the number as taken.
constexpr int IDC_LEVEL_VERTICAL_OFFSET = 1102;
constexpr int IDC_LEVEL_BUTTON_WIDTH = 1104;
constexpr int IDC_SOURCE_BUTTON_HEIGHT = 1106;
constexpr int IDC_SOURCE_BUTTON_WIDTH = 1108;
constexpr int IDC_STATUS_BAR_HEIGHT = 1110;
constexpr int IDC_DEST_CONTROL_OFFSET_X = 1112;
constexpr int IDC_DEST_CONTROL_WIDTH = 1114;
constexpr int IDC_DESTINATION_WIDTH = 1116;
constexpr int IDC_ACTIVE_SALVOS_HEIGHT = 1118;
// Its spin takes 1121, so the next free id of this block is 1122.
constexpr int IDC_ACTIVE_SALVOS_WIDTH = 1120;

// ---- "Options"
constexpr int IDC_ALLOW_EDITING_SALVOS = 1200;
constexpr int IDC_ALLOW_FIRING_SALVOS = 1201;
constexpr int IDC_ALLOW_LOCK_OVERRIDE = 1202;
constexpr int IDC_ALLOW_RESIZING = 1203;
constexpr int IDC_AUTO_AFV = 1204;
// The advanced options test expects this box to be hidden and disabled, yet it keeps its place in
// the run of check boxes.
constexpr int IDC_DEMONSTRATION_MODE = 1205;
constexpr int IDC_EXTRA_MENU_ITEMS = 1206;
constexpr int IDC_SOURCE_DISCONNECTS = 1207;
constexpr int IDC_REMEMBER_LAST_DEST = 1208;
constexpr int IDC_SAVE_WINDOW_ON_EXIT = 1209;
constexpr int IDC_SHOW_ALARMS = 1210;
constexpr int IDC_SHOW_ALL_SALVOS = 1211;
constexpr int IDC_SHOW_EDH = 1212;
constexpr int IDC_SHOW_STATUS = 1213;
constexpr int IDC_USE_BITMAP = 1214;
constexpr int IDC_USE_TAKE = 1215;
// The advanced options test steps through each id from IDC_ALLOW_EDITING_SALVOS (1200) to this one
// and ticks it as a check box, so the run must stay unbroken and hold nothing but check boxes.
constexpr int IDC_SHOW_ACTIVE_SALVOS = 1216;
constexpr int IDC_FOLLOW_COLOR = 1220;
constexpr int IDC_LOCK_COLOR = 1221;
constexpr int IDC_PROTECT_COLOR = 1222;
constexpr int IDC_SALVO_BACKGROUND = 1223;
constexpr int IDC_SALVO_HEIGHT = 1224;  // spins id + 1
// Follows 1224 by two, since 1225 is the spin of the edit above; its own spin is 1227, which is
// why the address label starts at 1228.
constexpr int IDC_EDITOR_HEIGHT = 1226;
constexpr int IDC_OPTIONS_ADDRESS_LABEL = 1228;
constexpr int IDC_OPTIONS_ADDRESS = 1229;
constexpr int IDC_OPTIONS_ADDRESS_SPIN = 1230;

// ---- "Matrix Settings"
constexpr int IDC_CIRCLE_RATIO = 1300;  // spins id + 1
constexpr int IDC_CONTROL_BUTTON_HEIGHT = 1302;
constexpr int IDC_CONTROL_BUTTON_WIDTH = 1304;
constexpr int IDC_CONTROL_SECTION_WIDTH = 1306;
constexpr int IDC_MAX_CIRCLE_SIZE = 1308;
constexpr int IDC_MIN_CIRCLE_SIZE = 1310;
constexpr int IDC_PRESET_GROUP_HEIGHT = 1312;
// Its spin is 1315, the last id taken in this block.
constexpr int IDC_ZOOM_GROUP_HEIGHT = 1314;

// ---- "Category/Index Settings"
constexpr int IDC_CAT_DESTINATIONS = 1400;
constexpr int IDC_CAT_SOURCES = 1401;
constexpr int IDC_CAT_LEVELS = 1402;
constexpr int IDC_CAT_WINDOW_WIDTH = 1403;  // spins id + 1
// Only the two widths of this block have spins, 1404 and 1406, so the check box after them starts
// at 1407 and not at 1406.
constexpr int IDC_PRESET_WINDOW_WIDTH = 1405;
constexpr int IDC_ALIGN_WITH_DEST = 1407;

// ---- "Signal Presence Settings"
constexpr int IDC_SOURCE_SIGNAL_PRESENCE = 1500;
// The advanced options test expects this control and the ones after it in the block to be created
// but hidden on the page. They still answer to their ids, so removing one from the template would
// break code that looks it up.
constexpr int IDC_DEST_SIGNAL_PRESENCE = 1501;
constexpr int IDC_USE_LEVEL_COLORS = 1502;
constexpr int IDC_PRESENT_COLOR = 1503;
constexpr int IDC_NOT_PRESENT_COLOR = 1504;
constexpr int IDC_SECTIONS = 1505;
constexpr int IDC_ADD_SECTION = 1506;
constexpr int IDC_REMOVE_SECTION = 1507;
constexpr int IDC_PRESENT_COLOR_LABEL = 1508;
constexpr int IDC_NOT_PRESENT_COLOR_LABEL = 1509;

// ---- strings
constexpr UINT IDS_NEED_PANEL_NAME = 2001;
constexpr UINT IDS_NEED_DATABASE = 2002;
constexpr UINT IDS_ADDRESS_RANGE = 2003;
constexpr UINT IDS_NEED_NAME = 2004;
constexpr UINT IDS_NEED_LEVEL = 2005;
constexpr UINT IDS_NEED_SOURCE = 2006;
constexpr UINT IDS_NEED_VISIBLE_SOURCE = 2007;
constexpr UINT IDS_MANY_SOURCES = 2008;
constexpr UINT IDS_NEED_DESTINATION = 2009;
constexpr UINT IDS_NEED_VISIBLE_DESTINATION = 2010;
constexpr UINT IDS_MANY_DESTINATIONS = 2011;
constexpr UINT IDS_CAPTION_ERROR_UPPER = 2012;  // "ERROR"
constexpr UINT IDS_CAPTION_ERROR = 2013;        // "Error"
constexpr UINT IDS_CAPTION_WARNING = 2014;      // "Warning"
constexpr UINT IDS_PANEL_FILTER = 2015;
constexpr UINT IDS_PANEL_DEFAULT_NAME = 2016;
constexpr UINT IDS_PANEL_SAVE_TITLE = 2017;
constexpr UINT IDS_DATABASE_FILTER = 2018;
constexpr UINT IDS_WIZARD_CAPTION = 2019;
constexpr UINT IDS_ADVANCED_CAPTION = 2020;
constexpr UINT IDS_PANEL_NOT_WRITTEN = 2021;
constexpr UINT IDS_SHORTCUT_NOT_MADE = 2022;
constexpr UINT IDS_PROGRAM_NOT_STARTED = 2023;
constexpr UINT IDS_ENGINE_NOT_OPENED = 2024;
constexpr UINT IDS_SOURCE_FALLBACK = 2025;
constexpr UINT IDS_DESTINATION_FALLBACK = 2026;
constexpr UINT IDS_STYLE_SINGLE_BUS = 2027;
constexpr UINT IDS_STYLE_MULTI_BUS = 2028;
constexpr UINT IDS_STYLE_MATRIX = 2029;
constexpr UINT IDS_ADDRESS_IN_USE = 2030;
constexpr UINT IDS_DATABASE_PATH_REFUSED = 2031;
constexpr UINT IDS_ARGUMENT_REFUSED = 2032;
constexpr UINT IDS_PANEL_TOO_WIDE = 2033;
constexpr UINT IDS_FIT_DESTINATIONS = 2034;
constexpr UINT IDS_FIT_SOURCES = 2035;
constexpr UINT IDS_FIT_SMALLER_BUTTONS = 2036;
constexpr UINT IDS_NO_SALVO_ROOM = 2037;
constexpr UINT IDS_NO_SALVO_ROOM_AT_ALL = 2038;
constexpr UINT IDS_SHORTCUT_USER_ONLY = 2039;

// Help contexts of the control program's help file.
constexpr DWORD kHelpContextSheet = 127;
constexpr DWORD kHelpContextPage = 128;
// F1 on a control of the advanced sheet opens this topic. The advanced options test compares with
// the bare number 130, so a change here has to be made there as well.
constexpr DWORD kHelpContextAdvanced = 130;

// The largest visible-button count that fits a small monitor, and the
// panel address range of the address page.
constexpr int kMaxComfortableVisible = 16;
constexpr int kMaxPanelAddress = 127;
// Shown paths longer than this are abbreviated.
constexpr int kShownPathLimit = 30;

// Registers the templates and strings (again is harmless).
void RegisterWizardResources();

// A string of the wizard's table.
CString WizardString(UINT nID);

// The control program's help file that the wizard's help opens.
CString WizardHelpFile();
