// CSendLogicalNameDlg: "Update Device Logical Database Names". After the
// logical database changed it sends the names file to the devices that do
// not fetch it from a name server, one device a second, by FTP or over the
// router link, reports each step in its log, and at the end tells the
// devices to take the file up: the file-loaded notice for Stravel frames,
// a reboot for the others. The caller reads the IDs of the devices told.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CNX_DeviceList;
class CNX_DownloadableDevice;
class CNX_DownloadableDeviceInterface;

class CSendLogicalNameDlg : public CDialog {
  DECLARE_DYNAMIC(CSendLogicalNameDlg)
 public:
  static constexpr UINT IDD = 536;
  static constexpr int IDC_LOG = 1164;
  static constexpr UINT WM_NEXT_DEVICE = 1088;
  static constexpr UINT WM_START_SENDING = 1089;
  static constexpr UINT_PTR TIMER_START = 4;
  static constexpr UINT_PTR TIMER_NEXT = 5;

  CSendLogicalNameDlg(CNX_DeviceList& devices, CWnd* pParent = nullptr);
  ~CSendLogicalNameDlg() override;

  // One device to update: its ID, the number its commands carry and its
  // name for the log.
  void AddDevice(WORD wDeviceID, WORD wNumber, LPCTSTR lpszName);
  void SetNamesPaths(LPCTSTR lpszNames, LPCTSTR lpszNames8) {
    m_strNamesPath = lpszNames;
    m_strNames8Path = lpszNames8;
  }
  // The IDs of the devices told, in list order.
  const std::vector<WORD>& GetNotifiedIDs() const { return m_notified; }
  const std::vector<WORD>& GetSentFlags() const { return m_sent; }
  CString GetLogText() const { return m_strLog; }

  BOOL OnInitDialog() override;

 protected:
  void OnOK() override;
  void OnCancel() override;
  void OnTimer(UINT_PTR nIDEvent) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void Show(LPCTSTR lpszText);
  void OnStartSending();
  void OnNextDevice();
  void Finish();
  void CloseChannel();
  // FTP login, network settings and ping of the number; TRUE when the
  // device answers them all (the login is kept).
  BOOL AskFtpLogin(int nNumber);
  BOOL FtpConnectionTest();
  int FtpSend(LPCTSTR lpszLocal, LPCTSTR lpszRemote, LPCTSTR lpszFolder);
  int LinkSend(int nAddress, int nOffset, LPCTSTR lpszLocal, LPCTSTR lpszName);
  int SendToStravel(CNX_DownloadableDevice& device, size_t n);
  int SendToFrame(CNX_DownloadableDevice& device, size_t n);
  int SendToPanel(CNX_DownloadableDevice& device, size_t n);
  void TellDevices();

  CNX_DeviceList& m_devices;
  std::vector<WORD> m_ids, m_numbers, m_sent, m_notified;
  std::vector<CString> m_names;
  CString m_strNamesPath, m_strNames8Path;
  CString m_strLog;
  std::unique_ptr<CNX_DownloadableDeviceInterface> m_pChannel;
  bool m_bAttached = false;
  int m_nIndex = -1;
  int m_nSuccess = 1;
  CString m_strHost, m_strUser, m_strPassword;
};
