/*
 * Checks an information window, a number list and a warning dialog through the controls they show.
 * The information window is modeless and is driven directly. The other two run in DoModal, which
 * blocks, so a test first registers a script callback for the dialog's id; the callback reads the
 * controls and has to click a button, or DoModal would not return. Results such as the tick box or
 * the sorted numbers are read from the dialog object afterwards. Help is requested with
 * WM_COMMANDHELP and looked for in the owner's command log or the help state.
 */
#include <gtest/gtest.h>

#include "editor/widgets/InfoDlg.h"
#include "editor/widgets/ListBoxDialog.h"
#include "editor/widgets/WarningDlg.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// ---- information window

TEST(InfoDlg, ShowsEachLineAtOnceAndHasNoButtons) {
  uitest::InitUi();
  CTestHost owner;
  ASSERT_TRUE(owner.Open(100, 100));
  auto* info = new CInfoDlg(&owner);
  // Create gets no parent; the owner given to the constructor is the window that receives the
  // ID_HELP command below.
  ASSERT_TRUE(info->Create(CInfoDlg::IDD, nullptr));
  CString caption;
  info->GetWindowText(caption);
  EXPECT_EQ(caption, CString(""));
  EXPECT_FALSE(info->IsWindowVisible());
  info->SetWindowText("Backup Tessaline Database");
  info->ShowWindow(SW_SHOW);
  for (const char* line : {"Copying Studio.cmn", "Copying Studio.dev"}) {
    info->SetText(line);
    EXPECT_EQ(uitest::Text(*info, CInfoDlg::IDC_TEXT), CString(line));
  }
  info->SetDlgItemText(CInfoDlg::IDC_TEXT, "Done");
  EXPECT_EQ(uitest::Text(*info, CInfoDlg::IDC_TEXT), CString("Done"));
  for (int id : {IDOK, IDCANCEL}) EXPECT_EQ(info->GetDlgItem(id), nullptr);
  info->SendMessage(WM_COMMANDHELP);
  uitest::Drain();
  ASSERT_FALSE(owner.m_commands.empty());
  EXPECT_EQ(owner.m_commands.back().first, ID_HELP);
  delete info;
}

// ---- number list

TEST(ListBoxDialog, NumbersAreFormattedPlainOrPaired) {
  struct Case {
    WORD stored;
    const char* plain;
    const char* paired;
  };
  // Stored numbers count from 0. One is added before the split into groups of 4096: 0x1005 is
  // 4101, becomes 4102 and splits into 1 and 6. 0x0FFF becomes 4096 and so carries into "1-0", and
  // 0xFFFF becomes 65536, which no longer fits a WORD.
  const Case cases[] = {{0x1005, "4102", "1-6"}, {0, "1", "0-1"}, {0x0FFF, "4096", "1-0"}, {0xFFFF, "65536", "16-0"}};
  for (const Case& c : cases) {
    EXPECT_EQ(CListBoxDialog::FormatNumber(c.stored, FALSE), CString(c.plain));
    EXPECT_EQ(CListBoxDialog::FormatNumber(c.stored, TRUE), CString(c.paired));
  }
}

