#include "platform/ui/IPAddressCtrl.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>
#include <memory>

#include "platform/ui/GdiObject.h"
#include "platform/ui/qt/QtControls.h"
#include "platform/ui/qt/QtUtil.h"

IMPLEMENT_DYNAMIC(CIPAddressCtrl, CWnd)

namespace {

struct IpData {
  QLineEdit* field[4] = {};
  int lo[4] = {0, 0, 0, 0};
  int hi[4] = {255, 255, 255, 255};
  bool changed[4] = {};
  bool quiet = false;
  // The field the third digit of the one before just moved to: a "." typed
  // next ends that field, which is ended already.
  int advanced = -1;
  // The field a click just gave the focus to: the press that follows
  // selects its digits, as Tab does, instead of placing the caret.
  int clicked = -1;
};

IpData* IpDataOf(const CWnd* w) {
  WndState* st = w->GetState();
  if (!st->data) st->data = std::make_shared<IpData>();
  return static_cast<IpData*>(st->data.get());
}

// Focuses a field as the moves between fields do: all of it selected, or
// the caret at one end.
enum class Land { Select, Start, End };
void FocusField(IpData* d, int i, Land how) {
  QLineEdit* e = d->field[i];
  e->setFocus(Qt::OtherFocusReason);
  if (how == Land::Select) e->selectAll();
  else e->setCursorPosition(how == Land::Start ? 0 : static_cast<int>(e->text().size()));
}

// A dotted address pasted into any field fills all four; false when the
// text is not one (it then goes where a paste goes).
bool PasteAddress(CWnd* w, IpData* d) {
  const QStringList parts = QApplication::clipboard()->text().trimmed().split(QLatin1Char('.'));
  if (parts.size() != 4) return false;
  int v[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    v[i] = parts[i].trimmed().toInt(&ok);
    if (!ok || parts[i].trimmed().size() > 3 || v[i] < d->lo[i] || v[i] > d->hi[i]) return false;
  }
  d->quiet = true;
  for (int i = 0; i < 4; ++i) d->field[i]->setText(QString::number(v[i]));
  d->quiet = false;
  for (bool& c : d->changed) c = true;
  FocusField(d, 3, Land::End);
  uiqt::NotifyParent(w, EN_CHANGE);
  return true;
}

// The keys that cross fields, as users know them from such controls: "."
// and Space end a field, digits typed past a full field go on into the
// next, Backspace, the arrows, Home and End move over the dots. It runs as
// the control's own handling, after the window and its dialog had the key.
class IpKeys : public QObject {
 public:
  IpKeys(WndHook* hook, int field) : QObject(hook), m_hook(hook), m_field(field) {}
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (!m_hook->wnd) return false;
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut || e->type() == QEvent::MouseButtonPress)
      return OnFocusOrPress(e);
    if (e->type() != QEvent::KeyPress || uiqt::KeyAwaitsHook(obj, e)) return false;
    CWnd* w = m_hook->wnd;
    IpData* d = IpDataOf(w);
    auto* ke = static_cast<QKeyEvent*>(e);
    const int i = m_field;
    QLineEdit* f = d->field[i];
    const bool justAdvanced = d->advanced == i;
    d->advanced = -1;
    if (ke->matches(QKeySequence::Paste)) return PasteAddress(w, d);
    if ((ke->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) != 0) return false;
    // The control is one Tab stop (its first field): Shift+Tab from a later
    // field leaves it backwards as from the first, not for the first.
    const bool backtab =
        ke->key() == Qt::Key_Backtab || (ke->key() == Qt::Key_Tab && (ke->modifiers() & Qt::ShiftModifier));
    if (backtab && i > 0) {
      QWidget* first = d->field[0];
      for (QWidget* p = first->previousInFocusChain(); p && p != first; p = p->previousInFocusChain())
        if ((p->focusPolicy() & Qt::TabFocus) && p->isVisible() && p->isEnabled() && p->window() == first->window()) {
          p->setFocus(Qt::BacktabFocusReason);
          return true;
        }
      return false;
    }
    if (ke->key() == Qt::Key_Backtab || ke->key() == Qt::Key_Tab) return false;
    const int at = f->cursorPosition();
    const int len = static_cast<int>(f->text().size());
    const bool caret = !f->hasSelectedText();
    const QString t = ke->text();
    if (t == QLatin1String(".") || t == QLatin1String(" ")) {
      if (i < 3 && !justAdvanced && len > 0) FocusField(d, i + 1, Land::Select);
      return true;
    }
    if (t.size() == 1 && t[0].isDigit()) {
      if (i < 3 && caret && at == len && len >= f->maxLength()) {
        FocusField(d, i + 1, Land::Select);
        d->field[i + 1]->insert(t);
        return true;
      }
      return false;
    }
    if (ke->modifiers() & Qt::ShiftModifier) return false;
    switch (ke->key()) {
      case Qt::Key_Backspace:
      case Qt::Key_Left:
        if (i > 0 && caret && at == 0) {
          FocusField(d, i - 1, Land::End);
          return true;
        }
        return false;
      case Qt::Key_Right:
        if (i < 3 && caret && at == len) {
          FocusField(d, i + 1, Land::Start);
          return true;
        }
        return false;
      case Qt::Key_Home: FocusField(d, 0, Land::Start); return true;
      case Qt::Key_End: FocusField(d, 3, Land::End); return true;
      default: return false;
    }
  }

 private:
  // A click into a field that had not the focus selects the field's digits
  // (typing replaces them); a click into the field being typed in places
  // the caret.
  bool OnFocusOrPress(QEvent* e) {
    IpData* d = IpDataOf(m_hook->wnd);
    if (e->type() == QEvent::FocusIn) {
      d->clicked = static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason ? m_field : -1;
      return false;
    }
    if (e->type() == QEvent::FocusOut) {
      if (d->clicked == m_field) d->clicked = -1;
      return false;
    }
    // The press may come before the focus does (the click gives it after
    // the control had the press) or after it.
    QLineEdit* f = d->field[m_field];
    const bool fresh = d->clicked == m_field || !f->hasFocus();
    d->clicked = -1;
    if (!fresh || static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton || !f->isEnabled()) return false;
    FocusField(d, m_field, Land::Select);
    d->clicked = -1;
    return true;
  }

  WndHook* m_hook;
  int m_field;
};

