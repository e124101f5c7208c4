/*
 * Fits the general ABA and key-panel pages to the Vestra panel. Two bank classes translate the key
 * and window access of the shared pages into calls on the CNX_VestraABAPanel, and the template
 * functions take the shared layouts and change ids, captions and items. Edits go straight into the
 * panel object the sheet holds. Keys are numbered in three ways here: by position on the page, by
 * keypad key and by slot among the panel's main keys. Each page reports to the sheet through
 * SetCurrentTab or its base class.
 */
#include "editor/ui/paneledit/aba/VestraABAPages.h"

#include <algorithm>
#include <vector>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/panels/NX_2RU_VestraABAHotSpotPositions.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_VestraABAPanel.h"
#include "editor/model/panels/NX_WindowDefinition.h"
#include "editor/ui/paneledit/aba/ABAKeyBank.h"
#include "editor/ui/paneledit/aba/ABAPictureBank.h"
#include "editor/ui/paneledit/aba/ABAPageTemplates.h"
#include "editor/ui/paneledit/aba/NX_EditABAPanel.h"
#include "editor/ui/paneledit/aba/NX_EditVestraABAPanel.h"
#include "editor/ui/paneledit/base/Edit32Sizes.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/keypanels/KeyPanelTemplates.h"
#include "editor/ui/panels/NX_EditWindowDefinitionWnd.h"
#include "editor/ui/panels/NXPanelStyleListBox.h"
#include "platform/core/Paths.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditVestraABAPanelButnAssignmentsTab, CNX_EditABAPanelButnAssignmentsTab)
IMPLEMENT_DYNAMIC(CNX_EditVestraABAWndLevelsTab, CNX_EditABALevels)
IMPLEMENT_DYNAMIC(CNX_EditVestraABACtrlLevels, CKeyPanelLevelsPage)
IMPLEMENT_DYNAMIC(CNX_EditVestraABAPanelAddrNameTab, CKeyPanelNamePage)

