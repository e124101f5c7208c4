// The router service's database: its schema, the marks that tell a
// service database from any other file, and the seed a new database starts
// with (the defined data, the allowed signal types of each matrix type and
// the alarm category items).
//
// Every record of a configuration has one row in "records" (its ID, its
// configuration, its kind and the record it hangs off); the record's own
// table keys its row by the same ID, and deleting a record deletes its row,
// the records that hang off it and everything that refers to them by
// foreign key (property rows, links, assignments). Rows that have no ID of
// their own (property rows, key assignments, legends, ...) refer to their
// owner's record. Every table carries "seq", the position of its last write,
// which reads answer rows in.
#pragma once

#include <cstdint>

namespace routersvc {

class CServiceStore;

// "PRAGMA application_id" of a service database, and the schema it has.
// Schema 2 keeps the defined entries' key columns first: SQLite 3.40's
// integrity check misreads a WITHOUT ROWID table whose key columns come
// after others, and reported NULLs in schema 1's that were not there.
constexpr std::int32_t kApplicationId = 0x56545253;  // "VTRS"
constexpr int kSchemaVersion = 2;

// The kinds of record (column "kind" of "records").
enum RecordKind {
  kRecordView = 1,
  kRecordLevel = 2,
  kRecordIcon = 3,
  kRecordConnection = 4,
  kRecordDevice = 5,
  kRecordDeviceEntry = 6,
  kRecordChildRow = 7,
  kRecordMatrix = 8,
  kRecordMatrixCard = 9,
  kRecordCard = 10,
  kRecordComponent = 11,
  kRecordPort = 12,
  kRecordAlarm = 13,
  kRecordAlarmEntry = 14,
  kRecordParametricSet = 15,
  kRecordParametricRule = 16,
  kRecordPage = 17,
  kRecordWindow = 18,
  kRecordTieLine = 19,
};

// "device", "matrix", ... for the refusal texts.
const char* RecordKindName(int kind);

// The statements that make the schema.
const char* SchemaSql();
// The statements that bring a database of schema 1 to the current one.
const char* UpgradeFromSchema1Sql();
// Fills a new database's seed tables.
void WriteSeed(CServiceStore& store);

}  // namespace routersvc
