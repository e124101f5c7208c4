// What a window that draws itself tells assistive technology (a screen
// reader over the accessibility bus). A window describes itself and the
// items it draws (keys, slots, hot spots) through CWnd::GetAccessibleItem,
// numbered from 1 (CHILDID_SELF is the window), and announces changes with
// NotifyWinEvent; the layer turns both into what the bus reads. Roles and
// states are the few the suite's controls need.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Geometry.h"

class CWnd;

// The window itself among its items.
constexpr int CHILDID_SELF = 0;
constexpr LONG OBJID_CLIENT = -4;

// Roles.
constexpr int ROLE_SYSTEM_CLIENT = 0x0A;
constexpr int ROLE_SYSTEM_GRAPHIC = 0x28;
constexpr int ROLE_SYSTEM_STATICTEXT = 0x29;
constexpr int ROLE_SYSTEM_PUSHBUTTON = 0x2B;
constexpr int ROLE_SYSTEM_CHECKBUTTON = 0x2C;
constexpr int ROLE_SYSTEM_RADIOBUTTON = 0x2D;
constexpr int ROLE_SYSTEM_GROUPING = 0x14;
constexpr int ROLE_SYSTEM_LIST = 0x21;
constexpr int ROLE_SYSTEM_LISTITEM = 0x22;
constexpr int ROLE_SYSTEM_INDICATOR = 0x27;
constexpr int ROLE_SYSTEM_BUTTONMENU = 0x39;
constexpr int ROLE_SYSTEM_PANE = 0x10;
constexpr int ROLE_SYSTEM_DIAGRAM = 0x35;
// A table a window draws (a grid of crosspoints), its headings and cells.
constexpr int ROLE_SYSTEM_TABLE = 0x18;
constexpr int ROLE_SYSTEM_COLUMNHEADER = 0x19;
constexpr int ROLE_SYSTEM_ROWHEADER = 0x1A;
constexpr int ROLE_SYSTEM_CELL = 0x1D;

// States (bits).
constexpr DWORD STATE_SYSTEM_UNAVAILABLE = 0x00000001;  // disabled
constexpr DWORD STATE_SYSTEM_SELECTED = 0x00000002;
constexpr DWORD STATE_SYSTEM_FOCUSED = 0x00000004;
constexpr DWORD STATE_SYSTEM_PRESSED = 0x00000008;
constexpr DWORD STATE_SYSTEM_CHECKED = 0x00000010;
constexpr DWORD STATE_SYSTEM_READONLY = 0x00000040;
constexpr DWORD STATE_SYSTEM_HOTTRACKED = 0x00000080;
constexpr DWORD STATE_SYSTEM_INVISIBLE = 0x00008000;
constexpr DWORD STATE_SYSTEM_FOCUSABLE = 0x00100000;
constexpr DWORD STATE_SYSTEM_SELECTABLE = 0x00200000;
// A key or lamp that is lit (tally, selected source): read as "active".
constexpr DWORD STATE_SYSTEM_LIT = 0x01000000;
constexpr DWORD STATE_SYSTEM_CHECKABLE = 0x02000000;

// Events.
constexpr DWORD EVENT_OBJECT_FOCUS = 0x8005;
constexpr DWORD EVENT_OBJECT_SELECTION = 0x8006;
constexpr DWORD EVENT_OBJECT_STATECHANGE = 0x800A;
constexpr DWORD EVENT_OBJECT_NAMECHANGE = 0x800C;
constexpr DWORD EVENT_OBJECT_VALUECHANGE = 0x800E;
constexpr DWORD EVENT_OBJECT_REORDER = 0x8004;  // the items came and went

// One item as read: its role, the name (caption or tool tip), a value
// (a level, a number shown), a longer description, its state and where it
// is drawn in the window's client area (the window's client for itself).
struct ACCITEM {
  int role = ROLE_SYSTEM_CLIENT;
  CString name;
  CString value;
  CString description;
  DWORD state = 0;
  CRect rect;
};

// Tells assistive technology that something of a window changed: child is
// CHILDID_SELF or the number of an item. Nothing happens while no reader
// listens.
void NotifyWinEvent(DWORD event, CWnd* wnd, LONG idObject, LONG idChild);

// The longer text a reader reads after a window's name: the message a
// window paints itself (a hint's), which is on the screen but in no
// control.
void SetAccessibleDescription(CWnd* wnd, const CString& text);
// The name a reader reads for a window that shows a picture and no text
// (a key drawn as its legend, an arrow button).
void SetAccessibleName(CWnd* wnd, const CString& text);
