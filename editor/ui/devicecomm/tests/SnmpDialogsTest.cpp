// "SNMP Agent Options" and its sub-dialogs driven as a user does, on a
// configuration with the agents' defaults: the name and port rules, the
// trap destination list (add, modify, delete, sort), the permitted
// managers, and the order of the checks of OK.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/link/SNMPData.h"
#include "editor/ui/devicecomm/SNMPDialog.h"
#include "editor/ui/devicecomm/SnmpIPEditDlg.h"
#include "editor/ui/devicecomm/SnmpPermittedDlg.h"
#include "editor/ui/devicecomm/SnmpTrapEditDlg.h"
#include "editor/ui/devicecomm/tests/DialogFit.h"
#include "platform/ui/HeaderCtrl.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"
#include "platform/win/Messages.h"

namespace {

using Snmp = CSNMPDialog;
using Trap = CSnmpTrapEditDlg;
using Permitted = CSnmpPermittedDlg;

constexpr const char* kCommunityWarning = "Name cannot contain ~, \\, or any space and non-printable ASCII characters.";
constexpr const char* kSystemWarning = "Name cannot contain ~, \\, or any non-printable ASCII characters.";

// The agent's defaults and three destinations.
void Fill(CSNMPData& data) {
  data.SetDefaults("Tolvan Stravel Agent");
  data.RemoveAllTrapAddresses();
  const struct {
    const char* address;
    int port, timeout, retries, community, version;
  } rows[] = {{"10.0.0.20", 162, 9, 1, 1, 0}, {"10.0.0.3", 162, 2, 3, 2, 1}, {"10.0.0.3", 161, 5, 0, 0, 1}};
  for (const auto& r : rows) {
    CTrapAddress t;
    t.SetAddress(r.address);
    t.SetPort(r.port);
    t.SetTimeout(r.timeout);
    t.SetRetryCount(r.retries);
    t.SetCommunityNumber(r.community);
    t.SetVersion(r.version);
    data.AddTrapAddress(t);
  }
}

std::vector<std::string> Row(Snmp& d, int n) {
  std::vector<std::string> cells;
  for (int c = 0; c < CSnmpSortListCtrl::kColCount; ++c) cells.emplace_back(d.GetList().GetItemText(n, c).GetString());
  return cells;
}

std::vector<std::string> Column(Snmp& d, int c) {
  std::vector<std::string> out;
  for (int i = 0; i < d.GetList().GetItemCount(); ++i) out.emplace_back(d.GetList().GetItemText(i, c).GetString());
  return out;
}

void SelectRows(Snmp& d, std::initializer_list<int> rows) {
  d.GetList().SetItemState(-1, 0, LVIS_SELECTED);
  for (int r : rows) d.GetList().SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
}

void ClickHeader(Snmp& d, int column) {
  CHeaderCtrl* header = d.GetList().GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  CRect item;
  ASSERT_TRUE(header->GetItemRect(column, &item));
  uitest::ClickAt(header, item.CenterPoint());
}

class SnmpDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    Fill(m_data);
  }
  void TearDown() override { HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0); }
  // Runs the dialog on the data: the action first, then what it raises.
  INT_PTR Run(const std::function<void(Snmp&)>& action, const std::function<void(uitest::ModalScript&)>& then = {}) {
    uitest::ModalScript script;
    script.Dialog(Snmp::IDD, [&](CDialog& d) { action(dynamic_cast<Snmp&>(d)); });
    if (then) then(script);
    Snmp dlg(&m_data);
    return dlg.DoModal();
  }
  CSNMPData m_data;
};

