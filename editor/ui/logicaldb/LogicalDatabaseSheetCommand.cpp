/*
 * Connects the router window's registry with the logical database sheet, so the windows can open
 * it through a function object without knowing its class.
 */
#include "editor/ui/logicaldb/LogicalDatabaseSheetCommand.h"

#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/ui/logicaldb/NX_EditLogicalDatabase.h"

namespace logicalgrid {

void InstallLogicalDatabaseSheet() {
  // The opener captures nothing: the image, devices, parent and icon hooks come with the call, and
  // the sheet lives only until DoModal returns its result.
  CNX_RouterWindowFlows::Get().editLogicalDatabase = [](CNX_RouterWindowFlows::LogicalDatabaseEdit& edit) {
    CNX_EditLogicalDatabase::IconHost icons;
    icons.pIcons = edit.pIcons;
    icons.changed = edit.iconsChanged;
    icons.reset = edit.resetIcons;
    CNX_EditLogicalDatabase sheet(edit.pImage, edit.pDevices, edit.pErrors, edit.pParent, edit.strPreferencesPath,
                                  edit.nStartPage, edit.nScreenSizeClass, icons);
    return static_cast<int>(sheet.DoModal());
  };
}

}  // namespace logicalgrid
