/*
 * Builds zip archives from entries in memory through libzip, and has the separate unzip program
 * judge an archive by its exit code, so the check does not rest on the library that wrote it.
 */
#include "editor/link/tests/TestArchives.h"

#include <sys/stat.h>
#include <zip.h>

#include "platform/core/Process.h"

namespace devicecomm_test {

bool MakeZip(const std::string& path, const std::vector<ArchiveEntry>& entries) {
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!za) return false;
  for (const ArchiveEntry& e : entries) {
    // The 0 leaves the bytes with the caller: libzip reads them at zip_close, so entries must live
    // until then.
    zip_source_t* src = zip_source_buffer(za, e.data.data(), e.data.size(), 0);
    zip_int64_t index = zip_file_add(za, e.name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    // A source that was not added still belongs to the caller.
    if (index < 0) {
      zip_source_free(src);
      zip_discard(za);
      return false;
    }
    // The Unix mode sits in the upper 16 bits: 0xA1FF becomes 0xA1FF0000.
    if (e.link) zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                                 static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
  }
  return zip_close(za) == 0;
}

bool UnzipTestPasses(const std::string& path) {
  CProcess p;
  ProcessStartOptions options;
  options.stdoutPath = "/dev/null";
  options.stderrPath = "/dev/null";
  if (!p.Start({"unzip", "-t", "-q", CString(path.c_str())}, options)) return false;
  return p.WaitForExit(60000) && p.GetExitCode() == 0;
}

}  // namespace devicecomm_test
