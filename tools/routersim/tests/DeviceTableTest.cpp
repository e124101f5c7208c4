// The simulator's devices and panel bus take each command only in the
// exact form the editor's device command set gives it, and an ABA panel
// answers its configuration check with the CRC of the lines it kept.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "comms/Crc16.h"
#include "tools/routersim/RouterModel.h"

using routersim::CRouterModel;

namespace {

std::vector<std::string> Answers(CRouterModel& model, const std::string& body) {
  std::string verdict;
  std::vector<std::string> lines;
  for (const routersim::Reply& r : model.Handle(body, verdict)) lines.push_back(r.text);
  return lines;
}

using Lines = std::vector<std::string>;

TEST(DeviceTableTest, EachCommandIsTakenOnlyInItsExactForm) {
  CRouterModel model(1, 1);
  ASSERT_TRUE(model.Devices().AddLine("device 5 type=0901 versions=12,34 ftp=admin,c2VjcmV0 "
                                      "net=10.1.2.3,10.1.2.1,255.255.255.0 file=1 flag=accept frame=5,2,1,0,ABCD"));
  ASSERT_TRUE(model.Devices().AddLine("device 6 panel=0902,0,7,1,1,9,0"));
  // A Stravel frame that is no simulated Stravel frame of its own.
  ASSERT_TRUE(model.Devices().AddLine("device 7 type=010F versions=0,205"));
  struct Row {
    const char* command;
    Lines answers;
  } rows[] = {
      {"I?V,B:5,E:5", {"I!V,5,0901,0,12,0,34"}},
      {"I?V", {}},
      {"I?V,5,5", {}},
      {"I?V,B:5", {}},
      {"I?V,B:5,X:5", {}},
      {"I?V,B:5,E:5,", {}},
      // A version query that names the type: the frame of that type
      // answers, naming the type as the query did.
      {"I?V,B:7,E:7,T:10F", {"I!V,7,10F,0,0,0,205"}},
      {"I?V,B:5,E:5,T:10F", {}},
      {"I?V,B:7,E:7,T:", {}},
      {"I?T,B:7,E:7,T:10F", {}},
      {"I?T,B:5,E:5", {"I!T,5,0901"}},
      {"I?T,B: 5,E:5", {}},
      {"J:0,5,?,4", {"J:0,5,!,4,admin,c2VjcmV0"}},
      {"J:0,5,?,4,1", {}},
      {"J:0,5,?,4,", {}},
      {"J:0,5,?,2,F", {"J:0,5,!,2,1,10.1.2.3", "J:0,5,!,2,2,10.1.2.1", "J:0,5,!,2,4,255.255.255.0"}},
      {"J:0,5,?,2,F,", {}},
      {"J:0,5,?,2,11,10.0.0.9,", {"J:0,5,!,2,11,1,10.0.0.9"}},
      {"J:0,5,?,2,12,10.0.0.1,2,", {"J:0,5,!,2,12,1,10.0.0.1,2"}},
      {"J:0,5,?,2,11,10.0.0.9", {}},
      {"J:0,5,?,2,13,10.0.0.9,", {}},
      // The device keeps the address it took; a port's gateway is not its own.
      {"J:0,5,?,2,F", {"J:0,5,!,2,1,10.0.0.9", "J:0,5,!,2,2,10.1.2.1", "J:0,5,!,2,4,255.255.255.0"}},
      {"J:0,5,?,9,1", {"J:0,5,!,9,1"}},
      {"J:0,5,?,9,1,0", {}},
      {"J:0,5,?,3,2,1,devfs:/names.txt", {"J:0,5,!,3,2,1,1"}},
      {"J:0,5,?,3,2,1", {}},
      {"J:-0,5,?,4", {}},
      {"T,0,5,0,?,", {"T,0,5,0,!,5,2,1,0,ABCD,0,"}},
      {"T,0,5,1,?,", {}},
      {"T,0,5,0,?", {}},
      {"M?6,?,", {"MR0,6,", "MI6,0902,0,7,1,1,9,0"}},
      {"M?6,?", {}},
      {"M? 6,?,", {}},
  };
  for (const Row& r : rows) EXPECT_EQ(Answers(model, r.command), r.answers) << r.command;
}

// An Altrivon frame's thread reply reports the configuration CRC it holds:
// "held=" until the editor's command 3 sets another, which query 30 then
// answers too; a frame without "held=" keeps its device line's CRC until
// then.
TEST(DeviceTableTest, AnAltrivonFramesThreadReplyCarriesTheCrcItHolds) {
  CRouterModel model(1, 1);
  ASSERT_TRUE(model.Devices().AddLine("device 1 type=0106 frame=2,8,30,1,0"));
  ASSERT_TRUE(model.Devices().AddLine("altrivon 1 fw=0814 crc48=1234 held=BEEF"));
  ASSERT_TRUE(model.Devices().AddLine("device 2 type=0106 frame=2,8,30,3,0"));
  ASSERT_TRUE(model.Devices().AddLine("altrivon 2 fw=0814"));
  ASSERT_FALSE(model.Devices().AddLine("altrivon 2 held=10000"));
  struct Row {
    const char* command;
    Lines answers;
  } rows[] = {
      {"T,0,1,0,?,", {"T,0,1,0,!,2,8,30,1,BEEF,0,"}},
      {"T,0,1,30,?,", {"T,0,1,30,!,1234,"}},
      {"T,0,2,0,?,", {"T,0,2,0,!,2,8,30,3,0,0,"}},
      {"T,0,1,3,:,5A5A,", {}},
      {"T,0,2,3,:,C0DE,", {}},
      {"T,0,FFFF,0,?,", {"T,0,1,0,!,2,8,30,1,5A5A,0,", "T,0,2,0,!,2,8,30,3,C0DE,0,"}},
      {"T,0,1,30,?,", {"T,0,1,30,!,5A5A,"}},
  };
  for (const Row& r : rows) EXPECT_EQ(Answers(model, r.command), r.answers) << r.command;
}

// A frame declared with the CRCs of its matrices and cards ("rest=")
// answers query 30 with the CRC it computes of the stamp it was sent: the
// frame type, the stamp time, name and database name of set 0, then those
// CRCs. Two database names give two CRCs, each the one the editor works
// out; a command 3 sets the held CRC and leaves the computation alone.
TEST(DeviceTableTest, AnAltrivonFrameComputesItsConfigurationCrcOfTheStampItWasSent) {
  CRouterModel model(1, 1);
  ASSERT_TRUE(model.Devices().AddLine("device 1 type=0106 frame=2,8,30,1,0"));
  ASSERT_TRUE(model.Devices().AddLine("altrivon 1 fw=0814 crc48=1234 rest=12AB,0,FFFF"));
  ASSERT_FALSE(model.Devices().AddLine("altrivon 1 rest=12AB,10000"));
  auto expected = [](const std::string& database) {
    CCrc16 stamp;
    stamp.UpdateDword(5);
    for (const std::string& text : {std::string("01-01-2000-00:00:00"), std::string("Altrivon 1"), database})
      stamp.UpdateBuffer(text.data(), text.size());
    CCrc16 crc;
    crc.UpdateDword(stamp.GetValue() & 0xFFFF);
    for (unsigned w : {0x12ABu, 0u, 0xFFFFu}) crc.UpdateDword(w);
    char text[8];
    std::snprintf(text, sizeof text, "%X", crc.GetValue() & 0xFFFF);
    return std::string(text);
  };
  for (const std::string& database : {std::string("demo.da4"), std::string("RTRV_DB.da4"), std::string("Studio Main Router.da4")}) {
    SCOPED_TRACE(database);
    for (const std::string& line : {std::string("T,0,1,7,:,0,5,"), std::string("T,0,1,8,:,0,13,01-01-2000-00:00:00,"),
                                   std::string("T,0,1,9,:,0,A,Altrivon 1,"),
                                   "T,0,1,A,:,0," + std::string(database.size() < 16 ? "" : "1") +
                                       std::string(1, "0123456789ABCDEF"[database.size() % 16]) + "," + database + ","})
      EXPECT_EQ(Answers(model, line), Lines{}) << line;
    EXPECT_EQ(Answers(model, "T,0,1,30,?,"), Lines({"T,0,1,30,!," + expected(database) + ","}));
    EXPECT_EQ(Answers(model, "T,0,1,3,:,5A5A,"), Lines{});
    EXPECT_EQ(Answers(model, "T,0,1,0,?,"), Lines({"T,0,1,0,!,2,8,30,1,5A5A,0,"}));
    EXPECT_EQ(Answers(model, "T,0,1,30,?,"), Lines({"T,0,1,30,!," + expected(database) + ","}));
  }
}

// The configuration check of an ABA panel is answered with the CRC of the
// lines the panel kept (a Take key, the valid levels of an 8-level panel
// and the model 35: the bytes 07 0000 0000, 01 and 0023 in section order),
// whatever CRC came with it; a panel whose lines are not an ABA panel's
// answers with the CRC it was sent.
TEST(DeviceTableTest, AnAbaPanelAnswersTheCrcOfTheLinesItKept) {
  CRouterModel model(1, 1);
  ASSERT_TRUE(model.Devices().AddLine("device 6 panel=0902,0,7,1,1,9,0"));
  const unsigned char take[] = {0x07, 0x00, 0x00, 0x00, 0x00};
  CCrc16 crc;
  ASSERT_EQ(crc.UpdateBuffer(take, sizeof take) & 0xFFFF, 0xC0B5u);
  const unsigned char rest[] = {0x01, 0x00, 0x23};
  char expected[8];
  std::snprintf(expected, sizeof expected, "%X", crc.UpdateBuffer(rest, sizeof rest) & 0xFFFF);
  for (const std::string& sent : {std::string(expected), std::string("1234")}) {
    EXPECT_EQ(Answers(model, "MP0,6,"), Lines({"MR0,6,"}));
    for (const char* line : {"M:0,B0,0,7,0,0,", "M:0,E1,", "M:0,M23,0,"}) Answers(model, line);
    EXPECT_EQ(Answers(model, std::string("MQ0,6,") + sent + ","),
              Lines({"MR0,6,", std::string("MI6,0902,0,7,1,") + expected + ",9,0"}))
        << sent;
  }
  // An XY panel's lines (model 4): the CRC sent comes back.
  Answers(model, "MP0,6,");
  Answers(model, "M:0,M4,0,");
  EXPECT_EQ(Answers(model, "MQ0,6,1234,"), Lines({"MR0,6,", "MI6,0902,0,7,1,1234,9,0"}));
  // A check of another form reaches no panel.
  EXPECT_EQ(Answers(model, "MQ0,6,1234"), Lines());
  EXPECT_EQ(Answers(model, "MQ0,6,12,34,"), Lines());
  EXPECT_EQ(Answers(model, "MP0,6,1,"), Lines());
}

// A panel keeps the CRC its configuration check answered: the router's
// query and a close without a CRC answer it from then on, not the table's,
// so that a poll after a download finds the panel as it was left (an ABA
// panel's computed CRC, FF51 for the lines of the test above; another
// panel's CRC as sent).
TEST(DeviceTableTest, APanelKeepsTheCrcItsCheckAnswered) {
  const struct {
    const char* what;
    Lines lines;
    const char* check;
    const char* kept;
  } rows[] = {
      {"ABA lines", {"M:0,B0,0,7,0,0,", "M:0,E1,", "M:0,M23,0,"}, "MQ0,6,1234,", "FF51"},
      {"XY lines", {"M:0,M4,0,"}, "MQ0,6,BEEF,", "BEEF"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    CRouterModel model(1, 1);
    ASSERT_TRUE(model.Devices().AddLine("device 6 panel=0902,0,7,1,0,9,0"));
    EXPECT_EQ(Answers(model, "M?6,?,"), Lines({"MR0,6,", "MI6,0902,0,7,1,0,9,0"})) << "before any download";
    Answers(model, "MP0,6,");
    for (const std::string& line : r.lines) Answers(model, line);
    const std::string kept = std::string("MI6,0902,0,7,1,") + r.kept + ",9,0";
    EXPECT_EQ(Answers(model, r.check), Lines({"MR0,6,", kept}));
    EXPECT_EQ(Answers(model, "M?6,?,"), Lines({"MR0,6,", kept}));
    EXPECT_EQ(Answers(model, "M?FFFF,?,"), Lines({"MR0,FFFF,", kept}));
    EXPECT_EQ(Answers(model, "MQ0,6,"), Lines({"MR0,6,", kept}));
  }
}

// A direct LCD download ("M ?," then "M$"): the panel gives its credit at
// once and after each <credit> lines, and answers the closing "MQ" by its
// "lcd=" key. Two lines "M:1,IL01,00," (byte sum 0x292 each).
TEST(DeviceTableTest, ADirectLcdDownloadRunsOnCreditAndAnswersTheSum) {
  const struct {
    const char* key;
    const char* close;
    Lines opening, second, answers;
  } rows[] = {
      {"", "MQ1,6,524,", {"MR1,FFFF,", "MR1,6,", "M#6,20,"}, {"MR1,6,"}, {"MR1,6,", "M#6,524,"}},
      {" lcd=2", "MQ1,6,524,", {"MR1,FFFF,", "MR1,6,", "M#6,2,"}, {"MR1,6,", "M#6,2,"}, {"MR1,6,", "M#6,524,"}},
      {" lcd=0", "MQ1,6,", {"MR1,FFFF,", "MR1,6,", "M#6,0,"}, {"MR1,6,"}, {"MR1,6,", "M#6,524,"}},
      {" lcd=20,echo", "MQ1,6,1234,", {"MR1,FFFF,", "MR1,6,", "M#6,20,"}, {"MR1,6,"}, {"MR1,6,", "M#6,1234,"}},
      {" lcd=20,BEEF", "MQ1,6,524,", {"MR1,FFFF,", "MR1,6,", "M#6,20,"}, {"MR1,6,"}, {"MR1,6,", "M#6,BEEF,"}},
      {" lcd=20,silent", "MQ1,6,524,", {"MR1,FFFF,", "MR1,6,", "M#6,20,"}, {"MR1,6,"}, {"MR1,6,"}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.key);
    CRouterModel model(1, 1);
    ASSERT_TRUE(model.Devices().AddLine(std::string("device 6 panel=0902,0,7,1,1,9,0") + r.key));
    Answers(model, "MP1,6,");  // the editor's address is known from here on
    Lines opening = Answers(model, "M ?,");
    for (const std::string& l : Answers(model, "M$1,6,")) opening.push_back(l);
    EXPECT_EQ(opening, r.opening);
    EXPECT_EQ(Answers(model, "M:1,IL01,00,"), Lines({"MR1,6,"}));
    EXPECT_EQ(Answers(model, "M:1,IL01,00,"), r.second);
    EXPECT_EQ(Answers(model, r.close), r.answers);
    std::vector<std::string> log, send;
    ASSERT_TRUE(model.Panels().Control("6 dump", log, send));
    EXPECT_EQ(log.size(), 2u);
  }
  // An "M$" that follows no "M ?," closes an LCD file as before.
  CRouterModel model(1, 1);
  ASSERT_TRUE(model.Devices().AddLine("device 6 panel=0902,0,7,1,1,9,0"));
  EXPECT_EQ(Answers(model, "M$1,6,"), Lines({"MR1,6,"}));
}

}  // namespace

// Every family honours every fault of its device: a Stravel frame, a
// Morvessa frame and an Altrivon frame answer nothing when silent, refuse
// the commands that have a status (access, file operations, the start of a
// configuration) and answer no query when refusing, and spoil the last
// field when malformed; what a frame at fault is set it still keeps.
TEST(DeviceTableTest, EveryFamilyHonoursEveryFault) {
  struct Row {
    const char* fault;
    const char* command;
    Lines answers;
  } rows[] = {
      {"none", "J:0,6,?,9,1", {"J:0,6,!,9,1"}},
      {"refuse", "J:0,6,?,9,1", {"J:0,6,!,9,0"}},
      {"refuse", "J:0,6,?,A,2", {"J:0,6,!,A,0"}},
      {"refuse", "J:0,6,?,3,1,1C,vflash:hardware.xml", {"J:0,6,!,3,1,1C,0"}},
      {"refuse", "J:0,6,?,5", {}},
      {"refuse", "J:0,6,?,4", {}},
      {"refuse", "I?V,B:6,E:6,T:10F", {}},
      {"silent", "J:0,6,?,9,1", {}},
      {"silent", "I?V,B:6,E:6,T:10F", {}},
      {"malformed", "J:0,6,?,9,1", {"J:0,6,!,9,Z!"}},
      {"malformed", "I?V,B:6,E:6,T:10F", {"I!V,6,10F,0,0,0,Z!"}},
      {"none", "E?x,1,40:I5", {"E!x,5,1,40,2"}},
      {"refuse", "E?x,1,40:I5", {}},
      {"silent", "E?x,1,40:I5", {}},
      {"malformed", "E?x,1,40:I5", {"E!x,5,1,40,Z!"}},
      {"none", "T,0,1,1,:,", {"T,0,1,2,!,1,0,"}},
      {"refuse", "T,0,1,1,:,", {"T,0,1,1,!,0,1,"}},
      {"refuse", "T,0,1,24,?,", {}},
      {"silent", "T,0,1,1,:,", {}},
      {"malformed", "T,0,1,24,?,", {"T,0,1,24,!,Z!,"}},
  };
  for (const Row& r : rows) {
    CRouterModel model(1, 1);
    ASSERT_TRUE(model.Devices().AddLine(std::string("device 6 family=stravel version=1.15 addresses=10.0.0.6 fault=") +
                                        r.fault));
    ASSERT_TRUE(model.Devices().AddLine(std::string("device 5 family=morvessa fault=") + r.fault));
    ASSERT_TRUE(model.Devices().AddLine("mparam 5 x 1 - 40 - 2"));
    ASSERT_TRUE(model.Devices().AddLine(std::string("device 1 type=0106 frame=2,8,30,1,0 fault=") + r.fault));
    ASSERT_TRUE(model.Devices().AddLine("altrivon 1 fw=0814"));
    EXPECT_EQ(Answers(model, r.command), r.answers) << r.fault << " " << r.command;
  }
  // A silent Stravel frame keeps the parameter it is set.
  CRouterModel model(1, 1);
  ASSERT_TRUE(model.Devices().AddLine("device 6 family=stravel fault=silent"));
  EXPECT_EQ(Answers(model, "E:g,0,6,1,2,3,1,1F"), Lines{});
  ASSERT_TRUE(model.Devices().AddLine("device 6 fault=none"));
  EXPECT_EQ(Answers(model, "E?g,0,6,1,2,3,1"), Lines({"E!g,0,6,1,2,3,1,1F"}));
}

// A Stravel frame answers its version query, "J" lines and module
// parameters in their exact forms, counts the refusals it was given, runs
// the firmware exchange, and prepares its upload files from "prepare".
TEST(DeviceTableTest, AStravelFrameAnswersItsChannel) {
  CRouterModel model(1, 1);
  const std::string files = testing::TempDir() + "/stravel-files";
  std::filesystem::remove_all(files);
  model.Files().SetRoot(files);
  ASSERT_TRUE(model.Devices().AddLine("device 5 family=stravel version=3.4 ftp=norvex,c2VjcmV0 "
                                      "addresses=10.0.0.5;10.0.1.5 access=refuse:2 firmware=fail net=10.0.0.5,10.0.0.1,255.0.0.0"));
  ASSERT_TRUE(model.Devices().AddLine("device 6 family=stravel version=1.15 notify=refuse"));
  ASSERT_TRUE(model.Devices().AddLine("sport 5 1 10.0.1.5,10.0.1.1,255.255.0.0,00:01:02:03:04:05,B"));
  ASSERT_FALSE(model.Devices().AddLine("sport 5 1 10.0.1.5,10.0.1.1"));
  // Starting values of module parameters; malformed lines are refused.
  ASSERT_TRUE(model.Devices().AddLine("param 5 2 3 10 1 4D2"));
  for (const char* bad : {"param 5 2 3 10 1", "param 5 2 3 10 1 4D2 7", "param 5 2 3 1G 1 4D2", "param 5 2 3 10 1 xyz"})
    EXPECT_FALSE(model.Devices().AddLine(bad)) << bad;
  model.PrepareDeviceFolders();
  for (const char* folder : {"vflash:", "ramfs2:", "ramfs2:TAR"})
    EXPECT_TRUE(std::filesystem::is_directory(files + "/5/" + folder)) << folder;
  std::filesystem::create_directories(files + "/5/prepare");
  std::ofstream(files + "/5/prepare/snapshot.xml") << "<SV-HW-CONFIG/>";
  struct Row {
    const char* command;
    Lines answers;
  } rows[] = {
      {"I?V,B:5,E:5,T:10F", {"I!V,5,10F,0,0,0,304"}},
      {"I?V,B:6,E:6,T:10F", {"I!V,6,10F,0,0,0,10F"}},
      {"I?V,B:5,E:6,T:10F", {}},
      {"J:0,5,?,3,1,1C,vflash:hardware.xml", {"J:0,5,!,3,1,1C,1"}},
      {"J:0,6,?,3,1,1,svmp.xml", {"J:0,6,!,3,1,0,2"}},
      {"J:0,5,?,3,1,91D,CURRENT", {"J:0,5,!,3,1,91D,1"}},
      {"J:0,5,?,3,2,91D,CURRENT", {"J:0,5,!,3,2,91D,1"}},
      {"J:0,5,?,3,1,1000,pkg.bin",
       {"J:0,5,!,3,1,1000,0", "J:0,5,!,6,1,0,0,0,Erasing", "J:0,5,!,6,1,0,0,4,Programming", "J:0,5,!,3,1,1000,2"}},
      {"J:0,5,!,C,1", {}},
      {"J:0,5,?,7,1", {"J:0,5,!,7,1"}},
      {"J:0,5,?,5", {"J:0,5,!,5,2,0,10.0.0.5", "J:0,5,!,5,2,0,10.0.1.5"}},
      {"J:0,6,?,5", {"J:0,6,!,5,0,0,"}},
      {"J:0,5,?,2,F,0.0.0.0,1",
       {"J:0,5,!,2,1,0,10.0.1.5,B", "J:0,5,!,2,2,0,10.0.1.1,B", "J:0,5,!,2,4,0,255.255.0.0,B",
        "J:0,5,!,2,8,0,00:01:02:03:04:05,B"}},
      {"J:0,5,?,2,F,0.0.0.0,0", {}},
      // Other forms get the device table's common answers.
      {"J:0,5,?,2,F", {"J:0,5,!,2,1,10.0.0.5", "J:0,5,!,2,2,10.0.0.1", "J:0,5,!,2,4,255.0.0.0"}},
      {"J:0,5,?,9,1", {"J:0,5,!,9,0"}},
      {"J:0,5,?,A,1", {"J:0,5,!,A,0"}},
      {"J:0,5,?,9,1", {"J:0,5,!,9,1"}},
      {"J:0,5,?,A,2", {"J:0,5,!,A,1"}},
      {"J:0,5,?,4", {"J:0,5,!,4,norvex,c2VjcmV0"}},
      {"E?g,0,5,1,2,3,1", {}},
      {"E:g,0,5,1,2,3,1,1F", {}},
      {"E?g,0,5,1,2,3,1", {"E!g,0,5,1,2,3,1,1F"}},
      {"E?g,0,6,1,2,3,1", {}},
      {"E?g,0,5,1,2,3", {}},
      // Answered from the starting value, then from what a set left.
      {"E?g,0,5,2,3,10,1", {"E!g,0,5,2,3,10,1,4D2"}},
      {"E:g,0,5,2,3,10,1,7", {}},
      {"E?g,0,5,2,3,10,1", {"E!g,0,5,2,3,10,1,7"}},
  };
  for (const Row& r : rows) EXPECT_EQ(Answers(model, r.command), r.answers) << r.command;
  // A frame that fails its first package installs the next; a silent one
  // takes the notice without a word.
  ASSERT_TRUE(model.Devices().AddLine("device 7 family=stravel firmware=fail:1"));
  ASSERT_TRUE(model.Devices().AddLine("device 8 family=stravel firmware=silent"));
  for (const char* last : {"J:0,7,!,3,1,1000,2", "J:0,7,!,3,1,1000,1"})
    EXPECT_EQ(Answers(model, "J:0,7,?,3,1,1000,sv-firmware.xml").back(), last);
  EXPECT_EQ(Answers(model, "J:0,8,?,3,1,1000,sv-firmware.xml"), Lines{});
  // 0x91D prepared the snapshot; the matrix and partition documents were
  // not in "prepare", so the frame holds none.
  EXPECT_TRUE(std::filesystem::is_regular_file(files + "/5/ramfs2:/snapshot.xml"));
  EXPECT_FALSE(std::filesystem::exists(files + "/5/ramfs2:/HWMatrix.xml"));
  EXPECT_FALSE(std::filesystem::exists(files + "/5/vflash:/partitions.xml"));
  std::filesystem::remove_all(files);
}
