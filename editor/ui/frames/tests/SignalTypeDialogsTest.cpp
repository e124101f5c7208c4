// The two signal-type dialogs as a user drives them: "Edit Port Signal
// Types" on a data router component, "Edit Component Signal Types" on a
// multi-rate digital component.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSignalList.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/frames/NX_EditRouterSignalTypesDialog.h"
#include "editor/ui/frames/NX_EditRouterSignalTypesDlg2.h"
#include "editor/ui/frames/tests/ComboTexts.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Ports = CNX_EditRouterSignalTypesDialog;
using Rates = CNX_EditRouterSignalTypesDlg2;

// Builds a matrix with one component and nPorts inputs and outputs. The order of the allowed codes
// matters, as the boxes list their entries in that order.
std::unique_ptr<CNX_Matrix> MakeMatrix(int nType, int nPorts, const std::vector<int>& allowed) {
  std::unique_ptr<CNX_Matrix> m(CNX_Matrix::CreateMatrix(nType));
  m->GetSize()->SetLogicalInputs(nPorts);
  m->GetSize()->SetLogicalOutputs(nPorts);
  m->SetComponentCount(1);
  CNX_AltrivonAllowedMatrixSignalList list;
  for (int code : allowed) list.AddSignal(code);
  m->SetAllowedSignalList(list);
  return m;
}

// Reads the first cells of a row as shown, so the result depends on the current sort order.
std::vector<std::string> Row(CListCtrl& list, int row, int columns) {
  std::vector<std::string> cells;
  for (int c = 0; c < columns; ++c) cells.emplace_back(list.GetItemText(row, c).GetString());
  return cells;
}

// Adds rows to the selection without clearing what was selected before. Rows are list positions,
// which match port indexes while the list is sorted by port.
void Select(CListCtrl& list, const std::vector<int>& rows) {
  for (int r : rows) list.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
}

class SignalTypeDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    m_app.m_pszHelpFilePath = "Sadira.chm";
  }
  void TearDown() override {
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  // Queues the action before DoModal blocks. The action must close the dialog, and the final check
  // fails if the dialog did not open.
  void RunPorts(Ports& dlg, const std::function<void(CDialog&)>& action) {
    uitest::ModalScript script;
    script.Dialog(Ports::IDD, [&](CDialog& d) {
      EXPECT_TRUE(uitest::LayoutFaults(d).empty());
      action(d);
    });
    dlg.DoModal();
    EXPECT_EQ(script.Pending(), 0);
  }
  CWinApp m_app{"Sadira"};
};

// Changes three of sixteen ports, sorts the list both ways and checks that the codes still reach
// the right ports.
TEST_F(SignalTypeDialogsTest, PortTypesOfADataRouterComponent) {
  auto m = MakeMatrix(8, 16, {34, 25, 24});
  CNX_Component* c = m->GetComponent(0);
  c->SetFirstInput(32);
  c->SetFirstOutput(48);
  Ports dlg(nullptr);
  dlg.SetTarget("Data Frame", m.get(), c);
  RunPorts(dlg, [&](CDialog& d) {
    CListCtrl& list = dlg.GetList();
    ASSERT_EQ(list.GetItemCount(), 16);
    // The offsets 32 and 48 count from zero while the columns count from one, so the first row
    // shows source 33 and destination 49.
    EXPECT_EQ(Row(list, 0, 4), (std::vector<std::string>{"1", "33", "49", "Data RS422 Auto"}));
    EXPECT_EQ(Row(list, 15, 4), (std::vector<std::string>{"16", "48", "64", "Data RS422 Auto"}));
    EXPECT_EQ(std::string(uitest::Text(d, Ports::IDC_NAME_LABEL)), "Component Name:");
    EXPECT_EQ(Entries(d, Ports::IDC_SIGNAL_TYPE),
              (std::vector<std::string>{"Data RS422 Auto", "Data RS422", "Data RS232"}));
    // Rows 2, 5 and 9 are the ports shown as 3, 6 and 10.
    Select(list, {2, 5, 9});
    uitest::PickCombo(d, Ports::IDC_SIGNAL_TYPE, "Data RS422");
    EXPECT_EQ(Row(list, 5, 4)[3], "Data RS422");
    // Sorting by the type column orders by name; by the port column by port.
    dlg.GetList().SortByColumn(3, TRUE);
    // "Data RS422" sorts ahead of the longer "Data RS422 Auto", so the three changed ports come
    // first. Their names are equal and leave their mutual order open, hence a set.
    std::set<std::string> first;
    for (int r = 0; r < 3; ++r) first.insert(Row(list, r, 4)[0]);
    EXPECT_EQ(first, (std::set<std::string>{"3", "6", "10"}));
    EXPECT_EQ(Row(list, 3, 4)[3], "Data RS422 Auto");
    dlg.GetList().SortByColumn(1, TRUE);
    // Back in port order, row 2 holds port 3 again, whatever its type.
    EXPECT_EQ(Row(list, 2, 4)[0], "3");
    uitest::Screenshot(d, testenv::ArtifactPath("edit-port-signal-types.png").c_str());
    d.SendMessage(WM_COMMANDHELP, 0, 0);
    EXPECT_EQ(GetHelpState().topic, 819u);
    uitest::Click(d, IDOK);
  });
  // One choice per port sets both directions, so input and output carry the same code, 25.
  for (int port : {2, 5, 9}) {
    EXPECT_EQ(c->GetInputSignalType(port), 25);
    EXPECT_EQ(c->GetOutputSignalType(port), 25);
  }
  EXPECT_EQ(c->GetInputSignalType(3), 34);
  EXPECT_EQ(c->GetSignalType(), 37);
}

