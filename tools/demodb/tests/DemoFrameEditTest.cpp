// The demo's frames and its combiner system opened in their edit windows
// as a user does and confirmed with OK without a change: each window takes
// the device as the demo holds it, and the device stays as it was (nothing
// adopted, the document not modified).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/ui/families/altrivon/add/AltrivonAddEditing.h"
#include "editor/ui/families/altrivon/add/NX_EditCombinerSystemMain.h"
#include "editor/ui/frames/NX_EditNonAltrivonFrameMain.h"
#include "editor/ui/frames/NX_EditNonAltrivonFrames.h"
#include "editor/ui/frames/NonAltrivonFrameEditing.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"
#include "tools/demodb/DemoDevices.h"
#include "tools/demodb/DemoSite.h"

namespace {

// The id of the "Matrix Size:" list of the frame page.
constexpr int kMatrixSizeList = 484;

class DemoFrameEditTest : public ::testing::Test {
 protected:
  // The link /proc/self/exe names the running test binary, so a binary at /out/bin/test gives the
  // program folder /out/bin, whatever the working directory is.
  DemoFrameEditTest() : m_scope(m_context) {
    // The Altrivon rules the combiner page reads sit beside the program.
    m_context.SetProgramFolder(std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
  }
  void SetUp() override {
    setenv("VT_SCREEN_SIZE", "1366x768", 1);
    // User data goes to a temporary folder, so the windows neither read nor change the files of
    // whoever runs the test.
    setenv("XDG_DATA_HOME", testenv::MakeTempDir("data").c_str(), 1);
    uitest::InitUi();
    m_app.m_pszHelpFilePath = "Sadira.chm";
    // Sizes and levels are set before the devices are built, because devices are created against
    // the context in force at that moment.
    m_context.SetLogicalCounts(demosite::kSources, demosite::kDestinations);
    m_context.SetLevels({"Video", "Audio 1", "Audio 2"}, 0x7);
    demosite::BuildDemoDevices(m_list);
    // The callbacks keep this fixture's address, so they may run only while it lives. They count
    // calls instead of acting, which lets a test show that an edit reported no change.
    InstallNonAltrivonFrameEditors({[this] { ++m_modified; }, [this](int, int, int) { ++m_statuses; },
                                    [this] { ++m_fits; }});
  }
  void TearDown() override {
    // Help windows are closed first, as one left open would count as a visible window in the next
    // check.
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    EXPECT_TRUE(uitest::VisibleWindows().empty());
    unsetenv("VT_SCREEN_SIZE");
  }

  // Gives the first frame whose name matches exactly, or null. The device stays the list's, so
  // callers must not delete it.
  CNX_RouterFrame* FindFrame(const std::string& name) {
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
      auto* frame = dynamic_cast<CNX_RouterFrame*>(m_list.GetNextDevice(pos));
      CString frameName;
      if (frame == nullptr) continue;
      frame->GetFrameName(frameName);
      if (name == frameName.GetString()) return frame;
    }
    return nullptr;
  }
  CNX_AltrivonCombinerSystem* FindSystem(const std::string& name) {
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
      auto* system = dynamic_cast<CNX_AltrivonCombinerSystem*>(m_list.GetNextDevice(pos));
      if (system && name == system->GetStoredName().GetString()) return system;
    }
    return nullptr;
  }

  CNX_EditorContextFixture m_context;
  // Member order matters here: the scope is built from m_context, so it must come after it. m_list
  // comes later still and is destroyed first, while the context is in force.
  CNX_EditorContextScope m_scope;
  CWinApp m_app{"Sadira"};
  CNX_DeviceList m_list;
  // Raised by the frame editors' callback only; the combiner test passes its own counter through
  // AltrivonAddAccess.
  int m_modified = 0;
  int m_statuses = 0;
  int m_fits = 0;
};

