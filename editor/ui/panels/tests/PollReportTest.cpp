// The panel poll report against the engine host and the simulator's panel
// bus: what the poll finds at each address, the lines and counts the report
// shows, the panels it adds to the database, and when it shows at all.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/NXTag.h"
#include "editor/link/PanelDownloadState.h"
#include "editor/link/PanelInterface.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/PanelPollTable.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/ui/panels/LPollAndShowProgress.h"
#include "editor/ui/panels/PollReport.h"
#include "editor/ui/devicecomm/DoDownload.h"
#include "editor/ui/devicecomm/tests/ReportHeadingsCheck.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "engine/RouterEngine.h"
#include "platform/ui/Document.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// What the report showed when it was looked at.
struct Shown {
  // FALSE means that the report had already closed itself when it was looked at. The texts can
  // still be filled in that case.
  bool bVisible = false;
  std::string found, foundCaption, newCaption, problemCount, problemCaption, downloadCaption;
  std::vector<std::string> problems, downloads;
  bool bDownloadEnabled = false;
};

// Copies the rows out so that they can be compared after the dialog has moved on. The cast is not
// checked, so nId must be the ID of a list box in that dialog.
std::vector<std::string> Lines(CDialog& d, int nId) {
  auto* list = static_cast<CListBox*>(d.GetDlgItem(nId));
  std::vector<std::string> out;
  for (int i = 0; i < list->GetCount(); ++i) {
    CString s;
    list->GetText(i, s);
    out.emplace_back(s.GetString());
  }
  return out;
}

std::string Text(CDialog& d, int nId) {
  CString s;
  d.GetDlgItem(nId)->GetWindowText(s);
  return s.GetString();
}

