// The questions before a download and a poll, and the download failure
// report with the reasons the poll table holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/NXTag.h"
#include "editor/link/PanelDownloadState.h"
#include "editor/ui/devicecomm/AboutToDownload.h"
#include "editor/ui/devicecomm/AboutToPoll.h"
#include "editor/ui/devicecomm/LFailedDownload.h"
#include "editor/ui/devicecomm/tests/ReportHeadingsCheck.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/PanelPollTable.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "platform/core/Profile.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

std::string Text(CWnd& d, int nId) {
  CString s;
  d.GetDlgItem(nId)->GetWindowText(s);
  return s.GetString();
}
bool Enabled(CWnd& d, int nId) { return d.GetDlgItem(nId)->IsWindowEnabled() != FALSE; }
bool Visible(CWnd& d, int nId) { return d.GetDlgItem(nId)->IsWindowVisible() != FALSE; }
bool Checked(CWnd& d, int nId) { return d.IsDlgButtonChecked(nId) == BST_CHECKED; }

class DownloadQuestionsTest : public ::testing::Test {
 protected:
  void SetUp() override { uitest::InitUi(); }
  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope{ctx};
};

TEST_F(DownloadQuestionsTest, AboutToDownloadOffersWhatThereIs) {
  struct Case {
    const char* what;
    int nAdvanced, nSelected, nChanged;
    const char* selectedText;
    const char* changedText;
    bool bSelectedEnabled, bChangedEnabled, bAllVisible;
    int nChecked, nChoice;
  } cases[] = {
      {"3 selected, 0 changed", 0, 3, 0, "Selected Devices", "Changed Device", true, false, true,
       CAboutToDownload::IDC_SELECTED, 0},
      {"nothing selected, advanced", 1, 0, 2, "Selected Device", "Changed Devices", false, true, false,
       CAboutToDownload::IDC_CHANGED, 1},
      {"nothing selected, simple", 0, 0, 2, "Selected Device", "Changed Devices", false, false, true,
       CAboutToDownload::IDC_ALL, 2},
      {"1 selected, advanced", 1, 1, 0, "Selected Device", "Changed Device", true, true, false,
       CAboutToDownload::IDC_SELECTED, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ctx.SetPreference("AdvanceDownloadOptions", c.nAdvanced);
    CAboutToDownload dlg;
    dlg.m_nSelected = c.nSelected;
    dlg.m_nChanged = c.nChanged;
    uitest::ModalScript script;
    script.Dialog(CAboutToDownload::IDD, [&](CDialog& d) {
      EXPECT_EQ(Text(d, CAboutToDownload::IDC_SELECTED), c.selectedText);
      EXPECT_EQ(Text(d, CAboutToDownload::IDC_CHANGED), c.changedText);
      EXPECT_EQ(Enabled(d, CAboutToDownload::IDC_SELECTED), c.bSelectedEnabled);
      EXPECT_EQ(Enabled(d, CAboutToDownload::IDC_CHANGED), c.bChangedEnabled);
      EXPECT_EQ(Visible(d, CAboutToDownload::IDC_ALL), c.bAllVisible);
      EXPECT_TRUE(Checked(d, c.nChecked));
      EXPECT_NE(Text(d, CAboutToDownload::IDC_WARNING).find("requires a RESET operation"), std::string::npos);
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nChoice, c.nChoice);
  }
}

TEST_F(DownloadQuestionsTest, AClickedChoiceIsKept) {
  ctx.SetPreference("AdvanceDownloadOptions", 0);
  CAboutToDownload dlg;
  dlg.m_nSelected = 2;
  dlg.m_nChanged = 2;
  uitest::ModalScript script;
  script.Dialog(CAboutToDownload::IDD, [](CDialog& d) {
    uitest::Click(d, CAboutToDownload::IDC_ALL);
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nChoice, CAboutToDownload::kAllDevices);
}

TEST_F(DownloadQuestionsTest, AboutToPoll) {
  for (int nSelected : {0, 4}) {
    SCOPED_TRACE(nSelected);
    CAboutToPoll dlg;
    dlg.m_nSelected = nSelected;
    uitest::ModalScript script;
    script.Dialog(CAboutToPoll::IDD, [&](CDialog& d) {
      EXPECT_EQ(Enabled(d, CAboutToPoll::IDC_SELECTED), nSelected > 0);
      EXPECT_TRUE(Checked(d, nSelected > 0 ? CAboutToPoll::IDC_SELECTED : CAboutToPoll::IDC_ENTIRE));
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nChoice, nSelected > 0 ? CAboutToPoll::kSelectedDevices : CAboutToPoll::kEntireSystem);
  }
}

class FailedDownloadTest : public DownloadQuestionsTest {
 protected:
  void SetUp() override {
    DownloadQuestionsTest::SetUp();
    RegisterControlPanelClasses();
    failed.Create(CPanelPollTable::kAddressCount);
    expected.Create(CPanelPollTable::kAddressCount);
    table.Init(&expected, nullptr);
  }
  void AddPanel(int nAddress, const char* pszName) {
    auto* p = new CXYControlPanel;
    p->ChangePanelModel(6);
    p->SetPanelId(nAddress);
    p->SetPanelName(pszName);
    ASSERT_GE(devices.AddDevice(p), 0);
  }
  // Runs the report; its count, caption and lines; the button pressed.
  int Run(int nButton, std::string& count, std::string& caption, std::vector<std::string>& lines) {
    CLFailedDownload dlg(failed, table, &devices);
    uitest::ModalScript script;
    script.Dialog(CLFailedDownload::IDD, [&](CDialog& d) {
      count = Visible(d, CLFailedDownload::IDC_COUNT) ? Text(d, CLFailedDownload::IDC_COUNT) : "";
      caption = Text(d, CLFailedDownload::IDC_CAPTION);
      auto* list = static_cast<CListBox*>(d.GetDlgItem(CLFailedDownload::IDC_PROBLEM_LIST));
      for (int i = 0; i < list->GetCount(); ++i) {
        CString s;
        list->GetText(i, s);
        lines.emplace_back(s.GetString());
      }
      uitest::Click(d, nButton);
    });
    return static_cast<int>(dlg.DoModal());
  }
  CNXTag failed, expected;
  CPanelPollTable table;
  CNX_DeviceList devices;
};

TEST_F(FailedDownloadTest, OneFailedPanel) {
  AddPanel(5, "STUDIO");
  failed.SetBit(5);
  table.SetState(5, kPanelNoResponse);
  std::string count, caption;
  std::vector<std::string> lines;
  EXPECT_EQ(Run(IDOK, count, caption, lines), IDOK);  // "Try Again"
  EXPECT_EQ(count, "1");
  EXPECT_EQ(caption, "Panel failed to be downloaded for the reason listed below:");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(0, 7), "\tSTUDIO");
  EXPECT_NE(lines[0].find("Panel Did Not Respond"), std::string::npos);
}

TEST_F(FailedDownloadTest, OnlyTheStatesThatExplainAFailureAreListed) {
  AddPanel(5, "STUDIO");
  AddPanel(6, "EDIT");
  AddPanel(7, "MCR");
  struct {
    int nAddress, nState;
  } entries[] = {{5, kPanelNew}, {6, kPanelHasErrors}, {7, kPanelBrandMismatch}, {9, kPanelTypeMismatch}};
  for (const auto& e : entries) {
    failed.SetBit(e.nAddress);
    table.SetState(e.nAddress, e.nState);
  }
  std::string count, caption;
  std::vector<std::string> lines;
  EXPECT_EQ(Run(IDCANCEL, count, caption, lines), IDCANCEL);
  EXPECT_EQ(count, "4");
  EXPECT_EQ(caption, "Panels failed to be downloaded for the reasons listed below:");
  // 5 (New) and 6 (errors) are not listed; 9 has no panel any more: the state text alone.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 4), "\tMCR");
  EXPECT_NE(lines[0].find("Panel Brand Mismatch"), std::string::npos);
  EXPECT_EQ(lines[1], "Panel Type Mismatch");
}

// The column headings start where the list draws the text after the tab
// stop of their rank, also when the profile moves the stops.
TEST_F(FailedDownloadTest, TheHeadingsSitOverTheTabStops) {
  struct {
    const char* name;
    std::vector<int> stops;  // none: the defaults
  } cases[] = {{"defaults", {}}, {"profile", {16, 50, 90, 130, 160, 200}}};
  AddPanel(5, "STUDIO");
  failed.SetBit(5);
  table.SetState(5, kPanelNoResponse);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteProfileString("PollReportTabs", nullptr, nullptr);
    for (size_t i = 0; i < c.stops.size(); ++i)
      WriteProfileInt("PollReportTabs", ("Tab" + std::to_string(i + 1)).c_str(), c.stops[i]);
    CLFailedDownload dlg(failed, table, &devices);
    uitest::ModalScript script;
    script.Dialog(CLFailedDownload::IDD, [&](CDialog& d) {
      devicecomm_test::ExpectHeadingsOverColumns(d, CLFailedDownload::IDC_PROBLEM_LIST, CLFailedDownload::IDC_HEADINGS,
                                                 6, std::string("failure-report-") + c.name + ".png");
      uitest::Click(d, IDCANCEL);
    });
    dlg.DoModal();
  }
  WriteProfileString("PollReportTabs", nullptr, nullptr);
}

}  // namespace
