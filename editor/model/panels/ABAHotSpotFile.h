// The hot-spot file of an ABA panel editor's picture page ("hspos1ru.dat"):
// the positions object's stored record, then, when the page wrote the
// file, a 16-bit hot-spot kind and the stored record of a description of
// that kind: the Page key the page highlighted. A file holding the
// positions alone is read as such (no highlighted key); a damaged
// positions record reads as a missing file, a damaged tail as no
// highlighted key.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CNX_ABAHotSpotPositions;
class CNX_HotSpotDescription;

namespace abahotspots {

constexpr std::size_t kMaxFileSize = 4096;

// What a read found.
enum class ReadResult { Missing, PositionsOnly, WithHighlight };

// Reads the bytes into the positions object (left as it was unless its
// record is whole) and the highlighted key into pHighlighted.
ReadResult ReadBytes(const BYTE* pData, std::size_t nBytes, CNX_ABAHotSpotPositions& positions,
                     std::unique_ptr<CNX_HotSpotDescription>& pHighlighted);
ReadResult ReadFile(LPCTSTR lpszPath, CNX_ABAHotSpotPositions& positions,
                    std::unique_ptr<CNX_HotSpotDescription>& pHighlighted);
// Writes the three items; false when the file cannot be written.
bool WriteFile(LPCTSTR lpszPath, CNX_ABAHotSpotPositions& positions, CNX_HotSpotDescription& highlighted);

}  // namespace abahotspots
