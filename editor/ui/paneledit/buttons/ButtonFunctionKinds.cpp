/*
 * Answers questions about key function kinds from one constant table, in both directions: from a
 * kind to its name, codes and help topic, and from a code back to its kind. Kind numbers are
 * checked before they index the table, and one outside it gets a neutral answer. NewPageKey stands
 * apart and works only from the counts it is given.
 */
#include "editor/ui/paneledit/buttons/ButtonFunctionKinds.h"

#include <initializer_list>

#include "common/NXTag.h"

namespace {

struct KindRow {
  const char* name;
  std::initializer_list<int> codes;
  int newCode;
  unsigned help;
};

// A row's position is its Kind value, so rows and enum must keep the same order. No code stands in
// two rows, so the first match in KindOfCode is the only one.
const KindRow kRows[CButtonFunctionKinds::kKindCount] = {
    {"None", {0}, 0, 430},
    {"Source", {1, 17, 19}, 1, 480},
    {"Destination", {2}, 2, 481},
    {"Crosspoint", {3, 18, 20}, 3, 482},
    {"Category", {16}, 16, 484},
    {"Salvo", {4}, 4, 485},
    {"Command", {6}, 6, 492},
    {"Function Button", {7, 8, 11, 12, 21, 22, 23, 24, 25, 34, 35, 36, 37}, 7, 497},
    {"Panel Status", {13}, 13, 498},
    {"Breakaway\\Follow", {14, 15}, 14, 796},
    {"Page", {26}, 26, 500},
    {"On-Air Swap", {27}, 27, 503},
    {"Locks", {9, 28}, 9, 817},
    {"Protects", {10, 29}, 10, 818},
    {"Alarm", {30}, 30, 830},
    {"Source Alarm", {31}, 31, 835},
    {"Destination Alarm", {32}, 32, 841},
    {"Parametric", {33}, 33, 880},
    {"Chop", {39}, 39, 76},
};

bool ValidKind(int nKind) { return nKind >= 0 && nKind < CButtonFunctionKinds::kKindCount; }

}  // namespace

const char* CButtonFunctionKinds::GetName(int nKind) { return ValidKind(nKind) ? kRows[nKind].name : ""; }

bool CButtonFunctionKinds::IsOffered(int nKind, const CNXTag& allowed) {
  if (!ValidKind(nKind)) return false;
  // One allowed code is enough: a set holding only 19 still offers Source.
  for (int nCode : kRows[nKind].codes) {
    if (allowed.TestBit(nCode)) return true;
  }
  return false;
}

int CButtonFunctionKinds::KindOfCode(int nCode) {
  // Starts after None, whose code 0 reaches the final return together with codes such as 5 that no
  // row lists.
  for (int nKind = 1; nKind < kKindCount; ++nKind) {
    for (int c : kRows[nKind].codes) {
      if (c == nCode) return nKind;
    }
  }
  return kNone;
}

int CButtonFunctionKinds::NewCode(int nKind, const CNXTag& allowed) {
  if (!ValidKind(nKind)) return 0;
  if (nKind == kBreakawayFollow) {
    if (allowed.TestBit(14)) return 14;
    if (allowed.TestBit(15)) return 15;
    return 0;
  }
  return kRows[nKind].newCode;
}

unsigned CButtonFunctionKinds::GetHelpContext(int nKind) {
  return ValidKind(nKind) ? kRows[nKind].help : kNoKindHelpContext;
}

CButtonFunctionKinds::PageResult CButtonFunctionKinds::NewPageKey(int nPageCount, int nPageKeys, int nMaxPages,
                                                                  int nPage) {
  const int nMax = ValidMaxPages(nMaxPages);
  if (nPageCount == 1) return {2, nPage};
  // Two pages with one Page key: the count stays at 2 and the new key gets page 1. Beyond that, 3
  // pages with 2 keys and a maximum of 10 give 4 pages and page 2.
  if (nPageCount == 2 && nPageKeys == 1) return {2, 1};
  // At the maximum the count stays; the key still points past the keys.
  return {nPageCount < nMax ? nPageCount + 1 : nPageCount, nPageKeys};
}