std::vector<CString> RunList(CListBoxDialog& dlg, CString* caption = nullptr) {
  std::vector<CString> lines;
  uitest::ModalScript script;
  script.Dialog(CListBoxDialog::IDD, [&](CDialog& d) {
    if (caption) d.GetWindowText(*caption);
    auto* list = dynamic_cast<CListBox*>(d.GetDlgItem(CListBoxDialog::IDC_LIST));
    // EXPECT and the null check in the loop, not ASSERT: an early return would skip the click
    // below and leave the dialog open.
    EXPECT_NE(list, nullptr);
    for (int i = 0; list && i < list->GetCount(); ++i) {
      CString s;
      list->GetText(i, s);
      lines.push_back(s);
    }
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  return lines;
}

TEST(ListBoxDialog, ListsTheNumbersSortedWithTheTitle) {
  uitest::InitUi();
  CListBoxDialog dlg;
  dlg.m_strTitle = "Unassign Probel Ports...";
  for (WORD n : {0x1005, 2, 0x0010}) dlg.m_arNumbers.Add(n);
  dlg.m_bPaired = TRUE;
  CString caption;
  // The order is by number, not by text: 2, 16 and 4101 show as 3, 17 and 4102, while as text
  // "0-17" would come before "0-3". The plain list below shows the same with "4" before "10".
  EXPECT_EQ(RunList(dlg, &caption), (std::vector<CString>{"0-3", "0-17", "1-6"}));
  EXPECT_EQ(caption, CString("Unassign Probel Ports..."));
  // The dialog sorts the member array itself, so the caller finds its numbers reordered after
  // DoModal.
  EXPECT_EQ(dlg.m_arNumbers[0], 2);

  CListBoxDialog plain;
  plain.m_strTitle = "Ports";
  for (WORD n : {9, 3}) plain.m_arNumbers.Add(n);
  EXPECT_EQ(RunList(plain), (std::vector<CString>{"4", "10"}));

  CListBoxDialog empty;
  EXPECT_TRUE(RunList(empty).empty());
}

TEST(ListBoxDialog, HelpOpensContext44) {
  uitest::InitUi();
  CWinApp app("Sadira");
  app.m_pszHelpFilePath = "Sadira.chm";
  CListBoxDialog dlg;
  uitest::ModalScript script;
  script.Dialog(CListBoxDialog::IDD, [](CDialog& d) {
    d.SendMessage(WM_COMMANDHELP);
    uitest::Click(d, IDOK);
  });
  dlg.DoModal();
  EXPECT_EQ(GetHelpState().topic, 44u);
  // The help state outlives the dialog; closing it keeps this topic from reaching a later test.
  HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
}

// ---- warning dialog

TEST(WarningDlg, YesNoForm) {
  uitest::InitUi();
  CWarningDlg dlg("Matrix Warning", "Changing the matrix size clears every crosspoint.");
  uitest::ModalScript script;
  script.Dialog(CWarningDlg::IDD, [](CDialog& d) {
    CString title;
    d.GetWindowText(title);
    EXPECT_EQ(title, CString("Matrix Warning"));
    EXPECT_EQ(uitest::Text(d, CWarningDlg::IDC_MESSAGE), CString("Changing the matrix size clears every crosspoint."));
    EXPECT_EQ(uitest::Text(d, CWarningDlg::IDC_DONT_SHOW), CString("Click here to disable this message, in the future."));
    EXPECT_EQ(uitest::Text(d, IDOK), CString("Yes"));
    EXPECT_EQ(uitest::Text(d, IDCANCEL), CString("No"));
    EXPECT_TRUE(uitest::Visible(d, IDOK));
    EXPECT_TRUE(uitest::Visible(d, IDCANCEL));
    EXPECT_FALSE(uitest::Visible(d, CWarningDlg::IDC_BUTTON_CENTRE));
    uitest::Tick(d, CWarningDlg::IDC_DONT_SHOW, true);
    uitest::Click(d, IDCANCEL);
  });
  // The yes/no form is what a dialog shows when m_bYesNo is left alone. The tick counts even when
  // the answer is No, so a caller has to look at both results.
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.GetDontShowAgain(), 1);
}

TEST(WarningDlg, OkFormShowsOneCentredButton) {
  uitest::InitUi();
  CWarningDlg dlg("Warning", "Text");
  dlg.m_bYesNo = 0;
  uitest::ModalScript script;
  script.Dialog(CWarningDlg::IDD, [](CDialog& d) {
    EXPECT_EQ(uitest::Text(d, IDOK), CString("OK"));
    EXPECT_TRUE(uitest::Visible(d, IDOK));
    EXPECT_FALSE(uitest::Visible(d, IDCANCEL));
    EXPECT_FALSE(uitest::Visible(d, CWarningDlg::IDC_BUTTON_CENTRE));
    CRect ok, centre, client;
    // The centre button stays hidden and only marks a place: in the one-button form IDOK takes its
    // rectangle. Both are compared in screen coordinates, before ok alone is converted for the
    // centring check.
    d.GetDlgItem(IDOK)->GetWindowRect(&ok);
    d.GetDlgItem(CWarningDlg::IDC_BUTTON_CENTRE)->GetWindowRect(&centre);
    EXPECT_EQ(ok, centre);
    d.ScreenToClient(&ok);
    d.GetClientRect(&client);
    EXPECT_NEAR(ok.CenterPoint().x, client.CenterPoint().x, 2);
    // Ticked and unticked again: the last click counts.
    uitest::Tick(d, CWarningDlg::IDC_DONT_SHOW, true);
    uitest::Tick(d, CWarningDlg::IDC_DONT_SHOW, false);
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetDontShowAgain(), 0);
}

TEST(WarningDlg, HelpGoesToTheParent) {
  uitest::InitUi();
  CTestHost parent;
  ASSERT_TRUE(parent.Open(100, 100));
  CWarningDlg dlg("Warning", "Text", &parent);
  uitest::ModalScript script;
  script.Dialog(CWarningDlg::IDD, [](CDialog& d) {
    d.SendMessage(WM_COMMANDHELP);
    uitest::Click(d, IDOK);
  });
  dlg.DoModal();
  // Draining first lets a command that was posted to the parent arrive before the log is read.
  uitest::Drain();
  ASSERT_FALSE(parent.m_commands.empty());
  EXPECT_EQ(parent.m_commands.back().first, ID_HELP);
}

}  // namespace
