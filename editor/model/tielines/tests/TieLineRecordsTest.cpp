// Tie-line ends, their lists, remote inputs and the per-level information.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "editor/model/devices/NX_Component.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/ByteBuilder.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformation.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/model/tielines/NX_TieLineIN.h"
#include "editor/model/tielines/NX_TieLineInList.h"
#include "editor/model/tielines/NX_TieLineOUT.h"
#include "editor/model/tielines/NX_TieLineOutList.h"
#include "editor/model/tielines/NX_TieLineRemoteInputs.h"
#include "editor/model/tielines/NX_TieLineRemoteInputsList.h"
#include "platform/core/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/Exception.h"

namespace {

// Each value becomes one 16-bit word, so 0xFFFF is the stored form of -1 and eight values make 16
// bytes.
StoredBytes Words(std::initializer_list<int> words) { return stored_test::ByteBuilder().Words(words).Get(); }

using stored_test::Store;
using stored_test::Load;

// The constructor takes source frame, level, input number, signal type and thread timeout, in that
// order; connection number and remote-inputs ID need their setters.
CNX_TieLineIN MakeIn(int nConnection, int nRemoteID = 3) {
  CNX_TieLineIN in(4, 1, 17, 12, 45);
  in.SetConnectionNumber(nConnection);
  in.SetRemoteInputsID(nRemoteID);
  return in;
}

TEST(TieLineEnds, NewRecordsHoldTheirDefaults) {
  CNX_TieLineIN in;
  EXPECT_EQ(in.GetConnectionNumber(), -1);
  EXPECT_EQ(in.GetSourceFrameID(), -1);
  EXPECT_EQ(in.GetSourceLevel(), -1);
  EXPECT_EQ(in.GetInputNumber(), -1);
  EXPECT_EQ(in.GetSignalType(), 30);
  EXPECT_EQ(in.GetThreadTimeout(), 60);
  EXPECT_EQ(in.GetRemoteInputsID(), -1);
  EXPECT_EQ(in.GetPosition(), -1);
  CNX_TieLineOUT out;
  EXPECT_EQ(out.GetConnectionNumber(), -1);
  EXPECT_EQ(out.GetDestinationFrameID(), -1);
  EXPECT_EQ(out.GetDestinationLevel(), -1);
  EXPECT_EQ(out.GetOutputNumber(), -1);
  EXPECT_EQ(out.GetSignalType(), 30);
  EXPECT_EQ(out.GetPosition(), -1);
}

// The input record by version: what is read, what reads back as -1.
struct InCase {
  const char* name;
  StoredBytes bytes;
  // Bytes taken from the archive, version word included: 2 means that reading stopped right after
  // the version.
  LONGLONG nConsumed;
  int nConnection, nSourceFrame, nSourceLevel, nInput, nSignal, nTimeout, nRemoteID;
};

TEST(TieLineEnds, InputRecordVersionsAsATable) {
  // Only the connection number and the remote-inputs ID turn 0xFFFF back into -1; the other five
  // fields widen it to 65535. The v0 and v3 rows carry a full set of words to show that these are
  // left unread.
  const std::vector<InCase> cases = {
      {"v2", Words({2, 7, 4, 1, 17, 12, 45, 3}), 16, 7, 4, 1, 17, 12, 45, 3},
      {"v2 with -1 everywhere", Words({2, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}), 16, -1, 65535,
       65535, 65535, 65535, 65535, -1},
      {"v1 has no remote-inputs ID", Words({1, 7, 4, 1, 17, 12, 45}), 14, 7, 4, 1, 17, 12, 45, -1},
      {"v0 reads nothing more", Words({0, 7, 4, 1, 17, 12, 45, 3}), 2, -1, -1, -1, -1, 30, 60, -1},
      {"v3 reads nothing more", Words({3, 7, 4, 1, 17, 12, 45, 3}), 2, -1, -1, -1, -1, 30, 60, -1},
  };
  for (const InCase& c : cases) {
    SCOPED_TRACE(c.name);
    CNX_TieLineIN in;
    EXPECT_EQ(Load(in, c.bytes), c.nConsumed);
    EXPECT_EQ(in.GetConnectionNumber(), c.nConnection);
    EXPECT_EQ(in.GetSourceFrameID(), c.nSourceFrame);
    EXPECT_EQ(in.GetSourceLevel(), c.nSourceLevel);
    EXPECT_EQ(in.GetInputNumber(), c.nInput);
    EXPECT_EQ(in.GetSignalType(), c.nSignal);
    EXPECT_EQ(in.GetThreadTimeout(), c.nTimeout);
    EXPECT_EQ(in.GetRemoteInputsID(), c.nRemoteID);
  }
}

TEST(TieLineEnds, StoredFormsAndRoundTrips) {
  CNX_TieLineIN in = MakeIn(7);
  in.SetPosition(9);  // not stored
  EXPECT_EQ(Store(in), Words({2, 7, 4, 1, 17, 12, 45, 3}));
  CNX_TieLineIN back;
  // The TRUE argument makes an unknown version an error instead of a quiet stop; the two loads of
  // a version 2 output record at the end of this test show both results.
  Load(back, Store(in), TRUE);
  EXPECT_TRUE(back == in);  // the seven stored fields, none negative
  EXPECT_EQ(back.GetPosition(), -1);

  CNX_TieLineOUT out(5, 2, 33, 12);
  out.SetConnectionNumber(-1);
  EXPECT_EQ(Store(out), Words({1, 0xFFFF, 5, 2, 33, 12}));
  CNX_TieLineOUT outBack;
  EXPECT_EQ(Load(outBack, Words({1, 0xFFFF, 0xFFFF, 2, 33, 12})), 12);
  EXPECT_EQ(outBack.GetConnectionNumber(), -1);
  EXPECT_EQ(outBack.GetDestinationFrameID(), 65535);
  EXPECT_EQ(Load(outBack, Words({2, 1, 1, 1, 1, 1})), 2);  // only version 1
  EXPECT_THROW(Load(outBack, Words({2, 1, 1, 1, 1, 1}), TRUE), CArchiveException);
}

TEST(TieLineLists, AddRefusesTheFull513thAndNull) {
  CNX_TieLineInList list;
  for (int i = 0; i < 512; ++i) ASSERT_EQ(list.Add(new CNX_TieLineIN), i);
  CNX_TieLineIN extra;
  EXPECT_EQ(list.Add(&extra), -1);
  EXPECT_EQ(list.GetCount(), 512);
  CNX_TieLineOutList outs;
  EXPECT_EQ(outs.Add(nullptr), -1);
  EXPECT_EQ(outs.GetAt(0), nullptr);
}

TEST(TieLineLists, StoredCountsAbove512AreRefusedWithoutOverrun) {
  // Each case: a list whose count names one element more than its table.
  struct Case {
    const char* name;
    std::function<void(const StoredBytes&)> load;
    StoredBytes header;
  };
  // The count is the last word of each header. Before it stand the version and, by kind, frame and
  // level, the list's ID, or the level. 513, 65 and 101 are one past the limits of 512, 64 and
  // 100.
  const std::vector<Case> cases = {
      {"input list", [](const StoredBytes& b) { CNX_TieLineInList l; Load(l, b); }, Words({1, 513})},
      {"output list", [](const StoredBytes& b) { CNX_TieLineOutList l; Load(l, b); }, Words({1, 513})},
      {"remote inputs", [](const StoredBytes& b) { CNX_TieLineRemoteInputs r; Load(r, b); }, Words({1, 4, 0, 513})},
      {"remote-inputs list", [](const StoredBytes& b) { CNX_TieLineRemoteInputsList r; Load(r, b); },
       Words({1, 2, 65})},
      {"linked frames", [](const StoredBytes& b) { CNX_AltrivonTieLineInformation i; Load(i, b); },
       Words({1, 0, 101})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoredBytes bytes = c.header;
    // The filler rules out a short archive as the cause of the exception: 513 single words need
    // 1026 bytes, and 20000 are there.
    bytes.resize(bytes.size() + 20000, 0x01);  // plenty of words behind the count
    EXPECT_THROW(c.load(bytes), CArchiveException);
  }
}

TEST(TieLineLists, ListsRoundTripAndReadingDropsWhatWasHeld) {
  CNX_TieLineInList list;
  list.Add(new CNX_TieLineIN(MakeIn(2)));
  list.Add(new CNX_TieLineIN(MakeIn(5)));
  EXPECT_TRUE(StoredRoundTrip(list));
  CNX_TieLineInList other;
  // Three held ends against two stored ones: if reading appended, or overwrote only the first two,
  // the comparison with list would fail on the count.
  other.Add(new CNX_TieLineIN);
  other.Add(new CNX_TieLineIN);
  other.Add(new CNX_TieLineIN);
  Load(other, Store(list), TRUE);
  EXPECT_TRUE(other == list);
  list.RenumberPositions();
  EXPECT_EQ(list.GetAt(1)->GetPosition(), 1);
  CNX_TieLineOutList empty;
  EXPECT_EQ(Store(empty), Words({1, 0}));
}

TEST(TieLineLists, FindByDestinationNeedsBothValues) {
  CNX_TieLineOutList list;
  auto add = [&](int nFrame, int nConnection) {
    auto* p = new CNX_TieLineOUT(nFrame, 0, 1, 30);
    p->SetConnectionNumber(nConnection);
    list.Add(p);
  };
  add(4, 1);
  add(5, 2);
  add(5, 2);
  // Ends 1 and 2 are equal, and the search gives the first of them. Frame 4 and connection 2 both
  // occur in the list, but in different ends, so that pair is not found.
  EXPECT_EQ(list.FindByDestination(5, 2), 1);
  EXPECT_EQ(list.FindByDestination(4, 2), -1);
  EXPECT_EQ(list.FindByDestination(5, 1), -1);
}

TEST(RemoteInputs, AscendingInsertionTable) {
  CNX_TieLineRemoteInputs entry;
  entry.InsertInput(3);
  entry.InsertInput(9);
  // InsertInput returns the slot where the value ends up: 7 goes between 3 and 9 and moves 9 to
  // slot 2. Inserting 9 again returns that slot and adds nothing.
  EXPECT_EQ(entry.InsertInput(7), 1);
  EXPECT_EQ(entry.GetInputAt(0), 3);
  EXPECT_EQ(entry.GetInputAt(1), 7);
  EXPECT_EQ(entry.GetInputAt(2), 9);
  EXPECT_EQ(entry.InsertInput(9), 2);
  EXPECT_EQ(entry.GetInputCount(), 3);
  EXPECT_EQ(entry.RemoveInputAt(3), 0);
  EXPECT_EQ(entry.GetInputCount(), 3);

  CNX_TieLineRemoteInputs full;
  // The even values 0 to 1022 fill all 512 slots. A value already held still gets its slot, 10 / 2
  // = 5, so a full table refuses new values only.
  for (int i = 0; i < 512; ++i) ASSERT_EQ(full.InsertInput(2 * i), i);
  EXPECT_EQ(full.InsertInput(10), 5);  // held: its slot
  EXPECT_EQ(full.InsertInput(11), -1);
  EXPECT_EQ(full.GetInputCount(), 512);
}

TEST(RemoteInputs, ComponentFillMergeAndClose) {
  CNX_Component component;
  component.SetLevel(2);
  component.SetFirstInput(10);
  component.SetInputCount(4);  // inputs 10..13
  // A non-zero port state keeps input 11 out of the fill, which leaves 10, 12 and 13 and puts 12
  // in slot 1.
  component.SetInputPortState(11, 1);

  CNX_TieLineRemoteInputs entry;
  EXPECT_EQ(entry.FillFromComponent(-1, &component), 0);
  EXPECT_EQ(entry.FillFromComponent(6, nullptr), 0);
  EXPECT_EQ(entry.FillFromComponent(6, &component), 3);
  EXPECT_EQ(entry.GetFrameID(), 6);
  EXPECT_EQ(entry.GetLevel(), 2);
  EXPECT_EQ(entry.GetInputAt(1), 12);

  component.SetInputPortState(11, 0);
  component.SetInputPortState(13, 1);
  EXPECT_EQ(entry.MergeFromComponent(7, &component), 3);  // another frame: nothing
  // For the entry's own frame the merge works both ways: 11 has state 0 again and comes in, 13 is
  // now closed and goes out, so the count stays 3 with 10, 11 and 12.
  EXPECT_EQ(entry.MergeFromComponent(6, &component), 3);
  EXPECT_EQ(entry.FindInput(11), 1);
  EXPECT_EQ(entry.FindInput(13), -1);

  component.SetInputPortState(10, 1);
  component.SetInputPortState(13, 0);
  // Unlike the merge, this only takes away: 13 is open again but stays out, and 11 and 12 remain.
  EXPECT_EQ(entry.RemoveClosedInputs(6, &component), 2);  // removes 10, adds nothing
  EXPECT_EQ(entry.GetInputAt(0), 11);
  EXPECT_EQ(entry.FindInput(13), -1);
}

TEST(RemoteInputs, RecordAndListStoredForms) {
  CNX_TieLineRemoteInputs entry;
  entry.SetFrameID(-1);
  entry.SetLevel(2);
  entry.InsertInput(5);
  entry.InsertInput(1);
  EXPECT_EQ(Store(entry), Words({1, 0xFFFF, 2, 2, 1, 5}));
  CNX_TieLineRemoteInputs back;
  back.InsertInput(99);
  Load(back, Store(entry), TRUE);
  EXPECT_EQ(back.GetFrameID(), 65535);
  EXPECT_EQ(back.GetInputCount(), 2);
  EXPECT_EQ(back.FindInput(99), -1);

  CNX_TieLineRemoteInputsList list;
  list.SetID(-1);
  list.AddInput(4, 0, 12);
  // The list writes version, ID and entry count, then each entry as a record with its own version.
  // The ID reads back as -1, where an entry's frame reads back as 65535.
  EXPECT_EQ(Store(list), Words({1, 0xFFFF, 1, 1, 4, 0, 1, 12}));
  CNX_TieLineRemoteInputsList listBack;
  Load(listBack, Store(list), TRUE);
  EXPECT_EQ(listBack.GetID(), -1);
  EXPECT_TRUE(listBack == list);
  EXPECT_TRUE(StoredRoundTrip(list));
}

TEST(RemoteInputs, ListAddInputAndRemovals) {
  CNX_TieLineRemoteInputsList list;
  EXPECT_EQ(list.AddInput(5, 0, 3), 0);
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.AddInput(5, 0, 1), 0);
  EXPECT_EQ(list.GetCount(), 1);

  CNX_TieLineRemoteInputsList full;
  // The result 0 means success and is not an index: all 64 calls return it, each making an entry
  // for a new frame. One more frame gets -1.
  for (int i = 0; i < 64; ++i) ASSERT_EQ(full.AddInput(i, 0, 1), 0);
  EXPECT_EQ(full.AddInput(100, 0, 1), -1);
  EXPECT_EQ(full.GetCount(), 64);

  CNX_TieLineRemoteInputsList levels;
  for (auto [nFrame, nLevel] : {std::pair{5, 0}, {5, 1}, {6, 1}, {5, 3}}) levels.AddInput(nFrame, nLevel, 0);
  CWordArray keep;
  keep.Add(0);
  keep.Add(2);
  // Frame 5 loses levels 1 and 3. Frame 6 stays although its level 1 is not in keep, since only
  // the named frame is looked at, and it moves from index 2 to 1.
  EXPECT_EQ(levels.RemoveFrameLevelsNotIn(5, keep), 2);
  ASSERT_EQ(levels.GetCount(), 2);
  EXPECT_EQ(levels.FindIndex(5, 0), 0);
  EXPECT_EQ(levels.FindIndex(6, 1), 1);
  EXPECT_EQ(levels.RemoveFrame(6), 1);
  EXPECT_EQ(levels.RemoveAt(1), 0);
  levels.SetID(4);
  levels.RemoveAll();
  EXPECT_EQ(levels.GetID(), -1);
}

TEST(TieLineInformation, ManagerCountsLevelsAndFindsTheFirst) {
  CNX_AltrivonTieLineInformationManager manager;
  EXPECT_FALSE(manager.HasEntries());
  for (auto [nLevel, nInputs] : {std::pair{0, 0}, {1, 2}, {2, 5}}) {
    auto* pInfo = new CNX_AltrivonTieLineInformation;
    pInfo->SetLevel(nLevel);
    for (int i = 0; i < nInputs; ++i) pInfo->AddInput(new CNX_TieLineIN);
    manager.Add(pInfo);
  }
  // Counts levels, not ends: seven inputs spread over levels 1 and 2 give 2.
  EXPECT_EQ(manager.CountLevelsWithInputs(), 2);
  EXPECT_EQ(manager.CountLevelsWithOutputs(), 0);
  EXPECT_TRUE(manager.HasEntries());

  CNX_AltrivonTieLineInformationManager outputs;
  auto* pFirst = new CNX_AltrivonTieLineInformation;
  pFirst->SetLevel(3);
  auto* pSecond = new CNX_AltrivonTieLineInformation;
  pSecond->SetLevel(3);
  outputs.Add(pFirst);
  outputs.Add(pSecond);
  // Levels alone do not count as entries; one input or output end in any of them is needed.
  EXPECT_FALSE(outputs.HasEntries());
  pSecond->AddOutput(new CNX_TieLineOUT);
  EXPECT_TRUE(outputs.HasEntries());
  // Two objects may share a level; the search returns the one added first.
  EXPECT_EQ(outputs.FindByLevel(3), pFirst);
  EXPECT_EQ(outputs.FindByLevel(4), nullptr);
}

TEST(TieLineInformation, StoredFormCopyAndReadingDropsHeldLevels) {
  CNX_AltrivonTieLineInformationManager manager;
  auto* pInfo = new CNX_AltrivonTieLineInformation;
  pInfo->SetLevel(2);
  pInfo->AddLinkedFrame(4);
  pInfo->AddLinkedFrame(6);
  pInfo->AddInput(new CNX_TieLineIN(MakeIn(1)));
  pInfo->AddOutput(new CNX_TieLineOUT(6, 2, 8, 30));
  manager.Add(pInfo);
  const StoredBytes bytes = Store(manager);
  // The words nest: manager version and count (1, 1), the level record (1, 2) with two linked
  // frames, an input list (1, 1) with one end of eight words, an output list (1, 1) with one end
  // of six. The output's connection was never set, hence 0xFFFF.
  StoredBytes expected = Words({1, 1, 1, 2, 2, 4, 6, 1, 1, 2, 1, 4, 1, 17, 12, 45, 3, 1, 1, 1, 0xFFFF, 6, 2, 8, 30});
  EXPECT_EQ(bytes, expected);
  EXPECT_TRUE(StoredRoundTrip(manager));

  CNX_AltrivonTieLineInformationManager copy(manager);
  EXPECT_TRUE(copy == manager);
  // The copy holds level objects of its own: removing frame 4 here shifts 6 to index 0 and leaves
  // manager as it was.
  copy.FindByLevel(2)->RemoveLinkedFrame(0);
  EXPECT_EQ(copy.FindByLevel(2)->GetLinkedFrame(0), 6);
  EXPECT_TRUE(copy != manager);

  CNX_AltrivonTieLineInformationManager empty;
  Load(manager, Words({1, 0}), TRUE);
  EXPECT_EQ(manager.GetCount(), 0);
  EXPECT_TRUE(manager == empty);
  Load(copy, Words({2, 0}));  // another version: kept
  EXPECT_EQ(copy.GetCount(), 1);
}

}  // namespace
