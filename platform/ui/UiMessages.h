// The messages, notification codes and message parameters of windows and
// controls, beyond the general message numbers of the message layer. The
// numbers are the Windows ones, so that literal numbers in the programs
// ("message 1035 (WM_USER + 11)") mean the same here.
#pragma once

#include "platform/core/WinTypes.h"
#include "platform/win/Messages.h"

// ---------------------------------------------------------------------------
// Window messages the message layer does not define

constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT WM_COMPAREITEM = 0x0039;
constexpr UINT WM_QUERYDRAGICON = 0x0037;
// Sent before the style changes, while the receiver can still alter the new style; WM_STYLECHANGED
// follows once it is in force.
constexpr UINT WM_STYLECHANGING = 0x007C;
constexpr UINT WM_STYLECHANGED = 0x007D;
constexpr UINT WM_NCCALCSIZE = 0x0083;
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_NCACTIVATE = 0x0086;
// Non-client mouse messages carry a hit-test code in wParam and screen coordinates in lParam,
// whereas the client-area ones carry MK_ bits and client coordinates.
constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_DEADCHAR = 0x0103;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_MENUCHAR = 0x0120;
constexpr UINT WM_MENUCOMMAND = 0x0126;
constexpr UINT WM_UNINITMENUPOPUP = 0x0125;
// The wheel distance is the signed high word of wParam, so it must be widened as a signed 16-bit
// value or a turn to the left reads as a large positive one.
constexpr UINT WM_MOUSEHWHEEL = 0x020E;
constexpr UINT WM_SIZING = 0x0214;
// Capture can be lost without a button-up message, so code that drags with the mouse has to drop
// its drag state here as well.
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_MOVING = 0x0216;
// This and WM_EXITSIZEMOVE bracket the modal loop in which the user moves or sizes a window;
// costly layout can be put off until the second one.
constexpr UINT WM_ENTERSIZEMOVE = 0x0231;
constexpr UINT WM_EXITSIZEMOVE = 0x0232;
// Arrives only after it was requested with TrackMouseEvent, and each request yields one hover.
constexpr UINT WM_MOUSEHOVER = 0x02A1;
constexpr UINT WM_PRINT = 0x0317;
constexpr UINT WM_PRINTCLIENT = 0x0318;
constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
constexpr UINT WM_PALETTECHANGED = 0x0311;
constexpr UINT WM_HOTKEY = 0x0312;
// The class library's own.
constexpr UINT WM_SIZEPARENT = 0x0361;
constexpr UINT WM_HELPHITTEST = 0x0366;
constexpr UINT WM_INITIALUPDATE = 0x0364;

// Notifications a parent sends back to the child that raised them
// (message reflection): the child sees OCM_BASE + the original message.
constexpr UINT OCM_BASE = WM_USER + 0x1C00;
// With WM_USER at 0x0400 the base is 0x2000, so WM_COMMAND (0x0111) comes back as 0x2111. The
// offset keeps a reflected message apart from the same message sent by the control's own children.
constexpr UINT OCM_COMMAND = OCM_BASE + WM_COMMAND;
constexpr UINT OCM_NOTIFY = OCM_BASE + WM_NOTIFY;
constexpr UINT OCM_DRAWITEM = OCM_BASE + WM_DRAWITEM;
constexpr UINT OCM_MEASUREITEM = OCM_BASE + WM_MEASUREITEM;
constexpr UINT OCM_CTLCOLORSTATIC = OCM_BASE + WM_CTLCOLORSTATIC;
constexpr UINT OCM_HSCROLL = OCM_BASE + WM_HSCROLL;
constexpr UINT OCM_VSCROLL = OCM_BASE + WM_VSCROLL;

// ---------------------------------------------------------------------------
// Message parameters

// Key and button state in mouse messages.
constexpr UINT MK_LBUTTON = 0x0001;
// These are bits to be tested with &, since several can be down at once: a left drag with Ctrl
// held gives 0x0009.
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
constexpr UINT MK_MBUTTON = 0x0010;

// WM_SIZE kinds.
constexpr UINT SIZE_RESTORED = 0;
// The client size that comes with this kind is zero by zero, so layout code should not divide by
// it or store it as the size to restore.
constexpr UINT SIZE_MINIMIZED = 1;
constexpr UINT SIZE_MAXIMIZED = 2;

