// The matrix partition dialog as a user drives it on one matrix row of a
// Stravel frame: the counts it offers, the type and count questions and
// what each answer deals, node assignment between partitions, the levels
// of new partitions, the three validation messages, OK writing the
// partitions into the row's components, the contiguous picture's drag
// and the read-only form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/families/stravel/IONodeGrid.h"
#include "editor/ui/families/stravel/NodeWidgets.h"
#include "editor/ui/families/stravel/StravelMatrixContiguousGUI.h"
#include "editor/ui/families/stravel/StravelMatrixRGBShareInputGUI.h"
#include "editor/ui/families/stravel/StravelPartitionDlg.h"
#include "editor/widgets/IOCardButton.h"
#include "editor/model/panels/NX_RelativeRect.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace partitiondlgtest {

using Dlg = CStravelPartitionDlg;
// The questions are matched by this part of their text, so the rest of the wording is left open.
constexpr const char* kTypeQuestion = "Changing the partition type";
constexpr const char* kCountQuestion = "Changing the number of partitions";

// A video matrix row of whole 8-port slots (the last output slot may be
// short) with one component.
CMatrixDisplayInfo Row(int nInputs, int nOutputs) {
  // Slots are filled from 0 with eight ports each, and the last one takes what remains: 20 outputs
  // give boards of 8, 8 and 4, and 7 inputs give a single board of 7.
  CMatrixDisplayInfo row;
  row.InitSingleComponent("Cameras");
  for (int slot = 0; slot * 8 < nInputs; ++slot) row.AddInputBoard(slot, std::min(8, nInputs - slot * 8));
  for (int slot = 0; slot * 8 < nOutputs; ++slot) row.AddOutputBoard(slot, std::min(8, nOutputs - slot * 8));
  // The counts are brought in line with the boards just added before the port lists are read for
  // the component.
  row.SyncInputCount();
  row.SyncOutputCount();
  // The single component maps every port in the matrix's order, so input n is port n % 8 of slot n
  // / 8. The expected ports and boards in the tests rest on this.
  std::vector<WORD> ports = row.GetInputPorts(), boards = row.GetInputBoards();
  row.GetComponentManager()->GetComponent(0)->SetInputMappings(ports, boards);
  ports = row.GetOutputPorts();
  boards = row.GetOutputBoards();
  row.GetComponentManager()->GetComponent(0)->SetOutputMappings(ports, boards);
  return row;
}

// A 16x16 row of three contiguous partitions A, B and C holding 4, 4 and
// 8 inputs and 5, 5 and 6 outputs, in the matrix's order.
CMatrixDisplayInfo ThreeContiguousPartitions() {
  CMatrixDisplayInfo row = Row(16, 16);
  row.SetPartitionType(Dlg::kContiguous);
  auto& components = *row.GetComponentManager();
  // Row already made one component, so adding two gives the three that the loop below fills.
  for (int i = 0; i < 2; ++i) components.AddComponent(new CNX_Component);
  const int ins[] = {4, 4, 8}, outs[] = {5, 5, 6};
  // These two indexes run on from one partition to the next, which is what makes the blocks adjoin
  // without gaps or overlaps. A takes inputs 0-3, B 4-7 and C 8-15, while the outputs are 0-4, 5-9
  // and 10-15. The counts must add up to 16 on each side, or the lists would be read past their
  // end or ports would be left over.
  int in = 0, out = 0;
  for (int i = 0; i < 3; ++i) {
    CNX_Component& c = *components.GetComponent(i);
    std::vector<WORD> ports, boards;
    for (int k = 0; k < ins[i]; ++k, ++in) {
      ports.push_back(row.GetInputPorts()[static_cast<std::size_t>(in)]);
      boards.push_back(row.GetInputBoards()[static_cast<std::size_t>(in)]);
    }
    c.SetInputMappings(ports, boards);
    // The two vectors are reused, so the inputs must be cleared before the outputs are collected.
    ports.clear();
    boards.clear();
    for (int k = 0; k < outs[i]; ++k, ++out) {
      ports.push_back(row.GetOutputPorts()[static_cast<std::size_t>(out)]);
      boards.push_back(row.GetOutputBoards()[static_cast<std::size_t>(out)]);
    }
    c.SetOutputMappings(ports, boards);
    c.SetName(i == 0 ? "A" : i == 1 ? "B" : "C");
  }
  return row;
}

// Reads the entries of a combo box in display order. The cast is unchecked, so the id must be that
// of an existing combo box.
std::vector<CString> Items(CDialog& dlg, int nId) {
  auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(nId));
  std::vector<CString> v;
  for (int i = 0; i < combo->GetCount(); ++i) {
    CString text;
    combo->GetLBText(i, text);
    v.push_back(text);
  }
  return v;
}

// A right click on the window (the offscreen platform makes no context
// menu event of a synthesized click).
void RightClick(CWnd& dlg, CWnd* pWnd) {
  // WM_CONTEXTMENU carries the clicked window in wParam and a position in screen coordinates in
  // lParam, which is why the window rectangle is used and not the client one. The message goes to
  // the dialog, as it would after bubbling up from the child.
  CRect rc;
  pWnd->GetWindowRect(&rc);
  dlg.SendMessage(WM_CONTEXTMENU, static_cast<WPARAM>(pWnd->m_hWnd), MAKELPARAM(rc.left + 5, rc.top + 5));
  uitest::Drain();
}

// The input or output count of each partition in the dialog's order, so that one comparison checks
// both the number of partitions and their sizes.
std::vector<int> Counts(Dlg& dlg, bool bOutput) {
  std::vector<int> v;
  for (const CMatrixDisplayInfo* p : dlg.Partitions()) v.push_back(bOutput ? p->GetOutputCount() : p->GetInputCount());
  return v;
}

