/*
 * Implements a tree with several columns on top of a QTreeWidget, as a window class with its own
 * create function and message procedure. The procedure deals with right clicks and drags first and
 * leaves the rest to the plain tree's procedure. Both, and the methods, share the window's
 * TreeData, which holds the view, the drag state, the cause of the current selection change and
 * the quiet count. Selection changes reach the parent as TVN_SELCHANGED, from Qt's signals or from
 * SelectItem; the signal handlers here say nothing while quiet is above zero. The parent may
 * destroy the window inside a notification, so code that goes on afterwards looks the handle up
 * again.
 */
#include "platform/ui/MultiColumnTreeCtrl.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPointer>

#include <cstring>
#include <vector>

#include "platform/ui/GdiObject.h"
#include "platform/ui/qt/QtControls.h"
#include "platform/ui/qt/QtGdi.h"
#include "platform/ui/qt/QtTree.h"
#include "platform/ui/qt/QtUtil.h"

IMPLEMENT_DYNAMIC(CMultiColumnTreeCtrl, CTreeCtrl)

namespace {

constexpr const char* kColumnTreeClass = "VtMultiColumnTree";
// Per column: the stored LOGFONT and colour of a cell (roles above the
// plain tree's).
constexpr int kColumnFontRole = Qt::UserRole + 10;
constexpr int kColumnColorRole = Qt::UserRole + 11;

// Above zero while the owner adds a row to the selection itself, which is
// not a reader's selection.
int g_ownSelects = 0;

// Marks the tree while a mouse button is held in it: what the selection
// does then is the user's click, not a reader's.
constexpr const char* kButtonHeldProperty = "vtButtonHeld";
class CButtonHeldFilter : public QObject {
 public:
  // The view is also the QObject parent, so it deletes the filter and m_view stays valid as long
  // as the filter is in use.
  explicit CButtonHeldFilter(QWidget* view) : QObject(view), m_view(view) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        m_view->setProperty(kButtonHeldProperty, true);
        break;
      case QEvent::MouseButtonRelease:
        // On a release, buttons() holds those still down: with left and right pressed, letting go
        // of one keeps the mark, letting go of the other clears it.
        m_view->setProperty(kButtonHeldProperty,
                            static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton);
        break;
      default:
        break;
    }
    // The base filter returns false, so the view still gets the event; this filter only watches.
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget* m_view;
};

// Picks the window that hears context-menu requests and drops. The result can be null, so callers
// test it.
CWnd* OwnerOf(CWnd* w) {
  CWnd* owner = w->GetOwner();
  return owner ? owner : w->GetParent();
}

// Adds the horizontal and vertical distance and asks for more than SM_CXDRAG: if that is 4, a move
// by 2 and 2 is no drag yet, one by 3 and 2 is.
bool DragDistanceReached(const QPoint& from, CPoint to) {
  return (QPoint(to.x, to.y) - from).manhattanLength() > GetSystemMetrics(SM_CXDRAG);
}

// Runs for each mouse move of a drag, so it calls SelectDropTarget only when the item differs from
// the one already marked.
void MarkDropTarget(CMultiColumnTreeCtrl* w, QTreeWidgetItem* it) {
  uiqt::TreeData* d = uiqt::TreeDataOf(w);
  if (d->drop != it) w->SelectDropTarget(uiqt::TreeHandle(it));
}

