/*
 * Edits a source window's definition directly: a click or selection is stored at once, with no
 * separate apply step. ShowControls creates the controls on its first call, then places and
 * refills them from the definition. Changes in the level list can move the effective level, so the
 * status box is synchronised after each one. Checks set by code raise the same notification as the
 * user's clicks, and OnNotify tells them apart by comparing with the definition.
 */
#include "editor/ui/panels/NX_EditSourceWindowDefinition.h"

#include "common/NXBitFlag.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/panels/NX_WindowDefinition.h"
#include "editor/widgets/NX_ComboBox.h"
#include "platform/ui/Button.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditSourceWindowDefinition, CNX_EditWindowDefinitionWnd)

namespace {
const CRect kPlaceholder(0, 0, 10, 10);
}  // namespace

CNX_EditSourceWindowDefinition::CNX_EditSourceWindowDefinition() = default;
CNX_EditSourceWindowDefinition::~CNX_EditSourceWindowDefinition() {
  // The controls go before the window that holds them.
  m_pLevels.reset();
  m_pFollow.reset();
  m_pStatusBox.reset();
  m_pControlledGroup.reset();
  m_pStatusGroup.reset();
}

// A definition of another kind gives null, and the fill and message handlers then leave it alone.
// The controls show the new definition only after the next ShowControls.
void CNX_EditSourceWindowDefinition::SetDefinition(CNX_WindowDefinition* pDefinition) {
  m_pDefinition = dynamic_cast<CNX_SourceWindowDefinition*>(pDefinition);
}

void CNX_EditSourceWindowDefinition::ShowControls() {
  CreateControls();
  PlaceControls();
  FillControls();
}

void CNX_EditSourceWindowDefinition::CreateControls() {
  // The five controls are created together, so the first one stands for all of them.
  if (m_pStatusGroup) return;
  m_pStatusGroup = std::make_unique<CButton>();
  // Both group boxes share their ID with the status box, so a lookup by ID would be ambiguous; the
  // code uses the member pointers instead.
  m_pStatusGroup->Create("Status Level", WS_CHILD | BS_GROUPBOX, kPlaceholder, this, IDC_STATUS_LEVEL);
  m_pControlledGroup = std::make_unique<CButton>();
  m_pControlledGroup->Create("Controlled Levels", WS_CHILD | BS_GROUPBOX, kPlaceholder, this, IDC_STATUS_LEVEL);
  m_pStatusBox = std::make_unique<CNX_ComboBox>();
  m_pStatusBox->Create(WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, kPlaceholder, this, IDC_STATUS_LEVEL);
  m_pFollow = std::make_unique<CButton>();
  m_pFollow->Create("Follow Lowest Controlled Level", WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX, kPlaceholder, this,
                    IDC_FOLLOW_LOWEST);
  m_pLevels = std::make_unique<CListCtrl>();
  m_pLevels->Create(WS_CHILD | WS_BORDER | WS_TABSTOP | LVS_LIST, kPlaceholder, this, IDC_LEVEL_LIST);
  m_pLevels->SetExtendedStyle(LVS_EX_CHECKBOXES);
  for (CWnd* control : {static_cast<CWnd*>(m_pStatusGroup.get()), static_cast<CWnd*>(m_pControlledGroup.get()),
                        static_cast<CWnd*>(m_pStatusBox.get()), static_cast<CWnd*>(m_pFollow.get()),
                        static_cast<CWnd*>(m_pLevels.get())})
    TakeDialogFont(control);
}

void CNX_EditSourceWindowDefinition::PlaceControls() {
  // The follow check box is hidden along with the status level; the controlled levels are shown in
  // either case.
  const BOOL showStatus = !IsStatusLevelHidden();
  Place(kSection, "StatusLevelGroupBox", m_pStatusGroup.get(), showStatus);
  Place(kSection, "StatusLevel", m_pStatusBox.get(), showStatus);
  Place(kSection, "FollowControlledLevels", m_pFollow.get(), showStatus);
  Place(kSection, "ControlledLevelGroupBox", m_pControlledGroup.get(), TRUE);
  Place(kSection, "ControlledLevels", m_pLevels.get(), TRUE);
}

