// The salvo group against a real engine host and the router simulator: its
// list of the panel's salvos, the commands it passes to its owner, the
// engine changes it makes itself (capture, clear, copy, merge, rename), the
// name check with its proposal, the selection rules of edit mode, and what
// Done and Cancel leave in the salvo store, where Cancel puts back only the
// salvos this panel changed.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <memory>
#include <string>
#include <vector>

#include "common/NXBitFlag.h"
#include "control/ui/NXCopySalvo.h"
#include "control/ui/NXSalvoControl.h"
#include "control/ui/NXSoftPanel.h"
#include "control/ui/tests/PanelTestSupport.h"
#include "editor/base/utilities/NXSalvoMap.h"
#include "editor/widgets/CustomButton.h"
#include "engine/RouterEngine.h"
#include "engine/tests/LiveFixture.h"
#include "platform/core/KernelObjects.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

constexpr int kControlId = 300;
using Ids = std::vector<int>;
using Names = std::vector<std::string>;

// The owner the salvo group reports to: it records the commands passed on
// and, like the soft panel, follows the engine's salvo notices.
class OwnerPanel : public BarePanel {
 public:
  using BarePanel::BarePanel;
  CNXSalvoControl* m_control = nullptr;
  CNXSalvoMap* m_map = nullptr;
  std::vector<std::string> m_commands;
  // Cancel is answered at once, the way the panel does (with the question allowed).
  bool m_cancelAtOnce = false;

  void OnSalvoChanged(int id) override {
    if (m_control) m_control->RefreshSalvoName(id);
  }
  void OnSalvosChanged() override {
    if (m_map) m_map->Load();
    if (m_control) m_control->ReloadAfterChange();
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    const UINT id = LOWORD(wParam);
    if (id >= CNXSalvoControl::ID_EXECUTE && id <= CNXSalvoControl::ID_CANCEL) {
      m_commands.push_back(std::to_string(id));
      if (id == CNXSalvoControl::ID_CANCEL && m_cancelAtOnce && m_control) m_control->CancelEdit(0);
      return TRUE;
    }
    if (id == CNXSalvoControl::IDC_SALVO_LIST) {
      m_commands.push_back("101:" + std::to_string(HIWORD(wParam)));
      return TRUE;
    }
    return CNXSoftPanel::OnCommand(wParam, lParam);
  }
};

class SalvoControlTest : public OnePanelTest<OwnerPanel> {
 protected:
  void TearDown() override {
    m_control.reset();
    m_map.reset();
    OnePanelTest::TearDown();
  }

  // The simulator, a panel on the test database and salvos with these
  // names (ids 0, 1, ...), saved; then a salvo group listing every salvo.
  void Start(const Names& names = {"Cameras", "Studio B", "Night"}) {
    ASSERT_NO_FATAL_FAILURE(StartLinked(TcpSettings()));
    const std::string file = DbPath("Desk.pan");
    PanelFileText text("SingleBusPanel", "Desk A", m_dbDir);
    text.preferences = "SaveWindowOnExit=0\nAllowFiringSalvos=1\nAllowEditingSalvos=1\n";
    text.sections = "[SalvoMap]\nShowAllSalvos=1\n";
    text.Write(file);
    ASSERT_NO_FATAL_FAILURE(OpenLinked(new OwnerPanel(file.c_str()), CRect(40, 50, 440, 400), "Desk"));
    for (const std::string& name : names) {
      const int id = NewSalvo(Panel(), 1);
      ASSERT_GE(id, 0);
      ASSERT_GE(SetSalvoName(Panel(), id, name.c_str(), 1), 0);
    }
    ASSERT_EQ(WriteSalvoFile(), 0);

    m_map = std::make_unique<CNXSalvoMap>(Panel());
    m_map->SetPanelFile(file.c_str());
    m_map->Load();
    m_control = std::make_unique<CNXSalvoControl>(m_panel, m_map.get());
    ASSERT_TRUE(m_control->Create(CRect(5, 5, 25, 25), m_panel, kControlId));
    m_control->SetAllowEdit(TRUE);
    m_control->SetAllowExecute(TRUE);
    m_control->SetEditColor(RGB(0, 70, 140));
    m_control->SetNormalRect(CRect(10, 10, 200, 170));
    m_control->SetEditRect(CRect(10, 10, 200, 300));
    m_control->LockLayout(FALSE);
    m_control->MoveWindow(CRect(10, 10, 200, 300));
    m_control->LockLayout(TRUE);
    m_control->ShowWindow(SW_SHOW);
    m_panel->m_control = m_control.get();
    m_panel->m_map = m_map.get();
    m_panel->ShowWindow(SW_SHOW);
    uitest::Drain();
    m_panel->m_commands.clear();
  }

