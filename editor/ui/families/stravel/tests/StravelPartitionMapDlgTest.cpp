// The physical map order dialog as a user drives it: picking a port in the
// "Physical" drop-down exchanges two rows' ports, the choices of a
// partition, switching partitions keeps each one's order, Cancel and the
// read-only form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/families/stravel/StravelPartitionMapDlg.h"
#include "editor/widgets/InPlaceComboEx.h"
#include "platform/core/Collections.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace partitionmaptest {

using MapDlg = CStravelPartitionMapDlg;

// Every input goes to the one slot nInSlot names and every output to nOutSlot, because the board
// lists are filled to the length of the port lists. Ports are zero-based within their slot: input
// port 5 in slot 3, whose first index is 24, shows as 24 + 5 + 1 = 30.
CMatrixDisplayInfo Partition(const char* name, int nSlot, std::vector<WORD> ports, int nOutSlot,
                             std::vector<WORD> outPorts) {
  CMatrixDisplayInfo p;
  p.SetName(name);
  p.SetInputMap(ports, std::vector<WORD>(ports.size(), static_cast<WORD>(nSlot)));
  p.SetInputCount(static_cast<int>(ports.size()));
  p.SetOutputMap(outPorts, std::vector<WORD>(outPorts.size(), static_cast<WORD>(nOutSlot)));
  p.SetOutputCount(static_cast<int>(outPorts.size()));
  return p;
}

// Reads the cells in row order, so one comparison checks the row count, the texts and their order
// together.
std::vector<CString> Column(CMatrixListCtrl& list, int nColumn) {
  std::vector<CString> v;
  for (int i = 0; i < list.GetItemCount(); ++i) v.push_back(list.GetItemText(i, nColumn));
  return v;
}

// The user clicks the row, then its "Physical" cell: what the drop-down
// offers (empty when none opens).
std::vector<CString> Drop(CMatrixListCtrl& list, int nRow) {
  CRect r;
  list.GetSubItemRect(nRow, 0, LVIR_LABEL, r);
  uitest::ClickAt(&list, r.CenterPoint());
  // On a screen the click gives the list the focus; the offscreen
  // platform's inactive window does not.
  list.SetFocus();
  uitest::Drain();
  // r still holds the label cell, so the rectangle is asked for again; the click lands 4 pixels
  // inside the left edge of column 1.
  list.GetSubItemRect(nRow, 1, LVIR_LABEL, r);
  uitest::ClickAt(&list, CPoint(r.left + 4, r.CenterPoint().y));
  uitest::Drain();
  std::vector<CString> v;
  // The editor is reached through a shared pointer, so its existence alone does not mean a
  // drop-down is open. Null, windowless and hidden all give the empty vector that the read-only
  // test expects.
  CInPlaceComboEx* combo = CInPlaceComboEx::GetShared();
  if (!combo || !combo->GetSafeHwnd() || !combo->IsWindowVisible()) return v;
  for (int i = 0; i < combo->GetCount(); ++i) {
    CString text;
    combo->GetLBText(i, text);
    v.push_back(text);
  }
  return v;
}

// Moves the focus to the Cancel button without pressing it, so the in-place edit ends while the
// dialog stays up for the next step.
void Close(CDialog& dlg) {
  uitest::Item(dlg, IDCANCEL)->SetFocus();
  uitest::Drain();
}

// ... and picks a value in it.
void Pick(CDialog& dlg, CMatrixListCtrl& list, int nRow, const char* value) {
  // A failed ASSERT leaves Pick alone, not the test that called it; the caller's later steps still
  // run. The check also opens the drop-down that PickCombo then uses.
  ASSERT_FALSE(Drop(list, nRow).empty());
  uitest::PickCombo(list, CMatrixListCtrl::kEditorID, value);
  Close(dlg);
}

// The slot tables are parallel vectors: entry i of slots, counts and firsts describes one slot.
// Input slot 3 is entry 1, with 8 ports from index 24, shown as 25 to 32.
class StravelPartitionMapDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    // Input slot 2 starts at physical index 16, slot 3 at 24; output slot
    // 0 at 0.
    m_in.slots = {2, 3};
    m_in.counts = {8, 8};
    m_in.firsts = {16, 24};
    m_out.slots = {0};
    m_out.counts = {8};
    m_out.firsts = {0};
  }
  // Runs after each test, so a dialog or drop-down left on screen fails the test that opened it.
  void TearDown() override { EXPECT_TRUE(uitest::VisibleWindows().empty()); }
  CWinApp m_app{"Sadira"};
  StravelSlotTable m_in, m_out;
  // Red shows inputs 17 to 20 and outputs 1 and 2; Green shows input 30 and outputs 3 and 4. Both
  // partitions use output slot 0, with different ports.
  CMatrixDisplayInfo m_a = Partition("Red", 2, {0, 1, 2, 3}, 0, {0, 1});
  CMatrixDisplayInfo m_b = Partition("Green", 3, {5}, 0, {2, 3});
};

}  // namespace partitionmaptest

using namespace partitionmaptest;

