// Probel port values of the mapping wizard. A Probel input or output is a
// number 1-4095 and, for the protocols with levels (24 and 25), a level
// 0-15. The lists hold the list value level x 4096 + number; the matrices'
// port maps hold the stored value, list value - 1, in 16 bits.
#pragma once

#include <vector>

#include "platform/core/String.h"

class CMatrixDisplayInfo;
class CNX_Component;

namespace probel {

constexpr int kLevelSpan = 4096;
// The largest list value a 16-bit stored value can carry.
constexpr int kMaxListValue = 65536;

// Protocols 24 and 25 have levels and a Probel matrix ID.
bool HasLevels(int nProtocol);
// "%d-%d" (level, number) with levels, else "%d" (number).
CString FormatListValue(int nListValue, int nProtocol);
inline CString FormatStoredValue(int nStored, int nProtocol) { return FormatListValue(nStored + 1, nProtocol); }
// A shown text back to its stored value ("N" or "L-N"); -1 for none.
int ParseStoredValue(const CString& text);

// Inserts into an ascending list without repeats by binary search; the
// index it went to, or -1 when it was there already.
int InsertSorted(std::vector<int>& values, int nValue);
// The index of a value in an ascending list, or -1.
int FindSorted(const std::vector<int>& values, int nValue);

// The matrix row's first component, whose port maps the Probel pages show
// and edit; null when the row has none.
CNX_Component* FirstComponent(const CMatrixDisplayInfo& row);

}  // namespace probel
