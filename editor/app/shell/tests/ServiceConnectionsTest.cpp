// The engine's connection settings through the router service: the
// document on a real engine host saves its serial, modem, IP or demo
// settings as connection entries and loads them back into the engine; the
// service's log shows what was sent. The document's commands as rows of the
// configuration.
#include <gmock/gmock.h>

#include "common/RouterServiceInterfaces.h"
#include "editor/app/shell/tests/SadiraDocFixture.h"
#include "editor/comm/bridge/DefinedData.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_CommandString.h"
#include "engine/service/ServiceActivation.h"
#include "tools/routersvc/testing/RouterServiceProcess.h"
#include "tools/routersvc/testing/ServiceColumns.h"

namespace {

using routersvc::test::IntColumn;
using routersvc::test::IntsOf;
using routersvc::test::LoggedCall;
using routersvc::test::TextColumn;
using routersvc::test::LogValue;
using ::testing::ElementsAre;

// Returns a copy with plain int elements, so it can take a value out of a temporary call log, as
// in Ints(m_service.Calls(...).at(1).args.at(3)).
std::vector<int> Ints(const LogValue& v) { return std::vector<int>(v.ints.begin(), v.ints.end()); }
// Returns a reference into the logged value, so the LoggedCall must outlive it. Tests that keep
// the reference first hold the call in a local.
const std::vector<std::string>& Texts(const LogValue& v) { return v.texts; }
std::string Str(const CString& s) { return static_cast<LPCTSTR>(s); }

// The defined data's connection types and protocol as the service seeds
// them.
constexpr int kSerialXY = 1, kNetworkXY = 2, kRemote = 3, kDemo = 4;

// Joins a running service process and an engine-backed document. Each test moves settings between
// the two through m_device and reads the service's call log to see what a save sent.
class ServiceConnectionsTest : public SadiraDocFixture {
 protected:
  // The service runs before the first CreateServiceObject asks for one of its objects. A failed
  // ASSERT here makes gtest skip the test body, but TearDown still runs.
  void SetUp() override {
    SadiraDocFixture::SetUp();
    std::string error;
    m_serviceDir = testenv::MakeTempDir("service");
    ASSERT_TRUE(m_service.Start(m_serviceDir, error)) << error;
    CComPtr<IEngineConfiguration> ec;
    ASSERT_EQ(CreateServiceObject("Ormisto.EngineConfiguration", &ec), S_OK);
    VARIANT ids;
    // Every column holds one element, so exactly one configuration is added and IntsOf(ids).at(0)
    // below is its id. The command tests also use that id as the owner of their rows.
    ec->AddConfigurations(&ids, TextColumn({"Studio"}), TextColumn({""}), IntColumn({16}), IntColumn({0}),
                          TextColumn({""}), IntColumn({0}));
    ASSERT_EQ(CreateServiceObject("Ormisto.Device", &m_device), S_OK);
    m_configuration = IntsOf(ids).at(0);
    m_device->SetConfiguration(m_configuration);
    CComPtr<IDefinedData> data;
    ASSERT_EQ(CreateServiceObject("Ormisto.DefinedData", &data), S_OK);
    ASSERT_TRUE(m_doc->GetDefinedData().Load(data.get()));
    StartDefaultDatabase();
  }
  void TearDown() override {
    m_service.Stop();
    SadiraDocFixture::TearDown();
  }
  // Writes connection entries as a save of another program would.
  std::vector<int> AddEntries(const std::vector<int>& types, const std::vector<int>& next,
                              const std::vector<std::string>& addresses, const std::vector<std::string>& bauds,
                              int retries = 0) {
    // All columns must have one element per entry, so the constant ones are built to the length of
    // types. The caller has to give next, addresses and bauds in that same length.
    const std::size_t n = types.size();
    VARIANT ids;
    m_device->AddConnections(&ids, IntColumn(types), IntColumn(std::vector<int>(n, 1)),
                             IntColumn(std::vector<int>(n, retries)), IntColumn(next), TextColumn(addresses),
                             TextColumn(std::vector<std::string>(n, "")), TextColumn(bauds),
                             TextColumn(std::vector<std::string>(n, "")), IntColumn(std::vector<int>(n, 0)),
                             TextColumn(std::vector<std::string>(n, "")), TextColumn(std::vector<std::string>(n, "")));
    // One id per entry, in the order of types; empty input gives an empty result, which the "no
    // entry" case relies on.
    return IntsOf(ids);
  }
  // Reads the engine's table in index order, so comparisons with ElementsAre check the order of
  // the addresses as well as their presence. The count starts at 0, which gives an empty list for
  // an empty table.
  std::vector<std::string> EngineAddresses() const {
    int n = 0;
    m_doc->GetIpAddressCount(n);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      CString address;
      m_doc->GetIpAddress(address, i);
      out.emplace_back(static_cast<LPCTSTR>(address));
    }
    return out;
  }

