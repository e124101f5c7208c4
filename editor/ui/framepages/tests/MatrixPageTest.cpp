// The "Configured Matrices" page in the recording sheet on Altrivon and
// Morvessa frames: frame IDs and their warning, offsets and level
// adjustment, data routers, partitioning on and off, name checks, the
// tie-line locks, the Morvessa frame-settings view, and what the page asks
// of its sheet.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/ui/frames/NX_EditRouterSignalTypesDlg2.h"
#include "editor/ui/frames/tests/ComboTexts.h"
#include "editor/ui/framepages/FramePageSupport.h"
#include "editor/ui/framepages/NX_EditRouterMatrix.h"
#include "editor/ui/framepages/NX_EditRouterMatrixOutputLevel.h"
#include "editor/ui/framepages/NX_EditRouterMatrixPartitioning.h"
#include "editor/ui/framepages/tests/MatrixPageFixtures.h"
#include "editor/widgets/ComboBoxSuper.h"
#include "editor/widgets/CustomButton.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinApp.h"

namespace {

using namespace matrixpages;
using MP = CNX_EditRouterMatrix;

// The pages get their device list through a source function, and the fixture supplies its own.
// GoogleTest builds a new fixture for each test, so the IDs one test reserves are unknown to the
// next.
class MatrixPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    // The function captures this fixture and hands out the address of m_devices, so it may stay
    // registered only as long as the fixture lives.
    framepages::SetDeviceListSource([this] { return &m_devices; });
  }
  void TearDown() override {
    // Without this the registered function would keep pointing at a fixture that is destroyed
    // right after TearDown.
    framepages::SetDeviceListSource(nullptr);
    // The hosts are locals of the test bodies and destroy their sheets on leaving scope, so by now
    // no window may be left.
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  // Clicks the middle of the first hot spot with that name. An unknown name fails the test here,
  // so the cause is plain before later checks fail because nothing was clicked.
  static void ClickHotSpot(CNX_HotSpotManager& picture, const char* name) {
    for (int i = 0; i < picture.GetHotSpotList().GetCount(); ++i) {
      if (picture.GetHotSpotList().GetAt(i)->GetName() != name) continue;
      const CPoint at = HotSpotPixels(picture, i).CenterPoint();
      // The mouse has to arrive before the click, because the picture answers for the hot spot the
      // mouse came to.
      uitest::MouseMove(&picture, at);
      uitest::ClickAt(&picture, at);
      return;
    }
    ADD_FAILURE() << "no hot spot " << name;
  }
  // Looks for an exact line, argument included, anywhere in the record. It says nothing of order
  // or number, so a test that needs a call made after some point clears the record there first.
  static bool Has(const std::vector<std::string>& calls, const char* call) {
    for (const auto& c : calls)
      if (c == call) return true;
    return false;
  }
  CNX_DeviceList m_devices;
};

