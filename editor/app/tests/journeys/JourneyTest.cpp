/*
 * Starts one demo and one editor for a whole suite and gives the journeys their user actions.
 * s_error carries a failed start from the suite's set-up to SetUp, which then fails each journey.
 * An action registers its answers to the modal windows first, then triggers the command, and last
 * collects the message boxes' texts.
 */
#include "editor/app/tests/journeys/JourneyTest.h"

#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/ui/devicecomm/AboutToDownload.h"
#include "engine/SharedSection.h"
#include "platform/core/Clock.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/ui/testing/UiHarness.h"

namespace journeys {

std::unique_ptr<DemoEnvironment> JourneyTest::s_demo;
std::unique_ptr<EditorSession> JourneyTest::s_editor;
std::string JourneyTest::s_error;

void JourneyTest::SetUpTestSuite() {
  // The devices' time-outs (those the demo's unanswered devices run out)
  // at a tenth; the processes started below inherit the scale.
  SetTimeScale(kTimeScale);
  s_demo = std::make_unique<DemoEnvironment>();
  s_editor = std::make_unique<EditorSession>();
  // When the demo fails, the editor object exists but is never started; teardown still closes it.
  if (!s_demo->Start(s_error)) return;
  s_editor->Start(s_demo->Database(), s_error);
}

void JourneyTest::TearDownTestSuite() {
  // The editor ends first, since it works on the demo's database.
  if (s_editor) s_editor->Close();
  s_editor.reset();
  if (s_demo) s_demo->Stop();
  s_demo.reset();
}

void JourneyTest::SetUp() { ASSERT_TRUE(s_error.empty()) << s_error; }

std::vector<std::string> JourneyTest::VerdictsFrom(size_t from) {
  std::vector<std::string> verdicts;
  const auto log = s_demo->Simulator().Log();
  // With from 5 and a log of 8 lines, entries 5 to 7 are looked at; a from at or past the end
  // gives an empty list.
  for (size_t i = from; i < log.size(); ++i)
    if (log[i].dir == "RX") verdicts.push_back(log[i].verdict);
  return verdicts;
}

std::vector<std::string> JourneyTest::ChooseFileCommand(UINT command, const std::string& path) {
  uitest::ModalAnswers user(kModalBoundMs);
  if (!path.empty()) user.FileDialog(path.c_str());
  user.Dialog(0);
  user.MessageBoxContaining("", IDNO);
  EXPECT_TRUE(uitest::ChooseMenu(Editor().MainFrame(), command));
  uitest::Drain();
  std::vector<std::string> boxes;
  for (const CString& text : user.MessageBoxTexts()) boxes.emplace_back(text.GetString());
  return boxes;
}

int EngineHostPid() {
  engine::SharedSection* s = engine::Section();
  if (!s) return 0;
  engine::SectionLock lock(s);
  // The pid counts only while the effective state names an engine; the lock keeps both reads
  // consistent.
  return engine::EffectiveEngineState(*s) == engine::kEngineNone ? 0 : s->host.pid;
}

bool SelectOnly(EditorSession& editor, const std::string& label) {
  // The last command's rebuild of the tree comes first.
  uitest::Drain();
  // The download covers the selected devices, so a selection left by an earlier step would go
  // along.
  editor.Tree().ClearSelection();
  uitest::Drain();
  const bool clicked = editor.ClickItem(label);
  EXPECT_TRUE(clicked) << label << " is not in the tree";
  return clicked;
}

std::vector<std::string> DownloadAsAUser(EditorSession& editor, const std::string& label) {
  // An empty result can therefore mean that the label was not in the tree, not only that no box
  // came.
  if (!SelectOnly(editor, label)) return {};
  uitest::ModalAnswers user(JourneyTest::kModalBoundMs);
  user.Dialog(CAboutToDownload::IDD, [](CDialog& d) {
    uitest::Click(d, CAboutToDownload::IDC_SELECTED);
    uitest::Click(d, IDOK);
  });
  // The progress windows end by themselves.
  user.Dialog(0);
  user.MessageBoxContaining("", IDOK);
  editor.ClickButton(CNX_TessalineMainWnd::IDC_DOWNLOAD);
  std::vector<std::string> boxes;
  for (const CString& text : user.MessageBoxTexts()) boxes.emplace_back(text.GetString());
  return boxes;
}

std::vector<std::string> JourneyTest::Download(const std::string& label) { return DownloadAsAUser(Editor(), label); }

}  // namespace journeys
