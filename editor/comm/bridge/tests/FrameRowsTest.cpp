// Router frames and combiner systems through the router service: the
// property rows each family writes, what its loader makes of them (the
// Stravel size codes both ways, the crossed FTP names, the network ports,
// the name servers, the last download time) and a loader that stops at its
// first failing sub-loader.
#include "editor/comm/bridge/tests/BridgeFixture.h"
#include "editor/link/DevicePortSettings.h"
#include "editor/link/DevicePortSettingsList.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/frames/NX_GenericRouter.h"
#include "editor/model/frames/NX_UnknownRouterFrame.h"
#include "platform/core/Collections.h"

namespace bridge_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class FrameRowsTest : public BridgeTest {
 protected:
  // The names of the kind-5 rows of one owner, in the order sent.
  std::vector<std::string> NamesOf(int owner) const {
    // Keeps the order of sending and repeated names, since the tests compare whole sequences of
    // rows.
    std::vector<std::string> names;
    for (const PropertyRow &row : PropertyRows())
      if (row.kind == 5 && row.owner == owner) names.push_back(row.name);
    return names;
  }
  // Gives the first row of the name, so a name stored more than once needs RowsNamed. "(none)"
  // marks a missing row, as opposed to an empty value.
  std::string ValueOf(int owner, const std::string &name) const {
    const std::vector<PropertyRow> rows = RowsNamed(owner, name);
    return rows.empty() ? "(none)" : rows.front().value;
  }
  // Saves, then loads into a new list; the device of the ID there.
  template <class T>
  T *RoundTrip(CNX_DeviceList &list, CNX_DeviceList &loaded, int deviceId) {
    // EXPECT is used because an ASSERT can't stand in a function that returns a value. The result
    // is null when the device is missing or of another class, so callers have to check it.
    EXPECT_EQ(Save(list), 1) << Errors();
    EXPECT_EQ(Load(loaded), 1) << Errors();
    return dynamic_cast<T *>(loaded.FindDeviceByID(deviceId));
  }
  // A device row of the type and its kind-5 rows, loaded into a new list.
  template <class T>
  T *LoadRows(CNX_DeviceList &loaded, int type, int address,
              const std::vector<std::tuple<std::string, int, std::string>> &rows) {
    // Device ID 7 is fixed here and used again for the lookup below. The property rows are owned
    // by the record's ID, not by the device ID, so the record is written first.
    const int record = WriteDeviceRow(7, type, address, "Frame");
    WriteRows(5, record, rows);
    EXPECT_EQ(Load(loaded), 1) << Errors();
    return dynamic_cast<T *>(loaded.FindDeviceByID(7));
  }
};

// Also shows that not everything a frame keeps is in its kind-5 rows: the frame ID 12 comes back
// although no row of that name is among the three.
TEST_F(FrameRowsTest, AFrameWithoutATableOfItsOwnWritesAndLoadsTheThreeCommonRows) {
  CNX_DeviceList list;
  auto *frame = Add<CNX_GenericRouter>(list, CNX_GenericRouter::kTypeCode);
  frame->SetFrameID(12);
  frame->SetControlStyle(3);
  frame->SetDetectedFrameSize(2);
  CNX_DeviceList loaded;
  auto *back = RoundTrip<CNX_GenericRouter>(list, loaded, frame->GetDeviceID());
  // The row ID is given by the save, so it can be read only after RoundTrip has run.
  const int owner = frame->GetServiceRowId();
  EXPECT_THAT(NamesOf(owner), ElementsAre("ProgFrameSize", "DetFrameSize", "DeviceCtrlClass"));
  EXPECT_EQ(ValueOf(owner, "DetFrameSize"), "2");
  EXPECT_EQ(RowsNamed(owner, "ProgFrameSize").at(0).valueKind, 1);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetFrameID(), 12);
  EXPECT_EQ(back->GetControlStyle(), 3);
  EXPECT_EQ(back->GetDetectedFrameSize(), 2);
  // The test sets no programmed size, so the loaded value is compared with the default of the
  // saved frame.
  EXPECT_EQ(back->GetFrameSize(), frame->GetFrameSize());
}

