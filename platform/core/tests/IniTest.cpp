#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/FilePath.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"

namespace {

using testenv::ReadFile;
using testenv::WriteFile;

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

std::string WithLineEnds(const std::string& text, const char* eol) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += eol;
    else
      out += c;
  }
  return out;
}

// Waits for a forked child with a time-out; kills it when it hangs.
int WaitChild(pid_t pid, int seconds = 60) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

const char kSample[] =
    "; the router settings\n"
    "[General]\n"
    "Name = Router One \n"
    "Quoted=\"  spaced  \"\n"
    "Single='x'\n"
    "Mismatch=\"abc'\n"
    "Empty=\n"
    "Number=42\n"
    "Negative=-7\n"
    "Junk=12abc\n"
    "Spaced =   8\n"
    "\n"
    "# hash comment\n"
    "[Other]\n"
    "key=v1\n"
    "KEY=v2\n"
    "  [ Padded ]  \n"
    "\tTabbed\t=\tvalue\t\n"
    "[general]\n"
    "Name=Second\n";

// Each read test runs on the sample with "\n" and with "\r\n" line ends.
class IniReadTest : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    file_ = testenv::MakeTempDir("ini") + "/sample.ini";
    WriteFile(file_, WithLineEnds(kSample, GetParam()));
  }
  std::string file_;
};

INSTANTIATE_TEST_SUITE_P(LineEnds, IniReadTest, testing::Values("\n", "\r\n"));

TEST_P(IniReadTest, StringsFollowWindowsRules) {
  struct Case {
    const char* section;
    const char* key;
    const char* def;
    const char* expected;
  } cases[] = {
      {"General", "Name", "d", "Router One"},  // trimmed
      {"GENERAL", "name", "d", "Router One"},  // names without regard to case
      {"general", "NAME", "d", "Router One"},  // the first of duplicate sections wins
      {"General", "Quoted", "d", "  spaced  "},
      {"General", "Single", "d", "x"},
      {"General", "Mismatch", "d", "\"abc'"},
      {"General", "Empty", "d", ""},  // present but empty: not the default
      {"General", "Spaced", "d", "8"},
      {"Other", "key", "d", "v1"},  // the first of duplicate keys wins
      {"Padded", "tabbed", "d", "value"},
      {" Other ", " KEY ", "d", "v1"},
      {"General", "Missing", "dflt", "dflt"},
      {"Missing", "Name", "dflt", "dflt"},
      {"General", "Missing", "dflt  ", "dflt"},  // the default loses trailing blanks
      {"General", "Missing", nullptr, ""},
      {"General", "; the router settings", "d", "d"},  // comments are no keys
      {"Other", "# hash comment", "d", "d"},
  };
  for (const Case& c : cases) {
    char buf[64];
    std::memset(buf, 'z', sizeof buf);
    DWORD n = GetPrivateProfileString(c.section, c.key, c.def, buf, sizeof buf, file_.c_str());
    EXPECT_STREQ(buf, c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(n, std::strlen(c.expected)) << c.section << "/" << c.key;
    EXPECT_STREQ(GetPrivateProfileString(c.section, c.key, c.def, file_.c_str()), c.expected);
  }
}

TEST_P(IniReadTest, IntegersFollowWindowsRules) {
  struct Case {
    const char* key;
    int def;
    int expected;
  } cases[] = {
      {"Number", 5, 42}, {"Negative", 5, -7}, {"Junk", 5, 12}, {"Spaced", 5, 8},
      {"Empty", 5, 5},   {"Missing", -1, -1}, {"Name", 5, 0},  {"Quoted", 5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("General", c.key, c.def, file_.c_str())), c.expected) << c.key;
  }
  EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("Nowhere", "Number", 77, file_.c_str())), 77);
}

TEST_P(IniReadTest, ListsAreDoubleNulTerminatedAndTruncatedTheWindowsWay) {
  char buf[256];
  DWORD n = GetPrivateProfileSectionNames(buf, sizeof buf, file_.c_str());
  const char names[] = "General\0Other\0Padded\0";
  ASSERT_EQ(n, sizeof names - 1);
  EXPECT_EQ(std::memcmp(buf, names, sizeof names), 0);  // ends in "\0\0"

  n = GetPrivateProfileString("other", nullptr, "ignored", buf, sizeof buf, file_.c_str());
  const char keys[] = "key\0";  // the duplicate "KEY" is the same key
  ASSERT_EQ(n, sizeof keys - 1);
  EXPECT_EQ(std::memcmp(buf, keys, sizeof keys), 0);

  n = GetPrivateProfileSection("Other", buf, sizeof buf, file_.c_str());
  const char section[] = "key=v1\0KEY=v2\0";
  ASSERT_EQ(n, sizeof section - 1);
  EXPECT_EQ(std::memcmp(buf, section, sizeof section), 0);

  struct Case {
    DWORD size;
    const char* bytes;
    DWORD count;
  } cases[] = {
      {12, "General\0Ot\0\0", 10},   // the last name is cut, the list still ends in two NULs
      {10, "General\0\0\0", 8},      // room for no part of "Other"
      {9, "General\0\0", 7},         // the first name just fits, nothing more
      {5, "Gen\0\0", 3},             // even the first name is cut
      {2, "\0\0", 0},
  };
  for (const Case& c : cases) {
    std::memset(buf, 'z', sizeof buf);
    EXPECT_EQ(GetPrivateProfileSectionNames(buf, c.size, file_.c_str()), c.count) << c.size;
    EXPECT_EQ(std::memcmp(buf, c.bytes, c.size), 0) << c.size;
    EXPECT_EQ(buf[c.size], 'z') << "wrote past the buffer of " << c.size;
  }

  n = GetPrivateProfileSection("Missing", buf, sizeof buf, file_.c_str());
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(buf[0], '\0');
  EXPECT_EQ(buf[1], '\0');
}

