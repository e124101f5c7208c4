// Windows: their life cycle, the messages Qt input turns into, painting
// (stored pictures, drawing outside WM_PAINT, owner drawing, colours asked
// of the parent), timers, registered messages, capture and cursors, and
// modal loops that keep timers and messages from other processes flowing.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/tests/PeerProcess.h"
#include "platform/ui/Button.h"
#include "platform/ui/DC.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Static.h"
#include "platform/ui/testing/UiHarness.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/tests/PeerProtocol.h"

namespace {

using namespace dlg;

// Makes small windows, feeds them input through the harness and compares what they logged or
// painted with the expected messages, pixels or handles. Recorder is the common tool: its
// overrides turn messages into short strings, so an exchange can be compared as one vector once
// the lines written at creation are cleared. The other window classes add the handler, counter or
// list that their own test needs. Paint tests let the window draw, grab it as an image and read
// single pixels. The last test adds a second process that talks to a dialog during its modal loop.
CString Fmt(const char* f, long a = 0, long b = 0, long c = 0) {
  CString s;
  // All three values are passed whether or not the format uses them, so a format may hold up to
  // three %ld and no other kind of field.
  s.Format(f, a, b, c);
  return s;
}

// A plain window that writes down the messages it handles.
class Recorder : public CWnd {
 public:
  std::vector<CString> log;
  bool paintRed = false;

  // CS_DBLCLKS is what makes Windows send a double-click message; without it the second press is
  // one more button-down. The window brush gives the white background that the paint tests look
  // for.
  BOOL CreateTop(int w = 200, int h = 120) {
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, nullptr, GetSysColorBrush(COLOR_WINDOW)), "Recorder",
                    WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, w, h, 0, nullptr);
  }
  // The rectangle is in the parent's client coordinates, so CRect(5, 5, 65, 45) makes a child 60
  // wide and 40 high.
  BOOL CreateChild(CWnd* parent, const CRect& r, UINT id) {
    return Create(nullptr, "child", WS_CHILD | WS_VISIBLE, r, parent, id);
  }
  // Compares whole entries, so "timer 7" is not found in a log that holds only "timer 70".
  bool Saw(const char* entry) const {
    for (const auto& e : log)
      if (e == entry) return true;
    return false;
  }

 protected:
  int OnCreate(LPCREATESTRUCT cs) override {
    log.push_back("create");
    return CWnd::OnCreate(cs);
  }
  void OnSize(UINT, int cx, int cy) override { log.push_back(Fmt("size %ld %ld", cx, cy)); }
  void OnDestroy() override {
    log.push_back("destroy");
    CWnd::OnDestroy();
  }
  // Written before the base call, which in MFC detaches the handle from the object and ends the
  // window's life.
  void OnNcDestroy() override {
    log.push_back("ncdestroy");
    CWnd::OnNcDestroy();
  }
  // The flags show the state after the event: a press includes MK_LBUTTON, the release no longer
  // does, and a held Shift appears in both.
  void OnLButtonDown(UINT f, CPoint p) override { log.push_back(Fmt("ldown %ld %ld %ld", p.x, p.y, f)); }
  void OnLButtonUp(UINT f, CPoint p) override { log.push_back(Fmt("lup %ld %ld %ld", p.x, p.y, f)); }
  void OnLButtonDblClk(UINT, CPoint p) override { log.push_back(Fmt("ldbl %ld %ld", p.x, p.y)); }
  void OnRButtonDown(UINT f, CPoint p) override { log.push_back(Fmt("rdown %ld %ld %ld", p.x, p.y, f)); }
  // Key messages carry the virtual key and OnChar the character, so typing a small a logs 65 for
  // the key and 97 for the character.
  void OnKeyDown(UINT c, UINT, UINT) override { log.push_back(Fmt("keydown %ld", c)); }
  void OnChar(UINT c, UINT, UINT) override { log.push_back(Fmt("char %ld", c)); }
  void OnKeyUp(UINT c, UINT, UINT) override { log.push_back(Fmt("keyup %ld", c)); }
  void OnTimer(UINT_PTR id) override { log.push_back(Fmt("timer %ld", static_cast<long>(id))); }
  void OnPaint() override {
    // The paint DC is made even when nothing is to be drawn, because it marks the window as
    // painted. Without it the window would stay invalid and be asked to paint again and again.
    CPaintDC dc(this);
    if (paintRed) dc.FillSolidRect(10, 10, 20, 20, RGB(255, 0, 0));
    log.push_back("paint");
  }
};

