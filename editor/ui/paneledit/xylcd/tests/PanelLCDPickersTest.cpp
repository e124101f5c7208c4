// The LCD Display page's own controls on a plain window: the colour
// picker with its popup of each type (cells, mouse, keys, what the parent
// hears) and the font list.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "editor/ui/paneledit/xylcd/PanelLCDColorPicker.h"
#include "editor/ui/paneledit/xylcd/PanelLCDColorPopup.h"
#include "editor/ui/paneledit/xylcd/PanelLCDFontComboBox.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// A window that notes what its picker tells it: message, colour, id.
class PickerHost : public CWnd {
 public:
  // One message as it arrived: the colour comes from WPARAM and the picker's control id from
  // LPARAM.
  struct Note {
    UINT message;
    COLORREF colour;
    int id;
    // Lets whole lists of notes be compared with EXPECT_EQ, order included.
    bool operator==(const Note&) const = default;
  };
  PickerHost() {
    for (UINT m : {WM_LCD_COLOUR_SELCHANGE, WM_LCD_COLOUR_DROPDOWN, WM_LCD_COLOUR_CLOSEUP, WM_LCD_COLOUR_CHOSEN,
                   WM_LCD_COLOUR_SELENDCANCEL})
      MapMessage(m, std::function<LRESULT(WPARAM, LPARAM)>([this, m](WPARAM w, LPARAM l) -> LRESULT {
                   // The message number m is captured by value, so each handler notes its own
                   // message and not the loop's last.
                   notes.push_back({m, static_cast<COLORREF>(w), static_cast<int>(l)});
                   return 0;
                 }));
  }
  // The notes apart from the hot-colour ones.
  std::vector<Note> Closing() const {
    std::vector<Note> out;
    // Drop-down notes are left out as well. The rest keep their order of arrival, which the tests
    // compare.
    for (const Note& n : notes)
      if (n.message != WM_LCD_COLOUR_SELCHANGE && n.message != WM_LCD_COLOUR_DROPDOWN) out.push_back(n);
    return out;
  }
  std::vector<Note> notes;
};

// Puts one colour picker on a host window that records its messages. Tests open the popup through
// Open, drive it with mouse or keys, then look at the picker's state and at the host's notes.
class PanelLCDPickersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    ASSERT_TRUE(m_host.CreateEx(0, nullptr, "Pickers", WS_POPUP | WS_VISIBLE | WS_CAPTION, 100, 100, 300, 200, 0,
                                nullptr));
    // The host must exist by now, as it is the parent. The id 1190 is what the notes are expected
    // to carry.
    ASSERT_TRUE(m_picker.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 90, 30), &m_host, 1190));
  }
  void TearDown() override {
    // The picker is a child window and goes with its host, so a window still visible afterwards
    // was left behind by a test.
    m_host.DestroyWindow();
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  // Type and colour are set before the click that opens the popup, and the queue is drained so
  // that it is up on return. The result is null if none opened, so callers assert on it; once the
  // popup closes, the pointer must not be used again.
  CPanelLCDColorPopup* Open(int nType, COLORREF crColour) {
    m_picker.SetPopupType(nType);
    m_picker.SetColour(crColour);
    uitest::Click(&m_picker);
    uitest::Drain();
    return m_picker.GetPopup();
  }
  PickerHost m_host;
  CPanelLCDColorPicker m_picker;
};

}  // namespace

