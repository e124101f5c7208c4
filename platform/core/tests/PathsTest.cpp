/*
 * Checks path handling at two levels: functions that only work on the text of a path, and
 * functions that find or create real folders. The text tests run tables of cases and touch no
 * disk. The folder tests steer the lookups through environment variables and temporary folders,
 * then compare the answers with what stat finds. The tests of the per-process temporary folder
 * also start a second process, since its private folder and the removal at exit can only be seen
 * from outside. XDG_CONFIG_HOME and XDG_DATA_HOME must be set before the tests run, because some
 * build a std::string straight from getenv.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <gnu/libc-version.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/core/FilePath.h"
#include "platform/core/InstanceFolder.h"
#include "platform/core/Paths.h"
#include "platform/core/tests/PeerProcess.h"
#include "platform/testing/ScopedRuntimeDir.h"
#include "platform/testing/TestEnv.h"

namespace {

// In each row title and extension together give the name again, and the extension starts at the
// last dot of the name: "c.tar.gz" gives "c.tar" and ".gz", while ".hidden" is all extension with
// an empty title. Separators between folder and name are dropped, even doubled ones, unless
// nothing else is left of the folder, as with "/x.INI" and "\\server".
TEST(FilePathTest, SplitsWithBothSeparatorsAndKeepsCase) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
    const char* title;
    const char* ext;
  } cases[] = {
      {"C:\\a\\b.txt", "C:\\a", "b.txt", "b", ".txt"},
      {"a/b/c.tar.gz", "a/b", "c.tar.gz", "c.tar", ".gz"},
      {"/abs/x", "/abs", "x", "x", ""},
      {"/x.INI", "/", "x.INI", "x", ".INI"},
      {"name", "", "name", "name", ""},
      {"dir/", "dir", "", "", ""},
      {"\\\\server\\share\\f.ini", "\\\\server\\share", "f.ini", "f", ".ini"},
      {"\\\\server", "\\\\", "server", "server", ""},
      {"mixed\\sub/Panel.PAN", "mixed\\sub", "Panel.PAN", "Panel", ".PAN"},
      {"dir.d/noext", "dir.d", "noext", "noext", ""},
      {"a//b", "a", "b", "b", ""},
      {"C:name.txt", "", "C:name.txt", "C:name", ".txt"},  // no drive letters here
      {".hidden", "", ".hidden", "", ".hidden"},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SplitPathParts p = SplitPath(c.path);
    EXPECT_STREQ(p.folder, c.folder) << c.path;
    EXPECT_STREQ(p.name, c.name) << c.path;
    EXPECT_STREQ(p.title, c.title) << c.path;
    EXPECT_STREQ(p.extension, c.ext) << c.path;
    EXPECT_STREQ(PathFolder(c.path), c.folder) << c.path;
    EXPECT_STREQ(PathFileName(c.path), c.name) << c.path;
  }
  // A null path splits like an empty one.
  EXPECT_STREQ(SplitPath(nullptr).name, "");
}

// A separator is added only where the folder is not empty and does not end in one. An absolute
// name replaces the folder, so "/a" and "/abs/f" give "/abs/f"; an empty name still leaves the
// separator, as "/a/".
TEST(FilePathTest, JoinsWithExactlyOneSeparator) {
  struct Case {
    const char* folder;
    const char* name;
    const char* joined;
  } cases[] = {
      {"/a", "b.ini", "/a/b.ini"},     {"/a/", "b.ini", "/a/b.ini"},      {"C:\\dir\\", "f", "C:\\dir\\f"},
      {"", "f", "f"},                  {"/a", "/abs/f", "/abs/f"},        {"/", "f", "/f"},
      {"rel", "sub\\f", "rel/sub\\f"}, {"/a", "", "/a/"},
  };
  for (const Case& c : cases) EXPECT_STREQ(PathJoin(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
}

TEST(FilePathTest, NormalisingAndExtensionsNeverTouchLetterCase) {
  EXPECT_STREQ(NormalizeSeparators("C:\\Program Files\\Vantrel\\RouterEngine.INI"),
               "C:/Program Files/Vantrel/RouterEngine.INI");
  EXPECT_STREQ(NormalizeSeparators("\\\\srv\\Share"), "//srv/Share");
  struct Case {
    const char* path;
    const char* ext;
    const char* result;
  } cases[] = {
      {"db/Studio.da4", ".ics", "db/Studio.ics"},
      {"db.v2\\Studio", ".SLV", "db.v2\\Studio.SLV"},  // the dot in the folder is no extension
      {"a.tar.gz", "", "a.tar"},
      {"Noext", ".log", "Noext.log"},
  };
  for (const Case& c : cases) EXPECT_STREQ(PathReplaceExtension(c.path, c.ext), c.result) << c.path;
  EXPECT_TRUE(IsAbsolutePath("/x"));
  // A leading backslash counts as the root, as both separators are accepted, but a drive letter
  // does not make a path absolute here.
  EXPECT_TRUE(IsAbsolutePath("\\x"));
  EXPECT_FALSE(IsAbsolutePath("C:\\x"));
  EXPECT_FALSE(IsAbsolutePath(nullptr));
  EXPECT_STREQ(PathStripTrailingSeparators("/a/b//"), "/a/b");
  // The root keeps its slash; stripping it would leave an empty path.
  EXPECT_STREQ(PathStripTrailingSeparators("/"), "/");
}

using testenv::ScopedEnv;

// The temporary stream is closed at the end of the statement, so the file is on disk when this
// returns. The folder must exist already, as a failed open goes unreported.
void Touch(const std::string& path) { std::ofstream(path) << "x"; }

TEST(PathsTest, ConfigAndDataFoldersFollowXdgAndAreCreated) {
  std::string config = std::string(std::getenv("XDG_CONFIG_HOME")) + "/vantrel";
  std::string data = std::string(std::getenv("XDG_DATA_HOME")) + "/vantrel";
  EXPECT_STREQ(GetConfigDir(), config.c_str());
  EXPECT_STREQ(GetDataDir(), data.c_str());
  struct stat st;
  EXPECT_EQ(stat(config.c_str(), &st), 0);
  EXPECT_EQ(stat(data.c_str(), &st), 0);
  EXPECT_STREQ(GetUserConfigFile("sadira.ini"), (config + "/sadira.ini").c_str());
  EXPECT_STREQ(GetUserDataFile("Upgrade\\sv-firmware.xml"), (data + "/Upgrade/sv-firmware.xml").c_str());

  // Without XDG_CONFIG_HOME the default lies below $HOME. The folders made
  // are the user's alone, whatever the umask; one that exists keeps its mode.
  std::string home = testenv::MakeTempDir("home");
  ScopedEnv h("HOME", home);
  // XDG folders have to be absolute, so a relative value is passed over, and the empty one below
  // counts as unset. Both lookups then fall back to HOME.
  ScopedEnv x("XDG_CONFIG_HOME", "relative/is/ignored");
  ScopedEnv d("XDG_DATA_HOME", "");
  // Made beforehand with a wider mode, so that the last check can tell an existing folder left as
  // it was from the new ones at 0700.
  ASSERT_EQ(::mkdir((home + "/.local").c_str(), 0755), 0);
  // With this umask a plain mkdir with 0777 would give 0755, so finding 0700 below shows that the
  // mode was asked for. The umask belongs to the whole process and is put back right after the
  // calls.
  const mode_t umaskBefore = ::umask(022);
  EXPECT_STREQ(GetConfigDir(), (home + "/.config/vantrel").c_str());
  EXPECT_STREQ(GetDataDir(), (home + "/.local/share/vantrel").c_str());
  ::umask(umaskBefore);
  for (const char* folder : {"/.config", "/.config/vantrel", "/.local/share", "/.local/share/vantrel"}) {
    ASSERT_EQ(stat((home + folder).c_str(), &st), 0) << folder;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
  }
  ASSERT_EQ(stat((home + "/.local").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);
}

TEST(PathsTest, CommonDataFolderLiesInTheDataFolderUnlessOverridden) {
  const std::string data = std::string(std::getenv("XDG_DATA_HOME")) + "/vantrel";
  {
    ScopedEnv c("VT_COMMON_DATA_DIR", "");
    EXPECT_STREQ(GetCommonDataDir(), (data + "/common").c_str());
  }
  const std::string common = testenv::MakeTempDir("common");
  ScopedEnv c("VT_COMMON_DATA_DIR", common + "/");
  EXPECT_STREQ(GetCommonDataDir(), common.c_str());
}

TEST(PathsTest, WindowsDirectoryIsTheConfigFolderWithWindowsReturnRules) {
  std::string config = GetConfigDir().str();
  char buf[512];
  // On success the length comes back without the closing zero; when the buffer is too small, the
  // size needed with it. The caller tells the cases apart by comparing the result with the buffer
  // size.
  EXPECT_EQ(GetWindowsDirectory(buf, sizeof buf), config.size());
  EXPECT_STREQ(buf, config.c_str());
  // Filled beforehand, so the empty string afterwards shows that the call cleared the buffer and
  // did not just leave it alone.
  char small[4] = "abc";
  EXPECT_EQ(GetWindowsDirectory(small, sizeof small), config.size() + 1);  // size needed
  EXPECT_STREQ(small, "");
  EXPECT_EQ(GetWindowsDirectory(nullptr, 0), config.size() + 1);
}

TEST(PathsTest, ProgramFolderIsTheExecutablesUnlessOverridden) {
  char exe[4096];
  // readlink writes no closing zero, so one byte is held back for it.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  exe[n] = '\0';
  EXPECT_STREQ(GetProgramPath(), exe);
  EXPECT_STREQ(GetProgramDir(), PathFolder(exe));

  char buf[4096];
  EXPECT_EQ(GetModuleFileName(nullptr, buf, sizeof buf), static_cast<DWORD>(n));
  EXPECT_STREQ(buf, exe);
  char tiny[5];
  // Unlike GetWindowsDirectory, this cuts the path to fit and returns the buffer size: 5 bytes
  // hold 4 characters and the zero.
  EXPECT_EQ(GetModuleFileName(nullptr, tiny, sizeof tiny), 5u);  // truncated: the size
  EXPECT_EQ(std::string(tiny), std::string(exe, 4));

  std::string dir = testenv::MakeTempDir("prog");
  ScopedEnv e("VT_PROGRAM_DIR", dir + "/");
  EXPECT_STREQ(GetProgramDir(), dir.c_str());
}

TEST(PathsTest, ModuleOfAnAddressNamesTheSharedLibraryHoldingIt) {
  // The address of a libc function stands for any address inside that library, so the path found
  // must be libc's and not the test program's.
  CString libc = GetModulePathOf(reinterpret_cast<const void*>(&gnu_get_libc_version));
  EXPECT_NE(libc.Find("libc"), -1) << libc.GetString();
  EXPECT_EQ(libc[0], '/');
  EXPECT_STREQ(GetModuleDirOf(reinterpret_cast<const void*>(&gnu_get_libc_version)), PathFolder(libc));
}

TEST(PathsTest, ProgramFilesAreLookedUpInTheProgramFolderThenTheShareFolder) {
  std::string prog = testenv::MakeTempDir("prog");
  std::string share = testenv::MakeTempDir("share");
  ScopedEnv p("VT_PROGRAM_DIR", prog);
  ScopedEnv s("VT_SHARE_DIR", share);
  Touch(share + "/Norvex.ini");
  Touch(share + "/RouterEngine.ini");
  Touch(prog + "/RouterEngine.ini");
  EXPECT_STREQ(GetInstallShareDir(), share.c_str());
  EXPECT_STREQ(FindProgramFile("RouterEngine.ini"), (prog + "/RouterEngine.ini").c_str());
  EXPECT_STREQ(FindProgramFile("Norvex.ini"), (share + "/Norvex.ini").c_str());
  // A file found in neither folder still gets a path, the one in the program folder, so a result
  // does not prove that the file exists.
  EXPECT_STREQ(FindProgramFile("missing.ini"), (prog + "/missing.ini").c_str());

  // A writable copy in the data folder wins over the shipped one.
  Touch(prog + "/rulefact.ini");
  EXPECT_STREQ(FindDataFile("rulefact.ini"), (prog + "/rulefact.ini").c_str());
  Touch(GetUserDataFile("rulefact.ini").str());
  EXPECT_STREQ(FindDataFile("rulefact.ini"), GetUserDataFile("rulefact.ini"));
  // The data folder is not a temporary one of this test, so a copy left there would win in later
  // lookups of the same name.
  unlink(GetUserDataFile("rulefact.ini"));
}

TEST(PathsTest, TempPathEndsInASeparator) {
  std::string dir = testenv::MakeTempDir("tmp");
  ScopedEnv t("TMPDIR", dir);
  char buf[1024];
  // The size comes first and the buffer second, the reverse of GetWindowsDirectory. The length
  // counts the added slash but not the closing zero.
  EXPECT_EQ(GetTempPath(sizeof buf, buf), dir.size() + 1);
  EXPECT_EQ(std::string(buf), dir + "/");
}

// True for anything stat can reach, plain files too; the tests below use it for both.
bool FolderExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// Every program has a temporary folder of its own in the user's runtime
// folder: private (0700), another program's is another, a dead program's
// folder of the same id is emptied, and each goes when its program ends.
TEST(PathsTest, InstanceTempFolderIsPrivateToTheProgramAndGoesWithIt) {
  testenv::ScopedRuntimeDir runtime;
  const std::string mine = runtime.Path() + "/vantrel/" + std::to_string(getpid());
  ASSERT_EQ(mkdir((runtime.Path() + "/vantrel").c_str(), 0700), 0);
  ASSERT_EQ(mkdir(mine.c_str(), 0700), 0);
  // The folder carries this process's own id, as if an ended program had once had the same one.
  // Its old content must go before the folder is handed out.
  Touch(mine + "/left-by-a-dead-program");
  EXPECT_EQ(std::string(GetInstanceTempFolder()), mine);
  EXPECT_FALSE(FolderExists(mine + "/left-by-a-dead-program"));
  EXPECT_EQ(std::string(GetInstanceTempFolder()), mine);  // the same folder for the program's life
  struct stat st {};
  ASSERT_EQ(stat(mine.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // Added after the folder was claimed, to show further down that the peer's start and exit leave
  // a live program's files alone.
  Touch(mine + "/kept");

  testpeer::PeerProcess peer;
  ASSERT_TRUE(peer.Start({testpeer::HelperPath("kernel_test_peer")}));
  // The peer reads a name after each command; the "x" only fills that place.
  const std::string answer = peer.Ask("instancetemp x");
  const std::string theirs = runtime.Path() + "/vantrel/" + std::to_string(peer.Pid());
  EXPECT_EQ(answer, "folder " + theirs);
  EXPECT_TRUE(FolderExists(theirs));
  // With a file inside, a bare rmdir would fail, so the folder can only go if its content is
  // removed too.
  Touch(theirs + "/file");
  ASSERT_TRUE(peer.WriteLine("exit"));
  // The folder is removed as the peer ends, so looking before the exit is complete could still
  // find it.
  ASSERT_TRUE(peer.WaitExit(5000));
  EXPECT_FALSE(FolderExists(theirs));
  EXPECT_TRUE(FolderExists(mine + "/kept"));

  // Without a runtime folder: a folder of the user's own in the temporary one.
  const std::string tmp = testenv::MakeTempDir("tmp");
  ScopedEnv t("TMPDIR", tmp);
  unsetenv("XDG_RUNTIME_DIR");
  // The same process now gets a different folder, so the earlier answer does not outlast a change
  // of environment.
  EXPECT_EQ(std::string(GetInstanceTempFolder()),
            tmp + "/vantrel-" + std::to_string(getuid()) + "/" + std::to_string(getpid()));
  // Someone else's folder in its place is not used.
  const std::string other = testenv::MakeTempDir("tmp");
  ASSERT_EQ(chmod(other.c_str(), 0755), 0);
  ASSERT_EQ(mkdir((other + "/vantrel-" + std::to_string(getuid())).c_str(), 0777), 0);
  // mkdir's mode is cut by the umask, so chmod sets it in full. The folder still belongs to this
  // user; being open to all is enough to have it refused, and the answer is an empty string.
  ASSERT_EQ(chmod((other + "/vantrel-" + std::to_string(getuid())).c_str(), 0777), 0);
  ScopedEnv o("TMPDIR", other);
  EXPECT_EQ(std::string(GetInstanceTempFolder()), "");
}

// A program killed (SIGTERM, SIGKILL) leaves its folder behind; the next
// program to make its own removes the folders of processes that are gone and
// leaves those of live ones.
TEST(PathsTest, InstanceTempFolderRemovesTheFoldersOfEndedPrograms) {
  testenv::ScopedRuntimeDir runtime;
  const std::string parent = runtime.Path() + "/vantrel/";
  ASSERT_EQ(mkdir(parent.c_str(), 0700), 0);
  // The largest 32-bit signed number, far above the highest process id Linux gives out.
  const std::string gone = parent + "2147483647";  // no process has this id
  // The parent process is still running while the test does, which makes its id a dependable live
  // one.
  const std::string live = parent + std::to_string(getppid());
  // A name that is no process id must survive, so that the removal touches only folders that
  // follow the naming scheme.
  const std::string other = parent + "not-a-program";
  for (const std::string& dir : {gone, live, other}) {
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    Touch(dir + "/file");
  }
  EXPECT_EQ(std::string(GetInstanceTempFolder()), parent + std::to_string(getpid()));
  EXPECT_FALSE(FolderExists(gone));
  EXPECT_TRUE(FolderExists(live + "/file"));
  EXPECT_TRUE(FolderExists(other + "/file"));
}

TEST(PathsTest, CreateFolderPathMakesParents) {
  std::string base = testenv::MakeTempDir("mk");
  // Both separators are mixed on purpose: each must start a new level, not become part of a folder
  // name.
  EXPECT_TRUE(CreateFolderPath((base + "\\a\\b/c").c_str()));
  struct stat st;
  EXPECT_EQ(stat((base + "/a/b/c").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  Touch(base + "/file");
  // A plain file in the middle of the path cannot hold a folder, so the call reports failure. An
  // empty path fails as well.
  EXPECT_FALSE(CreateFolderPath((base + "/file/sub").c_str()));
  EXPECT_FALSE(CreateFolderPath(""));
}

}  // namespace
