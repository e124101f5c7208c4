// The matrix list in a dialog of its own, driven as a user drives it: the
// column widths, the cell texts, header clicks that sort, clicks that open
// the text, number, drop-down and colour editors, edits written back and
// told to the owner, the row objects and their item ids, the colours it
// paints, and the dialog on a 1366 x 768 screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QScrollBar>
#include <QWidget>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/widgets/InPlaceColorButtonEx.h"
#include "editor/widgets/InPlaceComboEx.h"
#include "editor/widgets/InPlaceEditEx.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/HeaderCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using ::testing::ElementsAre;

constexpr int IDC_MATRICES = 1200;
// The screen test wants this many rows on one page; the scrolling test fills twice as many, 40, so
// that the list has something to scroll.
constexpr int kRows = 20;

// The columns of the test dialog and their editors.
const std::vector<WORD> kColumns = {kMatrixColName,  kMatrixColInputs, kMatrixColOutputs, kMatrixColFormat,
                                    kMatrixColColor, kMatrixColLevel,  kMatrixColInputOffset, kMatrixColType,
                                    kMatrixColPartition};
// Matched to kColumns by position. The tests below click cells and headers by that position, 0 for
// the name, 3 for the format, 4 for the colour, 5 for the level, so a changed order changes what
// they hit.
const std::vector<WORD> kEditors = {kMatrixEditText,  kMatrixEditNumber, kMatrixEditNumber, kMatrixEditChoice,
                                    kMatrixEditColor, kMatrixEditNumber, kMatrixEditNumber, kMatrixEditNone,
                                    kMatrixEditNone};

// One edit the owner was told of.
struct Edited {
  WPARAM id;
  int row, column;
  std::string text;
  bool hasColor;
  COLORREF color;
};

// The owner: a dialog with the list, which offers the format choices and
// records the edits.
class CMatrixListDialog : public CDialog {
 public:
  CMatrixListDialog() {
    MapMessage(WM_MATRIXLIST_GETCHOICES, &CMatrixListDialog::OnGetChoices);
    MapMessage(WM_MATRIXLIST_CELLEDITED, &CMatrixListDialog::OnCellEdited);
  }
  // The dialog is created modeless, so the test body goes on and drives it directly.
  void Open() {
    using namespace dlg;
    static const DialogTemplate t{0,
                                  "Matrices",
                                  560,
                                  300,
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                  {CONTROL("", IDC_MATRICES, WC_LISTVIEW,
                                           LVS_REPORT | LVS_EDITLABELS | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                                           7, 7, 546, 262),
                                   DEFPUSHBUTTON("OK", IDOK, 446, 278, 50, 14),
                                   PUSHBUTTON("Cancel", IDCANCEL, 503, 278, 50, 14)}};
    ASSERT_TRUE(CreateIndirect(t));
    ShowWindow(SW_SHOW);
    uitest::Drain();
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // The member has to be attached to the template's control before columns can be set, and the
    // columns have to stand before a test adds rows.
    list.SubclassDlgItem(IDC_MATRICES, this);
    list.SetupColumns(kColumns, kEditors, 0);
    return TRUE;
  }
  // The list passes its own string list to be filled in place. The order in which names are added
  // is the order of the drop-down, so it fixes the indices the tests pick by.
  LRESULT OnGetChoices(WPARAM column, LPARAM lParam) {
    asked.push_back(static_cast<int>(column));
    auto* choices = reinterpret_cast<CStringList*>(lParam);
    CStringArray names;
    CMatrixDisplayInfo::GetAllFormatNames(names);
    for (int i = 0; i < names.GetSize(); ++i) choices->AddTail(names[i]);
    return 0;
  }
  LRESULT OnCellEdited(WPARAM id, LPARAM lParam) {
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(lParam);
    // A colour edit carries its value in lParam and sets LVIF_PARAM. The text is copied, since the
    // pointer need not outlive the message; a null one becomes an empty string.
    edits.push_back({id, info->item.iItem, info->item.iSubItem, info->item.pszText ? info->item.pszText : "",
                     (info->item.mask & LVIF_PARAM) != 0, static_cast<COLORREF>(info->item.lParam)});
    return 0;
  }

  CMatrixListCtrl list;
  std::vector<int> asked;
  std::vector<Edited> edits;
};

