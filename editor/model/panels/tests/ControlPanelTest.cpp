// The control panel base, the hard panel's model part and the soft panels:
// panel block, device record versions, names, levels, copies with their key
// references, comparison, trimming and the factory.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/alarms/NX_Parametric.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/model/panels/MultiBusPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/SingleBusPanel.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Collections.h"
#include "platform/core/Exception.h"

namespace {

// A hard panel whose model and key counts the test chooses.
class TestPanel : public CHardControlPanel {
 public:
  // Leaves the model and key counts as the base classes set them, model 40 in the defaults test.
  // Tests that load or copy into such a panel start from values that differ from a panel built
  // with explicit arguments.
  TestPanel() = default;
  TestPanel(int nModel, int nSources, int nDestinations) {
    SetPanelModelNumber(nModel);
    SetKeyCounts(nSources, nDestinations);
  }
  using CControlPanel::operator=;
};

// Takes the low byte first, so the bytes 34 12 at offset at give 0x1234. There is no bounds check:
// at + 1 must lie inside the block, and the layout tests therefore assert the size before they
// read words.
WORD Word(const StoredBytes& b, std::size_t at) { return static_cast<WORD>(b[at] | (b[at + 1] << 8)); }

using stored_test::DeviceBytes;

// The device record of a panel as a record of version v writes it.
StoredBytes PanelRecordOfVersion(CControlPanel& p, WORD v) {
  // The order of the lines is the stored order, and each condition adds a part from the version
  // that introduced it on. The class-qualified calls bypass virtual dispatch, so a TestPanel
  // writes only the base panel's record here and nothing that CHardControlPanel adds.
  return StoreToBytes([&](CArchive& ar) {
    p.CNX_DownloadableDevice::SerializeDevice(ar);
    ar << v;
    p.CControlPanel::Serialize(ar);
    if (v >= 2) p.GetAlarmsManager()->Serialize(ar);
    if (v >= 3) ar << static_cast<LONG>(p.GetAssociatedFrame());
    if (v >= 4) p.GetParametricManager()->Serialize(ar);
    if (v >= 5) p.GetLCDLegends().Serialize(ar);
    if (v >= 6) p.GetLCDPages().Serialize(ar);
    // These four values exist in versions 7 to 9 only. A reader has to consume their 16 bytes,
    // because from version 8 on the monitored connections follow directly and would otherwise be
    // read from the wrong place. Version 10 drops them and adds nothing of its own.
    if (v >= 7 && v <= 9) ar << LONG(11) << LONG(22) << LONG(33) << LONG(44);
    if (v >= 8) p.GetMonitoredConnections().Serialize(ar);
    if (v >= 9) ar.WriteObject(p.GetNetworkConfig());
    if (v >= 11) ar << static_cast<LONG>(p.GetTransferMode());
    if (v >= 12) ar << static_cast<LONG>(p.GetLevelCount());
  });
}

// Stores a copy, so the local alarm may end with this function. The result is the ID under which
// the panel's own manager holds the alarm; tests put it into argument 1 of a key with code 30.
int AddAlarm(CControlPanel& p, const char* name) {
  CNX_Alarm alarm;
  alarm.SetName(name);
  return p.GetAlarmsManager()->AddAlarmCopy(alarm, FALSE);
}

TEST(ControlPanel, DefaultsOfANewPanel) {
  TestPanel p;
  EXPECT_STREQ(p.GetPanelName(), "New Panel");
  EXPECT_EQ(p.GetPanelModel(), 40);
  EXPECT_EQ(p.GetPanelId(), 0);
  EXPECT_EQ(p.GetValidLevelFlags()->Value(), 0xFFu);
  EXPECT_EQ(p.GetLevelCount(), 8);
  EXPECT_EQ(p.GetTransferMode(), 0);
  EXPECT_EQ(p.GetAssociatedFrame(), -1);
  // The first argument picks the key group: 0 function keys, 1 destination keys, 2 source keys. By
  // default destination key n is (2, n, 0) and source key n is (1, 0, n), so a destination number
  // travels in argument 1 and a source number in argument 2.
  EXPECT_EQ(p.GetButtonFunction(0, 0), (ButtonFunctionTriple{8, 0, 0}));
  EXPECT_EQ(p.GetButtonFunction(0, 1), (ButtonFunctionTriple{9, 0, 0}));
  EXPECT_EQ(p.GetButtonFunction(0, 2), (ButtonFunctionTriple{0, 0, 0}));
  EXPECT_EQ(p.GetButtonFunction(1, 31), (ButtonFunctionTriple{2, 31, 0}));
  EXPECT_EQ(p.GetButtonFunction(1, 32), (ButtonFunctionTriple{0, 0, 0}));
  EXPECT_EQ(p.GetButtonFunction(2, 63), (ButtonFunctionTriple{1, 0, 63}));
  // Group 3 answers here as group 2 does. An unknown group, or an index past the 32 destination or
  // 64 source keys, yields the empty triple (0, 0, 0) instead of an error.
  EXPECT_EQ(p.GetButtonFunction(3, 5), p.GetButtonFunction(2, 5));
  EXPECT_EQ(p.GetButtonFunction(4, 0), (ButtonFunctionTriple{0, 0, 0}));
  EXPECT_EQ(p.GetButtonFunction(2, 64), (ButtonFunctionTriple{0, 0, 0}));
  EXPECT_EQ(p.GetNetworkConfig()->GetPortCount(), 0);
}

// The offsets follow from fixed sizes: 16 bytes of name and three words make 22, 32 destination
// keys of 6 bytes end at 214, 64 source keys end at 598, the panel ID takes 2 bytes, and two
// function keys of 6 bytes end at 612. The key arrays have their full size whatever the key counts
// are.
TEST(ControlPanel, PanelBlockIs612BytesLaidOutAsStored) {
  TestPanel p(1, 32, 32);
  p.SetPanelName("Studio A");
  p.SetPanelId(0x123);
  // Levels 0-7 are valid from the start, so setting bit 9 turns 0x00FF into the 0x02FF expected at
  // offset 16.
  p.SetValidLevel(9, 1);
  // The argument -1 is stored as the word 0xFFFF. Words are read back unsigned, so the loaded key
  // holds 65535 and a comparison with -1 would fail after a load.
  p.SetButtonFunction(1, 0, {3, 7, -1});
  p.SetButtonFunction(2, 63, {1, 0, 0x1234});
  p.SetButtonFunction(0, 1, {13, 5, 0});
  const StoredBytes b = StoreToBytes([&](CArchive& ar) { p.Serialize(ar); });
  ASSERT_EQ(b.size(), 612u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data())), "Studio A");
  for (std::size_t i = 8; i < 16; ++i) EXPECT_EQ(b[i], 0) << i;
  EXPECT_EQ(Word(b, 16), 0x02FF);  // valid levels
  EXPECT_EQ(Word(b, 18), 32);      // source keys
  EXPECT_EQ(Word(b, 20), 32);      // destination keys
  EXPECT_EQ(Word(b, 22), 3);       // destination key 0
  EXPECT_EQ(Word(b, 24), 7);
  EXPECT_EQ(Word(b, 26), 0xFFFF);
  EXPECT_EQ(Word(b, 22 + 31 * 6 + 2), 31);  // destination key 31: (2, 31, 0)
  EXPECT_EQ(Word(b, 214), 1);                // source key 0
  // 214 + 63 * 6 + 4 is 596, the last word of the last source key and the one directly before the
  // panel ID at 598. A wrong key size or count would shift both.
  EXPECT_EQ(Word(b, 214 + 63 * 6 + 4), 0x1234);
  EXPECT_EQ(Word(b, 598), 0x123);  // panel ID
  EXPECT_EQ(Word(b, 600), 8);      // function key A
  EXPECT_EQ(Word(b, 606), 13);     // function key B
  EXPECT_EQ(Word(b, 608), 5);

  TestPanel q;
  LoadFromBytes(b, [&](CArchive& ar) { q.Serialize(ar); });
  EXPECT_STREQ(q.GetPanelName(), "Studio A");
  EXPECT_EQ(q.GetPanelId(), 0x123);
  EXPECT_EQ(q.GetButtonFunction(1, 0), (ButtonFunctionTriple{3, 7, 65535}));  // read back unsigned
  EXPECT_EQ(q.GetButtonFunction(0, 1), (ButtonFunctionTriple{13, 5, 0}));
  EXPECT_EQ(q.GetSourceKeyCount(), 32);
}

