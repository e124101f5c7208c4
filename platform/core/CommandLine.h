// Command lines in the class library's manner. Each argument goes to
// CCommandLineInfo::ParseParam, flagged when it is a switch. On Windows
// every "/x" or "-x" was a switch; on Linux "/tmp/x.pan" is a path, so only
// the switches a program declares are switches (compared without regard to
// case, written with '/' or '-'); every other argument is a plain parameter,
// exactly as typed.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

// What a program was asked to do, filled argument by argument.
class CCommandLineInfo {
 public:
  enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 };

  CCommandLineInfo() = default;
  virtual ~CCommandLineInfo() = default;

  // One argument: a switch without its '/' or '-' (bFlag TRUE) or a plain
  // parameter; bLast marks the final argument.
  virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

  BOOL m_bShowSplash = TRUE;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  int m_nShellCommand = FileNew;
  // The plain parameters fill these in order; the print-to form ("/pt")
  // fills all four, any other form only the file name.
  CString m_strFileName;
  CString m_strPrinterName;
  CString m_strDriverName;
  CString m_strPortName;

 protected:
  void ParseParamFlag(const char* pszParam);
  void ParseParamNotFlag(const char* pszParam);
  void ParseLast(BOOL bLast);
};

// Hands argv[1..argc-1] to info.ParseParam. knownSwitches names the
// switches the program understands ("pt", "p", "nologo", ...).
void ParseCommandLine(int argc, const char* const* argv, CCommandLineInfo& info,
                      std::initializer_list<const char*> knownSwitches);
void ParseCommandLine(const std::vector<CString>& args, CCommandLineInfo& info,
                      std::initializer_list<const char*> knownSwitches);

// TRUE when the argument is one of the declared switches ("/pt" or "-PT"
// for "pt"); pszName then points at its name.
BOOL IsDeclaredSwitch(const char* arg, std::initializer_list<const char*> knownSwitches,
                      const char** pszName = nullptr);

// TRUE when an argument is "--help": the usage went to standard output and
// the program is to end there, before it opens a window (a desktop program
// that answers "--help" with nothing looks hung).
BOOL PrintUsageIfAsked(int argc, const char* const* argv, const char* usage);

// Splits a single Windows command-line string into arguments: blanks
// separate, double quotes group (and "" inside quotes is one quote), 2n
// backslashes before a quote give n backslashes, 2n+1 give n and a literal
// quote; other backslashes are ordinary characters.
std::vector<CString> SplitCommandLine(const char* cmdLine);

// The inverse: one argument quoted so that SplitCommandLine gives it back.
CString QuoteCommandLineArg(const char* arg);
