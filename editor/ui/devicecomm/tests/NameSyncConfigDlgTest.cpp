// The name-synchronisation dialog, headless: which devices it lists and how,
// the servers of the selected device, "OK" without and with a change
// answered "No", "Sync..." without a link, and the command that opens it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/ui/devicecomm/NameSyncCommands.h"
#include "editor/ui/devicecomm/NameSyncConfigDlg.h"
#include "editor/ui/devicecomm/tests/DialogFit.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/testing/UiHarness.h"
#include "platform/win/Messages.h"

namespace {

using Dlg = CNameSyncConfigDlg;

// The first octet lands in the highest byte, so Dotted(10, 0, 0, 3) gives 0x0A000003. Each part
// has to stay within 0 to 255, or its bits run into the octet above.
DWORD Dotted(int a, int b, int c, int d) {
  return (static_cast<DWORD>(a) << 24) | (static_cast<DWORD>(b) << 16) | (static_cast<DWORD>(c) << 8) |
         static_cast<DWORD>(d);
}

// Builds a device list and, beside it, the IDs in the order the devices were added. The tests hand
// both to the dialog, so the order of the Add calls is itself part of what they check.
class NameSyncDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    RegisterControlPanelClasses();
    // A fresh directory for each test keeps settings saved earlier, or the user's own, from
    // influencing the dialog.
    setenv("XDG_CONFIG_HOME", testenv::MakeTempDir("config").c_str(), 1);
  }
  // The router window flows are one object shared by the whole process. Resetting it keeps what
  // one test installs there from reaching the next.
  void TearDown() override { CNX_RouterWindowFlows::Get().Reset(); }

  int AddFrame(CNX_RouterFrame* frame, int nFrameID, const char* name, int nStyle = 2) {
    frame->SetFrameID(nFrameID);
    frame->SetFrameName(name);
    frame->SetControlStyle(nStyle);
    return Add(frame);
  }
  int AddPanel(int nType, int nPanelID, const char* name, int nMode, DWORD dwAddress = 0) {
    CNX_DownloadableDevice* device = CNX_DownloadableDevice::CreateDevice(nType);
    auto* panel = dynamic_cast<CHardControlPanel*>(device);
    EXPECT_NE(panel, nullptr) << nType;
    panel->SetPanelId(nPanelID);
    panel->SetPanelName(name);
    panel->SetTransferMode(nMode);
    panel->GetNetworkConfig()->GetSystemInfo().SetActiveIpAddress(dwAddress);
    return Add(device);
  }
  // Every helper ends here, so m_ids also holds the devices that the dialog is expected to leave
  // out. The returned device ID is a different number from the frame or panel ID set by the
  // callers.
  int Add(CNX_DownloadableDevice* device) {
    m_devices.AddDevice(device);
    m_ids.push_back(static_cast<WORD>(device->GetDeviceID()));
    return device->GetDeviceID();
  }
  // The five listed kinds and three devices that are not listed.
  void AddMixedDevices() {
    // The names are added out of alphabetical order on purpose: Zeta, Alpha, Pindral 3, Mid, Bravo
    // among the listed ones. That lets a test tell the sorted list box from the records, which
    // keep this order.
    auto* stravel = new CStravelRouter;
    stravel->AddNameServer("10.0.0.3");
    stravel->AddNameServer("10.9.9.9");
    m_stravel = AddFrame(stravel, 6, "Zeta");
    // Same class as the next frame but with control style 1 instead of 2, and it is expected to be
    // missing from the list.
    AddFrame(new CNX_MorvessaRouter, 4, "Morvessa classic", 1);
    m_morvessa = AddFrame(new CNX_MorvessaRouter, 5, "Alpha");
    // The gateway is given no name. Its entry, "Pindral 3", carries the frame ID set here.
    auto* gateway = new CPindralGateway;
    gateway->SetFrameId(3);
    gateway->GetConfig()->GetSystemInfo().SetActiveIpAddress(Dotted(10, 0, 0, 3));
    m_gateway = Add(gateway);
    m_ide = AddPanel(0x4D, 5, "Mid", 0);
    // This panel and the next share type 0x1F and differ in transfer mode: mode 0 stays out of the
    // list, mode 2 is listed. The 0x46 panel after them shows that mode 2 alone is not enough.
    AddPanel(0x1F, 7, "ABA mode 0", 0);
    m_aba = AddPanel(0x1F, 8, "Bravo", 2);
    AddPanel(0x46, 9, "XY panel", 2);
    // The one device with the automation flag on, which makes "Mid" the only entry that starts
    // checked.
    m_devices.FindDeviceByID(m_ide)->SetAutomation(1);
  }
  // If the control is missing or is no list box, the result is empty, so a comparison with
  // expected entries fails without touching a null pointer.
  std::vector<CString> Entries(CWnd& dlg) {
    auto* list = dynamic_cast<CListBox*>(dlg.GetDlgItem(Dlg::IDC_DEVICES));
    std::vector<CString> out;
    for (int i = 0; list && i < list->GetCount(); ++i) {
      CString text;
      list->GetText(i, text);
      out.push_back(text);
    }
    return out;
  }
  // Rows are looked up by text because sorting decides their index. Returns -1 when no entry
  // matches exactly.
  int EntryOf(CWnd& dlg, const char* text) {
    const std::vector<CString> entries = Entries(dlg);
    for (size_t i = 0; i < entries.size(); ++i) {
      if (entries[i] == text) return static_cast<int>(i);
    }
    return -1;
  }

  CNX_DeviceList m_devices;
  std::vector<WORD> m_ids;
  int m_stravel = 0, m_morvessa = 0, m_gateway = 0, m_ide = 0, m_aba = 0;
};

