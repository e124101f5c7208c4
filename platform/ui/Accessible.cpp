#include "platform/ui/qt/QtAccessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/ui/DC.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/qt/QtControls.h"
#include "platform/ui/qt/QtDC.h"
#include "platform/ui/qt/QtUtil.h"
#include "platform/ui/qt/QtWnd.h"

namespace uiqt {

const char kAccessibleRoleProperty[] = "vtAccessibleRole";

namespace {

// The dynamic property that carries a widget's kind for the factory.
constexpr const char* kRoleProperty = kAccessibleRoleProperty;

// Set while the interface an item view (or its editor) would have without
// our wrapping is made.
thread_local bool t_unwrapped = false;

// The item view whose viewport holds the widget (an editor over a cell).
QAbstractItemView* ViewOfEditor(QWidget* w) {
  QWidget* viewport = w && !w->isWindow() ? w->parentWidget() : nullptr;
  auto* view = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
  return view && view->viewport() == viewport ? view : nullptr;
}

// Whether the view is on screen: not when it or a window or page it lies
// in is hidden (a property page not on top, a hidden tab).
bool ViewShown(const QAbstractItemView* view) { return view && view->isVisible(); }

// Whether the keyboard is in an editor laid over one of the view's cells.
bool EditorFocused(const QAbstractItemView* view) {
  QWidget* focus = QApplication::focusWidget();
  return view && focus && focus != view && focus != view->viewport() && view->viewport()->isAncestorOf(focus);
}

// An address control: its fields' frame.
bool IsAddress(const QWidget* w) {
  CWnd* wnd = w ? WndOf(w, false) : nullptr;
  return wnd && wnd->GetWidget() == w && wnd->GetState()->cls && wnd->GetState()->cls->name == WC_IPADDRESS;
}
// A field of an address control, which its label names with its place.
bool IsAddressField(const QWidget* w) { return qobject_cast<const QLineEdit*>(w) && IsAddress(w->parentWidget()); }

// Answers every question with the interface Qt (or the layer) made for the
// same thing, held by its id and address both, so that one that has gone
// reads as invalid: Qt gives the ids of interfaces it drops to new ones.
class ForwardAccessible : public QAccessibleInterface {
 public:
  explicit ForwardAccessible(QAccessibleInterface* inner) : m_inner(QAccessible::uniqueId(inner)), m_at(inner) {}

  QAccessibleInterface* Inner() const {
    QAccessibleInterface* i = m_inner ? QAccessible::accessibleInterface(m_inner) : nullptr;
    return i == m_at ? i : nullptr;
  }
  void Retarget(QAccessibleInterface* inner) {
    m_inner = QAccessible::uniqueId(inner);
    m_at = inner;
  }

  bool isValid() const override {
    QAccessibleInterface* i = Inner();
    return i && i->isValid();
  }
  QObject* object() const override {
    QAccessibleInterface* i = Inner();
    return i ? i->object() : nullptr;
  }
  QWindow* window() const override {
    QAccessibleInterface* i = Inner();
    return i ? i->window() : nullptr;
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    QAccessibleInterface* i = Inner();
    auto out = i ? i->relations(match) : QList<QPair<QAccessibleInterface*, QAccessible::Relation>>{};
    if (match & QAccessible::Labelled)
      if (QAccessibleInterface* label = LabelOf(i)) out.append({label, QAccessible::Labelled});
    return out;
  }
  QAccessibleInterface* focusChild() const override {
    QAccessibleInterface* i = Inner();
    return i ? i->focusChild() : nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QAccessibleInterface* i = Inner();
    return i ? i->childAt(x, y) : nullptr;
  }
  QAccessibleInterface* parent() const override {
    QAccessibleInterface* i = Inner();
    return i ? i->parent() : nullptr;
  }
  QAccessibleInterface* child(int index) const override {
    QAccessibleInterface* i = Inner();
    return i ? i->child(index) : nullptr;
  }
  int childCount() const override {
    QAccessibleInterface* i = Inner();
    return i ? i->childCount() : 0;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    QAccessibleInterface* i = Inner();
    return i ? i->indexOfChild(child) : -1;
  }
  QString text(QAccessible::Text t) const override {
    QAccessibleInterface* i = Inner();
    QString text = i ? i->text(t) : QString();
    if (t == QAccessible::Name && text.isEmpty())
      if (QAccessibleInterface* label = LabelOf(i)) text = label->text(QAccessible::Name);
    return text;
  }
  void setText(QAccessible::Text t, const QString& text) override {
    if (QAccessibleInterface* i = Inner()) i->setText(t, text);
  }
  QRect rect() const override {
    QAccessibleInterface* i = Inner();
    return i ? i->rect() : QRect();
  }
  QAccessible::Role role() const override {
    QAccessibleInterface* i = Inner();
    return i ? i->role() : QAccessible::NoRole;
  }
  QAccessible::State state() const override {
    QAccessibleInterface* i = Inner();
    QAccessible::State s;
    if (i) s = i->state();
    else s.invalid = true;
    return s;
  }
  QColor foregroundColor() const override {
    QAccessibleInterface* i = Inner();
    return i ? i->foregroundColor() : QColor();
  }
  QColor backgroundColor() const override {
    QAccessibleInterface* i = Inner();
    return i ? i->backgroundColor() : QColor();
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    QAccessibleInterface* i = Inner();
    return i ? i->interface_cast(t) : nullptr;
  }

