// The physical panel: which keys it keeps and what they mark, the lines it
// sends (taken from the panel channel's batch queue), the configuration CRC
// byte by byte, the step counts and the key-cap geometry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comms/Crc16.h"
#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/alarms/NX_AlarmsManager.h"
#include "editor/model/alarms/NX_Parametric.h"
#include "editor/model/alarms/NX_ParametricInfo.h"
#include "editor/model/alarms/NX_ParametricManager.h"
#include "editor/link/PanelInterface.h"
#include "editor/model/panels/NXPhysicalPanel.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_CommandString.h"
#include "editor/base/support/NX_EditorContextFixture.h"

namespace {

using Key = ButtonFunctionTriple;

// The fixture holds eight sources and eight destinations, so index 7 is the last one a key may
// name and 8 is the first one refused. Local salvo 9 has two entries, local salvo 12 has none, and
// command string 0 holds the two bytes 0A 1B. GoogleTest builds a new fixture for each test, so
// changes to ctx do not carry over.
class PhysicalPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.SetLogicalCounts(8, 8);
    ctx.SetLevels({"V", "A1", "A2", "A3", "T", "K", "L", "M"}, 0xFF);
    auto* pCommand = new CNX_CommandString;
    pCommand->SetHexText("0A1B");
    commands.Add(pCommand);
    ctx.SetCommandList(&commands);
    ctx.AddLocalSalvo(9, "nine");
    // The first argument is the salvo's place in the list, not its ID: both entries land in salvo
    // 9. The mask 0x1FF has a ninth bit on purpose, since it goes out whole in the line but loses
    // that bit in the CRC.
    ctx.AddLocalSalvoEntry(0, 0x1FF, 3, 4);
    ctx.AddLocalSalvoEntry(0, 0x001, 5, 6);
    ctx.AddLocalSalvo(12, "empty");
    channel = std::make_unique<CPanelInterface>(nullptr);
    channel->SetDeviceAddress(0);
    // Batch mode has to be on before anything is sent, because Lines() reads what the channel has
    // queued.
    channel->SetBatchMode(1);
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> lines = channel->GetQueuedLines();
    channel->SetBatchMode(1);
    return lines;
  }
  // The CRC of a panel without keys and without used items: 66 empty key
  // records, then whatever the caller feeds.
  static CCrc16 EmptyKeys() {
    CCrc16 crc;
    // 66 is the two keys of bank 0 plus 32 each for banks 1 and 2. An empty key feeds its code
    // byte 0 and no arguments.
    for (int i = 0; i < 66; ++i) crc.UpdateByte(0);
    return crc;
  }

  // Must stay ahead of scope, which is built from it; members are destroyed in reverse order, so
  // the scope ends while the context still exists.
  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope{ctx};
  CNX_CommandList commands;
  std::unique_ptr<CPanelInterface> channel;
};

TEST_F(PhysicalPanelTest, APanelWithoutKeysSendsOnlyItsData) {
  CNXPhysicalPanel p(ctx);
  p.SetPanelModel(2);
  p.SetModelArgument(2);
  p.SetPanelName("Edit 4");
  p.SetComment("desk");
  // Bits 0, 1 and 8. With eight levels bit 8 falls away, so the E line reads E3 and the CRC gets
  // 0x03; with sixteen levels the CRC gets the whole 0x0103.
  CNXBitFlag levels(0x0103);
  p.SetValidLevels(levels);
  EXPECT_EQ(p.SendConfiguration(*channel), 0);
  // The N and O lines give the length of the text ahead of the text itself: 6 for "Edit 4", 4 for
  // "desk".
  EXPECT_EQ(Lines(), (std::vector<std::string>{"M:0,E3,", "M:0,N6,Edit 4,", "M:0,O4,desk,", "M:0,M2,2,"}));
  // Steps are not lines: a panel without keys counts 2 + 5 = 7 steps but sends four lines. Keys
  // and the items they use add to these seven.
  EXPECT_EQ(p.GetDownloadStepCount(), 7);
  EXPECT_EQ(p.GetCommonStepCount(), 7);
  EXPECT_EQ(p.GetPageKeyStepCount(), 0);

  // Eight levels: the valid levels feed one byte (bits 0-7).
  CCrc16 crc = EmptyKeys();
  crc.UpdateByte(0x03);
  // Both texts enter the CRC as bare characters, without a length or a terminating zero, and the
  // model word follows them.
  crc.UpdateBuffer("Edit 4", 6);
  crc.UpdateBuffer("desk", 4);
  crc.UpdateShort(2);
  EXPECT_EQ(p.ComputeCrc(), crc.GetValue());
  // Sixteen: a word of bits 0-15.
  p.SetLevelCount(16);
  crc = EmptyKeys();
  crc.UpdateShort(0x0103);
  crc.UpdateBuffer("Edit 4", 6);
  crc.UpdateBuffer("desk", 4);
  crc.UpdateShort(2);
  EXPECT_EQ(p.ComputeCrc(), crc.GetValue());

  // Too long a name or comment is ignored.
  p.SetPanelName("sixteen letters!");
  p.SetComment("twenty-one characters");
  EXPECT_STREQ(p.GetPanelName(), "Edit 4");
  EXPECT_STREQ(p.GetComment(), "desk");
}

