/*
 * Implements the property sheet that edits an ABA panel and gives the shared key-panel sheet
 * access to the panel's three key banks through ABAKeys. The public constructor adds four pages in
 * the order of the tab enum, and the help topics, captions and page indexes rely on that order.
 * The function sets depend on the panel model, so they are built at construction and again after a
 * style change. ABAEditorDataFile supplies the path of the ini file.
 */
#include "editor/ui/paneledit/aba/NX_EditABAPanel.h"

#include "editor/ui/paneledit/aba/ABAKeyBank.h"

#include <filesystem>

#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/link/NX_ErrorList.h"
#include "editor/ui/paneledit/aba/ABAEditRules.h"
#include "editor/ui/paneledit/aba/NX_Edit1RUABALevelsTab.h"
#include "editor/ui/paneledit/aba/NX_EditABAPanelAddrNameTab.h"
#include "editor/ui/paneledit/aba/NX_EditABAPanelButnAssignmentsTab.h"
#include "editor/ui/paneledit/aba/NX_EditABAPanelFunctionKeysTab.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "platform/core/Paths.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditABAPanel, CKeyPanelSheet)

namespace {

class ABAKeys : public KeyPanelKeys {
 public:
  explicit ABAKeys(CNX_ABAPanel* pPanel) : m_pPanel(pPanel) {}
  // Bank 0 the main keys, 1 the fixed keys, 2 the window keys (window x 2 + half).
  CNX_ButtonDefinition GetKey(int nBank, int nKey) const override {
    // Bank 2 packs two keys per window into one index: key 5 is window 5 / 2 = 2, half 5 % 2 = 1.
    // SetKey has to split the index the same way.
    const ButtonFunctionTriple t = nBank == 0   ? m_pPanel->GetKeyDefinition(nKey)
                                   : nBank == 1 ? m_pPanel->GetFixedKeyDefinition(nKey)
                                                : m_pPanel->GetPairedKeyDefinition(nKey / 2, nKey % 2);
    return CNX_ButtonDefinition(t.code, t.arg1, t.arg2);
  }
  void SetKey(int nBank, int nKey, const CNX_ButtonDefinition& key) override {
    const ButtonFunctionTriple t{key.GetFunctionCode(), key.GetArg1(), key.GetArg2()};
    if (nBank == 0) m_pPanel->SetKeyDefinition(nKey, t);
    else if (nBank == 1) m_pPanel->SetFixedKeyDefinition(nKey, t);
    else m_pPanel->SetPairedKeyDefinition(nKey / 2, nKey % 2, t);
  }
  bool HasBreakawayKey() const override { return false; }
  void UpdateValidLevels() override {}

 private:
  CNX_ABAPanel* m_pPanel;
};

}  // namespace

CString ABAEditorDataFile(const char* pszFile) {
  const CString shipped = FindProgramFile(pszFile);
  const CString data = PanelEditorDataFile(pszFile);
  std::error_code error;
  // A file already in the data folder is kept, so its settings are not replaced by the shipped
  // ones. When neither file exists, the caller gets the data path of a file that is not there yet.
  // The error_code overloads report a failure without throwing.
  if (!std::filesystem::exists(data.GetString(), error)) {
    if (!std::filesystem::exists(shipped.GetString(), error)) return data;
    std::filesystem::copy_file(shipped.GetString(), data.GetString(), error);
    if (error) return shipped;
  }
  return data;
}

CString CNX_EditABAPanel::GetEditABAIniPath() { return ABAEditorDataFile(kIniFile); }

CNX_EditABAPanel::CNX_EditABAPanel(CNX_ABAPanel* pPanel, bool bSmall, CWnd* pParent)
    : CKeyPanelSheet(pPanel, std::make_unique<ABAKeys>(pPanel), bSmall, pParent), m_pABAPanel(pPanel) {
  // The order of these calls sets the page indexes and must match kFunctionKeysTab to kNameTab, 0
  // to 3; GetTabTitle and GetHelpTopic select by the same numbers.
  AddOwnedPage(new CNX_EditABAPanelFunctionKeysTab(this));
  AddOwnedPage(new CNX_Edit1RUABALevelsTab(this));
  AddOwnedPage(new CNX_EditABAPanelButnAssignmentsTab(this));
  AddOwnedPage(new CNX_EditABAPanelAddrNameTab(this));
  SetupFunctionSets();
}

CNX_EditABAPanel::CNX_EditABAPanel(CNX_ABAPanel* pPanel, bool bSmall, CWnd* pParent, OwnPages)
    : CKeyPanelSheet(pPanel, std::make_unique<ABAKeys>(pPanel), bSmall, pParent), m_pABAPanel(pPanel) {
  // Adds no pages, as the derived sheet brings its own. During construction this call runs this
  // class's SetupFunctionSets, even if a derived class overrides it.
  SetupFunctionSets();
}

CNX_EditABAPanel::~CNX_EditABAPanel() = default;

void CNX_EditABAPanel::SetCurrentTab(int) { SetActivePageIndex(); }

void CNX_EditABAPanel::SetupFunctionSets() {
  abaedit::BuildFunctionSets(m_pABAPanel->GetPanelModel(), FunctionSet(KeyKind::Source), FunctionSet(KeyKind::Auxiliary));
}

void CNX_EditABAPanel::MarkKeyNamesUsed(const ButtonFunctionTriple& key) {
  ABAPanelKeyBank(*m_pABAPanel).MarkKeyNamesUsed(key);
}

void CNX_EditABAPanel::OnPanelStyleChanged() {
  UpdateTitle();
  SetTabTitles();
  SetupFunctionSets();
}

UINT CNX_EditABAPanel::GetHelpTopic(int nPage) const {
  switch (nPage) {
    case kFunctionKeysTab: return 756;
    case kLevelsTab: return 763;
    case kAssignmentsTab: return 771;
    case kNameTab: return 752;
    default: return kOtherHelpTopic;
  }
}

CString CNX_EditABAPanel::GetTabTitle(int nPage) const {
  static const char* const kTitles[] = {"Auxiliary Keys", "Windows + Paging", "Assignments", "Name, ID, Style"};
  return nPage >= 0 && nPage < 4 ? kTitles[nPage] : "";
}

void CNX_EditABAPanel::CommitActivePage() {
  CPropertyPage* pPage = GetActivePage();
  // A page without a widget has not been created yet, so there are no edits on it to collect.
  if (pPage == nullptr || !pPage->GetWidget()) return;
  pPage->OnKillActive();
  pPage->OnSetActive();
}

bool CNX_EditABAPanel::CheckBeforeDownload() {
  CNX_ErrorList errors;
  if (m_pABAPanel->CheckConfiguration(errors)) return true;
  MessageBox("Panel has errors.  Unable to download. ", nullptr, MB_OK | MB_ICONERROR);
  return false;
}
