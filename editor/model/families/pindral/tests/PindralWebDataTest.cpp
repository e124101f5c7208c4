// The gateway's web-user data: how it binds and feeds its server (the call
// order on a recording server), and what our own server keeps and writes
// (its files, their checksum, the download mark, merged users, panel
// configurations).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/families/morvessa/tests/RecordingWebUsers.h"
#include "editor/model/families/pindral/NX_LocalWebUserServer.h"
#include "editor/model/families/pindral/NX_WebUserService.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "platform/testing/TestEnv.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class PindralWebDataTest : public ::testing::Test {
 protected:
  PindralWebDataTest() : m_scope(m_context) {
    // Levels 2 and 5, named A and B.
    m_context.SetLevels({"", "", "A", "", "", "B"}, (1u << 2) | (1u << 5));
  }
  ~PindralWebDataTest() override { SetWebUserService(m_pPrevious); }
  void Use(CNX_WebUserService& service) { m_pPrevious = SetWebUserService(&service); }
  static void Name(CPindralGateway& gateway, const char* name, int nFrame) {
    gateway.GetConfig()->GetSystemInfo().SetName(name);
    gateway.SetFrameId(nFrame);
  }

  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope;
  CNX_WebUserService* m_pPrevious = nullptr;
};

TEST_F(PindralWebDataTest, BindingAndFeedReachTheServerInOrder) {
  morvessa_test::RecordingWebService service;
  Use(service);
  CPindralGateway gateway;
  // Made with no user: given its first ones.
  ASSERT_GE(service.log.calls.size(), 2u);
  EXPECT_EQ(service.log.calls[service.log.calls.size() - 2], "GetUserCount");
  EXPECT_EQ(service.log.calls.back(), "InitialiseUsers");
  Name(gateway, "GW", 17);
  m_context.SetSourceNames({"S1", "S2"});
  m_context.SetDestinationNames({"D1"});
  m_context.SetStatusName(2, 0, "Unknown");
  m_context.SetStatusName(2, 1, "unknown");
  m_context.SetPhysicalSource(2, 1, 7);
  m_context.SetPhysicalSource(5, 0, -1);
  service.log.calls.clear();
  // No database path: the temporary folder.
  gateway.BindWebObject(0);
  gateway.FeedWebObject();
  const std::string temp = static_cast<LPCTSTR>(GetWebUserTempFolder());
  // In this program's own folder of the user's runtime folder, not in the
  // temporary folder that every user and editor shares.
  EXPECT_EQ(temp, std::string(std::getenv("XDG_RUNTIME_DIR")) + "/vantrel/" + std::to_string(getpid()) +
                      "/TEVistrelTempFiles");
  const std::vector<std::string> expected = {
      "SetDatabaseName TEVistrelTempFiles", "SetDatabasePath " + temp, "SetFrameKey GW_17", "SetFrameKey GW_17",
      "SetDestinationNames D1", "SetSourceNames S1\nS2", "SetLevels A\n2\nB\n5", "SetCategoryNames ",
      "SetIndexNames ", "BeginStatusNames 2", "AddStatusName 2 []", "AddStatusName 2 [unknown]",
      "BeginStatusNames 5", "AddStatusName 5 []", "AddStatusName 5 []", "AddSource", "SetSourcePhysical 0 2 0",
      "SetSourcePhysical 0 5 -2", "AddSource", "SetSourcePhysical 1 2 7", "SetSourcePhysical 1 5 1",
      "AddDestination", "SetDestinationPhysical 0 2 0", "SetDestinationPhysical 0 5 0", "ApplyDatabase"};
  EXPECT_EQ(service.log.calls, expected);
  EXPECT_EQ(std::string(gateway.GetWebFilePath()), temp + "/GW_17/vistrel.bin");

  // No sources: one start per enabled level and no name.
  m_context.SetSourceNames({});
  service.log.calls.clear();
  gateway.FeedWebObject();
  std::vector<std::string> status;
  for (const std::string& c : service.log.calls)
    if (c.find("StatusName") != std::string::npos) status.push_back(c);
  EXPECT_EQ(status, (std::vector<std::string>{"BeginStatusNames 2", "BeginStatusNames 5"}));

  // A database beside which files can be written binds beside it; from
  // the engine (none here) the temporary folder again.
  const std::string folder = testenv::MakeTempDir("web-bind");
  m_context.SetDatabasePath(folder + "/site.vtdb");
  service.log.calls.clear();
  gateway.BindWebObject(0);
  EXPECT_EQ(service.log.calls, (std::vector<std::string>{"SetDatabaseName site.vtdb",
                                                          "SetDatabasePath " + folder + "/site.vtdb",
                                                          "SetFrameKey GW_17"}));
  EXPECT_EQ(std::string(gateway.GetWebFilePath()), folder + "/site/GW_17/vistrel.bin");
}

