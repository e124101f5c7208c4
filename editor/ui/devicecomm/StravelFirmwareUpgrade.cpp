#include "editor/ui/devicecomm/StravelFirmwareUpgrade.h"

#include <filesystem>

#include "editor/ui/devicecomm/CommSettingsHost.h"
#include "editor/ui/devicecomm/UpgradeProgressDlg.h"
#include "editor/ui/devicecomm/UpgradeWarningDialog.h"
#include "platform/core/Paths.h"

int RunStravelFirmwareUpgrade(CStravelRouter& frame, const StravelUpgradeRequest& request, CWnd* pParent) {
  UpgradeWarningDialog warning(pParent);
  if (warning.DoModal() != IDOK) return IDCANCEL;

  // Everything the upgrade writes lives in the user's data folder.
  const CString data = GetDataDir();
  const CString work = data + "/Upgrade";
  const CString firmware = data + "/Firmware";
  std::error_code ec;
  std::filesystem::create_directories(work.GetString(), ec);
  std::filesystem::create_directories(firmware.GetString(), ec);

  CCommSettingsHost& host = GetCommSettingsHost();
  int nFailover = 0, nRetries = 0;
  const BOOL bKnown = host.GetIpFailover(nFailover) && host.GetIpRetries(nRetries);

  CUpgradeProgressDlg dlg(frame, pParent);
  for (INT_PTR i = 0; i < request.moduleTypes.GetSize(); ++i) dlg.AddModuleType(request.moduleTypes[i]);
  for (const CMatrixDisplayInfo* pModule : request.modules) dlg.AddModule(pModule);
  dlg.SetProgramFolder(data);
  dlg.SetWorkFolder(work);
  dlg.SetConfigPath(work + "/sv-firmware.xml");
  dlg.SetFirmwareFolder(firmware);
  dlg.SetRunPreResourceScript(request.runPreResourceScript);
  dlg.SetRedundantResourceCards(request.redundantResourceCards);
  const int nResult = static_cast<int>(dlg.DoModal());

  if (bKnown) {
    host.ApplyIpFailover(nFailover ? TRUE : FALSE);
    host.ApplyIpRetries(nRetries);
  }
  return nResult;
}
