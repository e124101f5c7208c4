/*
 * Ties each entry of a combo box to an integer held as its item data, so callers pick and read
 * entries by value instead of by position.
 */
#include "editor/widgets/NX_ComboBox.h"

#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_ComboBox, CComboBox)

CNX_ComboBox::CNX_ComboBox() = default;

CNX_ComboBox::~CNX_ComboBox() {
  if (m_hWnd) DestroyWindow();
}

BOOL CNX_ComboBox::PreCreateWindow(CREATESTRUCT& cs) {
  cs.dwExStyle |= WS_EX_CLIENTEDGE;
  return CComboBox::PreCreateWindow(cs);
}

int CNX_ComboBox::AddItem(const char* lpszText, int nValue) {
  const int index = AddString(lpszText ? lpszText : "");
  // Widening through LONG_PTR keeps the sign, so a stored -1 still equals -1 after SelectItemData
  // casts the item data back to int.
  if (index >= 0) SetItemData(index, static_cast<DWORD_PTR>(static_cast<LONG_PTR>(nValue)));
  return index;
}

int CNX_ComboBox::SelectItemData(int nValue) {
  for (int i = 0, n = GetCount(); i < n; ++i)
    if (static_cast<int>(GetItemData(i)) == nValue) {
      SetCurSel(i);
      return i;
    }
  SetCurSel(-1);
  return -1;
}

int CNX_ComboBox::GetSelectedItemData() const {
  const int sel = GetCurSel();
  return sel < 0 ? CB_ERR : static_cast<int>(GetItemData(sel));
}
