/*
 * Puts the Win32 tree view interface on top of a QTreeWidget: handles convert to and from
 * QTreeWidgetItem pointers, and item values that Qt has no place for sit in data roles of column
 * 0. Input messages pass through TreeProc, which records the cause of a change and lets Qt act.
 * Qt's signals then reach the lambdas in CreateTree, which notify the parent and undo a selection
 * or expansion it refuses. Shared state sits in TreeData; its quiet counter mutes the selection
 * and expansion handlers. A parent may destroy the window inside a notification, hence the
 * repeated handle lookups.
 */
#include "platform/ui/TreeCtrl.h"

#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>

#include "platform/ui/Edit.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/qt/QtControls.h"
#include "platform/ui/qt/QtGdi.h"
#include "platform/ui/qt/QtTree.h"
#include "platform/ui/qt/QtUtil.h"

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {

constexpr int kTreeDataRole = uiqt::kTreeDataRole;
constexpr int kTreeImageRole = uiqt::kTreeImageRole;
constexpr int kSelImageRole = uiqt::kTreeSelImageRole;
constexpr int kStateRole = uiqt::kTreeStateRole;
// The check state last told to the parent (TVN_ITEMCHANGED reports changes only).
constexpr int kCheckSeenRole = Qt::UserRole + 16;

using TreeData = uiqt::TreeData;
TreeData* TreeDataOf(const CWnd* w) { return uiqt::TreeDataOf(w); }
QTreeWidget* TreeViewOf(const CWnd* w) { return uiqt::TreeViewOf(w); }
HTREEITEM H(QTreeWidgetItem* it) { return uiqt::TreeHandle(it); }
QTreeWidgetItem* I(HTREEITEM h) { return uiqt::TreeItemOf(h); }
void FillItem(TVITEM* out, QTreeWidgetItem* it) { uiqt::FillTreeItem(out, it); }

// Chooses the selected or the plain image by whether the item is the view's current item, so it
// has to run for both the old and the new item when the selection moves. A role that was not set
// counts as image 0; an index outside the list, such as -1, leaves the icon as it was.
void UpdateIcon(CWnd* w, QTreeWidgetItem* it) {
  TreeData* d = TreeDataOf(w);
  if (!d->normal) return;
  bool selected = d->view->currentItem() == it;
  QVariant v = it->data(0, selected ? kSelImageRole : kTreeImageRole);
  int image = v.isValid() ? v.toInt() : 0;
  if (image >= 0 && image < d->normal->GetImageCount()) {
    // The extracted icon belongs to this function and has to be destroyed here. The QIcon is built
    // from a pixmap of its own, so it outlives the DestroyIcon below.
    HICON icon = d->normal->ExtractIcon(image);
    it->setIcon(0, QIcon(QPixmap::fromImage(icon->image)));
    DestroyIcon(icon);
  }
}

// In-place editing of labels, asking the parent before and after.
class TreeLabelDelegate : public QStyledItemDelegate {
 public:
  TreeLabelDelegate(WndHook* hook, QObject* parent) : QStyledItemDelegate(parent), m_hook(hook) {
    // The body runs only for a cancelled edit: a commit closes the editor with another hint, and
    // setModelData has cleared m_editing by then.
    connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
      if (hint == QAbstractItemDelegate::RevertModelCache && m_editing) {
        CWnd* w = m_hook->wnd;
        QTreeWidgetItem* it = m_editing;
        // Cleared before the parent is told, so that a close arriving during the notification
        // finds no edit to report.
        m_editing = nullptr;
        if (!w) return;
        NMTVDISPINFO di{};
        FillItem(&di.item, it);
        // A null text is how TVN_ENDLABELEDIT says that the edit was cancelled; an accepted edit
        // sends its text from setModelData.
        di.item.pszText = nullptr;
        uiqt::NotifyParent(w, TVN_ENDLABELEDIT, &di.hdr);
      }
    });
  }

  // Only the label (column 0) is edited. The edit control exists while
  // the parent hears TVN_BEGINLABELEDIT (it may limit its length there); a
  // non-zero answer drops it.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    CWnd* w = m_hook->wnd;
    if (!w || index.column() != 0) return nullptr;
    QTreeWidget* v = TreeViewOf(w);
    QTreeWidgetItem* it = v->itemFromIndex(index);
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    TreeData* d = TreeDataOf(w);
    if (auto* le = qobject_cast<QLineEdit*>(editor)) {
      // Wraps Qt's line edit as a CEdit, so that GetEditControl can hand it out while the parent
      // is being asked. The wrapper of an earlier edit is replaced here.
      d->edit = std::make_unique<CEdit>();
      uiqt::AdoptWidget(d->edit.get(), le, nullptr, WC_EDIT, w, 0, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL);
    }
    NMTVDISPINFO di{};
    FillItem(&di.item, it);
    CString text = uiqt::C(index.data().toString());
    di.item.mask |= TVIF_TEXT;
    // Points into the local text, so it is valid for the parent only during the notification.
    di.item.pszText = const_cast<LPSTR>(text.GetString());
    // Taken beforehand, because w and d may both be gone when the notification returns; d->edit is
    // touched only if the handle still leads to a window.
    HWND h = w->m_hWnd;
    if (uiqt::NotifyParent(w, TVN_BEGINLABELEDIT, &di.hdr)) {
      if (CWnd::FromHandlePermanent(h)) d->edit.reset();
      delete editor;
      return nullptr;
    }
    // Set only once the parent has agreed, so a refused edit leaves nothing behind that
    // closeEditor could report as cancelled.
    m_editing = it;
    return editor;
  }

  bool eventFilter(QObject* obj, QEvent* e) override {
    // The editor's window sees its keys first (so OnKeyDown and OnChar of
    // a subclassed edit work); Enter and Escape reach us when it passes them on.
    if (uiqt::KeyAwaitsHook(obj, e)) return false;
    return QStyledItemDelegate::eventFilter(obj, e);
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    CWnd* w = m_hook->wnd;
    QTreeWidgetItem* it = m_editing;
    // Taken and cleared before the notification, so the closeEditor that follows a commit does not
    // report the same edit a second time.
    m_editing = nullptr;
    auto* le = qobject_cast<QLineEdit*>(editor);
    if (!w || !le || !it) return;
    CString text = uiqt::C(le->text());
    NMTVDISPINFO di{};
    FillItem(&di.item, it);
    di.item.mask |= TVIF_TEXT;
    di.item.pszText = const_cast<LPSTR>(text.GetString());
    // The parent decides: a non-zero answer writes the new text to the model, zero leaves the old
    // label in place.
    if (uiqt::NotifyParent(w, TVN_ENDLABELEDIT, &di.hdr)) model->setData(index, uiqt::Q(text));
  }

 private:
  WndHook* m_hook;
  // The item whose label is being edited, null at other times. Mutable because createEditor and
  // setModelData are const in Qt's interface.
  mutable QTreeWidgetItem* m_editing = nullptr;
};