 protected:
  // The label before the control, which names one without a name of its
  // own and is its labelled-by relation.
  static QAccessibleInterface* LabelOf(QAccessibleInterface* i) {
    QObject* o = i ? i->object() : nullptr;
    QWidget* label = o && o->isWidgetType() ? LabelWidgetOf(static_cast<QWidget*>(o)) : nullptr;
    return label ? QAccessible::queryAccessibleInterface(label) : nullptr;
  }
  // An address field's label is its control's.
  static QAccessibleInterface* AddressLabelOf(QAccessibleInterface* i) {
    QObject* o = i ? i->object() : nullptr;
    QWidget* label = o && o->isWidgetType() ? LabelWidgetOf(static_cast<QWidget*>(o)->parentWidget()) : nullptr;
    return label ? QAccessible::queryAccessibleInterface(label) : nullptr;
  }

  QAccessible::Id m_inner;
  const QAccessibleInterface* m_at = nullptr;
};

// A control that a label names (a field, a combo box, a slider, an
// address): Qt's own interface, with the name and relation of its label.
class LabelledAccessible : public ForwardAccessible {
 public:
  using ForwardAccessible::ForwardAccessible;
  ~LabelledAccessible() override {
    if (Inner()) QAccessible::deleteAccessibleInterface(m_inner);
  }
  // An address's field: "IP Address, field 2 of 4".
  QString text(QAccessible::Text t) const override {
    QAccessibleInterface* i = Inner();
    QObject* o = i ? i->object() : nullptr;
    if (t != QAccessible::Name || !o || !IsAddressField(static_cast<QWidget*>(o))) return ForwardAccessible::text(t);
    const auto fields = static_cast<QWidget*>(o)->parentWidget()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    QAccessibleInterface* label = AddressLabelOf(i);
    const QString place = QStringLiteral("field %1 of %2").arg(fields.indexOf(static_cast<QLineEdit*>(o)) + 1).arg(fields.size());
    return label ? label->text(QAccessible::Name) + QStringLiteral(", ") + place : place;
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    QAccessibleInterface* i = Inner();
    QObject* o = i ? i->object() : nullptr;
    if (!o || !IsAddressField(static_cast<QWidget*>(o))) return ForwardAccessible::relations(match);
    auto out = i->relations(match);
    if (match & QAccessible::Labelled)
      if (QAccessibleInterface* label = AddressLabelOf(i)) out.append({label, QAccessible::Labelled});
    return out;
  }
};

// A label: static text that says which control it names.
class LabelAccessible : public QAccessibleWidget {
 public:
  LabelAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    auto out = QAccessibleWidget::relations(match);
    if (match & QAccessible::Label)
      if (QWidget* control = LabelledWidgetOf(widget()))
        if (QAccessibleInterface* c = QAccessible::queryAccessibleInterface(control))
          out.append({c, QAccessible::Label});
    return out;
  }
};

// The kinds of control a label before them names: those that show no
// text of their own to be named by.
// (Whether a label names it is asked as it is read: an edit is read as it
// is made, before it is a window's.)
bool NamedByLabel(QWidget* w) {
  return qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
         qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSlider*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
         IsAddress(w);
}

class ItemViewAccessible;

// A cell, row or heading of a Qt item view: as Qt reads it, but not shown
// while its view is not, and not focused while an editor over the view has
// the keyboard.
class ViewItemAccessible : public ForwardAccessible, public QAccessibleTableCellInterface {
 public:
  ViewItemAccessible(QAbstractItemView* view, QAccessibleInterface* inner) : ForwardAccessible(inner), m_view(view) {}

