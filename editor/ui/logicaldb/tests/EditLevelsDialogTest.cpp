// The edit-levels dialog and its level list, driven as a user drives them.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "editor/ui/logicaldb/EditLevelsDialog.h"
#include "editor/ui/logicaldb/LevelListCtrl.h"
#include "platform/ui/Edit.h"
#include "editor/ui/logicaldb/LevelListInPlaceColorButton.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/HeaderCtrl.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using D = CEditLevelsDialog;

// The text of the message box that comes before the dialog. Each script that opens the dialog has
// to answer it first, or the dialog step is never reached.
const char kNote[] =
    "Note that changing the level size information in this GUI may invalidate your logical mappings.  If you edit "
    "the level sizes, make sure to adjust your logical definitions as well.";

// Builds one level record. The defaults give an active, black level of 16 by 16, so a test names
// only what it is about; m_nActive is a number, hence the 1 or 0.
CLevelInfo Level(int id, const char* name, int inputs = 16, int outputs = 16, bool active = true,
                 COLORREF color = RGB(0, 0, 0)) {
  CLevelInfo level;
  level.m_nID = id;
  level.m_strName = name;
  level.m_nInputs = inputs;
  level.m_nOutputs = outputs;
  level.m_nActive = active ? 1 : 0;
  level.m_color = color;
  return level;
}

// Keeps the order given, so a test can hand the dialog records that are not sorted by ID.
CLevelInfoArray Levels(std::initializer_list<CLevelInfo> levels) {
  CLevelInfoArray array;
  for (const CLevelInfo& level : levels) array.Add(level);
  return array;
}

// Shared steps for the tests below. Run owns the script and the modal loop, and the test's checks
// run in a callback inside that loop; List, CellPoint, OpenEditor and Column work on the live list
// there. What the dialog hands back is read after Run returns, from the dialog object the test
// still holds.
class EditLevelsDialog : public ::testing::Test {
 protected:
  void SetUp() override { uitest::InitUi(); }

  // Runs the dialog with the levels; the action works in it, after the note.
  int Run(D& dlg, std::function<void(CDialog&)> action) {
    // The script has to exist before DoModal, which blocks until the dialog ends. Its steps are
    // used in order: the note is answered with OK, then the action gets the dialog. The action
    // ends the dialog itself with OK or Cancel, and that button's ID is what Run returns.
    uitest::ModalScript script;
    script.MessageBox("Edit Levels", kNote, IDOK).Dialog(D::IDD, [action = std::move(action)](CDialog& d) {
      // Focus changes need the dialog to be the active window.
      d.SetForegroundWindow();
      // Lets the pending activation events be handled before the action starts to move the focus.
      uitest::Drain();
      action(d);
    });
    return static_cast<int>(dlg.DoModal());
  }
  // The cast holds because the script hands over the dialog with D's own IDD, which in these tests
  // is a D.
  static CLevelListCtrl& List(CDialog& d) { return static_cast<D&>(d).GetList(); }
  static CPoint CellPoint(CLevelListCtrl& list, int row, int col) {
    CRect rc;
    // For column 0, LVIR_BOUNDS gives the rectangle of the whole row, so the right edge is cut
    // back to the column's width. With a column from 0 to 100 the centre is 50 and the point
    // returned is 70, further from the check box at the row's left. Other columns use their plain
    // centre.
    list.GetSubItemRect(row, col, LVIR_BOUNDS, rc);
    if (col == 0) rc.right = rc.left + list.GetColumnWidth(0);
    return CPoint(rc.CenterPoint().x + (col == 0 ? 20 : 0), rc.CenterPoint().y);
  }
  // A click on the row, then on the cell: the editor opens.
  static CWnd* OpenEditor(CLevelListCtrl& list, int row, int col) {
    // The first click only makes the row the focused one; the second, on a row that already has
    // the focus, opens the cell's editor. The result is whichever window then has the focus, so it
    // is the list itself when the cell takes no editor.
    uitest::ClickAt(&list, CellPoint(list, row, col));
    uitest::ClickAt(&list, CellPoint(list, row, col));
    uitest::Drain();
    return CWnd::GetFocus();
  }
  // Reads the texts in display order from the top row down, so comparing the result checks the
  // sorting as well as the contents.
  static std::vector<CString> Column(CLevelListCtrl& list, int col) {
    std::vector<CString> texts;
    for (int row = 0; row < list.GetItemCount(); ++row) texts.push_back(list.GetItemText(row, col));
    return texts;
  }
};