// The two directions are not exact inverses. Codes without a pair fall back to 11 going out and to
// 8 coming in, so editor size 4 is sent as 11 and would return as 8.
TEST_F(FrameRowsTest, StravelSizeCodesAreTranslatedBothWays) {
  struct Case {
    int editor;
    int service;
  };
  for (const Case &c : {Case{6, 9}, Case{7, 10}, Case{9, 17}, Case{8, 11}, Case{4, 11}})
    EXPECT_EQ(OrmistoDeviceListWrapper::ToServiceFrameSize(CStravelRouter::kTypeCode, c.editor), c.service) << c.editor;
  for (const Case &c : {Case{6, 9}, Case{7, 10}, Case{9, 17}, Case{8, 11}, Case{8, 12}, Case{8, 0}})
    EXPECT_EQ(OrmistoDeviceListWrapper::FromServiceFrameSize(CStravelRouter::kTypeCode, c.service), c.editor)
        << c.service;
  // The translation depends on the device type: for an Altrivon frame the same size 8 passes
  // unchanged.
  EXPECT_EQ(OrmistoDeviceListWrapper::ToServiceFrameSize(CNX_AltrivonFrame::kTypeCode, 8), 8);

  CNX_DeviceList list;
  auto *frame = Add<CStravelRouter>(list, CStravelRouter::kTypeCode);
  frame->SetFrameSize(8);
  ASSERT_EQ(Save(list), 1) << Errors();
  EXPECT_EQ(ValueOf(frame->GetServiceRowId(), "ProgFrameSize"), "11") << "28 RU";

  CNX_DeviceList loaded;
  // The service still holds the frame saved above, and the row written here is found by its own
  // device ID. The programmed and the detected size are both translated: 12 has no pair and
  // becomes 8, 17 becomes 9.
  auto *back = LoadRows<CStravelRouter>(loaded, CStravelRouter::kTypeCode, 4,
                                        {{"ProgFrameSize", 0, "12"}, {"DetFrameSize", 0, "17"}});
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetFrameSize(), 8) << "an unknown service code is 28 RU";
  EXPECT_EQ(back->GetDetectedFrameSize(), 9) << "5 RU";
}

TEST_F(FrameRowsTest, AStravelFramesPortsFtpNamesAndNameServersRoundTrip) {
  CNX_DeviceList list;
  auto *frame = Add<CStravelRouter>(list, CStravelRouter::kTypeCode);
  std::vector<CDevicePortSettings> &ports = frame->GetNetworkPorts()->GetPorts();
  // The ports exist from the start, and the test changes them in place. The count is asserted
  // before they are indexed.
  ASSERT_EQ(ports.size(), 2u);
  ports[0].SetCurrentIPAddress("10.0.0.7");
  // The two ports get different modes on purpose. Their rows are both called "IPMode", with no
  // port in the name, so a loader that took the first row for both ports would fail the comparison
  // at the end.
  ports[0].SetIPMode(1);
  ports[1].SetCurrentIPAddress("10.0.1.7");
  ports[1].SetConfigedGateway("10.0.1.1");
  ports[1].SetIPMode(0);
  ports[1].SetEnabled(1);
  frame->SetFtpUserName("operator");
  frame->SetFtpPassword("secret");
  CNX_DeviceList loaded;
  auto *back = RoundTrip<CStravelRouter>(list, loaded, frame->GetDeviceID());
  const int owner = frame->GetServiceRowId();
  const std::vector<std::string> names = NamesOf(owner);
  const auto first = std::find(names.begin(), names.end(), "NumOfENETPorts");
  ASSERT_NE(first, names.end());
  // The port rows follow the count directly: nine addresses and IDs plus three mode rows make 12 a
  // port, 24 for two. They lie at first + 1 to first + 24, and first + 25 is the next row of the
  // frame.
  std::vector<std::string> portRows(first + 1, first + 25);
  std::vector<std::string> expected;
  for (int p = 0; p < 2; ++p) {
    const std::string e = "ENET" + std::to_string(p);
    for (const char *suffix :
         {"CurrentIPAddress", "CurrentGateway", "CurrentSubnet", "CurrentMACAddress", "CurrentPortID",
          "ConfigedIPAddress", "ConfigedGateway", "ConfigedSubnet", "ConfigedPortID"})
      expected.push_back(e + suffix);
    expected.insert(expected.end(), {"IPMode", e + "Enabled", e + "EnabledState"});
  }
  EXPECT_THAT(portRows, ElementsAreArray(expected));
  EXPECT_EQ(*(first + 25), "RedundantPath");
  EXPECT_EQ(ValueOf(owner, "NumOfENETPorts"), "2");
  EXPECT_EQ(RowsNamed(owner, "NumOfENETPorts").at(0).valueKind, 2);
  // No FTP address is set in this test; the row carries the current address of port 0.
  EXPECT_EQ(ValueOf(owner, "FTPAddrs"), "10.0.0.7");
  // The user name is stored under the password's name and the other way round, and the load
  // crosses them again. Changing just one side would swap the two for the editor and for rows
  // already stored.
  EXPECT_EQ(ValueOf(owner, "FTPUser"), "secret") << "the names are crossed";
  EXPECT_EQ(ValueOf(owner, "FTPPassword"), "operator");
  // The count is written even when there are no name servers, and then no address row follows it.
  EXPECT_EQ(ValueOf(owner, "NumServerAddress"), "0");
  EXPECT_THAT(RowsNamed(owner, "ServerAddress"), IsEmpty());

  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetFtpUserName(), "operator");
  EXPECT_EQ(back->GetFtpPassword(), "secret");
  ASSERT_EQ(back->GetNetworkPorts()->GetPorts().size(), 2u);
  EXPECT_TRUE(*back->GetNetworkPorts() == *frame->GetNetworkPorts()) << "each port takes its own IPMode row";
}

