/*
 * Implements the Windows list box on top of a QListWidget. CreateListBox turns the style bits into
 * Qt settings and connects the user's selection and double click to parent notifications, while
 * ListBoxProc translates LB_ messages into calls of the CListBox methods, so a message and a
 * direct call give the same result. The methods find the Qt widget through ListOf and keep no copy
 * of the rows: text, item data and selection live in the Qt items, and drawing settings live in
 * the item delegate. Methods that change rows or selection block the list's signals, so the parent
 * does not take them for the user's work.
 */
#include "platform/ui/ListBox.h"

#include <QListWidget>
#include <QScrollBar>

#include "platform/ui/qt/QtAccessible.h"
#include "platform/ui/qt/QtControls.h"
#include "platform/ui/qt/QtGdi.h"
#include "platform/ui/qt/QtUtil.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace {

// The list box: a list view whose items are drawn by our delegate.
class VtListBox : public QListWidget {
 public:
  VtListBox(WndHook* hook, QWidget* parent) : QListWidget(parent), hook(hook) {}
  WndHook* hook;
  // Holds the row height, tab stops and horizontal extent that the CListBox setters change;
  // CreateListBox sets it before the list is used.
  uiqt::ItemDelegate* delegate = nullptr;
  // False for an owner-drawn list without LBS_HASSTRINGS. The pointer passed to AddString or
  // InsertString is then stored as the row's item data and is not read as text.
  bool hasStrings = true;
};

// Null when the window has no widget or one of another kind; the callers test for it and mostly
// answer LB_ERR.
VtListBox* ListOf(const CWnd* w) { return dynamic_cast<VtListBox*>(w->GetWidget()); }

// A row. One of an owner-drawn list without strings has no text of its
// own: assistive technology is told the text its owner draws for it.
class VtListItem : public QListWidgetItem {
 public:
  explicit VtListItem(const QString& text) : QListWidgetItem(text) {}
  // Qt asks for each aspect of a row through a role, and only the accessible text is treated
  // specially here. The order is a name set by SetItemAccessibleName, then the text the owner
  // draws, and for lists with strings Qt's own answer.
  QVariant data(int role) const override {
    if (role != Qt::AccessibleTextRole) return QListWidgetItem::data(role);
    // A name the owner gave the row comes first.
    const QVariant named = QListWidgetItem::data(role);
    if (!named.toString().isEmpty()) return named;
    auto* l = static_cast<VtListBox*>(listWidget());
    if (!l || l->hasStrings || !l->hook->wnd) return QListWidgetItem::data(role);
    // A fixedHeight of 0 means no height has been set, so the font's height stands in. The size
    // passed on is kept at 1 by 1 or more, as a list not yet laid out can have an empty viewport.
    const int height = l->delegate->fixedHeight ? l->delegate->fixedHeight : QFontMetrics(l->font()).height();
    return uiqt::OwnerDrawnItemText(l->hook->wnd, ODT_LISTBOX, l->row(this), data(Qt::UserRole).value<qulonglong>(),
                                    QSize(std::max(l->viewport()->width(), 1), std::max(height, 1)));
  }
};

