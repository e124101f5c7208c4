/*
 * Drives the layer's windows from tests as a user would: it sends Qt mouse and key events to the
 * widgets behind CWnd objects, pumps the event loop, reads back texts, menus, trees and layout,
 * and answers modals. InitUi must run first; it creates the application and installs a modal hook
 * that fails the test on any modal. ModalScript and ModalAnswers replace that hook while they live
 * and put the former one back at their end. Their answers are posted as timers, so they run inside
 * the modal's own event loop. Helpers that cannot find their target mostly report a test failure
 * and carry on, so a test does not stop there.
 */
#include "platform/ui/testing/UiHarness.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyle>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

#include <deque>

#include "platform/core/Clock.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/qt/QtApp.h"
#include "platform/ui/qt/QtHeader.h"
#include "platform/ui/qt/QtUtil.h"
#include "platform/ui/qt/QtWnd.h"
#include "platform/ui/Edit.h"
#include "platform/ui/GdiObject.h"

namespace uitest {

namespace {

const char* KindName(ModalKind k) {
  switch (k) {
    case ModalKind::Dialog: return "dialog";
    case ModalKind::PropertySheet: return "sheet";
    case ModalKind::MessageBox: return "message box";
    case ModalKind::FileDialog: return "file dialog";
    case ModalKind::FolderDialog: return "folder dialog";
    case ModalKind::ColorDialog: return "colour dialog";
    case ModalKind::FontDialog: return "font dialog";
    case ModalKind::PrintDialog: return "print dialog";
    case ModalKind::PopupMenu: return "pop-up menu";
    case ModalKind::Tracker: return "tracker";
  }
  return "modal";
}

// A message box captioned Save with the text Quit? becomes: message box "Save" "Quit?". Failure
// messages use this form, and so do the lines of Seen(), so a change here changes what tests
// compare with.
CString Describe(const ModalInfo& info) {
  CString s;
  s.Format("%s \"%s\" \"%s\"", KindName(info.kind), info.caption.GetString(), info.text.GetString());
  return s;
}

// How a modal nobody answers is closed.
void CloseUnanswered(ModalInfo& info) {
  // A modal that has already gone, or that gives no way to end it, is left alone. A pop-up menu
  // ends with 0, meaning no command; the other kinds end as cancelled.
  if (!*info.alive || !info.end) return;
  info.end(info.kind == ModalKind::PopupMenu ? 0 : IDCANCEL);
}

// Closes a modal that is still open after the time-out, failing the test.
void ArmWatchdog(ModalInfo& info, int timeoutMs, const CString& what) {
  // p may be used only while the modal is open. The alive handle is copied into the timer so that
  // the flag can be asked before p is touched.
  ModalInfo* p = &info;
  auto alive = info.alive;
  // The timer is not stopped when the modal is answered; it then finds the flag cleared and does
  // nothing.
  QTimer::singleShot(static_cast<int>(ScaleTimeout(static_cast<DWORD>(timeoutMs))), qApp, [p, alive, what] {
    if (!*alive) return;
    ADD_FAILURE() << "modal not answered in time: " << what.GetString();
    CloseUnanswered(*p);
  });
}

// The guard of InitUi: every modal is unexpected.
void Guard(ModalInfo& info) {
  CString what = Describe(info);
  ModalInfo* p = &info;
  auto alive = info.alive;
  // A zero timer fires once an event loop runs, which is the modal's own. Ending the modal
  // straight from the hook would come before that loop has started.
  QTimer::singleShot(0, qApp, [p, alive, what] {
    if (!*alive) return;
    ADD_FAILURE() << "unexpected " << what.GetString();
    CloseUnanswered(*p);
  });
}

Qt::MouseButton QtButton(Button b) {
  switch (b) {
    case Button::Right: return Qt::RightButton;
    case Button::Middle: return Qt::MiddleButton;
    default: return Qt::LeftButton;
  }
}

// MK_ flags cover Shift and Control; the bit 0x100 stands for Alt here and in SendVirtualKey.
Qt::KeyboardModifiers QtMods(UINT mk) {
  Qt::KeyboardModifiers m;
  if (mk & MK_SHIFT) m |= Qt::ShiftModifier;
  if (mk & MK_CONTROL) m |= Qt::ControlModifier;
  if (mk & 0x100) m |= Qt::AltModifier;
  return m;
}

// The buttons pressed through SendMouse and not yet released. They are kept between calls and for
// all windows, so a move between MouseDown and MouseUp reports the button as held without being
// told.
Qt::MouseButtons g_held;

// Delivers a mouse event at a client point of a window: to the widget under
// the point, or to the widget that holds the mouse.
void SendMouse(CWnd* wnd, QEvent::Type type, CPoint at, Qt::MouseButton button, UINT mk) {
  QWidget* client = wnd ? wnd->GetClientWidget() : nullptr;
  if (!client) {
    ADD_FAILURE() << "no window for mouse input";
    return;
  }
  // Goes through screen coordinates because the widget that gets the event may be another than the
  // client the point was given for; it is mapped back into the target below.
  QPoint global = client->mapToGlobal(QPoint(at.x, at.y));
  // The target is chosen in this order: Qt's mouse grabber, the layer's capture window, the child
  // under the point, the client itself. A drag therefore stays with the window that captured the
  // mouse, wherever the point lies.
  QWidget* target = QWidget::mouseGrabber();
  // Offscreen the layer's capture is not Qt's grab: a window that captured
  // the mouse gets it here as it would on a display.
  if (!target)
    if (CWnd* capture = CWnd::GetCapture(); capture && capture->GetClientWidget()) target = capture->GetClientWidget();
  if (!target) {
    target = client->childAt(QPoint(at.x, at.y));
    // Children that let the mouse through are not targets.
    while (target && target != client && target->testAttribute(Qt::WA_TransparentForMouseEvents))
      target = target->parentWidget();
    if (!target) target = client;
  }
  // Changed before the event is built, so a press lists its own button among the held ones and a
  // release no longer does, as Qt's own events have it.
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) g_held |= button;
  if (type == QEvent::MouseButtonRelease) g_held &= ~button;
  Qt::MouseButtons held = g_held;
  // Buttons named in mk count for this event alone; g_held is left as it was.
  if (mk & MK_LBUTTON) held |= Qt::LeftButton;
  if (mk & MK_RBUTTON) held |= Qt::RightButton;
  QPointF local = target->mapFromGlobal(global);
  // A move has no button of its own, only held ones; press and release name the button that
  // changed.
  QMouseEvent ev(type, local, local, global, type == QEvent::MouseMove ? Qt::NoButton : button, held, QtMods(mk));
  QApplication::sendEvent(target, &ev);
}

// Both cases of a letter give the same key: 'b' and 'B' are Key_A + 1, Key_B. The case travels in
// the event's text, and in Shift where the caller sets it.
Qt::Key KeyOfChar(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<Qt::Key>(Qt::Key_A + (c - 'a'));
  if (c >= 'A' && c <= 'Z') return static_cast<Qt::Key>(Qt::Key_A + (c - 'A'));
  if (c >= '0' && c <= '9') return static_cast<Qt::Key>(Qt::Key_0 + (c - '0'));
  switch (c) {
    case ' ': return Qt::Key_Space;
    case '\r': case '\n': return Qt::Key_Return;
    case '\t': return Qt::Key_Tab;
    case '\b': return Qt::Key_Backspace;
    case '.': return Qt::Key_Period;
    case ',': return Qt::Key_Comma;
    case '-': return Qt::Key_Minus;
    default:
      // Other printable ASCII keys are numbered by their character ('~' is
      // Qt::Key_AsciiTilde), as a keyboard sends them.
      if (c > 0x20 && c < 0x7F) return static_cast<Qt::Key>(static_cast<unsigned char>(c));
      // Control characters not listed above and bytes beyond ASCII have no key here; the event's
      // text still carries the character.
      return Qt::Key_unknown;
  }
}

}  // namespace

