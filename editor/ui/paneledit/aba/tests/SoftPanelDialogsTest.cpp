// The soft panels' Edit: each says its editor is not built, and neither
// OK nor Cancel changes the panel or the document.
#include <gtest/gtest.h>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/MultiBusPanel.h"
#include "editor/model/panels/SingleBusPanel.h"
#include "editor/ui/paneledit/aba/SoftPanelDialogs.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// Runs both soft panels through both buttons, four modal runs in all. Every run compares both
// panels, so an Edit that touched the other panel would show up too.
TEST(SoftPanelDialogsTest, OkAndCancelLeaveThePanelAndTheDocument) {
  uitest::InitUi();
  CWinApp app{"Sadira"};
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope{context};
  int nModified = 0;
  // The hooks are positional. The second is called when the document is marked modified, and here
  // it counts those calls.
  InstallPanelEditorAccess({{}, [&] { ++nModified; }, {}, {}, {}, {}, {}});
  InstallSoftPanelEditors();
  CSingleBusPanel single;
  single.SetPanelName("Soft 1");
  CMultiBusPanel multi;
  multi.SetPanelName("Soft 2");
  const struct {
    CNX_DownloadableDevice* panel;
    UINT id;
    const char* caption;
  } cases[] = {{&single, CEditSingleBus::IDD, "Edit Single-Bus Soft Panel"},
               {&multi, CEditMultiBusPanel::IDD, "Edit Multi-Bus Soft Panel"}};
  for (const auto& c : cases) {
    for (const int nButton : {IDOK, IDCANCEL}) {
      // Fresh copies for each run, taken before the dialog opens, so a difference points to the
      // button just tried.
      CSingleBusPanel singleBefore(single);
      CMultiBusPanel multiBefore(multi);
      uitest::ModalScript script;
      // The handler must be queued before Edit, because Edit is modal and the script acts while
      // the dialog is up.
      script.Dialog(c.id, [&](CDialog& dlg) {
        CString caption;
        dlg.GetWindowText(caption);
        EXPECT_EQ(caption, CString(c.caption));
        EXPECT_EQ(uitest::Text(dlg, kSoftPanelTextId), CString(kSoftPanelUnderConstruction));
        // One picture per dialog is enough; the file name carries the template ID, so the two
        // panels do not overwrite each other's.
        if (nButton == IDOK) {
          EXPECT_TRUE(uitest::Screenshot(dlg, testenv::ArtifactPath(std::string("soft-panel-") +
                                                                    std::to_string(c.id) + ".png")
                                                   .c_str()));
        }
        uitest::Click(dlg, nButton);
      });
      c.panel->Edit(nullptr);
      EXPECT_FALSE(single.operator!=(singleBefore));
      EXPECT_FALSE(multi.operator!=(multiBefore));
    }
  }
  EXPECT_EQ(nModified, 0);
  // The counting hook refers to the local nModified, so it has to be removed before this function
  // returns.
  InstallPanelEditorAccess({});
}

}  // namespace
