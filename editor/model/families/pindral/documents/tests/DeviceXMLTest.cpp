// The names-configuration document (written as the golden file, read back
// with the rules for its settings and servers) and the server addresses of
// a Stravel frame's protocols document.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "editor/model/families/pindral/documents/DeviceXML.h"
#include "editor/model/families/pindral/documents/tests/PindralDocumentsTestSupport.h"

namespace {

// The local date as eight digits, the form looked for in the written file's Date attribute; 31
// January 2024 gives "20240131". With the terminator that is nine characters, within the buffer of
// 16.
std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y%m%d", &local);
  return text;
}

// Copied into a vector so that one comparison covers length, order and content, and a failure
// prints the whole list.
std::vector<std::string> Texts(const CStringArray& array) {
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < array.GetSize(); ++i) out.emplace_back(array[i]);
  return out;
}

// The words are unsigned and widen to int, so 0xFFFF would come out as 65535, not -1.
std::vector<int> Numbers(const CWordArray& array) {
  std::vector<int> out;
  for (INT_PTR i = 0; i < array.GetSize(); ++i) out.push_back(array[i]);
  return out;
}

// The file written, with its date put back to the golden file's.
std::string WrittenWithGoldenDate(const std::string& path) {
  std::string text = testenv::ReadFile(path);
  const std::string date = "Date=\"" + Today() + "\"";
  // Searched with the attribute name and its quotes, so that the same digits elsewhere in the
  // document are not taken for the date. When it is not found the text stays as written, and the
  // golden comparison shows the difference.
  const std::size_t at = text.find(date);
  if (at != std::string::npos) text.replace(at, date.size(), "Date=\"20240131\"");
  return text;
}

TEST(DeviceXML, TheNamesConfigurationIsWrittenWithoutServersNoDeviceOwns) {
  const std::string path = testenv::MakeTempDir("names") + "/namescfg.xml";
  CDeviceXML xml;
  xml.SetNamesConfigSettings(1, 1, 4);
  CStringArray addresses;
  addresses.Add("10.0.0.5");
  addresses.Add("10.0.0.6");
  CWordArray ids;
  ids.Add(3);
  ids.Add(0xFFFF);
  xml.SetNameServers(addresses, ids);
  ASSERT_EQ(xml.WriteNamesConfig(path.c_str()), 0);
  EXPECT_TRUE(pindral_test::SameAsGolden(WrittenWithGoldenDate(path), "namescfg-one-server.xml"));

  // No servers: the settings only. Arrays of different lengths: the pairs
  // both hold.
  xml.ResetNamesConfig();
  ASSERT_EQ(xml.WriteNamesConfig(path.c_str()), 0);
  EXPECT_TRUE(pindral_test::SameAsGolden(WrittenWithGoldenDate(path), "namescfg-no-servers.xml"));
  ids.RemoveAt(1);
  ids.SetAt(0, 3);
  // Settings and servers are both given again after the reset, because the file expected here is
  // the one written before it.
  xml.SetNamesConfigSettings(1, 1, 4);
  xml.SetNameServers(addresses, ids);
  ASSERT_EQ(xml.WriteNamesConfig(path.c_str()), 0);
  EXPECT_TRUE(pindral_test::SameAsGolden(WrittenWithGoldenDate(path), "namescfg-one-server.xml"));

  // And read back.
  CDeviceXML back;
  // Reads the file of the last write as it lies on disk, with today's date in it; the golden date
  // was put into the text in memory only.
  ASSERT_EQ(back.ReadNamesConfig(path.c_str()), 0);
  int nEnabled = -1, nNotify = -1, nRetries = -1;
  back.GetNamesConfigSettings(&nEnabled, &nNotify, &nRetries);
  EXPECT_EQ(nEnabled, 1);
  EXPECT_EQ(nNotify, 1);
  EXPECT_EQ(nRetries, 4);
  CStringArray readAddresses;
  CWordArray readIds;
  back.GetNameServers(readAddresses, readIds);
  EXPECT_EQ(Texts(readAddresses), std::vector<std::string>{"10.0.0.5"});
  EXPECT_EQ(Numbers(readIds), std::vector<int>{3});
}

// One document and what must be held after reading it: the return code, the three settings and the
// server addresses in document order.
struct ReadCase {
  const char* name;
  std::string text;
  int result;
  int enabled, notify, retries;
  std::vector<std::string> servers;
};

