// CNX_EditSourcePreferences: "Edit Logical Source Grid Preferences", the
// preferences dialog of the logical source grid; it adds "Treat Duplicate
// Level Inputs As Warnings".
#pragma once

#include "editor/ui/logicaldb/NX_GridPreferencesDialog.h"

class CNX_EditSourcePreferences : public CNX_GridPreferencesDialog {
  DECLARE_DYNAMIC(CNX_EditSourcePreferences)

 public:
  static constexpr UINT IDD = 172;
  static constexpr DWORD kHelpTopic = 721;

  explicit CNX_EditSourcePreferences(CWnd* pParent = nullptr);
  ~CNX_EditSourcePreferences() override;

 protected:
  void LoadBoxes() override;
};
