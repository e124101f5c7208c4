/*
 * Puts a Win32-style combo box on top of QComboBox. RegisterComboBoxClass gives the window layer
 * its callbacks: CreateCombo builds the Qt widget from the creation styles, ComboAfterCreate sizes
 * it, and ComboProc turns CB_ messages into calls on CComboBox. The CComboBox methods find the
 * widget through ComboOf when called; rows, item data (under Qt::UserRole) and the selection live
 * in that widget. User actions travel the other way, from Qt signals and the popup overrides to
 * the parent as CBN_ notifications. Methods that change rows or the selection block the widget's
 * signals while they work.
 */
#include "platform/ui/ComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "platform/ui/DC.h"
#include "platform/ui/qt/QtControls.h"
#include "platform/ui/qt/QtDC.h"
#include "platform/ui/qt/QtUtil.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

// The combo box: drop-down notifications, and owner drawing of the face.
class VtComboBox : public QComboBox {
 public:
  VtComboBox(WndHook* hook, QWidget* parent) : QComboBox(parent), m_hook(hook) {}
  // The parent hears CBN_DROPDOWN before the list opens, so rows it adds in its handler are there
  // when Qt lays the popup out. With no window attached to the hook the list opens without a
  // notification.
  void showPopup() override {
    if (m_hook->wnd) uiqt::NotifyParent(m_hook->wnd, CBN_DROPDOWN);
    QComboBox::showPopup();
  }
  // Reverse order of showPopup: the list is closed first, then the parent is told.
  void hidePopup() override {
    QComboBox::hidePopup();
    if (m_hook->wnd) uiqt::NotifyParent(m_hook->wnd, CBN_CLOSEUP);
  }

  // Set by CreateCombo right after construction. Its ownerDraw flag decides how the face is
  // painted, and its fixedHeight feeds the height calculations below.
  uiqt::ItemDelegate* delegate = nullptr;
  int droppedHeight = 0;
  // Width asked for through SetDroppedWidth; 0 until then.
  int droppedWidth = 0;
  // Longest text the edit line may hold, set by LimitText; 0 or less means no limit.
  int limit = 0;

 protected:
  void paintEvent(QPaintEvent* e) override {
    CWnd* w = m_hook->wnd;
    // Qt paints the face itself unless the box is an owner-drawn drop list. An editable box shows
    // its line edit there, so there is no face to hand to the owner.
    if (!w || !delegate || !delegate->ownerDraw || isEditable()) {
      QComboBox::paintEvent(e);
      return;
    }
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // Text and icon are blanked so that the style contributes the frame and arrow, and the content
    // of the field comes from the owner's drawing.
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    CDC dc;
    uiqt::DcAttachPainter(&dc, &p, w);
    int cur = currentIndex();
    // With nothing selected the index is -1 and the data 0, and the draw request below is still
    // made with those values.
    ULONG_PTR data = cur >= 0 ? itemData(cur, Qt::UserRole).value<qulonglong>() : 0;
    // ODS_COMBOBOXEDIT lets a draw handler tell the face from a row of the list. A focused,
    // enabled box adds ODS_SELECTED and ODS_FOCUS.
    UINT state = ODS_COMBOBOXEDIT | (hasFocus() ? ODS_SELECTED | ODS_FOCUS : 0) | (isEnabled() ? 0 : ODS_DISABLED);
    uiqt::SendDrawItem(w, ODT_COMBOBOX, cur, ODA_DRAWENTIRE, state, &dc, uiqt::CR(field), data);
    // The CDC borrows the local painter, so the two are parted before either goes out of scope.
    uiqt::DcDetach(&dc);
  }

 private:
  WndHook* m_hook;
};

// Null when the window has no widget or a widget of another kind. Callers must test for it; most
// answer CB_ERR.
VtComboBox* ComboOf(const CWnd* w) { return dynamic_cast<VtComboBox*>(w->GetWidget()); }

