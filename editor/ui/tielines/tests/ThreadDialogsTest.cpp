// The routing-thread dialogs as a user drives them: the thread ends
// offered, the expansion of a thread into connections (frame to frame,
// into and out of a combiner system) with the ports it marks, the
// questions and warnings, the edit dialog, the remote access list and the
// two timeout editors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "editor/model/tielineconnections/NX_TieLineThreadBuilder.h"
#include "editor/model/tielines/NX_TieLineRemoteInputs.h"
#include "editor/ui/tielines/NX_AddTieLinesDlg.h"
#include "editor/ui/tielines/NX_EditTieLineAdvDlg.h"
#include "editor/ui/tielines/NX_EditTieLineDlg.h"
#include "editor/ui/tielines/NX_EditTieLineTimeout.h"
#include "editor/ui/tielines/tests/TieLineFixture.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using namespace tieline_ui_test;
using Add = CNX_AddTieLinesDlg;
using Edit = CNX_EditTieLineDlg;
using Access = CNX_EditTieLineAdvDlg;
using Timeout = CNX_EditTieLineTimeout;
using Strings = std::vector<std::string>;

// The three questions are answered with Yes or No, where Yes returns to the dialog and No closes
// it without a thread. kBlank is a plain warning with OK alone. The texts are compared in full,
// line breaks included.
const char* const kLoopBack =
    "This Tessaline version does not support tie line loop back!\r\nDo you want to redo the changes?";
const char* const kLevels =
    "This Tessaline version does not support multiple levels tie line!\r\nDo you want to redo the changes?";
const char* const kTwoSystems =
    "This Tessaline version does not support tie line connection between\r\ntwo Combiner System!  Do you want to "
    "redo the changes?";
const char* const kBlank = "One or more fields were left blank!  Please fill in the blank field(s) before click OK.";

// The entries in the order the combo box holds them, so a comparison also checks sorting. A
// control that is missing or is not a combo box gives an empty list.
Strings ComboTexts(CDialog& d, int id) {
  auto* combo = dynamic_cast<CComboBox*>(uitest::Item(d, id));
  Strings texts;
  for (int i = 0; combo && i < combo->GetCount(); ++i) {
    CString text;
    combo->GetLBText(i, text);
    texts.push_back(std::string(text));
  }
  return texts;
}

// An empty string means that no entry is selected; GetCurSel is negative then.
std::string Selected(CDialog& d, int id) {
  auto* combo = dynamic_cast<CComboBox*>(uitest::Item(d, id));
  CString text;
  if (combo && combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), text);
  return std::string(text);
}

Strings ListTexts(CDialog& d, int id) {
  auto* list = dynamic_cast<CListBox*>(uitest::Item(d, id));
  Strings texts;
  for (int i = 0; list && i < list->GetCount(); ++i) {
    CString text;
    list->GetText(i, text);
    texts.push_back(std::string(text));
  }
  return texts;
}

// Position of the first entry with this text, or -1 when there is none. Tests look positions up by
// text because they shift as inputs are assigned or deleted.
int ListIndex(CDialog& d, int id, const char* text) {
  Strings texts = ListTexts(d, id);
  auto it = std::find(texts.begin(), texts.end(), text);
  return it == texts.end() ? -1 : static_cast<int>(it - texts.begin());
}

// Writes a connection as frame:level:output>frame:level:input. Output 10 of frame 1 to input 20 of
// frame 2, both on level 0, reads "1:0:10>2:0:20".
std::string Describe(const CNX_TieLineConnectionInfo& p) {
  return std::to_string(p.GetSourceFrameID()) + ":" + std::to_string(p.GetSourceLevel()) + ":" +
         std::to_string(p.GetOutputNumber()) + ">" + std::to_string(p.GetDestinationFrameID()) + ":" +
         std::to_string(p.GetDestinationLevel()) + ":" + std::to_string(p.GetInputNumber());
}

// A thread on one level.
CNX_TieLineConnectionInfo Thread(int nSrc, int nLevel, int nOutput, int nDst, int nInput) {
  CNX_TieLineConnectionInfo thread(-1);
  thread.SetSourceFrameID(nSrc);
  thread.SetSourceLevel(nLevel);
  thread.SetOutputNumber(nOutput);
  thread.SetDestinationFrameID(nDst);
  // Both ends get the same level, so a thread between different levels cannot be built with this
  // helper.
  thread.SetDestinationLevel(nLevel);
  thread.SetInputNumber(nInput);
  return thread;
}