void CNX_EditSourceWindowDefinition::FillControls() {
  if (!m_pDefinition || !m_pLevels) return;
  const CNX_EditorContext& ctx = GetEditorContext();
  const DWORD enables = ctx.GetLevelEnables();
  CNXBitFlag controlled;
  m_pDefinition->GetControlledLevels(controlled);
  m_pLevels->DeleteAllItems();
  m_pStatusBox->ResetContent();
  // The enables are one 32-bit mask, so the loop stops at 32, where the shift would be undefined.
  // Disabled levels are skipped, so rows and levels differ: with enables 0x5, levels 0 and 2 stand
  // in rows 0 and 1. The item data holds the real level.
  for (int level = 0; level < GetLevelCount() && level < 32; ++level) {
    if (!(enables & (1u << level))) continue;
    CString name;
    ctx.GetLevelName(level, name);
    const int item = m_pLevels->InsertItem(m_pLevels->GetItemCount(), name);
    // Must come before SetCheck, whose notification makes OnNotify read the level from the item
    // data. With the data unset, the check could be stored for the wrong level.
    m_pLevels->SetItemData(item, static_cast<DWORD_PTR>(level));
    m_pLevels->SetCheck(item, controlled.TestBit(level) ? TRUE : FALSE);
    m_pStatusBox->AddItem(name, level);
  }
  m_pStatusBox->SelectItemData(m_pDefinition->GetEffectiveLevel());
  const BOOL follow = m_pDefinition->GetFollowLowest() ? TRUE : FALSE;
  m_pFollow->SetCheck(follow ? BST_CHECKED : BST_UNCHECKED);
  // While the status follows the controlled levels, it is not the user's to choose.
  m_pStatusBox->EnableWindow(!follow);
}

// Selects the effective level again if the box shows another one or has no selection. Callers must
// have checked that there is a definition.
void CNX_EditSourceWindowDefinition::SyncStatusBox() {
  const int effective = m_pDefinition->GetEffectiveLevel();
  if (m_pStatusBox->GetSelectedItemData() != effective || m_pStatusBox->GetCurSel() < 0)
    m_pStatusBox->SelectItemData(effective);
}

BOOL CNX_EditSourceWindowDefinition::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!m_pDefinition) return CNX_EditWindowDefinitionWnd::OnCommand(wParam, lParam);
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDC_FOLLOW_LOWEST && code == BN_CLICKED) {
    // The box toggles itself before it sends the click, so this is already the new state.
    const BOOL on = m_pFollow->GetCheck() == BST_CHECKED;
    m_pDefinition->SetFollowLowest(on ? 1 : 0);
    if (on) SyncStatusBox();
    m_pStatusBox->EnableWindow(!on);
    return TRUE;
  }
  if (id == IDC_STATUS_LEVEL && code == CBN_SELCHANGE) {
    const int level = m_pStatusBox->GetSelectedItemData();
    if (level != CB_ERR) m_pDefinition->SetStatusLevel(level);
    return TRUE;
  }
  return CNX_EditWindowDefinitionWnd::OnCommand(wParam, lParam);
}

BOOL CNX_EditSourceWindowDefinition::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!m_pDefinition || !header || header->idFrom != IDC_LEVEL_LIST || header->code != LVN_ITEMCHANGED)
    return CNX_EditWindowDefinitionWnd::OnNotify(wParam, lParam, pResult);
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
  *pResult = 0;
  // Changes other than state do not matter here, and an item of -1 names no single row whose level
  // could be read.
  if (!(change->uChanged & LVIF_STATE) || change->iItem < 0) return TRUE;
  const int level = static_cast<int>(m_pLevels->GetItemData(change->iItem));
  CNXBitFlag controlled;
  m_pDefinition->GetControlledLevels(controlled);
  const BOOL isControlled = controlled.TestBit(level) ? TRUE : FALSE;
  // The state image sits in bits 12 to 15: 1 is unchecked, 2 is checked, so 0x2000 >> 12 gives 2.
  // An old image of 0 is no toggle, and the row is then set to what the definition holds.
  if (change->uOldState & LVIS_STATEIMAGEMASK) {
    // The user toggled the check box.
    const BOOL checked = ((change->uNewState & LVIS_STATEIMAGEMASK) >> 12) == 2;
    // Stops the echo of SetCheck calls made here and in FillControls: they match the definition,
    // so nothing is written.
    if (checked == isControlled) return TRUE;
    // Starts from the stored set and changes one bit, so levels the list leaves out keep their
    // bits.
    CNXBitFlag stored = m_pDefinition->GetStoredControlledLevels();
    if (checked) stored.SetBit(level);
    else stored.SetBit(level, 0);
    m_pDefinition->SetControlledLevels(stored);
    // The new set may have changed the effective level, for instance when the lowest controlled
    // level is followed.
    SyncStatusBox();
  } else {
    // The item is being set up.
    m_pLevels->SetCheck(change->iItem, isControlled);
  }
  return TRUE;
}
