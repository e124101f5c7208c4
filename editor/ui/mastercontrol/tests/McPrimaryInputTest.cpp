// The "Primary Input", "   Keyer   ", "Audio Over", "   Preroll   ", "     GPI     " and
// "  GPO  " pages of the master-control frame's
// sheet as a user drives them: rows, names and follow flags, background
// flags, preset quick select, machine control and prerolls of the
// inputs, the audio-over sources, the GPI and GPO functions and durations, and the bindings between the two pages; the
// frame read back after OK.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/ui/mastercontrol/EditMCAudioOver.h"
#include "editor/ui/mastercontrol/EditMCGpo.h"
#include "editor/ui/mastercontrol/EditMCKeyer.h"
#include "editor/ui/mastercontrol/EditMcGpi.h"
#include "editor/ui/mastercontrol/EditMCPreroll.h"
#include "editor/ui/mastercontrol/EditMCPrerollDurReset.h"
#include "editor/ui/mastercontrol/EditMCPrmryInput.h"
#include "editor/ui/mastercontrol/EditVestraMasterControl.h"
#include "editor/ui/mastercontrol/MasterControlPanelEditing.h"
#include "editor/ui/mastercontrol/NX_EditVestraMachineCtrl.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Sheet = CEditVestraMasterControl;
using Page = CEditMCPrmryInput;
using Ctrl = CNX_EditVestraMachineCtrl;
using Gpo = CEditMCGpo;
using Over = CEditMCAudioOver;
using Keyer = CEditMCKeyer;
using Gpi = CEditMcGpi;
using Preroll = CEditMCPreroll;
using Reset = CEditMCPrerollDurReset;

// The length is bounded by the field, so a name that fills it without a terminating zero is read
// correctly too.
std::string Name(const McInput& input) { return std::string(input.name, strnlen(input.name, sizeof(input.name))); }

// Builds a command reference. Kind 0 is unassigned, kind 1 a GPO line counted from 0, kind 2 a
// serial device. Ref(1, 4) is shown as GPO 5, while Ref(2, 3) is shown as device 3.
McGpioRef Ref(int kind, int index) {
  McGpioRef ref{};
  ref.kind = static_cast<std::uint8_t>(kind);
  ref.index = static_cast<std::uint16_t>(index);
  return ref;
}

// Also called with the preroll page, so it relies on that page's list having the same control ID
// as the input list. The cast is unchecked.
std::string Row(CWnd& page, int nRow) {
  CString text;
  static_cast<CListBox*>(page.GetDlgItem(Page::IDC_INPUTS))->GetText(nRow, text);
  return text.GetString();
}

// Each test prepares m_frame, runs the sheet through Edit() and then reads the frame back. The
// pages work on copies that reach m_frame at OK, so checks inside the action ask the pages and
// checks after it ask the frame.
class McPrimaryInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    m_app.m_pszHelpFilePath = "Sadira.chm";
    m_frame.SetDeviceID(7);
    // The callbacks do nothing; these tests judge the frame and the pages, not the notifications.
    InstallMasterControlPanelEditor({[] {}, [](int, int, int) {}});
    McInput inputs[CCfgMasterControl::kInputs] = {};
    // Reads the new frame's inputs first, so that only the names and one crosspoint change and the
    // default machine control stays.
    m_frame.GetInputs(inputs);
    for (int i = 0; i < CCfgMasterControl::kInputs; ++i) {
      // Gives the inputs the distinct names IN1, IN2 and so on, so that a row or name box showing
      // the wrong input is noticed.
      std::snprintf(inputs[i].name, sizeof(inputs[i].name), "IN%d", i + 1);
      inputs[i].crosspoints[4] = 40;  // out of the selectors' range: carried through
    }
    m_frame.SetInputs(inputs);
  }
  void TearDown() override {
    // Several tests open help through WM_COMMANDHELP. Those windows have to go first, or the check
    // below would take them for dialogs left open.
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  // Opens the sheet on the primary input page; the action drives it and
  // ends it.
  // then: the modals the action meets, in order.
  void Edit(const std::function<void(CWnd&, Page&)>& action,
            const std::function<void(uitest::ModalScript&)>& then = {}) {
    uitest::ModalScript script;
    script.Sheet("Master Control Frame", [&](CWnd& sheetWnd) {
      auto& sheet = dynamic_cast<Sheet&>(sheetWnd);
      Page* pPage = sheet.GetPrimaryInputPage();
      // Stops the action before a missing page is used for the page index.
      ASSERT_NE(pPage, nullptr);
      // The index is asked of the sheet, so the tests do not depend on the order of the tabs.
      sheet.SetActivePage(sheet.GetPageIndex(pPage));
      action(sheetWnd, *pPage);
    });
    // Queued behind the sheet and before m_frame.Edit() runs, in the order in which the action
    // will meet them.
    if (then) then(script);
    m_frame.Edit(nullptr);
    // A modal that was announced but never appeared fails here, so a question the pages forgot to
    // ask is noticed.
    EXPECT_EQ(script.Pending(), 0);
  }
  // Reads the stored frame and not the open page, so it shows edits only after OK. The index
  // counts from 0 and is not checked.
  McInput Input(int i) const {
    McInput inputs[CCfgMasterControl::kInputs] = {};
    m_frame.GetInputs(inputs);
    return inputs[i];
  }
  // Lines count from 0 here, while the pages count from 1: GpoLine(4) is the line shown as GPO 5.
  McGpioEntry GpoLine(int nLine) const {
    McGpioEntry table[CCfgMasterControl::kGpioLines] = {};
    m_frame.GetGpoTable(table);
    return table[nLine];
  }
  // Changes one line of the stored table and keeps the others. It must run before Edit(), as the
  // tests do, for the sheet to start from it. Function 0 frees the line, so that a page can take
  // it without asking.
  void SetGpoLine(int nLine, int nFunction, std::uint32_t duration = 250) {
    McGpioEntry table[CCfgMasterControl::kGpioLines] = {};
    m_frame.GetGpoTable(table);
    table[nLine].function = static_cast<std::uint16_t>(nFunction);
    table[nLine].duration = duration;
    m_frame.SetGpoTable(table);
  }
  McGpioEntry GpiLine(int nLine) const {
    McGpioEntry table[CCfgMasterControl::kGpioLines] = {};
    m_frame.GetGpiTable(table);
    return table[nLine];
  }
  // Links an input to a router destination counted from 0; 0xFFFF means that the input follows
  // none.
  void SetLink(int nInput, std::uint16_t destination) {
    McPanelLink link{};
    m_frame.GetPanelLink(link);
    link.windowDestinations[nInput] = destination;
    m_frame.SetPanelLink(link);
  }

  CWinApp m_app{"Sadira"};
  CNX_EditorContextFixture m_context;
  // Refers to m_context and is declared after it, so it is destroyed before it.
  CNX_EditorContextScope m_scope{m_context};
  CNX_MasterControlFrame m_frame;
};

// Codes run from 77 in blocks of seven per input. Within a block Play is +0, Stop +1, FF +2, Rew
// +3, Cue +4 and Blank +6. Stop of input 3 is 77 + 2 * 7 + 1 = 92, and Blank of input 16 is 77 +
// 15 * 7 + 6 = 188.
TEST(McPrimaryInputCodes, CommandsOwnSevenCodesEachAndDecodeBack) {
  struct Case {
    int input, slot, code;
  } cases[] = {
      {0, kMcPlay, 77}, {0, kMcCue, 81}, {2, kMcStop, 92}, {0, kMcFF, 79}, {0, kMcRew, 80}, {0, kMcBlank, 83},
      {15, kMcPlay, 182}, {15, kMcBlank, 188},
  };
  for (const Case& c : cases) {
    // The codes are computed without a window, so the page is never opened.
    Page page(nullptr);
    EXPECT_EQ(page.GetGpoCode(c.input, c.slot), c.code) << c.code;
    // Starts at -1, a value no case expects, so a decode that writes nothing is noticed.
    int nInput = -1;
    int nSlot = -1;
    EXPECT_TRUE(Page::DecodeGpoCode(c.code, nInput, nSlot)) << c.code;
    EXPECT_EQ(nInput, c.input);
    EXPECT_EQ(nSlot, c.slot);
  }
  Page page(nullptr);
  // Inputs run from 0 to 15 and slots from 0 to 6. The first value past either end gives 0, the
  // code of an unassigned line.
  EXPECT_EQ(page.GetGpoCode(16, 0), 0);
  EXPECT_EQ(page.GetGpoCode(0, 7), 0);
  int nInput = 0;
  int nSlot = 0;
  // 76 and 189 lie just outside the block of 77 to 188, and 294 belongs to the audio-over preview.
  // 115 is refused although it lies inside the block: the keyer page decodes it as its own.
  for (int nCode : {76, 189, 294, 115}) EXPECT_FALSE(Page::DecodeGpoCode(nCode, nInput, nSlot)) << nCode;
  struct Control {
    int id, slot;
  } controls[] = {{501, 0}, {507, 6}, {612, 7}, {611, 8}, {614, 9}, {613, 10}, {700, 700}};
  // The control IDs of slots 7 to 10 are swapped in pairs: 612 comes before 611 and 614 before
  // 613. An ID outside the table comes back unchanged, as 700 does.
  for (const Control& c : controls) EXPECT_EQ(Ctrl::CommandSlotOfControl(c.id), c.slot) << c.id;
}