// Each test builds a row, has Run open the real dialog on it and acts inside the callback. What
// the dialog wrote back is checked on the row after Run returns, while the dialog's own partitions
// can be looked at only inside the callback.
class StravelPartitionDlgTest : public ::testing::Test {
 protected:
  StravelPartitionDlgTest() : m_scope(m_context) {}
  void SetUp() override { uitest::InitUi(); }
  void TearDown() override { EXPECT_TRUE(uitest::VisibleWindows().empty()); }
  // The dialog on the row, handed to an action that ends it.
  // The modals the action brings up follow in the script.
  int Run(CMatrixDisplayInfo& row, const std::function<void(Dlg&)>& action, int nMode = 0,
          const std::function<void(uitest::ModalScript&)>& then = nullptr) {
    // The partition dialog has to be the first entry in the script, since it is the first modal to
    // appear. The entries added by "then" answer the questions, menus and dialogs that the action
    // raises while it is still running.
    uitest::ModalScript script;
    script.Dialog(Dlg::IDD, [&](CDialog& dlg) { action(dynamic_cast<Dlg&>(dlg)); });
    if (then) then(script);
    // The dialog works on the caller's row through a pointer, so the row must outlive this call. A
    // mode of 0 is the editable form here, and 1 gives the read-only one.
    Dlg dlg(nMode, &row, &m_frame, 8, nullptr, nullptr);
    const int result = static_cast<int>(dlg.DoModal());
    // A scripted modal that did not come up fails the test here, so a missing question is noticed
    // as well as a wrong one.
    EXPECT_EQ(script.Pending(), 0);
    return result;
  }
  CWinApp m_app{"Sadira"};
  CNX_EditorContextFixture m_context;
  // The scope is initialised from m_context in the constructor, so it must stay declared after it.
  CNX_EditorContextScope m_scope;
  CStravelRouter m_frame;
};

}  // namespace partitiondlgtest

using namespace partitiondlgtest;

TEST_F(StravelPartitionDlgTest, TheCountComboOffersUpToHalfTheInputsOrTheOutputs) {
  const struct {
    int nInputs, nOutputs, nLimit;
  } cases[] = {{40, 20, 16}, {12, 4, 4}, {7, 8, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nInputs);
    CMatrixDisplayInfo row = Row(c.nInputs, c.nOutputs);
    Run(row, [&](Dlg& dlg) {
      // The limit is the smallest of half the inputs rounded down, the outputs, and 16. For 40x20
      // both sides would allow 20 and the cap of 16 applies; for 12x4 the four outputs decide, as
      // half the inputs is 6; for 7x8 it is 7 / 2 = 3. The size and the last entry together show
      // that the list ends at that number.
      EXPECT_EQ(static_cast<int>(Items(dlg, Dlg::IDC_COUNT).size()), c.nLimit);
      EXPECT_EQ(Items(dlg, Dlg::IDC_COUNT).back(), std::to_string(c.nLimit).c_str());
      EXPECT_FALSE(uitest::Enabled(dlg, Dlg::IDC_COUNT)) << "type None";
      CString size;
      size.Format("%dx%d", c.nInputs, c.nOutputs);
      EXPECT_EQ(uitest::Text(dlg, Dlg::IDC_SIZE), size);
      uitest::Click(dlg, IDCANCEL);
    });
  }
}

