// The panels and gateways through the router service: what one save of a
// panel of every model group writes (key assignments, alarms and rules,
// legends, pages and windows, SNMP tables, port options, property rows),
// what a load gives back, and the edge cases of bad or missing rows.
#include <map>

#include "editor/comm/bridge/tests/BridgeFixture.h"
#include "editor/link/SNMPData.h"
#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/alarms/NX_AlarmsManager.h"
#include "editor/model/alarms/NX_Parametric.h"
#include "editor/model/alarms/NX_ParametricInfo.h"
#include "editor/model/alarms/NX_ParametricManager.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/pindral/PindralConfig.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/pindral/PindralPort.h"
#include "editor/model/families/pindral/PindralProtocol.h"
#include "editor/model/panels/NX_16x1SBA.h"
#include "editor/model/panels/NX_2RUABAPanel.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_HD12x2Panel.h"
#include "editor/model/panels/NX_PageDefinition.h"
#include "editor/model/panels/NX_PageManager.h"
#include "editor/model/panels/NX_VestraABAPanel.h"
#include "editor/model/panels/NX_WindowDefinition.h"
#include "editor/model/panels/XYControlPanel.h"

namespace bridge_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The first byte is 200, above 127, so the top bit is set. That makes the address the test of how
// values beyond the signed 32-bit range are stored.
constexpr DWORD kAddress200 = 0xC8010203;  // 200.1.2.3
// Property rows carry addresses as signed decimals: 0xC8010203 is 3355509251, and minus 4294967296
// that gives -939458045.
constexpr const char* kAddress200Text = "-939458045";

// Makes one alarm per count, with that many entries. A count of 0 gives an alarm without entries,
// which has an alarm row but must leave no trace among the entry rows. The entry types run 40, 41
// and so on, so two entries of one alarm differ.
void AddAlarms(CControlPanel& panel, const std::vector<int>& entryCounts) {
  for (std::size_t a = 0; a < entryCounts.size(); ++a) {
    CNX_Alarm alarm;
    alarm.SetName(("Alarm " + std::to_string(a)).c_str());
    for (int e = 0; e < entryCounts[a]; ++e) {
      AlarmEntryRecord entry;
      entry.detectionStyle = 1;
      entry.alarmType = 40 + e;
      entry.frameId = 3;
      entry.frameType = 0x26;
      alarm.AddEntry(entry);
    }
    // The alarm is a local of this turn of the loop, so it is filled completely before the manager
    // takes its copy.
    panel.GetAlarmsManager()->AddAlarmCopy(alarm, 0);
  }
}

// Adds one rule set with one rule. The kind is a character that the save writes as a text column,
// which the save test reads back as "x".
void AddRuleSet(CControlPanel& panel, char kind) {
  CNX_Parametric set;
  set.SetName("Rules");
  ParametricRuleRecord record;
  record.validArgument = kind;
  record.command = 4;
  record.condition = 2;
  record.frameId = 3;
  record.matrix = 1;
  CNX_ParametricInfo rule;
  rule.SetFromRecord(record);
  rule.SetParameterId(77);
  // The rule is copied into the set and the set into the panel, so the order matters: a change to
  // either local after its copy would not reach the panel.
  set.AddRuleCopy(rule, 0);
  panel.GetParametricManager()->AddParametricCopy(set, 0);
}

// Fills the network data that an XY panel and a gateway both have, so one set of values checks the
// rows of both device kinds.
void FillNetwork(CPindralConfig& config) {
  config.SetFtpUserName("operator");
  CPindralSystemInfo& info = config.GetSystemInfo();
  // The name ends in a byte beyond ASCII, and the middle switch below holds the same byte. Both
  // have to come back unchanged, which fails if a character is widened with its sign or converted
  // on the way.
  info.SetName("Gateway \xE9");
  info.SetBackPanelDescription("Back");
  info.SetTopDipSwitch('A');
  info.SetMiddleDipSwitch(0xE9);
  info.SetActiveIpAddress(kAddress200);
  info.SetConfigSubnetMask(0xFFFFFF00);
  info.SetActiveMacAddress("00A0C8010203");
  info.SetTimeZoneId(-5);
  CPindralPort port;
  // The port ID must agree with the number passed to SetPort further down. Options go into the
  // protocol, the protocol into the port and the port into the configuration, each finished before
  // it is handed on.
  port.SetPortId(2);
  CPindralProtocol protocol;
  protocol.SetProtocolId(5);
  protocol.SetOption(6, "on");
  protocol.SetOption(7, "9600");
  protocol.SetOption(8, "10.0.0.9");
  port.AddProtocol(protocol);
  config.SetPort(2, port);
  CSNMPData& snmp = config.GetSnmpData();
  // Permits all managers and still lists two below. The save must not take the flag as a reason to
  // leave the list out.
  snmp.SetAllManagersPermitted(1);
  snmp.SetSysName("Desk agent");
  snmp.AddPermittedManager(1, "10.0.0.1");
  snmp.AddPermittedManager(2, "10.0.0.2");
  CTrapAddress trap;
  trap.SetAddress("10.0.0.3");
  trap.SetPort(162);
  snmp.AddTrapAddress(trap);
  // Starts from an empty list, so that the community added next is the sole one; the notify tags
  // below are handled the same way.
  snmp.RemoveAllCommunities();
  snmp.AddCommunity(1, "public", "readOnly(2)");
  snmp.RemoveAllNotifyTags();
  snmp.AddNotifyTag(1, "alarms", "trap(1)");
}

