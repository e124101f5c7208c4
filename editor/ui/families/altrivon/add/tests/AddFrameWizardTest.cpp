// The "Add Frame" wizard as a user drives it: the pages of every type code,
// the remembered Altrivon size, the frame-size page (Gold and back, the
// Morvessa control style, a double click), the combiner system's ID,
// Cancel through the router window's flow, and the help topics.
#include <functional>
#include <memory>
#include <string>

#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/panels/NX_HotSpot.h"
#include "editor/ui/families/altrivon/add/AltrivonAddEditing.h"
#include "editor/ui/families/altrivon/add/NX_AddAltrivonChooseSize.h"
#include "editor/ui/families/altrivon/add/NX_AddAltrivonFrameMain.h"
#include "editor/ui/families/altrivon/add/NX_EditCombinerSystem.h"
#include "editor/ui/families/altrivon/add/tests/AltrivonAddTest.h"
#include "editor/ui/framepages/NX_EditRouterFirmware.h"
#include "editor/ui/framepages/NX_EditRouterFrame.h"
#include "editor/ui/framepages/NX_EditRouterMatrixPartitioning.h"
#include "editor/ui/framepages/NX_EditRouterMatrix.h"
#include "editor/ui/framepages/tests/HotSpotClicks.h"
#include "editor/ui/frames/NX_EditNonAltrivonFrames.h"
#include "editor/ui/hotspots/NX_HotSpotManager.h"
#include "platform/core/File.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"

namespace {

using Wizard = CNX_AddAltrivonFrameMain;
using SizePage = CNX_AddAltrivonChooseSize;

// Runs the real modal wizard under a script. The device list belongs to the fixture, so each test
// starts with a new one, and a wizard is constructed over it before Run shows it.
class AddFrameWizardTest : public AltrivonAddTest {
 protected:
  // The wizard for the type code; the action drives it and ends it.
  INT_PTR Run(Wizard& wizard, const std::function<void(Wizard&)>& action,
              const std::function<void(uitest::ModalScript&)>& more = nullptr) {
    wizard.SetWizardMode();
    // The script has to be filled before DoModal, which returns only when the sheet has ended. The
    // action therefore must end the wizard itself, here by pressing Cancel. Entries from "more"
    // follow the sheet's entry and answer the message boxes that the action brings up.
    uitest::ModalScript script;
    script.Sheet(Wizard::kCaption, [&](CWnd& wnd) {
      EXPECT_TRUE(uitest::LayoutFaults(wnd).empty());
      action(wizard);
    });
    if (more) more(script);
    const INT_PTR result = wizard.DoModal();
    // Nothing left pending means that the sheet and each scripted message box really appeared.
    EXPECT_EQ(script.Pending(), 0);
    return result;
  }
  // Only for type codes whose device is a router frame: for the combiner code 0x37 GetDevice() is
  // null and there is nothing to dereference.
  static CNX_RouterFrame& Frame(Wizard& w) { return *dynamic_cast<CNX_RouterFrame*>(w.GetDevice()); }
  static void AddMatrix(CNX_RouterFrame& frame) { frame.GetConfiguredMatrixManager()->AddMatrix(CNX_Matrix::CreateMatrix(0)); }
  static CString Settings() { return GetUserDataFile(Wizard::kSettingsFile); }

