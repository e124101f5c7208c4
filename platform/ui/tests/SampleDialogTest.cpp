// A sample dialog of the kind the programs have: data exchange with
// checks, notifications from the user (and none from code where the system
// sends none), owner-drawn list items and button, a spin with its buddy,
// and message boxes answered by the test.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DC.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using namespace dlg;

// Puts one dialog through creation, simulated user input and closing, and checks its data,
// notifications and drawing. The template ties controls to the ids below, and the dialog class
// maps their notifications to handlers that count calls or redraw. The fixture registers the
// template before each test, which then builds a fresh dialog. Modal tests queue a script, call
// DoModal and read the members afterwards; modeless ones call Create, drive the window directly
// and end with DestroyWindow. The public members are how results get from the dialog to the tests.
enum : int {
  IDD_PORT = 500,
  IDC_NAME = 1001,
  IDC_NAME_LEN,
  IDC_PORT,
  IDC_PORT_SPIN,
  IDC_ENABLED,
  IDC_SERIAL,
  IDC_TCP,
  IDC_BAUD,
  IDC_LEVELS,
  IDC_COLOUR,
};

// The order of the entries matters. UDS_AUTOBUDDY takes the control just before the spin as its
// buddy, so the port edit has to stand directly ahead of it. The radio group runs from the
// WS_GROUP on Serial to the next one, on the baud combo; a radio button added in between would
// join the group and shift the index that DDX_Radio works with.
const DialogTemplate kPortDialog{
    IDD_PORT,
    "Router Port",
    220,
    150,
    DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    {
        LTEXT("&Name:", IDC_STATIC, 7, 9, 40, 8),
        EDITTEXT(IDC_NAME, 50, 7, 100, 12, ES_AUTOHSCROLL),
        LTEXT("Length: 0", IDC_NAME_LEN, 156, 9, 57, 8),
        LTEXT("&Port:", IDC_STATIC, 7, 26, 40, 8),
        EDITTEXT(IDC_PORT, 50, 24, 50, 12, ES_NUMBER),
        CONTROL("", IDC_PORT_SPIN, UPDOWN_CLASS, UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_NOTHOUSANDS | UDS_ARROWKEYS,
                100, 24, 10, 12),
        AUTOCHECKBOX("&Enabled", IDC_ENABLED, 120, 25, 60, 10),
        GROUPBOX("Link", IDC_STATIC, 7, 42, 100, 40),
        AUTORADIOBUTTON("&Serial", IDC_SERIAL, 14, 54, 60, 10).With(WS_GROUP | WS_TABSTOP),
        AUTORADIOBUTTON("&TCP/IP", IDC_TCP, 14, 67, 60, 10),
        LTEXT("&Baud:", IDC_STATIC, 115, 46, 30, 8),
        COMBOBOX(IDC_BAUD, 145, 44, 68, 60, CBS_DROPDOWNLIST | WS_VSCROLL).With(WS_GROUP),
        LTEXT("&Levels:", IDC_STATIC, 7, 88, 40, 8),
        LISTBOX(IDC_LEVELS, 7, 98, 100, 44, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL),
        CONTROL("Colour", IDC_COLOUR, WC_BUTTON, BS_OWNERDRAW | WS_TABSTOP, 115, 98, 40, 14),
        DEFPUSHBUTTON("OK", IDOK, 163, 110, 50, 14),
        PUSHBUTTON("Cancel", IDCANCEL, 163, 128, 50, 14),
    }};

const COLORREF kLevelColours[] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 200), RGB(200, 160, 0)};
// The list box has no LBS_SORT, so an item's index in the box is also its index here and in
// kLevelColours. Drawing and the double-click text both rely on that, so the two tables must keep
// the same length and order.
const char* kLevelNames[] = {"Video", "Audio 1", "Audio 2", "Data"};

class CPortDialog : public CDialog {
 public:
  // The maps are filled before a window exists, so handlers are already in place when the controls
  // get their first values. Name changes can therefore be counted during creation, and a test has
  // to take the count after Create as its base.
  CPortDialog() : CDialog(IDD_PORT) {
    MapControl(EN_CHANGE, IDC_NAME, &CPortDialog::OnNameChange);
    MapControl(CBN_SELCHANGE, IDC_BAUD, &CPortDialog::OnBaudChange);
    MapControl(LBN_SELCHANGE, IDC_LEVELS, &CPortDialog::OnLevelChange);
    MapControl(LBN_DBLCLK, IDC_LEVELS, &CPortDialog::OnLevelDoubleClick);
    MapCommand(IDC_COLOUR, &CPortDialog::OnColour);
  }

