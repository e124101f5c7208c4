// The common controls as their parents hear them: list and tree views with
// their notifications (from the user and from code), vetoes, in-place
// editing, drag starts and sorting; sliders and scroll bars with their
// scroll codes; the IP address control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QClipboard>
#include <QColor>
#include <QImage>
#include <QScrollBar>
#include <QWidget>
#include <functional>
#include <map>
#include <ostream>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/HeaderCtrl.h"
#include "platform/ui/IPAddressCtrl.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using namespace dlg;

// Runs real list, tree, slider, scroll bar and address controls in one modeless dialog, drives
// them by code and by simulated mouse and keys, and checks what reaches the parent and what the
// controls hold afterwards. Notifications pass through the dialog's OnNotify, which copies their
// fields into a log and replies with the result a test stored for that code. A test therefore
// stores its answers, clears the log, acts and then reads the log. The fixture gives the list five
// rows whose data is 100 plus the row number, which is how later checks recognise a row. The
// address tests leave the log aside and compare the control's value or text.
enum : int { IDC_LIST = 100, IDC_TREE, IDC_SLIDER, IDC_SCROLL, IDC_IP };

// What a parent heard of one notification.
struct Heard {
  UINT code = 0;
  int id = 0;
  // For a key press in the list this holds the virtual key code instead of a row; tree
  // notifications leave it at -1.
  int item = -1;
  int subItem = 0;
  UINT oldState = 0, newState = 0, changed = 0;
  // The data of the item concerned, copied because the item may be gone by the time the test
  // looks.
  LPARAM lParam = 0;
  CString text;
  // Tells a cancelled label edit, which brings no text at all, from one that ended with an empty
  // text; the text field is empty in both cases.
  bool textNull = false;
  // Filled for the tree alone: the cause of a selection change (TVC_ values) or the direction of
  // an expansion (TVE_ values).
  UINT action = 0;
  HTREEITEM treeNew = nullptr, treeOld = nullptr;
};

// A modeless dialog with one control of each kind that records what it
// hears and answers notifications as a test tells it.
class CRecorder : public CDialog {
 public:
  std::vector<Heard> heard;
  // Keyed by notification code, whichever control sends it. An entry stays in force until a test
  // overwrites it; clearing the log does not reset it.
  std::map<UINT, LRESULT> answers;
  std::vector<std::pair<UINT, UINT>> hscroll, vscroll;  // code, position
  // Answers the list's custom draw (kept apart from what is heard: paints
  // come whenever the window system wants them).
  std::function<LRESULT(NMLVCUSTOMDRAW&)> customDraw;

  // Draining after the show lets layout and first paints finish, so that rectangles and hits asked
  // for later are settled. ASSERT_TRUE returns from the function it stands in, which is why this
  // returns void.
  void Open() {
    static const DialogTemplate t{
        0,
        "Controls",
        330,
        200,
        WS_POPUP | WS_CAPTION,
        {CONTROL("", IDC_LIST, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS | WS_BORDER | WS_TABSTOP, 7, 7,
                 150, 90),
         CONTROL("", IDC_TREE, WC_TREEVIEW,
                 TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 165, 7,
                 150, 90),
         CONTROL("", IDC_SLIDER, TRACKBAR_CLASS, TBS_HORZ | TBS_AUTOTICKS | WS_TABSTOP, 7, 105, 150, 20),
         SCROLLBAR(IDC_SCROLL, 305, 105, 10, 80, SBS_VERT),
         CONTROL("", IDC_IP, WC_IPADDRESS, WS_TABSTOP, 165, 105, 100, 14)}};
    ASSERT_TRUE(CreateIndirect(t));
    ShowWindow(SW_SHOW);
    uitest::Drain();
  }
  std::vector<UINT> Codes() const {
    std::vector<UINT> c;
    for (const auto& h : heard) c.push_back(h.code);
    return c;
  }
  // Returns copies in the order heard, so a result stays usable after the log is cleared for the
  // next step.
  std::vector<Heard> Of(UINT code) const {
    std::vector<Heard> r;
    for (const auto& h : heard)
      if (h.code == code) r.push_back(h);
    return r;
  }
  // The cast is unchecked: the id must belong to a control that the template creates with the
  // matching window class.
  CListCtrl& List() { return *static_cast<CListCtrl*>(GetDlgItem(IDC_LIST)); }
  CTreeCtrl& Tree() { return *static_cast<CTreeCtrl*>(GetDlgItem(IDC_TREE)); }

