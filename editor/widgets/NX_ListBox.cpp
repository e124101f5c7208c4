/*
 * Destroys an armed list's window on closing, clearing the flag first so that a nested CloseList
 * returns at once.
 */
#include "editor/widgets/NX_ListBox.h"

IMPLEMENT_DYNAMIC(CNX_ListBox, CNX_DropListBase)

CNX_ListBox::CNX_ListBox() = default;

CNX_ListBox::~CNX_ListBox() {
  if (m_hWnd) DestroyWindow();
}

void CNX_ListBox::CloseList() {
  if (!m_bArmed) return;
  m_bArmed = FALSE;
  if (m_hWnd) DestroyWindow();
}