TEST(McPrimaryInputRows, RowsShowFollowBackgroundMachineControlAndQuickSelect) {
  McInput input{};
  std::strcpy(input.name, "VTR1");
  // Flag first, then destination. Without the flag the column reads "No"; with it, destination 299
  // is shown counted from 1, as 300.
  const Page::FollowRecord none{0, 0xFFFF};
  const Page::FollowRecord followed{1, 299};
  const std::uint8_t off[6] = {0, 0, 0, 0, 0, 0};
  const std::uint8_t some[6] = {1, 0, 0, 1, 0, 1};
  // A disabled input leaves its seven command columns empty but keeps their tabs, so the last
  // column stays in place. Quick select 0 reads "none".
  EXPECT_EQ(std::string(Page::RowText(0, input, none, off, 0)),
            "1\tVTR1\tNo\tOff\tOff\tOff\tOff\tOff\tOff\tDisable\t\t\t\t\t\t\t\tnone");
  // GPO: the columns run Play, Stop, Cue, Mark, Blank, Rew, FF; a slot on
  // "No Source" (type 0) reads "No".
  input.commands[kMcPlay] = Ref(1, 4);
  input.commands[kMcStop] = Ref(1, 5);
  input.commands[kMcFF] = Ref(1, 35);
  // An unassigned slot does not change the type of the row: the other slots are on GPO, so the row
  // says "GPO" and this column "No".
  input.commands[kMcCue] = Ref(0, 0);
  EXPECT_EQ(std::string(Page::RowText(9, input, followed, some, 3)),
            "10\tVTR1\t300\tOn\tOff\tOff\tOn\tOff\tOn\tGPO\t5\t6\tNo\tNo\tNo\tNo\t36\t3");
  McInput serial{};
  for (McGpioRef& command : serial.commands) command = Ref(2, 3);
  // Here the other six slots decide the type. Their device number 3 is shown as it is, without the
  // 1 that is added to GPO lines.
  serial.commands[kMcMark] = Ref(0, 0);
  EXPECT_EQ(std::string(Page::RowText(15, serial, none, off, 8)),
            "16\t\tNo\tOff\tOff\tOff\tOff\tOff\tOff\tSONY (id:)\t3\t3\t3\tNo\t3\t3\t3\t8");
}

TEST_F(McPrimaryInputTest, AnUnlinkedInputShowsItsNameBoxAndNoDestination) {
  Edit([](CWnd& sheet, Page& page) {
    // A new frame runs input 1's machine on GPO 31 to 36 (no Blank).
    EXPECT_EQ(Row(page, 0), "1\tIN1\tNo\tOff\tOff\tOff\tOff\tOff\tOff\tGPO\t31\t32\t35\t36\tNo\t34\t33\tnone");
    EXPECT_EQ(Row(page, 1), "2\tIN2\tNo\tOff\tOff\tOff\tOff\tOff\tOff\tDisable\t\t\t\t\t\t\t\tnone");
    // The name box and the follow text take turns: the box is there to type in only while the
    // input follows no destination.
    EXPECT_TRUE(uitest::Visible(page, Page::IDC_NAME));
    EXPECT_FALSE(uitest::Visible(page, Page::IDC_FOLLOW_STATIC));
    EXPECT_EQ(std::string(uitest::Text(page, Page::IDC_NAME)), "IN1");
    EXPECT_EQ(std::string(uitest::Text(page, Page::IDC_DESTINATION)), "None");
    // The destination can be chosen only once the input follows one.
    EXPECT_FALSE(uitest::Enabled(page, Page::IDC_DESTINATION));
    EXPECT_FALSE(uitest::Checked(page, Page::IDC_FOLLOW));
    EXPECT_EQ(std::string(uitest::Text(page, Page::IDC_GROUP)), "Edit logic source:  1");
    EXPECT_EQ(std::string(uitest::Text(page, Page::IDC_KIND)), "GPO");
    EXPECT_EQ(std::string(uitest::Text(page, Page::IDC_LABEL)), "Source");
    EXPECT_EQ(std::string(uitest::Text(page, Page::kCommandLists[kMcCue])), "35");
    EXPECT_EQ(std::string(uitest::Text(page, Page::kCommandLists[kMcBlank])), "No Source");
    EXPECT_TRUE(uitest::Screenshot(sheet, testenv::ArtifactPath("mc-primary-input.png").c_str()));
    // Input 2 has no machine control, so the label goes blank and the command lists are closed.
    uitest::PickList(page, Page::IDC_INPUTS, 1);
    EXPECT_EQ(std::string(uitest::Text(page, Page::IDC_KIND)), "Disable");
    EXPECT_EQ(std::string(uitest::Text(page, Page::IDC_LABEL)), "");
    EXPECT_FALSE(uitest::Enabled(page, Page::kCommandLists[0]));
    EXPECT_TRUE(uitest::LayoutFaults(sheet).empty());
    CRect rc;
    sheet.GetWindowRect(&rc);
    EXPECT_LE(rc.Width(), 1366);
    EXPECT_LE(rc.Height(), 740);
    uitest::Click(sheet, IDOK);
  });
  McPanelLink link{};
  m_frame.GetPanelLink(link);
  // OK without a change must not link an input by accident.
  for (std::uint16_t destination : link.windowDestinations) EXPECT_EQ(destination, 0xFFFF);
  EXPECT_EQ(Name(Input(0)), "IN1");
  EXPECT_EQ(Input(0).crosspoints[4], 40) << "a value the selectors cannot show is carried through";
}

TEST_F(McPrimaryInputTest, AFollowedInputAboveDestination255KeepsItsFlag) {
  // 300 does not fit into one byte, so a destination or flag squeezed into eight bits would show
  // up here.
  SetLink(3, 300);
  Edit([](CWnd& sheet, Page& page) {
    EXPECT_EQ(page.GetFollowFlags()[3].flag, 1);
    uitest::PickList(page, Page::IDC_INPUTS, 3);
    EXPECT_TRUE(uitest::Checked(page, Page::IDC_FOLLOW));
    EXPECT_FALSE(uitest::Visible(page, Page::IDC_NAME));
    EXPECT_TRUE(uitest::Visible(page, Page::IDC_FOLLOW_STATIC));
    uitest::Click(sheet, IDOK);
  });
  McPanelLink link{};
  m_frame.GetPanelLink(link);
  // OK stores the input's own index as the destination of a followed input, so the 300 set above
  // becomes 3.
  EXPECT_EQ(link.windowDestinations[3], 3);
  // The neighbour was never linked and stays so.
  EXPECT_EQ(link.windowDestinations[2], 0xFFFF);
}

TEST_F(McPrimaryInputTest, FollowingTakesTheDestinationNameAndUnfollowingNamesTheInput) {
  // Without destination names (no router image) the name stays.
  Edit([](CWnd& sheet, Page& page) {
    uitest::PickList(page, Page::IDC_INPUTS, 3);
    uitest::Tick(page, Page::IDC_FOLLOW, true);
    // The fixture has no destination names yet, so ticking the box finds none to copy and "IN4"
    // stays.
    EXPECT_EQ(Name(page.GetInputs()[3]), "IN4");
    uitest::Click(sheet, IDOK);
  });
  EXPECT_EQ(Name(Input(3)), "IN4");
  McPanelLink link{};
  m_frame.GetPanelLink(link);
  EXPECT_EQ(link.windowDestinations[3], 3);
  // With names: the followed destination's name cut to 9 characters.
  m_context.SetDestinationNames({"STUDIO-A-PGM", "D1"});
  // The first pass stored a link for input 4. It is taken away so that ticking the box is a change
  // again.
  SetLink(3, 0xFFFF);
  Edit([](CWnd& sheet, Page& page) {
    uitest::PickList(page, Page::IDC_INPUTS, 3);
    uitest::Tick(page, Page::IDC_FOLLOW, true);
    // "STUDIO-A-PGM" is cut to "STUDIO-A-". The 17 characters compared cover the row number, the
    // name, the destination and the first background column.
    EXPECT_EQ(Row(page, 3).substr(0, 17), "4\tSTUDIO-A-\t1\tOff");
    EXPECT_EQ(std::string(uitest::Text(page, Page::IDC_DESTINATION)), "1");
    uitest::Tick(page, Page::IDC_FOLLOW, false);
    // Unfollowing does not bring "IN4" back: the input gets the name made from its number.
    EXPECT_EQ(Row(page, 3).substr(0, 13), "4\tINPUT 4\tNo\t");
    EXPECT_TRUE(uitest::Visible(page, Page::IDC_NAME));
    uitest::Click(sheet, IDOK);
  });
  EXPECT_EQ(Name(Input(3)), "INPUT 4");
  m_frame.GetPanelLink(link);
  EXPECT_EQ(link.windowDestinations[3], 0xFFFF);
}