TEST_F(EditLevelsDialog, TheNoteComesFirstAndTheRecordsAreListedByID) {
  // The IDs go in as 3, 0, 2 and must be shown as 0, 2, 3, with each name following its ID. The
  // numbers are the source and destination counts, then the maximum inputs and outputs; with the
  // last argument TRUE the Add button is visible and IDs can be edited.
  D dlg(Levels({Level(3, "Data"), Level(0, "Video"), Level(2, "Audio")}), 10, 12, 16383, 16383, TRUE);
  EXPECT_EQ(Run(dlg,
                [&](CDialog& d) {
                  CString caption;
                  d.GetWindowText(caption);
                  EXPECT_STREQ(caption, "Edit Levels");
                  EXPECT_EQ(Column(List(d), 1), (std::vector<CString>{"0", "2", "3"}));
                  EXPECT_EQ(Column(List(d), 0), (std::vector<CString>{"Video", "Audio", "Data"}));
                  EXPECT_STREQ(uitest::Text(d, D::IDC_SOURCES), "10");
                  EXPECT_STREQ(uitest::Text(d, D::IDC_DESTINATIONS), "12");
                  EXPECT_TRUE(uitest::Visible(d, D::IDC_ADD));
                  // Within a 1366 x 768 screen.
                  CRect rc;
                  d.GetWindowRect(&rc);
                  EXPECT_LE(rc.Width(), 1366);
                  EXPECT_LE(rc.Height(), 768);
                  uitest::Screenshot(d, testenv::ArtifactPath("edit-levels.png").c_str());
                  uitest::Click(d, IDCANCEL);
                }),
            IDCANCEL);
  // Every opening shows the note again.
  D again(Levels({Level(0, "Video")}), 10, 12, 16383, 16383, FALSE);
  // Run's script expects the note here too, so this fails if the note were shown only for the
  // first dialog of the process.
  EXPECT_EQ(Run(again, [](CDialog& d) { uitest::Click(d, IDCANCEL); }), IDCANCEL);
}

