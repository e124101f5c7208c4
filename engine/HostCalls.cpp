// The calls the engine host makes: it hands its hidden window to the engine
// and forwards that window's messages.

#include <memory>

#include "engine/EngineCodes.h"
#include "engine/RequestChannel.h"
#include "engine/RouterEngine.h"
#include "engine/server/EngineServer.h"
#include "engine/server/LiveRouter.h"
#include "platform/win/Messages.h"

namespace {

// Null before a successful start and after shutdown; the other calls here test it first.
std::unique_ptr<engine::CEngineServer> g_host;

}  // namespace

BOOL InitializeEngine(HWND engineWindow) {
  // A second start is refused and leaves the running server untouched.
  if (g_host) return FALSE;
  g_host = std::make_unique<engine::CEngineServer>();
  if (!g_host->Initialize(engineWindow)) {
    // Dropping the failed server lets a later call try again.
    g_host.reset();
    return FALSE;
  }
  return TRUE;
}

BOOL IsEngineShutDown() { return !g_host || g_host->IsShutDown(); }

void ShutDownEngine() {
  if (!g_host) return;
  g_host->ShutDown();
  g_host.reset();
}

// A result of 0 does not tell whether a message was taken; the caller has to look at handled.
LRESULT EngineWindowProc(HWND, UINT message, WPARAM wParam, LPARAM lParam, BOOL* handled) {
  if (handled) *handled = FALSE;
  if (!g_host) return 0;
  static const UINT resendSlice = RegisterWindowMessage(engine::CLiveRouter::kMsgResendSlice);
  // Whatever else the host does may change the status the resends share.
  struct OtherWork {
    engine::CLiveRouter* live;
    // The pointer is null for a resend slice, so that one runs outside the bracket. For other
    // messages the destructor ends the bracket on whichever return is taken, after the handler's
    // result is computed.
    explicit OtherWork(engine::CLiveRouter* l) : live(l) {
      if (live) live->OtherWorkBegins();
    }
    ~OtherWork() {
      if (live) live->OtherWorkEnds();
    }
  } otherWork(message != resendSlice ? &g_host->Live() : nullptr);
  if (message == engine::RequestMessage()) {
    if (handled) *handled = TRUE;
    return g_host->OnRequest(wParam, lParam);
  }
  // Timers with another id fall through and stay unhandled.
  if (message == WM_TIMER && wParam == engine::kEngineTimerId) {
    if (handled) *handled = TRUE;
    g_host->OnTimer();
    return 0;
  }
  if (message == resendSlice) {
    if (handled) *handled = TRUE;
    g_host->Live().OnResendSlice();
    return 0;
  }
  static const UINT linkReadable = RegisterWindowMessage(engine::CLiveRouter::kMsgLinkReadable);
  if (message == linkReadable) {
    if (handled) *handled = TRUE;
    // Once the host is shut down the message still counts as handled, but the link is not read.
    if (!g_host->IsShutDown()) g_host->Live().OnLinkReadable();
    return 0;
  }
  static const UINT openComm = RegisterWindowMessage(engine::kMsgOpenComm);
  if (message == openComm) {
    if (handled) *handled = TRUE;
    return g_host->Live().OpenComm();
  }
  return 0;
}
