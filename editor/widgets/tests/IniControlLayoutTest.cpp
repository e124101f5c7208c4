// Placing controls from a layout file: the conversion from dialog units
// with the system's base units or a dialog's own, the show flag, and the
// keys a file lacks.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "editor/base/utilities/NX_IniFile.h"
#include "editor/widgets/IniControlLayout.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

constexpr UINT ID_CONTROL = 301;

// A layout file as the editor ships them.
std::string WriteLayout(const std::string& text) {
  const std::string path = testenv::MakeTempDir("layout") + "/editlog.ini";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the path is handed to a reader.
  std::ofstream(path) << text;
  return path;
}

// The Bad and Half pairs each join an unusable position (no number, or one number where two are
// needed) to a well-formed size, so a refusal can only come from the position.
const char* const kLayout =
    "[EditSourceWindow]\n"
    "DestinationSelectPos=10,20\n"
    "DestinationSelectSize=40,16\n"
    "NegativePos=-5,-3\n"
    "NegativeSize=10,8\n"
    "BadPos=abc\n"
    "BadSize=10,10\n"
    "HalfPos=7\n"
    "HalfSize=10,10\n"
    "MarginX=12\n"
    "NumCategoriesPos=1,2,3,4\n";

// A control's rectangle in its parent's client coordinates.
CRect PlaceOf(CWnd& control) {
  CRect rect;
  // GetWindowRect answers in screen coordinates. Without the conversion below, the result would
  // shift with the host window's own position and could not be compared with layout values.
  control.GetWindowRect(&rect);
  control.GetParent()->ScreenToClient(&rect);
  return rect;
}

class IniLayoutFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Open(400, 300));
    path = WriteLayout(kLayout);
    // Created without WS_VISIBLE so that the show flag has a visible effect. The rectangle
    // 1,2,31,22 equals no converted layout entry, so an unmoved control is recognisable.
    ASSERT_TRUE(control.Create("Select", WS_CHILD, CRect(1, 2, 31, 22), &host, ID_CONTROL));
  }

  // Declared before the control, so the control, whose window is a child of the host, is
  // destructed first.
  CTestHost host;
  CButton control;
  std::string path;
};

}  // namespace

TEST(IniControlLayoutUnits, ScalingDividesTowardZero) {
  CIniControlLayout layout("/nonexistent/layout.ini", nullptr);
  // At 8 x 16 both factors come to 2 (8 / 4 across, 16 / 8 down), so these cases divide without
  // remainder.
  layout.SetBaseUnits(8, 16);
  const struct {
    int value, x, y;
  } cases[] = {{4, 8, 8}, {-5, -10, -10}, {3, 6, 6}, {-3, -6, -6}, {0, 0, 0}, {7, 14, 14}};
  for (const auto& c : cases) {
    EXPECT_EQ(layout.ScaleX(c.value), c.x) << c.value;
    EXPECT_EQ(layout.ScaleY(c.value), c.y) << c.value;
  }
  // At 6 x 13 the divisions leave remainders. -18 / 4 is -4.5 and must give -4; rounding down
  // would give -5.
  layout.SetBaseUnits(6, 13);
  EXPECT_EQ(layout.ScaleX(-3), -4);  // -18 / 4
  EXPECT_EQ(layout.ScaleY(-3), -4);  // -39 / 8
  EXPECT_EQ(layout.ScaleY(5), 8);    // 65 / 8
  // Edges are converted one by one, not as origin plus extent. The height of 10 units becomes 11 -
  // (-4) = 15 pixels, while 10 x 13 / 8 alone would give 16.
  RECT rect{-5, -3, 10, 7};
  layout.DialogToPixels(rect);
  EXPECT_EQ(rect.left, -7);    // -30 / 4
  EXPECT_EQ(rect.top, -4);     // -39 / 8
  EXPECT_EQ(rect.right, 15);   // 60 / 4
  EXPECT_EQ(rect.bottom, 11);  // 91 / 8
}

TEST(IniControlLayoutUnits, WithoutDialogTheSystemBaseUnitsApply) {
  CIniControlLayout layout("/nonexistent/layout.ini", nullptr);
  // GetDialogBaseUnits packs the horizontal unit into the low word and the vertical one into the
  // high word.
  const LONG units = GetDialogBaseUnits();
  EXPECT_EQ(layout.GetBaseUnitX(), LOWORD(units));
  EXPECT_EQ(layout.GetBaseUnitY(), HIWORD(units));
  // The pixel rectangles expected by the placement tests below are worked out with 6 and 13, so
  // other base units would break them too.
  EXPECT_EQ(layout.GetBaseUnitX(), 6);
  EXPECT_EQ(layout.GetBaseUnitY(), 13);
}

TEST_F(IniLayoutFixture, PlacesFromDialogUnitsAndShows) {
  CIniControlLayout layout(path.c_str(), nullptr);
  // Position and size are added in dialog units before the conversion: right is (10 + 40) x 6 / 4
  // = 75, and bottom is (20 + 16) x 13 / 8 = 58.5, cut to 58.
  layout.PlaceControl("EditSourceWindow", "DestinationSelectPos", "DestinationSelectSize", &control, 1);
  // 10,20 and 40,16 at 6 x 13: left 15, top 32, right 75, bottom 58.
  EXPECT_EQ(PlaceOf(control), CRect(15, 32, 75, 58));
  EXPECT_TRUE(control.IsWindowVisible());
}

TEST_F(IniLayoutFixture, NegativePlacesTruncateTowardZero) {
  CIniControlLayout layout(path.c_str(), nullptr);
  layout.SetBaseUnits(8, 16);
  layout.PlaceControl("EditSourceWindow", "NegativePos", "NegativeSize", &control, 1);
  // -5 x 8 / 4 = -10, -3 x 16 / 8 = -6; right 5 x 8 / 4 = 10, bottom 5 x 16 / 8 = 10.
  EXPECT_EQ(PlaceOf(control), CRect(-10, -6, 10, 10));
}