TEST_F(StravelPartitionDlgTest, TypeAndCountChangesAskThenDealThePartitionsAfresh) {
  CMatrixDisplayInfo row = Row(40, 20);
  Run(row, [&](Dlg& dlg) {
    EXPECT_EQ(Items(dlg, Dlg::IDC_TYPE), (std::vector<CString>{"None", "RGB/Stereo", "Contiguous", "Wild",
                                                                "Shared Inputs", "Mono Breakaway", "Stereo Breakaway"}));
    // None to RGB/Stereo: three partitions, dealt round-robin.
    uitest::PickCombo(dlg, Dlg::IDC_TYPE, "RGB/Stereo");
    uitest::Drain();
    // 40 inputs over three partitions give 13 each, and the one left over goes to none of them.
    EXPECT_EQ(Counts(dlg, false), (std::vector<int>{13, 13, 13}));
    EXPECT_TRUE(uitest::Enabled(dlg, Dlg::IDC_COUNT));
    uitest::PickCombo(dlg, Dlg::IDC_COUNT, "4");
    uitest::Drain();
    // The new count deals all 40 inputs again, so the one that was left over before is used now
    // and each partition has 10.
    EXPECT_EQ(Counts(dlg, false), (std::vector<int>{10, 10, 10, 10}));
    ASSERT_EQ(dlg.GetPartitionCount(), 4);
    EXPECT_EQ(dlg.Partitions()[1]->GetInputPorts().front(), 1) << "round-robin";
    // RGB/Stereo to Wild keeps 4, dealt in blocks.
    uitest::PickCombo(dlg, Dlg::IDC_TYPE, "Wild");
    uitest::Drain();
    EXPECT_EQ(dlg.GetPartitionCount(), 4);
    // In blocks of 10 the second partition starts at input 10, which is port 2 of slot 1, as 10 =
    // 8 + 2. Under round-robin it started at input 1.
    EXPECT_EQ(dlg.Partitions()[1]->GetInputPorts().front(), 2) << "second block of slot 1 starts at port 2";
    EXPECT_EQ(dlg.Partitions()[1]->GetInputBoards().front(), 1);
    // No puts the combo back.
    uitest::PickCombo(dlg, Dlg::IDC_TYPE, "Contiguous");
    uitest::Drain();
    // The refusal has to undo both sides: the text shown in the combo and the type that the dialog
    // holds.
    EXPECT_EQ(uitest::Text(dlg, Dlg::IDC_TYPE), "Wild");
    EXPECT_EQ(dlg.GetPartitionType(), Dlg::kWild);
    // Wild to Stereo Breakaway: two, evens and odds over all inputs.
    uitest::PickCombo(dlg, Dlg::IDC_TYPE, "Stereo Breakaway");
    uitest::Drain();
    EXPECT_EQ(Counts(dlg, false), (std::vector<int>{20, 20}));
    EXPECT_EQ(Counts(dlg, true), (std::vector<int>{10, 10}));
    // Count 1 switches the type to None.
    uitest::PickCombo(dlg, Dlg::IDC_COUNT, "1");
    uitest::Drain();
    // The switch to None follows from the count, so the script holds a count question for this
    // step and no second type question.
    EXPECT_EQ(dlg.GetPartitionType(), Dlg::kNone);
    EXPECT_EQ(uitest::Text(dlg, Dlg::IDC_TYPE), "None");
    EXPECT_FALSE(uitest::Enabled(dlg, Dlg::IDC_COUNT));
    EXPECT_EQ(Counts(dlg, false), std::vector<int>{40});
    uitest::Click(dlg, IDCANCEL);
  }, 0, [](uitest::ModalScript& script) {
    // One answer for each combo change above, in order: RGB/Stereo, count 4, Wild, the refused
    // Contiguous, Stereo Breakaway and count 1. A new combo change in the action needs its answer
    // at the same place in this chain.
    script.MessageBoxContaining(kTypeQuestion, IDYES)
        .MessageBoxContaining(kCountQuestion, IDYES)
        .MessageBoxContaining(kTypeQuestion, IDYES)
        .MessageBoxContaining(kTypeQuestion, IDNO)
        .MessageBoxContaining(kTypeQuestion, IDYES)
        .MessageBoxContaining(kCountQuestion, IDYES);
  });
  // The row is compared after six changes in the dialog, so this shows that the dialog edits its
  // own partitions and leaves the row alone until OK.
  EXPECT_EQ(row.GetPartitionType(), 0) << "Cancel changes nothing";
  EXPECT_EQ(row.GetComponentCount(), 1);
}

TEST_F(StravelPartitionDlgTest, AssigningANodeMovesItToTheEndOfTheCurrentPartition) {
  CMatrixDisplayInfo row = Row(24, 8);
  Run(row, [&](Dlg& dlg) {
    uitest::PickCombo(dlg, Dlg::IDC_TYPE, "Wild");
    uitest::Drain();
    // The counts are asserted first because the node numbers below depend on them: with blocks of
    // eight, node 0 is the first input of A.
    ASSERT_EQ(Counts(dlg, false), (std::vector<int>{8, 8, 8}));
    // Partition B (the second) is made current; node 0 (slot 0, port 0)
    // belongs to A.
    CRect rc;
    dlg.GetPartitionList().GetItemRect(1, &rc, LVIR_BOUNDS);
    uitest::ClickAt(&dlg.GetPartitionList(), CPoint(rc.left + 4, rc.CenterPoint().y));
    uitest::Drain();
    // The current partition is the target of the assignment, so the rest of the test means nothing
    // unless B is current.
    ASSERT_EQ(dlg.GetCurrentPartition(), dlg.Partitions()[1]);
    CRIONodeListContainer& grid = dlg.GetInputGrid();
    uitest::Click(grid.GetNode(0)->GetButton());
    uitest::Drain();
    EXPECT_TRUE(grid.GetNode(0)->IsSelected());
    EXPECT_EQ(grid.GetNode(0)->GetNodeData()->m_strTip, "Mapped to Input 1 @ Cameras");
    // The right click opens the grid's menu, and the script picks ID_ASSIGN from it. The command
    // works on the selected nodes, which is why node 0 is clicked first.
    RightClick(dlg, grid.GetNode(0)->GetButton());
    const CMatrixDisplayInfo& a = *dlg.Partitions()[0];
    const CMatrixDisplayInfo& b = *dlg.Partitions()[1];
    // A drops from 8 to 7 and B grows to 9, while C is untouched: the node is moved and not shared
    // between the two.
    EXPECT_EQ(Counts(dlg, false), (std::vector<int>{7, 9, 8}));
    // A's list closes up over the gap, so its first input is now port 1. In B the node, slot 0
    // port 0, stands last although it comes first in the matrix.
    EXPECT_EQ(a.GetInputPorts().front(), 1);
    EXPECT_EQ(b.GetInputBoards().back(), 0);
    EXPECT_EQ(b.GetInputPorts().back(), 0);
    EXPECT_FALSE(grid.GetNode(0)->IsSelected());
    // The tip counts within the partition and not within the matrix: as the ninth entry of B, the
    // node is Input 9 there. Its colour follows its new owner too.
    EXPECT_EQ(grid.GetNode(0)->GetNodeData()->m_strTip, "Mapped to Input 9 @ Comp 2");
    EXPECT_EQ(grid.GetNode(0)->GetNodeData()->m_crColour, b.GetColor());
    // The list must be refreshed along with the partitions; column 3 holds the input count.
    EXPECT_EQ(dlg.GetPartitionList().GetItemText(0, 3), "7");
    uitest::Drain(50);
    EXPECT_TRUE(uitest::Screenshot(dlg, testenv::ArtifactPath("stravel-partition-grid.png").c_str()));
    EXPECT_TRUE(uitest::LayoutFaults(dlg).empty());
    uitest::Click(dlg, IDCANCEL);
  }, 0, [](uitest::ModalScript& script) {
    script.MessageBoxContaining(kTypeQuestion, IDYES).Menu(Dlg::ID_ASSIGN);
  });
}

