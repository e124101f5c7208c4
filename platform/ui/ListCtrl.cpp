/*
 * Implements the Windows list view on top of a QTreeWidget whose top-level items are the rows.
 * ListCtrlProc lets Qt handle input and then sends the parent the matching LVN_ and NM_ notices,
 * while VtListView paints rows by owner drawing, custom drawing or Qt itself. Qt holds texts,
 * selection, focus and check marks; ListData holds the rest for each window, including the states
 * last reported. SyncStates compares those with the present ones, and code that changes several
 * things raises the quiet counter first so that changes are reported once, after it has finished.
 * A parent's handler may destroy the window, so code that goes on after a notice often looks its
 * handle up again first.
 */
#include "platform/ui/ListCtrl.h"

#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>
#include <unordered_map>

#include "platform/ui/DC.h"
#include "platform/ui/Edit.h"
#include "platform/ui/HeaderCtrl.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/qt/QtControls.h"
#include "platform/ui/qt/QtDC.h"
#include "platform/ui/qt/QtGdi.h"
#include "platform/ui/qt/QtHeader.h"
#include "platform/ui/qt/QtUtil.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {

// These roles are stored on column 0 of a row: the caller's item data, the image index, and the
// state bits for which Qt has no place of its own.
constexpr int kListDataRole = Qt::UserRole;
constexpr int kListImageRole = Qt::UserRole + 1;
constexpr int kExtraStateRole = Qt::UserRole + 2;

class VtListView;

// Kept in the window's WndState and reached through ListDataOf.
struct ListData {
  VtListView* view = nullptr;
  DWORD exStyle = 0;
  // The three image lists are borrowed: nothing here deletes them, so the caller must keep each
  // alive while it is set.
  CImageList* small = nullptr;
  CImageList* normal = nullptr;
  CImageList* state = nullptr;
  // CLR_NONE means not set; the getters then fall back to other colours.
  COLORREF bk = CLR_NONE, text = CLR_NONE, textBk = CLR_NONE;
  // The state of each row as last noted or reported, keyed by item pointer. Rows that are deleted
  // have to leave it, or a new item at the same address would inherit an old state.
  std::unordered_map<QTreeWidgetItem*, UINT> states;
  // A counter rather than a flag, so that operations can nest; while it is above 0, SyncStates
  // reports nothing.
  int quiet = 0;
  // The press position and row are kept from button down until the mouse has moved far enough for
  // a drag. dragArmed means a drag may still begin, dragStarted that the parent has been told of
  // one.
  QPoint pressPos;
  int pressItem = -1;
  bool dragArmed = false;
  bool dragStarted = false;
  // Stays -1 until SetSelectionMark is called.
  int selectionMark = -1;
  std::unique_ptr<CHeaderCtrl> header;
  // The wrapper around the label editor lives on after Qt has removed the editor itself, until the
  // next edit replaces it.
  std::unique_ptr<CEdit> edit;
};

// Creates the data on first use, so the result is not null even for a window that has no view yet.
ListData* ListDataOf(const CWnd* w) {
  WndState* st = w->GetState();
  if (!st->data) st->data = std::make_shared<ListData>();
  return static_cast<ListData*>(st->data.get());
}

// The view: owner drawing of rows and grid lines.
class VtListView : public QTreeWidget {
 public:
  VtListView(WndHook* hook, QWidget* parent) : QTreeWidget(parent), hook(hook) {}
  WndHook* hook;

 protected:
  // Chooses one of three ways to draw: the owner draws the whole row, the parent picks colours for
  // it, or Qt draws it. Grid lines come afterwards in each case, so they lie on top of the row.
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    CWnd* w = hook->wnd;
    if (w && (w->GetState()->style & LVS_OWNERDRAWFIXED)) {
      CDC dc;
      uiqt::DcAttachPainter(&dc, painter, w);
      if (HFONT f = w->GetState()->font) dc.SelectObject(static_cast<HGDIOBJ>(f));
      QTreeWidgetItem* item = itemFromIndex(index);
      UINT state = 0;
      if (item && item->isSelected()) state |= ODS_SELECTED;
      // The focus mark needs both the current row and the keyboard focus in the list.
      if (item && currentItem() == item && hasFocus()) state |= ODS_FOCUS;
      if (!isEnabled()) state |= ODS_DISABLED;
      QRect r = option.rect;
      // The owner gets the full width of the columns, shifted by the scroll offset and no narrower
      // than the viewport. Scrolled by 30 with 500 pixels of columns, the row runs from -30 for
      // 500 pixels.
      r.setLeft(-horizontalOffset());
      r.setWidth(std::max(header()->length(), viewport()->width()));
      ULONG_PTR data = item ? item->data(0, kListDataRole).value<qulonglong>() : 0;
      uiqt::SendDrawItem(w, ODT_LISTVIEW, index.row(), ODA_DRAWENTIRE, state, &dc, uiqt::CR(r), data);
      uiqt::DcDetach(&dc);
    } else if (w && m_bItemDraw) {
      DrawCustomRow(w, painter, option, index);
    } else {
      QTreeWidget::drawRow(painter, option, index);
    }
    if (w && (ListDataOf(w)->exStyle & LVS_EX_GRIDLINES)) {
      painter->save();
      painter->setPen(QColor(192, 192, 192));
      int y = option.rect.bottom();
      painter->drawLine(0, y, viewport()->width(), y);
      int x = -horizontalOffset();
      for (int c = 0; c < header()->count(); ++c) {
        // Sections are taken in the order shown, which differs from their index order once columns
        // have been moved. Unscrolled widths of 100 and 50 give lines at x = 99 and 149.
        x += header()->sectionSize(header()->logicalIndex(c));
        painter->drawLine(x - 1, option.rect.top(), x - 1, y);
      }
      painter->restore();
    }
  }

  // A paint begins: the parent says whether it wants to hear of each row.
  void paintEvent(QPaintEvent* e) override {
    CWnd* w = hook->wnd;
    // The parent's answer is good for one paint: it is cleared here, set from the notice below and
    // read by drawRow for each row.
    m_bItemDraw = false;
    if (w && !(w->GetState()->style & LVS_OWNERDRAWFIXED)) {
      HWND h = w->m_hWnd;
      NMLVCUSTOMDRAW cd{};
      cd.nmcd.dwDrawStage = CDDS_PREPAINT;
      const QRect r = viewport()->rect();
      // QRect's right and bottom name the last pixel and RECT's the one after it, hence the + 1: a
      // viewport 200 wide has right() 199 and gives 200.
      cd.nmcd.rc = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
      cd.clrText = CLR_DEFAULT;
      cd.clrTextBk = CLR_DEFAULT;
      const LRESULT answer = uiqt::NotifyParent(w, NM_CUSTOMDRAW, &cd.nmcd.hdr);
      // The handler may have destroyed the window; nothing of the view may be touched then.
      if (!CWnd::FromHandlePermanent(h)) return;
      m_bItemDraw = (answer & CDRF_NOTIFYITEMDRAW) != 0;
    }
    QTreeWidget::paintEvent(e);
  }

 private:
  // The row with the colours the parent chose for it.
  void DrawCustomRow(CWnd* w, QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    ListData* d = ListDataOf(w);
    QTreeWidgetItem* item = itemFromIndex(index);
    NMLVCUSTOMDRAW cd{};
    cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(index.row());
    cd.nmcd.rc = RECT{option.rect.left(), option.rect.top(), option.rect.right() + 1, option.rect.bottom() + 1};
    cd.nmcd.uItemState = item && item->isSelected() ? ODS_SELECTED : 0;
    cd.nmcd.lItemlParam = item ? static_cast<LPARAM>(item->data(0, kListDataRole).value<qulonglong>()) : 0;
    // The list's own colours go in as the starting values. The parent answers by changing the
    // structure, which is read back after the notice.
    cd.clrText = d->text == CLR_NONE ? CLR_DEFAULT : d->text;
    cd.clrTextBk = d->textBk == CLR_NONE ? CLR_DEFAULT : d->textBk;
    HWND h = w->m_hWnd;
    const LRESULT answer = uiqt::NotifyParent(w, NM_CUSTOMDRAW, &cd.nmcd.hdr);
    if (!CWnd::FromHandlePermanent(h)) return;
    // A parent can clear the selected bit to have a selected row drawn as a normal one.
    // ODS_SELECTED, set above, and CDIS_SELECTED are the same bit in the Windows API. Qt's drawRow
    // would go by the real selection, so such a row is drawn cell by cell.
    const bool bSelectionTakenOff = item && item->isSelected() && !(cd.nmcd.uItemState & CDIS_SELECTED);
    if ((answer & CDRF_NOTIFYSUBITEMDRAW) || bSelectionTakenOff) {
      DrawCustomCells(w, painter, option, index, cd, (answer & CDRF_NOTIFYSUBITEMDRAW) != 0);
      return;
    }
    QStyleOptionViewItem opt(option);
    // The background is filled before Qt draws, across the whole row rather than just behind the
    // texts.
    if (cd.clrTextBk != CLR_DEFAULT && cd.clrTextBk != CLR_NONE) {
      QRect r = option.rect;
      r.setLeft(-horizontalOffset());
      r.setWidth(std::max(header()->length(), viewport()->width()));
      painter->fillRect(r, uiqt::QC(cd.clrTextBk));
    }
    // Only the normal text role is changed, so a selected row keeps its highlight text colour on
    // this path.
    if (cd.clrText != CLR_DEFAULT && cd.clrText != CLR_NONE) opt.palette.setColor(QPalette::Text, uiqt::QC(cd.clrText));
    QTreeWidget::drawRow(painter, opt, index);
  }

  // The row cell by cell, each with the colours of the row or, when the
  // parent asked for them, its own; selected only while the row's notice
  // left it so.
  void DrawCustomCells(CWnd* w, QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                       const NMLVCUSTOMDRAW& row, bool bAskCells) const {
    const bool bSelected = (row.nmcd.uItemState & CDIS_SELECTED) != 0;
    HWND h = w->m_hWnd;
    for (int col = 0; col < header()->count(); ++col) {
      if (header()->isSectionHidden(col)) continue;
      // sectionViewportPosition already allows for scrolling and for moved columns, so the loop
      // can go by column index.
      const QRect cell(header()->sectionViewportPosition(col), option.rect.top(), header()->sectionSize(col),
                       option.rect.height());
      // Each cell starts from a fresh copy of the row's values, so colours set for one cell do not
      // carry over to the next.
      NMLVCUSTOMDRAW cd = row;
      cd.iSubItem = col;
      if (bAskCells) {
        cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
        cd.nmcd.rc = RECT{cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1};
        uiqt::NotifyParent(w, NM_CUSTOMDRAW, &cd.nmcd.hdr);
        if (!CWnd::FromHandlePermanent(h)) return;
      }
      const QModelIndex cellIndex = index.sibling(index.row(), col);
      QStyleOptionViewItem opt(option);
      opt.rect = cell;
      // The selected look follows the row's notice instead of the view's selection, so the bit is
      // both set and cleared explicitly.
      if (bSelected) opt.state |= QStyle::State_Selected;
      else opt.state &= ~QStyle::State_Selected;
      if (cd.clrTextBk != CLR_DEFAULT && cd.clrTextBk != CLR_NONE) painter->fillRect(cell, uiqt::QC(cd.clrTextBk));
      if (cd.clrText != CLR_DEFAULT && cd.clrText != CLR_NONE) {
        opt.palette.setColor(QPalette::Text, uiqt::QC(cd.clrText));
        // Selected cells take their text colour from HighlightedText, so the chosen colour is put
        // there too.
        opt.palette.setColor(QPalette::HighlightedText, uiqt::QC(cd.clrText));
      }
      // The delegate is called directly because QTreeWidget::drawRow would work out the selected
      // state again and undo the one set above.
      if (QAbstractItemDelegate* delegate = itemDelegateForIndex(cellIndex)) delegate->paint(painter, opt, cellIndex);
    }
  }

  bool m_bItemDraw = false;
};