TEST_F(PindralWebDataTest, AReadOnlyDatabaseBindsToTheTemporaryFolder) {
  morvessa_test::RecordingWebService service;
  Use(service);
  const std::string folder = testenv::MakeTempDir("web-ro");
  const std::string database = folder + "/site.vtdb";
  std::ofstream(database) << "x";
  ::chmod(database.c_str(), 0444);
  m_context.SetDatabasePath(database);
  CPindralGateway gateway;
  service.log.calls.clear();
  gateway.BindWebObject(0);
  ASSERT_EQ(service.log.calls.size(), 3u);
  EXPECT_EQ(service.log.calls[0], "SetDatabaseName TEVistrelTempFiles");
  EXPECT_EQ(service.log.calls[1], "SetDatabasePath " + std::string(GetWebUserTempFolder()));
}

TEST_F(PindralWebDataTest, OurServerWritesItsFilesAndMarksChanges) {
  CNX_LocalWebUserService service;
  Use(service);
  const std::string folder = testenv::MakeTempDir("web-local");
  m_context.SetDatabasePath(folder + "/site.vtdb");
  m_context.SetSourceNames({"S1"});
  m_context.SetDestinationNames({"D1"});
  CPindralGateway gateway;
  Name(gateway, "GW", 17);
  const int nFirst = gateway.RegenerateWebFiles(0);
  const std::string work = folder + "/site/GW_17/";
  for (const char* name : {"vistrel.bin", "affirm.sec", "indexconf.js", "16x1conf.js", "16x4conf.js", "16x8conf.js",
                           "16x16conf.js", "32x1conf.js", "32x4conf.js", "32x8conf.js", "32x16conf.js",
                           "32x32conf.js"})
    EXPECT_TRUE(std::filesystem::exists(work + name)) << name;
  // The users' hashes are the user's alone, whatever the umask.
  for (const char* name : {"vistrel.bin", "affirm.sec"}) {
    struct stat st {};
    ASSERT_EQ(::stat((work + name).c_str(), &st), 0) << name;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
  }
  EXPECT_EQ(nFirst, CPindralGateway::ComputeFileCrc((work + "vistrel.bin").c_str()));
  EXPECT_NE(nFirst, 0);
  // Nothing in the files depends on when they were written.
  EXPECT_EQ(gateway.RegenerateWebFiles(0), nFirst);
  // Its first administrator; the login only as a salted hash.
  EXPECT_NE(Read(work + "vistrel.bin").find("USER\tadmin\t1\t60\t-1\n"), std::string::npos);
  const std::string affirm = Read(work + "affirm.sec");
  EXPECT_EQ(affirm.compare(0, 20, "AFFIRM\t1\nUSER\tadmin\t"), 0);
  EXPECT_EQ(affirm.find("\tadmin\n"), std::string::npos);

  // Never downloaded: the data asks for it; prepared for a download: no more.
  EXPECT_GT(gateway.WebDataNeedsDownload(), 0);
  gateway.GetWebUserServer()->DownloadStepA();
  gateway.GetWebUserServer()->DownloadStepB();
  EXPECT_EQ(gateway.WebDataNeedsDownload(), 0);
  // A changed user changes the checksum and asks again.
  gateway.GetWebUserServer()->AddUser("Carol", "Pa55!", 2, 30, 1, 12);
  const int nChanged = gateway.RegenerateWebFiles(0);
  EXPECT_NE(nChanged, nFirst);
  EXPECT_GT(gateway.WebDataNeedsDownload(), 0);
  EXPECT_EQ(Read(work + "affirm.sec").find("Pa55!"), std::string::npos);

  // Another server on the same folder takes the users up, without their
  // clear passwords.
  CPindralGateway again;
  Name(again, "GW", 17);
  again.BindWebObject(0);
  again.FeedWebObject();
  CString password;
  int nGroup = 0, nTimeout = 0, nPanel = 0;
  ASSERT_TRUE(again.GetWebUserServer()->GetUser("Carol", password, nGroup, nTimeout, nPanel));
  EXPECT_EQ(std::string(password), "");
  EXPECT_EQ(nGroup, 2);
  EXPECT_EQ(nTimeout, 30);
  EXPECT_EQ(nPanel, 12);
  EXPECT_EQ(std::string(again.GetWebUserServer()->GetUserNames()), "Carol\nadmin");

  // Users merged from the gateway's file: only those the server lacks.
  const std::string fetched = folder + "/fetched.sec";
  std::ofstream(fetched) << "AFFIRM\t1\nUSER\tCAROL\t1\t5\t-1\tab\tcd\nUSER\tdave\t2\t9\t3\tab\tcd\nUSER\tbad\n";
  gateway.MergeDeviceUsers(fetched.c_str());
  EXPECT_EQ(std::string(gateway.GetWebUserServer()->GetUserNames()), "Carol\nadmin\ndave");
  ASSERT_TRUE(gateway.GetWebUserServer()->GetUser("Carol", password, nGroup, nTimeout, nPanel));
  EXPECT_EQ(nGroup, 2);
  EXPECT_NE(Read(work + "affirm.sec").find("USER\tdave\t2\t9\t3\tab\tcd\n"), std::string::npos);
}

