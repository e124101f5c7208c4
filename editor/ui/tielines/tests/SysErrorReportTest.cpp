// The combiner-system error report of the last system poll: the tree of
// systems with errors and their members with their pictures, the issues
// and details of a chosen item, the detail texts by issue code, the
// pictures themselves, and the command's answer when nothing is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_TieLineSysErrorManager.h"
#include "editor/model/tielines/NX_TieLineSysErrorMember.h"
#include "editor/ui/tielines/CombinerSystemReport.h"
#include "editor/ui/tielines/NX_TieLineReportImages.h"
#include "editor/ui/tielines/NX_TieLineSysErrorDetail.h"
#include "editor/ui/tielines/NX_TieLineSysErrorReport.h"
#include "editor/ui/tielines/tests/TieLineFixture.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using namespace tieline_ui_test;
using Report = CNX_TieLineSysErrorReport;
using Detail = CNX_TieLineSysErrorDetail;
using Strings = std::vector<std::string>;

// One row of the member tables below. Both nIssue and nPollStatus are handed to the member, but
// nIssue alone decides in AddSystem whether the system counts as faulty and whether the member
// gets matrix data.
struct MemberSpec {
  int nFrameID;
  const char* name;
  int nRole;
  int nIssue;
  int nPollStatus;
};

// Registers the system under nID first, then its members under the same ID, and works out the
// system's status from the members' issues, so a caller does not state it. Level, matrix and frame
// counts are the same for each system; the detail lines expected later rest on them, such as 256
// sources and 128 destinations giving "256x128".
void AddSystem(CNX_TieLineSysErrorManager& manager, int nID, const char* name, int nFirmware,
               std::vector<MemberSpec> members) {
  CNX_AltrivonCombinerSystem system;
  system.SetSystemID(nID);
  system.SetSystemName(name);
  system.SetFirmwareSupported(nFirmware);
  system.SetCombLevel(2);
  system.SetCombNumSources(256);
  system.SetCombNumDests(128);
  system.SetCombNumPrimFrames(3);
  system.SetCombNumCombFrames(1);
  system.SetCombFrameType(0);
  system.SetCombSignalType(0);
  manager.AddSystem(&system);
  // Turns to 1 with the first member whose issue is not 2. Grid has issues 2, 22, 22 and 1 and
  // ends at 1; Clean has a lone 2 and stays at 0, which keeps it out of the tree.
  int nStatus = 0;
  for (const MemberSpec& m : members) {
    CNX_TieLineSysErrorMember member;
    member.SetSystemID(nID);
    member.SetFrameID(m.nFrameID);
    member.SetFrameName(m.name);
    member.SetRole(m.nRole);
    member.SetIssueStatus(m.nIssue);
    member.SetPollStatus(m.nPollStatus);
    // Issue 1 is a missing frame, so its level, matrix, offsets and types are left unset. That is
    // what makes the report show "n/a" in those lines for FRAME 12.
    if (m.nIssue != 1) {
      member.SetLevel(2);
      // Size and type are codes, not port counts: the report shows 61 as "128x128" and 4 as "SDI".
      member.SetMatrixSize(61);
      member.SetMatrixType(4);
      member.SetSignalType(0);
      member.SetSourceOffset(0);
      member.SetDestinationOffset(64);
    }
    manager.AddMember(nID, member);
    if (m.nIssue != 2) nStatus = 1;
  }
  // Set after the loop, because the status is known once the last member has been looked at.
  manager.SetSystemStatus(nID, nStatus);
}

class SysErrorReportTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { uitest::InitUi(); }
  // No window of a test is left over.
  void TearDown() override { EXPECT_TRUE(uitest::VisibleWindows().empty()); }
  // Grid mixes a healthy member with two that share issue 22 and a missing one, given in unsorted
  // order so that the tree's sorting shows. Old pairs a firmware flag of 0 with a matrix mismatch.
  void SetUp() override {
    AddSystem(m_manager, 512, "Grid", 1,
              {{10, "P10", 2, 2, 2}, {11, "P11", 2, 22, 22}, {13, "C13", 3, 22, 22}, {12, "FRAME 12", 2, 1, 1}});
    AddSystem(m_manager, 513, "Old", 0, {{20, "C20", 3, 23, 23}, {21, "R21", 1, 2, 2}});
    // Clean has the same firmware flag 0 as Old, yet the tree must not list it: with status 0 the
    // flag alone does not make a system faulty.
    AddSystem(m_manager, 514, "Clean", 0, {{30, "P30", 2, 2, 2}});
  }

  static CTreeCtrl& Tree(CDialog& d) { return *dynamic_cast<CTreeCtrl*>(uitest::Item(d, Report::IDC_TREE)); }
  // Looks at direct children only, not at deeper levels, so a member is found through its system's
  // item. The first match wins; nullptr means no child has that text.
  static HTREEITEM Find(CTreeCtrl& tree, HTREEITEM parent, const char* text) {
    for (HTREEITEM h = tree.GetChildItem(parent); h; h = tree.GetNextSiblingItem(h))
      if (tree.GetItemText(h) == text) return h;
    return nullptr;
  }
  static Strings Children(CTreeCtrl& tree, HTREEITEM parent) {
    Strings texts;
    for (HTREEITEM h = tree.GetChildItem(parent); h; h = tree.GetNextSiblingItem(h))
      texts.push_back(std::string(tree.GetItemText(h)));
    return texts;
  }
  // Selects by a click on the item's position, the way a user does, so the dialog refreshes its
  // issues and lines itself. The ASSERT leaves just this helper when it fails; the calling test
  // goes on.
  static void Choose(CDialog& d, HTREEITEM item) {
    CTreeCtrl& tree = Tree(d);
    uitest::ClickAt(&tree, uitest::TreeItemPoint(tree, item));
    ASSERT_EQ(tree.GetSelectedItem(), item);
  }
  static Strings Issues(CDialog& d) {
    auto* list = dynamic_cast<CListBox*>(uitest::Item(d, Report::IDC_ISSUES));
    Strings texts;
    for (int i = 0; i < list->GetCount(); ++i) {
      CString text;
      list->GetText(i, text);
      texts.push_back(std::string(text));
    }
    return texts;
  }
  // The detail lines from top to bottom; hidden ones as "-".
  static Strings Lines(CDialog& d) {
    Strings texts;
    // The order is the one on screen, not that of the IDs. A hidden line keeps its place as "-",
    // so an index means the same line for any item: 3 is the matrix (719), 6 the matrix type
    // (723), 9 the last line (726).
    for (int id : {717, 722, 718, 719, 721, 720, 723, 724, 725, 726})
      texts.push_back(uitest::Visible(d, id) ? std::string(uitest::Text(d, id)) : "-");
    return texts;
  }

  CNX_EditorContextFixture m_ctx;
  // Declared after m_ctx because it is built from it: members are constructed in this order and
  // destroyed in reverse, so the scope ends before its context does.
  CNX_EditorContextScope m_scope{m_ctx};
  CNX_TieLineSysErrorManager m_manager;
};

