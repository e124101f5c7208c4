// The hot-spot window as a user drives it with the mouse: notifications,
// tool tips and selection outside edit mode; the tracker, the picture area
// and the context menu in edit mode; the rounding of its geometry and its
// stored form. Pictures of both modes go to the artifacts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "editor/base/support/StoredRecord.h"
#include "editor/model/panels/NX_HotSpot.h"
#include "editor/model/panels/NX_RelativePoint.h"
#include "editor/ui/hotspots/NX_HotSpotManager.h"
#include "editor/ui/paneledit/buttons/HotSpotProp.h"
#include "platform/core/Archive.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using M = CNX_HotSpotManager;

// A copy of one notification. The text goes into a std::string because the sender's record is gone
// once the call returns. What id holds depends on the message: the hot spot's id for a selection,
// the sender's control ID for a tool-tip request, -1 for the mouse messages.
struct Note {
  UINT message;
  std::string name;
  int id;
  int x, y;
};

// The owner of the window: keeps every notification and answers tool-tip
// requests with "Tip: <name>" (none for a hot spot named "quiet").
class Host : public CWnd {
 public:
  // Grows until a test clears it; tests clear it before a step so that Count and Last see that
  // step's messages and not those of the setup.
  std::vector<Note> notes;
  int Count(UINT message) const {
    int n = 0;
    for (const Note& note : notes) n += note.message == message ? 1 : 0;
    return n;
  }
  // Searches from the newest note backwards. The pointer goes into the vector, so it holds only
  // until the next notification or clear(); nullptr means the message did not come.
  const Note* Last(UINT message) const {
    for (auto it = notes.rbegin(); it != notes.rend(); ++it)
      if (it->message == message) return &*it;
    return nullptr;
  }

 protected:
  // Handles the six notifications itself with result 0 and passes other messages on to CWnd, so
  // the host still behaves as an ordinary window.
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    switch (message) {
      case M::WM_HOTSPOT_MOUSEMOVE:
      case M::WM_HOTSPOT_LBUTTONDOWN:
      case M::WM_HOTSPOT_LBUTTONDBLCLK: {
        const auto* r = reinterpret_cast<const HotSpotMouseRecord*>(lParam);
        notes.push_back({message, r->szName, -1, r->x, r->y});
        break;
      }
      case M::WM_HOTSPOT_SELECTED: {
        const auto* r = reinterpret_cast<const HotSpotSelectRecord*>(lParam);
        notes.push_back({message, r->szName, r->nId, r->x, r->y});
        break;
      }
      case M::WM_HOTSPOT_TOOLTIP: {
        auto* r = reinterpret_cast<HotSpotToolTipRecord*>(lParam);
        notes.push_back({message, r->szName, static_cast<int>(wParam), 0, 0});
        // For "quiet" pszText is left as it came, which is how a parent gives no text. Otherwise
        // the buffer must come from malloc, because the window frees it; snprintf cuts the text to
        // nMaxLength bytes including the terminator.
        if (std::strcmp(r->szName, "quiet") != 0) {
          const std::string text = std::string("Tip: ") + r->szName;
          r->pszText = static_cast<char*>(std::malloc(static_cast<size_t>(r->nMaxLength)));
          std::snprintf(r->pszText, static_cast<size_t>(r->nMaxLength), "%s", text.c_str());
        }
        break;
      }
      case M::WM_HOTSPOT_PAINTED: notes.push_back({message, "", 0, 0, 0}); break;
      default: return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
    *pResult = 0;
    return TRUE;
  }
};

// A 64 x 48 picture of colour bands, written as a 24-bit bitmap file.
std::string WritePicture() {
  // In the test's own folder: another test program run at the same time
  // writes its own.
  const std::string path = testenv::MakeTempDir("hotspot") + "/picture.bmp";
  // A row is 64 * 3 = 192 bytes, already a multiple of four, so the rows need no padding. The file
  // is 54 + 192 * 48 = 9270 bytes. Another width may need padding here and in the offsets below.
  const int w = 64, h = 48, row = w * 3;
  std::vector<unsigned char> file(54 + static_cast<size_t>(row * h));
  // Writes the lowest byte first, as the bitmap format wants, whatever the byte order of the
  // machine.
  auto put32 = [&](size_t at, unsigned v) { for (int i = 0; i < 4; ++i) file[at + i] = static_cast<unsigned char>(v >> (8 * i)); };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, static_cast<unsigned>(file.size()));
  // The pixels start after the 14-byte file header and the 40-byte info header. Fields not set
  // here stay zero from the vector, among them the compression, which means plain pixels.
  put32(10, 54);
  put32(14, 40);
  put32(18, w);
  // A positive height means the rows are stored bottom up, so y = 0 in the loop below is the
  // lowest row of the picture.
  put32(22, h);
  file[26] = 1;
  file[28] = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* p = &file[54 + static_cast<size_t>(y * row + x * 3)];
      // Bytes are in the order blue, green, red. The largest values are 40 + 63 * 3 = 229 and 60 +
      // 47 * 3 = 201, so nothing wraps. Red alternates in 8 x 8 squares: x = 8, y = 0 gives 1 % 2,
      // hence 120.
      p[0] = static_cast<unsigned char>(40 + x * 3);
      p[1] = static_cast<unsigned char>(60 + y * 3);
      p[2] = static_cast<unsigned char>((x / 8 + y / 8) % 2 ? 120 : 30);
    }
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a caller can load it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                              static_cast<std::streamsize>(file.size()));
  return path;
}

