/*
 * Drives a list box with in-place editing, and a value combo box, through simulated keys and
 * clicks on a host window. The list asks its parent by message whether an edit may start and
 * whether the new text stays; NamesPage answers from two settable fields and logs what arrives, so
 * a test sees both sides of the exchange. Edits follow one path: select an entry, start by typing,
 * clicking or StartEdit, then end with Return, Tab or Escape. Messages are drained before the
 * outcome of an edit is checked, so that posted work is done too.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "editor/widgets/NX_ComboBox.h"
#include "editor/widgets/NX_MyLBEditBox.h"
#include "editor/widgets/NX_MyListBox.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

constexpr UINT kListID = 77;

// The page that owns the list: it allows edits and keeps new texts unless
// told otherwise, and completes typed names it knows.
class NamesPage : public CTestHost {
 public:
  NamesPage() {
    MapMessage(CNX_MyListBox::WM_BEGIN_EDIT, [this](WPARAM w, LPARAM l) -> LRESULT {
      // Logged before the answer is given, so refused requests count as well.
      m_log.push_back(HostMessage{CNX_MyListBox::WM_BEGIN_EDIT, w, l});
      return m_allowEdit;
    });
    MapMessage(CNX_MyListBox::WM_END_EDIT, [this](WPARAM w, LPARAM l) -> LRESULT {
      m_log.push_back(HostMessage{CNX_MyListBox::WM_END_EDIT, w, l});
      return m_keepText;
    });
    MapMessage(CNX_MyLBEditBox::WM_COMPLETE_TEXT, [this](WPARAM, LPARAM l) -> LRESULT {
      auto* buffer = reinterpret_cast<char*>(l);
      // The buffer carries the typed text at its start and takes the completion at
      // kCompletionOffset; only the missing tail is written, so Stu plus dio becomes Studio.
      if (std::strcmp(buffer, "Stu") == 0) std::strcpy(buffer + CNX_MyLBEditBox::kCompletionOffset, "dio");
      return 0;
    });
    Record(CNX_MyListBox::WM_LIST_DBLCLK);
    Record(CNX_MyListBox::WM_LIST_RCLICK);
  }
  int Count(UINT message) const {
    int n = 0;
    for (const HostMessage& m : m_log) n += m.message == message;
    return n;
  }
  // Searches from the newest entry back. The pointer refers to an entry of m_log, and it is null
  // if the message never came.
  const HostMessage* Last(UINT message) const {
    for (auto it = m_log.rbegin(); it != m_log.rend(); ++it)
      if (it->message == message) return &*it;
    return nullptr;
  }
  LRESULT m_allowEdit = 1;
  LRESULT m_keepText = 1;
};

class MyListBox : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_page.Open(300, 300)); }

  void Make(DWORD style, std::initializer_list<std::pair<const char*, int>> entries) {
    ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | style,
                              CRect(10, 10, 210, 210), &m_page, kListID));
    // In a sorted list AddString may put the text anywhere, so the data goes to the index it
    // returns and not to a running count.
    for (const auto& [text, data] : entries) m_list.SetItemData(m_list.AddString(text), static_cast<DWORD_PTR>(data));
    m_list.SetFocus();
    uitest::Drain();
  }
  CString TextAt(int index) {
    CString s;
    m_list.GetText(index, s);
    return s;
  }
  CPoint Centre(int index) {
    CRect rc;
    m_list.GetItemRect(index, &rc);
    return rc.CenterPoint();
  }

  NamesPage m_page;
  CNX_MyListBox m_list;
};

// Alpha at index 0 carries the data 1. Typing Z opens the box with just that letter, and while it
// is open the entry's own text is empty. Return puts Zulu back in sort order, at index 2, and the
// data, the selection and the focus must follow.
TEST_F(MyListBox, RenamingInASortedListMovesTheEntryWithItsData) {
  Make(LBS_SORT, {{"Alpha", 1}, {"Bravo", 2}, {"Charlie", 3}});
  m_list.SelectEntry(0, TRUE);
  uitest::Type(&m_list, "Z");
  ASSERT_EQ(m_list.GetEditIndex(), 0);
  CNX_MyLBEditBox* edit = m_list.GetEditBox();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(TextAt(0), CString(""));
  EXPECT_EQ(uitest::Text(edit), CString("Z"));
  const HostMessage* begin = m_page.Last(CNX_MyListBox::WM_BEGIN_EDIT);
  ASSERT_NE(begin, nullptr);
  EXPECT_EQ(begin->wParam, kListID);
  // The start message passes the edit box as an object pointer, the end message below the window
  // handle of the list.
  EXPECT_EQ(begin->lParam, reinterpret_cast<LPARAM>(edit));

  uitest::Type(edit, "ulu");
  uitest::Key(edit, VK_RETURN);
  uitest::Drain();
  EXPECT_EQ(m_list.GetEditIndex(), -1);
  EXPECT_FALSE(edit->IsWindowVisible());
  EXPECT_EQ(TextAt(0), CString("Bravo"));
  EXPECT_EQ(TextAt(1), CString("Charlie"));
  EXPECT_EQ(TextAt(2), CString("Zulu"));
  EXPECT_EQ(m_list.GetItemData(2), 1u);
  EXPECT_EQ(m_list.GetItemData(0), 2u);
  EXPECT_EQ(m_list.FirstSelected(), 2);
  EXPECT_EQ(CWnd::GetFocus(), &m_list);
  const HostMessage* end = m_page.Last(CNX_MyListBox::WM_END_EDIT);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(LOWORD(end->wParam), kListID);
  // The high word is 1 when the edit was ended by Return or Tab and 0 after Escape.
  EXPECT_EQ(HIWORD(end->wParam), 1);
  EXPECT_EQ(end->lParam, static_cast<LPARAM>(m_list.m_hWnd));
}

TEST_F(MyListBox, EscapeRestoresTheOldTextAndData) {
  Make(0, {{"One", 10}, {"Two", 20}});
  m_list.SelectEntry(1, TRUE);
  // StartEdit opens the box with the old text in it, unlike a typed character, which replaces that
  // text.
  m_list.StartEdit();
  CNX_MyLBEditBox* edit = m_list.GetEditBox();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(uitest::Text(edit), CString("Two"));
  uitest::Type(edit, "Changed");
  uitest::Key(edit, VK_ESCAPE);
  uitest::Drain();
  EXPECT_EQ(TextAt(1), CString("Two"));
  EXPECT_EQ(m_list.GetItemData(1), 20u);
  EXPECT_EQ(m_list.FirstSelected(), 1);
  const HostMessage* end = m_page.Last(CNX_MyListBox::WM_END_EDIT);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(HIWORD(end->wParam), 0);
}

TEST_F(MyListBox, RefusedCharactersBeepAndOpenNothing) {
  Make(0, {{"Name", 1}});
  for (const char* typed : {",", "\\", "~"}) {
    m_list.SelectEntry(0, TRUE);
    const int beeps = BeepCount();
    uitest::Type(&m_list, typed);
    EXPECT_EQ(BeepCount(), beeps + 1) << typed;
    EXPECT_EQ(m_list.GetEditIndex(), -1) << typed;
    EXPECT_EQ(TextAt(0), CString("Name")) << typed;
  }
  // The parent was asked before the character was looked at.
  EXPECT_EQ(m_page.Count(CNX_MyListBox::WM_BEGIN_EDIT), 3);
  EXPECT_EQ(m_page.Count(CNX_MyListBox::WM_END_EDIT), 0);
}

TEST_F(MyListBox, ParentDecidesWhetherEditsStartAndStay) {
  Make(0, {{"Keep", 5}});
  m_page.m_allowEdit = 0;
  m_list.SelectEntry(0, TRUE);
  m_list.StartEdit();
  EXPECT_EQ(m_list.GetEditIndex(), -1);
  EXPECT_EQ(TextAt(0), CString("Keep"));

  m_page.m_allowEdit = 1;
  // Here the edit starts, but the parent turns the new text down, so Keep returns with its data.
  // The high word is still 1: it tells how the edit ended, not what the parent answered.
  m_page.m_keepText = 0;
  m_list.StartEdit();
  ASSERT_EQ(m_list.GetEditIndex(), 0);
  uitest::Type(m_list.GetEditBox(), "Lost");
  uitest::Key(m_list.GetEditBox(), VK_TAB);
  uitest::Drain();
  EXPECT_EQ(TextAt(0), CString("Keep"));
  EXPECT_EQ(m_list.GetItemData(0), 5u);
  EXPECT_EQ(HIWORD(m_page.Last(CNX_MyListBox::WM_END_EDIT)->wParam), 1);

  // m_allowEdit is still 1, so it is the list itself that refuses now.
  m_list.EnableEditing(FALSE);
  m_list.StartEdit();
  EXPECT_EQ(m_list.GetEditIndex(), -1);
}

TEST_F(MyListBox, ClickOnTheSelectedEntryOpensTheBoxOverIt) {
  Make(0, {{"First", 1}, {"Second", 2}});
  uitest::ClickAt(&m_list, Centre(1));
  EXPECT_EQ(m_list.GetEditIndex(), -1);  // the first click only selects
  uitest::ClickAt(&m_list, Centre(1));
  ASSERT_EQ(m_list.GetEditIndex(), 1);
  CRect item, box;
  m_list.GetItemRect(1, &item);
  m_list.GetEditBox()->GetWindowRect(&box);
  // The item rectangle is in client coordinates and the box's in screen coordinates, so one has to
  // be converted.
  m_list.ScreenToClient(&box);
  EXPECT_EQ(box.left, item.left + 3);
  // The box starts 3 pixels in and takes half of what remains: an item from 0 to 183 gives (183 -
  // 3) / 2 = 90.
  EXPECT_EQ(box.Width(), (item.right - (item.left + 3)) / 2);
  EXPECT_EQ(box.top, item.top);
  EXPECT_EQ(box.Height(), item.Height());
  EXPECT_EQ(CWnd::GetFocus(), m_list.GetEditBox());
  EXPECT_EQ(m_list.GetClickPoint(), Centre(1));
}

TEST_F(MyListBox, TypingReportsChangesAndTakesCompletions) {
  Make(0, {{"Old", 1}});
  m_list.SelectEntry(0, TRUE);
  m_list.StartEdit();
  CNX_MyLBEditBox* edit = m_list.GetEditBox();
  ASSERT_NE(edit, nullptr);
  edit->SetNotifyWindow(&m_page);
  m_page.m_commands.clear();
  uitest::Type(edit, "Stu");
  int changes = 0;
  for (const auto& [id, code] : m_page.m_commands) changes += id == kListID && code == EN_CHANGE;
  // Three letters give at least three changes; the completion that fills in dio may add more.
  EXPECT_GE(changes, 3);
  EXPECT_EQ(uitest::Text(edit), CString("Studio"));
  int start = 0, end = 0;
  edit->GetSel(start, end);
  // The added part, positions 3 to 6, is left selected, so that further typing would replace it.
  EXPECT_EQ(start, 3);
  EXPECT_EQ(end, 6);
  uitest::Key(edit, VK_RETURN);
  uitest::Drain();
  EXPECT_EQ(TextAt(0), CString("Studio"));
}

TEST_F(MyListBox, DoubleAndRightClicksGoToTheParent) {
  Make(0, {{"A", 1}, {"B", 2}, {"C", 3}});
  uitest::DoubleClickAt(&m_list, Centre(0));
  uitest::Drain();
  ASSERT_EQ(m_page.Count(CNX_MyListBox::WM_LIST_DBLCLK), 1);
  EXPECT_EQ(m_page.Last(CNX_MyListBox::WM_LIST_DBLCLK)->wParam, kListID);

  uitest::ClickAt(&m_list, Centre(2), uitest::Button::Right);
  uitest::Drain();
  EXPECT_EQ(m_list.FirstSelected(), 2);
  ASSERT_EQ(m_page.Count(CNX_MyListBox::WM_LIST_RCLICK), 1);
  EXPECT_EQ(m_page.Last(CNX_MyListBox::WM_LIST_RCLICK)->wParam, kListID);
  EXPECT_EQ(m_list.GetLastClickPoint(), Centre(2));

  // Pressed on one entry, released on another: no menu.
  uitest::MouseDown(&m_list, Centre(0), uitest::Button::Right);
  uitest::MouseUp(&m_list, Centre(1), uitest::Button::Right);
  uitest::Drain();
  EXPECT_EQ(m_page.Count(CNX_MyListBox::WM_LIST_RCLICK), 1);
}

TEST_F(MyListBox, SelectionHelpersInBothModes) {
  Make(0, {{"a", 0}, {"b", 0}, {"c", 0}});
  m_list.Select(2, TRUE);
  EXPECT_EQ(m_list.GetFirstSelected(), 2);
  // In this single-selection list, deselecting entry 1 clears the selection even though 2 was the
  // selected one. In the multiple-selection list below only the named entry is dropped, and -1
  // clears them all.
  m_list.Select(1, FALSE);
  EXPECT_EQ(m_list.GetFirstSelected(), -1);

  CNX_MyListBox multi;
  ASSERT_TRUE(multi.Create(WS_CHILD | WS_VISIBLE | LBS_MULTIPLESEL | LBS_HASSTRINGS, CRect(220, 10, 290, 100), &m_page,
                           78));
  for (const char* s : {"x", "y", "z"}) multi.AddString(s);
  multi.SelectEntry(2, TRUE);
  multi.SelectEntry(1, TRUE);
  // Entries were selected in the order 2, 1; the result is the lowest index, not the earliest
  // choice.
  EXPECT_EQ(multi.FirstSelected(), 1);
  EXPECT_EQ(multi.GetSelCount(), 2);
  multi.SelectEntry(1, FALSE);
  EXPECT_EQ(multi.FirstSelected(), 2);
  multi.SelectEntry(-1, TRUE);
  EXPECT_EQ(multi.GetSelCount(), 0);
  EXPECT_EQ(multi.FirstSelected(), -1);
  EXPECT_TRUE(multi.GetExStyle() & WS_EX_CLIENTEDGE);
}

TEST_F(MyListBox, NewEditStyleDiscardsTheBoxAndResetEmpties) {
  Make(0, {{"a", 0}});
  m_list.SelectEntry(0, TRUE);
  m_list.StartEdit();
  uitest::Key(m_list.GetEditBox(), VK_RETURN);
  uitest::Drain();
  ASSERT_NE(m_list.GetEditBox(), nullptr);
  // An ended edit leaves the box in existence with its old style, so a new style has to discard
  // it; the next StartEdit then makes another.
  m_list.SetEditStyle(ES_UPPERCASE);
  EXPECT_EQ(m_list.GetEditBox(), nullptr);
  m_list.SelectEntry(0, TRUE);
  m_list.StartEdit();
  ASSERT_NE(m_list.GetEditBox(), nullptr);
  EXPECT_TRUE(m_list.GetEditBox()->GetStyle() & ES_UPPERCASE);
  uitest::Key(m_list.GetEditBox(), VK_ESCAPE);
  uitest::Drain();
  m_list.ResetContent();
  EXPECT_EQ(m_list.GetCount(), 0);
  EXPECT_EQ(m_list.GetEditIndex(), -1);
  m_list.StartEdit();  // nothing selected: nothing happens
  EXPECT_EQ(m_list.GetEditIndex(), -1);
}

// ---- the value combo box

class ValueCombo : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_host.Open(200, 200));
    ASSERT_TRUE(m_combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(10, 10, 150, 150), &m_host, 5));
  }
  CTestHost m_host;
  CNX_ComboBox m_combo;
};

TEST_F(ValueCombo, SelectsByValue) {
  EXPECT_EQ(m_combo.AddItem("Level 1", 11), 0);
  EXPECT_EQ(m_combo.AddItem("Level 2", -4), 1);
  EXPECT_EQ(m_combo.AddItem("Level 3", 11), 2);
  EXPECT_EQ(m_combo.SelectItemData(-4), 1);
  EXPECT_EQ(m_combo.GetCurSel(), 1);
  EXPECT_EQ(m_combo.GetSelectedItemData(), -4);
  // Two items carry 11; the search takes the first, index 0.
  EXPECT_EQ(m_combo.SelectItemData(11), 0);
  EXPECT_EQ(m_combo.SelectItemData(99), -1);
  EXPECT_EQ(m_combo.GetCurSel(), -1);
  // CB_ERR is -1, so a stored value of -1 couldn't be told from no selection here.
  EXPECT_EQ(m_combo.GetSelectedItemData(), CB_ERR);
  EXPECT_TRUE(m_combo.GetExStyle() & WS_EX_CLIENTEDGE);
}

}  // namespace
