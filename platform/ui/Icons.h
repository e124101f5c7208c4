// Icons and cursors: pictures with transparency, from the program's
// resource table (by id or name), from files, or the standard ones.
// SetCursor changes the cursor of the window that has the mouse (or the
// mouse capture); GetCursor tells which cursor was last set, so tests can
// see the cursor a drag shows.
#pragma once

#include <cstddef>

#include "platform/ui/UiTypes.h"

// Standard cursors and icons (pass to LoadCursor / LoadIcon with a null
// instance).
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)
#define IDC_HELP MAKEINTRESOURCE(32651)
#define IDC_ICON MAKEINTRESOURCE(32641)
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

// hInstance null: a standard cursor or icon; otherwise the program's
// resource table (numbers from MAKEINTRESOURCE, or names).
HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName);
HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName);
// Any picture file (".ico", ".cur", ".bmp", ".png"); the hot spot of a
// cursor is its centre unless the file says otherwise.
HICON LoadIconFromFile(LPCSTR lpszPath);
// The bytes of an ".ico" file (its first image); null when they hold none.
HICON LoadIconFromMemory(const void* pData, size_t nBytes);
HCURSOR LoadCursorFromFile(LPCSTR lpszPath);
// cx, cy 0: natural size.
HANDLE LoadImage(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad);
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_LOADFROMFILE = 0x0010;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_SHARED = 0x8000;

HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
BOOL DestroyIcon(HICON hIcon);
BOOL DestroyCursor(HCURSOR hCursor);
HICON CopyIcon(HICON hIcon);
BOOL GetIconInfo(HICON hIcon, ICONINFO* piconinfo);
// An icon from a colour bitmap and a monochrome mask (white = transparent).
HICON CreateIconIndirect(const ICONINFO* piconinfo);
BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon);
// Width and height of an icon's picture.
SIZE GetIconSize(HICON hIcon);