// Qt's offscreen platform says so each time a window asks for something
// only a screen has (raising, grabbing, size hints); that is expected here.
QtMessageHandler g_previousHandler = nullptr;
void QuietOffscreen(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
  // Only warnings with this beginning are dropped. Everything else goes to the handler that was
  // there before, or to Qt's own output when there was none.
  if (type == QtWarningMsg && msg.startsWith(QLatin1String("This plugin does not support"))) return;
  if (g_previousHandler) g_previousHandler(type, ctx, msg);
  else qt_message_output(type, ctx, msg);
}

// May be called any number of times; the hook and the message handler are installed on the first
// call only. A second installation would make QuietOffscreen its own predecessor and call itself
// without end, and would push out the hook of a ModalScript in use.
void InitUi() {
  uiqt::EnsureUiApplication();
  static bool guarded = false;
  if (!guarded) {
    guarded = true;
    SetModalHook(Guard);
    g_previousHandler = qInstallMessageHandler(QuietOffscreen);
  }
}

namespace {

// How often a wait looks again when nothing happens: what no event
// announces (a file another process writes, a flag a thread sets) is seen
// within this many real milliseconds.
constexpr int kLookMs = 1;

// Wakes the waits below at least every kLookMs while it lives. Between
// events a wait sleeps in the event loop rather than spinning round it: a
// spinning wait takes a processor from the tests that run beside it.
class CLookTimer {
 public:
  // Nothing is connected to the timer: its event alone is enough to end a WaitForMoreEvents sleep.
  // Without it a wait on something that posts no event could sleep past its time limit.
  CLookTimer() {
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.start(kLookMs);
  }

 private:
  QTimer m_timer;
};

// Handles what is waiting; with `sleep`, first waits for the next event
// (at the latest the look timer's).
void Turn(bool sleep) {
  QCoreApplication::processEvents(sleep ? QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents
                                        : QEventLoop::AllEvents);
}

}  // namespace

// With 0, the default, it makes one pass over what is waiting and does not sleep. With a positive
// time it keeps handling events until the scaled time is over, even when nothing happens.
void Drain(int ms) {
  const qint64 real = ms > 0 ? static_cast<qint64>(ScaleTimeout(static_cast<DWORD>(ms))) : 0;
  QElapsedTimer t;
  t.start();
  CLookTimer look;
  // The first pass must not sleep, or a plain Drain() with an empty queue would wait for the look
  // timer.
  bool sleep = false;
  do {
    Turn(sleep);
    // processEvents alone leaves deleteLater() requests waiting, so they are sent by hand; objects
    // deleted that way are gone when Drain returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    sleep = true;
  } while (t.elapsed() < real);
}

bool WaitFor(const std::function<bool()>& pred, int timeoutMs) {
  // At least 1 ms before scaling, so that a zero or negative time-out does not turn into a huge
  // number in the cast to DWORD.
  const qint64 real = static_cast<qint64>(ScaleTimeout(static_cast<DWORD>(std::max(timeoutMs, 1))));
  QElapsedTimer t;
  t.start();
  CLookTimer look;
  bool sleep = false;
  // The condition is asked before the clock. One that already holds returns without handling any
  // event, and one that came true during the last sleep still counts although the time is up.
  while (!pred()) {
    if (t.elapsed() > real) return false;
    Turn(sleep);
    sleep = true;
  }
  return true;
}

// A missing control is reported here once; the null then passes through helpers such as Click and
// Type, which ignore it.
CWnd* Item(CWnd& parent, int id) {
  CWnd* w = parent.GetDlgItem(id);
  if (!w) ADD_FAILURE() << "no control with id " << id;
  return w;
}

QWidget* InputWidget(CWnd* wnd) {
  if (!wnd) return nullptr;
  QWidget* w = wnd->GetWidget();
  // An editable combo box takes its keys in the line edit inside it; without one, the box itself
  // gets them.
  if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) return c->lineEdit();
  return w;
}

void MouseDown(CWnd* wnd, CPoint at, Button b, UINT mk) { SendMouse(wnd, QEvent::MouseButtonPress, at, QtButton(b), mk); }
void MouseUp(CWnd* wnd, CPoint at, Button b, UINT mk) { SendMouse(wnd, QEvent::MouseButtonRelease, at, QtButton(b), mk); }
void MouseMove(CWnd* wnd, CPoint at, UINT mk) { SendMouse(wnd, QEvent::MouseMove, at, Qt::NoButton, mk); }

void ClickAt(CWnd* wnd, CPoint at, Button b, UINT mk) {
  MouseDown(wnd, at, b, mk);
  MouseUp(wnd, at, b, mk);
}

void Click(CWnd* wnd, Button b) {
  if (!wnd) return;
  CRect rc;
  // The centre is taken in client coordinates, which is what ClickAt expects.
  wnd->GetClientRect(&rc);
  ClickAt(wnd, rc.CenterPoint(), b);
}

// Hidden top-level widgets are left out; a visible one without a title gives an empty string.
std::vector<CString> VisibleWindows() {
  std::vector<CString> captions;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible()) captions.push_back(uiqt::C(w->windowTitle()));
  }
  return captions;
}

// The order Qt sends for a real double click: a full first click, then a double-click event in
// place of the second press, then its release. Handlers that select on the first press see it
// before the double click.
void DoubleClickAt(CWnd* wnd, CPoint at) {
  SendMouse(wnd, QEvent::MouseButtonPress, at, Qt::LeftButton, 0);
  SendMouse(wnd, QEvent::MouseButtonRelease, at, Qt::LeftButton, 0);
  SendMouse(wnd, QEvent::MouseButtonDblClick, at, Qt::LeftButton, 0);
  SendMouse(wnd, QEvent::MouseButtonRelease, at, Qt::LeftButton, 0);
}

void Click(CWnd& parent, int id) {
  CWnd* w = Item(parent, id);
  if (!w) return;
  // Reports the disabled control but still sends the click, so the test also shows what the window
  // does with it.
  if (!w->IsWindowEnabled()) ADD_FAILURE() << "clicking disabled control " << id;
  Click(w);
}

// All events go to the window the drag began in, in its own coordinates, because that window holds
// the mouse during a drag. The end point is given in the other window and crosses over through the
// screen.
void Drag(CWnd* from, CPoint a, CWnd* to, CPoint b, int steps) {
  MouseDown(from, a, Button::Left);
  CPoint ga = a, gb = b;
  from->ClientToScreen(&ga);
  to->ClientToScreen(&gb);
  for (int i = 1; i <= steps; ++i) {
    // Multiplying before dividing puts the last step exactly on the end point: from x 100 to 200
    // in 4 steps the moves go to 125, 150, 175 and 200. With 0 steps there is no move, only press
    // and release.
    CPoint g(ga.x + (gb.x - ga.x) * i / steps, ga.y + (gb.y - ga.y) * i / steps);
    CPoint local = g;
    from->ScreenToClient(&local);
    MouseMove(from, local, MK_LBUTTON);
  }
  CPoint end = gb;
  from->ScreenToClient(&end);
  MouseUp(from, end, Button::Left);
}

CWnd* FocusIn(CWnd& window) {
  QWidget* w = window.GetWidget();
  // Asks the top-level window for its focus widget rather than the application, so the answer also
  // holds for a window that is not active. A focus widget inside a composite control is led back
  // to the control's window by WndOf.
  QWidget* focus = w ? w->window()->focusWidget() : nullptr;
  return focus ? uiqt::WndOf(focus) : nullptr;
}