TEST_F(PhysicalPanelTest, KeysTheDatabaseDoesNotHoldAreDropped) {
  CNXPhysicalPanel p(ctx);
  struct Row {
    const char* what;
    // Code, then two arguments, with -1 for one that is not used. A crosspoint holds the
    // destination first and the source second, so {3, 1, 2} is source 2 to destination 1.
    Key key;
    bool kept;
  } rows[] = {
      {"source", {1, -1, 7}, true},
      {"source beyond the sources", {1, -1, 8}, false},
      {"crosspoint with an out-of-range destination", {3, 8, 2}, false},
      {"crosspoint", {3, 1, 2}, true},
      {"status-only crosspoint", {20, 1, 9}, false},
      {"destination", {2, 6, -1}, true},
      {"local salvo 9", {4, 9, -1}, true},
      {"local salvo 10 that is not there", {4, 10, -1}, false},
      {"global salvo", {5, 9, -1}, false},
      {"command string 0", {6, 0, -1}, true},
      {"command string 1 of one", {6, 1, -1}, false},
      {"alarm", {30, 3, -1}, true},
      {"destination alarm", {32, 5, 4}, true},
      {"parametric", {33, 2, -1}, true},
  };
  int position = 0;
  // Each row gets its own position in bank 2, so a dropped key cannot be mistaken for one left
  // there by the row before. The alarm and parametric keys are kept although the test sets up no
  // alarms or parametrics: their IDs are not looked up when the key is set.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    p.SetKey(2, position, r.key);
    EXPECT_EQ(p.GetKey(2, position) == r.key, r.kept);
    ++position;
  }
  // What the kept keys use; the dropped crosspoint marked nothing.
  EXPECT_EQ(p.GetUsedSources().TestBit(7), 1);
  EXPECT_EQ(p.GetUsedSources().TestBit(2), 1);
  EXPECT_EQ(p.GetUsedSources().CountSet(), 2);
  // Destination 1 comes from the crosspoint, 6 from the destination key and 5 from the destination
  // alarm, whose second argument marks alarm 4 as well.
  EXPECT_EQ(p.GetUsedDestinations().CountSet(), 3);  // 1, 6, 5
  EXPECT_EQ(p.GetUsedDestinations().TestBit(8), 0);
  EXPECT_EQ(p.GetUsedSalvos().TestBit(9), 1);
  EXPECT_EQ(p.GetUsedCommandStrings().TestBit(0), 1);
  EXPECT_EQ(p.GetUsedAlarms().TestBit(3), 1);
  EXPECT_EQ(p.GetUsedAlarms().TestBit(4), 1);
  EXPECT_EQ(p.GetUsedParametrics().TestBit(2), 1);

  // Positions past the bank do nothing; reading one reads position 0.
  p.SetKey(1, 32, Key{1, -1, 1});
  EXPECT_EQ(p.GetKey(1, 40), p.GetKey(1, 0));
  EXPECT_EQ(p.GetKey(1, 0).code, 0);
  p.ClearKey(2, 0);
  EXPECT_EQ(p.GetKey(2, 0).code, 0);
}

