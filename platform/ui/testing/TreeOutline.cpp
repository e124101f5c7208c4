/*
 * Walks a tree control's items depth first through its handles and builds the visits, searches and
 * text outline on that one walk. Walk's callback returns false to stop, and that false is passed
 * up through the levels.
 */
#include "platform/ui/testing/TreeOutline.h"

#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/ui/TreeCtrl.h"

namespace uitest {

namespace {

// Visits the items from first on and below them until fn asks to stop
// (returns false); false when it stopped.
bool Walk(const CTreeCtrl& tree, HTREEITEM first, int depth, const std::function<bool(HTREEITEM, int)>& fn) {
  // A null first item, as in an empty tree, counts as a finished walk.
  for (HTREEITEM h = first; h; h = tree.GetNextSiblingItem(h)) {
    if (!fn(h, depth)) return false;
    if (HTREEITEM child = tree.GetChildItem(h))
      if (!Walk(tree, child, depth + 1, fn)) return false;
  }
  return true;
}

}  // namespace

void ForEachTreeItem(const CTreeCtrl& tree, const std::function<void(HTREEITEM, int)>& fn) {
  Walk(tree, tree.GetRootItem(), 0, [&](HTREEITEM h, int depth) {
    fn(h, depth);
    return true;
  });
}

HTREEITEM FindTreeItem(const CTreeCtrl& tree, const std::function<bool(HTREEITEM)>& pred) {
  HTREEITEM found = nullptr;
  Walk(tree, tree.GetRootItem(), 0, [&](HTREEITEM h, int) {
    if (pred(h)) found = h;
    // Stops the walk at the first hit, so a later match cannot replace it.
    return !found;
  });
  return found;
}

HTREEITEM FindTreeItem(const CTreeCtrl& tree, const std::string& label) {
  // The whole label must match, upper and lower case included.
  return FindTreeItem(tree, [&](HTREEITEM h) { return label == tree.GetItemText(h).GetString(); });
}

std::vector<std::string> TreeOutline(const CMultiColumnTreeCtrl& tree) {
  std::vector<std::string> lines;
  ForEachTreeItem(tree, [&](HTREEITEM h, int depth) {
    std::string line(static_cast<size_t>(depth * 2), ' ');
    std::vector<std::string> cells;
    // Texts A, empty, B, empty give "A |  | B": inner blanks keep their place and trailing ones
    // go. The first column stays even when empty.
    for (int c = 0; c < tree.GetColumnCount(); ++c) cells.emplace_back(tree.GetSubItemText(h, c).GetString());
    while (cells.size() > 1 && cells.back().empty()) cells.pop_back();
    for (size_t i = 0; i < cells.size(); ++i) line += (i ? " | " : "") + cells[i];
    lines.push_back(line);
  });
  return lines;
}

}  // namespace uitest
