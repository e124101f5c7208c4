// F1 in the control program's dialogs that have a page in the user's
// guide, with the keyboard on a control inside: the help shows the page
// and section that the guide's topics map gives for the dialog's topic in
// the control program's help file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "control/ui/MoveSourceDlg.h"
#include "control/ui/MultDest.h"
#include "control/ui/MultipleTakeDialog.h"
#include "control/ui/TwoWayAudioDlg.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/GuideTopics.h"
#include "platform/ui/testing/UiHarness.h"
#include "platform/win/Messages.h"

namespace {

// Runs the dialog; the user ticks what `prepare` ticks, puts the keyboard
// on the first control that takes it and presses F1, then Cancel.
HelpState F1In(CDialog& dlg, const std::function<void(CDialog&)>& prepare = {}) {
  HelpState state;
  uitest::ModalScript script;
  script.Any([&](ModalInfo& info) {
    auto& d = dynamic_cast<CDialog&>(*info.wnd);
    if (prepare) prepare(d);
    CWnd* control = d.GetNextDlgTabItem(nullptr);
    EXPECT_NE(control, nullptr);
    (control ? control : &d)->SetFocus();
    uitest::Drain();
    uitest::KeyHere(VK_F1);
    uitest::Drain();
    state = GetHelpState();
    info.end(IDCANCEL);
  });
  dlg.DoModal();
  return state;
}

// The lock or protect question of several destinations, in a lock mode,
// its check box ticked or not.
HelpState F1InMultDest(int lockMode, bool checked) {
  CMultDest dlg;
  dlg.SetLockMode(lockMode);
  dlg.AddEntries("Salvo 1", {"DST 1", "DST 2"});
  return F1In(dlg, [checked](CDialog& d) { uitest::Tick(d, CMultDest::IDC_CHECK, checked); });
}

struct PellumHelpRow {
  const char* window;
  UINT topic;
  std::function<HelpState()> pressF1;
};

void PrintTo(const PellumHelpRow& r, std::ostream* os) { *os << r.topic << " " << r.window; }

const std::vector<PellumHelpRow>& PellumHelpRows() {
  static const std::vector<PellumHelpRow> rows = {
      {"Move Source", 112, [] {
         CMoveSourceDlg dlg({"SRC 1", "SRC 2"});
         return F1In(dlg);
       }},
      {"Multiple Take", 153, [] {
         CMultipleTakeDialog dlg;
         dlg.m_destinationNames = {"DST 1", "DST 2"};
         dlg.m_destinationNumbers = {0, 1};
         dlg.m_sourceNames = {"SRC 1"};
         dlg.m_sourceNumbers = {0};
         return F1In(dlg);
       }},
      {"Several destinations: lock", 123, [] { return F1InMultDest(1, false); }},
      {"Several destinations: lock, box ticked", 124, [] { return F1InMultDest(1, true); }},
      {"Several destinations: protect", 125, [] { return F1InMultDest(0, false); }},
      {"Several destinations: protect, box ticked", 1, [] { return F1InMultDest(0, true); }},
      {"Two-Way Audio", 170, [] {
         CTwoWayAudioDlg dlg;
         return F1In(dlg);
       }},
  };
  return rows;
}

class PellumHelpTopics : public ::testing::TestWithParam<PellumHelpRow> {
 protected:
  void SetUp() override {
    uitest::InitUi();
    // The guide beside the program, as the build puts it.
    m_resources = testenv::MakeTempDir("resources");
    ASSERT_EQ(symlink(GUIDE_SOURCE_DIR, (m_resources + "/guide").c_str()), 0);
    m_before = CResourceTable::Get().GetFolder();
    CResourceTable::Get().SetFolder(m_resources.c_str());
  }
  void TearDown() override {
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    CResourceTable::Get().SetFolder(m_before);
  }
  CWinApp m_app{"Pellum"};
  std::string m_resources;
  CString m_before;
};

TEST_P(PellumHelpTopics, F1OpensTheDialogsGuidePage) {
  const PellumHelpRow& row = GetParam();
  const auto topics = uitest::GuideTopics(std::string(GUIDE_SOURCE_DIR) + "/topics.map", "Pellum");
  ASSERT_EQ(topics.count(row.topic), 1u) << "the map has no line for topic " << row.topic;
  uitest::ExpectGuidePlace(row.pressF1(), row.topic, topics, m_resources + "/guide", row.window);
}

INSTANTIATE_TEST_SUITE_P(Pellum, PellumHelpTopics, ::testing::ValuesIn(PellumHelpRows()),
                         [](const ::testing::TestParamInfo<PellumHelpRow>& info) {
                           return "Topic" + std::to_string(info.param.topic) + "_" + std::to_string(info.index);
                         });

}  // namespace