  CNX_DeviceList m_devices;
};

// The wizards here are constructed but never shown, so the test covers what the constructor alone
// sets up: the pages, the device or combiner system, and the frame ID.
TEST_F(AddFrameWizardTest, EveryTypeCodeGetsItsPages) {
  enum Pages { kAltrivonPages, kMorvessaPages, kOtherModels, kCombiner, kNone };
  struct Case {
    int code;
    Pages pages;
  } cases[] = {
      {0x26, kAltrivonPages}, {0x41, kMorvessaPages}, {0x37, kCombiner}, {0x27, kOtherModels}, {0x28, kOtherModels},
      {0x29, kOtherModels},   {0x2A, kOtherModels},   {0x2B, kOtherModels}, {0x36, kOtherModels}, {0x40, kOtherModels},
      {0x45, kOtherModels},   {0x48, kOtherModels},   {0x49, kOtherModels}, {0x42, kOtherModels}, {0x4B, kNone},
      {0x1A, kNone},
  };
  // Takes frame ID 0, which makes 1 the first free ID that the cases below expect.
  AddFrame(m_devices, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code));
    Wizard wizard(c.code, &m_devices, nullptr);
    Pages expected = c.pages;
    // The probe tells whether the model has a class at all; if CreateDevice gives null, the wizard
    // is expected to have no pages and no device. For 0x42 the probe also supplies the frame ID
    // that a newly made device starts with.
    std::unique_ptr<CNX_DownloadableDevice> probe(CNX_DownloadableDevice::CreateDevice(c.code));
    if (expected == kOtherModels && !probe) expected = kNone;  // a model without a class
    switch (expected) {
      case kAltrivonPages:
      case kMorvessaPages:
        ASSERT_EQ(wizard.GetPageCount(), 3);
        EXPECT_EQ(wizard.GetPage(0), wizard.GetSizePage());
        EXPECT_EQ(wizard.GetPage(1), wizard.GetFramePage());
        EXPECT_EQ(wizard.GetPage(2), wizard.GetMatrixPage());
        // The partitioning page already exists but is not among the three counted pages; it joins
        // the sheet only when it is asked for.
        EXPECT_NE(wizard.GetPartitioningPage(), nullptr) << "prepared";
        EXPECT_EQ(wizard.GetFirmwarePage() != nullptr, expected == kMorvessaPages);
        EXPECT_EQ(Frame(wizard).GetFrameID(), 1) << "the first free frame ID";
        break;
      case kOtherModels:
        ASSERT_EQ(wizard.GetPageCount(), 1);
        EXPECT_EQ(wizard.GetPage(0), wizard.GetOtherModelsPage());
        EXPECT_EQ(Frame(wizard).GetFrameID(),
                  c.code == 0x42 ? dynamic_cast<CNX_RouterFrame&>(*probe).GetFrameID() : 1)
            << "a Generic router keeps the frame ID it was made with";
        break;
      case kCombiner:
        ASSERT_EQ(wizard.GetPageCount(), 1);
        EXPECT_EQ(wizard.GetPage(0), wizard.GetCombinerPage());
        // A combiner system is not held as the wizard's device; it is reached through
        // GetCombinerSystem().
        EXPECT_EQ(wizard.GetDevice(), nullptr);
        break;
      case kNone:
        EXPECT_EQ(wizard.GetPageCount(), 0);
        EXPECT_EQ(wizard.GetDevice(), nullptr);
        EXPECT_EQ(wizard.GetCombinerSystem(), nullptr);
        break;
    }
  }
}

TEST_F(AddFrameWizardTest, ARememberedSizeOf1StartsAt4RUAndIsWrittenBackAs2) {
  ::WritePrivateProfileString(Wizard::kSection, Wizard::kSizeKey, "1", Settings());
  Wizard wizard(0x26, &m_devices, nullptr);
  EXPECT_EQ(wizard.GetInitialFrameSize(), 2);
  Run(wizard, [&](Wizard& w) {
    EXPECT_EQ(Frame(w).GetFrameSize(), 2);
    // Sizes are numbers in the frame and names in the picture. The tests in this file pair them as
    // 1 "2RU", 2 "4RU", 3 "6RU", 4 "8RU" and 5 "Gold", so the starting size 2 must show "4RU" as
    // selected.
    CNX_HotSpot* selected = w.GetSizePage()->GetPicture()->GetSelectedHotSpot();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->GetName(), "4RU");
    EXPECT_EQ(w.GetSizePage()->GetPicture()->GetHotSpotList().GetCount(), 4) << "one hot spot per size";
    Picture(w, "add-frame-altrivon-size.png");
    w.PressButton(PSBTN_CANCEL);
  });
  // The corrected size is in the settings although the run ended with Cancel. The default of 0
  // makes a missing key fail the comparison.
  EXPECT_EQ(::GetPrivateProfileInt(Wizard::kSection, Wizard::kSizeKey, 0, Settings()), 2u);
}

