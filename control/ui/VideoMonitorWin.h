// CVideoMonitorWin: the small child window of the video panel that hosts
// the picture of a video input. Where the machine has no video input, the
// capture window is never made, Connect answers 0 and the window stays an
// empty (black) picture area.
#pragma once

#include <memory>

#include "platform/ui/Wnd.h"

class CVideoCapture;

class CVideoMonitorWin : public CWnd {
  DECLARE_DYNAMIC(CVideoMonitorWin)

 public:
  CVideoMonitorWin();
  ~CVideoMonitorWin() override;

  // A visible child titled "VidWin" with a dialog frame and no size yet.
  BOOL Create(CWnd* pParent);
  void SetCaptureDevice(int device) { m_captureDevice = device; }
  int GetCaptureDevice() const { return m_captureDevice; }
  // Nonzero when the driver connected.
  int Connect();
  // Preview (nonzero) or overlay (0); see the driver's capabilities.
  void SetDrawMode(int preview);
  // Both open "Video Settings": the input's formats.
  void ShowSourceDialog();
  void ShowFormatDialog();
  // Stops the picture and starts it again.
  void Restart();
  // TRUE while the input's picture runs.
  BOOL IsRunning() const;

  HWND GetCaptureWindow() const { return m_hCapture; }
  int HasSourceDialog() const { return m_sourceDialog; }
  int HasFormatDialog() const { return m_formatDialog; }
  int HasDisplayDialog() const { return m_displayDialog; }

 protected:
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnDestroy() override;

 private:
  void DisconnectDriver();
  void ShowSettings();

  std::unique_ptr<CVideoCapture> m_capture;
  int m_overlay = 0;
  int m_preview = 0;

  int m_sourceDialog = 0;
  int m_formatDialog = 0;
  int m_displayDialog = 0;
  HWND m_hCapture = 0;
  int m_captureDevice = 0;
};
