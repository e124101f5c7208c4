// CNX_GhostFrames: the picture a frame outside a combiner system keeps of a
// system it feeds through the system's primary frames. The ghost ID is the
// system's ID; every primary frame reached is a member, and the first
// member of each distinct first input is a representative, under which the
// frame's tie-line file addresses the system.
//
// Stored record, version 2 (reads 1-2), every value a 16-bit word:
//   version | ghost ID | legacy word (version 1 only) | n | n member IDs |
//   r (version 2) | r x (frame ID, first input, third value)
// The ghost ID, legacy word, member IDs and representative frame IDs read
// 0xFFFF back as -1. More than 100 members or 16 representatives refuse
// the record.
#pragma once

#include <array>

#include "platform/core/Object.h"

class CArchive;

class CNX_GhostFrames : public CObject {
  DECLARE_SERIAL(CNX_GhostFrames)
 public:
  static constexpr WORD kVersion = 2;
  static constexpr int kMaxMembers = 100;
  static constexpr int kMaxRepresentatives = 16;

  struct Representative {
    int nFrameID = -1;
    int nFirstInput = 0;
    int nThirdValue = 0;
    bool operator==(const Representative&) const = default;
  };

  CNX_GhostFrames();
  CNX_GhostFrames(const CNX_GhostFrames& other);
  ~CNX_GhostFrames() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_GhostFrames& operator=(const CNX_GhostFrames& other);
  virtual BOOL operator==(const CNX_GhostFrames& other) const;
  virtual BOOL operator!=(const CNX_GhostFrames& other) const { return !(*this == other); }

  int GetGhostID() const { return m_nGhostID; }
  void SetGhostID(int nID) { m_nGhostID = nID; }
  int GetLegacyWord() const { return m_nLegacyWord; }

  // Appends the frame as a member; it becomes a representative when no
  // representative has its first input. The member index, or -1 when 100
  // members are held or a seventeenth representative would be needed
  // (nothing changes then).
  int AddMember(int nFrameID, int nFirstInput);
  BOOL IsRepresentative(int nFrameID) const;
  int FindMember(int nFrameID) const;
  // Members and representatives cleared; the ghost ID stays.
  void RemoveAll();

  int GetMemberCount() const { return m_nMemberCount; }
  int GetMemberAt(int nIndex) const;
  int GetRepresentativeCount() const { return m_nRepresentativeCount; }
  // A default entry (-1, 0, 0) outside 0..count-1.
  Representative GetRepresentativeAt(int nIndex) const;

 private:
  std::array<Representative, kMaxRepresentatives> m_representatives{};
  int m_nRepresentativeCount = 0;
  int m_nLegacyWord = 0;
  int m_nGhostID = -1;
  std::array<int, kMaxMembers> m_members{};
  int m_nMemberCount = 0;
};