// Linear scan that passes rows comparing equal, so a duplicate lands after its twins: adding "d"
// to b, d, d gives index 3. It counts on the rows being in order already.
int InsertSorted(VtComboBox* c, const QString& text) {
  int n = c->count();
  int i = 0;
  while (i < n && uiqt::CompareItemText(c->itemText(i), text) <= 0) ++i;
  return i;
}

QWidget* CreateCombo(WndHook* hook, const CREATESTRUCT& cs, QWidget* parent) {
  const DWORD style = static_cast<DWORD>(cs.style);
  auto* c = new VtComboBox(hook, parent);
  // The low two bits are one field, not flags: CBS_SIMPLE is 1, CBS_DROPDOWN 2 and
  // CBS_DROPDOWNLIST 3. Testing single bits would take a drop list for an editable box.
  const DWORD kind = style & 0x3;
  c->setEditable(kind == CBS_DROPDOWN || kind == CBS_SIMPLE);
  // Otherwise Qt would add typed text as a new row when the user presses Enter.
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  // A starting value; ComboAfterCreate replaces it when the template's height has room for at
  // least one row.
  c->setMaxVisibleItems(30);
  c->delegate = new uiqt::ItemDelegate(hook, ODT_COMBOBOX, c->view());
  c->delegate->ownerDraw = (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
  c->delegate->variable = (style & CBS_OWNERDRAWVARIABLE) != 0;
  c->delegate->focusRect = false;
  c->setItemDelegate(c->delegate);
  c->droppedHeight = cs.cy;
  // Qt emits activated for a choice by the user, not for setCurrentIndex, which keeps
  // CBN_SELCHANGE away from selections made by code. Picking the current row again emits it too.
  QObject::connect(c, QOverload<int>::of(&QComboBox::activated), hook, [hook](int) {
    if (hook->wnd) uiqt::NotifyParent(hook->wnd, CBN_SELCHANGE);
  });
  if (QLineEdit* le = c->lineEdit()) {
    // textEdited fires for the user's edits and not for setText, so cutting the text to the limit
    // here does not start the handler again.
    QObject::connect(le, &QLineEdit::textEdited, hook, [hook, c](const QString& t) {
      CWnd* w = hook->wnd;
      if (!w) return;
      if (c->limit > 0 && t.size() > c->limit) c->lineEdit()->setText(t.left(c->limit));
      uiqt::NotifyParent(w, CBN_EDITUPDATE);
      // hook->wnd is read again because the parent's CBN_EDITUPDATE handler may have detached the
      // window.
      if (hook->wnd) uiqt::NotifyParent(hook->wnd, CBN_EDITCHANGE);
    });
  }
  return c;
}

void ComboAfterCreate(CWnd* w, const CREATESTRUCT& cs) {
  VtComboBox* c = ComboOf(w);
  if (!c) return;
  if (c->lineEdit()) uiqt::HookSubWidget(w, c->lineEdit());
  // The template height is the dropped list's; the box itself is one line.
  if (c->delegate->ownerDraw) {
    QFontMetrics fm(c->font());
    // Two questions to the owner: item -1 for the height of the face, item 0 for that of a row.
    // The font height is the proposal in both cases.
    UINT h = uiqt::SendMeasureItem(w, ODT_COMBOBOX, -1, 0, static_cast<UINT>(fm.height()));
    UINT hi = uiqt::SendMeasureItem(w, ODT_COMBOBOX, 0, 0, static_cast<UINT>(fm.height()));
    c->delegate->fixedHeight = static_cast<int>(hi);
    // 8 pixels go to the frame, with 21 as the least height: a measured 16 gives 24, a measured 10
    // gives 21. GetItemHeight and SetItemHeight use the same 8 for index -1, so the three must
    // change together.
    c->setFixedHeight(std::max(static_cast<int>(h) + 8, 21));
  } else {
    c->setFixedHeight(21);
  }
  // Only the width comes from the creation data, since cs.cy describes the dropped list.
  c->resize(cs.cx, c->height());
  // Rows that fit the template's dropped height.
  QFontMetrics fm(c->font());
  int item = c->delegate->fixedHeight ? c->delegate->fixedHeight : fm.height();
  // For example, cs.cy 100 with a box of 21 and rows of 16 gives 79 / 16 = 4 rows. A result below
  // 1 keeps the count CreateCombo set.
  int rows = item > 0 ? (cs.cy - c->height()) / item : 8;
  if (rows >= 1) c->setMaxVisibleItems(std::max(rows, 1));
}

// An editable box answers with its edit text, a drop list with the selected row's text or an empty
// string. Before the widget exists the text stored in the window state is used.
CString ComboText(CWnd* w) {
  VtComboBox* c = ComboOf(w);
  if (!c) return w->GetState()->text;
  return uiqt::C(c->isEditable() ? c->currentText()
                                 : (c->currentIndex() >= 0 ? c->itemText(c->currentIndex()) : QString()));
}

// A drop list only records the text in the window state; its selection does not move.
void SetComboText(CWnd* w, const CString& text) {
  w->GetState()->text = text;
  VtComboBox* c = ComboOf(w);
  if (c && c->isEditable()) c->setEditText(uiqt::Q(text));
}

// Returns true when the message is answered and *result holds the reply, false to let default
// handling go on.
bool ComboProc(CWnd* w, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Only the CB_ messages need the combo box object: a focused combo box
  // that is being destroyed still gets WM_KILLFOCUS from inside ~CWnd, when
  // it is no longer a CComboBox.
  auto* cb = msg >= CB_GETEDITSEL && msg <= CB_SETTOPINDEX ? static_cast<CComboBox*>(w) : nullptr;
  // cb is null outside the range CB_GETEDITSEL to CB_SETTOPINDEX, so a case may use it only if its
  // message number lies within that range.
  switch (msg) {
    case CB_GETCOUNT: *result = cb->GetCount(); return true;
    case CB_GETCURSEL: *result = cb->GetCurSel(); return true;
    // The cast through the signed INT_PTR keeps -1 intact, which here means "clear the selection".
    case CB_SETCURSEL: *result = cb->SetCurSel(static_cast<int>(static_cast<INT_PTR>(wParam))); return true;
    case CB_ADDSTRING: *result = cb->AddString(reinterpret_cast<LPCSTR>(lParam)); return true;
    case CB_INSERTSTRING:
      *result = cb->InsertString(static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<LPCSTR>(lParam));
      return true;
    case CB_DELETESTRING: *result = cb->DeleteString(static_cast<UINT>(wParam)); return true;
    case CB_RESETCONTENT: cb->ResetContent(); *result = CB_OKAY; return true;
    case CB_GETLBTEXT: *result = cb->GetLBText(static_cast<int>(wParam), reinterpret_cast<LPSTR>(lParam)); return true;
    case CB_GETLBTEXTLEN: *result = cb->GetLBTextLen(static_cast<int>(wParam)); return true;
    case CB_FINDSTRING:
      *result = cb->FindString(static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<LPCSTR>(lParam));
      return true;
    case CB_FINDSTRINGEXACT:
      *result = cb->FindStringExact(static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<LPCSTR>(lParam));
      return true;
    case CB_GETITEMDATA: *result = static_cast<LRESULT>(cb->GetItemData(static_cast<int>(wParam))); return true;
    case CB_SETITEMDATA: *result = cb->SetItemData(static_cast<int>(wParam), static_cast<DWORD_PTR>(lParam)); return true;
    case CB_SHOWDROPDOWN: cb->ShowDropDown(static_cast<BOOL>(wParam)); *result = TRUE; return true;
    case CB_GETDROPPEDSTATE: *result = cb->GetDroppedState(); return true;
    case CB_LIMITTEXT: *result = cb->LimitText(static_cast<int>(wParam)); return true;
    case CB_GETTOPINDEX: *result = cb->GetTopIndex(); return true;
    case CB_SETTOPINDEX: *result = cb->SetTopIndex(static_cast<int>(wParam)); return true;
    case WM_PAINT:
      // Colours are applied ahead of the painting, and false then lets the normal paint run with
      // them.
      if (VtComboBox* c = ComboOf(w))
        uiqt::ApplyCtlColor(w, WM_CTLCOLOREDIT, c, QPalette::Text, QPalette::Base);
      return false;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Qt handles the focus change first, so the parent's handler finds it done.
      uiqt::RunQtDefault(w, msg, result);
      uiqt::NotifyParent(w, msg == WM_SETFOCUS ? CBN_SETFOCUS : CBN_KILLFOCUS);
      *result = 0;
      return true;
    default:
      return false;
  }
}

}  // namespace

