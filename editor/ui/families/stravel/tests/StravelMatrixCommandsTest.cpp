// The Configured Matrices page's matrix commands as a user drives them on a
// fixture frame with a small definitions document of the test's own: Add
// Matrix (both layouts, the lists, the name filter, the OK checks), Add
// Multiple Matrices, the row builders and their cards, Delete and Delete
// All, Assign and Unassign, the card settings, Change Format with the card
// selection, Dual Output and the physicals dialog; then the frame as OK
// writes it and as it is stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/ui/families/stravel/StravelNewMatrix.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/families/stravel/IONodeGrid.h"
#include "editor/ui/families/stravel/StravelAddMatrix.h"
#include "editor/ui/families/stravel/StravelAddMultipleMatricesDlg.h"
#include "editor/ui/families/stravel/StravelCardSel.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/families/stravel/StravelFrameEditing.h"
#include "editor/ui/families/stravel/StravelIOCardPhysicals.h"
#include "editor/ui/families/stravel/StravelMatrixPage.h"
#include "editor/ui/families/stravel/StravelMonitorPage.h"
#include "editor/ui/families/stravel/StravelSlotMap.h"
#include "editor/ui/families/stravel/tests/StudioFrame.h"
#include "editor/widgets/WarningDlg.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace matrixcommandstest {

using Sheet = CStravelEditSheet;
using Page = CStravelMatrixPage;
using AddDlg = CStravelAddMatrix;

// The test's definitions: plain, option-taking, dual-output, TDM and
// multiviewer modules of a few classes, a module without inputs, and the
// plug-ins (1 analog video, 2 prescaler, 3 DX, 4 MX).
const char* const kDefinitions = R"(<?xml version="1.0" encoding="UTF-8"?>
<SV-HELPER>
  <Modules>
    <Module Id="24" Name="HD-IN" Group="1"><Parameter Name="Type" Value="1"/><Parameter Name="Class" Value="HD/SD"/><Parameter Name="Inputs" Value="8"/></Module>
    <Module Id="34" Name="HD-OUT" Group="2"><Parameter Name="Type" Value="0"/><Parameter Name="Class" Value="HD/SD"/><Parameter Name="Outputs" Value="8"/><Parameter Name="SupportDual" Value="1"/></Module>
    <Module Id="93" Name="HD-DO" Group="2"><Parameter Name="Type" Value="0"/><Parameter Name="Class" Value="HD/SD"/><Parameter Name="Outputs" Value="8"/><Parameter Name="DualOutput" Value="1"/><Parameter Name="SupportDual" Value="1"/></Module>
    <Module Id="83" Name="HD-IN+OPT" Group="1"><Parameter Name="Type" Value="1"/><Parameter Name="Class" Value="HD/SD"/><Parameter Name="Inputs" Value="8"/><Parameter Name="AudioInputs" Value="16"/><Parameter Name="SupportOptions" Value="1"/></Module>
    <Module Id="88" Name="HD-OUT+OPT" Group="2"><Parameter Name="Type" Value="0"/><Parameter Name="Class" Value="HD/SD"/><Parameter Name="Outputs" Value="8"/><Parameter Name="AudioOutputs" Value="16"/><Parameter Name="SupportOptions" Value="1"/></Module>
    <Module Id="104" Name="HD-IN+PLO" Group="1"><Parameter Name="Type" Value="1"/><Parameter Name="Class" Value="HD/SD"/><Parameter Name="Inputs" Value="8"/><Parameter Name="AudioInputs" Value="16"/><Parameter Name="SupportOptions" Value="1"/></Module>
    <Module Id="21" Name="SD-IN" Group="1"><Parameter Name="Type" Value="1"/><Parameter Name="Class" Value="SD"/><Parameter Name="Inputs" Value="8"/></Module>
    <Module Id="31" Name="SD-OUT" Group="2"><Parameter Name="Type" Value="0"/><Parameter Name="Class" Value="SD"/><Parameter Name="Outputs" Value="8"/></Module>
    <Module Id="70" Name="AES-TDM-IN" Group="1"><Parameter Name="Type" Value="1"/><Parameter Name="Class" Value="AES"/><Parameter Name="Inputs" Value="32"/><Parameter Name="TDMCard" Value="1"/></Module>
    <Module Id="71" Name="AES-TDM-OUT" Group="2"><Parameter Name="Type" Value="0"/><Parameter Name="Class" Value="AES"/><Parameter Name="Outputs" Value="32"/><Parameter Name="TDMCard" Value="1"/></Module>
    <Module Id="72" Name="AES-TDM-IN+" Group="1"><Parameter Name="Type" Value="1"/><Parameter Name="Class" Value="AES"/><Parameter Name="Inputs" Value="32"/><Parameter Name="AudioInputs" Value="32"/><Parameter Name="TDMCard" Value="1"/><Parameter Name="SupportOptions" Value="1"/></Module>
    <Module Id="26" Name="OPT-IN" Group="1"><Parameter Name="Type" Value="1"/><Parameter Name="Class" Value="Optical"/></Module>
    <Module Id="36" Name="OPT-OUT" Group="2"><Parameter Name="Type" Value="0"/><Parameter Name="Class" Value="Optical"/><Parameter Name="Outputs" Value="8"/></Module>
    <Module Id="56" Name="PALLASTO" Group="2"><Parameter Name="Type" Value="0"/><Parameter Name="Class" Value="PALLASTO"/><Parameter Name="Outputs" Value="16"/><Parameter Name="AudioOutputs" Value="32"/><Parameter Name="Mode" Value="1"/></Module>
    <Module Id="57" Name="PALLASTO-S" Group="2"><Parameter Name="Type" Value="0"/><Parameter Name="Class" Value="PALLASTO"/><Parameter Name="Outputs" Value="16"/><Parameter Name="AudioOutputs" Value="32"/><Parameter Name="Mode" Value="0"/></Module>
  </Modules>
  <SyncReferenceTypes><Sync Id="0" Name="NTSC" TimeDelay="1A4"/></SyncReferenceTypes>
  <Submodules>
    <Submodule ProductId="1" Name="SV-AVO" Description="Analog Video" Input="1" Output="0" Count="1"><Instance Value="0" Name="HD/SD"/></Submodule>
    <Submodule ProductId="2" Name="SV-PS" Description="Prescaler" Input="1" Output="0" Count="1"><Instance Value="0" Name="HD/SD"/></Submodule>
    <Submodule ProductId="3" Name="SV-DX" Description="DX" Input="1" Output="0" Count="1"><Instance Value="0" Name="HD/SD"/></Submodule>
    <Submodule ProductId="4" Name="SV-MX" Description="MX" Input="0" Output="1" Count="2"><Instance Value="0" Name="HD/SD"/><Instance Value="1" Name="PALLASTO"/></Submodule>
  </Submodules>
  <OptionCardsMap><Card Name="SV-DX" Value="3"/><Card Name="SV-MX" Value="4"/></OptionCardsMap>
</SV-HELPER>
)";

// A screenshot that cannot be written fails the test but lets it go on.
void Picture(CWnd& wnd, const std::string& name) {
  EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath(name.c_str()).c_str()));
}

// The ID must name an existing combo box of the window: the result of GetDlgItem is cast without a
// check for null or for the control's class. The same holds for List below.
CComboBox& Combo(CWnd& dlg, int id) { return *static_cast<CComboBox*>(dlg.GetDlgItem(id)); }
CListBox& List(CWnd& dlg, int id) { return *static_cast<CListBox*>(dlg.GetDlgItem(id)); }

// Collects the texts in list order, so a comparison with Texts checks the order of the entries as
// well as their content.
std::vector<CString> Entries(CWnd& dlg, int id) {
  std::vector<CString> texts;
  CComboBox& c = Combo(dlg, id);
  for (int i = 0; i < c.GetCount(); ++i) {
    CString t;
    c.GetLBText(i, t);
    texts.push_back(t);
  }
  return texts;
}

std::vector<CString> Texts(std::initializer_list<const char*> items) {
  std::vector<CString> v;
  for (const char* s : items) v.emplace_back(s);
  return v;
}

// Consecutive zero-based slot numbers: Slots(4, 4) gives 4, 5, 6, 7. The dialogs show slots
// counted from one, so "Slot 17" in a combo box is slot 16 here.
std::vector<WORD> Slots(int first, int count) {
  std::vector<WORD> v;
  for (int i = 0; i < count; ++i) v.push_back(static_cast<WORD>(first + i));
  return v;
}