  routersvc::test::CRouterServiceProcess m_service;
  std::string m_serviceDir;
  CComPtr<IDevice> m_device;
  int m_configuration = 0;
};

// Five saves run in one test and the log keeps growing, so AddConnections calls 0 to 4 are the
// three addresses, the single address, the modem, the serial port and demo mode. A save inserted
// in between shifts every later index.
TEST_F(ServiceConnectionsTest, SavedSettingsComeBackIntoTheEngine) {
  // Three IP addresses: three entries, then their chain by the service's ids.
  ASSERT_TRUE(m_doc->SetConnectionType(2));
  // Starts from an empty table, so the expected lists hold just the addresses added here.
  ASSERT_TRUE(m_doc->ClearIpAddresses());
  for (const char* a : {"10.0.0.1", "10.0.0.2", "10.0.0.3"}) ASSERT_TRUE(m_doc->AddIpAddress(a));
  ASSERT_TRUE(m_doc->SetIpRetries(3));
  ASSERT_TRUE(m_doc->SaveConnectionSettingsToService(m_device.get()));
  const LoggedCall add = m_service.Calls("AddConnections").at(0);
  EXPECT_THAT(Ints(add.args.at(0)), ElementsAre(kNetworkXY, kNetworkXY, kNetworkXY));
  // The new entries have no ids yet, so the chain is first sent as zero-based positions within the
  // batch: entry 0 points to 1, entry 1 to 2, and the last ends with -1.
  EXPECT_THAT(Ints(add.args.at(3)), ElementsAre(1, 2, -1));
  EXPECT_THAT(Texts(add.args.at(5)), ElementsAre("52112", "52112", "52112"));
  // The log keeps the returned ids in out and numbers args without them, so args.at(0) of
  // AddConnections is the type column.
  const std::vector<int> ids = Ints(add.out.at(0));
  const LoggedCall update = m_service.Calls("UpdateConnections").at(0);
  // UpdateConnections takes the ids as its first input, which moves each column up by one: next is
  // argument 4 here and 3 in AddConnections. With ids 11, 12, 13 the column would read 12, 13, -1.
  EXPECT_THAT(Ints(update.args.at(4)), ElementsAre(ids[1], ids[2], -1));
  // Without this the addresses left from before the save could satisfy the check even if the load
  // did nothing.
  ASSERT_TRUE(m_doc->ClearIpAddresses());
  ASSERT_TRUE(m_doc->LoadConnectionSettingsFromService(m_device.get()));
  EXPECT_THAT(EngineAddresses(), ElementsAre("10.0.0.1", "10.0.0.2", "10.0.0.3"));
  int retries = 0;
  m_doc->GetIpRetries(retries);
  EXPECT_EQ(retries, 3);

  // One address: next -1 and no update.
  ASSERT_TRUE(m_doc->ClearIpAddresses());
  ASSERT_TRUE(m_doc->AddIpAddress("10.0.0.9"));
  ASSERT_TRUE(m_doc->SaveConnectionSettingsToService(m_device.get()));
  EXPECT_THAT(Ints(m_service.Calls("AddConnections").at(1).args.at(3)), ElementsAre(-1));
  // Still the one update of the first save: a lone entry's -1 is the same as a position and as an
  // id, so no second pass is needed.
  EXPECT_EQ(m_service.Calls("UpdateConnections").size(), 1u);

  // A modem: its port and baud, and its seven rows with dial mode 1 for "P".
  ASSERT_TRUE(m_doc->SetConnectionType(1));
  // The engine counts ports from zero while the stored text counts from one: 2 is saved as "COM3".
  // The baud code 7 below becomes "19200".
  ASSERT_TRUE(m_doc->SetCommPort(2));
  ASSERT_TRUE(m_doc->SetBaudRateCode(7));
  ASSERT_TRUE(m_doc->SetPhoneNumber("5551234"));
  ASSERT_TRUE(m_doc->SetModemInitString("ATZ"));
  ASSERT_TRUE(m_doc->SetDialMode(TRUE));
  ASSERT_TRUE(m_doc->SetMaxRetries(4));
  ASSERT_TRUE(m_doc->SaveConnectionSettingsToService(m_device.get()));
  const LoggedCall modem = m_service.Calls("AddConnections").at(2);
  EXPECT_THAT(Ints(modem.args.at(0)), ElementsAre(kRemote));
  // A modem entry carries -1 in the column where AddEntries writes 1.
  EXPECT_THAT(Ints(modem.args.at(1)), ElementsAre(-1));
  EXPECT_THAT(Texts(modem.args.at(4)), ElementsAre("COM3"));
  EXPECT_THAT(Texts(modem.args.at(6)), ElementsAre("19200"));
  const LoggedCall rows = m_service.Calls("WriteProperties").back();
  EXPECT_THAT(Texts(rows.args.at(2)), ElementsAre("PhoneNumber", "InitString", "DialMode", "RedialMaxRetries",
                                                    "WaitPeriod", "PausePeriod", "WaitAfterConnect"));
  // The value kind is 2 for the two texts, phone number and init string, and 0 for the five
  // numbers.
  EXPECT_THAT(Ints(rows.args.at(3)), ElementsAre(2, 2, 0, 0, 0, 0, 0));
  EXPECT_EQ(Texts(rows.args.at(5)).at(2), "1");
  // The rows belong to the connection entry, not to the configuration: each names the id the
  // service has just returned for the modem.
  EXPECT_THAT(Ints(rows.args.at(1)), ::testing::Each(Ints(modem.out.at(0)).at(0)));
  // Port, phone number and dial mode get other values, so the checks on these three pass only if
  // the load restores them.
  ASSERT_TRUE(m_doc->SetCommPort(0));
  ASSERT_TRUE(m_doc->SetPhoneNumber("0"));
  ASSERT_TRUE(m_doc->SetDialMode(FALSE));
  ASSERT_TRUE(m_doc->LoadConnectionSettingsFromService(m_device.get()));
  EXPECT_EQ(m_doc->GetConnectionType(), 1);
  EXPECT_EQ(m_doc->GetCommPort(), 2);
  EXPECT_EQ(m_doc->GetBaudRateCode(), 7);
  CString phone;
  m_doc->GetPhoneNumber(phone);
  EXPECT_EQ(Str(phone), "5551234");
  EXPECT_TRUE(m_doc->GetDialMode());
  EXPECT_EQ(m_doc->GetMaxRetries(), 4);

  // Serial with a baud code outside the table: "38400".
  ASSERT_TRUE(m_doc->SetConnectionType(0));
  ASSERT_TRUE(m_doc->SetBaudRateCode(3));
  ASSERT_TRUE(m_doc->SaveConnectionSettingsToService(m_device.get()));
  const LoggedCall serial = m_service.Calls("AddConnections").at(3);
  EXPECT_THAT(Ints(serial.args.at(0)), ElementsAre(kSerialXY));
  EXPECT_THAT(Texts(serial.args.at(6)), ElementsAre("38400"));

  // Demo mode with IP: one demo entry; the load switches demo mode on and
  // keeps the connection type.
  ASSERT_TRUE(m_doc->SetConnectionType(2));
  ASSERT_TRUE(m_doc->SetDemoMode(TRUE));
  ASSERT_TRUE(m_doc->SaveConnectionSettingsToService(m_device.get()));
  // Demo mode takes precedence over connection type 2: the addresses still in the engine produce
  // no entries of their own.
  EXPECT_THAT(Ints(m_service.Calls("AddConnections").at(4).args.at(0)), ElementsAre(kDemo));
  ASSERT_TRUE(m_doc->SetDemoMode(FALSE));
  // Type 0 differs from the 2 in force at the save, so a load that also set the type would show
  // below.
  ASSERT_TRUE(m_doc->SetConnectionType(0));
  ASSERT_TRUE(m_doc->LoadConnectionSettingsFromService(m_device.get()));
  EXPECT_TRUE(m_doc->IsDemoMode());
  EXPECT_EQ(m_doc->GetConnectionType(), 0);
  m_doc->SetDemoMode(FALSE);
}

