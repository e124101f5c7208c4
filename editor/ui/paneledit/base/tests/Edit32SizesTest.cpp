// The layout sizes of the larger key-panel editors: the section chosen by
// the screen's width, the defaults of an empty profile and a key rectangle
// from the profile.
#include <gtest/gtest.h>

#include <string>

#include "editor/ui/paneledit/base/Edit32Sizes.h"
#include "platform/core/Profile.h"

namespace {

// Each limit is paired with the width just above it, 640 with 641 and 800 with 801, so a
// comparison that is off by one fails. 320 and 1366 stand for the outer ranges.
TEST(Edit32SizesTest, TheScreenWidthChoosesTheSection) {
  const struct {
    int width;
    const char* section;
  } cases[] = {
      {320, "Edit32XPanelDialogVGA"},      {640, "Edit32XPanelDialogVGA"},
      {641, "Edit32XPanelDialogVGA800"},   {800, "Edit32XPanelDialogVGA800"},
      {801, "Edit32XPanelDialogVGA1024"},  {1366, "Edit32XPanelDialogVGA1024"},
  };
  // The width is streamed into the message, since every case fails on this same line.
  for (const auto& c : cases) EXPECT_STREQ(CEdit32Sizes::SectionForWidth(c.width), c.section) << c.width;
}

// Writes no entries itself, so it relies on the section for 1366 being empty when it runs.
TEST(Edit32SizesTest, AnEmptyProfileGivesTheDefaults) {
  const CEdit32Sizes sizes = CEdit32Sizes::ForScreenWidth(1366);
  EXPECT_EQ(sizes.GetButtonRect(), CRect(9, 9, 61, 61));
  EXPECT_EQ(sizes.GetButtonOffset(), CPoint(0, 0));
  EXPECT_EQ(sizes.GetMargins(), CPoint(10, 10));
  EXPECT_EQ(sizes.GetSourceListRect(), CRect(10, 150, 110, 400));
  EXPECT_EQ(sizes.GetDestListRect(), CRect(10, 150, 110, 400));
  EXPECT_EQ(sizes.LegendFontSize, 10);
  // The sixteen list fields share one default, so a single loop checks them.
  for (int value : {sizes.SourceListMargin, sizes.SourceListKeyFieldSize, sizes.SourceListNameFieldSize,
                    sizes.SourceListFontSize, sizes.SalvoListMargin, sizes.SalvoListKeyFieldSize,
                    sizes.SalvoListNameFieldSize, sizes.SalvoListFontSize, sizes.CommandListMargin,
                    sizes.CommandListKeyFieldSize, sizes.CommandListNameFieldSize, sizes.CommandListFontSize,
                    sizes.DestListMargin, sizes.DestListKeyFieldSize, sizes.DestListNameFieldSize,
                    sizes.DestListFontSize})
    EXPECT_EQ(value, 10);
}

TEST(Edit32SizesTest, TheProfileOfTheChosenSectionIsRead) {
  // The entries are written before ForScreenWidth builds the sizes from them.
  WriteProfileInt("Edit32XPanelDialogVGA800", "ButtonLeft", 20);
  WriteProfileInt("Edit32XPanelDialogVGA800", "ButtonWidth", 40);
  WriteProfileInt("Edit32XPanelDialogVGA800", "DestListFontSize", 14);
  const CEdit32Sizes small = CEdit32Sizes::ForScreenWidth(800);
  // ButtonLeft 20 comes back as 19, and 20 + 40 as 61: the rectangle reaches one unit beyond the
  // stored key on both sides.
  EXPECT_EQ(small.GetButtonRect().left, 19);
  EXPECT_EQ(small.GetButtonRect().right, 61);
  EXPECT_EQ(small.DestListFontSize, 14);
  // Another width reads another section.
  const CEdit32Sizes large = CEdit32Sizes::ForScreenWidth(801);
  // One pixel more selects the next section, where none of the three keys was written, so the
  // defaults show.
  EXPECT_EQ(large.GetButtonRect(), CRect(9, 9, 61, 61));
  EXPECT_EQ(large.DestListFontSize, 10);
  // A null value removes the entry, so that other tests in the same process find the section empty
  // again.
  for (const char* key : {"ButtonLeft", "ButtonWidth", "DestListFontSize"})
    WriteProfileString("Edit32XPanelDialogVGA800", key, nullptr);
}

}  // namespace