QWidget* CreateListBox(WndHook* hook, const CREATESTRUCT& cs, QWidget* parent) {
  const DWORD style = static_cast<DWORD>(cs.style);
  auto* l = new VtListBox(hook, parent);
  WndState* st = hook->wnd->GetState();
  st->client = l->viewport();
  // The order of the tests decides when several bits are set: LBS_NOSEL wins over LBS_EXTENDEDSEL,
  // which wins over LBS_MULTIPLESEL.
  if (style & LBS_NOSEL) l->setSelectionMode(QAbstractItemView::NoSelection);
  else if (style & LBS_EXTENDEDSEL) l->setSelectionMode(QAbstractItemView::ExtendedSelection);
  else if (style & LBS_MULTIPLESEL) l->setSelectionMode(QAbstractItemView::MultiSelection);
  else l->setSelectionMode(QAbstractItemView::SingleSelection);
  const bool framed = (style & WS_BORDER) || (cs.dwExStyle & WS_EX_CLIENTEDGE);
  l->setFrameStyle(framed ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
  l->setVerticalScrollBarPolicy((style & LBS_DISABLENOSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
  l->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  l->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  l->setUniformItemSizes(!(style & LBS_OWNERDRAWVARIABLE));
  l->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  l->setTextElideMode(Qt::ElideNone);
  l->delegate = new uiqt::ItemDelegate(hook, ODT_LISTBOX, l);
  l->delegate->ownerDraw = (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
  l->delegate->variable = (style & LBS_OWNERDRAWVARIABLE) != 0;
  l->hasStrings = !l->delegate->ownerDraw || (style & LBS_HASSTRINGS);
  l->setItemDelegate(l->delegate);
  if (style & LBS_USETABSTOPS) {
    // Default stops every 32 dialog units (8 characters of the base width).
    l->delegate->tabs = {};
  }
  // Only what the user does is reported (with LBS_NOTIFY).
  QObject::connect(l, &QListWidget::itemSelectionChanged, hook, [hook] {
    // The window is read when the signal arrives, not when it is connected, and may be null by
    // then. The style is read late too, so a change to LBS_NOTIFY after creation takes effect.
    CWnd* w = hook->wnd;
    if (w && (w->GetState()->style & LBS_NOTIFY)) uiqt::NotifyParent(w, LBN_SELCHANGE);
  });
  QObject::connect(l, &QListWidget::itemDoubleClicked, hook, [hook] {
    CWnd* w = hook->wnd;
    if (w && (w->GetState()->style & LBS_NOTIFY)) uiqt::NotifyParent(w, LBN_DBLCLK);
  });
  return l;
}

void ListBoxAfterCreate(CWnd* w, const CREATESTRUCT&) {
  VtListBox* l = ListOf(w);
  if (!l) return;
  // A fixed-height owner is asked once, for item 0, with the font's height as the suggestion.
  // Lists with variable rows are left out because one answer could not serve all their rows.
  if (l->delegate->ownerDraw && !l->delegate->variable) {
    QFontMetrics fm(l->font());
    l->delegate->fixedHeight =
        static_cast<int>(uiqt::SendMeasureItem(w, ODT_LISTBOX, 0, 0, static_cast<UINT>(fm.height())));
  }
}

// Finds the first row that sorts after the text, so equal texts keep the order they were added in:
// adding b to a, b, b, c gives 3. The result is only meaningful while the rows are in order, and
// InsertString does not keep them so.
int SortedPosition(VtListBox* l, const QString& t) {
  int n = l->count(), i = 0;
  while (i < n && uiqt::CompareItemText(l->item(i)->text(), t) <= 0) ++i;
  return i;
}

// Returns true when the message is dealt with and *result holds the answer, and false to leave it
// to the default handling. The cast needs the window to be a CListBox, which is what makeObject
// creates for this class.
bool ListBoxProc(CWnd* w, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* lb = static_cast<CListBox*>(w);
  switch (msg) {
    case LB_ADDSTRING: *result = lb->AddString(reinterpret_cast<LPCSTR>(lParam)); return true;
    // The index goes through INT_PTR so that -1, meaning the end of the list, keeps its sign.
    case LB_INSERTSTRING:
      *result = lb->InsertString(static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<LPCSTR>(lParam));
      return true;
    case LB_DELETESTRING: *result = lb->DeleteString(static_cast<UINT>(wParam)); return true;
    case LB_RESETCONTENT: lb->ResetContent(); *result = 0; return true;
    // Here lParam carries the index and wParam the flag, the reverse of the other indexed
    // messages.
    case LB_SETSEL: *result = lb->SetSel(static_cast<int>(lParam), static_cast<BOOL>(wParam)); return true;
    case LB_SETCURSEL: *result = lb->SetCurSel(static_cast<int>(static_cast<INT_PTR>(wParam))); return true;
    case LB_GETSEL: *result = lb->GetSel(static_cast<int>(wParam)); return true;
    case LB_GETCURSEL: *result = lb->GetCurSel(); return true;
    case LB_GETTEXT: *result = lb->GetText(static_cast<int>(wParam), reinterpret_cast<LPSTR>(lParam)); return true;
    case LB_GETTEXTLEN: *result = lb->GetTextLen(static_cast<int>(wParam)); return true;
    case LB_GETCOUNT: *result = lb->GetCount(); return true;
    case LB_GETTOPINDEX: *result = lb->GetTopIndex(); return true;
    case LB_SETTOPINDEX: *result = lb->SetTopIndex(static_cast<int>(wParam)); return true;
    case LB_FINDSTRING:
      *result = lb->FindString(static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<LPCSTR>(lParam));
      return true;
    case LB_FINDSTRINGEXACT:
      *result = lb->FindStringExact(static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<LPCSTR>(lParam));
      return true;
    case LB_GETSELCOUNT: *result = lb->GetSelCount(); return true;
    case LB_GETITEMDATA: *result = static_cast<LRESULT>(lb->GetItemData(static_cast<int>(wParam))); return true;
    case LB_SETITEMDATA: *result = lb->SetItemData(static_cast<int>(wParam), static_cast<DWORD_PTR>(lParam)); return true;
    // Only refreshes the text and background colours from the owner; false lets the painting
    // itself go on.
    case WM_PAINT:
      if (VtListBox* l = ListOf(w)) uiqt::ApplyCtlColor(w, WM_CTLCOLORLISTBOX, l, QPalette::Text, QPalette::Base);
      return false;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Qt handles the focus change before the parent is told, so the parent's handler finds the
      // list already in its new state.
      uiqt::RunQtDefault(w, msg, result);
      if (w->GetState()->style & LBS_NOTIFY) uiqt::NotifyParent(w, msg == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
      *result = 0;
      return true;
    default:
      return false;
  }
}

}  // namespace

namespace uiqt {

void RegisterListBoxClass() {
  WndClass c;
  c.name = WC_LISTBOX;
  c.style = CS_DBLCLKS;
  c.create = CreateListBox;
  c.proc = ListBoxProc;
  c.qtPaints = true;
  c.qtMouse = true;
  c.makeObject = [] { return static_cast<CWnd*>(new CListBox); };
  c.afterCreate = ListBoxAfterCreate;
  RegisterWndClass(c);
}

}  // namespace uiqt

// ---------------------------------------------------------------------------
// CListBox

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_LISTBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListBox::GetCount() const {
  VtListBox* l = ListOf(this);
  return l ? l->count() : LB_ERR;
}

int CListBox::GetCurSel() const {
  VtListBox* l = ListOf(this);
  if (!l) return LB_ERR;
  // Outside single selection this is the row with the focus, whether or not it is selected. With
  // none, Qt's -1 equals LB_ERR.
  if (l->selectionMode() != QAbstractItemView::SingleSelection) return l->currentRow();
  auto sel = l->selectedItems();
  return sel.isEmpty() ? LB_ERR : l->row(sel.first());
}

int CListBox::SetCurSel(int nSelect) {
  VtListBox* l = ListOf(this);
  if (!l) return LB_ERR;
  // The blocker keeps itemSelectionChanged from reaching the LBN_SELCHANGE handler until the
  // method returns.
  QSignalBlocker block(l);
  // An index out of range, -1 included, clears the selection and answers LB_ERR.
  if (nSelect < 0 || nSelect >= l->count()) {
    l->clearSelection();
    l->viewport()->update();
    return nSelect == -1 ? LB_ERR : LB_ERR;
  }
  l->setCurrentRow(nSelect, QItemSelectionModel::ClearAndSelect);
  l->scrollToItem(l->item(nSelect));
  l->viewport()->update();
  return nSelect;
}

int CListBox::GetSel(int nIndex) const {
  VtListBox* l = ListOf(this);
  if (!l || nIndex < 0 || nIndex >= l->count()) return LB_ERR;
  return l->item(nIndex)->isSelected() ? 1 : 0;
}

int CListBox::SetSel(int nIndex, BOOL bSelect) {
  VtListBox* l = ListOf(this);
  if (!l || l->selectionMode() == QAbstractItemView::SingleSelection) return LB_ERR;
  QSignalBlocker block(l);
  // Index -1 addresses every row at once.
  if (nIndex == -1) {
    for (int i = 0; i < l->count(); ++i) l->item(i)->setSelected(bSelect != FALSE);
  } else if (nIndex >= 0 && nIndex < l->count()) {
    l->item(nIndex)->setSelected(bSelect != FALSE);
  } else {
    return LB_ERR;
  }
  l->viewport()->update();
  return LB_OKAY;
}

int CListBox::GetSelCount() const {
  VtListBox* l = ListOf(this);
  if (!l || l->selectionMode() == QAbstractItemView::SingleSelection) return LB_ERR;
  return static_cast<int>(l->selectedItems().size());
}

// Rows are walked from the top, so the indices come out ascending, and the walk stops at
// nMaxItems; rgIndex must have room for that many.
int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const {
  VtListBox* l = ListOf(this);
  if (!l) return LB_ERR;
  int n = 0;
  for (int i = 0; i < l->count() && n < nMaxItems; ++i)
    if (l->item(i)->isSelected()) rgIndex[n++] = i;
  return n;
}

// Stops at the first row that fails and leaves the earlier ones changed. In a list of 4 rows, the
// range 2 to 4 sets rows 2 and 3 and then answers LB_ERR. An empty range succeeds.
int CListBox::SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem) {
  for (int i = nFirstItem; i <= nLastItem; ++i)
    if (SetSel(i, bSelect) == LB_ERR) return LB_ERR;
  return LB_OKAY;
}

int CListBox::GetCaretIndex() const {
  VtListBox* l = ListOf(this);
  // With no current row the answer is 0, also for an empty list.
  return l ? std::max(l->currentRow(), 0) : LB_ERR;
}

int CListBox::SetCaretIndex(int nIndex, BOOL bScroll) {
  VtListBox* l = ListOf(this);
  if (!l || nIndex < 0 || nIndex >= l->count()) return LB_ERR;
  QSignalBlocker block(l);
  // NoUpdate moves the focus row without touching the selection.
  l->setCurrentRow(nIndex, QItemSelectionModel::NoUpdate);
  if (bScroll) l->scrollToItem(l->item(nIndex));
  return LB_OKAY;
}

// No separate anchor is kept: it is the caret row, and setting it moves the caret without
// scrolling.
int CListBox::GetAnchorIndex() const { return GetCaretIndex(); }
void CListBox::SetAnchorIndex(int nIndex) { SetCaretIndex(nIndex, FALSE); }

int CListBox::AddString(LPCSTR lpszItem) {
  VtListBox* l = ListOf(this);
  if (!l) return LB_ERR;
  QSignalBlocker block(l);
  QString t = l->hasStrings ? uiqt::Q(lpszItem) : QString();
  // Sorting needs texts to compare, so a list without strings appends even with LBS_SORT.
  int at = ((GetStyle() & LBS_SORT) && l->hasStrings) ? SortedPosition(l, t) : l->count();
  auto* item = new VtListItem(t);
  if (!l->hasStrings) item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(reinterpret_cast<ULONG_PTR>(lpszItem)));
  l->insertItem(at, item);
  return at;
}

int CListBox::InsertString(int nIndex, LPCSTR lpszItem) {
  VtListBox* l = ListOf(this);
  if (!l || nIndex < -1 || nIndex > l->count()) return LB_ERR;
  QSignalBlocker block(l);
  // Position -1 appends, as does an index equal to the count. LBS_SORT plays no part here.
  int at = nIndex < 0 ? l->count() : nIndex;
  auto* item = new VtListItem(l->hasStrings ? uiqt::Q(lpszItem) : QString());
  if (!l->hasStrings) item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(reinterpret_cast<ULONG_PTR>(lpszItem)));
  l->insertItem(at, item);
  return at;
}

int CListBox::DeleteString(UINT nIndex) {
  VtListBox* l = ListOf(this);
  if (!l || static_cast<int>(nIndex) >= l->count()) return LB_ERR;
  QSignalBlocker block(l);
  // takeItem hands the row over to the caller, so it has to be deleted here.
  delete l->takeItem(static_cast<int>(nIndex));
  return l->count();
}

void CListBox::ResetContent() {
  VtListBox* l = ListOf(this);
  if (!l) return;
  QSignalBlocker block(l);
  l->clear();
}

int CListBox::GetText(int nIndex, LPSTR lpszBuffer) const {
  VtListBox* l = ListOf(this);
  if (!l || nIndex < 0 || nIndex >= l->count()) return LB_ERR;
  CString s = uiqt::C(l->item(nIndex)->text());
  // Copies the terminating zero as well, so the buffer needs one byte more than the length
  // returned. A null buffer just asks for the length.
  if (lpszBuffer) std::memcpy(lpszBuffer, s.GetString(), static_cast<size_t>(s.GetLength()) + 1);
  return s.GetLength();
}

void CListBox::GetText(int nIndex, CString& rString) const {
  VtListBox* l = ListOf(this);
  rString = (l && nIndex >= 0 && nIndex < l->count()) ? uiqt::C(l->item(nIndex)->text()) : CString();
}

int CListBox::GetTextLen(int nIndex) const {
  VtListBox* l = ListOf(this);
  if (!l || nIndex < 0 || nIndex >= l->count()) return LB_ERR;
  return static_cast<int>(l->item(nIndex)->text().size());
}

int CListBox::FindString(int nStartAfter, LPCSTR lpszItem) const {
  VtListBox* l = ListOf(this);
  if (!l || !lpszItem) return LB_ERR;
  int n = l->count();
  QString s = uiqt::Q(lpszItem);
  for (int k = 1; k <= n; ++k) {
    // Starts on the row after nStartAfter and wraps, testing the start row last: with 5 rows and a
    // start of 3 the order is 4, 0, 1, 2, 3. A negative start begins at row 0.
    int i = nStartAfter < 0 ? k - 1 : (nStartAfter + k) % n;
    if (l->item(i)->text().startsWith(s, Qt::CaseInsensitive)) return i;
  }
  return LB_ERR;
}

int CListBox::FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
  VtListBox* l = ListOf(this);
  if (!l || !lpszFind) return LB_ERR;
  int n = l->count();
  QString s = uiqt::Q(lpszFind);
  for (int k = 1; k <= n; ++k) {
    // Takes the same wrapping path as FindString, but the whole text has to match, ignoring case.
    int i = nIndexStart < 0 ? k - 1 : (nIndexStart + k) % n;
    if (l->item(i)->text().compare(s, Qt::CaseInsensitive) == 0) return i;
  }
  return LB_ERR;
}