TEST_F(PhysicalPanelTest, SixteenLevelSourcesAndTheDataLinesInOrder) {
  ctx.SetLevels(std::vector<std::string>(16, "L"), 0xFFFF);
  ctx.SetSourceValidLevels(5, 0x0201);  // levels 0 and 9; physical 5 on both
  ctx.SetDestinationValidLevels(1, 0x0001);
  ctx.SetPhysicalDestination(0, 1, 0x30);
  CNXPhysicalPanel p(ctx);
  // The context, the panel and the channel are each told about the sixteen levels separately;
  // setting one does not stand in for the others here.
  p.SetLevelCount(16);
  channel->SetLevelCount(16);
  p.SetKey(0, 1, Key{6, 0, -1});
  p.SetKey(1, 3, Key{3, 1, 5});
  p.SetKey(2, 31, Key{4, 9, -1});
  p.SetPanelModel(1);
  p.SetModelArgument(1);
  ASSERT_EQ(p.SendConfiguration(*channel), 0);
  // Numbers are in hex, so position 31 reads 1F, and an unused argument of -1 reads FFFF. A source
  // or destination takes one line per eight levels, closed by the first level of that line: source
  // 5 has its 5 in the first field for level 0 and in the second field of the line ending in 8 for
  // level 9. Destination 1 still sends its second line, though it has no value on levels 8-15.
  const std::vector<std::string> expected = {
      "M:0,B0,1,6,0,FFFF,",  "M:0,B1,3,3,1,5,",       "M:0,B2,1F,4,9,FFFF,", "M:0,S5,5,,,,,,,,0,",
      "M:0,S5,,5,,,,,,,8,",  "M:0,D1,30,,,,,,,,0,",   "M:0,D1,,,,,,,,,8,",    "M:0,C0,4,0A1B,",
      "M:0,V9,0,2,1FF,3,4,", "M:0,V9,1,2,1,5,6,",     "M:0,E0,",              "M:0,N0,,",
      "M:0,O0,,",            "M:0,M1,1,"};
  EXPECT_EQ(Lines(), expected);
  // 2 + 1 + 1 + 1 keys, one source and one destination, two salvo
  // entries, one command string, + 5.
  EXPECT_EQ(p.GetDownloadStepCount(), 2 + 3 + 1 + 1 + 2 + 1 + 5);
  // The key of bank 0 counts as common and the keys of banks 1 and 2 count as page keys, so 13 + 2
  // gives the 15 steps of the whole download.
  EXPECT_EQ(p.GetCommonStepCount(), 2 + 1 + 1 + 1 + 2 + 1 + 5);
  EXPECT_EQ(p.GetPageKeyStepCount(), 2);

  // The CRC of the same panel, fed as the panel computes it.
  CCrc16 crc;
  // The keys run on without a break through the banks: bank 0 at 0-1, bank 1 from 2 and bank 2
  // from 34. Bank 2, position 31 is therefore the last record, 65.
  for (int i = 0; i < 66; ++i) {
    if (i == 1) {  // command string 0: code, word argument 1
      crc.UpdateByte(6);
      crc.UpdateShort(0);
    } else if (i == 2 + 3) {  // crosspoint: code, word source, word destination
      // Source before destination, the reverse of the B line, which has 1 and then 5.
      crc.UpdateByte(3);
      crc.UpdateShort(5);
      crc.UpdateShort(1);
    } else if (i == 2 + 32 + 31) {  // local salvo: code, word argument 1
      crc.UpdateByte(4);
      crc.UpdateShort(9);
    } else {
      crc.UpdateByte(0);
    }
  }
  // Only used sources and destinations are fed, but with a word for all sixteen levels; 0xFFFE
  // fills the levels on which the item is not valid.
  for (int l = 0; l < 16; ++l) crc.UpdateShort(l == 0 || l == 9 ? 5 : 0xFFFE);
  for (int l = 0; l < 16; ++l) crc.UpdateShort(l == 0 ? 0x30 : 0xFFFE);
  crc.UpdateShort(0);  // valid levels: none
  const unsigned char command[] = {0x0A, 0x1B};
  crc.UpdateBuffer(command, 2);
  for (int e : {0, 1}) {
    // The level mask is fed as a single byte even with sixteen levels, so 0x1FF becomes 0xFF here
    // while the V line shows 1FF.
    crc.UpdateByte(e == 0 ? 0xFF : 0x01);
    crc.UpdateShort(e == 0 ? 3 : 5);
    crc.UpdateShort(e == 0 ? 4 : 6);
  }
  crc.UpdateShort(1);
  EXPECT_EQ(p.ComputeCrc(), crc.GetValue());

  // The paged pieces make the same register.
  CCrc16 paged;
  // The order matters because a CRC depends on the sequence of its bytes: bank 0, then the page
  // with banks 1 and 2, then the panel data, whose call returns the final value.
  p.AddAuxiliaryKeysToCrc(paged);
  p.AddPageToCrc(paged);
  EXPECT_EQ(p.AddPanelDataToCrc(paged), crc.GetValue());
}

