/*
 * Runs the tab control as a host widget with a QTabBar at its top; the host paints the frame of
 * the display area. The bar owns the texts and the selection, while a TabData behind the window's
 * state keeps each tab's parameter and image number in vectors that run parallel to the bar. A
 * user's change arrives through the bar's currentChanged signal and is put to the parent; changes
 * made by the methods set the quiet flag first, so that the same signal only updates the
 * remembered tab.
 */
#include "platform/ui/TabCtrl.h"

#include <QIcon>
#include <QPixmap>
#include <QTabBar>
#include <QVBoxLayout>

#include "platform/ui/DC.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/qt/QtControls.h"
#include "platform/ui/qt/QtGdi.h"
#include "platform/ui/qt/QtUtil.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace {

// Rules to keep: params and images have one entry for each tab of bar, in the same order, and last
// is the selected index, -1 with no tabs. The list is the caller's, never deleted here.
struct TabData {
  QTabBar* bar = nullptr;
  std::vector<LPARAM> params;
  std::vector<int> images;
  CImageList* images_list = nullptr;
  int last = -1;
  // True while code, not the user, changes the bar. Qt emits currentChanged in both cases, and
  // without this flag the parent would be notified of programmatic changes.
  bool quiet = false;
};

// Data made here on demand has a null bar; that is why the methods test bar before using it.
TabData* TabDataOf(const CWnd* w) {
  WndState* st = w->GetState();
  if (!st->data) st->data = std::make_shared<TabData>();
  return static_cast<TabData*>(st->data.get());
}

QWidget* CreateTab(WndHook* hook, const CREATESTRUCT& cs, QWidget* parent) {
  auto* host = new QWidget(parent);
  auto* bar = new QTabBar(host);
  bar->setDrawBase(false);
  bar->setExpanding(false);
  bar->setFocusPolicy((cs.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  bar->move(2, 0);
  host->setFocusProxy(bar);
  WndState* st = hook->wnd->GetState();
  st->data = std::make_shared<TabData>();
  auto* d = static_cast<TabData*>(st->data.get());
  d->bar = bar;
  // Qt signals after the bar has already switched, so a refusal by the parent is carried out by
  // switching back to last. With tab 0 shown and tab 2 clicked, index is 2 and last still 0 until
  // the parent agrees.
  QObject::connect(bar, &QTabBar::currentChanged, hook, [hook, bar](int index) {
    CWnd* w = hook->wnd;
    if (!w) return;
    TabData* d = TabDataOf(w);
    if (d->quiet) {
      d->last = index;
      return;
    }
    NMHDR hdr{};
    // The parent may keep the old tab.
    if (uiqt::NotifyParent(w, TCN_SELCHANGING, &hdr) && hook->wnd) {
      // Switching back emits currentChanged once more; quiet keeps that from asking the parent a
      // second time.
      d->quiet = true;
      bar->setCurrentIndex(d->last);
      d->quiet = false;
      return;
    }
    if (!hook->wnd) return;
    d->last = index;
    NMHDR hdr2{};
    uiqt::NotifyParent(hook->wnd, TCN_SELCHANGE, &hdr2);
  });
  return host;
}

// The bar starts at x = 2, so taking 4 from the width leaves 2 pixels free on both sides: 100
// gives 96, and widths below 4 give 0.
void FitBar(const CWnd* w) {
  TabData* d = TabDataOf(w);
  if (d->bar && w->GetWidget()) d->bar->resize(std::max(0, w->GetWidget()->width() - 4), d->bar->sizeHint().height());
}

void TabAfterCreate(CWnd* w, const CREATESTRUCT&) {
  TabData* d = TabDataOf(w);
  uiqt::HookSubWidget(w, d->bar);
  FitBar(w);
}

// At least 20, also with no bar, so that painting and AdjustRect have a usable tab height.
int BarHeight(const CWnd* w) {
  TabData* d = TabDataOf(w);
  return d->bar ? std::max(d->bar->sizeHint().height(), 20) : 20;
}

bool TabProc(CWnd* w, UINT msg, WPARAM, LPARAM, LRESULT* result) {
  switch (msg) {
    case WM_PAINT: {
      // The display area's raised frame, below the tabs.
      CPaintDC dc(w);
      CRect rc;
      w->GetClientRect(&rc);
      // The frame starts on the bar's last pixel row, so tabs and frame join: a height of 24 puts
      // its top at 23.
      rc.top += BarHeight(w) - 1;
      dc.DrawEdge(&rc, EDGE_RAISED, BF_RECT);
      *result = 0;
      return true;
    }
    case WM_SIZE:
      FitBar(w);
      // The bar is fitted, yet false is returned so that WM_SIZE still counts as unhandled.
      return false;
    default: return false;
  }
}

}  // namespace

namespace uiqt {

void RegisterTabClass() {
  WndClass c;
  c.name = WC_TABCONTROL;
  c.create = CreateTab;
  c.proc = TabProc;
  c.qtPaints = true;
  c.qtMouse = true;
  c.makeObject = [] { return static_cast<CWnd*>(new CTabCtrl); };
  c.afterCreate = TabAfterCreate;
  RegisterWndClass(c);
}

}  // namespace uiqt

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_TABCONTROL, nullptr, dwStyle, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem) { return InsertItem(nItem, lpszItem, -1); }

