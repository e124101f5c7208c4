// The Stravel edit sheet as a user drives it, on frames of a fixture
// database (frames with IDs 0 to 9, a panel at address 12): the add wizard
// on its size page and the control page, the edit sheet opened by the
// frame's Edit, help topics, the snapshot's card tables, the name and ID
// checks, the communication warning, the port sheet and the sync dialog,
// the small screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/link/DevicePortSettingsList.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/panels/NX_HotSpot.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/ui/devicecomm/DevicePortSettingsEditSheet.h"
#include "editor/ui/families/stravel/StravelControlPage.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/families/stravel/StravelFrameEditing.h"
#include "editor/ui/families/stravel/StravelFramePage.h"
#include "editor/ui/families/stravel/StravelMatrixPage.h"
#include "editor/ui/families/stravel/StravelMonitorPage.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/families/stravel/StravelSyncConfigDlg.h"
#include "editor/ui/families/stravel/tests/StudioFrame.h"
#include "editor/widgets/ComboBoxSuper.h"
#include "editor/widgets/WarningDlg.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace sheettest {

using Sheet = CStravelEditSheet;
using Control = CStravelControlPage;
using Sync = CStravelSyncConfigDlg;

// Has to match the message box word for word; the doubled backslash in the source is a single one
// on screen.
constexpr const char* kNameMessage = "Frame name cannot contain ~, \\, or any non-printable ASCII characters.";

// Fails only when the picture cannot be taken. Nothing compares its contents, so a changed look
// does not break a test.
void Picture(CWnd& wnd, const char* name) { EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath(name).c_str())); }

// The cast is to a reference, so a window of another class throws std::bad_cast instead of being
// used as a sheet.
Sheet& AsSheet(CWnd& wnd) { return dynamic_cast<Sheet&>(wnd); }

// The page of a slot, shown as the user picks it.
template <class Page>
Page& Show(CWnd& wnd, int nSlot) {
  Sheet& sheet = AsSheet(wnd);
  CPropertyPage* pPage = sheet.GetSlot(nSlot);
  EXPECT_NE(pPage, nullptr);
  // Goes through the sheet, so the page being left can still refuse; the page returned is the
  // slot's, which is then not the active one.
  sheet.SetActivePage(pPage);
  uitest::Drain();
  return dynamic_cast<Page&>(*pPage);
}

// A snapshot with control cards in slots 2 and 3 and a crosspoint card.
std::string WriteSnapshot(const std::string& folder) {
  const std::string path = folder + "/studio_snap_3.xml";
  std::ofstream out(path);
  // Slot Ids in the file count from 1, the sheet's lookups from 0: control Id 3 is read back as
  // slot 2, Id 4 as slot 3, and crosspoint Id 1 as slot 0.
  out << "<SV-HW-CONFIG>\n"
         "  <Frame Type=\"SV-FR\"/>\n"
         "  <DeviceGroups>\n"
         "    <Group Name=\"Control Cards\">\n"
         "      <Slot Id=\"3\"><Detected Device=\"SV-RES\" SWVersion=\"3.1\"/></Slot>\n"
         "      <Slot Id=\"4\"><Detected Device=\"SV-CTL\" SWVersion=\"2.10\"/></Slot>\n"
         "    </Group>\n"
         "    <Group Name=\"Crosspoint Cards\">\n"
         "      <Slot Id=\"1\"><Detected Device=\"SV-XP\" SWVersion=\"1.4\"/></Slot>\n"
         "    </Group>\n"
         "  </DeviceGroups>\n"
         "</SV-HW-CONFIG>\n";
  // The stream is still open here. Its destructor flushes and closes it as the function returns,
  // so the caller gets the path of a finished file.
  return path;
}

