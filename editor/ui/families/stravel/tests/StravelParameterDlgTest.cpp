// The offline module parameter dialogs as a user drives them: "Configure
// Module Parameters" on a card's stored list (slot texts, the rows it
// offers, the offline "Set Parameter", Clear and Clear All, OK and
// Cancel), the set dialog's typed filtering and clamping, the resizing
// rules, and "Parameter Settings..." of the Configured Matrices page on
// cards of one and of two modules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devices/Parameter.h"
#include "editor/model/devices/ParameterManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelModule.h"
#include "editor/model/families/stravel/StravelParameterDef.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelSubmodule.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/ui/families/stravel/NodeWidgets.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/families/stravel/StravelFrameEditing.h"
#include "editor/ui/families/stravel/StravelMatrixPage.h"
#include "editor/ui/families/stravel/StravelNewMatrix.h"
#include "editor/ui/families/stravel/StravelParameterDlgEx.h"
#include "editor/ui/families/stravel/StravelParameterList.h"
#include "editor/ui/families/stravel/StravelParameterSetDlg.h"
#include "editor/ui/families/stravel/StravelSlotMap.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "editor/ui/families/stravel/tests/StravelParameterRows.h"
#include "editor/ui/families/stravel/tests/StudioFrame.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace paramoffline {

using ExDlg = CStravelParameterDlgEx;
using SetDlg = CStravelParameterSetDlg;
namespace ids = stravelparams;

// An input module's document: what the configuring dialog offers is the
// writable, numeric rows other than the two references.
constexpr char kInputModule[] =
    "<SV-MODULE Name=\"SV-HD-IN\" SWVersion=\"37\">\n<Parameters>\n"
    "<Parameter Name=\"Gain\" ExtId=\"1\" Units=\"dB\" RangeLow=\"-1200\" RangeHigh=\"1500\" Precision=\"2\" "
    "Signed=\"1\" Size=\"16\"/>\n"
    "<Parameter Name=\"Input Mode\" ExtId=\"2\" EnumReference=\"1\" Size=\"8\"/>\n"
    "<Parameter Name=\"Equalizer\" ExtId=\"3\" Count=\"3\" RangeLow=\"0\" RangeHigh=\"100\" Size=\"8\"/>\n"
    "<Parameter Name=\"Temperature\" ExtId=\"4\" Units=\"C\" Access=\"0\" Size=\"8\"/>\n"
    "<Parameter Name=\"Label\" ExtId=\"5\" ParameterType=\"2\"/>\n"
    "<Parameter Name=\"Sync Select\" ExtId=\"6\" Size=\"8\"/>\n"
    "<Parameter Name=\"audio reference\" ExtId=\"7\" Size=\"8\"/>\n"
    "<Parameter Name=\"Spare\" ExtId=\"0\"/>\n"
    "</Parameters>\n<Enumerations>\n<EnumList Id=\"1\" Count=\"2\">\n"
    "<Instance Value=\"0\" Name=\"Auto\"/>\n<Instance Value=\"1\" Name=\"Manual\"/>\n"
    "</EnumList>\n</Enumerations>\n</SV-MODULE>\n";

using stravelparamtest::FindRow;
using stravelparamtest::Rows;

// The list receives a bare new pointer, and this helper neither keeps nor deletes it. The value is
// the stored integer without scaling: -250 for a gain of -2.50 dB. Index -1 marks a parameter
// without instances; instances count from 0.
void AddValue(CParameterManager& list, const char* name, int nIndex, int nValue) {
  auto* p = new CParameter;
  p->SetName(name);
  p->SetIndex(nIndex);
  p->SetValue(nValue);
  list.AddParameter(p);
}

// Renders each entry as name[index]=value, for example "Equalizer[1]=40", in list order. Comparing
// two results therefore checks the order and the number of entries as well as the values.
std::vector<std::string> Values(const CParameterManager& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.GetCount(); ++i) {
    const CParameter* p = list.GetParameter(i);
    out.push_back(std::string(p->GetName().GetString()) + "[" + std::to_string(p->GetIndex()) +
                  "]=" + std::to_string(p->GetValue()));
  }
  return out;
}

// The rectangle is in screen coordinates, so it can be subtracted directly from the dialog's own
// GetWindowRect. The control must exist, since the pointer is used unchecked.
CRect Inner(CWnd& dlg, int id) {
  CRect rc;
  uitest::Item(dlg, id)->GetWindowRect(&rc);
  return rc;
}

