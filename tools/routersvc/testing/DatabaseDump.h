// The whole content of a router-service database in comparable form: each
// table's name and row count, then its rows (every column as text, the rows
// sorted), so that a test can say a configuration is exactly as it was.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace routersvc::test {

// Table name to its rows, each row its columns joined by '|'; empty when the
// file cannot be read.
std::map<std::string, std::vector<std::string>> DumpDatabase(const std::string& path);
// Table name to its row count.
std::map<std::string, std::size_t> RowCounts(const std::string& path);
// What PRAGMA integrity_check answers, its lines joined by '\n'.
std::string IntegrityCheck(const std::string& path);

}  // namespace routersvc::test