TEST(WindowLife, MessagesArriveInTheSystemsOrder) {
  uitest::InitUi();
  Recorder top, child;
  ASSERT_TRUE(top.CreateTop());
  ASSERT_TRUE(child.CreateChild(&top, CRect(5, 5, 65, 45), 100));
  // Checked with ASSERT because the next lines index the log, and a shorter one would be read past
  // its end.
  ASSERT_GE(child.log.size(), 2u);
  EXPECT_EQ(child.log[0], CString("create"));
  EXPECT_EQ(child.log[1], CString("size 60 40"));
  EXPECT_EQ(top.GetDlgItem(100), &child);
  EXPECT_EQ(child.GetParent(), &top);
  EXPECT_EQ(child.GetDlgCtrlID(), 100);

  // Kept aside because the object gives up its handle when the window is destroyed, and the checks
  // below ask what the old handle still does.
  HWND childHandle = child.m_hWnd;
  std::vector<CString> order;
  // Both logs are emptied so that what follows holds the destruction alone.
  top.log.clear();
  child.log.clear();
  top.DestroyWindow();
  // The parent hears WM_DESTROY first; the last word is the parent's.
  ASSERT_FALSE(top.log.empty());
  ASSERT_FALSE(child.log.empty());
  EXPECT_EQ(top.log.front(), CString("destroy"));
  EXPECT_EQ(top.log.back(), CString("ncdestroy"));
  EXPECT_EQ(child.log, (std::vector<CString>{"destroy", "ncdestroy"}));
  EXPECT_EQ(CWnd::FromHandlePermanent(childHandle), nullptr);
  EXPECT_EQ(SendMessage(childHandle, WM_USER, 0, 0), 0) << "a dead handle answers nothing";
  EXPECT_FALSE(child.IsWindowCreated());
  uitest::Drain();
}

// A child is shown only when made with WS_VISIBLE or shown later, whether
// it was made before its frame's first showing or after: a frame showing
// for the first time does not show the children it was told to keep hidden.
TEST(WindowLife, AChildMadeHiddenStaysHiddenWhenItsFrameIsFirstShown) {
  uitest::InitUi();
  Recorder top;
  // Made without WS_VISIBLE, so the first showing is the ShowWindow call between the two groups of
  // children.
  ASSERT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), "Panel", WS_OVERLAPPEDWINDOW, 10, 10, 200, 120, 0, nullptr));
  const struct {
    DWORD style;
    bool shown;
  } cases[] = {{WS_CHILD, false}, {WS_CHILD | WS_VISIBLE, true}};
  // The windows are held by pointer so that each object stays at its address while the vectors
  // grow.
  std::vector<std::unique_ptr<Recorder>> before, after;
  for (const auto& c : cases) {
    before.push_back(std::make_unique<Recorder>());
    ASSERT_TRUE(before.back()->Create(nullptr, "before", c.style, CRect(0, 0, 20, 20), &top, 10));
  }
  top.ShowWindow(SW_SHOW);
  uitest::Drain();
  for (const auto& c : cases) {
    after.push_back(std::make_unique<Recorder>());
    ASSERT_TRUE(after.back()->Create(nullptr, "after", c.style, CRect(30, 0, 50, 20), &top, 11));
  }
  uitest::Drain();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(before[i]->IsWindowVisible() != FALSE, cases[i].shown);
    EXPECT_EQ(after[i]->IsWindowVisible() != FALSE, cases[i].shown);
    // The style bit is checked beside the visibility, so a child that merely looks hidden while
    // its style says shown would be caught.
    EXPECT_EQ((before[i]->GetStyle() & WS_VISIBLE) != 0, cases[i].shown);
  }
  // Shown when asked, as ever.
  before[0]->ShowWindow(SW_SHOW);
  EXPECT_TRUE(before[0]->IsWindowVisible());
  for (auto& w : before) w->DestroyWindow();
  for (auto& w : after) w->DestroyWindow();
  top.DestroyWindow();
  uitest::Drain();
}

