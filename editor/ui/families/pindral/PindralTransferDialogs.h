// The gateways' transfers as the running editor does them: the router
// link's file fetch (CDownloadFileDlg) and send (CNX_DownloadGenericFile)
// dialogs, and the name mapping file written by the logical database
// export, which the editor's shell hands in (SetNamesFileWriter; without it
// the name file fails). InstallPindralTransferDialogs() installs them and
// the gateway's download for the program's life.
#pragma once

#include <functional>

#include "editor/model/families/pindral/PindralTransfers.h"

class CNX_DeviceList;

class CPindralTransferDialogs : public CPindralTransfers {
 public:
  BOOL FetchDeviceFile(int nEditorAddress, int nDeviceId, LPCTSTR lpszDeviceFile, LPCTSTR lpszLocalPath,
                       LPCTSTR lpszCaption) override;
  int SendDeviceFile(int nEditorAddress, int nDeviceId, LPCTSTR lpszLocalPath, LPCTSTR lpszRemoteName,
                     LPCTSTR lpszCaption) override;
  BOOL WriteNamesFile(LPCTSTR lpszPath, int nLevelCount) override;
  // The owners the open database's device list finds (every ID -1 while
  // no device list is handed in).
  void FindDevicesOwningNames(const CStringArray& addresses, std::vector<int>& ids, int nExcludeDeviceId) override;

  // Writes the open database's names at the path with that many levels,
  // numbers one higher than held; TRUE when written.
  using NamesFileWriter = std::function<BOOL(LPCTSTR lpszPath, int nLevelCount)>;
  static void SetNamesFileWriter(NamesFileWriter writer);
  // The open database's device list (the shell hands it in).
  using DeviceListSource = std::function<CNX_DeviceList*()>;
  static void SetDeviceListSource(DeviceListSource source);
};

void InstallPindralTransferDialogs();