TEST(ControlPanel, StoredNamesOf15And16Characters) {
  TestPanel p;
  // Fifteen characters and the terminator fill the 16-byte field exactly, so this is the longest
  // name that can be stored and read back.
  ASSERT_NE(p.SetPanelName("ABCDEFGHIJKLMNO"), nullptr);
  EXPECT_STREQ(p.GetPanelName(), "ABCDEFGHIJKLMNO");
  StoredBytes b = StoreToBytes([&](CArchive& ar) { p.Serialize(ar); });
  TestPanel q;
  LoadFromBytes(b, [&](CArchive& ar) { q.Serialize(ar); });
  EXPECT_STREQ(q.GetPanelName(), "ABCDEFGHIJKLMNO");

  b[15] = 'P';  // 16 characters, no terminator: the previous name stays
  TestPanel r;
  r.SetPanelName("Kept");
  LoadFromBytes(b, [&](CArchive& ar) { r.Serialize(ar); });
  EXPECT_STREQ(r.GetPanelName(), "Kept");

  const char* pszLong = "ABCDEFGHIJKLMNOP";
  EXPECT_EQ(r.SetPanelName(pszLong), pszLong);  // too long: ignored, its start returned
  EXPECT_STREQ(r.GetPanelName(), "Kept");
  const char* pszShort = "Desk";
  // An accepted name returns the position after its terminator: "Desk" has 4 characters and a
  // zero, hence + 5. A rejected name returns its own start, so comparing the result with the
  // argument tells the two apart.
  EXPECT_EQ(r.SetPanelName(pszShort), pszShort + 5);
}