TEST_F(PhysicalPanelTest, TheOneDestinationModelsLeaveBankOneOut) {
  CNXPhysicalPanel p(ctx);
  for (int i = 0; i < 4; ++i) p.SetKey(1, i, Key{1, -1, i});
  p.SetKey(2, 0, Key{2, 3, -1});
  p.SetPanelModel(1);
  const DWORD withBankOne = p.ComputeCrc();
  const int stepsWithBankOne = p.GetDownloadStepCount();
  p.SetPanelModel(10);
  EXPECT_TRUE(p.IsSingleDestinationLayout());
  ASSERT_EQ(p.SendConfiguration(*channel), 0);
  const std::vector<std::string> lines = Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "M:0,B2,0,2,3,FFFF,") << "bank 1 is not sent";
  EXPECT_EQ(p.GetPageKeyStepCount(), 1);
  // Exactly the four keys of bank 1 disappear. The sources they marked stay marked and go on
  // counting as steps.
  EXPECT_EQ(p.GetDownloadStepCount(), stepsWithBankOne - 4);

  // Bank 1 enters the CRC as 32 empty records; the model word differs too,
  // so compare with the same panel whose bank 1 is empty.
  CNXPhysicalPanel q(ctx);
  q.SetKey(2, 0, Key{2, 3, -1});
  // Sources 0-3 still enter p's CRC through their marks, so q needs the same marks without holding
  // the keys.
  for (int i = 0; i < 4; ++i) q.MarkKeyUsage(Key{1, -1, i});
  q.SetPanelModel(10);
  EXPECT_EQ(p.ComputeCrc(), q.ComputeCrc());
  q.SetPanelModel(1);
  // Both values now belong to model 1 with the same sources marked, so the difference can only
  // come from the keys in bank 1.
  EXPECT_NE(withBankOne, q.ComputeCrc());

  for (int model : {5, 10, 12, 17, 55, 57}) {
    p.SetPanelModel(model);
    EXPECT_TRUE(p.IsSingleDestinationLayout()) << model;
  }
  p.SetPanelModel(11);
  EXPECT_FALSE(p.IsSingleDestinationLayout());
}

