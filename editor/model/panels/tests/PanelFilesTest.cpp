// The hand-edited panel files beside the database: the GPI panel file
// (blocks by panel ID, contacts and auxiliary keys, the template a missing
// file is made from) and the wild panel file (sections by panel ID, the
// panel size words and the places of the key groups), with the error
// lines of each problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "editor/link/NX_CStringList.h"
#include "editor/link/NX_ErrorList.h"
#include "editor/model/panels/NXPhysicalPanel.h"
#include "editor/model/panels/NX_GPIOPanel.h"
#include "editor/model/panels/NX_GpiFileReader.h"
#include "editor/model/panels/NX_WildPanelReader.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "platform/core/Paths.h"
#include "platform/testing/TestEnv.h"

namespace {

using Lines = std::vector<std::string>;

// Copies the list into plain strings so that a whole set of error lines can be compared, order
// included, in one expectation.
Lines LinesOf(const CNX_CStringList& list) {
  Lines lines;
  for (int i = 0; i < list.GetCount(); ++i) lines.emplace_back(static_cast<const char*>(*list.GetAt(i)));
  return lines;
}

// Binary mode keeps the line ends and odd bytes exactly as the test gives them. The stream closes
// on return, so the text is on disk before a reader opens it.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Gives each test a temporary folder with a database path in it, plus a physical panel and an
// error list for the readers to fill. ReadGpi and ReadWild write a file beside that database and
// return the reader's result: 1 when the panel was read without a problem, 0 otherwise.
class PanelFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testenv::MakeTempDir("panelfiles");
    // The readers derive their file names from this path, which is why the helpers write test.gpi
    // and test.wld in the same folder.
    ctx.SetDatabasePath(dir + "/test.rdb");
    // Sets 20 sources and 10 destinations, so SOURCE,21 and destination,11 are the first numbers
    // out of range.
    ctx.SetLogicalCounts(20, 10);
    // This 7 shows up again as the second field of the PANELSTATUS and CHOP keys.
    ctx.SetPreference("StatusButnInterval", 7);
    // Held by pointer because it has to be built after the context is filled; a plain member would
    // be constructed before SetUp runs.
    pPhysical = std::make_unique<CNXPhysicalPanel>(ctx);  // takes the counts now
  }
  void TearDown() override { errors.RemoveAll(); }

  // Reads panel nId of the GPI file holding the text.
  int ReadGpi(const std::string& text, int nId) {
    // The file is overwritten on each call, so a test can read several texts in turn without
    // cleaning up.
    WriteText(dir + "/test.gpi", text);
    errors.RemoveAll();
    CNX_GpiFileReader reader(physical(), nId);
    reader.SetErrorList(&errors);
    return reader.ReadPanel();
  }
  int ReadWild(const std::string& text, int nId) {
    WriteText(dir + "/test.wld", text);
    errors.RemoveAll();
    // Clears the keys and name left by an earlier read; ReadGpi makes no such call before its
    // reader runs.
    physical().Reset();
    CNX_WildPanelReader reader(physical(), nId);
    reader.SetErrorList(&errors);
    return reader.ReadPanel();
  }

  std::string dir;
  CNX_EditorContextFixture ctx;
  // Must follow ctx, since members are built in order of declaration and the scope needs a
  // finished context.
  CNX_EditorContextScope scope{ctx};
  std::unique_ptr<CNXPhysicalPanel> pPhysical;
  CNXPhysicalPanel& physical() { return *pPhysical; }
  CNX_CStringList errors;
};