int CListBox::SelectString(int nStartAfter, LPCSTR lpszItem) {
  int i = FindString(nStartAfter, lpszItem);
  return i == LB_ERR ? LB_ERR : SetCurSel(i);
}

DWORD_PTR CListBox::GetItemData(int nIndex) const {
  VtListBox* l = ListOf(this);
  // The error value is LB_ERR cast to the data type, so a row that stores the same value cannot be
  // told from a bad index.
  if (!l || nIndex < 0 || nIndex >= l->count()) return static_cast<DWORD_PTR>(LB_ERR);
  return l->item(nIndex)->data(Qt::UserRole).value<qulonglong>();
}

int CListBox::SetItemAccessibleName(int nIndex, LPCSTR lpszName) {
  VtListBox* l = ListOf(this);
  if (!l || nIndex < 0 || nIndex >= l->count()) return LB_ERR;
  // VtListItem::data returns this name ahead of any drawn text; an empty name brings an
  // owner-drawn row back to its drawn text.
  l->item(nIndex)->setData(Qt::AccessibleTextRole, uiqt::Q(lpszName));
  return LB_OKAY;
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  VtListBox* l = ListOf(this);
  if (!l || nIndex < 0 || nIndex >= l->count()) return LB_ERR;
  l->item(nIndex)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(dwItemData));
  return LB_OKAY;
}

void* CListBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
int CListBox::SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }

int CListBox::GetTopIndex() const {
  VtListBox* l = ListOf(this);
  if (!l) return LB_ERR;
  // The row under a point just inside the top left corner is the first visible one; with no row
  // there the answer is 0.
  QListWidgetItem* top = l->itemAt(QPoint(1, 1));
  return top ? l->row(top) : 0;
}

int CListBox::SetTopIndex(int nIndex) {
  VtListBox* l = ListOf(this);
  if (!l || nIndex < 0 || nIndex >= l->count()) return LB_ERR;
  l->scrollToItem(l->item(nIndex), QAbstractItemView::PositionAtTop);
  return LB_OKAY;
}

int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const {
  VtListBox* l = ListOf(this);
  if (!l || nIndex < 0 || nIndex >= l->count() || !lpRect) return LB_ERR;
  QRect r = l->visualItemRect(l->item(nIndex));
  // Left is set before the width, since setLeft alone would stretch or shrink the rectangle. The
  // result spans the viewport whatever the row's own width or the horizontal scroll.
  r.setLeft(0);
  r.setWidth(l->viewport()->width());
  *lpRect = uiqt::CR(r);
  return LB_OKAY;
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const {
  VtListBox* l = ListOf(this);
  bOutside = TRUE;
  if (!l || l->count() == 0) return 0;
  // A negative x is raised to 0 just for the lookup, and the test below still counts such a point
  // as outside.
  QListWidgetItem* it = l->itemAt(QPoint(std::max<LONG>(pt.x, 0), pt.y));
  if (it && pt.x >= 0 && pt.x < l->viewport()->width()) {
    bOutside = FALSE;
    return static_cast<UINT>(l->row(it));
  }
  // Nearest item, as the system answers.
  int last = l->count() - 1;
  QRect lastRect = l->visualItemRect(l->item(last));
  // From the top of the last row downwards the last row is nearest; otherwise the first visible
  // row is given.
  return pt.y >= lastRect.top() ? static_cast<UINT>(last) : static_cast<UINT>(GetTopIndex());
}

int CListBox::GetItemHeight(int nIndex) const {
  VtListBox* l = ListOf(this);
  if (!l) return LB_ERR;
  if (l->count() > 0 && nIndex >= 0 && nIndex < l->count()) return l->visualItemRect(l->item(nIndex)).height();
  return l->delegate->fixedHeight ? l->delegate->fixedHeight : QFontMetrics(l->font()).height();
}

// The index is ignored, as the one height is stored for the whole list. The layout has to run
// again, or the rows already placed would keep their old positions.
int CListBox::SetItemHeight(int, UINT cyItemHeight) {
  VtListBox* l = ListOf(this);
  if (!l) return LB_ERR;
  l->delegate->fixedHeight = static_cast<int>(cyItemHeight);
  l->doItemsLayout();
  return LB_OKAY;
}

BOOL CListBox::SetTabStops(int nTabStops, const int* rgTabStops) {
  VtListBox* l = ListOf(this);
  if (!l) return FALSE;
  // Stops are in dialog units: a quarter of the font's base width each.
  CSize bu = uiqt::DialogBaseUnits(l->font());
  std::vector<int> px;
  if (nTabStops == 0 || !rgTabStops) {
    // With a base width of 7 pixels the default stop is 32 * 7 / 4 = 56 pixels.
    px.push_back(MulDiv(32, bu.cx, 4));
  } else {
    for (int i = 0; i < nTabStops; ++i) px.push_back(MulDiv(rgTabStops[i], bu.cx, 4));
  }
  l->delegate->tabs = px;
  l->viewport()->update();
  return TRUE;
}

void CListBox::SetHorizontalExtent(int cxExtent) {
  VtListBox* l = ListOf(this);
  if (!l) return;
  l->delegate->extent = cxExtent;
  l->doItemsLayout();
}

int CListBox::GetHorizontalExtent() const {
  VtListBox* l = ListOf(this);
  return l ? l->delegate->extent : 0;
}

void CListBox::RedrawItem(int nIndex) {
  VtListBox* l = ListOf(this);
  if (!l || nIndex < 0 || nIndex >= l->count()) return;
  QRect r = l->visualItemRect(l->item(nIndex));
  // repaint draws before it returns, where update would wait for the event loop, so an owner's
  // drawing code runs inside this call.
  l->viewport()->repaint(r);
}
