// CServiceTable: the records of one kind as the router service passes them:
// parallel columns of 32-bit integers and of texts, one value per record in
// each column, every column travelling as one VARIANT array.
//
// The shape names the columns in order, one letter a column: 'i' an
// integer column, 't' a text column. A row read from the service is only as
// long as its shortest column, so a reply whose columns disagree never
// makes a reader step past the end of one.
//
// Conversions that fail (no memory for an array, a reply column of another
// kind) are thrown as CComError, as a failing call of the service is: the
// bridge's operations catch both in one place and answer 0.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/com/Variant.h"
#include "platform/core/String.h"

class CServiceTable {
 public:
  // One value of a row: an integer or a text.
  struct Cell {
    Cell(int n) : number(n) {}                            // NOLINT(google-explicit-constructor)
    Cell(const char* psz) : text(psz), isText(true) {}    // NOLINT(google-explicit-constructor)
    Cell(const CString& s) : text(s), isText(true) {}     // NOLINT(google-explicit-constructor)
    int number = 0;
    CString text;
    bool isText = false;
  };

  explicit CServiceTable(const char* pszShape);

  int GetColumnCount() const { return static_cast<int>(m_shape.size()); }
  bool IsTextColumn(int nColumn) const;
  // The rows every column holds (the shortest column's length).
  int GetRowCount() const;
  void Reserve(int nRows);
  void Clear();

  // Appends one row, a cell a column in column order. A cell of the other
  // kind goes in as its decimal text or as 0; missing cells as 0 or empty.
  void AddRow(std::initializer_list<Cell> cells);
  // The value at a row; 0 or empty outside the table.
  int Int(int nColumn, int nRow) const;
  CString Text(int nColumn, int nRow) const;
  // A whole column (an empty spare one for a column of the other kind).
  std::vector<int>& Ints(int nColumn);
  const std::vector<int>& Ints(int nColumn) const;
  std::vector<CString>& Texts(int nColumn);
  const std::vector<CString>& Texts(int nColumn) const;

  // A column as the service takes it.
  VARIANT ToVariant(int nColumn) const;
  // Columns nFirst to nFirst + nCount - 1 into out[0 .. nCount - 1].
  void ToVariants(VARIANT* out, int nFirst, int nCount) const;
  // Replaces a column with a reply's; replaces columns nFirst to
  // nFirst + nCount - 1 from in[0 .. nCount - 1].
  void FromVariant(int nColumn, const VARIANT& in);
  void FromVariants(const VARIANT* in, int nFirst, int nCount);

 private:
  std::string m_shape;
  std::vector<std::vector<int>> m_ints;
  std::vector<std::vector<CString>> m_texts;
  // What the column accessors hand out for a column of the other kind.
  std::vector<int> m_spareInts;
  std::vector<CString> m_spareTexts;
};

// The conversions of single columns, with the same failures.
VARIANT ServiceIntColumn(const std::vector<int>& values);
VARIANT ServiceTextColumn(const std::vector<CString>& values);
std::vector<int> ServiceIntsOf(const VARIANT& column);
std::vector<CString> ServiceTextsOf(const VARIANT& column);
