/*
 * Extends the single buss panel with a video monitor group, two system menu commands and a logo.
 * OnCreate adds the menu items and loads the logo, while the video windows are made later by
 * StartVideo, once the panel window exists. LayoutControls therefore works with or without them;
 * it places the groups, derives the window size and computes the logo rectangle that OnPaint uses.
 * Commands and double clicks are passed on to the base class after the video part has handled
 * them.
 */
#include "control/ui/SingleBussPanelWithVideo.h"

#include <algorithm>
#include <cstdlib>

#include "control/ControlMap.h"
#include "control/Preferences.h"
#include "control/ui/CellBar.h"
#include "control/ui/NXActiveSalvos.h"
#include "control/ui/NXLockProtectControl.h"
#include "control/ui/NXPresetControl.h"
#include "control/ui/SignalPresenceIndicatorExEx.h"
#include "control/ui/StatusControl.h"
#include "control/ui/VideoMonitorWin.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/IconCombo.h"
#include "editor/widgets/NX_DIBitmap.h"
#include "platform/ui/Button.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CSingleBussPanelWithVideo, CNXSingleBussPanel)

namespace {

constexpr const char* kNoCaptureDevice =
    "Vantrel cannot connect to a video capture device.\n\nPlease make sure that a video capture board is installed\n"
    "properly and is not in use by any other application.\n\nIf the video capture board is in use by another "
    "application,\nplease close that application and restart Vantrel.";

}  // namespace

CSingleBussPanelWithVideo::CSingleBussPanelWithVideo(const char* panelFilePath) : CNXSingleBussPanel(panelFilePath) {}

CSingleBussPanelWithVideo::~CSingleBussPanelWithVideo() = default;

int CSingleBussPanelWithVideo::OnCreate(LPCREATESTRUCT lpcs) {
  CNXSingleBussPanel::OnCreate(lpcs);
  if (CMenu* sys = GetSystemMenu(FALSE)) {
    sys->AppendMenu(MF_SEPARATOR);
    sys->AppendMenu(MF_STRING, IDM_VIDEO_SETTINGS, "Video Settings...");
    sys->AppendMenu(MF_STRING, IDM_RESTART_VIDEO, "Restart Video");
    // The settings command is available only in draw mode 0.
    if (m_pPrefs->m_VideoMonitor.drawMode != 0) sys->EnableMenuItem(IDM_VIDEO_SETTINGS, MF_BYCOMMAND | MF_GRAYED);
  }
  m_logo = std::make_unique<CNX_DIBitmap>(m_pPrefs->m_VideoMonitor.logoBitmap.Left(511));
  // An unreadable logo leaves the logo area empty.
  m_logo->Load();
  return 0;
}

void CSingleBussPanelWithVideo::StartVideo() {
  // A panel that did not fit the screen is already on its way out.
  if (m_closing || m_tooLarge) return;
  const PanelVideoMonitor& v = m_pPrefs->m_VideoMonitor;
  m_videoGroup = std::make_unique<CButton>();
  // The size is a placeholder; LayoutControls at the end of StartVideo gives the group its real
  // place.
  m_videoGroup->Create("Video Monitor", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(0, 0, 10, 10), this,
                       IDC_VIDEO_GROUP);
  m_videoGroup->ShowWindow(SW_SHOW);
  m_video = std::make_unique<CVideoMonitorWin>();
  m_video->Create(this);
  m_video->ShowWindow(SW_SHOW);
  // The device has to be chosen before Connect, which opens the connection to it.
  m_video->SetCaptureDevice(v.captureDevice);
  const int connected = m_video->Connect();
  m_video->SetDrawMode(v.drawMode);
  // A failed connection is only reported: the panel stays open and is still laid out with its
  // video group.
  if (!connected) PanelMessageBox(kNoCaptureDevice, "Video Device Error", MB_OK | MB_ICONERROR);
  LayoutControls();
}

void CSingleBussPanelWithVideo::OnDestroy() {
  // StartVideo may have returned early, so either window can be absent. Both are destroyed before
  // the base class handles the destruction of the panel.
  if (m_video && m_video->GetSafeHwnd()) m_video->DestroyWindow();
  if (m_videoGroup && m_videoGroup->GetSafeHwnd()) m_videoGroup->DestroyWindow();
  CNXSingleBussPanel::OnDestroy();
}

