#include "tools/routersvc/testing/DatabaseWriteLock.h"

#include <sqlite3.h>

namespace routersvc::test {

CDatabaseWriteLock::~CDatabaseWriteLock() { Release(); }

bool CDatabaseWriteLock::Take(const std::string& path, std::string& error) {
  Release();
  if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    error = path + ": " + (m_db ? sqlite3_errmsg(m_db) : "out of memory");
    Release();
    return false;
  }
  return true;
}

void CDatabaseWriteLock::Release() {
  if (!m_db) return;
  if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(m_db);
  m_db = nullptr;
}

}  // namespace routersvc::test
