/*
 * Fills the application's table of panel styles, pairing each number from 0 to 9 with a function
 * that creates the matching frame window. No panel is built here: a constructor runs only when its
 * function is called with a panel file path.
 */
#include "control/ui/PanelStyles.h"

#include "control/ui/NXAudioSwapPanel.h"
#include "control/ui/NXDoctorPanel.h"
#include "control/ui/NXMultiBusPanel.h"
#include "control/ui/NXMonitoringPanel.h"
#include "control/ui/NXQuadSplitterPanel.h"
#include "control/ui/NXMatrixPanel.h"
#include "control/ui/NX_VOZ96Panel.h"
#include "control/ui/NXSalvoSequencer.h"
#include "control/ui/RouterControlApp.h"
#include "control/ui/NXSingleBussPanel.h"
#include "control/ui/SingleBussPanelWithVideo.h"

// A style number must stay with its class, since it is the key under which the panel is found. The
// created frame is handed back as a plain pointer from new, so nothing here keeps or deletes it.
void RegisterControlPanelStyles() {
  // Each style adds one line:
  //   CRouterControlApp::RegisterPanelStyle(<style>, [](const char* file) -> CFrameWnd* { return new <class>(file); });
  // salvo sequencer
  CRouterControlApp::RegisterPanelStyle(4, [](const char* file) -> CFrameWnd* { return new CNXSalvoSequencer(file); });
  // single-bus panels
  CRouterControlApp::RegisterPanelStyle(0, [](const char* file) -> CFrameWnd* { return new CNXSingleBussPanel(file); });
  CRouterControlApp::RegisterPanelStyle(8, [](const char* file) -> CFrameWnd* { return new CSingleBussPanelWithVideo(file); });
  // multi-bus panel
  CRouterControlApp::RegisterPanelStyle(1, [](const char* file) -> CFrameWnd* { return new CNXMultiBusPanel(file); });
  CRouterControlApp::RegisterPanelStyle(9, [](const char* file) -> CFrameWnd* { return new CNXAudioSwapPanel(file); });
  // monitoring panel
  CRouterControlApp::RegisterPanelStyle(2, [](const char* file) -> CFrameWnd* { return new CNXMonitoringPanel(file); });
  // quad splitter panel
  CRouterControlApp::RegisterPanelStyle(3, [](const char* file) -> CFrameWnd* { return new CNXQuadSplitterPanel(file); });
  // matrix, doctor and VOZ96 panels
  CRouterControlApp::RegisterPanelStyle(5, [](const char* file) -> CFrameWnd* { return new CNXMatrixPanel(file); });
  CRouterControlApp::RegisterPanelStyle(6, [](const char* file) -> CFrameWnd* { return new CNXDoctorPanel(file); });
  // This class derives from the doctor panel, so a change to CNXDoctorPanel affects both style 6
  // and style 7.
  CRouterControlApp::RegisterPanelStyle(7, [](const char* file) -> CFrameWnd* { return new CNX_VOZ96Panel(file); });
}
