// The "Edit Frame" sheet of the smaller frame models as a user drives it:
// a frame's Edit opens the sheet on a copy; the page's lists, the
// partitioning of a Tornel, the Generic counts, the Lumo matrices; OK and
// Cancel read back on the frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/frames/NX_EditNonAltrivonFrameMain.h"
#include "editor/ui/frames/NX_EditNonAltrivonFrames.h"
#include "editor/ui/frames/NonAltrivonFrameEditing.h"
#include "editor/ui/frames/tests/ComboTexts.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Page = CNX_EditNonAltrivonFrames;

// Gives the zero-based index of the chosen entry, or -1 when the box has no selection.
int Selection(CWnd& page, int nId) { return static_cast<CComboBox*>(page.GetDlgItem(nId))->GetCurSel(); }

std::string Name(const CNX_Matrix* m, int c) { return m->GetComponent(c)->GetName().GetString(); }

// Each test installs the editors with callbacks that count or record, edits a frame through its
// public Edit call, and then checks both the frame and the recorded calls.
class EditFrameSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    RegisterRouterFrameClasses();
    m_app.m_pszHelpFilePath = "Sadira.chm";
    // The callbacks capture this fixture and are kept in static storage. Installing them again for
    // each test replaces those of the previous fixture, which no longer exists by then.
    InstallNonAltrivonFrameEditors({[this] { ++m_modified; },
                                    [this](int id, int status, int flag) { m_statuses.push_back({id, status, flag}); },
                                    [this] { ++m_fits; }});
  }
  void TearDown() override {
    // Help opened by a test is closed first, as its window would otherwise count as still visible
    // in the check below.
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }

  // The type must be one that creates a router frame, because the cast result is used unchecked.
  // Device ID 5 is the number CommitRules expects in the status record.
  std::unique_ptr<CNX_RouterFrame> MakeFrame(int nType) {
    auto* pFrame = dynamic_cast<CNX_RouterFrame*>(CNX_DownloadableDevice::CreateDevice(nType));
    pFrame->SetDeviceID(5);
    return std::unique_ptr<CNX_RouterFrame>(pFrame);
  }
  // The frame's Edit; the action drives the page and ends the sheet.
  void Edit(CNX_RouterFrame& frame, const std::function<void(CWnd& sheet, Page& page)>& action) {
    // The script has to be in place before Edit is called, since the modal sheet does not return
    // until the action ends it. An action must therefore finish with Ok or Cancel.
    uitest::ModalScript script;
    script.Sheet("Edit Frame", [&](CWnd& sheetWnd) {
      auto& sheet = dynamic_cast<CNX_EditNonAltrivonFrameMain&>(sheetWnd);
      EXPECT_TRUE(uitest::LayoutFaults(sheet).empty());
      action(sheet, *sheet.GetFramePage());
    });
    frame.Edit(nullptr);
    // Fails when no sheet with the expected title appeared, in which case the checks inside the
    // action would not have run at all.
    EXPECT_EQ(script.Pending(), 0);
  }
  // The sheet runs in wizard mode, so the button that accepts it is Finish, even where its text
  // reads "OK".
  static void Ok(CWnd& sheet) { static_cast<CPropertySheet&>(sheet).PressButton(PSBTN_FINISH); }
  static void Cancel(CWnd& sheet) { static_cast<CPropertySheet&>(sheet).PressButton(PSBTN_CANCEL); }
  static void Picture(CWnd& wnd, const char* name) {
    EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath(name).c_str()));
  }

  CWinApp m_app{"Sadira"};
  int m_modified = 0;
  int m_fits = 0;
  // One entry per status call, holding device ID, status and flag in that order.
  std::vector<std::vector<int>> m_statuses;
};

