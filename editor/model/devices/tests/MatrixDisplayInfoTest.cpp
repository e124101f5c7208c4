// The matrix list's row: boards and their port numbers, runs kept in order,
// board slot lists, dealing the ports out to the components, format names,
// copies and comparisons, single entries and the row's check.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "platform/core/Collections.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using W = std::vector<WORD>;

// Both ends are included, so Ports(1, 7) has seven entries; from greater than to gives an empty
// list.
W Ports(int from, int to) {
  W v;
  for (int p = from; p <= to; ++p) v.push_back(static_cast<WORD>(p));
  return v;
}

// The count is cast to size_t, so n must not be negative.
W Repeat(int value, int n) { return W(static_cast<std::size_t>(n), static_cast<WORD>(value)); }

W Join(std::initializer_list<W> parts) {
  W v;
  for (const W& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

// Each case fills a new row and then compares three lists: the board of each entry, its port, and
// its kind. The kinds stay empty for rows filled by calls that name no kind.
TEST(MatrixDisplayInfoTest, BoardsGiveTheirPortsInOrder) {
  const struct Case {
    const char* what;
    std::function<void(CMatrixDisplayInfo&)> act;
    W boards, ports, kinds;
  } cases[] = {
      {"an input board of 7 ports", [](CMatrixDisplayInfo& r) { r.AddInputBoard(3, 7); }, Repeat(3, 7), Ports(1, 7),
       {}},
      {"of 112 ports", [](CMatrixDisplayInfo& r) { r.AddInputBoard(0, 112); }, Repeat(0, 112), Ports(16, 127), {}},
      {"of 8 ports", [](CMatrixDisplayInfo& r) { r.AddInputBoard(0, 8); }, Repeat(0, 8), Ports(0, 7), {}},
      {"boards 5, 2, 9 lie in slot order",
       [](CMatrixDisplayInfo& r) {
         // The result is the index where the board's run starts. Board 5 starts at 0, board 2 then
         // goes in front of it at 0 and pushes it to 2, and board 9 follows at 4.
         EXPECT_EQ(r.AddInputBoard(5, 2), 0);
         EXPECT_EQ(r.AddInputBoard(2, 2), 0);
         EXPECT_EQ(r.AddInputBoard(9, 2), 4);
       },
       Join({Repeat(2, 2), Repeat(5, 2), Repeat(9, 2)}), Join({Ports(0, 1), Ports(0, 1), Ports(0, 1)}), {}},
      {"board 5 again resizes its run in place",
       [](CMatrixDisplayInfo& r) {
         r.AddInputBoard(5, 2);
         r.AddInputBoard(2, 2);
         r.AddInputBoard(9, 2);
         // Board 5 starts behind the two entries of board 2, hence 2. Its run grows from 2 to 4
         // entries, and board 9 moves from index 4 to 6 without changing its own ports.
         EXPECT_EQ(r.AddInputBoard(5, 4), 2);
       },
       Join({Repeat(2, 2), Repeat(5, 4), Repeat(9, 2)}), Join({Ports(0, 1), Ports(0, 3), Ports(0, 1)}), {}},
      {"8 ports resized to 7 are numbered 1-7",
       [](CMatrixDisplayInfo& r) {
         r.AddInputBoard(4, 8);
         // The arguments are the board, the new length and the index where the run starts. Cutting
         // the last entry off 0-7 would leave 0-6; the expected 1-7 shows that the whole run is
         // numbered anew.
         r.ResizeInputBoardRun(4, 7, 0);
       },
       Repeat(4, 7), Ports(1, 7), {}},
      {"a resize to the same length keeps the ports",
       [](CMatrixDisplayInfo& r) {
         // Ports 40 and 41 are not what a new run of two would get (0 and 1), so they reveal any
         // renumbering.
         r.AppendInput(40, 4, TRUE);
         r.AppendInput(41, 4, TRUE);
         r.ResizeInputBoardRun(4, 2, 0);
       },
       Repeat(4, 2), Ports(40, 41), {}},
      {"kind-1 boards before kind-2 boards whatever their slots",
       [](CMatrixDisplayInfo& r) {
         r.AddInputBoardWithKind(6, 2, kPortFromInputBoard);
         // Kind is compared before slot: slot 1 of kind 2 goes behind slot 6 of kind 1, at index
         // 2. Slot 3 of kind 1 then goes to the very front.
         EXPECT_EQ(r.AddInputBoardWithKind(1, 2, kPortFromOutputBoard), 2) << "the first of kind 2 is appended";
         EXPECT_EQ(r.AddInputBoardWithKind(3, 2, kPortFromInputBoard), 0);
       },
       Join({Repeat(3, 2), Repeat(6, 2), Repeat(1, 2)}), Join({Ports(0, 1), Ports(0, 1), Ports(0, 1)}),
       Join({Repeat(1, 4), Repeat(2, 2)})},
      {"a board of a kind resizes and keeps its kind",
       [](CMatrixDisplayInfo& r) {
         r.AddInputBoardWithKind(6, 2, kPortFromInputBoard);
         r.AddInputBoardWithKind(1, 2, kPortFromOutputBoard);
         r.AddInputBoardWithKind(6, 3, kPortFromInputBoard);
         // Board and kind together pick the run. The kind list has to shrink along with the boards
         // and ports, or the three lists would no longer match by index.
         r.RemoveInputBoardWithKind(1, kPortFromOutputBoard);
       },
       Repeat(6, 3), Ports(0, 2), Repeat(1, 3)},
      {"removing a board takes its run only",
       [](CMatrixDisplayInfo& r) {
         r.AddInputBoard(2, 2);
         r.AddInputBoard(5, 3);
         r.RemoveInputBoard(2);
         // Board 7 has no run, so this call must leave board 5 as it is.
         r.RemoveInputBoard(7);
       },
       Repeat(5, 3), Ports(0, 2), {}},
      {"an index outside the list changes nothing",
       [](CMatrixDisplayInfo& r) {
         r.AddInputBoard(2, 2);
         // The row holds entries 0 and 1, so 2 is the first index past the end; -1 and 9 below are
         // outside as well.
         r.RemoveInputAtByLast(2, TRUE);
         r.RemoveInputAtByFirst(-1, TRUE);
         r.ResizeInputBoardRun(2, 5, 9);
       },
       Repeat(2, 2), Ports(0, 1), {}},
      {"port and board arrays of different lengths: the shorter counts",
       [](CMatrixDisplayInfo& r) { r.SetInputMap(Ports(10, 14), Repeat(3, 2)); }, Repeat(3, 2), Ports(10, 11), {}},
  };
  // A new row for each case keeps the runs of one case out of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CMatrixDisplayInfo row;
    c.act(row);
    EXPECT_THAT(row.GetInputBoards(), ElementsAreArray(c.boards));
    EXPECT_THAT(row.GetInputPorts(), ElementsAreArray(c.ports));
    EXPECT_THAT(row.GetInputPortKinds(), ElementsAreArray(c.kinds));
  }
  // An output board of 7 ports numbers them 0-6.
  CMatrixDisplayInfo out;
  // The two sides differ here: an input board of 7 ports counts from 1, an output board of 7 from
  // 0.
  out.AddOutputBoard(1, 7);
  EXPECT_THAT(out.GetOutputPorts(), ElementsAreArray(Ports(0, 6)));
  // Growing from 7 to 9 keeps 0-6 and adds 7 and 8.
  out.ResizeOutputBoardRun(1, 9, 0);
  EXPECT_THAT(out.GetOutputPorts(), ElementsAreArray(Ports(0, 8))) << "outputs keep theirs, new ones follow";
}

TEST(MatrixDisplayInfoTest, RunsAreFoundAndListedWithTheirBases) {
  CMatrixDisplayInfo row;
  row.AddInputBoard(2, 3);
  row.AddInputBoard(5, 4);
  int length = -1;
  EXPECT_EQ(row.FindInputBoardRun(5, length), 3);
  EXPECT_EQ(length, 4);
  // A miss also sets the length to 0, so the 4 of the earlier hit does not remain in the caller's
  // variable.
  EXPECT_EQ(row.FindInputBoardRun(3, length), -1);
  EXPECT_EQ(length, 0);
  W boards, lengths, bases;
  row.GetInputBoardRunsWithBase(boards, lengths, bases);
  EXPECT_THAT(boards, ElementsAre(2, 5));
  EXPECT_THAT(lengths, ElementsAre(3, 4));
  // A base is the slot times the ports of a full board, not the sum of the runs before it: 2 * 8 =
  // 16 and 5 * 8 = 40, although the runs have 3 and 4 entries.
  EXPECT_THAT(bases, ElementsAre(16, 40));
  row.SetMatrixKind(2);
  row.GetInputBoardRunsWithBase(boards, lengths, bases);
  // The same slots with 128 ports to a board: 2 * 128 = 256 and 5 * 128 = 640.
  EXPECT_THAT(bases, ElementsAre(256, 640)) << "kinds 2 and 5 have boards of 128 ports";
}

TEST(MatrixDisplayInfoTest, AFullSlotListRefusesEveryFurtherSlot) {
  CMatrixDisplayInfo row;
  EXPECT_EQ(row.AddInputBoardSlot(7), 0);
  // The slots are kept sorted, so 3 goes in front of 7 and 7 moves to index 1.
  EXPECT_EQ(row.AddInputBoardSlot(3), 0);
  EXPECT_EQ(row.AddInputBoardSlot(7), 1) << "a slot already there gives its index";
  // 300 calls against a list that holds 256: slots 0-255 go in and the calls for 256-299 add
  // nothing.
  for (int s = 0; s < 300; ++s) row.AddOutputBoardSlot(s);
  ASSERT_EQ(row.GetOutputBoardSlots().size(), 256u);
  EXPECT_EQ(row.AddOutputBoardSlot(400), -1);
  // The list being full counts before the slot is looked up. A result of -1 therefore does not
  // mean that the slot is absent; FindOutputBoardSlot answers that.
  EXPECT_EQ(row.AddOutputBoardSlot(10), -1) << "even one already there";
  EXPECT_EQ(row.GetOutputBoardSlots().size(), 256u);
  // Removal closes the gap, so slot 11 moves from index 11 to 10.
  row.RemoveOutputBoardSlot(10);
  EXPECT_EQ(row.FindOutputBoardSlot(10), -1);
  EXPECT_EQ(row.FindOutputBoardSlot(11), 10);
}

TEST(MatrixDisplayInfoTest, BoardsOfAKindListTheirSlotsAndMoveBetweenOutputBoards) {
  CMatrixDisplayInfo row;
  // The components have to be there before the boards are updated, because the update also deals
  // the ports out to them.
  for (int k = 0; k < 2; ++k) row.GetComponentManager()->AddComponent(new CNX_Component);
  // Input boards 4 and 1, then the inputs an output board 7 gives.
  row.UpdateInputBoardsWithKind({4, 1}, {1, 1}, {2, 2}, kPortFromInputBoard, FALSE);
  // The three lists belong together by index: board 7, its changed flag, and its 4 inputs.
  row.UpdateInputBoardsWithKind({7}, {1}, {4}, kPortFromOutputBoard, FALSE);
  EXPECT_THAT(row.GetInputBoards(), ElementsAre(1, 1, 4, 4, 7, 7, 7, 7));
  EXPECT_THAT(row.GetInputBoardSlots(), ElementsAre(1, 4));
  // The kind decides which slot list a board enters: board 7 gives inputs here but is listed among
  // the output boards.
  EXPECT_THAT(row.GetOutputBoardSlots(), ElementsAre(7));
  EXPECT_EQ(row.GetInputCount(), 8);
  EXPECT_EQ(row.CountInputsFromOutputBoards(), 4);
  const CNX_Component* second = row.GetComponentManager()->GetComponent(1);
  // Eight inputs over two components make 4 each, and the second one starts in board 7's run.
  EXPECT_EQ(second->GetInputCount(), 4);
  EXPECT_EQ(second->GetInputBoardSide(0), kPortFromOutputBoard) << "the kind travels as the third value";

  // The output board's inputs move to board 9; slot 7 stays listed.
  row.ReplaceOutputBoardInputs(7, 9, 2);
  EXPECT_THAT(row.GetInputBoards(), ElementsAre(1, 1, 4, 4, 9, 9));
  EXPECT_THAT(row.GetOutputBoardSlots(), ElementsAre(7, 9));
  EXPECT_EQ(row.GetInputCount(), 6);
  // A board taken away with its changed flag clear keeps its entries.
  row.UpdateInputBoardsWithKind({4, 1}, {0, 1}, {2, 2}, kPortFromInputBoard, TRUE);
  EXPECT_THAT(row.GetInputBoards(), ElementsAre(4, 4, 9, 9));
  // Both slots leave the list, that of board 4 too, so a board can have entries in the row without
  // being listed as a slot.
  EXPECT_TRUE(row.GetInputBoardSlots().empty());

  // Outputs: board 3 replaced by board 5 of 4 outputs, dealt out again.
  row.SetPartitionType(2);
  row.UpdateOutputBoards({3}, {1}, {6}, 30, FALSE, nullptr, TRUE);
  // Six outputs of board 3 become four of board 5. Dealt contiguously to two components, the
  // second gets entries 2 and 3, so its output 1 is port 3.
  row.ReplaceOutputBoard(3, 5, 4, 30, nullptr);
  EXPECT_THAT(row.GetOutputBoards(), ElementsAre(5, 5, 5, 5));
  EXPECT_EQ(row.GetOutputCount(), 4);
  EXPECT_EQ(second->GetOutputCount(), 2);
  EXPECT_EQ(second->GetOutputPort(1), 3);
}

TEST(MatrixDisplayInfoTest, ThePartitionTypeChoosesHowThePortsAreDealt) {
  // 10 inputs among 3 contiguous components: 3 each, the tenth to none.
  CMatrixDisplayInfo row;
  for (int k = 0; k < 3; ++k) row.GetComponentManager()->AddComponent(new CNX_Component);
  row.SetPartitionType(2);
  // 10 / 3 is 3 in whole numbers. Entries 0-2, 3-5 and 6-8 are dealt out, and entry 9 remains.
  row.UpdateInputBoards({0, 1}, {8, 2}, 30, FALSE, nullptr, TRUE);
  EXPECT_EQ(row.GetInputCount(), 10);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(row.GetComponentManager()->GetComponent(k)->GetInputCount(), 3);
  const CNX_Component* last = row.GetComponentManager()->GetComponent(2);
  // Index 2 of the last component is entry 8. Board 0 takes up entries 0-7, so this one belongs to
  // board 1.
  EXPECT_EQ(last->GetInputBoard(2), 1);
  EXPECT_EQ(last->GetInputPort(2), 0) << "entry 8, the first of board 1; entry 9 is in none";
  // The total is what the components hold, 3 * 3 = 9, while GetInputCount above still gives the
  // row's own 10.
  EXPECT_EQ(row.GetTotalInputCount(), 9);
  EXPECT_THAT(row.GetInputBoardSlots(), ElementsAre(0, 1));

  // Stereo Breakaway, 2 components, 16 inputs: even and odd entries; the
  // row shows 8.
  CMatrixDisplayInfo stereo;
  for (int k = 0; k < 2; ++k) stereo.GetComponentManager()->AddComponent(new CNX_Component);
  // With type 6 and two components, entry i of component k is 2 * i + k, so each component gets
  // one half of every pair.
  stereo.SetPartitionType(6);
  stereo.UpdateInputBoards({4}, {16}, 30, FALSE, nullptr, TRUE);
  const CNX_Component* even = stereo.GetComponentManager()->GetComponent(0);
  const CNX_Component* odd = stereo.GetComponentManager()->GetComponent(1);
  ASSERT_EQ(even->GetInputCount(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(even->GetInputPort(i), 2 * i);
    EXPECT_EQ(odd->GetInputPort(i), 2 * i + 1);
  }
  // The components hold 16 entries together, yet the row shows 8, so this type does not add up the
  // components' counts as type 2 does above.
  EXPECT_EQ(stereo.GetTotalInputCount(), 8);

  // Without components nothing is dealt and the row shows its own counts.
  CMatrixDisplayInfo bare;
  bare.SetPartitionType(2);
  bare.UpdateOutputBoards({3}, {1}, {5}, 30, FALSE, nullptr, TRUE);
  // With no component to count, the total falls back to the row's own five outputs.
  EXPECT_EQ(bare.GetTotalOutputCount(), 5);
  EXPECT_EQ(bare.GetTotalInputCount(), 0);
}

TEST(MatrixDisplayInfoTest, FormatNamesAndChoices) {
  EXPECT_STREQ(CMatrixDisplayInfo::FormatNameOf(0), "Analog Video");
  EXPECT_STREQ(CMatrixDisplayInfo::FormatNameOf(10), "Stereo NBA");
  // One past the last code and one below the first both give an empty text, not a null pointer.
  EXPECT_STREQ(CMatrixDisplayInfo::FormatNameOf(11), "");
  EXPECT_STREQ(CMatrixDisplayInfo::FormatNameOf(-1), "");
  CMatrixDisplayInfo row;
  row.SetFormatByName("HD-SDI");
  EXPECT_EQ(row.GetFormat(), 9);
  // A name that is not found leaves the format at its former value.
  row.SetFormatByName("MIX");
  EXPECT_EQ(row.GetFormat(), 9);
  row.SetFormatByName("hd-sdi");
  EXPECT_EQ(row.GetFormat(), 9) << "names match exactly";

  CStringArray names;
  CWordArray codes;
  CMatrixDisplayInfo::GetFormatChoices(names, codes);
  ASSERT_EQ(names.GetSize(), 6);
  const char* expected[] = {"HD-SDI", "SD-SDI", "Analog Video", "AES", "Analog Audio", "Optical"};
  // The codes match the names by index. The order is that of the choices, not of the codes: entry
  // 3 is "AES" with code 2.
  const WORD expectedCodes[] = {9, 4, 0, 2, 6, 5};
  for (int i = 0; i < 6; ++i) {
    EXPECT_STREQ(names[i], expected[i]);
    EXPECT_EQ(codes[i], expectedCodes[i]);
  }
  // Each kind gets a part of the full list in the same order; kind 8, for example, drops the two
  // audio formats and "Analog Video".
  const struct {
    int kind;
    std::vector<std::string> names;
  } kinds[] = {{2, {"AES", "Analog Audio"}}, {5, {"AES"}}, {8, {"HD-SDI", "SD-SDI", "Optical"}}};
  for (const auto& k : kinds) {
    CStringArray got;
    CMatrixDisplayInfo::GetFormatChoicesForKind(k.kind, got);
    std::vector<std::string> texts;
    // Copied into plain strings so that one comparison covers the number, the order and the texts.
    for (int i = 0; i < got.GetSize(); ++i) texts.emplace_back(got[i].GetString());
    EXPECT_EQ(texts, k.names) << "kind " << k.kind;
  }
}

TEST(MatrixDisplayInfoTest, ACopyComparesEqualWithoutItsVersionFields) {
  CMatrixDisplayInfo row;
  row.SetID(4);
  row.SetName("Matrix 1");
  row.AddInputBoard(2, 8);
  row.AddOutputBoardSlot(3);
  row.InitSingleComponent("Matrix 1");
  row.SetAddress("10.0.0.1");
  row.SetVersion(0x0102);
  row.SetNewVersion(0x0200);
  row.SetNewVersionSuffix("b");
  row.GetFileList().push_back("a.bin");
  row.SetItemKind(3);
  CMatrixDisplayInfo copy(row);
  // The version, file list and item kind are not copied, as the checks below show, and the two
  // rows are still equal, so the comparison has to leave those fields out.
  EXPECT_TRUE(copy == row);
  EXPECT_EQ(copy.GetVersion(), 0);
  EXPECT_TRUE(copy.GetFileList().empty());
  EXPECT_EQ(copy.GetItemKind(), -1);
  EXPECT_EQ(copy.GetComponentCount(), 1);
  // If both rows shared one component, this would rename it in both and they would still be equal.
  copy.GetComponentManager()->GetComponent(0)->SetName("other");
  EXPECT_TRUE(copy != row) << "the components are the copy's own";
  // The assignment undoes the renamed component first, so that only the letter case of the name is
  // left to differ.
  copy = row;
  copy.SetName("matrix 1");
  EXPECT_TRUE(copy != row) << "names compare case-sensitively";
}

TEST(MatrixDisplayInfoTest, SingleEntriesComeAndGo) {
  CMatrixDisplayInfo row;
  int port = 0, board = 0;
  // On an empty row both results are set to -1; they do not keep the 0 they had before.
  row.PopLastInput(port, board, TRUE);
  EXPECT_EQ(port, -1);
  EXPECT_EQ(board, -1);
  // The count is a value of its own beside the entries: here it is 5 while the lists are empty.
  row.SetInputCount(5);
  row.PopFirstInput(port, board, TRUE);
  EXPECT_EQ(row.GetInputCount(), 5) << "nothing changes on an empty row";

  // The last argument says whether the count follows the lists. With FALSE it stays at 5 for these
  // three entries; the TRUE below sets it to the real length of 4 and does not add one to 5.
  EXPECT_EQ(row.AppendInput(1, 10, FALSE), 0);
  row.AppendInput(2, 10, FALSE);
  row.AppendInput(3, 11, FALSE);
  row.PrependInput(0, 9, TRUE);
  EXPECT_EQ(row.GetInputCount(), 4);
  EXPECT_EQ(row.FindInput(3, 11), 3);
  // The last entry fills the gap, so the order changes: 0, 1, 2, 3 without index 0 becomes 3, 1,
  // 2.
  row.RemoveInputAtByLast(0, TRUE);
  EXPECT_THAT(row.GetInputPorts(), ElementsAre(3, 1, 2));
  // Here the first entry fills the gap: the 3 from the front replaces the 2, and 3, 1, 2 becomes
  // 1, 3.
  row.RemoveInputAtByFirst(2, FALSE);
  EXPECT_THAT(row.GetInputPorts(), ElementsAre(1, 3));
  // FALSE above left the count at 3 with two entries in the lists. The first call corrects it and
  // gives 1; the second finds nothing to do and gives 0.
  EXPECT_EQ(row.SyncInputCount(), 1);
  EXPECT_EQ(row.SyncInputCount(), 0);
  row.PopLastInput(port, board, TRUE);
  EXPECT_EQ(port, 3);
  EXPECT_EQ(board, 11);
  EXPECT_EQ(row.GetInputCount(), 1);
}

TEST(MatrixDisplayInfoTest, AMonitorRowHasOneMonitorInputAndOutput) {
  CMatrixDisplayInfo row;
  row.InitMonitorRow(2, "Monitor 3");
  EXPECT_EQ(row.GetCardIndex(), 2);
  EXPECT_EQ(row.GetMarker(), 1);
  EXPECT_EQ(row.GetFormat(), 9);
  // Monitor ports have kinds of their own, 3 for the input and 4 for the output, beside the 1 and
  // 2 of board ports. The component below has to carry the same values as its board sides.
  EXPECT_THAT(row.GetInputPortKinds(), ElementsAre(3));
  EXPECT_THAT(row.GetOutputPortKinds(), ElementsAre(4));
  const CNX_Component* c = row.GetComponentManager()->GetComponent(0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetInputBoardSide(0), 3);
  EXPECT_EQ(c->GetOutputBoardSide(0), 4);
  EXPECT_EQ(c->GetInputSignalType(0), 46);
  EXPECT_EQ(c->GetOutputSignalType(0), 44);
  EXPECT_STREQ(c->GetName(), "Monitor 3");
}

TEST(MatrixDisplayInfoTest, TheCheckNamesTheFirstFault) {
  // A row that passes the row's own limits. Each case below spoils one thing after calling it, so
  // the message can be traced to that one change.
  auto named = [](CMatrixDisplayInfo& r) {
    r.SetName("Matrix 1");
    r.SetInputCount(4);
    r.SetOutputCount(4);
  };
  const struct {
    std::function<void(CMatrixDisplayInfo&)> make;
    const char* message;
  } cases[] = {
      {[](CMatrixDisplayInfo&) {}, "One or more matrices do not have a name."},
      {[&](CMatrixDisplayInfo& r) {
         named(r);
         r.SetInputCount(1);
       },
       "A matrix needs to have 2 or more inputs."},
      {[&](CMatrixDisplayInfo& r) {
         named(r);
         r.SetOutputCount(0);
       },
       "A matrix needs to have 3 or more outputs."},
      {[&](CMatrixDisplayInfo& r) {
         named(r);
         r.InitSingleComponent("Matrix 1");
         r.GetComponentManager()->GetComponent(0)->SetName("");
       },
       "One or more partitions do not have a name."},
      {[&](CMatrixDisplayInfo& r) {
         named(r);
         r.InitSingleComponent("Matrix 1");
         r.GetComponentManager()->GetComponent(0)->SetInputCount(1);
       },
       "One or more partitions need to have 2 or more inputs."},
      {[&](CMatrixDisplayInfo& r) {
         named(r);
         r.InitSingleComponent("Matrix 1");
         // Two is one below the limit of 3 outputs, while the component's inputs still pass.
         r.GetComponentManager()->GetComponent(0)->SetOutputCount(2);
       },
       "One or more partitions need to have 3 or more outputs."},
      {[&](CMatrixDisplayInfo& r) {
         named(r);
         r.InitSingleComponent("Matrix 1");
       },
       ""},
  };
  for (const auto& c : cases) {
    CMatrixDisplayInfo row;
    c.make(row);
    // Filled beforehand so that the last case shows that a row without faults clears the message.
    CString message = "left over";
    // 2 and 3 are the least inputs and outputs, and the messages quote them. The result is 1 just
    // for the case with an empty message.
    EXPECT_EQ(row.Validate(message, 2, 3), *c.message ? 0 : 1) << c.message;
    EXPECT_STREQ(message, c.message);
  }
}

}  // namespace