// Builds the view, gives the window state a fresh TreeData and connects the signals. The hook is
// the context object of the connections, so they end with it; the handlers also test hook->wnd
// before they use the window.
QWidget* CreateTree(WndHook* hook, const CREATESTRUCT& cs, QWidget* parent) {
  const DWORD style = static_cast<DWORD>(cs.style);
  auto* v = new QTreeWidget(parent);
  WndState* st = hook->wnd->GetState();
  st->client = v->viewport();
  st->data = std::make_shared<TreeData>();
  auto* d = static_cast<TreeData*>(st->data.get());
  d->view = v;
  v->setColumnCount(1);
  v->setHeaderHidden(true);
  // Qt's flag concerns the top level alone: expanders there need both styles, while deeper levels
  // are not governed by it.
  v->setRootIsDecorated((style & TVS_LINESATROOT) && (style & TVS_HASBUTTONS));
  v->setItemsExpandable(true);
  v->setExpandsOnDoubleClick(true);
  v->setSelectionMode(QAbstractItemView::SingleSelection);
  v->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  v->setFrameStyle(((style & WS_BORDER) || (cs.dwExStyle & WS_EX_CLIENTEDGE)) ? (QFrame::StyledPanel | QFrame::Sunken)
                                                                             : QFrame::NoFrame);
  v->setEditTriggers((style & TVS_EDITLABELS) ? (QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed)
                                             : QAbstractItemView::NoEditTriggers);
  v->setItemDelegate(new TreeLabelDelegate(hook, v));
  v->header()->setStretchLastSection(true);
  v->setIndentation(19);
  // The view has already moved to cur when this runs, so TVN_SELCHANGING is asked after the fact
  // and a refusal means moving back to prev.
  QObject::connect(v, &QTreeWidget::currentItemChanged, hook, [hook, v](QTreeWidgetItem* cur, QTreeWidgetItem* prev) {
    CWnd* w = hook->wnd;
    if (!w) return;
    TreeData* d = TreeDataOf(w);
    if (d->quiet) return;
    NMTREEVIEW nm{};
    nm.action = d->action;
    // prev is null for a first selection and cur is null when the selection is cleared; FillItem
    // then gives an empty item.
    FillItem(&nm.itemOld, prev);
    FillItem(&nm.itemNew, cur);
    HWND h = w->m_hWnd;
    // The parent may keep the old selection.
    if (uiqt::NotifyParent(w, TVN_SELCHANGING, &nm.hdr)) {
      if (!CWnd::FromHandlePermanent(h)) return;
      // Without this the move back would enter the handler again and ask the parent about the
      // return as well.
      d->quiet++;
      v->setCurrentItem(prev);
      d->quiet--;
      return;
    }
    if (!CWnd::FromHandlePermanent(h)) return;
    // Both icons depend on which item is current, so the old item gets its plain image back and
    // the new one its selected image, before the parent hears TVN_SELCHANGED.
    if (prev) UpdateIcon(w, prev);
    if (cur) UpdateIcon(w, cur);
    NMTREEVIEW done = nm;
    uiqt::NotifyParent(w, TVN_SELCHANGED, &done.hdr);
  });
  // A reader selects an item without making it the focus item: once its
  // change is over, the selected item becomes the focus item, as a click
  // makes it (the parent hears the change above).
  QObject::connect(v, &QTreeWidget::itemSelectionChanged, hook, [hook, v] {
    if (!hook->wnd || TreeDataOf(hook->wnd)->quiet) return;
    QPointer<QTreeWidget> view(v);
    // Queued, so it runs after the present change has finished. The window or the view may be gone
    // by then, which is why both are tested again. When the selected item is already the current
    // one, as after a click, nothing is done.
    QMetaObject::invokeMethod(
        hook,
        [hook, view] {
          if (!hook->wnd || !view || TreeDataOf(hook->wnd)->multiColumn) return;
          const QList<QTreeWidgetItem*> selected = view->selectedItems();
          if (selected.size() == 1 && selected.front() != view->currentItem()) view->setCurrentItem(selected.front());
        },
        Qt::QueuedConnection);
  });
  // Serves both itemExpanded and itemCollapsed. Qt sends these after the item has changed, so a
  // refusal of TVN_ITEMEXPANDING is carried out by setting the opposite state, with quiet raised
  // to keep that from being told as another change.
  auto expansion = [hook, v](QTreeWidgetItem* it, bool expanded) {
    CWnd* w = hook->wnd;
    if (!w) return;
    TreeData* d = TreeDataOf(w);
    if (d->quiet) return;
    NMTREEVIEW nm{};
    nm.action = expanded ? TVE_EXPAND : TVE_COLLAPSE;
    FillItem(&nm.itemNew, it);
    HWND h = w->m_hWnd;
    if (uiqt::NotifyParent(w, TVN_ITEMEXPANDING, &nm.hdr)) {
      if (!CWnd::FromHandlePermanent(h)) return;
      d->quiet++;
      it->setExpanded(!expanded);
      d->quiet--;
      return;
    }
    if (!CWnd::FromHandlePermanent(h)) return;
    // Recorded before the second notification; itemNew is then filled again so that the parent
    // sees the new bit.
    it->setData(0, kStateRole, it->data(0, kStateRole).toUInt() | TVIS_EXPANDEDONCE);
    NMTREEVIEW done = nm;
    FillItem(&done.itemNew, it);
    uiqt::NotifyParent(w, TVN_ITEMEXPANDED, &done.hdr);
    (void)v;
  };
  // A check box toggled by the user or the program: TVN_ITEMCHANGED with the
  // state images before and after (1 unchecked, 2 checked).
  QObject::connect(v, &QTreeWidget::itemChanged, hook, [hook](QTreeWidgetItem* it, int column) {
    CWnd* w = hook->wnd;
    if (!w || column != 0 || !it || !(w->GetStyle() & TVS_CHECKBOXES)) return;
    // Qt sends itemChanged for other data of an item too, such as its text or icon. The check
    // state is therefore compared with the one last told, and an item without a check box is
    // passed over.
    const QVariant now = it->data(0, Qt::CheckStateRole);
    if (!now.isValid()) return;
    const UINT newImage = it->checkState(0) == Qt::Checked ? 2u : 1u;
    const QVariant before = it->data(0, kCheckSeenRole);
    const UINT oldImage = before.isValid() ? before.toUInt() : 1u;
    if (before.isValid() && oldImage == newImage) return;
    // Writing this role sends itemChanged again. The nested call finds the old and new images
    // equal and returns, so the role has to be written before the parent is notified.
    it->setData(0, kCheckSeenRole, newImage);
    // An unchecked box seen for the first time is recorded but not told. If the first state seen
    // is checked, the old one counts as unchecked and the parent hears a change from 1 to 2.
    if (!before.isValid() && newImage == 1u) return;
    NMTVITEMCHANGE nm{};
    nm.uChanged = TVIF_STATE;
    nm.hItem = H(it);
    // The state image index sits in bits 12 to 15 of the state: 1 becomes 0x1000 and 2 becomes
    // 0x2000.
    nm.uStateNew = newImage << 12;
    nm.uStateOld = oldImage << 12;
    nm.lParam = static_cast<LPARAM>(it->data(0, kTreeDataRole).toULongLong());
    uiqt::NotifyParent(w, TVN_ITEMCHANGED, &nm.hdr);
  });
  QObject::connect(v, &QTreeWidget::itemExpanded, hook, [expansion](QTreeWidgetItem* it) { expansion(it, true); });
  QObject::connect(v, &QTreeWidget::itemCollapsed, hook, [expansion](QTreeWidgetItem* it) { expansion(it, false); });
  return v;
}

