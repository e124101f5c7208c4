// The multi-column tree and the form layout manager, driven as a user does:
// columns, cell texts, colours and fonts; clicks, Ctrl-clicks, right clicks
// that reach the owner as WM_CONTEXTMENU, double clicks, label editing of
// column 0 with its length limit, and drags that end with the owner's drop
// message; then the layout rules, and the harness's check of a window that
// does not fit.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing/TestEnv.h"
#include "platform/ui/Button.h"
#include "platform/ui/Edit.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/LayoutManager.h"
#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

constexpr UINT kDrop = 1011;
constexpr UINT kTreeId = 800;

// The owner: what it heard from the tree.
class COwner : public CWnd {
 public:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == kDrop) {
      drops.emplace_back(tree->GetDraggedItem(), tree->GetDropTargetItem());
      *pResult = 0;
      return TRUE;
    }
    if (message == WM_CONTEXTMENU) {
      menus.push_back(static_cast<HWND>(wParam));
      *pResult = 0;
      return TRUE;
    }
    if (message == WM_NOTIFY) {
      const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
      codes.push_back(hdr->code);
      if (hdr->code == TVN_SELCHANGED) selected.push_back(reinterpret_cast<const NMTREEVIEW*>(lParam)->itemNew.hItem);
      if (hdr->code == TVN_BEGINLABELEDIT) {
        if (CEdit* edit = tree->GetEditControl()) edit->LimitText(limit);
      } else if (hdr->code == TVN_ENDLABELEDIT) {
        const auto* di = reinterpret_cast<const NMTVDISPINFO*>(lParam);
        edited = di->item.pszText ? di->item.pszText : "(cancelled)";
        *pResult = acceptEdit ? 1 : 0;
        return TRUE;
      } else if (hdr->code == NM_DBLCLK) {
        *pResult = 1;
        return TRUE;
      }
      *pResult = 0;
      return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
  }
  CMultiColumnTreeCtrl* tree = nullptr;
  std::vector<std::pair<HTREEITEM, HTREEITEM>> drops;
  std::vector<HWND> menus;
  std::vector<UINT> codes;
  std::vector<HTREEITEM> selected;  // the new item of each TVN_SELCHANGED
  std::string edited;
  int limit = 5;
  bool acceptEdit = true;
};

class MultiColumnTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    CRect rc(0, 0, 500, 300);
    ASSERT_TRUE(m_owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW, rc, nullptr, 0));
    m_owner.tree = &m_tree;
    CRect inside(10, 10, 490, 290);
    ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_EDITLABELS,
                              TVXS_MULTISEL | TVXS_FULLROWSEL, inside, &m_owner, kTreeId));
    m_tree.InsertColumn(0, "Devices", 0, 150);
    m_tree.InsertColumn(1, "Type", 0, 85);
    m_tree.InsertColumn(2, "ID", 0, 35);
    m_tree.SetDropMessage(kDrop);
    m_folder = m_tree.InsertItem("Folder");
    m_a = m_tree.InsertItem("Frame A", m_folder);
    m_b = m_tree.InsertItem("Frame B", m_folder);
    m_tree.SetSubItemText(m_a, 1, "L1: 16x8");
    m_tree.SetSubItemText(m_a, 2, "7");
    m_tree.Expand(m_folder, TVE_EXPAND);
    m_owner.ShowWindow(SW_SHOW);
    uitest::Drain();
  }
  void TearDown() override { m_owner.DestroyWindow(); }
  CPoint At(HTREEITEM h, int column = 0) { return uitest::TreeItemPoint(m_tree, h, column); }

  COwner m_owner;
  CMultiColumnTreeCtrl m_tree;
  HTREEITEM m_folder = nullptr, m_a = nullptr, m_b = nullptr;
};