TEST_F(PanelFilesTest, GpiBlocksContactsAndNames) {
  // Mixes upper and lower case, indentation and a CR before one line end, all of which the reader
  // has to accept.
  const std::string block5 =
      "BEGINGPI\n"
      "  panelid=5\n"
      "panelname=studio 1\r\n"
      "ValidLevels=0,2\n"
      "Contact33=SOURCE,1\n"
      "Contact1=DESTINATION,2\n"
      "Contact2=PANELSTATUS\n"
      "Contact3=BREAKAWAY,1,3\n"
      "Aux2=TAKE\n"
      "EndGPI\n";
  // Panel 3's block comes first and breaks the one-Take rule. Reading panel 5 still succeeds with
  // no error line, so the rules are applied only to the block asked for.
  EXPECT_EQ(ReadGpi("BEGINGPI\nPanelID=3\nContact1=TAKE\nContact2=TAKE\nEndGPI\n" + block5, 5), 1);
  EXPECT_EQ(LinesOf(errors), Lines{});
  // Contacts 1 to 32 fill bank 2 and 33 to 64 fill bank 1, so Contact33 is bank 1, position 0.
  // Numbers in the file count from 1 and are kept from 0: SOURCE,1 becomes source 0.
  EXPECT_EQ(physical().GetKey(1, 0), (ButtonFunctionTriple{1, 0, 0}));
  EXPECT_EQ(physical().GetKey(2, 0), (ButtonFunctionTriple{2, 1, 0}));
  EXPECT_EQ(physical().GetKey(2, 1), (ButtonFunctionTriple{13, 7, 0}));
  // The breakaway levels are kept as a bit mask: levels 1 and 3 give 2 + 8 = 0xA.
  EXPECT_EQ(physical().GetKey(2, 2), (ButtonFunctionTriple{14, 0xA, 0}));
  // Auxiliary keys go to bank 0, so Aux2 is position 1.
  EXPECT_EQ(physical().GetKey(0, 1), (ButtonFunctionTriple{7, 0, 0}));
  // The name is converted to upper case and loses the CR that ended its line.
  EXPECT_STREQ(physical().GetPanelName(), "STUDIO 1");

  // Panel 4 has no block; panel 3's two Take keys are its own business.
  EXPECT_EQ(ReadGpi("BEGINGPI\nPanelID=3\nEndGPI\n" + block5, 4), 0);
  EXPECT_EQ(LinesOf(errors), Lines{"\t\tPanel Definition not Found!"});
}

