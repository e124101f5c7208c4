// CStravelSyncType: one sync reference type of the Stravel module
// definitions: its id, name and time delay (read as hexadecimal).
#pragma once

#include "platform/core/Object.h"
#include "platform/core/String.h"

class CStravelSyncType : public CObject {
 public:
  CStravelSyncType() = default;
  // The base is built fresh and the fields are copied by hand. A new field must therefore be added
  // here, in operator= and in operator==, or copies lose it and comparisons overlook it.
  CStravelSyncType(const CStravelSyncType& other)
      : CObject(), m_nId(other.m_nId), m_strName(other.m_strName), m_nTimeDelay(other.m_nTimeDelay) {}
  CStravelSyncType& operator=(const CStravelSyncType& other);
  ~CStravelSyncType() override;
  bool operator==(const CStravelSyncType& other) const {
    return m_nId == other.m_nId && m_strName == other.m_strName && m_nTimeDelay == other.m_nTimeDelay;
  }
  bool operator!=(const CStravelSyncType& other) const { return !(*this == other); }

  int GetId() const { return m_nId; }
  void SetId(int n) { m_nId = n; }
  CString GetName() const { return m_strName; }
  // Null is stored as an empty name, so a name cleared with null equals one that was never set.
  void SetName(LPCTSTR lpsz) { m_strName = lpsz != nullptr ? lpsz : ""; }
  int GetTimeDelay() const { return m_nTimeDelay; }
  void SetTimeDelay(int n) { m_nTimeDelay = n; }

 private:
  int m_nId = 0;
  CString m_strName;
  int m_nTimeDelay = 0;
};
