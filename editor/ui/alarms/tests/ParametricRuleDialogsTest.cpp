// The blink, monitoring and control rule dialogs as a user drives them: the
// frames and parameters offered, the lists that follow the parameter, the
// Duration values, the first rule's operator, the rows, Add, Edit, Delete
// and Delete All, the control editor's enabling, the working set of a
// parametric key kept on Cancel and merged on OK, and the help.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/model/alarms/NX_Parametric.h"
#include "editor/model/alarms/NX_ParametricInfo.h"
#include "editor/model/alarms/ValidParametricInformation.h"
#include "editor/ui/alarms/EditBlinkingParametricInformation.h"
#include "editor/ui/alarms/EditBlinkingParametricSettingsDialog.h"
#include "editor/ui/alarms/EditControllingParametricInformation.h"
#include "editor/ui/alarms/EditControllingParametricSettingsDialog.h"
#include "editor/ui/alarms/EditMonitoringParametricInformation.h"
#include "editor/ui/alarms/EditMonitoringParametricSettingsDialog.h"
#include "editor/ui/alarms/tests/AlarmDialogsTestSupport.h"
#include "platform/testing/TestFiles.h"

namespace {

using namespace alarm_dialogs_test;
using R = CEditParametricInformation;
using L = CEditParametricSettingsDialog;
using Blink = CEditBlinkingParametricInformation;
using Monitor = CEditMonitoringParametricInformation;
using Control = CEditControllingParametricInformation;

// Parameters and operators of the shipped definitions.
constexpr const char* kSourcePresence = "Signal Presence (Source)";
constexpr const char* kDestinationPresence = "Signal Presence (Destination)";
constexpr int kOutputTiming = 9;  // 'e', Duration 0-10, ReadOnly
// The stored number of "Blink When Not Equal"; the rows built from TimingRule show that text for
// it.
constexpr int kBlinkNotEqual = 5;

// Points the program folder at a folder of definitions for the life of the
// object.
class ProgramFolder {
 public:
  // The old value is copied into a string before setenv runs, since the pointer getenv returns may
  // not survive a change to the environment. Objects can nest: a test's own folder replaces the
  // fixture's and puts it back when the test body ends.
  explicit ProgramFolder(const std::string& dir) {
    if (const char* v = std::getenv("VT_PROGRAM_DIR")) m_previous = v;
    setenv("VT_PROGRAM_DIR", dir.c_str(), 1);
  }
  ~ProgramFolder() {
    // An empty m_previous stands for "was not set", so a variable that was set but empty ends up
    // unset.
    if (m_previous.empty()) unsetenv("VT_PROGRAM_DIR");
    else setenv("VT_PROGRAM_DIR", m_previous.c_str(), 1);
  }

 private:
  std::string m_previous;
};

// A folder holding a "ParametricInfo.xml" of these parameters (the shipped
// operators).
std::string DefinitionsWith(const std::string& parameters) {
  // The parameters are pasted in unescaped, so they must be well-formed XML. The file holds one
  // operator of each type, Read 0, Blink 4 and Write 6, so a rule editor has at most one condition
  // to offer.
  const std::string dir = testenv::MakeTempDir("defs");
  testenv::WriteFile(dir + "/ParametricInfo.xml",
                     R"(<ParametricInformation><NumericalOperators>)"
                     R"(<NumOperator Name="Equal To" Value="0" Type="Read"/>)"
                     R"(<NumOperator Name="Blink When Equal" Value="4" Type="Blink"/>)"
                     R"(<NumOperator Name="Set To" Value="6" Type="Write"/></NumericalOperators>)"
                     R"(<LogicalOperators><LogOperator Name="AND" Value="1"/></LogicalOperators><Parameters>)" +
                         parameters + "</Parameters></ParametricInformation>");
  return dir;
}

// A rule on the shipped "Output Timing" at frame 5, output 0.
CNX_ParametricInfo* TimingRule(int nValue, int nOperator) {
  // The tests hand the new rule to AddRule and do not delete it themselves. nValue is the stored
  // number, which counts two to each displayed line: 14 is shown as 7.
  auto* p = new CNX_ParametricInfo;
  p->SetParameterId(kOutputTiming);
  p->SetValidArgument('e');
  p->SetOutput(0);
  p->SetMatrix(0);
  p->SetCondition(kBlinkNotEqual);
  p->SetFrameId(5);
  p->SetCommand(81);
  p->SetValue(nValue);
  p->SetLogicalOperator(nOperator);
  return p;
}

// Stored values in rule order. The tests give each rule a different value, so this list also tells
// which rules are left and in what order.
std::vector<int> Values(const CNX_Parametric& set) {
  std::vector<int> out;
  for (int i = 0; i < set.GetRuleCount(); ++i) out.push_back(set.GetRule(i)->GetValue());
  return out;
}

// Shared ground for the rule dialogs: the program folder points at the shipped definitions, and
// each test starts with an empty rule set of its own.
class ParametricDialogsTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    // A fatal failure here keeps the test body from running, so no dialog is checked against
    // definitions that did not load.
    ASSERT_EQ(definitions.Load(ALARMS_RESOURCES "/ParametricInfo.xml"), 0);
    // The name ends up in the captions, as in "Parametric Monitoring Setup - Key 1".
    set.SetName("Key 1");
  }

  // Being a member, it sets the folder before SetUp and the test body run. The dialogs follow this
  // folder, while the definitions object below is loaded by path and serves the copy and merge
  // calls.
  ProgramFolder folder{ALARMS_RESOURCES};
  CValidParametricInformation definitions;
  CNX_Parametric set;
};