// A matrix row of the dialog.
CMatrixDisplayInfo* Matrix(const char* name, int inputs, int format) {
  // Handed on to AddInfo by the tests, which do not delete it. Input and output counts are the
  // same, and no row id is set, so it stays -1 until a test gives one.
  auto* row = new CMatrixDisplayInfo;
  row->SetName(name);
  row->SetInputCount(inputs);
  row->SetOutputCount(inputs);
  row->SetFormat(format);
  row->SetLevel(2);
  row->SetColor(RGB(40, 160, 60));
  return row;
}

class MatrixListCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    dlg.Open();
  }
  void TearDown() override {
    if (dlg.m_hWnd) dlg.DestroyWindow();
  }
  void Fill(int n) {
    // Row n is called Matrix n and has 8 times n inputs: Fill(3) gives 8, 16 and 24. TRUE shows
    // the row at once.
    for (int i = 0; i < n; ++i) {
      const std::string name = "Matrix " + std::to_string(i + 1);
      list().AddInfo(Matrix(name.c_str(), 8 * (i + 1), kFormatHDSDI), TRUE);
    }
    uitest::Drain();
  }
  CMatrixListCtrl& list() { return dlg.list; }
  // The centre of a cell, in the list's client coordinates.
  CPoint CellPoint(int row, int column) {
    CRect r;
    list().GetSubItemRect(row, column, LVIR_LABEL, r);
    return r.CenterPoint();
  }
  void ClickCell(int row, int column) {
    uitest::ClickAt(&list(), CellPoint(row, column));
    uitest::Drain();
  }
  void ClickHeader(int column) {
    CHeaderCtrl* header = list().GetHeaderCtrl();
    CRect r;
    header->GetItemRect(column, &r);
    uitest::ClickAt(header, r.CenterPoint());
    uitest::Drain();
  }
  // Somewhere else for the focus to go, which ends an open edit.
  void Leave() {
    uitest::Item(dlg, IDOK)->SetFocus();
    uitest::Drain();
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int row = 0; row < list().GetItemCount(); ++row) names.emplace_back(list().GetItemText(row, 0).GetString());
    return names;
  }
  // The item data leads from the row on screen to its object. GetInfoAt counts in the order of
  // arrival, which can differ from this once the list is sorted.
  CMatrixDisplayInfo* RowObject(int row) { return reinterpret_cast<CMatrixDisplayInfo*>(list().GetItemData(row)); }

  CMatrixListDialog dlg;
};

// Client width 400, less 16 kept for the scroll bar and 20 for the marker column, leaves 364, or
// 182 for each of two equal shares. Format takes the 16 on top of its share, 198, so the three add
// up to 400.
TEST(MatrixListColumns, TheSpacerTakesTwentyAndFormatTheScrollBarOnItsShare) {
  uitest::InitUi();
  ASSERT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
  CMatrixListDialog host;
  host.Open();
  CMatrixListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 10, 410, 200), &host, 1300));
  CRect client;
  list.GetClientRect(&client);
  // A border would make the client area narrower than the window, so the window grows by what is
  // missing: a client width of 396 gives a window of 404.
  if (client.Width() != 400) list.MoveWindow(10, 10, 400 + (400 - client.Width()), 190);
  list.GetClientRect(&client);
  ASSERT_EQ(client.Width(), 400);
  list.SetupColumns({kMatrixColName, kMatrixColMarker, kMatrixColFormat}, {1, 0, 3}, 0);
  EXPECT_EQ(list.GetColumnWidth(0), 182);
  EXPECT_EQ(list.GetColumnWidth(1), 20);
  EXPECT_EQ(list.GetColumnWidth(2), 198);
  LVCOLUMN column{};
  char title[32] = {};
  column.mask = LVCF_TEXT;
  column.pszText = title;
  column.cchTextMax = sizeof(title);
  ASSERT_TRUE(list.GetColumn(1, &column));
  EXPECT_STREQ(title, " ");
  EXPECT_EQ(list.GetColumnID(2), static_cast<UINT>(kMatrixColFormat));
  EXPECT_EQ(list.GetColumnID(3), 0xFFFFFFFFu);
  EXPECT_TRUE(list.GetExtendedStyle() & LVS_EX_FULLROWSELECT);

  // ID takes half a share, Address one and a half; the caller's titles.
  CMatrixListCtrl titled;
  ASSERT_TRUE(titled.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 220, 410, 300), &host, 1301));
  titled.MoveWindow(10, 220, 400 + (400 - client.Width()), 80);
  // Three ids and three titles but two editor kinds give two columns. Half a share and one and a
  // half make two shares of 384, the width less the scroll bar: 192 each, so 96 and 288. No Format
  // column takes up the 16 pixels here.
  titled.SetupColumnsWithTitles({kMatrixColID, kMatrixColAddress, kMatrixColName}, {"No.", "Server", "Name"}, {0, 1},
                                0);
  ASSERT_EQ(titled.GetHeaderCtrl()->GetItemCount(), 2) << "as many columns as both arrays hold";
  EXPECT_EQ(titled.GetColumnWidth(0), 96);
  EXPECT_EQ(titled.GetColumnWidth(1), 288);
  ASSERT_TRUE(titled.GetColumn(0, &column));
  EXPECT_STREQ(title, "No.");
  list.DestroyWindow();
  titled.DestroyWindow();
  host.DestroyWindow();
}