TEST_F(StravelPartitionMapDlgTest, PickingAPortExchangesItWithTheRowHoldingIt) {
  // The handler is registered before DoModal, which does not return until the dialog closes; the
  // steps inside it run while the dialog is up.
  uitest::ModalScript script;
  script.Dialog(MapDlg::IDD, [&](CDialog& dlg) {
    auto& map = dynamic_cast<MapDlg&>(dlg);
    EXPECT_EQ(uitest::Text(&dlg), "Physical Map Order - Red");
    EXPECT_EQ(Column(map.GetInputList(), 0), (std::vector<CString>{"Input 1", "Input 2", "Input 3", "Input 4"}));
    EXPECT_EQ(Column(map.GetInputList(), 1), (std::vector<CString>{"17", "18", "19", "20"}));
    // Output slot 0 has eight ports, yet the two that Red holds are the whole choice.
    EXPECT_EQ(Drop(map.GetOutputList(), 1), (std::vector<CString>{"1", "2"}));
    Close(dlg);
    EXPECT_EQ(Drop(map.GetInputList(), 2), (std::vector<CString>{"17", "18", "19", "20"}));
    Close(dlg);
    // Row 0 held 17 and row 3 held 20; afterwards they have changed places and rows 1 and 2 are
    // untouched.
    Pick(dlg, map.GetInputList(), 0, "20");
    EXPECT_EQ(Column(map.GetInputList(), 1), (std::vector<CString>{"20", "18", "19", "17"}));
    Pick(dlg, map.GetInputList(), 1, "18");  // its own number
    EXPECT_EQ(Column(map.GetInputList(), 1), (std::vector<CString>{"20", "18", "19", "17"}));
    // To the other partition and back: the first one's order stays.
    uitest::PickCombo(dlg, MapDlg::IDC_PARTITION, 1);
    EXPECT_EQ(uitest::Text(&dlg), "Physical Map Order - Green");
    EXPECT_EQ(Drop(map.GetInputList(), 0), std::vector<CString>{"30"}) << "a single input offers itself";
    Close(dlg);
    // Green's outputs showed 3 and 4, so picking 4 in row 0 leaves 4 and 3, which is ports {3, 2}
    // after OK.
    Pick(dlg, map.GetOutputList(), 0, "4");
    uitest::PickCombo(dlg, MapDlg::IDC_PARTITION, 0);
    EXPECT_EQ(Column(map.GetInputList(), 1), (std::vector<CString>{"20", "18", "19", "17"}));
    EXPECT_TRUE(uitest::Enabled(dlg, MapDlg::IDC_PARTITION));
    EXPECT_FALSE(uitest::Visible(dlg, MapDlg::IDC_TEST));
    EXPECT_TRUE(uitest::Screenshot(dlg, testenv::ArtifactPath("stravel-partition-map.png").c_str()));
    EXPECT_TRUE(uitest::LayoutFaults(dlg).empty());
    uitest::Click(dlg, IDOK);
  });
  MapDlg dlg(FALSE);
  dlg.AddPartition(m_a);
  dlg.AddPartition(m_b);
  dlg.SetSlotTables(m_in, m_out);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // The shown 20, 18, 19, 17 less 1 and less the slot's first index 16 give 3, 1, 2, 0. The boards
  // stay 2, since the exchange was within one slot.
  EXPECT_EQ(dlg.GetPartition(0).GetInputPorts(), (std::vector<WORD>{3, 1, 2, 0}));
  EXPECT_EQ(dlg.GetPartition(0).GetInputBoards(), (std::vector<WORD>{2, 2, 2, 2}));
  EXPECT_EQ(dlg.GetPartition(1).GetOutputPorts(), (std::vector<WORD>{3, 2}));
  EXPECT_EQ(dlg.GetPartition(1).GetInputCount(), 1);
}

TEST_F(StravelPartitionMapDlgTest, CancelAndTheReadOnlyFormKeepTheOrders) {
  uitest::ModalScript script;
  script.Dialog(MapDlg::IDD, [&](CDialog& dlg) {
    Pick(dlg, dynamic_cast<MapDlg&>(dlg).GetInputList(), 0, "20");
    uitest::PickCombo(dlg, MapDlg::IDC_PARTITION, 1);
    uitest::Click(dlg, IDCANCEL);
  });
  // The second handler serves the second dialog with the same ID, the read-only one, so the order
  // of registration must match the order of the DoModal calls.
  script.Dialog(MapDlg::IDD, [&](CDialog& dlg) {
    EXPECT_FALSE(uitest::Visible(dlg, IDOK));
    EXPECT_EQ(uitest::Text(dlg, IDCANCEL), "OK");
    EXPECT_FALSE(uitest::Enabled(dlg, MapDlg::IDC_PARTITION)) << "one partition";
    EXPECT_TRUE(Drop(dynamic_cast<MapDlg&>(dlg).GetInputList(), 0).empty()) << "no cell can be edited";
    // 17 also shows that the exchange made in the cancelled dialog did not reach m_a, which this
    // dialog was given.
    EXPECT_EQ(dynamic_cast<MapDlg&>(dlg).GetInputList().GetItemText(0, 1), "17");
    uitest::Click(dlg, IDCANCEL);
  });
  {
    MapDlg dlg(FALSE);
    dlg.AddPartition(m_a);
    dlg.AddPartition(m_b);
    dlg.SetSlotTables(m_in, m_out);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The caller ignores the copies after Cancel: the second was never
    // written back while shown.
    EXPECT_EQ(dlg.GetPartition(1).GetInputPorts(), std::vector<WORD>{5});
  }
  MapDlg readOnly(TRUE);
  readOnly.AddPartition(m_a);
  readOnly.SetSlotTables(m_in, m_out);
  // The button labelled "OK" here carries IDCANCEL, so closing the read-only form gives that
  // result.
  EXPECT_EQ(readOnly.DoModal(), IDCANCEL);
  EXPECT_EQ(readOnly.GetPartition(0).GetInputPorts(), (std::vector<WORD>{0, 1, 2, 3}));
}
