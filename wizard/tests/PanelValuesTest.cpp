/*
 * Checks how panel values are turned into text and back: integers, colours as triples and as
 * hexadecimal numbers, and the folder and file name that together give a database path. Most tests
 * run a table of cases through one function and compare its result and its outputs. The outputs
 * are filled beforehand with recognisable values, which tells an output left alone from one that
 * was written. The path tests join the parts again after splitting or resolving, so these
 * functions have to agree with each other.
 */
#include "wizard/PanelValues.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "platform/core/LocalPath.h"

namespace {

// `value` is what the variable must hold after the call; in rows that do not parse it is the 77
// set beforehand.
struct IntCase {
  const char* text;
  bool parsed;
  int value;
};

TEST(PanelValuesTest, IntegersReadDecimalAndHexadecimal) {
  // The two notations overflow differently. Hexadecimal keeps the low 32 bits, so `0xFFFFFFFF` is
  // -1 and `0x123456789` becomes 0x23456789, while decimal stops at the limits of int. Text after
  // the digits is ignored, and a bare `0x` counts as zero.
  const IntCase cases[] = {
      {"12", true, 12},
      {"-5", true, -5},
      {"  42abc", true, 42},
      {"+7", true, 7},
      {"0x0000FF00", true, 0x0000FF00},
      {"0X1f", true, 31},
      {"0x005C5C5C", true, 0x005C5C5C},
      {"0xFFFFFFFF", true, -1},
      {"0x123456789", true, 0x23456789},  // low 32 bits
      {"0x", true, 0},
      {"99999999999", true, INT_MAX},
      {"-99999999999", true, INT_MIN},
      {"-2147483648", true, INT_MIN},
      {"abc", false, 77},
      {"", false, 77},
      {"-", false, 77},
  };
  for (const IntCase& c : cases) {
    int value = 77;
    EXPECT_EQ(ParsePanelInt(c.text, value) != FALSE, c.parsed) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  int value = 5;
  EXPECT_FALSE(ParsePanelInt(nullptr, value));
  EXPECT_EQ(value, 5);
}

TEST(PanelValuesTest, ColourTripleKeepsLowBitsAndMissingParts) {
  EXPECT_STREQ(FormatColorTriple(RGB(255, 0, 0)), "255,0,0");
  EXPECT_STREQ(FormatColorTriple(RGB(255, 255, 0)), "255,255,0");
  EXPECT_STREQ(FormatColorTriple(RGB(1, 2, 3)), "1,2,3");

  struct Case {
    const char* text;
    // The number of parts read, from 0 to 3; reading stops at the first part or separator that
    // does not fit.
    int parsed;
    COLORREF result;
  } cases[] = {
      {"1,2,3", 3, RGB(1, 2, 3)},
      {"256,-1,512", 3, RGB(0, 255, 0)},  // low 8 bits each
      {" 10, 20,30", 3, RGB(10, 20, 30)},
      {"10", 1, RGB(10, 200, 250)},        // the rest keeps its value
      {"10,20", 2, RGB(10, 20, 250)},
      {"10;20;30", 1, RGB(10, 200, 250)},
      {"", 0, RGB(100, 200, 250)},
      {"red", 0, RGB(100, 200, 250)},
  };
  for (const Case& c : cases) {
    // Three different start values reveal which parts were replaced. `256,-1,512` keeps the low
    // eight bits of each number and gives 0, 255 and 0, whereas `10;20;30` ends at the semicolon
    // and changes red only.
    COLORREF color = RGB(100, 200, 250);
    EXPECT_EQ(ParseColorTriple(c.text, color), c.parsed) << c.text;
    EXPECT_EQ(color, c.result) << c.text;
  }
}

// Red sits in the lowest byte and blue in the third, so pure red is `0x000000FF`. The text must
// also read back through ParsePanelInt to the same colour.
TEST(PanelValuesTest, ColourHexIsTheWindowsLayout) {
  EXPECT_STREQ(FormatColorHex(RGB(0, 255, 0)), "0x0000FF00");
  EXPECT_STREQ(FormatColorHex(RGB(255, 0, 0)), "0x000000FF");
  EXPECT_STREQ(FormatColorHex(0x005C5C5C), "0x005C5C5C");
  int value = 0;
  ASSERT_TRUE(ParsePanelInt(FormatColorHex(RGB(12, 34, 56)), value));
  EXPECT_EQ(static_cast<COLORREF>(value), RGB(12, 34, 56));
}

TEST(PanelValuesTest, DatabasePathSplitsAtTheLastSeparatorOfEitherKind) {
  struct Case {
    const char* path;
    const char* folder;
    const char* fileName;
    const char* joined;  // what a reader of a panel file in /p makes of the two keys again
  } cases[] = {
      // A Windows drive path is kept as written but names nothing here.
      {"C:\\Router\\Data\\Studio.da4", "C:\\Router\\Data", "Studio.da4", ""},
      {"/home/op/data/Studio.da4", "/home/op/data", "Studio.da4", "/home/op/data/Studio.da4"},
      {"/home/op\\mixed\\Studio.da4", "/home/op\\mixed", "Studio.da4", "/home/op/mixed/Studio.da4"},
      {"C:\\Data/Studio.da4", "C:\\Data", "Studio.da4", ""},
      // A bare name lies beside the panel file.
      {"Studio.da4", "", "Studio.da4", "/p/Studio.da4"},
      {"/Studio.da4", "/", "Studio.da4", "/Studio.da4"},
      {"", "", "", ""},
      {"/data/", "/data", "", "/data/"},
  };
  for (const Case& c : cases) {
    // Both start out filled, so an empty part counts only if the split really cleared it. For
    // `/Studio.da4` the folder must stay `/`, since an empty one would place the file beside the
    // panel.
    CString folder = "x", fileName = "y";
    SplitDatabasePath(c.path, folder, fileName);
    EXPECT_STREQ(folder, c.folder) << c.path;
    EXPECT_STREQ(fileName, c.fileName) << c.path;
    EXPECT_STREQ(JoinDatabasePath(folder, fileName, "/p/panel.pan"), c.joined) << c.path;
  }
}

TEST(PanelValuesTest, DatabasePathIsResolvedAgainstThePanelFilesFolder) {
  const std::string cwd = std::filesystem::current_path().string();
  // The folder above the current one, needed because `..` from a panel named `p.pan` leads there;
  // from `A/p.pan` it leads only to the current folder itself.
  const std::string up = cwd.substr(0, cwd.find_last_of('/'));
  struct Case {
    const char* folder;
    const char* fileName;
    const char* panel;
    std::string result;
  } cases[] = {
      {"/srv/data", "Studio.da4", "/p/b.pan", "/srv/data/Studio.da4"},
      {"/srv/data/", "Studio.da4", "/p/b.pan", "/srv/data/Studio.da4"},
      {"\\srv\\data\\", "Studio.da4", "/p/b.pan", "/srv/data/Studio.da4"},
      {" /srv/data ", " Studio.da4 ", "/p/b.pan", "/srv/data/Studio.da4"},
      {"/srv", "sub\\Studio.da4", "/p/b.pan", "/srv/sub/Studio.da4"},
      {"", "Studio.da4", "/p/b.pan", "/p/Studio.da4"},
      {"", "", "/p/b.pan", ""},
      // Relative folders, ".." steps included, start at the panel's folder.
      {"..\\Data", "Studio.da4", "/home/op/panels/A/b.pan", "/home/op/panels/Data/Studio.da4"},
      {"..\\Data\\", "Studio.da4", "/home/op/panels/Studio/x.pan", "/home/op/panels/Data/Studio.da4"},
      {"../Data", "Studio.da4", "/home/op/panels/A/b.pan", "/home/op/panels/Data/Studio.da4"},
      {"..", "Studio.da4", "/home/op/panels/A/b.pan", "/home/op/panels/Studio.da4"},
      {"../../Data", "S.da4", "/a/b/c/p.pan", "/a/Data/S.da4"},
      {"Data", "S.da4", "/a/b/p.pan", "/a/b/Data/S.da4"},
      {"./Data/.", "S.da4", "/a/b/p.pan", "/a/b/Data/S.da4"},
      // A folder name that merely starts with two dots is no parent.
      {"..Data", "S.da4", "/a/b/p.pan", "/a/b/..Data/S.da4"},
      // Up from a folder below the root, and from the root itself.
      {"../Data", "S.da4", "/top/p.pan", "/Data/S.da4"},
      {"../Data", "S.da4", "/p.pan", "/Data/S.da4"},
      // A relative panel path is taken in the current folder, never as "."
      // with nothing above it.
      {"../Data", "S.da4", "A/p.pan", cwd + "/Data/S.da4"},
      {"..\\db", "S.da4", "p.pan", up + "/db/S.da4"},
      {"..\\db", "S.da4", "./p.pan", up + "/db/S.da4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " | " + c.fileName + " | " + c.panel);
    // On success the old path must be replaced and the reason left empty, also when both parts are
    // empty and the result is an empty path.
    CString out = "stale", why;
    EXPECT_TRUE(ResolveDatabasePath(c.folder, c.fileName, c.panel, out, &why));
    EXPECT_EQ(out.str(), c.result);
    EXPECT_STREQ(why, "");
    EXPECT_EQ(JoinDatabasePath(c.folder, c.fileName, c.panel).str(), c.result);
  }
}

TEST(PanelValuesTest, DatabasePathThatNamesNothingHereIsRefusedWithItsReason) {
  // The filler alone is as long as the limit, so with `/srv/` in front the folder exceeds it
  // whatever the limit is.
  const std::string longFolder = "/srv/" + std::string(static_cast<size_t>(MaxLocalPathLength()), 'f');
  CString tooLong;
  // The message quotes only the first 77 characters of the path, followed by three dots.
  tooLong.Format("The path \"%s...\" is longer than the %d characters a path may have here.",
                 longFolder.substr(0, 77).c_str(), MaxLocalPathLength());
  struct Case {
    std::string folder;
    const char* fileName;
    std::string why;
  } cases[] = {
      {"C:\\Router\\Data", "Studio.da4",
       "\"C:\\Router\\Data\" is a Windows drive path; it names nothing on this machine."},
      {"c:Data", "Studio.da4", "\"c:Data\" is a Windows drive path; it names nothing on this machine."},
      {"\\\\studio-server\\router", "Studio.da4",
       "\"\\\\studio-server\\router\" is a Windows drive path; it names nothing on this machine."},
      {"/srv/data", "D:\\Studio.da4", "\"D:\\Studio.da4\" is a Windows drive path; it names nothing on this machine."},
      {longFolder, "Studio.da4", tooLong.str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder.substr(0, 40));
    CString out = "stale", why;
    EXPECT_FALSE(ResolveDatabasePath(c.folder.c_str(), c.fileName, "/p/b.pan", out, &why));
    // A refusal clears the output, so a caller cannot go on with the earlier path.
    // JoinDatabasePath gives no reason and reports the same case as an empty text.
    EXPECT_STREQ(out, "");
    EXPECT_EQ(why.str(), c.why);
    EXPECT_STREQ(JoinDatabasePath(c.folder.c_str(), c.fileName, "/p/b.pan"), "");
  }
}

}  // namespace
