// The "Edit Logical Database" sheet as the main windows reach it: through
// the router window's registry (CNX_RouterWindowFlows::editLogicalDatabase),
// which sadira's main fills at start. The window makes the working copies
// and commits them; the registered opener runs the sheet on them.
#pragma once

namespace logicalgrid {

// Registers the sheet; its commands (169, 139, 284, 339, 32825) are then
// enabled in the menus, the tool bar and the windows' buttons.
void InstallLogicalDatabaseSheet();

}  // namespace logicalgrid