TEST_F(PanelLCDPickersTest, EachPopupTypeOffersItsColourTable) {
  // Type 0 is a square of 16 by 16 cells, the other two a single column of 16. The first colour
  // also serves as the picker's colour, so cell 0 must come up chosen.
  const struct {
    int type, cells, columns;
    COLORREF first, last;
  } cases[] = {{0, 256, 16, RGB(0, 150, 0), RGB(245, 150, 0)},
               {1, 16, 1, RGB(225, 255, 225), RGB(0, 255, 0)},
               {2, 16, 1, RGB(0, 150, 0), RGB(0, 255, 0)}};
  for (const auto& c : cases) {
    CPanelLCDColorPopup* pPopup = Open(c.type, c.first);
    ASSERT_NE(pPopup, nullptr) << c.type;
    EXPECT_EQ(pPopup->GetCellCount(), c.cells) << c.type;
    EXPECT_EQ(pPopup->GetColumnCount(), c.columns) << c.type;
    EXPECT_EQ(pPopup->GetCellColour(0), c.first) << c.type;
    EXPECT_EQ(pPopup->GetCellColour(c.cells - 1), c.last) << c.type;
    // The picker's colour is the chosen cell.
    EXPECT_EQ(pPopup->GetChosenCell(), 0) << c.type;
    if (c.type == 0) {
      EXPECT_TRUE(uitest::Screenshot(*pPopup, testenv::ArtifactPath("lcd_colour_popup.png").c_str()));
    }
    // Closes the popup so that the next round opens a new one of its own type.
    uitest::Key(pPopup, VK_ESCAPE);
    uitest::Drain();
    EXPECT_EQ(m_picker.GetPopup(), nullptr);
  }
}

TEST_F(PanelLCDPickersTest, AcceptingACellReportsItsColourRowAndColumn) {
  CPanelLCDColorPopup* pPopup = Open(0, RGB(0, 150, 0));
  ASSERT_NE(pPopup, nullptr);
  // Cell 255 is 15 * 16 + 15, hence row 15 and column 15 below.
  uitest::ClickAt(pPopup, pPopup->GetCellRect(255).CenterPoint());
  uitest::Drain();
  EXPECT_EQ(m_picker.GetPopup(), nullptr);
  EXPECT_EQ(m_picker.GetColour(), RGB(245, 150, 0));
  EXPECT_EQ(m_picker.GetChosenRow(), 15);
  EXPECT_EQ(m_picker.GetChosenColumn(), 15);
  const COLORREF amber = RGB(245, 150, 0);
  // The order matters: the popup reports closing before the choice, and both notes already carry
  // the new colour.
  EXPECT_EQ(m_host.Closing(), (std::vector<PickerHost::Note>{{WM_LCD_COLOUR_CLOSEUP, amber, 1190},
                                                              {WM_LCD_COLOUR_CHOSEN, amber, 1190}}));
  EXPECT_EQ(m_host.notes.front().message, WM_LCD_COLOUR_DROPDOWN);
}

TEST_F(PanelLCDPickersTest, TheKeysWalkTheRowsAndEscapeGivesTheColourBack) {
  // From row 0, column 15: Right wraps to row 1, column 0; Down to row 2.
  const COLORREF start = RGB(150 + 7 * 15, 0, 0);
  CPanelLCDColorPopup* pPopup = Open(0, start);
  ASSERT_NE(pPopup, nullptr);
  // The hot cell starts on the chosen one, so the keys walk on from the picker's current colour.
  EXPECT_EQ(pPopup->GetHotCell(), 15);
  uitest::Key(pPopup, VK_RIGHT);
  uitest::Key(pPopup, VK_DOWN);
  // 15 + 1 = 16 by Right, then one row of 16 further by Down: 32, which is row 2, column 0.
  EXPECT_EQ(pPopup->GetHotCell(), 32);
  uitest::Key(pPopup, VK_RETURN);
  uitest::Drain();
  EXPECT_EQ(m_picker.GetChosenRow(), 2);
  EXPECT_EQ(m_picker.GetChosenColumn(), 0);
  // Escape: closed, then cancelled with the colour from before.
  m_host.notes.clear();
  pPopup = Open(0, start);
  ASSERT_NE(pPopup, nullptr);
  // Moves the hot cell off the starting colour, so that Escape has something to give back.
  uitest::Key(pPopup, VK_LEFT);
  uitest::Key(pPopup, VK_ESCAPE);
  uitest::Drain();
  // The closing note already carries the old colour, not that of the hot cell.
  EXPECT_EQ(m_host.Closing(), (std::vector<PickerHost::Note>{{WM_LCD_COLOUR_CLOSEUP, start, 1190},
                                                              {WM_LCD_COLOUR_SELENDCANCEL, start, 1190}}));
  EXPECT_EQ(m_picker.GetColour(), start);
}