TEST_F(McPrimaryInputTest, NamesBackgroundAndQuickSelectAreStoredAtOk) {
  Edit([](CWnd& sheet, Page& page) {
    // Index 9 is input 10, the first with a two-digit number.
    uitest::PickList(page, Page::IDC_INPUTS, 9);
    EXPECT_EQ(page.GetCurrentInput(), 9);
    EXPECT_EQ(std::string(uitest::Text(page, Page::IDC_GROUP)), "Edit logic source: 10");
    uitest::Retype(page, Page::IDC_NAME, "CAMERA-10X");
    // The box takes eight characters, one fewer than a name copied from a destination may have.
    EXPECT_EQ(std::string(uitest::Text(page, Page::IDC_NAME)), "CAMERA-1");
    uitest::PickCombo(page, Page::kBackgroundLists[1], "On");
    uitest::PickCombo(page, Page::kBackgroundLists[5], "On");
    uitest::PickCombo(page, Page::IDC_QUICK_SELECT, "7");
    // The row in the list follows each control at once, before OK.
    EXPECT_EQ(Row(page, 9), "10\tCAMERA-1\tNo\tOff\tOn\tOff\tOff\tOff\tOn\tDisable\t\t\t\t\t\t\t\t7");
    // Input 1's row is found again although "1" also begins "10".
    uitest::PickList(page, Page::IDC_INPUTS, 0);
    EXPECT_EQ(page.GetCurrentInput(), 0);
    auto* list = static_cast<CListBox*>(page.GetDlgItem(Page::IDC_INPUTS));
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_EQ(std::string(uitest::Text(page, Page::IDC_NAME)), "IN1");
    uitest::Click(sheet, IDOK);
  });
  EXPECT_EQ(Name(Input(9)), "CAMERA-1");
  std::uint16_t quick[CCfgMasterControl::kInputs] = {};
  m_frame.GetInputQuickSelects(quick);
  // The number is stored as shown; 0 is left for "none".
  EXPECT_EQ(quick[9], 7);
  std::uint8_t flags[CCfgMasterControl::kInputs][6] = {};
  m_frame.GetInputBackgroundFlags(flags);
  // Exactly the two lists that were picked, 1 and 5, are set.
  EXPECT_EQ(std::vector<int>(flags[9], flags[9] + 6), (std::vector<int>{0, 1, 0, 0, 0, 1}));
}

TEST_F(McPrimaryInputTest, GpoAndSerialMachineControlOfAnInput) {
  // GPO 5 free; GPO 27 and 30 are free in a new frame.
  SetGpoLine(4, 0);
  // No modal is announced, so a question about a line taken from another function would not be
  // expected here. That is why only free lines are picked.
  Edit([](CWnd& sheet, Page& page) {
    uitest::PickList(page, Page::IDC_INPUTS, 4);
    uitest::PickCombo(page, Page::IDC_KIND, "GPO");
    EXPECT_EQ(std::string(uitest::Text(page, Page::IDC_LABEL)), "Source");
    EXPECT_EQ(std::string(uitest::Text(page, Page::kCommandLists[0])), "No Source");
    uitest::PickCombo(page, Page::kCommandLists[kMcPlay], "5");
    EXPECT_EQ(page.GetCommand(4, kMcPlay).kind, 1);
    EXPECT_EQ(page.GetCommand(4, kMcPlay).index, 4);
    // Picking Play copies its reference into the five prerolls of the input; index 4 is the last
    // of them.
    EXPECT_EQ(page.GetPreroll(4, 4).command.index, 4) << "the prerolls mirror Play";
    uitest::PickCombo(page, Page::kCommandLists[kMcStop], "30");
    // Choosing "GPO" again for an input on GPO changes nothing.
    uitest::PickCombo(page, Page::IDC_KIND, "GPO");
    // Picking the type in use must keep Stop on GPO 30. The keyer page behaves differently and
    // resets its slots.
    EXPECT_EQ(page.GetCommand(4, kMcStop).index, 29);
    EXPECT_EQ(Row(page, 4), "5\tIN5\tNo\tOff\tOff\tOff\tOff\tOff\tOff\tGPO\t5\t30\tNo\tNo\tNo\tNo\tNo\tnone");
    // Input 2 on serial device 3: all seven commands; "None" frees all.
    uitest::PickList(page, Page::IDC_INPUTS, 1);
    uitest::PickCombo(page, Page::IDC_KIND, "Serial");
    EXPECT_EQ(std::string(uitest::Text(page, Page::IDC_LABEL)), "Device Id");
    // One serial device serves the whole input, so choosing it in any one list sets the other six
    // as well; Cue is used here, Mark further down.
    uitest::PickCombo(page, Page::kCommandLists[kMcCue], "3");
    for (int nSlot = 0; nSlot < kMcCommandCount; ++nSlot) {
      EXPECT_EQ(page.GetCommand(1, nSlot).kind, 2) << nSlot;
      EXPECT_EQ(page.GetCommand(1, nSlot).index, 3) << nSlot;
      EXPECT_EQ(std::string(uitest::Text(page, Page::kCommandLists[nSlot])), "3") << nSlot;
    }
    uitest::PickCombo(page, Page::kCommandLists[kMcFF], "None");
    for (int nSlot = 0; nSlot < kMcCommandCount; ++nSlot) EXPECT_EQ(page.GetCommand(1, nSlot).kind, 0) << nSlot;
    // With no command left the type falls back to "Disable" by itself.
    EXPECT_EQ(std::string(uitest::Text(page, Page::IDC_KIND)), "Disable");
    uitest::PickCombo(page, Page::IDC_KIND, "Serial");
    // The device that input 2 keeps, checked after OK. It is picked through another list than
    // before.
    uitest::PickCombo(page, Page::kCommandLists[kMcMark], "31");
    // Input 3 on GPO, then "Serial": all seven slots type 0, "None" shown.
    uitest::PickList(page, Page::IDC_INPUTS, 2);
    uitest::PickCombo(page, Page::IDC_KIND, "GPO");
    uitest::PickCombo(page, Page::kCommandLists[kMcRew], "27");
    uitest::PickCombo(page, Page::IDC_KIND, "Serial");
    for (int nSlot = 0; nSlot < kMcCommandCount; ++nSlot) {
      // Changing to "Serial" drops the GPO commands, including Rew on GPO 27, and assigns no
      // device yet.
      EXPECT_EQ(page.GetCommand(2, nSlot).kind, 0) << nSlot;
      EXPECT_EQ(std::string(uitest::Text(page, Page::kCommandLists[nSlot])), "None") << nSlot;
    }
    uitest::Click(sheet, IDOK);
  });
  const McInput first = Input(4);
  // Input 5, the one on GPO.
  EXPECT_EQ(first.commands[kMcPlay].kind, 1);
  EXPECT_EQ(first.commands[kMcPlay].index, 4);
  EXPECT_EQ(first.commands[kMcStop].index, 29);
  // A "No Source" slot under "GPO" is stored as type 0.
  EXPECT_EQ(first.commands[kMcCue].kind, 0);
  // The mirrored Play command reaches the frame in all of the prerolls.
  for (const McPreroll& preroll : first.prerolls) {
    EXPECT_EQ(preroll.command.kind, 1);
    EXPECT_EQ(preroll.command.index, 4);
  }
  const McInput second = Input(1);
  for (const McGpioRef& command : second.commands) {
    EXPECT_EQ(command.kind, 2);
    EXPECT_EQ(command.index, 31);
  }
  // "Serial" without a device number is stored like no machine control at all.
  for (const McGpioRef& command : Input(2).commands) EXPECT_EQ(command.kind, 0);
}

TEST_F(McPrimaryInputTest, CancelDiscardsTheCopyAndHelpOpensItsTopic) {
  CNX_MasterControlFrame before;
  // Copied before the sheet opens, so that the comparison at the end covers the whole frame and
  // not only the edited fields.
  before = m_frame;
  Edit([](CWnd& sheet, Page& page) {
    // No row is picked first: the sheet opens with input 1 selected.
    uitest::Retype(page, Page::IDC_NAME, "OTHER");
    uitest::PickCombo(page, Page::IDC_KIND, "GPO");
    uitest::PickCombo(page, Page::kCommandLists[0], "26");
    page.SendMessage(WM_COMMANDHELP, 0, 0);
    // The help topic belongs to the page and is asked while the sheet is still open.
    EXPECT_EQ(GetHelpState().topic, 783u);
    uitest::Click(sheet, IDCANCEL);
  });
  EXPECT_TRUE(m_frame == before);
}

// Activates the GPO page and returns the sheet's own object, so edits made through it act on the
// same copies as the other pages. It is valid only inside the action.
Gpo& ShowGpo(CWnd& sheetWnd) {
  auto& sheet = dynamic_cast<Sheet&>(sheetWnd);
  Gpo* pGpo = sheet.GetGpoPage();
  sheet.SetActivePage(sheet.GetPageIndex(pGpo));
  return *pGpo;
}

// Used to come back to the inputs after another page has changed their commands.
Page& ShowInputs(CWnd& sheetWnd) {
  auto& sheet = dynamic_cast<Sheet&>(sheetWnd);
  Page* pPage = sheet.GetPrimaryInputPage();
  sheet.SetActivePage(sheet.GetPageIndex(pPage));
  return *pPage;
}