// Gives each test a temporary program directory holding one module document, a module that matches
// it, and an initially empty parameter list standing for the card. RunConfigure opens the dialog
// on these, so a test prepares m_card, runs an action and then looks at m_card again.
class StravelParameterDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    m_program = testenv::MakeTempDir("paramprog");
    // The old value is copied into a string before setenv, because the pointer from getenv need
    // not survive a change of the environment. The separate flag tells a variable that was unset
    // from one that was set but empty, so TearDown can restore either state.
    const char* kept = std::getenv("VT_PROGRAM_DIR");
    m_keptProgram = kept != nullptr ? kept : "";
    m_hadProgram = kept != nullptr;
    setenv("VT_PROGRAM_DIR", m_program.c_str(), 1);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before any dialog reads it. The file name is the module's name in lower case.
    std::ofstream(m_program + "/sv-hd-in.xml") << kInputModule;
    m_module.SetId(24);
    m_module.SetName("SV-HD-IN");
    m_module.SetGroup(1);
  }
  void TearDown() override {
    // The environment belongs to the whole process, so it is put back for the tests that follow.
    if (m_hadProgram) setenv("VT_PROGRAM_DIR", m_keptProgram.c_str(), 1);
    else unsetenv("VT_PROGRAM_DIR");
    // Pending messages are handled first, so that a window still on its way out is not counted as
    // left open.
    uitest::Drain();
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  // The configuring dialog on the card list, handed to the action.
  int RunConfigure(const CWordArray& slots, const std::function<void(ExDlg&)>& action,
                   std::vector<const CStravelSubmodule*> subs = {}, const CStravelModule* module = nullptr) {
    // The step is queued before DoModal, which does not return until the dialog closes; the action
    // must therefore end the dialog itself, by OK or Cancel. The cast is to a reference, so a
    // dialog of another class throws instead of passing a null pointer. Pending being 0 afterwards
    // proves that the dialog really opened.
    uitest::ModalScript script;
    script.Dialog(ExDlg::IDD, [&](CDialog& d) { action(dynamic_cast<ExDlg&>(d)); });
    ExDlg dlg;
    // A null module means the fixture's SV-HD-IN; only the test of option descriptions passes
    // another one.
    dlg.SetModule(module ? module : &m_module);
    dlg.SetParameters(&m_card);
    dlg.SetSubmodules(subs);
    dlg.SetParameterFile("");
    dlg.SetSlots(slots);
    const int result = static_cast<int>(dlg.DoModal());
    EXPECT_EQ(script.Pending(), 0);
    return result;
  }

  std::string m_program, m_keptProgram;
  bool m_hadProgram = false;
  CStravelModule m_module;
  CParameterManager m_card;
};

// Slots are stored from 0 and shown from 1, so slot 4 reads "5 ". The trailing space is part of
// the expected text.
TEST_F(StravelParameterDlgTest, SlotTextNamesOneSlotNoneOrMultiples) {
  struct Case {
    std::vector<WORD> slots;
    const char* text;
  };
  for (const Case& c : {Case{{}, "n/a "}, Case{{4}, "5 "}, Case{{1, 2}, "multiples "}}) {
    CWordArray slots;
    for (WORD s : c.slots) slots.Add(s);
    RunConfigure(slots, [&](ExDlg& dlg) {
      EXPECT_EQ(uitest::Text(dlg, ids::IDC_SLOT), c.text);
      uitest::Click(dlg, IDCANCEL);
    });
  }
}