void NotifyTreeMouse(CWnd* w, UINT code) {
  NMHDR nm{};
  uiqt::NotifyParent(w, code, &nm);
}

// Returns true when the message has been dealt with, false to leave it to the caller. Where Qt has
// to act as well, RunQtDefault is called from here, which lets each case place its notification
// before or after Qt's own handling.
bool TreeProc(CWnd* w, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  QTreeWidget* v = TreeViewOf(w);
  if (!v) return false;
  TreeData* d = TreeDataOf(w);
  HWND h = w->m_hWnd;
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      CPoint pt(lParam);
      // Remembers the press as a possible drag. WM_MOUSEMOVE measures from pressPos, and a press
      // on empty space leaves dragArmed false.
      d->pressPos = QPoint(pt.x, pt.y);
      d->pressItem = v->itemAt(d->pressPos);
      d->pressButton = msg == WM_LBUTTONDOWN ? Qt::LeftButton : Qt::RightButton;
      d->dragArmed = d->pressItem != nullptr;
      d->dragStarted = false;
      // The selection handler reads action while Qt handles the press, so the cause has to be set
      // before that and taken back afterwards.
      d->action = TVC_BYMOUSE;
      // A right press is not handed to Qt at this point, so it does not move the selection; it
      // only arms a drag.
      if (msg == WM_LBUTTONDOWN) uiqt::RunQtDefault(w, msg, result);
      if (CWnd::FromHandlePermanent(h)) d->action = TVC_UNKNOWN;
      *result = 0;
      return true;
    }
    case WM_MOUSEMOVE: {
      CPoint pt(lParam);
      bool held = (wParam & (MK_LBUTTON | MK_RBUTTON)) != 0;
      // The distance is the sum of the x and y moves. With a threshold of 4, a move of 3 across
      // and 2 down counts as 5 and starts the drag.
      if (d->dragArmed && held && !(w->GetState()->style & TVS_DISABLEDRAGDROP) &&
          (QPoint(pt.x, pt.y) - d->pressPos).manhattanLength() > GetSystemMetrics(SM_CXDRAG)) {
        // Disarmed before the parent is told, so one press gives at most one begin-drag
        // notification, even if moves arrive while the parent is handling it.
        d->dragArmed = false;
        d->dragStarted = true;
        NMTREEVIEW nm{};
        nm.action = 0;
        FillItem(&nm.itemNew, d->pressItem);
        nm.ptDrag = CPoint(d->pressPos.x(), d->pressPos.y());
        uiqt::NotifyParent(w, d->pressButton == Qt::RightButton ? TVN_BEGINRDRAG : TVN_BEGINDRAG, &nm.hdr);
        *result = 0;
        return true;
      }
      // Once the drag has begun, further moves are kept from Qt until dragStarted is cleared by a
      // button message.
      if (d->dragStarted) {
        *result = 0;
        return true;
      }
      return false;
    }
    case WM_LBUTTONUP:
      uiqt::RunQtDefault(w, msg, result);
      // The release that ends a drag is no click, so dragStarted is tested here and cleared only
      // afterwards.
      if (CWnd::FromHandlePermanent(h) && !d->dragStarted) NotifyTreeMouse(w, NM_CLICK);
      d->dragArmed = d->dragStarted = false;
      *result = 0;
      return true;
    case WM_LBUTTONDBLCLK:
      // The parent hears of the double click first; a non-zero answer keeps Qt from expanding or
      // collapsing the item.
      if (NMHDR nm{}; uiqt::NotifyParent(w, NM_DBLCLK, &nm)) {
        *result = 0;
        return true;
      }
      if (CWnd::FromHandlePermanent(h)) uiqt::RunQtDefault(w, msg, result);
      *result = 0;
      return true;
    case WM_RBUTTONUP:
      uiqt::RunQtDefault(w, msg, result);
      if (CWnd::FromHandlePermanent(h) && !d->dragStarted) NotifyTreeMouse(w, NM_RCLICK);
      d->dragArmed = d->dragStarted = false;
      *result = 0;
      return true;
    case WM_KEYDOWN: {
      NMTVKEYDOWN nm{};
      nm.wVKey = static_cast<WORD>(wParam);
      // The parent hears the key before Qt acts on it. A selection change that Qt makes afterwards
      // is reported with TVC_BYKEYBOARD, because action is set around the default handling.
      uiqt::NotifyParent(w, TVN_KEYDOWN, &nm.hdr);
      if (!CWnd::FromHandlePermanent(h)) return true;
      if (wParam == VK_RETURN) NotifyTreeMouse(w, NM_RETURN);
      d->action = TVC_BYKEYBOARD;
      uiqt::RunQtDefault(w, msg, result);
      if (CWnd::FromHandlePermanent(h)) d->action = TVC_UNKNOWN;
      *result = 0;
      return true;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      uiqt::RunQtDefault(w, msg, result);
      NMHDR nm{};
      uiqt::NotifyParent(w, msg == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, &nm);
      *result = 0;
      return true;
    }
    default: return false;
  }
}