TEST_F(PhysicalPanelTest, AlarmsAndRulesGoByIdEvenAfterDeletions) {
  CNX_AlarmsManager alarms;
  for (int i = 0; i < 3; ++i) {
    auto* pAlarm = new CNX_Alarm;
    AlarmEntryRecord e;
    e.detectionStyle = i == 2 ? 1 : 0;
    // Alarm 2, the one that is sent, has detection style 1. Its line and its CRC bytes carry
    // alarmType 0x22 and nothing of this value.
    e.generalAlarms = 0x11;
    e.alarmType = 0x22;
    e.frameId = i == 2 ? -1 : 4;
    e.levelOrSlot = i == 2 ? 1 : -1;
    pAlarm->AddEntry(e);
    alarms.AddAlarm(pAlarm);
  }
  alarms.RemoveAlarm(0);
  // Removal goes by ID. If it went by position, the second call would take alarm 2 and leave alarm
  // 1. A loop over IDs below the count of one would miss the alarm that remains.
  alarms.RemoveAlarm(1);
  ASSERT_EQ(alarms.GetCount(), 1);
  ASSERT_NE(alarms.FindAlarm(2), nullptr) << "ID 2 stays at or above the number of alarms";

  CNX_ParametricManager parametrics;
  auto* pSet = new CNX_Parametric;
  ParametricRuleRecord r;
  r.validArgument = 's';
  r.command = 0x101;  // goes as a byte
  r.value = 7;
  r.condition = 2;
  r.logicalOperator = 1;
  r.frameId = 3;
  r.index = 4;
  r.matrix = -1;
  r.level = 5;  // stands for the matrix
  r.input = 6;  // stands for the output
  r.output = -1;
  pSet->AddRule(new CNX_ParametricInfo(r));
  const int nSet = parametrics.AddParametric(pSet);

  CNXPhysicalPanel p(ctx);
  p.SetKey(2, 0, Key{30, 2, -1});
  p.SetKey(2, 1, Key{30, 0, -1});  // an alarm no longer there: skipped
  p.SetKey(2, 2, Key{33, nSet, -1});
  p.SetAlarms(alarms);
  p.SetParametrics(parametrics);
  p.SetPanelModel(3);
  p.SetModelArgument(3);
  // Sends the data without the keys, so no B lines come before the alarm.
  ASSERT_EQ(p.SendPanelData(*channel), 0);
  // The H line holds ID 2, entry 0 of 1, style 1, type 22, frame -1 as FFFF and slot 1. In the F
  // line, level 5 and input 6 fill the matrix and output places that are -1, and command 0x101 is
  // cut to 1.
  const std::vector<std::string> expected = {"M:0,H2,0,1,1,22,FFFF,1,",
                                             "M:0,F" + std::to_string(nSet) + ",0,1,s,3,5,6,1,4,7,2,1,",
                                             "M:0,E0,", "M:0,N0,,", "M:0,O0,,", "M:0,M3,3,"};
  EXPECT_EQ(Lines(), expected);
  // Three keys, one alarm entry and one rule on top of the fixed 2 and 5. The key for deleted
  // alarm 0 counts, but the alarm itself adds nothing.
  EXPECT_EQ(p.GetDownloadStepCount(), 2 + 3 + 1 + 1 + 5);

  CCrc16 crc;
  crc.UpdateByte(0);
  crc.UpdateByte(0);
  for (int i = 0; i < 32; ++i) crc.UpdateByte(0);
  // Alarm and parametric keys feed only their code, not the ID. What they refer to follows after
  // the model word, and deleted alarm 0 feeds nothing there.
  crc.UpdateByte(30);
  crc.UpdateByte(30);
  crc.UpdateByte(33);
  for (int i = 3; i < 32; ++i) crc.UpdateByte(0);
  crc.UpdateByte(0);  // valid levels
  crc.UpdateShort(3);  // model
  crc.UpdateByte(1);
  crc.UpdateDword(0x22);
  crc.UpdateShort(0xFFFF);
  crc.UpdateShort(1);
  crc.UpdateByte('s');
  for (int v : {3, 5, 6}) crc.UpdateShort(v);
  crc.UpdateByte(0x01);
  crc.UpdateShort(4);
  crc.UpdateShort(7);
  crc.UpdateByte(2);
  crc.UpdateByte(1);
  EXPECT_EQ(p.ComputeCrc(), crc.GetValue());

  // Reset empties everything.
  p.Reset();
  EXPECT_EQ(p.GetUsedAlarms().CountSet(), 0);
  EXPECT_EQ(p.GetKey(2, 0).code, 0);
  EXPECT_EQ(p.GetPanelModel(), 1);
  EXPECT_EQ(p.GetDownloadStepCount(), 7);
}

TEST_F(PhysicalPanelTest, AnEmptySalvoStillSendsOneLine) {
  CNXPhysicalPanel p(ctx);
  p.SetKey(2, 0, Key{4, 12, -1});
  ASSERT_EQ(p.SendPanelData(*channel), 0);
  const std::vector<std::string> lines = Lines();
  ASSERT_FALSE(lines.empty());
  // VC is salvo 12 in hex, followed by entry 0 of 0 and zeros for the mask and both numbers.
  EXPECT_EQ(lines[0], "M:0,VC,0,0,0,0,0,");
}

