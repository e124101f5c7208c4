// CNX_EditVestraABAPanel: "Edit Panel", the editor sheet of a Vestra ABA
// panel (model 47) on a working copy: "Assignments" (the fourteen keypad
// keys and the panel's sources), "Vestra Primary Inputs" (the sixteen
// single-bus windows and their editors), "Levels" and "Name, ID". Its
// title stays "Edit Vestra Router Control Assignment"; "Download" is
// created disabled (the panel is downloaded with its Vestra frame), "Print
// Key Caps" prints the working copy. "LastTab" and the pages' settings
// live in "EditVestraABA.ini" of the data folder.
#pragma once

#include "editor/ui/paneledit/keypanels/KeyPanelSheet.h"

class CNX_VestraABAPanel;
struct ButtonFunctionTriple;

class CNX_EditVestraABAPanel : public CKeyPanelSheet {
  DECLARE_DYNAMIC(CNX_EditVestraABAPanel)
 public:
  static constexpr const char* kIniFile = "EditVestraABA.ini";
  static constexpr const char* kTitle = "Edit Vestra Router Control Assignment";
  // The template selectors: 272 for screen-size classes 1-3, 302 for 0.
  static constexpr int kLargeSelector = 272;
  static constexpr int kSmallSelector = 302;
  enum { kAssignmentsTab = 0, kPrimaryInputsTab = 1, kLevelsTab = 2, kNameTab = 3 };

  CNX_EditVestraABAPanel(CNX_VestraABAPanel* pPanel, int nSelector, CWnd* pParent = nullptr);
  ~CNX_EditVestraABAPanel() override;

  CNX_VestraABAPanel* GetVestraPanel() const { return m_pVestraPanel; }
  int GetSelector() const { return m_nSelector; }
  // The page templates of the selector, in tab order.
  static void GetPageTemplates(int nSelector, UINT (&ids)[4]);
  const CNXTag& GetKeyFunctionSet() const { return GetFunctionSet(KeyKind::Source); }
  // Created empty and left so: a disabled window's function key offers nothing.
  const CNXTag& GetDisabledWindowKeyFunctionSet() const { return GetFunctionSet(KeyKind::Auxiliary); }
  // A page became active. A "LastTab" outside the pages opened the first
  // page but stays the recorded index until another page is activated.
  void SetCurrentTab(int nTab);
  void SetPanelNamed(bool bNamed) { SetNamePresent(bNamed); }
  void EnableOK(bool bEnable);
  // Marks the sources and destinations a key names as used by the panel.
  void MarkKeyNamesUsed(const ButtonFunctionTriple& key);
  static CString GetEditVestraABAIniPath();

  BOOL OnInitDialog() override;
  void UpdateTitle() override;
  // By the recorded page index (a "LastTab" outside 0-3 stays recorded
  // until another page is activated), whatever nPage says.
  UINT GetHelpTopic(int nPage) const override;
  int GetLevelsPageIndex() const override { return kAssignmentsTab; }
  int GetNamePageIndex() const override { return kNameTab; }
  CString GetTabTitle(int nPage) const override;
  CString GetIniPath() const override { return GetEditVestraABAIniPath(); }

 protected:
  void SetupFunctionSets() override;

 private:
  CNX_VestraABAPanel* m_pVestraPanel;
  int m_nSelector;
  bool m_bKeepOutsideTab = false;
  int m_nOutsideTab = 0;
};
