// CNX_DownloadGenericFile: the modal dialog that sends one local file to one
// device over the router link ("J+"), showing the target, the file, a status
// line and a progress bar. The caller sets the device id, the file names
// and a caption, runs it and reads its result: 1 sent and confirmed, 2
// cancelled, 3 failed (unreadable file, open refused, no reply in time).
//
// While it runs the dialog's own window is attached to the engine and the
// engine's keep-alive query is off: the dialog sends its own on the serial
// link. The packets are paced by its timers, all on the program clock.
#pragma once

#include <memory>

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ProgressCtrl.h"

class CNX_XYFTP;

class CNX_DownloadGenericFile : public CDialog {
  DECLARE_DYNAMIC(CNX_DownloadGenericFile)
 public:
  static constexpr UINT IDD = 317;
  static constexpr int IDC_PROGRESS = 640;
  static constexpr int IDC_FILE = 642;
  static constexpr int IDC_TARGET = 643;
  static constexpr int IDC_STATUS = 644;
  // The dialog's own messages.
  static constexpr UINT WM_CLOSE_FILE = 1277;
  static constexpr UINT WM_NEXT_PACKET = 1278;
  static constexpr UINT WM_START_TRANSFER = 1279;
  // Timers.
  static constexpr UINT_PTR TIMER_PACKET = 1;
  static constexpr UINT_PTR TIMER_WAIT = 2;
  static constexpr UINT_PTR TIMER_KEEPALIVE = 3;
  static constexpr UINT kKeepAliveMs = 70000;
  // States.
  enum {
    kStarted = 1,
    kWaitOpen = 3,
    kOpenAccepted = 5,
    kSending = 7,
    kWaitCrc = 9,
    kCrcAccepted = 11,
    kCleaning = 13,
    kFinished = 15,
    kTimedOut = 255
  };
  // Results.
  enum { kSent = 1, kCancelled = 2, kFailed = 3 };
  // The longest step of the waiting timer (tenths of a second) and the
  // longest reply time-out (seconds) the profile may ask for.
  static constexpr int kMaxFrameReadyTenths = 600;
  static constexpr int kMaxCrcTimeoutSeconds = 86400;

  explicit CNX_DownloadGenericFile(CWnd* pParent = nullptr);
  ~CNX_DownloadGenericFile() override;

  void SetDeviceAddress(int nId) { m_nDeviceId = nId; }
  void SetDeviceName(LPCTSTR lpszName) { m_strDeviceName = lpszName; }
  void SetLocalFileName(LPCTSTR lpszPath) { m_strLocalPath = lpszPath; }
  void SetRemoteFileName(LPCTSTR lpszName) { m_strRemotePrefix = lpszName; }
  void SetCaption(LPCTSTR lpszCaption) { m_strCaption = lpszCaption; }
  // The editor's router-link address (default: the profile's).
  void SetEditorAddress(int nAddress) { m_nEditorAddress = nAddress; }
  int GetEditorAddress() const { return m_nEditorAddress; }
  // 128 for old IDE panels: the id shown is the id less the offset (the id
  // itself goes on the wire).
  void SetNumberOffset(int nOffset) { m_nNumberOffset = nOffset; }

  int GetState() const { return m_nState; }
  int GetPacketSize() const { return m_nPacketSize; }
  int GetPacketInterval() const { return m_nPacketInterval; }
  int GetWaitInterval() const { return m_nWaitInterval; }
  int GetCrcTimeout() const { return m_nCrcTimeout; }
  const CString& GetTargetText() const { return m_strTarget; }
  // What stopped a failed transfer, for the caller's own message: the
  // device's refusal with its code, its silence and for how long, or the
  // local file or engine that failed; empty after a transfer that went.
  const CString& GetFailure() const { return m_strFailure; }

  BOOL OnInitDialog() override;
  void OnCancel() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnDestroy() override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  LRESULT OnStartTransfer(WPARAM, LPARAM);
  LRESULT OnNextPacket(WPARAM, LPARAM);
  LRESULT OnCloseFile(WPARAM, LPARAM);
  void OnReply(const char* pszLine);
  void ReadProfile();
  void SendLine(const char* pszLine);
  void Waiting(const char* pszText);
  void CleanUp();
  void Finish(int nResult);
  void SetStatus(LPCTSTR lpszText);

  CString m_strDeviceName;
  CString m_strCaption;
  int m_nDeviceId = 0;
  CString m_strLocalPath;
  CString m_strRemotePrefix;
  std::unique_ptr<CNX_XYFTP> m_pTransfer;
  CString m_strTarget;
  CString m_strFailure;
  // The device file name of the open request, as the failure names it.
  CString m_strRemoteName;
  // The CRC replies that said the file did not arrive whole.
  int m_nCrcRefusals = 0;
  // The state whose wait ran out.
  int m_nTimedOutIn = 0;
  int m_nState = 0;
  int m_nElapsed = 0;
  int m_nDots = -1;
  int m_nPacketSize = 20;
  int m_nPacketInterval = 20;
  int m_nWaitInterval = 500;
  int m_nCrcTimeout = 40000;
  int m_nEditorAddress = 0;
  int m_nNumberOffset = 0;
  bool m_bAttached = false;
  // A cancel while the dialog attaches to the engine waits until it has.
  bool m_bAttaching = false;
  bool m_bCancelPending = false;
  HWND m_hAttached = 0;  // the window the engine knows
  bool m_bEnded = false;
  CProgressCtrl m_progress;
};