TEST_F(MultiColumnTreeTest, ColumnsCellsColoursAndFonts) {
  ASSERT_EQ(m_tree.GetColumnCount(), 3);
  EXPECT_EQ(m_tree.GetColumnHeading(1), CString("Type"));
  EXPECT_EQ(m_tree.GetColumnWidth(0), 150);
  EXPECT_EQ(m_tree.GetSubItemText(m_a, 0), CString("Frame A"));
  EXPECT_EQ(m_tree.GetSubItemText(m_a, 1), CString("L1: 16x8"));
  EXPECT_EQ(m_tree.GetItemColor(m_a, 1), CLR_DEFAULT);
  m_tree.SetItemColor(m_a, RGB(128, 128, 128), 1);
  EXPECT_EQ(m_tree.GetItemColor(m_a, 1), RGB(128, 128, 128));
  m_tree.SetItemColor(m_a, CLR_DEFAULT, 1);
  EXPECT_EQ(m_tree.GetItemColor(m_a, 1), CLR_DEFAULT);
  LOGFONT lf{};
  EXPECT_FALSE(m_tree.GetItemFont(m_folder, &lf));
  {
    CFont font;
    font.CreateFont(16, 0, 0, 0, 800, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    ASSERT_TRUE(m_tree.SetItemFont(m_folder, &font));
  }
  // The tree keeps its own copy once the font is gone.
  ASSERT_TRUE(m_tree.GetItemFont(m_folder, &lf));
  EXPECT_EQ(lf.lfWeight, 800);
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  // A hit test names the column.
  int column = -1;
  EXPECT_EQ(m_tree.HitTest(At(m_a, 1), nullptr, &column), m_a);
  EXPECT_EQ(column, 1);
  uitest::Screenshot(m_owner, testenv::ArtifactPath("multi-column-tree.png").c_str());
}

TEST_F(MultiColumnTreeTest, ClicksSelectOneOrSeveralItemsAndRightClicksReachTheOwner) {
  uitest::ClickAt(&m_tree, At(m_a));
  EXPECT_EQ(m_tree.GetSelectedItem(), m_a);
  EXPECT_EQ(m_tree.GetSelectedCount(), 1u);
  uitest::ClickAt(&m_tree, At(m_b), uitest::Button::Left, MK_CONTROL);
  EXPECT_EQ(m_tree.GetSelectedCount(), 2u);
  EXPECT_EQ(m_tree.GetFirstSelectedItem(), m_a);
  EXPECT_EQ(m_tree.GetNextSelectedItem(m_a), m_b);
  // A right click on an item of the selection keeps it; on another item it
  // selects that one; on empty space it clears the selection. Each asks the
  // owner for its menu.
  uitest::ClickAt(&m_tree, At(m_a), uitest::Button::Right);
  EXPECT_EQ(m_tree.GetSelectedCount(), 2u);
  uitest::ClickAt(&m_tree, At(m_folder), uitest::Button::Right);
  EXPECT_EQ(m_tree.GetSelectedItem(), m_folder);
  EXPECT_EQ(m_tree.GetSelectedCount(), 1u);
  uitest::ClickAt(&m_tree, uitest::TreeEmptyPoint(m_tree), uitest::Button::Right);
  EXPECT_EQ(m_tree.GetSelectedItem(), nullptr);
  EXPECT_EQ(m_owner.menus, (std::vector<HWND>(3, m_tree.GetSafeHwnd())));
  // A double click the owner takes does not fold the item.
  uitest::DoubleClickAt(&m_tree, At(m_folder));
  EXPECT_TRUE(m_tree.GetItemState(m_folder, TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_NE(std::find(m_owner.codes.begin(), m_owner.codes.end(), static_cast<UINT>(NM_DBLCLK)), m_owner.codes.end());
}

TEST_F(MultiColumnTreeTest, LabelEditingOfColumnZeroWithItsLimit) {
  uitest::EditTreeLabel(m_tree, m_a, "Renamed");
  // The owner limited the edit to five characters and took the text.
  EXPECT_EQ(m_owner.edited, "Renam");
  EXPECT_EQ(m_tree.GetItemText(m_a), CString("Renam"));
  m_owner.acceptEdit = false;
  uitest::EditTreeLabel(m_tree, m_a, "Other");
  EXPECT_EQ(m_owner.edited, "Other");
  EXPECT_EQ(m_tree.GetItemText(m_a), CString("Renam"));
  uitest::EditTreeLabel(m_tree, m_a, "Gone", false);
  EXPECT_EQ(m_owner.edited, "(cancelled)");
  // The other columns are not edited.
  m_tree.SetFocus();
  uitest::ClickAt(&m_tree, At(m_a, 1));
  uitest::Drain(1000);
  EXPECT_EQ(m_tree.GetEditControl(), nullptr);
}

TEST_F(MultiColumnTreeTest, ADragPostsTheDropMessageWithItsItems) {
  uitest::Drag(&m_tree, At(m_b), &m_tree, At(m_folder), 6);
  uitest::Drain();
  ASSERT_EQ(m_owner.drops.size(), 1u);
  EXPECT_EQ(m_owner.drops[0].first, m_b);
  EXPECT_EQ(m_owner.drops[0].second, m_folder);
  uitest::Drag(&m_tree, At(m_a), &m_tree, uitest::TreeEmptyPoint(m_tree), 6);
  uitest::Drain();
  ASSERT_EQ(m_owner.drops.size(), 2u);
  EXPECT_EQ(m_owner.drops[1].first, m_a);
  EXPECT_EQ(m_owner.drops[1].second, nullptr);
  // An item deleted after the drop is no longer named.
  m_tree.DeleteItem(m_a);
  EXPECT_EQ(m_tree.GetDraggedItem(), nullptr);
}

// A container with a group, two buttons and an edit placed by the rules.
class LayoutManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    CRect rc(0, 0, 400, 300);
    ASSERT_TRUE(m_form.CreateEx(0, nullptr, "form", WS_OVERLAPPEDWINDOW, rc, nullptr, 0));
    MakeChild(m_group, 100, CRect(10, 10, 200, 200));
    MakeChild(m_first, 101, CRect(10, 250, 60, 270));
    MakeChild(m_second, 102, CRect(70, 250, 120, 270));
    MakeChild(m_free, 103, CRect(300, 20, 350, 40));
    m_form.ShowWindow(SW_SHOW);
    uitest::Drain();
  }
  void TearDown() override { m_form.DestroyWindow(); }
  void MakeChild(CButton& b, UINT id, const CRect& rc) {
    ASSERT_TRUE(b.Create("x", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rc, &m_form, id));
  }
  CRect Rect(CWnd& w) {
    CRect rc;
    w.GetWindowRect(&rc);
    m_form.ScreenToClient(&rc);
    return rc;
  }
  CWnd m_form;
  CButton m_group, m_first, m_second, m_free;
};

TEST_F(LayoutManagerTest, SidesFollowTheFormOtherControlsAndShares) {
  using L = CLayoutManager;
  CLayoutManager layout(&m_form);
  // The group reaches from 10 on the left to 10 from the right and ends 10
  // above the first button, which sits 10 above the bottom (its top keeps
  // its height); the buttons' right sides at 25 and 60
  // per cent of the group, the second 10 right of the first.
  layout.AttachToContainer(100, L::kLeft, 10);
  layout.AttachToContainer(100, L::kRight, 10);
  layout.AttachToControl(100, L::kBottom, 101, L::kTop, -10);
  layout.AttachToContainer(101, L::kLeft, 10);
  layout.AttachToContainer(101, L::kBottom, 10);
  layout.AttachToPercent(101, L::kRight, 100, 25, 0);
  layout.AttachToContainer(102, L::kBottom, 10);
  layout.AttachToControl(102, L::kLeft, 101, L::kRight, 10);
  layout.AttachToPercent(102, L::kRight, 100, 60, 0);
  for (CSize size : {CSize(400, 300), CSize(800, 500), CSize(250, 200)}) {
    SCOPED_TRACE(size.cx);
    m_form.MoveWindow(0, 0, size.cx, size.cy);
    uitest::Drain();
    layout.Apply();
    CRect client;
    m_form.GetClientRect(&client);
    const CRect group = Rect(m_group), first = Rect(m_first), second = Rect(m_second);
    EXPECT_EQ(group.right, client.right - 10);
    EXPECT_EQ(first.bottom, client.bottom - 10);
    EXPECT_EQ(first.Height(), 20);
    EXPECT_EQ(group.bottom, first.top - 10);
    EXPECT_EQ(group.left, 10);
    EXPECT_EQ(first.right, group.left + group.Width() * 25 / 100);
    EXPECT_EQ(first.left, 10);
    EXPECT_EQ(second.left, first.right + 10);
    EXPECT_EQ(second.right, group.left + group.Width() * 60 / 100);
    // A control no rule names stays where it was.
    EXPECT_EQ(Rect(m_free), CRect(300, 20, 350, 40));
  }
}

TEST_F(LayoutManagerTest, TheHarnessNamesWhatDoesNotFit) {
  EXPECT_TRUE(uitest::LayoutFaults(m_form).empty());
  m_free.MoveWindow(360, 20, 100, 20);
  uitest::Drain();
  const auto faults = uitest::LayoutFaults(m_form);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].Find("control 103"), -1) << faults[0].GetString();
}

