/*
 * Exercises the window definition kinds through their common base: creation by kind number, the
 * status level that follows the controlled levels, assignment and comparison, storage and the
 * configuration CRC. The fixture installs an editor context with six levels, and a test changes
 * their enables to see how the status level and the masked levels react. The storage tests compare
 * exact bytes, so the order and width of the stored fields are fixed here along with their values.
 */
#include "editor/model/panels/NX_WindowDefinition.h"

#include <gtest/gtest.h>

#include <memory>

#include "comms/Crc16.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

// Levels 0-5 in the database; enables given per test.
class WindowLevels : public ::testing::Test {
 protected:
  void SetUp() override { Enable(0x3F); }
  // Bit n of the enables switches level n on, so 0x3F enables all six.
  void Enable(DWORD dwEnables) { ctx.SetLevels({"V", "A1", "A2", "A3", "A4", "TC"}, dwEnables); }
  CNX_EditorContextFixture ctx;
  // Declared after ctx so that it is built from a finished context and destroyed before it.
  CNX_EditorContextScope scope{ctx};
};

// Turns level numbers into a bit mask: {1, 3} gives 0x000A.
CNXBitFlag Levels(std::initializer_list<int> bits) {
  CNXBitFlag flag;
  for (int b : bits) flag.SetBit(b);
  return flag;
}

TEST(WindowDefinition, CreateByKind) {
  struct Case {
    int kind;
    const CRuntimeClass* cls;
  } cases[] = {{0, RUNTIME_CLASS(CNX_XYDestinationWindowDefinition)},
               {1, RUNTIME_CLASS(CNX_SourceWindowDefinition)},
               {2, RUNTIME_CLASS(CNX_SingleBusWindowDefinition)},
               {0xFFFF, RUNTIME_CLASS(CNX_DisabledWindowDefinition)},
               {3, nullptr},
               {-1, nullptr}};
  for (const Case& c : cases) {
    std::unique_ptr<CNX_WindowDefinition> p(CNX_WindowDefinition::CreateWindowDefinition(c.kind));
    if (!c.cls) {
      EXPECT_EQ(p, nullptr) << c.kind;
      continue;
    }
    ASSERT_NE(p, nullptr) << c.kind;
    EXPECT_EQ(p->GetRuntimeClass(), c.cls);
    EXPECT_EQ(p->GetKind(), c.kind);
    EXPECT_EQ(p->GetValue(), -1);
  }
  CNX_SourceWindowDefinition source;
  EXPECT_EQ(source.GetStatusLevel(), 0);
  EXPECT_EQ(source.GetFollowLowest(), 1);
  EXPECT_EQ(source.GetStoredControlledLevels().Value(), 0u);
}

TEST_F(WindowLevels, StatusLevelFollowsLowestEnabledControlledLevel) {
  Enable(0x3F & ~0x4);  // level 2 disabled
  CNX_SourceWindowDefinition w;
  // With enables 0x3B, level 2 is passed over and 5 is the lowest controlled level still enabled.
  w.SetControlledLevels(Levels({2, 5}));
  EXPECT_EQ(w.GetStatusLevel(), 5);
  Enable(0x3F & ~0x24);  // neither 2 nor 5
  // The enables changed after the levels were set, so the status level is worked out again here.
  // Under 0x1B no controlled level is enabled, and the result is 0xFFFF.
  w.UpdateStatusLevel();
  EXPECT_EQ(w.GetStatusLevel(), 0xFFFF);

  // Off: the level stays, and SetStatusLevel changes it freely.
  Enable(0x3F);
  w.SetFollowLowest(0);
  EXPECT_EQ(w.GetStatusLevel(), 0xFFFF);
  w.SetControlledLevels(Levels({1}));
  EXPECT_EQ(w.GetStatusLevel(), 0xFFFF);
  w.SetStatusLevel(4);
  EXPECT_EQ(w.GetStatusLevel(), 4);
  // Switching the follow back on recomputes at once, replacing the 4 set by hand with the
  // controlled level 1.
  w.SetFollowLowest(1);
  EXPECT_EQ(w.GetStatusLevel(), 1);

  // The controlled levels read back masked with the enables.
  Enable(0x3F & ~0x2);
  CNXBitFlag got;
  // The getter hands back only enabled levels, so level 1 disappears under enables 0x3D;
  // GetStoredControlledLevels is the one that reads the stored set.
  w.GetControlledLevels(got);
  EXPECT_EQ(got.Value(), 0u);
}

TEST_F(WindowLevels, EffectiveLevel) {
  struct Case {
    DWORD enables;
    int status;
    int expected;
  } cases[] = {
      {0x17, 10, 10},      // 4 enabled levels, status 10: handed back unchanged
      {0x17, 3, 0xFFFF},             // 4 enabled (0, 1, 2, 4), level 3 disabled
      {0x17, 2, 2},
      {0x17, 0xFFFF, 0xFFFF},
  };
  for (const Case& c : cases) {
    Enable(c.enables);
    CNX_SourceWindowDefinition w;
    w.SetStatusLevel(c.status);
    // The mask 0x17 has bits 0, 1, 2 and 4 set: level 2 comes back as it is, while level 3 has a
    // clear bit and becomes 0xFFFF.
    EXPECT_EQ(w.GetEffectiveLevel(), c.expected) << c.enables << " " << c.status;
  }
}