  CNXSalvoControl& Group() { return *m_control; }

  // What the panel does on Edit: the engine's salvo edit, then edit mode.
  void Edit() {
    ASSERT_TRUE(BeginSalvoEdit(Panel(), m_control->GetCurrentSalvoID(), 1));
    m_control->EnterEditMode();
  }
  void Route(int destination, int source) {
    const CNXBitFlag level0(1);
    m_panel->TakeSource(&level0, source, destination, 0);
  }
  Names ListTexts() const {
    Names out;
    CComboBox* list = m_control->GetSalvoList();
    for (int i = 0; i < list->GetCount(); ++i) {
      CString text;
      list->GetLBText(i, text);
      out.emplace_back(text.GetString());
    }
    return out;
  }
  Ids SalvoSources(int id) const {
    Ids out;
    for (int d = 0; d < kDestinations; ++d) out.push_back(GetSalvoCrosspoint(Panel(), id, 0, d, 1));
    return out;
  }
  Ids LiveSources() const {
    Ids out;
    for (int d = 0; d < kDestinations; ++d) out.push_back(m_panel->GetLiveCrosspoint(0, d));
    return out;
  }
  std::string EngineName(int id) const {
    char name[32] = "";
    GetSalvoName(Panel(), id, name, 1);
    return name;
  }
  bool ButtonShown(UINT id) { return uitest::Visible(Group(), static_cast<int>(id)); }
  bool ButtonEnabled(UINT id) { return m_control->GetButton(id)->IsButtonEnabled() != FALSE; }
  // Keys post their command: the click is handled once the queue is served.
  void ClickKey(UINT id) {
    uitest::Click(Group(), static_cast<int>(id));
    uitest::Drain();
  }
  // Live routes on level 0 that differ from the simulator's start.
  void RouteSome() {
    for (int d = 0; d < 4; ++d) Route(d, (d + 3) % kSources);
    Sync();
    ASSERT_TRUE(WaitFor([&] { return m_panel->GetLiveCrosspoint(0, 3) == 6; }));
  }
  // The box that refuses the salvo's name and proposes another.
  static void ExpectNameProposal(uitest::ModalScript& script, const char* proposed, int answer) {
    const std::string text = std::string("Sorry, invalid salvo name.\nUse the name: \"") + proposed + "\" instead?";
    script.MessageBox("Name Error", text.c_str(), answer);
  }
  // Done, with the name proposal answered.
  void DoneAnsweringProposal(const char* proposed, int answer) {
    uitest::ModalScript script;
    ExpectNameProposal(script, proposed, answer);
    ClickKey(CNXSalvoControl::ID_DONE);
  }
  // Answers the copy-salvo dialog with a source and a button.
  void AnswerCopy(uitest::ModalScript& script, const char* source, int button, const Names& listed) {
    script.Dialog(CNXCopySalvo::IDD, [=](CDialog& d) {
      auto* list = static_cast<CListBox*>(uitest::Item(d, CNXCopySalvo::IDC_SOURCE_LIST));
      Names shown;
      for (int i = 0; i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        shown.emplace_back(text.GetString());
      }
      EXPECT_EQ(shown, listed);
      for (int i = 0; i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        if (text == source) uitest::PickList(d, CNXCopySalvo::IDC_SOURCE_LIST, i);
      }
      uitest::Click(d, button);
    });
  }

  std::unique_ptr<CNXSalvoMap> m_map;
  std::unique_ptr<CNXSalvoControl> m_control;
};

