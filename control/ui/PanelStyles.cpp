#include "control/ui/PanelStyles.h"

#include "control/ui/RouterControlApp.h"

void RegisterControlPanelStyles() {
  // Each style adds one line:
  //   CRouterControlApp::RegisterPanelStyle(<style>, [] () -> CFrameWnd* { return new <class>; });
  // salvo sequencer
  // single-bus panels
  // multi-bus panel
  // monitoring panel
  // quad splitter panel
  // matrix, doctor, VOZ96 and audio swap panels
}