// Right button: the item under the mouse becomes the selection unless it is
// part of it; empty space clears the selection. Then NM_RCLICK and, unless
// the parent took it, WM_CONTEXTMENU to the owner.
void RightButton(CMultiColumnTreeCtrl* w, UINT msg, LPARAM lParam) {
  uiqt::TreeData* d = uiqt::TreeDataOf(w);
  QTreeWidget* v = d->view;
  CPoint pt(lParam);
  if (msg == WM_RBUTTONDOWN) {
    QTreeWidgetItem* it = v->itemAt(QPoint(pt.x, pt.y));
    // SelectItem copies the action into its TVN_SELCHANGED, which tells the parent that the mouse
    // caused the change. It goes back to TVC_UNKNOWN afterwards, so that later changes made by
    // code are not put down to the mouse.
    d->action = TVC_BYMOUSE;
    if (!it) w->SelectItem(nullptr);
    else if (!it->isSelected()) w->SelectItem(uiqt::TreeHandle(it));
    if (CWnd::FromHandlePermanent(w->m_hWnd)) d->action = TVC_UNKNOWN;
    return;
  }
  // Kept before the notification, because the handler of NM_RCLICK may destroy the window; w is
  // used again only if the handle still belongs to one.
  const HWND h = w->m_hWnd;
  NMHDR nm{};
  if (uiqt::NotifyParent(w, NM_RCLICK, &nm)) return;
  if (!CWnd::FromHandlePermanent(h)) return;
  // The mouse message carries client coordinates, WM_CONTEXTMENU expects screen coordinates.
  CPoint screen = pt;
  w->ClientToScreen(&screen);
  if (CWnd* owner = OwnerOf(w)) owner->SendMessage(WM_CONTEXTMENU, static_cast<WPARAM>(h), MAKELPARAM(screen.x, screen.y));
}

// The left button with a drop message: a press on an item arms a drag,
// moves past the drag distance start it (TVN_BEGINDRAG to the parent) and
// mark the item under the mouse, the release posts the drop message.
bool DragProc(CMultiColumnTreeCtrl* w, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  uiqt::TreeData* d = uiqt::TreeDataOf(w);
  // Without a drop message there is no dragging, and the default procedure gets the mouse and key
  // messages untouched.
  if (!d->dropMessage) return false;
  QTreeWidget* v = d->view;
  CPoint pt(lParam);
  switch (msg) {
    case WM_MOUSEMOVE: {
      if (d->dragging) {
        MarkDropTarget(w, v->itemAt(QPoint(pt.x, pt.y)));
        *result = 0;
        return true;
      }
      // A drag needs an armed press, the left button still down, a style that allows dragging and
      // enough distance; otherwise the move goes on to the default procedure.
      if (!d->dragArmed || !(wParam & MK_LBUTTON) || d->pressButton != Qt::LeftButton ||
          (w->GetStyle() & TVS_DISABLEDRAGDROP) || !DragDistanceReached(d->pressPos, pt))
        return false;
      // The state is complete before the parent hears of the drag, so GetDraggedItem already
      // answers inside its TVN_BEGINDRAG handler. Disarming keeps one press from starting two
      // drags, and the target of the previous drag is forgotten.
      d->dragArmed = false;
      d->dragStarted = true;
      d->dragging = true;
      d->dragged = d->pressItem;
      d->dropTarget = nullptr;
      NMTREEVIEW nm{};
      uiqt::FillTreeItem(&nm.itemNew, d->pressItem);
      // The point reported is where the button went down, not where the mouse is now.
      nm.ptDrag = CPoint(d->pressPos.x(), d->pressPos.y());
      const HWND h = w->m_hWnd;
      uiqt::NotifyParent(w, TVN_BEGINDRAG, &nm.hdr);
      // If the handler destroyed the window, neither w nor d may be touched any more.
      if (!CWnd::FromHandlePermanent(h)) return true;
      // With the capture, moves and the release still arrive when the mouse leaves the tree;
      // otherwise a release outside would leave the drag running.
      w->SetCapture();
      MarkDropTarget(w, v->itemAt(QPoint(pt.x, pt.y)));
      *result = 0;
      return true;
    }
    case WM_LBUTTONUP: {
      if (!d->dragging) return false;
      d->dragging = false;
      d->dragArmed = d->dragStarted = false;
      if (GetCapture() == w->m_hWnd) ReleaseCapture();
      // Taken from the release point, and no item over empty space. The dragged item is kept too:
      // the drop message is posted, so the owner reads both only after this procedure has
      // returned.
      d->dropTarget = v->itemAt(QPoint(pt.x, pt.y));
      w->SelectDropTarget(nullptr);
      if (CWnd* owner = OwnerOf(w)) owner->PostMessage(d->dropMessage, 0, 0);
      *result = 0;
      return true;
    }
    case WM_KEYDOWN:
      // Escape gives the drag up: the dragged item is forgotten and no drop message is posted.
      // Other keys, and Escape outside a drag, go on to the default procedure.
      if (!d->dragging || wParam != VK_ESCAPE) return false;
      d->dragging = false;
      d->dragged = nullptr;
      if (GetCapture() == w->m_hWnd) ReleaseCapture();
      w->SelectDropTarget(nullptr);
      *result = 0;
      return true;
    default: return false;
  }
}

