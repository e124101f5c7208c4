/*
 * Exercises CStdioFile on real temporary files: CRLF and LF line ends, reads into a fixed buffer,
 * writes that reach the disk on close, and one position shared by reads, writes and seeks. Reading
 * tests prepare a file with WriteFile and check the text returned; writing tests compare what
 * ReadFile finds afterwards. That comparison comes only once the file object is closed or
 * destroyed, because text may still be pending before then.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/core/StdioFile.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"

namespace {

using testenv::ReadFile;
using testenv::WriteFile;

// Collects lines until ReadString reports the end; a last line without a newline still counts, so
// "a\nc" gives two lines.
std::vector<std::string> ReadLines(const std::string& path) {
  CStdioFile f;
  EXPECT_TRUE(f.Open(path.c_str(), CFile::modeRead | CFile::typeText));
  std::vector<std::string> lines;
  CString line;
  while (f.ReadString(line)) lines.push_back(line.str());
  EXPECT_FALSE(f.ReadString(line));  // stays at the end
  return lines;
}

TEST(StdioFileTest, ReadsLinesEndingInCrLfOrLf) {
  std::string dir = testenv::MakeTempDir("stdio");
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\n\nc", {"a", "b", "", "c"}},
      {"one\n", {"one"}},
      {"", {}},
      {"\n", {""}},
      {"bare\rcr\r\n", {"bare\rcr"}},  // a lone CR is text
      {"tab\t \r\n\r\n", {"tab\t ", ""}},
      {std::string("nul\0byte\n", 9), {std::string("nul\0byte", 8)}},
  };
  for (const Case& c : cases) {
    std::string path = dir + "/lines.txt";
    WriteFile(path, c.text);
    EXPECT_EQ(ReadLines(path), c.lines);
  }
}

TEST(StdioFileTest, LinesAcrossTheBufferBoundaryStayWhole) {
  std::string path = testenv::MakeTempDir("stdio") + "/big.txt";
  // The CR of the second line ends the first 64 KiB exactly.
  std::string first(65534, 'x');
  // The y line starts at offset 65536 (65534 + 2) and runs past 131072, so it is longer than 64
  // KiB and crosses a further boundary.
  std::string text = first + "\r\n" + std::string(70000, 'y') + "\r\nlast";
  WriteFile(path, text);
  auto lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], first);
  EXPECT_EQ(lines[1], std::string(70000, 'y'));
  EXPECT_EQ(lines[2], "last");
}

TEST(StdioFileTest, BufferReadsKeepTheNewlineAndSplitLongLines) {
  std::string path = testenv::MakeTempDir("stdio") + "/buf.txt";
  WriteFile(path, "ab\r\nlonger line\nend");
  CStdioFile f(path.c_str(), CFile::modeRead);
  // Room for five characters and the terminating NUL, so "longer line\n" arrives as "longe", "r
  // lin" and "e\n".
  char buf[6];
  std::vector<std::string> got;
  while (f.ReadString(buf, sizeof buf)) got.push_back(buf);
  EXPECT_EQ(got, (std::vector<std::string>{"ab\n", "longe", "r lin", "e\n", "end"}));
}

TEST(StdioFileTest, WriteStringWritesTheTextAsGivenAndCloseFlushes) {
  std::string path = testenv::MakeTempDir("stdio") + "/w.txt";
  {
    CStdioFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    f.WriteString("first\n");
    f.WriteString("01/02/03 04:05:06.007 [TX] cmd\r\n");
    // 6 bytes for "first\n" plus 32 for the second text, whose CR and LF count as one byte each.
    EXPECT_EQ(f.GetPosition(), 38u);
  }  // the destructor writes what is pending
  EXPECT_EQ(ReadFile(path), "first\n01/02/03 04:05:06.007 [TX] cmd\r\n");
  // modeNoTruncate keeps the existing text although modeCreate is given; SeekToEnd then makes the
  // write append.
  CStdioFile f(path.c_str(), CFile::modeWrite | CFile::modeNoTruncate | CFile::modeCreate);
  f.SeekToEnd();
  f.WriteString("more");
  f.Close();
  EXPECT_EQ(ReadFile(path), "first\n01/02/03 04:05:06.007 [TX] cmd\r\nmore");
}

TEST(StdioFileTest, ReadsWritesAndSeeksShareOnePosition) {
  std::string path = testenv::MakeTempDir("stdio") + "/rw.txt";
  WriteFile(path, "line1\nline2\nline3\n");
  CStdioFile f(path.c_str(), CFile::modeReadWrite);
  CString line;
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_STREQ(line, "line1");
  EXPECT_EQ(f.GetPosition(), 6u);  // not where the read-ahead left the descriptor
  f.WriteString("LINE2");          // overwrites from the reading position
  EXPECT_EQ(f.GetPosition(), 11u);
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_STREQ(line, "");
  f.Seek(-6, CFile::current);  // back over what was written
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_STREQ(line, "LINE2");
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_STREQ(line, "line3");
  f.SeekToBegin();
  char raw[5];
  EXPECT_EQ(f.Read(raw, 5), 5u);
  EXPECT_EQ(std::string(raw, 5), "line1");
  EXPECT_EQ(f.GetLength(), 18u);
  f.Close();
  EXPECT_EQ(ReadFile(path), "line1\nLINE2\nline3\n");
}

TEST(StdioFileTest, OpenFailuresFillTheExceptionOrThrowIt) {
  // The directory "missing" is not created, so the open fails.
  std::string path = testenv::MakeTempDir("stdio") + "/missing/x.txt";
  CStdioFile f;
  CFileException e;
  EXPECT_FALSE(f.Open(path.c_str(), CFile::modeRead, &e));
  EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
  // A constructor has no result to return, so the same failure is thrown.
  EXPECT_THROW(CStdioFile(path.c_str(), CFile::modeRead), CFileException);
}

}  // namespace
