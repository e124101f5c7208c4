// Edit > Comm Settings... on the editor's main frame, against a real engine
// host: what the dialog shows of the engine's settings, how its host list
// is edited, what it refuses, and what reaches the engine (read back
// through the engine's own calls) when the user confirms.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/app/shell/MainFrame.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/tests/SadiraDocFixture.h"
#include "editor/ui/devicecomm/NX_CommSettingMain.h"
#include "editor/ui/devicecomm/NX_CommSettingsModifyIPDlg.h"
#include "editor/ui/devicecomm/tests/DialogFit.h"
#include "engine/SharedSection.h"
#include "platform/core/Process.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using CS = CNX_CommSettingMain;
// The caption expected on the boxes about the host list and on the TCP/IP refusals. The phone
// number refusal is scripted with a caption of its own, and the integer checks with none.
constexpr const char* kTcp = "TCP/IP Connection Setting";

// Reads the rows from the control itself, top to bottom, so a test compares what the user sees and
// not what the engine holds. EngineHosts is the counterpart for the stored list.
std::vector<std::string> HostLines(CDialog& d) {
  auto* list = static_cast<CListBox*>(d.GetDlgItem(CS::IDC_HOSTS));
  std::vector<std::string> out;
  for (int i = 0; i < list->GetCount(); ++i) {
    CString text;
    list->GetText(i, text);
    out.emplace_back(text.GetString());
  }
  return out;
}

// The row counts from 0, and -1 means that no line is selected.
int Selected(CDialog& d) { return static_cast<CListBox*>(d.GetDlgItem(CS::IDC_HOSTS))->GetCurSel(); }

// The five buttons that act on the list, enabled or not.
std::vector<bool> ListButtons(CDialog& d) {
  // The result follows the order of the ids below: Modify, Remove, Remove All, Up, Down. The tests
  // compare it with five equal values, so the buttons are expected to switch together.
  std::vector<bool> out;
  for (int id : {CS::IDC_MODIFY, CS::IDC_REMOVE, CS::IDC_REMOVE_ALL, CS::IDC_UP, CS::IDC_DOWN})
    out.push_back(uitest::Enabled(d, id));
  return out;
}

// The user tabs to the host list (once the dialog is the active window).
void FocusList(CDialog& d) {
  uitest::Drain();
  d.GetDlgItem(CS::IDC_HOSTS)->SetFocus();
}

// Types the address and presses Add, without checking the outcome. The dialog may append the
// address, select a line that already has it, ignore it or refuse it with a message box. A caller
// that expects a refusal must have scripted that box.
void AddHost(CDialog& d, const char* dotted) {
  uitest::TypeAddress(d, CS::IDC_ADDRESS, dotted);
  uitest::Click(d, CS::IDC_ADD);
}

