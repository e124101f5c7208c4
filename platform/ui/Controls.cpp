/*
 * Bridges the Qt widgets behind the controls to the window-message side. It registers the built-in
 * window classes once, turns a parent's answer to a colour message into a Qt palette, and sends
 * the owner-draw and measure messages. The item delegate ties these together: for each row it
 * wraps Qt's painter in a temporary CDC, then either hands that to the owner or draws the text
 * itself, and it sizes rows through the same measure message.
 */
#include <QAbstractItemView>
#include <QPainter>

#include "platform/ui/DC.h"
#include "platform/ui/qt/QtAccessible.h"
#include "platform/ui/qt/QtControls.h"
#include "platform/ui/qt/QtDC.h"
#include "platform/ui/qt/QtGdi.h"
#include "platform/ui/qt/QtUtil.h"

namespace uiqt {

// The flag is set before the registrations, so a call that comes back here while they run returns
// at once instead of registering twice.
void EnsureBuiltinClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  WndClass plain;
  plain.name = "AfxWnd";
  plain.style = CS_DBLCLKS;
  RegisterWndClass(plain);
  WndClass frame = plain;
  frame.name = "AfxFrameOrView";
  frame.background = GetSysColorBrush(COLOR_WINDOW);
  RegisterWndClass(frame);
  RegisterDialogClass();
  RegisterButtonClass();
  RegisterStaticClass();
  RegisterEditClass();
  RegisterComboBoxClass();
  RegisterListBoxClass();
  RegisterScrollBarClass();
  RegisterListCtrlClass();
  RegisterTreeCtrlClass();
  RegisterMultiColumnTreeClass();
  RegisterSpinClass();
  RegisterProgressClass();
  RegisterSliderClass();
  RegisterTabClass();
  RegisterHeaderClass();
  RegisterIPAddressClass();
  RegisterToolTipClass();
  RegisterAnimateClass();
  InstallAccessibleFactory();
}

// Asks the parent for the control's colours: the handler sets the text colour in a scratch display
// context and returns a background brush, and both are then copied into the widget's palette.
void ApplyCtlColor(CWnd* ctl, UINT msg, QWidget* target, QPalette::ColorRole textRole, QPalette::ColorRole backRole) {
  CWnd* parent = ctl ? ctl->GetParent() : nullptr;
  if (!parent || !target) return;
  CDC dc;
  dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  HBRUSH brush = reinterpret_cast<HBRUSH>(
      parent->SendMessage(msg, reinterpret_cast<WPARAM>(dc.m_hDC), static_cast<LPARAM>(ctl->m_hWnd)));
  QPalette pal = target->palette();
  QColor text = QC(dc.GetTextColor());
  bool changed = false;
  // The Active and Inactive groups are written together so the control looks the same when its
  // window loses activation; the Disabled group is left alone.
  if (pal.color(QPalette::Active, textRole) != text) {
    pal.setColor(QPalette::Active, textRole, text);
    pal.setColor(QPalette::Inactive, textRole, text);
    changed = true;
  }
  // Without a brush, or with a null brush, the background role keeps its present colour.
  if (auto* b = BrushOf(brush); b && !b->null) {
    QColor back = QC(b->log.lbColor);
    if (pal.color(QPalette::Active, backRole) != back) {
      pal.setColor(QPalette::Active, backRole, back);
      pal.setColor(QPalette::Inactive, backRole, back);
      changed = true;
    }
  }
  // The palette is set only on a real difference, because setPalette makes Qt send change events
  // and repaint, and this may run often.
  if (changed) target->setPalette(pal);
}

void SendDrawItem(CWnd* ctl, UINT ctlType, int itemID, UINT action, UINT state, CDC* dc, const RECT& rc,
                  ULONG_PTR itemData) {
  // With a parent the item goes out as WM_DRAWITEM; a control without one draws its own item
  // through DrawItem. ctl and dc must not be null.
  CWnd* parent = ctl ? ctl->GetParent() : nullptr;
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ctlType;
  dis.CtlID = static_cast<UINT>(ctl->GetDlgCtrlID());
  dis.itemID = static_cast<UINT>(itemID);
  dis.itemAction = action;
  dis.itemState = state;
  dis.hwndItem = ctl->m_hWnd;
  dis.hDC = dc->m_hDC;
  dis.rcItem = rc;
  dis.itemData = itemData;
  // The control's font is in the DC, as the owner expects.
  HGDIOBJ oldFont = nullptr;
  if (HFONT f = ctl->GetState()->font) oldFont = dc->SelectObject(static_cast<HGDIOBJ>(f));
  if (parent) parent->SendMessage(WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
  else ctl->DrawItem(&dis);
  if (oldFont) dc->SelectObject(oldFont);
}

// The height starts at defaultHeight, so a handler that leaves itemHeight alone keeps the default.
// The width starts at 0 and is passed back only if the caller gave a pointer.
UINT SendMeasureItem(CWnd* ctl, UINT ctlType, int itemID, ULONG_PTR itemData, UINT defaultHeight, UINT* width) {
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = ctlType;
  mis.CtlID = static_cast<UINT>(ctl->GetDlgCtrlID());
  mis.itemID = static_cast<UINT>(itemID);
  mis.itemHeight = defaultHeight;
  mis.itemData = itemData;
  CWnd* parent = ctl->GetParent();
  if (parent) parent->SendMessage(WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  else ctl->MeasureItem(&mis);
  if (width) *width = mis.itemWidth;
  return mis.itemHeight;
}

int CompareItemText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive); }

