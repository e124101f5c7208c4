/*
 * Keeps menus as a tree of plain items and builds Qt menus from it when one is to be shown. A menu
 * handle owns its items' sub-menus, and deleting the top handle frees the whole tree. CMenu
 * methods edit that tree, most of them finding their item through FindItem by position or command
 * id. TrackPopupMenu lets the window update the tree, copies it into a QMenu, runs a nested event
 * loop until the menu closes, then returns or posts the chosen command. The QMenu is only a
 * snapshot, so changes to the tree show up the next time it is filled.
 */
#include "platform/ui/Menu.h"

#include <QAction>
#include <QCursor>
#include <QEventLoop>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <cstring>

#include "platform/ui/ModalHook.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/qt/QtApp.h"
#include "platform/ui/qt/QtMenu.h"
#include "platform/ui/qt/QtUtil.h"

IMPLEMENT_DYNAMIC(CMenu, CObject)

HMENU__::~HMENU__() {
  // Sub-menus go recursively, so a sub-menu handle must sit in one parent at most when that parent
  // is deleted.
  for (auto& i : items) delete i.sub;
  if (wrapper) {
    // The wrapper belongs to this handle. Clearing its m_hMenu first keeps the CMenu destructor
    // from reaching back into a handle that is already being destroyed.
    wrapper->m_hMenu = nullptr;
    delete wrapper;
  }
}

namespace mnu {
MenuTemplate::Item POPUP(const char* text, std::initializer_list<MenuTemplate::Item> items, UINT flags) {
  MenuTemplate::Item i;
  i.text = text;
  i.flags = flags | MF_POPUP;
  i.sub = items;
  return i;
}
MenuTemplate::Item MENUITEM(const char* text, UINT id, UINT flags) {
  MenuTemplate::Item i;
  i.text = text;
  i.id = id;
  i.flags = flags;
  return i;
}
MenuTemplate::Item SEPARATOR() {
  MenuTemplate::Item i;
  i.flags = MF_SEPARATOR;
  return i;
}
}  // namespace mnu

namespace {

HMENU FromTemplate(const std::vector<MenuTemplate::Item>& items, bool popup) {
  auto* h = new HMENU__;
  h->popup = popup;
  for (const auto& t : items) {
    HMENU__::Item i;
    i.text = t.text;
    i.id = t.id;
    i.flags = t.flags;
    // Either the flag or a filled sub list makes a popup. A popup without entries therefore still
    // gets an empty sub-menu of its own, which can be filled later.
    if ((t.flags & MF_POPUP) || !t.sub.empty()) {
      i.flags |= MF_POPUP;
      i.sub = FromTemplate(t.sub, true);
    }
    h->items.push_back(i);
  }
  return h;
}

// The item of a position or a command (searching sub-menus), and its menu.
HMENU__::Item* FindItem(HMENU h, UINT nPos, UINT nFlags, HMENU* owner = nullptr, size_t* index = nullptr) {
  if (!h) return nullptr;
  // A position counts within this menu only and includes separators; sub-menus are not searched.
  // The returned pointer points into the items vector, so it must not be kept across an insert or
  // erase.
  if (nFlags & MF_BYPOSITION) {
    if (nPos >= h->items.size()) return nullptr;
    if (owner) *owner = h;
    if (index) *index = nPos;
    return &h->items[nPos];
  }
  for (size_t k = 0; k < h->items.size(); ++k) {
    auto& i = h->items[k];
    // Popups and separators never match as commands, whatever their id. The search is depth first,
    // so with a duplicate id the earliest item wins, and owner may come back as a nested menu.
    if (!(i.flags & MF_POPUP) && !(i.flags & MF_SEPARATOR) && i.id == nPos) {
      if (owner) *owner = h;
      if (index) *index = k;
      return &i;
    }
    if (i.sub)
      if (auto* found = FindItem(i.sub, nPos, nFlags, owner, index)) return found;
  }
  return nullptr;
}

HMENU__::Item MakeItem(UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
  HMENU__::Item i;
  // MF_BYPOSITION only says how the caller addressed the old item, so it is not stored with the
  // new one.
  i.flags = nFlags & ~(MF_BYPOSITION);
  if (nFlags & MF_POPUP) {
    // For a popup the id argument carries a menu handle, and the menu that receives the item takes
    // over ownership of it.
    i.sub = reinterpret_cast<HMENU>(nIDNewItem);
  } else {
    i.id = static_cast<UINT>(nIDNewItem);
  }
  // For these three kinds the pointer need not be a string, so it is not read as text.
  if (!(nFlags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW))) i.text = lpszNewItem ? lpszNewItem : "";
  return i;
}

}  // namespace