// One row of the table test. The four vectors are parallel, one element per stored entry, and
// result is what the load must return.
struct StoredEntries {
  const char* name;
  std::vector<int> types;
  std::vector<int> next;  // positions of the next entries, -1 for none
  std::vector<std::string> addresses;
  std::vector<std::string> bauds;
  bool result;
  std::vector<std::string> engineAddresses;
  int port;  // the engine's port after the load (zero-based), -1 not looked at
};

TEST_F(ServiceConnectionsTest, StoredEntriesTheEngineCanAndCannotTake) {
  // Each case starts with the port at 0, so an expected 0 means the load left it alone, while 3
  // for "COM4" shows the port was set before the baud text was refused. "COM256" gives 255, one
  // less than its number.
  const std::vector<StoredEntries> cases = {
      {"no entry", {}, {}, {}, {}, false, {}, -1},
      {"entries chained first, third, second", {kNetworkXY, kNetworkXY, kNetworkXY}, {2, -1, 1},
       {"10.0.0.1", "10.0.0.2", "10.0.0.3"}, {"", "", ""}, true, {"10.0.0.1", "10.0.0.3", "10.0.0.2"}, -1},
      {"a chain that comes back stops", {kNetworkXY, kNetworkXY}, {1, 0}, {"10.0.0.1", "10.0.0.2"}, {"", ""},
       true, {"10.0.0.1", "10.0.0.2"}, -1},
      {"a baud text outside the table fails after the port was set", {kSerialXY}, {0}, {"COM4"}, {"1200"}, false,
       {}, 3},
      {"a port text other than COM<n>", {kSerialXY}, {0}, {"LPT1"}, {"9600"}, false, {}, 0},
      {"a port text with more after the number", {kSerialXY}, {0}, {"COM2x"}, {"9600"}, false, {}, 0},
      // Ports are "COM1" and up: the engine refuses these, and so the load.
      {"port 0", {kSerialXY}, {0}, {"COM0"}, {"9600"}, false, {}, 0},
      {"a negative port", {kSerialXY}, {0}, {"COM-2"}, {"9600"}, false, {}, 0},
      {"the highest port the engine takes", {kSerialXY}, {0}, {"COM256"}, {"9600"}, true, {}, 255},
      {"an unknown connection type", {9}, {0}, {"COM1"}, {"9600"}, false, {}, -1},
  };
  for (const StoredEntries& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the previous case's entries, so the load sees this case's alone.
    m_device->ResetConnections();
    ASSERT_TRUE(m_doc->SetCommPort(0));
    // The ids are not known until this call returns, so next is filled with zeros and written
    // properly by the update below.
    const std::vector<int> ids = AddEntries(c.types, std::vector<int>(c.types.size(), 0), c.addresses, c.bauds);
    // The next-entry values name the ids the service gave.
    if (!ids.empty()) {
      std::vector<int> next;
      // Positions become ids only where the first entry is a network one; other cases store the
      // number as it stands. With ids 11, 12, 13 the chain {2, -1, 1} becomes {13, -1, 12} and is
      // read as first, third, second.
      for (int p : c.next) next.push_back(p < 0 || c.types[0] != kNetworkXY ? p : ids.at(static_cast<std::size_t>(p)));
      const std::size_t n = ids.size();
      // The update carries whole rows, so the other columns repeat what AddEntries wrote and only
      // next changes.
      m_device->UpdateConnections(IntColumn(ids), IntColumn(c.types), IntColumn(std::vector<int>(n, 1)),
                                  IntColumn(std::vector<int>(n, 0)), IntColumn(next), TextColumn(c.addresses),
                                  TextColumn(std::vector<std::string>(n, "")), TextColumn(c.bauds),
                                  TextColumn(std::vector<std::string>(n, "")), IntColumn(std::vector<int>(n, 0)),
                                  TextColumn(std::vector<std::string>(n, "")),
                                  TextColumn(std::vector<std::string>(n, "")));
    }
    EXPECT_EQ(m_doc->LoadConnectionSettingsFromService(m_device.get()), c.result);
    // Nothing in this loop clears the engine's addresses. The serial case after the two-address
    // chain finds none because the load clears them, even when it then returns false.
    EXPECT_EQ(EngineAddresses(), c.engineAddresses) << "the table is emptied first";
    if (c.port >= 0) {
      EXPECT_EQ(m_doc->GetCommPort(), c.port);
    }
  }
}

