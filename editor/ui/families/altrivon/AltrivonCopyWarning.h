// The question an Altrivon frame's hardware read asks before a frame in
// DIP-switch mode gets its detected matrices as its configured ones: the
// "Update Configured Matrices" window. "YES" copies; when the user ticks
// that he does not want to be asked again, the preference
// "WarnOnMatrixCopy" is switched off in the profile.
#pragma once

// Installs the question for every Altrivon frame. Calling it again does
// nothing more.
void InstallAltrivonCopyWarning();
