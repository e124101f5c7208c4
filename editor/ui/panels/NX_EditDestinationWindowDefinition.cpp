/*
 * Overrides the editor's hooks for tab order and controls with empty bodies.
 */
#include "editor/ui/panels/NX_EditDestinationWindowDefinition.h"

#include "platform/ui/DC.h"

IMPLEMENT_DYNAMIC(CNX_EditDestinationWindowDefinition, CNX_EditWindowDefinitionWnd)

void CNX_EditDestinationWindowDefinition::SetTabOrder(CWnd*, CWnd*) {}

void CNX_EditDestinationWindowDefinition::ShowControls() {}

// The paint DC must be constructed even though nothing is drawn: it validates the window, or
// WM_PAINT would keep coming.
void CNX_EditDestinationWindowDefinition::OnPaint() {
  // The window's background shows through.
  CPaintDC dc(this);
}
