// The hard panels' transfers as the running editor does them: the FTP
// transfer dialog (RunFtpTransfer), the router link's file send and fetch
// dialogs and the "Setting IP" window. InstallPanelTransferDialogs() installs them for the
// program's life (calling it again does nothing). The name mapping file is
// written by the logical database export, which the editor's shell hands
// in (SetNamesFileWriter); without it the name file transfers fail.
#pragma once

#include <functional>
#include <memory>

#include "editor/model/panels/PanelTransfers.h"

class CSettingIPDlg;

class CNX_DeviceList;

class CPanelTransferDialogs : public CNX_PanelTransfers {
 public:
  CPanelTransferDialogs();
  ~CPanelTransferDialogs() override;

  BOOL FtpRetrieve(const FtpTarget& target, LPCTSTR lpszFolder, LPCTSTR lpszFile, LPCTSTR lpszLocalPath,
                   CString* pFailure) override;
  BOOL FtpSend(const FtpTarget& target, LPCTSTR lpszLocalPath, LPCTSTR lpszFolder, LPCTSTR lpszFile,
               CString* pFailure) override;
  BOOL FtpVerify(const FtpTarget& target, LPCTSTR lpszFolder) override;
  BOOL FetchDeviceFile(int nEditorAddress, int nDeviceId, LPCTSTR lpszDeviceFile, LPCTSTR lpszLocalPath,
                       LPCTSTR lpszDeviceName, LPCTSTR lpszText) override;
  BOOL SendDeviceFile(int nEditorAddress, int nDeviceId, int nOffset, LPCTSTR lpszLocalPath, LPCTSTR lpszRemoteName,
                      LPCTSTR lpszDeviceName, LPCTSTR lpszText) override;
  BOOL WriteNamesFile(LPCTSTR lpszPath) override;
  // The owners the open database's device list finds (every ID -1 while
  // no device list is handed in).
  void FindDevicesOwningNames(const CStringArray& addresses, std::vector<int>& ids, int nExcludeDeviceId) override;
  void ShowSettingIP(void* pParent) override;
  void HideSettingIP() override;

  // Writes the name mapping file of the database (its path) at a path,
  // 16 levels, one-based numbers (the export with zero-based numbering off).
  using NamesFileWriter = std::function<void(LPCTSTR lpszDatabase, LPCTSTR lpszPath)>;
  static void SetNamesFileWriter(NamesFileWriter writer);
  // The open database's device list (the shell hands it in).
  using DeviceListSource = std::function<CNX_DeviceList*()>;
  static void SetDeviceListSource(DeviceListSource source);

  // The "Setting IP" window while it is shown (tests look at it).
  CSettingIPDlg* GetSettingIPWindow() const { return m_pSettingIP.get(); }

 private:
  std::unique_ptr<CSettingIPDlg> m_pSettingIP;
};

void InstallPanelTransferDialogs();