// Null text becomes an empty label. TCIF_PARAM is not in the mask, so the tab's parameter is 0.
LONG CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem, int nImage) {
  TCITEM item{};
  item.mask = TCIF_TEXT | TCIF_IMAGE;
  item.pszText = const_cast<LPSTR>(lpszItem ? lpszItem : "");
  item.iImage = nImage;
  return InsertItem(nItem, &item);
}

// Other overloads end here. The index is clamped, as the vector inserts need a valid position:
// with 3 tabs, 99 appends at 3 and -5 inserts at 0. The return value is the index really used, or
// -1 without a bar or item.
LONG CTabCtrl::InsertItem(int nItem, TCITEM* p) {
  TabData* d = TabDataOf(this);
  if (!d->bar || !p) return -1;
  int at = std::clamp(nItem, 0, d->bar->count());
  d->quiet = true;
  d->bar->insertTab(at, (p->mask & TCIF_TEXT) ? uiqt::Q(p->pszText) : QString());
  d->params.insert(d->params.begin() + at, (p->mask & TCIF_PARAM) ? p->lParam : 0);
  d->images.insert(d->images.begin() + at, (p->mask & TCIF_IMAGE) ? p->iImage : -1);
  if (d->images_list && (p->mask & TCIF_IMAGE) && p->iImage >= 0)
    if (HICON icon = d->images_list->ExtractIcon(p->iImage)) {
      d->bar->setTabIcon(at, QIcon(QPixmap::fromImage(icon->image)));
      // The pixmap holds its own copy of the image, so the extracted icon can go at once.
      DestroyIcon(icon);
    }
  // Read back because an insert can move the selection's index without the user doing anything:
  // with tab 1 selected, inserting at 0 makes it 2. The first tab in an empty bar becomes the
  // selected one.
  d->last = d->bar->currentIndex();
  d->quiet = false;
  FitBar(this);
  return at;
}

// Erases the same position from the bar and both vectors, which keeps them in step. If the
// selected tab goes, Qt picks another, and the parent is not told.
BOOL CTabCtrl::DeleteItem(int nItem) {
  TabData* d = TabDataOf(this);
  if (!d->bar || nItem < 0 || nItem >= d->bar->count()) return FALSE;
  d->quiet = true;
  d->bar->removeTab(nItem);
  d->params.erase(d->params.begin() + nItem);
  d->images.erase(d->images.begin() + nItem);
  d->last = d->bar->currentIndex();
  d->quiet = false;
  FitBar(this);
  return TRUE;
}

// Goes through DeleteItem so the vectors shrink with the bar; without a bar the count is 0 and the
// loop ends at once.
BOOL CTabCtrl::DeleteAllItems() {
  while (GetItemCount() > 0) DeleteItem(0);
  return TRUE;
}

int CTabCtrl::GetItemCount() const {
  TabData* d = TabDataOf(this);
  return d->bar ? d->bar->count() : 0;
}