TEST_P(IniReadTest, LongValuesAreTruncatedToTheBufferWithATerminator) {
  struct Case {
    DWORD size;
    const char* text;
    DWORD count;
  } cases[] = {{5, "Rout", 4}, {11, "Router One", 10}, {10, "Router On", 9}, {1, "", 0}};
  for (const Case& c : cases) {
    char buf[32];
    std::memset(buf, 'z', sizeof buf);
    EXPECT_EQ(GetPrivateProfileString("General", "Name", "", buf, c.size, file_.c_str()), c.count);
    EXPECT_STREQ(buf, c.text);
    EXPECT_EQ(buf[c.size], 'z');
  }
  char untouched = 'z';
  EXPECT_EQ(GetPrivateProfileString("General", "Name", "", &untouched, 0, file_.c_str()), 0u);
  EXPECT_EQ(untouched, 'z');
}

TEST(IniTest, MissingFileGivesDefaultsAndEmptyLists) {
  std::string file = testenv::MakeTempDir("ini") + "/none.ini";
  char buf[16] = "zzz";
  EXPECT_EQ(GetPrivateProfileString("S", "K", "def", buf, sizeof buf, file.c_str()), 3u);
  EXPECT_STREQ(buf, "def");
  EXPECT_EQ(GetPrivateProfileInt("S", "K", 12, file.c_str()), 12u);
  EXPECT_EQ(GetPrivateProfileSectionNames(buf, sizeof buf, file.c_str()), 0u);
  EXPECT_EQ(buf[0], '\0');
  EXPECT_EQ(buf[1], '\0');
  EXPECT_TRUE(GetPrivateProfileSectionNameList(file.c_str()).empty());
  EXPECT_FALSE(Exists(file));
}

TEST(IniTest, WritesTouchOnlyTheirOwnLines) {
  std::string file = testenv::MakeTempDir("ini") + "/keep.ini";
  WriteFile(file,
            "; settings of the router\n"
            "[General]\n"
            "Name = Router One\n"
            "Number=42\n"
            "\n"
            "# second part\n"
            "[Other]\n"
            "key=v1\n"
            "gone=1\n"
            "[Dropped]\n"
            "a=1\n"
            "; belongs to Dropped\n"
            "[Last]\n"
            "z=26\n");
  const char* f = file.c_str();
  EXPECT_TRUE(WritePrivateProfileString("general", "NUMBER", "43", f));  // keeps the file's spelling
  EXPECT_TRUE(WritePrivateProfileString("General", "NewKey", "x", f));   // after the last key
  EXPECT_TRUE(WritePrivateProfileString("Other", "gone", nullptr, f));   // deletes the key
  EXPECT_TRUE(WritePrivateProfileString("dropped", nullptr, nullptr, f));
  EXPECT_TRUE(WritePrivateProfileString("Third", "a", " spaced ", f));  // new section at the end
  EXPECT_TRUE(WritePrivateProfileString("General", "Name", "Router One", f));  // same value: line kept
  EXPECT_EQ(ReadFile(file),
            "; settings of the router\n"
            "[General]\n"
            "Name = Router One\n"
            "Number=43\n"
            "NewKey=x\n"
            "\n"
            "# second part\n"
            "[Other]\n"
            "key=v1\n"
            "[Last]\n"
            "z=26\n"
            "[Third]\n"
            "a= spaced \n");
  EXPECT_STREQ(GetPrivateProfileString("third", "A", "", f), "spaced");
  EXPECT_FALSE(Exists(ProfileTempPath(f).str()));
}

