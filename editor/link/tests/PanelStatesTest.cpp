/*
 * Checks the long and short texts of the panel download states, and how the string list treats
 * ownership and indexes outside its range.
 */
#include <gtest/gtest.h>

#include "editor/link/NX_CStringList.h"
#include "editor/link/PanelDownloadState.h"

namespace {

TEST(PanelDownloadState, TextsOfEveryState) {
  struct Case {
    int state;
    const char* longText;
    const char* shortText;
  };
  // 11 and -1 lie just outside the named states and must fall back to "Unknown". States 1 and 2
  // differ in the long text but share one short text.
  const Case cases[] = {
      {0, "Unknown", "Unknown"},
      {1, "Panel Style Mismatch", "Defn Error!"},
      {2, "Multiple Styles with Same ID", "Defn Error!"},
      {3, "Panel Did Not Respond", "Not Found!"},
      {4, "OK", "OK"},
      {5, "New", "New"},
      {6, "Needs Download", "Needs Download"},
      {7, "Panel Type Mismatch", "Panel Type Mismatch"},
      {8, "Panel Has Errors", "Panel Error"},
      {9, "Panel Brand Mismatch", "Panel Brand Mismatch"},
      {10, "No 16 Level Support", "No 16 Level Support"},
      {11, "Unknown", "Unknown"},
      {-1, "Unknown", "Unknown"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(GetPanelStateName(c.state, 1), c.longText) << c.state;
    EXPECT_STREQ(GetPanelStateName(c.state, 0), c.shortText) << c.state;
  }
}

TEST(CStringList, OwnsItsStrings) {
  CNX_CStringList list;
  // The list takes over the heap strings, so nothing here deletes them.
  list.AddTail(new CString("one"));
  list.AddTail(new CString("two"));
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetAt(2), nullptr);
  EXPECT_EQ(list.GetAt(-1), nullptr);
  // With two entries, 2 is one past the end; removing there or at -1 must leave the count at 2.
  list.RemoveAt(2);
  list.RemoveAt(-1);
  EXPECT_EQ(list.GetCount(), 2);
  list.RemoveAt(0);
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_STREQ(*list.GetAt(0), "two");
  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0);
}

}  // namespace