bool ColumnTreeProc(CWnd* wnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* w = static_cast<CMultiColumnTreeCtrl*>(wnd);
  if (msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP) {
    RightButton(w, msg, lParam);
    *result = 0;
    return true;
  }
  // Swallowed, so the second press of a right double click neither changes the selection nor
  // reaches the default procedure.
  if (msg == WM_RBUTTONDBLCLK) {
    *result = 0;
    return true;
  }
  // The window system's own context-menu request after a right click is
  // the one the button-up already sent; the keyboard's goes to the owner.
  if (msg == WM_CONTEXTMENU && static_cast<HWND>(wParam) == wnd->m_hWnd) {
    // Both coordinates at -1 mark a request from the keyboard, which has no mouse position. It is
    // passed on unchanged so that the owner can choose the place.
    if (lParam == MAKELPARAM(-1, -1))
      if (CWnd* owner = OwnerOf(wnd)) owner->SendMessage(WM_CONTEXTMENU, wParam, lParam);
    *result = 0;
    return true;
  }
  if (DragProc(w, msg, wParam, lParam, result)) return true;
  return uiqt::TreeDefaultProc(wnd, msg, wParam, lParam, result);
}

QWidget* CreateColumnTree(WndHook* hook, const CREATESTRUCT& cs, QWidget* parent) {
  QWidget* widget = uiqt::CreateTreeWidget(hook, cs, parent);
  auto* v = qobject_cast<QTreeWidget*>(widget);
  uiqt::TreeData* d = uiqt::TreeDataOf(hook->wnd);
  d->multiColumn = true;
  // The tree starts with no columns; InsertColumn adds them, the first one included.
  v->setColumnCount(0);
  v->setHeaderHidden(false);
  // Otherwise Qt would stretch the last column to the edge and override the width set for it.
  v->header()->setStretchLastSection(false);
  // With fixed sections a column's index is also its place on the screen, which the nCol arguments
  // count on.
  v->header()->setSectionsMovable(false);
  v->setAllColumnsShowFocus(true);
  v->setSelectionBehavior(QAbstractItemView::SelectRows);
  // A click sets the focus item before it selects it, and Ctrl-clicks change
  // the selection alone: the parent hears each change of the selection too.
  QObject::connect(v, &QTreeWidget::itemSelectionChanged, hook, [hook, v] {
    CWnd* w = hook->wnd;
    // Quiet is raised while SelectItem or the reader handler below rearranges the selection; each
    // of them sends its own message for the whole change.
    if (!w || uiqt::TreeDataOf(w)->quiet) return;
    NMTREEVIEW nm{};
    nm.action = uiqt::TreeDataOf(w)->action;
    // This is the focus item, even if a Ctrl-click has just deselected it, so the parent has to
    // ask the tree what is selected.
    uiqt::FillTreeItem(&nm.itemNew, v->currentItem());
    uiqt::NotifyParent(w, TVN_SELCHANGED, &nm.hdr);
  });
  // Qt delivers the mouse events of an item view to its viewport, so the filter sits there and
  // marks the view.
  v->viewport()->installEventFilter(new CButtonHeldFilter(v));
  // A reader selects a row by adding it to the selection and leaves the focus
  // item where it was; a click or an arrow moves the focus item first. A
  // lone newly selected row that is not the focus item, with no button
  // down, therefore came from a reader: once its change is over, that row
  // alone is selected and becomes the focus item, as a click makes it, and
  // the parent hears of it.
  QObject::connect(
      v->selectionModel(), &QItemSelectionModel::selectionChanged, hook,
      [hook, v](const QItemSelection& added, const QItemSelection&) {
        CWnd* w = hook->wnd;
        // A change that only removes rows adds nothing and is left alone, as are changes made
        // under quiet or by SetItemSelected.
        if (!w || uiqt::TreeDataOf(w)->quiet || g_ownSelects || added.isEmpty()) return;
        if (v->property(kButtonHeldProperty).toBool()) return;
        // A reader selects one row; Select All and ranges add several.
        const QModelIndex first = added.indexes().front().siblingAtColumn(0);
        // One row may arrive as several ranges of columns, so every range must be one row high and
        // match the first in row and parent. A range from row 2 to row 4 fails on its height.
        for (const QItemSelectionRange& r : added)
          if (r.top() != r.bottom() || r.parent() != first.parent() || r.top() != first.row()) return;
        const QModelIndex current = v->currentIndex();
        if (current.isValid() && current.siblingAtColumn(0) == first) return;
        // The correction is queued until the selection model has finished its own change. By then
        // the row or the view may be gone, hence the persistent index and the guarded pointer.
        const QPersistentModelIndex row(first);
        QPointer<QTreeWidget> view(v);
        QMetaObject::invokeMethod(
            hook,
            [hook, view, row] {
              CWnd* wnd = hook->wnd;
              if (!wnd || !view || !row.isValid()) return;
              uiqt::TreeData* d = uiqt::TreeDataOf(wnd);
              // Keeps both selection handlers silent during the correction; the message below
              // reports it once.
              d->quiet++;
              view->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
              d->quiet--;
              NMTREEVIEW now{};
              now.action = d->action;
              uiqt::FillTreeItem(&now.itemNew, view->currentItem());
              uiqt::NotifyParent(wnd, TVN_SELCHANGED, &now.hdr);
            },
            Qt::QueuedConnection);
      });
  return widget;
}

