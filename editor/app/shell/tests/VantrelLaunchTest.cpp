// Salvo editing through the control program: the arguments the editor is
// started with, the wait dialog that closes about 1.1 s after it opened
// for a program that ends at once or cannot start, and the document's
// operation that learns from "RTRV_VT_SalvoSaved" whether salvos changed,
// with the atom set by the test and with the real control program saving
// a salvo on a real engine host.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor/base/utilities/NXSalvoMap.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/app/shell/VantrelLaunch.h"
#include "editor/app/shell/tests/SadiraDocFixture.h"
#include "engine/RouterEngine.h"
#include "platform/core/Clock.h"
#include "platform/core/KernelObjects.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/testing/UiHarness.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"

namespace {

// A salvo map whose panel file names the program and the editor panel file.
std::unique_ptr<CNXSalvoMap> MapFor(const std::string& dir, const std::string& program) {
  const std::string panel = dir + "/Desk.pan";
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
    EXPECT_EQ(launch.m_args[5], CString("1234"));
    EXPECT_EQ(launch.m_strProgram, CString("/bin/true"));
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
      d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    const ULONGLONG opened = GetTickCount64();
    EXPECT_EQ(launch.DoModal(), IDOK);
    const ULONGLONG took = GetTickCount64() - opened;
    EXPECT_GE(took, 1050u);
    EXPECT_LT(took, 60000u);
    EXPECT_EQ(launch.WasStarted() != FALSE, r.started);
  }
}

// A document whose engine window is the test's (none when 0).
class CDocOnWindow : public CSadiraDoc {
 public:
  explicit CDocOnWindow(HWND hEngineWindow) { m_hMainWnd = hEngineWindow; }
};

TEST(VantrelLaunchTest, ASavedSalvoMarksTheDocumentAndTheAtomGoes) {
  uitest::InitUi();
  const std::string dir = testenv::MakeTempDir("saved");
  auto map = MapFor(dir, "/bin/true");
  CFrameWnd engineWindow;
  engineWindow.m_bAutoDelete = FALSE;
  ASSERT_TRUE(engineWindow.Create(nullptr, "Engine window", WS_OVERLAPPEDWINDOW));
  struct Row {
    bool engine;
    bool saved;
    bool launched;  // and the document marked by the atom
  } rows[] = {{true, false, true}, {true, true, true}, {false, true, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "engine " << r.engine << " saved " << r.saved);
    CDocOnWindow doc(r.engine ? engineWindow.GetSafeHwnd() : 0);
    doc.SetModifiedFlag(FALSE);
    if (r.saved) GlobalAddAtom("RTRV_VT_SalvoSaved");
    bool launched = false;
    uitest::ModalAnswers user;
    user.Dialog(CVantrelLaunch::IDD, [&](CDialog&) { launched = true; });
    EXPECT_EQ(doc.EditSalvoInControlProgram(nullptr, *map, 7) != FALSE, r.saved && r.launched);
    EXPECT_EQ(launched, r.launched);
    EXPECT_EQ(doc.IsModified() != FALSE, r.saved && r.launched);
    // Without an engine the atom is not this editor's to take.
    EXPECT_EQ(GlobalFindAtom("RTRV_VT_SalvoSaved") != 0, r.saved && !r.launched);
    while (ATOM a = GlobalFindAtom("RTRV_VT_SalvoSaved")) GlobalDeleteAtom(a);
  }
  engineWindow.DestroyWindow();
}

// A panel file made on Windows names its salvo editor's panel file by a
// drive or a share: nothing is started, and the user is told which panel
// file names it and why it cannot be used here.
TEST(VantrelLaunchTest, AnEditorPanelFileOnAWindowsDriveIsNamedAndNothingStarts) {
  uitest::InitUi();
  const std::string dir = testenv::MakeTempDir("drive");
  const std::string panel = dir + "/Desk.pan";
  const std::string program = dir + "/started";
  // A program that leaves a trace when it runs.
  std::ofstream(program) << "#!/bin/sh\ntouch " << dir << "/ran\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  struct Row {
    const char* stored;
  } rows[] = {{"C:\\Router\\Panels\\salvo.pan"}, {"\\\\studio\\panels\\salvo.pan"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.stored);
    std::ofstream(panel) << "[SalvoMap]\nShowAllSalvos=0\nSalvoEditorExe=" << program
                         << "\nSalvoEditorPanFile=" << r.stored << "\n";
    CNXSalvoMap map;
    map.SetIniFile(panel.c_str());
    map.Load();
    CSadiraDoc doc;
    doc.SetModifiedFlag(FALSE);
    uitest::ModalAnswers user;
    user.MessageBoxContaining("", IDOK);
    user.Dialog(CVantrelLaunch::IDD, [](CDialog&) { ADD_FAILURE() << "the salvo editor was launched"; });
    EXPECT_FALSE(doc.EditSalvoInControlProgram(nullptr, map, 7));
    const std::vector<CString> boxes = user.MessageBoxTexts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(std::string(boxes[0].GetString()),
              std::string("The salvo editor panel file \"") + r.stored + "\" of " + panel +
                  " cannot be used: \"" + r.stored + "\" is a Windows drive path; it names nothing on this machine.");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(std::filesystem::exists(dir + "/ran"));
  }
}

