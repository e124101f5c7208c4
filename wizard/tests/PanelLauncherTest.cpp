// Launcher files and the start of the control program: the name rule, the
// install folder, the desktop-entry escapes (checked by reading them back
// the way a desktop does), the folders, and the argument vector.
#include "wizard/PanelLauncher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Process.h"
#include "platform/testing/TestEnv.h"
#include "wizard/tests/IniSnapshot.h"
#include "platform/testing/TestFiles.h"

namespace {

// A string value as a desktop reads it (\s \n \t \r \\).
std::string UnescapeString(const std::string& v) {
  // One pass from left to right, so an escape's second character is never read again as the start
  // of another: `\slead\\in\ng` becomes a blank, `lead\in`, a line feed and `g`.
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    // A backslash in last place has no partner and stays as it is.
    if (v[i] != '\\' || i + 1 == v.size()) {
      out += v[i];
      continue;
    }
    const char c = v[++i];
    // The final branch keeps the character after the backslash, which turns `\\` into one
    // backslash and drops the backslash before an unlisted letter.
    out += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
  }
  return out;
}

// The arguments of an Exec value: string escapes first, then the quoting
// rules, then "%%" as one percent sign.
std::vector<std::string> SplitExec(const std::string& value) {
  // The two layers come off in the reverse of the order they were put on. A quote inside an
  // argument stands in the file as `\\"`; this step leaves `\"`, and the loop below then takes the
  // quote as text instead of as the closing mark.
  const std::string s = UnescapeString(value);
  std::vector<std::string> args;
  std::string cur;
  // `any` records that an argument has begun even if it holds no characters yet, so `""` counts as
  // an empty argument while a run of blanks adds none.
  bool quoted = false, any = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (quoted) {
      // Inside quotes a backslash makes the next character plain text, and `100%%` reads as
      // `100%`. A percent sign with no second one after it is kept.
      if (c == '\\' && i + 1 < s.size()) cur += s[++i];
      else if (c == '"') quoted = false;
      else if (c == '%' && i + 1 < s.size() && s[i + 1] == '%') cur += s[++i];
      else cur += c;
    } else if (c == '"') {
      quoted = any = true;
    } else if (c == ' ') {
      if (any) args.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur += c;
      any = true;
    }
  }
  // The last argument has no blank after it to close it, so it is added here.
  if (any) args.push_back(cur);
  return args;
}

using testenv::ReadFile;

// The folder goes whichever separator the path uses, and the extension goes in either case. The
// rest keeps its spelling: `NORTH.PAN` gives `NORTH Panel`.
TEST(PanelLauncher, TheNameIsThePanelsNameFollowedByPanel) {
  struct Case {
    const char* panel;
    const char* name;
  } cases[] = {
      {"/panels/Studio A.pan", "Studio A Panel"},
      {"C:\\Panels\\Studio A.pan", "Studio A Panel"},
      {"/panels/NORTH.PAN", "NORTH Panel"},
      {"relative.pan", "relative Panel"},
  };
  for (const Case& c : cases) EXPECT_STREQ(PanelLauncherName(c.panel), c.name) << c.panel;
}

