// CFTPDialogEx: upgrades the firmware of one device (a gateway, a Morvessa
// frame or an ABA/IDE panel). It logs in on the device's shell by telnet and
// checks the flash size, unpacks the firmware package into the work folder,
// sends the unpacked files by FTP into the device's file system (the web
// server's files into their own folders) and asks whether the device shall
// be rebooted. Every step writes a line into the log box; "Cancel" aborts
// after a warning.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CFtpClient;
class CScanPath;
class CTelnetClient;

class CFTPDialogEx : public CDialog {
  DECLARE_DYNAMIC(CFTPDialogEx)
 public:
  static constexpr UINT IDD = 533;
  static constexpr int IDC_LOG = 1164;
  static constexpr UINT WM_START_FILE_PHASE = 1089;
  static constexpr UINT_PTR TIMER_FLASH_PASSED = 1;
  static constexpr UINT_PTR TIMER_END = 2;
  static constexpr UINT_PTR TIMER_TELNET = 3;
  static constexpr int kHelpTopic = 6;
  // Results of the send.
  static constexpr int SEND_OK = 0;
  static constexpr int SEND_ABORTED = -2;
  static constexpr int SEND_FAILED = -7;

  explicit CFTPDialogEx(CWnd* pParent = nullptr);
  ~CFTPDialogEx() override;

  // The inputs, set before DoModal.
  CString m_strAddress;
  CString m_strUserName;
  CString m_strPassword;
  CString m_strTitle;
  CString m_strPackagePath;

  BOOL IsRebootRequested() const { return m_bRebootRequested; }
  const CString& GetLogText() const { return m_strLog; }
  const CString& GetWorkFolder() const { return m_strWorkFolder; }
  // The folder the unpacked files are sent to.
  static const char* RemoteFolder() { return "devfs:/"; }
  // TRUE for the tools that stay in the work folder ("tar.exe" and its
  // libraries), whatever the case of the name.
  static BOOL IsToolFile(const char* name);
  // The flash size of a "Flash size:" line (0 when no blank follows the number).
  static int ParseFlashSize(const CString& line);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  void OnTimer(UINT_PTR nIDEvent) override;
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  static void OnTelnetConnected(UINT_PTR self);
  static void OnTelnetLine(UINT_PTR self);
  void HandleLine(const CString& line);
  void SendLine(const CString& text);
  void CloseTelnet();
  LRESULT OnStartFilePhase(WPARAM, LPARAM);
  LRESULT OnCommandHelp(WPARAM, LPARAM);
  // Walks the work folder into m_files.
  void WalkWorkFolder();
  int SendFiles(const std::vector<std::pair<CString, CString>>& files);
  void Log(const char* text);
  void ShowEndButtons();

  std::unique_ptr<CScanPath> m_scan;
  std::unique_ptr<CTelnetClient> m_telnet;
  std::unique_ptr<CFtpClient> m_ftp;
  std::mutex m_filesMutex;
  std::vector<CString> m_files;
  CString m_strWorkFolder;
  CString m_strLog;
  BOOL m_bRebootRequested = FALSE;
  int m_bSending = 0;
  int m_bAbort = 0;
  int m_bTelnetConnected = 0;
  int m_bLoggedIn = 0;
  int m_nPromptCount = 0;
};