// A screen reader reads the tree's rows and columns with their texts, the
// selected row as selected (Qt's tree interface; nothing is added).
TEST_F(MultiColumnTreeTest, AReaderReadsTheRowsAndColumnsWithTheirTexts) {
  m_tree.SelectItem(m_a);
  uitest::Drain();
  const uitest::AccessibleNode tree = uitest::ReadAccessible(&m_tree);
  EXPECT_EQ(tree.role, "Tree") << uitest::DumpAccessible(tree);
  auto found = [&](const char* text) {
    for (const char* role : {"TreeItem", "Cell", "ColumnHeader"})
      if (uitest::FindAccessible(tree, role, text)) return true;
    return false;
  };
  for (const char* text : {"Devices", "Type", "ID", "Folder", "Frame A", "L1: 16x8", "7", "Frame B"})
    EXPECT_TRUE(found(text)) << text << "\n" << uitest::DumpAccessible(tree);
  const uitest::AccessibleNode* a = uitest::FindAccessible(tree, "TreeItem", "Frame A");
  ASSERT_NE(a, nullptr) << uitest::DumpAccessible(tree);
  EXPECT_TRUE(a->Has("selected")) << uitest::DumpAccessible(tree);
}

// The tree takes several rows; a reader's selection still replaces what was
// selected, whatever was selected before it.
TEST_F(MultiColumnTreeTest, AReadersSelectionMakesTheItemCurrentAndTellsTheOwnerAsAClickDoes) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(m_tree.GetWidget());
  QAccessibleTableInterface* table = a ? a->tableInterface() : nullptr;
  ASSERT_TRUE(table);
  for (HTREEITEM before : {HTREEITEM(nullptr), m_a, m_folder}) {
    SCOPED_TRACE(before ? m_tree.GetItemText(before).GetString() : "nothing selected");
    m_tree.SelectItem(before);
    uitest::Drain();
    ASSERT_EQ(m_tree.GetSelectedItem(), before);
    // The rows as shown: Folder, Frame A, Frame B.
    m_owner.selected.clear();
    ASSERT_TRUE(table->selectRow(2));
    uitest::Drain();
    EXPECT_EQ(m_tree.GetSelectedItem(), m_b);
    EXPECT_EQ(m_tree.GetSelectedCount(), 1u);
    ASSERT_FALSE(m_owner.selected.empty());
    EXPECT_EQ(m_owner.selected.back(), m_b) << "the owner last heard of another item than the one selected";
    // The focus item moved too: the next arrow goes on from Frame B.
    uitest::Key(&m_tree, VK_UP);
    uitest::Drain();
    EXPECT_EQ(m_tree.GetSelectedItem(), m_a);
    EXPECT_EQ(m_tree.GetSelectedCount(), 1u);
  }
}