void CSingleBussPanelWithVideo::LayoutControls() {
  if (m_closing || !m_created || m_tooLarge) return;
  const PanelSizes& s = m_pPrefs->m_Sizes;
  const PanelVideoMonitor& v = m_pPrefs->m_VideoMonitor;
  const int M = s.margin, DW = s.destinationWidth, LW = s.levelButtonWidth;
  const int SW = s.sourceButtonWidth, SH = s.sourceButtonHeight;
  const int VW = v.width, VH = v.height;
  const BOOL showStatus = m_pPrefs->m_Preferences.showStatus;
  const int n = GetVisibleSourceCount();

  // 1. Video group.
  const int xv = DW + 2 * M;
  // The group leaves one margin at the sides and bottom and two at the top. With a margin of 5, a
  // destination width of 150 and a 160 by 120 picture, the group is 160, 5 to 330, 140 and the
  // picture starts at 165, 15.
  const CRect video(xv, M, xv + VW + 2 * M, VH + 4 * M);
  if (m_videoGroup && m_videoGroup->GetSafeHwnd()) m_videoGroup->MoveWindow(&video);
  if (m_video && m_video->GetSafeHwnd()) m_video->MoveWindow(xv + M, 3 * M, VW, VH);

  // 2. Destination group.
  const CRect dest(M, M, M + DW, video.bottom);
  m_destinationGroup->MoveWindow(&dest);
  m_destinationGroup->ShowWindow(SW_SHOW);
  const int innerLeft = 2 * M;
  const int W = DW - 2 * M;
  const int h = m_selector->GetItemHeight(-1);
  const int LPH = v.lockProtButnHeight;
  if (showStatus) {
    // With the status shown, the selector is placed upwards from the bottom of the group and the
    // lock control sits above it. Only its closed height h is counted here, although the window is
    // given 4 * h + 10. With h 16, a margin of 5 and a group bottom of 140, the selector starts at
    // 114.
    const int selectorTop = dest.bottom - M - h - 5;
    m_selector->MoveWindow(innerLeft, selectorTop, W, 4 * h + 10);
    m_lockProtect->MoveWindow(innerLeft, selectorTop - M - LPH, W, LPH);
  } else {
    const int selectorTop = 5 * M;
    m_selector->MoveWindow(innerLeft, selectorTop, W, 4 * h + 10);
    // Without the status the selector starts near the top and its whole height is kept free, so
    // the lock control goes below it.
    m_lockProtect->MoveWindow(innerLeft, selectorTop + 4 * h + 10 + M, W, LPH);
  }
  m_selector->ShowWindow(SW_SHOW);
  m_lockProtect->ShowWindow(SW_SHOW);

  // 3. Sources group: level rows, then the source row.
  const int ts = dest.bottom + M;
  // Leaves room for two columns of level button width, at the two x positions given to
  // PlaceLevelRows, with a margin after each. With a margin of 5 and a width of 60 they start at
  // 10 and 75, and the sources at 140.
  const int xb = 4 * M + 2 * LW;
  int rowTop[kLevels] = {};
  const int lastRowBottom = PlaceLevelRows(ts + M + v.insideGroupOffsetY, 2 * M, 3 * M + LW, rowTop);
  const int ys = lastRowBottom + v.sourceButtonMarginTop;
  // This style has no room for the indicators.
  m_rows.PlaceSourceRow(xb, ys, false);
  if (CNXActiveSalvos* box = GetActiveSalvos(); box && box->GetSafeHwnd()) box->ShowWindow(SW_HIDE);
  if (CNXPresetControl* preset = GetPresetControl(); preset && preset->GetSafeHwnd()) preset->ShowWindow(SW_HIDE);
  // With no visible source the width of one button is still reserved, so the group does not
  // collapse.
  const int rowRight = n > 0 ? xb + n * SW : xb + SW;

  // 4. Follow, "Salvo..." and the level bars.
  m_rows.PlaceFollowAndSalvo(2 * M, ys, true);
  m_rows.PlaceLevelBars(xb, rowRight, rowTop, false);

  // 5. Scroll bar.
  const int scrollTop = ys + SH + v.scrollBarOffsetY;
  const int scrollHeight = GetSystemMetrics(SM_CXHTHUMB);
  const bool scrolls = m_rows.PlaceSourceScroll(xb, scrollTop, rowRight - xb);

  // 6. Sources group.
  const CRect sources(M, ts, rowRight + M, M + (scrolls ? scrollTop + scrollHeight : ys + SH));
  m_sourcesGroup->MoveWindow(&sources);
  m_sourcesGroup->ShowWindow(SW_SHOW);

  m_videoGroupRect[0] = video.left, m_videoGroupRect[1] = video.top;
  m_videoGroupRect[2] = video.right, m_videoGroupRect[3] = video.bottom;
  m_destGroupRect[0] = dest.left, m_destGroupRect[1] = dest.top;
  m_destGroupRect[2] = dest.right, m_destGroupRect[3] = dest.bottom;
  m_sourcesGroupRect[0] = sources.left, m_sourcesGroupRect[1] = sources.top;
  m_sourcesGroupRect[2] = sources.right, m_sourcesGroupRect[3] = sources.bottom;

  // 7. Window and logo: the logo fills the corner the groups leave free.
  const int xs = sources.right;
  const int xr = video.right;
  int width, anchor, areaTop, areaHeight;
  // The wider of the sources and video groups sets the window width, and the logo goes beside the
  // narrower one. With equal right edges the available width turns negative and no logo is shown.
  if (xs < xr) {
    width = xr + 2 * M;
    anchor = xs;
    areaTop = sources.top;
    areaHeight = sources.Height();
  } else {
    width = xs + 2 * M;
    anchor = xr;
    areaTop = video.top;
    areaHeight = video.Height();
  }
  const int height = sources.bottom + 4 * M;
  const int gap = std::abs(xr - xs);
  const int availableWidth = gap - M;
  const int availableHeight = areaHeight;
  CSize logo(0, 0);
  if (m_logo && m_logo->IsLoaded()) m_logo->GetSize(logo);
  // Invalidated with the old rectangle here and with the new one below, so a logo that moves or
  // shrinks leaves nothing behind.
  InvalidateRect(&m_logoRect);
  if (logo.cx > 0 && logo.cy > 0 && availableWidth > 0 && availableHeight > 0) {
    const double fx = logo.cx > availableWidth ? static_cast<double>(availableWidth) / logo.cx : 1.0;
    const double fy = logo.cy > availableHeight ? static_cast<double>(availableHeight) / logo.cy : 1.0;
    // One factor for both directions keeps the proportions, and as neither exceeds 1.0 the logo is
    // never enlarged. A 150 by 60 logo in a space of 75 by 100 gets 0.5 and is drawn 75 by 30.
    const double f = std::min(fx, fy);
    const int drawnWidth = static_cast<int>(logo.cx * f);
    const int drawnHeight = static_cast<int>(logo.cy * f);
    const int top = areaTop + availableHeight / 2 - drawnHeight / 2;
    // Half a margin is added because the free width is the gap less one margin, kept on the left.
    // With anchor 250, gap 80, margin 5 and a drawn width of 75, the logo runs from 255 to 330.
    const int left = anchor + gap / 2 + M / 2 - drawnWidth / 2;
    m_logoRect.SetRect(left, top, left + drawnWidth, top + drawnHeight);
  } else {
    m_logoRect.SetRectEmpty();
  }
  InvalidateRect(&m_logoRect);

  FitWindowToScreen(width, height, false);
}