// Depth first, the item itself before its children: for A with children B and C, where B has a
// child D, the order is A, B, D, C. DeleteItem notifies in this order.
void Collect(QTreeWidgetItem* it, std::vector<QTreeWidgetItem*>* out) {
  out->push_back(it);
  for (int i = 0; i < it->childCount(); ++i) Collect(it->child(i), out);
}

int Compare(const QString& a, const QString& b) { return uiqt::CompareItemText(a, b); }

}  // namespace

namespace uiqt {

// Makes an empty TreeData when the window has none, so the result is not null even before the view
// exists. The cast relies on the window's data being a TreeData, so only tree windows may be
// passed.
TreeData* TreeDataOf(const CWnd* w) {
  WndState* st = w->GetState();
  if (!st->data) st->data = std::make_shared<TreeData>();
  return static_cast<TreeData*>(st->data.get());
}

// Fills everything but the text, which the label editing code adds itself. A null item gives a
// zeroed structure. The expanded and selected bits are read live from Qt and joined to the stored
// ones.
void FillTreeItem(TVITEM* out, QTreeWidgetItem* it) {
  *out = TVITEM{};
  if (!it) return;
  out->mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE | TVIF_IMAGE;
  out->hItem = TreeHandle(it);
  out->lParam = static_cast<LPARAM>(it->data(0, kTreeDataRole).value<qulonglong>());
  out->iImage = it->data(0, kTreeImageRole).isValid() ? it->data(0, kTreeImageRole).toInt() : 0;
  out->state = it->data(0, kTreeStateRole).toUInt() | (it->isExpanded() ? TVIS_EXPANDED : 0) |
               (it->isSelected() ? TVIS_SELECTED : 0);
}

void CollectTreeItems(QTreeWidgetItem* it, std::vector<QTreeWidgetItem*>* out) { Collect(it, out); }

QWidget* CreateTreeWidget(WndHook* hook, const CREATESTRUCT& cs, QWidget* parent) { return CreateTree(hook, cs, parent); }

bool TreeDefaultProc(CWnd* w, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return TreeProc(w, msg, wParam, lParam, result);
}

void RegisterTreeCtrlClass() {
  WndClass c;
  c.name = WC_TREEVIEW;
  c.style = CS_DBLCLKS;
  c.create = CreateTree;
  c.proc = TreeProc;
  c.qtPaints = true;
  c.qtMouse = true;
  c.makeObject = [] { return static_cast<CWnd*>(new CTreeCtrl); };
  RegisterWndClass(c);
}

}  // namespace uiqt

// ---------------------------------------------------------------------------
// CTreeCtrl

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_TREEVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

// The other overloads end here. The item is filled while it is still outside the tree, then placed
// among its siblings. A parent handle that converts to null puts it at the top level.
HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCT* p) {
  QTreeWidget* v = TreeViewOf(this);
  if (!v || !p) return nullptr;
  TreeData* d = TreeDataOf(this);
  QTreeWidgetItem* parent = I(p->hParent);
  auto* it = new QTreeWidgetItem;
  const TVITEM& t = p->item;
  QString text = (t.mask & TVIF_TEXT) && t.pszText ? uiqt::Q(t.pszText) : QString();
  it->setText(0, text);
  it->setData(0, kTreeDataRole, QVariant::fromValue<qulonglong>((t.mask & TVIF_PARAM) ? static_cast<ULONG_PTR>(t.lParam) : 0));
  if (t.mask & TVIF_IMAGE) it->setData(0, kTreeImageRole, t.iImage);
  if (t.mask & TVIF_SELECTEDIMAGE) it->setData(0, kSelImageRole, t.iSelectedImage);
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (GetStyle() & TVS_EDITLABELS) flags |= Qt::ItemIsEditable;
  if (GetStyle() & TVS_CHECKBOXES) {
    flags |= Qt::ItemIsUserCheckable;
    it->setCheckState(0, Qt::Unchecked);
  }
  it->setFlags(flags);
  // Shows an expander although there are no children yet, so a parent can announce children it
  // will add later.
  if ((t.mask & TVIF_CHILDREN) && t.cChildren) it->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  int count = parent ? parent->childCount() : v->topLevelItemCount();
  auto child = [&](int i) { return parent ? parent->child(i) : v->topLevelItem(i); };
  // The end is also the fallback when hInsertAfter is an item that is not a child of this parent,
  // where the index comes back as -1.
  int at = count;
  if (p->hInsertAfter == TVI_FIRST) {
    at = 0;
  } else if (p->hInsertAfter == TVI_SORT) {
    // Looks for the first sibling with a greater text. Equal texts are passed over, so a new b
    // among a, b, c gets position 2, after the b already there. The place is right only if the
    // siblings are already in order.
    at = 0;
    while (at < count && Compare(child(at)->text(0), text) <= 0) ++at;
  } else if (p->hInsertAfter != TVI_LAST && I(p->hInsertAfter)) {
    QTreeWidgetItem* after = I(p->hInsertAfter);
    int idx = parent ? parent->indexOfChild(after) : v->indexOfTopLevelItem(after);
    if (idx >= 0) at = idx + 1;
  }
  // A selection change that Qt might make because of the insertion is not the user's, so the
  // parent is not told of it.
  d->quiet++;
  if (parent) parent->insertChild(at, it);
  else v->insertTopLevelItem(at, it);
  UpdateIcon(this, it);
  d->quiet--;
  // Comes last because expanding and selecting need an item that is already in the view, and after
  // quiet is lowered so that a selection made here is told.
  if (t.mask & TVIF_STATE) SetItemState(H(it), t.state, t.stateMask);
  return H(it);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
  return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                    hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  TVINSERTSTRUCT is{};
  is.hParent = hParent;
  is.hInsertAfter = hInsertAfter;
  is.item.mask = nMask;
  is.item.pszText = const_cast<LPSTR>(lpszItem);
  is.item.iImage = nImage;
  is.item.iSelectedImage = nSelectedImage;
  is.item.state = nState;
  is.item.stateMask = nStateMask;
  is.item.lParam = lParam;
  return InsertItem(&is);
}