 protected:
  // Sorts notifications three ways: focus changes go to the base class unlogged, custom draw goes
  // to its own callback, and the rest is logged and answered from the map. Returning TRUE marks
  // the message as handled, so the value in pResult is what the control gets back.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    // Focus moves as a side effect of clicks and SetFocus; logging it would upset tests that
    // expect an empty log or look at the last code.
    if (hdr->code == NM_SETFOCUS || hdr->code == NM_KILLFOCUS) return CDialog::OnNotify(wParam, lParam, pResult);
    // The callback gets the control's own structure by reference, so colours and state flags it
    // writes travel back to the drawing code.
    if (hdr->code == NM_CUSTOMDRAW) {
      *pResult = customDraw ? customDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam)) : CDRF_DODEFAULT;
      return TRUE;
    }
    Heard h;
    h.code = hdr->code;
    h.id = static_cast<int>(hdr->idFrom);
    EXPECT_EQ(static_cast<WPARAM>(hdr->idFrom), wParam);
    if (h.id == IDC_LIST) {
      // Each code brings its own structure behind the same header, so the cast has to follow the
      // code; a wrong one would read unrelated fields.
      switch (hdr->code) {
        case LVN_BEGINLABELEDIT:
        case LVN_ENDLABELEDIT: {
          auto* di = reinterpret_cast<NMLVDISPINFO*>(lParam);
          h.item = di->item.iItem;
          // The pointer is null when an edit was cancelled, so it is tested before the text is
          // copied.
          h.textNull = di->item.pszText == nullptr;
          if (di->item.pszText) h.text = di->item.pszText;
          break;
        }
        case LVN_KEYDOWN: h.item = reinterpret_cast<NMLVKEYDOWN*>(lParam)->wVKey; break;
        default: {
          // Clicks arrive here as well: their structure starts with the same fields as NMLISTVIEW,
          // so item and subitem read correctly.
          auto* nm = reinterpret_cast<NMLISTVIEW*>(lParam);
          h.item = nm->iItem;
          h.subItem = nm->iSubItem;
          h.oldState = nm->uOldState;
          h.newState = nm->uNewState;
          h.changed = nm->uChanged;
          h.lParam = nm->lParam;
        }
      }
    } else if (h.id == IDC_TREE && hdr->code != NM_CLICK && hdr->code != NM_DBLCLK && hdr->code != NM_RCLICK) {
      // Tree clicks are kept out of this branch by the condition above, because they carry a bare
      // NMHDR with no item behind it.
      if (hdr->code == TVN_BEGINLABELEDIT || hdr->code == TVN_ENDLABELEDIT) {
        auto* di = reinterpret_cast<NMTVDISPINFO*>(lParam);
        h.treeNew = di->item.hItem;
        h.textNull = di->item.pszText == nullptr;
        if (di->item.pszText) h.text = di->item.pszText;
      } else if (hdr->code != TVN_KEYDOWN) {
        // Key presses were excluded just before, since theirs is a different, shorter structure
        // than NMTREEVIEW.
        auto* nm = reinterpret_cast<NMTREEVIEW*>(lParam);
        h.action = nm->action;
        h.treeNew = nm->itemNew.hItem;
        h.treeOld = nm->itemOld.hItem;
        // A deletion describes its item in itemOld and a drag start in itemNew. Taking the old
        // item's data when the new one's is zero serves both.
        h.lParam = nm->itemNew.lParam ? nm->itemNew.lParam : nm->itemOld.lParam;
      }
    }
    heard.push_back(h);
    // A code without an entry is answered with 0, which lets a label edit, a selection change or
    // an expansion go ahead. Using find keeps the lookup from adding entries to the map.
    auto a = answers.find(hdr->code);
    *pResult = a == answers.end() ? 0 : a->second;
    return TRUE;
  }
  // The slider sends its moves as horizontal scroll messages and passes itself as the bar, hence
  // the check for a non-null pointer.
  void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override {
    EXPECT_NE(bar, nullptr);
    hscroll.push_back({code, pos});
  }
  // A scroll bar control only reports what the user did and leaves its position to the owner.
  // Every code is logged first, also those that move nothing.
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override {
    vscroll.push_back({code, pos});
    // The owner moves the bar, as programs do.
    auto* sb = static_cast<CScrollBar*>(GetDlgItem(IDC_SCROLL));
    if (bar != sb) return;
    // The new position is worked out from the bar's present one: at 50, a line down gives 51 and a
    // page down gives 60.
    int p = sb->GetScrollPos();
    switch (code) {
      case SB_LINEDOWN: p += 1; break;
      case SB_LINEUP: p -= 1; break;
      case SB_PAGEDOWN: p += 10; break;
      case SB_PAGEUP: p -= 10; break;
      case SB_THUMBPOSITION: p = static_cast<int>(pos); break;
      // Other codes, such as SB_ENDSCROLL at the end of a click, must not set the position again.
      default: return;
    }
    // The limits match the range 0 to 100 that the scroll test sets, so a page down at 95 stops at
    // 100.
    sb->SetScrollPos(std::clamp(p, 0, 100));
  }
};

class Controls : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    dlg.Open();
    CListCtrl& list = dlg.List();
    list.InsertColumn(0, "Source", LVCFMT_LEFT, 80);
    list.InsertColumn(1, "Level", LVCFMT_LEFT, 60);
    const char* names[] = {"Camera 1", "Camera 2", "VTR", "Graphics", "Caption"};
    // Odd rows get "Audio" and even rows "Video", so whether the data is odd also tells the level:
    // row 1 is "Camera 2", "Audio", 101. The sort test depends on this.
    for (int i = 0; i < 5; ++i) {
      list.InsertItem(i, names[i]);
      list.SetItemText(i, 1, i % 2 ? "Audio" : "Video");
      list.SetItemData(i, static_cast<DWORD_PTR>(100 + i));
    }
    // Filling the list causes notifications of its own; dropping them lets each test start from an
    // empty log.
    dlg.heard.clear();
  }
  void TearDown() override { dlg.DestroyWindow(); }
  // The centre of a list row, in the list's client coordinates.
  CPoint RowPoint(int row, int subItem = 0) {
    // The label rectangle leaves out a check box or icon before the text, so a click here selects
    // the row and does not toggle it.
    CRect r;
    dlg.List().GetSubItemRect(row, subItem, LVIR_LABEL, r);
    return r.CenterPoint();
  }
  // TRUE asks for the rectangle of the text alone, which keeps clicks off the expand button. An
  // item has a rectangle only while its parents are expanded, so tests expand the branch first.
  CPoint TreePoint(HTREEITEM item) {
    CRect r;
    dlg.Tree().GetItemRect(item, &r, TRUE);
    return r.CenterPoint();
  }
  CRecorder dlg;
};

