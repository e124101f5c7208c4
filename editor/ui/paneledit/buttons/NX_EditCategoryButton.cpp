/*
 * Edits the category and index of a key through two drop-down lists. Loading fills both from the
 * editor context's name tables and stores each table number as the item data of its entry.
 * Selection goes through that number in both directions, because list positions do not match table
 * numbers. A pick by the user is written straight into the working definition by the change
 * handlers.
 */
#include "editor/ui/paneledit/buttons/NX_EditCategoryButton.h"

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/UiMessages.h"

IMPLEMENT_DYNAMIC(CNX_EditCategoryButton, CNX_EditButtonFuncWnd)

namespace {

// "None" (-1), then every named entry of a table with its number.
template <class Getter>
void FillNames(CComboBox& list, int nCount, Getter getName) {
  list.SetRedraw(FALSE);
  list.ResetContent();
  list.SetItemData(list.AddString("None"), static_cast<DWORD_PTR>(-1));
  for (int n = 0; n < nCount; ++n) {
    CString name;
    // Unnamed entries are skipped, so positions drift from numbers: with names only at 0 and 3, an
    // unsorted list holds -1, 0 and 3 at positions 0, 1 and 2.
    if (!getName(n, name) || name.IsEmpty()) continue;
    list.SetItemData(list.AddString(name), static_cast<DWORD_PTR>(n));
  }
  list.SetRedraw(TRUE);
}

// Selects the entry of the id; none when the id has no entry.
void SelectId(CComboBox& list, int nId) {
  list.SetCurSel(-1);
  for (int i = 0; i < list.GetCount(); ++i) {
    if (static_cast<int>(list.GetItemData(i)) == nId) {
      list.SetCurSel(i);
      return;
    }
  }
}

// Returns -2 for no selection, since -1 is already the value of "None" and must be storable.
int SelectedId(const CComboBox& list) {
  const int nSel = list.GetCurSel();
  return nSel < 0 ? -2 : static_cast<int>(list.GetItemData(nSel));
}

}  // namespace

CNX_EditCategoryButton::CNX_EditCategoryButton() {
  MapControl(CBN_SELCHANGE, IDC_CATEGORY, [this] { OnCategoryChanged(); });
  MapControl(CBN_SELCHANGE, IDC_INDEX, [this] { OnIndexChanged(); });
}

void CNX_EditCategoryButton::CreateControls() {
  m_pCategories = AddCombo(IDC_CATEGORY, "CategorySelection", 0);
  AddStatic("Select Category:", 205, "SelectCategoryText");
  m_pIndexes = AddCombo(IDC_INDEX, "IndexSelection", 0);
  AddStatic("Select Index:", 205, "SelectIndexText");
}

void CNX_EditCategoryButton::LoadValues() {
  const CNX_EditorContext& ctx = GetEditorContext();
  FillNames(*m_pCategories, ctx.GetCategoryCount(),
            [&ctx](int n, CString& name) { return ctx.GetCategoryName(n, name); });
  const int nCategory = m_pDefinition->GetCategory();
  // A number without a name leaves the box blank, and the key keeps that number until the user
  // picks an entry.
  SelectId(*m_pCategories, nCategory);
  m_pDefinition->SetCategory(nCategory);
  FillNames(*m_pIndexes, ctx.GetIndexCount(), [&ctx](int n, CString& name) { return ctx.GetIndexName(n, name); });
  const int nIndex = m_pDefinition->GetIndex();
  SelectId(*m_pIndexes, nIndex);
  m_pDefinition->SetIndex(nIndex);
}

void CNX_EditCategoryButton::OnCategoryChanged() {
  const int nId = SelectedId(*m_pCategories);
  if (nId != -2) m_pDefinition->SetCategory(nId);
}

void CNX_EditCategoryButton::OnIndexChanged() {
  const int nId = SelectedId(*m_pIndexes);
  if (nId != -2) m_pDefinition->SetIndex(nId);
}