TEST_F(StravelPartitionDlgTest, ANodeClickWithoutACurrentPartitionAsksForOne) {
  CMatrixDisplayInfo row = Row(16, 8);
  Run(row, [&](Dlg& dlg) {
    // Clearing the selection takes away the current partition that the dialog starts with. The
    // handler is then called directly, so the dialog has taken up the change before the node is
    // clicked.
    dlg.GetPartitionList().SetItemState(0, 0, LVIS_SELECTED | LVIS_FOCUSED);
    dlg.OnPartitionSelected();
    uitest::Click(dlg.GetInputGrid().GetNode(0)->GetButton());
    uitest::Drain();
    // The click must have no effect beyond the message, so the node stays unselected.
    EXPECT_FALSE(dlg.GetInputGrid().GetNode(0)->IsSelected());
    uitest::Click(dlg, IDCANCEL);
  }, 0, [](uitest::ModalScript& script) {
    script.MessageBox("Matrix Partition", "Please select a partition.", IDOK);
  });
}

TEST_F(StravelPartitionDlgTest, NewPartitionsTakeTheNextLevelUpTo15) {
  CMatrixDisplayInfo row = Row(40, 20);
  auto& components = *row.GetComponentManager();
  // The existing levels are 3, 7 and 15. The gaps between them show that partitions which stay
  // keep their own level and are not numbered afresh, and the last one already sits at the upper
  // limit.
  components.GetComponent(0)->SetLevel(3);
  for (int level : {7, 15}) {
    auto* c = new CNX_Component;
    c->SetLevel(level);
    c->SetName("x");
    components.AddComponent(c);
  }
  // The type is set on the row before the dialog opens, so the count combo can be used at once and
  // no type question is asked.
  row.SetPartitionType(Dlg::kContiguous);
  Run(row, [&](Dlg& dlg) {
    uitest::PickCombo(dlg, Dlg::IDC_COUNT, "5");
    uitest::Drain();
    std::vector<int> levels;
    std::vector<CString> names;
    for (const CMatrixDisplayInfo* p : dlg.Partitions()) {
      levels.push_back(p->GetLevel());
      names.push_back(p->GetName());
    }
    // The fourth partition would get 15 + 1 and is held at 15, and the fifth follows it in the
    // same way.
    EXPECT_EQ(levels, (std::vector<int>{3, 7, 15, 15, 15}));
    // Default names count by position, so the fourth partition is "Comp 4" although the three
    // before it have names of another form.
    EXPECT_EQ(names[3], "Comp 4");
    // The three components are red.
    EXPECT_EQ(dlg.Partitions()[3]->GetColor(), RGB(0, 255, 0)) << "the first colour no partition uses";
    EXPECT_EQ(dlg.Partitions()[4]->GetColor(), RGB(0, 0, 255));
    // The inputs are dealt afresh over all five, 40 / 5 = 8 each, even though the two added
    // components came without mappings.
    EXPECT_EQ(Counts(dlg, false), (std::vector<int>{8, 8, 8, 8, 8}));
    uitest::Click(dlg, IDCANCEL);
  }, 0, [](uitest::ModalScript& script) { script.MessageBoxContaining(kCountQuestion, IDYES); });
}

