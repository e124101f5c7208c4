/*
 * Checks how a gateway configuration is stored, completed on loading, searched and compared. Byte
 * streams are built by hand with small little-endian writers, or taken from a real store, and then
 * read back through an archive as tagged object records. Loading creates a fresh object and copies
 * it over the target, so nothing the target held before survives. Strict loading is used where a
 * stream must be read without a tolerated deviation, and lenient loading where an unknown schema
 * may pass. The remaining tests work on configurations in memory, with ports and protocols made by
 * the shared test helpers.
 */
#include "editor/model/families/pindral/PindralConfig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "editor/base/support/testing/StoredRecordTest.h"
#include "editor/model/families/pindral/tests/PindralRecordsTestSupport.h"
#include "platform/core/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/Exception.h"

namespace {

// ---- hand-built object records

void Put16(StoredBytes& b, unsigned v) {
  // Low byte first, so 0x0105 is stored as 05 01. Bits above the sixteenth are dropped.
  b.push_back(static_cast<BYTE>(v));
  b.push_back(static_cast<BYTE>(v >> 8));
}
void Put32(StoredBytes& b, unsigned v) {
  // The low word goes first, which makes 0xC0A86401 the bytes 01 64 A8 C0.
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// New-class tag, schema, name.
void ClassRecord(StoredBytes& b, const std::string& name, unsigned schema) {
  // This form suits only the first object of a class in an archive. Later objects of that class
  // carry a short reference to this record instead of the name. The name is preceded by its length
  // as a word and has no terminating zero.
  Put16(b, 0xFFFF);
  Put16(b, schema);
  Put16(b, static_cast<unsigned>(name.size()));
  b.insert(b.end(), name.begin(), name.end());
}

// The configuration as the panels and frames store it: an object record.
void SerializeTagged(CPindralConfig& config, CArchive& ar) {
  // One function serves both directions, so the round-trip helper can call it for storing and for
  // loading.
  if (ar.IsStoring()) {
    ar.WriteObject(&config);
    return;
  }
  // The archive creates the object and the caller owns it. The smart pointer frees it after the
  // copy, also when the copy throws.
  std::unique_ptr<CPindralConfig> p(
      static_cast<CPindralConfig*>(ReadOwnedObject(ar, RUNTIME_CLASS(CPindralConfig), "test", "config")));
  config = *p;
}

// Not strict unless asked. The flag goes on to LoadFromBytes, where it makes a schema that is not
// known an error.
std::unique_ptr<CPindralConfig> LoadTagged(const StoredBytes& bytes, BOOL bStrict = FALSE) {
  auto config = std::make_unique<CPindralConfig>();
  LoadFromBytes(bytes, [&](CArchive& ar) { SerializeTagged(*config, ar); }, bStrict);
  return config;
}

// What schema 1 does not hold must come out as the defaults: the FTP user name, both flags and the
// SNMP data.
TEST(PindralConfig, SchemaOneConfigurationIsCompleted) {
  // Port 2 with protocol 3, then the system info; nothing else in schema 1.
  StoredBytes b;
  ClassRecord(b, "CPindralConfig", 1);
  Put16(b, 1);  // port count
  Put16(b, 2);  // port number
  ClassRecord(b, "CPindralPort", 1);
  Put16(b, 1);  // protocol count
  ClassRecord(b, "CPindralProtocol", 1);
  Put16(b, 0);  // no options
  Put32(b, 3);  // protocol ID
  Put32(b, 2);  // port ID
  ClassRecord(b, "CPindralSystemInfo", 1);
  CPindralSystemInfo info;
  // A frame ID that is not the default shows that the system info was really read from the stream.
  info.SetFrameId(12);
  // Serialize is called directly and writes the fields alone, which is why the class record is put
  // in front by hand.
  const StoredBytes infoBody = StoreToBytes([&](CArchive& ar) { info.Serialize(ar); });
  b.insert(b.end(), infoBody.begin(), infoBody.end());

  std::unique_ptr<CPindralConfig> config = LoadTagged(b, TRUE);
  EXPECT_EQ(std::string(config->GetFtpUserName()), "norvex");
  EXPECT_EQ(config->IsPindralDevice(), 1);
  EXPECT_EQ(config->GetModelFlag(), 1);
  EXPECT_TRUE(config->GetSnmpData() == CPindralConfig().GetSnmpData());
  EXPECT_EQ(config->GetSystemInfo().GetFrameId(), 12);
  // The stored protocol stays first, and the missing ones of 12, 13, 16 and 17 are appended in
  // that order.
  EXPECT_EQ(pindral_test::ProtocolIds(*config, 2), (std::vector<int>{3, 12, 13, 16, 17}));
}

// Completion wants 12, 13, 16 and 17 on port 2, but an equivalent counts as present. With 28
// there, 16 is not added and the result is 28, 12, 13, 17.
TEST(PindralConfig, CompletionRules) {
  struct Case {
    const char* what;
    std::vector<int> port2;
    std::vector<int> expected;
  } cases[] = {
      {"28 stands for 16", {28}, {28, 12, 13, 17}},
      {"29 stands for 17", {29}, {29, 12, 13, 16}},
      {"all there", {12, 13, 16, 17}, {12, 13, 16, 17}},
  };
  for (const Case& c : cases) {
    CPindralConfig config;
    CPindralPort port;
    port.SetPortId(2);
    for (int id : c.port2) port.AddProtocol(pindral_test::Protocol(id, {}));
    config.SetPort(2, port);
    // Called directly here, while the option checks further down reach completion by way of a
    // load.
    config.AddMissingProtocols();
    EXPECT_EQ(pindral_test::ProtocolIds(config, 2), c.expected) << c.what;
  }

  // Option 11: added where missing on 6/7 (port 2) and 1/2 (ports 0, 1); "5" kept.
  CPindralConfig config;
  // Protocol 5 on this port and protocol 1 on port 4 are counter-examples: neither may receive
  // option 11, as the rule depends on port and protocol together.
  config.SetPort(2, pindral_test::Port(2, {pindral_test::Protocol(6, {{11, "5"}}), pindral_test::Protocol(7, {}),
                                           pindral_test::Protocol(5, {})}));
  config.SetPort(0, pindral_test::Port(0, {pindral_test::Protocol(1, {})}));
  config.SetPort(1, pindral_test::Port(1, {pindral_test::Protocol(2, {{11, "3"}})}));
  config.SetPort(4, pindral_test::Port(4, {pindral_test::Protocol(1, {})}));
  // Through a store and load, with the Pindral-device flag set.
  config = *LoadTagged(StoreToBytes([&](CArchive& ar) { SerializeTagged(config, ar); }), TRUE);
  // The text "unset" survives when GetOption finds nothing, which tells a missing option from one
  // stored as "0". The indexes still fit after the load because completion appends its protocols
  // behind those already there.
  auto option11 = [&](int nPort, int nIndex) {
    CPindralPort port;
    CPindralProtocol p;
    config.GetPort(nPort, port);
    port.GetProtocol(nIndex, p);
    CString v = "unset";
    p.GetOption(11, v);
    return std::string(v);
  };
  EXPECT_EQ(option11(2, 0), "5");
  EXPECT_EQ(option11(2, 1), "0");
  EXPECT_EQ(option11(2, 2), "unset");
  EXPECT_EQ(option11(0, 0), "0");
  EXPECT_EQ(option11(1, 0), "3");
  EXPECT_EQ(option11(4, 0), "unset");

  // A panel's gateway part (flag 0) is not completed.
  CPindralConfig part;
  // The flag is stored behind the ports, in the tail of the record, so whether to complete them is
  // known only once that tail has been read.
  part.SetPindralDevice(0);
  part.SetPort(2, pindral_test::Port(2, {pindral_test::Protocol(3, {})}));
  part = *LoadTagged(StoreToBytes([&](CArchive& ar) { SerializeTagged(part, ar); }), TRUE);
  EXPECT_EQ(pindral_test::ProtocolIds(part, 2), (std::vector<int>{3}));
}

// Name servers come from options 7 and 8 of protocol 5, and only where option 6 is exactly "1".
// Port 2 is read for both models, port 3 for model 0 alone.
TEST(PindralConfig, NameServers) {
  struct Case {
    const char* what;
    int model;
    std::vector<CPindralPort> ports;
    std::vector<std::string> expected;
  } cases[] = {
      {"no ports 2 and 3", 0, {pindral_test::Port(0, {pindral_test::Protocol(5, {{6, "1"}, {7, "10.0.0.1"}})})}, {}},
      {"enabled client",
       1,
       {pindral_test::Port(2, {pindral_test::Protocol(5, {{6, "1"}, {7, "10.0.0.1"}, {8, "10.0.0.2"}})})},
       {"10.0.0.1", "10.0.0.2"}},
      {"\"01\" is not enabled",
       1,
       {pindral_test::Port(2, {pindral_test::Protocol(5, {{6, "01"}, {7, "10.0.0.1"}})})},
       {}},
      {"skips empty, 0.0.0.0 and case twins",
       1,
       {pindral_test::Port(2, {pindral_test::Protocol(5, {{6, "1"}, {7, "gw.Example"}, {8, "0.0.0.0"}}),
                               pindral_test::Protocol(5, {{6, "1"}, {7, ""}, {8, "GW.example"}}),
                               pindral_test::Protocol(5, {{6, "1"}, {8, "h2"}})})},
       {"gw.Example", "h2"}},
      {"model 1 ignores port 3",
       1,
       {pindral_test::Port(3, {pindral_test::Protocol(5, {{6, "1"}, {7, "10.0.0.3"}})})},
       {}},
      {"model 0 reads port 3",
       0,
       {pindral_test::Port(3, {pindral_test::Protocol(5, {{6, "1"}, {7, "10.0.0.3"}})})},
       {"10.0.0.3"}},
  };
  for (const Case& c : cases) {
    CPindralConfig config;
    config.SetModelFlag(c.model);
    for (const CPindralPort& port : c.ports) config.SetPort(port.GetPortId(), port);
    CStringArray servers;
    // An entry left from earlier must be gone afterwards, so the call has to empty the array
    // before it fills it.
    servers.Add("stale");
    // The return value is the number of servers put into the array, 0 when there are none.
    EXPECT_EQ(config.GetNameServers(servers), static_cast<int>(c.expected.size())) << c.what;
    std::vector<std::string> got;
    for (INT_PTR i = 0; i < servers.GetSize(); ++i) got.push_back(std::string(servers[i]));
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

TEST(PindralConfig, PortsProtocolsAndMatrixTests) {
  CPindralPort port = pindral_test::Port(2, {pindral_test::Protocol(3, {})});
  // Filled with a recognisable ID, so that a failed GetProtocol can be seen to leave its output
  // alone.
  CPindralProtocol out = pindral_test::Protocol(99, {{1, "x"}});
  EXPECT_FALSE(port.GetProtocol(-1, out));
  // With one protocol the only valid index is 0; an index equal to the count is already out of
  // range.
  EXPECT_FALSE(port.GetProtocol(1, out));
  EXPECT_EQ(out.GetProtocolId(), 99);
  // SetProtocol replaces an existing entry and does not append: the index just past the end
  // throws.
  EXPECT_THROW(port.SetProtocol(1, out), CInvalidArgException);
  // Clearing the protocols also resets the port ID to -1, so a port used again needs its ID set
  // once more.
  port.RemoveAllProtocols();
  EXPECT_EQ(port.GetPortId(), -1);
  EXPECT_EQ(port.GetProtocolCount(), 0);

  // The order in which options were set does not count in the comparison, but the case of their
  // values does.
  CPindralProtocol a = pindral_test::Protocol(1, {{1, "x"}, {2, ""}});
  CPindralProtocol b = pindral_test::Protocol(1, {{2, ""}, {1, "x"}});
  EXPECT_TRUE(a == b);
  b.SetOption(1, "X");
  EXPECT_TRUE(a != b);

  CPindralConfig config;
  EXPECT_FALSE(config.HasMatrixProtocol());
  config.SetPort(0, pindral_test::Port(0, {}));
  // Protocol 23 answers the first question but not the second. Protocols 0 and 25 on port 4 leave
  // the second at false, and 24 on port 5 turns it to true.
  config.SetPort(1, pindral_test::Port(1, {pindral_test::Protocol(23, {})}));
  EXPECT_TRUE(config.HasMatrixProtocol());
  EXPECT_FALSE(config.HasMatrixIdProtocol());
  config.SetPort(4, pindral_test::Port(4, {pindral_test::Protocol(0, {}), pindral_test::Protocol(25, {})}));
  EXPECT_FALSE(config.HasMatrixIdProtocol());
  config.SetPort(5, pindral_test::Port(5, {pindral_test::Protocol(24, {})}));
  EXPECT_TRUE(config.HasMatrixIdProtocol());
}

// Equality includes the FTP user name, while CompareConfiguration leaves it out of its result and
// reports it through the flag.
TEST(PindralConfig, FtpUserOnlyDifference) {
  CPindralConfig a, b;
  b.SetFtpUserName("NORVEX");
  EXPECT_FALSE(a == b);
  // Preset to the opposite of what is expected. The flag is false when the second call starts, so
  // that call must write it too, even though its own result is FALSE.
  bool same = true;
  EXPECT_TRUE(a.CompareConfiguration(b, &same));
  EXPECT_FALSE(same);
  b.SetFtpUserName("norvex");
  b.GetSystemInfo().SetTimeZoneId(3);
  EXPECT_FALSE(a.CompareConfiguration(b, &same));
  EXPECT_TRUE(same);

  // Copies are deep.
  a.SetPort(2, CPindralConfig::MakeDefaultPort(2));
  CPindralConfig c(a);
  EXPECT_TRUE(c == a);
  // Replaces port 2 in the copy only; the source must still have its nine default protocols.
  c.SetPort(2, pindral_test::Port(2, {}));
  EXPECT_TRUE(c != a);
  EXPECT_EQ(pindral_test::ProtocolIds(a, 2).size(), 9u);
}

TEST(PindralConfig, SecondModelPorts) {
  CPindralConfig config;
  for (int n : {0, 1, 2}) config.SetPort(n, CPindralConfig::MakeDefaultPort(n));
  // Port 3 exists but is empty, and its protocols must come out the same as those of port 2.
  config.SetPort(3, pindral_test::Port(3, {}));
  config.AddSecondModelPorts();
  EXPECT_EQ(config.GetPortCount(), 8);
  EXPECT_EQ(pindral_test::ProtocolIds(config, 3), pindral_test::ProtocolIds(config, 2));
  EXPECT_EQ(pindral_test::ProtocolIds(config, 4), (std::vector<int>{0}));
  EXPECT_EQ(pindral_test::ProtocolIds(config, 7), (std::vector<int>{28}));
  CPindralPort coax;
  CPindralProtocol p;
  // Port 6 is looked at more closely: the first protocol of the default port carries option 12
  // with a value of its own.
  config.GetPort(6, coax);
  coax.GetProtocol(0, p);
  CString baud;
  EXPECT_TRUE(p.GetOption(12, baud));
  EXPECT_EQ(std::string(baud), "41660");
  // Eight ports: nothing happens.
  config.SetPort(4, pindral_test::Port(4, {}));
  // Port 4 was emptied just before. It stays empty, because a configuration that already has eight
  // ports is left as it is.
  config.AddSecondModelPorts();
  EXPECT_EQ(pindral_test::ProtocolIds(config, 4), std::vector<int>{});
}

TEST(PindralConfig, StoredForms) {
  CPindralConfig config;
  config.SetModelFlag(0);
  for (int n = 0; n < 8; ++n) config.SetPort(n, CPindralConfig::MakeDefaultPort(n));
  config.GetSystemInfo().SetConfigMacAddress("00:11:22:33:44:55");
  // Only the low byte of a DIP switch is kept, which matches the single byte it takes in the
  // stored record: 0x1A5 becomes 0xA5.
  config.GetSystemInfo().SetTopDipSwitch(0x1A5);
  EXPECT_EQ(config.GetSystemInfo().GetTopDipSwitch(), 0xA5);
  EXPECT_TRUE(StoredRoundTrip(config, [] { return CPindralConfig(); }, SerializeTagged));

  // Two configurations in one archive: each class name once, two objects.
  CPindralConfig second(config);
  second.SetFtpUserName("ops");
  // Both objects go through the same archive, since class names are shared only within one
  // archive.
  const StoredBytes both = StoreToBytes([&](CArchive& ar) {
    ar.WriteObject(&config);
    ar.WriteObject(&second);
  });
  const std::string text(both.begin(), both.end());
  for (const char* name : {"CPindralConfig", "CPindralPort", "CPindralProtocol", "CPindralSystemInfo"}) {
    // Each name is preceded by its length word; no name is part of another.
    std::string record(1, static_cast<char>(std::strlen(name)));
    // The length word is stored low byte first and the names are shorter than 256, so its second
    // byte is zero.
    record += '\0';
    record += name;
    std::size_t count = 0;
    for (std::size_t at = text.find(record); at != std::string::npos; at = text.find(record, at + 1)) ++count;
    EXPECT_EQ(count, 1u) << name;
  }
  CPindralConfig loaded1, loaded2;
  // Read in one session and in the order written: the second object's class references point to
  // records met while reading the first.
  LoadFromBytes(both, [&](CArchive& ar) {
    SerializeTagged(loaded1, ar);
    SerializeTagged(loaded2, ar);
  }, TRUE);
  EXPECT_TRUE(loaded1 == config);
  EXPECT_TRUE(loaded2 == second);
}

// A configuration without ports as written out by hand: its object record
// (schema 5), no ports, the system info's object record with its 21 fields
// in their stored order, then the tail of schema 5: the FTP user name, the
// SNMP data in its own form, the Pindral-device flag and the model flag.
TEST(PindralConfig, SystemInfoAndTheTailOfSchema5WrittenOutByHand) {
  // Each active value differs from its configured partner, as firmware does from FPGA, so two
  // fields stored in the wrong order would show in the bytes.
  CPindralConfig config;
  CPindralSystemInfo& info = config.GetSystemInfo();
  info.SetBackPanelType(3);
  info.SetBackPanelVersion(4);
  info.SetBackPanelDescription("Back");
  info.SetTopDipSwitch(0x11);
  info.SetMiddleDipSwitch(0x22);
  info.SetBottomDipSwitch(0x33);
  info.SetFirmwareVersion(0x0105);
  info.SetFpgaVersion(0x0201);
  info.SetActiveGateway(0x0A000001);
  info.SetConfigGateway(0xC0A86401);
  info.SetActiveIpAddress(0x0A000005);
  info.SetConfigIpAddress(0xC0A864FA);
  info.SetActiveMacAddress("AA");
  info.SetConfigMacAddress("BB");
  info.SetName("Gate");
  info.SetFrameId(12);
  info.SetActiveSubnetMask(0xFF000000);
  info.SetConfigSubnetMask(0xFFFFFF00);
  info.SetTimeServerAddress(0x0A000009);
  info.SetTimeServerTimeout(4000);
  info.SetTimeZoneId(3);
  config.SetFtpUserName("ops");
  config.SetModelFlag(0);

  StoredBytes expected;
  ClassRecord(expected, "CPindralConfig", 5);
  Put16(expected, 0);  // no ports
  // The system info is an object of its own inside the configuration, with its own class record
  // and schema number.
  ClassRecord(expected, "CPindralSystemInfo", 1);
  // Short texts are stored as one length byte and the characters. This form holds only below 255
  // characters.
  auto text = [&expected](const std::string& t) {
    expected.push_back(static_cast<BYTE>(t.size()));
    expected.insert(expected.end(), t.begin(), t.end());
  };
  Put32(expected, 3);  // back-panel type, version, description
  Put32(expected, 4);
  text("Back");
  // The DIP switches take one byte each, unlike the numbers around them, which take four.
  expected.push_back(0x11);  // top, middle, bottom DIP switch
  expected.push_back(0x22);
  expected.push_back(0x33);
  Put32(expected, 0x0105);  // firmware, FPGA
  Put32(expected, 0x0201);
  Put32(expected, 0x0A000001);  // active gateway, configured gateway
  Put32(expected, 0xC0A86401);
  Put32(expected, 0x0A000005);  // active IP address, configured IP address
  Put32(expected, 0xC0A864FA);
  text("AA");  // active and configured MAC address, device name
  text("BB");
  text("Gate");
  Put32(expected, 12);          // frame ID
  Put32(expected, 0xFF000000);  // active subnet mask, configured subnet mask
  Put32(expected, 0xFFFFFF00);
  Put32(expected, 0x0A000009);  // time server, its timeout, the time zone
  Put32(expected, 4000);
  Put32(expected, 3);
  text("ops");
  // Taken from the SNMP data's own Serialize, so this test fixes where that block lies and not
  // what is in it.
  const StoredBytes snmp = StoreToBytes([&](CArchive& ar) { config.GetSnmpData().Serialize(ar); });
  expected.insert(expected.end(), snmp.begin(), snmp.end());
  Put32(expected, 1);  // a gateway's own configuration
  Put32(expected, 0);  // the second model
  EXPECT_EQ(StoreToBytes([&](CArchive& ar) { SerializeTagged(config, ar); }), expected);
}

TEST(PindralConfig, DamagedAndOtherSchemas) {
  // A system info of schema 2 loads as all defaults.
  StoredBytes info;
  // The record ends after the class name: with an unknown schema no field may be read, or the load
  // would run past the end.
  ClassRecord(info, "CPindralSystemInfo", 2);
  CPindralSystemInfo changed;
  changed.SetFrameId(5);
  LoadFromBytes(info, [&](CArchive& ar) {
    std::unique_ptr<CPindralSystemInfo> p(static_cast<CPindralSystemInfo*>(
        ReadOwnedObject(ar, RUNTIME_CLASS(CPindralSystemInfo), "test", "info")));
    changed = *p;
  });
  EXPECT_TRUE(changed == CPindralSystemInfo());
  // The lenient load above accepts the same bytes; strict loading refuses them. The delete keeps
  // the object from leaking should no exception come.
  EXPECT_THROW(LoadFromBytes(info, [&](CArchive& ar) {
    delete ReadOwnedObject(ar, RUNTIME_CLASS(CPindralSystemInfo), "test", "info");
  }, TRUE), CArchiveException);

  // A configuration of schema 6 reads its ports only (an error when strict).
  StoredBytes six;
  ClassRecord(six, "CPindralConfig", 6);
  Put16(six, 0);
  CPindralConfig config;
  // Set to show that the target's old name does not survive the load.
  config.SetFtpUserName("kept");
  LoadFromBytes(six, [&](CArchive& ar) { SerializeTagged(config, ar); });
  EXPECT_EQ(std::string(config.GetFtpUserName()), "norvex");  // a fresh object was read
  EXPECT_THROW(LoadTagged(six, TRUE), CArchiveException);

  // A port that refers back to an object read before, a stored null port,
  // and a port count beyond the bytes are refused.
  StoredBytes backRef;
  ClassRecord(backRef, "CPindralConfig", 5);
  Put16(backRef, 1);
  Put16(backRef, 2);
  Put16(backRef, 0x0001);  // object 1: the configuration itself
  StoredBytes null = backRef;
  // The last two bytes are the object's tag, low byte first. Zeroing the lower one turns 0x0001
  // into 0, the tag of a null pointer.
  null[null.size() - 2] = 0;
  StoredBytes huge;
  ClassRecord(huge, "CPindralConfig", 5);
  // 0xFFFE is the largest count that fits in the single word; 0xFFFF would announce a longer one.
  Put16(huge, 0xFFFE);
  // These loads are not strict, so such damage is refused in the lenient mode as well.
  for (const StoredBytes* bytes : {&backRef, &null, &huge}) {
    EXPECT_THROW(LoadTagged(*bytes), CArchiveException);
  }
}

}  // namespace
