/*
 * Binds the shared record table to output records and adds a search and a debug listing. Copying
 * and storage are passed to the table; both additions walk it by index from 0.
 */
#include "editor/model/tielines/NX_TieLineOutList.h"

#include "common/DebugTrace.h"
#include "platform/core/String.h"

IMPLEMENT_SERIAL(CNX_TieLineOutList, CObject, 1)

CNX_TieLineOutList::CNX_TieLineOutList() = default;

CNX_TieLineOutList::CNX_TieLineOutList(const CNX_TieLineOutList& other)
    : CObject(), CNX_TieLineRecordTable<CNX_TieLineOUT>(other) {}

CNX_TieLineOutList::~CNX_TieLineOutList() = default;

CNX_TieLineOutList& CNX_TieLineOutList::operator=(const CNX_TieLineOutList& other) {
  CNX_TieLineRecordTable<CNX_TieLineOUT>::operator=(other);
  return *this;
}

void CNX_TieLineOutList::Serialize(CArchive& ar) { SerializeTable(ar, "CNX_TieLineOutList"); }

int CNX_TieLineOutList::FindByDestination(int nDestinationFrameID, int nConnectionNumber) const {
  for (int i = 0; i < GetCount(); ++i) {
    const CNX_TieLineOUT* p = GetAt(i);
    // Both values must match: connection 4 to frame 2 is passed over when connection 4 to frame 3
    // is sought. The returned index is a position in the table, so use it before the list changes.
    if (p->GetDestinationFrameID() == nDestinationFrameID && p->GetConnectionNumber() == nConnectionNumber) return i;
  }
  return -1;
}

void CNX_TieLineOutList::DumpToDebug(int nLevel) const {
  CString line;
  // The level is only printed; the records themselves do not hold the level they leave from.
  line.Format("*** Level #%d Tie Line OUTs List:", nLevel);
  SendDebugTrace(line);
  for (int i = 0; i < GetCount(); ++i) {
    const CNX_TieLineOUT* p = GetAt(i);
    line.Format(" - [%d] Downstream Frame %d & Level %d at Output %d -> Connection #%d", i, p->GetDestinationFrameID(),
                p->GetDestinationLevel(), p->GetOutputNumber(), p->GetConnectionNumber());
    SendDebugTrace(line);
  }
}
