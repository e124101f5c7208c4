// The Stravel frame's firmware upgrade as the frame's firmware page starts
// it: the warning first, then the upgrade dialog with the work folders in
// the user's data folder, and the engine's link settings put back after.
#pragma once

#include <vector>

#include "platform/core/Collections.h"
#include "platform/core/WinTypes.h"

class CMatrixDisplayInfo;
class CStravelRouter;
class CWnd;

struct StravelUpgradeRequest {
  // The module types in upgrade order ("SV-RES" last) and the chosen
  // modules (name = module type, slot, firmware files), kept by the caller.
  CStringArray moduleTypes;
  std::vector<const CMatrixDisplayInfo*> modules;
  // The shell script before resource cards on old firmware, and its long
  // form for two resource cards.
  int runPreResourceScript = 0;
  int redundantResourceCards = 0;
};

// IDCANCEL when the user stopped at the warning, else the upgrade dialog's
// result.
int RunStravelFirmwareUpgrade(CStravelRouter& frame, const StravelUpgradeRequest& request, CWnd* pParent);
