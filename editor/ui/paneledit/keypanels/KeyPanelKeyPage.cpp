/*
 * Shows two keys of the panel as buttons over an optional picture and lets the user edit them. The
 * first activation builds the picture, buttons and tooltips; every activation then refreshes both
 * keys from the key store that the sheet holds. A click arrives in OnCommand, is posted back to
 * the page as WM_EDIT_KEY and opens the key-function dialog. An accepted definition is written to
 * the store first and the button is redrawn from there.
 */
#include <algorithm>

#include "editor/model/panels/HardControlPanel.h"
#include "editor/model/panels/NX_ButtonInitializer.h"
#include "editor/ui/paneledit/base/KeyButtonRow.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/keypanels/KeyPanelPages.h"
#include "editor/ui/paneledit/keypanels/KeyPanelTemplates.h"
#include "editor/ui/paneledit/buttons/NXEditButtonFunction.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/NXFontManager.h"
#include "editor/widgets/NX_DIBitmap.h"
#include "platform/core/Paths.h"
#include "platform/ui/DC.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CKeyPanelKeyPage, CNX_EditPropertyPage)

CKeyPanelKeyPage::CKeyPanelKeyPage(CKeyPanelSheet* pSheet, const KeyPageValues& values, bool bSmall)
    : CNX_EditPropertyPage(pSheet->GetPanel(), KeyPageTemplate(values, bSmall), pSheet), m_pSheet(pSheet),
      m_values(values), m_pFonts(std::make_unique<CNXFontManager>()) {
  MapMessage(keypage::WM_EDIT_KEY, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM wParam, LPARAM) -> LRESULT {
               EditKeyFunction(static_cast<int>(wParam));
               return 0;
             }));
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               m_pSheet->PostMessage(WM_COMMANDHELP, 0, 0);
               return TRUE;
             }));
}

CKeyPanelKeyPage::~CKeyPanelKeyPage() = default;

// Null for an index other than 0 or 1, and also before the first activation, which creates the
// buttons.
CCustomButton* CKeyPanelKeyPage::GetKeyButton(int nKey) const {
  return nKey >= 0 && nKey < 2 ? m_keys[nKey].get() : nullptr;
}

bool CKeyPanelKeyPage::HasPicture() const { return m_pPicture != nullptr; }

BOOL CKeyPanelKeyPage::OnSetActive() {
  // The controls wait for the first activation because they take their positions from the page's
  // placeholder windows.
  if (m_bFirst) {
    m_bFirst = false;
    FirstActivation();
  }
  RefreshKeys();
  const BOOL bResult = CNX_EditPropertyPage::OnSetActive();
  m_pSheet->SetActivePageIndex();
  return bResult;
}

void CKeyPanelKeyPage::FirstActivation() {
  // A page without a picture (the XY auxiliary keys) has none to load.
  auto pPicture = m_values.picture != nullptr && *m_values.picture != '\0'
                      ? std::make_unique<CNX_DIBitmap>(FindProgramFile(m_values.picture))
                      : nullptr;
  // m_pPicture is set only after a successful load, so OnPaint and HasPicture treat a failed load
  // like a page without a picture.
  if (pPicture && pPicture->Load()) {
    CSize size;
    pPicture->GetSize(size);
    // The picture is drawn at 95% from (20, 20), with fractions cut off: a 410x210 bitmap gives
    // 389x199, so the rectangle is (20, 20, 409, 219).
    m_rcPicture = CRect(20, 20, 20 + static_cast<int>(size.cx * 0.95), 20 + static_cast<int>(size.cy * 0.95));
    m_pPicture = std::move(pPicture);
  }
  m_pInitializer = std::make_unique<CNX_ButtonInitializer>();
  m_pInitializer->SetColorTable(PanelEditorButtonColors());
  for (int i = 0; i < 2; ++i) {
    m_keys[i] = std::make_unique<CCustomButton>();
    CRect rc;
    if (CWnd* pPlace = GetDlgItem(m_values.placeholders[i])) {
      pPlace->GetWindowRect(&rc);
      ScreenToClient(&rc);
    }
    m_keys[i]->Create(nullptr, i == 0 ? "1" : "2", WS_CHILD, rc, this, static_cast<UINT>(m_values.keyIds[i]));
    m_keys[i]->SetCheck(TRUE);
    m_keys[i]->SetWrapAtBlank(TRUE);
    m_keys[i]->ShowWindow(SW_SHOW);
  }
  if (CWnd* pFrame = GetDlgItem(IDC_WARNING)) {
    CRect rc;
    pFrame->GetWindowRect(&rc);
    ScreenToClient(&rc);
    SetErrorTextRect(CRect(rc.left + 20, rc.top + 20, rc.right - 20, rc.bottom - 35));
  }
  m_pToolTips = std::make_unique<CToolTipCtrl>();
  if (m_pToolTips->Create(this)) {
    // The tools are registered by button, so this has to follow the loop that creates them.
    for (int i = 0; i < 2; ++i) m_pToolTips->AddTool(m_keys[i].get(), GetKeyDescription(i));
    m_pToolTips->Activate(TRUE);
    m_pToolTips->SetDelayTime(TTDT_INITIAL, 200);
  }
}

