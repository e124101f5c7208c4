// The "Router Frame" page as a user fills Altrivon and Morvessa frames with
// it, hosted in the recording sheet: the types and sizes offered, what Add
// and Delete do to the frame's matrices and what the page asks of its
// sheet.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonRulesDatabaseRev1.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSignalList.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSize.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSizeList.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixType.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/framepages/HardwareModuleTables.h"
#include "editor/ui/framepages/NX_EditRouterFrame.h"
#include "editor/ui/framepages/NX_EditRouterSignalTypeAlarm.h"
#include "editor/ui/framepages/NX_EditRouterSignalTypeMain.h"
#include "editor/ui/framepages/tests/HotSpotClicks.h"
#include "editor/ui/framepages/tests/FramePageTest.h"
#include "platform/core/Paths.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Page = CNX_EditRouterFrame;
using Strings = std::vector<std::string>;

constexpr int kRulesWithMultiRate = 0x0400;  // firmware 4.0

// Returns the entries in display order, so a test can compare the whole list at once. The cast is
// unchecked: the id must belong to a combo box on the page.
Strings ComboTexts(CWnd& page, int id) {
  auto* box = static_cast<CComboBox*>(page.GetDlgItem(id));
  Strings out;
  for (int i = 0; i < box->GetCount(); ++i) {
    CString text;
    box->GetLBText(i, text);
    out.emplace_back(text.GetString());
  }
  return out;
}

// The list box twin of ComboTexts; the id must belong to a list box, as this cast is unchecked
// too.
Strings ListTexts(CWnd& page, int id) {
  auto* box = static_cast<CListBox*>(page.GetDlgItem(id));
  Strings out;
  for (int i = 0; i < box->GetCount(); ++i) {
    CString text;
    box->GetText(i, text);
    out.emplace_back(text.GetString());
  }
  return out;
}

// Picks the list entry of a size by its text.
void PickListText(CWnd& page, int id, const char* text) {
  // The match is exact and the first of equal texts wins. Without a match the failure is recorded
  // but the test goes on, with the list's selection left as it was.
  const Strings texts = ListTexts(page, id);
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (texts[i] == text) return uitest::PickList(page, id, static_cast<int>(i));
  ADD_FAILURE() << "no entry " << text;
}


// Builds a one-component matrix to place in a frame before the page opens. The board counts decide
// how many slots it fills: 1 and 1 at slot 0 take slots 0 and 1, so the next matrix on an Altrivon
// frame starts at slot 2. Callers hand the raw pointer straight to AddMatrix and never delete it.
CNX_Matrix* Matrix(int nType, int nFirstSlot, int nInputBoards, int nOutputBoards, int nSizeCode = 9) {
  CNX_Matrix* m = CNX_Matrix::CreateMatrix(nType);
  int in = 0, out = 0;
  // The input and output counts come from the catalogue, so a size code always travels with its
  // own dimensions. Physical and logical size are set alike here.
  CNX_MatrixSize::LookupCatalogue(nSizeCode, in, out);
  m->GetSize()->SetSizeCode(nSizeCode, in, out);
  m->GetSize()->SetLogicalSizeCode(nSizeCode, in, out);
  m->GetSize()->SetInputBoardCount(nInputBoards);
  m->GetSize()->SetOutputBoardCount(nOutputBoards);
  m->SetFirstSlot(nFirstSlot);
  m->SetComponentCount(1);
  return m;
}

void WriteSettings(const std::string& text) {
  // Replaces the whole file. The temporary stream closes at the end of the statement, so the text
  // is on disk before a page can read it.
  std::ofstream(GetUserDataFile(Page::kSettingsFile).GetString()) << text;
}

// Maps each of the twelve list positions to the type of the same number, "MatrixType0=0" to
// "MatrixType11=11". With sorting off, the expected lists below stand in type order: "Analog
// Video" is 0, "High Definition" 3 and "HD 3G" 11.
std::string AllTypesUnsorted() {
  std::string text = "[MatrixList]\nMatrixSorted=0\n";
  for (int i = 0; i < 12; ++i) text += "MatrixType" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  return text;
}