TEST_F(EditLevelsDialog, OKChecksTheActiveLevelsAndTheCounts) {
  struct Case {
    const char* name;
    bool active;
    const char* sources;
    const char* destinations;
    const char* message;  // null: OK closes
  };
  // The refused values lie just outside the ranges: 1 and 16384 for sources, which run from 2 to
  // 16383, and 0 for destinations, which start at 1. The last row takes the smallest pair allowed,
  // 2 and 1.
  const Case cases[] = {
      {"no active level", false, "10", "10", "Must have at least one active level."},
      {"one source", true, "1", "10", "This value must be set to a number between 2 and 16383."},
      {"too many sources", true, "16384", "10", "This value must be set to a number between 2 and 16383."},
      {"no destination", true, "10", "0", "This value must be set to a number between 1 and 16383."},
      {"one destination", true, "2", "1", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    D dlg(Levels({Level(0, "Video", 16, 16, c.active)}), 10, 10, 16383, 16383, FALSE);
    uitest::ModalScript script;
    script.MessageBox("Edit Levels", kNote, IDOK).Dialog(D::IDD, [&](CDialog& d) {
      // The texts are set directly, without typing and without moving the focus between the edits,
      // because this test is about the check that OK makes.
      d.GetDlgItem(D::IDC_SOURCES)->SetWindowText(c.sources);
      d.GetDlgItem(D::IDC_DESTINATIONS)->SetWindowText(c.destinations);
      if (c.message) {
        // The message box opens inside the click on OK, while the outer callback is still running.
        // Its answer therefore has to be queued in a second script before that click.
        uitest::ModalScript inner;
        inner.MessageBox("", c.message, IDOK);
        uitest::Click(d, IDOK);
        // A refused OK must leave the dialog open. The test then ends it with Cancel, which is why
        // DoModal is expected to return IDCANCEL for each row with a message.
        EXPECT_TRUE(d.GetSafeHwnd());
        uitest::Click(d, IDCANCEL);
      } else {
        uitest::Click(d, IDOK);
      }
    });
    EXPECT_EQ(dlg.DoModal(), c.message ? IDCANCEL : IDOK);
    // The dialog was built with 10 and 10, so reading 2 and 1 shows that OK took the texts of the
    // edits.
    if (!c.message) {
      EXPECT_EQ(dlg.GetSourceCount(), 2);
      EXPECT_EQ(dlg.GetDestinationCount(), 1);
    }
  }
}

TEST_F(EditLevelsDialog, ACountIsCheckedWhenItsEditIsLeftButNotForCancel) {
  D dlg(Levels({Level(0, "Video")}), 10, 10, 16383, 16383, FALSE);
  EXPECT_EQ(Run(dlg,
                [](CDialog& d) {
                  // 1 is one below the smallest source count. Nothing is asked yet; the check
                  // comes when the focus leaves the edit.
                  uitest::Retype(d, D::IDC_SOURCES, "1");
                  {
                    // The script's scope includes the Drain, so it is still there to answer if the
                    // message comes only once the queued focus events are handled.
                    uitest::ModalScript inner;
                    inner.MessageBox("Edit Logical Levels", "This value must be set to a number between 2 and 16383.",
                                     IDOK);
                    // The user clicks into the other edit (the focus moves there).
                    d.GetDlgItem(D::IDC_DESTINATIONS)->SetFocus();
                    uitest::Drain();
                  }
                  // After the refusal the focus is back on the edit with the bad value and not on
                  // the one the user clicked.
                  EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(D::IDC_SOURCES));
                  // Leaving for Cancel asks nothing.
                  d.GetDlgItem(IDCANCEL)->SetFocus();
                  // The sources edit was never corrected, so its value is still out of range. No
                  // script is waiting here, and a message box at this point would be unexpected.
                  uitest::Drain();
                  uitest::Click(d, IDCANCEL);
                }),
            IDCANCEL);
}

TEST_F(EditLevelsDialog, AddAndDeleteLevels) {
  D dlg(Levels({Level(0, "Video"), Level(1, "Audio"), Level(3, "Data")}), 10, 10, 64, 32, TRUE);
  EXPECT_EQ(Run(dlg,
                [](CDialog& d) {
                  CLevelListCtrl& list = List(d);
                  // IDs 0, 1 and 3 are in use. The new level gets the free 2 and its row goes
                  // between 1 and 3, not at the end.
                  uitest::Click(d, D::IDC_ADD);
                  EXPECT_EQ(Column(list, 0), (std::vector<CString>{"Video", "Audio", "New Level", "Data"}));
                  EXPECT_EQ(Column(list, 1), (std::vector<CString>{"0", "1", "2", "3"}));
                  // A new level starts at the maximum sizes given to the dialog, 64 inputs and 32
                  // outputs, and is active.
                  EXPECT_STREQ(list.GetItemText(2, CLevelListCtrl::kInputs), "64");
                  EXPECT_STREQ(list.GetItemText(2, CLevelListCtrl::kOutputs), "32");
                  EXPECT_TRUE(list.GetCheck(2));
                  // Delete takes the selected row.
                  uitest::ClickAt(&list, CellPoint(list, 1, 5));
                  // The click before this selected row 1, which is "Audio" with ID 1; "New Level"
                  // was at row 2 and moves up.
                  uitest::Click(d, D::IDC_DELETE);
                  EXPECT_EQ(Column(list, 0), (std::vector<CString>{"Video", "New Level", "Data"}));
                  uitest::Click(d, IDOK);
                }),
            IDOK);
  CLevelInfoArray levels;
  dlg.GetLevels(levels);
  ASSERT_EQ(levels.GetSize(), 3);
  // Deleting ID 1 does not renumber the others: the IDs left are 0, 2 and 3, so index 1 holds ID
  // 2.
  EXPECT_EQ(levels[1].m_nID, 2);
  EXPECT_STREQ(levels[1].m_strName, "New Level");
}