// A test first queues its answers in a ModalScript, with OnPage for the sheet and AddMatrix for
// the dialog, and then starts the modal edit with Run. The queued actions run inside that call,
// while the sheet is open.
class StravelMatrixCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    m_folder = testenv::MakeTempDir("stravelcommands");
    m_context.SetDatabasePath(m_folder + "/studio.da4");
    m_definitions = m_folder + "/definitions.xml";
    // The temporary stream ends with this statement, which flushes and closes the file before a
    // test loads it.
    std::ofstream(m_definitions) << kDefinitions;
    m_frame = stravel_ui_test::NewStudioFrame();
    // The studio frame's own matrices are removed so that the rows a test adds start at index 0.
    m_frame->GetMatrixManager()->RemoveAll();
    m_list.AddDevice(m_frame, TRUE);
    StravelFrameEditAccess access;
    access.getDeviceList = [this] { return &m_list; };
    access.setModified = [this] { ++m_modified; };
    InstallStravelFrameEditor(access);
    // The address warning is off, so ending the sheet with OK needs no answer. The two dual-output
    // warnings are on: a test that joins or splits a pair must script the warning or write 1 under
    // its key. They are written for each test because ticking "don't show" in the warning changes
    // the profile.
    m_app.WriteProfileInt("Stravel", "DisableIPAddressWarn", 1);
    m_app.WriteProfileInt("Stravel", "DisableDualOutputAddWarn", 0);
    m_app.WriteProfileInt("Stravel", "DisableDualOutputRemoveWarn", 0);
  }
  void TearDown() override { EXPECT_TRUE(uitest::VisibleWindows().empty()); }

  // The edit sheet on its matrix page with the test's definitions; the
  // action ends with OK (true) or Cancel.
  void OnPage(const std::function<void(Sheet&, Page&)>& action, uitest::ModalScript& script, bool bOk = false) {
    // The action is captured by value because it runs later, inside Run, when the function object
    // passed here may be gone. A failed ASSERT inside the action returns from the action alone, so
    // the click below still closes the sheet.
    script.Sheet(Sheet::kEditCaption, [this, action, bOk](CWnd& wnd) {
      Sheet& sheet = dynamic_cast<Sheet&>(wnd);
      // From here until the sheet is closed, Card() looks at the working copy. The commands change
      // that copy, and m_frame shows nothing of it before OK.
      m_editing = sheet.GetFrame();
      EXPECT_EQ(sheet.GetXml().LoadHelperDefinitionsFrom(m_definitions.c_str()), 0);
      Page& page = *sheet.GetMatrixPage();
      // The sheet is already open when the test's definitions replace the ones it started with, so
      // the slots are refreshed before the action looks at them.
      page.RefreshSlotToolTips();
      action(sheet, page);
      uitest::Click(sheet, bOk ? IDOK : IDCANCEL);
      m_editing = nullptr;
    });
  }
  // Edit returns once the sheet has closed, so everything must be queued before this call. A
  // pending count of 0 proves that each scripted window really appeared; a missing message box
  // therefore fails the test here.
  void Run(uitest::ModalScript& script) {
    m_frame->Edit(nullptr);
    EXPECT_EQ(script.Pending(), 0);
  }
  // The cards of the sheet's working copy while it is open, else the frame's.
  CNX_AltrivonMatrixCard* Card(int slot, bool input) const {
    // An input card and an output card can share a slot number, so the side is part of the key:
    // slot 20 has one card on each side.
    return (m_editing ? m_editing : m_frame)->GetConfiguredCards()->FindCard(slot, input ? CStravelRouter::kInputCard : CStravelRouter::kOutputCard);
  }
  static std::vector<CMatrixDisplayInfo*> Rows(Page& page) { return page.GetRows(); }
  static CMatrixDisplayInfo* RowNamed(Page& page, const char* name) {
    // Returns the first row with exactly this name, or null. Tests use the null to show that a row
    // is gone.
    for (CMatrixDisplayInfo* r : page.GetRows())
      if (r->GetName() == name) return r;
    return nullptr;
  }
  static std::vector<CString> ComponentNames(const CMatrixDisplayInfo& row) {
    std::vector<CString> names;
    for (int i = 0; i < row.GetComponentManager()->GetCount(); ++i)
      names.push_back(row.GetComponentManager()->GetComponent(i)->GetName());
    return names;
  }
  // Fills the Add Matrix dialog: type, format, then the physical counts by
  // their texts, manual cards when given, and OK.
  struct AddChoice {
    // A null text or an empty list leaves the dialog's own choice in place. Type and format are
    // picked on each call, so their defaults stand for a plain HD-SDI matrix.
    const char* type = "WB";
    const char* format = "HD-SDI";
    const char* name = nullptr;
    const char* inputs = nullptr;
    const char* outputs = nullptr;
    const char* inputCard = nullptr;
    const char* outputCard = nullptr;
    std::vector<int> inputPlugins;
    std::vector<int> outputPlugins;
    const char* audio = nullptr;
    const char* independent = nullptr;
    const char* pallastoModules = nullptr;
    bool link = false;
    bool ok = true;
  };
  static void Fill(CDialog& dlg, const AddChoice& c) {
    // The order follows how the dialog rebuilds its lists. The type decides which formats are
    // offered, the format and the card decide how many inputs a slot has, and the audio type
    // decides whether counts are pairs or channels. The counts come after these because an earlier
    // pick could be lost when its list is refilled.
    uitest::PickCombo(dlg, AddDlg::IDC_MATRIX_TYPE, c.type);
    uitest::PickCombo(dlg, AddDlg::IDC_FORMAT, c.format);
    if (c.name) uitest::Retype(dlg, AddDlg::IDC_NAME, c.name);
    if (c.inputCard || c.outputCard || !c.inputPlugins.empty() || !c.outputPlugins.empty()) {
      // Cards and plug-ins are chosen in manual mode, so the switch is clicked before the first of
      // them. Without such a choice the dialog stays on automatic.
      uitest::Click(dlg, AddDlg::IDC_MANUAL);
      if (c.inputCard) uitest::PickCombo(dlg, AddDlg::IDC_INPUT_CARD, c.inputCard);
      if (c.outputCard) uitest::PickCombo(dlg, AddDlg::IDC_OUTPUT_CARD, c.outputCard);
      // The numbers are positions in the list box, not product IDs: position 2 is "DX", whose
      // product ID is 3. SetSel adds to the selection, so several plug-ins can be marked.
      for (int i : c.inputPlugins) List(dlg, AddDlg::IDC_INPUT_PLUGINS).SetSel(i, TRUE);
      for (int i : c.outputPlugins) List(dlg, AddDlg::IDC_OUTPUT_PLUGINS).SetSel(i, TRUE);
    }
    if (c.audio) uitest::PickCombo(dlg, AddDlg::IDC_AUDIO_TYPE, c.audio);
    if (c.independent) uitest::PickCombo(dlg, AddDlg::IDC_INDEPENDENT, c.independent);
    if (c.pallastoModules) uitest::PickCombo(dlg, AddDlg::IDC_PALLASTO_COUNT, c.pallastoModules);
    if (c.inputs) uitest::PickCombo(dlg, AddDlg::IDC_PHYS_IN, c.inputs);
    if (c.outputs) uitest::PickCombo(dlg, AddDlg::IDC_PHYS_OUT, c.outputs);
    if (c.link) uitest::Tick(dlg, AddDlg::IDC_LINK_MONITOR, true);
    if (c.ok) uitest::Click(dlg, IDOK);
  }
  void AddMatrix(uitest::ModalScript& script, const AddChoice& c) {
    // Queues the answers only; the dialog opens when the page's add command runs. The choice is
    // copied, so the caller may reuse or drop its own object.
    script.Dialog(AddDlg::IDD, [c](CDialog& dlg) { Fill(dlg, c); });
  }

  CWinApp m_app{"Sadira"};
  CNX_EditorContextFixture m_context;
  // Must follow m_context: members are destroyed in reverse order, so the scope ends while its
  // context still exists.
  CNX_EditorContextScope m_scope{m_context};
  std::string m_folder;
  std::string m_definitions;
  CNX_DeviceList m_list;
  CStravelRouter* m_frame = nullptr;
  // Borrowed from the open sheet and null otherwise. It must be cleared when the sheet closes, or
  // Card() would read a frame that may no longer exist.
  CStravelRouter* m_editing = nullptr;
  int m_modified = 0;
};

// ---------------------------------------------------------------------------
// The user's flow first

TEST_F(StravelMatrixCommandsTest, AddCamerasMatrixOkAndTheStoredFrameKeepsIt) {
  uitest::ModalScript script;
  // The page action is queued before the dialog although it is the one that opens it. The click on
  // Add returns after the dialog has closed, so the checks below it already see the new row.
  OnPage(
      [&](Sheet&, Page& page) {
        uitest::Click(page, Page::IDC_ADD);
        EXPECT_EQ(page.GetList().GetItemCount(), 1);
        EXPECT_EQ(page.GetList().GetItemText(0, 1), "Cameras");
        EXPECT_EQ(uitest::Text(page, Page::IDC_ROW_NAME), "Cameras");
        // 32 inputs on modules with 8 each take 4 cards; the output side works out the same.
        EXPECT_EQ(uitest::Text(page, Page::IDC_INPUT_COUNT), "4 cards");
        EXPECT_EQ(uitest::Text(page, Page::IDC_OUTPUT_COUNT), "4 cards");
        EXPECT_EQ(page.GetSlotMap().Inputs().FindNodeByValue(0)->m_strCaption, "HD-SDI");
        Picture(*page.GetParent(), "stravel-add-cameras.png");
      },
      script, true);
  script.Dialog(AddDlg::IDD, [](CDialog& dlg) {
    EXPECT_TRUE(uitest::LayoutFaults(dlg).empty());
    CRect rc;
    dlg.GetWindowRect(&rc);
    // The size asked for, with the window system's border around it.
    EXPECT_NEAR(rc.Width(), AddDlg::kFullWidth, 4);
    EXPECT_NEAR(rc.Height(), AddDlg::kFullHeight, 4);
    Picture(dlg, "stravel-add-matrix-full.png");
    AddChoice c;
    c.name = "Cameras";
    c.inputs = "32";
    c.outputs = "32";
    Fill(dlg, c);
  });
  Run(script);
  ASSERT_EQ(m_frame->GetMatrixManager()->GetCount(), 1);
  // One check for both the edited frame and the reloaded one, so anything lost in storing fails on
  // the second call alone. It returns nothing because the ASSERT macros leave the function with a
  // plain return.
  auto check = [](CStravelRouter& frame) {
    const CNX_Matrix* matrix = frame.GetMatrixManager()->GetMatrix(0);
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->GetMatrixType(), 9);
    const CNX_MatrixSize* size = matrix->GetMatrixSize();
    EXPECT_EQ(size->GetMatrixKind(), 1);
    EXPECT_EQ(size->GetInputs(), 32);
    EXPECT_EQ(size->GetOutputs(), 32);
    std::vector<WORD> ins, outs;
    size->GetInputBoardSlots(ins);
    size->GetOutputBoardSlots(outs);
    // 32 divided by 8 gives four slots, numbered from the first free one: 0 to 3 on both sides.
    EXPECT_EQ(ins, Slots(0, 4));
    EXPECT_EQ(outs, Slots(0, 4));
    ASSERT_EQ(matrix->GetComponentCount(), 1);
    EXPECT_EQ(matrix->GetComponent(0)->GetName(), "Cameras");
    for (int s = 0; s < 4; ++s)
      for (int type : {CStravelRouter::kInputCard, CStravelRouter::kOutputCard}) {
        const CNX_AltrivonMatrixCard* card = frame.GetConfiguredCards()->FindCard(s, type);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->GetCardClass(), 8);
        EXPECT_STREQ(card->GetCardClassDescr(), type == CStravelRouter::kInputCard ? "HD-IN" : "HD-OUT");
      }
    // Slot 4 is the first one behind the matrix. It holds class 15, the class that other tests
    // here find on a slot whose card has been removed.
    EXPECT_EQ(frame.GetConfiguredCards()->FindCard(4, CStravelRouter::kInputCard)->GetCardClass(), 15);
  };
  check(*m_frame);
  // Saved and opened again.
  std::unique_ptr<CStravelRouter> reopened(
      static_cast<CStravelRouter*>(CNX_DownloadableDevice::CreateDevice(CStravelRouter::kTypeCode)));
  // Writes the frame as a stored device record and reads it into a newly created device of the
  // same type, which shares nothing with the original.
  const StoredBytes bytes = stored_test::DeviceBytes(*m_frame);
  LoadFromBytes(bytes, [&](CArchive& ar) { reopened->SerializeDevice(ar); });
  check(*reopened);
}

// ---------------------------------------------------------------------------
// Add Matrix and Add Multiple Matrices

namespace {
// Runs the dialog on given free slots and names; the action fills it.
void RunAddDialog(const CStravelModuleHelper& helper, std::vector<WORD> ins, std::vector<WORD> outs,
                  std::vector<const char*> names, const std::function<void(CDialog&)>& action, AddDlg& dlg,
                  const std::function<void(uitest::ModalScript&)>& more = {}) {
  // Runs the dialog without page or sheet, so the free slots and existing names are handed over
  // directly. There are no monitor matrix names. The caller owns dlg and can read its result after
  // the call.
  CWordArray in, out;
  for (WORD s : ins) in.Add(s);
  for (WORD s : outs) out.Add(s);
  CStringArray rows, monitors;
  for (const char* n : names) rows.Add(n);
  dlg.SetModuleHelper(&helper);
  dlg.SetFreeSlots(in, out);
  dlg.SetMatrixNames(rows);
  dlg.SetMonitorNames(monitors);
  uitest::ModalScript script;
  script.Dialog(AddDlg::IDD, action);
  // Message boxes that the action provokes are queued behind the dialog, since they appear while
  // it is open.
  if (more) more(script);
  dlg.DoModal();
  EXPECT_EQ(script.Pending(), 0);
}
}  // namespace

// Tests the dialogs on their own. The definitions are loaded into an object of the fixture,
// because no edit sheet is there to supply them.
class StravelAddMatrixDialogTest : public StravelMatrixCommandsTest {
 protected:
  void SetUp() override {
    StravelMatrixCommandsTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no dialog is opened without
    // its module definitions.
    ASSERT_EQ(m_xml.LoadHelperDefinitionsFrom(m_definitions.c_str()), 0);
  }
  const CStravelModuleHelper& Helper() { return m_xml.GetModuleHelper(); }
  CStravelXML m_xml;
};

TEST_F(StravelAddMatrixDialogTest, DefaultNamesAndTheNameFilter) {
  // The default number goes on behind the existing ones and does not fill gaps: with 1 and 3 in
  // use the next name is "Matrix 4", not "Matrix 2". Without names it starts at 1.
  const struct {
    std::vector<const char*> names;
    const char* expected;
  } cases[] = {{{"Matrix 1", "Matrix 3"}, "Matrix 4"}, {{"Matrix 1", "Matrix 2"}, "Matrix 3"}, {{}, "Matrix 1"}};
  for (const auto& c : cases) {
    AddDlg dlg(0);
    RunAddDialog(Helper(), Slots(0, 4), Slots(0, 4), c.names, [&](CDialog& d) {
      EXPECT_EQ(uitest::Text(d, AddDlg::IDC_NAME), c.expected);
      uitest::Click(d, IDCANCEL);
    }, dlg);
  }
  // A rejected character goes with one message; a backquote and a control
  // character's neighbours stay.
  AddDlg dlg(0);
  RunAddDialog(Helper(), Slots(0, 4), Slots(0, 4), {}, [&](CDialog& d) {
    // The point is refused while typing: one message, and "Ab" remains. An empty name is refused
    // later, at OK, with a different message, and the dialog stays open until Cancel. The two
    // boxes are queued below in that order.
    uitest::Retype(d, AddDlg::IDC_NAME, "A.b");
    EXPECT_EQ(uitest::Text(d, AddDlg::IDC_NAME), "Ab");
    uitest::Retype(d, AddDlg::IDC_NAME, "Cam`1");
    EXPECT_EQ(uitest::Text(d, AddDlg::IDC_NAME), "Cam`1");
    uitest::Retype(d, AddDlg::IDC_NAME, "");
    uitest::Click(d, IDOK);
    uitest::Click(d, IDCANCEL);
  }, dlg, [](uitest::ModalScript& more) {
    more.MessageBox("Invalid Name", AddDlg::kInvalidNameMessage, IDOK);
    more.MessageBox("Invalid Name", "Please specify a matrix name.", IDOK);
  });
  // The literal holds a tab after "Tab", then "here", the byte 0x80 and an exclamation mark. Those
  // three characters are removed, and the return value says that the name was altered. Called
  // directly, the filter shows no message.
  CString dirty = "Tab\there\x80!";
  EXPECT_TRUE(AddDlg::CleanName(dirty));
  EXPECT_EQ(dirty, "Tabhere");
}

