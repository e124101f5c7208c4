// CNX_TieLineSysErrorManager: the combiner systems the last system poll
// reported (at most 16), each an owned copy carrying its error members,
// error status and firmware flag; the main window shows them in the
// combiner-system error report.
//
// Stored record, version 1 only: w16 1 | w16 count | each system's
// device-list record (error members, status and firmware flag are not in
// it). A count above 16 refuses the record. No file uses the record.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Object.h"

class CArchive;
class CNX_AltrivonCombinerSystem;
class CNX_TieLineSysErrorMember;

class CNX_TieLineSysErrorManager : public CObject {
  DECLARE_SERIAL(CNX_TieLineSysErrorManager)
 public:
  static constexpr WORD kVersion = 1;
  static constexpr int kMaxSystems = 16;

  CNX_TieLineSysErrorManager();
  CNX_TieLineSysErrorManager(const CNX_TieLineSysErrorManager& other);
  ~CNX_TieLineSysErrorManager() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_TieLineSysErrorManager& operator=(const CNX_TieLineSysErrorManager& other) { return Copy(other); }
  virtual BOOL operator==(const CNX_TieLineSysErrorManager& other) const;
  virtual BOOL operator!=(const CNX_TieLineSysErrorManager& other) const { return !(*this == other); }
  CNX_TieLineSysErrorManager& Copy(const CNX_TieLineSysErrorManager& other);

  // A copy of the system (with its error data): its index, the index of the
  // held system of that ID, or -1 for none, ID -1 or 16 held.
  int AddSystem(const CNX_AltrivonCombinerSystem* pSystem);
  // Appends a copy of the member to the held system of that ID.
  int AddMember(int nSystemID, const CNX_TieLineSysErrorMember& member);
  int SetSystemStatus(int nSystemID, int nStatus);
  int GetCount() const { return static_cast<int>(m_systems.size()); }
  CNX_AltrivonCombinerSystem* GetSystem(int nIndex) const;
  CNX_AltrivonCombinerSystem* FindSystem(int nSystemID) const;
  BOOL HasSystem(int nSystemID) const { return FindSystem(nSystemID) != nullptr; }
  CNX_TieLineSysErrorMember* FindMember(int nSystemID, int nFrameID) const;
  BOOL HasErrors() const;
  void RemoveAll() { m_systems.clear(); }

 private:
  int IndexOf(int nSystemID) const;

  std::vector<std::unique_ptr<CNX_AltrivonCombinerSystem>> m_systems;
};