// The component has 8 inputs and 4 outputs, so index 6 exists as an input but lies past the
// outputs.
TEST_F(SignalTypeDialogsTest, OutputsBeyondTheComponentsOutputCountStayUnwritten) {
  auto m = MakeMatrix(8, 8, {34, 25});
  CNX_Component* c = m->GetComponent(0);
  c->SetOutputCount(4);
  c->SetInputSignalType(6, 25);
  // 24 differs from the input's 25, so copying the port's code to this output would show up in the
  // final check.
  c->SetOutputSignalType(6, 24);
  Ports dlg(nullptr);
  // With no component given the dialog targets the matrix, which also changes the name label.
  dlg.SetTarget("Data Frame", m.get(), nullptr);
  RunPorts(dlg, [](CDialog& d) {
    EXPECT_EQ(std::string(uitest::Text(d, Ports::IDC_NAME_LABEL)), "Matrix Name:");
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(c->GetInputSignalType(6), 25);
  EXPECT_EQ(c->GetOutputSignalType(6), 24);
}

// Three ways to close the dialog that must all leave port 0 at its starting code 34.
TEST_F(SignalTypeDialogsTest, NotEditableEmptyListAndCancel) {
  struct Case {
    const char* what;
    std::vector<int> allowed;
    int editable;
    int button;
    int expected;  // input 0's type after the dialog
  };
  const Case cases[] = {
      {"not editable: OK writes the codes unchanged", {34, 25}, 0, IDOK, 34},
      {"empty allowed list", {}, 1, IDOK, 34},
      {"cancel writes nothing", {34, 25}, 1, IDCANCEL, 34},
  };
  for (const Case& k : cases) {
    // Adds the case's text to any failure inside the loop, which would otherwise not show which
    // case it came from.
    SCOPED_TRACE(k.what);
    auto m = MakeMatrix(8, 4, k.allowed);
    CNX_Component* c = m->GetComponent(0);
    Ports dlg(nullptr);
    dlg.SetTarget("Data Frame", m.get(), c);
    dlg.SetEditable(k.editable);
    RunPorts(dlg, [&](CDialog& d) {
      EXPECT_EQ(uitest::Enabled(d, Ports::IDC_SIGNAL_TYPE), k.editable != 0);
      if (k.allowed.empty()) {
        EXPECT_TRUE(Entries(d, Ports::IDC_SIGNAL_TYPE).empty());
      }
      // Of the three cases this leaves the cancelled one. It changes the row to 25 in the dialog,
      // so finding 34 afterwards shows that Cancel dropped a real change.
      if (k.editable && !k.allowed.empty()) {
        Select(dlg.GetList(), {0});
        uitest::PickCombo(d, Ports::IDC_SIGNAL_TYPE, "Data RS422");
      }
      uitest::Click(d, k.button);
    });
    EXPECT_EQ(c->GetInputSignalType(0), k.expected);
    EXPECT_EQ(c->GetOutputSignalType(0), k.expected);
  }
}

// Checks that one allowed list is divided by code between the two boxes and that each box changes
// the rows of its own list.
TEST_F(SignalTypeDialogsTest, MultiRateComponentSplitsTheBoxes) {
  auto m = MakeMatrix(9, 4, {46, 44, 47, 40, 43});
  CNX_Component* c = m->GetComponent(0);
  Rates dlg(c, m.get(), TRUE, nullptr);
  dlg.m_frameHeader = "Frame:  Multi";
  uitest::ModalScript script;
  script.Dialog(Rates::IDD, [&](CDialog& d) {
    EXPECT_TRUE(uitest::LayoutFaults(d).empty());
    // Of 46, 44, 47, 40 and 43 this box takes 46 and 47; the other keeps 44, 40 and 43 in their
    // given order.
    EXPECT_EQ(Entries(d, Rates::IDC_EQ), (std::vector<std::string>{"Input EQ ON", "Input EQ OFF"}));
    EXPECT_EQ(Entries(d, Rates::IDC_RECLOCKER),
              (std::vector<std::string>{"Auto-Pass ASI", "270 Mb/s", "1.485 Gb/s"}));
    EXPECT_EQ(Row(dlg.GetSourceList(), 0, 2), (std::vector<std::string>{"1", "Input EQ ON"}));
    EXPECT_EQ(Row(dlg.GetDestinationList(), 3, 2), (std::vector<std::string>{"4", "Auto-Pass ASI"}));
    Select(dlg.GetSourceList(), {1});
    uitest::PickCombo(d, Rates::IDC_EQ, "Input EQ OFF");
    // Two rows are selected so that a single pick has to reach both.
    Select(dlg.GetDestinationList(), {2, 3});
    uitest::PickCombo(d, Rates::IDC_RECLOCKER, "1.485 Gb/s");
    uitest::Screenshot(d, testenv::ArtifactPath("edit-component-signal-types.png").c_str());
    uitest::Click(d, IDOK);
  });
  dlg.DoModal();
  EXPECT_EQ(script.Pending(), 0);
  // Input 0 and output 1 were not selected and keep 46 and 44, while input 1 and outputs 2 and 3
  // carry the picked codes.
  EXPECT_EQ(c->GetInputSignalType(0), 46);
  EXPECT_EQ(c->GetInputSignalType(1), 47);
  EXPECT_EQ(c->GetOutputSignalType(1), 44);
  EXPECT_EQ(c->GetOutputSignalType(2), 43);
  EXPECT_EQ(c->GetOutputSignalType(3), 43);
}

}  // namespace
