// The "Genlock" page of the master-control frame's sheet against the
// simulated frame (tools/mcsim), as a user drives it: the first
// activation reads the frame's standard, a chosen standard is sent at
// once, "Timing Set Up" queries the frame's reference sources into
// "Timing Adjustment", whose "Change" computes a recommendation and opens
// "Timing Set Up", whose values go to the frame. mcsim's log tells what
// the pages sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/model/mastercontrol/tests/McSimFixture.h"
#include "editor/ui/mastercontrol/EditMCGenlock.h"
#include "editor/ui/mastercontrol/EditMCGenlockTiming.h"
#include "editor/ui/mastercontrol/EditMCGenlockTimingCfg.h"
#include "editor/ui/mastercontrol/EditVestraMasterControl.h"
#include "editor/ui/mastercontrol/MasterControlPanelEditing.h"
#include "platform/core/Clock.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Sheet = CEditVestraMasterControl;
using Genlock = CEditMCGenlock;
using Timing = CEditMCGenlockTiming;
using SetUp = CEditMCGenlockTimingCfg;

std::vector<std::string> Items(CWnd& page, int nId) {
  auto* pList = static_cast<CComboBox*>(page.GetDlgItem(nId));
  std::vector<std::string> out;
  for (int i = 0; i < pList->GetCount(); ++i) {
    CString text;
    pList->GetLBText(i, text);
    out.emplace_back(text.GetString());
  }
  return out;
}

std::vector<std::string> Rows(CWnd& dialog, int nId) {
  auto* pList = static_cast<CListBox*>(dialog.GetDlgItem(nId));
  std::vector<std::string> out;
  for (int i = 0; i < pList->GetCount(); ++i) {
    CString text;
    pList->GetText(i, text);
    out.emplace_back(text.GetString());
  }
  return out;
}

// A reference source present with its phases, as mcsim's seeds.
std::string Seeds(const std::vector<std::vector<int>>& sources) {
  std::string out;
  char text[160];
  for (const auto& s : sources) {
    const int group = s[0];
    const int index = s[1];
    std::snprintf(text, sizeof(text),
                  "\"325:%02x00%04x\": \"%02x00%04x0100\", \"326:%02x00%04x\": \"%02x00%04x%04x\", "
                  "\"327:%02x00%04x\": \"%02x00%04x%04x\"",
                  group, index, group, index, group, index, group, index, s[2], group, index, group, index, s[3]);
    if (!out.empty()) out += ", ";
    out += text;
  }
  return out;
}

class McGenlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    m_app.m_pszHelpFilePath = "Sadira.chm";
    // Program time at half speed: a reply may take 1.5 s on a loaded machine.
    SetTimeScale(0.5);
    InstallMasterControlPanelEditor({[] {}, [](int, int, int) {}});
    McNetworkTable table{};
    m_frame.GetNetworkTable(table);
    table.entries[0].address = mctest::kLoopback;
    m_frame.SetNetworkTable(table);
    StoreToBytes([&](CArchive& ar) { m_frame.SerializeDevice(ar); });
  }
  void TearDown() override {
    WriteProfileString("DeviceNetwork", "MasterControlPort", nullptr);
    SetTimeScale(m_scale);
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  void Start(const std::string& frame) {
    ASSERT_TRUE(m_sim.Start(frame));
    WriteProfileInt("DeviceNetwork", "MasterControlPort", m_sim.Port());
  }
  // Opens the sheet, shows the genlock page; the action drives it and
  // ends the sheet; then: the modals it meets, in order.
  void Edit(CNX_MasterControlFrame& frame, const std::function<void(CWnd&, Genlock&)>& action,
            const std::function<void(uitest::ModalScript&)>& then = {}) {
    uitest::ModalScript script;
    script.Sheet("Master Control Frame", [&](CWnd& sheetWnd) {
      auto& sheet = dynamic_cast<Sheet&>(sheetWnd);
      Genlock* pPage = sheet.GetGenlockPage();
      ASSERT_NE(pPage, nullptr);
      sheet.SetActivePage(sheet.GetPageIndex(pPage));
      action(sheetWnd, *pPage);
    });
    if (then) then(script);
    frame.Edit(nullptr);
    EXPECT_EQ(script.Pending(), 0);
  }
  // The records of the frame's writes of a code, in order.
  std::vector<std::string> Writes(int nCode) const {
    std::vector<std::string> out;
    for (const mctest::Packet& p : m_sim.Packets())
      if (p.letter == 'W' && p.code == nCode) out.push_back(p.hex);
    return out;
  }

  CWinApp m_app{"Sadira"};
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
  CNX_MasterControlFrame m_frame;
  mctest::McSim m_sim;
  double m_scale = GetTimeScale();
};

