// Salvo editing through the control program: the arguments the editor is
// started with, the wait dialog that closes about 1.1 s after it opened
// for a program that ends at once or cannot start, and the document's
// operation that learns from "RTRV_VT_SalvoSaved" whether salvos changed.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "editor/shell/NXSalvoMap.h"
#include "editor/shell/ui/SadiraDoc.h"
#include "editor/shell/ui/VantrelLaunch.h"
#include "platform/core/Clock.h"
#include "platform/core/KernelObjects.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// A salvo map whose panel file names the program and the editor panel file.
std::unique_ptr<CNXSalvoMap> MapFor(const std::string& dir, const std::string& program) {
  const std::string panel = dir + "/Desk.pan";
  // The stream is a temporary, so it is closed and flushed at the end of this statement, before
  // Load reads the file. salvo.pan is only named here and never created.
  std::ofstream(panel) << "[SalvoMap]\nShowAllSalvos=0\nSalvoEditorExe=" << program
                       << "\nSalvoEditorPanFile=" << dir << "/salvo.pan\n";
  auto map = std::make_unique<CNXSalvoMap>();
  map->SetIniFile(panel.c_str());
  map->Load();
  return map;
}

TEST(VantrelLaunchTest, TheSalvoEditorIsStartedOnTheSalvoForTheCallerWindow) {
  const std::string dir = testenv::MakeTempDir("launch");
  auto map = MapFor(dir, "/bin/true");
  const std::string pan = dir + "/salvo.pan";
  struct Row {
    int salvo;
    // Expected text of the salvo argument. Salvo 0 is a number like any other and stays "0"; -1
    // turns into the letter "N".
    const char* id;
  } rows[] = {{7, "7"}, {0, "0"}, {-1, "N"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.salvo);
    CVantrelLaunch launch;
    launch.SetSalvoEdit(*map, static_cast<HWND>(1234), r.salvo);
    ASSERT_EQ(launch.m_args.size(), 6u);
    EXPECT_EQ(launch.m_args[0], CString("/bin/true"));
    EXPECT_EQ(launch.m_args[1], CString("/pt"));
    EXPECT_EQ(launch.m_args[2], CString(pan.c_str()));
    EXPECT_EQ(launch.m_args[3], CString("ES"));
    EXPECT_EQ(launch.m_args[4], CString(r.id));
    // The window handle travels as decimal text, so the value 1234 given to SetSalvoEdit comes
    // back as "1234".
    EXPECT_EQ(launch.m_args[5], CString("1234"));
    EXPECT_EQ(launch.m_strProgram, CString("/bin/true"));
    // The joined command line puts quotes round each argument but "/pt", while the entries of
    // m_args hold the bare text.
    EXPECT_EQ(std::string(launch.m_strCommandLine.GetString()),
              "\"/bin/true\" /pt \"" + pan + "\" \"ES\" \"" + r.id + "\" \"1234\"");
  }
}

TEST(VantrelLaunchTest, TheDialogClosesOnePollAndOneCloseTimerAfterItOpened) {
  uitest::InitUi();
  const std::string dir = testenv::MakeTempDir("wait");
  struct Row {
    const char* what;
    std::string program;
    bool started;
  } rows[] = {
      {"a program that ends at once", "/bin/true", true},
      {"a program that does not exist", dir + "/no-such-editor", false},
      {"a file that is not a program", dir + "/Desk.pan", false},
  };
  // All three programs must give the same dialog, the same result and the same least time;
  // WasStarted is what tells them apart.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    auto map = MapFor(dir, r.program);
    CVantrelLaunch launch;
    launch.SetSalvoEdit(*map, static_cast<HWND>(99), 3);
    uitest::ModalScript script;
    script.Dialog(CVantrelLaunch::IDD, [](CDialog& d) {
      CString text;
      d.GetDlgItemText(CVantrelLaunch::IDC_TEXT, text);
      EXPECT_EQ(text, CString("Running Salvo Editor application..."));
      // No way to end the wait.
      EXPECT_FALSE(d.GetDlgItem(IDCANCEL)->IsWindowVisible());
      EXPECT_FALSE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled());
      // A cancel command sent by hand must not end the wait either: if it did, DoModal would not
      // give IDOK after the full time.
      d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    const ULONGLONG opened = GetTickCount64();
    EXPECT_EQ(launch.DoModal(), IDOK);
    const ULONGLONG took = GetTickCount64() - opened;
    // The lower bound sits a little under the expected 1.1 s to allow for timer rounding; the
    // upper one is wide so that a slow machine still passes.
    EXPECT_GE(took, 1050u);
    EXPECT_LT(took, 60000u);
    // Comparing with FALSE turns the BOOL into a bool, so any nonzero value counts as started.
    EXPECT_EQ(launch.WasStarted() != FALSE, r.started);
  }
}

TEST(VantrelLaunchTest, ASavedSalvoMarksTheDocumentAndTheAtomGoes) {
  uitest::InitUi();
  const std::string dir = testenv::MakeTempDir("saved");
  auto map = MapFor(dir, "/bin/true");
  // The unsaved case runs first, with a new document each time, so neither the flag nor the atom
  // of the saved case can reach it.
  for (bool saved : {false, true}) {
    SCOPED_TRACE(saved);
    CSadiraDoc doc;
    doc.SetModifiedFlag(FALSE);
    // /bin/true adds no atom, so the test adds it before the operation runs, in place of an editor
    // that saved a salvo.
    if (saved) GlobalAddAtom("RTRV_VT_SalvoSaved");
    uitest::ModalScript script;
    script.Dialog(CVantrelLaunch::IDD, [](CDialog&) {});
    EXPECT_EQ(doc.EditSalvoInControlProgram(nullptr, *map, 7) != FALSE, saved);
    EXPECT_EQ(doc.IsModified() != FALSE, saved);
    // GlobalFindAtom gives 0 for a name that does not exist. After the saved case this shows that
    // the operation deleted the atom, so the next edit cannot take it for a new save.
    EXPECT_EQ(GlobalFindAtom("RTRV_VT_SalvoSaved"), 0);
  }
}

}  // namespace
