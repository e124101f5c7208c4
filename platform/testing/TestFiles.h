// Whole-file reads and writes that many tests use to set up and check the
// files a program reads and writes.
#pragma once

#include <dirent.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace testenv {

// The bytes of a file; "" when it cannot be read.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces a file with these bytes; false when it cannot be written.
inline bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// The names in a folder, without the hidden ones ("." first).
inline std::set<std::string> FileNames(const std::string& folder) {
  std::set<std::string> out;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* e = readdir(dir))
      if (e->d_name[0] != '.') out.insert(e->d_name);
    closedir(dir);
  }
  return out;
}

// A copy of a shipped file in a fresh folder of the test's own, for a test
// whose code under test writes beside the file it reads (a layout file's
// companions): the source tree is never written. The copy's path.
std::string CopyIntoTempDir(const std::string& path);

}  // namespace testenv