// Gives each test a visible 400 x 300 host whose client area the hot-spot window fills from (0,
// 0), with four hot spots in a fixed order. The pixel positions in the tests rest on these sizes,
// and the ids and list positions on that order.
class HotSpotWindowTest : public ::testing::Test {
 protected:
  static constexpr int kId = 700;

  void SetUp() override {
    uitest::InitUi();
    // The popup has no border or caption style, so its client area is the full 420 - 20 = 400 by
    // 320 - 20 = 300 pixels.
    ASSERT_TRUE(host.CreateEx(0, nullptr, "Hot spots", WS_POPUP | WS_VISIBLE, CRect(20, 20, 420, 320), nullptr, 0));
    ASSERT_TRUE(window.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, kId));
    window.ResetToolTips(SW_SHOW);
    picture = WritePicture();
    ASSERT_TRUE(window.SetBackgroundImage(picture.c_str()));
    window.SetSelectionColor(RGB(250, 0, 0));
    window.SetSelectionPenWidth(3);
    window.SetSelectionMargin(1);
    // Off by default; without it the window would send no paint notification for the tests to
    // count.
    window.SetPaintNotify(TRUE);
    // Picture area (40, 30, 360, 270): 320 x 240 pixels.
    Add("outer", 0.0, 0.0, 0.5, 0.5);     // (40, 30, 200, 150)
    // Second in the list, after the hot spot that encloses it, so a mouse position inside both
    // belongs to "outer". Swapping the two changes what several tests expect.
    Add("inner", 0.1, 0.1, 0.3, 0.3);     // inside outer
    Add("other", 0.6, 0.0, 0.9, 0.3);     // (232, 30, 328, 102)
    // The one hot spot here that can be pressed but not selected. The others keep the default,
    // which allows selection.
    CNX_HotSpot* plain = Add("plain", 0.6, 0.6, 0.9, 0.9);  // (232, 174, 328, 246)
    plain->SetSelectable(FALSE);
    uitest::Drain();
  }
  // The child window goes before its parent. The picture file is removed last, since windows read
  // back from a record during a test load it again by its path.
  void TearDown() override {
    window.DestroyWindow();
    host.DestroyWindow();
    std::remove(picture.c_str());
  }
  // The hot spot is handed to the list, which gives it the next position. The returned pointer is
  // for looking at it and must not be used once the hot spot has been removed.
  CNX_HotSpot* Add(const char* name, double l, double t, double r, double b) {
    auto* hotSpot = new CNX_HotSpot;
    hotSpot->SetName(name);
    hotSpot->SetRect(CNX_RelativeRect(l, t, r, b));
    window.GetHotSpotList().AddHotSpot(hotSpot);
    return hotSpot;
  }
  // The first hot spot with the name, or nullptr. Tests also use the nullptr to show that a hot
  // spot is gone.
  CNX_HotSpot* Find(const char* name) {
    for (int i = 0; i < window.GetHotSpotList().GetCount(); ++i)
      if (window.GetHotSpotList().GetAt(i)->GetName() == name) return window.GetHotSpotList().GetAt(i);
    return nullptr;
  }
  void Picture(const char* file) { EXPECT_TRUE(uitest::Screenshot(host, testenv::ArtifactPath(file).c_str())); }
  // Right-clicks and picks a context-menu command; the command's dialogs
  // follow from the script.
  void ContextCommand(CPoint at, UINT command, const std::function<void(uitest::ModalScript&)>& dialogs = {}) {
    // The script has to exist before the click, because the menu and the dialogs run while the
    // click is being handled. The menu choice is queued ahead of the dialogs it opens, and Drain
    // comes before the script goes out of scope.
    uitest::ModalScript script;
    script.Menu(command);
    if (dialogs) dialogs(script);
    uitest::MouseMove(&window, at);
    uitest::ClickAt(&window, at, uitest::Button::Right);
    uitest::Drain();
  }
  // A dialog answer for the script: a null name leaves the field as it is, and ok = false presses
  // Cancel. The pointer itself is captured, so the name must live until the dialog has run; string
  // literals do.
  static std::function<void(CDialog&)> Answer(const char* name, bool ok = true) {
    return [name, ok](CDialog& d) {
      if (name) uitest::Retype(d, HotSpotProp::IDC_NAME, name);
      uitest::Click(d, ok ? IDOK : IDCANCEL);
    };
  }

  Host host;
  M window;
  std::string picture;
};