// Collects the item with its descendants, tells the parent of each while all of them still exist,
// and only then deletes. TVI_ROOT or a null handle means the whole tree.
BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem) {
  QTreeWidget* v = TreeViewOf(this);
  if (!v) return FALSE;
  TreeData* d = TreeDataOf(this);
  std::vector<QTreeWidgetItem*> doomed;
  if (hItem == TVI_ROOT || !hItem) {
    for (int i = 0; i < v->topLevelItemCount(); ++i) Collect(v->topLevelItem(i), &doomed);
  } else if (QTreeWidgetItem* it = I(hItem)) {
    Collect(it, &doomed);
  } else {
    return FALSE;
  }
  HWND h = m_hWnd;
  // With quietDeletes set, the loop gets an empty list and nothing is told; doomed itself is still
  // needed for the pointer checks below.
  for (QTreeWidgetItem* it : d->quietDeletes ? std::vector<QTreeWidgetItem*>() : doomed) {
    NMTREEVIEW nm{};
    FillItem(&nm.itemOld, it);
    uiqt::NotifyParent(this, TVN_DELETEITEM, &nm.hdr);
    // The parent destroyed the window while it was being told, so the view and the collected items
    // must not be touched any more.
    if (!FromHandlePermanent(h)) return TRUE;
  }
  auto gone = [&doomed](QTreeWidgetItem* it) { return std::find(doomed.begin(), doomed.end(), it) != doomed.end(); };
  // These are raw pointers. One that leads into the deleted branch would dangle and be used by a
  // later drag or highlight change.
  if (gone(d->drop)) d->drop = nullptr;
  if (gone(d->dragged)) d->dragged = nullptr;
  if (gone(d->dropTarget)) d->dropTarget = nullptr;
  if (gone(d->pressItem)) d->pressItem = nullptr;
  // Removing the selected item selects another one, and that is told.
  if (hItem == TVI_ROOT || !hItem) {
    d->quiet++;
    v->clear();
    d->quiet--;
  } else {
    QTreeWidgetItem* it = I(hItem);
    // Deleting a QTreeWidgetItem takes it out of the view and deletes its children with it, so the
    // other entries of doomed are not deleted one by one.
    delete it;
  }
  return TRUE;
}

// Counts items of all levels, those under collapsed parents included, by walking the whole tree;
// the cost grows with its size.
UINT CTreeCtrl::GetCount() const {
  QTreeWidget* v = TreeViewOf(this);
  if (!v) return 0;
  std::vector<QTreeWidgetItem*> all;
  for (int i = 0; i < v->topLevelItemCount(); ++i) Collect(v->topLevelItem(i), &all);
  return static_cast<UINT>(all.size());
}

