// CWinApp: the program object. One per program (a global the program
// defines); main() hands over to AfxWinMain, which makes the single
// QApplication and runs InitInstance, the message loop (Run) and
// ExitInstance. The profile calls go to the core's per-program profile
// store; the idle hook runs when the loop has nothing left to do.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/UiTypes.h"

class CWnd;
class CCommandLineInfo;

class CWinApp : public CCmdTarget {
  DECLARE_DYNAMIC(CWinApp)
 public:
  explicit CWinApp(LPCSTR lpszAppName = nullptr);
  ~CWinApp() override;

  // Set up the program; FALSE ends it without running the loop.
  virtual BOOL InitInstance();
  // The message loop; returns the exit code.
  virtual int Run();
  // Returns the program's exit code (by default PostQuitMessage's).
  virtual int ExitInstance();
  // Background work when the loop is idle; return TRUE for more calls.
  virtual BOOL OnIdle(LONG lCount);
  // Input messages the windows did not take.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // The boxes of AfxMessageBox go through here.
  virtual int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt);
  // Help at a context number (HtmlHelp with the program's help file).
  virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = 0x0001);
  virtual void HtmlHelp(DWORD_PTR dwData, UINT nCmd = 0x000F);

  // The profile (the core's per-program store; the registry key names it).
  void SetRegistryKey(LPCSTR lpszRegistryKey);
  UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
  CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
  BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
  BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
  BOOL GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, BYTE** ppData, UINT* pBytes);
  BOOL WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, const BYTE* pData, UINT nBytes);

  // Pictures of the program's resource table.
  HICON LoadIcon(UINT nIDResource) const;
  HICON LoadIcon(LPCSTR lpszResourceName) const;
  HCURSOR LoadCursor(UINT nIDResource) const;
  HCURSOR LoadCursor(LPCSTR lpszResourceName) const;
  HCURSOR LoadStandardCursor(LPCSTR lpszCursorName) const;
  HICON LoadStandardIcon(LPCSTR lpszIconName) const;

  // The hourglass while a long operation runs (nested calls count).
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

  void ParseCommandLine(CCommandLineInfo& rCmdInfo);

  LPCSTR m_pszAppName = nullptr;
  LPCSTR m_pszExeName = nullptr;
  LPCSTR m_pszProfileName = nullptr;
  LPCSTR m_pszRegistryKey = nullptr;
  LPCSTR m_pszHelpFilePath = nullptr;
  LPSTR m_lpCmdLine = nullptr;
  int m_nCmdShow = 1;
  CWnd* m_pMainWnd = nullptr;
  HINSTANCE m_hInstance = nullptr;
  int m_argc = 0;
  char** m_argv = nullptr;

 private:
  CString m_strAppName, m_strExeName, m_strProfileName, m_strRegistryKey, m_strHelpFile, m_strCmdLine;
  int m_nWait = 0;
  int m_nQuitCode = 0;  // what PostQuitMessage gave; ExitInstance returns it
  friend int AfxWinMain(int argc, char** argv);
  void Install(int argc, char** argv);
};

// Keeps the hourglass up for its lifetime.
class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  void Restore();
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCSTR AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();

// The program's main(): makes the QApplication, then InitInstance, Run and
// ExitInstance of the program object. Returns the exit code.
int AfxWinMain(int argc, char** argv);
