// CNameSyncConfigDlg: "Configure Name Server & Client". Lists the chosen
// devices that can keep the logical names in step by themselves (Stravel
// frames, Morvessa frames of the advanced control style, Pindral gateways,
// IDE panels and ABA panels taking their files by FTP), each with a check
// box for its name-synchronisation automation, and shows the servers the
// selected one connects to. "OK" after a change, or "Sync..." at once,
// writes each device's names configuration (and, when the user wants them,
// the names files), sends them to the devices by FTP or over the router
// link, and tells the devices to take them up: the file-loaded notice for
// Stravel frames, a reboot for the others.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Collections.h"
#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CCheckListBox;
class CMatrixListCtrl;
class CNX_DeviceList;
class CNX_DownloadableDevice;
class CNX_DownloadableDeviceInterface;

class CNameSyncConfigDlg : public CDialog {
  DECLARE_DYNAMIC(CNameSyncConfigDlg)
 public:
  static constexpr UINT IDD = 534;
  static constexpr int IDC_DEVICES = 1343;
  static constexpr int IDC_SERVERS_TITLE = 1415;
  static constexpr int IDC_SERVERS = 1001;
  static constexpr int IDC_SYNC = 1115;

  // The kinds of device the dialog lists.
  enum Kind { kNotListed = 0, kStravel, kMorvessa, kPindral, kIdePanel, kAbaPanel };
  static Kind KindOf(const CNX_DownloadableDevice& device);
  // A listed device's name and the number its commands carry; its own
  // addresses when asked for.
  static void Describe(CNX_DownloadableDevice& device, CString& strName, int& nNumber,
                       CStringArray* pAddresses = nullptr);
  // The addresses of the name servers a listed device connects to.
  static void GetServers(const CNX_DownloadableDevice& device, CStringArray& out);
  static int GetServerCount(const CNX_DownloadableDevice& device) {
    CStringArray servers;
    GetServers(device, servers);
    return static_cast<int>(servers.GetSize());
  }
  // "names.txt" (16 levels) and "names8.txt" (8 levels) in the folder of
  // the engine's database, through the installed writer; TRUE when both
  // were written, else FALSE with both paths empty.
  static BOOL WriteNamesFiles(CString& strNames, CString& strNames8);

  // One listed device.
  struct Record {
    CString strName;
    int nDeviceID = 0;
    int nNumber = 0;  // the frame ID of a frame or gateway, the panel ID of a panel
    CStringArray addresses;
    int nNotify = 0;  // 0 nothing, -1 reboot, else the file bits of a file-loaded notice
  };

  // Writes the logical database's names file with the level count (16 or
  // 8), one-based; TRUE when written. The program installs it.
  using NamesFileWriter = std::function<BOOL(LPCTSTR lpszPath, int nLevels)>;
  static void SetNamesFileWriter(NamesFileWriter fn);

  CNameSyncConfigDlg(CNX_DeviceList& devices, CWnd* pParent = nullptr);
  ~CNameSyncConfigDlg() override;

  void SetDeviceIDs(const std::vector<WORD>& ids) { m_deviceIDs = ids; }
  const std::vector<Record>& GetRecords() const { return m_records; }
  // TRUE when the dialog changed the document (automation flags).
  BOOL IsModified() const { return m_bModified; }
  const CString& GetNamesPath() const { return m_strNamesPath; }
  const CString& GetNames8Path() const { return m_strNames8Path; }

  BOOL OnInitDialog() override;

  // Tells the devices whose notification value is set: Stravel frames get
  // the file-loaded notice, the others are rebooted (the one the router
  // link's status names last). Every value goes back to 0. The IDs of the
  // devices told.
  static std::vector<int> TellDevices(CNX_DownloadableDeviceInterface& channel, std::vector<Record>& records);

 protected:
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void OnSelectDevice();
  void OnSync();
  int ServerID(const CString& address) const;
  // The channel, connected; null when it does not connect.
  std::unique_ptr<CNX_DownloadableDeviceInterface> OpenChannel();
  void CloseChannel();
  BOOL WriteNamesConfig(const CNX_DownloadableDevice& device, BOOL bEnabled);
  int SendToDevice(CNX_DownloadableDevice& device, size_t nRecord);
  int SendToStravel(CNX_DownloadableDevice& device, Record& record);
  int SendToFrame(CNX_DownloadableDevice& device, Record& record);
  int SendToPanel(CNX_DownloadableDevice& device, Record& record, Kind kind);
  // FTP login, network settings and ping of the device number; then the
  // verifying FTP dialog. TRUE when it ends with OK; the login is kept.
  BOOL VerifyFtp(int nNumber, const CString& strName);
  BOOL FtpSend(const CString& strLocal, LPCTSTR lpszRemote, const CString& strName);
  BOOL LinkSend(int nAddress, int nOffset, LPCTSTR lpszRemote, const CString& strLocal, const CString& strName,
                LPCTSTR lpszStatus);
  void Tell();

  CNX_DeviceList& m_devices;
  std::vector<WORD> m_deviceIDs;
  std::vector<Record> m_records;
  std::vector<int> m_kinds;  // per record
  CString m_strNamesPath, m_strNames8Path, m_strNamesCfgPath;
  std::unique_ptr<CNX_DownloadableDeviceInterface> m_pChannel;
  CString m_strFtpHost, m_strFtpUser, m_strFtpPassword;
  std::unique_ptr<CCheckListBox> m_list;
  std::unique_ptr<CMatrixListCtrl> m_servers;
  BOOL m_bModified = FALSE;
};