// Runs the real menu command of a real frame. A test first brings up the database, then plants
// settings with Settings, sets up a ModalScript and calls Choose. The script has to exist before
// Choose, because the dialog is modal and its handler runs inside that call. Afterwards the
// engine's getters, called with Key(), and the document's modified flag show what was written.
class CommSettingsTest : public SadiraDocFixture {
 protected:
  // The base runs first because the frame is built on the fixture's document. A failed assertion
  // here keeps the test body from running, but TearDown still follows.
  void SetUp() override {
    SadiraDocFixture::SetUp();
    RegisterSadiraResources();
    m_main = std::make_unique<CMainFrame>(m_doc.get(), FALSE, FALSE);
    ASSERT_TRUE(m_main->CreateFrame(4));
    m_main->ShowWindow(SW_SHOW);
  }
  // Help is closed and the modified flag cleared before the database is closed, so a test that
  // changed settings closes like one that did not. The check on m_main covers a SetUp that stopped
  // before the frame had a window. The frame goes before the base cleans up, since it was given
  // the base's document.
  void TearDown() override {
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    m_doc->SetModifiedFlag(FALSE);
    m_doc->QueryCloseDatabase();
    if (m_main && m_main->GetSafeHwnd()) m_main->DestroyWindow();
    m_main.reset();
    SadiraDocFixture::TearDown();
  }
  // The document alone on the engine, nothing modified yet.
  void StartAlone() {
    // The flag is cleared after the database has started, so a later IsModified reports only what
    // the dialog caused.
    StartDefaultDatabase();
    m_doc->SetModifiedFlag(FALSE);
  }
  // Changes the engine's settings as another program of the suite could.
  void Settings(const std::function<void(CEngineSettingsRecord&)>& change) {
    // Writes into the shared section directly and not through the engine's setters, which lets a
    // test plant values such as baud code 12. The lock lasts until this function returns, so it is
    // free again before the dialog reads the settings. The assertion leaves only this helper; the
    // calling test goes on.
    engine::SharedSection* section = engine::Section();
    ASSERT_NE(section, nullptr);
    engine::SectionLock lock(section);
    change(section->settings);
  }
  // Sets the count and overwrites that many entries. Later entries keep their old text, so only
  // the count marks the end of the list. Blank or odd strings are stored as given, which the
  // listing test relies on.
  static void SetHosts(CEngineSettingsRecord& s, const std::vector<std::string>& hosts) {
    s.ipCount = static_cast<int>(hosts.size());
    for (size_t i = 0; i < hosts.size(); ++i) std::strcpy(s.ipAddresses[i], hosts[i].c_str());
  }
  // Edit > Comm Settings..., the script answering the dialog and what the
  // user's actions in it raise.
  void Choose() { ASSERT_TRUE(uitest::ChooseMenu(*m_main, ID_COMM_SETTINGS)); }
  // Asks the engine for the count and then for each address by index, so the result has the stored
  // order. The count starts at 0, so it gives an empty list if the call sets nothing.
  std::vector<std::string> EngineHosts() const {
    int count = 0;
    GetIpAddressCount(&count, Key());
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
      // A fresh buffer on each pass keeps an address that was not filled in from showing up as the
      // one before it.
      char text[64] = "";
      GetIpAddress(text, i, Key());
      out.emplace_back(text);
    }
    return out;
  }
  std::unique_ptr<CMainFrame> m_main;
};