// Each version of the device record reads exactly what it holds.
TEST(ControlPanel, DeviceRecordVersions1To12) {
  // The scope takes the context and is declared after it, so it is destroyed first and never
  // outlives what it refers to.
  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope(ctx);
  for (WORD v = 1; v <= 12; ++v) {
    SCOPED_TRACE(v);
    TestPanel p(1, 32, 32);
    p.SetPanelName("Versioned");
    p.SetAssociatedFrame(4);
    p.SetTransferMode(2);
    p.SetLevelCount(16);
    p.SetValidLevel(12, 1);
    const int nAlarm = AddAlarm(p, "Fan");
    // The key names an alarm by ID, but the key lies in the panel block and the alarm list only
    // comes with version 2. A version 1 record therefore holds a key whose alarm is not in the
    // record, and it must still load.
    p.SetButtonFunction(2, 3, {30, nAlarm, 0});
    PanelMonitoredConnectionsGroup group;
    p.GetMonitoredConnections().Groups().push_back(group);
    p.GetNetworkConfig()->SetFtpUserName("deskuser");
    const StoredBytes bytes = PanelRecordOfVersion(p, v);

    TestPanel q;
    // The preset 7 makes the old versions meaningful: below version 11 the expected mode is 0, so
    // the load must reset the field and not merely leave it alone.
    q.SetTransferMode(7);
    q.SetAssociatedFrame(-1);
    const LONGLONG reached = LoadFromBytes(bytes, [&](CArchive& ar) { q.CControlPanel::SerializeDevice(ar); }, TRUE);
    // The position reached must equal the record's length. This catches a version branch that
    // reads too little, such as one that skips the four extra values of versions 7 to 9 without
    // consuming them, even if the fields checked below happen to be right.
    EXPECT_EQ(reached, static_cast<LONGLONG>(bytes.size()));
    EXPECT_STREQ(q.GetPanelName(), "Versioned");
    EXPECT_EQ(q.GetAlarmsManager()->GetCount(), v >= 2 ? 1 : 0);
    EXPECT_EQ(q.GetAssociatedFrame(), v >= 3 ? 4 : -1);
    EXPECT_EQ(q.GetMonitoredConnections().Groups().size(), v >= 8 ? 1u : 0u);
    EXPECT_EQ(std::string(q.GetNetworkConfig()->GetFtpUserName()), v >= 9 ? "deskuser" : "norvex");
    EXPECT_EQ(q.GetTransferMode(), v >= 11 ? 2 : 0);
    EXPECT_EQ(q.GetLevelCount(), v >= 12 ? 16 : 8);
    // The level mask is part of the panel block and is present in each version: 0xFF with bit 12
    // gives 0x10FF. It must survive even below version 12, where the level count falls back to 8,
    // so that fallback must not trim the mask.
    EXPECT_EQ(q.GetValidLevelFlags()->Value(), 0x10FFu);
  }
}

// Loading a panel adds the stored LCD pages and monitored groups after
// those the panel holds; the LCD legends are replaced.
TEST(ControlPanel, LoadingAddsPagesAndMonitoredGroupsToThoseHeld) {
  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope(ctx);
  // The code given to the single key serves as a marker: it shows after the load which page came
  // from the record and which one was already held.
  auto page = [](int nCode) {
    PanelLCDPageObject o;
    PanelLCDPageButton b;
    b.SetAssignment(nCode, 1, 2);
    o.sourceKeys.push_back(b);
    return o;
  };
  auto group = [](DWORD dwAddress) {
    PanelMonitoredConnectionsGroup g;
    g.Addresses().push_back(dwAddress);
    return g;
  };
  TestPanel stored(1, 32, 32);
  stored.GetLCDPages().AddPage(page(1));
  stored.GetMonitoredConnections().Groups().push_back(group(0xC0A80114));
  const StoredBytes bytes = PanelRecordOfVersion(stored, 12);

  TestPanel held(1, 32, 32);
  held.GetLCDPages().AddPage(page(2));
  held.GetMonitoredConnections().Groups().push_back(group(0x0A000001));
  LoadFromBytes(bytes, [&](CArchive& ar) { held.CControlPanel::SerializeDevice(ar); }, TRUE);
  // The held entries keep index 0 and the loaded ones follow at index 1. Loading the same record
  // twice into one panel would therefore add its pages and groups twice; a caller who wants only
  // the stored ones has to start with an empty panel.
  ASSERT_EQ(held.GetLCDPages().GetPageCount(), 2);
  EXPECT_EQ(held.GetLCDPages().GetPage(0)->sourceKeys[0].GetAssignment().code, 2);
  EXPECT_EQ(held.GetLCDPages().GetPage(1)->sourceKeys[0].GetAssignment().code, 1);
  ASSERT_EQ(held.GetMonitoredConnections().Groups().size(), 2u);
  EXPECT_EQ(held.GetMonitoredConnections().Groups()[0].Addresses(), std::vector<DWORD>({0x0A000001}));
  EXPECT_EQ(held.GetMonitoredConnections().Groups()[1].Addresses(), std::vector<DWORD>({0xC0A80114}));
}

