// The engine's ini files.
//
// "RouterEngine.ini" sits beside the engine library (VT_PROGRAM_DIR, when
// set, names that folder instead); a missing file or key gives the default:
//
//   [Network]  Mode=0             0 none, 1 client, 2 server: the host's mode
//                                 word "NotNetworkedCommand", "NetworkClient"
//                                 or "NetworkServer" (1 and 2 are logged and
//                                 run as 0: the outside network client does
//                                 not exist here)
//              TimeOut=30         network time-out, seconds
//   [Serial]   TimeOut=2000       serial port reply time-out, milliseconds
//   [Engine]   StartTimeOut=20    seconds a first client waits for the host
//              PingInterval=5     seconds between "PingClientApp" rounds
//              MissedPings=3      unanswered rounds before the host ends
//              SaveLockTimeOut=10 seconds a save waits for
//                                 "TEDBWriteStateAccess"
//   [Debug]    LogFile=           a file that receives the engine's log
//                                 lines as well as standard error; relative
//                                 to the ini file's folder, '\\' or '/'
//                                 separating; a Windows drive or share path
//                                 is refused (no file is made)
//              TraceRequests=0    1 logs every request the host serves
//
// "sadira.ini" in the Windows folder, [Preferences] RemoteTimeOutInterval:
// minutes without router traffic before a remote link counts as inactive
// (default 30, kept within 1-240).
#pragma once

#include <string>

#include "platform/core/WinTypes.h"

namespace engine {

struct EngineIniValues {
  int networkMode = 0;
  int networkTimeOutSec = 30;
  int serialTimeOutMs = 2000;
  DWORD startTimeOutMs = 20000;
  DWORD pingIntervalMs = 5000;
  int missedPings = 3;
  DWORD saveLockTimeOutMs = 10000;
  // The log file resolved on this machine; empty for none or a refused one.
  std::string logFile;
  // Why [Debug] LogFile was refused (it names the value); empty otherwise.
  std::string logFileRefused;
  bool traceRequests = false;
};

// Path of "RouterEngine.ini".
std::string EngineIniPath();
EngineIniValues ReadEngineIni();

// "sadira.ini" [Preferences] RemoteTimeOutInterval, clamped to 1-240.
int ReadRemoteTimeOutMinutes();

// The host's command-line word for a network mode.
const char* NetworkModeWord(int mode);

}  // namespace engine