// WM_ACTIVATE states.
constexpr UINT WA_INACTIVE = 0;
// Both active states are non-zero, so a plain truth test on the low word of wParam covers
// activation by click and by other means. The high word tells whether the window is minimized.
constexpr UINT WA_ACTIVE = 1;
constexpr UINT WA_CLICKACTIVE = 2;

// WM_SYSCOMMAND commands.
constexpr UINT SC_SIZE = 0xF000;
// The system uses the low four bits of the command internally, so mask with 0xFFF0 before
// comparing: 0xF012 & 0xFFF0 gives 0xF010, SC_MOVE.
constexpr UINT SC_MOVE = 0xF010;
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_MAXIMIZE = 0xF030;
constexpr UINT SC_NEXTWINDOW = 0xF040;
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_KEYMENU = 0xF100;
constexpr UINT SC_RESTORE = 0xF120;
constexpr UINT SC_CONTEXTHELP = 0xF180;

// Hit-test codes (WM_SETCURSOR, WM_NCHITTEST).
constexpr int HTERROR = -2;
// Negative, which is why the codes are int. Taken from the low word of a parameter, the code must
// be widened as signed: 0xFFFF has to become -1, not 65535.
constexpr int HTTRANSPARENT = -1;
constexpr int HTNOWHERE = 0;
constexpr int HTCLIENT = 1;
constexpr int HTCAPTION = 2;

// WM_GETDLGCODE answers.
constexpr UINT DLGC_WANTARROWS = 0x0001;
// The answers are bits to be combined. CUGEdit asks for all keys, characters, arrows and Tab,
// 0x0004 | 0x0080 | 0x0001 | 0x0002 = 0x0087, so that a dialog does not take Tab, Enter or Esc for
// its own navigation.
constexpr UINT DLGC_WANTTAB = 0x0002;
constexpr UINT DLGC_WANTALLKEYS = 0x0004;
// Same bit as DLGC_WANTALLKEYS; the two names cannot be told apart in an answer.
constexpr UINT DLGC_WANTMESSAGE = 0x0004;
constexpr UINT DLGC_HASSETSEL = 0x0008;
constexpr UINT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr UINT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr UINT DLGC_RADIOBUTTON = 0x0040;
constexpr UINT DLGC_WANTCHARS = 0x0080;
constexpr UINT DLGC_STATIC = 0x0100;
constexpr UINT DLGC_BUTTON = 0x2000;

// WM_SETICON kinds.
constexpr UINT ICON_SMALL = 0;
constexpr UINT ICON_BIG = 1;

// Scroll bar codes (WM_HSCROLL / WM_VSCROLL low word) and bar kinds.
constexpr UINT SB_LINEUP = 0;
// Horizontal and vertical names share their numbers, so one handler can serve both bars, but a
// switch cannot list both names of a pair.
constexpr UINT SB_LINELEFT = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_LINERIGHT = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGELEFT = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_PAGERIGHT = 3;
// Sent when the thumb is let go, while SB_THUMBTRACK repeats during the drag. The position beside
// either code is 16 bits wide, so ranges above 65535 need the position read from the scroll
// information.
constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_THUMBTRACK = 5;
constexpr UINT SB_TOP = 6;
constexpr UINT SB_LEFT = 6;
constexpr UINT SB_BOTTOM = 7;
constexpr UINT SB_RIGHT = 7;
constexpr UINT SB_ENDSCROLL = 8;
// The bar kinds from here on are arguments of scroll calls, not notification codes; SB_HORZ and
// SB_LINEUP are both 0 and must not be mixed.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;

// Slider (track bar) codes in WM_HSCROLL / WM_VSCROLL.
constexpr UINT TB_LINEUP = 0;
// The same numbers as the SB_ codes, up to TB_ENDTRACK = SB_ENDSCROLL = 8. Only the control handle
// in lParam tells a slider from a window's own scroll bar, where it is null.
constexpr UINT TB_LINEDOWN = 1;
constexpr UINT TB_PAGEUP = 2;
constexpr UINT TB_PAGEDOWN = 3;
constexpr UINT TB_THUMBPOSITION = 4;
constexpr UINT TB_THUMBTRACK = 5;
constexpr UINT TB_TOP = 6;
constexpr UINT TB_BOTTOM = 7;
constexpr UINT TB_ENDTRACK = 8;