TEST(McGenlockGeometry, StandardsGiveTheirLineGeometry) {
  CNX_MasterControlFrame frame;
  struct Case {
    int standard, samples, lines, active;
  } cases[] = {{0, 1716, 525, 1440}, {5, 1728, 625, 1440}, {7, 2200, 1125, 1920},
               {8, 2300, 1100, 1800}, {11, 1650, 750, 1280}, {12, -1, -1, -1}};
  for (const Case& c : cases) {
    frame.SetOperationStandard(c.standard);
    Sheet sheet(&frame, nullptr);
    int nStandard = 0;
    int s = -1;
    int l = -1;
    int a = -1;
    sheet.GetGenlockPage()->GetStandardGeometry(nStandard, s, l, a);
    EXPECT_EQ(nStandard, c.standard);
    EXPECT_EQ(s, c.samples) << c.standard;
    EXPECT_EQ(l, c.lines) << c.standard;
    EXPECT_EQ(a, c.active) << c.standard;
  }
}

TEST(McGenlockTiming, RecommendationFromTheSelectedPhases) {
  struct Case {
    std::vector<Timing::Phase> phases;
    int hc, vc, h, v;
  } cases[] = {
      {{{1440, 10}}, 0, 0, 996, 10},
      {{{0, 10}}, 0, 0, 1272, 10},
      // the third lies more than A after the first: the first two count
      {{{100, 10}, {300, 10}, {200, 11}}, 500, 3, 1696, 13},
      // the wrapped set (line 0 after line 524) holds the longer run
      {{{100, 0}, {200, 0}, {400, 524}, {500, 524}}, 0, 0, 388, 524},
      // V past the last line wraps
      {{{1000, 100}}, 1000, 524, 1280, 99},
  };
  for (const Case& c : cases) {
    int h = -1;
    int v = -1;
    Timing::Recommend(c.phases, 1716, 525, 1440, c.hc, c.vc, h, v);
    EXPECT_EQ(h, c.h) << c.phases.size() << " " << c.hc;
    EXPECT_EQ(v, c.v) << c.phases.size() << " " << c.hc;
  }
  // Without a geometry the current timing stays.
  int h = 0;
  int v = 0;
  Timing::Recommend({{1440, 10}}, 0, 0, 0, 7, 8, h, v);
  EXPECT_EQ(h, 7);
  EXPECT_EQ(v, 8);
  EXPECT_EQ(std::string(Timing::RowText(0, 1440, 10)), "Primary Input 01         1440           10");
  EXPECT_EQ(std::string(Timing::RowText(17, 5, 6)), "Key Input      02            5            6");
  EXPECT_EQ(std::string(Timing::RowText(23, 0, 0)), "Fill Input        04            0            0");
}

TEST_F(McGenlockTest, FirstActivationReadsTheFramesStandardAndAChoiceIsSentAtOnce) {
  Start(R"({"standard": 4})");
  Edit(m_frame, [&](CWnd& sheet, Genlock& page) {
    EXPECT_EQ(Items(page, Genlock::IDC_STANDARDS).size(), 12u);
    EXPECT_EQ(uitest::Text(page, Genlock::IDC_STANDARDS), CString("SD 625 360"));
    EXPECT_EQ(Items(page, Genlock::IDC_DARS), (std::vector<std::string>{"Coax", "Balanced"}));
    EXPECT_EQ(Items(page, Genlock::IDC_SOURCE_TYPE), (std::vector<std::string>{"Composite", "Trilevel"}));
    EXPECT_TRUE(uitest::Enabled(sheet, IDOK));
    EXPECT_TRUE(uitest::Enabled(sheet, IDCANCEL));
    EXPECT_TRUE(uitest::LayoutFaults(sheet).empty());
    uitest::PickCombo(page, Genlock::IDC_STANDARDS, "HD 1080i 59");
    // Sent before OK.
    EXPECT_EQ(Writes(46), (std::vector<std::string>{"06"}));
    EXPECT_TRUE(uitest::Screenshot(sheet, testenv::ArtifactPath("mastercontrol-frame-genlock.png").c_str()));
    page.SendMessage(WM_COMMANDHELP, 0, 0);
    EXPECT_EQ(GetHelpState().topic, 775u);
    uitest::Click(sheet, IDCANCEL);
  });
  EXPECT_EQ(m_frame.GetOperationStandard(), 0);
  // The frame kept what it was sent: the next sheet shows it.
  Edit(m_frame, [&](CWnd& sheet, Genlock& page) {
    EXPECT_EQ(uitest::Text(page, Genlock::IDC_STANDARDS), CString("HD 1080i 59"));
    uitest::Click(sheet, IDOK);
  });
  EXPECT_EQ(m_frame.GetOperationStandard(), 6);
}