TEST_F(Controls, ListStateChangesAreToldForCodeAndUserAlike) {
  CListCtrl& list = dlg.List();
  // Two state bits set in one call make one notification, not two.
  list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  auto changes = dlg.Of(LVN_ITEMCHANGED);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].item, 2);
  EXPECT_EQ(changes[0].oldState & (LVIS_SELECTED | LVIS_FOCUSED), 0u);
  EXPECT_EQ(changes[0].newState & (LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(changes[0].changed, LVIF_STATE);
  // Row 2 carries 100 + 2.
  EXPECT_EQ(changes[0].lParam, 102);

  // A click on another row: the old one loses first, then the new gains,
  // then the click itself.
  dlg.heard.clear();
  uitest::ClickAt(&list, RowPoint(4));
  // Only the first and last entries are pinned down; a focus change may add others in between
  // without failing the test.
  std::vector<std::pair<int, bool>> seq;  // item, selected after
  for (const auto& h : dlg.Of(LVN_ITEMCHANGED)) seq.push_back({h.item, (h.newState & LVIS_SELECTED) != 0});
  ASSERT_FALSE(seq.empty());
  EXPECT_EQ(seq.front(), std::make_pair(2, false));
  EXPECT_EQ(seq.back(), std::make_pair(4, true));
  EXPECT_EQ(dlg.Codes().back(), static_cast<UINT>(NM_CLICK));
  EXPECT_EQ(dlg.heard.back().item, 4);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 4);
  EXPECT_EQ(list.GetSelectionMark(), 4);

  // Control-click adds to the selection; iteration walks it in order.
  uitest::ClickAt(&list, RowPoint(1), uitest::Button::Left, MK_CONTROL);
  // The order is that of the rows, not of the clicks: row 4 was selected before row 1, yet 1 comes
  // out first.
  std::vector<int> selected;
  for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;) selected.push_back(list.GetNextSelectedItem(pos));
  EXPECT_EQ(selected, (std::vector<int>{1, 4}));

  dlg.heard.clear();
  uitest::DoubleClickAt(&list, RowPoint(3));
  EXPECT_EQ(dlg.Of(NM_DBLCLK).size(), 1u);
  EXPECT_EQ(dlg.Of(NM_DBLCLK)[0].item, 3);
  dlg.heard.clear();
  uitest::ClickAt(&list, RowPoint(0, 1), uitest::Button::Right);
  ASSERT_EQ(dlg.Of(NM_RCLICK).size(), 1u);
  EXPECT_EQ(dlg.Of(NM_RCLICK)[0].item, 0);
  EXPECT_EQ(dlg.Of(NM_RCLICK)[0].subItem, 1);

  // Deleting tells the item's data, each row once.
  dlg.heard.clear();
  list.DeleteItem(1);
  auto deleted = dlg.Of(LVN_DELETEITEM);
  ASSERT_EQ(deleted.size(), 1u);
  EXPECT_EQ(deleted[0].lParam, 101);
  dlg.heard.clear();
  list.DeleteAllItems();
  // Five rows less the one deleted above leave four to report.
  EXPECT_EQ(dlg.Of(LVN_DELETEITEM).size(), 4u);
  EXPECT_EQ(list.GetItemCount(), 0);
}

// A negative result puts a first: for a = 101 and b = 100 it is 0 - 1 = -1, so the odd one leads.
// For 100 and 102 it is 0, and the order is left to the sort.
int CALLBACK ByLevelThenNothing(LPARAM a, LPARAM b, LPARAM) {
  // Odd data ("Audio") before even ("Video"); equal within each group.
  return static_cast<int>(b % 2) - static_cast<int>(a % 2);
}

TEST_F(Controls, ColumnClicksAreToldAndSortingKeepsEqualRowsInOrder) {
  CListCtrl& list = dlg.List();
  CHeaderCtrl* header = list.GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  CRect r;
  // The header is a window of its own, so the rectangle and the click are in its coordinates,
  // while the notification arrives under the list's id.
  header->GetItemRect(1, &r);
  uitest::ClickAt(header, r.CenterPoint());
  auto clicks = dlg.Of(LVN_COLUMNCLICK);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].subItem, 1);
  EXPECT_EQ(clicks[0].item, -1);

  // Data 100, 101, 102, 103, 104 becomes 101, 103, 100, 102, 104; within each group the rows keep
  // the order they had.
  list.SortItems(ByLevelThenNothing, 0);
  std::vector<CString> order;
  for (int i = 0; i < list.GetItemCount(); ++i) order.push_back(list.GetItemText(i, 0));
  EXPECT_EQ(order, (std::vector<CString>{"Camera 2", "Graphics", "Camera 1", "VTR", "Caption"}));
  EXPECT_EQ(list.GetItemData(0), 101u) << "the data moves with the row";

  // A sorted header shows the direction where the program sets it.
  HDITEM hd{};
  hd.mask = HDI_FORMAT;
  header->GetItem(1, &hd);
  // The format is read first and the flag added to it, because writing HDF_SORTUP alone would drop
  // the column's alignment bits.
  hd.fmt |= HDF_SORTUP;
  header->SetItem(1, &hd);
  HDITEM back{};
  back.mask = HDI_FORMAT;
  header->GetItem(1, &back);
  EXPECT_TRUE(back.fmt & HDF_SORTUP);
}

TEST_F(Controls, LabelEditsAskTheParentBeforeAndAfter) {
  CListCtrl& list = dlg.List();
  struct Case {
    // Becomes the answer to LVN_BEGINLABELEDIT, where 0 lets the edit start and TRUE prevents it,
    // the reverse of how the name reads.
    LRESULT allowBegin;
    const char* typed;  // null: the user presses Escape
    // Becomes the answer to LVN_ENDLABELEDIT: TRUE keeps the typed text and FALSE restores the old
    // one. After Escape the old label stays even with TRUE.
    LRESULT accept;
    const char* after;
  } cases[] = {
      {0, "Camera 1A", TRUE, "Camera 1A"},
      {0, "Rejected", FALSE, "Camera 1"},
      {0, nullptr, TRUE, "Camera 1"},
      {TRUE, "never", TRUE, "Camera 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "(escape)");
    // The first case leaves "Camera 1A" behind, so the label is put back before each case, and
    // before the log is cleared.
    list.SetItemText(0, 0, "Camera 1");
    dlg.heard.clear();
    dlg.answers[LVN_BEGINLABELEDIT] = c.allowBegin;
    dlg.answers[LVN_ENDLABELEDIT] = c.accept;
    // The parent is asked during this call, so a refusal shows at once as a null edit control.
    CEdit* edit = list.EditLabel(0);
    auto begins = dlg.Of(LVN_BEGINLABELEDIT);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0].text, CString("Camera 1"));
    if (c.allowBegin) {
      EXPECT_EQ(edit, nullptr);
      EXPECT_TRUE(dlg.Of(LVN_ENDLABELEDIT).empty());
    } else {
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(list.GetEditControl(), edit);
      if (c.typed) {
        // With the whole label selected, typing replaces it; otherwise the new text would be added
        // to the old.
        edit->SetSel(0, -1);
        uitest::Type(edit, c.typed);
        uitest::Key(edit, VK_RETURN);
      } else {
        uitest::Key(edit, VK_ESCAPE);
      }
      // Lets the closing of the edit run to its end before the log is read.
      uitest::Drain();
      auto ends = dlg.Of(LVN_ENDLABELEDIT);
      ASSERT_EQ(ends.size(), 1u);
      EXPECT_EQ(ends[0].item, 0);
      EXPECT_EQ(ends[0].textNull, c.typed == nullptr);
      if (c.typed) {
        EXPECT_EQ(ends[0].text, CString(c.typed));
      }
    }
    EXPECT_EQ(list.GetItemText(0, 0), CString(c.after));
  }
}

