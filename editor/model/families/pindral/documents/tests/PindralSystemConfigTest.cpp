// The device's system configuration: updated in place from a configuration
// (the elements the editor owns replaced, the others kept byte for byte)
// and read back into one, with the shipped definitions and time zones.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/families/pindral/PindralConfig.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/pindral/documents/PindralGatewayConfigurationInformation.h"
#include "editor/model/families/pindral/documents/PindralReader.h"
#include "editor/model/families/pindral/documents/PindralWriter.h"
#include "editor/model/families/pindral/documents/tests/PindralDocumentsTestSupport.h"
#include "editor/model/families/pindral/tests/PindralRecordsTestSupport.h"
#include "platform/xml/XmlDocument.h"

namespace {

using Info = CPindralGatewayConfigurationInformation;

// The options of a protocol as "n=v" texts, by option number.
std::vector<std::string> OptionTexts(const CPindralProtocol& protocol) {
  // Number and value go into one text, so a single vector comparison checks which options exist,
  // their values and their order.
  std::vector<std::string> texts;
  for (const auto& [n, v] : protocol.GetOptions()) texts.push_back(std::to_string(n) + "=" + std::string(v));
  return texts;
}

// nPort is the port's number, not its position: the device file gives two ports, numbered 0 and 2.
// If the port isn't there, a default protocol comes back and the caller's comparison fails instead
// of the test crashing.
CPindralProtocol ProtocolAt(const CPindralConfig& config, int nPort, int nIndex) {
  CPindralPort port;
  CPindralProtocol protocol;
  if (config.GetPort(nPort, port)) port.GetProtocol(nIndex, protocol);
  return protocol;
}

// The shipped definitions and time zones, and a copy of the device's file.
class PindralSystemConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without
    // definitions.
    ASSERT_TRUE(m_info.ReadFile(pindral_test::Shipped("PindralConfigurationInformation.xml").c_str()));
  }

  // A copy of the device fixture (or of this text) to update or read.
  std::string DeviceFile(const std::string& text = std::string()) {
    // Each call writes to a new folder, so updates don't touch the golden file and two calls don't
    // share a file. An empty text stands for the fixture, so this can't be used to make an empty
    // file.
    return pindral_test::WriteTemp(
        "sysconfig.xml", text.empty() ? testenv::ReadFile(pindral_test::Golden("device-sysconfig.xml")) : text);
  }
  BOOL Update(const CPindralConfig& config, const std::string& path) {
    // The writer needs both the definitions and the configuration before the update; without
    // definitions it refuses to write.
    CPindralWriter writer;
    writer.SetConfigurationInformation(&m_info);
    writer.SetConfig(config);
    return writer.UpdateSystemConfig(path.c_str());
  }
  // Reads the file into a configuration; the read's truth.
  BOOL Read(const std::string& path, CPindralConfig& config, bool bPortsOnly = false) {
    CPindralReader reader;
    reader.SetConfigurationInformation(&m_info);
    const BOOL bRead =
        bPortsOnly ? reader.ReadPortsFromSystemConfig(path.c_str()) : reader.ReadSystemConfig(path.c_str());
    // The configuration is copied out even when the read fails, so a caller can look at what was
    // read up to that point.
    config = *reader.GetConfig();
    return bRead;
  }
  static std::string Text(const std::string& path) { return testenv::ReadFile(path); }
  // A file of just this "System" body.
  static std::string SystemFile(const std::string& body) {
    // The "Port" text carries the four numbers the reader insists on. With it in place, a test
    // case passes or fails by its body alone.
    return "<Norvex_CFG><System><Struct_Parms><Port>NumTelnetPorts=4,TelnetSocketPort=23,NumVXYPorts=4,"
           "VXYSocketPort=52112</Port></Struct_Parms>" +
           body + "</System></Norvex_CFG>";
  }

  // Built before SetUp runs and destroyed with the fixture, so the shipped zone list is found
  // during the whole test. A test that needs another list opens a second scope inside, which
  // brings this folder back when it ends.
  pindral_test::ProgramFolderScope m_program{pindral_test::ShippedTimeZones()};
  Info m_info;
};

