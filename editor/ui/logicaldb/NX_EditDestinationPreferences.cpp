#include "editor/ui/logicaldb/NX_EditDestinationPreferences.h"

#include "platform/ui/DialogTemplate.h"

IMPLEMENT_DYNAMIC(CNX_EditDestinationPreferences, CNX_GridPreferencesDialog)

namespace {

const DialogTemplate& DestinationPreferencesTemplate() {
  static const DialogTemplate t = MakeGridPreferencesTemplate(
      CNX_EditDestinationPreferences::IDD, "Edit Logical Destination Grid Preferences",
      "Add Spaces to Destination Names", "Treat Duplicate Physical Sources As Warnings", "Hide Physical Destinations");
  return t;
}

}  // namespace

CNX_EditDestinationPreferences::CNX_EditDestinationPreferences(CWnd* pParent)
    : CNX_GridPreferencesDialog(DestinationPreferencesTemplate(), pParent, kHelpTopic) {}

CNX_EditDestinationPreferences::~CNX_EditDestinationPreferences() = default;