TEST_F(ServiceConnectionsTest, ModemValuesGoByPosition) {
  const std::vector<int> ids = AddEntries({kRemote}, {0}, {"COM1"}, {"9600"});
  // Writes one row per pair, in the given order, with kind 11 and the connection entry's id as
  // owner. All rows have value kind 0, even the texts that a save marks with 2, and the load
  // accepts them.
  const auto write = [&](int owner, const std::vector<std::pair<std::string, std::string>>& rows) {
    std::vector<int> kinds, owners, valueKinds, indexes, ones;
    std::vector<std::string> names, values;
    for (const auto& [name, value] : rows) {
      kinds.push_back(11);
      owners.push_back(owner);
      names.push_back(name);
      valueKinds.push_back(0);
      indexes.push_back(0);
      values.push_back(value);
      ones.push_back(1);
    }
    m_device->WriteProperties(IntColumn(kinds), IntColumn(owners), TextColumn(names), IntColumn(valueKinds),
                              IntColumn(indexes), TextColumn(values), IntColumn(ones));
  };
  // Eight values under other names: the first seven, by position.
  write(ids.at(0), {{"A", "777"}, {"B", "ATX"}, {"C", "0"}, {"D", "6"}, {"E", "7"}, {"F", "8"}, {"G", "9"}, {"H", "10"}});
  // The opposite of the stored "0", so the load has to switch it off.
  ASSERT_TRUE(m_doc->SetDialMode(TRUE));
  ASSERT_TRUE(m_doc->LoadConnectionSettingsFromService(m_device.get()));
  CString phone, init;
  m_doc->GetPhoneNumber(phone);
  m_doc->GetModemInitString(init);
  EXPECT_EQ(Str(phone), "777");
  EXPECT_EQ(Str(init), "ATX");
  EXPECT_FALSE(m_doc->GetDialMode()) << "0 is \"T\"";
  // Values four to seven land in retries, wait period, pause period and wait after connect. The
  // eighth, "10", must not replace the 9.
  EXPECT_EQ(m_doc->GetMaxRetries(), 6);
  EXPECT_EQ(m_doc->GetWaitPeriod(), 7);
  EXPECT_EQ(m_doc->GetPausePeriod(), 8);
  EXPECT_EQ(m_doc->GetWaitAfterConnect(), 9);

  // Three values set what they hold and leave the others.
  m_device->ResetConnections();
  // The reset removed the first entry, so the new rows need the id of a new one as their owner.
  const std::vector<int> again = AddEntries({kRemote}, {0}, {"COM1"}, {"9600"});
  ASSERT_EQ(again.size(), 1u);
  write(again[0], {{"PhoneNumber", "12"}, {"InitString", "AT"}, {"DialMode", "1"}});
  ASSERT_TRUE(m_doc->LoadConnectionSettingsFromService(m_device.get()));
  m_doc->GetPhoneNumber(phone);
  EXPECT_EQ(Str(phone), "12");
  EXPECT_TRUE(m_doc->GetDialMode());
  // The 6 and the 9 below come from the first load in this test, so the two halves depend on their
  // order.
  EXPECT_EQ(m_doc->GetMaxRetries(), 6) << "kept";
  EXPECT_EQ(m_doc->GetWaitAfterConnect(), 9) << "kept";
}

