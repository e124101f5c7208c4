#include "tools/routersvc/testing/DatabaseDump.h"

#include <sqlite3.h>

#include <algorithm>

namespace routersvc::test {

namespace {

// Runs a query; every row's columns as texts.
std::vector<std::vector<std::string>> Rows(sqlite3* db, const std::string& sql) {
  std::vector<std::vector<std::string>> out;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return out;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
      const unsigned char* text = sqlite3_column_text(stmt, i);
      row.push_back(sqlite3_column_type(stmt, i) == SQLITE_NULL ? "NULL"
                                                                : std::string(reinterpret_cast<const char*>(text)));
    }
    out.push_back(std::move(row));
  }
  sqlite3_finalize(stmt);
  return out;
}

sqlite3* OpenReadOnly(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

std::vector<std::string> Tables(sqlite3* db) {
  std::vector<std::string> names;
  for (const auto& row : Rows(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
    names.push_back(row.at(0));
  return names;
}

}  // namespace

std::map<std::string, std::vector<std::string>> DumpDatabase(const std::string& path) {
  std::map<std::string, std::vector<std::string>> out;
  sqlite3* db = OpenReadOnly(path);
  if (!db) return out;
  for (const std::string& table : Tables(db)) {
    std::vector<std::string>& rows = out[table];
    for (const auto& row : Rows(db, "SELECT * FROM \"" + table + "\"")) {
      std::string line;
      for (std::size_t i = 0; i < row.size(); ++i) line += (i ? "|" : "") + row[i];
      rows.push_back(line);
    }
    std::sort(rows.begin(), rows.end());
  }
  sqlite3_close(db);
  return out;
}

std::map<std::string, std::size_t> RowCounts(const std::string& path) {
  std::map<std::string, std::size_t> out;
  for (const auto& [table, rows] : DumpDatabase(path)) out[table] = rows.size();
  return out;
}

std::string IntegrityCheck(const std::string& path) {
  std::string out;
  sqlite3* db = OpenReadOnly(path);
  if (!db) return "cannot open " + path;
  for (const auto& row : Rows(db, "PRAGMA integrity_check")) out += (out.empty() ? "" : "\n") + row.at(0);
  sqlite3_close(db);
  return out;
}

}  // namespace routersvc::test
