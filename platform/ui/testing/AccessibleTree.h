// What a screen reader gets from a window, for tests: the window's
// accessible tree (role, name, value, description, states, children) read
// through the same interfaces the accessibility bus reads, a table's full
// size and any of its cells as a reader asks for them, an item pressed as
// a reader presses it, and the announcements the windows make.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CWnd;

namespace uitest {

// One object of the tree.
struct AccessibleNode {
  std::string role;  // the role's name: "Table", "Cell", "PushButton", ...
  std::string name;
  std::string value;
  std::string description;
  // The states that are set, by name: "focused", "selected", "checked",
  // "pressed", "active" (lit), "disabled", "invisible", "offscreen", ...
  std::vector<std::string> states;
  int row = -1;  // a table cell's place (-1 for a heading's other index)
  int col = -1;
  std::vector<AccessibleNode> children;

  bool Has(const char* state) const;
};

// The tree of a window, its children read to a depth.
AccessibleNode ReadAccessible(CWnd* wnd, int depth = 12);
// The first node, depth first, with the role and (when given) the name.
const AccessibleNode* FindAccessible(const AccessibleNode& root, const char* role, const char* name = nullptr);
// Every node with the role, depth first.
std::vector<const AccessibleNode*> FindAllAccessible(const AccessibleNode& root, const char* role);
// What the tree reads as focused, depth first, each as "PushButton 'Edit'":
// one object where the keyboard is.
std::vector<std::string> FocusedAccessible(const AccessibleNode& root);
// The tree as indented lines ("Table 'Sources'"), for failure messages.
std::string DumpAccessible(const AccessibleNode& node);

// A window read as a table: its size as the reader is told it, and a cell
// or heading asked by row and column (the whole cell, children none).
int AccessibleRowCount(CWnd* wnd);
int AccessibleColumnCount(CWnd* wnd);
// A cell of the table; a node with role "" when the table has none there.
AccessibleNode AccessibleCell(CWnd* wnd, int row, int col);
// The text a reader hears for a column's or a row's heading.
std::string AccessibleColumnHeading(CWnd* wnd, int col);
std::string AccessibleRowHeading(CWnd* wnd, int row);

// Runs the reader's default action ("Press", or "SetFocus" for a cell) on
// a child of the window's interface (by index); false when it has none.
bool PressAccessible(CWnd* wnd, int childIndex);
// The same on a table's cell.
bool FocusAccessibleCell(CWnd* wnd, int row, int col);

// While it lives, writes down what the windows announce, one line each:
// the event, the role and the name ("Focus Cell 'CAM 2'", "NameChanged
// Cell 'VTR'", "StateChanged PushButton 'Take'"). It also makes the layer
// announce, as it does when a reader listens.
class AccessibleEvents {
 public:
  AccessibleEvents();
  ~AccessibleEvents();
  AccessibleEvents(const AccessibleEvents&) = delete;
  AccessibleEvents& operator=(const AccessibleEvents&) = delete;
  const std::vector<std::string>& Lines() const;
  bool Saw(const std::string& line) const;
  void Clear();
};

}  // namespace uitest