namespace {

// Sends a virtual key's press and release to a widget, with the text the
// key produces.
void SendVirtualKey(QWidget* target, UINT vk, UINT mods) {
  if (!target) return;
  int key = 0;
  // Virtual key codes of capital letters and digits are their ASCII codes, and Qt numbers those
  // keys the same way, so no table is needed.
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) key = static_cast<int>(vk);
  else {
    switch (vk) {
      case VK_RETURN: key = Qt::Key_Return; break;
      case VK_ESCAPE: key = Qt::Key_Escape; break;
      case VK_TAB: key = Qt::Key_Tab; break;
      case VK_SPACE: key = Qt::Key_Space; break;
      case VK_BACK: key = Qt::Key_Backspace; break;
      case VK_DELETE: key = Qt::Key_Delete; break;
      case VK_INSERT: key = Qt::Key_Insert; break;
      case VK_LEFT: key = Qt::Key_Left; break;
      case VK_RIGHT: key = Qt::Key_Right; break;
      case VK_UP: key = Qt::Key_Up; break;
      case VK_DOWN: key = Qt::Key_Down; break;
      case VK_HOME: key = Qt::Key_Home; break;
      case VK_END: key = Qt::Key_End; break;
      case VK_PRIOR: key = Qt::Key_PageUp; break;
      case VK_NEXT: key = Qt::Key_PageDown; break;
      case VK_F1: key = Qt::Key_F1; break;
      case VK_APPS: key = Qt::Key_Menu; break;
      default:
        // Reached by F2 to F12: VK_F5 is VK_F1 + 4 and becomes Key_F1 + 4. A code known to neither
        // place leaves key at 0, and the event is sent with that and no text.
        if (vk >= VK_F1 && vk <= VK_F12) key = Qt::Key_F1 + static_cast<int>(vk - VK_F1);
        break;
    }
  }
  // Qt's editors insert the event's text, not its key, so it must be what a keyboard would give.
  // Letters are lower case unless Shift is held: Key_A is 65, and 65 + 32 is 'a'.
  QString text;
  if (key == Qt::Key_Return) text = QStringLiteral("\r");
  else if (key == Qt::Key_Escape) text = QString(QChar(0x1B));
  else if (key == Qt::Key_Space) text = QStringLiteral(" ");
  else if (key == Qt::Key_Tab) text = QStringLiteral("\t");
  else if (key == Qt::Key_Backspace) text = QString(QChar(8));
  else if (key >= Qt::Key_A && key <= Qt::Key_Z) text = QString(QChar((mods & MK_SHIFT) ? key : key + 32));
  else if (key >= Qt::Key_0 && key <= Qt::Key_9) text = QString(QChar(key));
  // With Control a letter yields its control character: Ctrl+C is 67 - 65 + 1 = 3. Other keys with
  // Control or Alt, and letters with Alt alone, carry no text, so nothing is typed into an edit.
  if (mods & (MK_CONTROL | 0x100)) {
    if ((mods & MK_CONTROL) && key >= Qt::Key_A && key <= Qt::Key_Z) text = QString(QChar(key - Qt::Key_A + 1));
    else text.clear();
  }
  // The press may destroy the widget, for instance when Return closes its dialog; the release is
  // sent only if it is still there.
  QPointer<QWidget> guard(target);
  QKeyEvent press(QEvent::KeyPress, key, QtMods(mods), text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, QtMods(mods), text);
  if (guard) QApplication::sendEvent(target, &release);
}

}  // namespace

void Key(CWnd* wnd, UINT vk, UINT mods) { SendVirtualKey(InputWidget(wnd), vk, mods); }

// Sends to whatever has the keyboard. When the application reports no focus widget, the active
// modal window is asked for its own, or else the active window; with none of these nothing is
// sent.
void KeyHere(UINT vk, UINT mods) {
  QWidget* target = QApplication::focusWidget();
  if (!target)
    if (QWidget* top = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow())
      target = top->focusWidget();
  SendVirtualKey(target, vk, mods);
}

// Adds to what the control holds, at its caret; Retype clears it first. The text is read as
// Latin-1, one key press a byte, so UTF-8 texts belong in TypeUtf8.
void Type(CWnd* wnd, const char* text) {
  if (!wnd || !text) return;
  wnd->SetFocus();
  QPointer<QWidget> target = InputWidget(wnd);
  // The target is checked again for each character, since a key may close the window; the rest of
  // the text is then dropped.
  for (const char* p = text; *p && target; ++p) {
    QString t(QChar(static_cast<unsigned char>(*p)));
    Qt::Key k = KeyOfChar(*p);
    // Shift goes with capital letters only; a character such as '!' is sent without a modifier and
    // is told by its text.
    Qt::KeyboardModifiers mods = (*p >= 'A' && *p <= 'Z') ? Qt::ShiftModifier : Qt::NoModifier;
    // A line break is typed as the Return key, whose text is a carriage return.
    if (*p == '\n') t = QStringLiteral("\r");
    QKeyEvent press(QEvent::KeyPress, k, mods, t);
    QApplication::sendEvent(target, &press);
    if (!target) break;
    QKeyEvent release(QEvent::KeyRelease, k, mods, t);
    QApplication::sendEvent(target, &release);
  }
}

void Type(CWnd& parent, int id, const char* text) { Type(Item(parent, id), text); }

namespace {

// Selects all of an edit's text and deletes it, as a user would.
CWnd* ClearedEdit(CWnd& parent, int id) {
  CWnd* w = Item(parent, id);
  if (!w) return nullptr;
  w->SetFocus();
  // The message selects all the text in a window that understands EM_SETSEL. The line edit, which
  // may be the one inside a combo box, is also selected directly, since Delete is sent to that
  // widget.
  w->SendMessage(EM_SETSEL, 0, -1);
  if (auto* e = qobject_cast<QLineEdit*>(InputWidget(w))) e->selectAll();
  Key(w, VK_DELETE);
  return w;
}

}  // namespace

void Retype(CWnd& parent, int id, const char* text) {
  if (CWnd* w = ClearedEdit(parent, id)) Type(w, text);
}

// Decodes before typing, so a character of several bytes is one key press: the bytes C3 9C arrive
// as the single character U+00DC, not as two.
void TypeUtf8(CWnd* wnd, const char* utf8) {
  if (!wnd || !utf8) return;
  wnd->SetFocus();
  QPointer<QWidget> target = InputWidget(wnd);
  const QString text = QString::fromUtf8(utf8);
  for (qsizetype i = 0; i < text.size() && target; ++i) {
    const QString t(text[i]);
    // A character beyond ASCII becomes 0 here, because a cast to char would cut its code and could
    // name the wrong key.
    const char ch = text[i].unicode() < 0x80 ? static_cast<char>(text[i].unicode()) : 0;
    const Qt::Key k = ch ? KeyOfChar(ch) : Qt::Key_unknown;
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, t);
    QApplication::sendEvent(target, &press);
    if (!target) break;
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, t);
    QApplication::sendEvent(target, &release);
  }
}

// Types as after tabbing into the control: what the first field holds is selected and the first
// character replaces it. Unlike Type, it looks up the focus anew for each character, so a control
// that moves the focus between its fields gets the rest of the text in the next one.
void TypeOver(CWnd* wnd, const char* utf8) {
  if (!wnd || !utf8) return;
  QWidget* w = InputWidget(wnd);
  if (!w) return;
  // Where Tab would land inside the control: itself, or its first field.
  QWidget* land = (w->focusPolicy() & Qt::TabFocus) ? w : nullptr;
  if (!land)
    for (QWidget* c : w->findChildren<QWidget*>())
      if (c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)) {
        land = c;
        break;
      }
  if (!land) land = w;
  // setFocus on a widget of an inactive window still makes it that window's focus widget, which is
  // what the loop below reads, so the typing does not depend on the activation succeeding.
  if (QWidget* top = land->window()) top->activateWindow();
  land->setFocus(Qt::TabFocusReason);
  if (auto* e = qobject_cast<QLineEdit*>(land)) e->selectAll();
  const QString text = QString::fromUtf8(utf8);
  // The keys go where the window's keyboard focus is (the window need
  // not be the active one: a dialog under a script may not be).
  QPointer<QWidget> top = land->window();
  for (QChar c : text) {
    QWidget* target = top ? top->focusWidget() : nullptr;
    // When the window names no focus widget, the keys fall back to the field found at the start.
    if (!target) target = land;
    const char ch = c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : 0;
    const Qt::Key k = ch ? KeyOfChar(ch) : Qt::Key_unknown;
    const QString t = ch == '\n' ? QStringLiteral("\r") : QString(c);
    const Qt::KeyboardModifiers mods = (ch >= 'A' && ch <= 'Z') ? Qt::ShiftModifier : Qt::NoModifier;
    QPointer<QWidget> guard(target);
    QKeyEvent press(QEvent::KeyPress, k, mods, t);
    QApplication::sendEvent(target, &press);
    // The field vanished on the press: its release is skipped, and the next character goes to
    // whatever has the focus then.
    if (!guard) continue;
    QKeyEvent release(QEvent::KeyRelease, k, mods, t);
    QApplication::sendEvent(target, &release);
  }
}

