// Salvos and presets of the soft panel against a real engine host and the
// router simulator: execute, preset take and cancel (a full preset store
// included), edit, add, delete, done and cancel with the engine's salvo-edit
// mode, the active-salvos box, the copy-salvo dialog, the preset group on
// its own, and message 1524 from a panel acting as salvo editor to its
// caller: two windows of this process for the commands, the real control
// program for the crossing between processes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "control/ui/MultDest.h"
#include "control/ui/NXActiveSalvos.h"
#include "control/ui/NXCopySalvo.h"
#include "control/ui/NXPresetControl.h"
#include "control/ui/NXSalvoControl.h"
#include "control/ui/NXSalvoDlg.h"
#include "control/ui/NXSoftPanel.h"
#include "control/ui/tests/PanelTestSupport.h"
#include "editor/base/utilities/NXSalvoMap.h"
#include "editor/widgets/CustomButton.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "engine/tests/LiveFixture.h"
#include "platform/core/KernelObjects.h"
#include "platform/core/Process.h"
#include "platform/core/Profile.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

constexpr const char* kEditedElsewhere = "This Salvo is being edited by another panel.";
constexpr const char* kRouterFailed = "The Router Failed to Respond. Check your Cables and Try Again.";
constexpr const char* kSwitchError =
    "Unable to complete the crosspoint switch request(s) due to destination locked or communication error.";
const CNXBitFlag kLevel0(1);
constexpr const char* kAbortPreset = "Do you want to abort the currently Preset sources?";

bool Shown(CWnd* wnd) { return (wnd->GetStyle() & WS_VISIBLE) != 0; }

// The smallest panel style: the soft panel itself, placing the preset group
// and the box where a style would.
class SalvoPanel : public BarePanel {
 public:
  using BarePanel::BarePanel;
  int m_afv = 0;
  int m_enter = 0;
  void OnTakeSelectsAfv() override { ++m_afv; }
  void OnEnterSalvoEdit() override { ++m_enter; }
  // What message 1524 brought, in order.
  std::vector<std::pair<int, int>> m_told;

 protected:
  int OnCreate(LPCREATESTRUCT lpcs) override {
    if (CreatePanel(lpcs) == -1) return -1;
    // The caller panel of the exchange records what the editor told it.
    MapMessage(WM_SALVO_SELECTED, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM w, LPARAM l) {
                 m_told.emplace_back(static_cast<int>(w), static_cast<int>(l));
                 return OnSalvoSelected(w, l);
               }));
    GetPresetControl()->MoveWindow(CRect(10, 200, 210, 260));
    GetPresetControl()->ShowWindow(SW_SHOW);
    GetActiveSalvos()->MoveWindow(CRect(220, 200, 380, 290));
    GetActiveSalvos()->ShowWindow(SW_SHOW);
    return 0;
  }
};

class SalvoPanelTest : public PanelLiveTest {
 protected:
  void SetUp() override {
    PanelLiveTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartLinked(TcpSettings()));
  }
  void TearDown() override {
    m_editorProgram.KillAndWait();
    for (auto& p : m_panels)
      if (!*p.second) p.first->SendMessage(WM_CLOSE);
    m_panels.clear();
    for (const char* atom : {"RTRV_VT_SalvoSaved", "RTRV_Tessaline"})
      while (ATOM a = GlobalFindAtom(atom)) GlobalDeleteAtom(a);
    LiveTest::TearDown();
  }

  // A salvo made by the fixture's window: (destination, source) pairs on
  // level 0.
  int MakeSalvo(const char* name, const std::vector<std::pair<int, int>>& routes) {
    const int id = NewSalvo(Alpha(), 1);
    EXPECT_GE(id, 0);
    EXPECT_EQ(SetSalvoName(Alpha(), id, name, 1), 0);
    EXPECT_TRUE(BeginSalvoEdit(Alpha(), id, 1));
    for (const auto& r : routes) LogicalTake(Levels({0}).data(), r.first, r.second, Alpha(), 0);
    EXPECT_EQ(EndSalvoEdit(Alpha(), id, 1), 1);
    return id;
  }

  // A panel file of this test; salvoMap is the [SalvoMap] section's body.
  std::string WritePanel(const std::string& name, int useTake, const std::string& salvoMap = "ShowAllSalvos=1\n",
                         const std::string& prefs = "") {
    const std::string file = DbPath(name);
    PanelFileText text("SingleBusPanel", "Desk A", m_dbDir);
    text.preferences = "UseTake=" + std::to_string(useTake) +
                       "\nAllowEditingSalvos=1\nAllowFiringSalvos=1\nShowActiveSalvos=1\n" + prefs;
    text.sections = "[SalvoMap]\n" + salvoMap;
    text.Write(file);
    return file;
  }

  // Opens a panel on the file; an editor panel edits for the caller.
  SalvoPanel* Open(const std::string& file, HWND caller = 0, int newSalvo = 0) {
    auto* panel = new SalvoPanel(file.c_str());
    auto destroyed = std::make_unique<bool>(false);
    panel->m_destroyed = destroyed.get();
    if (caller) panel->SetSalvoEditorRole(caller, newSalvo);
    EXPECT_TRUE(panel->Create(nullptr, "Desk", kPanelFrame, CRect(40, 50, 440, 350)));
    panel->ShowWindow(SW_SHOW);
    m_panels.emplace_back(panel, std::move(destroyed));
    EXPECT_TRUE(WaitFor([&] { return panel->GetSalvoControl() != nullptr; }));
    if (!caller) {
      EXPECT_TRUE(WaitLinked(panel));
    }
    Sync();
    return panel;
  }
  // A panel on "Desk.pan" with the salvo chosen in its salvo group.
  SalvoPanel* OpenOn(int salvo, int useTake) {
    SalvoPanel* panel = Open(WritePanel("Desk.pan", useTake));
    panel->GetSalvoControl()->SelectSalvo(salvo);
    return panel;
  }
  bool Destroyed(SalvoPanel* panel) const {
    for (const auto& p : m_panels)
      if (p.first == panel) return *p.second;
    return false;
  }
  static void Command(CWnd* panel, UINT id) { panel->SendMessage(WM_COMMAND, id); }
  bool Sees(SalvoPanel* panel, int destination, int source) {
    return PanelLiveTest::Sees(panel, 0, destination, source);
  }
  // The router's source on level 0 of a destination, as the engine knows it.
  int Routed(int destination) {
    Sync();
    return QueryDestination(Alpha(), 0, destination);
  }
  static int ActivePresets() {
    int n = 0;
    for (int slot = 0; slot < 5; ++slot) n += IsPresetActive(slot) ? 1 : 0;
    return n;
  }

  std::vector<std::pair<SalvoPanel*, std::unique_ptr<bool>>> m_panels;
  CProcess m_editorProgram;
};