// The panels of one system: a panel of every model group with its tables,
// a Vestra ABA panel (master control: no row) and two gateways. The
// document has 450 destinations and 400 sources.
struct System {
  CXYControlPanel* xy;
  CXYControlPanel* dualBus;
  CXYControlPanel* gpi;
  CNX_ABAPanel* aba;
  CNX_2RUABAPanel* aba2;
  CNX_16x1SBA* sba;
  CNX_HD12x2Panel* hd12x2;
  // The number in the names of the two gateways is the value their IsPindralDevice row gets, not
  // their order or frame ID.
  CPindralGateway* gateway2;
  CPindralGateway* gateway1;
};

// Builds the one device list that the save test and the round-trip test share. The returned struct
// points at the devices in the list, so it is of use only as long as the list lives. Values are
// chosen to differ between devices and windows, so that rows filed under the wrong owner show up.
System BuildSystem(CNX_DeviceList& list) {
  System s{};
  s.xy = Add<CXYControlPanel>(list, 0x00);
  s.xy->SetPanelName("XY desk");
  s.xy->SetPanelId(10);
  s.xy->SetComment("Studio A");
  // Level 12 lies above the eight levels a load brings, so it cannot come back; AsCarried takes it
  // away again before the comparison.
  s.xy->SetValidLevel(12, 1);
  AddAlarms(*s.xy, {1, 0});
  AddRuleSet(*s.xy, 'x');
  FillNetwork(*s.xy->GetNetworkConfig());
  s.xy->GetNetworkConfig()->SetPindralDevice(1);
  auto& groups = s.xy->GetMonitoredConnections().Groups();
  // The first group gets three addresses and its alarm switched off, the second one address and
  // its alarm left at the default. The group rows of the save test show both states, 0 and 1.
  groups.resize(2);
  groups[0].Addresses() = {0x0A000001, kAddress200, 0x0A000003};
  groups[0].SetAlarmEnabled(0);
  groups[1].Addresses() = {0x0A000004};
  // Eight legends and three LCD pages: page 0 is the panel's own keys.
  PanelLCDDisplayContainer& legends = s.xy->GetLCDLegends();
  // The count is set before single legends are touched, as it decides how many are in use, here 0
  // to 7.
  legends.SetCount(8);
  legends.contrast = 20;
  legends.GetLegend(1)->line1 = "CAM 1";
  legends.GetLegend(1)->fontName = "Narrow";
  // All three pages are added before any is stored. After that the order is edit, then store: an
  // edit made before StoreLCDPage(1) belongs to page 1, and because nothing is reset in between,
  // the panel's keys carry it on to page 2.
  for (int p = 0; p < 3; ++p) s.xy->GetLCDPages().AddPage(PanelLCDPageObject());
  s.xy->StoreLCDPage(0);
  s.xy->SetButtonFunction(2, 0, {1, 0, 7});
  legends.GetLegend(0)->line2 = "page 1";
  s.xy->StoreLCDPage(1);
  s.xy->SetButtonFunction(1, 3, {2, 9, 0});
  legends.GetLegend(7)->iconIndex = 4;
  s.xy->StoreLCDPage(2);
  // Goes back to page 0 after the edits for pages 1 and 2, since the save takes the panel's
  // present keys as its own, page 0.
  s.xy->SelectLCDPage(0);

  s.dualBus = Add<CXYControlPanel>(list, 0x01);
  s.dualBus->SetComment("Dual");
  // Ten legends without a single LCD page. Legend 9 is the last in use, so a load that stops short
  // of the count loses its text.
  s.dualBus->GetLCDLegends().SetCount(10);
  s.dualBus->GetLCDLegends().GetLegend(9)->line1 = "Tenth";
  s.gpi = Add<CXYControlPanel>(list, 0x12);
  s.gpi->SetWildMapping(3);

  s.aba = Add<CNX_ABAPanel>(list, 0x1F);
  s.aba->SetPanelComment("ABA desk");
  // Three alarms with 1, 1 and 2 entries. With the XY panel's two alarms that makes five alarm
  // rows and five entry rows.
  AddAlarms(*s.aba, {1, 1, 2});
  s.aba->SetKeyDefinition(0, {2, 5, 0});
  s.aba->SetFixedKeyDefinition(1, {27, 1, 0});
  s.aba->SetPairedKeyDefinition(1, 1, {13, 2, 0});
  // Each window gets its own values: window 0 has levels 0 and 1 (mask 0x3) and destination 10,
  // window 1 has levels 1 and 2 (mask 0x6) and destination 11, and so on.
  for (int w = 0; w < s.aba->GetPairedKeyCount(); ++w) {
    s.aba->SetFixedKeyLevels(w, CNXBitFlag(0x3u << w));
    s.aba->SetWindowDestination(w, 10 + w);
  }
  // Destination 2 falls into the first stored chunk, and source 399 is the last of the 400
  // sources, so it tests the end of the last chunk.
  s.aba->GetDestinationSet().SetBit(2);
  s.aba->GetSourceSet().SetBit(399);
  auto* pPage = new CNX_PageDefinition;
  pPage->SetPageNumber(1);
  pPage->SetAttribute(3);
  // The argument selects the window kind: 0 for the plain window, 1 for a source window and 2 for
  // a single bus window. The static_casts below are unchecked, so the number and the class cast to
  // must be changed together.
  CNX_WindowDefinition* pXYWindow = CNX_WindowDefinition::CreateWindowDefinition(0);
  pXYWindow->SetValue(5);
  auto* pSource = static_cast<CNX_SourceWindowDefinition*>(CNX_WindowDefinition::CreateWindowDefinition(1));
  pSource->SetValue(6);
  // Follow-lowest is switched off so that the status level is a setting of its own. The mask 0x6
  // stands for levels 1 and 2, which includes the status level 2.
  pSource->SetFollowLowest(0);
  pSource->SetStatusLevel(2);
  pSource->SetControlledLevels(CNXBitFlag(0x6));
  auto* pBus = static_cast<CNX_SingleBusWindowDefinition*>(CNX_WindowDefinition::CreateWindowDefinition(2));
  pBus->SetValue(7);
  pBus->SetFollowLowest(0);
  pBus->SetStatusLevel(0);
  pBus->SetControlledLevels(CNXBitFlag(0x1));
  pBus->SetDestination(12);
  pPage->SetWindow(0, pXYWindow);
  pPage->SetWindow(1, pSource);
  pPage->SetWindow(2, pBus);
  // The count is set to match the three windows put in at 0, 1 and 2.
  pPage->SetWindowCount(3);
  s.aba->GetPageManager()->AddPage(pPage);
  // The page number was set directly on the page, so the panel's record of numbers in use has to
  // be rebuilt from its pages. A load marks the numbers of its pages as well, and the comparison
  // would differ without this.
  s.aba->RebuildIdManagers();

  s.aba2 = Add<CNX_2RUABAPanel>(list, 0x22);
  s.aba2->SetPanelComment("Two unit");
  s.aba2->SetAlphaScrollView(0);
  s.sba = Add<CNX_16x1SBA>(list, 0x25);
  s.sba->SetPanelComment("SBA");
  CNX_ButtonDefinition key;
  key.SetFunction(1, 0, 4);
  s.sba->SetButtonDefinition(1, 15, key);
  // The "C" model, of the same device type as the plain one, which the
  // factory makes.
  s.hd12x2 = Add<CNX_HD12x2Panel>(list, 0x35);
  s.hd12x2->SetPanelModel(46);
  s.hd12x2->SetButtonDefinition(1, 23, key);
  // Not kept in the result, because it writes no panel rows of its own; the round-trip test finds
  // it by walking the list.
  Add<CNX_VestraABAPanel>(list, 0x38);

  s.gateway2 = Add<CPindralGateway>(list, 0x4A);
  s.gateway2->SetFrameId(20);
  FillNetwork(*s.gateway2->GetConfig());
  // The model flag is 0 here and stays 1 on the other gateway. That flag alone makes the save
  // write 2 for this one and 1 for the other.
  s.gateway2->GetConfig()->SetModelFlag(0);
  s.gateway1 = Add<CPindralGateway>(list, 0x4A);
  s.gateway1->SetFrameId(21);
  s.gateway1->SetAutomation(1);
  s.gateway1->GetConfiguredMatrices()->SetMappingOption(2);
  return s;
}

class PanelRowsTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    // 400 sources and 450 destinations fill neither two nor three chunks of 200 alike:
    // destinations give 200, 200 and 50, sources two full chunks.
    m_context.SetLogicalCounts(400, 450);
  }
  // The key-assignment rows of a device: (group, bank, index) each.
  std::vector<std::tuple<int, int, int>> KeyRows(int record, int bank = -1) const {
    std::vector<std::tuple<int, int, int>> out;
    // Reads the last key-assignment write, so it reports the latest save. The columns are device
    // record, group, bank and index; a bank of -1 keeps all banks.
    const std::vector<LogValue> a = Calls("WriteKeyAssignments").back().args;
    for (std::size_t i = 0; i < a[0].ints.size(); ++i) {
      if (a[0].ints[i] != record || (bank >= 0 && a[2].ints[i] != bank)) continue;
      out.emplace_back(a[1].ints[i], a[2].ints[i], a[3].ints[i]);
    }
    return out;
  }
};

// One save of the whole system, checked table by table from the call log and the stored property
// rows. Columns are compared by position, so the rows of one device are picked out by its record
// ID first.
TEST_F(PanelRowsTest, ASaveWritesEachPanelsTablesAsTheModelHoldsThem) {
  CNX_DeviceList list;
  const System s = BuildSystem(list);
  ASSERT_EQ(Save(list), 1) << Errors();
  const int xy = s.xy->GetServiceRowId(), aba = s.aba->GetServiceRowId();

  // Key assignments.
  for (CControlPanel* pPanel : std::initializer_list<CControlPanel*>{s.xy, s.dualBus, s.aba, s.sba, s.hd12x2}) {
    // Group 0 is part of the condition because the XY panel's LCD pages 1 and 2 also write rows in
    // bank 2, under other groups. Counting by bank alone would give more than 98 for that panel.
    int own = 0;
    for (const auto& [group, bank, index] : KeyRows(pPanel->GetServiceRowId())) own += group == 0 && bank <= 2;
    EXPECT_EQ(own, 98) << "2 + 32 + 64 own keys, model " << pPanel->GetPanelModel();
  }
  // In bank 8 the group column holds the window number and the index tells the two halves of the
  // pair apart, so each window has two rows in a row.
  std::vector<std::tuple<int, int, int>> paired;
  for (int w = 0; w < s.aba->GetPairedKeyCount(); ++w)
    for (int half = 0; half < 2; ++half) paired.emplace_back(w, 8, half);
  EXPECT_THAT(KeyRows(aba, 8), ElementsAreArray(paired));
  EXPECT_EQ(KeyRows(aba, 6).size(), static_cast<std::size_t>(s.aba->GetKeyCount()));
  EXPECT_EQ(KeyRows(aba, 7).size(), 4u);
  auto groupOne = [&](int record) {
    int n = 0;
    for (const auto& [group, bank, index] : KeyRows(record)) n += group == 1;
    return n;
  };
  EXPECT_EQ(groupOne(s.sba->GetServiceRowId()), 21);
  EXPECT_EQ(groupOne(s.hd12x2->GetServiceRowId()), 28);
  // Bank 2 has 64 own source keys, and each of the two stored pages adds one row per source key of
  // the panel.
  EXPECT_EQ(KeyRows(xy, 2).size(), 64u + 2u * static_cast<std::size_t>(s.xy->GetSourceKeyCount()))
      << "the own source keys, then those of pages 1 and 2";

  // Alarm entries take their alarms' records in the order of the alarms.
  const std::vector<int> alarms = Ints(Calls("WriteAlarms").back().out.at(0));
  // Two alarms of the XY panel and three of the ABA panel, in the order of the devices.
  ASSERT_EQ(alarms.size(), 5u);
  // (A write's out-only record IDs are no argument of the log.)
  EXPECT_THAT(Ints(Calls("WriteAlarmEntries").back().args.at(0)),
              ElementsAre(alarms[0], alarms[2], alarms[3], alarms[4], alarms[4]));
  EXPECT_THAT(Texts(Calls("WriteParametricRules").back().args.at(2)), ElementsAre("x"));

  // Legends of pages 1 and 2, eight a page; windows by kind.
  const std::vector<LogValue> legends = Calls("WriteLcdLegends").back().args;
  // Adds up legends with a page number other than 0; page 0 holds the panel's own. Two pages of
  // eight legends make 16.
  int pageLegends = 0;
  for (std::size_t i = 0; i < legends[0].ints.size(); ++i)
    pageLegends += legends[0].ints[i] == xy && legends[1].ints[i];
  EXPECT_EQ(pageLegends, 16);
  const LoggedCall pages = Calls("WritePages").back();
  int page1Record = -1;
  // Finds the record ID given to page 1 of the ABA panel. The returned IDs stand at the same
  // position as the rows sent, and the window rows refer to the page by that ID.
  for (std::size_t i = 0; i < pages.args.at(0).ints.size(); ++i) {
    if (pages.args[0].ints[i] == aba && pages.args[1].ints[i] == 1)
      page1Record = static_cast<int>(pages.out.at(0).ints.at(i));
  }
  const std::vector<LogValue> windows = Calls("WritePageWindows").back().args;
  std::vector<std::vector<int>> page1;
  for (std::size_t i = 0; i < windows[0].ints.size(); ++i) {
    if (windows[0].ints[i] != page1Record) continue;
    std::vector<int> row;
    // Columns 1 to 6 are value, kind, status level, level mask, follow-lowest and destination. A
    // column that a window kind doesn't have is -1: the plain window fills two, the source window
    // five and the bus window all six.
    for (int c = 1; c <= 6; ++c) row.push_back(static_cast<int>(windows[c].ints[i]));
    page1.push_back(row);
  }
  EXPECT_THAT(page1, ElementsAre(ElementsAre(5, 0, -1, -1, -1, -1), ElementsAre(6, 1, 2, 6, 0, -1),
                                 ElementsAre(7, 2, 0, 1, 0, 12)));

  // SNMP: a device that permits any manager still writes its managers.
  int managers = 0;
  const LoggedCall managerWrite = Calls("WriteSnmpManagers").back();
  for (int64_t device : managerWrite.args.at(0).ints) managers += device == xy;
  EXPECT_EQ(managers, 2);
  // Port options: one row an option, port and protocol repeated.
  const std::vector<LogValue> options = Calls("WritePortOptions").back().args;
  // One protocol with three options becomes three rows, each repeating port 2 and protocol 5. The
  // numbers are turned into text so that a row can be compared as one list.
  std::vector<std::vector<std::string>> xyOptions;
  for (std::size_t i = 0; i < options[0].ints.size(); ++i) {
    if (options[0].ints[i] != xy) continue;
    xyOptions.push_back({std::to_string(options[1].ints[i]), std::to_string(options[2].ints[i]),
                         std::to_string(options[3].ints[i]), options[4].texts[i]});
  }
  EXPECT_THAT(xyOptions, ElementsAre(ElementsAre("2", "5", "6", "on"), ElementsAre("2", "5", "7", "9600"),
                                     ElementsAre("2", "5", "8", "10.0.0.9")));

  // Property rows: assignment chunks, the groups in order, an address of
  // 200.1.2.3, and the Pindral-device values.
  std::vector<std::size_t> chunks;
  // An assignment set is stored as text, one character per destination and at most 200 in a row:
  // 450 make 200 + 200 + 50, and the count row says 3.
  for (const PropertyRow& row : RowsNamed(aba, "AssignedDests")) chunks.push_back(row.value.size());
  EXPECT_THAT(chunks, ElementsAre(200u, 200u, 50u));
  EXPECT_EQ(RowsNamed(aba, "NumAssignedDestsIdxs").at(0).value, "3");
  EXPECT_EQ(RowsNamed(aba, "AssignedSrcs").size(), 2u) << "400 sources";
  // The model's destination 0, destination 2, and 5 of the key the CRC marks.
  EXPECT_EQ(RowsNamed(aba, "AssignedDests").at(0).value.substr(0, 6), "101001");
  // Source 399 is character 199 of chunk 1, since 200 + 199 = 399, and so the last one of that
  // row.
  EXPECT_EQ(RowsNamed(aba, "AssignedSrcs").at(1).value.back(), '1') << "source 399";
  std::vector<std::string> groupRows;
  // Rows are gathered in stored order, not sorted, because the order of the groups and their
  // addresses is part of the check.
  for (const PropertyRow& row : PropertyRows()) {
    if (row.owner == xy && row.name.rfind("Group", 0) == 0)
      groupRows.push_back(row.name + "[" + std::to_string(row.index) + "]=" + row.value);
  }
  EXPECT_THAT(groupRows,
              ElementsAre("GroupAlarmEnabled0[0]=0", "GroupNumIPs0[0]=3", "GroupIPAddress0[0]=167772161",
                          std::string("GroupIPAddress0[1]=") + kAddress200Text, "GroupIPAddress0[2]=167772163",
                          "GroupAlarmEnabled1[0]=1", "GroupNumIPs1[0]=1", "GroupIPAddress1[0]=167772164"));
  EXPECT_EQ(RowsNamed(xy, "PindralActiveIPAddr").at(0).value, kAddress200Text);
  EXPECT_EQ(RowsNamed(xy, "PindralTopDipswitch").at(0).value, "A");
  EXPECT_EQ(RowsNamed(xy, "IsPindralDevice").at(0).value, "1");
  // The same row name holds 0, 1 or 2 and so covers two things at once, whether the device is a
  // Pindral device and which model it is. The load test takes the 2 apart again.
  EXPECT_EQ(RowsNamed(s.gateway2->GetServiceRowId(), "IsPindralDevice").at(0).value, "2");
  EXPECT_EQ(RowsNamed(s.gateway1->GetServiceRowId(), "IsPindralDevice").at(0).value, "1");
  EXPECT_EQ(RowsNamed(s.gateway1->GetServiceRowId(), "probelMatrixID").at(0).value, "2");
  EXPECT_EQ(RowsNamed(xy, "PanelPhysStyle").at(0).valueKind, 1);
  EXPECT_EQ(RowsNamed(xy, "NumLCDPages").at(0).value, "3");
  EXPECT_EQ(RowsNamed(xy, "NumLCDsPerPage").at(0).value, "8");
  EXPECT_TRUE(RowsNamed(s.dualBus->GetServiceRowId(), "NumLCDsPerPage").empty()) << "no pages, no page sizes";
}

