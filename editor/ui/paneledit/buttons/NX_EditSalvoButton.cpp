/*
 * Lets the user pick a salvo by name and stores its ID in the definition. The salvos come from the
 * editor context, and the installed reload function is called before the list is filled or
 * searched for additions. Since the list is sorted by name, each item carries its salvo ID and an
 * index means nothing outside the list. "Add" and "Edit" hand over to an installed function along
 * with a map that LoadValues creates. SetSalvoEditing installs both functions for all editors of
 * this kind.
 */
#include "editor/ui/paneledit/buttons/NX_EditSalvoButton.h"

#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/utilities/NXSalvoMap.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditSalvoButton, CNX_EditButtonFuncWnd)

namespace {

// One instance shared by every editor, created on first use so that it does not depend on the
// order in which static objects are set up.
CNX_EditSalvoButton::SalvoEditing& Editing() {
  static CNX_EditSalvoButton::SalvoEditing editing;
  return editing;
}

void ReloadSalvos() {
  // Calling an empty std::function throws, so a function that was not installed is skipped.
  if (Editing().reload) Editing().reload();
}

}  // namespace

void CNX_EditSalvoButton::SetSalvoEditing(SalvoEditing editing) { Editing() = std::move(editing); }

CNX_EditSalvoButton::CNX_EditSalvoButton() {
  MapControl(CBN_SELCHANGE, IDC_SALVO, [this] { OnSalvoChanged(); });
  MapCommand(IDC_ADD, [this] { OnAdd(); });
  MapCommand(IDC_EDIT, [this] { OnEdit(); });
}

// Defined here because the header only declares CNXSalvoMap, and the unique_ptr needs the full
// type to delete it.
CNX_EditSalvoButton::~CNX_EditSalvoButton() = default;

void CNX_EditSalvoButton::CreateControls() {
  m_pSalvos = AddCombo(IDC_SALVO, "SalvoSelection", CBS_SORT);
  m_pAdd = AddButton("Add", IDC_ADD, BS_PUSHBUTTON, "AddSalvo");
  m_pEdit = AddButton("Edit", IDC_EDIT, BS_PUSHBUTTON, "EditSalvo");
  AddStatic("Select Salvo:", 205, "SelectSalvoText");
}

void CNX_EditSalvoButton::LoadValues() {
  m_pMap = std::make_unique<CNXSalvoMap>(GetSafeHwnd());
  // The map needs its file path before LoadSettings reads from it.
  m_pMap->SetIniFilePath(m_strIniPath);
  ReloadSalvos();
  m_pMap->LoadSettings();
  FillList();
  // A new key starts with the first salvo by name. It is written to the definition first, as the
  // member is read back from there just below; with an empty list the definition keeps its own
  // value.
  if (m_bNew && m_pSalvos->GetCount() > 0) {
    m_nSalvo = static_cast<int>(m_pSalvos->GetItemData(0));
    m_pDefinition->SetSalvo(m_nSalvo);
  }
  m_nSalvo = m_pDefinition->GetSalvo();
  SelectSalvo(m_nSalvo);
}

// Chains the controls as list, "Edit", "Add", each placed behind the one before it in the window
// order that the Tab key follows.
void CNX_EditSalvoButton::SetTabOrder(CWnd* pAfter, CWnd* pBefore) {
  const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  m_pSalvos->SetWindowPos(pAfter, 0, 0, 0, 0, flags);
  m_pEdit->SetWindowPos(m_pSalvos, 0, 0, 0, 0, flags);
  m_pAdd->SetWindowPos(m_pEdit, 0, 0, 0, 0, flags);
  if (pBefore) pBefore->SetWindowPos(m_pAdd, 0, 0, 0, 0, flags);
}

void CNX_EditSalvoButton::UpdateContents(UINT, CWnd*, BOOL) {
  // Activation can come before the controls exist.
  if (!m_pSalvos) return;
  ReloadSalvos();
  FillList();
  // Refilling cleared the selection, so the salvo is looked up again by ID; its index may have
  // moved.
  SelectSalvo(m_nSalvo);
}