class RouterFramePageTest : public FramePageTest {
 protected:
  // Each test starts from the same settings, written before its body creates a page; a test that
  // needs others must rewrite the file before that.
  void SetUp() override {
    FramePageTest::SetUp();
    WriteSettings(AllTypesUnsorted());
  }
  // Shows the page in a recording sheet and runs the action on it; the action has to press a
  // closing button itself. The last argument scripts the message boxes and sheets the action will
  // bring up. Tests read m_calls after this returns.
  void Run(Page& page, const std::function<void(CRecordingFrameSheet&)>& action, bool bWizard = false,
           const std::function<void(uitest::ModalScript&)>& more = nullptr) {
    RunPage(page, bWizard, action, more);
  }
  // The size code decides the layout: 2 is the 4 RU frame and 5 the tall one. The firmware version
  // is set because the expected types include "Multi-Rate Digital".
  static std::unique_ptr<CNX_AltrivonFrame> Altrivon(int nSizeCode) {
    auto frame = std::make_unique<CNX_AltrivonFrame>();
    frame->SetFrameSize(nSizeCode);
    frame->SetFirmwareVersion(kRulesWithMultiRate);
    return frame;
  }
  static std::unique_ptr<CNX_MorvessaRouter> Morvessa() {
    auto frame = std::make_unique<CNX_MorvessaRouter>();
    frame->SetFrameSize(1);
    frame->SetControlStyle(2);
    frame->SetFirmwareVersion(kRulesWithMultiRate);
    return frame;
  }
};

TEST_F(RouterFramePageTest, OfferedTypesComeFromTheSettingsFile) {
  struct Case {
    const char* what;
    // A factory rather than a frame, so that each case builds its own in the loop, and a base
    // pointer, so that both families fit in one table.
    std::function<std::unique_ptr<CNX_RouterFrame>()> make;
    Strings types;
  };
  const Case cases[] = {
      {"Altrivon without 10 and 11",
       [] { return std::unique_ptr<CNX_RouterFrame>(Altrivon(4).release()); },
       {"Analog Video", "Analog Mono Audio", "AES EBU", "High Definition", "SDI", "RS422", "Analog Stereo Audio",
        "Undetermined", "Data Router", "Multi-Rate Digital"}},
      {"Morvessa without 6 and 8",
       [] { return std::unique_ptr<CNX_RouterFrame>(Morvessa().release()); },
       {"Analog Video", "Analog Mono Audio", "AES EBU", "High Definition", "SDI", "RS422", "Undetermined",
        "Multi-Rate Digital", "Stereo Audio", "HD 3G"}},
      {"tall Altrivon frame", [] { return std::unique_ptr<CNX_RouterFrame>(Altrivon(5).release()); },
       {"Multi-Rate Digital"}},
  };
  // The frame is declared before the page that points to it, so it is destroyed after it; the
  // other tests keep this order too.
  for (const Case& c : cases) {
    auto frame = c.make();
    Page page(frame.get());
    Run(page, [&](CRecordingFrameSheet& sheet) {
      EXPECT_EQ(ComboTexts(page, Page::IDC_MATRIX_TYPE), c.types) << c.what;
      sheet.PressButton(PSBTN_CANCEL);
    });
  }
}