TEST_F(SalvoPanelTest, ExecuteFiresTheCurrentSalvoAndTheActiveBoxFollowsTheRouter) {
  const int a = MakeSalvo("Studio A", {{1, 3}, {2, 4}});
  const int b = MakeSalvo("Studio B", {{1, 5}});
  SalvoPanel* panel = Open(WritePanel("Desk.pan", 0));
  ASSERT_EQ(panel->GetSalvoMap()->GetCount(), 2);

  struct Step {
    int salvo;
    std::vector<int> active;
    const char* shown;
  };
  for (const Step& step : {Step{a, {a}, "Studio A"}, Step{b, {b}, "Studio B"}}) {
    SCOPED_TRACE(step.shown);
    panel->GetSalvoControl()->SelectSalvo(step.salvo);
    Command(panel, CNXSoftPanel::ID_SALVO_EXECUTE);
    EXPECT_TRUE(Sees(panel, 1, step.salvo == a ? 3 : 5));
    EXPECT_TRUE(WaitFor([&] { return panel->GetActiveSalvos()->GetActiveSalvos() == step.active; }));
    CListBox* list = panel->GetActiveSalvos()->GetList();
    ASSERT_EQ(list->GetCount(), 1);
    CString text;
    list->GetText(0, text);
    EXPECT_STREQ(text, step.shown);
  }
  EXPECT_TRUE(Sees(panel, 2, 4));
  EXPECT_FALSE(panel->IsPresetPending());
}

TEST_F(SalvoPanelTest, FailedExecutionsShowTheirBoxes) {
  const int a = MakeSalvo("Studio A", {{1, 3}, {2, 4}});
  SalvoPanel* panel = OpenOn(a, 0);

  {  // Another window edits the salvo.
    ASSERT_TRUE(BeginSalvoEdit(Alpha(), a, 1));
    uitest::ModalScript script;
    script.MessageBox("", "Unable to execute the Salvo because application is editing the Salvo database.", IDOK);
    Command(panel, CNXSoftPanel::ID_SALVO_EXECUTE);
    EXPECT_EQ(script.Pending(), 0);
    EndSalvoEdit(Alpha(), a, 1);
  }
  {  // Another owner holds a destination of it: the rest is taken.
    ASSERT_EQ(LockDestination(Alpha(), Levels({0}).data(), 2, 1, 0), engine::kOk);
    Sync();
    uitest::ModalScript script;
    script.MessageBox("Switch Error", kSwitchError, IDOK);
    Command(panel, CNXSoftPanel::ID_SALVO_EXECUTE);
    EXPECT_EQ(script.Pending(), 0);
    EXPECT_TRUE(Sees(panel, 1, 3));
  }
  // The boxes of the other results, as FireSalvo and TakePreset give them.
  struct Case {
    int rc;
    int blocked;
    const char* caption;
    const char* text;
  };
  const Case cases[] = {
      {engine::kBadSalvo, 0, "", "Cannot find the Salvo record."},
      {engine::kNoRouterResponse, 0, "", kRouterFailed},
      {engine::kNotConnected, 0, "", kRouterFailed},
      {0, 2, "Switch Error", kSwitchError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rc);
    uitest::ModalScript script;
    script.MessageBox(c.caption, c.text, IDOK);
    const int counts[2] = {3, c.blocked};
    panel->ReportSalvoResult(c.rc, counts);
    EXPECT_EQ(script.Pending(), 0);
  }
  const int clean[2] = {3, 0};
  EXPECT_EQ(panel->ReportSalvoResult(0, clean), 0);
}

TEST_F(SalvoPanelTest, APresetWaitsForTakeOrCancel) {
  const int a = MakeSalvo("Studio A", {{1, 3}, {2, 4}});
  SalvoPanel* panel = Open(WritePanel("Desk.pan", 1, "ShowAllSalvos=1\n", "TakeSelectsAFV=1\n"));
  panel->GetSalvoControl()->SelectSalvo(a);
  CNXPresetControl* preset = panel->GetPresetControl();
  const int before = Routed(1);
  ASSERT_NE(before, 3);

  // Execute twice: one preset, still waiting; the router is untouched.
  for (int round = 0; round < 2; ++round) {
    Command(panel, CNXSoftPanel::ID_SALVO_EXECUTE);
    EXPECT_TRUE(panel->IsPresetPending());
    EXPECT_EQ(preset->IsPending(), 1);
    EXPECT_TRUE(preset->GetTakeButton()->IsButtonEnabled());
    EXPECT_EQ(ActivePresets(), 1);
  }
  EXPECT_EQ(Routed(1), before);

  Command(panel, CNXSoftPanel::ID_PRESET_CANCEL);
  EXPECT_FALSE(panel->IsPresetPending());
  EXPECT_EQ(preset->IsPending(), 0);
  EXPECT_EQ(ActivePresets(), 0);
  EXPECT_EQ(Routed(1), before);
  // Take without a preset does nothing.
  Command(panel, CNXSoftPanel::ID_PRESET_TAKE);
  EXPECT_EQ(panel->m_afv, 0);

  Command(panel, CNXSoftPanel::ID_SALVO_EXECUTE);
  // The preset group's Take button sends the command on to the panel.
  uitest::Click(preset->GetTakeButton());
  EXPECT_TRUE(Sees(panel, 1, 3));
  EXPECT_TRUE(Sees(panel, 2, 4));
  EXPECT_FALSE(panel->IsPresetPending());
  EXPECT_EQ(preset->IsPending(), 0);
  EXPECT_FALSE(preset->GetTakeButton()->IsButtonEnabled());
  EXPECT_EQ(ActivePresets(), 0);
  EXPECT_EQ(panel->m_afv, 1);
}

TEST_F(SalvoPanelTest, LockedDestinationsOfAPresetAreReportedOnLoadAndOnTake) {
  const int a = MakeSalvo("Studio A", {{1, 3}, {2, 4}});
  SalvoPanel* panel = OpenOn(a, 1);
  ASSERT_EQ(LockDestination(Alpha(), Levels({0}).data(), 2, 1, 0), engine::kOk);
  Sync();
  uitest::ModalScript script;
  script.MessageBox("Lock Error", "This salvo has Preset 2 destinations. However, 1 of them are Locked or Protected.",
                    IDOK);
  Command(panel, CNXSoftPanel::ID_SALVO_EXECUTE);
  EXPECT_TRUE(panel->GetPresetControl()->IsPending());
  script.MessageBox("Switch Error", kSwitchError, IDOK);
  Command(panel, CNXSoftPanel::ID_PRESET_TAKE);
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_TRUE(Sees(panel, 1, 3));
}