bool Contains(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

class PollReportTest : public PanelLinkTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    ctx.SetLogicalCounts(kSources, kDestinations);
    ctx.SetLevels({"V", "A1"}, 0x3);
    RegisterControlPanelClasses();
  }
  // Called by the test itself after AddPanel(), because the device lines carry the CRC that
  // AddPanel() returns.
  void Start(const std::string& devices) { StartPanelLink(devices); }
  // A model-6 XY panel of the database at the address; its configuration
  // CRC as a panel of firmware 0x10D computes it.
  int AddPanel(int nAddress) {
    // The panel is passed on as a plain pointer to the device list, so it is not deleted here.
    auto* p = new CXYControlPanel;
    p->ChangePanelModel(6);
    p->SetPanelId(nAddress);
    p->SetPanelName("STUDIO");
    p->SetFirmwareVersion(0x10D);
    // The CRC is taken after model, ID, name and firmware are set, so that it covers the panel as
    // the database will hold it. The mask keeps 16 bits, the width used for the simulator's line.
    const int nCRC = p->ComputeConfigurationCRC() & 0xFFFF;
    EXPECT_GE(m_devices.AddDevice(p), 0);
    return nCRC;
  }
  // Address, firmware and CRC are written in hex: ("device", 9, 0x10D, 0x1234) gives "device 9
  // panel=0900,0,10D,1,1234,6,0". The closing newline lets lines be joined with +. The keyword
  // "device+" puts a second panel at an address that is already taken.
  static std::string PanelLine(const char* keyword, int nId, int nFirmware, int nCRC) {
    char line[128];
    std::snprintf(line, sizeof line, "%s %X panel=0900,0,%X,1,%X,6,0\n", keyword, nId, nFirmware, nCRC);
    return line;
  }
  // Runs the report; each time it stops showing a poll's result, look()
  // gets what it shows and may press a button (else OK is pressed).
  void RunReport(const std::function<void(CPollReport&, const Shown&, int nPoll)>& look, int nPolls = 1) {
    // The report gets pointers to these locals, so they are declared before it and outlive it.
    CNXTag addresses;
    addresses.Create(CPanelPollTable::kAddressCount);
    CPanelPollTable table;
    CDocument document;
    CPollReport report(m_channel.get(), &table, &addresses, &m_devices, &document, m_relay.get());
    uitest::ModalScript script(120000);
    script.Dialog(CPollReport::IDD, [&](CDialog& d) {
      for (int n = 0; n < nPolls; ++n) {
        // A poll is done when its count is written.
        d.GetDlgItem(CPollReport::IDC_FOUND_COUNT)->SetWindowText("");
        // The first poll starts by itself, later ones by this button. The count is emptied before
        // the click; otherwise the wait below would take the former poll's count for the new
        // result.
        if (n > 0) uitest::Click(d, CPollReport::IDC_REPOLL);
        ASSERT_TRUE(uitest::WaitFor([&] { return !Text(d, CPollReport::IDC_FOUND_COUNT).empty(); }, 60000));
        Shown s;
        s.bVisible = d.IsWindowVisible() != FALSE;
        s.found = Text(d, CPollReport::IDC_FOUND_COUNT);
        s.foundCaption = Text(d, CPollReport::IDC_FOUND_CAPTION);
        s.newCaption = Text(d, CPollReport::IDC_NEW_CAPTION);
        s.problemCount = Text(d, CPollReport::IDC_PROBLEM_COUNT);
        s.problemCaption = Text(d, CPollReport::IDC_PROBLEM_CAPTION);
        s.downloadCaption = Text(d, CPollReport::IDC_DOWNLOAD_CAPTION);
        s.problems = Lines(d, CPollReport::IDC_PROBLEM_LIST);
        s.downloads = Lines(d, CPollReport::IDC_DOWNLOAD_LIST);
        s.bDownloadEnabled = d.GetDlgItem(CPollReport::IDC_DOWNLOAD)->IsWindowEnabled() != FALSE;
        // The callback sees the dialog before OK is pressed, so it can still change the simulator
        // ahead of the next poll.
        look(report, s, n);
        if (!s.bVisible) return;  // closed itself
      }
      uitest::Click(d, IDOK);
    });
    // Each poll opens its own progress dialog, so one is scripted per poll. They must be in place
    // before DoModal(), which returns only when the report is closed.
    for (int n = 0; n < nPolls; ++n) script.Dialog(CLPollAndShowProgress::IDD, [](CDialog&) {});
    report.DoModal();
    // The document and the table end with this function, so what the tests check later is copied
    // into the fixture. Only the entry for address 7 is kept.
    m_lastModified = document.IsModified() != FALSE;
    m_state7 = table.GetEntry(7);
  }

  // The configurations opened on panel 9.
  size_t CountMP() const {
    // Counts the log lines that the simulator received, so a line that went out twice would count
    // as two.
    size_t n = 0;
    for (const auto& l : m_sim.Log())
      if (l.dir == "RX" && l.bytes.find("MP0,9,") != std::string::npos) ++n;
    return n;
  }

  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope{ctx};
  CNX_DeviceList m_devices;
  bool m_lastModified = false;
  CPanelPollTable::Entry m_state7;
};

// Both panels match the database, so the shared address is listed as a problem but the state stays
// kPanelOK and no download is offered. The count of 2 is of panels that answered, not of
// addresses.
TEST_F(PollReportTest, TwoPanelsAtOneAddressWithTheSameConfiguration) {
  const int nCRC = AddPanel(7);
  Start(PanelLine("device", 7, 0x10D, nCRC) + PanelLine("device+", 7, 0x10D, nCRC));
  RunReport([](CPollReport&, const Shown& s, int) {
    EXPECT_TRUE(s.bVisible);
    EXPECT_EQ(s.found, "2");
    EXPECT_EQ(s.foundCaption, "Panels were found.");
    EXPECT_EQ(s.newCaption, "No new panels were found.");
    EXPECT_EQ(s.problemCount, "1");
    EXPECT_EQ(s.problemCaption, "Problem was found.");
    ASSERT_EQ(s.problems.size(), 1u);
    EXPECT_NE(s.problems[0].find("Multiple Panels Same ID"), std::string::npos);
    EXPECT_NE(s.problems[0].find("STUDIO"), std::string::npos);
    EXPECT_TRUE(s.downloads.empty());
    EXPECT_EQ(s.downloadCaption, "No panels need to be downloaded.");
    EXPECT_FALSE(s.bDownloadEnabled);
  });
  EXPECT_EQ(m_state7.nState, kPanelOK);
  EXPECT_EQ(m_state7.nReplies, 2);
  EXPECT_EQ(m_devices.GetPanelState(7), kPanelOK);
}

