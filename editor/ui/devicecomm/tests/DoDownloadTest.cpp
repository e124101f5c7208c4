// The panel download dialog against the engine host and the simulator's
// panel bus: the attempts at a panel that does not answer, the retry
// through the failure report, every panel's status, Abort, the reboot of an
// IDE panel at the address its firmware answers at, its progress, and the
// success message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/NXTag.h"
#include "editor/link/PanelInterface.h"
#include "editor/link/PanelDownloadState.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/ui/devicecomm/DoDownload.h"
#include "editor/ui/devicecomm/LFailedDownload.h"
#include "editor/comm/transfer/tests/DialogRecorder.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/PanelPollTable.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/model/panels/PanelLCDPageDownload.h"
#include "editor/model/panels/tests/PanelDownloadStandIns.h"
#include "editor/widgets/ShowProgress.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "engine/RouterEngine.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

std::string Text(CWnd& d, int nId) {
  CString s;
  d.GetDlgItem(nId)->GetWindowText(s);
  return s.GetString();
}

class DoDownloadTest : public PanelLinkTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    ctx.SetLogicalCounts(kSources, kDestinations);
    ctx.SetLevels({"V", "A1"}, 0x3);
    ctx.SetDatabasePath(DbPath("studio.rdb"));
    RegisterControlPanelClasses();
    m_addresses.Create(CPanelPollTable::kAddressCount);
    m_table.Init(&m_addresses, [this](int a) { return m_devices.FindPanelByAddress(a); });
    // An IDE panel's legends and configuration files go through these.
    m_previousLegends = SetPanelLCDDownload(&m_legends);
    m_previousTransfers = SetPanelTransfers(&m_transfers);
    m_previousFiles = SetPanelConfigFiles(&m_transfers);
  }
  void TearDown() override {
    SetPanelLCDDownload(m_previousLegends);
    SetPanelTransfers(m_previousTransfers);
    SetPanelConfigFiles(m_previousFiles);
    PanelLinkTest::TearDown();
  }
  void Start(const std::string& devices) { StartPanelLink(devices); }
  // A model-6 XY panel of the database at the address, to be downloaded.
  CXYControlPanel* AddPanel(int nAddress, const char* pszName) {
    auto* p = new CXYControlPanel;
    p->ChangePanelModel(6);
    p->SetPanelId(nAddress);
    p->SetPanelName(pszName);
    p->SetFirmwareVersion(0x10D);
    EXPECT_GE(m_devices.AddDevice(p), 0);
    m_addresses.SetBit(nAddress);
    return p;
  }
  // A VPX-16x1 IDE panel of the database at the address.
  CXYControlPanel* AddIdePanel(int nAddress, const char* pszName) {
    CXYControlPanel* p = AddPanel(nAddress, pszName);
    p->ChangePanelModel(57);
    p->SetFirmwareVersion(0x30C);
    return p;
  }

  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope{ctx};
  panels_test::CFixedLegends m_legends;
  CPanelLCDDownload* m_previousLegends = nullptr;
  panels_test::CRecordedTransfers m_transfers;
  CNX_PanelTransfers* m_previousTransfers = nullptr;
  CNX_PanelConfigFiles* m_previousFiles = nullptr;
  CNX_DeviceList m_devices;
  CNXTag m_addresses;
  CPanelPollTable m_table;
};

