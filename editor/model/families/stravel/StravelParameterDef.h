// CStravelParameterDef: one parameter of a Stravel module as its parameter
// document defines it: name, unit text, the number it has on the wire
// (ExtId), the names of enumerated values, element count, range, access
// (0 read-only), raw value width and sign, decimal places and type (2 a
// text-valued parameter).
#pragma once

#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CStravelParameterDef : public CObject {
 public:
  CStravelParameterDef() = default;
  CStravelParameterDef(const CStravelParameterDef& other);
  CStravelParameterDef& operator=(const CStravelParameterDef& other);
  ~CStravelParameterDef() override;
  bool operator==(const CStravelParameterDef& other) const;
  bool operator!=(const CStravelParameterDef& other) const { return !(*this == other); }

  CString GetName() const { return m_strName; }
  void SetName(LPCTSTR lpsz) { m_strName = lpsz != nullptr ? lpsz : ""; }
  CString GetUnits() const { return m_strUnits; }
  void SetUnits(LPCTSTR lpsz) { m_strUnits = lpsz != nullptr ? lpsz : ""; }
  int GetExtId() const { return m_nExtId; }
  void SetExtId(int n) { m_nExtId = n; }
  // Empties both arrays, then copies values and names.
  void GetEnumeration(CDWordArray& values, CStringArray& names) const;
  void SetEnumeration(const CDWordArray& values, const CStringArray& names);
  int GetCount() const { return m_nCount; }
  void SetCount(int n) { m_nCount = n; }
  void GetRange(int& nLow, int& nHigh) const {
    nLow = m_nRangeLow;
    nHigh = m_nRangeHigh;
  }
  void SetRange(int nLow, int nHigh) {
    m_nRangeLow = nLow;
    m_nRangeHigh = nHigh;
  }
  int GetAccess() const { return m_nAccess; }
  void SetAccess(int n) { m_nAccess = n; }
  int IsSigned() const { return m_nSigned; }
  void SetSigned(int n) { m_nSigned = n; }
  int GetSize() const { return m_nSize; }
  void SetSize(int n) { m_nSize = n; }
  int GetPrecision() const { return m_nPrecision; }
  void SetPrecision(int n) { m_nPrecision = n; }
  int GetParameterType() const { return m_nParameterType; }
  void SetParameterType(int n) { m_nParameterType = n; }
  BOOL IsParameterType2() const { return m_nParameterType == 2; }

  // A raw value of a signed parameter as the negative number of Size bits
  // when its top bit is set (Size 1-31); otherwise unchanged.
  DWORD SignExtend(DWORD dwRaw) const;
  // The value as shown: the name of an enumerated value, else the value
  // over 10^Precision with Precision decimals; " " and the units after
  // either when there are units.
  CString FormatValue(int nValue) const;

 private:
  CString m_strName;
  CString m_strUnits;
  int m_nExtId = 1;
  CDWordArray m_enumValues;
  CStringArray m_enumNames;
  int m_nCount = 1;
  int m_nRangeLow = 0;
  int m_nRangeHigh = 0;
  int m_nAccess = 1;
  int m_nSigned = 0;
  int m_nSize = 0;
  int m_nPrecision = 0;
  int m_nParameterType = 0;
};