// Two panels answer at address 7; the second with a CRC offset or another firmware.
struct SecondPanelCase {
  // The offset is added to the CRC of the database panel, so 0 means that the second panel has the
  // same configuration. A null problem text means that the wording is not checked; otherwise
  // exactly one problem line must contain it.
  int nFirstFirmware, nSecondFirmware, nSecondCRCOffset;
  int nState;
  size_t nDownloads;
  const char* problem;
  bool bDuplicateLine;
};

class PollReportSecondPanelTest : public PollReportTest, public ::testing::WithParamInterface<SecondPanelCase> {};

TEST_P(PollReportSecondPanelTest, TheSecondReplyDecides) {
  const SecondPanelCase& c = GetParam();
  const int nCRC = AddPanel(7);
  // The mask lets the sum wrap within 16 bits: a CRC of FFFF with an offset of 1 becomes 0 and
  // does not grow to five digits.
  Start(PanelLine("device", 7, c.nFirstFirmware, nCRC) +
        PanelLine("device+", 7, c.nSecondFirmware, (nCRC + c.nSecondCRCOffset) & 0xFFFF));
  RunReport([&](CPollReport&, const Shown& s, int) {
    EXPECT_TRUE(s.bVisible);
    EXPECT_EQ(s.downloads.size(), c.nDownloads);
    EXPECT_EQ(Contains(s.problems, "Multiple Panels Same ID"), c.bDuplicateLine);
    if (c.problem != nullptr) {
      ASSERT_EQ(s.problems.size(), 1u);
      EXPECT_NE(s.problems[0].find(c.problem), std::string::npos);
    }
  });
  EXPECT_EQ(m_state7.nState, c.nState);
  // Both answers are counted even where the second one changes the state.
  EXPECT_EQ(m_state7.nReplies, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, PollReportSecondPanelTest,
                         ::testing::Values(
                             // different CRCs: a download and the duplicate line
                             SecondPanelCase{0x10D, 0x10D, 1, kPanelNeedsDownload, 1, nullptr, true},
                             // firmware 1.10 and 1.11: one problem line, no duplicate line
                             SecondPanelCase{0x10A, 0x10B, 0, kPanelTypeMismatch, 0, "Panel Type Mismatch", false}));

// Three addresses cover three outcomes: 7 is in the database and answers, 8 is in the database but
// not on the bus, and 9 is on the bus but not in the database. Only 8 counts as a problem; the new
// panel 9 is listed for a download.
TEST_F(PollReportTest, ANewPanelIsAddedAndASilentOneReported) {
  const int nCRC = AddPanel(7);
  AddPanel(8);  // stays silent
  Start(PanelLine("device", 7, 0x10D, nCRC) + PanelLine("device", 9, 0x10D, 0x1234));
  RunReport([](CPollReport&, const Shown& s, int) {
    EXPECT_TRUE(s.bVisible);
    EXPECT_EQ(s.newCaption, "New panel was found and has been added to the database.");
    ASSERT_EQ(s.downloads.size(), 1u);
    EXPECT_NE(s.downloads[0].find("Panel   9"), std::string::npos);
    EXPECT_EQ(s.downloadCaption, "Panel needs to be downloaded.");
    EXPECT_TRUE(s.bDownloadEnabled);
    ASSERT_EQ(s.problems.size(), 1u);
    EXPECT_NE(s.problems[0].find("Panel Did Not Respond"), std::string::npos);
  });
  CControlPanel* pNew = m_devices.FindPanelByAddress(9);
  ASSERT_NE(pNew, nullptr);
  EXPECT_STREQ(pNew->GetPanelName(), "Panel   9");
  // The firmware was not entered by the test; the added panel takes it from the answer to the
  // poll.
  EXPECT_EQ(pNew->GetFirmwareVersion(), 0x10D);
  EXPECT_EQ(m_devices.GetPanelState(9), kPanelNew);
  EXPECT_EQ(m_devices.GetPanelState(8), kPanelNoResponse);
  EXPECT_TRUE(m_lastModified);
}

TEST_F(PollReportTest, AFirstPollWithNothingToReportClosesTheReport) {
  const int nCRC = AddPanel(7);
  Start(PanelLine("device", 7, 0x10D, nCRC));
  // Counts the calls, because checks inside a callback that was not called would pass unseen.
  int nLooks = 0;
  RunReport([&](CPollReport&, const Shown& s, int) {
    ++nLooks;
    // The report is hidden, but its captions have been written and can be read. RunReport() then
    // leaves without pressing OK.
    EXPECT_FALSE(s.bVisible);
    EXPECT_EQ(s.foundCaption, "Panel was found.");
    EXPECT_EQ(s.problemCaption, "No problems were found.");
  });
  EXPECT_EQ(nLooks, 1);
  EXPECT_EQ(m_devices.GetPanelState(7), kPanelOK);
}

TEST_F(PollReportTest, AfterRePollTheReportStaysOpenWithNothingToReport) {
  const int nCRC = AddPanel(7);
  // Replacing the first six letters, the word "device", gives a "device+" line for the same
  // address, so two equal panels answer at 7.
  Start(PanelLine("device", 7, 0x10D, nCRC) + PanelLine("device", 7, 0x10D, nCRC).replace(0, 6, "device+"));
  RunReport(
      [&](CPollReport&, const Shown& s, int nPoll) {
        EXPECT_TRUE(s.bVisible);
        // The second panel is silent by now, so one answer is left and the duplicate is gone.
        // Unlike an uneventful first poll, this one leaves the report visible.
        if (nPoll == 1) {
          EXPECT_EQ(s.found, "1");
          EXPECT_EQ(s.problemCaption, "No problems were found.");
          EXPECT_TRUE(s.problems.empty());
        }
        if (nPoll == 0) {
          // The first poll needs this problem: with nothing to report the dialog would close and
          // there would be no second poll.
          EXPECT_EQ(s.problemCount, "1");
          // The second panel leaves the bus before the user polls again.
          ASSERT_TRUE(m_sim.Control("device 7 fault=silent"));
        }
      },
      2);
}

// Sets up the report by hand and not through RunReport(), since the download brings a further
// dialog and a message box between the two polls.
TEST_F(PollReportTest, DownloadSendsTheNewPanelAndPollsAgain) {
  Start("device 9 panel=0900,0,10D,1,0,6,0\n");
  CNXTag addresses;
  addresses.Create(CPanelPollTable::kAddressCount);
  CPanelPollTable table;
  CDocument document;
  CPollReport report(m_channel.get(), &table, &addresses, &m_devices, &document, m_relay.get());
  std::vector<std::string> afterDownload;
  uitest::ModalScript script(120000);
  script.Dialog(CPollReport::IDD, [&](CDialog& d) {
    ASSERT_TRUE(uitest::WaitFor([&] { return !Text(d, CPollReport::IDC_FOUND_COUNT).empty(); }, 60000));
    ASSERT_EQ(Lines(d, CPollReport::IDC_DOWNLOAD_LIST).size(), 1u);
    // Emptied before the click, so that the next wait ends with the poll that follows the download
    // and not with the count already shown.
    d.GetDlgItem(CPollReport::IDC_FOUND_COUNT)->SetWindowText("");
    uitest::Click(d, CPollReport::IDC_DOWNLOAD);
    ASSERT_TRUE(uitest::WaitFor([&] { return !Text(d, CPollReport::IDC_FOUND_COUNT).empty(); }, 60000));
    afterDownload = Lines(d, CPollReport::IDC_DOWNLOAD_LIST);
    uitest::Click(d, IDOK);
  });
  // The entries follow the course of events: the first poll, the download, its success message,
  // then the poll that the report starts by itself.
  script.Dialog(CLPollAndShowProgress::IDD, [](CDialog&) {});
  script.Dialog(CDoDownload::IDD, [](CDialog&) {});
  script.MessageBox(nullptr, "The panel was successfully downloaded.", IDOK);
  script.Dialog(CLPollAndShowProgress::IDD, [](CDialog&) {});
  report.DoModal();
  // One download of the new panel, then the report polled again: the
  // simulator's panel answers with the CRC it agreed, so nothing is listed
  // for a download any more.
  EXPECT_EQ(CountMP(), 1u);
  EXPECT_EQ(afterDownload.size(), 0u);
  ASSERT_NE(m_devices.FindPanelByAddress(9), nullptr);
}

TEST_F(PollReportTest, TheProgressCountsRepliesAndAbortAbortsTheChannel) {
  AddPanel(7);
  Start("");
  CNXTag addresses;
  addresses.Create(CPanelPollTable::kAddressCount);
  // Marks address 7 as one to be polled, before the table is filled from the set of addresses.
  addresses.SetBit(7);
  CPanelPollTable table;
  table.Init(&addresses, [this](int a) { return m_devices.FindPanelByAddress(a); });
  CLPollAndShowProgress progress(m_channel.get(), &table, m_relay.get());
  // Created without a modal loop, so no poll has to run and the test can send the notifications
  // itself.
  ASSERT_TRUE(progress.Create(CLPollAndShowProgress::IDD, m_relay.get()));
  EXPECT_EQ(Text(progress, CLPollAndShowProgress::IDC_FOUND), "Found 0 Panels");
  PanelAnswer reply;
  reply.panelId = 7;
  reply.modelCode = 2;
  reply.panelNumber = 6;
  // SendMessage returns only after the message has been handled, so a pointer to the local reply
  // is valid for the whole call. The number passed with it, 1 and then 2, is the one the text
  // shows, with "Panel" in the singular only for 1.
  progress.SendMessage(CPanelInterface::WM_PANEL_INFO, 1, reinterpret_cast<LPARAM>(&reply));
  EXPECT_EQ(Text(progress, CLPollAndShowProgress::IDC_FOUND), "Found 1 Panel");
  progress.SendMessage(CPanelInterface::WM_PANEL_INFO, 2, reinterpret_cast<LPARAM>(&reply));
  EXPECT_EQ(Text(progress, CLPollAndShowProgress::IDC_FOUND), "Found 2 Panels");
  EXPECT_EQ(table.GetEntryValue(7), 2);
  // Cleared first, so that the flag checked below can come only from the Abort button.
  m_channel->SetAbort(FALSE);
  progress.SendMessage(WM_COMMAND, MAKEWPARAM(CLPollAndShowProgress::IDC_ABORT, BN_CLICKED), 0);
  EXPECT_TRUE(m_channel->IsAborted());
  // The window was created without DoModal(), so it is closed here, before its object goes out of
  // scope.
  progress.DestroyWindow();
}

// Both lists' column headings start where the list draws the text after
// the tab stop of their rank.
TEST_F(PollReportTest, TheHeadingsSitOverTheTabStops) {
  // A new panel keeps the report open.
  Start(PanelLine("device", 9, 0x10D, 0));
  RunReport([](CPollReport& report, const Shown& s, int) {
    // Ends the look at once if the report has closed itself, as the headings are measured on the
    // dialog while it is shown.
    ASSERT_TRUE(s.bVisible);
    devicecomm_test::ExpectHeadingsOverColumns(report, CPollReport::IDC_PROBLEM_LIST, CPollReport::IDC_PROBLEM_HEADINGS,
                                               6, "poll-report.png");
    devicecomm_test::ExpectHeadingsOverColumns(report, CPollReport::IDC_DOWNLOAD_LIST,
                                               CPollReport::IDC_DOWNLOAD_HEADINGS, 3, "poll-report-problems-marked.png");
  });
}

}  // namespace