TEST_F(SalvoControlTest, NormalModeListsThePanelsSalvosAndPassesItsCommandsToTheOwner) {
  Start();
  EXPECT_EQ(ListTexts(), (Names{"Cameras", "Studio B", "Night"}));
  EXPECT_EQ(Group().GetCurrentSalvoID(), 0);
  EXPECT_STREQ(uitest::Text(Group(), CNXSalvoControl::IDC_GROUP), "Salvos");
  for (UINT id : {CNXSalvoControl::ID_EXECUTE, CNXSalvoControl::ID_EDIT, CNXSalvoControl::ID_ADD})
    EXPECT_TRUE(ButtonShown(id)) << id;
  for (UINT id : {CNXSalvoControl::ID_DONE, CNXSalvoControl::ID_CANCEL, CNXSalvoControl::IDC_NAME})
    EXPECT_FALSE(ButtonShown(id)) << id;
  // Ids map to list positions; ids above 254 have none.
  for (auto [id, at] : std::vector<std::pair<int, int>>{{0, 0}, {2, 2}, {3, -1}, {254, -1}, {255, -1}, {-1, -1}})
    EXPECT_EQ(Group().IndexOfSalvo(id), at) << id;
  EXPECT_EQ(Group().SalvoAtIndex(5), -1);

  ClickKey(CNXSalvoControl::ID_EXECUTE);
  ClickKey(CNXSalvoControl::ID_EDIT);
  EXPECT_EQ(Group().IsNewSalvo(), 0);
  ClickKey(CNXSalvoControl::ID_ADD);
  EXPECT_EQ(Group().IsNewSalvo(), 1);
  uitest::PickCombo(Group(), CNXSalvoControl::IDC_SALVO_LIST, 2);
  EXPECT_EQ(m_panel->m_commands, (Names{"1124", "1125", "1126", "101:1"}));
  EXPECT_EQ(Group().GetCurrentSalvoID(), 2);
  EXPECT_STREQ(uitest::Text(Group(), CNXSalvoControl::IDC_NAME), "Night");

  // An id the engine does not know selects the first salvo.
  Group().SelectSalvo(77);
  EXPECT_EQ(Group().GetCurrentSalvoID(), 0);
  EXPECT_EQ(Group().GetCurrentName(), CString("Cameras"));

  for (auto [preset, caption] : std::vector<std::pair<int, const char*>>{{1, "Preset"}, {0, "Take"}}) {
    Group().SetExecuteCaption(preset);
    EXPECT_STREQ(Group().GetButton(CNXSalvoControl::ID_EXECUTE)->GetText(), caption);
  }
  Group().SetAllowExecute(FALSE);
  Group().SetMode(CNXSalvoControl::kModeNormal);
  EXPECT_FALSE(ButtonShown(CNXSalvoControl::ID_EXECUTE));
  EXPECT_TRUE(ButtonShown(CNXSalvoControl::ID_EDIT));
}

TEST_F(SalvoControlTest, AnEmptyMapDisablesExecuteEditAndTheListUntilASalvoArrives) {
  Start({});
  EXPECT_TRUE(Group().IsListEmpty());
  EXPECT_EQ(Group().GetCurrentSalvoID(), -1);
  EXPECT_FALSE(ButtonEnabled(CNXSalvoControl::ID_EXECUTE));
  EXPECT_FALSE(ButtonEnabled(CNXSalvoControl::ID_EDIT));
  EXPECT_FALSE(Group().GetSalvoList()->IsWindowEnabled());
  // Another panel adds a salvo: the store's notice refills the list.
  ASSERT_EQ(NewSalvo(Alpha(), 1), 0);
  ASSERT_TRUE(WaitFor([&] { return !Group().IsListEmpty(); }));
  EXPECT_EQ(ListTexts(), (Names{"Salvo 1"}));
  EXPECT_TRUE(ButtonEnabled(CNXSalvoControl::ID_EXECUTE));
  EXPECT_TRUE(Group().GetSalvoList()->IsWindowEnabled());
}

TEST_F(SalvoControlTest, AFullStoreLists255SalvosAndTheProposalSkipsEveryTakenNumber) {
  Start({});
  for (int k = 0; k < CNXSalvoControl::kMaxSalvos; ++k) ASSERT_EQ(NewSalvo(Panel(), 1), k);
  EXPECT_EQ(NewSalvo(Panel(), 1), -2);
  m_map->Load();
  Group().ReloadAfterChange();
  EXPECT_EQ(Group().GetSalvoList()->GetCount(), 255);
  EXPECT_EQ(Group().IndexOfSalvo(254), 254);
  EXPECT_EQ(Group().SalvoAtIndex(254), 254);
  EXPECT_EQ(Group().IndexOfSalvo(255), -1);
  // Every name from "Salvo 255" down is taken ("Salvo 1" to "Salvo 255").
  Group().SelectSalvo(254);
  EXPECT_EQ(Group().ProposeSalvoName(), CString("Salvo 256"));
  Group().SelectSalvo(3);
  EXPECT_EQ(Group().ProposeSalvoName(), CString("Salvo 256"));
}