TEST(HotSpotGeometry, RoundingOfFractions) {
  struct Case {
    double f;
    int e;
    int pixels;
  };
  // The half is added before cutting: 0.5 * 3 + 0.5 = 2.0 gives 2, 0.25 * 2 + 0.5 = 1.0 gives 1,
  // but 0.2 * 2 + 0.5 = 0.9 gives 0. A full extent stays itself: 7.5 gives 7.
  const Case cases[] = {{0.5, 3, 2}, {0.25, 2, 1}, {0.2, 2, 0}, {0.1, 400, 40}, {0.9, 300, 270}, {1.0, 7, 7}, {0.0, 9, 0}};
  for (const Case& c : cases) EXPECT_EQ(M::Scale(c.f, c.e), c.pixels) << c.f << " x " << c.e;
}

TEST_F(HotSpotWindowTest, PictureAreaAndWindowFractionsRound) {
  CRect rc;
  // The fixture sets no picture area, so this is the default one: 0.1 to 0.9 of 400 x 300.
  window.WindowFractionsToClient(window.GetPictureArea(), rc);
  EXPECT_EQ(rc, CRect(40, 30, 360, 270));
  // Offsets are taken within the 320 x 240 area and then moved by its corner: left 40 + 0.1 * 320
  // = 72, top 30 + 0.1 * 240 = 54, right 40 + 96 = 136, bottom 30 + 72 = 102.
  window.RelativeToClientRect(CNX_RelativeRect(0.1, 0.1, 0.3, 0.3), rc);
  EXPECT_EQ(rc, CRect(72, 54, 136, 102));
  CNX_RelativePoint rel;
  // The way back subtracts the corner first: (200 - 40) / 320 and (150 - 30) / 240 are both 0.5.
  window.ClientToRelativePoint(CPoint(200, 150), rel);
  EXPECT_DOUBLE_EQ(rel.GetX(), 0.5);
  EXPECT_DOUBLE_EQ(rel.GetY(), 0.5);
  CNX_RelativeRect fractions;
  // Window fractions ignore the picture area: 100 / 400, 75 / 300, 300 / 400 and 150 / 300.
  window.ClientToWindowFractions(CRect(100, 75, 300, 150), fractions);
  EXPECT_TRUE(fractions == CNX_RelativeRect(0.25, 0.25, 0.75, 0.5));
}

