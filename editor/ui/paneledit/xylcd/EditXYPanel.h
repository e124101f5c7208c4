// CEditXYPanel: "Edit Panel", the sheet of an XY panel (CXYControlPanel,
// models 1-18 and 48-52) on a working copy. Its pages follow the model's
// family:
//   64x1 (model 3):              Auxiliary Keys, Destination, Sources 1-32,
//                                Sources 33-64, Levels, Address, Style
//   one destination (5, 10, 12, 17): Auxiliary Keys, Destination, Sources,
//                                Levels, Address, Style
//   dual bus (2, 7, 13, 15, 18): Auxiliary Keys, Destinations, Sources of
//                                Dest-A, Sources of Dest-B, Levels, Address
//   plain XY (the others):       Auxiliary Keys, Destinations, Sources,
//                                Levels, Address, Style
// Small page templates for screen-size class 0, large ones above. The key
// pages are the key-panel designs with the XY layout; the sheet settles
// the alarms and rule sets its keys refer to. "LastTab" lives in the
// application profile section "Edit32XPanelDialog".
#pragma once

#include "editor/ui/paneledit/keypanels/KeyPanelSheet.h"

class CXYControlPanel;

namespace xyedit {

enum class Family { None, SixtyFourByOne, OneDestination, DualBus, Plain };

// The family of a model of this sheet (None for any other model).
Family FamilyOf(int nModel);
// 6 for model 3 and the dual-bus models, 5 otherwise.
int PageCountOf(int nModel);
// The help page kind of a tab: 0 auxiliary keys, 1 destinations, 2
// sources, 3 Dest-A, 4 Dest-B, 5 sources 1-32, 6 sources 33-64, 7 levels,
// 8 address and name.
int PageKindOf(int nModel, int nTab);
// The help topic of a page kind.
UINT HelpTopicOfKind(int nKind);
// Whether the sheet edits the model (1-18, 48-52).
bool IsEditedModel(int nModel);
// Whether the model is an IDE panel with LCD keys (53-57), whose sheet
// (CEditXYLCDPanel) builds on this one: 54 has the 64x1 pages, 55 and 57
// the one-destination pages, 53 and 56 the plain ones.
bool IsLCDModel(int nModel);

constexpr const char* kProfileSection = "Edit32XPanelDialog";

}  // namespace xyedit

class CEditXYPanel : public CKeyPanelSheet {
  DECLARE_DYNAMIC(CEditXYPanel)
 public:
  // Page templates, small and large.
  static constexpr UINT kAuxiliarySmall = 218, kAuxiliaryLarge = 231;
  static constexpr UINT kDestinationsSmall = 136, kDestinationsLarge = 232;
  static constexpr UINT kSourcesSmall = 134, kSourcesLarge = 229;
  static constexpr UINT kLevelsSmall = 145, kLevelsLarge = 233;
  static constexpr UINT kAddressSmall = 152, kAddressLarge = 230;

  CEditXYPanel(CXYControlPanel* pPanel, bool bSmall, CWnd* pParent = nullptr);
  ~CEditXYPanel() override;

  CXYControlPanel* GetXYPanel() const { return m_pXY; }
  const CNXTag& GetKeyFunctionSet() const { return GetFunctionSet(KeyKind::Source); }
  const CNXTag& GetDestinationFunctionSet() const { return m_destinationSet; }
  // The allowed functions, again after a brand or style change.
  void BuildFunctionSets() { SetupFunctionSets(); }

  UINT GetHelpTopic(int nPage) const override;
  int GetLevelsPageIndex() const override { return xyedit::PageCountOf(m_nPagesModel) - 2; }
  int GetNamePageIndex() const override { return xyedit::PageCountOf(m_nPagesModel) - 1; }
  CString GetTabTitle(int nPage) const override;
  CString GetIniPath() const override { return CString(); }
  void PrepareKeyDialog(CNXEditButtonFunction& dlg, const CNX_ButtonDefinition& key) override;
  void SettleKeyDialog(CNXEditButtonFunction& dlg, const CNX_ButtonDefinition& former,
                       CNX_ButtonDefinition& edited) override;
  // Whether the configuration fits the panel's memory; says so when not.
  bool CheckPanelMemory();
  bool GetKeyReferenceName(const CNX_ButtonDefinition& key, CString& name) const override;
  // After the address page gave the panel a new style and its defaults,
  // before the pages are rebuilt.
  virtual void AfterStyleChange() {}

 protected:
  // A sheet whose subclass adds the pages itself (AddModelPages).
  CEditXYPanel(CXYControlPanel* pPanel, bool bSmall, CWnd* pParent, bool bAddPages);
  // Adds the pages of the panel's model after the auxiliary keys page
  // (that one too when the sheet has none).
  virtual void AddModelPages();
  void SetupFunctionSets() override;
  int AdjustLastTab(int nTab) const override;
  int ReadLastTab() const override;
  bool CheckBeforeDownload() override;
  std::unique_ptr<CHardControlPanel> MakeDownloadCopy() const override;
  void AfterDownload(const CHardControlPanel* pSent) override;
  bool CheckBeforePrint() override;
  // The panel was printed under its current ID (which the database holds,
  // as the print asked): a later download finds it there.
  void AfterPrint() override;
  void CommitActivePage() override;

 private:
  void RebuildPages();

  CXYControlPanel* m_pXY;

 protected:
  // The model the pages were built for.
  int m_nPagesModel;

 private:
  CNXTag m_destinationSet;
};