TEST_F(RouterFramePageTest, FullAltrivonFrameTakesNoMoreMatrices) {
  auto frame = Altrivon(2);  // 4 RU
  // Two input and two output boards fill all four slots of the 4 RU frame, which is why Add and
  // the choices that lead to it must be disabled.
  frame->GetMatrixManager()->AddMatrix(Matrix(0, 0, 2, 2));
  Page page(frame.get());
  Run(page, [&](CRecordingFrameSheet& sheet) {
    for (int id : {Page::IDC_ADD, Page::IDC_MATRIX_TYPE, Page::IDC_MAX_SIZE, Page::IDC_STUFFED_AS,
                   Page::IDC_DUAL_OUTPUTS, Page::IDC_OUTPUT_MONITORING})
      EXPECT_FALSE(uitest::Enabled(page, id)) << id;
    EXPECT_FALSE(uitest::Checked(page, Page::IDC_DUAL_OUTPUTS));
    // The matrix is chosen, so it can go.
    EXPECT_TRUE(uitest::Enabled(page, Page::IDC_DELETE));
    EXPECT_EQ(std::string(uitest::Text(page, Page::IDC_FRAME_SIZE).GetString()), "4RU Frame");
    Picture(sheet, "router_frame_full.png");
    sheet.PressButton(PSBTN_CANCEL);
  });
  // The comparison covers the complete record: opening the page hides both optional pages, and
  // since nothing is added or deleted there is no EnableOK.
  EXPECT_EQ(m_calls, (Strings{"ShowPartitioningPage 0", "ShowOutputMonitoringPage 0"}));
}

