// CTimeZone: one time zone of the gateway's list: the id a gateway keeps,
// the name the time-server page shows and the offset from UTC in minutes
// that the gateway's own system configuration carries.
#pragma once

#include "platform/core/String.h"

class CTimeZone {
 public:
  CTimeZone() = default;
  CTimeZone(const CTimeZone& other) = default;
  CTimeZone& operator=(const CTimeZone& other) = default;
  virtual ~CTimeZone();

  int GetId() const { return m_nId; }
  void SetId(int nId) { m_nId = nId; }
  CString GetName() const { return m_strName; }
  // A null name stores an empty one.
  void SetName(const char* lpszName) { m_strName = lpszName ? lpszName : ""; }
  int GetMinutes() const { return m_nMinutes; }
  void SetMinutes(int nMinutes) { m_nMinutes = nMinutes; }
  // Id 0, no name, minutes 0.
  void Clear();

  // Id, name (case counts) and minutes.
  bool operator==(const CTimeZone& other) const {
    return m_nId == other.m_nId && m_strName == other.m_strName && m_nMinutes == other.m_nMinutes;
  }
  bool operator!=(const CTimeZone& other) const { return !(*this == other); }

 private:
  int m_nId = 0;
  CString m_strName;
  int m_nMinutes = 0;
};