  // Dialog data.
  CString m_name = "Frame A";
  int m_port = 4000;
  int m_enabled = 1;
  // Position in the radio group, not a control id: 0 is Serial, 1 is TCP/IP.
  int m_link = 1;
  int m_baud = 2;
  int m_level = 1;
  // Grows with each click on the colour button and is reduced modulo 4 when drawn. It takes no
  // part in the data exchange.
  int m_colour = 0;
  // What the dialog heard.
  int nameChanges = 0, baudChanges = 0, levelChanges = 0, levelDoubleClicks = 0;
  // Whole structs are kept, but the hDC inside is good only during the call that brought it; later
  // code may read ids, states and rectangles, not draw.
  std::vector<DRAWITEMSTRUCT> levelDraws;

 protected:
  // The strings and the range go in before the base call, because that call runs the first data
  // exchange: m_baud of 2 can select 38400 only once three strings are there.
  BOOL OnInitDialog() override {
    auto* baud = static_cast<CComboBox*>(GetDlgItem(IDC_BAUD));
    for (const char* b : {"9600", "19200", "38400"}) baud->AddString(b);
    auto* levels = static_cast<CListBox*>(GetDlgItem(IDC_LEVELS));
    for (const char* n : kLevelNames) levels->AddString(n);
    auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_PORT_SPIN));
    // The 32-bit form is needed, as 65535 lies above the 32767 that the older SetRange can take.
    spin->SetRange32(1, 65535);
    return CDialog::OnInitDialog();
  }

  // One function serves both directions; pDX decides whether members fill the controls or are read
  // back. Each DDV line follows the DDX line of its own control, because a refused value returns
  // the focus to the control exchanged last.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_NAME, m_name);
    DDV_MaxChars(pDX, m_name, 16);
    DDX_Text(pDX, IDC_PORT, m_port);
    DDV_MinMaxInt(pDX, m_port, 1, 65535);
    DDX_Check(pDX, IDC_ENABLED, m_enabled);
    DDX_Radio(pDX, IDC_SERIAL, m_link);
    DDX_CBIndex(pDX, IDC_BAUD, m_baud);
    DDX_LBIndex(pDX, IDC_LEVELS, m_level);
  }

  void OnDrawItem(int id, LPDRAWITEMSTRUCT dis) override {
    CDC* dc = CDC::FromHandle(dis->hDC);
    CRect r(dis->rcItem);
    if (id == IDC_LEVELS) {
      levelDraws.push_back(*dis);
      // An itemID of -1 asks for the focus of a list without items. Leaving here matters, since
      // 4294967295 % 4 is 3 and a swatch would be painted for a row that does not exist.
      if (dis->itemID == static_cast<UINT>(-1)) return;
      bool sel = dis->itemState & ODS_SELECTED;
      dc->FillSolidRect(&r, sel ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_WINDOW));
      CRect swatch(r.left + 2, r.top + 2, r.left + 14, r.bottom - 2);
      dc->FillSolidRect(&swatch, kLevelColours[dis->itemID % 4]);
      CString text;
      static_cast<CListBox*>(GetDlgItem(IDC_LEVELS))->GetText(static_cast<int>(dis->itemID), text);
      dc->SetBkMode(TRANSPARENT);
      dc->SetTextColor(sel ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT));
      CRect tr(r.left + 18, r.top, r.right, r.bottom);
      dc->DrawText(text, &tr, DT_SINGLELINE | DT_VCENTER);
      return;
    }
    if (id == IDC_COLOUR) {
      // BF_ADJUST shrinks r to the inside of the edge, so the fill that follows leaves the edge
      // visible.
      dc->DrawEdge(&r, (dis->itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
      dc->FillSolidRect(&r, kLevelColours[m_colour % 4]);
      return;
    }
    CDialog::OnDrawItem(id, dis);
  }

  // A fixed-height list is measured once, while it is being created, so the answer must not depend
  // on anything OnInitDialog sets up.
  void OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis) override {
    if (id == IDC_LEVELS) mis->itemHeight = 16;
  }

 private:
  // Reads the control and not m_name, which changes only on a data exchange. Writing the length
  // into a static raises no EN_CHANGE, so the handler does not call itself.
  void OnNameChange() {
    ++nameChanges;
    CString s;
    GetDlgItemText(IDC_NAME, s);
    CString len;
    len.Format("Length: %d", s.GetLength());
    SetDlgItemText(IDC_NAME_LEN, len);
  }
  void OnBaudChange() { ++baudChanges; }
  void OnLevelChange() { ++levelChanges; }
  void OnLevelDoubleClick() {
    ++levelDoubleClicks;
    int i = static_cast<CListBox*>(GetDlgItem(IDC_LEVELS))->GetCurSel();
    CString msg;
    // GetCurSel gives -1 when nothing is selected, which must not index the table. With item 1
    // selected the text is "Level Audio 1 chosen."
    msg.Format("Level %s chosen.", i >= 0 ? kLevelNames[i] : "?");
    MessageBox(msg, "Levels", MB_OK | MB_ICONINFORMATION);
  }
  void OnColour() {
    ++m_colour;
    GetDlgItem(IDC_COLOUR)->Invalidate();
  }
};

