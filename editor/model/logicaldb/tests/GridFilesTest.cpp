// The two small files of the logical grids: the status names grid's layout
// ("statname.prf") and a logical grid's view files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/model/logicaldb/NX_EditStatusNamesPreferences.h"
#include "editor/model/logicaldb/NX_GridViewFile.h"
#include "editor/model/logicaldb/tests/LogicalDbTestSupport.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"

namespace {

using ldbtest::LoadWords;
using ldbtest::StoreWords;

// A file that cannot be opened reads as an empty string, so the comparison in the test fails, not
// this helper.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary and closes at the end of the statement, so the bytes are in the file
// before the test reads it.
void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The record is 24 words: the schema, five sizes, the column count, 16 widths and the note flag.
// The row height follows the system's icon height, so it is computed here and not written as a
// number.
std::vector<WORD> DefaultWords() {
  std::vector<WORD> words{1, 20, 20, 20, static_cast<WORD>(GetSystemMetrics(SM_CYICON) + 2), 40, 16};
  words.insert(words.end(), 16, 75);
  words.push_back(1);
  return words;
}

// Low byte first whatever the host's own order: 300, which is 0x012C, becomes 2C 01.
std::string Bytes(const std::vector<WORD>& words) {
  std::string bytes;
  for (WORD w : words) {
    bytes.push_back(static_cast<char>(w & 0xFF));
    bytes.push_back(static_cast<char>(w >> 8));
  }
  return bytes;
}

TEST(StatusNamesPreferences, TheFileIsTheRecordAndReadsBackByteForByte) {
  const std::string dir = testenv::MakeTempDir("statname");
  const std::string path = dir + "/statname.prf";
  CNX_EditStatusNamesPreferences prefs;
  EXPECT_EQ(StoreWords(prefs), DefaultWords());

  // Each size gets a value of its own, so two fields stored in each other's place would show in
  // the bytes.
  prefs.SetSideHeadingColumnWidth(33);
  prefs.SetTopHeadingHeight(44);
  prefs.SetDefaultRowHeight(55);
  prefs.SetSideHeadingWidth(66);
  for (int c = 0; c < 16; ++c) prefs.SetColumnWidth(c, 50 + c);
  prefs.SetShowNote(FALSE);
  ASSERT_TRUE(prefs.WriteFile(path.c_str()));
  // The third word is not set above and keeps its default of 20.
  std::vector<WORD> expected{1, 33, 20, 44, 55, 66, 16};
  for (int c = 0; c < 16; ++c) expected.push_back(static_cast<WORD>(50 + c));
  expected.push_back(0);
  const std::string written = ReadAll(path);
  EXPECT_EQ(written, Bytes(expected));

  CNX_EditStatusNamesPreferences read;
  ASSERT_TRUE(read.ReadFile(path.c_str()));
  EXPECT_TRUE(read == prefs);
  // Writing what was read over the same file shows that nothing was lost or altered on the way in.
  ASSERT_TRUE(read.WriteFile(path.c_str()));
  EXPECT_EQ(ReadAll(path), written);
}

TEST(StatusNamesPreferences, MissingOrDamagedFilesKeepTheDefaults) {
  const std::string dir = testenv::MakeTempDir("statname");
  // Correct apart from its 17 columns, one more than the object keeps, so the column count alone
  // causes the refusal.
  std::vector<WORD> tooMany{1, 33, 20, 44, 55, 66, 17};
  tooMany.insert(tooMany.end(), 17, 99);
  tooMany.push_back(0);
  std::vector<WORD> fewer{1, 33, 20, 44, 55, 66, 2, 90, 91, 0};
  struct Case {
    const char* name;
    std::string bytes;  // empty: no file
    bool read;
    bool defaults;
  };
  // The read flag and the contents are separate results: a record with another schema or too many
  // columns still reports success but leaves the defaults, while a missing or short file reports
  // failure.
  const Case cases[] = {
      {"missing", "", false, true},
      {"another schema", Bytes({2, 33, 20, 44, 55, 66, 16}), true, true},
      {"more columns than kept", Bytes(tooMany), true, true},
      {"cut short", Bytes({1, 33, 20, 44, 55}), false, true},
      {"two columns", Bytes(fewer), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + "/" + c.name + ".prf";
    if (!c.bytes.empty()) WriteAll(path, c.bytes);
    CNX_EditStatusNamesPreferences prefs;
    EXPECT_EQ(prefs.ReadFile(path.c_str()), c.read ? TRUE : FALSE);
    if (c.defaults) {
      EXPECT_TRUE(prefs == CNX_EditStatusNamesPreferences());
    } else {
      EXPECT_EQ(prefs.GetColumnCount(), 2);
      EXPECT_EQ(prefs.GetColumnWidth(1), 91);
      // Column 2 lies past the two columns read and gives 0, not the default width of 75.
      EXPECT_EQ(prefs.GetColumnWidth(2), 0);
      EXPECT_EQ(prefs.GetSideHeadingWidth(), 66);
      EXPECT_FALSE(prefs.GetShowNote());
    }
  }
  // Reading the words of a refused record leaves an edited object as it was.
  CNX_EditStatusNamesPreferences edited;
  edited.SetTopHeadingHeight(61);
  // The 2 * 18 bytes match the 18 words behind the column count, which are 17 widths and the note
  // flag.
  EXPECT_EQ(LoadWords(edited, tooMany), 2 * 18);
  EXPECT_EQ(edited.GetTopHeadingHeight(), 61);
}

CNX_GridViewFile SampleView() {
  CNX_GridViewFile view;
  view.m_nSideHeadingWidth = 40;
  view.m_nRowHeight = 34;
  view.m_nTopHeadingHeight = 114;
  view.m_nTopHeadingRow1 = 20;
  view.m_nTopHeadingRow2 = 47;
  view.m_nNameWidth = 120;
  view.m_nIconWidth = 70;
  view.m_nColumns = 5;
  // Three widths go with five columns because the file's width lines start at column 2: they are
  // for columns 2, 3 and 4.
  view.m_columnWidths = {75, 25, 0};
  return view;
}

TEST(GridViewFile, OneLinePerValueInTheFixedOrder) {
  const CNX_GridViewFile view = SampleView();
  EXPECT_STREQ(view.Format(),
               "SideHeadingWidth = 40\n"
               "SideHeadingHeight = 34\n"
               "TotalTopHeadingHeight = 114\n"
               "TopHeadingHeightRow1 = 20\n"
               "TopHeadingHeightRow2 = 47\n"
               "NameColumnWidth = 120\n"
               "IconColumnWidth = 70\n"
               "Number of Columns = 5\n"
               "ColumnWidth(2) = 75\n"
               "ColumnWidth(3) = 25\n"
               "ColumnWidth(4) = 0\n");
  const std::string path = testenv::MakeTempDir("view") + "/db.dgs";
  ASSERT_TRUE(view.WriteFile(path.c_str()));
  CNX_GridViewFile read;
  ASSERT_TRUE(read.ReadFile(path.c_str()));
  EXPECT_TRUE(read.IsComplete());
  // The seven are the values before the "Number of Columns" line, which is not counted among them.
  EXPECT_EQ(read.GetHeadingValuesRead(), 7);
  // Comparing the two texts covers every value the file holds, the widths included.
  EXPECT_STREQ(read.Format(), view.Format());
  EXPECT_FALSE(read.ReadFile((path + "x").c_str()));
}

TEST(GridViewFile, ALineThatDoesNotReadEndsTheReading) {
  const std::string good = std::string(SampleView().Format().GetString());
  // If the text to replace is not found, std::string::replace throws for the position, so a case
  // that no longer fits the format cannot pass unnoticed.
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    const char* name;
    std::string text;
    int headingValues;
    bool complete;
  };
  // The expected number is how many heading values stand before the bad line: TopHeadingHeightRow2
  // is the fifth, so spoiling it leaves 4. Faults in the column lines come after all seven.
  const Case cases[] = {
      {"as written", good, 7, true},
      {"other blanks and carriage returns", replace("NameColumnWidth = 120\n", "  NameColumnWidth\t=120 \r\n"), 7, true},
      {"no equals sign", replace("TopHeadingHeightRow2 = 47", "TopHeadingHeightRow2 47"), 4, false},
      {"another word", replace("SideHeadingHeight", "RowHeight"), 1, false},
      {"a negative height", replace("TotalTopHeadingHeight = 114", "TotalTopHeadingHeight = -114"), 2, false},
      {"a giant width", replace("IconColumnWidth = 70", "IconColumnWidth = 99999999"), 6, false},
      {"a column out of order", replace("ColumnWidth(3)", "ColumnWidth(7)"), 7, false},
      {"fewer column lines", replace("ColumnWidth(4) = 0\n", ""), 7, false},
      {"too many columns", replace("Number of Columns = 5", "Number of Columns = 300"), 7, false},
      {"empty", "", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CNX_GridViewFile view;
    EXPECT_EQ(view.Parse(c.text.data(), c.text.size()), c.complete ? TRUE : FALSE);
    EXPECT_EQ(view.GetHeadingValuesRead(), c.headingValues);
    EXPECT_EQ(view.IsComplete(), c.complete ? TRUE : FALSE);
    if (!c.complete) {
      // Widths are kept all or none: with ColumnWidth(7) in place of ColumnWidth(3), the good line
      // for column 2 before it leaves nothing behind either.
      EXPECT_TRUE(view.m_columnWidths.empty());
    }
  }
}

}  // namespace