// The frames the "Edit Frame" page edits, with the size its list shows for
// the frame's first matrix.
struct FrameCase {
  const char* name;
  const char* size;
};

TEST_F(DemoFrameEditTest, EditFrameTakesEachDemoFrameAsItStands) {
  const FrameCase cases[] = {
      {"Sundral 8", "4x4"},
      {"Tornel 9", "16x16"},
      {"Lumo 10", "16x4"},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    CNX_RouterFrame* frame = FindFrame(c.name);
    ASSERT_NE(frame, nullptr);
    // The frame is known here only by a base class, so the reference copy is made as a new device
    // of its type and then assigned.
    std::unique_ptr<CNX_DownloadableDevice> before(CNX_DownloadableDevice::CreateDevice(frame->GetDeviceType()));
    *before = *frame;
    std::string shown;
    uitest::ModalScript script;
    // Edit returns only once its sheet is closed, so the answer has to be scripted before the
    // call. The script runs inside Edit and writes to shown, which outlives it.
    script.Sheet("Edit Frame", [&](CWnd& sheetWnd) {
      auto& sheet = dynamic_cast<CNX_EditNonAltrivonFrameMain&>(sheetWnd);
      auto* sizes = dynamic_cast<CComboBox*>(sheet.GetFramePage()->GetDlgItem(kMatrixSizeList));
      CString text;
      // With no list or no selection the text stays empty, and the comparison with the expected
      // size, such as 16x4, fails.
      if (sizes && sizes->GetCurSel() >= 0) sizes->GetLBText(sizes->GetCurSel(), text);
      shown = text.GetString();
      static_cast<CPropertySheet&>(sheet).PressButton(PSBTN_FINISH);
    });
    frame->Edit(nullptr);
    // Nothing pending means that the sheet really opened and was answered.
    EXPECT_EQ(script.Pending(), 0);
    EXPECT_EQ(shown, c.size);
    EXPECT_TRUE(*before == static_cast<const CNX_DownloadableDevice&>(*frame));
  }
  // Checked after the loop, so a single report from any of the three frames fails the test.
  EXPECT_EQ(m_modified, 0);
  EXPECT_EQ(m_fits, 0);
}

TEST_F(DemoFrameEditTest, EditCombinerTakesTheDemoSystemAsItStands) {
  CNX_AltrivonCombinerSystem* system = FindSystem("Combiner System 1");
  ASSERT_NE(system, nullptr);
  // The concrete type is known here, so the copy constructor serves. It must be taken before the
  // edit to show what the edit changed.
  const CNX_AltrivonCombinerSystem before(*system);
  uitest::ModalAnswers answers;
  answers.MessageBoxContaining("", IDOK);
  answers.Sheet(CNX_EditCombinerSystemMain::kCaption, [&](CWnd& sheet) {
    static_cast<CPropertySheet&>(sheet).PressButton(PSBTN_FINISH);
    // Pending work is run before the message texts are read, so that a refusal is seen and the
    // sheet can be cancelled. Otherwise the modal call below would not return.
    uitest::Drain();
    // A refused OK leaves the sheet open after its message.
    if (!answers.MessageBoxTexts().empty()) static_cast<CPropertySheet&>(sheet).PressButton(PSBTN_CANCEL);
  });
  int modified = 0;
  AltrivonAddAccess access;
  access.setModified = [&] { ++modified; };
  // FALSE is the expected result although the sheet was confirmed, since nothing differed and
  // nothing was adopted. A cancelled sheet could look the same, so the empty message list is what
  // tells a plain OK from a refused one.
  EXPECT_FALSE(EditCombinerSystem(*system, m_list, nullptr, access));
  const std::vector<CString> messages = answers.MessageBoxTexts();
  // The condition keeps front() from being called on an empty vector, which is undefined.
  EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.front().GetString());
  EXPECT_TRUE(before == *system);
  EXPECT_EQ(modified, 0);
}

}  // namespace