// Versions 0 and 13 are the nearest values outside the known range of 1 to 12. The rest of the
// record stays a valid version 12 record, so the version word alone decides the outcome.
TEST(ControlPanel, UnknownDeviceVersionReadsNothingMoreOrRaisesInADatabaseFile) {
  TestPanel p;
  for (WORD v : {WORD(0), WORD(13)}) {
    StoredBytes bytes = PanelRecordOfVersion(p, 12);
    bytes[18] = static_cast<BYTE>(v);  // the version word after the 18-byte device record
    bytes[19] = 0;
    TestPanel q;
    q.SetPanelName("Before");
    // Without the strict flag the read stops after the version word, 18 + 2 = 20 bytes, and the
    // panel keeps its previous name. With the flag set the same bytes raise an archive exception.
    EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { q.CControlPanel::SerializeDevice(ar); }), 20);
    EXPECT_STREQ(q.GetPanelName(), "Before");
    EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { q.CControlPanel::SerializeDevice(ar); }, TRUE),
                 CArchiveException);
  }
}

TEST(ControlPanel, DeviceIdRecordOfTheBaseAndOfHardAndSoftPanels) {
  CControlPanel base;
  base.SetDeviceID(12);
  const StoredBytes b = StoreToBytes([&](CArchive& ar) { base.SerializeDeviceID(ar); });
  // A version word, the 612-byte panel block and a tail of 4 bytes. The device ID is the second
  // word of the tail, at 616. Hard and soft panels write the bare panel block here, so their form
  // of this record has no version word and no device ID.
  ASSERT_EQ(b.size(), 2u + 612u + 4u);
  EXPECT_EQ(Word(b, 0), 2);
  EXPECT_EQ(Word(b, 616), 12);
  CControlPanel q;
  EXPECT_EQ(LoadFromBytes(b, [&](CArchive& ar) { q.SerializeDeviceID(ar); }), static_cast<LONGLONG>(b.size()));
  EXPECT_EQ(q.GetDeviceID(), 12);

  TestPanel hard;
  EXPECT_EQ(StoreToBytes([&](CArchive& ar) { hard.SerializeDeviceID(ar); }).size(), 612u);
  CSingleBusPanel soft;
  EXPECT_EQ(StoreToBytes([&](CArchive& ar) { soft.SerializeDeviceID(ar); }).size(), 612u);
}

TEST(ControlPanel, LevelsAndIds) {
  TestPanel p;
  for (int i = 8; i < 16; ++i) p.SetValidLevel(i, 1);
  // Lowering the count to 8 also clears the mask bits 8-15 that were just set, which brings 0xFFFF
  // back to 0xFF. Levels have to be marked valid after the count is set, not before.
  p.SetLevelCount(8);
  EXPECT_EQ(p.GetValidLevelFlags()->Value(), 0xFFu);
  EXPECT_EQ(p.SetValidLevel(16, 1), 0);
  EXPECT_FALSE(p.IsValidLevel(16));
  // The return value is the ID held before the call. The first call replaces 0 by 511, the highest
  // ID accepted; the second is refused and returns 511, which is still the current ID.
  EXPECT_EQ(p.SetPanelId(511), 0);
  EXPECT_EQ(p.SetPanelId(512), 511);
  EXPECT_EQ(p.GetPanelId(), 511);
}

TEST(ControlPanel, KeyTargetsFollowTheDatabaseCounts) {
  CNX_EditorContextFixture ctx;
  // Ten sources and four destinations. A key keeps its stored number when that number is too high,
  // and only the target lookup reports -1: key 12 still names source 12 by default, while the
  // valid sources are 0-9.
  ctx.SetLogicalCounts(10, 4);
  CNX_EditorContextScope scope(ctx);
  TestPanel p;
  EXPECT_EQ(p.GetSourceKeyTarget(5), 5);
  EXPECT_EQ(p.GetSourceKeyTarget(12), -1);  // beyond the database
  EXPECT_EQ(p.GetDestinationKeyTarget(3), 3);
  EXPECT_EQ(p.GetDestinationKeyTarget(4), -1);
  EXPECT_EQ(p.SetSourceKeyTarget(2, 9), 2);
  EXPECT_EQ(p.GetButtonFunction(2, 2), (ButtonFunctionTriple{1, 0, 9}));
  // A refused target and a key index outside 0-63 give the same result, -1.
  EXPECT_EQ(p.SetSourceKeyTarget(2, 16383), -1);
  EXPECT_EQ(p.SetSourceKeyTarget(64, 1), -1);
  EXPECT_EQ(p.GetSourceKeyTarget(64), -1);
}

