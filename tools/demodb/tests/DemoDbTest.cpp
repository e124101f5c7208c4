// demodb as scripts/demo runs it: with --keep a folder that holds the demo
// keeps the user's database and panel files and takes only the port of this
// run; without it the demo is written anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Process.h"
#include "platform/core/String.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"

namespace {

// Runs demodb with the arguments; its exit code, its output in *pOut.
int RunDemoDb(const std::string& folder, const std::vector<std::string>& args, std::string* pOut) {
  const std::string listing = folder.substr(0, folder.rfind('/')) + "/demodb-out.txt";
  ProcessStartOptions options;
  options.stdoutPath = listing.c_str();
  std::vector<CString> argv{DEMODB_PATH};
  for (const std::string& a : args) argv.emplace_back(a.c_str());
  CProcess tool;
  if (!tool.Start(argv, options) || !tool.WaitForExit(120000)) return -1;
  if (pOut) *pOut = testenv::ReadFile(listing);
  return static_cast<int>(tool.GetExitCode());
}

TEST(DemoDbTest, KeepLeavesTheUsersDemoAndAPlainRunWritesItAnew) {
  const std::string folder = testenv::MakeTempDir("demo-keep") + "/demo";
  ASSERT_EQ(RunDemoDb(folder, {folder}, nullptr), 0);
  const std::string database = folder + "/demo.da4", panel = folder + "/SingleBusPanel.pan";
  ASSERT_FALSE(testenv::ReadFile(database).empty());
  // What the user saved.
  testenv::WriteFile(database, "the user's database");
  testenv::WriteFile(panel, "[Preferences]\nPanelName=Mine\n");
  std::string listing;
  ASSERT_EQ(RunDemoDb(folder, {folder, "--keep", "--gateway-port", "4321"}, &listing), 0);
  EXPECT_EQ(testenv::ReadFile(database), "the user's database");
  EXPECT_EQ(testenv::ReadFile(panel), "[Preferences]\nPanelName=Mine\n");
  EXPECT_NE(testenv::ReadFile(folder + "/Norvex.ini").find("Port=4321"), std::string::npos);
  EXPECT_NE(listing.find("DATABASE " + database + "\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("PANEL 0 " + panel + "\n"), std::string::npos) << listing;
  // Without --keep the demo is written again.
  ASSERT_EQ(RunDemoDb(folder, {folder}, nullptr), 0);
  EXPECT_NE(testenv::ReadFile(database), "the user's database");
  EXPECT_FALSE(testenv::ReadFile(database).empty());
  EXPECT_NE(testenv::ReadFile(panel), "[Preferences]\nPanelName=Mine\n");
}

// A folder without a demo gets one, --keep or not.
TEST(DemoDbTest, KeepWritesTheDemoIntoAnEmptyFolder) {
  const std::string folder = testenv::MakeTempDir("demo-new") + "/demo";
  ASSERT_EQ(RunDemoDb(folder, {folder, "--keep"}, nullptr), 0);
  EXPECT_FALSE(testenv::ReadFile(folder + "/demo.da4").empty());
  EXPECT_FALSE(testenv::ReadFile(folder + "/demo.dev").empty());
}

}  // namespace