TEST(IniTest, RewritesKeepTheFilesLineEndsAndNewFilesUseNewlines) {
  std::string dir = testenv::MakeTempDir("ini");
  std::string crlf = dir + "/crlf.ini";
  WriteFile(crlf, "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
  EXPECT_TRUE(WritePrivateProfileString("A", "x", "3", crlf.c_str()));
  EXPECT_TRUE(WritePrivateProfileString("C", "z", "4", crlf.c_str()));
  EXPECT_EQ(ReadFile(crlf), "[A]\r\nx=3\r\n\r\n[B]\r\ny=2\r\n[C]\r\nz=4\r\n");

  std::string fresh = dir + "/fresh.ini";
  EXPECT_TRUE(WritePrivateProfileString("Preferences", "EditorAddress", "5", fresh.c_str()));
  EXPECT_TRUE(WritePrivateProfileString("Preferences", "Personality", "2", fresh.c_str()));
  EXPECT_EQ(ReadFile(fresh), "[Preferences]\nEditorAddress=5\nPersonality=2\n");
}

TEST(IniTest, DeletingFromMissingPlacesChangesNothing) {
  std::string dir = testenv::MakeTempDir("ini");
  std::string file = dir + "/absent.ini";
  EXPECT_TRUE(WritePrivateProfileString("S", "K", nullptr, file.c_str()));
  EXPECT_TRUE(WritePrivateProfileString("S", nullptr, nullptr, file.c_str()));
  EXPECT_FALSE(Exists(file));

  WriteFile(file, "[S]\nK=1\n");
  EXPECT_TRUE(WritePrivateProfileString("T", "K", nullptr, file.c_str()));
  EXPECT_TRUE(WritePrivateProfileString("S", "Other", nullptr, file.c_str()));
  EXPECT_EQ(ReadFile(file), "[S]\nK=1\n");
}

TEST(IniTest, BadNamesAndValuesCannotBreakTheFile) {
  std::string file = testenv::MakeTempDir("ini") + "/bad.ini";
  const char* f = file.c_str();
  WriteFile(file, "[S]\nK=1\n");
  struct Case {
    const char* section;
    const char* key;
  } refused[] = {{"S", "a=b"},  {"S", "x\ny"}, {"S", ";c"}, {"S", "#c"}, {"S", "[x"}, {"S", "  "},
                 {"a]b", "k"}, {"s\nt", "k"}, {"", "k"}};
  for (const Case& c : refused) EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, "v", f)) << c.key;
  EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", nullptr));
  EXPECT_FALSE(WritePrivateProfileString(nullptr, "K", "v", f));
  EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, f));  // a flush
  // A value ends at its first line break: no injected section.
  EXPECT_TRUE(WritePrivateProfileString("S", "K", "one\r\n[Evil]\nx=1", f));
  EXPECT_EQ(ReadFile(file), "[S]\nK=one\n");
  EXPECT_EQ(GetPrivateProfileSectionNameList(f).size(), 1u);
}

TEST(IniTest, SectionWritesReplaceKeysAndKeepComments) {
  std::string file = testenv::MakeTempDir("ini") + "/sec.ini";
  const char* f = file.c_str();
  WriteFile(file, "[A]\nold=1\n; note\nold2=2\n\n[B]\nb=1\n");
  EXPECT_TRUE(WritePrivateProfileSection("a", "new=5\0other = 6\0", f));
  EXPECT_EQ(ReadFile(file), "[A]\nnew=5\nother= 6\n; note\n\n[B]\nb=1\n");
  char buf[64];
  DWORD n = GetPrivateProfileSection("A", buf, sizeof buf, f);
  ASSERT_EQ(n, 14u);
  EXPECT_EQ(std::memcmp(buf, "new=5\0other=6\0\0", 15), 0);

  EXPECT_TRUE(WritePrivateProfileSection("C", "c=3\0", f));
  EXPECT_TRUE(WritePrivateProfileSection("B", nullptr, f));
  EXPECT_EQ(ReadFile(file), "[A]\nnew=5\nother= 6\n; note\n\n[C]\nc=3\n");
  auto keys = GetPrivateProfileKeyList("a", f);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_STREQ(keys[0], "new");
  EXPECT_STREQ(keys[1], "other");
}

TEST(IniTest, BareFileNamesLiveInTheWindowsFolder) {
  const char* name = "inittest-bare.ini";
  EXPECT_STREQ(ResolveProfilePath(name), GetUserConfigFile(name));
  EXPECT_STREQ(ResolveProfilePath("sub\\x.ini"), "sub/x.ini");
  EXPECT_TRUE(WritePrivateProfileString("DDITimeouts", "Remote", "300", name));
  EXPECT_EQ(ReadFile(GetUserConfigFile(name).str()), "[DDITimeouts]\nRemote=300\n");
  EXPECT_EQ(GetPrivateProfileInt("dditimeouts", "remote", 0, name), 300u);
  unlink(GetUserConfigFile(name));
}

TEST(IniTest, RewriteKeepsPermissionsAndSymbolicLinks) {
  std::string dir = testenv::MakeTempDir("ini");
  std::string target = dir + "/real.ini";
  std::string link = dir + "/link.ini";
  WriteFile(target, "[S]\nK=1\n");
  chmod(target.c_str(), 0640);
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  EXPECT_TRUE(WritePrivateProfileString("S", "K", "2", link.c_str()));
  struct stat st;
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadFile(target), "[S]\nK=2\n");
}

