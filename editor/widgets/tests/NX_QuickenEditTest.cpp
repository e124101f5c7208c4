// The grids' masked cell editor: the mask rules and templates, typing with
// fixed characters, the grid's key check and end of edit, moves to the
// neighbouring cells, the completion request and the context menu.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/widgets/NX_QuickenEdit.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

constexpr UINT ID_GRID = 701;
constexpr UINT ID_ELSEWHERE = 702;

// What the grid was told at the end of an edit.
struct Finished {
  std::string text;
  BOOL cancel;
  BOOL move;
  int col;
  long row;
};

// A grid window with one current cell, answering the edit's requests.
class TestGrid : public CWnd, public CNX_QuickenGrid {
 public:
  TestGrid() {
    MapMessage(WM_QUICKEN_COMPLETE, [this](WPARAM, LPARAM l) -> LRESULT {
      auto* buffer = reinterpret_cast<char*>(l);
      offered.emplace_back(buffer);
      completionAreaEmpty = completionAreaEmpty && buffer[QUICKEN_COMPLETION_OFFSET] == '\0';
      if (std::string(buffer) == completeFrom) std::strcpy(buffer + QUICKEN_COMPLETION_OFFSET, completion.c_str());
      return 0;
    });
    MapMessage(WM_QUICKEN_MENU, [this](WPARAM, LPARAM l) -> LRESULT {
      auto* menu = reinterpret_cast<CMenu*>(l);
      ++menuRequests;
      menu->AppendMenu(MF_STRING, ID_QUICKEN_EXTRA_FIRST, "Insert Row");
      menu->AppendMenu(MF_STRING, ID_QUICKEN_EXTRA_FIRST + 1, "Delete Row");
      return 0;
    });
  }

  int GetCurrentCol() override { return col; }
  long GetCurrentRow() override { return row; }
  LPCSTR GetCurrentCellMask() override { return mask.empty() ? nullptr : mask.c_str(); }
  BOOL VerifyEditKey(int nCol, long nRow, CWnd*, UINT* pKey) override {
    verified.push_back(*pKey);
    EXPECT_EQ(nCol, col);
    EXPECT_EQ(nRow, row);
    return *pKey != static_cast<UINT>(refuseKey);
  }
  BOOL EditFinished(LPCSTR text, BOOL cancel, BOOL move, int nCol, long nRow) override {
    finished.push_back({text, cancel, move, nCol, nRow});
    return accept;
  }

  int col = 2;
  long row = 5;
  std::string mask;
  int refuseKey = -1;
  BOOL accept = TRUE;
  std::string completeFrom;
  std::string completion;
  std::vector<UINT> verified;
  std::vector<Finished> finished;
  std::vector<std::string> offered;
  bool completionAreaEmpty = true;
  int menuRequests = 0;
  std::vector<UINT> commands;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (!lParam) commands.push_back(LOWORD(wParam));  // menu commands, not the edit's notifications
    return CWnd::OnCommand(wParam, lParam);
  }
};

class QuickenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Open(420, 200));
    ASSERT_TRUE(grid.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 310, 190), &host, ID_GRID));
    ASSERT_TRUE(elsewhere.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(320, 10, 410, 30), &host, ID_ELSEWHERE));
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(20, 20, 180, 40), &grid, IDC_QUICKEN_EDIT));
    uitest::Drain();
  }

  // The edit over the current cell with a text and the cell's mask.
  void EditCell(const char* mask, const char* text = "") {
    grid.mask = mask;
    grid.SetFocus();
    edit.SetWindowText(text);
    edit.SetFocus();
    edit.SetSel(-1, -1);
    edit.SetSel(edit.GetWindowTextLength(), edit.GetWindowTextLength());
  }

  CTestHost host;
  TestGrid grid;
  CEdit elsewhere;
  CNX_QuickenEdit edit;
};

}  // namespace

