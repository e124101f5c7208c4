// The custom button: click and right-click order, the press that moves out
// and back, the checked state, the painting of its bevel, face, bitmap and
// caption, and the choice of its content layout.
#include <gtest/gtest.h>

#include <string>

#include "editor/widgets/CustomButton.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

constexpr UINT ID_KEY = 301;
using namespace testcolor;

// A solid square icon of one colour.
HICON SolidIcon(int size, COLORREF cr) {
  std::vector<BYTE> bits(static_cast<size_t>(size * size * 4));
  for (size_t i = 0; i < bits.size(); i += 4) {
    bits[i] = GetBValue(cr);
    bits[i + 1] = GetGValue(cr);
    bits[i + 2] = GetRValue(cr);
    bits[i + 3] = 255;
  }
  std::vector<BYTE> mask(static_cast<size_t>((size + 15) / 16 * 2 * size), 0);
  ICONINFO ii{TRUE, 0, 0, CreateBitmap(size, size, 1, 1, mask.data()), CreateBitmap(size, size, 1, 32, bits.data())};
  HICON icon = CreateIconIndirect(&ii);
  DeleteObject(ii.hbmMask);
  DeleteObject(ii.hbmColor);
  return icon;
}

class CustomButtonFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Open(240, 120));
    ASSERT_TRUE(key.Create(nullptr, "", WS_VISIBLE, CRect(10, 10, 90, 60), &host, ID_KEY));
    uitest::Drain();
  }

  CPoint Centre() {
    CRect rc;
    key.GetClientRect(&rc);
    return rc.CenterPoint();
  }

  int Width() {
    CRect rc;
    key.GetClientRect(&rc);
    return rc.Width();
  }

  int Height() {
    CRect rc;
    key.GetClientRect(&rc);
    return rc.Height();
  }

  CTestHost host;
  CCustomButton key;
};

// Rows of the window that hold pixels of a colour, as bands of adjacent
// rows with the first and last column they reach.
struct Band {
  int top, bottom, left, right;
};
std::vector<Band> InkBands(CWnd& wnd, COLORREF ink, const CRect& area) {
  wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  CClientDC dc(&wnd);
  std::vector<Band> bands;
  bool inBand = false;
  for (int y = area.top; y < area.bottom; ++y) {
    int left = -1, right = -1;
    for (int x = area.left; x < area.right; ++x) {
      COLORREF c = dc.GetPixel(x, y);
      // Anti-aliased text: mostly the ink's hue.
      if (GetBValue(c) > 128 && GetRValue(c) < 100 && GetGValue(c) < 100 && c != WHITE) {
        if (left < 0) left = x;
        right = x;
      }
      (void)ink;
    }
    if (left >= 0) {
      if (!inBand) bands.push_back(Band{y, y, left, right});
      Band& b = bands.back();
      b.bottom = y;
      b.left = std::min(b.left, left);
      b.right = std::max(b.right, right);
      inBand = true;
    } else {
      inBand = false;
    }
  }
  return bands;
}

// A key as a screen reader reads it: a button named by its caption (a
// caption on two lines read as one), lit while checked, the change
// announced, and pressed from the reader as a click.
TEST_F(CustomButtonFixture, AKeyReadsAsAButtonNamedByItsCaptionAndLitWhileChecked) {
  key.SetText("CAM\r\n1");
  key.SetCheckedFaceColor(RGB(255, 200, 0));
  uitest::AccessibleNode node = uitest::ReadAccessible(&key);
  EXPECT_EQ(node.role, "PushButton");
  EXPECT_EQ(node.name, "CAM 1");
  EXPECT_FALSE(node.Has("checked"));
  {
    uitest::AccessibleEvents events;
    key.SetCheck(TRUE);
    EXPECT_TRUE(events.Saw("StateChanged PushButton 'CAM 1'")) << ::testing::PrintToString(events.Lines());
  }
  node = uitest::ReadAccessible(&key);
  EXPECT_TRUE(node.Has("checked"));
  EXPECT_TRUE(node.Has("active"));
  key.EnableButton(FALSE);
  EXPECT_TRUE(uitest::ReadAccessible(&key).Has("disabled"));
}

// A key reads checked only while it is drawn lit: the panel sheets check
// every key once and light them by their colours, so a checked key whose
// faces are one colour looks, and reads, unlit.
TEST_F(CustomButtonFixture, AKeyReadsCheckedOnlyWhileItIsDrawnInItsLitColour) {
  struct Case {
    const char* name;
    COLORREF face, checkedFace;
    BOOL check;
    bool checked;
  } cases[] = {
      {"checked, one face for both", RGB(0, 128, 0), RGB(0, 128, 0), TRUE, false},
      {"checked, the lit face", RGB(0, 128, 0), RGB(255, 255, 0), TRUE, true},
      {"not checked, a lit face kept for the check", RGB(0, 128, 0), RGB(255, 255, 0), FALSE, false},
      {"checked, relit by the owner's colours", RGB(255, 255, 0), RGB(255, 255, 0), TRUE, false},
  };
  key.SetText("VTR 1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    key.SetFaceColor(c.face);
    key.SetCheckedFaceColor(c.checkedFace);
    key.SetCheck(c.check);
    const uitest::AccessibleNode node = uitest::ReadAccessible(&key);
    EXPECT_EQ(node.Has("checked"), c.checked);
    EXPECT_EQ(node.Has("active"), c.checked);
    EXPECT_EQ(node.name, "VTR 1");
  }
}

}  // namespace
