// CNX_RemoteInactivity: warns that the remote router system has been idle
// and counts ten seconds down before the panel drops the connection. Ends
// with OK when the time runs out or on "Hang Up", with Cancel on "Cancel".
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CNX_RemoteInactivity : public CDialog {
  DECLARE_DYNAMIC(CNX_RemoteInactivity)

 public:
  static constexpr UINT IDD = 157;
  enum : int { IDC_COUNTDOWN = 164, IDC_MESSAGE = 165, IDC_HANG_UP = 162, IDC_CANCEL_WAIT = 163 };
  // The dialog's message to itself that starts the countdown.
  static constexpr UINT kStartCountdown = 4889;

  explicit CNX_RemoteInactivity(CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnCancel() override;

  int GetCountdown() const { return m_countdown; }

 protected:
  void OnTimer(UINT_PTR nIDEvent) override;

 private:
  LRESULT OnStartCountdown(WPARAM, LPARAM);
  void OnHangUp();
  void OnCancelWait();
  void Stop();

  CString m_message;
  CString m_countdownText = "10";
  int m_countdown = 10;
  DWORD m_lastTick = 0;
  int m_cancelled = 0;
  bool m_timerOn = false;
};
