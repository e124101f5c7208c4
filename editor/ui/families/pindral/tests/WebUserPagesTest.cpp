// The web pages of a gateway as a user drives them: the web user dialog's
// typing rules and OK checks, the "Web Users" page's add, edit, delete and
// assignments, the "Web Panels" page's defaults, deletes and edits, each
// against our web-user server (with a log of what the pages sent), and
// the gateway's Edit asking for a download after a user was added.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/pindral/NX_LocalWebUserServer.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/ui/families/pindral/PindralConfigurationSheet.h"
#include "editor/ui/families/pindral/PindralGatewayEditing.h"
#include "editor/ui/families/pindral/PindralPanelConfiguration.h"
#include "editor/ui/families/pindral/PindralUserConfigurationDlg.h"
#include "editor/ui/families/pindral/VistrelUserCreation.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"
#include "platform/win/Messages.h"

namespace {

using UserDlg = CVistrelUserCreation;
using UsersPage = CPindralUserConfigurationDlg;
using PanelsPage = CPindralPanelConfiguration;

// Saves the picture among the test artifacts; a picture that cannot be taken fails the test but
// does not stop it.
void WebPicture(CWnd& wnd, const char* name) { EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath(name).c_str())); }

// Our server with a log of the calls that change users, and list texts a
// test may put in place of the server's own.
class LoggingServer : public CNX_LocalWebUserServer {
 public:
  std::vector<std::string> log;
  // Only an unset value falls back to the server's list. A set but empty string is handed out as
  // it is, which lets a test show the page a server without users.
  std::optional<CString> userNames;
  // Keyed by the style's kind; a kind without an entry still gets the server's own names.
  std::map<int, CString> configurationNames;

  CString GetUserNames() override { return userNames ? *userNames : CNX_LocalWebUserServer::GetUserNames(); }
  CString GetPanelConfigurationNames(int nKind) override {
    auto it = configurationNames.find(nKind);
    return it != configurationNames.end() ? it->second : CNX_LocalWebUserServer::GetPanelConfigurationNames(nKind);
  }
  // The creation argument is passed on but left out of the log. A line reads name, password,
  // group, timeout, panel, as in "AddUser Bob PassW0rd 2 60 -1".
  void AddUser(LPCTSTR name, LPCTSTR password, int group, int timeout, short creation, int panel) override {
    Log("AddUser", name, password, group, timeout, panel);
    CNX_LocalWebUserServer::AddUser(name, password, group, timeout, creation, panel);
  }
  void UpdateUser(LPCTSTR name, LPCTSTR password, int group, int timeout, int panel) override {
    Log("UpdateUser", name, password, group, timeout, panel);
    CNX_LocalWebUserServer::UpdateUser(name, password, group, timeout, panel);
  }
  void DeleteUser(LPCTSTR name) override {
    log.push_back(std::string("DeleteUser ") + name);
    // The server's own clean-up of the user is not the page's call.
    m_bInside = true;
    CNX_LocalWebUserServer::DeleteUser(name);
    m_bInside = false;
  }
  void RemoveUserFromAllPanelConfigurations(LPCTSTR name) override {
    if (!m_bInside) log.push_back(std::string("Unassign ") + name);
    CNX_LocalWebUserServer::RemoveUserFromAllPanelConfigurations(name);
  }
  void AssignPanelConfiguration(int kind, LPCTSTR name, LPCTSTR user) override {
    log.push_back("Assign " + std::to_string(kind) + " " + name + " " + user);
    CNX_LocalWebUserServer::AssignPanelConfiguration(kind, name, user);
  }
  void DeletePanelConfiguration(int kind, LPCTSTR name) override {
    log.push_back("DeletePanel " + std::to_string(kind) + " " + name);
    CNX_LocalWebUserServer::DeletePanelConfiguration(kind, name);
  }
  // Logged only and not passed on, so no name prompt comes up and the configuration stays as it
  // was.
  void EditPanelConfiguration(int kind, LPCTSTR name) override {
    log.push_back("EditPanel " + std::to_string(kind) + " " + name);
  }

 private:
  bool m_bInside = false;
  // The password is logged in plain text on purpose: tests compare it to see that its case reaches
  // the server unchanged.
  void Log(const char* op, LPCTSTR name, LPCTSTR password, int group, int timeout, int panel) {
    log.push_back(std::string(op) + " " + name + " " + password + " " + std::to_string(group) + " " +
                  std::to_string(timeout) + " " + std::to_string(panel));
  }
};