TEST(ControlPanel, CopyClearsLaterKeysOfTheSameSource) {
  TestPanel target(11, 16, 8);
  target.SetButtonFunction(2, 3, {1, 0, 5});
  target.SetButtonFunction(2, 9, {1, 0, 5});
  TestPanel source(11, 8, 8);  // eight source keys: key 9 is not copied
  source.SetButtonFunction(2, 3, {1, 0, 5});
  // Key 3 receives source 5. Key 9 lies beyond the eight copied keys but also names source 5, so
  // it is cleared to keep the source from appearing again on a later key. A copy can thus change
  // keys outside the copied range.
  target.CopySourceDefinitions(source);
  EXPECT_EQ(target.GetButtonFunction(2, 3), (ButtonFunctionTriple{1, 0, 5}));
  EXPECT_EQ(target.GetButtonFunction(2, 9), (ButtonFunctionTriple{0, 0, 0}));
}

TEST(ControlPanel, DualBusPairsCopyTheSecondBus) {
  // For model 7 with 16 source keys the second bus begins at key 32, so keys 32 and 40 belong to
  // the copy although the key count is only 16.
  TestPanel dual(7, 16, 2);
  TestPanel other(7, 16, 2);
  // The numbers differ from the defaults, where key 32 names source 32 and key 40 names source 40.
  // A match after the copy can therefore only come from the other panel.
  other.SetButtonFunction(2, 32, {1, 0, 40});
  other.SetButtonFunction(2, 40, {1, 0, 41});
  dual.CopySourceDefinitions(other);
  EXPECT_EQ(dual.GetButtonFunction(2, 32), (ButtonFunctionTriple{1, 0, 40}));
  EXPECT_EQ(dual.GetButtonFunction(2, 40), (ButtonFunctionTriple{1, 0, 41}));

  TestPanel plain(6, 16, 16);
  plain.SetButtonFunction(2, 32, {0, 0, 0});
  plain.CopySourceDefinitions(other);
  EXPECT_EQ(plain.GetButtonFunction(2, 32), (ButtonFunctionTriple{0, 0, 0}));  // only the first n keys
  EXPECT_EQ(plain.GetButtonFunction(2, 15), other.GetButtonFunction(2, 15));
}

// A copy of the panel is the panel: its whole alarm and rule lists with
// their ids (also an alarm no key shows), its keys naming the same ids.
TEST(ControlPanel, ACopyKeepsTheAlarmAndRuleListsAndTheKeysIds) {
  TestPanel source;
  // No key names this alarm. It takes part so that a copy which carries over only the referenced
  // alarms would give a count of 1 and fail.
  AddAlarm(source, "First");
  const int nAlarm = AddAlarm(source, "Second");
  source.SetButtonFunction(0, 5, {30, nAlarm, 0});
  CNX_Parametric set;
  set.SetName("Rules");
  const int nSet = source.GetParametricManager()->AddParametricCopy(set, FALSE);
  source.SetButtonFunction(0, 6, {33, nSet, 0});

  TestPanel target;
  target.CopyPanelData(source);
  const ButtonFunctionTriple key = target.GetButtonFunction(0, 5);
  EXPECT_EQ(key.code, 30);
  EXPECT_EQ(key.arg1, nAlarm);
  // The ID in the copied key is looked up in the target's own list. Finding "Second" proves that
  // the copy kept the numbering; with new numbers the key could show the other alarm.
  ASSERT_NE(target.GetAlarmsManager()->FindAlarm(key.arg1), nullptr);
  EXPECT_EQ(std::string(target.GetAlarmsManager()->FindAlarm(key.arg1)->GetName()), "Second");
  EXPECT_EQ(target.GetAlarmsManager()->GetCount(), 2);
  EXPECT_EQ(target.GetParametricManager()->GetCount(), 1);
  EXPECT_EQ(target.GetButtonFunction(0, 6), (ButtonFunctionTriple{33, nSet, 0}));
  EXPECT_TRUE(target == source);

  // Releasing the key's reference removes the alarm it names from the target's list, which goes
  // from 2 entries to 1. Whoever overwrites an alarm key has to consider that its alarm can
  // disappear with it.
  target.ReleaseKeyReference(key);
  EXPECT_EQ(target.GetAlarmsManager()->GetCount(), 1);

  // An alarm the other panel does not have keeps the copied ID.
  TestPanel bare;
  bare.SetButtonFunction(0, 7, {32, 3, 77});
  TestPanel copy;
  copy.CopyPanelData(bare);
  EXPECT_EQ(copy.GetButtonFunction(0, 7), (ButtonFunctionTriple{32, 3, 77}));
}