// A panel sizes its window before showing it and again after each change
// (a take re-lays it out) with the same outer size: the window stays as
// wide as it was first shown, its frame included.
TEST(WindowLife, AWindowSizedBeforeItsFirstShowKeepsItsOuterSizeOnceFramed) {
  uitest::InitUi();
  Recorder top;
  ASSERT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), "Panel", WS_OVERLAPPEDWINDOW, 10, 10, 100, 80, 0, nullptr));
  // The window was made 100 by 80 and is resized while still hidden, so the size asked for here
  // has to last through the first showing.
  top.MoveWindow(30, 30, 300, 200);
  top.ShowWindow(SW_SHOW);
  uitest::Drain();
  CRect shown, shownClient;
  top.GetWindowRect(&shown);
  top.GetClientRect(&shownClient);
  EXPECT_EQ(shown.Width(), 300);
  EXPECT_EQ(shown.Height(), 200);
  EXPECT_LT(shownClient.Width(), 300) << "the frame takes its room from the window's own area";

  // Repeats the size already in force. If the frame were added on top of the requested size, the
  // window would now come out larger than 300 by 200.
  top.MoveWindow(shown.left, shown.top, 300, 200);
  uitest::Drain();
  CRect again, againClient;
  top.GetWindowRect(&again);
  top.GetClientRect(&againClient);
  EXPECT_EQ(again, shown);
  EXPECT_EQ(againClient, shownClient);
  top.DestroyWindow();
  uitest::Drain();
}

TEST(WindowInput, MouseMessagesCarryClientPointsAndKeys) {
  uitest::InitUi();
  Recorder top, child;
  ASSERT_TRUE(top.CreateTop());
  ASSERT_TRUE(child.CreateChild(&top, CRect(20, 30, 120, 90), 101));
  child.log.clear();
  // The child sits at (20, 30), so in the parent's coordinates this point would be (30, 35); the
  // log must say 10 5.
  uitest::ClickAt(&child, CPoint(10, 5));
  uitest::ClickAt(&child, CPoint(7, 8), uitest::Button::Left, MK_SHIFT);
  // A double click is press, release, double-click message, release. The second press does not
  // show up as another "ldown".
  uitest::DoubleClickAt(&child, CPoint(3, 4));
  // Recorder has no handler for the right button's release, so this click adds one line and not
  // two.
  uitest::ClickAt(&child, CPoint(2, 2), uitest::Button::Right);
  std::vector<CString> expected = {Fmt("ldown 10 5 %ld", MK_LBUTTON), "lup 10 5 0",
                                   Fmt("ldown 7 8 %ld", MK_LBUTTON | MK_SHIFT), Fmt("lup 7 8 %ld", MK_SHIFT),
                                   Fmt("ldown 3 4 %ld", MK_LBUTTON), "lup 3 4 0", "ldbl 3 4", "lup 3 4 0",
                                   Fmt("rdown 2 2 %ld", MK_RBUTTON)};
  EXPECT_EQ(child.log, expected);
}