TEST_F(McGenlockTest, EachStandardKeepsItsOwnReferenceAndAnUnknownAnswerIsIgnored) {
  // 12 would index past the twelve genlock entries.
  Start(R"({"standard": 12})");
  Edit(m_frame, [&](CWnd& sheet, Genlock& page) {
    EXPECT_EQ(uitest::Text(page, Genlock::IDC_STANDARDS), CString("SD 525 270"));
    EXPECT_EQ(page.GetShownStandard(), 0);
    uitest::PickCombo(page, Genlock::IDC_STANDARDS, "SD 625 270");
    uitest::PickCombo(page, Genlock::IDC_DARS, "Balanced");
    uitest::PickCombo(page, Genlock::IDC_SOURCE_TYPE, "Trilevel");
    uitest::PickCombo(page, Genlock::IDC_STANDARDS, "HD 1080i 59");
    uitest::PickCombo(page, Genlock::IDC_DARS, "Coax");
    uitest::PickCombo(page, Genlock::IDC_STANDARDS, "SD 625 270");
    EXPECT_EQ(uitest::Text(page, Genlock::IDC_DARS), CString("Balanced"));
    EXPECT_EQ(uitest::Text(page, Genlock::IDC_SOURCE_TYPE), CString("Trilevel"));
    uitest::Click(sheet, IDOK);
  });
  McGenlock genlock{};
  m_frame.GetGenlock(genlock);
  EXPECT_EQ(genlock.operationStandard, 3);
  EXPECT_EQ(genlock.entries[3].darsReference, 2);
  EXPECT_EQ(genlock.entries[3].sourceType, 2);
  EXPECT_EQ(genlock.entries[6].darsReference, 1);
  EXPECT_EQ(Writes(46), (std::vector<std::string>{"03", "06", "03"}));
}

TEST_F(McGenlockTest, ANewFrameHasNoStandardUntilOneIsChosen) {
  // A frame created in this run is reached at its default address, where
  // nothing answers.
  Start("{}");
  CNX_MasterControlFrame fresh;
  ASSERT_TRUE(fresh.IsUnsaved());
  Edit(
      fresh,
      [&](CWnd& sheet, Genlock& page) {
        const auto items = Items(page, Genlock::IDC_STANDARDS);
        ASSERT_EQ(items.size(), 13u);
        EXPECT_EQ(items.back(), "Choose a Standard");
        EXPECT_EQ(uitest::Text(page, Genlock::IDC_STANDARDS), CString("Choose a Standard"));
        uitest::Click(page, Genlock::IDC_TIMING_SET_UP);
        uitest::PickCombo(page, Genlock::IDC_STANDARDS, "Choose a Standard");
        EXPECT_TRUE(page.HasNoStandard());
        uitest::Click(sheet, IDCANCEL);
      },
      [](uitest::ModalScript& script) {
        script.MessageBox("Communication Error", "", IDOK);
        script.MessageBox("Operation Standard Error", "Choose the current operation standard", IDOK);
      });
  EXPECT_TRUE(m_sim.Packets().empty());
}