// What a panel carries and the service does not: its stored CRC (the
// computed one travels instead), a panel's Pindral-device flag, valid
// levels above its level count (a load of 8 levels clears 8-15), and page
// numbers marked other than by the pages (a load marks those of its pages).
void AsCarried(CControlPanel& panel) {
  // Setting the count to its own value looks idle, but it drops the valid levels above the count,
  // as a load does. Without it the level 12 of the XY panel would make the comparison fail.
  panel.SetLevelCount(panel.GetLevelCount());
  // The stored CRC is replaced by the computed one, cut to 16 bits, because that is the value the
  // service carries.
  if (auto* pXY = dynamic_cast<CXYControlPanel*>(&panel))
    pXY->SetStoredCrc(static_cast<WORD>(pXY->ComputeConfigurationCRC()));
  if (auto* pABA = dynamic_cast<CNX_ABAPanel*>(&panel)) {
    pABA->SetPanelCRC(static_cast<WORD>(pABA->ComputeConfigurationCRC()));
    pABA->RebuildIdManagers();
  }
  panel.GetNetworkConfig()->SetPindralDevice(0);
}

// Saves the system, loads it into an empty list and compares device by device. Then it saves the
// loaded list to show that nothing is added or left behind by going round.
TEST_F(PanelRowsTest, ALoadGivesBackWhatWasSavedAndASecondSaveChangesNoTable) {
  CNX_DeviceList saved;
  System s = BuildSystem(saved);
  ASSERT_EQ(Save(saved), 1) << Errors();
  // Row counts per table after the first save, the measure for the second save at the end.
  const std::map<std::string, int> tables = TableRows();

  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();
  EXPECT_EQ(loaded.GetCount(), saved.GetCount()) << "the Vestra ABA panel, master control, comes back too";
  // Devices are matched by ID, so the order of the loaded list doesn't matter.
  for (POSITION pos = saved.GetHeadPosition(); pos;) {
    CNX_DownloadableDevice* pSaved = saved.GetNextDevice(pos);
    CNX_DownloadableDevice* pLoaded = loaded.FindDeviceByID(pSaved->GetDeviceID());
    ASSERT_NE(pLoaded, nullptr) << "type " << pSaved->GetDeviceType();
    // Master control travels as its whole device record: exactly as saved.
    auto* pPanel = dynamic_cast<CControlPanel*>(pSaved);
    // Changes the saved panel, not the loaded one: it is reduced to what the service can carry,
    // after the save has already been made. Master control panels are left as they are, because
    // their whole record is compared byte by byte.
    if (pPanel && pSaved->GetDeviceKind() != CNX_DownloadableDevice::kCategoryMasterControl) {
      AsCarried(*pPanel);
      EXPECT_EQ(dynamic_cast<CControlPanel*>(pLoaded)->GetNetworkConfig()->IsPindralDevice(), 0);
    }
    if (pSaved->GetDeviceKind() == CNX_DownloadableDevice::kCategoryMasterControl) {
      EXPECT_EQ(RecordBytes(*pLoaded), RecordBytes(*pSaved)) << "type " << pSaved->GetDeviceType();
      continue;
    }
    // A changed ABA panel is no new device any more, nor is a loaded
    // gateway.
    if (pSaved == s.aba || pSaved == s.aba2 || pSaved->GetDeviceKind() == CNX_DownloadableDevice::kCategoryPindralGateway)
      pSaved->SetNewDeviceFlag(0);
    EXPECT_TRUE(*pLoaded == *pSaved) << "type " << pSaved->GetDeviceType() << " model "
                                     << CNX_DownloadableDevice::DeviceTypeToPanelNumber(pSaved->GetDeviceType());
  }
  // The gateways: 2 is a Pindral device of the second model, 1 of the first.
  auto* pGateway2 = dynamic_cast<CPindralGateway*>(loaded.FindDeviceByID(s.gateway2->GetDeviceID()));
  auto* pGateway1 = dynamic_cast<CPindralGateway*>(loaded.FindDeviceByID(s.gateway1->GetDeviceID()));
  // The stored values 2 and 1 both mean a Pindral device, so the flag is 1 for both gateways and
  // the difference is found in the model flag, 0 against 1.
  EXPECT_EQ(pGateway2->GetConfig()->IsPindralDevice(), 1);
  EXPECT_EQ(pGateway2->GetConfig()->GetModelFlag(), 0);
  EXPECT_EQ(pGateway1->GetConfig()->IsPindralDevice(), 1);
  EXPECT_EQ(pGateway1->GetConfig()->GetModelFlag(), 1);
  EXPECT_EQ(pGateway2->GetConfig()->GetSystemInfo().GetActiveIpAddress(), kAddress200);
  // Ten legend rows: ten in use, 64 held.
  auto* pDual = dynamic_cast<CControlPanel*>(loaded.FindDeviceByID(s.dualBus->GetDeviceID()));
  // Ten legends are in use, but the container holds 64, so legend 63 can be asked for and must
  // still be blank.
  EXPECT_EQ(pDual->GetLCDLegends().GetCount(), 10);
  EXPECT_TRUE(*pDual->GetLCDLegends().GetLegend(63) == PanelLCDDisplayObject());

  ASSERT_EQ(Save(loaded), 1) << Errors();
  // Equal counts in all tables show that the second save replaced the rows and neither doubled nor
  // lost any.
  EXPECT_EQ(TableRows(), tables);
}

