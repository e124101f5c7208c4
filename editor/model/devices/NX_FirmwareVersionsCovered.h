// CNX_FirmwareVersionsCovered: the firmware versions a rules database
// applies to, inclusive at both ends. Versions are words with the major
// number in bits 8-15 and the minor number in bits 0-7. A new range is 0-0;
// the setters check nothing (the minimum is not kept below the maximum).
//
// Stored record (schema 1 only): w16 1 | w16 minimum | w16 maximum. The
// bounds are stored as their low 16 bits and read back unsigned; any other
// schema word reads nothing more and leaves the bounds as they were.
#pragma once

#include "platform/core/Object.h"

class CArchive;

class CNX_FirmwareVersionsCovered : public CObject {
  DECLARE_SERIAL(CNX_FirmwareVersionsCovered)
 public:
  CNX_FirmwareVersionsCovered() = default;
  CNX_FirmwareVersionsCovered(const CNX_FirmwareVersionsCovered& other) : CObject() { *this = other; }
  ~CNX_FirmwareVersionsCovered() override = default;

  void Serialize(CArchive& ar) override;
  virtual CNX_FirmwareVersionsCovered& operator=(const CNX_FirmwareVersionsCovered& other);
  virtual BOOL operator==(const CNX_FirmwareVersionsCovered& other) const;
  virtual BOOL operator!=(const CNX_FirmwareVersionsCovered& other) const { return !(*this == other); }

  int GetMinVersion() const { return m_nMinVersion; }
  void SetMinVersion(int n) { m_nMinVersion = n; }
  int GetMaxVersion() const { return m_nMaxVersion; }
  void SetMaxVersion(int n) { m_nMaxVersion = n; }
  BOOL CoversVersion(int nVersion) const { return m_nMinVersion <= nVersion && nVersion <= m_nMaxVersion; }

 private:
  int m_nMinVersion = 0;
  int m_nMaxVersion = 0;
};