TEST_F(MatrixPageTest, FrameIdsOfferedWithTheirColours) {
  // A reserved frame ID drops out of the list, while the two kinds below stay on offer in blue.
  m_devices.ReserveFrameID(3);                // another frame
  m_devices.MovePanelAddress(5, -1);          // a panel
  m_devices.ReserveCombinerSystemID(9);       // a combiner system
  // The count is one less than the IDs from 0 to the last: 128 less one is 127, and 512 less one
  // is 511.
  struct Case {
    const char* what;
    bool altrivon;
    size_t count;
    const char* last;
  } cases[] = {{"Altrivon", true, 127, "127"}, {"Morvessa", false, 511, "511"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CNX_RouterFrame> frame;
    if (c.altrivon) frame = std::make_unique<CNX_AltrivonFrame>();
    else frame = std::make_unique<CNX_MorvessaRouter>();
    frame->SetFrameID(1);
    frame->GetMatrixManager()->AddMatrix(MakeMatrix(0, 16));
    // The page holds a pointer to the frame and the host shows the page. Declared in this order,
    // they are destroyed in reverse, the window first and the frame last.
    MP page(frame.get(), FALSE);
    HostedPage host(page, false);
    const Texts ids = Entries(page, MP::IDC_FRAME_ID);
    ASSERT_EQ(ids.size(), c.count) << "0 to the last, without 3";
    // With 3 gone, each later entry sits one place before its ID. So index 4 below is ID 5, index
    // 8 is ID 9 and index 5 is the free ID 6.
    EXPECT_EQ(ids[3], "4");
    EXPECT_EQ(ids.back(), c.last);
    EXPECT_STREQ(uitest::Text(page, MP::IDC_FRAME_ID), "1");
    CComboBoxSuper& box = *page.GetFrameIdBox();
    EXPECT_EQ(box.GetItemTextColor(4), MP::kBlue) << "ID 5 is a panel's address";
    EXPECT_EQ(box.GetItemTextColor(8), MP::kBlue) << "ID 9 is a combiner system's";
    EXPECT_EQ(box.GetItemTextColor(5), 0u);
    if (c.altrivon) {
      EXPECT_FALSE(uitest::Visible(page, MP::IDC_ID_WARNING));
      // ID 5 is taken by a panel, yet it can be chosen: the frame gets it at once and the warning
      // appears. Going on to the free ID 6 hides the warning again.
      uitest::PickCombo(page, MP::IDC_FRAME_ID, "5");
      EXPECT_EQ(frame->GetFrameID(), 5);
      EXPECT_TRUE(uitest::Visible(page, MP::IDC_ID_WARNING));
      host.Picture("matrix-page-altrivon.png");
      uitest::PickCombo(page, MP::IDC_FRAME_ID, "6");
      EXPECT_FALSE(uitest::Visible(page, MP::IDC_ID_WARNING));
    }
  }
}

TEST_F(MatrixPageTest, OffsetsAndLevelAdjustmentOnAnAltrivonFrame) {
  CNX_AltrivonFrame frame;
  CNX_Matrix* first = MakeMatrix(0, 16);
  CNX_Matrix* second = MakeMatrix(2, 16);
  first->SetFirstSlot(0);
  second->SetFirstSlot(4);
  frame.GetMatrixManager()->AddMatrix(first);
  frame.GetMatrixManager()->AddMatrix(second);
  // Level, first input and first output are set before the page opens, so that the first matrix
  // has offsets to take over when it moves to level 2.
  second->GetComponent(0)->SetLevel(2);
  second->GetComponent(0)->SetFirstInput(40);
  second->GetComponent(0)->SetFirstOutput(24);
  MP page(&frame, FALSE);
  HostedPage host(page, false);
  EXPECT_EQ(Entries(page, MP::IDC_FIRST_DESTINATION).size(), 1024u);
  // An Altrivon frame offers 8 levels; the Morvessa frame further down offers 16.
  EXPECT_EQ(Entries(page, MP::IDC_LEVEL).size(), 8u);
  CNX_Component* c0 = first->GetComponent(0);
  // Both 0: the new level's component gives its offsets.
  uitest::PickCombo(page, MP::IDC_LEVEL, "2");
  EXPECT_EQ(c0->GetLevel(), 2);
  EXPECT_EQ(c0->GetFirstInput(), 40);
  EXPECT_EQ(c0->GetFirstOutput(), 24);
  // Offsets are stored from 0 and shown from 1, so the 40 taken over reads "41".
  EXPECT_STREQ(uitest::Text(page, MP::IDC_FIRST_SOURCE), "41");
  // The third entry, 17, stores 16 and goes to every component on level 2.
  uitest::PickCombo(page, MP::IDC_FIRST_SOURCE, "17");
  EXPECT_EQ(c0->GetFirstInput(), 16);
  // The second matrix is on level 2 as well, so the offset chosen for the first one changes its
  // component too.
  EXPECT_EQ(second->GetComponent(0)->GetFirstInput(), 16);
  // An offset above 0 is pushed to the components of the new level.
  second->GetComponent(0)->SetLevel(4);
  uitest::PickCombo(page, MP::IDC_LEVEL, "4");
  EXPECT_EQ(second->GetComponent(0)->GetFirstInput(), 16);
  EXPECT_EQ(second->GetComponent(0)->GetFirstOutput(), 24);
  // Another matrix chosen in the picture: its properties.
  ClickHotSpot(*page.GetPicture(), "Matrix1");
  // Hot spots are named from 0 and the title counts from 1, so "Matrix1" is Matrix 2.
  EXPECT_STREQ(uitest::Text(page, MP::IDC_GROUP), "Matrix 2 Properties");
  EXPECT_STREQ(uitest::Text(page, MP::IDC_TYPE), "AES EBU");
  // The click also moves the selection kept in the frame's matrix manager, not just what the page
  // shows.
  EXPECT_EQ(frame.GetMatrixManager()->GetSelectedIndex(), 1);
  // Neither matrix is partitioned, so the page asks for both extra pages to be hidden.
  EXPECT_TRUE(Has(host.sheet.calls, "ShowPartitioningPage 0"));
  EXPECT_TRUE(Has(host.sheet.calls, "ShowOutputMonitoringPage 0"));
}

TEST_F(MatrixPageTest, DataRouterAndMultiRateMatrices) {
  CNX_AltrivonFrame frame;
  frame.SetFrameName("Multi");
  CNX_Matrix* data = MakeMatrix(8, 16);
  CNX_Matrix* multi = MakeMatrix(9, 16);
  multi->SetFirstSlot(4);
  frame.GetMatrixManager()->AddMatrix(data);
  frame.GetMatrixManager()->AddMatrix(multi);
  MP page(&frame, FALSE);
  HostedPage host(page, false);
  // The data router matrix comes first and is the one shown on opening; its box takes the place of
  // the signal type box.
  EXPECT_TRUE(uitest::Visible(page, MP::IDC_DATA_ROUTER));
  EXPECT_FALSE(uitest::Visible(page, MP::IDC_SIGNAL_TYPE));
  EXPECT_TRUE(page.GetEditPortsButton()->IsWindowVisible());
  EXPECT_EQ(Entries(page, MP::IDC_DATA_ROUTER),
            (Texts{"Dest to Controller", "Dest to Device", "Gang Dest to Controller", "Gang Dest to Device"}));
  uitest::PickCombo(page, MP::IDC_DATA_ROUTER, "Gang Dest to Device");
  // The stored types count from 1: the fourth entry is stored as 4.
  EXPECT_EQ(data->GetDataRouterType(), 4);
  // The picture's tips name the matrices from 1.
  for (const char* name : {"Matrix1", "Matrix2"}) {
    // The record starts zeroed, so pszText is null unless the page fills it in.
    HotSpotToolTipRecord tip{};
    std::snprintf(tip.szName, sizeof tip.szName, "%s", name);
    tip.nMaxLength = 100;
    // SendMessage returns after the page has answered, so a record on the stack will do. The text
    // the page puts in it belongs to the caller and is released with free below.
    page.SendMessage(CNX_HotSpotManager::WM_HOTSPOT_TOOLTIP, MP::IDC_PICTURE, reinterpret_cast<LPARAM>(&tip));
    // A matrix the frame lacks must still get a text, though an empty one, so null is wrong for
    // both names.
    ASSERT_NE(tip.pszText, nullptr);
    // name[6] is the digit after "Matrix". "Matrix1" is the second matrix and gives "Matrix 2";
    // "Matrix2" would be a third one, which this frame does not have.
    EXPECT_STREQ(tip.pszText, name[6] == '1' ? "Matrix 2" : "") << "only matrices the frame has";
    std::free(tip.pszText);
  }
  ClickHotSpot(*page.GetPicture(), "Matrix0");
  EXPECT_FALSE(uitest::Enabled(page, MP::IDC_PARTITIONED)) << "a data router is not partitioned";
  ClickHotSpot(*page.GetPicture(), "Matrix1");
  EXPECT_FALSE(uitest::Visible(page, MP::IDC_DATA_ROUTER));
  // Both checks are ASSERTs because the click below makes sense only with the multi-rate matrix
  // current and the button on screen.
  ASSERT_EQ(page.GetCurrentMatrix(), multi);
  ASSERT_TRUE(page.GetEditPortsButton()->IsWindowVisible());
  uitest::ModalScript script;
  // The entry is registered before the click, as the dialog is modal and has to be ended from
  // inside. Cancel closes it once the header is checked.
  script.Dialog(CNX_EditRouterSignalTypesDlg2::IDD, [](CDialog& dlg) {
    EXPECT_STREQ(uitest::Text(dlg, CNX_EditRouterSignalTypesDlg2::IDC_FRAME_HEADER), "Frame:  Multi");
    dlg.EndDialog(IDCANCEL);
  });
  uitest::Click(page.GetEditPortsButton());
  uitest::Drain();  // the button posts its click
  // Zero pending entries proves that the click opened the signal types dialog.
  EXPECT_EQ(script.Pending(), 0);
}

TEST_F(MatrixPageTest, PartitioningOnAndOff) {
  struct Case {
    const char* what;
    bool altrivon;
    int type;
    // The partition type decides how many components one matrix is split into: three for type 1 on
    // the Altrivon frame, two for type 2 on the Morvessa frame.
    size_t components;
  } cases[] = {{"Altrivon: RGB/Stereo", true, 1, 3}, {"Morvessa: contiguous", false, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CNX_RouterFrame> frame;
    if (c.altrivon) frame = std::make_unique<CNX_AltrivonFrame>();
    else frame = std::make_unique<CNX_MorvessaRouter>();
    CNX_Matrix* m = MakeMatrix(0, 16);
    frame->GetMatrixManager()->AddMatrix(m);
    MP page(frame.get(), FALSE);
    HostedPage host(page, false);
    // An empty name first: refused, and the box stays clear.
    uitest::Retype(page, MP::IDC_NAME, "");
    {
      // The script lives in its own block, so it covers this one message and is gone before the
      // box is ticked again.
      uitest::ModalScript script;
      script.MessageBox("Invalid Name", "Matrix name cannot be empty.\n Please enter a matrix name", IDOK);
      uitest::Click(page, MP::IDC_PARTITIONED);
      EXPECT_EQ(script.Pending(), 0);
    }
    EXPECT_FALSE(uitest::Checked(page, MP::IDC_PARTITIONED));
    // The refusal has to leave the model alone too, not just the check box.
    EXPECT_EQ(m->IsPartitioned(), 0);
    uitest::Retype(page, MP::IDC_NAME, "Cams");
    // The page has already made calls to its sheet while opening. With the record emptied, those
    // found below were made after this point.
    host.sheet.calls.clear();
    uitest::Tick(page, MP::IDC_PARTITIONED, true);
    EXPECT_EQ(m->IsPartitioned(), 1);
    EXPECT_EQ(m->GetPartitionType(), c.type);
    EXPECT_EQ(static_cast<size_t>(m->GetComponentCount()), c.components);
    EXPECT_TRUE(uitest::Visible(page, MP::IDC_EDIT_COMPONENTS));
    EXPECT_FALSE(uitest::Visible(page, MP::IDC_LEVEL));
    EXPECT_TRUE(Has(host.sheet.calls, "ShowPartitioningPage 1"));
    uitest::Click(page, MP::IDC_EDIT_COMPONENTS);
    // The last call is compared here, since the request has to come from the button just clicked.
    EXPECT_EQ(host.sheet.calls.back(), "ActivatePartitioningPage");
    if (c.altrivon) host.Picture("matrix-page-partitioned.png");
    // Its first component's name emptied elsewhere, the matrix shown again.
    m->GetComponent(0)->SetName("");
    ClickHotSpot(*page.GetPicture(), "Matrix0");
    // Going back leaves one component and partition type 0. That component's name was emptied
    // above, and it ends up as "Red" and not blank.
    uitest::Tick(page, MP::IDC_PARTITIONED, false);
    EXPECT_EQ(m->GetComponentCount(), 1);
    EXPECT_EQ(m->GetPartitionType(), 0);
    EXPECT_EQ(std::string(m->GetComponent(0)->GetName()), "Red");
    EXPECT_TRUE(Has(host.sheet.calls, "ShowPartitioningPage 0"));
  }
}

TEST_F(MatrixPageTest, NamesAreCheckedAsTyped) {
  CNX_AltrivonFrame frame;
  frame.SetFrameName("Studio");
  frame.GetMatrixManager()->AddMatrix(MakeMatrix(0, 16));
  MP page(&frame, FALSE);
  HostedPage host(page, false);
  struct Case {
    int id;
    const char* typed;
    const char* message;
    const char* kept;
  } cases[] = {
      // The refused character is taken back, what was typed before it stays.
      {MP::IDC_NAME, "Re~", "Matrix name cannot contain ~, \\, or any non-printable ASCII characters.", "Re"},
      {MP::IDC_NAME, "R\\", "Matrix name cannot contain ~, \\, or any non-printable ASCII characters.", "R"},
      {MP::IDC_FRAME_NAME, "Ab~", "Frame name cannot contain ~, \\, or any non-printable ASCII characters.", "Ab"},
  };
  // One page serves all the rows, so each starts with the name the row before it left behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    uitest::ModalScript script;
    script.MessageBox("", c.message, IDOK);
    // The text goes in as typing, so the message comes at the refused character: "Re~" is stopped
    // at "~" and leaves "Re".
    uitest::Retype(page, c.id, c.typed);
    EXPECT_EQ(script.Pending(), 0);
    EXPECT_STREQ(uitest::Text(page, c.id), c.kept);
  }
  // The second row typed over the "Re" of the first, so "R" is what the component holds now.
  EXPECT_EQ(std::string(frame.GetMatrixManager()->GetMatrix(0)->GetComponent(0)->GetName()), "R");
  EXPECT_EQ(std::string(frame.GetStoredFrameName()), "Ab");
  {
    // A pasted byte above 128 is refused whole.
    uitest::ModalScript script;
    script.MessageBox("", "Frame name cannot contain ~, \\, or any non-printable ASCII characters.", IDOK);
    // SetDlgItemText puts the whole text in at once, unlike typing. There is no accepted beginning
    // to keep, so the stored name stays "Ab".
    page.SetDlgItemText(MP::IDC_FRAME_NAME, "Caf\xE9");
    EXPECT_EQ(script.Pending(), 0);
  }
  EXPECT_EQ(std::string(frame.GetStoredFrameName()), "Ab");
  // After the refusals a valid name must still reach the frame.
  uitest::Retype(page, MP::IDC_FRAME_NAME, "North");
  EXPECT_EQ(std::string(frame.GetStoredFrameName()), "North");
  // The colour button gives component 0 its colour.
  {
    uitest::ModalScript script;
    // The scripted answer is in red, green, blue order: 00, FF and 80 are the three parts of the
    // RGB value checked below.
    script.ColorDialog("00FF80");
    uitest::Click(page.GetColorButton());
    uitest::Drain();  // the button posts its click
    EXPECT_EQ(script.Pending(), 0);
  }
  EXPECT_EQ(frame.GetMatrixManager()->GetMatrix(0)->GetComponent(0)->GetColor(), RGB(0x00, 0xFF, 0x80));
  // An empty frame name keeps the sheet on the page.
  uitest::Retype(page, MP::IDC_FRAME_NAME, "");
  uitest::ModalScript script;
  script.MessageBox("Invalid Name", "Frame name cannot be empty.\n Please enter a frame name", IDOK);
  // UpdateData returning false is the sign that the page did not accept its fields.
  EXPECT_FALSE(page.UpdateData(TRUE));
}

TEST_F(MatrixPageTest, TieLinePrimaryAndCombinerLockTheMatrix) {
  // Both tie-line modes must show the combiner ID and lock the same controls, so one body checks
  // them in turn.
  for (int mode : {2, 3}) {
    SCOPED_TRACE(mode);
    CNX_AltrivonFrame frame;
    frame.SetTieLineMode(mode);
    frame.SetCombinerSystemID(514);
    frame.GetMatrixManager()->AddMatrix(MakeMatrix(0, 16));
    MP page(&frame, FALSE);
    HostedPage host(page, false);
    EXPECT_TRUE(uitest::Visible(page, MP::IDC_COMBINER_ID));
    EXPECT_STREQ(uitest::Text(page, MP::IDC_COMBINER_ID), "514");
    // These are the fields that would change the frame's ID or the matrix's place, signal type and
    // partitioning. The loop prints the ID of a control that is still enabled.
    for (int id : {MP::IDC_FRAME_ID, MP::IDC_LEVEL, MP::IDC_FIRST_DESTINATION, MP::IDC_FIRST_SOURCE,
                   MP::IDC_SIGNAL_TYPE, MP::IDC_PARTITIONED})
      EXPECT_FALSE(uitest::Enabled(page, id)) << id;
  }
}

TEST_F(MatrixPageTest, MorvessaFrameSettingsAndAFrameWithoutMatrices) {
  CNX_MorvessaRouter frame;
  // With control style 2 the frame view below reads "Advance Morvessa" as its type.
  frame.SetControlStyle(2);
  frame.GetMatrixManager()->AddMatrix(MakeMatrix(0, 16));
  {
    // The block ends this page and its host before the second frame is shown, so the two sheets
    // are not open together.
    MP page(&frame, TRUE);
    HostedPage host(page, true);
    EXPECT_EQ(Entries(page, MP::IDC_LEVEL).size(), 16u);
    EXPECT_EQ(Entries(page, MP::IDC_FIRST_SOURCE).size(), 8191u);
    EXPECT_TRUE(Has(host.sheet.calls, "ShowFirmwarePage 1"));
    // This hot spot turns the page from the matrix to the frame. The same level and source boxes
    // then edit the frame's own first level and first source, and the name box is hidden.
    ClickHotSpot(*page.GetPicture(), "Frame Settings");
    EXPECT_STREQ(uitest::Text(page, MP::IDC_GROUP), "Frame Properties");
    EXPECT_STREQ(uitest::Text(page, MP::IDC_TYPE), "Advance Morvessa");
    EXPECT_STREQ(uitest::Text(page, MP::IDC_LEVEL_LABEL), "First Level:");
    EXPECT_TRUE(uitest::Visible(page, MP::IDC_FRAME_ID));
    EXPECT_FALSE(uitest::Visible(page, MP::IDC_NAME));
    uitest::PickCombo(page, MP::IDC_LEVEL, "9");
    uitest::PickCombo(page, MP::IDC_FIRST_SOURCE, "17");
    EXPECT_EQ(frame.GetFirstLevel(), 9);
    // A level is stored as chosen, 9, but a source is stored one lower, so "17" becomes 16.
    EXPECT_EQ(frame.GetFirstSource(), 16);
    host.Picture("matrix-page-morvessa-frame.png");
  }
  CNX_MorvessaRouter empty;
  MP page(&empty, FALSE);
  HostedPage host(page, true);
  // With no matrix to describe, the page still has to open: these fields and the colour button are
  // hidden, and the level box stays but is disabled.
  for (int id : {MP::IDC_SIGNAL_TYPE, MP::IDC_NAME}) EXPECT_FALSE(uitest::Visible(page, id)) << id;
  EXPECT_FALSE(page.GetColorButton()->IsWindowVisible());
  EXPECT_FALSE(uitest::Enabled(page, MP::IDC_LEVEL));
  EXPECT_STREQ(uitest::Text(page, MP::IDC_TYPE), "");
  host.Picture("matrix-page-morvessa-empty.png");
}

}  // namespace