// Makes a command on the heap for the list it is added to. The hex text is stored as given,
// without a check, which lets a test put in "ZZ".
CNX_CommandString* Command(const char* name, int id, const char* hex) {
  auto* p = new CNX_CommandString;
  p->SetText(name);
  p->SetCommandId(id);
  p->SetHexText(hex);
  return p;
}

// Saves three commands, checks the rows sent, and loads them back over the list that still holds
// them. The reference to the list is used after the load too, so the load must refill the same
// object.
TEST_F(ServiceConnectionsTest, CommandsTravelAsRowsOfTheConfiguration) {
  CNX_CommandList& commands = *m_doc->GetCommandList();
  commands.DeleteAll();
  commands.Add(Command("Take", 5, "0d0a"));
  commands.Add(Command("Null", 6, "00410D"));
  commands.Add(Command("Odd", 7, "ZZ"));
  ASSERT_TRUE(m_doc->SaveCommandsToService(m_device.get(), m_configuration));
  const LoggedCall write = m_service.Calls("WriteProperties").back();
  EXPECT_THAT(Ints(write.args.at(0)), ::testing::Each(17));
  EXPECT_THAT(Ints(write.args.at(1)), ::testing::Each(m_configuration));
  const std::vector<std::string>& names = Texts(write.args.at(2));
  // Four rows for each of three commands plus one closing count row make 13. Column c of command i
  // is therefore at 4 * i + c.
  ASSERT_EQ(names.size(), 13u);
  EXPECT_THAT(std::vector<std::string>(names.begin(), names.begin() + 4),
              ElementsAre("CommandType", "CommandName", "CommandASCII", "CommandHEX"));
  EXPECT_EQ(names.back(), "NumberOfCommands");
  const std::vector<std::string>& values = Texts(write.args.at(5));
  EXPECT_EQ(values.at(3), "0D0A") << "upper-cased";
  EXPECT_EQ(values.at(2), "\r\n");
  // Index 11 is 4 * 2 + 3, the hex text of the third command: "ZZ" has no hex digits and is sent
  // as a single space.
  EXPECT_EQ(values.at(11), " ") << "other characters";
  EXPECT_EQ(values.back(), "3");
  EXPECT_EQ(std::string(commands.GetCommand(0)->GetStoredHexText()), "0d0a") << "the command keeps its text";

  ASSERT_TRUE(m_doc->LoadCommandsFromService(m_device.get(), m_configuration));
  // The three commands were still in the list before the load, so a count of 3 rather than 6 shows
  // that it replaces them.
  ASSERT_EQ(commands.GetCount(), 3);
  EXPECT_EQ(std::string(commands.GetCommand(0)->GetHexText()), "0D0A");
  // The bytes are 00, 'A' and a carriage return. As plain text they would end at the first byte,
  // so the hex row has to be the one that counts.
  EXPECT_EQ(std::string(commands.GetCommand(1)->GetHexText()), "00410D") << "not cut at the zero byte";
  EXPECT_EQ(std::string(commands.GetCommand(1)->GetText()), "Null");
  EXPECT_EQ(commands.GetCommand(1)->GetCommandId(), 6);
}

