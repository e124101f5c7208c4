// The router image through a routing view of the router service (routersvc
// started by the test): what is saved comes back equal, icons travel as the
// service's icon IDs, and a read that fails leaves the image as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/NX_LogSourceStatusList.h"
#include "common/RouterImage.h"
#include "common/RouterServiceInterfaces.h"
#include "engine/service/ServiceActivation.h"
#include "platform/com/ComError.h"
#include "platform/com/Unknown.h"
#include "platform/testing/TestEnv.h"
#include "tools/routersvc/testing/DeviceConfiguration.h"
#include "tools/routersvc/testing/RouterServiceProcess.h"
#include "tools/routersvc/testing/ServiceColumns.h"

using routersvc::test::IntColumn;
using routersvc::test::IntsOf;
using routersvc::test::TextColumn;

namespace {

// gtest builds a new fixture object for every test, so each one starts its own service and asks
// for its own view and configuration. No member state carries over from one test to the next.
class RouterImageServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A failed ASSERT here leaves SetUp at once, and gtest then skips the test body but still runs
    // TearDown. TearDown must therefore cope with a view that was never filled in.
    ASSERT_TRUE(m_service.Start(testenv::MakeTempDir("imagesvc"), error)) << error;
    ASSERT_TRUE(routersvc::test::AddViewConfiguration("Studio", m_view, m_configuration, m_viewId, error)) << error;
  }
  void TearDown() override {
    // The view goes first, since it was obtained from the running service. Leaving it to the
    // member's destructor would release it only after Stop.
    m_view.Release();
    m_service.Stop();
  }

  // Three enabled levels of a 16-level image, with every kind of definition.
  static CRouterImage MakeImage() {
    CRouterImage image;
    image.SetLevelCount(16);
    // 0x0013 has bits 0, 1 and 4 set, the same levels the loop below fills in. Keep the two in
    // step.
    image.SetLevelEnableMask(CNXBitFlag(0x0013));
    // Indexed by level number, so the two empty strings only hold the places of levels 2 and 3.
    const char* names[] = {"Video", "Audio 1", "", "", "Timecode"};
    for (int l : {0, 1, 4}) {
      image.SetLevelName(l, names[l]);
      // The colour differs per level, 0x00102034 on level 4 for example, so levels swapped in
      // transfer would show up.
      image.SetLevelColor(l, static_cast<COLORREF>(0x00102030 + l));
      image.SetPhysicalSourceCount(l, 12);
      image.SetPhysicalDestinationCount(l, 6);
    }
    // The level mask and physical counts must be in place by now, because new objects take their
    // one to one mapping from them. Ten sources fit the 12 inputs and five destinations the 6
    // outputs, so all of them start out assigned on the enabled levels.
    image.SetLogicalSourceCount(10);
    image.SetLogicalDestinationCount(5);
    for (int s = 0; s < 10; ++s) {
      CLogicalSource* src = image.GetLogicalSource(s);
      src->SetName(("CAM " + std::to_string(s)).c_str());
      src->SetIcon(s % 4 - 1);  // -1, 0, 1, 2
      // Odd sources get status level 0, even ones level 4.
      src->SetStatusLevels(CNXBitFlag(s & 1 ? 0x0001 : 0x0010));
    }
    // 11 is the last of the 12 inputs, and -2 means unassigned. Level 4 has to be valid for the
    // source, or the index would be stored as -2.
    image.GetLogicalSource(3)->SetPhysicalIndex(4, 11);
    image.GetLogicalSource(4)->SetPhysicalIndex(1, -2);
    image.GetLogicalDestination(2)->SetName("MON 2");
    image.GetLogicalDestination(2)->SetIcon(1);
    image.GetLogicalDestination(2)->SetValidLevelFlags(CNXBitFlag(0x0011));
    image.GetStatusNames().SetName(0, 3, "VTR A");
    image.GetStatusNames().SetDirty(0, 3, 1);
    image.GetStatusNames().SetName(4, 11, "LTC");
    // The IDs go in out of numeric order, so that a transfer which sorted them would not pass for
    // a correct one.
    image.GetCategoryNames().AddEntry(7, "News");
    image.GetCategoryNames().AddEntry(2, "Sport");
    image.GetIndexNames().AddEntry(0, "1");
    // Source 9 is the last of the ten. The entries are again added in descending order, to show
    // that the list keeps its order.
    image.GetStatusListManager().GetList(0, 9)->Add(4);
    image.GetStatusListManager().GetList(0, 9)->Add(2);
    return image;
  }

  routersvc::test::CRouterServiceProcess m_service;
  CComPtr<IRoutingView> m_view;
  int m_configuration = -1;
  int m_viewId = -1;
};