TEST(McGpoFunctions, TheTableNamesEveryFunctionInListOrder) {
  const std::vector<McCodeText16>& table = Gpo::FunctionTable();
  // Asserted, since front() and back() below need a table that is not empty.
  ASSERT_EQ(table.size(), 267u);
  EXPECT_STREQ(table.front().text, "No Assignment");
  EXPECT_STREQ(table.back().text, "Machine Control: BLANK - Preset");
  struct Case {
    int code;
    const char* text;
  } cases[] = {
      {34, "Video Err PGM/PST no Input"},       {54, "On Air - Video PGM 16"},
      {70, "On Air - Audio Over 8"},            {77, "Machine Control: PLAY - Src 1"},
      {81, "Machine Control: CUE - Src 1"},     {92, "Machine Control: STOP - Src 3"},
      {188, "Machine Control: BLANK - Src 16"}, {189, "Machine Control: PLAY - Key 1"},
      {216, "Machine Control: BLANK - Key 4"},  {272, "Machine Control: BLANK - Over 8"},
      {275, "Virtual Keyer 1"},                 {292, "Video PST 16"},
      {294, "Machine Control: PLAY - Preset"},  {0, ""},
      {33, ""},                                 {293, ""},
  };
  // Codes 0, 33 and 293 have no text. For 0 this means that a free line shows an empty column,
  // although the list offers "No Assignment" to choose.
  for (const Case& c : cases) EXPECT_EQ(std::string(Gpo::FunctionText(c.code)), c.text) << c.code;
  McGpioEntry entry{};
  entry.function = 92;
  entry.optionA = 1;
  entry.duration = Gpo::kStayOn;
  // Polarity 1 reads "High" and 2 "Low". The stay-on duration is shown in words instead of its
  // number.
  EXPECT_EQ(std::string(Gpo::RowText(6, entry)), "7\tMachine Control: STOP - Src 3\tHigh\tStay On");
  entry.function = 0;
  entry.optionA = 2;
  entry.duration = 500;
  EXPECT_EQ(std::string(Gpo::RowText(0, entry)), "1\t\tLow\t500");
}

TEST_F(McPrimaryInputTest, AMachineCommandOnAGpoBindsTheInputAndAnotherFunctionReleasesIt) {
  Edit([](CWnd& sheet, Page& inputs) {
    Gpo& gpo = ShowGpo(sheet);
    EXPECT_TRUE(uitest::LayoutFaults(sheet).empty());
    uitest::PickList(gpo, Gpo::IDC_LINES, 6);
    EXPECT_EQ(std::string(uitest::Text(gpo, Gpo::IDC_GROUP)), "Edit GPO 7");
    uitest::PickCombo(gpo, Gpo::IDC_FUNCTION, "Machine Control: STOP - Src 3");
    // Choosing a machine command on the GPO page also writes the reverse reference into the input:
    // code 92 on line index 6 gives input 3's Stop kind 1 and index 6.
    EXPECT_EQ(inputs.GetCommand(2, kMcStop).kind, 1);
    EXPECT_EQ(inputs.GetCommand(2, kMcStop).index, 6);
    uitest::PickCombo(gpo, Gpo::IDC_FUNCTION, "PGM Special");
    // Another function on the line takes the reference back, kind and index alike; otherwise the
    // input would still point at a line that does something else.
    EXPECT_EQ(inputs.GetCommand(2, kMcStop).kind, 0);
    EXPECT_EQ(inputs.GetCommand(2, kMcStop).index, 0);
    // Bound again, so that there is something to move.
    uitest::PickCombo(gpo, Gpo::IDC_FUNCTION, "Machine Control: STOP - Src 3");
    // The same function on another line moves it there.
    uitest::PickList(gpo, Gpo::IDC_LINES, 8);
    uitest::PickCombo(gpo, Gpo::IDC_FUNCTION, "Machine Control: STOP - Src 3");
    EXPECT_EQ(inputs.GetCommand(2, kMcStop).index, 8);
    int nCode = -1;
    EXPECT_TRUE(gpo.GetFunction(6, nCode));
    // A command has one line at most, so moving it to GPO 9 frees GPO 7. The move happens without
    // a question on this page.
    EXPECT_EQ(nCode, 0);
    EXPECT_TRUE(uitest::Screenshot(sheet, testenv::ArtifactPath("mc-gpo.png").c_str()));
    // The input's page shows the binding.
    ShowInputs(sheet);
    uitest::PickList(inputs, Page::IDC_INPUTS, 2);
    EXPECT_EQ(std::string(uitest::Text(inputs, Page::IDC_KIND)), "GPO");
    // Line index 8 is shown as 9.
    EXPECT_EQ(std::string(uitest::Text(inputs, Page::kCommandLists[kMcStop])), "9");
    uitest::Click(sheet, IDOK);
  });
  // Both directions have to agree in the stored frame: the line names Stop of input 3, and that
  // command names the line.
  EXPECT_EQ(GpoLine(8).function, 92);
  EXPECT_EQ(GpoLine(6).function, 0);
  EXPECT_EQ(Input(2).commands[kMcStop].kind, 1);
  EXPECT_EQ(Input(2).commands[kMcStop].index, 8);
}

TEST_F(McPrimaryInputTest, GpoDurationsStayOnAndAreHeldTo1000) {
  // A duration above the page's limit, put straight into the frame.
  SetGpoLine(2, 45, 1500);
  Edit([](CWnd& sheet, Page&) {
    Gpo& gpo = ShowGpo(sheet);
    EXPECT_EQ(std::string(uitest::Text(gpo, Gpo::IDC_DURATION)), "250");
    // An empty duration means that the output stays on.
    uitest::Retype(gpo, Gpo::IDC_DURATION, "");
    auto* list = static_cast<CListBox*>(gpo.GetDlgItem(Gpo::IDC_LINES));
    CString row;
    list->GetText(0, row);
    EXPECT_EQ(std::string(row), "1\tOn Air - Video PGM 1\tLow\tStay On");
    uitest::PickList(gpo, Gpo::IDC_LINES, 1);
    uitest::Retype(gpo, Gpo::IDC_DURATION, "1500");
    // The limit applies while typing, so the box itself shows 1000.
    EXPECT_EQ(std::string(uitest::Text(gpo, Gpo::IDC_DURATION)), "1000");
    // A stored 1500 is shown, and held to 1000.
    uitest::PickList(gpo, Gpo::IDC_LINES, 2);
    // Selecting the line is enough to bring its duration down; nothing has been typed here.
    EXPECT_EQ(std::string(uitest::Text(gpo, Gpo::IDC_DURATION)), "1000");
    uitest::PickCombo(gpo, Gpo::IDC_POLARITY, "High");
    gpo.SendMessage(WM_COMMANDHELP, 0, 0);
    EXPECT_EQ(GetHelpState().topic, 777u);
    uitest::Click(sheet, IDOK);
  });
  EXPECT_EQ(GpoLine(0).duration, Gpo::kStayOn);
  EXPECT_EQ(GpoLine(1).duration, 1000u);
  EXPECT_EQ(GpoLine(2).duration, 1000u);
  // "High" is stored as 1.
  EXPECT_EQ(GpoLine(2).optionA, 1);
  // A line that was never selected keeps its duration.
  EXPECT_EQ(GpoLine(3).duration, 250u);
}

TEST_F(McPrimaryInputTest, MachineControlAsksBeforeTakingAGpoFromAnotherFunction) {
  SetGpoLine(4, 0);
  Edit(
      [](CWnd& sheet, Page& page) {
        // Input 1's Play held GPO 31; GPO 5 is free.
        uitest::PickCombo(page, Page::kCommandLists[kMcPlay], "5");
        // GPO 5 was freed before the sheet opened, so this pick asks nothing.
        EXPECT_EQ(page.GetCommand(0, kMcPlay).kind, 1);
        EXPECT_EQ(page.GetCommand(0, kMcPlay).index, 4);
        // Fetched without opening its tab: the GPO page's copy must follow the change while the
        // page is not shown.
        Gpo* gpo = dynamic_cast<Sheet&>(sheet).GetGpoPage();
        int nCode = -1;
        gpo->GetFunction(4, nCode);
        EXPECT_EQ(nCode, 77);
        gpo->GetFunction(30, nCode);
        EXPECT_EQ(nCode, 0) << "the line the command held before is freed";
        uitest::PickList(page, Page::IDC_INPUTS, 1);
        uitest::PickCombo(page, Page::IDC_KIND, "GPO");
        // No: nothing changes and the stored state is shown.
        uitest::PickCombo(page, Page::kCommandLists[kMcStop], "5");
        // After "No" input 2 still has no command, so the type shown goes back from "GPO" to
        // "Disable". The type therefore has to be picked again before the second try.
        EXPECT_EQ(page.GetCommand(1, kMcStop).kind, 0);
        EXPECT_EQ(std::string(uitest::Text(page, Page::IDC_KIND)), "Disable");
        // Yes: GPO 5 moves to input 2's Stop.
        uitest::PickCombo(page, Page::IDC_KIND, "GPO");
        uitest::PickCombo(page, Page::kCommandLists[kMcStop], "5");
        EXPECT_EQ(page.GetCommand(1, kMcStop).kind, 1);
        // Taking the line also clears the command that held it, Play of input 1.
        EXPECT_EQ(page.GetCommand(0, kMcPlay).kind, 0);
        gpo->GetFunction(4, nCode);
        // Stop of input 2: 77 + 7 + 1 = 85.
        EXPECT_EQ(nCode, 85);
        // "No Source" frees the line.
        uitest::PickCombo(page, Page::kCommandLists[kMcCue], "27");
        gpo->GetFunction(26, nCode);
        // Cue of input 2: 77 + 7 + 4 = 88. GPO 27 is free in a new frame, so nothing is asked.
        EXPECT_EQ(nCode, 88);
        uitest::PickCombo(page, Page::kCommandLists[kMcCue], "No Source");
        gpo->GetFunction(26, nCode);
        EXPECT_EQ(nCode, 0);
        // "Serial" frees every line the input's commands hold.
        uitest::PickCombo(page, Page::IDC_KIND, "Serial");
        gpo->GetFunction(4, nCode);
        // GPO 5 was held by Stop of input 2.
        EXPECT_EQ(nCode, 0);
        Gpo& shown = ShowGpo(sheet);
        uitest::PickList(shown, Gpo::IDC_LINES, 32);
        // The other commands of input 1 keep their lines: index 32 is GPO 33, still its FF.
        EXPECT_EQ(std::string(uitest::Text(shown, Gpo::IDC_FUNCTION)), "Machine Control: FF - Src 1");
        uitest::Click(sheet, IDOK);
      },
      [](uitest::ModalScript& script) {
        const char* question =
            "Change GPO output No. 5 assignment:\n From old assignment: Machine Control: PLAY - Src 1\n"
            " to new assignment: Machine Control: STOP - Src 2";
        // The same question comes twice. The first answer, No, leaves everything as it was, which
        // is what allows it to come again with the same text.
        script.MessageBox("GPO output Assignment Change", question, IDNO);
        script.MessageBox("GPO output Assignment Change", question, IDYES);
      });
  EXPECT_EQ(GpoLine(4).function, 0);
  EXPECT_EQ(Input(0).commands[kMcPlay].kind, 0);
  // Only Play was taken from input 1.
  EXPECT_EQ(Input(0).commands[kMcFF].index, 32);
  for (const McGpioRef& command : Input(1).commands) EXPECT_EQ(command.kind, 0);
}