TEST_F(SnmpDialogsTest, ShowsTheAgentSortedByAddress) {
  Run([](Snmp& d) {
    EXPECT_EQ(d.GetList().GetItemCount(), 3);
    EXPECT_EQ(Row(d, 0), (std::vector<std::string>{"10.0.0.3:161", "5", "0", "", "SNMPv2c"}));
    EXPECT_EQ(Row(d, 1), (std::vector<std::string>{"10.0.0.3:162", "2", "3", "lomvesk", "SNMPv2c"}));
    EXPECT_EQ(Row(d, 2), (std::vector<std::string>{"10.0.0.20:162", "9", "1", "tarwik", "SNMPv1"}));
    EXPECT_EQ(d.GetList().GetNextItem(-1, LVNI_SELECTED), 0);
    EXPECT_STREQ(uitest::Text(d, Snmp::IDC_PORT), "161");
    EXPECT_STREQ(uitest::Text(d, Snmp::IDC_READ_COMMUNITY), "tarwik");
    EXPECT_STREQ(uitest::Text(d, Snmp::IDC_WRITE_COMMUNITY), "lomvesk");
    EXPECT_STREQ(uitest::Text(d, Snmp::IDC_DESCRIPTION), "Tolvan Stravel Agent");
    EXPECT_TRUE(uitest::Checked(d, Snmp::IDC_AUTH_TRAPS));
    dialogfit::Picture(d, "sadira-snmp-agent-options");
    // Timeout, then Timeout again reversed.
    ClickHeader(d, CSnmpSortListCtrl::kColTimeout);
    EXPECT_EQ(Column(d, CSnmpSortListCtrl::kColTimeout), (std::vector<std::string>{"2", "5", "9"}));
    ClickHeader(d, CSnmpSortListCtrl::kColTimeout);
    EXPECT_EQ(Column(d, CSnmpSortListCtrl::kColTimeout), (std::vector<std::string>{"9", "5", "2"}));
    ClickHeader(d, CSnmpSortListCtrl::kColCommunity);
    EXPECT_EQ(Column(d, CSnmpSortListCtrl::kColCommunity), (std::vector<std::string>{"", "lomvesk", "tarwik"}));
    uitest::Click(d, IDCANCEL);
  });
}

