/*
 * Keeps one program-wide set of callbacks and answers the panel editors' questions through it.
 * Installing copies the whole struct over the previous one, so a callback left empty in the new
 * set falls back to its default. Answers are not cached: each query calls its callback again, or
 * reads the display where a screen callback is empty.
 */
#include "editor/ui/paneledit/base/PanelEditorAccess.h"

#include "editor/base/utilities/EditorUtilities.h"
#include "platform/ui/DC.h"
#include "platform/ui/UiStyles.h"

namespace {
PanelEditorAccess g_access;
}  // namespace

void InstallPanelEditorAccess(const PanelEditorAccess& access) { g_access = access; }
const PanelEditorAccess& GetPanelEditorAccess() { return g_access; }

// The callback is tested first because calling an empty std::function throws.
bool PanelEditorIsDemoMode() { return g_access.isDemoMode && g_access.isDemoMode(); }

void PanelEditorSetModified() {
  if (g_access.setModified) g_access.setModified();
}

CNX_DeviceList* PanelEditorDeviceList() { return g_access.deviceList ? g_access.deviceList() : nullptr; }
CNX_ButtonColor* PanelEditorButtonColors() { return g_access.buttonColors ? g_access.buttonColors() : nullptr; }
CPreferences* PanelEditorPreferences() { return g_access.preferences ? g_access.preferences() : nullptr; }

bool PanelEditorHardPanelFont(LOGFONT& font) { return g_access.hardPanelFont && g_access.hardPanelFont(font); }

// The limits are inclusive: 800 is class 1, 801 is class 2 and 1025 is class 3.
int ScreenSizeClassOfWidth(int nWidth) {
  if (nWidth <= 640) return 0;
  if (nWidth <= 800) return 1;
  if (nWidth <= 1024) return 2;
  return 3;
}

int PanelEditorScreenSizeClass() {
  if (g_access.screenSizeClass) return g_access.screenSizeClass();
  CDC display;
  display.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  return ScreenSizeClassOfWidth(display.GetDeviceCaps(HORZRES));
}

int PanelEditorScreenWidth() {
  // A size class given by the access stands for a screen of that class, so
  // that the layout sizes a sheet reads agree with the templates it chose.
  if (g_access.screenSizeClass) {
    static const int kWidths[] = {640, 800, 1024, 1366};
    const int nClass = g_access.screenSizeClass();
    // Clamps the class to the table's four entries: -1 reads 640 and 5 reads 1366.
    return kWidths[nClass < 0 ? 0 : nClass > 3 ? 3 : nClass];
  }
  CDC display;
  display.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  return display.GetDeviceCaps(HORZRES);
}

CString PanelEditorDataFile(const char* pszFile) { return GetEditorDataFile(pszFile); }