TEST_F(SalvoControlTest, EditButtonsCaptureClearCopyAndMergeTheCurrentSalvo) {
  Start();
  RouteSome();
  // In salvo edit the panel sees the salvo, no longer the router.
  const Ids live = LiveSources();
  Edit();
  EXPECT_STREQ(uitest::Text(Group(), CNXSalvoControl::IDC_GROUP), "Edit Salvos");
  for (UINT id : {CNXSalvoControl::ID_CLEAR_ALL, CNXSalvoControl::ID_DELETE, CNXSalvoControl::ID_CAPTURE,
                  CNXSalvoControl::ID_COPY, CNXSalvoControl::ID_DONE, CNXSalvoControl::ID_CANCEL,
                  CNXSalvoControl::IDC_NAME})
    EXPECT_TRUE(ButtonShown(id)) << id;
  EXPECT_FALSE(ButtonShown(CNXSalvoControl::ID_EXECUTE));

  // Capture: the live routes become the salvo.
  ClickKey(CNXSalvoControl::ID_CAPTURE);
  EXPECT_EQ(SalvoSources(0), live);
  Group().SetHasCrosspoints(1);
  EXPECT_TRUE(ButtonEnabled(CNXSalvoControl::ID_DONE));
  EXPECT_TRUE(SavePicture(*m_panel, "SalvoControlEdit.png"));

  // Clear All: nothing left, and Done and the list wait for a crosspoint.
  ClickKey(CNXSalvoControl::ID_CLEAR_ALL);
  EXPECT_EQ(SalvoSources(0), Ids(kDestinations, -1));
  EXPECT_EQ(Group().GetHasCrosspoints(), 0);
  EXPECT_FALSE(ButtonEnabled(CNXSalvoControl::ID_DONE));
  EXPECT_FALSE(Group().GetSalvoList()->IsWindowEnabled());
  ClickKey(CNXSalvoControl::ID_CAPTURE);
  // The panel counts the crosspoints of the salvo's view again.
  Group().SetHasCrosspoints(1);

  // Copy onto "Studio B" (empty): No keeps it, Yes overwrites or merges.
  Group().SelectSalvo(1);
  struct Case {
    const char* name;
    int button;
    int answer;
    const char* question;
    Ids expected;
  };
  Ids merged = live;
  const std::vector<Case> cases = {
      {"merge refused", CNXCopySalvo::IDC_MERGE, IDNO,
       "You are about to MERGE Salvo 'Cameras' into Salvo 'Studio B'! Are you sure you want to do this?",
       Ids(kDestinations, -1)},
      {"overwrite", CNXCopySalvo::IDC_OVERWRITE, IDYES,
       "You are about to COPY Salvo 'Cameras' over Salvo 'Studio B'! Are you sure you want to do this?", live},
      {"merge", CNXCopySalvo::IDC_MERGE, IDYES,
       "You are about to MERGE Salvo 'Cameras' into Salvo 'Studio B'! Are you sure you want to do this?", live},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uitest::ModalScript script;
    AnswerCopy(script, "Cameras", c.button, {"Cameras", "Night"});
    script.MessageBox("", c.question, c.answer);
    ClickKey(CNXSalvoControl::ID_COPY);
    EXPECT_EQ(SalvoSources(1), c.expected);
  }
  // A cancelled copy changes nothing and asks nothing.
  {
    uitest::ModalScript script;
    AnswerCopy(script, "Night", IDCANCEL, {"Cameras", "Night"});
    ClickKey(CNXSalvoControl::ID_COPY);
    EXPECT_EQ(SalvoSources(1), live);
  }
  // Delete and Done (a good name) go to the owner.
  ClickKey(CNXSalvoControl::ID_DELETE);
  ClickKey(CNXSalvoControl::ID_DONE);
  EXPECT_EQ(m_panel->m_commands, (Names{"1128", "1131"}));
}

