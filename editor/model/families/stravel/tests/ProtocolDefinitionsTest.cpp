// The gateway definitions of a Stravel frame ("protocol-defs.xml") with the
// built-in types that stand in for a missing or rejected file, and the
// status-posting ranges the connection and server pages keep as setting
// pairs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/model/families/stravel/ProtocolRangeSettings.h"
#include "editor/model/families/stravel/ProtocolXMLParseDefnFile.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"

namespace {

// Each call writes into a directory obtained from MakeTempDir and returns the file's path. A
// failed write is reported by EXPECT_TRUE, but the path is still returned.
std::string WriteDefinitions(const std::string& body) {
  const std::string path = testenv::MakeTempDir("defs") + "/protocol-defs.xml";
  EXPECT_TRUE(testenv::WriteFile(path, body));
  return path;
}

// Leaves Definition, Definitions and the root element open, so the caller can add further sections
// and must close all three for the text to be well-formed XML.
std::string Head(const std::string& protocolTypes) {
  return "<Sv-ProtocolDefinition><Definitions><Definition><ProtocolTypes>" + protocolTypes + "</ProtocolTypes>";
}

}  // namespace

// The read has to fail first, on a file that was never written; FillTypeLists then supplies the
// types that the checks look at.
TEST(ProtocolDefinitionsTest, TheBuiltInTypesGiveEachConnectionItsPortType) {
  CProtocolXMLParseDefnFile parser;
  EXPECT_NE(parser.ReadFile((testenv::MakeTempDir("none") + "/protocol-defs.xml").c_str()), 0);
  parser.FillTypeLists();
  const ProtocolDefinitions& defs = parser.GetDefinitionList();
  ASSERT_EQ(defs.protocolTypes.size(), 4u);
  EXPECT_EQ(defs.protocolTypes[0], "XYPassThrough");
  EXPECT_EQ(defs.protocolTypes[3], "QVSP");
  EXPECT_EQ(defs.FindConnectionType("XYTerminal")->strUsesPortType, "Serial");
  EXPECT_EQ(defs.FindConnectionType("XYCoax")->strUsesPortType, "XYCoax");
  // A network client uses no port, which shows as an empty port type on an entry that does exist.
  EXPECT_EQ(defs.FindConnectionType("XYNetClient")->strUsesPortType, "");
  ASSERT_EQ(defs.serverTypes.size(), 3u);
  EXPECT_EQ(defs.serverTypes[0].strName, "XYTelnetServer");
  EXPECT_EQ(defs.serverTypes[0].connectToProtocolTypes.size(), 2u);
}

// XYTerminal names RS232 and then Serial, and the later one is kept. The second ConnectionType has
// a port type but no name, so the list ends with one entry.
TEST(ProtocolDefinitionsTest, AFileIsReadAndTheSecondPortTypeWins) {
  const std::string path = WriteDefinitions(
      Head("<ProtocolType Name=\"XYPassThrough\"/><ProtocolType Name=\"NRC\"/>") +
      "<ConnectionTypes><ConnectionType Name=\"XYTerminal\"><ConnectToProtocolType Name=\"XYPassThrough\"/>"
      "<UsesPortType Name=\"RS232\"/><UsesPortType Name=\"Serial\"/></ConnectionType>"
      "<ConnectionType><UsesPortType Name=\"X\"/></ConnectionType></ConnectionTypes>"
      "<ServerTypes><ServerType Name=\"NRCTCPServer\"><ConnectToProtocolType Name=\"NRC\"/></ServerType></ServerTypes>"
      "</Definition></Definitions></Sv-ProtocolDefinition>");
  CProtocolXMLParseDefnFile parser;
  ASSERT_EQ(parser.ReadFile(path.c_str()), 0);
  const ProtocolDefinitions& defs = parser.GetDefinitionList();
  EXPECT_EQ(defs.protocolTypes.size(), 2u);
  // A type without a name adds nothing.
  ASSERT_EQ(defs.connectionTypes.size(), 1u);
  EXPECT_EQ(defs.connectionTypes[0].strUsesPortType, "Serial");
  EXPECT_EQ(defs.connectionTypes[0].connectToProtocolTypes, std::vector<CString>{"XYPassThrough"});
  ASSERT_EQ(defs.serverTypes.size(), 1u);
  EXPECT_EQ(defs.serverTypes[0].connectToProtocolTypes, std::vector<CString>{"NRC"});
}

