// The Probel mapping wizard as a user drives it from the options dialog's
// "Mappings...": typing Probel ranges, building matrices out of them on
// the mapped matrices page, exchanging Probel values between matrices in
// the matrix edit dialog, the map view, and what Finish and Cancel leave
// in the configured matrices, down to the map the gateway receives.
#include <gtest/gtest.h>
#include <QColor>
#include <QImage>

#include <stdlib.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/pindral/documents/NX_MatrixSignalTypes.h"
#include "editor/model/families/pindral/documents/PindralMapXML.h"
#include "editor/model/families/stravel/StravelSignalTypes.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/families/pindral/PindralMappingProbelMatrixEdit.h"
#include "editor/ui/families/pindral/PindralMappingProbelMatrixPage.h"
#include "editor/ui/families/pindral/PindralGatewayEditing.h"
#include "editor/ui/families/stravel/StravelAddMultipleMatricesDlg.h"
#include "platform/ui/ComboBox.h"
#include "editor/ui/families/pindral/PindralMappingProbelMatrixView.h"
#include "editor/ui/families/pindral/PindralMappingProbelSrcDestPage.h"
#include "editor/ui/families/pindral/PindralMappingSheet.h"
#include "editor/widgets/InPlaceEditEx.h"
#include "editor/widgets/ListBoxDialog.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"
#include "platform/win/Messages.h"

namespace {

using Ports = CPindralMappingProbelSrcDestPage;
using Matrices = CPindralMappingProbelMatrixPage;
using Edit = CPindralMappingProbelMatrixEdit;
using View = CPindralMappingProbelMatrixView;

// The sheet's caption, by which the modal script recognises the wizard; it has to match the title
// the sheet really shows.
constexpr const char* kWizard = "Map Probel Inputs and Outputs";

// Saves a picture among the test artifacts and fails if the picture can't be taken. Nothing
// compares the picture with an earlier one.
void Shot(CWnd& wnd, const char* name) { EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath(name).c_str())); }

// Reads a list box top to bottom, so comparing the result checks the order as well as the content.
// The cast is unchecked: the id must belong to a list box on that page.
std::vector<std::string> Items(CWnd& page, int id) {
  auto* list = static_cast<CListBox*>(uitest::Item(page, id));
  std::vector<std::string> out;
  for (int i = 0; i < list->GetCount(); ++i) {
    CString text;
    list->GetText(i, text);
    out.push_back(text.GetString());
  }
  return out;
}

// Turns each row into one string of its first columns joined by bars, such as "Studio|0|2|1" for
// name, level, inputs and outputs. A test passes a smaller column count to leave the later cells
// out of the comparison.
std::vector<std::string> Cells(CListCtrl& list, int columns) {
  std::vector<std::string> out;
  for (int row = 0; row < list.GetItemCount(); ++row) {
    std::string line;
    for (int c = 0; c < columns; ++c) line += std::string(c ? "|" : "") + list.GetItemText(row, c).GetString();
    out.push_back(line);
  }
  return out;
}

// A matrix whose component 0 maps these stored Probel values.
CNX_Matrix* MakeMatrix(const char* name, std::vector<WORD> inputs, std::vector<WORD> outputs, int nLevel = 0) {
  CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(9);
  // The ports page starts on the level a configured matrix carries here, so the helper pins it to
  // 0 and a test that needs another one sets it afterwards.
  pMatrix->SetOutputMonitoringLevel(0);
  auto* pComponent = new CNX_Component;
  pComponent->SetName(name);
  // This is the level of the matrix shown in the second column of the matrices list. It is
  // separate from the Probel level, which is packed into each mapped value.
  pComponent->SetLevel(nLevel);
  // Ports and boards are parallel arrays, so the zero boards are made exactly as long as the
  // ports.
  pComponent->SetInputMappings(inputs, std::vector<WORD>(inputs.size(), 0));
  pComponent->SetOutputMappings(outputs, std::vector<WORD>(outputs.size(), 0));
  pMatrix->GetComponentManager()->AddComponent(pComponent);
  // The dimensions come from the lengths of the two lists, and the same lists go into the size's
  // port maps below, so that component and size describe one mapping.
  pMatrix->GetMatrixSize()->SetCustomSize(static_cast<int>(inputs.size()), static_cast<int>(outputs.size()), true);
  pMatrix->GetMatrixSize()->SetInputPortMap(inputs, std::vector<WORD>(inputs.size(), 0));
  pMatrix->GetMatrixSize()->SetOutputPortMap(outputs, std::vector<WORD>(outputs.size(), 0));
  return pMatrix;
}

// Both ends are included, and first above last gives an empty list. The counter is an int because
// a WORD counter could never pass a last value of 65535 and the loop would not end.
std::vector<WORD> Range(int first, int last) {
  std::vector<WORD> out;
  for (int v = first; v <= last; ++v) out.push_back(static_cast<WORD>(v));
  return out;
}

// Returns the stored values, which are one lower than the numbers typed and listed: number 5 on
// level 0 is stored as 4. The boards are fetched because the call needs them, then dropped.
std::vector<WORD> InputsOf(const CNX_Matrix& m) {
  std::vector<WORD> ports, boards;
  m.GetComponent(0)->GetInputMapping(ports, boards);
  return ports;
}
std::vector<WORD> OutputsOf(const CNX_Matrix& m) {
  std::vector<WORD> ports, boards;
  m.GetComponent(0)->GetOutputMapping(ports, boards);
  return ports;
}

// Reads component 0 of every matrix in manager order, so each matrix must have at least one
// component.
std::vector<std::string> Names(const CNX_MatrixManager& manager) {
  std::vector<std::string> out;
  for (int i = 0; i < manager.GetCount(); ++i) out.push_back(manager.GetMatrix(i)->GetComponent(0)->GetName().GetString());
  return out;
}

class ProbelMappingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the UI starts, so that the layout checks and screenshots work with the same
    // screen size on any machine.
    setenv("VT_SCREEN_SIZE", "1366x768", 1);
    uitest::InitUi();
    m_previousTypes = SetMatrixSignalTypes(&m_types);
  }
  void TearDown() override {
    // The prompt is static and outlives the test. One test installs a lambda holding a reference
    // to a local variable, which a later test must not be able to call.
    Matrices::SetMultipleMatricesPrompt(nullptr);
    SetMatrixSignalTypes(m_previousTypes);
    uitest::Drain();
    unsetenv("VT_SCREEN_SIZE");
  }
  // Runs the wizard on the managers; the action drives the sheet and ends it.
  void Run(int protocol, const std::function<void(CPindralMappingSheet&, uitest::ModalScript&)>& action) {
    uitest::ModalScript script;
    // The handler is registered before the wizard opens, because the call that opens it does not
    // return until the sheet has ended. An action must therefore finish with Cancel or a Finish
    // that succeeds.
    script.Sheet(kWizard, [&](CWnd& w) {
      auto& sheet = dynamic_cast<CPindralMappingSheet&>(w);
      // Checked before the action touches anything, so every wizard run also tests the layout the
      // sheet opens with.
      EXPECT_TRUE(uitest::LayoutFaults(w).empty());
      action(sheet, script);
    });
    RunPindralMappingWizard(nullptr, protocol, &m_configured, &m_detected);
    // Catches a dialog, menu or sheet that an action left open, which would otherwise disturb the
    // next run.
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  // Types a range into a half and adds it.
  static void AddRange(CWnd& page, bool bInputs, const char* text) {
    // The two halves of the page are twins with separate control ids; the same flag has to choose
    // both the range box and its Add button.
    const int range = bInputs ? Ports::IDC_INPUT_RANGE : Ports::IDC_OUTPUT_RANGE;
    page.SetDlgItemText(range, text);
    uitest::Click(page, bInputs ? Ports::IDC_INPUT_ADD : Ports::IDC_OUTPUT_ADD);
  }
  static void Next(CWnd& sheet) { uitest::Click(sheet, ID_WIZNEXT); }

  CWinApp m_app;
  CStravelSignalTypes m_types;
  const CNX_MatrixSignalTypes* m_previousTypes = nullptr;
  // The wizard reads its starting rows and port lists from here and writes them back on Finish, so
  // tests fill it before Run and inspect it afterwards.
  CNX_MatrixManager m_configured;
  // Source of the detected maps for the view and copy buttons; it stays empty in the tests that do
  // not use them.
  CNX_MatrixManager m_detected;
};

// ---- the Probel ports page