TEST_F(PindralSystemConfigTest, TheDeviceFixtureIsInTheSavedLayout) {
  // What the comparisons below rely on: a file read and saved again is the
  // same bytes, so every element the update does not own stays as it was.
  CXmlDocument doc;
  ASSERT_TRUE(doc.LoadFile(pindral_test::Golden("device-sysconfig.xml").c_str()));
  EXPECT_EQ(std::string(doc.GetXml()), Text(pindral_test::Golden("device-sysconfig.xml")));
}

// Writes a default gateway over the device file, compares the bytes, then reads the file back. The
// golden file catches a change in layout, and the round trip catches a writer and reader that
// disagree.
TEST_F(PindralSystemConfigTest, DefaultGatewaysOfBothModelsWriteEveryPortAndReadBackTheSame) {
  for (int nModel : {1, 0}) {
    SCOPED_TRACE(nModel);
    CPindralGateway gateway;
    gateway.SetDefaultConfiguration(nModel);
    const CPindralConfig& config = *gateway.GetConfig();
    // The device file already holds ports 0 and 2, so this also shows that old port elements are
    // replaced and not added to.
    const std::string path = DeviceFile();
    ASSERT_TRUE(Update(config, path));
    EXPECT_TRUE(pindral_test::SameAsGolden(Text(path), nModel ? "updated-model1.xml" : "updated-model0.xml"));
    CPindralConfig read;
    ASSERT_TRUE(Read(path, read));
    EXPECT_EQ(read.GetPortCount(), nModel ? 3 : 8);
    // Default configurations number their ports from 0 without gaps, so the count can serve as the
    // range of port numbers.
    for (int n = 0; n < config.GetPortCount(); ++n) {
      CPindralPort written, back;
      ASSERT_TRUE(config.GetPort(n, written));
      ASSERT_TRUE(read.GetPort(n, back)) << n;
      EXPECT_EQ(written, back) << n;
    }
    EXPECT_EQ(read.GetSystemInfo(), config.GetSystemInfo());
  }
}

TEST_F(PindralSystemConfigTest, TheDeviceFileReadsIntoPortsAndTimeSettings) {
  CPindralConfig config;
  ASSERT_TRUE(Read(DeviceFile(), config));
  EXPECT_EQ(config.GetPortCount(), 2);
  // Options 0 to 3 are the line settings, such as the baud rate in 0 and the data bits in 2. The
  // protocol's own three options go to numbers 4, 5 and 11.
  EXPECT_EQ(OptionTexts(ProtocolAt(config, 0, 0)),
            (std::vector<std::string>{"0=9600", "1=1", "2=7", "3=1", "4=3", "5=4", "11=5"}));
  EXPECT_EQ(ProtocolAt(config, 0, 0).GetProtocolId(), 1);
  EXPECT_EQ(pindral_test::ProtocolIds(config, 2), (std::vector<int>{3, 6, 5}));
  EXPECT_EQ(OptionTexts(ProtocolAt(config, 2, 0)), (std::vector<std::string>{"6=1", "9=2323", "10=2"}));
  EXPECT_EQ(OptionTexts(ProtocolAt(config, 2, 1)),
            (std::vector<std::string>{"6=1", "7=10.0.0.1", "8=192.168.1.1", "11=7"}));
  // Without "EProtoOptions" only option 6.
  EXPECT_EQ(OptionTexts(ProtocolAt(config, 2, 2)), (std::vector<std::string>{"6=0"}));
  // -420 is both zone 5 and zone 6: the walk meets 6 first.
  EXPECT_EQ(config.GetSystemInfo().GetTimeZoneId(), 6);
  // The first octet is the highest byte, so 0x0A000001 is 10.0.0.1.
  EXPECT_EQ(config.GetSystemInfo().GetTimeServerAddress(), 0x0A000001u);
  EXPECT_EQ(config.GetSystemInfo().GetTimeServerTimeout(), 3000);

  // The control cards' read allows the names client, not the network client.
  ASSERT_TRUE(Read(DeviceFile(), config, true));
  // Protocol 6 drops out of {3, 6, 5} and the others keep their order. The same reader class
  // serves both reads, so the difference lies in the method called.
  EXPECT_EQ(pindral_test::ProtocolIds(config, 2), (std::vector<int>{3, 5}));
}

