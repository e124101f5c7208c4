// A hard panel's configuration files in the gateway family's formats: the
// update and read refuse to work without the definitions, the read keeps
// what the file does not carry, and servers no device owns are left out of
// "namescfg.xml".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/model/families/pindral/PindralConfig.h"
#include "editor/model/panels/PindralPanelConfigFiles.h"
#include "platform/core/Collections.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"

namespace {

// Writes small configuration files to temporary folders and runs CPindralPanelConfigFiles over
// them. The system file is updated from or read into a CPindralConfig with the help of a
// definitions file; the names file is written from two parallel lists and read back. The tests
// look at the file text as well as the return values, since a refused call must leave both the
// file and the configuration as they were.
const char kSystem[] =
    "<Norvex_CFG><System><Struct_Parms><Port>NumTelnetPorts=4,TelnetSocketPort=23,NumVXYPorts=4,VXYSocketPort=52112"
    "</Port></Struct_Parms><SerialPort Num=\"0\"/></System></Norvex_CFG>";

std::string Definitions() { return std::string(PINDRAL_RESOURCES) + "/PindralConfigurationInformation.xml"; }

TEST(PindralPanelConfigFiles, WithoutDefinitionsNothingIsUpdatedOrRead) {
  const std::string folder = testenv::MakeTempDir("panelfiles");
  const std::string path = folder + "/sysconfig.xml";
  testenv::WriteFile(path, kSystem);
  CPindralPanelConfigFiles files;
  CPindralConfig config;
  // Port 2 is not in the file, so an update that went ahead would have something to change.
  config.SetPort(2, CPindralConfig::MakeDefaultPort(2));
  const std::string missing = folder + "/none.xml";
  EXPECT_FALSE(files.UpdateSystemConfig(missing.c_str(), config, path.c_str()));
  EXPECT_EQ(testenv::ReadFile(path), kSystem) << "the panel's ports stay in its file";
  CPindralConfig read;
  // The file has no port 1. If it is still there after the failed read, the configuration was not
  // cleared first.
  read.SetPort(1, CPindralConfig::MakeDefaultPort(1));
  EXPECT_FALSE(files.ReadSystemConfig(missing.c_str(), path.c_str(), read));
  EXPECT_EQ(read.GetPortNumbers(), std::vector<int>{1});
}

// The file has no serial port elements, so a successful read empties the port list. The device
// flag and the FTP user name are not in the file either, but they keep the values set before.
TEST(PindralPanelConfigFiles, TheReadKeepsWhatTheFileDoesNotCarry) {
  const std::string path = testenv::MakeTempDir("panelfiles") + "/sysconfig.xml";
  testenv::WriteFile(path,
                     "<Norvex_CFG><System><Struct_Parms><Port>NumTelnetPorts=4,TelnetSocketPort=23,"
                     "NumVXYPorts=4,VXYSocketPort=52112</Port></Struct_Parms></System></Norvex_CFG>");
  CPindralPanelConfigFiles files;
  CPindralConfig config;
  config.SetPindralDevice(0);
  config.SetFtpUserName("panel");
  config.SetPort(1, CPindralConfig::MakeDefaultPort(1));
  // The checks below mean nothing unless the read worked, so a failure ends the test here.
  ASSERT_TRUE(files.ReadSystemConfig(Definitions().c_str(), path.c_str(), config));
  EXPECT_EQ(config.GetPortCount(), 0);
  EXPECT_EQ(config.IsPindralDevice(), 0);
  EXPECT_EQ(config.GetFtpUserName(), "panel");
}

TEST(PindralPanelConfigFiles, NamesConfigurationLeavesOutServersNoDeviceOwns) {
  const std::string path = testenv::MakeTempDir("panelfiles") + "/namescfg.xml";
  CPindralPanelConfigFiles files;
  CStringArray addresses;
  for (const char* a : {"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4"}) addresses.Add(a);
  // Ids belong to addresses by index. The second and third servers, with -1 and 70000, are left
  // out together with their addresses, while 65534 is still written.
  ASSERT_TRUE(files.WriteNamesConfig(path.c_str(), 1, 1, 4, addresses, {7, -1, 70000, 65534}));
  const std::string text = testenv::ReadFile(path);
  EXPECT_NE(text.find("<Server Address=\"10.0.0.1\" ID=\"7\" />"), std::string::npos) << text;
  EXPECT_EQ(text.find("10.0.0.2"), std::string::npos) << text;
  EXPECT_EQ(text.find("10.0.0.3"), std::string::npos) << text;
  EXPECT_NE(text.find("<Server Address=\"10.0.0.4\" ID=\"65534\" />"), std::string::npos) << text;
  int nEnabled = 0;
  ASSERT_TRUE(files.ReadNamesConfig(path.c_str(), nEnabled));
  EXPECT_EQ(nEnabled, 1);
  // A file that does not exist makes the read return false.
  EXPECT_FALSE(files.ReadNamesConfig((path + ".none").c_str(), nEnabled));
}

}  // namespace
