// CNX_AltrivonTieLineInformation: one level of a tie-line capable frame's
// tie lines: the level, the frames the level is linked with in a combiner
// system, and the level's input and output records.
//
// Stored record, version 1 only, all 16-bit words:
//   1 | level | linked count n | n frame IDs | input list | output list
// More than 100 linked frames refuse the record.
#pragma once

#include <array>
#include <memory>

#include "platform/core/Object.h"

class CArchive;
class CNX_TieLineIN;
class CNX_TieLineInList;
class CNX_TieLineOUT;
class CNX_TieLineOutList;

class CNX_AltrivonTieLineInformation : public CObject {
  DECLARE_SERIAL(CNX_AltrivonTieLineInformation)
 public:
  static constexpr WORD kVersion = 1;
  static constexpr int kMaxLinkedFrames = 100;

  CNX_AltrivonTieLineInformation();
  CNX_AltrivonTieLineInformation(const CNX_AltrivonTieLineInformation& other);
  ~CNX_AltrivonTieLineInformation() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_AltrivonTieLineInformation& operator=(const CNX_AltrivonTieLineInformation& other) {
    Assign(other);
    return *this;
  }
  virtual BOOL operator==(const CNX_AltrivonTieLineInformation& other) const { return IsEqual(other); }
  virtual BOOL operator!=(const CNX_AltrivonTieLineInformation& other) const { return !IsEqual(other); }

  void Assign(const CNX_AltrivonTieLineInformation& other);
  BOOL IsEqual(const CNX_AltrivonTieLineInformation& other) const;

  int GetLevel() const { return m_nLevel; }
  void SetLevel(int nLevel) { m_nLevel = nLevel; }

  // The index, or -1 when 100 frames are linked.
  int AddLinkedFrame(int nFrameID);
  // Same as AddLinkedFrame.
  int AddFrameID(int nFrameID) { return AddLinkedFrame(nFrameID); }
  int GetLinkedFrameCount() const { return m_nLinkedCount; }
  // -1 outside 0..count-1.
  int GetLinkedFrame(int nIndex) const;
  void SetLinkedFrame(int nIndex, int nFrameID);
  // The later entries move down; an index at or past the last entry only
  // drops the count.
  void RemoveLinkedFrame(int nIndex);

  CNX_TieLineInList* GetInList() const { return m_pInList.get(); }
  CNX_TieLineOutList* GetOutList() const { return m_pOutList.get(); }
  // Deletes the held list and takes the given one (a null list is ignored).
  void SetInList(CNX_TieLineInList* pList);
  void SetOutList(CNX_TieLineOutList* pList);
  int AddInput(CNX_TieLineIN* pRecord);
  int AddOutput(CNX_TieLineOUT* pRecord);
  int GetInputCount() const;
  int GetOutputCount() const;
  void DumpOutputsToDebug() const;

 private:
  int m_nLevel = 0;
  int m_nLinkedCount = 0;
  std::array<int, kMaxLinkedFrames> m_linkedFrames{};
  std::unique_ptr<CNX_TieLineInList> m_pInList;
  std::unique_ptr<CNX_TieLineOutList> m_pOutList;
};
