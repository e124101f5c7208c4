// The data behind menu handles and their Qt form, for the layer's own
// sources.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/Menu.h"

class QMenu;
class QWidget;

struct HMENU__ {
  struct Item {
    CString text;
    UINT id = 0;
    UINT flags = 0;
    HMENU sub = nullptr;
  };
  std::vector<Item> items;
  bool popup = true;
  UINT defaultId = 0xFFFFFFFF;
  CMenu* wrapper = nullptr;
  ~HMENU__();
};

namespace uiqt {

// Fills a QMenu with the items of a menu (sub-menus included). onShow runs
// before a sub-menu opens (WM_INITMENUPOPUP), with the sub-menu and its
// index; the items are refreshed after it. onCommand gets the chosen id;
// onHover, when given, the id of each item the user highlights (0 for a
// sub-menu's own item).
void FillQMenu(QMenu* menu, HMENU h, const std::function<void(UINT)>& onCommand,
               const std::function<void(HMENU, int)>& onShow, const std::function<void(UINT)>& onHover = {});
// "&File" to Qt's "&File" (the same), and the text after a tab as a
// shortcut hint.
QString MenuText(const CString& text);

}  // namespace uiqt
