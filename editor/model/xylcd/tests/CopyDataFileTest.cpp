// The data file copy: equal paths, empty and replaced files, missing source
// or destination folder, and a destination that is the source itself.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor/model/xylcd/CopyDataFile.h"
#include "platform/testing/TestEnv.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << bytes;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

TEST(CopyDataFileTest, CopiesOrRefusesAsThePathsSay) {
  const std::string dir = testenv::MakeTempDir("copy");
  // Larger than the copy's buffer, with every byte value.
  std::string big;
  for (int i = 0; i < 10000; ++i) big.push_back(static_cast<char>(i * 7));
  struct Row {
    const char* what;
    std::string source;       // written first unless empty content is null
    const char* content;      // null: the source does not exist
    std::string destination;  // relative to dir
    const char* before;       // destination content before, null: none
    int result;
    const char* after;  // destination content after, null: must not exist
  } rows[] = {
      {"zero-length source", "empty.gpi", "", "empty copy.gpi", nullptr, 1, ""},
      {"existing destination replaced", "a.gpi", "short", "b.gpi", "a much longer old content", 1, "short"},
      {"missing source", "missing.gpi", nullptr, "never.gpi", nullptr, 0, nullptr},
      {"destination folder missing", "c.gpi", "abc", "no/such/folder/c.gpi", nullptr, 0, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const std::string src = dir + "/" + r.source;
    const std::string dst = dir + "/" + r.destination;
    if (r.content) Write(src, r.content);
    if (r.before) Write(dst, r.before);
    EXPECT_EQ(CopyDataFile(src.c_str(), dst.c_str()), r.result);
    if (r.after)
      EXPECT_EQ(Read(dst), r.after);
    else
      EXPECT_FALSE(Exists(dst));
    if (r.content) {
      EXPECT_EQ(Read(src), r.content);
    }
  }

  const std::string bigPath = dir + "/big.gpi";
  Write(bigPath, big);
  ASSERT_EQ(CopyDataFile(bigPath.c_str(), (dir + "/big copy.gpi").c_str()), 1);
  EXPECT_EQ(Read(dir + "/big copy.gpi"), big);
}

TEST(CopyDataFileTest, TheSourceItselfIsNeverTruncated) {
  const std::string dir = testenv::MakeTempDir("same");
  const std::string src = dir + "/panel.gpi";
  Write(src, "keep me");
  // The same text: nothing opened, 1.
  EXPECT_EQ(CopyDataFile(src.c_str(), src.c_str()), 1);
  // The same file under other paths: refused, the content kept.
  ASSERT_EQ(symlink(src.c_str(), (dir + "/link.gpi").c_str()), 0);
  ASSERT_EQ(link(src.c_str(), (dir + "/hard.gpi").c_str()), 0);
  for (const std::string& other : {dir + "/./panel.gpi", dir + "/link.gpi", dir + "/hard.gpi"}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(CopyDataFile(src.c_str(), other.c_str()), 0);
    EXPECT_EQ(Read(src), "keep me");
  }
}

// A copy over an existing file replaces it with a new file: a kill during
// the copy leaves the old destination whole, and no part file stays.
TEST(CopyDataFileTest, TheDestinationIsReplacedWholeNotRewrittenInPlace) {
  const std::string dir = testenv::MakeTempDir("whole");
  Write(dir + "/demo.GPI", "the new panel file");
  Write(dir + "/copy.GPI", "the old panel file, longer than the new one");
  struct stat before {};
  ASSERT_EQ(stat((dir + "/copy.GPI").c_str(), &before), 0);
  ASSERT_EQ(CopyDataFile((dir + "/demo.GPI").c_str(), (dir + "/copy.GPI").c_str()), 1);
  struct stat after {};
  ASSERT_EQ(stat((dir + "/copy.GPI").c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(Read(dir + "/copy.GPI"), "the new panel file");
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (const dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"copy.GPI", "demo.GPI"}));
}

}  // namespace