// A right click as the window system delivers it (through the top-level
// window, which makes Qt's context-menu event): a child that does not take
// the context menu passes it to its parent, naming itself.
TEST(WindowInput, AContextMenuAChildDoesNotTakeReachesItsParent) {
  struct Top : Recorder {
    // The window passed in is the one that was clicked, so its control id tells the child's menu
    // request from the parent's own; -1 stands for no window.
    void OnContextMenu(CWnd* pWnd, CPoint) override { log.push_back(Fmt("context %ld", pWnd ? pWnd->GetDlgCtrlID() : -1)); }
  } top;
  ASSERT_TRUE(top.CreateTop(300, 200));
  CButton node;
  ASSERT_TRUE(node.Create("", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(20, 20, 120, 40), &top, 77));
  uitest::Drain(50);
  QWidget* window = top.GetClientWidget()->window();
  ASSERT_NE(window->windowHandle(), nullptr);
  // The events go to the QWindow and not to a widget, so that Qt itself finds the widget and makes
  // the context-menu event. Both press and release are sent, since the platform decides which of
  // them raises it.
  auto rightClick = [&](QPoint at) {
    const QPointF global = window->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(at), global, Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QGuiApplication::sendEvent(window->windowHandle(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(at), global, Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QGuiApplication::sendEvent(window->windowHandle(), &release);
    uitest::Drain(20);
  };
  rightClick(node.GetClientWidget()->mapTo(window, QPoint(10, 10)));
  EXPECT_TRUE(top.Saw("context 77"));
  top.log.clear();
  rightClick(top.GetClientWidget()->mapTo(window, QPoint(200, 150)));
  // The point (200, 150) lies outside the button, so the top window names itself, and it was
  // created with id 0.
  EXPECT_TRUE(top.Saw("context 0"));
  top.DestroyWindow();
}

TEST(WindowInput, KeysBecomeKeyDownCharAndKeyUp) {
  uitest::InitUi();
  Recorder top;
  ASSERT_TRUE(top.CreateTop());
  top.log.clear();
  uitest::Type(&top, "a");
  uitest::Key(&top, VK_LEFT);
  // A letter gives three messages, while the arrow key has no character and so gives two.
  std::vector<CString> expected = {Fmt("keydown %ld", 'A'), Fmt("char %ld", 'a'), Fmt("keyup %ld", 'A'),
                                   Fmt("keydown %ld", VK_LEFT), Fmt("keyup %ld", VK_LEFT)};
  EXPECT_EQ(top.log, expected);
}

// Tab goes from control to control of a window and never stops on the
// window itself, whose maximize box shares its bit with a child's Tab stop.
TEST(WindowInput, TabNeverStopsOnAWindowWithAMaximizeBox) {
  uitest::InitUi();
  struct Case {
    const char* what;
    DWORD style;
  };
  // WS_OVERLAPPEDWINDOW already contains the maximize box, so both styles carry the shared bit.
  for (const Case& c : {Case{"main window", WS_OVERLAPPEDWINDOW}, Case{"sizeable popup", WS_POPUP | WS_CAPTION |
                                                                                           WS_THICKFRAME | WS_MAXIMIZEBOX}}) {
    SCOPED_TRACE(c.what);
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), "Router", c.style | WS_VISIBLE, 10, 10, 300, 200, 0, nullptr));
    CButton poll, add;
    ASSERT_TRUE(poll.Create("Poll", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 90, 40), &top, 5));
    ASSERT_TRUE(add.Create("Add", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(100, 10, 180, 40), &top, 8));
    top.SetForegroundWindow();
    poll.SetFocus();
    uitest::Drain();
    // Focus starts on Poll, so three Tabs must give Add, Poll, Add. The second step wraps around
    // the end, where a stop on the window itself could slip in.
    for (CWnd* expected : {static_cast<CWnd*>(&add), static_cast<CWnd*>(&poll), static_cast<CWnd*>(&add)}) {
      uitest::KeyHere(VK_TAB);
      uitest::Drain();
      EXPECT_EQ(CWnd::GetFocus(), expected) << "Tab stopped on " << (CWnd::GetFocus() == &top ? "the window" : "?");
    }
    top.DestroyWindow();
  }
}

// An edit that refuses digits, the way programs filter typing.
class NoDigitsEdit : public CEdit {
 protected:
  void OnChar(UINT nChar, UINT nRep, UINT nFlags) override {
    // Returning without the base call is what drops the character, since the edit inserts text in
    // its default handling. Typing "a1b2" therefore leaves "ab".
    if (nChar >= '0' && nChar <= '9') return;
    CEdit::OnChar(nChar, nRep, nFlags);
  }
};

TEST(WindowInput, OnCharDecidesWhatAnEditGets) {
  uitest::InitUi();
  DialogTemplate t(300, "Edit", 120, 40, WS_POPUP | WS_CAPTION, {EDITTEXT(10, 7, 7, 100, 12)});
  CDialog dlg(t);
  ASSERT_TRUE(dlg.CreateIndirect(t));
  NoDigitsEdit edit;
  // Ties the object to the edit the dialog has already made, so its overrides see that control's
  // messages. It has to come after the dialog is created.
  ASSERT_TRUE(edit.SubclassDlgItem(10, &dlg));
  EXPECT_EQ(dlg.GetDlgItem(10), &edit);
  uitest::Type(&edit, "a1b2");
  EXPECT_EQ(uitest::Text(dlg, 10), CString("ab"));
  dlg.DestroyWindow();
}

