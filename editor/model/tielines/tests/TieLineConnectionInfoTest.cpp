// Connection items: defaults, the index that numbers both records, copies
// and equality, the ordering keys, completeness; and the frame checksum
// entries the connections manager keeps.
#include <gtest/gtest.h>

#include "editor/model/tielines/NX_TieLineConnectionInfo.h"
#include "editor/model/tielines/NX_TieLineFrameCRC.h"

namespace {

// Building with 0 gives the item an index, which IsValid needs; a default-built item has index -1
// and stays invalid even when both ends are set. The six arguments are just the values the
// ordering keys, completeness and same-ends checks work on.
CNX_TieLineConnectionInfo Item(int nSrcFrame, int nSrcLevel, int nDstFrame, int nDstLevel, int nInput, int nOutput) {
  CNX_TieLineConnectionInfo item(0);
  item.SetSourceFrameID(nSrcFrame);
  item.SetSourceLevel(nSrcLevel);
  item.SetDestinationFrameID(nDstFrame);
  item.SetDestinationLevel(nDstLevel);
  item.SetInputNumber(nInput);
  item.SetOutputNumber(nOutput);
  return item;
}

TEST(TieLineConnectionInfo, NewItemAndIndex) {
  CNX_TieLineConnectionInfo item;
  EXPECT_EQ(item.GetIndex(), -1);
  EXPECT_EQ(item.GetCombinerSystemID(), -1);
  EXPECT_EQ(item.GetConnectionID(), -1);
  EXPECT_EQ(item.GetListCount(), 0);
  // Reading a slot at or past the count gives -1, so callers can't tell an empty slot from a
  // stored -1 without GetListCount.
  EXPECT_EQ(item.GetListValue(0), -1);
  EXPECT_EQ(item.GetRemoteInputsList().GetCount(), 0);
  EXPECT_EQ(item.GetPhysicalConnectors(), TLM_PhysicalConnectors());
  EXPECT_EQ(item.GetInputRecord(), CNX_TieLineIN());
  EXPECT_EQ(item.GetOutputRecord(), CNX_TieLineOUT());
  EXPECT_FALSE(item.IsComplete());
  EXPECT_FALSE(item.IsValid());

  // The index is held in both records as their connection number, so one call has to renumber the
  // input and the output end together.
  item.SetIndex(7);
  EXPECT_EQ(item.GetIndex(), 7);
  EXPECT_EQ(item.GetInputRecord().GetConnectionNumber(), 7);
  EXPECT_EQ(item.GetOutputRecord().GetConnectionNumber(), 7);

  // Setting a record brings its connection number along.
  CNX_TieLineIN in(3, 1, 12, 4, 90);
  // The item is numbered 7 here and the record 2; the 2 read back below shows that the record's
  // own number wins over the item's.
  in.SetConnectionNumber(2);
  item.SetInputRecord(in);
  EXPECT_EQ(item.GetInputRecord().GetConnectionNumber(), 2);
  EXPECT_EQ(item.GetSourceFrameID(), 3);
  EXPECT_EQ(item.GetThreadTimeout(), 90);
  EXPECT_FALSE(item.IsValid());  // the output end is still open

  // The setter hands back the ID it was given, and both the item and its remote inputs list must
  // report it afterwards.
  EXPECT_EQ(item.SetRemoteInputsID(5), 5);
  EXPECT_EQ(item.GetRemoteInputsID(), 5);
  EXPECT_EQ(item.GetRemoteInputsList().GetID(), 5);
}

TEST(TieLineConnectionInfo, PollListHoldsThirtyTwo) {
  CNX_TieLineConnectionInfo item;
  // AddListValue returns the slot it filled, so the 32 calls give 0 to 31. The next value finds no
  // slot and is dropped with -1, while slot 31 still holds 100 + 31 = 131.
  for (int i = 0; i < 32; ++i) EXPECT_EQ(item.AddListValue(100 + i), i);
  EXPECT_EQ(item.AddListValue(999), -1);
  EXPECT_EQ(item.GetListValue(31), 131);
  EXPECT_EQ(item.GetListValue(32), -1);
  item.ClearList();
  EXPECT_EQ(item.GetListCount(), 0);
  EXPECT_EQ(item.GetListValue(0), -1);
}

TEST(TieLineConnectionInfo, CopiesKeepPollIDsAndEqualityIgnoresThem) {
  CNX_TieLineConnectionInfo a = Item(1, 0, 2, 0, 5, 9);
  a.SetIndex(4);
  a.SetConnectionID(11);
  a.SetCombinerSystemID(512);
  a.GetRemoteInputsList().AddInput(6, 0, 17);
  a.GetPhysicalConnectors().AddOutputConnector(3);
  a.AddListValue(40);
  // These four marks are set so that the copy has something to lose: they read 0 in the copy
  // below, while the poll list and the index come along.
  a.SetHandled(1);
  a.SetRemovalMark(1);
  a.SetRelocated(1);
  a.SetRelocationValue(4, 2);

  CNX_TieLineConnectionInfo copy(a);
  // The items are equal although a still carries its marks and the copy does not, so the marks
  // take no part in equality.
  EXPECT_EQ(copy, a);
  EXPECT_EQ(copy.GetListCount(), 1);
  EXPECT_EQ(copy.GetListValue(0), 40);
  EXPECT_EQ(copy.GetHandled(), 0);
  EXPECT_EQ(copy.GetRemovalMark(), 0);
  EXPECT_EQ(copy.GetRelocated(), 0);
  EXPECT_EQ(copy.GetRelocationValue(4), 0);
  EXPECT_EQ(copy.GetOutputRecord().GetConnectionNumber(), 4);

  // Assignment has its own check because it overwrites an item that already exists, here a default
  // one with index -1 and an empty poll list.
  CNX_TieLineConnectionInfo assigned;
  assigned = a;
  EXPECT_EQ(assigned, a);
  EXPECT_EQ(assigned.GetListValue(0), 40);

  // The copy now holds 40 and 41 against the single 40 of a.
  copy.AddListValue(41);
  EXPECT_TRUE(copy == a);  // poll list IDs take no part

  // The change is a plain function pointer, so the lambdas in the table may not capture anything.
  struct Change {
    const char* what;
    void (*apply)(CNX_TieLineConnectionInfo&);
  };
  // Each row must move one value away from what a holds, as input number 5 to 6 or output number 9
  // to 8; a row that sets the old value would fail.
  const Change changes[] = {
      {"index", [](CNX_TieLineConnectionInfo& c) { c.SetIndex(5); }},
      {"input number", [](CNX_TieLineConnectionInfo& c) { c.SetInputNumber(6); }},
      {"output number", [](CNX_TieLineConnectionInfo& c) { c.SetOutputNumber(8); }},
      {"connection ID", [](CNX_TieLineConnectionInfo& c) { c.SetConnectionID(12); }},
      {"combiner system", [](CNX_TieLineConnectionInfo& c) { c.SetCombinerSystemID(-1); }},
      {"remote inputs", [](CNX_TieLineConnectionInfo& c) { c.GetRemoteInputsList().AddInput(6, 0, 18); }},
      {"connectors", [](CNX_TieLineConnectionInfo& c) { c.GetPhysicalConnectors().AddInputConnector(1); }},
  };
  for (const Change& change : changes) {
    // A fresh copy for each row keeps the changes from adding up, so a failure points to the one
    // field named in the message.
    CNX_TieLineConnectionInfo other(a);
    change.apply(other);
    EXPECT_TRUE(other != a) << change.what;
  }
}

TEST(TieLineConnectionInfo, OrderingKeys) {
  struct Case {
    CNX_TieLineConnectionInfo a, b;
    int order;  // a against b
  };
  // The rows give the later keys the opposite tendency. In the third, source frame 2 beats 1
  // although the other item has 9 in every later key, so a comparison in the wrong order shows up.
  const Case cases[] = {
      {Item(1, 0, 2, 0, 5, 0), Item(1, 0, 2, 0, 6, 0), -1},   // input number decides
      {Item(1, 0, 2, 0, 5, 3), Item(1, 0, 2, 0, 5, 9), 0},    // output number takes no part
      {Item(2, 0, 1, 0, 0, 0), Item(1, 9, 9, 9, 9, 0), 1},    // source frame first
      {Item(1, 1, 1, 0, 0, 0), Item(1, 0, 9, 9, 9, 0), 1},    // then source level
      {Item(1, 0, 1, 5, 0, 0), Item(1, 0, 2, 0, 0, 0), -1},   // then destination frame
      {Item(1, 0, 2, 1, 0, 0), Item(1, 0, 2, 0, 99, 0), 1},   // then destination level
      {Item(-1, 0, 2, 0, 5, 0), Item(0, 0, 2, 0, 5, 0), -1},  // signed comparison
  };
  for (const Case& c : cases) {
    // CompareKeys is held to exactly -1, 0 or 1, not just to a sign.
    EXPECT_EQ(c.a.CompareKeys(c.b), c.order);
    EXPECT_EQ(c.a < c.b, c.order < 0 ? TRUE : FALSE);
    EXPECT_EQ(c.a > c.b, c.order > 0 ? TRUE : FALSE);
    // The swapped comparison must mirror the first one; for the row with order 0, neither item is
    // less than the other.
    EXPECT_EQ(c.b < c.a, c.order > 0 ? TRUE : FALSE);
  }
}

TEST(TieLineConnectionInfo, CompletenessAndSameEnds) {
  const CNX_TieLineConnectionInfo full = Item(1, 0, 2, 0, 5, 9);
  EXPECT_TRUE(full.IsComplete());
  EXPECT_TRUE(full.IsValid());
  // Each pass opens one of the six values and keeps the rest as in full: field 2 gives Item(1, 0,
  // -1, 0, 5, 9). A single -1 is enough to make the item incomplete and to break the match with
  // full.
  for (int field = 0; field < 6; ++field) {
    const int v[6] = {field == 0 ? -1 : 1, field == 1 ? -1 : 0, field == 2 ? -1 : 2,
                      field == 3 ? -1 : 0, field == 4 ? -1 : 5, field == 5 ? -1 : 9};
    const CNX_TieLineConnectionInfo open = Item(v[0], v[1], v[2], v[3], v[4], v[5]);
    EXPECT_FALSE(open.IsComplete()) << field;
    EXPECT_FALSE(open.HasSameEnds(full)) << field;
  }
  // Completeness looks at the two ends alone, while validity also asks for an index, so taking the
  // index away changes only the second answer.
  CNX_TieLineConnectionInfo unnumbered = full;
  unnumbered.SetIndex(-1);
  EXPECT_TRUE(unnumbered.IsComplete());
  EXPECT_FALSE(unnumbered.IsValid());
  // The ends are frames, levels and numbers; a different connection ID or signal type leaves them
  // the same.
  CNX_TieLineConnectionInfo other = full;
  other.SetConnectionID(30);
  other.SetInputSignalType(4);
  EXPECT_TRUE(other.HasSameEnds(full));
}

TEST(TieLineFrameCRC, ItemIDTakesPartInEquality) {
  CNX_TieLineFrameCRC a(7, 0x1234);
  // The commit checksum differs from the 0x1234 given at construction, and that difference is what
  // HasChanged reports.
  a.SetCommitChecksum(0x4321);
  a.SetID(0);
  CNX_TieLineFrameCRC b(a);
  EXPECT_EQ(b, a);
  EXPECT_TRUE(a.HasChanged());
  // Frame and checksums are still the same in both, so the item ID alone makes them unequal.
  b.SetID(1);
  EXPECT_NE(b, a);
  CNX_TieLineFrameCRC c;
  EXPECT_EQ(c.GetFrameID(), -1);
  c = b;
  EXPECT_EQ(c, b);
  EXPECT_EQ(c.GetID(), 1);
}

}  // namespace