TEST_F(PanelLCDPickersTest, AColourOutsideTheTableChoosesNoCellUnlessThereIsACustomButton) {
  CPanelLCDColorPopup* pPopup = Open(2, RGB(1, 2, 3));
  ASSERT_NE(pPopup, nullptr);
  EXPECT_EQ(pPopup->GetChosenCell(), CPanelLCDColorPopup::kNoCell);
  uitest::Key(pPopup, VK_ESCAPE);
  uitest::Drain();
  // With a custom button, that button; accepting it asks the colour dialog.
  m_picker.SetCustomText("More...");
  pPopup = Open(2, RGB(1, 2, 3));
  ASSERT_NE(pPopup, nullptr);
  EXPECT_EQ(pPopup->GetChosenCell(), CPanelLCDColorPopup::kCustomCell);
  uitest::ModalScript script;
  // Queued before the click, because the colour dialog is modal and holds up the code that raises
  // it. The string is hex, two digits each for red, green and blue.
  script.ColorDialog("102030");
  uitest::ClickAt(pPopup, pPopup->GetCellRect(CPanelLCDColorPopup::kCustomCell).CenterPoint());
  uitest::Drain();
  EXPECT_EQ(m_picker.GetColour(), RGB(0x10, 0x20, 0x30));
  ASSERT_FALSE(m_host.Closing().empty());
  // Looks at the last note alone, as those from the first popup's Escape are still in the list.
  EXPECT_EQ(m_host.Closing().back().message, WM_LCD_COLOUR_CHOSEN);
}

