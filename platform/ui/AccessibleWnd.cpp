// Windows that draw themselves, as assistive technology reads them: the
// window and every item it draws are interfaces whose role, name, value,
// state and place come from the window's own description
// (CWnd::GetAccessibleItem), asked each time they are read, so that what is
// read is what is drawn now.
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>

#include <vector>

#include "platform/ui/Accessibility.h"
#include "platform/ui/UGCtrl.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/qt/QtAccessible.h"
#include "platform/ui/qt/QtUtil.h"
#include "platform/ui/qt/QtWnd.h"

// ---------------------------------------------------------------------------
// The window's side: the base describes nothing and presses by clicking.

BOOL CWnd::GetAccessibleItem(int, ACCITEM*) { return FALSE; }

int CWnd::GetAccessibleChildCount() { return 0; }

BOOL CWnd::DoAccessibleDefaultAction(int child) {
  if (!GetSafeHwnd()) return FALSE;
  CRect rc;
  ACCITEM item;
  if (child == CHILDID_SELF) {
    GetClientRect(&rc);
  } else if (child >= 1 && child <= GetAccessibleChildCount() && GetAccessibleItem(child, &item)) {
    rc = item.rect;
  } else {
    return FALSE;
  }
  if (rc.IsRectEmpty()) return FALSE;
  const CPoint centre = rc.CenterPoint();
  const LPARAM at = MAKELPARAM(static_cast<WORD>(centre.x), static_cast<WORD>(centre.y));
  HWND self = m_hWnd;
  // The mouse comes to the item first, as a user's does (windows that
  // track what is under the mouse act on that).
  SendMessage(WM_MOUSEMOVE, 0, at);
  if (FromHandlePermanent(self) != this) return TRUE;
  SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  if (FromHandlePermanent(self) != this) return TRUE;
  SendMessage(WM_LBUTTONUP, 0, at);
  return TRUE;
}