// A count of zero ports does not shrink the frame's two ports, and the FTP address still reaches
// port 0. The three name servers become two, with stored index 1 moving up to index 0.
TEST_F(FrameRowsTest, StravelLoadEdgeCases) {
  CNX_DeviceList loaded;
  auto *back = LoadRows<CStravelRouter>(loaded, CStravelRouter::kTypeCode, 4,
                                        {{"NumOfENETPorts", 0, "0"},
                                         {"FTPAddrs", 0, "10.9.9.9"},
                                         {"NumServerAddress", 0, "3"},
                                         {"ServerAddress", 0, ""},
                                         {"ServerAddress", 1, "10.0.0.5"},
                                         {"ServerAddress", 2, "10.0.0.6"}});
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetNetworkPorts()->GetPorts().size(), 2u) << "no port rows: the ports stay";
  EXPECT_EQ(back->GetNetworkPorts()->GetFtpAddress(0), "10.9.9.9");
  CStringArray servers;
  ASSERT_EQ(back->GetNameServers(servers), 2) << "the empty address is dropped";
  EXPECT_EQ(servers.GetAt(0), "10.0.0.5");
  EXPECT_EQ(servers.GetAt(1), "10.0.0.6");
}

TEST_F(FrameRowsTest, AnAltrivonFrameAndACombinerSystemRoundTrip) {
  CNX_DeviceList list;
  auto *system = Add<CNX_AltrivonCombinerSystem>(list, CNX_AltrivonCombinerSystem::kTypeCode);
  // Frame type 5 with output type 12 and input type 3 makes the types differ, so the row shows
  // which of them was written.
  system->SetCombFrameType(5);
  system->SetCombSignalType(12);
  system->SetCombInputSignalType(3);
  system->SetCombNumSources(64);
  system->SetProvisional(1);
  auto *frame = Add<CNX_AltrivonFrame>(list, CNX_AltrivonFrame::kTypeCode);
  frame->SetFrameID(9);
  // 0 is a valid instant here and must not be taken for a missing download time.
  frame->SetDownloadTime(0);
  // A frame with no combiner system can't keep a tie line mode. The mode 2 set below is therefore
  // back at 0 after the load.
  frame->SetCombinerSystemID(-1);
  frame->SetTieLineMode(2);
  CNX_DeviceList loaded;
  auto *back = RoundTrip<CNX_AltrivonFrame>(list, loaded, frame->GetDeviceID());
  const int systemOwner = system->GetServiceRowId();
  const std::vector<std::string> names = NamesOf(systemOwner);
  ASSERT_EQ(names.size(), 20u);
  EXPECT_EQ(names.front(), "MinCost");
  EXPECT_EQ(names.back(), "DiscoveredButIncomp");
  // For frame types other than 9 the output type 12 is written in place of the input type, so the
  // 3 set above is lost in the save.
  EXPECT_EQ(ValueOf(systemOwner, "CombInputSignalType"), "12") << "not frame type 9: the output type";
  auto *systemBack = dynamic_cast<CNX_AltrivonCombinerSystem *>(loaded.FindDeviceByID(system->GetDeviceID()));
  ASSERT_NE(systemBack, nullptr);
  EXPECT_EQ(systemBack->GetCombNumSources(), 64);
  EXPECT_EQ(systemBack->GetProvisional(), 1);
  EXPECT_EQ(systemBack->GetEffectiveSignalType(), 12);
  // With frame type 9 the effective type is taken from the input type. Switching to it exposes the
  // loaded input value, which is 12 and not 3.
  systemBack->SetCombFrameType(9);
  EXPECT_EQ(systemBack->GetEffectiveSignalType(), 12) << "the input type came back as the output type";

  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetDownloadTime(), 0) << "the instant 0 comes back the same";
  EXPECT_EQ(back->GetCombinerSystemID(), -1);
  EXPECT_EQ(back->GetTieLineMode(), 0) << "no tie lines: a frame outside a system goes back to regular";
  EXPECT_EQ(back->GetFrameID(), 9);
}