TEST_F(SalvoControlTest, TheNameBoxRenamesTheSalvoAndDoneProposesAFreeNameForAnEmptyOrDuplicateOne) {
  Start();
  Edit();
  uitest::Retype(Group(), CNXSalvoControl::IDC_NAME, "Studio Wide");
  EXPECT_EQ(EngineName(0), "Studio Wide");
  ASSERT_TRUE(WaitFor([&] { return ListTexts()[0] == "Studio Wide"; }));
  EXPECT_EQ(Group().GetCurrentSalvoID(), 0);
  // The box holds 19 characters.
  uitest::Retype(Group(), CNXSalvoControl::IDC_NAME, "ABCDEFGHIJKLMNOPQRSTUVWXY");
  EXPECT_EQ(EngineName(0), "ABCDEFGHIJKLMNOPQRS");

  // An emptied box names the salvo after the first free number; the box stays empty.
  uitest::Retype(Group(), CNXSalvoControl::IDC_NAME, "");
  EXPECT_EQ(EngineName(0), "Salvo 1");
  EXPECT_STREQ(uitest::Text(Group(), CNXSalvoControl::IDC_NAME), "");
  ASSERT_TRUE(WaitFor([&] { return ListTexts()[0] == "Salvo 1"; }));
  // "Salvo 1" is now listed, so the proposal moves on.
  DoneAnsweringProposal("Salvo 2", IDCANCEL);
  EXPECT_TRUE(m_panel->m_commands.empty());
  DoneAnsweringProposal("Salvo 2", IDOK);
  EXPECT_STREQ(uitest::Text(Group(), CNXSalvoControl::IDC_NAME), "Salvo 2");
  EXPECT_EQ(EngineName(0), "Salvo 2");
  // Once for the accepted proposal, once for Done itself (the panel ignores the second).
  EXPECT_EQ(m_panel->m_commands, (Names{"1131", "1131"}));

  // Another panel gives its salvo the same name (ignoring case): two
  // entries carry it, so the name is refused although the box is filled.
  ASSERT_GE(SetSalvoName(Alpha(), 2, "SALVO 2", 1), 0);
  Group().ReloadList();
  m_panel->m_commands.clear();
  DoneAnsweringProposal("Salvo 1", IDCANCEL);
  EXPECT_TRUE(m_panel->m_commands.empty());
  // Opening the list checks the name too.
  {
    uitest::ModalScript script;
    ExpectNameProposal(script, "Salvo 1", IDCANCEL);
    Group().SendMessage(WM_COMMAND, MAKEWPARAM(CNXSalvoControl::IDC_SALVO_LIST, CBN_DROPDOWN),
                        static_cast<LPARAM>(Group().GetSalvoList()->GetSafeHwnd()));
  }
}

TEST_F(SalvoControlTest, ShowingAStoredTwentyCharacterNameLeavesItWhole) {
  Start();
  // The engine keeps 20 characters, the box 19: showing it is no rename.
  ASSERT_GE(SetSalvoName(Panel(), 1, "ABCDEFGHIJKLMNOPQRST", 1), 0);
  m_map->Load();
  Group().ReloadList();
  Group().SelectSalvo(1);
  Edit();
  uitest::Drain();
  EXPECT_EQ(EngineName(1), "ABCDEFGHIJKLMNOPQRST");
}

// The name box shows every listed name whole at this platform's font (its
// stated 60 x 15 cuts "ALL BLACK"), beside the "Name:" label and above
// the edit keys.
TEST_F(SalvoControlTest, TheNameBoxShowsEveryListedNameWhole) {
  const Names names = {"ALL BLACK", "NEWS OPEN", "REMOTES ON AIR", "Night"};
  Start(names);
  Edit();
  uitest::Drain();
  CEdit* box = Group().GetNameBox();
  EXPECT_STREQ(uitest::Text(Group(), CNXSalvoControl::IDC_NAME), "ALL BLACK");
  auto* edit = qobject_cast<QLineEdit*>(box->GetWidget());
  ASSERT_NE(edit, nullptr);
  // Where a line edit draws its text: inside its frame, less its margins.
  QStyleOptionFrame frame;
  frame.initFrom(edit);
  frame.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit);
  const QRect inside = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit);
  const QFontMetrics metrics(edit->font());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(name)), inside.width() - 4);
  }
  EXPECT_LE(metrics.height(), inside.height());
  const CRect placed = ChildRect(box);
  EXPECT_GE(placed.left, 54) << "over the label";
  EXPECT_LE(placed.bottom, ChildRect(Group().GetButton(CNXSalvoControl::ID_CLEAR_ALL)).top);
  CRect client;
  Group().GetClientRect(&client);
  EXPECT_LE(placed.right, client.right);
  EXPECT_TRUE(SavePicture(Group(), "salvo_name_box.png"));
}

