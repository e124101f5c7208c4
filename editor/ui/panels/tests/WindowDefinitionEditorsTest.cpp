// The window definition editors as a panel editor page shows them: made by
// the definitions, placed from the page's layout file, the levels offered,
// the status level following the controlled levels, and the controlled
// destination of a single-bus window. Pictures go to the artifacts.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/NXBitFlag.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/panels/NX_WindowDefinition.h"
#include "editor/ui/panels/NX_EditSingleBusWindowDefinition.h"
#include "editor/ui/panels/NX_EditSourceWindowDefinition.h"
#include "editor/widgets/IconCombo.h"
#include "editor/widgets/NX_ComboBox.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// Each control has a Pos and a Size entry named after it. The single-bus section lists the
// destination controls only; the level controls, which that editor shows as well, stand under the
// first section alone. StatusLevelSize is 80 high in a group box of 46 because the height of a
// drop-down combo box includes its opened list.
const char* kLayout =
    "[EditSourceWindow]\n"
    "StatusLevelGroupBoxPos=4,4\nStatusLevelGroupBoxSize=140,46\n"
    "StatusLevelPos=10,16\nStatusLevelSize=124,80\n"
    "FollowControlledLevelsPos=10,34\nFollowControlledLevelsSize=130,10\n"
    "ControlledLevelGroupBoxPos=150,4\nControlledLevelGroupBoxSize=140,120\n"
    "ControlledLevelsPos=156,16\nControlledLevelsSize=128,102\n"
    "[EditSingleBusWindow]\n"
    "ControlledDestinationGroupBoxPos=4,56\nControlledDestinationGroupBoxSize=140,52\n"
    "ControlledDestinationPos=10,70\nControlledDestinationSize=124,36\n";

// The editor page the windows sit on.
class Page : public CDialog {
 public:
  Page() : CDialog(Template(), nullptr) {}
  static const DialogTemplate& Template() {
    // WS_VISIBLE matters here: IsWindowVisible is true for a child only when its parents are
    // visible too, so the visibility checks on the editors' controls would fail on a hidden page.
    static const DialogTemplate t{9501, "Window", 300, 130, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_VISIBLE, {}};
    return t;
  }
};

class WindowEditorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    // 0x2F7 has bits 0, 1, 2, 4, 5, 6, 7 and 9 set, so AUD3 (level 3) and SPARE (level 8) are
    // named but not enabled.
    ctx.SetLevels({"VIDEO", "AUD1", "AUD2", "AUD3", "TC", "DATA", "RS422", "AUX", "SPARE", "LVL10"}, 0x2F7);
    ctx.SetLogicalCounts(0, 4);
    ctx.SetDestinationNames({"PGM", "MON 1", "MON 2", "REC"});
    layout = testenv::MakeTempDir("layout") + "/page.ini";
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before an editor reads it.
    std::ofstream(layout) << kLayout;
    // Has to come before the first CreateEditor call, as the definitions belong to the model and
    // the editor windows to the user interface.
    CNX_EditWindowDefinitionWnd::InstallEditors();
    ASSERT_TRUE(page.Create(9501, nullptr));
  }
  void TearDown() override {
    // The editor is a child window of the page, so it goes first. Destroying the page would take
    // the child's window away while the pointer here still owned its object.
    editor.reset();
    page.DestroyWindow();
  }
  // The editor the definition makes, set up as the page does it.
  template <class Editor>
  Editor* Open(CNX_WindowDefinition& definition, bool hideStatus = false) {
    // The new editor is made before reset deletes the one from an earlier call, so a test may open
    // several in turn. The fixture keeps the ownership and the caller gets a plain pointer.
    editor.reset(definition.CreateEditor(&page, CRect(0, 0, 600, 260)));
    // Gives null both when the definition made no editor and when it made one of another type,
    // which is why the callers assert on the result.
    auto* e = dynamic_cast<Editor*>(editor.get());
    if (!e) return nullptr;
    // The level count, the layout file and the hidden status level are all set before
    // ShowControls. A count of 8 leaves out level 9 although its bit is set.
    e->SetLevelCount(8);
    e->SetLayoutFile(layout.c_str());
    e->HideStatusLevel(hideStatus);
    e->ShowControls();
    e->ShowWindow(SW_SHOW);
    uitest::Drain();
    return e;
  }
  // Reads the level numbers from the item data, since rows and levels differ: level 3 is not
  // offered, so row 3 holds level 4.
  static std::vector<int> Levels(CListCtrl& list) {
    std::vector<int> levels;
    for (int i = 0; i < list.GetItemCount(); ++i) levels.push_back(static_cast<int>(list.GetItemData(i)));
    return levels;
  }
  static std::vector<int> Levels(CNX_ComboBox& box) {
    std::vector<int> levels;
    for (int i = 0; i < box.GetCount(); ++i) levels.push_back(static_cast<int>(box.GetItemData(i)));
    return levels;
  }
  // Returns 1 for checked, 0 for unchecked and -1 for a level that is not in the list, so a
  // missing level cannot pass for an unchecked one.
  static int Checked(CListCtrl& list, int level) {
    for (int i = 0; i < list.GetItemCount(); ++i)
      if (static_cast<int>(list.GetItemData(i)) == level) return list.GetCheck(i) ? 1 : 0;
    return -1;
  }
  // Finds the row by its level number and sets the check there; a level that is not offered
  // changes nothing. The drain lets the editor react before the test looks at the definition.
  static void Tick(CListCtrl& list, int level, bool on) {
    for (int i = 0; i < list.GetItemCount(); ++i)
      if (static_cast<int>(list.GetItemData(i)) == level) list.SetCheck(i, on ? TRUE : FALSE);
    uitest::Drain();
  }

  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope{ctx};
  std::string layout;
  Page page;
  std::unique_ptr<CWnd> editor;
};