TEST_F(RouterImageServiceTest, ASavedImageComesBackEqualWithItsIconsAndStatusLists) {
  CRouterImage saved = MakeImage();
  // Positions 0, 1 and 2 stand for 101, 205 and 309, so source 3 with icon 2 travels as 309.
  saved.SetServiceIconIds({101, 205, 309});
  // Saving needs a view to be chosen first; without this the save returns false.
  saved.SetServiceViewId(m_viewId);
  ASSERT_TRUE(saved.SaveToService(m_configuration, m_view.get()));
  EXPECT_TRUE(saved.IsInService());

  CRouterImage read;
  // The reading image translates IDs back through its own list, so it needs one too: 309 becomes
  // icon 2 again only because it sits at position 2 here.
  read.SetServiceIconIds({101, 205, 309});
  ASSERT_TRUE(read.ReadFromService(m_configuration, m_view.get(), m_viewId));
  EXPECT_TRUE(read == saved);
  // All 16 levels are compared, not just the three enabled ones, so the untouched levels must also
  // come back as they were.
  for (int l = 0; l < 16; ++l) {
    EXPECT_STREQ(read.GetLevelName(l), saved.GetLevelName(l)) << l;
    EXPECT_EQ(read.GetLevelColor(l), saved.GetLevelColor(l)) << l;
    EXPECT_EQ(read.GetPhysicalSourceCount(l), saved.GetPhysicalSourceCount(l)) << l;
    EXPECT_EQ(read.GetPhysicalDestinationCount(l), saved.GetPhysicalDestinationCount(l)) << l;
  }
  EXPECT_EQ(read.GetLevelEnableMask().Value(), saved.GetLevelEnableMask().Value());
  EXPECT_EQ(read.GetLevelCount(), saved.GetLevelCount());
  for (int s = 0; s < 10; ++s) EXPECT_TRUE(*read.GetLogicalSource(s) == *saved.GetLogicalSource(s)) << s;
  for (int d = 0; d < 5; ++d) EXPECT_TRUE(*read.GetLogicalDestination(d) == *saved.GetLogicalDestination(d)) << d;
  EXPECT_TRUE(read.GetStatusNames() == saved.GetStatusNames());
  EXPECT_TRUE(read.GetCategoryNames() == saved.GetCategoryNames());
  EXPECT_TRUE(read.GetIndexNames() == saved.GetIndexNames());
  EXPECT_EQ(read.GetServiceViewId(), m_viewId);
  EXPECT_EQ(read.GetLogicalSource(3)->GetIcon(), 2);
  EXPECT_EQ(read.GetLogicalSource(3)->GetPhysicalIndex(4), 11);
  EXPECT_STREQ(read.GetStatusNames().GetName(4, 11), "LTC");
  EXPECT_EQ(read.GetStatusNames().IsDirty(0, 3), 1);
  // The equality check above does not cover the status lists, which count as live state, so they
  // are looked at separately.
  const CNX_LogSourceStatusList* list = read.GetStatusListManager().FindList(0, 9);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->GetAt(1), 2);
  EXPECT_EQ(read.GetCategoryNames().GetAt(0)->GetID(), 7);
}

// An icon number is a position in the image's id list: one outside the list
// goes as no icon, and an ID the list does not hold comes back as none.
TEST_F(RouterImageServiceTest, IconsTravelAsServiceIdsAtTheirPositions) {
  CRouterImage saved = MakeImage();
  saved.SetServiceIconIds({101, 205});  // position 2 has no service ID
  saved.SetServiceViewId(m_viewId);
  ASSERT_TRUE(saved.SaveToService(m_configuration, m_view.get()));
  CRouterImage read;
  // The same two IDs in swapped order: source 1 has icon 0, goes out as 101 and comes back as 1,
  // the position of 101 in this list.
  read.SetServiceIconIds({205, 101});
  ASSERT_TRUE(read.ReadFromService(m_configuration, m_view.get(), m_viewId));
  const int expected[] = {-1, 1, 0, -1};  // icons -1, 0 (101), 1 (205), 2 (none)
  // Sources 0 to 3 cover one full round of the icon pattern -1, 0, 1, 2.
  for (int s = 0; s < 4; ++s) EXPECT_EQ(read.GetLogicalSource(s)->GetIcon(), expected[s]) << s;
}

TEST_F(RouterImageServiceTest, AFailedTransferLeavesTheImageAsItWas) {
  CRouterImage image = MakeImage();
  EXPECT_FALSE(image.SaveToService(m_configuration, m_view.get()));  // no view chosen yet
  EXPECT_FALSE(image.IsInService());
  // Taken after the refused save, so the comparisons below measure the effect of the reads alone.
  const CRouterImage before = image;
  // Makes the service itself refuse the read, whereas the null view further down fails with no
  // service call possible.
  ASSERT_TRUE(m_service.Control("FAIL ReadViewContent 1 -2147467259 view unavailable"));
  EXPECT_FALSE(image.ReadFromService(m_configuration, m_view.get(), m_viewId));
  EXPECT_TRUE(image == before);
  EXPECT_FALSE(image.ReadFromService(m_configuration, nullptr, m_viewId));
  EXPECT_TRUE(image == before);
}

}  // namespace