// Failing does not undo what was read: the built-in types are appended after the protocol types
// already collected.
TEST(ProtocolDefinitionsTest, ARejectedFileKeepsWhatWasReadAndTheBuiltInsFollow) {
  struct Case {
    const char* what;
    std::string body;
    // The number of protocol types read before the failure, which is also the index where the
    // built-in ones start.
    size_t protocolsBefore;
  };
  // In the first two cases "A" is read before the failure, giving 1 + 4 = 5 protocol types. The
  // last two fail before any type is read, giving 0 + 4.
  const std::vector<Case> cases = {
      {"last protocol type unnamed", Head("<ProtocolType Name=\"A\"/><ProtocolType/>") + "</Definition></Definitions></Sv-ProtocolDefinition>", 1},
      {"no connection types", Head("<ProtocolType Name=\"A\"/>") + "</Definition></Definitions></Sv-ProtocolDefinition>", 1},
      {"wrong root", "<Sv-Protocols/>", 0},
      {"not XML", "<Sv-ProtocolDefinition>", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CProtocolXMLParseDefnFile parser;
    EXPECT_NE(parser.ReadFile(WriteDefinitions(c.body).c_str()), 0);
    parser.FillTypeLists();
    const ProtocolDefinitions& defs = parser.GetDefinitionList();
    ASSERT_EQ(defs.protocolTypes.size(), c.protocolsBefore + 4);
    EXPECT_EQ(defs.protocolTypes[c.protocolsBefore], "XYPassThrough");
    // No case delivers a connection type of its own, so these three are all built in.
    EXPECT_EQ(defs.connectionTypes.size(), 3u);
  }
}

// Four of the ten pairs become ranges. DestRange2 has no end, SrcRange2 has an empty level,
// DestRange3 has no level, DeviceId2 and DeviceId3 are not plain numbers, and Baud is no range
// setting.
TEST(ProtocolRangeSettingsTest, PairsBecomeRangesAndOtherFormsAreSkipped) {
  const std::vector<SettingPair> pairs = {
      {"DestRange1", "level=2 start=4 end=6"}, {"SrcRange1", "level=0 start=1 end=1"},
      {"DeviceIdRange1", "start=3 end=5"},      {"DeviceId1", "9"},
      {"Baud", "9600"},                          {"DestRange2", "level=2 start=4"},
      {"SrcRange2", "level= start=1 end=2"},     {"DeviceId2", "start=7"},
      {"DeviceId3", "x"},                        {"DestRange3", "start=1 end=2"},
  };
  std::vector<LevelRange> dest, src, ids;
  protocol_ranges::ParseRangeSettings(pairs, dest, src, ids);
  EXPECT_EQ(dest, (std::vector<LevelRange>{{2, 4, 6}}));
  EXPECT_EQ(src, (std::vector<LevelRange>{{0, 1, 1}}));
  // Device ids have no level, which is stored as -1, and the single id 9 becomes a range that
  // starts and ends at 9.
  EXPECT_EQ(ids, (std::vector<LevelRange>{{-1, 3, 5}, {-1, 9, 9}}));
}

// The old DestRange1 is dropped and replaced by the new ranges, while Baud and Parity keep their
// order and move to the front.
TEST(ProtocolRangeSettingsTest, RebuiltPairsKeepOtherSettingsFirst) {
  const std::vector<SettingPair> old = {{"DestRange1", "level=0 start=0 end=0"}, {"Baud", "9600"}, {"Parity", "None"}};
  // RunsToRanges joins neighbouring ids: 3, 4, 5 become one range and 9 stays alone. The run is
  // written as DeviceIdRange1 and the single id as DeviceId1, each name with its own numbering
  // from 1.
  const std::vector<SettingPair> rebuilt = protocol_ranges::BuildRangeSettings(
      old, {{1, 2, 3}}, {{0, 4, 4}}, protocol_ranges::RunsToRanges({3, 4, 5, 9}, 0));
  const std::vector<SettingPair> expected = {
      {"Baud", "9600"},
      {"Parity", "None"},
      {"DestRange1", "level=1 start=2 end=3"},
      {"SrcRange1", "level=0 start=4 end=4"},
      {"DeviceIdRange1", "start=3 end=5"},
      {"DeviceId1", "9"},
  };
  EXPECT_EQ(rebuilt, expected);
}

TEST(ProtocolRangeSettingsTest, TypedDeviceIdsAreParsedPieceByPiece) {
  struct Case {
    const char* text;
    std::vector<int> ids;
  };
  // A bad piece is skipped without losing the others: in the first case 600 is too high, 7-3 runs
  // backwards and -4 has no start, yet 5 and 10-12 are kept. A range that passes the top id 511 is
  // cut there, so 509-700 gives three ids, while 512-600 lies wholly above it and gives none. The
  // last case checks that a number too large for an int adds nothing.
  const std::vector<Case> cases = {
      {"5,10-12,600,7-3,-4", {5, 10, 11, 12}},
      {"2-8-9", {}},
      {"4-", {}},
      {",,7,,", {7}},
      {"509-700", {509, 510, 511}},
      {"512-600", {}},
      {"99999999999999", {}},
  };
  for (const Case& c : cases) {
    std::vector<int> ids;
    protocol_ranges::AddDeviceIdText(ids, c.text);
    EXPECT_EQ(ids, c.ids) << c.text;
  }
  std::vector<int> ids = {1, 8};
  // The range 7 to 9 overlaps the 8 already in the list: the result stays sorted and holds 8 once.
  protocol_ranges::InsertDeviceIds(ids, 7, 9);
  EXPECT_EQ(ids, (std::vector<int>{1, 7, 8, 9}));
}
