// CNX_AltrivonTieLineInformationManager: a tie-line capable frame's list of
// per-level tie-line information, normally one per level, in the order
// added (owned).
//
// Stored record, version 1 only: w16 1 | w16 count | the information
// records in list order. Reading drops the held levels first.
#pragma once

#include "platform/core/Collections.h"
#include "platform/core/Object.h"

class CArchive;
class CNX_AltrivonTieLineInformation;

class CNX_AltrivonTieLineInformationManager : public CObject {
  DECLARE_SERIAL(CNX_AltrivonTieLineInformationManager)
 public:
  static constexpr WORD kVersion = 1;

  CNX_AltrivonTieLineInformationManager();
  CNX_AltrivonTieLineInformationManager(const CNX_AltrivonTieLineInformationManager& other);
  ~CNX_AltrivonTieLineInformationManager() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_AltrivonTieLineInformationManager& operator=(const CNX_AltrivonTieLineInformationManager& other) {
    Assign(other);
    return *this;
  }
  virtual BOOL operator==(const CNX_AltrivonTieLineInformationManager& other) const { return IsEqual(other); }
  virtual BOOL operator!=(const CNX_AltrivonTieLineInformationManager& other) const { return !IsEqual(other); }

  void Assign(const CNX_AltrivonTieLineInformationManager& other);
  BOOL IsEqual(const CNX_AltrivonTieLineInformationManager& other) const;

  // Appends at the tail and takes ownership; the new position (null for no
  // information).
  POSITION Add(CNX_AltrivonTieLineInformation* pInfo);
  POSITION GetHeadPosition() const { return m_list.GetHeadPosition(); }
  CNX_AltrivonTieLineInformation* GetNext(POSITION& rPosition) const { return m_list.GetNext(rPosition); }
  int GetCount() const { return static_cast<int>(m_list.GetCount()); }
  // The first information of the level, or null.
  CNX_AltrivonTieLineInformation* FindByLevel(int nLevel) const;
  // TRUE when some level holds an input or output record.
  BOOL HasEntries() const;
  int CountLevelsWithInputs() const;
  int CountLevelsWithOutputs() const;
  void RemoveAll();
  void DumpToDebug() const;

 private:
  CList<CNX_AltrivonTieLineInformation*, CNX_AltrivonTieLineInformation*> m_list;
};
