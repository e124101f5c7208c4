#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/CommandLine.h"

namespace {

struct ParseCase {
  std::vector<const char*> args;
  int shellCommand;
  const char* fileName;
  const char* printer;
  const char* driver;
  const char* port;
};

TEST(CommandLineTest, OnlyDeclaredSwitchesAreSwitches) {
  using C = CCommandLineInfo;
  const ParseCase cases[] = {
      {{}, C::FileNew, "", "", "", ""},
      {{"/tmp/x.pan"}, C::FileOpen, "/tmp/x.pan", "", "", ""},
      {{"singlbus.PAN"}, C::FileOpen, "singlbus.PAN", "", "", ""},
      // The salvo-edit form: the switch makes the next parameters fill in order.
      {{"/pt", "/home/u/Edit.pan", "ES", "12", "4711"}, C::FilePrintTo, "/home/u/Edit.pan", "ES", "12", "4711"},
      {{"-PT", "a.pan", "ES", "N", "5"}, C::FilePrintTo, "a.pan", "ES", "N", "5"},
      {{"/pT", "a.pan", "XX", "3", "0", "extra"}, C::FilePrintTo, "a.pan", "XX", "3", "0"},
      {{"/pt"}, C::FilePrintTo, "", "", "", ""},
      // Undeclared "switches" are plain parameters, as typed.
      {{"/p", "x"}, C::FileOpen, "/p", "", "", ""},
      {{"-nologo"}, C::FileOpen, "-nologo", "", "", ""},
      {{"/", "x"}, C::FileOpen, "/", "", "", ""},
      // Without the switch, more parameters are ignored.
      {{"/tmp/a.pan", "ES", "12"}, C::FileOpen, "/tmp/a.pan", "", "", ""},
      {{"/pt/x.pan"}, C::FileOpen, "/pt/x.pan", "", "", ""},
  };
  for (const ParseCase& c : cases) {
    std::vector<const char*> argv = {"pellum"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CCommandLineInfo info;
    ParseCommandLine(static_cast<int>(argv.size()), argv.data(), info, {"pt"});
    std::string label = argv.size() > 1 ? argv[1] : "(none)";
    EXPECT_EQ(info.m_nShellCommand, c.shellCommand) << label;
    EXPECT_STREQ(info.m_strFileName, c.fileName) << label;
    EXPECT_STREQ(info.m_strPrinterName, c.printer) << label;
    EXPECT_STREQ(info.m_strDriverName, c.driver) << label;
    EXPECT_STREQ(info.m_strPortName, c.port) << label;
  }
}

// Records what the parser hands over, to pin the flag and last marks.
class RecordingInfo : public CCommandLineInfo {
 public:
  void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override {
    calls.push_back(std::string(bFlag ? "flag:" : "param:") + pszParam + (bLast ? ":last" : ""));
    CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
  }
  std::vector<std::string> calls;
};

TEST(CommandLineTest, ParseParamSeesSwitchNamesWithoutPrefixAndTheLastMark) {
  RecordingInfo info;
  ParseCommandLine(std::vector<CString>{"-Embedding", "/tmp/f", "/nologo"}, info, {"embedding", "NOLOGO"});
  EXPECT_EQ(info.calls, (std::vector<std::string>{"flag:Embedding", "param:/tmp/f", "flag:nologo:last"}));
  EXPECT_TRUE(info.m_bRunEmbedded);
  EXPECT_FALSE(info.m_bShowSplash);
  EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);

  const char* name = nullptr;
  EXPECT_TRUE(IsDeclaredSwitch("/PT", {"pt"}, &name));
  EXPECT_STREQ(name, "PT");
  EXPECT_FALSE(IsDeclaredSwitch("pt", {"pt"}));
  EXPECT_FALSE(IsDeclaredSwitch("/ptx", {"pt"}));
  EXPECT_FALSE(IsDeclaredSwitch("/pt", {}));
}

TEST(CommandLineTest, SplitsAWindowsCommandLineString) {
  struct Case {
    const char* line;
    std::vector<const char*> args;
  } cases[] = {
      {"a b  c", {"a", "b", "c"}},
      {"  lead\ttrail  ", {"lead", "trail"}},
      {"", {}},
      {"\"C:\\Program Files\\pellum.exe\" /pt \"p.pan\" \"ES\" \"N\" \"1234\"",
       {"C:\\Program Files\\pellum.exe", "/pt", "p.pan", "ES", "N", "1234"}},
      {"\"\"", {""}},
      {"a\\b c\\\\d", {"a\\b", "c\\\\d"}},           // backslashes alone are plain
      {"\"a\\\"b\"", {"a\"b"}},                      // \" is a quote
      {"a\\\\\\\\\"b c\"", {"a\\\\b c"}},            // 4 backslashes + quote: 2 and a group
      {"a\\\\\\\"b", {"a\\\"b"}},                    // 3 backslashes + quote: 1 and a quote
      {"\"ab\"\"c\"", {"ab\"c"}},                    // "" inside quotes
      {"x\"y z\"w", {"xy zw"}},
      {"$CADREL_HOME/x *.pan", {"$CADREL_HOME/x", "*.pan"}},  // nothing is expanded
  };
  for (const Case& c : cases) {
    std::vector<CString> got = SplitCommandLine(c.line);
    ASSERT_EQ(got.size(), c.args.size()) << c.line;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_STREQ(got[i], c.args[i]) << c.line << " #" << i;
  }
  EXPECT_TRUE(SplitCommandLine(nullptr).empty());
}

TEST(CommandLineTest, QuotingRoundTripsThroughSplitting) {
  const char* args[] = {"plain", "with space", "", "quote\"inside", "trail\\", "dir with space\\",
                        "a\\\\\"b", "tab\there", "\\\\server\\share\\f.ini"};
  std::string line;
  for (const char* a : args) line += std::string(QuoteCommandLineArg(a).GetString()) + " ";
  std::vector<CString> got = SplitCommandLine(line.c_str());
  ASSERT_EQ(got.size(), std::size(args)) << line;
  for (size_t i = 0; i < got.size(); ++i) EXPECT_STREQ(got[i], args[i]) << line;
  EXPECT_STREQ(QuoteCommandLineArg("plain"), "plain");
  EXPECT_STREQ(QuoteCommandLineArg("a b"), "\"a b\"");
}

}  // namespace
