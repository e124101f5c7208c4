// A combiner system added to the device list brings its member frames,
// built from its layout, each with a new device ID and its own frame ID.
#include <gtest/gtest.h>

#include <set>

#include "editor/model/devicelist/DeviceListClasses.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"

namespace {

TEST(DeviceListCombinerMembers, ASystemBringsItsFrames) {
  RegisterDeviceListClasses();
  struct Case {
    int type;
    int primaries, combiners;
  } cases[] = {{4, 8, 4}, {12, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CNX_DeviceList list;
    auto* system = new CNX_AltrivonCombinerSystem;
    system->SetSystemID(2);
    system->SetCombFrameType(c.type);
    system->SetCombStartingFrameID(20);
    ASSERT_GE(list.AddDevice(system, FALSE), 0);
    int primaries = 0, combiners = 0;
    std::set<int> frameIDs, deviceIDs;
    list.WalkDevices([&](CNX_DownloadableDevice* pDevice) {
      deviceIDs.insert(pDevice->GetDeviceID());
      if (auto* pFrame = dynamic_cast<CNX_AltrivonFrame*>(pDevice)) {
        // Tie-line mode 2 counts as a primary below, and any other mode as a combiner.
        EXPECT_EQ(pFrame->GetCombinerSystemID(), 2);
        (pFrame->GetTieLineMode() == 2 ? primaries : combiners)++;
        frameIDs.insert(pFrame->GetFrameID());
        EXPECT_TRUE(list.IsFrameIDUsed(pFrame->GetFrameID()));
      }
      return true;
    });
    EXPECT_EQ(primaries, c.primaries);
    EXPECT_EQ(combiners, c.combiners);
    // A set drops duplicates, so two frames sharing an ID would make it smaller than the number of
    // frames counted.
    EXPECT_EQ(frameIDs.size(), static_cast<size_t>(c.primaries + c.combiners));
    EXPECT_EQ(deviceIDs.size(), static_cast<size_t>(1 + c.primaries + c.combiners));
    // Without frames the set is empty and begin() must not be read; otherwise it is the lowest ID,
    // the starting 20.
    if (c.primaries) {
      EXPECT_EQ(*frameIDs.begin(), 20);
    }
  }
}

}  // namespace