// Covers the one frame here whose counts are typed: the length limit of the field, the range check
// on OK, and the counts stored on the frame.
TEST_F(EditFrameSheetTest, GenericFrameTakesTypedCountsInRange) {
  auto frame = MakeFrame(0x42);
  Edit(*frame, [](CWnd& sheet, Page& page) {
    EXPECT_TRUE(uitest::Visible(page, Page::IDC_SOURCES));
    EXPECT_FALSE(uitest::Visible(page, Page::IDC_MATRIX_SIZE));
    EXPECT_FALSE(uitest::Visible(page, Page::IDC_DIP_SWITCHES));
    EXPECT_EQ(std::string(uitest::Text(page, Page::IDC_SOURCES)), "32");
    EXPECT_EQ(std::string(uitest::Text(page, Page::IDC_DESTINATIONS)), "32");
    EXPECT_EQ(Entries(page, Page::IDC_LEVEL).size(), 16u);
    // The count fields accept up to 1024, but the first source box runs much further, so the two
    // ranges are separate.
    EXPECT_EQ(Entries(page, Page::IDC_FIRST_SOURCE).back(), "7289");
    EXPECT_NE(std::string(uitest::Text(page, Page::IDC_DESCRIPTION)).find("download to Generic frames"),
              std::string::npos);
    // Typing beyond four characters is refused.
    uitest::Retype(page, Page::IDC_SOURCES, "102455");
    EXPECT_EQ(std::string(uitest::Text(page, Page::IDC_SOURCES)), "1024");
    Picture(sheet, "edit-frame-generic.png");
    // These are the values just outside the range of 1 to 1024 at either end.
    for (const char* bad : {"0", "1025"}) {
      uitest::Retype(page, Page::IDC_DESTINATIONS, bad);
      // A second script is nested in the running one, because the message box opens while the
      // sheet's button press is still being handled.
      uitest::ModalScript range;
      range.MessageBox(nullptr, "Please enter an integer between 1 and 1024.", IDOK);
      Ok(sheet);
      EXPECT_EQ(range.Pending(), 0) << bad;
      // The page is still visible, so a refused value keeps the sheet open for correction.
      EXPECT_TRUE(uitest::Visible(page, Page::IDC_SOURCES)) << bad;
    }
    // With 1024 sources already typed, 1 destination tests both accepted limits in one commit.
    uitest::Retype(page, Page::IDC_DESTINATIONS, "1");
    Ok(sheet);
  });
  const CNX_Matrix* m = frame->GetMatrixManager()->GetMatrix(0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetSize()->GetSizeCode(), 434);
  EXPECT_EQ(m->GetSize()->GetInputs(), 1024);
  EXPECT_EQ(m->GetSize()->GetOutputs(), 1);
  EXPECT_EQ(Name(m, 0), "Generic");
  // The refused attempts did not reach the document; the single accepted OK accounts for the one
  // call.
  EXPECT_EQ(m_fits, 1);
}

// Follows a partitioned matrix from the page to the frame: when the box is available, which
// component counts are offered, how the component size follows, and how the components are named.
TEST_F(EditFrameSheetTest, TornelPartitioning) {
  auto frame = MakeFrame(0x2A);
  Edit(*frame, [](CWnd& sheet, Page& page) {
    EXPECT_EQ(Entries(page, Page::IDC_MATRIX_TYPE),
              (std::vector<std::string>{"Analog Video", "Analog Mono Audio", "AES EBU", "High Definition", "SDI",
                                        "RS422", "Analog Stereo Audio", "Undetermined", "Data Router",
                                        "Multi-Rate Digital", "HD 3G"}));
    EXPECT_EQ(Entries(page, Page::IDC_FIRST_DESTINATION).size(), 1024u);
    // The second entry is "9", so the first two choices lie eight destinations apart.
    EXPECT_EQ(Entries(page, Page::IDC_FIRST_DESTINATION)[1], "9");
    // 4x1 (the first size): the box is disabled.
    uitest::PickCombo(page, Page::IDC_MATRIX_SIZE, 0);
    EXPECT_EQ(page.GetWorkingMatrix()->GetSize()->GetSizeCode(), 1);
    EXPECT_FALSE(uitest::Enabled(page, Page::IDC_PARTITIONED));
    // A 16x16 matrix can be split, so the box that was disabled for 4x1 becomes available.
    uitest::PickCombo(page, Page::IDC_MATRIX_SIZE, "16x16");
    ASSERT_TRUE(uitest::Enabled(page, Page::IDC_PARTITIONED));
    uitest::PickCombo(page, Page::IDC_FIRST_DESTINATION, "9");
    uitest::Tick(page, Page::IDC_PARTITIONED, true);
    // Ticking the box takes the level choice away.
    EXPECT_FALSE(uitest::Enabled(page, Page::IDC_LEVEL));
    EXPECT_EQ(Entries(page, Page::IDC_COMPONENT_COUNT), (std::vector<std::string>{"2", "4", "8"}));
    // The count starts at 2, which halves 16x16 into 8x8 components.
    EXPECT_EQ(std::string(uitest::Text(page, Page::IDC_COMPONENT_SIZE)), "8x8");
    uitest::PickCombo(page, Page::IDC_COMPONENT_COUNT, "8");
    // Eight components share the 16 inputs as two each.
    EXPECT_EQ(std::string(uitest::Text(page, Page::IDC_COMPONENT_SIZE)), "2x1");
    // Destination 9 on the page is output 8 on the component, which counts from zero. The last
    // component still starts there, so splitting did not move its first output along.
    EXPECT_EQ(page.GetWorkingMatrix()->GetComponent(7)->GetFirstOutput(), 8);
    Picture(sheet, "edit-frame-tornel-partitioned.png");
    uitest::Click(page, Page::IDC_DIP_SWITCHES);
    // The DIP switch button and the general help command lead to different topics, so each is
    // checked right after its own trigger.
    EXPECT_EQ(GetHelpState().topic, 788u);
    page.SendMessage(WM_COMMANDHELP, 0, 0);
    EXPECT_EQ(GetHelpState().topic, 708u);
    Ok(sheet);
  });
  const CNX_Matrix* m = frame->GetMatrixManager()->GetMatrix(0);
  ASSERT_EQ(m->GetComponentCount(), 8);
  // Partitioned components get a number counted from 1, while the unpartitioned matrix in the next
  // test is plain "Tornel".
  EXPECT_EQ(Name(m, 0), "Tornel 1");
  EXPECT_EQ(Name(m, 7), "Tornel 8");
  EXPECT_EQ(m->IsPartitioned(), 1);
}

