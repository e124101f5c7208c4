// The editor's command line and the choice of its personality.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/base/utilities/SadiraCommandLine.h"

namespace {

std::vector<CString> Args(std::initializer_list<const char*> list) {
  std::vector<CString> v;
  for (const char* a : list) v.emplace_back(a);
  return v;
}

TEST(SadiraCommandLine, CadrelHomeIsReplacedOnlyByAUsableValue) {
  const CString line = "$CADREL_HOME/db/studio.da4";
  const std::string long255(255, 'x');
  const std::string long254(254, 'y');
  struct Case {
    const char* value;
    CString expected;
  } cases[] = {
      {nullptr, line},
      {"", line},
      {long255.c_str(), line},
      {long254.c_str(), CString(long254.c_str()) + "/db/studio.da4"},
      {"/srv/cadrel", "/srv/cadrel/db/studio.da4"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandCadrelHome(line, c.value), c.expected);
  EXPECT_EQ(ExpandCadrelHome("$CADREL_HOME $CADREL_HOME", "/a"), CString("/a /a"));
}

TEST(SadiraCommandLine, SwitchesAndTheirValues) {
  const SadiraCommandLine l = ParseSadiraCommandLine(
      Args({"/ACTION", "save=1", "poll=2", "-comm", "mode=tcpip", "addr=127.0.0.1", "/Window", "hide", "-CLOSE",
            "-trv", "operation=1", "configname=", "viewname=Studio A", "configID=7", "viewID=8", "deviceID=9"}));
  EXPECT_TRUE(l.haveAction);
  EXPECT_TRUE(l.actionSave);
  ASSERT_EQ(l.action.size(), 2u);
  ASSERT_EQ(l.comm.size(), 2u);
  EXPECT_EQ(l.comm[1].second, CString("127.0.0.1"));
  EXPECT_TRUE(l.startHidden);
  EXPECT_TRUE(l.closeWhenDone);
  EXPECT_EQ(l.trvOperation, 1);
  EXPECT_TRUE(l.IsWorkstationMode());
  EXPECT_EQ(l.trvConfigName, CString(""));
  EXPECT_EQ(l.trvViewName, CString("Studio A"));
  EXPECT_EQ(l.trvConfigId, 7);
  EXPECT_EQ(l.trvViewId, 8);
  EXPECT_EQ(l.trvDeviceId, 9);
  EXPECT_TRUE(l.database.IsEmpty());
}

TEST(SadiraCommandLine, DatabasePathTable) {
  const std::string cwd = std::filesystem::current_path().string();
  struct Case {
    std::vector<CString> args;
    std::string expected;
  } cases[] = {
      // An absolute path with a blank arrives in two pieces.
      {Args({"/srv/router", "db/main.da4"}), "/srv/router db/main.da4"},
      // Paths are never upper-cased; relative ones become absolute.
      {Args({"Studio.da4"}), cwd + "/Studio.da4"},
      {Args({"./db\\Studio.da4"}), cwd + "/db/Studio.da4"},
      {Args({"-WINDOW", "normal", "/srv/A.da4"}), "/srv/A.da4"},
      // Only the five switch names are switches: "/srv" is a path.
      {Args({"/srv/x.da4", "-CLOSE"}), "/srv/x.da4"},
      {Args({"-ACTION", "save=1", "/srv/y.da4"}), "/srv/y.da4"},
      {Args({}), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseSadiraCommandLine(c.args).database, CString(c.expected.c_str()));
  // A Windows drive path names nothing here: kept as given, with the reason.
  const SadiraCommandLine drive = ParseSadiraCommandLine(Args({"C:\\Router\\demo.da4"}));
  EXPECT_EQ(drive.database, CString("C:\\Router\\demo.da4"));
  EXPECT_EQ(drive.databaseRefusal,
            CString("\"C:\\Router\\demo.da4\" is a Windows drive path; it names nothing on this machine."));
}

TEST(SadiraCommandLine, WindowAndOperationEdgeCases) {
  EXPECT_TRUE(ParseSadiraCommandLine(Args({"-WINDOW", "hide"})).startHidden);
  EXPECT_FALSE(ParseSadiraCommandLine(Args({"-WINDOW", "show"})).startHidden);
  const SadiraCommandLine five = ParseSadiraCommandLine(Args({"-TRV", "operation=5", "viewname=V"}));
  EXPECT_EQ(five.trvOperation, 5);
  EXPECT_FALSE(five.IsWorkstationMode());
  EXPECT_EQ(five.trvViewName, CString("V"));
  EXPECT_FALSE(ParseSadiraCommandLine(Args({"-ACTION", "poll=1"})).actionSave);
}

TEST(SadiraCommandLine, PersonalityTable) {
  struct Case {
    int tessaline, quillon;
    BOOL workstation;
    int expected;
    const char* title;
  } cases[] = {
      {0, 0, FALSE, kDatabaseEditor, "Norvex Database Editor"},
      {0, 1, FALSE, kQuillon, "Norvex Quillon"},
      {1, 0, FALSE, kTessaline, "Norvex Tessaline"},
      {1, 1, FALSE, kTessaline, "Norvex Tessaline"},
      {1, 1, TRUE, kTessalineWorkstation, "Router Configuration Control"},
      {0, 1, TRUE, kQuillon, "Norvex Quillon"},
  };
  for (const Case& c : cases) {
    const int id = ChooseSadiraPersonality(c.tessaline, c.quillon, c.workstation);
    EXPECT_EQ(id, c.expected);
    EXPECT_EQ(CString(SadiraDocumentString(id)), CString(c.title) + "\n\nuntitled\n*.da4\n.da4");
  }
}

}  // namespace
