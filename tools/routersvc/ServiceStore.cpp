/*
 * Runs SQL on one SQLite connection and gives out ids and sequence numbers that are kept in the
 * database itself. A query borrows a prepared statement from a cache and hands it back when
 * destroyed, so it must be gone before the store closes. Work runs between a begin and a commit or
 * rollback, which load, write back or restore the in-memory counters along with the rows. While a
 * save is open, that same work becomes a savepoint inside the save's longer transaction. SQLite
 * errors are thrown as exceptions, which opening turns into a result and a message.
 */
#include "tools/routersvc/ServiceStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <utility>

#include "platform/core/Clock.h"
#include "tools/routersvc/ServiceSchema.h"

namespace routersvc {

namespace {

[[noreturn]] void Fail(sqlite3* db, const char* what) {
  throw CStoreError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database"),
                    db ? sqlite3_extended_errcode(db) : 0);
}

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

bool CStoreError::Busy() const {
  // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
  // 0xFF gives 5, SQLITE_BUSY.
  const int primary = m_code & 0xFF;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// ---- CQuery

CQuery::CQuery(sqlite3* db, sqlite3_stmt* stmt, bool* inUse, bool owned)
    : m_db(db), m_stmt(stmt), m_inUse(inUse), m_owned(owned) {}

// The emptied source has no statement, so its destructor does nothing and the statement is
// released once.
CQuery::CQuery(CQuery&& other) noexcept
    : m_db(other.m_db),
      m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_inUse(std::exchange(other.m_inUse, nullptr)),
      m_owned(other.m_owned) {}

CQuery::~CQuery() {
  if (!m_stmt) return;
  if (m_owned) {
    sqlite3_finalize(m_stmt);
  } else {
    // A statement that is not reset could keep its read transaction open. Bindings survive a
    // reset, so they are cleared separately for the next borrower.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    if (m_inUse) *m_inUse = false;
  }
}

CQuery& CQuery::Bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK) Fail(m_db, "bind");
  return *this;
}

