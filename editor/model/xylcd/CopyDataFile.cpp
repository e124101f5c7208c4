#include "editor/model/xylcd/CopyDataFile.h"

#include <cstring>
#include <vector>

#include "common/NX_SafeFile.h"
#include "common/RouterDbFileResult.h"
#include "platform/core/LocalPath.h"

namespace {

// Larger files are not a database's companion.
constexpr std::size_t kMaxCopyBytes = 1024u * 1024u * 1024u;

}  // namespace

int CopyDataFile(LPCSTR lpszSource, LPCSTR lpszDestination) {
  if (!lpszSource || !lpszDestination) return 0;
  if (std::strcmp(lpszSource, lpszDestination) == 0) return 1;
  // A destination that is the source under another name (a link, "./" in
  // front) keeps its content.
  if (IsSameFile(lpszSource, lpszDestination)) return 0;
  std::vector<BYTE> bytes;
  if (CNX_SafeFile::ReadWhole(lpszSource, bytes, kMaxCopyBytes) != routerdb::kFileOk) return 0;
  // Through a temporary file: a kill during the copy leaves the old
  // destination, never a part of the new one.
  return CNX_SafeFile::WriteWhole(lpszDestination, bytes.data(), bytes.size()) == routerdb::kFileOk ? 1 : 0;
}
