/*
 * Copies what a window's QAccessible interface reports into plain AccessibleNode values and
 * answers the tests' questions from them. ReadAccessible takes the copy through Root and Read, and
 * the searches and the dump walk that copy, so they show the moment of reading. Node pointers they
 * return point into the tree passed in and end with it. The table and action calls ask the live
 * interface instead. AccessibleEvents puts Record in the layer's announcement hook and collects
 * its lines in one list shared by the whole process.
 */
#include "platform/ui/testing/AccessibleTree.h"

#include <QAccessible>
#include <QMetaEnum>
#include <QWidget>

#include <algorithm>
#include <sstream>

#include "platform/ui/Wnd.h"
#include "platform/ui/qt/QtAccessible.h"

namespace uitest {

namespace {

// Null both for a null window and for one that has no widget; the callers turn that into an empty
// node, -1, an empty text or false.
QAccessibleInterface* Root(CWnd* wnd) {
  return wnd && wnd->GetWidget() ? QAccessible::queryAccessibleInterface(wnd->GetWidget()) : nullptr;
}

std::string Str(const QString& s) { return s.toStdString(); }

std::string RoleName(QAccessible::Role role) {
  // The enumeration names push buttons twice; the reader's word is kept.
  if (role == QAccessible::PushButton) return "PushButton";
  // valueToKey gives null for a number the enumeration does not name, so such a role is reported
  // as its number in digits rather than lost.
  const char* key = QMetaEnum::fromType<QAccessible::Role>().valueToKey(role);
  return key ? key : std::to_string(static_cast<int>(role));
}

// The order of the calls is the order in which DumpAccessible prints the states, and Has compares
// with exactly these words.
std::vector<std::string> States(const QAccessible::State& s) {
  std::vector<std::string> out;
  auto add = [&](bool on, const char* name) {
    if (on) out.emplace_back(name);
  };
  add(s.disabled, "disabled");
  add(s.selected, "selected");
  add(s.focusable, "focusable");
  add(s.focused, "focused");
  add(s.pressed, "pressed");
  add(s.checkable, "checkable");
  add(s.checked, "checked");
  add(s.readOnly, "readonly");
  add(s.hotTracked, "hottracked");
  add(s.invisible, "invisible");
  add(s.offscreen, "offscreen");
  add(s.selectable, "selectable");
  add(s.active, "active");
  add(s.invalid, "invalid");
  return out;
}

// Depth 0 reads the object alone, depth 1 adds its direct children, and so on. A null or invalid
// interface gives the empty node, whose role "" is how AccessibleCell reports a missing cell.
AccessibleNode Read(QAccessibleInterface* a, int depth) {
  AccessibleNode node;
  if (!a || !a->isValid()) return node;
  node.role = RoleName(a->role());
  node.name = Str(a->text(QAccessible::Name));
  node.value = Str(a->text(QAccessible::Value));
  node.description = Str(a->text(QAccessible::Description));
  node.states = States(a->state());
  // An object without a cell interface keeps row and col at -1, and Dump then leaves the bracketed
  // place out.
  if (QAccessibleTableCellInterface* cell = a->tableCellInterface()) {
    node.row = cell->rowIndex();
    node.col = cell->columnIndex();
  }
  if (depth <= 0) return node;
  const int n = a->childCount();
  // A null child is skipped, so a position in node.children can be lower than the interface's own
  // child index, which is what PressAccessible takes.
  for (int i = 0; i < n; ++i)
    if (QAccessibleInterface* c = a->child(i)) node.children.push_back(Read(c, depth - 1));
  return node;
}

// Checks the node before its children. With first set, the test at the top makes the calls still
// to come return at once after a hit. A null name matches any name.
void Find(const AccessibleNode& n, const char* role, const char* name, std::vector<const AccessibleNode*>& out,
          bool first) {
  if (first && !out.empty()) return;
  if (n.role == role && (!name || n.name == name)) out.push_back(&n);
  for (const AccessibleNode& c : n.children) Find(c, role, name, out, first);
}

// A node one level down with role Cell, name CAM 2, row 0, column 1 and the state focused prints
// as "  Cell 'CAM 2' [0,1] focused".
void Dump(const AccessibleNode& n, int indent, std::ostringstream& out) {
  out << std::string(static_cast<size_t>(indent) * 2, ' ') << n.role << " '" << n.name << "'";
  if (!n.value.empty()) out << " = '" << n.value << "'";
  if (n.row >= 0 || n.col >= 0) out << " [" << n.row << "," << n.col << "]";
  for (const std::string& s : n.states) out << " " << s;
  out << "\n";
  for (const AccessibleNode& c : n.children) Dump(c, indent + 1, out);
}

QAccessibleTableInterface* Table(CWnd* wnd) {
  QAccessibleInterface* a = Root(wnd);
  return a ? a->tableInterface() : nullptr;
}

// False when there is no interface, no action interface, or the wanted action is not offered. True
// says the action was started, not that it had an effect.
bool DoDefault(QAccessibleInterface* a, bool cell) {
  QAccessibleActionInterface* act = a ? a->actionInterface() : nullptr;
  if (!act) return false;
  const QStringList names = act->actionNames();
  const QString want =
      cell ? QAccessibleActionInterface::setFocusAction() : QAccessibleActionInterface::pressAction();
  if (!names.contains(want)) return false;
  act->doAction(want);
  return true;
}

// Null while no recorder lives, which makes Record do nothing.
std::vector<std::string>* g_lines = nullptr;
uiqt::AnnounceHook g_previous = nullptr;

void Record(QAccessibleEvent* e) {
  if (!g_lines) return;
  QAccessibleInterface* a = e->accessibleInterface();
  const char* type = QMetaEnum::fromType<QAccessible::Event>().valueToKey(e->type());
  std::string line = type ? type : std::to_string(static_cast<int>(e->type()));
  // An event may come without an interface; its line is then the event's name alone.
  if (a) line += ' ' + RoleName(a->role()) + " '" + Str(a->text(QAccessible::Name)) + "'";
  g_lines->push_back(line);
}

}  // namespace

bool AccessibleNode::Has(const char* state) const {
  return std::find(states.begin(), states.end(), state) != states.end();
}

AccessibleNode ReadAccessible(CWnd* wnd, int depth) { return Read(Root(wnd), depth); }

const AccessibleNode* FindAccessible(const AccessibleNode& root, const char* role, const char* name) {
  std::vector<const AccessibleNode*> out;
  Find(root, role, name, out, true);
  return out.empty() ? nullptr : out.front();
}

std::vector<const AccessibleNode*> FindAllAccessible(const AccessibleNode& root, const char* role) {
  std::vector<const AccessibleNode*> out;
  Find(root, role, nullptr, out, false);
  return out;
}

// A focused node does not end the descent, so when a table and its cell both report focus, both
// are listed, the table first.
std::vector<std::string> FocusedAccessible(const AccessibleNode& root) {
  std::vector<std::string> out;
  if (root.Has("focused")) out.push_back(root.role + " '" + root.name + "'");
  for (const AccessibleNode& c : root.children) {
    std::vector<std::string> below = FocusedAccessible(c);
    out.insert(out.end(), below.begin(), below.end());
  }
  return out;
}

std::string DumpAccessible(const AccessibleNode& node) {
  std::ostringstream out;
  Dump(node, 0, out);
  return out.str();
}

int AccessibleRowCount(CWnd* wnd) {
  QAccessibleTableInterface* t = Table(wnd);
  return t ? t->rowCount() : -1;
}

int AccessibleColumnCount(CWnd* wnd) {
  QAccessibleTableInterface* t = Table(wnd);
  return t ? t->columnCount() : -1;
}

AccessibleNode AccessibleCell(CWnd* wnd, int row, int col) {
  QAccessibleTableInterface* t = Table(wnd);
  return Read(t ? t->cellAt(row, col) : nullptr, 0);
}

std::string AccessibleColumnHeading(CWnd* wnd, int col) {
  QAccessibleTableInterface* t = Table(wnd);
  return t ? Str(t->columnDescription(col)) : std::string();
}

std::string AccessibleRowHeading(CWnd* wnd, int row) {
  QAccessibleTableInterface* t = Table(wnd);
  return t ? Str(t->rowDescription(row)) : std::string();
}

bool PressAccessible(CWnd* wnd, int childIndex) {
  QAccessibleInterface* a = Root(wnd);
  return a && DoDefault(a->child(childIndex), false);
}

bool FocusAccessibleCell(CWnd* wnd, int row, int col) {
  QAccessibleTableInterface* t = Table(wnd);
  return t && DoDefault(t->cellAt(row, col), true);
}

namespace {
// The list is static, so the reference from Lines() outlives the recorder; its content stays until
// Clear() or the next AccessibleEvents empties it.
std::vector<std::string>& EventLines() {
  static std::vector<std::string> lines;
  return lines;
}
}  // namespace

AccessibleEvents::AccessibleEvents() {
  // The list is emptied and set before the hook goes in, so the first announcement already finds a
  // place to be written.
  EventLines().clear();
  g_lines = &EventLines();
  g_previous = uiqt::SetAnnounceHook(Record);
}

AccessibleEvents::~AccessibleEvents() {
  // Puts back the hook found at construction, so nested recorders must end in reverse order.
  uiqt::SetAnnounceHook(g_previous);
  g_lines = nullptr;
}

const std::vector<std::string>& AccessibleEvents::Lines() const { return EventLines(); }

bool AccessibleEvents::Saw(const std::string& line) const {
  const auto& lines = Lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void AccessibleEvents::Clear() { EventLines().clear(); }

}  // namespace uitest