TEST_F(StravelAddMatrixDialogTest, OkChecksKeepTheDialogOpenWithTheirMessages) {
  // One refused OK. A null text stands for a message that is checked by a part of its wording
  // instead of in full.
  struct Case {
    const char* what;
    std::vector<WORD> ins, outs;
    std::function<void(CDialog&)> fill;
    const char* caption;
    const char* text;
  };
  const Case cases[] = {
      {"24 inputs from slot 6", {0, 5, 6}, Slots(0, 8),
       [](CDialog& d) {
         // The free input slots are 0, 5 and 6. "Slot 6" is slot 5, whose inputs are 5 * 8 + 1 =
         // 41 to 48. 24 inputs need three slots, but from there on just 5 and 6 are free, so the
         // count that fits from the first slot fails here.
         uitest::Click(d, AddDlg::IDC_MANUAL);
         uitest::PickCombo(d, AddDlg::IDC_START_IN, "Slot 6 [41 - 48]");
         uitest::PickCombo(d, AddDlg::IDC_PHYS_IN, "24");
       },
       "Invalid Size",
       "For 24 physical inputs, you need 3 input slots.  Please\nchange the physical inputs or the starting input slot."},
      {"dual outputs over a gap", Slots(0, 4), {4, 5, 7, 8},
       [](CDialog& d) {
         // 16 outputs are two modules of 8, and each module takes two slots. Four slots are free,
         // so the number is sufficient; the break between 5 and 7 is what the dialog refuses.
         uitest::Click(d, AddDlg::IDC_MANUAL);
         uitest::PickCombo(d, AddDlg::IDC_OUTPUT_CARD, "HD-DO");
         uitest::PickCombo(d, AddDlg::IDC_PHYS_OUT, "16");
       },
       "Invalid Size",
       "One or more available output slots are not side-by-side pairs to have\ndual output.  Please change the "
       "physical outputs or the starting output slot."},
      {"dual outputs past the free slots", Slots(0, 4), {4, 5, 6},
       [](CDialog& d) {
         // 24 outputs are three modules and so six slots, but three are free. This is refused for
         // the number of slots, with a message of its own, before the question of pairs can
         // matter.
         uitest::Click(d, AddDlg::IDC_MANUAL);
         uitest::PickCombo(d, AddDlg::IDC_OUTPUT_CARD, "HD-DO");
         uitest::PickCombo(d, AddDlg::IDC_PHYS_OUT, "24");
       },
       "Invalid Size", nullptr},
      {"TDM option module without an audio plug-in", Slots(0, 4), Slots(0, 4),
       [](CDialog& d) {
         // The type comes first because it changes the cards on offer. The chosen input module
         // takes options but gets no plug-in here, and a TDM matrix cannot use such a module
         // without its audio plug-in.
         uitest::PickCombo(d, AddDlg::IDC_MATRIX_TYPE, "TDM");
         uitest::Click(d, AddDlg::IDC_MANUAL);
         uitest::PickCombo(d, AddDlg::IDC_INPUT_CARD, "AES-TDM-IN+");
       },
       "Missing Audio Option",
       "IB+ and OB+ modules required to have mux/demux option to operate as a TDM audio matrix.\nPlease select a "
       "SV-DX for input module and a SV-MX for output module."},
  };
  for (const Case& c : cases) {
    AddDlg dlg(0);
    RunAddDialog(Helper(), c.ins, c.outs, {}, [&](CDialog& d) {
      c.fill(d);
      uitest::Click(d, IDOK);
      // A refused OK must leave the dialog on screen. The following Cancel is what ends DoModal;
      // without it the call would not return.
      EXPECT_TRUE(d.IsWindowVisible()) << c.what;
      uitest::Click(d, IDCANCEL);
    }, dlg, [&c](uitest::ModalScript& more) {
      if (c.text) more.MessageBox(c.caption, c.text, IDOK);
      else more.MessageBoxContaining("Dual outputs requires two slots per output module", IDOK);
    });
  }
  // Four side-by-side slots pass, covered slot first in each pair.
  AddDlg dlg(0);
  RunAddDialog(Helper(), Slots(0, 4), Slots(4, 4), {}, [](CDialog& d) {
    uitest::Click(d, AddDlg::IDC_MANUAL);
    uitest::PickCombo(d, AddDlg::IDC_OUTPUT_CARD, "HD-DO");
    uitest::PickCombo(d, AddDlg::IDC_PHYS_OUT, "16");
    uitest::Click(d, IDOK);
  }, dlg);
  // 16 outputs take both pairs, 4/5 and 6/7. The result lists the covered slots too, so four slots
  // are returned for two modules.
  EXPECT_EQ(dlg.GetResult().outputSlots, Slots(4, 4));
}

TEST_F(StravelAddMatrixDialogTest, CountListsTdmStereoAndAModuleWithoutInputs) {
  // Stereo on 32-channel TDM cards shows pairs but keeps channels.
  AddDlg tdm(0);
  // Two slots of 32 channels give at most 64 channels. In stereo the texts show pairs, "16" and
  // "32", while the item data holds 32 and 64. Code that takes the count from the text would get
  // half the channels.
  RunAddDialog(Helper(), Slots(0, 2), Slots(0, 2), {}, [](CDialog& d) {
    uitest::PickCombo(d, AddDlg::IDC_MATRIX_TYPE, "TDM");
    EXPECT_EQ(Entries(d, AddDlg::IDC_FORMAT), Texts({"AES", "Analog Audio"}));
    EXPECT_EQ(uitest::Text(d, AddDlg::IDC_NAME), "Channel A");
    EXPECT_EQ(Entries(d, AddDlg::IDC_PHYS_IN), Texts({"0", "16", "32"}));
    CComboBox& c = Combo(d, AddDlg::IDC_PHYS_IN);
    EXPECT_EQ(c.GetItemData(1), 32u);
    EXPECT_EQ(c.GetItemData(2), 64u);
    EXPECT_EQ(uitest::Text(d, AddDlg::IDC_INDEPENDENT_LABEL), "Number of independent stereo pairs per device?");
    EXPECT_EQ(Entries(d, AddDlg::IDC_INDEPENDENT).size(), 8u);
    EXPECT_TRUE(uitest::Checked(d, AddDlg::IDC_BREAK_PAIRS));
    EXPECT_FALSE(uitest::Visible(d, AddDlg::IDC_LINK_MONITOR));
    // The chain: no audio breakaway, no pairs, no channels.
    uitest::Tick(d, AddDlg::IDC_BREAK_AUDIO, false);
    // Switching audio breakaway off also unticks and disables the pair breakaway that depends on
    // it.
    EXPECT_FALSE(uitest::Checked(d, AddDlg::IDC_BREAK_PAIRS));
    EXPECT_FALSE(uitest::Enabled(d, AddDlg::IDC_BREAK_PAIRS));
    // Mono refills both lists: the independent count goes from 8 pairs to 16 channels, and the
    // physical counts now show channels directly. The pair option gives way to the channel option.
    uitest::PickCombo(d, AddDlg::IDC_AUDIO_TYPE, "Mono");
    EXPECT_EQ(Entries(d, AddDlg::IDC_INDEPENDENT).size(), 16u);
    EXPECT_EQ(Entries(d, AddDlg::IDC_PHYS_IN), Texts({"0", "32", "64"}));
    EXPECT_TRUE(uitest::Checked(d, AddDlg::IDC_BREAK_CHANNELS));
    EXPECT_FALSE(uitest::Visible(d, AddDlg::IDC_BREAK_PAIRS));
    uitest::Click(d, IDCANCEL);
  }, tdm);
  // A module without inputs lists "0" only and takes no input slot.
  AddDlg optical(0);
  RunAddDialog(Helper(), Slots(0, 4), Slots(0, 4), {}, [](CDialog& d) {
    uitest::PickCombo(d, AddDlg::IDC_FORMAT, "Optical");
    // The definition of this module has no input count. That is taken as zero, so the list has the
    // one entry "0" and the result has no input slot, while 16 outputs still take two slots.
    EXPECT_EQ(uitest::Text(d, AddDlg::IDC_INPUT_CARD), "OPT-IN");
    EXPECT_EQ(Entries(d, AddDlg::IDC_PHYS_IN), Texts({"0"}));
    uitest::PickCombo(d, AddDlg::IDC_PHYS_OUT, "16");
    uitest::Click(d, IDOK);
  }, optical);
  EXPECT_TRUE(optical.GetResult().inputSlots.empty());
  EXPECT_EQ(optical.GetResult().outputSlots, Slots(0, 2));
  EXPECT_EQ(optical.GetResult().nFormat, 5);
}

// With the installed module definitions, whose output modules of one class
// carry 8 or 16 outputs: the count lists follow the card that Auto puts back.
TEST_F(StravelAddMatrixDialogTest, AutoAfterAManualCardCountsByTheCardItChooses) {
  CStravelXML installed;
  ASSERT_EQ(installed.LoadHelperDefinitions(), 0);
  AddDlg dlg(0);
  RunAddDialog(installed.GetModuleHelper(), Slots(0, 2), Slots(0, 2), {}, [](CDialog& d) {
    // The automatic card is read rather than named, so the test holds for whichever module the
    // installed definitions put first.
    const CString card = uitest::Text(d, AddDlg::IDC_OUTPUT_CARD);
    EXPECT_EQ(Entries(d, AddDlg::IDC_PHYS_OUT), Texts({"0", "8", "16"}));
    uitest::Click(d, AddDlg::IDC_MANUAL);
    // This module has 16 outputs on a slot, so two slots now count to 32 instead of 16. Going back
    // to automatic must refill the list as well as the card name.
    uitest::PickCombo(d, AddDlg::IDC_OUTPUT_CARD, "SV-HD-DO");
    EXPECT_EQ(Entries(d, AddDlg::IDC_PHYS_OUT), Texts({"0", "16", "32"}));
    uitest::Click(d, AddDlg::IDC_AUTO);
    EXPECT_EQ(uitest::Text(d, AddDlg::IDC_OUTPUT_CARD), card);
    EXPECT_EQ(Entries(d, AddDlg::IDC_PHYS_OUT), Texts({"0", "8", "16"}));
    uitest::Click(d, IDOK);
  }, dlg);
  // No count is picked before OK, so the result is what the refilled list has selected: two slots
  // with 8 outputs each. A list left over from the manual card would give a count the automatic
  // card cannot carry.
  EXPECT_EQ(dlg.GetResult().nPhysicalOutputs, 16);
  EXPECT_EQ(dlg.GetResult().outputSlots, Slots(0, 2));
}