VtListView* ListViewOf(const CWnd* w) { return dynamic_cast<VtListView*>(w->GetWidget()); }

// Puts a row's Windows state together from Qt's selection, current item and check mark plus the
// extra bits stored on it. With check boxes, the state image is 2 for checked (0x2000) and 1 for
// unchecked (0x1000), and replaces any stored one.
UINT StateOfItem(VtListView* v, ListData* d, QTreeWidgetItem* it) {
  UINT s = it->data(0, kExtraStateRole).toUInt();
  if (it->isSelected()) s |= LVIS_SELECTED;
  if (v->currentItem() == it) s |= LVIS_FOCUSED;
  if (d->exStyle & LVS_EX_CHECKBOXES)
    s = (s & ~LVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(it->checkState(0) == Qt::Checked ? 2 : 1);
  return s;
}

// Compares every item's state with the last one told and reports the
// changes: items losing states first, then items gaining them.
void SyncStates(CWnd* w, bool notify) {
  VtListView* v = ListViewOf(w);
  ListData* d = ListDataOf(w);
  if (!v) return;
  // Changes in the middle of an operation are told once it has finished.
  if (notify && d->quiet) return;
  // Changes are gathered before anything is sent, because a handler may change the list while they
  // are being reported.
  struct Change {
    int index;
    UINT oldS, newS;
    LPARAM data;
  };
  // A row goes into one list only: one that loses the selection and gains the focus is reported
  // once, with the losing rows.
  std::vector<Change> losing, gaining;
  // Building the map anew drops the entries of deleted rows.
  std::unordered_map<QTreeWidgetItem*, UINT> now;
  for (int i = 0; i < v->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = v->topLevelItem(i);
    UINT s = StateOfItem(v, d, it);
    now[it] = s;
    auto old = d->states.find(it);
    // A row without an entry is compared with its own state less selection and focus: being
    // selected counts as a change, having a check box does not.
    UINT o = old == d->states.end() ? (s & ~(LVIS_SELECTED | LVIS_FOCUSED)) : old->second;
    if (o == s) continue;
    Change c{i, o, s, static_cast<LPARAM>(it->data(0, kListDataRole).value<qulonglong>())};
    ((o & ~s) ? losing : gaining).push_back(c);
  }
  // The new states are stored before any notice goes out. A handler that calls SetItemState comes
  // back into this function, and with the old map it would report the same changes again.
  d->states = std::move(now);
  // Without notify the present states simply become the known ones, and nothing is sent.
  if (!notify) return;
  HWND h = w->m_hWnd;
  for (const auto* list : {&losing, &gaining}) {
    for (const Change& c : *list) {
      // Tested before each notice, since the previous handler may have destroyed the list.
      if (!CWnd::FromHandlePermanent(h)) return;
      NMLISTVIEW nm{};
      nm.iItem = c.index;
      nm.uOldState = c.oldS;
      nm.uNewState = c.newS;
      nm.uChanged = LVIF_STATE;
      nm.lParam = c.data;
      uiqt::NotifyParent(w, LVN_ITEMCHANGED, &nm.hdr);
    }
  }
}

// In-place editing of labels, asking the parent before and after.
class LabelDelegate : public QStyledItemDelegate {
 public:
  // RevertModelCache is the hint Qt closes an editor with when the edit is cancelled, as by
  // Escape. A commit has already set m_editing to -1 in setModelData, so each edit ends with one
  // LVN_ENDLABELEDIT.
  LabelDelegate(WndHook* hook, QObject* parent) : QStyledItemDelegate(parent), m_hook(hook) {
    connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
      if (hint == QAbstractItemDelegate::RevertModelCache && m_editing >= 0) {
        CWnd* w = m_hook->wnd;
        int row = m_editing;
        m_editing = -1;
        if (!w) return;
        NMLVDISPINFO di{};
        di.item.iItem = row;
        di.item.mask = LVIF_TEXT;
        // A null text tells the parent that the edit was cancelled.
        di.item.pszText = nullptr;
        uiqt::NotifyParent(w, LVN_ENDLABELEDIT, &di.hdr);
      }
    });
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    CWnd* w = m_hook->wnd;
    // Only the first column holds the label; other cells get no editor.
    if (!w || index.column() != 0) return nullptr;
    NMLVDISPINFO di{};
    di.item.iItem = index.row();
    di.item.mask = LVIF_TEXT | LVIF_PARAM;
    CString text = uiqt::C(index.data().toString());
    // Points into the local string, so the parent may use it only during the notice.
    di.item.pszText = const_cast<LPSTR>(text.GetString());
    di.item.lParam = static_cast<LPARAM>(index.data(kListDataRole).value<qulonglong>());
    // A non-zero answer refuses the edit.
    if (uiqt::NotifyParent(w, LVN_BEGINLABELEDIT, &di.hdr)) return nullptr;
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* le = qobject_cast<QLineEdit*>(editor)) {
      ListData* d = ListDataOf(w);
      // Wraps Qt's line edit in a CEdit so that the parent can reach it through GetEditControl.
      // This also destroys the wrapper of the previous edit.
      d->edit = std::make_unique<CEdit>();
      uiqt::AdoptWidget(d->edit.get(), le, nullptr, WC_EDIT, w, 0, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL);
    }
    m_editing = index.row();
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
    int row = m_editing;
    // Cleared before the parent is asked, so that the closing of the editor is not taken for a
    // cancelled edit.
    m_editing = -1;
    auto* le = qobject_cast<QLineEdit*>(editor);
    if (!w || !le) return;
    CString text = uiqt::C(le->text());
    NMLVDISPINFO di{};
    di.item.iItem = row;
    di.item.mask = LVIF_TEXT;
    di.item.pszText = const_cast<LPSTR>(text.GetString());
    di.item.cchTextMax = text.GetLength();
    // The new text stays only when the parent answers TRUE.
    if (uiqt::NotifyParent(w, LVN_ENDLABELEDIT, &di.hdr)) model->setData(index, uiqt::Q(text));
  }

 private:
  WndHook* m_hook;
  // The row being edited, or -1. It is mutable because Qt declares createEditor and setModelData
  // const.
  mutable int m_editing = -1;
};

