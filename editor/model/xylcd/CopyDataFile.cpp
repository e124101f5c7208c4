#include "editor/model/xylcd/CopyDataFile.h"

#include <cstring>

#include "platform/core/Exception.h"
#include "platform/core/File.h"

namespace {

constexpr UINT kBufferSize = 4096;

}  // namespace

int CopyDataFile(LPCSTR lpszSource, LPCSTR lpszDestination) {
  if (!lpszSource || !lpszDestination) return 0;
  if (std::strcmp(lpszSource, lpszDestination) == 0) return 1;
  // Both files are held exclusively: a destination that is the source under
  // another name (a link, "./" in front) cannot be taken while the source is
  // open, so it is never truncated.
  CFile source;
  if (!source.Open(lpszSource, CFile::modeRead | CFile::shareExclusive | CFile::typeBinary)) return 0;
  CFile destination;
  if (!destination.Open(lpszDestination,
                        CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary))
    return 0;
  try {
    ULONGLONG left = source.GetLength();
    char buffer[kBufferSize];
    while (left > 0) {
      const UINT want = left < kBufferSize ? static_cast<UINT>(left) : kBufferSize;
      const UINT got = source.Read(buffer, want);
      if (got == 0) break;  // the source shrank meanwhile
      destination.Write(buffer, got);
      left -= got;
    }
    destination.Close();
    source.Close();
  } catch (CException&) {
    destination.Abort();
    source.Abort();
    return 0;
  }
  return 1;
}