TEST_F(AddFrameWizardTest, ADamagedOrMissingLayoutNeverFails) {
  struct Case {
    const char* what;
    bool damagedCopy;
    bool programFiles;
    int hotSpots;
  } cases[] = {
      {"a damaged copy in the data folder gives way to the shipped layout", true, true, 4},
      {"no layout and no picture anywhere: a picture without hot spots", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each pass gets its own data folder, so the damaged copy written in the first pass cannot
    // reach the second. The folders have to be set before the wizard is constructed and looks for
    // its layout.
    setenv("XDG_DATA_HOME", testenv::MakeTempDir("data").c_str(), 1);
    // Pointing both program folders at new temporary ones leaves neither a layout nor a background
    // picture to be found.
    if (!c.programFiles) {
      setenv("VT_PROGRAM_DIR", testenv::MakeTempDir("programs").c_str(), 1);
      setenv("VT_SHARE_DIR", testenv::MakeTempDir("share").c_str(), 1);
    }
    if (c.damagedCopy) {
      CFile file;
      ASSERT_TRUE(file.Open(GetUserDataFile(SizePage::kAltrivonLayout), CFile::modeCreate | CFile::modeWrite));
      // The length is given explicitly because the data has a zero byte in second place, where a
      // string length would stop.
      file.Write("\x07\x00junk", 6);
      file.Close();
    }
    Wizard wizard(0x26, &m_devices, nullptr);
    Run(wizard, [&](Wizard& w) {
      CNX_HotSpotManager& picture = *w.GetSizePage()->GetPicture();
      EXPECT_EQ(picture.GetHotSpotList().GetCount(), c.hotSpots);
      EXPECT_EQ(picture.HasBackgroundPicture() != FALSE, c.programFiles);
      // A click where "Gold" would be changes nothing without the layout.
      CRect rc;
      picture.GetClientRect(&rc);
      // The point is worked out from the picture's size, since without a layout there is no hot
      // spot to ask for its rectangle. In a picture 800 wide and 300 high it lies 100 in from the
      // right edge and 100 down.
      const CPoint gold(rc.right - rc.Width() / 8, rc.top + rc.Height() / 3);
      uitest::MouseMove(&picture, gold);
      uitest::ClickAt(&picture, gold);
      // With the layout the click selects Gold, size 5; without it the frame keeps its starting
      // size 2.
      EXPECT_EQ(Frame(w).GetFrameSize(), c.hotSpots ? 5 : 2);
      w.PressButton(PSBTN_CANCEL);
    });
    unsetenv("VT_PROGRAM_DIR");
    unsetenv("VT_SHARE_DIR");
  }
}

// Covers both directions in one run: from the starting size to Gold, then from Gold to 6RU. In
// both, the matrices are found gone after Next has left the size page.
TEST_F(AddFrameWizardTest, LeavingGoldOrComingToItDeletesTheMatrices) {
  Wizard wizard(0x26, &m_devices, nullptr);
  Run(wizard, [&](Wizard& w) {
    CNX_RouterFrame& frame = Frame(w);
    AddMatrix(frame);
    ClickHotSpot(*w.GetSizePage()->GetPicture(), "Gold");
    EXPECT_EQ(frame.GetFrameSize(), 5);
    w.PressButton(PSBTN_NEXT);
    // Queued messages are run here so that the page change is complete before the active index and
    // the frame are checked.
    uitest::Drain();
    EXPECT_EQ(w.GetActiveIndex(), 1);
    EXPECT_EQ(frame.GetConfiguredMatrixManager()->GetCount(), 0);
    EXPECT_EQ(frame.GetDetectedFrameSize(), 5);
    w.PressButton(PSBTN_BACK);
    uitest::Drain();
    ASSERT_EQ(w.GetActiveIndex(), 0);
    // The first matrix went with the change to Gold, so a new one is needed to show that leaving
    // Gold deletes as well.
    AddMatrix(frame);
    ClickHotSpot(*w.GetSizePage()->GetPicture(), "6RU");
    EXPECT_EQ(frame.GetFrameSize(), 3);
    w.PressButton(PSBTN_NEXT);
    uitest::Drain();
    EXPECT_EQ(frame.GetConfiguredMatrixManager()->GetCount(), 0);
    // The detected size is not always the chosen number: 6RU is frame size 3 but gives 4 here,
    // while Gold gave 5 for 5 above.
    EXPECT_EQ(frame.GetDetectedFrameSize(), 4);
    w.PressButton(PSBTN_CANCEL);
  });
}

// The question depends on the control style, so the run switches to Enhanced (2) and back to
// Standard (0) before it presses Next. The two presses meet the same question and get different
// answers.
TEST_F(AddFrameWizardTest, AStandardMorvessaFrameAsksBeforeMovingOn) {
  Wizard wizard(0x41, &m_devices, nullptr);
  Run(
      wizard,
      [&](Wizard& w) {
        CNX_RouterFrame& frame = Frame(w);
        EXPECT_TRUE(uitest::Visible(*w.GetSizePage(), SizePage::IDC_STANDARD));
        EXPECT_FALSE(uitest::Visible(*w.GetSizePage(), SizePage::IDC_ALTRIVON_TITLE));
        ClickHotSpot(*w.GetSizePage()->GetPicture(), "2RU");
        EXPECT_EQ(frame.GetFrameSize(), 1);
        EXPECT_EQ(frame.GetDetectedFrameSize(), 1);
        uitest::Click(*w.GetSizePage(), SizePage::IDC_ENHANCED);
        EXPECT_EQ(frame.GetControlStyle(), 2);
        uitest::Click(*w.GetSizePage(), SizePage::IDC_STANDARD);
        EXPECT_EQ(frame.GetControlStyle(), 0);
        Picture(w, "add-frame-morvessa-size.png");
        w.PressButton(PSBTN_NEXT);
        uitest::Drain();
        EXPECT_EQ(w.GetActiveIndex(), 0) << "No stays";
        w.PressButton(PSBTN_NEXT);
        uitest::Drain();
        EXPECT_EQ(w.GetActiveIndex(), 1) << "Yes moves on";
        w.PressButton(PSBTN_CANCEL);
      },
      [](uitest::ModalScript& script) {
        // The boxes are answered in the order scripted: No for the first Next, which stays on page
        // 0, and Yes for the second, which reaches page 1. Run's check for pending entries fails
        // if either box does not come up.
        script.MessageBox("", SizePage::kStandardWarning, IDNO);
        script.MessageBox("", SizePage::kStandardWarning, IDYES);
      });
}

// A double click does the work of two steps: it selects the size under the pointer and moves on as
// Next would.
TEST_F(AddFrameWizardTest, ADoubleClickOnASizeOpensTheFramePage) {
  Wizard wizard(0x26, &m_devices, nullptr);
  Run(wizard, [&](Wizard& w) {
    CNX_HotSpotManager& picture = *w.GetSizePage()->GetPicture();
    const CNX_HotSpotList& spots = picture.GetHotSpotList();
    for (int i = 0; i < spots.GetCount(); ++i)
      if (spots.GetAt(i)->GetName() == "8RU") {
        CRect rc;
        // A hot spot's rectangle is relative to the picture, so it is converted to client
        // coordinates before its centre can be clicked.
        picture.RelativeToClientRect(spots.GetAt(i)->GetRect(), rc);
        uitest::MouseMove(&picture, rc.CenterPoint());
        uitest::DoubleClickAt(&picture, rc.CenterPoint());
      }
    uitest::Drain();
    EXPECT_EQ(w.GetActivePage(), w.GetFramePage());
    EXPECT_EQ(Frame(w).GetFrameSize(), 4);
    w.PressButton(PSBTN_CANCEL);
  });
}

TEST_F(AddFrameWizardTest, ACombinerSystemTakesTheLowestFreeIDFrom512AndShowsOnlyItsPage) {
  // With 512 taken, the lowest free ID is 513.
  m_devices.ReserveCombinerSystemID(512);
  Wizard wizard(0x37, &m_devices, nullptr);
  ASSERT_NE(wizard.GetCombinerSystem(), nullptr);
  EXPECT_EQ(wizard.GetCombinerSystem()->GetSystemID(), 513);
  // The wizard only picks the ID when it is constructed. The list does not count it as used until
  // the system is added, so a cancelled wizard has no ID to give back.
  EXPECT_FALSE(m_devices.IsCombinerSystemIDUsed(513)) << "Finish's AddDevice reserves it";
  Run(wizard, [&](Wizard& w) {
    EXPECT_EQ(w.GetPageCount(), 1);
    Picture(w, "add-frame-combiner.png");
    w.PressButton(PSBTN_CANCEL);
  });
}

TEST_F(AddFrameWizardTest, CancelThroughTheRouterWindowLeavesTheDevicesAsTheyWere) {
  // Installs the wizard behind the router window's flows; the addRouterFrame call below goes
  // through that hook and not through a wizard made by the test.
  InstallAltrivonAddEditing({});
  AddFrame(m_devices, 0);
  const int count = m_devices.GetCount();
  // One pass for a frame and one for a combiner system. Both run the same checks: no device added,
  // and neither the next frame ID, 1, nor the first combiner system ID, 512, left in use.
  for (int code : {0x26, 0x37}) {
    SCOPED_TRACE(code);
    uitest::ModalScript script;
    script.Sheet(Wizard::kCaption, [](CWnd& wnd) { static_cast<CPropertySheet&>(wnd).PressButton(PSBTN_CANCEL); });
    const CNX_RouterWindowFlows::AddedFrame added =
        CNX_RouterWindowFlows::Get().addRouterFrame(nullptr, code, m_devices, 202);
    EXPECT_FALSE(added.bOK);
    EXPECT_EQ(added.pFrame, nullptr);
    EXPECT_EQ(added.pSecond, nullptr);
    EXPECT_EQ(m_devices.GetCount(), count);
    EXPECT_FALSE(m_devices.IsFrameIDUsed(1));
    EXPECT_FALSE(m_devices.IsCombinerSystemIDUsed(512));
  }
}

TEST_F(AddFrameWizardTest, FinishHandsTheFrameToTheRouterWindow) {
  InstallAltrivonAddEditing({});
  uitest::ModalScript script;
  script.Sheet(Wizard::kCaption, [](CWnd& wnd) {
    auto& w = static_cast<Wizard&>(wnd);
    w.GetDevice()->SetNewDeviceFlag(1);
    w.PressButton(PSBTN_FINISH);
    uitest::Drain();
    // If Finish were refused the sheet would stay open and the modal call would not return. Cancel
    // closes it then, and the test fails on bOK instead of hanging.
    if (w.GetSafeHwnd() && w.IsWindowVisible()) w.PressButton(PSBTN_CANCEL);
  });
  CNX_RouterWindowFlows::AddedFrame added = CNX_RouterWindowFlows::Get().addRouterFrame(nullptr, 0x28, m_devices, 161);
  // The finished frame comes back as a raw pointer and this test does not add it to the device
  // list, so it takes ownership to have it deleted.
  std::unique_ptr<CNX_DownloadableDevice> frame(added.pFrame);
  EXPECT_TRUE(added.bOK);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetDeviceType(), 0x28);
}