// Builds a mask from level numbers, so Mask({1, 5}) has the value 0x22.
CNXBitFlag Mask(std::initializer_list<int> levels) {
  CNXBitFlag mask;
  for (int l : levels) mask.SetBit(l);
  return mask;
}

TEST_F(WindowEditorsTest, DefinitionsMakeTheirEditors) {
  struct Case {
    int kind;
    UINT id;  // 0: no editor
  };
  // The second value is the control id expected of the editor window. The disabled kind stands for
  // the path where CreateEditor returns null.
  const Case cases[] = {{CNX_WindowDefinition::kSource, 510}, {CNX_WindowDefinition::kSingleBus, 550},
                        {CNX_WindowDefinition::kDisabled, 0}, {CNX_WindowDefinition::kXYDestination, 520}};
  for (const Case& c : cases) {
    std::unique_ptr<CNX_WindowDefinition> definition(CNX_WindowDefinition::CreateWindowDefinition(c.kind));
    std::unique_ptr<CWnd> made(definition->CreateEditor(&page, CRect(0, 0, 100, 100)));
    if (!c.id) {
      EXPECT_EQ(made, nullptr) << c.kind;
      continue;
    }
    ASSERT_NE(made, nullptr) << c.kind;
    EXPECT_EQ(made->GetDlgCtrlID(), static_cast<int>(c.id));
    EXPECT_FALSE(made->IsWindowVisible()) << "made hidden";
    EXPECT_EQ(made->GetParent(), &page);
  }
}

TEST_F(WindowEditorsTest, OffersTheEnabledLevelsBelowTheLevelCount) {
  CNX_SourceWindowDefinition definition;
  // With following off, status level 5 must stay selected although the lowest controlled level is
  // 1.
  definition.SetFollowLowest(0);
  definition.SetControlledLevels(Mask({1, 5}));
  definition.SetStatusLevel(5);
  auto* e = Open<CNX_EditSourceWindowDefinition>(definition);
  ASSERT_NE(e, nullptr);
  // Of the enabled levels 0, 1, 2, 4, 5, 6, 7 and 9, the last falls away because the level count
  // is 8.
  const std::vector<int> offered = {0, 1, 2, 4, 5, 6, 7};
  EXPECT_EQ(Levels(*e->GetLevelList()), offered);
  EXPECT_EQ(Levels(*e->GetStatusLevelBox()), offered);
  EXPECT_EQ(Checked(*e->GetLevelList(), 1), 1);
  EXPECT_EQ(Checked(*e->GetLevelList(), 0), 0);
  EXPECT_EQ(e->GetStatusLevelBox()->GetSelectedItemData(), 5);
  EXPECT_TRUE(e->GetStatusLevelBox()->IsWindowEnabled()) << "follow-lowest is off";
  for (CWnd* shown : {static_cast<CWnd*>(e->GetStatusGroup()), static_cast<CWnd*>(e->GetStatusLevelBox()),
                      static_cast<CWnd*>(e->GetFollowBox()), static_cast<CWnd*>(e->GetLevelList())})
    EXPECT_TRUE(shown->IsWindowVisible());
  EXPECT_TRUE(uitest::Screenshot(page, testenv::ArtifactPath("window-editor-source.png").c_str()));
}

