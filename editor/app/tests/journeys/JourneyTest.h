// The fixture of the journeys: one demo and one editor a test program, set
// up before its first journey and ended after its last (the processes, the
// shared memory and the temporary folders go with them). A journey drives
// the editor as a user does and reads what reached the devices from the
// environment.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/app/tests/journeys/DemoEnvironment.h"
#include "editor/app/tests/journeys/EditorSession.h"

namespace journeys {

// Clears the tree's selection and clicks the item, as a user picks one
// device; false (and a failure) when the item is not in the tree.
bool SelectOnly(EditorSession& editor, const std::string& label);
// Selects the device, presses Download and answers as a user: the selected
// device, the dip-switch note, every box OK; returns the boxes' texts.
std::vector<std::string> DownloadAsAUser(EditorSession& editor, const std::string& label);

// The engine host's pid (0 when none runs).
int EngineHostPid();

class JourneyTest : public ::testing::Test {
 public:
  // The clock's scale of a journey's program and the processes it starts.
  static constexpr double kTimeScale = 0.1;
  // The bound of a modal's or a wait's program time: generous, since a
  // loaded machine may take long for what comes (two real minutes).
  static constexpr int kModalBoundMs = 1200000;

 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  static DemoEnvironment& Demo() { return *s_demo; }
  // The verdicts of the lines the router simulator received from a line of
  // its log on (Demo().Simulator().Log().size() before a step).
  static std::vector<std::string> VerdictsFrom(size_t from);
  static EditorSession& Editor() { return *s_editor; }
  // Selects the device in the tree, presses Download and answers as a
  // user: the selected device, the dip-switch note; returns the message
  // boxes' texts.
  static std::vector<std::string> Download(const std::string& label);
  // Chooses a command of the main window's menu as a user does: its file
  // dialog answered with the path (none when empty), its progress windows
  // left to end, every question answered No; returns the boxes' texts.
  static std::vector<std::string> ChooseFileCommand(UINT command, const std::string& path = std::string());

 private:
  static std::unique_ptr<DemoEnvironment> s_demo;
  static std::unique_ptr<EditorSession> s_editor;
  static std::string s_error;
};

}  // namespace journeys