namespace {


// Indexed by page position, row by row, giving the keypad key. Keys 0 to 9 fill the first three
// columns and 10 to 13 the fourth: position 3 is key 10, position 12 is key 9. Each key must occur
// exactly once, or two positions would edit the same key and another could not be reached.
constexpr int kPositionKeys[CNX_VestraABAPanel::kKeypadKeys] = {0, 1, 2, 10, 3, 4, 5, 11, 6, 7, 8, 12, 9, 13};

// The single-unit ABA page's layout under the Vestra template ids: the
// keypad stands where that page's hidden destination column is.
DialogTemplate AssignmentsTemplate(int nSelector, bool bSmall) {
  // The selector chooses the template id and the button style, while bSmall chooses the measures.
  UINT ids[4];
  CNX_EditVestraABAPanel::GetPageTemplates(nSelector, ids);
  abatemplates::AssignmentsLayout layout = abatemplates::SingleUnitAssignmentsLayout(bSmall);
  layout.id = ids[0];
  layout.wordButtons = nSelector == CNX_EditVestraABAPanel::kLargeSelector;
  // An empty warning rectangle in the layout means there is no frame to draw, so only the button
  // is asked for.
  layout.viewErrorsOnly = layout.warning.IsRectEmpty();
  return abatemplates::AssignmentsTemplate(layout, bSmall);
}

// The fourteen keypad keys by page position, each written where it is
// read: the main key of the model's keypad table.
class VestraKeypadBank : public ABAKeyBank {
 public:
  explicit VestraKeypadBank(CNX_EditVestraABAPanel* pSheet) : m_sheet(*pSheet), m_panel(*pSheet->GetVestraPanel()) {}
  int GetKeyCount() const override { return CNX_VestraABAPanel::kKeypadKeys; }
  ButtonFunctionTriple GetKeyDefinition(int nPosition) const override {
    // Reading goes by keypad key, but SetKeyDefinition below writes by main-key slot. Both start
    // from PositionToKey, so a position reads back what was written to it.
    return m_panel.GetKeypadKeyFunction(vestraedit::PositionToKey(nPosition));
  }
  void SetKeyDefinition(int nPosition, const ButtonFunctionTriple& key) override {
    m_panel.SetMainKey(Slot(nPosition), key.code, key.arg1, key.arg2);
  }
  int GetKeyCategory(int nPosition) const override {
    return m_panel.GetKeypadKeyCategory(vestraedit::PositionToKey(nPosition));
  }
  void SetKeyCategory(int nPosition, int nCategory) override { m_panel.SetMainKeyCategory(Slot(nPosition), nCategory); }
  void ClearKey(int nPosition) override { m_panel.ClearKeypadKeyCategory(vestraedit::PositionToKey(nPosition)); }
  int GetDefaultIndex(int nPosition) const override {
    // A key without a default index name gives -1. For the others AddIndexName is called on the
    // editor context, so this getter can reach beyond the panel.
    const char* pszName = CNX_VestraABAPanel::GetKeypadDefaultIndexName(vestraedit::PositionToKey(nPosition));
    return pszName != nullptr ? GetEditorContext().AddIndexName(pszName) : -1;
  }
  BOOL IsNameOnKey(const char* pszName) const override { return m_panel.IsNameOnKeypad(pszName); }
  CNXTag& GetSourceSet() override { return m_panel.GetSourceSet(); }
  CNXTag& GetDestinationSet() override { return m_panel.GetDestinationSet(); }
  // Goes through the sheet, not the panel, so that the rule for which argument names what stays in
  // one place.
  void MarkKeyNamesUsed(const ButtonFunctionTriple& key) override { m_sheet.MarkKeyNamesUsed(key); }
  int GetPanelModel() const override { return m_panel.GetPanelModel(); }
  int GetLevelCount() const override { return m_panel.GetLevelCount(); }
  // The panel has no pages and so no Page keys.
  int GetPageCount() const override { return m_panel.GetPageCount(); }
  void SetPageCount(int nCount) override { m_panel.SetPageCount(nCount); }
  int CountPageButtons() const override { return 0; }
  bool ChopNeedsWarning() const override { return false; }
  int GetAlphaScrollView() const override { return m_panel.GetAlphaScrollView(); }
  void SetAlphaScrollView(int nAlphabetical) override { m_panel.SetAlphaScrollView(nAlphabetical); }

 private:
  // Two steps: page position to keypad key, then keypad key to its slot among the main keys.
  // SetMainKey and SetMainKeyCategory need the slot; passing them a position or a key would change
  // the wrong key.
  static int Slot(int nPosition) {
    return CNX_VestraABAPanel::GetKeypadKeyPosition(vestraedit::PositionToKey(nPosition));
  }
  CNX_EditVestraABAPanel& m_sheet;
  CNX_VestraABAPanel& m_panel;
};

// The Vestra front of the primary inputs page: the keypad keys of the
// picture's key places (the fourteen drawn ones), written into the main
// keys they show; one page of sixteen windows, five of them with keys.
class VestraPictureBank : public ABAPictureBank {
 public:
  explicit VestraPictureBank(CNX_VestraABAPanel& panel) : m_panel(panel) {}
  int GetLevelCount() const override { return m_panel.GetLevelCount(); }
  int GetMainKeyCount() const override { return CNX_VestraABAPanel::kKeypadKeys; }
  ButtonFunctionTriple GetMainKey(int nKey) const override { return m_panel.GetKeypadKeyFunction(nKey); }
  void SetMainKey(int nKey, const ButtonFunctionTriple& key) override {
    // Here nKey is already a keypad key, so PositionToKey is not applied. A key with no slot is
    // ignored, which keeps a negative index away from SetMainKey.
    const int nSlot = CNX_VestraABAPanel::GetKeypadKeyPosition(nKey);
    if (nSlot >= 0) m_panel.SetMainKey(nSlot, key.code, key.arg1, key.arg2);
  }
  ButtonFunctionTriple GetFixedKey(int nKey) const override { return m_panel.GetFixedKey(nKey); }
  void SetFixedKey(int nKey, const ButtonFunctionTriple& key) override {
    m_panel.SetFixedKey(nKey, key.code, key.arg1, key.arg2);
  }
  int GetWindowCount() const override { return m_panel.GetWindowCount(); }
  int GetWindowKeyCount() const override { return CNX_VestraABAPanel::kWindowKeyWindows; }
  ButtonFunctionTriple GetWindowKey(int nWindow, int nHalf) const override { return m_panel.GetWindowKey(nWindow, nHalf); }
  void SetWindowKey(int nWindow, int nHalf, const ButtonFunctionTriple& key) override {
    m_panel.SetWindowKey(nWindow, nHalf, key.code, key.arg1, key.arg2);
  }
  int GetPageCount() const override { return m_panel.GetPageCount(); }
  void SetPageCount(int nCount) override { m_panel.SetPageCount(nCount); }
  int CountPageKeys() const override { return 0; }
  CNX_WindowDefinition* GetWindow(int /*nPage*/, int nWindow) const override { return m_panel.GetWindow(nWindow); }
  std::unique_ptr<CNX_WindowDefinition> ReplaceWindow(int /*nPage*/, int nWindow,
                                                      std::unique_ptr<CNX_WindowDefinition> pWindow) override {
    // The new window passes into the panel's ownership, and the caller receives ownership of
    // whatever SetWindow hands back. The page number is dropped, as in GetWindow.
    return m_panel.SetWindow(nWindow, std::move(pWindow));
  }

