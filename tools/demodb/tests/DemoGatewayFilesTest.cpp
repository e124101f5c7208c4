// The folder of a simulated Pindral gateway holds every file a poll of the
// demo's gateway fetches, in the forms the poll reads: the names
// configuration with the gateway's automation flag, and the web users'
// logins and user file as the gateway's download leaves them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/panels/PindralPanelConfigFiles.h"
#include "platform/testing/TestEnv.h"
#include "tools/demodb/tests/DemoDevicesFixture.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class DemoGatewayFilesTest : public DemoDevicesTest {};

TEST_F(DemoGatewayFilesTest, TheGatewaysFolderHoldsEveryFileItsPollFetches) {
  const CPindralGateway* gateway = nullptr;
  for (POSITION pos = m_list.GetHeadPosition(); pos && !gateway;) {
    const auto* g = dynamic_cast<const CPindralGateway*>(m_list.GetNextDevice(pos));
    if (g && g->GetFrameId() == 13) gateway = g;
  }
  ASSERT_NE(gateway, nullptr);
  const std::string folder = testenv::MakeTempDir("gateway-files") + "/D";
  ASSERT_EQ(demosite::WritePindralGatewayFiles(folder, 13, "127.0.0.4"), "");

  for (const char* file : {"devfs:/sysconfig.xml", "sfs:/snapshot.xml", "devfs:/morvessa.xnv", "devfs:/namescfg.xml",
                           "devfs:/sys/affirm.sec", "devfs:/apache/htdocs/vistrel.bin"})
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/" + file)) << file;
  int enabled = -1;
  EXPECT_TRUE(CPindralPanelConfigFiles().ReadNamesConfig((folder + "/devfs:/namescfg.xml").c_str(), enabled));
  EXPECT_EQ(enabled, gateway->GetAutomation());
  // The logins a poll merges: the first administrator only.
  const std::string affirm = Read(folder + "/devfs:/sys/affirm.sec");
  EXPECT_EQ(affirm.rfind("AFFIRM\t1\nUSER\tadmin\t1\t", 0), 0u) << affirm;
  EXPECT_EQ(affirm.find("\nUSER\t", affirm.find("\nUSER\t") + 1), std::string::npos) << affirm;
  EXPECT_EQ(Read(folder + "/devfs:/apache/htdocs/vistrel.bin").rfind("VISTREL\t1\nDEVICE\t", 0), 0u);
  // The web-user server's work folder does not stay behind.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_TRUE(entry.path().filename() == "devfs:" || entry.path().filename() == "sfs:") << entry.path();
}

}  // namespace
