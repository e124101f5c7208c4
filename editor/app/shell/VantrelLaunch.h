// CVantrelLaunch: starts the control program in its salvo-edit mode and
// waits, showing "Running Salvo Editor application...", until it has
// ended. The user cannot cancel the wait; a program that cannot start ends
// the dialog after the first poll.
#pragma once

#include <vector>

#include "platform/core/Process.h"
#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CNXSalvoMap;

class CVantrelLaunch : public CDialog {
  DECLARE_DYNAMIC(CVantrelLaunch)

 public:
  static constexpr UINT IDD = 491;
  static constexpr int IDC_TEXT = 1000;
  // Posted to itself when it opens; starts the program.
  static constexpr UINT WM_START_PROCESS = WM_USER + 69;
  static constexpr UINT_PTR kPollTimer = 4;
  static constexpr UINT kPollMs = 1000;
  static constexpr UINT_PTR kCloseTimer = 3;
  static constexpr UINT kCloseMs = 100;
  static constexpr int kMaxCommandLine = 2047;

  explicit CVantrelLaunch(CWnd* pParent = nullptr);
  ~CVantrelLaunch() override;

  // The salvo editor of the map on the salvo (negative: a new one) for the
  // caller window: the program, its arguments and the command line they
  // make ("program" /pt "panel file" "ES" "7" "1234").
  void SetSalvoEdit(const CNXSalvoMap& map, HWND hwndCaller, int nSalvoID);
  // The command line as text, each part after the program in double quotes
  // ("/pt" bare), cut at 2047 characters.
  static CString MakeCommandLine(const std::vector<CString>& args);

  CString m_strProgram;
  CString m_strCommandLine;
  // What is started: the program and its arguments, never a shell.
  std::vector<CString> m_args;

  BOOL WasStarted() const { return m_bStarted; }

  BOOL OnInitDialog() override;
  // The wait cannot be cancelled.
  void OnCancel() override {}
  void OnOK() override {}

 protected:
  void OnTimer(UINT_PTR nIDEvent) override;

 private:
  LRESULT OnStartProcess(WPARAM, LPARAM);

  CProcess m_process;
  BOOL m_bStarted = FALSE;
};
