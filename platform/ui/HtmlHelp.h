// Help at a context number. The stand-in for the compiled help files shows
// a help window with the page for the number: from the program's bundled
// help folder <resources>/help/<help file name without extension>/, where
// the page of topic N is "N.html" (or "N.htm", or the page that the
// folder's "context.map" names on a line "N page.html"), else from the
// user's guide in <resources>/guide/, whose "topics.map" names a page and
// section for each help file's topics (a topic it does not name opens the
// guide's contents; a topic several windows ask may have a line of its own
// for the dialog or form it is asked from). Without either, it shows "no help for topic N". The
// window closes with Escape and keeps its size; it opens beside the window
// it is asked from (not over it), and asked from a modal dialog it stays
// usable while the dialog is open.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/UiTypes.h"

constexpr UINT HH_DISPLAY_TOPIC = 0x0000;
constexpr UINT HH_HELP_FINDER = 0x0000;
constexpr UINT HH_DISPLAY_TOC = 0x0001;
constexpr UINT HH_DISPLAY_INDEX = 0x0002;
constexpr UINT HH_HELP_CONTEXT = 0x000F;
constexpr UINT HH_CLOSE_ALL = 0x0012;
constexpr UINT HH_UNINITIALIZE = 0x001D;
constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_FINDER = 0x000B;

// pszFile: the help file ("Pellum.chm"); a "::/page.htm" suffix names a page
// for HH_DISPLAY_TOPIC. HH_UNINITIALIZE ends the help window (the next topic
// makes a new one). Returns the help window's handle (0 for HH_CLOSE_ALL,
// HH_UNINITIALIZE or when nothing was shown).
HWND HtmlHelp(HWND hwndCaller, LPCSTR pszFile, UINT uCommand, DWORD_PTR dwData);

// What the help window shows now (tests).
struct HelpState {
  bool visible = false;
  CString file;     // the help file asked for
  UINT topic = 0;   // the context number
  UINT form = 0;    // the dialog or form whose own line of the guide's map gave the page, else 0
  CString page;     // the page file shown, empty when there was none
  CString section;  // the heading scrolled to, empty for the page's top
  CString title;    // the window's title
  CString text;     // the plain text of what is shown
};
HelpState GetHelpState();