TEST_F(StravelPartitionDlgTest, OkRefusesInvalidPartitionsThenWritesTheComponents) {
  CMatrixDisplayInfo row = Row(16, 8);
  // Each fault in its own run: the dialog stays open with its message.
  const struct {
    const char* what;
    // Each function damages the dialog's first partition directly. That reaches states such as a
    // single input without going through the dialog's controls.
    std::function<void(CMatrixDisplayInfo&)> spoil;
    const char* message;
  } faults[] = {
      {"no name", [](CMatrixDisplayInfo& p) { p.SetName(""); }, "One or more partitions do not have a name."},
      {"one input",
       [](CMatrixDisplayInfo& p) {
         // The map and the count are set separately, so both must be changed for the partition to
         // be consistent in having one input.
         p.SetInputMap({0}, {0});
         p.SetInputCount(1);
       },
       "One or more partitions need to have 2 or more inputs."},
      {"no output",
       [](CMatrixDisplayInfo& p) {
         p.SetOutputMap({}, {});
         p.SetOutputCount(0);
       },
       "One or more partitions need to have 1 or more outputs."},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.what);
    // The same row is used for each fault. Since the run ends with Cancel, the damage stays in the
    // dialog's partitions and the next run starts from a sound row.
    Run(row, [&](Dlg& dlg) {
      f.spoil(*dlg.Partitions()[0]);
      uitest::Click(dlg, IDOK);
      uitest::Drain();
      EXPECT_TRUE(dlg.IsWindowVisible()) << "stays open";
      // The refused OK has left the dialog running, so the action still has to end it, or DoModal
      // would not return.
      uitest::Click(dlg, IDCANCEL);
    }, 0, [&](uitest::ModalScript& script) { script.MessageBox("Partition Matrix - Invalid Data", f.message, IDOK); });
  }
  // Two contiguous partitions with names, colours, levels and offsets.
  EXPECT_EQ(Run(row, [&](Dlg& dlg) {
              uitest::PickCombo(dlg, Dlg::IDC_TYPE, "Contiguous");
              uitest::Drain();
              uitest::PickCombo(dlg, Dlg::IDC_COUNT, "2");
              uitest::Drain();
              // Under Contiguous the picture takes the place of the tabs with the grids.
              EXPECT_TRUE(dlg.GetPicture().IsWindowVisible());
              EXPECT_FALSE(uitest::Visible(dlg, Dlg::IDC_TABS));
              // The reference is taken after the last count change, since changing the count deals
              // the partitions again.
              CMatrixDisplayInfo& second = *dlg.Partitions()[1];
              second.SetName("Right");
              second.SetFirstInput(100);
              second.SetFirstOutput(50);
              dlg.Partitions()[0]->SetName("Left");
              EXPECT_TRUE(uitest::Screenshot(dlg, testenv::ArtifactPath("stravel-partition-contiguous.png").c_str()));
              uitest::Click(dlg, IDOK);
            }, 0, [](uitest::ModalScript& script) {
              script.MessageBoxContaining(kTypeQuestion, IDYES).MessageBoxContaining(kCountQuestion, IDYES);
            }),
            IDOK);
  EXPECT_EQ(row.GetPartitionType(), Dlg::kContiguous);
  // The row takes the name of its first partition, which was "Cameras" before.
  EXPECT_EQ(row.GetName(), "Left");
  ASSERT_EQ(row.GetComponentCount(), 2);
  const CNX_Component& left = *row.GetComponentManager()->GetComponent(0);
  const CNX_Component& right = *row.GetComponentManager()->GetComponent(1);
  EXPECT_EQ(left.GetName(), "Left");
  EXPECT_EQ(right.GetName(), "Right");
  EXPECT_EQ(left.GetLevel(), 0) << "a rebuild's first partition with no row before it";
  EXPECT_EQ(right.GetLevel(), 1);
  EXPECT_EQ(left.GetColor(), RGB(255, 0, 0));
  EXPECT_EQ(right.GetColor(), RGB(0, 255, 0));
  // The offsets 100 and 50 were set on the partition alone, so finding them here shows that OK
  // copies them into the component along with the mappings.
  EXPECT_EQ(right.GetFirstInput(), 100);
  EXPECT_EQ(right.GetFirstOutput(), 50);
  std::vector<WORD> ports, boards;
  right.GetInputMapping(ports, boards);
  // 16 inputs in two blocks give the second one inputs 8 to 15, so all eight entries are on board
  // 1.
  EXPECT_EQ(boards, std::vector<WORD>(8, 1)) << "inputs 8-15: slot 1";
  right.GetOutputMapping(ports, boards);
  // The 8 outputs split into 4 and 4, and the second block has the upper half of slot 0.
  EXPECT_EQ(ports, (std::vector<WORD>{4, 5, 6, 7}));
}

TEST_F(StravelPartitionDlgTest, TheReadOnlyFormShowsOneOkAndChangesNothing) {
  CMatrixDisplayInfo row = Row(16, 8);
  // A copy taken before the dialog opens, so the name can be compared with what it was.
  const CMatrixDisplayInfo before(row);
  Run(row, [&](Dlg& dlg) {
    // The dialog is closed by the Cancel button, which is relabelled "OK", so even that button
    // cannot write anything back.
    EXPECT_FALSE(uitest::Visible(dlg, IDOK));
    EXPECT_EQ(uitest::Text(dlg, IDCANCEL), "OK");
    EXPECT_FALSE(uitest::Enabled(dlg, Dlg::IDC_TYPE));
    EXPECT_FALSE(uitest::Enabled(dlg, Dlg::IDC_COUNT));
    uitest::Click(dlg.GetInputGrid().GetNode(3)->GetButton());
    uitest::Drain();
    EXPECT_FALSE(dlg.GetInputGrid().GetNode(3)->IsSelected()) << "node clicks are ignored";
    // The script holds no menu for this run, so the right click is expected to bring none up.
    RightClick(dlg, dlg.GetInputGrid().GetNode(3)->GetButton());
    uitest::Click(dlg, IDCANCEL);
  }, 1);
  EXPECT_EQ(row.GetName(), before.GetName());
  EXPECT_EQ(row.GetComponentCount(), 1);
}

