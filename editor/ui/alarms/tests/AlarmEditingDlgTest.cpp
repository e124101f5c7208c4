// The alarm editing dialog as a user drives it: the rows of general and
// extended entries, the sorts, Add in both styles and the style the next
// Add opens in, the questions of Delete and Delete All, Edit with too few
// or too many rows, the context menu and the help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/alarms/NX_AlarmDefinitionParser.h"
#include "editor/model/alarms/NX_AlarmDeviceManager.h"
#include "editor/model/alarms/NX_AlarmInfo.h"
#include "editor/model/alarms/NX_AlarmInfoList.h"
#include "editor/ui/alarms/NX_AlarmConfigureDlg.h"
#include "editor/ui/alarms/NX_AlarmConfigureEditDlg.h"
#include "editor/ui/alarms/NX_AlarmEditingDlg.h"
#include "editor/ui/alarms/tests/AlarmDialogsTestSupport.h"
#include "platform/ui/HeaderCtrl.h"
#include "platform/ui/MessageBox.h"

namespace {

using namespace alarm_dialogs_test;
using D = CNX_AlarmEditingDlg;
using A = CNX_AlarmConfigureDlg;

// Asked in two cases: by Delete when all rows are selected, and by Delete All.
constexpr const char* kAllQuestion = "You are about to delete all alarms.\n\rAre you sure you want to continue?";

// General alarms 1 and 3 of frame 2 on level 1, extended alarm type 4 of a
// Morvessa frame's module 0 at frame 5, and the spare general alarm 5 for
// any frame and level.
void FillEntries(CNX_AlarmInfoList& list) {
  CNX_Alarm alarm;
  alarm.SetId(3);
  alarm.SetName("Studio");
  alarm.AddEntry({0, 0x5, 0xFFFF, 2, -1, 0, 1, -1, -1});
  alarm.AddEntry({1, 0, 4, 5, 0x41, 0, 0, -1, -1});
  alarm.AddEntry({0, 0x10, 0xFFFF, -1, -1, 0, -1, -1, -1});
  // Three records become four items, because the mask 0x5 holds two alarms, 0x1 and 0x4, and each
  // gets an item of its own.
  list.SetFromAlarm(&alarm);
}

// The texts come in row order from the top, whatever order the rows were clicked or added in.
std::vector<std::string> Selected(CListCtrl& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.GetItemCount(); ++i) {
    if (list.GetItemState(i, LVIS_SELECTED)) out.push_back(RowText(list, i));
  }
  return out;
}

// Clicks the real header, so the list's own sort handling runs. A failed ASSERT leaves this helper
// only; the calling test goes on.
void ClickHeader(CSortedListCtrl& list, int nColumn) {
  CHeaderCtrl* pHeader = list.GetHeaderCtrl();
  ASSERT_NE(pHeader, nullptr);
  CRect item;
  ASSERT_TRUE(pHeader->GetItemRect(nColumn, &item));
  uitest::ClickAt(pHeader, item.CenterPoint());
}

// The catalogue is left unloaded, so the rows show stand-by names such as "Default" and "Type
// 5". Both members are built anew for each test, and the dialogs get pointers to them.
class AlarmEditingDlgTest : public DialogFixture {
 protected:
  CNX_AlarmDeviceManager catalogue;
  CNX_AlarmInfoList entries;
};

