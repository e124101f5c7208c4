#include "common/NX_SafeFile.h"

#include <random>

#include "common/RouterDbFileResult.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/FilePath.h"
#include "platform/core/Trace.h"

namespace {

// A name beside the target that no other writer picks.
CString TempNameFor(const CString& target) {
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  CString name;
  name.Format("%s.tmp%016llx", target.GetString(), static_cast<unsigned long long>(rng()));
  return name;
}

}  // namespace

int CNX_SafeFile::WriteWhole(const char* path, const void* data, std::size_t size) {
  if (path == nullptr || *path == '\0' || (data == nullptr && size != 0)) return routerdb::kFileWriteFailed;
  const CString target = NormalizeSeparators(path);
  const CString temp = TempNameFor(target);
  CFile file;
  CFileException error;
  if (!file.Open(temp, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error)) {
    LogLine("routerdb", CString("cannot create ") + temp + ": " + error.GetErrorText());
    return routerdb::kFileWriteFailed;
  }
  try {
    const auto* p = static_cast<const BYTE*>(data);
    std::size_t left = size;
    while (left > 0) {
      const UINT chunk = left > (1U << 30) ? (1U << 30) : static_cast<UINT>(left);
      file.Write(p, chunk);
      p += chunk;
      left -= chunk;
    }
    file.Flush();
    file.Close();
    CFile::Rename(temp, target);
    return routerdb::kFileOk;
  } catch (CException& e) {
    LogLine("routerdb", CString("cannot write ") + target + ": " + e.GetErrorText());
    file.Abort();
    try {
      CFile::Remove(temp);
    } catch (CException&) {
      // Nothing more can be done; the target itself is untouched.
    }
    return routerdb::kFileWriteFailed;
  }
}

int CNX_SafeFile::ReadWhole(const char* path, std::vector<BYTE>& out, std::size_t maxBytes) {
  out.clear();
  if (path == nullptr || *path == '\0') return routerdb::kFileOpenFailed;
  CFile file;
  if (!file.Open(NormalizeSeparators(path), CFile::modeRead | CFile::shareDenyNone)) return routerdb::kFileOpenFailed;
  try {
    const ULONGLONG length = file.GetLength();
    if (length > maxBytes) return routerdb::kFileCorrupt;
    out.resize(static_cast<std::size_t>(length));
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