 private:
  CNX_VestraABAPanel& m_panel;
};

DialogTemplate PrimaryInputsTemplate(int nSelector, bool bSmall) {
  UINT ids[4];
  CNX_EditVestraABAPanel::GetPageTemplates(nSelector, ids);
  // Takes the whole levels layout and replaces only id and caption, so a change to the shared
  // template shows here too.
  DialogTemplate t = abatemplates::LevelsTemplate(bSmall);
  t.id = ids[1];
  t.caption = "Vestra Primary Inputs";
  return t;
}

// The key panels' name page without the style: the Vestra panel has one.
DialogTemplate VestraNameTemplate(int nSelector, bool bSmall) {
  UINT ids[4];
  CNX_EditVestraABAPanel::GetPageTemplates(nSelector, ids);
  DialogTemplate t = NamePageTemplate(ids[3], bSmall);
  t.caption = "Name, ID";
  // Removes the style controls by id and their explanations by wording. If the wording in
  // NamePageTemplate changes, the text match fails silently and the old explanation stays on the
  // page.
  std::erase_if(t.items, [](const DialogItem& item) {
    return item.id == 277 || item.id == CKeyPanelNamePage::IDC_STYLE_PLACE || item.text.Find("Panel Style must") >= 0 ||
           item.text.Find("dip switches on the panel") >= 0;
  });
  // A sorted list: the panel's own ID, added last, takes its place among
  // the free ones ("%3d" sorts in numeric order).
  for (DialogItem& item : t.items)
    if (item.id == CKeyPanelNamePage::IDC_PANEL_ID) item.style |= CBS_SORT;
  // Added after the removal above. The width t.cx - 157 from x 150 leaves a margin of 7 units at
  // the right.
  t.items.push_back(dlg::LTEXT("  The 'soft'  Panel ID for Vestra ABA has no corresponding dip switches setting. But it "
                               "must be unique in the router system. And it will appear on Misc page of the "
                               "corresponding Vestra frame.",
                               IDC_STATIC, 150, 85, t.cx - 157, 40));
  return t;
}

}  // namespace

namespace vestraedit {

// Positions outside 0 to 13 give -1, which the bank passes on to the panel's key functions.
int PositionToKey(int nPosition) {
  return nPosition >= 0 && nPosition < CNX_VestraABAPanel::kKeypadKeys ? kPositionKeys[nPosition] : -1;
}

}  // namespace vestraedit

// ---------------------------------------------------------------- assignments

CNX_EditVestraABAPanelButnAssignmentsTab::CNX_EditVestraABAPanelButnAssignmentsTab(CNX_EditVestraABAPanel* pSheet)
    : CNX_EditABAPanelButnAssignmentsTab(pSheet, AssignmentsTemplate(pSheet->GetSelector(), pSheet->IsSmallSet()),
                                         CNX_VestraABAPanel::kKeypadKeys, std::make_unique<VestraKeypadBank>(pSheet)),
      m_pVestraSheet(pSheet) {}