TEST(QuickenMask, RulesAcceptTheirCharacters) {
  // Characters: digit, space, k, m, K, letter, +, -, !, control.
  const UINT chars[] = {'5', ' ', 'k', 'm', 'K', 'x', '+', '-', '!', 0x01};
  const struct {
    char rule;
    const char* accepted;  // one flag per character above
  } cases[] = {
      {'0', "1000000000"}, {'9', "1100000000"}, {'#', "1111000000"}, {'L', "0011110000"}, {'?', "0111110000"},
      {'A', "1011110000"}, {'a', "1111110000"}, {'&', "1111111110"}, {'C', "1111111110"},
  };
  for (const auto& c : cases)
    for (size_t i = 0; i < 10; ++i)
      EXPECT_EQ(CNX_QuickenEdit::RuleAccepts(c.rule, chars[i]), c.accepted[i] == '1')
          << "rule " << c.rule << " char " << chars[i];
  EXPECT_TRUE(CNX_QuickenEdit::RuleAccepts(CNX_QuickenEdit::kTemplateGap, '!'));  // fixed positions take any
  EXPECT_STREQ(CNX_QuickenEdit::kMaskChars, "09#L?Aa&C");
}

TEST(QuickenMask, TemplatesOfMasks) {
  CNX_QuickenEdit edit;
  const struct {
    const char* mask;
    const char* rule;
    const char* display;
  } cases[] = {
      {"000-0000", "000\b0000", "\b\b\b-\b\b\b\b"},
      {"(999) LL", "\b999\b\bLL", "(\b\b\b) \b\b"},
      {"\\0\\\\#a", "\b\b#a", "0\\\b\b"},  // a backslash makes the next character fixed
      {"AB\\", "A\b", "\bB"},               // a backslash at the end stands for nothing
  };
  for (const auto& c : cases) {
    edit.SetMask(c.mask);
    EXPECT_TRUE(edit.IsMaskActive()) << c.mask;
    EXPECT_EQ(edit.GetRuleTemplate(), c.rule) << c.mask;
    EXPECT_EQ(edit.GetDisplayTemplate(), c.display) << c.mask;
  }
  edit.SetMask("");
  EXPECT_FALSE(edit.IsMaskActive());
  edit.SetMask(nullptr);
  EXPECT_FALSE(edit.IsMaskActive());
}

TEST(QuickenMask, TextsFitToMasks) {
  CNX_QuickenEdit edit;
  const struct {
    const char* mask;
    const char* text;
    const char* fitted;
  } cases[] = {
      {"LL", "a1b2", "ab"},
      {"000-0000", "5551234", "555-1234"},
      {"000-0000", "555-1234", "555-1234"},
      {"000-0000", "555", "555"},    // fixed characters after the text are not added
      {"000-0000", "555-", "555"},
      {"000-0000", "55x5123499", "555-1234"},
      {"(000) 000", "12", "(12"},
      {"#", "k", "k"},
      {"#", "+", ""},
      {"?", " ", " "},
      {"A", " ", ""},
      {"C", "\xE9", "\xE9"},
      {"&&", "\x01z", "z"},
      {"", "abc", ""},
  };
  for (const auto& c : cases) {
    edit.SetMask(c.mask);
    EXPECT_EQ(edit.FitTextToMask(c.text), CString(c.fitted)) << c.mask << " / " << c.text;
  }
}

TEST_F(QuickenFixture, TheGridIsTheParentAndTheEditScrollsItsText) {
  EXPECT_EQ(edit.GetGrid(), &grid);
  EXPECT_TRUE(edit.GetStyle() & ES_AUTOHSCROLL);
  EXPECT_EQ(IDC_QUICKEN_EDIT, 125u);
}