TEST(IniTest, EditsByOtherProgramsAreSeenDespiteTheCache) {
  std::string file = testenv::MakeTempDir("ini") + "/cache.ini";
  const char* f = file.c_str();
  WriteFile(file, "[S]\nK=1\n");
  EXPECT_EQ(GetPrivateProfileInt("S", "K", 0, f), 1u);
  WriteFile(file, "[S]\nK=2\n");  // same size, same moment, same inode
  EXPECT_EQ(GetPrivateProfileInt("S", "K", 0, f), 2u);

  // An in-place edit that even puts the old modification time back is
  // still noticed.
  utimbuf old{1000000000, 1000000000};
  ASSERT_EQ(utime(f, &old), 0);
  EXPECT_EQ(GetPrivateProfileInt("S", "K", 0, f), 2u);
  EXPECT_EQ(GetPrivateProfileInt("S", "K", 0, f), 2u);
  WriteFile(file, "[S]\nK=3\n");
  ASSERT_EQ(utime(f, &old), 0);
  EXPECT_EQ(GetPrivateProfileInt("S", "K", 0, f), 3u);
}

// A file of several megabytes is read into memory of its own, which the
// next reading of a file of the same size reuses: what it reads is the new
// file, every key of it, never what the memory held before.
TEST(IniTest, LargeFilesReadTheSameEachTimeTheirMemoryIsReused) {
  std::string file = testenv::MakeTempDir("ini") + "/large.ini";
  const char* f = file.c_str();
  auto text = [](char value) {
    std::string t;
    for (int s = 1; s <= 4; ++s) {
      t += "[Group" + std::to_string(s) + "]\n";
      for (int k = 1; k <= 100000; ++k) t += "Entry" + std::to_string(k) + "=" + value + "\n";
    }
    return t;
  };
  for (char value : {'a', 'b', 'c'}) {
    WriteFile(file, text(value));  // the same size every time
    const CProfileSnapshot snapshot(f);
    const std::string expected(1, value);
    for (int s = 1; s <= 4; ++s) {
      const std::string section = "group" + std::to_string(s);
      for (int k : {1, 2, 50000, 99999, 100000}) {
        CString got;
        ASSERT_TRUE(snapshot.GetValue(section.c_str(), ("ENTRY" + std::to_string(k)).c_str(), got))
            << section << " " << k;
        EXPECT_EQ(got, expected.c_str()) << section << " " << k;
      }
      CString missing;
      EXPECT_FALSE(snapshot.GetValue(section.c_str(), "Entry100001", missing));
    }
  }
}

// Readers mostly ask for a section's keys in file order, and each lookup
// first tries the key after the last one found. Whatever the order of the
// questions, the answers are those of the rules above: the first section of
// a name, the first key of a name in it; and a changed file is read anew.
TEST(IniTest, AnswersDoNotDependOnTheOrderOfTheQuestions) {
  std::string file = testenv::MakeTempDir("ini") + "/order.ini";
  const char* f = file.c_str();
  auto text = [](const char* tag) {
    std::string t = "[A]\nK1=a1#\n;K2=comment\nK2=a2#\nK2=dup#\nk3=a3#\n[B]\nK1=b1#\nK2=b2#\n"
                    "[a]\nK4=late#\nK1=late#\n[C]\n\nK1=c1#\nK2=c2#\n";
    for (size_t at = t.find('#'); at != std::string::npos; at = t.find('#', at)) t.replace(at, 1, tag);
    return t;
  };
  struct Ask {
    const char* section;
    const char* key;
    const char* expected;  // without the file's tag; nullptr: missing
  } asks[] = {
      {"A", "K1", "a1"}, {"A", "K2", "a2"}, {"A", "K2", "a2"},   {"A", "K3", "a3"},   {"A", "K4", nullptr},
      {"B", "K1", "b1"}, {"B", "K2", "b2"}, {"A", "K1", "a1"},   {"C", "K1", "c1"},   {"C", "K2", "c2"},
      {"B", "K2", "b2"}, {"a", "k2", "a2"}, {"A", "k3", "a3"},   {"B", "K1", "b1"},   {"C", "K3", nullptr},
      {"C", "K1", "c1"}, {"A", "K2", "a2"}, {"B", "K2", "b2"},   {"A", "K1", "a1"},   {"A", "K1", "a1"},
  };
  for (const char* tag : {"x", "y"}) {
    WriteFile(file, text(tag));  // the same size each time
    const CProfileSnapshot snapshot(f);
    for (int pass = 0; pass < 2; ++pass) {
      for (const Ask& a : asks) {
        CString got;
        const bool found = snapshot.GetValue(a.section, a.key, got);
        EXPECT_EQ(found, a.expected != nullptr) << a.section << "/" << a.key;
        if (a.expected) {
          EXPECT_EQ(std::string(got), std::string(a.expected) + tag) << a.section << "/" << a.key;
        }
      }
    }
    for (const Ask& a : asks) {
      char buf[16];
      GetPrivateProfileString(a.section, a.key, "-", buf, sizeof buf, f);
      EXPECT_EQ(std::string(buf), a.expected ? std::string(a.expected) + tag : "-") << a.section << "/" << a.key;
    }
  }
}