TEST_F(SalvoControlTest, AcceptingTheNameProposalDuringCancelDoesNotCancelTwice) {
  Start();
  RouteSome();
  Edit();
  ClickKey(CNXSalvoControl::ID_CAPTURE);
  Group().SetHasCrosspoints(1);
  uitest::Retype(Group(), CNXSalvoControl::IDC_NAME, "");
  m_panel->m_commands.clear();
  m_panel->m_cancelAtOnce = true;
  {
    uitest::ModalScript script;
    script.MessageBoxContaining("Sorry, invalid salvo name.", IDOK);
    script.MessageBoxContaining("has changed! Do you want to save it?", IDNO);
    ClickKey(CNXSalvoControl::ID_CANCEL);
  }
  EXPECT_EQ(m_panel->m_commands, (Names{"1132"}));
  EXPECT_EQ(Group().GetMode(), CNXSalvoControl::kModeNormal);
  EXPECT_EQ(EngineName(0), "Cameras");
  EXPECT_EQ(SalvoSources(0), Ids(kDestinations, -1));
}

TEST_F(SalvoControlTest, EditModeRefusesASalvoAnotherPanelEditsAndOffersToSaveAChangedOne) {
  Start();
  RouteSome();
  ASSERT_TRUE(BeginSalvoEdit(Alpha(), 1, 1));
  Edit();
  {
    uitest::ModalScript script;
    script.MessageBox("", "This Salvo is being edited by another panel.", IDOK);
    uitest::PickCombo(Group(), CNXSalvoControl::IDC_SALVO_LIST, 1);
  }
  EXPECT_EQ(Group().GetCurrentSalvoID(), 0);
  EXPECT_EQ(Group().GetSalvoList()->GetCurSel(), 0);
  EXPECT_TRUE(m_panel->m_commands.empty());

  ClickKey(CNXSalvoControl::ID_CAPTURE);
  Group().SetHasCrosspoints(1);
  {
    uitest::ModalScript script;
    script.MessageBox("", "Salvo 'Cameras' has changed! Do you want to save it?", IDYES);
    uitest::PickCombo(Group(), CNXSalvoControl::IDC_SALVO_LIST, 2);
  }
  EXPECT_FALSE(IsSalvoModified(Panel(), 0, 1));
  EXPECT_EQ(Group().GetCurrentSalvoID(), 2);
  EXPECT_STREQ(uitest::Text(Group(), CNXSalvoControl::IDC_NAME), "Night");
  // The panel's salvo edit followed the selection.
  EXPECT_TRUE(IsSalvoBeingEdited(Alpha(), 2, 1));
  EXPECT_FALSE(IsSalvoBeingEdited(Alpha(), 0, 1));
  EXPECT_EQ(m_panel->m_commands, (Names{"101:1"}));
}