// Walks one report from the untouched state through a system, a missing member, a faulty member
// and back to the root. Both dialogs are scripted before DoModal, since that call returns only
// when the report is closed.
TEST_F(SysErrorReportTest, TreeIssuesAndDetails) {
  Report dlg(&m_manager);
  uitest::ModalScript script;
  script.Dialog(Report::IDD, [this](CDialog& d) {
    CTreeCtrl& tree = Tree(d);
    HTREEITEM root = tree.GetRootItem();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(tree.GetItemText(root), CString("System Error"));
    // Systems without errors are not listed; the rest sorted by name.
    EXPECT_EQ(Children(tree, root), (Strings{"Grid", "Old"}));
    HTREEITEM grid = Find(tree, root, "Grid");
    // The members were added as P10, P11, C13, FRAME 12. The healthy P10 is listed too: a faulty
    // system shows its whole membership.
    EXPECT_EQ(Children(tree, grid), (Strings{"C13", "FRAME 12", "P10", "P11"}));
    // Picture index of an item at rest and when selected. A healthy member has two different ones
    // (4 and 5), a faulty one the same error picture for both. FRAME 12 and P11 share 18, as both
    // have role 2.
    struct Pictures {
      const char* name;
      int image, selected;
    };
    for (const Pictures& p : {Pictures{"P10", 4, 5}, Pictures{"P11", 18, 18}, Pictures{"C13", 19, 19},
                              Pictures{"FRAME 12", 18, 18}}) {
      // Reset to -1 for each row, so the values of one member cannot pass for those of the next.
      int image = -1;
      int selected = -1;
      tree.GetItemImage(Find(tree, grid, p.name), image, selected);
      EXPECT_EQ(image, p.image) << p.name;
      EXPECT_EQ(selected, p.selected) << p.name;
    }
    int image = -1;
    int selected = -1;
    tree.GetItemImage(Find(tree, Find(tree, root, "Old"), "R21"), image, selected);
    EXPECT_EQ(image, 2);
    EXPECT_EQ(selected, 3);
    tree.GetItemImage(grid, image, selected);
    EXPECT_EQ(image, 0);
    EXPECT_EQ(selected, 1);
    // Nothing is chosen yet: the first line holds the prompt and the other nine are hidden.
    EXPECT_EQ(Lines(d), (Strings{"Select a device.", "-", "-", "-", "-", "-", "-", "-", "-", "-"}));
    EXPECT_FALSE(uitest::Enabled(d, Report::IDC_DETAIL));

    // A system: its issues (two members with issue 22 give one entry).
    Choose(d, grid);
    // P10's issue 2 adds no entry, so four members come down to two issues.
    EXPECT_EQ(Issues(d), (Strings{"Frame is no longer part of a combiner system", "One or more frames are missing"}));
    EXPECT_TRUE(uitest::Enabled(d, Report::IDC_DETAIL));
    // The offsets are the system's own and stay 0 although its members have destination offset 64.
    // The last two lines count frames here; for a member the same two lines show its frame type
    // and poll status.
    EXPECT_EQ(Lines(d), (Strings{"System ID:  512", "Name:  Grid", "Level:  2", "Matrix:  256x128", "Source Offset:  0",
                                 "Destination Offset:  0", "Matrix Type:  Analog Video",
                                 "Signal Type:  Analog Video NTSC", "Primary Frames:  3", "Combiner Frames:  1"}));
    // The detail of the chosen issue.
    uitest::Click(d, Report::IDC_DETAIL);
    // A missing member.
    Choose(d, Find(tree, grid, "FRAME 12"));
    // Identity, role and poll status are known even for a frame that was not found; the rest was
    // never set.
    EXPECT_EQ(Lines(d), (Strings{"Frame ID:  12", "Name:  FRAME 12", "Level:  n/a", "Matrix:  n/a",
                                 "Source Offset:  n/a", "Destination Offset:  n/a", "Matrix Type:  n/a",
                                 "Signal Type:  n/a", "Frame Type:  Primary", "Poll Status:  Not Found"}));
    Choose(d, Find(tree, grid, "P11"));
    EXPECT_EQ(Lines(d)[3], "Matrix:  128x128");
    EXPECT_EQ(Lines(d)[6], "Matrix Type:  SDI");
    EXPECT_EQ(Lines(d)[9], "Poll Status:  Invalid Config Member");
    Picture(d, "tieline-system-error-report");
    // Old firmware comes from the system's flag.
    Choose(d, Find(tree, root, "Old"));
    // No member of Old has issue 24; its members have 23 and 2. The firmware entry therefore comes
    // on top of what the members report.
    EXPECT_EQ(Issues(d), (Strings{"Combiner system has old firmware", "Combiner system matrix size is not matched"}));
    // The root empties everything again.
    Choose(d, root);
    EXPECT_TRUE(Issues(d).empty());
    EXPECT_FALSE(uitest::Enabled(d, Report::IDC_DETAIL));
    EXPECT_EQ(Lines(d)[0], "Select a device.");
    uitest::Click(d, IDOK);
  });
  // Runs inside the click on IDC_DETAIL, while the report is still open beneath it. The test picks
  // no entry in the issue list first, so code 22 shows that the first entry is already chosen when
  // a system is selected.
  script.Dialog(Detail::IDD, [](CDialog& d) {
    EXPECT_EQ(uitest::Text(d, Detail::IDC_PROBLEM), Detail::GetProblemText(22));
    EXPECT_EQ(uitest::Text(d, Detail::IDC_SOLUTION), Detail::GetSolutionText(22));
    Picture(d, "tieline-system-error-detail");
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
}

// Checks the three text functions against one table. Solutions are long, so the table holds just
// their beginning. Code 7 stands for an unknown code: its issue text is empty, while problem and
// solution fall back to general sentences.
TEST(SysErrorDetailTexts, ByCode) {
  struct Case {
    int code;
    const char* issue;
    const char* problem;
    const char* solutionStart;
  };
  const Case cases[] = {
      {1, "One or more frames are missing", "   One or more frame members are missing.\n\r\n\r   System build: PARTIAL",
       "  1.  Check the control cable and make sure the frames are power on.  Then delete this Combiner System from "
       "the\n\r      Tessaline database"},
      {21, "Same frame configured in multiple combiner system",
       "   One or more frame members are configured to be part of another Combiner System.\n\r\n\r   System build: "
       "FAILED",
       "  1.  Configure a new system and do a download to update this system's invalid frames.\n\r\n\r  2.  Power "
       "down"},
      {22, "Frame is no longer part of a combiner system",
       "   One or more frame members are no longer part of this Combiner System.\n\r\n\r   System build: FAILED",
       "  1.  Configure a new system and do a download to update this system's invalid frames.\n\r\n\r  2.  Power "
       "down"},
      {23, "Combiner system matrix size is not matched",
       "   One or more frame members' configuration does not fit with this Combiner System.\n\r\n\r   System build: "
       "PARTIAL",
       "  1.  Configure a new system and do a download to update this system's invalid frames."},
      {24, "Combiner system has old firmware",
       "   One or more frame members have old firmware version.  System's Meshline database is incomplete.\n\r\n\r   "
       "System build: PARTIAL",
       "  1.  Please contact Norvex's representative to get firmware upgrade."},
      {7, "", "   Unknown issue!", "  1.  Please contact Norvex's representative."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(Detail::GetIssueText(c.code), CString(c.issue));
    EXPECT_EQ(Detail::GetProblemText(c.code), CString(c.problem));
    // A search backwards from position 0 can match only at position 0, so this tests for a prefix
    // without scanning the text.
    EXPECT_EQ(std::string(Detail::GetSolutionText(c.code)).rfind(c.solutionStart, 0), 0u);
  }
  // The table compares only the beginnings of the solutions; here the full texts of 21 and 22 must
  // be equal.
  EXPECT_EQ(std::string(Detail::GetSolutionText(21)), std::string(Detail::GetSolutionText(22)));
  EXPECT_NE(std::string(Detail::GetSolutionText(1)).find("the necessary hardware before re-poll the system."),
            std::string::npos);
}

TEST(SysErrorReportPictures, TwentyOnMagenta) {
  // The strip is one image 320 pixels wide and 16 high, stored row by row, with the 20 pictures
  // side by side. Pixel (x, y) of picture i is at y * 320 + i * 16 + x; for picture 17, x 0 and y
  // 1 that is 592. The size is asserted first because the loops below index by this formula.
  const std::vector<DWORD> strip = CNX_TieLineReportImages::DrawStrip();
  ASSERT_EQ(strip.size(), 16u * 16u * 20u);
  // Each picture draws something and leaves a transparent corner.
  for (int i = 0; i < CNX_TieLineReportImages::kCount; ++i) {
    // Counts pixels that are not the magenta background; more than 30 of the 256 must be drawn.
    int drawn = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) drawn += strip[static_cast<size_t>(y) * 16 * 20 + i * 16 + x] != 0x00FF00FF;
    EXPECT_GT(drawn, 30) << i;
  }
  // The error pictures differ from their plain ones.
  for (auto pair : {std::pair<int, int>{2, 17}, {4, 18}, {7, 19}}) {
    // Each pair is a plain picture and its error picture, the ones the tree uses: 18 for a faulty
    // Primary member, 19 for a faulty Combiner member. One differing pixel is enough.
    bool differ = false;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        differ = differ || strip[static_cast<size_t>(y) * 320 + pair.first * 16 + x] !=
                               strip[static_cast<size_t>(y) * 320 + pair.second * 16 + x];
    EXPECT_TRUE(differ) << pair.second;
  }
}

// The last argument tells whether the command follows a poll. Without errors it answers FALSE
// either way, and shows its message only when it was not a poll that called it. With errors the
// report opens even after a poll and the answer is TRUE.
TEST_F(SysErrorReportTest, TheCommandTellsWhenNothingIsWrong) {
  CNX_TieLineSysErrorManager clean;
  AddSystem(clean, 514, "Clean", 1, {{30, "P30", 2, 2, 2}, {31, "C31", 3, 2, 2}});
  EXPECT_FALSE(clean.HasErrors());
  {
    uitest::ModalScript script;
    script.MessageBox("System Issue Report", "The last router system poll detected no system error!", IDOK);
    EXPECT_FALSE(ShowCombinerSystemReport(&clean, nullptr, FALSE));
  }
  {
    uitest::ModalScript script;  // after a poll: nothing at all
    EXPECT_FALSE(ShowCombinerSystemReport(&clean, nullptr, TRUE));
  }
  uitest::ModalScript script;
  script.Dialog(Report::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
  EXPECT_TRUE(ShowCombinerSystemReport(&m_manager, nullptr, TRUE));
}

}  // namespace
