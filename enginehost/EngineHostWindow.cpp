/*
 * Messages go to the engine first, and the base class gets those left unhandled.
 */
#include "enginehost/EngineHostWindow.h"

#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "platform/win/MessageLoop.h"

LRESULT CEngineHostWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  BOOL handled = FALSE;
  const LRESULT result = EngineWindowProc(m_hWnd, message, wParam, lParam, &handled);
  // Asked after the engine's turn, because this very message may have shut it down.
  if (handled && IsEngineShutDown() && !IsQuitPosted()) {
    KillTimer(m_hWnd, engine::kEngineTimerId);
    PostQuitMessage(0);
  }
  return handled ? result : CWindowBase::WindowProc(message, wParam, lParam);
}
