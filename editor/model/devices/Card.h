// CCard: one plug-in card of a Stravel frame as the editor knows it: kind,
// slot, position, software version, class and group identifiers, the
// restricted and incompatible flags and the name. The Stravel crosspoint
// and sync cards build on it and store its record first.
//
// Stored record (32-bit version word 4, reads 1-4):
//   i32 4 | i32 kind, slot, position (v1) | i32 version word (v2)
//   | i32 class id, group id (v3) | u8 restricted, u8 incompatible,
//   counted string name (v4)
// Fields an older version lacks keep their values. An unknown version word
// reads nothing more (an archive error in a database file). The service row
// id is never stored.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;

class CCard : public CObject {
  DECLARE_SERIAL(CCard)
 public:
  static constexpr LONG kVersion = 4;

  CCard();
  explicit CCard(int nKind);
  CCard(const CCard& other);
  ~CCard() override;

  void Serialize(CArchive& ar) override;
  virtual CCard& operator=(const CCard& other);
  // Kind, slot, position, version, class id, group id, service row id, both
  // flags and the name.
  virtual BOOL operator==(const CCard& other) const;
  virtual BOOL operator!=(const CCard& other) const { return !(*this == other); }

  int GetClassId() const { return m_nClassId; }
  void SetClassId(int n) { m_nClassId = n; }
  int GetGroupId() const { return m_nGroupId; }
  void SetGroupId(int n) { m_nGroupId = n; }
  int GetKind() const { return m_nKind; }
  int GetSlot() const { return m_nSlot; }
  void SetSlot(int n) { m_nSlot = n; }
  int GetPosition() const { return m_nPosition; }
  void SetPosition(int n) { m_nPosition = n; }

  // Major in bits 8-15, minor in bits 0-7.
  int GetVersion() const { return m_nVersion; }
  void SetVersion(int n) { m_nVersion = n; }
  int GetVersionMajor() const { return (m_nVersion >> 8) & 0xFF; }
  int GetVersionMinor() const { return m_nVersion & 0xFF; }
  void SetVersionMajor(int nMajor);
  // Keeps bits 8-15 and ORs the minor in. The value is not masked to 8
  // bits: the Stravel readers and the router service rely on the word they
  // get, so a minor above 255 spills into the major as it always has.
  void SetVersionMinor(int nMinor);

  BOOL IsRestricted() const { return m_byRestricted != 0; }
  void SetRestricted(BYTE by) { m_byRestricted = by; }
  BOOL IsIncompatible() const { return m_byIncompatible != 0; }
  void SetIncompatible(BYTE by) { m_byIncompatible = by; }
  BYTE GetRestrictedByte() const { return m_byRestricted; }

  CString GetName() const { return m_strName; }
  void SetName(const char* lpszName) { m_strName = lpszName ? lpszName : ""; }

  // The card's row in the outside router service; -1 for none. Not stored.
  int GetServiceRowId() const { return m_nServiceRowId; }
  void SetServiceRowId(int n) { m_nServiceRowId = n; }

 private:
  int m_nClassId = 0;
  int m_nGroupId = 0;
  int m_nKind = 0;
  int m_nSlot = 0;
  int m_nPosition = 0;
  int m_nVersion = 0;
  BYTE m_byRestricted = 0;
  BYTE m_byIncompatible = 0;
  CString m_strName;
  int m_nServiceRowId = -1;
};