// Gives each test the same starting point: nine plain frames, one panel, and m_frame, complete
// enough that OK passes without a question. A test then takes away or changes the one thing it is
// about. Sheets are modal, so a test first fills a ModalScript with what to do in each window and
// only then opens the sheet; Pending() being 0 afterwards shows that every scripted window came
// up.
class StravelEditSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    m_app.m_pszHelpFilePath = "Sadira.chm";
    // The "don't show again" choice is kept in the profile, outside the fixture. Without this
    // reset a test that ticks it could silence the warning that later tests wait for.
    m_app.WriteProfileInt("Stravel", Control::kWarnKey, 0);
    m_folder = testenv::MakeTempDir("stravelsheet");
    m_context.SetDatabasePath(m_folder + "/studio.da4");
    CNX_DeviceList warmUp;  // registers every device class
    for (int id = 0; id < 10; ++id) {
      // ID 3 is left free for m_frame, whose ID list must offer its own number but none of the
      // other nine.
      if (id == 3) continue;
      // The cast is unchecked, so the type code must be one that creates a router frame. The same
      // goes for the panel's code below.
      auto* pFrame = static_cast<CNX_RouterFrame*>(CNX_DownloadableDevice::CreateDevice(0x27));
      pFrame->SetFrameID(id);
      m_list.AddDevice(pFrame);
    }
    auto* pPanel = static_cast<CControlPanel*>(CNX_DownloadableDevice::CreateDevice(0x00));
    // No frame uses 12, so the number stays selectable in the frame's ID list, but there it is
    // coloured and brings up the note.
    pPanel->SetPanelId(12);
    m_list.AddDevice(pPanel);
    m_frame = stravel_ui_test::NewStudioFrame();
    // Without a matrix the sheet refuses OK and does not let the user leave the matrix page. This
    // one also takes row id 0, which the row id checks count on.
    m_frame->GetMatrixManager()->AddMatrix(new CNX_Matrix);
    // Login and address are filled in so that OK does not raise the communication warning; the
    // warning test removes one of them at a time.
    m_frame->SetFtpUserName("demo");
    m_frame->SetFtpPassword("demo");
    m_frame->GetNetworkPorts()->GetPorts().at(0).SetCurrentIPAddress("127.0.0.3");
    m_list.AddDevice(m_frame, TRUE);
    m_frame->SetNewDeviceFlag(0);  // edited before: its first OK confirms nothing
    StravelFrameEditAccess access;
    access.getDeviceList = [this] { return &m_list; };
    // Counting the calls tells an OK that changed something from one that did not: a plain OK
    // leaves 0, and an OK after several edits gives 1.
    access.setModified = [this] { ++m_modified; };
    // Only counts, so a test can tell whether the advanced sheet would have opened without having
    // to answer another window.
    access.runAdvancedSheet = [this](int, const CString&, const CString&, const CString&, const CString&, CWnd*) {
      ++m_advanced;
    };
    // Must be done before any Edit. The callbacks hold this fixture, so they are good only while
    // it lives; the next test installs its own in its SetUp.
    InstallStravelFrameEditor(access);
  }
  void TearDown() override {
    // Closes the help opened by HelpOf first, or it could be counted among the windows left over
    // in the check below.
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    EXPECT_TRUE(uitest::VisibleWindows().empty());
    std::error_code ec;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::filesystem::remove_all(m_folder, ec);
  }
  // The frame's Edit drives the edit sheet by the script (the sheet's
  // action first, then what it opens).
  void RunEdit() { m_frame->Edit(nullptr); }
  // The add wizard on a new frame, as the add flow opens it.
  static int RunAdd(CStravelRouter& frame) {
    // Size 7 with starting slot 16 is the pair the wizard shows as "256x256". The first test
    // checks that opening the size page leaves both as they are.
    frame.SetFrameSize(7);
    frame.SetTdmStartingSlot(16);
    Sheet sheet(Sheet::kAddCaption, Sheet::kAddWizard, &frame);
    // Wizard mode has to be set before DoModal, which builds the sheet's buttons. DoModal then
    // returns the button that ended it, ID_WIZFINISH on success.
    sheet.SetWizardMode();
    return static_cast<int>(sheet.DoModal());
  }
  // Sends the message that F1 leads to and reads the topic last asked for. The topic stays until
  // the next request, so a page that ignored the message would report the previous page's topic;
  // the tests expect a different number for each page.
  static UINT HelpOf(CWnd& page) {
    page.SendMessage(WM_COMMANDHELP, 0, 0);
    uitest::Drain();
    return GetHelpState().topic;
  }
  // Finds a size on the picture by name, so the tests need no pixel positions. Empty entries in
  // the list are passed over.
  static CPoint SpotMiddle(CStravelFramePage& page, const char* name) {
    CNX_HotSpotManager& spots = page.GetPicture();
    for (int i = 0; i < spots.GetHotSpotList().GetCount(); ++i) {
      CNX_HotSpot* spot = spots.GetHotSpotList().GetAt(i);
      if (spot && CString(spot->GetName()) == name) {
        CRect rc;
        // Spot rectangles are stored relative to the picture and must be converted to client
        // coordinates before a click can use them.
        spots.RelativeToClientRect(spot->GetRect(), rc);
        return rc.CenterPoint();
      }
    }
    // A fatal assertion cannot be used in a function that returns a value, so this records the
    // failure and lets the caller go on with the corner point.
    ADD_FAILURE() << "no hot spot " << name;
    return CPoint(0, 0);
  }
  static void ClickSpot(CStravelFramePage& page, const char* name) {
    // The pointer is brought onto the spot before the press, as a real mouse would arrive there.
    uitest::MouseMove(&page.GetPicture(), SpotMiddle(page, name));
    uitest::ClickAt(&page.GetPicture(), SpotMiddle(page, name));
    uitest::Drain();
  }

  CWinApp m_app{"Sadira"};
  CNX_EditorContextFixture m_context;
  // Declared after the context it refers to and before the device list. Members are destroyed in
  // reverse, so the devices go while the context is still in place, and the scope ends before the
  // context does.
  CNX_EditorContextScope m_scope{m_context};
  std::string m_folder;
  CNX_DeviceList m_list;
  CStravelRouter* m_frame = nullptr;
  int m_modified = 0;
  int m_advanced = 0;
};