// Makes the web panel configurations a test needs without asking anyone.
class FixedPrompts : public CNX_WebPanelPrompts {
 public:
  // AddConfiguration sets both fields before each call, and AskNewConfiguration hands them back as
  // if a user had typed them.
  int kind = 2;
  CString name;
  BOOL AskNewConfiguration(int& nKind, CString& n) override {
    nKind = kind;
    n = name;
    return TRUE;
  }
  // Declines a rename and leaves the name alone.
  BOOL AskConfigurationName(int, CString&) override { return FALSE; }
};

// The prompts are a member of the fixture but are installed for the whole process. TearDown
// therefore puts the former ones back while m_prompts still exists. The screen size is set before
// the UI starts and taken out of the environment again, so tests of other fixtures do not inherit
// it.
class WebPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("VT_SCREEN_SIZE", "1366x768", 1);
    uitest::InitUi();
    m_pOldPrompts = SetWebPanelPrompts(&m_prompts);
    const std::string folder = testenv::MakeTempDir("web-pages");
    m_server.SetDatabaseName("site.vtdb");
    m_server.SetDatabasePath((folder + "/site.vtdb").c_str());
    m_server.SetFrameKey("GW_13");
  }
  void TearDown() override {
    SetWebPanelPrompts(m_pOldPrompts);
    uitest::Drain();
    unsetenv("VT_SCREEN_SIZE");
  }
  // Goes through the server's normal way of adding, with FixedPrompts giving the answers. A failed
  // ASSERT_EQ leaves only this helper; the calling test goes on.
  void AddConfiguration(int kind, const char* name) {
    m_prompts.kind = kind;
    m_prompts.name = name;
    ASSERT_EQ(m_server.AddPanelConfiguration(), 1);
  }
  // Runs a sheet holding the page; the action drives it and ends it.
  template <class Page>
  void RunPage(Page& page, const std::function<void(Page&, uitest::ModalScript&)>& action) {
    // The page needs its server before the sheet is shown, since it lists the server's users or
    // panels as soon as it is up.
    page.SetServer(&m_server);
    CPropertySheet sheet("Web");
    sheet.AddPage(&page);
    uitest::ModalScript script;
    // Runs inside DoModal. The action gets the same script, so it can queue the dialogs and boxes
    // that its own clicks are about to raise. The sheet is found by its title, which must stay the
    // same as the one given to the CPropertySheet above.
    script.Sheet("Web", [&](CWnd& w) {
      EXPECT_TRUE(uitest::LayoutFaults(w).empty());
      action(page, script);
      // The sheet is closed here for every test, so an action must not end it and must leave no
      // dialog open over it.
      uitest::Click(w, IDOK);
    });
    sheet.DoModal();
  }

  // Declared first, so the application object is built before the other members and destroyed
  // after them.
  CWinApp m_app;
  LoggingServer m_server;
  FixedPrompts m_prompts;
  CNX_WebPanelPrompts* m_pOldPrompts = nullptr;
};

// ---- the web user dialog

// Runs the dialog; the action types and ends it; the boxes it raises are
// scripted by then (the second argument adds them after the dialog).
void RunUserDialog(UserDlg& dlg, uitest::ModalScript& script, const std::function<void(CDialog&)>& action,
                   const std::function<void(uitest::ModalScript&)>& boxes = {}) {
  // The dialog is queued ahead of its boxes because it comes up first; they appear while its
  // action runs. An empty function stands for a dialog that raises none.
  script.Dialog(UserDlg::IDD, [action](CDialog& d) { action(d); });
  if (boxes) boxes(script);
  dlg.DoModal();
}