bool KeyAwaitsHook(QObject* obj, QEvent* e) {
  if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
  CWnd* w = WndOf(obj, false);
  WndHook* hook = w ? w->GetState()->hook : nullptr;
  // True while a hook exists and the event is not the one it is just passing on; that comparison
  // lets a key through on its second arrival.
  return hook && hook->passing != e;
}

void ItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  CWnd* ctl = m_hook ? m_hook->wnd : nullptr;
  if (!ctl) return;
  CDC dc;
  // Attaching saves the painter's state and DcDetach restores it, so both ways out of this method
  // after this point must detach.
  DcAttachPainter(&dc, painter, ctl);
  const bool selected = option.state & QStyle::State_Selected;
  const bool focused = (option.state & QStyle::State_HasFocus) != 0;
  const bool enabled = option.state & QStyle::State_Enabled;
  CRect rc = CR(option.rect);
  ULONG_PTR data = index.data(Qt::UserRole).value<qulonglong>();
  if (ownerDraw) {
    UINT state = (selected ? ODS_SELECTED : 0) | (focused ? ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
    SendDrawItem(ctl, m_type, index.row(), ODA_DRAWENTIRE, state, &dc, rc, data);
    DcDetach(&dc);
    return;
  }
  if (HFONT f = ctl->GetState()->font) dc.SelectObject(static_cast<HGDIOBJ>(f));
  COLORREF back = selected ? GetSysColor(COLOR_HIGHLIGHT) : CC(option.palette.color(QPalette::Base));
  COLORREF text = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                           : (enabled ? CC(option.palette.color(QPalette::Text)) : GetSysColor(COLOR_GRAYTEXT));
  dc.FillSolidRect(&rc, back);
  dc.SetTextColor(text);
  dc.SetBkMode(TRANSPARENT);
  CString s = C(index.data(Qt::DisplayRole).toString());
  TEXTMETRIC tm;
  dc.GetTextMetrics(&tm);
  // Centres the text: a 20-pixel row from top 0 with a 14-pixel font gives y = 3.
  int y = rc.top + (rc.Height() - tm.tmHeight) / 2;
  if (!tabs.empty() || s.Find('\t') >= 0) {
    std::vector<int> stops = tabs;
    dc.TabbedTextOut(rc.left + 2, y, s, s.GetLength(), static_cast<int>(stops.size()), stops.empty() ? nullptr : stops.data(),
                     rc.left + 2);
  } else {
    dc.TextOut(rc.left + 2, y, s);
  }
  if (focused && focusRect) dc.DrawFocusRect(&rc);
  DcDetach(&dc);
}

QSize ItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  CWnd* ctl = m_hook ? m_hook->wnd : nullptr;
  int h = fixedHeight;
  if (!h) {
    QFontMetrics fm(ctl && ctl->GetState()->font ? QFontOf(ctl->GetState()->font) : option.font);
    h = fm.ascent() + fm.descent();
  }
  // The font height, or fixedHeight if set, is only the default offered to the owner; its answer
  // replaces it.
  if (ownerDraw && variable && ctl) {
    ULONG_PTR data = index.data(Qt::UserRole).value<qulonglong>();
    h = static_cast<int>(SendMeasureItem(ctl, m_type, index.row(), data, static_cast<UINT>(h)));
  }
  int w = extent;
  if (!w) {
    QFontMetrics fm(ctl && ctl->GetState()->font ? QFontOf(ctl->GetState()->font) : option.font);
    w = fm.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 4;
    // Caps a measured width at the viewport, so one long text does not make the row wider than the
    // view.
    if (auto* view = qobject_cast<QAbstractItemView*>(parent())) w = std::min(w, view->viewport()->width());
  }
  return QSize(w, h);
}

}  // namespace uiqt
