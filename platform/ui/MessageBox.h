// Message boxes: a modal box with the text, an icon from the MB_ICON flags
// and the buttons of the MB_ type, returning the id of the button pressed
// (IDOK, IDCANCEL, IDYES, ...). Line breaks (CR, LF, CR LF) and tabs of the
// text are kept. Test harnesses answer them through the modal hook.
#pragma once

#include "platform/ui/UiTypes.h"

class CWnd;

// The caption is the program's name (or lpszCaption); the owner is pOwner
// or the active window.
int ShowMessageBox(CWnd* pOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType);
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is string nIDPrompt of the program's table.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));
int MessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
// Counts the beeps (tests can read BeepCount); no sound.
BOOL MessageBeep(UINT uType);
int BeepCount();
