/*
 * Shows the four fixed keys of an ABA panel over a picture and lets the user change what each
 * does. The controls are built on the first activation, not in the constructor, so the key row and
 * picture are null until then. The page keeps no copy of the key definitions: each redraw reads
 * them from the panel, so an edit must be stored there before its key is refreshed. A click posts
 * a message carrying the key index, and its handler runs the modal dialog.
 */
#include "editor/ui/paneledit/aba/NX_EditABAPanelFunctionKeysTab.h"

#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/PanelButtonValidator.h"
#include "editor/ui/paneledit/aba/ABAPageTemplates.h"
#include "editor/ui/paneledit/aba/NX_EditABAPanel.h"
#include "editor/ui/paneledit/base/KeyButtonRow.h"
#include "editor/ui/paneledit/buttons/NXEditButtonFunction.h"
#include "editor/ui/paneledit/keypanels/KeyPanelPages.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/NX_DIBitmap.h"
#include "platform/core/Paths.h"
#include "platform/ui/DC.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CNX_EditABAPanelFunctionKeysTab, CNX_EditPropertyPage)

namespace {
// The position here is the key index used throughout the page and passed to the panel: 0 is left
// lock, 1 left shift, 2 right lock, 3 right shift. Reordering the entries would put keys over the
// wrong placeholders.
constexpr int kPlaceholders[CNX_EditABAPanelFunctionKeysTab::kKeys] = {
    abatemplates::ids::kPlaceLeftLock, abatemplates::ids::kPlaceLeftShift, abatemplates::ids::kPlaceRightLock,
    abatemplates::ids::kPlaceRightShift};
}  // namespace

CNX_EditABAPanelFunctionKeysTab::CNX_EditABAPanelFunctionKeysTab(CNX_EditABAPanel* pSheet)
    : CNX_EditABAPanelFunctionKeysTab(pSheet, abatemplates::FunctionKeysTemplate(pSheet->IsSmallSet()), kFirstKeyId) {}

CNX_EditABAPanelFunctionKeysTab::CNX_EditABAPanelFunctionKeysTab(CNX_EditABAPanel* pSheet, const DialogTemplate& tmpl,
                                                                 int nFirstKeyId)
    : CNX_EditPropertyPage(pSheet->GetPanel(), tmpl, pSheet), m_pSheet(pSheet), m_nFirstKeyId(nFirstKeyId) {
  MapKeyEditAndHelp(keypage::WM_EDIT_KEY, [this](int nKey) { EditKeyFunction(nKey); }, pSheet);
}

CNX_EditABAPanelFunctionKeysTab::~CNX_EditABAPanelFunctionKeysTab() = default;

// Returns null before the first activation.
CCustomButton* CNX_EditABAPanelFunctionKeysTab::GetKeyButton(int nKey) const {
  return m_pKeys ? m_pKeys->Get(nKey) : nullptr;
}

BOOL CNX_EditABAPanelFunctionKeysTab::OnSetActive() {
  // Remembered separately because m_bFirst is cleared before the second pass below needs it.
  const bool bFirst = m_bFirst;
  if (m_bFirst) {
    m_bFirst = false;
    FirstActivation();
  }
  for (int k = 0; k < kKeys; ++k) RefreshKey(k, false);
  const BOOL bResult = CNX_EditPropertyPage::OnSetActive();
  // On the first activation the new keys are refreshed again, this time with a repaint, after the
  // base class has activated the page.
  if (bFirst)
    for (int k = 0; k < kKeys; ++k) RefreshKey(k, true);
  m_pSheet->SetCurrentTab(CNX_EditABAPanel::kFunctionKeysTab);
  return bResult;
}

CString CNX_EditABAPanelFunctionKeysTab::PictureOf(int nModel) const {
  return nModel >= 42 && nModel <= 44 ? "func_sc.bmp" : "abafk.bmp";
}

// Scales the picture to 95 percent and drops the fraction: a width of 101 gives 95.95, cut to 95,
// so the right edge lies at 115.
CRect CNX_EditABAPanelFunctionKeysTab::PictureRect(const CSize& size) const {
  return CRect(20, 20, 20 + static_cast<int>(size.cx * 0.95), 20 + static_cast<int>(size.cy * 0.95));
}