// A folder with "vantrel" in its name, in any case and even as part of a longer name, is the
// answer from several levels below it. With none on the way up, the folder above the program's own
// is expected: `/usr/local/bin/pellum` gives `/usr/local`. The last two rows are the ends of the
// climb, the root and a bare name with no folder at all.
TEST(PanelLauncher, TheInstallFolderSearchEndsWhateverThePath) {
  struct Case {
    const char* program;
    const char* folder;
  } cases[] = {
      {"/opt/Vantrel/bin32/pellum", "/opt/Vantrel"},
      {"/opt/apps/vantrel/bin32/tools/pellum", "/opt/apps/vantrel"},
      {"/opt/MyVANTREL/pellum", "/opt/MyVANTREL"},
      {"/usr/local/bin/pellum", "/usr/local"},
      {"/pellum", "/"},
      {"pellum", ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(FindInstallFolder(c.program), c.folder) << c.program;
}

TEST(PanelLauncher, ExecArgumentsReadBackAsWrittenWhateverTheyHold) {
  EXPECT_STREQ(QuoteDesktopExecArg("/opt/vantrel/bin32/pellum"), "\"/opt/vantrel/bin32/pellum\"");
  // Each inner quote is written with two backslashes: one belongs to the quoting rules, the other
  // protects it from the string escapes.
  EXPECT_STREQ(QuoteDesktopExecArg("/a b/say \"hi\".pan"), "\"/a b/say \\\\\"hi\\\\\".pan\"");
  EXPECT_STREQ(QuoteDesktopExecArg("/100%.pan"), "\"/100%%.pan\"");
  // Each path holds something with a meaning to a shell, to the Exec quoting or to the string
  // escapes: blank, quote, backslash, dollar, backtick, percent, tab, semicolon, ampersand or
  // single quote.
  const std::string nasty[] = {
      "/panels/Studio A.pan", "/p/quote\"d.pan", "/p/back\\slash.pan", "/p/$HOME.pan", "/p/`cmd`.pan",
      "/p/100% sure.pan",     "/p/tab\there.pan", "/p/semi;colon&amp.pan", "/p/'single'.pan",
  };
  for (const std::string& path : nasty) {
    const std::string exec = std::string(QuoteDesktopExecArg("/bin/pellum")) + " " +
                             std::string(QuoteDesktopExecArg(path.c_str()));
    // An entry's value ends with its line, so a raw line feed would cut the command short.
    EXPECT_EQ(exec.find('\n'), std::string::npos);
    // Exactly two arguments must come back, so a blank within the path may not split it and no
    // escape may remain in it.
    EXPECT_EQ(SplitExec(exec), (std::vector<std::string>{"/bin/pellum", path})) << exec;
  }
  // The leading blank has to become `\s`, because blanks next to the equals sign of an entry do
  // not count as part of the value.
  EXPECT_STREQ(EscapeDesktopString(" lead\\in\ng"), "\\slead\\\\in\\ng");
}

// Gives each test a fresh folder and points the desktop, the user's data and the data of all users
// into it, so that launchers land there and not in the real menus. The desktop folder's name has a
// blank in it, which puts that case under every desktop test. The variables belong to the whole
// process, hence the restoring in TearDown.
class PanelLauncherFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = testenv::MakeTempDir("launch");
    const char* data = std::getenv("XDG_DATA_HOME");
    // Copied before the setenv calls below, since those may invalidate the pointer that getenv
    // returned.
    m_oldData = data ? data : "";
    setenv("XDG_DESKTOP_DIR", (m_dir + "/Desk top").c_str(), 1);
    setenv("XDG_DATA_HOME", (m_dir + "/data").c_str(), 1);
    // The machine's folders: the menu of all users is the test's own.
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    m_hadDirs = dirs != nullptr;
    m_oldDirs = dirs ? dirs : "";
    // The test's folder must come first in the list, because the first entry is the one expected
    // to receive the menu launchers.
    setenv("XDG_DATA_DIRS", (m_dir + "/system:/usr/share").c_str(), 1);
  }
  void TearDown() override {
    // A variable that was not set is removed again; setting it to an empty text would not be the
    // same state.
    if (m_hadDirs)
      setenv("XDG_DATA_DIRS", m_oldDirs.c_str(), 1);
    else
      unsetenv("XDG_DATA_DIRS");
    unsetenv("XDG_DESKTOP_DIR");
    setenv("XDG_DATA_HOME", m_oldData.c_str(), 1);
    std::filesystem::remove_all(m_dir);
  }
  std::string m_dir;
  std::string m_oldData;
  bool m_hadDirs = false;
  std::string m_oldDirs;
};

// Walks through the three sources of the desktop folder in their order of rank: the variable, then
// the `user-dirs.dirs` file, then `Desktop` in the home folder. Each step removes the source above
// it.
TEST_F(PanelLauncherFiles, ThePlacesAreTheDesktopAndTheApplicationsMenu) {
  EXPECT_EQ(std::string(PanelLauncherFolder(LAUNCHER_DESKTOP)), m_dir + "/Desk top");
  EXPECT_EQ(std::string(PanelLauncherFolder(LAUNCHER_MENU)), m_dir + "/data/applications");
  // Without the variable the user's folder list names the desktop.
  unsetenv("XDG_DESKTOP_DIR");
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // The list file is written below this folder, and building a string from a null pointer is
  // undefined, so the test stops here if the variable is not set.
  ASSERT_NE(config, nullptr);
  std::filesystem::create_directories(config);
  // The reader has to pass over the comment line, replace `$HOME` and keep the non-ASCII letter.
  WriteTextFile(std::string(config) + "/user-dirs.dirs", "# dirs\nXDG_DESKTOP_DIR=\"$HOME/Arbeitsfläche\"\n");
  EXPECT_EQ(std::string(PanelLauncherFolder(LAUNCHER_DESKTOP)), home + "/Arbeitsfläche");
  // Taking the file away cleans up and also sets the stage for the last fallback.
  std::filesystem::remove(std::string(config) + "/user-dirs.dirs");
  EXPECT_EQ(std::string(PanelLauncherFolder(LAUNCHER_DESKTOP)), home + "/Desktop");
}

