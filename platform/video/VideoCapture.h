// CVideoCapture: a video input of the machine shown live in a child window,
// in place of a capture driver and its preview window. A machine without a
// video input (no Video4Linux device) has no device 0, and Connect fails.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/String.h"
#include "platform/ui/Wnd.h"

class CVideoCapture {
 public:
  CVideoCapture();
  ~CVideoCapture();
  CVideoCapture(const CVideoCapture&) = delete;
  CVideoCapture& operator=(const CVideoCapture&) = delete;

  // The names of the machine's video inputs; the first is device 0.
  static std::vector<CString> GetDeviceNames();

  // Makes the picture window (titled caption, a child of host covering
  // rect) and starts input `device` in it. FALSE, and no window, when
  // there is no such input.
  BOOL Connect(CWnd* host, int device, const RECT& rect, const char* caption);
  // Stops the input and destroys the picture window.
  void Disconnect();
  BOOL IsConnected() const;
  // The picture window (0 when not connected).
  HWND GetWindow() const;

  // Starts or stops the picture; a stopped input keeps its window black.
  void Start();
  void Stop();
  BOOL IsRunning() const;

  // The input's formats, "640 x 480, 30 fps, YUYV", and the one in use
  // (-1 when none was chosen).
  std::vector<CString> GetFormats() const;
  int GetFormat() const;
  // Uses format `index` from then on (restarting the picture); FALSE for an
  // index outside the list.
  BOOL SetFormat(int index);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
