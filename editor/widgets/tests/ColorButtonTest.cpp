// The colour button and its palette: what DDX moves, how a click, the
// keyboard, "Automatic" and "More Colors . . ." choose a colour, and what
// the button's parent hears.
#include <gtest/gtest.h>

#include "editor/widgets/ColorButton.h"
#include "editor/widgets/ColorPopup.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

constexpr int kColorId = 10;
constexpr int kPlainId = 11;

DialogTemplate SwatchTemplate() {
  using namespace dlg;
  return DialogTemplate(900, "Swatches", 120, 60, WS_POPUP | WS_CAPTION | WS_VISIBLE, {
      LTEXT("Lock Button", IDC_STATIC, 64, 12, 50, 8),
      PUSHBUTTON("", kColorId, 10, 10, 50, 14),
      PUSHBUTTON("Plain", kPlainId, 10, 30, 50, 14),
  });
}

// A dialog whose first button is a colour button moved by DDX.
class CSwatchDialog : public CDialog {
 public:
  CSwatchDialog() : CDialog(SwatchTemplate()) {
    MapMessage(CPN_SELCHANGE, [this](WPARAM w, LPARAM l) -> LRESULT {
      m_changes.emplace_back(static_cast<COLORREF>(w), static_cast<int>(l));
      return 0;
    });
  }
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, kColorId, m_button);
    DDX_ColorButton(pDX, kColorId, m_color);
    DDX_ColorButton(pDX, kPlainId, m_plain);
  }

  CColorButton m_button;
  COLORREF m_color = RGB(10, 20, 30);
  COLORREF m_plain = 5;
  std::vector<std::pair<COLORREF, int>> m_changes;
};

class ColorButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    ASSERT_TRUE(m_dialog.CreateIndirect(SwatchTemplate()));
    uitest::Drain();
  }
  void TearDown() override {
    if (m_dialog.GetWidget()) m_dialog.DestroyWindow();
    uitest::Drain();
  }

  CColorPopup* Open() {
    uitest::Click(m_dialog, kColorId);
    return m_dialog.m_button.GetPopup();
  }
  void ClickCell(CColorPopup* popup, int cell) {
    uitest::ClickAt(popup, popup->GetCellRect(cell).CenterPoint());
    uitest::Drain();
  }

  CSwatchDialog m_dialog;
};

TEST_F(ColorButtonTest, DdxShowsTheMembersColorAndSavesTheShownOne) {
  EXPECT_EQ(m_dialog.m_button.GetColor(), RGB(10, 20, 30));
  CRect rc;
  m_dialog.m_button.GetClientRect(&rc);
  EXPECT_EQ(PixelOf(m_dialog.m_button, 8, rc.Height() / 2), RGB(10, 20, 30));
  m_dialog.m_button.SetColor(RGB(1, 2, 3));
  ASSERT_TRUE(m_dialog.UpdateData(TRUE));
  EXPECT_EQ(m_dialog.m_color, RGB(1, 2, 3));
  // A button that is no colour button moves nothing.
  EXPECT_EQ(m_dialog.m_plain, 5u);
}

TEST_F(ColorButtonTest, AClickDropsThePaletteBelowAndACellChoosesItsColor) {
  CColorPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsWindowVisible());
  CRect button, palette;
  m_dialog.m_button.GetWindowRect(&button);
  popup->GetWindowRect(&palette);
  // Just below the button, left edges together (a top-level window may
  // carry a frame of a pixel or two).
  EXPECT_NEAR(palette.top, button.bottom, 3);
  EXPECT_NEAR(palette.left, button.left, 3);
  // A second click while it is open opens no second palette.
  m_dialog.m_button.OpenPopup();
  EXPECT_EQ(m_dialog.m_button.GetPopup(), popup);

  ClickCell(popup, 13);
  EXPECT_EQ(m_dialog.m_button.GetPopup(), nullptr);
  EXPECT_EQ(m_dialog.m_button.GetColor(), CColorPopup::GetColor(13));
  EXPECT_EQ(m_dialog.m_button.GetColor(), RGB(0, 0, 255));
  ASSERT_EQ(m_dialog.m_changes.size(), 1u);
  EXPECT_EQ(m_dialog.m_changes[0], std::make_pair(RGB(0, 0, 255), kColorId));
}

TEST_F(ColorButtonTest, AutomaticGivesTheDefaultColorAndEscapeChangesNothing) {
  m_dialog.m_button.SetDefaultColor(RGB(9, 9, 9));
  ClickCell(Open(), CColorPopup::kAutomaticCell);
  EXPECT_EQ(m_dialog.m_button.GetColor(), RGB(9, 9, 9));

  CColorPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  uitest::Key(popup, VK_ESCAPE);
  uitest::Drain();
  EXPECT_EQ(m_dialog.m_button.GetPopup(), nullptr);
  EXPECT_EQ(m_dialog.m_button.GetColor(), RGB(9, 9, 9));
  EXPECT_EQ(m_dialog.m_changes.size(), 1u);
}