// Rows the service holds that no save of ours writes: a long alarm name,
// ports in another order, a missing agent row, an odd assignment chunk.
TEST_F(PanelRowsTest, RowsOfOtherWritersLoadWithinTheModelsLimits) {
  // Replaces the counts of the fixture's set-up. With three destinations a set fits into three
  // characters, which makes the odd chunk below easy to follow.
  m_context.SetLogicalCounts(3, 3);
  CNX_DeviceList saved;
  auto* pABA = Add<CNX_ABAPanel>(saved, 0x1F);
  auto* pGateway = Add<CPindralGateway>(saved, 0x4A);
  pGateway->GetConfig()->GetSnmpData().SetSysName("kept");
  ASSERT_EQ(Save(saved), 1) << Errors();
  const int aba = pABA->GetServiceRowId(), gateway = pGateway->GetServiceRowId();

  VARIANT ids = IntColumn({-1});
  // The name has 25 characters and the model keeps the first 20. The alarm's number 9 is what the
  // lookup after the load uses.
  m_device->WriteAlarms(&ids, IntColumn({aba}), IntColumn({9}), TextColumn({"Twenty-five characters..."}));
  m_device->DeletePortOptions(IntColumn({gateway}));
  // Port 6 is written before port 2, so a load that expects ports in rising order, or files them
  // by row position, would put the options under the wrong port.
  m_device->WritePortOptions(IntColumn({gateway, gateway}), IntColumn({6, 2}), IntColumn({3, 5}), IntColumn({1, 6}),
                             TextColumn({"six", "two"}));
  m_device->DeleteSnmpAgents(IntColumn({gateway}));
  // The new panel has destination 0 only: 0 stays, 1 comes in, 2 stays out;
  // the second chunk did not come back.
  m_device->DeleteParameters(1);
  // Two chunks are announced, 0 and 1, but the second row has index 5. That row must not be taken
  // for chunk 1, nor may its absence spoil chunk 0. In "x10" the x is neither 0 nor 1.
  WriteRows(5, aba, {{"NumAssignedDestsIdxs", 0, "2"}, {"AssignedDests", 0, "x10"}, {"AssignedDests", 5, "1"}});

  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();
  auto* pLoadedABA = dynamic_cast<CNX_ABAPanel*>(loaded.FindDeviceByID(pABA->GetDeviceID()));
  ASSERT_NE(pLoadedABA, nullptr);
  const CNX_Alarm* pAlarm = pLoadedABA->GetAlarmsManager()->FindAlarm(9);
  ASSERT_NE(pAlarm, nullptr);
  EXPECT_STREQ(pAlarm->GetName(), "Twenty-five characte");
  EXPECT_EQ(pLoadedABA->GetDestinationSet().TestBit(0), 1) << "an odd character leaves its destination alone";
  EXPECT_EQ(pLoadedABA->GetDestinationSet().TestBit(1), 1) << "and does not shift the next";
  EXPECT_EQ(pLoadedABA->GetDestinationSet().TestBit(2), 0);
  // The total guards against further destinations having been set by the row with index 5.
  EXPECT_EQ(pLoadedABA->GetDestinationSet().CountSet(), 2);
  auto* pLoadedGateway = dynamic_cast<CPindralGateway*>(loaded.FindDeviceByID(pGateway->GetDeviceID()));
  CPindralPort port;
  ASSERT_TRUE(pLoadedGateway->GetConfig()->GetPort(6, port));
  EXPECT_EQ(port.GetPortId(), 6);
  ASSERT_TRUE(pLoadedGateway->GetConfig()->GetPort(2, port));
  EXPECT_EQ(port.GetPortId(), 2);
  EXPECT_STRNE(pLoadedGateway->GetConfig()->GetSnmpData().GetSysName(), "kept")
      << "without an agent row the new gateway's data stays";
  // The loaded data is compared with that of a newly made gateway, so the defaults are not spelled
  // out here and the check follows them if they change.
  EXPECT_TRUE(pLoadedGateway->GetConfig()->GetSnmpData() == CPindralGateway().GetConfig()->GetSnmpData());
}