CString CKeyPanelKeyPage::GetKeyDescription(int nKey) const {
  // nKey counts within the page: with firstKey 2, key 1 of the page is key 3 of bank 0.
  return m_pSheet->GetKeyToolTip(m_pSheet->Keys().GetKey(0, m_values.firstKey + nKey));
}

void CKeyPanelKeyPage::RefreshKey(int nKey, bool bRepaint) {
  CCustomButton* pKey = GetKeyButton(nKey);
  if (pKey == nullptr) return;
  // The number goes in first because ShowKeyReferenceName leaves the caption alone when the key
  // has no name; an earlier name could otherwise stay.
  pKey->SetText(nKey == 0 ? "1" : "2");
  const CNX_ButtonDefinition key = m_pSheet->Keys().GetKey(0, m_values.firstKey + nKey);
  m_pInitializer->InitButton(pKey, key.GetFunctionCode(), key.GetArg1(), key.GetArg2());
  m_pSheet->ShowKeyReferenceName(pKey, key);
  if (m_pToolTips && m_pToolTips->GetWidget()) m_pToolTips->UpdateTipText(GetKeyDescription(nKey), pKey);
  if (!bRepaint) return;
  // If MeasureCaption succeeds, repainting this key is enough. Otherwise the fonts are made anew
  // for both keys together, so both are repainted.
  if (pKey->MeasureCaption()) {
    pKey->Invalidate();
    return;
  }
  CWaitCursor wait;
  UpdateKeyFonts();
  for (auto& key : m_keys) key->Invalidate();
}

void CKeyPanelKeyPage::UpdateKeyFonts() { m_pFonts = KeyButtonRow::MakeFonts({m_keys[0].get(), m_keys[1].get()}); }

void CKeyPanelKeyPage::RefreshKeys() {
  for (int i = 0; i < 2; ++i) RefreshKey(i, false);
}

BOOL CKeyPanelKeyPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  for (int i = 0; i < 2; ++i) {
    if (nId != m_values.keyIds[i] || HIWORD(wParam) != BN_CLICKED) continue;
    // The dialog opens once the click is over.
    PostMessage(keypage::WM_EDIT_KEY, static_cast<WPARAM>(i), 0);
    return TRUE;
  }
  return CNX_EditPropertyPage::OnCommand(wParam, lParam);
}

BOOL CKeyPanelKeyPage::PreTranslateMessage(MSG* pMsg) {
  // The tooltip control learns of mouse moves over the keys only through the messages relayed
  // here.
  if (m_pToolTips && m_pToolTips->GetWidget()) m_pToolTips->RelayEvent(pMsg);
  return CNX_EditPropertyPage::PreTranslateMessage(pMsg);
}

void CKeyPanelKeyPage::EditKeyFunction(int nKey) {
  if (nKey < 0 || nKey > 1) return;
  KeyPanelKeys& keys = m_pSheet->Keys();
  // The dialog edits this copy, so Cancel leaves the stored key as it was.
  CNX_ButtonDefinition key = keys.GetKey(0, m_values.firstKey + nKey);
  CNXEditButtonFunction dlg(this);
  dlg.SetLevelCount(m_pSheet->GetPanel()->GetLevelCount());
  dlg.SetButtonDefinition(&key);
  dlg.SetIniFilePath(CNXEditButtonFunction::GetEditButtonIniPath());
  dlg.SetTagSet(m_pSheet->GetFunctionSet(m_values.kind));
  CNXTag used;
  if (m_values.offersUsedDestinations && m_pSheet->CollectUsedDestinations(used)) dlg.SetDestinationTagSet(used);
  const CNX_ButtonDefinition former = key;
  m_pSheet->PrepareKeyDialog(dlg, former);
  if (dlg.DoModal() == IDOK) {
    m_pSheet->SettleKeyDialog(dlg, former, key);
    // Must come before RefreshKey and UpdateValidLevels, since RefreshKey reads the definition
    // back from the store and the levels are worked out from the stored keys.
    keys.SetKey(0, m_values.firstKey + nKey, key);
    RefreshKey(nKey, true);
    if (m_values.recomputesLevels) {
      keys.UpdateValidLevels();
      // A Breakaway key locks the levels list; without one the list is enabled and filled again.
      if (keys.HasBreakawayKey()) m_pSheet->DisableLevelsList();
      else m_pSheet->RefreshLevelsList();
    }
  }
  // Salvo names may have been edited in the dialog.
  for (int i = 0; i < 2; ++i)
    if (keys.GetKey(0, m_values.firstKey + i).GetFunctionCode() == CNX_ButtonDefinition::kSalvo) RefreshKey(i, true);
  // Runs after Cancel too.
  CheckErrors();
}

void CKeyPanelKeyPage::OnPaint() {
  CPaintDC dc(this);
  if (m_pPicture) m_pPicture->Draw(&dc, m_rcPicture);
}
