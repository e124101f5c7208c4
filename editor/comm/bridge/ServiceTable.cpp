#include "editor/comm/bridge/ServiceTable.h"

#include <algorithm>

#include "engine/RouterService.h"
#include "platform/com/ComError.h"

namespace {

const std::vector<int> kNoInts;
const std::vector<CString> kNoTexts;

[[noreturn]] void ThrowConversion(HRESULT hr) {
  throw CComError(
      hr, hr == E_OUTOFMEMORY ? "no memory for a column" : "the router service answered a column of another kind",
      "IDevice");
}

}  // namespace

VARIANT ServiceIntColumn(const std::vector<int>& values) {
  VARIANT v;
  if (const HRESULT hr = MakeLongSafeArray(values, &v); FAILED(hr)) ThrowConversion(hr);
  return v;
}

VARIANT ServiceTextColumn(const std::vector<CString>& values) {
  VARIANT v;
  if (const HRESULT hr = MakeStringSafeArray(values, &v); FAILED(hr)) ThrowConversion(hr);
  return v;
}

std::vector<int> ServiceIntsOf(const VARIANT& column) {
  std::vector<int> values;
  if (const HRESULT hr = ReadLongSafeArray(column, values); FAILED(hr)) ThrowConversion(hr);
  return values;
}

std::vector<CString> ServiceTextsOf(const VARIANT& column) {
  std::vector<CString> values;
  if (const HRESULT hr = ReadStringSafeArray(column, values); FAILED(hr)) ThrowConversion(hr);
  return values;
}

CServiceTable::CServiceTable(const char* pszShape)
    : m_shape(pszShape ? pszShape : ""), m_ints(m_shape.size()), m_texts(m_shape.size()) {}

bool CServiceTable::IsTextColumn(int nColumn) const {
  return nColumn >= 0 && nColumn < GetColumnCount() && m_shape[static_cast<std::size_t>(nColumn)] == 't';
}

int CServiceTable::GetRowCount() const {
  if (m_shape.empty()) return 0;
  std::size_t rows = static_cast<std::size_t>(-1);
  for (int c = 0; c < GetColumnCount(); ++c)
    rows = std::min(rows, IsTextColumn(c) ? m_texts[static_cast<std::size_t>(c)].size()
                                          : m_ints[static_cast<std::size_t>(c)].size());
  return static_cast<int>(rows);
}

void CServiceTable::Reserve(int nRows) {
  for (int c = 0; c < GetColumnCount(); ++c) {
    if (IsTextColumn(c))
      m_texts[static_cast<std::size_t>(c)].reserve(static_cast<std::size_t>(nRows));
    else
      m_ints[static_cast<std::size_t>(c)].reserve(static_cast<std::size_t>(nRows));
  }
}

void CServiceTable::Clear() {
  for (auto& column : m_ints) column.clear();
  for (auto& column : m_texts) column.clear();
}

void CServiceTable::AddRow(std::initializer_list<Cell> cells) {
  auto cell = cells.begin();
  for (int c = 0; c < GetColumnCount(); ++c, cell = cell == cells.end() ? cell : cell + 1) {
    const bool have = cell != cells.end();
    if (IsTextColumn(c)) {
      CString text;
      if (have && cell->isText)
        text = cell->text;
      else if (have)
        text.Format("%d", cell->number);
      m_texts[static_cast<std::size_t>(c)].push_back(text);
    } else {
      m_ints[static_cast<std::size_t>(c)].push_back(have && !cell->isText ? cell->number : 0);
    }
  }
}

int CServiceTable::Int(int nColumn, int nRow) const {
  const std::vector<int>& column = Ints(nColumn);
  return nRow >= 0 && nRow < static_cast<int>(column.size()) ? column[static_cast<std::size_t>(nRow)] : 0;
}

CString CServiceTable::Text(int nColumn, int nRow) const {
  const std::vector<CString>& column = Texts(nColumn);
  return nRow >= 0 && nRow < static_cast<int>(column.size()) ? column[static_cast<std::size_t>(nRow)] : CString();
}

std::vector<int>& CServiceTable::Ints(int nColumn) {
  if (nColumn >= 0 && nColumn < GetColumnCount() && !IsTextColumn(nColumn))
    return m_ints[static_cast<std::size_t>(nColumn)];
  m_spareInts.clear();
  return m_spareInts;
}

const std::vector<int>& CServiceTable::Ints(int nColumn) const {
  return nColumn >= 0 && nColumn < GetColumnCount() && !IsTextColumn(nColumn)
             ? m_ints[static_cast<std::size_t>(nColumn)]
             : kNoInts;
}

std::vector<CString>& CServiceTable::Texts(int nColumn) {
  if (IsTextColumn(nColumn)) return m_texts[static_cast<std::size_t>(nColumn)];
  m_spareTexts.clear();
  return m_spareTexts;
}

const std::vector<CString>& CServiceTable::Texts(int nColumn) const {
  return IsTextColumn(nColumn) ? m_texts[static_cast<std::size_t>(nColumn)] : kNoTexts;
}

VARIANT CServiceTable::ToVariant(int nColumn) const {
  return IsTextColumn(nColumn) ? ServiceTextColumn(Texts(nColumn)) : ServiceIntColumn(Ints(nColumn));
}

void CServiceTable::ToVariants(VARIANT* out, int nFirst, int nCount) const {
  for (int i = 0; i < nCount; ++i) out[i] = ToVariant(nFirst + i);
}

void CServiceTable::FromVariant(int nColumn, const VARIANT& in) {
  if (nColumn < 0 || nColumn >= GetColumnCount()) return;
  if (IsTextColumn(nColumn))
    m_texts[static_cast<std::size_t>(nColumn)] = ServiceTextsOf(in);
  else
    m_ints[static_cast<std::size_t>(nColumn)] = ServiceIntsOf(in);
}

void CServiceTable::FromVariants(const VARIANT* in, int nFirst, int nCount) {
  for (int i = 0; i < nCount; ++i) FromVariant(nFirst + i, in[i]);
}