// Walks the wizard from the size page to Finish. The size page writes each pick straight into the
// frame passed in, so the test can read the frame while the sheet is still open.
TEST_F(StravelEditSheetTest, WizardChoosesTheSizeAndFinishesWithTheName) {
  CStravelRouter frame;
  // The wizard passes through the matrix page, which wants at least one matrix; the count of 1 at
  // the end shows that the size changes did not drop or double it.
  frame.GetMatrixManager()->AddMatrix(new CNX_Matrix);
  uitest::ModalScript script;
  script.Sheet(Sheet::kAddCaption, [&](CWnd& wnd) {
    Sheet& sheet = AsSheet(wnd);
    auto& page = dynamic_cast<CStravelFramePage&>(*sheet.GetActivePage());
    // A failed ASSERT inside the script leaves only this lambda, not the whole test. It is used
    // where the steps after it would make no sense.
    ASSERT_EQ(&page, sheet.GetFramePage());
    ASSERT_NE(page.GetPicture().GetSelectedHotSpot(), nullptr);
    EXPECT_EQ(CString(page.GetPicture().GetSelectedHotSpot()->GetName()), "256x256");
    EXPECT_FALSE(uitest::Enabled(sheet, ID_WIZBACK));
    EXPECT_TRUE(uitest::Enabled(sheet, ID_WIZNEXT));
    EXPECT_FALSE(uitest::Visible(sheet, ID_WIZFINISH));
    EXPECT_EQ(frame.GetFrameSize(), 7);
    EXPECT_EQ(frame.GetTdmStartingSlot(), 16);
    EXPECT_EQ(HelpOf(page), 940u);
    Picture(sheet, "stravel-add-size.png");
    EXPECT_TRUE(uitest::LayoutFaults(sheet).empty());
    ClickSpot(page, "512x512");
    // Each pick sets the frame size and the TDM starting slot together: "512x512" gives 8 and 32,
    // "64x64" gives 9 and 0, and "256x256" gives 7 again.
    EXPECT_EQ(frame.GetFrameSize(), 8);
    EXPECT_EQ(frame.GetTdmStartingSlot(), 32);
    EXPECT_EQ(frame.GetRedundantSwitchOver(), 1);
    EXPECT_EQ(frame.GetXpointRendEnable(), 0);
    // Set by hand between two picks, so that the 1 read after "64x64" shows that this pick does
    // not clear it.
    frame.SetXpointRendEnable(1);
    ClickSpot(page, "64x64");
    EXPECT_EQ(frame.GetFrameSize(), 9);
    EXPECT_EQ(frame.GetDetectedFrameSize(), 9);
    EXPECT_EQ(frame.GetTdmStartingSlot(), 0);
    EXPECT_EQ(frame.GetRedundantSwitchOver(), 1);
    EXPECT_EQ(frame.GetXpointRendEnable(), 1);
    // Back at the size it had, a double click goes on to the matrix page
    // with the frame's matrix kept; Next, Next to the control page.
    ClickSpot(page, "256x256");
    uitest::DoubleClickAt(&page.GetPicture(), SpotMiddle(page, "256x256"));
    uitest::Drain();
    ASSERT_EQ(sheet.GetActivePage(), sheet.GetMatrixPage());
    EXPECT_EQ(sheet.GetMatrixPage()->GetList().GetItemCount(), 1);
    EXPECT_TRUE(uitest::Enabled(sheet, ID_WIZBACK));
    // Next leads from the matrix page to the monitor page and from there to the control page; each
    // stop is checked before the next click.
    uitest::Click(sheet, ID_WIZNEXT);
    uitest::Drain();
    ASSERT_EQ(sheet.GetActivePage(), sheet.GetMonitorPage());
    uitest::Click(sheet, ID_WIZNEXT);
    uitest::Drain();
    ASSERT_EQ(sheet.GetActivePage(), sheet.GetControlPage());
    Control& control = *sheet.GetControlPage();
    EXPECT_TRUE(uitest::Enabled(sheet, ID_WIZBACK));
    // Finish is hidden on the size page and seen here, on the last page.
    EXPECT_TRUE(uitest::Visible(sheet, ID_WIZFINISH));
    EXPECT_TRUE(uitest::Enabled(control, Control::IDC_TDM_SLOT));
    EXPECT_EQ(HelpOf(control), 942u);
    uitest::Retype(control, Control::IDC_NAME, "Studio B");
    Picture(sheet, "stravel-add-control.png");
    uitest::Click(sheet, ID_WIZFINISH);
  });
  // The new frame has no address: the communication warning.
  script.Dialog(CWarningDlg::IDD, [](CDialog& dlg) { uitest::Click(dlg, IDOK); });
  // The warning is answered while the sheet is still closing, so DoModal returns ID_WIZFINISH only
  // after both scripted windows are done.
  EXPECT_EQ(RunAdd(frame), ID_WIZFINISH);
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_EQ(frame.GetStoredFrameName(), "Studio B");
  EXPECT_EQ(frame.GetFrameSize(), 7);
  EXPECT_EQ(frame.GetMatrixManager()->GetCount(), 1);
}