TEST_F(WindowLevels, AssignAndCompareOnlyWithinAKind) {
  CNX_SingleBusWindowDefinition bus;
  bus.SetDestination(7);
  bus.SetValue(3);
  CNX_SourceWindowDefinition source;
  source.SetValue(9);
  const CNX_WindowDefinition& baseBus = bus;
  const CNX_WindowDefinition& baseSource = source;
  // Assigning through the base reference checks the kind first; a bus given to a source changes
  // nothing, so the value stays 9 instead of becoming 3.
  source = baseBus;
  EXPECT_EQ(source.GetValue(), 9);
  EXPECT_TRUE(baseSource != baseBus);
  EXPECT_TRUE(baseBus != baseSource);

  CNX_SingleBusWindowDefinition other;
  // The cast selects the assignment from the base type. As the kinds match, the bus's own
  // destination is copied along with the base value.
  other = static_cast<const CNX_WindowDefinition&>(bus);
  EXPECT_EQ(other.GetDestination(), 7);
  EXPECT_EQ(other.GetValue(), 3);
  EXPECT_TRUE(other == bus);
  other.SetDestination(8);
  EXPECT_TRUE(other != bus);

  CNX_XYDestinationWindowDefinition xy;
  CNX_DisabledWindowDefinition off;
  EXPECT_TRUE(static_cast<const CNX_WindowDefinition&>(xy) != off);
}

TEST_F(WindowLevels, StoredForms) {
  CNX_SingleBusWindowDefinition bus;
  bus.SetValue(-1);
  bus.SetFollowLowest(0);
  bus.SetStatusLevel(3);
  bus.SetControlledLevels(Levels({0, 9}));
  bus.SetDestination(0x1234);
  // Little-endian fields in order: base schema 1, value, kind 2; source schema 2, status level 3,
  // four zero bytes for the follow switch, levels 0x0201 (bits 0 and 9); then bus schema 1 and the
  // destination.
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { bus.Serialize(ar); });
  EXPECT_EQ(stored_test::HexBytes(bytes),
            "01 00 FF FF 02 00 02 00 03 00 00 00 00 00 01 02 01 00 34 12");
  CNX_SingleBusWindowDefinition back;
  LoadFromBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); }, TRUE);
  // The value is stored in 16 bits and read back unsigned, so -1 returns as 65535.
  EXPECT_EQ(back.GetValue(), 65535);
  EXPECT_EQ(back.GetDestination(), 0x1234);
  EXPECT_EQ(back.GetFollowLowest(), 0);
  EXPECT_TRUE(StoredRoundTrip(bus));

  CNX_DisabledWindowDefinition off;
  off.SetValue(2);
  EXPECT_EQ(stored_test::HexBytes(StoreToBytes([&](CArchive& ar) { off.Serialize(ar); })),
            "01 00 02 00 FF FF 01 00");
  EXPECT_TRUE(StoredRoundTrip(off));
}

TEST_F(WindowLevels, SchemaOneSourceKeepsItsFollowLowestSwitch) {
  // base | schema 1, status level 4, levels {1}
  const StoredBytes v1 = {0x01, 0x00, 0x05, 0x00, 0x01, 0x00, 0x01, 0x00, 0x04, 0x00, 0x02, 0x00};
  // Schema 1 stores no follow switch, so loading must leave the member alone. Both starting values
  // are tried, since one alone could match a default by chance.
  for (int before : {0, 1}) {
    CNX_SourceWindowDefinition w;
    w.SetFollowLowest(before);
    EXPECT_EQ(LoadFromBytes(v1, [&](CArchive& ar) { w.Serialize(ar); }, TRUE), LONGLONG(v1.size()));
    EXPECT_EQ(w.GetFollowLowest(), before);
    EXPECT_EQ(w.GetStatusLevel(), 4);
    EXPECT_EQ(w.GetStoredControlledLevels().Value(), 2u);
    EXPECT_EQ(w.GetValue(), 5);
  }
  // Schema 3: the source part is skipped when read alone, an error when strict.
  const StoredBytes v3 = {0x01, 0x00, 0x05, 0x00, 0x01, 0x00, 0x03, 0x00};
  CNX_SourceWindowDefinition w;
  // Eight bytes are the six of the base part and the two of the unknown source schema; the status
  // level keeps its initial 0.
  EXPECT_EQ(LoadFromBytes(v3, [&](CArchive& ar) { w.Serialize(ar); }), 8);
  EXPECT_EQ(w.GetStatusLevel(), 0);
  EXPECT_THROW(LoadFromBytes(v3, [&](CArchive& ar) { w.Serialize(ar); }, TRUE), CArchiveException);
}

TEST_F(WindowLevels, ConfigurationCrc) {
  CNX_SingleBusWindowDefinition bus;
  bus.SetControlledLevels(Levels({1, 3}));  // status level 1
  bus.SetDestination(0x0102);
  CCrc16 crc, expected;
  bus.AddToCRC(crc);
  // The CRC depends on order and width: status level as a byte, then the level mask 0x000A and the
  // destination as shorts. The window's value and follow switch are not part of it.
  expected.UpdateByte(1);
  expected.UpdateShort(0x000A);
  expected.UpdateShort(0x0102);
  EXPECT_EQ(crc.GetValue(), expected.GetValue());

  CCrc16 none;
  CNX_XYDestinationWindowDefinition().AddToCRC(none);
  // An XY destination window adds nothing, so the CRC stays at its starting value.
  EXPECT_EQ(none.GetValue(), 0u);
}

}  // namespace