TEST_F(PanelLauncherFiles, ALauncherStartsTheControlProgramWithThePanelInTheInstallFolder) {
  const std::string panel = m_dir + "/Studio \"A\" 100%.pan";
  CString file;
  ASSERT_EQ(CreatePanelLauncher(LAUNCHER_DESKTOP, panel.c_str(), "/opt/Vantrel/bin32/pellum", &file), LAUNCHER_OK);
  // Quotes, blanks and the percent sign stay as they are in the file's name; escaping applies to
  // the values inside the entry alone.
  EXPECT_EQ(std::string(file), m_dir + "/Desk top/Studio \"A\" 100% Panel.desktop");
  struct stat st {};
  ASSERT_EQ(stat(file, &st), 0);
  // Desktops commonly refuse to start an entry on the desktop that its owner may not execute.
  EXPECT_TRUE(st.st_mode & S_IXUSR);
  IniSnapshot entry = IniSnapshot::Load(file.GetString());
  ASSERT_TRUE(entry.ok);
  // A key that is not there yields a text no entry would hold, so the comparison fails with a
  // readable message instead of following a null pointer.
  auto value = [&](const char* key) {
    const IniSnapshot::Key* k = entry.Find("Desktop Entry", key);
    return k ? k->value : std::string("<missing>");
  };
  EXPECT_EQ(value("Type"), "Application");
  EXPECT_EQ(UnescapeString(value("Name")), "Studio \"A\" 100% Panel");
  EXPECT_EQ(SplitExec(value("Exec")), (std::vector<std::string>{"/opt/Vantrel/bin32/pellum", panel}));
  // Path is the working folder of the started program, here the install folder found from
  // `/opt/Vantrel/bin32/pellum`.
  EXPECT_EQ(value("Path"), "/opt/Vantrel");
  EXPECT_EQ(value("Terminal"), "false");
  // Searching backwards from position 0 can only match at the very start, so this holds only if
  // the group header is the first line of the file.
  EXPECT_EQ(ReadFile(file.GetString()).rfind("[Desktop Entry]\n", 0), 0u);
}

// A launcher made where the programs are reached through a folder of links
// (the demo's): it names the panel, starts the program itself, and takes
// the programs folder along, where the program finds its settings.
TEST_F(PanelLauncherFiles, ALauncherStartsTheInstalledProgramWithItsProgramsFolder) {
  const std::string bin = m_dir + "/bin", links = m_dir + "/demo";
  std::filesystem::create_directories(bin);
  std::filesystem::create_directories(links);
  WriteTextFile(bin + "/pellum", "#!/bin/sh\n");
  chmod((bin + "/pellum").c_str(), 0755);
  // The program is reached through a link, so the path handed over and the file it leads to
  // differ.
  std::filesystem::create_symlink(bin + "/pellum", links + "/pellum");
  setenv("VT_PROGRAM_DIR", links.c_str(), 1);
  const std::string panel = links + "/SingleBusPanel.pan";
  CString file;
  const int rc = CreatePanelLauncher(LAUNCHER_MENU, panel.c_str(), (links + "/pellum").c_str(), &file, "Studio A");
  // Unset before the first ASSERT, which leaves the test at once on failure and would hand the
  // variable on to the tests that follow.
  unsetenv("VT_PROGRAM_DIR");
  ASSERT_EQ(rc, LAUNCHER_OK);
  // The file is named after the panel even though a display name was passed; "Studio A" shows up
  // only in the Name key.
  EXPECT_EQ(std::string(file), m_dir + "/system/applications/SingleBusPanel Panel.desktop");
  IniSnapshot entry = IniSnapshot::Load(file.GetString());
  ASSERT_TRUE(entry.ok);
  auto value = [&](const char* key) {
    const IniSnapshot::Key* k = entry.Find("Desktop Entry", key);
    return k ? k->value : std::string("<missing>");
  };
  EXPECT_EQ(value("Name"), "Studio A");
  EXPECT_EQ(value("Icon"), "video-display");
  EXPECT_EQ(value("Categories"), "AudioVideo;Video;");
  // Resolves the links to get the path expected in Exec. The resolved programs folder serves only
  // the failure message.
  const std::string real = std::filesystem::canonical(bin + "/pellum").string();
  const std::string programs = std::filesystem::canonical(links).string();
  // `env` sets the variable and then runs the program. The link itself is resolved to the real
  // file, but the programs folder is passed on just as the variable held it.
  EXPECT_EQ(SplitExec(value("Exec")),
            (std::vector<std::string>{"/usr/bin/env", "VT_PROGRAM_DIR=" + links, real, panel}))
      << value("Exec") << " (" << programs << ")";
}