TEST_F(StravelEditSheetTest, EditSheetPagesHelpAndCardTables) {
  // The path must be in the frame before Edit makes the sheet, which reads its card tables from
  // that file.
  m_frame->SetSnapshotPath(WriteSnapshot(m_folder).c_str());
  uitest::ModalScript script;
  script.Sheet(Sheet::kEditCaption, [&](CWnd& wnd) {
    Sheet& sheet = AsSheet(wnd);
    // The size page belongs to the wizard alone, so editing starts on the matrix page.
    EXPECT_EQ(sheet.GetFramePage(), nullptr);
    EXPECT_EQ(sheet.GetActivePage(), sheet.GetMatrixPage());
    // There is no Apply button: edits reach the frame through OK or not at all.
    EXPECT_EQ(sheet.GetDlgItem(ID_APPLY_NOW), nullptr);
    EXPECT_EQ(HelpOf(*sheet.GetMatrixPage()), 973u);
    EXPECT_EQ(HelpOf(Show<Control>(wnd, Sheet::kControlSlot)), 945u);
    // The snapshot's control cards by slot; none in slot 5.
    const struct {
      int slot;
      const char* device;
      // Major number in the high byte, minor in the low byte, each read as a whole number: "3.1"
      // is 0x0301 and "2.10" is 0x020A, since its minor is ten and not one.
      int version;
    } cards[] = {{2, "SV-RES", 0x0301}, {3, "SV-CTL", 0x020A}, {5, "", 0}};
    for (const auto& c : cards) {
      EXPECT_EQ(sheet.GetControlCardDevice(c.slot), c.device) << c.slot;
      EXPECT_EQ(sheet.GetControlCardVersion(c.slot), c.version) << c.slot;
    }
    EXPECT_EQ(sheet.GetXpointCardDevice(0), "SV-XP");
    EXPECT_EQ(sheet.GetXpointCardVersion(0), 0x0104);
    // The frame's matrix holds row id 0.
    EXPECT_EQ(sheet.AllocateRowId(), 1);
    // Reserving a number moves the allocation past it: 1 has just been handed out and 2 is now
    // taken, so the next call gives 3.
    sheet.ReserveRowId(2);
    EXPECT_EQ(sheet.AllocateRowId(), 3);
    Picture(sheet, "stravel-edit-control.png");
    uitest::Click(sheet, IDOK);
  });
  RunEdit();
  EXPECT_EQ(script.Pending(), 0);
  // OK on an untouched sheet must not mark the database as modified.
  EXPECT_EQ(m_modified, 0);
}

TEST_F(StravelEditSheetTest, UnreadableSnapshotLeavesTheCardTablesEmpty) {
  const std::string bad = m_folder + "/bad_snap.xml";
  // The stream is a temporary that closes at the end of this statement, so the broken XML is on
  // disk before a sheet reads it.
  std::ofstream(bad) << "<Other><unclosed>";
  for (const std::string& path : {bad, m_folder + "/missing.xml"}) {
    m_frame->SetSnapshotPath(path.c_str());
    // The sheet is only constructed, never shown. The lookups must answer even so, with an empty
    // name and version 0, and no message box may be needed.
    Sheet sheet(Sheet::kEditCaption, Sheet::kEditing, m_frame);
    EXPECT_EQ(sheet.GetControlCardDevice(2), "");
    EXPECT_EQ(sheet.GetControlCardVersion(2), 0);
    EXPECT_EQ(sheet.GetXpointCardVersion(0), 0);
  }
}