// Two untouched panels and one with a changed comment are saved alike. After the load the
// untouched ones still count as new devices, the changed one doesn't. The changed panel shares its
// class with one of the untouched, so the difference can't come from the class.
TEST_F(PanelRowsTest, AnABAPanelAtItsModelsDefaultsStaysANewDevice) {
  CNX_DeviceList saved;
  auto* pFresh = Add<CNX_ABAPanel>(saved, 0x1F);
  auto* pChanged = Add<CNX_2RUABAPanel>(saved, 0x22);
  pChanged->SetPanelComment("Changed");
  auto* pFresh2 = Add<CNX_2RUABAPanel>(saved, 0x23);
  ASSERT_EQ(Save(saved), 1) << Errors();
  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();
  EXPECT_EQ(loaded.FindDeviceByID(pFresh->GetDeviceID())->GetNewDeviceFlag(), 1);
  EXPECT_EQ(loaded.FindDeviceByID(pFresh2->GetDeviceID())->GetNewDeviceFlag(), 1);
  EXPECT_EQ(loaded.FindDeviceByID(pChanged->GetDeviceID())->GetNewDeviceFlag(), 0);
}

// Calls the property writer directly for a panel whose model belongs to none of its groups. An
// ordinary save would not get here, as it writes no panel rows for this device.
TEST_F(PanelRowsTest, APanelOfAnotherModelWritesItsCommonRowsOnly) {
  CNX_DeviceList list;
  auto* pVestra = Add<CNX_VestraABAPanel>(list, 0x38);
  ASSERT_EQ(pVestra->GetPanelModel(), 47);
  // Serves just as a record that can own the property rows; its device type has no bearing on
  // which rows are written, since the panel object is passed separately.
  const int record = WriteDeviceRow(1, 0x25);
  OrmistoDeviceListWrapper wrapper(m_configuration, "");
  wrapper.SetService(&list, m_view.get(), m_device.get(), m_data.get(), nullptr);
  wrapper.WritePanelProperties(*pVestra, record);
  // Property rows are collected in the wrapper and sent in batches, so they can't be found in the
  // service before this flush.
  ASSERT_EQ(wrapper.FlushPropertyRows(), 1) << Errors();
  std::vector<std::string> names;
  for (const PropertyRow& row : PropertyRows()) names.push_back(row.name);
  // Levels and frame, the display words and counts, table P, the flags.
  ASSERT_EQ(names.size(), 2u + 7u + 22u + 4u);
  EXPECT_THAT(std::vector<std::string>(names.begin(), names.begin() + 4),
              ElementsAre("PanValidLevels", "DefAssocFrameID", "LCDContrast", "Aux1Brightness"));
  // Two level and frame rows and seven display rows come first, so the network table starts at
  // index 9. Its 22 rows and the four flags bring the total to 35.
  EXPECT_EQ(names[2 + 7], "PindralLastFtpUserName");
  EXPECT_THAT(std::vector<std::string>(names.end() - 4, names.end()),
              ElementsAre("PanelBrand", "MaxLevelSupport", "DiscoveredButIncomp", "AutoNameSyncEnable"));
}

