// The in-place list-cell editors: how each begins over a cell, how it ends
// (commit, cancel, focus lost), the end-of-label-edit notification it sends
// and where, and the input rules of the text, number and address editors.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/widgets/ColorPopup.h"
#include "editor/widgets/InPlaceColorButtonEx.h"
#include "editor/widgets/InPlaceComboBox.h"
#include "editor/widgets/InPlaceComboEx.h"
#include "editor/widgets/InPlaceEdit.h"
#include "editor/widgets/InPlaceEditEx.h"
#include "editor/widgets/InPlaceIPEdit.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// The list and the editor have different identifiers so that a test can tell which one a
// notification carries. The per-edit editors send their own, 602, in wParam, while the shared ones
// send the list's, 601, and keep 602 for idFrom.
constexpr UINT ID_EDITED_LIST = 601;
constexpr UINT ID_EDITOR = 602;
constexpr UINT ID_SPARE = 603;

// One end-of-label-edit notification as it arrived.
struct EndEdit {
  WPARAM wParam;
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
  // Tells which fields hold the result: LVIF_TEXT from the text editors and the shared list,
  // LVIF_TEXT with LVIF_PARAM from the per-edit list, and LVIF_PARAM alone from the colour button.
  UINT mask;
  int item;
  int subItem;
  // A copy of the text, so it can still be checked once the editor and its buffer are gone.
  std::string text;
  // Keeps a null text pointer apart from an empty string, as both leave "" in text.
  bool hasText;
  // The length the sender put in cchTextMax. The shared text editor counts without the terminator,
  // so "Alpha" gives 5.
  int textLength;
  LPARAM lParam;
};

// Reads the notification as an NMLVDISPINFO, which holds for LVN_ENDLABELEDIT and not for every
// WM_NOTIFY, so callers test the code first. It must run while the message is being handled, since
// the structure belongs to the sender. The initialisers follow the order of the fields in EndEdit,
// so a field moved there has to move here too.
EndEdit Capture(WPARAM w, LPARAM l) {
  auto* info = reinterpret_cast<NMLVDISPINFO*>(l);
  EndEdit e{w,
            info->hdr.hwndFrom,
            info->hdr.idFrom,
            info->hdr.code,
            info->item.mask,
            info->item.iItem,
            info->item.iSubItem,
            info->item.pszText ? info->item.pszText : "",
            info->item.pszText != nullptr,
            info->item.cchTextMax,
            info->item.lParam};
  return e;
}

// A report list that records the end-of-edit notifications it receives
// and may act on them.
class RecordingList : public CListCtrl {
 public:
  // Takes the end-of-edit notification for itself and passes the rest to CListCtrl.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr && hdr->code == LVN_ENDLABELEDIT) {
      // Recorded before the callback runs, so that onEnd already counts the present notification:
      // during the first one ends.size() is 1.
      ends.push_back(Capture(wParam, lParam));
      // Runs inside the notification, while the editor that sent it is still finishing. A test can
      // begin another edit from here.
      if (onEnd) onEnd();
      *pResult = 0;
      return TRUE;
    }
    return CListCtrl::OnNotify(wParam, lParam, pResult);
  }
  // In order of arrival. Tests that loop over cases clear it before each one, so that a size of 1
  // means one report for that case.
  std::vector<EndEdit> ends;
  std::function<void()> onEnd;
};

// A host window with a two-column report list and a spare edit box beside it. Editors open over
// the list, and moving the focus to the spare box is how the tests make an editor lose it.
class InPlaceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the windows
    // without checking them again.
    ASSERT_TRUE(host.Open(420, 260));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, CRect(10, 10, 310, 210), &host, ID_EDITED_LIST));
    // The first column is 120 wide, so the second starts at x = 120, which is also the left edge
    // of the cell rectangle below.
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 120);
    list.InsertColumn(1, "Value", LVCFMT_LEFT, 120);
    ASSERT_TRUE(spare.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(320, 10, 410, 30), &host, ID_SPARE));
    uitest::Drain();
  }
  // The shared editors outlive a single edit, so they are deleted here and the next test starts
  // with new objects and no state from this one. TearDown also runs after a failed assertion.
  void TearDown() override {
    CInPlaceEditEx::DeleteShared();
    CInPlaceComboEx::DeleteShared();
    CInPlaceColorButtonEx::DeleteShared();
  }

  // Declared first and so destroyed last, after the list and the spare box that are its children.
  CTestHost host;
  RecordingList list;
  CEdit spare;  // somewhere else for the focus to go
  const CRect cell{120, 20, 200, 38};
};

}  // namespace

// ---------------------------------------------------------------------------
// Per-edit text editor

TEST_F(InPlaceFixture, TextEditorBeginsWithItsTextSelected) {
  // Nothing in the test deletes the editor: it deletes itself when its window closes. The pointer
  // is good only until the edit ends.
  auto* edit = new CInPlaceEdit(&list, cell, 0, ID_EDITOR, 3, 1, "Cam 1");
  ASSERT_TRUE(edit->m_hWnd);
  EXPECT_EQ(uitest::Text(edit), CString("Cam 1"));
  EXPECT_EQ(CWnd::GetFocus(), edit);
  int start = -1, end = -1;
  // "Cam 1" has five characters, so a selection from 0 to 5 covers all of it and the first key
  // typed replaces it.
  edit->GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 5);
  const DWORD style = edit->GetStyle();
  EXPECT_TRUE(style & WS_BORDER);
  EXPECT_TRUE(style & ES_AUTOHSCROLL);
  EXPECT_EQ(edit->GetFont(), list.GetFont());
  // Kept before the focus leaves, because the object is gone afterwards and only the handle can
  // still be asked about.
  const HWND h = edit->m_hWnd;
  spare.SetFocus();
  uitest::Drain();
  EXPECT_FALSE(IsWindow(h));  // closed and deleted
}