QTreeWidgetItem* Item(HTREEITEM h) { return uiqt::TreeItemOf(h); }

// Appends to out without clearing it, taking the top-level items in order. The selection walks
// below depend on getting the same order each time.
void AllItems(QTreeWidget* v, std::vector<QTreeWidgetItem*>* out) {
  for (int i = 0; i < v->topLevelItemCount(); ++i) uiqt::CollectTreeItems(v->topLevelItem(i), out);
}

}  // namespace

namespace uiqt {

void RegisterMultiColumnTreeClass() {
  WndClass c;
  c.name = kColumnTreeClass;
  c.style = CS_DBLCLKS;
  c.create = CreateColumnTree;
  c.proc = ColumnTreeProc;
  c.qtPaints = true;
  c.qtMouse = true;
  c.makeObject = [] { return static_cast<CWnd*>(new CMultiColumnTreeCtrl); };
  RegisterWndClass(c);
}

}  // namespace uiqt

BOOL CMultiColumnTreeCtrl::Create(DWORD dwStyle, DWORD dwTreeStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  uiqt::EnsureBuiltinClasses();
  if (!CWnd::Create(kColumnTreeClass, nullptr, dwStyle, rect, pParentWnd, nID)) return FALSE;
  // The TreeData and its view exist only once CWnd::Create has made the widget, so the TVXS_
  // styles are applied afterwards.
  uiqt::TreeData* d = uiqt::TreeDataOf(this);
  // Remembered besides Qt's selection mode because SetItemSelected decides by it.
  d->multiSelect = (dwTreeStyle & TVXS_MULTISEL) != 0;
  d->view->setSelectionMode(d->multiSelect ? QAbstractItemView::ExtendedSelection
                                           : QAbstractItemView::SingleSelection);
  d->view->setAllColumnsShowFocus((dwTreeStyle & TVXS_FULLROWSEL) != 0);
  return TRUE;
}

