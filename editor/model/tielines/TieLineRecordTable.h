// The table of at most 512 owned tie-line records that the input and output
// lists share: records sit in slots 0..count-1 in the order added.
//
// Stored form, version 1 only: w16 1 | w16 count | the records in slot
// order. Reading deletes the held records first; a count above 512 refuses
// the record.
#pragma once

#include <memory>

#include "editor/base/support/StoredRecord.h"
#include "editor/model/tielines/OwnedTable.h"
#include "platform/core/Archive.h"

template <class TRecord>
class CNX_TieLineRecordTable : public CNX_OwnedTable<TRecord, 512> {
  using Base = CNX_OwnedTable<TRecord, 512>;

 public:
  static constexpr int kMaxRecords = 512;
  static constexpr WORD kVersion = 1;

  void RenumberPositions() {
    for (int i = 0; i < Base::GetCount(); ++i) Base::GetAt(i)->SetPosition(i);
  }

  void SerializeTable(CArchive& ar, LPCTSTR lpszClass) {
    if (ar.IsStoring()) {
      ar << kVersion << static_cast<WORD>(Base::GetCount());
      for (int i = 0; i < Base::GetCount(); ++i) Base::GetAt(i)->Serialize(ar);
      return;
    }
    WORD wVersion = 0;
    if (!ReadSchema16(ar, wVersion, kVersion, kVersion, lpszClass, "version")) return;
    Base::RemoveAll();
    // A record is at least its version word.
    const int nCount = ReadCount16(ar, kMaxRecords, lpszClass, "count", 2);
    for (int i = 0; i < nCount; ++i) {
      auto pRecord = std::make_unique<TRecord>();
      pRecord->Serialize(ar);
      Base::Add(pRecord.release());
    }
  }
};
