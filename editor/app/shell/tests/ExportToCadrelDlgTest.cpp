// The export dialog on a real engine host: the automatic export writes the
// file and ends by itself; an empty path starts nothing; a folder that
// cannot be written ends with "Export Failed!". The main frame's export
// command hands the dialog its numbering, sort and level count.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "editor/ui/devices/SelectLevelSizeDlg.h"
#include "editor/app/shell/ExportToCadrelDlg.h"
#include "editor/app/shell/MainFrame.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/tests/SadiraDocFixture.h"
#include "platform/core/Profile.h"
#include "platform/ui/ModalHook.h"
#include "platform/testing/TestFiles.h"

namespace {

using testenv::ReadFile;

class ExportToCadrelDlgTest : public SadiraDocFixture {};

TEST_F(ExportToCadrelDlgTest, TheAutomaticExportWritesTheFileAndEndsByItself) {
  CSadiraApp app;
  StartDefaultDatabase();
  const std::string target = DbPath("names.txt");
  CExportToCadrelDlg dlg(nullptr, DbPath("studio.da4").c_str(), target.c_str(), TRUE);
  dlg.SetZeroBased(0);  // the device downloads' one-based names file
  dlg.SetLevelCount(8);
  // The dialog counts as failed until an export has completed, so one that never ran also reads as
  // a failure.
  EXPECT_TRUE(dlg.HasFailed());
  uitest::ModalScript script;
  // The handler neither clicks nor closes anything, so DoModal can return only because the export
  // ends the dialog.
  script.Dialog(CExportToCadrelDlg::IDD, [](CDialog&) {});
  dlg.DoModal();
  EXPECT_FALSE(dlg.HasFailed());
  EXPECT_EQ(dlg.GetStatusText(), CString("Export complete."));
  // A search from position 0 with rfind matches only at the very start, so the heading must be the
  // first bytes of the file. In "64,64,3,8" the 3 counts the enabled levels and the 8 is the
  // number given to SetLevelCount.
  const std::string text = ReadFile(target);
  // The default database: 64 sources and destinations, levels 0-2 enabled.
  EXPECT_EQ(text.rfind("** Tessaline Configuration File **\r\nVersion: 6.16.003\r\nDate: 07/04/1776\r\n\r\n"
                       "[Router Info]\r\n64,64,3,8\r\n",
                       0),
            0u)
      << text.substr(0, 200);
  // The first source line begins with 1, the numbering that SetZeroBased(0) asks for.
  EXPECT_NE(text.find("\r\n[Logical Sources]\r\n1,"), std::string::npos);
  EXPECT_NE(text.find("\r\n[Comm Settings]\r\nDemoMode="), std::string::npos);
}

TEST_F(ExportToCadrelDlgTest, AnEmptyPathStartsNothingAndAnUnwritableFolderFails) {
  CSadiraApp app;
  StartDefaultDatabase();
  {
    CExportToCadrelDlg dlg(nullptr, DbPath("studio.da4").c_str(), "", TRUE);
    // Called without DoModal: the result is 0 and the failed state from construction stays.
    EXPECT_EQ(dlg.ExportDatabase(), 0);
    EXPECT_TRUE(dlg.HasFailed());
  }
  const std::string target = DbPath("no/such/folder/names.txt");
  CExportToCadrelDlg dlg(nullptr, DbPath("studio.da4").c_str(), target.c_str(), TRUE);
  uitest::ModalScript script;
  script.Dialog(CExportToCadrelDlg::IDD, [](CDialog&) {});
  script.Any([](ModalInfo& info) { info.end(IDOK); });  // the file error
  dlg.DoModal();
  EXPECT_TRUE(dlg.HasFailed());
  EXPECT_EQ(dlg.GetStatusText(), CString("Export Failed!"));
  // A non-zero result means that "no" does not exist: the export does not create missing folders
  // on its way.
  EXPECT_NE(access(DbPath("no").c_str(), F_OK), 0);
}

// In these rows whole folders go, the last one first, and "..." stands in their place; the file
// name stays complete. The second path shrinks from 41 to 27 characters by losing "database" and
// "userdata", while the 12 characters of the first stay as they are.
TEST(ExportToCadrelPathTest, LongPathsAreShownCutBackToTheirFileName) {
  struct Row {
    const char* path;
    const char* shown;
  } rows[] = {{"/short/a.da4", "/short/a.da4"},
              {"/opt/vantrel/userdata/database/studio.da4", "/opt/vantrel/.../studio.da4"},
              {"/opt/averyveryverylongfolder/x.da4", "/opt/.../x.da4"},
              {"/averyveryverylongfoldername/x.da4", "/.../x.da4"},
              {"", ""}};
  for (const Row& r : rows) EXPECT_EQ(CExportToCadrelDlg::ShortenPath(r.path), CString(r.shown)) << r.path;
}

TEST_F(ExportToCadrelDlgTest, TheFramesCommandPassesNumberingSortAndLevelCount) {
  CSadiraApp app;
  RegisterSadiraResources();
  StartDefaultDatabase();
  CMainFrame frame(m_doc.get(), FALSE, FALSE);
  ASSERT_TRUE(frame.CreateFrame(4));
  m_doc->SetMainWindow(&frame);
  // Only the value 1 means zero-based: 1 gives a one-based flag of 0, while 0 and the odd value 5
  // both give 1.
  struct Row {
    int zeroBased;
    int asciiSort;
    bool sixteen;
    int oneBased, levels;
  } rows[] = {{1, 0, false, 0, 8}, {0, 1, true, 1, 16}, {5, 1, false, 1, 8}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.zeroBased);
    // The two settings come from different places: the numbering from the application object, the
    // sort from the profile.
    app.m_bZeroBasedExports = r.zeroBased;
    WriteProfileInt("Preferences", "AsciiSortExport", r.asciiSort);
    const std::string target = DbPath("export.txt");
    // No row expects -1, so a script step that never ran shows up as a mismatch.
    int oneBased = -1, sort = -1, levels = -1;
    uitest::ModalScript script;
    script.FileDialog(target.c_str());
    script.Dialog(CSelectLevelSizeDlg::IDD, [&](CDialog& d) {
      if (r.sixteen) uitest::Click(d, CSelectLevelSizeDlg::IDC_16_LEVELS);
      uitest::Key(&d, VK_ESCAPE);  // closed at once: its choice stands
    });
    script.Dialog(CExportToCadrelDlg::IDD, [&](CDialog& d) {
      auto& e = dynamic_cast<CExportToCadrelDlg&>(d);
      oneBased = e.GetOneBased();
      sort = e.GetAsciiSort();
      levels = e.GetLevelCount();
      e.EndDialog(IDCANCEL);
    });
    frame.SendMessage(WM_COMMAND, ID_EXPORT_LOGICAL_DATABASE, 0);
    EXPECT_EQ(oneBased, r.oneBased);
    EXPECT_EQ(sort, r.asciiSort);
    EXPECT_EQ(levels, r.levels);
  }
  // The document must let go of this test's frame before the frame is destroyed, so the fixture's
  // own frame is put back first.
  m_doc->SetMainWindow(m_frame.get());
  frame.DestroyWindow();
}

}  // namespace