// Goes through SetCurrentTab and not straight to the recorded index, because opening this page may
// have to leave an outside "LastTab" recorded.
void CNX_EditVestraABAPanelButnAssignmentsTab::RecordActiveTab() {
  m_pVestraSheet->SetCurrentTab(CNX_EditVestraABAPanel::kAssignmentsTab);
}

CRect CNX_EditVestraABAPanelButnAssignmentsTab::KeyRect(int nPosition) const {
  // The keypad: squares of 45 pixels on a 45-pixel grid of four columns
  // from (15, 5) ((10, 5) on a VGA screen); positions 12 and 13 take the
  // second and fourth column of the last row.
  constexpr int kSide = 45;
  const int x0 = GetScreenSizeClass() == 0 ? 10 : 15;
  // With x0 = 15, position 6 is row 1, column 2 and gives (105, 50, 150, 95); position 13 is row
  // 3, column 3 and gives (150, 140, 195, 185). These places must agree with kPositionKeys, or a
  // button would edit a key other than the one its place stands for.
  const int nRow = nPosition < 12 ? nPosition / 4 : 3;
  const int nColumn = nPosition < 12 ? nPosition % 4 : (nPosition == 12 ? 1 : 3);
  return CRect(x0 + nColumn * kSide, 5 + nRow * kSide, x0 + (nColumn + 1) * kSide, 5 + (nRow + 1) * kSide);
}

void CNX_EditVestraABAPanelButnAssignmentsTab::SourcesChanged(SourceChange change) {
  // The sheet can be left with OK only while the panel has a source.
  const bool bHasSources = GetPanelSourceCount() > 0;
  // An assignment enables OK without counting. An edited key can enable OK but never disables it.
  // A removal matters only when it took the last source; it then falls through to the RemovedAll
  // case, which disables OK and tells the user.
  switch (change) {
    case SourceChange::Assigned: m_pVestraSheet->EnableOK(true); break;
    case SourceChange::KeyEdited:
      if (bHasSources) m_pVestraSheet->EnableOK(true);
      break;
    case SourceChange::Removed:
      if (bHasSources) break;
      [[fallthrough]];
    case SourceChange::RemovedAll:
      m_pVestraSheet->EnableOK(false);
      MessageBox(kNoSourceMessage, kNoSourceCaption, MB_OK | MB_ICONINFORMATION);
      break;
  }
}

bool CNX_EditVestraABAPanelButnAssignmentsTab::ConfirmKeyChange(const ButtonFunctionTriple& before,
                                                                const ButtonFunctionTriple& after) {
  // The question comes up only when a digit index key is about to become something else. A change
  // from one digit index key to another, or of an ordinary key, is accepted at once; for the rest,
  // an answer other than Yes refuses the change.
  if (!CNX_VestraABAPanel::IsDigitIndexKey(before) || CNX_VestraABAPanel::IsDigitIndexKey(after)) return true;
  return MessageBox(kDefaultIndexQuestion, "Edit Vestra ABA", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// ---------------------------------------------------------------- primary inputs

CNX_EditVestraABAWndLevelsTab::CNX_EditVestraABAWndLevelsTab(CNX_EditVestraABAPanel* pSheet)
    : CNX_EditABALevels(pSheet->GetPanel(), PrimaryInputsTemplate(pSheet->GetSelector(), pSheet->IsSmallSet()), pSheet,
                        std::make_unique<VestraPictureBank>(*pSheet->GetVestraPanel())),
      m_pVestraSheet(pSheet) {
  // Help is handled by the sheet, which picks the topic from its recorded page. The message is
  // posted, so this handler returns before the sheet acts, and TRUE marks it as handled.
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               m_pVestraSheet->PostMessage(WM_COMMANDHELP, 0, 0);
               return TRUE;
             }));
}

