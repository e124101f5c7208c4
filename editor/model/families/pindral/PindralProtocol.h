// CPindralProtocol: one protocol on a port of a Pindral gateway: its ID
// (-1 none) and its option values by option number. An option that is not
// held is not set, which differs from an empty value.
//
// Stored as an object record (versionable schema 1): count, then per option
// i32 number and the value text; then i32 protocol ID (read under schema 1
// only). The order of the options carries no meaning.
#pragma once

#include <map>

#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;

class CPindralProtocol : public CObject {
  DECLARE_SERIAL(CPindralProtocol)
 public:
  CPindralProtocol() = default;
  CPindralProtocol(const CPindralProtocol& other) : CObject(), m_nId(other.m_nId), m_options(other.m_options) {}
  CPindralProtocol& operator=(const CPindralProtocol& other);
  // IDs and option counts equal, and every option of this one set in the
  // other with the same value (case counts).
  bool operator==(const CPindralProtocol& other) const;
  bool operator!=(const CPindralProtocol& other) const { return !(*this == other); }

  void Serialize(CArchive& ar) override;

  int GetProtocolId() const { return m_nId; }
  void SetProtocolId(int nId) { m_nId = nId; }
  // ID -1 and no options.
  void Clear();
  // A null value stores an empty text.
  void SetOption(int nNumber, const char* lpszValue);
  // TRUE and the value when the option is set.
  BOOL GetOption(int nNumber, CString& value) const;
  int GetOptionCount() const { return static_cast<int>(m_options.size()); }
  // The options by number, for walking them.
  const std::map<int, CString>& GetOptions() const { return m_options; }

 private:
  int m_nId = -1;
  std::map<int, CString> m_options;
};