// Owner drawing (DRAWITEMSTRUCT / MEASUREITEMSTRUCT).
constexpr UINT ODT_MENU = 1;
// Kinds are plain values to be compared with ==; the ODA_ and ODS_ groups below are bits.
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODT_STATIC = 5;
constexpr UINT ODT_HEADER = 100;
constexpr UINT ODT_TAB = 101;
constexpr UINT ODT_LISTVIEW = 102;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
// The action says why drawing is asked for, the ODS_ state says how the item must look. A selected
// item with the focus has state 0x0011, so test it with & and not with ==.
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_GRAYED = 0x0002;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_CHECKED = 0x0008;
constexpr UINT ODS_FOCUS = 0x0010;
constexpr UINT ODS_DEFAULT = 0x0020;
constexpr UINT ODS_COMBOBOXEDIT = 0x1000;
constexpr UINT ODS_HOTLIGHT = 0x0040;
constexpr UINT ODS_NOACCEL = 0x0100;
constexpr UINT ODS_NOFOCUSRECT = 0x0200;

// Virtual keys.
constexpr UINT VK_LBUTTON = 0x01;
// The mouse buttons have key codes for GetKeyState and its kin; clicks still arrive as mouse
// messages and not as key messages.
constexpr UINT VK_RBUTTON = 0x02;
constexpr UINT VK_CANCEL = 0x03;
constexpr UINT VK_MBUTTON = 0x04;
constexpr UINT VK_BACK = 0x08;
// Tab, Enter, Esc, Backspace and Space have key codes equal to their control or ASCII characters.
// That is why CUGEdit::OnChar can compare a character with VK_TAB.
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_CLEAR = 0x0C;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
// The Alt key. While it is held, keys generally come as system key messages instead of WM_KEYDOWN.
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_PAUSE = 0x13;
constexpr UINT VK_CAPITAL = 0x14;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
// Page Up; VK_NEXT is Page Down.
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
// From here to VK_HELP the codes coincide with printable characters: 0x25 is '%' and 0x2E
// (VK_DELETE) is '.'. Compare them in key-down handlers only, never with the character of WM_CHAR.
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_SELECT = 0x29;
constexpr UINT VK_PRINT = 0x2A;
constexpr UINT VK_SNAPSHOT = 0x2C;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_HELP = 0x2F;
// '0'..'9' and 'A'..'Z' are their ASCII codes.
constexpr UINT VK_LWIN = 0x5B;
constexpr UINT VK_RWIN = 0x5C;
constexpr UINT VK_APPS = 0x5D;
constexpr UINT VK_NUMPAD0 = 0x60;
// The digits are contiguous, so the digit is the code minus VK_NUMPAD0: 0x67 - 0x60 = 7. These
// codes come with Num Lock on; with it off the keypad gives the arrow and editing codes.
constexpr UINT VK_NUMPAD9 = 0x69;
constexpr UINT VK_MULTIPLY = 0x6A;
constexpr UINT VK_ADD = 0x6B;
constexpr UINT VK_SEPARATOR = 0x6C;
constexpr UINT VK_SUBTRACT = 0x6D;
constexpr UINT VK_DECIMAL = 0x6E;
constexpr UINT VK_DIVIDE = 0x6F;
constexpr UINT VK_F1 = 0x70;
// Function keys are contiguous too: key n is VK_F1 + n - 1, so F5 is 0x70 + 4 = 0x74.
constexpr UINT VK_F2 = 0x71;
constexpr UINT VK_F3 = 0x72;
constexpr UINT VK_F4 = 0x73;
constexpr UINT VK_F5 = 0x74;
constexpr UINT VK_F6 = 0x75;
constexpr UINT VK_F7 = 0x76;
constexpr UINT VK_F8 = 0x77;
constexpr UINT VK_F9 = 0x78;
constexpr UINT VK_F10 = 0x79;
constexpr UINT VK_F11 = 0x7A;
constexpr UINT VK_F12 = 0x7B;
constexpr UINT VK_NUMLOCK = 0x90;
constexpr UINT VK_SCROLL = 0x91;
// The sided codes are for key-state queries; key messages carry the plain VK_SHIFT and VK_CONTROL.
constexpr UINT VK_LSHIFT = 0xA0;
constexpr UINT VK_RSHIFT = 0xA1;
constexpr UINT VK_LCONTROL = 0xA2;
constexpr UINT VK_RCONTROL = 0xA3;
// The character on the numbered OEM keys depends on the keyboard layout, while plus, comma, minus
// and period keep their meaning on every layout.
constexpr UINT VK_OEM_1 = 0xBA;
constexpr UINT VK_OEM_PLUS = 0xBB;
constexpr UINT VK_OEM_COMMA = 0xBC;
constexpr UINT VK_OEM_MINUS = 0xBD;
constexpr UINT VK_OEM_PERIOD = 0xBE;
constexpr UINT VK_OEM_2 = 0xBF;