TEST(ControlPanel, CopyAndCompare) {
  TestPanel a(1, 32, 32);
  a.SetPanelName("Copied");
  a.SetPanelId(9);
  a.SetDeviceID(3);
  a.SetTransferMode(1);
  a.SetLevelCount(16);
  TestPanel b;
  b = a;
  EXPECT_TRUE(b.IsSamePanel(a));
  // The cast selects the comparison that takes the base class, so the same pair of panels is also
  // compared through the device interface.
  EXPECT_TRUE(b.operator==(static_cast<const CNX_DownloadableDevice&>(a)));
  // The panel has 32 source keys, so key 31 is the last one compared and a change to it counts.
  // Key 40, changed further down, lies outside the compared range and leaves the panels equal.
  b.SetButtonFunction(2, 31, {0, 0, 0});
  EXPECT_FALSE(b.IsSamePanel(a));
  b = a;
  b.SetButtonFunction(2, 40, {0, 0, 0});  // beyond the compared keys
  EXPECT_TRUE(b.IsSamePanel(a));

  // CopyPanel keeps the device's identity.
  TestPanel c;
  c.SetDeviceID(20);
  c.SetPanelId(30);
  c.SetPanelName("Mine");
  // Unlike assignment, this takes the model but leaves device ID, panel ID and name alone.
  // Transfer mode and level count are not taken over either: the other panel has 1 and 16, and
  // this one still shows 0 and 8.
  c.CopyPanel(a);
  EXPECT_EQ(c.GetDeviceID(), 20);
  EXPECT_EQ(c.GetPanelId(), 30);
  EXPECT_STREQ(c.GetPanelName(), "Mine");
  EXPECT_EQ(c.GetPanelModel(), 1);
  EXPECT_EQ(c.GetTransferMode(), 0);
  EXPECT_EQ(c.GetLevelCount(), 8);
}

// With 10 sources and 4 destinations the valid numbers are 0-9 and 0-3. Codes 1 and 17 are checked
// by argument 2, code 2 by argument 1, codes 3 and 20 by both. Alarm keys lose only their
// crosspoint part: (31, 6, 10) becomes (30, 6, 65535), and (32, 4, 6) moves its alarm 6 from
// argument 2 to argument 1. Code 7 is not checked, so 99 stays.
TEST(ControlPanel, TrimKeyToDatabase) {
  struct Case {
    ButtonFunctionTriple before;
    bool changed;
    ButtonFunctionTriple after;
  } cases[] = {
      {{1, 0, 9}, false, {1, 0, 9}},    {{1, 0, 10}, true, {0, 0, 0}},   {{17, 0, 12}, true, {0, 0, 0}},
      {{2, 3, 0}, false, {2, 3, 0}},    {{2, 4, 0}, true, {0, 0, 0}},    {{3, 4, 1}, true, {0, 0, 0}},
      {{3, 1, 10}, true, {0, 0, 0}},    {{20, 1, 1}, false, {20, 1, 1}}, {{31, 6, 10}, true, {30, 6, 65535}},
      {{31, 6, 2}, false, {31, 6, 2}},  {{32, 4, 6}, true, {30, 6, 65535}},  {{7, 99, 99}, false, {7, 99, 99}},
  };
  for (const Case& c : cases) {
    CNX_ButtonDefinition key(c.before.code, c.before.arg1, c.before.arg2);
    // The key is changed in place and the result says whether that happened, so the triple has to
    // be read after this call.
    EXPECT_EQ(CControlPanel::TrimKeyToDatabase(key, 10, 4), c.changed) << c.before.code;
    EXPECT_EQ((ButtonFunctionTriple{key.GetFunctionCode(), key.GetArg1(), key.GetArg2()}), c.after) << c.before.code;
  }
}

TEST(ControlPanel, DeviceInfo) {
  TestPanel p(45, 0, 0);
  p.SetPanelId(7);
  p.SetPanelName("Desk 7");
  DeviceInfo info;
  p.GetDeviceInfo(info);
  // The type field receives the panel's name, while the text derived from the model goes into the
  // summary. The number is padded on the left to three characters.
  EXPECT_EQ(std::string(info.strType), "Desk 7");
  EXPECT_EQ(std::string(info.strSummary), "VPX-12x2p");
  EXPECT_EQ(std::string(info.strNumber), "  7");
  EXPECT_EQ(info.nKind, 23);
}

TEST(ControlPanel, LCDPagesLoadAndStoreTheKeys) {
  TestPanel p(56, 16, 16);
  p.GetLCDPages().AddPage(PanelLCDPageObject());
  p.SetButtonFunction(2, 0, {1, 0, 7});
  // The page starts empty. Storing sizes both of its key lists by the panel's key counts, 16 and
  // 16, and takes the present keys. Selecting the page later writes them back over the panel's
  // keys, so the change to source 2 made in between is lost.
  p.StoreLCDPage(0);
  ASSERT_EQ(p.GetLCDPages().GetPage(0)->sourceKeys.size(), 16u);
  ASSERT_EQ(p.GetLCDPages().GetPage(0)->destinationKeys.size(), 16u);
  p.SetButtonFunction(2, 0, {1, 0, 2});
  p.SelectLCDPage(0);
  EXPECT_EQ(p.GetButtonFunction(2, 0), (ButtonFunctionTriple{1, 0, 7}));
}

// ---- the hard panel