TEST(McGpiFunctions, TheTableNamesEveryFunctionInListOrder) {
  const std::vector<McCodeText16>& table = Gpi::FunctionTable();
  ASSERT_EQ(table.size(), 109u);
  struct Case {
    int code;
    const char* text;
  } cases[] = {
      {1, "PGM Input 1"},           {48, "PRV Input 16"},          {64, "A/O 2 Input 8"},
      {68, "Keyer 1 Input 4"},      {73, "Keyer 2 Input 1"},       {81, "Video Trans X Fade"},
      {96, "Audio Trans Rate - Cut"}, {98, "Take Button"},         {106, "PGM Special Button"},
      {114, "Quick Select Button 8"}, {115, "Virtual Keyer1 - On Air"}, {116, "Virtual Keyer2 - On Air"},
      {69, ""},                     {80, ""},                      {0, ""},
  };
  // These codes are numbered apart from the GPO functions: 81 is a video transition here and Cue
  // of input 1 there. Codes without a function, such as 0, 69 and 80, give an empty text.
  for (const Case& c : cases) EXPECT_EQ(std::string(Gpi::FunctionText(c.code)), c.text) << c.code;
  McGpioEntry entry{};
  entry.optionA = 2;
  entry.optionB = 2;
  entry.optionC = 2;
  // The value 2 reads "Low", "Edge" and "Enable" in the three option columns; the function column
  // of a free line is empty.
  EXPECT_EQ(std::string(Gpi::RowText(35, entry)), "36\t\tLow\tEdge\tEnable");
}

TEST_F(McPrimaryInputTest, AGpiFunctionIsOnOneLineOnly) {
  McGpioEntry table[CCfgMasterControl::kGpioLines] = {};
  m_frame.GetGpiTable(table);
  // "Take Button" sits on GPI 2 beforehand, while GPI 5 has all its options at 2, so both the move
  // and the options can be seen to change.
  table[1].function = 98;
  table[4].optionA = 2;
  table[4].optionB = 2;
  table[4].optionC = 2;
  m_frame.SetGpiTable(table);
  Edit([](CWnd& sheetWnd, Page&) {
    auto& sheet = dynamic_cast<Sheet&>(sheetWnd);
    Gpi& gpi = *sheet.GetGpiPage();
    sheet.SetActivePage(sheet.GetPageIndex(&gpi));
    EXPECT_TRUE(uitest::LayoutFaults(sheet).empty());
    uitest::PickList(gpi, Gpi::IDC_LINES, 4);
    EXPECT_EQ(std::string(uitest::Text(gpi, Gpi::IDC_GROUP)), "Edit GPI 5");
    uitest::PickCombo(gpi, Gpi::IDC_FUNCTION, "Take Button");
    // Entry 0 of each list is the value 1, so this sets "High", "Level" and "Disable".
    for (int nId : {Gpi::IDC_POLARITY, Gpi::IDC_TRIGGER, Gpi::IDC_INACTIVE}) uitest::PickCombo(gpi, nId, 0);
    auto* list = static_cast<CListBox*>(gpi.GetDlgItem(Gpi::IDC_LINES));
    CString row;
    list->GetText(4, row);
    EXPECT_EQ(std::string(row), "5\tTake Button\tHigh\tLevel\tDisable");
    list->GetText(1, row);
    // GPI 2 has lost the function but keeps its options. The GPI page moves a function without
    // asking.
    EXPECT_EQ(std::string(row), "2\t\tHigh\tLevel\tDisable");
    EXPECT_TRUE(uitest::Screenshot(sheetWnd, testenv::ArtifactPath("mc-gpi.png").c_str()));
    gpi.SendMessage(WM_COMMANDHELP, 0, 0);
    EXPECT_EQ(GetHelpState().topic, 776u);
    uitest::Click(sheetWnd, IDOK);
  });
  EXPECT_EQ(GpiLine(1).function, 0);
  const McGpioEntry line5 = GpiLine(4);
  EXPECT_EQ(line5.function, 98);
  // The options are stored counted from 1, as the frame expects, and not as list positions.
  EXPECT_EQ(std::vector<int>({line5.optionA, line5.optionB, line5.optionC}), (std::vector<int>{1, 1, 1}));
}

TEST(McPrerollRows, RowsNameTheSourceItsStatusCommandAndDuration) {
  // Rows 0 to 15 are the primary inputs, 16 to 19 the keyer inputs and 20 to 28 the audio-over
  // inputs, so row 28 is audio over 28 - 19 = 9. Row 29 is past the end and has no name.
  EXPECT_EQ(std::string(Preroll::RowName(0)), "Primary Input 1");
  EXPECT_EQ(std::string(Preroll::RowName(19)), "Keyer Input 4");
  EXPECT_EQ(std::string(Preroll::RowName(28)), "Audio Over Input 9");
  EXPECT_EQ(std::string(Preroll::RowName(29)), "");
  McPreroll preroll{};
  preroll.duration = 5;
  // The command takes three columns: type, GPO line and serial device. An unassigned one leaves
  // the last two empty.
  EXPECT_EQ(std::string(Preroll::RowText("Primary Input 1", preroll)), "Primary Input 1\tDisable\tNo assignment\t\t\t5");
  preroll.status = 1;
  preroll.command = Ref(1, 30);
  // The line goes into the first number column, counted from 1.
  EXPECT_EQ(std::string(Preroll::RowText("Keyer Input 2", preroll)), "Keyer Input 2\tEnable\tGPO\t31\t\t5");
  preroll.command = Ref(2, 7);
  preroll.duration = 100;
  // The device number goes into the second number column, unchanged.
  EXPECT_EQ(std::string(Preroll::RowText("Primary Input 3", preroll)), "Primary Input 3\tEnable\tSONY (id:)\t\t7\t100");
}

