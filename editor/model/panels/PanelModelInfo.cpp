/*
 * Answers questions about panel models from fixed tables and number lists, keeping no state, so
 * calls may come in any order. Key counts, families and accepted hardware codes are separate lists
 * keyed by the same model number, so a new model must be entered in each list that applies to it.
 * The physical position lookup builds on the key counts and on the dual-bus and single-destination
 * tests, so a change to those lists can also move keys.
 */
#include "editor/model/panels/PanelModelInfo.h"

#include <initializer_list>

namespace {

// Indexed directly by model number, so unused numbers need their blank entry to keep later names
// in place. An entry too many does not compile, but a missing one at the end would leave a null
// pointer.
constexpr const char* kNames[CPanelModelInfo::kModelCount] = {
    " ",                // 0
    "VPX-32x32p",       // 1
    "VPX-Dual 32x1p",   // 2
    "VPX-64x1p",        // 3
    "VPX-32x8p",        // 4
    "VPX-32x1p",        // 5
    "VPX-16x16p",       // 6
    "VPX-Dual 16x1p",   // 7
    "VPX-16x8p",        // 8
    "VPX-16x4p",        // 9
    "VPX-16x1p",        // 10
    "VPX-8x8p",         // 11
    "VPX-8x1p",         // 12
    "VPX-Dual 8x1p",    // 13
    "VPX-5x5p",         // 14
    "VPX-Dual 5x1p",    // 15
    "VPX-4x4p",         // 16
    "VPX-4x1p",         // 17
    "VPX-Dual 4x1p",    // 18
    " ",                // 19
    " ",                // 20
    "VPX-GPI 32x32p",   // 21
    "VPX-GPI 64x64p",   // 22
    "VPX-GPI 32x64p",   // 23
    "VPX-GPI 64x32p",   // 24
    "VPX-GPI 32Ip",     // 25
    "VPX-GPI 64Ip",     // 26
    "VPX-GPI 32Op",     // 27
    "VPX-GPI 64Op",     // 28
    " ",                // 29
    "VPX-ANXYp",        // 30
    "Single-Bus",       // 31
    "Multi-Bus",        // 32
    "Matrix",           // 33
    "VPX-ABA-SBp",      // 34
    "VPX-ABA-XYp",      // 35
    "VPX-ABA-MBp",      // 36
    "VPX-ABA2-XYp",     // 37
    "VPX-ABA2-SBp",     // 38
    "VPX-ABA2-MBp",     // 39
    "Unknown",          // 40
    "VPX-16x1p SBA",    // 41
    "VPX-ABA1-XYp",     // 42
    "VPX-ABA1-SBp",     // 43
    "VPX-ABA1-MBp",     // 44
    "VPX-12x2p",        // 45
    "VPX-12x2p C",      // 46
    "Vestra ABA",       // 47
    "VPX-16x2p CS",     // 48
    "VPX-32x2p CS",     // 49
    "VPX-16x8 CQS",     // 50
    "VPX-16x1 CQX",     // 51
    "VPX-32x4p",        // 52
    "VPX-32x32 IDE",    // 53
    "VPX-64x1 IDE",     // 54
    "VPX-32x1 IDE",     // 55
    "VPX-16x16 IDE",    // 56
    "VPX-16x1 IDE",     // 57
};

bool In(int n, std::initializer_list<int> list) {
  for (int v : list) {
    if (v == n) return true;
  }
  return false;
}

bool Between(int n, int lo, int hi) { return n >= lo && n <= hi; }

// Hardware code to model; -1 where the code stands for no model.
constexpr int kHardwareModels[] = {1,  4,  5,  6,  8,  9,  11, 14, 16, 10, 12, 17, 21, 22, 23, 24, 25, 26, 27,
                                   28, 34, 35, 36, 37, -1, 41, 3,  42, 43, 44, 45, 47, 50, 53, 54, 55, 56, 57};

}  // namespace

const char* CPanelModelInfo::GetModelName(int nModel) {
  if (nModel < 0 || nModel >= kModelCount) return kNames[kUnknownModel];
  return kNames[nModel];
}

// For a dual-bus model this is the count of one bus: model 7 gives 16, although it has two buses
// of 16 keys.
int CPanelModelInfo::GetSourceKeyCount(int m) const {
  if (In(m, {1, 2, 4, 5, 49, 50, 51, 52, 53, 55})) return 32;
  if (In(m, {3, 54})) return 64;
  if (In(m, {6, 7, 8, 9, 10, 48, 56, 57})) return 16;
  if (In(m, {11, 12, 13})) return 8;
  if (In(m, {14, 15})) return 5;
  if (In(m, {16, 17, 18})) return 4;
  return 0;
}

int CPanelModelInfo::GetDestinationKeyCount(int m) const {
  if (In(m, {1, 53})) return 32;
  if (In(m, {6, 56})) return 16;
  if (In(m, {4, 8, 11, 50, 51})) return 8;
  if (In(m, {14})) return 5;
  if (In(m, {9, 16, 48, 49, 52})) return 4;
  if (In(m, {2, 7, 13, 15, 18})) return 2;
  if (In(m, {3, 5, 10, 12, 17, 54, 55, 57})) return 1;
  return 0;
}

bool CPanelModelInfo::IsXYPanelModel(int m) const {
  return In(m, {1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 14, 16, 17}) || Between(m, 48, 57);
}

bool CPanelModelInfo::IsDualBusPanelModel(int m) const { return In(m, {2, 7, 13, 15, 18}); }

bool CPanelModelInfo::IsSingleDestinationPanelModel(int m) const { return In(m, {3, 5, 10, 12, 17, 54, 55, 57}); }