// Month 13 does not exist and the rest of the date is missing, so the rows give no time. The
// loader must then keep the frame's initial value and not store a partial date.
TEST_F(FrameRowsTest, DownloadRowsThatNameNoTimeLeaveTheTimeAlone) {
  CNX_DeviceList loaded;
  auto *back = LoadRows<CNX_AltrivonFrame>(loaded, CNX_AltrivonFrame::kTypeCode, 3,
                                           {{"DownloadYear", 0, "2020"}, {"DownloadMonth", 0, "13"}});
  ASSERT_NE(back, nullptr);
  // The expected time is read from a new frame, so the test does not depend on what the default
  // is.
  EXPECT_EQ(back->GetDownloadTime(), CNX_AltrivonFrame().GetDownloadTime());
}

TEST_F(FrameRowsTest, UnknownAndMorvessaFramesRoundTripTheirOwnRows) {
  CNX_DeviceList list;
  auto *unknown = Add<CNX_UnknownRouterFrame>(list, CNX_UnknownRouterFrame::kTypeCode);
  // Six different numbers are used, so that two fields exchanged on the way would make the
  // comparison of the frame info fail.
  unknown->SetReportedConfiguration(40, 2, 128, 64, 16, 8);
  auto *morvessa = Add<CNX_MorvessaRouter>(list, CNX_MorvessaRouter::kTypeCode);
  morvessa->SetFirstLevel(3);
  morvessa->SetFtpLogin("guest");
  morvessa->SetAutomation(1);
  CNX_DeviceList loaded;
  // One save and one load carry both frames, so this also checks that each family's loader picks
  // up the rows of its own frame.
  ASSERT_EQ(Save(list), 1) << Errors();
  ASSERT_EQ(Load(loaded), 1) << Errors();
  EXPECT_THAT(NamesOf(unknown->GetServiceRowId()),
              ElementsAre("ProgFrameSize", "DetFrameSize", "DeviceCtrlClass", "FrameID", "Level", "MaxSources",
                          "MaxDests", "SourceOffset", "DestOffset", "DiscoveredButIncomp"));
  auto *unknownBack = dynamic_cast<CNX_UnknownRouterFrame *>(loaded.FindDeviceByID(unknown->GetDeviceID()));
  ASSERT_NE(unknownBack, nullptr);
  // Compares the reported configuration as a whole, which covers the six values set above
  // together.
  EXPECT_TRUE(unknownBack->GetFrameInfo() == unknown->GetFrameInfo());
  auto *morvessaBack = dynamic_cast<CNX_MorvessaRouter *>(loaded.FindDeviceByID(morvessa->GetDeviceID()));
  ASSERT_NE(morvessaBack, nullptr);
  EXPECT_EQ(morvessaBack->GetFirstLevel(), 3);
  EXPECT_EQ(morvessaBack->GetFtpLogin(), "guest");
  EXPECT_EQ(morvessaBack->GetAutomation(), 1);
}

TEST_F(FrameRowsTest, AFailingSubLoaderEndsTheFramesLoader) {
  CNX_DeviceList list;
  auto *frame = Add<CNX_AltrivonFrame>(list, CNX_AltrivonFrame::kTypeCode);
  ASSERT_EQ(Save(list), 1) << Errors();
  // The failure is set up after the save, so that it can't disturb the writing and takes effect in
  // the load.
  ASSERT_TRUE(m_service.Control("FAIL ReadDeviceMatrices 1 -5 disk full"));
  // The log also holds the calls of the save. Taking the count here limits the check to the
  // operations of the load.
  const std::size_t before = m_service.Calls().size();
  CNX_DeviceList loaded;
  // The result is left unchecked: the test is about which calls follow the failure and whether the
  // device is kept.
  Load(loaded);
  std::vector<std::string> after;
  const std::vector<LoggedCall> calls = m_service.Calls();
  for (std::size_t i = before; i < calls.size(); ++i) after.push_back(calls[i].operation);
  const auto failed = std::find(after.begin(), after.end(), "ReadDeviceMatrices");
  ASSERT_NE(failed, after.end());
  // The search starts at the failed call, so what ran before it does not matter. Neither of the
  // two later reads may follow, since the first failure ends this frame's loader.
  EXPECT_EQ(std::find(failed, after.end(), "ReadDeviceDetectedMatrices"), after.end());
  EXPECT_EQ(std::find(failed, after.end(), "ReadSnmpAgents"), after.end());
  // A device in the loaded list may therefore be incomplete: it is there, but what the skipped
  // sub-loaders would have filled is not.
  EXPECT_NE(loaded.FindDeviceByID(frame->GetDeviceID()), nullptr) << "the device is still added";
}

}  // namespace
}  // namespace bridge_test
