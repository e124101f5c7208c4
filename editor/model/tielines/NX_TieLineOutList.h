// CNX_TieLineOutList: the tie-line output records of one level of a frame,
// at most 512, owned, in the order they were added. See
// TieLineRecordTable.h for the stored form.
#pragma once

#include "editor/model/tielines/NX_TieLineOUT.h"
#include "editor/model/tielines/TieLineRecordTable.h"
#include "platform/core/Object.h"

class CArchive;

class CNX_TieLineOutList : public CObject, public CNX_TieLineRecordTable<CNX_TieLineOUT> {
  DECLARE_SERIAL(CNX_TieLineOutList)
 public:
  CNX_TieLineOutList();
  CNX_TieLineOutList(const CNX_TieLineOutList& other);
  ~CNX_TieLineOutList() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_TieLineOutList& operator=(const CNX_TieLineOutList& other);
  virtual BOOL operator==(const CNX_TieLineOutList& other) const { return IsEqual(other); }
  virtual BOOL operator!=(const CNX_TieLineOutList& other) const { return !IsEqual(other); }

  // The first record going to that frame under that connection number;
  // -1 when none.
  int FindByDestination(int nDestinationFrameID, int nConnectionNumber) const;
  // Writes the list to the debug trace under the level's heading.
  void DumpToDebug(int nLevel) const;
};