// Checks the stored first destination, then reopens the sheet on prepared first inputs to see
// which source offset the page shows.
TEST_F(EditFrameSheetTest, TornelFirstDestinationAndComponentOffsets) {
  auto frame = MakeFrame(0x2A);
  Edit(*frame, [](CWnd& sheet, Page& page) {
    uitest::PickCombo(page, Page::IDC_FIRST_DESTINATION, "9");
    Ok(sheet);
  });
  EXPECT_EQ(frame->GetMatrixManager()->GetMatrix(0)->GetComponent(0)->GetFirstOutput(), 8);
  EXPECT_EQ(Name(frame->GetMatrixManager()->GetMatrix(0), 0), "Tornel");

  // Offsets follow the first input modulo 8; 6 keeps the selection.
  CNX_Matrix* m = frame->GetMatrixManager()->GetMatrix(0);
  // The matrix is split directly on the frame, so the sheet has to show an existing partition
  // instead of one made on the page.
  m->SetComponentCount(2);
  m->SetPartitioned(1);
  m->SetPartitionType(2, false);
  struct Case {
    int firstInput;
    int selection;
  };
  // The remainders are 0, 2, 4 and 6. The first three select entries 0, 1 and 2; for 22 the
  // remainder 6 matches no entry and the selection stays at 0.
  for (const Case c : {Case{16, 0}, Case{18, 1}, Case{20, 2}, Case{22, 0}}) {
    m->GetComponent(0)->SetFirstInput(c.firstInput);
    Edit(*frame, [&](CWnd& sheet, Page& page) {
      EXPECT_TRUE(uitest::Checked(page, Page::IDC_PARTITIONED));
      EXPECT_EQ(Selection(page, Page::IDC_SOURCE_OFFSET), c.selection) << c.firstInput;
      // Cancel keeps the frame as prepared, so the next case differs in its first input alone.
      Cancel(sheet);
    });
  }
}

