// The GPO codes of the sources' machine commands: one table pins the
// encoding of every block's first and last codes and the decoding back.
#include <gtest/gtest.h>

#include "editor/model/mastercontrol/McRecords.h"
#include "editor/model/mastercontrol/NX_McGpoCode.h"

namespace {

using Code = CNX_McGpoCode;

// Each source takes seven codes in a row, so a code is the block's first code + 7 x source + the
// command's offset. Stop has offset 1, which gives 77 + 7 x 2 + 1 = 92 for input 2, and blank has
// offset 6, which gives 189 + 7 x 3 + 6 = 216 for key source 3.
TEST(McGpoCodeTest, EncodesAndDecodesTheMachineCommands) {
  const struct {
    Code::Block block;
    int source, slot, code;
  } cases[] = {
      {Code::kPrimaryInput, 0, kMcPlay, 77},   {Code::kPrimaryInput, 0, kMcCue, 81},
      {Code::kPrimaryInput, 0, kMcFF, 79},     {Code::kPrimaryInput, 0, kMcRew, 80},
      {Code::kPrimaryInput, 2, kMcStop, 92},   {Code::kPrimaryInput, 15, kMcBlank, 188},
      {Code::kKeySource, 0, kMcPlay, 189},     {Code::kKeySource, 3, kMcBlank, 216},
      {Code::kAudioOver, 0, kMcPlay, 217},     {Code::kAudioOver, 7, kMcBlank, 272},
      {Code::kPreview, 0, kMcPlay, 294},       {Code::kPreview, 0, kMcBlank, 300},
      {Code::kPrimaryInput, 0, kMcMark, 82},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Code::Encode(c.block, c.source, c.slot), c.code) << c.code;
    Code::Block block = Code::kNone;
    int source = -1;
    int slot = -1;
    ASSERT_TRUE(Code::Decode(c.code, block, source, slot)) << c.code;
    EXPECT_EQ(block, c.block) << c.code;
    EXPECT_EQ(source, c.source) << c.code;
    EXPECT_EQ(slot, c.slot) << c.code;
  }
}

TEST(McGpoCodeTest, VirtualKeyersAndCodesOutsideTheBlocks) {
  // These four codes lie outside the runs of seven. They decode to key source 0 with slots of
  // their own, 7 to 10.
  const int keyers[][2] = {{115, 8}, {116, 10}, {275, 7}, {276, 9}};
  for (const auto& k : keyers) {
    Code::Block block = Code::kNone;
    int source = -1;
    int slot = -1;
    ASSERT_TRUE(Code::Decode(k[0], block, source, slot));
    EXPECT_EQ(block, Code::kKeySource);
    EXPECT_EQ(source, 0);
    EXPECT_EQ(slot, k[1]);
  }
  // Most of these are neighbours of a valid code, such as 76 before 77 and 301 after 300. The
  // block starts as kPreview, so kNone must have been written by the refusal.
  for (int code : {0, 76, 273, 274, 277, 293, 301}) {
    Code::Block block = Code::kPreview;
    int source = 0;
    int slot = 0;
    EXPECT_FALSE(Code::Decode(code, block, source, slot)) << code;
    EXPECT_EQ(block, Code::kNone) << code;
  }
  // The first source past the end of three blocks, a slot past the seven commands, and no block at
  // all.
  EXPECT_EQ(Code::Encode(Code::kPrimaryInput, 16, kMcPlay), -1);
  EXPECT_EQ(Code::Encode(Code::kKeySource, 4, kMcPlay), -1);
  EXPECT_EQ(Code::Encode(Code::kPreview, 1, kMcPlay), -1);
  EXPECT_EQ(Code::Encode(Code::kAudioOver, 0, 7), -1);
  EXPECT_EQ(Code::Encode(Code::kNone, 0, 0), -1);
}

}  // namespace
