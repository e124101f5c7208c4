// The snapshot a gateway writes about itself, read into its system
// information: what each attribute sets and what a missing one keeps.
#include <gtest/gtest.h>

#include <string>

#include "editor/model/families/pindral/documents/PindralSystemReader.h"
#include "editor/model/families/pindral/documents/tests/PindralDocumentsTestSupport.h"

namespace {

// Several values are chosen to be awkward: the stored gateway "router" is not an address, the
// middle DIP switch 258 does not fit in a byte, and the back panel's version "2.x" has a minor
// part that is not a number.
const char kSnapshot[] =
    "<Norvex_CFG><FrameInfo>"
    "<General><Device ID=\"12\"/><Versions SW=\"3.12.B45\" FPGA=\"1.2\"/></General>"
    "<Network><Active IP=\"10.1.2.3\" GateWay=\"10.1.2.1\" Netmask=\"255.255.255.0\" MAC=\"00:11:22:33:44:55\"/>"
    "<Stored IP=\"10.1.2.4\" GateWay=\"router\" Netmask=\"255.255.0.0\" MAC=\"00:11:22:33:44:66\"/></Network>"
    "<DipSwitch Top=\"1\" Middle=\"258\" Bottom=\"3\"/>"
    "<Hardware><Card0 Version=\"2.x\" BackPanelType=\"5\" BackPanelDesc=\"Gateway II\"/></Hardware>"
    "</FrameInfo></Norvex_CFG>";

TEST(PindralSystemReader, ASnapshotSetsTheSystemInformation) {
  CPindralSystemReader reader;
  ASSERT_TRUE(reader.ReadSnapshot(pindral_test::WriteTemp("snapshot.xml", kSnapshot).c_str()));
  const CPindralSystemInfo& info = *reader.GetSystemInfo();
  EXPECT_EQ(info.GetFrameId(), 12);
  // A version packs as major * 256 + minor, so "3.12.B45" gives 3 * 256 + 12 = 780 and its third
  // part is left out. "1.2" gives 258 the same way.
  EXPECT_EQ(info.GetFirmwareVersion(), 780);
  EXPECT_EQ(info.GetFpgaVersion(), 258);
  EXPECT_EQ(info.GetActiveIpAddress(), 0x0A010203u);
  EXPECT_EQ(info.GetActiveGateway(), 0x0A010201u);
  EXPECT_EQ(info.GetActiveSubnetMask(), 0xFFFFFF00u);
  EXPECT_EQ(info.GetActiveMacAddress(), "00:11:22:33:44:55");
  EXPECT_EQ(info.GetConfigIpAddress(), 0x0A010204u);
  EXPECT_EQ(info.GetConfigGateway(), 0u) << "a text that is no address";
  EXPECT_EQ(info.GetConfigSubnetMask(), 0xFFFF0000u);
  EXPECT_EQ(info.GetConfigMacAddress(), "00:11:22:33:44:66");
  EXPECT_EQ(info.GetTopDipSwitch(), 1);
  // 258 is 0x102, of which 0x02 stays.
  EXPECT_EQ(info.GetMiddleDipSwitch(), 2) << "the low byte";
  EXPECT_EQ(info.GetBottomDipSwitch(), 3);
  EXPECT_EQ(info.GetBackPanelVersion(), 512) << "a number that does not parse counts as 0";
  EXPECT_EQ(info.GetBackPanelType(), 5);
  EXPECT_EQ(info.GetBackPanelDescription(), "Gateway II");
}

TEST(PindralSystemReader, WhatASnapshotLacksKeepsItsValue) {
  CPindralSystemReader reader;
  ASSERT_TRUE(reader.ReadSnapshot(pindral_test::WriteTemp("snapshot.xml", kSnapshot).c_str()));
  // A copy by value, so the second read cannot change what it is compared with.
  const CPindralSystemInfo before = *reader.GetSystemInfo();
  ASSERT_TRUE(reader.ReadSnapshot(
      pindral_test::WriteTemp("snapshot.xml",
                              "<Norvex_CFG><Extra><FrameInfo><Network><Active IP=\"10.9.9.9\"/></Network>"
                              "<General><Versions SW=\"4\"/></General></FrameInfo></Extra></Norvex_CFG>")
          .c_str()));
  // Comparing whole objects shows that just these two fields moved. "FrameInfo" is found although
  // "Extra" stands between it and the root, and "4" without a minor part counts as 4.0, or 1024.
  CPindralSystemInfo expected = before;
  expected.SetActiveIpAddress(0x0A090909);
  expected.SetFirmwareVersion(4 * 256);
  EXPECT_EQ(*reader.GetSystemInfo(), expected);

  // Without "FrameInfo", with another root or a file that does not parse:
  // FALSE and nothing changed.
  for (const char* text : {"<Norvex_CFG><General><Device ID=\"1\"/></General></Norvex_CFG>",
                           "<NORVEX_CFG><FrameInfo><General><Device ID=\"1\"/></General></FrameInfo></NORVEX_CFG>",
                           "<Norvex_CFG><FrameInfo>"}) {
    // The second text differs from a good one only in the case of its root's name, so that name is
    // matched exactly.
    SCOPED_TRACE(text);
    EXPECT_FALSE(reader.ReadSnapshot(pindral_test::WriteTemp("snapshot.xml", text).c_str()));
    EXPECT_EQ(*reader.GetSystemInfo(), expected);
  }
}

}  // namespace
