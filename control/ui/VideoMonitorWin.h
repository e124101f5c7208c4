// CVideoMonitorWin: the small child window of the video panel that hosts
// the capture driver's preview window. Where no capture driver can be
// reached, the capture window is never made, Connect answers 0 and the
// window stays an empty (black) picture area.
#pragma once

#include "platform/ui/Wnd.h"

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
  void ShowSourceDialog();
  void ShowFormatDialog();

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
  // The driver's preview window; null while this system offers no
  // capture driver.
  static HWND CreateCaptureWindow(CWnd* parent, const RECT& rect);
  void DisconnectDriver();

  int m_sourceDialog = 0;
  int m_formatDialog = 0;
  int m_displayDialog = 0;
  HWND m_hCapture = 0;
  int m_captureDevice = 0;
};
