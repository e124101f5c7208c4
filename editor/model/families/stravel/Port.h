// CPort: one protocol port of a Stravel frame: its number in the frame's
// port list (-1 until added), short name ("Serial1", "XYNet", ...), type
// text ("Serial", "XYNetworkServer", "XYTelnetServer"; it decides the
// class, CSerial or CServer) and the name shown to the user.
//
// Stored record: w16 1 | i32 id | counted strings name, type, display name.
// Another version word reads nothing more (an archive error in a database
// file).
#pragma once

#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;

class CPort : public CObject {
  DECLARE_SERIAL(CPort)
 public:
  static constexpr WORD kVersion = 1;
  static constexpr LPCTSTR kSerialType = "Serial";
  static constexpr LPCTSTR kNetworkServerType = "XYNetworkServer";
  static constexpr LPCTSTR kTelnetServerType = "XYTelnetServer";

  CPort();
  CPort(const CPort& other);
  ~CPort() override;

  void Serialize(CArchive& ar) override;
  // Id, name, type and display name.
  virtual CPort& operator=(const CPort& other);
  // Id and the three texts (with case).
  virtual BOOL operator==(const CPort& other) const;
  virtual BOOL operator!=(const CPort& other) const { return !operator==(other); }

  int GetId() const { return m_nId; }
  void SetId(int n) { m_nId = n; }
  CString GetName() const { return m_strName; }
  void SetName(LPCTSTR lpsz) { m_strName = lpsz != nullptr ? lpsz : ""; }
  CString GetType() const { return m_strType; }
  void SetType(LPCTSTR lpsz) { m_strType = lpsz != nullptr ? lpsz : ""; }
  CString GetDisplayName() const { return m_strDisplayName; }
  void SetDisplayName(LPCTSTR lpsz) { m_strDisplayName = lpsz != nullptr ? lpsz : ""; }
  // "Serial", "Virtual XY" or "Telnet XY" for the three types (compared
  // without case); another type leaves the display name.
  void SetDisplayNameFromType(LPCTSTR lpszType);

  // Type tests, without case.
  BOOL IsSerial() const { return m_strType.CompareNoCase(kSerialType) == 0; }
  BOOL IsNetworkServer() const { return m_strType.CompareNoCase(kNetworkServerType) == 0; }
  BOOL IsTelnetServer() const { return m_strType.CompareNoCase(kTelnetServerType) == 0; }
  BOOL IsServer() const { return IsNetworkServer() || IsTelnetServer(); }

 protected:
  void CopyPort(const CPort& other);
  BOOL IsEqualPort(const CPort& other) const;

 private:
  int m_nId = -1;
  CString m_strName;
  CString m_strType;
  CString m_strDisplayName;
};
