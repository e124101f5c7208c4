// The key texts of the hand-edited panel files: function names, numbers
// counted from 1, the panel size words, level lists and the panel rules
// with their error lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/link/NX_CStringList.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_CommandString.h"
#include "editor/model/panels/NX_PanelKeyParser.h"
#include "editor/base/support/NX_EditorContextFixture.h"

namespace {

using Lines = std::vector<std::string>;

Lines LinesOf(const CNX_CStringList& list) {
  Lines lines;
  for (int i = 0; i < list.GetCount(); ++i) lines.emplace_back(static_cast<const char*>(*list.GetAt(i)));
  return lines;
}

// Sets up a parser with small known limits, an error list and a fixed context text, so that each
// expected line is that context followed by one message. The parser is built last because it reads
// the limits from the context when constructed.
class PanelKeyParserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last valid numbers are source 17 and destination 4; the table tries each of them and the
    // number just above.
    ctx.SetLogicalCounts(17, 4);
    // Salvo numbers in a key text count places in the list, not IDs: localsalvo,2 means the second
    // entry, whose ID is 30, and is kept as index 1.
    ctx.AddLocalSalvo(12, "A");
    ctx.AddLocalSalvo(30, "B");
    auto* pCommand = new CNX_CommandString;
    pCommand->SetHexText("0102");
    commands.Add(pCommand);
    // The list has to reach the context before the parser is built. With its single entry,
    // commandstring,1 is valid and commandstring,2 is not.
    ctx.SetCommandList(&commands);
    pParser = std::make_unique<CNX_PanelKeyParser>();  // takes the counts now
    pParser->SetErrorList(&errors);
    pParser->SetContext(" [Panel5ButnGroup2],\tButn3=x:\t");
  }
  void TearDown() override { errors.RemoveAll(); }

  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope{ctx};
  CNX_CommandList commands;
  CNX_CStringList errors;
  std::unique_ptr<CNX_PanelKeyParser> pParser;
};