TEST(WindowMessages, TimersReachOnTimerUntilKilled) {
  uitest::InitUi();
  Recorder top;
  ASSERT_TRUE(top.CreateTop());
  top.log.clear();
  ASSERT_EQ(top.SetTimer(7, 20), 7u);
  EXPECT_TRUE(uitest::WaitFor([&] { return top.Saw("timer 7"); }));
  top.KillTimer(7);
  // A timer message already queued may still arrive after KillTimer. This short drain lets it
  // through before the log is cleared, and the wait of 80 then spans four periods of 20.
  uitest::Drain(10);
  top.log.clear();
  uitest::Drain(80);
  EXPECT_FALSE(top.Saw("timer 7"));
}

class Pinger : public CWnd {
 public:
  // The message number is known only at run time, so it is handed in and mapped here, before the
  // window is created.
  explicit Pinger(UINT msg) { MapMessage(msg, &Pinger::OnPing); }
  int pings = 0;
  LRESULT OnPing(WPARAM w, LPARAM l) {
    ++pings;
    return static_cast<LRESULT>(w + l);
  }
};

TEST(WindowMessages, RegisteredMessagesReachTheirHandler) {
  uitest::InitUi();
  UINT msg = RegisterWindowMessage("UiTest_Ping");
  // RegisterWindowMessage gives numbers from 0xC000 up and returns 0 on failure, so this check
  // covers both.
  ASSERT_GE(msg, 0xC000u);
  Pinger p(msg);
  ASSERT_TRUE(p.CreateEx(0, nullptr, "pinger", WS_POPUP, 0, 0, 10, 10, 0, nullptr));
  // SendMessage returns the handler's own result, here 2 + 3. The posted message below is queued
  // instead, so its effect has to be waited for.
  EXPECT_EQ(SendMessage(p.m_hWnd, msg, 2, 3), 5);
  EXPECT_TRUE(PostMessage(p.m_hWnd, msg, 1, 1));
  EXPECT_TRUE(uitest::WaitFor([&] { return p.pings == 2; }));
}

TEST(WindowPaint, OnPaintDrawsIntoTheWindowAndTheClassBrushErases) {
  uitest::InitUi();
  Recorder top;
  // Set before the window is made, because it is created visible and may paint straight away. The
  // red square covers 10 to 30, which takes in the point (15, 15) but not (60, 60).
  top.paintRed = true;
  ASSERT_TRUE(top.CreateTop());
  uitest::Drain();
  QImage img = uitest::Grab(top);
  EXPECT_EQ(img.pixelColor(15, 15), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(60, 60), QColor(255, 255, 255)) << "the class brush is white";
}

TEST(WindowPaint, DrawingOutsidePaintShowsUntilTheNextRepaint) {
  uitest::InitUi();
  Recorder top;
  ASSERT_TRUE(top.CreateTop());
  uitest::Drain();
  {
    // The block ends the DC's life, and so releases it, before the window is looked at.
    CClientDC dc(&top);
    dc.FillSolidRect(50, 50, 10, 10, RGB(0, 0, 255));
  }
  uitest::Drain();
  EXPECT_EQ(uitest::Grab(top).pixelColor(55, 55), QColor(0, 0, 255));
  // The repaint erases with the class brush, and paintRed is off here, so nothing puts the blue
  // square back.
  top.Invalidate();
  top.UpdateWindow();
  EXPECT_EQ(uitest::Grab(top).pixelColor(55, 55), QColor(255, 255, 255));
}

// A parent that draws its owner-drawn button and colours its static.
class OwnerParent : public CDialog {
 public:
  explicit OwnerParent(const DialogTemplate& t) : CDialog(t) {}
  std::vector<DRAWITEMSTRUCT> draws;
  // A member and not a local, because the brush returned from OnCtlColor is used after that
  // function has ended.
  CBrush yellow{RGB(255, 255, 0)};

 protected:
  void OnDrawItem(int id, LPDRAWITEMSTRUCT dis) override {
    if (id != 20) {
      // The base class passes the request on to the control, which is how the drawing of button 22
      // reaches its own DrawItem.
      CDialog::OnDrawItem(id, dis);
      return;
    }
    draws.push_back(*dis);
    CDC* dc = CDC::FromHandle(dis->hDC);
    dc->FillSolidRect(&dis->rcItem, (dis->itemState & ODS_SELECTED) ? RGB(0, 0, 255) : RGB(0, 255, 0));
  }
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override {
    if (nCtlColor == CTLCOLOR_STATIC && pWnd && pWnd->GetDlgCtrlID() == 21) {
      // Transparent text lets the yellow brush show behind the letters, where an opaque background
      // would paint boxes in the DC's own colour.
      pDC->SetBkMode(TRANSPARENT);
      return yellow;
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  }
};

// A button that draws itself when its parent leaves it (reflection).
class SelfDrawnButton : public CButton {
 public:
  int draws = 0;
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    ++draws;
    CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, RGB(255, 0, 255));
  }
};