// Reads inside the second a file was changed in are not trusted from its
// time stamps, and a parse kept from then serves only when the bytes are
// the same. A write through a shared mapping into a page already dirty
// changes the bytes and leaves size and time stamps as they were: the case
// where the identity says "unchanged" and only the bytes tell.
TEST(IniTest, ReadsInTheSecondOfAChangeCompareTheBytes) {
  std::string file = testenv::MakeTempDir("ini") + "/mapped.ini";
  const char* f = file.c_str();
  const std::string one = "[S]\nK=1\nName=first\n";
  const std::string two = "[S]\nK=2\nName=other\n";
  ASSERT_EQ(one.size(), two.size());
  int fd = open(f, O_RDWR | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, static_cast<off_t>(one.size())), 0);
  void* mapped = mmap(nullptr, one.size(), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  char* bytes = static_cast<char*>(mapped);
  auto identity = [&] {
    struct stat st {};
    fstat(fd, &st);
    return std::to_string(st.st_ino) + "/" + std::to_string(st.st_size) + "/" +
           std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + "/" +
           std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec);
  };

  std::memcpy(bytes, one.data(), one.size());
  const std::string before = identity();
  const CProfileSnapshot first(f);
  EXPECT_EQ(first.GetInt("S", "K", 0), 1u);
  EXPECT_EQ(GetPrivateProfileInt("S", "K", 0, f), 1u);  // unchanged: the kept parse
  std::memcpy(bytes, two.data(), two.size());
  const bool sameIdentity = identity() == before;
  const CProfileSnapshot second(f);
  EXPECT_EQ(second.GetInt("S", "K", 0), 2u) << "same identity: " << sameIdentity;
  EXPECT_STREQ(second.GetString("S", "Name", ""), "other");
  EXPECT_STREQ(GetPrivateProfileString("S", "Name", "", f), "other");
  EXPECT_EQ(first.GetInt("S", "K", 0), 1u);  // a snapshot keeps the file as it was
  // Back to the first bytes: read as such, whatever was parsed before.
  std::memcpy(bytes, one.data(), one.size());
  EXPECT_EQ(GetPrivateProfileInt("S", "K", 0, f), 1u);
  EXPECT_STREQ(CProfileSnapshot(f).GetString("S", "Name", ""), "first");
  munmap(mapped, one.size());
  close(fd);
}

// A parse kept from the second of a change is trusted by its identity once
// the file has been still for longer than a second and the bytes were found
// the same; an edit after that is still seen.
TEST(IniTest, AParseKeptFromTheSecondOfAChangeIsTrustedOnlyOnceTheFileIsStill) {
  std::string file = testenv::MakeTempDir("ini") + "/settle.ini";
  const char* f = file.c_str();
  WriteFile(file, "[S]\nK=1\n");
  EXPECT_EQ(GetPrivateProfileInt("S", "K", 0, f), 1u);
  struct stat st {};
  ASSERT_EQ(stat(f, &st), 0);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::time(nullptr) <= st.st_ctim.tv_sec + 1 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(GetPrivateProfileInt("S", "K", 0, f), 1u);  // bytes compared, now settled
  EXPECT_EQ(GetPrivateProfileInt("S", "K", 0, f), 1u);  // by identity
  WriteFile(file, "[S]\nK=2\n");
  EXPECT_EQ(GetPrivateProfileInt("S", "K", 0, f), 2u);
  utimbuf old{st.st_mtim.tv_sec, st.st_mtim.tv_sec};  // the old modification time back
  WriteFile(file, "[S]\nK=3\n");
  ASSERT_EQ(utime(f, &old), 0);
  EXPECT_EQ(GetPrivateProfileInt("S", "K", 0, f), 3u);
}

// Names for the index: lengths around the eight-byte words it hashes, ASCII
// and Latin-1 letters in both cases, and the characters next to the
// letters ('@', '[', '`', '{', and the multiplication and division signs
// among the Latin-1 letters), which have no other case.
std::vector<std::string> IniIndexNames() {
  const std::string stems[] = {"K", "Key", "Entry", "Source1", "Source12", "Source123", "Destination16383",
                               "Destination163831", "Gr\xC9" "\xC9TING", "gr\xE9\xE9ting", "Key@", "Key`",
                               "Key[", "Key{", "Mult\xD7", "Mult\xF7", "LongerThanSixteenBytes"};
  std::vector<std::string> names;
  for (const std::string& s : stems) {
    names.push_back(s);
    names.push_back(s + "x");
  }
  return names;
}