TEST_F(StravelAddMatrixDialogTest, PallastoGroupsAndTheCompactLayout) {
  AddDlg dlg(0);
  // The free output slots are 12 to 19. A module takes four slots in a row from a multiple of
  // four, so the groups are 12 to 15 and 16 to 19, shown as "Slot 13" and "Slot 17", and at most
  // two modules fit.
  RunAddDialog(Helper(), Slots(0, 4), Slots(12, 8), {}, [](CDialog& d) {
    uitest::PickCombo(d, AddDlg::IDC_MATRIX_TYPE, "MultiView");
    // No group starts at 13, 14 or 15.
    EXPECT_EQ(Entries(d, AddDlg::IDC_PALLASTO_START), Texts({"Slot 13", "Slot 17"}));
    EXPECT_EQ(Entries(d, AddDlg::IDC_PALLASTO_COUNT), Texts({"1", "2"}));
    EXPECT_EQ(uitest::Text(d, AddDlg::IDC_INPUT_CARD), "HD-IN+PLO");
    EXPECT_FALSE(uitest::Visible(d, AddDlg::IDC_OUTPUT_CARD));
    EXPECT_FALSE(uitest::Visible(d, AddDlg::IDC_NAME));
    EXPECT_TRUE(uitest::Visible(d, AddDlg::IDC_PALLASTO_COUNT));
    CString caption;
    d.GetWindowText(caption);
    EXPECT_EQ(caption, "Add Pallasto Matrices");
    CRect rc;
    d.GetWindowRect(&rc);
    EXPECT_NEAR(rc.Width(), AddDlg::kCompactWidth, 4);
    EXPECT_TRUE(uitest::LayoutFaults(d).empty());
    Picture(d, "stravel-add-matrix-compact.png");
    // One module is chosen first and then the second group, so the result must be slots 16 to 19
    // rather than the first free ones.
    uitest::PickCombo(d, AddDlg::IDC_PALLASTO_COUNT, "1");
    uitest::PickCombo(d, AddDlg::IDC_PALLASTO_START, "Slot 17");
    uitest::Click(d, IDOK);
  }, dlg);
  EXPECT_EQ(dlg.GetResult().outputSlots, Slots(16, 4));
  EXPECT_EQ(dlg.GetResult().nOutputModule, 56);
  EXPECT_EQ(dlg.GetResult().nSecondOutputModule, 57);
  // The action picks no plug-in; the dialog itself adds this one for the output module.
  EXPECT_EQ(dlg.GetResult().outputPlugins, std::vector<WORD>{4});
  const std::vector<WORD> free = Slots(12, 8);
  // The second argument is an index into the list of free slots, not a slot number. Indexes 1 to 3
  // are slots 13 to 15 and start no group; 0 and 4 are slots 12 and 16.
  for (size_t start : {1u, 2u, 3u}) EXPECT_FALSE(AddDlg::IsPallastoGroup(free, start)) << start;
  EXPECT_TRUE(AddDlg::IsPallastoGroup(free, 0));
  EXPECT_TRUE(AddDlg::IsPallastoGroup(free, 4));
}

