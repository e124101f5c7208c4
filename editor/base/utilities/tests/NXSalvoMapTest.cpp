// The salvo map of a panel file: which salvos it lists against a running
// engine, how adding and removing keep the [SalvoMap] keys in step, the
// relative salvo-editor panel file and the database path written into it,
// and the start of the salvo editor by argument vector.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor/base/utilities/NXSalvoMap.h"
#include "engine/RouterEngine.h"
#include "engine/tests/EngineFixture.h"
#include "engine/tests/SalvoSupport.h"
#include "platform/core/LocalPath.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"

namespace {

std::vector<int> Ids(const CNXSalvoMap& map) {
  std::vector<int> ids;
  for (int i = 0; i < map.GetCount(); ++i) ids.push_back(map.GetID(i));
  return ids;
}

std::string Key(const std::string& file, const char* section, const char* key) {
  return GetPrivateProfileString(section, key, "<none>", file.c_str()).GetString();
}

// A running engine holding salvos 0 to 5, of which 2 is deleted again.
class SalvoMapEngineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    m_db = DbPath("studio.da4");
    salvotest::MakeRoutedDatabase(m_db, 4, 2);
    ASSERT_TRUE(Attach(m_db.c_str()));
    m_w = m_window->GetSafeHwnd();
    for (int i = 0; i < 6; ++i) ASSERT_EQ(NewSalvo(m_w, 1), i);
    ASSERT_EQ(DeleteSalvo(m_w, 2, 1), 0);
    m_panel = DbPath("panel.pan");
  }
  void WritePanel(const std::string& salvoMap) {
    std::ofstream(m_panel, std::ios::trunc) << "[Preferences]\nPanelStyle=SingleBusPanel\n[SalvoMap]\n" << salvoMap;
  }
  CNXSalvoMap& Loaded() {
    m_map = std::make_unique<CNXSalvoMap>(m_w);
    m_map->SetIniFile(m_panel.c_str());
    m_map->Load();
    return *m_map;
  }

  std::string m_db;
  std::string m_panel;
  HWND m_w = 0;
  std::unique_ptr<CNXSalvoMap> m_map;
};