QWidget* CreateListView(WndHook* hook, const CREATESTRUCT& cs, QWidget* parent) {
  const DWORD style = static_cast<DWORD>(cs.style);
  auto* v = new VtListView(hook, parent);
  WndState* st = hook->wnd->GetState();
  st->client = v->viewport();
  // Set up before the signals are connected, as their handlers read it.
  st->data = std::make_shared<ListData>();
  ListData* d = static_cast<ListData*>(st->data.get());
  d->view = v;
  v->setRootIsDecorated(false);
  v->setItemsExpandable(false);
  // Uniform heights let Qt measure one row instead of each, which matters for long lists.
  v->setUniformRowHeights(true);
  v->setAllColumnsShowFocus(true);
  v->setColumnCount(0);
  v->setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                              : QAbstractItemView::ExtendedSelection);
  v->setSelectionBehavior(QAbstractItemView::SelectRows);
  // With LVS_EDITLABELS a click on a row that is already selected starts the edit.
  v->setEditTriggers((style & LVS_EDITLABELS) ? QAbstractItemView::SelectedClicked : QAbstractItemView::NoEditTriggers);
  v->setItemDelegate(new LabelDelegate(hook, v));
  v->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  v->setFrameStyle(((style & WS_BORDER) || (cs.dwExStyle & WS_EX_CLIENTEDGE)) ? (QFrame::StyledPanel | QFrame::Sunken)
                                                                             : QFrame::NoFrame);
  // Qt's own dragging stays off; ListCtrlProc detects the drag and sends LVN_BEGINDRAG.
  v->setDragEnabled(false);
  // The column methods cast v->header() to VtHeaderView without a check, so this header must stay
  // in place.
  auto* header = new uiqt::VtHeaderView(Qt::Horizontal, v);
  v->setHeader(header);
  header->setSectionsClickable(!(style & LVS_NOSORTHEADER));
  header->setStretchLastSection(false);
  // Columns take the widths they are given, narrow ones too.
  header->setMinimumSectionSize(0);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->setHighlightSections(false);
  // Only the report view shows column headers, and only without LVS_NOCOLUMNHEADER.
  v->setHeaderHidden((style & LVS_NOCOLUMNHEADER) || (style & LVS_TYPEMASK) != LVS_REPORT);
  // Qt signals selection and focus separately. Both lead to SyncStates, which reports differences
  // only, so a second signal for the same change finds nothing left to tell.
  QObject::connect(v, &QTreeWidget::itemSelectionChanged, hook, [hook] {
    if (hook->wnd) SyncStates(hook->wnd, true);
  });
  QObject::connect(v, &QTreeWidget::currentItemChanged, hook, [hook] {
    if (hook->wnd) SyncStates(hook->wnd, true);
  });
  // A changed item can change a state only through its check box; texts
  // change all the time (and comparing every row on each made filling a
  // long list quadratic).
  QObject::connect(v, &QTreeWidget::itemChanged, hook, [hook] {
    if (hook->wnd && (ListDataOf(hook->wnd)->exStyle & LVS_EX_CHECKBOXES)) SyncStates(hook->wnd, true);
  });
  // The user's work on a scroll bar is told to the list itself
  // (WM_HSCROLL, WM_VSCROLL, no bar) before the view scrolls.
  for (QScrollBar* bar : {v->horizontalScrollBar(), v->verticalScrollBar()}) {
    const UINT message = bar == v->horizontalScrollBar() ? WM_HSCROLL : WM_VSCROLL;
    QObject::connect(bar, &QAbstractSlider::actionTriggered, hook, [hook, bar, message](int action) {
      UINT code = 0;
      // Slider actions that have no scroll code are not passed on.
      if (!uiqt::ScrollCodeOfAction(action, code)) return;
      if (hook->wnd)
        hook->wnd->SendMessage(message, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(bar->sliderPosition())),
                               0);
    });
  }
  return v;
}

// Runs once the list window exists, because the header is attached to it as a child window.
void ListCtrlAfterCreate(CWnd* w, const CREATESTRUCT& cs) {
  VtListView* v = ListViewOf(w);
  ListData* d = ListDataOf(w);
  auto* header = static_cast<uiqt::VtHeaderView*>(v->header());
  // The header is the list's child window with id 0.
  d->header = std::make_unique<CHeaderCtrl>();
  uiqt::AdoptWidget(d->header.get(), header, header->viewport(), WC_HEADER, w, 0, WS_CHILD | WS_VISIBLE | HDS_BUTTONS);
  // The header view needs the hook of its new window before its signals are connected with it.
  header->hook = d->header->GetState()->hook;
  uiqt::ConnectHeaderSignals(header->hook, header);
  if ((cs.style & LVS_TYPEMASK) != LVS_REPORT) {
    // Views other than report have no columns of their own, so a single one stretched over the
    // width carries the labels. InsertColumn recognises it by its empty title.
    v->setColumnCount(1);
    header->setStretchLastSection(true);
  }
}

int RowOf(VtListView* v, QTreeWidgetItem* it) { return it ? v->indexOfTopLevelItem(it) : -1; }

// Runs Qt's handling of an input message and then tells the state changes
// it made as one set (each item once, with its old and new states), as
// the system does, rather than one per Qt signal.
void RunQtCoalesced(CWnd* w, UINT msg, LRESULT* result) {
  HWND h = w->m_hWnd;
  ListData* d = ListDataOf(w);
  // Signals raised while Qt works reach SyncStates but report nothing. The counter must come down
  // again before the call at the end, which would otherwise return at once.
  d->quiet++;
  uiqt::RunQtDefault(w, msg, result);
  // If the window is gone, its ListData may be gone with it, so the counter is left alone.
  if (!CWnd::FromHandlePermanent(h)) return;
  d->quiet--;
  SyncStates(w, true);
}

void NotifyListMouse(CWnd* w, UINT code, LPARAM lParam) {
  VtListView* v = ListViewOf(w);
  CPoint pt(lParam);
  NMITEMACTIVATE nm{};
  QTreeWidgetItem* it = v->itemAt(QPoint(pt.x, pt.y));
  // A click beside the rows is reported too, with item -1, column 0 and no item data.
  nm.iItem = RowOf(v, it);
  nm.iSubItem = it ? v->columnAt(pt.x) : 0;
  nm.ptAction = pt;
  nm.lParam = it ? static_cast<LPARAM>(it->data(0, kListDataRole).value<qulonglong>()) : 0;
  uiqt::NotifyParent(w, code, &nm.hdr);
}

