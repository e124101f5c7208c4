#include "platform/ui/TestDriver.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/core/Clock.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/qt/QtWnd.h"

namespace uiqt {

namespace {

// Test-only: with VT_TEST_DRIVER naming a folder, the program reads lines
// a test appends to "<folder>/commands" and acts on each in turn:
//   key <keys>     a key press and release, as QKeySequence spells it
//                  ("Tab", "Shift+Tab", "Space", "Return", "Right", "Ctrl+Z")
//                  sent to the widget with the focus
//   focus <name>   the focus to the shown widget of that accessible name
//   dump           "<folder>/dump": each shown window and its shown widgets,
//                  one a line, indented by depth: class (the window class
//                  where the widget is a window of the program), accessible
//                  name, value, checked, enabled, focused (tab-separated)
// It writes the number of lines taken to "<folder>/done": a key or focus
// line counts once it is sent, a dump once its file is written, so a test
// that waits for its dump's number sees what its keys did.
class TestDriver : public QObject {
 public:
  explicit TestDriver(std::string folder) : m_folder(std::move(folder)) {
    connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
    // Polled on the program clock; never faster than the event loop can serve.
    const DWORD ms = ScaleTimeout(50);
    m_timer.start(static_cast<int>(ms < 5 ? 5 : ms));
  }

 private:
  void Poll() {
    FILE* f = std::fopen((m_folder + "/commands").c_str(), "rb");
    if (!f) return;
    std::string text;
    char buffer[4096];
    if (std::fseek(f, m_offset, SEEK_SET) == 0)
      for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
    const std::size_t end = text.rfind('\n');
    if (end != std::string::npos) {
      m_offset += static_cast<long>(end + 1);
      for (std::size_t start = 0; start <= end;) {
        const std::size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl - start);
        start = nl + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        m_queue.push_back(line);
      }
    }
    // A key that opens a modal window returns only when it closes; the
    // timer goes on in the window's own loop and serves the next lines.
    while (!m_queue.empty()) {
      const std::string line = m_queue.front();
      m_queue.pop_front();
      const bool dump = line == "dump";
      if (!dump) MarkDone();
      Run(line);
      if (dump) MarkDone();
    }
  }

  void MarkDone() { WriteFile("done", std::to_string(++m_done) + "\n"); }

  void Run(const std::string& line) {
    const std::size_t space = line.find(' ');
    const std::string verb = line.substr(0, space);
    const QString arg = space == std::string::npos ? QString() : QString::fromUtf8(line.substr(space + 1));
    if (verb == "key") Key(arg);
    else if (verb == "focus") Focus(arg);
    else if (verb == "dump") Dump();
  }

  static QWidget* FocusTarget() {
    if (QWidget* w = QApplication::focusWidget()) return w;
    QWidget* top = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    if (!top) return nullptr;
    return top->focusWidget() ? top->focusWidget() : top;
  }

  static void Key(const QString& keys) {
    const QKeySequence sequence(keys);
    if (sequence.isEmpty()) return;
    const QKeyCombination combination = sequence[0];
    const Qt::Key key = combination.key();
    const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
    QString text;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) text = QStringLiteral("\r");
    else if (key == Qt::Key_Escape) text = QString(QChar(0x1B));
    else if (key == Qt::Key_Space) text = QStringLiteral(" ");
    else if (key == Qt::Key_Tab) text = QStringLiteral("\t");
    else if (key >= Qt::Key_A && key <= Qt::Key_Z)
      text = (mods & Qt::ControlModifier) ? QString(QChar(key - Qt::Key_A + 1))
                                          : QString(QChar((mods & Qt::ShiftModifier) ? key : key + 32));
    else if (key >= Qt::Key_0 && key <= Qt::Key_9) text = QString(QChar(key));
    QPointer<QWidget> target = FocusTarget();
    if (!target) return;
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
    if (!target) return;
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &release);
  }

  static QString NameOf(QWidget* w) {
    if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w)) return a->text(QAccessible::Name);
    return w->accessibleName();
  }

  static void Focus(const QString& name) {
    // The modal window in front first: the others take no input while it is up.
    QWidgetList tops;
    if (QWidget* modal = QApplication::activeModalWidget()) tops.append(modal);
    tops.append(QApplication::topLevelWidgets());
    for (QWidget* top : tops) {
      if (!top->isVisible()) continue;
      QWidgetList all = top->findChildren<QWidget*>();
      all.prepend(top);
      for (QWidget* w : all) {
        if (!w->isVisible() || NameOf(w) != name) continue;
        top->activateWindow();
        w->setFocus(Qt::TabFocusReason);
        return;
      }
    }
  }

  static std::string Field(const QString& text) {
    std::string out;
    for (const char c : text.toStdString()) {
      switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\\': out += "\\\\"; break;
        default: out += c; break;
      }
    }
    return out;
  }

  static std::string LineOf(QWidget* w, int depth) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    QString name = a ? a->text(QAccessible::Name) : w->accessibleName();
    if (name.isEmpty() && w->isWindow()) name = w->windowTitle();
    QString value = a ? a->text(QAccessible::Value) : QString();
    if (value.isEmpty())
      if (auto* b = qobject_cast<QAbstractButton*>(w)) value = b->text();
    const bool checked = a ? a->state().checked : false;
    std::string line(static_cast<std::size_t>(depth), ' ');
    // The program's own window class where the widget is one of its windows.
    const CWnd* wnd = WndOf(w, false);
    const CRuntimeClass* cls = wnd ? wnd->GetRuntimeClass() : nullptr;
    line += cls && cls->m_lpszClassName ? cls->m_lpszClassName : w->metaObject()->className();
    line += '\t' + Field(name) + '\t' + Field(value) + '\t' + (checked ? "1" : "0") + '\t' +
            (w->isEnabled() ? "1" : "0") + '\t' + (w->hasFocus() ? "1" : "0") + '\n';
    return line;
  }

  static void DumpTree(QWidget* w, int depth, std::string& out) {
    out += LineOf(w, depth);
    // An owned window (a dialog over its panel) is listed once, as a window.
    for (QObject* child : w->children())
      if (child->isWidgetType() && static_cast<QWidget*>(child)->isVisible() && !static_cast<QWidget*>(child)->isWindow())
        DumpTree(static_cast<QWidget*>(child), depth + 1, out);
  }

  void Dump() {
    std::string out;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible()) DumpTree(top, 0, out);
    WriteFile("dump", out);
  }

  // Whole files only: written aside, then renamed over the old one.
  void WriteFile(const char* name, const std::string& text) const {
    const std::string path = m_folder + "/" + name;
    const std::string temp = path + ".new";
    if (FILE* f = std::fopen(temp.c_str(), "wb")) {
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
      std::rename(temp.c_str(), path.c_str());
    }
  }

  std::string m_folder;
  QTimer m_timer;
  long m_offset = 0;
  long m_done = 0;
  std::deque<std::string> m_queue;
};

}  // namespace

void StartTestDriverFromEnvironment() {
  const char* folder = std::getenv("VT_TEST_DRIVER");
  if (!folder || !*folder || !QCoreApplication::instance()) return;
  static TestDriver* driver = nullptr;
  if (!driver) driver = new TestDriver(folder);
  driver->setParent(QCoreApplication::instance());
}

}  // namespace uiqt
