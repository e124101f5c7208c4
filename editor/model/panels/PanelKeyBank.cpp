/*
 * Stores and loads arrays of panel keys, works out the level masks of breakaway keys, and fills
 * fixed-size text fields.
 */
#include "editor/model/panels/PanelKeyBank.h"

#include <cstring>

#include "common/NXBitFlag.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

void StoreKeyBank(CArchive& ar, CNX_ButtonDefinition* pKeys, int nCount) {
  ar << static_cast<WORD>(nCount);
  for (int i = 0; i < nCount; ++i) pKeys[i].Serialize(ar);
}

BOOL LoadKeyBank(CArchive& ar, CNX_ButtonDefinition* pKeys, int nSize, const char* pszClass, const char* pszField) {
  // Taken before the count is read, so a refused bank is reported at its start.
  const LONGLONG nOffset = ar.GetOffset();
  WORD wCount = 0;
  ar >> wCount;
  if (wCount > nSize) return StopRecord(ar, pszClass, pszField, nOffset);
  // A stored count below nSize leaves the remaining keys as they were.
  for (int i = 0; i < wCount; ++i) pKeys[i].Serialize(ar);
  return TRUE;
}

// With enables 0x16 (levels 1, 2, 4) and nTop 3, dwFirst is 0x2 and dwRest 0x4; level 4 is out of
// range.
void DefaultBreakawayMasks(DWORD dwEnables, int nTop, DWORD& dwFirst, DWORD& dwRest) {
  dwFirst = dwRest = 0;
  int nLowest = -1;
  for (int l = 0; l <= nTop; ++l) {
    if (!((dwEnables >> l) & 1)) continue;
    if (nLowest < 0) {
      nLowest = l;
      dwFirst = 1u << l;
    } else {
      dwRest |= 1u << l;
    }
  }
}

DWORD BreakawayValidLevels(const CNX_ButtonDefinition* pKeys, int nCount, DWORD dwEnables, int nTop) {
  // Shifting a 32-bit value by 32 is undefined, so nTop 31 gets the full mask directly.
  const DWORD dwRange = (nTop >= 31) ? 0xFFFFFFFFu : ((1u << (nTop + 1)) - 1u);
  DWORD dwMask = 0;
  bool bAny = false;
  for (int i = 0; i < nCount; ++i) {
    if (pKeys[i].GetFunctionCode() != CNX_ButtonDefinition::kBreakaway) continue;
    bAny = true;
    dwMask |= pKeys[i].GetBreakawayLevels().Value();
  }
  // bAny separates no breakaway key, which allows all enabled levels, from breakaway keys with
  // empty masks, which allow none.
  return (bAny ? dwMask : 0xFFFFFFFFu) & dwEnables & dwRange;
}

const char* SetTextField(char* pField, int nSize, const char* pszText) {
  if (pszText == nullptr) return nullptr;
  const std::size_t nLength = std::strlen(pszText);
  // Equal length is refused as well, since the terminator needs a byte: a field of 8 holds 7
  // characters.
  if (nLength >= static_cast<std::size_t>(nSize)) return pszText;
  std::memset(pField, 0, static_cast<std::size_t>(nSize));
  std::memcpy(pField, pszText, nLength);
  return pszText + nLength + 1;
}