TEST_F(SalvoPanelTest, WithoutAFreePresetSlotThePresetGroupStaysDark) {
  const int a = MakeSalvo("Studio A", {{1, 3}});
  SalvoPanel* panel = OpenOn(a, 1);
  // Five other windows hold all five presets.
  std::vector<HWND> holders{Alpha()};
  for (int i = 0; i < 4; ++i) holders.push_back(AddWindow().GetSafeHwnd());
  int counts[2];
  for (HWND h : holders) ASSERT_EQ(SelectPresetMode(h, -1, 1, counts), 1);
  ASSERT_EQ(ActivePresets(), 5);

  uitest::ModalScript script;
  script.MessageBox("", kRouterFailed, IDOK);
  Command(panel, CNXSoftPanel::ID_SALVO_EXECUTE);
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_FALSE(panel->IsPresetPending());
  EXPECT_EQ(panel->GetPresetControl()->IsPending(), 0);
  EXPECT_FALSE(panel->GetPresetControl()->GetTakeButton()->IsButtonEnabled());

  // Once a slot is free the same Execute presets the salvo.
  ReleasePresetMode(Alpha());
  Command(panel, CNXSoftPanel::ID_SALVO_EXECUTE);
  EXPECT_EQ(panel->GetPresetControl()->IsPending(), 1);
  Command(panel, CNXSoftPanel::ID_PRESET_TAKE);
  EXPECT_TRUE(Sees(panel, 1, 3));
}

TEST_F(SalvoPanelTest, EditPutsTakesIntoTheSalvoUntilDone) {
  const int a = MakeSalvo("Studio A", {{1, 3}});
  ASSERT_EQ(WriteSalvoFile(), 0);
  SalvoPanel* panel = OpenOn(a, 0);

  Command(panel, CNXSoftPanel::ID_SALVO_EDIT);
  EXPECT_EQ(panel->m_enter, 1);
  EXPECT_EQ(panel->GetEditedSalvo(), a);
  EXPECT_TRUE(IsSalvoBeingEdited(Alpha(), a, 1));
  EXPECT_EQ(panel->GetSalvoControl()->GetMode(), CNXSalvoControl::kModeEdit);
  EXPECT_FALSE(Shown(panel->GetPresetControl()));
  EXPECT_FALSE(Shown(panel->GetActiveSalvos()));
  // The engine shows the salvo's crosspoint: Done becomes usable.
  EXPECT_TRUE(WaitFor([&] { return panel->GetSalvoControl()->GetHasCrosspoints() == 1; }));

  ASSERT_EQ(panel->TakeSource(&kLevel0, 6, 3, 1), 1);
  Sync();
  EXPECT_TRUE(WaitFor([&] { return GetSalvoCrosspoint(Alpha(), a, 0, 3, 1) == 6; }));
  EXPECT_NE(Routed(3), 6) << "the take went to the router";

  Command(panel, CNXSoftPanel::ID_SALVO_DONE);
  EXPECT_EQ(panel->GetEditedSalvo(), -1);
  EXPECT_FALSE(panel->IsSalvoEditMode());
  EXPECT_FALSE(IsSalvoBeingEdited(Alpha(), a, 1));
  EXPECT_EQ(panel->GetSalvoControl()->GetMode(), CNXSalvoControl::kModeNormal);
  EXPECT_TRUE(Shown(panel->GetPresetControl()));
  EXPECT_TRUE(Shown(panel->GetActiveSalvos()));
  EXPECT_EQ(panel->GetSalvoCrosspointCount(), 0);
  // Saved: reading the salvo file back keeps the new crosspoint.
  ASSERT_EQ(ReadSalvoFile(), 0);
  EXPECT_EQ(GetSalvoCrosspoint(Alpha(), a, 0, 3, 1), 6);
  // A second Done without an edit does nothing.
  Command(panel, CNXSoftPanel::ID_SALVO_DONE);
  // Live again: the next take reaches the router.
  ASSERT_EQ(panel->TakeSource(&kLevel0, 6, 3, 1), 1);
  EXPECT_TRUE(Sees(panel, 3, 6));
}

// Cancel asks whether to keep the change; the close of a panel during an
// edit (EndSalvoEditForClose) drops it without asking.
TEST_F(SalvoPanelTest, CancelPutsTheSalvoBack) {
  const int a = MakeSalvo("Studio A", {{1, 3}});
  ASSERT_EQ(WriteSalvoFile(), 0);
  SalvoPanel* panel = OpenOn(a, 0);
  for (bool closing : {false, true}) {
    SCOPED_TRACE(closing);
    Command(panel, CNXSoftPanel::ID_SALVO_EDIT);
    ASSERT_EQ(panel->TakeSource(&kLevel0, 6, 3, 1), 1);
    ASSERT_TRUE(WaitFor([&] { return GetSalvoCrosspoint(Alpha(), a, 0, 3, 1) == 6; }));

    uitest::ModalScript script;
    if (closing) {
      panel->EndSalvoEditForClose(1);
    } else {
      script.MessageBox("", "Salvo 'Studio A' has changed! Do you want to save it?", IDNO);
      Command(panel, CNXSoftPanel::ID_SALVO_CANCEL);
    }
    EXPECT_EQ(script.Pending(), 0);
    EXPECT_EQ(panel->GetEditedSalvo(), -1);
    EXPECT_FALSE(panel->IsSalvoEditMode());
    EXPECT_FALSE(IsSalvoBeingEdited(Alpha(), a, 1));
    EXPECT_TRUE(WaitFor([&] { return GetSalvoCrosspoint(Alpha(), a, 0, 3, 1) == -1; }));
    EXPECT_EQ(GetSalvoCrosspoint(Alpha(), a, 0, 1, 1), 3);
    EXPECT_TRUE(Shown(panel->GetPresetControl()));
  }
  // Cancel without an edit does nothing.
  Command(panel, CNXSoftPanel::ID_SALVO_CANCEL);
  EXPECT_FALSE(Destroyed(panel));
}

