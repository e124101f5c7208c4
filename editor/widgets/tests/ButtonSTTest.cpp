// The owner-drawn image button: attaching, its setters' results, colour
// shifting, check-box and hover looks, image placement, masks and grey
// icons, menus, links, tips and double clicks.
#include <gtest/gtest.h>

#include <string>

#include "editor/widgets/ButtonST.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// The control ID that Make gives its buttons; the double click test looks for it in the commands
// the host recorded.
constexpr UINT ID_BTN = 401;
using namespace testcolor;

// A 32-bit bitmap from a row-major list of colours.
HBITMAP MakeBitmap(int w, int h, const std::vector<COLORREF>& px) {
  // Rows of 4-byte pixels need no padding, so the list maps straight onto the bits. px may hold no
  // more than w * h colours. The caller owns the bitmap that comes back.
  std::vector<BYTE> bits(static_cast<size_t>(w * h * 4));
  for (size_t i = 0; i < px.size(); ++i) {
    bits[i * 4] = GetBValue(px[i]);
    bits[i * 4 + 1] = GetGValue(px[i]);
    bits[i * 4 + 2] = GetRValue(px[i]);
    bits[i * 4 + 3] = 255;
  }
  return CreateBitmap(w, h, 1, 32, bits.data());
}

// An opaque icon whose left half is one colour and right half another.
HICON TwoColourIcon(int size, COLORREF left, COLORREF right) {
  std::vector<COLORREF> px(static_cast<size_t>(size * size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) px[static_cast<size_t>(y * size + x)] = x < size / 2 ? left : right;
  // Mask rows of 1-bit pixels are padded to 16 bits: size 16 takes 2 bytes a row, 32 in all. A
  // zero bit means opaque, so the whole icon is drawn.
  std::vector<BYTE> mask(static_cast<size_t>((size + 15) / 16 * 2 * size), 0);
  ICONINFO ii{TRUE, 0, 0, CreateBitmap(size, size, 1, 1, mask.data()), MakeBitmap(size, size, px)};
  HICON icon = CreateIconIndirect(&ii);
  // CreateIconIndirect copies both bitmaps into the icon, so these two remain ours and would leak
  // if they were not deleted.
  DeleteObject(ii.hbmMask);
  DeleteObject(ii.hbmColor);
  return icon;
}

// The pixel of a bitmap, read through a memory context.
COLORREF BitmapPixel(HBITMAP h, int x, int y) {
  CDC mem;
  mem.CreateCompatibleDC(nullptr);
  CBitmap* old = mem.SelectObject(CBitmap::FromHandle(h));
  COLORREF c = mem.GetPixel(x, y);
  // The bitmap must leave the context before it is selected elsewhere or deleted, which the
  // callers do soon after.
  mem.SelectObject(old);
  return c;
}

// Counts the border paintings.
class CCountingButton : public CButtonST {
 public:
  // Counts first and then lets the base class paint, so the button looks and behaves as it would
  // without the counter.
  DWORD PaintBorder(CDC* pDC, CRect* pRect) override {
    ++borders;
    return CButtonST::PaintBorder(pDC, pRect);
  }
  int borders = 0;
};

class ButtonSTFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(host.Open(240, 120)); }

  // The type goes in as an ordinary BS_ style, which the class reads and replaces while attaching.
  // Queued messages are drained so that each test starts from a settled window. A failed assertion
  // here leaves Make but not the test that called it.
  void Make(CButtonST& b, DWORD type, const char* caption = "", CRect rc = CRect(10, 10, 110, 50)) {
    ASSERT_TRUE(b.Create(caption, WS_VISIBLE | WS_TABSTOP | type, rc, &host, ID_BTN));
    uitest::Drain();
  }

  CTestHost host;
};

}  // namespace

