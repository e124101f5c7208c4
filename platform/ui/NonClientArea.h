// The room a window's non-client parts take around its client area.
#pragma once

#include "platform/ui/UiTypes.h"

// Grows a client rectangle by the window's non-client parts (the window
// manager's frame, the one it will get while not yet framed; a frame's menu
// bar and shown tool and status bars; a scroll view's borders) into the
// window rectangle they make.
// The bars are measured, not read from the client's last placement, so the
// answer holds right after a move or resize, before the window has laid its
// client out again (on a real display that waits for the event loop).
// Returns FALSE for an unknown window or no rectangle.
BOOL CalcWindowRect(HWND hWnd, LPRECT lpClientRect);
