/*
 * Checks how names split into a category and a trailing run of index names, and how a router
 * image's category list is derived from its source and destination names and pruned. Each bound
 * test builds an ImageFixture, whose helper works on the image beside it, so categories a test
 * adds to the image afterwards are seen by the helper. Comparisons are case-sensitive, and the
 * space that ends a category such as "VTR " is part of it. The last test runs a helper that was
 * given no image.
 */
#include "editor/model/logicaldb/NX_CategoryIndexHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/LogicalDestination.h"
#include "common/LogicalSource.h"
#include "common/NX_CategoryNameManager.h"
#include "common/RouterImage.h"

namespace {

// A router image with the given names and index list.
struct ImageFixture {
  // The helper is given this image's address. Declared first, the image is destroyed after the
  // helper; a copied fixture would hold a helper still bound to the first image.
  CRouterImage image;
  CNX_CategoryIndexHelper helper;

  ImageFixture(const std::vector<std::string>& sources, const std::vector<std::string>& destinations,
               const std::vector<std::string>& indexes) {
    // The counts come first, because the loops below name entries that must already exist.
    image.SetLogicalSourceCount(static_cast<int>(sources.size()));
    image.SetLogicalDestinationCount(static_cast<int>(destinations.size()));
    for (std::size_t i = 0; i < sources.size(); ++i)
      image.GetLogicalSource(static_cast<int>(i))->SetName(sources[i].c_str());
    for (std::size_t i = 0; i < destinations.size(); ++i)
      image.GetLogicalDestination(static_cast<int>(i))->SetName(destinations[i].c_str());
    for (const std::string& index : indexes) image.GetIndexNames().Add(index.c_str());
    helper.SetRouterImage(&image);
  }