std::string IniUpper(std::string s) {
  for (char& c : s) c = Latin1ToUpper(c);
  return s;
}

std::string IniLower(std::string s) {
  for (char& c : s) c = Latin1ToLower(c);
  return s;
}

// Every lookup through the index answers as the section's own lines do
// (GetPrivateProfileSection lists them in file order; the first of a name
// counts), in any spelling of the names, and names that differ only in a
// character without case stay apart. Two files of the same size in turn.
TEST(IniTest, IndexedLookupsAnswerAsTheSectionsLines) {
  std::string file = testenv::MakeTempDir("ini") + "/index.ini";
  const char* f = file.c_str();
  const std::vector<std::string> names = IniIndexNames();
  auto text = [&](unsigned seed) {
    std::string t = "; names of every kind\n";
    unsigned r = seed;
    auto next = [&r] { return r = r * 1103515245u + 12345u, (r >> 16) & 0x7FFF; };
    for (int s = 0; s < 24; ++s) {
      // Some sections come twice, in another spelling: only the first counts.
      const std::string name = names[(s % 12) * 3];
      t += "[" + (s >= 12 ? IniUpper(name) : name) + "]\n";
      const int keys = 1 + static_cast<int>(next() % 200);
      for (int k = 0; k < keys; ++k) {
        std::string key = names[next() % names.size()] + std::to_string(next() % 40);
        if (next() % 3 == 0) key = IniUpper(key);
        if (next() % 7 == 0) t += "; " + key + "=comment\n";
        t += key + "=v" + std::to_string(s) + "." + std::to_string(k) + "." + std::to_string(seed % 10) + "\n";
      }
    }
    return t;
  };
  for (unsigned seed : {11u, 21u}) {
    WriteFile(file, text(seed));
    const CProfileSnapshot snapshot(f);
    int asked = 0;
    for (const CString& section : GetPrivateProfileSectionNameList(f)) {
      char buffer[65536];
      GetPrivateProfileSection(section, buffer, sizeof buffer, f);
      std::map<std::string, std::string> expected;  // the first of each name, by its folded name
      for (const char* p = buffer; *p; p += std::strlen(p) + 1) {
        const std::string entry(p);
        const size_t eq = entry.find('=');
        expected.emplace(IniLower(entry.substr(0, eq)), entry.substr(eq + 1));
      }
      for (const std::string& stem : names) {
        for (int n = 0; n < 40; ++n) {
          const std::string key = stem + std::to_string(n);
          const auto it = expected.find(IniLower(key));
          for (const std::string& spelt : {key, IniUpper(key), IniLower(key)}) {
            const std::string sectionSpelt = IniUpper(section.str());
            CString value;
            std::string_view view;
            const BOOL found = snapshot.GetValue(sectionSpelt.c_str(), spelt.c_str(), value);
            ASSERT_EQ(snapshot.GetValueView(sectionSpelt.c_str(), spelt.c_str(), view), found);
            ASSERT_EQ(found != FALSE, it != expected.end()) << section.str() << "/" << spelt;
            if (!found) continue;
            ++asked;
            EXPECT_EQ(std::string(value), it->second) << section.str() << "/" << spelt;
            EXPECT_EQ(std::string(view), it->second) << section.str() << "/" << spelt;
          }
        }
      }
    }
    EXPECT_GT(asked, 1000);
  }
}

