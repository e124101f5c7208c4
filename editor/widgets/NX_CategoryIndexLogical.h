// CNX_CategoryIndexLogical: what one entry of an ABA panel's names table
// stands for (a logical source, a logical destination or a physical status
// name), with the category name and member names it was built from. A
// names-table entry (CNX_NameString) may own one.
#pragma once

#include "common/NXTag2.h"
#include "editor/widgets/NX_DataObject.h"

class CNX_CategoryIndexLogical : public CNX_DataObject {
  DECLARE_SERIAL(CNX_CategoryIndexLogical)
 public:
  // Bits of the presence set.
  static constexpr int kSourceBit = 2;
  static constexpr int kDestinationBit = 3;
  static constexpr int kStatusBit = 4;
  static constexpr int kMaxNameLength = 32;
  static constexpr int kMaxMembers = 8;

  CNX_CategoryIndexLogical();
  CNX_CategoryIndexLogical(const CNX_CategoryIndexLogical& other);
  ~CNX_CategoryIndexLogical() override;

  // Writes the record (schema, name, members, source, destination, status
  // flag). Reading a schema other than 1 reads no further; a record whose
  // names or member count do not fit is refused as damaged (the archive
  // exception badIndex).
  void Serialize(CArchive& ar) override;

  using CNX_DataObject::operator=;
  using CNX_DataObject::operator==;
  using CNX_DataObject::operator!=;
  // Copies every value and recomputes the presence bits.
  virtual CNX_CategoryIndexLogical& operator=(const CNX_CategoryIndexLogical& other);
  // Every value compared; the presence bits are not.
  virtual BOOL operator==(const CNX_CategoryIndexLogical& other) const;
  virtual BOOL operator!=(const CNX_CategoryIndexLogical& other) const { return !(*this == other); }

  // Back to the new state: kind 1, no names, no source or destination.
  void Reset();

  // -1 clears the presence bit, any other number sets it.
  void SetSource(int nSource);
  int GetSource() const { return m_nSource; }
  BOOL HasSource() const { return m_presence.TestBit(kSourceBit); }
  void SetDestination(int nDestination);
  int GetDestination() const { return m_nDestination; }
  BOOL HasDestination() const { return m_presence.TestBit(kDestinationBit); }
  // 0 clears the presence bit, any other value sets it.
  void SetStatusFlag(int nFlag);
  int GetStatusFlag() const { return m_nStatusFlag; }
  const CNXTag2& GetPresence() const { return m_presence; }

  // Names are cut to 32 characters.
  void SetName(const char* lpszName);
  const char* GetName() const { return m_szName; }
  // FALSE when all 8 member places are taken.
  BOOL AddMemberName(const char* lpszName);
  int GetMemberCount() const { return m_nMemberCount; }
  // Empty for a place outside 0 to count - 1.
  const char* GetMemberName(int nIndex) const;
  void ClearMembers();

 private:
  void UpdatePresence();

  CNXTag2 m_presence;
  char m_szName[kMaxNameLength + 1] = {};
  char m_szMembers[kMaxMembers][kMaxNameLength + 1] = {};
  int m_nMemberCount = 0;
  int m_nSource = -1;
  int m_nDestination = -1;
  int m_nStatusFlag = 0;
};