TEST_F(SalvoControlTest, CancelPutsBackOnlyTheSalvosThisPanelChanged) {
  Start();
  RouteSome();
  ASSERT_EQ(CopyRouterStateToSalvo(Panel(), 0, 1), 0);
  ASSERT_EQ(WriteSalvoFile(), 0);
  const Ids saved = SalvoSources(0);
  // Another panel is in the middle of its own edit of "Studio B".
  ASSERT_GE(SetSalvoName(Alpha(), 1, "Other Desk", 1), 0);

  // A cleared salvo (no crosspoints left: no question) goes back to the file.
  Edit();
  ClickKey(CNXSalvoControl::ID_CLEAR_ALL);
  uitest::Retype(Group(), CNXSalvoControl::IDC_NAME, "Renamed");
  ASSERT_EQ(EngineName(0), "Renamed");
  ClickKey(CNXSalvoControl::ID_CANCEL);
  EXPECT_EQ(m_panel->m_commands, (Names{"1132"}));
  Group().CancelEdit(0);
  EXPECT_EQ(Group().GetMode(), CNXSalvoControl::kModeNormal);
  EXPECT_EQ(SalvoSources(0), saved);
  EXPECT_EQ(EngineName(0), "Cameras");
  EXPECT_FALSE(IsSalvoModified(Panel(), 0, 1));
  EXPECT_EQ(EngineName(1), "Other Desk");
  EXPECT_TRUE(IsSalvoModified(Alpha(), 1, 1));
  EndSalvoEdit(Panel(), 0, 1);

  // A new salvo cancelled without a question (the panel closing) is gone.
  ClickKey(CNXSalvoControl::ID_ADD);
  const int added = NewSalvo(Panel(), 1);
  ASSERT_EQ(added, 3);
  m_map->Load();
  Group().BeginEditNew(added);
  ASSERT_TRUE(BeginSalvoEdit(Panel(), added, 1));
  EXPECT_EQ(Group().GetCurrentSalvoID(), added);
  EXPECT_STREQ(uitest::Text(Group(), CNXSalvoControl::IDC_NAME), "Salvo 4");
  ClickKey(CNXSalvoControl::ID_CAPTURE);
  Group().SetHasCrosspoints(1);
  Group().CancelEdit(1);
  EndSalvoEdit(Panel(), added, 1);
  EXPECT_FALSE(IsSalvoIDValid(Panel(), 1, added));
  ASSERT_TRUE(WaitFor([&] { return ListTexts().size() == 3; }));
  EXPECT_EQ(EngineName(1), "Other Desk");
  EXPECT_TRUE(IsSalvoModified(Alpha(), 1, 1));
  EXPECT_EQ(Group().IsNewSalvo(), 0);
}

TEST_F(SalvoControlTest, CancelAfterADeleteRestoresTheSalvoInPlaceWithoutTheSaveQuestion) {
  Start();
  Group().SelectSalvo(1);
  Edit();
  Group().SaveSalvos();
  EXPECT_EQ(Group().GetSavedSalvoCount(), 3);
  Group().SetHasCrosspoints(1);
  ClickKey(CNXSalvoControl::ID_DELETE);
  EXPECT_EQ(m_panel->m_commands, (Names{"1128"}));
  // The panel deletes it; the store now holds fewer salvos than were saved.
  ASSERT_EQ(DeleteSalvo(Panel(), 1, 1), 0);
  m_map->Remove(1);
  Group().ReloadList();
  EXPECT_EQ(ListTexts(), (Names{"Cameras", "Night"}));
  Group().CancelEdit(0);  // any box here fails the test
  EXPECT_TRUE(IsSalvoIDValid(Panel(), 1, 1));
  EXPECT_FALSE(IsAnySalvoModified(Panel(), 1));
  // Back at its place in the salvo file's order.
  ASSERT_TRUE(WaitFor([&] { return ListTexts().size() == 3; }));
  EXPECT_EQ(ListTexts(), (Names{"Cameras", "Studio B", "Night"}));
}

TEST_F(SalvoControlTest, DoneSavesTheStoreAndTellsAWorkstationEditor) {
  Start();
  for (bool workstation : {false, true}) {
    SCOPED_TRACE(workstation);
    const ATOM tessaline = workstation ? GlobalAddAtom("RTRV_Tessaline") : 0;
    Edit();
    uitest::Retype(Group(), CNXSalvoControl::IDC_NAME, workstation ? "Late" : "Early");
    ASSERT_TRUE(IsAnySalvoModified(Panel(), 1));
    Group().FinishEdit();
    EndSalvoEdit(Panel(), 0, 1);
    EXPECT_FALSE(IsAnySalvoModified(Panel(), 1));
    EXPECT_EQ(Group().GetMode(), CNXSalvoControl::kModeNormal);
    EXPECT_EQ(Group().GetSavedSalvoCount(), 3);
    const ATOM saved = GlobalFindAtom("RTRV_VT_SalvoSaved");
    EXPECT_EQ(saved != 0, workstation);
    if (saved) GlobalDeleteAtom(saved);
    if (tessaline) GlobalDeleteAtom(tessaline);
  }
  // Read back: the saved names are the file's.
  ASSERT_EQ(ReadSalvoFile(), 0);
  EXPECT_EQ(EngineName(0), "Late");
}

}  // namespace