class SampleDialog : public ::testing::Test {
 protected:
  // The dialog class knows its template only by id, so the template has to be in the resource
  // table before a window is made.
  void SetUp() override {
    uitest::InitUi();
    CResourceTable::Get().AddDialog(kPortDialog);
  }
};

TEST_F(SampleDialog, DataGoesIntoTheControlsAndComesBackChecked) {
  CPortDialog dlg;
  uitest::ModalScript script;
  script.Dialog(IDD_PORT, [&](CDialog& d) {
    EXPECT_EQ(uitest::Text(d, IDC_NAME), CString("Frame A"));
    EXPECT_EQ(uitest::Text(d, IDC_PORT), CString("4000"));
    EXPECT_TRUE(uitest::Checked(d, IDC_ENABLED));
    EXPECT_FALSE(uitest::Checked(d, IDC_SERIAL));
    EXPECT_TRUE(uitest::Checked(d, IDC_TCP));
    EXPECT_EQ(uitest::Text(d, IDC_BAUD), CString("38400"));
    EXPECT_EQ(static_cast<CListBox*>(d.GetDlgItem(IDC_LEVELS))->GetCurSel(), 1);

    // An out-of-range port is refused with a box; the dialog stays.
    uitest::Retype(d, IDC_PORT, "70000");
    // The box this raises is answered by the script entry added after this callback's definition.
    // That entry is queued before DoModal, so it is in place when the click happens.
    uitest::Click(d, IDOK);
    EXPECT_TRUE(d.IsWindowVisible());
    uitest::Retype(d, IDC_PORT, "4001");
    uitest::Retype(d, IDC_NAME, "Frame B");
    uitest::Tick(d, IDC_ENABLED, false);
    uitest::Click(d, IDC_SERIAL);
    uitest::PickCombo(d, IDC_BAUD, "9600");
    uitest::PickList(d, IDC_LEVELS, 3);
    uitest::Screenshot(d, testenv::ArtifactPath("ui-sample-dialog.png").c_str());
    uitest::Click(d, IDOK);
  });
  script.MessageBox(nullptr, "Please enter an integer between 1 and 65535.", IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_EQ(dlg.m_name, CString("Frame B"));
  EXPECT_EQ(dlg.m_port, 4001);
  EXPECT_EQ(dlg.m_enabled, 0);
  // Serial is the first button of its group and 9600 the first string of the combo, so both come
  // back as 0.
  EXPECT_EQ(dlg.m_link, 0);
  EXPECT_EQ(dlg.m_baud, 0);
  EXPECT_EQ(dlg.m_level, 3);
}

TEST_F(SampleDialog, CancelLeavesTheDataAlone) {
  CPortDialog dlg;
  uitest::ModalScript script;
  script.Dialog(IDD_PORT, [](CDialog& d) {
    uitest::Retype(d, IDC_NAME, "Changed");
    // Escape acts as Cancel, which ends the dialog without reading the controls back.
    uitest::Key(d.GetDlgItem(IDC_NAME), VK_ESCAPE);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_name, CString("Frame A"));
}

TEST_F(SampleDialog, TheDigitsOnlyStyleCanBeSwitchedWhileTheEditLives) {
  CPortDialog dlg;
  uitest::ModalScript script;
  script.Dialog(IDD_PORT, [](CDialog& d) {
    CWnd* port = d.GetDlgItem(IDC_PORT);
    uitest::Retype(d, IDC_PORT, "4a2");
    EXPECT_EQ(uitest::Text(d, IDC_PORT), CString("42"));
    port->ModifyStyle(ES_NUMBER, 0);
    uitest::Retype(d, IDC_PORT, "4a2");
    EXPECT_EQ(uitest::Text(d, IDC_PORT), CString("4a2"));
    CWnd* name = d.GetDlgItem(IDC_NAME);
    name->ModifyStyle(0, ES_NUMBER);
    uitest::Retype(d, IDC_NAME, "B7x");
    EXPECT_EQ(uitest::Text(d, IDC_NAME), CString("7"));
    // Leaving by Cancel skips the data exchange, where "4a2" could not be read as a port number.
    uitest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(SampleDialog, EnterPressesTheDefaultButton) {
  CPortDialog dlg;
  uitest::ModalScript script;
  script.Dialog(IDD_PORT, [](CDialog& d) { uitest::Key(d.GetDlgItem(IDC_NAME), VK_RETURN); });
  EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST_F(SampleDialog, UsersRaiseNotificationsAndCodeDoesNotWhereTheSystemSendsNone) {
  CPortDialog dlg;
  ASSERT_TRUE(dlg.Create(IDD_PORT));
  dlg.ShowWindow(SW_SHOW);
  int afterInit = dlg.nameChanges;
  // The dialog starts on its first control, the name, with its text
  // selected: what the user types replaces it.
  EXPECT_EQ(uitest::FocusIn(dlg), dlg.GetDlgItem(IDC_NAME));
  // The first key replaces the selected "Frame A" in one change and the second adds to it, hence
  // two notifications for two characters.
  uitest::Type(dlg, IDC_NAME, "xy");
  EXPECT_EQ(dlg.nameChanges, afterInit + 2) << "one EN_CHANGE per character";
  EXPECT_EQ(uitest::Text(dlg, IDC_NAME), CString("xy"));
  EXPECT_EQ(uitest::Text(dlg, IDC_NAME_LEN), CString("Length: 2"));
  dlg.SetDlgItemText(IDC_NAME, "set");
  EXPECT_EQ(dlg.nameChanges, afterInit + 3) << "setting an edit's text also raises EN_CHANGE";

  auto* baud = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_BAUD));
  baud->SetCurSel(1);
  EXPECT_EQ(dlg.baudChanges, 0) << "no CBN_SELCHANGE for code";
  uitest::PickCombo(dlg, IDC_BAUD, 0);
  EXPECT_EQ(dlg.baudChanges, 1);
  EXPECT_EQ(baud->GetCurSel(), 0);

  auto* levels = static_cast<CListBox*>(dlg.GetDlgItem(IDC_LEVELS));
  levels->SetCurSel(2);
  EXPECT_EQ(dlg.levelChanges, 0) << "no LBN_SELCHANGE for code";
  uitest::PickList(dlg, IDC_LEVELS, 0);
  EXPECT_EQ(dlg.levelChanges, 1);
  EXPECT_EQ(levels->GetCurSel(), 0);

  // The script must be ready before the double click, since the handler's message box blocks until
  // it is answered.
  uitest::ModalScript script;
  script.MessageBox("Levels", "Level Audio 1 chosen.", IDOK);
  uitest::DoubleClickList(dlg, IDC_LEVELS, 1);
  EXPECT_EQ(dlg.levelDoubleClicks, 1);
  EXPECT_EQ(script.Pending(), 0);
  dlg.DestroyWindow();
}

TEST_F(SampleDialog, OwnerDrawnItemsAreDrawnByTheParent) {
  CPortDialog dlg;
  ASSERT_TRUE(dlg.Create(IDD_PORT));
  dlg.ShowWindow(SW_SHOW);
  uitest::Drain();
  QImage img = uitest::Grab(dlg);
  ASSERT_FALSE(dlg.levelDraws.empty());
  std::vector<UINT> drawn;
  for (const auto& d : dlg.levelDraws) {
    EXPECT_EQ(d.CtlType, ODT_LISTBOX);
    EXPECT_EQ(CRect(d.rcItem).Height(), 16) << "the height WM_MEASUREITEM asked for";
    drawn.push_back(d.itemID);
  }
  for (UINT i = 0; i < 2; ++i) EXPECT_NE(std::find(drawn.begin(), drawn.end(), i), drawn.end()) << i;
  CRect item;
  static_cast<CListBox*>(dlg.GetDlgItem(IDC_LEVELS))->GetItemRect(0, &item);
  CWnd* list = dlg.GetDlgItem(IDC_LEVELS);
  // The item's rectangle is relative to the list and the picture to the dialog, so it is converted
  // through screen coordinates.
  list->ClientToScreen(&item);
  dlg.ScreenToClient(&item);
  // In a row 16 high the swatch covers 2 to 14 both ways from the row's corner, so the point (6,
  // 8) lies well inside.
  EXPECT_EQ(img.pixelColor(item.left + 6, item.top + 8), QColor(200, 0, 0)) << "the swatch of level 0";

  // The owner-drawn button changes its colour on a click.
  CRect br;
  dlg.GetDlgItem(IDC_COLOUR)->GetWindowRect(&br);
  dlg.ScreenToClient(&br);
  EXPECT_EQ(img.pixelColor(br.CenterPoint().x, br.CenterPoint().y), QColor(200, 0, 0));
  uitest::Click(dlg, IDC_COLOUR);
  dlg.GetDlgItem(IDC_COLOUR)->UpdateWindow();
  uitest::Drain();
  img = uitest::Grab(dlg);
  EXPECT_EQ(img.pixelColor(br.CenterPoint().x, br.CenterPoint().y), QColor(0, 160, 0));
  dlg.DestroyWindow();
}

TEST_F(SampleDialog, SpinStepsItsBuddyWithinTheRange) {
  CPortDialog dlg;
  ASSERT_TRUE(dlg.Create(IDD_PORT));
  dlg.ShowWindow(SW_SHOW);
  auto* spin = static_cast<CSpinButtonCtrl*>(dlg.GetDlgItem(IDC_PORT_SPIN));
  EXPECT_EQ(spin->GetBuddy(), dlg.GetDlgItem(IDC_PORT));
  CRect sr, br;
  spin->GetWindowRect(&sr);
  dlg.GetDlgItem(IDC_PORT)->GetWindowRect(&br);
  EXPECT_EQ(sr.top, br.top) << "the arrows sit on the buddy's right edge";
  EXPECT_LE(std::abs(sr.left - br.right), 2);
  uitest::ClickAt(spin, CPoint(3, 2));  // the upper arrow
  // UDS_NOTHOUSANDS keeps the text as "4001", without a separator. One step up from 4000 and two
  // down then end at 3999.
  EXPECT_EQ(uitest::Text(dlg, IDC_PORT), CString("4001"));
  CRect rc;
  spin->GetClientRect(&rc);
  uitest::ClickAt(spin, CPoint(3, rc.bottom - 2));
  uitest::ClickAt(spin, CPoint(3, rc.bottom - 2));
  EXPECT_EQ(uitest::Text(dlg, IDC_PORT), CString("3999"));
  uitest::Retype(dlg, IDC_PORT, "65535");
  uitest::ClickAt(spin, CPoint(3, 2));
  EXPECT_EQ(uitest::Text(dlg, IDC_PORT), CString("65535")) << "the range's end holds";
  dlg.DestroyWindow();
}

// The keyboard's way to the spin: Up and Down in its buddy step it as its
// arrows do, within the range.
TEST_F(SampleDialog, UpAndDownInTheBuddyStepTheSpin) {
  CPortDialog dlg;
  ASSERT_TRUE(dlg.Create(IDD_PORT));
  dlg.ShowWindow(SW_SHOW);
  CWnd* port = dlg.GetDlgItem(IDC_PORT);
  struct Press {
    UINT vk;
    const char* before;
    const char* after;
  };
  // Each row types its own starting value, so the rows do not depend on each other. The spin has
  // to step from the text now in the edit: 17 goes to 16, while 65535 and 1 stay put at the ends.
  for (const Press& p : {Press{VK_UP, "4000", "4001"}, Press{VK_DOWN, "4001", "4000"}, Press{VK_UP, "65535", "65535"},
                         Press{VK_DOWN, "1", "1"}, Press{VK_DOWN, "17", "16"}}) {
    uitest::Retype(dlg, IDC_PORT, p.before);
    uitest::Key(port, p.vk);
    EXPECT_EQ(uitest::Text(dlg, IDC_PORT), CString(p.after)) << (p.vk == VK_UP ? "Up" : "Down") << " on " << p.before;
  }
  dlg.DestroyWindow();
}

}  // namespace