TEST(ButtonSTDefaults, StartValues) {
  CButtonST b;
  for (BYTE i = 0; i < 6; ++i) {
    COLORREF c = 0;
    EXPECT_EQ(b.GetColor(i, &c), 0u);
    // Even indexes are the background colours and odd ones the text colours, which the remainder
    // picks apart.
    EXPECT_EQ(c, GetSysColor(i % 2 ? COLOR_BTNTEXT : COLOR_BTNFACE)) << int(i);
  }
  EXPECT_TRUE(b.IsFlat());
  EXPECT_EQ(b.GetAlign(), 0);
  EXPECT_EQ(b.GetImageOrigin(), CPoint(3, 3));
  EXPECT_EQ(b.GetPressShift(), CPoint(1, 1));
  // The value before attaching, with all four bits of the type mask set. Attaching replaces it by
  // the type of the real button.
  EXPECT_EQ(b.GetTypeStyle(), 15u);
  EXPECT_FALSE(b.IsDefaultButton());
  EXPECT_FALSE(b.IsCheckBox());
}

// The class turns the window's type into BS_OWNERDRAW, so the original type survives only in what
// it stored while attaching. The default property is kept separately: BS_DEFPUSHBUTTON is stored
// as 0, the same as a plain push button, with IsDefaultButton telling them apart. A radio button
// is stored as 4 and does not count as a check box.
TEST_F(ButtonSTFixture, AttachingReadsTheButtonType) {
  const struct {
    DWORD type;
    bool checkBox, isDefault;
    UINT stored;
  } cases[] = {
      {BS_PUSHBUTTON, false, false, 0},  {BS_DEFPUSHBUTTON, false, true, 0}, {BS_CHECKBOX, true, false, 2},
      {BS_AUTOCHECKBOX, true, false, 3}, {BS_RADIOBUTTON, false, false, 4},
  };
  for (const auto& c : cases) {
    CButtonST b;
    Make(b, c.type);
    EXPECT_EQ(b.IsCheckBox() != FALSE, c.checkBox) << c.type;
    EXPECT_EQ(b.IsDefaultButton() != FALSE, c.isDefault) << c.type;
    EXPECT_EQ(b.GetTypeStyle(), c.stored) << c.type;
    EXPECT_EQ(b.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW) << c.type;
    // A dialog asks this to learn which button Enter should press. Windows' own answer depends on
    // the button type, which is now owner-drawn, so the class must answer from its stored flag.
    const UINT code = static_cast<UINT>(b.SendMessage(WM_GETDLGCODE));
    EXPECT_EQ((code & DLGC_DEFPUSHBUTTON) != 0, c.isDefault) << c.type;
    if (!c.isDefault) {
      EXPECT_TRUE(code & DLGC_UNDEFPUSHBUTTON) << c.type;
    }
  }
  // A button of a dialog taken over by the class.
  CButton plain;
  ASSERT_TRUE(plain.Create("Plain", WS_VISIBLE | BS_DEFPUSHBUTTON, CRect(10, 60, 80, 80), &host, 402));
  CButtonST taken;
  // Detach gives up the handle without destroying the window, so two objects never hold it at
  // once.
  ASSERT_TRUE(taken.SubclassWindow(plain.Detach()));
  EXPECT_TRUE(taken.IsDefaultButton());
  EXPECT_EQ(taken.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
  // The default flag follows later style changes.
  taken.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, 0);
  EXPECT_FALSE(taken.IsDefaultButton());
  EXPECT_EQ(taken.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
  taken.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, 0);
  EXPECT_TRUE(taken.IsDefaultButton());
}