namespace uiqt {

QString MenuText(const CString& text) {
  QString t = Q(text);
  int tab = static_cast<int>(t.indexOf(u'\t'));
  if (tab >= 0) t = t.left(tab) + u'\t' + t.mid(tab + 1);
  return t;
}

// The callbacks are copied into the connections and may outlive this call, but the sub-menu
// handles are kept as raw pointers. The HMENU tree must therefore stay alive as long as the QMenu
// can still be opened.
void FillQMenu(QMenu* menu, HMENU h, const std::function<void(UINT)>& onCommand,
               const std::function<void(HMENU, int)>& onShow, const std::function<void(UINT)>& onHover) {
  menu->clear();
  if (!h) return;
  for (size_t k = 0; k < h->items.size(); ++k) {
    const auto& i = h->items[k];
    if (i.flags & MF_SEPARATOR) {
      menu->addSeparator();
      continue;
    }
    if (i.sub) {
      QMenu* sub = menu->addMenu(MenuText(i.text));
      sub->setEnabled(!(i.flags & (MF_GRAYED | MF_DISABLED)));
      HMENU subH = i.sub;
      int index = static_cast<int>(k);
      // Each opening first lets onShow change the items, then rebuilds the sub-menu from the tree.
      // The order matters: filling first would show the state from before the change.
      QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, subH, index, onCommand, onShow, onHover] {
        if (onShow) onShow(subH, index);
        FillQMenu(sub, subH, onCommand, onShow, onHover);
      });
      // Id 0 tells the listener that the pointer is on a sub-menu title and not on a command.
      if (onHover) QObject::connect(sub->menuAction(), &QAction::hovered, sub, [onHover] { onHover(0); });
      FillQMenu(sub, subH, onCommand, onShow, onHover);
      continue;
    }
    QAction* a = menu->addAction(MenuText(i.text));
    a->setData(i.id);
    a->setEnabled(!(i.flags & (MF_GRAYED | MF_DISABLED)));
    if (i.flags & MF_CHECKED) {
      a->setCheckable(true);
      a->setChecked(true);
    }
    // The default is compared only within its own menu; a default id set on a parent does not make
    // an item of a sub-menu bold.
    if (h->defaultId == i.id) {
      QFont f = a->font();
      f.setBold(true);
      a->setFont(f);
    }
    UINT id = i.id;
    QObject::connect(a, &QAction::triggered, menu, [id, onCommand] {
      if (onCommand) onCommand(id);
    });
    if (onHover) QObject::connect(a, &QAction::hovered, menu, [id, onHover] { onHover(id); });
  }
}

}  // namespace uiqt

// ---------------------------------------------------------------------------
// CMenu

CMenu::~CMenu() {
  if (!m_bTemporary) DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
  if (!hMenu) return nullptr;
  // One wrapper is made per handle and reused, so repeated calls give the same pointer. The handle
  // deletes it; callers must not.
  if (!hMenu->wrapper) {
    hMenu->wrapper = new CMenu;
    hMenu->wrapper->m_hMenu = hMenu;
    hMenu->wrapper->m_bTemporary = true;
  }
  return hMenu->wrapper;
}

BOOL CMenu::CreateMenu() {
  DestroyMenu();
  m_hMenu = ::CreateMenu();
  return TRUE;
}

BOOL CMenu::CreatePopupMenu() {
  DestroyMenu();
  m_hMenu = ::CreatePopupMenu();
  return TRUE;
}

BOOL CMenu::LoadMenu(UINT nIDResource) {
  const MenuTemplate* t = CResourceTable::Get().FindMenu(nIDResource);
  return t ? LoadMenuIndirect(*t) : FALSE;
}

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName) {
  // Only numeric ids packed into the pointer are supported; a real string name gives FALSE.
  if (IS_INTRESOURCE(lpszResourceName))
    return LoadMenu(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszResourceName)));
  return FALSE;
}

BOOL CMenu::LoadMenuIndirect(const MenuTemplate& tmpl) {
  DestroyMenu();
  m_hMenu = FromTemplate(tmpl.items, false);
  return TRUE;
}

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  HMENU h = m_hMenu;
  m_hMenu = nullptr;
  // The handle must forget this wrapper, or its destructor would delete an object that is already
  // going away.
  if (h->wrapper == this) h->wrapper = nullptr;
  // A temporary wrapper only lets go of the handle, because the menu belongs to someone else.
  if (m_bTemporary) return FALSE;
  delete h;
  return TRUE;
}