TEST_F(RouterFramePageTest, TieLinePrimaryAndCombinerFramesKeepTheirMatrices) {
  // The same frame size with the same matrix accepts a further one in the test of added matrices,
  // so it is the tie-line mode, not a lack of room, that disables Add here.
  for (int nRole : {2, 3}) {
    auto frame = Altrivon(4);
    frame->SetTieLineMode(nRole);
    frame->GetMatrixManager()->AddMatrix(Matrix(0, 0, 1, 1));
    Page page(frame.get());
    Run(page, [&](CRecordingFrameSheet& sheet) {
      for (int id : {Page::IDC_DELETE, Page::IDC_ADD, Page::IDC_STUFFED_AS, Page::IDC_OUTPUT_MONITORING,
                     Page::IDC_MAX_SIZE, Page::IDC_DUAL_OUTPUTS})
        EXPECT_FALSE(uitest::Enabled(page, id)) << nRole << " " << id;
      // Clicking the matrix rules out that Delete is disabled merely because nothing is selected.
      ClickHotSpot(page.GetPicture(), "Matrix0");
      EXPECT_FALSE(uitest::Enabled(page, Page::IDC_DELETE)) << nRole;
      EXPECT_FALSE(uitest::Visible(page, Page::IDC_HARDWARE));
      sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(frame->GetMatrixManager()->GetCount(), 1);
  }
}

TEST_F(RouterFramePageTest, AddedMatricesTakeTheirTypesComponentsAndSignals) {
  struct Case {
    const char* type;
    int nComponents;
    int nPartitionType;
    int nInputSignal;
    int nOutputSignal;
  };
  // The signal numbers are those expected at index 0 of every component. Stereo audio is the odd
  // case: it is built from two components and has partition type 2, where the other two have one
  // component and type 0.
  const Case cases[] = {
      {"Data Router", 1, 0, 34, 34},
      {"Multi-Rate Digital", 1, 0, 46, 44},
      {"Analog Stereo Audio", 2, 2, 18, 18},  // the type's first signal
  };
  for (const Case& c : cases) {
    auto frame = Altrivon(4);
    // Occupies slots 0 and 1, which gives the added matrix index 1 in the manager and slot 2 as
    // its first.
    frame->GetMatrixManager()->AddMatrix(Matrix(0, 0, 1, 1));
    Page page(frame.get());
    Run(page, [&](CRecordingFrameSheet& sheet) {
      uitest::PickCombo(page, Page::IDC_MATRIX_TYPE, c.type);
      // Guards the pick of entry 0 below; the sizes offered depend on the type just chosen.
      ASSERT_GT(ListTexts(page, Page::IDC_MAX_SIZE).size(), 0u) << c.type;
      uitest::PickList(page, Page::IDC_MAX_SIZE, 0);
      uitest::Click(page, Page::IDC_ADD);
      sheet.PressButton(PSBTN_OK);
    });
    // Stops the test here if nothing was added, since the lines below dereference matrix 1.
    ASSERT_EQ(frame->GetMatrixManager()->GetCount(), 2) << c.type;
    const CNX_Matrix& m = *frame->GetMatrixManager()->GetMatrix(1);
    EXPECT_STREQ(CNX_Matrix::GetTypeName(m.GetMatrixType()), c.type);
    EXPECT_EQ(m.GetFirstSlot(), 2) << c.type;
    ASSERT_EQ(m.GetComponentCount(), c.nComponents) << c.type;
    EXPECT_EQ(m.GetPartitionType(), c.nPartitionType) << c.type;
    for (int i = 0; i < c.nComponents; ++i) {
      EXPECT_EQ(m.GetComponent(i)->GetLevel(), 1) << c.type;
      EXPECT_EQ(m.GetComponent(i)->GetInputSignalType(0), c.nInputSignal) << c.type;
      EXPECT_EQ(m.GetComponent(i)->GetOutputSignalType(0), c.nOutputSignal) << c.type;
    }
    // Calling back() on an empty vector is undefined, so this has to be an assertion and not an
    // expectation.
    ASSERT_FALSE(m_calls.empty()) << c.type;
    EXPECT_EQ(m_calls.back(), "EnableOK 1") << c.type;
  }
}

TEST_F(RouterFramePageTest, NextNeedsAMatrixAndHardwareASelection) {
  auto frame = Morvessa();
  Page page(frame.get());
  // Runs as a wizard because Next exists only there. The frame has no matrix, so both Hardware and
  // Next must answer with a message.
  Run(
      page,
      [&](CRecordingFrameSheet& sheet) {
        EXPECT_TRUE(uitest::Visible(page, Page::IDC_HARDWARE));
        uitest::Click(page, Page::IDC_HARDWARE);
        sheet.PressButton(PSBTN_NEXT);
        // Next was refused: the sheet is still up and is the only visible window.
        EXPECT_EQ(uitest::VisibleWindows().size(), 1u);
        sheet.PressButton(PSBTN_CANCEL);
      },
      true,
      [](uitest::ModalScript& script) {
        // Listed in the order in which the action provokes them: the Hardware click first, then
        // Next.
        script.MessageBox("", Page::kSelectMatrixMessage, IDOK);
        script.MessageBox("", Page::kNoMatrixMessage, IDOK);
      });
}

TEST_F(RouterFramePageTest, MorvessaModuleOptionsFollowTheSize) {
  struct Case {
    int nSizeCode;
    Strings options;
  };
  // The options are compared in list order, because the test later picks one by its position.
  const Case cases[] = {
      {15, {"Clean-Quiet Switch", "Re-clocker", "Clean Switch w/ Bypass"}},
      {13, {"Clean Switch", "Re-clocker"}},
      {14, {"Re-clocker"}},
  };
  auto frame = Morvessa();
  Page page(frame.get());
  Run(page, [&](CRecordingFrameSheet& sheet) {
    EXPECT_EQ(std::string(uitest::Text(page, Page::IDC_STUFFED_GROUP).GetString()), "Module Options");
    EXPECT_FALSE(uitest::Visible(page, Page::IDC_DUAL_OUTPUTS));
    uitest::PickCombo(page, Page::IDC_MATRIX_TYPE, "High Definition");
    // One page serves all the cases, so the option list has to be refilled, not extended, whenever
    // another size is picked.
    for (const Case& c : cases) {
      PickListText(page, Page::IDC_MAX_SIZE, std::string(hwmodule::SizeName(c.nSizeCode).GetString()).c_str());
      EXPECT_EQ(ListTexts(page, Page::IDC_MODULE_OPTIONS), c.options) << c.nSizeCode;
    }
    // The loop ended on size 14, which offers only "Re-clocker". Size 15 is picked again so that
    // entry 0 is "Clean-Quiet Switch", stored in the matrix as module option 11.
    PickListText(page, Page::IDC_MAX_SIZE, std::string(hwmodule::SizeName(15).GetString()).c_str());
    uitest::PickList(page, Page::IDC_MODULE_OPTIONS, 0);
    uitest::Click(page, Page::IDC_ADD);
    Picture(sheet, "router_frame_morvessa.png");
    sheet.PressButton(PSBTN_OK);
  });
  ASSERT_EQ(frame->GetMatrixManager()->GetCount(), 1);
  const CNX_Matrix& m = *frame->GetMatrixManager()->GetMatrix(0);
  EXPECT_EQ(m.GetMatrixType(), 3);
  EXPECT_EQ(m.GetSize()->GetSizeCode(), 15);
  EXPECT_EQ(m.GetModuleOption(), 11);
  EXPECT_EQ(m.GetAlarmType(), 10);
  EXPECT_EQ(m.GetFirstSlot(), 0);
  // Opening alone gives one pair of hide calls, as the full-frame test shows. The edits add a
  // second pair, and EnableOK comes last.
  EXPECT_EQ(m_calls, (Strings{"ShowPartitioningPage 0", "ShowOutputMonitoringPage 0", "ShowPartitioningPage 0",
                              "ShowOutputMonitoringPage 0", "EnableOK 1"}));
}

TEST_F(RouterFramePageTest, DeletingAMorvessaMatrixMovesTheLaterOnesDown) {
  auto frame = Morvessa();
  CNX_MatrixManager& m = *frame->GetMatrixManager();
  // One matrix in slot 0 and two that share slot 1. Once the first is deleted, both others must
  // move from 1 to 0 and go on sharing a slot.
  m.AddMatrix(Matrix(4, 0, 1, 0));
  m.AddMatrix(Matrix(10, 1, 1, 0));
  m.AddMatrix(Matrix(10, 1, 1, 0));
  m.SelectByName("");
  Page page(frame.get());
  Run(page, [&](CRecordingFrameSheet& sheet) {
    ClickHotSpot(page.GetPicture(), "Matrix0");
    uitest::Click(page, Page::IDC_DELETE);
    sheet.PressButton(PSBTN_OK);
  });
  ASSERT_EQ(m.GetCount(), 2);
  EXPECT_EQ(m.GetMatrix(0)->GetMatrixType(), 10);
  EXPECT_EQ(m.GetMatrix(0)->GetFirstSlot(), 0);
  EXPECT_EQ(m.GetMatrix(1)->GetFirstSlot(), 0);
  ASSERT_FALSE(m_calls.empty());
  EXPECT_EQ(m_calls.back(), "EnableOK 1");
}

TEST_F(RouterFramePageTest, HardwareChangesMarkTheMorvessaFrame) {
  struct Case {
    bool bEnableAlarm;
    int nModified;
  };
  // Both cases open the hardware sheet and close it with OK. Only enabling an alarm may set the
  // modified mark; OK on its own must leave it at 0.
  for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
    auto frame = Morvessa();
    frame->GetMatrixManager()->AddMatrix(Matrix(0, 0, 1, 0));
    Page page(frame.get());
    Run(
        page,
        [&](CRecordingFrameSheet& sheet) {
          ClickHotSpot(page.GetPicture(), "Matrix0");
          uitest::Click(page, Page::IDC_HARDWARE);
          sheet.PressButton(PSBTN_OK);
        },
        false,
        [&](uitest::ModalScript& script) {
          script.Sheet("I/O Hardware Module", [&](CWnd& wnd) {
            // A cast to a reference throws if the sheet is of another class, so a wrong window
            // cannot be used by mistake.
            auto& hardware = dynamic_cast<CNX_EditRouterSignalTypeMain&>(wnd);
            EXPECT_TRUE(uitest::LayoutFaults(wnd).empty());
            CNX_EditRouterSignalTypeAlarm& alarms = *hardware.GetAlarmPage();
            if (c.bEnableAlarm) {
              // Enable acts on the selected row, so row 0 is selected first. The flag is passed as
              // both state and mask, which leaves the row's other state bits alone.
              static_cast<CListCtrl*>(alarms.GetDlgItem(CNX_EditRouterSignalTypeAlarm::IDC_ALARMS))
                  ->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
              uitest::Click(alarms, CNX_EditRouterSignalTypeAlarm::IDC_ENABLE);
            }
            hardware.PressButton(PSBTN_OK);
          });
        });
    EXPECT_EQ(frame->GetHardwareModified(), c.nModified);
  }
}

// Rules in which AES EBU matrices may be monitored.
CNX_AltrivonRulesDatabaseRev1* MonitoredAesRules() {
  // A database with a single entry: type 2, AES EBU, with monitoring allowed, signal 22 and size
  // code 9. With one size on offer, entry 0 of the size list is known to be this one.
  auto* rules = new CNX_AltrivonRulesDatabaseRev1;
  auto* type = new CNX_AltrivonAllowedMatrixType;
  type->SetTypeID(2);
  type->SetOutputMonitorAllowed(1);
  type->GetSignalList()->AddSignal(22);
  auto* size = new CNX_AltrivonAllowedMatrixSize;
  int in = 0, out = 0;
  CNX_MatrixSize::LookupCatalogue(9, in, out);
  size->GetMatrixSize()->SetSizeCode(9, in, out);
  size->GetMatrixSize()->SetLogicalSizeCode(9, in, out);
  // Copied before anything is added to the stuffed list, so the size offers a stuffed size of
  // equal dimensions that does not list itself.
  auto* stuffed = new CNX_AltrivonAllowedMatrixSize(*size);
  size->GetStuffedSizes()->AddSize(stuffed);
  type->GetSizeList()->AddSize(size);
  rules->AddEntry(type);
  return rules;
}

TEST_F(RouterFramePageTest, AesEbuWarningOnlyForAMonitoredMatrixOnSlot2OfA4RUFrame) {
  // Everything but the frame size is the same in both runs: the first matrix fills slots 0 and 1
  // and the monitored one lands on slot 2. Any difference in the warning is therefore due to the
  // size.
  for (int nSizeCode : {2, 3}) {
    auto frame = Altrivon(nSizeCode);
    frame->GetMatrixManager()->AddMatrix(Matrix(0, 0, 1, 1));
    Page page(frame.get(), MonitoredAesRules());
    Run(
        page,
        [&](CRecordingFrameSheet& sheet) {
          uitest::PickCombo(page, Page::IDC_MATRIX_TYPE, "AES EBU");
          uitest::PickList(page, Page::IDC_MAX_SIZE, 0);
          ASSERT_TRUE(uitest::Enabled(page, Page::IDC_OUTPUT_MONITORING)) << nSizeCode;
          uitest::Tick(page, Page::IDC_OUTPUT_MONITORING, true);
          uitest::Click(page, Page::IDC_ADD);
          sheet.PressButton(PSBTN_OK);
        },
        false,
        [&](uitest::ModalScript& script) {
          // Only the 4 RU run scripts the box. The warning informs and does not refuse: the checks
          // below expect the matrix to be added in both runs.
          if (nSizeCode == 2) script.MessageBox("", Page::kAesEbuWarning, IDOK);
        });
    ASSERT_EQ(frame->GetMatrixManager()->GetCount(), 2);
    EXPECT_TRUE(frame->GetMatrixManager()->GetMatrix(1)->IsOutputMonitoring());
    EXPECT_EQ(frame->GetMatrixManager()->GetMatrix(1)->GetFirstSlot(), 2);
  }
}

}  // namespace
