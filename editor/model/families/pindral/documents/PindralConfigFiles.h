// CPindralConfigFiles: a device's configuration files in the gateway
// family's formats, for gateways and the gateway part of hard panels alike:
// its system configuration updated in place and read (CPindralWriter,
// CPindralReader, with the port and protocol definitions read from the
// given information file) and "namescfg.xml" written and read (CDeviceXML).
//
// Without readable definitions nothing is updated or read: the update would
// otherwise take every port out of the device's file.
#pragma once

#include <vector>

#include "platform/core/WinTypes.h"

class CPindralConfig;
class CStringArray;

class CPindralConfigFiles {
 public:
  // Rewrites the ports, time zone and time server of the system
  // configuration file at the path from the configuration.
  BOOL UpdateSystemConfig(LPCTSTR lpszInfoPath, const CPindralConfig& config, LPCTSTR lpszPath) const;
  // Reads a system configuration file into config; what the file does not
  // carry stays config's.
  BOOL ReadSystemConfig(LPCTSTR lpszInfoPath, LPCTSTR lpszPath, CPindralConfig& config) const;
  // "namescfg.xml": the settings and the servers with their device IDs. An
  // id outside 0-65534 (-1: no device owns the address) is written as no
  // device, so the server is left out.
  BOOL WriteNamesConfig(LPCTSTR lpszPath, int nEnabled, int nNotifyClients, int nRetries,
                        const CStringArray& addresses, const std::vector<int>& ids) const;
  BOOL ReadNamesConfig(LPCTSTR lpszPath, int& nEnabled) const;
};
