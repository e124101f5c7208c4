// The connection settings the engine hands to the link when it opens it:
// the values of the shared section, plus where the log and the ini files
// are. Plain values only, so the engine can fill it from anywhere.
#pragma once

#include <string>
#include <vector>

namespace norvex {

// Connection types of the settings.
enum ConnectionType : int { kConnSerial = 0, kConnModem = 1, kConnIp = 2, kConnDemo = 3 };

struct NorvexSettings {
  int connectionType = kConnSerial;
  bool demo = false;           // the demo flag; connection type 3 means the same

  // Serial line (also carries the modem).
  int commPort = 1;            // counted from 1
  int baudCode = 6;            // 4..10 = 2400..115200

  // Modem. Periods are in seconds of program time.
  std::string modemInit;       // sent before dialling when not empty
  std::string dialMode = "T";  // "P" pulse or "T" tone
  std::string phone;
  int maxRetries = 0;          // redials after the first attempt
  int waitPeriod = 0;          // wait for CONNECT; 0 = 45 s
  int pausePeriod = 0;         // pause between attempts
  int waitAfterConnect = 0;    // settle time after CONNECT

  // TCP gateway.
  std::vector<std::string> ipTable;
  int ipFailover = 0;          // 1: walk the table when reconnecting
  int ipRetries = 3;           // reconnect attempts after a loss (0 = none)

  // The database whose protocol log ("<name>.log" beside it) the link
  // writes; empty = no log.
  std::string databasePath;
  // Ini files; empty = the shipped ones ("RouterEngine.ini", "Norvex.ini"
  // beside the programs).
  std::string routerEngineIni;
  std::string norvexIni;
};

}  // namespace norvex
