// The matrix page's partition command as a user reaches it: "Advanced..."
// and a double click on a row open the partition dialog, whose partitions
// are in the frame's matrix after the sheet's OK; without a row or on a
// small row the page says why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/families/stravel/StravelFrameEditing.h"
#include "editor/ui/families/stravel/StravelMatrixPage.h"
#include "editor/ui/families/stravel/StravelPartitionDlg.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace partitioncommandtest {

using Sheet = CStravelEditSheet;
using MatrixPage = CStravelMatrixPage;
using Dlg = CStravelPartitionDlg;

// A configured video matrix of whole 8-port slots with one component.
CNX_Matrix* SlotMatrix(const char* name, std::vector<WORD> ins, std::vector<WORD> outs) {
  // Each slot given adds a board of eight ports, so {0, 1, 2, 3} makes 32 ports and an empty list
  // makes none. The row serves as a scratch builder: its port and board lists supply the sizes,
  // the port maps and the component's mappings below, which keeps the three in step.
  CMatrixDisplayInfo row;
  row.InitSingleComponent(name);
  for (WORD s : ins) row.AddInputBoard(s, 8);
  for (WORD s : outs) row.AddOutputBoard(s, 8);
  CNX_Matrix* matrix = CNX_Matrix::CreateMatrix(9);
  CNX_MatrixSize& size = *matrix->GetMatrixSize();
  // The sizes come from the port lists and not from the slot counts, so the matrix size agrees
  // with the maps set below.
  size.SetCustomSize(static_cast<int>(row.GetInputPorts().size()), static_cast<int>(row.GetOutputPorts().size()), true);
  size.SetInputBoardSlots(ins);
  size.SetOutputBoardSlots(outs);
  size.SetInputPortMaps(row.GetInputPorts(), row.GetInputBoards(), std::vector<WORD>(row.GetInputPorts().size(), 1));
  size.SetOutputPortMaps(row.GetOutputPorts(), row.GetOutputBoards(), std::vector<WORD>(row.GetOutputPorts().size(), 2));
  size.SetMatrixKind(1);
  *matrix->GetComponentManager() = *row.GetComponentManager();
  // The components are copied from the row first, so this finds the component named after the
  // matrix. Its mappings then take every port of the row, which gives the dialog one unpartitioned
  // matrix to split.
  if (CNX_Component* c = matrix->GetComponent(0)) {
    c->SetInputMappings(row.GetInputPorts(), row.GetInputBoards());
    c->SetOutputMappings(row.GetOutputPorts(), row.GetOutputBoards());
  }
  return matrix;
}

// The fixture holds one Stravel frame in a device list, with a single 32x32 matrix "Cameras" at
// index 0. The tests open the frame's real edit sheet through Edit and answer its modals from a
// script.
class StravelPartitionCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    m_folder = testenv::MakeTempDir("stravelpartitions");
    m_context.SetDatabasePath(m_folder + "/studio.da4");
    CNX_DeviceList warmUp;
    m_frame = static_cast<CStravelRouter*>(CNX_DownloadableDevice::CreateDevice(CStravelRouter::kTypeCode));
    m_frame->SetFrameID(3);
    m_frame->SetFrameName(CString("Studio Stravel"));
    m_list.AddDevice(m_frame, TRUE);
    // The callback hands out the fixture's own list by address through the captured this, so it
    // must not be called once the fixture is gone. The editor is installed before a test calls
    // Edit.
    StravelFrameEditAccess access;
    access.getDeviceList = [this] { return &m_list; };
    access.setModified = [] {};
    InstallStravelFrameEditor(access);
    m_app.WriteProfileInt("Stravel", "DisableIPAddressWarn", 1);
    m_frame->SetFrameSize(8);
    m_frame->ResetCardSlots(true);
    CNX_MatrixManager& matrices = *m_frame->GetMatrixManager();
    // Emptying the manager first makes "Cameras" matrix 0, the index at which the first test reads
    // the result back.
    matrices.RemoveAll();
    matrices.AddMatrix(SlotMatrix("Cameras", {0, 1, 2, 3}, {0, 1, 2, 3}));
    matrices.SetMatrixIDs();
  }
  // A sheet or dialog that a script failed to close is reported by the test that left it open.
  void TearDown() override { EXPECT_TRUE(uitest::VisibleWindows().empty()); }
  // Casting to a reference makes a wrong window throw std::bad_cast here instead of yielding a
  // null pointer.
  static MatrixPage& Page(CWnd& wnd) { return *dynamic_cast<Sheet&>(wnd).GetMatrixPage(); }

  CWinApp m_app{"Sadira"};
  // Members are built in declaration order and destroyed in reverse, so the context must stay
  // above the scope that refers to it.
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
  std::string m_folder;
  CNX_DeviceList m_list;
  CStravelRouter* m_frame = nullptr;
};

}  // namespace partitioncommandtest

using namespace partitioncommandtest;