void CSingleBussPanelWithVideo::OnPaint() {
  // Has to be constructed even when there is no logo: it validates the update region, and without
  // that the paint message would keep coming.
  CPaintDC dc(this);
  if (!m_logo || !m_logo->IsLoaded() || m_logoRect.IsRectEmpty()) return;
  if (m_pPrefs->m_VideoMonitor.logoTransparent)
    m_logo->Draw(&dc, m_logoRect);
  else
    m_logo->Paint(&dc, m_logoRect, TRUE);
}

void CSingleBussPanelWithVideo::OnSysCommand(UINT nID, LPARAM lParam) {
  if (m_closing) return;
  if (nID == IDM_RESTART_VIDEO && m_video && m_video->GetSafeHwnd()) {
    // The picture is hidden while the capture restarts and shown again afterwards.
    m_video->ShowWindow(SW_HIDE);
    m_video->Restart();
    m_video->ShowWindow(SW_SHOW);
  } else if (nID == IDM_VIDEO_SETTINGS && m_video) {
    m_video->ShowSourceDialog();
  }
  // "Take Multiple Destinations" works here as on the plain panel.
  CNXSingleBussPanel::OnSysCommand(nID, lParam);
}

void CSingleBussPanelWithVideo::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // The driver's dialogs open from a double click on the video group.
  if (m_video && GetVideoGroupRect().PtInRect(point)) {
    // Control is tested first, so with both keys held the source dialog opens. A double click
    // without either key opens no dialog.
    if (nFlags & MK_CONTROL)
      m_video->ShowSourceDialog();
    else if (nFlags & MK_SHIFT)
      m_video->ShowFormatDialog();
  }
  CNXSingleBussPanel::OnLButtonDblClk(nFlags, point);
}