int CMultiColumnTreeCtrl::InsertColumn(int nCol, LPCSTR lpszHeading, int nFormat, int nWidth) {
  QTreeWidget* v = uiqt::TreeViewOf(this);
  if (!v) return -1;
  const int count = v->columnCount();
  // An index out of range appends: with three columns, -1 and 7 both become 3. The index really
  // used is returned.
  if (nCol < 0 || nCol > count) nCol = count;
  QTreeWidgetItem* header = v->headerItem();
  // Qt adds the new column at the end, so the headings are collected first and written back in
  // their new order: A, C with B inserted at 1 becomes A, B, C.
  std::vector<QString> titles;
  for (int i = 0; i < count; ++i) titles.push_back(header->text(i));
  titles.insert(titles.begin() + nCol, uiqt::Q(lpszHeading));
  v->setColumnCount(count + 1);
  for (int i = 0; i <= count; ++i) header->setText(i, titles[static_cast<size_t>(i)]);
  // Cells right of the new column move one place on.
  if (nCol < count) {
    std::vector<QTreeWidgetItem*> all;
    AllItems(v, &all);
    for (QTreeWidgetItem* it : all) {
      // Runs from right to left so that no text is overwritten before it is copied. With two old
      // columns and nCol 0, column 2 takes the text of 1, then 1 that of 0, and 0 is emptied.
      for (int i = count; i > nCol; --i) it->setText(i, it->text(i - 1));
      it->setText(nCol, QString());
    }
  }
  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
  // Format 1 aligns the heading right and 2 centres it; other values leave it left.
  if (nFormat == 1) align = Qt::AlignRight | Qt::AlignVCenter;
  else if (nFormat == 2) align = Qt::AlignHCenter | Qt::AlignVCenter;
  header->setTextAlignment(nCol, align);
  // A negative width keeps Qt's default section size.
  if (nWidth >= 0) v->header()->resizeSection(nCol, nWidth);
  return nCol;
}

int CMultiColumnTreeCtrl::GetColumnCount() const {
  QTreeWidget* v = uiqt::TreeViewOf(this);
  return v ? v->columnCount() : 0;
}

CString CMultiColumnTreeCtrl::GetColumnHeading(int nCol) const {
  QTreeWidget* v = uiqt::TreeViewOf(this);
  if (!v || nCol < 0 || nCol >= v->columnCount()) return CString();
  return uiqt::C(v->headerItem()->text(nCol));
}

int CMultiColumnTreeCtrl::GetColumnWidth(int nCol) const {
  QTreeWidget* v = uiqt::TreeViewOf(this);
  if (!v || nCol < 0 || nCol >= v->columnCount()) return 0;
  return v->header()->sectionSize(nCol);
}

BOOL CMultiColumnTreeCtrl::SetColumnWidth(int nCol, int cx) {
  QTreeWidget* v = uiqt::TreeViewOf(this);
  if (!v || nCol < 0 || nCol >= v->columnCount()) return FALSE;
  v->header()->resizeSection(nCol, cx);
  return TRUE;
}

// Never makes a column narrower. Qt's resize may shrink it, so the old width is put back then: at
// 120 with contents needing 80 it stays 120, with contents needing 150 it becomes 150.
void CMultiColumnTreeCtrl::WidenColumnToContents(int nCol) {
  QTreeWidget* v = uiqt::TreeViewOf(this);
  if (!v || nCol < 0 || nCol >= v->columnCount()) return;
  const int before = v->header()->sectionSize(nCol);
  v->resizeColumnToContents(nCol);
  if (v->header()->sectionSize(nCol) < before) v->header()->resizeSection(nCol, before);
}

BOOL CMultiColumnTreeCtrl::SetSubItemText(HTREEITEM hItem, int nCol, LPCSTR lpszText) {
  QTreeWidgetItem* it = Item(hItem);
  if (!it || nCol < 0 || nCol >= GetColumnCount()) return FALSE;
  it->setText(nCol, uiqt::Q(lpszText));
  return TRUE;
}

CString CMultiColumnTreeCtrl::GetSubItemText(HTREEITEM hItem, int nCol) const {
  QTreeWidgetItem* it = Item(hItem);
  // Needs no upper limit, since Qt returns an empty text for a column the item does not have.
  if (!it || nCol < 0) return CString();
  return uiqt::C(it->text(nCol));
}

BOOL CMultiColumnTreeCtrl::SetItemColor(HTREEITEM hItem, COLORREF color, int nCol) {
  QTreeWidgetItem* it = Item(hItem);
  // Column 0 is accepted even while the tree has no columns, so an item can be coloured before the
  // first InsertColumn.
  if (!it || nCol < 0 || nCol >= std::max(1, GetColumnCount())) return FALSE;
  if (color == CLR_DEFAULT) {
    // The colour is held twice: under its own role for GetItemColor, and as the foreground that Qt
    // paints with. CLR_DEFAULT clears both, which brings back the view's normal text colour.
    it->setData(nCol, kColumnColorRole, QVariant());
    it->setData(nCol, Qt::ForegroundRole, QVariant());
  } else {
    it->setData(nCol, kColumnColorRole, static_cast<uint>(color));
    it->setForeground(nCol, QBrush(uiqt::QC(color)));
  }
  return TRUE;
}

