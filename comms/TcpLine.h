// Connecting to the TCP gateway without blocking the engine: a connect is
// started, then checked for completion on later timer ticks.
#pragma once

#include <string>

namespace norvex {

// The gateway port: "Norvex.ini" [Gateway] Port, default 52112. An empty
// ini path means the shipped file.
int GatewayPort(const std::string& norvexIni);

// Starts a non-blocking connect to an IPv4 address. Returns the descriptor
// (connect in progress or done), or -1 with the reason in `error`.
int StartTcpConnect(const std::string& address, int port, std::string& error);

// Waits up to realWaitMs (0 = just look) for a started connect.
// 1 = connected, 0 = still in progress, -1 = failed (reason in `error`).
int FinishTcpConnect(int fd, int realWaitMs, std::string& error);

}  // namespace norvex