TEST(WindowPaint, OwnerDrawGoesToTheParentThenBackToTheControl) {
  uitest::InitUi();
  DialogTemplate t(301, "Owner", 160, 60, WS_POPUP | WS_CAPTION | WS_VISIBLE,
                   {CONTROL("", 20, WC_BUTTON, BS_OWNERDRAW | WS_TABSTOP, 7, 7, 50, 14),
                    CONTROL("", 22, WC_BUTTON, BS_OWNERDRAW | WS_TABSTOP, 7, 30, 50, 14),
                    LTEXT("Coloured", 21, 70, 7, 60, 10)});
  OwnerParent dlg(t);
  ASSERT_TRUE(dlg.CreateIndirect(t));
  SelfDrawnButton self;
  // From here on the button's messages reach this object. The drain below then gives it a chance
  // to paint before the picture is taken.
  ASSERT_TRUE(self.SubclassDlgItem(22, &dlg));
  uitest::Drain();
  QImage img = uitest::Grab(dlg);
  CRect br;
  dlg.GetDlgItem(20)->GetWindowRect(&br);
  dlg.ScreenToClient(&br);
  ASSERT_FALSE(dlg.draws.empty());
  EXPECT_EQ(dlg.draws.back().CtlType, ODT_BUTTON);
  EXPECT_EQ(dlg.draws.back().CtlID, 20u);
  // The rectangle is in the button's own coordinates, so it starts at (0, 0) wherever the button
  // stands in the dialog.
  EXPECT_EQ(CRect(dlg.draws.back().rcItem), CRect(0, 0, br.Width(), br.Height()));
  EXPECT_EQ(img.pixelColor(br.left + 3, br.top + 3), QColor(0, 255, 0));
  EXPECT_GT(self.draws, 0);
  CRect sr;
  self.GetWindowRect(&sr);
  dlg.ScreenToClient(&sr);
  EXPECT_EQ(img.pixelColor(sr.left + 3, sr.top + 3), QColor(255, 0, 255));
  CRect tr;
  dlg.GetDlgItem(21)->GetWindowRect(&tr);
  dlg.ScreenToClient(&tr);
  // The point is near the lower right corner, away from the text at the upper left, so it shows
  // the background.
  EXPECT_EQ(img.pixelColor(tr.right - 2, tr.bottom - 2), QColor(255, 255, 0)) << "the static asked its parent";
  // Pressing the owner-drawn button draws it selected.
  uitest::MouseDown(dlg.GetDlgItem(20), CPoint(5, 5));
  dlg.GetDlgItem(20)->UpdateWindow();
  uitest::Drain();
  ASSERT_FALSE(dlg.draws.empty());
  EXPECT_TRUE(dlg.draws.back().itemState & ODS_SELECTED);
  uitest::MouseUp(dlg.GetDlgItem(20), CPoint(5, 5));
  dlg.DestroyWindow();
}

// Captures the mouse on press and watches where it goes.
class Dragger : public CWnd {
 public:
  std::vector<HWND> under;
  HCURSOR cursor = nullptr;

 protected:
  // With the capture, moves outside this window still arrive here until the button is released.
  void OnLButtonDown(UINT, CPoint) override { SetCapture(); }
  void OnMouseMove(UINT flags, CPoint p) override {
    // Leaves out moves with the button up or without the capture, so the list holds the drag
    // alone.
    if (!(flags & MK_LBUTTON) || GetCapture() != this) return;
    // The point comes relative to this window and may lie far outside it, while WindowFromPoint
    // expects screen coordinates.
    ClientToScreen(&p);
    CWnd* w = WindowFromPoint(p);
    under.push_back(w ? w->m_hWnd : 0);
    ::SetCursor(cursor);
  }
  void OnLButtonUp(UINT, CPoint) override { ReleaseCapture(); }
};