TEST_F(WindowEditorsTest, CheckingFollowsTheLowestLevelOnlyWhenAskedTo) {
  struct Case {
    bool follow;
    int tick;
    int expectSelected;
  };
  // Both cases begin with levels 5 and 6 controlled and status level 5, which is also the lowest,
  // so they look alike until level 2 is ticked. Following then moves the status level from 5 to 2;
  // without following it stays at 5. The tick itself is stored in both cases.
  const Case cases[] = {{true, 2, 2}, {false, 2, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.follow ? "following" : "not following");
    CNX_SourceWindowDefinition definition;
    definition.SetControlledLevels(Mask({5, 6}));
    definition.SetFollowLowest(c.follow ? 1 : 0);
    definition.SetStatusLevel(5);
    auto* e = Open<CNX_EditSourceWindowDefinition>(definition);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetStatusLevelBox()->GetSelectedItemData(), 5);
    Tick(*e->GetLevelList(), c.tick, true);
    EXPECT_EQ(e->GetStatusLevelBox()->GetSelectedItemData(), c.expectSelected);
    EXPECT_EQ(definition.GetStatusLevel(), c.expectSelected);
    EXPECT_TRUE(definition.GetStoredControlledLevels().TestBit(c.tick));
  }
}

TEST_F(WindowEditorsTest, FollowBoxAndUncheckingTheLastLevel) {
  CNX_SourceWindowDefinition definition;
  definition.SetFollowLowest(0);
  definition.SetControlledLevels(Mask({4}));
  // Level 1 is not among the controlled levels, which is allowed while following is off. Switching
  // it on must therefore visibly move the box from 1 to 4.
  definition.SetStatusLevel(1);
  auto* e = Open<CNX_EditSourceWindowDefinition>(definition);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->GetStatusLevelBox()->GetSelectedItemData(), 1);
  uitest::Click(e->GetFollowBox());
  uitest::Drain();
  EXPECT_EQ(definition.GetFollowLowest(), 1);
  EXPECT_EQ(e->GetStatusLevelBox()->GetSelectedItemData(), 4) << "the box goes to the lowest controlled level";
  EXPECT_FALSE(e->GetStatusLevelBox()->IsWindowEnabled());
  Tick(*e->GetLevelList(), 4, false);
  // With following on and no controlled level left there is no lowest one, and the definition
  // reports 0xFFFF in place of a level number.
  EXPECT_EQ(definition.GetEffectiveLevel(), 0xFFFF);
  EXPECT_EQ(e->GetStatusLevelBox()->GetCurSel(), -1) << "no level left to show";
  uitest::Click(e->GetFollowBox());
  uitest::Drain();
  // Switching following off again gives the box back to the user even though no level is
  // controlled.
  EXPECT_EQ(definition.GetFollowLowest(), 0);
  EXPECT_TRUE(e->GetStatusLevelBox()->IsWindowEnabled());
}

TEST_F(WindowEditorsTest, HiddenStatusLevelAndTheControlledDestination) {
  CNX_SingleBusWindowDefinition definition;
  definition.SetControlledLevels(Mask({0}));
  definition.SetDestination(1);
  // The second argument hides the status level, which takes the group box, the combo and the
  // follow box with it while the level list stays.
  auto* e = Open<CNX_EditSingleBusWindowDefinition>(definition, true);
  ASSERT_NE(e, nullptr);
  for (CWnd* hidden : {static_cast<CWnd*>(e->GetStatusGroup()), static_cast<CWnd*>(e->GetStatusLevelBox()),
                       static_cast<CWnd*>(e->GetFollowBox())})
    EXPECT_FALSE(hidden->IsWindowVisible());
  for (CWnd* shown : {static_cast<CWnd*>(e->GetControlledGroup()), static_cast<CWnd*>(e->GetLevelList()),
                      static_cast<CWnd*>(e->GetDestinationGroup()), static_cast<CWnd*>(e->GetDestinationBox())})
    EXPECT_TRUE(shown->IsWindowVisible());
  // Four entries, one for each destination in the logical counts, with the stored destination 1
  // selected at the start.
  EXPECT_EQ(e->GetDestinationBox()->GetCount(), 4);
  EXPECT_EQ(e->GetDestinationBox()->GetCurSel(), 1);
  // Picks the entry at index 2, "MON 2", as a user would, and the definition must take the new
  // destination over without a separate save step.
  uitest::PickCombo(*e, CNX_EditSingleBusWindowDefinition::IDC_DESTINATION, 2);
  uitest::Drain();
  EXPECT_EQ(definition.GetDestination(), 2);
  EXPECT_TRUE(uitest::Screenshot(page, testenv::ArtifactPath("window-editor-single-bus.png").c_str()));
}

}  // namespace
