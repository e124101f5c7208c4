// CNX_GridViewFile: a logical grid's view as its view files keep it (the
// current view "dgs"/"sgs" and the default view "ddg"/"sdg" beside the
// database): the side heading width, the row height, the top heading's
// total height and its two lowest rows, the name and icon column widths,
// the number of columns and the width of every further column, one text
// line per value:
//
//   SideHeadingWidth = 40
//   SideHeadingHeight = 34
//   TotalTopHeadingHeight = 114
//   TopHeadingHeightRow1 = 20
//   TopHeadingHeightRow2 = 47
//   NameColumnWidth = 120
//   IconColumnWidth = 70
//   Number of Columns = 4
//   ColumnWidth(2) = 75
//   ColumnWidth(3) = 75
//
// Reading takes the lines in this order; a line that does not read (wrong
// words, no "=", no number, a number out of range) ends the reading, and
// what came before it stays read.
#pragma once

#include <vector>

#include "platform/core/String.h"

class CNX_GridViewFile {
 public:
  // The lines before the column part.
  static constexpr int kHeadingValues = 7;
  // Largest value and column count a file may give.
  static constexpr int kMaxValue = 32767;
  static constexpr int kMaxColumns = 256;

  int m_nSideHeadingWidth = 0;
  int m_nRowHeight = 0;
  int m_nTopHeadingHeight = 0;
  int m_nTopHeadingRow1 = 0;
  int m_nTopHeadingRow2 = 0;
  int m_nNameWidth = 0;
  int m_nIconWidth = 0;
  int m_nColumns = 0;
  // Columns 2 to the last.
  std::vector<int> m_columnWidths;

  // The file's text.
  CString Format() const;
  // Reads a text; TRUE when every line was read (then the column widths
  // hold the column count less 2 values).
  BOOL Parse(const char* lpszText, size_t nLength);
  // Of the last Parse: how many of the seven heading values were read.
  int GetHeadingValuesRead() const { return m_nHeadingValuesRead; }
  BOOL IsComplete() const { return m_bComplete; }

  // FALSE when the file cannot be read (the record then tells nothing).
  BOOL ReadFile(const char* lpszPath);
  BOOL WriteFile(const char* lpszPath) const;

 private:
  int m_nHeadingValuesRead = 0;
  BOOL m_bComplete = FALSE;
};