TEST_F(Controls, DraggingARowStartsADragInsteadOfAClick) {
  CListCtrl& list = dlg.List();
  CPoint a = RowPoint(1);
  uitest::MouseDown(&list, a);
  // One pixel each way stays under the system's drag distance, so the press may still turn into a
  // click.
  uitest::MouseMove(&list, CPoint(a.x + 1, a.y + 1), MK_LBUTTON);
  EXPECT_TRUE(dlg.Of(LVN_BEGINDRAG).empty()) << "a small move is not a drag";
  uitest::MouseMove(&list, CPoint(a.x + 20, a.y + 30), MK_LBUTTON);
  auto drags = dlg.Of(LVN_BEGINDRAG);
  ASSERT_EQ(drags.size(), 1u);
  // The row reported is the one under the press, not the one the pointer has reached by now.
  EXPECT_EQ(drags[0].item, 1);
  EXPECT_EQ(drags[0].lParam, 101);
  uitest::MouseUp(&list, CPoint(a.x + 20, a.y + 30));
  // Once a drag has begun, letting go must not count as a click as well.
  EXPECT_TRUE(dlg.Of(NM_CLICK).empty());
}

// A cell that shows no text of its own (a drawn colour, an icon) can be given
// the words a reader hears for it; the row's other cells keep their texts.
TEST_F(Controls, AListCellCanBeNamedForAReaderAloneWithoutItsText) {
  CListCtrl& list = dlg.List();
  // The text is emptied first, so the name heard below can only come from the accessible name.
  list.SetItemText(2, 1, "");
  ASSERT_TRUE(list.SetItemAccessibleName(2, 1, "red 255, green 0, blue 0"));
  // The list has columns 0 and 1 and rows 0 to 4, so column 2 and row 9 are both just refused.
  EXPECT_FALSE(list.SetItemAccessibleName(2, 2, "no such column"));
  EXPECT_FALSE(list.SetItemAccessibleName(9, 1, "no such row"));
  uitest::Drain();
  EXPECT_EQ(uitest::AccessibleCell(&list, 2, 1).name, "red 255, green 0, blue 0");
  EXPECT_EQ(uitest::AccessibleCell(&list, 2, 0).name, "VTR");
  EXPECT_EQ(uitest::AccessibleCell(&list, 1, 1).name, "Audio");
  EXPECT_EQ(list.GetItemText(2, 1), CString(""));
}

TEST_F(Controls, CheckBoxesOfListRowsToggleAndTell) {
  CListCtrl& list = dlg.List();
  // The present extended styles are read and kept; the check box style is added to them.
  list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_CHECKBOXES);
  EXPECT_FALSE(list.GetCheck(0));
  dlg.heard.clear();
  list.SetCheck(0, TRUE);
  EXPECT_TRUE(list.GetCheck(0));
  auto changes = dlg.Of(LVN_ITEMCHANGED);
  ASSERT_EQ(changes.size(), 1u);
  // The box is held as a state image number in bits 12 to 15 of the item state: image 1 (0x1000)
  // is the empty box and image 2 (0x2000) the ticked one.
  EXPECT_EQ(changes[0].oldState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(1));
  EXPECT_EQ(changes[0].newState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(2));
  // The user ticks the box of row 2.
  CRect label, bounds;
  list.GetItemRect(2, &bounds, LVIR_BOUNDS);
  list.GetItemRect(2, &label, LVIR_LABEL);
  ASSERT_GT(label.left, bounds.left + 8) << "room for the box before the label";
  // The box lies between the row's left edge and the start of the label, so halfway between them
  // hits it. The hit test below confirms this before the click relies on it.
  CPoint box((bounds.left + label.left) / 2, bounds.CenterPoint().y);
  UINT flags = 0;
  EXPECT_EQ(list.HitTest(box, &flags), 2);
  EXPECT_EQ(flags, LVHT_ONITEMSTATEICON);
  dlg.heard.clear();
  uitest::ClickAt(&list, box);
  EXPECT_TRUE(list.GetCheck(2));
  // The click may also change selection and focus, so the log is searched for the one change that
  // ticks row 2.
  bool told = false;
  for (const auto& h : dlg.Of(LVN_ITEMCHANGED))
    told = told || (h.item == 2 && (h.newState & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2));
  EXPECT_TRUE(told);
  uitest::Screenshot(dlg, testenv::ArtifactPath("ui-controls.png").c_str());
}

