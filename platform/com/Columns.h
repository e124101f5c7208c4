// The conversions between vectors and VARIANT columns (one-dimensional safe
// arrays of 32-bit integers or of texts, lower bound 0), shared by every
// caller of the router service's interfaces.
#pragma once

#include <vector>

#include "platform/com/ComTypes.h"
#include "platform/com/Variant.h"
#include "platform/core/String.h"

namespace comcolumns {

// An empty vector gives an empty VARIANT. E_OUTOFMEMORY when the array
// cannot be made, E_POINTER for a null out.
HRESULT MakeLongColumn(const std::vector<int>& values, VARIANT* out);
HRESULT MakeStringColumn(const std::vector<CString>& values, VARIANT* out);

// Empties the vector; an empty VARIANT leaves it empty and succeeds; an
// array of the column's element type, itself or by reference, is appended
// from its lower to its upper bound; anything else answers E_INVALIDARG.
HRESULT ReadLongColumn(const VARIANT& value, std::vector<int>& out);
HRESULT ReadStringColumn(const VARIANT& value, std::vector<CString>& out);

}  // namespace comcolumns
