/*
 * Fills a combo box with panel models and turns a selection into a model number and back through
 * the item data. The group methods all add their items through AddModel.
 */
#include "editor/ui/panels/NXPanelStyleListBox.h"

#include "editor/model/panels/ControlPanel.h"

IMPLEMENT_DYNCREATE(CNXPanelStyleListBox, CComboBox)

void CNXPanelStyleListBox::AddModel(int nModel) {
  const char* pszName = CControlPanel::GetPanelModelNameOf(nModel);
  AddString(pszName != nullptr ? pszName : "");
  // The item is found back by its name, as the list has always done: two
  // models of the same name share the first item.
  const int nItem = FindStringExact(-1, pszName != nullptr ? pszName : "");
  if (nItem >= 0) SetItemData(nItem, static_cast<DWORD_PTR>(nModel));
}

// Models 50 and 51 go in last, after 57, so the list is not in numeric order when they are
// included.
void CNXPanelStyleListBox::AddXYModels(bool bWithCQ) {
  for (int nModel = 1; nModel <= 18; ++nModel) AddModel(nModel);
  for (int nModel : {48, 49, 52, 53, 54, 55, 56, 57}) AddModel(nModel);
  if (bWithCQ) {
    AddModel(50);
    AddModel(51);
  }
}

void CNXPanelStyleListBox::AddGPIOModels() {
  AddModel(21);
  AddModel(22);
}

void CNXPanelStyleListBox::AddABAModels() {
  for (int nModel : {34, 35, 36}) AddModel(nModel);
}

void CNXPanelStyleListBox::AddABA1Models() {
  for (int nModel : {42, 43, 44}) AddModel(nModel);
}

void CNXPanelStyleListBox::AddABA2Models() {
  for (int nModel : {37, 38, 39}) AddModel(nModel);
}

// No selection gives -1, which becomes 0. The count test then catches the empty list, where 0 >= 0
// returns -1.
int CNXPanelStyleListBox::GetSelectedModel() const {
  int nItem = GetCurSel();
  if (nItem < 0) nItem = 0;
  if (nItem >= GetCount()) return -1;
  return static_cast<int>(GetItemData(nItem));
}

// The first match wins; a miss leaves the selection as it was.
int CNXPanelStyleListBox::SelectModel(int nModel) {
  for (int i = 0; i < GetCount(); ++i)
    if (static_cast<int>(GetItemData(i)) == nModel) return SetCurSel(i);
  return -1;
}