TEST_F(StravelEditSheetTest, FrameIdsNameAndTdmSlot) {
  uitest::ModalScript script;
  script.Sheet(Sheet::kEditCaption, [&](CWnd& wnd) {
    Sheet& sheet = AsSheet(wnd);
    Control& page = Show<Control>(wnd, Sheet::kControlSlot);
    CComboBoxSuper& ids = page.GetFrameIdList();
    // 3 and 10 to 511, 12 in blue.
    ASSERT_EQ(ids.GetCount(), 1 + 502);
    CString text;
    ids.GetLBText(0, text);
    EXPECT_EQ(text, "3");
    ids.GetLBText(1, text);
    EXPECT_EQ(text, "10");
    ids.GetLBText(ids.GetCount() - 1, text);
    EXPECT_EQ(text, "511");
    // A COLORREF holds blue in its high byte, so 0xFF0000 is blue and not red. Entries 0 to 3 are
    // the IDs 3, 10, 11 and 12.
    EXPECT_EQ(ids.GetItemTextColor(3), 0xFF0000u);  // 12
    EXPECT_EQ(ids.GetItemTextColor(2), 0u);         // 11
    EXPECT_EQ(CString(ids.GetCurSel() == 0 ? "3" : "?"), "3");
    EXPECT_FALSE(uitest::Visible(page, Control::IDC_ID_NOTE));
    // An ID that a panel uses can still be picked; it only shows the note, and a pick of an ID
    // without that clash hides it again.
    uitest::PickCombo(page, Control::IDC_FRAME_ID, "12");
    EXPECT_TRUE(uitest::Visible(page, Control::IDC_ID_NOTE));
    uitest::PickCombo(page, Control::IDC_FRAME_ID, "11");
    EXPECT_FALSE(uitest::Visible(page, Control::IDC_ID_NOTE));
    // The 28RU frame offers "1" to "33".
    auto* pTdm = static_cast<CComboBox*>(page.GetDlgItem(Control::IDC_TDM_SLOT));
    EXPECT_EQ(pTdm->GetCount(), 33);
    // The labels count from 1, the stored slot from 0: "5" arrives in the frame as 4 after OK.
    uitest::PickCombo(page, Control::IDC_TDM_SLOT, "5");
    EXPECT_EQ(m_frame->GetTdmStartingSlot(), 0);  // the working copy took it, not the frame
    // A backslash restores the name; a 21st character cannot be typed.
    uitest::Retype(page, Control::IDC_NAME, "Studio");
    uitest::Type(page, Control::IDC_NAME, "\\");
    EXPECT_EQ(uitest::Text(page, Control::IDC_NAME), "Studio");
    uitest::Retype(page, Control::IDC_NAME, "ABCDEFGHIJKLMNOPQRSTU");
    EXPECT_EQ(uitest::Text(page, Control::IDC_NAME), "ABCDEFGHIJKLMNOPQRST");
    uitest::Click(sheet, IDOK);
  });
  // One box only: the backslash raises it, while the letter too many is dropped without a message.
  script.MessageBox("Invalid Name", kNameMessage, IDOK);
  RunEdit();
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_EQ(m_frame->GetFrameID(), 11);
  EXPECT_EQ(m_frame->GetStoredFrameName(), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(m_frame->GetTdmStartingSlot(), 4);
  // ID, name and TDM slot all changed, yet one OK reports one modification.
  EXPECT_EQ(m_modified, 1);
}

TEST_F(StravelEditSheetTest, SmallFrameHasNoTdmSlotAndEmptyNameKeepsTheSheetOpen) {
  // At this size the frame has no TDM slot to choose, so the controls are disabled and the list is
  // left empty rather than filled and greyed.
  m_frame->SetFrameSize(6);
  uitest::ModalScript script;
  script.Sheet(Sheet::kEditCaption, [&](CWnd& wnd) {
    Sheet& sheet = AsSheet(wnd);
    Control& page = Show<Control>(wnd, Sheet::kControlSlot);
    for (int id : {Control::IDC_TDM_SLOT, Control::IDC_TDM_LABEL, Control::IDC_TDM_GROUP})
      EXPECT_FALSE(uitest::Enabled(page, id)) << id;
    EXPECT_EQ(static_cast<CComboBox*>(page.GetDlgItem(Control::IDC_TDM_SLOT))->GetCount(), 0);
    uitest::Retype(page, Control::IDC_NAME, "");
    uitest::Click(sheet, IDOK);
    uitest::Drain();
    // OK must be refused after the message box: the sheet stays open with the control page in
    // front, so the name can be corrected.
    EXPECT_TRUE(sheet.IsWindowVisible());
    EXPECT_EQ(sheet.GetActivePage(), &page);
    uitest::Click(sheet, IDCANCEL);
  });
  script.MessageBox("Control Edit - Invalid Data", "Please enter a name for this frame.", IDOK);
  RunEdit();
  EXPECT_EQ(script.Pending(), 0);
  // The empty name was only in the sheet, and Cancel drops it; the frame keeps the name it was
  // created with.
  EXPECT_EQ(m_frame->GetStoredFrameName(), "Studio Stravel");
}

TEST_F(StravelEditSheetTest, FrameWithoutMatrixIsRefusedOnOk) {
  // Takes away the matrix that SetUp added.
  m_frame->GetMatrixManager()->RemoveAll();
  uitest::ModalScript script;
  script.Sheet(Sheet::kEditCaption, [&](CWnd& wnd) {
    Sheet& sheet = AsSheet(wnd);
    // The matrix page, which the sheet opens on, keeps the user until the
    // frame has a matrix.
    sheet.SetActivePage(sheet.GetControlPage());
    uitest::Drain();
    EXPECT_EQ(sheet.GetActivePage(), sheet.GetMatrixPage());
    uitest::Click(sheet, IDOK);
    uitest::Drain();
    EXPECT_TRUE(sheet.IsWindowVisible());
    // Cancel is not held back by the matrix check; otherwise the user could not leave the sheet.
    uitest::Click(sheet, IDCANCEL);
  });
  // The same box is expected twice because each refusal raises its own: first the attempt to
  // change the page, then OK.
  script.MessageBox("Matrix Edit - Invalid Data", "A router requires to have at least one matrix.", IDOK);
  script.MessageBox("Matrix Edit - Invalid Data", "A router requires to have at least one matrix.", IDOK);
  RunEdit();
  EXPECT_EQ(script.Pending(), 0);
}

TEST_F(StravelEditSheetTest, CommunicationWarningUntilSwitchedOff) {
  // Without an FTP password; then both addresses "0.0.0.0"; then no ports.
  const std::function<void(CStravelRouter&)> incomplete[] = {
      [](CStravelRouter& f) { f.SetFtpPassword(""); },
      [](CStravelRouter& f) {
        auto& port = f.GetNetworkPorts()->GetPorts().at(0);
        port.SetCurrentIPAddress("0.0.0.0");
        port.SetConfigedIPAddress("0.0.0.0");
      },
  };
  for (const auto& change : incomplete) {
    // Copied before the change and put back at the end of the round, so each case lacks just one
    // thing and the warning can be traced to it.
    CStravelRouter before(*m_frame);
    // Changes the frame itself before Edit, so the sheet opens on data that is already incomplete.
    change(*m_frame);
    uitest::ModalScript script;
    script.Sheet(Sheet::kEditCaption, [&](CWnd& wnd) { uitest::Click(AsSheet(wnd), IDOK); });
    script.Dialog(CWarningDlg::IDD, [](CDialog& dlg) {
      EXPECT_TRUE(uitest::Text(dlg, CWarningDlg::IDC_MESSAGE).Find("were left blank") >= 0);
      uitest::Click(dlg, IDOK);
    });
    RunEdit();
    EXPECT_EQ(script.Pending(), 0);
    // OK without the tick must leave the warning switched on. The default of -1 tells a stored 0
    // from a key that is gone.
    EXPECT_EQ(m_app.GetProfileInt("Stravel", Control::kWarnKey, -1), 0);
    m_frame->CopyFrom(before);
  }
  // Ticked: no warning any more, for any frame.
  m_frame->SetFtpPassword("");
  {
    // The braces end this script before the next one is created further down.
    uitest::ModalScript script;
    script.Sheet(Sheet::kEditCaption, [&](CWnd& wnd) { uitest::Click(AsSheet(wnd), IDOK); });
    script.Dialog(CWarningDlg::IDD, [](CDialog& dlg) {
      uitest::Tick(dlg, CWarningDlg::IDC_DONT_SHOW, true);
      uitest::Click(dlg, IDOK);
    });
    RunEdit();
    EXPECT_EQ(script.Pending(), 0);
  }
  // The tick is stored as 1. With 0 as the default, a key that was never written would fail here.
  EXPECT_EQ(m_app.GetProfileInt("Stravel", Control::kWarnKey, 0), 1);
  CStravelRouter other;
  uitest::ModalScript script;
  script.Sheet(Sheet::kEditCaption, [](CWnd& wnd) { uitest::Click(AsSheet(wnd), IDOK); });
  other.SetFrameName(CString("Other"));
  // A name and a matrix let the frame pass the other checks on OK. It has no address, so the
  // switched-off setting is what keeps the warning away; the script has no answer ready for one.
  other.GetMatrixManager()->AddMatrix(new CNX_Matrix);
  EditStravelFrame(other, nullptr);
  EXPECT_EQ(script.Pending(), 0);
}

TEST_F(StravelEditSheetTest, CancelledPortSheetRestoresTheLoginAndAdvancedNeedsAnAddress) {
  uitest::ModalScript script;
  script.Sheet(Sheet::kEditCaption, [&](CWnd& wnd) {
    Sheet& sheet = AsSheet(wnd);
    Control& page = *sheet.GetControlPage();
    // The port sheet opens, is answered by its own script entry and closes inside this click, so
    // the next line already sees the result of its Cancel.
    uitest::Click(page, Control::IDC_SETTINGS);
    EXPECT_EQ(sheet.GetFrame()->GetFtpUserName(), "demo");
    // No address at all: the warning, nothing opens.
    for (auto& port : sheet.GetFrame()->GetNetworkPorts()->GetPorts()) {
      port.SetCurrentIPAddress("");
      port.SetConfigedIPAddress("");
    }
    uitest::Click(page, Control::IDC_ADVANCED);
    EXPECT_EQ(m_advanced, 0);
    uitest::Click(sheet, IDCANCEL);
  });
  script.Sheet("Communication Settings", [](CWnd& wnd) {
    auto& ports = dynamic_cast<CDevicePortSettingsEditSheet&>(wnd);
    // A property page gets its window when it is first activated, so the FTP page must be shown
    // before its edit box can be typed into.
    ports.SetActivePage(&ports.GetFtpPage());
    uitest::Drain();
    uitest::Retype(ports.GetFtpPage(), CDevicePortSettingsFTPPage::IDC_USERNAME, "someone");
    EXPECT_TRUE(uitest::LayoutFaults(ports).empty());
    uitest::Click(ports, IDCANCEL);
  });
  script.MessageBox("Control Settings", "Please specify this frame IP address before continue.", IDOK);
  RunEdit();
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_EQ(m_frame->GetFtpUserName(), "demo");
}

TEST_F(StravelEditSheetTest, SyncDialogEditsTheCardOnlyAfterOk) {
  CStravelSyncCardMng& cards = *m_frame->GetSyncCardManager();
  // The port data below needs a card to hold it, whatever the new frame came with.
  if (cards.GetCount() == 0) cards.AddDefaultCard();
  CStravelSyncCard& card = *cards.GetCard(0);
  card.RemoveAllSyncPorts();
  // The values are port number, name, switch mode, I/O type, delay and detected type. Each port
  // starts with a type and a delay that are not 0, although a mode uses at most one of them, so
  // the clearing can be seen.
  card.AddSyncPort({0, "House Black", 0, 5, 7, 3});
  card.AddSyncPort({1, "", 1, 4, 9, 99});
  card.AddSyncPort({2, "", 2, 6, 12, 0});
  const CStravelSyncCard before(card);
  // Cancel comes first because it must leave the card as it was, so the OK round starts from the
  // same ports. The sync dialog itself ends with OK both times; only the answer of the sheet
  // around it differs.
  for (int answer : {IDCANCEL, IDOK}) {
    uitest::ModalScript script;
    script.Sheet(Sheet::kEditCaption, [&](CWnd& wnd) {
      Sheet& sheet = AsSheet(wnd);
      uitest::Click(*sheet.GetControlPage(), Control::IDC_SYNC);
      uitest::Click(sheet, answer == IDOK ? IDOK : IDCANCEL);
    });
    script.Dialog(Sync::IDD, [&](CDialog& dlg) {
      // The names of the module definitions shipped beside the program.
      EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(Sync::IDC_TYPE))->GetCount(), 7);
      // Port 0 in mode 0: type and delay cleared on showing.
      EXPECT_EQ(uitest::Text(dlg, Sync::IDC_NAME), "House Black");
      EXPECT_EQ(uitest::Text(dlg, Sync::IDC_DETECTED), "720p 50");
      EXPECT_FALSE(uitest::Visible(dlg, Sync::IDC_TYPE));
      EXPECT_FALSE(uitest::Visible(dlg, Sync::IDC_DELAY));
      EXPECT_EQ(HelpOf(dlg), 975u);
      EXPECT_TRUE(uitest::LayoutFaults(dlg).empty());
      Picture(dlg, "stravel-sync.png");
      // Port 2 (mode 1): the type shown, delay cleared; unknown detected type.
      uitest::PickCombo(dlg, Sync::IDC_SYNC, "2");
      EXPECT_TRUE(uitest::Visible(dlg, Sync::IDC_TYPE));
      EXPECT_EQ(uitest::Text(dlg, Sync::IDC_MODE_LABEL), "I/O Type:");
      EXPECT_EQ(uitest::Text(dlg, Sync::IDC_DETECTED), "N/A");
      EXPECT_EQ(uitest::Text(dlg, Sync::IDC_TYPE), "1080i 59.94");
      // Two unnamed ports: OK warns about the lower one only, shows it.
      uitest::Click(dlg, IDOK);
      EXPECT_EQ(uitest::Text(dlg, Sync::IDC_SYNC), "2");
      uitest::Type(dlg, Sync::IDC_NAME, "Tri-Level");
      // Port 3 (mode 2): the delay shown, the type cleared; letters refused.
      uitest::PickCombo(dlg, Sync::IDC_SYNC, "3");
      EXPECT_EQ(uitest::Text(dlg, Sync::IDC_MODE_LABEL), "Sync Pulse Delay");
      EXPECT_TRUE(uitest::Visible(dlg, Sync::IDC_DELAY));
      EXPECT_EQ(uitest::Text(dlg, Sync::IDC_DELAY), "12");
      uitest::Retype(dlg, Sync::IDC_DELAY, "");
      uitest::Type(dlg, Sync::IDC_DELAY, "x");
      EXPECT_EQ(uitest::Text(dlg, Sync::IDC_DELAY), "");
      uitest::Type(dlg, Sync::IDC_NAME, "Studio Ref");
      uitest::Click(dlg, Sync::IDC_STANDARD);
      // This entry is type 6. The port began with a 6 as well, but showing it in mode 2 cleared
      // that, so the 6 read at the end comes from this pick.
      uitest::PickCombo(dlg, Sync::IDC_TYPE, "1080p 23.98");
      uitest::Click(dlg, IDOK);
    });
    // Expected once: by the second OK both missing names have been filled in.
    script.MessageBox("Sync Setting", "Please specify a name for Sync 2.", IDOK);
    RunEdit();
    EXPECT_EQ(script.Pending(), 0);
    if (answer == IDCANCEL) {
      // OK in the dialog had changed only the sheet's working copy, so cancelling the sheet leaves
      // the frame's card equal to the one saved before.
      EXPECT_TRUE(*m_frame->GetSyncCardManager()->GetCard(0) == before);
      continue;
    }
    // Fetched again through the manager, so the check sees the card the frame holds after OK and
    // does not rely on the reference taken before the edit.
    const CStravelSyncCard& after = *m_frame->GetSyncCardManager()->GetCard(0);
    // Port 0 was shown but never edited, yet its type 5 and delay 7 are now 0, since mode 0 uses
    // neither.
    EXPECT_EQ(after.GetSyncPort(0)->nIOSyncType, 0);
    EXPECT_EQ(after.GetSyncPort(0)->nDelay, 0);
    EXPECT_EQ(after.GetSyncPort(1)->strName, "Tri-Level");
    EXPECT_EQ(after.GetSyncPort(1)->nDelay, 0);
    EXPECT_EQ(after.GetSyncPort(2)->strName, "Studio Ref");
    EXPECT_EQ(after.GetSyncPort(2)->nSwitchMode, 1);
    EXPECT_EQ(after.GetSyncPort(2)->nIOSyncType, 6);
    EXPECT_EQ(after.GetSyncPort(2)->nDelay, 0);
  }
}

