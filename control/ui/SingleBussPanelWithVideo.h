// CSingleBussPanelWithVideo: the single-bus panel laid out around a
// "Video Monitor" group that holds the picture of a capture driver, with
// the station logo in the space the groups leave free.
#pragma once

#include <memory>

#include "control/ui/NXSingleBussPanel.h"
#include "platform/ui/Geometry.h"

class CNX_DIBitmap;
class CVideoMonitorWin;

class CSingleBussPanelWithVideo : public CNXSingleBussPanel {
  DECLARE_DYNAMIC(CSingleBussPanelWithVideo)

 public:
  enum : UINT {
    IDC_VIDEO_GROUP = 260,
    IDM_RESTART_VIDEO = 4032,
    IDM_VIDEO_SETTINGS = 4048,
  };

  explicit CSingleBussPanelWithVideo(const char* panelFilePath = nullptr);
  ~CSingleBussPanelWithVideo() override;

  // Called by the application right after the window exists: makes the
  // video group and window and connects the capture driver.
  void StartVideo();
  void LayoutControls() override;

  CVideoMonitorWin* GetVideoWindow() const { return m_video.get(); }
  CButton* GetVideoGroup() const { return m_videoGroup.get(); }
  CNX_DIBitmap* GetLogo() const { return m_logo.get(); }
  const CRect& GetLogoRect() const { return m_logoRect; }
  CRect GetVideoGroupRect() const {
    return CRect(m_videoGroupRect[0], m_videoGroupRect[1], m_videoGroupRect[2], m_videoGroupRect[3]);
  }
  CRect GetDestinationGroupRect() const {
    return CRect(m_destGroupRect[0], m_destGroupRect[1], m_destGroupRect[2], m_destGroupRect[3]);
  }
  CRect GetSourcesGroupRect() const {
    return CRect(m_sourcesGroupRect[0], m_sourcesGroupRect[1], m_sourcesGroupRect[2], m_sourcesGroupRect[3]);
  }

 protected:
  int OnCreate(LPCREATESTRUCT lpcs) override;
  void OnPaint() override;
  void OnSysCommand(UINT nID, LPARAM lParam) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnDestroy() override;

 private:
  std::unique_ptr<CButton> m_videoGroup;
  std::unique_ptr<CVideoMonitorWin> m_video;
  std::unique_ptr<CNX_DIBitmap> m_logo;
  CRect m_logoRect;
  int m_videoGroupRect[4] = {};
  int m_destGroupRect[4] = {};
  int m_sourcesGroupRect[4] = {};
};