TEST_F(IniLayoutFixture, ShowFlagZeroLeavesVisibilityAlone) {
  CIniControlLayout layout(path.c_str(), nullptr);
  // Flag 0 still moves the control; it only leaves visibility out. The second call, made on a
  // shown control, proves that 0 does not mean hide.
  layout.PlaceControl("EditSourceWindow", "DestinationSelectPos", "DestinationSelectSize", &control, 0);
  EXPECT_FALSE(control.IsWindowVisible());
  EXPECT_EQ(PlaceOf(control), CRect(15, 32, 75, 58));
  control.ShowWindow(SW_SHOW);
  layout.PlaceControl("EditSourceWindow", "DestinationSelectPos", "DestinationSelectSize", &control, 0);
  EXPECT_TRUE(control.IsWindowVisible());
}

TEST_F(IniLayoutFixture, MissingOrUnreadableKeysKeepTheControlsPlace) {
  // A null file stands for the fixture's good layout file, so those rows fail by section or key
  // alone. Either key missing is enough to keep the old place, since a position without a size
  // does not move the control.
  const struct {
    const char* file;
    const char* section;
    const char* pos;
    const char* size;
  } cases[] = {
      {"/nonexistent/editbutn.ini", "EditSourceWindow", "DestinationSelectPos", "DestinationSelectSize"},
      {nullptr, "EditLevels", "DestinationSelectPos", "DestinationSelectSize"},
      {nullptr, "EditSourceWindow", "MissingPos", "DestinationSelectSize"},
      {nullptr, "EditSourceWindow", "DestinationSelectPos", "MissingSize"},
      {nullptr, "EditSourceWindow", "BadPos", "BadSize"},
      {nullptr, "EditSourceWindow", "HalfPos", "HalfSize"},
      {nullptr, nullptr, "DestinationSelectPos", "DestinationSelectSize"},
  };
  for (const auto& c : cases) {
    CIniControlLayout layout(c.file ? c.file : path.c_str(), nullptr);
    layout.PlaceControl(c.section, c.pos, c.size, &control, 1);
    EXPECT_EQ(PlaceOf(control), CRect(1, 2, 31, 22)) << (c.section ? c.section : "(null)") << " " << c.pos;
    EXPECT_TRUE(control.IsWindowVisible());
    // Hidden again so that the next row has to show the control itself. The show flag is honoured
    // even when no place could be read.
    control.ShowWindow(SW_HIDE);
  }
  // A control without a window is passed over.
  CIniControlLayout layout(path.c_str(), nullptr);
  // Neither call below has an expectation after it; returning without a crash is the whole check,
  // both for an object without a window and for a null pointer.
  CButton none;
  layout.PlaceControl("EditSourceWindow", "DestinationSelectPos", "DestinationSelectSize", &none, 1);
  layout.PlaceControl("EditSourceWindow", "DestinationSelectPos", "DestinationSelectSize", nullptr, 1);
}

TEST_F(IniLayoutFixture, OtherValuesAreReadThroughTheIniFile) {
  CIniControlLayout layout(path.c_str(), nullptr);
  ASSERT_NE(layout.GetIniFile(), nullptr);
  EXPECT_EQ(layout.GetIniFile()->GetInt("EditSourceWindow", "MarginX"), 12);
  // Values read through the ini file arrive in dialog units, so the caller scales them: 12 x 6 / 4
  // = 18.
  EXPECT_EQ(layout.ScaleX(layout.GetIniFile()->GetInt("EditSourceWindow", "MarginX")), 18);
  RECT r{0, 0, 0, 0};
  // GetRect hands over the four numbers as left, top, right and bottom, without any unit
  // conversion.
  layout.GetIniFile()->GetRect("EditSourceWindow", "NumCategoriesPos", r);
  EXPECT_EQ(CRect(r), CRect(1, 2, 3, 4));
}

TEST_F(IniLayoutFixture, WithADialogItsOwnUnitsApply) {
  using namespace dlg;
  // A larger dialog font than the system's, so the two conversions differ.
  DialogTemplate tmpl(900, "Layout", 200, 120, WS_POPUP | WS_CAPTION,
                      {PUSHBUTTON("Select", ID_CONTROL, 1, 1, 20, 10)}, "MS Sans Serif", 12);
  CDialog dialog(tmpl, &host);
  ASSERT_TRUE(dialog.CreateIndirect(tmpl, &host));
  CWnd* button = dialog.GetDlgItem(ID_CONTROL);
  ASSERT_NE(button, nullptr);
  // The same place as the layout entry, in dialog units: 10 + 40 = 50 and 20 + 16 = 36.
  // MapDialogRect converts it in place with the dialog's font.
  CRect expected(10, 20, 50, 36);
  dialog.MapDialogRect(&expected);
  CRect system(10, 20, 50, 36);
  CIniControlLayout(path.c_str(), nullptr).DialogToPixels(system);
  // If both conversions agreed, the final comparison could not tell whose units were used, so the
  // test stops here.
  ASSERT_NE(expected, system);

  CIniControlLayout layout(path.c_str(), &dialog);
  // Were these units applied, the left edge would land at 10 x 100 / 4 = 250, far from the
  // expected place.
  layout.SetBaseUnits(100, 100);  // not used with a dialog
  layout.PlaceControl("EditSourceWindow", "DestinationSelectPos", "DestinationSelectSize", button, 1);
  EXPECT_EQ(PlaceOf(*button), expected);
  dialog.DestroyWindow();
}