// Rows the owner adds to the selection, and a user's Ctrl-click, Shift-click
// and Select All, stay as they were asked: only a reader's lone row replaces
// the selection.
TEST_F(MultiColumnTreeTest, SeveralRowsSelectedByTheOwnerOrTheUserStaySelected) {
  struct Case {
    const char* name;
    std::function<void()> select;
    UINT count;
  } cases[] = {
      {"the owner adds a row",
       [this] {
         m_tree.SelectItem(m_a);
         m_tree.SetItemSelected(m_b, TRUE);
       },
       2},
      {"Ctrl-click",
       [this] {
         uitest::ClickAt(&m_tree, At(m_folder));
         uitest::ClickAt(&m_tree, At(m_b), uitest::Button::Left, MK_CONTROL);
       },
       2},
      {"Ctrl-clicks, then Shift-click on a selected row",
       [this] {
         uitest::ClickAt(&m_tree, At(m_folder));
         uitest::ClickAt(&m_tree, At(m_b), uitest::Button::Left, MK_CONTROL);
         uitest::ClickAt(&m_tree, At(m_folder), uitest::Button::Left, MK_SHIFT);
       },
       3},
      {"Select All with no item current",
       [this] {
         m_tree.SelectItem(nullptr);
         m_tree.SetFocus();
         uitest::Key(&m_tree, 'A', MK_CONTROL);
       },
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_tree.SelectItem(nullptr);
    uitest::Drain();
    c.select();
    uitest::Drain();
    EXPECT_EQ(m_tree.GetSelectedCount(), c.count);
  }
}

}  // namespace