TEST_F(AlarmEditingDlgTest, RowsOfGeneralAndExtendedEntriesAndTheirSorts) {
  FillEntries(entries);
  D dlg("Edit Alarm: Studio", &entries, &catalogue);
  // Steps are queued before DoModal, which blocks until the dialog closes. They are used up in the
  // order in which the modal windows open, nested ones included.
  uitest::ModalScript script;
  script.Dialog(D::IDD, [&](CDialog& d) {
    CString caption;
    d.GetWindowText(caption);
    EXPECT_STREQ(caption, "Edit Alarm: Studio");
    CNX_AlarmsSortedList& list = dlg.GetList();
    // Opened sorted by frame type: the general rows ("----") first.
    EXPECT_EQ(Rows(list), (std::vector<std::string>{
                              "----|----|Default|----|0x10|Bit-5 Not Used|Bit-5 Not Used",
                              "2|----|Default|Audio 10|0x1|Fan 1|Fan 1",
                              "2|----|Default|Audio 10|0x4|Power Supply 1|Power Supply 1",
                              "5|Morvessa|Default|Slot 0|005|Type   5|Alarm Type   5",
                          }));
    // One row is already selected when the dialog opens, before any click.
    EXPECT_EQ(Selected(list).size(), 1u);
    Picture(d, "alarm-editing.png");
    // Sorting by Module first makes Frame ID a newly chosen column, so its first click sorts
    // ascending, with the unset -1 above 2 and 5. The second click on the same heading reverses
    // the order.
    ClickHeader(list, CNX_AlarmsSortedList::kColModule);
    ClickHeader(list, CNX_AlarmsSortedList::kColFrameId);
    EXPECT_EQ(list.GetItemText(0, 0), CString("----"));
    EXPECT_EQ(list.GetItemText(3, 0), CString("5"));
    ClickHeader(list, CNX_AlarmsSortedList::kColFrameId);
    EXPECT_EQ(list.GetItemText(0, 0), CString("5"));
    // Texts compare as texts: 0x10 before 0x4.
    ClickHeader(list, CNX_AlarmsSortedList::kColAlarm);
    // "005" leads because '0' is below 'x' in the second place, and "0x1" precedes "0x10" as its
    // prefix.
    std::vector<std::string> alarms;
    for (int i = 0; i < list.GetItemCount(); ++i) alarms.emplace_back(list.GetItemText(i, 4).GetString());
    EXPECT_EQ(alarms, (std::vector<std::string>{"005", "0x1", "0x10", "0x4"}));
    uitest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // Sorting and cancelling leave the entry list as it was: still four items.
  EXPECT_EQ(entries.GetEntryCount(), 4);
}

TEST_F(AlarmEditingDlgTest, AddInBothStylesAndTheStyleTheNextAddOpensIn) {
  entries.SetName("Gallery");
  // With a null title the caption falls back to "Edit Alarm"; the name "Gallery" set on the list
  // does not appear in it.
  D dlg(nullptr, &entries, &catalogue);
  uitest::ModalScript script;
  script.Dialog(D::IDD, [&](CDialog& d) {
    CString caption;
    d.GetWindowText(caption);
    EXPECT_STREQ(caption, "Edit Alarm");
    // The click returns only after the nested add dialog has closed, so its result can be checked
    // on the next line. The steps for those dialogs are queued further down.
    uitest::Click(d, D::IDC_ADD);
    EXPECT_EQ(Rows(dlg.GetList()).size(), 3u);
    // Each chosen alarm gets a row, and the new rows become the selection.
    EXPECT_EQ(Selected(dlg.GetList()), (std::vector<std::string>{
                                           "----|----|Default|----|0x2|Fan 2|Fan 2",
                                           "----|----|Default|----|0x100|Sys Power Supply 1|Sys Power Supply 1",
                                           "----|----|Default|----|0x1000|Sys Fan 1|Sys Fan 1",
                                       }));
    uitest::Click(d, D::IDC_ADD);  // general with nothing chosen
    EXPECT_EQ(Rows(dlg.GetList()).size(), 3u);
    uitest::Click(d, D::IDC_ADD);  // extended
    // OK in the extended style is remembered as mode 1, and the last scripted dialog checks that
    // the next Add starts from it.
    EXPECT_EQ(dlg.GetLastMode(), 1);
    EXPECT_EQ(Selected(dlg.GetList()),
              (std::vector<std::string>{"0|Morvessa|Default|Slot 0|001|Type   1|Alarm Type   1"}));
    uitest::Click(d, D::IDC_ADD);  // opens extended; cancelled
    uitest::Click(d, IDOK);
  });
  script.Dialog(A::IDD, [](CDialog& d) {
    EXPECT_TRUE(uitest::Checked(d, A::IDC_GENERAL));
    EXPECT_EQ(ComboSelection(d, A::IDC_FRAME_ID), "[IGNORE]");
    EXPECT_EQ(ComboSelection(d, A::IDC_LEVEL), "[IGNORE]");
    // Names sort with their numbers read as numbers, "Audio 2" before "Audio 10", and "[IGNORE]"
    // comes last. "Data" is level 3, whose bit is not set in the fixture's mask 0x17, yet it is
    // offered too.
    EXPECT_EQ(ComboTexts(d, A::IDC_LEVEL),
              (std::vector<std::string>{"Audio 1", "Audio 2", "Audio 10", "Data", "Video", "[IGNORE]"}));
    // 24 general alarms less the six spare ones.
    const std::vector<std::string> offered = ListBoxTexts(d, A::IDC_GENERAL_ALARMS);
    ASSERT_EQ(offered.size(), 18u);
    EXPECT_EQ(offered.front(), "Fan 1");
    Picture(d, "alarm-add-general.png");
    auto* pList = static_cast<CListBox*>(d.GetDlgItem(A::IDC_GENERAL_ALARMS));
    // The first click comes without Ctrl and so replaces the selection the dialog opened with; the
    // others add to it. The count of 3 below depends on this.
    bool first = true;
    for (const char* name : {"Fan 2", "Sys Power Supply 1", "Sys Fan 1"}) {
      ClickListBoxItem(*pList, pList->FindStringExact(-1, name), !first);
      first = false;
    }
    EXPECT_EQ(pList->GetSelCount(), 3);
    uitest::Click(d, IDOK);
  });
  script.Dialog(A::IDD, [](CDialog& d) {
    auto* pList = static_cast<CListBox*>(d.GetDlgItem(A::IDC_GENERAL_ALARMS));
    // A general add dialog opens with one alarm preselected. It is the first, because a Ctrl click
    // on item 0 toggles it off and leaves none.
    ASSERT_EQ(pList->GetSelCount(), 1);
    ClickListBoxItem(*pList, 0, true);
    EXPECT_EQ(pList->GetSelCount(), 0);
    uitest::Click(d, IDOK);
  });
  script.Dialog(A::IDD, [](CDialog& d) {
    // The OK with nothing chosen did not change the style: this third Add still opens as general.
    EXPECT_TRUE(uitest::Checked(d, A::IDC_GENERAL));
    uitest::Click(d, A::IDC_EXTENDED);
    EXPECT_FALSE(uitest::Visible(d, A::IDC_GENERAL_ALARMS));
    EXPECT_TRUE(uitest::Visible(d, A::IDC_ALARM_TYPE));
    EXPECT_EQ(uitest::Text(d, A::IDC_LEVEL_LABEL), CString("Slot:"));
    // An extended entry needs a definite frame, so "[IGNORE]" gives way to "0" and the list holds
    // the 512 IDs alone.
    EXPECT_EQ(ComboSelection(d, A::IDC_FRAME_ID), "0");
    EXPECT_EQ(ComboTexts(d, A::IDC_FRAME_ID).size(), 512u);
    EXPECT_EQ(ComboTexts(d, A::IDC_LEVEL), (std::vector<std::string>{"Slot 0", "Slot 1"}));
    EXPECT_EQ(ComboTexts(d, A::IDC_FRAME_TYPE), (std::vector<std::string>{"Altrivon", "Morvessa", "Stravel"}));
    // The frame type is preselected as Morvessa, not as the first name in the list.
    EXPECT_EQ(ComboSelection(d, A::IDC_FRAME_TYPE), "Morvessa");
    EXPECT_EQ(ComboSelection(d, A::IDC_MODULE), "Default");
    EXPECT_EQ(ComboSelection(d, A::IDC_ALARM_TYPE), "Type   1");
    EXPECT_EQ(uitest::Text(d, A::IDC_DESCRIPTION), CString("Alarm Type   1"));
    Picture(d, "alarm-add-extended.png");
    uitest::Click(d, IDOK);
  });
  script.Dialog(A::IDD, [](CDialog& d) {
    EXPECT_TRUE(uitest::Checked(d, A::IDC_EXTENDED));
    uitest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  CNX_Alarm alarm;
  // Four rows are packed into two entries. The general alarms with equal keys merge into one mask,
  // 0x2 | 0x100 | 0x1000 = 0x1102, and the extended entry comes first although it was added last.
  EXPECT_EQ(entries.CopyToAlarm(&alarm), 2);
  EXPECT_EQ(*alarm.GetEntry(0), (AlarmEntryRecord{1, 0, 0, 0, 0x41, 0, 0, -1, -1}));
  EXPECT_EQ(*alarm.GetEntry(1), (AlarmEntryRecord{0, 0x1102, 0xFFFF, -1, -1, 0, -1, -1, -1}));
}

TEST_F(AlarmEditingDlgTest, DeleteEditAndTheirQuestions) {
  FillEntries(entries);
  D dlg("Edit Alarm: Studio", &entries, &catalogue);
  uitest::ModalScript script;
  script.Dialog(D::IDD, [&](CDialog& d) {
    CListCtrl& list = dlg.GetList();
    // Index -1 applies the state to all rows, which clears the selection the dialog opened with,
    // so Delete and Edit both find nothing selected.
    list.SetItemState(-1, 0, LVIS_SELECTED);
    uitest::Click(d, D::IDC_DELETE);
    uitest::Click(d, D::IDC_EDIT);
    // A plain click on row 0 starts the selection and Ctrl clicks extend it to all four rows.
    for (int i = 0; i < list.GetItemCount(); ++i) ClickRow(list, i, i > 0);
    uitest::Click(d, D::IDC_DELETE);  // all: answered No
    EXPECT_EQ(list.GetItemCount(), 4);
    uitest::Click(d, D::IDC_EDIT);
    // The plain click drops the four-row selection, and the Ctrl click adds the second row of
    // frame 2.
    ClickRow(list, 1);
    ClickRow(list, 2, true);
    uitest::Click(d, D::IDC_DELETE);  // two: answered Yes
    EXPECT_EQ(Rows(list), (std::vector<std::string>{
                              "----|----|Default|----|0x10|Bit-5 Not Used|Bit-5 Not Used",
                              "5|Morvessa|Default|Slot 0|005|Type   5|Alarm Type   5",
                          }));
    // Deleting takes the items out of the entry list at once, before OK is pressed.
    EXPECT_EQ(entries.GetEntryCount(), 2);
    uitest::Click(d, D::IDC_DELETE_ALL);  // answered Yes
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(entries.GetEntryCount(), 0);
    // With no rows left the command passes without a question, and accordingly no message box is
    // queued for it.
    uitest::Click(d, D::IDC_DELETE_ALL);  // nothing to ask
    uitest::Click(d, IDOK);
  });
  // The boxes are queued in the order of the clicks above: two for the empty selection, two for
  // all four rows, one for the pair and one for Delete All.
  script.MessageBox("Delete Alarm", "Please select an alarm.", IDOK);
  script.MessageBox("Edit Alarm", "Please select an alarm.", IDOK);
  script.MessageBox("Delete Alarm", kAllQuestion, IDNO);
  script.MessageBox("Edit Alarm", "Only one alarm can be edited at a time.", IDOK);
  script.MessageBox("Delete Alarm", "You are about to delete 2 alarm(s).\n\rAre you sure you want to continue?",
                    IDYES);
  script.MessageBox("Delete Alarm", kAllQuestion, IDYES);
  EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST_F(AlarmEditingDlgTest, ContextMenuDoubleClickAndHelp) {
  FillEntries(entries);
  D dlg("Edit Alarm: Studio", &entries, &catalogue);
  // Each popup menu's items are kept here in order of appearance and compared once the dialog has
  // closed.
  std::vector<std::vector<std::pair<UINT, CString>>> menus;
  uitest::ModalScript script;
  script.Dialog(D::IDD, [&](CDialog& d) {
    CListCtrl& list = dlg.GetList();
    CRect rc;
    list.GetClientRect(&rc);
    list.SetItemState(-1, 0, LVIS_SELECTED);
    uitest::ClickAt(&list, CPoint(rc.Width() / 2, rc.bottom - 4), uitest::Button::Right);  // below the rows: Add
    uitest::Drain();
    // Row 3 is the extended entry under the opening sort by frame type, so the edit dialog that
    // follows must open in the extended style.
    CRect row;
    list.GetItemRect(3, &row, LVIR_BOUNDS);
    uitest::ClickAt(&list, CPoint(row.left + 8, row.CenterPoint().y), uitest::Button::Right);  // on a row: Edit
    uitest::Drain();
    // Elsewhere in the dialog no menu comes.
    uitest::ClickAt(d.GetDlgItem(D::IDC_HELP_BUTTON), CPoint(4, 4), uitest::Button::Right);
    uitest::Drain();
    // Row 0 is a general entry: the double click opens the edit dialog in the general style, which
    // the last scripted step checks.
    list.GetItemRect(0, &row, LVIR_BOUNDS);
    uitest::DoubleClickAt(&list, CPoint(row.left + 8, row.CenterPoint().y));
    uitest::Click(d, D::IDC_HELP_BUTTON);
    uitest::Drain();
    EXPECT_EQ(GetHelpState().topic, D::kHelpContext);
    uitest::Click(d, IDOK);
  });
  // Takes the next modal window of whatever kind, here the popup menu, and ends it with the Add
  // command as if that item had been picked.
  script.Any([&](ModalInfo& info) {
    menus.push_back(info.items);
    info.end(D::IDC_ADD);
  });
  script.Dialog(A::IDD, [](CDialog& d) {
    // Each dialog answers the help command with its own topic, even while nested in the editing
    // dialog.
    d.SendMessage(WM_COMMANDHELP, 0, 0);
    EXPECT_EQ(GetHelpState().topic, A::kHelpContext);
    uitest::Click(d, IDCANCEL);
  });
  script.Any([&](ModalInfo& info) {
    menus.push_back(info.items);
    info.end(D::IDC_EDIT);
  });
  script.Dialog(CNX_AlarmConfigureEditDlg::IDD, [](CDialog& d) {
    EXPECT_TRUE(uitest::Checked(d, A::IDC_EXTENDED));
    d.SendMessage(WM_COMMANDHELP, 0, 0);
    EXPECT_EQ(GetHelpState().topic, CNX_AlarmConfigureEditDlg::kHelpContext);
    uitest::Click(d, IDCANCEL);
  });
  script.Dialog(CNX_AlarmConfigureEditDlg::IDD, [](CDialog& d) {
    EXPECT_TRUE(uitest::Checked(d, A::IDC_GENERAL));
    uitest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // An ASSERT, because the lines below index both elements.
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(menus[0], (std::vector<std::pair<UINT, CString>>{{D::IDC_ADD, "&Add..."}}));
  EXPECT_EQ(menus[1], (std::vector<std::pair<UINT, CString>>{{D::IDC_EDIT, "&Edit..."}, {D::IDC_DELETE, "&Delete"}}));
}

// The catalogue beside the program names the modules and alarms the rows
// show.
TEST_F(AlarmEditingDlgTest, TheShippedCatalogueNamesTheRows) {
  // A catalogue of its own, read from the resource file, takes the place of the fixture's unloaded
  // one.
  CNX_AlarmDeviceManager shipped;
  ASSERT_TRUE(CNX_AlarmDefinitionParser().ReadFile(ALARMS_RESOURCES "/DeviceAlarm.ini", &shipped));
  CNX_Alarm alarm;
  // Type 56 appears as "057" in the row, and module 9 takes its name from the file. Alarm name and
  // description are looked up separately and here differ in wording.
  alarm.AddEntry({1, 0, 56, 5, 0x41, 9, 0, -1, -1});
  entries.SetFromAlarm(&alarm);
  D dlg("Edit Alarm: New Alarm", &entries, &shipped);
  uitest::ModalScript script;
  script.Dialog(D::IDD, [&](CDialog& d) {
    EXPECT_EQ(Rows(dlg.GetList()), (std::vector<std::string>{
                                       "5|Morvessa|Master Switch Module|Slot 0|057|Timing|Output timing out of range"}));
    Picture(d, "alarm-editing-shipped-catalogue.png");
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
}

}  // namespace
