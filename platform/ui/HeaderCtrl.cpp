/*
 * Runs a header control on a Qt header view, with one section per item. An item's state is spread
 * out: title and alignment in the view's model, width and order in the view itself, and format
 * bits, value and image in its items vector, which is indexed by logical section like the model.
 * The registered window class builds the view and connects its signals, which reach the parent as
 * HDN_ notifications. The member functions find the view anew on each call through HeaderViewOf
 * and do nothing without one.
 */
#include "platform/ui/HeaderCtrl.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QStandardItemModel>

#include "platform/ui/DC.h"
#include "platform/ui/qt/QtControls.h"
#include "platform/ui/qt/QtDC.h"
#include "platform/ui/qt/QtGdi.h"
#include "platform/ui/qt/QtHeader.h"
#include "platform/ui/qt/QtUtil.h"

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

namespace uiqt {

// Sections flagged HDF_OWNERDRAW are sent out as a draw-item message; the others are left to Qt's
// own painting.
void VtHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  CWnd* w = hook ? hook->wnd : nullptr;
  // The vector can be shorter than the number of sections, so the index is checked against it
  // before the format is read.
  const bool owner = w && logicalIndex >= 0 && static_cast<size_t>(logicalIndex) < items.size() &&
                     (items[static_cast<size_t>(logicalIndex)].fmt & HDF_OWNERDRAW);
  if (!owner) {
    QHeaderView::paintSection(painter, rect, logicalIndex);
    return;
  }
  CDC dc;
  DcAttachPainter(&dc, painter, w);
  // The item is drawn in the font the header shows its other items in, as
  // the header selects its font into the item's device context: its own,
  // else its list's (which it takes on), else the program's; a new device
  // context's bold system font would make the item's text wider than the
  // rest and cut it.
  HFONT font = w->GetState()->font;
  if (!font)
    if (CWnd* list = w->GetParent()) font = list->GetState()->font;
  dc.SelectObject(static_cast<HGDIOBJ>(font ? font : DefaultGuiFont()));
  // The pressed state is not stored but read at paint time: the header has buttons, the cursor is
  // over this very section and the left button is down.
  const bool pressed = sectionsClickable() && QHeaderView::logicalIndexAt(mapFromGlobal(QCursor::pos())) == logicalIndex &&
                       (QGuiApplication::mouseButtons() & Qt::LeftButton);
  SendDrawItem(w, ODT_HEADER, logicalIndex, ODA_DRAWENTIRE, pressed ? ODS_SELECTED : 0, &dc, CR(rect),
               static_cast<ULONG_PTR>(items[static_cast<size_t>(logicalIndex)].lParam));
  // The painter is the caller's and only lent to dc, so it is detached once the item is drawn.
  DcDetach(&dc);
}

// Null for a null window, for one without a widget yet, and for one whose widget is of another
// kind.
VtHeaderView* HeaderViewOf(const CWnd* w) { return w ? dynamic_cast<VtHeaderView*>(w->GetWidget()) : nullptr; }

}  // namespace uiqt

namespace {

QWidget* CreateHeader(WndHook* hook, const CREATESTRUCT& cs, QWidget* parent) {
  auto* h = new uiqt::VtHeaderView(Qt::Horizontal, parent);
  h->hook = hook;
  // The model starts without columns, matching the empty items vector, and is a child of the view,
  // so it is deleted with it.
  h->setModel(new QStandardItemModel(0, 0, h));
  h->setSectionsClickable((cs.style & HDS_BUTTONS) != 0);
  h->setSectionsMovable((cs.style & HDS_DRAGDROP) != 0);
  h->setStretchLastSection(false);
  h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  h->setHighlightSections(false);
  // The sections are drawn in the viewport, so that is the window's client area, not the frame
  // around it.
  hook->wnd->GetState()->client = h->viewport();
  return h;
}

}  // namespace