TEST_F(SalvoPanelTest, EditIsRefusedForASalvoEditedElsewhereAndAsksBeforeDroppingAPreset) {
  const int a = MakeSalvo("Studio A", {{1, 3}});
  SalvoPanel* panel = OpenOn(a, 1);

  ASSERT_TRUE(BeginSalvoEdit(Alpha(), a, 1));
  {
    uitest::ModalScript script;
    script.MessageBox("", kEditedElsewhere, IDOK);
    Command(panel, CNXSoftPanel::ID_SALVO_EDIT);
    EXPECT_EQ(script.Pending(), 0);
  }
  EXPECT_EQ(panel->GetEditedSalvo(), -1);
  EXPECT_EQ(panel->m_enter, 0);
  EndSalvoEdit(Alpha(), a, 1);

  Command(panel, CNXSoftPanel::ID_SALVO_EXECUTE);
  ASSERT_TRUE(panel->IsPresetPending());
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    uitest::ModalScript script;
    script.MessageBox("", kAbortPreset, answer);
    Command(panel, CNXSoftPanel::ID_SALVO_EDIT);
    EXPECT_EQ(script.Pending(), 0);
    EXPECT_EQ(panel->IsPresetPending(), answer == IDNO);
    EXPECT_EQ(ActivePresets(), answer == IDNO ? 1 : 0);
    EXPECT_EQ(panel->GetEditedSalvo(), answer == IDNO ? -1 : a);
  }
  EXPECT_TRUE(IsSalvoBeingEdited(Alpha(), a, 1));
}

TEST_F(SalvoPanelTest, AddCreatesANewSalvoAndEditsIt) {
  const int a = MakeSalvo("Studio A", {{1, 3}});
  const std::string file = WritePanel("Desk.pan", 0, "ShowAllSalvos=0\nSalvo1=" + std::to_string(a) + "\n");
  SalvoPanel* panel = Open(file);
  const int before = GetSalvoCount(Alpha(), 1);

  Command(panel, CNXSoftPanel::ID_SALVO_ADD);
  EXPECT_EQ(GetSalvoCount(Alpha(), 1), before + 1);
  const int added = panel->GetEditedSalvo();
  ASSERT_GE(added, 0);
  EXPECT_NE(added, a);
  EXPECT_EQ(panel->GetSalvoControl()->GetCurrentSalvoID(), added);
  EXPECT_TRUE(IsSalvoBeingEdited(Alpha(), added, 1));
  EXPECT_EQ(panel->GetSalvoControl()->GetHasCrosspoints(), 0);
  // The panel file lists and selects it.
  EXPECT_EQ(GetPrivateProfileInt("SalvoMap", "Salvo2", -1, file.c_str()), static_cast<UINT>(added));
  EXPECT_EQ(GetPrivateProfileInt("SalvoMap", "LastSelectedSalvoID", -1, file.c_str()), static_cast<UINT>(added));

  // Its first crosspoint makes it a salvo worth keeping.
  ASSERT_EQ(panel->TakeSource(&kLevel0, 2, 5, 1), 1);
  EXPECT_TRUE(WaitFor([&] { return panel->GetSalvoControl()->GetHasCrosspoints() == 1; }));
  EXPECT_EQ(GetSalvoCrosspoint(Alpha(), added, 0, 5, 1), 2);
  Command(panel, CNXSoftPanel::ID_SALVO_DONE);
  EXPECT_FALSE(IsSalvoBeingEdited(Alpha(), added, 1));
  EXPECT_EQ(panel->GetSalvoMap()->GetCount(), 2);
}

// Through the salvo group's own keys: Add, a new salvo's crosspoint, an
// emptied name, and Done with the proposed name. The proposal passes Done on
// once; the Done that follows finds no edit and changes nothing.
TEST_F(SalvoPanelTest, DoneOfANewSalvoWithoutANameTakesTheProposedNameOnce) {
  const int a = MakeSalvo("Studio A", {{1, 3}});
  ASSERT_EQ(a, 0);
  SalvoPanel* panel = Open(WritePanel("Desk.pan", 0));
  CNXSalvoControl* group = panel->GetSalvoControl();
  group->SetNormalRect(CRect(10, 10, 200, 190));
  group->SetEditRect(CRect(10, 10, 200, 260));
  group->MoveWindow(CRect(10, 10, 200, 190));
  group->ShowWindow(SW_SHOW);
  auto click = [&](UINT id) {
    uitest::Click(*group, static_cast<int>(id));
    uitest::Drain();
  };
  click(CNXSalvoControl::ID_ADD);
  const int added = panel->GetEditedSalvo();
  ASSERT_EQ(added, 1);
  EXPECT_EQ(panel->m_enter, 1);
  ASSERT_EQ(panel->TakeSource(&kLevel0, 2, 5, 1), 1);
  ASSERT_TRUE(WaitFor([&] { return group->GetHasCrosspoints() == 1; }));

  uitest::Retype(*group, CNXSalvoControl::IDC_NAME, "");
  uitest::ModalScript script;
  script.MessageBox("Name Error", "Sorry, invalid salvo name.\nUse the name: \"Salvo 2\" instead?", IDOK);
  click(CNXSalvoControl::ID_DONE);
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_EQ(panel->GetEditedSalvo(), -1);
  EXPECT_FALSE(IsSalvoBeingEdited(Alpha(), added, 1));
  char name[32] = "";
  GetSalvoName(Alpha(), added, name, 1);
  EXPECT_STREQ(name, "Salvo 2");
  EXPECT_EQ(GetSalvoCrosspoint(Alpha(), added, 0, 5, 1), 2);
  EXPECT_EQ(group->GetMode(), CNXSalvoControl::kModeNormal);
}

TEST_F(SalvoPanelTest, AddIsRefusedWhenTheStoreIsFull) {
  for (int i = 0; i < CNXSoftPanel::kMaxSalvos; ++i) ASSERT_GE(NewSalvo(Alpha(), 1), 0);
  ASSERT_EQ(NewSalvo(Alpha(), 1), -2);
  // Listing every salvo, or only one of the 255.
  for (const char* map : {"ShowAllSalvos=1\n", "ShowAllSalvos=0\nSalvo1=7\n"}) {
    SCOPED_TRACE(map);
    SalvoPanel* panel = Open(WritePanel(std::string("Desk") + map[14] + ".pan", 0, map));
    uitest::ModalScript script;
    script.MessageBox("", "Database can hold up to 255 salvo settings.", IDOK);
    Command(panel, CNXSoftPanel::ID_SALVO_ADD);
    EXPECT_EQ(script.Pending(), 0);
    EXPECT_EQ(panel->GetEditedSalvo(), -1);
    EXPECT_FALSE(panel->IsSalvoEditMode());
    EXPECT_EQ(panel->m_enter, 0);
    panel->SendMessage(WM_CLOSE);
  }
}

