// A panel-like window built of the shared widgets: source keys with their
// signal presence indicators, destination status boxes, take and clear
// buttons and a row of lamps. Saved as a picture to look at.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "control/ui/SignalPresenceIndicatorExEx.h"
#include "control/ui/StatusControl.h"
#include "control/ui/StatusPushbutton.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/FramedButton.h"
#include "editor/widgets/IOCardButton.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiStyles.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/UiHarness.h"

// The host and font are declared before the widgets that use them, so the locals are destroyed in
// the right order: widgets first, then font, then window. Two pixel reads at the end check the
// drawing; the rest of the picture is judged by eye.
TEST(PanelScreenshot, KeysLampsAndIndicators) {
  CTestHost host;
  ASSERT_TRUE(host.Open(440, 264));
  CFont font;
  ASSERT_TRUE(font.CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"));

  const char* names[] = {"CAM 1", "CAM 2", "VTR A", "GRAPHICS", "STUDIO B", "BARS"};
  std::vector<std::unique_ptr<CCustomButton>> keys;
  std::vector<std::unique_ptr<CSignalPresenceIndicatorExEx>> indicators;
  for (int i = 0; i < 6; ++i) {
    auto key = std::make_unique<CCustomButton>();
    // Keys are 64 wide at a pitch of 70, leaving gaps of 6; the sixth spans 360 to 424, within the
    // 440 asked for the host.
    const CRect rc(10 + i * 70, 10, 10 + i * 70 + 64, 74);
    ASSERT_TRUE(key->Create(nullptr, names[i], WS_VISIBLE, rc, &host, 100 + i));
    key->SetFont(&font);
    key->SetWrapAtBlank(TRUE);
    key->SetFaceColor(RGB(200, 200, 200));
    key->SetCheckedFaceColor(RGB(255, 220, 0));
    key->SetCheck(i == 2);
    keys.push_back(std::move(key));

    auto ind = std::make_unique<CSignalPresenceIndicatorExEx>();
    // The indicator is a sibling laid over the key, not its child. For key 0 at (10,10)-(74,74) it
    // covers (40,40)-(72,72). It is placed from rc because key is null after the move.
    ASSERT_TRUE(ind->Create("", WS_VISIBLE, CRect(rc.right - 34, rc.bottom - 34, rc.right - 2, rc.bottom - 2), &host));
    ind->AddSection(RGB(0, 255, 0), RGB(255, 0, 0), 1);
    // The last argument varies so that one picture holds several states: CAM 2 and STUDIO B get 0
    // in their second section, BARS gets -1 in its third.
    ind->AddSection(RGB(0, 255, 0), RGB(255, 0, 0), i % 3 == 1 ? 0 : 1);
    ind->AddSection(RGB(0, 255, 0), RGB(255, 0, 0), i == 5 ? -1 : 1);
    // STUDIO B lists its first section alone, so the 0 in its second is not among the visible
    // ones.
    ind->SetVisibleSections(i == 4 ? std::vector<int>{0} : std::vector<int>{0, 1, 2});
    indicators.push_back(std::move(ind));
  }
  keys[4]->EnableButton(FALSE);

  CStatusControl dest1, dest2;
  ASSERT_TRUE(dest1.Create(nullptr, "", WS_VISIBLE, CRect(10, 89, 210, 111), &host, 200));
  ASSERT_TRUE(dest2.Create(nullptr, "", WS_VISIBLE, CRect(220, 89, 430, 111), &host, 201));
  dest1.SetText("MON 1 <- VTR A");
  dest2.SetText("TX <- CAM 1");

  CStatusPushbutton take, clear;
  ASSERT_TRUE(take.Create("Take", WS_VISIBLE | BS_OWNERDRAW, CRect(10, 124, 100, 154), &host, 210));
  ASSERT_TRUE(clear.Create("Clear", WS_VISIBLE | BS_OWNERDRAW, CRect(110, 124, 200, 154), &host, 211));
  take.SetHighlightAllowed(TRUE);
  take.SetHighlighted(TRUE);

  std::vector<std::unique_ptr<CIOCardButton>> lamps;
  const COLORREF lampColours[] = {RGB(0, 200, 0), RGB(0, 200, 0), RGB(220, 0, 0), RGB(0, 200, 0), RGB(255, 190, 0)};
  for (int i = 0; i < 5; ++i) {
    auto lamp = std::make_unique<CIOCardButton>();
    ASSERT_TRUE(lamp->Create("", WS_VISIBLE, CRect(220 + i * 40, 122, 252 + i * 40, 154), &host, 220 + i));
    lamp->SetFillColor(lampColours[i]);
    lamps.push_back(std::move(lamp));
  }

  CFramedButton node;
  ASSERT_TRUE(node.Create("Node 1", WS_VISIBLE, CRect(10, 169, 200, 254), &host, 230));
  node.SetFramePen(2, RGB(0, 0, 128));
  node.SetFrameStyle(2);  // open at the bottom

  CCustomButton icons;
  ASSERT_TRUE(icons.Create(nullptr, "SALVO 12", WS_VISIBLE, CRect(220, 169, 320, 254), &host, 240));
  icons.SetFont(&font);
  icons.SetFaceColors(RGB(170, 210, 255));
  icons.SetIcon(LoadIcon(nullptr, IDI_INFORMATION));

  uitest::Drain(50);
  // RDW_UPDATENOW paints before the call returns and RDW_ALLCHILDREN includes the widgets, so the
  // picture and the pixel reads see all the settings made after creation.
  host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  uitest::Drain(50);
  EXPECT_TRUE(uitest::Screenshot(host, testenv::ArtifactPath("widget-kit-panel.png").c_str()));
  // The checked key shows its checked face, the others theirs.
  EXPECT_EQ(PixelOf(*keys[2], 6, 50), RGB(255, 220, 0));
  // The point (6, 50) lies on the bare face: the indicator begins 30 pixels in from the key's left
  // edge.
  EXPECT_EQ(PixelOf(*keys[0], 6, 50), RGB(200, 200, 200));
}
