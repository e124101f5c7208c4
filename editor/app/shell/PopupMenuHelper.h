// CPopupMenuHelper: shows the first submenu of a menu resource as a context
// menu for an owner window. While one of its menus is up, a second request
// (from a handler the menu set off) is ignored.
#pragma once

#include "platform/core/WinTypes.h"
#include "platform/ui/Menu.h"

class CWnd;

class CPopupMenuHelper {
 public:
  // nTrackFlags: the TPM_ flags every menu is shown with.
  CPopupMenuHelper(CWnd* pOwner, UINT nTrackFlags);
  ~CPopupMenuHelper();
  CPopupMenuHelper(const CPopupMenuHelper&) = delete;
  CPopupMenuHelper& operator=(const CPopupMenuHelper&) = delete;

  // Shows the first submenu of the menu resource at the screen point and
  // waits until it closes; the owner gets the chosen command. Nothing while
  // a menu of this helper is up, or when the resource has no submenu.
  void TrackMenu(UINT nMenuId, int x, int y);
  bool IsTracking() const { return m_bTracking; }

 private:
  CWnd* m_pOwner;
  UINT m_nFlags;
  CMenu m_menu;
  bool m_bTracking = false;
};