TEST_F(NameSyncDlgTest, ListsTheKindsThatSyncSortedWithTheirChecksAndServers) {
  AddMixedDevices();
  Dlg dlg(m_devices);
  dlg.SetDeviceIDs(m_ids);
  // The steps are queued before DoModal, which does not return until the dialog closes. The lambda
  // runs while the dialog is open.
  uitest::ModalScript script;
  script.Dialog(Dlg::IDD, [&](CDialog& d) {
    EXPECT_EQ(Entries(d), (std::vector<CString>{"Alpha", "Bravo", "Mid", "Pindral 3", "Zeta"}));
    auto* list = dynamic_cast<CCheckListBox*>(d.GetDlgItem(Dlg::IDC_DEVICES));
    ASSERT_NE(list, nullptr);
    struct Row {
      const char* text;
      int id;
      int check;
    } rows[] = {{"Alpha", m_morvessa, 0}, {"Bravo", m_aba, 0}, {"Mid", m_ide, 1}, {"Pindral 3", m_gateway, 0},
                {"Zeta", m_stravel, 0}};
    for (const Row& r : rows) {
      const int n = EntryOf(d, r.text);
      // The item data ties a sorted row back to its device ID, since the row index says nothing
      // about the order of adding.
      EXPECT_EQ(static_cast<int>(list->GetItemData(n)), r.id) << r.text;
      EXPECT_EQ(list->GetCheck(n), r.check) << r.text;
    }
    EXPECT_EQ(uitest::Text(d, Dlg::IDC_SERVERS_TITLE), "Connecting Servers:");
    // The Stravel frame's servers: the gateway's address and a host no
    // listed device has.
    uitest::PickList(d, Dlg::IDC_DEVICES, EntryOf(d, "Zeta"));
    EXPECT_EQ(uitest::Text(d, Dlg::IDC_SERVERS_TITLE), "Connecting servers for Zeta:");
    auto* servers = dynamic_cast<CListCtrl*>(d.GetDlgItem(Dlg::IDC_SERVERS));
    ASSERT_NE(servers, nullptr);
    ASSERT_EQ(servers->GetItemCount(), 1);
    EXPECT_EQ(servers->GetItemText(0, 0), "3");
    EXPECT_EQ(servers->GetItemText(0, 1), "Pindral 3");
    EXPECT_EQ(servers->GetItemText(0, 2), "10.0.0.3");
    dialogfit::Picture(d, "name-sync-config");
    // A device without servers empties the list.
    uitest::PickList(d, Dlg::IDC_DEVICES, EntryOf(d, "Alpha"));
    EXPECT_EQ(servers->GetItemCount(), 0);
    EXPECT_EQ(uitest::Text(d, Dlg::IDC_SERVERS_TITLE), "Connecting servers for Alpha:");
    d.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // Eight IDs went in and five records come out. The assertion stops the test here if the count
  // differs, which protects the indexing below.
  ASSERT_EQ(dlg.GetRecords().size(), 5u);
  // The records follow the order the devices were given in.
  const std::vector<Dlg::Record>& r = dlg.GetRecords();
  EXPECT_EQ(r[0].strName, "Zeta");
  EXPECT_EQ(r[0].nNumber, 6);
  EXPECT_EQ(r[2].strName, "Pindral 3");
  ASSERT_EQ(r[2].addresses.GetSize(), 1);
  EXPECT_EQ(r[2].addresses[0], "10.0.0.3");
  EXPECT_EQ(r[3].strName, "Mid");
  EXPECT_EQ(r[3].nNumber, 5);
  // Picking entries to view their servers does not count as a change.
  EXPECT_FALSE(dlg.IsModified());
}

TEST_F(NameSyncDlgTest, OkAsksOnlyAfterAChangeAndNoKeepsTheFlagsButMarksTheDocument) {
  AddMixedDevices();
  struct Case {
    const char* name;
    bool toggle;
    BOOL modified;
  } cases[] = {{"unchanged", false, FALSE}, {"changed, No", true, TRUE}};
  // Both cases run on the same device list, so the flags checked at the end of the first are the
  // starting point of the second.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dlg dlg(m_devices);
    dlg.SetDeviceIDs(m_ids);
    uitest::ModalScript script;
    script.Dialog(Dlg::IDD, [&](CDialog& d) {
      if (c.toggle) {
        // A click on the entry's check box.
        auto* list = dynamic_cast<CListBox*>(d.GetDlgItem(Dlg::IDC_DEVICES));
        CRect item;
        list->GetItemRect(EntryOf(d, "Zeta"), &item);
        // The check box sits at the left end of the row, so the click goes half a row height in:
        // for a row 16 high starting at 0, x is 8.
        uitest::ClickAt(list, CPoint(item.left + item.Height() / 2, item.CenterPoint().y));
      }
      uitest::Click(d, IDOK);
    });
    // The question is scripted only for the toggled case; the unchanged one is expected to close
    // without asking.
    if (c.toggle) script.MessageBox("DB Sync Configuration", "Do you wish to update the devices with the new changes?", IDNO);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.IsModified(), c.modified);
    // Zeta was toggled in the second case, yet its device still has 0 after "No", although
    // IsModified reports the change.
    EXPECT_EQ(m_devices.FindDeviceByID(m_stravel)->GetAutomation(), 0);
    EXPECT_EQ(m_devices.FindDeviceByID(m_ide)->GetAutomation(), 1);
    EXPECT_TRUE(dlg.GetNamesPath().IsEmpty());
  }
}

