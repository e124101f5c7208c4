// A tree control's items as a user reads them, for tests: every item in
// tree order, the outline of a multi-column tree as text, and the first
// item that matches.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/UiTypes.h"

class CTreeCtrl;
class CMultiColumnTreeCtrl;

namespace uitest {

// Calls fn for every item in tree order (depth first), with its depth (0
// for an item at the top).
void ForEachTreeItem(const CTreeCtrl& tree, const std::function<void(HTREEITEM, int)>& fn);
// The first item in tree order for which pred holds; null when none.
HTREEITEM FindTreeItem(const CTreeCtrl& tree, const std::function<bool(HTREEITEM)>& pred);
// The first item in tree order whose label is the text; null when none.
HTREEITEM FindTreeItem(const CTreeCtrl& tree, const std::string& label);
// The items in tree order: two blanks a level, then the texts of the
// columns joined by " | " (trailing empty columns left off).
std::vector<std::string> TreeOutline(const CMultiColumnTreeCtrl& tree);

}  // namespace uitest
