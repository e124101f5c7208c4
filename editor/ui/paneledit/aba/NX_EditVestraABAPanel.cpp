/*
 * Runs the Vestra panel's editor sheet: it adapts the panel to the key access of CKeyPanelSheet,
 * creates the four pages and decides which key functions they may offer. The pages call back into
 * the sheet to record the active tab, to enable OK and to mark sources and destinations as used.
 * The sheet and its pages work on the same panel object, held by plain pointer, so the panel must
 * outlive the sheet.
 */
#include "editor/ui/paneledit/aba/NX_EditVestraABAPanel.h"

#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_VestraABAPanel.h"
#include "editor/ui/paneledit/aba/NX_EditABAPanel.h"
#include "editor/ui/paneledit/aba/VestraABAPages.h"
#include "platform/core/Profile.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditVestraABAPanel, CKeyPanelSheet)

namespace {

// Bank 0 the main keys, 1 the fixed keys, 2 the window keys (window x 2 + half).
class VestraKeys : public KeyPanelKeys {
 public:
  explicit VestraKeys(CNX_VestraABAPanel* pPanel) : m_pPanel(pPanel) {}
  CNX_ButtonDefinition GetKey(int nBank, int nKey) const override {
    // For the window bank the index packs window and half: key 5 is window 2, half 1. SetKey must
    // unpack it the same way. A bank other than 0 or 1 is taken as the window bank.
    const ButtonFunctionTriple t = nBank == 0   ? m_pPanel->GetMainKey(nKey)
                                   : nBank == 1 ? m_pPanel->GetFixedKey(nKey)
                                                : m_pPanel->GetWindowKey(nKey / 2, nKey % 2);
    return CNX_ButtonDefinition(t.code, t.arg1, t.arg2);
  }
  void SetKey(int nBank, int nKey, const CNX_ButtonDefinition& key) override {
    const int c = key.GetFunctionCode(), a1 = key.GetArg1(), a2 = key.GetArg2();
    if (nBank == 0) m_pPanel->SetMainKey(nKey, c, a1, a2);
    else if (nBank == 1) m_pPanel->SetFixedKey(nKey, c, a1, a2);
    else m_pPanel->SetWindowKey(nKey / 2, nKey % 2, c, a1, a2);
  }
  bool HasBreakawayKey() const override { return false; }
  void UpdateValidLevels() override {}

 private:
  CNX_VestraABAPanel* m_pPanel;
};

}  // namespace

CString CNX_EditVestraABAPanel::GetEditVestraABAIniPath() { return ABAEditorDataFile(kIniFile); }

// A selector other than kLargeSelector gets the small set. The order of the ids is the tab order:
// 272 gives 237 for the primary inputs, 302 gives 236.
void CNX_EditVestraABAPanel::GetPageTemplates(int nSelector, UINT (&ids)[4]) {
  static constexpr UINT kLarge[4] = {216, 237, 257, 325};
  static constexpr UINT kSmall[4] = {215, 236, 240, 326};
  const UINT* p = nSelector == kLargeSelector ? kLarge : kSmall;
  for (int i = 0; i < 4; ++i) ids[i] = p[i];
}

CNX_EditVestraABAPanel::CNX_EditVestraABAPanel(CNX_VestraABAPanel* pPanel, int nSelector, CWnd* pParent)
    : CKeyPanelSheet(pPanel, std::make_unique<VestraKeys>(pPanel), nSelector != kLargeSelector,
                     pParent),
      m_pVestraPanel(pPanel), m_nSelector(nSelector) {
  // Every source of the database can be assigned, also to a panel stored
  // while the database had fewer.
  m_pVestraPanel->FitSetsToDatabase();
  // The order of these calls must match the tab enum, because SetCurrentTab, GetHelpTopic and
  // GetTabTitle work with those indexes.
  AddOwnedPage(new CNX_EditVestraABAPanelButnAssignmentsTab(this));
  AddOwnedPage(new CNX_EditVestraABAWndLevelsTab(this));
  AddOwnedPage(new CNX_EditVestraABACtrlLevels(this));
  AddOwnedPage(new CNX_EditVestraABAPanelAddrNameTab(this));
  SetupFunctionSets();
}