TEST_F(NameSyncDlgTest, SyncWithoutALinkSaysSoAndStaysOpen) {
  AddMixedDevices();
  Dlg dlg(m_devices);
  dlg.SetDeviceIDs(m_ids);
  uitest::ModalScript script;
  script.Dialog(Dlg::IDD, [&](CDialog& d) {
    uitest::Click(d, Dlg::IDC_SYNC);
    EXPECT_TRUE(d.IsWindowVisible());
    d.EndDialog(IDCANCEL);
  });
  // Both boxes open from inside the "Sync..." click, after the dialog is up. The question about
  // names comes first, and the missing link is reported only once it is answered.
  script.MessageBox("DB Sync Configuration",
                    "Do you want to include the Logical DB names as part of the devices' update?", IDNO);
  script.MessageBox("DB Sync Configuration", "Unable to establish connection to the routing system.", IDOK);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(dlg.IsModified());
}

TEST_F(NameSyncDlgTest, TheRouterWindowCommandOpensItForTheSelection) {
  AddMixedDevices();
  // Installing has to come before the lookup of command 625, which the assertion below requires to
  // succeed.
  namesync::InstallNameSyncCommands();
  const CNX_RouterWindowFlows::Command* command = CNX_RouterWindowFlows::FindCommand(625);
  ASSERT_NE(command, nullptr);
  // The first case leaves the ID list empty and relies on pSelected; the second has a null
  // pSelected and three IDs, given unsorted and listed sorted.
  struct Case {
    const char* name;
    std::vector<int> selection;
    CNX_DownloadableDevice* selected;
    std::vector<CString> entries;
  } cases[] = {
      {"one device", {}, m_devices.FindDeviceByID(m_gateway), {"Pindral 3"}},
      {"a folder's devices", {m_aba, m_stravel, m_ide}, nullptr, {"Bravo", "Mid", "Zeta"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CNX_RouterWindowFlows::CommandContext context;
    context.pDevices = &m_devices;
    context.pSelected = c.selected;
    context.selectedIDs = c.selection;
    uitest::ModalScript script;
    script.Dialog(Dlg::IDD, [&](CDialog& d) {
      EXPECT_EQ(Entries(d), c.entries);
      uitest::Click(d, IDOK);
    });
    // The dialog was closed with OK and no change, and the command then returns false.
    EXPECT_FALSE((*command)(context));
  }
}

}  // namespace