TEST_F(SalvoPanelTest, DeleteAsksThenMovesTheEditToTheNextSalvo) {
  const int a = MakeSalvo("Studio A", {{1, 3}});
  const int b = MakeSalvo("Studio B", {{2, 4}});
  SalvoPanel* panel = OpenOn(a, 0);
  Command(panel, CNXSoftPanel::ID_SALVO_EDIT);

  {  // No keeps the salvo, and salvo notices still reach the panel.
    uitest::ModalScript script;
    script.MessageBox("", "You are about to DELETE Salvo 'Studio A'! Are you sure?", IDNO);
    Command(panel, CNXSoftPanel::ID_SALVO_DELETE);
    EXPECT_EQ(script.Pending(), 0);
    EXPECT_TRUE(IsSalvoIDValid(Alpha(), 1, a));
    MakeSalvo("Studio C", {});
    EXPECT_TRUE(WaitFor([&] { return panel->GetSalvoMap()->GetCount() == 3; }));
  }
  uitest::ModalScript script;
  script.MessageBox("", "You are about to DELETE Salvo 'Studio A'! Are you sure?", IDYES);
  Command(panel, CNXSoftPanel::ID_SALVO_DELETE);
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_FALSE(IsSalvoIDValid(Alpha(), 1, a));
  EXPECT_FALSE(panel->GetSalvoMap()->Contains(a));
  EXPECT_EQ(panel->GetEditedSalvo(), b);
  EXPECT_TRUE(IsSalvoBeingEdited(Alpha(), b, 1));
  EXPECT_EQ(panel->GetSalvoCrosspointCount(), 1);
  EXPECT_TRUE(panel->IsSalvoEditMode());
}

TEST_F(SalvoPanelTest, DeletingTheLastSalvoEndsTheEdit) {
  const int a = MakeSalvo("Studio A", {{1, 3}});
  SalvoPanel* panel = OpenOn(a, 0);
  Command(panel, CNXSoftPanel::ID_SALVO_EDIT);
  uitest::ModalScript script;
  script.MessageBox("", "You are about to DELETE Salvo 'Studio A'! Are you sure?", IDYES);
  Command(panel, CNXSoftPanel::ID_SALVO_DELETE);
  EXPECT_EQ(GetSalvoCount(Alpha(), 1), 0);
  EXPECT_EQ(panel->GetEditedSalvo(), -1);
  EXPECT_FALSE(panel->IsSalvoEditMode());
  EXPECT_TRUE(Shown(panel->GetPresetControl()));
  // Live again.
  ASSERT_EQ(panel->TakeSource(&kLevel0, 6, 3, 1), 1);
  EXPECT_TRUE(Sees(panel, 3, 6));
  EXPECT_FALSE(Destroyed(panel));
}

// Two windows stand in for the two programs: the caller and the panel it
// started as salvo editor with its window handle.
TEST_F(SalvoPanelTest, TheSalvoEditorTellsItsCallerWhatItEditsAndClosesWhenDone) {
  const int a = MakeSalvo("Studio A", {{1, 3}});
  const int b = MakeSalvo("Studio B", {{2, 4}});
  ASSERT_EQ(WriteSalvoFile(), 0);
  const std::string callerFile = WritePanel("Desk.pan", 0);
  SalvoPanel* caller = Open(callerFile);
  GlobalAddAtom("RTRV_Tessaline");
  SalvoPanel* editor = Open(WritePanel("Editor.pan", 0), caller->GetSafeHwnd());
  EXPECT_TRUE(editor->IsSalvoEditorMode());
  // The editor does not ask for live status.
  EXPECT_EQ(editor->GetConnectionState(), 0);

  editor->GetSalvoControl()->SelectSalvo(a);
  Command(editor, CNXSoftPanel::ID_SALVO_EDIT);
  // A new selection in the editor's list.
  editor->GetSalvoControl()->SelectSalvo(b);
  editor->SendMessage(WM_COMMAND, MAKEWPARAM(CNXSoftPanel::IDC_SALVO_LIST, 1),
                      static_cast<LPARAM>(editor->GetSalvoControl()->GetSalvoList()->GetSafeHwnd()));
  EXPECT_EQ(caller->m_told, (std::vector<std::pair<int, int>>{{b, 0}}));
  EXPECT_EQ(caller->GetSalvoControl()->GetCurrentSalvoID(), b);
  EXPECT_EQ(GetPrivateProfileInt("SalvoMap", "LastSelectedSalvoID", -1, callerFile.c_str()), static_cast<UINT>(b));

  // A rename in the engine reaches the caller with lParam 1.
  ASSERT_EQ(SetSalvoName(editor->GetSafeHwnd(), b, "Renamed", 1), 0);
  EXPECT_TRUE(WaitFor([&] { return caller->m_told.size() >= 2; }));
  ASSERT_FALSE(caller->m_told.empty());
  EXPECT_EQ(caller->m_told.back(), std::make_pair(b, 1));

  Command(editor, CNXSoftPanel::ID_SALVO_DONE);
  EXPECT_FALSE(Shown(editor));
  EXPECT_TRUE(WaitFor([&] { return Destroyed(editor); }));
  EXPECT_NE(GlobalFindAtom("RTRV_VT_SalvoSaved"), 0);
  EXPECT_FALSE(Destroyed(caller));
}