void CNX_EditSalvoButton::FillList() {
  const CNX_EditorContext& ctx = GetEditorContext();
  m_pSalvos->SetRedraw(FALSE);
  m_pSalvos->ResetContent();
  for (int nPos = 0; nPos < ctx.GetLocalSalvoCount(); ++nPos) {
    int nID = 0;
    CString name;
    if (!ctx.GetLocalSalvo(nPos, nID, name)) continue;
    const int nItem = m_pSalvos->AddString(name);
    // The ID goes to the index AddString returns, since sorting may put the name anywhere. A
    // negative result means the item was not added.
    if (nItem >= 0) m_pSalvos->SetItemData(nItem, static_cast<DWORD_PTR>(nID));
  }
  m_pSalvos->SetCurSel(-1);
  m_pSalvos->SetRedraw(TRUE);
  m_pEdit->EnableWindow(m_pSalvos->GetCount() > 0 ? TRUE : FALSE);
}

// An ID that is not listed leaves the selection as it is and the definition untouched, so a key
// whose salvo is gone keeps its number.
void CNX_EditSalvoButton::SelectSalvo(int nSalvoID) {
  for (int i = 0; i < m_pSalvos->GetCount(); ++i) {
    if (static_cast<int>(m_pSalvos->GetItemData(i)) == nSalvoID) {
      m_pSalvos->SetCurSel(i);
      // SetCurSel sends no notification, so the handler is called to update the member and the
      // definition.
      OnSalvoChanged();
    }
  }
}

void CNX_EditSalvoButton::OnSalvoChanged() {
  const int nSel = m_pSalvos->GetCurSel();
  if (nSel < 0) return;
  m_nSalvo = static_cast<int>(m_pSalvos->GetItemData(nSel));
  m_pDefinition->SetSalvo(m_nSalvo);
}

void CNX_EditSalvoButton::RunSalvoEditor(int nSalvoID) {
  if (Editing().edit && m_pMap) Editing().edit(this, *m_pMap, nSalvoID);
}

void CNX_EditSalvoButton::OnAdd() {
  // The limit is checked against the map's count, not the list's, before the salvo editor opens.
  if (m_pMap && m_pMap->GetListedSalvoCount() >= kMaxSalvos) {
    CString text;
    text.Format("Database can hold up to %d salvo settings.", kMaxSalvos);
    ShowMessageBox(m_pDialog, text, nullptr, MB_OK | MB_ICONINFORMATION);
    return;
  }
  RunSalvoEditor(-1);
  // The control program saved into the engine, not into the document's
  // copy: the salvos are read again before the new ones are looked for.
  ReloadSalvos();
  // Every salvo the list does not hold yet is new: list and select it.
  const CNX_EditorContext& ctx = GetEditorContext();
  // With 3 and 5 listed and 3, 5, 8, 9 now in the context, 8 and 9 are added. Each is selected in
  // turn, so the key ends up with 9.
  for (int nPos = 0; nPos < ctx.GetLocalSalvoCount(); ++nPos) {
    int nID = 0;
    CString name;
    if (!ctx.GetLocalSalvo(nPos, nID, name)) continue;
    bool bListed = false;
    for (int i = 0; i < m_pSalvos->GetCount() && !bListed; ++i)
      bListed = static_cast<int>(m_pSalvos->GetItemData(i)) == nID;
    if (bListed) continue;
    const int nItem = m_pSalvos->AddString(name);
    if (nItem < 0) continue;
    m_pSalvos->SetItemData(nItem, static_cast<DWORD_PTR>(nID));
    m_pSalvos->SetCurSel(nItem);
    OnSalvoChanged();
  }
  // The first salvo added to an empty list makes "Edit" usable.
  m_pEdit->EnableWindow(m_pSalvos->GetCount() > 0 ? TRUE : FALSE);
}

void CNX_EditSalvoButton::OnEdit() { RunSalvoEditor(m_nSalvo); }