TEST_F(DoDownloadTest, ASilentPanelIsTriedThreeTimesAndOfferedAgain) {
  CXYControlPanel* pGood = AddPanel(5, "STUDIO");
  CXYControlPanel* pSilent = AddPanel(8, "MCR");
  Start("device 5 panel=0900,0,10D,1,0,6,0\n");
  std::vector<std::string> reports;
  std::vector<std::string> lastTexts;
  CDoDownload dlg(m_channel.get(), &m_addresses, &m_table, &m_devices, nullptr, m_relay.get());
  {
    uitest::ModalScript script(120000);
    script.Dialog(CDoDownload::IDD, [](CDialog&) {});
    auto report = [&](int nButton) {
      return [&, nButton](CDialog& d) {
        reports.push_back(Text(d, CLFailedDownload::IDC_COUNT));
        lastTexts.push_back(Text(dlg, CDoDownload::IDC_CURRENT));
        uitest::Click(d, nButton);
      };
    };
    // Try again once, then decline: no success message follows.
    script.Dialog(CLFailedDownload::IDD, report(IDOK));
    script.Dialog(CLFailedDownload::IDD, report(IDCANCEL));
    dlg.DoModal();
  }
  EXPECT_EQ(reports, (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(lastTexts, (std::vector<std::string>{"Re-Sending: MCR", "Re-Sending: MCR"}));
  // Three attempts at the silent panel in each run; one at the good one.
  EXPECT_EQ(Sent("M?8,?,").size(), 6u);
  EXPECT_EQ(Sent("MP0,5,").size(), 1u);
  // Every panel keeps its own status.
  EXPECT_EQ(m_devices.GetDeviceStatus(pGood->GetDeviceID()), CDoDownload::kStatusDownloaded);
  EXPECT_EQ(m_devices.GetDeviceStatus(pSilent->GetDeviceID()), CDoDownload::kStatusFailed);
}

TEST_F(DoDownloadTest, AllPanelsDownloaded) {
  CXYControlPanel* p5 = AddPanel(5, "STUDIO");
  CXYControlPanel* p6 = AddPanel(6, "EDIT");
  Start("device 5 panel=0900,0,10D,1,0,6,0\ndevice 6 panel=0900,0,10D,1,0,6,0\n");
  CDoDownload dlg(m_channel.get(), &m_addresses, &m_table, &m_devices, nullptr, m_relay.get());
  {
    uitest::ModalScript script(120000);
    script.Dialog(CDoDownload::IDD, [](CDialog& d) {
      EXPECT_TRUE(uitest::WaitFor([&] { return Text(d, CDoDownload::IDC_COUNT) == "Downloading 2 Panels"; }));
    });
    script.MessageBox(nullptr, "All of the panels were successfully downloaded.", IDOK);
    dlg.DoModal();
  }
  EXPECT_EQ(m_devices.GetDeviceStatus(p5->GetDeviceID()), CDoDownload::kStatusDownloaded);
  EXPECT_EQ(m_devices.GetDeviceStatus(p6->GetDeviceID()), CDoDownload::kStatusDownloaded);
  EXPECT_EQ(Sent("MP0,5,").size(), 1u);
  EXPECT_EQ(Sent("MP0,6,").size(), 1u);
}

// A downloaded IDE panel restarts at the address its firmware answers at:
// up to 779 its ID + 128, from 780 its ID. The panel answers in normal
// mode, so its progress counts the keys, the files' step and the legends
// of its two LCD pages.
TEST_F(DoDownloadTest, AnIdePanelIsRebootedWhereItsFirmwareAnswers) {
  struct {
    const char* firmware;  // as the panel answers, hexadecimal
    const char* oldide;    // "1": its "J:" lines reach it at ID + 128
    const char* reboot;
    const char* notReboot;
  } cases[] = {{"30B", "1", "J:0,8A,?,0,3,AA", "J:0,A,?,0,3,AA"}, {"30C", "", "J:0,A,?,0,3,AA", "J:0,8A,?,0,3,AA"}};
  CXYControlPanel* pPanel = AddIdePanel(10, "DESK");
  for (int p = 0; p < 2; ++p) {
    PanelLCDPageObject page;
    PanelLCDPageButton button;
    button.SetAssignment(1, 0, p);
    page.sourceKeys.push_back(button);
    pPanel->GetLCDPages().AddPage(page);
  }
  Start("");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firmware);
    // The panel at 10 answers with this firmware from now on.
    ASSERT_TRUE(m_sim.Control(std::string("device A panel=0007,A,") + c.firmware + ",1,0,39,0,1 oldide=" +
                              (c.oldide[0] != '\0' ? "1" : "0")));
    const size_t nBefore = Sent(c.reboot).size();
    const size_t nOtherBefore = Sent(c.notReboot).size();
    int nRange = -1;
    CDoDownload dlg(m_channel.get(), nullptr, &m_table, &m_devices, pPanel, m_relay.get());
    {
      uitest::ModalScript script(120000);
      script.Dialog(CDoDownload::IDD, [](CDialog&) {});
      script.MessageBox(nullptr, "The panel was successfully downloaded.", IDOK);
      dlg.DoModal();
      nRange = dlg.GetCurrentBar()->GetRange();
    }
    EXPECT_EQ(Sent(c.reboot).size() - nBefore, 1u);
    EXPECT_EQ(Sent(c.notReboot).size() - nOtherBefore, 0u);
    EXPECT_EQ(m_devices.GetDeviceStatus(pPanel->GetDeviceID()), CDoDownload::kStatusDownloaded);
    EXPECT_EQ(nRange, pPanel->GetDownloadStepCount() + 1 + 2 * 2);
  }
}