TEST_F(HotSpotWindowTest, NormalModeEdgeCases) {
  struct Step {
    const char* what;
    CPoint at;
    int action;  // 0 move, 1 click, 2 double click
    const char* hovered;
    UINT expectSent;   // a notification this step sends (0: none)
    UINT expectNone;   // a notification this step must not send
    const char* selected;
    const char* tip;
  };
  // The steps run on one window and build on each other: the selection made in one is still
  // expected in later ones, so their order matters. The point (100, 80) lies in both "outer" and
  // "inner"; (20, 20) lies left of and above the picture area.
  const Step steps[] = {
      {"nested hot spots: the first in list order wins", {100, 80}, 0, "outer", M::WM_HOTSPOT_MOUSEMOVE, 0, nullptr, "Tip: outer"},
      {"moving to another hot spot asks the tip again", {280, 60}, 0, "other", M::WM_HOTSPOT_TOOLTIP, 0, nullptr, "Tip: other"},
      {"a click on a non-selectable hot spot", {280, 200}, 1, "plain", M::WM_HOTSPOT_LBUTTONDOWN, M::WM_HOTSPOT_SELECTED, nullptr, "Tip: plain"},
      {"a click on a selectable hot spot selects it", {100, 80}, 1, "outer", M::WM_HOTSPOT_SELECTED, 0, "outer", "Tip: outer"},
      {"a double click", {280, 60}, 2, "other", M::WM_HOTSPOT_LBUTTONDBLCLK, 0, "other", "Tip: other"},
      {"leaving every hot spot switches the tip off", {20, 20}, 0, nullptr, 0, M::WM_HOTSPOT_MOUSEMOVE, "other", ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    host.notes.clear();
    // Each step moves the mouse first, so the hovered hot spot and its tip are settled before a
    // button goes down.
    uitest::MouseMove(&window, s.at);
    if (s.action == 1) uitest::ClickAt(&window, s.at);
    if (s.action == 2) uitest::DoubleClickAt(&window, s.at);
    uitest::Drain();
    const CNX_HotSpot* hovered = window.GetHoveredHotSpot();
    EXPECT_STREQ(hovered ? hovered->GetName().GetString() : "", s.hovered ? s.hovered : "");
    if (s.expectSent) {
      const Note* note = host.Last(s.expectSent);
      ASSERT_NE(note, nullptr);
      EXPECT_EQ(note->name, s.hovered);
      // A tool-tip request carries no position, and the host notes 0, 0 for it, so there is
      // nothing to compare.
      if (s.expectSent != M::WM_HOTSPOT_TOOLTIP) {
        EXPECT_EQ(note->x, s.at.x);
        EXPECT_EQ(note->y, s.at.y);
      }
    }
    if (s.expectNone) {
      EXPECT_EQ(host.Count(s.expectNone), 0);
    }
    const CNX_HotSpot* selected = window.GetSelectedHotSpot();
    EXPECT_STREQ(selected ? selected->GetName().GetString() : "", s.selected ? s.selected : "");
    EXPECT_STREQ(window.GetToolTipText(), s.tip);
  }
  const Note* selection = nullptr;
  // "other" is still selected after the table, so this click changes the selection and must be
  // reported again.
  host.notes.clear();
  uitest::MouseMove(&window, CPoint(100, 80));
  uitest::ClickAt(&window, CPoint(100, 80));
  selection = host.Last(M::WM_HOTSPOT_SELECTED);
  ASSERT_NE(selection, nullptr);
  // "outer" was added first, and ids count from 0 in list order.
  EXPECT_EQ(selection->id, 0);
  // UpdateWindow paints before it returns, so the paint notification can be counted at once.
  window.Invalidate();
  window.UpdateWindow();
  EXPECT_GT(host.Count(M::WM_HOTSPOT_PAINTED), 0);
  Picture("hotspot-window-normal.png");
}

TEST_F(HotSpotWindowTest, SwitchesAndSelectionByName) {
  CNX_HotSpot* quiet = Add("quiet", 0.0, 0.6, 0.2, 0.9);  // (40, 174, 104, 246)
  // The switch silences the mouse and selection notifications, but the hot spot is still selected
  // and its tool tip is still asked for.
  quiet->SetNotifyEnabled(FALSE);
  host.notes.clear();
  uitest::MouseMove(&window, CPoint(70, 200));
  uitest::ClickAt(&window, CPoint(70, 200));
  EXPECT_EQ(host.Count(M::WM_HOTSPOT_MOUSEMOVE), 0);
  EXPECT_EQ(host.Count(M::WM_HOTSPOT_SELECTED), 0) << "selected, but its notify switch is off";
  EXPECT_EQ(window.GetSelectedHotSpot(), quiet);
  // Exactly one request for a move and a click: staying on the same hot spot does not ask again.
  EXPECT_EQ(host.Count(M::WM_HOTSPOT_TOOLTIP), 1);
  EXPECT_STREQ(window.GetToolTipText(), "") << "a parent that gives no text switches the tip off";

  window.SelectHotSpotByName("nowhere", TRUE, TRUE);
  EXPECT_STREQ(window.GetSelectedHotSpot()->GetName(), "outer") << "an unknown name selects the first";
  // Id 2 is the third hot spot added. The step also gives the next two a selection that differs
  // from the first hot spot.
  window.SelectHotSpotById(2, TRUE, TRUE);
  EXPECT_STREQ(window.GetSelectedHotSpot()->GetName(), "other");
  // With bSelect FALSE the call clears the selection only when it names the selected hot spot, as
  // this pair of calls shows.
  window.SelectHotSpotByName("outer", FALSE, TRUE);
  EXPECT_STREQ(window.GetSelectedHotSpot()->GetName(), "other") << "another name leaves the selection";
  window.SelectHotSpotByName("other", FALSE, TRUE);
  EXPECT_EQ(window.GetSelectedHotSpot(), nullptr);
}

// A screen reader reads the picture with each hot spot a button named by
// its name, the parent's tool tip its description; a reader's press picks
// the hot spot as a click does, and the selection is announced.
TEST_F(HotSpotWindowTest, AReaderReadsEachHotSpotByNameAndPicksIt) {
  // This local hides the fixture's picture path inside the test.
  const uitest::AccessibleNode picture = uitest::ReadAccessible(&window);
  EXPECT_EQ(picture.role, "Graphic");
  // The hot spots come first, then the window's own children (its tip).
  ASSERT_GE(picture.children.size(), 4u) << uitest::DumpAccessible(picture);
  EXPECT_EQ(uitest::FindAllAccessible(picture, "PushButton").size(), 4u) << uitest::DumpAccessible(picture);
  const char* names[] = {"outer", "inner", "other", "plain"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(picture.children[static_cast<size_t>(i)].role, "PushButton");
    EXPECT_EQ(picture.children[static_cast<size_t>(i)].name, names[i]);
    EXPECT_EQ(picture.children[static_cast<size_t>(i)].description, std::string("Tip: ") + names[i]);
  }
  // Made before the press, so that the selection event falls within what it records.
  uitest::AccessibleEvents events;
  // The index is the list position counted from 0, so 2 is "other".
  ASSERT_TRUE(uitest::PressAccessible(&window, 2));
  uitest::Drain();
  ASSERT_NE(window.GetSelectedHotSpot(), nullptr);
  EXPECT_STREQ(window.GetSelectedHotSpot()->GetName(), "other");
  EXPECT_TRUE(events.Saw("Selection PushButton 'other'")) << ::testing::PrintToString(events.Lines());
  EXPECT_TRUE(uitest::ReadAccessible(&window).children[2].Has("selected"));
}

// A reader's press goes to the hot spot pressed, even where its middle
// lies inside another one listed before it.
TEST_F(HotSpotWindowTest, AReadersPressPicksANestedHotSpotNotTheOneAroundIt) {
  // The middle of "inner" is (104, 78), which is also inside "outer". A mouse click there would
  // pick "outer", so the press has to act on the hot spot itself and not search by position.
  ASSERT_TRUE(uitest::PressAccessible(&window, 1));
  uitest::Drain();
  ASSERT_NE(window.GetSelectedHotSpot(), nullptr);
  EXPECT_STREQ(window.GetSelectedHotSpot()->GetName(), "inner");
  ASSERT_NE(host.Last(M::WM_HOTSPOT_SELECTED), nullptr);
  EXPECT_EQ(host.Last(M::WM_HOTSPOT_SELECTED)->name, "inner");
}

// The keyboard walks the hot spots: the focus comes to the selected one
// (the first without), arrows, Home, End, Tab and Shift+Tab move it and
// each move is announced; Space and Enter click the hot spot as the mouse
// does; Tab past the last one is left to the dialog.
TEST_F(HotSpotWindowTest, TheKeyboardWalksTheHotSpotsAndClicksThem) {
  // The fixture created the window without this style, so the window has added it by itself.
  EXPECT_TRUE(window.GetStyle() & WS_TABSTOP);
  // The picture may have taken the focus as its window opened.
  host.SetFocus();
  uitest::Drain();
  // Recording starts while the host has the focus; otherwise setting the focus below might change
  // nothing and announce nothing.
  uitest::AccessibleEvents events;
  window.SetFocus();
  uitest::Drain();
  ASSERT_EQ(CWnd::GetFocus(), &window);
  // Nothing is selected yet, so the walk starts on the first hot spot.
  EXPECT_EQ(window.GetFocusedHotSpot(), 0);
  EXPECT_TRUE(events.Saw("Focus PushButton 'outer'")) << ::testing::PrintToString(events.Lines());
  EXPECT_TRUE(uitest::ReadAccessible(&window).children[0].Has("focused"));
  // Starts from position 0. VK_RIGHT at 3 and VK_LEFT at 0 stay put, so the arrows do not wrap
  // round. The last step must end on 1, because the Space key below is meant for "inner".
  const struct {
    UINT key;
    UINT mods;
    int focus;
  } walk[] = {{VK_RIGHT, 0, 1}, {VK_DOWN, 0, 2}, {VK_END, 0, 3}, {VK_RIGHT, 0, 3}, {VK_TAB, MK_SHIFT, 2},
              {VK_UP, 0, 1},    {VK_HOME, 0, 0}, {VK_LEFT, 0, 0}, {VK_TAB, 0, 1}};
  for (const auto& step : walk) {
    events.Clear();
    uitest::Key(&window, step.key, step.mods);
    uitest::Drain();
    // Tab in the middle of the list must not carry the focus to another window.
    ASSERT_EQ(CWnd::GetFocus(), &window) << step.key;
    EXPECT_EQ(window.GetFocusedHotSpot(), step.focus) << step.key;
    const uitest::AccessibleNode tree = uitest::ReadAccessible(&window);
    const std::string name = tree.children[static_cast<size_t>(step.focus)].name;
    EXPECT_TRUE(tree.children[static_cast<size_t>(step.focus)].Has("focused")) << step.key;
    // No event at all is accepted too, as for the steps at either end, where the focus does not
    // move.
    EXPECT_TRUE(events.Lines().empty() || events.Saw("Focus PushButton '" + name + "'"))
        << ::testing::PrintToString(events.Lines());
  }
  // Walking moves the focus and leaves the selection alone.
  EXPECT_EQ(window.GetSelectedHotSpot(), nullptr);
  // Space clicks "inner": pressed, then selected, as the mouse's click.
  host.notes.clear();
  events.Clear();
  uitest::Key(&window, VK_SPACE);
  uitest::Drain();
  ASSERT_NE(window.GetSelectedHotSpot(), nullptr);
  EXPECT_STREQ(window.GetSelectedHotSpot()->GetName(), "inner");
  ASSERT_EQ(host.Count(M::WM_HOTSPOT_LBUTTONDOWN), 1);
  EXPECT_EQ(host.Last(M::WM_HOTSPOT_LBUTTONDOWN)->name, "inner");
  ASSERT_EQ(host.Count(M::WM_HOTSPOT_SELECTED), 1);
  EXPECT_EQ(host.Last(M::WM_HOTSPOT_SELECTED)->name, "inner");
  EXPECT_TRUE(events.Saw("Selection PushButton 'inner'")) << ::testing::PrintToString(events.Lines());
  Picture("hotspots-keyboard-focus.png");
  // Enter on a hot spot that cannot be selected presses it and leaves the
  // selection where it was.
  uitest::Key(&window, VK_END);
  host.notes.clear();
  uitest::Key(&window, VK_RETURN);
  uitest::Drain();
  EXPECT_EQ(host.Count(M::WM_HOTSPOT_LBUTTONDOWN), 1);
  EXPECT_EQ(host.Count(M::WM_HOTSPOT_SELECTED), 0);
  EXPECT_STREQ(window.GetSelectedHotSpot()->GetName(), "inner");
  // Past the last hot spot Tab is not the picture's.
  EXPECT_FALSE(window.PreTranslateMessage(nullptr));
  // Built by hand to see the return value: TRUE would mean that the picture has taken the key. The
  // keyboard is on position 3, the last one, so Tab is left for others and the position stays.
  MSG tab{window.m_hWnd, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
  EXPECT_FALSE(window.PreTranslateMessage(&tab));
  EXPECT_EQ(window.GetFocusedHotSpot(), 3);
  // In edit mode the keys are the tracker's, not the walk's.
  window.SetEditMode(TRUE);
  // From position 3 this key would move to 2 outside edit mode, so FALSE here is due to edit mode.
  MSG left{window.m_hWnd, WM_KEYDOWN, VK_LEFT, 0, 0, {0, 0}};
  EXPECT_FALSE(window.PreTranslateMessage(&left));
  window.SetEditMode(FALSE);
  // Emptied, the picture has nothing to walk.
  window.RemoveAllHotSpots();
  // Edit mode is off again, so the same key is now refused because there is no hot spot left.
  EXPECT_EQ(window.GetFocusedHotSpot(), -1);
  EXPECT_FALSE(window.PreTranslateMessage(&left));
}

TEST_F(HotSpotWindowTest, EditModeTrackerKeepsHotSpotsInTheAreaAndTheAreaInTheWindow) {
  window.SetEditMode(TRUE);
  host.notes.clear();
  // Framing a hot spot takes a press and a release on it.
  uitest::MouseMove(&window, CPoint(280, 60));
  uitest::ClickAt(&window, CPoint(280, 60));
  // The frame lies kTrackerInset = 5 pixels inside the hot spot: (232, 30, 328, 102) becomes (237,
  // 35, 323, 97).
  EXPECT_EQ(window.GetTrackedRect(), CRect(237, 35, 323, 97));
  EXPECT_EQ(host.Count(M::WM_HOTSPOT_MOUSEMOVE) + host.Count(M::WM_HOTSPOT_LBUTTONDOWN), 0)
      << "no mouse notifications in edit mode";
  // Over a handle the tracker shows its resize cursor, inside it the move cursor.
  uitest::MouseMove(&window, CPoint(234, 32));
  // The point (234, 32) is 3 pixels outside the frame's top left corner, where that corner's
  // handle lies, hence the diagonal arrow.
  EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_SIZENWSE));
  uitest::MouseMove(&window, CPoint(280, 60));
  EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_SIZEALL));
  // A copy, so the drag below cannot change what it is compared with.
  const CNX_RelativeRect before = Find("other")->GetRect();
  {
    // The script supplies the end of the drag and must be in place before the button goes down,
    // because tracking runs while the press is handled. The block ends it before the next drag
    // sets up its own.
    uitest::ModalScript script;
    script.Track(CPoint(280, 20));  // 40 up: the top leaves the picture area
    uitest::MouseDown(&window, CPoint(280, 60));
    uitest::Drain();
  }
  // The top would land at 30 - 40 = -10, above the area's 30. The move is refused as a whole, not
  // cut to fit, and the frame returns to where it was.
  EXPECT_TRUE(Find("other")->GetRect() == before);
  EXPECT_EQ(window.GetTrackedRect(), CRect(237, 35, 323, 97));
  {
    uitest::ModalScript script;
    script.Track(CPoint(290, 70));
    uitest::MouseDown(&window, CPoint(280, 60));
    uitest::Drain();
  }
  // A move by (10, 10) shifts the frame, and the hot spot with it, to (242, 40, 338, 112). Less
  // the area's corner that is 202, 10, 298 and 82 pixels of 320 x 240.
  EXPECT_EQ(window.GetTrackedRect(), CRect(247, 45, 333, 107));
  EXPECT_TRUE(Find("other")->GetRect() == CNX_RelativeRect(202.0 / 320, 10.0 / 240, 298.0 / 320, 82.0 / 240));

  // Off every hot spot the button-up frames the picture area.
  uitest::MouseMove(&window, CPoint(150, 220));
  uitest::ClickAt(&window, CPoint(150, 220));
  // The picture area is framed without the inset that hot spots get.
  EXPECT_EQ(window.GetTrackedRect(), CRect(40, 30, 360, 270));
  {
    uitest::ModalScript script;
    script.Track(CPoint(250, 220));  // 100 right: beyond the client rectangle
    uitest::MouseDown(&window, CPoint(150, 220));
    uitest::Drain();
  }
  // The right edge would reach 360 + 100 = 460, beyond the client's 400, so the area keeps its
  // fractions.
  EXPECT_TRUE(window.GetPictureArea() == CNX_RelativeRect(0.1, 0.1, 0.9, 0.9));
  {
    uitest::ModalScript script;
    script.Track(CPoint(130, 230));
    uitest::MouseDown(&window, CPoint(150, 220));
    uitest::Drain();
  }
  // A move by (-20, 10) gives (20, 40, 340, 280), stored as fractions of the 400 x 300 client: 20
  // / 400 = 0.05 and 340 / 400 = 0.85.
  EXPECT_TRUE(window.GetPictureArea() == CNX_RelativeRect(0.05, 40.0 / 300, 0.85, 280.0 / 300));
  uitest::Drain();
  Picture("hotspot-window-edit.png");
}