namespace {

// F1 on each page opens the help topic of the page, its sheet and its
// partition type.
TEST(FramePagesHelpTest, TopicsByPageSheetAndType) {
  // This is a plain TEST without a fixture, so it starts the user interface and creates the
  // application with its help file itself.
  uitest::InitUi();
  CWinApp app("Sadira");
  app.m_pszHelpFilePath = "Sadira.chm";
  // The topic depends on page, kind of sheet and partition type together. The matrix page alone
  // gives 720, 707, 869 or 729 as the frame and the sheet change.
  struct Case {
    const char* what;
    bool altrivon, wizard, plainSheet;
    int page;  // 0 matrix, 1 partitioning, 2 output monitoring
    int partitionType;
    DWORD topic;
  } cases[] = {
      {"matrix page, Altrivon edit sheet", true, false, false, 0, 0, 720},
      {"matrix page, Altrivon wizard", true, true, false, 0, 0, 707},
      {"matrix page, Morvessa wizard", false, true, false, 0, 0, 869},
      {"matrix page, another sheet", true, false, true, 0, 0, 729},
      {"partitioning, RGB/Stereo", true, false, false, 1, 1, 276},
      {"partitioning, contiguous", true, false, false, 1, 2, 277},
      {"partitioning, wild", true, false, false, 1, 3, 278},
      {"partitioning, none", true, false, false, 1, 0, 727},
      {"partitioning, none, another sheet", true, false, true, 1, 0, 729},
      {"output monitoring", true, false, false, 2, 0, 597},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CNX_RouterFrame> frame;
    if (c.altrivon) frame = std::make_unique<CNX_AltrivonFrame>();
    else frame = std::make_unique<CNX_MorvessaRouter>();
    // Two components of 8 outputs each make MakeMatrix set partition type 2, which the next line
    // replaces with the type of the case.
    CNX_Matrix* m = MakeMatrix(0, 16, {8, 8});
    // The second argument is true just for type 3, the wild case.
    m->SetPartitionType(c.partitionType, c.partitionType == 3);
    frame->GetMatrixManager()->AddMatrix(m);
    // Declared after the frame, so the page is destroyed before the frame it points to.
    std::unique_ptr<CPropertyPage> page;
    if (c.page == 0) page = std::make_unique<CNX_EditRouterMatrix>(frame.get(), FALSE);
    else if (c.page == 1) page = std::make_unique<CNX_EditRouterMatrixPartitioning>(frame.get());
    else page = std::make_unique<CNX_EditRouterMatrixOutputLevel>(frame.get());
    // A plain sheet is not the kind these pages normally talk to. Both pages tried in it fall back
    // to topic 729, where the recording sheet gives 720 and 727.
    if (c.plainSheet) {
      CPropertySheet sheet("Other");
      sheet.AddPage(page.get());
      ASSERT_TRUE(sheet.Create());
      page->SendMessage(WM_COMMANDHELP, 0, 0);
      // This sheet has no HostedPage to close it, so it is destroyed here, before the page is
      // released.
      sheet.DestroyWindow();
    } else {
      HostedPage host(*page, c.wizard);
      page->SendMessage(WM_COMMANDHELP, 0, 0);
    }
    // The message was sent, not posted, so the topic is already recorded although the sheet is
    // gone by now.
    EXPECT_EQ(GetHelpState().topic, c.topic);
  }
  // Closes the help opened by the cases, so it is not left behind for later tests.
  HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
}

}  // namespace