TEST(PhysicalPanelKeyCapTest, GeometryOfEveryLayout) {
  using P = CNXPhysicalPanel;
  struct Row {
    int model, bank, position;
    int left, top;
  } rows[] = {
      {1, 0, 0, 100, 6020},  {1, 0, 1, 100, 5540},  {1, 1, 0, 740, 6500},   {1, 1, 9, 1220, 6020},
      {1, 2, 0, 4740, 6500}, {1, 2, 8, 4740, 6020}, {53, 2, 1, 5220, 6500}, {4, 0, 0, 100, 6500},
      {4, 1, 5, 1220, 6020}, {4, 2, 0, 2820, 6500}, {4, 2, 17, 3300, 6020}, {10, 2, 17, 1220, 6020},
      {57, 0, 1, 100, 6020},
  };
  // Caps are 390 wide on a grid of 480, and top is larger than bottom because y grows upwards.
  // Model 1, bank 1, position 9 is column 1 of row 1 with eight columns: 740 + 480 = 1220 and 6500
  // - 480 = 6020. On model 10, bank 2 starts at 740, the place bank 1 has on the other models.
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.model << "/" << r.bank << "/" << r.position);
    const P::KeyCapRect rc = P::GetKeyCapRect(r.model, r.bank, r.position);
    EXPECT_EQ(rc.left, r.left);
    EXPECT_EQ(rc.top, r.top);
    EXPECT_EQ(rc.right, r.left + 390);
    EXPECT_EQ(rc.bottom, r.top - 390);
  }
  EXPECT_EQ(P::GetKeyCapCount(1, 1), 32);
  EXPECT_EQ(P::GetKeyCapCount(50, 1), 8);
  EXPECT_EQ(P::GetKeyCapCount(10, 1), 0);
  EXPECT_EQ(P::GetKeyCapColumns(1, 2), 8);
  EXPECT_EQ(P::GetKeyCapColumns(50, 2), 16);
  EXPECT_EQ(P::GetKeyCapCount(30, 2), 0) << "no XY model";

  // Bank 2 positions need not be contiguous, as the second row starts at 16 however short the
  // first one is: model 8 has keys at 7 and 16 but none at 8 or 15. The second table holds
  // positions that fall in such gaps or past the ends of a row.
  struct Positions {
    int model;
    std::vector<int> present;
  } table[] = {
      {8, {0, 7, 16, 31}},         {9, {0, 3, 16}},  {48, {3, 16}},          {10, {16, 31}},
      {11, {7, 16, 23}},           {12, {16, 23}},   {14, {4, 21, 31}},      {16, {3, 16, 19}},
      {17, {16, 19}},              {5, {0, 15, 31}}, {55, {0, 15, 31}},
  };
  struct Absent {
    int model;
    std::vector<int> absent;
  } gaps[] = {
      {8, {8, 15}}, {9, {4, 15}}, {10, {0, 15}}, {11, {8, 24, 31}}, {12, {0, 7, 24}}, {14, {5, 20}},
      {16, {4, 15, 20}}, {17, {0, 20}},
  };
  for (const Positions& t : table)
    for (int p : t.present) EXPECT_TRUE(P::IsKeyCapPosition(t.model, 2, p)) << t.model << " " << p;
  for (const Absent& g : gaps)
    for (int p : g.absent) EXPECT_FALSE(P::IsKeyCapPosition(g.model, 2, p)) << g.model << " " << p;
  EXPECT_TRUE(P::IsKeyCapPosition(52, 1, 7));
  EXPECT_FALSE(P::IsKeyCapPosition(52, 1, 8));
  EXPECT_FALSE(P::IsKeyCapPosition(10, 1, 0));
  EXPECT_TRUE(P::IsKeyCapPosition(10, 0, 1));
  EXPECT_FALSE(P::IsKeyCapPosition(10, 0, 2));
}

}  // namespace