TEST_F(StravelPartitionCommandTest, AdvancedPartitionsTheRowAndSheetOkStoresIt) {
  // The script is filled before Edit runs, in the order in which the modals come up: the sheet,
  // the first partition dialog, its type question, then the dialog again after the double click.
  // The later ones open while the sheet's action is still running.
  uitest::ModalScript script;
  script.Sheet(Sheet::kEditCaption, [&](CWnd& wnd) {
    MatrixPage& page = Page(wnd);
    ASSERT_NE(page.GetCurrentRow(), nullptr);
    uitest::Click(page, MatrixPage::IDC_ADVANCED);
    uitest::Drain();
    EXPECT_EQ(page.GetList().GetItemText(0, 1), "Red") << "the first partition names the row";
    // A double click on the row opens it as well.
    CRect rc;
    page.GetList().GetItemRect(0, &rc, LVIR_BOUNDS);
    uitest::DoubleClickAt(&page.GetList(), CPoint(rc.left + 8, rc.CenterPoint().y));
    uitest::Drain();
    uitest::Click(dynamic_cast<Sheet&>(wnd), IDOK);
  });
  script.Dialog(Dlg::IDD, [&](CDialog& dlg) {
    uitest::PickCombo(dlg, Dlg::IDC_TYPE, "RGB/Stereo");
    uitest::Drain();
    auto& partition = dynamic_cast<Dlg&>(dlg);
    // Only the first partition is renamed. The name then serves as a marker in the list, and the
    // others keep their default names.
    partition.Partitions()[0]->SetName("Red");
    EXPECT_TRUE(uitest::LayoutFaults(dlg).empty());
    uitest::Click(dlg, IDOK);
  });
  script.MessageBoxContaining("Changing the partition type", IDYES);
  script.Dialog(Dlg::IDD, [&](CDialog& dlg) {
    // Cancelling this second dialog must leave the three partitions from the first one in place,
    // as the checks after the sheet's OK show.
    EXPECT_EQ(dynamic_cast<Dlg&>(dlg).GetPartitionCount(), 3) << "the row holds the partitions";
    EXPECT_EQ(uitest::Text(dlg, Dlg::IDC_TYPE), "RGB/Stereo");
    uitest::Click(dlg, IDCANCEL);
  });
  m_frame->Edit(nullptr);
  // Nothing left pending means that each scripted modal did come up, including the dialog opened
  // by the double click.
  EXPECT_EQ(script.Pending(), 0);
  const CNX_Matrix& matrix = *m_frame->GetMatrixManager()->GetMatrix(0);
  EXPECT_EQ(matrix.GetPartitionType(), 1);
  ASSERT_EQ(matrix.GetComponentManager()->GetCount(), 3);
  const CNX_Component& second = *matrix.GetComponentManager()->GetComponent(1);
  EXPECT_EQ(second.GetName(), "Comp 2");
  // The 32 ports dealt to three partitions give 10 each, as 32 / 3 = 10, and the remaining two go
  // to none of them.
  EXPECT_EQ(second.GetInputCount(), 10);
  EXPECT_EQ(second.GetOutputCount(), 10);
  std::vector<WORD> ports, boards;
  second.GetInputMapping(ports, boards);
  // Round-robin dealing gives the second partition the ports 1, 4 and 7 of slot 0. Its next would
  // be input 10, which is port 2 of slot 1, so the check stops after three.
  EXPECT_EQ(std::vector<WORD>(ports.begin(), ports.begin() + 3), (std::vector<WORD>{1, 4, 7}));
  EXPECT_EQ(matrix.GetComponentManager()->GetComponent(0)->GetName(), "Red");
}

TEST_F(StravelPartitionCommandTest, WithoutARowOrOnASmallRowThePageSaysWhy) {
  // One input slot and no output slot make an 8x0 matrix, which is under the 8x8 that the second
  // message asks for.
  m_frame->GetMatrixManager()->AddMatrix(SlotMatrix("Small", {4}, {}));
  uitest::ModalScript script;
  script.Sheet(Sheet::kEditCaption, [&](CWnd& wnd) {
    MatrixPage& page = Page(wnd);
    CMatrixListCtrl& list = page.GetList();
    // A state of 0 under this mask clears both the selection and the focus, so no row is left for
    // the page to take as current.
    for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
    uitest::Drain();
    // "Advanced..." is greyed without a row; a double click below the rows
    // asks for one.
    EXPECT_FALSE(uitest::Enabled(page, MatrixPage::IDC_ADVANCED));
    CRect client;
    list.GetClientRect(&client);
    // The point lies eight pixels above the bottom edge of the list, below its few rows, so the
    // double click hits no item.
    uitest::DoubleClickAt(&list, CPoint(client.left + 8, client.bottom - 8));
    uitest::Drain();
    // The row is looked up by its name, so the test does not depend on the order in which the page
    // lists the matrices.
    int small = -1;
    for (int i = 0; i < list.GetItemCount(); ++i)
      if (list.GetItemText(i, 1) == "Small") small = i;
    ASSERT_GE(small, 0);
    list.SetItemState(small, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    uitest::Drain();
    uitest::Click(page, MatrixPage::IDC_ADVANCED);
    uitest::Drain();
    uitest::Click(dynamic_cast<Sheet&>(wnd), IDCANCEL);
  });
  // The answers follow the order of the actions above: the double click on empty space comes
  // first, then "Advanced..." on the small row.
  script.MessageBox("Partition Matrix", "Please select a matrix.", IDOK);
  script.MessageBox("Partition Matrix", "Please specify the matrix size at least 8x8 or greater.", IDOK);
  m_frame->Edit(nullptr);
  EXPECT_EQ(script.Pending(), 0);
}
