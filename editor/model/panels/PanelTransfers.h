// What the hard panels' network operations need of the editor around them:
// the FTP transfer dialog, the device file send and fetch dialogs of the
// router link, the name mapping file export, the device list's owners of
// name-server addresses, and the "Setting IP" progress window (the panel
// dialogs install them, PanelTransferDialogs.h); and the reader and writer
// of a panel's system configuration and DB-sync files in the gateway
// family's formats (CPindralPanelConfigFiles, installed by the editor at
// start). The model classes call them and act only on the answers.
//
// Until something is installed the transfers fail: every operation reports
// its failure message, never success.
#pragma once

#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CPindralConfig;
class CStringArray;

class CNX_PanelTransfers {
 public:
  // Where an FTP transfer goes and who logs in.
  struct FtpTarget {
    CString host;
    CString user;
    CString password;
  };

  virtual ~CNX_PanelTransfers() = default;

  // ---- FTP (the transfer dialog): TRUE when the file went, came or the
  // login and folder were verified; pFailure, when given, learns what the
  // server did to a file that did not.
  virtual BOOL FtpRetrieve(const FtpTarget& target, LPCTSTR lpszFolder, LPCTSTR lpszFile, LPCTSTR lpszLocalPath,
                           CString* pFailure = nullptr) = 0;
  virtual BOOL FtpSend(const FtpTarget& target, LPCTSTR lpszLocalPath, LPCTSTR lpszFolder, LPCTSTR lpszFile,
                       CString* pFailure = nullptr) = 0;
  virtual BOOL FtpVerify(const FtpTarget& target, LPCTSTR lpszFolder) = 0;

  // ---- the router link's device file transfer: fetch the device's file
  // (name with its folder) into a local path; send a local file under a
  // name with its folder. nOffset is 128 for an old IDE panel reached at
  // its ID + 128 (nDeviceId is the address on the wire).
  virtual BOOL FetchDeviceFile(int nEditorAddress, int nDeviceId, LPCTSTR lpszDeviceFile, LPCTSTR lpszLocalPath,
                               LPCTSTR lpszDeviceName, LPCTSTR lpszText) = 0;
  virtual BOOL SendDeviceFile(int nEditorAddress, int nDeviceId, int nOffset, LPCTSTR lpszLocalPath,
                              LPCTSTR lpszRemoteName, LPCTSTR lpszDeviceName, LPCTSTR lpszText) = 0;

  // ---- the database
  // Writes the name mapping file of the open database (16 levels, numbers
  // as held) at the path; TRUE when it was written.
  virtual BOOL WriteNamesFile(LPCTSTR lpszPath) = 0;
  // For each address the ID of the device of the database, other than
  // nExcludeDeviceId, whose own addresses hold it; -1 when none.
  virtual void FindDevicesOwningNames(const CStringArray& addresses, std::vector<int>& ids, int nExcludeDeviceId) = 0;

  // ---- the "Setting IP" progress window over the parent (nullptr: none)
  virtual void ShowSettingIP(void* pParent) = 0;
  virtual void HideSettingIP() = 0;
};

// The panel's configuration files, in the gateway family's formats.
class CNX_PanelConfigFiles {
 public:
  virtual ~CNX_PanelConfigFiles() = default;
  // Rewrites the ports, time zone and time server of the system
  // configuration file at the path from the configuration, with the
  // description of ports and options read from infoPath.
  virtual BOOL UpdateSystemConfig(LPCTSTR lpszInfoPath, const CPindralConfig& config, LPCTSTR lpszPath) = 0;
  // Reads a system configuration file into config.
  virtual BOOL ReadSystemConfig(LPCTSTR lpszInfoPath, LPCTSTR lpszPath, CPindralConfig& config) = 0;
  // "namescfg.xml": the settings and the servers with their device IDs.
  virtual BOOL WriteNamesConfig(LPCTSTR lpszPath, int nEnabled, int nNotifyClients, int nRetries,
                                const CStringArray& addresses, const std::vector<int>& ids) = 0;
  virtual BOOL ReadNamesConfig(LPCTSTR lpszPath, int& nEnabled) = 0;
};

// The installed ones (nullptr: none); the installer keeps ownership.
CNX_PanelTransfers* GetPanelTransfers();
CNX_PanelTransfers* SetPanelTransfers(CNX_PanelTransfers* pTransfers);
// Never nullptr: without an installed one, one that fails every call.
CNX_PanelConfigFiles& GetPanelConfigFiles();
CNX_PanelConfigFiles* SetPanelConfigFiles(CNX_PanelConfigFiles* pFiles);