// The button has no window in this test. A result of 0 is success, and a refused value leaves the
// earlier one: alignment 8 is rejected and 7 stays, and press style 3 is rejected with the shift
// still at (0, 0).
TEST(ButtonSTSetters, ResultCodes) {
  CButtonST b;
  EXPECT_EQ(b.SetAlign(7, FALSE), 0u);
  EXPECT_EQ(b.SetAlign(8, FALSE), 4u);
  EXPECT_EQ(b.GetAlign(), 7);
  EXPECT_EQ(b.SetColor(5, RED, FALSE), 0u);
  EXPECT_EQ(b.SetColor(6, RED, FALSE), 3u);
  COLORREF c = 0;
  EXPECT_EQ(b.GetColor(6, &c), 3u);
  const struct {
    int style;
    DWORD result;
    CPoint shift;
  } shifts[] = {{0, 0, CPoint(1, 1)}, {1, 0, CPoint(0, 2)}, {2, 0, CPoint(0, 0)}, {3, 6, CPoint(0, 0)}};
  for (const auto& s : shifts) {
    EXPECT_EQ(b.SetPressShift(s.style, FALSE), s.result) << s.style;
    EXPECT_EQ(b.GetPressShift(), s.shift) << s.style;
  }
  EXPECT_EQ(b.SetHoverCursor(987654, FALSE), 1u);
  EXPECT_EQ(b.SetMenu(987654, nullptr, FALSE), 1u);
  // Menu 0 is accepted, unlike an ID that is not in the resources.
  EXPECT_EQ(b.SetMenu(0, nullptr, FALSE), 0u);
  EXPECT_EQ(b.CaptureParentBackground(nullptr), 5u);
}

// One amount for all three parts keeps the differences between them. It is cut to the smallest
// room left: red at 250 can rise by 5, so a shade of 10 adds 5 to each part, and blue at 10 turns
// -20 into -10. Shades beyond 255 either way are refused and change nothing.
TEST(ButtonSTSetters, ShiftColorMovesAllPartsByOneAmount) {
  const struct {
    short shade;
    DWORD result;
    COLORREF after;
  } cases[] = {
      {10, 0, RGB(255, 105, 15)},  // capped by red's room
      {3, 0, RGB(253, 103, 13)},
      {-20, 0, RGB(240, 90, 0)},   // capped by blue's room
      {-5, 0, RGB(245, 95, 5)},
      {0, 0, RGB(250, 100, 10)},
      {256, 5, RGB(250, 100, 10)},
      {-256, 5, RGB(250, 100, 10)},
  };
  for (const auto& c : cases) {
    // A new button for each case, because shifts would otherwise add up.
    CButtonST b;
    b.SetColor(2, RGB(250, 100, 10), FALSE);
    EXPECT_EQ(b.ShiftColor(2, c.shade, FALSE), c.result) << c.shade;
    COLORREF got = 0;
    b.GetColor(2, &got);
    EXPECT_EQ(got, c.after) << c.shade;
  }
  CButtonST b;
  EXPECT_EQ(b.ShiftColor(6, 1, FALSE), 3u);
}

// Colours set by the program are lost too: all six are red before the message and are back at the
// system's values after it.
TEST_F(ButtonSTFixture, SystemColourChangeRestoresEveryColour) {
  CButtonST b;
  Make(b, BS_PUSHBUTTON);
  for (BYTE i = 0; i < 6; ++i) b.SetColor(i, RED);
  b.SendMessage(WM_SYSCOLORCHANGE);
  for (BYTE i = 0; i < 6; ++i) {
    COLORREF c = 0;
    b.GetColor(i, &c);
    EXPECT_EQ(c, GetSysColor(i % 2 ? COLOR_BTNTEXT : COLOR_BTNFACE)) << int(i);
  }
}

TEST_F(ButtonSTFixture, CheckBoxShowsPressedWhileChecked) {
  CButtonST b;
  Make(b, BS_CHECKBOX);
  b.SetColor(CButtonST::BTNST_COLOR_BK_IN, RED);
  b.SetColor(CButtonST::BTNST_COLOR_BK_OUT, BLUE);
  // The point is clear of the border and the button has no caption, so the pixel shows the
  // background colour alone.
  EXPECT_EQ(PixelOf(b, 50, 20), BLUE);
  b.SetCheck(1);
  EXPECT_EQ(PixelOf(b, 50, 20), RED);
  // Clicks toggle; the check message takes 1 and 2 as checked.
  uitest::Click(&b);
  EXPECT_EQ(b.GetCheck(), 0);
  // A plain BS_CHECKBOX does not change its state by itself when clicked, so the toggling seen
  // here is the class's own work.
  uitest::Click(&b);
  EXPECT_EQ(b.GetCheck(), 1);
  // The value 3 follows 2, so the box is checked when it arrives and the test sees it being
  // cleared.
  for (auto [value, checked] : {std::pair{0, 0}, {1, 1}, {2, 1}, {3, 0}}) {
    b.SendMessage(BM_SETCHECK, static_cast<WPARAM>(value));
    EXPECT_EQ(b.SendMessage(BM_GETCHECK), checked) << value;
  }
  // A push button keeps no check state of its own through SetCheck.
  CButtonST push;
  Make(push, BS_PUSHBUTTON, "", CRect(120, 10, 200, 50));
  push.SetCheck(1);
  EXPECT_EQ(push.GetCheck(), 0);
}