TEST_F(McGenlockTest, TimingSetUpRecommendsAndSendsTheTiming) {
  Start(R"({"standard": 0, "seeds": {)" + Seeds({{0, 0, 1440, 10}, {1, 1, 300, 12}}) + "}}");
  Edit(
      m_frame,
      [&](CWnd& sheet, Genlock& page) {
        uitest::Click(page, Genlock::IDC_TIMING_SET_UP);
        uitest::Click(sheet, IDOK);
      },
      [&](uitest::ModalScript& script) {
        script.Dialog(Timing::IDD, [&](CDialog& dialog) {
          EXPECT_EQ(Rows(dialog, Timing::IDC_SOURCES),
                    (std::vector<std::string>{"Primary Input 01         1440           10",
                                              "Key Input      02          300           12"}));
          EXPECT_FALSE(uitest::Visible(dialog, IDCANCEL));
          EXPECT_TRUE(uitest::LayoutFaults(dialog).empty());
          EXPECT_TRUE(uitest::Screenshot(dialog, testenv::ArtifactPath("mastercontrol-timing-adjustment.png").c_str()));
          uitest::PickList(dialog, Timing::IDC_SOURCES, 0);
          uitest::Click(dialog, Timing::IDC_CHANGE);
          EXPECT_EQ(Writes(42), (std::vector<std::string>{"000003e4"}));
          EXPECT_EQ(Writes(44), (std::vector<std::string>{"0000000a"}));
          // The phases were read again after the set-up.
          uitest::Click(dialog, IDOK);
        });
        script.Dialog(SetUp::IDD, [&](CDialog& dialog) {
          EXPECT_EQ(uitest::Text(dialog, SetUp::IDC_H_VALUE), CString("996"));
          EXPECT_EQ(uitest::Text(dialog, SetUp::IDC_V_VALUE), CString("10"));
          EXPECT_EQ(uitest::Text(dialog, SetUp::IDC_FRAME_H), CString("0"));
          int lo = 0;
          int hi = 0;
          static_cast<CSpinButtonCtrl*>(dialog.GetDlgItem(SetUp::IDC_H_SPIN))->GetRange(lo, hi);
          EXPECT_EQ(hi, 1716);
          static_cast<CSpinButtonCtrl*>(dialog.GetDlgItem(SetUp::IDC_V_SPIN))->GetRange(lo, hi);
          EXPECT_EQ(hi, 525);
          EXPECT_TRUE(uitest::LayoutFaults(dialog).empty());
          EXPECT_TRUE(uitest::Screenshot(dialog, testenv::ArtifactPath("mastercontrol-timing-set-up.png").c_str()));
          uitest::Click(dialog, IDOK);
        });
      });
  // Status polled until ready, the query started once per query, H then V
  // sent, then items 205 and 206.
  EXPECT_EQ(Writes(47).size(), 2u);
  EXPECT_EQ(Writes(54).size(), 1u);
  EXPECT_EQ(Writes(57).size(), 1u);
  std::vector<int> order;
  for (const mctest::Packet& p : m_sim.Packets())
    if (p.letter == 'W' && (p.code == 42 || p.code == 44 || p.code == 54 || p.code == 57)) order.push_back(p.code);
  EXPECT_EQ(order, (std::vector<int>{42, 44, 54, 57}));
  McGenlock genlock{};
  m_frame.GetGenlock(genlock);
  EXPECT_EQ(genlock.entries[0].hTiming, 996);
  EXPECT_EQ(genlock.entries[0].vTiming, 10);
}