// Property rows go out in batches of 999. With exactly that many, the batch is sent when it fills
// up, and the flush that follows must not send an empty one.
TEST_F(PanelRowsTest, ExactlyOneBatchBeforeTheFlushLeavesTheFlushNothingToSend) {
  CNX_DeviceList list;
  auto* pPanel = Add<CXYControlPanel>(list, 0x00);
  // A group without addresses already writes its own rows, so they are part of the count taken
  // after the first save.
  pPanel->GetMonitoredConnections().Groups().resize(1);
  ASSERT_EQ(Save(list), 1) << Errors();
  int deviceRows = 0;
  for (const PropertyRow& row : PropertyRows()) deviceRows += row.kind == 5;
  // The padding needs room: a panel with 999 rows or more of its own could not be brought to the
  // exact size, and the subtraction below would no longer make sense.
  ASSERT_LT(deviceRows, 999);
  // Each address adds one row: make the device rows exactly 999.
  pPanel->GetMonitoredConnections().Groups()[0].Addresses().assign(static_cast<std::size_t>(999 - deviceRows),
                                                                   0x0A000001);
  const std::size_t before = Calls("WriteProperties").size();
  ASSERT_EQ(Save(list), 1) << Errors();
  const std::vector<LoggedCall> writes = Calls("WriteProperties");
  // An empty flush would appear as a third call. The rows of kind 17 in the second call belong to
  // the device tree, which shows that no device row was left over for it.
  ASSERT_EQ(writes.size(), before + 2) << "the batch of 999, then the device tree's rows";
  EXPECT_EQ(writes[before].args.at(0).ints.size(), 999u);
  for (int64_t kind : writes.at(before + 1).args.at(0).ints) EXPECT_EQ(kind, 17);
}