TEST_F(WebPagesTest, TheUserDialogStripsWhatMayNotBeTypedAndHoldsNumbersToTheirRanges) {
  struct Case {
    int field;
    const char* before;  // the field's text first
    const char* pasted;  // then pasted over it
    const char* shown;
    const char* caption;  // the one warning, or none
    const char* warning;
  };
  // Forbidden characters are dropped and the rest is kept: "a-b c" becomes "abc". A timeout is
  // judged as a whole: "12x" is no number and becomes 0, 50000 is cut to the upper limit 43200,
  // and "007" is in range and keeps its zeros.
  const Case cases[] = {
      {UserDlg::IDC_NAME, "", "a-b c", "abc", "Invalid Name",
       "Name cannot contain any of the following characters, \"/\\,~.!?{}[]|%#@*&^`=+<>;:$()\",\nor any "
       "non-printable ASCII characters."},
      {UserDlg::IDC_NAME, "", "Bob42", "Bob42", nullptr, nullptr},
      {UserDlg::IDC_PASSWORD, "", "Pa ss", "Pass", "Invalid Password",
       "Password cannot contain any non-printable ASCII characters."},
      {UserDlg::IDC_PASSWORD, "", "_+!@#$%^&*()={", "_+!@#$%^&*()={", nullptr, nullptr},
      {UserDlg::IDC_PASSWORD, "", "}[]\\|~`,<.>/?", "}[]\\|~`,<.>/?", nullptr, nullptr},
      {UserDlg::IDC_CONFIRM, "", "a:b;c-", "abc", "Invalid Password",
       "Confirm field cannot contain any non-printable ASCII characters."},
      {UserDlg::IDC_TIMEOUT, "60", "12x", "0", "Invalid Timeout Value", "Please enter an integer between 0 and 43200"},
      {UserDlg::IDC_TIMEOUT, "60", "50000", "43200", "Invalid Timeout Value",
       "Please enter an integer between 0 and 43200"},
      {UserDlg::IDC_TIMEOUT, "60", "007", "007", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pasted);
    UserDlg dlg;
    dlg.SetMode(UserDlg::kAddMode);
    uitest::ModalScript script;
    RunUserDialog(
        dlg, script,
        [&](CDialog& d) {
          // Also checks the start values of a new user: empty texts and a timeout of 60.
          EXPECT_EQ(uitest::Text(d, c.field), c.before);
          // Replaces the whole text in one change, as pasting does, so several bad characters,
          // such as the three in "a:b;c-", raise one warning and not one each.
          d.SetDlgItemText(c.field, c.pasted);
          uitest::Drain();
          EXPECT_EQ(uitest::Text(d, c.field), c.shown);
          uitest::Click(d, IDCANCEL);
        },
        [&](uitest::ModalScript& s) {
          // Without a caption no box is queued: the text must be accepted silently.
          if (c.caption) s.MessageBox(c.caption, c.warning, IDOK);
        });
  }
  // "007" is seven minutes.
  UserDlg dlg;
  dlg.SetMode(UserDlg::kAddMode);
  uitest::ModalScript script;
  RunUserDialog(dlg, script, [](CDialog& d) {
    uitest::Type(d, UserDlg::IDC_NAME, "Ann");
    uitest::Type(d, UserDlg::IDC_PASSWORD, "pw");
    uitest::Type(d, UserDlg::IDC_CONFIRM, "pw");
    d.SetDlgItemText(UserDlg::IDC_TIMEOUT, "007");
    EXPECT_EQ(uitest::Text(&d), "Add Vistrel User");
    WebPicture(d, "web-user-add.png");
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.GetTimeout(), 7);
  // The panel ID box was never checked, so there is no panel ID, which is -1 and not 0.
  EXPECT_EQ(dlg.GetPanelId(), -1);
  // The group was not touched either; 2 is the value of "User" and the start value in add mode.
  EXPECT_EQ(dlg.GetGroup(), 2);
}

TEST_F(WebPagesTest, ThePanelIdBoxGivesMinusOneWhenClearedAndZeroWhenChecked) {
  UserDlg dlg;
  dlg.SetMode(UserDlg::kEditMode);
  dlg.SetName("Bob");
  dlg.SetPassword("pw");
  dlg.SetConfirmation("pw");
  // An ID given before the dialog opens also checks the box.
  dlg.SetPanelId(12);
  uitest::ModalScript script;
  RunUserDialog(dlg, script, [](CDialog& d) {
    EXPECT_EQ(uitest::Text(&d), "Edit Vistrel User");
    EXPECT_FALSE(uitest::Enabled(d, UserDlg::IDC_NAME));
    EXPECT_TRUE(uitest::Checked(d, UserDlg::IDC_USE_PANEL_ID));
    EXPECT_EQ(uitest::Text(d, UserDlg::IDC_PANEL_ID), "12");
    // 70000 is above the limit, so the field falls back to 65535 with the one warning queued
    // below.
    d.SetDlgItemText(UserDlg::IDC_PANEL_ID, "70000");
    EXPECT_EQ(uitest::Text(d, UserDlg::IDC_PANEL_ID), "65535");
    // Clearing the box shows 0 in the disabled field, yet OK must give -1. The check box decides
    // and not the text, because 0 is a valid ID of its own.
    uitest::Tick(d, UserDlg::IDC_USE_PANEL_ID, false);
    EXPECT_FALSE(uitest::Enabled(d, UserDlg::IDC_PANEL_ID));
    EXPECT_EQ(uitest::Text(d, UserDlg::IDC_PANEL_ID), "0");
    uitest::Click(d, IDOK);
  }, [](uitest::ModalScript& s) { s.MessageBox("Invalid Panel ID Value", "Please enter an integer between 0 and 65535", IDOK); });
  EXPECT_EQ(dlg.GetPanelId(), -1);

  // The same user with no panel ID set: the box starts cleared, and checking it without typing
  // gives the ID 0.
  UserDlg again;
  again.SetMode(UserDlg::kEditMode);
  again.SetName("Bob");
  again.SetPassword("pw");
  again.SetConfirmation("pw");
  uitest::ModalScript script2;
  RunUserDialog(again, script2, [](CDialog& d) {
    EXPECT_FALSE(uitest::Checked(d, UserDlg::IDC_USE_PANEL_ID));
    EXPECT_FALSE(uitest::Enabled(d, UserDlg::IDC_PANEL_ID));
    uitest::Tick(d, UserDlg::IDC_USE_PANEL_ID, true);
    EXPECT_TRUE(uitest::Enabled(d, UserDlg::IDC_PANEL_ID));
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(again.GetPanelId(), 0);
}

TEST_F(WebPagesTest, OkListsEveryErrorAndRefusesAPasswordDifferingInCase) {
  UserDlg dlg;
  dlg.SetMode(UserDlg::kAddMode);
  dlg.SetGroup(0);  // nothing selected in the group list
  uitest::ModalScript script;
  // Three OKs but only two boxes. The first OK lists all three errors at once, the second finds
  // only the passwords differing, and the third is accepted. The heading says "error" or "errors"
  // by their number.
  const auto boxes = [](uitest::ModalScript& s) {
    s.MessageBox("Vistrel User Entry Error",
                 "Please correct the following errors:\n\n- Blank usernames are not allowed\n- Blank passwords are "
                 "not allowed\n- No group was selected",
                 IDOK);
    s.MessageBox("Vistrel User Entry Error",
                 "Please correct the following error:\n\n- Password and confirm fields do not agree", IDOK);
  };
  RunUserDialog(dlg, script, [](CDialog& d) {
    uitest::Click(d, IDOK);
    uitest::Type(d, UserDlg::IDC_NAME, "Ann");
    uitest::PickCombo(d, UserDlg::IDC_GROUP, "User");
    // "Secret" and "secret" differ in case only, which is enough to be refused.
    uitest::Type(d, UserDlg::IDC_PASSWORD, "Secret");
    uitest::Type(d, UserDlg::IDC_CONFIRM, "secret");
    uitest::Click(d, IDOK);
    // Only the confirm field is emptied after a mismatch. The password stays, so typing the
    // confirmation again is enough for the last OK.
    EXPECT_EQ(uitest::Text(d, UserDlg::IDC_CONFIRM), "");
    uitest::Type(d, UserDlg::IDC_CONFIRM, "Secret");
    uitest::Click(d, IDOK);
  }, boxes);
  EXPECT_EQ(std::string(dlg.GetName()), "Ann");
  EXPECT_EQ(std::string(dlg.GetPassword()), "Secret");
  EXPECT_EQ(dlg.GetGroup(), 2);
}

TEST_F(WebPagesTest, TheOnlyAdministratorsGroupSnapsBack) {
  UserDlg dlg;
  dlg.SetMode(UserDlg::kEditMode);
  dlg.SetName("admin");
  dlg.SetPassword("pw");
  dlg.SetConfirmation("pw");
  dlg.SetGroup(1);
  // Stands for the case where this user is the last administrator; the dialog is told so and does
  // not count users itself.
  dlg.SetAllowGroupChange(FALSE);
  uitest::ModalScript script;
  RunUserDialog(dlg, script, [](CDialog& d) {
    // The box comes up on the choice itself, not on OK, and the list is back on "Admin" when it
    // closes.
    uitest::PickCombo(d, UserDlg::IDC_GROUP, "User");
    EXPECT_EQ(uitest::Text(d, UserDlg::IDC_GROUP), "Admin");
    // Choosing the group the user already has raises no second box; only one is queued.
    uitest::PickCombo(d, UserDlg::IDC_GROUP, "Admin");
    uitest::Click(d, IDOK);
  }, [](uitest::ModalScript& s) { s.MessageBox("", "Only one admin user was found.  Group value cannot be changed.", IDOK); });
  EXPECT_EQ(dlg.GetGroup(), 1);
}

// ---- the web users page

// Selects the listed users (by index) as Ctrl+clicks do.
void SelectUsers(CWnd& page, const std::vector<int>& rows) {
  auto* list = static_cast<CListBox*>(uitest::Item(page, UsersPage::IDC_USERS));
  for (size_t i = 0; i < rows.size(); ++i) {
    CRect rc;
    list->GetItemRect(rows[i], &rc);
    uitest::ClickAt(list, rc.CenterPoint(), uitest::Button::Left, i == 0 ? 0 : MK_CONTROL);
    uitest::Drain();
  }
}

// Reads the names in the order shown, which is the order the row numbers of SelectUsers refer to.
std::vector<std::string> ListedUsers(CWnd& page) {
  auto* list = static_cast<CListBox*>(uitest::Item(page, UsersPage::IDC_USERS));
  std::vector<std::string> names;
  for (int i = 0; i < list->GetCount(); ++i) {
    CString text;
    list->GetText(i, text);
    names.push_back(text.GetString());
  }
  return names;
}

TEST_F(WebPagesTest, AddingKeepsTheNameAsTypedAndRefusesOneListedInAnotherCase) {
  UsersPage page;
  RunPage<UsersPage>(page, [](UsersPage& p, uitest::ModalScript& script) {
    script.Dialog(UserDlg::IDD, [](CDialog& d) {
      EXPECT_EQ(uitest::Text(&d), "Add Vistrel User");
      uitest::Type(d, UserDlg::IDC_NAME, "Bob");
      uitest::Type(d, UserDlg::IDC_PASSWORD, "PassW0rd");
      uitest::Type(d, UserDlg::IDC_CONFIRM, "PassW0rd");
      uitest::Click(d, IDOK);
    });
    uitest::Click(p, UsersPage::IDC_ADD);
    script.Dialog(UserDlg::IDD, [](CDialog& d) {
      uitest::Type(d, UserDlg::IDC_NAME, "bob");
      uitest::Type(d, UserDlg::IDC_PASSWORD, "x");
      uitest::Type(d, UserDlg::IDC_CONFIRM, "x");
      uitest::Click(d, IDOK);
    });
    // "bob" is refused because "Bob" is listed, and before anything is sent: the log at the end
    // holds a single AddUser.
    script.MessageBox("", "User bob already exists in the user list!", IDOK);
    uitest::Click(p, UsersPage::IDC_ADD);
    EXPECT_EQ(ListedUsers(p), std::vector<std::string>{"Bob"});
    WebPicture(p, "web-users-added.png");
  });
  // Group 2, timeout 60 and panel -1 are the dialog's untouched start values.
  EXPECT_EQ(m_server.log, std::vector<std::string>{"AddUser Bob PassW0rd 2 60 -1"});
}

TEST_F(WebPagesTest, EditingSendsTheListedNameAndThePasswordAsTypedAndNothingWhenUnchanged) {
  m_server.AddUser("Bob", "PassW0rd", 2, 60, 1, -1);
  // Calls made to set up the test go through the logging overrides too, so they are cleared before
  // the page is run.
  m_server.log.clear();
  UsersPage page;
  RunPage<UsersPage>(page, [](UsersPage& p, uitest::ModalScript& script) {
    SelectUsers(p, {0});
    EXPECT_TRUE(uitest::Enabled(p, UsersPage::IDC_EDIT));
    script.Dialog(UserDlg::IDD, [](CDialog& d) {
      EXPECT_EQ(uitest::Text(d, UserDlg::IDC_NAME), "Bob");
      d.SetDlgItemText(UserDlg::IDC_TIMEOUT, "90");
      WebPicture(d, "web-user-edit.png");
      uitest::Click(d, IDOK);
    });
    uitest::Click(p, UsersPage::IDC_EDIT);
    // Unchanged: OK sends nothing.
    script.Dialog(UserDlg::IDD, [](CDialog& d) {
      EXPECT_EQ(uitest::Text(d, UserDlg::IDC_TIMEOUT), "90");
      uitest::Click(d, IDOK);
    });
    // A double click opens the same dialog as Edit. It now shows the 90 saved a moment ago, so OK
    // changes nothing and the log keeps its single UpdateUser.
    uitest::DoubleClickList(p, UsersPage::IDC_USERS, 0);
  });
  // The password was never typed in the edit dialog, yet it arrives with its case intact, so the
  // dialog was filled with the stored one.
  EXPECT_EQ(m_server.log, std::vector<std::string>{"UpdateUser Bob PassW0rd 2 90 -1"});
}

TEST_F(WebPagesTest, TheOnlyAdministratorIsRefusedBeforeLosingItsAssignments) {
  AddConfiguration(2, "Studio");
  // Group 1 makes Ann an administrator, and the only one.
  m_server.AddUser("Ann", "pw", 1, 60, 1, -1);
  m_server.AssignPanelConfiguration(2, "Studio", "Ann");
  m_server.log.clear();
  UsersPage page;
  RunPage<UsersPage>(page, [](UsersPage& p, uitest::ModalScript& script) {
    SelectUsers(p, {0});
    script.MessageBox("", "Delete Ann and remove from all configurations in all Panel Styles?", IDYES);
    // The refusal comes after the question was answered with Yes. The empty log shows that neither
    // "Unassign" nor "DeleteUser" was sent by then; unassigning first would have cost Ann her
    // Studio.
    script.MessageBox("", "Only one admin user was found.  User cannot be deleted.", IDOK);
    uitest::Click(p, UsersPage::IDC_DELETE);
    // The button is disabled again after the refusal, although nothing was deleted.
    EXPECT_FALSE(uitest::Enabled(p, UsersPage::IDC_DELETE));
  });
  EXPECT_TRUE(m_server.log.empty());
  EXPECT_TRUE(m_server.IsPanelConfigurationAssigned(2, "Studio", "Ann"));

  // Of two administrators one can go, by the Delete key too.
  m_server.AddUser("Zed", "pw", 1, 60, 1, -1);
  m_server.log.clear();
  UsersPage again;
  RunPage<UsersPage>(again, [](UsersPage& p, uitest::ModalScript& script) {
    SelectUsers(p, {0, 1});
    script.MessageBox("", "Delete Ann, Zed and remove from all configurations in all Panel Styles?", IDYES);
    // Both users are selected, but the rule is applied user by user: with Zed gone Ann is the last
    // administrator, and the refusal is for her alone.
    script.MessageBox("", "Only one admin user was found.  User cannot be deleted.", IDOK);
    uitest::Key(uitest::Item(p, UsersPage::IDC_USERS), VK_DELETE);
    uitest::Drain();
    EXPECT_EQ(ListedUsers(p), std::vector<std::string>{"Ann"});
  });
  // From the bottom of the list up: Zed goes, Ann is the last one left.
  EXPECT_EQ(m_server.log, (std::vector<std::string>{"Unassign Zed", "DeleteUser Zed"}));
  EXPECT_TRUE(m_server.IsPanelConfigurationAssigned(2, "Studio", "Ann"));
}

TEST_F(WebPagesTest, TheDeleteQuestionBreaksItsLineOncePast55Characters) {
  // The names and separators count, without the leading "Delete ". Three names with their
  // separators make 52 characters, still within 55; the fourth takes the line past it, so the
  // break comes after Delta and replaces the comma before Echo.
  const char* names[] = {"Alpha1234567890", "Bravo1234567890", "Charlie123456789", "Delta1234567890",
                         "Echo"};
  for (const char* name : names) m_server.AddUser(name, "pw", 2, 60, 1, -1);
  UsersPage page;
  RunPage<UsersPage>(page, [](UsersPage& p, uitest::ModalScript& script) {
    SelectUsers(p, {0, 1, 2, 3, 4});
    // The first line holds 66 characters before the break.
    script.MessageBox("",
                      "Delete Alpha1234567890, Bravo1234567890, Charlie123456789, Delta1234567890\nEcho and remove "
                      "from all configurations in all Panel Styles?",
                      IDNO);
    uitest::Click(p, UsersPage::IDC_DELETE);
  });
  // The answer was No, so all five users are still there.
  EXPECT_EQ(m_server.GetUserCount(), 5);
}

TEST_F(WebPagesTest, ServerListsSplitAtLineFeeds) {
  struct Case {
    const char* text;
    std::vector<std::string> listed;
  };
  // A text that is empty or begins with a line feed lists nobody, even if names follow. A line
  // feed at the end adds an empty name, which sorts before "ann". The list box sorts, so "bob" and
  // "ann" change places.
  const Case cases[] = {
      {"", {}},
      {"\nann\nbob", {}},
      {"ann", {"ann"}},
      {"bob\nann", {"ann", "bob"}},
      {"ann\n", {"", "ann"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Set even for the empty text, so the page sees that text and not the server's own list.
    m_server.userNames = CString(c.text);
    UsersPage page;
    RunPage<UsersPage>(page, [&](UsersPage& p, uitest::ModalScript&) { EXPECT_EQ(ListedUsers(p), c.listed); });
  }
}

TEST_F(WebPagesTest, ChoosingAStylesEntryAssignsItToEverySelectedUser) {
  AddConfiguration(2, "Studio");
  AddConfiguration(2, "Studio B");
  AddConfiguration(1, "Lobby");
  // Only the Index style gets a default. Its list therefore shows "Panel Default - Lobby", while
  // the 16x1 list has the bare "Panel Default".
  m_server.SetDefaultPanelConfiguration(1, "Lobby");
  for (const char* name : {"Ann", "Bob", "Cy"}) m_server.AddUser(name, "pw", 2, 60, 1, -1);
  m_server.AssignPanelConfiguration(2, "Studio B", "Ann");
  m_server.log.clear();
  UsersPage page;
  RunPage<UsersPage>(page, [](UsersPage& p, uitest::ModalScript&) {
    // The lists do not follow the order of the kinds: entry 0 belongs to kind 2 and entry 9 to
    // kind 1, as the logged calls show.
    const int first = UsersPage::kStyleListIds[0];
    const int index = UsersPage::kStyleListIds[9];
    // With no user selected there is nobody to assign to, so even a style with configurations is
    // disabled.
    EXPECT_FALSE(uitest::Enabled(p, first));
    EXPECT_EQ(uitest::Text(p, first), "Panel Default");
    SelectUsers(p, {0});
    EXPECT_TRUE(uitest::Enabled(p, first));
    EXPECT_EQ(uitest::Text(p, first), "Studio B");
    EXPECT_EQ(uitest::Text(p, index), "Panel Default - Lobby");
    // A style without configurations stays disabled.
    EXPECT_FALSE(uitest::Enabled(p, UsersPage::kStyleListIds[1]));
    // Rows 0 and 2 are Ann and Cy; Bob between them must not turn up in the log.
    SelectUsers(p, {0, 2});
    uitest::PickCombo(p, first, "Studio");
    // The default entry is sent like any other, with its whole shown text as the name, so the
    // server has to recognise the "Panel Default" form.
    uitest::PickCombo(p, index, "Panel Default - Lobby");
    WebPicture(p, "web-users-assign.png");
  });
  EXPECT_EQ(m_server.log, (std::vector<std::string>{"Assign 2 Studio Ann", "Assign 2 Studio Cy",
                                                    "Assign 1 Panel Default - Lobby Ann",
                                                    "Assign 1 Panel Default - Lobby Cy"}));
  EXPECT_TRUE(m_server.IsPanelConfigurationAssigned(2, "Studio", "Cy"));
}

// ---- the web panels page

std::vector<std::string> PanelRows(CWnd& page) {
  // Joins columns 1 to 3, which are name, style and default mark, as in "Studio|16x1|X". Column 0
  // is left out. A row that is not the default ends in a bare "|".
  auto* list = static_cast<CListCtrl*>(uitest::Item(page, PanelsPage::IDC_PANELS));
  std::vector<std::string> rows;
  for (int row = 0; row < list->GetItemCount(); ++row)
    rows.push_back(std::string(list->GetItemText(row, 1)) + "|" + list->GetItemText(row, 2).GetString() + "|" +
                   list->GetItemText(row, 3).GetString());
  return rows;
}

CPoint RowPoint(CWnd& page, int row) {
  auto* list = static_cast<CListCtrl*>(uitest::Item(page, PanelsPage::IDC_PANELS));
  CRect rc;
  list->GetItemRect(row, &rc, LVIR_BOUNDS);
  // Near the left edge and at half height, so the point is inside the row whatever the width of
  // the columns.
  return CPoint(rc.left + 20, (rc.top + rc.bottom) / 2);
}

// Without a modifier the click selects this row alone; MK_CONTROL adds it to the rows already
// selected.
void ClickRow(CWnd& page, int row, UINT mods = 0) {
  uitest::ClickAt(uitest::Item(page, PanelsPage::IDC_PANELS), RowPoint(page, row), uitest::Button::Left, mods);
  uitest::Drain();
}

TEST_F(WebPagesTest, DoubleClicksMoveTheStylesDefaultAndOnlyExactNamesCarryTheMark) {
  AddConfiguration(2, "Studio");
  AddConfiguration(2, "studio");
  AddConfiguration(2, "Desk");
  AddConfiguration(1, "Lobby");
  m_server.SetDefaultPanelConfiguration(2, "Studio");
  PanelsPage page;
  RunPage<PanelsPage>(page, [](PanelsPage& p, uitest::ModalScript&) {
    // Only the exact "Studio" has the mark, not "studio". The Index style comes last, and within a
    // style the rows keep the order in which they were added.
    EXPECT_EQ(PanelRows(p),
              (std::vector<std::string>{"Studio|16x1|X", "studio|16x1|", "Desk|16x1|", "Lobby|Index|"}));
    WebPicture(p, "web-panels.png");
    // A double click on the present default takes the mark away and leaves the style without one.
    uitest::DoubleClickAt(uitest::Item(p, PanelsPage::IDC_PANELS), RowPoint(p, 0));
    uitest::Drain();
    EXPECT_EQ(PanelRows(p), (std::vector<std::string>{"Studio|16x1|", "studio|16x1|", "Desk|16x1|", "Lobby|Index|"}));
    // On a row without the mark it makes that row the default of its style.
    uitest::DoubleClickAt(uitest::Item(p, PanelsPage::IDC_PANELS), RowPoint(p, 2));
    uitest::Drain();
    EXPECT_EQ(PanelRows(p),
              (std::vector<std::string>{"Studio|16x1|", "studio|16x1|", "Desk|16x1|X", "Lobby|Index|"}));
  });
  EXPECT_EQ(std::string(m_server.GetDefaultPanelConfiguration(2)), "Desk");
}

TEST_F(WebPagesTest, DeleteAsksOnceAndDeletesInListOrder) {
  AddConfiguration(2, "Studio");
  AddConfiguration(5, "Big");
  AddConfiguration(1, "Lobby");
  AddConfiguration(1, "Hall");
  PanelsPage page;
  RunPage<PanelsPage>(page, [](PanelsPage& p, uitest::ModalScript& script) {
    // Nothing is selected yet, so Delete only shows this box and sends nothing.
    script.MessageBox("", "Please select a configuration to delete.", IDOK);
    uitest::Click(p, PanelsPage::IDC_DELETE);
    ClickRow(p, 0);
    ClickRow(p, 1, MK_CONTROL);
    ClickRow(p, 3, MK_CONTROL);
    // Three rows are selected; Edit works on one and refuses without changing the selection, which
    // the Delete below still uses.
    script.MessageBox("", "You may only edit one panel at a time.", IDOK);
    uitest::Click(p, PanelsPage::IDC_EDIT);
    script.MessageBox("", "Delete configuration Studio, Big, Hall?", IDYES);
    uitest::Click(p, PanelsPage::IDC_DELETE);
    EXPECT_EQ(PanelRows(p), std::vector<std::string>{"Lobby|Index|"});
  });
  // Each row is sent with the kind of its own style. Lobby, row 2, was not selected and stays.
  EXPECT_EQ(m_server.log, (std::vector<std::string>{"DeletePanel 2 Studio", "DeletePanel 5 Big", "DeletePanel 1 Hall"}));
}

TEST_F(WebPagesTest, EditTakesTheClickedRowAndNotOneSelectedByKeyboard) {
  AddConfiguration(2, "Studio");
  AddConfiguration(2, "Desk");
  PanelsPage page;
  RunPage<PanelsPage>(page, [](PanelsPage& p, uitest::ModalScript& script) {
    CWnd* list = uitest::Item(p, PanelsPage::IDC_PANELS);
    list->SetFocus();
    // The arrow key moves the selection without a click, and Edit still asks for a configuration.
    // Only a clicked row counts.
    uitest::Key(list, VK_DOWN);
    uitest::Drain();
    script.MessageBox("", "Please select a configuration to edit.", IDOK);
    uitest::Click(p, PanelsPage::IDC_EDIT);
    // Row 1 is Desk, the second one added, as the list is not sorted by name.
    ClickRow(p, 1);
    uitest::Click(p, PanelsPage::IDC_EDIT);
  });
  EXPECT_EQ(m_server.log, std::vector<std::string>{"EditPanel 2 Desk"});
}

TEST_F(WebPagesTest, AStyleListBeginningWithALineFeedShowsNoRows) {
  // The leading line feed hides the whole style, Studio and Desk included, just as it does in the
  // user list.
  m_server.configurationNames[2] = "\nStudio\nDesk";
  // The line feed at the end gives a second row with an empty name, still carrying its style.
  m_server.configurationNames[1] = "Lobby\n";
  PanelsPage page;
  RunPage<PanelsPage>(page, [](PanelsPage& p, uitest::ModalScript&) {
    EXPECT_EQ(PanelRows(p), (std::vector<std::string>{"Lobby|Index|", "|Index|"}));
  });
}

}  // namespace
