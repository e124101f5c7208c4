// What the device file dialogs share of the engine: attaching their own
// window for the router's lines, the keep-alive they send in place of the
// engine's, and taking a forwarded line from a copy-data record.
#pragma once

#include <functional>
#include <string>

#include "platform/core/WinTypes.h"

struct DialogTemplate;

namespace devicefile {

// The wire framing of every file transfer line: "@ " in front, no checksum.
constexpr int kLineFlags = 4;

// The editor's address on the router link when the caller sets none.
int DefaultEditorAddress();
// OpenEngineSession (no database) and EnableStatusNotify with the owner;
// false when either is refused. Then text forwarding on and the engine's
// keep-alive query off.
bool Attach(HWND hwnd, int ownerId, const char* ownerName);
// The keep-alive query back on, text forwarding and live status off, the
// session closed; `status` hears "Disconnecting router..." and
// "Cleaning up..." as they happen.
void Detach(HWND hwnd, const std::function<void(const char*)>& status = {});
// "? 9", except in demo mode and on an IP connection.
void SendKeepAlive();
// The "PingClientApp" message number.
UINT PingMessage();
// The router line of a copy-data record (kind 0), its line end removed;
// false for other records and for lines of 100 characters or more (those
// are logged).
bool TakeLine(LPARAM lParam, std::string& line);
// The layout both dialogs share: three lines of text, a progress bar and
// Cancel, with the controls' ids in that order.
DialogTemplate TransferTemplate(UINT id, const char* caption, int firstText, int secondText, int statusText,
                                int progress);

}  // namespace devicefile