TEST(DeviceXML, ReadingTheNamesConfigurationFollowsItsRules) {
  const std::string server = "<Server Address=\"10.0.0.5\" ID=\"3\"/>";
  // A failing read keeps what it had gathered. Without Retries the result is -8, yet Enabled is 1
  // and NotifyClients 0, while the Server after it is not read. A Server without ID likewise ends
  // the walk: the first one stays, the third is never reached. A Retries that is no number gives 0
  // instead of the reset value 4, and a Server inside Group is not found because it is no direct
  // child of the root.
  const ReadCase cases[] = {
      {"yes and no in any case",
       "<Sv-NamesCfg><Settings Enabled=\"yes\" Retries=\"7\" NotifyClients=\"NO\"/>" + server + "</Sv-NamesCfg>",
       0,
       1,
       0,
       7,
       {"10.0.0.5"}},
      {"other words leave the reset values",
       "<Sv-NamesCfg><Settings Enabled=\"1\" Retries=\"x\" NotifyClients=\"off\"/></Sv-NamesCfg>",
       0,
       0,
       1,
       0,
       {}},
      {"Settings without Retries",
       "<Sv-NamesCfg><Settings Enabled=\"Yes\" NotifyClients=\"No\"/>" + server + "</Sv-NamesCfg>",
       -8,
       1,
       0,
       4,
       {}},
      {"a Server without ID",
       "<Sv-NamesCfg>" + server + "<Server Address=\"10.0.0.6\"/>" + server + "</Sv-NamesCfg>",
       -8,
       0,
       1,
       4,
       {"10.0.0.5"}},
      {"root of another case", "<sv-namescfg>" + server + "</sv-namescfg>", -8, 0, 1, 4, {}},
      {"other elements passed over", "<Sv-NamesCfg><Note/><Group>" + server + "</Group></Sv-NamesCfg>", 0, 0, 1, 4, {}},
      {"not XML", "<Sv-NamesCfg>", -9, 0, 1, 4, {}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    CDeviceXML xml;
    // 5 is not expected by any case, so a setting left over from before the read would show. The
    // cases that fail early must still end with 0, 1 and 4.
    xml.SetNamesConfigSettings(5, 5, 5);
    EXPECT_EQ(xml.ReadNamesConfig(pindral_test::WriteTemp("namescfg.xml", c.text).c_str()), c.result);
    int nEnabled = -1, nNotify = -1, nRetries = -1;
    xml.GetNamesConfigSettings(&nEnabled, &nNotify, &nRetries);
    EXPECT_EQ(nEnabled, c.enabled);
    EXPECT_EQ(nNotify, c.notify);
    EXPECT_EQ(nRetries, c.retries);
    CStringArray addresses;
    CWordArray ids;
    xml.GetNameServers(addresses, ids);
    EXPECT_EQ(Texts(addresses), c.servers);
  }
}

TEST(DeviceXML, ProtocolConnectionsGiveTheNetworkClientsHosts) {
  CDeviceXML xml;
  CStringArray servers;
  // Must be gone afterwards: the reader empties the caller's list before it adds hosts.
  servers.Add("stale");
  ASSERT_EQ(xml.ReadProtocolConnections(
                pindral_test::WriteTemp("protocols.xml",
                                        "<Sv-Protocols><Group><Connections>"
                                        "<Connection Type=\"XYNetClient\"><Settings Server=\"10.1.1.1:5000\"/>"
                                        "<Settings Server=\"10.1.1.2\"/></Connection>"
                                        "<Connection Type=\"XYNetClient\"><Settings Server=\":5000\"/></Connection>"
                                        "<Connection Type=\"XYStreamClient\"><Settings Port=\"1\"/>"
                                        "<Settings Server=\"10.1.1.3\"/></Connection>"
                                        "<Connection Type=\"XYNetClient\"><Other Server=\"10.1.1.4\"/></Connection>"
                                        "<Connection Type=\"XYTerminal\"><Settings Server=\"10.1.1.6\"/></Connection>"
                                        "<Connection><Settings Server=\"10.1.1.7\"/></Connection>"
                                        "<Link><Settings Server=\"10.1.1.5\"/></Link>"
                                        "</Connections></Group></Sv-Protocols>")
                    .c_str(),
                servers),
            0);
  EXPECT_EQ(Texts(servers), (std::vector<std::string>{"10.1.1.1", "10.1.1.2", "10.1.1.3"}));
  // The first document has no Connections element, the second has one below a root in the wrong
  // letter case.
  for (const char* text :
       {"<Sv-Protocols><Connection/></Sv-Protocols>", "<SV-PROTOCOLS><Connections/></SV-PROTOCOLS>"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(xml.ReadProtocolConnections(pindral_test::WriteTemp("protocols.xml", text).c_str(), servers), -8);
    // In the first round the list still holds the three hosts read above, so this also shows that
    // a failing read empties it.
    EXPECT_EQ(servers.GetSize(), 0);
  }
}

}  // namespace