TEST_F(QuickenFixture, FixedCharactersAreTypedForTheUser) {
  EditCell("000-0000");
  EXPECT_EQ(edit.GetLimitText(), 8u);
  uitest::Type(&edit, "5551234");
  EXPECT_EQ(uitest::Text(&edit), CString("555-1234"));

  // One fixed character for each typed one: the next typed character lands
  // on a further fixed position.
  EditCell("0--0");
  uitest::Type(&edit, "12");
  EXPECT_EQ(uitest::Text(&edit), CString("1-2"));
}

TEST_F(QuickenFixture, MaskRefusesWhatItsPositionsDoNotTake) {
  EditCell("0000");
  uitest::Type(&edit, "12345");
  EXPECT_EQ(uitest::Text(&edit), CString("1234"));
  EditCell("LL");
  uitest::Type(&edit, "a1b2");
  EXPECT_EQ(uitest::Text(&edit), CString("ab"));
  // Without a mask everything goes in, and the last mask's length no longer
  // applies.
  EditCell("");
  uitest::Type(&edit, "a1-");
  EXPECT_EQ(uitest::Text(&edit), CString("a1-"));
  EXPECT_FALSE(edit.IsMaskActive());
}

TEST_F(QuickenFixture, MaskOfTheCellFitsTheTextWhenTheEditGetsTheFocus) {
  EditCell("LL", "a1b2");
  EXPECT_EQ(uitest::Text(&edit), CString("ab"));
  EXPECT_EQ(edit.GetMask(), CString("LL"));
}

TEST_F(QuickenFixture, GridChecksEveryTypedKey) {
  EditCell("");
  grid.refuseKey = 'x';
  uitest::Type(&edit, "axb");
  EXPECT_EQ(uitest::Text(&edit), CString("ab"));
  EXPECT_EQ(grid.verified, (std::vector<UINT>{'a', 'x', 'b'}));
}

TEST_F(QuickenFixture, CompletionIsOfferedAndSelected) {
  EXPECT_EQ(WM_QUICKEN_COMPLETE, 0x4E1u);
  EditCell("");
  grid.completeFrom = "Came";
  grid.completion = "ra 1";
  uitest::Type(&edit, "Came");
  EXPECT_EQ(grid.offered, (std::vector<std::string>{"C", "Ca", "Cam", "Came"}));
  EXPECT_TRUE(grid.completionAreaEmpty);
  EXPECT_EQ(uitest::Text(&edit), CString("Camera 1"));
  int start = 0, end = 0;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 4);
  EXPECT_EQ(end, 8);
  // Typing on replaces the completion.
  uitest::Type(&edit, "o");
  EXPECT_EQ(uitest::Text(&edit), CString("Cameo"));
}

TEST_F(QuickenFixture, KeysMoveToTheNeighbouringCells) {
  const struct {
    UINT key;
    UINT mods;
    BOOL cancel;
    BOOL move;
    int col;
    long row;
  } cases[] = {
      {VK_TAB, 0, FALSE, TRUE, 3, 5},         {VK_TAB, MK_SHIFT, FALSE, TRUE, 1, 5}, {VK_RETURN, 0, FALSE, TRUE, 2, 6},
      {VK_DOWN, 0, FALSE, TRUE, 2, 6},        {VK_UP, 0, FALSE, TRUE, 2, 4},         {VK_ESCAPE, 0, TRUE, FALSE, 0, 0},
  };
  for (const auto& c : cases) {
    EditCell("", "Cam");
    grid.finished.clear();
    uitest::Key(&edit, c.key, c.mods);
    EXPECT_EQ(CWnd::GetFocus(), &grid) << c.key;
    ASSERT_EQ(grid.finished.size(), 1u) << c.key;
    const Finished& f = grid.finished[0];
    EXPECT_EQ(f.text, "Cam");
    EXPECT_EQ(f.cancel, c.cancel) << c.key;
    EXPECT_EQ(f.move, c.move) << c.key;
    if (c.move) {
      EXPECT_EQ(f.col, c.col) << c.key << " " << c.mods;
      EXPECT_EQ(f.row, c.row) << c.key;
    }
    EXPECT_EQ(uitest::Text(&edit), CString("Cam"));  // the key typed nothing
  }
}

