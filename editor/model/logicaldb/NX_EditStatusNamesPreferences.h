// CNX_EditStatusNamesPreferences: the layout of the status names grid,
// kept in "statname.prf" from one opening of the logical database sheet to
// the next: the widths of the side heading and of the 16 level columns,
// the heading and row heights, and whether the page shows its note.
//
// Record (16-bit words): schema 1, side-heading column width, reserved,
// top heading height, default row height, side heading width, column
// count n, n column widths, show note. A record of another schema, or one
// that claims more than 16 columns (which would not fit the widths kept),
// is refused and the object keeps what it had.
#pragma once

#include <array>

#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"

class CArchive;

class CNX_EditStatusNamesPreferences : public CObject {
  DECLARE_SERIAL(CNX_EditStatusNamesPreferences)

 public:
  static constexpr WORD kSchema = 1;
  static constexpr int kColumns = 16;

  CNX_EditStatusNamesPreferences();
  CNX_EditStatusNamesPreferences(const CNX_EditStatusNamesPreferences& other);
  ~CNX_EditStatusNamesPreferences() override;

  void Serialize(CArchive& ar) override;
  // Every value to its default.
  void SetDefaults();

  // The record's file; FALSE (and the object unchanged) when the file
  // cannot be opened or holds no whole record this class reads.
  BOOL ReadFile(const char* lpszPath);
  // Creates or truncates the file; FALSE when it cannot be written.
  BOOL WriteFile(const char* lpszPath) const;

  virtual CNX_EditStatusNamesPreferences& operator=(const CNX_EditStatusNamesPreferences& other);
  virtual BOOL operator==(const CNX_EditStatusNamesPreferences& other) const;
  virtual BOOL operator!=(const CNX_EditStatusNamesPreferences& other) const { return !(*this == other); }

  int GetColumnCount() const { return m_nColumnCount; }
  int GetSideHeadingColumnWidth() const { return m_nSideHeadingColumnWidth; }
  void SetSideHeadingColumnWidth(int n) { m_nSideHeadingColumnWidth = n; }
  int GetReserved() const { return m_nReserved; }
  void SetReserved(int n) { m_nReserved = n; }
  int GetTopHeadingHeight() const { return m_nTopHeadingHeight; }
  void SetTopHeadingHeight(int n) { m_nTopHeadingHeight = n; }
  int GetDefaultRowHeight() const { return m_nDefaultRowHeight; }
  void SetDefaultRowHeight(int n) { m_nDefaultRowHeight = n; }
  int GetSideHeadingWidth() const { return m_nSideHeadingWidth; }
  void SetSideHeadingWidth(int n) { m_nSideHeadingWidth = n; }
  // 0 for a column outside the count.
  int GetColumnWidth(int nColumn) const;
  void SetColumnWidth(int nColumn, int nWidth);
  BOOL GetShowNote() const { return m_bShowNote; }
  void SetShowNote(BOOL b) { m_bShowNote = b ? 1 : 0; }

 private:
  int m_nColumnCount = kColumns;
  int m_nSideHeadingColumnWidth = 20;
  int m_nReserved = 20;
  int m_nTopHeadingHeight = 20;
  int m_nDefaultRowHeight = 0;
  int m_nSideHeadingWidth = 40;
  std::array<int, kColumns> m_columnWidths{};
  int m_bShowNote = 1;
};