TEST(MatrixListCells, EachColumnShowsItsFieldAsTheUserReadsIt) {
  // Stored ports, slots and cards count from zero and are shown from one: port 4095 reads 4096,
  // slot 4 reads 5, card 1 reads 2. The Probel columns split the port in two, so 4095 reads 1-0
  // and 4100 reads 1-5. The lambdas capture nothing, because the table holds plain function
  // pointers.
  const struct {
    const char* what;
    void (*make)(CMatrixDisplayInfo&);
    int column;
    const char* text;
  } cases[] = {
      {"no level", [](CMatrixDisplayInfo& r) { r.SetLevel(-1); }, kMatrixColLevel, "---"},
      {"a level", [](CMatrixDisplayInfo& r) { r.SetLevel(3); }, kMatrixColLevel, "3"},
      {"row 3 from input 16",
       [](CMatrixDisplayInfo& r) {
         // Row 3 starting at input 16 is 16 + 3 + 1, so input 20.
         r.SetRowID(3);
         r.SetFirstInput(16);
       },
       kMatrixColInput, "Input 20"},
      {"no row id", [](CMatrixDisplayInfo&) {}, kMatrixColOutput, "---"},
      {"physical port 4095", [](CMatrixDisplayInfo& r) { r.SetPhysicalPort(4095); }, kMatrixColPhysical, "4096"},
      {"its Probel input", [](CMatrixDisplayInfo& r) { r.SetPhysicalPort(4095); }, kMatrixColProbelIn, "1-0"},
      {"its Probel output", [](CMatrixDisplayInfo& r) { r.SetPhysicalPort(4100); }, kMatrixColProbelOut, "1-5"},
      {"an output port",
       [](CMatrixDisplayInfo& r) {
         r.SetPhysicalPort(4);
         r.SetPhysicalPortKind(2);
       },
       kMatrixColPhysicalKind, "OUT 5"},
      {"a monitor port",
       [](CMatrixDisplayInfo& r) {
         r.SetPhysicalPort(0);
         r.SetPhysicalPortKind(3);
       },
       kMatrixColPhysicalKind, "MONITOR 1"},
      {"a monitor row whatever its kind",
       [](CMatrixDisplayInfo& r) {
         // Card index 0 outweighs the matrix kind: kind 2 with it reads MON, and without a card
         // index, in the next case, TDM.
         r.SetMatrixKind(2);
         r.SetCardIndex(0);
       },
       kMatrixColType, "MON"},
      {"a TDM matrix", [](CMatrixDisplayInfo& r) { r.SetMatrixKind(2); }, kMatrixColType, "TDM"},
      {"a kind without a name", [](CMatrixDisplayInfo& r) { r.SetMatrixKind(3); }, kMatrixColType, ""},
      {"mixed formats", [](CMatrixDisplayInfo& r) { r.SetMixedFormat(1); }, kMatrixColFormat, "MIX"},
      {"a format", [](CMatrixDisplayInfo& r) { r.SetFormat(4); }, kMatrixColFormat, "SD-SDI"},
      {"the marker", [](CMatrixDisplayInfo&) {}, kMatrixColMarker, "*"},
      {"the marker off", [](CMatrixDisplayInfo& r) { r.SetMarker(1); }, kMatrixColMarker, ""},
      {"one partition", [](CMatrixDisplayInfo& r) { r.InitSingleComponent("M"); }, kMatrixColPartition, "None"},
      {"no slot", [](CMatrixDisplayInfo&) {}, kMatrixColSlot, ""},
      {"slot 4", [](CMatrixDisplayInfo& r) { r.SetSlot(4); }, kMatrixColSlot, "5"},
      {"the card", [](CMatrixDisplayInfo& r) { r.SetCardIndex(1); }, kMatrixColCard, "2"},
      {"a version", [](CMatrixDisplayInfo& r) { r.SetVersion(0x0102); }, kMatrixColVersion, "1.2"},
      {"a new version",
       [](CMatrixDisplayInfo& r) {
         // The high byte is the number before the dot and the low byte the one after it: 0x0102
         // reads 1.2 and 0x0300 reads 3.0. The suffix is appended as it is, space included.
         r.SetNewVersion(0x0300);
         r.SetNewVersionSuffix(" beta");
       },
       kMatrixColNewVersion, "3.0 beta"},
      {"inputs of the components",
       [](CMatrixDisplayInfo& r) {
         // Once the row has components their inputs are shown in place of the row's own count, so
         // 12 replaces 16.
         r.SetInputCount(16);
         r.InitSingleComponent("M");
         r.GetComponentManager()->GetComponent(0)->SetInputCount(12);
       },
       kMatrixColInputs, "12"},
      {"the colour cell", [](CMatrixDisplayInfo&) {}, kMatrixColColor, ""},
      {"a column id above 24", [](CMatrixDisplayInfo& r) { r.SetName("x"); }, 25, ""},
  };
  for (const auto& c : cases) {
    CMatrixDisplayInfo row;
    c.make(row);
    EXPECT_STREQ(CMatrixListCtrl::FormatCell(row, c.column), c.text) << c.what;
  }
}

