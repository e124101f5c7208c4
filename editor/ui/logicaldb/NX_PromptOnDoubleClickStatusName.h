// CNX_PromptOnDoubleClickStatusName: "What do you want to do?": a double
// click on a level cell of the source grid while status names are shown
// asks whether to edit the status name or the physical index.
#pragma once

#include "editor/ui/logicaldb/NX_LogicalDbDialog.h"

class CNX_PromptOnDoubleClickStatusName : public CNX_LogicalDbDialog {
  DECLARE_DYNAMIC(CNX_PromptOnDoubleClickStatusName)

 public:
  static constexpr UINT IDD = 174;
  static constexpr int IDC_EDIT_STATUS_NAME = 228;
  static constexpr int IDC_EDIT_PHYSICAL_INDEX = 229;
  static constexpr int IDC_QUESTION = 350;

  static constexpr int kEditStatusName = 0;
  static constexpr int kEditPhysicalIndex = 1;

  explicit CNX_PromptOnDoubleClickStatusName(CWnd* pParent = nullptr);
  ~CNX_PromptOnDoubleClickStatusName() override;

  // 0 "Edit Status Name", 1 "Edit Physical Index".
  int GetChoice() const { return m_nChoice; }

  BOOL OnInitDialog() override;

 private:
  int m_nChoice = kEditStatusName;
};
