// "Monitored Connections" driven as a user does: the group and address
// limits, the address rules, Modify, and what OK and Cancel give back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/model/xylcd/PanelMonitoredConnectionsContainer.h"
#include "editor/ui/devicecomm/tests/DialogFit.h"
#include "editor/ui/panels/NX_PanelMonitoredConnectionsDlg.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Monitored = CNX_PanelMonitoredConnectionsDlg;

// Returns the entries in list order. The id must name a list box of the dialog, as the pointer is
// not checked.
std::vector<std::string> Lines(CDialog& d, int id) {
  auto* list = static_cast<CListBox*>(d.GetDlgItem(id));
  std::vector<std::string> out;
  for (int i = 0; i < list->GetCount(); ++i) {
    CString text;
    list->GetText(i, text);
    out.emplace_back(text.GetString());
  }
  return out;
}

// Gives -1 when nothing is selected.
int Selected(CDialog& d, int id) { return static_cast<CListBox*>(d.GetDlgItem(id))->GetCurSel(); }

// Goes through the field and the button as a user would, so the dialog's own checks and message
// boxes come into play.
void AddAddress(CDialog& d, const char* dotted) {
  uitest::TypeAddress(d, Monitored::IDC_ADDRESS, dotted);
  uitest::Click(d, Monitored::IDC_ADD_ADDRESS);
}

// Runs the dialog on the connections; OK or Cancel and the result.
INT_PTR RunMonitored(PanelMonitoredConnectionsContainer& connections, const std::function<void(CDialog&)>& action,
                     const std::function<void(uitest::ModalScript&)>& then = {}) {
  uitest::InitUi();
  uitest::ModalScript script;
  script.Dialog(Monitored::IDD, action);
  // The whole script has to be in place before DoModal(), which does not return until the scripted
  // action has closed the dialog.
  if (then) then(script);
  Monitored dlg;
  dlg.SetConnections(connections);
  const INT_PTR result = dlg.DoModal();
  // Copies back only after OK, as a caller would. After Cancel the container can differ only if
  // the dialog itself changed the one it was given.
  if (result == IDOK) dlg.GetConnections(connections);
  return result;
}

TEST(PanelMonitoredConnections, WithoutGroupsOnlyTheGroupListAddOkAndCancelWork) {
  PanelMonitoredConnectionsContainer none;
  RunMonitored(none, [](CDialog& d) {
    for (int id : {Monitored::IDC_GROUPS, Monitored::IDC_ADD_GROUP, IDOK, IDCANCEL})
      EXPECT_TRUE(uitest::Enabled(d, id)) << id;
    for (int id :
         {Monitored::IDC_REMOVE_GROUP, Monitored::IDC_ENABLE_ALARMS, Monitored::IDC_ADDRESS, Monitored::IDC_ADDRESSES,
          Monitored::IDC_ADD_ADDRESS, Monitored::IDC_MODIFY_ADDRESS, Monitored::IDC_REMOVE_ADDRESS})
      EXPECT_FALSE(uitest::Enabled(d, id)) << id;
    // The action must end the dialog, or DoModal() would keep running.
    uitest::Click(d, IDCANCEL);
  });
}