void TypeOver(CWnd& parent, int id, const char* utf8) { TypeOver(Item(parent, id), utf8); }

void RetypeUtf8(CWnd& parent, int id, const char* utf8) {
  if (CWnd* w = ClearedEdit(parent, id)) TypeUtf8(w, utf8);
}

void TypeAddress(CWnd& parent, int id, const char* dotted) {
  CWnd* w = Item(parent, id);
  if (!w || !dotted) return;
  // An address control is recognised by the four line edits inside it; another number is reported
  // as the wrong kind of control.
  const QList<QLineEdit*> fields = w->GetWidget()->findChildren<QLineEdit*>();
  if (fields.size() != 4) {
    ADD_FAILURE() << "control " << id << " is not an IP address control";
    return;
  }
  const QStringList parts = QString::fromLatin1(dotted).split(QLatin1Char('.'));
  // A whole address is typed as a user types it, over what the fields hold.
  if (parts.size() == 4 && !parts.contains(QString())) {
    TypeOver(w, dotted);
    return;
  }
  for (int i = 0; i < 4; ++i) {
    QLineEdit* field = fields[i];
    field->setFocus();
    field->selectAll();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(field, &del);
    // Missing and empty parts leave their field cleared: "10..0.1" empties the second field, and
    // "10.0" the last two.
    const QString part = i < parts.size() ? parts[i] : QString();
    for (QChar c : part) {
      // The parts must be made of digits, as the key is counted from Key_0: '7' gives Key_7.
      QKeyEvent press(QEvent::KeyPress, Qt::Key(Qt::Key_0 + c.digitValue()), Qt::NoModifier, QString(c));
      QApplication::sendEvent(field, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key(Qt::Key_0 + c.digitValue()), Qt::NoModifier, QString(c));
      QApplication::sendEvent(field, &release);
    }
  }
}

void PickCombo(CWnd& parent, int id, int index) {
  CWnd* w = Item(parent, id);
  auto* c = w ? qobject_cast<QComboBox*>(w->GetWidget()) : nullptr;
  if (!c) {
    ADD_FAILURE() << "control " << id << " is not a combo box";
    return;
  }
  // Tested first because setCurrentIndex does not refuse an index out of range; it would clear the
  // selection or do nothing useful for the test.
  if (index < 0 || index >= c->count()) {
    ADD_FAILURE() << "combo box " << id << " has no item " << index;
    return;
  }
  // As a user choosing from the dropped list: the selection changes, then
  // the choice is reported.
  c->setCurrentIndex(index);
  // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted by
  // hand; otherwise handlers of that signal would hear nothing. It is sent also when the item was
  // already the current one.
  emit c->activated(index);
}

void PickCombo(CWnd& parent, int id, const char* text) {
  CWnd* w = Item(parent, id);
  auto* c = w ? qobject_cast<QComboBox*>(w->GetWidget()) : nullptr;
  // MatchFixedString compares the whole text without regard to case, so "cam 1" finds "CAM 1" but
  // "cam" does not. The first match is taken.
  int i = c ? c->findText(uiqt::Q(text), Qt::MatchFixedString) : -1;
  if (i < 0) {
    ADD_FAILURE() << "combo box " << id << " has no item \"" << (text ? text : "") << "\"";
    return;
  }
  PickCombo(parent, id, i);
}

namespace {
CPoint ListItemPoint(CWnd* w, int index, bool* ok) {
  auto* l = w ? qobject_cast<QListWidget*>(w->GetWidget()) : nullptr;
  *ok = false;
  if (!l || index < 0 || index >= l->count()) return CPoint();
  // Scrolled before the rectangle is read: visualItemRect is in the viewport's coordinates, so a
  // rectangle taken earlier would be wrong after the scroll.
  l->scrollToItem(l->item(index));
  QRect r = l->visualItemRect(l->item(index));
  *ok = true;
  // Close to the left edge rather than in the middle, since a wide item's centre may lie outside
  // the visible part.
  return CPoint(r.left() + 4, r.center().y());
}
}  // namespace

void PickList(CWnd& parent, int id, int index) {
  CWnd* w = Item(parent, id);
  bool ok;
  CPoint p = ListItemPoint(w, index, &ok);
  if (!ok) {
    ADD_FAILURE() << "list " << id << " has no item " << index;
    return;
  }
  // The item is chosen by a real click, so the list's own mouse handling and its notifications
  // run, unlike a selection set from code.
  ClickAt(w, p);
}

void DoubleClickList(CWnd& parent, int id, int index) {
  CWnd* w = Item(parent, id);
  bool ok;
  CPoint p = ListItemPoint(w, index, &ok);
  if (!ok) {
    ADD_FAILURE() << "list " << id << " has no item " << index;
    return;
  }
  DoubleClickAt(w, p);
}

void Tick(CWnd& parent, int id, bool on) {
  CWnd* w = Item(parent, id);
  if (!w) return;
  // Clicks until the state is the wanted one, up to three times, as a three-state box may pass
  // through its middle state first. A box already in that state gets no click, and the middle
  // state counts as not checked.
  for (int i = 0; i < 3 && (w->SendMessage(BM_GETCHECK) == BST_CHECKED) != on; ++i) Click(w);
  if ((w->SendMessage(BM_GETCHECK) == BST_CHECKED) != on) ADD_FAILURE() << "check box " << id << " did not change";
}

CString Text(CWnd* wnd) {
  CString s;
  if (wnd) wnd->GetWindowText(s);
  return s;
}

CString Text(CWnd& parent, int id) { return Text(Item(parent, id)); }

bool ShowsWholeText(CWnd* wnd) {
  QWidget* w = wnd ? wnd->GetWidget() : nullptr;
  if (!w) return false;
  // A check box or radio button asks for its box and its whole text.
  if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) return w->sizeHint().width() <= w->width();
  // Anything else that shows a text (a push button, a label, a group box's
  // title) needs the text's advance and a small margin on each side.
  CString text;
  wnd->GetWindowText(text);
  // A doubled "&&" shows as one ampersand and a single '&' marks the access key and takes no room.
  // The pair is parked as \x01 while the marks are removed: "&Save && Close" is measured as "Save
  // & Close". Removing the marks first would lose the shown ampersand.
  text.Replace("&&", "\x01");
  text.Remove('&');
  text.Replace("\x01", "&");
  constexpr int kMargin = 4;
  // A text 50 pixels wide needs a widget of at least 50 + 2 * 4 = 58.
  return w->fontMetrics().horizontalAdvance(uiqt::Q(text)) + 2 * kMargin <= w->width();
}

// The middle state of a three-state box counts as not checked.
bool Checked(CWnd& parent, int id) { return parent.IsDlgButtonChecked(id) == BST_CHECKED; }

bool Enabled(CWnd& parent, int id) {
  // A missing control is reported by Item and also gives false, so a check that it is disabled
  // does not pass unnoticed.
  CWnd* w = Item(parent, id);
  return w && w->IsWindowEnabled();
}

bool Visible(CWnd& parent, int id) {
  CWnd* w = Item(parent, id);
  return w && w->IsWindowVisible();
}