  QAccessible::State state() const override {
    QAccessible::State s = ForwardAccessible::state();
    if (!ViewShown(m_view)) s.invisible = s.offscreen = true;
    // Qt calls the current cell focused whether or not its view has the
    // keyboard: a reader would hear a row while the keys go to a button.
    if (EditorFocused(m_view) || !m_view || !m_view->hasFocus()) s.focused = false;
    return s;
  }
  QAccessibleInterface* parent() const override {
    return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
  }
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableCellInterface) return Cell() ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    return ForwardAccessible::interface_cast(t);
  }

  // The cell's place and headings, as Qt says them.
  bool isSelected() const override { return Cell() && Cell()->isSelected(); }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override;
  int columnIndex() const override { return Cell() ? Cell()->columnIndex() : -1; }
  int rowIndex() const override { return Cell() ? Cell()->rowIndex() : -1; }
  int columnExtent() const override { return Cell() ? Cell()->columnExtent() : 1; }
  int rowExtent() const override { return Cell() ? Cell()->rowExtent() : 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  QAccessibleTableCellInterface* Cell() const {
    QAccessibleInterface* i = Inner();
    return i ? i->tableCellInterface() : nullptr;
  }
  ItemViewAccessible* Table() const;

  QPointer<QAbstractItemView> m_view;
};

// A Qt item view (the list, tree and table controls) as Qt reads it, with
// what Qt leaves out: it and its cells read as not shown while the view is
// not on screen, and an editor laid over a cell is a child of the view
// after the cells, holding the focus while it has the keyboard.
class ItemViewAccessible : public ForwardAccessible, public QAccessibleTableInterface {
 public:
  ItemViewAccessible(QAbstractItemView* view, QAccessibleInterface* inner) : ForwardAccessible(inner), m_view(view) {}
  ~ItemViewAccessible() override {
    for (const auto& [place, own] : m_items) QAccessible::deleteAccessibleInterface(own);
    // Qt's own interface is this one's to end.
    if (Inner()) QAccessible::deleteAccessibleInterface(m_inner);
  }

  // Qt's item, read through ours: one of ours for each place, which
  // reads whatever item of Qt's is there now (a tree's items are made
  // anew each time they are asked for).
  QAccessibleInterface* Wrap(QAccessibleInterface* item) const {
    if (!item) return nullptr;
    if (dynamic_cast<ViewItemAccessible*>(item)) return item;
    QAccessibleInterface* inner = Inner();
    const int index = inner ? inner->indexOfChild(item) : -1;
    const Place place{static_cast<int>(item->role()), index, index < 0 ? item : nullptr};
    auto found = m_items.find(place);
    if (found != m_items.end()) {
      if (auto* own = dynamic_cast<ViewItemAccessible*>(QAccessible::accessibleInterface(found->second))) {
        if (own->Inner() != item) own->Retarget(item);
        return own;
      }
      m_items.erase(found);
    }
    if (m_items.size() >= m_sweepAt) Sweep();
    const QAccessible::Id own = QAccessible::registerAccessibleInterface(new ViewItemAccessible(m_view, item));
    m_items.emplace(place, own);
    return QAccessible::accessibleInterface(own);
  }
  // The item of ours, Qt's behind it (or the interface itself when it is
  // none of ours).
  const QAccessibleInterface* Unwrap(const QAccessibleInterface* item) const {
    auto* own = dynamic_cast<const ViewItemAccessible*>(item);
    return own ? own->Inner() : item;
  }

  // The editors laid over cells: the viewport's shown child widgets.
  QList<QWidget*> Editors() const {
    QList<QWidget*> out;
    if (!m_view) return out;
    for (QWidget* w : m_view->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!w->isWindow() && w->isVisibleTo(m_view)) out.append(w);
    return out;
  }
  QAccessibleInterface* FocusedEditor() const {
    if (!EditorFocused(m_view)) return nullptr;
    for (QWidget* w : Editors())
      if (w == QApplication::focusWidget() || w->isAncestorOf(QApplication::focusWidget()))
        return QAccessible::queryAccessibleInterface(w);
    return nullptr;
  }