TEST_F(PanelKeyParserTest, KeyTexts) {
  struct Case {
    const char* text;
    BOOL result;
    ButtonFunctionTriple key;
    const char* error;  // after the context; null for none
  };
  // Numbers are written from 1 and kept from 0, so source,17 becomes 16, except for breakaway,
  // whose number is kept as written. A single number out of range leaves the function code with
  // zero indexes, while an unknown name leaves the whole key zero.
  const Case cases[] = {
      {"source,17", TRUE, {1, 0, 16}, nullptr},
      {"SOURCE,18", FALSE, {1, 0, 0}, "Source Index Out of Range"},
      {"source,0", FALSE, {1, 0, 0}, "Source Index Out of Range"},
      {"JoyStickSource,2", TRUE, {17, 0, 1}, nullptr},
      {"statusonlysource,3", TRUE, {19, 0, 2}, nullptr},
      {"destination,4", TRUE, {2, 3, 0}, nullptr},
      {"destination,5", FALSE, {2, 0, 0}, "Destination Index Out of Range"},
      {"crosspoint,2,17", TRUE, {3, 1, 16}, nullptr},
      {"crosspoint,9,1", FALSE, {3, 8, 0}, "Destination Index Out of Range"},
      {"localsalvo,2", TRUE, {4, 1, 0}, nullptr},
      {"localsalvo,3", FALSE, {4, 0, 0}, "Salvo Index Out of Range"},
      {"globalsalvo,1", FALSE, {5, 0, 0}, "Button Function not Supported, Yet"},
      {"categoryindex,1", FALSE, {16, 0, 0}, "Button Function not Supported, Yet"},
      {"commandstring,1", TRUE, {6, 0, 0}, nullptr},
      {"commandstring,2", FALSE, {6, 0, 0}, "Command Index Out of Range"},
      {"breakaway,3", TRUE, {14, 3, 0}, nullptr},
      {"take", TRUE, {7, 0, 0}, nullptr},
      {"chop", TRUE, {39, 0, 0}, nullptr},
      {"panelstatus", TRUE, {13, 0, 0}, nullptr},
      {"swap,1,2", FALSE, {0, 0, 0}, "Invalid Button Function"},
      {"source 1", FALSE, {0, 0, 0}, "Invalid Button Function"},
      {"", FALSE, {0, 0, 0}, "Invalid Button Function"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    errors.RemoveAll();
    CString name;
    // Neither -5 nor the nines below occur in an expected key, so a number or field left unwritten
    // would show up as a mismatch.
    int nFirst = -5;
    int nSecond = -5;
    CNX_PanelKeyParser::SplitKeyText(c.text, name, nFirst, nSecond);
    ButtonFunctionTriple key{9, 9, 9};
    EXPECT_EQ(pParser->ParseKey(name, nFirst, nSecond, key), c.result);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(LinesOf(errors),
              c.error ? Lines{std::string(" [Panel5ButnGroup2],\tButn3=x:\t") + c.error} : Lines{});
  }

  // A crosspoint with both ends outside the database: both lines.
  errors.RemoveAll();
  ButtonFunctionTriple key;
  // Called directly with an upper-case name, without SplitKeyText. Destination 5 exceeds 4 and
  // source 18 exceeds 17, and the first error does not hide the second.
  EXPECT_FALSE(pParser->ParseKey("CROSSPOINT", 5, 18, key));
  EXPECT_EQ(LinesOf(errors).size(), 2u);
  // Without a list nothing is written, the result is the same.
  CNX_PanelKeyParser quiet;
  EXPECT_FALSE(quiet.ParseKey("SOURCE", 99, 0, key));
}

TEST_F(PanelKeyParserTest, StylesLevelsAndContexts) {
  int nModel = 0;
  EXPECT_TRUE(CNX_PanelKeyParser::LookupPanelStyle("16x8p", nModel));
  EXPECT_EQ(nModel, 8);
  // Case is ignored but blanks are not: a trailing blank makes the style unknown.
  EXPECT_FALSE(CNX_PanelKeyParser::LookupPanelStyle("16X8P ", nModel));
  EXPECT_FALSE(CNX_PanelKeyParser::LookupPanelStyle(" ", nModel));
  EXPECT_TRUE(CNX_PanelKeyParser::LookupPanelStyle("4X1P", nModel));
  EXPECT_EQ(nModel, 17);

  CNXBitFlag levels;
  // The leading function name is passed over. Levels 0, 2 and 15 give 1 + 4 + 0x8000 = 0x8005, and
  // 16, -1 and 99 are dropped without making the call fail.
  EXPECT_TRUE(CNX_PanelKeyParser::ParseLevels("BREAKAWAY,0,2,15,16,-1,99", levels));
  EXPECT_EQ(levels.Value(), 0x8005u);
  // The flag still holds 0x8005 from the call before; a list with no levels clears it.
  EXPECT_TRUE(CNX_PanelKeyParser::ParseLevels("BREAKAWAY", levels));
  EXPECT_EQ(levels.Value(), 0u);

  pParser->SetContext(std::string(150, 'c').c_str());
  EXPECT_EQ(pParser->GetContext().GetLength(), CNX_PanelKeyParser::kMaxContext);
}

TEST_F(PanelKeyParserTest, PanelRulesByMode) {
  struct Case {
    const char* name;
    int mode;
    std::vector<std::pair<int, int>> codesAt;  // (bank * 32 + position, code)
    BOOL result;
    Lines lines;
  };
  // Positions pack bank and place, so 40 is bank 1, place 8. The two Take cases put their keys in
  // different banks to show that the rule covers the whole panel.
  const Case cases[] = {
      {"one of each", 0, {{0, 7}, {32, 2}, {64, 1}, {65, 9}}, TRUE, {}},
      {"two Take keys, wild file", 0, {{0, 7}, {40, 7}, {32, 2}}, FALSE, {" ERROR:\t\tOnly One Take Key is Allowed"}},
      {"two Take keys, GPI file", 1, {{0, 7}, {40, 7}, {32, 2}}, FALSE, {" ERROR:\tOnly One Take Key is Allowed"}},
      {"Lock and Source without a destination", 1, {{0, 9}, {64, 1}}, FALSE,
       {" ERROR:\t1 Dest Key Required for Lock\\Prot", " ERROR:\t1 Destination Required for Source"}},
      {"two Enable, two Follow, two Status", 0, {{32, 2}, {1, 8}, {2, 8}, {3, 15}, {4, 15}, {5, 13}, {6, 13}},
       FALSE,
       {" ERROR:\t\tOnly One Enable Key is Allowed", " ERROR:\t\tOnly One Follow Key is Allowed",
        " ERROR:\t\tOnly One Status Key is Allowed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.RemoveAll();
    // The mode decides the layout of the error line: two tabs after ERROR: for mode 0 and one for
    // mode 1.
    pParser->SetMode(c.mode);
    // Zeroed for each case, so no key carries over from the one before.
    ButtonFunctionTriple keys[3][32] = {};
    for (auto [at, code] : c.codesAt) keys[at / 32][at % 32] = {code, 0, 0};
    EXPECT_EQ(pParser->CheckKeys(keys), c.result);
    // When several rules are broken, each adds its own line in a fixed order, regardless of where
    // the keys are.
    EXPECT_EQ(LinesOf(errors), c.lines);
  }
}

}  // namespace
