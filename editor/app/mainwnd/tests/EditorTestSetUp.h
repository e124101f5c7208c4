// The start of a test of the editor's windows on a document of its own:
// the user interface, private configuration and data folders, the editor's
// profile ("sadira.ini") and the device list's classes.
#pragma once

#include <cstdlib>

#include "editor/model/devicelist/DeviceListClasses.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/UiHarness.h"

namespace router_window {

inline void StartEditorTest() {
  uitest::InitUi();
  setenv("XDG_CONFIG_HOME", testenv::MakeTempDir("config").c_str(), 1);
  setenv("XDG_DATA_HOME", testenv::MakeTempDir("data").c_str(), 1);
  SetProfileFileName("sadira.ini");
  RegisterDeviceListClasses();
}

}  // namespace router_window
