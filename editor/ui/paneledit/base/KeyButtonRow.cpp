/*
 * Owns a page's key buttons and keeps their captions, look, fonts and tool tips in step with the
 * key definitions. AddNew builds up the row, and the index of a key there is what Get, Refresh and
 * RebuildToolTips go by. Refresh passes through ShowKey for the look and, if the caption no longer
 * fits, through RefitFonts, which replaces the font manager shared by the whole row.
 */
#include "editor/ui/paneledit/base/KeyButtonRow.h"

#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_ButtonInitializer.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/NXFontManager.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/WinApp.h"

KeyButtonRow::KeyButtonRow() : m_pInitializer(std::make_unique<CNX_ButtonInitializer>()) {
  m_pInitializer->SetColorTable(PanelEditorButtonColors());
}

KeyButtonRow::~KeyButtonRow() = default;

CCustomButton* KeyButtonRow::AddNew(CWnd* pPage, unsigned nId, const RECT& rc) {
  CString caption;
  // The count is taken before the key is added, so the first key reads "1".
  caption.Format("%d", GetCount() + 1);
  auto pKey = std::make_unique<CCustomButton>();
  pKey->Create(nullptr, caption, WS_CHILD, rc, pPage, nId);
  pKey->SetCheck(TRUE);
  pKey->SetWrapAtBlank(TRUE);
  m_keys.push_back(std::move(pKey));
  // The row keeps ownership. The pointer stays good as the vector grows, since only the unique_ptr
  // moves, not the button.
  return m_keys.back().get();
}

CCustomButton* KeyButtonRow::Get(int nKey) const {
  // An index outside the row gives null, which Refresh relies on to ignore it.
  return nKey >= 0 && nKey < GetCount() ? m_keys[static_cast<size_t>(nKey)].get() : nullptr;
}

std::unique_ptr<CNXFontManager> KeyButtonRow::MakeFonts(const std::vector<CCustomButton*>& keys) {
  auto pFonts = std::make_unique<CNXFontManager>();
  LOGFONT font = pFonts->GetFontDescription();
  // Without a hard-panel font the manager keeps its own description. The keys are added before
  // CreateFonts so that it has them all at hand.
  if (PanelEditorHardPanelFont(font)) pFonts->ReadFontRecord(font);
  for (CCustomButton* pKey : keys) pFonts->AddButton(pKey);
  pFonts->CreateFonts();
  return pFonts;
}

void KeyButtonRow::RefitFonts() {
  std::vector<CCustomButton*> keys;
  for (auto& key : m_keys) keys.push_back(key.get());
  // The new manager is complete before the assignment destroys the old one.
  m_pFonts = MakeFonts(keys);
}

void KeyButtonRow::InvalidateAll() {
  for (auto& key : m_keys) key->Invalidate();
}

void KeyButtonRow::ShowKey(CCustomButton& key, int nKey, CNX_ButtonInitializer& initializer, CToolTipCtrl* pToolTips,
                           const CNX_ButtonDefinition& definition) {
  CString caption;
  caption.Format("%d", nKey + 1);
  key.SetText(caption);
  initializer.InitButton(&key, definition.GetFunctionCode(), definition.GetArg1(), definition.GetArg2());
  // The look is already updated here; only the tip is skipped when there is no control or it has
  // no window.
  if (pToolTips == nullptr || !pToolTips->GetWidget()) return;
  CString text;
  definition.GetDisplayText(text);
  pToolTips->UpdateTipText(text, &key);
}

void KeyButtonRow::Refresh(int nKey, const CNX_ButtonDefinition& key, bool bRepaint) {
  CCustomButton* pKey = Get(nKey);
  if (pKey == nullptr) return;
  ShowKey(*pKey, nKey, *m_pInitializer, m_pToolTips.get(), key);
  if (!bRepaint) return;
  // A caption that fits costs one repaint. Otherwise the font changes for the whole row, so every
  // key must be redrawn.
  if (pKey->MeasureCaption()) {
    pKey->Invalidate();
    return;
  }
  CWaitCursor wait;
  RefitFonts();
  InvalidateAll();
}

void KeyButtonRow::RebuildToolTips(CWnd* pPage, const std::vector<CNX_ButtonDefinition>& keys) {
  m_pToolTips = std::make_unique<CToolTipCtrl>();
  // On failure the control object stays without a window, a state ShowKey checks for.
  if (!m_pToolTips->Create(pPage)) return;
  // Stops at the shorter of the two lists: 12 keys with 10 definitions get 10 tools.
  for (size_t k = 0; k < m_keys.size() && k < keys.size(); ++k) {
    CString text;
    keys[k].GetDisplayText(text);
    m_pToolTips->AddTool(m_keys[k].get(), text);
  }
  m_pToolTips->Activate(TRUE);
  // The delay is in milliseconds.
  m_pToolTips->SetDelayTime(TTDT_INITIAL, 200);
}