// Returns true when the message has been dealt with here. The handle is saved at the top so that
// the cases can check, after Qt or the parent has run, that the window still exists.
bool ListCtrlProc(CWnd* w, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  VtListView* v = ListViewOf(w);
  if (!v) return false;
  ListData* d = ListDataOf(w);
  HWND h = w->m_hWnd;
  switch (msg) {
    case WM_LBUTTONDOWN: {
      RunQtCoalesced(w, msg, result);
      if (!CWnd::FromHandlePermanent(h)) return true;
      CPoint pt(lParam);
      d->pressPos = QPoint(pt.x, pt.y);
      d->pressItem = RowOf(v, v->itemAt(d->pressPos));
      // Only a press on a row can become a drag.
      d->dragArmed = d->pressItem >= 0;
      d->dragStarted = false;
      *result = 0;
      return true;
    }
    case WM_MOUSEMOVE: {
      CPoint pt(lParam);
      // Horizontal and vertical movement are added up: with a drag width of 4, a move of 3 right
      // and 2 down is 5 and starts the drag.
      if (d->dragArmed && (wParam & MK_LBUTTON) &&
          (QPoint(pt.x, pt.y) - d->pressPos).manhattanLength() > GetSystemMetrics(SM_CXDRAG)) {
        d->dragArmed = false;
        d->dragStarted = true;
        NMLISTVIEW nm{};
        nm.iItem = d->pressItem;
        // The parent gets the point where the button went down, not where the mouse is now, so it
        // can tell which spot of the row was grabbed.
        nm.ptAction = CPoint(d->pressPos.x(), d->pressPos.y());
        nm.lParam = static_cast<LPARAM>(v->topLevelItem(d->pressItem)->data(0, kListDataRole).value<qulonglong>());
        uiqt::NotifyParent(w, LVN_BEGINDRAG, &nm.hdr);
        *result = 0;
        return true;
      }
      // Once the drag has begun, moves are kept from Qt, which would otherwise go on changing the
      // selection.
      if (d->dragStarted) {
        *result = 0;
        return true;
      }
      return false;
    }
    case WM_LBUTTONUP:
      RunQtCoalesced(w, msg, result);
      if (!CWnd::FromHandlePermanent(h)) return true;
      // Letting go after a drag is not a click. Otherwise NM_CLICK follows the state changes, so
      // the parent sees the new selection.
      if (!d->dragStarted) NotifyListMouse(w, NM_CLICK, lParam);
      d->dragArmed = false;
      d->dragStarted = false;
      *result = 0;
      return true;
    case WM_LBUTTONDBLCLK:
      RunQtCoalesced(w, msg, result);
      if (CWnd::FromHandlePermanent(h)) NotifyListMouse(w, NM_DBLCLK, lParam);
      *result = 0;
      return true;
    case WM_RBUTTONDOWN:
      // Qt selects on the press, so the row is already selected when the release sends NM_RCLICK.
      RunQtCoalesced(w, msg, result);
      return true;
    case WM_RBUTTONUP:
      uiqt::RunQtDefault(w, msg, result);
      if (CWnd::FromHandlePermanent(h)) NotifyListMouse(w, NM_RCLICK, lParam);
      *result = 0;
      return true;
    case WM_KEYDOWN: {
      NMLVKEYDOWN nm{};
      nm.wVKey = static_cast<WORD>(wParam);
      // The parent hears of the key before Qt acts on it, while selection and focus are still the
      // old ones.
      uiqt::NotifyParent(w, LVN_KEYDOWN, &nm.hdr);
      if (CWnd::FromHandlePermanent(h)) RunQtCoalesced(w, msg, result);
      *result = 0;
      return true;
    }
    case WM_NOTIFY: {
      // The header's clicks become column clicks for the list's parent.
      auto* hdr = reinterpret_cast<NMHDR*>(lParam);
      // Header notices come to the list because it is the header's parent window. They are
      // forwarded only for clicks from this list's own header and only while columns may be
      // clicked.
      if (hdr && d->header && hdr->hwndFrom == d->header->m_hWnd && hdr->code == HDN_ITEMCLICK &&
          !(w->GetState()->style & LVS_NOSORTHEADER)) {
        NMLISTVIEW nm{};
        nm.iItem = -1;
        nm.iSubItem = reinterpret_cast<NMHEADER*>(lParam)->iItem;
        uiqt::NotifyParent(w, LVN_COLUMNCLICK, &nm.hdr);
        *result = 0;
        return true;
      }
      return false;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      // Qt updates the focus first, and the parent is told afterwards.
      uiqt::RunQtDefault(w, msg, result);
      NMHDR nm{};
      uiqt::NotifyParent(w, msg == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, &nm);
      *result = 0;
      return true;
    }
    default:
      return false;
  }
}

// The shared range check: null for a bad index or a window without a view. Methods that test the
// result need no check of their own.
QTreeWidgetItem* ItemAt(const CWnd* w, int nItem) {
  VtListView* v = ListViewOf(w);
  return v && nItem >= 0 && nItem < v->topLevelItemCount() ? v->topLevelItem(nItem) : nullptr;
}

void SetItemImage(CWnd* w, QTreeWidgetItem* it, int image) {
  ListData* d = ListDataOf(w);
  // The index is stored even when no icon can be shown yet, so that SetImageList can supply the
  // icon later.
  it->setData(0, kListImageRole, image);
  // The small list is preferred, and the normal one serves when there is none.
  CImageList* il = d->small ? d->small : d->normal;
  if (il && image >= 0 && image < il->GetImageCount()) {
    HICON icon = il->ExtractIcon(image);
    // The pixmap is a copy, so the extracted icon can be destroyed straight away.
    it->setIcon(0, QIcon(QPixmap::fromImage(icon->image)));
    DestroyIcon(icon);
  } else {
    it->setIcon(0, QIcon());
  }
}

}  // namespace

namespace uiqt {

void RegisterListCtrlClass() {
  WndClass c;
  c.name = WC_LISTVIEW;
  c.style = CS_DBLCLKS;
  c.create = CreateListView;
  c.proc = ListCtrlProc;
  c.qtPaints = true;
  c.qtMouse = true;
  c.makeObject = [] { return static_cast<CWnd*>(new CListCtrl); };
  c.afterCreate = ListCtrlAfterCreate;
  RegisterWndClass(c);
}

}  // namespace uiqt

// ---------------------------------------------------------------------------
// CListCtrl

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_LISTVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* p) {
  VtListView* v = ListViewOf(this);
  if (!v || !p) return -1;
  ListData* d = ListDataOf(this);
  int count = v->columnCount();
  // In the other views the unnamed stretched column counts as no column, so the first InsertColumn
  // at 0 replaces it instead of pushing it to the right.
  if ((GetStyle() & LVS_TYPEMASK) != LVS_REPORT && count == 1 && v->headerItem()->text(0).isEmpty() && nCol == 0)
    count = 0;  // the one column of the other views
  // An index past the end appends: 99 with three columns becomes 3.
  int at = std::clamp(nCol, 0, count);
  QStringList titles;
  for (int c = 0; c < count; ++c) titles << v->headerItem()->text(c);
  titles.insert(at, (p->mask & LVCF_TEXT) && p->pszText ? uiqt::Q(p->pszText) : QString());
  auto* header = static_cast<uiqt::VtHeaderView*>(v->header());
  // Widths are saved by column index before the count changes and are set again afterwards, with
  // the new one in its place. A column given no usable width gets 60 pixels.
  std::vector<int> widths;
  for (int c = 0; c < count; ++c) widths.push_back(v->columnWidth(c));
  widths.insert(widths.begin() + at, (p->mask & LVCF_WIDTH) && p->cx >= 0 ? p->cx : 60);
  d->quiet++;
  v->setColumnCount(static_cast<int>(titles.size()));
  v->setHeaderLabels(titles);
  // Move the existing texts of later columns one to the right.
  for (int i = 0; i < v->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = v->topLevelItem(i);
    // Goes from right to left so that no text is overwritten before it has been copied: with four
    // columns now and the new one at 1, column 3 takes from 2, then 2 from 1.
    for (int c = static_cast<int>(titles.size()) - 1; c > at; --c) {
      it->setText(c, it->text(c - 1));
      it->setTextAlignment(c, Qt::Alignment(it->data(c - 1, Qt::TextAlignmentRole).toInt()));
    }
    // For the very first column the texts stay, so rows inserted before any column existed keep
    // their labels.
    if (at > 0 || count > 0) it->setText(at, QString());
  }
  for (size_t c = 0; c < widths.size(); ++c) v->setColumnWidth(static_cast<int>(c), widths[c]);
  // The header's own records have to follow the columns. The position is limited to their present
  // number, and the resize then makes the two counts equal.
  header->items.insert(header->items.begin() + std::min<size_t>(static_cast<size_t>(at), header->items.size()),
                       uiqt::HeaderItemData{});
  header->items.resize(titles.size());
  int fmt = (p->mask & LVCF_FMT) ? p->fmt : LVCFMT_LEFT;
  header->items[static_cast<size_t>(at)].fmt = HDF_STRING | (fmt & LVCFMT_JUSTIFYMASK);
  Qt::Alignment a = (fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT    ? Qt::AlignRight
                    : (fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER ? Qt::AlignHCenter
                                                                  : Qt::AlignLeft;
  v->headerItem()->setTextAlignment(at, a | Qt::AlignVCenter);
  // Existing rows take the alignment here; later ones read it from the header record in
  // InsertItem.
  for (int i = 0; i < v->topLevelItemCount(); ++i) v->topLevelItem(i)->setTextAlignment(at, a | Qt::AlignVCenter);
  d->quiet--;
  return at;
}

int CListCtrl::InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem) {
  LVCOLUMN c{};
  // A negative width or subitem leaves its mask bit out, so a width of -1 ends up as the default.
  c.mask = LVCF_TEXT | LVCF_FMT | (nWidth >= 0 ? LVCF_WIDTH : 0) | (nSubItem >= 0 ? LVCF_SUBITEM : 0);
  c.pszText = const_cast<LPSTR>(lpszColumnHeading ? lpszColumnHeading : "");
  c.fmt = nFormat;
  c.cx = nWidth;
  c.iSubItem = nSubItem;
  return InsertColumn(nCol, &c);
}

BOOL CListCtrl::DeleteColumn(int nCol) {
  VtListView* v = ListViewOf(this);
  if (!v || nCol < 0 || nCol >= v->columnCount()) return FALSE;
  int count = v->columnCount();
  // Titles and widths of the remaining columns are collected first, because lowering the count
  // alone would drop the last column rather than nCol.
  QStringList titles;
  std::vector<int> widths;
  for (int c = 0; c < count; ++c)
    if (c != nCol) {
      titles << v->headerItem()->text(c);
      widths.push_back(v->columnWidth(c));
    }
  for (int i = 0; i < v->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = v->topLevelItem(i);
    // Goes from left to right, each text moving one column left: after deleting column 1 of 4,
    // column 1 takes from 2 and 2 from 3.
    for (int c = nCol; c < count - 1; ++c) it->setText(c, it->text(c + 1));
  }
  v->setColumnCount(count - 1);
  v->setHeaderLabels(titles);
  for (size_t c = 0; c < widths.size(); ++c) v->setColumnWidth(static_cast<int>(c), widths[c]);
  auto* header = static_cast<uiqt::VtHeaderView*>(v->header());
  if (static_cast<size_t>(nCol) < header->items.size()) header->items.erase(header->items.begin() + nCol);
  return TRUE;
}

// The mask says which fields the caller wants; the others are left as they were.
BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* p) const {
  VtListView* v = ListViewOf(this);
  if (!v || !p || nCol < 0 || nCol >= v->columnCount()) return FALSE;
  auto* header = static_cast<uiqt::VtHeaderView*>(v->header());
  if (p->mask & LVCF_WIDTH) p->cx = v->columnWidth(nCol);
  if (p->mask & LVCF_FMT)
    p->fmt = static_cast<size_t>(nCol) < header->items.size() ? (header->items[static_cast<size_t>(nCol)].fmt & 3) : 0;
  if (p->mask & LVCF_SUBITEM) p->iSubItem = nCol;
  if (p->mask & LVCF_ORDER) p->iOrder = header->visualIndex(nCol);
  if ((p->mask & LVCF_TEXT) && p->pszText && p->cchTextMax > 0) {
    CString t = uiqt::C(v->headerItem()->text(nCol));
    // Leaves room for the terminating zero: with cchTextMax 4, the title Name comes back as Nam.
    int n = std::min(t.GetLength(), p->cchTextMax - 1);
    std::memcpy(p->pszText, t.GetString(), static_cast<size_t>(n));
    p->pszText[n] = '\0';
  }
  return TRUE;
}

BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* p) {
  VtListView* v = ListViewOf(this);
  if (!v || !p || nCol < 0 || nCol >= v->columnCount()) return FALSE;
  if (p->mask & LVCF_TEXT) v->headerItem()->setText(nCol, uiqt::Q(p->pszText));
  if (p->mask & LVCF_WIDTH) SetColumnWidth(nCol, p->cx);
  if (p->mask & LVCF_FMT) {
    auto* header = static_cast<uiqt::VtHeaderView*>(v->header());
    // Only the two justification bits are replaced; the other format flags, such as HDF_STRING,
    // stay. Rows inserted later are aligned by this value.
    if (static_cast<size_t>(nCol) < header->items.size())
      header->items[static_cast<size_t>(nCol)].fmt = (header->items[static_cast<size_t>(nCol)].fmt & ~3) | (p->fmt & 3);
  }
  return TRUE;
}

int CListCtrl::GetColumnWidth(int nCol) const {
  VtListView* v = ListViewOf(this);
  return v && nCol >= 0 && nCol < v->columnCount() ? v->columnWidth(nCol) : 0;
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
  VtListView* v = ListViewOf(this);
  if (!v || nCol < 0 || nCol >= v->columnCount()) return FALSE;
  if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) {
    v->resizeColumnToContents(nCol);
    if (cx == LVSCW_AUTOSIZE_USEHEADER) {
      QFontMetrics fm(v->header()->font());
      // The title needs its text width plus 12 pixels of margin, and the wider of title and
      // contents wins: contents of 40 and a title of 50 give 62.
      int h = fm.horizontalAdvance(v->headerItem()->text(nCol)) + 12;
      v->setColumnWidth(nCol, std::max(v->columnWidth(nCol), h));
    }
    return TRUE;
  }
  v->setColumnWidth(nCol, cx);
  return TRUE;
}

int CListCtrl::GetColumnCount() const {
  VtListView* v = ListViewOf(this);
  return v ? v->columnCount() : 0;
}

BOOL CListCtrl::GetColumnOrderArray(LPINT piArray, int iCount) const {
  VtListView* v = ListViewOf(this);
  if (!v || !piArray) return FALSE;
  // A negative count asks for all columns. Entry i is the index of the column shown at place i.
  int n = iCount < 0 ? v->columnCount() : std::min(iCount, v->columnCount());
  for (int i = 0; i < n; ++i) piArray[i] = v->header()->logicalIndex(i);
  return TRUE;
}

BOOL CListCtrl::SetColumnOrderArray(int iCount, LPINT piArray) {
  VtListView* v = ListViewOf(this);
  if (!v || !piArray) return FALSE;
  // Places are filled from the left, so after step i the first i + 1 columns are final. The
  // present place is looked up at each step, since earlier moves shift the others.
  for (int i = 0; i < iCount && i < v->columnCount(); ++i)
    v->header()->moveSection(v->header()->visualIndex(piArray[i]), i);
  return TRUE;
}

// Null until ListCtrlAfterCreate has run. The list keeps ownership of the header object.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const { return ListDataOf(this)->header.get(); }

int CListCtrl::GetItemCount() const {
  VtListView* v = ListViewOf(this);
  return v ? v->topLevelItemCount() : 0;
}

int CListCtrl::InsertItem(const LVITEM* p) {
  VtListView* v = ListViewOf(this);
  if (!v || !p) return -1;
  ListData* d = ListDataOf(this);
  // A row needs a column for its label, so a list without columns gets one.
  if (v->columnCount() == 0) v->setColumnCount(1);
  auto* it = new QTreeWidgetItem;
  // LPSTR_TEXTCALLBACK is a marker and not a pointer to text, so it must not be read; such a row
  // starts with an empty label.
  QString text =
      (p->mask & LVIF_TEXT) && p->pszText && p->pszText != LPSTR_TEXTCALLBACK ? uiqt::Q(p->pszText) : QString();
  it->setText(0, text);
  it->setData(0, kListDataRole, QVariant::fromValue<qulonglong>((p->mask & LVIF_PARAM) ? static_cast<ULONG_PTR>(p->lParam) : 0));
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (GetStyle() & LVS_EDITLABELS) flags |= Qt::ItemIsEditable;
  if (d->exStyle & LVS_EX_CHECKBOXES) {
    flags |= Qt::ItemIsUserCheckable;
    // An explicit unchecked value makes Qt draw the box; the flag alone would not.
    it->setCheckState(0, Qt::Unchecked);
  }
  it->setFlags(flags);
  auto* header = static_cast<uiqt::VtHeaderView*>(v->header());
  for (int c = 0; c < v->columnCount(); ++c) {
    int fmt = static_cast<size_t>(c) < header->items.size() ? header->items[static_cast<size_t>(c)].fmt & 3 : 0;
    Qt::Alignment a = fmt == LVCFMT_RIGHT ? Qt::AlignRight : fmt == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
    it->setTextAlignment(c, a | Qt::AlignVCenter);
  }
  int count = v->topLevelItemCount();
  int at = std::clamp(p->iItem, 0, count);
  DWORD style = GetStyle();
  // With a sort style the requested index is ignored. The row goes before the first one that sorts
  // after it, so equal labels keep the order of insertion.
  if (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
    at = 0;
    while (at < count) {
      int cmp = uiqt::CompareItemText(v->topLevelItem(at)->text(0), text);
      if ((style & LVS_SORTASCENDING) ? cmp > 0 : cmp < 0) break;
      ++at;
    }
  }
  d->quiet++;
  v->insertTopLevelItem(at, it);
  if (p->mask & LVIF_IMAGE) SetItemImage(this, it, p->iImage);
  d->quiet--;
  // Only the new row's state is new: it is noted without being told.
  d->states[it] = StateOfItem(v, d, it);
  // Done after the row has been noted, so that states asked for by the caller are reported as
  // changes from the plain new row.
  if (p->mask & LVIF_STATE) SetItemState(at, p->state, p->stateMask);
  NMLISTVIEW nm{};
  nm.iItem = at;
  uiqt::NotifyParent(this, LVN_INSERTITEM, &nm.hdr);
  return at;
}

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem) { return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0); }

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem, int nImage) {
  return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam) {
  LVITEM item{};
  item.mask = nMask;
  item.iItem = nItem;
  item.pszText = const_cast<LPSTR>(lpszItem);
  item.state = nState;
  item.stateMask = nStateMask;
  item.iImage = nImage;
  item.lParam = lParam;
  return InsertItem(&item);
}

