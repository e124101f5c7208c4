// What a gateway's download and upload need of the editor around them: the
// router link's device file fetch and send dialogs, the name mapping file
// export and the device list's owners of name-server addresses. The
// program installs them at start (the model knows no window); FTP goes
// through RunFtpTransfer (editor/link/FtpTransfer.h), which the FTP dialog
// installs itself into.
//
// Until something is installed every transfer fails.
#pragma once

#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CStringArray;

class CPindralTransfers {
 public:
  // Results of SendDeviceFile.
  enum { kSent = 1, kCancelled = 2, kFailed = 3 };

  virtual ~CPindralTransfers() = default;

  // Fetches the gateway's file (name with its folder, "devfs:/sysconfig.xml")
  // into the local path; TRUE when the dialog ended with OK.
  virtual BOOL FetchDeviceFile(int nEditorAddress, int nDeviceId, LPCTSTR lpszDeviceFile, LPCTSTR lpszLocalPath,
                               LPCTSTR lpszCaption) = 0;
  // Sends a local file under the remote name (a folder ending in "/": the
  // local file's own name in that folder); kSent, kCancelled or kFailed.
  virtual int SendDeviceFile(int nEditorAddress, int nDeviceId, LPCTSTR lpszLocalPath, LPCTSTR lpszRemoteName,
                             LPCTSTR lpszCaption) = 0;
  // Writes the name mapping file of the open database at the path with
  // that many levels, every number one higher than held; TRUE when written.
  virtual BOOL WriteNamesFile(LPCTSTR lpszPath, int nLevelCount) = 0;
  // For each address the ID of the device, other than nExcludeDeviceId,
  // whose own addresses hold it; -1 when none.
  virtual void FindDevicesOwningNames(const CStringArray& addresses, std::vector<int>& ids, int nExcludeDeviceId) = 0;

  // The name the transfer dialogs show for the device; empty: the
  // gateway's ("Pindral %d").
  void SetDeviceName(LPCTSTR lpszName) { m_strDeviceName = lpszName ? lpszName : ""; }
  const CString& GetDeviceName() const { return m_strDeviceName; }

 private:
  CString m_strDeviceName;
};

// Never nullptr: without an installed one, one that fails every call.
CPindralTransfers& GetPindralTransfers();
// Installs (nullptr: none); the installer keeps ownership. Returns the one
// before.
CPindralTransfers* SetPindralTransfers(CPindralTransfers* pTransfers);
