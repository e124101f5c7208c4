// The download warning dialog's choices and the pop-up menu helper.
#include <gtest/gtest.h>

#include <functional>

#include "editor/app/shell/NX_UnknownStatusDeviceDlg.h"
#include "editor/app/shell/PopupMenuHelper.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using UnknownDlg = CNX_UnknownStatusDeviceDlg;

// Each row drives a fresh dialog: act presses controls while it is open, result is what DoModal
// must return, and choice is what GetChoice must give afterwards.
TEST(UnknownStatusDeviceDlgTest, ChoicesOfTheDialog) {
  uitest::InitUi();
  struct Row {
    const char* what;
    std::function<void(CDialog&)> act;
    int result;
    int choice;
  } rows[] = {
      {"OK untouched", [](CDialog& d) { uitest::Click(d, IDOK); }, IDOK, 0},
      {"known-status devices",
       [](CDialog& d) {
         uitest::Click(d, UnknownDlg::IDC_PROCEED_KNOWN);
         uitest::Click(d, IDOK);
       },
       IDOK, 1},
      {"poll first",
       [](CDialog& d) {
         uitest::Click(d, UnknownDlg::IDC_POLL_FIRST);
         uitest::Click(d, IDOK);
       },
       IDOK, 2},
      {"Escape",
       [](CDialog& d) {
         // Picks the button that gives 2 with OK, so the expected 3 shows that leaving by Escape
         // overrides a choice already made.
         uitest::Click(d, UnknownDlg::IDC_POLL_FIRST);
         uitest::Key(&d, VK_ESCAPE);
       },
       IDCANCEL, 3},
      {"Cancel", [](CDialog& d) { uitest::Click(d, IDCANCEL); }, IDCANCEL, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    UnknownDlg dlg;
    // Before the dialog has run the choice is -1, distinct from the 0 to 3 that the rows expect.
    EXPECT_EQ(dlg.GetChoice(), -1);
    uitest::ModalScript script;
    // The handler has to be in place before DoModal, which blocks until the handler ends the
    // dialog.
    script.Dialog(UnknownDlg::IDD, [&](CDialog& d) {
      CString title;
      d.GetWindowText(title);
      EXPECT_STREQ(title, "Device Download");
      // This button is the preset one, which is why OK without another click gives 0.
      EXPECT_TRUE(uitest::Checked(d, UnknownDlg::IDC_PROCEED));
      r.act(d);
    });
    EXPECT_EQ(dlg.DoModal(), r.result);
    EXPECT_EQ(dlg.GetChoice(), r.choice);
  }
}

TEST(UnknownStatusDeviceDlgTest, HelpOpensTopic813) {
  uitest::InitUi();
  CWinApp app("Sadira");
  app.m_pszHelpFilePath = "Sadira.chm";
  UnknownDlg dlg;
  uitest::ModalScript script;
  script.Dialog(UnknownDlg::IDD, [](CDialog& d) {
    EXPECT_EQ(d.SendMessage(WM_COMMANDHELP, 0, 0), 1);
    // Ends the modal loop; the help topic is checked once DoModal has returned.
    uitest::Click(d, IDCANCEL);
  });
  dlg.DoModal();
  EXPECT_EQ(GetHelpState().topic, 813u);
  HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
}

// A window that records the commands it gets.
class CommandSink : public CWnd {
 public:
  UINT last = 0;
  // The low word of wParam is the command id; TRUE marks the command as handled.
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    last = LOWORD(wParam);
    return TRUE;
  }
};

TEST(PopupMenuHelperTest, ASecondRequestWhileTheMenuIsUpDoesNothing) {
  uitest::InitUi();
  constexpr UINT kMenu = 9401;
  using namespace mnu;
  CResourceTable::Get().AddMenu(kMenu, MenuTemplate{POPUP("Context", {MENUITEM("First", 501), MENUITEM("Second", 502)})});
  CommandSink owner;
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
  CPopupMenuHelper helper(&owner, TPM_LEFTALIGN | TPM_RIGHTBUTTON);

  int menusSeen = 0;
  uitest::ModalScript script;
  // Answers modal requests of any kind, so a second menu opened by the nested call would raise
  // menusSeen to 2.
  script.Any([&](ModalInfo& info) {
    ++menusSeen;
    EXPECT_EQ(info.kind, ModalKind::PopupMenu);
    EXPECT_TRUE(helper.IsTracking());
    // What a command of the shown menu would do: ask again. No second menu.
    helper.TrackMenu(kMenu, 10, 10);
    // Closes the menu as if "Second" had been picked.
    info.end(502);
  });
  helper.TrackMenu(kMenu, 10, 10);
  // Lets queued messages run, so that a command posted by the menu reaches the owner before last
  // is read.
  uitest::Drain();
  EXPECT_EQ(menusSeen, 1);
  EXPECT_FALSE(helper.IsTracking());
  EXPECT_EQ(owner.last, 502u);

  // A menu resource that does not exist shows nothing.
  helper.TrackMenu(9402, 0, 0);
  owner.DestroyWindow();
}

}  // namespace