// ---------------------------------------------------------------------------
// Control messages

// Buttons.
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
// Returns the check state together with the pushed and focus bits: 0x000D is checked, pushed and
// focused. Mask with 3 to get the BST_ check value alone.
constexpr UINT BM_GETSTATE = 0x00F2;
constexpr UINT BM_SETSTATE = 0x00F3;
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;
constexpr UINT BM_GETIMAGE = 0x00F6;
constexpr UINT BM_SETIMAGE = 0x00F7;
constexpr UINT BST_UNCHECKED = 0x0000;
constexpr UINT BST_CHECKED = 0x0001;
constexpr UINT BST_INDETERMINATE = 0x0002;
constexpr UINT BST_PUSHED = 0x0004;
constexpr UINT BST_FOCUS = 0x0008;

// Edits.
constexpr UINT EM_GETSEL = 0x00B0;
// A start of 0 with an end of -1 selects the whole text; a start of -1 removes the selection.
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_GETMODIFY = 0x00B8;
constexpr UINT EM_SETMODIFY = 0x00B9;
constexpr UINT EM_GETLINECOUNT = 0x00BA;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_LIMITTEXT = 0x00C5;
// An alias of EM_LIMITTEXT. The limit applies to what the user enters and not to text set by the
// program.
constexpr UINT EM_SETLIMITTEXT = 0x00C5;
constexpr UINT EM_CANUNDO = 0x00C6;
constexpr UINT EM_UNDO = 0x00C7;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;

// Statics.
constexpr UINT STM_SETICON = 0x0170;
constexpr UINT STM_GETICON = 0x0171;
// The IMAGE_ kind goes in wParam and must match the handle in lParam; the previous image handle is
// returned, and the caller has to see to its release.
constexpr UINT STM_SETIMAGE = 0x0172;
constexpr UINT STM_GETIMAGE = 0x0173;
constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;

// List boxes (the ones code sends as messages; the class's methods cover the rest).
constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_INSERTSTRING = 0x0181;
constexpr UINT LB_DELETESTRING = 0x0182;
constexpr UINT LB_RESETCONTENT = 0x0184;
// For multiple-selection boxes; single-selection ones use LB_SETCURSEL.
constexpr UINT LB_SETSEL = 0x0185;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETSEL = 0x0187;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;
// The length leaves out the terminating null, so the buffer for LB_GETTEXT needs one character
// more.
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_GETTOPINDEX = 0x018E;
// Matches a prefix, while LB_FINDSTRINGEXACT wants the whole string; both ignore case.
constexpr UINT LB_FINDSTRING = 0x018F;
constexpr UINT LB_GETSELCOUNT = 0x0190;
constexpr UINT LB_SETTOPINDEX = 0x0197;
constexpr UINT LB_GETITEMDATA = 0x0199;
constexpr UINT LB_SETITEMDATA = 0x019A;
constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
constexpr int LB_OKAY = 0;
// Results are signed: test for a negative value before using one as an index or length. Item data
// of -1 looks the same as this error.
constexpr int LB_ERR = -1;
constexpr int LB_ERRSPACE = -2;

// Scroll bar controls.
constexpr UINT SBM_SETPOS = 0x00E0;
constexpr UINT SBM_GETPOS = 0x00E1;
constexpr UINT SBM_SETRANGE = 0x00E2;
constexpr UINT SBM_GETRANGE = 0x00E3;
constexpr UINT SBM_SETSCROLLINFO = 0x00E9;
constexpr UINT SBM_GETSCROLLINFO = 0x00EA;