void CNX_EditABAPanelFunctionKeysTab::FirstActivation() {
  m_strPicture = PictureOf(m_pSheet->GetABAPanel()->GetPanelModel());
  auto pPicture = std::make_unique<CNX_DIBitmap>(FindProgramFile(m_strPicture));
  // If loading fails, m_pPicture stays null and the page works without a background.
  if (pPicture->Load()) {
    CSize size;
    pPicture->GetSize(size);
    m_rcPicture = PictureRect(size);
    m_pPicture = std::move(pPicture);
  }
  m_pKeys = std::make_unique<KeyButtonRow>();
  std::vector<CNX_ButtonDefinition> keys;
  for (int k = 0; k < kKeys; ++k) {
    CRect rc;
    if (CWnd* pPlace = GetDlgItem(kPlaceholders[k])) {
      // The placeholder's rectangle comes in screen coordinates, while a child control is placed
      // relative to the page.
      pPlace->GetWindowRect(&rc);
      ScreenToClient(&rc);
    }
    m_pKeys->AddNew(this, static_cast<UINT>(m_nFirstKeyId + k), rc)->ShowWindow(SW_SHOW);
    keys.push_back(KeyAt(k));
  }
  m_pKeys->RefitFonts();
  m_pKeys->RebuildToolTips(this, keys);
}

CNX_ButtonDefinition CNX_EditABAPanelFunctionKeysTab::KeyAt(int nKey) const {
  const ButtonFunctionTriple t = m_pSheet->GetABAPanel()->GetFixedKeyDefinition(nKey);
  return CNX_ButtonDefinition(t.code, t.arg1, t.arg2);
}

// Does nothing until the first activation has created the keys.
void CNX_EditABAPanelFunctionKeysTab::RefreshKey(int nKey, bool bRepaint) {
  if (m_pKeys) m_pKeys->Refresh(nKey, KeyAt(nKey), bRepaint);
}

BOOL CNX_EditABAPanelFunctionKeysTab::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  // With the first id 201, for example, a click on control 203 posts index 2, the right lock key.
  if (HIWORD(wParam) == BN_CLICKED && nId >= m_nFirstKeyId && nId < m_nFirstKeyId + kKeys) {
    // The dialog opens once the click is over.
    PostMessage(keypage::WM_EDIT_KEY, static_cast<WPARAM>(nId - m_nFirstKeyId), 0);
    return TRUE;
  }
  return CNX_EditPropertyPage::OnCommand(wParam, lParam);
}

BOOL CNX_EditABAPanelFunctionKeysTab::PreTranslateMessage(MSG* pMsg) {
  if (m_pKeys && m_pKeys->GetToolTips() && m_pKeys->GetToolTips()->GetWidget()) m_pKeys->GetToolTips()->RelayEvent(pMsg);
  return CNX_EditPropertyPage::PreTranslateMessage(pMsg);
}

void CNX_EditABAPanelFunctionKeysTab::EditKeyFunction(int nKey) {
  if (nKey < 0 || nKey >= kKeys) return;
  CNX_ABAPanel* pPanel = m_pSheet->GetABAPanel();
  const ButtonFunctionTriple t = pPanel->GetFixedKeyDefinition(nKey);
  // The dialog edits this local copy, so cancelling leaves the panel's definition as it was.
  CNX_ButtonDefinition key(t.code, t.arg1, t.arg2);
  CNXEditButtonFunction dlg(this);
  dlg.SetLevelCount(pPanel->GetLevelCount());
  dlg.SetButtonDefinition(&key);
  dlg.SetIniFilePath(CNXEditButtonFunction::GetEditButtonIniPath());
  dlg.SetTagSet(m_pSheet->GetKeyFunctionSet());
  dlg.SetPageCount(pPanel->GetPageCount());
  dlg.SetPageButtonCount(CPanelButtonValidator::CountPageButtons(pPanel));
  if (dlg.DoModal() == IDOK) {
    pPanel->SetFixedKeyDefinition(nKey, {key.GetFunctionCode(), key.GetArg1(), key.GetArg2()});
    // A changed page count is taken over only when the key ends up as a page key.
    if (key.GetFunctionCode() == CNX_ButtonDefinition::kPage && dlg.GetPageCount() != pPanel->GetPageCount())
      pPanel->SetPageCount(dlg.GetPageCount());
    RefreshKey(nKey, true);
  }
  // Salvo names may have been edited in the dialog.
  for (int k = 0; k < kKeys; ++k)
    if (pPanel->GetFixedKeyDefinition(k).code == CNX_ButtonDefinition::kSalvo) RefreshKey(k, true);
  // Runs after a cancelled dialog too, as does the salvo loop above.
  RefreshConfigurationErrors();
}

void CNX_EditABAPanelFunctionKeysTab::OnPaint() {
  // Constructed even without a picture, because it validates the update region; otherwise Windows
  // would keep sending WM_PAINT.
  CPaintDC dc(this);
  if (m_pPicture) m_pPicture->Draw(&dc, m_rcPicture);
}
