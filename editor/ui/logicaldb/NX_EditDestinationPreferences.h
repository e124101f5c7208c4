// CNX_EditDestinationPreferences: "Edit Logical Destination Grid
// Preferences", the preferences dialog of the logical destination grid.
// Its "Treat Duplicate Physical Sources As Warnings" box belongs to no
// option.
#pragma once

#include "editor/ui/logicaldb/NX_GridPreferencesDialog.h"

class CNX_EditDestinationPreferences : public CNX_GridPreferencesDialog {
  DECLARE_DYNAMIC(CNX_EditDestinationPreferences)

 public:
  static constexpr UINT IDD = 226;
  static constexpr DWORD kHelpTopic = 175;

  explicit CNX_EditDestinationPreferences(CWnd* pParent = nullptr);
  ~CNX_EditDestinationPreferences() override;
};