TEST_F(QuickenFixture, LeavingTheGridCancelsTheEdit) {
  EditCell("", "Cam");
  grid.finished.clear();
  elsewhere.SetFocus();
  ASSERT_EQ(grid.finished.size(), 1u);
  EXPECT_TRUE(grid.finished[0].cancel);
  EXPECT_FALSE(grid.finished[0].move);
  // Another window inside the grid is no cancel.
  CEdit inside;
  ASSERT_TRUE(inside.Create(WS_CHILD | WS_VISIBLE, CRect(200, 20, 290, 40), &grid, 9));
  EditCell("", "Cam");
  grid.finished.clear();
  inside.SetFocus();
  ASSERT_EQ(grid.finished.size(), 1u);
  EXPECT_FALSE(grid.finished[0].cancel);
}

TEST_F(QuickenFixture, RefusedEntryKeepsTheEditOpen) {
  EditCell("0000", "12");
  grid.accept = FALSE;
  grid.finished.clear();
  uitest::Key(&edit, VK_RETURN);
  ASSERT_EQ(grid.finished.size(), 1u);
  uitest::Drain();
  EXPECT_EQ(CWnd::GetFocus(), &edit);
  EXPECT_FALSE(edit.IsMoving());
  EXPECT_FALSE(edit.IsCancelled());
  EXPECT_TRUE(edit.IsMaskActive());
  grid.accept = TRUE;
  uitest::Key(&edit, VK_ESCAPE);
  EXPECT_EQ(CWnd::GetFocus(), &grid);
  ASSERT_EQ(grid.finished.size(), 2u);
  EXPECT_TRUE(grid.finished[1].cancel);
  uitest::Drain();
  EXPECT_EQ(CWnd::GetFocus(), &grid);
}

TEST_F(QuickenFixture, ContextMenuCommands) {
  EditCell("", "abc");
  edit.SetSel(0, -1);
  std::vector<std::pair<UINT, CString>> items;
  {
    uitest::ModalScript script;
    script.Any([&items](ModalInfo& info) {
      items = info.items;
      info.end(ID_QUICKEN_DELETE);
    });
    uitest::ClickAt(&edit, CPoint(10, 5), uitest::Button::Right);
  }
  const std::vector<std::pair<UINT, CString>> expected{
      {ID_QUICKEN_CUT, "Cut"}, {ID_QUICKEN_COPY, "&Copy"}, {ID_QUICKEN_PASTE, "&Paste"}, {ID_QUICKEN_DELETE, "&Delete"}};
  EXPECT_EQ(items, expected);
  EXPECT_EQ(uitest::Text(&edit), CString(""));
  EXPECT_EQ(grid.menuRequests, 0);  // no extra commands asked for
}

TEST_F(QuickenFixture, GridAddsItsCommandsToTheMenu) {
  EXPECT_EQ(WM_QUICKEN_MENU, 0x4EBu);
  edit.SetExtraCommandCount(2);
  EditCell("", "abc");
  std::vector<std::pair<UINT, CString>> items;
  {
    uitest::ModalScript script;
    script.Any([&items](ModalInfo& info) {
      items = info.items;
      info.end(ID_QUICKEN_EXTRA_FIRST + 1);
    });
    uitest::ClickAt(&edit, CPoint(10, 5), uitest::Button::Right);
  }
  EXPECT_EQ(grid.menuRequests, 1);
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[5], std::make_pair(ID_QUICKEN_EXTRA_FIRST + 1, CString("Delete Row")));
  EXPECT_EQ(grid.commands, (std::vector<UINT>{ID_QUICKEN_EXTRA_FIRST + 1}));
  EXPECT_EQ(uitest::Text(&edit), CString("abc"));
}