TEST_F(McPrimaryInputTest, PrerollsOfTheInputs) {
  McInput inputs[CCfgMasterControl::kInputs] = {};
  m_frame.GetInputs(inputs);
  for (McPreroll& preroll : inputs[2].prerolls) preroll.status = 1;
  for (McGpioRef& command : inputs[2].commands) command = Ref(2, 7);
  // The pages mirror Play into the prerolls when a user picks it. The frame is set up directly
  // here, so the mirror has to be set by hand.
  for (McPreroll& preroll : inputs[2].prerolls) preroll.command = Ref(2, 7);
  m_frame.SetInputs(inputs);
  Edit(
      [](CWnd& sheetWnd, Page& inputs) {
        auto& sheet = dynamic_cast<Sheet&>(sheetWnd);
        Preroll& page = *sheet.GetPrerollPage();
        sheet.SetActivePage(sheet.GetPageIndex(&page));
        EXPECT_TRUE(uitest::LayoutFaults(sheet).empty());
        // In a new frame the prerolls of input 1 follow its Play on GPO 31, and the duration is 5.
        EXPECT_EQ(Row(page, 0), "Primary Input 1\tDisable\tGPO\t31\t\t5");
        EXPECT_EQ(Row(page, 2), "Primary Input 3\tEnable\tSONY (id:)\t\t7\t5");
        // "150": the range message after the third digit, 15 stays.
        uitest::PickList(page, Preroll::IDC_ROWS, 1);
        EXPECT_EQ(std::string(uitest::Text(page, Preroll::IDC_GROUP)), "Edit preroll: Primary Input 2");
        uitest::Retype(page, Preroll::IDC_DURATION, "150");
        EXPECT_EQ(std::string(uitest::Text(page, Preroll::IDC_DURATION)), "15");
        // The page shows one duration per input and writes it to all of the input's prerolls, in
        // the copy held by the primary input page.
        for (int k = 0; k < 5; ++k) EXPECT_EQ(inputs.GetPreroll(1, k).duration, 15) << k;
        // "Disable" for input 3 clears all five.
        uitest::PickList(page, Preroll::IDC_ROWS, 2);
        uitest::PickCombo(page, Preroll::IDC_STATUS, "Disable");
        for (int k = 0; k < 5; ++k) EXPECT_EQ(inputs.GetPreroll(2, k).status, 0) << k;
        EXPECT_TRUE(uitest::Screenshot(sheetWnd, testenv::ArtifactPath("mc-preroll.png").c_str()));
        page.SendMessage(WM_COMMANDHELP, 0, 0);
        EXPECT_EQ(GetHelpState().topic, 784u);
        // Reset, once cancelled, once to 100.
        uitest::Click(page, Preroll::IDC_RESET);
        // 42 was typed into the dialog, but Cancel leaves the durations alone.
        EXPECT_EQ(inputs.GetPreroll(0, 0).duration, 5);
        uitest::Click(page, Preroll::IDC_RESET);
        // The selected row's box shows the new duration without another selection.
        EXPECT_EQ(std::string(uitest::Text(page, Preroll::IDC_DURATION)), "100");
        uitest::Click(sheetWnd, IDOK);
      },
      [](uitest::ModalScript& script) {
        // Answers the third digit of "150". The two reset dialogs come after it, in the order of
        // the clicks.
        script.MessageBox("Preroll duration range error", "Enter a valid preroll duration: 0 - 100 seconds", IDOK);
        script.Dialog(Reset::IDD, [](CDialog& dialog) {
          // The dialog opens with 5 and not with the 15 just given to input 2.
          EXPECT_EQ(std::string(uitest::Text(dialog, Reset::IDC_DURATION)), "5");
          uitest::Retype(dialog, Reset::IDC_DURATION, "42");
          uitest::Click(dialog, IDCANCEL);
        });
        script.Dialog(Reset::IDD, [](CDialog& dialog) {
          uitest::Retype(dialog, Reset::IDC_DURATION, "250");
          // The dialog holds 250 to 100 without a message, unlike the duration box of the page.
          EXPECT_EQ(std::string(uitest::Text(dialog, Reset::IDC_DURATION)), "100");
          EXPECT_TRUE(uitest::Screenshot(dialog, testenv::ArtifactPath("mc-preroll-reset.png").c_str()));
          dialog.SendMessage(WM_COMMANDHELP, 0, 0);
          EXPECT_EQ(GetHelpState().topic, 547u);
          uitest::Click(dialog, IDOK);
        });
      });
  for (int i = 0; i < CCfgMasterControl::kInputs; ++i)
    for (const McPreroll& preroll : Input(i).prerolls) EXPECT_EQ(preroll.duration, 100) << i;
  McKeySource keys[CCfgMasterControl::kKeySources] = {};
  m_frame.GetKeySources(keys);
  // The page lists just four keyer inputs, but the reset goes through the whole table of key
  // sources.
  for (const McKeySource& key : keys) EXPECT_EQ(key.preroll.duration, 100) << "key sources 5 to 8 too";
  McAudioOverSource overs[CCfgMasterControl::kAudioOverSources] = {};
  m_frame.GetAudioOverSources(overs);
  for (const McAudioOverSource& over : overs) EXPECT_EQ(over.preroll.duration, 100);
  // The reset changes durations only: input 3 keeps the status "Disable" and its serial device.
  for (const McPreroll& preroll : Input(2).prerolls) {
    EXPECT_EQ(preroll.status, 0);
    EXPECT_EQ(preroll.command.kind, 2);
  }
}

TEST(McAudioOverCodes, SourcesAndThePreviewOwnSevenCodesEach) {
  Over page(nullptr);
  struct Case {
    // Rows 0 to 7 count from 217 in blocks of seven, so Cue of row 1 is 217 + 7 + 4 = 228. Row 8,
    // the preview, does not continue at 273 but has its own block from 294 to 300.
    int row, slot, code;
  } cases[] = {{0, kMcPlay, 217}, {7, kMcBlank, 272}, {8, kMcPlay, 294}, {8, kMcBlank, 300}, {1, kMcCue, 228}};
  for (const Case& c : cases) {
    EXPECT_EQ(page.GetGpoCode(c.row, c.slot), c.code) << c.code;
    int nRow = -1;
    int nSlot = -1;
    EXPECT_TRUE(Over::DecodeGpoCode(c.code, nRow, nSlot)) << c.code;
    EXPECT_EQ(nRow, c.row);
    EXPECT_EQ(nSlot, c.slot);
  }
  EXPECT_EQ(page.GetGpoCode(9, 0), 0);
  int nRow = 0;
  int nSlot = 0;
  // 216 and 273 lie on either side of the sources' block, 293 and 301 on either side of the
  // preview's; 77 is a primary input's Play.
  for (int nCode : {216, 273, 293, 301, 77}) EXPECT_FALSE(Over::DecodeGpoCode(nCode, nRow, nSlot)) << nCode;
  McAudioOverSource source{};
  std::strcpy(source.name, "MUSIC");
  source.crosspoint = 2;
  McGpioRef commands[kMcCommandCount] = {};
  // The crosspoint is shown counted from 1. Without a command the row ends after "Disable".
  EXPECT_EQ(std::string(Over::RowText(8, source, commands)), "9\tMUSIC\t3\tDisable");
  commands[kMcFF] = Ref(1, 9);
  // A single assigned slot is enough for the type "GPO". FF is the last column, and line index 9
  // reads 10.
  EXPECT_EQ(std::string(Over::RowText(0, source, commands)), "1\tMUSIC\t3\tGPO\tNo\tNo\tNo\tNo\tNo\tNo\t10");
}

TEST_F(McPrimaryInputTest, AudioOverPreviewMachineControlAndExternalKeyControl) {
  SetGpoLine(4, 0);
  Edit([](CWnd& sheetWnd, Page&) {
    auto& sheet = dynamic_cast<Sheet&>(sheetWnd);
    Over& over = *sheet.GetAudioOverPage();
    sheet.SetActivePage(sheet.GetPageIndex(&over));
    EXPECT_TRUE(uitest::LayoutFaults(sheet).empty());
    // Eight sources and the preview.
    EXPECT_EQ(static_cast<CListBox*>(over.GetDlgItem(Over::IDC_ROWS))->GetCount(), 9);
    // Row 9 edits the preview: its Play takes code 294.
    uitest::PickList(over, Over::IDC_ROWS, 8);
    EXPECT_EQ(std::string(uitest::Text(over, Over::IDC_GROUP)), "Edit Audio Over Input:  9");
    uitest::Retype(over, Over::IDC_NAME, "PREVIEWXYZ");
    uitest::PickCombo(over, Over::IDC_KIND, "GPO");
    uitest::PickCombo(over, Over::kCommandLists[kMcPlay], "5");
    // The preview's commands are kept apart from those of the eight sources, though the row is
    // edited like theirs.
    EXPECT_EQ(over.GetPreviewCommand(kMcPlay).index, 4);
    // Play is mirrored into the preroll here too.
    EXPECT_EQ(over.GetSourcePreroll(8).command.index, 4);
    uitest::PickCombo(over, Over::kCommandLists[kMcStop], "No Source");
    // Audio over 2 on serial device 9.
    uitest::PickList(over, Over::IDC_ROWS, 1);
    uitest::Tick(over, Over::IDC_LOCKOUT, true);
    uitest::PickCombo(over, Over::IDC_KIND, "Serial");
    // As for the primary inputs, one list sets the device for all seven commands.
    uitest::PickCombo(over, Over::kCommandLists[kMcMark], "9");
    EXPECT_TRUE(uitest::Screenshot(sheetWnd, testenv::ArtifactPath("mc-audio-over.png").c_str()));
    over.SendMessage(WM_COMMANDHELP, 0, 0);
    EXPECT_EQ(GetHelpState().topic, 773u);
    // "Virtual Keyer 1" on a GPO switches external key control of audio
    // over 1 on; taking it away leaves it on.
    EXPECT_FALSE(over.IsExternalKeyControl(0));
    Gpo& gpo = ShowGpo(sheetWnd);
    uitest::PickList(gpo, Gpo::IDC_LINES, 20);
    uitest::PickCombo(gpo, Gpo::IDC_FUNCTION, "Virtual Keyer 1");
    // The GPO page changes the audio-over page's copy while that page is not shown.
    EXPECT_TRUE(over.IsExternalKeyControl(0));
    uitest::PickCombo(gpo, Gpo::IDC_FUNCTION, "No Assignment");
    EXPECT_TRUE(over.IsExternalKeyControl(0));
    uitest::PickList(gpo, Gpo::IDC_LINES, 4);
    // The function list calls the preview "Preset", so this is code 294, set by the Play picked
    // above.
    EXPECT_EQ(std::string(uitest::Text(gpo, Gpo::IDC_FUNCTION)), "Machine Control: PLAY - Preset");
    // The preroll page lists the audio-over rows; row 9 is the preview.
    Preroll& preroll = *sheet.GetPrerollPage();
    sheet.SetActivePage(sheet.GetPageIndex(&preroll));
    // 16 primary inputs, 4 keyer inputs and 9 audio-over rows.
    EXPECT_EQ(static_cast<CListBox*>(preroll.GetDlgItem(Preroll::IDC_ROWS))->GetCount(), 29);
    EXPECT_EQ(Row(preroll, 28).substr(0, 30), "Audio Over Input 9\tDisable\tGPO");
    uitest::PickList(preroll, Preroll::IDC_ROWS, 28);
    EXPECT_EQ(std::string(uitest::Text(preroll, Preroll::IDC_GROUP)), "Edit preroll: Audio Over Input 9");
    uitest::Retype(preroll, Preroll::IDC_DURATION, "33");
    // The preroll page has no copy of its own for this row; it writes into the audio-over page.
    EXPECT_EQ(over.GetSourcePreroll(8).duration, 33);
    uitest::Click(sheetWnd, IDOK);
  });
  McAudioOverSource preview{};
  m_frame.GetAudioOverPreview(preview);
  // The box took eight of the ten characters typed.
  EXPECT_EQ(std::string(preview.name, strnlen(preview.name, sizeof(preview.name))), "PREVIEWX");
  EXPECT_EQ(preview.preroll.duration, 33);
  EXPECT_EQ(m_frame.GetAudioOverPreviewCommand(kMcPlay).kind, 1);
  EXPECT_EQ(m_frame.GetAudioOverPreviewCommand(kMcPlay).index, 4);
  EXPECT_EQ(GpoLine(4).function, 294);
  for (int c = 0; c < kMcCommandCount; ++c) {
    // Checks that Mark on device 9 reached every slot of audio over 2 in the frame.
    EXPECT_EQ(m_frame.GetAudioOverCommand(1, c).kind, 2) << c;
    EXPECT_EQ(m_frame.GetAudioOverCommand(1, c).index, 9) << c;
  }
  McAudioOverSource sources[CCfgMasterControl::kAudioOverSources] = {};
  m_frame.GetAudioOverSources(sources);
  // The lockout box of audio over 2.
  EXPECT_EQ(sources[1].settingB, 1);
  // The lowest byte holds the switch of audio over 1, which stayed on after the GPO had been taken
  // away.
  EXPECT_EQ(m_frame.GetExternalKeyOptions() & 0xFF, 1);
}