BOOL CListCtrl::DeleteItem(int nItem) {
  VtListView* v = ListViewOf(this);
  QTreeWidgetItem* it = ItemAt(this, nItem);
  if (!v || !it) return FALSE;
  HWND h = m_hWnd;
  NMLISTVIEW nm{};
  nm.iItem = nItem;
  // The notice goes out while the row still exists and carries its item data, so the parent can
  // release what that refers to.
  nm.lParam = static_cast<LPARAM>(it->data(0, kListDataRole).value<qulonglong>());
  uiqt::NotifyParent(this, LVN_DELETEITEM, &nm.hdr);
  if (!FromHandlePermanent(h)) return TRUE;
  ListData* d = ListDataOf(this);
  d->quiet++;
  // Taking a row out of the tree passes its ownership to the caller, hence the delete.
  delete v->takeTopLevelItem(nItem);
  d->quiet--;
  // Drops the deleted row and accepts any move of focus or selection that followed, without
  // telling the parent.
  SyncStates(this, false);
  return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
  VtListView* v = ListViewOf(this);
  if (!v) return FALSE;
  HWND h = m_hWnd;
  NMLISTVIEW all{};
  all.iItem = -1;
  // A parent answering TRUE does without the per-item notifications.
  bool each = !uiqt::NotifyParent(this, LVN_DELETEALLITEMS, &all.hdr);
  // The rows all stay in place while the parent is told about each, so the indices sent are the
  // original ones.
  for (int i = 0; each && i < v->topLevelItemCount(); ++i) {
    if (!FromHandlePermanent(h)) return TRUE;
    NMLISTVIEW nm{};
    nm.iItem = i;
    nm.lParam = static_cast<LPARAM>(v->topLevelItem(i)->data(0, kListDataRole).value<qulonglong>());
    uiqt::NotifyParent(this, LVN_DELETEITEM, &nm.hdr);
  }
  if (!FromHandlePermanent(h)) return TRUE;
  ListData* d = ListDataOf(this);
  // Clearing removes selection and focus, which is not reported row by row.
  d->quiet++;
  v->clear();
  d->quiet--;
  d->states.clear();
  return TRUE;
}

BOOL CListCtrl::GetItem(LVITEM* p) const {
  QTreeWidgetItem* it = p ? ItemAt(this, p->iItem) : nullptr;
  if (!it) return FALSE;
  if ((p->mask & LVIF_TEXT) && p->pszText && p->cchTextMax > 0) {
    CString t = uiqt::C(it->text(p->iSubItem));
    // Cuts the text to fit with its terminating zero, as in GetColumn.
    int n = std::min(t.GetLength(), p->cchTextMax - 1);
    std::memcpy(p->pszText, t.GetString(), static_cast<size_t>(n));
    p->pszText[n] = '\0';
  }
  // Item data, image and state belong to the row as a whole, so iSubItem matters only for the
  // text.
  if (p->mask & LVIF_PARAM) p->lParam = static_cast<LPARAM>(it->data(0, kListDataRole).value<qulonglong>());
  if (p->mask & LVIF_IMAGE)
    p->iImage = it->data(0, kListImageRole).isValid() ? it->data(0, kListImageRole).toInt() : -1;
  if (p->mask & LVIF_STATE) p->state = GetItemState(p->iItem, p->stateMask);
  return TRUE;
}