TEST_F(EditLevelsDialog, TheMaximumSizesClampTheLevels) {
  CLevelInfoArray levels = Levels({Level(0, "Video", 128, 8), Level(1, "Audio", 32, 300)});
  // The limits are 64 inputs and 256 outputs. 128 inputs become 64 and 300 outputs become 256,
  // while 32 and 8 are under their limits and stay. The list shows the clamped sizes as soon as it
  // opens, before OK.
  D dlg(levels, 10, 10, 64, 256, FALSE);
  EXPECT_EQ(Run(dlg,
                [](CDialog& d) {
                  CLevelListCtrl& list = List(d);
                  EXPECT_EQ(Column(list, CLevelListCtrl::kInputs), (std::vector<CString>{"64", "32"}));
                  EXPECT_EQ(Column(list, CLevelListCtrl::kOutputs), (std::vector<CString>{"8", "256"}));
                  EXPECT_EQ(Column(list, CLevelListCtrl::kMaxInputs), (std::vector<CString>{"64", "64"}));
                  uitest::Click(d, IDOK);
                }),
            IDOK);
  // The array still holds the sizes passed in, 128 and 300, so these checks also show that
  // GetLevels replaces the old contents and does not append to them.
  dlg.GetLevels(levels);
  EXPECT_EQ(levels[0].m_nInputs, 64);
  EXPECT_EQ(levels[1].m_nOutputs, 256);
}

TEST_F(EditLevelsDialog, AReaderIsToldOfTheNameEditorAndOfTheCellWhenItCloses) {
  D dlg(Levels({Level(1, "Video"), Level(2, "Audio")}), 10, 10, 64, 64, TRUE);
  EXPECT_EQ(Run(dlg,
                [](CDialog& d) {
                  CLevelListCtrl& list = List(d);
                  // Created before the editor opens, so that the focus event of the opening is
                  // among those recorded.
                  uitest::AccessibleEvents events;
                  CWnd* edit = OpenEditor(list, 1, CLevelListCtrl::kName);
                  EXPECT_TRUE(events.Saw("Focus EditableText ''")) << ::testing::PrintToString(events.Lines());
                  const uitest::AccessibleNode tree = uitest::ReadAccessible(&list);
                  const uitest::AccessibleNode* editor = uitest::FindAccessible(tree, "EditableText");
                  EXPECT_TRUE(edit && editor) << uitest::DumpAccessible(tree);
                  // Without an editor the remaining steps would use a null pointer. Cancel is
                  // pressed before leaving so that the modal loop still ends.
                  if (!edit || !editor) return uitest::Click(d, IDCANCEL);
                  EXPECT_EQ(editor->value, "Audio");
                  EXPECT_TRUE(editor->Has("focused"));
                  // A refused name: the editor has the keyboard again, and says so.
                  events.Clear();
                  {
                    uitest::ModalScript inner;
                    // Only part of the message is matched here; the full text is compared in the
                    // test of editing the cells.
                    inner.MessageBoxContaining("cannot contain", IDOK);
                    uitest::Retype(*edit->GetParent(), edit->GetDlgCtrlID(), "A,B");
                    uitest::Key(edit, VK_RETURN);
                    uitest::Drain();
                  }
                  // The last event counts, not just any: closing the message box must end with the
                  // focus announced on the editor. The test for empty guards back(), which may not
                  // be called on an empty vector.
                  EXPECT_EQ(events.Lines().empty() ? std::string() : events.Lines().back(), "Focus EditableText ''");
                  // Esc: back on the cell that was edited.
                  events.Clear();
                  uitest::Key(edit, VK_ESCAPE);
                  uitest::Drain();
                  // The name is still "Audio", because the refused "A,B" never reached the list.
                  EXPECT_TRUE(events.Saw("Focus TreeItem 'Audio'")) << ::testing::PrintToString(events.Lines());
                  uitest::Click(d, IDCANCEL);
                }),
            IDCANCEL);
}