  // The cell of the view's current item.
  QAccessibleInterface* CurrentCell() const {
    QAccessibleInterface* i = Inner();
    QAccessibleTableInterface* table = i ? i->tableInterface() : nullptr;
    const QModelIndex current = m_view ? m_view->currentIndex() : QModelIndex();
    if (!table || !current.isValid()) return nullptr;
    int row = current.row();
    if (auto* tree = qobject_cast<QTreeView*>(m_view.data())) {
      // A tree counts its rows as they are shown, branches opened.
      row = 0;
      for (QModelIndex above = tree->indexAbove(current); above.isValid(); above = tree->indexAbove(above)) ++row;
    }
    if (row >= table->rowCount() || current.column() >= table->columnCount()) return nullptr;
    return Wrap(table->cellAt(row, current.column()));
  }

  QAccessible::State state() const override {
    QAccessible::State s = ForwardAccessible::state();
    if (!ViewShown(m_view)) s.invisible = s.offscreen = true;
    return s;
  }
  int childCount() const override { return ForwardAccessible::childCount() + static_cast<int>(Editors().size()); }
  QAccessibleInterface* child(int index) const override {
    const int items = ForwardAccessible::childCount();
    if (index < items) return index >= 0 ? Wrap(ForwardAccessible::child(index)) : nullptr;
    const QList<QWidget*> editors = Editors();
    return index - items < editors.size() ? QAccessible::queryAccessibleInterface(editors[index - items]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    const int items = ForwardAccessible::childCount();
    if (child->object() && child->object()->isWidgetType()) {
      const int at = static_cast<int>(Editors().indexOf(static_cast<QWidget*>(child->object())));
      if (at >= 0) return items + at;
    }
    const QAccessibleInterface* inner = Unwrap(child);
    return inner ? ForwardAccessible::indexOfChild(inner) : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (QWidget* w : Editors())
      if (QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).contains(x, y)) return QAccessible::queryAccessibleInterface(w);
    return Wrap(ForwardAccessible::childAt(x, y));
  }
  QAccessibleInterface* focusChild() const override {
    if (QAccessibleInterface* editor = FocusedEditor()) return editor;
    if (QAccessibleInterface* own = ForwardAccessible::focusChild()) return Wrap(own);
    return m_view && m_view->hasFocus() ? CurrentCell() : nullptr;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return Table() ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    return ForwardAccessible::interface_cast(t);
  }

  // The table as Qt tells it, its cells ours.
  QAccessibleInterface* caption() const override { return Table() ? Table()->caption() : nullptr; }
  QAccessibleInterface* summary() const override { return Table() ? Table()->summary() : nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    return Table() ? Wrap(Table()->cellAt(row, column)) : nullptr;
  }
  int selectedCellCount() const override { return Table() ? Table()->selectedCellCount() : 0; }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> out;
    if (Table())
      for (QAccessibleInterface* c : Table()->selectedCells()) out.append(Wrap(c));
    return out;
  }
  QString columnDescription(int column) const override { return Table() ? Table()->columnDescription(column) : QString(); }
  QString rowDescription(int row) const override { return Table() ? Table()->rowDescription(row) : QString(); }
  int selectedColumnCount() const override { return Table() ? Table()->selectedColumnCount() : 0; }
  int selectedRowCount() const override { return Table() ? Table()->selectedRowCount() : 0; }
  int columnCount() const override { return Table() ? Table()->columnCount() : 0; }
  int rowCount() const override { return Table() ? Table()->rowCount() : 0; }
  QList<int> selectedColumns() const override { return Table() ? Table()->selectedColumns() : QList<int>{}; }
  QList<int> selectedRows() const override { return Table() ? Table()->selectedRows() : QList<int>{}; }
  bool isColumnSelected(int column) const override { return Table() && Table()->isColumnSelected(column); }
  bool isRowSelected(int row) const override { return Table() && Table()->isRowSelected(row); }
  bool selectRow(int row) override { return Table() && Table()->selectRow(row); }
  bool selectColumn(int column) override { return Table() && Table()->selectColumn(column); }
  bool unselectRow(int row) override { return Table() && Table()->unselectRow(row); }
  bool unselectColumn(int column) override { return Table() && Table()->unselectColumn(column); }
  void modelChange(QAccessibleTableModelChangeEvent* event) override {
    if (Table()) Table()->modelChange(event);
  }

 private:
  QAccessibleTableInterface* Table() const {
    QAccessibleInterface* i = Inner();
    return i ? i->tableInterface() : nullptr;
  }
  // Drops ours whose Qt item has gone and that no place holds now.
  void Sweep() const {
    for (auto it = m_items.begin(); it != m_items.end();) {
      auto* own = dynamic_cast<ViewItemAccessible*>(QAccessible::accessibleInterface(it->second));
      if (own && own->Inner()) {
        ++it;
      } else {
        if (own) QAccessible::deleteAccessibleInterface(it->second);
        it = m_items.erase(it);
      }
    }
    m_sweepAt = std::max<size_t>(256, m_items.size() * 2);
  }

  QPointer<QAbstractItemView> m_view;
  // An item's place: its role and index among the view's children (the
  // address of Qt's for one without an index).
  struct Place {
    int role;
    int index;
    const QAccessibleInterface* at;
    bool operator<(const Place& o) const { return std::tie(role, index, at) < std::tie(o.role, o.index, o.at); }
  };
  mutable std::map<Place, QAccessible::Id> m_items;
  mutable size_t m_sweepAt = 256;
};