  std::vector<std::string> Categories() const {
    std::vector<std::string> out;
    const CNX_CategoryNameManager& list = image.GetCategoryNames();
    for (int i = 0; i < list.GetCount(); ++i) out.emplace_back(list.GetAt(i)->GetName());
    return out;
  }
};

TEST(CategoryIndexHelper, SplitName) {
  struct Case {
    std::vector<std::string> indexes;
    const char* name;
    const char* category;
    const char* index;
  };
  const std::vector<std::string> digits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D"};
  // The index is the trailing part made of listed index names. With "1" and "2" listed, "VTR 12"
  // gives "VTR " and "12". With only "1" listed, the final 2 matches nothing, so the whole name is
  // the category and the index is empty. A character outside the list at the end, as in "VTR 1X",
  // has the same effect even though a digit stands before it.
  const Case cases[] = {
      {{"1", "2"}, "VTR 12", "VTR ", "12"},
      {{"1"}, "VTR 12", "VTR 12", ""},
      {digits, "VTR 12", "VTR ", "12"},
      {digits, "VTR 1X", "VTR 1X", ""},
      {digits, "Camera", "Camera", ""},
      {{"3"}, "Cam A 3", "Cam A ", "3"},
      {digits, "VTR ", "VTR ", ""},
      {digits, "", "", ""},
  };
  for (const Case& c : cases) {
    ImageFixture f({}, {}, c.indexes);
    // Both outputs start with junk, so a split that left an empty result unwritten would fail.
    CString category = "x", index = "y";
    f.helper.SplitName(c.name, category, index);
    EXPECT_STREQ(category, c.category) << c.name;
    EXPECT_STREQ(index, c.index) << c.name;
  }
}

TEST(CategoryIndexHelper, IndexRunsAndCategoryMatches) {
  ImageFixture f({}, {}, {"1", "12", "3", "A"});
  struct Case {
    const char* text;
    int run;
  };
  // The text must be used up completely by listed names. "123" works only as "12" and "3", since
  // after "1" nothing listed starts with 2. "124" leaves the 4 over, and the empty text is no run.
  for (const Case& c : {Case{"123", 1}, Case{"12", 1}, Case{"1A3", 1}, Case{"124", 0}, Case{"", 0}, Case{"a", 0}}) {
    EXPECT_EQ(f.helper.IsIndexSequence(c.text), c.run) << c.text;
  }
  struct Match {
    const char* name;
    const char* category;
    int result;
  };
  // What follows the category must be empty or an index run, so "VTR " matches itself although an
  // empty text alone is no run. An empty category matches nothing, even before a valid index.
  const Match matches[] = {{"VTR 12", "VTR ", 1}, {"VTR ", "VTR ", 1}, {"VTR 5", "VTR ", 0},
                           {"VTR", "VTR ", 0},   {"VTR 1", "", 0},      {"vtr 1", "VTR ", 0}};
  for (const Match& m : matches) EXPECT_EQ(f.helper.MatchesCategory(m.name, m.category), m.result) << m.name;
  f.image.GetCategoryNames().Add("Cam ");
  f.image.GetCategoryNames().Add("VTR ");
  EXPECT_EQ(f.helper.HasKnownCategory("VTR 3"), 1);
  EXPECT_EQ(f.helper.HasKnownCategory("Mon 3"), 0);
}

TEST(CategoryIndexHelper, DerivesAndRemovesCategories) {
  ImageFixture f({"VTR 1", "VTR 2"}, {"Mon"}, {"1", "2"});
  f.helper.AddCategoriesFromNames();
  // Two sources share "VTR ", which is added once. "Mon" has no index, so the whole name becomes
  // its category.
  EXPECT_EQ(f.Categories(), (std::vector<std::string>{"VTR ", "Mon"}));

  f.image.GetCategoryNames().Add("Cam ");
  EXPECT_EQ(f.helper.IsCategoryUsed("VTR "), 1);
  EXPECT_EQ(f.helper.IsCategoryUsed("Mon"), 1);
  EXPECT_EQ(f.helper.IsCategoryUsed("Cam "), 0);
  f.helper.RemoveUnusedCategories();
  EXPECT_EQ(f.Categories(), (std::vector<std::string>{"VTR ", "Mon"}));

  // The category numbered 0 goes too when unused.
  ImageFixture g({"VTR 1"}, {}, {"1"});
  g.image.GetCategoryNames().Add("Cam ");
  g.image.GetCategoryNames().Add("VTR ");
  g.helper.RemoveUnusedCategories();
  EXPECT_EQ(g.Categories(), (std::vector<std::string>{"VTR "}));
}

TEST(CategoryIndexHelper, ReplacePrefixCutsAtTwentyCharacters) {
  struct Case {
    const char* oldPrefix;
    const char* newPrefix;
    const char* name;
    const char* result;
  };
  // The limit applies to the finished name: "Studio Recorder " takes 16 of the 20 characters,
  // leaving room for 1234 out of 1234567. A name equal to the old prefix becomes just the new one.
  const Case cases[] = {
      {"VTR ", "Tape ", "VTR 12", "Tape 12"},
      {"VTR ", "Studio Recorder ", "VTR 1234567", "Studio Recorder 1234"},
      {"VTR ", "Cam ", "VTR ", "Cam "},
  };
  for (const Case& c : cases) {
    CString name = c.name;
    EXPECT_EQ(CNX_CategoryIndexHelper::StartsWith(name, c.oldPrefix), 1);
    CNX_CategoryIndexHelper::ReplacePrefix(c.oldPrefix, c.newPrefix, name);
    EXPECT_STREQ(name, c.result);
  }
  EXPECT_EQ(CNX_CategoryIndexHelper::StartsWith("vtr 1", "VTR "), 0);
}

TEST(CategoryIndexHelper, UnboundHelperAnswersNothing) {
  CNX_CategoryIndexHelper helper;
  CString category, index;
  // With no image there are no index names, so nothing can be split off the name.
  helper.SplitName("VTR 1", category, index);
  EXPECT_STREQ(category, "VTR 1");
  EXPECT_EQ(helper.IsCategoryUsed("VTR"), 0);
  // Without an image these two calls must simply return.
  helper.AddCategoriesFromNames();
  helper.RemoveUnusedCategories();
  EXPECT_EQ(helper.HasKnownCategory("VTR 1"), 0);
  EXPECT_TRUE(helper == CNX_CategoryIndexHelper());
}

}  // namespace