TEST_F(Controls, CustomDrawColoursTheRowsItsParentChooses) {
  CListCtrl& list = dlg.List();
  std::vector<std::pair<int, LPARAM>> rows;  // row, item data
  bool askRows = false;
  // The answer at CDDS_PREPAINT decides whether the row stage comes at all, and askRows switches
  // that between the two halves of the test.
  dlg.customDraw = [&](NMLVCUSTOMDRAW& cd) -> LRESULT {
    if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) return askRows ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
    EXPECT_EQ(cd.nmcd.dwDrawStage, CDDS_ITEMPREPAINT);
    rows.emplace_back(static_cast<int>(cd.nmcd.dwItemSpec), cd.nmcd.lItemlParam);
    // Data 101 and 103 belong to rows 1 and 3; the others leave the colour field as the control
    // filled it.
    if (cd.nmcd.lItemlParam == 101) cd.clrTextBk = RGB(0x80, 0xFF, 0x80);
    if (cd.nmcd.lItemlParam == 103) cd.clrTextBk = RGB(0xFF, 0x80, 0x80);
    return CDRF_DODEFAULT;
  };
  // The point right of the last column of a row, in the dialog's client
  // coordinates (the picture is the dialog's).
  auto colourOf = [&](int row) {
    CRect r;
    list.GetItemRect(row, &r, LVIR_BOUNDS);
    // No text is drawn here, so the pixel shows the pure row background.
    CPoint pt(r.right + 5, r.CenterPoint().y);
    list.ClientToScreen(&pt);
    dlg.ScreenToClient(&pt);
    return uitest::Grab(dlg).pixelColor(pt.x, pt.y);
  };
  list.Invalidate();
  uitest::Drain();
  EXPECT_TRUE(rows.empty()) << "a parent that does not ask hears of no row";
  // Taken while no row is coloured, this serves as the reference below without assuming what
  // colour the list uses.
  const QColor plain = colourOf(1);

  askRows = true;
  list.Invalidate();
  uitest::Drain();
  ASSERT_FALSE(rows.empty());
  bool sawRow3 = false;
  // A row may be painted more than once, so each entry is checked by itself and the number of
  // entries is left open.
  for (const auto& [row, data] : rows) {
    EXPECT_EQ(data, 100 + row) << "each row comes with its item data";
    sawRow3 = sawRow3 || row == 3;
  }
  EXPECT_TRUE(sawRow3);
  EXPECT_EQ(colourOf(1), QColor(0x80, 0xFF, 0x80));
  EXPECT_EQ(colourOf(3), QColor(0xFF, 0x80, 0x80));
  EXPECT_EQ(colourOf(0), plain) << "a row left alone keeps the list's background";
  EXPECT_EQ(colourOf(2), plain);
}

TEST_F(Controls, CustomDrawColoursTheCellsItsParentChoosesAndSelectedRowsItPaintsItself) {
  CListCtrl& list = dlg.List();
  std::vector<std::pair<int, int>> cells;  // row, column
  dlg.customDraw = [&](NMLVCUSTOMDRAW& cd) -> LRESULT {
    // Each stage must ask for the next: without this answer no row is reported, and without the
    // row's own answer no cell is.
    if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (cd.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
      if (cd.nmcd.dwItemSpec == 4) {
        // The selected row: painted unselected in the parent's colours.
        cd.nmcd.uItemState &= ~CDIS_SELECTED;
        // The colour shows only because the selected flag was cleared above; a row still marked as
        // selected would get the highlight.
        cd.clrTextBk = RGB(0x20, 0x20, 0xA0);
        return CDRF_DODEFAULT;
      }
      return cd.nmcd.dwItemSpec == 1 ? CDRF_NOTIFYSUBITEMDRAW : CDRF_DODEFAULT;
    }
    // The cell stage is the row stage with the subitem flag added, so both bits must be compared.
    EXPECT_EQ(cd.nmcd.dwDrawStage, CDDS_ITEMPREPAINT | CDDS_SUBITEM);
    cells.emplace_back(static_cast<int>(cd.nmcd.dwItemSpec), cd.iSubItem);
    if (cd.iSubItem == 1) cd.clrTextBk = RGB(0xFF, 0x00, 0x00);
    return CDRF_DODEFAULT;
  };
  list.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
  list.Invalidate();
  uitest::Drain();
  auto colourAt = [&](int row, int column) {
    CRect r;
    list.GetSubItemRect(row, column, LVIR_LABEL, r);
    // Right of the cell's text.
    CPoint pt(r.right - 3, r.CenterPoint().y);
    list.ClientToScreen(&pt);
    dlg.ScreenToClient(&pt);
    return uitest::Grab(dlg).pixelColor(pt.x, pt.y);
  };
  ASSERT_FALSE(cells.empty());
  for (const auto& [row, column] : cells) EXPECT_EQ(row, 1) << "only the row that asked hears of its cells";
  EXPECT_EQ(colourAt(1, 1), QColor(0xFF, 0x00, 0x00));
  EXPECT_NE(colourAt(1, 0), QColor(0xFF, 0x00, 0x00)) << "the other cell keeps the row's colours";
  EXPECT_EQ(colourAt(4, 1), QColor(0x20, 0x20, 0xA0)) << "no highlight over the parent's colour";
}

TEST_F(Controls, AListHearsTheUserScrollBeforeItsRowsMove) {
  // A list of its own that records the scrolls it hears.
  struct ScrollingList : CListCtrl {
    std::vector<std::pair<UINT, int>> heard;  // code, top row then
    void OnVScroll(UINT code, UINT, CScrollBar* bar) override {
      // The scroll bar is part of the list window and not a control of its own, so there is no
      // object to pass.
      EXPECT_EQ(bar, nullptr);
      // The top row is read during the call, which is what proves the order: it is still 0 at the
      // first step.
      heard.emplace_back(code, GetTopIndex());
    }
  } list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, CRect(10, 10, 200, 90), &dlg, 4711));
  list.InsertColumn(0, "Source", LVCFMT_LEFT, 120);
  // Forty rows cannot fit into a list 80 pixels high, so the vertical bar has room to move.
  for (int i = 0; i < 40; ++i) list.InsertItem(i, "Source");
  uitest::Drain();
  QScrollBar* bar = nullptr;
  // The search starts at the parent of the widget that takes input, because the scroll bars sit
  // beside that widget and not inside it.
  for (QScrollBar* b : uitest::InputWidget(&list)->parentWidget()->findChildren<QScrollBar*>())
    if (b->orientation() == Qt::Vertical) bar = b;
  ASSERT_NE(bar, nullptr);
  // Triggering an action follows the path of a user's step; setting the bar's value would skip the
  // action signal.
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  ASSERT_EQ(list.heard.size(), 2u);
  EXPECT_EQ(list.heard[0], std::make_pair(SB_LINEDOWN, 0)) << "told before the rows moved";
  EXPECT_EQ(list.heard[1].first, SB_PAGEDOWN);
  EXPECT_GT(list.GetTopIndex(), 0);
  // The list is a local object, so its window is closed before the object goes out of scope.
  list.DestroyWindow();
}

