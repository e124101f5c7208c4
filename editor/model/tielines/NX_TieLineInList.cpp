/*
 * Binds the shared record table to input records; copying, assignment, comparison and storage are
 * all passed to CNX_TieLineRecordTable, and this class adds no data of its own.
 */
#include "editor/model/tielines/NX_TieLineInList.h"

IMPLEMENT_SERIAL(CNX_TieLineInList, CObject, 1)

CNX_TieLineInList::CNX_TieLineInList() = default;

CNX_TieLineInList::CNX_TieLineInList(const CNX_TieLineInList& other)
    : CObject(), CNX_TieLineRecordTable<CNX_TieLineIN>(other) {}

CNX_TieLineInList::~CNX_TieLineInList() = default;

CNX_TieLineInList& CNX_TieLineInList::operator=(const CNX_TieLineInList& other) {
  CNX_TieLineRecordTable<CNX_TieLineIN>::operator=(other);
  return *this;
}

void CNX_TieLineInList::Serialize(CArchive& ar) { SerializeTable(ar, "CNX_TieLineInList"); }