// The real control program as salvo editor, started with the command line
// the salvo map builds: it opens on the salvo, writes the salvo file for a
// workstation editor, and tells its caller in this process about a rename.
TEST_F(SalvoPanelTest, TheControlProgramAsSalvoEditorTellsItsCallerInAnotherProcess) {
  const int a = MakeSalvo("Studio A", {{1, 3}});
  MakeSalvo("Studio B", {{2, 4}});
  // The sequencer style: a soft panel without controls of its own.
  const std::string editorFile = WritePanel("Editor.pan", 0, "ShowAllSalvos=1\n");
  WritePrivateProfileString("Preferences", "PanelStyle", "SalvoSequencer", editorFile.c_str());
  const std::string callerFile = WritePanel(
      "Desk.pan", 0,
      std::string("ShowAllSalvos=1\nSalvoEditorExe=") + PELLUM_PATH + "\nSalvoEditorPanFile=" + editorFile + "\n");
  SalvoPanel* caller = Open(callerFile);
  GlobalAddAtom("RTRV_Tessaline");
  const std::string slv = DbPath("live.SLV");
  std::filesystem::remove(slv);
  const int clients = GetClientCount();

  std::vector<CString> args;
  caller->GetSalvoMap()->BuildEditorArguments(caller->GetSafeHwnd(), a, args);
  ASSERT_EQ(args.size(), 6u);
  ASSERT_TRUE(m_editorProgram.Start(args));
  // A second program starts and attaches: thirty real seconds on a loaded machine.
  ASSERT_TRUE(WaitFor([&] { return GetClientCount() == clients + 1 || !m_editorProgram.IsAlive(); }, 120000));
  ASSERT_TRUE(m_editorProgram.IsAlive());
  EXPECT_EQ(GetPrivateProfileInt("SalvoMap", "LastSelectedSalvoID", -1, editorFile.c_str()), static_cast<UINT>(a));
  EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(slv); }));

  ASSERT_EQ(SetSalvoName(Alpha(), a, "Renamed", 1), 0);
  EXPECT_TRUE(WaitFor(
      [&] {
        for (const auto& told : caller->m_told)
          if (told == std::make_pair(a, 1)) return true;
        return false;
      },
      40000));
  EXPECT_EQ(caller->GetSalvoControl()->GetCurrentSalvoID(), a);
}

TEST_F(SalvoPanelTest, AnEditorStartedForANewSalvoDeletesItOnCancelAndCloses) {
  const int a = MakeSalvo("Studio A", {{1, 3}});
  SalvoPanel* caller = Open(WritePanel("Desk.pan", 0));
  SalvoPanel* editor = Open(WritePanel("Editor.pan", 0), caller->GetSafeHwnd(), 1);

  Command(editor, CNXSoftPanel::ID_SALVO_ADD);
  const int added = editor->GetEditedSalvo();
  ASSERT_GE(added, 0);
  ASSERT_FALSE(caller->m_told.empty());
  EXPECT_EQ(caller->m_told.back(), std::make_pair(added, 0));

  uitest::ModalScript script;
  script.MessageBoxContaining("You are about to DELETE Salvo '", IDYES);
  Command(editor, CNXSoftPanel::ID_SALVO_CANCEL);
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_FALSE(IsSalvoIDValid(Alpha(), 1, added));
  EXPECT_TRUE(IsSalvoIDValid(Alpha(), 1, a));
  EXPECT_TRUE(WaitFor([&] { return Destroyed(editor); }));
  // The caller was told the salvo the editor moved on to.
  ASSERT_FALSE(caller->m_told.empty());
  EXPECT_EQ(caller->m_told.back(), std::make_pair(a, 0));
}

TEST_F(SalvoPanelTest, DeletingTheLastSalvoInTheEditorTellsTheCallerNoneAndCloses) {
  const int a = MakeSalvo("Studio A", {{1, 3}});
  SalvoPanel* caller = Open(WritePanel("Desk.pan", 0));
  SalvoPanel* editor = Open(WritePanel("Editor.pan", 0), caller->GetSafeHwnd());
  editor->GetSalvoControl()->SelectSalvo(a);
  Command(editor, CNXSoftPanel::ID_SALVO_EDIT);
  uitest::ModalScript script;
  script.MessageBox("", "You are about to DELETE Salvo 'Studio A'! Are you sure?", IDYES);
  Command(editor, CNXSoftPanel::ID_SALVO_DELETE);
  ASSERT_FALSE(caller->m_told.empty());
  EXPECT_EQ(caller->m_told.back(), std::make_pair(-1, 0));
  EXPECT_TRUE(WaitFor([&] { return Destroyed(editor); }));
  EXPECT_EQ(GetSalvoCount(Alpha(), 1), 0);
}

// Without a salvo listed the preset is the empty one: it lights the group
// and its take switches nothing and reports nothing.
TEST_F(SalvoPanelTest, ThePresetOfAPanelWithoutSalvosIsEmpty) {
  SalvoPanel* panel = Open(WritePanel("Desk.pan", 1, "ShowAllSalvos=0\n"));
  ASSERT_EQ(panel->GetSalvoMap()->GetCount(), 0);
  const int before = Routed(1);
  Command(panel, CNXSoftPanel::ID_SALVO_EXECUTE);
  EXPECT_TRUE(panel->IsPresetPending());
  EXPECT_EQ(panel->GetPresetControl()->IsPending(), 1);
  EXPECT_EQ(ActivePresets(), 1);
  Command(panel, CNXSoftPanel::ID_PRESET_TAKE);
  EXPECT_FALSE(panel->IsPresetPending());
  EXPECT_EQ(ActivePresets(), 0);
  EXPECT_EQ(Routed(1), before);
}

// "Salvo..." runs the salvo dialog and acts on its answer: execute here,
// or start the salvo editor program on the salvo or on a new one.
TEST_F(SalvoPanelTest, TheSalvoButtonExecutesOrStartsTheSalvoEditor) {
  const int a = MakeSalvo("Studio A", {{1, 3}});
  const int b = MakeSalvo("Studio B", {{1, 5}});
  const std::string exe = DbPath("editor.sh");
  const std::string out = DbPath("args.txt");
  std::ofstream(exe) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << out << ".tmp\"\nmv \""
                     << out << ".tmp\" \"" << out << "\"\n";
  chmod(exe.c_str(), 0755);
  const std::string editorPan = DbPath("salvo edit.pan");
  const std::string file = WritePanel("Desk.pan", 0,
                                      "ShowAllSalvos=1\nLastSelectedSalvoID=" + std::to_string(b) +
                                          "\nSalvoEditorExe=" + exe + "\nSalvoEditorPanFile=" + editorPan + "\n");
  SalvoPanel* panel = Open(file);
  const std::string hwnd = std::to_string(panel->GetSafeHwnd());
  struct Case {
    UINT command;
    std::vector<std::string> args;  // of the editor; empty: not started
  };
  const Case cases[] = {
      {IDCANCEL, {}},
      {CNXSoftPanel::ID_SALVO_EDIT, {"/pt", editorPan, "ES", std::to_string(b), hwnd}},
      {CNXSoftPanel::ID_SALVO_ADD, {"/pt", editorPan, "ES", "N", hwnd}},
      {CNXSoftPanel::ID_SALVO_EXECUTE, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    std::filesystem::remove(out);
    uitest::ModalScript script;
    script.Dialog(CNXSalvoDlg::IDD, [&](CDialog& d) {
      EXPECT_EQ(static_cast<CNXSalvoDlg&>(d).GetSalvoControl()->GetCurrentSalvoID(), b);
      d.SendMessage(WM_COMMAND, c.command);
    });
    Command(panel, CNXSoftPanel::IDC_SALVO_BUTTON);
    EXPECT_EQ(script.Pending(), 0);
    EXPECT_EQ(panel->GetSalvoMap()->GetLastSelectedSalvoID(), b);
    if (!c.args.empty()) {
      ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(out); }));
      std::ifstream in(out);
      std::vector<std::string> lines;
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      EXPECT_EQ(lines, c.args);
    } else {
      usleep(100000);
      EXPECT_FALSE(std::filesystem::exists(out));
    }
  }
  EXPECT_TRUE(Sees(panel, 1, 5));
  EXPECT_NE(a, b);
}

