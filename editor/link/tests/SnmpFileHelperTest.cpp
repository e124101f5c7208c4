/*
 * Checks the agent's configuration file in both directions: the exact text written from a
 * CSNMPData, and the data read back from such a file. Each test hands data to a CSnmpFileHelper or
 * lets it read a file, working in temporary folders where it needs a disk. The later tests cover
 * missing files, gaps in numbered keys, unresolved names and targets that cannot be written.
 */
#include "editor/link/SnmpFileHelper.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/testing/TestEnv.h"

namespace {

// Binary mode keeps the CR LF pairs for the comparison. A file that cannot be opened gives an
// empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// The whole file is compared, so order, blank lines and CR LF line ends all count. The manager
// section stays empty because SetDefaults permits all managers, and the target table because no
// trap address was added.
TEST(SnmpFileHelper, DefaultMorvessaFileLineForLine) {
  CSNMPData data;
  data.SetDefaults("Norvex Morvessa Agent");
  data.SetSysLocation("Rack 4");
  data.SetSysContact("Ops desk");
  data.SetSysObjectID("1.3.6.1.4.1.1.2");
  CSnmpFileHelper helper;
  helper.SetData(data);
  const std::string path = testenv::MakeTempDir("snmp") + "/morvessa.xnv";
  ASSERT_EQ(helper.WriteFile(path.c_str(), "Morvessa"), 0);
  const std::string expected =
      ";\r\n"
      "; Configuration Data for Norvex Morvessa SNMP Agent\r\n"
      ";\r\n"
      "\r\n"
      "[SNMP Agent]\r\n"
      "Version=SNMPv2c(1)\r\n"
      "Port=161\r\n"
      "NumWorkerThreads=3\r\n"
      "MonitorWorkerThreads=1\r\n"
      "WorkerNotRespondingInterval=5\r\n"
      "\r\n"
      "[PermittedManagers]\r\n"
      "\r\n"
      "[mib-2.system]\r\n"
      "sysDescr=\"Norvex Morvessa Agent\"\r\n"
      "sysObjectID=1.3.6.1.4.1.1.2\r\n"
      "sysLocation=\"Rack 4\"\r\n"
      "sysContact=\"Ops desk\"\r\n"
      "sysName=\"Multiprotocol agent\"\r\n"
      "sysServices=7\r\n"
      "\r\n"
      "[mib-2.snmp]\r\n"
      "snmpEnableAuthenTraps=1\r\n"
      "\r\n"
      "[v1v2cCommunityTbl]\r\n"
      "; communityName maxAccess(1=notify;2=readOnly;3=readWrite;4=readCreate)\r\n"
      "1=tarwik readOnly(2)\r\n"
      "2=lomvesk readCreate(4)\r\n"
      "\r\n"
      "[v1v2cTargetAddrTbl]\r\n"
      "; name address timeout retryCount tagList community version\r\n"
      "\r\n"
      "[v1v2cNotifyTbl]\r\n"
      "; notifyTag notifyType\r\n"
      "1=tag1 trap(1)\r\n"
      "2=tag2 inform(2)\r\n"
      "\r\n"
      "[VACM]\r\n"
      "Enable=0\r\n"
      "\r\n";
  EXPECT_EQ(ReadAll(path), expected);
}

// The target line names its tag and community by looking up their numbers: tag 1 is written as
// tag1 and community 1 as tarwik. The retry count was never set and appears as 0.
TEST(SnmpFileHelper, TargetLineAndManagers) {
  CSNMPData data;
  data.SetDefaults("x");
  CTrapAddress trap;
  trap.SetAddress("10.0.0.9");
  trap.SetPort(162);
  trap.SetTimeout(5);
  trap.SetNotifyTagNumber(1);
  trap.SetCommunityNumber(1);
  trap.SetVersion(1);
  data.AddTrapAddress(trap);
  data.SetAllManagersPermitted(0);
  // All three managers are added with number 9, yet the file must number them 1 to 3 by position.
  for (const char* m : {"10.0.0.1", "10.0.0.2", "10.0.0.3"}) data.AddPermittedManager(9, m);
  CSnmpFileHelper helper;
  helper.SetData(data);
  const std::string text = helper.FormatFile("Stravel").GetString();
  EXPECT_NE(text.find("\r\n1=t1 10.0.0.9:162 5 0 tag1 tarwik SNMPv2c(1)\r\n"), std::string::npos);
  EXPECT_NE(text.find("[PermittedManagers]\r\n1=10.0.0.1\r\n2=10.0.0.2\r\n3=10.0.0.3\r\n\r\n"), std::string::npos);
  EXPECT_NE(text.find("Norvex Stravel SNMP Agent"), std::string::npos);
}

// Writing and reading must lose nothing that the comparison looks at, including a trap address
// without a port.
TEST(SnmpFileHelper, WriteThenReadGivesAnEqualData) {
  CSNMPData data;
  data.SetDefaults("Norvex Pindral Agent");
  CTrapAddress trap;
  trap.SetAddress("10.0.0.9");
  // A port of -1 stands for no port, the value SplitTargetAddress gives for a bare address, and it
  // must survive the file.
  trap.SetPort(-1);
  trap.SetTimeout(5);
  trap.SetRetryCount(2);
  trap.SetNotifyTagNumber(2);
  trap.SetCommunityNumber(1);
  trap.SetVersion(0);
  data.AddTrapAddress(trap);
  // The managers are compared only when this flag is 0; with 1, a lost manager list would go
  // unnoticed.
  data.SetAllManagersPermitted(0);
  data.AddPermittedManager(1, "10.0.0.1");
  data.AddPermittedManager(2, "10.0.0.2");
  CSnmpFileHelper out;
  out.SetData(data);
  const std::string path = testenv::MakeTempDir("snmp") + "/stravel.xnv";
  ASSERT_EQ(out.WriteFile(path.c_str(), "Stravel"), 0);
  CSnmpFileHelper in;
  EXPECT_EQ(in.ReadFile(path.c_str()), 0);
  EXPECT_TRUE(*in.GetData() == data);
  EXPECT_EQ(in.GetData()->GetTrapAddress(0)->GetPort(), -1);
  EXPECT_STREQ(in.GetData()->GetSysName(), "Multiprotocol agent");
}

TEST(SnmpFileHelper, ReadingEdgeCases) {
  const std::string dir = testenv::MakeTempDir("snmp");
  {
    CSnmpFileHelper missing;
    // A missing file leaves all managers permitted, since none are listed, and the rest as in a
    // blank object: port 0 and no community.
    missing.ReadFile((dir + "/none.xnv").c_str());
    EXPECT_EQ(missing.GetData()->GetAllManagersPermitted(), 1);
    EXPECT_EQ(missing.GetData()->GetPort(), 0);
    EXPECT_EQ(missing.GetData()->GetReadCommunity(), nullptr);
  }
  const std::string path = dir + "/edge.xnv";
  // Key 3 is left out of the managers on purpose: reading stops at the first gap, so key 4 is not
  // reached and the count is 2. Having any manager listed also turns the permit-all flag off.
  WriteAll(path,
           "[PermittedManagers]\r\n1=10.0.0.1\r\n2=10.0.0.2\r\n4=10.0.0.4\r\n"
           "[v1v2cCommunityTbl]\r\n1=pub readWrite\r\n2=priv readCreate(4)\r\n3=third readOnly(2)\r\n"
           "[v1v2cTargetAddrTbl]\r\n1=t1 10.0.0.9:162 5 0 tag1 priv SNMPv2c(1)\r\n");
  CSnmpFileHelper helper;
  helper.ReadFile(path.c_str());
  const CSNMPData& d = *helper.GetData();
  EXPECT_EQ(d.GetPermittedManagerCount(), 2);
  EXPECT_EQ(d.GetAllManagersPermitted(), 0);
  ASSERT_NE(d.GetReadCommunity(), nullptr);
  // The community keeps its key as its number, so the first one accepted is number 2, not 1. A
  // rejected entry does not end the reading of this table, unlike a gap among the managers.
  EXPECT_EQ(d.GetReadCommunity()->GetNumber(), 2);  // key 1's word has no digit
  EXPECT_EQ(d.GetTrapAddress(0)->GetCommunityNumber(), 2);
  // The file has no notify table, so tag1 cannot be resolved and becomes 0, while "priv" is found
  // as community 2.
  EXPECT_EQ(d.GetTrapAddress(0)->GetNotifyTagNumber(), 0);
}

// A target that cannot be written: a path below a plain file, and a
// target that is a folder (the finished file cannot replace it). Either
// gives -1 and leaves nothing behind in the folder.
TEST(SnmpFileHelper, UnwritableTargetGivesMinusOneAndNoPartialFile) {
  const std::string dir = testenv::MakeTempDir("snmp");
  WriteAll(dir + "/plain", "x");
  ASSERT_EQ(::mkdir((dir + "/target.xnv").c_str(), 0700), 0);
  CSnmpFileHelper helper;
  // GetData gives access to the helper's own data, so it can be filled in place without SetData.
  helper.GetData()->SetDefaults("x");
  EXPECT_EQ(helper.WriteFile((dir + "/plain/morvessa.xnv").c_str(), "Morvessa"), -1);
  EXPECT_EQ(helper.WriteFile((dir + "/target.xnv").c_str(), "Morvessa"), -1);
  // An empty path must fail in the same way as the other two.
  EXPECT_EQ(helper.WriteFile("", "Morvessa"), -1);
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.emplace_back(e->d_name);
    }
    ::closedir(d);
  }
  // readdir returns names in no fixed order, so they are sorted before the comparison. Only the
  // two entries made above may remain; a leftover temporary file would show up as a third.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"plain", "target.xnv"}));
}

}  // namespace