TEST_F(SalvoMapEngineTest, TheChosenListKeepsKnownIdsOnceUpToTheFirstMissingKey) {
  struct Case {
    const char* keys;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {"Salvo1=4\nSalvo2=1\n", {4, 1}},
      // 9 and 2 are not in the engine, the second 4 is a repeat.
      {"Salvo1=4\nSalvo2=9\nSalvo3=1\nSalvo4=4\nSalvo5=2\nSalvo6=3\n", {4, 1, 3}},
      // The list ends at the first missing or negative key.
      {"Salvo1=5\nSalvo3=0\n", {5}},
      {"Salvo1=5\nSalvo2=-1\nSalvo3=0\n", {5}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    WritePanel(std::string("ShowAllSalvos=0\n") + c.keys);
    CNXSalvoMap& map = Loaded();
    EXPECT_FALSE(map.IsShowAll());
    EXPECT_EQ(Ids(map), c.ids);
    EXPECT_EQ(map.GetID(-1), -1);
    EXPECT_EQ(map.GetID(map.GetCount()), -1);
    EXPECT_EQ(map.GetLastSelectedSalvoID(), -1);
  }
}

TEST_F(SalvoMapEngineTest, ShowAllListsEveryEngineSalvoAndWritesNoKeys) {
  WritePanel("ShowAllSalvos=1\nSalvo1=4\nLastSelectedSalvoID=3\n");
  CNXSalvoMap& map = Loaded();
  EXPECT_TRUE(map.IsShowAll());
  EXPECT_EQ(Ids(map), (std::vector<int>{0, 1, 3, 4, 5}));
  EXPECT_EQ(map.GetLastSelectedSalvoID(), 3);

  ASSERT_EQ(NewSalvo(m_w, 1), 2);
  EXPECT_TRUE(map.Add(2));
  map.Remove(0);
  EXPECT_EQ(Ids(map), (std::vector<int>{1, 3, 4, 5, 2}));
  EXPECT_EQ(Key(m_panel, "SalvoMap", "Salvo1"), "4");
  EXPECT_EQ(Key(m_panel, "SalvoMap", "Salvo5"), "<none>");
  // The last selection is written in either mode, but not into a
  // read-only panel file.
  map.SetLastSelectedSalvoID(5);
  EXPECT_EQ(Key(m_panel, "SalvoMap", "LastSelectedSalvoID"), "5");
  ASSERT_EQ(::chmod(m_panel.c_str(), 0444), 0);
  map.SetLastSelectedSalvoID(1);
  EXPECT_EQ(map.GetLastSelectedSalvoID(), 1);
  EXPECT_EQ(Key(m_panel, "SalvoMap", "LastSelectedSalvoID"), "5");
  ASSERT_EQ(::chmod(m_panel.c_str(), 0644), 0);
  map.SetLastSelectedSalvoID(5);

  // A reload repeats the load from the engine, in the engine's order.
  ASSERT_EQ(DeleteSalvo(m_w, 4, 1), 0);
  map.Load();
  EXPECT_EQ(Ids(map), (std::vector<int>{0, 1, 3, 5, 2}));
  EXPECT_EQ(map.GetLastSelectedSalvoID(), 5);
}

TEST_F(SalvoMapEngineTest, AddAndRemoveKeepTheSalvoKeysInStep) {
  WritePanel("Salvo1=4\nSalvo2=1\nSalvo3=3\n");
  CNXSalvoMap& map = Loaded();
  ASSERT_EQ(Ids(map), (std::vector<int>{4, 1, 3}));

  map.Remove(4);
  EXPECT_EQ(Ids(map), (std::vector<int>{1, 3}));
  EXPECT_EQ(Key(m_panel, "SalvoMap", "Salvo1"), "1");
  EXPECT_EQ(Key(m_panel, "SalvoMap", "Salvo2"), "3");
  EXPECT_EQ(Key(m_panel, "SalvoMap", "Salvo3"), "-1");
  map.Remove(4);  // absent: nothing
  EXPECT_EQ(map.GetCount(), 2);

  EXPECT_FALSE(map.Add(3));
  EXPECT_TRUE(map.Add(5));
  EXPECT_EQ(Key(m_panel, "SalvoMap", "Salvo3"), "5");
  EXPECT_EQ(map.IndexOf(5), 2);
  EXPECT_TRUE(map.Contains(1));
  EXPECT_FALSE(map.Contains(4));

  // What was written is what the next load lists.
  map.Load();
  EXPECT_EQ(Ids(map), (std::vector<int>{1, 3, 5}));
}

// Salvo 2 is deleted: its key is skipped by the load, so list positions
// and key numbers differ; every listed salvo survives each change.
TEST_F(SalvoMapEngineTest, AddAndRemoveAfterADeletedSalvoKeepEveryListedSalvo) {
  struct Case {
    const char* keys;
    int add;     // -1: none
    int remove;  // -1: none
    std::vector<int> reloaded;
  };
  const Case cases[] = {
      {"Salvo1=4\nSalvo2=2\nSalvo3=1\n", 3, -1, {4, 1, 3}},
      {"Salvo1=4\nSalvo2=2\nSalvo3=1\nSalvo4=3\n", -1, 3, {4, 1}},
      {"Salvo1=4\nSalvo2=2\nSalvo3=1\nSalvo4=3\n", -1, 4, {1, 3}},
      {"Salvo1=2\nSalvo2=2\nSalvo3=5\nSalvo4=0\n", 1, 5, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    WritePanel(c.keys);
    CNXSalvoMap& map = Loaded();
    if (c.add >= 0) {
      EXPECT_TRUE(map.Add(c.add));
    }
    if (c.remove >= 0) map.Remove(c.remove);
    EXPECT_EQ(Ids(map), c.reloaded);
    map.Load();
    EXPECT_EQ(Ids(map), c.reloaded);
  }
  // The keys are the list, ended by -1, with nothing stale after it.
  EXPECT_EQ(Key(m_panel, "SalvoMap", "Salvo1"), "0");
  EXPECT_EQ(Key(m_panel, "SalvoMap", "Salvo2"), "1");
  EXPECT_EQ(Key(m_panel, "SalvoMap", "Salvo3"), "-1");
  EXPECT_EQ(Key(m_panel, "SalvoMap", "Salvo4"), "<none>");
}

TEST_F(SalvoMapEngineTest, ARelativeEditorPanelFileIsResolvedAndGetsTheDatabasePath) {
  const std::string inst = DbPath("Inst");
  std::filesystem::create_directories(inst + "/bin32");
  std::filesystem::create_directories(inst + "/userdata/panels");
  m_panel = inst + "/bin32/panel.pan";
  WritePanel("SalvoEditorPanFile=..\\userdata\\panels\\salvo.pan\nSalvoEditorExe=/opt/pellum\n");
  CNXSalvoMap& map = Loaded();
  const std::string editorPan = inst + "/userdata/panels/salvo.pan";
  EXPECT_EQ(std::string(map.GetEditorPanFile()), editorPan);
  EXPECT_STREQ(map.GetEditorExe(), "/opt/pellum");
  EXPECT_EQ(Key(editorPan, "DatabasePath", "Path"), m_dbDir);
  EXPECT_EQ(Key(editorPan, "DatabasePath", "FileName"), "studio.da4");

  // A base folder stands in for the panel file's own folder.
  m_map = std::make_unique<CNXSalvoMap>(m_w);
  m_map->SetIniFile(m_panel.c_str());
  const std::string other = DbPath("Other/bin");
  m_map->SetBaseFolder(other.c_str());
  m_map->Load();
  EXPECT_EQ(std::string(m_map->GetEditorPanFile()), DbPath("Other/userdata/panels/salvo.pan"));
}

TEST_F(SalvoMapEngineTest, WithoutAnEditorPanelFileNothingIsWritten) {
  WritePanel("Salvo1=1\n");
  CNXSalvoMap& map = Loaded();
  // The blank default reads back blank (or empty, as profile reads trim it).
  EXPECT_EQ(std::string(map.GetEditorPanFile()).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(std::string(map.GetEditorExe()).find_first_not_of(' '), std::string::npos);
  EXPECT_FALSE(map.LaunchEditor(77, 1));
  EXPECT_FALSE(std::filesystem::exists(" "));
}

TEST(SalvoMapTest, TheListHoldsAtMost255Ids) {
  CNXSalvoMap map;
  for (int id = 0; id < CNXSalvoMap::kMaxSalvos; ++id) ASSERT_TRUE(map.Add(id)) << id;
  EXPECT_FALSE(map.Add(300));
  EXPECT_EQ(map.GetCount(), 255);
  map.Clear();
  EXPECT_EQ(map.GetCount(), 0);
  EXPECT_EQ(map.GetID(0), -1);
}

TEST(SalvoMapTest, PathsUpToTheSystemLimitAreKeptLongerOnesIgnored) {
  CNXSalvoMap map;
  map.SetIniFile("/tmp/panel.pan");
  // Far beyond the 259 characters of a Windows path, within what Linux opens.
  const std::string deep = "/" + std::string(600, 'y');
  map.SetIniFile(deep.c_str());
  EXPECT_EQ(std::string(map.GetIniFile()), deep);
  const std::string tooLong = "/" + std::string(MaxLocalPathLength(), 'x');
  map.SetIniFile(tooLong.c_str());
  EXPECT_EQ(std::string(map.GetIniFile()), deep);
}

class SalvoEditorLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override { m_dir = testenv::MakeTempDir("salvoeditor"); }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  // A panel file naming the program and an editor panel file whose name a
  // shell would take apart.
  CNXSalvoMap& MapFor(const std::string& exe) {
    m_panel = m_dir + "/panel.pan";
    m_editorPan = m_dir + "/salvo $(touch gone); x.pan";
    std::ofstream(m_panel, std::ios::trunc)
        << "[SalvoMap]\nSalvoEditorExe=" << exe << "\nSalvoEditorPanFile=" << m_editorPan << "\n";
    m_map = std::make_unique<CNXSalvoMap>(static_cast<HWND>(0));
    m_map->SetIniFile(m_panel.c_str());
    m_map->Load();
    return *m_map;
  }
  // A program that writes each argument on a line of args.txt.
  std::string RecorderScript() {
    const std::string path = m_dir + "/editor.sh";
    std::ofstream(path) << "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << m_dir
                        << "/args.tmp\"\nmv \"" << m_dir << "/args.tmp\" \"" << m_dir << "/args.txt\"\n";
    chmod(path.c_str(), 0755);
    return path;
  }
  std::vector<std::string> RecordedArgs() {
    const std::string file = m_dir + "/args.txt";
    for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i) usleep(10000);
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::string m_dir, m_panel, m_editorPan;
  std::unique_ptr<CNXSalvoMap> m_map;
};

TEST_F(SalvoEditorLaunchTest, TheEditorGetsTheSalvoEditCommandLineAsArguments) {
  struct Case {
    int salvo;
    const char* text;
  };
  for (const Case& c : {Case{12, "12"}, Case{-1, "N"}}) {
    SCOPED_TRACE(c.text);
    std::filesystem::remove(m_dir + "/args.txt");
    const std::string exe = RecorderScript();
    CNXSalvoMap& map = MapFor(exe);
    ASSERT_TRUE(map.LaunchEditor(4000000123u, c.salvo));
    EXPECT_EQ(RecordedArgs(), (std::vector<std::string>{exe, "/pt", m_editorPan, "ES", c.text, "4000000123"}));
  }
  EXPECT_FALSE(std::filesystem::exists(m_dir + "/gone"));
}

TEST_F(SalvoEditorLaunchTest, OnlyAnExistingExecutableIsStartedAndOnlyForACaller) {
  const std::string exe = RecorderScript();
  EXPECT_FALSE(MapFor(exe).LaunchEditor(0, 3));
  const std::string plain = m_dir + "/notes.txt";
  std::ofstream(plain) << "#!/bin/sh\ntouch " << m_dir << "/ran\n";
  EXPECT_FALSE(MapFor(plain).LaunchEditor(77, 3));
  EXPECT_FALSE(MapFor(m_dir + "/missing").LaunchEditor(77, 3));
  EXPECT_FALSE(MapFor(" ").LaunchEditor(77, 3));
  EXPECT_FALSE(MapFor(m_dir).LaunchEditor(77, 3));
  usleep(100000);
  EXPECT_FALSE(std::filesystem::exists(m_dir + "/args.txt"));
  EXPECT_FALSE(std::filesystem::exists(m_dir + "/ran"));
}

// The stored editor panel file is taken against the folder of the panel
// file that holds it, however that panel file was named, and found
// whatever its case; a Windows drive path names nothing and says so.
TEST_F(SalvoEditorLaunchTest, TheEditorPanelFileIsResolvedAgainstThePanelFilesFolder) {
  std::filesystem::create_directories(m_dir + "/inst/bin32");
  std::filesystem::create_directories(m_dir + "/inst/Panels");
  std::ofstream(m_dir + "/inst/Panels/Salvo.pan") << "[SalvoMap]\n";
  const std::string deepFolder = m_dir + "/inst/" + std::string(200, 'd') + "/" + std::string(200, 'e');
  std::filesystem::create_directories(deepFolder + "/bin32");
  struct Case {
    const char* panelFolder;  // under m_dir, holds panel.pan
    const char* value;
    std::string editorPan;    // expected; " " when refused
    const char* problem;      // expected problem text after the panel file's name, "" for none
  };
  const Case cases[] = {
      {"inst/bin32", "..\\Panels\\Salvo.pan", m_dir + "/inst/Panels/Salvo.pan", ""},
      {"inst/bin32", "..\\PANELS\\salvo.PAN", m_dir + "/inst/Panels/Salvo.pan", ""},
      {"inst/bin32", "../Panels/new.pan", m_dir + "/inst/Panels/new.pan", ""},
      // A bare relative name is beside the panel file, not in the current folder.
      {"inst/bin32", "salvo.pan", m_dir + "/inst/bin32/salvo.pan", ""},
      {"inst/bin32", "..\\..\\inst\\Panels\\Salvo.pan", m_dir + "/inst/Panels/Salvo.pan", ""},
      // A long folder is kept whole, not cut at 259 characters.
      {nullptr, "..\\Panels\\salvo.pan", deepFolder + "/Panels/salvo.pan", ""},
      {"inst/bin32", "C:\\Panels\\salvo.pan", " ", "\"C:\\Panels\\salvo.pan\" is a Windows drive path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string folder = c.panelFolder != nullptr ? m_dir + "/" + c.panelFolder : deepFolder + "/bin32";
    m_panel = folder + "/panel.pan";
    std::ofstream(m_panel, std::ios::trunc) << "[SalvoMap]\nSalvoEditorPanFile=" << c.value << "\n";
    CNXSalvoMap map;
    map.SetIniFile(m_panel.c_str());
    map.Load();
    EXPECT_EQ(std::string(map.GetEditorPanFile()), c.editorPan);
    const std::string problem = map.GetEditorPanFileProblem().GetString();
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(std::string("The salvo editor panel file \"") + c.value + "\" of " + m_panel +
                             " cannot be used: " + c.problem),
                std::string::npos)
          << problem;
    }
  }

  // A panel file named relative to the current folder.
  const std::string before = std::filesystem::current_path().string();
  std::filesystem::current_path(m_dir + "/inst");
  std::ofstream("bin32/panel.pan", std::ios::trunc) << "[SalvoMap]\nSalvoEditorPanFile=..\\Panels\\Salvo.pan\n";
  CNXSalvoMap relative;
  relative.SetIniFile("bin32/panel.pan");
  relative.Load();
  std::filesystem::current_path(before);
  EXPECT_EQ(std::string(relative.GetEditorPanFile()), m_dir + "/inst/Panels/Salvo.pan");
}

}  // namespace