namespace {

// Opens the menus of a bar one by one (as a user pointing at each does)
// until the action of a command turns up.
QAction* FindMenuAction(QMenu* menu, UINT id, int depth = 0) {
  // A null menu is normal here, since an entry of the bar may have none. The depth limit ends the
  // search in menus nested deeper than the search needs, or linked in a circle.
  if (!menu || depth > 8) return nullptr;
  // Emitted by hand so that handlers fill the menu and update its items as when it opens. The
  // actions must be read after it, because the handlers may replace them; for the same reason a
  // found action holds only until the menu is next filled.
  emit menu->aboutToShow();
  const auto actions = menu->actions();
  for (QAction* a : actions) {
    if (a->menu()) {
      if (QAction* found = FindMenuAction(a->menu(), id, depth + 1)) return found;
      continue;
    }
    // The command id is kept in the action's data. Without the isValid test an action that has no
    // data would read as 0 and match a search for id 0.
    if (!a->isSeparator() && a->data().isValid() && a->data().toUInt() == id) return a;
  }
  return nullptr;
}

QAction* FindMenuBarAction(CWnd& frame, UINT id) {
  // Works for a frame whose widget is a QMainWindow with a QMenuBar; for any other window the
  // command counts as not found.
  auto* main = qobject_cast<QMainWindow*>(frame.GetWidget());
  QMenuBar* bar = main ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
  if (!bar) return nullptr;
  const auto actions = bar->actions();
  for (QAction* a : actions)
    if (QAction* found = FindMenuAction(a->menu(), id)) return found;
  return nullptr;
}

QAction* FindToolAction(CWnd& frame, UINT id, QToolBar** barOut) {
  QWidget* w = frame.GetWidget();
  if (!w) return nullptr;
  const auto bars = w->findChildren<QToolBar*>();
  for (QToolBar* tb : bars) {
    // The tool bar widget carries its window handle in this property, which leads from the Qt
    // object back to the CToolBar that knows the command ids.
    const HWND h = static_cast<HWND>(tb->property("vt_hwnd").toULongLong());
    auto* bar = dynamic_cast<CToolBar*>(CWnd::FromHandlePermanent(h));
    if (!bar) continue;
    // The position among the bar's buttons is used as the position among the Qt actions, so both
    // must stay in the same order, separators included.
    int index = bar->CommandToIndex(id);
    if (index < 0) continue;
    const auto actions = tb->actions();
    if (index < actions.size()) {
      if (barOut) *barOut = tb;
      return actions[index];
    }
  }
  return nullptr;
}

}  // namespace

MenuItemState MenuItem(CWnd& frame, UINT id) {
  // A command that is not found leaves the state at its initial values. Looking it up lets the
  // menus update themselves, so enabled and checked are those a user would see on opening the
  // menu.
  MenuItemState st;
  QAction* a = FindMenuBarAction(frame, id);
  if (!a) return st;
  st.found = true;
  st.enabled = a->isEnabled();
  st.checked = a->isCheckable() && a->isChecked();
  QString t = a->text();
  // The shortcut hint after the tab is cut off: "Open\tCtrl+O" is reported as "Open". Access key
  // marks stay in the text.
  int tab = static_cast<int>(t.indexOf(u'\t'));
  st.text = uiqt::C(tab >= 0 ? t.left(tab) : t);
  return st;
}

bool ChooseMenu(CWnd& frame, UINT id) {
  QAction* a = FindMenuBarAction(frame, id);
  // A disabled command is refused, as a user could not choose it; trigger() is not called for it.
  if (!a || !a->isEnabled()) return false;
  a->trigger();
  Drain();
  return true;
}

bool HighlightMenu(CWnd& frame, UINT id) {
  QAction* a = FindMenuBarAction(frame, id);
  if (!a) return false;
  QMenu* menu = nullptr;
  // An action can belong to several objects; the first menu among them is the one to open.
  for (QObject* o : a->associatedObjects())
    if ((menu = qobject_cast<QMenu*>(o)) != nullptr) break;
  if (!menu) return false;
  // Opening the menu fills it anew: its item is looked up again.
  menu->popup(frame.GetWidget()->mapToGlobal(QPoint(0, 0)));
  Drain();
  const auto actions = menu->actions();
  for (QAction* item : actions)
    if (!item->isSeparator() && item->data().isValid() && item->data().toUInt() == id) {
      // Makes the item the current one, as pointing at it does, without choosing it. The menu is
      // left open; CloseMenus closes it.
      menu->setActiveAction(item);
      Drain();
      return true;
    }
  return false;
}

// Closes one pop-up a turn, starting with the active one, so sub-menus go before the menus that
// opened them. Draining afterwards lets deferred deletions run.
void CloseMenus() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  Drain();
}

ToolButtonState ToolButton(CWnd& frame, UINT id) {
  ToolButtonState st;
  QAction* a = FindToolAction(frame, id, nullptr);
  if (!a) return st;
  st.found = true;
  st.enabled = a->isEnabled();
  st.checked = a->isCheckable() && a->isChecked();
  st.tip = uiqt::C(a->toolTip());
  return st;
}