TEST_F(Controls, TreeSelectionCanBeRefusedAndIsToldWithItsCause) {
  CTreeCtrl& tree = dlg.Tree();
  HTREEITEM studio = tree.InsertItem("Studio");
  HTREEITEM cam = tree.InsertItem("Camera", studio);
  HTREEITEM vtr = tree.InsertItem("VTR", studio);
  tree.SetItemData(cam, 7);
  tree.SetItemData(vtr, 8);
  // Expanding makes the children visible, which TreePoint needs for the clicks below.
  tree.Expand(studio, TVE_EXPAND);
  dlg.heard.clear();

  tree.SelectItem(cam);
  auto changed = dlg.Of(TVN_SELCHANGED);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].treeNew, cam);
  // Nothing was selected before, so there is no old item to report.
  EXPECT_EQ(changed[0].treeOld, nullptr);
  EXPECT_EQ(changed[0].action, TVC_UNKNOWN);
  EXPECT_EQ(changed[0].lParam, 7);

  dlg.heard.clear();
  // TRUE to TVN_SELCHANGING refuses the change, so TVN_SELCHANGED must not follow.
  dlg.answers[TVN_SELCHANGING] = TRUE;
  uitest::ClickAt(&tree, TreePoint(vtr));
  EXPECT_EQ(tree.GetSelectedItem(), cam) << "the parent kept the old selection";
  ASSERT_EQ(dlg.Of(TVN_SELCHANGING).size(), 1u);
  EXPECT_EQ(dlg.Of(TVN_SELCHANGING)[0].action, TVC_BYMOUSE);
  EXPECT_TRUE(dlg.Of(TVN_SELCHANGED).empty());

  dlg.heard.clear();
  // The refusal would stay in force for the next click if it were not taken back.
  dlg.answers[TVN_SELCHANGING] = 0;
  uitest::ClickAt(&tree, TreePoint(vtr));
  EXPECT_EQ(tree.GetSelectedItem(), vtr);
  ASSERT_EQ(dlg.Of(TVN_SELCHANGED).size(), 1u);
  EXPECT_EQ(dlg.Of(TVN_SELCHANGED)[0].treeOld, cam);
  EXPECT_EQ(dlg.Of(TVN_SELCHANGED)[0].action, TVC_BYMOUSE);

  dlg.heard.clear();
  // "Camera" stands directly above "VTR", so one step up returns to it, this time with the
  // keyboard as the cause.
  uitest::Key(&tree, VK_UP);
  EXPECT_EQ(tree.GetSelectedItem(), cam);
  ASSERT_FALSE(dlg.Of(TVN_SELCHANGED).empty());
  EXPECT_EQ(dlg.Of(TVN_SELCHANGED)[0].action, TVC_BYKEYBOARD);
}