// The contiguous picture on 16 x 16 with partitions of 4, 4, 8 inputs and
// 5, 5, 6 outputs.
TEST_F(StravelPartitionDlgTest, DraggingABlockSideMovesOneEntryPerStep) {
  CMatrixDisplayInfo row = ThreeContiguousPartitions();
  Run(row, [&](Dlg& dlg) {
    CStravelMatrixContiguousGUI& picture = dlg.GetPicture();
    ASSERT_TRUE(picture.IsWindowVisible());
    CRect area;
    picture.RelativeToClientRect(CNX_RelativeRect(0, 0, 1, 1), area);
    // Outputs run down the picture and inputs run across it. With 16 outputs, a sixteenth of the
    // height is the distance the mouse must travel to move a side by one output.
    const int sy = area.bottom / 16;
    // Pick the first block, then drag its bottom handle one step down.
    const CRect first = picture.BlockPixels(0);
    // A click first makes the block the current one, so that the handle pressed next is this
    // block's and not that of its neighbour below.
    uitest::ClickAt(&picture, first.CenterPoint());
    uitest::Drain();
    EXPECT_EQ(dlg.GetCurrentPartition(), dlg.Partitions()[0]);
    // The handle lies just outside the block, so the point is three pixels below the middle of its
    // bottom edge.
    const CPoint handle(first.left + first.Width() / 2, first.bottom + 3);
    uitest::MouseDown(&picture, handle);
    uitest::MouseMove(&picture, CPoint(handle.x, handle.y + sy), MK_LBUTTON);
    uitest::Drain();
    // The tip is read while the button is still down. It shows that the partition changes during
    // the drag and not only on release: four inputs as before, and 5 + 1 = 6 outputs.
    EXPECT_EQ(picture.GetDragTip(), " 4 Inputs\n 6 Outputs");
    EXPECT_TRUE(uitest::Screenshot(dlg, testenv::ArtifactPath("stravel-partition-drag.png").c_str()));
    uitest::MouseUp(&picture, CPoint(handle.x, handle.y + sy));
    uitest::Drain();
    // The output that A gains is taken from B, so the counts go from 5, 5, 6 to 6, 4, 6 and their
    // sum stays 16.
    EXPECT_EQ(Counts(dlg, true), (std::vector<int>{6, 4, 6}));
    EXPECT_EQ(dlg.GetPartitionList().GetItemText(0, 4), "6");
    // The last block's bottom cannot grow: every output is taken; a block
    // of one output cannot shrink from the top.
    const CRect last = picture.BlockPixels(2);
    uitest::ClickAt(&picture, last.CenterPoint());
    const CPoint bottom(last.left + last.Width() / 2, last.bottom + 3);
    uitest::MouseDown(&picture, bottom);
    uitest::MouseMove(&picture, CPoint(bottom.x, bottom.y + 3 * sy), MK_LBUTTON);
    uitest::MouseUp(&picture, CPoint(bottom.x, bottom.y + 3 * sy));
    uitest::Drain();
    EXPECT_EQ(Counts(dlg, true), (std::vector<int>{6, 4, 6}));
    // A double-click on the second block names it.
    const CPoint second = picture.BlockPixels(1).CenterPoint();
    uitest::MouseMove(&picture, second);
    uitest::DoubleClickAt(&picture, second);
    uitest::Drain();
    EXPECT_EQ(dlg.GetCurrentPartition(), dlg.Partitions()[1]);
    uitest::Click(dlg, IDOK);
  }, 0, [](uitest::ModalScript& script) {
    // The number in the message counts from 1, so the partition at index 1 is "#2".
    script.MessageBox("Matrix Partition", "Selected component: #2 - B", IDOK);
  });
  std::vector<WORD> ports, boards;
  row.GetComponentManager()->GetComponent(0)->GetOutputMapping(ports, boards);
  // A had ports 0 to 4 of slot 0, and port 5 was the first output of B, so here the end of A's
  // list is also its place in the matrix order. OK has written this into the component.
  EXPECT_EQ(ports, (std::vector<WORD>{0, 1, 2, 3, 4, 5})) << "B's first output went to the end of A";
}

