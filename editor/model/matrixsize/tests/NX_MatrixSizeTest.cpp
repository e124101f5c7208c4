/*
 * Pins the behaviour of CNX_MatrixSize in three areas: the counts and boards that follow from a
 * size code, the slot lists and port maps, and the stored record. The record tests write their
 * bytes field by field through StoreToBytes and read them back through LoadSize, so the order and
 * width of the fields written here fix the stored format for each schema they name. Every test
 * builds its own objects and shares no state with the others, so they can run in any order.
 */
#include "editor/model/matrixsize/NX_MatrixSize.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

using Words = std::vector<WORD>;

// Loads into a fresh object, so a field the record does not set still shows the constructor's
// value. pReached receives the archive offset where reading stopped, which tells a test how much
// of the record was consumed. bStrict matters for an unknown schema: the loose load returns
// normally, the strict one throws.
CNX_MatrixSize LoadSize(const StoredBytes& bytes, BOOL bStrict = FALSE, LONGLONG* pReached = nullptr) {
  CNX_MatrixSize size;
  const LONGLONG reached = LoadFromBytes(bytes, [&](CArchive& ar) { size.Serialize(ar); }, bStrict);
  if (pReached) *pReached = reached;
  return size;
}

TEST(MatrixSizeCatalogue, CodesGiveTheirCountsAndBoards) {
  struct Case {
    int code;
    int inputs, outputs, inBoards, outBoards;
  };
  // Columns: code, inputs, outputs, input boards, output boards. Code 122 means 64 inputs and 6
  // outputs on 2 + 1 boards, so GetBoardTotal must give 3.
  const Case cases[] = {
      {43, 64, 64, 2, 2},    {122, 64, 6, 2, 1},  {190, 48, 40, 2, 1}, {191, 48, 56, 2, 1}, {386, 128, 256, 1, 1},
      {46, 96, 1, 3, 1},     {128, 256, 1, 1, 1}, {92, 20, 20, 1, 1},  {373, 512, 16, 1, 1}, {421, 1024, 1024, 1, 1},
      {0, 2, 1, 1, 1},       {433, 28, 14, 1, 1}, {189, 48, 24, 2, 1}, {61, 128, 128, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    CNX_MatrixSize size;
    // The two zeros are counts that a catalogue code ignores; CustomCodeTakesTheGivenCounts shows
    // the case where they are used. The physical and the logical code are set separately because
    // an entry may hold a different code for each.
    size.SetSizeCode(c.code, 0, 0);
    size.SetLogicalSizeCode(c.code, 0, 0);
    EXPECT_EQ(size.GetInputs(), c.inputs);
    EXPECT_EQ(size.GetOutputs(), c.outputs);
    EXPECT_EQ(size.GetLogicalInputs(), c.inputs);
    EXPECT_EQ(size.GetLogicalOutputs(), c.outputs);
    EXPECT_EQ(size.GetInputBoardCount(), c.inBoards);
    EXPECT_EQ(size.GetOutputBoardCount(), c.outBoards);
    EXPECT_EQ(size.GetLogicalInputBoardCount(), c.inBoards);
    EXPECT_EQ(size.GetLogicalOutputBoardCount(), c.outBoards);
    EXPECT_EQ(size.GetBoardTotal(), c.inBoards + c.outBoards);
  }
}

TEST(MatrixSizeCatalogue, NewEntryIs64x64OnTwoAndTwoBoards) {
  CNX_MatrixSize size;
  EXPECT_EQ(size.GetSizeCode(), 43);
  EXPECT_EQ(size.GetLogicalSizeCode(), 43);
  EXPECT_EQ(size.GetInputs(), 64);
  EXPECT_EQ(size.GetOutputs(), 64);
  EXPECT_EQ(size.GetBoardCount(), 4);
  EXPECT_EQ(size.GetLogicalBoardCount(), 4);
  EXPECT_EQ(size.GetMatrixKind(), 1);
  // A position without a slot answers -1, even though the board count is already 4.
  EXPECT_EQ(size.GetInputBoardSlot(0), -1);
  Words ports, boards, sides;
  size.GetInputPortMaps(ports, boards, sides);
  ASSERT_EQ(ports.size(), 64u);
  EXPECT_EQ(ports[63], 63);
  // Input ports are on side 1 and output ports on side 2 when the maps come from a count. Such
  // maps number the ports from 0 and leave the board list empty.
  EXPECT_EQ(sides, Words(64, 1));
  EXPECT_TRUE(boards.empty());
}

TEST(MatrixSizeCatalogue, CustomCodeTakesTheGivenCounts) {
  CNX_MatrixSize size;
  size.SetSizeCode(CUSTOM_MATRIX_SIZE, 10, 3);
  EXPECT_EQ(size.GetInputs(), 10);
  EXPECT_EQ(size.GetOutputs(), 3);
  EXPECT_EQ(size.GetInputBoardCount(), 1);
  EXPECT_EQ(size.GetOutputBoardCount(), 1);
  Words ports, boards, sides;
  size.GetInputPortMaps(ports, boards, sides);
  EXPECT_EQ(ports, (Words{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(sides, Words(10, 1));
  size.GetOutputPortMaps(ports, boards, sides);
  EXPECT_EQ(ports, (Words{0, 1, 2}));
  EXPECT_EQ(sides, Words(3, 2));
  // No catalogue entry has 3 inputs and 3 outputs, so the lookup falls back to the custom code.
  EXPECT_EQ(CNX_MatrixSize::FindCatalogueCode(3, 3), CUSTOM_MATRIX_SIZE);
}

TEST(MatrixSizeStereo, OutputBoardsDoubleOnceAndHalveBack) {
  CNX_MatrixSize size;
  size.SetStereo(1);
  EXPECT_EQ(size.GetOutputBoardCount(), 4);
  EXPECT_EQ(size.GetLogicalOutputBoardCount(), 4);
  // Setting stereo again must not double again: the output boards stay at 4, and the total is 2
  // input + 4 output boards = 6.
  size.SetStereo(1);
  EXPECT_EQ(size.GetOutputBoardCount(), 4);
  EXPECT_EQ(size.GetLogicalOutputBoardCount(), 4);
  EXPECT_EQ(size.GetBoardTotal(), 6);
  size.SetStereo(0);
  EXPECT_EQ(size.GetOutputBoardCount(), 2);
  EXPECT_EQ(size.GetLogicalOutputBoardCount(), 2);

  size.SetStereo(1);
  // With stereo on, the two setters differ: the logical one doubles the catalogue's 2 output
  // boards to 4, while the physical one below leaves them at 2.
  size.SetLogicalSizeCode(43, 0, 0);
  EXPECT_EQ(size.GetLogicalOutputBoardCount(), 4);
  size.SetSizeCode(43, 0, 0);
  EXPECT_EQ(size.GetOutputBoardCount(), 2);
}

TEST(MatrixSizeSlots, AddKeepsTheListSortedWithoutDuplicates) {
  CNX_MatrixSize size;
  size.SetInputBoardSlotList({});
  // The result is the position of the slot in the sorted list: 5 lands at 0, 3 goes in front of it
  // at 0, the repeated 5 is found at 1 and not added, and 9 goes to the end at 2.
  EXPECT_EQ(size.AddInputBoardSlot(5), 0);
  EXPECT_EQ(size.AddInputBoardSlot(3), 0);
  EXPECT_EQ(size.AddInputBoardSlot(5), 1);
  EXPECT_EQ(size.AddInputBoardSlot(9), 2);
  std::vector<int> slots;
  size.GetInputBoardSlotList(slots);
  EXPECT_EQ(slots, (std::vector<int>{3, 5, 9}));
  EXPECT_EQ(size.GetInputBoardCount(), 3);
  EXPECT_EQ(size.GetLogicalInputBoardCount(), 3);
  EXPECT_EQ(size.RemoveInputBoardSlot(5), 2);
  size.GetInputBoardSlotList(slots);
  EXPECT_EQ(slots, (std::vector<int>{3, 9}));
  EXPECT_EQ(size.GetInputBoardSlot(2), -1);

  // A list of 256 slots is full: one more is refused with -1 and the count does not change.
  std::vector<int> full(256);
  for (int i = 0; i < 256; ++i) full[i] = i;
  size.SetInputBoardSlotList(full);
  EXPECT_EQ(size.AddInputBoardSlot(300), -1);
  EXPECT_EQ(size.GetInputBoardCount(), 256);
}

TEST(MatrixSizePorts, AddInputPortInsertsBySideBoardAndPort) {
  CNX_MatrixSize size;
  size.SetInputPortMaps({1, 4}, {7, 7}, {1, 1});
  // The order is side, then board, then port, so port 2 falls between ports 1 and 4 of board 7, at
  // position 1. Adding it again gives the same position without a second entry.
  EXPECT_EQ(size.AddInputPort(2, 7, 1), 1);
  EXPECT_EQ(size.AddInputPort(2, 7, 1), 1);
  // The result here is -1 although the port is stored: it is the last entry of the lists checked
  // below, because side 2 sorts after side 1.
  EXPECT_EQ(size.AddInputPort(0, 3, 2), -1);
  Words ports, boards, sides;
  size.GetInputPortMaps(ports, boards, sides);
  EXPECT_EQ(ports, (Words{1, 2, 4, 0}));
  EXPECT_EQ(boards, (Words{7, 7, 7, 3}));
  EXPECT_EQ(sides, (Words{1, 1, 1, 2}));

  // A packed number holds board and port together: 29 = 3 * 8 + 5 unpacks to board 3, port 5.
  size.SetInputPortMap({29}, {});
  size.SetOutputPortMap({}, {});
  size.UnpackPortMaps();
  size.GetInputPortMap(ports, boards);
  EXPECT_EQ(ports, Words{5});
  EXPECT_EQ(boards, Words{3});
}

TEST(MatrixSizeRecord, SchemaTwoDoublesStereoOutputBoards) {
  for (WORD schema : {WORD(2), WORD(3)}) {
    SCOPED_TRACE(schema);
    const StoredBytes bytes = StoreToBytes([&](CArchive& ar) {
      // The fields are the schema, the two size codes, the stereo flag, then the output and input
      // board counts for the physical and the logical size. A schema 2 record counts the output
      // boards without stereo, so the load turns 2 into 4; schema 3 is taken as it stands.
      ar << schema << WORD(43) << WORD(43) << WORD(1) << WORD(2) << WORD(2) << WORD(2) << WORD(2);
    });
    LONGLONG reached = 0;
    CNX_MatrixSize size = LoadSize(bytes, TRUE, &reached);
    EXPECT_EQ(reached, static_cast<LONGLONG>(bytes.size()));
    const int expected = schema == 2 ? 4 : 2;
    EXPECT_EQ(size.GetOutputBoardCount(), expected);
    EXPECT_EQ(size.GetLogicalOutputBoardCount(), expected);
    EXPECT_EQ(size.IsStereo(), 1);
  }
}

TEST(MatrixSizeRecord, SchemaSixRebuildsTheSideMaps) {
  const StoredBytes bytes = StoreToBytes([](CArchive& ar) {
    // After the eight words come four counts, then each list with its own length in front: slot
    // list {4}, slot list {12}, input ports, output ports. This schema carries no sides, so the
    // load has to supply 1 for the three inputs and 2 for the two outputs.
    ar << WORD(6) << WORD(434) << WORD(434) << WORD(0) << WORD(1) << WORD(1) << WORD(1) << WORD(1);
    ar << LONG(3) << LONG(2) << LONG(3) << LONG(2);
    ar << LONG(1) << LONG(4) << LONG(1) << LONG(12);
    ar << LONG(3) << WORD(7) << WORD(8) << WORD(9);
    ar << LONG(2) << WORD(5) << WORD(6);
  });
  CNX_MatrixSize size = LoadSize(bytes, TRUE);
  EXPECT_EQ(size.GetInputs(), 3);
  EXPECT_EQ(size.GetOutputs(), 2);
  EXPECT_EQ(size.GetInputBoardSlot(0), 4);
  EXPECT_EQ(size.GetOutputBoardSlot(0), 12);
  Words ports, boards, sides;
  size.GetInputPortMaps(ports, boards, sides);
  EXPECT_EQ(ports, (Words{7, 8, 9}));
  EXPECT_EQ(sides, (Words{1, 1, 1}));
  size.GetOutputPortMaps(ports, boards, sides);
  EXPECT_EQ(ports, (Words{5, 6}));
  EXPECT_EQ(sides, (Words{2, 2}));
}

TEST(MatrixSizeRecord, CatalogueCodesDropTheStoredCounts) {
  const StoredBytes bytes = StoreToBytes([](CArchive& ar) {
    ar << WORD(4) << WORD(122) << WORD(122) << WORD(0) << WORD(2) << WORD(1) << WORD(2) << WORD(1);
    // The four 999s must still be read, or the strict load would not end at the end of the record,
    // but the catalogue's 64 and 6 replace them.
    ar << LONG(999) << LONG(999) << LONG(999) << LONG(999);
  });
  CNX_MatrixSize size = LoadSize(bytes, TRUE);
  EXPECT_EQ(size.GetInputs(), 64);
  EXPECT_EQ(size.GetOutputs(), 6);
  EXPECT_EQ(size.GetLogicalOutputs(), 6);
}

TEST(MatrixSizeRecord, FilledEntryRoundTripsAndCopiesEqual) {
  CNX_MatrixSize size;
  size.SetSizeCode(CUSTOM_MATRIX_SIZE, 5, 4);
  size.SetLogicalSizeCode(122, 0, 0);
  size.SetStereo(1);
  size.SetInputBoardSlotList({2, 6});
  size.SetOutputBoardSlotList({8});
  size.SetInputPortMaps({0, 1, 2, 3, 4}, {2, 2, 2, 6, 6}, {1, 1, 1, 1, 2});
  size.SetOutputPortMap({0, 1, 2, 3}, {8, 8, 8, 8});
  size.SetMatrixKind(3);
  EXPECT_TRUE(StoredRoundTrip(size));

  CNX_MatrixSize copy(size);
  EXPECT_TRUE(copy == size);
  copy.SetAbsoluteNumbering(1);
  // Absolute numbering and its maps take no part in the comparison, so the copy still equals its
  // source; the matrix kind does take part.
  copy.BuildAbsolutePortMaps({0, 0, 100}, {});
  EXPECT_TRUE(copy == size);
  copy.SetMatrixKind(4);
  EXPECT_FALSE(copy == size);
}

TEST(MatrixSizeRecord, DamagedRecordsAreRefused) {
  // An unknown schema: read alone, only its word; strict, an error naming the class.
  const StoredBytes unknown = StoreToBytes([](CArchive& ar) { ar << WORD(10) << WORD(122); });
  LONGLONG reached = 0;
  CNX_MatrixSize alone = LoadSize(unknown, FALSE, &reached);
  // The two bytes are the schema word. The 122 behind it is not touched, so the object keeps its
  // default code 43.
  EXPECT_EQ(reached, 2);
  EXPECT_EQ(alone.GetSizeCode(), 43);
  try {
    LoadSize(unknown, TRUE);
    FAIL() << "no error";
  } catch (CArchiveException& e) {
    EXPECT_NE(std::string(e.what()).find("CNX_MatrixSize"), std::string::npos) << e.what();
  }
  // 257 input slots.
  const StoredBytes slots = StoreToBytes([](CArchive& ar) {
    // All 257 slots are really in the record, so the refusal must come from the limit of 256 and
    // not from running out of data.
    ar << WORD(5) << WORD(43) << WORD(43) << WORD(0) << WORD(2) << WORD(2) << WORD(2) << WORD(2);
    ar << LONG(64) << LONG(64) << LONG(64) << LONG(64) << LONG(257);
    for (int i = 0; i < 257; ++i) ar << LONG(i);
    ar << LONG(0);
  });
  EXPECT_THROW(LoadSize(slots, FALSE), CArchiveException);
  // A port map claiming more words than the record holds.
  const StoredBytes map = StoreToBytes([](CArchive& ar) {
    ar << WORD(6) << WORD(43) << WORD(43) << WORD(0) << WORD(2) << WORD(2) << WORD(2) << WORD(2);
    // The length claims 0x7FFFFFFF words, about 4 GB, with nothing behind it, so it has to be
    // refused instead of being used as a size.
    ar << LONG(64) << LONG(64) << LONG(64) << LONG(64) << LONG(0) << LONG(0) << LONG(0x7FFFFFFF);
  });
  EXPECT_THROW(LoadSize(map, FALSE), CArchiveException);
  // A custom size of two thousand million inputs (the side maps would be rebuilt from it).
  const StoredBytes custom = StoreToBytes([](CArchive& ar) {
    ar << WORD(4) << WORD(434) << WORD(434) << WORD(0) << WORD(1) << WORD(1) << WORD(1) << WORD(1);
    // The value fits a LONG, so no overflow gives it away. Code 434 keeps its stored counts,
    // unlike a catalogue code, which would have replaced them.
    ar << LONG(2000000000) << LONG(2) << LONG(2) << LONG(2);
  });
  EXPECT_THROW(LoadSize(custom, FALSE), CArchiveException);
}

}  // namespace