TEST_F(HotSpotWindowTest, ContextMenuAddsEditsAndDeletesWithUniqueNames) {
  window.SetEditMode(TRUE);
  const CPoint empty(120, 220);  // in the picture area, on no hot spot
  {
    SCOPED_TRACE("a duplicate name reopens the dialog until it is unique");
    ContextCommand(empty, M::ID_ADD_HOTSPOT, [](uitest::ModalScript& script) {
    script.Dialog(HotSpotProp::IDD, [](CDialog& d) {
      EXPECT_STREQ(uitest::Text(d, HotSpotProp::IDC_NAME), "") << "a fresh dialog";
      EXPECT_FALSE(uitest::Checked(d, HotSpotProp::IDC_SELECTABLE));
      uitest::Retype(d, HotSpotProp::IDC_NAME, "outer");
      uitest::Tick(d, HotSpotProp::IDC_SELECTABLE, true);
      uitest::Click(d, IDOK);
    });
    // The refused values come back, the ticked box included, so the user has to change just the
    // name.
    script.Dialog(HotSpotProp::IDD, [](CDialog& d) {
      EXPECT_STREQ(uitest::Text(d, HotSpotProp::IDC_NAME), "outer") << "filled with the new hot spot's values";
      EXPECT_TRUE(uitest::Checked(d, HotSpotProp::IDC_SELECTABLE));
      uitest::Retype(d, HotSpotProp::IDC_NAME, "fresh");
      uitest::Click(d, IDOK);
    });
    });
  }
  CNX_HotSpot* fresh = Find("fresh");
  ASSERT_NE(fresh, nullptr);
  // The fixture's four hot spots have the ids 0 to 3.
  EXPECT_EQ(fresh->GetId(), 4);
  EXPECT_TRUE(fresh->IsSelectable());
  // The click point becomes the top left corner: (120 - 40) / 320 and (220 - 30) / 240. The bottom
  // is the top plus 0.1 of the area's height.
  EXPECT_NEAR(fresh->GetRect().GetLeft(), 80.0 / 320, 1e-12);
  EXPECT_NEAR(fresh->GetRect().GetBottom(), 190.0 / 240 + 0.1, 1e-12);
  EXPECT_EQ(window.GetSelectedHotSpot(), fresh);
  // The new hot spot lies under the mouse and counts as hovered without a further move.
  EXPECT_EQ(window.GetHoveredHotSpot(), fresh);
  {
    SCOPED_TRACE("cancel while adding discards the hot spot");
    ContextCommand(CPoint(60, 260), M::ID_ADD_HOTSPOT, [](uitest::ModalScript& script) {
      script.Dialog(HotSpotProp::IDD, Answer("outer"));
      script.Dialog(HotSpotProp::IDD, Answer(nullptr, false));
    });
  }
  // The fixture's four and "fresh"; the cancelled one was not kept.
  EXPECT_EQ(window.GetHotSpotList().GetCount(), 5);
  // Five pixels inside the corner of "fresh", which is at (120, 220).
  const CPoint onFresh(125, 225);
  {
    SCOPED_TRACE("editing without renaming is accepted");
    ContextCommand(onFresh, M::ID_EDIT_HOTSPOT, [](uitest::ModalScript& script) {
      script.Dialog(HotSpotProp::IDD, [](CDialog& d) {
        // The name is accepted again because the hot spot being edited is left out of the search
        // for duplicates.
        EXPECT_STREQ(uitest::Text(d, HotSpotProp::IDC_NAME), "fresh");
        uitest::Retype(d, HotSpotProp::IDC_CURSOR_ID, "12");
        uitest::Click(d, IDOK);
      });
    });
  }
  EXPECT_EQ(fresh->GetCursorId(), 12);
  {
    SCOPED_TRACE("a taken name is refused and the dialog shows the hot spot again");
    ContextCommand(onFresh, M::ID_EDIT_HOTSPOT, [](uitest::ModalScript& script) {
      script.Dialog(HotSpotProp::IDD, Answer("inner"));
      script.Dialog(HotSpotProp::IDD, [](CDialog& d) {
        // Unlike while adding, the refused name is not shown again: the dialog is filled from the
        // hot spot, which has not changed.
        EXPECT_STREQ(uitest::Text(d, HotSpotProp::IDC_NAME), "fresh");
        uitest::Click(d, IDCANCEL);
      });
    });
  }
  EXPECT_STREQ(fresh->GetName(), "fresh");
  ContextCommand(onFresh, M::ID_DELETE_HOTSPOT);
  // From here on the pointer fresh must not be used, so the hot spot is looked up by name.
  EXPECT_EQ(Find("fresh"), nullptr);
  EXPECT_EQ(window.GetSelectedHotSpot(), nullptr);
  // The frame goes with the hot spot; a rectangle left behind could still be dragged.
  EXPECT_EQ(window.GetTrackedRect(), CRect(0, 0, 0, 0));
  {
    SCOPED_TRACE("the name field takes at most 50 characters");
    ContextCommand(CPoint(60, 250), M::ID_ADD_HOTSPOT, [](uitest::ModalScript& script) {
      script.Dialog(HotSpotProp::IDD, [](CDialog& d) {
        uitest::Type(d, HotSpotProp::IDC_NAME, std::string(60, 'n').c_str());
        // Fifty characters and the terminator fill the szName[51] of the notification records.
        EXPECT_EQ(uitest::Text(d, HotSpotProp::IDC_NAME).GetLength(), 50);
        uitest::Click(d, IDOK);
      });
    });
    EXPECT_NE(Find(std::string(50, 'n').c_str()), nullptr);
  }
  {
    SCOPED_TRACE("Set Background Image loads the chosen bitmap");
    window.SetBackgroundImage("");
    // Confirms that the picture is gone, so that the check after the menu command shows a fresh
    // load.
    EXPECT_FALSE(window.HasBackgroundPicture());
    const std::string chosen = picture;
    ContextCommand(CPoint(60, 250), M::ID_SET_BACKGROUND,
                   [&chosen](uitest::ModalScript& script) { script.FileDialog(chosen.c_str()); });
    EXPECT_TRUE(window.HasBackgroundPicture());
    EXPECT_STREQ(window.GetBackgroundPath(), picture.c_str());
  }
  {
    SCOPED_TRACE("outside the picture area there is no menu");
    // Nothing is queued, so an empty Seen() shows that no menu opened.
    uitest::ModalScript script;
    uitest::ClickAt(&window, CPoint(10, 10), uitest::Button::Right);
    uitest::Drain();
    EXPECT_TRUE(script.Seen().empty());
  }
}

