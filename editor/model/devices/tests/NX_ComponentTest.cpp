#include "editor/model/devices/NX_Component.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/tests/Crc16Reference.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/ByteBuilder.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

using Words = std::vector<WORD>;

void Load(CNX_Component& c, const StoredBytes& bytes, BOOL bStrict = TRUE) {
  LoadFromBytes(bytes, [&](CArchive& ar) { c.Serialize(ar); }, bStrict);
}

// w16 schema, level 2, 3 inputs, 2 outputs, first input 16, first output 32.
void Head(CArchive& ar, WORD schema) { ar << schema << WORD(2) << WORD(3) << WORD(2) << WORD(16) << WORD(32); }
void Tail(CArchive& ar) { ar << WORD(12) << DWORD(0x00112233) << WORD(2) << 'R' << 'G'; }

TEST(Component, NewComponentDefaults) {
  CNX_Component c;
  EXPECT_EQ(c.GetName(), CString("Comp"));
  EXPECT_EQ(c.GetLevel(), 0);
  EXPECT_EQ(c.GetSignalType(), 0);
  EXPECT_EQ(c.GetInputCount(), 0);
  for (int i : {0, 100, 8199}) {
    EXPECT_EQ(c.GetInputPort(i), -1);
    EXPECT_EQ(c.GetOutputBoard(i), -1);
    EXPECT_EQ(c.GetInputBoardSide(i), 1);
    EXPECT_EQ(c.GetOutputBoardSide(i), 2);
  }
  EXPECT_EQ(c.GetServiceRecordID(), -1);
  c.SetName("A name of more than twenty-three characters");
  EXPECT_EQ(c.GetName().GetLength(), 23);
}

TEST(Component, CoveredBlockAndPortStates) {
  CNX_Component c;
  c.SetFirstInput(16);
  c.SetInputCount(8);
  c.SetInputPort(0, 40);
  EXPECT_EQ(c.MapInput(15), -1);
  EXPECT_EQ(c.MapInput(24), -1);
  EXPECT_EQ(c.MapInput(16), 40);
  EXPECT_EQ(c.GetInputPortState(15), 2);
  EXPECT_EQ(c.GetInputPortStateAt(8), 2);
  c.SetInputPortState(17, 1);
  EXPECT_EQ(c.GetInputPortStateAt(1), 1);
  c.SetInputPortState(40, 1);  // not covered: nothing
  EXPECT_EQ(c.GetInputPortState(40), 2);
}

TEST(Component, SignalTypesRecomputeTheComponentType) {
  CNX_Component c;
  c.SetInputCount(8);
  c.SetOutputCount(4);
  c.SetSignalType(12);
  EXPECT_EQ(c.GetInputSignalType(8199), 12);
  c.SetSignalType(37);
  EXPECT_EQ(c.GetSignalType(), 37);
  EXPECT_EQ(c.GetInputSignalType(3), 12);
  c.SetSignalType(19);
  c.SetInputSignalType(3, 22);
  EXPECT_EQ(c.GetSignalType(), 37);
  c.SetInputSignalType(3, 19);
  EXPECT_EQ(c.GetSignalType(), 19);
}

TEST(Component, UnpackPortMapsSplitsBoardAndPort) {
  CNX_Component c;
  c.SetInputCount(1);
  c.SetInputPort(0, 29);
  c.UnpackPortMaps();
  EXPECT_EQ(c.GetInputBoard(0), 3);
  EXPECT_EQ(c.GetInputPort(0), 5);
}

TEST(ComponentRecord, OlderSchemasKeepTheDefaultsTheyLack) {
  CNX_Component one;
  Load(one, StoreToBytes([](CArchive& ar) {
         Head(ar, 1);
         Tail(ar);
       }));
  EXPECT_EQ(one.GetLevel(), 2);
  EXPECT_EQ(one.GetInputPort(2), 2);
  EXPECT_EQ(one.GetOutputPort(1), 1);
  EXPECT_EQ(one.GetSignalType(), 12);
  EXPECT_EQ(one.GetColor(), 0x00112233u);
  EXPECT_EQ(one.GetName(), CString("RG"));

  CNX_Component three;
  const StoredBytes bytes = StoreToBytes([](CArchive& ar) {
    Head(ar, 3);
    ar << WORD(4);                                       // index
    ar << WORD(7) << WORD(8) << WORD(9) << WORD(1) << WORD(0xFFFF);  // ports
    Tail(ar);
  });
  Load(three, bytes);
  EXPECT_EQ(three.GetIndex(), 4);
  EXPECT_EQ(three.GetInputPort(0), 7);
  EXPECT_EQ(three.GetOutputPort(1), -1);  // 0xFFFF: no port
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(three.GetInputPortStateAt(i), 0);
    EXPECT_EQ(three.GetInputBoard(i), -1);
    EXPECT_EQ(three.GetInputBoardSide(i), 1);
  }
  EXPECT_EQ(three.GetOutputBoard(0), -1);
}