TEST_F(MatrixListCtrlTest, HeaderClicksSortByNameNaturallyTurningRoundAndColourDoesNotSort) {
  list().AddInfo(Matrix("Matrix 10", 8, 9), TRUE);
  list().AddInfo(Matrix("Matrix 2", 8, 9), TRUE);
  list().AddInfo(Matrix("matrix 1", 8, 9), TRUE);
  ClickHeader(4);  // Color
  EXPECT_THAT(Names(), ElementsAre("Matrix 10", "Matrix 2", "matrix 1"));
  // Natural order compares the numbers as numbers and ignores case: 1, 2, 10. A plain comparison
  // of characters would put Matrix 10 before Matrix 2 and the small m last.
  ClickHeader(0);
  EXPECT_THAT(Names(), ElementsAre("matrix 1", "Matrix 2", "Matrix 10"));
  ClickHeader(0);
  EXPECT_THAT(Names(), ElementsAre("Matrix 10", "Matrix 2", "matrix 1"));
  EXPECT_EQ(list().GetInfoAt(0)->GetName(), "Matrix 10") << "the objects keep the order they came in";
  // Sorting by inputs: 8, 24, 16 after a resort of counts.
  list().GetInfoAt(1)->SetInputCount(24);
  // Indices here follow arrival, not the screen: 0 is Matrix 10 with 8 inputs, 1 is Matrix 2 with
  // 24, 2 is matrix 1 with 16. Ascending order is therefore 8, 16, 24.
  list().GetInfoAt(2)->SetInputCount(16);
  list().SortByColumn(1, TRUE);
  EXPECT_THAT(Names(), ElementsAre("Matrix 10", "matrix 1", "Matrix 2"));
}

