// The router window's buttons for each selection, the poll buttons under
// "DisablePoll", and its layout on a large and a small screen: the device
// buttons' right sides at their shares of the group, every window on the
// screen and every control inside its parent.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <string>

#include "editor/app/mainwnd/tests/RouterWindowFixture.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/panels/ControlPanel.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"

namespace router_window {
namespace {

using W = CNX_TessalineMainWnd;

class ButtonStatesTest : public RouterWindowTest {
 protected:
  // The frames' families installed their editors (Edit is grey for a device
  // without one).
  static constexpr int kEdited[] = {0x28, 0x4B, 0x26};
  void TearDown() override {
    for (int type : kEdited) CNX_DownloadableDevice::InstallEditor(type, nullptr);
    RouterWindowTest::TearDown();
  }
  void OpenWithDevices(int nMemberMode) {
    for (int type : kEdited) CNX_DownloadableDevice::InstallEditor(type, [](CNX_DownloadableDevice&, CWnd*) {});
    Open();
    AddFrame(0x28, "Sundral 8", 8, {});
    AddFrame(0x4B, "Studio Stravel", 7, {});
    Add<CNX_AltrivonCombinerSystem>(0x37, [](CNX_AltrivonCombinerSystem& s) {
      s.SetSystemID(512);
      s.SetSystemName("System 1");
    });
    Add<CNX_AltrivonFrame>(0x26, [nMemberMode](CNX_AltrivonFrame& f) {
      f.SetFrameName(CString("Member"));
      f.SetFrameID(2);
      f.SetTieLineMode(nMemberMode);
      f.SetCombinerSystemID(512);
    });
    Rebuild();
  }

 public:
  // Selects the row as a screen reader does, through the tree's table.
  void ReaderSelect(HTREEITEM h) {
    const std::string text = Tree().GetItemText(h).GetString();
    int row = 0;
    const int rows = uitest::AccessibleRowCount(&Tree());
    while (row < rows && uitest::AccessibleCell(&Tree(), row, 0).name != text) ++row;
    ASSERT_LT(row, rows) << text;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(Tree().GetWidget());
    ASSERT_TRUE(a && a->tableInterface());
    ASSERT_TRUE(a->tableInterface()->selectRow(row));
    uitest::Drain();
  }