TEST(ComponentRecord, CountsAbove8200AreRefused) {
  for (BOOL strict : {FALSE, TRUE}) {
    CNX_Component c;
    const StoredBytes bytes = StoreToBytes([](CArchive& ar) { ar << WORD(7) << WORD(0) << WORD(8201) << WORD(0); });
    try {
      Load(c, bytes, strict);
      FAIL() << "no error";
    } catch (CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
      EXPECT_NE(std::string(e.what()).find("CNX_Component input count"), std::string::npos) << e.what();
    }
    EXPECT_EQ(c.GetInputCount(), 0);
  }
}

CNX_Component Filled() {
  CNX_Component c;
  c.SetLevel(3);
  c.SetIndex(1);
  c.SetName("Red");
  c.SetColor(0xFF);
  c.SetFirstInput(8);
  c.SetFirstOutput(4);
  c.SetInputMappings({0, 1, 2, 3}, {5, 5, 6, 6});
  c.SetOutputMappings({7, 6}, {9, 9});
  c.SetSignalType(12);
  c.SetOutputSignalType(1, 20);
  c.SetInputPortStateAt(2, 1);
  c.SetOutputMappingEntry(0, 7, 9, 1);
  return c;
}

TEST(ComponentRecord, FilledComponentRoundTrips) {
  CNX_Component c = Filled();
  EXPECT_TRUE(StoredRoundTrip(c));
  CNX_Component loaded;
  Load(loaded, StoreToBytes([&](CArchive& ar) { c.Serialize(ar); }));
  EXPECT_TRUE(loaded == c);
  EXPECT_EQ(loaded.GetSignalType(), 37);
}

// The schema-7 record of the filled component written out row by row, and
// the same component while absolute numbering is on: row 8 then holds the
// absolute input numbers (board base + port), row 9 still the stored
// output ports.
TEST(ComponentRecord, Schema7RowsWrittenOutByHand) {
  for (bool bAbsolute : {false, true}) {
    CNX_Component c = Filled();  // a copy would leave the absolute maps behind
    if (bAbsolute) {
      c.BuildAbsolutePortMaps({0, 0, 0, 0, 0, 100, 200}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 50});
      c.SetAbsoluteNumbering(1);
    }
    stored_test::ByteBuilder expected;
    expected.Words({7, 3, 4, 2, 8, 4, 1});  // rows 1-7: schema, level, counts, first input and output, index
    if (bAbsolute) {
      expected.Words({100, 101, 202, 203});  // row 8: the absolute input numbers
    } else {
      expected.Words({0, 1, 2, 3});  // row 8: the input ports
    }
    expected.Words({7, 6})                    // row 9: the stored output ports
        .Words({37})                          // row 10: the component's type (mixed)
        .Words({12, 12, 12, 12})              // row 11: the inputs' types
        .Words({12, 20})                      // row 12: the outputs' types
        .U8(0xFF).U8(0).U8(0).U8(0)           // row 13: colour
        .Words({3}).U8('R').U8('e').U8('d')   // row 14: name
        .Words({0, 0, 1, 0})                  // row 15: the inputs' port states
        .Words({0, 0})                        // row 16: the outputs' port states
        .Words({1, 1, 1, 1})                  // row 17: the inputs' board sides
        .Words({1, 2})                        // row 18: the outputs' board sides
        .Words({5, 5, 6, 6})                  // row 19: the inputs' boards
        .Words({9, 9});                       // row 20: the outputs' boards
    EXPECT_EQ(StoreToBytes([&](CArchive& ar) { c.Serialize(ar); }), expected.Get()) << bAbsolute;
  }
}