TEST_F(ColorButtonTest, TheArrowKeysWalkTheCellsAndEnterChooses) {
  m_dialog.m_button.SetColor(CColorPopup::GetColor(0));
  CColorPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetSelectedCell(), 0);
  uitest::Key(popup, VK_RIGHT);
  uitest::Key(popup, VK_DOWN);
  EXPECT_EQ(popup->GetSelectedCell(), 9);
  uitest::Key(popup, VK_RETURN);
  uitest::Drain();
  EXPECT_EQ(m_dialog.m_button.GetColor(), RGB(255, 102, 0));
}

TEST_F(ColorButtonTest, MoreColorsOpensTheColorDialog) {
  {
    uitest::ModalScript script;
    script.ColorDialog("A0B0C0");
    ClickCell(Open(), CColorPopup::kCustomCell);
  }
  EXPECT_EQ(m_dialog.m_button.GetColor(), RGB(0xA0, 0xB0, 0xC0));
  {
    uitest::ModalScript script;
    script.ColorDialog(nullptr);
    ClickCell(Open(), CColorPopup::kCustomCell);
  }
  EXPECT_EQ(m_dialog.m_button.GetColor(), RGB(0xA0, 0xB0, 0xC0));
  EXPECT_EQ(m_dialog.m_button.GetPopup(), nullptr);
}

}  // namespace

// A screen reader reads the colour button by the label before it, with its
// colour in words (the palette's name where it has one) as the value, and
// hears it change; the palette reads as a list of colours by name, the
// current one checked, and the reader follows the marked cell and picks.
TEST_F(ColorButtonTest, AReaderHearsTheColorInWordsAndWalksThePaletteByName) {
  uitest::AccessibleNode button = uitest::ReadAccessible(&m_dialog.m_button, 0);
  EXPECT_EQ(button.role, "PushButton");
  EXPECT_EQ(button.name, "Lock Button");
  EXPECT_EQ(button.value, "red 10, green 20, blue 30");
  // The bus has no place for a value in words: the description says it.
  EXPECT_EQ(button.description, "red 10, green 20, blue 30");
  uitest::AccessibleEvents events;
  m_dialog.m_button.SetColor(RGB(0, 0, 128));
  EXPECT_EQ(uitest::ReadAccessible(&m_dialog.m_button, 0).value, "Dark Blue");
  EXPECT_TRUE(events.Saw("ValueChanged PushButton 'Lock Button'")) << ::testing::PrintToString(events.Lines());

  events.Clear();
  ASSERT_TRUE(m_dialog.m_button.DoAccessibleDefaultAction(CHILDID_SELF));
  uitest::Drain();
  CColorPopup* popup = m_dialog.m_button.GetPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(uitest::ReadAccessible(&m_dialog.m_button, 0).Has("pressed"));
  const uitest::AccessibleNode palette = uitest::ReadAccessible(popup);
  EXPECT_EQ(palette.role, "List");
  EXPECT_EQ(palette.name, "Lock Button");
  ASSERT_EQ(palette.children.size(), static_cast<size_t>(CColorPopup::GetColorCount() + 2))
      << uitest::DumpAccessible(palette);
  EXPECT_EQ(palette.children[0].role, "ListItem");
  EXPECT_EQ(palette.children[0].name, "Automatic");
  const struct {
    size_t child;
    const char* name;
  } names[] = {{1, "Black"}, {6, "Dark Blue"}, {14, "Blue"}, {17, "Red"}, {32, "Gray 25%"}, {40, "White"}};
  for (const auto& n : names) EXPECT_EQ(palette.children[n.child].name, n.name) << n.child;
  EXPECT_EQ(palette.children[41].role, "PushButton");
  EXPECT_EQ(palette.children[41].name, "More Colors . . .");
  // It opens on the current colour.
  EXPECT_TRUE(palette.children[6].Has("checked"));
  EXPECT_TRUE(palette.children[6].Has("focused"));
  EXPECT_TRUE(events.Saw("Focus ListItem 'Dark Blue'")) << ::testing::PrintToString(events.Lines());
  // The arrow moves the mark and the reader follows it.
  events.Clear();
  uitest::Key(popup, VK_RIGHT);
  uitest::Drain();
  EXPECT_TRUE(events.Saw("Focus ListItem 'Indigo'")) << ::testing::PrintToString(events.Lines());
  EXPECT_TRUE(events.Saw("Selection ListItem 'Indigo'")) << ::testing::PrintToString(events.Lines());
  EXPECT_TRUE(uitest::ReadAccessible(popup).children[7].Has("selected"));
  // The reader picks "Blue".
  ASSERT_TRUE(uitest::PressAccessible(popup, 14));
  uitest::Drain();
  EXPECT_EQ(m_dialog.m_button.GetPopup(), nullptr);
  EXPECT_EQ(m_dialog.m_button.GetColor(), RGB(0, 0, 255));
  button = uitest::ReadAccessible(&m_dialog.m_button, 0);
  EXPECT_EQ(button.value, "Blue");
  EXPECT_FALSE(button.Has("pressed"));
}