TEST(PanelMonitoredConnections, OneGroupOfSevenAddresses) {
  PanelMonitoredConnectionsContainer connections;
  EXPECT_EQ(RunMonitored(
                connections,
                [](CDialog& d) {
                  uitest::Click(d, Monitored::IDC_ADD_GROUP);
                  EXPECT_EQ(Lines(d, Monitored::IDC_GROUPS), (std::vector<std::string>{"Group 1"}));
                  EXPECT_EQ(Selected(d, Monitored::IDC_GROUPS), 0);
                  EXPECT_TRUE(uitest::Checked(d, Monitored::IDC_ENABLE_ALARMS));
                  EXPECT_TRUE(uitest::Enabled(d, Monitored::IDC_ADD_ADDRESS));
                  // Refused with the first of the scripted message boxes, so the dialog goes on
                  // with "Group 1" alone.
                  uitest::Click(d, Monitored::IDC_ADD_GROUP);  // a second
                  // An empty field, 0.0.0.0, then seven good ones.
                  AddAddress(d, "10..0.1");
                  AddAddress(d, "0.0.0.0");
                  EXPECT_TRUE(Lines(d, Monitored::IDC_ADDRESSES).empty());
                  // Leading zero octets are allowed as long as the address as a whole is not zero.
                  AddAddress(d, "0.0.0.5");
                  for (int i = 1; i <= 6; ++i) AddAddress(d, ("192.168.0." + std::to_string(i)).c_str());
                  EXPECT_EQ(Selected(d, Monitored::IDC_ADDRESSES), 6);
                  // A cleared address field may read back as empty or as zeros, so both count as
                  // cleared.
                  EXPECT_TRUE(uitest::Text(d, Monitored::IDC_ADDRESS).IsEmpty() ||
                              uitest::Text(d, Monitored::IDC_ADDRESS) == CString("0.0.0.0"));
                  // A listed one is selected, an eighth refused.
                  AddAddress(d, "0.0.0.5");
                  // The selection moves from 6 back to 0 and no message box is scripted for this
                  // step: a duplicate is pointed out and not added.
                  EXPECT_EQ(Selected(d, Monitored::IDC_ADDRESSES), 0);
                  AddAddress(d, "192.168.0.7");
                  EXPECT_EQ(Lines(d, Monitored::IDC_ADDRESSES).size(), 7u);
                  // The box was found ticked for a new group, so the 0 checked at the end can only
                  // come from this step.
                  uitest::Tick(d, Monitored::IDC_ENABLE_ALARMS, false);
                  dialogfit::Picture(d, "sadira-monitored-connections");
                  uitest::Click(d, IDOK);
                },
                [](uitest::ModalScript& s) {
                  // The boxes stand in the order the action causes them: the second group, the
                  // invalid address, the eighth address.
                  s.MessageBox(nullptr, "Can only have 1 group.", IDOK)
                      .MessageBox("TCP/IP Connection Setting", "One or more IP address fields have invalid data.", IDOK)
                      .MessageBox(nullptr, "Only 7 IP addresses can be monitored per group.", IDOK);
                }),
            IDOK);
  ASSERT_EQ(connections.Groups().size(), 1u);
  const PanelMonitoredConnectionsGroup& group = connections.Groups()[0];
  EXPECT_EQ(group.GetAlarmEnabled(), 0);
  ASSERT_EQ(group.Addresses().size(), 7u);
  EXPECT_EQ(group.Addresses()[0], 0x00000005u);
  EXPECT_EQ(group.Addresses()[6], 0xC0A80006u);
}

TEST(PanelMonitoredConnections, ModifyMovesTheAddressIntoTheFieldAndCancelKeepsThePanels) {
  PanelMonitoredConnectionsContainer connections;
  connections.Groups().emplace_back();
  connections.Groups()[0].Addresses() = {0x0A000001, 0x0A000002};
  // Copied beforehand, because RunMonitored() takes the container by reference.
  const PanelMonitoredConnectionsContainer before = connections;
  EXPECT_EQ(
      RunMonitored(connections,
                   [](CDialog& d) {
                     EXPECT_EQ(Lines(d, Monitored::IDC_ADDRESSES), (std::vector<std::string>{"10.0.0.1", "10.0.0.2"}));
                     uitest::PickList(d, Monitored::IDC_ADDRESSES, 1);
                     uitest::Click(d, Monitored::IDC_MODIFY_ADDRESS);
                     EXPECT_STREQ(uitest::Text(d, Monitored::IDC_ADDRESS), "10.0.0.2");
                     EXPECT_EQ(Lines(d, Monitored::IDC_ADDRESSES), (std::vector<std::string>{"10.0.0.1"}));
                     uitest::PickList(d, Monitored::IDC_ADDRESSES, 0);
                     uitest::Click(d, Monitored::IDC_REMOVE_ADDRESS);
                     EXPECT_TRUE(Lines(d, Monitored::IDC_ADDRESSES).empty());
                     uitest::Click(d, Monitored::IDC_REMOVE_GROUP);
                     EXPECT_TRUE(Lines(d, Monitored::IDC_GROUPS).empty());
                     // Without a group there is nothing to add to, the same state as when the
                     // dialog opens on an empty container.
                     EXPECT_FALSE(uitest::Enabled(d, Monitored::IDC_ADD_ADDRESS));
                     uitest::Click(d, IDCANCEL);
                   }),
      IDCANCEL);
  // By now the dialog had dropped both addresses and the group, so equality shows that it edited
  // its own copy.
  EXPECT_TRUE(connections == before);
}

}  // namespace