 protected:
  // Download, Edit, Delete, User Administration as "1010".
  std::string Buttons() {
    std::string s;
    for (int id : {W::IDC_DOWNLOAD, W::IDC_EDIT, W::IDC_DELETE, W::IDC_USER_ADMINISTRATION})
      s += m_view->GetDlgItem(id)->IsWindowEnabled() ? '1' : '0';
    return s;
  }
};

TEST_F(ButtonStatesTest, TheButtonsFollowTheSelection) {
  struct Case {
    const char* name;
    int memberMode;
    int anyFrameDownload;
    std::function<void(ButtonStatesTest&)> select;
    const char* buttons;
  } cases[] = {
      {"a frame that takes no download", 0, 0, [](ButtonStatesTest& t) { t.Click(t.Find("Sundral")); }, "0110"},
      {"a Stravel frame", 0, 0, [](ButtonStatesTest& t) { t.Click(t.Find("Studio Stravel")); }, "1111"},
      {"a folder", 0, 0, [](ButtonStatesTest& t) { t.Click(t.Find("Routers")); }, "1011"},
      // A reader's selection does what a click does, whatever was selected.
      {"a Stravel frame by a reader", 0, 0,
       [](ButtonStatesTest& t) {
         t.Click(t.Find("Sundral"));
         t.ReaderSelect(t.Find("Studio Stravel"));
       },
       "1111"},
      {"a frame that takes no download by a reader", 0, 0,
       [](ButtonStatesTest& t) {
         t.Click(t.Find("Studio Stravel"));
         t.ReaderSelect(t.Find("Sundral"));
       },
       "0110"},
      {"a folder by a reader", 0, 0,
       [](ButtonStatesTest& t) {
         t.Click(t.Find("Studio Stravel"));
         t.ReaderSelect(t.Find("Routers"));
       },
       "1011"},
      {"nothing", 0, 0, [](ButtonStatesTest& t) { t.RightClick(nullptr); }, "0000"},
      {"nothing after an add", 0, 0,
       [](ButtonStatesTest& t) {
         t.Tree().ClearSelection();
         t.m_view->SetJustAddedFlag(1);
         t.m_view->UpdateButtonStates();
       },
       "1000"},
      {"an Altrivon primary member", 2, 0, [](ButtonStatesTest& t) { t.Click(t.Find("Member")); }, "0100"},
      {"an Altrivon primary member, any frame downloads", 2, 1,
       [](ButtonStatesTest& t) { t.Click(t.Find("Member")); }, "1100"},
      {"an Altrivon combiner member", 3, 0, [](ButtonStatesTest& t) { t.Click(t.Find("Member")); }, "0100"},
      {"an Altrivon combiner member, any frame downloads", 3, 1,
       [](ButtonStatesTest& t) { t.Click(t.Find("Member")); }, "1100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ::WriteProfileInt("Preferences", "AnyIndividualFrameDownload", c.anyFrameDownload);
    OpenWithDevices(c.memberMode);
    c.select(*this);
    EXPECT_EQ(Buttons(), c.buttons);
  }
}

TEST_F(ButtonStatesTest, DisablePollKeepsPollAndDiscoveryDisabledAfterEveryUpdate) {
  m_app->m_bDisablePoll = 1;
  OpenWithDevices(0);
  for (int update = 0; update < 2; ++update) {
    m_doc->UpdateAllViews(nullptr);
    Click(Find("Sundral"));
    EXPECT_FALSE(m_view->GetDlgItem(W::IDC_POLL)->IsWindowEnabled());
    EXPECT_FALSE(m_view->GetDlgItem(W::IDC_DISCOVERY)->IsWindowEnabled());
  }
}

// The layout on a screen of a size: the frame fitted once it is shown.
class LayoutTest : public RouterWindowTest {
 protected:
  void OpenOn(const char* screen) {
    setenv("VT_SCREEN_SIZE", screen, 1);
    Open();
    AddFrame(0x2A, "Tornel 9", 9, {MakeMatrix(32, 16, {{"A1", 1, 16, 8}, {"A2", 2, 16, 8}})});
    m_doc->UpdateAllViews(nullptr);
    // The fit may come while the window opens, or after.
    ASSERT_TRUE(uitest::WaitFor([&] { return !m_view->IsFrameFitPending(); }));
  }
  void TearDown() override {
    unsetenv("VT_SCREEN_SIZE");
    RouterWindowTest::TearDown();
  }
  CRect ControlRect(int id) {
    CRect rc;
    m_view->GetDlgItem(id)->GetWindowRect(&rc);
    m_view->GetForm()->ScreenToClient(&rc);
    return rc;
  }
  // The right sides of the five device buttons at their shares of the
  // group, and nothing out of place.
  void CheckLayout(const char* picture) {
    const CRect group = ControlRect(W::IDC_DEVICES_GROUP);
    const int shares[] = {19, 34, 54, 69, 85};
    const int ids[] = {W::IDC_DISCOVERY, W::IDC_POLL, W::IDC_DOWNLOAD, W::IDC_EDIT, W::IDC_ADD};
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(ControlRect(ids[i]).right, group.left + group.Width() * shares[i] / 100) << shares[i];
      if (i > 0) {
        EXPECT_EQ(ControlRect(ids[i]).left, ControlRect(ids[i - 1]).right + 10) << shares[i];
      }
    }
    CRect form;
    m_view->GetForm()->GetClientRect(&form);
    EXPECT_EQ(ControlRect(W::IDC_DELETE).right, form.right - 10);
    EXPECT_EQ(ControlRect(W::IDC_DEVICE_TREE).left, group.left + 10);
    EXPECT_EQ(ControlRect(W::IDC_DEVICE_TREE).bottom, group.bottom - 10);
    for (const CString& fault : uitest::LayoutFaults(*m_frame)) ADD_FAILURE() << fault.GetString();
    // The device tree's and the levels' column headings show whole.
    for (const CString& cut : uitest::CutHeadings(*m_frame)) ADD_FAILURE() << cut.GetString();
    uitest::Screenshot(*m_frame, testenv::ArtifactPath(picture).c_str());
  }
};

TEST_F(LayoutTest, OnALargeScreen) {
  OpenOn("1366x768");
  CRect frame;
  m_frame->GetWindowRect(&frame);
  // The frame holds the form at its own size, centred.
  EXPECT_EQ(frame.left, (1366 - frame.Width()) / 2);
  CheckLayout("router-window-1366x768.png");
  // Grown to the whole screen, the shares hold.
  m_frame->MoveWindow(0, 0, 1366, 738);
  uitest::Drain();
  CheckLayout("router-window-1366x768-full.png");
}

TEST_F(LayoutTest, OnASmallScreen) {
  OpenOn("640x480");
  CRect frame;
  m_frame->GetWindowRect(&frame);
  EXPECT_LE(frame.Width(), 640);
  EXPECT_LE(frame.Height(), 480);
  CheckLayout("router-window-640x480.png");
}

}  // namespace
}  // namespace router_window