ItemViewAccessible* ViewItemAccessible::Table() const {
  return m_view ? dynamic_cast<ItemViewAccessible*>(QAccessible::queryAccessibleInterface(m_view.data())) : nullptr;
}

QAccessibleInterface* ViewItemAccessible::child(int index) const {
  ItemViewAccessible* table = Table();
  QAccessibleInterface* c = ForwardAccessible::child(index);
  return table ? table->Wrap(c) : c;
}

int ViewItemAccessible::indexOfChild(const QAccessibleInterface* child) const {
  ItemViewAccessible* table = Table();
  return ForwardAccessible::indexOfChild(table ? table->Unwrap(child) : child);
}

QAccessibleInterface* ViewItemAccessible::childAt(int x, int y) const {
  ItemViewAccessible* table = Table();
  QAccessibleInterface* c = ForwardAccessible::childAt(x, y);
  return table ? table->Wrap(c) : c;
}

QList<QAccessibleInterface*> ViewItemAccessible::columnHeaderCells() const {
  QList<QAccessibleInterface*> out;
  ItemViewAccessible* table = Table();
  if (Cell())
    for (QAccessibleInterface* c : Cell()->columnHeaderCells()) out.append(table ? table->Wrap(c) : c);
  return out;
}

QList<QAccessibleInterface*> ViewItemAccessible::rowHeaderCells() const {
  QList<QAccessibleInterface*> out;
  ItemViewAccessible* table = Table();
  if (Cell())
    for (QAccessibleInterface* c : Cell()->rowHeaderCells()) out.append(table ? table->Wrap(c) : c);
  return out;
}

// An editor laid over a cell: as it reads by itself, but a child of the
// view (its widget lies in the view's viewport, which readers never see).
class CellEditorAccessible : public ForwardAccessible {
 public:
  CellEditorAccessible(QAbstractItemView* view, QAccessibleInterface* inner) : ForwardAccessible(inner), m_view(view) {}
  ~CellEditorAccessible() override {
    if (Inner()) QAccessible::deleteAccessibleInterface(m_inner);
  }
  QAccessibleInterface* parent() const override {
    return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : ForwardAccessible::parent();
  }

 private:
  QPointer<QAbstractItemView> m_view;
};

// The area of a window of its own inside its frame and bars (a frame's
// client): it is read by the window's title, as the window is.
bool IsWindowClient(const QWidget* w) {
  CWnd* wnd = w && !w->isWindow() ? WndOf(w, false) : nullptr;
  return wnd && wnd->GetWidget() != w && wnd->GetState()->client == w && wnd->GetWidget()->isWindow();
}

class WindowClientAccessible : public QAccessibleWidget {
 public:
  explicit WindowClientAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}
  QString text(QAccessible::Text t) const override {
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty()) text = widget()->window()->windowTitle();
    return text;
  }
};

// The interface the object would have without the wrapping above.
QAccessibleInterface* UnwrappedInterface(QObject* object) {
  const bool before = t_unwrapped;
  t_unwrapped = true;
  QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(object);
  t_unwrapped = before;
  return inner;
}

