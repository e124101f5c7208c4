// What the module parameter tests read off a parameter list: the rows in
// tree order as "name=value", instance rows indented by two blanks, and a
// top-level row by its name.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/MultiColumnTreeCtrl.h"

namespace stravelparamtest {

inline std::vector<std::string> Rows(CMultiColumnTreeCtrl& list) {
  std::vector<std::string> out;
  for (HTREEITEM item = list.GetRootItem(); item; item = list.GetNextSiblingItem(item)) {
    out.push_back(std::string(list.GetItemText(item).GetString()) + "=" + list.GetSubItemText(item, 1).GetString());
    for (HTREEITEM child = list.GetChildItem(item); child; child = list.GetNextSiblingItem(child))
      out.push_back("  " + std::string(list.GetItemText(child).GetString()) + "=" +
                    list.GetSubItemText(child, 1).GetString());
  }
  return out;
}

inline HTREEITEM FindRow(CMultiColumnTreeCtrl& list, const char* name) {
  for (HTREEITEM item = list.GetRootItem(); item; item = list.GetNextSiblingItem(item))
    if (list.GetItemText(item) == name) return item;
  return nullptr;
}

}  // namespace stravelparamtest
