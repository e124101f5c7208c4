// CDownloadFileDlg: the modal dialog that fetches a file from a device over
// the router link ("J-") and writes it to a local path (mode 0), or asks a
// device whether its copy of a file has a given CRC (mode 1) or the CRC of a
// local file (mode 2).
//
// Results: 1 (IDOK) fetched and written, or the CRC confirmed; 3 cancelled;
// 1460 no reply within 10 seconds; -11 the engine refused the attachment;
// -12 the local file of mode 2 is unreadable; -13 the fetched file could
// not be written; -14 the device sent malformed or too much data (a data
// packet whose count field differs from its data is taken all the same,
// with a "devicecomm" trace line); minus the device's error code when it
// refused.
#pragma once

#include <string>

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ProgressCtrl.h"

class CDownloadFileDlg : public CDialog {
  DECLARE_DYNAMIC(CDownloadFileDlg)
 public:
  static constexpr UINT IDD = 331;
  static constexpr int IDC_DEVICE_FILE = 701;
  static constexpr int IDC_LOCAL_FOLDER = 702;
  static constexpr int IDC_STATUS = 703;
  static constexpr int IDC_PROGRESS = 704;
  // The dialog's own messages: the start of each mode.
  static constexpr UINT WM_START_CHECK_LOCAL = 1274;
  static constexpr UINT WM_START_CHECK = 1275;
  static constexpr UINT WM_START_FETCH = 1276;
  static constexpr UINT_PTR TIMER_REPLY = 1;
  static constexpr UINT_PTR TIMER_KEEPALIVE = 3;
  static constexpr UINT kReplyMs = 10000;
  static constexpr UINT kKeepAliveMs = 70000;
  // Results besides IDOK and the device's refusals.
  enum {
    kCancelled = 3,
    kNoReply = 1460,
    kNotAttached = -11,
    kLocalUnreadable = -12,
    kNotWritten = -13,
    kMalformed = -14
  };
  // The largest file a fetch takes.
  static constexpr int kMaxFileSize = 16 * 1024 * 1024;

  CDownloadFileDlg(LPCTSTR lpszFile, int nEditorAddress, int nDeviceId, int nMode, int nCrc, CWnd* pParent = nullptr);
  ~CDownloadFileDlg() override;

  // Where a fetched file goes; empty: the file text is the path.
  void SetOutputPath(LPCTSTR lpszPath) { m_strOutputPath = lpszPath; }
  void SetLocalPath(LPCTSTR lpszPath) { SetOutputPath(lpszPath); }
  // The device folder in front of the request name.
  void SetDeviceFolder(LPCTSTR lpszFolder) { m_strDeviceFolder = lpszFolder; }
  // Put in front of the request name, device folder included.
  void SetNamePrefix(LPCTSTR lpszPrefix) { m_strNamePrefix = lpszPrefix; }
  void SetCaption(LPCTSTR lpszCaption) { m_strCaption = lpszCaption; }
  void SetDeviceName(LPCTSTR lpszName) { m_strDeviceName = lpszName; }

  // The name the requests carry.
  CString GetRequestName() const;
  int GetHandle() const { return m_nHandle; }
  void GetProgressRange(int& nLower, int& nUpper) const;

  BOOL OnInitDialog() override;
  void OnCancel() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnDestroy() override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  LRESULT OnStartFetch(WPARAM, LPARAM);
  LRESULT OnStartCheck(WPARAM, LPARAM);
  LRESULT OnStartCheckLocal(WPARAM, LPARAM);
  void OnReply(const char* pszLine);
  // Starts the reply timer and sends "J-<ea>,<id>,?,<op>,<a>,<b>,<name>\r";
  // a name the line cannot carry ends the dialog instead.
  void SendRequest(int nOperation, int nA, int nB);
  bool WriteContent();
  void Malformed(const char* pszWhat);
  void Detach();
  void Finish(INT_PTR nResult);

  CString m_strDeviceName;
  CString m_strCaption;
  CString m_strNamePrefix;
  CString m_strFile;
  int m_nCrc = 0;
  int m_nEditorAddress = 0;
  int m_nDeviceId = 0;
  int m_nHandle = 0;
  int m_nMode = 0;
  bool m_bAttached = false;
  HWND m_hAttached = 0;
  std::string m_hex;
  std::string m_content;
  CString m_strOutputPath;
  CString m_strDeviceFolder;
  int m_nAnnounced = -1;
  bool m_bEnded = false;
  CProgressCtrl m_progress;
};