TEST_F(HotSpotWindowTest, StoredWindowReadsBackWithFreshIdsAndItsOwnCopy) {
  // Leaves "outer", "other" and "plain", so the ids read back must be numbered anew as 0, 1, 2
  // without a gap.
  window.GetHotSpotList().RemoveHotSpot(1);
  window.SetEditMode(TRUE);
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { window.Serialize(ar); });
  EXPECT_EQ(bytes[0], 1);
  // The length of the stored path sits in one byte here, so the check needs a path short enough
  // for that.
  EXPECT_EQ(bytes[2], picture.size());
  M back;
  LoadFromBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
  // The record holds the path and not the pixels, so the picture file must still exist at this
  // point. The window read into has never been created on screen.
  EXPECT_TRUE(back.HasBackgroundPicture());
  EXPECT_TRUE(back.IsEditMode());
  ASSERT_EQ(back.GetHotSpotList().GetCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(back.GetHotSpotList().GetAt(i)->GetId(), i);
  M copy;
  copy = window;
  EXPECT_TRUE(copy != window) << "the tool-tip state is compared but not copied";
  M second;
  // Neither of these two has had its tool tips set up, so they can compare equal where copy and
  // window did not.
  second = copy;
  EXPECT_TRUE(second == copy);
  EXPECT_TRUE(second.HasBackgroundPicture());
  // The list copies the hot spots themselves. The change below therefore reaches only the one in
  // second, and the comparison notices it.
  EXPECT_NE(copy.GetHotSpotList().GetAt(0), window.GetHotSpotList().GetAt(0));
  second.GetHotSpotList().GetAt(0)->SetCursorId(5);
  EXPECT_TRUE(second != copy);
}

}  // namespace