TEST_F(StravelEditSheetTest, SyncDialogOnACardWithoutPortsClosesAtOnce) {
  CStravelSyncCard card;
  // Leaves the card with no ports at all, whatever a new card holds.
  card.RemoveAllSyncPorts();
  uitest::ModalScript script;
  script.Dialog(Sync::IDD, [](CDialog& dlg) {
    EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(Sync::IDC_SYNC))->GetCount(), 0);
    // With no port there is no name to ask for, so OK closes the dialog at the first click.
    uitest::Click(dlg, IDOK);
  });
  Sync dlg(0, &card, nullptr);
  EXPECT_EQ(dlg.DoModal(), IDOK);
}

// Going back to a mode shows what the port now holds, which is what OK keeps:
// the mode passed through cleared the type or the delay.
TEST_F(StravelEditSheetTest, SyncModeShownAgainShowsThePortsClearedValue) {
  // Each row gives a port, the mode buttons to press in order, the control then shown with its
  // text, and the type and delay the card must hold after OK. In the first row type 4 is set, Auto
  // clears it to 0, and Standard then shows entry 0, "NTSC"; OK keeps that 0. The two "kept" rows
  // press nothing and must come out unchanged.
  const struct {
    const char* what;
    StravelSyncPort port;
    std::vector<int> clicks;
    int shownId;
    const char* shown;
    int type, delay;
  } cases[] = {
      {"standard, auto, standard", {0, "Ref", 1, 4, 0, 0}, {Sync::IDC_AUTO, Sync::IDC_STANDARD}, Sync::IDC_TYPE, "NTSC",
       0, 0},
      {"standard, advanced, standard", {0, "Ref", 1, 4, 0, 0}, {Sync::IDC_ADVANCED, Sync::IDC_STANDARD}, Sync::IDC_TYPE,
       "NTSC", 0, 0},
      {"advanced, auto, advanced", {0, "Ref", 2, 0, 12, 0}, {Sync::IDC_AUTO, Sync::IDC_ADVANCED}, Sync::IDC_DELAY, "0", 0,
       0},
      {"advanced, standard, advanced", {0, "Ref", 2, 0, 12, 0}, {Sync::IDC_STANDARD, Sync::IDC_ADVANCED},
       Sync::IDC_DELAY, "0", 0, 0},
      {"standard shown with a delay, then advanced", {0, "Ref", 1, 4, 9, 0}, {Sync::IDC_ADVANCED}, Sync::IDC_DELAY, "0",
       0, 0},
      {"advanced shown with a type, then standard", {0, "Ref", 2, 4, 9, 0}, {Sync::IDC_STANDARD}, Sync::IDC_TYPE, "NTSC",
       0, 0},
      {"advanced kept", {0, "Ref", 2, 0, 12, 0}, {}, Sync::IDC_DELAY, "12", 0, 12},
      {"standard kept", {0, "Ref", 1, 4, 0, 0}, {}, Sync::IDC_TYPE, "1080i 59.94", 4, 0},
  };
  for (const auto& c : cases) {
    // Adds the row's description to a failure, which would otherwise not tell which case it came
    // from.
    SCOPED_TRACE(c.what);
    CStravelSyncCard card;
    card.RemoveAllSyncPorts();
    // Each port in the table has a name, so OK is not stopped by the name check.
    card.AddSyncPort(c.port);
    uitest::ModalScript script;
    script.Dialog(Sync::IDD, [&](CDialog& dlg) {
      for (int id : c.clicks) uitest::Click(dlg, id);
      EXPECT_TRUE(uitest::Visible(dlg, c.shownId));
      EXPECT_EQ(uitest::Text(dlg, c.shownId), CString(c.shown));
      uitest::Click(dlg, IDOK);
    });
    Sync dlg(0, &card, nullptr);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(script.Pending(), 0);
    EXPECT_EQ(card.GetSyncPort(0)->nIOSyncType, c.type);
    EXPECT_EQ(card.GetSyncPort(0)->nDelay, c.delay);
  }
}