TEST_F(MatrixListCtrlTest, TypingIntoACellWritesTheRowAndTellsTheOwner) {
  Fill(3);
  ClickCell(1, 1);  // Inputs, a number
  CInPlaceEditEx* editor = CInPlaceEditEx::GetShared();
  ASSERT_TRUE(editor->m_hWnd && editor->IsWindowVisible());
  EXPECT_TRUE(editor->IsNumeric());
  EXPECT_EQ(editor->GetMin(), 1);
  EXPECT_EQ(editor->GetMax(), 10000);
  // The typed digits replace the 16 already in the cell; the result is 12, not 1612.
  uitest::Type(editor, "12");
  uitest::Key(editor, VK_RETURN);
  uitest::Drain();
  EXPECT_EQ(RowObject(1)->GetInputCount(), 12);
  EXPECT_STREQ(list().GetItemText(1, 1), "12");
  ASSERT_EQ(dlg.edits.size(), 1u);
  EXPECT_EQ(dlg.edits[0].id, static_cast<WPARAM>(IDC_MATRICES));
  EXPECT_EQ(dlg.edits[0].row, 1);
  EXPECT_EQ(dlg.edits[0].column, 1);
  EXPECT_EQ(dlg.edits[0].text, "12");

  // The level editor takes 0 to 15 only.
  ClickCell(2, 5);
  editor = CInPlaceEditEx::GetShared();
  EXPECT_EQ(editor->GetMin(), 0);
  EXPECT_EQ(editor->GetMax(), 15);
  // A value above the range is brought down to its maximum when the editor closes, not refused: 99
  // becomes 15.
  uitest::Type(editor, "99");
  Leave();
  EXPECT_EQ(RowObject(2)->GetLevel(), 15);
  // Offsets reach 8191.
  ClickCell(0, 6);
  EXPECT_EQ(CInPlaceEditEx::GetShared()->GetMax(), 8191);
  uitest::Type(CInPlaceEditEx::GetShared(), "300");
  Leave();
  EXPECT_EQ(RowObject(0)->GetFirstInput(), 300);

  // A name refuses the characters not allowed.
  ClickCell(0, 0);
  uitest::Type(CInPlaceEditEx::GetShared(), "Main/Backup");
  Leave();
  EXPECT_EQ(RowObject(0)->GetName(), "MainBackup");
  EXPECT_EQ(dlg.edits.size(), 4u);

  // A click with Ctrl held selects without editing; a list that is not
  // editable opens nothing.
  const std::size_t before = dlg.edits.size();
  uitest::ClickAt(&list(), CellPoint(2, 0), uitest::Button::Left, MK_CONTROL);
  uitest::Drain();
  EXPECT_FALSE(CInPlaceEditEx::GetShared()->m_hWnd && CInPlaceEditEx::GetShared()->IsWindowVisible());
  EXPECT_TRUE(list().SetEditable(FALSE));
  ClickCell(2, 0);
  // Moving the focus would commit an editor that had opened and add a notice, so the unchanged
  // count shows that none did.
  Leave();
  EXPECT_EQ(dlg.edits.size(), before);
}

TEST_F(MatrixListCtrlTest, TheDropDownAsksTheOwnerAndSelectsTheCellsChoice) {
  Fill(3);
  RowObject(1)->SetFormat(kFormatAnalogVideo);
  // RefreshCell takes the column's id, the same value the owner is asked with, while ClickCell
  // takes its position, 3.
  list().RefreshCell(1, kMatrixColFormat);
  ClickCell(1, 3);
  EXPECT_THAT(dlg.asked, ElementsAre(static_cast<int>(kMatrixColFormat)));
  CInPlaceComboEx* combo = CInPlaceComboEx::GetShared();
  ASSERT_TRUE(combo->m_hWnd && combo->IsWindowVisible());
  EXPECT_EQ(combo->GetCount(), 6);
  EXPECT_EQ(combo->GetCurSel(), 2) << "Analog Video";
  uitest::Screenshot(dlg, testenv::ArtifactPath("matrix-list-drop-down.png").c_str());
  // Entry 3 in the owner's list is AES. Unlike the text, number and colour editors, the drop-down
  // just reports the choice; the row keeps its format until the owner sets another.
  uitest::PickCombo(list(), CMatrixListCtrl::kEditorID, 3);
  Leave();
  ASSERT_EQ(dlg.edits.size(), 1u);
  EXPECT_EQ(dlg.edits[0].text, "AES");
  EXPECT_EQ(dlg.edits[0].column, 3);
  EXPECT_EQ(RowObject(1)->GetFormat(), kFormatAnalogVideo) << "the owner sets the format";
}

