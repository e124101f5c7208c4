// The errors dialogs of the GPI and wild panel files: the title and the
// lines, Re-Scan File after the file was mended, Edit File, and the GPIO
// panel's Edit that opens the dialog or the user's editor.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "editor/link/NX_CStringList.h"
#include "editor/model/panels/NX_GPIOPanel.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/ui/panels/NX_GPIPanelErrors.h"
#include "editor/ui/panels/NXWildPanelErrors.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Waits (thirty seconds at most) for a line a started program writes.
std::string WaitForLine(const std::string& path) {
  uitest::WaitFor([&] {
    const std::string text = ReadText(path);
    return !text.empty() && text.back() == '\n';
  });
  return ReadText(path);
}

std::vector<std::string> ListLines(CDialog& d) {
  std::vector<std::string> lines;
  auto* pList = static_cast<CListBox*>(d.GetDlgItem(CNXPanelFileErrorsDlg::IDC_ERROR_LIST));
  for (int i = 0; pList != nullptr && i < pList->GetCount(); ++i) {
    CString line;
    pList->GetText(i, line);
    lines.emplace_back(static_cast<const char*>(line));
  }
  return lines;
}

class PanelFileErrorsDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    dir = testenv::MakeTempDir("panelfiles");
    ctx.SetDatabasePath(dir + "/studio db.rdb");
    ctx.SetLogicalCounts(8, 8);
    ctx.SetProgramFolder(dir);
    // The user's editor records the arguments it was started with.
    WriteText(dir + "/record.sh", "printf '%s|' \"$@\" > '" + dir + "/args'; echo >> '" + dir + "/args'\n");
    const std::string visual = "/bin/sh \"" + dir + "/record.sh\"";
    setenv("VISUAL", visual.c_str(), 1);
    InstallPanelFileErrorDialogs();
  }
  void TearDown() override {
    unsetenv("VISUAL");
    CNX_GPIOPanel::SetErrorsDialog(nullptr);
  }

  std::string dir;
  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope{ctx};
};

TEST_F(PanelFileErrorsDlgTest, GpioEditShowsTheBlocksErrorsUntilTheFileIsMended) {
  const std::string gpi = dir + "/studio db.gpi";
  WriteText(gpi, "BEGINGPI\nPanelID=5\nContact65=TAKE\nContact1=SOURCE,1\nContact33=DESTINATION,1\nEndGPI\n");
  CNX_GPIOPanel panel;
  panel.ChangeGPIModel(21);
  panel.SetPanelId(5);
  uitest::ModalScript script;
  script.Dialog(CNX_GPIPanelErrors::IDD, [&](CDialog& d) {
    CString title;
    d.GetWindowText(title);
    EXPECT_STREQ(title, "Panel 5 Errors!");
    EXPECT_EQ(ListLines(d), std::vector<std::string>{"\tCONTACT65=TAKE\tContact Index Out of Range"});
    // Re-Scan File of the unchanged file shows the same line again.
    uitest::Click(d, CNXPanelFileErrorsDlg::IDC_RESCAN);
    EXPECT_EQ(ListLines(d).size(), 1u);
    // Edit File opens the file in the user's editor, as one argument.
    uitest::Click(d, CNXPanelFileErrorsDlg::IDC_EDIT_FILE);
    EXPECT_EQ(WaitForLine(dir + "/args"), gpi + "|\n");
    WriteText(gpi, "BEGINGPI\nPanelID=5\nContact1=SOURCE,1\nContact33=DESTINATION,1\nEndGPI\n");
    uitest::Click(d, CNXPanelFileErrorsDlg::IDC_RESCAN);
  });
  script.MessageBox("", "All errors have been corrected!", IDOK);
  panel.Edit(nullptr);
  EXPECT_EQ(script.Pending(), 0);

  // A block that reads cleanly goes straight to the editor.
  std::remove((dir + "/args").c_str());
  panel.Edit(nullptr);
  EXPECT_EQ(WaitForLine(dir + "/args"), gpi + "|\n");
}

TEST_F(PanelFileErrorsDlgTest, WildErrorsAndTheCloseBox) {
  WriteText(dir + "/studio db.wld",
            "[Panel7Defn]\nPanelStyle=16X16P\n[Panel7ButnGroup2]\nButn1=DESTINATION,1\nButn2=SOURCE,99\n");
  CXYControlPanel panel;
  panel.SetPanelId(7);
  CNX_CStringList errors;
  errors.AddTail(new CString(" [Panel7ButnGroup2],\tButn2=SOURCE,99:\tSource Index Out of Range"));
  CNXWildPanelErrors dlg;
  dlg.SetPanel(&panel);
  dlg.SetErrorList(&errors);
  uitest::ModalScript script;
  script.Dialog(CNXWildPanelErrors::IDD, [&](CDialog& d) {
    CString title;
    d.GetWindowText(title);
    EXPECT_STREQ(title, "Panel 7 Errors!");
    EXPECT_FALSE(uitest::Enabled(d, CNXPanelFileErrorsDlg::IDC_PRINT));
    WriteText(dir + "/studio db.wld",
              "[Panel7Defn]\nPanelStyle=16X16P\n[Panel7ButnGroup2]\nButn1=DESTINATION,1\nButn2=SOURCE,99\n"
              "Butn3=GLOBALSALVO,1\n");
    uitest::Click(d, CNXPanelFileErrorsDlg::IDC_RESCAN);
    EXPECT_EQ(ListLines(d), (std::vector<std::string>{
                                " [Panel7ButnGroup2],\tButn2=SOURCE,99:\tSource Index Out of Range",
                                " [Panel7ButnGroup2],\tButn3=GLOBALSALVO,1:\tButton Function not Supported, Yet"}));
    d.SendMessage(WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  errors.RemoveAll();
}

}  // namespace