namespace uiqt {

// The header's notifications to its parent, connected once per view.
void ConnectHeaderSignals(WndHook* hook, VtHeaderView* h) {
  // With hook as the context object, Qt drops the connection when the hook is destroyed. The
  // window can go earlier, hence the null test in each handler.
  QObject::connect(h, &QHeaderView::sectionClicked, hook, [hook](int index) {
    CWnd* w = hook->wnd;
    if (!w) return;
    NMHEADER nm{};
    nm.iItem = index;
    NotifyParent(w, HDN_ITEMCLICK, &nm.hdr);
  });
  // Fires for a width set by the program as well as for a drag, so SetItem with a new width also
  // notifies the parent. The item and the notification live on the stack, so their pointers hold
  // only during the call.
  QObject::connect(h, &QHeaderView::sectionResized, hook, [hook](int index, int, int newSize) {
    CWnd* w = hook->wnd;
    if (!w) return;
    HDITEM item{};
    item.mask = HDI_WIDTH;
    item.cxy = newSize;
    NMHEADER nm{};
    nm.iItem = index;
    nm.pitem = &item;
    NotifyParent(w, HDN_ITEMCHANGED, &nm.hdr);
  });
  QObject::connect(h, &QHeaderView::sectionHandleDoubleClicked, hook, [hook](int index) {
    CWnd* w = hook->wnd;
    if (!w) return;
    NMHEADER nm{};
    nm.iItem = index;
    NotifyParent(w, HDN_DIVIDERDBLCLICK, &nm.hdr);
  });
}

void RegisterHeaderClass() {
  WndClass c;
  c.name = WC_HEADER;
  // The downcast holds because CreateHeader makes nothing but a VtHeaderView.
  c.create = [](WndHook* hook, const CREATESTRUCT& cs, QWidget* parent) -> QWidget* {
    auto* h = static_cast<VtHeaderView*>(CreateHeader(hook, cs, parent));
    ConnectHeaderSignals(hook, h);
    return h;
  };
  c.qtPaints = true;
  c.qtMouse = true;
  c.makeObject = [] { return static_cast<CWnd*>(new CHeaderCtrl); };
  RegisterWndClass(c);
}

}  // namespace uiqt

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_HEADER, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CHeaderCtrl::GetItemCount() const {
  uiqt::VtHeaderView* h = uiqt::HeaderViewOf(this);
  // -1 means there is no view, as distinct from 0 for a header without items.
  return h ? h->count() : -1;
}

int CHeaderCtrl::InsertItem(int nPos, HDITEM* p) {
  uiqt::VtHeaderView* h = uiqt::HeaderViewOf(this);
  // Inserting and deleting need a QStandardItemModel; under a model of another kind both fail,
  // while GetItem and SetItem still work.
  auto* model = h ? qobject_cast<QStandardItemModel*>(h->model()) : nullptr;
  if (!model || !p) return -1;
  // A position out of range is moved to the nearest end: with three items, 99 appends at 3 and -1
  // inserts at 0. The caller learns the real position from the result.
  int at = std::clamp(nPos, 0, model->columnCount());
  // The column has to exist before SetItem is called, which refuses an index not below the section
  // count.
  model->insertColumn(at);
  uiqt::HeaderItemData d;
  // The blank entry takes the same index as the new column, so the entries after it move along
  // with their columns.
  h->items.insert(h->items.begin() + at, d);
  SetItem(at, p);
  return at;
}

BOOL CHeaderCtrl::DeleteItem(int nPos) {
  uiqt::VtHeaderView* h = uiqt::HeaderViewOf(this);
  auto* model = h ? qobject_cast<QStandardItemModel*>(h->model()) : nullptr;
  if (!model || nPos < 0 || nPos >= model->columnCount()) return FALSE;
  model->removeColumn(nPos);
  // Erased together with the column; otherwise later items would show the format and value of
  // their neighbour.
  h->items.erase(h->items.begin() + nPos);
  return TRUE;
}

