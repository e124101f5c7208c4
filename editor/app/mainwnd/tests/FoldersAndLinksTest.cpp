// Folders and links of the router window, as a user makes them: adding and
// renaming folders through the context menu and the label editor, the
// link clipboard (copy and cut, greyed cut items), pasting into, before and
// after a node with the refusals, and moving by dragging.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "editor/app/mainwnd/tests/RouterWindowFixture.h"
#include "editor/model/panels/ControlPanel.h"

namespace router_window {
namespace {

using W = CNX_TessalineMainWnd;

class FoldersAndLinksTest : public RouterWindowTest {
 protected:
  // Two frames and a panel in their kind folders.
  void OpenWithDevices() {
    Open();
    AddFrame(0x28, "Sundral 8", 8, {});
    AddFrame(0x2A, "Tornel 9", 9, {MakeMatrix(32, 16, {{"A1", 1, 16, 8}, {"A2", 2, 16, 8}})});
    Add<CControlPanel>(0x1F, [](CControlPanel& p) {
      p.SetPanelId(5);
      p.SetPanelName("Desk");
    });
    Rebuild();
  }
  // A folder below the top level, made through the menu with nothing
  // selected, and named.
  HTREEITEM NewFolder(const char* name) {
    Tree().ClearSelection();
    Choose(nullptr, W::ID_ADD_FOLDER);
    const HTREEITEM h = Tree().GetSelectedItem();
    EXPECT_EQ(Tree().GetItemText(h), CString("New Folder"));
    uitest::EditTreeLabel(Tree(), h, name);
    return Find(name);
  }
  int NodeId(HTREEITEM h) { return static_cast<int>(Tree().GetItemData(h)); }
  // Answers the warning the next command shows.
  struct Warning {
    explicit Warning(const char* text) { script.MessageBox("", text, IDOK); }
    uitest::ModalScript script;
  };
};

TEST_F(FoldersAndLinksTest, ANewFolderHasTheFolderLookAndIsExpandedAfterARebuild) {
  OpenWithDevices();
  m_doc->SetModifiedFlag(FALSE);
  EXPECT_NE(RightClick(nullptr).find("&Add Folder"), std::string::npos);
  Choose(nullptr, W::ID_ADD_FOLDER);
  const HTREEITEM folder = Tree().GetSelectedItem();
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(Tree().GetItemText(folder), CString("New Folder"));
  EXPECT_EQ(Tree().GetParentItem(folder), nullptr);
  EXPECT_EQ(Tree().GetItemColor(folder, 0), RGB(30, 30, 130));
  LOGFONT lf{};
  ASSERT_TRUE(Tree().GetItemFont(folder, &lf, 0));
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  EXPECT_EQ(lf.lfHeight, 16);
  EXPECT_EQ(lf.lfWeight, 800);
  EXPECT_TRUE(m_doc->IsModified());
  // A second one may share the name; the ids differ.
  Choose(nullptr, W::ID_ADD_FOLDER);
  EXPECT_NE(NodeId(Tree().GetSelectedItem()), NodeId(folder));
  // A sub-folder goes into the selected folder; a device link takes none.
  Click(Find("New Folder"));
  Choose(Find("New Folder"), W::ID_ADD_SUB_FOLDER);
  EXPECT_EQ(Tree().GetParentItem(Tree().GetSelectedItem()), Find("New Folder"));
  const int nodes = DeviceTree().GetNodeCount();
  Click(Find("Desk"));
  m_view->SendMessage(WM_COMMAND, W::ID_ADD_SUB_FOLDER);
  EXPECT_EQ(DeviceTree().GetNodeCount(), nodes);
  Rebuild();
  EXPECT_TRUE(Tree().GetItemState(Find("New Folder"), TVIS_EXPANDED) & TVIS_EXPANDED);
}

TEST_F(FoldersAndLinksTest, RenamingAFolderCleansTheNameAndKeepsTheOldOneWhenNothingIsLeft) {
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"Fo~lder", "Folder"},
      {"St\\udio~B", "StudioB"},
      {"~\\~", "Start"},
      {"", "Start"},
      {"A123456789B123456789C123456789D123456789E1234", "A123456789B123456789C123456789D123456789"},
  };
  OpenWithDevices();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    HTREEITEM folder = NewFolder("Start");
    uitest::EditTreeLabel(Tree(), folder, c.typed);
    EXPECT_EQ(Tree().GetItemText(folder), CString(c.shown));
    EXPECT_EQ(DeviceTree().FindItem(NodeId(folder))->item.m_strLabel, CString(c.shown));
    // The next case starts from a folder of its own.
    Tree().ClearSelection();
    DeviceTree().RemoveSubtree(DeviceTree().FindItem(NodeId(folder)));
    Rebuild();
  }
}