TEST_F(McPrimaryInputTest, CancelDiscardsTheAudioOverAndGpoCopies) {
  SetGpoLine(4, 0);
  // Copied after GPO 5 was freed, so that this preparation does not count as a difference.
  CNX_MasterControlFrame before;
  before = m_frame;
  Edit([](CWnd& sheetWnd, Page&) {
    auto& sheet = dynamic_cast<Sheet&>(sheetWnd);
    Over& over = *sheet.GetAudioOverPage();
    sheet.SetActivePage(sheet.GetPageIndex(&over));
    uitest::PickCombo(over, Over::IDC_KIND, "GPO");
    // Picks change two copies, the audio-over command and the GPO line, and Cancel has to drop
    // both.
    uitest::PickCombo(over, Over::kCommandLists[kMcPlay], "5");
    uitest::Tick(over, Over::IDC_EXTERNAL_KEY2, true);
    uitest::Click(sheetWnd, IDCANCEL);
  });
  EXPECT_TRUE(m_frame == before);
}

TEST(McKeyerCodes, KeySourcesAndTheVirtualKeyersCodes) {
  Keyer page(nullptr);
  // Key sources count from 189 in blocks of seven: Blank of source 4 is 189 + 3 * 7 + 6 = 216.
  EXPECT_EQ(page.GetGpoCode(3, kMcBlank), 216);
  EXPECT_EQ(page.GetGpoCode(0, kMcPlay), 189);
  // Slots 7 to 10 belong to the virtual keyers and alternate between the two tables: 275 and 276
  // are GPO functions, 115 and 116 are GPI functions.
  EXPECT_EQ(page.GetGpoCode(0, 7), 275);
  EXPECT_EQ(page.GetGpoCode(0, 8), 115);
  EXPECT_EQ(page.GetGpoCode(0, 9), 276);
  EXPECT_EQ(page.GetGpoCode(0, 10), 116);
  // Source 4 and slot 11 are the first past their ends.
  EXPECT_EQ(page.GetGpoCode(4, 0), 0);
  EXPECT_EQ(page.GetGpoCode(0, 11), 0);
  struct Case {
    int code, source, slot;
  } cases[] = {{115, 0, 8}, {116, 0, 10}, {275, 0, 7}, {276, 0, 9}, {216, 3, kMcBlank}, {193, 0, kMcCue}};
  for (const Case& c : cases) {
    int nSource = -1;
    int nSlot = -1;
    // The codes of the virtual keyers decode to source 0, so a caller has to look at the slot, 7
    // or above, to tell them from key source 1.
    EXPECT_TRUE(Keyer::DecodeGpoCode(c.code, nSource, nSlot)) << c.code;
    EXPECT_EQ(nSource, c.source) << c.code;
    EXPECT_EQ(nSlot, c.slot) << c.code;
  }
  int nSource = 0;
  int nSlot = 0;
  // Values next to the ranges: 188 and 217 around the key sources, 114 before the GPI codes and
  // 277 after the GPO codes.
  for (int nCode : {114, 188, 217, 277}) EXPECT_FALSE(Keyer::DecodeGpoCode(nCode, nSource, nSlot)) << nCode;
  McKeySource source{};
  std::strcpy(source.name, "LOGO");
  McGpioRef commands[kMcCommandCount] = {};
  // The key column shows 1 to 4 for key crosspoints 4 to 7.
  for (int nKey = 4; nKey <= 7; ++nKey) {
    source.keyCrosspoint = static_cast<std::uint16_t>(nKey);
    // The fill crosspoint is shown counted from 1, so 1 reads 2.
    source.fillCrosspoint = 1;
    EXPECT_EQ(std::string(Keyer::RowText(0, source, commands)), "1\tLOGO\t" + std::to_string(nKey - 3) + "\t2\tDisable");
  }
}

TEST_F(McPrimaryInputTest, KeySourceMachineControlKeyerOptionsAndTheVirtualKeyers) {
  SetGpoLine(4, 0);
  Edit([](CWnd& sheetWnd, Page&) {
    auto& sheet = dynamic_cast<Sheet&>(sheetWnd);
    Keyer& keyer = *sheet.GetKeyerPage();
    sheet.SetActivePage(sheet.GetPageIndex(&keyer));
    EXPECT_TRUE(uitest::LayoutFaults(sheet).empty());
    // The page lists four of the key sources, the ones that own GPO codes.
    EXPECT_EQ(static_cast<CListBox*>(keyer.GetDlgItem(Keyer::IDC_ROWS))->GetCount(), 4);
    // Without external key control the external keyers are closed.
    for (int nId : {static_cast<int>(Keyer::IDC_EXTERNAL_KEYERS), static_cast<int>(Keyer::IDC_EXTERNAL_NAME),
                    Keyer::kExternalLists[0], Keyer::kExternalLists[1], Keyer::kExternalLists[2], Keyer::kExternalLists[3]})
      EXPECT_FALSE(uitest::Enabled(keyer, nId)) << nId;
    uitest::PickList(keyer, Keyer::IDC_ROWS, 1);
    EXPECT_EQ(std::string(uitest::Text(keyer, Keyer::IDC_CAPTION)), "Edit Keyer Input:  2");
    uitest::Retype(keyer, Keyer::IDC_NAME, "LOGO");
    uitest::PickCombo(keyer, Keyer::IDC_KIND, "GPO");
    uitest::PickCombo(keyer, Keyer::kCommandLists[kMcPlay], "5");
    EXPECT_EQ(keyer.GetCommand(1, kMcPlay).index, 4);
    // A second line, so that the reset below has more than Play to clear.
    uitest::PickCombo(keyer, Keyer::kCommandLists[kMcStop], "30");
    // The type in use chosen again still resets every slot and frees GPO 5.
    uitest::PickCombo(keyer, Keyer::IDC_KIND, "GPO");
    // GPO 5 and GPO 30 are free again after this, so Play can take GPO 5 back without a question.
    // Stop is left out on purpose of the checks after OK.
    for (int nSlot = 0; nSlot < kMcCommandCount; ++nSlot) EXPECT_EQ(keyer.GetCommand(1, nSlot).kind, 0) << nSlot;
    uitest::PickCombo(keyer, Keyer::kCommandLists[kMcPlay], "5");
    // Keyer options: Keyer2's lockout.
    uitest::Click(keyer, Keyer::IDC_KEYER2);
    EXPECT_EQ(keyer.GetCurrentKeyer(), 1);
    // The lockout applies to the keyer chosen with the button above, not to the selected row.
    uitest::Tick(keyer, Keyer::IDC_LOCKOUT, true);
    EXPECT_TRUE(uitest::Screenshot(sheetWnd, testenv::ArtifactPath("mc-keyer.png").c_str()));
    keyer.SendMessage(WM_COMMANDHELP, 0, 0);
    EXPECT_EQ(GetHelpState().topic, 778u);
    // "Virtual Keyer 1" on GPO 21 binds Key 3's GPO entry.
    Gpo& gpo = ShowGpo(sheetWnd);
    uitest::PickList(gpo, Gpo::IDC_LINES, 20);
    uitest::PickCombo(gpo, Gpo::IDC_FUNCTION, "Virtual Keyer 1");
    // Special entry 0 is the GPO of virtual keyer 1. It is bound from the GPO page, as a machine
    // command would be.
    EXPECT_EQ(keyer.GetSpecialGpio(0).kind, 1);
    EXPECT_EQ(keyer.GetSpecialGpio(0).index, 20);
    uitest::PickList(gpo, Gpo::IDC_LINES, 4);
    EXPECT_EQ(std::string(uitest::Text(gpo, Gpo::IDC_FUNCTION)), "Machine Control: PLAY - Key 2");
    uitest::Click(sheetWnd, IDOK);
  });
  McKeySource keys[CCfgMasterControl::kKeySources] = {};
  m_frame.GetKeySources(keys);
  EXPECT_EQ(std::string(keys[1].name, strnlen(keys[1].name, sizeof(keys[1].name))), "LOGO");
  // Play of a key source is mirrored into its preroll.
  EXPECT_EQ(keys[1].preroll.command.index, 4);
  EXPECT_EQ(m_frame.GetKeySourceCommand(1, kMcPlay).kind, 1);
  EXPECT_EQ(m_frame.GetKeySourceCommand(1, kMcStop).kind, 0);
  // Play of key source 2: 189 + 7 = 196.
  EXPECT_EQ(GpoLine(4).function, 196);
  // GPO 30 was freed when the type was chosen again, and nothing took it afterwards.
  EXPECT_EQ(GpoLine(29).function, 0);
  EXPECT_EQ(GpoLine(20).function, 275);
  EXPECT_EQ(m_frame.GetVirtualKeyerGpio(0, 0).index, 20);
  // The lockout of the second keyer is the top byte of the modes, hence the shift by 24.
  EXPECT_EQ((m_frame.GetKeyerModes() >> 24) & 0xFF, 1u) << "Keyer2's lockout";
}