// Goes through the cells of row 1 in one dialog. A refused value leaves its editor open, so the
// same pointer can be used for the next try; an accepted value or Esc closes it, and a new editor
// has to be opened.
TEST_F(EditLevelsDialog, EditingTheCellsOfTheFocusedRow) {
  D dlg(Levels({Level(1, "Video"), Level(2, "Audio")}), 10, 10, 64, 64, TRUE);
  EXPECT_EQ(Run(dlg,
                [](CDialog& d) {
                  CLevelListCtrl& list = List(d);
                  // A name with a comma: refused, the old name back.
                  CWnd* edit = OpenEditor(list, 1, CLevelListCtrl::kName);
                  ASSERT_TRUE(edit);
                  EXPECT_STREQ(uitest::Text(edit), "Audio");
                  {
                    uitest::ModalScript inner;
                    inner.MessageBox("Edit Logical Levels",
                                     "You text cannot contain any of the following characters:  /, \\, ,, ~, ., !, ?, {, "
                                     "}, [, ], |, %, #, @, *, &, ^, `, =, +, <, >, ;, :, $, (, ),",
                                     IDOK);
                    // Retype finds the control by parent and ID, so both are asked from the editor
                    // itself, which is not one of the dialog template's controls.
                    uitest::Retype(*edit->GetParent(), edit->GetDlgCtrlID(), "A,B");
                    uitest::Key(edit, VK_RETURN);
                    uitest::Drain();
                  }
                  EXPECT_STREQ(uitest::Text(edit), "Audio");
                  // Esc leaves the cell as it was.
                  uitest::Type(edit, "Mic");
                  // "Mic" was typed but not confirmed, so the list must still read "Audio".
                  uitest::Key(edit, VK_ESCAPE);
                  uitest::Drain();
                  EXPECT_STREQ(list.GetItemText(1, 0), "Audio");
                  // A new name is taken.
                  edit = OpenEditor(list, 1, CLevelListCtrl::kName);
                  uitest::Retype(*edit->GetParent(), edit->GetDlgCtrlID(), "Mics");
                  uitest::Key(edit, VK_RETURN);
                  uitest::Drain();
                  EXPECT_STREQ(list.GetItemText(1, 0), "Mics");
                  // Inputs beyond the maximum: refused with the range.
                  edit = OpenEditor(list, 1, CLevelListCtrl::kInputs);
                  {
                    uitest::ModalScript inner;
                    inner.MessageBox("Edit Logical Levels", "You must select a number between 1 and 64.", IDOK);
                    // 65 is one more than the maximum of 64 given to the dialog.
                    uitest::Retype(*edit->GetParent(), edit->GetDlgCtrlID(), "65");
                    uitest::Key(edit, VK_RETURN);
                    uitest::Drain();
                  }
                  // The editor is still open after the refusal and takes 48 without another click
                  // on the cell.
                  uitest::Retype(*edit->GetParent(), edit->GetDlgCtrlID(), "48");
                  uitest::Key(edit, VK_RETURN);
                  uitest::Drain();
                  EXPECT_STREQ(list.GetItemText(1, CLevelListCtrl::kInputs), "48");
                  // An ID another level has: refused.
                  edit = OpenEditor(list, 1, CLevelListCtrl::kID);
                  {
                    uitest::ModalScript inner;
                    inner.MessageBox("Edit Logical Levels",
                                     "Level ID 1 is already taken.  Each level must have a unique ID.  Please select a "
                                     "unique ID and try again.",
                                     IDOK);
                    // ID 1 belongs to "Video" in row 0, so row 1 has to keep its 2.
                    uitest::Retype(*edit->GetParent(), edit->GetDlgCtrlID(), "1");
                    uitest::Key(edit, VK_RETURN);
                    uitest::Drain();
                  }
                  EXPECT_STREQ(list.GetItemText(1, CLevelListCtrl::kID), "2");
                  // The actual sizes take no editor.
                  CWnd* none = OpenEditor(list, 1, CLevelListCtrl::kActualInputs);
                  // OpenEditor returns the window with the focus; the list itself means that no
                  // editor was opened.
                  EXPECT_EQ(none, &list);
                  uitest::Click(d, IDOK);
                }),
            IDOK);
  CLevelInfoArray levels;
  dlg.GetLevels(levels);
  EXPECT_STREQ(levels[1].m_strName, "Mics");
  EXPECT_EQ(levels[1].m_nInputs, 48);
  EXPECT_EQ(levels[1].m_nID, 2);
}

