/*
 * Exercises the signal list, the size list with its nested sizes, and the matrix type, mostly by
 * writing stored words by hand and loading them through Serialize. The hand-written records fix
 * the stored layout independently of the storing code, while the round-trip checks tie storing and
 * loading together. Small helpers build sizes and flatten a list into plain entries, so that order
 * and IDs can be checked in one expectation.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSignalList.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSize.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSizeList.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixType.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

// The caller owns the result until it is passed to AddSize. Actual and logical dimensions are set
// alike, and the logical ones decide the sorting.
CNX_AltrivonAllowedMatrixSize* MakeSize(int nInputs, int nOutputs) {
  auto* size = new CNX_AltrivonAllowedMatrixSize;
  size->GetMatrixSize()->SetSizeCode(CUSTOM_MATRIX_SIZE, nInputs, nOutputs);
  size->GetMatrixSize()->SetLogicalSizeCode(CUSTOM_MATRIX_SIZE, nInputs, nOutputs);
  return size;
}

struct Entry {
  int inputs, outputs, id;
};

// Reads by index, so the result shows the list's own order and not the order of the IDs.
std::vector<Entry> Entries(const CNX_AltrivonAllowedMatrixSizeList& list) {
  std::vector<Entry> out;
  for (int i = 0; i < list.GetCount(); ++i) {
    const CNX_MatrixSize& s = *list.GetSize(i)->GetMatrixSize();
    out.push_back({s.GetLogicalInputs(), s.GetLogicalOutputs(), list.GetSize(i)->GetID()});
  }
  return out;
}

MATCHER_P3(IsEntry, inputs, outputs, id, "") {
  return arg.inputs == inputs && arg.outputs == outputs && arg.id == id;
}

TEST(AltrivonSignalList, AddRemoveAndStore) {
  CNX_AltrivonAllowedMatrixSignalList list;
  list.AddSignal(12);
  EXPECT_EQ(list.GetCount(), 1);
  list.RemoveSignal(99);
  EXPECT_EQ(list.GetCount(), 1);
  list.RemoveSignal(12);
  EXPECT_EQ(list.GetCount(), 0);
  // Looks at all 20 places and not just the counted ones, to show that removal puts -1 back.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(list.GetAt(i), -1);

  const StoredBytes three = StoreToBytes([](CArchive& ar) { ar << WORD(1) << WORD(3) << WORD(22) << WORD(23) << WORD(40); });
  LoadFromBytes(three, [&](CArchive& ar) { list.Serialize(ar); }, TRUE);
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetAt(2), 40);
  for (int i = 3; i < 20; ++i) EXPECT_EQ(list.GetAt(i), -1);
  EXPECT_TRUE(StoredRoundTrip(list));

  // 21 codes refuse the record; a version 2 word is an error only in strict mode.
  const StoredBytes tooMany = StoreToBytes([](CArchive& ar) {
    ar << WORD(1) << WORD(21);
    for (int i = 0; i < 21; ++i) ar << WORD(i);
  });
  EXPECT_THROW(LoadFromBytes(tooMany, [&](CArchive& ar) { list.Serialize(ar); }), CArchiveException);
  // The three codes loaded earlier survive, because the count is refused before the list is
  // cleared.
  EXPECT_EQ(list.GetCount(), 3);
  const StoredBytes version2 = StoreToBytes([](CArchive& ar) { ar << WORD(2) << WORD(0); });
  // Two bytes are consumed: the load stops after the version word and never reaches the count.
  EXPECT_EQ(LoadFromBytes(version2, [&](CArchive& ar) { list.Serialize(ar); }), 2);
  EXPECT_THROW(LoadFromBytes(version2, [&](CArchive& ar) { list.Serialize(ar); }, TRUE), CArchiveException);
}

TEST(AltrivonSizeList, SizesSortLargestFirstWithIDsInAddOrder) {
  CNX_AltrivonAllowedMatrixSizeList list;
  list.AddSize(MakeSize(64, 64));
  list.AddSize(MakeSize(128, 128));
  list.AddSize(MakeSize(128, 64));
  // IDs follow the order of adding (64x64 got 0, 128x128 got 1, 128x64 got 2), while the places
  // follow the size.
  EXPECT_THAT(Entries(list), ::testing::ElementsAre(IsEntry(128, 128, 1), IsEntry(128, 64, 2), IsEntry(64, 64, 0)));
  // An equal size goes in front of the one already there, so ID 3 comes before ID 2.
  list.AddSize(MakeSize(128, 64));
  EXPECT_THAT(Entries(list), ::testing::ElementsAre(IsEntry(128, 128, 1), IsEntry(128, 64, 3), IsEntry(128, 64, 2),
                                                    IsEntry(64, 64, 0)));
  list.RemoveSize(3);
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.FindSizeByID(3), nullptr);
  // Index 3 is just past the end once three sizes are left.
  EXPECT_EQ(list.GetSize(3), nullptr);

  // Loading re-sorts and numbers afresh in load order, whatever IDs were stored.
  CNX_AltrivonAllowedMatrixSizeList loaded;
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) {
    ar << WORD(1) << WORD(3);
    for (int n : {32, 128, 64}) {
      auto* size = MakeSize(n, n);
      // Stores the IDs 532, 628 and 564, far from what loading hands out, so a kept ID would show
      // up below.
      size->SetID(500 + n);
      size->Serialize(ar);
      delete size;
    }
  });
  LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }, TRUE);
  // 32x32 was read first and has ID 0, yet stands last by size.
  EXPECT_THAT(Entries(loaded), ::testing::ElementsAre(IsEntry(128, 128, 1), IsEntry(64, 64, 2), IsEntry(32, 32, 0)));

  // A copy equals its source, and sizes added to it get IDs of their own.
  CNX_AltrivonAllowedMatrixSizeList copy(list);
  EXPECT_TRUE(copy == list);
  copy.AddSize(MakeSize(8, 8));
  // The copy holds IDs 0, 1 and 2, so the next free one is 3. Without reserving the copied IDs,
  // the new size could be given one already in use.
  EXPECT_THAT(Entries(copy).back(), IsEntry(8, 8, 3));
}

TEST(AltrivonSizeList, NestingBeyondTheLimitIsRefused) {
  // A size whose stuffed-as list holds a size whose list holds ... deeper than the limit.
  std::function<void(CArchive&, int)> writeSize = [&](CArchive& ar, int depth) {
    ar << WORD(1) << WORD(1) << WORD(43) << WORD(43) << WORD(0);  // size version, bare schema-1 size
    ar << WORD(1) << WORD(depth > 0 ? 1 : 0);                      // stuffed-as list
    // The nested record sits inside the list, ahead of the two closing words of the outer size, so
    // those words are written as the recursion returns.
    if (depth > 0) writeSize(ar, depth - 1);
    ar << WORD(0) << WORD(0);
  };
  const StoredBytes deep = StoreToBytes([&](CArchive& ar) { writeSize(ar, 100); });
  CNX_AltrivonAllowedMatrixSize size;
  EXPECT_THROW(LoadFromBytes(deep, [&](CArchive& ar) { size.Serialize(ar); }), CArchiveException);
  // Depth 3 makes four size records, one inside the other, well within the limit of 8. Loading
  // them after the refused record also shows that the depth counter came back down when the
  // exception unwound.
  const StoredBytes shallow = StoreToBytes([&](CArchive& ar) { writeSize(ar, 3); });
  EXPECT_EQ(LoadFromBytes(shallow, [&](CArchive& ar) { size.Serialize(ar); }, TRUE),
            static_cast<LONGLONG>(shallow.size()));
}

TEST(AltrivonMatrixType, StoresItsWordAsReadAndComparesWithoutIt) {
  CNX_AltrivonAllowedMatrixType type;
  EXPECT_EQ(type.GetOutputMonitorAllowed(), 0);
  EXPECT_EQ(type.GetSizeList()->GetCount(), 0);
  EXPECT_EQ(type.GetSignalList()->GetCount(), 0);
  type.SetTypeID(3);
  auto* size = MakeSize(64, 64);
  // Gives the size a stuffed-as entry, so that storing, comparing and copying are tested through
  // the nested list too.
  size->GetStuffedSizes()->AddSize(MakeSize(32, 32));
  size->SetDualOutputAllowed(1);
  type.GetSizeList()->AddSize(size);
  type.GetSignalList()->AddSignal(20);
  // A value other than 0 or 1 shows that the whole word is kept and not reduced to a flag.
  type.SetOutputMonitorAllowed(0x1234);
  EXPECT_TRUE(StoredRoundTrip(type));

  CNX_AltrivonAllowedMatrixType loaded;
  LoadFromBytes(StoreToBytes([&](CArchive& ar) { type.Serialize(ar); }), [&](CArchive& ar) { loaded.Serialize(ar); },
                TRUE);
  EXPECT_EQ(loaded.GetValue(), 0x1234);
  EXPECT_EQ(loaded.GetOutputMonitorAllowed(), 0x1234);
  EXPECT_TRUE(loaded == type);
  // Changing only the option word leaves the two equal; the extra signal code below does not.
  loaded.SetOutputMonitorAllowed(0);
  EXPECT_TRUE(loaded == type);
  loaded.GetSignalList()->AddSignal(21);
  EXPECT_FALSE(loaded == type);

  CNX_AltrivonAllowedMatrixType copy(type);
  EXPECT_TRUE(copy == type);
  EXPECT_EQ(copy.GetValue(), 0x1234);
  // The nested 32x32 entry came along, so the copy reaches down into the stuffed-as list.
  EXPECT_EQ(copy.GetSizeList()->GetSize(0)->GetStuffedSizes()->GetCount(), 1);
}

}  // namespace