QWidget* CreateIp(WndHook* hook, const CREATESTRUCT& cs, QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  frame->setAutoFillBackground(true);
  QPalette pal = frame->palette();
  pal.setColor(QPalette::Window, uiqt::QC(GetSysColor(COLOR_WINDOW)));
  frame->setPalette(pal);
  auto* layout = new QHBoxLayout(frame);
  layout->setContentsMargins(2, 1, 2, 1);
  layout->setSpacing(0);
  WndState* st = hook->wnd->GetState();
  st->data = std::make_shared<IpData>();
  auto* d = static_cast<IpData*>(st->data.get());
  for (int i = 0; i < 4; ++i) {
    auto* e = new QLineEdit(frame);
    e->setFrame(false);
    e->setAlignment(Qt::AlignCenter);
    e->setMaxLength(3);
    e->setValidator(new QIntValidator(0, 255, e));
    // One Tab stop for the address, its first field; the arrows, "." and
    // Space go on inside it.
    e->setFocusPolicy((cs.style & WS_TABSTOP) && i == 0 ? Qt::StrongFocus : Qt::ClickFocus);
    e->installEventFilter(new IpKeys(hook, i));
    d->field[i] = e;
    layout->addWidget(e, 1);
    if (i < 3) {
      auto* dot = new QLabel(QStringLiteral("."), frame);
      dot->setAlignment(Qt::AlignCenter);
      layout->addWidget(dot);
    }
    QObject::connect(e, &QLineEdit::textChanged, hook, [hook, i](const QString& t) {
      CWnd* w = hook->wnd;
      if (!w) return;
      IpData* d = IpDataOf(w);
      if (d->quiet) return;
      d->changed[i] = true;
      // Three digits typed move on to the next field, ready to be typed over.
      if (t.size() == 3 && i < 3 && d->field[i]->hasFocus() && d->field[i]->cursorPosition() == 3) {
        FocusField(d, i + 1, Land::Select);
        d->advanced = i + 1;
      }
      uiqt::NotifyParent(w, EN_CHANGE);
    });
    QObject::connect(e, &QLineEdit::editingFinished, hook, [hook, i] {
      CWnd* w = hook->wnd;
      if (!w) return;
      IpData* d = IpDataOf(w);
      if (!d->changed[i]) return;
      d->changed[i] = false;
      NMIPADDRESS nm{};
      nm.iField = i;
      QString t = d->field[i]->text();
      nm.iValue = t.isEmpty() ? -1 : t.toInt();
      uiqt::NotifyParent(w, IPN_FIELDCHANGED, &nm.hdr);
      // The parent may have changed the value; keep it in the field's range.
      if (!hook->wnd || t.isEmpty()) return;
      int v = std::clamp(nm.iValue, d->lo[i], d->hi[i]);
      if (v != t.toInt()) d->field[i]->setText(QString::number(v));
    });
  }
  return frame;
}