TEST_F(ButtonSTFixture, OnlyFlatButtonsTrackHover) {
  CButtonST flat, raised;
  Make(flat, BS_PUSHBUTTON);
  ASSERT_TRUE(raised.Create("", WS_VISIBLE, CRect(120, 10, 200, 50), &host, ID_BTN + 1));
  raised.SetFlat(FALSE);
  flat.SetColor(CButtonST::BTNST_COLOR_BK_IN, RED);
  flat.SetColor(CButtonST::BTNST_COLOR_BK_OUT, BLUE);
  uitest::MouseMove(&flat, CPoint(20, 20));
  EXPECT_TRUE(flat.IsHovered());
  EXPECT_EQ(PixelOf(flat, 50, 20), RED);
  uitest::MouseMove(&raised, CPoint(20, 20));
  EXPECT_FALSE(raised.IsHovered());
  // Sent by hand, since the harness moves no real pointer off the button.
  flat.SendMessage(WM_MOUSELEAVE);
  EXPECT_FALSE(flat.IsHovered());
  EXPECT_EQ(PixelOf(flat, 50, 20), BLUE);
  // Mouse moves reach the parent in its own coordinates.
  host.Record(WM_MOUSEMOVE);
  uitest::MouseMove(&flat, CPoint(7, 8));
  uitest::Drain();
  auto moves = host.Messages(WM_MOUSEMOVE);
  ASSERT_FALSE(moves.empty());
  // The button's corner is at (10, 10) in the host, so (7, 8) in the button becomes (17, 18) for
  // the parent.
  EXPECT_EQ(LOWORD(moves.back().lParam), 17);
  EXPECT_EQ(HIWORD(moves.back().lParam), 18);
}

TEST_F(ButtonSTFixture, FlatBorderOnlyWhenAllowed) {
  CCountingButton b;
  Make(b, BS_CHECKBOX);
  // A checked box looks pressed, which brings out the flat border without the mouse.
  b.SetCheck(1);  // pressed look
  // Called for the painting it causes; the colour is not used. The counter is set back before the
  // next setting is tried.
  PixelOf(b, 1, 1);
  EXPECT_GT(b.borders, 0);
  b.borders = 0;
  b.SetDrawBorder(FALSE);
  PixelOf(b, 1, 1);
  EXPECT_EQ(b.borders, 0);
  b.SetDrawBorder(TRUE);
  b.SetFlat(FALSE);
  PixelOf(b, 1, 1);
  EXPECT_EQ(b.borders, 0);  // raised buttons draw their own edges
}

// The second press of a double click comes as a message of its own, and an owner-drawn button
// would normally report it as a double click. Here both must reach the parent as BN_CLICKED, so
// quick repeated clicks are not lost.
TEST_F(ButtonSTFixture, DoubleClickIsTwoClicks) {
  CButtonST b;
  Make(b, BS_PUSHBUTTON, "Twice");
  uitest::DoubleClickAt(&b, CPoint(20, 20));
  uitest::Drain();
  ASSERT_EQ(host.m_commands.size(), 2u);
  for (const auto& c : host.m_commands) EXPECT_EQ(c, std::make_pair(ID_BTN, static_cast<UINT>(BN_CLICKED)));
}

