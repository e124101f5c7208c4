#include "platform/ui/qt/QtAccessible.h"

#include <QAccessibleWidget>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "platform/ui/DC.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/qt/QtControls.h"
#include "platform/ui/qt/QtDC.h"
#include "platform/ui/qt/QtUtil.h"

namespace uiqt {

namespace {

// The dynamic property that carries a widget's kind for the factory.
constexpr char kRoleProperty[] = "vtAccessibleRole";

// Plain widgets and dialogs that carry a kind get an interface of that
// kind; everything else is left to Qt's own factory.
QAccessibleInterface* LayerFactory(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  if (QAccessibleInterface* own = WndAccessible(static_cast<QWidget*>(object))) return own;
  const QVariant role = object->property(kRoleProperty);
  if (!role.isValid()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), static_cast<QAccessible::Role>(role.toInt()));
}

thread_local DrawnTextCapture* t_capture = nullptr;

}  // namespace

void InstallAccessibleFactory() {
  static bool done = false;
  if (done) return;
  done = true;
  QAccessible::installFactory(LayerFactory);
}

void SetAccessibleRole(QWidget* w, QAccessible::Role role) {
  if (w) w->setProperty(kRoleProperty, static_cast<int>(role));
}

QString AccessibleText(const CString& text, bool noPrefix) {
  const QString s = Q(text);
  if (noPrefix) return s;
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] != u'&') {
      out += s[i];
    } else if (i + 1 < s.size() && s[i + 1] == u'&') {
      out += u'&';
      ++i;
    }  // a lone '&' only marks the letter after it
  }
  return out;
}

void SetAccessibleText(QWidget* w, const CString& text, bool noPrefix) {
  if (!w) return;
  const QString name = AccessibleText(text, noPrefix);
  if (w->accessibleName() == name) return;
  w->setAccessibleName(name);
  // Announced here too: not every Qt version announces the change itself.
  QAccessibleEvent event(w, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

void SetAccessibleDescription(QWidget* w, const CString& text) {
  if (!w) return;
  const QString description = Q(text);
  if (w->accessibleDescription() == description) return;
  w->setAccessibleDescription(description);
  QAccessibleEvent event(w, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

DrawnTextCapture::DrawnTextCapture() : m_outer(t_capture) { t_capture = this; }

DrawnTextCapture::~DrawnTextCapture() { t_capture = m_outer; }

bool CapturingDrawnText() { return t_capture != nullptr; }

namespace {
AnnounceHook g_hook = nullptr;
}  // namespace

bool AccessibilityListening() { return g_hook || QAccessible::isActive(); }

void Announce(QAccessibleEvent* event) {
  if (g_hook) g_hook(event);
  QAccessible::updateAccessibility(event);
}

AnnounceHook SetAnnounceHook(AnnounceHook hook) {
  AnnounceHook before = g_hook;
  g_hook = hook;
  return before;
}

void NoteDrawnText(const QString& text) {
  if (!t_capture) return;
  const QString piece = text.simplified();
  if (piece.isEmpty()) return;
  if (!t_capture->m_text.isEmpty()) t_capture->m_text += u' ';
  t_capture->m_text += piece;
}

QString OwnerDrawnItemText(CWnd* ctl, UINT ctlType, int itemID, ULONG_PTR itemData, QSize size) {
  // A row drawn while another is being read (an owner that asks its list
  // for texts while drawing) is not read again.
  static thread_local bool busy = false;
  if (!ctl || busy || size.isEmpty()) return QString();
  busy = true;
  QImage scratch(size, QImage::Format_RGB32);
  scratch.fill(Qt::white);
  QPainter painter(&scratch);
  DrawnTextCapture capture;
  {
    CDC dc;
    DcAttachPainter(&dc, &painter, ctl);
    SendDrawItem(ctl, ctlType, itemID, ODA_DRAWENTIRE, 0, &dc, CRect(0, 0, size.width(), size.height()), itemData);
    DcDetach(&dc);
  }
  busy = false;
  return capture.Text();
}

}  // namespace uiqt
