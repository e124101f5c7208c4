#include "editor/model/logicaldb/NX_GridViewFile.h"

#include <cstdio>
#include <string>

#include "platform/core/File.h"

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The words of one line; "=" is a word of its own, blanks or not.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && Blank(line[i])) ++i;
    if (i < line.size() && line[i] == '=') {
      words.emplace_back("=");
      ++i;
      continue;
    }
    size_t j = i;
    while (j < line.size() && !Blank(line[j]) && line[j] != '=') ++j;
    if (j > i) words.push_back(line.substr(i, j - i));
    i = j;
  }
  return words;
}

// A decimal number 0 to the maximum; -1 for anything else.
int Number(const std::string& text, int nMax) {
  if (text.empty() || text.size() > 6) return -1;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value <= nMax ? value : -1;
}

// The value of a line "<label words> = <number>"; -1 when it does not read.
int ValueOf(const std::string& line, const std::vector<std::string>& label, int nMax) {
  const std::vector<std::string> words = Words(line);
  if (words.size() != label.size() + 2 || words[label.size()] != "=") return -1;
  for (size_t i = 0; i < label.size(); ++i)
    if (words[i] != label[i]) return -1;
  return Number(words.back(), nMax);
}

}  // namespace

CString CNX_GridViewFile::Format() const {
  std::string text;
  char line[64];
  auto add = [&](const char* label, int value) {
    std::snprintf(line, sizeof line, "%s = %d\n", label, value);
    text += line;
  };
  add("SideHeadingWidth", m_nSideHeadingWidth);
  add("SideHeadingHeight", m_nRowHeight);
  add("TotalTopHeadingHeight", m_nTopHeadingHeight);
  add("TopHeadingHeightRow1", m_nTopHeadingRow1);
  add("TopHeadingHeightRow2", m_nTopHeadingRow2);
  add("NameColumnWidth", m_nNameWidth);
  add("IconColumnWidth", m_nIconWidth);
  add("Number of Columns", m_nColumns);
  for (int c = 2; c < m_nColumns; ++c) {
    const size_t i = static_cast<size_t>(c - 2);
    std::snprintf(line, sizeof line, "ColumnWidth(%d) = %d\n", c, i < m_columnWidths.size() ? m_columnWidths[i] : 0);
    text += line;
  }
  return CString(text.c_str());
}

BOOL CNX_GridViewFile::Parse(const char* lpszText, size_t nLength) {
  m_nHeadingValuesRead = 0;
  m_bComplete = FALSE;
  m_columnWidths.clear();
  std::vector<std::string> lines;
  if (lpszText) {
    size_t start = 0;
    for (size_t i = 0; i <= nLength; ++i) {
      if (i == nLength || lpszText[i] == '\n') {
        if (i > start || i < nLength) lines.emplace_back(lpszText + start, i - start);
        start = i + 1;
      }
    }
  }
  int* const heading[kHeadingValues] = {&m_nSideHeadingWidth, &m_nRowHeight, &m_nTopHeadingHeight,
                                        &m_nTopHeadingRow1,  &m_nTopHeadingRow2, &m_nNameWidth,
                                        &m_nIconWidth};
  static const char* const labels[kHeadingValues] = {"SideHeadingWidth",     "SideHeadingHeight",
                                                     "TotalTopHeadingHeight", "TopHeadingHeightRow1",
                                                     "TopHeadingHeightRow2",  "NameColumnWidth",
                                                     "IconColumnWidth"};
  size_t next = 0;
  for (int i = 0; i < kHeadingValues; ++i, ++next) {
    if (next >= lines.size()) return FALSE;
    const int value = ValueOf(lines[next], {labels[i]}, kMaxValue);
    if (value < 0) return FALSE;
    *heading[i] = value;
    ++m_nHeadingValuesRead;
  }
  if (next >= lines.size()) return FALSE;
  const int columns = ValueOf(lines[next++], {"Number", "of", "Columns"}, kMaxColumns);
  if (columns < 2) return FALSE;
  std::vector<int> widths;
  for (int c = 2; c < columns; ++c, ++next) {
    if (next >= lines.size()) return FALSE;
    const int value = ValueOf(lines[next], {"ColumnWidth(" + std::to_string(c) + ")"}, kMaxValue);
    if (value < 0) return FALSE;
    widths.push_back(value);
  }
  m_nColumns = columns;
  m_columnWidths = std::move(widths);
  m_bComplete = TRUE;
  return TRUE;
}

BOOL CNX_GridViewFile::ReadFile(const char* lpszPath) {
  if (!lpszPath) return FALSE;
  std::FILE* f = OpenRegularStream(lpszPath, "rb");
  if (!f) return FALSE;
  std::string text;
  char buffer[4096];
  size_t n = 0;
  // A view file is a few hundred lines at most; anything far beyond is not one.
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && text.size() < (1u << 20)) text.append(buffer, n);
  std::fclose(f);
  Parse(text.data(), text.size());
  return TRUE;
}

BOOL CNX_GridViewFile::WriteFile(const char* lpszPath) const {
  if (!lpszPath) return FALSE;
  std::FILE* f = std::fopen(lpszPath, "wb");
  if (!f) return FALSE;
  const CString text = Format();
  const bool ok = std::fwrite(text.GetString(), 1, static_cast<size_t>(text.GetLength()), f) ==
                  static_cast<size_t>(text.GetLength());
  return std::fclose(f) == 0 && ok ? TRUE : FALSE;
}
