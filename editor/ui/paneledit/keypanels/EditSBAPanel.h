// CEditSBAPanel: "Edit Panel", the sheet of a 16x1 SBA panel (CNX_16x1SBA,
// model 41) on a working copy: "Auxiliary Keys", "Breakaway Keys",
// "Destination" (the one destination key), "Sources" (the 16 source keys),
// "Levels" and "Name, ID, Style" (the style cannot change). It is the 12x2
// sheet's design with plain Source and Destination keys: no row
// destinations, no used-destination set. "LastTab" lives in "EditSBA.ini".
#pragma once

#include "editor/ui/paneledit/keypanels/KeyPanelPages.h"

class CNX_16x1SBA;

class CEditSBAPanelAuxiliary : public CKeyPanelKeyPage {
 public:
  CEditSBAPanelAuxiliary(CKeyPanelSheet* pSheet, bool bSmall);
};

class CEditSBAPanelBreakaway : public CKeyPanelKeyPage {
 public:
  CEditSBAPanelBreakaway(CKeyPanelSheet* pSheet, bool bSmall);
};

class CEditSBAPanelDest : public CKeyPanelAssignPage {
 public:
  CEditSBAPanelDest(CKeyPanelSheet* pSheet, bool bSmall);
};

class CEditSBAPanelSource : public CKeyPanelAssignPage {
 public:
  CEditSBAPanelSource(CKeyPanelSheet* pSheet, bool bSmall);
};

class CEditSBAPanel : public CKeyPanelSheet {
  DECLARE_DYNAMIC(CEditSBAPanel)
 public:
  static constexpr const char* kIniFile = "EditSBA.ini";
  // The template sets the panel's edit chooses from.
  static constexpr UINT kSmallSet = 214;
  static constexpr UINT kLargeSet = 251;

  CEditSBAPanel(CNX_16x1SBA* pPanel, bool bSmall, CWnd* pParent = nullptr);

  UINT GetHelpTopic(int nPage) const override;
  int GetLevelsPageIndex() const override { return 4; }
  int GetNamePageIndex() const override { return 5; }
  CString GetTabTitle(int nPage) const override;
  CString GetIniPath() const override;

 protected:
  void SetupFunctionSets() override;
};