TEST_F(ButtonSTFixture, ClickOpensTheLinkTarget) {
  std::vector<std::string> opened;
  // The opener is shared by all buttons of the class and refers to the local list. It has to be
  // taken out again before the test ends, or a later click would write to a list that is gone.
  CButtonST::SetLinkOpener([&](const char* t) -> BOOL {
    opened.emplace_back(t);
    return TRUE;
  });
  CButtonST b;
  Make(b, BS_PUSHBUTTON, "Web");
  const std::string longTarget = "http://example.invalid/" + std::string(300, 'p');
  b.SetLinkTarget(longTarget.c_str());
  // The target has 23 + 300 = 323 characters, of which the first 259 are kept.
  EXPECT_EQ(b.GetLinkTarget().GetLength(), 259);
  b.SetLinkTarget("http://example.invalid/help");
  uitest::Click(&b);
  CButtonST::SetLinkOpener(nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{"http://example.invalid/help"}));
  EXPECT_EQ(host.m_commands.size(), 1u);  // the parent hears of the click too
}

TEST_F(ButtonSTFixture, MenuOpensAtTheButtonAndPostsTheChoice) {
  constexpr UINT MENU_ID = 7401, NOTIFY = WM_APP + 5;
  using namespace mnu;
  // The template must be in the table before SetMenu, which returns 1 for an ID it cannot find.
  CResourceTable::Get().AddMenu(MENU_ID, MenuTemplate{POPUP("Pick", {MENUITEM("One", 9001), MENUITEM("Two", 9002)})});
  CButtonST b;
  Make(b, BS_PUSHBUTTON, "Menu");
  ASSERT_EQ(b.SetMenu(MENU_ID, &host), 0u);
  b.SetMenuNotify(&host, NOTIFY, 77);
  host.Record(NOTIFY);
  bool shownWhileOpen = false;
  // The popup menu holds up Click until it closes, so the answer has to be prepared beforehand.
  // The script runs while the menu is open, which is the one moment when IsMenuShown can be seen
  // true, and ends it by choosing 9002.
  uitest::ModalScript script;
  script.Any([&](ModalInfo& info) {
    shownWhileOpen = b.IsMenuShown() != FALSE;
    EXPECT_EQ(info.kind, ModalKind::PopupMenu);
    info.end(9002);
  });
  uitest::Click(&b);
  // The notification is posted and not sent, so it arrives when the queue is run.
  uitest::Drain();
  EXPECT_TRUE(shownWhileOpen);
  EXPECT_FALSE(b.IsMenuShown());
  auto notes = host.Messages(NOTIFY);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].wParam, 0u);
  // The 77 given to SetMenuNotify comes back unchanged, so a parent can tell several buttons
  // apart. The choice also reaches the host as an ordinary command with code 0.
  EXPECT_EQ(notes[0].lParam, 77);
  EXPECT_NE(std::find(host.m_commands.begin(), host.m_commands.end(), std::make_pair(9002u, 0u)),
            host.m_commands.end());
}

TEST_F(ButtonSTFixture, ToolTipText) {
  CButtonST b;
  Make(b, BS_PUSHBUTTON, "Tip");
  // The cast picks the overload that takes a string. Null is treated as an empty text.
  b.SetTipText(static_cast<LPCSTR>(nullptr));
  EXPECT_EQ(b.GetTipText(), CString());
  b.SetTipText("Routes the source");
  EXPECT_EQ(b.GetTipText(), CString("Routes the source"));
  EXPECT_TRUE(b.IsTipActive());
  b.EnableTip(FALSE);
  EXPECT_FALSE(b.IsTipActive());
  CResourceTable::Get().AddString(7402, "From the table");
  // Setting a text with TRUE switches the tip back on after EnableTip(FALSE).
  b.SetTipText(7402, TRUE);
  EXPECT_EQ(b.GetTipText(), CString("From the table"));
  EXPECT_TRUE(b.IsTipActive());
  // FALSE would switch the tip off if the string existed. That the tip stays active shows that the
  // call gives up before touching either the text or the state.
  b.SetTipText(7403, FALSE);  // no such string: nothing changes
  EXPECT_TRUE(b.IsTipActive());
  // The tip shows after the mouse rests on the button.
  uitest::MouseMove(&b, CPoint(20, 20));
  // The tip appears after a delay, so the test polls for up to 3 seconds and does not expect it at
  // once.
  EXPECT_TRUE(uitest::WaitFor([&] { return b.IsTipShown() != FALSE; }, 3000));
  b.SendMessage(WM_MOUSELEAVE);
  EXPECT_FALSE(b.IsTipShown());
}