CQuery& CQuery::Bind(int index, const std::string& value) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may end before the query
  // steps.
  if (sqlite3_bind_text(m_stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    Fail(m_db, "bind");
  return *this;
}

CQuery& CQuery::BindNull(int index) {
  if (sqlite3_bind_null(m_stmt, index) != SQLITE_OK) Fail(m_db, "bind");
  return *this;
}

bool CQuery::Step() {
  const int rc = sqlite3_step(m_stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Fail(m_db, "step");
}

void CQuery::Run() {
  while (Step()) {
  }
}

void CQuery::Reset() {
  sqlite3_reset(m_stmt);
  sqlite3_clear_bindings(m_stmt);
}

std::int64_t CQuery::Int(int column) const { return sqlite3_column_int64(m_stmt, column); }

std::string CQuery::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
  // The size is asked for after the text, since fetching the text may convert the value and change
  // its length.
  const int size = sqlite3_column_bytes(m_stmt, column);
  return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// Ask this before Int or Text on the same column: SQLite leaves the type undefined after a
// conversion. Text gives an empty string for NULL too.
bool CQuery::IsNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }

// ---- CServiceStore

CServiceStore::~CServiceStore() { Close(); }

CServiceStore::OpenResult CServiceStore::Open(const std::string& path, std::string& message) {
  Close();
  m_nextId = m_savedNextId = 1;
  m_nextSeq = m_savedNextSeq = 1;
  const bool existed = FileExists(path);
  std::int64_t applicationId = 0, version = 0;
  const int flags = SQLITE_OPEN_READWRITE | (existed ? 0 : SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
    message = path + ": cannot open: " + (m_db ? sqlite3_errmsg(m_db) : "out of memory");
    // A failed open usually still leaves a handle that has to be closed.
    Close();
    return OpenResult::kCannotOpen;
  }
  SetBusyTimeout(kBusyTimeoutMs);
  try {
    if (existed) {
      // A file of another program, or not a database at all, fails here.
      {
        CQuery q = Query("PRAGMA application_id");
        if (q.Step()) applicationId = q.Int(0);
      }
      {
        CQuery q = Query("PRAGMA user_version");
        if (q.Step()) version = q.Int(0);
      }
      // Checked before the first write, so another program's database is refused unchanged.
      if (applicationId != kApplicationId) {
        message = path + " is not a router service database";
        Close();
        return OpenResult::kNotServiceDatabase;
      }
      if (version > kSchemaVersion) {
        message = path + " has schema " + std::to_string(version) + ", newer than this service's " +
                  std::to_string(kSchemaVersion);
        Close();
        return OpenResult::kNewerSchema;
      }
    }
    // SQLite ignores this setting inside a transaction, so it comes before the schema work.
    Exec("PRAGMA foreign_keys = ON");
    Exec("PRAGMA journal_mode = WAL");
    Exec("PRAGMA synchronous = NORMAL");
    if (!existed) CreateSchema();
    if (existed && version < kSchemaVersion) Upgrade(version);
    LoadCounters();
  } catch (const CStoreError& e) {
    // A file that is merely locked must not be reported as a foreign one.
    if (e.Busy()) {
      message = path + ": cannot open: another program kept the database locked";
      Close();
      return OpenResult::kCannotOpen;
    }
    message = path + " is not a router service database (" + e.what() + ")";
    Close();
    return OpenResult::kNotServiceDatabase;
  }
  return existed ? OpenResult::kOpened : OpenResult::kCreated;
}

void CServiceStore::Close() {
  // sqlite3_close refuses a connection that still has unfinalized statements.
  for (auto& entry : m_statements) sqlite3_finalize(entry.second->stmt);
  m_statements.clear();
  if (m_db) sqlite3_close(m_db);
  m_db = nullptr;
}

void CServiceStore::Upgrade(std::int64_t version) {
  Exec("BEGIN");
  try {
    if (version < 2) Exec(UpgradeFromSchema1Sql());
    Exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    Exec("COMMIT");
  } catch (...) {
    // Called directly rather than through Exec, so that a failing rollback cannot replace the
    // error being rethrown.
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void CServiceStore::CreateSchema() {
  Exec("BEGIN");
  try {
    Exec(SchemaSql());
    WriteSeed(*this);
    Exec(("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str());
    Exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    SaveCounters();
    Exec("COMMIT");
  } catch (...) {
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

CQuery CServiceStore::Query(const char* sql) {
  if (!m_db) throw CStoreError("no database");
  auto& cached = m_statements[sql];
  if (!cached) cached = std::make_unique<Cached>();
  // A failed prepare leaves the entry without a statement, and the next call for it tries again.
  if (!cached->stmt) {
    if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &cached->stmt, nullptr) != SQLITE_OK)
      Fail(m_db, "prepare");
  }
  if (cached->inUse) {
    // The same statement is already stepping (a nested walk): a fresh one.
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK) Fail(m_db, "prepare");
    return CQuery(m_db, stmt, nullptr, true);
  }
  cached->inUse = true;
  return CQuery(m_db, cached->stmt, &cached->inUse, false);
}

void CServiceStore::Exec(const char* sql) {
  if (!m_db) throw CStoreError("no database");
  char* error = nullptr;
  if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string text = error ? error : "failed";
    sqlite3_free(error);
    throw CStoreError(text, sqlite3_extended_errcode(m_db));
  }
}

void CServiceStore::SetBusyTimeout(unsigned programMs) {
  if (m_db) sqlite3_busy_timeout(m_db, programMs ? static_cast<int>(ScaleTimeout(programMs)) : 0);
}

void CServiceStore::Begin(bool immediate) {
  // The save already holds the write lock, so the counters in memory are current and only need
  // remembering for a rollback of this call.
  if (m_inSave) {
    Query("SAVEPOINT call").Run();
    m_savedNextId = m_nextId;
    m_savedNextSeq = m_nextSeq;
    return;
  }
  Query(immediate ? "BEGIN IMMEDIATE" : "BEGIN").Run();
  try {
    // Another connection may have moved the counters since the last transaction, so they are read
    // again inside this one.
    LoadCounters();
  } catch (...) {
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void CServiceStore::Commit() {
  SaveCounters();
  Query(m_inSave ? "RELEASE call" : "COMMIT").Run();
}

void CServiceStore::Rollback() {
  // With 10 saved and ids 10 and 11 taken, the next id goes from 12 back to 10.
  m_nextId = m_savedNextId;
  m_nextSeq = m_savedNextSeq;
  // SQLite ends a transaction by itself on some errors; then there is nothing left to roll back.
  if (!m_db || sqlite3_get_autocommit(m_db)) return;
  if (m_inSave)
    sqlite3_exec(m_db, "ROLLBACK TO call; RELEASE call", nullptr, nullptr, nullptr);
  else
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void CServiceStore::BeginSave() {
  Query("BEGIN IMMEDIATE").Run();
  try {
    LoadCounters();
  } catch (...) {
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  // Set last, so a failed start leaves the store outside a save.
  m_inSave = true;
}

bool CServiceStore::HasWrites() const { return m_db && sqlite3_txn_state(m_db, nullptr) == SQLITE_TXN_WRITE; }

void CServiceStore::CommitSave() {
  SaveCounters();
  m_inSave = false;
  Query("COMMIT").Run();
}

void CServiceStore::RollbackSave() {
  m_inSave = false;
  // Tests SQLite's own state, not the flag, so it also ends a transaction whose COMMIT failed in
  // CommitSave.
  if (m_db && !sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
  if (m_db) LoadCounters();
}

std::int64_t CServiceStore::NextId() { return m_nextId++; }

std::int64_t CServiceStore::NextSeq() { return m_nextSeq++; }

std::int64_t CServiceStore::ReserveIds(std::int64_t n) {
  // With the next id at 40 and n = 5, this returns 40, reserves 40 to 44 and leaves 45 next.
  const std::int64_t first = m_nextId;
  m_nextId += n;
  return first;
}

// Read this before Commit, whose counter update replaces the count.
int CServiceStore::Changes() const { return m_db ? sqlite3_changes(m_db) : 0; }

void CServiceStore::LoadCounters() {
  CQuery q = Query("SELECT next_id, next_seq FROM counters");
  if (!q.Step()) throw CStoreError("no counters");
  m_nextId = m_savedNextId = q.Int(0);
  m_nextSeq = m_savedNextSeq = q.Int(1);
}

void CServiceStore::SaveCounters() {
  // Skipping unchanged counters keeps a read-only transaction from needing the write lock.
  if (m_nextId == m_savedNextId && m_nextSeq == m_savedNextSeq) return;
  Query("UPDATE counters SET next_id = ?, next_seq = ?").Bind(1, m_nextId).Bind(2, m_nextSeq).Run();
  m_savedNextId = m_nextId;
  m_savedNextSeq = m_nextSeq;
}

}  // namespace routersvc
