// CDatabaseWriteLock: another program writing a router-service database: it
// holds the database's write lock (an open immediate transaction) from
// Take until Release or its end, so that a test sees what the service does
// when the file is taken.
#pragma once

#include <string>

struct sqlite3;

namespace routersvc::test {

class CDatabaseWriteLock {
 public:
  CDatabaseWriteLock() = default;
  ~CDatabaseWriteLock();
  CDatabaseWriteLock(const CDatabaseWriteLock&) = delete;
  CDatabaseWriteLock& operator=(const CDatabaseWriteLock&) = delete;

  // False with SQLite's reason when the lock could not be had at once.
  bool Take(const std::string& path, std::string& error);
  // Ends the transaction without a change.
  void Release();

 private:
  sqlite3* m_db = nullptr;
};

}  // namespace routersvc::test