// Changing the matrix type rebuilds the size list, here from 2 entries to 64, and the chosen size
// then decides whether partitioning is shown.
TEST_F(EditFrameSheetTest, CordaSizesFollowTheType) {
  auto frame = MakeFrame(0x29);
  Edit(*frame, [](CWnd& sheet, Page& page) {
    EXPECT_EQ(Entries(page, Page::IDC_MATRIX_SIZE).size(), 2u);
    EXPECT_FALSE(uitest::Visible(page, Page::IDC_PARTITIONED));
    uitest::PickCombo(page, Page::IDC_MATRIX_TYPE, "SDI");
    EXPECT_EQ(Entries(page, Page::IDC_MATRIX_SIZE).size(), 64u);
    uitest::PickCombo(page, Page::IDC_MATRIX_SIZE, "32x32");
    ASSERT_TRUE(uitest::Visible(page, Page::IDC_PARTITIONED));
    uitest::Tick(page, Page::IDC_PARTITIONED, true);
    // A 32x32 Corda matrix offers a split into 2 and nothing else, unlike the Tornel's 2, 4 and 8.
    EXPECT_EQ(Entries(page, Page::IDC_COMPONENT_COUNT), (std::vector<std::string>{"2"}));
    uitest::PickCombo(page, Page::IDC_MATRIX_TYPE, "HD 3G");
    // The working matrix follows the type box at once, before the sheet is accepted.
    EXPECT_EQ(page.GetWorkingMatrix()->GetMatrixType(), 11);
    Cancel(sheet);
  });
  // A type-10 matrix shows no type.
  frame->GetMatrixManager()->AddMatrix(CNX_Matrix::CreateMatrix(10));
  Edit(*frame, [](CWnd& sheet, Page& page) {
    // -1 means that the box has no selected entry, although the frame does hold a matrix.
    EXPECT_EQ(Selection(page, Page::IDC_MATRIX_TYPE), -1);
    Cancel(sheet);
  });
}

// Covers a frame with several matrices: raising the count creates them with default contents, and
// lowering it removes them again.
TEST_F(EditFrameSheetTest, LumoMatrices) {
  auto frame = MakeFrame(0x45);
  Edit(*frame, [](CWnd& sheet, Page& page) {
    EXPECT_TRUE(uitest::Enabled(page, Page::IDC_MATRIX_COUNT));
    // With a single matrix there is nothing to choose between, so the selector is enabled once the
    // count goes above one.
    EXPECT_FALSE(uitest::Enabled(page, Page::IDC_SELECT_MATRIX));
    EXPECT_EQ(Entries(page, Page::IDC_MATRIX_COUNT).size(), 12u);
    EXPECT_EQ(Entries(page, Page::IDC_FIRST_SOURCE).size(), 8191u);
    // The entry text is padded with blanks and has to be matched as it stands.
    uitest::PickCombo(page, Page::IDC_MATRIX_COUNT, "  3");
    EXPECT_TRUE(uitest::Enabled(page, Page::IDC_SELECT_MATRIX));
    Picture(sheet, "edit-frame-lumo.png");
    Ok(sheet);
  });
  CNX_MatrixManager* matrices = frame->GetMatrixManager();
  ASSERT_EQ(matrices->GetCount(), 3);
  // Matrices 1 and 2 were not selected on the page, so these are the values a newly added matrix
  // gets. Names count from 0, so the last is "Lumo 2".
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(matrices->GetMatrix(i)->GetMatrixType(), 0);
    EXPECT_EQ(matrices->GetMatrix(i)->GetSize()->GetSizeCode(), 67);
    EXPECT_EQ(Name(matrices->GetMatrix(i), 0), "Lumo " + std::to_string(i));
  }
  EXPECT_EQ(Name(matrices->GetMatrix(0), 0), "Lumo 0");
  Edit(*frame, [](CWnd& sheet, Page& page) {
    // Selects the third matrix and edits it, then lowers the count so that this very matrix goes.
    // The page has to fall back to matrix 0 and show that matrix's first source, not the 7 just
    // picked.
    uitest::PickCombo(page, Page::IDC_SELECT_MATRIX, 2);
    uitest::PickCombo(page, Page::IDC_FIRST_SOURCE, "7");
    uitest::PickCombo(page, Page::IDC_MATRIX_COUNT, "  1");
    EXPECT_EQ(Selection(page, Page::IDC_SELECT_MATRIX), 0);
    EXPECT_EQ(Selection(page, Page::IDC_FIRST_SOURCE), 0);
    Ok(sheet);
  });
  EXPECT_EQ(frame->GetMatrixManager()->GetCount(), 1);
}

