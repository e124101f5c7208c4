// CNX_EditHD12x2panel: "Edit Panel", the sheet of a 12x2 key panel
// (CNX_HD12x2Panel) on a working copy. Model 45 ("VPX-12x2p") has two rows
// of 12 crosspoint keys, each row for one destination (Dest-A, Dest-B):
// pages "Auxiliary Keys", "Breakaway Keys", "Destinations", "Sources,
// Dest-A", "Sources, Dest-B", "Levels", "Name, ID, Style". Model 46
// ("VPX-12x2p C") has 24 free keys on one "Crosspoints" page in place of
// the three row pages. A style change on the name page rebuilds the pages
// and puts every key back to its default. "LastTab" lives in
// "EditHDpanel.ini".
#pragma once

#include "editor/ui/paneledit/keypanels/KeyPanelPages.h"

class CNX_HD12x2Panel;

class CNX_EditHDpanelAuxiliary : public CKeyPanelKeyPage {
 public:
  CNX_EditHDpanelAuxiliary(CKeyPanelSheet* pSheet, bool bSmall);
};

class CNX_EditHDpanelBreakaway : public CKeyPanelKeyPage {
 public:
  CNX_EditHDpanelBreakaway(CKeyPanelSheet* pSheet, bool bSmall);
};

class CNX_EditHDpanelXpoint : public CKeyPanelAssignPage {
 public:
  CNX_EditHDpanelXpoint(CKeyPanelSheet* pSheet, bool bSmall);
};

class CNX_EditHD12x2panel;

class CNX_EditHDpanelSource : public CKeyPanelAssignPage {
 public:
  CNX_EditHDpanelSource(CNX_EditHD12x2panel* pSheet, bool bSmall, int nRow);
  int GetRow() const { return m_nRow; }
  // The panel key of a key of the page.
  int GetPanelKeyIndex(int nKey) const { return nKey + 12 * m_nRow; }
  CNX_ButtonDefinition DisplayedKey(int nKey) const override;

 protected:
  void StoreDialogResult(int nKey, const CNX_ButtonDefinition& result) override;

 private:
  CNX_EditHD12x2panel* m_pHD;
  int m_nRow;
};

class CNX_EditHDpanelDest : public CKeyPanelAssignPage {
 public:
  CNX_EditHDpanelDest(CNX_EditHD12x2panel* pSheet, bool bSmall);

 protected:
  void AfterChange() override;

 private:
  CNX_EditHD12x2panel* m_pHD;
};

class CNX_EditHD12x2panel : public CKeyPanelSheet {
  DECLARE_DYNAMIC(CNX_EditHD12x2panel)
 public:
  static constexpr const char* kIniFile = "EditHDpanel.ini";

  CNX_EditHD12x2panel(CNX_HD12x2Panel* pPanel, bool bSmall, CWnd* pParent = nullptr);

  CNX_HD12x2Panel* GetHDPanel() const { return m_pHD; }
  int GetRowDestination(int nRow) const { return nRow == 0 ? m_nDestA : m_nDestB; }
  void SetRowDestination(int nRow, int nDestination);
  void ReadRowDestinations();
  void WriteRowDestinations();
  bool CollectUsedDestinations(CNXTag& used) const override;
  // After the name page stored a new model: the pages of the new model,
  // every key at its default, the name page shown.
  void RebuildPagesForModel(int nOldModel);

  UINT GetHelpTopic(int nPage) const override;
  int GetLevelsPageIndex() const override { return IsCrosspointModel() ? 3 : 5; }
  int GetNamePageIndex() const override { return IsCrosspointModel() ? 4 : 6; }
  CString GetTabTitle(int nPage) const override;
  CString GetIniPath() const override;

 protected:
  void SetupFunctionSets() override;
  int AdjustLastTab(int nTab) const override { return IsCrosspointModel() && nTab > 4 ? 0 : nTab; }
  void CommitActivePage() override;

 private:
  bool IsCrosspointModel() const;
  void AddModelPages();

  CNX_HD12x2Panel* m_pHD;
  int m_nDestA = 0;
  int m_nDestB = 1;
};
