// The slot layouts a matrix gives the router service: the Altrivon board
// arrangements by matrix type, the Morvessa boards and the single board,
// and layouts cut at 32 slots of 128 ports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_SlotLayout.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"

namespace {

using ::testing::ElementsAreArray;

// The cases fill this by position, so the field order matters: {0, 2, 4, 2, 4, 64, 64, true} is
// type 0 with 2 input and 4 output boards, the same logical counts, 64 by 64 ports and stereo.
// Cases that leave out the last value are not stereo.
struct SizeOf {
  int type, inBoards, outBoards, logicalInBoards, logicalOutBoards, inputs, outputs;
  bool stereo = false;
};

// Sets the board counts and port numbers directly rather than through a size code, so a case can
// hold sizes such as 12 x 4 or 40 input boards.
std::unique_ptr<CNX_Matrix> MatrixOf(const SizeOf& z) {
  std::unique_ptr<CNX_Matrix> m(CNX_Matrix::CreateMatrix(z.type));
  CNX_MatrixSize* s = m->GetSize();
  s->StoreInputBoardCount(z.inBoards);
  s->StoreOutputBoardCount(z.outBoards);
  s->StoreLogicalInputBoardCount(z.logicalInBoards);
  s->StoreLogicalOutputBoardCount(z.logicalOutBoards);
  s->SetLogicalInputs(z.inputs);
  s->SetLogicalOutputs(z.outputs);
  s->SetStereoFlag(z.stereo ? 1 : 0);
  return m;
}

// One slot as text: "E" when empty, else kind letter (O output, I input, C
// combined), board class, "/" port count, then the port runs, "i" inputs
// and "o" outputs with their numbers ("i0-31").
std::string SlotText(const CNX_SlotLayout& l, int s) {
  // Both conditions are needed: the Undetermined case expects "O0/0", a slot with kind 0 and no
  // ports, which must not read as "E".
  if (l.anSlotKind[s] == CNX_SlotLayout::kEmpty && l.anPortCount[s] == 0) return "E";
  const char kinds[] = {'O', 'I', 'C'};
  std::string out = l.anSlotKind[s] >= 0 && l.anSlotKind[s] <= 2 ? std::string(1, kinds[l.anSlotKind[s]]) : "?";
  out += std::to_string(l.anBoardClass[s]) + "/" + std::to_string(l.anPortCount[s]);
  int p = 0;
  // Side 0 ends the list, so ports stored behind a gap would not appear in the text.
  while (p < CNX_SlotLayout::kPorts && l.anPortSide[s][p] != 0) {
    const int side = l.anPortSide[s][p];
    const int first = l.anPortNumber[s][p];
    // A run grows while the side stays the same and the numbers rise by one. Inputs 0 to 15
    // followed by outputs 0 to 15 give "i0-15 o0-15". Starting at p + 1 gives each run at least
    // one port, so the outer loop always moves on.
    int q = p + 1;
    while (q < CNX_SlotLayout::kPorts && l.anPortSide[s][q] == side && l.anPortNumber[s][q] == first + (q - p)) ++q;
    out += std::string(" ") + (side == 1 ? "i" : "o") + std::to_string(first) + "-" +
           std::to_string(first + (q - p) - 1);
    p = q;
  }
  return out;
}

std::vector<std::string> Slots(const CNX_SlotLayout& l) {
  std::vector<std::string> out;
  for (int s = 0; s < l.nSlotCount; ++s) out.push_back(SlotText(l, s));
  return out;
}

enum class Build { Altrivon, Morvessa, Single };

// Expected texts list the slots from left to right. Morvessa 24 x 8 fills its first slot with
// inputs 0-15 and all 8 outputs and leaves inputs 16-23 for the second. In the last case 2048
// inputs alone exceed 128 ports, so no output is reached.
TEST(SlotLayoutTest, MatricesLayTheirBoardsOutOnTheFrameSlots) {
  const struct Case {
    const char* what;
    SizeOf size;
    Build build;
    std::vector<std::string> slots;
  } cases[] = {
      {"Analog Video, 2 + 2 boards, 64 outputs", {0, 2, 2, 2, 2, 64, 64}, Build::Altrivon,
       {"O1/32 o0-31", "I1/32 i0-31", "I1/32 i32-63", "O1/32 o32-63"}},
      {"the same in stereo: 4 output boards", {0, 2, 4, 2, 4, 64, 64, true}, Build::Altrivon,
       {"E", "O1/32 o0-31", "I1/32 i0-31", "I1/32 i32-63", "O1/32 o32-63", "E"}},
      {"SDI with one logical input board of two", {4, 2, 2, 1, 2, 32, 64}, Build::Altrivon,
       {"O1/32 o0-31", "I1/32 i0-31", "E", "O1/32 o32-63"}},
      {"Analog Mono Audio, 128 outputs", {1, 2, 2, 2, 2, 64, 128}, Build::Altrivon,
       {"O1/64 o0-63", "I1/32 i0-31", "I1/32 i32-63", "O1/64 o64-127"}},
      {"Analog Mono Audio, 96 outputs", {1, 2, 2, 2, 2, 64, 96}, Build::Altrivon,
       {"O1/64 o0-63", "I1/32 i0-31", "I1/32 i32-63", "O1/32 o64-95"}},
      {"AES EBU, 4 output boards", {2, 2, 4, 2, 4, 64, 128}, Build::Altrivon,
       {"O1/32 o64-95", "O1/32 o0-31", "I1/32 i0-31", "I1/32 i32-63", "O1/32 o32-63", "O1/32 o96-127"}},
      {"High Definition, one logical board", {3, 1, 0, 1, 0, 16, 16}, Build::Altrivon, {"O1/32 i0-15 o0-15"}},
      {"Data Router 48 x 32 on 3 logical boards", {8, 3, 0, 3, 0, 48, 32}, Build::Altrivon,
       {"C2/32 i0-15 o0-15", "C2/32 i16-31 o16-31", "C2/16 i32-47"}},
      {"Analog Stereo Audio", {6, 2, 2, 2, 2, 128, 128}, Build::Altrivon,
       {"O1/64 o0-63", "I1/64 i0-63", "I1/64 i64-127", "O1/64 o64-127"}},
      {"Undetermined: the slot count alone", {7, 2, 1, 2, 1, 64, 32}, Build::Altrivon, {"O0/0", "O0/0", "O0/0"}},
      {"Morvessa 24 x 8", {0, 1, 1, 1, 1, 24, 8}, Build::Morvessa, {"C2/24 i0-15 o0-7", "C2/8 i16-23"}},
      {"Morvessa 16 x 16 on one board", {0, 1, 1, 1, 1, 16, 16}, Build::Morvessa, {"C1/32 i0-15 o0-15"}},
      {"a single board of 12 x 4", {5, 1, 1, 1, 1, 12, 4}, Build::Single, {"C1/16 i0-11 o0-3"}},
      {"a single board of 4096 ports is cut at 128", {5, 1, 1, 1, 1, 2048, 2048}, Build::Single, {"C1/128 i0-127"}},
  };
  for (const Case& c : cases) {
    // Names the case in a failure message; the loop goes on with the remaining cases.
    SCOPED_TRACE(c.what);
    auto m = MatrixOf(c.size);
    auto layout = std::make_unique<CNX_SlotLayout>();
    if (c.build == Build::Altrivon) m->BuildSlotLayoutAltrivon(*layout);
    else if (c.build == Build::Morvessa) m->BuildSlotLayoutMorvessa(*layout);
    else m->BuildSlotLayoutSingleBoard(*layout);
    EXPECT_THAT(Slots(*layout), ElementsAreArray(c.slots));
  }
}

TEST(SlotLayoutTest, MultiRateDigitalAlwaysReportsThirtyTwoSlots) {
  auto m = MatrixOf({9, 2, 1, 2, 1, 16, 8});
  auto layout = std::make_unique<CNX_SlotLayout>();
  m->BuildSlotLayoutAltrivon(*layout);
  const std::vector<std::string> slots = Slots(*layout);
  // Stops the test here when the list is short, since the lines below index up to 17.
  ASSERT_EQ(slots.size(), 32u);
  EXPECT_EQ(slots[0], "I1/8 i0-7");
  EXPECT_EQ(slots[1], "I1/8 i8-15");
  EXPECT_EQ(slots[2], "E");
  // Outputs start at slot 16 however few inputs there are; 8 of them fill one board, so slot 17 is
  // empty.
  EXPECT_EQ(slots[16], "O1/8 o0-7");
  EXPECT_EQ(slots[17], "E");
}

TEST(SlotLayoutTest, ALayoutBeyondThirtyTwoSlotsIsCutThere) {
  // 40 input boards and the boards around them: only the first 32 slots.
  auto m = MatrixOf({0, 40, 2, 40, 2, 1280, 64});
  auto layout = std::make_unique<CNX_SlotLayout>();
  m->BuildSlotLayoutAltrivon(*layout);
  const std::vector<std::string> slots = Slots(*layout);
  ASSERT_EQ(slots.size(), 32u);
  // One output board comes first, so slot 31 holds input board 30, counted from 0, and 30 * 32 =
  // 960.
  EXPECT_EQ(slots[31], "I1/32 i960-991");
  // The stereo audio layout of more boards than the layout holds.
  auto audio = MatrixOf({6, 40, 2, 40, 2, 2560, 128});
  // The same layout object is used for the second build, so it is reset first.
  layout->Reset();
  audio->BuildSlotLayoutAltrivon(*layout);
  EXPECT_EQ(layout->nSlotCount, 32);
  // With 64 ports a board the same slot starts at 30 * 64 = 1920.
  EXPECT_EQ(SlotText(*layout, 31), "I1/64 i1920-1983");
}

}  // namespace