TEST_F(ButtonSTFixture, ImagePlacementAgainstTheCaption) {
  CButtonST b;
  Make(b, BS_PUSHBUTTON, "", CRect(10, 10, 110, 50));  // 100 x 40
  const CRect item(0, 0, 100, 40);
  struct Case {
    BYTE align;
    BOOL caption, pressed;
    CRect image, captionRect;
  };
  // With a 16 x 16 image and the origin at (3, 3), alignment 0 puts the image at x = 3 and y = (40
  // - 16) / 2 = 12, and the caption starts at 3 + 16 = 19. Alignment 2 measures from the right:
  // 100 - 3 - 16 = 81. Without a caption, alignment 0 centres the image: (100 - 16) / 2 = 42.
  // Pressing moves the image by (1, 1) but leaves the caption rectangle where it was.
  const Case cases[] = {
      {0, TRUE, FALSE, CRect(3, 12, 19, 28), CRect(19, 0, 100, 40)},
      {4, TRUE, FALSE, CRect(3, 12, 19, 28), CRect(19, 0, 100, 40)},
      {1, TRUE, FALSE, CRect(42, 3, 58, 19), CRect(0, 16, 100, 40)},
      {5, TRUE, FALSE, CRect(42, 3, 58, 19), CRect(0, 11, 100, 40)},
      {2, TRUE, FALSE, CRect(81, 12, 97, 28), CRect(3, 0, 81, 40)},
      {3, TRUE, FALSE, CRect(42, 12, 58, 28), CRect(0, 0, 100, 40)},
      {0, FALSE, FALSE, CRect(42, 12, 58, 28), CRect(0, 0, 100, 40)},
      {6, FALSE, FALSE, CRect(42, 0, 58, 16), CRect(0, 0, 100, 40)},
      {0, TRUE, TRUE, CRect(4, 13, 20, 29), CRect(19, 0, 100, 40)},
  };
  for (const Case& c : cases) {
    b.SetAlign(c.align, FALSE);
    // PlaceImage narrows the caption rectangle it is given, so each case starts again from the
    // whole item.
    CRect caption = item, image;
    b.PlaceImage(c.caption, item, &caption, c.pressed, 16, 16, &image);
    EXPECT_EQ(image, c.image) << int(c.align) << " caption " << c.caption << " pressed " << c.pressed;
    EXPECT_EQ(caption, c.captionRect) << int(c.align) << " caption " << c.caption;
  }
  // A pressed check box does not shift.
  CButtonST box;
  Make(box, BS_CHECKBOX, "", CRect(10, 60, 110, 100));
  CRect caption = item, image;
  box.PlaceImage(TRUE, item, &caption, TRUE, 16, 16, &image);
  EXPECT_EQ(image, CRect(3, 12, 19, 28));
}

TEST(ButtonSTImages, MaskMarksTheTransparentColour) {
  uitest::InitUi();
  HBITMAP bmp = MakeBitmap(4, 2, {MAGENTA, RED, MAGENTA, BLUE, WHITE, MAGENTA, RED, RED});
  // The call also changes its source: transparent pixels turn black in bmp while the mask gets
  // white there. Masked drawing needs this pair, since a black pixel adds nothing to the
  // background that the mask preserved.
  HBITMAP mask = CButtonST::CreateBitmapMask(bmp, 4, 2, MAGENTA);
  ASSERT_NE(mask, nullptr);
  const bool transparent[8] = {true, false, true, false, false, true, false, false};
  // The colours were listed row by row, so i % 4 is the column and i / 4 the row.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(BitmapPixel(mask, i % 4, i / 4), transparent[i] ? WHITE : RGB(0, 0, 0)) << i;
    if (transparent[i]) {
      EXPECT_EQ(BitmapPixel(bmp, i % 4, i / 4), RGB(0, 0, 0)) << i;
    }
  }
  EXPECT_EQ(BitmapPixel(bmp, 1, 0), RED);
  // A size that is not the bitmap's makes no mask.
  EXPECT_EQ(CButtonST::CreateBitmapMask(bmp, 5, 2, MAGENTA), nullptr);
  EXPECT_EQ(CButtonST::CreateBitmapMask(nullptr, 4, 2, MAGENTA), nullptr);
  DeleteObject(mask);
  DeleteObject(bmp);
}

