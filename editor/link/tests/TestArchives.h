// Zip archives for the tests, made with libzip.
#pragma once

#include <string>
#include <vector>

namespace devicecomm_test {

struct ArchiveEntry {
  std::string name;
  std::string data;
  bool link = false;  // stored as a symbolic link to data
};

// Writes the archive; false when libzip refused.
bool MakeZip(const std::string& path, const std::vector<ArchiveEntry>& entries);
// `unzip -t` agrees that the archive is sound.
bool UnzipTestPasses(const std::string& path);

}  // namespace devicecomm_test