TEST_F(AddFrameWizardTest, ThePagesAddAndRemoveThePartitioningAndControlCardPages) {
  Wizard wizard(0x41, &m_devices, nullptr);
  Run(wizard, [&](Wizard& w) {
    CNX_FramePageSheet& sheet = w;
    Frame(w).SetControlStyle(2);  // leaves the size page without the question
    sheet.ShowFirmwarePage(TRUE);
    // The repeated call must change nothing: three starting pages and one firmware page make 4,
    // not 5.
    sheet.ShowFirmwarePage(TRUE);
    ASSERT_EQ(w.GetPageCount(), 4) << "added once, at the end";
    EXPECT_EQ(w.GetPage(3), w.GetFirmwarePage());
    sheet.ShowPartitioningPage(TRUE);
    ASSERT_EQ(w.GetPageCount(), 5);
    // Pages are appended in the order they are shown, so partitioning follows firmware at index 4
    // and moves up to 3 once firmware is removed.
    EXPECT_EQ(w.GetPage(4), w.GetPartitioningPage());
    sheet.ShowFirmwarePage(FALSE);
    EXPECT_EQ(w.GetPageCount(), 4);
    EXPECT_EQ(w.GetPageIndex(w.GetFirmwarePage()), -1);
    // This leaves the size page, which for a Standard frame would raise a question the script has
    // no answer for; hence the Enhanced style set at the start.
    sheet.ActivatePartitioningPage();
    uitest::Drain();
    EXPECT_EQ(w.GetActivePage(), w.GetPartitioningPage());
    // The page is removed while it is the active one, and the three original pages must remain.
    sheet.ShowPartitioningPage(FALSE);
    EXPECT_EQ(w.GetPageCount(), 3);
    w.PressButton(PSBTN_CANCEL);
  });
}