namespace uiqt {

void RegisterComboBoxClass() {
  WndClass c;
  c.name = WC_COMBOBOX;
  c.style = CS_DBLCLKS;
  c.create = CreateCombo;
  c.proc = ComboProc;
  c.getText = ComboText;
  c.setText = SetComboText;
  c.qtPaints = true;
  c.qtMouse = true;
  // Must make a CComboBox, because ComboProc casts the window to that type for CB_ messages.
  c.makeObject = [] { return static_cast<CWnd*>(new CComboBox); };
  c.afterCreate = ComboAfterCreate;
  RegisterWndClass(c);
}

}  // namespace uiqt

// ---------------------------------------------------------------------------
// CComboBox

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_COMBOBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CComboBox::GetCount() const {
  VtComboBox* c = ComboOf(this);
  return c ? c->count() : CB_ERR;
}

int CComboBox::GetCurSel() const {
  VtComboBox* c = ComboOf(this);
  // Qt's index for "no selection" is -1, the same value as CB_ERR.
  return c ? c->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect) {
  VtComboBox* c = ComboOf(this);
  if (!c) return CB_ERR;
  QSignalBlocker block(c);
  // Any index outside the rows clears the selection and answers CB_ERR. For -1 that is the normal
  // way to deselect, so the reply does not mean failure there.
  if (nSelect < 0 || nSelect >= c->count()) {
    c->setCurrentIndex(-1);
    if (c->isEditable()) c->setEditText(QString());
    return nSelect == -1 ? CB_ERR : CB_ERR;
  }
  c->setCurrentIndex(nSelect);
  c->update();
  return nSelect;
}