COLORREF CMultiColumnTreeCtrl::GetItemColor(HTREEITEM hItem, int nCol) const {
  QTreeWidgetItem* it = Item(hItem);
  if (!it || nCol < 0) return CLR_DEFAULT;
  const QVariant v = it->data(nCol, kColumnColorRole);
  // Tests for a stored value rather than for zero, because black is 0 and a valid colour.
  return v.isValid() ? static_cast<COLORREF>(v.toUInt()) : CLR_DEFAULT;
}

BOOL CMultiColumnTreeCtrl::SetItemFont(HTREEITEM hItem, CFont* pFont, int nCol) {
  QTreeWidgetItem* it = Item(hItem);
  if (!it || !pFont || !pFont->GetSafeHandle() || nCol < 0 || nCol >= std::max(1, GetColumnCount())) return FALSE;
  LOGFONT lf{};
  if (!pFont->GetLogFont(&lf)) return FALSE;
  // The LOGFONT is stored as bytes, so GetItemFont returns exactly what was set and the item does
  // not depend on the CFont afterwards.
  it->setData(nCol, kColumnFontRole, QByteArray(reinterpret_cast<const char*>(&lf), sizeof lf));
  it->setFont(nCol, uiqt::FontFromLogFont(lf));
  return TRUE;
}

BOOL CMultiColumnTreeCtrl::GetItemFont(HTREEITEM hItem, LOGFONT* pLogFont, int nCol) const {
  QTreeWidgetItem* it = Item(hItem);
  if (!it || !pLogFont || nCol < 0) return FALSE;
  const QByteArray bytes = it->data(nCol, kColumnFontRole).toByteArray();
  // A cell whose font was never set yields an empty array; the caller's LOGFONT is then left as it
  // was.
  if (bytes.size() != static_cast<int>(sizeof(LOGFONT))) return FALSE;
  std::memcpy(pLogFont, bytes.constData(), sizeof(LOGFONT));
  return TRUE;
}

HTREEITEM CMultiColumnTreeCtrl::GetSelectedItem() const {
  QTreeWidget* v = uiqt::TreeViewOf(this);
  if (!v) return nullptr;
  // The focus item may be unselected after a Ctrl-click, so it counts only while selected;
  // otherwise the first selected item in tree order is the answer.
  if (QTreeWidgetItem* cur = v->currentItem(); cur && cur->isSelected()) return uiqt::TreeHandle(cur);
  return GetFirstSelectedItem();
}

UINT CMultiColumnTreeCtrl::GetSelectedCount() const {
  QTreeWidget* v = uiqt::TreeViewOf(this);
  return v ? static_cast<UINT>(v->selectedItems().size()) : 0;
}

HTREEITEM CMultiColumnTreeCtrl::GetFirstSelectedItem() const {
  QTreeWidget* v = uiqt::TreeViewOf(this);
  if (!v) return nullptr;
  std::vector<QTreeWidgetItem*> all;
  AllItems(v, &all);
  for (QTreeWidgetItem* it : all)
    if (it->isSelected()) return uiqt::TreeHandle(it);
  return nullptr;
}

// Walks the whole tree again on each call, so hItem itself need not be selected any more. The flag
// is set after the test, which keeps hItem from being returned as its own successor.
HTREEITEM CMultiColumnTreeCtrl::GetNextSelectedItem(HTREEITEM hItem) const {
  QTreeWidget* v = uiqt::TreeViewOf(this);
  QTreeWidgetItem* from = Item(hItem);
  if (!v || !from) return nullptr;
  std::vector<QTreeWidgetItem*> all;
  AllItems(v, &all);
  bool past = false;
  for (QTreeWidgetItem* it : all) {
    if (past && it->isSelected()) return uiqt::TreeHandle(it);
    if (it == from) past = true;
  }
  return nullptr;
}