TEST(HardControlPanel, DefaultPortConfiguration) {
  TestPanel p;
  // A new panel has no ports at all, as the defaults test shows, so this call has to come before a
  // port is read or edited.
  p.SetDefaultPortConfiguration();
  const CPindralConfig& config = *p.GetNetworkConfig();
  EXPECT_EQ(config.GetPortCount(), 3);
  EXPECT_EQ(config.IsPindralDevice(), 0);
  CPindralPort port;
  ASSERT_TRUE(config.GetPort(1, port));
  CPindralProtocol protocol;
  ASSERT_TRUE(port.GetProtocol(0, protocol));
  CString value;
  EXPECT_TRUE(protocol.GetOption(0, value));
  EXPECT_EQ(std::string(value), "38400");
  ASSERT_TRUE(config.GetPort(2, port));
  ASSERT_EQ(port.GetProtocolCount(), 2);
  port.GetProtocol(1, protocol);
  EXPECT_EQ(protocol.GetProtocolId(), 5);
  EXPECT_TRUE(protocol.GetOption(7, value));
  EXPECT_EQ(std::string(value), "0.0.0.0");
}

TEST(HardControlPanel, NeedsNamesFile) {
  TestPanel p;
  p.SetDefaultPortConfiguration();
  // A names file is unnecessary only in the combination built here: automation on, option 6 set to
  // "1" and a real address in option 7. The later steps take away the address and then automation,
  // and each alone makes the file necessary.
  p.SetAutomation(1);
  CPindralPort port;
  ASSERT_TRUE(p.GetNetworkConfig()->GetPort(2, port));
  CPindralProtocol names;
  port.GetProtocol(1, names);
  names.SetOption(6, "1");
  names.SetOption(7, "10.1.2.3");
  // The port and its protocol are edited in local objects. The change must go back in two steps,
  // protocol into port and then port into the configuration, or the panel keeps the old options.
  port.SetProtocol(1, names);
  p.GetNetworkConfig()->SetPort(2, port);
  EXPECT_FALSE(p.NeedsNamesFile(786));
  EXPECT_FALSE(p.NeedsNamesFile(785));
  names.SetOption(7, "0.0.0.0");
  port.SetProtocol(1, names);
  p.GetNetworkConfig()->SetPort(2, port);
  EXPECT_TRUE(p.NeedsNamesFile(786));
  p.SetAutomation(0);
  // The address is restored so that automation is the only condition missing in the last check.
  names.SetOption(7, "10.1.2.3");
  port.SetProtocol(1, names);
  p.GetNetworkConfig()->SetPort(2, port);
  EXPECT_TRUE(p.NeedsNamesFile(786));
}

TEST(HardControlPanel, LevelCountAndTransferModeChecks) {
  TestPanel xy(1, 32, 32);
  xy.SetDeviceType(0x00);
  xy.SetLevelCount(16);
  // The limit for this device type lies between the two calls: 16 levels are unsupported at 0x204
  // and supported from 0x205.
  EXPECT_TRUE(xy.IsLevelCountUnsupported(0x204, 1));
  EXPECT_FALSE(xy.IsLevelCountUnsupported(0x205, 1));

  TestPanel plain(1, 32, 32);
  plain.SetDeviceType(0x1F);
  plain.AdjustLevelCount(0x300, 0);
  EXPECT_EQ(plain.GetLevelCount(), 8);
  // The call sets the count in both directions: with 0 the panel has 8 levels, with 1 it is raised
  // from 8 to 16.
  plain.AdjustLevelCount(0x300, 1);
  EXPECT_EQ(plain.GetLevelCount(), 16);

  TestPanel ide(53, 32, 32);
  ide.SetDeviceType(0x4D);
  ide.SetLevelCount(16);
  EXPECT_TRUE(ide.IsLevelCountUnsupported(0x300, 1));
  EXPECT_FALSE(ide.IsLevelCountUnsupported(0x301, 0));

  struct ModeCase {
    int model, mode, variant;
    bool mismatch;
  } modes[] = {{1, 1, 0, true}, {1, 0, 0, false}, {1, 0, 1, true}, {1, 2, 2, false},
               {1, 0, 3, false}, {1, 1, -1, false}, {53, 1, 0, false}};
  // For model 1, variant 0 accepts mode 0 and reports mode 1, variant 1 reports mode 0, and
  // variant 2 accepts mode 2. Variants 3 and -1 report nothing in their rows. Model 53 passes with
  // mode 1 and variant 0, the very pair that model 1 fails.
  for (const auto& c : modes) {
    TestPanel p(c.model, 32, 32);
    p.SetTransferMode(c.mode);
    EXPECT_EQ(p.IsTransferModeMismatch(c.variant), c.mismatch) << c.model << "/" << c.mode << "/" << c.variant;
  }
}