int CComboBox::AddString(LPCSTR lpszString) {
  VtComboBox* c = ComboOf(this);
  if (!c) return CB_ERR;
  QSignalBlocker block(c);
  // An owner-drawn box without CBS_HASSTRINGS passes an arbitrary value in lpszString. It must not
  // be read as text, and with no text there is nothing to sort by, so such rows are appended.
  bool strings = !(GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) || (GetStyle() & CBS_HASSTRINGS);
  QString t = strings ? uiqt::Q(lpszString) : QString();
  int at = (GetStyle() & CBS_SORT) && strings ? InsertSorted(c, t) : c->count();
  c->insertItem(at, t);
  // Owner-drawn items without strings keep the pointer as their data.
  if (!strings) c->setItemData(at, QVariant::fromValue<qulonglong>(reinterpret_cast<ULONG_PTR>(lpszString)), Qt::UserRole);
  return at;
}

int CComboBox::InsertString(int nIndex, LPCSTR lpszString) {
  VtComboBox* c = ComboOf(this);
  if (!c) return CB_ERR;
  if (nIndex < -1 || nIndex > c->count()) return CB_ERR;
  QSignalBlocker block(c);
  // Both -1 and the current count append. CBS_SORT is not applied here, so mixing this with
  // AddString can leave a sorted box out of order.
  int at = nIndex < 0 ? c->count() : nIndex;
  c->insertItem(at, uiqt::Q(lpszString));
  return at;
}

int CComboBox::DeleteString(UINT nIndex) {
  VtComboBox* c = ComboOf(this);
  if (!c || static_cast<int>(nIndex) >= c->count()) return CB_ERR;
  QSignalBlocker block(c);
  c->removeItem(static_cast<int>(nIndex));
  // The reply is the number of rows left, so 0 after the last row is a success.
  return c->count();
}