// An update either succeeds or leaves the bytes alone, whichever step fails. The cases cover the
// configuration, the zone list and the file itself.
TEST_F(PindralSystemConfigTest, AFailedUpdateLeavesTheFileAsItWas) {
  struct Case {
    const char* name;
    std::string file;
    bool withPort2;
    bool withZones;
  };
  const std::string fixture = testenv::ReadFile(pindral_test::Golden("device-sysconfig.xml"));
  const Case cases[] = {
      {"no port 2", fixture, false, true},
      {"no time-zone list", fixture, true, false},
      {"no Struct_Parms", "<Norvex_CFG>\n    <System />\n</Norvex_CFG>\n", true, true},
      {"no System", "<Norvex_CFG>\n    <Other />\n</Norvex_CFG>\n", true, true},
      {"another root", "<NORVEX_CFG>\n    <System />\n</NORVEX_CFG>\n", true, true},
      {"not XML", "<Norvex_CFG><System>", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty text makes a program folder without a list. The scope must stay open during Update,
    // which is when the list is looked for: the configuration holds a zone number, but the file
    // holds minutes.
    pindral_test::ProgramFolderScope program(c.withZones ? pindral_test::ShippedTimeZones() : std::string());
    CPindralConfig config;
    // Port 0 is present in every case, so the first case fails for want of port 2 and not because
    // the configuration is empty.
    config.SetPort(0, CPindralConfig::MakeDefaultPort(0));
    if (c.withPort2) config.SetPort(2, CPindralConfig::MakeDefaultPort(2));
    const std::string path = DeviceFile(c.file);
    EXPECT_FALSE(Update(config, path));
    // Comparing the whole text also covers the file that can't be parsed, which must not be
    // replaced by an empty document.
    EXPECT_EQ(Text(path), c.file);
  }
  // Without definitions nothing is written either.
  CPindralWriter writer;
  // This writer gets a configuration but no definitions, while its file and the fixture's zone
  // list are good.
  writer.SetConfig(CPindralConfig());
  const std::string path = DeviceFile();
  EXPECT_FALSE(writer.UpdateSystemConfig(path.c_str()));
  EXPECT_EQ(Text(path), fixture);
}

// A port that can't be written doesn't fail the update; it is left out and the rest is written.
// Port 2 must still be in the configuration, or the update as a whole would fail.
TEST_F(PindralSystemConfigTest, PortsThatCannotBeWrittenAreLeftOut) {
  CPindralConfig config;
  // Serial port 0 lacks data bits; port 1 runs an Ethernet protocol; port 5
  // lies beyond the count of four ports.
  CPindralProtocol noDataBits = pindral_test::Protocol(0, {{0, "9600"}, {1, "0"}, {3, "0"}});
  config.SetPort(0, pindral_test::Port(0, {noDataBits}));
  config.SetPort(
      1, pindral_test::Port(1, {pindral_test::Protocol(7, {{0, "9600"}, {1, "0"}, {2, "8"}, {3, "0"}, {6, "1"}})}));
  config.SetPort(
      2, pindral_test::Port(
             2, {pindral_test::Protocol(7, {{6, "1"}, {11, "3"}}), pindral_test::Protocol(12, {{6, "0"}, {11, "9"}}),
                 pindral_test::Protocol(6, {{6, "1"}, {7, "192.168.1.1"}, {8, "x"}, {11, "2"}})}));
  config.SetPort(5, CPindralConfig::MakeDefaultPort(5));
  config.GetSystemInfo().SetTimeZoneId(99);
  // The address is 192.168.1.2. These time settings are checked through the golden file.
  config.GetSystemInfo().SetTimeServerAddress(0xC0A80102);
  config.GetSystemInfo().SetTimeServerTimeout(2500);
  const std::string path = DeviceFile();
  ASSERT_TRUE(Update(config, path));
  EXPECT_TRUE(pindral_test::SameAsGolden(Text(path), "updated-partial.xml"));

  // An Ethernet port whose protocol lacks option 6 is left out whole; one
  // without protocols is written with its number only.
  config.SetPort(2,
                 pindral_test::Port(2, {pindral_test::Protocol(3, {{6, "1"}}), pindral_test::Protocol(4, {{9, "1"}})}));
  // Port 3 is the second Ethernet port, and the file numbers those from 0, so its "Num" is 1.
  config.SetPort(3, pindral_test::Port(3, {}));
  ASSERT_TRUE(Update(config, path));
  CXmlDocument doc;
  ASSERT_TRUE(doc.LoadFile(path.c_str()));
  const CXmlNodeList ethernet = doc.GetElementsByTagName("EtherPort");
  // One element is left: port 2 was dropped although its first protocol is complete, and the
  // device file's own Ethernet element is gone too.
  ASSERT_EQ(ethernet.GetLength(), 1);
  CString num;
  ethernet.GetItem(0).AsElement().GetAttribute("Num", num);
  EXPECT_EQ(num, "1");
  EXPECT_FALSE(ethernet.GetItem(0).HasChildNodes());

  // Addresses read back: 192.168.1.1 from -1062731519, "x" from "0".
  config.SetPort(
      2, pindral_test::Port(2, {pindral_test::Protocol(6, {{6, "1"}, {7, "192.168.1.1"}, {8, "x"}, {11, "2"}})}));
  ASSERT_TRUE(Update(config, path));
  CPindralConfig read;
  ASSERT_TRUE(Read(path, read));
  EXPECT_EQ(OptionTexts(ProtocolAt(read, 2, 0)),
            (std::vector<std::string>{"6=1", "7=192.168.1.1", "8=0.0.0.0", "11=2"}));
}

// For control cards the time settings and file names come from the card, and the configuration
// supplies the ports.
TEST_F(PindralSystemConfigTest, TheControlCardUpdatePutsItsElementsInPlace) {
  CNX_ControlCard card;
  card.SetHardwareFile("hw.bin");
  card.SetPartitionFile("part.xml");
  card.SetTieLineFileName("tieline.txt");
  card.SetAdvPartitionFile("adv.xml");
  // The card holds its zone as minutes, unlike the configuration's zone number, so -300 can return
  // unchanged without a choice between zones that share those minutes.
  card.SetTimeZone(-300);
  card.SetTimeServerAddress(0xC0A80001);
  card.SetServerTimeout(4000);
  CPindralConfig config;
  config.SetPort(0, CPindralConfig::MakeDefaultPort(0));
  config.SetPort(1, CPindralConfig::MakeDefaultPort(1));
  config.SetPort(2, CPindralConfig::MakeDefaultPort(2));
  CPindralWriter writer;
  writer.SetConfigurationInformation(&m_info);
  writer.SetConfig(config);
  const std::string path = DeviceFile();
  ASSERT_TRUE(writer.UpdatePortsInSystemConfig(path.c_str(), &card));
  EXPECT_TRUE(pindral_test::SameAsGolden(Text(path), "updated-control-card.xml"));
  // A null card makes the update return FALSE, even with a good file and configuration.
  EXPECT_FALSE(writer.UpdatePortsInSystemConfig(DeviceFile().c_str(), nullptr));

  // Without an "Option" the new one is the last child of "Struct_Parms".
  const std::string bare = DeviceFile(SystemFile("") + "\n");
  ASSERT_TRUE(writer.UpdatePortsInSystemConfig(bare.c_str(), &card));
  CXmlDocument doc;
  ASSERT_TRUE(doc.LoadFile(bare.c_str()));
  const CXmlNode parms = doc.GetElementsByTagName("Struct_Parms").GetItem(0);
  EXPECT_EQ(parms.GetLastChild().GetNodeName(), "Option");
  EXPECT_EQ(parms.GetLastChild().GetText(), "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");

  // Read back into another card.
  CNX_ControlCard other;
  CPindralReader reader;
  reader.SetConfigurationInformation(&m_info);
  // Reads the file updated first, so the values must come from what the writer stored for the
  // other card.
  ASSERT_TRUE(reader.ReadControlCardTimeSettings(path.c_str(), &other));
  EXPECT_EQ(other.GetTimeZone(), -300);
  EXPECT_EQ(other.GetTimeServerAddress(), 0xC0A80001u);
  EXPECT_EQ(other.GetServerTimeout(), 4000);
  EXPECT_FALSE(reader.ReadControlCardTimeSettings(path.c_str(), nullptr));
}

// The list here is small and made for the rules: two zones share -300 minutes, and zone 8 isn't in
// it. A result of 8 is therefore the fallback and can't come from a match.
TEST_F(PindralSystemConfigTest, TimeSettingsReadByTheRulesOfTheList) {
  const std::string zones =
      "<TimeZoneInformation><TimeZone ID=\"3\" Name=\"A\" Minutes=\"-300\"/><TimeZone ID=\"40\" Name=\"B\" "
      "Minutes=\"60\"/><TimeZone ID=\"7\" Name=\"C\" Minutes=\"-300\"/></TimeZoneInformation>";
  // Hides the shipped list until the test ends; the reader finds this one through the program
  // folder.
  pindral_test::ProgramFolderScope program(zones);
  struct Case {
    const char* name;
    std::string body;
    int zone;
    DWORD server;
    int timeout;
  };
  // Of zones 3 and 7, both at -300, the read gives 7. "SNTP" is taken whole or not at all: the
  // octet 400 is above 255, so the timeout of 100 beside it is dropped too and the defaults 0 and
  // 5000 apply.
  const Case cases[] = {
      {"-300 twice: the newer of bucket 0", "<TIMEZONE>-300</TIMEZONE><SNTP>1.2.3.4,100</SNTP>", 7, 0x01020304, 100},
      {"no zone of those minutes", "<TIMEZONE>45</TIMEZONE>", 8, 0, 5000},
      {"no TIMEZONE, no SNTP", "", 8, 0, 5000},
      {"SNTP of three numbers", "<TIMEZONE>60</TIMEZONE><SNTP>1.2.3</SNTP>", 40, 0, 5000},
      {"SNTP octet out of range", "<SNTP>1.2.3.400,100</SNTP>", 8, 0, 5000},
      {"deeper elements are found", "<Clock><TIMEZONE>60</TIMEZONE><SNTP>9.8.7.6,1</SNTP></Clock>", 40, 0x09080706, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CPindralConfig config;
    // The reader starts with values that differ from the defaults. Where the file has no time
    // settings, getting 8, 0 and 5000 shows that the read resets them and doesn't leave the old
    // ones.
    config.GetSystemInfo().SetTimeZoneId(1);
    config.GetSystemInfo().SetTimeServerAddress(0x7F000001);
    config.GetSystemInfo().SetTimeServerTimeout(1);
    CPindralReader reader;
    reader.SetConfigurationInformation(&m_info);
    *reader.GetConfig() = config;
    ASSERT_TRUE(reader.ReadSystemConfig(DeviceFile(SystemFile(c.body)).c_str()));
    EXPECT_EQ(reader.GetConfig()->GetSystemInfo().GetTimeZoneId(), c.zone);
    EXPECT_EQ(reader.GetConfig()->GetSystemInfo().GetTimeServerAddress(), c.server);
    EXPECT_EQ(reader.GetConfig()->GetSystemInfo().GetTimeServerTimeout(), c.timeout);
  }
}

// A failed read returns FALSE but keeps the ports completed before the bad one. The port that
// failed is not stored, even if some of its settings were read.
TEST_F(PindralSystemConfigTest, ReadsStopAtTheFirstBadStepKeepingWhatCameBefore) {
  const std::string serial0 =
      "<SerialPort Num=\"0\"><Protocol>0</Protocol><Baudrate>9600</Baudrate><Parity>0</Parity><DataBits>8</DataBits>"
      "<StopBits>0</StopBits><ProtoOptions><SProtoOpt Opt=\"0\">6</SProtoOpt></ProtoOptions></SerialPort>";
  struct Case {
    const char* name;
    std::string file;
    bool expected;
    std::vector<int> ports;
  };
  // Unknown numbers are treated differently by kind: an undefined serial or Ethernet port, or an
  // undefined serial protocol, ends the read, while an undefined Ethernet protocol is skipped and
  // the read succeeds. In that last case "Num" 1 gives port 3, as Ethernet ports follow serial
  // ports 0 and 1.
  const Case cases[] = {
      {"Port of three numbers",
       "<Norvex_CFG><System><Struct_Parms><Port>NumTelnetPorts=1,TelnetSocketPort=2,NumVXYPorts=3</Port>"
       "</Struct_Parms>" +
           serial0 + "</System></Norvex_CFG>",
       false,
       {}},
      {"a second serial port of no definition", SystemFile(serial0 + "<SerialPort Num=\"9\"/>" + serial0), false, {0}},
      {"a serial port without StopBits",
       SystemFile("<SerialPort Num=\"1\"><Protocol>0</Protocol><Baudrate>1</Baudrate><Parity>0</Parity><DataBits>8"
                  "</DataBits><ProtoOptions/></SerialPort>"),
       false,
       {}},
      {"a serial protocol of no definition",
       SystemFile("<SerialPort Num=\"1\"><Protocol>77</Protocol><Baudrate>1</Baudrate><Parity>0</Parity><DataBits>8"
                  "</DataBits><StopBits>0</StopBits><ProtoOptions/></SerialPort>"),
       false,
       {}},
      {"an Ethernet port of no definition", SystemFile(serial0 + "<EtherPort Num=\"5\"/>"), false, {0}},
      {"a coax port without Baudrate",
       SystemFile(serial0 + "<CoaxPort Num=\"0\"><Protocol>0</Protocol></CoaxPort>"),
       false,
       {0}},
      {"no System", "<Norvex_CFG><Struct_Parms/></Norvex_CFG>", false, {}},
      {"an Ethernet protocol of no definition is passed over",
       SystemFile("<EtherPort Num=\"1\"><EtherProto Num=\"99\"/><EtherProto Num=\"4\"/></EtherPort>"),
       true,
       {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CPindralReader reader;
    reader.SetConfigurationInformation(&m_info);
    // Port 6 is put in beforehand and is in none of the expected lists, so a read discards earlier
    // ports even when it fails at once.
    reader.GetConfig()->SetPort(6, CPindralConfig::MakeDefaultPort(6));
    EXPECT_EQ(reader.ReadSystemConfig(DeviceFile(c.file).c_str()), c.expected ? TRUE : FALSE);
    EXPECT_EQ(reader.GetConfig()->GetPortNumbers(), c.ports);
  }
  CPindralReader reader;
  reader.SetConfigurationInformation(&m_info);
  EXPECT_FALSE(reader.ReadSystemConfig(DeviceFile(cases[0].file).c_str()));
  // The file's three numbers are 1, 2 and 3, yet a new reader still reports its starting values.
  // The four numbers are taken together or not at all.
  EXPECT_EQ(reader.GetTelnetPortCount(), 4);
  EXPECT_EQ(reader.GetTelnetSocketPort(), 23);
  EXPECT_EQ(reader.GetVxyPortCount(), 4);
  EXPECT_EQ(reader.GetVxySocketPort(), 52112);
}

// How many options a serial protocol takes, and under which numbers, depends on the protocol. A
// wrong count doesn't fail the read.
TEST_F(PindralSystemConfigTest, SerialProtocolOptionsDependOnTheProtocol) {
  const auto serial = [](int nProtocolValue, int nOptions) {
    std::string list;
    // Option i has the value i + 5, so 5, 6 and 7 in the results tell which of the file's options
    // each came from.
    for (int i = 0; i < nOptions; ++i)
      list += "<SProtoOpt Opt=\"" + std::to_string(i) + "\">" + std::to_string(i + 5) + "</SProtoOpt>";
    return "<SerialPort Num=\"0\"><Protocol>" + std::to_string(nProtocolValue) +
           "</Protocol><Baudrate>9600</Baudrate><Parity>0</Parity><DataBits>8</DataBits><StopBits>0</StopBits>"
           "<ProtoOptions>" +
           list + "</ProtoOptions></SerialPort>";
  };
  struct Case {
    int value;  // the device's number of the protocol
    int options;
    std::vector<std::string> extra;
  };
  // Protocol value 1 needs all three options, which go to 4, 5 and 11; with two it takes none.
  // Value 3 takes the first two of three and leaves the 7 out.
  const Case cases[] = {
      {0, 1, {"4=5"}},
      {1, 2, {}},
      {1, 3, {"4=5", "5=6", "11=7"}},
      {3, 3, {"4=5", "5=6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + "/" + std::to_string(c.options));
    CPindralConfig config;
    ASSERT_TRUE(Read(DeviceFile(SystemFile(serial(c.value, c.options))), config));
    // The four line settings come first in each case, whatever becomes of the protocol's own
    // options.
    std::vector<std::string> expected{"0=9600", "1=0", "2=8", "3=0"};
    expected.insert(expected.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(OptionTexts(ProtocolAt(config, 0, 0)), expected);
  }
}

}  // namespace
