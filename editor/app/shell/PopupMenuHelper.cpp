/*
 * Loads the menu afresh for each request and destroys it after use.
 */
#include "editor/app/shell/PopupMenuHelper.h"

CPopupMenuHelper::CPopupMenuHelper(CWnd* pOwner, UINT nTrackFlags) : m_pOwner(pOwner), m_nFlags(nTrackFlags) {}

CPopupMenuHelper::~CPopupMenuHelper() {
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
}

void CPopupMenuHelper::TrackMenu(UINT nMenuId, int x, int y) {
  // TrackPopupMenu runs a message loop, so a nested call could otherwise destroy the menu still on
  // screen.
  if (m_bTracking) return;
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
  if (!m_menu.LoadMenu(nMenuId)) return;
  if (CMenu* popup = m_menu.GetSubMenu(0)) {
    m_bTracking = true;
    popup->TrackPopupMenu(m_nFlags, x, y, m_pOwner);
    m_bTracking = false;
  }
  m_menu.DestroyMenu();
}
