/*
 * Registers a modal question with the Altrivon frame class and returns TRUE to let the copy go
 * ahead. The preferences source sits in a function-local static, where the plain function
 * AskBeforeCopy can reach it.
 */
#include "editor/ui/families/altrivon/AltrivonCopyWarning.h"

#include <utility>

#include "editor/base/utilities/Preferences.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/ui/devices/NX_WarnBeforeCopy.h"
#include "platform/core/Profile.h"

namespace {

std::function<CPreferences*()>& PreferencesSource() {
  static std::function<CPreferences*()> source;
  return source;
}

BOOL AskBeforeCopy() {
  CNX_WarnBeforeCopy dlg;
  // The tick counts only together with IDOK; any other answer leaves the preference as it was.
  if (dlg.DoModal() != IDOK) return FALSE;
  if (!dlg.m_nDoNotAskAgain) return TRUE;
  CPreferences* prefs = PreferencesSource() ? PreferencesSource()() : nullptr;
  if (prefs) {
    prefs->SetWarnOnMatrixCopy(0);
    prefs->Save();
  } else {
    ::WriteProfileInt("Preferences", "WarnOnMatrixCopy", 0);
  }
  return TRUE;
}

}  // namespace

void InstallAltrivonCopyWarning(std::function<CPreferences*()> preferences) {
  PreferencesSource() = std::move(preferences);
  CNX_AltrivonFrame::SetCopyWarning(&AskBeforeCopy);
}