// Combo boxes.
constexpr UINT CB_GETEDITSEL = 0x0140;
constexpr UINT CB_LIMITTEXT = 0x0141;
constexpr UINT CB_SETEDITSEL = 0x0142;
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
// As with list boxes, ask CB_GETLBTEXTLEN first and allow one character for the terminator.
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_FINDSTRING = 0x014C;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
constexpr UINT CB_SETTOPINDEX = 0x015C;
constexpr UINT CB_GETTOPINDEX = 0x015B;
constexpr int CB_OKAY = 0;
constexpr int CB_ERR = -1;
constexpr int CB_ERRSPACE = -2;

// ---------------------------------------------------------------------------
// WM_COMMAND notification codes (high word of wParam)

constexpr UINT BN_CLICKED = 0;
// Codes are unique only within one kind of control: 1 is also STN_DBLCLK, LBN_SELCHANGE and
// CBN_SELCHANGE. A handler has to pair the code with the control's id.
constexpr UINT BN_PAINT = 1;
constexpr UINT BN_DBLCLK = 5;
constexpr UINT BN_DOUBLECLICKED = 5;
constexpr UINT BN_SETFOCUS = 6;
constexpr UINT BN_KILLFOCUS = 7;

constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;
// Sent before the altered text is drawn; EN_CHANGE comes after. Setting the text from a handler of
// either raises them again, so such a handler needs a guard.
constexpr UINT EN_UPDATE = 0x0400;
constexpr UINT EN_ERRSPACE = 0x0500;
constexpr UINT EN_MAXTEXT = 0x0501;
constexpr UINT EN_HSCROLL = 0x0601;
constexpr UINT EN_VSCROLL = 0x0602;

constexpr UINT STN_CLICKED = 0;
constexpr UINT STN_DBLCLK = 1;
constexpr UINT STN_ENABLE = 2;
constexpr UINT STN_DISABLE = 3;

constexpr UINT LBN_ERRSPACE = static_cast<UINT>(-2);
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;
constexpr UINT LBN_SELCANCEL = 3;
constexpr UINT LBN_SETFOCUS = 4;
// 5 here, but 4 for a combo box, where 5 is CBN_EDITCHANGE; list box handlers cannot be reused for
// combos by number.
constexpr UINT LBN_KILLFOCUS = 5;

constexpr UINT CBN_ERRSPACE = static_cast<UINT>(-1);
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_DBLCLK = 2;
constexpr UINT CBN_SETFOCUS = 3;
constexpr UINT CBN_KILLFOCUS = 4;
constexpr UINT CBN_EDITCHANGE = 5;
constexpr UINT CBN_EDITUPDATE = 6;
constexpr UINT CBN_DROPDOWN = 7;
constexpr UINT CBN_CLOSEUP = 8;
constexpr UINT CBN_SELENDOK = 9;
constexpr UINT CBN_SELENDCANCEL = 10;

// The IP address control reports text changes like an edit.
constexpr UINT IPN_CHANGE = EN_CHANGE;

// ---------------------------------------------------------------------------
// WM_NOTIFY codes (NMHDR::code)

constexpr UINT NM_OUTOFMEMORY = static_cast<UINT>(-1);
// NMHDR::code is unsigned, so the negative numbers are cast: -2 becomes 0xFFFFFFFE. Each control
// family has its own band, here -1 to -12 for the common codes, so families cannot collide.
constexpr UINT NM_CLICK = static_cast<UINT>(-2);
constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
constexpr UINT NM_RETURN = static_cast<UINT>(-4);
constexpr UINT NM_RCLICK = static_cast<UINT>(-5);
constexpr UINT NM_RDBLCLK = static_cast<UINT>(-6);
constexpr UINT NM_SETFOCUS = static_cast<UINT>(-7);
constexpr UINT NM_KILLFOCUS = static_cast<UINT>(-8);
constexpr UINT NM_CUSTOMDRAW = static_cast<UINT>(-12);