// The keyboard alone: F2 or Enter on the focused row opens its name's
// editor (the dialog stays), Tab takes a cell's edit and goes on to the
// row's next editable cell, Shift+Tab back; after the last, the list.
TEST_F(EditLevelsDialog, TheKeyboardOpensTheEditorsOfTheFocusedRow) {
  // The two cases vary the key and the editable IDs together, so each way of opening is run once,
  // and the Tab order is walked both with and without a stop at the ID.
  struct Case {
    const char* what;
    BOOL idsEditable;
    UINT openKey;
  };
  for (const Case& c : {Case{"F2", TRUE, VK_F2}, Case{"Enter", FALSE, VK_RETURN}}) {
    SCOPED_TRACE(c.what);
    D dlg(Levels({Level(1, "Video"), Level(2, "Audio")}), 10, 10, 64, 64, c.idsEditable);
    EXPECT_EQ(Run(dlg,
                  [&](CDialog& d) {
                    CLevelListCtrl& list = List(d);
                    list.SetFocus();
                    // Home puts the focus on the first row wherever it was before, and Down then
                    // reaches row 1, "Audio".
                    uitest::Key(&list, VK_HOME);
                    uitest::Key(&list, VK_DOWN);
                    ASSERT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 1);
                    uitest::Key(&list, c.openKey);
                    uitest::Drain();
                    // In a dialog Enter normally presses the default button. The list has to take
                    // the key for itself, or the dialog would close here.
                    EXPECT_TRUE(d.IsWindowVisible()) << "the key pressed the dialog's button";
                    CWnd* edit = CWnd::GetFocus();
                    ASSERT_TRUE(edit != nullptr && edit != &list) << "no editor opened";
                    EXPECT_STREQ(uitest::Text(edit), "Audio");
                    uitest::Retype(*edit->GetParent(), edit->GetDlgCtrlID(), "Mics");
                    // Tab does two things: it stores "Mics" in the list and opens the next editor.
                    // The old edit pointer is not used again after this; the focus is asked anew.
                    uitest::Key(edit, VK_TAB);
                    uitest::Drain();
                    EXPECT_STREQ(list.GetItemText(1, CLevelListCtrl::kName), "Mics");
                    if (c.idsEditable) {
                      edit = CWnd::GetFocus();
                      EXPECT_STREQ(uitest::Text(edit), "2") << "the ID's editor comes next";
                      uitest::Key(edit, VK_TAB);
                      uitest::Drain();
                    }
                    CWnd* colour = CWnd::GetFocus();
                    EXPECT_NE(dynamic_cast<CLevelListInPlaceColorButton*>(colour), nullptr) << "the colour's comes next";
                    uitest::Key(colour, VK_TAB);
                    uitest::Drain();
                    edit = CWnd::GetFocus();
                    EXPECT_STREQ(uitest::Text(edit), "16") << "the inputs' editor comes next";
                    uitest::Retype(*edit->GetParent(), edit->GetDlgCtrlID(), "48");
                    // Going backwards stores the value too: 48 must be in the list although the
                    // editor was left with Shift+Tab.
                    uitest::Key(edit, VK_TAB, MK_SHIFT);
                    uitest::Drain();
                    EXPECT_STREQ(list.GetItemText(1, CLevelListCtrl::kInputs), "48");
                    EXPECT_NE(dynamic_cast<CLevelListInPlaceColorButton*>(CWnd::GetFocus()), nullptr)
                        << "Shift+Tab goes back to the colour";
                    // Esc closes the colour's editor without moving to another cell, and the list
                    // gets the keyboard back for the next F2.
                    uitest::Key(CWnd::GetFocus(), VK_ESCAPE);
                    uitest::Drain();
                    EXPECT_EQ(CWnd::GetFocus(), &list);
                    // The outputs, the last editable cell: Tab ends there.
                    uitest::Key(&list, VK_F2);
                    uitest::Drain();
                    // Counts the Tabs from the name to the outputs: ID, colour, inputs, outputs
                    // make 4, and 3 when the ID is skipped.
                    for (int i = 0; i < (c.idsEditable ? 4 : 3); ++i) {
                      uitest::Key(CWnd::GetFocus(), VK_TAB);
                      uitest::Drain();
                    }
                    edit = CWnd::GetFocus();
                    // The inputs are 48 by now and the outputs still 16, so the text tells the two
                    // editors apart.
                    EXPECT_STREQ(uitest::Text(edit), "16") << "the outputs' editor";
                    uitest::Key(edit, VK_TAB);
                    uitest::Drain();
                    EXPECT_EQ(CWnd::GetFocus(), &list);
                    uitest::Click(d, IDOK);
                  }),
              IDOK);
    CLevelInfoArray levels;
    dlg.GetLevels(levels);
    EXPECT_STREQ(levels[1].m_strName, "Mics");
    EXPECT_EQ(levels[1].m_nInputs, 48);
  }
}

