// CPindralGatewayTransfer: the download of one Pindral gateway. The
// gateway's own "sysconfig.xml" is fetched once into the storage folder
// beside the database ("<database>/Pindral_%08X_sysconfig.xml" with the
// frame ID) and rewritten from the configuration before every download;
// the name mapping file, the DB-sync configuration, the SNMP agent file and
// the matrix map are written in the database folder and sent after it,
// over the router link (XY file transfer) or, on an IP connection to a
// gateway of firmware 785 or later that answers FTP, by FTP.
//
// Firmware thresholds: names with 16 levels from 552 (else 8), FTP from
// 785, "namescfg.xml" from 786.
#pragma once

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CNX_DownloadableDeviceInterface;
class CPindralGateway;
class CPindralInterface;

class CPindralGatewayTransfer {
 public:
  explicit CPindralGatewayTransfer(CPindralGateway& gateway);

  // 0 success, -6 the gateway did not answer its version query, else the
  // path's result.
  int Download(CNX_DownloadableDeviceInterface* pInterface);
  // 0, -1 (system configuration or names file failed or cancelled), -2
  // (DB-sync, SNMP or matrix map file failed or cancelled).
  int DownloadOverLink(CPindralInterface& channel, int nLevelCount, int nFirmware);
  // 0, -1 (a file failed or could not be written), -2 (a web file failed).
  int DownloadOverFtp(CPindralInterface& channel, int nLevelCount, LPCTSTR lpszHost, LPCTSTR lpszUser,
                      LPCTSTR lpszPassword, int nFirmware);
  // 0 all sent or nothing to send, -2 a file failed, -1 no web-user object.
  int SendWebFiles(CPindralInterface& channel, LPCTSTR lpszHost, LPCTSTR lpszUser, LPCTSTR lpszPassword);

  // ---- the upload (status 2 read, 4 not read or, compare-only, differing;
  // left alone when the first transfer fails)
  // The version query's failure unchanged, else the path's result.
  int Upload(CNX_DownloadableDeviceInterface* pInterface, int* pStatus, int nCompareOnly);
  // -1 when the storage folder cannot be made, else 0.
  int UploadOverLink(CPindralInterface& channel, int* pStatus, int nCompareOnly, int nFirmware);
  int UploadOverFtp(CPindralInterface& channel, int* pStatus, int nCompareOnly, LPCTSTR lpszHost, LPCTSTR lpszUser,
                    LPCTSTR lpszPassword, int nFirmware);

  // ---- paths
  CString GetStorageFolder() const;
  CString GetLocalSystemConfigPath() const;
  // A file of the database folder.
  static CString GetTemporaryPath(LPCTSTR lpszName);

  CString GetLocalSnapshotPath() const;
  // "G%2.2X_<name>" in the database folder.
  CString GetUploadPath(LPCTSTR lpszName) const;
  // That file's name for a gateway: "G" and the frame ID in at least two
  // upper-case hexadecimal digits, "_", the name.
  static CString UploadFileName(int nFrameId, LPCTSTR lpszName);

  // ---- the files (TRUE when written)
  BOOL UpdateSystemConfig(LPCTSTR lpszPath) const;
  BOOL WriteNamesConfig(LPCTSTR lpszPath) const;
  BOOL WriteSnmpFile(LPCTSTR lpszPath) const;
  BOOL WriteMatrixMap(LPCTSTR lpszPath) const;

 private:
  // The download's first steps: the channel set up, the firmware asked, the
  // FTP login found. The version query's result.
  int Prepare(CNX_DownloadableDeviceInterface* pInterface, CPindralInterface*& pChannel, int& nFirmware,
              bool& bFtp, CString& host, CString& user, CString& password);
  bool MakeStorageFolder() const;
  // The rules of the upload, each on a fetched file.
  void ReadSystemConfig(int nFrame, int* pStatus);
  bool ReadSnapshot(int* pStatus);
  void ApplySnmp(LPCTSTR lpszPath, int* pStatus, int nCompareOnly);
  void ApplyMap(LPCTSTR lpszPath, int nCompareOnly);
  void ApplyNamesConfig(LPCTSTR lpszPath, int* pStatus, int nCompareOnly);
  void Tell(LPCTSTR lpszFormat, bool bError) const;
  // Fetches the gateway's "affirm.sec" and "vistrel.bin" into its work
  // folder and merges its users (FTP path only).
  void SynchroniseWebUsers(LPCTSTR lpszHost, LPCTSTR lpszUser, LPCTSTR lpszPassword);
  // Deletes a sent temporary file when the preference says so.
  static void DeleteIfWanted(LPCTSTR lpszPath);

  CPindralGateway& m_gateway;
};

// Installs the gateway's download and upload operations;
// calling it again does nothing.
void RegisterPindralGatewayTransfer();