// A screen reader hears the picker's colour as the LED levels its popup
// names it by (its parts when no cell has it), and the popup as a list of
// those names that follows the hot cell; the reader's press accepts.
TEST_F(PanelLCDPickersTest, AReaderHearsTheLevelsOfTheColourAndWalksTheCellsByThem) {
  // Levels count steps through the table. Type 1 goes from 225 down to 0 in 15 steps of 15, so 150
  // is brightness 5; type 2 goes from 150 up to 255 in steps of 7, so 171 is level 3. The last
  // colour is in no cell and is read out by its parts.
  const struct {
    int type;
    COLORREF colour;
    const char* value;
  } cases[] = {{0, RGB(0, 150, 0), "red level 0, green level 0"},
               {0, RGB(245, 150, 0), "red level 15, green level 15"},
               {1, RGB(150, 255, 150), "brightness 5"},
               {2, RGB(0, 150 + 7 * 3, 0), "green level 3"},
               {0, RGB(1, 2, 3), "red 1, green 2, blue 3"}};
  for (const auto& c : cases) {
    m_picker.SetPopupType(c.type);
    m_picker.SetColour(c.colour);
    const uitest::AccessibleNode picker = uitest::ReadAccessible(&m_picker, 0);
    EXPECT_EQ(picker.role, "PushButton");
    EXPECT_EQ(picker.value, c.value) << c.type;
  }
  m_picker.SetDefaultText("Default");
  m_picker.SetColour(kLCDDefaultColour);
  EXPECT_EQ(uitest::ReadAccessible(&m_picker, 0).value, "Default");
  m_picker.SetDefaultText("");

  // Recording starts before the popup opens, so that the focus event of its first hot cell is
  // caught.
  uitest::AccessibleEvents events;
  // Works out to RGB(209, 92, 0), the colour of cell 35 = 2 * 16 + 3. The row gives the green
  // level and the column the red one.
  CPanelLCDColorPopup* pPopup = Open(0, RGB(200 + 3 * 3, 90 + 10 * 2 - 6 * 3, 0));
  ASSERT_NE(pPopup, nullptr);
  EXPECT_TRUE(uitest::ReadAccessible(&m_picker, 0).Has("pressed"));
  const uitest::AccessibleNode list = uitest::ReadAccessible(pPopup);
  EXPECT_EQ(list.role, "List");
  ASSERT_EQ(list.children.size(), 256u) << uitest::DumpAccessible(list);
  EXPECT_EQ(list.children[0].name, "red level 0, green level 0");
  EXPECT_EQ(list.children[35].name, "red level 3, green level 2");
  EXPECT_TRUE(list.children[35].Has("checked"));
  EXPECT_TRUE(list.children[35].Has("focused"));
  EXPECT_TRUE(events.Saw("Focus ListItem 'red level 3, green level 2'")) << ::testing::PrintToString(events.Lines());
  // Cleared before each step, so an event from an earlier one cannot satisfy the next check.
  events.Clear();
  uitest::Key(pPopup, VK_DOWN);
  uitest::Drain();
  // Down adds a row, from cell 35 to 51: green goes from 2 to 3 and red stays at 3.
  EXPECT_TRUE(events.Saw("Focus ListItem 'red level 3, green level 3'")) << ::testing::PrintToString(events.Lines());
  EXPECT_TRUE(events.Saw("Selection ListItem 'red level 3, green level 3'"))
      << ::testing::PrintToString(events.Lines());
  events.Clear();
  // Cell 71, row 4 and column 7, so the name to expect afterwards is red level 7, green level 4.
  // The press closes the popup just as a mouse click does.
  ASSERT_TRUE(uitest::PressAccessible(pPopup, 16 * 4 + 7));
  uitest::Drain();
  EXPECT_EQ(m_picker.GetPopup(), nullptr);
  EXPECT_EQ(m_picker.GetChosenRow(), 4);
  EXPECT_EQ(m_picker.GetChosenColumn(), 7);
  const uitest::AccessibleNode picked = uitest::ReadAccessible(&m_picker, 0);
  EXPECT_EQ(picked.value, "red level 7, green level 4");
  EXPECT_FALSE(picked.Has("pressed"));
  EXPECT_TRUE(events.Saw("ValueChanged PushButton ''")) << ::testing::PrintToString(events.Lines());
}

TEST_F(PanelLCDPickersTest, TheFontListHoldsTheDefaultFontAndTheInstalledFamilies) {
  CPanelLCDFontComboBox fonts;
  ASSERT_TRUE(fonts.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(10, 50, 200, 250), &m_host, 437));
  fonts.FillFonts();
  EXPECT_TRUE(fonts.IsFilled());
  CString first;
  fonts.GetLBText(0, first);
  EXPECT_EQ(first, CString("Default Font"));
  // The default entry has no item data, whereas an installed family has some; that tells the two
  // apart without comparing texts.
  EXPECT_EQ(fonts.GetItemDataPtr(0), nullptr);
  const int nDejaVu = fonts.FindStringExact(-1, "DejaVu Sans");
  // Above 0 rules out both the default entry and the -1 of a failed search. DejaVu Sans must
  // therefore be installed where the test runs, and the assert stops before a bad index is used.
  ASSERT_GT(nDejaVu, 0);
  EXPECT_NE(fonts.GetItemDataPtr(nDejaVu), nullptr);
  // Filled again, nothing doubles.
  const int nCount = fonts.GetCount();
  fonts.FillFonts();
  EXPECT_EQ(fonts.GetCount(), nCount);
  fonts.SetCurSel(nDejaVu);
  EXPECT_TRUE(uitest::Screenshot(m_host, testenv::ArtifactPath("lcd_font_list.png").c_str()));
}
