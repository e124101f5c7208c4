/*
 * Edits one definition as either Breakaway or Follow and shows the level controls only for
 * Breakaway. A radio button writes the function code and a level box writes one bit of the level
 * mask; the display is then refreshed from the definition, which holds the state. LoadValues sets
 * names and disables what is not allowed, but the boxes first appear in PlaceMore, since
 * ShowControl shows only controls that have a place.
 */
#include "editor/ui/paneledit/buttons/NX_EditBreakAwayButton.h"

#include "common/NXBitFlag.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/utilities/NX_IniFile.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/widgets/IniControlLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Static.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditBreakAwayButton, CNX_EditButtonFuncWnd)

namespace {

// These are function codes, and they also index the bits of m_allowed.
constexpr int kBreakaway = 14;
constexpr int kFollow = 15;
constexpr int kMaxLevels = 16;

}  // namespace

CNX_EditBreakAwayButton::CNX_EditBreakAwayButton() {
  MapCommand(IDC_BREAKAWAY, [this] { OnKindClicked(kBreakaway); });
  MapCommand(IDC_FOLLOW, [this] { OnKindClicked(kFollow); });
  // Ids 520 to 535 are mapped whatever the number of boxes, so OnLevelClicked checks the index
  // against the boxes really made.
  MapCommandRange(IDC_FIRST_LEVEL, IDC_FIRST_LEVEL + kMaxLevels - 1,
                  [this](UINT nID) { OnLevelClicked(static_cast<int>(nID - IDC_FIRST_LEVEL)); });
}

void CNX_EditBreakAwayButton::CreateControls() {
  AddButton("Breakaway", IDC_BREAKAWAY, BS_AUTORADIOBUTTON | WS_GROUP, "BreakAway");
  AddButton("Follow", IDC_FOLLOW, BS_AUTORADIOBUTTON, "Follow", true, false);
  m_levelFrame.push_back(AddButton("Levels Controlled", 100, BS_GROUPBOX, "LevelsControlledGroupBox", true, false));
  m_levelFrame.push_back(AddButton("Level Statused", 110, BS_GROUPBOX, "LevelStatusedGroupBox", true, false));
  // A panel of 20 levels gets 16 boxes, one of 8 gets 8, and a count of zero or less gets none.
  const int nLevels = m_nLevelCount < kMaxLevels ? m_nLevelCount : kMaxLevels;
  for (int n = 0; n < nLevels; ++n) {
    CString text;
    text.Format("Level %d", n);
    // The null key makes PlaceControls pass the box over; its place is worked out in PlaceMore.
    m_levels.push_back(AddButton(text, IDC_FIRST_LEVEL + n, BS_AUTOCHECKBOX, nullptr, false));
  }
  m_pStatused = AddStatic("", IDC_STATUSED, "LevelStatused");
  m_levelFrame.push_back(m_pStatused);
}

void CNX_EditBreakAwayButton::LoadValues() {
  const int nCode = m_pDefinition->GetFunctionCode();
  if (nCode == kBreakaway) m_pDialog->CheckRadioButton(IDC_BREAKAWAY, IDC_FOLLOW, IDC_BREAKAWAY);
  if (nCode == kFollow) m_pDialog->CheckRadioButton(IDC_BREAKAWAY, IDC_FOLLOW, IDC_FOLLOW);
  const CNX_EditorContext& ctx = GetEditorContext();
  const DWORD dwEnables = ctx.GetLevelEnables();
  for (size_t n = 0; n < m_levels.size(); ++n) {
    // Levels that are not enabled keep the text "Level n" from CreateControls.
    if (dwEnables & (1u << n)) {
      CString name;
      if (ctx.GetLevelName(static_cast<int>(n), name)) m_levels[n]->SetWindowText(name);
    }
    if (!m_allowed.TestBit(kBreakaway)) m_levels[n]->EnableWindow(FALSE);
  }
  if (!m_allowed.TestBit(kBreakaway)) m_pDialog->GetDlgItem(IDC_BREAKAWAY)->EnableWindow(FALSE);
  if (!m_allowed.TestBit(kFollow)) m_pDialog->GetDlgItem(IDC_FOLLOW)->EnableWindow(FALSE);
}