TEST_F(McGenlockTest, SetUpSendsAMovedValueAtOnceAndWrapsBelowZero) {
  Start(R"({"standard": 3, "seeds": {)" + Seeds({{0, 2, 0, 0}}) + "}}");
  m_frame.SetOperationStandard(3);
  // A click on an arrow of an up-down control (lower or upper half).
  auto step = [](CSpinButtonCtrl* pSpin, bool bUp) {
    CRect rc;
    pSpin->GetClientRect(&rc);
    uitest::ClickAt(pSpin, CPoint(rc.Width() / 2, bUp ? 2 : rc.Height() - 2));
  };
  Edit(
      m_frame,
      [&](CWnd& sheet, Genlock& page) {
        uitest::Click(page, Genlock::IDC_TIMING_SET_UP);
        uitest::Click(sheet, IDOK);
      },
      [&](uitest::ModalScript& script) {
        script.Dialog(Timing::IDD, [&](CDialog& dialog) {
          uitest::Click(dialog, Timing::IDC_CHANGE);  // nothing selected
          uitest::Click(dialog, Timing::IDC_SELECT_ALL);
          uitest::Click(dialog, Timing::IDC_CHANGE);  // moved, then cancelled
          EXPECT_EQ(Writes(44), (std::vector<std::string>{"00030271"}));
          uitest::Click(dialog, Timing::IDC_CHANGE);  // moved, then OK
          EXPECT_EQ(Rows(dialog, Timing::IDC_SOURCES).size(), 1u);
          uitest::Click(dialog, IDOK);
        });
        script.MessageBox("Timing Setup Error",
                          "No sources are selected. \nPlease select a set of reference sources \nto enable timing setup",
                          IDOK);
        script.Dialog(SetUp::IDD, [&](CDialog& dialog) {
          // Source at H 0 V 0 on a 625-line standard, current timing 0/0.
          auto* pV = static_cast<CSpinButtonCtrl*>(dialog.GetDlgItem(SetUp::IDC_V_SPIN));
          int lo = -1;
          int hi = -1;
          pV->GetRange(lo, hi);
          EXPECT_EQ(lo, 0);
          EXPECT_EQ(hi, 625);
          static_cast<CSpinButtonCtrl*>(dialog.GetDlgItem(SetUp::IDC_H_SPIN))->GetRange(lo, hi);
          EXPECT_EQ(hi, 1728);
          EXPECT_EQ(pV->GetPos(), 0);
          // Below 0 is the top of the range.
          step(pV, false);
          EXPECT_EQ(pV->GetPos(), 625);
          EXPECT_EQ(uitest::Text(dialog, SetUp::IDC_V_VALUE), CString("625"));
          // Sent at the release; the frame's value shown.
          EXPECT_EQ(Writes(44), (std::vector<std::string>{"00030271"}));
          EXPECT_EQ(uitest::Text(dialog, SetUp::IDC_FRAME_V), CString("625"));
          // Escape cancels: what was sent stays with the frame.
          uitest::Key(&dialog, VK_ESCAPE);
        });
        script.Dialog(SetUp::IDD, [&](CDialog& dialog) {
          auto* pH = static_cast<CSpinButtonCtrl*>(dialog.GetDlgItem(SetUp::IDC_H_SPIN));
          EXPECT_EQ(pH->GetPos(), 1296);
          step(pH, true);
          EXPECT_EQ(Writes(42), (std::vector<std::string>{"00030511"}));
          EXPECT_EQ(uitest::Text(dialog, SetUp::IDC_FRAME_H), CString("1297"));
          // OK sends nothing more.
          uitest::Click(dialog, IDOK);
        });
      });
  EXPECT_EQ(Writes(42).size(), 1u);
  EXPECT_EQ(Writes(44).size(), 1u);
  EXPECT_EQ(Writes(54).size(), 1u);
}

TEST_F(McGenlockTest, AFrameThatStaysBusyOrLosesTheSourcesEndsTheSetUp) {
  Start(R"({"busy_reads": 1000})");
  Edit(
      m_frame,
      [&](CWnd& sheet, Genlock& page) {
        const DWORD dwStart = GetTickCount();
        uitest::Click(page, Genlock::IDC_TIMING_SET_UP);
        // Ten seconds of program time, the status read about once a second.
        EXPECT_GE(GetTickCount() - dwStart, 10000u);
        EXPECT_EQ(page.GetDlgItem(Genlock::IDC_QUERY_PROGRESS), nullptr);
        EXPECT_EQ(page.GetDlgItem(Genlock::IDC_QUERY_CAPTION), nullptr);
        uitest::Click(sheet, IDCANCEL);
      },
      [](uitest::ModalScript& script) {
        script.MessageBox("Timing Setup Error", "Failed to query the target frame information\n Can not set up timing",
                          IDOK);
      });
  const auto reads = m_sim.Codes('R');
  const auto statusReads = std::count(reads.begin(), reads.end(), 220);
  // About once a second: never more than the ten seconds allow.
  EXPECT_GE(statusReads, 1);
  EXPECT_LE(statusReads, 10);
}

TEST_F(McGenlockTest, AFailedPrimarySourceQueryEndsTheSetUp) {
  // Packets: the standard (1), the query start (2), the status (3), the
  // first source's presence (4) and what follows get no answer.
  Start(R"({"silent_from": 4})");
  Edit(
      m_frame,
      [&](CWnd& sheet, Genlock& page) {
        uitest::Click(page, Genlock::IDC_TIMING_SET_UP);
        uitest::Click(sheet, IDCANCEL);
      },
      [](uitest::ModalScript& script) {
        script.MessageBox("Communication Error", "Failed to access the target frame @ 127.0.0.1", IDOK);
        script.MessageBox("Communication Error", "Failed to query the target frame information 2", IDOK);
      });
}

}  // namespace