BOOL CTabCtrl::GetItem(int nItem, TCITEM* p) const {
  TabData* d = TabDataOf(this);
  if (!d->bar || !p || nItem < 0 || nItem >= d->bar->count()) return FALSE;
  if ((p->mask & TCIF_TEXT) && p->pszText && p->cchTextMax > 0) {
    CString t = uiqt::C(d->bar->tabText(nItem));
    // cchTextMax includes the terminator: a buffer of 5 takes at most 4 characters and the closing
    // zero.
    int n = std::min(t.GetLength(), p->cchTextMax - 1);
    std::memcpy(p->pszText, t.GetString(), static_cast<size_t>(n));
    p->pszText[n] = '\0';
  }
  if (p->mask & TCIF_PARAM) p->lParam = d->params[static_cast<size_t>(nItem)];
  if (p->mask & TCIF_IMAGE) p->iImage = d->images[static_cast<size_t>(nItem)];
  return TRUE;
}

BOOL CTabCtrl::SetItem(int nItem, TCITEM* p) {
  TabData* d = TabDataOf(this);
  if (!d->bar || !p || nItem < 0 || nItem >= d->bar->count()) return FALSE;
  if (p->mask & TCIF_TEXT) d->bar->setTabText(nItem, uiqt::Q(p->pszText));
  if (p->mask & TCIF_PARAM) d->params[static_cast<size_t>(nItem)] = p->lParam;
  if (p->mask & TCIF_IMAGE) d->images[static_cast<size_t>(nItem)] = p->iImage;
  return TRUE;
}

int CTabCtrl::GetCurSel() const {
  TabData* d = TabDataOf(this);
  return d->bar ? d->bar->currentIndex() : -1;
}

// Returns -1 for a bad index, and also when no tab was selected before.
int CTabCtrl::SetCurSel(int nItem) {
  TabData* d = TabDataOf(this);
  if (!d->bar || nItem < 0 || nItem >= d->bar->count()) return -1;
  int old = d->bar->currentIndex();
  d->quiet = true;
  d->bar->setCurrentIndex(nItem);
  d->quiet = false;
  // Set here as well because Qt emits no signal when nItem is already the current tab.
  d->last = nItem;
  return old;
}

BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const {
  TabData* d = TabDataOf(this);
  if (!d->bar || !lpRect || nItem < 0 || nItem >= d->bar->count()) return FALSE;
  // tabRect counts from the bar's corner; adding the bar's position gives coordinates of the
  // control. HitTest subtracts it for the opposite way.
  QRect r = d->bar->tabRect(nItem).translated(d->bar->pos());
  *lpRect = uiqt::CR(r);
  return TRUE;
}

// The two directions are exact opposites. With a bar height of 24, top is 25 and the upper edge
// moves by 27: FALSE turns (0, 0, 200, 100) into (4, 27, 196, 96), and TRUE turns that back.
void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect) {
  if (!lpRect) return;
  int top = BarHeight(this) + 1;
  if (bLarger) {
    lpRect->left -= 4;
    lpRect->right += 4;
    lpRect->top -= top + 2;
    lpRect->bottom += 4;
  } else {
    lpRect->left += 4;
    lpRect->right -= 4;
    lpRect->top += top + 2;
    lpRect->bottom -= 4;
  }
}

int CTabCtrl::HitTest(TCHITTESTINFO* p) const {
  TabData* d = TabDataOf(this);
  if (!d->bar || !p) return -1;
  int i = d->bar->tabAt(QPoint(p->pt.x, p->pt.y) - d->bar->pos());
  p->flags = i >= 0 ? TCHT_ONITEM : TCHT_NOWHERE;
  return i;
}

// Stores the pointer and returns the previous one, null at first. InsertItem reads icons from the
// list, so it must stay alive as long as it is set.
CImageList* CTabCtrl::SetImageList(CImageList* pImageList) {
  TabData* d = TabDataOf(this);
  CImageList* old = d->images_list;
  d->images_list = pImageList;
  return old;
}

CImageList* CTabCtrl::GetImageList() const { return TabDataOf(this)->images_list; }
