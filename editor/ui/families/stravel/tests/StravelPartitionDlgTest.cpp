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
#include "editor/ui/families/stravel/StravelPartitionDlg.h"
#include "editor/widgets/IOCardButton.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace partitiondlgtest {

using Dlg = CStravelPartitionDlg;
constexpr const char* kTypeQuestion = "Changing the partition type";
constexpr const char* kCountQuestion = "Changing the number of partitions";

// A video matrix row of whole 8-port slots (the last output slot may be
// short) with one component.
CMatrixDisplayInfo Row(int nInputs, int nOutputs) {
  CMatrixDisplayInfo row;
  row.InitSingleComponent("Cameras");
  for (int slot = 0; slot * 8 < nInputs; ++slot) row.AddInputBoard(slot, std::min(8, nInputs - slot * 8));
  for (int slot = 0; slot * 8 < nOutputs; ++slot) row.AddOutputBoard(slot, std::min(8, nOutputs - slot * 8));
  row.SyncInputCount();
  row.SyncOutputCount();
  std::vector<WORD> ports = row.GetInputPorts(), boards = row.GetInputBoards();
  row.GetComponentManager()->GetComponent(0)->SetInputMappings(ports, boards);
  ports = row.GetOutputPorts();
  boards = row.GetOutputBoards();
  row.GetComponentManager()->GetComponent(0)->SetOutputMappings(ports, boards);
  return row;
}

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

std::vector<int> Counts(Dlg& dlg, bool bOutput) {
  std::vector<int> v;
  for (const CMatrixDisplayInfo* p : dlg.Partitions()) v.push_back(bOutput ? p->GetOutputCount() : p->GetInputCount());
  return v;
}

class StravelPartitionDlgTest : public ::testing::Test {
 protected:
  StravelPartitionDlgTest() : m_scope(m_context) {}
  void SetUp() override { uitest::InitUi(); }
  void TearDown() override { EXPECT_TRUE(uitest::VisibleWindows().empty()); }
  // The dialog on the row, handed to an action that ends it.
  // The modals the action brings up follow in the script.
  int Run(CMatrixDisplayInfo& row, const std::function<void(Dlg&)>& action, int nMode = 0,
          const std::function<void(uitest::ModalScript&)>& then = nullptr) {
    uitest::ModalScript script;
    script.Dialog(Dlg::IDD, [&](CDialog& dlg) { action(dynamic_cast<Dlg&>(dlg)); });
    if (then) then(script);
    Dlg dlg(nMode, &row, &m_frame, 8, nullptr, nullptr);
    const int result = static_cast<int>(dlg.DoModal());
    EXPECT_EQ(script.Pending(), 0);
    return result;
  }
  CWinApp m_app{"Sadira"};
  CNX_EditorContextFixture m_context;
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
    EXPECT_EQ(Counts(dlg, false), (std::vector<int>{13, 13, 13}));
    EXPECT_TRUE(uitest::Enabled(dlg, Dlg::IDC_COUNT));
    uitest::PickCombo(dlg, Dlg::IDC_COUNT, "4");
    uitest::Drain();
    EXPECT_EQ(Counts(dlg, false), (std::vector<int>{10, 10, 10, 10}));
    ASSERT_EQ(dlg.GetPartitionCount(), 4);
    EXPECT_EQ(dlg.Partitions()[1]->GetInputPorts().front(), 1) << "round-robin";
    // RGB/Stereo to Wild keeps 4, dealt in blocks.
    uitest::PickCombo(dlg, Dlg::IDC_TYPE, "Wild");
    uitest::Drain();
    EXPECT_EQ(dlg.GetPartitionCount(), 4);
    EXPECT_EQ(dlg.Partitions()[1]->GetInputPorts().front(), 2) << "second block of slot 1 starts at port 2";
    EXPECT_EQ(dlg.Partitions()[1]->GetInputBoards().front(), 1);
    // No puts the combo back.
    uitest::PickCombo(dlg, Dlg::IDC_TYPE, "Contiguous");
    uitest::Drain();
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
    EXPECT_EQ(dlg.GetPartitionType(), Dlg::kNone);
    EXPECT_EQ(uitest::Text(dlg, Dlg::IDC_TYPE), "None");
    EXPECT_FALSE(uitest::Enabled(dlg, Dlg::IDC_COUNT));
    EXPECT_EQ(Counts(dlg, false), std::vector<int>{40});
    uitest::Click(dlg, IDCANCEL);
  }, 0, [](uitest::ModalScript& script) {
    script.MessageBoxContaining(kTypeQuestion, IDYES)
        .MessageBoxContaining(kCountQuestion, IDYES)
        .MessageBoxContaining(kTypeQuestion, IDYES)
        .MessageBoxContaining(kTypeQuestion, IDNO)
        .MessageBoxContaining(kTypeQuestion, IDYES)
        .MessageBoxContaining(kCountQuestion, IDYES);
  });
  EXPECT_EQ(row.GetPartitionType(), 0) << "Cancel changes nothing";
  EXPECT_EQ(row.GetComponentCount(), 1);
}