TEST_F(PindralWebDataTest, AGatewayNameThatIsAPathDeletesNothing) {
  CNX_LocalWebUserService service;
  Use(service);
  const std::string folder = testenv::MakeTempDir("web-delete");
  m_context.SetDatabasePath(folder + "/db/site.vtdb");
  const std::string outside = folder + "/db/evil_3";
  std::filesystem::create_directories(outside);
  std::ofstream(outside + "/keep") << "x";
  for (const char* name : {"../evil", "..\\evil", "c:evil"}) {
    CPindralGateway gateway;
    Name(gateway, name, 3);
    gateway.DeleteWorkFolder();
    gateway.RegenerateWebFiles(0);
    EXPECT_TRUE(std::filesystem::exists(outside + "/keep")) << name;
    // Its files stay inside the database's folder too.
    EXPECT_FALSE(std::filesystem::exists(outside + "/vistrel.bin")) << name;
    EXPECT_EQ(std::string(gateway.GetWebFilePath()).find(folder + "/db/site/"), 0u) << name;
    EXPECT_TRUE(std::filesystem::exists(static_cast<LPCTSTR>(gateway.GetWebFilePath()))) << name;
  }
  // An ordinary name has its own folder deleted.
  CPindralGateway gateway;
  Name(gateway, "GW", 3);
  gateway.RegenerateWebFiles(0);
  ASSERT_TRUE(std::filesystem::exists(folder + "/db/site/GW_3/vistrel.bin"));
  gateway.DeleteWorkFolder();
  EXPECT_FALSE(std::filesystem::exists(folder + "/db/site/GW_3"));
}

// Answers the two prompts from a list.
class CScriptedPrompts : public CNX_WebPanelPrompts {
 public:
  BOOL AskNewConfiguration(int& nKind, CString& name) override {
    nKind = kind;
    name = next.c_str();
    return !next.empty();
  }
  BOOL AskConfigurationName(int, CString& name) override {
    asked = static_cast<LPCTSTR>(name);
    name = next.c_str();
    return !next.empty();
  }
  int kind = 2;
  std::string next, asked;
};

TEST_F(PindralWebDataTest, PanelConfigurationsAreAddedRenamedAssignedAndWritten) {
  CScriptedPrompts prompts;
  CNX_WebPanelPrompts* pPrevious = SetWebPanelPrompts(&prompts);
  const std::string folder = testenv::MakeTempDir("web-panels");
  CNX_LocalWebUserServer server;
  server.SetDatabaseName("site.vtdb");
  server.SetDatabasePath((folder + "/site.vtdb").c_str());
  server.SetFrameKey("GW_1");
  server.InitialiseUsers();
  prompts.next = "Main";
  EXPECT_EQ(server.AddPanelConfiguration(), 1);
  prompts.next = "Studio";
  EXPECT_EQ(server.AddPanelConfiguration(), 1);
  // The same name twice, or none, adds nothing.
  EXPECT_EQ(server.AddPanelConfiguration(), 0);
  prompts.next = "";
  EXPECT_EQ(server.AddPanelConfiguration(), 0);
  EXPECT_EQ(std::string(server.GetPanelConfigurationNames(2)), "Main\nStudio");
  server.SetDefaultPanelConfiguration(2, "Main");
  server.AssignPanelConfiguration(2, "Studio", "ADMIN");
  EXPECT_TRUE(server.IsPanelConfigurationAssigned(2, "Studio", "admin"));
  // Renamed: default and assignments follow.
  prompts.next = "Studio A";
  server.EditPanelConfiguration(2, "Studio");
  EXPECT_EQ(prompts.asked, "Studio");
  EXPECT_TRUE(server.IsPanelConfigurationAssigned(2, "Studio A", "admin"));
  server.WritePanelFile(2);
  EXPECT_EQ(Read(folder + "/site/GW_1/16x1conf.js"),
            "// Web panel configurations of the 16x1 style.\n"
            "var panelStyle = \"16x1\";\n"
            "var panelDefault = \"Main\";\n"
            "var panelConfigurations = [\"Main\", \"Studio A\"];\n"
            "var panelAssignments = [[\"admin\", \"Studio A\"]];\n");
  // A "Panel Default" entry gives the user the default again.
  server.AssignPanelConfiguration(2, "Panel Default - Main", "admin");
  EXPECT_FALSE(server.IsPanelConfigurationAssigned(2, "Studio A", "admin"));
  server.SetDefaultPanelConfiguration(2, "");
  EXPECT_EQ(std::string(server.GetDefaultPanelConfiguration(2)), "");
  server.DeletePanelConfiguration(2, "Main");
  EXPECT_EQ(std::string(server.GetPanelConfigurationNames(2)), "Studio A");
  // Administrators.
  EXPECT_EQ(server.HasSeveralAdministrators(), 0);
  server.AddUser("boss", "x", 1, 60, 1, -1);
  EXPECT_EQ(server.HasSeveralAdministrators(), 1);
  EXPECT_EQ(server.IsAdministrator("Boss"), 1);
  server.DeleteUser("boss");
  EXPECT_EQ(server.GetUserCount(), 1);
  SetWebPanelPrompts(pPrevious);
}

}  // namespace
