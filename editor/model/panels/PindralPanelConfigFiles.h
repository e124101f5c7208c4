// CPindralPanelConfigFiles: a hard panel's configuration files in the
// gateway family's formats, as the family's documents write and read them
// (CPindralConfigFiles). InstallPindralPanelConfigFiles installs one for
// the program's life; the editor does so at start, in place of the stand-in
// that fails every call (PanelTransfers.h).
#pragma once

#include "editor/model/panels/PanelTransfers.h"

class CPindralPanelConfigFiles : public CNX_PanelConfigFiles {
 public:
  BOOL UpdateSystemConfig(LPCTSTR lpszInfoPath, const CPindralConfig& config, LPCTSTR lpszPath) override;
  BOOL ReadSystemConfig(LPCTSTR lpszInfoPath, LPCTSTR lpszPath, CPindralConfig& config) override;
  // An id outside 0-65534 (-1: no device owns the address) is written as
  // no device, so the server is left out.
  BOOL WriteNamesConfig(LPCTSTR lpszPath, int nEnabled, int nNotifyClients, int nRetries, const CStringArray& addresses,
                        const std::vector<int>& ids) override;
  BOOL ReadNamesConfig(LPCTSTR lpszPath, int& nEnabled) override;
};

// Installs the program's one (in place of any other) and returns it.
CPindralPanelConfigFiles& InstallPindralPanelConfigFiles();