BOOL CMenu::Attach(HMENU hMenu) {
  if (!hMenu) return FALSE;
  // From here on the destructor deletes the menu, unless Detach gives it back first.
  m_hMenu = hMenu;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  m_hMenu = nullptr;
  return h;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
  return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
  if (!m_hMenu) return FALSE;
  HMENU owner = m_hMenu;
  size_t index = m_hMenu->items.size();
  // 0xFFFFFFFF appends. A position past the end appends too: position 9 in a menu of 3 items
  // inserts at index 3. An unknown command id fails. A command found in a sub-menu gets the new
  // item inserted there, before it.
  if (nPosition != 0xFFFFFFFF) {
    if (!FindItem(m_hMenu, nPosition, nFlags, &owner, &index)) {
      if (!(nFlags & MF_BYPOSITION)) return FALSE;
      index = m_hMenu->items.size();
    }
  }
  owner->items.insert(owner->items.begin() + static_cast<long>(index), MakeItem(nFlags, nIDNewItem, lpszNewItem));
  return TRUE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
  auto* i = FindItem(m_hMenu, nPosition, nFlags);
  if (!i) return FALSE;
  // The whole item is replaced, including check and grey state, which now come from nFlags. The
  // old sub-menu is freed unless the same handle was passed in again.
  HMENU oldSub = i->sub;
  *i = MakeItem(nFlags, nIDNewItem, lpszNewItem);
  if (oldSub && oldSub != i->sub) delete oldSub;
  return TRUE;
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) {
  HMENU owner = nullptr;
  size_t index = 0;
  if (!FindItem(m_hMenu, nPosition, nFlags, &owner, &index)) return FALSE;
  // The sub-menu, if there is one, is left alive and is now the caller's to destroy; DeleteMenu
  // frees it instead.
  owner->items.erase(owner->items.begin() + static_cast<long>(index));
  return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
  HMENU owner = nullptr;
  size_t index = 0;
  if (!FindItem(m_hMenu, nPosition, nFlags, &owner, &index)) return FALSE;
  HMENU sub = owner->items[index].sub;
  owner->items.erase(owner->items.begin() + static_cast<long>(index));
  delete sub;
  return TRUE;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
  // nCheck carries both the way of addressing and the new state. The result is the previous check
  // flag, or 0xFFFFFFFF when there is no such item.
  auto* i = FindItem(m_hMenu, nIDCheckItem, nCheck);
  if (!i) return 0xFFFFFFFF;
  UINT old = i->flags & MF_CHECKED;
  i->flags = (i->flags & ~MF_CHECKED) | (nCheck & MF_CHECKED);
  return old;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  auto* i = FindItem(m_hMenu, nIDEnableItem, nEnable);
  if (!i) return 0xFFFFFFFF;
  UINT old = i->flags & (MF_GRAYED | MF_DISABLED);
  i->flags = (i->flags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
  return old;
}

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
  if (!m_hMenu) return FALSE;
  for (UINT id = nIDFirst; id <= nIDLast; ++id) {
    auto* i = FindItem(m_hMenu, id, nFlags);
    // Gaps in the range are skipped, so the ids need not be contiguous.
    if (!i) continue;
    if (id == nIDItem) i->flags |= MF_CHECKED | MFT_RADIOCHECK;
    else i->flags &= ~MF_CHECKED;
  }
  return TRUE;
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos) {
  if (!m_hMenu) return FALSE;
  if (fByPos) {
    auto* i = FindItem(m_hMenu, uItem, MF_BYPOSITION);
    if (!i) return FALSE;
    // The default is stored as an id even when chosen by position, so it follows the item when
    // others are inserted before it.
    m_hMenu->defaultId = i->id;
  } else {
    m_hMenu->defaultId = uItem;
  }
  return TRUE;
}

UINT CMenu::GetMenuItemCount() const { return m_hMenu ? static_cast<UINT>(m_hMenu->items.size()) : 0xFFFFFFFF; }

UINT CMenu::GetMenuItemID(int nPos) const {
  if (!m_hMenu || nPos < 0 || static_cast<size_t>(nPos) >= m_hMenu->items.size()) return 0xFFFFFFFF;
  const auto& i = m_hMenu->items[static_cast<size_t>(nPos)];
  if (i.sub) return 0xFFFFFFFF;
  return (i.flags & MF_SEPARATOR) ? 0 : i.id;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
  auto* i = FindItem(m_hMenu, nID, nFlags);
  if (!i) return 0xFFFFFFFF;
  UINT state = i->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP);
  // The item count of a sub-menu goes above the low byte: 3 items add 0x300 to the flags.
  if (i->sub) state |= (static_cast<UINT>(i->sub->items.size()) << 8);
  return state;
}

int CMenu::GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const {
  CString s;
  GetMenuString(nIDItem, s, nFlags);
  if (!lpString || nMaxCount <= 0) return s.GetLength();
  // One byte is kept for the terminator: a text of 10 with nMaxCount 5 copies 4 characters and
  // returns 4. Without a buffer the full length is returned.
  int n = std::min(s.GetLength(), nMaxCount - 1);
  std::memcpy(lpString, s.GetString(), static_cast<size_t>(n));
  lpString[n] = '\0';
  return n;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  auto* i = FindItem(m_hMenu, nIDItem, nFlags);
  rString = i ? i->text : CString();
  return rString.GetLength();
}

