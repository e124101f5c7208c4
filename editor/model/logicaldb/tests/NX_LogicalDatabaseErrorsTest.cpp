/*
 * Checks how CNX_LogicalDatabaseErrors marks, counts and describes bad or doubtful physical
 * assignments in a CRouterImage. MakeImage supplies an image without assignments, each test sets a
 * few physical indexes, and CheckAll then fills the marks and counts that the getters return. The
 * incremental path through UpdateSource and UpdateDestination is compared with a full check after
 * every random edit. The checker refers to the image by pointer, so a test can change the image
 * after SetRouterImage, but the results follow only after a further check or update.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

#include "common/RouterImage.h"
#include "editor/model/logicaldb/NX_LogicalDatabaseErrors.h"

namespace {

using Errors = CNX_LogicalDatabaseErrors;

// An image with levels 0 to 3 in use (level 4 holds data but is off), 32
// physical sources and destinations per level, and n unassigned sources and
// destinations valid on levels 0 to 4.
std::unique_ptr<CRouterImage> MakeImage(int n) {
  auto image = std::make_unique<CRouterImage>();
  // Bits 0 to 3 are set here, while the items below are valid on 0x001F, bits 0 to 4. Level 4 is
  // therefore valid for each item but not enabled, which lets a test show that the enable flags
  // decide.
  image->SetLevelEnableFlags(CNXBitFlag(0x000F));
  for (int level = 0; level < 16; ++level) {
    image->SetPhysicalSourceCount(level, 32);
    image->SetPhysicalDestinationCount(level, 32);
  }
  image->SetLevelName(0, "Video");
  image->SetLevelName(1, "Audio");
  image->SetLogicalSourceCount(n);
  image->SetLogicalDestinationCount(n);
  for (int i = 0; i < n; ++i) {
    for (CLogicalRouterObject* item : {static_cast<CLogicalRouterObject*>(image->GetLogicalSource(i)),
                                       static_cast<CLogicalRouterObject*>(image->GetLogicalDestination(i))}) {
      item->SetValidLevelFlags(CNXBitFlag(0x001F));
      // With -2 on each level a new image gives no marks, so the counts in a test come only from
      // the indexes it sets itself.
      for (int level = 0; level < 16; ++level) item->SetPhysicalIndex(level, -2);
    }
  }
  return image;
}

TEST(LogicalDatabaseErrors, FullCheckEdgeCases) {
  // One row of the table: setup edits a new image of the given number of sources and destinations,
  // and check looks at single cells after the totals have been compared. Both functions may be
  // null.
  struct Case {
    const char* name;
    int items;
    std::function<void(CRouterImage&)> setup;
    BOOL reusedWarning;
    int errors, warnings;
    std::function<void(const Errors&)> check;
  };
  const Case cases[] = {
      {"two sources on physical 5", 2,
       [](CRouterImage& im) {
         im.GetLogicalSource(0)->SetPhysicalIndex(0, 5);
         im.GetLogicalSource(1)->SetPhysicalIndex(0, 5);
       },
       TRUE, 0, 2,
       [](const Errors& e) {
         EXPECT_EQ(e.GetSourceWarning(0, 0), 1);
         EXPECT_EQ(e.GetSourceWarning(1, 0), 1);
         EXPECT_EQ(e.GetSourceError(0, 0), 0);
         // Usage counts the items assigned to a physical source: sources 0 and 1 are both on 5, so
         // the result is 2. The next case shows that it is kept even when the warning is off.
         EXPECT_EQ(e.GetSourceUsage(0, 5), 2);
       }},
      {"the same with the warning off", 2,
       [](CRouterImage& im) {
         im.GetLogicalSource(0)->SetPhysicalIndex(0, 5);
         im.GetLogicalSource(1)->SetPhysicalIndex(0, 5);
       },
       FALSE, 0, 0,
       [](const Errors& e) {
         EXPECT_EQ(e.GetSourceWarning(0, 0), 0);
         EXPECT_EQ(e.GetSourceWarning(1, 0), 0);
         EXPECT_EQ(e.GetSourceUsage(0, 5), 2);
       }},
      {"a source beyond the count that is also reused", 2,
       [](CRouterImage& im) {
         // Index 40 is beyond the 32 sources and also used twice. Sources keep the two findings
         // apart, so each of the two cells has an error and a warning, giving 2 and 2.
         im.GetLogicalSource(0)->SetPhysicalIndex(1, 40);
         im.GetLogicalSource(1)->SetPhysicalIndex(1, 40);
       },
       TRUE, 2, 2,
       [](const Errors& e) {
         EXPECT_EQ(e.GetSourceError(0, 1), 1);
         EXPECT_EQ(e.GetSourceWarning(0, 1), 1);
       }},
      {"destination 40 of 32", 1, [](CRouterImage& im) { im.GetLogicalDestination(0)->SetPhysicalIndex(0, 40); },
       TRUE, 1, 0, [](const Errors& e) { EXPECT_EQ(e.GetDestinationError(0, 0), Errors::kBeyondCount); }},
      {"two destinations on 40 of 32", 2,
       [](CRouterImage& im) {
         // For destinations both findings are errors. Each of the two cells is counted once for
         // being beyond 32 and once for being shared, 2 x 2 = 4, but a cell keeps one code and
         // kShared replaces kBeyondCount.
         im.GetLogicalDestination(0)->SetPhysicalIndex(0, 40);
         im.GetLogicalDestination(1)->SetPhysicalIndex(0, 40);
       },
       TRUE, 4, 0,
       [](const Errors& e) {
         EXPECT_EQ(e.GetDestinationError(0, 0), Errors::kShared);
         EXPECT_EQ(e.GetDestinationError(1, 0), Errors::kShared);
         EXPECT_EQ(e.GetDestinationWarning(0, 0), 0);
       }},
      {"two destinations on 3 of 32", 2,
       [](CRouterImage& im) {
         im.GetLogicalDestination(0)->SetPhysicalIndex(2, 3);
         im.GetLogicalDestination(1)->SetPhysicalIndex(2, 3);
       },
       TRUE, 2, 0, [](const Errors& e) { EXPECT_EQ(e.GetDestinationError(1, 2), Errors::kShared); }},
      {"X is neither counted nor marked", 2,
       [](CRouterImage& im) {
         im.GetLogicalSource(0)->SetPhysicalIndex(0, -1);
         im.GetLogicalSource(1)->SetPhysicalIndex(0, -1);
       },
       TRUE, 0, 0, [](const Errors& e) { EXPECT_EQ(e.GetSourceWarning(0, 0), 0); }},
      {"a level not in use is never looked at", 2,
       [](CRouterImage& im) {
         im.GetLogicalSource(0)->SetPhysicalIndex(4, 40);
         im.GetLogicalSource(1)->SetPhysicalIndex(4, 40);
         im.GetLogicalDestination(0)->SetPhysicalIndex(4, 40);
         im.GetLogicalDestination(1)->SetPhysicalIndex(4, 40);
       },
       TRUE, 0, 0, [](const Errors& e) { EXPECT_EQ(e.GetSourceUsage(4, 40), 0); }},
      {"an item not valid on the level", 2,
       [](CRouterImage& im) {
         im.GetLogicalDestination(0)->SetPhysicalIndex(3, 40);
         // Only level 0 stays valid, so the index 40 on level 3 is ignored although that level is
         // enabled and has 32 destinations.
         im.GetLogicalDestination(0)->SetValidLevelFlags(CNXBitFlag(0x0001));
       },
       TRUE, 0, 0, nullptr},
      {"an empty image", 0, nullptr, TRUE, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The image is declared before the checker and so is destroyed after it, which keeps the
    // checker's pointer valid for its whole life.
    auto image = MakeImage(c.items);
    // An empty std::function tests false; calling one would throw std::bad_function_call.
    if (c.setup) c.setup(*image);
    auto errors = std::make_unique<Errors>();
    errors->SetRouterImage(image.get());
    errors->SetReusedSourceWarning(c.reusedWarning);
    errors->CheckAll();
    EXPECT_EQ(errors->GetErrorCount(), c.errors);
    EXPECT_EQ(errors->GetWarningCount(), c.warnings);
    if (c.check) c.check(*errors);
  }
}

TEST(LogicalDatabaseErrors, DescriptionsNameThePhysicalNumberAndTheLevel) {
  auto image = MakeImage(4);
  // Indexes count from 0 but the texts count from 1, so index 40 is described as Physical
  // Destination 41.
  image->GetLogicalDestination(0)->SetPhysicalIndex(0, 40);
  image->GetLogicalDestination(1)->SetPhysicalIndex(1, 7);
  image->GetLogicalDestination(2)->SetPhysicalIndex(1, 7);
  // Index 32 is the first one beyond a count of 32, the boundary of the range check, and is shown
  // as 33.
  image->GetLogicalSource(0)->SetPhysicalIndex(1, 32);
  image->GetLogicalSource(1)->SetPhysicalIndex(0, 4);
  image->GetLogicalSource(2)->SetPhysicalIndex(0, 4);
  auto errors = std::make_unique<Errors>();
  errors->SetRouterImage(image.get());
  errors->CheckAll();
  EXPECT_EQ(errors->DescribeDestinationError(0, 0),
            CString("This Logical Destination has Physical Destination 41 assigned to it on the Video Level and there "
                    "are only 32 Physical Destinations on this Level. Assign a valid Physical Destination or "
                    "increase the physical size of this Level"));
  EXPECT_EQ(errors->DescribeDestinationError(2, 1),
            CString("This Logical Destination has Physical Destination 8 assigned to it on the Audio Level. This same "
                    "Physical Destination has been assigned to another Logical Destination on the same Level. You "
                    "can assign a Physical Destination to only one Logical Destination on a Level."));
  EXPECT_EQ(errors->DescribeSourceError(0, 1),
            CString("This Logical Source has Physical Source 33 assigned to it on the Audio Level and there are only "
                    "32 Physical Sources on this Level. Assign a valid Physical Source or increase the physical size "
                    "of this Level"));
  EXPECT_EQ(errors->DescribeSourceWarning(2, 0),
            CString("   This Logical Source has Physical Source 5 assigned to it on the Video Level. This same "
                    "Physical Source has been assigned to another Logical Source on the same Level.\n\n\r    This is a "
                    "valid configuration. It's just flagged as a warning in case it was not intentional. Click the "
                    "check-box below to disable this warning."));
  // Cells without a mark, destination warnings and items beyond the image.
  for (const CString& text : {errors->DescribeDestinationError(3, 0), errors->DescribeDestinationWarning(1, 1),
                              errors->DescribeSourceError(1, 0), errors->DescribeSourceWarning(0, 1),
                              errors->DescribeSourceError(99, 0)})
    EXPECT_EQ(text, CString("Unknown Error"));
}

// A random edit of one item: its valid levels or one physical index.
void Edit(std::mt19937& random, CLogicalRouterObject& item) {
  // One edit in four replaces the valid levels and the other three set a physical index, which
  // gives many collisions between items while levels still come and go.
  switch (random() % 4) {
    case 0:
      item.SetValidLevelFlags(CNXBitFlag(random() & 0x1F));
      break;
    default: {
      // Level and index are drawn in separate statements. Drawn inside the argument list, their
      // order would be unspecified and the same seed could give different edits with another
      // compiler.
      const int level = static_cast<int>(random() % 5);
      const int index = static_cast<int>(random() % 40) - 2;  // -2 to 37 against counts 8 to 32
      item.SetPhysicalIndex(level, index);
      break;
    }
  }
}

TEST(LogicalDatabaseErrors, IncrementalUpdatesMatchTheFullCheckAfterEveryEdit) {
  for (BOOL reused : {TRUE, FALSE}) {
    SCOPED_TRACE(reused);
    // The seeds are fixed and std::mt19937 yields a specified sequence, so a failing step number
    // can be reached again by running the test again.
    std::mt19937 random(reused ? 1234 : 99);
    auto image = MakeImage(24);
    const int counts[] = {32, 8, 16, 24};
    for (int level = 0; level < 4; ++level) {
      image->SetPhysicalSourceCount(level, counts[level]);
      // Destinations take the counts in reverse, 24, 16, 8 and 32, so sources and destinations
      // have different limits on each of the four levels and a mix-up of the two would show.
      image->SetPhysicalDestinationCount(level, counts[3 - level]);
    }
    for (int i = 0; i < 24; ++i) {
      Edit(random, *image->GetLogicalSource(i));
      Edit(random, *image->GetLogicalDestination(i));
    }
    auto errors = std::make_unique<Errors>();
    auto reference = std::make_unique<Errors>();
    for (Errors* e : {errors.get(), reference.get()}) {
      e->SetRouterImage(image.get());
      e->SetReusedSourceWarning(reused);
    }
    // The incremental updates start from one full check; after it this checker is changed only
    // through UpdateSource and UpdateDestination.
    errors->CheckAll();
    for (int step = 0; step < 1000; ++step) {
      const int n = static_cast<int>(random() % 24);
      if (random() % 2) {
        // The copy is made by value before the edit. When UpdateSource runs, the image already
        // holds the new state, and this copy is the only record of the old assignments.
        const CLogicalSource before = *image->GetLogicalSource(n);
        Edit(random, *image->GetLogicalSource(n));
        errors->UpdateSource(n, &before);
      } else {
        const CLogicalDestination before = *image->GetLogicalDestination(n);
        Edit(random, *image->GetLogicalDestination(n));
        errors->UpdateDestination(n, &before);
      }
      // The reference is computed afresh from the same image at each step, so it carries nothing
      // over from the incremental path.
      reference->CheckAll();
      // ASSERT stops at the first difference, because later steps would build on results that
      // already differ.
      ASSERT_TRUE(*errors == *reference) << "step " << step << ": errors " << errors->GetErrorCount() << " / "
                                         << reference->GetErrorCount() << ", warnings "
                                         << errors->GetWarningCount() << " / " << reference->GetWarningCount();
    }
    // Guards against a run in which the two agree merely because nothing was marked.
    EXPECT_GT(reference->GetErrorCount() + reference->GetWarningCount(), 0);
  }
}

TEST(LogicalDatabaseErrors, AnUpdateWithoutAPreviousCopyRunsTheFullCheck) {
  auto image = MakeImage(3);
  auto errors = std::make_unique<Errors>();
  errors->SetRouterImage(image.get());
  errors->CheckAll();
  image->GetLogicalDestination(0)->SetPhysicalIndex(0, 40);
  image->GetLogicalDestination(2)->SetPhysicalIndex(0, 40);
  // Only destination 2 is reported, yet destination 0 was changed as well. The 4 errors, two for
  // each of them, can only come from a check of all items.
  errors->UpdateDestination(2, nullptr);
  EXPECT_EQ(errors->GetErrorCount(), 4);
  errors->UpdateSource(7, nullptr);  // beyond the image
  EXPECT_EQ(errors->GetErrorCount(), 4);
}

// A check of a smaller image after a larger one leaves nothing of the
// larger one's marks: it equals a check that never saw the larger image.
TEST(LogicalDatabaseErrors, ACheckAfterALargerImageEqualsAFreshCheck) {
  auto large = MakeImage(6);
  for (int i = 0; i < 6; ++i) {
    large->GetLogicalSource(i)->SetPhysicalIndex(1, 40);       // beyond the 32 inputs
    large->GetLogicalDestination(i)->SetPhysicalIndex(0, 7);   // shared by all
    large->GetLogicalDestination(i)->SetPhysicalIndex(2, 33);  // beyond the 32 outputs
  }
  auto small = MakeImage(2);
  small->GetLogicalSource(0)->SetPhysicalIndex(0, 5);
  small->GetLogicalSource(1)->SetPhysicalIndex(0, 5);
  small->GetLogicalDestination(1)->SetPhysicalIndex(3, 50);
  // The reused source warning is not set here, and the 2 warnings expected below show that it is
  // on by default.
  Errors reused;
  reused.SetRouterImage(large.get());
  reused.CheckAll();
  // Items 4 and 5 do not exist in the small image. These assertions make sure that the large one
  // really left marks there to be cleared.
  ASSERT_EQ(reused.GetDestinationError(5, 0), Errors::kShared);
  ASSERT_EQ(reused.GetSourceError(4, 1), 1);
  reused.SetRouterImage(small.get());
  reused.CheckAll();
  Errors fresh;
  fresh.SetRouterImage(small.get());
  fresh.CheckAll();
  EXPECT_TRUE(reused == fresh);
  // The one error is destination 1 on index 50 of level 3, and the two warnings are sources 0 and
  // 1 sharing index 5.
  EXPECT_EQ(reused.GetErrorCount(), 1);
  EXPECT_EQ(reused.GetWarningCount(), 2);
  // Item 2 is the first beyond the small image and 5 the last of the large one; levels 0 to 2 are
  // those the large image had marks on.
  for (int n : {2, 5})
    for (int level : {0, 1, 2}) {
      EXPECT_EQ(reused.GetSourceError(n, level), 0) << n << " " << level;
      EXPECT_EQ(reused.GetDestinationError(n, level), 0) << n << " " << level;
    }
}

TEST(LogicalDatabaseErrors, AssignmentCopiesEverythingAndEqualityComparesIt) {
  auto image = MakeImage(2);
  image->GetLogicalSource(0)->SetPhysicalIndex(0, 5);
  image->GetLogicalSource(1)->SetPhysicalIndex(0, 5);
  auto errors = std::make_unique<Errors>();
  errors->SetRouterImage(image.get());
  errors->CheckAll();

  auto copy = std::make_unique<Errors>();
  EXPECT_TRUE(*copy != *errors);
  *copy = *errors;
  EXPECT_TRUE(*copy == *errors);
  EXPECT_EQ(copy->GetWarningCount(), 2);
  EXPECT_EQ(copy->GetSourceWarning(1, 0), 1);
  EXPECT_EQ(copy->GetRouterImage(), image.get());

  // An equal image elsewhere compares equal; a different one does not.
  auto twin = std::make_unique<CRouterImage>(*image);
  // The pointers now differ but the images have the same content, so the comparison has to look
  // into the images.
  copy->SetRouterImage(twin.get());
  EXPECT_TRUE(*copy == *errors);
  twin->SetLevelName(0, "Other");
  EXPECT_TRUE(*copy != *errors);
  // Goes back to the shared image first, so that the warning setting is the only difference left.
  copy->SetRouterImage(image.get());
  copy->SetReusedSourceWarning(FALSE);
  EXPECT_TRUE(*copy != *errors);
  Errors constructed(*errors);
  EXPECT_TRUE(constructed == *errors);
}

}  // namespace