// Covers both directions: stored integers become display text when the dialog opens, and the rows
// are written back on OK. Gain has precision 2, so -250 shows as "-2.50 dB"; Equalizer has a Count
// of 3, so it becomes a parent row with three children, and index 1 appears under "IN 2".
TEST_F(StravelParameterDlgTest, RowsOfferTheWritableNumericParametersWithTheCardsValues) {
  AddValue(m_card, "Gain", -1, -250);
  AddValue(m_card, "Equalizer", 1, 40);
  // The module's document has no parameter of this name, so it gets no row and is missing from the
  // list after OK.
  AddValue(m_card, "Unknown", -1, 3);
  CWordArray slots;
  slots.Add(2);
  const int result = RunConfigure(slots, [](ExDlg& dlg) {
    EXPECT_EQ(uitest::Text(&dlg), "Configure Module Parameters");
    EXPECT_EQ(uitest::Text(dlg, ids::IDC_MODULE), "SV-HD-IN ");
    // The document gives SWVersion 37, which is 25 in hexadecimal and appears as 2.5.
    EXPECT_EQ(uitest::Text(dlg, ids::IDC_VERSION), "2.5 ");
    // "----" marks a row without a value, while the parent row Equalizer shows nothing because its
    // values belong to its instances. Temperature, Label, the two references and Spare, whose
    // ExtId is 0, are absent.
    const std::vector<std::string> expected = {"Gain=-2.50 dB", "Input Mode=----", "Equalizer=",
                                               "  IN 1=----",   "  IN 2=40",        "  IN 3=----"};
    EXPECT_EQ(Rows(dlg.GetList()), expected);
    uitest::Screenshot(dlg, testenv::ArtifactPath("stravel-parameters-configure.png").c_str());
    EXPECT_TRUE(uitest::LayoutFaults(dlg).empty());
    uitest::Click(dlg, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  // Only what the dialog lists and has a value is kept.
  const std::vector<std::string> kept = {"Gain[-1]=-250", "Equalizer[1]=40"};
  EXPECT_EQ(Values(m_card), kept);
}

// The descriptions are appended to the name in list order without a separator, giving
// "SV-HD-INDXMX ". With them the list is empty although sv-hd-in.xml exists, so the plain module
// name does not serve as a fallback for finding the document.
TEST_F(StravelParameterDlgTest, OptionDescriptionsNameTheModuleExceptForPallastoM) {
  // The dialog receives the addresses of these objects, so they are declared outside the loop and
  // outlive both runs.
  CStravelSubmodule dx, mx;
  dx.SetDescription("DX");
  mx.SetDescription("MX");
  CStravelModule pallasto;
  pallasto.SetName("PALLASTO-M");
  pallasto.SetGroup(2);
  struct Case {
    const CStravelModule* module;
    const char* shown;
  };
  for (const Case& c : {Case{&m_module, "SV-HD-INDXMX "}, Case{&pallasto, "PALLASTO-M "}}) {
    RunConfigure(
        CWordArray(),
        [&](ExDlg& dlg) {
          EXPECT_EQ(uitest::Text(dlg, ids::IDC_MODULE), c.shown);
          // No document of that name: the list stays empty.
          EXPECT_EQ(dlg.GetList().GetCount(), 0u);
          EXPECT_EQ(uitest::Text(dlg, ids::IDC_VERSION), "");
          uitest::Click(dlg, IDCANCEL);
        },
        {&dx, &mx}, c.module);
  }
}

// Drives three set dialogs from one configuring dialog: a value for a parent row, a choice from an
// enumeration, and an edit that is cancelled. Nothing reaches m_card until the outer dialog's OK.
TEST_F(StravelParameterDlgTest, SetOfflineFillsARowOrEveryInstanceOfAParentRow) {
  CWordArray slots;
  slots.Add(2);
  RunConfigure(slots, [](ExDlg& dlg) {
    CMultiColumnTreeCtrl& list = dlg.GetList();
    uitest::ModalScript script;
    // The three steps are consumed in the order they are queued, so they must match the order of
    // the double clicks below: Equalizer, Input Mode, Gain.
    script.Dialog(SetDlg::IDD, [](CDialog& set) {
      EXPECT_EQ(uitest::Text(&set), "SV-HD-IN module");
      EXPECT_EQ(uitest::Text(set, SetDlg::IDC_PROMPT), "Set Equalizer parameter:");
      EXPECT_FALSE(uitest::Visible(set, SetDlg::IDC_SET));
      EXPECT_TRUE(uitest::Visible(set, IDCANCEL));
      // OK and Cancel change places: OK first.
      EXPECT_LT(Inner(set, IDOK).left, Inner(set, IDCANCEL).left);
      // The row is the parent, so this one 7 is stored for the instances 0, 1 and 2 alike.
      uitest::Retype(set, SetDlg::IDC_VALUE, "7");
      uitest::Screenshot(set, testenv::ArtifactPath("stravel-parameter-set-offline.png").c_str());
      EXPECT_TRUE(uitest::LayoutFaults(set).empty());
      uitest::Click(set, IDOK);
    });
    script.Dialog(SetDlg::IDD, [](CDialog& set) {
      EXPECT_FALSE(uitest::Visible(set, SetDlg::IDC_VALUE));
      // No value yet: no entry is chosen.
      EXPECT_EQ(static_cast<CComboBox*>(set.GetDlgItem(SetDlg::IDC_COMBO))->GetCurSel(), -1);
      // The entry's text stands for the value in the module's enumeration: Manual is 1, and that
      // number is what the card keeps.
      uitest::PickCombo(set, SetDlg::IDC_COMBO, "Manual");
      uitest::Click(set, IDOK);
    });
    // A value is typed here too, so the test shows that Cancel discards it: Gain stays at "----"
    // and is not among the kept values.
    script.Dialog(SetDlg::IDD, [](CDialog& set) {
      uitest::Retype(set, SetDlg::IDC_VALUE, "9");
      uitest::Click(set, IDCANCEL);
    });
    list.SelectItem(FindRow(list, "Equalizer"));
    // The set dialog is modal and its step closes it, so each double click is finished, and its
    // row updated, before the next row is selected.
    uitest::DoubleClickAt(&list, uitest::TreeItemPoint(list, FindRow(list, "Equalizer")));
    list.SelectItem(FindRow(list, "Input Mode"));
    uitest::DoubleClickAt(&list, uitest::TreeItemPoint(list, FindRow(list, "Input Mode")));
    list.SelectItem(FindRow(list, "Gain"));
    uitest::DoubleClickAt(&list, uitest::TreeItemPoint(list, FindRow(list, "Gain")));
    EXPECT_EQ(script.Pending(), 0);
    const std::vector<std::string> expected = {"Gain=----",  "Input Mode=Manual", "Equalizer=",
                                               "  IN 1=7", "  IN 2=7",          "  IN 3=7"};
    EXPECT_EQ(Rows(list), expected);
    uitest::Click(dlg, IDOK);
  });
  // The order is that of the rows, not of the edits: Equalizer was set first but follows Input
  // Mode. Gain has no value and so leaves no entry.
  const std::vector<std::string> kept = {"Input Mode[-1]=1", "Equalizer[0]=7", "Equalizer[1]=7", "Equalizer[2]=7"};
  EXPECT_EQ(Values(m_card), kept);
}

// Two runs on the same card: the first clears everything and cancels, the second clears one parent
// row, then the rest, and confirms. The second run relies on the first having left the four values
// in place.
TEST_F(StravelParameterDlgTest, ClearAndClearAllThenOkLeaveTheCardEmptyAndCancelLeavesItAlone) {
  AddValue(m_card, "Gain", -1, 100);
  AddValue(m_card, "Input Mode", -1, 0);
  AddValue(m_card, "Equalizer", 0, 1);
  AddValue(m_card, "Equalizer", 2, 3);
  const std::vector<std::string> before = Values(m_card);
  CWordArray slots;
  slots.Add(2);
  // Cancel after clearing everything keeps the card's list.
  RunConfigure(slots, [](ExDlg& dlg) {
    uitest::ModalScript script;
    script.Menu(ExDlg::ID_PARAM_CLEAR_ALL);
    // SendMessage returns once the menu has been handled; draining afterwards lets a command that
    // the menu posted take effect before the dialog is closed.
    dlg.SendMessage(WM_CONTEXTMENU, static_cast<WPARAM>(dlg.GetSafeHwnd()), MAKELPARAM(10, 10));
    uitest::Drain();
    uitest::Click(dlg, IDCANCEL);
  });
  EXPECT_EQ(Values(m_card), before);
  RunConfigure(slots, [](ExDlg& dlg) {
    CMultiColumnTreeCtrl& list = dlg.GetList();
    uitest::ModalScript script;
    // "Clear" is offered only with a row selected.
    script.Any([](ModalInfo& info) {
      // Each item's first member is its command id. The braces in the comparison build a vector of
      // one element holding that id, where parentheses would build a vector of that many zeros.
      // Ending with 0 closes the menu without choosing a command.
      std::vector<UINT> enabled;
      for (const auto& item : info.items) enabled.push_back(item.first);
      EXPECT_EQ(enabled, std::vector<UINT>{ExDlg::ID_PARAM_CLEAR_ALL});
      info.end(0);
    });
    script.Menu(ExDlg::ID_PARAM_CLEAR);
    // The selection is removed explicitly, so the check does not depend on which row, if any, the
    // dialog selects when it opens.
    list.SelectItem(nullptr);
    dlg.SendMessage(WM_CONTEXTMENU, static_cast<WPARAM>(dlg.GetSafeHwnd()), MAKELPARAM(10, 10));
    uitest::Drain();
    // Clearing the parent row removes the values of its instances, here 1 at index 0 and 3 at
    // index 2, and leaves the other rows alone.
    list.SelectItem(FindRow(list, "Equalizer"));
    dlg.SendMessage(WM_CONTEXTMENU, static_cast<WPARAM>(dlg.GetSafeHwnd()), MAKELPARAM(10, 10));
    uitest::Drain();
    // Input Mode holds 0 and still reads "Auto": zero is a value like any other and differs from
    // having none, which reads "----".
    const std::vector<std::string> cleared = {"Gain=1.00 dB", "Input Mode=Auto", "Equalizer=",
                                              "  IN 1=----",  "  IN 2=----",     "  IN 3=----"};
    EXPECT_EQ(Rows(list), cleared);
    script.Menu(ExDlg::ID_PARAM_CLEAR_ALL);
    dlg.SendMessage(WM_CONTEXTMENU, static_cast<WPARAM>(dlg.GetSafeHwnd()), MAKELPARAM(10, 10));
    uitest::Drain();
    EXPECT_EQ(script.Pending(), 0);
    uitest::Click(dlg, IDOK);
  });
  EXPECT_EQ(m_card.GetCount(), 0);
}

// The set dialog's typed value: characters other than digits, a point and
// a leading minus go, the value is held within the range.
TEST_F(StravelParameterDlgTest, TypedValuesAreFilteredThenClampedToTheRange) {
  // The range is in stored units, so with precision 2 the limits -1200 and 1500 mean -12.00 and
  // 15.00. The definition is handed over by address and has to outlive the dialogs of the loop.
  CStravelParameterDef gain;
  gain.SetName("Gain");
  gain.SetPrecision(2);
  gain.SetRange(-1200, 1500);
  gain.SetUnits("dB");
  struct Case {
    const char* typed;
    const char* shown;
  };
  // In "1-2a.5" the inner minus and the letter go, leaving 12.5. 99 would be 9900, above 1500, and
  // becomes 15.00; -20 becomes -12.00. In "x-3" the minus is not the first character typed, so it
  // goes too and 3 remains. Text within the range is not reformatted: 12.5 does not become 12.50.
  const Case cases[] = {{"1-2a.5", "12.5"}, {"99", "15.00"}, {"-20", "-12.00"}, {"x-3", "3"}, {"7.25", "7.25"}};
  for (const Case& c : cases) {
    uitest::ModalScript script;
    script.Dialog(SetDlg::IDD, [&](CDialog& set) {
      EXPECT_EQ(uitest::Text(set, SetDlg::IDC_VALUE), "12.34");
      EXPECT_EQ(uitest::Text(set, SetDlg::IDC_UNITS), "dB");
      EXPECT_FALSE(uitest::Visible(set, SetDlg::IDC_COMBO));
      uitest::Retype(set, SetDlg::IDC_VALUE, c.typed);
      EXPECT_EQ(uitest::Text(set, SetDlg::IDC_VALUE), c.shown) << c.typed;
      uitest::Click(set, IDOK);
    });
    SetDlg dlg(SetDlg::kOffline, nullptr);
    dlg.SetDefinition(&gain);
    dlg.SetModule(1, -1, "SV-HD-IN");
    // The stored 1234 is what the edit box first shows as "12.34".
    dlg.SetCurrentValue(1234);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetNewText(), c.shown);
    // Text and number must agree after the clamping: for "99" the dialog returns "15.00" and 1500,
    // not 9900.
    EXPECT_EQ(dlg.GetNewValue(), SetDlg::ScaleTypedValue(c.shown, 2));
  }
  // The value is read digit by digit: two decimals of "12.34" are 1234.
  struct Scale {
    const char* text;
    int precision, value;
  };
  // Surplus decimals are cut, not rounded, so 1.999 gives 199, and absent ones count as zeros, so
  // "3." gives 300. The sign must survive a whole part of zero: -0.5 with precision 1 gives -5.
  for (const Scale& s : {Scale{"12.34", 2, 1234}, Scale{"1.999", 2, 199}, Scale{"-0.5", 1, -5}, Scale{"3.", 2, 300},
                         Scale{"8", 0, 8}, Scale{"0.07", 2, 7}, Scale{"-12.00", 2, -1200}})
    EXPECT_EQ(SetDlg::ScaleTypedValue(s.text, s.precision), s.value) << s.text;
}

// Checks the opening size, then enlarges the window and measures again. The distances are fixed
// numbers of pixels from the window's outer right and bottom edges, not from its client area.
TEST_F(StravelParameterDlgTest, AResizeKeepsTheButtonsBoxAndListAtTheirDistances) {
  setenv("VT_SCREEN_SIZE", "1366x768", 1);
  CWordArray slots;
  slots.Add(2);
  RunConfigure(slots, [](ExDlg& dlg) {
    CRect first;
    dlg.GetWindowRect(&first);
    EXPECT_LE(first.Width(), 341);
    EXPECT_LE(first.Height(), 300);
    EXPECT_TRUE(uitest::LayoutFaults(dlg).empty());
    // The flags make the call ignore the position and the null window, so only the size changes.
    dlg.SetWindowPos(nullptr, 0, 0, 600, 500, SWP_NOMOVE | SWP_NOZORDER);
    uitest::Drain();
    CRect window;
    dlg.GetWindowRect(&window);
    ASSERT_EQ(window.Width(), 600);
    ASSERT_EQ(window.Height(), 500);
    struct Case {
      int id, right, bottom;
    };
    // Each case holds the gaps to the right and bottom edges. At 600 by 500 the list ends at 571
    // and 442 from the window's top left corner, 10 pixels inside the group box on both sides.
    for (const Case& c : {Case{IDCANCEL, 19, 19}, Case{IDOK, 100, 19}, Case{ids::IDC_GROUP, 19, 48},
                          Case{ids::IDC_LIST, 29, 58}}) {
      const CRect rc = Inner(dlg, c.id);
      EXPECT_EQ(window.right - rc.right, c.right) << c.id;
      EXPECT_EQ(window.bottom - rc.bottom, c.bottom) << c.id;
    }
    CMultiColumnTreeCtrl& list = dlg.GetList();
    CRect client;
    list.GetClientRect(&client);
    // The first column keeps its width and the second takes exactly what is left of the client
    // area, so the two fill the list without overrunning it.
    EXPECT_EQ(list.GetColumnWidth(1), client.Width() - list.GetColumnWidth(0));
    uitest::Screenshot(dlg, testenv::ArtifactPath("stravel-parameters-configure-600x500.png").c_str());
    uitest::Click(dlg, IDCANCEL);
  });
  unsetenv("VT_SCREEN_SIZE");
}

// "Parameter Settings..." of the Configured Matrices page on the cards of
// a fixture frame with a definitions document of the test's own.
constexpr char kPageDefinitions[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SV-HELPER>
  <Modules>
    <Module Id="24" Name="SV-HD-IN" Group="1"><Parameter Name="Type" Value="1"/><Parameter Name="Class" Value="HD/SD"/><Parameter Name="Inputs" Value="8"/></Module>
    <Module Id="34" Name="SV-HD-OUT" Group="2"><Parameter Name="Type" Value="0"/><Parameter Name="Class" Value="HD/SD"/><Parameter Name="Outputs" Value="8"/></Module>
    <Module Id="21" Name="SV-SD-IN" Group="1"><Parameter Name="Type" Value="1"/><Parameter Name="Class" Value="SD"/><Parameter Name="Inputs" Value="8"/></Module>
    <Module Id="56" Name="PALLASTO" Group="2"><Parameter Name="Type" Value="0"/><Parameter Name="Class" Value="PALLASTO"/><Parameter Name="Outputs" Value="16"/><Parameter Name="Mode" Value="1"/></Module>
    <Module Id="57" Name="PALLASTO-S" Group="2"><Parameter Name="Type" Value="0"/><Parameter Name="Class" Value="PALLASTO"/><Parameter Name="Outputs" Value="16"/><Parameter Name="Mode" Value="0"/></Module>
  </Modules>
  <SyncReferenceTypes><Sync Id="0" Name="NTSC" TimeDelay="1A4"/></SyncReferenceTypes>
  <Submodules/>
  <OptionCardsMap/>
</SV-HELPER>
)";

// Adds a frame, a device list and an installed frame editor to the base fixture. A test queues its
// work with OnPage and then calls Edit on m_frame, which opens the sheet and runs that work.
class StravelParameterSettingsTest : public StravelParameterDlgTest {
 protected:
  using Sheet = CStravelEditSheet;
  using Page = CStravelMatrixPage;
  // The base SetUp has to run first, since it creates the directory that the paths below are built
  // from.
  void SetUp() override {
    StravelParameterDlgTest::SetUp();
    m_context.SetDatabasePath(m_program + "/studio.da4");
    std::ofstream(m_program + "/definitions.xml") << kPageDefinitions;
    m_frame = stravel_ui_test::NewStudioFrame();
    // Matrices already in the new frame are removed, so the page starts from those that OnPage
    // adds.
    m_frame->GetMatrixManager()->RemoveAll();
    m_list.AddDevice(m_frame, TRUE);
    StravelFrameEditAccess access;
    // The callback captures the fixture and hands out its own m_list, the list to which the frame
    // was just added.
    access.getDeviceList = [this] { return &m_list; };
    InstallStravelFrameEditor(access);
    m_app.WriteProfileInt("Stravel", "DisableIPAddressWarn", 1);
  }
  // The sheet on its matrix page: the cards of two matrices, HD on input
  // slots 0-1 and output slots 0-2, SD on input slot 2; then the action
  // and the sheet's OK.
  void OnPage(const std::function<void(Sheet&, Page&)>& action, uitest::ModalScript& script) {
    // This only queues the work; it runs later, inside Edit. The action is therefore captured by
    // copy: the reference may name a temporary std::function that is gone once OnPage has
    // returned. What the action itself captures by reference must live until Edit returns.
    script.Sheet(Sheet::kEditCaption, [this, action](CWnd& wnd) {
      Sheet& sheet = dynamic_cast<Sheet&>(wnd);
      // The definitions are loaded before any card is programmed, because the matrices below refer
      // to modules by the ids listed there, such as 24 and 34.
      EXPECT_EQ(sheet.GetXml().LoadHelperDefinitionsFrom((m_program + "/definitions.xml").c_str()), 0);
      Page& page = *sheet.GetMatrixPage();
      page.ProgramCardsForNewMatrix(Matrix("Cameras", 24, 34, {0, 1}, {0, 1, 2}));
      page.BuildMatrixRow(Matrix("Cameras", 24, 34, {0, 1}, {0, 1, 2}));
      page.ProgramCardsForNewMatrix(Matrix("Graphics", 21, 34, {2}, {3}));
      page.BuildMatrixRow(Matrix("Graphics", 21, 34, {2}, {3}));
      // While the action runs, Card looks in the frame that the sheet is editing. The pointer is
      // reset before OK, so lookups after the sheet has closed go to m_frame and show what was
      // actually taken over.
      m_editing = sheet.GetFrame();
      action(sheet, page);
      m_editing = nullptr;
      uitest::Click(sheet, IDOK);
    });
  }
  static StravelNewMatrix Matrix(const char* name, int in, int out, std::vector<WORD> ins, std::vector<WORD> outs) {
    StravelNewMatrix m;
    m.strName = name;
    m.nMatrixType = 1;
    m.nFormat = 2;
    m.nInputModule = in;
    m.nOutputModule = out;
    m.inputSlots = std::move(ins);
    m.outputSlots = std::move(outs);
    return m;
  }
  // Input and output cards are numbered separately, so slot 0 exists on both sides. The tests use
  // the result unchecked and must ask for slots that OnPage has filled.
  CNX_AltrivonMatrixCard* Card(int slot, bool input) const {
    return (m_editing ? m_editing : m_frame)
        ->GetConfiguredCards()
        ->FindCard(slot, input ? CStravelRouter::kInputCard : CStravelRouter::kOutputCard);
  }
  // Selects slots of a panel as Ctrl clicks do (a slot of any row).
  static void Select(CRNodeListContainer& column, std::vector<int> slots) {
    // Starting from no selection makes the result exactly the given slots; an empty list simply
    // clears the panel. A slot without a node is skipped silently.
    column.DeselectAll(TRUE);
    for (int s : slots)
      if (CRNodeData* d = column.FindNodeByValue(s)) d->m_nSelected = d->m_nSelectable = 1;
  }
  // Sent, not posted: the call returns after any dialog it opened has closed, so the script's
  // Pending can be checked on the next line.
  static void Command(Page& page) { page.SendMessage(WM_COMMAND, MAKEWPARAM(Page::ID_PARAMETERS, 0), 0); }

  // The order of these members matters: the scope refers to the context and must be declared after
  // it, and destruction in reverse order ends the scope first.
  CWinApp m_app{"Sadira"};
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
  CNX_DeviceList m_list;
  CStravelRouter* m_frame = nullptr;
  CStravelRouter* m_editing = nullptr;
};

TEST_F(StravelParameterSettingsTest, TwoCardsOfOneModuleGetTheSameParametersAfterOk) {
  uitest::ModalScript script;
  OnPage(
      [&](Sheet&, Page& page) {
        // The second card starts with a value that the first lacks. The dialog must show the first
        // card's empty Gain, and OK must replace this 5 as well.
        AddValue(Card(1, true)->GetParameterManager(), "Gain", -1, 5);
        Select(page.GetSlotMap().Inputs(), {0, 1});
        uitest::ModalScript dialog;
        dialog.Dialog(ExDlg::IDD, [](CDialog& d) {
          auto& dlg = dynamic_cast<ExDlg&>(d);
          EXPECT_EQ(uitest::Text(dlg, ids::IDC_SLOT), "multiples ");
          EXPECT_EQ(uitest::Text(dlg, ids::IDC_MODULE), "SV-HD-IN ");
          // The first card's values: none yet.
          EXPECT_EQ(Rows(dlg.GetList())[0], "Gain=----");
          CMultiColumnTreeCtrl& list = dlg.GetList();
          uitest::ModalScript set;
          set.Dialog(SetDlg::IDD, [](CDialog& s) {
            // Gain has precision 2, so the typed 3 is stored as 300 on both cards.
            uitest::Retype(s, SetDlg::IDC_VALUE, "3");
            uitest::Click(s, IDOK);
          });
          list.SelectItem(FindRow(list, "Gain"));
          uitest::DoubleClickAt(&list, uitest::TreeItemPoint(list, FindRow(list, "Gain")));
          EXPECT_EQ(set.Pending(), 0);
          uitest::Click(dlg, IDOK);
        });
        Command(page);
        EXPECT_EQ(dialog.Pending(), 0);
      },
      script);
  // Opens the sheet and runs the queued work, returning after the sheet's OK; the checks below
  // depend on that.
  m_frame->Edit(nullptr);
  EXPECT_EQ(script.Pending(), 0);
  // After the sheet's OK the frame's two cards hold the value; the third
  // input card, of another module, keeps none.
  const std::vector<std::string> gain = {"Gain[-1]=300"};
  EXPECT_EQ(Values(Card(0, true)->GetParameterManager()), gain);
  EXPECT_EQ(Values(Card(1, true)->GetParameterManager()), gain);
  EXPECT_EQ(Card(2, true)->GetParameterManager().GetCount(), 0);
}

TEST_F(StravelParameterSettingsTest, CardsOfTwoModulesOrBothSidesAreRefusedAndNoCardLeftDoesNothing) {
  uitest::ModalScript script;
  OnPage(
      [&](Sheet&, Page& page) {
        CStravelSlotMap& map = page.GetSlotMap();
        struct Case {
          std::vector<int> ins, outs;
        };
        // Input slots 0 and 2 hold the modules 24 and 21, which differ on the same side; the
        // second case picks slot 0 of both panels. Either way the command ends in the message box
        // and the configuring dialog does not open.
        for (const Case& c : {Case{{0, 2}, {}}, Case{{0}, {0}}}) {
          Select(map.Inputs(), c.ins);
          Select(map.Outputs(), c.outs);
          uitest::ModalScript refused;
          refused.MessageBox("Matrix Editing", "Please select modules of the same type.", IDOK);
          Command(page);
          EXPECT_EQ(refused.Pending(), 0);
        }
        // Output slots of an empty position or a multiviewer extension
        // leave no card to edit: nothing opens.
        Card(1, false)->SetBackPanelFlags(14);
        // 57 is PALLASTO-S in the test's definitions.
        Card(2, false)->SetCardClassID(57);
        // The last refused case left input slot 0 selected; without this the selection would span
        // both sides and be refused again.
        map.Inputs().DeselectAll(TRUE);
        Select(map.Outputs(), {1, 2});
        {
          // The script is empty because no window is expected, so there is no Pending to check.
          uitest::ModalScript none;
          Command(page);
        }
        // With the extension slot dropped the first real card is the reference.
        Select(map.Outputs(), {2, 0});
        uitest::ModalScript one;
        one.Dialog(ExDlg::IDD, [](CDialog& d) {
          // Slot 0 is shown as 1. Reading "1 " and not "multiples " shows that the dropped slot 2
          // is not counted either.
          EXPECT_EQ(uitest::Text(d, ids::IDC_SLOT), "1 ");
          uitest::Click(d, IDCANCEL);
        });
        Command(page);
        EXPECT_EQ(one.Pending(), 0);
      },
      script);
  m_frame->Edit(nullptr);
  EXPECT_EQ(script.Pending(), 0);
}

}  // namespace paramoffline
