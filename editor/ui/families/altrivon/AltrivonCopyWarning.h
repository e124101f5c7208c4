// The question an Altrivon frame's hardware read asks before a frame in
// DIP-switch mode gets its detected matrices as its configured ones: the
// "Update Configured Matrices" window. "YES" copies; when the user ticks
// that he does not want to be asked again, the preference
// "WarnOnMatrixCopy" is switched off and saved.
#pragma once

#include <functional>

class CPreferences;

// Installs the question for every Altrivon frame. preferences gives the
// open document's preferences (null without one): the switched-off warning
// goes into them before they are saved, so that the preferences dialog and
// a later save do not bring it back. Without them only the profile is
// written. Calling it again replaces the source.
void InstallAltrivonCopyWarning(std::function<CPreferences*()> preferences = {});
