// The live parametric settings against the engine host and the router
// simulator's Morvessa frame 5: a frame model with a clean-quiet-switch SDI
// matrix (0: option 10, levels "VIDEO" and "AUDIO") and a quiet-switch AES
// matrix (1: option 4), the values the simulated frame holds for every
// page, and the sheet run through the entry the router window calls, the
// test acting in it as a user does.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "platform/ui/testing/UiHarness.h"

class CComboBox;
class CNX_Matrix;
class CNX_MorvessaParametricMain;

namespace morvessa_live {

// A matrix of the type, size and module option with components side by
// side, each port mapped to its matrix number: {level, inputs, outputs}.
struct Part {
  int level;
  int count;
};
CNX_Matrix* MakeMatrix(int nType, int nSize, int nOption, std::initializer_list<Part> parts);

// The simulator's lines of frame 5: every value the pages read.
std::string FrameLines();

// The texts of a combo box's items, in list order.
std::vector<std::string> Items(CComboBox& combo);
std::string Selected(CComboBox& combo);

class LiveSettingsTest : public PanelLinkTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The simulator with frame 5 (and the extra lines), the engine and the
  // editor's relay attached.
  void Start(const std::string& extra = "");
  // The frame model: matrix 0 (SDI 16x16, option 10) and matrix 1 (AES
  // 16x16, option 4), control style 2.
  void BuildFrame();
  // Runs the sheet with the action; the result status.
  int Run(const std::function<void(CNX_MorvessaParametricMain&)>& action,
          const std::function<void(uitest::ModalScript&)>& then = {});
  // The Morvessa lines the simulator received, from the nth on.
  std::vector<std::string> Lines(size_t from = 0) const;
  // Lines received from the nth on that begin with the prefix.
  std::vector<std::string> LinesFrom(size_t from, const std::string& prefix) const;
  // Waits until no page refreshes and the simulator saw the line.
  void WaitForLine(const std::string& line);
  void WaitIdle(CNX_MorvessaParametricMain& sheet);
  // Saves a picture of the sheet and checks that it fits the screen.
  void Picture(CWnd& sheet, const char* name);

  CNX_EditorContextFixture m_context;
  std::unique_ptr<CNX_EditorContextScope> m_scope;
  CNX_MorvessaRouter m_frame;
  int m_nModified = 0;
};

}  // namespace morvessa_live
