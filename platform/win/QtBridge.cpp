#include "platform/win/QtBridge.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include "platform/win/MessageLayer.h"

namespace {

// The Qt objects that serve the layer inside the application's event loop.
class CBridgeObject : public QObject {
 public:
  explicit CBridgeObject(int fd) : m_notifier(fd, QSocketNotifier::Read, this) {
    CMessageLayer& layer = CMessageLayer::Get();
    QObject::connect(&m_notifier, &QSocketNotifier::activated, this, [&layer] { layer.OnEndpointReady(); });
    // A connection the layer was reading directly is out of the poll set:
    // it goes back in before the loop sleeps, or the loop would not wake
    // for it.
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
      QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, this, [&layer] { layer.OnAboutToBlock(); });
    m_posted.setSingleShot(true);
    m_posted.setInterval(0);
    QObject::connect(&m_posted, &QTimer::timeout, this, [&layer] { layer.OnPostedTimer(); });
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, this, [&layer] { layer.OnTimerDue(); });
  }

  QSocketNotifier m_notifier;
  QTimer m_posted;
  QTimer m_timer;
};

QPointer<QCoreApplication> g_app;
CBridgeObject* g_bridge = nullptr;

void Detach() {
  delete g_bridge;
  g_bridge = nullptr;
  g_app = nullptr;
}

// Runs first thing in ~QCoreApplication, while its event dispatcher lives.
void DetachAtAppExit() { Detach(); }

// A Q*Application made after the layer started picks the layer up as soon
// as its loop runs.
void OnAppStartup() {
  if (!CMessageLayer::Get().IsStarted()) return;
  QTimer::singleShot(0, QCoreApplication::instance(), [] { CQtBridge::Sync(); });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(OnAppStartup)

bool CQtBridge::Sync() {
  QCoreApplication* app = QCoreApplication::instance();
  if (g_bridge && app == g_app.data()) return true;
  if (g_bridge) Detach();  // the application we served is gone
  if (!app || app->thread() != QThread::currentThread()) return false;
  CMessageLayer& layer = CMessageLayer::Get();
  if (!layer.IsStarted() || !CMessageLayer::IsMessageThread()) return false;
  g_bridge = new CBridgeObject(layer.PollFd());
  g_app = app;
  qAddPostRoutine(DetachAtAppExit);
  if (layer.HasPosted()) SchedulePosted();
  ArmTimer(layer.NextTimerMs());
  return true;
}

bool CQtBridge::Attached() {
  if (g_bridge && g_app.isNull()) Detach();
  return g_bridge != nullptr;
}

void CQtBridge::SchedulePosted() {
  if (g_bridge && !g_bridge->m_posted.isActive()) g_bridge->m_posted.start();
}

void CQtBridge::ArmTimer(int realMs) {
  if (!g_bridge) return;
  if (realMs < 0)
    g_bridge->m_timer.stop();
  else
    g_bridge->m_timer.start(realMs);
}

int CQtBridge::Exec() { return QCoreApplication::exec(); }

void CQtBridge::Exit(int code) {
  if (QCoreApplication::instance()) QCoreApplication::exit(code);
}

void CQtBridge::ProcessEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}