TEST(WindowMouse, CapturedMovesFollowTheMouseOverOtherWindows) {
  uitest::InitUi();
  Recorder top;
  ASSERT_TRUE(top.CreateTop(300, 120));
  Dragger a;
  Recorder b;
  ASSERT_TRUE(a.Create(nullptr, "a", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 60), &top, 1));
  ASSERT_TRUE(b.CreateChild(&top, CRect(150, 10, 200, 60), 2));
  a.cursor = LoadCursor(nullptr, IDC_CROSS);
  // The windows start at 10 and 150 across, so the end point (10, 10) in b is (150, 10) for a,
  // beyond a's width of 50. Only the capture brings that move to a.
  uitest::Drag(&a, CPoint(5, 5), &b, CPoint(10, 10));
  ASSERT_FALSE(a.under.empty());
  EXPECT_EQ(a.under.back(), b.m_hWnd);
  EXPECT_EQ(a.under.front(), a.m_hWnd);
  EXPECT_EQ(GetCursor(), a.cursor);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_TRUE(b.log.empty() || b.log.back() != CString("ldown")) << "the captured window got the moves";
}

// A dialog that keeps Enter to itself, as programs do in PreTranslateMessage.
class NoEnterDialog : public CDialog {
 public:
  using CDialog::CDialog;
  int oks = 0;
  BOOL PreTranslateMessage(MSG* pMsg) override {
    // TRUE says the message is dealt with, so it is not dispatched and Enter does not press the
    // default button.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
  }
  // The base is not called, since it would end the dialog; the test goes on using it after the
  // click.
  void OnOK() override { ++oks; }
};

TEST(WindowMessages, PreTranslateMessageCanSwallowKeys) {
  uitest::InitUi();
  DialogTemplate t(302, "Keys", 120, 50, WS_POPUP | WS_CAPTION | WS_VISIBLE,
                   {EDITTEXT(10, 7, 7, 100, 12), DEFPUSHBUTTON("OK", IDOK, 7, 28, 50, 14)});
  NoEnterDialog dlg(t);
  ASSERT_TRUE(dlg.CreateIndirect(t));
  uitest::Key(dlg.GetDlgItem(10), VK_RETURN);
  EXPECT_EQ(dlg.oks, 0);
  // Clicking the button still counts, which shows that the key alone was held back and OK itself
  // works.
  uitest::Click(dlg, IDOK);
  EXPECT_EQ(dlg.oks, 1);
  dlg.DestroyWindow();
}

TEST(WindowMessages, ButtonsNotifyTheirParentAndRadioGroupsExcludeEachOther) {
  uitest::InitUi();
  DialogTemplate t(303, "Buttons", 160, 80, WS_POPUP | WS_CAPTION | WS_VISIBLE,
                   {AUTORADIOBUTTON("A", 30, 7, 7, 40, 10).With(WS_GROUP | WS_TABSTOP),
                    AUTORADIOBUTTON("B", 31, 7, 20, 40, 10), AUTORADIOBUTTON("C", 32, 7, 33, 40, 10),
                    AUTORADIOBUTTON("Other group", 33, 70, 7, 60, 10).With(WS_GROUP),
                    CHECKBOX("Manual", 34, 70, 20, 60, 10),
                    AUTOCHECKBOX("Protect", 35, 70, 33, 30, 14).With(BS_PUSHLIKE),
                    CHECKBOX("Lock", 36, 100, 33, 30, 14).With(BS_PUSHLIKE)});
  class Watch : public CDialog {
   public:
    explicit Watch(const DialogTemplate& t) : CDialog(t) {
      // One handler serves ids 30 to 36, both ends included, and is told which control was
      // clicked.
      MapControlRange(BN_CLICKED, 30, 36, [this](UINT id) { clicks.push_back(id); });
    }
    std::vector<UINT> clicks;
  } dlg(t);
  ASSERT_TRUE(dlg.CreateIndirect(t));
  // Checking a button from code sends no BN_CLICKED, so 33 must not turn up in the list at the
  // end.
  dlg.CheckDlgButton(33, BST_CHECKED);
  uitest::Click(dlg, 30);
  // Buttons 30 to 32 form one group, which ends where 33 carries WS_GROUP. Checking 32 therefore
  // clears 30 and leaves 33 as it was.
  uitest::Click(dlg, 32);
  EXPECT_FALSE(uitest::Checked(dlg, 30));
  EXPECT_TRUE(uitest::Checked(dlg, 32));
  EXPECT_TRUE(uitest::Checked(dlg, 33)) << "another group is left alone";
  uitest::Click(dlg, 34);
  EXPECT_FALSE(uitest::Checked(dlg, 34)) << "a plain check box changes only when the program says";
  // Push-like check boxes are buttons that stay down while checked (their
  // whole width for the caption), with the check box's rules.
  EXPECT_TRUE(dlg.GetDlgItem(35)->GetWidget()->inherits("QPushButton"));
  uitest::Click(dlg, 35);
  EXPECT_TRUE(uitest::Checked(dlg, 35));
  EXPECT_EQ(dlg.IsDlgButtonChecked(35), static_cast<UINT>(BST_CHECKED));
  uitest::Click(dlg, 35);
  EXPECT_FALSE(uitest::Checked(dlg, 35));
  uitest::Click(dlg, 36);
  EXPECT_FALSE(uitest::Checked(dlg, 36)) << "a plain one changes only when the program says";
  dlg.CheckDlgButton(36, BST_CHECKED);
  EXPECT_TRUE(uitest::Checked(dlg, 36));
  // The clicks on 34 and 36 are reported although their state did not change, and 35 is there
  // twice, once for on and once for off.
  EXPECT_EQ(dlg.clicks, (std::vector<UINT>{30, 32, 34, 35, 35, 36}));
  dlg.DestroyWindow();
}