// The name's editor opens with the whole name selected, whichever way it
// is opened, so that typing replaces it, as in the grids' editors.
TEST_F(EditLevelsDialog, TheNamesEditorOpensWithTheNameSelected) {
  // Each case carries its own way to open the editor, called when row 0 already has the focus.
  const struct Case {
    const char* what;
    std::function<void(CLevelListCtrl&)> open;
  } cases[] = {
      {"F2", [](CLevelListCtrl& list) { uitest::Key(&list, VK_F2); }},
      {"Enter", [](CLevelListCtrl& list) { uitest::Key(&list, VK_RETURN); }},
      {"a click on the focused row's name",
       [](CLevelListCtrl& list) {
         CRect cell;
         ASSERT_TRUE(list.GetSubItemRect(0, CLevelListCtrl::kName, LVIR_BOUNDS, cell));
         // One click is enough here, unlike in OpenEditor, because Home has already focused the
         // row. The point is taken from the left edge because the bounds of column 0 cover the
         // whole row.
         uitest::ClickAt(&list, CPoint(cell.left + 10, cell.CenterPoint().y));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    D dlg(Levels({Level(1, "Video"), Level(2, "Audio")}), 10, 10, 64, 64, TRUE);
    Run(dlg, [&](CDialog& d) {
      CLevelListCtrl& list = List(d);
      list.SetFocus();
      uitest::Key(&list, VK_HOME);
      c.open(list);
      uitest::Drain();
      auto* edit = dynamic_cast<CEdit*>(CWnd::GetFocus());
      ASSERT_NE(edit, nullptr) << "no editor opened";
      EXPECT_STREQ(uitest::Text(edit), "Video");
      // Starting from -1 keeps an untouched value from passing for the expected start of 0. For
      // "Video" a full selection runs from 0 to 5, the end being the position after the last
      // character.
      int start = -1, end = -1;
      edit->GetSel(start, end);
      EXPECT_EQ(start, 0);
      EXPECT_EQ(end, 5);
      // Closes the editor first, so that Cancel is pressed with no edit under way.
      uitest::Key(edit, VK_ESCAPE);
      uitest::Drain();
      uitest::Click(d, IDCANCEL);
    });
  }
}

TEST_F(EditLevelsDialog, RowsSortedByNameKeepTheirColoursAndRecords) {
  // The names tell number order from letter order: compared by character, "Video 10" would come
  // before "Video 2". Each level has its own colour, so a row that got another record's colour is
  // noticed.
  D dlg(Levels({Level(0, "Video 10", 16, 16, true, RGB(255, 0, 0)), Level(1, "Video 2", 16, 16, true, RGB(0, 255, 0)),
                Level(2, "Audio", 16, 16, false, RGB(0, 0, 255))}),
        10, 10, 64, 64, FALSE);
  EXPECT_EQ(Run(dlg,
                [](CDialog& d) {
                  CLevelListCtrl& list = List(d);
                  // A click on the "Level" heading sorts the rows by name.
                  CRect head;
                  list.GetHeaderCtrl()->GetItemRect(0, &head);
                  uitest::ClickAt(list.GetHeaderCtrl(), head.CenterPoint());
                  uitest::Drain();
                  EXPECT_EQ(Column(list, 0), (std::vector<CString>{"Audio", "Video 2", "Video 10"}));
                  // Rows no longer match record positions after the sort. RecordOfRow must lead
                  // from row 0 to "Audio", the blue record passed in last, and from row 2 to
                  // "Video 10", the red one passed in first.
                  EXPECT_EQ(list.RecordOfRow(0)->m_color, RGB(0, 0, 255));
                  EXPECT_EQ(list.RecordOfRow(2)->m_color, RGB(255, 0, 0));
                  // The colour cells show each row's own colour.
                  const QImage img = list.GetClientWidget()->grab().toImage();
                  // In the sorted order of the rows: Audio, Video 2, Video 10. The pixels are read
                  // from the painted list, so this checks the drawing and not only the record
                  // lookup.
                  const COLORREF expected[] = {RGB(0, 0, 255), RGB(0, 255, 0), RGB(255, 0, 0)};
                  for (int row = 0; row < 3; ++row) {
                    CRect cell;
                    list.GetSubItemRect(row, CLevelListCtrl::kColor, LVIR_BOUNDS, cell);
                    const QRgb pixel = img.pixel(cell.CenterPoint().x, cell.CenterPoint().y);
                    EXPECT_EQ(RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)), expected[row]) << row;
                  }
                  // Ticking "Audio" makes that record active.
                  list.SetCheck(0, TRUE);
                  uitest::Drain();
                  // The tick was set by row number, and after the sort row 0 stands for the record
                  // with ID 2.
                  EXPECT_EQ(list.RecordOfRow(0)->m_nActive, 1);
                  uitest::Screenshot(d, testenv::ArtifactPath("edit-levels-sorted.png").c_str());
                  uitest::Click(d, IDOK);
                }),
            IDOK);
  CLevelInfoArray levels;
  dlg.GetLevels(levels);
  // The records themselves stay in ID order.
  EXPECT_STREQ(levels[0].m_strName, "Video 10");
  // "Audio" went in inactive and is found at index 2, its place by ID, with the tick made in row
  // 0.
  EXPECT_EQ(levels[2].m_nActive, 1);
}