// Walks one editor through a free frame ID, then two kinds of device, checking after each pick
// that the dependent lists were refilled. Nothing is stored, as the walk ends with Cancel.
TEST_F(ParametricDialogsTest, TheBlinkRuleEditorOffersFramesAndParametersByFrame) {
  Blink editor;
  editor.SetDeviceList(devices.get());
  // A handler has to be registered before DoModal, which does not return until the dialog closes;
  // the handler runs against the open dialog and must close it itself.
  uitest::ModalScript script;
  script.Dialog(Blink::IDD, [](CDialog& d) {
    const std::vector<std::string> frames = ComboTexts(d, R::IDC_FRAME_ID);
    EXPECT_EQ(frames.size(), 511u);  // ID 7 is an Altrivon frame's
    // A frame with a device reads "name [ID]" and a free one is the bare number. The tenth entry
    // is "10" rather than "9" because 7 is left out.
    EXPECT_EQ(std::vector<std::string>(frames.begin(), frames.begin() + 10),
              (std::vector<std::string>{"0", "1", "Edge [2]", "3", "4", "Studio [5]", "6", "8", "Gallery [9]", "10"}));
    EXPECT_EQ(ComboSelection(d, R::IDC_FRAME_ID), "0");
    // A free frame ID: the two Signal Presence parameters only.
    EXPECT_EQ(ComboTexts(d, R::IDC_PARAMETER), (std::vector<std::string>{kSourcePresence, kDestinationPresence}));
    EXPECT_TRUE(uitest::Visible(d, R::IDC_INPUT_LABEL));
    EXPECT_FALSE(uitest::Visible(d, R::IDC_OUTPUT_LABEL));
    EXPECT_EQ(ComboTexts(d, R::IDC_INPUT_OUTPUT).size(), 512u);
    EXPECT_TRUE(uitest::Visible(d, R::IDC_LEVEL_LABEL));
    // The order is neither plain text order, which would put "Audio 10" before "Audio 2", nor led
    // by the default: "Video" is preselected although it stands last.
    EXPECT_EQ(ComboTexts(d, R::IDC_MATRIX_LEVEL),
              (std::vector<std::string>{"Audio 1", "Audio 2", "Audio 10", "Video"}));
    EXPECT_EQ(ComboSelection(d, R::IDC_MATRIX_LEVEL), "Video");
    EXPECT_EQ(ComboTexts(d, R::IDC_CONDITION), (std::vector<std::string>{"Blink When Equal", "Blink When Not Equal"}));
    EXPECT_EQ(ComboSelection(d, R::IDC_CONDITION), "Blink When Equal");
    EXPECT_EQ(ComboTexts(d, R::IDC_VALUE_LIST), (std::vector<std::string>{"Absent", "Present"}));
    EXPECT_FALSE(uitest::Visible(d, R::IDC_GROUP));
    EXPECT_EQ(ComboSelection(d, R::IDC_OPERATOR), "AND");
    EXPECT_TRUE(uitest::Enabled(d, R::IDC_OPERATOR));
    // A Stravel frame offers no more.
    uitest::PickCombo(d, R::IDC_FRAME_ID, "Edge [2]");
    EXPECT_EQ(ComboTexts(d, R::IDC_PARAMETER).size(), 2u);
    // A Morvessa frame with a switch matrix: every readable parameter, and
    // its switch module's sixteen inputs.
    uitest::PickCombo(d, R::IDC_FRAME_ID, "Studio [5]");
    // "Output Audio Mute" and "Reference Standard", which the control editor offers, do not appear
    // here: they can be written but not read.
    EXPECT_EQ(ComboTexts(d, R::IDC_PARAMETER),
              (std::vector<std::string>{kSourcePresence, kDestinationPresence, "Transition Type", "Transition Rate",
                                        "Output Audio Level", "Input Equalisation", "Frame Temperature",
                                        "Output Timing"}));
    EXPECT_EQ(ComboTexts(d, R::IDC_INPUT_OUTPUT).size(), 16u);
    // One pick changes four things: inputs give way to the two programme outputs, levels to
    // matrices, the channel list appears, and the value is typed instead of chosen.
    uitest::PickCombo(d, R::IDC_PARAMETER, "Output Audio Level");
    EXPECT_TRUE(uitest::Visible(d, R::IDC_OUTPUT_LABEL));
    EXPECT_EQ(ComboTexts(d, R::IDC_INPUT_OUTPUT), (std::vector<std::string>{"PGM1", "PGM2"}));
    EXPECT_TRUE(uitest::Visible(d, R::IDC_MATRIX_LABEL));
    EXPECT_EQ(ComboTexts(d, R::IDC_MATRIX_LEVEL), (std::vector<std::string>{"Matrix 1", "Matrix 0"}));
    EXPECT_EQ(ComboTexts(d, R::IDC_GROUP),
              (std::vector<std::string>{"Channel 1", "Channel 2", "Channel 3", "Channel 4"}));
    EXPECT_TRUE(uitest::Visible(d, R::IDC_VALUE));
    EXPECT_FALSE(uitest::Visible(d, R::IDC_VALUE_LIST));
    EXPECT_EQ(uitest::Text(d, R::IDC_VALUE), CString("0"));
    EXPECT_EQ(uitest::Text(d, R::IDC_UNITS), CString("%"));
    // The conditions are those the parameter itself allows. Signal Presence had both blink
    // operators; this one has a single operator.
    EXPECT_EQ(ComboTexts(d, R::IDC_CONDITION), (std::vector<std::string>{"Blink When Not Equal"}));
    Picture(d, "parametric-blink-rule-editor.png");
    // A matrix-wide parameter has no input or output.
    uitest::PickCombo(d, R::IDC_PARAMETER, "Frame Temperature");
    EXPECT_FALSE(uitest::Visible(d, R::IDC_INPUT_OUTPUT));
    EXPECT_FALSE(uitest::Visible(d, R::IDC_GROUP));
    uitest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(editor.DoModal(), IDCANCEL);
}

// A source-side parameter on a Morvessa frame without a switch matrix lists
// the inputs of the frame's component on the chosen level, 512 when none
// serves it.
TEST_F(ParametricDialogsTest, SourcePresenceListsTheFramesInputsOnTheLevel) {
  // In this test the last two arguments act as level 2 and 24 inputs, which is why "Audio 2" lists
  // 24 entries and the level chosen at the start falls back to 512.
  devices->AddDevice(MorvessaFrame(12, "Annex", false, 2, 24));
  Blink editor;
  editor.SetDeviceList(devices.get());
  // Set before DoModal, the frame ID decides which entry the dialog opens on.
  editor.m_nFrameID = 12;
  uitest::ModalScript script;
  script.Dialog(Blink::IDD, [](CDialog& d) {
    EXPECT_EQ(ComboSelection(d, R::IDC_FRAME_ID), "Annex [12]");
    EXPECT_EQ(ComboTexts(d, R::IDC_PARAMETER).size(), 2u);
    EXPECT_EQ(ComboTexts(d, R::IDC_INPUT_OUTPUT).size(), 512u);  // level 0: no component
    uitest::PickCombo(d, R::IDC_MATRIX_LEVEL, "Audio 2");
    EXPECT_EQ(ComboTexts(d, R::IDC_INPUT_OUTPUT).size(), 24u);
    uitest::PickCombo(d, R::IDC_PARAMETER, kDestinationPresence);
    // The level is picked anew after the parameter, so the checks do not depend on what the
    // parameter change leaves selected.
    uitest::PickCombo(d, R::IDC_MATRIX_LEVEL, "Audio 2");
    EXPECT_EQ(ComboTexts(d, R::IDC_INPUT_OUTPUT).front(), "Output 1");
    EXPECT_EQ(ComboTexts(d, R::IDC_INPUT_OUTPUT).size(), 24u);
    // Labels count from 1 and the stored number from 0, so "Output 5" comes back as 4 in
    // m_nInputOutput.
    uitest::PickCombo(d, R::IDC_INPUT_OUTPUT, "Output 5");
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(editor.DoModal(), IDOK);
  EXPECT_EQ(editor.m_nParameterID, 2);
  EXPECT_EQ(editor.m_nMatrixLevel, 2);
  EXPECT_EQ(editor.m_nInputOutput, 4);
  EXPECT_EQ(editor.m_nFrameID, 12);
}

// One list dialog drives three rule editors. Handlers for the same dialog ID are used up in the
// order they were registered: the first serves Edit, the next two serve the two Adds.
TEST_F(ParametricDialogsTest, BlinkRulesAddEditDeleteAndDurations) {
  // The odd value is deliberate in effect: 5 is shown as 2 (5 / 2 without the remainder), so a
  // write-back of the displayed text would give 4 and be noticed.
  set.AddRule(TimingRule(5, 1));
  CEditBlinkingParametricSettingsDialog dlg;
  dlg.SetParametric(&set);
  dlg.SetDeviceList(devices.get());
  uitest::ModalScript script;
  // Edit and Add open the rule editor inside the click, and the click returns once that editor has
  // closed. The checks after it can therefore read the finished set at once.
  script.Dialog(CEditBlinkingParametricSettingsDialog::IDD, [&](CDialog& d) {
    CString caption;
    d.GetWindowText(caption);
    EXPECT_STREQ(caption, "Parametric Monitoring (Blink) Setup - Key 1");
    CListCtrl& list = dlg.GetList();
    EXPECT_EQ(list.GetColumnCount(), 8);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"5|Matrix 0|PGM1|----|Output Timing|Blink When Not Equal|2|AND"}));
    ClickRow(list, 0);
    uitest::Click(d, L::IDC_EDIT);  // the first rule, confirmed untouched
    uitest::Click(d, L::IDC_ADD);   // 7
    uitest::Click(d, L::IDC_ADD);   // 15
    // The untouched rule keeps 5. A typed 7 is stored as 14, and a typed 15 is held to the upper
    // limit of 10 and stored as 20.
    EXPECT_EQ(Values(set), (std::vector<int>{5, 14, 20}));
    EXPECT_EQ(Rows(list), (std::vector<std::string>{
                              "5|Matrix 0|PGM1|----|Output Timing|Blink When Not Equal|2|AND",
                              "5|Matrix 0|PGM2|----|Output Timing|Blink When Not Equal|7|OR",
                              "9|Matrix 1|PGM1|----|Output Timing|Blink When Not Equal|10|AND NOT",
                          }));
    Picture(d, "parametric-blink-rules.png");
    // Deleting the first rule puts the next one on the first operator.
    ClickRow(list, 0);
    uitest::Click(d, L::IDC_DELETE);
    // The rule was added with OR. As the first rule it has nothing before it to combine with, so
    // its operator becomes AND.
    EXPECT_EQ(Rows(list).front(), "5|Matrix 0|PGM2|----|Output Timing|Blink When Not Equal|7|AND");
    // Delete acts on the first selected row only.
    ClickRow(list, 0);
    // The extra argument adds this row to the selection instead of replacing it. With both rows
    // selected, Delete takes 14 and leaves 20.
    ClickRow(list, 1, true);
    uitest::Click(d, L::IDC_DELETE);
    EXPECT_EQ(Values(set), (std::vector<int>{20}));
    uitest::Click(d, L::IDC_HELP_BUTTON);
    // Lets pending messages run before the help topic is read.
    uitest::Drain();
    EXPECT_EQ(GetHelpState().topic, L::kHelpContext);
    uitest::Click(d, L::IDC_DELETE_ALL);
    EXPECT_EQ(list.GetItemCount(), 0);
    uitest::Click(d, IDOK);
  });
  // Serves the Edit click. The operator is shown but locked because the rule being edited is the
  // first one.
  script.Dialog(Blink::IDD, [](CDialog& d) {
    EXPECT_EQ(ComboSelection(d, R::IDC_FRAME_ID), "Studio [5]");
    EXPECT_EQ(ComboSelection(d, R::IDC_PARAMETER), "Output Timing");
    EXPECT_EQ(uitest::Text(d, R::IDC_VALUE), CString("2"));
    EXPECT_EQ(uitest::Text(d, R::IDC_UNITS), CString("lines"));
    EXPECT_FALSE(uitest::Enabled(d, R::IDC_OPERATOR));
    EXPECT_EQ(ComboSelection(d, R::IDC_OPERATOR), "AND");
    d.SendMessage(WM_COMMANDHELP, 0, 0);
    EXPECT_EQ(GetHelpState().topic, R::kHelpContext);
    uitest::Click(d, IDOK);
  });
  // Serves the first Add. The set already holds a rule, so the operator can be chosen.
  script.Dialog(Blink::IDD, [](CDialog& d) {
    EXPECT_TRUE(uitest::Enabled(d, R::IDC_OPERATOR));
    uitest::PickCombo(d, R::IDC_FRAME_ID, "Studio [5]");
    // Frame, then parameter, then the rest: each of these two picks refills the lists below it, so
    // a later choice made too early could be lost.
    uitest::PickCombo(d, R::IDC_PARAMETER, "Output Timing");
    uitest::Retype(d, R::IDC_VALUE, "7");
    uitest::PickCombo(d, R::IDC_INPUT_OUTPUT, "PGM2");
    uitest::PickCombo(d, R::IDC_OPERATOR, "OR");
    uitest::Click(d, IDOK);
  });
  script.Dialog(Blink::IDD, [](CDialog& d) {
    uitest::PickCombo(d, R::IDC_FRAME_ID, "Gallery [9]");
    uitest::PickCombo(d, R::IDC_PARAMETER, "Output Timing");
    uitest::PickCombo(d, R::IDC_MATRIX_LEVEL, "Matrix 1");
    // Beyond the range 0 to 10. The editor still closes on OK and the value is brought into range,
    // so the row shows 10.
    uitest::Retype(d, R::IDC_VALUE, "15");
    uitest::PickCombo(d, R::IDC_OPERATOR, "AND NOT");
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(set.GetRuleCount(), 0);
}

// Where the Matrix/Level choice goes is the letter's business; what the list
// offers is the parameter ID's.
TEST_F(ParametricDialogsTest, LevelsMatricesInputsAndOutputsOfTheRows) {
  // The editor and the row may word the same choice differently. "Matrix 1" for Input Equalisation
  // becomes "Level 1" in its row, and "Audio 2" for the destination presence becomes "Matrix 2". A
  // null inputOutput marks a parameter whose input/output list is hidden.
  const struct {
    const char* parameter;
    const char* matrixLevel;
    const char* inputOutput;
    const char* row;
  } cases[] = {
      {"Input Equalisation", "Matrix 1", "Input 4", "5|Level 1|Input 4|----|Input Equalisation|Equal To|Off|AND"},
      {kDestinationPresence, "Audio 2", "PGM2", "5|Matrix 2|PGM2|----|Signal Presence (Destination)|Equal To|Absent|AND"},
      {"Output Audio Level", "Matrix 0", "PGM1", "5|Matrix 0|PGM1|Channel 1|Output Audio Level|Greater Than|0|AND"},
      {"Frame Temperature", "Matrix 1", nullptr, "5|Matrix 1|----|----|Frame Temperature|Greater Than|0|AND"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameter);
    // The set is shared by the passes, so it is emptied first. Each added rule is then the first
    // one, which is why each expected row ends in AND.
    set.RemoveAllRules();
    CEditMonitoringParametricSettingsDialog dlg;
    dlg.SetParametric(&set);
    dlg.SetDeviceList(devices.get());
    uitest::ModalScript script;
    script.Dialog(CEditMonitoringParametricSettingsDialog::IDD, [&](CDialog& d) {
      uitest::Click(d, L::IDC_ADD);
      EXPECT_EQ(Rows(dlg.GetList()), std::vector<std::string>{c.row});
      uitest::Click(d, IDOK);
    });
    // Condition, value and channel are left alone, so those cells of the row show the editor's
    // defaults for the parameter.
    script.Dialog(Monitor::IDD, [&](CDialog& d) {
      uitest::PickCombo(d, R::IDC_FRAME_ID, "Studio [5]");
      uitest::PickCombo(d, R::IDC_PARAMETER, c.parameter);
      uitest::PickCombo(d, R::IDC_MATRIX_LEVEL, c.matrixLevel);
      if (c.inputOutput) uitest::PickCombo(d, R::IDC_INPUT_OUTPUT, c.inputOutput);
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  // Rules the definitions do not know show their numbers.
  set.RemoveAllRules();
  // The row falls back to "Parameter 12", which is the command and not the parameter ID 77. Output
  // 6 is shown as "Output 7" because labels count from 1, and the matrix cell stays empty.
  auto* pUnknown = new CNX_ParametricInfo;
  pUnknown->SetParameterId(77);
  pUnknown->SetCommand(12);
  pUnknown->SetCondition(40);
  pUnknown->SetLogicalOperator(9);
  pUnknown->SetOutput(6);
  pUnknown->SetIndex(3);
  pUnknown->SetValue(11);
  pUnknown->SetFrameId(4);
  set.AddRule(pUnknown);
  CEditMonitoringParametricSettingsDialog dlg;
  // No device list is given here, so the row has to be built without one.
  dlg.SetParametric(&set);
  uitest::ModalScript script;
  script.Dialog(CEditMonitoringParametricSettingsDialog::IDD, [&](CDialog& d) {
    CString caption;
    d.GetWindowText(caption);
    EXPECT_STREQ(caption, "Parametric Monitoring Setup - Key 1");
    EXPECT_EQ(Rows(dlg.GetList()),
              std::vector<std::string>{"4||Output 7|3|Parameter 12|Condition 40|11|Operator 9"});
    uitest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// The monitoring editor shows "PGM1" and "PGM2" for every 'e' parameter, a
// Signal Presence one too, where the blink editor lists the frame's outputs.
TEST_F(ParametricDialogsTest, TheMonitoringEditorKeepsProgrammeOutputsForLetterE) {
  // The xml delimiter is needed because the parameter's name ends in a bracket followed by a
  // quote, which would close a plain raw string. The definition gives this parameter the letter
  // 'e' and allows operators 0 and 4.
  ProgramFolder custom(DefinitionsWith(
      R"xml(<Parameter Name="Signal Presence (Destination)" ID="2" Command="17" ValidArgument="e" Type="ReadOnly">)xml"
      R"(<ValidValues Type="Enumeration"><Enum Name="Absent" Value="0"/></ValidValues>)"
      R"(<ValidOperators><ValidOperator Value="0"/><ValidOperator Value="4"/></ValidOperators></Parameter>)"));
  // Both editors read the same parameter. Each keeps the allowed operators of its own type, 0 for
  // monitoring and 4 for blink. The dialog ID is listed separately because the editors are handled
  // through their base class.
  const struct {
    const char* what;
    std::function<std::unique_ptr<R>()> make;
    UINT id;
    std::vector<std::string> conditions;
    size_t outputs;
  } cases[] = {
      {"monitoring", [] { return std::make_unique<Monitor>(); }, Monitor::IDD, {"Equal To"}, 2},
      {"blink", [] { return std::make_unique<Blink>(); }, Blink::IDD, {"Blink When Equal"}, 512},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<R> editor = c.make();
    editor->SetDeviceList(devices.get());
    uitest::ModalScript script;
    script.Dialog(c.id, [&](CDialog& d) {
      EXPECT_EQ(ComboTexts(d, R::IDC_CONDITION), c.conditions);
      // A free frame ID has no outputs of its own to list, so the blink editor offers the full 512
      // while the monitoring editor stays at two.
      uitest::PickCombo(d, R::IDC_FRAME_ID, "3");
      EXPECT_EQ(ComboTexts(d, R::IDC_INPUT_OUTPUT).size(), c.outputs);
      uitest::PickCombo(d, R::IDC_MATRIX_LEVEL, "Audio 2");
      EXPECT_EQ(ComboTexts(d, R::IDC_INPUT_OUTPUT).size(), c.outputs);
      if (c.outputs == 2) Picture(d, "parametric-monitoring-rule-editor.png");
      uitest::Click(d, IDCANCEL);
    });
    EXPECT_EQ(editor->DoModal(), IDCANCEL);
  }
}

// Moves between frames that can be controlled (5 and 9) and frames that cannot (2 and 3), and
// checks that the editing controls follow in both directions.
TEST_F(ParametricDialogsTest, TheControlRuleEditorFollowsTheQualifyingFrames) {
  Control editor;
  editor.SetDeviceList(devices.get());
  const std::vector<int> editing = {R::IDC_PARAMETER, R::IDC_MATRIX_LEVEL, R::IDC_CONDITION, R::IDC_VALUE_LIST,
                                    R::IDC_PARAMETER_LABEL, R::IDC_CONDITION_LABEL, IDOK};
  // Collects the states in the order of the editing list, so one comparison covers them together
  // and a failure shows which position differs.
  auto enabled = [&](CDialog& d) {
    std::vector<bool> out;
    for (int nID : editing) out.push_back(uitest::Enabled(d, nID));
    return out;
  };
  const std::vector<bool> on(editing.size(), true), off(editing.size(), false);
  uitest::ModalScript script;
  script.Dialog(Control::IDD, [&](CDialog& d) {
    // No frame ID was set beforehand, yet the editor opens on 5 and not on the free frame 0, which
    // could not be controlled.
    EXPECT_EQ(ComboSelection(d, R::IDC_FRAME_ID), "Studio [5]");
    EXPECT_EQ(enabled(d), on);
    EXPECT_EQ(d.GetDlgItem(R::IDC_OPERATOR), nullptr);
    // Writable parameters only, whatever the frame.
    EXPECT_EQ(ComboTexts(d, R::IDC_PARAMETER),
              (std::vector<std::string>{"Transition Type", "Transition Rate", "Output Audio Level",
                                        "Output Audio Mute", "Input Equalisation", "Reference Standard"}));
    EXPECT_EQ(ComboTexts(d, R::IDC_CONDITION), std::vector<std::string>{"Set To"});
    EXPECT_FALSE(uitest::Visible(d, R::IDC_INPUT_OUTPUT));  // 'x'
    uitest::PickCombo(d, R::IDC_PARAMETER, "Input Equalisation");
    EXPECT_EQ(ComboTexts(d, R::IDC_INPUT_OUTPUT).size(), 16u);
    uitest::PickCombo(d, R::IDC_FRAME_ID, "Edge [2]");
    EXPECT_EQ(enabled(d), off);
    EXPECT_TRUE(uitest::Enabled(d, IDCANCEL));
    // The frame list has to stay usable, as picking another frame is the way back from the
    // disabled state.
    EXPECT_TRUE(uitest::Enabled(d, R::IDC_FRAME_ID));
    uitest::PickCombo(d, R::IDC_FRAME_ID, "3");
    EXPECT_EQ(enabled(d), off);
    // Disabling does not empty the parameter list; the six writable entries are still there.
    EXPECT_EQ(ComboTexts(d, R::IDC_PARAMETER).size(), 6u);
    Picture(d, "parametric-control-rule-editor-disabled.png");
    uitest::PickCombo(d, R::IDC_FRAME_ID, "Gallery [9]");
    EXPECT_EQ(enabled(d), on);
    uitest::PickCombo(d, R::IDC_PARAMETER, "Transition Rate");
    EXPECT_EQ(uitest::Text(d, R::IDC_UNITS), CString("frames"));
    uitest::Retype(d, R::IDC_VALUE, "7");
    Picture(d, "parametric-control-rule-editor.png");
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(editor.DoModal(), IDOK);
  EXPECT_EQ(editor.m_nFrameID, 9);
  EXPECT_EQ(editor.m_nParameterID, 4);
  // Seven frames were typed; the rate is stored at two to the frame, as 14.
  EXPECT_EQ(editor.m_nValue, 14);
  EXPECT_EQ(editor.m_nCondition, 6);
  // Control rules are not combined with one another, and -1 stands for no logical operator.
  EXPECT_EQ(editor.m_nLogicalOperator, -1);
}

// Control rules: no logical operator column, rows follow the set as rules
// come and go.
TEST_F(ParametricDialogsTest, ControlRulesComeAndGo) {
  const char* added[] = {"Transition Type", "Transition Rate", "Output Audio Mute", "Reference Standard"};
  // Shared by reference among the four Add handlers, so each one takes the next name from the
  // array.
  int nAdd = 0;
  CEditControllingParametricSettingsDialog dlg;
  dlg.SetParametric(&set);
  dlg.SetDeviceList(devices.get());
  uitest::ModalScript script;
  script.Dialog(CEditControllingParametricSettingsDialog::IDD, [&](CDialog& d) {
    CString caption;
    d.GetWindowText(caption);
    EXPECT_STREQ(caption, "Parametric Controlling Setup - Key 1");
    CListCtrl& list = dlg.GetList();
    EXPECT_EQ(list.GetColumnCount(), 7);
    // The set goes from A, B, C to A, C, then A, C, D, and ends as A, D. Row 1 is deleted twice
    // but is a different rule each time, so a list out of step with the set would show up.
    for (int i = 0; i < 3; ++i) uitest::Click(d, L::IDC_ADD);  // A, B, C
    ClickRow(list, 1);
    uitest::Click(d, L::IDC_DELETE);  // B
    uitest::Click(d, L::IDC_ADD);     // D
    ClickRow(list, 1);
    uitest::Click(d, L::IDC_DELETE);  // C
    std::vector<std::string> parameters;
    // Cell 4, counted from 0, is the parameter's name.
    for (int i = 0; i < list.GetItemCount(); ++i) parameters.emplace_back(list.GetItemText(i, 4).GetString());
    EXPECT_EQ(parameters, (std::vector<std::string>{"Transition Type", "Reference Standard"}));
    // Editing the first rule leaves its logical operator alone.
    set.GetRule(0)->SetLogicalOperator(3);
    ClickRow(list, 0);
    uitest::Click(d, L::IDC_EDIT);
    EXPECT_EQ(set.GetRule(0)->GetLogicalOperator(), 3);
    EXPECT_EQ(RowText(list, 0), "5|Matrix 0|----|----|Transition Type|Set To|Fade Cut");
    Picture(d, "parametric-control-rules.png");
    uitest::Click(d, IDOK);
  });
  // Four handlers for the four Adds, registered ahead of the one for Edit, which must come last.
  // The frame is not picked, so the rules are on the default frame 5.
  for (int i = 0; i < 4; ++i) {
    script.Dialog(Control::IDD, [&](CDialog& d) {
      uitest::PickCombo(d, R::IDC_PARAMETER, added[nAdd++]);
      uitest::Click(d, IDOK);
    });
  }
  script.Dialog(Control::IDD, [](CDialog& d) {
    EXPECT_EQ(ComboSelection(d, R::IDC_PARAMETER), "Transition Type");
    uitest::PickCombo(d, R::IDC_VALUE_LIST, "Fade Cut");
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // Fatal on purpose of order: the next lines use rule 1, which must exist.
  ASSERT_EQ(set.GetRuleCount(), 2);
  EXPECT_EQ(set.GetRule(1)->GetLogicalOperator(), -1);
  EXPECT_FALSE(set.GetRule(1)->HasLogicalOperator());
}

// Without a parameter to choose the editors cannot be confirmed; the
// control editor stops its refresh and leaves only Cancel.
TEST_F(ParametricDialogsTest, NoParameterToChooseLeavesOnlyCancel) {
  // The one parameter defined can be read but not written and is not a Signal Presence one. The
  // control editor thus finds nothing on any frame tried here, while the blink editor finds it on
  // frame 5 but not on frame 2.
  ProgramFolder custom(DefinitionsWith(
      R"(<Parameter Name="Reference Lock" ID="3" Command="30" ValidArgument="x" Type="ReadOnly"/>)"));
  const struct {
    const char* what;
    std::function<std::unique_ptr<R>()> make;
    UINT id;
    bool okOnMorvessa;
  } cases[] = {
      {"control: nothing writable", [] { return std::make_unique<Control>(); }, Control::IDD, false},
      {"blink: a Stravel frame offers only Signal Presence", [] { return std::make_unique<Blink>(); }, Blink::IDD,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<R> editor = c.make();
    editor->SetDeviceList(devices.get());
    // Both editors start on frame 2, where neither has a parameter to offer; the switch to frame 5
    // then tells them apart.
    editor->m_nFrameID = 2;
    uitest::ModalScript script;
    script.Dialog(c.id, [&](CDialog& d) {
      EXPECT_TRUE(ComboTexts(d, R::IDC_PARAMETER).empty());
      EXPECT_FALSE(uitest::Enabled(d, IDOK));
      uitest::PickCombo(d, R::IDC_FRAME_ID, "Studio [5]");
      EXPECT_EQ(uitest::Enabled(d, IDOK), c.okOnMorvessa);
      uitest::Click(d, IDCANCEL);
    });
    EXPECT_EQ(editor->DoModal(), IDCANCEL);
  }
}

// A parametric key's editor copies one sort of rule into a working set, runs
// the rule list on it and merges it back only on OK.
TEST_F(ParametricDialogsTest, TheWorkingSetIsMergedOnlyOnOk) {
  // The condition alone decides the sort of a rule here; the parameter is the same for the three,
  // and the value serves as a name tag.
  auto rule = [](int nCondition, int nValue) {
    auto* p = new CNX_ParametricInfo;
    p->SetParameterId(3);
    p->SetCondition(nCondition);
    p->SetValue(nValue);
    return p;
  };
  // Member pointers pair each dialog with its own copy and merge calls. leftAfterOk holds the
  // values of the other two sorts, which the merge must not touch.
  const struct {
    const char* what;
    std::function<std::unique_ptr<L>()> make;
    UINT id;
    void (CNX_Parametric::*copy)(CNX_Parametric&, const CNX_NumOperatorLookup&) const;
    void (CNX_Parametric::*merge)(const CNX_Parametric&, const CNX_NumOperatorLookup&);
    std::vector<int> leftAfterOk;
  } cases[] = {
      {"monitoring", [] { return std::make_unique<CEditMonitoringParametricSettingsDialog>(); },
       CEditMonitoringParametricSettingsDialog::IDD, &CNX_Parametric::CopyMonitorRules,
       &CNX_Parametric::MergeMonitorRules, {2, 3}},
      {"blink", [] { return std::make_unique<CEditBlinkingParametricSettingsDialog>(); },
       CEditBlinkingParametricSettingsDialog::IDD, &CNX_Parametric::CopyBlinkRules, &CNX_Parametric::MergeBlinkRules,
       {1, 3}},
      {"control", [] { return std::make_unique<CEditControllingParametricSettingsDialog>(); },
       CEditControllingParametricSettingsDialog::IDD, &CNX_Parametric::CopyControlRules,
       &CNX_Parametric::MergeControlRules, {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int ok : {0, 1}) {
      CNX_Parametric key;
      key.AddRule(rule(0, 1));  // monitoring
      key.AddRule(rule(4, 2));  // blink
      key.AddRule(rule(6, 3));  // control
      CNX_Parametric working;
      (key.*c.copy)(working, definitions);
      // Exactly one of the three rules belongs to the sort under test, so a larger count would
      // mean the copy let another sort through.
      ASSERT_EQ(working.GetRuleCount(), 1);
      std::unique_ptr<L> dlg = c.make();
      dlg->SetParametric(&working);
      dlg->SetDeviceList(devices.get());
      uitest::ModalScript script;
      script.Dialog(c.id, [&](CDialog& d) {
        // Empties the working set in both passes, on Cancel too. Since the key is a separate
        // object, it still reads 1, 2, 3 until the merge.
        uitest::Click(d, L::IDC_DELETE_ALL);
        uitest::Click(d, ok ? IDOK : IDCANCEL);
      });
      // Merging an emptied set removes that sort from the key: for blink, value 2 goes and 1 and 3
      // stay.
      if (dlg->DoModal() == IDOK) (key.*c.merge)(working, definitions);
      EXPECT_EQ(Values(key), ok ? c.leftAfterOk : (std::vector<int>{1, 2, 3}));
    }
  }
}

}  // namespace