TEST_F(Controls, TreeExpansionByTheUserIsAskedToldAndRefusable) {
  CTreeCtrl& tree = dlg.Tree();
  HTREEITEM studio = tree.InsertItem("Studio");
  tree.InsertItem("Camera", studio);
  // The Right key acts on the selected item, so the parent item is selected and the tree given the
  // keyboard beforehand.
  tree.SelectItem(studio);
  tree.SetFocus();
  dlg.heard.clear();
  // By code: no notifications, as the system has it.
  tree.Expand(studio, TVE_EXPAND);
  tree.Expand(studio, TVE_COLLAPSE);
  EXPECT_TRUE(dlg.heard.empty());

  // TRUE refuses here too: the item stays closed and only the question is logged, not the outcome.
  dlg.answers[TVN_ITEMEXPANDING] = TRUE;
  uitest::Key(&tree, VK_RIGHT);
  EXPECT_FALSE(tree.GetItemState(studio, TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_EQ(dlg.Of(TVN_ITEMEXPANDING).size(), 1u);
  EXPECT_TRUE(dlg.Of(TVN_ITEMEXPANDED).empty());

  dlg.answers[TVN_ITEMEXPANDING] = 0;
  dlg.heard.clear();
  uitest::Key(&tree, VK_RIGHT);
  EXPECT_TRUE(tree.GetItemState(studio, TVIS_EXPANDED) & TVIS_EXPANDED);
  auto asked = dlg.Of(TVN_ITEMEXPANDING), told = dlg.Of(TVN_ITEMEXPANDED);
  ASSERT_EQ(asked.size(), 1u);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(asked[0].action, TVE_EXPAND);
  EXPECT_EQ(asked[0].treeNew, studio);
  EXPECT_EQ(told[0].treeNew, studio);
}

TEST_F(Controls, TreeDeletionToldForEveryItemAndDragStartsOnAMove) {
  CTreeCtrl& tree = dlg.Tree();
  HTREEITEM studio = tree.InsertItem("Studio");
  HTREEITEM cam = tree.InsertItem("Camera", studio);
  tree.SetItemData(cam, 11);
  tree.InsertItem("VTR", studio);
  tree.Expand(studio, TVE_EXPAND);
  dlg.heard.clear();

  CPoint a = TreePoint(cam);
  uitest::MouseDown(&tree, a);
  uitest::MouseMove(&tree, CPoint(a.x + 25, a.y + 25), MK_LBUTTON);
  uitest::MouseUp(&tree, CPoint(a.x + 25, a.y + 25));
  auto drags = dlg.Of(TVN_BEGINDRAG);
  ASSERT_EQ(drags.size(), 1u);
  EXPECT_EQ(drags[0].treeNew, cam);
  EXPECT_EQ(drags[0].lParam, 11);

  dlg.heard.clear();
  tree.DeleteItem(studio);
  // "Studio" and its two children are each reported, though only the parent was deleted.
  EXPECT_EQ(dlg.Of(TVN_DELETEITEM).size(), 3u);
  EXPECT_EQ(tree.GetCount(), 0u);
}

TEST_F(Controls, SlidersAndScrollBarsSendTheirCodesToTheParent) {
  auto* slider = static_cast<CSliderCtrl*>(dlg.GetDlgItem(IDC_SLIDER));
  slider->SetRange(0, 20);
  slider->SetPageSize(5);
  slider->SetPos(10);
  EXPECT_TRUE(dlg.hscroll.empty()) << "code moves it quietly";
  // The slider is not reset between rows, so each position follows from the one before: 10, then
  // 11, 10, 15, 0 and 20.
  struct Case {
    UINT vk;
    UINT code;
    int pos;
  } keys[] = {{VK_RIGHT, TB_LINEDOWN, 11}, {VK_LEFT, TB_LINEUP, 10}, {VK_NEXT, TB_PAGEDOWN, 15},
              {VK_HOME, TB_TOP, 0},        {VK_END, TB_BOTTOM, 20}};
  for (const auto& k : keys) {
    dlg.hscroll.clear();
    uitest::Key(slider, k.vk);
    // One key press sends two messages: the move when the key goes down and TB_ENDTRACK when it is
    // released.
    ASSERT_EQ(dlg.hscroll.size(), 2u) << k.vk;
    EXPECT_EQ(dlg.hscroll[0].first, k.code);
    EXPECT_EQ(dlg.hscroll[1].first, static_cast<UINT>(TB_ENDTRACK));
    EXPECT_EQ(slider->GetPos(), k.pos);
  }

  auto* bar = static_cast<CScrollBar*>(dlg.GetDlgItem(IDC_SCROLL));
  bar->SetScrollRange(0, 100);
  bar->SetScrollPos(50);
  CRect rc;
  bar->GetClientRect(&rc);
  uitest::ClickAt(bar, CPoint(rc.CenterPoint().x, rc.bottom - 3));  // the down arrow
  ASSERT_FALSE(dlg.vscroll.empty());
  EXPECT_EQ(dlg.vscroll.front().first, static_cast<UINT>(SB_LINEDOWN));
  EXPECT_EQ(dlg.vscroll.back().first, static_cast<UINT>(SB_ENDSCROLL));
  // The bar moves because the dialog's OnVScroll adds 1 to 50; the closing SB_ENDSCROLL changes
  // nothing.
  EXPECT_EQ(bar->GetScrollPos(), 51);
  dlg.vscroll.clear();
  uitest::ClickAt(bar, CPoint(rc.CenterPoint().x, 3));  // the up arrow
  EXPECT_EQ(bar->GetScrollPos(), 50);
}

TEST_F(Controls, IpAddressesGoInAndComeOutWhole) {
  auto* ip = static_cast<CIPAddressCtrl*>(dlg.GetDlgItem(IDC_IP));
  EXPECT_TRUE(ip->IsBlank());
  ip->SetAddress(MAKEIPADDRESS(192, 168, 1, 20));
  DWORD a = 0;
  // The return value counts the fields that are filled in, not success: 4 for a whole address, 0
  // for a blank one.
  EXPECT_EQ(ip->GetAddress(a), 4);
  EXPECT_EQ(a, MAKEIPADDRESS(192, 168, 1, 20));
  BYTE b0, b1, b2, b3;
  ip->GetAddress(b0, b1, b2, b3);
  EXPECT_EQ((std::vector<int>{b0, b1, b2, b3}), (std::vector<int>{192, 168, 1, 20}));
  ip->ClearAddress();
  EXPECT_TRUE(ip->IsBlank());
  EXPECT_EQ(ip->GetAddress(a), 0);
  // Typed field by field; an empty part stays blank.
  uitest::TypeAddress(dlg, IDC_IP, "10..0.5");
  // Three fields are filled; the blank second one counts as 0 in the address, giving 10.0.0.5.
  EXPECT_EQ(ip->GetAddress(a), 3);
  EXPECT_EQ(a, MAKEIPADDRESS(10, 0, 0, 5));
  uitest::TypeAddress(dlg, IDC_IP, "172.16.254.1");
  EXPECT_EQ(ip->GetAddress(a), 4);
  EXPECT_EQ(a, MAKEIPADDRESS(172, 16, 254, 1));
}

}  // namespace

namespace {

// Whole addresses typed over what the control held, key by key as a user
// types them: "." and Space end a field, a third digit moves on, Backspace
// at a field's start goes back.
struct TypedAddress {
  DWORD before;
  const char* typed;
  const char* after;
};

// The test framework finds this by argument lookup, so it must stay in the namespace of
// TypedAddress. Without it a failure would print the raw bytes.
void PrintTo(const TypedAddress& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

// Controls is a plain fixture, so the parameter support is mixed in beside it and these tests get
// the same dialog.
class TypedAddresses : public Controls, public ::testing::WithParamInterface<TypedAddress> {};

TEST_P(TypedAddresses, LandAsTyped) {
  auto* ip = static_cast<CIPAddressCtrl*>(dlg.GetDlgItem(IDC_IP));
  ip->SetAddress(GetParam().before);
  uitest::TypeOver(dlg, IDC_IP, GetParam().typed);
  DWORD a = 0;
  EXPECT_EQ(ip->GetAddress(a), 4);
  EXPECT_EQ(uitest::Text(ip), CString(GetParam().after)) << "typed " << GetParam().typed;
}

// In "192168100200" there are no dots, so each jump comes from a third digit. In the last row the
// first Backspace clears the third field's 0, the second steps back over the dot and the third
// removes the 7, so that 8 takes its place.
INSTANTIATE_TEST_SUITE_P(
    Controls, TypedAddresses,
    ::testing::Values(TypedAddress{MAKEIPADDRESS(192, 168, 100, 200), "10.1.2.3", "10.1.2.3"},
                      TypedAddress{MAKEIPADDRESS(0, 0, 0, 0), "127.0.0.1", "127.0.0.1"},
                      TypedAddress{MAKEIPADDRESS(0, 0, 0, 0), "10 1 2 3", "10.1.2.3"},
                      // The third digit moved on; the "." after it ends nothing more.
                      TypedAddress{MAKEIPADDRESS(1, 1, 1, 1), "192.168.100.200", "192.168.100.200"},
                      TypedAddress{MAKEIPADDRESS(1, 1, 1, 1), "192168100200", "192.168.100.200"},
                      // A mistyped field mended: Backspace goes back over the dot.
                      TypedAddress{MAKEIPADDRESS(0, 0, 0, 0), "10.7.\b\b\b8.1.2", "10.8.1.2"}));

// A click into a field that has not the keyboard selects its digits, as
// Tab does, so that what is typed next replaces them and the dots move on;
// a second click into the field being typed in places the caret.
TEST_F(Controls, AClickIntoAnAddressFieldSelectsItsDigits) {
  auto* ip = static_cast<CIPAddressCtrl*>(dlg.GetDlgItem(IDC_IP));
  // Each key where the keyboard is by then (the control moves it on).
  const auto typeHere = [](const char* text) {
    for (const char* p = text; *p; ++p) {
      // Looked up again for each key, because a dot or a third digit may have moved the keyboard
      // to the next field.
      QWidget* target = QApplication::focusWidget();
      ASSERT_TRUE(target) << "no keyboard for '" << *p << "'";
      // Handles digits and dots only: "7" becomes Key_0 + 7.
      const Qt::Key key = *p == '.' ? Qt::Key_Period : static_cast<Qt::Key>(Qt::Key_0 + (*p - '0'));
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(*p)));
      QApplication::sendEvent(target, &press);
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(QChar(*p)));
      QApplication::sendEvent(target, &release);
    }
  };
  // In the third row "192" fills field 1 and "168" goes on into field 2, while fields 0 and 3 keep
  // their numbers.
  const struct {
    DWORD before;
    int field;
    const char* typed;
    const char* after;
  } rows[] = {
      {MAKEIPADDRESS(0, 0, 0, 0), 0, "127.0.0.1", "127.0.0.1"},
      {MAKEIPADDRESS(10, 20, 30, 40), 2, "7", "10.20.7.40"},
      {MAKEIPADDRESS(10, 20, 30, 40), 1, "192.168", "10.192.168.40"},
      {MAKEIPADDRESS(10, 20, 30, 40), 3, "1", "10.20.30.1"},
  };
  CRect rc;
  ip->GetClientRect(&rc);
  // Inside field i of the four fields and three dots.
  const auto inField = [&rc](int i) { return CPoint(rc.left + rc.Width() * (2 * i + 1) / 8, rc.CenterPoint().y); };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.typed);
    ip->SetAddress(r.before);
    // The keyboard is parked on the slider, so that the click always enters a field that does not
    // have it.
    dlg.GetDlgItem(IDC_SLIDER)->SetFocus();
    uitest::ClickAt(ip, inField(r.field));
    typeHere(r.typed);
    EXPECT_EQ(uitest::Text(ip), CString(r.after));
  }
  // Clicked again where the keyboard already is: the caret lands, the
  // digits stay.
  ip->SetAddress(MAKEIPADDRESS(10, 20, 30, 40));
  dlg.GetDlgItem(IDC_SLIDER)->SetFocus();
  uitest::ClickAt(ip, inField(0));
  uitest::ClickAt(ip, inField(0));
  typeHere("5");
  const CString text = uitest::Text(ip);
  // Where in "10" the caret lands is left open, so only the length and the other three fields are
  // checked: three digits plus the nine characters of ".20.30.40".
  EXPECT_EQ(text.GetLength(), CString("105.20.30.40").GetLength()) << text.str();
  EXPECT_EQ(text.Right(9), CString(".20.30.40")) << text.str();
}