// Codes 4 to 10 stand for the seven buttons in rising order of rate, so 4 is 2400 and 10 is
// 115200. Codes 0 and 3 lie below that range and select 38400, the same button as code 8.
TEST_F(CommSettingsTest, BaudRateCodesShowAsTheirRateAndCodesBelowFourAs38400) {
  StartAlone();
  const struct {
    int code;
    int button;
  } cases[] = {{3, CS::IDC_BAUD_38400}, {0, CS::IDC_BAUD_38400}, {4, CS::IDC_BAUD_2400},
               {5, CS::IDC_BAUD_4800},  {6, CS::IDC_BAUD_9600},  {7, CS::IDC_BAUD_19200},
               {8, CS::IDC_BAUD_38400}, {9, CS::IDC_BAUD_57600}, {10, CS::IDC_BAUD_115200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Settings([&](CEngineSettingsRecord& s) {
      s.connectionType = 0;
      s.baudCode = c.code;
    });
    uitest::ModalScript script;
    script.Dialog(CS::IDD, [&](CDialog& d) {
      // All seven buttons are checked on each pass, so a second button left on fails as well as a
      // missing one.
      for (int id : {CS::IDC_BAUD_2400, CS::IDC_BAUD_4800, CS::IDC_BAUD_9600, CS::IDC_BAUD_19200, CS::IDC_BAUD_38400,
                     CS::IDC_BAUD_57600, CS::IDC_BAUD_115200})
        EXPECT_EQ(uitest::Checked(d, id), id == c.button) << id;
      uitest::Click(d, IDCANCEL);
    });
    Choose();
  }
  // The nine runs were all cancelled, so showing 38400 for code 0 or 3 must not count as a change.
  EXPECT_FALSE(m_doc->IsModified());
}

// A baud code or a port the radio groups cannot show stays as it is when
// the user changes something else.
TEST_F(CommSettingsTest, ValuesTheRadioGroupsCannotShowAreKept) {
  StartAlone();
  // Code 12 lies above the highest code with a button, 10, and port 7 above the four port buttons.
  // The retries start at 3 so that typing 4 is a real change.
  Settings([](CEngineSettingsRecord& s) {
    s.connectionType = 0;
    s.baudCode = 12;
    s.commPort = 7;
    s.maxRetries = 3;
  });
  uitest::ModalScript script;
  script.Dialog(CS::IDD, [](CDialog& d) {
    // The four port buttons are reached by adding 0 to 3 to the first id, so their ids have to
    // stay consecutive. None is checked, because port 7 has no button.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(uitest::Checked(d, CS::IDC_COM1 + i));
    uitest::Retype(d, CS::IDC_MAX_RETRIES, "4");
    uitest::Click(d, IDOK);
  });
  Choose();
  // The edit makes OK write, and the write must carry only the new retry count: 3 becomes 4 while
  // 12 and 7 come back as planted.
  EXPECT_EQ(GetMaxRetries(Key()), 4);
  EXPECT_EQ(GetBaudRateCode(Key()), 12);
  EXPECT_EQ(GetCommPort(Key()), 7);
}

TEST_F(CommSettingsTest, EmptyAndZeroHostsAreNotListed) {
  StartAlone();
  Settings([](CEngineSettingsRecord& s) {
    s.connectionType = 2;
    SetHosts(s, {"10.0.0.1", "", "0.0.0.0", "10.0.0.2", "0.0.0", "192.168.1.300"});
  });
  uitest::ModalScript script;
  script.Dialog(CS::IDD, [](CDialog& d) {
    // Each number is cut to its low byte: 300 shows as 44.
    EXPECT_EQ(HostLines(d), (std::vector<std::string>{"10.0.0.1", "10.0.0.2", "192.168.1.44"}));
    // Opening the dialog selects nothing, and the list buttons stay disabled even with three hosts
    // listed, until the list gets the focus.
    EXPECT_EQ(Selected(d), -1);
    EXPECT_STREQ(uitest::Text(d, CS::IDC_TOTAL), "Total: 3");
    EXPECT_EQ(ListButtons(d), std::vector<bool>(5, false));
    dialogfit::Picture(d, "sadira-comm-settings-tcpip");
    uitest::Click(d, IDCANCEL);
  });
  Choose();
}

TEST_F(CommSettingsTest, AddingSelectsTheAddressIgnoresZeroAndStopsAtOneHundred) {
  StartAlone();
  std::vector<std::string> hundred;
  for (int i = 1; i <= 99; ++i) hundred.push_back("10.0.0." + std::to_string(i));
  Settings([&](CEngineSettingsRecord& s) {
    s.connectionType = 2;
    SetHosts(s, hundred);
  });
  uitest::ModalScript script;
  script.Dialog(CS::IDD, [](CDialog& d) {
    AddHost(d, "10.1.2.3");
    EXPECT_EQ(HostLines(d).back(), "10.1.2.3");
    // The new address goes to the end, row 99, and is selected there.
    EXPECT_EQ(Selected(d), 99);
    EXPECT_STREQ(uitest::Text(d, CS::IDC_TOTAL), "Total: 100");
    // A listed address is selected, not added again.
    AddHost(d, "10.0.0.7");
    EXPECT_EQ(Selected(d), 6);
    EXPECT_EQ(HostLines(d).size(), 100u);
    // 0.0.0.0 does nothing at all, a 101st is refused.
    AddHost(d, "0.0.0.0");
    EXPECT_EQ(Selected(d), 6);
    // The earlier duplicate was accepted with the list already full, so looking for an equal line
    // comes before the limit. This address is new and gets the first scripted box; the blank field
    // further down gets the second.
    AddHost(d, "10.9.9.9");
    EXPECT_EQ(HostLines(d).size(), 100u);
    // A blank field.
    AddHost(d, "10..0.1");
    uitest::Click(d, IDCANCEL);
  });
  script.MessageBox(kTcp, "Tessaline can only store up to 100 IP addresses.", IDOK)
      .MessageBox(kTcp, "One or more IP address fields have invalid data.", IDOK);
  Choose();
}

// After a removal the selection goes to the line before, or stays on row 0 when the first line was
// removed. The steps take three hosts down to none and meet both cases.
TEST_F(CommSettingsTest, RemoveSelectsTheLineBeforeAndTheLastRemovalDisablesTheListButtons) {
  StartAlone();
  Settings([](CEngineSettingsRecord& s) {
    s.connectionType = 2;
    SetHosts(s, {"10.0.0.1", "10.0.0.2", "10.0.0.3"});
  });
  uitest::ModalScript script;
  script.Dialog(CS::IDD, [](CDialog& d) {
    FocusList(d);  // the focus enables the buttons
    EXPECT_EQ(ListButtons(d), std::vector<bool>(5, true));
    // The buttons are enabled by the focus and not by a selection, so Remove can be pressed with
    // no line chosen. It answers with the first box below and leaves the list alone.
    uitest::Click(d, CS::IDC_REMOVE);  // nothing selected yet
    uitest::PickList(d, CS::IDC_HOSTS, 0);
    uitest::Click(d, CS::IDC_REMOVE);
    EXPECT_EQ(HostLines(d), (std::vector<std::string>{"10.0.0.2", "10.0.0.3"}));
    EXPECT_EQ(Selected(d), 0);
    // With two lines left the second is removed, so the selection has to step back from row 1 to
    // row 0.
    uitest::PickList(d, CS::IDC_HOSTS, 1);
    uitest::Click(d, CS::IDC_REMOVE);
    EXPECT_EQ(Selected(d), 0);
    uitest::Click(d, CS::IDC_REMOVE);
    EXPECT_TRUE(HostLines(d).empty());
    EXPECT_EQ(ListButtons(d), std::vector<bool>(5, false));
    EXPECT_STREQ(uitest::Text(d, CS::IDC_TOTAL), "Total: 0");
    // TCP/IP needs a host.
    uitest::Click(d, IDOK);
    // The refused OK left the dialog open, so Cancel is still needed to end the run.
    uitest::Click(d, IDCANCEL);
  });
  script.MessageBox(kTcp, "Please select an IP address.", IDOK)
      .MessageBox(kTcp, "Please enter at least one IP address for a TCP/IP connection.", IDOK);
  Choose();
}

TEST_F(CommSettingsTest, MovingModifyingAndRemovingAllReachTheEngineInTheirOrder) {
  StartAlone();
  Settings([](CEngineSettingsRecord& s) {
    s.connectionType = 2;
    SetHosts(s, {"10.0.0.1", "10.0.0.2", "10.0.0.3"});
  });
  {
    // The first script has a block of its own, so it is gone before the second run sets up
    // another.
    uitest::ModalScript script;
    script.Dialog(CS::IDD, [](CDialog& d) {
      FocusList(d);
      uitest::PickList(d, CS::IDC_HOSTS, 0);
      uitest::Click(d, CS::IDC_UP);  // the first stays first
      EXPECT_EQ(HostLines(d), (std::vector<std::string>{"10.0.0.1", "10.0.0.2", "10.0.0.3"}));
      // Down swaps rows 0 and 1, and the selection travels with the moved host to row 1.
      uitest::Click(d, CS::IDC_DOWN);
      EXPECT_EQ(HostLines(d), (std::vector<std::string>{"10.0.0.2", "10.0.0.1", "10.0.0.3"}));
      EXPECT_EQ(Selected(d), 1);
      uitest::PickList(d, CS::IDC_HOSTS, 2);
      uitest::Click(d, CS::IDC_DOWN);  // the last stays last
      EXPECT_EQ(Selected(d), 2);
      // Modify can make two entries equal.
      uitest::Click(d, CS::IDC_MODIFY);
      EXPECT_EQ(HostLines(d), (std::vector<std::string>{"10.0.0.2", "10.0.0.1", "10.0.0.2"}));
      EXPECT_EQ(Selected(d), 2);
      uitest::Click(d, CS::IDC_MODIFY);
      EXPECT_EQ(HostLines(d).back(), "172.16.0.9");
      uitest::Click(d, IDOK);
    });
    // Both entries answer the nested Modify dialog, one for each press of Modify in the handler
    // above, in that order.
    script
        .Dialog(CNX_CommSettingsModifyIPDlg::IDD,
                [](CDialog& m) {
                  CString caption;
                  m.GetWindowText(caption);
                  EXPECT_STREQ(caption, "Modify Host");
                  uitest::TypeAddress(m, CNX_CommSettingsModifyIPDlg::IDC_ADDRESS, "10.0.0.2");
                  uitest::Click(m, IDOK);
                })
        .Dialog(CNX_CommSettingsModifyIPDlg::IDD, [](CDialog& m) {
          uitest::TypeAddress(m, CNX_CommSettingsModifyIPDlg::IDC_ADDRESS, "0.0.0.0");
          uitest::Click(m, IDOK);
          uitest::TypeAddress(m, CNX_CommSettingsModifyIPDlg::IDC_ADDRESS, "172.16.0.9");
          dialogfit::Picture(m, "sadira-comm-settings-modify-host");
          uitest::Click(m, IDOK);
        });
    script.MessageBox("Edit Host IP", "One or more IP address fields have invalid data.", IDOK);
    Choose();
  }
  EXPECT_EQ(EngineHosts(), (std::vector<std::string>{"10.0.0.2", "10.0.0.1", "172.16.0.9"}));
  EXPECT_TRUE(m_doc->IsModified());
  EXPECT_STREQ(m_main->GetStatusBar().GetPaneText(1), "TCP/IP");
  EXPECT_STREQ(m_main->GetStatusBar().GetPaneText(2), "10.0.0.2");

  // Remove All asks first; No keeps the list.
  uitest::ModalScript script;
  script.Dialog(CS::IDD, [](CDialog& d) {
    FocusList(d);
    uitest::Click(d, CS::IDC_REMOVE_ALL);
    EXPECT_EQ(HostLines(d).size(), 3u);
    uitest::Click(d, CS::IDC_REMOVE_ALL);
    EXPECT_TRUE(HostLines(d).empty());
    EXPECT_EQ(ListButtons(d), std::vector<bool>(5, false));
    // Cancel ends this run because OK would refuse a TCP/IP connection with an empty list.
    uitest::Click(d, IDCANCEL);
  });
  // The answers match the two presses: No keeps the three hosts, Yes empties the list.
  script.MessageBox(kTcp, "Are you sure that you want to remove all Host IPs?", IDNO)
      .MessageBox(kTcp, "Are you sure that you want to remove all Host IPs?", IDYES);
  Choose();
}

// The document's modified flag is the sign of a write here. Selecting a host is not a change, so
// OK after it must leave the flag clear.
TEST_F(CommSettingsTest, OkWithoutAChangeWritesNothing) {
  StartAlone();
  Settings([](CEngineSettingsRecord& s) {
    s.connectionType = 2;
    SetHosts(s, {"10.0.0.1"});
  });
  {
    uitest::ModalScript script;
    script.Dialog(CS::IDD, [](CDialog& d) {
      uitest::PickList(d, CS::IDC_HOSTS, 0);
      uitest::Click(d, IDOK);
    });
    Choose();
  }
  EXPECT_FALSE(m_doc->IsModified());
  // A change and its undoing within one run is no change either.
  uitest::ModalScript script;
  script.Dialog(CS::IDD, [](CDialog& d) {
    uitest::Click(d, CS::IDC_SERIAL);
    uitest::Click(d, CS::IDC_TCPIP);
    uitest::Click(d, IDOK);
  });
  Choose();
  EXPECT_FALSE(m_doc->IsModified());
}

// Demo mode has no connection type of its own: it is stored as type 0, serial, with the demo flag
// set. Since the type reads 0 after both runs, only the flag tells demo from a real serial
// connection.
TEST_F(CommSettingsTest, DemoIsSerialWithTheDemoFlagAndARealTypeClearsTheFlag) {
  StartAlone();
  Settings([](CEngineSettingsRecord& s) {
    s.connectionType = 2;
    SetHosts(s, {"127.0.0.1"});
  });
  {
    uitest::ModalScript script;
    script.Dialog(CS::IDD, [](CDialog& d) {
      uitest::Click(d, CS::IDC_DEMO);
      EXPECT_TRUE(uitest::Visible(d, CS::IDC_DEMO_TEXT));
      EXPECT_FALSE(uitest::Visible(d, CS::IDC_HOSTS));
      dialogfit::Picture(d, "sadira-comm-settings-demo");
      uitest::Click(d, IDOK);
    });
    Choose();
  }
  EXPECT_EQ(IsDemoMode(Key()), 1);
  EXPECT_EQ(GetConnectionType(Key()), 0);
  EXPECT_TRUE(m_doc->IsModified());
  {
    uitest::ModalScript script;
    script.Dialog(CS::IDD, [](CDialog& d) {
      // The type alone would point to serial, so this checks that the dialog looks at the demo
      // flag first.
      EXPECT_TRUE(uitest::Checked(d, CS::IDC_DEMO));
      uitest::Click(d, CS::IDC_SERIAL);
      EXPECT_TRUE(uitest::Visible(d, CS::IDC_BAUD_9600));
      EXPECT_FALSE(uitest::Visible(d, CS::IDC_PHONE));
      dialogfit::Picture(d, "sadira-comm-settings-serial");
      // Offset 2 from the first port button is the third port, stored as 3, since ports count from
      // 1. The 57600 button is stored as code 9.
      uitest::Click(d, CS::IDC_COM1 + 2);
      uitest::Click(d, CS::IDC_BAUD_57600);
      uitest::Click(d, IDOK);
    });
    Choose();
  }
  EXPECT_EQ(IsDemoMode(Key()), 0);
  EXPECT_EQ(GetConnectionType(Key()), 0);
  EXPECT_EQ(GetCommPort(Key()), 3);
  EXPECT_EQ(GetBaudRateCode(Key()), 9);
  EXPECT_STREQ(m_main->GetStatusBar().GetPaneText(1), "Local");
  EXPECT_STREQ(m_main->GetStatusBar().GetPaneText(2), "COM 3: 57600");
}

// Each refused OK raises one box and returns to the same dialog, so a single handler goes through
// all four refusals.
TEST_F(CommSettingsTest, RefusalsKeepTheDialogOpen) {
  StartAlone();
  Settings([](CEngineSettingsRecord& s) {
    s.connectionType = 2;
    s.ipFailover = 0;
    SetHosts(s, {"10.0.0.1"});
  });
  uitest::ModalScript script;
  script.Dialog(CS::IDD, [](CDialog& d) {
    // The retries edit follows the reconnect choice.
    EXPECT_FALSE(uitest::Enabled(d, CS::IDC_IP_RETRIES));
    uitest::Click(d, CS::IDC_SEARCH_HOSTS);
    EXPECT_TRUE(uitest::Enabled(d, CS::IDC_IP_RETRIES));
    // Zero retries are refused while reconnection is on. The value stays in the field when the
    // type changes to dial-up, yet the next refusal is about the phone number, so only the chosen
    // type's fields are checked.
    uitest::Retype(d, CS::IDC_IP_RETRIES, "0");
    uitest::Click(d, IDOK);
    // Dial-up shows the serial group beside its own and wants a number.
    uitest::Click(d, CS::IDC_DIALUP);
    EXPECT_TRUE(uitest::Visible(d, CS::IDC_BAUD_9600));
    EXPECT_TRUE(uitest::Visible(d, CS::IDC_PHONE));
    EXPECT_FALSE(uitest::Visible(d, CS::IDC_HOSTS));
    dialogfit::Picture(d, "sadira-comm-settings-dialup");
    uitest::Click(d, IDOK);
    // The range checks of the numbers.
    uitest::Retype(d, CS::IDC_PHONE, "5551234");
    // The phone number is filled in first so that the wait period is the only fault left. Zero
    // breaks the range of 1 to 999, and an empty field gets the other message, which asks for an
    // integer.
    uitest::Retype(d, CS::IDC_WAIT_PERIOD, "0");
    uitest::Click(d, IDOK);
    uitest::Retype(d, CS::IDC_WAIT_PERIOD, "");
    uitest::Click(d, IDOK);
    EXPECT_TRUE(d.IsWindowVisible());
    uitest::Click(d, IDCANCEL);
  });
  script.MessageBox(kTcp, "Please enter the number of retries for IP reconnection.", IDOK)
      .MessageBox("Dial-Up Connection Setting", "Please enter a phone number for a dial-up connection.", IDOK)
      .MessageBox(nullptr, "Please enter an integer between 1 and 999.", IDOK)
      .MessageBox(nullptr, "Please enter an integer.", IDOK);
  Choose();
  // Nothing reached the engine.
  EXPECT_EQ(GetConnectionType(Key()), 2);
  EXPECT_FALSE(m_doc->IsModified());
}

// Starts from the default database without planting anything, so the wait of 2 that the spin
// raises to 3 is the engine's own.
TEST_F(CommSettingsTest, DialUpSettingsReachTheEngine) {
  StartAlone();
  uitest::ModalScript script;
  script.Dialog(CS::IDD, [](CDialog& d) {
    uitest::Click(d, CS::IDC_DIALUP);
    uitest::Retype(d, CS::IDC_PHONE, "0044 20 7946 0000");
    uitest::Retype(d, CS::IDC_MODEM_STRING, "AT&F");
    uitest::Click(d, CS::IDC_PULSE);
    uitest::Retype(d, CS::IDC_MAX_RETRIES, "7");
    // The spin steps the wait after connect from the engine's 2.
    static_cast<CSpinButtonCtrl*>(d.GetDlgItem(CS::IDC_WAIT_AFTER_SPIN))->Step(1);
    EXPECT_STREQ(uitest::Text(d, CS::IDC_WAIT_AFTER_CONNECT), "3");
    uitest::Click(d, IDOK);
  });
  Choose();
  EXPECT_EQ(GetConnectionType(Key()), 1);
  // One buffer serves three reads. The expected texts all differ, so a call that left it untouched
  // would show the previous text and fail.
  char text[64] = "";
  GetPhoneNumber(text, Key());
  EXPECT_STREQ(text, "0044 20 7946 0000");
  GetModemInitString(text, Key());
  EXPECT_STREQ(text, "AT&F");
  GetDialMode(text, Key());
  EXPECT_STREQ(text, "P");
  EXPECT_EQ(GetMaxRetries(Key()), 7);
  EXPECT_EQ(GetWaitAfterConnect(Key()), 3);
  EXPECT_STREQ(m_main->GetStatusBar().GetPaneText(1), "Remote");
}

// Joins the studio instead of using StartAlone, because the question depends on a second client.
// No must end the command with the warning alone, and Yes must go on to the dialog.
TEST_F(CommSettingsTest, WithTwoClientsTheFrameAsksAndNoOpensNothing) {
  JoinStudio();  // the fixture's window is the second client
  ASSERT_EQ(GetClientCount(Key()), 2);
  {
    uitest::ModalScript script;
    script.MessageBox("Warning", nullptr, IDNO);
    ASSERT_TRUE(uitest::ChooseMenu(*m_main, ID_COMM_SETTINGS));
    // One entry means that the warning was shown and no dialog followed. It also has to hold
    // before the first entry is read below.
    ASSERT_EQ(script.Seen().size(), 1u);
    EXPECT_NE(script.Seen()[0].Find("WARNING: Changing the communication settings will disconnect any open\n"
                                    "Vantrel Panels or Meshline Manager sessions from the Router system."),
              -1);
  }
  uitest::ModalScript script;
  script.MessageBox("Warning", nullptr, IDYES);
  script.Dialog(CS::IDD, [](CDialog& d) { uitest::Click(d, IDCANCEL); });
  ASSERT_TRUE(uitest::ChooseMenu(*m_main, ID_COMM_SETTINGS));
}

// The operation value 1 set below is what disables the Demo and Dial-up buttons. The app object is
// local, so it is gone before TearDown runs.
TEST_F(CommSettingsTest, HelpFollowsTheConnectionTypeAndAWorkstationLaunchCannotChooseDemoOrDialUp) {
  CSadiraApp app;
  app.m_pszHelpFilePath = "Sadira.chm";
  app.m_nTrvOperation = 1;
  StartAlone();
  Settings([](CEngineSettingsRecord& s) { SetHosts(s, {"10.0.0.1"}); });
  uitest::ModalScript script;
  script.Dialog(CS::IDD, [](CDialog& d) {
    EXPECT_FALSE(uitest::Enabled(d, CS::IDC_DEMO));
    EXPECT_FALSE(uitest::Enabled(d, CS::IDC_DIALUP));
    const struct {
      int button;
      UINT topic;
    } cases[] = {{CS::IDC_SERIAL, 709u}, {CS::IDC_DIALUP, 267u}, {CS::IDC_TCPIP, 822u}, {CS::IDC_DEMO, 821u}};
    for (const auto& c : cases) {
      // The command is sent to the dialog directly, because two of the four buttons are disabled
      // here. That way the help topic of each type can still be checked.
      d.SendMessage(WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
      uitest::Click(d, CS::IDC_HELP_BUTTON);
      EXPECT_EQ(GetHelpState().topic, c.topic) << c.button;
    }
    // "Modify Host" has the TCP/IP topic whatever the connection type.
    uitest::PickList(d, CS::IDC_HOSTS, 0);
    // The loop ended on Demo, whose own topic is 821. Opening Modify Host from there and getting
    // 822 shows that it does not follow the main dialog.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(CS::IDC_MODIFY, BN_CLICKED), 0);
    uitest::Click(d, IDCANCEL);
  });
  script.Dialog(CNX_CommSettingsModifyIPDlg::IDD, [](CDialog& m) {
    m.SendMessage(WM_COMMANDHELP, 0, 0);
    EXPECT_EQ(GetHelpState().topic, 822u);
    uitest::Click(m, IDCANCEL);
  });
  Choose();
  // While busy the command does nothing.
  app.m_bBusy = TRUE;
  // The script holds no answers and only records, so an empty Seen proves that the busy flag
  // stopped the command before any window.
  uitest::ModalScript none;
  m_main->SendMessage(WM_COMMAND, ID_COMM_SETTINGS, 0);
  EXPECT_TRUE(none.Seen().empty());
  app.m_bBusy = FALSE;
}

// The demo's database as demodb writes it: the dialog shows its gateway
// and a change reaches the engine.
TEST_F(CommSettingsTest, OnTheDemoDatabaseItShowsTheGatewayAndAppliesAChange) {
  const std::string folder = testenv::MakeTempDir("demo");
  const std::string listing = folder + "/demodb.txt";
  ProcessStartOptions options;
  options.stdoutPath = listing.c_str();
  CProcess tool;
  ASSERT_TRUE(tool.Start(std::vector<CString>{DEMODB_PATH, folder.c_str()}, options));
  // The database file may be attached only after the tool has finished writing it, so the test
  // waits up to 60 seconds for the exit.
  ASSERT_TRUE(tool.WaitForExit(60000));
  ASSERT_TRUE(Attach((folder + "/demo.da4").c_str()));
  {
    uitest::ModalScript none;
    ASSERT_TRUE(m_doc->OnNewDocument());
    ASSERT_TRUE(m_doc->OnNewDocument());
  }
  // The fixture window's session is ended so that it does not count as a second client. Otherwise
  // the command would first ask its warning, for which the script below has no answer.
  CloseEngineSession(m_window->GetSafeHwnd());
  m_attached.clear();
  // Loading may have touched the flag, so it is cleared to make the check at the end speak for the
  // dialog alone.
  m_doc->SetModifiedFlag(FALSE);
  uitest::ModalScript script;
  script.Dialog(CS::IDD, [](CDialog& d) {
    EXPECT_TRUE(uitest::Checked(d, CS::IDC_TCPIP));
    EXPECT_EQ(HostLines(d), (std::vector<std::string>{"127.0.0.1"}));
    AddHost(d, "127.0.0.2");
    uitest::Click(d, IDOK);
  });
  Choose();
  EXPECT_EQ(EngineHosts(), (std::vector<std::string>{"127.0.0.1", "127.0.0.2"}));
  EXPECT_TRUE(m_doc->IsModified());
}

}  // namespace
