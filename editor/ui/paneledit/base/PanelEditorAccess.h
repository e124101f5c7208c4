// What the panel editor sheets need of the open document and of the
// program around it, installed by the program at start (and by tests in
// their fixture). The editors live below the document, so they reach it
// only through these; an empty function answers as a program without a
// document would (no demo mode, nothing marked, no device list, no colour
// table, preferences left alone).
#pragma once

#include <functional>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CNX_ButtonColor;
class CNX_DeviceList;
class CPreferences;

struct PanelEditorAccess {
  // The document's demo mode (downloads are refused in it).
  std::function<bool()> isDemoMode;
  // Marks the document modified.
  std::function<void()> setModified;
  // The document's device list; null when none is open.
  std::function<CNX_DeviceList*()> deviceList;
  // The document's key colour table; null when there is none.
  std::function<CNX_ButtonColor*()> buttonColors;
  // The document's preferences (the warnings before a reassignment or a
  // delete); null when there are none.
  std::function<CPreferences*()> preferences;
  // The engine's hard-panel key font; false leaves the font as it was.
  std::function<bool(LOGFONT&)> hardPanelFont;
  // The main window's screen-size class (0 up to 640 pixels wide, 1 up to
  // 800, 2 up to 1024, 3 wider); empty: taken from the display's width.
  std::function<int()> screenSizeClass;
};

void InstallPanelEditorAccess(const PanelEditorAccess& access);
const PanelEditorAccess& GetPanelEditorAccess();

// The answers through the installed access, with the defaults above.
bool PanelEditorIsDemoMode();
void PanelEditorSetModified();
CNX_DeviceList* PanelEditorDeviceList();
CNX_ButtonColor* PanelEditorButtonColors();
CPreferences* PanelEditorPreferences();
int PanelEditorScreenSizeClass();
// The screen's width in pixels, by which the layout sizes are chosen.
int PanelEditorScreenWidth();
bool PanelEditorHardPanelFont(LOGFONT& font);
// The class of a display width.
int ScreenSizeClassOfWidth(int nWidth);
// The full path of a file the panel editors write (their ini files) in
// the editor's data folder.
CString PanelEditorDataFile(const char* pszFile);