namespace uiqt {

QAccessible::Role AccessibleRoleOf(int role) {
  switch (role) {
    case ROLE_SYSTEM_GRAPHIC: return QAccessible::Graphic;
    case ROLE_SYSTEM_STATICTEXT: return QAccessible::StaticText;
    case ROLE_SYSTEM_PUSHBUTTON: return QAccessible::PushButton;
    case ROLE_SYSTEM_CHECKBUTTON: return QAccessible::CheckBox;
    case ROLE_SYSTEM_RADIOBUTTON: return QAccessible::RadioButton;
    case ROLE_SYSTEM_GROUPING: return QAccessible::Grouping;
    case ROLE_SYSTEM_LIST: return QAccessible::List;
    case ROLE_SYSTEM_LISTITEM: return QAccessible::ListItem;
    case ROLE_SYSTEM_INDICATOR: return QAccessible::Indicator;
    case ROLE_SYSTEM_BUTTONMENU: return QAccessible::ButtonMenu;
    case ROLE_SYSTEM_PANE: return QAccessible::Pane;
    case ROLE_SYSTEM_TABLE: return QAccessible::Table;
    case ROLE_SYSTEM_COLUMNHEADER: return QAccessible::ColumnHeader;
    case ROLE_SYSTEM_ROWHEADER: return QAccessible::RowHeader;
    case ROLE_SYSTEM_CELL: return QAccessible::Cell;
    default: return QAccessible::Client;
  }
}

void AddAccessibleState(QAccessible::State& s, DWORD state) {
  if (state & STATE_SYSTEM_UNAVAILABLE) s.disabled = true;
  if (state & STATE_SYSTEM_SELECTED) s.selected = true;
  if (state & STATE_SYSTEM_FOCUSED) s.focused = true;
  if (state & STATE_SYSTEM_PRESSED) s.pressed = true;
  if (state & STATE_SYSTEM_CHECKED) s.checked = true;
  if (state & STATE_SYSTEM_READONLY) s.readOnly = true;
  if (state & STATE_SYSTEM_HOTTRACKED) s.hotTracked = true;
  if (state & STATE_SYSTEM_INVISIBLE) s.invisible = true;
  if (state & STATE_SYSTEM_FOCUSABLE) s.focusable = true;
  if (state & STATE_SYSTEM_SELECTABLE) s.selectable = true;
  if (state & STATE_SYSTEM_LIT) s.active = true;
  if (state & STATE_SYSTEM_CHECKABLE) s.checkable = true;
}

QWidget* LabelWidgetOf(QWidget* control) {
  CWnd* wnd = control ? WndOf(control, false) : nullptr;
  if (!wnd || wnd->GetWidget() != control || !(wnd->GetStyle() & WS_CHILD)) return nullptr;
  CWnd* before = wnd->GetWindow(GW_HWNDPREV);
  QWidget* w = before ? before->GetWidget() : nullptr;
  QAccessibleInterface* label = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
  if (label && label->role() == QAccessible::StaticText && w->isVisibleTo(w->parentWidget())) return w;
  // Else the group box around it, when it is the group's one control that
  // a label names (a list beside its buttons: "Levels").
  QWidget* parent = control->parentWidget();
  if (!parent || !NamedByLabelOf(control)) return nullptr;
  QWidget* group = nullptr;
  for (QWidget* g : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (g->property(kAccessibleRoleProperty).toInt() != QAccessible::Grouping || !g->isVisibleTo(parent) ||
        !g->geometry().contains(control->geometry()))
      continue;
    if (!group || group->geometry().contains(g->geometry())) group = g;
  }
  if (!group) return nullptr;
  for (QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (other != control && other->isVisibleTo(parent) && NamedByLabelOf(other) &&
        group->geometry().contains(other->geometry()))
      return nullptr;
  return group;
}

QWidget* LabelledWidgetOf(QWidget* label) {
  CWnd* wnd = label ? WndOf(label, false) : nullptr;
  if (!wnd || wnd->GetWidget() != label || !(wnd->GetStyle() & WS_CHILD)) return nullptr;
  CWnd* after = wnd->GetWindow(GW_HWNDNEXT);
  QWidget* w = after ? after->GetWidget() : nullptr;
  return w && LabelWidgetOf(w) == label ? w : nullptr;
}

namespace {

// The window of a widget, when the widget is that window's own.
CWnd* OwnWnd(const QWidget* w) {
  CWnd* wnd = w ? WndOf(w, false) : nullptr;
  return wnd && wnd->GetWidget() == w ? wnd : nullptr;
}

// The item's rectangle on the screen.
QRect ScreenRect(CWnd* wnd, const CRect& rc) {
  QWidget* client = wnd ? wnd->GetClientWidget() : nullptr;
  if (!client || rc.IsRectEmpty()) return QRect();
  const QPoint origin = client->mapToGlobal(QPoint(0, 0));
  return QRect(origin.x() + rc.left, origin.y() + rc.top, rc.Width(), rc.Height());
}

// The text of the label laid out just before a control, which names a
// control that has no text of its own (a colour swatch beside "Lock
// Button"); empty when the window before it is no label.
QString LabelBefore(CWnd* wnd) {
  QWidget* w = wnd ? LabelWidgetOf(wnd->GetWidget()) : nullptr;
  QAccessibleInterface* label = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
  return label ? label->text(QAccessible::Name) : QString();
}

// The description the bus reads: the bus keeps no value that is no number,
// so a value in words (a colour, "Assigned") comes first in it, then the
// item's own description; a value that only repeats the name is not said
// twice.
QString DescriptionOf(const ACCITEM& item, const QString& name, const QString& own) {
  const QString value = Q(item.value);
  if (value.isEmpty() || value == name) return own;
  return own.isEmpty() ? value : value + QStringLiteral(", ") + own;
}

// A popup without a name of its own (a colour palette) is named as the
// window that opened it.
QString OwnerName(CWnd* wnd) {
  CWnd* owner = wnd && !(wnd->GetStyle() & WS_CHILD) ? wnd->GetOwner() : nullptr;
  QWidget* w = owner ? owner->GetWidget() : nullptr;
  QAccessibleInterface* a = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
  return a ? a->text(QAccessible::Name) : QString();
}

class DrawnWndAccessible;

// One item a window draws (a key, a slot, a hot spot).
class DrawnItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  DrawnItemAccessible(QWidget* widget, int child) : m_widget(widget), m_child(child) {}

  CWnd* Wnd() const { return OwnWnd(m_widget); }
  int Child() const { return m_child; }
  bool Item(ACCITEM* item) const {
    CWnd* wnd = Wnd();
    return wnd && m_child <= wnd->GetAccessibleChildCount() && wnd->GetAccessibleItem(m_child, item);
  }

  bool isValid() const override {
    CWnd* wnd = Wnd();
    return wnd && m_child <= wnd->GetAccessibleChildCount();
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    QAccessibleInterface* p = parent();
    return p ? p->window() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return m_widget ? QAccessible::queryAccessibleInterface(m_widget.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    ACCITEM item;
    if (!Item(&item)) return QString();
    switch (t) {
      case QAccessible::Name: return Q(item.name);
      case QAccessible::Value: return Q(item.value);
      case QAccessible::Description: return DescriptionOf(item, Q(item.name), Q(item.description));
      default: return QString();
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    ACCITEM item;
    return Item(&item) ? ScreenRect(Wnd(), item.rect) : QRect();
  }
  QAccessible::Role role() const override {
    ACCITEM item;
    return Item(&item) ? AccessibleRoleOf(item.role) : QAccessible::Client;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    ACCITEM item;
    if (!Item(&item)) {
      s.invalid = true;
      return s;
    }
    AddAccessibleState(s, item.state);
    CWnd* wnd = Wnd();
    if (wnd && !wnd->IsWindowEnabled()) s.disabled = true;
    if (wnd && !wnd->IsWindowVisible()) s.invisible = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    CWnd* wnd = Wnd();
    if (wnd && name == pressAction()) wnd->DoAccessibleDefaultAction(m_child);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<QWidget> m_widget;
  int m_child;
};

// The window: what it says of itself, then its items, then its child
// windows.
class DrawnWndAccessible : public QAccessibleWidget {
 public:
  explicit DrawnWndAccessible(QWidget* w) : QAccessibleWidget(w) {}
  ~DrawnWndAccessible() override { Forget(); }

  CWnd* Wnd() const { return OwnWnd(widget()); }
  bool Self(ACCITEM* item) const {
    CWnd* wnd = Wnd();
    return wnd && wnd->GetAccessibleItem(CHILDID_SELF, item);
  }
  int Items() const {
    CWnd* wnd = Wnd();
    return wnd ? std::max(0, wnd->GetAccessibleChildCount()) : 0;
  }
  // The items' interfaces come and go with the items.
  void Forget() {
    for (QAccessible::Id id : m_items)
      if (id) QAccessible::deleteAccessibleInterface(id);
    m_items.clear();
  }
  QAccessibleInterface* Item(int child) const {
    if (child < 1 || child > Items()) return nullptr;
    if (m_items.size() < static_cast<size_t>(child)) m_items.resize(static_cast<size_t>(child), 0);
    QAccessible::Id& id = m_items[static_cast<size_t>(child - 1)];
    if (!id) id = QAccessible::registerAccessibleInterface(new DrawnItemAccessible(widget(), child));
    return QAccessible::accessibleInterface(id);
  }

  QAccessible::Role role() const override {
    ACCITEM item;
    return Self(&item) ? AccessibleRoleOf(item.role) : QAccessibleWidget::role();
  }
  QString text(QAccessible::Text t) const override {
    ACCITEM item;
    if (!Self(&item)) return QAccessibleWidget::text(t);
    const QString own = QAccessibleWidget::text(t);
    switch (t) {
      case QAccessible::Name:
        if (!widget()->accessibleName().isEmpty()) return own;
        if (!item.name.IsEmpty()) return Q(item.name);
        return (Wnd()->GetStyle() & WS_CHILD) ? LabelBefore(Wnd()) : OwnerName(Wnd());
      case QAccessible::Value: return Q(item.value);
      case QAccessible::Description:
        return DescriptionOf(item, text(QAccessible::Name), item.description.IsEmpty() ? own : Q(item.description));
      default: return own;
    }
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    ACCITEM item;
    if (Self(&item)) AddAccessibleState(s, item.state);
    return s;
  }
  int childCount() const override { return Items() + QAccessibleWidget::childCount(); }
  QAccessibleInterface* child(int index) const override {
    const int items = Items();
    if (index < items) return index >= 0 ? Item(index + 1) : nullptr;
    return QAccessibleWidget::child(index - items);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    const int items = Items();
    for (int i = 0; i < items && static_cast<size_t>(i) < m_items.size(); ++i)
      if (m_items[static_cast<size_t>(i)] &&
          QAccessible::accessibleInterface(m_items[static_cast<size_t>(i)]) == child)
        return i;
    const int index = QAccessibleWidget::indexOfChild(child);
    return index < 0 ? -1 : index + items;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    CWnd* wnd = Wnd();
    const int items = Items();
    for (int i = 1; wnd && i <= items; ++i) {
      ACCITEM item;
      if (wnd->GetAccessibleItem(i, &item) && ScreenRect(wnd, item.rect).contains(x, y)) return Item(i);
    }
    return QAccessibleWidget::childAt(x, y);
  }
  QAccessibleInterface* focusChild() const override {
    CWnd* wnd = Wnd();
    const int items = Items();
    for (int i = 1; wnd && i <= items; ++i) {
      ACCITEM item;
      if (wnd->GetAccessibleItem(i, &item) && (item.state & STATE_SYSTEM_FOCUSED)) return Item(i);
    }
    return QAccessibleWidget::focusChild();
  }
  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (!names.contains(pressAction())) names.prepend(pressAction());
    return names;
  }
  void doAction(const QString& name) override {
    CWnd* wnd = Wnd();
    if (wnd && name == pressAction()) wnd->DoAccessibleDefaultAction(CHILDID_SELF);
    else QAccessibleWidget::doAction(name);
  }

 private:
  mutable std::vector<QAccessible::Id> m_items;
};

// A radio button or check box as a reader reads it. The layer's radio
// buttons are not exclusive to Qt (the group is the dialog's: the buttons
// up to the next WS_GROUP), which Qt would read as check boxes whose toggle
// checks one without unchecking the others; and Qt's toggle of a check box
// changes its state without the click the dialog acts on. Here the
// reader's action is a click, so the group, the dialog and its data follow
// it as they follow the mouse and the space bar.
class ClickedButtonAccessible : public QAccessibleWidget {
 public:
  ClickedButtonAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

  QAbstractButton* Button() const { return qobject_cast<QAbstractButton*>(widget()); }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && Button())
      return AccessibleText(C(Button()->text()), false);
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    if (QAbstractButton* b = Button()) {
      s.checked = b->isChecked();
      s.pressed = b->isDown();
    }
    if (auto* box = qobject_cast<QCheckBox*>(widget()); box && box->checkState() == Qt::PartiallyChecked) {
      s.checked = false;
      s.checkStateMixed = true;
    }
    return s;
  }
  QStringList actionNames() const override {
    QStringList names;
    if (widget()->isEnabled()) names << pressAction() << toggleAction();
    return names + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    QAbstractButton* b = Button();
    if ((name == pressAction() || name == toggleAction()) && b) {
      if (b->isEnabled()) b->click();
      return;
    }
    QAccessibleWidget::doAction(name);
  }
};

}  // namespace

QAccessibleInterface* WndAccessible(QWidget* w) {
  CWnd* wnd = OwnWnd(w);
  if (!wnd) return nullptr;
  if (qobject_cast<QRadioButton*>(w)) return new ClickedButtonAccessible(w, QAccessible::RadioButton);
  if (auto* grid = dynamic_cast<CUGCtrl*>(wnd)) return GridAccessible(w, grid);
  if (QAccessibleInterface* area = GridAreaAccessibleOf(w, wnd)) return area;
  ACCITEM self;
  // A button that draws itself says what it is and does (its own name, its
  // press); a plain check box is read as the dialog hears it.
  if (wnd->GetAccessibleItem(CHILDID_SELF, &self)) return new DrawnWndAccessible(w);
  if (qobject_cast<QCheckBox*>(w)) return new ClickedButtonAccessible(w, QAccessible::CheckBox);
  return nullptr;
}

void ForgetAccessible(QWidget* w) {
  if (!w) return;
  // The interface made for the window's former object is made again for
  // the new one when it is next read. It may have been made while no
  // reader listened (a caption's change is announced all the same), so it
  // goes whether or not one listens now.
  if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

}  // namespace uiqt

void SetAccessibleDescription(CWnd* wnd, const CString& text) {
  if (wnd) uiqt::SetAccessibleDescription(wnd->GetWidget(), text);
}

void SetAccessibleName(CWnd* wnd, const CString& text) {
  if (wnd) uiqt::SetAccessibleText(wnd->GetWidget(), text, true);
}

void NotifyWinEvent(DWORD event, CWnd* wnd, LONG, LONG idChild) {
  if (!uiqt::AccessibilityListening() || !wnd || !wnd->GetWidget()) return;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(wnd->GetWidget());
  if (!iface) return;
  auto* drawn = dynamic_cast<uiqt::DrawnWndAccessible*>(iface);
  if (event == EVENT_OBJECT_REORDER) {
    if (drawn) drawn->Forget();
    QAccessibleEvent e(wnd->GetWidget(), QAccessible::ObjectReorder);
    uiqt::Announce(&e);
    return;
  }
  QAccessibleInterface* target = iface;
  if (idChild == CHILDID_SELF && event == EVENT_OBJECT_FOCUS && iface->tableInterface()) {
    // The focus came to a table (an editor over it closed): what a reader
    // is to hear is the cell it is on.
    if (QAccessibleInterface* cell = iface->focusChild()) target = cell;
  }
  if (idChild != CHILDID_SELF) {
    target = drawn ? drawn->Item(static_cast<int>(idChild)) : nullptr;
    if (!target) return;
  }
  switch (event) {
    case EVENT_OBJECT_FOCUS: {
      QAccessibleEvent e(target, QAccessible::Focus);
      uiqt::Announce(&e);
      break;
    }
    case EVENT_OBJECT_SELECTION: {
      QAccessibleEvent e(target, QAccessible::Selection);
      uiqt::Announce(&e);
      break;
    }
    case EVENT_OBJECT_STATECHANGE: {
      QAccessible::State changed;
      changed.pressed = changed.checked = changed.active = changed.disabled = changed.selected = true;
      QAccessibleStateChangeEvent e(target, changed);
      uiqt::Announce(&e);
      break;
    }
    case EVENT_OBJECT_NAMECHANGE: {
      QAccessibleEvent e(target, QAccessible::NameChanged);
      uiqt::Announce(&e);
      break;
    }
    case EVENT_OBJECT_VALUECHANGE: {
      QAccessibleValueChangeEvent e(target, target->text(QAccessible::Value));
      uiqt::Announce(&e);
      break;
    }
    default: break;
  }
}