// Walks one frame through the outcomes of an edit in sequence; each step starts from the state and
// counters the previous one left.
TEST_F(EditFrameSheetTest, CommitRules) {
  auto frame = MakeFrame(0x28);
  Edit(*frame, [](CWnd& sheet, Page&) { Cancel(sheet); });
  // The page works on a copy, so a cancelled edit leaves even the first matrix unstored.
  EXPECT_EQ(frame->GetMatrixManager()->GetCount(), 0);
  EXPECT_EQ(m_modified, 0);
  // OK on a new frame stores its first matrix (a change).
  Edit(*frame, [](CWnd& sheet, Page&) { Ok(sheet); });
  EXPECT_EQ(frame->GetMatrixManager()->GetCount(), 1);
  EXPECT_EQ(m_modified, 1);
  // OK without a change changes nothing...
  Edit(*frame, [](CWnd& sheet, Page&) { Ok(sheet); });
  EXPECT_EQ(m_modified, 1);
  EXPECT_TRUE(m_statuses.empty());
  // ...but confirms a discovered frame.
  frame->SetProvisional(1);
  // A real copy is needed, since the frame's own manager may be assigned to during the edit.
  const CNX_MatrixManager before(*frame->GetMatrixManager());
  Edit(*frame, [](CWnd& sheet, Page&) { Ok(sheet); });
  // Confirming marks the document modified, and adopting a differing copy marks it again, so the
  // check asks for an increase and not an exact count.
  EXPECT_GT(m_modified, 1);
  // 5 is the ID set by MakeFrame; 4 and 1 are the status and flag that the edit passes on.
  EXPECT_EQ(m_statuses, (std::vector<std::vector<int>>{{5, 4, 1}}));
  EXPECT_EQ(frame->GetProvisional(), 0);
  EXPECT_TRUE(*frame->GetMatrixManager() == before);
  // A changed size is committed and the logical database grows.
  const int fits = m_fits;
  Edit(*frame, [](CWnd& sheet, Page& page) {
    uitest::PickCombo(page, Page::IDC_MATRIX_SIZE, 0);
    Ok(sheet);
  });
  EXPECT_EQ(frame->GetMatrixManager()->GetMatrix(0)->GetSize()->GetSizeCode(), 2);
  // Measured against the count taken just before, because earlier commits in this test have
  // already called the callback.
  EXPECT_EQ(m_fits, fits + 1);
}

// The same page is used in two settings, and the button texts and Back button have to suit each
// one.
TEST_F(EditFrameSheetTest, AloneTheSheetFinishesWithOkInTheWizardWithBackAndFinish) {
  auto frame = MakeFrame(0x2A);
  Edit(*frame, [](CWnd& sheet, Page&) {
    EXPECT_EQ(std::string(uitest::Text(sheet, ID_WIZFINISH)), "OK");
    // As the sheet's sole page there is nothing to go back to.
    EXPECT_FALSE(uitest::Enabled(sheet, ID_WIZBACK));
    Cancel(sheet);
  });
  // The add-frame wizard adds the page last, on its new frame.
  static const DialogTemplate first{100, "Frame Type", 300, 268, WS_CHILD | WS_CAPTION, {}};
  CPropertySheet wizard("Add Frame");
  CPropertyPage firstPage(first);
  Page page;
  // Here the page gets the frame directly, with no copy in between, so its result can be read from
  // the frame after the wizard ends.
  page.SetFrame(frame.get());
  wizard.AddPage(&firstPage);
  wizard.AddPage(&page);
  wizard.SetWizardMode();
  uitest::ModalScript script;
  script.Sheet("Add Frame", [&](CWnd& sheet) {
    // The page under test is the second and last one, which is what makes Back available and
    // Finish the accepting button.
    wizard.SetActivePage(1);
    EXPECT_TRUE(uitest::Enabled(sheet, ID_WIZBACK));
    EXPECT_NE(std::string(uitest::Text(sheet, ID_WIZFINISH)), "OK");
    Ok(sheet);
  });
  wizard.DoModal();
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_EQ(Name(frame->GetMatrixManager()->GetMatrix(0), 0), "Tornel");
}

// The type has an editor that shows a message and does nothing more, so no sheet is scripted, and
// the frame must still have no matrix afterwards.
TEST_F(EditFrameSheetTest, VestraRouterShowsItsMessage) {
  auto frame = MakeFrame(0x40);
  uitest::ModalScript script;
  script.MessageBox(nullptr, "Tessaline doesn't support Vestra Router editing.", IDOK);
  frame->Edit(nullptr);
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_EQ(frame->GetMatrixManager()->GetCount(), 0);
  EXPECT_EQ(m_modified, 0);
}

}  // namespace