TEST_F(MatrixListCtrlTest, TheColourEditorStartsWithTheRowsColourAndWritesTheNewOne) {
  Fill(3);
  ClickCell(2, 4);
  CInPlaceColorButtonEx* button = CInPlaceColorButtonEx::GetShared();
  ASSERT_TRUE(button->m_hWnd && button->IsWindowVisible());
  EXPECT_EQ(button->GetColor(), RGB(40, 160, 60));
  uitest::Screenshot(dlg, testenv::ArtifactPath("matrix-list-colour-editor.png").c_str());
  // The colour is set on the button itself; as with the text editor, the lost focus ends the edit,
  // and then row and owner have the new value.
  button->SetColor(RGB(200, 30, 30));
  Leave();
  EXPECT_EQ(RowObject(2)->GetColor(), RGB(200, 30, 30));
  ASSERT_EQ(dlg.edits.size(), 1u);
  EXPECT_TRUE(dlg.edits[0].hasColor);
  EXPECT_EQ(dlg.edits[0].color, RGB(200, 30, 30));
}

TEST_F(MatrixListCtrlTest, TheColourCellShowsTheRowsColourAndTheSelectedRowTheHighlight) {
  Fill(3);
  RowObject(0)->SetColor(RGB(10, 20, 200));
  list().SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  list().Invalidate();
  uitest::Drain();
  auto colourAt = [&](int row, int column) {
    CRect r;
    list().GetSubItemRect(row, column, LVIR_LABEL, r);
    // A point 3 pixels inside the cell's right edge, at half height. The picture is taken of the
    // whole dialog, so the point goes from list to screen to dialog coordinates.
    CPoint pt(r.right - 3, r.CenterPoint().y);
    list().ClientToScreen(&pt);
    dlg.ScreenToClient(&pt);
    return uitest::Grab(dlg).pixelColor(pt.x, pt.y);
  };
  EXPECT_EQ(colourAt(0, 4), QColor(10, 20, 200));
  EXPECT_EQ(colourAt(1, 4), QColor(40, 160, 60));
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  // Selection wins over the row's colour even in the colour cell, while the Type cell of an
  // unselected row keeps the plain window background.
  EXPECT_EQ(colourAt(2, 4), QColor(GetRValue(highlight), GetGValue(highlight), GetBValue(highlight)));
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  EXPECT_EQ(colourAt(1, 7), QColor(GetRValue(window), GetGValue(window), GetBValue(window)));
}

TEST_F(MatrixListCtrlTest, RowObjectsAndTheirItemIDs) {
  Fill(3);
  EXPECT_EQ(list().GetInfoAt(0)->GetID(), 0);
  EXPECT_EQ(list().GetInfoAt(2)->GetID(), 2);
  EXPECT_EQ(list().GetInfoAt(3), nullptr);
  // Deleting a shown row takes its object too: both counts fall to 2 and item id 1 becomes free.
  list().DeleteRow(1);
  EXPECT_EQ(list().GetItemCount(), 2);
  EXPECT_EQ(list().GetInfoCount(), 2);
  auto* next = Matrix("Matrix 9", 8, 9);
  EXPECT_EQ(list().AddInfo(next, FALSE), -1) << "kept, not shown";
  EXPECT_EQ(next->GetID(), 1) << "the deleted row's item id is the next one given";
  // Brings the rows in line with the objects, so Matrix 9, kept but hidden until now, appears
  // after the others.
  list().RebuildRows();
  EXPECT_THAT(Names(), ElementsAre("Matrix 1", "Matrix 3", "Matrix 9"));

  // Row ids find objects and rows; the last object goes without its id.
  next->SetRowID(7);
  int row = -1;
  EXPECT_EQ(list().FindRowByID(7, row), next);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(list().DeleteLastInfo(), 2);
  EXPECT_EQ(list().GetItemCount(), 2);
  // The object just deleted held id 1. Had the id been given back, this one would get it; it gets
  // 3, the first number not used so far.
  EXPECT_EQ(list().AddInfo(Matrix("Matrix 4", 8, 9), FALSE), -1);
  EXPECT_EQ(list().GetInfoAt(2)->GetID(), 3) << "id 1 was not given back";

  // Objects that share a row id (-1 for all here): deleting by id deletes
  // the first and the row that shows it, never another row's object.
  list().DeleteInfo(-1);
  // Before the call there were Matrix 1, Matrix 3 and the hidden Matrix 4, all with row id -1. The
  // first, Matrix 1, goes with its row, which leaves two objects and one row, Matrix 3.
  EXPECT_EQ(list().GetInfoCount(), 2);
  EXPECT_EQ(list().GetItemCount(), 1);
  EXPECT_STREQ(list().GetItemText(0, 0), "Matrix 3");

  list().DeleteAllRows();
  EXPECT_EQ(list().GetItemCount(), 0);
  EXPECT_EQ(list().GetInfoCount(), 0);
  auto* first = Matrix("Again", 8, 9);
  list().AddInfo(first, TRUE);
  EXPECT_EQ(first->GetID(), 0);
}