TEST_F(StravelEditSheetTest, BothModesFitASmallScreen) {
  // Must be set before a sheet is created, as the size limits are checked on the window as it
  // opens.
  setenv("VT_SCREEN_SIZE", "1366x768", 1);
  {
    uitest::ModalScript script;
    script.Sheet(Sheet::kEditCaption, [&](CWnd& wnd) {
      Sheet& sheet = AsSheet(wnd);
      CRect rc;
      sheet.GetWindowRect(&rc);
      EXPECT_LE(rc.Width(), 1366);
      EXPECT_LE(rc.Height(), 768);
      // Reports each fault with its own text instead of only saying that the list was not empty.
      for (const CString& fault : uitest::LayoutFaults(sheet)) ADD_FAILURE() << fault.GetString();
      uitest::Click(sheet, IDCANCEL);
    });
    RunEdit();
    EXPECT_EQ(script.Pending(), 0);
  }
  CStravelRouter frame;
  uitest::ModalScript script;
  script.Sheet(Sheet::kAddCaption, [&](CWnd& wnd) {
    Sheet& sheet = AsSheet(wnd);
    CRect rc;
    sheet.GetWindowRect(&rc);
    EXPECT_LE(rc.Width(), 1366);
    EXPECT_LE(rc.Height(), 768);
    for (const CString& fault : uitest::LayoutFaults(sheet)) ADD_FAILURE() << fault.GetString();
    // The layout is checked again here because the first pass saw the size page in front, not the
    // control page.
    Show<Control>(sheet, Sheet::kControlSlot);
    for (const CString& fault : uitest::LayoutFaults(sheet)) ADD_FAILURE() << fault.GetString();
    uitest::Click(sheet, IDCANCEL);
  });
  RunAdd(frame);
  EXPECT_EQ(script.Pending(), 0);
  // The environment belongs to the whole process, so the small screen would otherwise carry over
  // into later tests. No ASSERT comes before this in the test body, so a failed check still
  // reaches it.
  unsetenv("VT_SCREEN_SIZE");
}

}  // namespace sheettest
