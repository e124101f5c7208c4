// F1 in each window of the wizard (every page of the sheet, the Advanced
// Options sheet) with the keyboard on a control inside it: the help shows
// the guide's page and section that the topics map gives for the window's
// topic in the control program's help file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/testing/TestEnv.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/testing/GuideTopics.h"
#include "platform/ui/testing/UiHarness.h"
#include "platform/win/Messages.h"
#include "wizard/ui/LumbrixSheet.h"
#include "wizard/ui/WizardResources.h"
#include "wizard/ui/tests/WizardFixture.h"

namespace {

// F1 with the keyboard on the first control of a page that takes it; on
// a page without one (the welcome and finish pages), on the sheet's
// button the user goes on with.
HelpState F1OnFirstControl(CWnd& window) {
  CWnd* control = window.GetNextDlgTabItem(nullptr);
  if (!control) {
    CWnd* sheet = window.GetParent();
    control = sheet->GetDlgItem(ID_WIZNEXT);
    if (!control || !control->IsWindowVisible()) control = sheet->GetDlgItem(ID_WIZFINISH);
  }
  EXPECT_NE(control, nullptr);
  (control ? control : &window)->SetFocus();
  uitest::Drain();
  uitest::KeyHere(VK_F1);
  uitest::Drain();
  return GetHelpState();
}

struct WizardHelpRow {
  const char* window;
  UINT startPage;  // the page of the wizard the window is on or opened from
  bool advanced;   // the Advanced Options sheet, opened by its button
  UINT topic;
};

void PrintTo(const WizardHelpRow& r, std::ostream* os) { *os << r.window; }

class WizardHelpTopics : public WizardTest, public ::testing::WithParamInterface<WizardHelpRow> {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    // The guide beside the program, as the build puts it.
    m_resources = testenv::MakeTempDir("resources");
    ASSERT_EQ(symlink(GUIDE_SOURCE_DIR, (m_resources + "/guide").c_str()), 0);
    m_before = CResourceTable::Get().GetFolder();
    CResourceTable::Get().SetFolder(m_resources.c_str());
  }
  void TearDown() override {
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    CResourceTable::Get().SetFolder(m_before);
    WizardTest::TearDown();
  }
  std::string m_resources;
  CString m_before;
};

TEST_P(WizardHelpTopics, F1OpensTheWindowsGuidePage) {
  const WizardHelpRow& row = GetParam();
  const auto topics = uitest::GuideTopics(std::string(GUIDE_SOURCE_DIR) + "/topics.map", "Pellum");
  ASSERT_EQ(topics.count(row.topic), 1u) << "the map has no line for topic " << row.topic;
  OpenSheet(row.startPage);
  ASSERT_EQ(ActiveIndex(), static_cast<int>(row.startPage));
  HelpState st;
  if (row.advanced) {
    uitest::ModalScript script;
    script.Sheet("Advanced Options", [&](CWnd& s) {
      st = F1OnFirstControl(*static_cast<CPropertySheet&>(s).GetActivePage());
      uitest::Click(s, IDCANCEL);
    });
    uitest::Click(Page(), IDC_ADVANCED);
    uitest::Drain();
  } else {
    st = F1OnFirstControl(Page());
  }
  uitest::ExpectGuidePlace(st, row.topic, topics, m_resources + "/guide", row.window);
  CloseSheet();
}

INSTANTIATE_TEST_SUITE_P(Wizard, WizardHelpTopics,
                         ::testing::Values(WizardHelpRow{"welcome page", 0, false, 128},
                                           WizardHelpRow{"panel file page", 1, false, 128},
                                           WizardHelpRow{"database page", 2, false, 128},
                                           WizardHelpRow{"panel style page", 3, false, 128},
                                           WizardHelpRow{"style options page", 4, false, 128},
                                           WizardHelpRow{"levels page", 5, false, 128},
                                           WizardHelpRow{"sources page", 6, false, 128},
                                           WizardHelpRow{"destinations page", 7, false, 128},
                                           WizardHelpRow{"options page", 8, false, 128},
                                           WizardHelpRow{"finish page", 9, false, 128},
                                           WizardHelpRow{"Advanced Options", 8, true, 130}),
                         [](const ::testing::TestParamInfo<WizardHelpRow>& info) {
                           return "Page" + std::to_string(info.param.startPage) +
                                  (info.param.advanced ? "Advanced" : "");
                         });

}  // namespace