BOOL CListCtrl::SetItem(const LVITEM* p) {
  QTreeWidgetItem* it = p ? ItemAt(this, p->iItem) : nullptr;
  if (!it) return FALSE;
  ListData* d = ListDataOf(this);
  // Text, data and image change quietly. The state comes after the counter is down again, because
  // SetItemState is meant to report.
  d->quiet++;
  if ((p->mask & LVIF_TEXT) && p->pszText != LPSTR_TEXTCALLBACK) it->setText(p->iSubItem, uiqt::Q(p->pszText));
  if (p->mask & LVIF_PARAM) it->setData(0, kListDataRole, QVariant::fromValue<qulonglong>(static_cast<ULONG_PTR>(p->lParam)));
  if ((p->mask & LVIF_IMAGE) && p->iSubItem == 0) SetItemImage(this, it, p->iImage);
  d->quiet--;
  if (p->mask & LVIF_STATE) SetItemState(p->iItem, p->state, p->stateMask);
  return TRUE;
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCSTR lpszItem, int nImage, UINT nState,
                        UINT nStateMask, LPARAM lParam) {
  LVITEM item{};
  item.mask = nMask;
  item.iItem = nItem;
  item.iSubItem = nSubItem;
  item.pszText = const_cast<LPSTR>(lpszItem);
  item.iImage = nImage;
  item.state = nState;
  item.stateMask = nStateMask;
  item.lParam = lParam;
  return SetItem(&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  QTreeWidgetItem* it = ItemAt(this, nItem);
  return it ? uiqt::C(it->text(nSubItem)) : CString();
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPSTR lpszText, int nLen) const {
  CString t = GetItemText(nItem, nSubItem);
  if (!lpszText || nLen <= 0) return 0;
  // The return value is the length without the zero: Hello with nLen 5 gives Hell and 4.
  int n = std::min(t.GetLength(), nLen - 1);
  std::memcpy(lpszText, t.GetString(), static_cast<size_t>(n));
  lpszText[n] = '\0';
  return n;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCSTR lpszText) {
  QTreeWidgetItem* it = ItemAt(this, nItem);
  VtListView* v = ListViewOf(this);
  // ItemAt finds no row without a view, so the test of it also protects the use of v that follows.
  if (!it || nSubItem < 0 || nSubItem >= std::max(v->columnCount(), 1)) return FALSE;
  ListData* d = ListDataOf(this);
  d->quiet++;
  it->setText(nSubItem, uiqt::Q(lpszText));
  d->quiet--;
  return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  QTreeWidgetItem* it = ItemAt(this, nItem);
  // A missing row and a row whose data was not set both give 0.
  return it ? it->data(0, kListDataRole).value<qulonglong>() : 0;
}

BOOL CListCtrl::SetItemAccessibleName(int nItem, LPCSTR lpszName) { return SetItemAccessibleName(nItem, 0, lpszName); }

BOOL CListCtrl::SetItemAccessibleName(int nItem, int nSubItem, LPCSTR lpszName) {
  QTreeWidgetItem* it = ItemAt(this, nItem);
  VtListView* v = ListViewOf(this);
  if (!it || nSubItem < 0 || nSubItem >= std::max(v->columnCount(), 1)) return FALSE;
  ListData* d = ListDataOf(this);
  d->quiet++;
  // Names belong to single cells; the overload without a column names the first one.
  it->setData(nSubItem, Qt::AccessibleTextRole, uiqt::Q(lpszName));
  d->quiet--;
  return TRUE;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  QTreeWidgetItem* it = ItemAt(this, nItem);
  if (!it) return FALSE;
  ListData* d = ListDataOf(this);
  d->quiet++;
  it->setData(0, kListDataRole, QVariant::fromValue<qulonglong>(dwData));
  d->quiet--;
  return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
  QTreeWidgetItem* it = ItemAt(this, nItem);
  // Taken live from Qt rather than from the reported states, so it is right even while changes are
  // being held back.
  return it ? StateOfItem(ListViewOf(this), ListDataOf(this), it) & nMask : 0;
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  VtListView* v = ListViewOf(this);
  if (!v) return FALSE;
  ListData* d = ListDataOf(this);
  // A negative index addresses all rows.
  int first = nItem < 0 ? 0 : nItem, last = nItem < 0 ? v->topLevelItemCount() - 1 : nItem;
  if (nItem >= v->topLevelItemCount()) return FALSE;
  d->quiet++;
  for (int i = first; i <= last; ++i) {
    QTreeWidgetItem* it = v->topLevelItem(i);
    if (nMask & LVIS_SELECTED) it->setSelected((nState & LVIS_SELECTED) != 0);
    if (nMask & LVIS_FOCUSED) {
      // NoUpdate moves the focus without selecting the row. Taking the focus away only acts on the
      // row that has it.
      if (nState & LVIS_FOCUSED) v->setCurrentItem(it, 0, QItemSelectionModel::NoUpdate);
      else if (v->currentItem() == it) v->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
    }
    // With check boxes, state image 2 checks the box and any other value unchecks it: 0x2000
    // shifted by 12 is 2.
    if ((nMask & LVIS_STATEIMAGEMASK) && (d->exStyle & LVS_EX_CHECKBOXES))
      it->setCheckState(0, ((nState & LVIS_STATEIMAGEMASK) >> 12) == 2 ? Qt::Checked : Qt::Unchecked);
    // Bits that Qt does not keep are stored on the row. The state image is one of them only while
    // there are no check boxes.
    UINT extraMask = nMask & (LVIS_CUT | LVIS_DROPHILITED | LVIS_OVERLAYMASK |
                              ((d->exStyle & LVS_EX_CHECKBOXES) ? 0 : LVIS_STATEIMAGEMASK));
    if (extraMask) {
      UINT extra = it->data(0, kExtraStateRole).toUInt();
      // Only the bits named in the mask change; the other stored bits stay.
      it->setData(0, kExtraStateRole, (extra & ~extraMask) | (nState & extraMask));
    }
  }
  // The counter comes down before the one comparison of all rows. This also catches rows changed
  // indirectly, such as the one that loses the focus to this row.
  d->quiet--;
  // State changes made by code are reported too, as the system does.
  SyncStates(this, true);
  v->viewport()->update();
  return TRUE;
}

BOOL CListCtrl::SetItemState(int nItem, LVITEM* pItem) {
  return pItem ? SetItemState(nItem, pItem->state, pItem->stateMask) : FALSE;
}

BOOL CListCtrl::GetCheck(int nItem) const {
  // Checked is state image 2, so 2 - 1 = 1 gives TRUE. Unchecked gives 0, and no state image wraps
  // around below zero; both are FALSE.
  return ((GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1;
}

BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck) {
  // Going through SetItemState means that the parent hears of the change. Without check boxes the
  // state image is stored as an extra bit field, and GetCheck still reads it back.
  return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const {
  VtListView* v = ListViewOf(this);
  if (!v) return -1;
  // The search begins after nItem, so -1 starts at the first row. When both flags are given, a row
  // needs both states.
  for (int i = nItem + 1; i < v->topLevelItemCount(); ++i) {
    UINT s = GetItemState(i, LVIS_SELECTED | LVIS_FOCUSED);
    if ((nFlags & LVNI_SELECTED) && !(s & LVIS_SELECTED)) continue;
    if ((nFlags & LVNI_FOCUSED) && !(s & LVIS_FOCUSED)) continue;
    return i;
  }
  return -1;
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  int i = GetNextItem(-1, LVNI_SELECTED);
  // A position is the row number plus one, so that row 0 does not look like the null that ends the
  // walk.
  return i < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(i + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  // Returns the row that pos stands for and moves pos to the next selected row at the same time.
  // That next row is fixed before the caller handles this one, so deleting rows during the walk
  // makes pos point at the wrong one.
  int i = static_cast<int>(reinterpret_cast<intptr_t>(pos)) - 1;
  int next = GetNextItem(i, LVNI_SELECTED);
  pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(next + 1));
  return i;
}

UINT CListCtrl::GetSelectedCount() const {
  VtListView* v = ListViewOf(this);
  return v ? static_cast<UINT>(v->selectedItems().size()) : 0;
}

int CListCtrl::GetSelectionMark() const {
  int m = ListDataOf(this)->selectionMark;
  // Without a mark of its own the list gives the focused row, or -1 when there is none.
  return m >= 0 ? m : GetNextItem(-1, LVNI_FOCUSED);
}

int CListCtrl::SetSelectionMark(int iIndex) {
  ListData* d = ListDataOf(this);
  int old = d->selectionMark;
  d->selectionMark = iIndex;
  return old;
}

int CListCtrl::FindItem(LVFINDINFO* p, int nStart) const {
  VtListView* v = ListViewOf(this);
  if (!v || !p) return -1;
  int n = v->topLevelItemCount();
  for (int k = 1; k <= n; ++k) {
    // Row nStart itself comes last, and only with LVFI_WRAP: for 5 rows and a start of 3 the order
    // is 4, 0, 1, 2, 3, and without wrapping just 4. A start of -1 covers all rows.
    int i = nStart + k;
    if (i >= n) {
      if (!(p->flags & LVFI_WRAP)) break;
      i -= n;
    }
    QTreeWidgetItem* it = v->topLevelItem(i);
    // A search by item data takes precedence, and the text is then not looked at.
    if (p->flags & LVFI_PARAM) {
      if (static_cast<LPARAM>(it->data(0, kListDataRole).value<qulonglong>()) == p->lParam) return i;
    } else if (p->psz) {
      QString s = uiqt::Q(p->psz);
      bool hit = (p->flags & LVFI_PARTIAL) ? it->text(0).startsWith(s, Qt::CaseInsensitive)
                                           : it->text(0).compare(s, Qt::CaseInsensitive) == 0;
      if (hit) return i;
    }
  }
  return -1;
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
  VtListView* v = ListViewOf(this);
  if (!v || !pfnCompare) return FALSE;
  ListData* d = ListDataOf(this);
  d->quiet++;
  // Taking rows out of the tree loses focus and selection, so both are remembered as item
  // pointers, which stay valid through the sort.
  QTreeWidgetItem* current = v->currentItem();
  std::vector<QTreeWidgetItem*> selected;
  for (QTreeWidgetItem* it : v->selectedItems()) selected.push_back(it);
  std::vector<QTreeWidgetItem*> items;
  while (v->topLevelItemCount() > 0) items.push_back(v->takeTopLevelItem(0));
  // The callback gets the item data of two rows, not their indices, and must order them
  // consistently. Rows it calls equal keep their present order.
  std::stable_sort(items.begin(), items.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
    return pfnCompare(static_cast<LPARAM>(a->data(0, kListDataRole).value<qulonglong>()),
                      static_cast<LPARAM>(b->data(0, kListDataRole).value<qulonglong>()),
                      static_cast<LPARAM>(dwData)) < 0;
  });
  for (QTreeWidgetItem* it : items) v->addTopLevelItem(it);
  // The focus is put back without selecting, and then exactly the rows that were selected before
  // are selected again.
  if (current) v->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
  for (QTreeWidgetItem* it : selected) it->setSelected(true);
  d->quiet--;
  // Rows have new indices but the same states, so the record is renewed without notices.
  SyncStates(this, false);
  return TRUE;
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL) {
  VtListView* v = ListViewOf(this);
  QTreeWidgetItem* it = ItemAt(this, nItem);
  if (!v || !it) return FALSE;
  v->scrollToItem(it);
  return TRUE;
}

BOOL CListCtrl::Scroll(CSize size) {
  VtListView* v = ListViewOf(this);
  if (!v) return FALSE;
  QScrollBar* hbar = v->horizontalScrollBar();
  // Horizontal movement is in pixels; the scroll bar keeps the value within its range.
  hbar->setValue(hbar->value() + size.cx);
  if (size.cy != 0 && v->topLevelItemCount() > 0) {
    // A view that scrolls by rows takes the rows the pixels cover.
    const int rowHeight = std::max(v->visualItemRect(v->topLevelItem(0)).height(), 1);
    const bool byRows = v->verticalScrollMode() == QAbstractItemView::ScrollPerItem;
    QScrollBar* vbar = v->verticalScrollBar();
    // With rows 20 pixels high, 45 pixels become 2 rows and 15 pixels become none, as the division
    // drops the rest.
    vbar->setValue(vbar->value() + (byRows ? size.cy / rowHeight : size.cy));
  }
  return TRUE;
}

int CListCtrl::GetTopIndex() const {
  VtListView* v = ListViewOf(this);
  if (!v) return 0;
  QTreeWidgetItem* it = v->itemAt(QPoint(1, 1));
  return it ? v->indexOfTopLevelItem(it) : 0;
}

int CListCtrl::GetCountPerPage() const {
  VtListView* v = ListViewOf(this);
  if (!v) return 0;
  // Rows share one height, so the first stands for all. An empty list uses the font's height plus
  // 4 as an estimate, and a row only partly visible is not counted.
  int h = v->topLevelItemCount() > 0 ? v->visualItemRect(v->topLevelItem(0)).height() : QFontMetrics(v->font()).height() + 4;
  return h > 0 ? v->viewport()->height() / h : 0;
}

namespace {

// Where the check box, the icon and the label of a row's first column are
// drawn (viewport coordinates), as the view's style lays them out.
struct RowParts {
  // A part that the row does not have stays a default QRect, which isValid reports as false.
  QRect check, icon, label;
};

// Describes the first cell to the style in the way a delegate would and asks it where each part
// goes, so hit tests agree with what is drawn.
RowParts PartsOf(VtListView* v, QTreeWidgetItem* it, bool checkBoxes) {
  RowParts p;
  QRect cell = v->visualItemRect(it);
  // Narrows the row's rectangle to the first column. The left edge is set before the width because
  // moving it changes the width.
  cell.setLeft(v->header()->sectionViewportPosition(0));
  cell.setWidth(v->columnWidth(0));
  QStyleOptionViewItem opt;
  opt.initFrom(v->viewport());
  opt.rect = cell;
  opt.font = v->font();
  opt.fontMetrics = QFontMetrics(opt.font);
  opt.text = it->text(0);
  opt.features = QStyleOptionViewItem::HasDisplay;
  if (checkBoxes) opt.features |= QStyleOptionViewItem::HasCheckIndicator;
  const bool icon = !it->icon(0).isNull();
  if (icon) {
    opt.features |= QStyleOptionViewItem::HasDecoration;
    // Without an icon size set on the view, 16 by 16 is assumed.
    opt.decorationSize = v->iconSize().isValid() ? v->iconSize() : QSize(16, 16);
  }
  QStyle* st = v->style();
  if (checkBoxes) p.check = st->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, v);
  if (icon) p.icon = st->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, v);
  // The label begins right after the last part present: a check box ending at 18 and an icon
  // ending at 38 put it at 39.
  int labelLeft = std::max({cell.left(), p.check.isValid() ? p.check.right() + 1 : 0, p.icon.isValid() ? p.icon.right() + 1 : 0});
  p.label = QRect(QPoint(labelLeft, cell.top()), QPoint(cell.right(), cell.bottom()));
  return p;
}

}  // namespace

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
  VtListView* v = ListViewOf(this);
  QTreeWidgetItem* it = ItemAt(this, nItem);
  if (!v || !it || !lpRect) return FALSE;
  QRect first = v->visualItemRect(it);
  int width = std::max(v->header()->length(), 1);
  // The whole row covers all columns and starts left of the viewport by the amount scrolled.
  QRect bounds(-v->horizontalScrollBar()->value(), first.top(), width, first.height());
  RowParts parts = PartsOf(v, it, (ListDataOf(this)->exStyle & LVS_EX_CHECKBOXES) != 0);
  switch (nCode) {
    case LVIR_ICON: {
      // A row without an icon gets an empty rectangle at the left edge of its label.
      int left = parts.icon.isValid() ? parts.icon.left() : parts.label.left();
      *lpRect = CRect(left, bounds.top(), parts.label.left(), bounds.bottom() + 1);
      break;
    }
    case LVIR_LABEL: *lpRect = CRect(parts.label.left(), bounds.top(), parts.label.right() + 1, bounds.bottom() + 1); break;
    default: *lpRect = uiqt::CR(bounds); break;
  }
  return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const {
  VtListView* v = ListViewOf(this);
  QTreeWidgetItem* it = ItemAt(this, iItem);
  if (!v || !it || iSubItem < 0 || iSubItem >= std::max(v->columnCount(), 1)) return FALSE;
  // Only the first column is divided into icon and label; for the others the whole cell is given
  // whatever nArea says.
  if (iSubItem == 0) return GetItemRect(iItem, &ref, static_cast<UINT>(nArea));
  QRect r = v->visualItemRect(it);
  int x = v->header()->sectionViewportPosition(iSubItem);
  ref = CRect(x, r.top(), x + v->columnWidth(iSubItem), r.bottom() + 1);
  return TRUE;
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  LVHITTESTINFO info{};
  info.pt = pt;
  int i = HitTest(&info);
  if (pFlags) *pFlags = info.flags;
  return i;
}

