// The names the frame pages show: a Morvessa module's reclocker rates,
// module options (the short names) and time references, the matrix size of
// a size code, and bit and row texts.
#pragma once

#include "platform/core/String.h"

namespace hwmodule {

constexpr int kRateCount = 51;
constexpr int kModuleOptionCount = 15;
constexpr int kTimeReferenceCount = 17;

// "" outside the tables.
const char* RateName(int nRate);
const char* ModuleOptionName(int nOption);
const char* TimeReferenceName(int nReference);
// The clean-quiet family (10, 11, 13, 14): outputs 0 and 4 are the
// program outputs, the others auxiliary.
bool IsCleanQuiet(int nOption);
// Whether a module option is offered with a size code: 1 and 8 only for
// 13 and 112, the clean-quiet family only for 15 and 113.
bool IsOptionOffered(int nOption, int nSizeCode);
// "%dx%d" of the code's logical inputs and outputs; "Any Size" for 434.
CString SizeName(int nSizeCode);
// A byte as eight "1" or "0", bit 7 first (dip switches, daughter-card
// flags).
CString BitsText(int nByte);
// A row number as the pages write it ("%1d").
CString RowNumber(int n);

}  // namespace hwmodule
