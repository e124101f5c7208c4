// CNX_TieLineInList: the tie-line input records of one level of a frame,
// at most 512, owned, in the order they were added. See
// TieLineRecordTable.h for the stored form.
#pragma once

#include "editor/model/tielines/NX_TieLineIN.h"
#include "editor/model/tielines/TieLineRecordTable.h"
#include "platform/core/Object.h"

class CArchive;

class CNX_TieLineInList : public CObject, public CNX_TieLineRecordTable<CNX_TieLineIN> {
  DECLARE_SERIAL(CNX_TieLineInList)
 public:
  CNX_TieLineInList();
  CNX_TieLineInList(const CNX_TieLineInList& other);
  ~CNX_TieLineInList() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_TieLineInList& operator=(const CNX_TieLineInList& other);
  virtual BOOL operator==(const CNX_TieLineInList& other) const { return IsEqual(other); }
  virtual BOOL operator!=(const CNX_TieLineInList& other) const { return !IsEqual(other); }
};
