// CParameter: one named setting of a card or module (a sync select, an
// audio reference, one entry per channel ...): its group, name, index (-1
// for a setting with one value) and value.
//
// Stored record (schema 1 only): w16 1 | i32 group | counted string name
// | i32 index | i32 value. Another schema reads nothing more (an archive
// error in a database file).
#pragma once

#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;

class CParameter : public CObject {
  DECLARE_SERIAL(CParameter)
 public:
  CParameter();
  CParameter(const CParameter& other);
  ~CParameter() override;

  void Serialize(CArchive& ar) override;

  int GetGroup() const { return m_nGroup; }
  void SetGroup(int n) { m_nGroup = n; }
  CString GetName() const { return m_strName; }
  void SetName(const char* lpszName) { m_strName = lpszName ? lpszName : ""; }
  int GetIndex() const { return m_nIndex; }
  void SetIndex(int n) { m_nIndex = n; }
  int GetValue() const { return m_nValue; }
  void SetValue(int n) { m_nValue = n; }

  CParameter& Copy(const CParameter& other);
  // Group, name (case-sensitive), index and value.
  BOOL IsEqual(const CParameter& other) const;

 private:
  int m_nGroup = 0;
  CString m_strName;
  int m_nIndex = -1;
  int m_nValue = -1;
};
