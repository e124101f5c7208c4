#include "editor/ui/families/altrivon/AltrivonCopyWarning.h"

#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/ui/devices/NX_WarnBeforeCopy.h"
#include "platform/core/Profile.h"

namespace {

BOOL AskBeforeCopy() {
  CNX_WarnBeforeCopy dlg;
  if (dlg.DoModal() != IDOK) return FALSE;
  if (dlg.m_nDoNotAskAgain) ::WriteProfileInt("Preferences", "WarnOnMatrixCopy", 0);
  return TRUE;
}

}  // namespace

void InstallAltrivonCopyWarning() { CNX_AltrivonFrame::SetCopyWarning(&AskBeforeCopy); }