// An IDE panel's legends go to the panel directly, on the panel's credit:
// three pages of sixteen legends, a keep-alive "? 3" after every fifth
// legend, and the closing sum the panel must confirm. A panel that gives
// no credit, or confirms another sum, fails the download; "Abort" is
// enabled again after each.
TEST_F(DoDownloadTest, AnIdePanelsLegendsGoOnCreditAndEndOnTheSum) {
  CPanelLCDPageDownload legends;
  SetPanelLCDDownload(&legends);
  CXYControlPanel* pPanel = AddIdePanel(5, "DESK");
  for (int p = 0; p < 3; ++p) {
    PanelLCDPageObject page;
    PanelLCDPageButton button;
    button.SetAssignment(1, 0, p);
    page.sourceKeys.push_back(button);
    for (int j = 0; j < 16; ++j) {
      PanelLCDDisplayObject legend;
      legend.useDefaultText = 0;
      legend.showIcon = 0;
      legend.line1 = "CAM";
      legend.line2.Format("%d", p * 16 + j + 1);
      page.legends.push_back(legend);
    }
    pPanel->GetLCDPages().AddPage(page);
  }
  const struct {
    const char* key;
    bool bOk;
  } cases[] = {{"lcd=8", true}, {"lcd=0", false}, {"lcd=20,BEEF", false}};
  Start("");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(m_sim.Control(std::string("device 5 panel=0007,A,30C,1,0,39,0,1 ") + c.key));
    const size_t nClosings = Sent("MQ00,05,").size();
    const size_t nLines = Sent("M:00,I").size();
    BOOL bAbortEnabled = FALSE;
    CDoDownload dlg(m_channel.get(), nullptr, &m_table, &m_devices, pPanel, m_relay.get());
    {
      uitest::ModalScript script(120000);
      script.Dialog(CDoDownload::IDD, [](CDialog&) {});
      if (c.bOk) {
        script.MessageBox(nullptr, "The panel was successfully downloaded.", IDOK);
      } else {
        script.Dialog(CLFailedDownload::IDD, [&](CDialog& d) {
          CWnd* pAbort = dlg.GetDlgItem(CDoDownload::IDC_ABORT);
          bAbortEnabled = pAbort != nullptr && pAbort->IsWindowEnabled();
          uitest::Click(d, IDCANCEL);
        });
      }
      dlg.DoModal();
    }
    const int nStatus = m_devices.GetDeviceStatus(pPanel->GetDeviceID());
    if (!c.bOk) {
      // The download's -2 leaves the panel as not downloaded.
      EXPECT_EQ(nStatus, CDoDownload::kStatusAborted);
      EXPECT_TRUE(bAbortEnabled);
      continue;
    }
    EXPECT_EQ(nStatus, CDoDownload::kStatusDownloaded);
    // A keep-alive follows every fifth legend, before the next one's
    // picture (the engine's own status requests may come beside them).
    std::vector<int> keepAliveAfter;
    int nLastLegend = 0;
    bool bPending = false;
    for (const std::string& line : Sent("")) {
      if (line.rfind("M$00,05,", 0) == 0) keepAliveAfter.clear(), nLastLegend = 0;
      int nLegend = 0;
      if (std::sscanf(line.c_str(), "M:00,IL%X,", &nLegend) == 1 && nLegend != nLastLegend) {
        if (bPending) keepAliveAfter.push_back(nLastLegend);
        nLastLegend = nLegend;
        bPending = false;
      }
      if (line.rfind("? 3", 0) == 0 && nLastLegend > 0) bPending = true;
    }
    for (int n = 5; n < 48; n += 5)
      EXPECT_NE(std::find(keepAliveAfter.begin(), keepAliveAfter.end(), n), keepAliveAfter.end()) << n;
    EXPECT_GT(Sent("MQ00,05,").size(), nClosings);
    const std::vector<std::string> all = Sent("M:00,I");
    const std::vector<std::string> kept(all.begin() + static_cast<long>(nLines), all.end());
    auto has = [&](const std::string& line) {
      for (const std::string& k : kept)
        if (k.find(line) != std::string::npos) return true;
      return false;
    };
    EXPECT_TRUE(has("M:00,IL01,"));
    EXPECT_TRUE(has("M:00,IL30,"));
    EXPECT_FALSE(has("M:00,IL31,"));
    EXPECT_TRUE(has("M:00,IN21,1111111111111111,"));
    EXPECT_TRUE(has("M:00,IM02,0C01,"));
  }
  SetPanelLCDDownload(&m_legends);
}

