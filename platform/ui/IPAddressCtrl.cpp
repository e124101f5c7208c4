#include "platform/ui/IPAddressCtrl.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QFrame>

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
};

IpData* IpDataOf(const CWnd* w) {
  WndState* st = w->GetState();
  if (!st->data) st->data = std::make_shared<IpData>();
  return static_cast<IpData*>(st->data.get());
}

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
    e->setFocusPolicy((cs.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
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
      // Three digits move on to the next field.
      if (t.size() == 3 && i < 3 && d->field[i]->hasFocus()) d->field[i + 1]->setFocus();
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
