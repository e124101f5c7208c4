/*
 * Translates between several numberings by range arithmetic, a small table or switches, and passes
 * matrix-size questions on to CNX_MatrixSize. The conversions worked out here answer unknown input
 * with a fixed fallback, such as 28, 7 or 0, and report no error. Several come in opposite pairs,
 * so a change to one direction has to be matched in the other. The pairs do not always round-trip,
 * because fallbacks and shared codes lose the original number.
 */
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"

#include "editor/model/matrixsize/NX_MatrixSize.h"

namespace {

// The place of a name is its signal-type index. Moving or dropping an entry would shift the ranges
// used below and the meaning of kSignalNone (30, "None") and kSignalMixed (37, "Mixed").
constexpr const char* kSignalNames[CNX_AltrivonTables::kSignalTypeCount] = {
    "Analog Video NTSC",
    "Analog Video PAL",
    "Analog Video SECAM",
    "Analog Video Component Red",
    "Analog Video Component Green",
    "Analog Video Component Blue",
    "Analog Video SYNC",
    "Analog Video DS3",
    "Analog Video E3",
    "Analog Video 140",
    "SDI 143",
    "SDI 177",
    "SDI 270",
    "SDI 270 Fiber",
    "SDI 360",
    "SDI ASI 270",
    "SDI 270 SDTI",
    "SDI 360 SDTI",
    "Analog Stereo Audio",
    "Analog Mono Audio",
    "High Def Serial Video",
    "High Def Serial Video Fiber",
    "AES EBU COAX",
    "AES EBU BALANCED",
    "Data RS232",
    "Data RS422",
    "Simulator",
    "Corvane",
    "Two Mono Channels",
    "Timecode",
    "None",
    "Data RS232 Auto",
    "Data RS232 DCE",
    "Data RS232 DTE",
    "Data RS422 Auto",
    "Data RS422 Controller",
    "Data RS422 Device",
    "Mixed",
    "143 Mb/s",
    "177 Mb/s",
    "270 Mb/s",
    "360 Mb/s",
    "540 Mb/s",
    "1.485 Gb/s",
    "Auto-Pass ASI",
    "By-Pass HD Slew",
    "Input EQ ON",
    "Input EQ OFF",
    "Auto-Pass 177",
    "By-Pass SDI Slew",
    "Pallasto",
};

// One row per device code. The data kind is non-zero only for matrix type 8, where it tells four
// device codes apart.
struct DeviceMatrixType {
  int nMatrixType;
  int nDataKind;
};

// Device matrix types 1-13.
constexpr DeviceMatrixType kDeviceTypes[] = {
    {0, 0}, {4, 0}, {6, 0}, {1, 0}, {3, 0}, {2, 0}, {8, 2}, {8, 1}, {8, 4}, {8, 3}, {9, 0}, {10, 0}, {11, 0},
};

}  // namespace

const char* CNX_AltrivonTables::SignalTypeName(int nIndex) {
  return nIndex >= 0 && nIndex < kSignalTypeCount ? kSignalNames[nIndex] : "";
}

// Indexes 28, 29, 30 and 37 have no code of their own, so the later ranges close up by 2 and then
// by 3: 31 gives 29, 36 gives 34, 38 gives 35 and 50 gives 47. Those four and anything out of
// range share code 28.
int CNX_AltrivonTables::SignalTypeCodeFromIndex(int nIndex) {
  if (nIndex >= 0 && nIndex <= 27) return nIndex;
  if (nIndex >= 31 && nIndex <= 36) return nIndex - 2;
  if (nIndex >= 38 && nIndex <= 50) return nIndex - 3;
  return 28;
}

// Adds back the same offsets, so 29 gives 31 and 47 gives 50. Code 28 ends at kSignalNone, which
// means index 37 sent through both conversions returns as 30.
int CNX_AltrivonTables::SignalTypeIndexFromCode(int nCode) {
  if (nCode >= 0 && nCode <= 27) return nCode;
  if (nCode >= 29 && nCode <= 34) return nCode + 2;
  if (nCode >= 35 && nCode <= 47) return nCode + 3;
  return kSignalNone;
}

int CNX_AltrivonTables::GetMatrixSizeCode(int nInputs, int nOutputs) {
  return CNX_MatrixSize::FindCatalogueCode(nInputs, nOutputs);
}

void CNX_AltrivonTables::GetMatrixSizeFromCode(int nCode, int& nInputs, int& nOutputs) {
  CNX_MatrixSize::LookupCatalogue(nCode, nInputs, nOutputs);
}

int CNX_AltrivonTables::MatrixTypeFromDeviceMatrixType(int nDeviceCode) {
  if (nDeviceCode < 1 || nDeviceCode > 13) return 7;
  // Device codes start at 1 and the table at 0: code 7 reads row 6 and gives type 8, with data
  // kind 2.
  return kDeviceTypes[nDeviceCode - 1].nMatrixType;
}

int CNX_AltrivonTables::DataKindFromDeviceMatrixType(int nDeviceCode) {
  if (nDeviceCode < 1 || nDeviceCode > 13) return 0;
  return kDeviceTypes[nDeviceCode - 1].nDataKind;
}

// Reverses kDeviceTypes by hand, so both must change together. The data kind counts only for type
// 8, where the order is crossed as in the table: kind 1 gives 8 and kind 2 gives 7. Type 7, the
// fallback of the other direction, gives 0.
int CNX_AltrivonTables::DeviceMatrixTypeFromMatrixType(int nMatrixType, int nDataKind) {
  switch (nMatrixType) {
    case 0: return 1;
    case 1: return 4;
    case 2: return 6;
    case 3: return 5;
    case 4: return 2;
    case 6: return 3;
    case 9: return 11;
    case 10: return 12;
    case 11: return 13;
    case 8:
      switch (nDataKind) {
        case 1: return 8;
        case 2: return 7;
        case 3: return 10;
        case 4: return 9;
        default: return 0;
      }
    default: return 0;
  }
}

int CNX_AltrivonTables::PartitionTypeFromDeviceCode(int nDeviceCode) {
  return nDeviceCode >= 1 && nDeviceCode <= 3 ? nDeviceCode : 0;
}

int CNX_AltrivonTables::DeviceCodeFromPartitionType(int nPartitionType) {
  return nPartitionType >= 1 && nPartitionType <= 3 ? nPartitionType : 0;
}

int CNX_AltrivonTables::MatrixTypeFromMorvessaModuleType(int nModuleType) {
  switch (nModuleType) {
    case 1: return 0;
    case 2: return 4;
    case 3: return 10;
    case 4: return 2;
    case 5: return 3;
    case 6: return 1;
    case 8: return 11;
    default: return 7;
  }
}

// Not simply the module type again: 3 gives 9, 6 gives 3 and 8 gives 11, while 1, 2, 4 and 5 keep
// their number.
int CNX_AltrivonTables::CardClassFromMorvessaModuleType(int nModuleType) {
  switch (nModuleType) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 9;
    case 4: return 4;
    case 5: return 5;
    case 6: return 3;
    case 8: return 11;
    default: return 0;
  }
}

int CNX_AltrivonTables::MorvessaModuleTypeFromMatrixType(int nMatrixType) {
  switch (nMatrixType) {
    case 0: return 1;
    case 1: return 6;
    case 2: return 4;
    case 3: return 5;
    case 4: return 2;
    // Two matrix types share module type 3, which converts back to 10, so a 6 sent both ways
    // returns as 10.
    case 6:
    case 10: return 3;
    case 11: return 8;
    default: return 0;
  }
}