int CListCtrl::HitTest(LVHITTESTINFO* p) const {
  VtListView* v = ListViewOf(this);
  if (!v || !p) return -1;
  QTreeWidgetItem* it = v->itemAt(QPoint(p->pt.x, p->pt.y));
  p->iItem = it ? v->indexOfTopLevelItem(it) : -1;
  p->iSubItem = it ? v->columnAt(p->pt.x) : 0;
  // A hit counts as the label unless the test of the first column below finds a box or an icon.
  p->flags = it ? LVHT_ONITEMLABEL : LVHT_NOWHERE;
  if (it && p->iSubItem == 0) {
    RowParts parts = PartsOf(v, it, (ListDataOf(this)->exStyle & LVS_EX_CHECKBOXES) != 0);
    QPoint at(p->pt.x, p->pt.y);
    // Only the right edges are compared, with the check box first, so the margin to the left of a
    // part belongs to it.
    if (parts.check.isValid() && at.x() <= parts.check.right()) p->flags = LVHT_ONITEMSTATEICON;
    else if (parts.icon.isValid() && at.x() <= parts.icon.right()) p->flags = LVHT_ONITEMICON;
  }
  return p->iItem;
}

int CListCtrl::SubItemHitTest(LVHITTESTINFO* pInfo) const { return HitTest(pInfo); }

BOOL CListCtrl::RedrawItems(int nFirst, int nLast) {
  VtListView* v = ListViewOf(this);
  if (!v) return FALSE;
  // Indices without a row are skipped. The rectangle is widened far to both sides so that the full
  // width of the view is repainted, beyond the last column too.
  for (int i = nFirst; i <= nLast; ++i)
    if (QTreeWidgetItem* it = ItemAt(this, i)) v->viewport()->update(v->visualItemRect(it).adjusted(-5000, 0, 5000, 0));
  return TRUE;
}

BOOL CListCtrl::Update(int nItem) { return RedrawItems(nItem, nItem); }

int CListCtrl::GetStringWidth(LPCSTR lpsz) const {
  VtListView* v = ListViewOf(this);
  // The font set on the window comes first, then the view's; the width is that of the bare text,
  // without any cell margin.
  QFont f = GetState()->font ? uiqt::QFontOf(GetState()->font) : (v ? v->font() : QFont());
  return QFontMetrics(f).horizontalAdvance(uiqt::Q(lpsz));
}

DWORD CListCtrl::GetExtendedStyle() const { return ListDataOf(this)->exStyle; }

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
  VtListView* v = ListViewOf(this);
  ListData* d = ListDataOf(this);
  DWORD old = d->exStyle;
  // Stored before the rows are touched, because StateOfItem reads the check box style when the
  // states are noted below.
  d->exStyle = dwNewStyle;
  // The rows are reworked only when the check box bit really changes, so setting another style
  // leaves existing check marks alone.
  if (v && ((old ^ dwNewStyle) & LVS_EX_CHECKBOXES)) {
    d->quiet++;
    for (int i = 0; i < v->topLevelItemCount(); ++i) {
      QTreeWidgetItem* it = v->topLevelItem(i);
      if (dwNewStyle & LVS_EX_CHECKBOXES) {
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(0, Qt::Unchecked);
      } else {
        it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
        // Qt draws a box as long as a check value is stored, so the value has to go as well as the
        // flag.
        it->setData(0, Qt::CheckStateRole, QVariant());
      }
    }
    d->quiet--;
    // The state images of all rows have changed with the style, and this is noted without a notice
    // for each row.
    SyncStates(this, false);
  }
  if (v) {
    v->header()->setSectionsMovable((dwNewStyle & LVS_EX_HEADERDRAGDROP) != 0);
    v->viewport()->update();
  }
  return old;
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  ListData* d = ListDataOf(this);
  // Any type other than small or state selects the normal list.
  CImageList** slot = nImageListType == LVSIL_SMALL ? &d->small : nImageListType == LVSIL_STATE ? &d->state : &d->normal;
  CImageList* old = *slot;
  *slot = pImageList;
  if (VtListView* v = ListViewOf(this); v && pImageList && nImageListType != LVSIL_STATE) {
    int cx = 16, cy = 16;
    pImageList->GetImageSize(cx, cy);
    v->setIconSize(QSize(cx, cy));
    for (int i = 0; i < v->topLevelItemCount(); ++i) {
      QTreeWidgetItem* it = v->topLevelItem(i);
      // Rows that were given an image index before this list was set get their icon now; rows
      // without one are skipped.
      if (it->data(0, kListImageRole).isValid()) SetItemImage(this, it, it->data(0, kListImageRole).toInt());
    }
  }
  return old;
}

CImageList* CListCtrl::GetImageList(int nImageListType) const {
  ListData* d = ListDataOf(this);
  return nImageListType == LVSIL_SMALL ? d->small : nImageListType == LVSIL_STATE ? d->state : d->normal;
}

COLORREF CListCtrl::GetBkColor() const {
  COLORREF c = ListDataOf(this)->bk;
  // A colour that is not set reads as the system's window colour.
  return c == CLR_NONE ? GetSysColor(COLOR_WINDOW) : c;
}

BOOL CListCtrl::SetBkColor(COLORREF cr) {
  ListDataOf(this)->bk = cr;
  if (VtListView* v = ListViewOf(this); v && cr != CLR_NONE) {
    QPalette p = v->palette();
    // Base is the palette role Qt fills item views with.
    p.setColor(QPalette::Base, uiqt::QC(cr));
    v->setPalette(p);
  }
  return TRUE;
}

COLORREF CListCtrl::GetTextColor() const {
  COLORREF c = ListDataOf(this)->text;
  return c == CLR_NONE ? GetSysColor(COLOR_WINDOWTEXT) : c;
}

BOOL CListCtrl::SetTextColor(COLORREF cr) {
  ListDataOf(this)->text = cr;
  if (VtListView* v = ListViewOf(this); v && cr != CLR_NONE) {
    QPalette p = v->palette();
    p.setColor(QPalette::Text, uiqt::QC(cr));
    v->setPalette(p);
  }
  return TRUE;
}

COLORREF CListCtrl::GetTextBkColor() const {
  COLORREF c = ListDataOf(this)->textBk;
  // Falls back in steps: the text background, then the list's background, then the system's window
  // colour.
  return c == CLR_NONE ? GetBkColor() : c;
}

BOOL CListCtrl::SetTextBkColor(COLORREF cr) {
  // Used when the next custom-drawn row is offered to the parent.
  ListDataOf(this)->textBk = cr;
  return TRUE;
}

CEdit* CListCtrl::EditLabel(int nItem) {
  VtListView* v = ListViewOf(this);
  QTreeWidgetItem* it = ItemAt(this, nItem);
  if (!v || !it) return nullptr;
  SetFocus();
  // Makes this row editable even in a list created without LVS_EDITLABELS.
  it->setFlags(it->flags() | Qt::ItemIsEditable);
  // Qt calls LabelDelegate::createEditor from here, which asks the parent and fills d->edit, so
  // the editor can be returned right away.
  v->editItem(it, 0);
  return GetEditControl();
}

CEdit* CListCtrl::GetEditControl() const {
  ListData* d = ListDataOf(this);
  // The wrapper may outlast its widget, so it counts only while it still has one; between edits
  // the answer is null.
  return d->edit && d->edit->GetWidget() ? d->edit.get() : nullptr;
}
