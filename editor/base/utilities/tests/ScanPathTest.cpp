// The folder walk: full paths of every file, whatever the folders' rights,
// links not followed, and the rules of a walk not waited for.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "editor/base/utilities/ScanPath.h"
#include "platform/testing/TestEnv.h"

namespace {

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

std::vector<std::string> Walk(CScanPath& scan, const std::string& folder, bool* started = nullptr) {
  std::vector<std::string> found;
  std::mutex m;
  bool ok = scan.Start(folder.c_str(), [&](const char* path) {
    std::lock_guard<std::mutex> lock(m);
    found.emplace_back(path);
  }, TRUE);
  if (started) *started = ok;
  return found;
}

TEST(ScanPathTest, ReportsTheFilesOfSubfoldersWithFullPaths) {
  const std::string root = testenv::MakeTempDir("scan");
  ASSERT_EQ(::mkdir((root + "/sub").c_str(), 0755), 0);
  WriteFile(root + "/sub/a.bin", "1");
  WriteFile(root + "/sub/b.js", "22");
  CScanPath scan;
  EXPECT_EQ(Walk(scan, root), (std::vector<std::string>{root + "/sub/a.bin", root + "/sub/b.js"}));
  EXPECT_EQ(scan.CountFiles(root.c_str()), 2);
  EXPECT_EQ(scan.TotalSize(root.c_str()), 3.0);
  // A waited walk leaves nothing held: the next starts normally.
  bool started = false;
  EXPECT_EQ(Walk(scan, root).size(), 2u);
  Walk(scan, root, &started);
  EXPECT_TRUE(started);
}

TEST(ScanPathTest, WalksReadOnlyFoldersAndSkipsLinks) {
  const std::string root = testenv::MakeTempDir("scan");
  const std::string outside = testenv::MakeTempDir("outside");
  WriteFile(outside + "/secret.txt", "x");
  ASSERT_EQ(::mkdir((root + "/ro").c_str(), 0755), 0);
  WriteFile(root + "/ro/file.txt", "x");
  ASSERT_EQ(::chmod((root + "/ro").c_str(), 0555), 0);
  ASSERT_EQ(::symlink(outside.c_str(), (root + "/link").c_str()), 0);
  ASSERT_EQ(::symlink((outside + "/secret.txt").c_str(), (root + "/filelink").c_str()), 0);
  CScanPath scan;
  EXPECT_EQ(Walk(scan, root), (std::vector<std::string>{root + "/ro/file.txt"}));
  ::chmod((root + "/ro").c_str(), 0755);
}

TEST(ScanPathTest, MissingFolderReportsNothingButStarts) {
  CScanPath scan;
  bool started = false;
  EXPECT_TRUE(Walk(scan, testenv::TempRoot() + "/no/such/folder", &started).empty());
  EXPECT_TRUE(started);
  EXPECT_FALSE(scan.Start("/tmp", nullptr, TRUE));
}

TEST(ScanPathTest, AStartNotWaitedForHoldsTheWalker) {
  const std::string root = testenv::MakeTempDir("scan");
  WriteFile(root + "/a", "1");
  CScanPath scan;
  std::atomic<int> count{0};
  EXPECT_TRUE(scan.Start(root.c_str(), [&](const char*) { ++count; }, FALSE));
  EXPECT_FALSE(scan.Start(root.c_str(), [&](const char*) { ++count; }, TRUE));
  // The destructor waits for the walk.
}

}  // namespace