HTREEITEM CTreeCtrl::GetRootItem() const {
  QTreeWidget* v = TreeViewOf(this);
  return v && v->topLevelItemCount() > 0 ? H(v->topLevelItem(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const {
  QTreeWidget* v = TreeViewOf(this);
  if (!v) return nullptr;
  if (hItem == TVI_ROOT || !hItem) return GetRootItem();
  QTreeWidgetItem* it = I(hItem);
  return it && it->childCount() > 0 ? H(it->child(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const {
  QTreeWidget* v = TreeViewOf(this);
  QTreeWidgetItem* it = I(hItem);
  if (!v || !it) return nullptr;
  // Qt gives a top-level item no parent, so its siblings have to be looked up in the view instead.
  QTreeWidgetItem* parent = it->parent();
  int idx = parent ? parent->indexOfChild(it) : v->indexOfTopLevelItem(it);
  int count = parent ? parent->childCount() : v->topLevelItemCount();
  if (idx < 0 || idx + 1 >= count) return nullptr;
  return H(parent ? parent->child(idx + 1) : v->topLevelItem(idx + 1));
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const {
  QTreeWidget* v = TreeViewOf(this);
  QTreeWidgetItem* it = I(hItem);
  if (!v || !it) return nullptr;
  QTreeWidgetItem* parent = it->parent();
  int idx = parent ? parent->indexOfChild(it) : v->indexOfTopLevelItem(it);
  // Covers both the first sibling (0) and an item that was not found (-1).
  if (idx <= 0) return nullptr;
  return H(parent ? parent->child(idx - 1) : v->topLevelItem(idx - 1));
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const {
  QTreeWidgetItem* it = I(hItem);
  return it ? H(it->parent()) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const {
  switch (nCode) {
    case TVGN_ROOT: return GetRootItem();
    case TVGN_NEXT: return GetNextSiblingItem(hItem);
    case TVGN_PREVIOUS: return GetPrevSiblingItem(hItem);
    case TVGN_PARENT: return GetParentItem(hItem);
    case TVGN_CHILD: return GetChildItem(hItem);
    case TVGN_FIRSTVISIBLE: return GetFirstVisibleItem();
    case TVGN_NEXTVISIBLE: return GetNextVisibleItem(hItem);
    case TVGN_PREVIOUSVISIBLE: return GetPrevVisibleItem(hItem);
    case TVGN_DROPHILITE: return GetDropHilightItem();
    case TVGN_CARET: return GetSelectedItem();
    default: return nullptr;
  }
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
  QTreeWidget* v = TreeViewOf(this);
  return v ? H(v->currentItem()) : nullptr;
}

HTREEITEM CTreeCtrl::GetDropHilightItem() const { return H(TreeDataOf(this)->drop); }

HTREEITEM CTreeCtrl::GetFirstVisibleItem() const {
  QTreeWidget* v = TreeViewOf(this);
  return v ? H(v->itemAt(QPoint(1, 1))) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM hItem) const {
  QTreeWidget* v = TreeViewOf(this);
  QTreeWidgetItem* it = I(hItem);
  // Visible means here that no ancestor is collapsed; the item returned may well be scrolled out
  // of sight.
  return v && it ? H(v->itemBelow(it)) : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM hItem) const {
  QTreeWidget* v = TreeViewOf(this);
  QTreeWidgetItem* it = I(hItem);
  return v && it ? H(v->itemAbove(it)) : nullptr;
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
  QTreeWidgetItem* it = I(hItem);
  // An item can answer yes without having a child, when its expander was forced through cChildren.
  return it && (it->childCount() > 0 || it->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator);
}

BOOL CTreeCtrl::GetItem(TVITEM* p) const {
  QTreeWidgetItem* it = p ? I(p->hItem) : nullptr;
  if (!it) return FALSE;
  if ((p->mask & TVIF_TEXT) && p->pszText && p->cchTextMax > 0) {
    CString t = uiqt::C(it->text(0));
    // One byte is kept for the ending zero: with cchTextMax 10, at most 9 bytes are copied and a
    // longer text is cut.
    int n = std::min(t.GetLength(), p->cchTextMax - 1);
    std::memcpy(p->pszText, t.GetString(), static_cast<size_t>(n));
    p->pszText[n] = '\0';
  }
  if (p->mask & TVIF_PARAM) p->lParam = static_cast<LPARAM>(it->data(0, kTreeDataRole).value<qulonglong>());
  if (p->mask & TVIF_IMAGE) p->iImage = it->data(0, kTreeImageRole).toInt();
  if (p->mask & TVIF_SELECTEDIMAGE) p->iSelectedImage = it->data(0, kSelImageRole).toInt();
  // A zero stateMask is taken as a wish for the low 16 state bits rather than for none.
  if (p->mask & TVIF_STATE) p->state = GetItemState(p->hItem, p->stateMask ? p->stateMask : 0xFFFF);
  if (p->mask & TVIF_CHILDREN) p->cChildren = ItemHasChildren(p->hItem) ? 1 : 0;
  return TRUE;
}

BOOL CTreeCtrl::SetItem(TVITEM* p) {
  QTreeWidgetItem* it = p ? I(p->hItem) : nullptr;
  if (!it) return FALSE;
  TreeData* d = TreeDataOf(this);
  d->quiet++;
  if (p->mask & TVIF_TEXT) it->setText(0, uiqt::Q(p->pszText));
  if (p->mask & TVIF_PARAM) it->setData(0, kTreeDataRole, QVariant::fromValue<qulonglong>(static_cast<ULONG_PTR>(p->lParam)));
  if (p->mask & TVIF_IMAGE) it->setData(0, kTreeImageRole, p->iImage);
  if (p->mask & TVIF_SELECTEDIMAGE) it->setData(0, kSelImageRole, p->iSelectedImage);
  if (p->mask & TVIF_CHILDREN)
    it->setChildIndicatorPolicy(p->cChildren ? QTreeWidgetItem::ShowIndicator
                                             : QTreeWidgetItem::DontShowIndicatorWhenChildless);
  UpdateIcon(this, it);
  d->quiet--;
  // Left until quiet is lowered again, so that a selection asked for through the state still
  // reaches the parent.
  if (p->mask & TVIF_STATE) SetItemState(p->hItem, p->state, p->stateMask);
  return TRUE;
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
  QTreeWidgetItem* it = I(hItem);
  return it ? uiqt::C(it->text(0)) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCSTR lpszItem) {
  QTreeWidgetItem* it = I(hItem);
  if (!it) return FALSE;
  it->setText(0, uiqt::Q(lpszItem));
  return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
  QTreeWidgetItem* it = I(hItem);
  return it ? it->data(0, kTreeDataRole).value<qulonglong>() : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
  QTreeWidgetItem* it = I(hItem);
  if (!it) return FALSE;
  // Stored as qulonglong, wide enough for a pointer; GetItemData, FillTreeItem and the callback
  // sort read the role back as that type.
  it->setData(0, kTreeDataRole, QVariant::fromValue<qulonglong>(dwData));
  return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
  QTreeWidgetItem* it = I(hItem);
  if (!it) return FALSE;
  nImage = it->data(0, kTreeImageRole).toInt();
  nSelectedImage = it->data(0, kSelImageRole).toInt();
  return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) {
  QTreeWidgetItem* it = I(hItem);
  if (!it) return FALSE;
  it->setData(0, kTreeImageRole, nImage);
  it->setData(0, kSelImageRole, nSelectedImage);
  UpdateIcon(this, it);
  return TRUE;
}

// Puts the state together from the stored bits, Qt's live expansion and selection, the drop target
// in TreeData and the check box, then cuts it down to the mask.
UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const {
  QTreeWidgetItem* it = I(hItem);
  if (!it) return 0;
  UINT s = it->data(0, kStateRole).toUInt();
  if (it->isExpanded()) s |= TVIS_EXPANDED;
  if (it->isSelected() || TreeViewOf(this)->currentItem() == it) s |= TVIS_SELECTED;
  if (TreeDataOf(this)->drop == it) s |= TVIS_DROPHILITED;
  if (GetStyle() & TVS_CHECKBOXES) {
    // 0 stands for no check box, 1 for unchecked and 2 for checked. The image replaces any image
    // bits in s, so a checked item gives 0x2000.
    const UINT image = !it->data(0, Qt::CheckStateRole).isValid() ? 0u : it->checkState(0) == Qt::Checked ? 2u : 1u;
    s = (s & ~TVIS_STATEIMAGEMASK) | (image << 12);
  }
  return s & nStateMask;
}

// Changes only what nStateMask names. Bold and cut are stored in kStateRole, while expansion,
// selection and drop highlight go through their own methods, with the notifications or silence
// that these bring.
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) {
  QTreeWidgetItem* it = I(hItem);
  if (!it) return FALSE;
  UINT s = it->data(0, kStateRole).toUInt();
  UINT keep = nStateMask & (TVIS_BOLD | TVIS_CUT);
  // With TVIS_BOLD in the mask and nState 0, keep is TVIS_BOLD: bold is cleared and a stored
  // TVIS_CUT stays.
  s = (s & ~keep) | (nState & keep);
  it->setData(0, kStateRole, s);
  QFont f = it->font(0);
  f.setBold((s & TVIS_BOLD) != 0);
  it->setFont(0, f);
  if (nStateMask & TVIS_EXPANDED) Expand(hItem, (nState & TVIS_EXPANDED) ? TVE_EXPAND : TVE_COLLAPSE);
  // Acts only when the bit is being set; a request to clear TVIS_SELECTED leaves the selection as
  // it is.
  if (nStateMask & TVIS_SELECTED && (nState & TVIS_SELECTED)) SelectItem(hItem);
  if (nStateMask & TVIS_DROPHILITED) SelectDropTarget((nState & TVIS_DROPHILITED) ? hItem : nullptr);
  if ((nStateMask & TVIS_STATEIMAGEMASK) && (GetStyle() & TVS_CHECKBOXES)) {
    const UINT image = (nState & TVIS_STATEIMAGEMASK) >> 12;
    if (image == 0) {
      // State image 0: this item shows no check box.
      it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
      it->setData(0, Qt::CheckStateRole, QVariant());
    } else {
      it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
      // Image 2 checks the box, any other non-zero image unchecks it. The itemChanged handler in
      // CreateTree sees this and tells the parent if the state differs from the one last told.
      it->setCheckState(0, image == 2 ? Qt::Checked : Qt::Unchecked);
    }
  }
  return TRUE;
}

BOOL CTreeCtrl::GetCheck(HTREEITEM hItem) const {
  QTreeWidgetItem* it = I(hItem);
  return it && it->checkState(0) == Qt::Checked;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM hItem, BOOL fCheck) {
  QTreeWidgetItem* it = I(hItem);
  if (!it) return FALSE;
  // Reaches the parent through the itemChanged handler, just as a click on the box does, provided
  // the tree has TVS_CHECKBOXES.
  it->setCheckState(0, fCheck ? Qt::Checked : Qt::Unchecked);
  return TRUE;
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) {
  QTreeWidgetItem* it = I(hItem);
  if (!it) return FALSE;
  // Expanding by code tells the parent as a user's click would not
  // (the system sends no notifications here); keep it quiet.
  TreeData* d = TreeDataOf(this);
  d->quiet++;
  if (nCode == TVE_EXPAND) it->setExpanded(true);
  else if (nCode == TVE_COLLAPSE) it->setExpanded(false);
  else if (nCode == TVE_TOGGLE) it->setExpanded(!it->isExpanded());
  it->setData(0, kStateRole, it->data(0, kStateRole).toUInt() | TVIS_EXPANDEDONCE);
  d->quiet--;
  return TRUE;
}

BOOL CTreeCtrl::Select(HTREEITEM hItem, UINT nCode) {
  switch (nCode) {
    case TVGN_CARET: return SelectItem(hItem);
    case TVGN_DROPHILITE: return SelectDropTarget(hItem);
    case TVGN_FIRSTVISIBLE:
      if (QTreeWidgetItem* it = I(hItem)) TreeViewOf(this)->scrollToItem(it, QAbstractItemView::PositionAtTop);
      return TRUE;
    default: return FALSE;
  }
}

BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) {
  QTreeWidget* v = TreeViewOf(this);
  if (!v) return FALSE;
  QTreeWidgetItem* it = I(hItem);
  // Marks the coming change as caused by neither mouse nor keyboard; the selection handler passes
  // this on to the parent.
  TreeDataOf(this)->action = TVC_UNKNOWN;
  if (!it) {
    v->setCurrentItem(nullptr);
    return TRUE;
  }
  // Opens the ancestors so that the item can be seen. This does not raise quiet, unlike Expand, so
  // the parent is told of each one that opens.
  for (QTreeWidgetItem* p = it->parent(); p; p = p->parent()) p->setExpanded(true);
  v->setCurrentItem(it);
  // The parent may have refused in TVN_SELCHANGING and the handler moved the selection back, so
  // success is read from the view.
  return v->currentItem() == it;
}

BOOL CTreeCtrl::SelectDropTarget(HTREEITEM hItem) {
  TreeData* d = TreeDataOf(this);
  // The highlight is a pair of colour roles on the item. Emptying them on the previous target
  // first keeps the highlight on one item at most, and a null handle just removes it. The
  // selection is not touched.
  if (d->drop) {
    d->drop->setData(0, Qt::BackgroundRole, QVariant());
    d->drop->setData(0, Qt::ForegroundRole, QVariant());
  }
  d->drop = I(hItem);
  if (d->drop) {
    d->drop->setData(0, Qt::BackgroundRole, QBrush(uiqt::QC(GetSysColor(COLOR_HIGHLIGHT))));
    d->drop->setData(0, Qt::ForegroundRole, QBrush(uiqt::QC(GetSysColor(COLOR_HIGHLIGHTTEXT))));
  }
  return TRUE;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem) {
  QTreeWidgetItem* it = I(hItem);
  if (!it) return FALSE;
  // Goes through Expand, so the ancestors open without notifications, then the view scrolls.
  for (QTreeWidgetItem* p = it->parent(); p; p = p->parent()) Expand(H(p), TVE_EXPAND);
  TreeViewOf(this)->scrollToItem(it);
  return TRUE;
}

BOOL CTreeCtrl::SortChildren(HTREEITEM hItem) {
  QTreeWidget* v = TreeViewOf(this);
  if (!v) return FALSE;
  QTreeWidgetItem* parent = I(hItem);
  if (parent) parent->sortChildren(0, Qt::AscendingOrder);
  else v->sortItems(0, Qt::AscendingOrder);
  return TRUE;
}

// Takes the direct children out of the tree, sorts the pointers and puts them back; deeper levels
// travel with their parents in unchanged order. A parent handle that converts to null sorts the
// top level.
BOOL CTreeCtrl::SortChildrenCB(const TVSORTCB* pSort) {
  QTreeWidget* v = TreeViewOf(this);
  if (!v || !pSort || !pSort->lpfnCompare) return FALSE;
  TreeData* d = TreeDataOf(this);
  QTreeWidgetItem* parent = I(pSort->hParent);
  // Taking items out can make Qt choose another current item, so this one is remembered and set
  // again while quiet still holds the notifications back.
  QTreeWidgetItem* current = v->currentItem();
  d->quiet++;
  std::vector<QTreeWidgetItem*> kids;
  if (parent) {
    while (parent->childCount() > 0) kids.push_back(parent->takeChild(0));
  } else {
    while (v->topLevelItemCount() > 0) kids.push_back(v->takeTopLevelItem(0));
  }
  std::vector<bool> expanded;
  // The callback gets the items' data values, not their texts, and a negative answer puts a first.
  // Items it calls equal keep their order. Its answers must form a consistent ordering, as
  // std::stable_sort requires.
  std::stable_sort(kids.begin(), kids.end(), [pSort](QTreeWidgetItem* a, QTreeWidgetItem* b) {
    return pSort->lpfnCompare(static_cast<LPARAM>(a->data(0, kTreeDataRole).value<qulonglong>()),
                              static_cast<LPARAM>(b->data(0, kTreeDataRole).value<qulonglong>()), pSort->lParam) < 0;
  });
  for (QTreeWidgetItem* k : kids) {
    if (parent) parent->addChild(k);
    else v->addTopLevelItem(k);
  }
  if (current) v->setCurrentItem(current);
  d->quiet--;
  return TRUE;
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  TVHITTESTINFO info{};
  info.pt = pt;
  HTREEITEM h = HitTest(&info);
  if (pFlags) *pFlags = info.flags;
  return h;
}

namespace {
// The width of an item's check box with its margins, 0 for an item without one.
int CheckWidth(QTreeWidget* v, QTreeWidgetItem* it) {
  if (!it->data(0, Qt::CheckStateRole).isValid()) return 0;
  QStyle* style = v->style();
  // The margin lies on both sides of the box. With a focus margin of 2 and an indicator 13 wide,
  // margin is 3 and the result 13 + 6 = 19.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
  return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, v) + 2 * margin;
}
}  // namespace

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* p) const {
  QTreeWidget* v = TreeViewOf(this);
  if (!v || !p) return nullptr;
  QTreeWidgetItem* it = v->itemAt(QPoint(p->pt.x, p->pt.y));
  p->hItem = H(it);
  if (!it) {
    p->flags = TVHT_NOWHERE;
  } else {
    QRect r = v->visualItemRect(it);
    const int check = CheckWidth(v, it);
    // Tested from left to right, so each test needs only its right edge. With r.left() 40, a check
    // box width of 19 and an icon width of 16, x 30 is the indent, 45 the state icon, 60 the icon
    // and 80 the label.
    if (p->pt.x < r.left()) p->flags = TVHT_ONITEMINDENT;
    else if (p->pt.x < r.left() + check) p->flags = TVHT_ONITEMSTATEICON;
    else if (!it->icon(0).isNull() && p->pt.x < r.left() + check + v->iconSize().width()) p->flags = TVHT_ONITEMICON;
    else p->flags = TVHT_ONITEMLABEL;
  }
  return p->hItem;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const {
  QTreeWidget* v = TreeViewOf(this);
  QTreeWidgetItem* it = I(hItem);
  if (!v || !it || !lpRect) return FALSE;
  QRect r = v->visualItemRect(it);
  // An item under a collapsed parent has no rectangle in the view, and the caller is told so by
  // FALSE.
  if (r.isEmpty()) return FALSE;
  if (bTextOnly) {
    QFontMetrics fm(it->font(0));
    // With r.left() 40, no check box and an icon 16 wide, the text starts at 40 + 16 + 3 = 59; a
    // text 50 wide then ends at 59 + 50 + 4 = 113. QRect's bottom() is the last row inside while a
    // RECT's bottom lies one past it, hence the + 1 for both kinds of rectangle.
    int left = r.left() + CheckWidth(v, it) + (it->icon(0).isNull() ? 0 : v->iconSize().width() + 3);
    *lpRect = CRect(left, r.top(), left + fm.horizontalAdvance(it->text(0)) + 4, r.bottom() + 1);
  } else {
    *lpRect = CRect(0, r.top(), v->viewport()->width(), r.bottom() + 1);
  }
  return TRUE;
}

UINT CTreeCtrl::GetVisibleCount() const {
  QTreeWidget* v = TreeViewOf(this);
  if (!v) return 0;
  QTreeWidgetItem* first = v->topLevelItemCount() ? v->topLevelItem(0) : nullptr;
  // The first item serves as the measure for all rows, the font when the tree is empty. A viewport
  // 200 high with rows of 18 gives 11, and the test below keeps a zero height from being divided
  // by.
  int h = first ? v->visualItemRect(first).height() : QFontMetrics(v->font()).height() + 2;
  return h > 0 ? static_cast<UINT>(v->viewport()->height() / h) : 0;
}

UINT CTreeCtrl::GetIndent() const {
  QTreeWidget* v = TreeViewOf(this);
  return v ? static_cast<UINT>(v->indentation()) : 0;
}

void CTreeCtrl::SetIndent(UINT nIndent) {
  if (QTreeWidget* v = TreeViewOf(this)) v->setIndentation(static_cast<int>(nIndent));
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  TreeData* d = TreeDataOf(this);
  // Only the pointer is kept, so the list has to live as long as the tree uses it; the previous
  // one goes back to the caller. A type other than TVSIL_STATE means the normal list.
  CImageList** slot = nImageListType == TVSIL_STATE ? &d->state : &d->normal;
  CImageList* old = *slot;
  *slot = pImageList;
  if (QTreeWidget* v = TreeViewOf(this); v && pImageList && nImageListType == TVSIL_NORMAL) {
    int cx = 16, cy = 16;
    pImageList->GetImageSize(cx, cy);
    v->setIconSize(QSize(cx, cy));
    std::vector<QTreeWidgetItem*> all;
    for (int i = 0; i < v->topLevelItemCount(); ++i) Collect(v->topLevelItem(i), &all);
    // The icons are stored in the items as ready pictures, so a new list has to be applied to each
    // item in the tree.
    for (QTreeWidgetItem* it : all) UpdateIcon(this, it);
  }
  return old;
}

CImageList* CTreeCtrl::GetImageList(int nImageListType) const {
  TreeData* d = TreeDataOf(this);
  return nImageListType == TVSIL_STATE ? d->state : d->normal;
}

CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem) {
  QTreeWidget* v = TreeViewOf(this);
  QTreeWidgetItem* it = I(hItem);
  if (!v || !it) return nullptr;
  SetFocus();
  // Qt opens no editor on an item without this flag, so it is set here even when the tree lacks
  // TVS_EDITLABELS.
  it->setFlags(it->flags() | Qt::ItemIsEditable);
  v->editItem(it, 0);
  // editItem has already run createEditor, which filled d->edit, or reset it when the parent
  // refused; a refusal therefore comes back as null.
  return GetEditControl();
}

CEdit* CTreeCtrl::GetEditControl() const {
  TreeData* d = TreeDataOf(this);
  // The wrapper can remain after Qt has removed the editor, so the widget test is what tells a
  // running edit from a finished one.
  return d->edit && d->edit->GetWidget() ? d->edit.get() : nullptr;
}
