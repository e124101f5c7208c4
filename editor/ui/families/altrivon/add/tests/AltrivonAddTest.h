// The fixture the wizard and combiner tests share: the user interface on a
// 1366 x 768 screen with a help file, an editor context whose program
// folder holds the Altrivon rules and the pictures, a data folder of its
// own, the check that every window was closed, and pictures in the
// artifacts.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

class AltrivonAddTest : public ::testing::Test {
 protected:
  AltrivonAddTest() : m_scope(m_context) {
    m_context.SetProgramFolder(std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
  }
  void SetUp() override {
    setenv("VT_SCREEN_SIZE", "1366x768", 1);
    setenv("XDG_DATA_HOME", testenv::MakeTempDir("data").c_str(), 1);
    uitest::InitUi();
    m_app.m_pszHelpFilePath = "Sadira.chm";
  }
  void TearDown() override {
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    EXPECT_TRUE(uitest::VisibleWindows().empty());
    unsetenv("VT_SCREEN_SIZE");
  }
  static void Picture(CWnd& wnd, const char* name) {
    uitest::Drain();
    EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath(name).c_str()));
  }
  // A plain Altrivon frame of its own (no combiner system) in the list.
  static CNX_AltrivonFrame* AddFrame(CNX_DeviceList& devices, int nFrameID) {
    auto* frame = new CNX_AltrivonFrame;
    frame->SetFrameID(nFrameID);
    devices.AddDevice(frame);
    return frame;
  }
  // A combiner system added to the list, which builds its members.
  static CNX_AltrivonCombinerSystem* AddSystem(CNX_DeviceList& devices, int nType, int nSources, int nDests,
                                               const char* name = "Studio") {
    auto* system = new CNX_AltrivonCombinerSystem;
    system->SetSystemID(devices.GetFreeCombinerSystemID());
    system->SetCombFrameType(nType);
    // The first signal type the rules allow for the format.
    system->SetCombSignalType(nType == 9 ? 45 : nType == 1 ? 19 : nType == 2 ? 22 : nType == 4 ? 10 : 0);
    system->SetCombNumSources(nSources);
    system->SetCombNumDests(nDests);
    system->SetCombStartingFrameID(10);
    system->SetCombStartingSourceOffset(nSources);
    system->SetCombStartingDestOffset(nDests);
    system->SetSystemName(name);
    devices.AddDevice(system);
    return system;
  }

  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope;
  CWinApp m_app{"Sadira"};
};
