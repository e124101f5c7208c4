// CFtpClient: one FTP session with a device, in the shape the transfer
// dialogs drive it (connect, state, change folder, send, receive, delete,
// current folder, abort, disconnect). Every call runs on the user-interface
// thread and keeps the message loop served while it waits, so a dialog's
// "Cancel" and its timers work during a transfer. Folders are taken from the
// login folder ("devfs:/" and "/apache/bin" alike).
#pragma once

#include <functional>
#include <memory>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CFtpClient {
 public:
  // Session states as the dialogs read them.
  static constexpr int STATE_NOT_CONNECTED = 0;
  static constexpr int STATE_CONNECTED = 2;
  // Transfer types.
  static constexpr int TYPE_BINARY = 0;
  static constexpr int TYPE_TEXT = 1;
  // The error code of a send the device refused for want of room (a 452 or
  // 552 reply).
  static constexpr long ERROR_SERVER_FULL = static_cast<long>(0x8004200E);
  // Every other failure: a general code with the reason in the description.
  static constexpr long ERROR_GENERAL = static_cast<long>(0x80042000);
  static constexpr long ERROR_ABORTED = static_cast<long>(0x80042001);

  CFtpClient();
  ~CFtpClient();
  CFtpClient(const CFtpClient&) = delete;
  CFtpClient& operator=(const CFtpClient&) = delete;

  // Where and as whom the next Connect logs in. The port 0 takes the
  // profile's "DeviceNetwork" "FtpPort" (21).
  void SetServerAddress(const char* address, UINT port = 0);
  void SetUserName(const char* user);
  void SetPassword(const char* password);
  void SetTransferType(int type);

  // Called with the bytes moved so far while a file goes either way.
  void SetProgressCallback(std::function<void(ULONGLONG)> fn) { m_progress = std::move(fn); }
  // Called at least every 50 ms while a call waits (default: the message
  // loop's pump).
  void SetIdleCallback(std::function<void()> fn) { m_idle = std::move(fn); }

  // Logs in; TRUE when the session stands.
  BOOL Connect();
  int GetState() const { return m_state; }
  // TRUE when the folder exists; it is the current folder from then on.
  BOOL ChangeFolder(const char* folder);
  // Copies a local file into the current folder under the remote name.
  BOOL SendFile(const char* localPath, const char* remoteName);
  // Writes a file of the current folder to the local path; nothing is left
  // at the local path when it fails.
  BOOL ReceiveFile(const char* remoteName, const char* localPath);
  // Deletes a file of the current folder.
  BOOL DeleteFile(const char* remoteName);
  // The device's current folder as its PWD reply gives it.
  BOOL GetCurrentFolder(CString& folder);
  // Makes a running call end with an error (and the session with it).
  void SetAbort();
  BOOL IsBusy() const { return m_busy; }
  // Closes the session.
  void Disconnect();

  // The failure of the last call that failed.
  long GetErrorCode() const { return m_errorCode; }
  const CString& GetErrorDescription() const { return m_errorText; }
  // The last reply code of the server (0 before any) and its line.
  int GetLastReplyCode() const { return m_replyCode; }
  const CString& GetLastReplyText() const { return m_replyText; }
  // What stopped the last call that failed, as a message puts it after the
  // file: the server's refusal as it worded it, or what went wrong on the
  // way with the server's last reply, if any.
  CString DescribeFailure() const;

  // Parses a PWD reply line: "257" and a quoted path of at most 259
  // characters (a doubled quote stands for one). FALSE for anything else.
  static BOOL ParsePwdReply(const char* reply, size_t length, CString& folder);

 private:
  struct Impl;
  enum class Op { Login, Folder, Send, Receive, Delete, Pwd };
  BOOL Run(Op op, const char* remoteName, const char* localPath);
  CString BuildUrl(const char* remoteName) const;
  void Fail(long code, const char* text);

  std::unique_ptr<Impl> m_impl;
  CString m_address;
  UINT m_port = 0;
  CString m_user;
  CString m_password;
  int m_type = TYPE_TEXT;
  CString m_folder;  // the current folder, from the login folder
  int m_state = STATE_NOT_CONNECTED;
  bool m_abort = false;
  bool m_busy = false;
  bool m_disconnectPending = false;
  long m_errorCode = 0;
  CString m_errorText;
  int m_replyCode = 0;
  CString m_replyText;
  CString m_serverAccount;  // what the server did at the last failed call
  std::function<void(ULONGLONG)> m_progress;
  std::function<void()> m_idle;
};

// The size text of a transfer's progress line: bytes up to 1023, then
// kilobytes up to 1024K, then megabytes with one figure that counts units of
// 102400 bytes ("1.5M", and "1.10M" just below 2M).
CString FormatTransferSize(ULONGLONG bytes);
