// CNX_TieLineCombinerSysID: the members of one combiner system as the
// routing-thread dialogs see them: the system ID and, per member frame, its
// device ID and tie-line role (at most 50; an empty slot holds -1 and role
// 4).
#pragma once

#include <array>

#include "platform/core/WinTypes.h"

class CNX_TieLineCombinerSysID {
 public:
  static constexpr int kMaxMembers = 50;
  static constexpr int kNoRole = 4;

  CNX_TieLineCombinerSysID();
  CNX_TieLineCombinerSysID(const CNX_TieLineCombinerSysID& other);
  virtual ~CNX_TieLineCombinerSysID();

  virtual CNX_TieLineCombinerSysID& operator=(const CNX_TieLineCombinerSysID& other);
  // Same system ID and count, and every member of the other is a member
  // here, with the role in the same slot equal.
  virtual BOOL operator==(const CNX_TieLineCombinerSysID& other) const;
  virtual BOOL operator!=(const CNX_TieLineCombinerSysID& other) const { return !(*this == other); }

  int GetSystemID() const { return m_nSystemID; }
  void SetSystemID(int nID) { m_nSystemID = nID; }
  // The member's slot, or -1 when full or already a member.
  int AddFrame(int nDeviceID, int nRole);
  int GetCount() const { return m_nCount; }
  int GetFrameAt(int nIndex) const;
  int GetRoleAt(int nIndex) const;
  int FindFrame(int nDeviceID) const;
  // TRUE when a member has role 3 "Combiner".
  BOOL HasCombinerRole() const;
  // Members cleared; the system ID stays.
  void RemoveAll();

 private:
  std::array<int, kMaxMembers> m_deviceIDs;
  std::array<int, kMaxMembers> m_roles;
  int m_nCount = 0;
  int m_nSystemID = -1;
};