TEST_F(PanelLauncherFiles, LaunchersThatCannotBeMadeSaySo) {
  EXPECT_EQ(CreatePanelLauncher(LAUNCHER_MENU, "", "/bin/pellum"), LAUNCHER_NO_PANEL);
  // A regular file stands where a parent folder would be needed, so creating the desktop folder
  // fails whatever rights the user has.
  WriteTextFile(m_dir + "/file", "x");
  setenv("XDG_DESKTOP_DIR", (m_dir + "/file/desk").c_str(), 1);
  EXPECT_EQ(CreatePanelLauncher(LAUNCHER_DESKTOP, "/p/a.pan", "/bin/pellum"), LAUNCHER_NO_FOLDER);
  // Here the folder exists but a directory already bears the launcher's name, so it is the writing
  // of the file that fails.
  std::filesystem::create_directories(m_dir + "/system/applications/b Panel.desktop");
  EXPECT_EQ(CreatePanelLauncher(LAUNCHER_MENU, "/p/b.pan", "/bin/pellum"), LAUNCHER_WRITE_FAILED);
}

// The wizard's shortcuts are for every user: the menu's launcher goes to
// the applications folder of all users; where this user may not write it,
// to the user's own menu, and the caller hears so. The desktop's stays the
// user's: there is no desktop of all users.
TEST_F(PanelLauncherFiles, TheMenuLauncherIsForAllUsersWhereTheUserMayWriteTheirMenu) {
  EXPECT_EQ(std::string(SystemApplicationsFolder()), m_dir + "/system/applications");
  CString file;
  ASSERT_EQ(CreatePanelLauncher(LAUNCHER_MENU, "/p/Studio.pan", "/bin/pellum", &file), LAUNCHER_OK);
  EXPECT_EQ(file.str(), m_dir + "/system/applications/Studio Panel.desktop");
  EXPECT_TRUE(std::filesystem::exists(file.str()));
  EXPECT_FALSE(std::filesystem::exists(m_dir + "/data/applications/Studio Panel.desktop"));

  // The first data folder now lies below a regular file and cannot be created, which forces the
  // fallback to the user's own menu.
  WriteTextFile(m_dir + "/file", "x");
  setenv("XDG_DATA_DIRS", (m_dir + "/file/share:/usr/share").c_str(), 1);
  ASSERT_EQ(CreatePanelLauncher(LAUNCHER_MENU, "/p/North.pan", "/bin/pellum", &file), LAUNCHER_USER_ONLY);
  EXPECT_EQ(file.str(), m_dir + "/data/applications/North Panel.desktop");
  EXPECT_TRUE(std::filesystem::exists(file.str()));

  // The desktop launcher still reports plain success, as it does not depend on the folder of all
  // users.
  ASSERT_EQ(CreatePanelLauncher(LAUNCHER_DESKTOP, "/p/South.pan", "/bin/pellum", &file), LAUNCHER_OK);
  EXPECT_EQ(file.str(), m_dir + "/Desk top/South Panel.desktop");

  // Without the variable, or with a relative first folder, the default.
  unsetenv("XDG_DATA_DIRS");
  EXPECT_STREQ(SystemApplicationsFolder(), "/usr/local/share/applications");
  // A relative first entry discards the list as a whole: the result is the default and not the
  // `/usr/share` that comes second.
  setenv("XDG_DATA_DIRS", "share:/usr/share", 1);
  EXPECT_STREQ(SystemApplicationsFolder(), "/usr/local/share/applications");
}