TEST_F(SalvoPanelTest, TheCopyDialogListsTheOtherSalvosAndAnswersTheChoice) {
  const int a = MakeSalvo("Studio A", {{1, 3}});
  const int b = MakeSalvo("Studio B", {{2, 4}});
  const int c = MakeSalvo("Studio C", {{3, 5}});
  struct Case {
    int button;
    int action;
    int source;
  };
  for (const Case& k :
       {Case{CNXCopySalvo::IDC_OVERWRITE, 1, c}, Case{CNXCopySalvo::IDC_MERGE, 0, a}, Case{IDCANCEL, -1, -1}}) {
    SCOPED_TRACE(k.button);
    CNXCopySalvo dlg;
    dlg.SetEngineWindow(Alpha());
    dlg.SetTargetSalvo(b);
    uitest::ModalScript script;
    script.Dialog(CNXCopySalvo::IDD, [&](CDialog& d) {
      EXPECT_STREQ(uitest::Text(&d), "Copy Salvo");
      EXPECT_STREQ(uitest::Text(d, CNXCopySalvo::IDC_TARGET_NAME), "Studio B");
      auto* list = static_cast<CListBox*>(uitest::Item(d, CNXCopySalvo::IDC_SOURCE_LIST));
      ASSERT_EQ(list->GetCount(), 2);
      CString first, second;
      list->GetText(0, first);
      list->GetText(1, second);
      EXPECT_STREQ(first, "Studio A");
      EXPECT_STREQ(second, "Studio C");
      EXPECT_EQ(list->GetCurSel(), 0);
      if (k.source == c) uitest::PickList(d, CNXCopySalvo::IDC_SOURCE_LIST, 1);
      uitest::Click(d, k.button);
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.GetAction(), k.action);
    if (k.action >= 0) {
      EXPECT_EQ(dlg.GetSourceSalvo(), k.source);
    }
    EXPECT_EQ(dlg.GetListedSalvos(), (std::vector<int>{a, c}));
  }
}

// ---- the children on their own

class SalvoChildrenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    m_parent = std::make_unique<CommandCatcher>();
    ASSERT_TRUE(m_parent->CreateEx(0, nullptr, "Owner", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
  }
  // Records the commands its children send it.
  class CommandCatcher : public CWnd {
   public:
    std::vector<UINT> m_commands;

   protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
      m_commands.push_back(LOWORD(wParam));
      return CWnd::OnCommand(wParam, lParam);
    }
  };
  std::unique_ptr<CommandCatcher> m_parent;
};

TEST_F(SalvoChildrenTest, ThePresetGroupLightsOnlyWhileActiveAndPassesItsCommands) {
  CNXPresetControl preset(m_parent.get());
  ASSERT_TRUE(preset.Create(CRect(5, 5, 25, 25), m_parent.get(), 101));
  EXPECT_FALSE(Shown(&preset));
  preset.SetTakeColor(RGB(0, 128, 0));
  preset.SetCancelColor(RGB(128, 0, 0));
  preset.MoveWindow(CRect(10, 10, 230, 90));
  preset.ShowWindow(SW_SHOW);
  CCustomButton* take = preset.GetTakeButton();
  CCustomButton* cancel = preset.GetCancelButton();
  EXPECT_STREQ(uitest::Text(preset, CNXPresetControl::IDC_PRESET_BOX), "Preset");
  EXPECT_STREQ(take->GetText(), "Take");
  EXPECT_STREQ(cancel->GetText(), "Cancel");

  // The grid: two columns below the top 15 pixels, margins of 10.
  CRect r;
  take->GetWindowRect(&r);
  preset.ScreenToClient(&r);
  EXPECT_EQ(r, CRect(10, 25, 105, 70));
  cancel->GetWindowRect(&r);
  preset.ScreenToClient(&r);
  EXPECT_EQ(r, CRect(115, 25, 210, 70));

  // Idle: dark, and the buttons take no clicks.
  EXPECT_FALSE(take->IsWindowEnabled());
  EXPECT_FALSE(cancel->IsWindowEnabled());
  EXPECT_EQ(take->GetCurrentFaceColor(), preset.GetIdleColor());

  for (int round = 0; round < 2; ++round) preset.Activate();
  EXPECT_EQ(preset.IsPending(), 1);
  EXPECT_TRUE(SavePicture(preset, "preset_group_active.png"));
  EXPECT_EQ(take->GetCurrentFaceColor(), RGB(0, 128, 0));
  EXPECT_EQ(cancel->GetCurrentFaceColor(), RGB(128, 0, 0));
  uitest::Click(take);
  uitest::Click(cancel);
  uitest::Drain(50);
  EXPECT_EQ(m_parent->m_commands, (std::vector<UINT>{1144, 1145}));

  preset.Deactivate();
  EXPECT_EQ(preset.IsPending(), 0);
  EXPECT_FALSE(take->IsWindowEnabled());
  EXPECT_FALSE(cancel->IsWindowEnabled());
  EXPECT_EQ(cancel->GetCurrentFaceColor(), preset.GetIdleColor());
}