bool CPanelModelInfo::IsIDEPanelModel(int m) const { return Between(m, 53, 57); }

bool CPanelModelInfo::IsClassicKeyPanelModel(int m) const {
  return Between(m, 1, 13) || Between(m, 16, 18) || Between(m, 34, 39) || Between(m, 42, 44) || m == 50 || m == 51;
}

bool CPanelModelInfo::IsGPIPanelModel(int m) const { return Between(m, 21, 28); }

bool CPanelModelInfo::IsABAPanelModel(int m) const { return Between(m, 34, 39) || Between(m, 42, 44); }

// This is the width of a bus on the physical panel, not its number of source keys: models 13, 15
// and 18 have 8, 5 and 4 sources per bus but still answer 16. The position lookup uses it as the
// offset of the second bus.
int CPanelModelInfo::GetDualBusKeyCount(int m) const {
  if (m == 2) return 32;
  if (In(m, {7, 13, 15, 18})) return 16;
  return 0;
}

// The code is an index into the hardware table: code 0 gives model 1 and code 25 gives model 41.
// Code 24 holds -1 and ends as model 40, like a code outside the table.
int CPanelModelInfo::GetModelIndex(int nCode) const {
  constexpr int kCount = static_cast<int>(sizeof kHardwareModels / sizeof kHardwareModels[0]);
  if (nCode < 0 || nCode >= kCount || kHardwareModels[nCode] < 0) return kUnknownModel;
  return kHardwareModels[nCode];
}

// Wider than the code-to-model table, because several models accept the same code: code 23 maps to
// model 37 there, yet models 38 and 39 accept it too. Compare a configured model with a reported
// code here, not by comparing model numbers.
bool CPanelModelInfo::IsKeyAllowed(int m, int c) const {
  if (In(m, {1, 2, 3, 49, 52})) return c == 0 || c == 26;
  if (m == 4) return c == 1;
  if (In(m, {5, 6, 7})) return c == 2 || c == 3;
  if (m == 8) return c == 4;
  if (In(m, {9, 48})) return c == 5;
  if (m == 10) return c == 9;
  if (In(m, {11, 13})) return c == 6;
  if (m == 12) return c == 10;
  if (In(m, {14, 15})) return c == 7;
  if (In(m, {16, 18})) return c == 8;
  if (m == 17) return c == 11;
  // GPI models accept whatever code is reported, even one outside the hardware table.
  if (Between(m, 21, 28)) return true;
  if (In(m, {34, 35, 36, 42, 43, 44})) return In(c, {20, 21, 22, 27, 28, 29});
  if (Between(m, 37, 39)) return c == 23;
  if (m == 41) return c == 25;
  if (In(m, {45, 46})) return c == 30;
  if (m == 47) return c == 31;
  if (In(m, {50, 51})) return c == 32;
  if (In(m, {53, 54})) return c == 33 || c == 34;
  if (In(m, {55, 56})) return c == 35 || c == 36;
  if (m == 57) return c == 37;
  return false;
}

void CPanelModelInfo::GetPhysicalKeyPosition(int m, int nKind, int i, int& nRow, int& nPosition) const {
  // Both outputs are set first, so that each early return below leaves the "no place" answer.
  nRow = 0;
  nPosition = -1;
  const bool bFamily1 = In(m, {1, 4, 5, 49, 50, 51, 52, 53, 55});
  const bool bFamily2 = In(m, {3, 54});
  const bool bFamily3 = In(m, {6, 8, 9, 10, 11, 12, 14, 16, 17, 48, 56, 57});
  const bool bDual = IsDualBusPanelModel(m);
  if (!bFamily1 && !bFamily2 && !bFamily3 && !bDual) return;
  if (i < 0) return;
  const int nSources = GetSourceKeyCount(m);
  const int nDestinations = GetDestinationKeyCount(m);
  // Ancillary keys stay in row 0 at their own index, with no upper limit checked.
  if (nKind == 0) {
    nPosition = i;
    return;
  }
  if (bDual) {
    if (nKind != 2) return;
    // Model 2 gives each bus a row of its own: source key 40 lands in row 2 at position 8.
    if (m == 2) {
      if (i < 32) {
        nRow = 1;
        nPosition = i;
      } else if (i < 64) {
        nRow = 2;
        nPosition = i - 32;
      }
      return;
    }
    // The other dual-bus models put both buses in row 2. Logical indexes of the second bus start
    // at 32 whatever the key count, so on model 13 index 35 becomes 35 - 32 + 16 = 19, while
    // indexes 8 to 31 have no place.
    const int nBus = GetDualBusKeyCount(m);
    if (i < nSources) {
      nRow = 2;
      nPosition = i;
    } else if (i >= 32 && i - 32 < nSources) {
      nRow = 2;
      nPosition = i - 32 + nBus;
    }
    return;
  }
  if (nKind == 1) {
    if (i >= nDestinations) return;
    nRow = (bFamily1 || bFamily2 || IsSingleDestinationPanelModel(m)) ? 1 : 2;
    nPosition = i;
    return;
  }
  if (nKind != 2 || i >= nSources) return;
  if (bFamily1) {
    nRow = 2;
    nPosition = i;
  } else if (bFamily2) {
    // The 64 sources are split over two rows of 32, so source 40 is row 2, position 8.
    nRow = i < 32 ? 1 : 2;
    nPosition = i < 32 ? i : i - 32;
  } else {
    // Sources start at position 16 because destinations of the multi-destination models in this
    // family use the positions below it in the same row. On model 6, destination 5 is at position
    // 5 and source 5 at position 21.
    nRow = 2;
    nPosition = i + 16;
  }
}