// Key tables are filled when a section is first asked for; threads that
// ask at once for the same sections of one snapshot get the same answers.
TEST(IniTest, ThreadsReadingOneSnapshotAtOnceGetTheSameAnswers) {
  std::string file = testenv::MakeTempDir("ini") + "/threads.ini";
  std::string t;
  for (int s = 1; s <= 40; ++s) {
    t += "[Group" + std::to_string(s) + "]\n";
    for (int k = 1; k <= 2000; ++k) t += "Entry" + std::to_string(k) + "=" + std::to_string(s * 10000 + k) + "\n";
  }
  WriteFile(file, t);
  const CProfileSnapshot snapshot(file.c_str());
  std::vector<int> wrong(4, 0);
  std::vector<std::thread> threads;
  for (int n = 0; n < 4; ++n) {
    threads.emplace_back([&, n] {
      for (int i = 0; i < 40; ++i) {
        const int s = n % 2 ? 40 - i : i + 1;  // half of them from the end
        const std::string section = "GROUP" + std::to_string(s);
        for (int k = 1; k <= 2000; k += 1 + n) {
          const int key = n >= 2 ? 2001 - k : k;
          if (snapshot.GetInt(section.c_str(), ("entry" + std::to_string(key)).c_str(), -1) !=
              static_cast<UINT>(s * 10000 + key))
            ++wrong[static_cast<size_t>(n)];
        }
      }
    });
  }
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

TEST(IniCrashSafetyTest, TheTemporaryFileSitsBesideTheFileAndAStaleOneIsHarmless) {
  std::string file = testenv::MakeTempDir("ini") + "/safe.ini";
  const char* f = file.c_str();
  std::string temp = ProfileTempPath(f).str();
  EXPECT_STREQ(PathFolder(temp.c_str()), PathFolder(f));  // rename stays on one file system
  EXPECT_NE(temp, file);

  WriteFile(file, "[S]\nK=1\n");
  WriteFile(temp, "[S]\nK=garbage from a crashed writer\n[Junk]\n");
  EXPECT_TRUE(WritePrivateProfileString("S", "K2", "2", f));
  EXPECT_EQ(ReadFile(file), "[S]\nK=1\nK2=2\n");
  EXPECT_FALSE(Exists(temp));
}

TEST(IniCrashSafetyTest, AWriteThatCannotFinishLeavesTheOldFileIntact) {
  std::string file = testenv::MakeTempDir("ini") + "/intact.ini";
  const char* f = file.c_str();
  const std::string before = "; keep me\n[S]\nK=1\n";
  WriteFile(file, before);
  // Something in the temporary file's place: the write cannot go through.
  std::string temp = ProfileTempPath(f).str();
  ASSERT_EQ(mkdir(temp.c_str(), 0755), 0);
  ASSERT_EQ(mkdir((temp + "/x").c_str(), 0755), 0);
  EXPECT_FALSE(WritePrivateProfileString("S", "K", "2", f));
  EXPECT_EQ(ReadFile(file), before);
  EXPECT_EQ(GetPrivateProfileInt("S", "K", 0, f), 1u);
  // A new file whose first write fails is not left behind empty.
  std::string fresh = testenv::MakeTempDir("ini") + "/fresh.ini";
  ASSERT_EQ(mkdir(ProfileTempPath(fresh.c_str()).GetString(), 0755), 0);
  EXPECT_FALSE(WritePrivateProfileString("S", "K", "1", fresh.c_str()));
  EXPECT_FALSE(Exists(fresh));
  // A write into a folder that does not exist fails without creating it.
  std::string nowhere = testenv::MakeTempDir("ini") + "/no/such/x.ini";
  EXPECT_FALSE(WritePrivateProfileString("S", "K", "1", nowhere.c_str()));
}

TEST(IniCrashSafetyTest, ReadersNeverSeeAHalfWrittenFileEvenWhenTheWriterIsKilled) {
  std::string file = testenv::MakeTempDir("ini") + "/big.ini";
  const char* f = file.c_str();
  // A file large enough that an in-place rewrite would be caught half done.
  std::string text = "[First]\nCounter=0\n";
  for (int i = 0; i < 2000; ++i) text += "[Section" + std::to_string(i) + "]\nkey=value " + std::to_string(i) + "\n";
  text += "[Last]\nEnd=yes\n";
  WriteFile(file, text);

  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (int i = 1;; ++i) WritePrivateProfileString("First", "Counter", std::to_string(i).c_str(), f);
  }
  // The writer never stops by itself: it goes whatever way the test ends.
  struct KillOnExit {
    pid_t pid;
    ~KillOnExit() {
      if (pid <= 0) return;
      kill(pid, SIGKILL);
      WaitChild(pid);
    }
  } guard{child};
  int reads = 0, lastCounter = 0;
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  while (std::chrono::steady_clock::now() < until) {
    CString end = GetPrivateProfileString("Last", "End", "torn", f);
    ASSERT_STREQ(end, "yes") << "read " << reads;
    lastCounter = static_cast<int>(GetPrivateProfileInt("First", "Counter", -1, f));
    ASSERT_GE(lastCounter, 0);
    ++reads;
  }
  kill(child, SIGKILL);
  EXPECT_EQ(WaitChild(child), 128 + SIGKILL);
  guard.pid = -1;
  EXPECT_GT(lastCounter, 0) << "the writer never got through";
  // Whatever moment the kill hit, the file is whole.
  EXPECT_STREQ(GetPrivateProfileString("Last", "End", "torn", f), "yes");
  EXPECT_EQ(GetPrivateProfileSectionNameList(f).size(), 2002u);
  EXPECT_TRUE(WritePrivateProfileString("First", "Counter", "done", f));
  EXPECT_STREQ(GetPrivateProfileString("First", "Counter", "", f), "done");
  EXPECT_FALSE(Exists(ProfileTempPath(f).str()));
}