// Plain widgets and dialogs that carry a kind get an interface of that
// kind; everything else is left to Qt's own factory. Qt's item views and
// the editors over their cells are read through Qt's own interfaces,
// wrapped.
QAccessibleInterface* LayerFactory(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (!t_unwrapped) {
    auto* view = qobject_cast<QAbstractItemView*>(widget);
    QAbstractItemView* under = view ? nullptr : ViewOfEditor(widget);
    if (view || under) {
      QAccessibleInterface* inner = UnwrappedInterface(object);
      if (!inner) return nullptr;
      if (view) return new ItemViewAccessible(view, inner);
      return new CellEditorAccessible(under, inner);
    }
  }
  if (QAccessibleInterface* own = WndAccessible(widget)) return own;
  if (!t_unwrapped && NamedByLabel(widget)) {
    QAccessibleInterface* inner = UnwrappedInterface(object);
    return inner ? new LabelledAccessible(inner) : nullptr;
  }
  const QVariant role = object->property(kRoleProperty);
  if (!role.isValid()) return IsWindowClient(widget) ? new WindowClientAccessible(widget) : nullptr;
  if (role.toInt() == QAccessible::StaticText) return new LabelAccessible(widget);
  return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

thread_local DrawnTextCapture* t_capture = nullptr;

}  // namespace

bool NamedByLabelOf(QWidget* w) { return NamedByLabel(w) || qobject_cast<QAbstractItemView*>(w); }

void InstallAccessibleFactory() {
  static bool done = false;
  if (done) return;
  done = true;
  QAccessible::installFactory(LayerFactory);
}

void SetAccessibleRole(QWidget* w, QAccessible::Role role) {
  if (w) w->setProperty(kRoleProperty, static_cast<int>(role));
}

QString AccessibleText(const CString& text, bool noPrefix) {
  const QString s = Q(text);
  if (noPrefix) return s;
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] != u'&') {
      out += s[i];
    } else if (i + 1 < s.size() && s[i + 1] == u'&') {
      out += u'&';
      ++i;
    }  // a lone '&' only marks the letter after it
  }
  return out;
}

void SetAccessibleText(QWidget* w, const CString& text, bool noPrefix) {
  if (!w) return;
  const QString name = AccessibleText(text, noPrefix);
  if (w->accessibleName() == name) return;
  w->setAccessibleName(name);
  // Announced here too: not every Qt version announces the change itself.
  QAccessibleEvent event(w, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

void SetAccessibleDescription(QWidget* w, const CString& text) {
  if (!w) return;
  const QString description = Q(text);
  if (w->accessibleDescription() == description) return;
  w->setAccessibleDescription(description);
  QAccessibleEvent event(w, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

DrawnTextCapture::DrawnTextCapture() : m_outer(t_capture) { t_capture = this; }

DrawnTextCapture::~DrawnTextCapture() { t_capture = m_outer; }

bool CapturingDrawnText() { return t_capture != nullptr; }

namespace {
AnnounceHook g_hook = nullptr;
}  // namespace

bool AccessibilityListening() { return g_hook || QAccessible::isActive(); }

void Announce(QAccessibleEvent* event) {
  if (g_hook) g_hook(event);
  QAccessible::updateAccessibility(event);
}

AnnounceHook SetAnnounceHook(AnnounceHook hook) {
  AnnounceHook before = g_hook;
  g_hook = hook;
  return before;
}

void NoteDrawnText(const QString& text) {
  if (!t_capture) return;
  const QString piece = text.simplified();
  if (piece.isEmpty()) return;
  if (!t_capture->m_text.isEmpty()) t_capture->m_text += u' ';
  t_capture->m_text += piece;
}

QString OwnerDrawnItemText(CWnd* ctl, UINT ctlType, int itemID, ULONG_PTR itemData, QSize size) {
  // A row drawn while another is being read (an owner that asks its list
  // for texts while drawing) is not read again.
  static thread_local bool busy = false;
  if (!ctl || busy || size.isEmpty()) return QString();
  busy = true;
  QImage scratch(size, QImage::Format_RGB32);
  scratch.fill(Qt::white);
  QPainter painter(&scratch);
  DrawnTextCapture capture;
  {
    CDC dc;
    DcAttachPainter(&dc, &painter, ctl);
    SendDrawItem(ctl, ctlType, itemID, ODA_DRAWENTIRE, 0, &dc, CRect(0, 0, size.width(), size.height()), itemData);
    DcDetach(&dc);
  }
  busy = false;
  return capture.Text();
}

}  // namespace uiqt