// Names lose what the agent file cannot hold, with the warning of their
// kind; ports stay within 1 and 65535.
TEST_F(SnmpDialogsTest, NamesAndPortsAreCorrectedAsTheyChange) {
  const struct {
    int id;
    const char* typed;   // typed key by key
    const char* pasted;  // or set at once
    const char* result;
    const char* warning;  // or null
  } cases[] = {
      {Snmp::IDC_READ_COMMUNITY, "pub lic", nullptr, "public", kCommunityWarning},
      {Snmp::IDC_WRITE_COMMUNITY, nullptr, "a~b\\c", "abc", kCommunityWarning},
      {Snmp::IDC_NAME, "my agent", nullptr, "my agent", nullptr},
      {Snmp::IDC_DESCRIPTION, nullptr, "Main\xC8Room", "MainRoom", kSystemWarning},
      {Snmp::IDC_DESCRIPTION, nullptr, "Main\x80Room", "MainRoom", kSystemWarning},
      {Snmp::IDC_DESCRIPTION, nullptr, "Main\tRoom 2", "MainRoom 2", kSystemWarning},
      {Snmp::IDC_PORT, nullptr, "", "1", nullptr},
      {Snmp::IDC_PORT, nullptr, "70000", "65535", nullptr},
      {Snmp::IDC_PORT, nullptr, "0", "1", nullptr},
      {Snmp::IDC_PORT, nullptr, "8161", "8161", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    Fill(m_data);
    Run(
        [&](Snmp& d) {
          if (c.typed) {
            uitest::Retype(d, c.id, c.typed);
          } else {
            d.SetDlgItemText(c.id, c.pasted);
          }
          EXPECT_STREQ(uitest::Text(d, c.id), c.result);
          uitest::Click(d, IDCANCEL);
        },
        [&](uitest::ModalScript& s) {
          if (c.warning) s.MessageBox("Invalid Name", c.warning, IDOK);
        });
  }
}

TEST_F(SnmpDialogsTest, DeleteAsksForTheCountAndWithEveryRowSelectedAsDeleteAll) {
  Run(
      [](Snmp& d) {
        SelectRows(d, {1});
        uitest::Click(d, Snmp::IDC_DELETE);
        EXPECT_EQ(d.GetList().GetItemCount(), 2);
        SelectRows(d, {0, 1});
        uitest::Click(d, Snmp::IDC_DELETE);
        EXPECT_EQ(d.GetList().GetItemCount(), 0);
        uitest::Click(d, Snmp::IDC_DELETE);      // nothing selected
        uitest::Click(d, Snmp::IDC_DELETE_ALL);  // nothing to delete: no question
        uitest::Click(d, IDOK);
      },
      [](uitest::ModalScript& s) {
        s.MessageBox("Trap Destination",
                     "You are about to delete 1 trap destination(s).\nAre you sure you want to continue?", IDYES)
            .MessageBox("Trap Destination",
                        "You are about to delete all trap destinations.\n\rAre you sure you want to continue?", IDYES)
            .MessageBox("Trap Destination", "Please select a trap destination.", IDOK);
      });
  EXPECT_EQ(m_data.GetTrapAddressCount(), 0);
}

TEST_F(SnmpDialogsTest, AddedDestinationsTakeTheFirstNotifyTagOrZero) {
  for (bool tags : {true, false}) {
    SCOPED_TRACE(tags);
    Fill(m_data);
    m_data.RemoveAllTrapAddresses();
    if (!tags) m_data.RemoveAllNotifyTags();
    Run(
        [](Snmp& d) {
          uitest::Click(d, Snmp::IDC_ADD);
          EXPECT_EQ(Row(d, 0), (std::vector<std::string>{"192.168.1.9:8162", "12", "2", "lomvesk", "SNMPv2c"}));
          EXPECT_EQ(d.GetList().GetNextItem(-1, LVNI_SELECTED), 0);
          uitest::Click(d, IDOK);
        },
        [](uitest::ModalScript& s) {
          s.Dialog(Trap::IDD, [](CDialog& t) {
            CString caption;
            t.GetWindowText(caption);
            EXPECT_STREQ(caption, "Add Trap Destination");
            EXPECT_STREQ(uitest::Text(t, Trap::IDC_PORT), "162");
            EXPECT_STREQ(uitest::Text(t, Trap::IDC_TIMEOUT), "5");
            // The community list is sorted; "tarwik" (position 1) is chosen.
            EXPECT_STREQ(uitest::Text(t, Trap::IDC_COMMUNITY), "tarwik");
            EXPECT_STREQ(uitest::Text(t, Trap::IDC_VERSION), "SNMPv1");
            uitest::Click(t, IDOK);  // 0.0.0.0
            uitest::TypeAddress(t, Trap::IDC_ADDRESS, "192.168.1.9");
            t.SetDlgItemText(Trap::IDC_PORT, "8162");
            uitest::PickCombo(t, Trap::IDC_COMMUNITY, "lomvesk");
            uitest::PickCombo(t, Trap::IDC_VERSION, "SNMPv2c");
            t.SetDlgItemText(Trap::IDC_TIMEOUT, "");  // an empty number is 0
            EXPECT_STREQ(uitest::Text(t, Trap::IDC_TIMEOUT), "0");
            t.SetDlgItemText(Trap::IDC_TIMEOUT, "12");
            t.SetDlgItemText(Trap::IDC_RETRY, "2");
            dialogfit::Picture(t, "sadira-snmp-trap-destination");
            uitest::Click(t, IDOK);
          });
          s.MessageBox("Permitted Manager Destination", "One or more IP address fields have invalid data.", IDOK);
        });
    ASSERT_EQ(m_data.GetTrapAddressCount(), 1);
    const CTrapAddress* trap = m_data.GetTrapAddress(0);
    EXPECT_EQ(trap->GetNotifyTagNumber(), tags ? 1 : 0);
    EXPECT_EQ(trap->GetCommunityNumber(), 2);
    EXPECT_EQ(trap->GetNumber(), 1);
  }
}

// A destination whose community number names no community opens with none
// selected, and OK asks for one.
TEST_F(SnmpDialogsTest, ModifyWithAnUnknownCommunityAsksForOne) {
  Run(
      [](Snmp& d) {
        SelectRows(d, {0, 1});
        uitest::Click(d, Snmp::IDC_MODIFY);
        SelectRows(d, {});
        uitest::Click(d, Snmp::IDC_MODIFY);
        SelectRows(d, {0});
        uitest::Click(d, Snmp::IDC_MODIFY);
        EXPECT_EQ(Row(d, 0), (std::vector<std::string>{"10.0.0.3:161", "5", "4", "tarwik", "SNMPv2c"}));
        uitest::Click(d, IDOK);
      },
      [](uitest::ModalScript& s) {
        s.MessageBox("Trap Destination", "Only one trap destination can be edited at a time.", IDOK)
            .MessageBox("Trap Destination", "Please select a trap destination.", IDOK)
            .Dialog(Trap::IDD,
                    [](CDialog& t) {
                      CString caption;
                      t.GetWindowText(caption);
                      EXPECT_STREQ(caption, "Edit Trap Destination");
                      EXPECT_STREQ(uitest::Text(t, Trap::IDC_COMMUNITY), "");
                      EXPECT_STREQ(uitest::Text(t, Trap::IDC_PORT), "161");
                      uitest::Click(t, IDOK);
                      uitest::PickCombo(t, Trap::IDC_COMMUNITY, "tarwik");
                      t.SetDlgItemText(Trap::IDC_RETRY, "4");
                      uitest::Click(t, IDOK);
                    })
            .MessageBox("Permitted Manager Destination", "Please select a SNMP notification community.", IDOK);
      });
  const CTrapAddress* trap = m_data.GetTrapAddress(2);
  EXPECT_EQ(trap->GetCommunityNumber(), 1);
  EXPECT_EQ(trap->GetRetryCount(), 4);
  EXPECT_EQ(trap->GetNotifyTagNumber(), 0);  // kept
}

TEST_F(SnmpDialogsTest, OkChecksInOrderAndKeepsWhatCameBeforeAFailure) {
  Run(
      [](Snmp& d) {
        uitest::Tick(d, Snmp::IDC_AUTH_TRAPS, false);
        d.SetDlgItemText(Snmp::IDC_PORT, "8161");
        d.SetDlgItemText(Snmp::IDC_READ_COMMUNITY, "");
        uitest::Click(d, IDOK);
        d.SetDlgItemText(Snmp::IDC_READ_COMMUNITY, "north");
        d.SetDlgItemText(Snmp::IDC_WRITE_COMMUNITY, "");
        uitest::Click(d, IDOK);
        d.SetDlgItemText(Snmp::IDC_WRITE_COMMUNITY, "south");
        for (int id : {Snmp::IDC_DESCRIPTION, Snmp::IDC_LOCATION, Snmp::IDC_CONTACT, Snmp::IDC_NAME}) {
          d.SetDlgItemText(id, "");
          uitest::Click(d, IDOK);
          d.SetDlgItemText(id, "set");
        }
        uitest::Click(d, IDOK);
      },
      [](uitest::ModalScript& s) {
        for (const char* text :
             {"Please enter a name for the Read Community.", "Please enter a name for the Write Community.",
              "Please specify a name for system description.", "Please specify a name for system location.",
              "Please specify a name for system contact.", "Please specify a system name."})
          s.MessageBox("Invalid Name", text, IDOK);
      });
  EXPECT_EQ(m_data.GetEnableAuthenTraps(), 0);
  EXPECT_EQ(m_data.GetPort(), 8161);
  EXPECT_STREQ(m_data.GetReadCommunity()->GetName(), "north");
  EXPECT_STREQ(m_data.GetWriteCommunity()->GetName(), "south");
  EXPECT_STREQ(m_data.GetSysName(), "set");
}

// A failed check keeps the values before it in the configuration the
// opening page gave: the page decides what reaches the device.
TEST_F(SnmpDialogsTest, AFailedOkLeavesTheEarlierValuesInTheCopy) {
  Run(
      [](Snmp& d) {
        d.SetDlgItemText(Snmp::IDC_PORT, "9161");
        d.SetDlgItemText(Snmp::IDC_NAME, "");
        uitest::Click(d, IDOK);
        uitest::Click(d, IDCANCEL);
      },
      [](uitest::ModalScript& s) { s.MessageBox("Invalid Name", "Please specify a system name.", IDOK); });
  EXPECT_EQ(m_data.GetPort(), 9161);
  EXPECT_STREQ(m_data.GetSysName(), "");
}

TEST_F(SnmpDialogsTest, PermittedManagersAreListedOnceAndTheLastRemovalPermitsAll) {
  m_data.SetAllManagersPermitted(0);
  CStringArray managers;
  managers.Add("10.1.1.1");
  managers.Add("not an address");
  managers.Add("10.1.1.2");
  m_data.SetPermittedManagerList(managers);
  Run(
      [](Snmp& d) {
        uitest::Click(d, Snmp::IDC_PERMITTED);
        uitest::Click(d, IDOK);
      },
      [](uitest::ModalScript& s) {
        s.Dialog(Permitted::IDD, [](CDialog& p) {
          auto& list = *static_cast<CListBox*>(p.GetDlgItem(Permitted::IDC_MANAGERS));
          EXPECT_EQ(list.GetCount(), 2);  // the unreadable entry is not shown
          EXPECT_TRUE(list.GetSel(0));
          EXPECT_FALSE(uitest::Checked(p, Permitted::IDC_ALL_MANAGERS));
          dialogfit::Picture(p, "sadira-snmp-permitted-managers");
          // A listed address is selected, not added again.
          uitest::TypeAddress(p, Permitted::IDC_ADDRESS, "10.1.1.2");
          uitest::Click(p, Permitted::IDC_ADD);
          EXPECT_EQ(list.GetCount(), 2);
          EXPECT_TRUE(list.GetSel(1));
          EXPECT_FALSE(list.GetSel(0));
          // Modify to another listed address is refused; to a new one taken.
          uitest::Click(p, Permitted::IDC_MODIFY);
          uitest::Click(p, Permitted::IDC_MODIFY);
          CString line;
          list.GetText(1, line);
          EXPECT_STREQ(line, "10.1.1.7");
          // Removing what is shown leaves the unreadable entry behind;
          // Remove All empties the list and sets the box.
          list.SetSel(-1, TRUE);
          uitest::Click(p, Permitted::IDC_REMOVE);
          EXPECT_EQ(list.GetCount(), 0);
          EXPECT_FALSE(uitest::Checked(p, Permitted::IDC_ALL_MANAGERS));
          uitest::Click(p, Permitted::IDC_REMOVE_ALL);
          EXPECT_TRUE(uitest::Checked(p, Permitted::IDC_ALL_MANAGERS));
          // A new address clears it, removing the last one sets it.
          uitest::TypeAddress(p, Permitted::IDC_ADDRESS, "10.1.1.9");
          uitest::Click(p, Permitted::IDC_ADD);
          EXPECT_FALSE(uitest::Checked(p, Permitted::IDC_ALL_MANAGERS));
          uitest::Click(p, Permitted::IDC_REMOVE);
          EXPECT_TRUE(uitest::Checked(p, Permitted::IDC_ALL_MANAGERS));
          uitest::Click(p, Permitted::IDC_ADD);
          EXPECT_FALSE(uitest::Checked(p, Permitted::IDC_ALL_MANAGERS));
          uitest::Click(p, IDOK);
        });
        s.Dialog(CSnmpIPEditDlg::IDD,
                 [](CDialog& e) {
                   uitest::TypeAddress(e, CSnmpIPEditDlg::IDC_ADDRESS, "10.1.1.1");
                   uitest::Click(e, IDOK);
                 })
            .MessageBox("Permitted Manager Destination", "Multiples of the same address are not allowed.", IDOK)
            .Dialog(CSnmpIPEditDlg::IDD,
                    [](CDialog& e) {
                      EXPECT_STREQ(uitest::Text(e, CSnmpIPEditDlg::IDC_ADDRESS), "10.1.1.2");
                      uitest::TypeAddress(e, CSnmpIPEditDlg::IDC_ADDRESS, "10.1.1.7");
                      dialogfit::Picture(e, "sadira-snmp-manager-address");
                      uitest::Click(e, IDOK);
                    })
            .MessageBox("Permitted Manager Destination", "Are you sure that you want to remove all IP addresses?",
                        IDYES);
      });
  EXPECT_EQ(m_data.GetAllManagersPermitted(), 0);
  ASSERT_EQ(m_data.GetPermittedManagerCount(), 1);
  EXPECT_STREQ(m_data.GetPermittedManager(0)->GetAddress(), "10.1.1.9");
}

TEST_F(SnmpDialogsTest, HelpTopicsAndTheAddressDialogAsksItsParent) {
  CWinApp app("Sadira");
  app.m_pszHelpFilePath = "Sadira.chm";
  Run(
      [](Snmp& d) {
        d.SendMessage(WM_COMMANDHELP, 0, 0);
        EXPECT_EQ(GetHelpState().topic, 923u);
        uitest::Click(d, Snmp::IDC_PERMITTED);
        SelectRows(d, {0});
        uitest::Click(d, Snmp::IDC_MODIFY);
        uitest::Click(d, IDCANCEL);
      },
      [](uitest::ModalScript& s) {
        s.Dialog(Permitted::IDD, [](CDialog& p) {
          uitest::TypeAddress(p, Permitted::IDC_ADDRESS, "10.1.1.1");
          uitest::Click(p, Permitted::IDC_ADD);
          uitest::Click(p, Permitted::IDC_MODIFY);
          EXPECT_EQ(GetHelpState().topic, 932u);
          uitest::Click(p, IDCANCEL);
        });
        s.Dialog(CSnmpIPEditDlg::IDD, [](CDialog& e) {
          e.SendMessage(WM_COMMANDHELP, 0, 0);
          uitest::Click(e, IDCANCEL);
        });
        s.Dialog(Trap::IDD, [](CDialog& t) {
          t.SendMessage(WM_COMMANDHELP, 0, 0);
          EXPECT_EQ(GetHelpState().topic, 933u);
          uitest::Click(t, IDCANCEL);
        });
      });
}

}  // namespace