// The connections a dialog made, in the order it made them. The expected lists are compared in
// that order too.
Strings Made(const CNX_TieLineThreadDlg& dlg) {
  Strings out;
  for (int i = 0; i < dlg.GetNewConnectionCount(); ++i) out.push_back(Describe(*dlg.GetNewConnection(i)));
  return out;
}

// Alpha (1) and Beta (2) on levels 0 and 1; the combiner system "Grid"
// (512, level 0) with Primary members 10-12 (inputs 40-47) and Combiner
// members 13 (outputs 48-51) and 14 (outputs 52-55); "Second" (513) with
// one Primary member (20); a member of a system without its device (21);
// a Stravel frame on one level; Morvessa frames in control styles 2 and
// 0; a data-router Altrivon frame; "Gap" whose outputs 64 and 65 have no
// name.
class ThreadDialogsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { uitest::InitUi(); }
  // No window of a test is left over.
  void TearDown() override { EXPECT_TRUE(uitest::VisibleWindows().empty()); }
  void SetUp() override {
    m_ctx.SetLevels({"Video", "Audio"}, 0x3);
    Strings names;
    // Names exist for ports 0 to 63 only. That is why Gap, whose ports run from 62 to 65, has two
    // outputs without a name.
    for (int i = 0; i < 64; ++i) names.push_back("Dest " + std::to_string(i));
    m_ctx.SetDestinationNames(names);
    for (int level = 0; level < 2; ++level)
      for (int i = 0; i < 64; ++i) m_ctx.SetStatusName(level, i, "In " + std::to_string(i));
    // Each row is level, first input, number of inputs, first output, number of outputs and, if
    // given, a signal type. Alpha's Video row {0, 0, 16, 0, 13} has inputs 0 to 15 and outputs 0
    // to 12; the expansion test relies on output 12 being the last one.
    m_devices.AddAltrivon(1, "Alpha", {{0, 0, 16, 0, 13}, {1, 16, 8, 16, 8}});
    // The 9 is the signal type of Beta's Video ports. Rows without it come out as 4, so the
    // expansion test can tell the two ends of a connection apart.
    m_devices.AddAltrivon(2, "Beta", {{0, 16, 16, 16, 16, 9}, {1, 32, 8, 32, 8}});
    m_devices.AddSystem(512, "Grid", 0);
    // The last two arguments are the system ID and the role, 2 for Primary and 3 for Combiner. The
    // three Primary members have identical ports, so the input list must show eight entries and
    // not 24, and a thread into the system must reach each of the three.
    for (int id : {10, 11, 12}) m_devices.AddAltrivon(id, "Prim", {{0, 40, 8, 40, 8}}, 512, 2);
    // The two Combiner members share the inputs 40 to 47 but split the outputs, 48 to 51 here and
    // 52 to 55 in the next. The output chosen for the system thus decides which member a
    // connection starts from.
    m_devices.AddAltrivon(13, "Comb A", {{0, 40, 8, 48, 4}}, 512, 3);
    m_devices.AddAltrivon(14, "Comb B", {{0, 40, 8, 52, 4}}, 512, 3);
    m_devices.AddSystem(513, "Second", 0);
    m_devices.AddAltrivon(20, "Lone", {{0, 56, 4, 56, 4}}, 513, 2);
    // System 600 is never added as a device. The frame lists offer it as "New System", and it has
    // no level to choose.
    m_devices.AddAltrivon(21, "Orphan", {{0, 56, 4, 56, 4}}, 600, 2);
    m_devices.AddStravel(5, "West", {{0, 60, 4, 60, 4}});
    // The two Morvessa frames differ in name, ID and control style; only the one with style 2 is
    // offered as a thread end.
    m_devices.AddMorvessa(6, "Morv2", {{0, 0, 4, 0, 4}}, 2);
    m_devices.AddMorvessa(7, "Morv0", {{0, 0, 4, 0, 4}}, 0);
    // Added without components and then given one matrix with the value 8 of its own. It must not
    // appear among the thread ends.
    CNX_AltrivonFrame* pData = m_devices.AddAltrivon(8, "Data", {});
    AddMatrix(*pData, {{0, 0, 4, 0, 4}}, 8);
    m_devices.AddAltrivon(9, "Gap", {{0, 62, 4, 62, 4}});
  }
  // The component that serves a level in a frame. Tests read and set port states through it,
  // because that is where marks made by an expansion are kept.
  CNX_Component* Component(int nFrameID, int nLevel) {
    return CNX_TieLineThreadBuilder::FindLevelComponent(m_devices.Frame(nFrameID), nLevel);
  }
  // Picks one side: frame, then (when not chosen by itself) level, then port.
  static void Pick(CDialog& d, bool bFrom, const char* frame, const char* level, const char* port) {
    uitest::PickCombo(d, bFrom ? Add::IDC_FROM_FRAME : Add::IDC_TO_FRAME, frame);
    // The order matters, because the ports are listed once a level is chosen. A frame with a
    // single level has it selected already, and then it is not picked again. Null skips a step:
    // systems are used without a level, and some tests pick the port themselves.
    if (level && Selected(d, bFrom ? Add::IDC_FROM_LEVEL : Add::IDC_TO_LEVEL) != level)
      uitest::PickCombo(d, bFrom ? Add::IDC_FROM_LEVEL : Add::IDC_TO_LEVEL, level);
    if (port) uitest::PickCombo(d, bFrom ? Add::IDC_OUTPUT : Add::IDC_INPUT, port);
  }

  CNX_EditorContextFixture m_ctx;
  CNX_EditorContextScope m_scope{m_ctx};
  Devices m_devices;
};