TEST_F(FoldersAndLinksTest, ExpansionSurvivesAnAddElsewhereAndFollowsARename) {
  OpenWithDevices();
  HTREEITEM routers = Find("Routers");
  Tree().Expand(routers, TVE_COLLAPSE);
  // A user's collapse is remembered under the item's key.
  uitest::ClickAt(&Tree(), uitest::TreeItemPoint(Tree(), routers));
  uitest::Key(&Tree(), VK_RIGHT);
  uitest::Key(&Tree(), VK_LEFT);
  uitest::Drain();
  const int id = NodeId(Find("Routers"));
  CString key;
  key.Format("%d-Routers--", id);
  EXPECT_EQ(DeviceTree().GetExpandedState(key), 1);
  Add<CControlPanel>(0x1F, [](CControlPanel& p) {
    p.SetPanelId(6);
    p.SetPanelName("Desk 2");
  });
  Rebuild();
  EXPECT_FALSE(Tree().GetItemState(Find("Routers"), TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_TRUE(Tree().GetItemState(Find("Panels"), TVIS_EXPANDED) & TVIS_EXPANDED);
  uitest::EditTreeLabel(Tree(), Find("Routers"), "Frames");
  CString renamed;
  renamed.Format("%d-Frames--", id);
  EXPECT_EQ(DeviceTree().GetExpandedState(key, -1), -1);
  EXPECT_EQ(DeviceTree().GetExpandedState(renamed), 1);
  Rebuild();
  EXPECT_FALSE(Tree().GetItemState(Find("Frames"), TVIS_EXPANDED) & TVIS_EXPANDED);
}

// The states a rebuild saves, one a row under "<data>-<col 0>-<col 1>-<col 2>":
// a row without children keeps what was remembered for it, as one with
// children does, and a state that is neither open nor shut is saved shut.
TEST_F(FoldersAndLinksTest, ARebuildSavesEveryRowsStateWithOrWithoutChildren) {
  OpenWithDevices();
  const auto key = [&](const char* text) {
    const HTREEITEM h = Find(text);
    CString k;
    k.Format("%d-%s-%s-%s", NodeId(h), Tree().GetSubItemText(h, 0).GetString(), Tree().GetSubItemText(h, 1).GetString(),
             Tree().GetSubItemText(h, 2).GetString());
    return k;
  };
  const std::vector<std::string> rows = Outline();
  EXPECT_EQ(DeviceTree().GetExpandedStates().size(), rows.size());
  for (const char* row : {"Routers", "Sundral", "Tornel", "[Partitioned]", "A1", "Desk"}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(DeviceTree().GetExpandedState(key(row)), 32) << "open when nothing was remembered";
  }
  struct Case {
    const char* row;
    int remembered;
    int saved;
    bool hasChildren;
  } cases[] = {
      {"Desk", 1, 1, false},
      {"Sundral", 2, 1, false},
      {"A1", 32, 32, false},
      {"[Partitioned]", 1, 1, true},
      {"Tornel", 32, 32, true},
      {"Routers", 1, 1, true},
  };
  for (const Case& c : cases) DeviceTree().SetExpandedState(key(c.row), c.remembered);
  Rebuild();
  EXPECT_EQ(DeviceTree().GetExpandedStates().size(), rows.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(DeviceTree().GetExpandedState(key(c.row)), c.saved);
    EXPECT_EQ(Tree().ItemHasChildren(Find(c.row)) != FALSE, c.hasChildren);
    if (c.hasChildren) {
      EXPECT_EQ((Tree().GetItemState(Find(c.row), TVIS_EXPANDED) & TVIS_EXPANDED) != 0, c.saved == 32);
    }
  }
}

TEST_F(FoldersAndLinksTest, CutGreysTheDeviceItsSelfAndACopyTakesTheMarkAway) {
  OpenWithDevices();
  const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
  // Cut from a component of the device: the device's own item greys.
  Click(Find("A2"));
  Choose(Find("A2"), W::ID_CUT_DEVICE_LINK);
  const HTREEITEM tornel = Find("Tornel");
  EXPECT_EQ(m_view->GetCutItem(), tornel);
  for (int column = 0; column < 4; ++column) EXPECT_EQ(Tree().GetItemColor(tornel, column), grey) << column;
  EXPECT_TRUE(m_view->IsClipboardCut());
  uitest::Screenshot(*m_frame, testenv::ArtifactPath("router-window-cut-item.png").c_str());
  // Copying a folder link with a device selected changes nothing, but the
  // grey mark goes.
  Click(Find("Desk"));
  Choose(Find("Desk"), W::ID_COPY_FOLDER_LINK);
  EXPECT_EQ(Tree().GetItemColor(tornel, 0), RGB(0, 0, 0));
  EXPECT_EQ(m_view->GetClipboardNode(), NodeId(tornel));
  // A copy now: the clipboard holds a copy.
  Choose(Find("Desk"), W::ID_COPY_DEVICE_LINK);
  EXPECT_EQ(m_view->GetClipboardNode(), NodeId(Find("Desk")));
  EXPECT_FALSE(m_view->IsClipboardCut());
}

TEST_F(FoldersAndLinksTest, PastingRefusesWhatTheTreeCannotHold) {
  OpenWithDevices();
  // A copied link cannot go into the folder that holds it.
  Choose(Find("Desk"), W::ID_COPY_DEVICE_LINK);
  Choose(Find("Desk"), W::ID_PASTE_LINK_AFTER, "Cannot have multiple instances of item in same directory.");
  // A folder cannot go into itself.
  HTREEITEM outer = NewFolder("Outer");
  Choose(outer, W::ID_ADD_SUB_FOLDER);
  uitest::EditTreeLabel(Tree(), Tree().GetSelectedItem(), "Inner");
  Choose(Find("Outer"), W::ID_CUT_FOLDER_LINK);
  Choose(Find("Inner"), W::ID_PASTE_LINK_INTO, "Cannot paste item to subitem of itself.");
  // The copied link can go into another folder, a second link to the same
  // device; a cut link goes back into its own folder.
  Choose(Find("Desk"), W::ID_COPY_DEVICE_LINK);
  Choose(Find("Inner"), W::ID_PASTE_LINK_INTO);
  EXPECT_EQ(Tree().GetItemText(Tree().GetParentItem(Tree().GetSelectedItem())), CString("Inner"));
  EXPECT_EQ(Devices().GetPanelCount(), 1);
  Choose(Find("Desk"), W::ID_CUT_DEVICE_LINK);
  Choose(Find("Panels"), W::ID_PASTE_LINK_INTO);
  EXPECT_EQ(Selected(), "Desk");
  EXPECT_EQ(Tree().GetItemText(Tree().GetParentItem(Tree().GetSelectedItem())), CString("Panels"));
}

TEST_F(FoldersAndLinksTest, ACopiedFolderOfThreeLinksGetsFourNewIdsAndNoNewDevice) {
  OpenWithDevices();
  NewFolder("Studio");
  for (const char* name : {"Sundral", "Tornel", "Desk"}) {
    Choose(Find(name), W::ID_COPY_DEVICE_LINK);
    Choose(Find("Studio"), W::ID_PASTE_LINK_INTO);
  }
  std::set<int> before;
  for (CDeviceTree::Node* n = DeviceTree().GetRoot(); n; n = CDeviceTree::NextPreOrder(n)) before.insert(n->item.m_nID);
  const int devices = Devices().GetCount();
  NewFolder("Other");
  Choose(Find("Studio"), W::ID_COPY_FOLDER_LINK);
  Choose(Find("Other"), W::ID_PASTE_LINK_INTO);
  CDeviceTree::Node* copy = DeviceTree().FindItem(NodeId(Tree().GetSelectedItem()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->item.m_strLabel, CString("Studio"));
  EXPECT_EQ(copy->parent->item.m_strLabel, CString("Other"));
  std::set<int> fresh;
  for (CDeviceTree::Node* n = copy; n && (n == copy || n->parent == copy); n = CDeviceTree::NextPreOrder(n)) {
    EXPECT_EQ(before.count(n->item.m_nID), 0u) << n->item.m_nID;
    fresh.insert(n->item.m_nID);
  }
  EXPECT_EQ(fresh.size(), 4u);
  EXPECT_EQ(Devices().GetCount(), devices);
}

TEST_F(FoldersAndLinksTest, DraggingMovesNodesUnlessTheyWouldGoIntoThemselvesOrMeetTheirDevice) {
  OpenWithDevices();
  HTREEITEM outer = NewFolder("Outer");
  Choose(outer, W::ID_ADD_SUB_FOLDER);
  uitest::EditTreeLabel(Tree(), Tree().GetSelectedItem(), "Inner");
  auto drag = [&](HTREEITEM from, HTREEITEM to) {
    const CPoint b = to ? uitest::TreeItemPoint(Tree(), to) : uitest::TreeEmptyPoint(Tree());
    uitest::Drag(&Tree(), uitest::TreeItemPoint(Tree(), from), &Tree(), b, 6);
    uitest::Drain();
  };
  {
    Warning w("Cannot move item to subitem of itself.");
    drag(Find("Outer"), Find("Inner"));
  }
  // A link onto empty space goes last on the top level, keeping its id.
  const int id = NodeId(Find("Sundral"));
  drag(Find("Sundral"), nullptr);
  EXPECT_EQ(Selected(), "Sundral");
  EXPECT_EQ(Tree().GetParentItem(Find("Sundral")), nullptr);
  EXPECT_EQ(Tree().GetNextSiblingItem(Find("Sundral")), nullptr);
  EXPECT_EQ(NodeId(Find("Sundral")), id);
  // Into a folder, then a second link of the same device there is refused.
  drag(Find("Sundral"), Find("Inner"));
  EXPECT_EQ(Tree().GetParentItem(Find("Sundral")), Find("Inner"));
  Choose(Find("Sundral"), W::ID_COPY_DEVICE_LINK);
  Choose(Find("Routers"), W::ID_PASTE_LINK_INTO);
  {
    Warning w("Device is already in folder.");
    drag(Find("Sundral"), Find("Inner"));
  }
  EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(FoldersAndLinksTest, APasteDoesNothingWithoutItsNode) {
  OpenWithDevices();
  const int nodes = DeviceTree().GetNodeCount();
  // An empty clipboard: nothing.
  m_view->SendMessage(WM_COMMAND, W::ID_PASTE_LINK);
  EXPECT_EQ(DeviceTree().GetNodeCount(), nodes);
  // A copied node that was erased since: nothing, and the clipboard is
  // empty.
  HTREEITEM folder = NewFolder("Gone");
  Choose(folder, W::ID_COPY_FOLDER_LINK);
  DeviceTree().RemoveSubtree(DeviceTree().FindItem(NodeId(folder)));
  Rebuild();
  const int after = DeviceTree().GetNodeCount();
  Tree().ClearSelection();
  m_view->SendMessage(WM_COMMAND, W::ID_PASTE_LINK);
  EXPECT_EQ(DeviceTree().GetNodeCount(), after);
  EXPECT_EQ(m_view->GetClipboardNode(), -1);
}

}  // namespace
}  // namespace router_window