// The arrows, Home and End cross the dots; a dotted address pasted into
// one field fills all four.
TEST_F(Controls, IpAddressKeysCrossFieldsAndPasteFillsAll) {
  auto* ip = static_cast<CIPAddressCtrl*>(dlg.GetDlgItem(IDC_IP));
  ip->SetAddress(MAKEIPADDRESS(10, 20, 30, 40));
  // Typing nothing just gives the address control the keyboard.
  uitest::TypeOver(dlg, IDC_IP, "");
  uitest::KeyHere(VK_END);
  uitest::KeyHere(VK_HOME);
  // From before the 1 of "10", two steps pass its digits and the third enters the second field,
  // whose 20 the Delete turns into 0.
  uitest::KeyHere(VK_RIGHT);
  uitest::KeyHere(VK_RIGHT);
  uitest::KeyHere(VK_RIGHT);  // over the first dot
  uitest::KeyHere(VK_DELETE);
  EXPECT_EQ(uitest::Text(ip), CString("10.0.30.40"));
  uitest::KeyHere(VK_END);
  // Two Backspaces empty the 40, the third only crosses the dot, and the fourth takes the 0 off
  // 30. The emptied last field reads as 0.
  uitest::KeyHere(VK_BACK);
  uitest::KeyHere(VK_BACK);
  uitest::KeyHere(VK_BACK);  // over the last dot
  uitest::KeyHere(VK_BACK);
  EXPECT_EQ(uitest::Text(ip), CString("10.0.3.0"));
  uitest::KeyHere(VK_HOME);
  // Delete removes the 1 of "10" and leaves 0; Left at the very start has nowhere to go and must
  // change nothing.
  uitest::KeyHere(VK_DELETE);
  uitest::KeyHere(VK_LEFT);
  EXPECT_EQ(uitest::Text(ip), CString("0.0.3.0"));
  QApplication::clipboard()->setText(QStringLiteral("172.16.254.1"));
  uitest::KeyHere('V', MK_CONTROL);
  EXPECT_EQ(uitest::Text(ip), CString("172.16.254.1"));
  // The clipboard is shared by the whole program, so the address is not left there for later
  // tests.
  QApplication::clipboard()->clear();
}

}  // namespace
