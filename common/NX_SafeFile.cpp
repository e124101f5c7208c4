/*
 * Turns whole-file writes and reads into routerdb result codes, sending a write either to the
 * thread's open save set or straight to the target.
 */
#include "common/NX_SafeFile.h"

#include "common/NX_SaveSet.h"
#include "common/RouterDbFileResult.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/FilePath.h"
#include "platform/core/SafeWrite.h"
#include "platform/core/Trace.h"

int CNX_SafeFile::WriteWhole(const char* path, const void* data, std::size_t size, bool ownerOnly) {
  // Null data is accepted with size 0, which writes an empty file.
  if (path == nullptr || *path == '\0' || (data == nullptr && size != 0)) return routerdb::kFileWriteFailed;
  const CString target = NormalizeSeparators(path);
  CString why;
  // A file of a database being saved as a whole waits for the set's commit.
  CNX_SaveSet* set = CNX_SaveSet::Current();
  // When staged, kFileOk means only that the temporary file was written: the target keeps its old
  // bytes until Commit.
  const bool written = set && set->Takes(target) ? set->Stage(target, data, size, &why, ownerOnly)
                                                 : SafeWriteWhole(target, data, size, &why, ownerOnly);
  if (written) return routerdb::kFileOk;
  LogLine("routerdb", why);
  return routerdb::kFileWriteFailed;
}

int CNX_SafeFile::ReadWhole(const char* path, std::vector<BYTE>& out, std::size_t maxBytes) {
  // Cleared first, so a failed read never leaves the caller's earlier bytes in place.
  out.clear();
  if (path == nullptr || *path == '\0') return routerdb::kFileOpenFailed;
  CFile file;
  if (!file.Open(NormalizeSeparators(path), CFile::modeRead | CFile::shareDenyNone)) return routerdb::kFileOpenFailed;
  try {
    const ULONGLONG length = file.GetLength();
    // Checked before the resize, so an oversized file costs no memory.
    if (length > maxBytes) return routerdb::kFileCorrupt;
    out.resize(static_cast<std::size_t>(length));
    // An empty file skips the read and returns kFileOk with out empty.
    const UINT got = length ? file.Read(out.data(), static_cast<UINT>(length)) : 0;
    // A file that shrank while being read is as good as truncated.
    if (got != length) {
      out.clear();
      return routerdb::kFileCorrupt;
    }
    return routerdb::kFileOk;
  } catch (CException&) {
    out.clear();
    return routerdb::kFileOpenFailed;
  }
}