bool ClickToolButton(CWnd& frame, UINT id) {
  QToolBar* tb = nullptr;
  QAction* a = FindToolAction(frame, id, &tb);
  if (!a || !a->isEnabled()) return false;
  // Qt makes a widget for each action shown on the bar; the click is sent to it directly, without
  // SendMouse, and so does not touch g_held.
  QWidget* button = tb->widgetForAction(a);
  if (!button) return false;
  QPoint c = button->rect().center();
  QMouseEvent press(QEvent::MouseButtonPress, c, button->mapToGlobal(c), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(button, &press);
  // On a release the button that changed is named, but no button is held any more.
  QMouseEvent release(QEvent::MouseButtonRelease, c, button->mapToGlobal(c), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(button, &release);
  Drain();
  return true;
}

// ---------------------------------------------------------------------------
// Tree controls

CPoint TreeItemPoint(CTreeCtrl& tree, HTREEITEM item, int column) {
  // The point stays (0, 0) after a failure, and a caller that goes on will use it.
  CPoint point(0, 0);
  if (!TryTreeItemPoint(tree, item, column, &point))
    ADD_FAILURE() << "no tree item, or it went away while it was scrolled into view";
  return point;
}

// Gives a point for a click and reports an item it cannot reach by false instead of a test
// failure. It changes the tree's view: parents are opened and the item is scrolled to. The item
// handle must be valid at the call, but may go stale while events are handled.
bool TryTreeItemPoint(CTreeCtrl& tree, HTREEITEM item, int column, CPoint* point) {
  auto* v = qobject_cast<QTreeWidget*>(tree.GetWidget());
  auto* it = reinterpret_cast<QTreeWidgetItem*>(item);
  if (!v || !it) return false;
  // An item below a closed parent has no place on the screen, so all its ancestors are opened
  // first.
  for (QTreeWidgetItem* p = it->parent(); p; p = p->parent()) p->setExpanded(true);
  v->scrollToItem(it);
  // The events handled here may rebuild the tree: the item is held by its
  // index, which its removal invalidates.
  const QPersistentModelIndex index(v->indexFromItem(it));
  Drain();
  it = index.isValid() ? v->itemFromIndex(index) : nullptr;
  if (!it) return false;
  // Taken after the events have been handled, as scrolling and expanding change the rectangle.
  const QRect row = v->visualItemRect(it);
  int left = row.left(), right = row.right();
  // With a header or several columns, the column's section sets the limits. The larger left edge
  // wins, so in column 0 the indentation stays out: a row from 40 in a section from 0 to 199 gives
  // 40 to 199.
  if (!v->isHeaderHidden() || v->columnCount() > 1) {
    const int x = v->header()->sectionViewportPosition(column);
    left = std::max(left, x);
    right = x + v->header()->sectionSize(column) - 1;
  }
  if (column == 0) {
    // The label itself, not the indentation or the space after it.
    const int text = QFontMetrics(it->font(0)).horizontalAdvance(it->text(0));
    // At least 8 pixels, so an empty label still has a place to click. With left 40 and a text 50
    // wide the right edge is 90 and the point's x is 65.
    right = std::min(right, left + std::max(text, 8));
  }
  *point = CPoint((left + right) / 2, row.center().y());
  return true;
}

// A place near the lower left corner; it is empty only as long as the items do not reach down to
// the bottom of the window.
CPoint TreeEmptyPoint(CTreeCtrl& tree) {
  CRect rc;
  tree.GetClientRect(&rc);
  return CPoint(rc.left + 5, rc.bottom - 3);
}

void EditTreeLabel(CTreeCtrl& tree, HTREEITEM item, const char* text, bool commit) {
  // A click on the selected item would start the tree's own delayed edit.
  if (tree.GetSelectedItem() != item || !(tree.GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED))
    ClickAt(&tree, TreeItemPoint(tree, item));
  tree.SetFocus();
  Drain();
  // F2 goes to the tree, which has the focus by now; the edit it opens is fetched afterwards, once
  // the events are handled.
  Key(&tree, VK_F2);
  Drain();
  CEdit* edit = tree.GetEditControl();
  if (!edit) {
    ADD_FAILURE() << "no label edit opened";
    return;
  }
  if (auto* e = qobject_cast<QLineEdit*>(InputWidget(edit))) e->selectAll();
  Key(edit, VK_DELETE);
  Type(edit, text);
  // Asked again rather than reusing the earlier pointer, because typing may already have ended the
  // edit. Return keeps the new text and Escape drops it.
  if (CEdit* still = tree.GetEditControl()) Key(still, commit ? VK_RETURN : VK_ESCAPE);
  Drain();
}

// ---------------------------------------------------------------------------
// Pop-up menus and layout

CString DescribeMenu(HMENU menu) {
  // Writes a menu as one line to compare with: '|' between items, '-' for a separator, '~' before
  // a disabled item, '*' before a checked one, and a sub-menu in braces after its item. For
  // example "Open|-|~*Lock|More{Copy}". A handle without a menu gives an empty string.
  CMenu* m = CMenu::FromHandle(menu);
  if (!m) return CString();
  CString out;
  const UINT count = m->GetMenuItemCount();
  for (UINT i = 0; i < count; ++i) {
    if (i) out += "|";
    const UINT state = m->GetMenuState(i, MF_BYPOSITION);
    if (state & MF_SEPARATOR) {
      out += "-";
      continue;
    }
    CString text;
    m->GetMenuString(i, text, MF_BYPOSITION);
    // The marks come in a fixed order, '~' before '*', so a checked and disabled item has one
    // spelling only.
    if (state & (MF_GRAYED | MF_DISABLED)) out += "~";
    if (state & MF_CHECKED) out += "*";
    out += text;
    if (CMenu* sub = m->GetSubMenu(static_cast<int>(i))) out += "{" + DescribeMenu(sub->GetSafeHmenu()) + "}";
  }
  return out;
}

std::vector<CString> LayoutFaults(CWnd& topLevel) {
  std::vector<CString> faults;
  QWidget* top = topLevel.GetWidget();
  if (!top) return faults;
  const QRect screen(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  // The frame with title bar and borders must fit, not just the content.
  const QRect frame = top->frameGeometry();
  if (!screen.contains(frame)) {
    CString f;
    f.Format("window (%d,%d %dx%d) off the %dx%d screen", frame.x(), frame.y(), frame.width(), frame.height(),
             screen.width(), screen.height());
    faults.push_back(f);
  }
  std::function<void(QWidget*)> walk = [&](QWidget* parent) {
    // Goes down one level at a time, so each widget is compared with its direct parent, in whose
    // coordinates its geometry is given.
    const auto children = parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
      // Hidden children, pop-ups and empty ones show nothing.
      if (!child->isVisibleTo(top) || child->isWindow() || child->geometry().isEmpty()) continue;
      CWnd* wnd = uiqt::WndOf(child, false);
      // Only widgets that are themselves a window of the layer are reported; Qt's inner parts,
      // such as a viewport, are passed over but still searched for windows inside them.
      if (wnd && !parent->rect().contains(child->geometry())) {
        const CString name = uiqt::C(child->metaObject()->className());
        CString f;
        f.Format("control %d (%s) at (%d,%d %dx%d) outside its parent (%dx%d)", wnd->GetDlgCtrlID(),
                 name.GetString(), child->x(), child->y(), child->width(), child->height(), parent->width(),
                 parent->height());
        faults.push_back(f);
      }
      walk(child);
    }
  };
  walk(top);
  return faults;
}

std::vector<CString> CutHeadings(CWnd& window) {
  std::vector<CString> cut;
  QWidget* top = window.GetWidget();
  if (!top) return cut;
  for (QHeaderView* header : top->findChildren<QHeaderView*>()) {
    if (!header->isVisibleTo(top) || header->orientation() != Qt::Horizontal || !header->model()) continue;
    // Null for a plain Qt header, whose sections are then all measured by their text.
    const auto* own = dynamic_cast<const uiqt::VtHeaderView*>(header);
    const QFontMetrics metrics(header->font());
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int mark = header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
    for (int i = 0; i < header->count(); ++i) {
      if (header->isSectionHidden(i) || header->sectionSize(i) <= 0) continue;
      // An owner-drawn heading paints itself, so the width of the model's text says nothing about
      // it.
      if (own && static_cast<size_t>(i) < own->items.size() && (own->items[static_cast<size_t>(i)].fmt & HDF_OWNERDRAW))
        continue;
      const QString text = header->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
      if (text.isEmpty()) continue;
      // A text 60 wide with a margin of 4 needs 68. If this column also shows a sort mark 10 wide,
      // it needs 68 + 10 + 4 = 82.
      int needed = metrics.horizontalAdvance(text) + 2 * margin;
      if (header->isSortIndicatorShown() && header->sortIndicatorSection() == i) needed += mark + margin;
      if (needed <= header->sectionSize(i)) continue;
      CString f;
      f.Format("'%s' needs %d has %d", uiqt::C(text).GetString(), needed, header->sectionSize(i));
      cut.push_back(f);
    }
  }
  return cut;
}

bool ScreenshotPopup(const char* pngPath) {
  QWidget* popup = QApplication::activePopupWidget();
  if (!popup) {
    // Without an active pop-up, a visible top-level menu is taken instead; when there are several,
    // the last in Qt's list.
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops)
      if (qobject_cast<QMenu*>(w) && w->isVisible()) popup = w;
  }
  if (!popup) return false;
  return popup->grab().save(uiqt::Q(pngPath), "PNG");
}

QImage Grab(CWnd& wnd) {
  QWidget* w = wnd.GetWidget();
  // The null image tells Screenshot that there is nothing to save.
  if (!w) return {};
  return w->grab().toImage();
}

bool Screenshot(CWnd& wnd, const char* pngPath) {
  QImage img = Grab(wnd);
  return !img.isNull() && img.save(uiqt::Q(pngPath), "PNG");
}

// ---------------------------------------------------------------------------
// ModalScript

struct ModalScript::Impl {
  // One expected modal: match decides whether the modal is the one meant, act answers it, and
  // expected names it in failure messages.
  struct Entry {
    std::function<bool(const ModalInfo&)> match;
    std::function<void(ModalInfo&)> act;
    CString expected;
  };
  int timeoutMs;
  // The order is the order in which the modals must come; the front entry is the only one compared
  // with a new modal.
  std::deque<Entry> entries;
  std::vector<CString> seen;
  ModalHook previous;
};

ModalScript::ModalScript(int timeoutMs) : m_impl(std::make_unique<Impl>()) {
  // Comes before the hook is set, so that the one saved as previous is InitUi's guard or an outer
  // script's, and the destructor brings it back.
  InitUi();
  m_impl->timeoutMs = timeoutMs;
  Impl* impl = m_impl.get();
  // The hook holds a bare pointer to the Impl, which is valid because the destructor takes the
  // hook away. It only notes the modal and posts timers; it does not answer here, since the
  // modal's loop is not running yet.
  m_impl->previous = SetModalHook([impl](ModalInfo& info) {
    CString what = Describe(info);
    impl->seen.push_back(what);
    // Armed before the modal is matched, so it also covers an answer whose action returns without
    // closing the modal.
    ArmWatchdog(info, impl->timeoutMs, what);
    ModalInfo* p = &info;
    auto alive = info.alive;
    if (impl->entries.empty()) {
      QTimer::singleShot(0, qApp, [p, alive, what] {
        if (!*alive) return;
        ADD_FAILURE() << "unexpected " << what.GetString();
        CloseUnanswered(*p);
      });
      return;
    }
    // A modal other than the next expected one leaves that entry waiting.
    Impl::Entry e = impl->entries.front();
    // The entry leaves the queue before its answer runs: a second modal opened by that answer is
    // then compared with the following entry. The answer works on the copy e, which outlives the
    // entry.
    if (e.match(info)) impl->entries.pop_front();
    else {
      QTimer::singleShot(0, qApp, [p, alive, what, e] {
        if (!*alive) return;
        ADD_FAILURE() << "expected " << e.expected.GetString() << ", got " << what.GetString();
        CloseUnanswered(*p);
      });
      return;
    }
    // The answer runs inside the modal's own loop, as a user's would.
    QTimer::singleShot(0, qApp, [p, alive, e] {
      if (*alive) e.act(*p);
    });
  });
}

ModalScript::~ModalScript() {
  // Entries left over mean the program did not open a modal the test counted on, which is a
  // failure in itself.
  for (const auto& e : m_impl->entries) ADD_FAILURE() << "expected modal never came: " << e.expected.GetString();
  // Scripts may be nested, but must end in reverse order, or an older hook would be put back while
  // a newer script still lives.
  SetModalHook(m_impl->previous);
}

ModalScript& ModalScript::MessageBox(const char* caption, const char* text, int answer) {
  CString cap = caption ? caption : "", txt = text ? text : "";
  Impl::Entry e;
  e.expected.Format("message box \"%s\" \"%s\"", cap.GetString(), txt.GetString());
  e.match = [cap, txt](const ModalInfo& i) {
    // An empty or null caption or text matches anything; a given one must be equal in full.
    return i.kind == ModalKind::MessageBox && (cap.IsEmpty() || i.caption == cap) && (txt.IsEmpty() || i.text == txt);
  };
  e.act = [answer](ModalInfo& i) {
    // The answer is the id of a button, and the box is answered by clicking it, so the button's
    // own handling runs. If the box lacks it, the test fails and the box is cancelled so that the
    // test can go on.
    if (i.wnd && i.wnd->GetDlgItem(answer)) {
      Click(*i.wnd, answer);
    } else {
      ADD_FAILURE() << "the message box has no button " << answer;
      CloseUnanswered(i);
    }
  };
  m_impl->entries.push_back(e);
  return *this;
}

ModalScript& ModalScript::MessageBoxContaining(const char* fragment, int answer) {
  CString frag = fragment ? fragment : "";
  Impl::Entry e;
  e.expected.Format("message box containing \"%s\"", frag.GetString());
  // The fragment may stand anywhere in the text; the caption plays no part.
  e.match = [frag](const ModalInfo& i) { return i.kind == ModalKind::MessageBox && i.text.Find(frag) >= 0; };
  e.act = [answer](ModalInfo& i) {
    if (i.wnd && i.wnd->GetDlgItem(answer)) Click(*i.wnd, answer);
    else CloseUnanswered(i);
  };
  m_impl->entries.push_back(e);
  return *this;
}

ModalScript& ModalScript::Dialog(UINT templateId, std::function<void(CDialog&)> action) {
  Impl::Entry e;
  e.expected.Format("dialog %u", templateId);
  e.match = [templateId](const ModalInfo& i) {
    // Template id 0 stands for any dialog.
    return i.kind == ModalKind::Dialog && (templateId == 0 || i.templateId == templateId);
  };
  e.act = [action](ModalInfo& i) {
    // The action has to close the dialog itself, for instance by clicking a button; otherwise it
    // stays open until the watchdog ends it.
    if (auto* d = dynamic_cast<CDialog*>(i.wnd)) action(*d);
  };
  m_impl->entries.push_back(e);
  return *this;
}

ModalScript& ModalScript::Sheet(const char* caption, std::function<void(CWnd&)> action) {
  CString cap = caption ? caption : "";
  Impl::Entry e;
  e.expected.Format("sheet \"%s\"", cap.GetString());
  e.match = [cap](const ModalInfo& i) {
    return i.kind == ModalKind::PropertySheet && (cap.IsEmpty() || i.caption == cap);
  };
  e.act = [action](ModalInfo& i) {
    if (i.wnd) action(*i.wnd);
  };
  m_impl->entries.push_back(e);
  return *this;
}

// Null means cancel, while an empty string is an answer. Folder dialogs are taken as well, so one
// entry serves both kinds.
ModalScript& ModalScript::FileDialog(const char* answer) {
  bool cancel = answer == nullptr;
  CString value = answer ? answer : "";
  Impl::Entry e;
  e.expected = "file dialog";
  e.match = [](const ModalInfo& i) { return i.kind == ModalKind::FileDialog || i.kind == ModalKind::FolderDialog; };
  e.act = [cancel, value](ModalInfo& i) {
    if (cancel) {
      i.end(IDCANCEL);
      return;
    }
    // The value is handed over before the dialog ends, because ending it with IDOK makes it return
    // what it holds at that moment.
    if (i.answer) i.answer(value);
    i.end(IDOK);
  };
  m_impl->entries.push_back(e);
  return *this;
}

ModalScript& ModalScript::ColorDialog(const char* rrggbb) {
  bool cancel = rrggbb == nullptr;
  CString value = rrggbb ? rrggbb : "";
  Impl::Entry e;
  e.expected = "colour dialog";
  e.match = [](const ModalInfo& i) { return i.kind == ModalKind::ColorDialog; };
  e.act = [cancel, value](ModalInfo& i) {
    // As with files, the colour is set before the dialog is ended, and null cancels it.
    if (!cancel && i.answer) i.answer(value);
    i.end(cancel ? IDCANCEL : IDOK);
  };
  m_impl->entries.push_back(e);
  return *this;
}

ModalScript& ModalScript::PrintDialog(bool ok) {
  Impl::Entry e;
  e.expected = "print dialog";
  e.match = [](const ModalInfo& i) { return i.kind == ModalKind::PrintDialog; };
  e.act = [ok](ModalInfo& i) { i.end(ok ? IDOK : IDCANCEL); };
  m_impl->entries.push_back(e);
  return *this;
}

ModalScript& ModalScript::Track(CPoint to) {
  Impl::Entry e;
  e.expected.Format("tracker (to %ld, %ld)", static_cast<long>(to.x), static_cast<long>(to.y));
  e.match = [](const ModalInfo& i) { return i.kind == ModalKind::Tracker; };
  e.act = [to](ModalInfo& i) {
    // The move carries MK_LBUTTON because tracking happens with the button down, though no press
    // was sent through this harness; the release then ends the tracking at the same point.
    MouseMove(i.wnd, to, MK_LBUTTON);
    MouseUp(i.wnd, to, Button::Left);
  };
  m_impl->entries.push_back(e);
  return *this;
}

ModalScript& ModalScript::Menu(UINT commandId) {
  Impl::Entry e;
  e.expected.Format("pop-up menu (choose %u)", commandId);
  e.match = [](const ModalInfo& i) { return i.kind == ModalKind::PopupMenu; };
  e.act = [commandId](ModalInfo& i) {
    // Id 0 dismisses the menu without a choice, so nothing is looked up for it.
    if (commandId != 0) {
      bool found = false;
      for (const auto& item : i.items) found = found || item.first == commandId;
      if (!found) ADD_FAILURE() << "the menu has no enabled command " << commandId;
    }
    i.end(static_cast<int>(commandId));
  };
  m_impl->entries.push_back(e);
  return *this;
}

// Takes the next modal of whatever kind. The action gets the modal's record and must end the modal
// itself.
ModalScript& ModalScript::Any(std::function<void(ModalInfo&)> action) {
  Impl::Entry e;
  e.expected = "any modal";
  e.match = [](const ModalInfo&) { return true; };
  e.act = std::move(action);
  m_impl->entries.push_back(e);
  return *this;
}

// An entry counts until its modal has come; one whose answer is still running is no longer
// included.
int ModalScript::Pending() const { return static_cast<int>(m_impl->entries.size()); }
const std::vector<CString>& ModalScript::Seen() const { return m_impl->seen; }

// Standing rules in place of a queue: a rule can answer any number of modals, in any order, and
// one that is never used is not a failure.
struct ModalAnswers::Impl {
  struct Rule {
    std::function<bool(const ModalInfo&)> match;
    std::function<void(ModalInfo&)> act;
  };
  int timeoutMs;
  std::vector<Rule> rules;
  std::vector<CString> seen;
  std::vector<CString> boxes;
  ModalHook previous;
};

ModalAnswers::ModalAnswers(int timeoutMs) : m_impl(std::make_unique<Impl>()) {
  InitUi();
  m_impl->timeoutMs = timeoutMs;
  Impl* impl = m_impl.get();
  m_impl->previous = SetModalHook([impl](ModalInfo& info) {
    CString what = Describe(info);
    // Dialogs are noted by template id as well, such as dialog 120 "Options", since captions may
    // be shared or empty.
    if (info.kind == ModalKind::Dialog) what.Format("dialog %u \"%s\"", info.templateId, info.caption.GetString());
    impl->seen.push_back(what);
    if (info.kind == ModalKind::MessageBox) impl->boxes.push_back(info.text);
    ArmWatchdog(info, impl->timeoutMs, what);
    ModalInfo* p = &info;
    auto alive = info.alive;
    // Rules are tried in the order they were added and the first match answers, so a narrow rule
    // must be added before a general one.
    for (const Impl::Rule& rule : impl->rules) {
      if (!rule.match(info)) continue;
      // The answer runs inside the modal's own loop, as a user's would.
      auto act = rule.act;
      // A rule without an action marks the modal as expected but leaves it open for the test to
      // handle; the watchdog still limits how long.
      if (act)
        QTimer::singleShot(0, qApp, [p, alive, act] {
          if (*alive) act(*p);
        });
      return;
    }
    QTimer::singleShot(0, qApp, [p, alive, what] {
      if (!*alive) return;
      ADD_FAILURE() << "no answer for " << what.GetString();
      CloseUnanswered(*p);
    });
  });
}

ModalAnswers::~ModalAnswers() { SetModalHook(m_impl->previous); }

ModalAnswers& ModalAnswers::MessageBoxContaining(const char* fragment, int answer) {
  CString frag = fragment ? fragment : "";
  return When([frag](const ModalInfo& i) { return i.kind == ModalKind::MessageBox && i.text.Find(frag) >= 0; },
              [answer](ModalInfo& i) {
                // Clicks the button with this id. A missing button fails the test with the box's
                // text, as the rule itself does not tell which box came, and the box is cancelled.
                if (i.wnd && i.wnd->GetDlgItem(answer)) {
                  Click(*i.wnd, answer);
                } else {
                  ADD_FAILURE() << "the message box \"" << i.text.GetString() << "\" has no button " << answer;
                  CloseUnanswered(i);
                }
              });
}

ModalAnswers& ModalAnswers::Dialog(UINT templateId, std::function<void(CDialog&)> action) {
  // Stays empty when no action is given, which tells the hook to leave the dialog open. Wrapping
  // an empty function in the lambda would throw when it is called.
  std::function<void(ModalInfo&)> act;
  if (action)
    act = [action](ModalInfo& i) {
      if (auto* d = dynamic_cast<CDialog*>(i.wnd)) action(*d);
    };
  return When([templateId](const ModalInfo& i) {
    return i.kind == ModalKind::Dialog && (templateId == 0 || i.templateId == templateId);
  }, act);
}

ModalAnswers& ModalAnswers::Sheet(const char* caption, std::function<void(CWnd&)> action) {
  CString cap = caption ? caption : "";
  // A null or empty caption matches any property sheet. The action has to close the sheet.
  return When([cap](const ModalInfo& i) { return i.kind == ModalKind::PropertySheet && (cap.IsEmpty() || i.caption == cap); },
              [action](ModalInfo& i) {
                if (i.wnd) action(*i.wnd);
              });
}

ModalAnswers& ModalAnswers::FileDialog(const char* answer) {
  const bool cancel = answer == nullptr;
  CString value = answer ? answer : "";
  return When([](const ModalInfo& i) { return i.kind == ModalKind::FileDialog || i.kind == ModalKind::FolderDialog; },
              [cancel, value](ModalInfo& i) {
                // The name is set before the dialog ends, and null cancels; folder dialogs match
                // too.
                if (!cancel && i.answer) i.answer(value);
                i.end(cancel ? IDCANCEL : IDOK);
              });
}

// How long a file dialog may take to take a typed name (real time: the
// dialog's folder model reads on a thread of its own).
constexpr qint64 kTypedNameBoundMs = 120000;

// Works on the widgets of Qt's file dialog instead of handing over a result, so the dialog's own
// treatment of a typed name is tested too. Folder dialogs do not match.
ModalAnswers& ModalAnswers::FileDialogTyped(const char* folder, const char* name) {
  const CString dir = folder ? folder : "";
  const CString typed = name ? name : "";
  return When([](const ModalInfo& i) { return i.kind == ModalKind::FileDialog; },
              [dir, typed](ModalInfo& i) {
                // Must be Qt's own dialog: a native one has no widgets to find. The two object
                // names below are those Qt gives its name field and button box.
                auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                auto* edit = dlg ? dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
                auto* buttons = dlg ? dlg->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")) : nullptr;
                if (!edit || !buttons) {
                  ADD_FAILURE() << "no file dialog with a name field on the screen";
                  CloseUnanswered(i);
                  return;
                }
                // Set before the name is typed, as a relative name is looked up in the dialog's
                // folder.
                if (!dir.IsEmpty()) dlg->setDirectory(uiqt::QPath(dir));
                edit->setFocus();
                edit->setText(uiqt::QPath(typed));
                // Events are handled from here on, and they may close and delete the dialog; this
                // pointer turns null then and is asked before each further use.
                QPointer<QFileDialog> alive(dlg);
                for (QAbstractButton* b : buttons->buttons()) {
                  if (buttons->buttonRole(b) != QDialogButtonBox::AcceptRole) continue;
                  // The dialog enables its button once its model has read the
                  // folder, which a loaded machine may take a while to do.
                  QElapsedTimer waited;
                  waited.start();
                  // Events must be handled while waiting, because the folder model delivers what
                  // its thread has read through the event loop. The short sleep leaves the
                  // processor to that thread.
                  while (alive && !b->isEnabled() && waited.elapsed() < kTypedNameBoundMs) {
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                    QThread::msleep(5);
                  }
                  if (!alive) return;
                  // An EXPECT, so the function goes on: the click on a disabled button does
                  // nothing, and the dialog is cancelled below.
                  EXPECT_TRUE(b->isEnabled()) << "the file dialog does not take \"" << typed.GetString() << "\"";
                  b->click();
                  break;
                }
                // Still open means the name was not accepted; Cancel ends the dialog so that the
                // test does not hang in it.
                if (alive && alive->isVisible() && *i.alive) {
                  if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel)) cancel->click();
                }
              });
}

// The other builders end here too. The rule goes to the end of the list, and the object is
// returned so that calls can be chained.
ModalAnswers& ModalAnswers::When(std::function<bool(const ModalInfo&)> match, std::function<void(ModalInfo&)> action) {
  m_impl->rules.push_back({std::move(match), std::move(action)});
  return *this;
}

const std::vector<CString>& ModalAnswers::Seen() const { return m_impl->seen; }
// Returns a copy, so a list taken before ClearSeen keeps its texts; Seen() gives a reference,
// which ClearSeen empties.
std::vector<CString> ModalAnswers::MessageBoxTexts() const { return m_impl->boxes; }
void ModalAnswers::ClearSeen() {
  m_impl->seen.clear();
  m_impl->boxes.clear();
}


}  // namespace uitest
