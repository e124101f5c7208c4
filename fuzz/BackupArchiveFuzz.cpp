// A database backup archive ("Backup.zip", from the PC or a router
// server) unpacked under another database's title into a scratch folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/app/shell/NX_DatabaseFileSet.h"
#include "platform/core/String.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  char pattern[] = "/tmp/backupfuzzXXXXXX";
  const char* dir = ::mkdtemp(pattern);
  if (!dir) return 0;
  const std::string archive = std::string(dir) + "/in.zip";
  std::ofstream(archive, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  CString error;
  CNX_DatabaseFileSet::ExtractSet(archive.c_str(), (std::string(dir) + "/out").c_str(), "B", error);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
