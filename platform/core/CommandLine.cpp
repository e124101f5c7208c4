/*
 * Sorts program arguments into a CCommandLineInfo and converts between one command-line string and
 * separate arguments. ParseCommandLine asks IsDeclaredSwitch about each argument and hands the
 * result to the virtual ParseParam, so a derived class sees every argument first. ParseParam
 * stores it in the info's fields, which later arguments build on, so their order matters.
 * SplitCommandLine and QuoteCommandLineArg work on text alone and must keep to the same backslash
 * and quote rules.
 */
#include "platform/core/CommandLine.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool ParamEqualNoCase(const char* a, const char* b) { return CString(a).CompareNoCase(b) == 0; }

}  // namespace

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) {
  if (bFlag)
    ParseParamFlag(pszParam);
  else
    ParseParamNotFlag(pszParam);
  // Runs after the argument is stored, so a file name that comes last still counts when the
  // command is settled.
  ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(const char* pszParam) {
  // A later command switch replaces an earlier one, and a name not listed here changes nothing.
  if (ParamEqualNoCase(pszParam, "pt")) {
    m_nShellCommand = FilePrintTo;
  } else if (ParamEqualNoCase(pszParam, "p")) {
    m_nShellCommand = FilePrint;
  } else if (ParamEqualNoCase(pszParam, "dde")) {
    m_nShellCommand = FileDDE;
  } else if (ParamEqualNoCase(pszParam, "Register") || ParamEqualNoCase(pszParam, "Regserver")) {
    m_nShellCommand = AppRegister;
  } else if (ParamEqualNoCase(pszParam, "Unregister") || ParamEqualNoCase(pszParam, "Unregserver")) {
    m_nShellCommand = AppUnregister;
  } else if (ParamEqualNoCase(pszParam, "Embedding")) {
    m_bRunEmbedded = TRUE;
    m_bShowSplash = FALSE;
  } else if (ParamEqualNoCase(pszParam, "Automation")) {
    m_bRunAutomated = TRUE;
    m_bShowSplash = FALSE;
  } else if (ParamEqualNoCase(pszParam, "nologo")) {
    m_bShowSplash = FALSE;
  }
}

void CCommandLineInfo::ParseParamNotFlag(const char* pszParam) {
  // The first empty field takes the parameter, and the printer fields open only once "pt" has been
  // seen: "/pt a.txt HP" stores HP as the printer, "a.txt HP /pt" drops it.
  if (m_strFileName.IsEmpty())
    m_strFileName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
    m_strPrinterName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
    m_strDriverName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
    m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast) {
  if (!bLast) return;
  // A file name alone means "open it".
  if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
  m_bShowSplash = m_bShowSplash && !m_bRunEmbedded && !m_bRunAutomated;
}

BOOL IsDeclaredSwitch(const char* arg, std::initializer_list<const char*> knownSwitches, const char** pszName) {
  // A lone "/" or "-" has no name and so stays a plain parameter.
  if (!arg || (arg[0] != '/' && arg[0] != '-') || arg[1] == '\0') return FALSE;
  for (const char* known : knownSwitches) {
    if (known && ParamEqualNoCase(arg + 1, known)) {
      // Points into arg itself, so the name lives only as long as the argument.
      if (pszName) *pszName = arg + 1;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL PrintUsageIfAsked(int argc, const char* const* argv, const char* usage) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == nullptr || std::strcmp(argv[i], "--help") != 0) continue;
    std::fputs(usage ? usage : "", stdout);
    std::fflush(stdout);
    return TRUE;
  }
  return FALSE;
}

void ParseCommandLine(int argc, const char* const* argv, CCommandLineInfo& info,
                      std::initializer_list<const char*> knownSwitches) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i] ? argv[i] : "";
    const char* name = nullptr;
    BOOL last = i + 1 == argc;
    if (IsDeclaredSwitch(arg, knownSwitches, &name))
      info.ParseParam(name, TRUE, last);
    else
      info.ParseParam(arg, FALSE, last);
  }
}

void ParseCommandLine(const std::vector<CString>& args, CCommandLineInfo& info,
                      std::initializer_list<const char*> knownSwitches) {
  std::vector<const char*> argv;
  argv.reserve(args.size() + 1);
  // Stands in for the program name, because the other overload starts at index 1.
  argv.push_back("");
  for (const CString& a : args) argv.push_back(a.GetString());
  ParseCommandLine(static_cast<int>(argv.size()), argv.data(), info, knownSwitches);
}

std::vector<CString> SplitCommandLine(const char* cmdLine) {
  std::vector<CString> args;
  if (!cmdLine) return args;
  const char* p = cmdLine;
  for (;;) {
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    if (!*p) break;
    std::string arg;
    bool quoted = false;
    while (*p) {
      if (!quoted && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) break;
      if (*p == '\\') {
        // Three backslashes and a quote give one backslash and a literal quote; two give one
        // backslash, and the quote then opens or closes a group.
        size_t n = 0;
        while (p[n] == '\\') ++n;
        if (p[n] == '"') {
          arg.append(n / 2, '\\');
          p += n;
          if (n % 2 == 1) {
            arg += '"';
            ++p;
          }
          // An even run leaves the quote to the code below.
        } else {
          arg.append(n, '\\');
          p += n;
        }
        continue;
      }
      if (*p == '"') {
        if (quoted && p[1] == '"') {
          arg += '"';
          p += 2;
          continue;
        }
        // Quotes group without ending the argument, so a" "b is one argument, and a bare "" still
        // yields an empty one.
        quoted = !quoted;
        ++p;
        continue;
      }
      arg += *p++;
    }
    args.emplace_back(std::move(arg));
  }
  return args;
}

CString QuoteCommandLineArg(const char* arg) {
  std::string a = arg ? arg : "";
  // Backslashes alone need no quoting, but an empty argument does, or it would vanish when split.
  if (!a.empty() && a.find_first_of(" \t\r\n\"") == std::string::npos) return CString(a);
  std::string out = "\"";
  size_t backslashes = 0;
  for (char c : a) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      // Two backslashes before a quote become five, which SplitCommandLine reads back as two and a
      // literal quote.
      out.append(backslashes * 2 + 1, '\\');
    } else {
      out.append(backslashes, '\\');
    }
    backslashes = 0;
    out += c;
  }
  // Doubled so that a trailing backslash doesn't turn the closing quote into a literal one.
  out.append(backslashes * 2, '\\');
  out += '"';
  return CString(out);
}
