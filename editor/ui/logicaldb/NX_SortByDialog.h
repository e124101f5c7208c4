// CNX_SortByDialog: "Print Database": the order of the printed logical
// database: by logical index, by logical name, or by physical index on
// one of the enabled levels.
#pragma once

#include "editor/ui/logicaldb/NX_LogicalDbDialog.h"

class CRouterImage;

class CNX_SortByDialog : public CNX_LogicalDbDialog {
  DECLARE_DYNAMIC(CNX_SortByDialog)

 public:
  static constexpr UINT IDD = 212;
  static constexpr int IDC_LOGICAL_INDEX = 228;
  static constexpr int IDC_LOGICAL_NAME = 229;
  static constexpr int IDC_PHYSICAL_INDEX = 230;
  static constexpr int IDC_LEVELS = 411;
  static constexpr DWORD kHelpTopic = 731;

  // The image (not owned) gives the enabled levels and their names; the
  // choice is 0 logical index, 1 logical name, 2 physical index.
  CNX_SortByDialog(const CRouterImage* pImage, CWnd* pParent, int nPreselectedChoice);
  ~CNX_SortByDialog() override;

  // The level selected at start, set before the dialog is shown.
  void SetLevel(int nLevel) { m_nLevel = nLevel; }
  // After OK: the chosen order and level.
  int GetChoice() const { return m_nChoice; }
  int GetLevel() const { return m_nLevel; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void OnChoice(int nChoice);

  const CRouterImage* m_pImage;
  int m_nPreselectedChoice;
  int m_nChoice;
  int m_nLevel = 0;
};
