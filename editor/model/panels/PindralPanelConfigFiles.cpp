#include "editor/model/panels/PindralPanelConfigFiles.h"

#include "editor/model/families/pindral/documents/PindralConfigFiles.h"

BOOL CPindralPanelConfigFiles::UpdateSystemConfig(LPCTSTR lpszInfoPath, const CPindralConfig& config,
                                                  LPCTSTR lpszPath) {
  return CPindralConfigFiles().UpdateSystemConfig(lpszInfoPath, config, lpszPath);
}

BOOL CPindralPanelConfigFiles::ReadSystemConfig(LPCTSTR lpszInfoPath, LPCTSTR lpszPath, CPindralConfig& config) {
  return CPindralConfigFiles().ReadSystemConfig(lpszInfoPath, lpszPath, config);
}

BOOL CPindralPanelConfigFiles::WriteNamesConfig(LPCTSTR lpszPath, int nEnabled, int nNotifyClients, int nRetries,
                                                const CStringArray& addresses, const std::vector<int>& ids) {
  return CPindralConfigFiles().WriteNamesConfig(lpszPath, nEnabled, nNotifyClients, nRetries, addresses, ids);
}

BOOL CPindralPanelConfigFiles::ReadNamesConfig(LPCTSTR lpszPath, int& nEnabled) {
  return CPindralConfigFiles().ReadNamesConfig(lpszPath, nEnabled);
}

CPindralPanelConfigFiles& InstallPindralPanelConfigFiles() {
  static CPindralPanelConfigFiles files;
  SetPanelConfigFiles(&files);
  return files;
}