TEST_F(InPlaceFixture, AReaderFollowsTheFocusIntoAnInPlaceEditorAndBackToTheCell) {
  list.InsertItem(0, "Cam 1");
  list.SetItemText(0, 1, "Video");
  // The per-edit list takes texts and values as two arrays matched by index, while the shared list
  // takes a string list without values. Both offer the same two choices here.
  CStringArray texts;
  CDWordArray data;
  for (const char* t : {"Audio", "Video"}) texts.Add(t);
  for (DWORD v : {1u, 2u}) data.Add(v);
  CStringList choices;
  for (const char* t : {"Audio", "Video"}) choices.AddTail(t);
  // Each editor begun over the cell, with what a reader hears as the
  // keyboard goes in: its role and name, then the value it holds.
  const struct {
    const char* name;
    // Gives null when a shared editor cannot begin, which the assertion in the loop catches before
    // the window handle is used.
    std::function<CWnd*()> begin;
    const char* focusLine;
    const char* role;
    const char* value;
  } cases[] = {
      {"per edit text", [this]() -> CWnd* { return new CInPlaceEdit(&list, cell, 0, ID_EDITOR, 0, 1, "Video"); },
       "Focus EditableText ''", "EditableText", "Video"},
      {"shared text",
       [this]() -> CWnd* {
         CInPlaceEditEx* shared = CInPlaceEditEx::GetShared();
         return shared->BeginEdit(WS_VISIBLE | WS_BORDER, 0, cell, &list, ID_EDITOR, 0, 1, "Video") ? shared : nullptr;
       },
       "Focus EditableText ''", "EditableText", "Video"},
      {"per edit list",
       [&, this]() -> CWnd* {
         return new CInPlaceComboBox(&list, cell, 0, ID_EDITOR, 0, 1, texts, data, "Video");
       },
       "Focus ComboBox 'Video'", "ComboBox", "Video"},
      {"shared list",
       [&, this]() -> CWnd* {
         CInPlaceComboEx* shared = CInPlaceComboEx::GetShared();
         // The starting choice comes from index 1, "Video", as the initial text is empty.
         return shared->BeginEdit(WS_VISIBLE | CBS_DROPDOWNLIST, cell, &list, ID_EDITOR, 0, 1, choices, "", 1)
                    ? shared
                    : nullptr;
       },
       "Focus ComboBox 'Video'", "ComboBox", "Video"},
      {"shared colour",
       [this]() -> CWnd* {
         CInPlaceColorButtonEx* shared = CInPlaceColorButtonEx::GetShared();
         // The button has no caption, so its name is empty and the colour is heard as its value:
         // RGB(1, 2, 3) gives "red 1, green 2, blue 3".
         return shared->BeginEdit(WS_VISIBLE, cell, &list, ID_EDITOR, 0, 1, RGB(1, 2, 3)) ? shared : nullptr;
       },
       "Focus PushButton ''", "PushButton", "red 1, green 2, blue 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives the row the list's item focus, so that when the keyboard comes back to the list there
    // is an item, "Cam 1", for the reader to name.
    list.SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    list.SetFocus();
    uitest::Drain();
    // Starts listening only after the list's own focus change has been drained, so the recorded
    // lines belong to the editor.
    uitest::AccessibleEvents events;
    CWnd* edit = c.begin();
    ASSERT_TRUE(edit && edit->m_hWnd);
    const HWND h = edit->m_hWnd;
    uitest::Drain();
    EXPECT_TRUE(events.Saw(c.focusLine)) << ::testing::PrintToString(events.Lines());
    {
      // The node pointers below point into this tree, so it has to live as long as they are used.
      const uitest::AccessibleNode tree = uitest::ReadAccessible(&list);
      const uitest::AccessibleNode* editor = uitest::FindAccessible(tree, c.role);
      ASSERT_TRUE(editor) << uitest::DumpAccessible(tree);
      EXPECT_EQ(editor->value, c.value);
      EXPECT_TRUE(editor->Has("focused"));
      // The list's rows have the role TreeItem. The row stays the list's focused item during the
      // edit, yet it must not be announced as focused while the editor has the keyboard.
      for (const uitest::AccessibleNode* item : uitest::FindAllAccessible(tree, "TreeItem"))
        EXPECT_FALSE(item->Has("focused")) << item->name << ": the keyboard is in the editor";
    }
    // Without this the line looked for after Return could be one left from before the edit ended.
    events.Clear();
    uitest::Key(edit, VK_RETURN);
    uitest::Drain();
    EXPECT_FALSE(IsWindow(h));
    EXPECT_TRUE(events.Saw("Focus TreeItem 'Cam 1'")) << ::testing::PrintToString(events.Lines());
    const uitest::AccessibleNode tree = uitest::ReadAccessible(&list);
    EXPECT_FALSE(uitest::FindAccessible(tree, c.role)) << uitest::DumpAccessible(tree);
  }
}

// Each case opens a new editor over "Cam 1", types "Cam 2" and ends with one key. The initial text
// starts selected, so typing replaces it instead of adding to it.
TEST_F(InPlaceFixture, TextEditorEndingKeys) {
  const struct {
    UINT key;
    UINT mods;
    const char* reported;
  } cases[] = {
      {VK_RETURN, 0, "Cam 2"},
      {VK_TAB, 0, "Cam 2"},
      {VK_ESCAPE, 0, "Cam 1"},  // the initial text, not an empty one
      {VK_DOWN, MK_CONTROL, "Cam 2"},
      {VK_NEXT, MK_CONTROL, "Cam 2"},
  };
  for (const auto& c : cases) {
    list.ends.clear();
    auto* edit = new CInPlaceEdit(&list, cell, 0, ID_EDITOR, 4, 1, "Cam 1");
    const HWND h = edit->m_hWnd;
    uitest::Type(edit, "Cam 2");
    uitest::Key(edit, c.key, c.mods);
    uitest::Drain();
    // The ending key also moves the focus to the list, and loss of focus ends an edit by itself. A
    // count of one shows that the two together report once.
    ASSERT_EQ(list.ends.size(), 1u) << c.key;
    const EndEdit& e = list.ends[0];
    EXPECT_EQ(e.code, LVN_ENDLABELEDIT);
    EXPECT_EQ(e.wParam, ID_EDITOR);
    // The window is gone by now, so the handle is only compared as a value.
    EXPECT_EQ(e.hwndFrom, h);
    EXPECT_EQ(e.idFrom, ID_EDITOR);
    EXPECT_EQ(e.mask, LVIF_TEXT);
    EXPECT_EQ(e.item, 4);
    EXPECT_EQ(e.subItem, 1);
    EXPECT_EQ(e.text, c.reported) << c.key;
    EXPECT_EQ(CWnd::GetFocus(), &list);
    EXPECT_FALSE(IsWindow(h));
  }
}

// An owner set on the editor receives the notification in place of the list, which must then see
// nothing. The text was not changed, and leaving the editor still reports it.
TEST_F(InPlaceFixture, TextEditorReportsToItsOwnerWhenItHasOne) {
  std::vector<EndEdit> atHost;
  // The list tells its parent of its paints too (custom draw): only the
  // end of the edit is recorded.
  host.Handle(WM_NOTIFY, [&atHost](WPARAM w, LPARAM l) -> LRESULT {
    if (reinterpret_cast<NMHDR*>(l)->code == LVN_ENDLABELEDIT) atHost.push_back(Capture(w, l));
    return 0;
  });
  auto* edit = new CInPlaceEdit(&list, cell, 0, ID_EDITOR, 0, 0, "x");
  edit->SetOwner(&host);
  spare.SetFocus();
  uitest::Drain();
  ASSERT_EQ(atHost.size(), 1u);
  EXPECT_EQ(atHost[0].text, "x");
  EXPECT_TRUE(list.ends.empty());
}

// The editor starts 30 wide and empty. It widens to the right as text is typed, with its left edge
// fixed, and stops at the right edge of the list's client area.
TEST_F(InPlaceFixture, TextEditorGrowsWithItsTextWithinTheList) {
  auto* edit = new CInPlaceEdit(&list, CRect(120, 20, 150, 38), 0, ID_EDITOR, 0, 1, "");
  CRect before;
  edit->GetWindowRect(&before);
  uitest::Type(edit, "Studio");
  CRect after;
  edit->GetWindowRect(&after);
  EXPECT_GT(after.Width(), before.Width());
  EXPECT_EQ(after.left, before.left);
  uitest::Type(edit, " camera number forty-two in the far corner");
  edit->GetWindowRect(&after);
  CRect client;
  list.GetClientRect(&client);
  // GetWindowRect gives screen coordinates, so the client rectangle has to be converted before the
  // edges can be compared.
  list.ClientToScreen(&client);
  EXPECT_EQ(after.right, client.right);
  spare.SetFocus();
  uitest::Drain();
}

// ---------------------------------------------------------------------------
// Per-edit address editor

TEST(InPlaceIPEditRules, AddressesByTheValidationFlags) {
  const struct {
    UINT flags;
    const char* text;
    bool valid;
    const char* result;
  } cases[] = {
      {IPEDIT_CHECK_ADDRESS | IPEDIT_WITH_PORT, "10.0.0.1:8080", true, "10.0.0.1:8080"},
      {IPEDIT_CHECK_ADDRESS | IPEDIT_WITH_PORT, "10.0.0.01:080", true, "10.0.0.1:80"},
      {IPEDIT_CHECK_ADDRESS | IPEDIT_WITH_PORT, "1.2.3.4:65535", true, "1.2.3.4:65535"},
      {IPEDIT_CHECK_ADDRESS | IPEDIT_WITH_PORT, "1.2.3.4:1", true, "1.2.3.4:1"},
      {IPEDIT_CHECK_ADDRESS | IPEDIT_WITH_PORT, "10.0.0.1", false, ""},
      {IPEDIT_CHECK_ADDRESS | IPEDIT_WITH_PORT, "1.2.3.4:0", false, ""},
      {IPEDIT_CHECK_ADDRESS | IPEDIT_WITH_PORT, "1.2.3.4:65536", false, ""},
      {IPEDIT_CHECK_ADDRESS | IPEDIT_WITH_PORT, "256.0.0.1:80", false, ""},
      {IPEDIT_CHECK_ADDRESS, "192.168.1.20", true, "192.168.1.20"},
      {IPEDIT_CHECK_ADDRESS, "192.168.1.20:99", true, "192.168.1.20"},  // the port is dropped
      {IPEDIT_CHECK_ADDRESS, "1.2.3.4 rack", true, "1.2.3.4"},
      {IPEDIT_CHECK_ADDRESS, "0.0.0.0", true, "0.0.0.0"},
      {IPEDIT_CHECK_ADDRESS, "255.255.255.255", true, "255.255.255.255"},
      {IPEDIT_CHECK_ADDRESS, "1.2.3", false, ""},
      {IPEDIT_CHECK_ADDRESS, "-1.2.3.4", false, ""},
      {IPEDIT_CHECK_ADDRESS, "1.2.3.256", false, ""},
      {IPEDIT_CHECK_ADDRESS, "", false, ""},
      {IPEDIT_CHECK_ADDRESS, "host.example", false, ""},
      {0, "anything at all", true, "anything at all"},
      {IPEDIT_WITH_PORT, "no check without bit 0", true, "no check without bit 0"},
  };
  for (const auto& c : cases) {
    CString result;
    EXPECT_EQ(CInPlaceIPEdit::NormaliseAddress(c.flags, c.text, result), c.valid) << c.flags << " " << c.text;
    // For a refused address only the return value counts; the result string is not compared.
    if (c.valid) {
      EXPECT_EQ(result, CString(c.result)) << c.text;
    }
  }
}

// Leaving the editor with 300 as the last number, above 255, shows the message, sends no
// notification and puts the focus back in the editor. Once the address is corrected the same
// editor ends normally.
TEST_F(InPlaceFixture, InvalidAddressKeepsTheEditorOpen) {
  auto* edit = new CInPlaceIPEdit(&list, cell, 0, IPEDIT_CHECK_ADDRESS | IPEDIT_WITH_PORT, ID_EDITOR, 2, 1, "");
  uitest::Type(edit, "10.1.1.300:80");
  {
    // Has to be in place before the focus moves, because the message box comes up as a result of
    // that move and waits for an answer. The block ends the script once the box has been dealt
    // with.
    uitest::ModalScript script;
    script.MessageBox("", kInvalidIPAddressText, IDOK);
    spare.SetFocus();
    uitest::Drain(20);
  }
  EXPECT_TRUE(list.ends.empty());
  ASSERT_TRUE(IsWindow(edit->m_hWnd));
  uitest::Drain(20);
  EXPECT_EQ(CWnd::GetFocus(), edit);
  EXPECT_STREQ(kInvalidIPAddressText,
               "Invalid IP Address format.  Please make sure your address is in either a.b.c.d format, or a.b.c.d:p "
               "format, where a.b.c.d is the IP address with a, b, c, and d being integers between 0 and 255 and p "
               "being an integer port number between 1 and 65535");

  // Finds the editor by its identifier among the list's controls. The port 0080 is reported as 80.
  uitest::Retype(list, ID_EDITOR, "10.1.1.30:0080");
  uitest::Key(edit, VK_RETURN);
  uitest::Drain();
  ASSERT_EQ(list.ends.size(), 1u);
  EXPECT_EQ(list.ends[0].text, "10.1.1.30:80");
  EXPECT_EQ(list.ends[0].item, 2);
}

// ---------------------------------------------------------------------------
// Per-edit drop-down list

TEST_F(InPlaceFixture, ComboListsChoicesByTheirValues) {
  // The choices are added by name and listed by value: 0, 1, 2, 2, 3 puts "Off" first and "High"
  // last. The two with value 2 keep the order they were added in, "Mid" before "Mid 2".
  CStringArray texts;
  CDWordArray data;
  const struct {
    const char* text;
    DWORD value;
  } choices[] = {{"High", 3}, {"Low", 1}, {"Mid", 2}, {"Mid 2", 2}, {"Off", 0}};
  for (const auto& c : choices) {
    texts.Add(c.text);
    data.Add(c.value);
  }
  auto* combo = new CInPlaceComboBox(&list, cell, CBS_SORT, ID_EDITOR, 5, 1, texts, data, "mi");
  ASSERT_TRUE(combo->m_hWnd);
  // CBS_SORT was passed in and must be removed, since sorting by text would undo the order by
  // value.
  EXPECT_FALSE(combo->GetStyle() & CBS_SORT);
  // The low two bits of the style hold the kind of combo box, and CBS_DROPDOWNLIST is both of them
  // set.
  EXPECT_EQ(combo->GetStyle() & 3, CBS_DROPDOWNLIST);
  const char* order[] = {"Off", "Low", "Mid", "Mid 2", "High"};
  const DWORD values[] = {0, 1, 2, 2, 3};
  ASSERT_EQ(combo->GetCount(), 5);
  for (int i = 0; i < 5; ++i) {
    CString text;
    combo->GetLBText(i, text);
    EXPECT_EQ(text, CString(order[i]));
    EXPECT_EQ(combo->GetItemData(i), values[i]);
  }
  // "mi" matches without regard to case. Both "Mid" and "Mid 2" begin with it, and the earlier
  // one, at index 2, is taken.
  EXPECT_EQ(combo->GetCurSel(), 2);  // the first text beginning with the initial one
  EXPECT_GE(combo->GetDroppedWidth(), 40);
  EXPECT_EQ(CWnd::GetFocus(), combo);

  const HWND h = combo->m_hWnd;
  combo->SetCurSel(4);
  spare.SetFocus();
  uitest::Drain();
  ASSERT_EQ(list.ends.size(), 1u);
  EXPECT_EQ(list.ends[0].mask, LVIF_TEXT | LVIF_PARAM);
  EXPECT_EQ(list.ends[0].text, "High");
  // The value of the choice, not its position: "High" is at index 4 and has the value 3.
  EXPECT_EQ(list.ends[0].lParam, 3);
  EXPECT_EQ(list.ends[0].hwndFrom, h);
  EXPECT_EQ(list.ends[0].wParam, ID_EDITOR);
  EXPECT_FALSE(IsWindow(h));
}

// The values rise in the order the texts are added, so index 2 is "Three" with value 3. Escape
// discards the selection made after opening. For "None", which is not in the list, it reports that
// text with 0 even though "Three" had been selected.
TEST_F(InPlaceFixture, ComboEndingKeysAndNoChoice) {
  CStringArray texts;
  CDWordArray data;
  for (const char* t : {"One", "Two", "Three"}) texts.Add(t);
  for (DWORD v : {1u, 2u, 3u}) data.Add(v);
  const struct {
    UINT key;
    const char* initial;
    int select;
    const char* text;
    LPARAM value;
  } cases[] = {
      {VK_RETURN, "Two", 2, "Three", 3},
      {VK_TAB, "Two", 0, "One", 1},
      {VK_ESCAPE, "Two", 2, "Two", 2},    // the initial choice comes back
      {VK_ESCAPE, "None", 2, "None", 0},  // nothing chosen: the initial text and 0
  };
  for (const auto& c : cases) {
    list.ends.clear();
    auto* combo = new CInPlaceComboBox(&list, cell, 0, ID_EDITOR, 1, 1, texts, data, c.initial);
    combo->SetCurSel(c.select);
    uitest::Key(combo, c.key);
    uitest::Drain();
    ASSERT_EQ(list.ends.size(), 1u) << c.key << " " << c.initial;
    EXPECT_EQ(list.ends[0].text, c.text) << c.key << " " << c.initial;
    EXPECT_EQ(list.ends[0].lParam, c.value) << c.key << " " << c.initial;
  }
}

// ---------------------------------------------------------------------------
// Shared text and number editor

TEST_F(InPlaceFixture, SharedTextEditorIsOneObjectMadeOnce) {
  // The object stays while its window comes and goes: each edit creates a window and destroys it
  // at the end. The handle is therefore kept for each edit, while the pointer stays good until
  // DeleteShared.
  CInPlaceEditEx* a = CInPlaceEditEx::GetShared();
  EXPECT_EQ(GetInPlaceEditEx(), a);
  EXPECT_EQ(CInPlaceEditEx::GetShared(), a);
  EXPECT_STREQ(CInPlaceEditEx::kDefaultForbidden, "/\\,~.!?{}[]|%#@*&^`=+<>;:$()");
  EXPECT_STREQ(CInPlaceEditEx::kAllowedDigits, "0123456789");
  ASSERT_TRUE(a->BeginEdit(WS_VISIBLE | WS_BORDER, 0, cell, &list, ID_EDITOR, 1, 0, "Alpha"));
  const HWND first = a->m_hWnd;
  // The limit of a text edit; a number edit takes its limit from its maximum instead.
  EXPECT_EQ(a->GetLimitText(), 20u);
  EXPECT_EQ(uitest::Text(a), CString("Alpha"));
  EXPECT_EQ(CWnd::GetFocus(), a);
  uitest::Key(a, VK_RETURN);
  uitest::Drain();
  ASSERT_EQ(list.ends.size(), 1u);
  const EndEdit& e = list.ends[0];
  // Unlike the per-edit editor, the shared one names the list as the sender, in both wParam and
  // hwndFrom, and only idFrom carries the editor's identifier.
  EXPECT_EQ(e.wParam, ID_EDITED_LIST);  // the list's own identifier
  EXPECT_EQ(e.hwndFrom, list.m_hWnd);
  EXPECT_EQ(e.idFrom, ID_EDITOR);
  EXPECT_EQ(e.mask, LVIF_TEXT);
  EXPECT_EQ(e.text, "Alpha");
  EXPECT_EQ(e.textLength, 5);
  EXPECT_FALSE(IsWindow(first));
  // The next edit makes the window again on the same object.
  ASSERT_TRUE(a->BeginEdit(WS_VISIBLE | WS_BORDER, 0, cell, &list, ID_EDITOR, 2, 0, "Beta"));
  EXPECT_EQ(CInPlaceEditEx::GetShared(), a);
  EXPECT_TRUE(a->m_hWnd);
  spare.SetFocus();
  uitest::Drain();
  CInPlaceEditEx::DeleteShared();
  // Only checked for not being null: a new object may get the address of the deleted one, so
  // comparing pointers would prove nothing.
  EXPECT_NE(CInPlaceEditEx::GetShared(), nullptr);
}

TEST_F(InPlaceFixture, SharedTextEditorRefusesForbiddenCharacters) {
  CInPlaceEditEx* edit = CInPlaceEditEx::GetShared();
  ASSERT_TRUE(edit->BeginEdit(WS_VISIBLE | WS_BORDER, 0, cell, &list, ID_EDITOR, 0, 1, ""));
  // The count runs on from earlier tests, so the checks compare differences.
  const int beeps = BeepCount();
  // "/", "." and ":" are refused one by one with a beep each, while the space is allowed, which
  // leaves "abcd e" and three beeps.
  uitest::Type(edit, "a/b.c:d e");
  EXPECT_EQ(uitest::Text(edit), CString("abcd e"));
  EXPECT_EQ(BeepCount(), beeps + 3);
  uitest::Key(edit, VK_BACK);  // always passes, without a beep
  EXPECT_EQ(uitest::Text(edit), CString("abcd "));
  EXPECT_EQ(BeepCount(), beeps + 3);
  // The caller's own set replaces the default one.
  spare.SetFocus();
  uitest::Drain();
  ASSERT_TRUE(edit->BeginEdit(WS_VISIBLE | WS_BORDER, 0, cell, &list, ID_EDITOR, 0, 1, "", "xyz"));
  // With "xyz" as the set, "/" and "." are now allowed and x, y and z are not, which leaves the
  // three characters "w/.".
  uitest::Type(edit, "wx/y.z");
  EXPECT_EQ(uitest::Text(edit), CString("w/."));
  // None of these 26 characters is forbidden, but only 17 fit beside the three already there under
  // the limit of 20.
  uitest::Type(edit, "0123456789abcdefghijklmnop");
  EXPECT_EQ(uitest::Text(edit).GetLength(), 20);
}

TEST_F(InPlaceFixture, SharedNumberEditorKeepsItsRange) {
  CInPlaceEditEx* edit = CInPlaceEditEx::GetShared();
  ASSERT_TRUE(edit->BeginEdit(WS_VISIBLE | WS_BORDER, ES_NUMBER, cell, &list, ID_EDITOR, 0, 1, "50", nullptr, 5, 10000));
  EXPECT_TRUE(edit->IsNumeric());
  // The number of digits in the maximum, 10000.
  EXPECT_EQ(edit->GetLimitText(), 5u);
  // Letters and signs beep and stay out.
  const int beeps = BeepCount();
  uitest::Type(edit, "a-");
  EXPECT_EQ(BeepCount(), beeps + 2);
  EXPECT_EQ(uitest::Text(edit), CString("50"));
  // Every change is clamped at once, whether typed or set.
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {{"20000", "10000"}, {"9999", "9999"}, {"3", "5"}, {"", "5"}, {"-7", "5"}, {"10000", "10000"}};
  for (const auto& c : cases) {
    // Setting the text goes through the same clamping as typing: 20000 comes down to 10000, while
    // 3, an empty text and -7 come up to the minimum of 5.
    edit->SetWindowText(c.text);
    EXPECT_EQ(uitest::Text(edit), CString(c.shown)) << c.text;
  }
  edit->SetSel(0, -1);
  // The 7 is already in the range of 5 to 10000, so it stays as typed and the 0 makes it 70. As
  // each change is clamped at once, a first digit below 5 would turn into 5 before the next key.
  uitest::Type(edit, "70");
  EXPECT_EQ(uitest::Text(edit), CString("70"));
  uitest::Type(edit, "000");  // 70000 is above the maximum
  EXPECT_EQ(uitest::Text(edit), CString("10000"));
  edit->SetSel(0, -1);
  uitest::Key(edit, VK_BACK);  // emptied: the minimum
  EXPECT_EQ(uitest::Text(edit), CString("5"));
  spare.SetFocus();
  uitest::Drain();
  ASSERT_EQ(list.ends.size(), 1u);
  EXPECT_EQ(list.ends[0].text, "5");
}

// Escape reports the initial text whatever was typed, and so does Return on an emptied editor.
// Only Return with some text reports what was typed.
TEST_F(InPlaceFixture, SharedTextEditorCancelAndEmptyReportTheInitialText) {
  CInPlaceEditEx* edit = CInPlaceEditEx::GetShared();
  const struct {
    const char* typed;
    UINT key;
    const char* reported;
  } cases[] = {{"Other", VK_ESCAPE, "Start"}, {"", VK_RETURN, "Start"}, {"Other", VK_RETURN, "Other"}};
  for (const auto& c : cases) {
    list.ends.clear();
    ASSERT_TRUE(edit->BeginEdit(WS_VISIBLE | WS_BORDER, 0, cell, &list, ID_EDITOR, 0, 1, "Start"));
    // The initial text is removed explicitly, because the case that types nothing would otherwise
    // still hold "Start" and not test an empty editor.
    edit->SetSel(0, -1);
    edit->Clear();
    uitest::Type(edit, c.typed);
    uitest::Key(edit, c.key);
    uitest::Drain();
    ASSERT_EQ(list.ends.size(), 1u) << c.typed;
    EXPECT_EQ(list.ends[0].text, c.reported) << c.typed << " " << c.key;
    EXPECT_EQ(list.ends[0].textLength, static_cast<int>(std::string(c.reported).size()));
  }
}

TEST_F(InPlaceFixture, SharedEditorPasteGoesInWholeOrNotAtAll) {
  CInPlaceEditEx* edit = CInPlaceEditEx::GetShared();
  // Fills the clipboard through the spare box without giving it the focus, since that would end
  // the edit under test.
  auto copy = [this](const char* text) {
    spare.SetWindowText(text);
    spare.SetSel(0, -1);
    spare.Copy();
  };
  ASSERT_TRUE(edit->BeginEdit(WS_VISIBLE | WS_BORDER, 0, cell, &list, ID_EDITOR, 0, 1, "ab"));
  // Puts the caret after "ab", so an accepted paste adds to the text: "cd" gives "abcd".
  edit->SetSel(2, 2);
  const int beeps = BeepCount();
  copy("c/d");
  edit->Paste();
  EXPECT_EQ(uitest::Text(edit), CString("ab"));
  copy("cd");
  edit->Paste();
  EXPECT_EQ(uitest::Text(edit), CString("abcd"));
  copy("x;y");
  // The keyboard route follows the same rule as a direct call to Paste: one forbidden character
  // refuses the whole text.
  uitest::Key(edit, 'V', MK_CONTROL);
  EXPECT_EQ(uitest::Text(edit), CString("abcd"));
  EXPECT_EQ(BeepCount(), beeps);  // a refused paste is silent

  spare.SetFocus();
  uitest::Drain();
  ASSERT_TRUE(edit->BeginEdit(WS_VISIBLE | WS_BORDER, ES_NUMBER, cell, &list, ID_EDITOR, 0, 1, "1", nullptr, 0, 90000));
  edit->SetSel(1, 1);
  // The digit is not taken on its own: the result stays "1" and does not become "12".
  copy("2x");
  edit->Paste();
  EXPECT_EQ(uitest::Text(edit), CString("1"));
  copy("234");
  edit->Paste();
  EXPECT_EQ(uitest::Text(edit), CString("1234"));
}

// The first edit's notification begins a second edit on the same shared object. The close that
// finishes the first must not take down the window just made for the second.
TEST_F(InPlaceFixture, AnEditBegunFromTheNotificationStaysOpen) {
  CInPlaceEditEx* edit = CInPlaceEditEx::GetShared();
  list.onEnd = [this, edit] {
    // Only the first end begins another edit; without the test, the end of "Next" would open a
    // third.
    if (list.ends.size() == 1)
      edit->BeginEdit(WS_VISIBLE | WS_BORDER, 0, CRect(120, 40, 200, 58), &list, ID_EDITOR, 1, 1, "Next");
  };
  ASSERT_TRUE(edit->BeginEdit(WS_VISIBLE | WS_BORDER, 0, cell, &list, ID_EDITOR, 0, 1, "First"));
  uitest::Key(edit, VK_RETURN);
  uitest::Drain();
  ASSERT_EQ(list.ends.size(), 1u);
  ASSERT_TRUE(edit->m_hWnd);  // the close was for the edit that ended
  EXPECT_EQ(uitest::Text(edit), CString("Next"));
  // The editor must have the focus before the spare box takes it, as the second edit ends by
  // losing it.
  edit->SetFocus();
  spare.SetFocus();
  uitest::Drain();
  ASSERT_EQ(list.ends.size(), 2u);
  EXPECT_EQ(list.ends[1].text, "Next");
  EXPECT_EQ(list.ends[1].item, 1);
  EXPECT_FALSE(edit->m_hWnd);
}

// ---------------------------------------------------------------------------
// Shared drop-down list

TEST_F(InPlaceFixture, SharedComboBeginsOnTheGivenChoice) {
  // A valid index decides the initial text: 1 gives "Green" and "ignored" is not used. With -1
  // nothing is selected and the given text is kept, even when it is not among the choices, as
  // "Cyan" is not.
  CStringList choices;
  for (const char* t : {"Red", "Green", "Blue"}) choices.AddTail(t);
  CInPlaceComboEx* combo = CInPlaceComboEx::GetShared();
  EXPECT_EQ(GetInPlaceComboEx(), combo);
  const struct {
    const char* initial;
    int select;
    UINT key;
    const char* initText;
    const char* reported;
  } cases[] = {
      {"ignored", 1, VK_RETURN, "Green", "Green"},
      {"Cyan", -1, VK_ESCAPE, "Cyan", "Cyan"},
      {"", -1, VK_ESCAPE, "", ""},
      {"Cyan", 2, VK_ESCAPE, "Blue", "Blue"},
  };
  for (const auto& c : cases) {
    list.ends.clear();
    ASSERT_TRUE(combo->BeginEdit(WS_VISIBLE | CBS_DROPDOWNLIST, cell, &list, ID_EDITOR, 3, 1, choices, c.initial, c.select));
    EXPECT_EQ(combo->GetInitText(), CString(c.initText));
    ASSERT_EQ(combo->GetCount(), 3);
    EXPECT_EQ(combo->GetCurSel(), c.select);
    EXPECT_EQ(CWnd::GetFocus(), combo);
    if (c.key == VK_ESCAPE) combo->SetCurSel(0);  // a change that the cancel drops
    uitest::Key(combo, c.key);
    uitest::Drain();
    ASSERT_EQ(list.ends.size(), 1u) << c.initial;
    EXPECT_EQ(list.ends[0].text, c.reported) << c.initial;
    // Text alone, without the LVIF_PARAM of the per-edit list, because these choices have no
    // values.
    EXPECT_EQ(list.ends[0].mask, LVIF_TEXT);
    EXPECT_EQ(list.ends[0].wParam, ID_EDITED_LIST);
    EXPECT_EQ(list.ends[0].idFrom, ID_EDITOR);
    EXPECT_EQ(list.ends[0].item, 3);
    EXPECT_FALSE(combo->m_hWnd);
  }
}

TEST_F(InPlaceFixture, ClosingTheSharedCombosListEndsTheEdit) {
  CStringList choices;
  for (const char* t : {"Red", "Green", "Blue"}) choices.AddTail(t);
  CInPlaceComboEx* combo = CInPlaceComboEx::GetShared();
  ASSERT_TRUE(combo->BeginEdit(WS_VISIBLE | CBS_DROPDOWNLIST, cell, &list, ID_EDITOR, 0, 1, choices, "", 0));
  combo->ShowDropDown(TRUE);
  combo->SetCurSel(2);
  // Closing the list is enough to end the edit, with no key and no move of the focus. The
  // selection is made while the list is open, so it is the one reported.
  combo->ShowDropDown(FALSE);
  uitest::Drain();
  ASSERT_EQ(list.ends.size(), 1u);
  EXPECT_EQ(list.ends[0].text, "Blue");
}

// ---------------------------------------------------------------------------
// Shared colour button

TEST_F(InPlaceFixture, SharedColourButtonReportsTheColour) {
  // Return and Tab report the colour set during the edit, and Escape the one it began with. The
  // colour travels in lParam and the text pointer stays null.
  CInPlaceColorButtonEx* button = CInPlaceColorButtonEx::GetShared();
  EXPECT_EQ(GetInPlaceColorButtonEx(), button);
  const struct {
    UINT key;
    COLORREF reported;
  } cases[] = {{VK_RETURN, RGB(0, 128, 255)}, {VK_TAB, RGB(0, 128, 255)}, {VK_ESCAPE, RGB(10, 20, 30)}};
  for (const auto& c : cases) {
    list.ends.clear();
    ASSERT_TRUE(button->BeginEdit(WS_VISIBLE, cell, &list, ID_EDITOR, 6, 2, RGB(10, 20, 30)));
    EXPECT_EQ(button->GetColor(), RGB(10, 20, 30));
    EXPECT_EQ(CWnd::GetFocus(), button);
    CString caption;
    button->GetWindowText(caption);
    EXPECT_TRUE(caption.IsEmpty());
    button->SetColor(RGB(0, 128, 255));
    uitest::Key(button, c.key);
    uitest::Drain();
    ASSERT_EQ(list.ends.size(), 1u) << c.key;
    EXPECT_EQ(list.ends[0].mask, LVIF_PARAM);
    EXPECT_EQ(static_cast<COLORREF>(list.ends[0].lParam), c.reported) << c.key;
    EXPECT_EQ(list.ends[0].item, 6);
    EXPECT_EQ(list.ends[0].subItem, 2);
    EXPECT_FALSE(list.ends[0].hasText);
    EXPECT_FALSE(button->m_hWnd);
  }
}

// The focus going to the button's own popup must not count as leaving the editor. Opening it and
// choosing a colour send nothing; the report comes when the focus leaves the button for another
// control.
TEST_F(InPlaceFixture, ChoosingInTheColourPopupKeepsTheEditGoing) {
  CInPlaceColorButtonEx* button = CInPlaceColorButtonEx::GetShared();
  ASSERT_TRUE(button->BeginEdit(WS_VISIBLE, cell, &list, ID_EDITOR, 0, 1, RGB(0, 0, 0)));
  button->OpenPopup();
  uitest::Drain(20);
  CColorPopup* popup = button->GetPopup();
  ASSERT_NE(popup, nullptr);
  // Tells the popup from other windows: true for the popup, false for the list.
  EXPECT_TRUE(CInPlaceColorButtonEx::IsColorPopup(popup));
  EXPECT_FALSE(CInPlaceColorButtonEx::IsColorPopup(&list));
  EXPECT_TRUE(list.ends.empty());
  const int cell0 = 0;
  const COLORREF chosen = CColorPopup::GetColor(cell0);
  // Ends the popup with this cell as the choice, so the popup pointer is not used after this call.
  popup->EndSelection(cell0);
  uitest::Drain(20);
  EXPECT_TRUE(list.ends.empty());
  EXPECT_EQ(button->GetColor(), chosen);
  host.SetForegroundWindow();
  uitest::Drain();
  // Puts the keyboard back on the button, since only a button that has the focus can lose it to
  // the spare box below.
  button->SetFocus();
  ASSERT_EQ(CWnd::GetFocus(), button);
  spare.SetFocus();  // leaving the button ends the edit
  uitest::Drain();
  ASSERT_EQ(list.ends.size(), 1u);
  EXPECT_EQ(static_cast<COLORREF>(list.ends[0].lParam), chosen);
}