TEST_F(PanelLauncherFiles, TheControlProgramGetsThePanelPathAsItsOwnArgument) {
  const std::string program = m_dir + "/pellum";
  const std::string log = m_dir + "/args";
  // The script writes the number of its arguments and then each one on a line of its own. It
  // writes under another name and renames at the end, so the log appears only once it is complete.
  WriteTextFile(program, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + log + ".part\"; mv \"" + log + ".part\" \"" +
                             log + "\"\n");
  chmod(program.c_str(), 0755);
  const std::string panel = m_dir + "/it's \"a\" $panel.pan";
  ASSERT_EQ(StartControlProgram(program.c_str(), panel.c_str()), LAUNCHER_OK);
  // The program runs on its own, so the test polls for the log for up to 250 times 20 ms, about
  // five seconds.
  for (int i = 0; i < 250 && !std::filesystem::exists(log); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The count of 1 shows that the blank, the quotes and the dollar sign in the path passed through
  // no shell that would split or replace them.
  EXPECT_EQ(ReadFile(log), "1\n" + panel + "\n");
  ReapChildren();
  EXPECT_EQ(StartControlProgram((m_dir + "/missing").c_str(), panel.c_str()), LAUNCHER_NO_PROGRAM);
  EXPECT_EQ(StartControlProgram(program.c_str(), ""), LAUNCHER_NO_PANEL);
}

// A panel named relative to the current folder, in a folder with a blank
// and a "Ü": the launcher names it by its absolute path, its bytes kept, as
// one argument; an earlier launcher spelt another way is the one rewritten;
// a Windows drive path makes no launcher and starts nothing.
TEST_F(PanelLauncherFiles, ALauncherNamesThePanelByItsWholeAbsolutePath) {
  // The two bytes are "Ü" in UTF-8, written out so that the test does not depend on the encoding
  // of the source.
  const std::string folder = m_dir + "/Studio \xc3\x9c";
  std::filesystem::create_directories(folder);
  std::filesystem::create_directories(m_dir + "/system/applications");
  // Differs from `North Panel.desktop` only in case, so the launcher must find it regardless of
  // case and keep its spelling.
  const std::string earlier = m_dir + "/system/applications/NORTH PANEL.DESKTOP";
  WriteTextFile(earlier, "[Desktop Entry]\n");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(m_dir);
  CString file;
  const int rc = CreatePanelLauncher(LAUNCHER_MENU, "Studio \xc3\x9c/North.pan", "/opt/Vantrel/bin32/pellum", &file);
  // The current folder belongs to the whole process, so it is put back before any check can end
  // the test.
  std::filesystem::current_path(before);
  ASSERT_EQ(rc, LAUNCHER_OK);
  EXPECT_EQ(file.str(), earlier);
  EXPECT_FALSE(std::filesystem::exists(m_dir + "/system/applications/North Panel.desktop"));
  IniSnapshot entry = IniSnapshot::Load(file.GetString());
  ASSERT_TRUE(entry.ok);
  const IniSnapshot::Key* exec = entry.Find("Desktop Entry", "Exec");
  ASSERT_NE(exec, nullptr);
  // Compares the raw value, which shows that the bytes of "Ü" are written unescaped and that the
  // relative name was completed with the folder current at the time of the call.
  EXPECT_EQ(exec->value, "\"/opt/Vantrel/bin32/pellum\" \"" + folder + "/North.pan\"");
  EXPECT_EQ(SplitExec(exec->value), (std::vector<std::string>{"/opt/Vantrel/bin32/pellum", folder + "/North.pan"}));

  EXPECT_EQ(CreatePanelLauncher(LAUNCHER_MENU, "C:\\Panels\\South.pan", "/opt/Vantrel/bin32/pellum"),
            LAUNCHER_NO_PANEL);
  EXPECT_FALSE(std::filesystem::exists(m_dir + "/system/applications/South Panel.desktop"));
  // The program exists and may be executed, so the refusal below can only be due to the panel's
  // path.
  WriteTextFile(m_dir + "/pellum", "#!/bin/sh\n");
  chmod((m_dir + "/pellum").c_str(), 0755);
  EXPECT_EQ(StartControlProgram((m_dir + "/pellum").c_str(), "C:\\Panels\\South.pan"), LAUNCHER_NO_PANEL);
}

}  // namespace