TEST(IniConcurrencyTest, TwoProcessesWritingTheSameFileLoseNothing) {
  std::string file = testenv::MakeTempDir("ini") + "/shared.ini";
  const char* f = file.c_str();
  constexpr int kWrites = 200;
  pid_t kids[2];
  for (int k = 0; k < 2; ++k) {
    kids[k] = fork();
    ASSERT_GE(kids[k], 0);
    if (kids[k] == 0) {
      bool ok = true;
      for (int i = 0; i < kWrites; ++i) {
        std::string key = "P" + std::to_string(k) + "K" + std::to_string(i);
        ok = WritePrivateProfileString(k == 0 ? "Shared" : "SHARED", key.c_str(), std::to_string(i * 7).c_str(), f) &&
             ok;
        // Both also rewrite one common key, so every write is a real conflict.
        ok = WritePrivateProfileString("Shared", "Last", key.c_str(), f) && ok;
      }
      _exit(ok ? 0 : 1);
    }
  }
  for (pid_t kid : kids) EXPECT_EQ(WaitChild(kid), 0);
  for (int k = 0; k < 2; ++k) {
    for (int i = 0; i < kWrites; ++i) {
      std::string key = "P" + std::to_string(k) + "K" + std::to_string(i);
      ASSERT_EQ(static_cast<int>(GetPrivateProfileInt("shared", key.c_str(), -1, f)), i * 7) << key;
    }
  }
  EXPECT_EQ(GetPrivateProfileKeyList("Shared", f).size(), 2u * kWrites + 1);
  EXPECT_EQ(GetPrivateProfileSectionNameList(f).size(), 1u);
  EXPECT_FALSE(Exists(ProfileTempPath(f).str()));
}

TEST(ProfileStoreTest, ARegistryProgramKeepsItsOwnIniFileInTheConfigFolder) {
  CProfileStore store;
  store.SetProgramName("corvane-test");
  EXPECT_STREQ(store.GetFilePath(), GetUserConfigFile("corvane-test.profile.ini"));
  EXPECT_EQ(store.GetProfileInt("Salvo", "Delay", 10), 10u);
  EXPECT_EQ(store.GetProfileInt("Salvo", "Threshold", 16), 16u);
  EXPECT_TRUE(store.WriteProfileInt("Salvo", "Delay", -3));
  EXPECT_TRUE(store.WriteProfileString("Salvo", "Name", "fast"));
  EXPECT_EQ(static_cast<int>(store.GetProfileInt("salvo", "delay", 10)), -3);
  EXPECT_STREQ(store.GetProfileString("Salvo", "Name"), "fast");
  EXPECT_STREQ(store.GetProfileString("Salvo", "Missing"), "");
  EXPECT_STREQ(store.GetProfileString("Salvo", "Missing", "dflt"), "dflt");
  EXPECT_TRUE(store.WriteProfileString("Salvo", "Name", nullptr));
  EXPECT_EQ(ReadFile(store.GetFilePath().str()), "[Salvo]\nDelay=-3\n");
  unlink(store.GetFilePath());
}

TEST(ProfileStoreTest, AnIniFileProfileNamesItsFile) {
  CProfileStore store("sadira-test.ini");
  EXPECT_STREQ(store.GetFilePath(), GetUserConfigFile("sadira-test.ini"));
  SetProfileFileName("sadira-test.ini");
  EXPECT_TRUE(WriteProfileInt("Preferences", "EditorAddress", 5));
  EXPECT_EQ(store.GetProfileInt("Preferences", "EditorAddress", 0), 5u);
  EXPECT_EQ(GetProfileInt("Preferences", "EditorAddress", 0), 5u);
  EXPECT_STREQ(GetProfileString("Preferences", "EditorAddress"), "5");
  unlink(store.GetFilePath());
  CProfileStore unnamed;
  EXPECT_FALSE(unnamed.WriteProfileInt("S", "K", 1));
  EXPECT_EQ(unnamed.GetProfileInt("S", "K", 9), 9u);
}

TEST(ProfileStoreTest, BinaryValuesAreStoredAsHexText) {
  CProfileStore store("binary-test.ini");
  const BYTE data[] = {0x00, 0xFF, 0x10, 0xA5};
  EXPECT_TRUE(store.WriteProfileBinary("Layout", "Window", data, sizeof data));
  EXPECT_STREQ(store.GetProfileString("Layout", "Window"), "00FF10A5");
  BYTE* out = nullptr;
  UINT n = 0;
  ASSERT_TRUE(store.GetProfileBinary("Layout", "Window", &out, &n));
  ASSERT_EQ(n, sizeof data);
  EXPECT_EQ(std::memcmp(out, data, n), 0);
  delete[] out;

  const char* corrupt[] = {"0", "0G", "ABC", "zz"};
  for (const char* text : corrupt) {
    ASSERT_TRUE(store.WriteProfileString("Layout", "Bad", text));
    EXPECT_FALSE(store.GetProfileBinary("Layout", "Bad", &out, &n)) << text;
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(n, 0u);
  }
  std::vector<BYTE> v;
  ASSERT_TRUE(store.WriteProfileString("Layout", "Lower", "0aff"));
  ASSERT_TRUE(store.GetProfileBinary("Layout", "Lower", v));
  EXPECT_EQ(v, (std::vector<BYTE>{0x0A, 0xFF}));
  EXPECT_FALSE(store.GetProfileBinary("Layout", "Missing", v));
  unlink(store.GetFilePath());
}

}  // namespace