TEST(ButtonSTImages, GreyIconKeepsBlackAndWeighsTheColours) {
  uitest::InitUi();
  HICON icon = TwoColourIcon(16, RGB(0, 0, 0), RGB(200, 100, 50));
  HICON grey = CButtonST::CreateGrayIcon(icon);
  ASSERT_NE(grey, nullptr);
  ICONINFO ii{};
  ASSERT_TRUE(GetIconInfo(grey, &ii));
  // 0.299 * 200 + 0.587 * 100 + 0.114 * 50 = 124.2
  EXPECT_EQ(BitmapPixel(ii.hbmColor, 12, 5), RGB(124, 124, 124));
  EXPECT_EQ(BitmapPixel(ii.hbmColor, 2, 5), RGB(0, 0, 0));
  // GetIconInfo hands out new copies of both bitmaps, which the caller must delete apart from the
  // icon itself.
  DeleteObject(ii.hbmColor);
  DeleteObject(ii.hbmMask);
  DestroyIcon(grey);
  DestroyIcon(icon);
}

TEST_F(ButtonSTFixture, OutIconRequestMakesAGreyCopy) {
  CButtonST b;
  Make(b, BS_PUSHBUTTON);
  // The second argument is a marker and not an icon to draw: it asks the button to make the grey
  // picture from the first one. The two handles must differ, or the button would show the same
  // icon in both states.
  ASSERT_EQ(b.SetIcons(TwoColourIcon(16, RED, BLUE), CButtonST::GrayIconRequest()), 0u);
  ASSERT_NE(b.GetIconIn(), nullptr);
  ASSERT_NE(b.GetIconOut(), nullptr);
  EXPECT_NE(b.GetIconIn(), b.GetIconOut());
  // Bitmaps replace icons.
  HBITMAP bmp = MakeBitmap(2, 2, {MAGENTA, RED, RED, RED});
  EXPECT_EQ(b.SetBitmapImages(bmp, MAGENTA, nullptr, 0), 0u);
  EXPECT_EQ(b.GetIconIn(), nullptr);
  EXPECT_EQ(b.GetBitmapIn(), bmp);
  EXPECT_NE(b.GetMaskIn(), nullptr);
  // Unknown resources free everything.
  EXPECT_EQ(b.SetIcons(987001, 0), 1u);
  EXPECT_EQ(b.GetBitmapIn(), nullptr);
}

TEST_F(ButtonSTFixture, FitToImageSizesTheButton) {
  CButtonST b;
  Make(b, BS_PUSHBUTTON);
  b.SetIcons(TwoColourIcon(16, RED, BLUE), nullptr);
  // The client area shrinks from 100 x 40 to the icon's 16 x 16. The origin has to go to (0, 0)
  // with it, because a margin of 3 would push part of the icon over the edge.
  b.FitToImage();
  CRect rc;
  b.GetClientRect(&rc);
  EXPECT_EQ(rc.Size(), CSize(16, 16));
  EXPECT_EQ(b.GetImageOrigin(), CPoint(0, 0));
}

TEST_F(ButtonSTFixture, TransparentButtonCopiesItsParentsBackground) {
  CButtonST b;
  Make(b, BS_PUSHBUTTON);
  EXPECT_FALSE(b.HasBackgroundCopy());
  b.EnableTransparency();
  {
    CClientDC parentDC(&host);
    // The background is taken through the parent's own context, which the inner block releases
    // before the test goes on.
    EXPECT_EQ(b.CaptureParentBackground(&parentDC), 0u);
  }
  EXPECT_TRUE(b.HasBackgroundCopy());
  // Calling this again drops the copy, so a button must capture its parent's background anew
  // afterwards.
  b.EnableTransparency();
  EXPECT_FALSE(b.HasBackgroundCopy());
}