void CComboBox::ResetContent() {
  VtComboBox* c = ComboOf(this);
  if (!c) return;
  QSignalBlocker block(c);
  c->clear();
  if (c->isEditable()) c->setEditText(QString());
}

int CComboBox::GetLBText(int nIndex, LPSTR lpszText) const {
  VtComboBox* c = ComboOf(this);
  if (!c || nIndex < 0 || nIndex >= c->count()) return CB_ERR;
  CString s = uiqt::C(c->itemText(nIndex));
  // The buffer's size is not known here: it must hold the text and its closing zero, 4 bytes for
  // "abc". A null buffer just asks for the length.
  if (lpszText) std::memcpy(lpszText, s.GetString(), static_cast<size_t>(s.GetLength()) + 1);
  return s.GetLength();
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
  VtComboBox* c = ComboOf(this);
  // A bad index empties rString instead of leaving its old content.
  rString = (c && nIndex >= 0 && nIndex < c->count()) ? uiqt::C(c->itemText(nIndex)) : CString();
}

int CComboBox::GetLBTextLen(int nIndex) const {
  VtComboBox* c = ComboOf(this);
  if (!c || nIndex < 0 || nIndex >= c->count()) return CB_ERR;
  return static_cast<int>(c->itemText(nIndex).size());
}

int CComboBox::FindString(int nStartAfter, LPCSTR lpszString) const {
  VtComboBox* c = ComboOf(this);
  if (!c || !lpszString) return CB_ERR;
  int n = c->count();
  QString s = uiqt::Q(lpszString);
  // The search wraps round and tests the starting row last: from 1 in 4 rows it visits 2, 3, 0, 1.
  // A negative start visits 0 to n - 1. An empty list skips the loop, so the remainder by n is
  // never taken with 0.
  for (int k = 1; k <= n; ++k) {
    int i = (nStartAfter + k) % n;
    if (nStartAfter < 0) i = k - 1;
    if (c->itemText(i).startsWith(s, Qt::CaseInsensitive)) return i;
  }
  return CB_ERR;
}

int CComboBox::FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
  VtComboBox* c = ComboOf(this);
  if (!c || !lpszFind) return CB_ERR;
  int n = c->count();
  QString s = uiqt::Q(lpszFind);
  for (int k = 1; k <= n; ++k) {
    // Same wrapping order as FindString, but the whole text has to match, ignoring case.
    int i = nIndexStart < 0 ? k - 1 : (nIndexStart + k) % n;
    if (c->itemText(i).compare(s, Qt::CaseInsensitive) == 0) return i;
  }
  return CB_ERR;
}

int CComboBox::SelectString(int nStartAfter, LPCSTR lpszString) {
  int i = FindString(nStartAfter, lpszString);
  // No match leaves the current selection alone.
  if (i == CB_ERR) return CB_ERR;
  return SetCurSel(i);
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const {
  VtComboBox* c = ComboOf(this);
  // A row whose data is itself -1 looks the same as this error; a row with no data set gives 0.
  if (!c || nIndex < 0 || nIndex >= c->count()) return static_cast<DWORD_PTR>(CB_ERR);
  return c->itemData(nIndex, Qt::UserRole).value<qulonglong>();
}

int CComboBox::SetItemAccessibleName(int nIndex, LPCSTR lpszName) {
  VtComboBox* c = ComboOf(this);
  if (!c || nIndex < 0 || nIndex >= c->count()) return CB_ERR;
  // Stored under a role of its own, so neither the row's text nor its item data changes.
  c->setItemData(nIndex, uiqt::Q(lpszName), Qt::AccessibleTextRole);
  return CB_OKAY;
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  VtComboBox* c = ComboOf(this);
  if (!c || nIndex < 0 || nIndex >= c->count()) return CB_ERR;
  c->setItemData(nIndex, QVariant::fromValue<qulonglong>(dwItemData), Qt::UserRole);
  return CB_OKAY;
}

void* CComboBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
int CComboBox::SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }

BOOL CComboBox::GetDroppedState() const {
  VtComboBox* c = ComboOf(this);
  return c && c->view() && c->view()->isVisible();
}

void CComboBox::ShowDropDown(BOOL bShowIt) {
  VtComboBox* c = ComboOf(this);
  if (!c) return;
  // Goes through the overrides in VtComboBox, so opening the list from code also sends
  // CBN_DROPDOWN.
  if (bShowIt) c->showPopup();
  else c->hidePopup();
}

int CComboBox::SetDroppedWidth(UINT nWidth) {
  VtComboBox* c = ComboOf(this);
  if (!c) return CB_ERR;
  c->droppedWidth = static_cast<int>(nWidth);
  c->view()->setMinimumWidth(static_cast<int>(nWidth));
  return static_cast<int>(nWidth);
}

int CComboBox::GetDroppedWidth() const {
  VtComboBox* c = ComboOf(this);
  // The list counts as at least as wide as the box: 100 asked for on a box of 150 gives 150.
  return c ? std::max(c->droppedWidth, c->width()) : CB_ERR;
}

int CComboBox::GetItemHeight(int nIndex) const {
  VtComboBox* c = ComboOf(this);
  if (!c) return CB_ERR;
  // Index -1 means the face: the box height less the frame allowance, so 24 gives 16.
  if (nIndex < 0) return c->height() - 8;
  return c->delegate->fixedHeight ? c->delegate->fixedHeight : QFontMetrics(c->font()).height();
}

int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
  VtComboBox* c = ComboOf(this);
  if (!c) return CB_ERR;
  if (nIndex < 0) c->setFixedHeight(static_cast<int>(cyItemHeight) + 8);
  else c->delegate->fixedHeight = static_cast<int>(cyItemHeight);
  return 0;
}

int CComboBox::GetTopIndex() const {
  VtComboBox* c = ComboOf(this);
  if (!c) return CB_ERR;
  // Finds the row under a point just inside the view's top left corner; an empty list answers 0.
  QModelIndex top = c->view()->indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : 0;
}

int CComboBox::SetTopIndex(int nIndex) {
  VtComboBox* c = ComboOf(this);
  if (!c || nIndex < 0 || nIndex >= c->count()) return CB_ERR;
  c->view()->scrollTo(c->model()->index(nIndex, 0), QAbstractItemView::PositionAtTop);
  return 0;
}

BOOL CComboBox::LimitText(int nMaxChars) {
  VtComboBox* c = ComboOf(this);
  if (!c || !c->isEditable()) return FALSE;
  c->limit = nMaxChars;
  // 32767 is QLineEdit's own default length, so 0 or a negative value lifts the limit.
  if (c->lineEdit()) c->lineEdit()->setMaxLength(nMaxChars > 0 ? nMaxChars : 32767);
  return TRUE;
}

BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar) {
  VtComboBox* c = ComboOf(this);
  if (!c || !c->lineEdit()) return FALSE;
  QLineEdit* e = c->lineEdit();
  if (nStartChar < 0) {
    e->deselect();
    return TRUE;
  }
  int len = static_cast<int>(e->text().size());
  // A negative or too large end means the end of the text: for "hello", 1 and -1 select the 4
  // characters "ello".
  if (nEndChar < 0 || nEndChar > len) nEndChar = len;
  e->setSelection(nStartChar, nEndChar - nStartChar);
  return TRUE;
}

DWORD CComboBox::GetEditSel() const {
  VtComboBox* c = ComboOf(this);
  if (!c || !c->lineEdit()) return static_cast<DWORD>(CB_ERR);
  QLineEdit* e = c->lineEdit();
  // Without a selection both halves of the result are the cursor position. With "ell" selected in
  // "hello" the low word is 1 and the high word 4, one past the last selected character.
  int s = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
  int en = e->hasSelectedText() ? s + static_cast<int>(e->selectedText().size()) : s;
  return MAKELONG(static_cast<WORD>(s), static_cast<WORD>(en));
}