BOOL CHeaderCtrl::GetItem(int nPos, HDITEM* p) const {
  uiqt::VtHeaderView* h = uiqt::HeaderViewOf(this);
  if (!h || !p || nPos < 0 || nPos >= h->count()) return FALSE;
  // Sections that did not come through InsertItem have no entry yet; they get default ones here.
  if (h->items.size() < static_cast<size_t>(h->count())) h->items.resize(static_cast<size_t>(h->count()));
  const uiqt::HeaderItemData& d = h->items[static_cast<size_t>(nPos)];
  if (p->mask & HDI_WIDTH) p->cxy = h->sectionSize(nPos);
  if (p->mask & HDI_FORMAT) p->fmt = d.fmt;
  if (p->mask & HDI_LPARAM) p->lParam = d.lParam;
  if (p->mask & HDI_IMAGE) p->iImage = d.image;
  // nPos is the logical index, which stays the same when a section is dragged; the order is its
  // present place on the screen.
  if (p->mask & HDI_ORDER) p->iOrder = h->visualIndex(nPos);
  if ((p->mask & HDI_TEXT) && p->pszText && p->cchTextMax > 0) {
    CString t = uiqt::C(h->model()->headerData(nPos, Qt::Horizontal).toString());
    // One byte is kept for the terminator: a buffer of 10 takes at most 9 characters, and longer
    // text is cut.
    int n = std::min(t.GetLength(), p->cchTextMax - 1);
    std::memcpy(p->pszText, t.GetString(), static_cast<size_t>(n));
    p->pszText[n] = '\0';
  }
  return TRUE;
}

// Changes just the fields named in the mask; the rest of the item keeps its values.
BOOL CHeaderCtrl::SetItem(int nPos, HDITEM* p) {
  uiqt::VtHeaderView* h = uiqt::HeaderViewOf(this);
  if (!h || !p || nPos < 0 || nPos >= h->count()) return FALSE;
  if (h->items.size() < static_cast<size_t>(h->count())) h->items.resize(static_cast<size_t>(h->count()));
  uiqt::HeaderItemData& d = h->items[static_cast<size_t>(nPos)];
  if (p->mask & HDI_TEXT) h->model()->setHeaderData(nPos, Qt::Horizontal, uiqt::Q(p->pszText));
  // A width that really changes emits sectionResized at once, so the parent can be notified before
  // the value, image and format below are stored.
  if (p->mask & HDI_WIDTH) h->resizeSection(nPos, p->cxy);
  if (p->mask & HDI_LPARAM) d.lParam = p->lParam;
  if (p->mask & HDI_IMAGE) d.image = p->iImage;
  if (p->mask & HDI_FORMAT) {
    // Kept whole, since paintSection looks for the owner-draw bit and GetItem returns the bits as
    // they were set.
    d.fmt = p->fmt;
    // Only the two justify bits count: 0x8001 masked with 3 is 1, so an owner-drawn item is still
    // right-aligned. Anything but right or center falls to left.
    Qt::Alignment a = (p->fmt & HDF_JUSTIFYMASK) == HDF_RIGHT    ? Qt::AlignRight
                      : (p->fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? Qt::AlignHCenter
                                                                   : Qt::AlignLeft;
    h->model()->setHeaderData(nPos, Qt::Horizontal, static_cast<int>(a | Qt::AlignVCenter), Qt::TextAlignmentRole);
  }
  // moveSection wants screen places for both arguments, so the logical nPos is converted first.
  if (p->mask & HDI_ORDER) h->moveSection(h->visualIndex(nPos), p->iOrder);
  // Qt knows nothing of the items vector, so a change of value, image or owner drawing alone would
  // not repaint the header.
  h->viewport()->update();
  return TRUE;
}

BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const {
  uiqt::VtHeaderView* h = uiqt::HeaderViewOf(this);
  if (!h || !lpRect || nIndex < 0 || nIndex >= h->count()) return FALSE;
  // Counts from the visible left edge: with the header scrolled by 30, a first section 100 wide
  // runs from -30 to 70.
  int x = h->sectionViewportPosition(nIndex);
  *lpRect = CRect(x, 0, x + h->sectionSize(nIndex), h->height());
  return TRUE;
}

void CHeaderCtrl::RedrawItem(int nIndex) {
  CRect r;
  // An index out of range fails in GetItemRect and paints nothing. repaint draws before it
  // returns, where update would wait for the event loop.
  if (uiqt::VtHeaderView* h = uiqt::HeaderViewOf(this); h && GetItemRect(nIndex, &r))
    h->viewport()->repaint(uiqt::QR(r));
}