CNX_EditVestraABAPanel::~CNX_EditVestraABAPanel() = default;

BOOL CNX_EditVestraABAPanel::OnInitDialog() {
  CKeyPanelSheet::OnInitDialog();
  // The panel goes out with its Vestra frame: nothing enables Download.
  if (CWnd* pDownload = GetDlgItem(IDC_DOWNLOAD)) pDownload->EnableWindow(FALSE);
  // A "LastTab" outside the pages opens the first one but stays recorded
  // until another page is activated.
  const int nLast = ReadLastTab();
  // With four pages, a stored 7 is kept in m_nOutsideTab and recorded again, although the first
  // page is the one on view.
  if (nLast < 0 || nLast >= GetPageCount()) {
    m_bKeepOutsideTab = true;
    m_nOutsideTab = nLast;
    SetRecordedPageIndex(nLast);
  }
  return TRUE;
}

void CNX_EditVestraABAPanel::SetCurrentTab(int nTab) {
  // Activating the first page while an outside tab is kept puts that number back. Another page
  // clears the flag for good, so a later return to the first page is recorded normally.
  if (m_bKeepOutsideTab && nTab == kAssignmentsTab) {
    SetRecordedPageIndex(m_nOutsideTab);
    return;
  }
  m_bKeepOutsideTab = false;
  SetActivePageIndex();
}

void CNX_EditVestraABAPanel::UpdateTitle() { SetTitle(kTitle); }

void CNX_EditVestraABAPanel::EnableOK(bool bEnable) {
  if (CWnd* pOk = GetDlgItem(IDOK)) pOk->EnableWindow(bEnable ? TRUE : FALSE);
}

// Starts from the full set and takes codes away. Of codes 0 to 39 the first loop leaves 0, 1, 2,
// 3, 4, 6, 16, 21 and 38; for model 47 the second leaves just 0, 16, 21 and 38.
void CNX_EditVestraABAPanel::SetupFunctionSets() {
  CNXTag& keys = FunctionSet(KeyKind::Source);
  keys.SetAll();
  for (int nCode : {5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                    34, 35, 36, 37, 39})
    keys.ClearBit(nCode);
  if (m_pVestraPanel->GetPanelModel() == 47)
    for (int nCode : {1, 2, 3, 4, 6}) keys.ClearBit(nCode);
  FunctionSet(KeyKind::Auxiliary).ClearAll();
}

// A source index travels in arg2 and a destination index in arg1, so a crosspoint key marks both.
// Other function codes mark nothing.
void CNX_EditVestraABAPanel::MarkKeyNamesUsed(const ButtonFunctionTriple& key) {
  switch (key.code) {
    case CNX_ButtonDefinition::kSource: m_pVestraPanel->SetSourceUsed(key.arg2, 1); break;
    case CNX_ButtonDefinition::kDestination: m_pVestraPanel->SetDestinationUsed(key.arg1, 1); break;
    case CNX_ButtonDefinition::kCrosspoint:
      m_pVestraPanel->SetDestinationUsed(key.arg1, 1);
      m_pVestraPanel->SetSourceUsed(key.arg2, 1);
      break;
    default: break;
  }
}

UINT CNX_EditVestraABAPanel::GetHelpTopic(int) const {
  switch (GetActivePageIndex()) {
    case kAssignmentsTab: return 771;
    case kPrimaryInputsTab: return 783;
    case kLevelsTab: return 759;
    case kNameTab: return 780;
    default: return kOtherHelpTopic;
  }
}

CString CNX_EditVestraABAPanel::GetTabTitle(int nPage) const {
  static const char* const kTitles[] = {"Assignments", "Vestra Primary Inputs", "Levels", "Name, ID"};
  // An index outside the four pages gives an empty title instead of reading past the table.
  return nPage >= 0 && nPage < 4 ? kTitles[nPage] : "";
}