// A port a component does not carry is stored as 0xFFFF; read back it is
// still no port (not port 65535, which the grids and the print showed as
// "65536"), and absolute numbering leaves it unset too.
TEST(ComponentRecord, AnUnsetPortStaysUnset) {
  CNX_Component c;
  c.SetInputMappings({3, 0xFFFF}, {0, 0});
  c.SetInputPort(1, -1);
  c.SetOutputMappings({1, 0}, {0, 0});
  c.SetOutputPort(1, -1);
  ASSERT_EQ(c.MapInput(1), -1);
  CNX_Component loaded;
  Load(loaded, StoreToBytes([&](CArchive& ar) { c.Serialize(ar); }));
  EXPECT_EQ(loaded.MapInput(0), 3);
  EXPECT_EQ(loaded.MapInput(1), -1);
  EXPECT_EQ(loaded.MapOutput(0), 1);
  EXPECT_EQ(loaded.MapOutput(1), -1);
  EXPECT_TRUE(loaded == c);
  loaded.BuildAbsolutePortMaps({100}, {200});
  loaded.SetAbsoluteNumbering(1);
  EXPECT_EQ(loaded.MapInput(0), 103);
  EXPECT_EQ(loaded.MapInput(1), -1);
}

TEST(ComponentCompare, PortStatesAndHeldByUseArrays) {
  CNX_Component a = Filled();
  CNX_Component b(a);
  EXPECT_TRUE(a == b);
  int exact = 1;
  b.SetInputPortStateAt(3, 1);
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a.IsCompatible(b, &exact));
  EXPECT_EQ(exact, 0);
  b.SetInputPortStateAt(3, 2);
  exact = 1;
  EXPECT_FALSE(a.IsCompatible(b, &exact));

  // Entries beyond the covered ports compare as the fixed arrays did.
  CNX_Component c(a);
  c.SetInputMappingEntry(8000, 1, 1, 2);
  EXPECT_FALSE(a == c);
  CNX_Component d(a);
  d.SetServiceRecordID(5);
  exact = 1;
  EXPECT_FALSE(a == d);
  EXPECT_TRUE(a.IsCompatible(d, &exact));
  EXPECT_EQ(exact, 1);
}

TEST(ComponentCrc, FeedsTheComponentInOrder) {
  CNX_Component c = Filled();
  // Level 3, first input 8, first output 4, colour 0xFF, "Red", 4 inputs
  // (port, signal code) with index 12 as code 12, 2 outputs whose types are
  // 12 and 20.
  const unsigned expected = crc_reference::Feed()
                                .Values({3, 8, 4, 0xFF})
                                .Text("Red")
                                .Values({4, 0, 12, 1, 12, 2, 12, 3, 12, 2, 7, 12, 6, 20})
                                .Arc();
  EXPECT_EQ(c.CalculateCRC(), expected);
  EXPECT_EQ(c.CalculatePartitionCRC(), crc_reference::Feed().Values({3, 8, 4, 4, 0, 1, 2, 3, 2, 7, 6}).Arc());
}

TEST(ComponentManager, AddRemoveAndBounds) {
  CNX_ComponentManager m;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m.AddComponent(new CNX_Component), i);
  m.RemoveComponent(0);
  ASSERT_EQ(m.GetCount(), 2);
  EXPECT_EQ(m.GetComponent(0)->GetIndex(), 1);
  EXPECT_EQ(m.GetComponent(1)->GetIndex(), 2);
  EXPECT_EQ(m.GetComponent(2), nullptr);
  while (m.GetCount() < CNX_ComponentManager::kMaxComponents) m.AddComponent(new CNX_Component);
  EXPECT_EQ(m.AddComponent(new CNX_Component), -1);
  EXPECT_EQ(m.GetCount(), 100);

  CNX_ComponentManager loaded;
  const StoredBytes tooMany = StoreToBytes([](CArchive& ar) {
    ar << WORD(2) << WORD(101);
    for (int i = 0; i < 101; ++i) ar << WORD(0);
  });
  EXPECT_THROW(LoadFromBytes(tooMany, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
  EXPECT_EQ(loaded.GetCount(), 0);
}

}  // namespace
