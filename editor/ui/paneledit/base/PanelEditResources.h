// The pictures every panel editor page shares: the drag cursors and the
// trash can of the Delete buttons. The parent page of a drop target shows
// its verdict with "OKCURSOR" (accept), "COPYOBJECT" (copy), "QUESTION"
// (ask first) or "NO_DRAG" (refuse); a dragged control shows "OK_ToDrop"
// over a willing target and "GRABCURSOR" elsewhere. The files are drawn by
// tools/icondraw and go into the programs' resources folder.
#pragma once

#include "platform/ui/UiTypes.h"

// The verdict of a drag over a target, as the pages rate it.
enum class DropVerdict { Accept, Copy, Confirm, Refuse };

namespace paneledit {

constexpr const char* kOkCursor = "OKCURSOR";
constexpr const char* kCopyCursor = "COPYOBJECT";
constexpr const char* kQuestionCursor = "QUESTION";
constexpr const char* kNoDragCursor = "NO_DRAG";
constexpr const char* kOkToDropCursor = "OK_ToDrop";
constexpr const char* kGrabCursor = "GRABCURSOR";
// The trash can of the Delete buttons.
constexpr UINT kTrashIcon = 143;
// The levels pages' picture: over a hot spot that can be selected (a window
// or a Page key), and over any other hot spot.
constexpr UINT kSelectableHotSpotCursor = 102;
constexpr UINT kHotSpotCursor = 147;

// Registers the cursor and icon files with the program's resource table
// (once; later calls do nothing).
void RegisterPanelEditResources();
// A cursor by its resource name (registered first); the same handle every
// time, null when its file is missing.
HCURSOR LoadPanelEditCursor(const char* pszName);
HCURSOR LoadPanelEditCursor(UINT nID);
HICON LoadTrashIcon();
// The dragged keys and list entries show "OK_ToDrop" over a willing target
// and "GRABCURSOR" elsewhere.
void UseDragCursors();
// The cursor resource name of a verdict, and whether it accepts the drop.
const char* CursorNameOf(DropVerdict verdict);
bool IsAccepted(DropVerdict verdict);

}  // namespace paneledit
