// CServiceStore: the router service's SQLite database: opening or
// creating it (schema and seed, ServiceSchema.h), refusing a file that is not
// a service database or is of a newer schema, one transaction per call or
// one per save (each call a savepoint of it),
// cached parameterised statements, and the two counters every table shares:
// the record IDs (one sequence for every kind, never reused) and the write
// order that reads answer rows in.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace routersvc {

// How long a connection waits for another one's write lock before it gives
// up, in program time.
constexpr unsigned kBusyTimeoutMs = 20000;

// A failure of the database itself (not of the caller's input), with
// SQLite's (extended) result code when it came from SQLite.
class CStoreError : public std::runtime_error {
 public:
  explicit CStoreError(const std::string& what, int code = 0) : std::runtime_error(what), m_code(code) {}
  int Code() const { return m_code; }
  // Another connection held the database (its write lock, or a newer
  // snapshot than this transaction's): the call may succeed when run again.
  bool Busy() const;

 private:
  int m_code;
};

// One statement in use: values are bound by position from 1, columns read
// from 0. The statement is reset when the object goes.
class CQuery {
 public:
  CQuery(sqlite3* db, sqlite3_stmt* stmt, bool* inUse, bool owned);
  CQuery(CQuery&& other) noexcept;
  CQuery(const CQuery&) = delete;
  CQuery& operator=(const CQuery&) = delete;
  ~CQuery();

  CQuery& Bind(int index, std::int64_t value);
  CQuery& Bind(int index, const std::string& value);
  CQuery& BindNull(int index);
  // True while a row is there; false at the end. Throws CStoreError.
  bool Step();
  // Runs a statement that answers no rows.
  void Run();
  // Readies the statement for its next run with new values: a write of many
  // rows runs one statement row after row instead of looking it up anew.
  void Reset();
  std::int64_t Int(int column) const;
  std::string Text(int column) const;
  bool IsNull(int column) const;

 private:
  sqlite3* m_db;
  sqlite3_stmt* m_stmt;
  bool* m_inUse;
  bool m_owned;
};

class CServiceStore {
 public:
  enum class OpenResult { kOpened, kCreated, kNotServiceDatabase, kNewerSchema, kCannotOpen };

  CServiceStore() = default;
  ~CServiceStore();
  CServiceStore(const CServiceStore&) = delete;
  CServiceStore& operator=(const CServiceStore&) = delete;

  // Opens the file, or creates it with schema and seed when it is missing.
  // The message names the file when the result is a refusal.
  OpenResult Open(const std::string& path, std::string& message);
  // Ends the database cleanly (every statement finalised, the log merged).
  void Close();

  // A cached statement of the text (which is always the program's own).
  CQuery Query(const char* sql);
  void Exec(const char* sql);

  // How long a statement waits for another connection's write lock
  // (program time; 0: it fails at once).
  void SetBusyTimeout(unsigned programMs);

  // One call's transaction (a savepoint of the save while one is open),
  // with the counters read inside it, so that an ID another connection
  // took meanwhile is never handed out again. Deferred, so that a call that
  // only reads takes no write lock; immediate takes it up front (waiting
  // its turn). Rollback also winds the counters back.
  void Begin(bool immediate = false);
  void Commit();
  void Rollback();

  // A save's transaction around many calls: it takes the database's write
  // lock up front (waiting its turn behind another writer) and reads the
  // counters inside it, so that no write of another connection can come
  // between its reads and its writes; nothing of it is seen by another
  // connection of the database until CommitSave.
  void BeginSave();
  void CommitSave();
  void RollbackSave();
  bool InSave() const { return m_inSave; }
  // True when the open transaction has written.
  bool HasWrites() const;
  // Reads the counters anew, after another connection of the database
  // committed a save.
  void ReloadCounters() { LoadCounters(); }

  // The next record ID (never 0 or reused) and the next position in the
  // write order.
  std::int64_t NextId();
  std::int64_t NextSeq();
  // A run of n record IDs; the first.
  std::int64_t ReserveIds(std::int64_t n);
  // Rows changed by the last statement.
  int Changes() const;

 private:
  void CreateSchema();
  void Upgrade(std::int64_t version);
  void LoadCounters();
  void SaveCounters();

  sqlite3* m_db = nullptr;
  struct Cached {
    sqlite3_stmt* stmt = nullptr;
    bool inUse = false;
  };
  std::map<std::string, std::unique_ptr<Cached>> m_statements;
  std::int64_t m_nextId = 1;
  std::int64_t m_nextSeq = 1;
  std::int64_t m_savedNextId = 1;
  std::int64_t m_savedNextSeq = 1;
  bool m_inSave = false;
};

}  // namespace routersvc