// The level boxes in a grid of four rows from the first box's place: 8
// levels make two columns, 16 levels four narrower ones.
void CNX_EditBreakAwayButton::PlaceMore(CIniControlLayout& layout) {
  CNX_IniFile* pIni = layout.GetIniFile();
  if (!pIni || m_levels.empty()) return;
  POINT pos{}, step{};
  SIZE size{};
  pIni->GetPoint(GetSection(), "FirstLevelControlledPos", pos);
  pIni->GetSize(GetSection(), "FirstLevelControlledSize", size);
  pIni->GetPoint(GetSection(), "LevelsControlledOffset", step);
  // Without the grid's keys the boxes stay hidden.
  if (size.cx <= 0 || size.cy <= 0 || step.y <= 0) return;
  CRect first(pos.x, pos.y, pos.x + size.cx, pos.y + size.cy);
  // The file gives dialog units, while MoveWindow needs pixels.
  m_pDialog->MapDialogRect(&first);
  // The shift of 17 and the width of 65 are applied after the mapping and so are pixels. The step
  // of 43 is still in dialog units and is mapped below.
  if (m_levels.size() > 8) {
    first.OffsetRect(-17, 0);
    first.right = first.left + 65;
    step.x = 43;
  }
  CRect steps(0, 0, step.x, step.y);
  m_pDialog->MapDialogRect(&steps);
  for (size_t n = 0; n < m_levels.size(); ++n) {
    CRect rc = first;
    // The grid fills column by column: level 6 goes to column 1, row 2, and level 13 to column 3,
    // row 1.
    rc.OffsetRect(static_cast<int>(n / 4) * steps.Width(), static_cast<int>(n % 4) * steps.Height());
    m_levels[n]->MoveWindow(&rc);
    // This must come before RefreshLevels, because ShowControl hides a box that is not marked as
    // placed.
    MarkPlaced(m_levels[n]);
  }
  RefreshLevels();
}

void CNX_EditBreakAwayButton::RefreshLevels() {
  const bool bBreakaway = m_pDefinition->GetFunctionCode() == kBreakaway;
  for (CWnd* p : m_levelFrame) ShowControl(p, bBreakaway);
  for (CButton* p : m_levels) ShowControl(p, bBreakaway);
  if (!bBreakaway) return;
  const DWORD dwMask = m_pDefinition->GetBreakawayLevels().Value();
  const DWORD dwEnables = GetEditorContext().GetLevelEnables();
  for (size_t n = 0; n < m_levels.size(); ++n) {
    const DWORD bit = 1u << n;
    // A level that is in the mask but not enabled shows unchecked, yet stays in the definition.
    // With mask 0x0B and enables 0x03, boxes 0 and 1 are checked and box 3 is not.
    m_levels[n]->SetCheck((dwMask & dwEnables & bit) ? BST_CHECKED : BST_UNCHECKED);
    if (!(dwEnables & bit)) m_levels[n]->EnableWindow(FALSE);
  }
  RefreshStatused();
}

void CNX_EditBreakAwayButton::RefreshStatused() {
  if (m_pDefinition->GetFunctionCode() != kBreakaway) return;
  const int nLevel = CNX_ButtonDefinition::FirstCommonLevel(GetEditorContext().GetLevelEnables(),
                                                            m_pDefinition->GetBreakawayLevels().Value());
  CString name;
  // A negative level stands for no level in common; that case and a missing or empty name both
  // show dashes.
  if (nLevel < 0 || !GetEditorContext().GetLevelName(nLevel, name) || name.IsEmpty()) name = "--------";
  m_pStatused->SetWindowText(name);
  m_pStatused->UpdateWindow();
}

void CNX_EditBreakAwayButton::OnKindClicked(int nCode) {
  // The code is stored first because RefreshLevels reads it back from the definition.
  m_pDefinition->SetFunctionCode(nCode);
  RefreshLevels();
}

void CNX_EditBreakAwayButton::OnLevelClicked(int nLevel) {
  if (nLevel < 0 || nLevel >= static_cast<int>(m_levels.size())) return;
  CNXBitFlag mask = m_pDefinition->GetBreakawayLevels();
  // Only the clicked bit changes, so bits of disabled levels survive. Unchecking box 1 turns 0x0B
  // into 0x09, with bit 3 kept.
  mask.SetBit(nLevel, m_levels[nLevel]->GetCheck() == BST_CHECKED ? 1 : 0);
  m_pDefinition->SetBreakawayLevels(mask);
  RefreshStatused();
}
