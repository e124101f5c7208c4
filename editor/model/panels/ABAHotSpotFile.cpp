/*
 * Reads and writes two stored records laid end to end: the positions, then a kind word with a
 * description of that kind. ReadFile loads the whole file and passes it to ReadBytes, which finds
 * the second record from the archive offset where the first one ended. WriteFile writes the same
 * order, so the two sides must change together.
 */
#include "editor/model/panels/ABAHotSpotFile.h"

#include <vector>

#include "common/NX_SafeFile.h"
#include "common/RouterDbFileResult.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/model/panels/NX_ABAHotSpotPositions.h"
#include "editor/model/panels/NX_HotSpotDescription.h"
#include "platform/core/Archive.h"

namespace abahotspots {

ReadResult ReadBytes(const BYTE* pData, std::size_t nBytes, CNX_ABAHotSpotPositions& positions,
                     std::unique_ptr<CNX_HotSpotDescription>& pHighlighted) {
  pHighlighted.reset();
  LONGLONG nEnd = 0;
  if (ReadStoredBytes(pData, nBytes, [&](CArchive& ar) {
        positions.Serialize(ar);
        nEnd = ar.GetOffset();
      }) != kStoredFileOk)
    return ReadResult::Missing;
  // Nothing follows the positions. The test also keeps the subtraction below from wrapping, since
  // nEnd is less than nBytes after it.
  if (nEnd <= 0 || static_cast<std::size_t>(nEnd) >= nBytes) return ReadResult::PositionsOnly;
  std::unique_ptr<CNX_HotSpotDescription> pRead;
  const int rc = ReadStoredBytes(pData + nEnd, nBytes - static_cast<std::size_t>(nEnd), [&](CArchive& ar) {
    WORD wKind = 0;
    ar >> wKind;
    // A kind that gives no description leaves the read itself successful, so pRead is tested below
    // besides the result code.
    pRead.reset(CNX_HotSpotDescription::CreateDescription(wKind));
    if (pRead) pRead->Serialize(ar);
  });
  if (rc != kStoredFileOk || !pRead) return ReadResult::PositionsOnly;
  pHighlighted = std::move(pRead);
  return ReadResult::WithHighlight;
}

ReadResult ReadFile(LPCTSTR lpszPath, CNX_ABAHotSpotPositions& positions,
                    std::unique_ptr<CNX_HotSpotDescription>& pHighlighted) {
  pHighlighted.reset();
  StoredBytes bytes;
  if (CNX_SafeFile::ReadWhole(lpszPath, bytes, kMaxFileSize) != routerdb::kFileOk) return ReadResult::Missing;
  return ReadBytes(bytes.data(), bytes.size(), positions, pHighlighted);
}

bool WriteFile(LPCTSTR lpszPath, CNX_ABAHotSpotPositions& positions, CNX_HotSpotDescription& highlighted) {
  return WriteStoredFile(lpszPath, [&](CArchive& ar) {
           positions.Serialize(ar);
           ar << static_cast<WORD>(highlighted.GetKind());
           highlighted.Serialize(ar);
         }) == kStoredFileOk;
}

}  // namespace abahotspots
