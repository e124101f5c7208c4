// The gateway configuration information: the installed definitions of
// ports, options and protocols, with the sections' failures, the entries
// passed over and the walk order lookups follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/model/families/pindral/PindralConfig.h"
#include "editor/model/families/pindral/documents/PindralGatewayConfigurationInformation.h"
#include "editor/model/families/pindral/documents/tests/PindralDocumentsTestSupport.h"

namespace {

using Info = CPindralGatewayConfigurationInformation;

// Five ports, of which 0, 2 and 7 can be read; 6 and 8 are the broken ones. Value counts
// separately for each type, so 0 occurs for a serial, an Ethernet and a coax port, and a port is
// found by type and value together.
const char kPorts[] =
    "<CommunicationPorts>"
    "<Port ID=\"0\" Name=\"Serial 1\" Type=\"Serial\" Value=\"0\"/>"
    "<Port ID=\"2\" Name=\"Ethernet 1\" Type=\"Ethernet\" Value=\"0\"/>"
    "<Port ID=\"6\" Name=\"Coax 1\" Type=\"coax\" Value=\"0\"/>"
    "<Port ID=\"7\" Name=\"Coax 2\" Type=\"Coax\" Value=\"1\"/>"
    "<Port ID=\"8\" Name=\"No value\" Type=\"Serial\"/>"
    "</CommunicationPorts>";

// Seven options, of which 1, 7, 9 and 13 can be read, one for each kind the tests expect; 10, 11
// and 12 each have a different defect. Option 1 mixes an entry without a value and two entries for
// value 0.
const char kOptions[] =
    "<ConfigurationOptions>"
    "<ConfigOption ID=\"1\" Name=\"Parity\" Type=\"Enumeration\"><Enumeration>"
    "<Enum Value=\"0\" Name=\"None\"/><Enum Name=\"Unknown\"/><Enum Value=\"0\" Name=\"Off\"/>"
    "</Enumeration></ConfigOption>"
    "<ConfigOption ID=\"7\" Name=\"Primary Server Address\" Type=\"IPAddress\"/>"
    "<ConfigOption ID=\"9\" Name=\"Listening Port\" Type=\"RangedInteger\"><RangedInteger Low=\"1\" High=\"65535\"/>"
    "</ConfigOption>"
    "<ConfigOption ID=\"10\" Name=\"Half range\" Type=\"RangedInteger\"><RangedInteger Low=\"1\"/></ConfigOption>"
    "<ConfigOption ID=\"11\" Name=\"No entries\" Type=\"Enumeration\"><Enumeration/></ConfigOption>"
    "<ConfigOption ID=\"12\" Name=\"Odd kind\" Type=\"Float\"/>"
    "<ConfigOption ID=\"13\" Name=\"Text\" Type=\"String\"/>"
    "</ConfigurationOptions>";

// Five protocols, of which 0, 28 and 7 can be read. Protocol 28 is a client that carries a
// ServerPort all the same, 8 has no options and 9 has a mode that is neither Client nor Server.
const char kProtocols[] =
    "<Protocols>"
    "<Protocol ID=\"0\" Name=\"Serial line\" PortType=\"Serial\" Value=\"5\" Mode=\"Client\">"
    "<Option ID=\"0\" DefaultValue=\"38400\" Editable=\"Yes\"/><Option ID=\"1\" DefaultValue=\"0\" Editable=\"yes\"/>"
    "<Option DefaultValue=\"x\"/></Protocol>"
    "<Protocol ID=\"28\" Name=\"Coax line\" PortType=\"Coax\" Value=\"5\" Mode=\"Client\" ServerPort=\"99\">"
    "<Option ID=\"12\" DefaultValue=\"41660\" Editable=\"Yes\"/></Protocol>"
    "<Protocol ID=\"7\" Name=\"Server\" PortType=\"Ethernet\" Value=\"4\" Mode=\"Server\" ServerPort=\"12345\">"
    "<Option ID=\"6\" DefaultValue=\"0\" Editable=\"Yes\"/></Protocol>"
    "<Protocol ID=\"8\" Name=\"No options\" PortType=\"Ethernet\" Value=\"9\" Mode=\"Server\"/>"
    "<Protocol ID=\"9\" Name=\"Odd mode\" PortType=\"Ethernet\" Value=\"10\" Mode=\"Both\"><Option "
    "ID=\"6\"/></Protocol>"
    "</Protocols>";

// Wraps the sections as a real document does: they lie one level below the root, inside Sections,
// and a comment node comes before it that the reader has to step over.
std::string Document(const std::string& root, const std::string& body) {
  return "<?xml version=\"1.0\"?>\n<" + root + "><!-- a note --><Sections>" + body + "</Sections></" + root + ">\n";
}

// The ids in the order the walk gives them, not sorted, so that a test can check the order itself.
// The position becomes null after the last entry, and an empty list gives an empty vector.
std::vector<int> PortIds(const Info& info) {
  std::vector<int> ids;
  POSITION pos = info.GetFirstCommunicationPortPosition();
  while (pos) {
    int nId = 0;
    Info::CCommunicationPort port;
    info.GetNextCommunicationPort(pos, nId, port);
    ids.push_back(nId);
  }
  return ids;
}

// A document made of this root and body, the truth ReadFile must return for it, and how many
// entries of each kind must be held afterwards.
struct SectionCase {
  const char* name;
  std::string root;
  std::string body;
  bool expected;
  int ports, options, protocols;
};

TEST(GatewayConfigurationInformation, SectionsDecideTheResult) {
  const std::string root = Info::kRootName;
  // Ports decide first: without them the read is FALSE and the options are not kept either,
  // although the document has them. Missing options or protocols do no harm, so a document with
  // ports alone is TRUE. The counts 3, 4 and 3 are the readable entries among the 5, 7 and 5 in
  // the texts above.
  const SectionCase cases[] = {
      {"all three", root, std::string(kPorts) + kOptions + kProtocols, true, 3, 4, 3},
      {"root of another case", "pindralGatewayConfigurationInformation", std::string(kPorts) + kOptions + kProtocols,
       false, 0, 0, 0},
      {"no ports: protocols are not read", root, std::string(kOptions) + kProtocols, false, 0, 0, 0},
      {"no options: the protocols' result", root, std::string(kPorts) + kProtocols, true, 3, 0, 3},
      {"ports only", root, kPorts, true, 3, 0, 0},
  };
  for (const SectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each case, because reading adds to what is already held and the counts
    // would run together.
    Info info;
    EXPECT_EQ(info.ReadFile(pindral_test::WriteTemp("info.xml", Document(c.root, c.body)).c_str()), c.expected);
    EXPECT_EQ(info.GetCommunicationPortCount(), c.ports);
    EXPECT_EQ(info.GetConfigurationOptionCount(), c.options);
    EXPECT_EQ(info.GetProtocolCount(), c.protocols);
  }
}

TEST(GatewayConfigurationInformation, EntriesAreReadOrPassedOverOneByOne) {
  Info info;
  ASSERT_TRUE(info.ReadFile(
      pindral_test::WriteTemp("info.xml", Document(Info::kRootName, std::string(kPorts) + kOptions + kProtocols))
          .c_str()));
  // "coax" in lower case and a port without "Value" are passed over.
  Info::CCommunicationPort port;
  EXPECT_FALSE(info.GetCommunicationPort(6, port));
  EXPECT_FALSE(info.GetCommunicationPort(8, port));
  ASSERT_TRUE(info.GetCommunicationPort(7, port));
  EXPECT_EQ(port.GetName(), "Coax 2");
  EXPECT_EQ(port.GetType(), Info::kCoax);
  EXPECT_EQ(port.GetValue(), 1);

  // An enumeration entry without "Value" is -1; a later entry of the same
  // value replaces the name.
  Info::CConfigurationOption option;
  ASSERT_TRUE(info.GetConfigurationOption(1, option));
  EXPECT_EQ(option.GetType(), Info::kEnumeration);
  EXPECT_EQ(option.GetEnumeration().GetName(-1), "Unknown");
  EXPECT_EQ(option.GetEnumeration().GetName(0), "Off");
  // A value that has no entry gives an empty name, not a failure.
  EXPECT_EQ(option.GetEnumeration().GetName(5), "");
  ASSERT_TRUE(info.GetConfigurationOption(9, option));
  EXPECT_EQ(option.GetType(), Info::kRangedInteger);
  EXPECT_EQ(option.GetRange().GetLow(), 1);
  EXPECT_EQ(option.GetRange().GetHigh(), 65535);
  ASSERT_TRUE(info.GetConfigurationOption(7, option));
  EXPECT_EQ(option.GetType(), Info::kIPAddress);
  ASSERT_TRUE(info.GetConfigurationOption(13, option));
  EXPECT_EQ(option.GetType(), Info::kString);
  // A range without "High", an enumeration without entries, an unknown kind.
  for (int nId : {10, 11, 12}) EXPECT_FALSE(info.GetConfigurationOption(nId, option)) << nId;

  Info::CProtocol protocol;
  ASSERT_TRUE(info.GetProtocol(0, protocol));
  Info::CProtocolOption protocolOption;
  ASSERT_TRUE(protocol.GetOption(0, protocolOption));
  EXPECT_TRUE(protocolOption.IsEditable());
  EXPECT_EQ(protocolOption.GetDefaultValue(), "38400");
  // "yes" is not "Yes".
  ASSERT_TRUE(protocol.GetOption(1, protocolOption));
  EXPECT_FALSE(protocolOption.IsEditable());
  // An option without "ID" is option -1.
  ASSERT_TRUE(protocol.GetOption(-1, protocolOption));
  EXPECT_EQ(protocolOption.GetDefaultValue(), "x");
  // A client keeps no server port; a server keeps it.
  ASSERT_TRUE(info.GetProtocol(28, protocol));
  EXPECT_EQ(protocol.GetMode(), Info::kClient);
  // The document says ServerPort "99" for this client, so the empty text shows that the attribute
  // was dropped on purpose and was not simply absent.
  EXPECT_EQ(protocol.GetServerPort(), "");
  ASSERT_TRUE(info.GetProtocol(7, protocol));
  EXPECT_EQ(protocol.GetServerPort(), "12345");
  // Without options, or with another mode, there is no protocol.
  EXPECT_FALSE(info.GetProtocol(8, protocol));
  EXPECT_FALSE(info.GetProtocol(9, protocol));

  // The serial and the coax protocol share the device number 5.
  ASSERT_TRUE(info.FindProtocol(Info::kCoax, 5, protocol));
  EXPECT_EQ(protocol.GetId(), 28);
  ASSERT_TRUE(info.FindProtocol(Info::kSerial, 5, protocol));
  EXPECT_EQ(protocol.GetId(), 0);
  // The type has to match as well as the number: the readable Ethernet protocol has the number 4,
  // so 5 finds nothing although two other protocols carry it.
  EXPECT_FALSE(info.FindProtocol(Info::kEthernet, 5, protocol));
  ASSERT_TRUE(info.FindCommunicationPort(Info::kEthernet, 0, port));
  EXPECT_EQ(port.GetId(), 2);
  // The coax port with value 0 was port 6, which was passed over for its type, and port 7 has
  // value 1. The serial and Ethernet ports with value 0 must not be given instead.
  EXPECT_FALSE(info.FindCommunicationPort(Info::kCoax, 0, port));
}

// ReadFile does not clear the object. The second document replaces port 0, adds port 40 and leaves
// ports 2 and 7 from the first one in place.
TEST(GatewayConfigurationInformation, ASecondDocumentAddsAndReplaces) {
  Info info;
  ASSERT_TRUE(info.ReadFile(pindral_test::WriteTemp("a.xml", Document(Info::kRootName, kPorts)).c_str()));
  ASSERT_TRUE(info.ReadFile(
      pindral_test::WriteTemp("b.xml", Document(Info::kRootName,
                                                "<CommunicationPorts><Port ID=\"0\" Name=\"Renamed\" "
                                                "Type=\"Serial\" Value=\"0\"/><Port ID=\"40\" Name=\"New\" "
                                                "Type=\"Serial\" Value=\"9\"/></CommunicationPorts>"))
          .c_str()));
  Info::CCommunicationPort port;
  ASSERT_TRUE(info.GetCommunicationPort(0, port));
  EXPECT_EQ(port.GetName(), "Renamed");
  // Walk order: bucket 0 holds 0, 2 and 7 (7 newest), bucket 2 holds 40.
  EXPECT_EQ(PortIds(info), (std::vector<int>{7, 2, 0, 40}));
}

// The shipped document names every port of both gateway models, every
// protocol and option the default ports carry, and the option names the
// options dialog reacts to.
TEST(GatewayConfigurationInformation, TheShippedDocumentCoversTheDefaultGateways) {
  Info info;
  ASSERT_TRUE(info.ReadFile(pindral_test::Shipped("PindralConfigurationInformation.xml").c_str()));
  // Both tables are indexed by port number. The values count up within a type: the serial ports 0,
  // 1, 4 and 5 have 0 to 3, the Ethernet ports 2 and 3 have 0 and 1, and so do the coax ports 6
  // and 7.
  const int kTypes[8] = {Info::kSerial, Info::kSerial, Info::kEthernet, Info::kEthernet,
                         Info::kSerial, Info::kSerial, Info::kCoax,     Info::kCoax};
  const int kValues[8] = {0, 1, 0, 1, 2, 3, 0, 1};
  for (int n = 0; n < 8; ++n) {
    Info::CCommunicationPort port;
    ASSERT_TRUE(info.GetCommunicationPort(n, port)) << n;
    EXPECT_EQ(port.GetType(), kTypes[n]) << n;
    EXPECT_EQ(port.GetValue(), kValues[n]) << n;
    CPindralPort defaults = CPindralConfig::MakeDefaultPort(n);
    for (int i = 0; i < defaults.GetProtocolCount(); ++i) {
      CPindralProtocol protocol;
      defaults.GetProtocol(i, protocol);
      Info::CProtocol definition;
      // Asserted, because the checks below would otherwise compare against an empty definition.
      ASSERT_TRUE(info.GetProtocol(protocol.GetProtocolId(), definition)) << protocol.GetProtocolId();
      EXPECT_EQ(definition.GetPortType(), kTypes[n]) << protocol.GetProtocolId();
      for (const auto& [nOption, value] : protocol.GetOptions()) {
        Info::CProtocolOption option;
        ASSERT_TRUE(definition.GetOption(nOption, option)) << protocol.GetProtocolId() << "/" << nOption;
        // The defaults exist twice, in MakeDefaultPort and in the shipped document. A default
        // changed in one place has to be changed in the other, or this fails with the protocol and
        // option number.
        EXPECT_EQ(option.GetDefaultValue(), value) << protocol.GetProtocolId() << "/" << nOption;
      }
    }
  }
  // These serial protocols and the coax protocol 29 are asked for by id, whether or not a default
  // port carries them.
  for (int nId : {1, 2, 22, 23, 24, 25}) {
    Info::CProtocol definition;
    ASSERT_TRUE(info.GetProtocol(nId, definition)) << nId;
    EXPECT_EQ(definition.GetPortType(), Info::kSerial) << nId;
  }
  Info::CProtocol coax;
  ASSERT_TRUE(info.GetProtocol(29, coax));
  EXPECT_EQ(coax.GetPortType(), Info::kCoax);
  // Options 0 to 12 are the numbers that CPindralWriter takes its values from.
  for (int nId = 0; nId <= 12; ++nId) {
    Info::CConfigurationOption option;
    EXPECT_TRUE(info.GetConfigurationOption(nId, option)) << nId;
  }
  const std::pair<int, const char*> names[] = {
      {7, "Primary Server Address"}, {8, "Backup Server Address"}, {10, "Maximum Clients"}};
  for (const auto& [nId, name] : names) {
    Info::CConfigurationOption option;
    ASSERT_TRUE(info.GetConfigurationOption(nId, option));
    // Compared letter by letter, so rewording one of these names in the document fails here.
    EXPECT_EQ(option.GetName(), name);
  }
}

}  // namespace