void IpAfterCreate(CWnd* w, const CREATESTRUCT&) {
  IpData* d = IpDataOf(w);
  for (QLineEdit* e : d->field) uiqt::HookSubWidget(w, e);
}

CString IpText(CWnd* w) {
  IpData* d = IpDataOf(w);
  CString s;
  for (int i = 0; i < 4; ++i) {
    if (i) s += '.';
    s += uiqt::C(d->field[i]->text().isEmpty() ? QStringLiteral("0") : d->field[i]->text());
  }
  return s;
}

}  // namespace

namespace uiqt {

void RegisterIPAddressClass() {
  WndClass c;
  c.name = WC_IPADDRESS;
  c.create = CreateIp;
  c.getText = IpText;
  c.qtPaints = true;
  c.qtMouse = true;
  c.makeObject = [] { return static_cast<CWnd*>(new CIPAddressCtrl); };
  c.afterCreate = IpAfterCreate;
  RegisterWndClass(c);
}

}  // namespace uiqt

BOOL CIPAddressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_IPADDRESS, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CIPAddressCtrl::IsBlank() const {
  IpData* d = IpDataOf(this);
  for (QLineEdit* e : d->field)
    if (e && !e->text().isEmpty()) return FALSE;
  return TRUE;
}

void CIPAddressCtrl::ClearAddress() {
  IpData* d = IpDataOf(this);
  d->quiet = true;
  for (QLineEdit* e : d->field)
    if (e) e->clear();
  d->quiet = false;
}

int CIPAddressCtrl::GetAddress(BYTE& f0, BYTE& f1, BYTE& f2, BYTE& f3) const {
  DWORD a = 0;
  int n = GetAddress(a);
  f0 = FIRST_IPADDRESS(a);
  f1 = SECOND_IPADDRESS(a);
  f2 = THIRD_IPADDRESS(a);
  f3 = FOURTH_IPADDRESS(a);
  return n;
}

int CIPAddressCtrl::GetAddress(DWORD& dwAddress) const {
  IpData* d = IpDataOf(this);
  dwAddress = 0;
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    QString t = d->field[i] ? d->field[i]->text() : QString();
    int v = t.isEmpty() ? 0 : std::clamp(t.toInt(), d->lo[i], d->hi[i]);
    if (!t.isEmpty()) ++n;
    dwAddress = (dwAddress << 8) | static_cast<DWORD>(v);
  }
  return n;
}

void CIPAddressCtrl::SetAddress(DWORD a) {
  SetAddress(FIRST_IPADDRESS(a), SECOND_IPADDRESS(a), THIRD_IPADDRESS(a), FOURTH_IPADDRESS(a));
}

void CIPAddressCtrl::SetAddress(BYTE f0, BYTE f1, BYTE f2, BYTE f3) {
  IpData* d = IpDataOf(this);
  const BYTE v[4] = {f0, f1, f2, f3};
  d->quiet = true;
  for (int i = 0; i < 4; ++i)
    if (d->field[i]) d->field[i]->setText(QString::number(v[i]));
  d->quiet = false;
  uiqt::NotifyParent(this, EN_CHANGE);
}

void CIPAddressCtrl::SetFieldFocus(WORD nField) {
  IpData* d = IpDataOf(this);
  if (nField < 4 && d->field[nField]) {
    d->field[nField]->setFocus();
    d->field[nField]->selectAll();
  }
}

void CIPAddressCtrl::SetFieldRange(int nField, BYTE nLower, BYTE nUpper) {
  IpData* d = IpDataOf(this);
  if (nField < 0 || nField > 3) return;
  d->lo[nField] = nLower;
  d->hi[nField] = nUpper;
  if (d->field[nField]) d->field[nField]->setValidator(new QIntValidator(nLower, nUpper, d->field[nField]));
}