TEST(HardControlPanel, AddressesOfThePanel) {
  TestPanel ide(53, 32, 32);
  ide.SetDeviceType(0x4D);
  ide.SetPanelId(5);
  ide.SetFirmwareVersion(779);
  // Up to firmware 779 the link address is the panel ID plus 128, so 5 gives 133. From 780 on it
  // is the panel ID itself.
  EXPECT_EQ(ide.GetLinkAddress(), 133);
  ide.SetFirmwareVersion(780);
  EXPECT_EQ(ide.GetLinkAddress(), 5);

  CStringArray list;
  EXPECT_EQ(ide.GetPanelIpAddresses(list), 0);
  ide.GetNetworkConfig()->GetSystemInfo().SetConfigIpAddress(0x0A000102);
  ASSERT_EQ(ide.GetPanelIpAddresses(list), 1);
  EXPECT_EQ(std::string(list[0]), "10.0.1.2");
  // An active address takes precedence over the configured one. The same list is passed again
  // without being emptied, so the call must replace the old entry and not append behind it.
  ide.GetNetworkConfig()->GetSystemInfo().SetActiveIpAddress(0xC0A80001);
  ide.GetPanelIpAddresses(list);
  EXPECT_EQ(std::string(list[0]), "192.168.0.1");
}

TEST(HardControlPanel, DeviceRecordRoundTripsAndTheNamesCrcIsNotStored) {
  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope(ctx);
  TestPanel p(1, 32, 32);
  p.SetNamesCRC(0xBEEF);
  p.SetDefaultPortConfiguration();
  AddAlarm(p, "Alarm");
  EXPECT_TRUE(StoredRoundTrip(p, [] { return TestPanel(); }, [](TestPanel& x, CArchive& ar) { x.SerializeDevice(ar); }));
  const StoredBytes b = DeviceBytes(p);
  TestPanel q;
  // A value different from the stored panel's shows that loading leaves the field untouched; a
  // load that reset it or read it from the record would change 0x1111.
  q.SetNamesCRC(0x1111);
  LoadFromBytes(b, [&](CArchive& ar) { q.SerializeDevice(ar); }, TRUE);
  EXPECT_EQ(q.GetNamesCRC(), 0x1111);
  EXPECT_FALSE(q.IsSamePanel(p));  // the model is the class's, not stored
  TestPanel r(1, 32, 32);
  LoadFromBytes(b, [&](CArchive& ar) { r.SerializeDevice(ar); }, TRUE);
  EXPECT_TRUE(r.IsSamePanel(p));
}

// ---- soft panels

TEST(SoftControlPanels, StoredAndReadBack) {
  CSingleBusPanel p;
  p.SetPanelName("Soft");
  p.SetButtonFunction(2, 4, {1, 0, 44});
  const StoredBytes b = DeviceBytes(p);
  CSingleBusPanel q;
  EXPECT_EQ(LoadFromBytes(b, [&](CArchive& ar) { q.SerializeDevice(ar); }, TRUE), static_cast<LONGLONG>(b.size()));
  EXPECT_EQ(q.GetPanelModel(), 31);
  EXPECT_EQ(q.GetDeviceType(), 0x1C);
  EXPECT_TRUE(q.IsSamePanel(p));
  // The record of this soft panel ends with two words of value 1, which the base panel's record
  // does not have. The full length reached by the load above shows that both are consumed.
  EXPECT_EQ(Word(b, b.size() - 2), 1);
  EXPECT_EQ(Word(b, b.size() - 4), 1);
  EXPECT_FALSE(q.IsDownloadable());
}

TEST(SoftControlPanels, AssignmentAcrossClassesCopiesNothing) {
  CSingleBusPanel single;
  CMultiBusPanel multi;
  multi.SetPanelName("Multi");
  // Two routes to the same result: the first names the base operator, so no override can run, and
  // the second assigns through a base reference. Neither may carry name or model from one panel
  // class to another, whereas the assignment between two panels of the same class below copies the
  // name.
  single.CNX_DownloadableDevice::operator=(static_cast<const CNX_DownloadableDevice&>(multi));
  static_cast<CNX_DownloadableDevice&>(single) = multi;
  EXPECT_STREQ(single.GetPanelName(), "New Panel");
  EXPECT_EQ(single.GetPanelModel(), 31);
  CMultiBusPanel other;
  other = multi;
  EXPECT_STREQ(other.GetPanelName(), "Multi");
  EXPECT_EQ(CMultiBusPanel().GetDeviceType(), 0x1D);
  EXPECT_EQ(CMultiBusPanel().GetPanelModel(), 32);
}

TEST(ControlPanelFactory, SoftPanelsByTypeCode) {
  // Registration comes before the first creation by type code. The caller owns the created device,
  // hence the smart pointers; a code without a panel class gives null.
  RegisterControlPanelClasses();
  std::unique_ptr<CNX_DownloadableDevice> single(CNX_DownloadableDevice::CreateDevice(0x1C));
  ASSERT_NE(dynamic_cast<CSingleBusPanel*>(single.get()), nullptr);
  std::unique_ptr<CNX_DownloadableDevice> multi(CNX_DownloadableDevice::CreateDevice(0x1D));
  ASSERT_NE(dynamic_cast<CMultiBusPanel*>(multi.get()), nullptr);
  EXPECT_EQ(CNX_DownloadableDevice::CreateDevice(0x1B), nullptr);
}

}  // namespace