TEST_F(MatrixListCtrlTest, CountsFollowThePortLists) {
  Fill(2);
  // Two boards of 8 ports make 16, the count Fill had already given row 1; it is row 0, with 8
  // inputs but no ports, that shows the counts being replaced, by 0.
  RowObject(1)->AddInputBoard(3, 8);
  RowObject(1)->AddInputBoard(4, 8);
  list().SyncCounts();
  EXPECT_STREQ(list().GetItemText(1, 1), "16");
  EXPECT_STREQ(list().GetItemText(0, 1), "0") << "a row without ports has no inputs";
  EXPECT_EQ(RowObject(0)->GetInputCount(), 0);
}

TEST_F(MatrixListCtrlTest, ScrollingClosesAnOpenEditor) {
  Fill(kRows * 2);
  ClickCell(0, 0);
  CInPlaceEditEx* editor = CInPlaceEditEx::GetShared();
  ASSERT_TRUE(editor->m_hWnd && editor->IsWindowVisible());
  // The bar is a Qt widget found through the parent of the list's input widget; the orientation
  // tells it from a horizontal one.
  QScrollBar* bar = nullptr;
  for (QScrollBar* b : uitest::InputWidget(&list())->parentWidget()->findChildren<QScrollBar*>())
    if (b->orientation() == Qt::Vertical) bar = b;
  ASSERT_NE(bar, nullptr);
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  uitest::Drain();
  EXPECT_FALSE(editor->m_hWnd && editor->IsWindowVisible());
  // The owner is told of an edit even though nothing was typed into the cell.
  EXPECT_EQ(dlg.edits.size(), 1u) << "the edit ended as a lost focus ends it";
}

TEST(MatrixListScreen, OnASmallScreenTheDialogAndAFullListFitWithATextEditorOpen) {
  uitest::InitUi();
  // The screen size comes from this variable, and the two checks after it confirm that it took
  // effect. It is removed at the end, since the environment lasts for the whole test program.
  setenv("VT_SCREEN_SIZE", "1366x768", 1);
  ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1366);
  ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  CMatrixListDialog dlg;
  dlg.Open();
  CMatrixListCtrl& list = dlg.list;
  for (int i = 0; i < kRows; ++i) {
    const std::string name = "Matrix " + std::to_string(i + 1);
    list.AddInfo(Matrix(name.c_str(), 8 * (i + 1), i % 2 ? kFormatSDSDI : kFormatHDSDI), TRUE);
  }
  uitest::Drain();
  CRect window;
  dlg.GetWindowRect(&window);
  EXPECT_LE(window.Width(), 1366);
  EXPECT_LE(window.Height(), 768);
  CRect client, inList;
  dlg.GetClientRect(&client);
  list.GetWindowRect(&inList);
  // The window rectangle comes in screen coordinates and has to be turned into the dialog's before
  // it can be compared with the client area.
  dlg.ScreenToClient(&inList);
  EXPECT_TRUE(inList.left >= 0 && inList.top >= 0 && inList.right <= client.right && inList.bottom <= client.bottom);
  EXPECT_GE(list.GetCountPerPage(), kRows) << "every row on screen";
  int width = 0;
  for (std::size_t c = 0; c < kColumns.size(); ++c) width += list.GetColumnWidth(static_cast<int>(c));
  CRect listClient;
  list.GetClientRect(&listClient);
  EXPECT_LE(width, listClient.Width()) << "every column on screen";
  CRect cell;
  list.GetSubItemRect(3, 0, LVIR_LABEL, cell);
  uitest::ClickAt(&list, cell.CenterPoint());
  uitest::Drain();
  ASSERT_TRUE(CInPlaceEditEx::GetShared()->m_hWnd);
  uitest::Screenshot(dlg, testenv::ArtifactPath("matrix-list-text-editor.png").c_str());
  // The editor is a shared one, so its edit is ended before the dialog it sits in is destroyed.
  uitest::Item(dlg, IDOK)->SetFocus();
  uitest::Drain();
  dlg.DestroyWindow();
  unsetenv("VT_SCREEN_SIZE");
}

}  // namespace