// The "changing" codes ask beforehand and a non-zero result refuses the change; the "changed" ones
// only report.
constexpr UINT LVN_ITEMCHANGING = static_cast<UINT>(-100);
constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);
constexpr UINT LVN_INSERTITEM = static_cast<UINT>(-102);
constexpr UINT LVN_DELETEITEM = static_cast<UINT>(-103);
constexpr UINT LVN_DELETEALLITEMS = static_cast<UINT>(-104);
constexpr UINT LVN_BEGINLABELEDIT = static_cast<UINT>(-105);
constexpr UINT LVN_ENDLABELEDIT = static_cast<UINT>(-106);
constexpr UINT LVN_COLUMNCLICK = static_cast<UINT>(-108);
constexpr UINT LVN_BEGINDRAG = static_cast<UINT>(-109);
constexpr UINT LVN_BEGINRDRAG = static_cast<UINT>(-111);
constexpr UINT LVN_ITEMACTIVATE = static_cast<UINT>(-114);
// Raised when the control needs text or an image it does not hold, as with LVS_OWNERDATA lists. It
// comes during painting, so the answer should be quick.
constexpr UINT LVN_GETDISPINFO = static_cast<UINT>(-150);
constexpr UINT LVN_KEYDOWN = static_cast<UINT>(-155);

constexpr UINT HDN_ITEMCHANGING = static_cast<UINT>(-300);
constexpr UINT HDN_ITEMCHANGED = static_cast<UINT>(-301);
constexpr UINT HDN_ITEMCLICK = static_cast<UINT>(-302);
constexpr UINT HDN_ITEMDBLCLICK = static_cast<UINT>(-303);
constexpr UINT HDN_DIVIDERDBLCLICK = static_cast<UINT>(-305);
constexpr UINT HDN_BEGINTRACK = static_cast<UINT>(-306);
constexpr UINT HDN_ENDTRACK = static_cast<UINT>(-307);
constexpr UINT HDN_TRACK = static_cast<UINT>(-308);

constexpr UINT TVN_SELCHANGING = static_cast<UINT>(-401);
constexpr UINT TVN_SELCHANGED = static_cast<UINT>(-402);
constexpr UINT TVN_GETDISPINFO = static_cast<UINT>(-403);
constexpr UINT TVN_ITEMEXPANDING = static_cast<UINT>(-405);
constexpr UINT TVN_ITEMEXPANDED = static_cast<UINT>(-406);
constexpr UINT TVN_BEGINDRAG = static_cast<UINT>(-407);
constexpr UINT TVN_BEGINRDRAG = static_cast<UINT>(-408);
constexpr UINT TVN_DELETEITEM = static_cast<UINT>(-409);
constexpr UINT TVN_BEGINLABELEDIT = static_cast<UINT>(-410);
constexpr UINT TVN_ENDLABELEDIT = static_cast<UINT>(-411);
constexpr UINT TVN_KEYDOWN = static_cast<UINT>(-412);
constexpr UINT TVN_ITEMCHANGED = static_cast<UINT>(-419);

constexpr UINT TTN_GETDISPINFO = static_cast<UINT>(-520);
constexpr UINT TTN_SHOW = static_cast<UINT>(-521);
constexpr UINT TTN_POP = static_cast<UINT>(-522);

constexpr UINT TCN_KEYDOWN = static_cast<UINT>(-550);
constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);
// A non-zero result keeps the current tab; TCN_SELCHANGE follows only when the change was allowed.
constexpr UINT TCN_SELCHANGING = static_cast<UINT>(-552);

constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);

constexpr UINT IPN_FIELDCHANGED = static_cast<UINT>(-860);

// Property sheet notifications to pages.
constexpr UINT PSN_SETACTIVE = static_cast<UINT>(-200);
// Sent as a page is about to lose activation, the place to validate it; PSN_APPLY comes when the
// whole sheet is accepted.
constexpr UINT PSN_KILLACTIVE = static_cast<UINT>(-201);
constexpr UINT PSN_APPLY = static_cast<UINT>(-202);
constexpr UINT PSN_RESET = static_cast<UINT>(-203);
constexpr UINT PSN_HELP = static_cast<UINT>(-205);
constexpr UINT PSN_WIZBACK = static_cast<UINT>(-206);
constexpr UINT PSN_WIZNEXT = static_cast<UINT>(-207);
constexpr UINT PSN_WIZFINISH = static_cast<UINT>(-208);
constexpr UINT PSN_QUERYCANCEL = static_cast<UINT>(-209);