// Both runs end with Cancel, so the clearing belongs to closing the wizard and does not depend on
// Finish. Style 0 loses all three values and style 2 keeps them.
TEST_F(AddFrameWizardTest, ClosingClearsTheProgrammedAddressesUnlessTheStyleIsEnhanced) {
  for (int style : {0, 2}) {
    SCOPED_TRACE(style);
    Wizard wizard(0x41, &m_devices, nullptr);
    // The card belongs to the wizard's frame. The pointer can still be read after Run because the
    // wizard object outlives its window.
    CNX_ControlCard* card = Frame(wizard).GetControlCardManager()->GetControlCard(0);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->IsActive()) << "a new Morvessa frame's card 0 starts inactive";
    Frame(wizard).SetControlStyle(style);
    card->SetIPAddress(0x0A000005, FALSE);
    card->SetGatewayAddress(0x0A000001, FALSE);
    card->SetNetMask(0xFFFFFF00, FALSE);
    Run(wizard, [](Wizard& w) { w.PressButton(PSBTN_CANCEL); });
    EXPECT_EQ(card->GetIPAddress(FALSE), style == 2 ? 0x0A000005u : 0u);
    EXPECT_EQ(card->GetGatewayAddress(FALSE), style == 2 ? 0x0A000001u : 0u);
    EXPECT_EQ(card->GetNetMask(FALSE), style == 2 ? 0xFFFFFF00u : 0u);
  }
}

