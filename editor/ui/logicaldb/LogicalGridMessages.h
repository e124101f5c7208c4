// The window messages between the logical grids, their data sources and
// their editor (the editor's own two are in NX_QuickenEdit.h).
#pragma once

#include "platform/ui/UiMessages.h"

// Open the router size (levels) dialog.
constexpr UINT WM_LOGICALGRID_ROUTERSIZE = WM_USER + 375;  // 1399
// Redraw one row: the row number is in lParam.
constexpr UINT WM_LOGICALGRID_REDRAWROW = WM_USER + 385;  // 1409