TEST_F(McPrimaryInputTest, ExternalKeyersFollowTheAudioOverControlAndTakeGpiAndGpoLines) {
  SetGpoLine(4, 0);
  // GPO 6 is needed as well: with "Serial" chosen, picking "5" lands on line index 5. Both lines
  // are free, so neither pick asks a question.
  SetGpoLine(5, 0);
  Edit(
      [](CWnd& sheetWnd, Page&) {
        auto& sheet = dynamic_cast<Sheet&>(sheetWnd);
        Keyer& keyer = *sheet.GetKeyerPage();
        Over& over = *sheet.GetAudioOverPage();
        Gpi& gpi = *sheet.GetGpiPage();
        sheet.SetActivePage(sheet.GetPageIndex(&over));
        uitest::Tick(over, Over::IDC_EXTERNAL_KEY1, true);
        // Checked: "Key 3" is listed at the keyer page's next activation.
        sheet.SetActivePage(sheet.GetPageIndex(&keyer));
        EXPECT_EQ(std::string(uitest::Text(keyer, Keyer::IDC_EXTERNAL_KEYERS)), "Key 3");
        EXPECT_TRUE(uitest::Enabled(keyer, Keyer::IDC_EXTERNAL_NAME));
        EXPECT_TRUE(uitest::Enabled(keyer, Keyer::ListOfSpecial(0)));
        // Entries 0 and 1 belong to the first external keyer. Entry 2 belongs to the second, which
        // has not been switched on.
        EXPECT_FALSE(uitest::Enabled(keyer, Keyer::ListOfSpecial(2)));
        EXPECT_EQ(std::string(uitest::Text(keyer, Keyer::IDC_EXTERNAL_NAME)), "ExtKey 1");
        uitest::Retype(keyer, Keyer::IDC_EXTERNAL_NAME, "DSK");
        // The virtual keyer lists work as GPO (GPI) lists with "Disable" in
        // the type list: "5" is line index 4.
        EXPECT_EQ(std::string(uitest::Text(keyer, Keyer::IDC_KIND)), "Disable");
        uitest::PickCombo(keyer, Keyer::ListOfSpecial(0), "5");
        EXPECT_EQ(keyer.GetSpecialGpio(0).kind, 1);
        EXPECT_EQ(keyer.GetSpecialGpio(0).index, 4);
        // GPI 3 holds "Video Trans Fade Cut" in a new frame: the question.
        uitest::PickCombo(keyer, Keyer::ListOfSpecial(1), "3");
        // Entry 1 is a GPI line. Taking it is scripted with Yes, so index 2 now belongs to the
        // virtual keyer.
        EXPECT_EQ(keyer.GetSpecialGpio(1).index, 2);
        int nCode = 0;
        gpi.GetFunction(2, nCode);
        // The GPI page's copy has the new function, though its tab was not opened.
        EXPECT_EQ(nCode, 115);
        // With "Serial" in the type list the number shown is taken as it is.
        uitest::PickCombo(keyer, Keyer::IDC_KIND, "Serial");
        uitest::PickCombo(keyer, Keyer::ListOfSpecial(0), "5");
        // The same "5" gave index 4 before; the type list alone makes the difference.
        EXPECT_EQ(keyer.GetSpecialGpio(0).index, 5);
        Gpo* gpo = sheet.GetGpoPage();
        gpo->GetFunction(5, nCode);
        EXPECT_EQ(nCode, 275);
        gpo->GetFunction(4, nCode);
        // Moving the entry to line index 5 frees the line it held before.
        EXPECT_EQ(nCode, 0);
        EXPECT_TRUE(uitest::Screenshot(sheetWnd, testenv::ArtifactPath("mc-keyer-external.png").c_str()));
        // Unchecked: Key 3's entries are cleared at once, GPO 275 and GPI 115
        // freed.
        sheet.SetActivePage(sheet.GetPageIndex(&over));
        uitest::Tick(over, Over::IDC_EXTERNAL_KEY1, false);
        // Read without going back to the keyer page: its copy is cleared while the audio-over page
        // is in front.
        EXPECT_EQ(keyer.GetSpecialGpio(0).kind, 0);
        EXPECT_EQ(keyer.GetSpecialGpio(1).kind, 0);
        gpo->GetFunction(5, nCode);
        EXPECT_EQ(nCode, 0);
        gpi.GetFunction(2, nCode);
        EXPECT_EQ(nCode, 0);
        // The controls, unlike the copy, are brought up to date when the page is activated.
        sheet.SetActivePage(sheet.GetPageIndex(&keyer));
        EXPECT_FALSE(uitest::Enabled(keyer, Keyer::IDC_EXTERNAL_KEYERS));
        EXPECT_FALSE(uitest::Enabled(keyer, Keyer::ListOfSpecial(0)));
        uitest::Click(sheetWnd, IDOK);
      },
      [](uitest::ModalScript& script) {
        script.MessageBox("GPI Assignment Change",
                          "Change GPI No. 3 assignment:\n From old assignment: Video Trans Cut Fade\n"
                          " to new assignment: Virtual Keyer1 - On Air",
                          IDYES);
      });
  // Room for two names of eight characters, each with its terminating zero.
  char names[2][9] = {};
  m_frame.GetExternalKeys(names);
  // Switching the control off clears the lines but keeps the name that was typed.
  EXPECT_STREQ(names[0], "DSK");
  // The lowest byte, the switch of the first external key, is back at 0.
  EXPECT_EQ(m_frame.GetExternalKeyOptions() & 0xFF, 0);
  EXPECT_EQ(m_frame.GetVirtualKeyerGpio(0, 0).kind, 0);
  EXPECT_EQ(GpoLine(5).function, 0);
}

TEST_F(McPrimaryInputTest, AKeySourceTakingAnExternalKeyersGpoShowsThatKeyerWithoutIt) {
  SetGpoLine(4, 0);
  Edit(
      [](CWnd& sheetWnd, Page&) {
        auto& sheet = dynamic_cast<Sheet&>(sheetWnd);
        Keyer& keyer = *sheet.GetKeyerPage();
        Over& over = *sheet.GetAudioOverPage();
        sheet.SetActivePage(sheet.GetPageIndex(&over));
        // Opens the lists of the first external keyer, so that it can take GPO 5 before the key
        // source does.
        uitest::Tick(over, Over::IDC_EXTERNAL_KEY1, true);
        sheet.SetActivePage(sheet.GetPageIndex(&keyer));
        uitest::PickCombo(keyer, Keyer::ListOfSpecial(0), "5");
        // The rest makes sense only if Key 3 really holds the line, so a failure ends the action
        // here.
        ASSERT_EQ(keyer.GetSpecialGpio(0).kind, 1);
        // Key source 1's PLAY takes GPO 5 from Key 3, on the same page.
        uitest::PickCombo(keyer, Keyer::IDC_KIND, "GPO");
        uitest::PickCombo(keyer, Keyer::kCommandLists[kMcPlay], "5");
        // Both the old and the new owner are on the keyer page, so one pick has to change two of
        // its entries.
        EXPECT_EQ(keyer.GetCommand(0, kMcPlay).index, 4);
        EXPECT_EQ(keyer.GetSpecialGpio(0).kind, 0);
        // The list is refreshed at once. No tab is changed in between, so the refresh cannot come
        // from an activation.
        EXPECT_EQ(std::string(uitest::Text(keyer, Keyer::ListOfSpecial(0))), "No Source");
        uitest::Click(sheetWnd, IDOK);
      },
      [](uitest::ModalScript& script) { script.MessageBoxContaining("From old assignment: Virtual Keyer 1", IDYES); });
  EXPECT_EQ(m_frame.GetVirtualKeyerGpio(0, 0).kind, 0);
  // Play of key source 1 now has the line that carried the virtual keyer's function.
  EXPECT_EQ(GpoLine(4).function, 189);
}

}  // namespace
