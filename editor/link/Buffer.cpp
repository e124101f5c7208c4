#include "editor/link/Buffer.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CBuffer, CStringList, 1)

int CBuffer::DropFirst() {
  if (!IsEmpty()) RemoveHead();
  return static_cast<int>(GetCount());
}

void CBuffer::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<WORD>(1);
  } else {
    WORD wSchema = 0;
    if (!ReadSchema16(ar, wSchema, 1, 1, "CBuffer")) return;
  }
  CStringList::Serialize(ar);
}