// A dialog that counts ticks of its own timer and messages of another process.
class BusyDialog : public CDialog {
 public:
  explicit BusyDialog(const DialogTemplate& t) : CDialog(t) {
    MapMessage(peerproto::kFromPeer, [this](WPARAM, LPARAM l) -> LRESULT {
      fromPeer.push_back(l);
      // The result goes back to the sender as the answer to its message, so 21 is answered with
      // 42.
      return l * 2;
    });
  }
  int ticks = 0;
  std::vector<LPARAM> fromPeer;

 protected:
  BOOL OnInitDialog() override {
    // The timer belongs to the window, so it is started here, where the handle exists, and not in
    // the constructor.
    SetTimer(5, 15, nullptr);
    return CDialog::OnInitDialog();
  }
  void OnTimer(UINT_PTR id) override {
    if (id == 5) ++ticks;
  }
};

TEST(WindowModal, ModalLoopKeepsTimersAndMessagesFromOtherProcesses) {
  uitest::InitUi();
  testpeer::PeerProcess peer;
  ASSERT_TRUE(peer.Start({testpeer::HelperPath("win_test_peer"), "serve"}));
  std::string rest;
  // The peer reports its window's handle as a number in this line, and nothing can be sent to it
  // before that has been read.
  ASSERT_TRUE(peer.Expect("hwnd", &rest, 10000));
  std::istringstream in(rest);
  HWND peerTop = 0;
  in >> peerTop;
  ASSERT_NE(peerTop, 0u);

  DialogTemplate t(304, "Busy", 100, 40, WS_POPUP | WS_CAPTION, {DEFPUSHBUTTON("OK", IDOK, 25, 20, 50, 14)});
  BusyDialog dlg(t);
  uitest::ModalScript script(15000);
  script.Dialog(304, [&](CDialog& d) {
    // From inside the modal loop: the peer sends to this dialog.
    EXPECT_EQ(SendMessage(peerTop, peerproto::kSetNext, d.m_hWnd, 0), 1);
    // Posted and not sent, so this side moves straight on to the wait, where the peer's own
    // message can be received.
    EXPECT_TRUE(PostMessage(peerTop, peerproto::kGo, 10, 21));
    // Waits for both kinds of traffic, so the dialog is not closed until its timer has ticked
    // three times and the peer has been heard.
    EXPECT_TRUE(uitest::WaitFor([&] { return dlg.ticks >= 3 && !dlg.fromPeer.empty(); }, 10000));
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_GE(dlg.ticks, 3);
  EXPECT_EQ(dlg.fromPeer, (std::vector<LPARAM>{21}));
  std::string line;
  ASSERT_TRUE(peer.Expect("go", &line, 5000));
  // The full round trip: 21 goes out with the post, comes back to the dialog, is doubled there,
  // and the peer prints the 42 it was given.
  EXPECT_EQ(line, "42") << "the peer got the dialog's answer";
}

}  // namespace