// Abort while a panel's download waits for its check ends that panel as
// aborted (status 6, "Needs Download" in the table); the panel before it
// keeps its own status.
TEST_F(DoDownloadTest, AbortDuringADownloadLeavesThePanelAborted) {
  CXYControlPanel* pGood = AddPanel(5, "STUDIO");
  CXYControlPanel* pSlow = AddPanel(6, "EDIT");
  Start("device 5 panel=0900,0,10D,1,0,6,0\ndevice 6 panel=0900,0,10D,1,0,6,0 mq=silent\n");
  std::vector<std::string> listed;
  CDoDownload dlg(m_channel.get(), &m_addresses, &m_table, &m_devices, nullptr, m_relay.get());
  bool bPressed = false;
  devicecomm_test::DialogRecorder rec(dlg, CDoDownload::IDC_CURRENT);
  rec.onTick = [&](devicecomm_test::DialogRecorder& r) {
    // Once the slow panel's configuration is open (its query and "MP" went).
    if (!bPressed && r.Last() == "Sending: EDIT" && dlg.GetCurrentBar()->GetPosition() >= 2) {
      bPressed = true;
      dlg.PostMessage(WM_COMMAND, MAKEWPARAM(CDoDownload::IDC_ABORT, BN_CLICKED), 0);
    }
  };
  {
    uitest::ModalScript script(120000);
    script.Dialog(CDoDownload::IDD, [](CDialog&) {});
    script.Dialog(CLFailedDownload::IDD, [&](CDialog& d) {
      auto* pList = static_cast<CListBox*>(d.GetDlgItem(CLFailedDownload::IDC_PROBLEM_LIST));
      for (int i = 0; i < pList->GetCount(); ++i) {
        CString line;
        pList->GetText(i, line);
        listed.emplace_back(line.GetString());
      }
      uitest::Click(d, IDCANCEL);
    });
    dlg.DoModal();
  }
  EXPECT_TRUE(bPressed);
  EXPECT_EQ(m_devices.GetDeviceStatus(pGood->GetDeviceID()), CDoDownload::kStatusDownloaded);
  EXPECT_EQ(m_devices.GetDeviceStatus(pSlow->GetDeviceID()), CDoDownload::kStatusAborted);
  EXPECT_EQ(m_table.GetEntry(6).nState, kPanelNeedsDownload);
  // One attempt only: the aborted panel is not tried again.
  EXPECT_EQ(Sent("MP0,6,").size(), 1u);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_NE(listed[0].find("EDIT"), std::string::npos);
}

}  // namespace
