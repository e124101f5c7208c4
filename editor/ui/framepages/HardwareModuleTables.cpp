/*
 * Turns numeric module codes into display texts and decides which module options go with which
 * matrix size codes. The three name functions share one bounds-checked lookup over fixed tables,
 * so an entry's position in its table is its code. The other helpers work from their arguments
 * alone, except that the size text asks CNX_AltrivonTables for the dimensions.
 */
#include "editor/ui/framepages/HardwareModuleTables.h"

#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"

namespace hwmodule {

namespace {

// Codes 0 to 15 repeat with "Delay" at 16 higher and with "Minimum" at 32 higher, so 4, 20 and 36
// are the same 270 Mb/s rate at 59.9 Hz; 48 to 50 stand apart. Inserting an entry shifts the codes
// after it.
const char* const kRates[kRateCount] = {
    "ASI Auto Mode",
    "177 Auto Mode",
    "143 Mb/s",
    "177 Mb/s",
    "270 Mb/s (59.9 Hz)",
    "360 Mb/s",
    "540 Mb/s",
    "1.485 Gb/s (1080i - 59.9 Hz)",
    "By Pass",
    "270 Mb/s (50 Hz)",
    "1.485 Gb/s (1080i - 50 Hz)",
    "1.485 Gb/s (1080i - 60 Hz)",
    "540 Mb/s (60 Hz)",
    "1.485 Gb/s (720p - 59.9 Hz)",
    "1.485 Gb/s (720p - 50 Hz)",
    "1.485 Gb/s (720p - 60 Hz)",
    "Delay ASI Auto Mode",
    "Delay 177 Auto Mode",
    "Delay 143 Mb/s",
    "Delay 177 Mb/s",
    "Delay 270 Mb/s (59.9Hz)",
    "Delay 360 Mb/s",
    "Delay 540 Mb/s",
    "Delay 1.485 Gb/s (1080i-59.9Hz)",
    "Delay Bypass",
    "Delay 270 Mb/s (50.0Hz)",
    "Delay 1.485 Gb/s (1080i-50.0Hz)",
    "Delay 1.485 Gb/s (1080i-60.0Hz)",
    "Delay 540 Mb/s (60Hz)",
    "Delay 1.485 Gb/s (720p-59.9Hz)",
    "Delay 1.485 Gb/s (720p-50.0Hz)",
    "Delay 1.485 Gb/s (720p-60.0Hz)",
    "Minimum ASI Auto Mode",
    "Minimum 177 Auto Mode",
    "Minimum 143 Mb/s",
    "Minimum 177 Mb/s",
    "Minimum 270 Mb/s (59.9Hz)",
    "Minimum 360 Mb/s",
    "Minimum 540 Mb/s",
    "Minimum 1.485 Gb/s (1080i-59.9Hz)",
    "Minimum Bypass",
    "Minimum 270 Mb/s (50.0Hz)",
    "Minimum 1.485 Gb/s (1080i-50.0Hz)",
    "Minimum 1.485 Gb/s (1080i-60.0Hz)",
    "Minimum 540 Mb/s (60Hz)",
    "Minimum 1.485 Gb/s (720p-59.9Hz)",
    "Minimum 1.485 Gb/s (720p-50.0Hz)",
    "Minimum 1.485 Gb/s (720p-60.0Hz)",
    "2.970 Gb/s (1080p-59.9 Hz)",
    "2.970 Gb/s (1080p-50.0 Hz)",
    "2.970 Gb/s (1080p-60.0 Hz)",
};

// Names repeat: 2, 7 and 12 all read "Re-clocker", so a name cannot be turned back into its code.
const char* const kOptions[kModuleOptionCount] = {
    "Standard",      "Clean Switch",       "Re-clocker",          "Crosspoint",         "Quiet Switch",
    "8-Out Quiet Switch", "16-Out Quiet Switch", "Re-clocker",     "Clean Switch",       "Alarms",
    "Clean-Quiet Switch", "Clean-Quiet Switch",  "Re-clocker",     "Clean Switch w/ Bypass", "Clean Switch w/ Bypass",
};

const char* const kReferences[kTimeReferenceCount] = {
    "None",           "Analog 525/60",   "Analog 525/60/1.001", "Analog 625/50",         "1920x1080/60I",
    "1920x1080/60I/1.001", "1920x1080/50I", "1920x1080/30P",    "1920x1080/30P/1.001",   "1920x1080/25P",
    "1920x1080/24P",  "1920x1080/24PsF", "1920x1080/24P/1.001", "1920x1080/24PsF/1.001", "1280x720/60P",
    "1280x720/60P/1.001", "1280x720/50P",
};

// N is deduced from the array, so the bound follows the table's declared size: with 51 rates, 50
// is the last valid code, and -1 and 51 give "".
template <int N>
const char* Lookup(const char* const (&table)[N], int n) {
  return n >= 0 && n < N ? table[n] : "";
}

}  // namespace

const char* RateName(int nRate) { return Lookup(kRates, nRate); }
const char* ModuleOptionName(int nOption) { return Lookup(kOptions, nOption); }
const char* TimeReferenceName(int nReference) { return Lookup(kReferences, nReference); }

bool IsCleanQuiet(int nOption) { return nOption == 10 || nOption == 11 || nOption == 13 || nOption == 14; }

// Options outside the two restricted groups are accepted with any size code, and so are numbers
// outside the option table.
bool IsOptionOffered(int nOption, int nSizeCode) {
  if (nOption == 1 || nOption == 8) return nSizeCode == 13 || nSizeCode == 112;
  if (IsCleanQuiet(nOption)) return nSizeCode == 15 || nSizeCode == 113;
  return true;
}

CString SizeName(int nSizeCode) {
  if (nSizeCode == 434) return "Any Size";
  int nInputs = 0, nOutputs = 0;
  CNX_AltrivonTables::GetMatrixSizeFromCode(nSizeCode, nInputs, nOutputs);
  CString text;
  text.Format("%dx%d", nInputs, nOutputs);
  return text;
}

CString BitsText(int nByte) {
  CString text;
  // Takes the high bit first, so 5 becomes "00000101"; bits above bit 7 are ignored.
  for (int bit = 7; bit >= 0; --bit) text += (nByte >> bit) & 1 ? "1" : "0";
  return text;
}

CString RowNumber(int n) {
  CString text;
  text.Format("%1d", n);
  return text;
}

}  // namespace hwmodule
