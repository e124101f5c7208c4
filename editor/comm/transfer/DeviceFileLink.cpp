#include "editor/comm/transfer/DeviceFileLink.h"

#include <cstring>

#include "common/EngineSettingsRecord.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "platform/core/Profile.h"
#include "platform/core/Trace.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"
#include "platform/win/Messages.h"

namespace devicefile {
namespace {

// Forwarded lines this long or longer are no device's reply.
constexpr size_t kMaxLine = 100;

}  // namespace

int DefaultEditorAddress() { return static_cast<int>(GetProfileInt("Preferences", "EditorAddress", 0)); }

bool Attach(HWND hwnd, int ownerId, const char* ownerName) {
  if (!OpenEngineSession(nullptr, hwnd)) return false;
  if (!EnableStatusNotify(hwnd, ownerId, ownerName)) {
    CloseEngineSession(hwnd);
    return false;
  }
  EnableTextForwarding(hwnd);
  SetWatchdogEnabled(0);
  SendKeepAlive();
  return true;
}

void Detach(HWND hwnd, const std::function<void(const char*)>& status) {
  SetWatchdogEnabled(1);
  if (status) status("Disconnecting router...");
  DisableTextForwarding(hwnd);
  DisableStatusNotify(hwnd);
  if (status) status("Cleaning up...");
  CloseEngineSession(hwnd);
}

void SendKeepAlive() {
  if (IsDemoMode() || GetConnectionType() == CEngineSettingsRecord::kIp) return;
  char line[8];
  std::snprintf(line, sizeof(line), "? %X", 9);
  SendRouterCommand(line, " ", 4);
}

UINT PingMessage() {
  static const UINT message = RegisterWindowMessage(engine::kMsgPing);
  return message;
}

bool TakeLine(LPARAM lParam, std::string& line) {
  const auto* pCopy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  if (!pCopy || pCopy->dwData != 0 || !pCopy->lpData || pCopy->cbData == 0) return false;
  const char* pText = static_cast<const char*>(pCopy->lpData);
  size_t len = 0;
  while (len < pCopy->cbData && pText[len]) ++len;
  while (len > 0 && (pText[len - 1] == '\r' || pText[len - 1] == '\n')) --len;
  if (len >= kMaxLine) {
    TraceChannel("devicecomm", "forwarded line of %zu characters dropped\n", len);
    return false;
  }
  line.assign(pText, len);
  return true;
}

DialogTemplate TransferTemplate(UINT id, const char* caption, int firstText, int secondText, int statusText,
                                int progress) {
  using namespace dlg;
  return DialogTemplate{id, caption, 226, 94, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                        {
                            LTEXT("", firstText, 7, 7, 212, 10, SS_NOPREFIX),
                            LTEXT("", secondText, 7, 20, 212, 10, SS_NOPREFIX),
                            LTEXT("", statusText, 7, 33, 212, 10, SS_NOPREFIX),
                            CONTROL("", progress, PROGRESS_CLASS, WS_BORDER, 7, 48, 212, 12),
                            PUSHBUTTON("Cancel", IDCANCEL, 88, 72, 50, 14),
                        }};
}

}  // namespace devicefile
