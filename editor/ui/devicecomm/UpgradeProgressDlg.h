// CUpgradeProgressDlg: "Firmware Upgrade". Upgrades the modules of a Stravel
// frame, one module type after the other: unpacks the type's firmware
// package into the work folder, writes the firmware configuration document,
// sends every file by FTP into the frame's firmware folder, tells the frame
// over the command channel and follows its replies until the type is done
// or failed; then rides out the resource cards' reboots. Every step goes to
// the log box and, stamped and tagged, to the upgrade log ("upgradeLog.txt"
// in the firmware folder). Resource cards on old firmware first get a shell
// script over telnet. The dialog never closes by itself: every end leaves
// "OK" for the user.
#pragma once

#include <deque>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Collections.h"
#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CFtpClient;
class CMatrixDisplayInfo;
class CScripLine;
class CStravelInterface;
class CStravelRouter;
class CTelnetClient;

class CUpgradeProgressDlg : public CDialog {
  DECLARE_DYNAMIC(CUpgradeProgressDlg)
 public:
  static constexpr UINT IDD = 485;
  static constexpr int IDC_LOG = 1164;
  static constexpr int IDC_STOP = 1207;
  // The context menu's commands.
  static constexpr UINT ID_PING_CONNECTION = 32883;
  static constexpr UINT ID_GENERATE_LOG = 32884;
  // Runs the step of the next module type.
  static constexpr UINT WM_NEXT_MODULE_TYPE = 1088;
  // A router-link notice the main window forwards (wParam: 211 connected
  // again, 212 the engine tries an address, other codes as the engine's).
  static constexpr UINT WM_LINK_NOTICE = 1091;
  // Timers.
  static constexpr UINT_PTR TIMER_PROGRESS = 1;
  static constexpr UINT_PTR TIMER_STEP_TIMEOUT = 2;
  static constexpr UINT_PTR TIMER_KEEP_ALIVE = 3;
  static constexpr UINT_PTR TIMER_SUCCESS = 4;
  static constexpr UINT_PTR TIMER_GIVE_UP = 5;
  static constexpr UINT_PTR TIMER_NEXT_TYPE = 6;
  static constexpr UINT_PTR TIMER_TELNET = 7;
  static constexpr UINT_PTR TIMER_SCRIPT_PAUSE = 8;
  // The pause after an attempt to reconnect.
  static constexpr UINT_PTR TIMER_RECONNECT_PAUSE = 9;

  CUpgradeProgressDlg(CStravelRouter& frame, CWnd* pParent = nullptr);
  ~CUpgradeProgressDlg() override;

  // ---- inputs, set before DoModal
  // The module type names, each once, in order ("SV-RES" last).
  void AddModuleType(LPCTSTR lpszType) { m_moduleTypes.Add(CString(lpszType)); }
  // A module chosen for the upgrade: its name is its module type, it has
  // its slot and its firmware files. The caller keeps it.
  void AddModule(const CMatrixDisplayInfo* pModule) { m_modules.push_back(pModule); }
  // The folder the XML files of a package are copied back into.
  void SetProgramFolder(LPCTSTR lpsz) { m_strProgramFolder = lpsz; }
  // The work folder the packages are unpacked in, and the configuration
  // document's path (in it).
  void SetWorkFolder(LPCTSTR lpsz) { m_strWorkFolder = lpsz; }
  void SetConfigPath(LPCTSTR lpsz) { m_strConfigPath = lpsz; }
  // The folder of the upgrade log.
  void SetFirmwareFolder(LPCTSTR lpsz) { m_strFirmwareFolder = lpsz; }
  // The shell script before the resource cards, and its long form for two
  // resource cards.
  void SetRunPreResourceScript(int n) { m_nRunScript = n; }
  void SetRedundantResourceCards(int n) { m_nRedundant = n; }

  // ---- what the dialog did
  CString GetLogText() const { return m_strLog; }
  const std::vector<CString>& GetLogLines() const { return m_logLines; }
  // TRUE while files go to the frame.
  BOOL IsSending() const { return m_bFtpBusy; }

  BOOL OnInitDialog() override;

  // The upgrade-log line of a text: "%s [%3.3s] %s" with the local time
  // stamp; empty for an empty text.
  static CString FormatLogLine(LPCTSTR lpszTag, LPCTSTR lpszText);
  // "tar.exe", "libiconv-2.dll" and "libintl-2.dll": kept in the work
  // folder, never sent.
  static BOOL IsToolFile(LPCTSTR lpszName);
  // The frame's own XML documents: sent, never copied back.
  static BOOL IsProtectedXml(LPCTSTR lpszName);

 protected:
  void OnOK() override;
  void OnCancel() override;
  void OnTimer(UINT_PTR nIDEvent) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  // The log box and the upgrade log.
  void Show(LPCTSTR lpszText);
  void Log(LPCTSTR lpszTag, LPCTSTR lpszText);
  void Report(LPCTSTR lpszText);
  void ShowEndButtons();
  void SaveLog();
  void Unregister();

  // The command channel.
  BOOL OpenChannel(LPCTSTR lpszText);
  void CloseChannel();
  BOOL ChannelOpen() const { return m_pChannel != nullptr; }

  // The upgrade itself.
  void OnNextModuleType();
  int SendFiles(const std::vector<std::pair<CString, CString>>& files);
  void OnProgressTick();
  void OnTypeDone();
  void OnLinkNotice(int nCode);
  void OnStop();
  void StopTimers(std::initializer_list<UINT_PTR> timers);
  // Every file below the folder, in walk order.

  // The shell script before the resource cards.
  void StartTelnet();
  void CloseTelnet();
  void OnTelnetLine(const CString& line);
  BOOL SendScriptLine(int n);
  void CheckScriptAnswer(const CString& line);
  void OnScriptDone();
  static void TelnetConnected(UINT_PTR self);
  static void TelnetLine(UINT_PTR self);

  CStravelRouter& m_frame;
  CStringArray m_moduleTypes;
  std::vector<const CMatrixDisplayInfo*> m_modules;
  CString m_strProgramFolder, m_strWorkFolder, m_strConfigPath, m_strFirmwareFolder;
  int m_nRunScript = 0;
  int m_nRedundant = 0;

  std::unique_ptr<CStravelInterface> m_pChannel;
  int m_nEditorAddress = 0;
  int m_bFinished = 0;
  int m_bFtpBusy = 0;
  int m_nModuleIndex = 0;
  CString m_strFirmwareDir = "ramfs2:TAR";
  CString m_strModuleLabel;
  int m_bFailed = 0;
  int m_nRedundantCount = 0;
  int m_nRebootCount = 0;
  int m_nReconnectCount = 0;
  bool m_bInReconnectPause = false;
  std::deque<int> m_pendingNotices;
  bool m_bRegistered = false;
  CString m_strLog;
  std::vector<CString> m_logLines;
  std::vector<std::pair<CString, CString>> m_copyBack;

  std::unique_ptr<CTelnetClient> m_pTelnet;
  int m_bTelnetConnected = 0;
  int m_nPromptState = -1;
  std::vector<std::unique_ptr<CScripLine>> m_script;
  int m_nScriptIndex = -1;
};