// Follows a combiner system from the page's fields through Finish to the device list. The members
// do not come with the wizard's result; they appear when the list takes the system.
TEST_F(AddFrameWizardTest, AFinishedCombinerSystemBuildsItsMembersWhenTheListTakesIt) {
  InstallAltrivonAddEditing({});
  uitest::ModalScript script;
  script.Sheet(Wizard::kCaption, [](CWnd& wnd) {
    auto& w = static_cast<Wizard&>(wnd);
    CWnd& page = *w.GetCombinerPage();
    uitest::Retype(page, CNX_EditCombinerSystem::IDC_NAME, "Studio B");
    uitest::PickCombo(page, CNX_EditCombinerSystem::IDC_FORMAT, "SDI");
    uitest::PickCombo(page, CNX_EditCombinerSystem::IDC_SOURCES, "160");
    uitest::PickCombo(page, CNX_EditCombinerSystem::IDC_DESTS, "64");
    w.PressButton(PSBTN_FINISH);
    uitest::Drain();
    if (w.GetSafeHwnd() && w.IsWindowVisible()) w.PressButton(PSBTN_CANCEL);
  });
  CNX_RouterWindowFlows::AddedFrame added = CNX_RouterWindowFlows::Get().addRouterFrame(nullptr, 0x37, m_devices, 202);
  ASSERT_TRUE(added.bOK);
  EXPECT_EQ(added.pFrame, nullptr);
  // A combiner system is returned in pSecond, with pFrame left null; a router frame comes back in
  // pFrame.
  auto* system = dynamic_cast<CNX_AltrivonCombinerSystem*>(added.pSecond);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->GetStoredName(), "Studio B");
  EXPECT_EQ(system->GetCombFrameType(), 4);
  EXPECT_EQ(system->GetCombStartingFrameID(), 0);
  // The list was empty until now. Adding the system brings in 2 x 1 primary frames and 1 combiner
  // frame, which with the system itself makes 4 entries.
  ASSERT_GE(m_devices.AddDevice(system), 0);
  // 2 rows x 1 column of primary frames and one combiner frame.
  EXPECT_EQ(m_devices.GetCount(), 4);
  EXPECT_TRUE(m_devices.IsCombinerSystemIDUsed(512));
}

// The same page serves both families, and the type code decides which help topic it opens.
TEST_F(AddFrameWizardTest, HelpTopicsOfTheSizePage) {
  struct Case {
    int code;
    DWORD topic;
  } cases[] = {{0x26, SizePage::kAltrivonHelp}, {0x41, SizePage::kMorvessaHelp}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Wizard wizard(c.code, &m_devices, nullptr);
    Run(wizard, [&](Wizard& w) {
      // SendMessage returns only after the page has handled the request, so the topic can be read
      // at once.
      w.GetSizePage()->SendMessage(WM_COMMANDHELP, 0, 0);
      EXPECT_EQ(GetHelpState().topic, c.topic);
      w.PressButton(PSBTN_CANCEL);
    });
  }
}

}  // namespace
