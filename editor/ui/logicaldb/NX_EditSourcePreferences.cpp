/*
 * Extends the base grid preferences dialog with one more check box: LoadBoxes copies the
 * preference into the box, and the command handler mapped in the constructor copies each click
 * back into the preferences.
 */
#include "editor/ui/logicaldb/NX_EditSourcePreferences.h"

#include "editor/model/logicaldb/NX_EditSourcesPreferences.h"
#include "platform/ui/DialogTemplate.h"

IMPLEMENT_DYNAMIC(CNX_EditSourcePreferences, CNX_GridPreferencesDialog)

namespace {

const DialogTemplate& SourcePreferencesTemplate() {
  static const DialogTemplate t = MakeGridPreferencesTemplate(
      CNX_EditSourcePreferences::IDD, "Edit Logical Source Grid Preferences", "Add Spaces to Source Names",
      "Treat Duplicate Level Inputs As Warnings", "Hide Physical Inputs");
  return t;
}

// Null when the dialog holds preferences of another type, or none; the click handler and LoadBoxes
// then leave the box and the preferences as they are.
CNX_EditSourcesPreferences* SourcesOf(CNX_EditDatabasePreferences* p) {
  return dynamic_cast<CNX_EditSourcesPreferences*>(p);
}

}  // namespace

CNX_EditSourcePreferences::CNX_EditSourcePreferences(CWnd* pParent)
    : CNX_GridPreferencesDialog(SourcePreferencesTemplate(), pParent, kHelpTopic) {
  MapCommand(IDC_DUPLICATES_AS_WARNINGS, [this] {
    if (auto* sources = SourcesOf(Preferences()))
      sources->SetDuplicateLevelInputsAsWarnings(IsDlgButtonChecked(IDC_DUPLICATES_AS_WARNINGS));
  });
}

CNX_EditSourcePreferences::~CNX_EditSourcePreferences() = default;

void CNX_EditSourcePreferences::LoadBoxes() {
  CNX_GridPreferencesDialog::LoadBoxes();
  if (auto* sources = SourcesOf(Preferences()))
    CheckDlgButton(IDC_DUPLICATES_AS_WARNINGS, sources->GetDuplicateLevelInputsAsWarnings() ? 1 : 0);
}