CMenu* CMenu::GetSubMenu(int nPos) const {
  if (!m_hMenu || nPos < 0 || static_cast<size_t>(nPos) >= m_hMenu->items.size()) return nullptr;
  return FromHandle(m_hMenu->items[static_cast<size_t>(nPos)].sub);
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT) {
  if (!m_hMenu) return FALSE;
  uiqt::EnsureUiApplication();
  HWND owner = pWnd ? pWnd->m_hWnd : 0;
  // Sent before the QMenu is filled, so that items the window checks, greys or adds now are shown.
  if (pWnd && !(nFlags & TPM_NONOTIFY)) pWnd->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(m_hMenu), 0);
  UINT chosen = 0;
  QMenu menu(pWnd ? pWnd->GetWidget() : nullptr);
  QEventLoop loop;
  uiqt::FillQMenu(&menu, m_hMenu, [&](UINT id) { chosen = id; loop.quit(); },
                  [owner, nFlags](HMENU sub, int index) {
                    // The window is looked up again by handle each time, since it may be destroyed
                    // while the menu is open.
                    CWnd* w = CWnd::FromHandlePermanent(owner);
                    if (w && !(nFlags & TPM_NONOTIFY))
                      w->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), static_cast<LPARAM>(index));
                  });
  // Qt hides a menu before it emits triggered for the clicked action. Quitting one event-loop turn
  // later leaves time for the choice to be recorded.
  QObject::connect(&menu, &QMenu::aboutToHide, &loop, [&loop] { QTimer::singleShot(0, &loop, [&loop] { loop.quit(); }); });
  ModalInfo info;
  info.kind = ModalKind::PopupMenu;
  info.wnd = pWnd;
  info.menu = m_hMenu;
  // Flattens the tree to the enabled commands, depth first; separators and the sub-menu titles
  // themselves are left out.
  std::function<void(HMENU)> collect = [&](HMENU h) {
    for (const auto& i : h->items) {
      if (i.sub) collect(i.sub);
      else if (!(i.flags & MF_SEPARATOR) && !(i.flags & (MF_GRAYED | MF_DISABLED))) info.items.emplace_back(i.id, i.text);
    }
  };
  collect(m_hMenu);
  auto alive = info.alive;
  info.end = [&chosen, &loop, &menu, alive](int id) {
    // The callback refers to locals of this call, so it must do nothing once the flag is cleared.
    if (!*alive) return;
    chosen = static_cast<UINT>(id);
    menu.hide();
    loop.quit();
  };
  // A menu asked for at the pointer (a right click) opens one pixel beside
  // it: under a window manager whose focus follows the pointer, a menu under
  // the pointer takes the focus from the program, and the program closing
  // its popups as it loses the focus shuts the menu at once.
  QPoint at(x, y);
  if (QCursor::pos() == at) at += QPoint(1, 1);
  menu.popup(at);
  AnnounceModal(info);
  // The announcement may already have ended the menu through info.end. A quit before exec has no
  // effect, so entering the loop then would wait for a menu that is no longer there.
  if (*alive && menu.isVisible()) loop.exec(QEventLoop::DialogExec);
  RetireModal(info);
  menu.hide();
  if (nFlags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  // Posted, not sent, so the command runs after this call has returned. The saved handle is used
  // because pWnd may be gone by now.
  if (chosen && pWnd) ::PostMessage(owner, WM_COMMAND, chosen, 0);
  return chosen != 0;
}

// ---------------------------------------------------------------------------
// Free functions

HMENU CreateMenu() {
  auto* h = new HMENU__;
  h->popup = false;
  return h;
}

HMENU CreatePopupMenu() { return new HMENU__; }

BOOL DestroyMenu(HMENU hMenu) {
  delete hMenu;
  return hMenu != nullptr;
}

BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  if (!hMenu) return FALSE;
  hMenu->items.push_back(MakeItem(uFlags, uIDNewItem, lpNewItem));
  return TRUE;
}

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT* prcRect) {
  CMenu* m = CMenu::FromHandle(hMenu);
  // A handle without a permanent CWnd gives a null owner: the menu still opens, but no messages
  // are sent or posted.
  return m ? m->TrackPopupMenu(uFlags, x, y, CWnd::FromHandlePermanent(hWnd), prcRect) : FALSE;
}

HMENU GetSubMenu(HMENU hMenu, int nPos) {
  if (!hMenu || nPos < 0 || static_cast<size_t>(nPos) >= hMenu->items.size()) return nullptr;
  return hMenu->items[static_cast<size_t>(nPos)].sub;
}