// The Color cells show no text: a reader hears each row's colour in words,
// and the new colour once one is picked.
TEST_F(EditLevelsDialog, AReaderHearsEachLevelsColourInWords) {
  D dlg(Levels({Level(0, "Video", 16, 16, true, RGB(255, 0, 0)), Level(1, "Audio", 16, 16, true, RGB(0, 128, 64))}),
        10, 10, 64, 64, FALSE);
  EXPECT_EQ(Run(dlg,
                [](CDialog& d) {
                  CLevelListCtrl& list = List(d);
                  // Reads the accessible name afresh at each call, so the same helper can be used
                  // before and after the colour changes.
                  auto heard = [&](int row) {
                    return uitest::AccessibleCell(&list, row, CLevelListCtrl::kColor).name;
                  };
                  EXPECT_EQ(heard(0), "red 255, green 0, blue 0");
                  EXPECT_EQ(heard(1), "red 0, green 128, blue 64");
                  // The other cells still read their texts.
                  EXPECT_EQ(uitest::AccessibleCell(&list, 1, 0).name, "Audio");
                  // The cast gives null if the focus is on the list or on a text editor, so the
                  // check after it also proves that the colour cell opened the right kind of
                  // editor.
                  auto* button = dynamic_cast<CLevelListInPlaceColorButton*>(OpenEditor(list, 0, CLevelListCtrl::kColor));
                  ASSERT_NE(button, nullptr);
                  // Sets the colour directly in place of a user's pick. The record and the spoken
                  // text are read only after the focus has gone back to the list and the events
                  // are handled.
                  button->SetColor(RGB(1, 2, 3));
                  list.SetFocus();
                  uitest::Drain();
                  EXPECT_EQ(list.RecordOfRow(0)->m_color, RGB(1, 2, 3));
                  EXPECT_EQ(heard(0), "red 1, green 2, blue 3");
                  uitest::Click(d, IDOK);
                }),
            IDOK);
}

}  // namespace