BOOL CMultiColumnTreeCtrl::SelectItem(HTREEITEM hItem) {
  QTreeWidget* v = uiqt::TreeViewOf(this);
  if (!v) return FALSE;
  QTreeWidgetItem* it = Item(hItem);
  uiqt::TreeData* d = uiqt::TreeDataOf(this);
  const HWND h = m_hWnd;
  if (!it) {
    // Nothing selected: the parent hears it as a change to no item.
    QTreeWidgetItem* prev = v->currentItem();
    // Clearing the selection and the focus would be two changes; under quiet they become the
    // single message below. It names only the old item and is left out when there was no focus
    // item.
    d->quiet++;
    v->clearSelection();
    v->setCurrentItem(nullptr);
    d->quiet--;
    if (prev) {
      NMTREEVIEW nm{};
      nm.action = d->action;
      uiqt::FillTreeItem(&nm.itemOld, prev);
      uiqt::NotifyParent(this, TVN_SELCHANGED, &nm.hdr);
    }
    return TRUE;
  }
  // Opens every ancestor, so that the selected item does not stay hidden in a closed branch.
  for (QTreeWidgetItem* p = it->parent(); p; p = p->parent()) p->setExpanded(true);
  // Quiet, so that the parent is not told of an empty selection on the way to the new one.
  d->quiet++;
  v->clearSelection();
  d->quiet--;
  if (v->currentItem() == it) {
    // The focus stays: only the selection changes, which is still told.
    it->setSelected(true);
    NMTREEVIEW nm{};
    nm.action = d->action;
    uiqt::FillTreeItem(&nm.itemNew, it);
    uiqt::NotifyParent(this, TVN_SELCHANGED, &nm.hdr);
    return FromHandlePermanent(h) != nullptr;
  }
  v->setCurrentItem(it);
  // Moving the focus can notify the parent, which may destroy the window; the view is gone then.
  if (!FromHandlePermanent(h)) return FALSE;
  it->setSelected(true);
  // FALSE when the parent's handlers have moved the focus to another item meanwhile.
  return v->currentItem() == it;
}

BOOL CMultiColumnTreeCtrl::SetItemSelected(HTREEITEM hItem, BOOL bSelected) {
  QTreeWidgetItem* it = Item(hItem);
  if (!it) return FALSE;
  uiqt::TreeData* d = uiqt::TreeDataOf(this);
  // A single-selection tree can hold one row only, so selecting goes through SelectItem, which
  // clears the old row and moves the focus too.
  if (!d->multiSelect && bSelected) return SelectItem(hItem);
  // Without the count the selectionChanged handler would take a lone added row for a reader's and
  // deselect all the others. The parent still hears of the change, since quiet is not raised.
  g_ownSelects++;
  it->setSelected(bSelected != FALSE);
  g_ownSelects--;
  return TRUE;
}

HTREEITEM CMultiColumnTreeCtrl::HitTest(CPoint pt, UINT* pFlags, int* pColumn) const {
  QTreeWidget* v = uiqt::TreeViewOf(this);
  HTREEITEM h = CTreeCtrl::HitTest(pt, pFlags);
  int column = v ? v->header()->logicalIndexAt(pt.x) : -1;
  // Column 0 keeps the flags of the plain tree's hit test; a hit on an item in a later column
  // reports TVHT_ONITEMCOLUMN alone.
  if (h && column > 0 && pFlags) *pFlags = TVHT_ONITEMCOLUMN;
  // Set even when no item was hit; -1 means that the point lies beside the columns.
  if (pColumn) *pColumn = column;
  return h;
}

// The stored flag has the opposite sense: notifying means not quiet.
void CMultiColumnTreeCtrl::SetNotifyDeletions(BOOL bNotify) { uiqt::TreeDataOf(this)->quietDeletes = !bNotify; }

// Zero switches dragging off, as DragProc then ignores the messages.
void CMultiColumnTreeCtrl::SetDropMessage(UINT nMessage) { uiqt::TreeDataOf(this)->dropMessage = nMessage; }

// Stays set after a drop until the next drag begins; Escape clears it.
HTREEITEM CMultiColumnTreeCtrl::GetDraggedItem() const { return uiqt::TreeHandle(uiqt::TreeDataOf(this)->dragged); }

// Set only by the release, so during a drag, and after a drop on empty space, there is no target.
HTREEITEM CMultiColumnTreeCtrl::GetDropTargetItem() const {
  return uiqt::TreeHandle(uiqt::TreeDataOf(this)->dropTarget);
}