// Each case stores rows for one command and checks what the load makes of them. Where a usable row
// is missing, the command keeps the label "New Command" or the id 0.
TEST_F(ServiceConnectionsTest, CommandRowsOfOlderSaves) {
  struct Rows {
    const char* name;
    // Name, command index and value of each row, written in this order; the case with two
    // "CommandType" rows depends on it.
    std::vector<std::tuple<std::string, int, std::string>> rows;
    std::string hex;
    std::string label;
    int id;
  };
  const std::string longName(21, 'n');
  // In the first case the hex text must win over "XY", which would give 5859. In the second, "AB"
  // is turned into its character codes 41 and 42.
  const std::vector<Rows> cases = {
      {"the older spelling of the hex text", {{"CommandHex", 0, "4142"}, {"CommandASCII", 0, "XY"}}, "4142",
       "New Command", 0},
      {"the plain text only without a hex text", {{"CommandASCII", 0, "AB"}}, "4142", "New Command", 0},
      {"the later of two rows wins; a 21-character name is ignored",
       {{"CommandType", 0, "1"}, {"CommandType", 0, "2"}, {"CommandName", 0, longName}, {"CommandHEX", 0, "41"}},
       "41", "New Command", 2},
  };
  for (const Rows& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows of the case before would mix with the new ones: the second case needs a command without
    // a hex text, and the first has just stored one.
    m_device->DeleteParameters(1);
    std::vector<int> kinds, owners, valueKinds, indexes, ones;
    std::vector<std::string> names, values;
    auto rows = c.rows;
    // The count row tells the load how many commands to build, so it is added to a copy of every
    // case's rows.
    rows.emplace_back("NumberOfCommands", 0, "1");
    for (const auto& [name, index, value] : rows) {
      kinds.push_back(17);
      owners.push_back(m_configuration);
      names.push_back(name);
      valueKinds.push_back(2);
      indexes.push_back(index);
      values.push_back(value);
      ones.push_back(1);
    }
    m_device->WriteProperties(IntColumn(kinds), IntColumn(owners), TextColumn(names), IntColumn(valueKinds),
                              IntColumn(indexes), TextColumn(values), IntColumn(ones));
    ASSERT_TRUE(m_doc->LoadCommandsFromService(m_device.get(), m_configuration));
    CNX_CommandList& commands = *m_doc->GetCommandList();
    ASSERT_EQ(commands.GetCount(), 1);
    EXPECT_EQ(std::string(commands.GetCommand(0)->GetHexText()), c.hex);
    EXPECT_EQ(std::string(commands.GetCommand(0)->GetText()), c.label);
    // In the third case the id is 2, from the later "CommandType" row; the first two cases store
    // no such row and get 0.
    EXPECT_EQ(commands.GetCommand(0)->GetCommandId(), c.id);
  }
}

}  // namespace