BOOL CNX_EditVestraABAWndLevelsTab::OnSetActive() {
  // Settings path, function sets and picture area are set before the base class activates the
  // page. The flag is cleared only after the base succeeds, so a refused activation repeats this
  // setup next time.
  if (m_bFirstActivation) {
    SetSettingsPath(CNX_EditVestraABAPanel::GetEditVestraABAIniPath());
    SetKeyFunctionSet(m_pVestraSheet->GetKeyFunctionSet());
    SetDisabledWindowKeyFunctionSet(m_pVestraSheet->GetDisabledWindowKeyFunctionSet());
    FillPictureArea(true);
  }
  const BOOL bResult = CNX_EditABALevels::OnSetActive();
  if (!bResult) return FALSE;
  m_bFirstActivation = false;
  const int nModel = m_pVestraSheet->GetVestraPanel()->GetPanelModel();
  // The first window is selected again only when the model differs from the one last seen;
  // otherwise coming back to the tab leaves the selection alone. The small-screen warning hangs on
  // the same test and so does not appear at every visit.
  if (nModel != m_nModel) {
    // The page always opens on the first window, whatever was selected last.
    m_nModel = nModel;
    ResetToFirstWindow();
    if (IsSmallScreen()) AfxMessageBox(kStatusLevelWarning, MB_OK);
  }
  RefreshConfigurationErrors();
  // Comes last, so that a refused activation is not recorded as the current tab.
  m_pVestraSheet->SetCurrentTab(CNX_EditVestraABAPanel::kPrimaryInputsTab);
  return TRUE;
}

void CNX_EditVestraABAWndLevelsTab::LoadHotSpotPositions() {
  // A new positions object is made before the file is read, so a reload does not build on the
  // earlier object. SaveHotSpotPositions writes to the same path.
  m_pPositions = std::make_unique<CNX_2RU_VestraABAHotSpotPositions>();
  ReadHotSpotFile(ABAEditorDataFile(kPositionFile));
}

void CNX_EditVestraABAWndLevelsTab::SaveHotSpotPositions() { WriteHotSpotFile(ABAEditorDataFile(kPositionFile)); }

void CNX_EditVestraABAWndLevelsTab::LoadPanelPicture() {
  const int nModel = m_pVestraSheet->GetVestraPanel()->GetPanelModel();
  // Models 42 to 44 get "Lvl_sc.BMP" and others, such as 47, "Lvlsvs.BMP". The name is stored
  // before it is resolved to a full path for loading.
  m_strPicture = nModel >= 42 && nModel <= 44 ? "Lvl_sc.BMP" : "Lvlsvs.BMP";
  LoadPictureFile(FindProgramFile(m_strPicture));
}

// ---------------------------------------------------------------- levels

CNX_EditVestraABACtrlLevels::CNX_EditVestraABACtrlLevels(CNX_EditVestraABAPanel* pSheet)
    : CKeyPanelLevelsPage(pSheet,
                          [pSheet] {
                            // The base constructor needs the id before this body runs, so a lambda
                            // called on the spot fetches it: 257 for the large selector, 240
                            // otherwise.
                            UINT ids[4];
                            CNX_EditVestraABAPanel::GetPageTemplates(pSheet->GetSelector(), ids);
                            return ids[2];
                          }(),
                          true) {}

// ---------------------------------------------------------------- name

CNX_EditVestraABAPanelAddrNameTab::CNX_EditVestraABAPanelAddrNameTab(CNX_EditVestraABAPanel* pSheet)
    : CKeyPanelNamePage(pSheet, VestraNameTemplate(pSheet->GetSelector(), pSheet->IsSmallSet()), 628, {47}, false) {}

// The list is hidden after the base call and at each activation, so it stays out of sight even if
// the base shows it. The base result is passed on unchanged.
BOOL CNX_EditVestraABAPanelAddrNameTab::OnSetActive() {
  const BOOL bResult = CKeyPanelNamePage::OnSetActive();
  // The Vestra panel has one style: no style list.
  if (CWnd* pStyles = GetStyleList()) pStyles->ShowWindow(SW_HIDE);
  return bResult;
}

// The new ID is not looked at: every change brings up the same notice.
void CNX_EditVestraABAPanelAddrNameTab::AfterIdChange(int) { MessageBox(kIdMessage, nullptr, MB_OK); }
