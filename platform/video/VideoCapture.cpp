/*
 * Shows a camera in a child window through Qt Multimedia. Connect builds the chain of window,
 * video widget, camera and capture session, and Disconnect takes it down again. In between, Start,
 * Stop and SetFormat act on the camera held in Impl, whose presence is what counts as being
 * connected. Device and format numbers are plain positions in the lists Qt returns.
 */
#include "platform/video/VideoCapture.h"

#include <QCamera>
#include <QCameraDevice>
#include <QCameraFormat>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVBoxLayout>
#include <QVideoFrameFormat>
#include <QVideoWidget>

#include "platform/ui/qt/QtApp.h"
#include "platform/ui/qt/QtUtil.h"

namespace {

CString FormatText(const QCameraFormat& f) {
  CString text;
  const QString pixel = QVideoFrameFormat::pixelFormatToString(f.pixelFormat());
  // The rate is rounded to a whole number, so 29.97 reads "30 fps".
  text.Format("%d x %d, %.0f fps, %s", f.resolution().width(), f.resolution().height(),
              static_cast<double>(f.maxFrameRate()), pixel.toLatin1().constData());
  return text;
}

}  // namespace

struct CVideoCapture::Impl {
  CWnd window;
  std::unique_ptr<QCamera> camera;
  std::unique_ptr<QMediaCaptureSession> session;
  QVideoWidget* picture = nullptr;  // owned by the window's widget
  QList<QCameraFormat> formats;
  int format = -1;
};

CVideoCapture::CVideoCapture() : m_impl(std::make_unique<Impl>()) {}

CVideoCapture::~CVideoCapture() { Disconnect(); }

std::vector<CString> CVideoCapture::GetDeviceNames() {
  uiqt::EnsureUiApplication();
  std::vector<CString> names;
  for (const QCameraDevice& d : QMediaDevices::videoInputs()) names.push_back(uiqt::C(d.description()));
  return names;
}

BOOL CVideoCapture::Connect(CWnd* host, int device, const RECT& rect, const char* caption) {
  // Runs before the checks, so a call that fails still ends the earlier connection.
  Disconnect();
  uiqt::EnsureUiApplication();
  // The list is read afresh, so an index from GetDeviceNames fits only while the inputs stay the
  // same.
  const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
  if (!host || device < 0 || device >= inputs.size()) return FALSE;
  Impl& d = *m_impl;
  if (!d.window.Create(nullptr, caption, WS_CHILD | WS_VISIBLE, rect, host, 0)) return FALSE;
  QWidget* w = d.window.GetWidget();
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  d.picture = new QVideoWidget(w);
  d.picture->setAspectRatioMode(Qt::KeepAspectRatio);
  layout->addWidget(d.picture);
  d.camera = std::make_unique<QCamera>(inputs[device]);
  d.session = std::make_unique<QMediaCaptureSession>();
  d.session->setCamera(d.camera.get());
  d.session->setVideoOutput(d.picture);
  d.formats = inputs[device].videoFormats();
  // Stays -1 until SetFormat succeeds, even while the camera runs in its default format.
  d.format = -1;
  return TRUE;
}

void CVideoCapture::Disconnect() {
  Impl& d = *m_impl;
  if (d.camera) d.camera->stop();
  // The session refers to the camera and the picture without owning them, so it goes first; the
  // window, whose widget owns the picture, goes last.
  d.session.reset();
  d.camera.reset();
  d.picture = nullptr;
  d.formats.clear();
  d.format = -1;
  if (d.window.GetSafeHwnd()) d.window.DestroyWindow();
}

BOOL CVideoCapture::IsConnected() const { return m_impl->camera ? TRUE : FALSE; }

HWND CVideoCapture::GetWindow() const { return m_impl->camera ? m_impl->window.GetSafeHwnd() : 0; }

void CVideoCapture::Start() {
  if (m_impl->camera) m_impl->camera->start();
}

void CVideoCapture::Stop() {
  if (m_impl->camera) m_impl->camera->stop();
}

BOOL CVideoCapture::IsRunning() const { return m_impl->camera && m_impl->camera->isActive() ? TRUE : FALSE; }

std::vector<CString> CVideoCapture::GetFormats() const {
  std::vector<CString> texts;
  for (const QCameraFormat& f : m_impl->formats) texts.push_back(FormatText(f));
  return texts;
}

int CVideoCapture::GetFormat() const { return m_impl->format; }

BOOL CVideoCapture::SetFormat(int index) {
  Impl& d = *m_impl;
  if (!d.camera || index < 0 || index >= d.formats.size()) return FALSE;
  // Read before stop(), which would clear it; a camera that was stopped stays stopped in the new
  // format.
  const bool running = d.camera->isActive();
  d.camera->stop();
  d.camera->setCameraFormat(d.formats[index]);
  d.format = index;
  if (running) d.camera->start();
  return TRUE;
}
