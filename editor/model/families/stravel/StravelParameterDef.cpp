/*
 * Copies, compares and formats one parameter definition. Construction from another definition goes
 * through the assignment, and the assignment and the equality cover the same fields, so a new
 * field has to join both. A raw value is first widened with SignExtend where it is signed;
 * FormatValue takes the resulting int and looks for an enumerated name before it falls back to
 * scaled decimals.
 */
#include "editor/model/families/stravel/StravelParameterDef.h"

namespace {

// Decimal places shown at most: a document may ask for any number, the
// value has no more than a double holds.
constexpr int kMaxShownDecimals = 30;

// The size test comes first, so the loop can index both arrays by the same i.
template <class Array>
bool SameEntries(const Array& a, const Array& b) {
  if (a.GetSize() != b.GetSize()) return false;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace

CStravelParameterDef::CStravelParameterDef(const CStravelParameterDef& other) : CObject() { *this = other; }

CStravelParameterDef::~CStravelParameterDef() = default;

CStravelParameterDef& CStravelParameterDef::operator=(const CStravelParameterDef& other) {
  if (this == &other) return *this;
  m_strName = other.m_strName;
  m_strUnits = other.m_strUnits;
  m_nExtId = other.m_nExtId;
  m_enumValues.Copy(other.m_enumValues);
  m_enumNames.Copy(other.m_enumNames);
  m_nCount = other.m_nCount;
  m_nRangeLow = other.m_nRangeLow;
  m_nRangeHigh = other.m_nRangeHigh;
  m_nAccess = other.m_nAccess;
  m_nSigned = other.m_nSigned;
  m_nSize = other.m_nSize;
  m_nPrecision = other.m_nPrecision;
  m_nParameterType = other.m_nParameterType;
  return *this;
}

bool CStravelParameterDef::operator==(const CStravelParameterDef& other) const {
  return m_strName == other.m_strName && m_strUnits == other.m_strUnits && m_nExtId == other.m_nExtId &&
         m_nRangeLow == other.m_nRangeLow && m_nRangeHigh == other.m_nRangeHigh &&
         SameEntries(m_enumValues, other.m_enumValues) && SameEntries(m_enumNames, other.m_enumNames) &&
         m_nAccess == other.m_nAccess && m_nCount == other.m_nCount && m_nSigned == other.m_nSigned &&
         m_nSize == other.m_nSize && m_nPrecision == other.m_nPrecision && m_nParameterType == other.m_nParameterType;
}

void CStravelParameterDef::GetEnumeration(CDWordArray& values, CStringArray& names) const {
  values.Copy(m_enumValues);
  names.Copy(m_enumNames);
}

void CStravelParameterDef::SetEnumeration(const CDWordArray& values, const CStringArray& names) {
  m_enumValues.Copy(values);
  m_enumNames.Copy(names);
}

DWORD CStravelParameterDef::SignExtend(DWORD dwRaw) const {
  // Widths outside 1 to 31 pass through: the shift below needs a non-negative count under 32, and
  // a 32-bit value already carries its sign.
  if (m_nSigned == 0 || m_nSize < 1 || m_nSize > 31) return dwRaw;
  const DWORD dwTop = 1u << (m_nSize - 1);
  if ((dwRaw & dwTop) == 0) return dwRaw;
  // Sets all bits above the width: with Size 8, 0xF0 has the top bit 0x80 set and becomes
  // 0xFFFFFFF0, which is -16 as an int.
  return dwRaw | ~((dwTop << 1) - 1u);
}

CString CStravelParameterDef::FormatValue(int nValue) const {
  CString text;
  for (INT_PTR i = 0; i < m_enumValues.GetSize(); ++i) {
    // Compared as int, so an entry stored as 0xFFFFFFFF matches -1; the first of several equal
    // entries wins.
    if (static_cast<int>(m_enumValues[i]) != nValue) continue;
    // The names may be fewer than the values when a document says so.
    text = i < m_enumNames.GetSize() ? m_enumNames[i] : CString();
    // Format writes into text, so its old content is passed as a separate copy.
    if (!m_strUnits.IsEmpty()) text.Format("%s %s", CString(text).GetString(), m_strUnits.GetString());
    return text;
  }
  double dDivisor = 1.0;
  for (int i = 0; i < m_nPrecision && i < kMaxShownDecimals; ++i) dDivisor *= 10.0;
  const int nDecimals = m_nPrecision < 0 ? 0 : (m_nPrecision > kMaxShownDecimals ? kMaxShownDecimals : m_nPrecision);
  // Precision 2 shows 1234 as 12.34; a negative precision leaves the divisor at 1 and shows no
  // decimals.
  text.Format("%.*f", nDecimals, static_cast<double>(nValue) / dDivisor);
  if (!m_strUnits.IsEmpty()) text.Format("%s %s", CString(text).GetString(), m_strUnits.GetString());
  return text;
}