TEST_F(PanelFilesTest, GpiErrorLines) {
  struct Case {
    const char* name;
    std::string body;  // the lines of panel 5's block
    Lines lines;
  };
  // The first line is 17 + 200 + 1 = 218 characters long. If its tail swallowed the next line,
  // Contact33 would be lost and the source would be reported as having no destination.
  const std::string longLine = "Contact1=SOURCE,1" + std::string(200, ' ') + "X\nContact33=DESTINATION,1\n";
  // A key's error line repeats its text in upper case, while a broken panel rule is reported
  // without one. SOURCE,21 yields only its range error, with no second line about the destination
  // that is also absent.
  const Case cases[] = {
      {"contact 65", "Contact65=TAKE\n", {"\tCONTACT65=TAKE\tContact Index Out of Range"}},
      {"contact 0", "Contact0=TAKE\n", {"\tCONTACT0=TAKE\tContact Index Out of Range"}},
      {"aux 3", "Aux3=TAKE\n", {"\tAUX3=TAKE\tAux Index Out of Range"}},
      {"a 16-character name", "PanelName=ABCDEFGHIJKLMNOP\n",
       {"\tPANELNAME=ABCDEFGHIJKLMNOP\tPanel Name Too Long"}},
      {"a source beyond the database", "Contact1=SOURCE,21\n", {"\tCONTACT1=SOURCE,21\tSource Index Out of Range"}},
      {"a huge number", "Contact1=SOURCE,99999999999\n",
       {"\tCONTACT1=SOURCE,99999999999\tSource Index Out of Range"}},
      {"an unknown function", "Aux1=FLY\n", {"\tAUX1=FLY\tInvalid Button Function"}},
      {"binary bytes", "Contact1=\x01\xff\x7f,1\n", {"\tCONTACT1=\x01\xff\x7f,1\tInvalid Button Function"}},
      {"two Take keys", "Contact33=DESTINATION,1\nAux1=TAKE\nContact2=TAKE\n",
       {" ERROR:\tOnly One Take Key is Allowed"}},
      {"a source without a destination", "Contact1=SOURCE,1\n", {" ERROR:\t1 Destination Required for Source"}},
      {"a long line: its rest is skipped, the next line is read", longLine, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case with no expected lines must read as 1; any error line makes the result 0.
    EXPECT_EQ(ReadGpi("BEGINGPI\nPanelID=5\n" + c.body + "EndGPI\n", 5), c.lines.empty() ? 1 : 0);
    EXPECT_EQ(LinesOf(errors), c.lines);
  }

  // The name is left empty when it is too long.
  ReadGpi("BEGINGPI\nPanelID=5\nPanelName=ABCDEFGHIJKLMNOP\nEndGPI\n", 5);
  EXPECT_STREQ(physical().GetPanelName(), "");
  // Blanks around the equals sign: the block keeps no ID and is skipped.
  EXPECT_EQ(ReadGpi("BEGINGPI\nPanelID = 5\nEndGPI\n", 5), 0);
  EXPECT_EQ(LinesOf(errors), Lines{"\t\tPanel Definition not Found!"});
  // A block start with a trailing blank starts nothing.
  EXPECT_EQ(ReadGpi("BEGINGPI \nPanelID=5\nEndGPI\n", 5), 0);
  EXPECT_EQ(LinesOf(errors), Lines{"\t\tPanel Definition not Found!"});
  // An empty file.
  EXPECT_EQ(ReadGpi("", 5), 0);
  EXPECT_EQ(LinesOf(errors), Lines{"\t\tPanel Definition not Found!"});
}

TEST_F(PanelFilesTest, AMissingGpiFileIsMadeFromTheTemplate) {
  ctx.SetProgramFolder(static_cast<const char*>(GetProgramDir()));
  const std::string path = dir + "/test.gpi";
  ASSERT_FALSE(std::filesystem::exists(path));
  // The GPI file does not exist yet. The path is known from construction, but the checks below
  // show the file itself in place only after ReadPanel.
  CNX_GpiFileReader reader(physical(), 1);
  reader.SetErrorList(&errors);
  EXPECT_STREQ(reader.GetFilePath(), path.c_str());
  // The result is still 0: the copied template has no block for panel 1, so making the file does
  // not make the panel.
  EXPECT_EQ(reader.ReadPanel(), 0);
  EXPECT_EQ(LinesOf(errors), Lines{"\t\tPanel Definition not Found!"});
  ASSERT_TRUE(std::filesystem::exists(path));
  // Equal sizes stand as evidence that the new file is a copy of the template.
  EXPECT_EQ(std::filesystem::file_size(path),
            std::filesystem::file_size(static_cast<const char*>(GetProgramDir() + "/untitled.GPI")));

  // Without the template the open fails and the user is told.
  std::filesystem::remove(path);
  // The file made above is removed first, otherwise the reader would open it and never need the
  // template.
  ctx.SetProgramFolder(dir + "/nowhere");
  CNX_GpiFileReader lost(physical(), 1);
  lost.SetErrorList(&errors);
  EXPECT_EQ(lost.ReadPanel(), 0);
  // The failed open goes to the user as a message through the context and names the path that was
  // looked for.
  ASSERT_EQ(ctx.Messages().size(), 1u);
  EXPECT_EQ(ctx.Messages()[0].text, "The GPI file " + path + " was not found!");
}

// A database copied from Windows or saved by Save As ("<db>.GPI") keeps
// its panel files under other spellings: each is read whatever its case.
TEST_F(PanelFilesTest, PanelFilesAreFoundWhateverTheirCase) {
  const std::string gpi =
      "BEGINGPI\nPanelID=5\nValidLevels=0,2\nContact33=SOURCE,1\nContact1=DESTINATION,2\nAux2=TAKE\nEndGPI\n";
  const std::string wild =
      "[Panel5Defn]\nPanelStyle=16X16P\nPanelName=STUDIO\nValidLevels=0,3\n"
      "[Panel5ButnGroup1]\nButn1=chop\nButn2=take\n"
      "[Panel5ButnGroup2]\nButn1=destination,1\nButn2=none\nButn3=source,17\n";
  // Each spelling is removed at the end of its pass, so that just one candidate is in the folder
  // when the next reader searches.
  for (const char* spelling : {"test.GPI", "TEST.gpi", "Test.Gpi"}) {
    SCOPED_TRACE(spelling);
    WriteText(dir + "/" + spelling, gpi);
    errors.RemoveAll();
    CNX_GpiFileReader reader(physical(), 5);
    reader.SetErrorList(&errors);
    // The reader reports the spelling found on disk, not the one built from the database name.
    EXPECT_EQ(std::string(reader.GetFilePath()), dir + "/" + spelling);
    EXPECT_EQ(reader.ReadPanel(), 1);
    EXPECT_EQ(LinesOf(errors), Lines{});
    std::filesystem::remove(dir + "/" + spelling);
  }
  for (const char* spelling : {"test.WLD", "TEST.wld"}) {
    SCOPED_TRACE(spelling);
    WriteText(dir + "/" + spelling, wild);
    errors.RemoveAll();
    // The panel still holds the keys of the GPI passes, so it is reset before each wild read.
    physical().Reset();
    CNX_WildPanelReader reader(physical(), 5);
    reader.SetErrorList(&errors);
    EXPECT_EQ(reader.ReadPanel(), 1);
    EXPECT_EQ(LinesOf(errors), Lines{});
    std::filesystem::remove(dir + "/" + spelling);
  }
  // With no GPI file at all, the template is found under another spelling.
  const std::string program = dir + "/program";
  std::filesystem::create_directories(program);
  WriteText(program + "/UNTITLED.gpi", gpi);
  ctx.SetProgramFolder(program.c_str());
  errors.RemoveAll();
  CNX_GpiFileReader fresh(physical(), 5);
  fresh.SetErrorList(&errors);
  // This template does hold panel 5, so one call makes the file from it and reads the panel
  // successfully.
  EXPECT_EQ(fresh.ReadPanel(), 1);
  // The copy takes the database's name with a lower-case extension, whatever the spelling of the
  // template.
  EXPECT_TRUE(std::filesystem::exists(dir + "/test.gpi"));
  EXPECT_TRUE(ctx.Messages().empty());
}

TEST_F(PanelFilesTest, GpioPanelReadsItsBlock) {
  WriteText(dir + "/test.gpi", "BEGINGPI\nPanelID=9\nContact33=DESTINATION,1\nContact1=SOURCE,2\nEndGPI\n");
  CNX_GPIOPanel panel;
  panel.ChangeGPIModel(21);
  panel.SetPanelId(9);
  CNX_ErrorList records;
  EXPECT_TRUE(panel.CheckConfiguration(records));
  EXPECT_TRUE(panel.CheckAllPages(records));
  EXPECT_EQ(records.GetCount(), 0);
  EXPECT_GT(panel.GetDownloadStepCount(), 0);
  const int nCrc = panel.ComputeConfigurationCRC();
  // Negative results mean failure, as the -2 below shows, so this comes before the value is
  // compared.
  EXPECT_GE(nCrc, 0);
  // Builds the same panel a second way, loading the block into a separate physical panel. The long
  // key records must be switched on before loading for its CRC, cut to 16 bits, to match the one
  // the GPIO panel computes itself.
  CNXPhysicalPanel same(ctx);
  same.SetLongKeyRecords(TRUE);
  ASSERT_EQ(panel.LoadGpiFile(same, nullptr), 1);
  EXPECT_EQ(nCrc, static_cast<int>(same.ComputeCrc() & 0xFFFF));

  // Panel 10 has no block in the file. The check fails without adding an error record, and both
  // the step count and the CRC return -2.
  panel.SetPanelId(10);
  EXPECT_FALSE(panel.CheckConfiguration(records));
  EXPECT_EQ(records.GetCount(), 0);
  EXPECT_EQ(panel.GetDownloadStepCount(), -2);
  EXPECT_EQ(panel.ComputeConfigurationCRC(), -2);
}

TEST_F(PanelFilesTest, WildSectionsAndKeyPlaces) {
  EXPECT_EQ(ReadWild("[Panel5Defn]\nPanelStyle=16X16P\nPanelName=STUDIO\nValidLevels=0,3\n"
                     "[Panel5ButnGroup1]\nButn1=chop\nButn2=take\n"
                     "[Panel5ButnGroup2]\nButn1=destination,1\nButn2=none\nButn3=source,17\n",
                     5),
            1);
  EXPECT_EQ(LinesOf(errors), Lines{});
  EXPECT_EQ(physical().GetPanelModel(), 6);
  EXPECT_STREQ(physical().GetPanelName(), "STUDIO");
  // Group 1 lands in bank 0 and group 2 in bank 2, each from position 0. The 7 is the status
  // interval set in SetUp.
  EXPECT_EQ(physical().GetKey(0, 0), (ButtonFunctionTriple{39, 7, 0}));
  EXPECT_EQ(physical().GetKey(0, 1), (ButtonFunctionTriple{7, 0, 0}));
  EXPECT_EQ(physical().GetKey(2, 0), (ButtonFunctionTriple{2, 0, 0}));
  // Button 3 of the group is position 2, and source 17 is kept as 16.
  EXPECT_EQ(physical().GetKey(2, 2), (ButtonFunctionTriple{1, 0, 16}));

  // A 16X8P panel lists its 8 destination keys, then its 16 source keys
  // from position 16 on; a group ends at its first missing key.
  EXPECT_EQ(ReadWild("[Panel6Defn]\nPanelStyle=16x8p\n[Panel6ButnGroup2]\nButn1=destination,2\nButn9=source,3\n"
                     "Butn10=source,4\n",
                     6),
            1);
  EXPECT_EQ(physical().GetPanelModel(), 8);
  EXPECT_EQ(physical().GetKey(2, 0), (ButtonFunctionTriple{2, 1, 0}));
  // Butn9 would belong at position 16, but Butn2 is missing and ends the group there, so this key
  // is never filled.
  EXPECT_EQ(physical().GetKey(2, 16).code, 0);
  int nBank = 0;
  int nPosition = 0;
  // The arguments are the panel model, the group and the key, both counted from 0: group 2, button
  // 9 of model 8 goes to bank 2, position 16, just past the eight destinations.
  CNX_WildPanelReader::GetGroupPlace(8, 1, 8, nBank, nPosition);
  EXPECT_EQ(nBank, 2);
  EXPECT_EQ(nPosition, 16);
  // The bank depends on the model as well: the second group of model 4 goes to bank 1.
  CNX_WildPanelReader::GetGroupPlace(4, 1, 3, nBank, nPosition);
  EXPECT_EQ(nBank, 1);
  EXPECT_EQ(nPosition, 3);
  CNX_WildPanelReader::GetGroupPlace(14, 1, 7, nBank, nPosition);
  EXPECT_EQ(nPosition, 18);
}

TEST_F(PanelFilesTest, WildErrorLines) {
  struct Case {
    const char* name;
    std::string text;  // panel 5's sections
    Lines lines;
  };
  // A wild file's error line names the section, then the key with its value, then the problem.
  // Unlike a single bad style, bad keys do not stop the reading, so a crosspoint with two bad ends
  // adds two lines and the keys after it are still checked. In the long value, two binary bytes
  // and 125 letters make the 127 characters read; cutting the context to 100 also drops the colon
  // and tab, so the message follows the letters directly.
  const Case cases[] = {
      // The blank default loses its blank, as the profile functions have it.
      {"no file at all", "", {" [Panel5Defn],\tPanelStyle=\tUnrecognized Panel Style"}},
      {"a style with a trailing blank", "[Panel5Defn]\nPanelStyle=\"16X8P \"\n",
       {" [Panel5Defn],\tPanelStyle=16X8P \tUnrecognized Panel Style"}},
      {"a global salvo", "[Panel5Defn]\nPanelStyle=4X4P\n[Panel5ButnGroup2]\nButn1=destination,1\nButn2=globalsalvo,1\n",
       {" [Panel5ButnGroup2],\tButn2=globalsalvo,1:\tButton Function not Supported, Yet"}},
      {"two Take keys", "[Panel5Defn]\nPanelStyle=4X4P\n[Panel5ButnGroup1]\nButn1=take\nButn2=take\n"
                        "[Panel5ButnGroup2]\nButn1=destination,1\n",
       {" ERROR:\t\tOnly One Take Key is Allowed"}},
      {"every bad key is listed", "[Panel5Defn]\nPanelStyle=4X1P\n[Panel5ButnGroup2]\nButn1=destination,11\n"
                                  "Butn2=crosspoint,0,0\nButn3=localsalvo,1\nButn4=fly\n",
       {" [Panel5ButnGroup2],\tButn1=destination,11:\tDestination Index Out of Range",
        " [Panel5ButnGroup2],\tButn2=crosspoint,0,0:\tDestination Index Out of Range",
        " [Panel5ButnGroup2],\tButn2=crosspoint,0,0:\tSource Index Out of Range",
        " [Panel5ButnGroup2],\tButn3=localsalvo,1:\tSalvo Index Out of Range",
        " [Panel5ButnGroup2],\tButn4=fly:\tInvalid Button Function"}},
      {"binary bytes and a long value", "[Panel5Defn]\nPanelStyle=4X4P\n[Panel5ButnGroup2]\nButn1=destination,1\n"
                                        "Butn2=\x01\xfe" + std::string(300, 'S') + "\n",
       // the value is read up to 127 characters, the context kept up to 100
       {(" [Panel5ButnGroup2],\tButn2=\x01\xfe" + std::string(125, 'S')).substr(0, 100) +
        "Invalid Button Function"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadWild(c.text, 5), 0);
    // The comparison covers the order too: problems are listed in button order, and for a
    // crosspoint the destination comes before the source.
    EXPECT_EQ(LinesOf(errors), c.lines);
  }
}

}  // namespace