TEST_F(ProbelMappingTest, RangesAddNumbersInOrderOnceAndIgnoreMalformedTokens) {
  struct Case {
    int protocol;
    int level;  // chosen in the input half's level list (-1: none)
    std::vector<const char*> typed;
    std::vector<std::string> listed;
  };
  // The listed text splits the typed number by 4096. 5000 is 4096 + 904, so protocol 22 lists 904
  // without the level, and 65535 lists 4095 because it is 15 * 4096 + 4095. Protocol 24 puts the
  // level in front: 4096 reads "1-0" and 4097 reads "1-1". Reversed ranges, open ranges, zero and
  // empty tokens add nothing, while a repeated number is listed once and a later one is sorted
  // into place.
  const Case cases[] = {
      {22, -1, {"1,3,5-12"}, {"1", "3", "5", "6", "7", "8", "9", "10", "11", "12"}},
      {22, -1, {"1,3,5-12", "4", "3"}, {"1", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
      {22, -1, {"12-5", "5-", "-5", "1-2-3", "0", ",,"}, {}},
      {24, 2, {"7"}, {"2-7"}},
      {22, -1, {"5000"}, {"904"}},
      // A value past 65535 would not fit the 16 bits a matrix carries.
      {22, -1, {"70000", "65535"}, {"4095"}},
      {24, 0, {"4094-4097"}, {"0-4094", "0-4095", "1-0", "1-1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed[0]);
    // Each case gets a wizard of its own and cancels it, so no numbers carry over into the lists
    // of the next case.
    Run(c.protocol, [&](CPindralMappingSheet& sheet, uitest::ModalScript&) {
      Ports& page = sheet.GetPortsPage();
      // Levels can be chosen under protocol 24 alone; under 22 the list is there but disabled.
      EXPECT_EQ(uitest::Enabled(page, Ports::IDC_INPUT_LEVEL), c.protocol == 24);
      if (c.level >= 0) uitest::PickCombo(page, Ports::IDC_INPUT_LEVEL, c.level);
      for (const char* text : c.typed) AddRange(page, true, text);
      EXPECT_EQ(Items(page, Ports::IDC_INPUTS), c.listed);
      CString label;
      label.Format("Number of inputs: %d ", static_cast<int>(c.listed.size()));
      EXPECT_EQ(uitest::Text(page, Ports::IDC_INPUT_COUNT), label);
      uitest::Click(sheet, IDCANCEL);
    });
  }
}

TEST_F(ProbelMappingTest, TheStoredValueCarriesTheLevelAndALetterRestoresTheRange) {
  Run(24, [&](CPindralMappingSheet& sheet, uitest::ModalScript& script) {
    Ports& page = sheet.GetPortsPage();
    uitest::PickCombo(page, Ports::IDC_INPUT_LEVEL, 2);
    AddRange(page, true, "7");
    std::vector<WORD> values, zeros;
    page.GetInputs(values, zeros);
    // Level 2, number 7 is stored as 2 * 4096 + 6 = 8198: the level sits above the low twelve bits
    // and the number counts from zero.
    EXPECT_EQ(values, std::vector<WORD>{8198});
    EXPECT_EQ(zeros, std::vector<WORD>{0});
    uitest::Type(page, Ports::IDC_OUTPUT_RANGE, "1,2");
    // The box accepts digits, commas and dashes typed as ranges; the letter is refused and the
    // text before it comes back whole.
    uitest::Type(page, Ports::IDC_OUTPUT_RANGE, "x");
    EXPECT_EQ(uitest::Text(page, Ports::IDC_OUTPUT_RANGE), "1,2");
    uitest::Click(page, Ports::IDC_OUTPUT_ADD);
    // Level 2 was picked for the inputs, yet the outputs are listed on level 0, so neither half
    // may read the other's level list.
    EXPECT_EQ(Items(page, Ports::IDC_OUTPUTS), (std::vector<std::string>{"0-1", "0-2"}))
        << "the output half keeps its own level";
    uitest::PickList(page, Ports::IDC_OUTPUTS, 1);
    uitest::Click(page, Ports::IDC_OUTPUT_DELETE);
    EXPECT_EQ(uitest::Text(page, Ports::IDC_OUTPUT_COUNT), "Number of outputs: 1 ");
    // One input and one output are not a matrix.
    script.MessageBox("Pindral Physical Map - Invalid Data",
                      "Please provide Probel inputs and outputs of at least 2x1 or higher.", IDOK);
    // The message box is scripted before this click because the click does not return until the
    // box is answered. One input and one output fall short of 2x1, so the page stays active.
    Next(sheet);
    EXPECT_EQ(sheet.GetActivePage(), &page);
    Shot(sheet, "probel-ports.png");
    uitest::Click(sheet, IDCANCEL);
  });
}

// ---- the mapped matrices page

CPoint CellPoint(CListCtrl& list, int row, int column) {
  // Gives the middle of the cell's label in the list's client coordinates, which is what the click
  // helper is given. The row has to exist, or the rectangle means nothing.
  CRect r;
  list.GetSubItemRect(row, column, LVIR_LABEL, r);
  return r.CenterPoint();
}

// Selects a row by its "Inputs" cell, which opens no editor.
void SelectMatrix(Matrices& page, int row) {
  uitest::ClickAt(&page.GetList(), CellPoint(page.GetList(), row, 2));
  uitest::Drain();
}

TEST_F(ProbelMappingTest, AddNamesTheNextFreeMatrixAndAddMultipleDealsThePortsOut) {
  // The numbers 4 and 3 are out of order on purpose for the naming check: the next name must be
  // "Matrix 5", although 1 and 2 are unused and two matrices would suggest 3.
  m_configured.AddMatrix(MakeMatrix("Matrix 4", {0, 1}, {0}));
  m_configured.AddMatrix(MakeMatrix("Matrix 3", {2, 3}, {1}));
  bool bAsked = false;
  // Stands in for the dialog that would ask how many matrices to add. It sees the unassigned
  // counts, deals them out and returns TRUE as if OK had been pressed.
  Matrices::SetMultipleMatricesPrompt([&bAsked](CWnd*, ProbelMultipleMatrices& request) {
    bAsked = true;
    EXPECT_EQ(request.nInputs, 9);
    EXPECT_EQ(request.nOutputs, 5);
    // Each matrix needs at least two inputs and one output: nine inputs allow four matrices and
    // five outputs allow five, so the smaller number, 4, is the limit.
    EXPECT_EQ(request.MostMatrices(), 4);
    // Two matrices share 9 inputs as 4 and 5, and 5 outputs as 2 and 3; the later matrix takes the
    // larger part.
    request.Deal(2);
    request.nStartLevel = 3;
    return TRUE;
  });
  Run(22, [&](CPindralMappingSheet& sheet, uitest::ModalScript& script) {
    Ports& ports = sheet.GetPortsPage();
    // The list is already filled from the two configured matrices: their stored inputs 0 to 3 read
    // as 1 to 4.
    EXPECT_EQ(Items(ports, Ports::IDC_INPUTS), (std::vector<std::string>{"1", "2", "3", "4"}));
    AddRange(ports, true, "5-13");
    AddRange(ports, false, "3-7");
    Next(sheet);
    Matrices& page = sheet.GetMatricesPage();
    ASSERT_EQ(sheet.GetActivePage(), &page);
    // Inputs 5 to 13 are nine new numbers and outputs 3 to 7 are five; the ones the two matrices
    // already hold are not counted.
    EXPECT_EQ(uitest::Text(page, Matrices::IDC_UNASSIGNED_INPUTS), "There are 9 unassigned Probel inputs");
    EXPECT_EQ(uitest::Text(page, Matrices::IDC_UNASSIGNED_OUTPUTS), "There are 5 unassigned Probel outputs");
    EXPECT_TRUE(uitest::ShowsWholeText(uitest::Item(page, Matrices::IDC_UNASSIGNED_INPUTS)));
    EXPECT_TRUE(uitest::ShowsWholeText(uitest::Item(page, Matrices::IDC_UNASSIGNED_OUTPUTS)));
    EXPECT_FALSE(uitest::Visible(page, Matrices::IDC_MATRIX_ID)) << "protocol 22 has no Probel matrix ID";
    script.Dialog(Edit::IDD, [](CDialog& d) {
      EXPECT_EQ(uitest::Text(&d), "Add Matrix");
      EXPECT_EQ(uitest::Text(d, Edit::IDC_NAME), "Matrix 5");
      EXPECT_EQ(uitest::Text(d, Edit::IDC_INPUT_COUNT), "9");
      // The upper bound counts every port on page 1, 4 + 9 inputs and 2 + 5 outputs, since the
      // dialog can also take values that other matrices hold. The input count above starts at the
      // nine unassigned ones.
      EXPECT_EQ(uitest::Text(d, Edit::IDC_SIZE_LABEL), "Please specify matrix size from 2x1 to 13x7:");
      EXPECT_TRUE(uitest::LayoutFaults(d).empty());
      Shot(d, "probel-matrix-add.png");
      uitest::Click(d, IDCANCEL);
    });
    uitest::Click(page, Matrices::IDC_ADD);
    EXPECT_EQ(page.GetList().GetItemCount(), 2);
    // The menu choice is queued before the right click, because the popup runs modally inside that
    // click.
    script.Menu(Matrices::ID_ADD_MULTIPLE);
    uitest::ClickAt(&page.GetList(), CellPoint(page.GetList(), 0, 2), uitest::Button::Right);
    uitest::Drain();
    EXPECT_TRUE(bAsked);
    EXPECT_EQ(Cells(page.GetList(), 6),
              (std::vector<std::string>{"Matrix 4|0|2|1|0|0", "Matrix 3|0|2|1|0|0", "Matrix 5|3|4|2|0|0",
                                        "Matrix 6|4|5|3|0|0"}));
    // The group disappears once no input and no output is left over.
    EXPECT_FALSE(uitest::Visible(page, Matrices::IDC_UNASSIGNED_GROUP));
    Shot(sheet, "probel-matrices.png");
    uitest::Click(sheet, ID_WIZFINISH);
  });
  EXPECT_EQ(Names(m_configured), (std::vector<std::string>{"Matrix 4", "Matrix 3", "Matrix 5", "Matrix 6"}));
  // The ports are dealt in ascending order after the four already taken: Matrix 5 gets stored
  // inputs 4 to 7 and Matrix 6 gets 8 to 12. Of the outputs, Matrix 5 gets 2 and 3, and Matrix 6
  // gets 4 to 6.
  EXPECT_EQ(InputsOf(*m_configured.GetMatrix(2)), Range(4, 7));
  EXPECT_EQ(InputsOf(*m_configured.GetMatrix(3)), Range(8, 12));
  EXPECT_EQ(OutputsOf(*m_configured.GetMatrix(3)), Range(4, 6));
  EXPECT_EQ(m_configured.GetMatrix(3)->GetMatrixSize()->GetInputs(), 5);
  EXPECT_EQ(m_configured.GetMatrix(3)->GetOutputMonitoringLevel(), 0);
  EXPECT_EQ(m_configured.GetMappingOption(), 0);
}

TEST_F(ProbelMappingTest, LevelsClimbFromTheStartingLevelAndStopAtFifteen) {
  // Four matrices from level 14 would run 14, 15, 16, 17. Anything above 15 is held at 15, so
  // several matrices may share the last level.
  Matrices::SetMultipleMatricesPrompt([](CWnd*, ProbelMultipleMatrices& request) {
    request.Deal(4);
    request.nStartLevel = 14;
    return TRUE;
  });
  Run(24, [&](CPindralMappingSheet& sheet, uitest::ModalScript& script) {
    AddRange(sheet.GetPortsPage(), true, "1-8");
    AddRange(sheet.GetPortsPage(), false, "1-4");
    Next(sheet);
    Matrices& page = sheet.GetMatricesPage();
    EXPECT_TRUE(uitest::Visible(page, Matrices::IDC_MATRIX_ID));
    script.Menu(Matrices::ID_ADD_MULTIPLE);
    // The list has no rows yet, so there is no cell to aim at; a fixed point in its empty area
    // opens the same menu.
    uitest::ClickAt(&page.GetList(), CPoint(40, 60), uitest::Button::Right);
    uitest::Drain();
    std::vector<std::string> levels;
    for (int row = 0; row < page.GetList().GetItemCount(); ++row)
      levels.push_back(page.GetList().GetItemText(row, 1).GetString());
    EXPECT_EQ(levels, (std::vector<std::string>{"14", "15", "15", "15"}));
    // The Probel matrix ID is offered under protocol 24, and Finish stores it as the mapping
    // option of the whole set rather than in a matrix.
    uitest::PickCombo(page, Matrices::IDC_MATRIX_ID, "5");
    uitest::Click(sheet, ID_WIZFINISH);
  });
  ASSERT_EQ(m_configured.GetCount(), 4);
  EXPECT_EQ(m_configured.GetMatrix(1)->GetComponent(0)->GetLevel(), 15);
  EXPECT_EQ(m_configured.GetMappingOption(), 5);
}

TEST_F(ProbelMappingTest, FinishChecksTheRowsBackDoesNotAndCancelKeepsTheMatrices) {
  m_configured.AddMatrix(MakeMatrix("Studio", {0, 1}, {0}));
  m_configured.AddMatrix(MakeMatrix("Booth", {2, 3}, {1}));
  // Cancel after deleting a row keeps both.
  Run(22, [&](CPindralMappingSheet& sheet, uitest::ModalScript& script) {
    // No ranges need typing: the port lists come from the configured matrices, which is enough to
    // pass the check on page 1.
    Next(sheet);
    Matrices& page = sheet.GetMatricesPage();
    SelectMatrix(page, 1);
    script.MessageBox("Delete Matrix", "You are about to delete a matrix.\nAre you sure you want to continue?", IDYES);
    uitest::Click(page, Matrices::IDC_DELETE);
    uitest::Click(sheet, IDCANCEL);
  });
  // The page deletes from its own working rows, so the configured matrices are unchanged until
  // Finish succeeds.
  EXPECT_EQ(Names(m_configured), (std::vector<std::string>{"Studio", "Booth"}));

  Run(22, [&](CPindralMappingSheet& sheet, uitest::ModalScript& script) {
    Ports& ports = sheet.GetPortsPage();
    Next(sheet);
    Matrices& page = sheet.GetMatricesPage();
    script.MessageBox("Delete Matrix", "You are about to delete all matrices.\nAre you sure you want to continue?",
                      IDYES);
    uitest::Click(page, Matrices::IDC_DELETE_ALL);
    script.MessageBox("Pindral Physical Map - Invalid Data", "Please provide at least one matrix of 2x1 or larger.",
                      IDOK);
    // With no rows left Finish is refused and the matrices page stays active.
    uitest::Click(sheet, ID_WIZFINISH);
    EXPECT_EQ(sheet.GetActivePage(), &page);
    // Back shows nothing, whatever the rows.
    uitest::Click(sheet, ID_WIZBACK);
    EXPECT_EQ(sheet.GetActivePage(), &ports);
    uitest::Click(sheet, IDCANCEL);
  });
  EXPECT_EQ(m_configured.GetCount(), 2);

  // A row whose outputs went on page 1 blocks Finish; deleting it lets the
  // rest through and its matrix goes.
  Run(22, [&](CPindralMappingSheet& sheet, uitest::ModalScript& script) {
    Ports& ports = sheet.GetPortsPage();
    // The second listed output is Booth's only one. Removing it on page 1 leaves Booth in the list
    // as a 2x0 row, which is below the minimum.
    uitest::PickList(ports, Ports::IDC_OUTPUTS, 1);
    uitest::Click(ports, Ports::IDC_OUTPUT_DELETE);
    Next(sheet);
    Matrices& page = sheet.GetMatricesPage();
    EXPECT_EQ(Cells(page.GetList(), 4), (std::vector<std::string>{"Studio|0|2|1", "Booth|0|2|0"}));
    script.MessageBox("Pindral Physical Map - Invalid Data",
                      "One or more matrices have an invalid size.  Note that a matrix size must be at least 2x1 or "
                      "larger.",
                      IDOK);
    uitest::Click(sheet, ID_WIZFINISH);
    SelectMatrix(page, 1);
    script.MessageBox("Delete Matrix", "", IDYES);
    uitest::Click(page, Matrices::IDC_DELETE);
    // Deleting Booth frees its inputs, listed as 3 and 4. Unassigned ports merely raise this
    // notice and do not stop Finish, unlike a row of invalid size.
    script.MessageBox("Pindral Physical Map",
                      "There are Probel's inputs and/or outputs that are not assigned to a\nTolvan matrix. These "
                      "unassigned inputs and/or outputs will not be stored.",
                      IDOK);
    uitest::Click(sheet, ID_WIZFINISH);
  });
  EXPECT_EQ(Names(m_configured), std::vector<std::string>{"Studio"});
}

TEST_F(ProbelMappingTest, NameAndLevelEditedInTheListReachTheMatrix) {
  m_configured.AddMatrix(MakeMatrix("Studio", {0, 1}, {0}));
  Run(24, [&](CPindralMappingSheet& sheet, uitest::ModalScript&) {
    Next(sheet);
    Matrices& page = sheet.GetMatricesPage();
    CMatrixListCtrl& list = page.GetList();
    // A click on the name cell opens the in-place editor, which is one shared edit control and is
    // therefore fetched through its class, not through the list.
    uitest::ClickAt(&list, CellPoint(list, 0, 0));
    uitest::Drain();
    uitest::Type(CInPlaceEditEx::GetShared(), "Desk");
    // The new text is taken over when the editor loses focus, so focus moves to a neighbouring
    // button before the next cell is opened. The level drop-down below needs the same step.
    uitest::Item(page, Matrices::IDC_PROBEL_VIEW)->SetFocus();
    uitest::Drain();
    uitest::ClickAt(&list, CellPoint(list, 0, 1));
    uitest::Drain();
    // Here the editor is a drop-down that is a child of the list, so it is looked up in the list
    // by its editor id.
    uitest::PickCombo(list, CMatrixListCtrl::kEditorID, "7");
    uitest::Item(page, Matrices::IDC_PROBEL_VIEW)->SetFocus();
    uitest::Drain();
    EXPECT_EQ(Cells(list, 2), std::vector<std::string>{"Desk|7"});
    uitest::Click(sheet, ID_WIZFINISH);
  });
  ASSERT_EQ(m_configured.GetCount(), 1);
  EXPECT_EQ(m_configured.GetMatrix(0)->GetComponent(0)->GetName(), "Desk");
  EXPECT_EQ(m_configured.GetMatrix(0)->GetComponent(0)->GetLevel(), 7);
}

TEST_F(ProbelMappingTest, CopyingTheDetectedMapsReplacesTheRowsAndThePortLists) {
  // Page 1 shows level 3, the old matrix's; the detected map has a level-0
  // input, which must stay on level 0.
  m_configured.AddMatrix(MakeMatrix("Old", {0, 1}, {0}));
  m_configured.GetMatrix(0)->SetOutputMonitoringLevel(3);
  // The values read as 0-6, 2-7 and 2-8 for the inputs and 2-5 for the output: 8198 is 2 * 4096 +
  // 6, and one is added for display.
  m_detected.AddMatrix(MakeMatrix("Found", {5, 8198, 8199}, {8196}));
  m_detected.GetMatrix(0)->SetOutputMonitoringLevel(2);
  Run(24, [&](CPindralMappingSheet& sheet, uitest::ModalScript& script) {
    Ports& ports = sheet.GetPortsPage();
    Next(sheet);
    Matrices& page = sheet.GetMatricesPage();
    ASSERT_TRUE(uitest::Visible(page, Matrices::IDC_COPY_DETECTED));
    script.Dialog(View::IDD, [](CDialog& d) {
      EXPECT_EQ(uitest::Text(&d), "Detected Probel Maps");
      auto* inputs = static_cast<CListCtrl*>(uitest::Item(d, View::IDC_INPUT_MAPS));
      EXPECT_EQ(Cells(*inputs, 4),
                (std::vector<std::string>{"0-6|Input 1|0|Found", "2-7|Input 2|0|Found", "2-8|Input 3|0|Found"}));
      uitest::Click(d, IDOK);
    });
    uitest::Click(page, Matrices::IDC_VIEW_DETECTED);
    script.MessageBox("Detected Maps",
                      "Warning!  This will copy the detected maps to\nthe configured maps.  Do you want to continue?",
                      IDYES);
    uitest::Click(page, Matrices::IDC_COPY_DETECTED);
    // The row for "Old" is gone, so copying replaces the rows and does not append to them.
    EXPECT_EQ(Cells(page.GetList(), 4), std::vector<std::string>{"Found|0|3|1"});
    // Page 1 is refilled too, and each value keeps its own level: the first input stays on 0 while
    // the page's level list moves to 2, the detected matrix's level.
    EXPECT_EQ(Items(ports, Ports::IDC_INPUTS), (std::vector<std::string>{"0-6", "2-7", "2-8"}));
    EXPECT_EQ(Items(ports, Ports::IDC_OUTPUTS), std::vector<std::string>{"2-5"});
    EXPECT_EQ(uitest::Text(ports, Ports::IDC_INPUT_LEVEL), "2");
    uitest::Click(sheet, ID_WIZFINISH);
  });
  EXPECT_EQ(Names(m_configured), std::vector<std::string>{"Found"});
  EXPECT_EQ(InputsOf(*m_configured.GetMatrix(0)), (std::vector<WORD>{5, 8198, 8199}));
}

TEST_F(ProbelMappingTest, TheMapViewListsUnusedInputsWithDashesSortedByValue) {
  // The order is reversed on purpose: Input 1 holds stored 2, listed as 3, and Input 2 holds
  // stored 0, listed as 1. A view sorted by port would look different from one sorted by Probel
  // value.
  m_configured.AddMatrix(MakeMatrix("A", {2, 0}, {0}));
  Run(22, [&](CPindralMappingSheet& sheet, uitest::ModalScript& script) {
    AddRange(sheet.GetPortsPage(), true, "2");
    Next(sheet);
    Matrices& page = sheet.GetMatricesPage();
    EXPECT_EQ(uitest::Text(page, Matrices::IDC_UNASSIGNED_INPUTS), "There is one unassigned Probel input");
    // OK is pressed with nothing selected, so the unassigned input 2 is still there for the map
    // view that follows.
    script.Dialog(CListBoxDialog::IDD, [](CDialog& d) {
      EXPECT_EQ(uitest::Text(&d), "Unassign Probel Inputs");
      uitest::Click(d, IDOK);
    });
    uitest::Click(page, Matrices::IDC_VIEW_INPUTS);
    script.Dialog(View::IDD, [](CDialog& d) {
      EXPECT_EQ(uitest::Text(&d), "Probel Map View");
      EXPECT_FALSE(uitest::Visible(d, View::IDC_LEVEL_LABEL));
      auto* inputs = static_cast<CListCtrl*>(uitest::Item(d, View::IDC_INPUT_MAPS));
      EXPECT_EQ(Cells(*inputs, 4),
                (std::vector<std::string>{"1|Input 2|0|A", "2|---|---|---", "3|Input 1|0|A"}));
      EXPECT_TRUE(uitest::LayoutFaults(d).empty());
      Shot(d, "probel-map-view.png");
      uitest::Click(d, IDOK);
    });
    uitest::Click(page, Matrices::IDC_PROBEL_VIEW);
    // Clearing drops the unassigned input from page 1 as well, and leaves 1 and 3 because matrix A
    // uses them.
    uitest::Click(page, Matrices::IDC_CLEAR_INPUTS);
    EXPECT_FALSE(uitest::Visible(page, Matrices::IDC_UNASSIGNED_GROUP));
    EXPECT_EQ(Items(sheet.GetPortsPage(), Ports::IDC_INPUTS), (std::vector<std::string>{"1", "3"}));
    uitest::Click(sheet, ID_WIZFINISH);
  });
}

// ---- the matrix edit dialog

// Probel inputs 1-8 (stored 0-7); A holds 1-4, B 5-8.
class ProbelExchangeTest : public ProbelMappingTest {
 protected:
  void SetUp() override {
    ProbelMappingTest::SetUp();
    // The eight inputs are split evenly with none free, so whatever A gains has to come from B or
    // from another port of A.
    m_a = MakeRow(1, "A", Range(0, 3));
    m_b = MakeRow(2, "B", Range(4, 7));
  }
  static std::unique_ptr<CMatrixDisplayInfo> MakeRow(int id, const char* name, const std::vector<WORD>& inputs) {
    auto row = std::make_unique<CMatrixDisplayInfo>();
    row->InitSingleComponent(name);
    row->SetRowID(id);
    CNX_Component* c = row->GetComponentManager()->GetComponent(0);
    c->SetName(name);
    c->SetInputMappings(inputs, std::vector<WORD>(inputs.size(), 0));
    // One output is enough to make each row a valid 4x1, so a test that presses OK is judged on
    // the inputs alone.
    c->SetOutputMappings({0}, {0});
    // The row keeps an input map and count of its own beside the component's mapping; both are set
    // from the same list so that they agree when the dialog opens.
    row->SetInputMap(inputs, std::vector<WORD>(inputs.size(), 0));
    row->SetInputCount(static_cast<int>(inputs.size()));
    return row;
  }
  static std::vector<WORD> Ins(const CMatrixDisplayInfo& row) {
    std::vector<WORD> ports, boards;
    row.GetComponentManager()->GetComponent(0)->GetInputMapping(ports, boards);
    return ports;
  }
  // Edits A; the action drives the dialog.
  void EditA(const std::function<void(CDialog&, uitest::ModalScript&)>& action) {
    // The dialog works with plain pointers to the fixture's rows, which live longer than this
    // local dialog.
    Edit dlg(m_a.get(), 22, nullptr);
    dlg.SetProbelLists(Range(0, 7), {0});
    // B is handed over as well because OK may change it: taking one of its values writes A's old
    // value into B.
    dlg.SetRows({m_a.get(), m_b.get()});
    uitest::ModalScript script;
    script.Dialog(Edit::IDD, [&](CDialog& d) { action(d, script); });
    dlg.DoModal();
  }
  static CListCtrl& PortList(CDialog& d) { return *static_cast<CListCtrl*>(uitest::Item(d, Edit::IDC_INPUT_PORTS)); }
  // Chooses a Probel input for a port in the list's drop-down.
  static void Choose(CDialog& d, int row, const char* text) {
    CListCtrl& list = PortList(d);
    uitest::ClickAt(&list, CellPoint(list, row, 1));
    uitest::Drain();
    uitest::PickCombo(list, CMatrixListCtrl::kEditorID, text);
    // Leaving the drop-down is what applies the choice, so focus goes to the name box before the
    // test reads the list or presses OK.
    uitest::Item(d, Edit::IDC_NAME)->SetFocus();
    uitest::Drain();
  }
  // Sets a count as typed and leaves the box.
  static void SetCount(CDialog& d, const char* text) {
    d.SetDlgItemText(Edit::IDC_INPUT_COUNT, text);
    // The text was set without focus. The box must first receive focus, or moving on to the name
    // box would not count as leaving it.
    uitest::Item(d, Edit::IDC_INPUT_COUNT)->SetFocus();
    uitest::Item(d, Edit::IDC_NAME)->SetFocus();
    uitest::Drain();
  }
  std::unique_ptr<CMatrixDisplayInfo> m_a, m_b;
};

TEST_F(ProbelExchangeTest, TakingAValueAnotherMatrixHoldsExchangesTheTwoOnOk) {
  struct Case {
    const char* what;
    std::function<void(CDialog&)> act;
    std::vector<WORD> a, b;
  };
  // Choices are listed numbers, expectations stored ones. Picking "6" gives A's second port 5, and
  // B's second port gets A's old 1 in return. Picking "3" swaps two ports inside A. Growing to
  // five takes 4 from B with nothing to give back, so B's first port becomes 0xFFFF, unmapped;
  // shrinking again before OK returns the 4 to its place.
  const Case cases[] = {
      {"A's second input takes 6", [](CDialog& d) { Choose(d, 1, "6"); }, {0, 5, 2, 3}, {4, 1, 6, 7}},
      {"A's first input takes 3", [](CDialog& d) { Choose(d, 0, "3"); }, {2, 1, 0, 3}, {4, 5, 6, 7}},
      {"A grows to 5", [](CDialog& d) { SetCount(d, "5"); }, {0, 1, 2, 3, 4}, {0xFFFF, 5, 6, 7}},
      {"A grows to 5 and shrinks back",
       [](CDialog& d) {
         SetCount(d, "5");
         SetCount(d, "4");
       },
       {0, 1, 2, 3},
       {4, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Builds both rows anew, because OK in the case before has written its exchange into them.
    SetUp();
    EditA([&](CDialog& d, uitest::ModalScript&) {
      c.act(d);
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(Ins(*m_a), c.a);
    // B is compared too, since a value that is merely copied to A would leave it held twice.
    EXPECT_EQ(Ins(*m_b), c.b);
  }
}

TEST_F(ProbelExchangeTest, CountsAndOffsetsAreHeldToTheirRanges) {
  EditA([&](CDialog& d, uitest::ModalScript& script) {
    EXPECT_EQ(Cells(PortList(d), 2)[0], "Input 1|1");
    d.SetDlgItemText(Edit::IDC_INPUT_OFFSET, "9000");
    // The limit applies as the text changes, without leaving the box. The offset counts from zero
    // and the port label from one, so 8191 gives "Input 8192".
    EXPECT_EQ(uitest::Text(d, Edit::IDC_INPUT_OFFSET), "8191");
    EXPECT_EQ(Cells(PortList(d), 2)[0], "Input 8192|1");
    d.SetDlgItemText(Edit::IDC_INPUT_COUNT, "99");
    // The count is capped at the eight Probel inputs handed to the dialog, including the four that
    // B holds.
    EXPECT_EQ(uitest::Text(d, Edit::IDC_INPUT_COUNT), "8");
    d.SetDlgItemText(Edit::IDC_INPUT_COUNT, "1");
    // A count of 1 is accepted in the box, because a user may be on the way to typing 12; the
    // minimum is checked on OK, which leaves the dialog open.
    script.MessageBox("Edit Matrix", "Please specify the matrix size at least 2x1 or greater.", IDOK);
    uitest::Click(d, IDOK);
    Shot(d, "probel-matrix-edit.png");
    uitest::Click(d, IDCANCEL);
  });
  // Neither the refused OK nor the Cancel after it may have written to the row.
  EXPECT_EQ(Ins(*m_a), Range(0, 3));
}

// "Color..." shows the matrix's colour on its face, and the colour chosen
// once the colour dialog ends; OK gives it to the matrix.
TEST_F(ProbelExchangeTest, TheColourButtonShowsTheMatrixColourAndTheOneChosen) {
  // Reads one pixel near the left edge at half height, away from a caption in the middle of the
  // button, so that it gives the face colour and not text.
  const auto face = [](CDialog& d) {
    const QImage image = uitest::Grab(*uitest::Item(d, Edit::IDC_COLOR));
    const QColor c = image.pixelColor(6, image.height() / 2);
    return RGB(c.red(), c.green(), c.blue());
  };
  m_a->GetComponentManager()->GetComponent(0)->SetColor(RGB(200, 30, 40));
  EditA([&](CDialog& d, uitest::ModalScript&) {
    EXPECT_EQ(face(d), RGB(200, 30, 40));
    // A second script answers the colour dialog, which opens inside the click while the outer
    // script is still running the edit dialog.
    uitest::ModalScript colour;
    colour.ColorDialog("10E020");
    uitest::Click(d, Edit::IDC_COLOR);
    // Nothing left pending proves that the colour dialog really opened and was answered.
    EXPECT_EQ(colour.Pending(), 0);
    EXPECT_EQ(face(d), RGB(0x10, 0xE0, 0x20));
    Shot(d, "probel-matrix-colour.png");
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(m_a->GetComponentManager()->GetComponent(0)->GetColor(), RGB(0x10, 0xE0, 0x20));
}

// ---- what the gateway receives

TEST_F(ProbelMappingTest, TheMapOfAProtocol22MappingCarriesEachPortsProbelIdAndLevel) {
  Run(22, [&](CPindralMappingSheet& sheet, uitest::ModalScript& script) {
    // These are stored as 0, 1 and 4999, and the output as 6. The input 5000 lies beyond the first
    // 4096 numbers, which makes the map state a level even though protocol 22 offers no level
    // list.
    AddRange(sheet.GetPortsPage(), true, "1,2,5000");
    AddRange(sheet.GetPortsPage(), false, "7");
    Next(sheet);
    // The dialog starts with all unassigned ports, so OK without any edit creates a 3x1 matrix and
    // leaves nothing to warn about on Finish.
    script.Dialog(Edit::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
    uitest::Click(sheet.GetMatricesPage(), Matrices::IDC_ADD);
    uitest::Click(sheet, ID_WIZFINISH);
  });
  ASSERT_EQ(m_configured.GetCount(), 1);
  const std::string path = testenv::MakeTempDir("probel-map") + "/mmatrix.xml";
  CPindralMapXML map(&m_configured);
  // Zero means the file was written; the test stops here otherwise, as the text checks below would
  // have nothing to read.
  ASSERT_EQ(map.WriteMap(path.c_str()), 0);
  std::ifstream in(path);
  const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Probel 5000 is number 904 on level 1: its stored value 4999 splits
  // into 903 and 1.
  for (const char* expected :
       {"<Input Input=\"0\" Level=\"0\" TEMatrixID=\"1\" MatrixID=\"0\" ProbelID=\"0\" ProbelLevel=\"0\" />",
        "<Input Input=\"1\" Level=\"0\" TEMatrixID=\"1\" MatrixID=\"0\" ProbelID=\"1\" ProbelLevel=\"0\" />",
        "<Input Input=\"2\" Level=\"0\" TEMatrixID=\"1\" MatrixID=\"0\" ProbelID=\"903\" ProbelLevel=\"1\" />",
        "<Output Level=\"0\" TEMatrixID=\"1\" MatrixID=\"0\" Output=\"0\" ProbelID=\"6\" ProbelLevel=\"0\" />"})
    EXPECT_NE(xml.find(expected), std::string::npos) << expected << "\n" << xml;
}

}  // namespace

namespace {

// The prompt the editor installs: the Stravel family's "Add Multiple
// Matrices" with two inputs and one output a matrix at least.
TEST_F(ProbelMappingTest, AddMultipleRunsTheStravelDialogWithTwoInputsAMatrix) {
  ProbelMultipleMatrices request;
  request.nInputs = 9;
  request.nOutputs = 5;
  {
    uitest::ModalScript script;
    script.Dialog(CStravelAddMultipleMatricesDlg::IDD, [](CDialog& d) {
      auto* counts = static_cast<CComboBox*>(uitest::Item(d, CStravelAddMultipleMatricesDlg::IDC_COUNT));
      std::vector<std::string> offered;
      for (int i = 0; i < counts->GetCount(); ++i) {
        CString text;
        counts->GetLBText(i, text);
        offered.push_back(text.GetString());
      }
      // The choice starts at 2, since one matrix is not several, and ends at 4, since nine inputs
      // at two a matrix allow no more.
      EXPECT_EQ(offered, (std::vector<std::string>{"2", "3", "4"}));
      uitest::PickCombo(d, CStravelAddMultipleMatricesDlg::IDC_COUNT, "2");
      uitest::Click(d, IDOK);
    });
    ASSERT_TRUE(RunProbelMultipleMatrices(nullptr, request));
  }
  // The dialog's result must match the dealing the wizard relies on: every port is used, and the
  // remainder goes to the later matrix.
  EXPECT_EQ(request.inputs, (std::vector<int>{4, 5}));
  EXPECT_EQ(request.outputs, (std::vector<int>{2, 3}));
  uitest::ModalScript cancel;
  cancel.Dialog(CStravelAddMultipleMatricesDlg::IDD, [](CDialog& d) { uitest::Click(d, IDCANCEL); });
  // Cancel has to come back as FALSE, which is how the caller knows that no matrices are to be
  // added.
  EXPECT_FALSE(RunProbelMultipleMatrices(nullptr, request));
}

}  // namespace