// A press on a block's body (off its handles) drags nothing, so its
// release is a click on the block whether the hand shook or not: the
// keyboard goes on from that block.
TEST_F(StravelPartitionDlgTest, APressOnABlocksBodyIsAClickEvenIfTheMouseShook) {
  const struct {
    const char* what;
    // Pixels moved to the side between press and release. Two is far less than a step of the
    // picture, and 0 sends no move at all.
    int nShake;
  } cases[] = {{"a still press", 0}, {"a press that shook by two pixels", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CMatrixDisplayInfo row = ThreeContiguousPartitions();
    Run(row, [&](Dlg& dlg) {
      CStravelMatrixContiguousGUI& picture = dlg.GetPicture();
      const CPoint first = picture.BlockPixels(0).CenterPoint();
      uitest::MouseMove(&picture, first);
      uitest::ClickAt(&picture, first);
      uitest::Drain();
      // The focus is put on block 0 first, so that finding it on block 2 afterwards can only come
      // from the second press.
      ASSERT_EQ(picture.GetFocusedHotSpot(), 0);
      const CPoint last = picture.BlockPixels(2).CenterPoint();
      uitest::MouseMove(&picture, last);
      uitest::MouseDown(&picture, last);
      if (c.nShake) uitest::MouseMove(&picture, CPoint(last.x + c.nShake, last.y), MK_LBUTTON);
      // The release comes at the shaken position, as it would from a real hand, and not back at
      // the point of the press.
      uitest::MouseUp(&picture, CPoint(last.x + c.nShake, last.y));
      uitest::Drain();
      EXPECT_EQ(picture.GetFocusedHotSpot(), 2);
      EXPECT_EQ(dlg.GetCurrentPartition(), dlg.Partitions()[2]);
      // The sizes must not change, which separates a click that shook from a drag.
      EXPECT_EQ(Counts(dlg, true), (std::vector<int>{5, 5, 6}));
      uitest::Click(dlg, IDCANCEL);
    });
  }
}

// Which partitions' inputs the input grid marks. Making a partition
// current under the shared types shows its inputs alone (so the dialog
// opens showing the first one's); marking all after a change of the
// outputs shows every partition's inputs, but under stereo breakaway,
// whose partitions all take the same inputs, the current one's alone.
TEST_F(StravelPartitionDlgTest, TheInputGridMarksThePartitionsTheTypeShows) {
  // One entry per shared type. The middle field is a command that changes the outputs and then has
  // both grids marked, and the last one says whether B's inputs show after it.
  struct Case {
    int type;
    UINT outputCommand;  // a menu command of the output grid that marks all
    bool secondShownAfterMarkingAll;
  };
  for (const Case c : {Case{Dlg::kSharedInputs, Dlg::ID_MAKE_CONTIGUOUS, true},
                       Case{Dlg::kMonoBreakaway, Dlg::ID_MAKE_RGB, true},
                       Case{Dlg::kStereoBreakaway, Dlg::ID_MAKE_STEREO, false}}) {
    CMatrixDisplayInfo row = Row(16, 8);
    row.SetPartitionType(c.type);
    auto& components = *row.GetComponentManager();
    components.AddComponent(new CNX_Component);
    // A gets inputs 0 to 7 and B gets 8 to 15, so grid node 0 stands for A and node 8 for B in the
    // checks below.
    for (int i = 0; i < 2; ++i) {
      std::vector<WORD> ports, boards;
      for (int k = 8 * i; k < 8 * i + 8; ++k) {
        ports.push_back(row.GetInputPorts()[static_cast<std::size_t>(k)]);
        boards.push_back(row.GetInputBoards()[static_cast<std::size_t>(k)]);
      }
      components.GetComponent(i)->SetInputMappings(ports, boards);
      components.GetComponent(i)->SetName(i == 0 ? "A" : "B");
    }
    Run(row, [&](Dlg& dlg) {
      CRIONodeListContainer& grid = dlg.GetInputGrid();
      // No partition has been clicked yet: the dialog makes the first one current as it opens, so
      // A's inputs are marked and B's are not.
      EXPECT_TRUE(grid.GetNode(0)->GetNodeData()->m_nAssigned) << c.type;
      EXPECT_FALSE(grid.GetNode(8)->GetNodeData()->m_nAssigned) << c.type;
      // The menu opened here belongs to the output grid, and the script picks the case's command
      // from it. The input grid is expected to follow although the click was not on it.
      RightClick(dlg, dlg.GetOutputGrid().GetNode(0)->GetButton());
      EXPECT_TRUE(grid.GetNode(0)->GetNodeData()->m_nAssigned) << c.type;
      EXPECT_EQ(grid.GetNode(8)->GetNodeData()->m_nAssigned != 0, c.secondShownAfterMarkingAll) << c.type;
      CRect rc;
      dlg.GetPartitionList().GetItemRect(1, &rc, LVIR_BOUNDS);
      // Making B current reverses the marks in all three cases, also after the command that had
      // shown both partitions.
      uitest::ClickAt(&dlg.GetPartitionList(), CPoint(rc.left + 4, rc.CenterPoint().y));
      uitest::Drain();
      ASSERT_EQ(dlg.GetCurrentPartition(), dlg.Partitions()[1]) << c.type;
      EXPECT_FALSE(grid.GetNode(0)->GetNodeData()->m_nAssigned) << c.type;
      EXPECT_TRUE(grid.GetNode(8)->GetNodeData()->m_nAssigned) << c.type;
      // Node 8 is the ninth input of the matrix but the first one of B, and the tip uses the
      // second way of counting.
      EXPECT_EQ(grid.GetNode(8)->GetNodeData()->m_strTip, "Mapped to Input 1 @ B") << c.type;
      uitest::Click(dlg, IDCANCEL);
    }, 0, [&](uitest::ModalScript& script) { script.Menu(c.outputCommand); });
  }
}

// The two shared-input pictures, which the dialog keeps hidden, driven
// directly on 16 inputs shared as 0-7 and 8-15 (8 outputs each).
TEST_F(StravelPartitionDlgTest, SharedInputPicturesResizeOverTheMatrixsInputs) {
  CMatrixDisplayInfo row = Row(16, 16);
  row.SetPartitionType(Dlg::kSharedInputs);
  auto& components = *row.GetComponentManager();
  components.AddComponent(new CNX_Component);
  for (int i = 0; i < 2; ++i) {
    // Both partitions use ports 0 to 7 and differ only in the board, so "Low" has slot 0 and
    // "High" slot 1, for the inputs and for the outputs.
    std::vector<WORD> ports(8), boards(8, static_cast<WORD>(i));
    for (WORD k = 0; k < 8; ++k) ports[k] = k;
    components.GetComponent(i)->SetInputMappings(ports, boards);
    components.GetComponent(i)->SetOutputMappings(ports, boards);
    components.GetComponent(i)->SetName(i == 0 ? "Low" : "High");
  }
  Run(row, [&](Dlg& dlg) {
    EXPECT_FALSE(dlg.GetSharedPicture().IsWindowVisible());
    EXPECT_FALSE(dlg.GetRgbSharedPicture().IsWindowVisible());
    CStravelMatrixContiguousGUI& shared = dlg.GetSharedPicture();
    // The picture is shown by hand because the dialog does not show it for this type. It is hidden
    // again before the next picture is driven.
    shared.ShowWindow(SW_SHOW);
    uitest::Drain();
    const CRect high = shared.BlockPixels(1);
    CRect area;
    shared.RelativeToClientRect(CNX_RelativeRect(0, 0, 1, 1), area);
    // "High" starts at input 8 of 16, which is half the width. The tolerance of two pixels allows
    // for rounding and for the border of the block.
    EXPECT_NEAR(high.left, area.left + area.Width() / 2, 2) << "the block starts at its lowest input";
    // The width of one input, as 16 of them share the picture's width.
    const int sx = area.right / 16;
    uitest::ClickAt(&shared, high.CenterPoint());
    // The point is taken once and used for both drags. That works because the first drag changes
    // nothing, so the side is still in the same place for the second one.
    const CPoint right(high.right + 3, high.top + high.Height() / 2);
    EXPECT_EQ(shared.HitTestHandles(right), CStravelMatrixContiguousGUI::kZoneRight);
    // It holds the matrix's last input: further right does nothing.
    uitest::MouseDown(&shared, right);
    uitest::MouseMove(&shared, CPoint(right.x + sx, right.y), MK_LBUTTON);
    uitest::MouseUp(&shared, CPoint(right.x + sx, right.y));
    uitest::Drain();
    EXPECT_EQ(Counts(dlg, false), (std::vector<int>{8, 8}));
    // To the left its highest input goes, while it keeps more than 2.
    uitest::MouseDown(&shared, right);
    // The moves go one input at a time, as a hand would. The block shrinks from 8 inputs to 2
    // within six steps, and the seventh has no effect because two is the least it may keep.
    for (int step = 1; step <= 7; ++step) uitest::MouseMove(&shared, CPoint(right.x - step * sx, right.y), MK_LBUTTON);
    uitest::MouseUp(&shared, CPoint(right.x - 7 * sx, right.y));
    uitest::Drain();
    EXPECT_EQ(Counts(dlg, false), (std::vector<int>{8, 2}));
    // The highest inputs went first, so ports 0 and 1 of slot 1 remain, which are inputs 8 and 9
    // of the matrix.
    EXPECT_EQ(dlg.Partitions()[1]->GetInputPorts(), (std::vector<WORD>{0, 1}));
    // Dragging a side changes inputs alone, so the outputs of both partitions are as before.
    EXPECT_EQ(Counts(dlg, true), (std::vector<int>{8, 8}));
    shared.ShowWindow(SW_HIDE);
    // The RGB picture draws and answers only its side handles.
    CStravelMatrixContiguousGUI& rgb = dlg.GetRgbSharedPicture();
    rgb.ShowWindow(SW_SHOW);
    // The picture is given the partition list and the row explicitly here, before its blocks are
    // measured.
    rgb.SetPartitions(&dlg.GetPartitionList(), &row);
    uitest::Drain();
    const CRect low = rgb.BlockPixels(0);
    uitest::ClickAt(&rgb, low.CenterPoint());
    uitest::Drain();
    // Below the block and at its corner there is nothing to grab in this picture, while the same
    // distance to the left of the block hits a handle.
    EXPECT_EQ(rgb.HitTestHandles(CPoint(low.left + low.Width() / 2, low.bottom + 3)),
              CStravelMatrixContiguousGUI::kZoneNone);
    EXPECT_EQ(rgb.HitTestHandles(CPoint(low.right + 3, low.bottom + 3)), CStravelMatrixContiguousGUI::kZoneNone);
    EXPECT_EQ(rgb.HitTestHandles(CPoint(low.left - 3, low.top + low.Height() / 2)),
              CStravelMatrixContiguousGUI::kZoneLeft);
    EXPECT_TRUE(uitest::Screenshot(rgb, testenv::ArtifactPath("stravel-partition-rgb-shared.png").c_str()));
    rgb.ShowWindow(SW_HIDE);
    uitest::Click(dlg, IDCANCEL);
  });
}

// The grids' row labels take the static-text id: the dialog's item 9600
// is its contiguous picture, not a label.
TEST_F(StravelPartitionDlgTest, ItemNineThousandSixHundredIsThePicture) {
  CMatrixDisplayInfo row = Row(16, 8);
  Run(row, [&](Dlg& dlg) {
    // The two pointers are compared, so a label that took this id and was found first would fail
    // the test.
    EXPECT_EQ(dlg.GetDlgItem(Dlg::kPictureId), &dlg.GetPicture());
    uitest::Click(dlg, IDCANCEL);
  });
}

// A double click on a partition opens its physical map order; after OK
// its inputs are in the new order and the nodes follow.
TEST_F(StravelPartitionDlgTest, TheMapOrderOfAPartitionComesBackAfterOk) {
  CMatrixDisplayInfo row = Row(16, 8);
  Run(row, [&](Dlg& dlg) {
    // On the "Inputs" cell, which opens no editor.
    CRect rc;
    // Column 3 is the input count of the first partition.
    dlg.GetPartitionList().GetSubItemRect(0, 3, LVIR_LABEL, rc);
    uitest::DoubleClickAt(&dlg.GetPartitionList(), rc.CenterPoint());
    uitest::Drain();
    const CMatrixDisplayInfo& only = *dlg.Partitions()[0];
    // The partition is read while the dialog is still open, since the Cancel below discards the
    // new order.
    EXPECT_EQ(only.GetInputPorts()[0], 7);
    EXPECT_EQ(only.GetInputBoards()[0], 0);
    // Entry 1 was given place 8, so it changed places with entry 8: port 7 now comes first and
    // port 0 stands eighth. Had the entries between been shifted instead, port 0 would be second.
    EXPECT_EQ(only.GetInputPorts()[7], 0);
    // Node 7 stands for port 7 of slot 0, which is now the partition's first input, so its tip
    // must say Input 1.
    EXPECT_EQ(dlg.GetInputGrid().GetNode(7)->GetNodeData()->m_strTip, "Mapped to Input 1 @ Cameras");
    uitest::Click(dlg, IDCANCEL);
  }, 0, [](uitest::ModalScript& script) {
    script.Dialog(CStravelPartitionMapDlg::IDD, [](CDialog& map) {
      EXPECT_EQ(uitest::Text(&map), "Physical Map Order - Cameras");
      // This stands in for a user typing 8 into the second column of the first row. SendMessage
      // returns only after the message is handled, so the structure on the stack lives long
      // enough.
      NMLVDISPINFO info{};
      info.item.iItem = 0;
      info.item.iSubItem = 1;
      info.item.pszText = const_cast<char*>("8");
      map.SendMessage(WM_MATRIXLIST_CELLEDITED, CStravelPartitionMapDlg::IDC_INPUTS, reinterpret_cast<LPARAM>(&info));
      uitest::Click(map, IDOK);
    });
  });
}