// Single frames are offered by their own name, members of a system only through the system. Of the
// fixture's devices, Morv0 and Data are left out. The Add dialog sorts its list and starts with a
// thread count of 1.
TEST_F(ThreadDialogsTest, OffersFramesAndSystemsAndFiltersTheRest) {
  Add dlg(&m_devices);
  uitest::ModalScript script;
  script.Dialog(Add::IDD, [](CDialog& d) {
    const Strings offered{"Alpha", "Beta", "Gap", "Grid", "Morv2", "New System", "Second", "West"};
    EXPECT_EQ(ComboTexts(d, Add::IDC_FROM_FRAME), offered);
    EXPECT_EQ(ComboTexts(d, Add::IDC_TO_FRAME), offered);
    EXPECT_EQ(uitest::Text(d, Add::IDC_COUNT), CString("1"));
    EXPECT_EQ(Selected(d, Add::IDC_FROM_FRAME), "");
    // A frame on one level chooses it at once and lists its outputs.
    uitest::PickCombo(d, Add::IDC_FROM_FRAME, "West");
    EXPECT_EQ(Selected(d, Add::IDC_FROM_LEVEL), "Video");
    EXPECT_EQ(ComboTexts(d, Add::IDC_OUTPUT), (Strings{"Dest 60", "Dest 61", "Dest 62", "Dest 63"}));
    // Two levels: the level is the user's choice, the outputs wait for it.
    uitest::PickCombo(d, Add::IDC_FROM_FRAME, "Alpha");
    EXPECT_EQ(ComboTexts(d, Add::IDC_FROM_LEVEL), (Strings{"Video", "Audio"}));
    // West's level and outputs from the choice before must be gone after the change to Alpha.
    EXPECT_EQ(Selected(d, Add::IDC_FROM_LEVEL), "");
    EXPECT_TRUE(ComboTexts(d, Add::IDC_OUTPUT).empty());
    // A system: its level, and its Combiner members' outputs once per
    // first output.
    uitest::PickCombo(d, Add::IDC_FROM_FRAME, "Grid");
    EXPECT_EQ(Selected(d, Add::IDC_FROM_LEVEL), "Video");
    // Outputs 48 to 51 of Comb A and 52 to 55 of Comb B make eight.
    EXPECT_EQ(ComboTexts(d, Add::IDC_OUTPUT).size(), 8u);
    // Its Primary members' inputs, once for the three.
    uitest::PickCombo(d, Add::IDC_TO_FRAME, "Grid");
    EXPECT_EQ(ComboTexts(d, Add::IDC_INPUT).size(), 8u);
    EXPECT_EQ(ComboTexts(d, Add::IDC_INPUT)[0], "In 40");
    Picture(d, "tieline-add-threads");
    uitest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// Gap offers outputs 62 to 65, of which 64 and 65 have no name. Two ports are dropped but a single
// message box is scripted: the error is told once per listing, not once per port.
TEST_F(ThreadDialogsTest, PortsWithoutNamesAreLeftOutWithOneErrorBox) {
  Add dlg(&m_devices);
  uitest::ModalScript script;
  script.Dialog(Add::IDD, [](CDialog& d) {
    uitest::PickCombo(d, Add::IDC_FROM_FRAME, "Gap");
    EXPECT_EQ(ComboTexts(d, Add::IDC_OUTPUT), (Strings{"Dest 62", "Dest 63"}));
    uitest::Click(d, IDCANCEL);
  });
  // Scripted after the dialog because it appears while the dialog is open, during the choice of
  // Gap.
  script.MessageBox("", "Please check the database's Logical Router Size before continue!", IDOK);
  dlg.DoModal();
}

// Runs each case through the Add dialog and compares the connections made. It then checks that
// both ends of each connection are marked as used and have the signal types of their components.
TEST_F(ThreadDialogsTest, ExpandsThreadsIntoConnections) {
  struct Case {
    const char* name;
    const char* from;
    const char* fromLevel;
    const char* output;
    const char* to;
    const char* toLevel;
    const char* input;
    const char* count;
    Strings made;
  };
  // In the first case outputs 10 to 14 are asked for but Alpha ends at 12, so three of five
  // threads are made. In the second, one thread becomes three connections, because each Primary
  // member needs the same input. In the fourth, outputs 55 to 57 are asked for and only 55 belongs
  // to a Combiner member. Second has no Combiner member, so its Primary member 20 serves as the
  // source.
  const Case cases[] = {
      {"five threads stop at the component's end", "Alpha", "Video", "Dest 10", "Beta", "Video", "In 20", "5",
       {"1:0:10>2:0:20", "1:0:11>2:0:21", "1:0:12>2:0:22"}},
      {"into a system: one per Primary member", "Alpha", "Video", "Dest 1", "Grid", nullptr, "In 42", "1",
       {"1:0:1>10:0:42", "1:0:1>11:0:42", "1:0:1>12:0:42"}},
      {"out of a system: the first Combiner member offering it", "Grid", nullptr, "Dest 49", "Beta", "Video",
       "In 20", "1", {"13:0:49>2:0:20"}},
      {"out of a system: outputs no member offers are skipped", "Grid", nullptr, "Dest 55", "Beta", "Video", "In 20",
       "3", {"14:0:55>2:0:20"}},
      {"out of a system without Combiner members: any member", "Second", nullptr, "Dest 57", "Beta", "Video", "In 20",
       "1", {"20:0:57>2:0:20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case on fresh frames: the ports marked before are free.
    m_devices.RemoveAll();
    // Called by hand because the framework runs SetUp once per test, not per case. The devices
    // have to be removed before this, or the same frame IDs would be added a second time.
    SetUp();
    Add dlg(&m_devices);
    uitest::ModalScript script;
    script.Dialog(Add::IDD, [&](CDialog& d) {
      Pick(d, true, c.from, c.fromLevel, c.output);
      Pick(d, false, c.to, c.toLevel, c.input);
      uitest::Retype(d, Add::IDC_COUNT, c.count);
      uitest::Click(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(Made(dlg), c.made);
    for (int i = 0; i < dlg.GetNewConnectionCount(); ++i) {
      const CNX_TieLineConnectionInfo& p = *dlg.GetNewConnection(i);
      // State 1 means that a thread uses the port. In the case into the system, one output feeds
      // three connections and is checked three times, each time with another member's input.
      EXPECT_EQ(Component(p.GetSourceFrameID(), 0)->GetOutputPortState(p.GetOutputNumber()), 1);
      EXPECT_EQ(Component(p.GetDestinationFrameID(), 0)->GetInputPortState(p.GetInputNumber()), 1);
      EXPECT_EQ(p.GetOutputSignalType(), 4);
      // Beta is the only destination with signal type 9; Grid's members have the default 4.
      EXPECT_EQ(p.GetInputSignalType(), p.GetDestinationFrameID() == 2 ? 9 : 4);
    }
  }
}

// Each case is refused twice in one dialog, once answered with Yes and once with No. In the last
// case both ends are Alpha but on different levels, so loop back and level mismatch both apply,
// and the level question is the one asked.
TEST_F(ThreadDialogsTest, ThreadsThatCannotBeMadeAsk) {
  struct Case {
    const char* name;
    const char* from;
    const char* fromLevel;
    const char* to;
    const char* toLevel;
    const char* question;
  };
  const Case cases[] = {
      {"same frame", "Alpha", "Video", "Alpha", "Video", kLoopBack},
      {"same system", "Grid", nullptr, "Grid", nullptr, kLoopBack},
      {"two systems", "Grid", nullptr, "Second", nullptr, kTwoSystems},
      {"a level mismatch wins", "Alpha", "Video", "Alpha", "Audio", kLevels},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Add dlg(&m_devices);
    uitest::ModalScript script;
    script.Dialog(Add::IDD, [&](CDialog& d) {
      Pick(d, true, c.from, c.fromLevel, nullptr);
      // Takes the first port by position, since which port it is does not matter for the question.
      uitest::PickCombo(d, Add::IDC_OUTPUT, 0);
      Pick(d, false, c.to, c.toLevel, nullptr);
      uitest::PickCombo(d, Add::IDC_INPUT, 0);
      uitest::Click(d, IDOK);  // Yes: the dialog stays
      EXPECT_TRUE(d.IsWindowVisible());
      uitest::Click(d, IDOK);  // No: it closes with OK and nothing made
    });
    // The answers are used up in this order: Yes for the first click on OK, No for the second.
    script.MessageBox("Add Meshline Thread", c.question, IDYES).MessageBox("Add Meshline Thread", c.question, IDNO);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // After No the dialog still returns IDOK, so a caller has to look at the connection count to
    // learn whether anything was made.
    EXPECT_EQ(dlg.GetNewConnectionCount(), 0);
    // Output 0 is Alpha's first port, the one chosen when Alpha is the source. A refused thread
    // must leave it unmarked.
    EXPECT_EQ(Component(1, 0)->GetOutputPortState(0), 0);
  }
}

// Goes through three ways to leave a field blank in a single dialog: nothing chosen, a count of 0,
// and a system without a level. The dialog stays open after each warning, so what was chosen
// before can be built upon.
TEST_F(ThreadDialogsTest, BlankFieldsWarn) {
  Add dlg(&m_devices);
  uitest::ModalScript script;
  script.Dialog(Add::IDD, [](CDialog& d) {
    uitest::Click(d, IDOK);  // nothing chosen
    Pick(d, true, "Alpha", "Video", "Dest 3");
    Pick(d, false, "Beta", "Video", "In 20");
    uitest::Retype(d, Add::IDC_COUNT, "3");
    uitest::Retype(d, Add::IDC_COUNT, "0");
    // The edit field shows 0, but the stored count is still the last valid one. OK looks at the
    // field and not just at the stored count, or this would go through with three threads.
    EXPECT_EQ(static_cast<Add&>(d).GetThreadCount(), 3);  // 0 keeps the count
    uitest::Click(d, IDOK);                                // but OK warns
    // A system without its device offers no level.
    uitest::PickCombo(d, Add::IDC_TO_FRAME, "New System");
    EXPECT_TRUE(ComboTexts(d, Add::IDC_TO_LEVEL).empty());
    // The count is valid again, so the third warning is due to the missing level and port.
    uitest::Retype(d, Add::IDC_COUNT, "2");
    uitest::Click(d, IDOK);
    uitest::Click(d, IDCANCEL);
  });
  // One box for each of the three clicks on OK, in the same order.
  script.MessageBox("Add Meshline Thread", kBlank, IDOK)
      .MessageBox("Add Meshline Thread", kBlank, IDOK)
      .MessageBox("Add Meshline Thread", kBlank, IDOK);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.GetNewConnectionCount(), 0);
}

// Calls the builder directly, with frames of 1200 ports, so that the limit on connections is
// reached before the ports run out.
TEST_F(ThreadDialogsTest, TheExpansionStopsAtItsTable) {
  Devices big;
  big.AddAltrivon(1, "Big A", {{2, 0, 1200, 0, 1200}});
  big.AddAltrivon(2, "Big B", {{2, 0, 1200, 0, 1200}});
  CNX_TieLineThreadBuilder builder(&big);
  std::vector<CNX_TieLineThreadBuilder::Entry> frames;
  builder.CollectFrameEntries(frames);
  const CNX_TieLineConnectionInfo thread = Thread(1, 2, 0, 2, 0);
  std::vector<std::unique_ptr<CNX_TieLineConnectionInfo>> made;
  // With 1100 threads asked for and room for 1024, Expand returns FALSE but keeps the connections
  // that fit. A caller must not take FALSE to mean that nothing was made: the ports of those 1024
  // are marked as well.
  EXPECT_FALSE(builder.Expand(thread, 1100, TRUE, Add::kMaxNewConnections, made));
  EXPECT_EQ(made.size(), 1024u);
  CNX_Component* pFrom = CNX_TieLineThreadBuilder::FindLevelComponent(big.Frame(1), 2);
  EXPECT_EQ(pFrom->GetOutputPortState(1023), 1);
  EXPECT_EQ(pFrom->GetOutputPortState(1024), 0);  // nothing past the table is marked
  made.clear();
  // Exactly 1024 is still within the limit and returns TRUE. Outputs 0 to 1023 are marked from the
  // call before, and that does not keep them from being used again here.
  EXPECT_TRUE(builder.Expand(thread, 1024, FALSE, Add::kMaxNewConnections, made));
  EXPECT_EQ(made.size(), 1024u);
}

// OK without a change returns IDCANCEL, so a caller need not replace a thread by itself. After a
// change the dialog returns IDOK with two lists: the new connection and the one it replaces.
TEST_F(ThreadDialogsTest, EditOpensOnTheThreadAndReplacesIt) {
  const CNX_TieLineConnectionInfo thread = Thread(1, 0, 10, 2, 20);
  {
    Edit dlg(&m_devices, thread);
    uitest::ModalScript script;
    script.Dialog(Edit::IDD, [](CDialog& d) {
      EXPECT_EQ(Selected(d, Edit::IDC_FROM_FRAME), "Alpha");
      EXPECT_EQ(Selected(d, Edit::IDC_FROM_LEVEL), "Video");
      EXPECT_EQ(Selected(d, Edit::IDC_OUTPUT), "Dest 10");
      EXPECT_EQ(Selected(d, Edit::IDC_TO_FRAME), "Beta");
      EXPECT_EQ(Selected(d, Edit::IDC_TO_LEVEL), "Video");
      EXPECT_EQ(Selected(d, Edit::IDC_INPUT), "In 20");
      // Device-list order, not sorted.
      EXPECT_EQ(ComboTexts(d, Edit::IDC_FROM_FRAME)[2], "Grid");
      Picture(d, "tieline-edit-thread");
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);  // nothing changed
  }
  Edit dlg(&m_devices, thread);
  uitest::ModalScript script;
  script.Dialog(Edit::IDD, [](CDialog& d) {
    uitest::PickCombo(d, Edit::IDC_INPUT, "In 21");
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(Made(dlg), (Strings{"1:0:10>2:0:21"}));
  ASSERT_EQ(dlg.GetReplacedConnectionCount(), 1);
  EXPECT_EQ(Describe(*dlg.GetReplacedConnection(0)), "1:0:10>2:0:20");
  // An index past the last replaced connection gives a null pointer.
  EXPECT_EQ(dlg.GetReplacedConnection(1), nullptr);
  // Input 21 belongs to the new connection and is marked. The thread was built by hand in this
  // test, so input 20 had state 0 from the start and stays that way.
  EXPECT_EQ(Component(2, 0)->GetInputPortState(21), 1);
  EXPECT_EQ(Component(2, 0)->GetInputPortState(20), 0);  // the replaced thread is not marked
}

// Frame 11 is a Primary member of Grid, so the dialog has to find the system from the member's ID.
// The user then never sees a member as a thread end, neither here nor in the Add dialog.
TEST_F(ThreadDialogsTest, EditShowsASystemMemberAsItsSystem) {
  const CNX_TieLineConnectionInfo thread = Thread(1, 0, 1, 11, 42);
  Edit dlg(&m_devices, thread);
  uitest::ModalScript script;
  script.Dialog(Edit::IDD, [](CDialog& d) {
    EXPECT_EQ(Selected(d, Edit::IDC_TO_FRAME), "Grid");
    EXPECT_EQ(Selected(d, Edit::IDC_TO_LEVEL), "Video");
    EXPECT_EQ(Selected(d, Edit::IDC_INPUT), "In 42");
    // Alpha is also the source, so the change makes a loop back. Its level is picked by hand
    // because Alpha has two.
    uitest::PickCombo(d, Edit::IDC_TO_FRAME, "Alpha");
    uitest::PickCombo(d, Edit::IDC_TO_LEVEL, "Video");
    uitest::PickCombo(d, Edit::IDC_INPUT, "In 2");
    uitest::Click(d, IDOK);  // the loop-back question: No
  });
  script.MessageBox("Edit Meshline Thread", kLoopBack, IDNO);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // IDOK with both lists empty: there is nothing to add and nothing to take away, and the old
  // thread is not reported as replaced.
  EXPECT_EQ(dlg.GetNewConnectionCount(), 0);
  EXPECT_EQ(dlg.GetReplacedConnectionCount(), 0);
}

// Adds a thread from Alpha to Beta that already has a timeout and remote inputs on both frames, so
// that edits can be told from what was there before.
class RemoteAccessTest : public ThreadDialogsTest {
 protected:
  void SetUp() override {
    // The base has to run first: the devices must exist before Component can find Alpha's inputs
    // below.
    ThreadDialogsTest::SetUp();
    m_thread = Thread(1, 0, 10, 2, 20);
    m_thread.SetThreadTimeout(60);
    // The arguments are frame, level and input. Alpha starts with inputs 3 and 5, Beta with 17.
    m_thread.GetRemoteInputsList().AddInput(1, 0, 3);
    m_thread.GetRemoteInputsList().AddInput(1, 0, 5);
    m_thread.GetRemoteInputsList().AddInput(2, 0, 17);
    Component(1, 0)->SetInputPortState(4, 1);  // carries a tie line
  }
  // The stored remote inputs of a frame on level 0, separated by blanks and in stored order, such
  // as "3 5". A frame without an entry gives an empty string. It reads the thread and not the
  // dialog, so it shows what OK or Cancel left behind.
  std::string Entry(int nFrameID) {
    const CNX_TieLineRemoteInputs* p = m_thread.GetRemoteInputsList().FindEntry(nFrameID, 0);
    std::string text;
    for (int i = 0; p && i < p->GetInputCount(); ++i) text += (i ? " " : "") + std::to_string(p->GetInputAt(i));
    return text;
  }
  CNX_TieLineConnectionInfo m_thread{-1};
};

// Follows two frames through one dialog to show that edits are held per frame and reach the thread
// with OK. TRUE stands for a single thread, whose two ports are then shown by name.
TEST_F(RemoteAccessTest, AssignsDeletesAndSwitchesFrames) {
  Access dlg(&m_devices, &m_thread, TRUE);
  uitest::ModalScript script;
  script.Dialog(Access::IDD, [](CDialog& d) {
    EXPECT_EQ(uitest::Text(d, Access::IDC_UP_FRAME), CString("Alpha"));
    EXPECT_EQ(uitest::Text(d, Access::IDC_UP_LEVEL), CString("Video"));
    EXPECT_EQ(uitest::Text(d, Access::IDC_UP_OUTPUT), CString("Dest 10"));
    EXPECT_EQ(uitest::Text(d, Access::IDC_DOWN_FRAME), CString("Beta"));
    EXPECT_EQ(uitest::Text(d, Access::IDC_DOWN_LEVEL), CString("Video"));
    EXPECT_EQ(uitest::Text(d, Access::IDC_DOWN_INPUT), CString("In 20"));
    EXPECT_EQ(uitest::Text(d, Access::IDC_TIMEOUT), CString("60"));
    // Only the two ends of the thread can be chosen here, not the other devices.
    EXPECT_EQ(ComboTexts(d, Access::IDC_FRAME_ID), (Strings{"Alpha", "Beta"}));
    EXPECT_EQ(Selected(d, Access::IDC_FRAME_ID), "Alpha");
    // Alpha's inputs without a tie line: all but 4.
    EXPECT_EQ(ListTexts(d, Access::IDC_FRAME_INPUTS).size(), 15u);
    EXPECT_EQ(ListIndex(d, Access::IDC_FRAME_INPUTS, "In 4"), -1);
    EXPECT_EQ(ListTexts(d, Access::IDC_ACCESSIBLE), (Strings{"In 3", "In 5"}));
    Picture(d, "tieline-remote-access-list");
    // Assigning what is there changes nothing.
    uitest::PickList(d, Access::IDC_FRAME_INPUTS, ListIndex(d, Access::IDC_FRAME_INPUTS, "In 3"));
    uitest::Click(d, Access::IDC_ASSIGN);
    EXPECT_EQ(ListTexts(d, Access::IDC_ACCESSIBLE), (Strings{"In 3", "In 5"}));
    // A double click on an input assigns it, the same as a selection followed by the Assign
    // button.
    uitest::DoubleClickList(d, Access::IDC_FRAME_INPUTS, ListIndex(d, Access::IDC_FRAME_INPUTS, "In 7"));
    uitest::PickList(d, Access::IDC_ACCESSIBLE, ListIndex(d, Access::IDC_ACCESSIBLE, "In 5"));
    uitest::Click(d, Access::IDC_DELETE);
    EXPECT_EQ(ListTexts(d, Access::IDC_ACCESSIBLE), (Strings{"In 3", "In 7"}));
    // Beta: its own inputs; the edit of Alpha is kept.
    uitest::PickCombo(d, Access::IDC_FRAME_ID, "Beta");
    EXPECT_EQ(ListTexts(d, Access::IDC_ACCESSIBLE), (Strings{"In 17"}));
    // Beta's 16 inputs are all free, even In 20, where this thread ends: the thread was never
    // marked on the component.
    EXPECT_EQ(ListTexts(d, Access::IDC_FRAME_INPUTS).size(), 16u);
    uitest::Click(d, Access::IDC_DELETE_ALL);
    EXPECT_TRUE(ListTexts(d, Access::IDC_ACCESSIBLE).empty());
    uitest::Click(d, Access::IDC_ASSIGN_ALL);
    EXPECT_EQ(ListTexts(d, Access::IDC_ACCESSIBLE).size(), 16u);
    // In the accessible list a double click removes the entry, the counterpart of the one that
    // assigns.
    uitest::DoubleClickList(d, Access::IDC_ACCESSIBLE, ListIndex(d, Access::IDC_ACCESSIBLE, "In 31"));
    uitest::PickCombo(d, Access::IDC_FRAME_ID, "Alpha");
    // The changes made to Alpha have to survive the visit to Beta: 5 is gone and 7 has been added.
    EXPECT_EQ(ListTexts(d, Access::IDC_ACCESSIBLE), (Strings{"In 3", "In 7"}));
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(Entry(1), "3 7");
  // Assign All gave inputs 16 to 31, and the double click took 31 away again.
  EXPECT_EQ(Entry(2), "16 17 18 19 20 21 22 23 24 25 26 27 28 29 30");
  EXPECT_EQ(m_thread.GetThreadTimeout(), 60);
}

// With FALSE the dialog edits several threads at once, so it shows general words in place of the
// two port names.
TEST_F(RemoteAccessTest, SeveralThreadsAndCancel) {
  Access dlg(&m_devices, &m_thread, FALSE);
  uitest::ModalScript script;
  script.Dialog(Access::IDD, [](CDialog& d) {
    EXPECT_EQ(uitest::Text(d, Access::IDC_UP_OUTPUT), CString("Multiple Outputs"));
    EXPECT_EQ(uitest::Text(d, Access::IDC_DOWN_INPUT), CString("Multiple Inputs"));
    uitest::Click(d, Access::IDC_DELETE_ALL);
    uitest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // Delete All emptied the list in the dialog, but Cancel leaves the thread with its inputs 3 and
  // 5.
  EXPECT_EQ(Entry(1), "3 5");
}

// Both timeout editors take 1 to 65535 seconds.
TEST_F(RemoteAccessTest, TimeoutRanges) {
  struct Case {
    const char* typed;
    const char* refusal;  // null: accepted
  };
  // The values lie on both sides of each limit: 0 and 65536 are refused, 1 and 65535 accepted.
  const Case cases[] = {{"65536", "Please enter an integer between 1 and 65535."},
                        {"0", "Please enter an integer between 1 and 65535."},
                        {"65535", nullptr},
                        {"1", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    {
      // A copy for each case, so that each starts from 60 seconds and an accepted value does not
      // carry over into the next.
      CNX_TieLineConnectionInfo thread(m_thread);
      Access dlg(&m_devices, &thread, TRUE);
      uitest::ModalScript script;
      script.Dialog(Access::IDD, [&c](CDialog& d) {
        uitest::Retype(d, Access::IDC_TIMEOUT, c.typed);
        uitest::Click(d, IDOK);
        // A refused value leaves the dialog open, so it takes Cancel to end it. An accepted one
        // has closed it already.
        if (c.refusal) uitest::Click(d, IDCANCEL);
      });
      if (c.refusal) script.MessageBox("", c.refusal, IDOK);
      EXPECT_EQ(dlg.DoModal(), c.refusal ? IDCANCEL : IDOK);
      // After a refusal and Cancel the thread keeps its 60 seconds.
      EXPECT_EQ(thread.GetThreadTimeout(), c.refusal ? 60 : std::atoi(c.typed));
    }
    Timeout dlg;
    // Set before DoModal because the dialog fills its field from it, which the script checks
    // first.
    dlg.m_nTimeout = 60;
    uitest::ModalScript script;
    script.Dialog(Timeout::IDD, [&c](CDialog& d) {
      EXPECT_EQ(uitest::Text(d, Timeout::IDC_TIMEOUT), CString("60"));
      // Taken in one of the four cases only and before the new value is typed, so the picture
      // shows 60.
      if (std::string(c.typed) == "65535") Picture(d, "tieline-thread-timeout");
      uitest::Retype(d, Timeout::IDC_TIMEOUT, c.typed);
      uitest::Click(d, IDOK);
      if (c.refusal) uitest::Click(d, IDCANCEL);
    });
    if (c.refusal) script.MessageBox("", c.refusal, IDOK);
    EXPECT_EQ(dlg.DoModal(), c.refusal ? IDCANCEL : IDOK);
    if (!c.refusal) {
      EXPECT_EQ(dlg.m_nTimeout, static_cast<UINT>(std::atoi(c.typed)));
    }
  }
}

}  // namespace