// A screen reader reads an image button by its text without the mnemonic
// marker, by its tool tip when it shows only a picture, a check box as one
// with its state, and its press is a click.
TEST_F(ButtonSTFixture, AReaderReadsTheButtonByTextOrTipAndPressesIt) {
  CButtonST named;
  Make(named, BS_PUSHBUTTON, "&Take");
  EXPECT_EQ(uitest::ReadAccessible(&named, 0).role, "PushButton");
  EXPECT_EQ(uitest::ReadAccessible(&named, 0).name, "Take");
  CButtonST picture;
  Make(picture, BS_PUSHBUTTON, "", CRect(120, 10, 200, 50));
  // With an empty caption the tip text is the one name a reader can be given.
  picture.SetTipText("Lock the destination");
  EXPECT_EQ(uitest::ReadAccessible(&picture, 0).name, "Lock the destination");
  CButtonST box;
  Make(box, BS_CHECKBOX, "Slot 3", CRect(10, 60, 110, 100));
  uitest::AccessibleNode node = uitest::ReadAccessible(&box, 0);
  EXPECT_EQ(node.role, "CheckBox");
  EXPECT_FALSE(node.Has("checked"));
  // The reader presses it: the click toggles it, as the mouse's does.
  ASSERT_TRUE(box.DoAccessibleDefaultAction(CHILDID_SELF));
  // Lets the click run to its end before the state is read. The node above is a snapshot from
  // before the press, so the box is read a second time for the new state.
  uitest::Drain();
  EXPECT_EQ(box.GetCheck(), 1);
  EXPECT_TRUE(uitest::ReadAccessible(&box, 0).Has("checked"));
}

// A reader name set apart from the drawn text is what a reader hears; the
// tool tip stays the description, and clearing the name gives the text back.
TEST_F(ButtonSTFixture, AReaderNameReplacesTheDrawnText) {
  CButtonST slot;
  Make(slot, BS_CHECKBOX, "SD-SDI");
  slot.SetTipText("SD-SDI\nSync: Sync 1\nAudio Ref: Sync 1");
  slot.SetAccessibleName("Output Slot 3, SD-SDI");
  uitest::AccessibleNode node = uitest::ReadAccessible(&slot, 0);
  EXPECT_EQ(node.name, "Output Slot 3, SD-SDI");
  EXPECT_EQ(node.description, "SD-SDI\nSync: Sync 1\nAudio Ref: Sync 1");
  CString drawn;
  slot.GetWindowText(drawn);
  EXPECT_STREQ(drawn.GetString(), "SD-SDI");
  // An empty name removes the override; it does not make the button nameless.
  slot.SetAccessibleName("");
  EXPECT_EQ(uitest::ReadAccessible(&slot, 0).name, "SD-SDI");
}

// A caption is read as the user sees it: lines side by side, and letters
// written downwards as the words they spell.
TEST_F(ButtonSTFixture, ACaptionOnSeveralLinesReadsAsItsWords) {
  struct Case {
    const char* caption;
    const char* name;
  } cases[] = {
      {"X\nP\nT\n\n2\n\n", "XPT 2"},
      {"X\r\nP\r\nT\r\n\r\n12", "XPT 12"},
      {"Studio\nA", "Studio A"},
      {"CAM\r\n1", "CAM 1"},
      {"  &Take  ", "Take"},
  };
  int n = 0;
  // Single characters on successive lines are joined into a word, and an empty line ends it, so X,
  // P, T, a blank and 2 read as "XPT 2". A line with a longer word stays apart from the next by a
  // space, as in "CAM 1". Both kinds of line end count the same, and outer spaces and the mnemonic
  // marker are dropped.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    CButtonST button;
    Make(button, BS_PUSHBUTTON, c.caption, CRect(10, 10 + 30 * n, 110, 35 + 30 * n));
    ++n;
    EXPECT_EQ(uitest::ReadAccessible(&button, 0).name, c.name);
  }
}