TEST_F(SalvoChildrenTest, TheActiveSalvosBoxListsSalvosWhoseCrosspointsAreAllLive) {
  CNXActiveSalvos box;
  ASSERT_TRUE(box.Create(CRect(5, 5, 25, 25), m_parent.get(), 102));
  box.AddSalvo(1, "Studio A");
  box.AddCrosspoint(1, 0, 3, 1);
  box.AddCrosspoint(1, 0, 4, 2);
  box.AddSalvo(2, "Studio B");
  box.AddCrosspoint(2, 0, 3, 1);
  box.AddSalvo(3, "Empty");
  struct Step {
    int level, source, destination;
    bool changed;
    std::vector<int> active;
  };
  const Step steps[] = {
      {0, 3, 1, true, {2}},      // B complete, A half
      {0, 4, 2, true, {1, 2}},   // A complete too
      {1, 4, 2, false, {1, 2}},  // another level touches neither
      {0, 4, 2, false, {1, 2}},  // the same again
      {0, -1, 1, true, {}},      // a disconnect breaks both
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.source);
    EXPECT_EQ(box.MarkLive(s.level, s.source, s.destination), s.changed);
    EXPECT_EQ(box.GetActiveSalvos(), s.active);
  }
  box.MarkLive(0, 3, 1);
  box.Repaint();
  ASSERT_EQ(box.GetList()->GetCount(), 2);
  CString text;
  box.GetList()->GetText(1, text);
  EXPECT_STREQ(text, "Studio B");
  box.Empty();
  box.Repaint();
  EXPECT_EQ(box.GetSalvoCount(), 0);
  EXPECT_EQ(box.GetList()->GetCount(), 0);
}

}  // namespace

// The operator's New Salvo and Delete Salvo on a panel whose list names a
// salvo deleted elsewhere (keys 4, 2, 1 with salvo 2 gone): every salvo
// still listed is still listed after each, in the panel and in its file.
TEST_F(SalvoPanelTest, NewAndDeleteAfterASalvoDeletedElsewhereKeepEveryListedSalvo) {
  const int first = MakeSalvo("Studio A", {{1, 3}});
  const int gone = MakeSalvo("Studio B", {{2, 4}});
  const int last = MakeSalvo("Studio C", {{3, 5}});
  DeleteSalvo(Alpha(), gone, 1);
  ASSERT_FALSE(IsSalvoIDValid(Alpha(), 1, gone));
  const std::string file =
      WritePanel("Desk.pan", 0,
                 "ShowAllSalvos=0\nSalvo1=" + std::to_string(last) + "\nSalvo2=" + std::to_string(gone) +
                     "\nSalvo3=" + std::to_string(first) + "\n");
  // The salvo keys of the file, in order, up to the first missing one or
  // the -1 that ends the list.
  auto listed = [&] {
    std::vector<int> ids;
    for (int k = 1; k <= 8; ++k) {
      const int id = static_cast<int>(
          GetPrivateProfileInt("SalvoMap", ("Salvo" + std::to_string(k)).c_str(), -1, file.c_str()));
      if (id < 0) break;
      ids.push_back(id);
    }
    return ids;
  };
  SalvoPanel* panel = Open(file);
  ASSERT_EQ(panel->GetSalvoMap()->GetCount(), 2);

  Command(panel, CNXSoftPanel::ID_SALVO_ADD);
  const int added = panel->GetEditedSalvo();
  ASSERT_GE(added, 0);
  ASSERT_EQ(panel->TakeSource(&kLevel0, 2, 5, 1), 1);
  ASSERT_TRUE(WaitFor([&] { return panel->GetSalvoControl()->GetHasCrosspoints() == 1; }));
  Command(panel, CNXSoftPanel::ID_SALVO_DONE);
  EXPECT_EQ(listed(), (std::vector<int>{last, first, added}));

  char name[32] = "";
  GetSalvoName(Alpha(), added, name, 1);
  panel->GetSalvoControl()->SelectSalvo(added);
  Command(panel, CNXSoftPanel::ID_SALVO_EDIT);
  {
    uitest::ModalScript script;
    script.MessageBox("", ("You are about to DELETE Salvo '" + std::string(name) + "'! Are you sure?").c_str(),
                      IDYES);
    Command(panel, CNXSoftPanel::ID_SALVO_DELETE);
    EXPECT_EQ(script.Pending(), 0);
  }
  EXPECT_EQ(listed(), (std::vector<int>{last, first}));
  EXPECT_TRUE(panel->GetSalvoMap()->Contains(last));
  EXPECT_TRUE(panel->GetSalvoMap()->Contains(first));
}

// "Lock/Unlock Multiple..." offers the salvos the panel lists, no others: a
// panel given one salvo cannot lock the destinations of another.
TEST_F(SalvoPanelTest, MultipleLocksOfferTheSalvosThePanelListsOnly) {
  const int a = MakeSalvo("Studio A", {{1, 3}});
  const int b = MakeSalvo("Studio B", {{4, 2}});
  const struct {
    std::string map;
    std::vector<CString> offered;
  } cases[] = {
      {"ShowAllSalvos=0\nSalvo1=" + std::to_string(a) + "\n", {"Studio A"}},
      {"ShowAllSalvos=0\nSalvo1=" + std::to_string(b) + "\n", {"Studio B"}},
      {"ShowAllSalvos=1\n", {"Studio A", "Studio B"}},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    SalvoPanel* panel = Open(WritePanel("Desk" + std::to_string(++round) + ".pan", 0, c.map));
    std::vector<CString> offered;
    uitest::ModalScript script;
    script.Dialog(CMultDest::IDD, [&](CDialog& d) {
      auto* salvos = static_cast<CListBox*>(uitest::Item(d, CMultDest::IDC_SALVO_LIST));
      for (int i = 0; i < salvos->GetCount(); ++i) {
        CString text;
        salvos->GetText(i, text);
        offered.push_back(text);
      }
      // The last salvo offered: its destinations are locked.
      salvos->SetSel(salvos->GetCount() - 1);
      uitest::Click(d, IDOK);
    });
    Command(panel, CNXSoftPanel::ID_LOCK_MULTIPLE);
    Sync();
    EXPECT_EQ(script.Pending(), 0);
    EXPECT_EQ(offered, c.offered);
    const bool lastIsB = c.offered.back() == "Studio B";
    EXPECT_TRUE(WaitFor([&] { return IsLogDestLocked2(Alpha(), lastIsB ? 4 : 1) == 1; }));
    EXPECT_EQ(IsLogDestLocked2(Alpha(), lastIsB ? 1 : 4), 0);
    // Free again for the next case.
    const int all[16] = {1, 1, 1, 1, 1, 1, 1, 1};
    for (int d : {1, 4}) LockDestination(Alpha(), all, d, 0, 1);
    EXPECT_TRUE(WaitFor([&] { return !IsLogDestLocked2(Alpha(), 1) && !IsLogDestLocked2(Alpha(), 4); }));
    panel->SendMessage(WM_CLOSE);
  }
}