// The real control program as the salvo editor of a workstation: the
// document starts it on a salvo of the database both share and waits with
// its dialog. There the user edits the salvo and deletes it, answering Yes;
// the program saves the salvos and closes, and the document is left
// modified with the atom gone.
class ControlProgramSalvoEditTest : public SadiraDocFixture {
 protected:
  void TearDown() override {
    unsetenv("VT_TEST_MESSAGE_BOXES");
    unsetenv("VT_TEST_MESSAGE_BOX_ANSWERS");
    for (const char* atom : {"RTRV_VT_SalvoSaved", "RTRV_Tessaline"})
      while (ATOM a = GlobalFindAtom(atom)) GlobalDeleteAtom(a);
    SadiraDocFixture::TearDown();
  }
};

TEST_F(ControlProgramSalvoEditTest, ASalvoSavedInTheControlProgramLeavesTheDocumentModified) {
  // The control program's Edit and Delete commands of its salvo group.
  constexpr UINT kSalvoEdit = 1125;
  constexpr UINT kSalvoDelete = 1128;
  JoinStudio();
  const HWND other = m_window->GetSafeHwnd();
  const int id = NewSalvo(other, 1);
  ASSERT_GE(id, 0);
  ASSERT_EQ(SetSalvoName(other, id, "Studio A", 1), 0);

  const std::string editorPan = DbPath("Editor.pan");
  std::ofstream(editorPan) << "[Preferences]\nPanelStyle=SalvoSequencer\nPanelName=Salvo Editor\n"
                              "AllowEditingSalvos=1\n[DatabasePath]\nPath="
                           << m_dbDir << "\nFileName=studio.da4\n[SalvoMap]\nShowAllSalvos=1\n";
  const std::string deskPan = DbPath("Desk.pan");
  std::ofstream(deskPan) << "[SalvoMap]\nShowAllSalvos=1\nSalvoEditorExe=" << PELLUM_PATH
                         << "\nSalvoEditorPanFile=" << editorPan << "\n";
  CNXSalvoMap map;
  map.SetIniFile(deskPan.c_str());
  map.Load();

  // The program inherits the answers to its boxes: Yes to the deletion.
  const std::string boxes = DbPath("boxes.txt");
  setenv("VT_TEST_MESSAGE_BOXES", boxes.c_str(), 1);
  setenv("VT_TEST_MESSAGE_BOX_ANSWERS", std::to_string(IDYES).c_str(), 1);
  GlobalAddAtom("RTRV_Tessaline");
  // A salvo editor under the workstation software writes the salvo file
  // once it is open on the database: then it takes commands.
  const std::string slv = DbPath("studio.SLV");
  std::filesystem::remove(slv);
  m_doc->SetModifiedFlag(FALSE);

  const int clients = GetClientCount(other);
  bool ready = false, closed = false;
  // A second program starts and attaches: minutes on a loaded machine.
  uitest::ModalScript script(600000);
  script.Dialog(CVantrelLaunch::IDD, [&](CDialog&) {
    ready = WaitServingMessages([&] { return std::filesystem::exists(slv); }, 240000, WAIT_PUMP_ALL);
    if (ready) {
      // Its panel is a top-level window of another process: the commands
      // go to every top-level window, and only the panel acts on them.
      PostMessage(HWND_BROADCAST, WM_COMMAND, MAKEWPARAM(kSalvoEdit, 0), 0);
      PostMessage(HWND_BROADCAST, WM_COMMAND, MAKEWPARAM(kSalvoDelete, 0), 0);
      closed = WaitServingMessages([&] { return GetClientCount(other) == clients; }, 240000, WAIT_PUMP_ALL);
    }
    // A program still running is ended by its own close path, and with it
    // the wait.
    if (!closed) PostMessage(HWND_BROADCAST, RegisterWindowMessage("RTTE_Close"), 0, 0);
  });
  EXPECT_TRUE(m_doc->EditSalvoInControlProgram(nullptr, map, id));
  ASSERT_TRUE(ready) << "the control program did not open on the database";
  EXPECT_TRUE(closed) << "the control program did not close after the deletion";
  EXPECT_TRUE(m_doc->IsModified());
  EXPECT_EQ(GlobalFindAtom("RTRV_VT_SalvoSaved"), 0);
  // The deletion happened there, and was asked about.
  EXPECT_FALSE(IsSalvoIDValid(other, 1, id));
  std::ifstream f(boxes);
  std::stringstream seen;
  seen << f.rdbuf();
  EXPECT_NE(seen.str().find("\tYou are about to DELETE Salvo 'Studio A'! Are you sure?\n"), std::string::npos)
      << seen.str();
}

}  // namespace