// Makes the property read of the second panel fail and checks three things: the load reports
// failure, the panel is still in the list, and it has not inherited values from the panel read
// before it.
TEST_F(PanelRowsTest, AFailedReadLeavesThatDeviceAtItsDefaultsAndTheLoadFails) {
  CNX_DeviceList saved;
  Add<CXYControlPanel>(saved, 0x00)->SetComment("First");
  auto* pSecond = Add<CXYControlPanel>(saved, 0x00);
  pSecond->SetComment("Second");
  ASSERT_EQ(Save(saved), 1) << Errors();
  // The 2 picks the second ReadProperties call, so the first panel is read normally and its
  // comment "First" is at hand to leak into the second. The -5 and the text are the error the
  // service returns.
  ASSERT_TRUE(m_service.Control("FAIL ReadProperties 2 -5 disk full"));
  CNX_DeviceList loaded;
  EXPECT_EQ(Load(loaded), 0);
  auto* pLoaded = dynamic_cast<CXYControlPanel*>(loaded.FindDeviceByID(pSecond->GetDeviceID()));
  ASSERT_NE(pLoaded, nullptr) << "the device is still added";
  // "0" is what an absent comment row reads as. "First" would mean that the previous panel's rows
  // were still in use after the failed read.
  EXPECT_STREQ(pLoaded->GetComment(), "0") << "every row reads as absent, never as the first panel's";
}

}  // namespace
}  // namespace bridge_test