TEST_F(StravelAddMatrixDialogTest, AddMultipleMatricesCountsWithAndWithoutOnePerMatrix) {
  // The counts run from 2 to the smaller of the two numbers, but not past 32: 40 and 10 end at 10,
  // 100 and 60 end at 32. With 3 and 1 the smaller number is below 2, so the list stays empty.
  const struct {
    int first, second, onePerMatrix;
    const char* last;
  } cases[] = {{40, 10, 0, "10"}, {100, 60, 0, "32"}, {10, 7, 1, "7"}, {3, 1, 0, nullptr}};
  for (const auto& c : cases) {
    CStravelAddMultipleMatricesDlg dlg;
    dlg.SetCounts(c.first, c.second);
    dlg.m_nOnePerMatrix = c.onePerMatrix;
    uitest::ModalScript script;
    script.Dialog(CStravelAddMultipleMatricesDlg::IDD, [&](CDialog& d) {
      const std::vector<CString> counts = Entries(d, CStravelAddMultipleMatricesDlg::IDC_COUNT);
      if (c.last) {
        ASSERT_FALSE(counts.empty());
        EXPECT_EQ(counts.front(), "2");
        EXPECT_EQ(counts.back(), c.last);
        uitest::PickCombo(d, CStravelAddMultipleMatricesDlg::IDC_COUNT, c.last);
      } else {
        EXPECT_TRUE(counts.empty());
      }
      EXPECT_EQ(Entries(d, CStravelAddMultipleMatricesDlg::IDC_LEVEL).size(), 16u);
      uitest::PickCombo(d, CStravelAddMultipleMatricesDlg::IDC_LEVEL, "3");
      uitest::Tick(d, CStravelAddMultipleMatricesDlg::IDC_SAME_LEVEL, true);
      EXPECT_TRUE(uitest::LayoutFaults(d).empty());
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The shares are whole divisions, and the rest is left over: 100 and 60 over 32 matrices give
    // 3 and 1 each. With an empty list OK is still accepted, and the count and both shares are 0.
    const int d = c.last ? std::atoi(c.last) : 0;
    EXPECT_EQ(dlg.m_nMatrixCount, d);
    EXPECT_EQ(dlg.GetFirstPerMatrix(), d ? c.first / d : 0);
    EXPECT_EQ(dlg.GetSecondPerMatrix(), d ? c.second / d : 0);
    EXPECT_EQ(dlg.m_nStartingLevel, 3);
    EXPECT_EQ(dlg.m_nSameLevel, 1);
  }
}

// ---------------------------------------------------------------------------
// Row builders and their cards

TEST_F(StravelMatrixCommandsTest, TdmChannelsLevelsAndPartitionSchemes) {
  uitest::ModalScript script;
  OnPage(
      [&](Sheet&, Page& page) {
        // Each command opens one Add Matrix dialog. The four answers are queued in the loop at the
        // end, after this action but before Run, so they are in place when the commands are sent.
        for (int i = 0; i < 4; ++i) page.SendMessage(WM_COMMAND, Page::ID_ADD_MATRIX, 0);
        struct Expect {
          const char* name;
          size_t components;
          const char* last;
          int scheme;
        };
        // A stereo pair makes two components and a mono channel one, so 8 pairs and 16 channels
        // both end with 16. The names start at "Channel A", yet the sixteenth is "Channel Q" and
        // not P, so one letter is skipped. A single mono channel takes the name of its row.
        const Expect expected[] = {{"Stereo 1", 2, "Channel B", 6},
                                   {"Stereo 8", 16, "Channel Q", 6},
                                   {"Mono 1", 1, "Mono 1", 0},
                                   {"Mono 16", 16, "Channel Q", 5}};
        for (const Expect& e : expected) {
          CMatrixDisplayInfo* row = RowNamed(page, e.name);
          ASSERT_NE(row, nullptr) << e.name;
          EXPECT_EQ(row->GetMatrixKind(), 2);
          EXPECT_EQ(row->GetFormat(), 2);
          const std::vector<CString> names = ComponentNames(*row);
          EXPECT_EQ(names.size(), e.components) << e.name;
          EXPECT_EQ(names.back(), e.last) << e.name;
          EXPECT_EQ(row->GetPartitionType(), e.scheme) << e.name;
          // One 32-channel slot each side.
          EXPECT_EQ(row->GetInputCount(), 32) << e.name;
        }
        // Breakaway levels: "Mono 16" took the last free levels; a new row
        // that asks for a used level gets none free and so level 0.
        StravelNewMatrix m;
        m.strName = "Late";
        m.nMatrixType = 1;
        m.nLevel = 5;
        m.nBreakAudio = 1;
        const int at = page.BuildMatrixRow(m);
        EXPECT_EQ(page.GetRows()[static_cast<size_t>(at)]->GetLevel(), 0);
      },
      script);
  const struct {
    const char* name;
    const char* audio;
    const char* independent;
  } adds[] = {{"Stereo 1", "Stereo", "1"}, {"Stereo 8", "Stereo", "8"}, {"Mono 1", "Mono", "1"}, {"Mono 16", "Mono", "16"}};
  for (const auto& a : adds) {
    AddChoice c;
    c.type = "TDM";
    c.format = "AES";
    c.name = a.name;
    c.audio = a.audio;
    c.independent = a.independent;
    // One 32-channel slot: 16 pairs or 32 mono channels.
    c.inputs = c.outputs = std::string(a.audio) == "Mono" ? "32" : "16";
    AddMatrix(script, c);
  }
  Run(script);
}

TEST_F(StravelMatrixCommandsTest, BreakawayLevelMovesToTheFirstFreeLevel) {
  uitest::ModalScript script;
  OnPage(
      [&](Sheet&, Page& page) {
        // Both rows ask for level 15. The second has nBreakAudio set and finds the level in use,
        // so it gets the first free one, counted from 0, instead of a level past 15.
        StravelNewMatrix first;
        first.strName = "High";
        first.nMatrixType = 1;
        first.nLevel = 15;
        page.BuildMatrixRow(first);
        StravelNewMatrix second = first;
        second.strName = "Again";
        second.nBreakAudio = 1;
        const int at = page.BuildMatrixRow(second);
        EXPECT_EQ(page.GetRows()[static_cast<size_t>(at)]->GetLevel(), 0);
      },
      script);
  Run(script);
}

TEST_F(StravelMatrixCommandsTest, DualOutputRowsFiveRuOffsetsAndTheAesRow) {
  uitest::ModalScript script;
  OnPage(
      [&](Sheet&, Page& page) {
        // A dual-output module over three slots: covered, card, covered.
        StravelNewMatrix dual;
        // One module of 8 outputs sits in slot 11 and covers slot 10. Slot 12 begins a second pair
        // whose card slot is not in the list, so it stays covered and adds no outputs.
        dual.strName = "Dual";
        dual.nMatrixType = 1;
        dual.nInputModule = 24;
        dual.nOutputModule = 93;
        dual.inputSlots = {10};
        dual.outputSlots = {10, 11, 12};
        page.ProgramCardsForNewMatrix(dual);
        const int index = page.BuildMatrixRow(dual);
        CMatrixDisplayInfo* row = page.GetRows()[static_cast<size_t>(index)];
        int length = 0;
        // A negative result means that the row has no outputs on that slot. The covered slots
        // still belong to the row's slot list, which is why the two are checked separately.
        EXPECT_LT(row->FindOutputBoardRun(10, length), 0);
        EXPECT_GE(row->FindOutputBoardRun(11, length), 0);
        EXPECT_EQ(length, 8);
        EXPECT_LT(row->FindOutputBoardRun(12, length), 0);
        EXPECT_EQ(row->GetOutputBoardSlots(), (std::vector<WORD>{10, 11, 12}));
        // The two halves of a pair are told apart by their flags, 14 on the covered slot and 7 on
        // the slot with the card. The slot map shows the same as layout states 2 and 1.
        EXPECT_EQ(Card(10, false)->GetBackPanelFlags(), 14);
        EXPECT_EQ(Card(11, false)->GetBackPanelFlags(), 7);
        EXPECT_EQ(Card(12, false)->GetBackPanelFlags(), 14);
        EXPECT_EQ(page.GetSlotMap().Outputs().FindNodeByValue(10)->m_nLayoutState, 2);
        EXPECT_EQ(page.GetSlotMap().Outputs().FindNodeByValue(11)->m_nLayoutState, 1);
        // Option modules with audio plug-ins on both sides add "AES 1A".
        StravelNewMatrix audio;
        audio.strName = "Embedded";
        audio.nMatrixType = 1;
        audio.nInputModule = 83;
        audio.nOutputModule = 88;
        // An offset that cannot be mistaken for a default: the components checked below must start
        // at input 100.
        audio.nInputOffset = 100;
        audio.inputPlugins = {3};
        audio.outputPlugins = {4};
        audio.inputSlots = {20};
        audio.outputSlots = {20};
        page.BuildMatrixRow(audio);
        const int aes = page.BuildAesRow(audio);
        ASSERT_GE(aes, 0);
        const CMatrixDisplayInfo& a = *page.GetRows()[static_cast<size_t>(aes)];
        EXPECT_EQ(a.GetName(), "AES 1A");
        EXPECT_EQ(a.GetMatrixKind(), 2);
        EXPECT_EQ(a.GetFormat(), 2);
        EXPECT_EQ(a.GetPartitionType(), 5);
        EXPECT_EQ(ComponentNames(a), Texts({"AES 1A", "AES 1B", "AES 2A", "AES 2B", "AES 3A", "AES 3B", "AES 4A",
                                            "AES 4B", "AES 5A", "AES 5B"}));
        const CNX_ComponentManager& c = *a.GetComponentManager();
        // The loop starts at the second component, whose level is 2, and goes up to the tenth with
        // level 10. They share the first input but each has a level of its own.
        for (int i = 1; i < 10; ++i) {
          EXPECT_EQ(c.GetComponent(i)->GetLevel(), i + 1);
          EXPECT_EQ(c.GetComponent(i)->GetFirstInput(), 100);
        }
        EXPECT_EQ(c.GetComponent(1)->GetColor(), 0xFF00u);
        EXPECT_EQ(c.GetComponent(9)->GetColor(), 0xA0E1u);
        // The count comes from the module's 16 audio inputs, not from its 8 video inputs. The
        // outputs are counted in the same way.
        EXPECT_EQ(a.GetInputCount(), 16);
        EXPECT_EQ(a.GetOutputCount(), 16);
        // Without audio plug-ins there is no AES row.
        audio.outputPlugins.clear();
        EXPECT_EQ(page.BuildAesRow(audio), -1);
      },
      script);
  Run(script);
}

TEST_F(StravelMatrixCommandsTest, PallastoSetRowsOffsetsByFrameSizeAndDeletingThem) {
  // Runs the same steps on a frame with 16 output slots and on one with 9. The sheet is cancelled
  // each time, so the second size starts without the rows of the first.
  for (int size : {6, 9}) {
    m_frame->SetFrameSize(size);
    m_frame->ResetCardSlots(true);
    uitest::ModalScript script;
    OnPage(
        [&, size](Sheet&, Page& page) {
          if (size == 9) {
            CWordArray ins, outs;
            CStringArray names;
            page.GetFreeSlots(ins, outs, names);
            EXPECT_EQ(outs.GetSize(), 8) << "the last output slot is never free";
          }
          page.SendMessage(WM_COMMAND, Page::ID_ADD_MATRIX, 0);
          CMatrixDisplayInfo *video = nullptr, *audio = nullptr, *pips = nullptr;
          page.FindPallastoRows(video, audio, pips);
          // The rows are used through these pointers from here on, so a missing one must end the
          // action.
          ASSERT_TRUE(video && audio && pips);
          CMatrixDisplayInfo* density = RowNamed(page, "DoubleDensity");
          ASSERT_NE(density, nullptr);
          EXPECT_EQ(video->GetName(), "Pallasto V");
          EXPECT_EQ(pips->GetName(), "Pallasto PIPs");
          EXPECT_EQ(audio->GetName(), "Pallasto A");
          // 16 slots (9RU) or 9 (5RU, one lower): 4 module slots taken.
          const int groups = size == 6 ? 16 - 4 : 9 - 4 - 1;
          // With size 6 this is 12 * 8 = 96, with size 9 it is 4 * 8 = 32. The smaller frame loses
          // one more slot because its last output slot is not available.
          EXPECT_EQ(video->GetFirstOutput(), groups * 8);
          EXPECT_EQ(density->GetFirstOutput(), groups * 8);
          // The same slot counts at 128 channels each: 12 * 128 = 1536 and 4 * 128 = 512. The PIPs
          // start behind the usable slots of the whole frame, at 128 and 64, whether or not a
          // module occupies them.
          EXPECT_EQ(audio->GetFirstOutput(), size == 6 ? (16 - 4) * 128 : (9 - 4) * 128 - 128);
          EXPECT_EQ(pips->GetFirstOutput(), (size == 6 ? 16 : 8) * 8);
          // The double-density inputs are numbered directly behind the video inputs, so the two
          // rows do not overlap.
          EXPECT_EQ(density->GetFirstInput(), video->GetInputCount());
          // One port on each of the two input slots.
          EXPECT_EQ(density->GetInputCount(), 2);
          EXPECT_EQ(audio->GetComponentManager()->GetCount(), 16);
          EXPECT_EQ(audio->GetComponentManager()->GetComponent(15)->GetName(), "Pallasto I2");
          EXPECT_EQ(audio->GetComponentManager()->GetComponent(15)->GetLevel(), 8);
          EXPECT_EQ(audio->GetPartitionType(), 6);
          // The module is spread over four slots: the last one, 3, carries the main module number
          // and the slots before it the second one.
          EXPECT_EQ(Card(3, false)->GetCardClassID(), 56);
          EXPECT_EQ(Card(0, false)->GetCardClassID(), 57);
          EXPECT_EQ(page.GetSlotMap().Outputs().FindNodeByValue(3)->m_nLayoutState, 6);
          // The audio row goes alone; the video row takes the rest.
          auto select = [&page](const CMatrixDisplayInfo* row) {
            for (int i = 0; i < page.GetList().GetItemCount(); ++i)
              page.GetList().SetItemState(i, page.GetRows()[static_cast<size_t>(i)] == row ? LVIS_SELECTED : 0,
                                          LVIS_SELECTED);
          };
          select(audio);
          uitest::Click(page, Page::IDC_DELETE);
          EXPECT_EQ(page.GetList().GetItemCount(), 3);
          // The rows are looked up again because the pointers date from before the deletion, and
          // the audio row no longer exists.
          page.FindPallastoRows(video, audio, pips);
          select(video);
          uitest::Click(page, Page::IDC_DELETE);
          // Deleting the video row also removes the PIPs and "DoubleDensity" rows. The cards are
          // freed on both sides at this point, since no row uses them any longer.
          EXPECT_EQ(page.GetList().GetItemCount(), 0);
          EXPECT_EQ(Card(3, false)->GetCardClass(), 15);
          EXPECT_EQ(Card(0, true)->GetCardClass(), 15);
        },
        script);
    AddChoice c;
    c.type = "MultiView";
    c.format = "HD-SDI";
    // 16 inputs on modules with 8 each take two input slots. The analog video plug-in is what
    // brings in the "DoubleDensity" row.
    c.inputs = "16";
    c.inputPlugins = {0, 2};  // "Analog Video" and "DX"
    c.pallastoModules = "1";
    AddMatrix(script, c);
    script.MessageBox(Page::kDeleteCaption, Page::kDeleteQuestion, IDYES);
    script.MessageBox(Page::kDeleteCaption, Page::kDeleteQuestion, IDYES);
    Run(script);
  }
}

TEST_F(StravelMatrixCommandsTest, AddMultipleNamesSlotsAndDeletingASharedSlot) {
  uitest::ModalScript script;
  OnPage(
      [&](Sheet&, Page& page) {
        page.AddMatrixOfMultiple("Matrix 4", 0, Slots(0, 3), Slots(0, 5));
        page.AddMatrixOfMultiple("Matrix 3", 0, Slots(3, 3), Slots(5, 4));
        page.SendMessage(WM_COMMAND, Page::ID_ADD_MULTIPLE, 0);
        // The two rows leave input slots 6 to 15 and output slots 9 to 15 free. For three matrices
        // that is 10 / 3 = 3 input and 7 / 3 = 2 output slots each, and input 15 and output 15 are
        // left over. The names go on after 4, the highest number, although "Matrix 3" was added
        // last. The levels count up from the chosen 2.
        const std::vector<CMatrixDisplayInfo*> rows = page.GetRows();
        ASSERT_EQ(rows.size(), 5u);
        const struct {
          const char* name;
          int firstIn, firstOut, level;
        } expected[] = {{"Matrix 5", 6, 9, 2}, {"Matrix 6", 9, 11, 3}, {"Matrix 7", 12, 13, 4}};
        for (size_t i = 0; i < 3; ++i) {
          const auto& e = expected[i];
          EXPECT_EQ(rows[i + 2]->GetName(), e.name);
          EXPECT_EQ(rows[i + 2]->GetInputBoardSlots(), Slots(e.firstIn, 3)) << e.name;
          EXPECT_EQ(rows[i + 2]->GetOutputBoardSlots(), Slots(e.firstOut, 2)) << e.name;
          EXPECT_EQ(rows[i + 2]->GetLevel(), e.level);
          EXPECT_EQ(rows[i + 2]->GetInputCount(), 24);
        }
        CWordArray ins, outs;
        CStringArray names;
        page.GetFreeSlotsForDialog(ins, outs, names);
        EXPECT_EQ(ins.GetSize(), 1);
        EXPECT_EQ(ins[0], 15);
        EXPECT_EQ(outs.GetSize(), 1);
        EXPECT_EQ(outs[0], 15);
        EXPECT_EQ(Card(6, true)->GetCardClass(), 8);
        EXPECT_STREQ(Card(6, true)->GetCardClassDescr(), "HD-IN");
        // A row sharing input slot 6 keeps its card when "Matrix 5" goes.
        page.AddMatrixOfMultiple("Sharer", 0, {6}, {15});
        // Row 2 is "Matrix 5" with input slots 6 to 8. "Sharer" also uses slot 6, so deleting the
        // row frees 7 and 8 but must leave the card in 6.
        for (int i = 0; i < page.GetList().GetItemCount(); ++i)
          page.GetList().SetItemState(i, i == 2 ? LVIS_SELECTED : 0, LVIS_SELECTED);
        uitest::Click(page, Page::IDC_DELETE);
        EXPECT_EQ(RowNamed(page, "Matrix 5"), nullptr);
        EXPECT_EQ(Card(6, true)->GetCardClass(), 8);
        EXPECT_EQ(Card(7, true)->GetCardClass(), 15);
        EXPECT_EQ(Card(9, false)->GetCardClass(), 15);
        // Delete All empties every card.
        uitest::Click(page, Page::IDC_DELETE_ALL);
        EXPECT_EQ(page.GetList().GetItemCount(), 0);
        EXPECT_EQ(Card(0, true)->GetCardClass(), 15);
        EXPECT_EQ(page.GetCurrentRow(), nullptr);
      },
      script);
  // The action above is only queued so far, so the frame can still be sized here. This size gives
  // the 16 slots on which the numbers above depend.
  m_frame->SetFrameSize(6);
  m_frame->ResetCardSlots(true);
  script.Dialog(CStravelAddMultipleMatricesDlg::IDD, [](CDialog& d) {
    uitest::PickCombo(d, CStravelAddMultipleMatricesDlg::IDC_COUNT, "3");
    uitest::PickCombo(d, CStravelAddMultipleMatricesDlg::IDC_LEVEL, "2");
    uitest::Click(d, IDOK);
  });
  script.MessageBox(Page::kDeleteCaption, Page::kDeleteQuestion, IDYES);
  script.MessageBox(Page::kDeleteCaption, Page::kDeleteAllQuestion, IDYES);
  Run(script);
}

TEST_F(StravelMatrixCommandsTest, MessagesWithoutARowOrSlots) {
  m_frame->SetFrameSize(9);
  m_frame->ResetCardSlots(true);
  uitest::ModalScript script;
  OnPage(
      [&](Sheet&, Page& page) {
        // Sent as the button's notification instead of clicked, so the command runs whatever state
        // the button is in. With no row selected it ends in the first message.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(Page::IDC_DELETE, BN_CLICKED), 0);
        // Uses up the 8 output slots this frame size offers, so the next command finds nothing
        // free and reports it without opening its dialog.
        page.AddMatrixOfMultiple("All", 0, Slots(0, 8), Slots(0, 8));
        page.SendMessage(WM_COMMAND, Page::ID_ADD_MULTIPLE, 0);
        // No current row: assignment does nothing.
        page.GetList().SetItemState(0, 0, LVIS_SELECTED);
        page.ShowCurrentRow();
        page.SendMessage(WM_COMMAND, Page::ID_ASSIGN, 0);
        // 8 slots of 8 inputs, the same as before the command.
        EXPECT_EQ(page.GetRows()[0]->GetInputCount(), 64);
      },
      script);
  script.MessageBox(Page::kDeleteCaption, Page::kSelectMatrix, IDOK);
  script.MessageBox("Add Matrix", Page::kNotEnoughIO, IDOK);
  Run(script);
}

TEST_F(StravelMatrixCommandsTest, LinkedMonitorMatrixFollowsTheMatrix) {
  uitest::ModalScript script;
  OnPage(
      [&](Sheet& sheet, Page& page) {
        page.SendMessage(WM_COMMAND, Page::ID_ADD_MATRIX, 0);
        CStravelMonitorPage& monitors = *sheet.GetMonitorPage();
        ASSERT_EQ(monitors.GetRows().size(), 1u);
        // The matrix row stores the row ID of its monitor matrix here, and -1 stands for no link.
        // The ID, not a list position, ties the two pages together, and deleting the matrix
        // removes the linked row without a second question.
        const int link = page.GetRows()[0]->GetAuxValue1();
        EXPECT_NE(link, -1);
        EXPECT_EQ(monitors.GetRows()[0]->GetRowID(), link);
        page.GetList().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        uitest::Click(page, Page::IDC_DELETE);
        EXPECT_TRUE(monitors.GetRows().empty());
      },
      script);
  AddChoice c;
  c.inputs = "16";
  c.outputs = "16";
  c.link = true;
  AddMatrix(script, c);
  script.MessageBox(Page::kDeleteCaption, Page::kDeleteQuestion, IDYES);
  Run(script);
}

TEST_F(StravelMatrixCommandsTest, AddWizardGetsPastTheMatrixPageWithANewMatrix) {
  CStravelRouter frame;
  frame.SetFrameSize(7);
  uitest::ModalScript script;
  script.Sheet(Sheet::kAddCaption, [&](CWnd& wnd) {
    Sheet& sheet = dynamic_cast<Sheet&>(wnd);
    m_editing = &frame;
    uitest::Click(sheet, ID_WIZNEXT);
    uitest::Drain();
    ASSERT_EQ(sheet.GetActivePage(), sheet.GetMatrixPage());
    ASSERT_EQ(sheet.GetXml().LoadHelperDefinitionsFrom(m_definitions.c_str()), 0);
    // The wizard leaves the matrix page only when there is a matrix, so Add has to come before the
    // next click. The definitions are swapped first because the dialog takes its modules from
    // them.
    uitest::Click(*sheet.GetMatrixPage(), Page::IDC_ADD);
    uitest::Click(sheet, ID_WIZNEXT);
    uitest::Drain();
    EXPECT_EQ(sheet.GetActivePage(), sheet.GetMonitorPage());
    m_editing = nullptr;
    uitest::Click(sheet, IDCANCEL);
  });
  AddChoice c;
  c.inputs = "16";
  c.outputs = "16";
  AddMatrix(script, c);
  Sheet sheet(Sheet::kAddCaption, Sheet::kAddWizard, &frame);
  // Wizard mode must be set before DoModal. The sheet is built directly on a local frame here,
  // without the registered add flow, so nothing is reserved in the device list.
  sheet.SetWizardMode();
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(script.Pending(), 0);
}

// ---------------------------------------------------------------------------
// Assignment, card settings, Change Format and Dual Output

namespace {
// Selects only that row and makes it current, as a click does.
void MakeCurrent(Page& page, const CMatrixDisplayInfo* row) {
  // Clears the state of the other rows as well, so a single row stays selected. Setting list
  // states is not enough for the tests; the page is told to take over the new current row at the
  // end.
  const std::vector<CMatrixDisplayInfo*> rows = page.GetRows();
  for (size_t i = 0; i < rows.size(); ++i)
    page.GetList().SetItemState(static_cast<int>(i), rows[i] == row ? LVIS_SELECTED | LVIS_FOCUSED : 0,
                                LVIS_SELECTED | LVIS_FOCUSED);
  page.ShowCurrentRow();
}
// Edits the row's "Format" cell in place to the text, as the list tells the
// page; the row's position in the list.
int EditFormatCell(Page& page, const CMatrixDisplayInfo* row, const char* format) {
  const std::vector<CMatrixDisplayInfo*> all = page.GetRows();
  const int at = static_cast<int>(std::find(all.begin(), all.end(), row) - all.begin());
  // The notification carries a writable text pointer, so the literal is copied into a local
  // buffer. SendMessage returns after the page has handled it, so the buffer and the structure
  // live long enough.
  std::string text = format;
  NMLVDISPINFO info{};
  info.item.iItem = at;
  // Column 4 is the "Format" column; the tests read the new text back from the same column.
  info.item.iSubItem = 4;
  info.item.pszText = text.data();
  page.SendMessage(WM_MATRIXLIST_CELLEDITED, Page::IDC_LIST, reinterpret_cast<LPARAM>(&info));
  return at;
}
// Selects slots of a panel as Ctrl clicks do.
void Select(CRNodeListContainer& column, std::initializer_list<int> slots) {
  // Replaces the whole selection; an empty list just clears it. A slot that the column does not
  // have is skipped without an error.
  column.DeselectAll(TRUE);
  for (int s : slots)
    if (CRNodeData* d = column.FindNodeByValue(s)) d->m_nSelected = 1;
}
// The handler runs inside this call, including any dialog it opens, so the next line of a test
// sees the finished command.
void Command(Page& page, UINT id) { page.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
std::vector<WORD> PortsOf(const CMatrixDisplayInfo& row, int slot) {
  // The boards and ports are parallel lists: entry i of both describes one input. The result keeps
  // their order, and a slot the row does not use gives an empty list.
  std::vector<WORD> ports;
  for (size_t i = 0; i < row.GetInputBoards().size(); ++i)
    if (row.GetInputBoards()[i] == slot) ports.push_back(row.GetInputPorts()[i]);
  return ports;
}
StravelNewMatrix Plain(const char* name, int type, int format, int in, int out, std::vector<WORD> ins,
                       std::vector<WORD> outs) {
  // Fields not set here, such as level, plug-ins and the second output module, keep their
  // defaults. Tests that need them set them on the returned object.
  StravelNewMatrix m;
  m.strName = name;
  m.nMatrixType = type;
  m.nFormat = format;
  m.nInputModule = in;
  m.nOutputModule = out;
  m.inputSlots = std::move(ins);
  m.outputSlots = std::move(outs);
  return m;
}
CMatrixDisplayInfo* Build(Page& page, const StravelNewMatrix& m) {
  // Programs the cards before it adds the row, then refreshes the slots so the map shows both. The
  // row is fetched by the index that BuildMatrixRow returns. The pointer belongs to the page and
  // ends with the row.
  page.ProgramCardsForNewMatrix(m);
  const int at = page.BuildMatrixRow(m);
  page.RefreshSlotToolTips();
  return page.GetRows()[static_cast<size_t>(at)];
}
}  // namespace

TEST_F(StravelMatrixCommandsTest, AssignUnassignAndTheFormatCell) {
  uitest::ModalScript script;
  OnPage(
      [&](Sheet& sheet, Page& page) {
        CStravelSlotMap& map = page.GetSlotMap();
        // "Video" occupies input slot 0 and "Analog" starts without slots. The shared slot below
        // therefore has two owners, and leaving one of them must not free the card.
        CMatrixDisplayInfo* video = Build(page, Plain("Video", 1, 9, 24, 34, {0}, {0}));
        CMatrixDisplayInfo* analog = Build(page, Plain("Analog", 1, 0, 24, 34, {}, {}));
        // As after adding "Video": its input slot may be shared.
        MakeCurrent(page, video);
        MakeCurrent(page, analog);
        // "7+1": an empty slot takes the option module and ports 1-7.
        Command(page, Page::ID_DENSITY_7_1);
        Select(map.Inputs(), {5});
        Command(page, Page::ID_ASSIGN);
        // "7+1" leaves out port 0, so the slot has seven ports instead of eight. The card is the
        // option module even though the row was built with the plain "HD-IN".
        EXPECT_EQ(PortsOf(*analog, 5), (std::vector<WORD>{1, 2, 3, 4, 5, 6, 7}));
        EXPECT_STREQ(Card(5, true)->GetCardClassDescr(), "HD-IN+OPT");
        EXPECT_EQ(Card(5, true)->GetCardClass(), 1);
        EXPECT_EQ(map.Inputs().FindNodeByValue(5)->m_nAssigned, 1);
        // None again: the module's inputs.
        Command(page, Page::ID_DENSITY_NONE);
        // The density change alone recounts a slot that is already assigned; it is not assigned
        // anew.
        EXPECT_EQ(PortsOf(*analog, 5).size(), 8u);
        // A slot "Video" uses too keeps its card when it leaves "Analog".
        Select(map.Inputs(), {0});
        Command(page, Page::ID_ASSIGN);
        EXPECT_EQ(analog->GetInputBoardSlots(), (std::vector<WORD>{0, 5}));
        // Both slots leave the row together, with different results: slot 0 keeps its card because
        // "Video" still uses it, and slot 5 is emptied.
        Select(map.Inputs(), {0, 5});
        Command(page, Page::ID_UNASSIGN);
        EXPECT_TRUE(analog->GetInputBoardSlots().empty());
        EXPECT_STREQ(Card(0, true)->GetCardClassDescr(), "HD-IN");
        EXPECT_EQ(Card(5, true)->GetCardClass(), 15);
        // Outputs take the row's output module.
        Select(map.Outputs(), {6});
        Command(page, Page::ID_ASSIGN);
        EXPECT_EQ(analog->GetOutputCount(), 8);
        // A format without dual output undoes the row's pairs.
        CMatrixDisplayInfo* pairs = Build(page, Plain("Pairs", 1, 9, 24, 93, {20}, {20, 21}));
        // Two output slots but one module of 8, because slot 20 is covered by the card in 21.
        EXPECT_EQ(pairs->GetOutputCount(), 8);
        EXPECT_EQ(Card(20, false)->GetBackPanelFlags(), 14);
        // The "Format" cell edited in place to "SD-SDI", as the list tells it.
        const int at = EditFormatCell(page, pairs, "SD-SDI");
        // "SD-OUT" has no dual-output support, so the pair falls apart: both flags go back to 0
        // and both slots hold a card of their own. The row then has 2 * 8 = 16 outputs. The new
        // format also replaces the input card in slot 20.
        EXPECT_EQ(pairs->GetFormat(), 4);
        EXPECT_EQ(page.GetList().GetItemText(at, 4), "SD-SDI");
        EXPECT_EQ(Card(20, false)->GetBackPanelFlags(), 0);
        EXPECT_EQ(Card(21, false)->GetBackPanelFlags(), 0);
        EXPECT_STREQ(Card(21, false)->GetCardClassDescr(), "SD-OUT");
        EXPECT_EQ(pairs->GetOutputCount(), 16);
        EXPECT_EQ(map.Outputs().FindNodeByValue(20)->m_nLayoutState, 0);
        EXPECT_STREQ(Card(20, true)->GetCardClassDescr(), "SD-IN");
        (void)sheet;
      },
      script);
  Run(script);
}

// The current row's "Format" cell set to a format without dual output: the
// pair's covered slot holds a card of its own again and the count says so.
TEST_F(StravelMatrixCommandsTest, AFormatCellThatUndoesAPairCountsItsCards) {
  uitest::ModalScript script;
  OnPage(
      [&](Sheet&, Page& page) {
        CMatrixDisplayInfo* pairs = Build(page, Plain("Pairs", 1, 9, 24, 93, {20}, {20, 21}));
        // The card count is shown for the current row, so the row must be current before its cell
        // is edited; otherwise the text checked below would not be its own.
        MakeCurrent(page, pairs);
        EXPECT_EQ(uitest::Text(page, Page::IDC_OUTPUT_COUNT), CString("1 card"));
        EditFormatCell(page, pairs, "SD-SDI");
        ASSERT_EQ(Card(20, false)->GetBackPanelFlags(), 0);
        EXPECT_EQ(uitest::Text(page, Page::IDC_OUTPUT_COUNT), CString("2 cards"));
      },
      script);
  Run(script);
}

TEST_F(StravelMatrixCommandsTest, MultiviewerGroupsOfFourWithinSixteenSlots) {
  uitest::ModalScript script;
  OnPage(
      [&](Sheet&, Page& page) {
        // Built without slots, so that the rows exist and the slots come from the assign command
        // alone.
        StravelNewMatrix m = Plain("Pallasto", 4, 9, 104, 56, {}, {});
        m.nSecondOutputModule = 57;
        int inputs = 0;
        page.BuildPallastoVideoRow(m, inputs);
        CMatrixDisplayInfo *video = nullptr, *audio = nullptr, *pips = nullptr;
        page.FindPallastoRows(video, audio, pips);
        ASSERT_NE(video, nullptr);
        ASSERT_NE(pips, nullptr);
        MakeCurrent(page, video);
        // Slot 13 is no multiple of four and starts no group, so the command changes nothing. Slot
        // 12 does, and selecting it alone assigns 12 to 15.
        Select(page.GetSlotMap().Outputs(), {13});
        Command(page, Page::ID_ASSIGN);
        EXPECT_TRUE(video->GetOutputBoardSlots().empty());
        Select(page.GetSlotMap().Outputs(), {12});
        Command(page, Page::ID_ASSIGN);
        EXPECT_EQ(video->GetOutputBoardSlots(), Slots(12, 4));
        // The PIPs row takes the same slots as the video row, although just the video row is
        // current.
        EXPECT_EQ(pips->GetOutputBoardSlots(), Slots(12, 4));
        EXPECT_EQ(Card(15, false)->GetCardClassID(), 56);
        for (int s : {12, 13, 14}) EXPECT_EQ(Card(s, false)->GetCardClassID(), 57) << s;
        EXPECT_EQ(Card(12, false)->GetCardClass(), 12);
        EXPECT_EQ(page.GetSlotMap().Outputs().FindNodeByValue(15)->m_nLayoutState, 6);
        EXPECT_EQ(page.GetSlotMap().Outputs().FindNodeByValue(12)->m_nLayoutState, 3);
        // The first outputs follow the module slots.
        EXPECT_EQ(video->GetFirstOutput(), (64 - 4) * 8);
        // Unassigning the group frees its cards.
        Select(page.GetSlotMap().Outputs(), {12, 13, 14, 15});
        Command(page, Page::ID_UNASSIGN);
        EXPECT_TRUE(video->GetOutputBoardSlots().empty());
        EXPECT_EQ(Card(15, false)->GetCardClass(), 15);
      },
      script);
  Run(script);
}

TEST_F(StravelMatrixCommandsTest, SyncRedundancyAndDoubleDensity) {
  uitest::ModalScript script;
  OnPage(
      [&](Sheet& sheet, Page& page) {
        CStravelRouter& frame = *sheet.GetFrame();
        // One row on an audio module with 32 inputs and one on a video module with 8. Both modules
        // accept options, so the density commands below can change their port lists.
        StravelNewMatrix tdm = Plain("Audio", 2, 2, 72, 71, {30}, {30});
        tdm.inputPlugins = {3};
        CMatrixDisplayInfo* audio = Build(page, tdm);
        CMatrixDisplayInfo* video = Build(page, Plain("Video", 1, 9, 83, 34, {31}, {31}));
        EXPECT_EQ(PortsOf(*audio, 30).size(), 32u);
        EXPECT_EQ(PortsOf(*video, 31).size(), 8u);
        // None to "8+1" changes no count.
        Command(page, Page::ID_DENSITY_8_1);
        // The setting is stored in the frame as 2, but the port lists stay as they were.
        EXPECT_EQ(frame.GetRedundantPath(), 2);
        EXPECT_EQ(PortsOf(*audio, 30).size(), 32u);
        EXPECT_EQ(PortsOf(*video, 31).size(), 8u);
        // Redundant switching leaves "8+1" for "7+1".
        Command(page, Page::ID_SWITCH_NEXT);
        // One command changes three settings: redundancy is enabled, the switch-over is set, and
        // the density goes from 2 to 1 because "8+1" cannot stay with it.
        EXPECT_EQ(frame.GetXpointRendEnable(), 1);
        EXPECT_EQ(frame.GetRedundantSwitchOver(), 1);
        EXPECT_EQ(frame.GetRedundantPath(), 1);
        // In "7+1" the audio ports start at 16 and number 112, which is 7 * 16: one group of 16 is
        // left out. The video slot loses its port 0 in the same way.
        EXPECT_EQ(PortsOf(*audio, 30).size(), 112u);
        EXPECT_EQ(PortsOf(*audio, 30).front(), 16);
        EXPECT_EQ(PortsOf(*video, 31), (std::vector<WORD>{1, 2, 3, 4, 5, 6, 7}));
        Command(page, Page::ID_DENSITY_NONE);
        EXPECT_EQ(PortsOf(*audio, 30).size(), 32u);
        EXPECT_EQ(PortsOf(*video, 31).size(), 8u);
        Command(page, Page::ID_SWITCH_NONE);
        EXPECT_EQ(frame.GetXpointRendEnable(), 0);
        // "Assign Sync" port 2 from the list menu: every card of the row.
        MakeCurrent(page, video);
        // With no slot selected and no node given, the command applies to the cards of the current
        // row on both sides. Card 30 belongs to the other row and stays at 0.
        Select(page.GetSlotMap().Inputs(), {});
        page.SetMenuNode(nullptr, 4);
        Command(page, Page::ID_SYNC_FIRST + 1);
        // The second entry of the menu is stored as 1, so the values count from zero. The audio
        // reference below is stored in the same way, as its distance from the first command.
        EXPECT_EQ(Card(31, true)->GetCardOptionFlags(), 1);
        EXPECT_EQ(Card(31, false)->GetCardOptionFlags(), 1);
        EXPECT_EQ(Card(30, true)->GetCardOptionFlags(), 0);
        page.SetMenuNode(nullptr, 4);
        Command(page, Page::ID_AUDIO_REF_FIRST + 3);
        EXPECT_EQ(Card(31, true)->GetAudioRef(), 3);
        // The physicals dialog comes by its command only, and changes nothing.
        Command(page, Page::ID_ASSIGN_PHYSICALS);
        EXPECT_EQ(video->GetInputCount(), 8);
      },
      script);
  script.Dialog(CStravelIOCardPhysicals::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
  Run(script);
}

TEST_F(StravelMatrixCommandsTest, DualOutputJoinsAndSplitsPairs) {
  uitest::ModalScript script;
  OnPage(
      [&](Sheet&, Page& page) {
        CStravelSlotMap& map = page.GetSlotMap();
        // Eight slots with 8 outputs each, 64 in total. The gaps and the step from 15 to 16 give
        // the cases below: a slot at a group border, two pairs that can be joined, and a slot next
        // to a pair.
        CMatrixDisplayInfo* row = Build(page, Plain("Outs", 1, 9, 24, 34, {20}, {15, 16, 17, 20, 21, 22, 24, 25}));
        Build(page, Plain("Plain SD", 1, 4, 21, 31, {26}, {26}));
        MakeCurrent(page, row);
        // The slot comes from the node the menu was opened on, not from the selection. The card in
        // that slot stays, and the slot before it becomes the covered one.
        auto dual = [&](int slot) {
          page.SetMenuNode(map.Outputs().FindWidgetByValue(slot), 2);
          Command(page, Page::ID_DUAL_OUTPUT);
        };
        EXPECT_EQ(uitest::Text(page, Page::IDC_OUTPUT_COUNT), "8 cards");
        // The first slot of a group of 16: nothing, no message.
        dual(16);
        EXPECT_EQ(row->GetOutputCount(), 64);
        // Slot 21 under 20: the row loses 20's outputs.
        dual(21);
        // Slot 20 gives up its 8 outputs, 64 - 8 = 56. It keeps its place in the slot map, but
        // with a blank caption.
        EXPECT_EQ(row->GetOutputCount(), 56);
        EXPECT_EQ(map.Outputs().FindNodeByValue(20)->m_nLayoutState, 2);
        EXPECT_EQ(map.Outputs().FindNodeByValue(20)->m_strCaption, " ");
        EXPECT_EQ(map.Outputs().FindNodeByValue(21)->m_nLayoutState, 1);
        EXPECT_EQ(Card(21, false)->GetBackPanelFlags(), 7);
        EXPECT_EQ(Card(20, false)->GetBackPanelFlags(), 14);
        EXPECT_STREQ(Card(21, false)->GetCardClassDescr(), "HD-DO");
        EXPECT_EQ(uitest::Text(page, Page::IDC_OUTPUT_COUNT), "7 cards");
        // Ticking "don't show" in the warning writes this value, so joining the next pair asks
        // nothing. The warning for splitting has its own value, still 0, and appears again at the
        // end.
        EXPECT_EQ(m_app.GetProfileInt("Stravel", "DisableDualOutputAddWarn", 0), 1u);
        // The warning is off now: 25 under 24 asks nothing.
        dual(25);
        // The second pair takes another 8 outputs, 56 - 8 = 48.
        EXPECT_EQ(row->GetOutputCount(), 48);
        // The slot above is part of a pair; a module without dual output.
        dual(22);
        // Slot 26 belongs to the other row and holds "SD-OUT", which has no dual-output support.
        // It gets its own message, after the one for slot 22, whose neighbour 21 already holds a
        // pair's card.
        page.SetMenuNode(map.Outputs().FindWidgetByValue(26), 2);
        Command(page, Page::ID_DUAL_OUTPUT);
        // Splitting 20/21 gives 20 its outputs again.
        dual(21);
        // Splitting is the same command on the card slot of an existing pair. It gives back 8
        // outputs, 48 + 8 = 56, while the pair 24/25 stays joined.
        EXPECT_EQ(row->GetOutputCount(), 56);
        EXPECT_EQ(Card(20, false)->GetBackPanelFlags(), 0);
        EXPECT_EQ(map.Outputs().FindNodeByValue(20)->m_nLayoutState, 0);
      },
      script);
  script.Dialog(CWarningDlg::IDD, [](CDialog& d) {
    uitest::Tick(d, CWarningDlg::IDC_DONT_SHOW, true);
    uitest::Click(d, IDOK);
  });
  // The answers must be queued in the order in which the windows appear: the join warning, the two
  // refusals for slots 22 and 26, then the split warning.
  script.MessageBox("Matrix Editing", Page::kSlotAboveUnavailable, IDOK);
  script.MessageBox("Matrix Editing", Page::kNoDualSupport, IDOK);
  script.Dialog(CWarningDlg::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
  Run(script);
}

// A new output module without dual output splits the pair: the covered
// slot is a card of its own again, in the row and in the count.
TEST_F(StravelMatrixCommandsTest, ChangeFormatThatSplitsAPairCountsBothCardsAgain) {
  uitest::ModalScript script;
  OnPage(
      [&](Sheet&, Page& page) {
        CStravelSlotMap& map = page.GetSlotMap();
        CMatrixDisplayInfo* row = Build(page, Plain("Outs", 1, 9, 24, 34, {20}, {15, 16, 17, 20, 21, 22, 24, 25}));
        MakeCurrent(page, row);
        page.SetMenuNode(map.Outputs().FindWidgetByValue(21), 2);
        Command(page, Page::ID_DUAL_OUTPUT);
        // Makes sure that the pair exists before it is split; otherwise the 8 cards expected at
        // the end would prove nothing.
        ASSERT_EQ(uitest::Text(page, Page::IDC_OUTPUT_COUNT), "7 cards");
        // Both halves are selected for the format change. The module chosen in the dialog has no
        // dual-output support, so slot 20 gets a card of its own again and the row is back at 8 *
        // 8 = 64 outputs.
        Select(map.Outputs(), {20, 21});
        page.SetMenuNode(map.Outputs().FindWidgetByValue(21), 2);
        Command(page, Page::ID_CHANGE_FORMAT);
        EXPECT_EQ(Card(20, false)->GetBackPanelFlags(), 0);
        EXPECT_EQ(Card(21, false)->GetBackPanelFlags(), 0);
        EXPECT_EQ(map.Outputs().FindNodeByValue(20)->m_nLayoutState, 0);
        EXPECT_EQ(row->GetOutputCount(), 64);
        EXPECT_EQ(uitest::Text(page, Page::IDC_OUTPUT_COUNT), "8 cards");
      },
      script);
  script.Dialog(CWarningDlg::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
  script.Dialog(CStravelCardSel::IDD, [](CDialog& d) {
    uitest::PickCombo(d, CStravelCardSel::IDC_OUTPUT_CARD, "HD-OUT+OPT");
    uitest::Click(d, IDOK);
  });
  Run(script);
}

// A pair made on the matrix page inside the current monitor matrix's slots:
// the monitoring page, shown again, counts the pair as one card.
TEST_F(StravelMatrixCommandsTest, TheMonitorPageCountsAPairMadeOnTheMatrixPage) {
  // Switches the join warning off, so this test needs no answer for it.
  m_app.WriteProfileInt("Stravel", "DisableDualOutputAddWarn", 1);
  uitest::ModalScript script;
  OnPage(
      [&](Sheet& sheet, Page& page) {
        CStravelSlotMap& map = page.GetSlotMap();
        CMatrixDisplayInfo* row = Build(page, Plain("Outs", 1, 9, 24, 34, {20}, {20, 21, 22}));
        MakeCurrent(page, row);
        CStravelMonitorPage& monitors = *sheet.GetMonitorPage();
        sheet.SetActivePage(&monitors);
        uitest::Drain();
        ASSERT_NE(monitors.AddMonitorMatrix("Watch"), nullptr);
        // The monitor matrix gets the same three output slots as the row on the matrix page. At
        // this point they are three separate cards.
        Select(monitors.GetSlotMap().Outputs(), {20, 21, 22});
        monitors.SendMessage(WM_COMMAND, MAKEWPARAM(CStravelMonitorPage::ID_ASSIGN, 0), 0);
        EXPECT_EQ(uitest::Text(monitors, CStravelMonitorPage::IDC_OUTPUT_COUNT), CString("3 cards"));
        sheet.SetActivePage(&page);
        uitest::Drain();
        page.SetMenuNode(map.Outputs().FindWidgetByValue(21), 2);
        Command(page, Page::ID_DUAL_OUTPUT);
        ASSERT_EQ(Card(20, false)->GetBackPanelFlags(), 14);
        // The pair was made while the monitoring page was hidden. Showing the page again must
        // recount: slots 20 and 21 are one card now, and with 22 that makes two.
        sheet.SetActivePage(&monitors);
        uitest::Drain();
        EXPECT_EQ(uitest::Text(monitors, CStravelMonitorPage::IDC_OUTPUT_COUNT), CString("2 cards"));
      },
      script);
  Run(script);
}

TEST_F(StravelMatrixCommandsTest, ChangeFormatRetypesCardsRowsAndPallastoRows) {
  uitest::ModalScript script;
  OnPage(
      [&](Sheet&, Page& page) {
        CStravelSlotMap& map = page.GetSlotMap();
        // Both rows use input slot 30 with the same audio card, so changing that card affects the
        // two of them.
        CMatrixDisplayInfo* audio = Build(page, Plain("Audio", 2, 2, 70, 71, {30}, {30}));
        CMatrixDisplayInfo* video = Build(page, Plain("Video", 1, 2, 70, 32, {30}, {31}));
        MakeCurrent(page, video);
        // Slot 30 becomes an HD-SDI card: the TDM row lets it go.
        Select(map.Inputs(), {30});
        page.SetMenuNode(map.Inputs().FindWidgetByValue(30), 1);
        Command(page, Page::ID_CHANGE_FORMAT);
        // The slot no longer holds a TDM card, so the audio row cannot keep it. The video row
        // stays on the slot and takes the count of the new module, 8.
        EXPECT_TRUE(audio->GetInputBoardSlots().empty());
        EXPECT_EQ(video->GetInputCount(), 8);
        EXPECT_STREQ(Card(30, true)->GetCardClassDescr(), "HD-IN");
        EXPECT_EQ(Card(30, true)->GetCardClass(), 8);
        // An analog-video plug-in on the Pallasto inputs adds
        // "DoubleDensity", which goes with the plug-in.
        StravelNewMatrix m = Plain("Pallasto", 4, 9, 104, 56, {40}, {});
        m.nSecondOutputModule = 57;
        page.ProgramCardsForNewMatrix(m);
        int inputs = 0;
        page.BuildPallastoVideoRow(m, inputs);
        CMatrixDisplayInfo *pv = nullptr, *pa = nullptr, *pp = nullptr;
        page.FindPallastoRows(pv, pa, pp);
        MakeCurrent(page, pv);
        Select(map.Inputs(), {40});
        Command(page, Page::ID_CHANGE_FORMAT);
        // The first change marks the plug-in at position 0 in the dialog. The new row uses the
        // input slot that carries it and is read through a pointer next, so it must exist.
        ASSERT_NE(RowNamed(page, "DoubleDensity"), nullptr);
        EXPECT_EQ(RowNamed(page, "DoubleDensity")->GetInputBoardSlots(), std::vector<WORD>{40});
        // The same slot is selected again for the second change, which clears the plug-in. That
        // removes "DoubleDensity" but leaves the row it was made from.
        Select(map.Inputs(), {40});
        Command(page, Page::ID_CHANGE_FORMAT);
        EXPECT_EQ(RowNamed(page, "DoubleDensity"), nullptr);
        EXPECT_NE(RowNamed(page, "Pallasto V"), nullptr);
      },
      script);
  // Three card selections, in the order of the three commands: a new format with its input card,
  // the plug-in marked, the plug-in cleared.
  script.Dialog(CStravelCardSel::IDD, [](CDialog& d) {
    EXPECT_EQ(uitest::Text(d, CStravelCardSel::IDC_FORMAT), "AES");
    uitest::PickCombo(d, CStravelCardSel::IDC_FORMAT, "HD-SDI");
    uitest::PickCombo(d, CStravelCardSel::IDC_INPUT_CARD, "HD-IN");
    uitest::Click(d, IDOK);
  });
  script.Dialog(CStravelCardSel::IDD, [](CDialog& d) {
    EXPECT_EQ(uitest::Text(d, CStravelCardSel::IDC_INPUT_CARD), "HD-IN+PLO");
    EXPECT_FALSE(uitest::Enabled(d, CStravelCardSel::IDC_OUTPUT_CARD));
    List(d, CStravelCardSel::IDC_INPUT_PLUGINS).SetSel(0, TRUE);
    uitest::Click(d, IDOK);
  });
  script.Dialog(CStravelCardSel::IDD, [](CDialog& d) {
    List(d, CStravelCardSel::IDC_INPUT_PLUGINS).SetSel(0, FALSE);
    uitest::Click(d, IDOK);
  });
  Run(script);
}

// Takes over the definitions and Helper() of its base and adds nothing; it gives the dialog tests
// below a suite of their own.
class StravelCardDialogsTest : public StravelAddMatrixDialogTest {};

TEST_F(StravelCardDialogsTest, CardSelectionSidesPallastoAndTdmChecks) {
  // The action works on the open dialog, and check reads the dialog object after it has closed. A
  // null message means that no message box may appear.
  struct Case {
    const char* what;
    int tdm, multiviewer, format, in, out;
    std::vector<WORD> inPlugins;
    std::function<void(CDialog&)> action;
    std::function<void(const CStravelCardSel&)> check;
    const char* message;
  };
  const Case cases[] = {
      {"no input card", 0, 0, 9, -1, 34, {},
       [](CDialog& d) {
         // A module number of -1 says that no card is selected on that side. Its controls are
         // disabled, and the result reports -1 again, so the caller can tell "no change" from a
         // chosen module.
         EXPECT_FALSE(uitest::Enabled(d, CStravelCardSel::IDC_INPUT_CARD));
         EXPECT_FALSE(uitest::Enabled(d, CStravelCardSel::IDC_INPUT_PLUGINS));
         EXPECT_EQ(uitest::Text(d, CStravelCardSel::IDC_OUTPUT_CARD), "HD-OUT");
         // Dual-output modules are not offered here.
         EXPECT_EQ(Entries(d, CStravelCardSel::IDC_OUTPUT_CARD), Texts({"HD-OUT", "HD-OUT+OPT"}));
         EXPECT_TRUE(uitest::LayoutFaults(d).empty());
         Picture(d, "stravel-card-selection.png");
         uitest::Click(d, IDOK);
       },
       [](const CStravelCardSel& s) {
         EXPECT_EQ(s.m_nInputModule, -1);
         EXPECT_TRUE(s.m_inputPlugins.empty());
         EXPECT_EQ(s.m_nOutputModule, 34);
         EXPECT_EQ(s.m_nFormat, 9);
       },
       nullptr},
      {"Pallasto row", 0, 1, 9, 104, 56, {3},
       [](CDialog& d) {
         // The output card of a Pallasto row is shown but cannot be changed, and the second
         // module, 57, is not listed. The result for that side is therefore -1, while the input
         // side returns its module and its plug-in unchanged.
         EXPECT_EQ(Entries(d, CStravelCardSel::IDC_OUTPUT_CARD), Texts({"PALLASTO"}));
         EXPECT_FALSE(uitest::Enabled(d, CStravelCardSel::IDC_OUTPUT_CARD));
         EXPECT_FALSE(uitest::Enabled(d, CStravelCardSel::IDC_OUTPUT_PLUGINS));
         EXPECT_EQ(List(d, CStravelCardSel::IDC_OUTPUT_PLUGINS).GetSelCount(), 1);
         EXPECT_EQ(List(d, CStravelCardSel::IDC_INPUT_PLUGINS).GetSelCount(), 1);
         uitest::Click(d, IDOK);
       },
       [](const CStravelCardSel& s) {
         EXPECT_EQ(s.m_nOutputModule, -1);
         EXPECT_EQ(s.m_nInputModule, 104);
         EXPECT_EQ(s.m_inputPlugins, std::vector<WORD>{3});
       },
       nullptr},
      {"TDM option module without an audio plug-in", 1, 0, 2, 72, 71, {},
       [](CDialog& d) {
         // The input module takes options but has no audio plug-in, so OK is refused with a
         // message and the dialog stays. After Cancel the object still holds the two modules it
         // was opened with.
         uitest::Click(d, IDOK);
         EXPECT_TRUE(d.IsWindowVisible());
         uitest::Click(d, IDCANCEL);
       },
       [](const CStravelCardSel& s) {
         EXPECT_EQ(s.m_nInputModule, 72);
         EXPECT_EQ(s.m_nOutputModule, 71);
       },
       "TDM audio matrix requires IB+ modules to have a SV-HDX or SV-SDX option for\naudio support.  Please select "
       "an appropriate audio options to continue."},
      {"format outside the TDM list", 1, 0, 9, -1, -1, {},
       [](CDialog& d) {
         // Format 9 is not among the formats of a TDM matrix, so nothing is selected. OK still
         // closes the dialog, and the result is -1 instead of the old format.
         EXPECT_EQ(Combo(d, CStravelCardSel::IDC_FORMAT).GetCurSel(), -1);
         uitest::Click(d, IDOK);
       },
       [](const CStravelCardSel& s) { EXPECT_EQ(s.m_nFormat, -1); }, nullptr},
  };
  for (const Case& c : cases) {
    CStravelCardSel dlg;
    // The dialog fills its lists from these values when it opens, so they must be set before
    // DoModal. The helper is borrowed from the fixture, which outlives the dialog.
    dlg.m_pHelper = &Helper();
    dlg.m_nTdm = c.tdm;
    dlg.m_nMultiviewer = c.multiviewer;
    dlg.m_nCurrentFormat = c.format;
    dlg.m_nCurrentInputModule = c.in;
    dlg.m_nCurrentOutputModule = c.out;
    dlg.m_currentInputPlugins = c.inPlugins;
    uitest::ModalScript script;
    script.Dialog(CStravelCardSel::IDD, c.action);
    if (c.message) script.MessageBox(CStravelCardSel::kCaption, c.message, IDOK);
    dlg.DoModal();
    EXPECT_EQ(script.Pending(), 0) << c.what;
    c.check(dlg);
  }
}

TEST_F(StravelCardDialogsTest, PhysicalsNodesHighlightAndCloseEitherWay) {
  // Run once for each button: the dialog must close with exactly the button that was clicked.
  for (int button : {IDOK, IDCANCEL}) {
    CStravelIOCardPhysicals dlg;
    uitest::ModalScript script;
    script.Dialog(CStravelIOCardPhysicals::IDD, [&](CDialog& d) {
      CRIONodeListContainer& nodes = dlg.GetNodes();
      ASSERT_EQ(nodes.GetButtonCount(), 8);
      EXPECT_EQ(nodes.GetListData()->GetAt(0)->m_strCaption, "IN\n65");
      EXPECT_EQ(nodes.GetListData()->GetAt(7)->m_strCaption, "OUT\n72");
      // The control IDs of the nodes follow each other from kFirstNode, so this click goes to the
      // node at index 2, the one checked below.
      uitest::Click(d, CStravelIOCardPhysicals::kFirstNode + 2);
      uitest::Drain();
      EXPECT_EQ(nodes.GetListData()->GetAt(2)->m_nAssigned, 1);
      // Reports each layout fault with its own text rather than the mere fact that there are some.
      for (const CString& f : uitest::LayoutFaults(d)) ADD_FAILURE() << f.GetString();
      if (button == IDOK) Picture(d, "stravel-card-physicals.png");
      uitest::Click(d, button);
    });
    EXPECT_EQ(dlg.DoModal(), button);
    EXPECT_EQ(script.Pending(), 0);
  }
}

}  // namespace matrixcommandstest
