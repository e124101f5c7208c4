/*
 * Reports caption changes and hides of top-level widgets across the whole application to a
 * callback, through an event filter installed for the lifetime of the watch.
 */
#include "editor/ui/logicaldb/tests/TopLevelWatch.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <utility>

class TopLevelWatch::Filter : public QObject {
 public:
  explicit Filter(std::function<void(Event, const std::string&)> onEvent) : m_onEvent(std::move(onEvent)) {}

  bool eventFilter(QObject* pObject, QEvent* pEvent) override {
    if (!pObject->isWidgetType()) return false;
    auto* pWidget = static_cast<QWidget*>(pObject);
    if (!pWidget->isWindow()) return false;
    // Windows without a title are not reported when hidden, since the caption is all that
    // identifies one to the callback.
    if (pEvent->type() == QEvent::WindowTitleChange)
      m_onEvent(Event::kCaptioned, pWidget->windowTitle().toStdString());
    else if (pEvent->type() == QEvent::Hide && !pWidget->windowTitle().isEmpty())
      m_onEvent(Event::kClosing, pWidget->windowTitle().toStdString());
    // False passes the event on to its receiver.
    return false;
  }

 private:
  std::function<void(Event, const std::string&)> m_onEvent;
};

TopLevelWatch::TopLevelWatch(std::function<void(Event, const std::string&)> onEvent)
    : m_pFilter(std::make_unique<Filter>(std::move(onEvent))) {
  qApp->installEventFilter(m_pFilter.get());
}

TopLevelWatch::~TopLevelWatch() { qApp->removeEventFilter(m_pFilter.get()); }
